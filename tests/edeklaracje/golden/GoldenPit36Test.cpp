// Whole documents of PIT-36 sets and of a PIT-37 correction, written from
// forms filled by hand, become exactly the reviewed documents beside this
// file (each position checked by hand against the position tables in
// pit36_checks.md). Each validates against the frame schemas of the forms
// and their annexes and passes the checks made before sending.
//
// ZEN_WRITE_GOLDEN=1 writes the produced documents next to the expected ones
// (".actual.xml") for a new review; the test never rewrites an expected file.
#include "../EDekTestDb.h"
#include "Cells_ORDZU.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITD.h"
#include "Cells_PITDS.h"
#include "Cells_PITM.h"
#include "Cells_PITO.h"
#include "Cells_PITTP.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "Cells_SPRMT.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "SprawdzenieSchematu_U.h"
#include "TestForms.h"
#include "TestSupport.h"

#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

// Builds a path inside the golden directory of the source tree, so the expected ".xml" and the
// ".actual.xml" written under ZEN_WRITE_GOLDEN for the same name always sit side by side.
QString goldenPath(const QString& name) { return sourceDir() + QStringLiteral("/tests/edeklaracje/golden/") + name; }

// Values typed into a form: a double is an amount, a bool a box, a date a
// date, anything else a text.
using Filled = std::vector<std::pair<QString, QVariant>>;

// Sets the cells in the order the list gives them, choosing the setter from the QVariant's type
// id, so the literal's type decides how a cell is filled: 2017.0 becomes an amount while "2017"
// would become a text.
void fill(TQvrReport* r, const Filled& values)
{
    for (const auto& [cell, value] : values) {
        switch (value.typeId()) {
        case QMetaType::Double:
        // Int shares the amount branch, so bare counts such as kom_pit36_zal_pitZG = 2 arrive as
        // int and are set as the amount 2.0.
        case QMetaType::Int:
            SetAmount(r, cell, value.toDouble());
            break;
        case QMetaType::Bool:
            Tick(r, cell, value.toBool());
            break;
        case QMetaType::QDate:
            SetDate(r, cell, value.toDate());
            break;
        // Strings made by t() land here, as does any type not listed above; such a type is typed
        // as whatever QVariant::toString gives for it.
        default:
            SetText(r, cell, value.toString());
        }
    }
}

// Wraps the date in a QVariant holding a QDate so fill sends it to SetDate rather than to SetText.
QVariant d(int y, int m, int day) { return QDate(y, m, day); }
// Decodes the literal as UTF-8 so letters such as "Ą", "ś" and "ß" reach the form intact; the
// QString result falls into fill's text branch.
QVariant t(const char* s) { return QString::fromUtf8(s); }

// The people of the sets.
const Filled JanPit36 = {
    { cells::PIT36::kom_pit36_rok, 2017.0 },
    { cells::PIT36::kom_pit36_urzad, t("URZĄD SKARBOWY WARSZAWA-MOKOTÓW") },
    { cells::PIT36::kom_pit36_NIP_PESEL_podatnik, t("80010112340") },
    { cells::PIT36::kom_pit36_imie_podatnik, t("Jan") },
    { cells::PIT36::kom_pit36_nazwisko_podatnik, t("Nowak") },
    { cells::PIT36::kom_pit36_data_ur_podatnik, d(1980, 1, 1) },
    { cells::PIT36::kom_pit36_kraj_podatnik, t("POLSKA") },
    { cells::PIT36::kom_pit36_wojew_podatnik, t("MAZOWIECKIE") },
    { cells::PIT36::kom_pit36_powiat_podatnik, t("PIASECZYŃSKI") },
    { cells::PIT36::kom_pit36_gmina_podatnik, t("PIASECZNO") },
    { cells::PIT36::kom_pit36_ulica_podatnik, t("Kościuszki") },
    { cells::PIT36::kom_pit36_dom_podatnik, t("5") },
    { cells::PIT36::kom_pit36_lokal_podatnik, t("2") },
    { cells::PIT36::kom_pit36_miasto_podatnik, t("Piaseczno") },
    { cells::PIT36::kom_pit36_kod_poczt_podatnik, t("05-500") },
    { cells::PIT36::kom_pit36_poczta_podatnik, t("Piaseczno") },
};
// The spouse's cells, appended to the taxpayer's only in the joint test; the address is abroad
// (NIEMCY), so no voivodeship, county or commune cells are filled for her.
const Filled EwaPit36 = {
    { cells::PIT36::kom_pit36_NIP_PESEL_malzonek, t("82031545673") },
    { cells::PIT36::kom_pit36_imie_malzonek, t("Ewa") },
    { cells::PIT36::kom_pit36_nazwisko_malzonek, t("Nowak") },
    { cells::PIT36::kom_pit36_data_ur_malzonek, d(1982, 3, 15) },
    { cells::PIT36::kom_pit36_kraj_malzonek, t("NIEMCY") },
    { cells::PIT36::kom_pit36_ulica_malzonek, t("Hauptstraße") },
    { cells::PIT36::kom_pit36_dom_malzonek, t("7") },
    { cells::PIT36::kom_pit36_miasto_malzonek, t("Berlin") },
    { cells::PIT36::kom_pit36_kod_poczt_malzonek, t("10115") },
};

