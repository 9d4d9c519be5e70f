// Authorisation data: the identity read from the document, the element built
// through the XML layer and checked against the Ministry's schema, and the
// schema checks run before anything is sent.
#include "DaneAutoryzujace_U.h"
#include "SprawdzenieSchematu_U.h"
#include "XmlDom.h"

#include <gtest/gtest.h>

using zen::xml::XmlDocument;

namespace {

const QString Portal = QStringLiteral("http://e-deklaracje.mf.gov.pl/");
const QByteArray Etd = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";

QByteArray declaration(const QByteArray& subjects)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"urn:f\" xmlns:etd=\"" + Etd + "\">"
        + subjects + "</Deklaracja>";
}

QByteArray person(const char* role, const char* id, const char* idValue, const char* first, const char* last,
                  const char* born = "1980-01-01")
{
    return QByteArray("<Podmiot rola=\"") + role + "\"><etd:OsobaFizyczna><etd:" + id + ">" + idValue + "</etd:" + id
        + "><etd:ImiePierwsze>" + first + "</etd:ImiePierwsze><etd:Nazwisko>" + last + "</etd:Nazwisko>"
        + "<etd:DataUrodzenia>" + born + "</etd:DataUrodzenia></etd:OsobaFizyczna></Podmiot>";
}

} // namespace

TEST(AuthorisationData, IdentityComesFromTheFilersSubject)
{
    struct Case {
        const char* what;
        QByteArray document;
        const char* identifier;
        bool pesel;
        const char* firstName;
    };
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
    for (const Case& c : cases) {
        const TDaneAutoryzujace d = ReadAuthorisationIdentity(c.document);
        EXPECT_EQ(d.Identifier, QLatin1String(c.identifier)) << c.what;
        EXPECT_EQ(d.IsPesel, c.pesel) << c.what;
        EXPECT_EQ(d.FirstName, QString::fromUtf8(c.firstName)) << c.what;
    }
    EXPECT_FALSE(PayerIsNotNaturalPerson(cases[2].document));
    EXPECT_TRUE(PayerIsNotNaturalPerson(declaration("<Podmiot rola=\"Płatnik\"><etd:OsobaNiefizyczna><etd:NIP>1234563218"
                                                    "</etd:NIP><etd:PelnaNazwa>Firma</etd:PelnaNazwa></etd:OsobaNiefizyczna>"
                                                    "</Podmiot>")));
}

// A name with "&" and Polish letters survives: the element is built by the
// XML layer, validates against the Ministry's schema and reads back as typed.
TEST(AuthorisationData, ElementValidatesAndKeepsEveryCharacter)
{
    TDaneAutoryzujace d;
    d.Identifier = QStringLiteral("80010112345");
    d.IsPesel = true;
    d.FirstName = QStringLiteral("Łucja");
    d.Surname = QStringLiteral("Żółć & <Wąs> \"Ćma\"");
    d.BirthDate = QStringLiteral("1980-01-01");
    d.Amount = 1234.5;
    const QByteArray doc = InsertAuthorisationData(declaration(person("Podatnik", "PESEL", "80010112345", "Łucja", "Żółć")),
                                                   d, Portal);
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_TRUE(CheckDocumentBeforeSending(doc).isEmpty());

    const XmlDocument parsed = XmlDocument::parse(doc);
    const QMap<QString, QString> ns = { { QStringLiteral("p"), AuthorisationNamespace(Portal) } };
    const auto element = parsed.select(QStringLiteral("/*/p:DaneAutoryzujace"), ns);
    ASSERT_EQ(element.size(), 1);
    EXPECT_TRUE(element.first().nextSibling().isNull()); // the root's last child
    QStringList children;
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

TEST(AuthorisationData, AmountsWithTwoDecimalsAndNoSeparator)
{
    const std::pair<double, const char*> cases[] = { { 0, "0.00" }, { 99.1, "99.10" }, { 1234567.891, "1234567.89" } };
    for (const auto& [amount, text] : cases) {
        TDaneAutoryzujace d;
        d.Identifier = QStringLiteral("1234563218");
        d.Amount = amount;
        const QByteArray element = AuthorisationElement(d, Portal);
        EXPECT_TRUE(element.contains("<podp:NIP>1234563218</podp:NIP>")) << element.constData();
        EXPECT_TRUE(element.contains(QByteArray("<podp:Kwota>") + text + "</podp:Kwota>")) << element.constData();
        EXPECT_TRUE(element.startsWith("<podp:DaneAutoryzujace xmlns:podp=\"http://e-deklaracje.mf.gov.pl/Repozytorium/"
                                       "Definicje/Podpis/\">")) << element.constData();
    }
}

// What the checks find names the element and the reason.
TEST(AuthorisationData, SchemaChecksNameTheElementAndWhy)
{
    struct Case {
        const char* what;
        QByteArray document;
        const char* element;
        const char* reason;
    };
    TDaneAutoryzujace noName;
    noName.Identifier = QStringLiteral("80010112345");
    noName.IsPesel = true;
    noName.BirthDate = QStringLiteral("1980-01-01");
    const QByteArray good = declaration(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski"));
    const Case cases[] = {
        { "short PESEL", declaration(person("Podatnik", "PESEL", "8001011234", "Jan", "Kowalski")), "etd:OsobaFizyczna", "PESEL" },
        { "bad date", declaration(person("Podatnik", "PESEL", "80010112345", "Jan", "Kowalski", "1980-13-01")),
          "etd:OsobaFizyczna", "DataUrodzenia" },
        { "empty name in an annex", declaration("<Podmiot1 rola=\"Podatnik\"><etd:PESEL>80010112345</etd:PESEL>"
                                                "<etd:ImiePierwsze></etd:ImiePierwsze></Podmiot1>"),
          "etd:ImiePierwsze", "ImiePierwsze" },
        { "address", declaration("<etd:AdresPol><etd:KodKraju>DE</etd:KodKraju></etd:AdresPol>"), "etd:AdresPol", "KodKraju" },
        { "authorisation without a name", InsertAuthorisationData(good, noName, Portal), "podp:DaneAutoryzujace",
          "ImiePierwsze" },
        { "not XML", "<Deklaracja", "", "" },
    };
    for (const Case& c : cases) {
        const QList<TSchemaFinding> found = CheckDocumentBeforeSending(c.document);
        ASSERT_FALSE(found.isEmpty()) << c.what;
        EXPECT_EQ(found.first().Element, QLatin1String(c.element)) << c.what;
        EXPECT_TRUE(found.first().Reason.contains(QLatin1String(c.reason))) << c.what << ": " << found.first().Reason.toStdString();
        const QString message = SchemaFindingsMessage(found);
        EXPECT_TRUE(message.contains(found.first().Reason)) << c.what;
    }
    EXPECT_TRUE(CheckDocumentBeforeSending(good).isEmpty());
    EXPECT_TRUE(SchemaFindingsMessage({}).isEmpty());
}
