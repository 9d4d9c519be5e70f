#pragma once
// The PIT/O annex (variant 22) of a PIT-36, PIT-37 or PIT-28: one document for
// all PIT/O annexes of one person of the main return.
#include "U_EDeklaracje.h"

class TPit_O_XML : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    void SetFormInfo() override;
    void Build() override;
    void GetFileName(QString& name) override;

private:
    int parentKind() const;
    bool underPit28() const;
    // The named cell added up over the PIT/O annexes of this annex's person.
    double sum(const QString& cell) const;
    int intSum(const QString& cell) const;
    QList<TQvrReport*> pitOAnnexes() const;
    void writeDonationRows(zen::xml::XmlElement positions);
    void writeChildRows(zen::xml::XmlElement positions);
};
