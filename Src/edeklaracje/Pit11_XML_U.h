#pragma once
// The PIT-11 information (variant 23) as an e-declaration document.
#include "EmployerEDeklaracja_U.h"

class TPit_11_XML : public TEmployerEDeklaracja {
public:
    using TEmployerEDeklaracja::TEmployerEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;

private:
    void WritePositions(zen::xml::XmlElement positions);
};
