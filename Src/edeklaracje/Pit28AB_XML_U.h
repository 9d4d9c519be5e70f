#pragma once
// The two annexes of the PIT-28: PIT-28/A (variant 17), the revenue of one
// business activity by rate, and PIT-28/B (variant 14), the taxpayer's revenue
// from up to two partnerships. Neither carries the taxpayer's identity: the
// return it belongs to does.
#include "EDeklaracjaOsoby_U.h"

class TPit_28A_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};

class TPit_28B_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
