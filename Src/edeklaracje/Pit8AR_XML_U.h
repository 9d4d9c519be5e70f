#pragma once
// The PIT-8AR annual return of the flat-rate tax a payer collected
// (variant 6) as an e-declaration document.
#include "EmployerEDeklaracja_U.h"

class TPit_8AR_XML : public TEmployerEDeklaracja {
public:
    using TEmployerEDeklaracja::TEmployerEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;
};
