#pragma once
// The PIT-28/B annex (variant 14) of a PIT-28: the taxpayer's revenue from up
// to two partnerships. It carries no subject: the return it belongs to does.
#include "EDeklaracjaOsoby_U.h"

class TPit_28B_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
