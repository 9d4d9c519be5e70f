// PIT/O under a PIT-37: deductions capped against the return, the child
// relief per child and its refund. Amounts worked out by hand from the 2017
// rules in the comments.
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "PitOSeries_U.h"
#include "QvrCalcDataPITO_U.h"
#include "QvrCustomCell.h"
#include "TaxScale_U.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT37;
using namespace cells::PITO;

namespace {

double cellVal(TQvrReport& r, const QString& name) { return r.FindCell(name)->GetValueAsFloat(); }
double cellReal(TQvrReport& r, const QString& name) { return r.FindCell(name)->GetRealAsFloat(); }

// The cells of child row n (1 to 6).
const TChildCells& child(int n) { return Children[size_t(n - 1)]; }

// Child n of an annex, the whole year in the taxpayer's column.
void addChild(TQvrReport& annex, int n, const char* pesel = "17210112345")
{
    TypeText(annex, child(n).Pesel, QLatin1String(pesel));
    TypeTick(annex, child(n).Parents[0].WholeYear);
}

// 60,000 - 1,335 - 8,226 = 50,439 taxed individually: 8,523.00, less 4,000
// health leaves 4,523 for the deductions from tax; 5,000 withheld.
void typeBandIncome(CalcSet& set)
{
    set.tickFilingMethod(1);
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 60000 }, { kom_pit37_doch_koszt_praca, 1335 },
                               { kom_pit37_doch_zaliczka_praca, 5000 }, { kom_pit37_ub_spol, 8226 },
                               { kom_pit37_ub_zdr, 4000 }, { kom_pit37_skladki_na_ub_sp_i_zdr, 12226 } });
}

TEST(PitO, InternetCappedAtTheYearlyAmount)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(1);
    // 41,335 - 1,335 = 40,000 of income.
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 41335 }, { kom_pit37_doch_koszt_praca, 1335 } });
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_internet_podatnik, 1000 }, { kom_pitO_IKZE_podatnik, 5000 } });
    EXPECT_EQ(cellReal(o, kom_pitO_internet_podatnik), 1000);
    EXPECT_EQ(cellVal(o, kom_pitO_internet_podatnik), 760);
    EXPECT_EQ(cellVal(o, kom_pitO_IKZE_podatnik), 5000);
    // 760 + 5,000 = 5,760 off the income: 34,240 * 0.18 = 6,163.20 - 556.02.
    EXPECT_NEAR(set.val(kom_pit37_odliczenia_czescb_pito_podatnik), 5760, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_dochod_po_odliczeniach), 34240, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_obliczenie_podatku), 5607.18, 0.001);
}

TEST(PitO, DeductionsCappedByTheIncome)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(1);
    // 4,335 - 1,335 = 3,000 of income; IKZE 5,115.60 and internet 500 claimed.
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 4335 }, { kom_pit37_doch_koszt_praca, 1335 } });
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    TypeAmounts(o, { { kom_pitO_internet_podatnik, 500 }, { kom_pitO_IKZE_podatnik, 5115.60 } });
    EXPECT_NEAR(cellVal(o, kom_pitO_razem_od_dochodu_podatnik), 3000, 0.001);
    EXPECT_EQ(cellReal(o, kom_pitO_IKZE_podatnik), 5115.60);
    EXPECT_NEAR(set.val(kom_pit37_dochod_po_odliczeniach), 0, 0.001);
    EXPECT_EQ(set.val(kom_pit37_obliczenie_podatku), 0);
}

TEST(PitO, DonationsCappedAtSixPerCentOfIncome)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(1);
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 41335 }, { kom_pit37_doch_koszt_praca, 1335 } });
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    // 6 % of 40,000 = 2,400 for the three kinds of donations together.
    TypeAmounts(o, { { kom_pitO_darowizny_art26_podatnik, 2000 }, { kom_pitO_darowizny_kultu_podatnik, 1000 } });
    EXPECT_NEAR(cellVal(o, kom_pitO_darowizny_art26_podatnik)
                    + cellVal(o, kom_pitO_darowizny_kultu_podatnik),
                2400, 0.001);
    EXPECT_EQ(cellReal(o, kom_pitO_darowizny_art26_podatnik), 2000);
    EXPECT_EQ(cellReal(o, kom_pitO_darowizny_kultu_podatnik), 1000);
    EXPECT_NEAR(cellVal(o, kom_pitO_razem_od_dochodu_podatnik), 2400, 0.001);
    // 37,600 * 0.18 = 6,768 - 556.02 = 6,211.98
    EXPECT_NEAR(set.val(kom_pit37_obliczenie_podatku), 6211.98, 0.001);
}