// Each test gets a fresh fixture: its own database, wizard data and main form. The helpers must be
// called in order: main(), then any annex() calls, then expectGolden().
class GoldenPit36 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Collects the text of every message box raised while the document is made, so a failed
        // creation can print why it stopped.
        m_db.services().messages.onMessage = [this](const AnsweringMessageBox::Message& m) { messages << m.text; };
        // The global node carries the same taxpayer identity as JanPit36 (name, PESEL, birth
        // date), set before any test body runs so CreateEDeklaracja reads it for every document.
        TKreatorDaneNode* g = m_data.GetGlobalNode();
        g->SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
        g->SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Nowak"));
        g->SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112340"));
        g->SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        g->SetString(QStringLiteral("pod_DBID"), QStringLiteral("1"));
    }

    // Replaces m_main with a fresh template of the given kind and fills it. A second call would
    // destroy the earlier form together with every annex already added to it.
    TQvrReport* main(TFormKind kind, const Filled& values)
    {
        m_main = TemplateForm(kind);
        fill(m_main.get(), values);
        return m_main.get();
    }
    // Needs main() first, since it adds to m_main's annex list. The tests pass person 1 with the
    // taxpayer's data and person 2 with the spouse's, and number 0 throughout.
    TQvrReport* annex(TFormKind kind, int person, int number, const Filled& values)
    {
        auto a = TemplateForm(kind, person, number);
        // The raw pointer is taken before the move, because the unique_ptr must not be used after
        // it has been handed to the list. The list then owns the annex for as long as m_main
        // lives, which keeps raw valid for fill.
        TQvrReport* raw = a.get();
        m_main->Annexes()->Add(std::move(a));
        fill(raw, values);
        return raw;
    }

    // Makes the document, compares it with the expected file and checks it
    // against the schemas and the checks before sending.
    void expectGolden(const QString& name, const QString& schemaFile)
    {
        QStringList results;
        // Makes the document from the main form, its annexes and m_data. The result list must be
        // exactly the single entry "ADD"; an empty list or extra entries stop the test and print
        // the collected messages.
        CreateEDeklaracja(m_main.get(), &m_data, &results);
        ASSERT_EQ(results, QStringList({ "ADD" })) << messages.join(u'\n').toStdString();
        // The query has no WHERE clause, so it relies on the row just created being the one that
        // comes back. The signed content is taken as UTF-8 bytes, the same encoding the expected
        // files are read in.
        const QByteArray actual = m_db.value("SELECT TRESC_PODPISANA FROM E_DEKLARACJA").toString().toUtf8();
        // The produced document is written before the comparison, so it exists even when the
        // comparison fails. Truncate replaces an older ".actual.xml"; the expected file itself is
        // only ever opened read-only.
        if (qEnvironmentVariableIsSet("ZEN_WRITE_GOLDEN")) {
            QFile out(goldenPath(name + QStringLiteral(".actual.xml")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual);
        }
        QFile expected(goldenPath(name + QStringLiteral(".xml")));
        // A missing expected file stops the test with its path. On a first run with
        // ZEN_WRITE_GOLDEN set, this leaves the ".actual.xml" behind for review.
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expected.fileName().toStdString();
        // The comparison is made as QStrings, so gtest prints a mismatch as text. It is EXPECT
        // rather than ASSERT, so the schema and pre-sending checks still run on a document that
        // differs.
        EXPECT_EQ(QString::fromUtf8(actual), QString::fromUtf8(expected.readAll())) << name.toStdString();

        // The schema check and the pre-sending check run on the produced bytes, not on the
        // expected file, so both must hold for what the code writes now.
        const zen::xml::XmlDocument parsed = zen::xml::XmlDocument::parse(actual);
        ASSERT_FALSE(parsed.isNull());
        zen::xml::XmlSchema schema;
        QString error;
        // The schema is loaded from the test schemas directory; a failed load prints the loader's
        // error and stops the test.
        ASSERT_TRUE(schema.load(sourceDir() + QStringLiteral("/tests/edeklaracje/schemas/") + schemaFile, &error))
            << error.toStdString();
        QStringList errors;
        // Every validation error is collected and printed at once, one per line.
        EXPECT_TRUE(schema.validate(parsed, &errors)) << errors.join(u'\n').toStdString();
        // Any finding of the checks made before sending fails the test; the message lists all
        // findings together.
        const QList<TSchemaFinding> findings = CheckDocumentBeforeSending(actual);
        EXPECT_TRUE(findings.isEmpty()) << SchemaFindingsMessage(findings).toStdString();
    }

    // m_db is declared before m_data on purpose: members are initialised in declaration order, and
    // m_data is built from m_db's services.
    TEDekTestDb m_db;
    TKreatorDane m_data{ m_db.services().services };
    // Null until main() runs; annex() and expectGolden() dereference it.
    std::unique_ptr<TQvrReport> m_main;
    // Grows over the whole test and is printed only when creation does not give "ADD".
    QStringList messages;
};

} // namespace

