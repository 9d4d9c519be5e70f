#pragma once
// The PIT-40 annual tax calculation by the payer (variant 22) as an
// e-declaration document.
#include "EmployerEDeklaracja_U.h"

class TPit_40_XML : public TEmployerEDeklaracja {
public:
    using TEmployerEDeklaracja::TEmployerEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;

private:
    void WritePositions(zen::xml::XmlElement positions);
};
