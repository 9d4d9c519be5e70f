// The documents of the returns of one filer (PIT-28 with PIT-28A and PIT-28B,
// PIT-36L, PIT-38, PIT-39, PIT-OP) and of the ZAP-3 update: the rules that
// decide which positions are written, the subject, the stored row; the
// heads-of-offices table; the forms the factory refuses; the PIT/ZG under a
// PIT-38.
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT28B.h"
#include "Cells_PIT2K.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITD.h"
#include "Cells_PITOP.h"
#include "Cells_PITZG.h"
#include "Cells_ZAP3.h"
#include "EDekTestDb.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "NaczelnicyUrzedow_U.h"
#include "QvrCell.h"
#include "TestForms.h"
#include "TestSupport.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"

#include <gtest/gtest.h>

using zen::test::SetAmount;
using zen::test::SetDate;
using zen::test::SetText;
using zen::test::Tick;
using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// Lifts the lower bound of a float cell so a negative value can be stored. The ASSERT on a missing
// or non-float cell returns from this helper only, so the calling test goes on without the value
// set.
void setBelowZero(TQvrReport* r, const QString& cell, double value)
{
    auto* amount = dynamic_cast<TQvrCellFloat*>(r->FindCell(cell));
    ASSERT_NE(amount, nullptr);
    amount->CellMinValueCheck = false;
    amount->SetValueAsFloat(value);
}

// Each test has a fresh database. SetUp fills the set's taxpayer (pod_) and spouse (mal_) data and
// records message texts. A test then calls form(), optionally annex(), and create(), which runs
// the factory and parses the newest stored row.
class OneFilerDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Texts reaching onMessage are appended to messages, which tests compare or print on
        // failure.
        m_db.services().messages.onMessage = [this](const zen::test::AnsweringMessageBox::Message& m) { messages << m.text; };
        // The stored row of a form for person 2 takes the mal_ values, as the tests of the
        // spouse's forms check through IMIE1 and PESEL_NIP.
        TKreatorDaneNode* g = m_data.GetGlobalNode();
        g->SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Ewa"));
        g->SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Nowak"));
        g->SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112340"));
        g->SetString(QStringLiteral("mal_Imie1"), QStringLiteral("Adam"));
        g->SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Nowak"));
        g->SetString(QStringLiteral("mal_PESEL_NIP"), QStringLiteral("82031545673"));
    }

    // A form of the kind for the person, its identity filled in.
    TQvrReport* form(TFormKind kind, int person = 1)
    {
        // This replaces m_report. annex() reads m_report->Person, so form() must be called first.
        m_report = zen::test::TemplateForm(kind, person);
        return m_report.get();
    }
    TQvrReport* annex(TFormKind kind, int number = 0)
    {
        // The annex is made for the same person as the main form.
        auto a = zen::test::TemplateForm(kind, m_report->Person, number);
        TQvrReport* raw = a.get();
        m_report->Annexes()->Add(std::move(a));
        return raw;
    }

    XmlDocument create(QStringList* results = nullptr)
    {
        // The factory stores its document as a row of E_DEKLARACJA, and the signed text is read
        // back from that row.
        CreateEDeklaracja(m_report.get(), &m_data, results);
        // ORDER BY ID DESC picks the row just written, even when earlier rows remain.
        const QString text = m_db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA ORDER BY ID DESC").toString();
        XmlDocument doc = XmlDocument::parse(text.toUtf8());
        EXPECT_FALSE(doc.isNull()) << text.toStdString();
        return doc;
    }
    // Maps the prefixes the XPath expressions use: f is the main form's namespace for kind, etd
    // the identity types, and the annex prefixes as EDeklaracjaNamespace gives them.
    QMap<QString, QString> ns(TFormKind kind) const
    {
        const QString& address = m_data.Services().TemplateRepositoryAddress();
        QMap<QString, QString> out{ { QStringLiteral("f"), address + FormKindInfo(kind).NamespacePath },
                                    { QStringLiteral("etd"), EDeklaracjaNamespace(address, QStringLiteral("etd")) } };
        for (const char* p : { "z28a", "z28b", "zd", "z2k", "zo28" })
            out.insert(QString::fromLatin1(p), EDeklaracjaNamespace(address, QString::fromLatin1(p)));
        return out;
    }
    // The positions as "name=text", in document order.
    static QStringList positions(const XmlDocument& doc, const QString& container = QStringLiteral("PozycjeSzczegolowe"))
    {
        QStringList out;
        for (const XmlElement& e : doc.select(QStringLiteral("//*[local-name()='%1']/*").arg(container)))
            out << e.name() + QLatin1Char('=') + e.text();
        return out;
    }
    static QString value(const QStringList& positions, const QString& name)
    {
        for (const QString& p : positions)
            if (p.startsWith(name + QLatin1Char('=')))
                return p.section(QLatin1Char('='), 1);
        return QStringLiteral("<none>");
    }
    // Keeps the part before the first '=': "z28b:P_76=…" gives "z28b:P_76".
    static QStringList names(const QStringList& positions)
    {
        QStringList out;
        for (const QString& p : positions)
            out << p.section(QLatin1Char('='), 0, 0);
        return out;
    }

    // m_data is built from m_db's services, so m_db must stay declared first.
    TEDekTestDb m_db;
    TKreatorDane m_data{ m_db.services().services };
    std::unique_ptr<TQvrReport> m_report;
    QStringList messages;
};

} // namespace