// A joint PIT-36: the taxpayer's business (a PIT/B with two places and a
// partnership, a PIT/Z), income abroad in two countries (a PIT/ZG of each
// spouse), the children's income (PIT/M), reliefs (PIT/O) and the housing
// relief (PIT/D).
TEST_F(GoldenPit36, JointReturnWithBusinessAbroadChildrenAndReliefs)
{
    using namespace cells::PIT36;
    // A copy, so appending the spouse and the amounts leaves the shared JanPit36 list untouched
    // for the other tests.
    Filled pit = JanPit36;
    pit.insert(pit.end(), EwaPit36.begin(), EwaPit36.end());
    // The amounts follow one hand calculation. Taxpayer: 85000 + 1200 children − 4000 loss − 9500
    // social = 72700. Spouse: 46665 + 1200 − 6580.80 = 41284.20. Less the 760 PIT/O relief, the
    // total is 113224.20, and half of it, 56612.10, is entered as the base 56612. Tax: 19268.28 −
    // 900 − 600 = 17768.28, then − 3438.72 − 3199.67 − 1112.04 = 10017.85, rounded to 10018.
    // Advances 12000 + 3900 = 15900 give an overpayment of 5882.
    const Filled amounts = {
        { kom_pit36_sposob_2, true },
        { kom_pit36_cel_1, true },
        { kom_pit36_zwolnienie_art44_ust7a, true },
        { kom_pit36_5lat_zwolnienie_art44_ust7f, true },
        { kom_pit36_rok_zwolnienia_art44_ust7a, 2014.0 },
        // Taxpayer: business activity, income abroad.
        { kom_pit36_doch_1_dzial_przychod, 180000.0 },
        { kom_pit36_doch_1_dzial_koszt, 95000.0 },
        { kom_pit36_doch_1_dzial_dochod, 85000.0 },
        { kom_pit36_doch_dzialanosc_zaliczka, 12000.0 },
        { kom_pit36_doch_1_suma_przychod, 180000.0 },
        { kom_pit36_doch_1_suma_koszt, 95000.0 },
        { kom_pit36_doch_1_suma_dochod, 85000.0 },
        { kom_pit36_doch_1_suma_zaliczka, 12000.0 },
        // Spouse: employment.
        { kom_pit36_doch_przych_praca_malz, 48000.0 },
        { kom_pit36_doch_koszt_praca_malz, 1335.0 },
        { kom_pit36_doch_2_praca_dochod, 46665.0 },
        { kom_pit36_doch_zaliczka_praca_malz, 3900.0 },
        { kom_pit36_doch_2_suma_przychod, 48000.0 },
        { kom_pit36_doch_2_suma_koszt, 1335.0 },
        { kom_pit36_doch_2_suma_dochod, 46665.0 },
        { kom_pit36_doch_2_suma_zaliczka, 3900.0 },
        // Children's income (PIT/M), half each.
        { kom_pit36_dochod_dzieci_podatnik, 1200.0 },
        { kom_pit36_dochod_dzieci_malzonek, 1200.0 },
        { kom_pit36_straty_lata_ub_zrodla, t("pozarolnicza działalność gospodarcza") },
        { kom_pit36_straty_lata_ub, 4000.0 },
        { kom_pit36_ub_spol, 9500.0 },
        { kom_pit36_ub_spol_malz, 6580.80 },
        { kom_pit36_dochod_po_odliczeniach_podatnik, 72700.0 },
        { kom_pit36_dochod_po_odliczeniach_malzonek, 41284.20 },
        { kom_pit36_odliczenia_czescb_pito_podatnik, 760.0 },
        { kom_pit36_ulga_odsetkowa_pitd, 0.0 },
        { kom_pit36_dochod_do_opodatkownia, 113224.20 },
        { kom_pit36_dochody_zagranica_podatnik, 8000.0 },
        { kom_pit36_dochody_zagranica_malzonek, 5000.0 },
        { kom_pit36_podstawa_obliczenia_podatku, 56612.0 },
        { kom_pit36_obliczony_podatek, 19268.28 },
        { kom_pit36_podatek_zagranica_podatnik, 900.0 },
        { kom_pit36_podatek_zagranica_malzonek, 600.0 },
        { kom_pit36_podatek, 17768.28 },
        { kom_pit36_ub_zdr, 3438.72 },
        { kom_pit36_ub_zdr_malz, 3199.67 },
        { kom_pit36_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd, 1112.04 },
        { kom_pit36_podatek_po_odliczeniach, 10017.85 },
        { kom_pit36_podatek_nalezny, 10018.0 },
        { kom_pit36_suma_zaliczek, 15900.0 },
        { kom_pit36_roznica_zaliczki_podatek, 5882.0 },
        { kom_pit36_nadplata, 5882.0 },
        { kom_pit36_podatek_art44_ust1_1a_7_1, 1000.0 },
        { kom_pit36_podatek_art44_ust1_1a_7_12, 1000.0 },
        { kom_pit36_podatek_art44_ust1_1a_7_1_malz, 325.0 },
        { kom_pit36_krs, t("0000270809") },
        { kom_pit36_jeden_procent, 100.1 },
        { kom_pit36_cel, t("Dla Zosi") },
        { kom_pit36_zgoda, true },
        { kom_pit36_zal_pitB, 1 },
        { kom_pit36_zal_pitZ, 1 },
        { kom_pit36_zal_pitZG, 2 },
        { kom_pit36_zal_pitM, 1 },
        { kom_pit36_zal_pitO, 1 },
        { kom_pit36_zal_pitD, 1 },
        { cb_pit36_pitd_podatnik, true },
        { cb_pit36_pitd_pit37, true },
        { kom_pit36_nip_nazwiski_pitd, t("URZĄD SKARBOWY W PIASECZNIE") },
    };
    pit.insert(pit.end(), amounts.begin(), amounts.end());
    // The joint form's annex counts declare one PIT/B, PIT/Z, PIT/M, PIT/O and PIT/D and two
    // PIT/ZG, matching the annexes added below.
    main(FormKind::PIT36, pit);

    {
        using namespace cells::PITB;
        // The taxpayer's PIT/B income is 50000 + 20000 from his two places plus 15000, his share
        // of the partnership (its 45000 income at a 1/3 share). This totals 85000, the business
        // income on the main form; revenue 120000 + 30000 + 30000 = 180000 and costs 70000 + 10000
        // + 15000 = 95000 match likewise. The share is the non-round double 1.0 / 3, so the
        // expected file fixes how such a share is written.
        annex(FormKind::PITB, 1, 0,
              { { kom_pitB_NIP_podatnik, t("526-000-12-46") }, { kom_pitB_imie_podatnik, t("Jan") },
                { kom_pitB_nazwisko_podatnik, t("Nowak") }, { kom_pitB_data_ur_podatnik, d(1980, 1, 1) },
                { kom_pitB_ile_zalacznikow, 1 },
                { kom_pitB_dzial_1_rodzaj, t("Usługi informatyczne") }, { kom_pitB_dzial_1_regon, t("012345678") },
                { kom_pitB_dzial_1_miejsce, t("Piaseczno, ul. Kościuszki 5") },
                { kom_pitB_dzial_1_przychod, 120000.0 }, { kom_pitB_dzial_1_koszt, 70000.0 },
                { kom_pitB_dzial_1_dochod, 50000.0 },
                { kom_pitB_dzial2_rodzaj, t("Szkolenia") }, { kom_pitB_dzial2_miejsce, t("Warszawa, ul. Puławska 12") },
                { kom_pitB_dzial_2_przychod, 30000.0 }, { kom_pitB_dzial_2_koszt, 10000.0 },
                { kom_pitB_dzial_2_dochod, 20000.0 },
                { QStringLiteral("kom_pitB_spolka_1_nazwa"), t("Nowak i Wspólnicy sp.j.") },
                { QStringLiteral("kom_pitB_spolka_1_udzial"), 1.0 / 3 },
                { QStringLiteral("kom_pitB_spolka_1_nip"), t("951-000-07-85") },
                { QStringLiteral("kom_pitB_spolka_1_regon"), t("14-000-23-45-6") },
                { QStringLiteral("kom_pitB_spolka_1_miejsce"), t("Warszawa") },
                { QStringLiteral("kom_pitB_spolka_1_przychod"), 90000.0 },
                { QStringLiteral("kom_pitB_spolka_1_przychod_podatnik"), 30000.0 },
                { QStringLiteral("kom_pitB_spolka_1_koszt"), 45000.0 },
                { QStringLiteral("kom_pitB_spolka_1_koszt_podatnik"), 15000.0 },
                { QStringLiteral("kom_pitB_spolka_1_dochod"), 45000.0 },
                { QStringLiteral("kom_pitB_spolka_1_dochod_podatnik"), 15000.0 },
                { kom_pitB_przychod, 180000.0 }, { kom_pitB_koszt, 95000.0 }, { kom_pitB_dochod, 85000.0 },
                { kom_pitB_strata, 0.0 }, { kom_pitB_oswiadczenie_2, true }, { kom_pitB_oswiadczenie_2d_2, true } });
    }
    {
        using namespace cells::PITZ;
        // The business result on PIT/Z is 60000 − 40000 = 20000. The amount added back, 5000,
        // equals the exemption declared for the year 2014, the same year the main form gives for
        // its art. 44 exemption.
        annex(FormKind::PITZ, 1, 0,
              { { kom_pitZ_NIP_podatnik, t("5260001246") }, { kom_pitZ_imie_podatnik, t("Jan") },
                { kom_pitZ_nazwisko_podatnik, t("Nowak") }, { kom_pitZ_data_ur_podatnik, d(1980, 1, 1) },
                { kom_pitZ_przych_b1, 60000.0 }, { kom_pitZ_koszt_b1, 40000.0 }, { kom_pitZ_dochod_b1, 20000.0 },
                { kom_pitZ_rok_zwolnienia_art44_ust7a, 2014.0 }, { kom_pitZ_kwota_zwolnienia_art44_ust7a, 5000.0 },
                { kom_pitZ_dochod_dolicz, 5000.0 }, { kom_pitZ_dochod, 5000.0 } });
    }
    {
        using namespace cells::PITZG;
        // The taxpayer's German income of 8000 and its tax of 900 are the amounts the main form
        // declares for him abroad.
        annex(FormKind::PITZG, 1, 0,
              { { kom_pitZG_NIP_PESEL_podatnik, t("80010112340") }, { kom_pitZG_imie_podatnik, t("Jan") },
                { kom_pitZG_nazwisko_podatnik, t("Nowak") }, { kom_pitZG_data_ur_podatnik, d(1980, 1, 1) },
                { kom_pitZG_kraj, t("NIEMCY") }, { kom_pitZG_kod_kraju, t("DE") },
                { kom_pitZG_pozarolnicza_art27_ust9, 8000.0 }, { kom_pitZG_pozarolnicza_podatek, 900.0 },
                { kom_pitZG_razem_art27_ust9, 8000.0 }, { kom_pitZG_razem_podatek, 900.0 } });
        // The spouse's Hungarian rental income of 5000 and its tax of 600 are the amounts the main
        // form declares for her abroad.
        annex(FormKind::PITZG, 2, 0,
              { { kom_pitZG_NIP_PESEL_podatnik, t("82031545673") }, { kom_pitZG_imie_podatnik, t("Ewa") },
                { kom_pitZG_nazwisko_podatnik, t("Nowak") }, { kom_pitZG_data_ur_podatnik, d(1982, 3, 15) },
                { kom_pitZG_kraj, t("WĘGRY") }, { kom_pitZG_kod_kraju, t("HU") },
                { kom_pitZG_najem_art27_ust9, 5000.0 }, { kom_pitZG_najem_podatek, 600.0 },
                // A tax paid abroad below zero leaves its source out.
                { kom_pitZG_inne_podatek, -1.0 },
                { kom_pitZG_razem_art27_ust9, 5000.0 }, { kom_pitZG_razem_podatek, 600.0 } });
    }
    {
        using namespace cells::PITM;
        // The children's rental income is 3000 − 600 = 2400, and its half, 1200, is what the main
        // form gives to each spouse.
        annex(FormKind::PITM, 1, 0,
              { { kom_pitM_NIP_PESEL_podatnik, t("80010112340") }, { kom_pitM_imie_podatnik, t("Jan") },
                { kom_pitM_nazwisko_podatnik, t("Nowak") }, { kom_pitM_data_ur_podatnik, d(1980, 1, 1) },
                { kom_pitM_najem_przychod_2, 3000.0 }, { kom_pitM_najem_koszt_2, 600.0 },
                { kom_pitM_najem_dochod_2, 2400.0 }, { kom_pitM_suma_przychod_2, 3000.0 },
                { kom_pitM_suma_koszt_2, 600.0 }, { kom_pitM_suma_dochod_2, 2400.0 },
                { kom_pitM_suma_dochod_2_pol, 1200.0 }, { kom_pitM_dochod, 1200.0 } });
    }
    {
        using namespace cells::PITO;
        // The 760 internet relief is the taxpayer's deduction from income on the main form. The
        // annex names both spouses, though only the taxpayer claims it.
        annex(FormKind::PITO, 1, 0,
              { { kom_pitO_NIP_PESEL_podatnik, t("80010112340") }, { kom_pitO_imie_podatnik, t("Jan") },
                { kom_pitO_nazwisko_podatnik, t("Nowak") }, { kom_pitO_data_ur_podatnik, d(1980, 1, 1) },
                { kom_pitO_NIP_PESEL_malzonek, t("82031545673") }, { kom_pitO_imie_malzonek, t("Ewa") },
                { kom_pitO_nazwisko_malzonek, t("Nowak") }, { kom_pitO_data_ur_malzonek, d(1982, 3, 15) },
                { kom_pitO_internet_podatnik, 760.0 }, { kom_pitO_razem_od_dochodu_podatnik, 760.0 } });
    }
    {
        using namespace cells::PITD;
        // The 1112.04 housing deduction is the same amount the main form subtracts from the tax.
        annex(FormKind::PITD, 1, 0,
              { { kom_pitD_NIP_PESEL_podatnik, t("80010112340") }, { kom_pitD_imie_podatnik, t("Jan") },
                { kom_pitD_nazwisko_podatnik, t("Nowak") }, { kom_pitD_data_ur_podatnik, d(1980, 1, 1) },
                { kom_pitD_odliczenia_lata_ub, 1112.04 }, { kom_pitD_razem_odliczenia_od_podatku, 1112.04 },
                { kom_pitD_razem_odliczenia_od_podatku_pit36_37, 1112.04 },
                { kom_pitD_odliczenie_podatku_podatnik_pit36_37, 1112.04 } });
    }
    // The joint set is compared with the reviewed joint document and checked against the PIT-36
    // schema.
    expectGolden(QStringLiteral("pit36_joint_expected"), QStringLiteral("TestPit36Bloki.xsd"));
}

