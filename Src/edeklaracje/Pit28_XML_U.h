#pragma once
// The PIT-28 return (variant 20) as an e-declaration document, with its
// annexes PIT/O, PIT/D, PIT-2K, PIT-28A, PIT-28B, SPR/MT and ORD-ZU.
#include "EDeklaracjaOsoby_U.h"

class TPit_28_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