// ---- PIT-28 --------------------------------------------------------------------

TEST_F(OneFilerDocument, Pit28CorrectionSharesExemptionAndSettlement)
{
    using namespace cells::PIT28;
    TQvrReport* r = form(FormKind::PIT28);
    SetText(r, kom_pit28_NIP_PESEL_podatnik, QStringLiteral("80010112340"));
    SetText(r, kom_pit28_kraj_podatnik, QStringLiteral(" polska "));
    // A street of blanks still writes etd:Ulica, as checked below.
    SetText(r, kom_pit28_ulica_podatnik, QStringLiteral("  "));
    // Ticking cel_2 makes the return a correction: CelZlozenia 2, and CZY_KOREKTA 1 in the row.
    Tick(r, kom_pit28_cel_2);
    SetText(r, kom_pit28_krs, QStringLiteral("0000270809"));
    SetAmount(r, kom_pit28_kwota_1procent, 40);
    SetAmount(r, kom_pit28_art21_rok, 2005);
    SetAmount(r, kom_pit28_kwota_nadplaty, 120);
    SetAmount(r, kom_pit28_kwota_do_zaplaty, 0);
    SetAmount(r, kom_pit28_zal_pitO, 2);
    Tick(r, kom_pit28_zwolnieni_art21_ust613_2);
    Tick(r, kom_pit28_zwolnieni_art21_ust613_3);
    // -1 is expected back as "-1" in P_147.
    SetAmount(r, kom_pit28_zal_sprawozdanie_transakcyjne, -1);

    const XmlDocument doc = create();
    const auto n = ns(FormKind::PIT28);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:Naglowek/f:CelZlozenia)"), n), QStringLiteral("2"));
    // The purpose element carries its position as the poz attribute.
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:CelZlozenia/@poz)"), n), QStringLiteral("P_6"));
    // A Polish address always has its house number; a street of blanks is written empty.
    EXPECT_EQ(doc.select(QStringLiteral("//etd:AdresPol/etd:NrDomu"), n).size(), 1);
    EXPECT_EQ(doc.select(QStringLiteral("//etd:AdresPol/etd:Ulica"), n).size(), 1);
    const QStringList p = positions(doc);
    EXPECT_EQ(value(p, QStringLiteral("P_UDZ")), QStringLiteral("100.00")); // no shares given: a whole one
    EXPECT_EQ(value(p, QStringLiteral("P_115")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_116")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_117")), QStringLiteral("2"));
    // The overpayment of 120 is written without decimals.
    EXPECT_EQ(value(p, QStringLiteral("P_120")), QStringLiteral("120"));
    EXPECT_EQ(value(p, QStringLiteral("P_119")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_134")), QStringLiteral("<none>")); // a correction allocates nothing
    EXPECT_EQ(value(p, QStringLiteral("P_139")), QStringLiteral("1"));      // one position for any number of PIT/O
    EXPECT_EQ(value(p, QStringLiteral("P_147")), QStringLiteral("-1"));
    // The order of the table: P_UDZ after P_67, P_120 before P_121.
    const QStringList order = names(p);
    // P_UDZ has no number of its own and is placed right after P_67.
    EXPECT_EQ(order.indexOf(QStringLiteral("P_UDZ")), order.indexOf(QStringLiteral("P_67")) + 1);
    EXPECT_EQ(order.indexOf(QStringLiteral("P_121")), order.indexOf(QStringLiteral("P_120")) + 1);

    // The stored row keeps the 1 % data and is a correction.
    EXPECT_EQ(m_db.value("SELECT CZY_KOREKTA FROM E_DEKLARACJA").toInt(), 1);
    EXPECT_DOUBLE_EQ(m_db.value("SELECT KWOTA_1PROC FROM E_DEKLARACJA").toDouble(), 40);
    EXPECT_EQ(m_db.value("SELECT WYBRANY_KRS FROM E_DEKLARACJA").toString(), QStringLiteral("0000270809"));
}

TEST_F(OneFilerDocument, Pit28AllocationNeedsAnOrganisation)
{
    using namespace cells::PIT28;
    struct Case {
        const char* krs;
        double amount;
        bool written;
    };
    // Only the first case, a KRS with a non-zero amount, writes the allocation. The consent tick
    // then gives P_137=1; without an allocation P_137 is absent too.
    for (const Case& c : { Case{ "0000270809", 40, true }, Case{ "0000000000", 40, false }, Case{ "   ", 40, false },
                           Case{ "0000270809", 0, false } }) {
        SCOPED_TRACE(c.krs);
        TQvrReport* r = form(FormKind::PIT28);
        SetText(r, kom_pit28_krs, QString::fromLatin1(c.krs));
        SetAmount(r, kom_pit28_kwota_1procent, c.amount);
        // A purpose of blanks leaves P_136 out.
        SetText(r, kom_pit28_cel_szczegolowy, QStringLiteral("  "));
        Tick(r, kom_pit28_zgoda);
        SetAmount(r, kom_pit28_art21_rok, 2006);
        const QStringList p = positions(create());
        EXPECT_EQ(value(p, QStringLiteral("P_134")) != QStringLiteral("<none>"), c.written);
        EXPECT_EQ(value(p, QStringLiteral("P_137")), c.written ? QStringLiteral("1") : QStringLiteral("<none>"));
        EXPECT_EQ(value(p, QStringLiteral("P_136")), QStringLiteral("<none>")); // a purpose of blanks
        // The year 2006 set in art21_rok is written as P_115.
        EXPECT_EQ(value(p, QStringLiteral("P_115")), QStringLiteral("2006"));
        EXPECT_EQ(value(p, QStringLiteral("P_119")), QStringLiteral("0"));
        ASSERT_TRUE(m_db.exec("DELETE FROM E_DEKLARACJA"));
    }
}

// The spouse's own PIT-28 names her as the taxpayer; only the row says whose.
TEST_F(OneFilerDocument, Pit28OfTheSpouse)
{
    using namespace cells::PIT28;
    // As person 2, the spouse fills the form as its taxpayer.
    TQvrReport* r = form(FormKind::PIT28, 2);
    SetText(r, kom_pit28_NIP_PESEL_podatnik, QStringLiteral("82031545673"));
    SetText(r, kom_pit28_imie_podatnik, QStringLiteral("Adam"));
    SetText(r, kom_pit28_nazwisko_podatnik, QStringLiteral("Nowak"));
    const XmlDocument doc = create();
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:Podmiot1/@rola)"), ns(FormKind::PIT28)), QStringLiteral("Podatnik"));
    // The row takes the spouse's data of the set.
    EXPECT_EQ(m_db.value("SELECT IMIE1 FROM E_DEKLARACJA").toString(), QStringLiteral("Adam"));
    EXPECT_EQ(m_db.value("SELECT PESEL_NIP FROM E_DEKLARACJA").toString(), QStringLiteral("82031545673"));
}

