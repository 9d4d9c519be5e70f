// PIT-28 with its annexes: the revenue of PIT-28A and PIT-28B per rate, the
// deductions shared out to the rates, the lump sums, the deductions from
// the lump sum through PIT/O and PIT/D, the amount due and the 1 %; the
// limits the return sets for PIT/O and PIT/D; loading, printing and a set
// saved and opened again. Each case's working is written beside it.
#include "CalcSet.h"
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT28B.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "PitOSeries_U.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

#include <QMap>

#include <optional>

using namespace zen::test;

using namespace cells::PIT28;
using namespace cells::PIT28A;
using namespace cells::PIT28B;
using namespace cells::PITD;
using namespace cells::PITO;

namespace {

// A set holding one person's PIT-28 with the program's calculations; its
// annexes are added as the declaration choice adds them.
class Pit28Set {
public:
    explicit Pit28Set(std::uint8_t person = 1, SetStart start = {}) : set(start), m_person(person)
    {
        m_index = set.store.Forms().AddForm(FormKind::PIT28, person, nullptr);
        EXPECT_GE(m_index, 0) << "PIT-28 template";
        main().LoadData();
    }
    TQvrReport& main() const { return *set.store.Forms().GetForm(m_index); }
    // An annex of the form's person unless another is named.
    TQvrReport& annex(TFormKind kind, int number = 0, std::optional<std::uint8_t> person = {})
    {
        const int i = set.store.Forms().AddAnnex(m_index, kind, person.value_or(m_person), nullptr, number);
        EXPECT_GE(i, 0) << FormDisplayNames[kind].toStdString();
        return *main().Annexes()->GetItem(i);
    }
    double val(const QString& name) const { return main().FindCell(name)->GetValueAsFloat(); }

    CalcSet set;

private:
    std::uint8_t m_person;
    int m_index = -1;
};

double val(TQvrReport& r, const QString& name) { return r.FindCell(name)->GetValueAsFloat(); }

// Every calculated amount of the return and its annexes.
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
    for (int i = 0; i < form.Annexes()->Count(); ++i)
        collect(*form.Annexes()->GetItem(i), QString::number(i) + QLatin1Char(':'));
    return values;
}

// What the program does when it recalculates a set: each form, then each of
// its annexes.
void recalculateSet(TKreatorDane& store)
{
    const TDeklaracjeLista& forms = store.Forms();
    for (int i = 0; i < forms.Count(); ++i) {
        TQvrReport* form = forms.GetForm(i);
        form->Calculate(nullptr);
        for (int a = 0; a < form->Annexes()->Count(); ++a)
            form->Annexes()->GetItem(a)->Calculate(nullptr);
    }
}

// ---------------------------------------------------------------- revenue

