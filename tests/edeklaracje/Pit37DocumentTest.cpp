// The PIT-37 document and its way through the factory into the store.
#include "Cells_PIT37.h"
#include "DoctypeDocuments.h"
#include "Cells_PITO.h"
#include "EDekTestDb.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "Pit37_XML_U.h"
#include "QvrCell.h"
#include "TestForms.h"
#include "TestSupport.h"
#include "TypedTexts.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace cells::PIT37;
using namespace cells::PITO;
using zen::test::SetAmount;
using zen::test::SetDate;
using zen::test::SetText;
using zen::test::Tick;
using zen::xml::XmlDocument;
using zen::xml::XmlElement;
using zen::xml::XmlSchema;

namespace {

// The builder's rules for negative amounts, shown on cells whose template
// keeps them from falling below zero: the minimum is lifted for the test.
void setBelowZero(TQvrReport* r, const QString& cell, double value)
{
    // When the named cell is not a float cell the cast gives null, and ASSERT_NE then records a
    // failure and leaves this helper; the calling test goes on with the cell unchanged.
    auto* amount = dynamic_cast<TQvrCellFloat*>(r->FindCell(cell));
    ASSERT_NE(amount, nullptr);
    // The minimum check is switched off before the value is set, so the negative amount reaches
    // the builder instead of being held to the template's lower bound.
    amount->CellMinValueCheck = false;
    amount->SetValueAsFloat(value);
}

// Each test gets a fresh test database and a PIT-37 template report filled with one taxpayer's
// header, identity and address. It also gets a TKreatorDane global node holding the same person.
// Tests change cells and then call create() to read the stored document back.
class Pit37Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every message box the factory raises is recorded in messages, in order, so tests can
        // compare the exact texts; each message must also use picture 1.
        m_db.services().messages.onMessage = [this](const zen::test::AnsweringMessageBox::Message& m) {
            messages << m.text;
            EXPECT_EQ(m.picture, 1);
        };
        // The year 2017 and this office name show up in the header as Rok=2017 and KodUrzedu=1433,
        // as FrameHeaderAndSubjects checks.
        m_report = zen::test::TemplateForm(FormKind::PIT37);
        TQvrReport* r = m_report.get();
        SetAmount(r, kom_pit37_rok, 2017.0);
        SetText(r, kom_pit37_urzad, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
        SetText(r, kom_pit37_NIP_PESEL_podatnik, QStringLiteral("80010112345"));
        SetText(r, kom_pit37_imie_podatnik, QStringLiteral("Jan"));
        SetText(r, kom_pit37_nazwisko_podatnik, QStringLiteral("Kowalski"));
        SetDate(r, kom_pit37_data_ur_podatnik, QDate(1980, 1, 1));
        // The address cells are filled from this table; the country Polska leads to the single
        // domestic AdresPol block that FrameHeaderAndSubjects expects.
        const std::pair<cells::TCellName, const char*> address[] = {
            { kom_pit37_kraj_podatnik, "Polska" },     { kom_pit37_wojew_podatnik, "MAZOWIECKIE" },
            { kom_pit37_powiat_podatnik, "WARSZAWA" }, { kom_pit37_gmina_podatnik, "WARSZAWA" },
            { kom_pit37_ulica_podatnik, "Puławska" },  { kom_pit37_dom_podatnik, "1" },
            { kom_pit37_miasto_podatnik, "Warszawa" }, { kom_pit37_kod_poczt_podatnik, "02-515" },
            { kom_pit37_poczta_podatnik, "Warszawa" },
        };
        for (const auto& [cell, text] : address)
            SetText(r, cell, QString::fromUtf8(text));
        // Ticking the first purpose box makes this an ordinary return with CelZlozenia=1;
        // AmountDueAndCorrection unticks it and ticks box 2 to make a correction.
        Tick(r, kom_pit37_cel_1);

        // The global node repeats the taxpayer's name, identifier and birth date; the factory's
        // messages name the return with this same surname, first name and identifier.
        TKreatorDaneNode* g = m_data.GetGlobalNode();
        g->SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
        g->SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        g->SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
        g->SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        g->SetString(QStringLiteral("pod_DBID"), QStringLiteral("3"));
    }