struct ChildCase {
    int children;
    double contributions;
    double deducted;    // position 120
    double due;         // position 126
    double overpayment; // position 129
    double unused;      // position 132
    double refund;      // position 134
    double total;       // position 135
};

void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.children << " children, contributions " << c.contributions; }

class ChildRelief : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildRelief, DeductedThenRefunded)
{
    const ChildCase& c = GetParam();
    CalcSet set;
    set.addPit37();
    typeBandIncome(set);
    TypeAmount(set.pit37(), kom_pit37_skladki_na_ub_sp_i_zdr, c.contributions);
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    for (int n = 1; n <= c.children; ++n)
        addChild(o, n);
    EXPECT_EQ(o.FindCell(kom_pitO_dzieci_ile)->GetValueAsInteger(), c.children);
    EXPECT_NEAR(set.val(kom_pit37_odliczenia_czescc_pito_podatnik), c.deducted, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_podatek_nalezny), c.due, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_nadplata), c.overpayment, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_roznica_miedzy_kwota_przyslugujaca), c.unused, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_przyslugujaca_kwota_roznicy), c.refund, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_laczna_kwota_zwrotu), c.total, 0.001);
}

// 4,523 of tax is left for the relief (8,523.00 - 4,000 health).
INSTANTIATE_TEST_SUITE_P(Children, ChildRelief, ::testing::Values(
    // 1,112.04: 4,523 - 1,112.04 = 3,410.96 -> 3,411 due; 5,000 - 3,411 = 1,589 back.
    ChildCase { 1, 12226, 1112.04, 3411, 1589, 0, 0, 1589 },
    // 2 * 1,112.04 = 2,224.08: 2,298.92 -> 2,299; 2,701 back.
    ChildCase { 2, 12226, 2224.08, 2299, 2701, 0, 0, 2701 },
    // + 2,000.04 for the third = 4,224.12: 298.88 -> 299; 4,701 back.
    ChildCase { 3, 12226, 4224.12, 299, 4701, 0, 0, 4701 },
    // + 2,700 for the fourth = 6,924.12, of which only 4,523 fit in the tax;
    // 2,401.12 unused comes back within the 12,226 of contributions.
    ChildCase { 4, 12226, 4523, 0, 5000, 2401.12, 2401.12, 7401.12 },
    // The same with only 1,000 of contributions: 1,000 of the unused relief back.
    ChildCase { 4, 1000, 4523, 0, 5000, 2401.12, 1000, 6000 }));

// Children are numbered across the annexes: the first child of the second
// annex follows the children of the first one.
TEST(PitO, ChildrenNumberedAcrossAnnexes)
{
    struct Layout {
        int onFirst, onSecond;
        std::vector<double> secondAnnexRows;
        double total;
    };
    const Layout layouts[] = {
        // rows 1, 2 | 3, 4: 1,112.04 * 2 + 2,000.04 + 2,700 = 6,924.12
        { 2, 2, { 2000.04, 2700 }, 6924.12 },
        // row 1 | 2: a second child is still a second child
        { 1, 1, { 1112.04 }, 2224.08 },
        // six on the first annex (2,224.08 + 2,000.04 + 3 * 2,700 = 12,324.12), the seventh 2,700
        { 6, 1, { 2700 }, 15024.12 },
    };
    for (const Layout& l : layouts) {
        CalcSet set;
        set.addPit37();
        TQvrReport& first = set.addAnnex(FormKind::PITO, 1, 0);
        TQvrReport& second = set.addAnnex(FormKind::PITO, 1, 1);
        for (int n = 1; n <= l.onFirst; ++n)
            addChild(first, n);
        for (int n = 1; n <= l.onSecond; ++n)
            addChild(second, n);
        for (size_t i = 0; i < l.secondAnnexRows.size(); ++i)
            EXPECT_NEAR(cellVal(second, child(int(i) + 1).Parents[0].ReliefDue),
                        l.secondAnnexRows[i], 0.001) << l.onFirst << "+" << l.onSecond << " row " << i + 1;
        EXPECT_EQ(first.FindCell(kom_pitO_dzieci_ile)->GetValueAsInteger(), l.onFirst + l.onSecond);
        EXPECT_EQ(second.FindCell(kom_pitO_dzieci_ile)->GetValueAsInteger(), 0);
        EXPECT_EQ(cellVal(second, kom_pitO_dzieci_podatnik), 0);
        // No tax in this set, so the relief stays unused and shows in full.
        EXPECT_NEAR(set.val(kom_pit37_roznica_miedzy_kwota_przyslugujaca), l.total, 0.001);
        EXPECT_EQ(second.FindCell(kom_pitO_ile_zalocznikow)->GetValueAsInteger(), 2);

        // A child taken off the second annex leaves the first annex's total
        // at the next change, whichever form it is made on.
        TypeText(second, child(l.onSecond).Pesel, QString());
        TypeTick(second, child(l.onSecond).Parents[0].WholeYear, false);
        EXPECT_EQ(first.FindCell(kom_pitO_dzieci_ile)->GetValueAsInteger(), l.onFirst + l.onSecond - 1);
        EXPECT_NEAR(set.val(kom_pit37_roznica_miedzy_kwota_przyslugujaca),
                    l.total - l.secondAnnexRows[size_t(l.onSecond) - 1], 0.001);
    }
}

