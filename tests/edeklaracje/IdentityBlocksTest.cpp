// The identification and address blocks, validated against the Ministry's
// shared type definitions through a small frame schema made for the tests.
#include "EDekTestDb.h"
#include "KreatorDane_U.h"
#include "TestSupport.h"
#include "Pit37_XML_U.h"

#include <gtest/gtest.h>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;
using zen::xml::XmlSchema;

namespace {

// The PIT-37 frame with only the blocks under test written into it.
class TBlocksBuilder : public TPit_37_XML {
public:
    using TPit_37_XML::TPit_37_XML;
    // A document with the header, the taxpayer and the frame around them.
    void write(const QString& officeCode, const TOsobaDane& person, const TAdresDane& address)
    {
        // The form's namespace becomes the default, so the unprefixed names below are in it. etd
        // is declared before any etd: element is added.
        SetDefaultNamespace(FormNamespace(Services().TemplateRepositoryAddress()));
        DeclarePrefix(QStringLiteral("etd"));
        XmlElement cel = GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia"));
        cel.setText(QStringLiteral("1"));
        cel.setAttribute(QStringLiteral("poz"), QStringLiteral("P_10"));
        // The year is fixed; only the office code, the person and the address vary between cases.
        WriteIntNode(HeaderElement, QStringLiteral("Rok"), 2017);
        // The office code is written as given, an empty one included, which the invalid cases rely
        // on.
        SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), officeCode);
        XmlElement p1 = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
        p1.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
        // The cases expect the identifier as etd:PESEL or etd:NIP, with blanks and dashes removed.
        // An 11-character value goes to PESEL even with a letter in it; a shorter or empty one
        // goes to NIP.
        WritePersonIdentity(GetOrAddChild(p1, QStringLiteral("etd:OsobaFizyczna")), person);
        XmlElement adr = GetOrAddChild(p1, QStringLiteral("etd:AdresZamieszkania"));
        adr.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
        // For a foreign address the cases expect the country code from the SLOW_KRAJE rows
        // TEDekTestDb put in, so "Niemcy" gives DE and "Atlantyda", absent there, fails.
        WriteResidenceAddress(adr, address);
        // The rest of the frame is written with fixed content, so the cases differ only in the
        // blocks under test.
        GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
        GetOrAddChild(RootElement, QStringLiteral("Oswiadczenie")).setText(QStringLiteral("1"));
        GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));
        GetOrAddChild(RootElement, QStringLiteral("Zalaczniki"));
    }
};

// The database, the data set and the schema are made once for the whole suite and shared by every
// test in it.
class IdentityBlocks : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The data set is built from the database's services, so db is made first and deleted last
        // in TearDownTestSuite.
        db = new TEDekTestDb;
        set = new TKreatorDane(db->services().services);
        schema = new XmlSchema;
        QString error;
        // The frame schema is read from the source tree, found through sourceDir().
        ASSERT_TRUE(schema->load(zen::test::sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/TestPit37Bloki.xsd"), &error))
            << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete schema;
        delete set;
        delete db;
    }

    // Builds the document with a null first argument and the shared set. CreateFrame has to come
    // before write, which adds to HeaderElement and RootElement. An empty result means the
    // document is valid; an unparsable text gives the single error "not well-formed".
    static QStringList validate(const QString& office, const TOsobaDane& person, const TAdresDane& address,
                                QString* xml = nullptr)
    {
        TBlocksBuilder b(nullptr, set);
        b.CreateFrame();
        b.write(office, person, address);
        const QString text = b.DocumentText();
        if (xml)
            *xml = text;
        // Validate the text as it is stored and sent, not the tree in memory.
        const XmlDocument doc = XmlDocument::parse(text.toUtf8());
        QStringList errors;
        if (doc.isNull())
            return { QStringLiteral("not well-formed") };
        schema->validate(doc, &errors);
        return errors;
    }

    // The country is given in lower case with blanks around it. Flat is never set here, so it
    // keeps its default.
    static TAdresDane polish()
    {
        TAdresDane a;
        a.Country = QStringLiteral(" polska ");
        a.Province = QStringLiteral("MAZOWIECKIE");
        a.County = QStringLiteral("M. ST. WARSZAWA");
        a.Commune = QStringLiteral("M. ST. WARSZAWA");
        a.Street = QStringLiteral("Marszałkowska");
        a.House = QStringLiteral("12A");
        a.Town = QStringLiteral("Warszawa");
        a.PostalCode = QStringLiteral("00-950");
        a.PostOffice = QStringLiteral("Warszawa");
        return a;
    }
    static TOsobaDane person(const QString& id)
    {
        return { id, QStringLiteral("Jan"), QStringLiteral("Kowalski"), 29221 }; // 1980-01-01
    }

    static XmlSchema* schema;
    static TEDekTestDb* db;
    static TKreatorDane* set;
};