// Two PIT-28A and one PIT-28B of the taxpayer, and a PIT-28A of the spouse
// that the taxpayer's return leaves out:
//   PIT-28A 1: 3 % 40,000; rental 12,000; processed products 1,000.
//   PIT-28A 2: 3 % 10,000; 10 % 6,000; 17 % determined by the authority 4,000.
//   PIT-28B:   50 % of a partnership with 8.5 % 10,000 and 8.5 % determined
//              2,000 (5,000 and 1,000); 25 % of one with 3 % 8,000 (2,000).
// Rates: 2 % 1,000; 3 % 40,000 + 10,000 + 2,000 = 52,000; 8.5 % 12,000 +
// 5,000 = 17,000; 10 % 6,000; together 76,000. Determined: 17 % 4,000, 8.5 %
// 1,000, together 5,000. No deductions: the bases are the revenue, the lump
// sums 20.00 + 1,560.00 + 1,445.00 + 600.00 = 3,625.00; on the determined
// revenue 0.85 * 4,000 + 0.425 * 1,000 = 3,825, more than 0.75 * 5,000 =
// 3,750, which applies: 7,375.00 in all.
TEST(Pit28Revenue, AnnexesOfThePersonSummedPerRate)
{
    Pit28Set r;
    TypeAmounts(r.annex(FormKind::PIT28A, 0), { { kom_pit28A_3_wl, 40000 }, { kom_pit28A_85_najem, 12000 },
                                                { kom_pit28A_2_przetworzone, 1000 } });
    TypeAmounts(r.annex(FormKind::PIT28A, 1), { { kom_pit28A_3_wl, 10000 }, { kom_pit28A_10_wl, 6000 },
                                                { kom_pit28A_17_organ, 4000 } });
    TypeAmounts(r.annex(FormKind::PIT28B, 0),
                { { kom_pit28B_spolka_1_udzial, 50 }, { kom_pit28B_spolka_1_przychod_85, 10000 },
                  { kom_pit28B_spolka_1_przychod_art17_85, 2000 }, { kom_pit28B_spolka_2_udzial, 25 },
                  { kom_pit28B_spolka_2_przychod_3, 8000 } });
    TypeAmount(r.annex(FormKind::PIT28A, 0, 2), kom_pit28A_3_wl, 99999);
    recalculateSet(r.set.store);

    const struct {
        cells::TCellName cell;
        double expected;
    } cases[] = {
        { kom_pit28_przychod_3_wl_nazwisko, 50000 },  { kom_pit28_przychod_10_wl_nazwisko, 6000 },
        { kom_pit28_przychod_razem_wl_nazwisko, 56000 }, { kom_pit28_przychod_3_sp, 2000 },
        { kom_pit28_przychod_85_sp, 5000 },           { kom_pit28_przychod_razem_sp, 7000 },
        { kom_pit28_przychod_85_najem, 12000 },       { kom_pit28_przychod_razem_najem, 12000 },
        { kom_pit28_przychod_2_przetworzone, 1000 },  { kom_pit28_przychod_2_razem, 1000 },
        { kom_pit28_przychod_3_razem, 52000 },        { kom_pit28_przychod_85_razem, 17000 },
        { kom_pit28_przychod_10_razem, 6000 },        { kom_pit28_przychod_razem_razem, 76000 },
        { kom_pit28_przychod_17_razem_art17, 4000 },  { kom_pit28_przychod_85_razem_art17, 1000 },
        { kom_pit28_przychod_razem_razem_art17, 5000 },
        // Shares of 81,000, in per cent to two decimals.
        { kom_pit28_przychod_2_razem_udzial, 1.23 },  { kom_pit28_przychod_3_razem_udzial, 64.20 },
        { kom_pit28_przychod_85_razem_udzial, 20.99 }, { kom_pit28_przychod_10_razem_udzial, 7.41 },
        { kom_pit28_przychod_17_razem_art17_udzial, 4.94 }, { kom_pit28_przychod_85_razem_art17_udzial, 1.23 },
        { kom_pit28_podstawa_podatku_3, 52000 },      { kom_pit28_podstawa_podatku_organ, 5000 },
        { kom_pit28_kwota_przy_po_odliczeniach, 81000 },
        { kom_pit28_ryczalt_2, 20 },                  { kom_pit28_ryczalt_3, 1560 },
        { kom_pit28_ryczalt_85, 1445 },               { kom_pit28_ryczalt_10, 600 },
        { kom_pit28_ryczalt_organ, 3750 },            { kom_pit28_ryczalt_od_przy_ewidenc, 7375 },
        { kom_pit28_podatek_nalezny, 7375 },          { kom_pit28_kwota_do_zaplaty, 7375 },
        // Annexes of both persons are counted.
        { kom_pit28_zal_pit28A, 3 },                  { kom_pit28_zal_pit28B, 1 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(r.val(c.cell), c.expected, 1e-9) << c.cell.toString().toStdString();
}

// The person's share of each partnership's revenue, per rate.
TEST(Pit28B, SharesOfThePartnerships)
{
    struct Case {
        const char* name;
        double share1, revenue1, art17First, share2, revenue2;
        double personsRevenue1, total85, totalArt17_85, total3;
    };
    const Case cases[] = {
        // 50 % of 10,000 and of 2,000 determined: 5,000 and 1,000; the
        // partnership's revenue 12,000, the person's 6,000. The second is empty.
        { "one partnership", 50, 10000, 2000, 0, 0, 6000, 5000, 1000, 0 },
        // 25 % of the second's 3 % revenue of 8,000 adds 2,000 at 3 %.
        { "two partnerships", 50, 10000, 2000, 25, 8000, 6000, 5000, 1000, 2000 },
        // A share above 100 is taken as entered: 150 % of 10,000.
        { "share above 100", 150, 10000, 0, 0, 0, 15000, 15000, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pit28Set r;
        TQvrReport& b = r.annex(FormKind::PIT28B);
        TypeAmounts(b, { { kom_pit28B_spolka_1_udzial, c.share1 }, { kom_pit28B_spolka_1_przychod_85, c.revenue1 },
                         { kom_pit28B_spolka_1_przychod_art17_85, c.art17First },
                         { kom_pit28B_spolka_2_udzial, c.share2 }, { kom_pit28B_spolka_2_przychod_3, c.revenue2 } });
        EXPECT_NEAR(val(b, kom_pit28B_spolka_1_przychod), c.revenue1 + c.art17First, 1e-9);
        EXPECT_NEAR(val(b, kom_pit28B_spolka_1_przychod_podatnika), c.personsRevenue1, 1e-9);
        EXPECT_NEAR(val(b, kom_pit28B_przychod_razem_85), c.total85, 1e-9);
        EXPECT_NEAR(val(b, kom_pit28B_przychod_razem_art17_85), c.totalArt17_85, 1e-9);
        EXPECT_NEAR(val(b, kom_pit28B_przychod_razem_3), c.total3, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_przychod_85_sp), c.total85, 1e-9);
    }
}

// The number of PIT-28B annexes stands on each of them, of either person.
TEST(Pit28B, CountsEveryAnnexOfTheReturn)
{
    Pit28Set r;
    TQvrReport& first = r.annex(FormKind::PIT28B, 0);
    TQvrReport& second = r.annex(FormKind::PIT28B, 1);
    TQvrReport& spouses = r.annex(FormKind::PIT28B, 0, 2);
    recalculateSet(r.set.store);
    for (TQvrReport* b : { &first, &second, &spouses })
        EXPECT_EQ(b->FindCell(kom_pit28B_liczba_zal)->GetValueAsInteger(), 3);
}

// ---------------------------------------------------------------- rates

struct RateCase {
    const char* name;
    TypedAmounts annexA; // typed into one PIT-28A
    double socialContributions;
    std::vector<std::pair<QString, double>> expected;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class Pit28Rates : public ::testing::TestWithParam<RateCase> {};

TEST_P(Pit28Rates, DeductionsSharedOutAndLumpSums)
{
    const RateCase& c = GetParam();
    Pit28Set r;
    TypeAmounts(r.annex(FormKind::PIT28A), c.annexA);
    TypeAmount(r.main(), kom_pit28_ub_spol, c.socialContributions);
    for (const auto& [cell, expected] : c.expected)
        EXPECT_NEAR(r.val(cell), expected, 1e-9) << cell.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pit28Rates,
    ::testing::Values(
        // 8.5 % alone: share 100.00, all 1,000.00 of deductions on it; base
        // 99,000, lump sum 8,415.00.
        RateCase{ "one rate",
                  { { kom_pit28A_85_wl, 100000 } },
                  1000,
                  { { kom_pit28_przychod_85_razem_udzial, 100 },
                    { kom_pit28_odl_przy_85, 1000 },
                    { kom_pit28_podstawa_podatku_85, 99000 },
                    { kom_pit28_ryczalt_85, 8415 },
                    { kom_pit28_ryczalt_od_przy_ewidenc, 8415 } } },
        // Three equal rates: 33.33 % each, so 900 * 0.3333 = 299.97 is allotted
        // to each and 0.09 stays unallotted; the bases 29,700.03 come to
        // 29,700. Lump sums 891.00, 1,633.50 and 2,970.00.
        RateCase{ "shares rounded before the allotment",
                  { { kom_pit28A_3_wl, 30000 }, { kom_pit28A_55_wl, 30000 }, { kom_pit28A_10_wl, 30000 } },
                  900,
                  { { kom_pit28_przychod_3_razem_udzial, 33.33 },
                    { kom_pit28_odl_przy_3, 299.97 },
                    { kom_pit28_odl_przy_55, 299.97 },
                    { kom_pit28_odl_przy_10, 299.97 },
                    { kom_pit28_podstawa_podatku_55, 29700 },
                    { kom_pit28_kwota_przy_po_odliczeniach, 89100 },
                    { kom_pit28_ryczalt_3, 891 },
                    { kom_pit28_ryczalt_55, 1633.5 },
                    { kom_pit28_ryczalt_10, 2970 } } },
        // 10,000 determined by the authority at 17 %: 0.85 * 10,000 = 8,500
        // is more than 0.75 * 10,000 = 7,500, which applies.
        RateCase{ "determined revenue capped at 75 %",
                  { { kom_pit28A_17_organ, 10000 } },
                  0,
                  { { kom_pit28_przychod_17_razem_art17_udzial, 100 },
                    { kom_pit28_podstawa_podatku_organ, 10000 },
                    { kom_pit28_ryczalt_organ, 7500 },
                    { kom_pit28_ryczalt_od_przy_ewidenc, 7500 } } },
        // 2,000 determined at 3 % and 8,000 at 8.5 % with 1,000 deducted:
        // shares 20 % and 80 %, 200 and 800 allotted; 0.15 * 1,800 = 270 is
        // under the cap of 1,500; 8.5 % of 7,200 = 612.00.
        RateCase{ "determined revenue shares the deductions",
                  { { kom_pit28A_3_organ, 2000 }, { kom_pit28A_85_wl, 8000 } },
                  1000,
                  { { kom_pit28_odl_przy_organ, 200 },
                    { kom_pit28_odl_przy_85, 800 },
                    { kom_pit28_podstawa_podatku_organ, 1800 },
                    { kom_pit28_ryczalt_organ, 270 },
                    { kom_pit28_ryczalt_85, 612 },
                    { kom_pit28_ryczalt_od_przy_ewidenc, 882 } } },
        // Nothing at all: every share, allotment, base and lump sum is 0.
        RateCase{ "no revenue",
                  {},
                  0,
                  { { kom_pit28_przychod_3_razem_udzial, 0 },
                    { kom_pit28_odl_ogolem, 0 },
                    { kom_pit28_kwota_przy_po_odliczeniach, 0 },
                    { kom_pit28_ryczalt_od_przy_ewidenc_1, 0 },
                    { kom_pit28_podatek_nalezny, 0 } } }));

// ---------------------------------------------------------------- deductions

struct DeductionCase {
    const char* name;
    int children; // of the taxpayer, the whole year
    double childRelief, due, toPay, overpaid;
};

// Revenue 3 % 50,000, rental 8.5 % 20,000, 17 % 10,000: 80,000, shares
// 62.50, 25.00 and 12.50. Losses 1,000, social contributions 4,000 and an
// IKZE payment of 2,000 on PIT/O: 7,000 to share out, 4,375, 1,750 and 875.
// Bases 45,625, 18,250 and 9,125; lump sums 1,368.75, 1,551.25 and 1,551.25,
// 4,471.25 in all. Health contribution 3,000, which leaves 1,471.25 for the
// PIT/O deductions from the lump sum. Advances paid 300.
TEST(Pit28Deductions, SeveralRatesAndTheChildReliefThroughPitO)
{
    const DeductionCase cases[] = {
        // One child: 1,112.04. 4,471.25 - 3,000 - 1,112.04 = 359.21, due 359;
        // 59 to pay; 1 % of 359 cut to tens of groszy: 3.50.
        { "one child", 1, 1112.04, 359, 59, 0 },
        // Two children: 2,224.08 of relief, only 1,471.25 deductible; nothing
        // due, the advances are overpaid.
        { "two children", 2, 1471.25, 0, 0, 300 },
    };
    for (const DeductionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pit28Set r;
        TypeAmounts(r.annex(FormKind::PIT28A), { { kom_pit28A_3_wl, 50000 }, { kom_pit28A_85_najem, 20000 },
                                                 { kom_pit28A_17_wl, 10000 } });
        TypeAmounts(r.main(), { { kom_pit28_straty_lata_ub, 1000 }, { kom_pit28_ub_spol, 4000 },
                                { kom_pit28_ub_zdr, 3000 }, { kom_pit28_kwota_wplaconego_ryczaltu, 300 } });
        TypeText(r.main(), kom_pit28_krs, QStringLiteral("0000012345"));
        TQvrReport& o = r.annex(FormKind::PITO);
        TypeAmount(o, kom_pitO_IKZE_podatnik, 2000);
        for (int n = 0; n < c.children; ++n) {
            TypeText(o, Children[size_t(n)].Pesel, QStringLiteral("1021011234%1").arg(n));
            TypeTick(o, Children[size_t(n)].Parents[0].WholeYear);
        }
        recalculateSet(r.set.store);

        EXPECT_NEAR(r.val(kom_pit28_odl_czescB_pitO), 2000, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_przy_po_odliczeniach), 73000, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_odl_ogolem), 7000, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_odl_przy_3), 4375, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_odl_przy_85), 1750, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_odl_przy_17), 875, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_podstawa_podatku_3), 45625, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_ryczalt_3), 1368.75, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_ryczalt_85), 1551.25, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_ryczalt_17), 1551.25, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_ryczalt_od_przy_ewidenc_1), 4471.25, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_ub_zdr), 3000, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_odl_czescC_pitO), c.childRelief, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_podatek_nalezny), c.due, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_kwota_do_zaplaty), c.toPay, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_kwota_nadplaty), c.overpaid, 1e-9);
        EXPECT_NEAR(r.val(kom_pit28_kwota_1procent), std::trunc(c.due / 10) / 10, 1e-9);
        EXPECT_EQ(r.main().FindCell(kom_pit28_zal_pitO)->GetValueAsInteger(), 1);
    }
}

