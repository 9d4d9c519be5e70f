#pragma once
// The PIT-37 return (variant 24) as an e-declaration document.
#include "U_EDeklaracje.h"

class TPit_37_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;

    // The form's namespace: its path behind the template repository address.
    static QString FormNamespace(const QString& templateRepositoryAddress);

private:
    void WritePerson(zen::xml::XmlElement subject, bool spouse);
    void WritePositions(zen::xml::XmlElement positions);
};
