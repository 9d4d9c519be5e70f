// The PIT-36 document's rules on forms filled by hand: which groups and
// positions are written, the subjects, the 1 % positions of a correction,
// and the annex documents' own rules (ORD-ZU's variant by its main form).
#include "Cells_ORDZU.h"
#include "Cells_PIT36.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_SPRMT.h"
#include "Cells_PITZ.h"
#include "EDekTestDb.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "OrdZU_XML_U.h"
#include "Pit36_XML_U.h"
#include "PitBR_XML_U.h"
#include "SprMT_XML_U.h"
#include "QvrCell.h"
#include "TestForms.h"
#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace cells::PIT36;
using zen::test::SetAmount;
using zen::test::SetDate;
using zen::test::SetText;
using zen::test::Tick;
using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// A negative amount in a cell whose template keeps it from falling below
// zero: the minimum is lifted for the test.
void setBelowZero(TQvrReport* r, const QString& cell, double value)
{
    auto* amount = dynamic_cast<TQvrCellFloat*>(r->FindCell(cell));
    ASSERT_NE(amount, nullptr);
    amount->CellMinValueCheck = false;
    amount->SetValueAsFloat(value);
}

class Pit36Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db.services().messages.onMessage = [this](const zen::test::AnsweringMessageBox::Message& m) {
            messages << m.text;
        };
        m_report = zen::test::TemplateForm(FormKind::PIT36);
        TQvrReport* r = m_report.get();
        SetAmount(r, kom_pit36_rok, 2017.0);
        SetText(r, kom_pit36_urzad, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
        SetText(r, kom_pit36_NIP_PESEL_podatnik, QStringLiteral("80010112345"));
        SetText(r, kom_pit36_imie_podatnik, QStringLiteral("Jan"));
        SetText(r, kom_pit36_nazwisko_podatnik, QStringLiteral("Kowalski"));
        SetDate(r, kom_pit36_data_ur_podatnik, QDate(1980, 1, 1));
        TKreatorDaneNode* g = m_data.GetGlobalNode();
        g->SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
    }
    TQvrReport* report() { return m_report.get(); }
    TQvrReport* addAnnex(TFormKind kind, int person = 1)
    {
        auto annex = zen::test::TemplateForm(kind, person, 0);
        TQvrReport* raw = annex.get();
        m_report->Annexes()->Add(std::move(annex));
        return raw;
    }
    XmlDocument create()
    {
        QStringList results;
        CreateEDeklaracja(m_report.get(), &m_data, &results);
        EXPECT_EQ(results, QStringList({ "ADD" })) << messages.join(u'\n').toStdString();
        const QString text = m_db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA ORDER BY ID DESC").toString();
        m_db.exec("DELETE FROM E_DEKLARACJA");
        return XmlDocument::parse(text.toUtf8());
    }
    QMap<QString, QString> ns() const
    {
        const QString& address = m_data.Services().TemplateRepositoryAddress();
        return { { QStringLiteral("f"), TPit_36_XML::FormNamespace(address) },
                 { QStringLiteral("etd"), EDeklaracjaNamespace(address, QStringLiteral("etd")) } };
    }
    // The positions as "name=value", in document order.
    QStringList positions(const XmlDocument& doc) const
    {
        QStringList out;
        for (const XmlElement& e : doc.select(QStringLiteral("/f:Deklaracja/f:PozycjeSzczegolowe/*"), ns()))
            out << e.localName() + QLatin1Char('=') + e.text();
        return out;
    }
    static QStringList named(const QStringList& positions, const QStringList& names)
    {
        QStringList out;
        for (const QString& p : positions)
            if (names.contains(p.section(QLatin1Char('='), 0, 0)))
                out << p;
        return out;
    }

    TEDekTestDb m_db;
    TKreatorDane m_data{ m_db.services().services };
    std::unique_ptr<TQvrReport> m_report;
    QStringList messages;
};

} // namespace