    TQvrReport* report() { return m_report.get(); }
    // Adds a PIT/O annex for the given person and annex number. The report owns the annex through
    // its annex list, so the returned raw pointer stays usable while m_report lives.
    TQvrReport* addPitO(int person, int number)
    {
        auto annex = zen::test::TemplateForm(FormKind::PITO, person, number);
        TQvrReport* raw = annex.get();
        m_report->Annexes()->Add(std::move(annex));
        return raw;
    }

    // Runs the factory and gives the stored document, parsed.
    XmlDocument create(QStringList* results = nullptr)
    {
        // The factory writes into E_DEKLARACJA. Reading the row with the highest ID means that
        // after a correction, which adds a row, the test sees the new document; a replacement
        // keeps a single row.
        CreateEDeklaracja(m_report.get(), &m_data, results);
        const QString text = m_db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA ORDER BY ID DESC").toString();
        QString error;
        XmlDocument doc = XmlDocument::parse(text.toUtf8(), &error);
        // EXPECT rather than ASSERT: a failed parse is reported with the error and the stored
        // text, and the null document is still returned to the caller.
        EXPECT_FALSE(doc.isNull()) << error.toStdString() << "\n" << text.toStdString();
        return doc;
    }
    QMap<QString, QString> ns() const
    {
        // The three prefixes are bound to namespaces built from the same repository address the
        // builder uses, so XPath with f:, etd: and zo3x: matches the stored document.
        const QString& address = m_data.Services().TemplateRepositoryAddress();
        return { { QStringLiteral("f"), TPit_37_XML::FormNamespace(address) },
                 { QStringLiteral("etd"), EDeklaracjaNamespace(address, QStringLiteral("etd")) },
                 { QStringLiteral("zo3x"), EDeklaracjaNamespace(address, QStringLiteral("zo3x")) } };
    }
    // Returns the direct children of PozycjeSzczegolowe in document order, each as "name=text";
    // PositionRules compares slices of this order.
    QStringList positions(const XmlDocument& doc) const
    {
        QStringList out;
        for (const XmlElement& e : doc.select(QStringLiteral("/f:Deklaracja/f:PozycjeSzczegolowe/*"), ns()))
            out << e.localName() + QLatin1Char('=') + e.text();
        return out;
    }
    static QString value(const QStringList& positions, const QString& name)
    {
        for (const QString& p : positions)
            if (p.startsWith(name + QLatin1Char('=')))
                return p.section(QLatin1Char('='), 1);
        return QStringLiteral("<none>");
    }

    // m_db is declared before m_data and members are initialised in declaration order, so the
    // services handed to m_data already exist.
    TEDekTestDb m_db;
    TKreatorDane m_data{m_db.services().services};
    std::unique_ptr<TQvrReport> m_report;
    QStringList messages;
};

} // namespace

// With only the header and the taxpayer filled in, the document has six top-level sections in a
// fixed order, a five-element header, one domestic home address and no annexes, and the factory
// shows exactly one message.
TEST_F(Pit37Document, FrameHeaderAndSubjects)
{
    const XmlDocument doc = create();
    const XmlElement root = doc.root();
    EXPECT_EQ(root.localName(), QStringLiteral("Deklaracja"));
    EXPECT_EQ(root.namespaceUri(), QStringLiteral("http://crd.gov.pl/wzor/2017/12/20/4843/"));
    EXPECT_EQ(root.attribute(QStringLiteral("xsi:schemaLocation")),
              QStringLiteral("http://crd.gov.pl/wzor/2017/12/20/4843/ http://crd.gov.pl/wzor/2017/12/20/4843/schemat.xsd"));
    // The namespace declarations are checked on the serialized text: every annex prefix is
    // declared even though this document has no annexes, and no element resets the default
    // namespace with an empty xmlns.
    const QString text = doc.toString();
    for (const char* decl : { "xmlns=\"http://crd.gov.pl/wzor/2017/12/20/4843/\"",
                              "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/\"",
                              "xmlns:zzu=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/02/05/eD/ORDZU/\"",
                              "xmlns:z2k=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PIT2K/\"",
                              "xmlns:zd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITD/\"",
                              "xmlns:zo3x=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITO3X/\"",
                              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(decl))) << decl;
    EXPECT_FALSE(text.contains(QStringLiteral("xmlns=\"\"")));

    QStringList children;
    for (const XmlElement& e : root.children())
        children << e.localName();
    EXPECT_EQ(children, QStringList({ "Naglowek", "Podmiot1", "PozycjeSzczegolowe", "Oswiadczenie", "Pouczenia", "Zalaczniki" }));
    QStringList header;
    // root.firstChild() is Naglowek by the order checked just above; each header text is trimmed
    // before comparing.
    for (const XmlElement& e : root.firstChild().children())
        header << e.localName() + QLatin1Char('=') + e.text().trimmed();
    EXPECT_EQ(header, QStringList({ "KodFormularza=PIT-37", "WariantFormularza=24", "CelZlozenia=1", "Rok=2017", "KodUrzedu=1433" }));
    // The purpose element carries, in its poz attribute, the number of the form position it stands
    // for.
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:CelZlozenia/@poz)"), ns()), QStringLiteral("P_10"));
    EXPECT_EQ(doc.select(QStringLiteral("/f:Deklaracja/f:Zalaczniki/*"), ns()).size(), 0);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(/f:Deklaracja/f:Podmiot1/etd:OsobaFizyczna/etd:PESEL)"), ns()),
              QStringLiteral("80010112345"));
    EXPECT_EQ(doc.select(QStringLiteral("/f:Deklaracja/f:Podmiot1/etd:AdresZamieszkania[@rodzajAdresu='RAD']/etd:AdresPol"), ns()).size(), 1);
    // Without a result list the factory reports through a message box; in
    // AnnexDocumentsAndStoredReports a list is passed and no message appears.
    EXPECT_EQ(messages, QStringList({ "e-Deklaracja została utworzona: PIT-37 dla Kowalski Jan - 80010112345" }));
}