// The deductions from revenue together at most the revenue, the losses
// first: 10,000 of revenue, 8,000 of losses, so 2,000 of the 5,000 of social
// contributions; of which paid abroad at most those 2,000. The claims stay
// as entered.
TEST(Pit28Deductions, LossesAndContributionsUpToTheRevenue)
{
    Pit28Set r;
    TypeAmount(r.annex(FormKind::PIT28A), kom_pit28A_85_wl, 10000);
    TypeAmounts(r.main(), { { kom_pit28_straty_lata_ub, 8000 }, { kom_pit28_ub_spol, 5000 },
                            { kom_pit28_ub_spol_wtym, 3000 } });
    recalculateSet(r.set.store);
    EXPECT_EQ(r.val(kom_pit28_straty_lata_ub), 8000);
    EXPECT_EQ(r.val(kom_pit28_ub_spol), 2000);
    EXPECT_EQ(r.val(kom_pit28_ub_spol_wtym), 2000);
    EXPECT_EQ(r.main().FindCell(kom_pit28_ub_spol)->GetRealAsFloat(), 5000);
    EXPECT_EQ(r.val(kom_pit28_przy_po_odliczeniach), 0);
    EXPECT_EQ(r.val(kom_pit28_odl_ogolem), 10000);
    EXPECT_EQ(r.val(kom_pit28_ryczalt_od_przy_ewidenc), 0);
}