// An empty return: every group written with zeros, the difference and the
// overpayment chosen, and nothing that waits for a box, a text or a count.
TEST_F(Pit36Document, AnEmptyReturnWritesTheGroupsWithZeros)
{
    const QStringList p = positions(create());
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p.first(), QStringLiteral("P_43=0.00"));
    EXPECT_TRUE(p.contains(QStringLiteral("P_47=0")));
    EXPECT_TRUE(p.contains(QStringLiteral("P_209=0.00")));
    EXPECT_TRUE(p.contains(QStringLiteral("P_226=0.00")));
    EXPECT_TRUE(p.contains(QStringLiteral("P_323=0")));
    EXPECT_EQ(p.last(), QStringLiteral("P_324=0.00"));
    for (const char* absent : { "P_6", "P_7", "P_40", "P_42_1", "P_151A", "P_151", "P_152", "P_208", "P_224", "P_325",
                                "P_329", "P_330", "P_334", "P_343" })
        EXPECT_TRUE(named(p, { QLatin1String(absent) }).isEmpty()) << absent;
    // Months: 8 rows of 12, P_228 to P_323, in order.
    const qsizetype first = p.indexOf(QStringLiteral("P_228=0"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(p.at(first + 95), QStringLiteral("P_323=0"));
}

// The groups' conditions: a negative advance leaves its group out, a negative
// revenue alone does not while its other revenue is not negative; a loss
// without its source text is not written.
TEST_F(Pit36Document, GroupsAreWrittenWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        std::function<void(TQvrReport*)> fill;
        QStringList names;
        QStringList expected;
    };
    const Case cases[] = {
        { "negative advance", [](TQvrReport* r) { setBelowZero(r, kom_pit36_doch_zaliczka_praca, -1); },
          { "P_43", "P_49", "P_50" }, { "P_50=0.00" } },
        { "negative revenue, the other not", [](TQvrReport* r) { setBelowZero(r, kom_pit36_doch_przych_praca, -5); },
          { "P_43", "P_48" }, { "P_43=-5.00", "P_48=0.00" } },
        { "both revenues negative",
          [](TQvrReport* r) {
              setBelowZero(r, kom_pit36_doch_przych_praca, -5);
              setBelowZero(r, kom_pit36_doch_przych_praca_art22_ust9, -5);
          },
          { "P_43", "P_48" }, {} },
        { "loss without its source", [](TQvrReport* r) { SetAmount(r, kom_pit36_straty_lata_ub, 100); },
          { "P_151A", "P_151", "P_152A", "P_152" }, {} },
        { "loss with its source",
          [](TQvrReport* r) {
              SetAmount(r, kom_pit36_straty_lata_ub, 100);
              SetText(r, kom_pit36_straty_lata_ub_zrodla, QStringLiteral(" najem "));
          },
          { "P_151A", "P_151", "P_152A", "P_152" },
          { "P_151A= najem ", "P_151=100.00", "P_152A= najem ", "P_152=0.00" } },
        { "methods 2 and 4", [](TQvrReport* r) { Tick(r, kom_pit36_sposob_2); Tick(r, kom_pit36_sposob_4); },
          { "P_6" }, { "P_6=4" } },
        { "exemption without a year", [](TQvrReport* r) { Tick(r, kom_pit36_5lat_zwolnienie_art44_ust7f); },
          { "P_40", "P_42_1" }, {} },
        { "tax above the advances and an amount to pay",
          [](TQvrReport* r) {
              SetAmount(r, kom_pit36_roznica_podatek_zaliczki, 10);
              SetAmount(r, kom_pit36_kwota_do_zaplaty, 10);
          },
          { "P_208", "P_209", "P_224", "P_225", "P_226", "P_227" },
          { "P_208=10.00", "P_224=10.00", "P_225=0.00", "P_227=0.00" } },
        { "annex counts",
          [](TQvrReport* r) {
              SetAmount(r, kom_pit36_zal_pitO, 3);
              SetAmount(r, kom_pit36_zal_pitB, 3);
          },
          { "P_330", "P_334" }, { "P_330=3", "P_334=1" } },
        { "housing boxes without the earlier return",
          [](TQvrReport* r) {
              Tick(r, cb_pit36_pitd_podatnik);
              Tick(r, cb_pit36_pitd_malzonek);
              SetText(r, kom_pit36_nip_nazwiski_pitd, QStringLiteral("tekst"));
          },
          { "P_343", "P_344", "P_345" }, {} },
        { "housing boxes of both people",
          [](TQvrReport* r) {
              Tick(r, cb_pit36_pitd_podatnik);
              Tick(r, cb_pit36_pitd_malzonek);
              Tick(r, cb_pit36_pitd_pit36);
          },
          { "P_343", "P_344", "P_345" }, { "P_343=1", "P_344=2" } },
    };
    for (const Case& c : cases) {
        SetUp();
        c.fill(report());
        EXPECT_EQ(named(positions(create()), c.names), c.expected) << c.what;
    }
}