// A PIT-36 of one person with the agricultural branches (PIT/DS), the
// research relief (PIT/BR), the related-party report (PIT/TP) and the
// transfer-price decision (SPR/MT).
TEST_F(GoldenPit36, ReturnWithBranchesResearchAndRelatedParties)
{
    using namespace cells::PIT36;
    // Only the taxpayer's cells are used here: no spouse cells and no joint-filing box.
    Filled pit = JanPit36;
    // The business gives 250000 − 150000 = 100000 and farming 40000 − 25000 = 15000, together
    // 115000. Less 10000 social contributions this is 105000, and less the 12000 PIT/BR relief
    // 93000, which is also the base. Then 17330.24 − 3500 health = 13830.24, rounded to 13830;
    // advances of 20000 leave an overpayment of 6170.
    const Filled amounts = {
        { kom_pit36_sposob_1, true },
        { kom_pit36_cel_1, true },
        { kom_pit36_dokumentacja_art25_ust1, true },
        { kom_pit36_doch_1_dzial_przychod, 250000.0 },
        { kom_pit36_doch_1_dzial_koszt, 150000.0 },
        { kom_pit36_doch_1_dzial_dochod, 100000.0 },
        { kom_pit36_doch_dzialanosc_zaliczka, 20000.0 },
        { kom_pit36_doch_przych_rolna, 40000.0 },
        { kom_pit36_doch_koszt_rolna, 25000.0 },
        { kom_pit36_doch_1_rolna_dochod, 15000.0 },
        { kom_pit36_doch_1_suma_przychod, 290000.0 },
        { kom_pit36_doch_1_suma_koszt, 175000.0 },
        { kom_pit36_doch_1_suma_dochod, 115000.0 },
        { kom_pit36_doch_1_suma_zaliczka, 20000.0 },
        { kom_pit36_ub_spol, 10000.0 },
        { kom_pit36_dochod_po_odliczeniach_podatnik, 105000.0 },
        { kom_pit36_odliczenia_pitbr_podatnik, 12000.0 },
        { kom_pit36_dochod_do_opodatkownia, 93000.0 },
        { kom_pit36_podstawa_obliczenia_podatku, 93000.0 },
        { kom_pit36_obliczony_podatek, 17330.24 },
        { kom_pit36_podatek, 17330.24 },
        { kom_pit36_ub_zdr, 3500.0 },
        { kom_pit36_podatek_po_odliczeniach, 13830.24 },
        { kom_pit36_podatek_nalezny, 13830.0 },
        { kom_pit36_suma_zaliczek, 20000.0 },
        { kom_pit36_roznica_zaliczki_podatek, 6170.0 },
        { kom_pit36_nadplata, 6170.0 },
        { kom_pit36_zal_pitBR, 1 },
        { kom_pit36_zal_pitDS, 1 },
        { kom_pit36_zal_sprawozdanie_transakcyjne, 1 },
        { kom_pit36_zal_pittp, 1 },
    };
    pit.insert(pit.end(), amounts.begin(), amounts.end());
    main(FormKind::PIT36, pit);

    {
        using namespace cells::PITDS;
        // The PIT/DS totals add the taxpayer's own branch to his share of the joint one. Revenue
        // is 30000 + 10000 = 40000, costs 20000 + 5000 = 25000 and income 10000 + 5000 = 15000,
        // the farming figures on the main form. Each "_p" amount of the joint branch is the 50 %
        // share of its "_l" amount, for example 20000 × 50 % = 10000. The 999 in the second own
        // row is not in the totals.
        annex(FormKind::PITDS, 1, 0,
              { { kom_pitDS_NIP_podatnik, t("5260001246") }, { kom_pitDS_imie_podatnik, t("Jan") },
                { kom_pitDS_nazwisko_podatnik, t("Nowak") }, { kom_pitDS_data_ur_podatnik, d(1980, 1, 1) },
                { QStringLiteral("kom_pitDS_adres_dspr_sam_1"), t("Góra Kalwaria, ul. Polna 3") },
                { QStringLiteral("kom_pitDS_rodzaj_dspr_sam_1"), t("uprawy w szklarniach") },
                { QStringLiteral("kom_pitDS_numer_dspr_sam_1"), t("1") },
                { QStringLiteral("kom_pitDS_rozmiar_dspr_sam_1"), 1200.0 },
                { QStringLiteral("kom_pitDS_przychod_dspr_sam_1"), 30000.0 },
                { QStringLiteral("kom_pitDS_koszt_dspr_sam_1"), 20000.0 },
                { QStringLiteral("kom_pitDS_dochodstrata_dspr_sam_1"), 10000.0 },
                // A row without its place is left out.
                { QStringLiteral("kom_pitDS_przychod_dspr_sam_2"), 999.0 },
                { QStringLiteral("kom_pitDS_adres_dspr_spo_1"), t("Czersk 12") },
                { QStringLiteral("kom_pitDS_rodzaj_dspr_spo_1"), t("pasieka") },
                { QStringLiteral("kom_pitDS_numer_dspr_spo_1"), t("2") },
                { QStringLiteral("kom_pitDS_rozmiar_dspr_spo_1"), 80.0 },
                { QStringLiteral("kom_pitDS_udzial_dspr_spo_1"), 50.0 },
                { QStringLiteral("kom_pitDS_przychod_l_dspr_spo_1"), 20000.0 },
                { QStringLiteral("kom_pitDS_przychod_p_dspr_spo_1"), 10000.0 },
                { QStringLiteral("kom_pitDS_koszt_l_dspr_spo_1"), 10000.0 },
                { QStringLiteral("kom_pitDS_koszt_p_dspr_spo_1"), 5000.0 },
                { QStringLiteral("kom_pitDS_dochodstrata_l_dspr_spo_1"), 10000.0 },
                { QStringLiteral("kom_pitDS_dochodstrata_p_dspr_spo_1"), 5000.0 },
                { kom_pitDS_przych_lacznie, 40000.0 }, { kom_pitDS_koszt_lacznie, 25000.0 },
                { kom_pitDS_dochod_lacznie, 15000.0 }, { kom_pitds_oswiadczenie_aret25aust7_nie, true },
                { kom_pitds_dok_art25aust2d_nie, true }, { kom_pitds_dok_art25aust2b_nie, true } });
    }
    {
        using namespace cells::PITBR;
        // The two research cost items, 8000 + 4000, give the 12000 that the main form deducts from
        // income as the PIT/BR relief.
        annex(FormKind::PITBR, 1, 0,
              { { kom_pitBR_NIP_podatnik, t("5260001246") }, { kom_pitBR_imie_podatnik, t("Jan") },
                { kom_pitBR_nazwisko_podatnik, t("Nowak") }, { kom_pitBR_data_ur_podatnik, d(1980, 1, 1) },
                { kom_pitbr_micro_1, true }, { kom_pitBR_koszty_kwa_26eust2pkt1, 8000.0 },
                { kom_pitBR_koszty_kwa_26eust2pkt2, 4000.0 }, { kom_pitBR_koszty_kwa_razem, 12000.0 },
                { kom_pitBR_koszty_kwa_do_odliczenia, 12000.0 }, { kom_pitBR_koszty_kwa_lacznakwota, 12000.0 },
                { kom_pitBR_koszty_kwa_kwota_do_odliczenia, 12000.0 },
                { kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona, 12000.0 },
                { kom_pitbr_badania_naukowe_1, true }, { kom_pitbr_rodzaj_badan_2, true },
                { kom_pitbr_prace_rozwojowe_2, true },
                { QStringLiteral("kom_pitbr_nazwa_jn_1"), t("Politechnika Warszawska") },
                { QStringLiteral("kom_pitbr_kraj_jn_1"), t("POLSKA") },
                { QStringLiteral("kom_pitbr_wojew_jn_1"), t("MAZOWIECKIE") },
                { QStringLiteral("kom_pitbr_powiat_jn_1"), t("M. ST. WARSZAWA") },
                { QStringLiteral("kom_pitbr_gmina_jn_1"), t("M. ST. WARSZAWA") },
                { QStringLiteral("kom_pitbr_ulica_jn_1"), t("Plac Politechniki") },
                { QStringLiteral("kom_pitbr_dom_jn_1"), t("1") },
                { QStringLiteral("kom_pitbr_miasto_jn_1"), t("Warszawa") },
                { QStringLiteral("kom_pitbr_kod_poczt_jn_1"), t("00-661") },
                { QStringLiteral("kom_pitbr_poczta_jn_1"), t("Warszawa") } });
    }
    {
        using namespace cells::PITTP;
        // Besides ordinary answers, this annex ticks both the yes and the no box of
        // podatnik_wykonal, enters the negative percentage −3.0 twice, and gives a code of three
        // spaces. What the document carries for each of these is fixed by the expected file.
        annex(FormKind::PITTP, 1, 0,
              { { kom_pitTP_NIP_podatnik, t("5260001246") }, { kom_pitTP_imie_podatnik, t("Jan") },
                { kom_pitTP_nazwisko_podatnik, t("Nowak") }, { kom_pitTP_data_ur_podatnik, d(1980, 1, 1) },
                { QStringLiteral("kom_pitTP_udzial25_tak"), true }, { QStringLiteral("kom_pitTP_udzial50_nie"), true },
                { QStringLiteral("kom_pitTP_rodzinne_tak"), true }, { kom_pitTP_liczba_terytorium, 2 },
                { kom_pitTP_kod1, t("62.01.Z") }, { kom_pitTP_produkcja_prosta, true },
                { kom_pitTP_uslugi_niskawartosc, true },
                { QStringLiteral("kom_pitTP_zmiana_struktury_nie"), true },
                { QStringLiteral("kom_pitTP_sprzedaz_do10"), true }, { QStringLiteral("kom_pitTP_sprzedaz_ponad50"), true },
                { QStringLiteral("kom_pitTP_sprzedaz_tak"), true }, { QStringLiteral("kom_pitTP_sprzedaz_procent"), 12.5 },
                { QStringLiteral("kom_pitTP_sprzedaz_kod"), t("PL") },
                { QStringLiteral("kom_pitTP_najem_do50"), true }, { QStringLiteral("kom_pitTP_najem_procent"), -3.0 },
                { QStringLiteral("kom_pitTP_zbycie_akcji_do10"), true },
                { QStringLiteral("kom_pitTP_zbycie_akcji_kody"), t("   ") },
                { QStringLiteral("kom_pitTP_otrzymane_inne_do50"), true },
                { QStringLiteral("kom_pitTP_otrzymane_inne_procent"), -3.0 },
                { QStringLiteral("kom_pitTP_otrzymane_inne_kody"), t("DE") },
                { QStringLiteral("kom_pitTP_podatnik_wykonal_tak"), true },
                { QStringLiteral("kom_pitTP_podatnik_wykonal_nie"), true } });
    }
    {
        using namespace cells::SPRMT;
        // The report covers the whole tax year of the main form. Both the bilateral and the
        // multilateral box are ticked and the change type is three spaces. The NIP is given with
        // dashes, as in PIT/B, while PIT/Z, PIT/DS, PIT/BR and PIT/TP use bare digits, so the
        // written NIP is checked for both spellings.
        annex(FormKind::SPRMT, 1, 0,
              { { kom_sprMT_data_od, d(2017, 1, 1) }, { kom_sprMT_data_do, d(2017, 12, 31) },
                { kom_sprMT_NIP, t("526-000-12-46") }, { kom_sprMT_imie, t("Jan") }, { kom_sprMT_nazwisko, t("Nowak") },
                { kom_sprMT_data_ur, d(1980, 1, 1) }, { kom_sprMT_decyzja_data, d(2016, 6, 30) },
                { kom_sprMT_decyzja_numer, t("DI/2016/17") }, { kom_sprMT_decyzja_okres_od, d(2016, 7, 1) },
                { kom_sprMT_decyzja_okres_do, d(2019, 6, 30) }, { kom_sprMT_rodzaj_dwustronne, true },
                { kom_sprMT_rodzaj_wielostronne, true }, { kom_sprMT_podmiot_nazwisko, t("Nowak Handel GmbH") },
                { kom_sprMT_podmiot_NIP_zagraniczny, t("DE123456789") }, { kom_sprMT_kraj, t("Niemcy") },
                { kom_sprMT_ulica, t("Hauptstraße") }, { kom_sprMT_nrdomu, t("7") }, { kom_sprMT_miejscowosc, t("Berlin") },
                { kom_sprMT_kod, t("10115") }, { kom_sprMT_metoda, t("metoda marży transakcyjnej netto") },
                { kom_sprMT_wielkosc_sprzedazy, t("do 2 mln zł rocznie") }, { kom_sprMT_ceny, t("rynkowe") },
                { kom_sprMT_okres, t("3 lata") }, { kom_sprMT_rodzaj_zmiany, t("   ") },
                { kom_sprMT_data_wypelnienia, d(2018, 4, 20) } });
    }
    // The business set is compared with its own reviewed document under the same PIT-36 schema as
    // the joint set.
    expectGolden(QStringLiteral("pit36_business_expected"), QStringLiteral("TestPit36Bloki.xsd"));
}