TEST(PitO, MonthGrid)
{
    CalcSet set;
    set.addPit37();
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    // Row 1: twelve months of a first child, 12 * 92.67 = 1,112.04.
    TypeText(o, kom_pitO_pesel_dziecko1, QStringLiteral("15260112345"));
    for (const cells::TCellName& month : child(1).Parents[0].Months)
        TypeTick(o, month);
    // Row 2: a name without a birth date is no child.
    TypeText(o, kom_pitO_imie_dziecko2, QStringLiteral("Anna"));
    TypeText(o, kom_pitO_nazwisko_dziecko2, QStringLiteral("Nowak"));
    TypeTick(o, cb_caly_rok_podatnik_dziecko2);
    // Row 3: name, surname and birth date: the second child; the whole year
    // wins over the two months ticked beside it.
    TypeText(o, kom_pitO_imie_dziecko3, QStringLiteral("Jan"));
    TypeText(o, kom_pitO_nazwisko_dziecko3, QStringLiteral("Nowak"));
    o.FindCell(kom_pitO_data_ur_dziecko3)->SetValueAsDate(42736);
    TypeTick(o, cb_mc_I_podatnik_dziecko3);
    TypeTick(o, cb_mc_II_podatnik_dziecko3);
    TypeTick(o, cb_caly_rok_podatnik_dziecko3);
    // Row 4: a third child, six months with the spouse: 6 * 166.67 = 1,000.02.
    TypeText(o, kom_pitO_pesel_dziecko4, QStringLiteral("10210112345"));
    for (size_t m = 6; m < 12; ++m)
        TypeTick(o, child(4).Parents[1].Months[m]);

    // The relief due in the taxpayer's (0) or the spouse's (1) column of a row.
    auto due = [&](int parent, int n) { return cellVal(o, child(n).Parents[size_t(parent)].ReliefDue); };
    EXPECT_NEAR(due(0, 1), 1112.04, 0.001);
    EXPECT_EQ(due(0, 2), 0);
    EXPECT_NEAR(due(0, 3), 1112.04, 0.001);
    EXPECT_EQ(due(1, 3), 0);
    EXPECT_EQ(due(0, 4), 0);
    EXPECT_NEAR(due(1, 4), 1000.02, 0.001);
    EXPECT_EQ(o.FindCell(kom_pitO_dzieci_ile)->GetValueAsInteger(), 3);
    // Claimed in full; with no tax in this set nothing of it is allowed.
    EXPECT_NEAR(cellReal(o, kom_pitO_dzieci_podatnik), 2224.08, 0.001);
    EXPECT_NEAR(cellVal(o, kom_pitO_dzieci_podatnik), 0, 0.001);
    EXPECT_NEAR(cellReal(o, kom_pitO_dzieci_malzonek), 1000.02, 0.001);
}

// The wizard's own amount replaces the grid, but only in the wizard.
TEST(PitO, WizardAmountReplacesTheGrid)
{
    for (const TFillMethod method : { TFillMethod::Wizard, TFillMethod::ActiveDeclarations }) {
        CalcSet set({ .method = method });
        set.addPit37();
        TQvrReport& o = set.addAnnex(FormKind::PITO);
        o.FindCell(kom_pitO_przyslugujace_odliczenie_podatnik1_pomoc)->SetValueAsFloat(500);
        addChild(o, 1);
        EXPECT_NEAR(cellVal(o, kom_pitO_przyslugujace_odliczenie_podatnik1),
                    method == TFillMethod::Wizard ? 500 : 1112.04, 0.001) << int(method);
    }
}

// With no method ticked the return is individual, and so is the cap of the
// deductions from tax: the relief cannot exceed the tax.
TEST(PitO, NoMethodCapsAsIndividual)
{
    CalcSet set;
    set.addPit37();
    typeBandIncome(set);
    set.tickFilingMethod(0);
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    for (int n = 1; n <= 4; ++n)
        addChild(o, n);
    EXPECT_NEAR(cellVal(o, kom_pitO_dzieci_podatnik), 4523, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_podatek_nalezny), 0, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_roznica_miedzy_kwota_przyslugujaca), 2401.12, 0.001);
}

