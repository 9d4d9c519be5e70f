// The returns of one filer other than the PIT-37, each typed into its forms,
// computed by the program's own templates and calculations, made into an
// e-declaration and compared with a reviewed document (each position is
// checked by hand in one_filer_checks.md against its position table):
// a PIT-28 with revenue at two rates, PIT-28A, PIT-28B, PIT/O and PIT/D; a
// PIT-38 with tax paid abroad; a PIT-39; a PIT-36L alone and with PIT/B and
// PIT/ZG; a PIT-OP; a ZAP-3 of a
// person living abroad. Each is checked against the shared types through its
// frame in tests/edeklaracje/schemas.
//
// ZEN_WRITE_GOLDEN=1 writes each produced document next to its expected one
// (".actual.xml") for a new review; the test never rewrites the expected files.
#include "../EDekTestDb.h"
#include "CalcSet.h"
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT28B.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITB.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "Cells_PITOP.h"
#include "Cells_PITZG.h"
#include "Cells_ZAP3.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

// Expected files and the ".actual.xml" outputs both live in the source tree under
// tests/edeklaracje/golden, not in the build directory, so a written output lands beside the file
// it must be reviewed against.
QString goldenPath(const QString& name) { return sourceDir() + QStringLiteral("/tests/edeklaracje/golden/") + name; }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT: a missing expected file is recorded as a failure, and the caller
    // still gets whatever readAll returns, so the comparison and the schema check that follow
    // still run.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The taxpayer of every set: a person living in Poland.
void setTaxpayer(TKreatorDaneNode* g)
{
    // The office is set on the global node with the taxpayer, so every form added later in the
    // fixture is loaded with it.
    g->SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("URZĄD SKARBOWY W PIASECZNIE"));
    const QList<QPair<QString, QString>> values = {
        { "pod_PESEL_NIP", "80010112340" }, { "pod_Nazwisko", "Wiśniewska" },     { "pod_Imie1", "Ewa" },
        { "pod_kraj", "POLSKA" },           { "pod_wojewodztwo", "MAZOWIECKIE" }, { "pod_powiat", "PIASECZYŃSKI" },
        { "pod_gmina", "PIASECZNO" },       { "pod_ulica", "Kościuszki" },       { "pod_nrdomu", "5" },
        { "pod_miejscowosc", "Piaseczno" }, { "pod_kodpocztowy", "05-500" },     { "pod_poczta", "Piaseczno" },
        { "pod_DBID", "1" },
    };
    // Every key here is a plain string, including pod_DBID; only the birth date needs its own
    // typed setter below.
    for (const auto& [key, value] : values)
        g->SetString(key, value);
    g->SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
}

// Each TEST_F builds a fresh fixture, so every test has its own database and calculation set and
// makes exactly one e-declaration.
class GoldenOneFiler : public ::testing::Test {
protected:
    // The taxpayer must be on the global node before addForm runs, because addForm calls LoadData,
    // which reads the global node's keys into the new form.
    GoldenOneFiler() : set(db.services()) { setTaxpayer(set.store.GetGlobalNode()); }

    TQvrReport& addForm(TFormKind kind)
    {
        // formIndex is remembered for addAnnex, so a test must call addForm before any addAnnex;
        // with the initial -1 no main form would be named.
        formIndex = set.store.Forms().AddForm(kind, 1, nullptr);
        EXPECT_GE(formIndex, 0);
        TQvrReport& r = *set.store.Forms().GetForm(formIndex);
        // Only the main form is loaded here; annexes come back from addAnnex as they are created.
        r.LoadData();
        return r;
    }
    TQvrReport& addAnnex(TFormKind kind)
    {
        // The returned index counts within the main form's own annex list, not within Forms(),
        // which is why the lookup below goes through GetForm(formIndex)->Annexes().
        const int index = set.store.Forms().AddAnnex(formIndex, kind, 1, nullptr, 0);
        EXPECT_GE(index, 0);
        return *set.store.Forms().GetForm(formIndex)->Annexes()->GetItem(index);
    }

