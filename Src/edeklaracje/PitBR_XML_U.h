#pragma once
// The PIT/BR annex (variant 2) of a PIT-36 or PIT-36L: the deduction of research and development costs.
// One document for each annex, holding the data of that annex's person.
#include "U_EDeklaracje.h"

class TPit_BR_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
