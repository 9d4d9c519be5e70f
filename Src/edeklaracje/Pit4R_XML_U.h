#pragma once
// The PIT-4R annual return of the advances a payer collected (variant 6) as
// an e-declaration document.
#include "EmployerEDeklaracja_U.h"

class TPit_4R_XML : public TEmployerEDeklaracja {
public:
    using TEmployerEDeklaracja::TEmployerEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
