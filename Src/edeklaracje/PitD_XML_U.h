#pragma once
// The PIT/D annex (variant 26) of a PIT-36, PIT-37 or PIT-28: housing
// deductions under acquired rights.
#include "U_EDeklaracje.h"

class TPit_D_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