TEST_F(OneFilerDocument, Pit28AnnexesInTheirOrderAndNamespaces)
{
    using namespace cells::PIT28B;
    // Annexes are added in the order B, A, 2K, D. The expected order below differs, so the
    // document puts them in an order of its own.
    form(FormKind::PIT28);
    TQvrReport* b = annex(FormKind::PIT28B);
    TQvrReport* a = annex(FormKind::PIT28A);
    TQvrReport* k = annex(FormKind::PIT2K);
    TQvrReport* d = annex(FormKind::PITD);
    // Blanks in the place of business give an empty z28a:P_6.
    SetText(a, cells::PIT28A::kom_pit28A_dzial_miejsce, QStringLiteral("  "));
    SetText(a, cells::PIT28A::kom_pit28A_imie_podatnik, QStringLiteral("Ewa"));
    // The second partnership has a name and revenue but no NIP: left out.
    SetText(b, kom_pit28B_spolka_2_nazwa, QStringLiteral("Druga sp.j."));
    SetAmount(b, kom_pit28B_spolka_2_udzial, 25);
    // A share is written with six decimals: 33.3333 gives "33.333300".
    SetAmount(b, kom_pit28B_spolka_1_udzial, 33.3333);
    // Blanks and dashes are removed from the NIP, leaving 10 digits.
    SetText(b, kom_pit28B_spolka_1_nip, QStringLiteral(" 526-000-12-46 "));
    SetText(d, cells::PITD::kom_pitD_NIP_PESEL_podatnik, QStringLiteral("80010112340"));
    SetText(k, cells::PIT2K::kom_pit2K_NIP_PESEL_podatnik, QStringLiteral("80010112340"));

    const XmlDocument doc = create();
    QStringList annexes;
    for (const XmlElement& e : doc.select(QStringLiteral("/*/*[local-name()='Zalaczniki']/*")))
        annexes << e.name();
    EXPECT_EQ(annexes, QStringList({ "zd:Zalacznik_PIT_D", "z2k:Zalacznik_PIT-2K", "z28a:Zalacznik_PIT-28_A",
                                     "z28b:Zalacznik_PIT-28_B" }));
    const auto n = ns(FormKind::PIT28);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//z28a:Naglowek/z28a:KodFormularza/@kodSystemowy)"), n),
              QStringLiteral("PIT28A (17)"));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//z28b:Naglowek/z28b:KodFormularza/@kodSystemowy)"), n),
              QStringLiteral("PIT28B (14)"));
    // The annexes carry no subject of their own.
    EXPECT_TRUE(doc.select(QStringLiteral("//z28a:Zalacznik_PIT-28_A//*[local-name()='Podmiot1']"), n).isEmpty());

    const QStringList pa = positions(doc, QStringLiteral("Zalacznik_PIT-28_A']/*[local-name()='PozycjeSzczegolowe"));
    // The first three positions are two empty texts and an amount of 0.00.
    EXPECT_EQ(pa.mid(0, 3), QStringList({ "z28a:P_6=", "z28a:P_7=", "z28a:P_8=0.00" }));
    EXPECT_EQ(pa.size(), 17);
    const QStringList pb = positions(doc, QStringLiteral("Zalacznik_PIT-28_B']/*[local-name()='PozycjeSzczegolowe"));
    EXPECT_EQ(value(pb, QStringLiteral("z28b:P_8")), QStringLiteral("5260001246"));
    EXPECT_EQ(value(pb, QStringLiteral("z28b:P_9")), QStringLiteral("33.333300"));
    EXPECT_EQ(value(pb, QStringLiteral("z28b:P_36")), QStringLiteral("<none>"));
    // One leading position, 29 for the single partnership written and 12 after them make 42; the
    // second partnership, having no NIP, adds none.
    EXPECT_EQ(pb.size(), 1 + 29 + 12);
    EXPECT_EQ(names(pb).last(), QStringLiteral("z28b:P_76"));
    // Under a PIT-28 the PIT/D has no spouse's columns.
    for (const QString& name : names(positions(doc, QStringLiteral("Zalacznik_PIT_D']/*[local-name()='PozycjeSzczegolowe"))))
        EXPECT_FALSE(name.contains(QStringLiteral("malzonek")));
}