// Tax paid abroad above the lump sum and the additions: nothing left, and
// the health contribution is held to nothing.
TEST(Pit28Deductions, ForeignTaxAboveTheLumpSum)
{
    Pit28Set r;
    TypeAmount(r.annex(FormKind::PIT28A), kom_pit28A_3_wl, 10000); // 300.00
    TypeAmounts(r.main(), { { kom_pit28_doliczenie_do_ryczaltu, 50 }, { kom_pit28_podatek_za_granica, 400 },
                            { kom_pit28_ub_zdr, 200 } });
    recalculateSet(r.set.store);
    EXPECT_EQ(r.val(kom_pit28_ryczalt_od_przy_ewidenc_1), 0);
    EXPECT_EQ(r.val(kom_pit28_ub_zdr), 0);
    EXPECT_EQ(r.main().FindCell(kom_pit28_ub_zdr)->GetRealAsFloat(), 200) << "the claim stays as entered";
    EXPECT_EQ(r.val(kom_pit28_podatek_nalezny), 0);
}

// The amount to pay takes the exemption amount along; advances above both
// are overpaid.
TEST(Pit28Deductions, AmountToPayOrOverpaid)
{
    struct Case {
        double advances, exemption, toPay, overpaid;
    };
    // 3 % of 20,000: 600 due.
    const Case cases[] = {
        { 0, 0, 600, 0 }, { 500, 0, 100, 0 }, { 500, 150, 250, 0 }, { 900, 0, 0, 300 }, { 900, 150, 0, 150 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advances);
        Pit28Set r;
        TypeAmount(r.annex(FormKind::PIT28A), kom_pit28A_3_wl, 20000);
        TypeAmounts(r.main(), { { kom_pit28_kwota_wplaconego_ryczaltu, c.advances }, { kom_pit28_art21_kwota, c.exemption } });
        EXPECT_EQ(r.val(kom_pit28_podatek_nalezny), 600);
        EXPECT_EQ(r.val(kom_pit28_kwota_do_zaplaty), c.toPay);
        EXPECT_EQ(r.val(kom_pit28_kwota_nadplaty), c.overpaid);
    }
}

