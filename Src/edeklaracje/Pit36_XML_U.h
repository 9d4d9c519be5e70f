#pragma once
// The PIT-36 return (variant 25) as an e-declaration document, with every
// annex it carries.
#include "U_EDeklaracje.h"

class TPit_36_XML : public TEDeklaracja {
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