// A correction of a PIT-36 with its justification (ORD-ZU): no 1 % positions
// in the document, though the form holds them.
TEST_F(GoldenPit36, CorrectionWithJustification)
{
    using namespace cells::PIT36;
    Filled pit = JanPit36;
    // cel_2 is ticked here instead of cel_1. The employment income is 60000 − 1335 = 58665; less
    // 8226 social contributions this is 50439, which is also the base. Then 8523 − 4012.49 health
    // = 4510.51, rounded to 4511, and advances of 5200 leave 689. The KRS number and the 45.1
    // amount are filled but must not appear in the document.
    const Filled amounts = {
        { kom_pit36_sposob_1, true },
        { kom_pit36_cel_2, true },
        { kom_pit36_doch_przych_praca, 60000.0 },
        { kom_pit36_doch_koszt_praca, 1335.0 },
        { kom_pit36_doch_1_praca_dochod, 58665.0 },
        { kom_pit36_doch_zaliczka_praca, 5200.0 },
        { kom_pit36_doch_1_suma_przychod, 60000.0 },
        { kom_pit36_doch_1_suma_koszt, 1335.0 },
        { kom_pit36_doch_1_suma_dochod, 58665.0 },
        { kom_pit36_doch_1_suma_zaliczka, 5200.0 },
        { kom_pit36_ub_spol, 8226.0 },
        { kom_pit36_dochod_po_odliczeniach_podatnik, 50439.0 },
        { kom_pit36_dochod_do_opodatkownia, 50439.0 },
        { kom_pit36_podstawa_obliczenia_podatku, 50439.0 },
        { kom_pit36_obliczony_podatek, 8523.0 },
        { kom_pit36_podatek, 8523.0 },
        { kom_pit36_ub_zdr, 4012.49 },
        { kom_pit36_podatek_po_odliczeniach, 4510.51 },
        { kom_pit36_podatek_nalezny, 4511.0 },
        { kom_pit36_suma_zaliczek, 5200.0 },
        { kom_pit36_roznica_zaliczki_podatek, 689.0 },
        { kom_pit36_nadplata, 689.0 },
        { kom_pit36_krs, t("0000270809") },
        { kom_pit36_jeden_procent, 45.1 },
    };
    pit.insert(pit.end(), amounts.begin(), amounts.end());
    main(FormKind::PIT36, pit);
    // The justification starts with spaces, holds a tab and ends with CR LF, so the expected file
    // fixes how this whitespace is written.
    annex(FormKind::ORDZU, 1, 0,
          { { cells::ORDZU::kom_ordzu_tresc,
              t("  Korekta zeznania w związku z otrzymaniem korekty PIT-11.\r\n\tZaliczka pobrana przez płatnika "
                "wyniosła 5200 zł, nie 5000 zł.\r\n") } });
    // The correction is compared with its reviewed document before the stored row is checked.
    expectGolden(QStringLiteral("pit36_correction_expected"), QStringLiteral("TestPit36Bloki.xsd"));
    // The stored row keeps the 1 % data the document leaves out.
    EXPECT_EQ(m_db.value("SELECT WYBRANY_KRS FROM E_DEKLARACJA").toString(), QStringLiteral("0000270809"));
    // EXPECT_DOUBLE_EQ allows the few units of rounding that storing and reading back 45.1 as a
    // double may bring.
    EXPECT_DOUBLE_EQ(m_db.value("SELECT KWOTA_1PROC FROM E_DEKLARACJA").toDouble(), 45.1);
    // The row is flagged 1 as a correction, the state the checks in this test expect after ticking
    // cel_2.
    EXPECT_EQ(m_db.value("SELECT CZY_KOREKTA FROM E_DEKLARACJA").toInt(), 1);
}

