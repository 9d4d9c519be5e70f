#pragma once
// The ORD-ZU annex: the justification of a correction, variant 3 under a
// return, variant 2 under a payer's form. Only the justification is written.
#include "U_EDeklaracje.h"

class TPit_ORDZU_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