// ---------------------------------------------------------------- PIT/O and PIT/D limits

// Revenue 50,000 and 10,000 determined by the authority, 2,000 of losses
// and 3,000 of social contributions: 60,000 - 2,000 - 3,000 = 55,000 for the
// group and 6 % of 60,000 = 3,600 for the donations, on the taxpayer's column
// only; 51,400 is left for the IKZE.
TEST(UnderPit28, DeductionsFromIncomeOfTheTaxpayerOnly)
{
    Pit28Set r;
    TypeAmounts(r.annex(FormKind::PIT28A), { { kom_pit28A_3_wl, 50000 }, { kom_pit28A_3_organ, 10000 } });
    TypeAmounts(r.main(), { { kom_pit28_straty_lata_ub, 2000 }, { kom_pit28_ub_spol, 3000 } });
    TQvrReport& o = r.annex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_darowizny_art26_podatnik, 5000 }, { kom_pitO_IKZE_malzonek, 90000 },
                     { kom_pitO_IKZE_podatnik, 60000 } });
    EXPECT_EQ(val(o, kom_pitO_darowizny_art26_podatnik), 3600);
    EXPECT_EQ(val(o, kom_pitO_IKZE_podatnik), 51400);
    EXPECT_EQ(val(o, kom_pitO_IKZE_malzonek), 90000);
    EXPECT_EQ(r.val(kom_pit28_odl_czescB_pitO), 55000);
    EXPECT_EQ(r.val(kom_pit28_przy_po_odliczeniach), 0);
}

