// Authorisation data: the identity read from the document, the element built
// through the XML layer and checked against the Ministry's schema, and the
// schema checks run before anything is sent.
#include "DaneAutoryzujace_U.h"
#include "SprawdzenieSchematu_U.h"
#include "XmlDom.h"

#include <gtest/gtest.h>

using zen::xml::XmlDocument;

namespace {

// Base address handed to InsertAuthorisationData, AuthorisationElement and AuthorisationNamespace;
// the check at 357 shows the element's podp namespace is this base followed by a repository path.
const QString Portal = QStringLiteral("http://e-deklaracje.mf.gov.pl/");
// Namespace bound to the etd prefix in every test document here, so the person blocks are written
// in the shared types that the schema checks recognise.
const QByteArray Etd = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";

// Wraps the given subject elements in a root Deklaracja with its own default namespace and an etd
// declaration; an empty argument gives a root with no subject at all, as in the "no role" case.
QByteArray declaration(const QByteArray& subjects)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"urn:f\" xmlns:etd=\"" + Etd + "\">"
        + subjects + "</Deklaracja>";
}

// Builds one Podmiot whose role attribute picks taxpayer, spouse or payer, with an identifier
// element named by id (PESEL or NIP), so one helper covers both identifier kinds; born lets a case
// give a bad date such as 1980-13-01.
QByteArray person(const char* role, const char* id, const char* idValue, const char* first, const char* last,
                  const char* born = "1980-01-01")
{
    return QByteArray("<Podmiot rola=\"") + role + "\"><etd:OsobaFizyczna><etd:" + id + ">" + idValue + "</etd:" + id
        + "><etd:ImiePierwsze>" + first + "</etd:ImiePierwsze><etd:Nazwisko>" + last + "</etd:Nazwisko>"
        + "<etd:DataUrodzenia>" + born + "</etd:DataUrodzenia></etd:OsobaFizyczna></Podmiot>";
}

} // namespace