// The 1 % positions: one decimal; none on a correction, which still keeps
// the amount and the KRS in its row.
TEST_F(Pit36Document, OnePercentOnlyOnAReturnThatIsNoCorrection)
{
    SetAmount(report(), kom_pit36_jeden_procent, 12.34);
    SetText(report(), kom_pit36_krs, QStringLiteral(" 0000270809 "));
    SetText(report(), kom_pit36_cel, QStringLiteral("  "));
    Tick(report(), kom_pit36_zgoda);
    const QStringList onePercent = { "P_325", "P_326", "P_327", "P_328" };
    EXPECT_EQ(named(positions(create()), onePercent), QStringList({ "P_325=0000270809", "P_326=12.3", "P_328=1" }));

    Tick(report(), kom_pit36_cel_2);
    QStringList results;
    CreateEDeklaracja(report(), &m_data, &results);
    const QString text = m_db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString();
    EXPECT_EQ(named(positions(XmlDocument::parse(text.toUtf8())), onePercent), QStringList());
    EXPECT_TRUE(text.contains(QStringLiteral("<CelZlozenia poz=\"P_10\">2</CelZlozenia>")));
    EXPECT_EQ(m_db.value("SELECT WYBRANY_KRS FROM E_DEKLARACJA").toString(), QStringLiteral("0000270809"));
    EXPECT_DOUBLE_EQ(m_db.value("SELECT KWOTA_1PROC FROM E_DEKLARACJA").toDouble(), 12.34);
}

// The spouse is a subject only with an identifier and both names; a return
// without annexes still has its empty list of them.
TEST_F(Pit36Document, SpouseOnlyWithIdentifierAndBothNames)
{
    SetText(report(), kom_pit36_NIP_PESEL_malzonek, QStringLiteral("82031545673"));
    SetText(report(), kom_pit36_imie_malzonek, QStringLiteral("Ewa"));
    SetText(report(), kom_pit36_miasto_malzonek, QStringLiteral("Berlin"));
    XmlDocument doc = create();
    EXPECT_TRUE(doc.select(QStringLiteral("/f:Deklaracja/f:Podmiot2"), ns()).isEmpty());
    const QList<XmlElement> annexes = doc.select(QStringLiteral("/f:Deklaracja/f:Zalaczniki"), ns());
    ASSERT_EQ(annexes.size(), 1);
    EXPECT_FALSE(annexes.first().firstChild());

    SetText(report(), kom_pit36_nazwisko_malzonek, QStringLiteral("Nowak"));
    doc = create();
    EXPECT_EQ(doc.select(QStringLiteral("/f:Deklaracja/f:Podmiot2/f:OsobaFizyczna/etd:PESEL"), ns()).size(), 1);
    // A foreign address without a postal code has none; no province either.
    EXPECT_EQ(doc.select(QStringLiteral("/f:Deklaracja/f:Podmiot2/f:AdresZamieszkania/etd:AdresZagr/*"), ns()).size(), 2);
}