// 3 % of 50,000 = 1,500 of lump sum less 1,000 of health contribution: 500
// for the first annex; the second gets what the first leaves: 1,500 - 500 -
// 1,000 = 0.
TEST(UnderPit28, DeductionsFromTaxSharedByTheAnnexes)
{
    Pit28Set r;
    TypeAmount(r.annex(FormKind::PIT28A), kom_pit28A_3_wl, 50000);
    TypeAmount(r.main(), kom_pit28_ub_zdr, 1000);
    TQvrReport& first = r.annex(FormKind::PITO, 0);
    TQvrReport& second = r.annex(FormKind::PITO, 1);
    TypeAmount(first, kom_pitO_uczniowie_podatnik, 800);
    EXPECT_EQ(val(first, kom_pitO_rzaem_od_podatku_podatnik), 500);
    TypeAmount(second, kom_pitO_uczniowie_podatnik, 300);
    EXPECT_EQ(val(second, kom_pitO_rzaem_od_podatku_podatnik), 0);
    EXPECT_EQ(r.val(kom_pit28_odl_czescC_pitO), 500);
}

// 60,000 - 2,000 - 3,000 - 1,000 of PIT/O = 54,000 for the interest.
TEST(UnderPit28, InterestAgainstTheRevenueLeft)
{
    Pit28Set r;
    TypeAmounts(r.annex(FormKind::PIT28A), { { kom_pit28A_3_wl, 50000 }, { kom_pit28A_3_organ, 10000 } });
    TypeAmounts(r.main(), { { kom_pit28_straty_lata_ub, 2000 }, { kom_pit28_ub_spol, 3000 } });
    TypeAmount(r.annex(FormKind::PITO), kom_pitO_IKZE_podatnik, 1000);
    TQvrReport& d = r.annex(FormKind::PITD);
    TypeAmount(d, kom_pitD_kwota_odsetek, 70000);
    EXPECT_EQ(val(d, kom_pitD_kwota_odsetek), 54000);
}

