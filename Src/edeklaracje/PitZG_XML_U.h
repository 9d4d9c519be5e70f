#pragma once
// The PIT/ZG annex (variant 5) of a PIT-36, PIT-36L, PIT-38 or PIT-39: the income earned and the tax paid in one country.
// One document for each annex, holding the data of that annex's person.
#include "U_EDeklaracje.h"

class TPit_ZG_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
