#pragma once
// The PIT-28/A annex (variant 17) of a PIT-28: the revenue of one business
// activity by rate. It carries no subject: the return it belongs to does.
#include "EDeklaracjaOsoby_U.h"

class TPit_28A_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