// A PIT-37 correction with its justification: the annex no PIT-37 could
// carry before.
TEST_F(GoldenPit36, Pit37CorrectionWithJustification)
{
    using namespace cells::PIT37;
    // The PIT-37 carries the same employment amounts and results as the PIT-36 correction above
    // (58665 income, 50439 base, 4511 tax due, 689 overpayment). Its address has no street cell.
    main(FormKind::PIT37,
         { { kom_pit37_rok, 2017.0 }, { kom_pit37_urzad, t("URZĄD SKARBOWY WARSZAWA-MOKOTÓW") },
           { kom_pit37_NIP_PESEL_podatnik, t("80010112340") }, { kom_pit37_imie_podatnik, t("Jan") },
           { kom_pit37_nazwisko_podatnik, t("Nowak") }, { kom_pit37_data_ur_podatnik, d(1980, 1, 1) },
           { kom_pit37_kraj_podatnik, t("POLSKA") }, { kom_pit37_wojew_podatnik, t("MAZOWIECKIE") },
           { kom_pit37_powiat_podatnik, t("PIASECZYŃSKI") }, { kom_pit37_gmina_podatnik, t("PIASECZNO") },
           { kom_pit37_dom_podatnik, t("5") }, { kom_pit37_miasto_podatnik, t("Piaseczno") },
           { kom_pit37_kod_poczt_podatnik, t("05-500") }, { kom_pit37_poczta_podatnik, t("Piaseczno") },
           { kom_pit37_sposob_1, true }, { kom_pit37_cel_2, true },
           { kom_pit37_doch_przych_praca, 60000.0 }, { kom_pit37_doch_koszt_praca, 1335.0 },
           { kom_pit37_praca_dochod_podatnik, 58665.0 }, { kom_pit37_doch_zaliczka_praca, 5200.0 },
           { kom_pit37_razem_przy_podatnik, 60000.0 }, { kom_pit37_razem_koszt_podatnik, 1335.0 },
           { kom_pit37_razem_dochod_podatnik, 58665.0 }, { kom_pit37_razem_zaliczka_podatnik, 5200.0 },
           { kom_pit37_ub_spol, 8226.0 }, { kom_pit37_dochod_po_odl_spolecz_podatnik, 50439.0 },
           { kom_pit37_dochod_po_odliczeniach, 50439.0 }, { kom_pit37_podstawa_obl_podatku, 50439.0 },
           { kom_pit37_obliczenie_podatku, 8523.0 }, { kom_pit37_podatek_po_doliczeniach, 8523.0 },
           { kom_pit37_ub_zdr, 4012.49 }, { kom_pit37_podatek_po_odliczeniach, 4510.51 },
           { kom_pit37_podatek_nalezny, 4511.0 }, { kom_pit37_suma_zaliczek, 5200.0 }, { kom_pit37_nadplata, 689.0 } });
    // The ORD-ZU is added to the PIT-37 with the same person and number as for the PIT-36.
    annex(FormKind::ORDZU, 1, 0,
          { { cells::ORDZU::kom_ordzu_tresc, t("Korekta w związku z korektą informacji PIT-11 od pracodawcy.") } });
    // The PIT-37 document is checked against its own schema, TestPit37Bloki.xsd, not the PIT-36
    // one.
    expectGolden(QStringLiteral("pit37_correction_expected"), QStringLiteral("TestPit37Bloki.xsd"));
}
