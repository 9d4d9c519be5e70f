#pragma once
// The PIT/M annex (variant 7) of a PIT-36: the income of minor children.
// One document for each annex, holding the data of that annex's person.
#include "U_EDeklaracje.h"

class TPit_M_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