XmlSchema* IdentityBlocks::schema = nullptr;
TEDekTestDb* IdentityBlocks::db = nullptr;
TKreatorDane* IdentityBlocks::set = nullptr;

} // namespace

TEST_F(IdentityBlocks, ValidBlocks)
{
    // The foreign address differs from the Polish one only in its country.
    TAdresDane foreign = polish();
    foreign.Country = QStringLiteral("Niemcy");
    foreign.Flat.clear();
    TAdresDane bare = polish();
    bare.Street.clear();
    bare.Flat.clear();
    struct Case {
        const char* what;
        TOsobaDane person;
        TAdresDane address;
        const char* expectedFragment;
    };
    const Case cases[] = {
        { "PESEL with blanks around", person(QStringLiteral(" 80010112345 ")), polish(), "<etd:PESEL>80010112345</etd:PESEL>" },
        { "NIP with dashes", person(QStringLiteral("123-456-32-18")), polish(), "<etd:NIP>1234563218</etd:NIP>" },
        { "foreign address", person(QStringLiteral("80010112345")), foreign, "<etd:KodKraju>DE</etd:KodKraju>" },
        { "no street, no flat", person(QStringLiteral("80010112345")), bare, "<etd:NrDomu>12A</etd:NrDomu>" },
    };
    for (const Case& c : cases) {
        QString xml;
        EXPECT_EQ(validate(QStringLiteral("1471"), c.person, c.address, &xml), QStringList()) << c.what << "\n"
                                                                                               << xml.toStdString();
        // The fragment is looked for in the serialized text, so the etd prefix must appear exactly
        // as written.
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.expectedFragment))) << c.what << "\n" << xml.toStdString();
    }
}

TEST_F(IdentityBlocks, InvalidValuesAreRejected)
{
    TAdresDane unknownCountry = polish();
    unknownCountry.Country = QStringLiteral("Atlantyda");
    TOsobaDane noBirthDate = person(QStringLiteral("80010112345"));
    // A BirthDate of 0 is expected to count as no date and to fail on DataUrodzenia.
    noBirthDate.BirthDate = 0;
    // Each case must fail on its own element, not on something else.
    struct Case {
        const char* what;
        QString office;
        TOsobaDane person;
        TAdresDane address;
        const char* element;
    };
    // Each element string is expected in the messages as "}Name'". The closing brace and quote
    // keep "}NIP'" from matching a longer element name.
    const Case cases[] = {
        { "tax-office code not in the list", QStringLiteral("9999"), person(QStringLiteral("80010112345")), polish(), "}KodUrzedu'" },
        { "office not found (empty code)", QString(), person(QStringLiteral("80010112345")), polish(), "}KodUrzedu'" },
        { "PESEL with a letter", QStringLiteral("1471"), person(QStringLiteral("8001011234X")), polish(), "}PESEL'" },
        { "identifier too short", QStringLiteral("1471"), person(QStringLiteral("12345")), polish(), "}NIP'" },
        { "empty identifier", QStringLiteral("1471"), person(QString()), polish(), "}NIP'" },
        { "country not in the dictionary", QStringLiteral("1471"), person(QStringLiteral("80010112345")), unknownCountry, "}KodKraju'" },
        { "empty birth date", QStringLiteral("1471"), noBirthDate, polish(), "}DataUrodzenia'" },
    };
    for (const Case& c : cases) {
        const QStringList errors = validate(c.office, c.person, c.address);
        // ASSERT stops the whole test at the first case that unexpectedly validates.
        ASSERT_FALSE(errors.isEmpty()) << c.what;
        // Every error of a case must name that case's element, so a case that fails on something
        // else is reported.
        for (const QString& error : errors)
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.element))) << c.what << ": " << error.toStdString();
    }
}
