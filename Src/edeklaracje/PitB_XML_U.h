#pragma once
// The PIT/B annex (variant 15) of a PIT-36 or PIT-36L: one document for each
// PIT/B annex, each holding the business activity of its own person.
#include "U_EDeklaracje.h"

class TPit_B_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
