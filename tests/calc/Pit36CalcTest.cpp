// PIT-36 computed from typed cells and annexes, each expected amount worked
// out by hand from the 2017 scale: 18 % up to 85,528 less the reducing
// amount (556.02 from 11,000 to 85,528), 32 % above.
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITD.h"
#include "Cells_PITDS.h"
#include "Cells_PITM.h"
#include "Cells_PITO.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "FormCalcRegistry_U.h"
#include "QvrCustomCell.h"
#include "dmBazaDanych_U.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zen::test;
using namespace cells::PIT36;

namespace {

namespace B = cells::PITB;
namespace BR = cells::PITBR;
namespace D = cells::PITD;
namespace DS = cells::PITDS;
namespace M = cells::PITM;
namespace O = cells::PITO;
namespace Z = cells::PITZ;
namespace ZG = cells::PITZG;

using Values = std::vector<std::pair<QString, double>>;

// An annex with the amounts typed into it. The totals the main return reads
// are typed beside the entries they come from, so the annex shows them
// whether or not its own calculation is there to add them up.
struct Annex {
    TFormKind kind;
    std::uint8_t person;
    Values amounts;
};

// The taxpayer's PIT-36 of a set of the active-declarations method, and its
// annexes.
struct Pit36Set {
    CalcSet set;
    int index = -1;