// Jointly the reliefs of both columns share the tax less both health
// contributions.
TEST(PitO, JointReliefSharesTheTax)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(2);
    // 22,000 jointly: 1,423.98 * 2 = 2,847.96; health 800 + 47.96 leaves 2,000.
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 22000 }, { kom_pit37_ub_zdr, 800 },
                               { kom_pit37_ub_zdr_malz, 47.96 } });
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    addChild(o, 1);
    TypeText(o, kom_pitO_pesel_dziecko2, QStringLiteral("17210112346"));
    TypeTick(o, cb_caly_rok_malzonek_dziecko2);
    const double taxpayer = cellVal(o, kom_pitO_dzieci_podatnik);
    const double spouse = cellVal(o, kom_pitO_dzieci_malzonek);
    EXPECT_NEAR(taxpayer + spouse, 2000, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_podatek_nalezny), 0, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_roznica_miedzy_kwota_przyslugujaca)
                    + set.val(kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz),
                224.08, 0.001);
}

// The return sums the PIT/O annexes of both persons.
TEST(PitO, AnnexesOfBothPersonsSummed)
{
    CalcSet set;
    set.addPit37();
    set.tickFilingMethod(2);
    TypeAmounts(set.pit37(), { { kom_pit37_doch_przych_praca, 41335 }, { kom_pit37_doch_koszt_praca, 1335 },
                               { kom_pit37_doch_przych_praca_malz, 21335 }, { kom_pit37_doch_koszt_praca_malz, 1335 } });
    TQvrReport& own = set.addAnnex(FormKind::PITO, 1, 0);
    TQvrReport& spouse = set.addAnnex(FormKind::PITO, 2, 0);
    TypeAmount(own, kom_pitO_internet_podatnik, 500);
    TypeAmount(spouse, kom_pitO_rehabilitacja_malzonek, 300);
    EXPECT_NEAR(set.val(kom_pit37_odliczenia_czescb_pito_podatnik), 500, 0.001);
    EXPECT_NEAR(set.val(kom_pit37_odliczenia_czescb_pito_malzonek), 300, 0.001);
    // (40,000 + 20,000 - 800) / 2 = 29,600
    EXPECT_NEAR(set.val(kom_pit37_podstawa_obl_podatku), 29600, 0.001);
    EXPECT_EQ(set.val(kom_pit37_zal_pitO), 2);
}

TEST(PitO, SiblingSumCountsEarlierAnnexesOfThePerson)
{
    CalcSet set;
    set.addPit37();
    TQvrReport& a0 = set.addAnnex(FormKind::PITO, 1, 0);
    TQvrReport& a1 = set.addAnnex(FormKind::PITO, 1, 1);
    TQvrReport& spouse = set.addAnnex(FormKind::PITO, 2, 0);
    for (TQvrReport* r : { &a0, &a1, &spouse })
        r->FindCell(kom_pitO_rzaem_od_podatku_podatnik)->SetValueAsFloat(100);
    EXPECT_EQ(SumSiblingPitOCell(a0, kom_pitO_rzaem_od_podatku_podatnik), 0);
    EXPECT_EQ(SumSiblingPitOCell(a1, kom_pitO_rzaem_od_podatku_podatnik), 100);
}

TEST(PitO, HeaderFromTheSet)
{
    CalcSet set;
    TKreatorDaneNode& g = *set.store.GetGlobalNode();
    g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("1234563218"));
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    g.SetBool(QStringLiteral("czy_pozostaje_w_zwiazku"), true);
    g.SetString(QStringLiteral("mal_zwiazek_nazwisko"), QStringLiteral("Kowalska"));
    set.addPit37();
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    EXPECT_EQ(o.FindCell(kom_pitO_nazwisko_podatnik)->GetValueAsString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(o.FindCell(kom_pitO_nazwisko_malzonek)->GetValueAsString(), QStringLiteral("Kowalska"));
    EXPECT_EQ(o.FindCell(kom_pitO_rok)->GetValueAsInteger(), 2017);
    // A NIP of ten digits: the PESEL words are struck out.
    EXPECT_TRUE(o.FindCell(kom_pitO_NIP_PESEL_podatnik)->CellText.startsWith(QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL")));
    g.SetBool(QStringLiteral("czy_pozostaje_w_zwiazku"), false);
    o.LoadData();
    EXPECT_EQ(o.FindCell(kom_pitO_nazwisko_malzonek)->GetValueAsString(), QString());
}

} // namespace