TEST_F(OneFilerDocument, Pit28BSecondPartnership)
{
    using namespace cells::PIT28B;
    struct Case {
        const char* what;
        const char* nip;
        double share;
        double revenueOfTaxpayer;
        bool written;
    };
    // The second partnership is written only in the first case. No share, no NIP or a negative
    // revenue of the taxpayer each leave it out.
    for (const Case& c : { Case{ "whole", "5260001246", 25, 100, true }, Case{ "no share", "5260001246", 0, 100, false },
                           Case{ "no NIP", "", 25, 100, false }, Case{ "negative revenue", "5260001246", 25, -5, false } }) {
        SCOPED_TRACE(c.what);
        form(FormKind::PIT28);
        TQvrReport* b = annex(FormKind::PIT28B);
        SetText(b, kom_pit28B_spolka_2_nazwa, QStringLiteral("Druga sp.j."));
        SetText(b, kom_pit28B_spolka_2_nip, QString::fromLatin1(c.nip));
        SetAmount(b, kom_pit28B_spolka_2_udzial, c.share);
        // setBelowZero is needed for the -5 of the last case.
        setBelowZero(b, kom_pit28B_spolka_2_przychod_podatnika, c.revenueOfTaxpayer);
        const QStringList pb = positions(create(), QStringLiteral("Zalacznik_PIT-28_B']/*[local-name()='PozycjeSzczegolowe"));
        // A written second partnership adds 29 positions, 71 instead of 42.
        EXPECT_EQ(pb.size(), c.written ? 1 + 29 + 29 + 12 : 1 + 29 + 12);
        if (c.written)
            EXPECT_EQ(value(pb, QStringLiteral("z28b:P_38")), QStringLiteral("25.000000"));
        ASSERT_TRUE(m_db.exec("DELETE FROM E_DEKLARACJA"));
    }
}

// ---- PIT-36L, PIT-38, PIT-39, PIT-OP ------------------------------------------------