// The interest relief and the housing expenses of PIT/D against the revenue
// the return leaves; every recalculation of the set gives the same result.
struct InterestCase {
    const char* name;
    double revenue, pitO, interest, housing;
    double allowed, afterDeductions, afterInterest, housingNow, housingLater;
};

void PrintTo(const InterestCase& c, std::ostream* os) { *os << c.name; }

class Pit28Interest : public ::testing::TestWithParam<InterestCase> {};

TEST_P(Pit28Interest, AgainstTheRevenueLeft)
{
    const InterestCase& c = GetParam();
    Pit28Set r;
    TypeAmount(r.annex(FormKind::PIT28A), kom_pit28A_3_wl, c.revenue);
    TQvrReport& o = r.annex(FormKind::PITO);
    TypeAmount(o, kom_pitO_IKZE_podatnik, c.pitO);
    TQvrReport& d = r.annex(FormKind::PITD);
    TypeAmounts(d, { { kom_pitD_kwota_odsetek, c.interest }, { kom_pitD_kwota_odsetek_pit28, c.interest },
                     { kom_pitD_prawa_nabyte_kwota1, c.housing }, { kom_pitD_ogolem_odliczenia_pit28, c.housing } });
    recalculateSet(r.set.store);
    const QMap<QString, double> first = calculated(r.main());

    EXPECT_NEAR(val(d, kom_pitD_kwota_odsetek), c.allowed, 1e-9);
    EXPECT_NEAR(r.val(kom_pit28_odl_czescB_pitO), c.pitO, 1e-9);
    EXPECT_NEAR(r.val(kom_pit28_przy_po_odliczeniach), c.afterDeductions, 1e-9);
    EXPECT_NEAR(r.val(kom_pit28_ulga_odsetkowa), c.allowed, 1e-9);
    EXPECT_NEAR(r.val(kom_pit28_przy_po_odl_odsetek), c.afterInterest, 1e-9);
    EXPECT_NEAR(r.val(kom_pit28_wydatki_do_odliczenia_w_roku_podatkowym), c.housingNow, 1e-9);
    EXPECT_NEAR(r.val(kom_pit28_wydatki_do_odliczenia_w_latach_nastepnych), c.housingLater, 1e-9);

    for (int again = 0; again < 3; ++again) {
        recalculateSet(r.set.store);
        EXPECT_EQ(calculated(r.main()), first) << "recalculation " << again + 2;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pit28Interest,
    ::testing::Values(
        // 10,000 - 7,000 of PIT/O leaves 3,000 for the interest, which takes
        // its 1,000: the PIT/O deductions come off once.
        InterestCase{ "PIT/O taken off once", 10000, 7000, 1000, 0, 1000, 3000, 2000, 0, 0 },
        // 34,000 of interest against 30,000 of revenue: 30,000 allowed, none
        // left after it, and no housing expenses carried to later years.
        InterestCase{ "interest above the revenue", 30000, 0, 34000, 0, 30000, 30000, 0, 0, 0 },
        // 50,000 - 5,000 = 45,000; the interest takes 2,000, the housing
        // expenses of 60,000 the 43,000 left, 17,000 go to later years.
        InterestCase{ "interest and housing expenses", 50000, 5000, 2000, 60000, 2000, 45000, 43000, 43000, 17000 },
        // The same with the interest typed larger than the revenue left: the
        // interest takes all 45,000, the housing expenses wait.
        InterestCase{ "interest fills the revenue", 50000, 5000, 70000, 60000, 45000, 45000, 0, 0, 60000 }));

// ---------------------------------------------------------------- 1 %

// 1 % of the tax due as the form shows and files it: in whole zloty, cut to
// whole tens of groszy.
TEST(Pit28OnePercent, FromTheTaxDueAsFiled)
{
    struct Case {
        const char* name;
        double additions, health, pitOTax;
        const char* krs;
        double due, onePercent;
    };
    const Case cases[] = {
        // 2,614.37 - 352.23 - 1,492.14 is 769.9999999999998 in floating
        // point: 770 due, 7.70.
        { "tax due a hair below whole zloty", 2614.37, 352.23, 1492.14, "0000012345", 770, 7.7 },
        // 1,234.56 is due as 1,235: 12.35 cut to 12.30.
        { "tax due with groszy", 1234.56, 0, 0, "0000012345", 1235, 12.3 },
        { "no organisation", 1234.56, 0, 0, "", 1235, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pit28Set r;
        TypeAmounts(r.main(), { { kom_pit28_doliczenie_do_ryczaltu, c.additions }, { kom_pit28_ub_zdr, c.health } });
        TypeText(r.main(), kom_pit28_krs, QLatin1String(c.krs));
        TypeAmount(r.annex(FormKind::PITO), kom_pitO_inne_pod_podatnik, c.pitOTax);
        recalculateSet(r.set.store);
        EXPECT_EQ(r.val(kom_pit28_podatek_nalezny), c.due);
        EXPECT_NEAR(r.val(kom_pit28_kwota_1procent), c.onePercent, 1e-9);
    }
}

// ---------------------------------------------------------------- saved sets

// A PIT-28 with every kind of annex, saved into the data tree and opened
// again into a fresh form list, computes the same amounts.
TEST(Pit28Set, OpenedSetComputesTheSame)
{
    auto fill = [](Pit28Set& r) {
        TypeAmounts(r.annex(FormKind::PIT28A, 0), { { kom_pit28A_3_wl, 60000 }, { kom_pit28A_85_najem, 24000 },
                                                    { kom_pit28A_17_organ, 3000 } });
        TypeAmounts(r.annex(FormKind::PIT28B, 0), { { kom_pit28B_spolka_1_udzial, 40 },
                                                    { kom_pit28B_spolka_1_przychod_10, 30000 } });
        TypeAmounts(r.main(), { { kom_pit28_ub_spol, 5000 }, { kom_pit28_ub_zdr, 2500 },
                                { kom_pit28_kwota_wplaconego_ryczaltu, 1000 } });
        TQvrReport& o = r.annex(FormKind::PITO);
        TypeAmount(o, kom_pitO_IKZE_podatnik, 4000);
        TypeText(o, kom_pitO_pesel_dziecko1, QStringLiteral("10210112345"));
        TypeTick(o, cb_caly_rok_podatnik_dziecko1);
        TQvrReport& d = r.annex(FormKind::PITD);
        TypeAmounts(d, { { kom_pitD_kwota_odsetek, 3000 }, { kom_pitD_kwota_odsetek_pit28, 3000 },
                         { kom_pitD_prawa_nabyte_kwota1, 20000 }, { kom_pitD_ogolem_odliczenia_pit28, 20000 } });
        recalculateSet(r.set.store);
    };
    QString text;
    QMap<QString, double> before;
    {
        Pit28Set r;
        fill(r);
        before = calculated(r.main());
        r.main().SaveData();
        text = r.set.store.SaveToText();
    }
    ASSERT_GT(before.value(kom_pit28_podatek_nalezny), 0);
    ASSERT_GT(before.value(kom_pit28_wydatki_do_odliczenia_w_roku_podatkowym), 0);

    CalcSet opened;
    ASSERT_TRUE(opened.store.LoadFromText(text));
    opened.openSet.MarkEveryFormInitialised();
    TDeklaracjeLista& forms = opened.store.Forms();
    const int main = forms.AddForm(FormKind::PIT28, 1, nullptr);
    ASSERT_GE(main, 0);
    for (TFormKind kind : { FormKind::PIT28A, FormKind::PIT28B, FormKind::PITO, FormKind::PITD })
        ASSERT_GE(forms.AddAnnex(main, kind, 1, nullptr, 0), 0);
    forms.GetForm(main)->LoadData();
    const QMap<QString, double> after = calculated(*forms.GetForm(main));
    ASSERT_EQ(before.keys(), after.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_NEAR(after.value(it.key()), it.value(), 1e-9) << it.key().toStdString();
}

} // namespace
