#pragma once
// The PIT-2K annex (variant 8) of a PIT-36, PIT-37 or PIT-28: the expenses of
// a housing investment under acquired rights. The same document under every
// main return.
#include "U_EDeklaracje.h"

class TPit_2K_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