TEST_F(OneFilerDocument, Pit36LNipAloneExemptionAndGroups)
{
    using namespace cells::PIT36L;
    TQvrReport* r = form(FormKind::PIT36L, 2);
    // The NIP is trimmed and its dashes removed. The PIT-36L writes only the NIP, with no PESEL,
    // residence address or statement.
    SetText(r, kom_pit36L_NIP_podatnik, QStringLiteral(" 526-000-12-46 "));
    SetText(r, kom_pit36L_imie_podatnik, QStringLiteral("Adam"));
    Tick(r, kom_pit36l_5lat_zwolnienie_art44_ust7f);
    SetAmount(r, kom_pit36L_rok_zwolnienia_art44_ust7a, 0);
    setBelowZero(r, kom_pit36L_doch_dzialanosc_zaliczka, -1); // business row left out
    setBelowZero(r, kom_pit36L_doch_zaliczka_rolna, -1);       // agricultural row stays
    SetAmount(r, kom_pit36L_roznica_zaliczki_podatek, 0);
    SetAmount(r, kom_pit36L_kwota_do_zaplaty, 0);

    const XmlDocument doc = create();
    const auto n = ns(FormKind::PIT36L);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:Podmiot1/f:OsobaFizyczna/etd:NIP)"), n), QStringLiteral("5260001246"));
    EXPECT_TRUE(doc.select(QStringLiteral("//etd:PESEL | //etd:AdresZamieszkania | //f:Oswiadczenie"), n).isEmpty());
    const QStringList p = positions(doc);
    EXPECT_EQ(value(p, QStringLiteral("P_11")), QStringLiteral("1"));
    EXPECT_EQ(value(p, QStringLiteral("P_12")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_10")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_13")), QStringLiteral("<none>"));
    // The agricultural row's -1 is kept as written.
    EXPECT_EQ(value(p, QStringLiteral("P_22")), QStringLiteral("-1"));
    EXPECT_EQ(value(p, QStringLiteral("P_49")), QStringLiteral("<none>"));
    // Written zero amounts get two decimals, while P_93 is written as a bare "0".
    EXPECT_EQ(value(p, QStringLiteral("P_50")), QStringLiteral("0.00"));
    EXPECT_EQ(value(p, QStringLiteral("P_57")), QStringLiteral("0.00"));
    EXPECT_EQ(value(p, QStringLiteral("P_93")), QStringLiteral("0"));
    // The form's identifier is a NIP, yet the row takes the set's mal_ PESEL, since this is person
    // 2.
    EXPECT_EQ(m_db.value("SELECT IMIE1 FROM E_DEKLARACJA").toString(), QStringLiteral("Adam"));
    EXPECT_EQ(m_db.value("SELECT PESEL_NIP FROM E_DEKLARACJA").toString(), QStringLiteral("82031545673"));
}