// Each annex document stands in the annex's own namespace under its prefix,
// with the person of that annex; the partnership without a place is left out
// and the later one keeps its numbers.
TEST_F(Pit36Document, EachPersonsAnnexHoldsThatPersonsData)
{
    using namespace cells::PITB;
    TQvrReport* mine = addAnnex(FormKind::PITB, 1);
    SetText(mine, kom_pitB_NIP_podatnik, QStringLiteral("526-000-12-46"));
    SetText(mine, kom_pitB_imie_podatnik, QStringLiteral("Jan"));
    SetText(mine, QStringLiteral("kom_pitB_spolka_1_nazwa"), QStringLiteral("Bez miejsca"));
    SetText(mine, QStringLiteral("kom_pitB_spolka_3_nazwa"), QStringLiteral("Trzecia"));
    SetText(mine, QStringLiteral("kom_pitB_spolka_3_miejsce"), QStringLiteral("Radom"));
    SetAmount(mine, QStringLiteral("kom_pitB_spolka_3_udzial"), 1.0 / 3);
    SetText(mine, QStringLiteral("kom_pitB_spolka_3_regon"), QStringLiteral("14-000-23-45-6789"));
    TQvrReport* hers = addAnnex(FormKind::PITB, 2);
    SetText(hers, kom_pitB_NIP_podatnik, QStringLiteral("9510000785"));
    SetText(hers, kom_pitB_imie_podatnik, QStringLiteral("Ewa"));
    const XmlDocument doc = create();
    QMap<QString, QString> n = ns();
    n.insert(QStringLiteral("zb36"), EDeklaracjaNamespace(m_data.Services().TemplateRepositoryAddress(), QStringLiteral("zb36")));
    const QList<XmlElement> roots = doc.select(QStringLiteral("/f:Deklaracja/f:Zalaczniki/zb36:Zalacznik_PIT_B"), n);
    ASSERT_EQ(roots.size(), 2);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//zb36:Zalacznik_PIT_B[1]/zb36:Podmiot1/etd:NIP)"), n),
              QStringLiteral("5260001246"));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//zb36:Zalacznik_PIT_B[2]/zb36:Podmiot1/etd:ImiePierwsze)"), n),
              QStringLiteral("Ewa"));
    QStringList first;
    for (const XmlElement& e : doc.select(QStringLiteral("//zb36:Zalacznik_PIT_B[1]/zb36:PozycjeSzczegolowe/*"), n))
        first << e.localName() + QLatin1Char('=') + e.text();
    EXPECT_EQ(named(first, { "P_19", "P_30", "P_41", "P_42", "P_44" }),
              QStringList({ "P_41=Trzecia", "P_42=0.333333", "P_44=1400023456789" }));
}

// The justification's variant follows its main form: 3 under a return, 2
// under a payer's form; its inner lines stay, only its ends are trimmed.
TEST_F(Pit36Document, JustificationVariantByItsMainForm)
{
    const QString text = QStringLiteral("\r\n  Pierwsza linia\r\n\tdruga linia " ) + QString(300, QLatin1Char('x')) + QStringLiteral(" \r\n");
    for (const auto& [kind, variant, version] : { std::tuple{ FormKind::PIT37, "3", "1-0E" },
                                                  std::tuple{ FormKind::PIT36, "3", "1-0E" },
                                                  std::tuple{ FormKind::PIT11, "2", "2-0E" },
                                                  std::tuple{ FormKind::PIT40, "2", "2-0E" } }) {
        auto main = zen::test::TemplateForm(kind);
        auto annex = zen::test::TemplateForm(FormKind::ORDZU);
        SetText(annex.get(), cells::ORDZU::kom_ordzu_tresc, text);
        TQvrReport* a = annex.get();
        main->Annexes()->Add(std::move(annex));
        XmlDocument doc = XmlDocument::create(QStringLiteral("Zalaczniki"));
        doc.root().declareNamespace(QStringLiteral("zzu"), EDeklaracjaNamespace(m_data.Services().TemplateRepositoryAddress(),
                                                                              QStringLiteral("zzu")));
        auto builder = MakeBuilder<TPit_ORDZU_XML>(a, &m_data, doc.root());
        builder->Build();
        const QString xml = QString::fromUtf8(doc.toUtf8(false));
        SCOPED_TRACE(FormDisplayNames[kind].toStdString());
        EXPECT_TRUE(xml.contains(QStringLiteral("kodSystemowy=\"ORD-ZU (%1)\"").arg(QLatin1String(variant))));
        EXPECT_TRUE(xml.contains(QStringLiteral("wersjaSchemy=\"%1\"").arg(QLatin1String(version))));
        EXPECT_TRUE(xml.contains(QStringLiteral("<zzu:WariantFormularza>%1</zzu:WariantFormularza>").arg(QLatin1String(variant))));
        EXPECT_EQ(doc.selectString(QStringLiteral("string(//zzu:P_13)"),
                                   { { QStringLiteral("zzu"), EDeklaracjaNamespace(m_data.Services().TemplateRepositoryAddress(),
                                                                                   QStringLiteral("zzu")) } }),
                  QStringLiteral("Pierwsza linia\r\n\tdruga linia ") + QString(300, QLatin1Char('x')));
    }
}

