#pragma once
// The PIT/TP annex (variant 1) of a PIT-36 or PIT-36L: the simplified report on transactions with related parties.
// One document for each annex, holding the data of that annex's person.
#include "U_EDeklaracje.h"

class TPit_TP_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
