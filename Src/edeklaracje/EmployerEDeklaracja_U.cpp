/*
 * Writes the parts that the payer's form builders share into the document held by TEDeklaracja:
 * the root's namespaces, the header, the payer, the employee and the residence address. Every
 * writer finds or makes its elements with GetOrAddChild under RootElement or HeaderElement.
 * Children are added in call order, so the order of the calls sets the element order. Cell values
 * are read by cell name, and CleanText cuts free text to the length the form allows. The PIT-11
 * builder calls DeclareRoot, WriteHeader, WritePayer and WriteEmployee in that order.
 */
#include "EmployerEDeklaracja_U.h"

#include "FormKinds_U.h"
#include "ProgramServices_U.h"

using zen::xml::XmlElement;

QString TEmployerEDeklaracja::FormNamespace(const QString& templateRepositoryAddress, int kind)
{
    // The kind's NamespacePath is appended with nothing in between, so the repository address must
    // end in a slash. The default address does.
    return templateRepositoryAddress + FormKindInfo(kind).NamespacePath;
}

QString TEmployerEDeklaracja::ForeignDocumentCode(const QString& kind)
{
    // A kind is matched against the whole text, case included. For example, "paszport" gives "3",
    // but "Paszport" or " paszport" gives an empty code, which is why callers trim first. Codes 5
    // to 7 never come from this table.
    static const std::pair<const char*, const char*> codes[] = {
        { "numer identyfikacyjny TIN", "1" },
        { "numer ubezpieczeniowy", "2" },
        { "paszport", "3" },
        { "urzędowy dokument stwierdzający tożsamość", "4" },
        { "inny rodzaj identyfikacji podatkowej", "8" },
        { "inny dokument potwierdzający tożsamość", "9" },
    };
    for (const auto& [text, code] : codes)
        if (kind == QString::fromUtf8(text))
            return QString::fromLatin1(code);
    return {};
}

void TEmployerEDeklaracja::DeclareRoot(int kind, bool schemaLocation, bool schemaInstance, bool ordZu)
{
    // One repository address is read and used for the default namespace, etd and zzu, so all three
    // share the same base.
    const QString repository = Services().TemplateRepositoryAddress();
    const QString ns = FormNamespace(repository, kind);
    SetDefaultNamespace(ns);
    RootElement.declareNamespace(QStringLiteral("etd"), repository + SharedTypesPath());
    if (schemaInstance)
        RootElement.declareNamespace(QStringLiteral("xsi"), XsiNamespace);
    if (ordZu)
        RootElement.declareNamespace(QStringLiteral("zzu"), repository + OrdZuPath());
    if (schemaLocation)
        RootElement.setAttribute(QStringLiteral("xsi:schemaLocation"), ns + QLatin1Char(' ') + ns + QStringLiteral("schemat.xsd"));
}

void TEmployerEDeklaracja::WriteHeader(const QString& purposePosition, const QString& yearCell, const QString& officeCell)
{
    XmlElement purpose = GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia"));
    // "1" marks a first filing. IsCorrection must already be set by the caller's Build.
    purpose.setText(IsCorrection ? QStringLiteral("2") : QStringLiteral("1"));
    purpose.setAttribute(QStringLiteral("poz"), purposePosition);
    if (!yearCell.isEmpty())
        SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("Rok")), CellText(yearCell));
    QString office;
    // office starts empty, and KodUrzedu is written in every case with whatever the lookup leaves
    // in office.
    TaxOfficeCodeByName(CellText(officeCell), office);
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), office);
}

XmlElement TEmployerEDeklaracja::WritePayer(const QString& role, const TPayerCells& c, const QString& firmPrefix)
{
    XmlElement payer = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    payer.setAttribute(QStringLiteral("rola"), role);
    auto text = [this](XmlElement parent, const QString& name, const QString& value) { WriteText(parent, name, value); };
    // The natural-person box decides the branch. Only the firm's element names take firmPrefix:
    // with "etd:" they become etd:NIP and etd:PelnaNazwa, while a natural person's children stay
    // in the form's default namespace.
    if (CellBool(c.NaturalPerson)) {
        XmlElement person = GetOrAddChild(payer, QStringLiteral("OsobaFizyczna"));
        text(person, QStringLiteral("NIP"), StripDashes(CellText(c.Nip)));
        text(person, QStringLiteral("ImiePierwsze"), CleanText(CellText(c.FirstName), 30));
        text(person, QStringLiteral("Nazwisko"), CleanText(CellText(c.Surname), 40));
        text(person, QStringLiteral("DataUrodzenia"), DateToIsoText(CellDate(c.BirthDate)));
    } else {
        XmlElement firm = GetOrAddChild(payer, QStringLiteral("OsobaNiefizyczna"));
        text(firm, firmPrefix + QStringLiteral("NIP"), StripDashes(CellText(c.Nip)));
        text(firm, firmPrefix + QStringLiteral("PelnaNazwa"), CleanText(CellText(c.FullName), 240));
    }
    return payer;
}