TEST_F(OneFilerDocument, Pit38IncomeOrLossAndRows)
{
    using namespace cells::PIT38;
    TQvrReport* r = form(FormKind::PIT38);
    SetText(r, kom_pit38_kraj_podatnik, QString());
    SetText(r, kom_pit38_miasto_podatnik, QStringLiteral("Wien"));
    setBelowZero(r, kom_pit38_koszt_inne, -1);
    SetAmount(r, kom_pit38_dochod_razem, 0);
    SetText(r, kom_pit38_krs, QStringLiteral("0000000000"));
    SetAmount(r, kom_pit38_jeden_procent, 10);
    const XmlDocument doc = create();
    const auto n = ns(FormKind::PIT38);
    // An empty country gives a foreign address with an empty country code.
    EXPECT_EQ(doc.select(QStringLiteral("//etd:AdresZagr/etd:KodKraju"), n).size(), 1);
    // The foreign address has no Poczta element.
    EXPECT_TRUE(doc.select(QStringLiteral("//etd:AdresZagr/etd:Poczta"), n).isEmpty());
    const QStringList p = positions(doc);
    // Positions in between are skipped: P_22, P_23 and P_26 are not among the first five written.
    EXPECT_EQ(names(p).mid(0, 5), QStringList({ "P_20", "P_21", "P_24", "P_25", "P_27" }));
    // The zero total income is written as "0", without decimals.
    EXPECT_EQ(value(p, QStringLiteral("P_50")), QStringLiteral("0"));
    EXPECT_EQ(value(p, QStringLiteral("P_52")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_57")), QStringLiteral("<none>"));
    // Zalaczniki is written under a PIT-38 even with no annex, unlike the ZAP-3.
    EXPECT_EQ(doc.select(QStringLiteral("/f:Deklaracja/f:Zalaczniki"), n).size(), 1);
}

TEST_F(OneFilerDocument, Pit39AmountsAlwaysAndTexts)
{
    using namespace cells::PIT39;
    TQvrReport* r = form(FormKind::PIT39);
    // A negative loss is kept and written with two decimals, "-12.50".
    setBelowZero(r, kom_pit39_strata1, -12.5);
    SetText(r, kom_pit39_inne, QStringLiteral("   "));
    SetText(r, kom_pit39_krs, QStringLiteral("0000270809"));
    SetAmount(r, kom_pit39_jeden_procent, 10.26);
    SetText(r, kom_pit39_cel_szczegolowy, QStringLiteral("   "));
    const QStringList p = positions(create());
    // All 28 positions from P_20 to P_47 are written in order, whatever their amounts.
    EXPECT_EQ(names(p).mid(0, 28).join(' '),
              QStringLiteral("P_20 P_21 P_22 P_23 P_24 P_25 P_26 P_27 P_28 P_29 P_30 P_31 P_32 P_33 P_34 P_35 P_36 P_37 "
                             "P_38 P_39 P_40 P_41 P_42 P_43 P_44 P_45 P_46 P_47"));
    EXPECT_EQ(value(p, QStringLiteral("P_23")), QStringLiteral("-12.50"));
    // The 1 % amount is written with one decimal: 10.26 gives "10.3".
    EXPECT_EQ(value(p, QStringLiteral("P_49")), QStringLiteral("10.3"));
    EXPECT_EQ(value(p, QStringLiteral("P_50")), QStringLiteral("<none>"));
    EXPECT_EQ(value(p, QStringLiteral("P_51")), QStringLiteral("<none>"));
    // P_52 is written with empty text, whereas P_50 and P_51 are left out.
    EXPECT_EQ(value(p, QStringLiteral("P_52")), QStringLiteral(""));
}

TEST_F(OneFilerDocument, PitOPOrganisationAndNothingElse)
{
    using namespace cells::PITOP;
    TQvrReport* r = form(FormKind::PITOP, 2);
    Tick(r, cb_pitOP_zgoda);
    SetText(r, kom_pitOP_inf_dodatkowe, QStringLiteral("   "));
    XmlDocument doc = create();
    EXPECT_TRUE(positions(doc).isEmpty()); // consent without a KRS is not written
    const auto n = ns(FormKind::PITOP);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:CelZlozenia)"), n), QStringLiteral("1"));
    // Unlike the PIT-28, CelZlozenia has no poz attribute here, and the root has no
    // schemaLocation.
    EXPECT_TRUE(doc.root().firstChild().firstChild(QStringLiteral("CelZlozenia")).attributes().isEmpty());
    EXPECT_FALSE(doc.root().hasAttribute(QStringLiteral("xsi:schemaLocation")));
    QStringList children;
    for (const XmlElement& e : doc.root().children())
        children << e.localName();
    // Exactly these four children: no statement and no Zalaczniki.
    EXPECT_EQ(children, QStringList({ "Naglowek", "Podmiot1", "PozycjeSzczegolowe", "Pouczenie" }));
    ASSERT_TRUE(m_db.exec("DELETE FROM E_DEKLARACJA"));

    // r is still owned by m_report, so the same form is filled again for a second document.
    SetText(r, kom_pitOP_krs, QStringLiteral("0000270809"));
    Tick(r, cb_pitOP_zgoda, false);
    doc = create();
    // A KRS alone is written as P_9, whether or not consent is ticked.
    EXPECT_EQ(positions(doc), QStringList({ "P_9=0000270809" }));
    EXPECT_DOUBLE_EQ(m_db.value("SELECT KWOTA_1PROC FROM E_DEKLARACJA").toDouble(), 0);
    EXPECT_EQ(m_db.value("SELECT IMIE1 FROM E_DEKLARACJA").toString(), QStringLiteral("Adam"));
}

// ---- ZAP-3 -----------------------------------------------------------------------

TEST_F(OneFilerDocument, Zap3ContactResignationsAndBank)
{
    using namespace cells::ZAP3;
    TQvrReport* r = form(FormKind::ZAP3);
    SetText(r, kom_zap3_pesel, QStringLiteral("80010112340"));
    // A lower-case first name is upper-cased, Polish letters included.
    SetText(r, kom_zap3_imie, QStringLiteral("łucja"));
    SetText(r, kom_zap3_kraj, QStringLiteral(" polska "));
    // An empty house number still writes NrDomu.
    SetText(r, kom_zap3_nrdomu, QString());
    Tick(r, kom_zap3_adres_elektroniczny_rezygnacja);
    Tick(r, kom_zap3_rezygnacja);
    SetText(r, kom_zap3_nazwabank, QStringLiteral("PKO BP"));
    XmlDocument doc = create();
    const auto n = ns(FormKind::ZAP3);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:OsobaFizyczna/f:ImiePierwsze)"), n), QStringLiteral("ŁUCJA"));
    EXPECT_EQ(doc.select(QStringLiteral("//f:AdresZamieszkania/etd:AdresPol/etd:NrDomu"), n).size(), 1);
    // With both resignations ticked, Rezygnacja is written and neither the contact nor the bank
    // account is.
    EXPECT_EQ(doc.select(QStringLiteral("//f:Rezygnacja"), n).size(), 1);
    EXPECT_TRUE(doc.select(QStringLiteral("//f:Kontakt | //f:RachunekBankowy"), n).isEmpty());
    EXPECT_TRUE(doc.select(QStringLiteral("//*[local-name()='Zalaczniki']"), n).isEmpty());
    ASSERT_TRUE(m_db.exec("DELETE FROM E_DEKLARACJA"));

    // A Polish bank: no SWIFT code, no country; the account without dashes, cut to 40.
    Tick(r, kom_zap3_adres_elektroniczny_rezygnacja, false);
    Tick(r, kom_zap3_rezygnacja, false);
    SetText(r, kom_nip7_adres_elektroniczny, QStringLiteral("AE:PL-12345-67890-ABCDE-12"));
    // Removing the dashes leaves 42 characters; they are cut to 40, which drops the last two
    // digits.
    SetText(r, kom_zap3_iban, QStringLiteral("PL61-1090-1014-0000-0712-1981-2874-0000-0000-0000-12"));
    SetText(r, kom_zap3_krajbank, QStringLiteral("Polska"));
    doc = create();
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:Kontakt/f:AdresElektroniczny)"), n),
              QStringLiteral("AE:PL-12345-67890-ABCDE-12"));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:NrRachunkuBankowego)"), n),
              QStringLiteral("PL61109010140000071219812874000000000000"));
    EXPECT_TRUE(doc.select(QStringLiteral("//f:KodSWIFT | //f:KrajSiedzibyBanku | //f:Rezygnacja"), n).isEmpty());
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//f:RachunekBankowy/@typRachunku)"), n), QStringLiteral("O"));
}

