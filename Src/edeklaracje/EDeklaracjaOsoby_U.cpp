/*
 * Writes the parts that the person returns share into the e-declaration document: the root's
 * namespaces, the header, the taxpayer with the address, positions taken cell by cell, and the
 * annex list. The builders of the single forms call these methods. Each method writes under
 * RootElement or HeaderElement of the base builder, or under an element the caller gives. Values
 * come from the form's cells through the base builder's CellText, CellInt, CellFloat, CellBool and
 * CellDate getters.
 */
#include "EDeklaracjaOsoby_U.h"

#include "ProgramServices_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

void TEDeklaracjaOsoby::DeclareRoot(TFormKind kind, bool schemaLocation)
{
    const TFormKindInfo& info = FormKindInfo(kind);
    // The namespace is the template repository's address from the services joined with the form
    // kind's path. The schema location pairs it with its schemat.xsd, e.g. namespace N gives "N
    // Nschemat.xsd".
    const QString ns = Services().TemplateRepositoryAddress() + info.NamespacePath;
    SetDefaultNamespace(ns);
    for (const QString& prefix : info.RootPrefixes)
        DeclarePrefix(prefix);
    if (schemaLocation)
        RootElement.setAttribute(QStringLiteral("xsi:schemaLocation"), ns + QLatin1Char(' ') + ns + QStringLiteral("schemat.xsd"));
}

void TEDeklaracjaOsoby::WriteHeader(const QString& poz, const cells::TCellName& year, const cells::TCellName& office)
{
    XmlElement purpose = GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia"));
    // "1" is an original return and "2" a correction. The poz attribute is left out when poz is
    // empty.
    purpose.setText(IsCorrection ? QStringLiteral("2") : QStringLiteral("1"));
    if (!poz.isEmpty())
        purpose.setAttribute(QStringLiteral("poz"), poz);
    WriteIntNode(HeaderElement, QStringLiteral("Rok"), CellInt(year));
    // officeCode starts empty and only the lookup of the cell's office name fills it.
    QString officeCode;
    TaxOfficeCodeByName(CellText(office), officeCode);
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), officeCode);
}

void TEDeklaracjaOsoby::WriteTaxpayer(const TOsobaKomorki& c, bool houseAlways)
{
    XmlElement subject = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    subject.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    XmlElement person = GetOrAddChild(subject, QStringLiteral("etd:OsobaFizyczna"));
    WritePersonIdentity(person, { CellText(c.Id), CellText(c.FirstName), CellText(c.Surname), CellDate(c.BirthDate) });
    XmlElement address = GetOrAddChild(subject, QStringLiteral("etd:AdresZamieszkania"));
    address.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
    TAdresDane a;
    a.Country = CellText(c.Country);
    a.Province = CellText(c.Province);
    a.County = CellText(c.County);
    a.Commune = CellText(c.Commune);
    a.Street = CellText(c.Street);
    a.House = CellText(c.House);
    a.Flat = CellText(c.Flat);
    a.Town = CellText(c.Town);
    a.PostalCode = CellText(c.PostalCode);
    a.PostOffice = CellText(c.PostOffice);
    WriteResidenceAddress(address, a, houseAlways);
}

// Person 2 in the form report marks the spouse's form; any other value counts as the taxpayer's.
bool TEDeklaracjaOsoby::FiledBySpouse() const { return FormReport->Person == 2; }

void TEDeklaracjaOsoby::WritePosition(XmlElement positions, const TPozycja& row)
{
    const QString element = QString::fromLatin1(row.Element);
    // The Integer marker (-1) picks a whole-number node. Any other value is the count of decimals,
    // e.g. Decimals 2 passes 2 with the cell's float to WriteDecimalNode.
    if (row.Decimals == Integer)
        WriteIntNode(positions, element, CellInt(row.Cell));
    else
        WriteDecimalNode(positions, element, row.Decimals, CellFloat(row.Cell));
}

void TEDeklaracjaOsoby::WritePositions(XmlElement positions, std::span<const TPozycja> rows)
{
    // Rows are written in span order, so the table's order becomes the document's order.
    for (const TPozycja& row : rows)
        WritePosition(positions, row);
}

void TEDeklaracjaOsoby::WriteText(XmlElement positions, const QString& element, const cells::TCellName& cell, int maxLength)
{
    SetNodeText(GetOrAddChild(positions, element), CleanText(CellText(cell), maxLength));
}

void TEDeklaracjaOsoby::WriteCode(XmlElement positions, const QString& element, const QString& code)
{
    SetNodeText(GetOrAddChild(positions, element), code);
}

void TEDeklaracjaOsoby::WriteFirstTicked(XmlElement positions, const QString& element,
                                         std::initializer_list<cells::TCellName> boxes)
{
    // Choices count from 1 by position. With boxes A, B, C where only B and C are ticked, "2" is
    // written and the loop stops. When none is ticked, no element is added.
    int choice = 1;
    for (const cells::TCellName& box : boxes) {
        if (CellBool(box)) {
            WriteCode(positions, element, QString::number(choice));
            return;
        }
        ++choice;
    }
}

bool TEDeklaracjaOsoby::NonNegative(std::initializer_list<cells::TCellName> amounts) const
{
    // An empty list answers true.
    for (const cells::TCellName& cell : amounts)
        if (CellFloat(cell) < 0)
            return false;
    return true;
}

bool TEDeklaracjaOsoby::AllocatesOnePercent(const cells::TCellName& amount, const cells::TCellName& krs) const
{
    // A correction never carries the allocation, whatever the amount and KRS.
    return !IsCorrection && CellFloat(amount) > 0 && IsValidKRS(CellText(krs));
}

void TEDeklaracjaOsoby::WriteAnnexes()
{
    // Zalaczniki is added even when the report has no annexes; only the annex documents depend on
    // the count.
    XmlElement annexes = GetOrAddChild(RootElement, QStringLiteral("Zalaczniki"));
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(annexes, FormReport);
}