void TEmployerEDeklaracja::FillStoredEmployer(TEDeklaracjaStoredValues& values, const TPayerCells& c)
{
    values.EmployerNip = StripDashes(CellText(c.Nip));
    // A natural person's stored name is the first name, a space and the surname, both cut to 30
    // characters. The document's Nazwisko allows 40, so a long surname is stored shorter than it
    // is sent.
    values.EmployerName = CellBool(c.NaturalPerson)
                              ? CleanText(CellText(c.FirstName), 30) + QLatin1Char(' ') + CleanText(CellText(c.Surname), 30)
                              : CleanText(CellText(c.FullName), 240);
}

bool TEmployerEDeklaracja::IsPoland(const QString& country)
{
    QString upper = country;
    // Only ASCII a to z are raised and nothing is trimmed. "polska" and "Polska" match, but "
    // Polska" does not, and neither does a text whose other characters differ.
    for (QChar& ch : upper)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    return upper == QLatin1String("POLSKA");
}

XmlElement TEmployerEDeklaracja::WriteText(XmlElement parent, const QString& name, const QString& value,
                                           const char* position)
{
    XmlElement e = GetOrAddChild(parent, name);
    SetNodeText(e, value);
    // A null position writes no poz attribute. The fields of TEmployeePositions are passed here as
    // they are, so a null field there means no attribute.
    if (position)
        e.setAttribute(QStringLiteral("poz"), QString::fromLatin1(position));
    return e;
}

void TEmployerEDeklaracja::WriteEmployee(const TEmployeeCells& c, const TEmployeePositions& poz, bool wrapped)
{
    XmlElement subject = GetOrAddChild(RootElement, QStringLiteral("Podmiot2"));
    subject.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    XmlElement person = GetOrAddChild(subject, QStringLiteral("OsobaFizyczna"));
    auto text = [this](XmlElement parent, const QString& name, const QString& value, const char* position = nullptr) {
        return WriteText(parent, name, value, position);
    };
    const QString id = CellText(c.Identifier);
    // The length test uses the trimmed text, but the untrimmed text is written. For example,
    // "12345678901" goes out as PESEL, while "123-456-78-90" has ten characters and goes out as
    // NIP 1234567890.
    if (id.trimmed().size() == 11)
        text(person, QStringLiteral("PESEL"), id);
    else
        text(person, QStringLiteral("NIP"), StripDashes(id));
    text(person, QStringLiteral("ImiePierwsze"), CleanText(CellText(c.FirstName), 30));
    text(person, QStringLiteral("Nazwisko"), CleanText(CellText(c.Surname), 40));
    text(person, QStringLiteral("DataUrodzenia"), DateToIsoText(CellDate(c.BirthDate)));
    const QString foreign = CellText(c.ForeignNumber).trimmed();
    // The number is trimmed before the test. The kind of document and the issuing country are
    // written only together with a number, and the kind is trimmed because ForeignDocumentCode
    // matches exactly.
    if (!foreign.isEmpty()) {
        text(person, QStringLiteral("NrId"), CleanText(foreign, 50), poz.NrId);
        text(person, QStringLiteral("RodzajNrId"), ForeignDocumentCode(CellText(c.ForeignKind).trimmed()), poz.RodzajNrId);
        text(person, QStringLiteral("KodKrajuWydania"), CountryCodeByName(CellText(c.ForeignCountry)), poz.KodKrajuWydania);
    }

    XmlElement residence = GetOrAddChild(subject, QStringLiteral("AdresZamieszkania"));
    residence.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
    const bool poland = IsPoland(CellText(c.Country));
    // With wrapped set, the address elements go one level deeper, into AdresPol or AdresZagr.
    // Otherwise they sit directly under AdresZamieszkania.
    XmlElement address = wrapped ? GetOrAddChild(residence, poland ? QStringLiteral("AdresPol") : QStringLiteral("AdresZagr"))
                                 : residence;
    auto cell = [&](const char* name, const cells::TCellName& source, int max, const char* position = nullptr) {
        text(address, QString::fromLatin1(name), CleanText(CellText(source), max), position);
    };
    // Optional parts are written when typed at all, blanks included.
    auto optional = [&](const char* name, const cells::TCellName& source, int max, const char* position) {
        if (!CellText(source).isEmpty())
            cell(name, source, max, position);
    };
    // For Poland the country code is the fixed "PL" with no lookup. Any other country goes through
    // CountryCodeByName with the cell's text.
    text(address, QStringLiteral("KodKraju"), poland ? QStringLiteral("PL") : CountryCodeByName(CellText(c.Country)),
         poz.KodKraju);
    // Province, county, commune and post office are written only for a Polish address, and none of
    // them carries a position.
    if (poland) {
        cell("Wojewodztwo", c.Province, 36);
        cell("Powiat", c.County, 36);
        cell("Gmina", c.Commune, 36);
    }
    // The call order is the element order: KodKraju, the Polish units, street, house, flat, town,
    // postal code, then post office.
    optional("Ulica", c.Street, 65, poz.Ulica);
    optional("NrDomu", c.House, 9, poz.NrDomu);
    optional("NrLokalu", c.Flat, 10, poz.NrLokalu);
    cell("Miejscowosc", c.Town, 56, poz.Miejscowosc);
    cell("KodPocztowy", c.PostalCode, 8, poz.KodPocztowy);
    if (poland)
        cell("Poczta", c.PostOffice, 56);
}