// The taxpayer's identity is read whether the spouse stands before or after it, and when a
// natural-person payer is present its data is read instead of the taxpayer's.
TEST(AuthorisationData, IdentityComesFromTheFilersSubject)
{
    // identifier and firstName are compared as whole strings; the failing documents expect empty
    // strings and a false IsPesel rather than an error.
    struct Case {
        const char* what;
        QByteArray document;
        const char* identifier;
        bool pesel;
        const char* firstName;
    };
    // cases[2] must stay the payer case: the check at 305 reads it by index.
    const Case cases[] = {
        // A joint return: the taxpayer's part, never the spouse's.
        { "joint", declaration(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski")
                               + person("Małżonek", "PESEL", "82020254321", "Anna", "Kowalska")),
          "80010112345", true, "Jan" },
        { "spouse first in the text", declaration(person("Małżonek", "PESEL", "82020254321", "Anna", "Kowalska")
                                                  + person("Podatnik", "NIP", "1234563218", "Jan", "Kowalski")),
          "1234563218", false, "Jan" },
        // A payer who is a natural person: its NIP even with a PESEL after it.
        { "payer", declaration("<Podmiot rola=\"Płatnik\"><etd:OsobaFizyczna><etd:NIP>1234563218</etd:NIP>"
                               "<etd:ImiePierwsze>Ewa</etd:ImiePierwsze><etd:Nazwisko>Nowak</etd:Nazwisko>"
                               "<etd:DataUrodzenia>1970-05-06</etd:DataUrodzenia><etd:PESEL>70050612345</etd:PESEL>"
                               "</etd:OsobaFizyczna></Podmiot>"
                               + person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski")),
          "1234563218", false, "Ewa" },
        { "no role", declaration(""), "", false, "" },
        { "not XML", "<Deklaracja>", "", false, "" },
    };
    // The << c.what on each expectation names the failing case, since all rows share one test.
    for (const Case& c : cases) {
        // ReadAuthorisationIdentity takes the raw bytes, so malformed input like "<Deklaracja>"
        // has to be handled inside it and yields an empty identity.
        const TDaneAutoryzujace d = ReadAuthorisationIdentity(c.document);
        EXPECT_EQ(d.Identifier, QLatin1String(c.identifier)) << c.what;
        EXPECT_EQ(d.IsPesel, c.pesel) << c.what;
        EXPECT_EQ(d.FirstName, QString::fromUtf8(c.firstName)) << c.what;
    }
    // The payer in cases[2] is an OsobaFizyczna, so it does not count as a non-natural person;
    // only the OsobaNiefizyczna block below does.
    EXPECT_FALSE(PayerIsNotNaturalPerson(cases[2].document));
    EXPECT_TRUE(PayerIsNotNaturalPerson(declaration("<Podmiot rola=\"Płatnik\"><etd:OsobaNiefizyczna><etd:NIP>1234563218"
                                                    "</etd:NIP><etd:PelnaNazwa>Firma</etd:PelnaNazwa></etd:OsobaNiefizyczna>"
                                                    "</Podmiot>")));
}

// A name with "&" and Polish letters survives: the element is built by the
// XML layer, validates against the Ministry's schema and reads back as typed.
TEST(AuthorisationData, ElementValidatesAndKeepsEveryCharacter)
{
    // The surname holds "&", "<", ">", quotes and Polish letters together, so both escaping and
    // UTF-8 handling have to hold for the text to read back unchanged.
    TDaneAutoryzujace d;
    d.Identifier = QStringLiteral("80010112345");
    d.IsPesel = true;
    d.FirstName = QStringLiteral("Łucja");
    d.Surname = QStringLiteral("Żółć & <Wąs> \"Ćma\"");
    d.BirthDate = QStringLiteral("1980-01-01");
    // 1234.5 must come out as "1234.50": the amount is written with exactly two decimals.
    d.Amount = 1234.5;
    // The document's own Podmiot carries a shorter surname; only the inserted DaneAutoryzujace
    // element is inspected afterwards.
    const QByteArray doc = InsertAuthorisationData(declaration(person("Podatnik", "PESEL", "80010112345", "Łucja", "Żółć")),
                                                   d, Portal);
    ASSERT_FALSE(doc.isEmpty());
    // An empty list of findings means the pre-send schema checks accept the document with the
    // inserted element.
    EXPECT_TRUE(CheckDocumentBeforeSending(doc).isEmpty());

    const XmlDocument parsed = XmlDocument::parse(doc);
    // The prefix p is bound to the namespace derived from Portal, so the XPath matches the element
    // whatever prefix the document itself uses.
    const QMap<QString, QString> ns = { { QStringLiteral("p"), AuthorisationNamespace(Portal) } };
    const auto element = parsed.select(QStringLiteral("/*/p:DaneAutoryzujace"), ns);
    ASSERT_EQ(element.size(), 1);
    // A null next sibling proves the element was appended as the last child of the root.
    EXPECT_TRUE(element.first().nextSibling().isNull()); // the root's last child
    QStringList children;
    // Each child becomes "localName=text" in document order, so the comparison also fixes the
    // order PESEL, ImiePierwsze, Nazwisko, DataUrodzenia, Kwota.
    for (const auto& c : element.first().children())
        children << c.localName() + QLatin1Char('=') + c.text();
    EXPECT_EQ(children, QStringList({ "PESEL=80010112345", QStringLiteral("ImiePierwsze=Łucja"),
                                      QStringLiteral("Nazwisko=Żółć & <Wąs> \"Ćma\""), "DataUrodzenia=1980-01-01",
                                      "Kwota=1234.50" }));

    // Inserting again replaces the earlier data.
    d.Amount = 7;
    const QByteArray again = InsertAuthorisationData(doc, d, Portal);
    EXPECT_EQ(XmlDocument::parse(again).select(QStringLiteral("/*/p:DaneAutoryzujace/p:Kwota"), ns).value(0).text(),
              QStringLiteral("7.00"));
    EXPECT_EQ(XmlDocument::parse(again).select(QStringLiteral("/*/p:DaneAutoryzujace"), ns).size(), 1);
}

// Amounts are formatted with two decimals and no thousands separator: 0 gives "0.00", 99.1 gives
// "99.10", and 1234567.891 is cut to "1234567.89".
TEST(AuthorisationData, AmountsWithTwoDecimalsAndNoSeparator)
{
    const std::pair<double, const char*> cases[] = { { 0, "0.00" }, { 99.1, "99.10" }, { 1234567.891, "1234567.89" } };
    for (const auto& [amount, text] : cases) {
        TDaneAutoryzujace d;
        // IsPesel is left at its default here, and the element holds the identifier under NIP.
        d.Identifier = QStringLiteral("1234563218");
        d.Amount = amount;
        const QByteArray element = AuthorisationElement(d, Portal);
        EXPECT_TRUE(element.contains("<podp:NIP>1234563218</podp:NIP>")) << element.constData();
        EXPECT_TRUE(element.contains(QByteArray("<podp:Kwota>") + text + "</podp:Kwota>")) << element.constData();
        // The element opens with its own podp namespace declaration, so it stays valid when pasted
        // into a document that has none.
        EXPECT_TRUE(element.startsWith("<podp:DaneAutoryzujace xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/"
                                       "Definicje/Podpis/\">")) << element.constData();
    }
}

// What the checks find is said in Polish: the form and person of the block,
// the field by its caption, what is wrong and what to do; the schema
// library's own message stays out of the text shown.
TEST(AuthorisationData, SchemaFindingsNameTheFormPersonAndField)
{
    // element is the XML node a finding points at, field is the leaf name whose caption appears in
    // the text, and text is the full Polish message shown to the user.
    struct Case {
        const char* what;
        QByteArray document;
        const char* element;
        const char* field;
        QString text;
    };
    // A main return with its header, and an annex with a header of its own
    // inside it.
    const auto pit37 = [](const QByteArray& subjects, const QByteArray& annex = {}) {
        // The header's KodFormularza supplies the form name that starts each message; an annex is
        // placed inside Zalaczniki, where its own header takes over.
        return declaration("<Naglowek><KodFormularza>PIT-37</KodFormularza></Naglowek>" + subjects
                           + "<Zalaczniki>" + annex + "</Zalaczniki>");
    };
    // The annex has its own PIT/O header and an empty ImiePierwsze, so its finding must be
    // reported under PIT/O, not PIT-37.
    const QByteArray pitO = "<Zalacznik_PIT_O><Naglowek><KodFormularza>PIT/O</KodFormularza></Naglowek>"
                            "<Podmiot1 rola=\"Podatnik\"><etd:PESEL>80010112345</etd:PESEL>"
                            "<etd:ImiePierwsze></etd:ImiePierwsze></Podmiot1></Zalacznik_PIT_O>";
    // No FirstName is set, so inserting this into the valid document gives a finding in the
    // authorisation block rather than in any form block.
    TDaneAutoryzujace noName;
    noName.Identifier = QStringLiteral("80010112345");
    noName.IsPesel = true;
    noName.BirthDate = QStringLiteral("1980-01-01");
    const QByteArray good = pit37(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski"));
    // Roles map to the person word (Podatnik gives "podatnik", Małżonek gives "małżonek"); annexes
    // without a role name their person by first name and surname; 1899-12-30 counts as an invalid
    // date; unreadable input gets one message with empty Element and Field.
    const Case cases[] = {
        { "short PESEL", pit37(person("Podatnik", "PESEL", "8001011234", "Jan", "Kowalski")), "etd:OsobaFizyczna",
          "PESEL", QStringLiteral("PIT-37, podatnik: pole „Numer PESEL” ma nieprawidłową wartość. Popraw je i spróbuj "
                                  "ponownie.") },
        { "bad date of the spouse",
          pit37(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski")
                + person("Małżonek", "PESEL", "82020254321", "Anna", "Kowalska", "1980-13-01")),
          "etd:OsobaFizyczna", "DataUrodzenia",
          QStringLiteral("PIT-37, małżonek: pole „Data urodzenia” ma nieprawidłową wartość. Popraw je i spróbuj "
                         "ponownie.") },
        { "control character in an identifier",
          pit37(person("Podatnik", "PESEL", "800101\t2345", "Jan", "Kowalski")), "etd:OsobaFizyczna", "PESEL",
          QStringLiteral("PIT-37, podatnik: pole „Numer PESEL” zawiera niedozwolony znak. Usuń go i spróbuj "
                         "ponownie.") },
        { "empty name in an annex", pit37(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski"), pitO),
          "etd:ImiePierwsze", "ImiePierwsze",
          QStringLiteral("PIT/O, podatnik: pole „Pierwsze imię” jest puste. Uzupełnij je i spróbuj ponownie.") },
        { "foreign country in a Polish address",
          pit37("<Podmiot1 rola=\"Podatnik\"><etd:AdresPol><etd:KodKraju>DE</etd:KodKraju></etd:AdresPol></Podmiot1>"),
          "etd:AdresPol", "KodKraju",
          QStringLiteral("PIT-37, podatnik: pole „Kraj” ma nieprawidłową wartość. Popraw je i spróbuj ponownie.") },
        { "no house number",
          pit37("<Podmiot1 rola=\"Podatnik\"><etd:AdresPol><etd:KodKraju>PL</etd:KodKraju><etd:Wojewodztwo>A"
                "</etd:Wojewodztwo><etd:Powiat>B</etd:Powiat><etd:Gmina>C</etd:Gmina><etd:Miejscowosc>D"
                "</etd:Miejscowosc><etd:KodPocztowy>00-001</etd:KodPocztowy><etd:Poczta>E</etd:Poczta>"
                "</etd:AdresPol></Podmiot1>"),
          "etd:AdresPol", "NrDomu",
          QStringLiteral("PIT-37, podatnik: brak pola „Nr domu”. Uzupełnij je i spróbuj ponownie.") },
        // Each person's business annex names its person by the names it
        // holds: here the spouse's PIT/B, with a tax identifier typed with
        // blanks and a birth date never filled in.
        { "identifier with blanks in a spouse's annex",
          pit37(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski"),
                "<Zalacznik_PIT_B><Naglowek><KodFormularza>PIT/B</KodFormularza></Naglowek><Podmiot1>"
                "<etd:NIP>526 000 12 46</etd:NIP><etd:ImiePierwsze>Anna</etd:ImiePierwsze>"
                "<etd:Nazwisko>Kowalska</etd:Nazwisko><etd:DataUrodzenia>1982-02-02</etd:DataUrodzenia></Podmiot1>"
                "</Zalacznik_PIT_B>"),
          "etd:NIP", "NIP",
          QStringLiteral("PIT/B, Anna Kowalska: pole „Identyfikator podatkowy NIP” ma nieprawidłową wartość. Popraw je "
                         "i spróbuj ponownie.") },
        { "zero birth date in an annex",
          pit37(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski"),
                "<Zalacznik_PIT_Z><Naglowek><KodFormularza>PIT/Z</KodFormularza></Naglowek><Podmiot1>"
                "<etd:NIP>5260001246</etd:NIP><etd:ImiePierwsze>Jan</etd:ImiePierwsze>"
                "<etd:Nazwisko>Kowalski</etd:Nazwisko><etd:DataUrodzenia>1899-12-30</etd:DataUrodzenia></Podmiot1>"
                "</Zalacznik_PIT_Z>"),
          "etd:DataUrodzenia", "DataUrodzenia",
          QStringLiteral("PIT/Z, Jan Kowalski: pole „Data urodzenia” ma nieprawidłową wartość. Popraw je i spróbuj "
                         "ponownie.") },
        { "authorisation without a name", InsertAuthorisationData(good, noName, Portal), "podp:DaneAutoryzujace",
          "ImiePierwsze",
          QStringLiteral("PIT-37, dane autoryzujące: pole „Pierwsze imię” jest puste. Uzupełnij je i spróbuj "
                         "ponownie.") },
        { "not XML", "<Deklaracja", "", "",
          QStringLiteral("E-Deklaracja jest uszkodzona i nie da się jej odczytać. Utwórz ją ponownie z formularza.") },
    };
    // Only the first finding is compared, because a single fault may produce more than one.
    for (const Case& c : cases) {
        const QList<TSchemaFinding> found = CheckDocumentBeforeSending(c.document);
        ASSERT_FALSE(found.isEmpty()) << c.what;
        EXPECT_EQ(found.first().Element, QLatin1String(c.element)) << c.what;
        EXPECT_EQ(found.first().Field, QLatin1String(c.field)) << c.what;
        EXPECT_EQ(found.first().Text, c.text) << c.what;
        // SchemaFindingsMessage joins the findings into the text shown to the user; each case's
        // own text must appear in it.
        const QString message = SchemaFindingsMessage(found);
        EXPECT_TRUE(message.contains(c.text)) << c.what;
        // Neither the library's English nor a namespace address reaches the user.
        EXPECT_FALSE(message.contains(QLatin1String("Element"))) << c.what << ": " << message.toStdString();
        // Searching for "Element" and "http" catches the library's English wording and namespace
        // addresses leaking into the user text.
        EXPECT_FALSE(message.contains(QLatin1String("http"))) << c.what << ": " << message.toStdString();
    }
    EXPECT_TRUE(CheckDocumentBeforeSending(good).isEmpty());
    // An empty list of findings gives an empty message, not a header with nothing under it.
    EXPECT_TRUE(SchemaFindingsMessage({}).isEmpty());
}

// A field the program has no caption for is still named, by its element.
TEST(AuthorisationData, FieldCaptions)
{
    EXPECT_EQ(SchemaFieldCaption(QStringLiteral("NrDomu")), QStringLiteral("Nr domu"));
    EXPECT_EQ(SchemaFieldCaption(QStringLiteral("KodPocztowy")), QStringLiteral("Kod pocztowy"));
    // SchemaFieldCaption returns an empty string for a name it has no caption for.
    EXPECT_TRUE(SchemaFieldCaption(QStringLiteral("Cokolwiek")).isEmpty());
}

// The person filing a ZAP-3 is written in the form's own namespace; the
// fields are checked by the shared types of their names all the same.
TEST(AuthorisationData, TheZap3PersonIsChecked)
{
    // ZAP-3 writes OsobaFizyczna and its fields in the form's own default namespace, not under
    // etd, with the role Składający.
    auto zap3 = [](const char* pesel, const char* surname) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ZgloszenieNIP xmlns=\"urn:z\" xmlns:etd=\"") + Etd
            + "\"><Naglowek><KodFormularza>ZAP-3</KodFormularza></Naglowek><Podmiot1 rola=\"Składający\"><OsobaFizyczna>"
              "<PESEL>" + pesel + "</PESEL><Nazwisko>" + surname + "</Nazwisko><ImiePierwsze>EWA</ImiePierwsze>"
              "</OsobaFizyczna></Podmiot1></ZgloszenieNIP>";
    };
    // A ten-digit PESEL or an empty Nazwisko each gives exactly one finding; the valid pair gives
    // none.
    EXPECT_TRUE(CheckDocumentBeforeSending(zap3("80010112340", "NOWAK")).isEmpty());
    const struct {
        QByteArray document;
        const char* field;
        QString text;
    } cases[] = {
        { zap3("8001011234", "NOWAK"), "PESEL",
          QStringLiteral("ZAP-3, składający: pole „Numer PESEL” ma nieprawidłową wartość. Popraw je i spróbuj ponownie.") },
        { zap3("80010112340", ""), "Nazwisko",
          QStringLiteral("ZAP-3, składający: pole „Nazwisko” jest puste. Uzupełnij je i spróbuj ponownie.") },
    };
    for (const auto& c : cases) {
        const QList<TSchemaFinding> found = CheckDocumentBeforeSending(c.document);
        ASSERT_EQ(found.size(), 1) << c.field;
        EXPECT_EQ(found.first().Field, QLatin1String(c.field));
        EXPECT_EQ(found.first().Text, c.text);
    }
}

// The payer's forms write the shared types of 2011/06/21, whose blocks are
// checked by the same types of the file the program ships.
TEST(AuthorisationData, ThePayersOlderSharedTypesAreChecked)
{
    // The PIT-11 uses the older shared-types namespace, with a company payer identified by NIP and
    // a natural-person taxpayer identified by PESEL.
    auto pit11 = [](const char* nip, const char* pesel) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"urn:p\" xmlns:etd=\""
                          "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/\"><Naglowek>"
                          "<KodFormularza>PIT-11</KodFormularza></Naglowek><Podmiot1 rola=\"Płatnik\">"
                          "<etd:OsobaNiefizyczna><etd:NIP>") + nip + "</etd:NIP><etd:PelnaNazwa>FIRMA SP. Z O.O."
            "</etd:PelnaNazwa></etd:OsobaNiefizyczna></Podmiot1><Podmiot2 rola=\"Podatnik\"><etd:OsobaFizyczna>"
            "<etd:PESEL>" + pesel + "</etd:PESEL><etd:ImiePierwsze>JAN</etd:ImiePierwsze><etd:Nazwisko>KOWALSKI"
            "</etd:Nazwisko><etd:DataUrodzenia>1980-01-01</etd:DataUrodzenia></etd:OsobaFizyczna></Podmiot2>"
            "</Deklaracja>";
    };
    EXPECT_TRUE(CheckDocumentBeforeSending(pit11("5260001246", "80010112345")).isEmpty());
    // Both faults at once, a NIP with hyphens and a ten-digit PESEL, must give two findings.
    const QList<TSchemaFinding> found = CheckDocumentBeforeSending(pit11("526-000-12-46", "8001011234"));
    QStringList texts;
    for (const TSchemaFinding& f : found)
        texts << f.Text;
    // The list comparison fixes the order: the payer's finding comes before the taxpayer's, as in
    // the document.
    EXPECT_EQ(texts, QStringList({ QStringLiteral("PIT-11, płatnik: pole „Identyfikator podatkowy NIP” ma nieprawidłową "
                                                  "wartość. Popraw je i spróbuj ponownie."),
                                   QStringLiteral("PIT-11, podatnik: pole „Numer PESEL” ma nieprawidłową wartość. Popraw "
                                                  "je i spróbuj ponownie.") }))
        << texts.join(u'\n').toStdString();
}