    // Makes the e-declaration of the form and compares it with the reviewed
    // file; then checks it against its frame of shared types.
    void expectGolden(TQvrReport& form, const char* expected, const char* frame)
    {
        QStringList results;
        CreateEDeklaracja(&form, &set.store, &results);
        // Anything but a single "ADD" stops this helper, though not the calling test, and prints
        // the messages the services collected, which usually say why no row was stored.
        ASSERT_EQ(results, QStringList({ "ADD" })) << db.services().messages.texts().join('\n').toStdString();
        // No ORDER BY is needed: the fixture's database sees a single CreateEDeklaracja per test,
        // so the table holds one row.
        const QByteArray actual = db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString().toUtf8();
        const QString name = QString::fromLatin1(expected);
        // The output is written before the comparison so that a mismatch still leaves the produced
        // text for review; for "pit28_expected.xml" the file is "pit28_expected.xml.actual.xml".
        if (qEnvironmentVariableIsSet("ZEN_WRITE_GOLDEN")) {
            QFile out(goldenPath(name + QStringLiteral(".actual.xml")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual);
        }
        // Both sides are decoded as UTF-8, so a failure message shows Polish letters as text
        // rather than bytes.
        EXPECT_EQ(QString::fromUtf8(actual), QString::fromUtf8(readFile(goldenPath(name))));

        // Validated exactly as produced; unlike the employer test, no namespace of shared types is
        // swapped before parsing.
        const zen::xml::XmlDocument parsed = zen::xml::XmlDocument::parse(actual);
        ASSERT_FALSE(parsed.isNull());
        zen::xml::XmlSchema schema;
        QString error;
        // The frame is named relative to tests/edeklaracje/schemas; a missing or broken frame
        // stops the check and prints the loader's error.
        ASSERT_TRUE(schema.load(sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/") + QLatin1String(frame), &error))
            << error.toStdString();
        QStringList errors;
        EXPECT_TRUE(schema.validate(parsed, &errors)) << errors.join(QLatin1Char('\n')).toStdString();
    }

    TEDekTestDb db;
    CalcSet set;
    int formIndex = -1;
};

} // namespace

TEST_F(GoldenOneFiler, Pit28WithTwoRatesAndItsAnnexes)
{
    using namespace cells::PIT28;
    set.options.oppRodzajKRS = QStringLiteral("wiele");
    // The four annexes below attach to this PIT-28, since each addAnnex uses the formIndex this
    // call sets.
    TQvrReport& pit = addForm(FormKind::PIT28);
    TQvrReport& a = addAnnex(FormKind::PIT28A);
    TQvrReport& b = addAnnex(FormKind::PIT28B);
    TQvrReport& o = addAnnex(FormKind::PITO);
    TQvrReport& d = addAnnex(FormKind::PITD);

    // One activity with revenue at 8.5 % and at 3 %.
    TypeText(a, cells::PIT28A::kom_pit28A_dzial_rodzaj, QStringLiteral("Usługi remontowe i handel"));
    TypeText(a, cells::PIT28A::kom_pit28A_dzial_miejsce, QStringLiteral("Piaseczno"));
    TypeAmount(a, cells::PIT28A::kom_pit28A_85_wl, 80000);
    TypeAmount(a, cells::PIT28A::kom_pit28A_3_wl, 20000);
    // A half share in a partnership with revenue at 8.5 %.
    TypeText(b, cells::PIT28B::kom_pit28B_spolka_1_nazwa, QStringLiteral("Wiśniewscy s.c."));
    TypeText(b, cells::PIT28B::kom_pit28B_spolka_1_nip, QStringLiteral("526-000-12-46"));
    TypeAmount(b, cells::PIT28B::kom_pit28B_spolka_1_udzial, 50);
    TypeAmount(b, cells::PIT28B::kom_pit28B_spolka_1_przychod_85, 30000);
    // Internet and IKZE on PIT/O, interest on a housing loan on PIT/D.
    TypeAmount(o, cells::PITO::kom_pitO_internet_podatnik, 760);
    TypeAmount(o, cells::PITO::kom_pitO_IKZE_podatnik, 1000);
    TypeAmount(d, cells::PITD::kom_pitD_kwota_odsetek, 1200);
    TypeAmount(d, cells::PITD::kom_pitD_kwota_odsetek_pit28, 1200);
    TypeAmount(d, cells::PITD::kom_pitD_odliczenie_przychodu_podatnik_pit28, 1200);

    TypeAmount(pit, kom_pit28_ub_spol, 6000);
    TypeAmount(pit, kom_pit28_ub_zdr, 3000);
    // Three monthly lump-sum payments of 1000 each, matching the 3000 entered as paid on the next
    // position.
    for (const cells::TCellName& month : { kom_pit28_ryczalt_I, kom_pit28_ryczalt_II, kom_pit28_ryczalt_III })
        TypeAmount(pit, month, 1000);
    TypeAmount(pit, kom_pit28_kwota_wplaconego_ryczaltu, 3000);
    TypeText(pit, kom_pit28_krs, QStringLiteral("0000270809"));
    // The double blank is kept in the typed purpose, so the expected file fixes how such spacing
    // reaches the document.
    TypeText(pit, kom_pit28_cel_szczegolowy, QStringLiteral("Dla  schroniska"));
    TypeTick(pit, kom_pit28_zgoda);
    TypeTick(pit, kom_pit28_zal_pitD_1);
    TypeTick(pit, kom_pit28_zal_pitD__1);
    // Calculate runs once, after every annex and position is typed, so the derived positions the
    // document carries are computed from the full input.
    pit.Calculate(nullptr);

    expectGolden(pit, "pit28_expected.xml", "TestPit28Bloki.xsd");
}

TEST_F(GoldenOneFiler, Pit38WithTaxPaidAbroad)
{
    using namespace cells::PIT38;
    set.options.oppRodzajKRS = QStringLiteral("wiele");
    TQvrReport& pit = addForm(FormKind::PIT38);
    // Revenue and costs are typed for two sources, the second with costs above revenue, so the
    // expected file records how a loss in one source is written.
    TypeAmount(pit, kom_pit38_przy_pit8c, 50000);
    TypeAmount(pit, kom_pit38_koszt_pit8c, 38000);
    TypeAmount(pit, kom_pit38_przy_inne, 2000);
    TypeAmount(pit, kom_pit38_koszt_inne, 3500);
    TypeAmount(pit, kom_pit38_stawka_podatku, 19);
    // Dividends abroad: the lump-sum tax and the tax paid there.
    TypeAmount(pit, kom_pit38_podatek_art30a_ust1, 570);
    TypeAmount(pit, kom_pit38_podatek_art30a_ust9, 450);
    TypeText(pit, kom_pit38_krs, QStringLiteral("0000270809"));
    TypeTick(pit, cb_pit38_zgoda);
    TypeText(pit, kom_pit38_inne, QStringLiteral("Dywidendy z Niemiec"));
    pit.Calculate(nullptr);

    expectGolden(pit, "pit38_expected.xml", "TestPit38Bloki.xsd");
}

TEST_F(GoldenOneFiler, Pit39)
{
    using namespace cells::PIT39;
    TQvrReport& pit = addForm(FormKind::PIT39);
    TypeAmount(pit, kom_pit39_przychod, 400000);
    TypeAmount(pit, kom_pit39_koszt, 250000);
    TypeAmount(pit, kom_pit39_suma_amortyzacji, 10000);
    // Exempt income is typed beside revenue, costs and depreciation, and the calculation derives
    // the rest.
    TypeAmount(pit, kom_pit39_dochod_zwolniony_art21_ust1pkt131, 40000);
    pit.Calculate(nullptr);

    expectGolden(pit, "pit39_expected.xml", "TestPit39Bloki.xsd");
}

TEST_F(GoldenOneFiler, Pit36L)
{
    using namespace cells::PIT36L;
    // The NIP is set on the global node before the form is added and loaded; the same number is
    // then typed into the form with blanks around it, so the expected file fixes what the document
    // carries.
    set.store.GetGlobalNode()->SetString(QStringLiteral("pod_NIP"), QStringLiteral("526-000-12-46"));
    TQvrReport& pit = addForm(FormKind::PIT36L);
    TypeText(pit, kom_pit36L_NIP_podatnik, QStringLiteral(" 526-000-12-46 "));
    TypeTick(pit, kom_pit36l_5lat_zwolnienie_art44_ust7f);
    TypeAmount(pit, kom_pit36L_doch_dzialanosc_zaliczka, 20000);
    TypeAmount(pit, kom_pit36L_suma_wp_zaliczek, 20000);
    TypeText(pit, kom_pit36L_straty_lata_ub_zrodla, QStringLiteral("działalność gospodarcza"));
    TypeAmount(pit, kom_pit36L_straty_lata_ub, 5000);
    TypeAmount(pit, kom_pit36L_ub_spol, 10000);
    TypeAmount(pit, kom_pit36L_ub_zdr, 3000);
    // Tax amounts are typed directly into their positions, alongside the losses and contributions
    // typed above.
    TypeAmount(pit, kom_pit36L_podatek_art44_ust1b_1, 1500);
    TypeAmount(pit, kom_pit36L_podatek_art22e_12, 200);
    pit.Calculate(nullptr);

    expectGolden(pit, "pit36l_expected.xml", "TestPit36LBloki.xsd");
}

// A PIT-36L with its business on a PIT/B (one place of business, the
// statements answered) and business income in Germany on a PIT/ZG: both
// annexes in the PIT-36L's own annex namespaces, neither naming the person.
TEST_F(GoldenOneFiler, Pit36LWithBusinessAndIncomeAbroad)
{
    using namespace cells::PIT36L;
    set.store.GetGlobalNode()->SetString(QStringLiteral("pod_NIP"), QStringLiteral("526-000-12-46"));
    TQvrReport& pit = addForm(FormKind::PIT36L);
    // PIT/B and PIT/ZG attach to the PIT-36L added just before, through the fixture's formIndex.
    TQvrReport& b = addAnnex(FormKind::PITB);
    TQvrReport& zg = addAnnex(FormKind::PITZG);

    TypeText(b, cells::PITB::kom_pitB_dzial_1_rodzaj, QStringLiteral("Usługi informatyczne"));
    TypeText(b, cells::PITB::kom_pitB_dzial_1_regon, QStringLiteral("012345678"));
    TypeText(b, cells::PITB::kom_pitB_dzial_1_miejsce, QStringLiteral("Piaseczno, ul. Kościuszki 5"));
    TypeAmount(b, cells::PITB::kom_pitB_dzial_1_przychod, 150000);
    TypeAmount(b, cells::PITB::kom_pitB_dzial_1_koszt, 90000);
    TypeTick(b, cells::PITB::kom_pitB_oswiadczenie_1);
    // Two statements are ticked on PIT/B; the expected file shows how the answered statements
    // appear.
    TypeTick(b, cells::PITB::kom_pitB_oswiadczenie_2d_2);

    TypeText(zg, cells::PITZG::kom_pitZG_kraj, QStringLiteral("NIEMCY"));
    TypeAmount(zg, cells::PITZG::kom_pitZG_dochod_pit36l, 10000);
    TypeAmount(zg, cells::PITZG::kom_pitZG_podatek_pit36l, 1500);

    // Here the NIP is typed without surrounding blanks, unlike the lone PIT-36L test.
    TypeText(pit, kom_pit36L_NIP_podatnik, QStringLiteral("526-000-12-46"));
    TypeAmount(pit, kom_pit36L_ub_spol, 8000);
    TypeAmount(pit, kom_pit36L_ub_zdr, 3000);
    TypeAmount(pit, kom_pit36L_doch_dzialanosc_zaliczka, 9000);
    TypeAmount(pit, kom_pit36L_suma_wp_zaliczek, 9000);
    pit.Calculate(nullptr);

    expectGolden(pit, "pit36l_pitb_pitzg_expected.xml", "TestPit36LBloki.xsd");
}

TEST_F(GoldenOneFiler, PitOP)
{
    using namespace cells::PITOP;
    set.options.oppRodzajKRS = QStringLiteral("wiele");
    // PIT-OP gets no Calculate call before expectGolden; only typed text and a tick go into its
    // document.
    TQvrReport& op = addForm(FormKind::PITOP);
    TypeText(op, kom_pitOP_krs, QStringLiteral("0000270809"));
    TypeText(op, kom_pitOP_cel, QStringLiteral("Na leczenie\r\nJana"));
    TypeTick(op, cb_pitOP_zgoda);
    // Additional information consisting only of blanks, so the expected file fixes what a
    // blank-only text becomes.
    TypeText(op, kom_pitOP_inf_dodatkowe, QStringLiteral("   "));
    expectGolden(op, "pitop_expected.xml", "TestPitOPBloki.xsd");
}

TEST_F(GoldenOneFiler, Zap3OfAPersonLivingAbroad)
{
    using namespace cells::ZAP3;
    // The head of office is entered into SLOW_NACZUS before the form is added, so the name typed
    // below can be looked up; the row check at the end expects its code and name together.
    db.exec("INSERT INTO SLOW_NACZUS (NAZWA, KOD) VALUES (?, ?)",
            { QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO W PIASECZNIE"), QStringLiteral("1418") });
    TQvrReport& zap = addForm(FormKind::ZAP3);
    // Typed in mixed case with a trailing blank, while the table holds the name in capitals
    // without it.
    TypeText(zap, kom_zap3_urzad, QStringLiteral("Naczelnik Urzędu Skarbowego w Piasecznie "));
    TypeDate(zap, kom_zap3_datawypelnienia, QDate(2018, 3, 20));
    // The surname is typed in lower case; the expected file shows how the document writes it.
    TypeText(zap, kom_zap3_nazwisko, QStringLiteral("wiśniewska"));
    TypeText(zap, kom_zap3_kraj, QStringLiteral("NIEMCY"));
    // Home-address fields that do not apply abroad are typed as empty strings, not left untouched.
    TypeText(zap, kom_zap3_wojewodztwo, QString());
    TypeText(zap, kom_zap3_powiat, QString());
    TypeText(zap, kom_zap3_gmina, QString());
    TypeText(zap, kom_zap3_ulica, QStringLiteral("Hauptstraße"));
    TypeText(zap, kom_zap3_nrdomu, QStringLiteral("7"));
    TypeText(zap, kom_zap3_nrlokalu, QString());
    TypeText(zap, kom_zap3_miejscowosc, QStringLiteral("Berlin"));
    TypeText(zap, kom_zap3_kodpocztowy, QStringLiteral("10115"));
    TypeText(zap, kom_zap3_poczta, QString());
    TypeText(zap, kom_zap3_email, QStringLiteral("ewa@example.com"));
    TypeText(zap, kom_zap3_korespondencja_kraj, QStringLiteral("POLSKA"));
    TypeText(zap, kom_zap3_korespondencja_wojewodztwo, QStringLiteral("MAZOWIECKIE"));
    TypeText(zap, kom_zap3_korespondencja_powiat, QStringLiteral("PIASECZYŃSKI"));
    TypeText(zap, kom_zap3_korespondencja_gmina, QStringLiteral("PIASECZNO"));
    TypeText(zap, kom_zap3_korespondencja_nrdomu, QStringLiteral("5"));
    TypeText(zap, kom_zap3_korespondencja_miejscowosc, QStringLiteral("Piaseczno"));
    TypeText(zap, kom_zap3_korespondencja_kod_pocztowy, QStringLiteral("05-500"));
    TypeText(zap, kom_zap3_korespondencja_poczta, QStringLiteral("Piaseczno"));
    TypeText(zap, kom_zap3_nazwabank, QStringLiteral("Deutsche Bank"));
    TypeText(zap, kom_zap3_posiadaczrach, QStringLiteral("Ewa Wiśniewska"));
    // IBAN and SWIFT are typed with hyphens inside; the expected file fixes how they reach the
    // document.
    TypeText(zap, kom_zap3_iban, QStringLiteral("DE89-3704-0044-0532-0130-00"));
    TypeText(zap, kom_zap3_swift, QStringLiteral("DEUT-DE-BB"));
    TypeText(zap, kom_zap3_krajbank, QStringLiteral("Niemcy"));
    expectGolden(zap, "zap3_expected.xml", "TestZap3Bloki.xsd");

    // The row names the head of office by code and name; it allocates nothing.
    EXPECT_EQ(db.value("SELECT US FROM E_DEKLARACJA").toString(),
              QStringLiteral("1418 - NACZELNIK URZĘDU SKARBOWEGO W PIASECZNIE"));
    // The row carries an all-zero KRS and an amount of -1 for this form, matching the check that
    // it allocates nothing.
    EXPECT_EQ(db.value("SELECT WYBRANY_KRS FROM E_DEKLARACJA").toString(), QStringLiteral("0000000000"));
    EXPECT_DOUBLE_EQ(db.value("SELECT KWOTA_1PROC FROM E_DEKLARACJA").toDouble(), -1);
}