    // A new set, or the saved set `text` opened again: then no form gets its
    // initial values.
    explicit Pit36Set(const QString& text = {})
    {
        std::function<bool(TKreatorDane&)> open;
        if (!text.isEmpty())
            open = [&](TKreatorDane& store) { return store.LoadFromText(text); };
        start(open);
    }
    // A set over the given services; with `savedSet`, that set of their
    // database opened again.
    Pit36Set(TestServices& services, qint64 savedSet) : set(services)
    {
        std::function<bool(TKreatorDane&)> open;
        if (savedSet)
            open = [=](TKreatorDane& store) { return store.LoadFromDatabase(savedSet); };
        start(open);
    }
    void start(const std::function<bool(TKreatorDane&)>& open)
    {
        set.options.oppRodzajKRS = QStringLiteral("wiele");
        if (open) {
            EXPECT_TRUE(open(set.store));
            set.openSet.MarkEveryFormInitialised();
        }
        index = set.store.Forms().AddForm(FormKind::PIT36, 1, nullptr);
        EXPECT_GE(index, 0) << "PIT-36 template";
        main().LoadData();
    }
    TQvrReport& main() const { return *set.store.Forms().GetForm(index); }
    TQvrReport& annex(TFormKind kind, std::uint8_t person = 1, int number = 0)
    {
        const int i = set.store.Forms().AddAnnex(index, kind, person, nullptr, number);
        EXPECT_GE(i, 0) << FormDisplayNames[kind].toStdString();
        return *main().Annexes()->GetItem(i);
    }
    // Ticks filing method 1 to 4 alone.
    void method(int chosen)
    {
        const cells::TCellName boxes[] = { kom_pit36_sposob_1, kom_pit36_sposob_2, kom_pit36_sposob_3, kom_pit36_sposob_4 };
        for (int m = 1; m <= 4; ++m)
            main().FindCell(boxes[m - 1])->SetValueAsBoolean(m == chosen);
        main().Calculate(nullptr);
    }
    double val(const QString& cell) const { return main().FindCell(cell)->GetValueAsFloat(); }
};

void typeAll(TQvrReport& report, const Values& values)
{
    for (const auto& [cell, value] : values)
        TypeAmount(report, cell, value);
}

struct Pit36Case {
    const char* what;
    int method;
    std::vector<Annex> annexes;
    Values typed;
    Values expected;
};

void PrintTo(const Pit36Case& c, std::ostream* os) { *os << c.what; }

class Pit36Table : public ::testing::TestWithParam<Pit36Case> {};

TEST_P(Pit36Table, ComputesTheReturn)
{
    const Pit36Case& c = GetParam();
    Pit36Set s;
    TypeText(s.main(), kom_pit36_krs, QStringLiteral("0000012345"));
    s.method(c.method);
    for (const Annex& a : c.annexes)
        typeAll(s.annex(a.kind, a.person), a.amounts);
    typeAll(s.main(), c.typed);
    for (const auto& [cell, value] : c.expected)
        EXPECT_NEAR(s.val(cell), value, 0.001) << cell.toStdString();
}

// A PIT/B of 100,000 revenue and 40,000 costs.
Annex business(std::uint8_t person, double revenue, double costs)
{
    return { FormKind::PITB, person,
             { { B::kom_pitB_dzial_1_przychod, revenue }, { B::kom_pitB_dzial_1_koszt, costs },
               { B::kom_pitB_przychod, revenue }, { B::kom_pitB_koszt, costs }, { B::kom_pitB_dochod, revenue - costs } } };
}

INSTANTIATE_TEST_SUITE_P(Scale2017, Pit36Table, ::testing::Values(
    // PIT/B 100,000 - 40,000 = 60,000 in row 3; less the loss of 5,000 and
    // 10,000 of contributions = 45,000. 45,000 * 0.18 - 556.02 = 7,543.98;
    // less 3,000 health = 4,543.98 -> 4,544 due; 4,000 paid: 544 to pay.
    // 1 % of 4,544 = 45.44 -> 45.40.
    Pit36Case { "business with a loss of an earlier year", 1, { business(1, 100000, 40000) },
        { { kom_pit36_straty_lata_ub, 5000 }, { kom_pit36_ub_spol, 10000 }, { kom_pit36_ub_zdr, 3000 },
          { kom_pit36_doch_dzialanosc_zaliczka, 4000 }, { kom_pit36_suma_wp_zaliczek, 4000 } },
        { { kom_pit36_doch_1_dzial_przychod, 100000 }, { kom_pit36_doch_1_dzial_koszt, 40000 },
          { kom_pit36_doch_1_dzial_dochod, 60000 }, { kom_pit36_doch_1_dzial_strata, 0 },
          { kom_pit36_doch_1_suma_dochod, 60000 }, { kom_pit36_doch_1_suma_zaliczka, 4000 },
          { kom_pit36_dochod_po_odliczeniach_podatnik, 45000 }, { kom_pit36_dochod_do_opodatkownia, 45000 },
          { kom_pit36_podstawa_obliczenia_podatku, 45000 }, { kom_pit36_obliczony_podatek, 7543.98 },
          { kom_pit36_podatek, 7543.98 }, { kom_pit36_podatek_po_odliczeniach, 4543.98 },
          { kom_pit36_podatek_nalezny, 4544 }, { kom_pit36_suma_zaliczek, 4000 },
          { kom_pit36_roznica_podatek_zaliczki, 544 }, { kom_pit36_kwota_do_zaplaty, 544 }, { kom_pit36_nadplata, 0 },
          { kom_pit36_jeden_procent, 45.4 }, { kom_pit36_zal_pitB, 1 } } },
    // A loss of 70,000 claimed against 60,000 of income is allowed 60,000:
    // nothing is left to tax and the 4,000 paid come back.
    Pit36Case { "a loss above the income", 1, { business(1, 100000, 40000) },
        { { kom_pit36_straty_lata_ub, 70000 }, { kom_pit36_doch_dzialanosc_zaliczka, 4000 },
          { kom_pit36_suma_wp_zaliczek, 4000 } },
        { { kom_pit36_straty_lata_ub, 60000 }, { kom_pit36_dochod_po_odliczeniach_podatnik, 0 },
          { kom_pit36_podatek, 0 }, { kom_pit36_podatek_nalezny, 0 }, { kom_pit36_roznica_zaliczki_podatek, 4000 },
          { kom_pit36_nadplata, 4000 }, { kom_pit36_nadplata_zwrot, 4000 }, { kom_pit36_jeden_procent, 0 } } },
    // Taxpayer's pay 40,000 - 1,335 = 38,665; the spouse's PIT/B 50,000 -
    // 20,000 = 30,000 in row 3 of D.2. 68,665 / 2 = 34,332.50 -> 34,333;
    // 2 * (34,333 * 0.18 - 556.02) = 2 * 5,623.92 = 11,247.84 -> 11,248;
    // 3,000 + 5,000 of advances paid: 3,248 to pay; 1 % 112.48 -> 112.40.
    Pit36Case { "joint filing with the spouse's business", 2, { business(2, 50000, 20000) },
        { { kom_pit36_doch_przych_praca, 40000 }, { kom_pit36_doch_koszt_praca, 1335 },
          { kom_pit36_doch_zaliczka_praca, 3000 }, { kom_pit36_doch_dzialanosc_zaliczka_malz, 5000 },
          { kom_pit36_suma_wp_zaliczek, 8000 } },
        { { kom_pit36_doch_1_praca_dochod, 38665 }, { kom_pit36_doch_1_dzial_przychod, 0 },
          { kom_pit36_doch_2_dzial_przychod, 50000 }, { kom_pit36_doch_2_dzial_koszt, 20000 },
          { kom_pit36_doch_2_dzial_dochod, 30000 }, { kom_pit36_doch_2_suma_dochod, 30000 },
          { kom_pit36_doch_2_suma_zaliczka, 5000 }, { kom_pit36_dochod_do_opodatkownia, 68665 },
          { kom_pit36_podstawa_obliczenia_podatku, 34333 }, { kom_pit36_obliczony_podatek, 11247.84 },
          { kom_pit36_podatek_nalezny, 11248 }, { kom_pit36_suma_zaliczek, 8000 },
          { kom_pit36_kwota_do_zaplaty, 3248 }, { kom_pit36_jeden_procent, 112.4 } } },
    // Pay 60,000 - 1,335 = 58,665 and 20,000 of foreign business income
    // (PIT/ZG, art. 27 sec. 9) in row 3: 78,665; 78,665 * 0.18 - 556.02 =
    // 13,603.68. The credit is at most 13,603.68 * 20,000 / 78,665 =
    // 3,458.64 of the 5,000 paid abroad: 10,145.04 -> 10,145; 9,000 paid.
    Pit36Case { "foreign income by the proportional deduction", 1,
        { { FormKind::PITZG, 1,
            { { ZG::kom_pitZG_pozarolnicza_art27_ust9, 20000 }, { ZG::kom_pitZG_pozarolnicza_podatek, 5000 },
              { ZG::kom_pitZG_razem_art27_ust9, 20000 }, { ZG::kom_pitZG_razem_podatek, 5000 } } } },
        { { kom_pit36_doch_przych_praca, 60000 }, { kom_pit36_doch_koszt_praca, 1335 },
          { kom_pit36_doch_zaliczka_praca, 9000 }, { kom_pit36_suma_wp_zaliczek, 9000 } },
        { { kom_pit36_doch_1_dzial_przychod, 20000 }, { kom_pit36_doch_1_dzial_dochod, 20000 },
          { kom_pit36_doch_1_suma_dochod, 78665 }, { kom_pit36_dochody_zagranica_podatnik, 0 },
          { kom_pit36_obliczony_podatek, 13603.68 }, { kom_pit36_podatek_zagranica_podatnik, 3458.64 },
          { kom_pit36_podatek, 10145.04 }, { kom_pit36_podatek_nalezny, 10145 }, { kom_pit36_kwota_do_zaplaty, 1145 },
          { kom_pit36_zal_pitZG, 1 } } },
    // Pay 30,000 - 1,335 = 28,665 and the child's rent 10,000 - 2,000 =
    // 8,000 (PIT/M) with 800 of advance: 36,665 * 0.18 - 556.02 = 6,043.68
    // -> 6,044; advances 4,000 + 800 = 4,800: 1,244 to pay.
    Pit36Case { "income of a minor child", 1,
        { { FormKind::PITM, 1,
            { { M::kom_pitM_najem_przychod, 10000 }, { M::kom_pitM_najem_koszt, 2000 },
              { M::kom_pitM_najem_zaliczka, 800 }, { M::kom_pitM_dochod, 8000 }, { M::kom_pitM_zaliczka, 800 } } } },
        { { kom_pit36_doch_przych_praca, 30000 }, { kom_pit36_doch_koszt_praca, 1335 },
          { kom_pit36_doch_zaliczka_praca, 4000 }, { kom_pit36_suma_wp_zaliczek, 4800 } },
        { { kom_pit36_dochod_dzieci_podatnik, 8000 }, { kom_pit36_zaliczka_dzieci_podatnik, 800 },
          { kom_pit36_dochod_po_odliczeniach_podatnik, 36665 }, { kom_pit36_obliczony_podatek, 6043.68 },
          { kom_pit36_podatek_nalezny, 6044 }, { kom_pit36_suma_zaliczek, 4800 },
          { kom_pit36_roznica_podatek_zaliczki, 1244 }, { kom_pit36_kwota_do_zaplaty, 1244 } } },
    // PIT/B 80,000 - 30,000 = 50,000, of which 20,000 exempt in the zone:
    // 30,000 * 0.18 - 556.02 = 4,843.98 -> 4,844 to pay.
    Pit36Case { "special economic zone relief", 1, { business(1, 80000, 30000) },
        { { kom_pit36_dochod_zw_podatnik, 20000 } },
        { { kom_pit36_dochod_po_odliczeniach_podatnik, 50000 }, { kom_pit36_dochod_zw_podatnik, 20000 },
          { kom_pit36_dochod_do_opodatkownia, 30000 }, { kom_pit36_obliczony_podatek, 4843.98 },
          { kom_pit36_podatek_nalezny, 4844 }, { kom_pit36_kwota_do_zaplaty, 4844 } } },
    // 60,000 of zone income claimed against 50,000 is allowed 50,000.
    Pit36Case { "zone income above the income", 1, { business(1, 80000, 30000) },
        { { kom_pit36_dochod_zw_podatnik, 60000 } },
        { { kom_pit36_dochod_zw_podatnik, 50000 }, { kom_pit36_dochod_do_opodatkownia, 0 },
          { kom_pit36_podatek, 0 }, { kom_pit36_kwota_do_zaplaty, 0 } } },
    // PIT/B 60,000 less 10,000 of contributions = 50,000; the PIT/BR's
    // 15,000 of qualified costs fit: 35,000 * 0.18 - 556.02 = 5,743.98.
    Pit36Case { "research and development relief", 1,
        { business(1, 100000, 40000),
          { FormKind::PITBR, 1,
            { { BR::kom_pitBR_koszty_kwa_26eust8, 15000 }, { BR::kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona, 15000 } } } },
        { { kom_pit36_ub_spol, 10000 } },
        { { kom_pit36_odliczenia_pitbr_podatnik, 15000 }, { kom_pit36_odliczenie_kosztow_kwalifikowanych_podatnik, 15000 },
          { kom_pit36_kwota_kosztow_kwalifikowanych_art26eust8_podatnik, 0 },
          { kom_pit36_dochod_do_opodatkownia, 35000 }, { kom_pit36_obliczony_podatek, 5743.98 },
          { kom_pit36_zal_pitBR, 1 } } },
    // With 50,000 of contributions only 10,000 is left: 10,000 of the costs
    // are deducted now and 5,000 wait for later years.
    Pit36Case { "research costs above the income left", 1,
        { business(1, 100000, 40000),
          { FormKind::PITBR, 1,
            { { BR::kom_pitBR_koszty_kwa_26eust8, 15000 }, { BR::kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona, 15000 } } } },
        { { kom_pit36_ub_spol, 50000 } },
        { { kom_pit36_odliczenie_kosztow_kwalifikowanych_podatnik, 10000 },
          { kom_pit36_kwota_kosztow_kwalifikowanych_art26eust8_podatnik, 5000 },
          { kom_pit36_dochod_do_opodatkownia, 0 }, { kom_pit36_podatek, 0 } } },
    // A pension of 30,000: 30,000 * 0.18 - 556.02 = 4,843.98 -> 4,844; 5,000
    // withheld: 156 back; 1 % 48.44 -> 48.40.
    Pit36Case { "overpayment", 1, {},
        { { kom_pit36_doch_przych_emerytury, 30000 }, { kom_pit36_doch_zaliczka_emerytury, 5000 },
          { kom_pit36_suma_wp_zaliczek, 5000 } },
        { { kom_pit36_doch_1_renty_dochod, 30000 }, { kom_pit36_podatek_nalezny, 4844 },
          { kom_pit36_roznica_zaliczki_podatek, 156 }, { kom_pit36_kwota_do_zaplaty, 0 }, { kom_pit36_nadplata, 156 },
          { kom_pit36_nadplata_zwrot, 156 }, { kom_pit36_jeden_procent, 48.4 } } }));

// A pension of 38,665: 38,665 * 0.18 - 556.02 = 6,403.68, less 1,893.17 of
// health insurance leaves 4,510.51. Two PIT/O annexes each claim 5,000 of
// art. 27 relief: the first is allowed 4,510.51, the second what the first
// leaves, 0. The tax due is 0 and only the 3,000 withheld come back.
TEST(Pit36TwoPitO, DeductionsFromTaxTogetherAtMostTheTax)
{
    Pit36Set s;
    s.method(1);
    typeAll(s.main(), { { kom_pit36_doch_przych_emerytury, 38665 }, { kom_pit36_doch_zaliczka_emerytury, 3000 },
                        { kom_pit36_ub_zdr, 1893.17 }, { kom_pit36_suma_wp_zaliczek, 3000 } });
    TQvrReport& first = s.annex(FormKind::PITO, 1, 0);
    TQvrReport& second = s.annex(FormKind::PITO, 1, 1);
    TypeAmount(first, O::kom_pitO_ulga_art27_podatnik, 5000);
    TypeAmount(second, O::kom_pitO_ulga_art27_podatnik, 5000);
    EXPECT_NEAR(first.FindCell(O::kom_pitO_ulga_art27_podatnik)->GetValueAsFloat(), 4510.51, 0.001);
    EXPECT_NEAR(second.FindCell(O::kom_pitO_ulga_art27_podatnik)->GetValueAsFloat(), 0, 0.001);
    EXPECT_NEAR(s.val(kom_pit36_odliczenia_czescc_pito_podatnik), 4510.51, 0.001);
    EXPECT_EQ(s.val(kom_pit36_podatek_nalezny), 0);
    EXPECT_EQ(s.val(kom_pit36_kwota_do_zaplaty), 0);
    EXPECT_EQ(s.val(kom_pit36_nadplata), 3000);
}

// The same deductions from income spread over two annexes share the
// person's limit: a pension of 20,000 takes 15,000 of IKZE on the first
// annex and only the remaining 5,000 of the second's 10,000.
TEST(Pit36TwoPitO, DeductionsFromIncomeTogetherAtMostTheIncome)
{
    Pit36Set s;
    s.method(1);
    TypeAmount(s.main(), kom_pit36_doch_przych_emerytury, 20000);
    TQvrReport& first = s.annex(FormKind::PITO, 1, 0);
    TQvrReport& second = s.annex(FormKind::PITO, 1, 1);
    TypeAmount(first, O::kom_pitO_IKZE_podatnik, 15000);
    TypeAmount(second, O::kom_pitO_IKZE_podatnik, 10000);
    EXPECT_EQ(second.FindCell(O::kom_pitO_IKZE_podatnik)->GetValueAsFloat(), 5000);
    EXPECT_EQ(s.val(kom_pit36_odliczenia_czescb_pito_podatnik), 20000);
    EXPECT_EQ(s.val(kom_pit36_dochod_do_opodatkownia), 0);
}

// Every calculated amount of the form and its annexes.
QMap<QString, double> calculated(TQvrReport& form)
{
    QMap<QString, double> values;
    auto collect = [&](TQvrReport& r, const QString& prefix) {
        for (TQvrCustomCell* cell : r.CellList()) {
            const TQvrValueKind kind = cell->ValueKind;
            if (cell->CellType == etCalculated
                && (kind == TQvrValueKind::Float || kind == TQvrValueKind::Money || kind == TQvrValueKind::Integer))
                values[prefix + cell->Name()] = cell->GetValueAsFloat();
        }
    };
    collect(form, QString());
    for (int i = 0; i < form.Annexes()->Count(); ++i) {
        TQvrReport& a = *form.Annexes()->GetItem(i);
        collect(a, a.ReportName + QString::number(a.AnnexNumber) + QLatin1Char(':'));
    }
    return values;
}

void expectSame(const QMap<QString, double>& expected, const QMap<QString, double>& actual, const char* when)
{
    ASSERT_EQ(expected.keys(), actual.keys()) << when;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_NEAR(actual.value(it.key()), it.value(), 1e-9) << when << ": " << it.key().toStdString();
}

// A pension of 80,000, 1,000 of rehabilitation on a PIT/O and interest on a
// PIT/D. The PIT/O part B comes first (1,000 of 80,000), the interest next,
// against the 79,000 it leaves, the housing expenses last.
struct StabilityCase {
    const char* what;
    double interest;
    bool pitDFirst;
    Values expected;
};

void PrintTo(const StabilityCase& c, std::ostream* os) { *os << c.what; }

class Pit36Stability : public ::testing::TestWithParam<StabilityCase> {};

QString savedSet(const StabilityCase& c)
{
    Pit36Set s;
    s.method(1);
    TypeAmount(s.main(), kom_pit36_doch_przych_emerytury, 80000);
    auto addPitO = [&] { TypeAmount(s.annex(FormKind::PITO), O::kom_pitO_rehabilitacja_podatnik, 1000); };
    auto addPitD = [&] { TypeAmount(s.annex(FormKind::PITD), D::kom_pitD_kwota_odsetek, c.interest); };
    if (c.pitDFirst) {
        addPitD();
        addPitO();
    } else {
        addPitO();
        addPitD();
    }
    s.main().SaveData();
    return s.set.store.SaveToText();
}

// The saved set opened again, its forms added in the order they were saved.
// `annexByAnnex` loads each annex on its own before the return; otherwise
// the return is loaded cold with its annexes.
std::unique_ptr<Pit36Set> opened(const QString& text, const StabilityCase& c, bool annexByAnnex)
{
    auto s = std::make_unique<Pit36Set>(text);
    const TFormKind order[] = { c.pitDFirst ? FormKind::PITD : FormKind::PITO, c.pitDFirst ? FormKind::PITO : FormKind::PITD };
    for (const TFormKind kind : order) {
        TQvrReport& annex = s->annex(kind);
        if (annexByAnnex)
            annex.LoadData();
    }
    if (!annexByAnnex)
        s->main().LoadData();
    return s;
}

TEST_P(Pit36Stability, EveryRecalculationGivesOneResult)
{
    const StabilityCase& c = GetParam();
    const QString text = savedSet(c);
    for (const bool annexByAnnex : { false, true }) {
        auto s = opened(text, c, annexByAnnex);
        const QMap<QString, double> first = calculated(s->main());
        for (const auto& [cell, value] : c.expected)
            EXPECT_NEAR(first.value(cell), value, 0.001) << cell.toStdString() << (annexByAnnex ? " annex by annex" : " cold");
        for (int n = 1; n <= 3; ++n) {
            s->main().Calculate(nullptr);
            expectSame(first, calculated(s->main()), annexByAnnex ? "annex by annex" : "cold");
        }
        // Recalculating an annex on its own comes to the same.
        s->main().Annexes()->GetItem(0)->Calculate(nullptr);
        expectSame(first, calculated(s->main()), "after an annex");
    }
}

INSTANTIATE_TEST_SUITE_P(PitOBeforePitD, Pit36Stability, ::testing::Values(
    // 90,000 of interest against 79,000: all of it goes, nothing is taxed.
    StabilityCase { "interest above the income", 90000, false,
        { { QStringLiteral("PIT/D0:") + D::kom_pitD_kwota_odsetek_pit36_37, 79000 },
          { kom_pit36_odliczenia_czescb_pito_podatnik, 1000 }, { kom_pit36_ulga_odsetkowa_pitd, 79000 },
          { kom_pit36_dochod_do_opodatkownia, 0 }, { kom_pit36_podatek, 0 } } },
    StabilityCase { "interest above the income, PIT/D added first", 90000, true,
        { { kom_pit36_ulga_odsetkowa_pitd, 79000 }, { kom_pit36_dochod_do_opodatkownia, 0 }, { kom_pit36_podatek, 0 } } },
    // 80,000 - 1,000 - 50,000 = 29,000: 29,000 * 0.18 - 556.02 = 4,663.98.
    StabilityCase { "interest within the income", 50000, true,
        { { kom_pit36_ulga_odsetkowa_pitd, 50000 }, { kom_pit36_dochod_do_opodatkownia, 29000 },
          { kom_pit36_podatek, 4663.98 } } }));

// Every annex kind of PIT-36 whose calculation the program has, with amounts
// typed in; the set saved into the database and opened again computes the
// same.
TEST(Pit36RoundTrip, OpenedSetComputesTheSame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TdmBazaDanych db(dir.path());
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    ASSERT_TRUE(db.Open().ok);
    QSqlQuery q(db.Database());
    ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
    ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
    TestServices services(&db);
    services.services.DataUiHooks.EditSetNameAndNote = [](QString& name, QString&) {
        name = QStringLiteral("PIT-36 z załącznikami");
        return true;
    };

    const std::vector<Annex> annexes = {
        business(1, 100000, 40000),
        business(2, 50000, 20000),
        { FormKind::PITZ, 1, { { Z::kom_pitZ_przych_b3, 10000 }, { Z::kom_pitZ_koszt_b3, 4000 } } },
        { FormKind::PITZG, 1, { { ZG::kom_pitZG_pozarolnicza_art27_ust8, 10000 }, { ZG::kom_pitZG_razem_art27_ust8, 10000 } } },
        { FormKind::PITM, 2, { { M::kom_pitM_najem_przychod, 6000 }, { M::kom_pitM_dochod, 6000 } } },
        { FormKind::SSER, 1, {} },
        { FormKind::PITBR, 1, { { BR::kom_pitBR_koszty_kwa_26eust8, 3000 },
                                { BR::kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona, 3000 } } },
        { FormKind::PITDS, 2, { { DS::kom_pitDS_przych_lacznie, 7000 }, { DS::kom_pitDS_koszt_lacznie, 2000 } } },
        { FormKind::PITO, 1, { { O::kom_pitO_rehabilitacja_podatnik, 1000 }, { O::kom_pitO_ulga_art27_podatnik, 500 } } },
        { FormKind::PITD, 1, { { D::kom_pitD_kwota_odsetek, 2000 } } },
    };
    auto carried = [](TFormKind kind) { return GetAnnexCalcClass(kind) != nullptr; };
    QMap<QString, double> before;
    {
        Pit36Set s(services, 0);
        s.set.store.GetGlobalNode()->SetInt(QStringLiteral("pod_DBID"), 1);
        std::vector<std::pair<TQvrReport*, const Annex*>> made;
        for (const Annex& a : annexes) {
            if (carried(a.kind))
                made.emplace_back(&s.annex(a.kind, a.person), &a);
        }
        // Loading the return once its annexes are there, as opening the set
        // does, lets the spouse's PIT/DS lock the farm row.
        s.main().LoadData();
        s.method(2);
        TypeText(s.main(), kom_pit36_krs, QStringLiteral("0000270809"));
        typeAll(s.main(), { { kom_pit36_doch_przych_praca, 40000 }, { kom_pit36_doch_koszt_praca, 1335 },
                            { kom_pit36_doch_zaliczka_praca, 3000 }, { kom_pit36_ub_zdr, 2000 },
                            { kom_pit36_suma_wp_zaliczek, 3000 } });
        for (const auto& [annex, a] : made)
            typeAll(*annex, a->amounts);
        before = calculated(s.main());
        s.main().SaveData();
        ASSERT_TRUE(s.set.store.SaveToDatabase());
    }
    ASSERT_GT(before.value(kom_pit36_podatek_nalezny), 0);

    const qint64 saved = db.FindDeclarationSet(QStringLiteral("PIT-36 Z ZAŁĄCZNIKAMI"));
    ASSERT_GT(saved, 0);
    Pit36Set opened(services, saved);
    for (const Annex& a : annexes) {
        if (carried(a.kind))
            opened.annex(a.kind, a.person);
    }
    opened.main().LoadData();
    expectSame(before, calculated(opened.main()), "opened");
    EXPECT_TRUE(opened.main().FindCell(kom_pit36_sposob_2)->GetValueAsBoolean());
    EXPECT_EQ(opened.main().FindCell(kom_pit36_krs)->GetValueAsString(), QStringLiteral("0000270809"));
}

// Loading: the identification of both persons from the set's data, the
// contact line, and a PIT/DS that makes the farm row calculated.
TEST(Pit36Load, FillsTheHeaderAndLocksTheFarmRowUnderAPitDS)
{
    CalcSet set;
    TKreatorDaneNode* g = set.store.GetGlobalNode();
    g->SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
    g->SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Nowak"));
    g->SetString(QStringLiteral("mal_PESEL_NIP"), QStringLiteral("1234567890"));
    g->SetBool(QStringLiteral("malzonek_wybr"), true);
    g->SetInt(QStringLiteral("pod_czy_telefon_email"), 1);
    g->SetString(QStringLiteral("pod_telefon"), QStringLiteral("600100200"));
    g->SetString(QStringLiteral("pod_email"), QStringLiteral("jan@example.com"));
    const int index = set.store.Forms().AddForm(FormKind::PIT36, 1, nullptr);
    ASSERT_GE(index, 0);
    TQvrReport& r = *set.store.Forms().GetForm(index);
    r.LoadData();
    EXPECT_EQ(r.FindCell(kom_pit36_rok)->GetValueAsInteger(), 2017);
    EXPECT_EQ(r.FindCell(kom_pit36_nazwisko_podatnik)->GetValueAsString(), QStringLiteral("Nowak"));
    EXPECT_TRUE(r.FindCell(kom_pit36_NIP_PESEL_podatnik)->CellText.startsWith(QStringLiteral("</sS>")));
    EXPECT_TRUE(r.FindCell(kom_pit36_NIP_PESEL_malzonek)->CellText.contains(QStringLiteral("</sS>numer PESEL")));
    EXPECT_EQ(r.FindCell(kom_pit36_inne)->GetValueAsString(), QStringLiteral("600100200, jan@example.com"));
    // Active declarations with a spouse: a new form files jointly.
    EXPECT_TRUE(r.FindCell(kom_pit36_cel_1)->GetValueAsBoolean());
    EXPECT_TRUE(r.FindCell(kom_pit36_sposob_2)->GetValueAsBoolean());
    EXPECT_EQ(r.FindCell(kom_pit36_doch_przych_rolna)->CellType, etEditable);

    set.store.Forms().AddAnnex(index, FormKind::PITDS, 1, nullptr, 0);
    r.LoadData();
    EXPECT_EQ(r.FindCell(kom_pit36_doch_przych_rolna)->CellType, etCalculated);
    EXPECT_EQ(r.FindCell(kom_pit36_doch_koszt_rolna)->CellType, etCalculated);
    EXPECT_EQ(r.FindCell(kom_pit36_doch_przych_rolna_malz)->CellType, etEditable);
}

// Printing a correction leaves out the 1 % allocation.
TEST(Pit36Print, CorrectionPrintsNoAllocation)
{
    Pit36Set s;
    TypeText(s.main(), kom_pit36_krs, QStringLiteral("0000012345"));
    typeAll(s.main(), { { kom_pit36_doch_przych_emerytury, 30000 } });
    TypeTick(s.main(), kom_pit36_cel_2);
    ASSERT_GT(s.val(kom_pit36_jeden_procent), 0);
    s.main().DoPrint();
    EXPECT_EQ(s.main().FindCell(kom_pit36_krs)->GetValueAsString(), QString());
    EXPECT_EQ(s.val(kom_pit36_jeden_procent), 0);
}

} // namespace