// The spouse needs an identifier, a first name and a surname; the spouse's
// two wrappers belong to the form's own namespace.
TEST_F(Pit37Document, SpouseSubject)
{
    // An identifier, a first name and a foreign address are not enough: without a surname no
    // Podmiot2 is written at all.
    SetText(report(), kom_pit37_NIP_PESEL_malzonek, QStringLiteral("85020254321"));
    SetText(report(), kom_pit37_imie_malzonek, QStringLiteral("Anna"));
    SetText(report(), kom_pit37_kraj_malzonek, QStringLiteral("Węgry"));
    SetText(report(), kom_pit37_miasto_malzonek, QStringLiteral("Budapeszt"));
    EXPECT_TRUE(create().select(QStringLiteral("//f:Podmiot2"), ns()).isEmpty());

    // Once the surname is added the spouse is written. OsobaFizyczna and AdresZamieszkania are f:
    // elements here, while the taxpayer's are etd: under Podmiot1.
    SetText(report(), kom_pit37_nazwisko_malzonek, QStringLiteral("Kowalska"));
    const XmlDocument doc = create();
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:Podmiot2/@rola)"), ns()), QStringLiteral("Małżonek"));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:Podmiot2/f:OsobaFizyczna/etd:Nazwisko)"), ns()), QStringLiteral("Kowalska"));
    // The country name Węgry is written as the code HU inside AdresZagr, not as the text typed.
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:Podmiot2/f:AdresZamieszkania/etd:AdresZagr/etd:KodKraju)"), ns()),
              QStringLiteral("HU"));
}

