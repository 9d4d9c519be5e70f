#pragma once
// The IFT-1 and IFT-1R information (variant 13) as an e-declaration
// document: one builder for both kinds, which differ in the system code,
// the namespace, the filing-date position and the stored form name.
#include "EmployerEDeklaracja_U.h"

class TIFT_1_XML : public TEmployerEDeklaracja {
public:
    using TEmployerEDeklaracja::TEmployerEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;

private:
    // The form report's kind (IFT-1 or IFT-1R).
    int Kind() const;
    void WriteSeat(zen::xml::XmlElement payer);
    void WriteRecipient();
    void WritePositions(zen::xml::XmlElement positions);
};
