#pragma once
// The PIT/Z annex (variant 6) of a PIT-36 or PIT-36L: business income of a taxpayer who used the exemption of art. 44 par. 7a.
// One document for each annex, holding the data of that annex's person.
#include "U_EDeklaracje.h"

class TPit_Z_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