// Each setting below shows one rule for turning cells into positions. Most amounts get two
// decimals, some positions are written in whole units, and the 1 % amount gets one decimal.
TEST_F(Pit37Document, PositionRules)
{
    TQvrReport* r = report();
    // The method boxes give a single value: with boxes 1 and 4 both ticked, P_6 holds 4.
    Tick(r, kom_pit37_sposob_1);
    Tick(r, kom_pit37_sposob_4); // the later box wins
    Tick(r, kom_pit37_sposob_art29_malz);
    SetAmount(r, kom_pit37_doch_przych_praca, 50000.0);
    // 4567.4 comes out as P_41=4567, a position written in whole units.
    SetAmount(r, kom_pit37_doch_zaliczka_praca, 4567.4);
    setBelowZero(r, kom_pit37_doch_przych_emerytury, -1.0); // block B left out
    setBelowZero(r, kom_pit37_doch_przych_prawa, -1.0);     // block D stays: the other revenue is not negative
    // 45678.5 comes out as P_112=45679, so a half is rounded up.
    SetAmount(r, kom_pit37_podstawa_obl_podatku, 45678.5);
    // A zero overpayment is still written, as P_129=0, while P_128 is absent because no amount due
    // is set.
    SetAmount(r, kom_pit37_nadplata, 0.0);
    SetText(r, kom_pit37_krs, QStringLiteral("0000270809"));
    // 12.25 is written as P_138=12.3, with one decimal and the half rounded up.
    SetAmount(r, kom_pit37_kwta_1_procent, 12.25);
    // The spaces at both ends are trimmed and the line break becomes one space, giving
    // P_139=leczenie Jana.
    SetText(r, kom_pit37_cel, QStringLiteral("  leczenie\r\nJana  "));
    Tick(r, cb_pit37_zgoda);
    // The annex count 2 is written as P_142=2; the three PIT/D boxes below end up as P_146=2 and
    // P_147=2.
    SetAmount(r, kom_pit37_zal_pitO, 2.0);
    Tick(r, cb_pit37_pitd_malzonek);
    Tick(r, cb_pit37_pitd_pit36);
    Tick(r, cb_pit37_pitd_pit37);

    const QStringList p = positions(create());
    // P_6 comes from the method boxes and P_8 from the art. 29 spouse box, then the wage revenue.
    // P_38 is written as 0.00 although nothing set it.
    EXPECT_EQ(p.mid(0, 4), QStringList({ "P_6=4", "P_8=1", "P_37=50000.00", "P_38=0.00" }));
    EXPECT_EQ(value(p, QStringLiteral("P_41")), QStringLiteral("4567"));
    EXPECT_EQ(value(p, QStringLiteral("P_44")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_52")), QStringLiteral("-1.00"));
    EXPECT_EQ(value(p, QStringLiteral("P_112")), QStringLiteral("45679"));
    EXPECT_EQ(value(p, QStringLiteral("P_128")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_129")), QStringLiteral("0"));
    // After P_136 the positions come in exactly this order with nothing between them; P_141 is
    // absent because kom_pit37_inne is empty.
    EXPECT_EQ(p.mid(p.indexOf(QStringLiteral("P_136=0.00")) + 1),
              QStringList({ "P_137=0000270809", "P_138=12.3", "P_139=leczenie Jana", "P_140=1", "P_142=2", "P_146=2", "P_147=2" }));
    // The positions whose document order differs from their numbers.
    const qsizetype p99 = p.indexOf(QStringLiteral("P_99=0.00"));
    // P_101 is written before P_100, so the checks follow document order, not position numbers.
    EXPECT_EQ(p.mid(p99, 4), QStringList({ "P_99=0.00", "P_101=0.00", "P_100=0.00", "P_102=0.00" }));
}

TEST_F(Pit37Document, AmountDueAndCorrection)
{
    TQvrReport* r = report();
    // With an amount due of 125, P_128=125 is written and the overpayment of 9 does not appear as
    // P_129.
    SetAmount(r, kom_pit37_do_zaplaty, 125.0);
    SetAmount(r, kom_pit37_nadplata, 9.0);
    SetText(r, kom_pit37_krs, QStringLiteral("0000270809"));
    SetAmount(r, kom_pit37_kwta_1_procent, 12.3);
    QStringList p = positions(create());
    EXPECT_EQ(value(p, QStringLiteral("P_128")), QStringLiteral("125"));
    EXPECT_EQ(value(p, QStringLiteral("P_129")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_137")), QStringLiteral("0000270809"));

    // A correction gives no 1 % positions and becomes a row of its own.
    Tick(r, kom_pit37_cel_1, false);
    // The correction is stored as a second row instead of replacing the first, with CZY_KOREKTA=1
    // and a message ending in "(k)". P_137 and P_138 are dropped although the KRS and the amount
    // are still set.
    Tick(r, kom_pit37_cel_2);
    const XmlDocument doc = create();
    p = positions(doc);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:CelZlozenia)"), ns()), QStringLiteral("2"));
    EXPECT_EQ(value(p, QStringLiteral("P_137")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_138")), QStringLiteral("<none>"));
    EXPECT_EQ(m_db.rowCount(), 2);
    EXPECT_EQ(m_db.value("SELECT CZY_KOREKTA FROM E_DEKLARACJA ORDER BY ID DESC").toInt(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("e-Deklaracja została utworzona: PIT-37 dla Kowalski Jan - 80010112345 (k)"));
}

// Creating the same return again replaces the unsent row; once sent and not
// rejected it stays, with the refusal message.
TEST_F(Pit37Document, SecondCreationReplacesOrIsRefused)
{
    create();
    // The identifier with spaces around it still names the same return, so this creation replaces
    // the unsent row instead of adding one.
    SetText(report(), kom_pit37_NIP_PESEL_podatnik, QStringLiteral(" 80010112345 "));
    SetAmount(report(), kom_pit37_ub_spol, 10.0);
    create();
    EXPECT_EQ(m_db.rowCount(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("e-Deklaracja została zastąpiona: PIT-37 dla Kowalski Jan - 80010112345"));
    // The replacing row holds the new content: the insurance amount of 10 is written as
    // P_99=10.00.
    EXPECT_TRUE(m_db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString().contains(QStringLiteral("<P_99>10.00</P_99>")));

    // A send date with error code 200 marks the row as sent and not rejected; from now on a new
    // creation leaves the row as it is.
    m_db.exec("UPDATE E_DEKLARACJA SET DATA_WYS = '2018-04-20T10:00:00', KOD_BLEDU = '200'");
    SetAmount(report(), kom_pit37_ub_spol, 20.0);
    create();
    EXPECT_EQ(m_db.rowCount(), 1);
    // Still 10.00: the amount of 20 set before this creation was not stored.
    EXPECT_TRUE(m_db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString().contains(QStringLiteral("<P_99>10.00</P_99>")));
    EXPECT_EQ(messages.last(),
              QStringLiteral("e-Deklaracja  PIT-37 dla Kowalski Jan - 80010112345  NIE została utworzona.\r\n\r\n"
                             "Istnieje już formularz o tej samej nazwie wysłany do Urzędu Skarbowego.\r\n\r\n"
                             "Aby ponownie utworzyć e-Deklarację usuń najpierw już istniejącą."));

    // With a result list (bulk creation) an existing row is reported, not touched.
    QStringList results;
    // The results list gets "EXIST" and no box is shown, so the message count stays at three:
    // created, replaced, refused.
    create(&results);
    EXPECT_EQ(results, QStringList({ "EXIST" }));
    EXPECT_EQ(messages.size(), 3);
}

// Only the PIT/O annexes numbered 0 get a document, in annex-list order, and
// the document keeps every annex's report text.
TEST_F(Pit37Document, AnnexDocumentsAndStoredReports)
{
    // Person 1 gets annexes numbered 0 and 1, and person 2 gets one numbered 0. Only the two
    // numbered 0 become Zalacznik_PIT_O elements, in list order, so the first carries "Pierwszy"
    // and the second "Trzeci".
    TQvrReport* a = addPitO(1, 0);
    addPitO(1, 1);
    TQvrReport* c = addPitO(2, 0);
    SetText(a, kom_pitO_imie_podatnik, QStringLiteral("Pierwszy"));
    SetText(c, kom_pitO_imie_podatnik, QStringLiteral("Trzeci"));
    QStringList results;
    const XmlDocument doc = create(&results);
    // With a results list, a new row is reported as "ADD" and no message box appears.
    EXPECT_EQ(results, QStringList({ "ADD" }));
    EXPECT_TRUE(messages.isEmpty());
    const auto annexes = doc.select(QStringLiteral("/f:Deklaracja/f:Zalaczniki/zo3x:Zalacznik_PIT_O"), ns());
    ASSERT_EQ(annexes.size(), 2);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(zo3x:Podmiot1/etd:ImiePierwsze)"), ns(), annexes[0]), QStringLiteral("Pierwszy"));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(zo3x:Podmiot1/etd:ImiePierwsze)"), ns(), annexes[1]), QStringLiteral("Trzeci"));
    // The annex's header children are in the annex's namespace.
    EXPECT_EQ(doc.select(QStringLiteral("//zo3x:Naglowek/zo3x:KodFormularza"), ns()).size(), 2);
    // No annex header element is in the form's namespace; each one stays in zo3x.
    EXPECT_TRUE(doc.select(QStringLiteral("//zo3x:Naglowek/f:KodFormularza"), ns()).isEmpty());

    const QString stored = m_db.value("SELECT DANE_ZAL FROM E_DEKLARACJA").toString();
    // DANE_ZAL holds all three annex texts, with two separators between them. This includes annex
    // number 1, which has no element in the document.
    EXPECT_EQ(stored.count(AnnexTextSeparator), 2);

    // The stored row gives the report and its three annexes back.
    QSqlQuery q(m_db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM E_DEKLARACJA")) && q.next());
    TQvrReport back;
    // Loading rebuilds the main report and its annexes in stored order, so item 2 is the person-2
    // annex filled with "Trzeci".
    ASSERT_TRUE(LoadStoredEDeklaracja(&back, q.record()));
    ASSERT_EQ(back.Annexes()->Count(), 3);
    EXPECT_EQ(back.FindCell(kom_pit37_imie_podatnik)->GetValueAsString(), QStringLiteral("Jan"));
    EXPECT_EQ(back.Annexes()->GetItem(2)->FindCell(kom_pitO_imie_podatnik)->GetValueAsString(),
              QStringLiteral("Trzeci"));
}

TEST_F(Pit37Document, StoredRowWithoutAnnexesLoadsAlone)
{
    // Without annexes, DANE_ZAL is stored as an empty string, and loading still succeeds with an
    // empty annex list.
    create();
    QSqlQuery q(m_db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM E_DEKLARACJA")) && q.next());
    EXPECT_EQ(q.record().value(QStringLiteral("DANE_ZAL")).toString(), QString());
    TQvrReport back;
    EXPECT_TRUE(LoadStoredEDeklaracja(&back, q.record()));
    EXPECT_EQ(back.Annexes()->Count(), 0);
}

// Whatever is typed into a cell of the return is stored with its
// e-declaration and opens again equal, or is refused when typed, with the
// message to show, and the cell keeps its value.
TEST_F(Pit37Document, TypedTextsStoreEqualOrAreRefusedAtEntry)
{
    // A known value is set first, so that after each refused entry the test can check that the
    // cell still holds it.
    SetText(report(), kom_pit37_inne, QStringLiteral("Uwagi"));
    for (const zen::test::TypedText& t : zen::test::RefusedTexts()) {
        SCOPED_TRACE(t.what);
        // Each refused text must make SetText throw XmlTextError, whose message is the one
        // TextFaultMessage builds from CheckText's result for the same text; if nothing is thrown,
        // the test fails.
        try {
            SetText(report(), kom_pit37_inne, t.text);
            ADD_FAILURE() << "not refused";
        } catch (const zen::xml::XmlTextError& e) {
            EXPECT_EQ(e.message(), zen::xml::TextFaultMessage(zen::xml::CheckText(t.text)));
        }
        EXPECT_EQ(report()->FindCell(kom_pit37_inne)->GetValueAsString(), QStringLiteral("Uwagi"));
    }
    for (const zen::test::TypedText& t : zen::test::KeptTexts()) {
        SCOPED_TRACE(t.what);
        SetText(report(), kom_pit37_inne, t.text);
        // The value is read back from the cell rather than taken as typed, and the reloaded report
        // must give that same value.
        const QString kept = report()->FindCell(kom_pit37_inne)->GetValueAsString();
        // Each creation replaces the single unsent row, so the query below reads the row for the
        // current text, and one row remains at the end.
        const XmlDocument doc = create();
        ASSERT_FALSE(doc.isNull());
        EXPECT_NE(value(positions(doc), QStringLiteral("P_141")), QStringLiteral("<none>"));
        QSqlQuery q(m_db.db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM E_DEKLARACJA")) && q.next());
        TQvrReport back;
        ASSERT_TRUE(LoadStoredEDeklaracja(&back, q.record()));
        EXPECT_EQ(back.FindCell(kom_pit37_inne)->GetValueAsString(), kept);
    }
    EXPECT_EQ(m_db.rowCount(), 1);
}

// A stored row whose report or annexes declare a document type is not
// loaded, however far its entities would expand: neither a whole report text
// nor one kept as changes against its template.
TEST_F(Pit37Document, StoredRowDeclaringADocumentTypeDoesNotLoad)
{
    // An annex is added so that the stored row has a DANE_ZAL to overwrite, as well as DANE.
    addPitO(1, 0);
    create();
    QSqlQuery q(m_db.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM E_DEKLARACJA")) && q.next());
    const QSqlRecord stored = q.record();
    for (const char* root : { "TfrxReport", "TemplateChanges" }) {
        for (const auto& [what, xml] : zen::test::DoctypeDocuments(root)) {
            for (const char* column : { "DANE", "DANE_ZAL" }) {
                SCOPED_TRACE(std::string(what) + " under " + root + " in " + column);
                // Each case starts from a copy of the good row with one column swapped, so a
                // refusal to load comes from that column alone.
                QSqlRecord row = stored;
                row.setValue(QString::fromLatin1(column), QString::fromUtf8(xml));
                TQvrReport back;
                EXPECT_FALSE(LoadStoredEDeklaracja(&back, row));
            }
        }
    }
}

// A cell missing from the template stops the build; nothing is stored.
TEST_F(Pit37Document, MissingCellStoresNothing)
{
    // The template text is edited rather than the report. Removing the self-closing definition of
    // kom_pit37_inne and setting the script again leaves a report without that cell.
    QString text = ReadTemplateResource(QStringLiteral("QVR_PIT37"));
    const QRegularExpression cell(QStringLiteral("<TQvrCellString Name=\"%1\"[^>]*/>").arg(kom_pit37_inne));
    // The pattern must match first; otherwise the removal would change nothing and the checks
    // below would prove nothing.
    ASSERT_TRUE(text.contains(cell));
    text.remove(cell);
    m_report->SetScript(text);
    EXPECT_ANY_THROW(CreateEDeklaracja(m_report.get(), &m_data, nullptr));
    EXPECT_EQ(m_db.rowCount(), 0);
}

TEST_F(Pit37Document, FactoryByFormKind)
{
    // Each form kind is paired with the one message the factory must show for it.
    struct Case {
        TFormKind kind;
        const char* message;
    };
    const Case cases[] = {
        { FormKind::NIP2, "Deklaracja NIP-2 nie jest obsługiwana. Nie zostanie utworzona." },
        { FormKind::NIP7, "Deklaracja NIP-7 nie jest obsługiwana. Nie zostanie utworzona." },
        { FormKind::PITWZ, "Termin składania deklaracji PIT-WZ w formie e-Deklaracji upłynął 16 kwietnia. \r\n\r\n"
                           "Wypełnij deklarację PIT-37 w Kreatorze lub Aktywnej deklaracji." },
        // A return without a builder yet, and an annex, which goes only
        // inside its return's document: refused with a message naming it.
        { FormKind::NIP1, "E-Deklaracji nie utworzono!\r\nProgram nie potrafi jeszcze utworzyć deklaracji NIP-1 w "
                          "formie elektronicznej.\r\nWydrukuj deklarację i złóż ją w formie papierowej." },
        { FormKind::PITO, "E-Deklaracji nie utworzono!\r\nZałącznik PIT/O trafia do e-Deklaracji tylko razem ze "
                          "swoją deklaracją główną.\r\nPrzejdź do deklaracji głównej i utwórz jej e-Deklarację." },
    };
    // Each kind is tried on a bare report whose Tag holds that kind; none gives a result entry or
    // a stored row.
    for (const Case& c : cases) {
        // The messages are cleared for each case, so each case's list is compared on its own; a
        // mismatch prints the kind as an integer.
        messages.clear();
        TQvrReport r;
        r.Tag = c.kind;
        QStringList results;
        CreateEDeklaracja(&r, &m_data, &results);
        EXPECT_TRUE(results.isEmpty());
        EXPECT_EQ(messages, c.message ? QStringList({ QString::fromUtf8(c.message) }) : QStringList()) << int(c.kind);
    }
    EXPECT_EQ(m_db.rowCount(), 0);
}

// The document as stored validates against the frame schemas: header codes,
// identification and address blocks by the shared types, the annex included.
TEST_F(Pit37Document, StoredDocumentValidates)
{
    // The annex gets its own identity, because the schema checks the annex's identification block
    // as well.
    TQvrReport* a = addPitO(1, 0);
    SetText(a, kom_pitO_NIP_PESEL_podatnik, QStringLiteral("80010112345"));
    SetText(a, kom_pitO_imie_podatnik, QStringLiteral("Jan"));
    SetText(a, kom_pitO_nazwisko_podatnik, QStringLiteral("Kowalski"));
    SetDate(a, kom_pitO_data_ur_podatnik, QDate(1980, 1, 1));
    XmlSchema schema;
    QString error;
    // The schema is loaded from the source tree; if it fails to load, the test stops with the
    // error.
    ASSERT_TRUE(schema.load(zen::test::sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/TestPit37Bloki.xsd"), &error))
        << error.toStdString();
    QStringList errors;
    EXPECT_TRUE(schema.validate(create(), &errors)) << errors.join(QLatin1Char('\n')).toStdString();

    // A wrong office and a malformed PESEL are caught by the same validation.
    SetText(report(), kom_pit37_urzad, QStringLiteral("Urząd, którego nie ma"));
    SetText(a, kom_pitO_NIP_PESEL_podatnik, QStringLiteral("8001011234X"));
    errors.clear();
    EXPECT_FALSE(schema.validate(create(), &errors));
    EXPECT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.join(QLatin1Char('\n')).contains(QStringLiteral("KodUrzedu")));
    EXPECT_TRUE(errors.join(QLatin1Char('\n')).contains(QStringLiteral("PESEL")));
}

// A return with PIT/O, PIT/D and PIT-2K annexes is one document holding all
// three, in the fixed order; each annex header is in its own namespace and
// the whole validates against the frame schemas.
TEST_F(Pit37Document, AllThreeHousingAndReliefAnnexesInOneDocument)
{
    struct Annex {
        TFormKind kind;
        const char* prefix;
    };
    // The annexes are added in the reverse of the order expected in the document, so the check
    // below shows that the builder puts PIT/O, PIT/D and PIT-2K in a fixed order.
    const Annex annexes[] = { { FormKind::PIT2K, "kom_pit2K_" }, { FormKind::PITD, "kom_pitD_" }, { FormKind::PITO, "kom_pitO_" } };
    for (const Annex& k : annexes) {
        auto annex = zen::test::TemplateForm(k.kind, 1, 0);
        const QString p = QString::fromLatin1(k.prefix);
        // Each annex's cell names are its prefix plus a shared suffix, so the same four identity
        // cells are filled on each kind.
        SetText(annex.get(), p + QStringLiteral("NIP_PESEL_podatnik"), QStringLiteral("80010112345"));
        SetText(annex.get(), p + QStringLiteral("imie_podatnik"), QStringLiteral("Jan"));
        SetText(annex.get(), p + QStringLiteral("nazwisko_podatnik"), QStringLiteral("Kowalski"));
        SetDate(annex.get(), p + QStringLiteral("data_ur_podatnik"), QDate(1980, 1, 1));
        m_report->Annexes()->Add(std::move(annex));
    }
    const XmlDocument doc = create();
    QStringList inside;
    for (const XmlElement& e : doc.select(QStringLiteral("/f:Deklaracja/f:Zalaczniki/*"), ns()))
        inside << e.name() + QLatin1Char(':') + e.firstChild().firstChild().name();
    EXPECT_EQ(inside, QStringList({ "zo3x:Zalacznik_PIT_O:zo3x:KodFormularza", "zd:Zalacznik_PIT_D:zd:KodFormularza",
                                    "z2k:Zalacznik_PIT-2K:z2k:KodFormularza" }));

    XmlSchema schema;
    QString error;
    ASSERT_TRUE(schema.load(zen::test::sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/TestPit37Bloki.xsd"), &error))
        << error.toStdString();
    QStringList errors;
    EXPECT_TRUE(schema.validate(doc, &errors)) << errors.join(QLatin1Char('\n')).toStdString();

    // The schema does check the annex headers: one written in the main
    // return's (default) namespace is refused.
    QString text = QString::fromUtf8(doc.toUtf8());
    // Dropping the zd: prefix from both tags of the PIT/D header's KodFormularza puts that element
    // in the default namespace, which is the main return's.
    text.replace(QStringLiteral("zd:KodFormularza"), QStringLiteral("KodFormularza"));
    const XmlDocument wrong = XmlDocument::parse(text.toUtf8());
    ASSERT_FALSE(wrong.isNull());
    errors.clear();
    EXPECT_FALSE(schema.validate(wrong, &errors));
    EXPECT_TRUE(errors.join(QLatin1Char('\n')).contains(QStringLiteral("KodFormularza"))) << errors.join(QLatin1Char('\n')).toStdString();
}

// An annex whose document cannot be written stops the whole document: a
// return is never stored with counts of annexes it does not contain.
TEST_F(Pit37Document, AnnexThatCannotBeWrittenStopsTheDocument)
{
    // A valid PIT/O annex comes first, so the throw comes from the ORD-ZU annex made by
    // StandInForm after another annex, and still no row is stored.
    addPitO(1, 0);
    // An ORD-ZU without its justification cell.
    m_report->Annexes()->Add(zen::test::StandInForm(FormKind::ORDZU));
    EXPECT_ANY_THROW(CreateEDeklaracja(m_report.get(), &m_data, nullptr));
    EXPECT_EQ(m_db.rowCount(), 0);
}
