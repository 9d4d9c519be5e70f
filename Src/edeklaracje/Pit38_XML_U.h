#pragma once
// The PIT-38 return (variant 12) as an e-declaration document, with its annexes
// PIT/ZG and ORD-ZU.
#include "EDeklaracjaOsoby_U.h"

class TPit_38_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
