#pragma once
// The SPR/MT annex (variant 1) of a PIT-36, PIT-36L or PIT-28: the report on
// a decision about transfer prices. One document for each annex.
#include "U_EDeklaracje.h"

class TSpr_MT_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
