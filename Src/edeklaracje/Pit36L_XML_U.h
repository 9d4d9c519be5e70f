#pragma once
// The PIT-36L return (variant 14) as an e-declaration document, with its
// annexes PIT/B, PIT/Z, PIT/ZG, PIT/BR, PIT/DS, SPR/MT, PIT/TP and ORD-ZU.
#include "EDeklaracjaOsoby_U.h"

class TPit_36L_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