// ---- The heads of the tax offices --------------------------------------------------

TEST(OfficeHeads, NamesInAnyCaseGiveTheirCode)
{
    // The table holds 401 entries, one more than the 400 offices of the dictionary read below. The
    // first entry has code 0202.
    EXPECT_EQ(OfficeHeadTable().size(), 401u);
    EXPECT_EQ(OfficeHeadTable().front().Code, QStringLiteral("0202"));
    // Results take the form "code - NAME", with the name trimmed and upper-cased. A name not in
    // the table gets an empty code (" - NAME"), and an empty name gives " - ".
    const std::pair<const char*, const char*> cases[] = {
        { "NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU", "0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU" },
        { "  naczelnik urzędu skarbowego w bolesławcu ", "0202 - NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU" },
        { "Naczelnik Urzędu Skarbowego Łódź-Bałuty", " - NACZELNIK URZĘDU SKARBOWEGO ŁÓDŹ-BAŁUTY" },
        { "naczelnik pierwszego urzędu skarbowego łódź-bałuty", "1008 - NACZELNIK PIERWSZEGO URZĘDU SKARBOWEGO ŁÓDŹ-BAŁUTY" },
        { "", " - " },
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(OfficeHeadNameToCode(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

// Every office of the shipped tax-office dictionary names its head, and the
// table gives that head the office's own code.
TEST(OfficeHeads, EveryOfficeOfTheShippedDictionaryHasItsHeadsCode)
{
    // The offices are read straight from the dictionary resource, not through a database.
    const XmlDocument offices = XmlDocument::parse(TdmBazaDanych::ReadDictionaryResource(QStringLiteral("INITSYSTEMSKARBOWKI")));
    ASSERT_FALSE(offices.isNull());
    const QList<XmlElement> rows = offices.root().children(QStringLiteral("Urzad"));
    ASSERT_EQ(rows.size(), 400);
    QSet<QString> codes;
    for (const XmlElement& office : rows) {
        const QString head = office.firstChild(QStringLiteral("Naczelnik")).text();
        const QString code = office.firstChild(QStringLiteral("EdeklNumer")).text();
        SCOPED_TRACE(head.toStdString());
        // Each head must map to its own office's code, then " - ", then the name as stored.
        EXPECT_EQ(OfficeHeadNameToCode(head), code + QStringLiteral(" - ") + head);
        codes.insert(code);
    }
    // 400 distinct codes means no two offices share one.
    EXPECT_EQ(codes.size(), 400);
    // The table holds each name and code once.
    QSet<QString> names;
    QSet<QString> tableCodes;
    for (const TNaczelnikUrzedu& head : OfficeHeadTable()) {
        names.insert(head.Name);
        tableCodes.insert(head.Code);
    }
    // 401 distinct names and 401 distinct codes mean neither repeats within the table.
    EXPECT_EQ(names.size(), 401);
    EXPECT_EQ(tableCodes.size(), 401);
}

// ---- What the factory refuses ------------------------------------------------------

TEST_F(OneFilerDocument, PitWzIsRefusedWithItsDeadline)
{
    form(FormKind::PITWZ);
    QStringList results;
    // CreateEDeklaracja is called directly rather than through create(), which would parse a
    // stored row.
    CreateEDeklaracja(m_report.get(), &m_data, &results);
    // A refusal leaves results empty, writes no row and shows one message.
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(m_db.rowCount(), 0);
    EXPECT_EQ(messages, QStringList({ QStringLiteral("Termin składania deklaracji PIT-WZ w formie e-Deklaracji upłynął 16 "
                                                     "kwietnia. \r\n\r\nWypełnij deklarację PIT-37 w Kreatorze lub "
                                                     "Aktywnej deklaracji.") }));
}

// A PIT/ZG under a PIT-38 is written in the PIT-38's own schema of the annex
// (the prefix of its annex row), without the person and with the PIT-38's two
// amounts only, whatever else the annex holds.
TEST_F(OneFilerDocument, Pit38WritesItsPitZgInItsOwnNamespace)
{
    using namespace cells::PITZG;
    form(FormKind::PIT38);
    TQvrReport* zg = annex(FormKind::PITZG);
    SetText(zg, kom_pitZG_NIP_PESEL_podatnik, QStringLiteral("80010112340"));
    SetText(zg, kom_pitZG_imie_podatnik, QStringLiteral("Ewa"));
    SetText(zg, kom_pitZG_kod_kraju, QStringLiteral("DE"));
    SetAmount(zg, kom_pitZG_dochod_pit38, 2000);
    SetAmount(zg, kom_pitZG_podatek_pit38, 300);
    // The PIT-36L amount and the total are set too, but they are expected not to be written.
    SetAmount(zg, kom_pitZG_dochod_pit36l, 999);
    SetAmount(zg, kom_pitZG_razem_podatek, 99);

    QStringList results;
    const XmlDocument doc = create(&results);
    // The factory reports one result, "ADD". On failure the collected messages are printed.
    EXPECT_EQ(results, QStringList({ "ADD" })) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.isEmpty());
    QMap<QString, QString> n = ns(FormKind::PIT38);
    // The PIT-38's own annex namespace is not among those ns() maps, so it is added here.
    n.insert(QStringLiteral("zg38"), m_data.Services().TemplateRepositoryAddress()
                                         + QStringLiteral("xml/schematy/dziedzinowe/mf/2017/12/07/eD/PITZGZ38/"));
    const QList<XmlElement> annexes = doc.select(QStringLiteral("/f:Deklaracja/f:Zalaczniki/*"), n);
    ASSERT_EQ(annexes.size(), 1);
    EXPECT_EQ(annexes.front().name(), QStringLiteral("zg38:Zalacznik_PIT_ZG"));
    EXPECT_EQ(annexes.front().namespaceUri(), n.value(QStringLiteral("zg38")));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//zg38:Zalacznik_PIT_ZG/zg38:Naglowek/zg38:KodFormularza/@kodSystemowy)"), n),
              QStringLiteral("PIT/ZG (5)"));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//zg38:Naglowek/zg38:KodFormularza/@wersjaSchemy)"), n),
              QStringLiteral("2-0E"));
    // Neither a subject nor any etd element appears inside this annex.
    EXPECT_TRUE(doc.select(QStringLiteral("//zg38:Zalacznik_PIT_ZG//*[local-name()='Podmiot1'] | //zg38:Zalacznik_PIT_ZG//etd:*"), n)
                    .isEmpty());
    // Only the country code and the two PIT-38 amounts appear, with two decimals: 2000 gives
    // "2000.00".
    EXPECT_EQ(positions(doc, QStringLiteral("Zalacznik_PIT_ZG']/*[local-name()='PozycjeSzczegolowe")),
              QStringList({ "zg38:P_7=DE", "zg38:P_31=2000.00", "zg38:P_32=300.00" }));
}
