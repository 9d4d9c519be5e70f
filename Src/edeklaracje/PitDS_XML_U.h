#pragma once
// The PIT/DS annex (variant 2) of a PIT-36 or PIT-36L: special branches of agricultural production.
// One document for each annex, holding the data of that annex's person.
#include "U_EDeklaracje.h"

class TPit_DS_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