namespace {

// The positions of one annex built on its own under a PIT-36, as
// "name=value".
template <class TBuilder>
QStringList annexPositions(TQvrReport* annex, TKreatorDane* data, const QString& prefix)
{
    XmlDocument doc = XmlDocument::create(QStringLiteral("Zalaczniki"));
    const QString& address = data->Services().TemplateRepositoryAddress();
    for (const QString& p : { QStringLiteral("etd"), prefix })
        doc.root().declareNamespace(p, EDeklaracjaNamespace(address, p));
    auto builder = MakeBuilder<TBuilder>(annex, data, doc.root());
    builder->Build();
    QStringList out;
    for (const XmlElement& e : doc.select(QStringLiteral("//p:PozycjeSzczegolowe/*"),
                                          { { QStringLiteral("p"), EDeklaracjaNamespace(address, prefix) } }))
        out << e.localName() + QLatin1Char('=') + e.text();
    return out;
}

} // namespace

// The counterparty of a transfer-price decision: a Polish one (or one without
// a country) by its NIP, with a foreign number only when typed; a foreign one
// (or a country the dictionary does not hold) by its foreign number and
// country.
TEST_F(Pit36Document, TransferPriceCounterpartyByItsCountry)
{
    using namespace cells::SPRMT;
    struct Case {
        const char* country;
        const char* foreignNumber;
        QStringList expected;
    };
    const Case cases[] = {
        { "  polska ", "", { "P_14=1234563218", "P_17A=PL" } },
        { "POLSKA", "X1", { "P_14=1234563218", "P_15=X1", "P_16=PL", "P_17A=PL" } },
        { "", "", { "P_14=1234563218", "P_17A=" } },
        { "NIEMCY", "", { "P_15=", "P_16=DE", "P_17A=DE" } },
        { "Atlantyda", "A-7", { "P_15=A-7", "P_16=", "P_17A=" } },
    };
    for (const Case& c : cases) {
        SetUp();
        TQvrReport* a = addAnnex(FormKind::SPRMT);
        SetText(a, kom_sprMT_kraj, QString::fromUtf8(c.country));
        SetText(a, kom_sprMT_podmiot_NIP, QStringLiteral("123-456-32-18"));
        SetText(a, kom_sprMT_podmiot_NIP_zagraniczny, QString::fromUtf8(c.foreignNumber));
        const QStringList p = annexPositions<TSpr_MT_XML>(a, &m_data, QStringLiteral("czmt"));
        EXPECT_EQ(named(p, { "P_14", "P_15", "P_16", "P_17A" }), c.expected) << c.country;
    }
}

// Research and development: the "no" boxes are not read, and the kinds of
// research count only with research ticked.
TEST_F(Pit36Document, ResearchAnswersWithoutTheirBoxes)
{
    using namespace cells::PITBR;
    TQvrReport* a = addAnnex(FormKind::PITBR);
    Tick(a, kom_pitbr_rodzaj_badan_1);
    Tick(a, kom_pitbr_micro_2);
    SetText(a, QStringLiteral("kom_pitbr_nazwa_jn_2"), QStringLiteral("Instytut"));
    SetText(a, QStringLiteral("kom_pitbr_miasto_jn_1"), QStringLiteral("Kraków"));
    const QStringList p = annexPositions<TPit_BR_XML>(a, &m_data, QStringLiteral("zbr36"));
    EXPECT_EQ(named(p, { "P_7", "P_23", "P_24", "P_25", "P_26", "P_27" }),
              QStringList({ "P_7=2", "P_23=2", "P_24=2" }));
    // One unit, the second, found by its name (the first has a town but no
    // name); with no address typed it holds only its name and the empty
    // country and town.
    EXPECT_EQ(named(p, { "P_D" }), QStringList({ "P_D=Instytut" }));
}
