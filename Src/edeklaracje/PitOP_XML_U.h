#pragma once
// The PIT-OP statement (variant 1) as an e-declaration document: a pensioner
// names the organisation that gets 1 % of the tax. Never a correction, no
// address, no amounts and no annexes.
#include "EDeklaracjaOsoby_U.h"

class TPit_OP_XML : public TEDeklaracjaOsoby {
public:
    using TEDeklaracjaOsoby::TEDeklaracjaOsoby;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
