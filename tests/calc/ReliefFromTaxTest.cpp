// The deductions from tax of the PIT/O annexes under a PIT-37 and a PIT-36:
// the filing method that sets the tax and the room, how the annexes and
// columns of both persons share that room, the order in which the reliefs
// of a group are served, and the refund of the child relief the tax cannot
// take. Every case runs on both returns with the same amounts.
//
// The return holds a pension of 38,665 and 1,893.17 of health insurance.
// Taxed individually: 38,665 * 0.18 - 556.02 = 6,403.68, which leaves
// 6,403.68 - 1,893.17 = 4,510.51 for the PIT/O. Jointly: 38,665 / 2 =
// 19,332.50 -> 19,333; 2 * (19,333 * 0.18 - 556.02) = 2 * 2,923.92 =
// 5,847.84, which leaves 3,954.67. The child relief of a person's children,
// whole years: 1,112.04 for the first and the second, 2,000.04 for the
// third, 2,700 for the fourth: 1,112.04, 2,224.08, 4,224.12, 6,924.12.
// The unused relief comes back up to the social and health contributions
// of 12,238.49 unless a case says otherwise.
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "PitOSeries_U.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

#include <array>

using namespace zen::test;

namespace {

namespace O = cells::PITO;

// The cells of a return that the cases type and read.
struct ReturnCells {
    TFormKind kind;
    const char* name;
    cells::TCellName pension, health, contributions;
    std::array<cells::TCellName, 4> methods;
    cells::TCellName tax, deducted, deductedSpouse, afterDeductions, unused, unusedSpouse, refund;
};

const ReturnCells Pit37 = {
    FormKind::PIT37,
    "PIT-37",
    cells::PIT37::kom_pit37_doch_przych_emerytury,
    cells::PIT37::kom_pit37_ub_zdr,
    cells::PIT37::kom_pit37_skladki_na_ub_sp_i_zdr,
    { cells::PIT37::kom_pit37_sposob_1, cells::PIT37::kom_pit37_sposob_2, cells::PIT37::kom_pit37_sposob_3,
      cells::PIT37::kom_pit37_sposob_4 },
    cells::PIT37::kom_pit37_obliczenie_podatku,
    cells::PIT37::kom_pit37_odliczenia_czescc_pito_podatnik,
    cells::PIT37::kom_pit37_odliczenia_czescc_pito_malzonek,
    cells::PIT37::kom_pit37_podatek_po_odliczeniach,
    cells::PIT37::kom_pit37_roznica_miedzy_kwota_przyslugujaca,
    cells::PIT37::kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz,
    cells::PIT37::kom_pit37_przyslugujaca_kwota_roznicy,
};

const ReturnCells Pit36 = {
    FormKind::PIT36,
    "PIT-36",
    cells::PIT36::kom_pit36_doch_przych_emerytury,
    cells::PIT36::kom_pit36_ub_zdr,
    cells::PIT36::kom_pit36_skladki_na_ub_sp_i_zdr,
    { cells::PIT36::kom_pit36_sposob_1, cells::PIT36::kom_pit36_sposob_2, cells::PIT36::kom_pit36_sposob_3,
      cells::PIT36::kom_pit36_sposob_4 },
    cells::PIT36::kom_pit36_obliczony_podatek,
    cells::PIT36::kom_pit36_odliczenia_czescc_pito_podatnik,
    cells::PIT36::kom_pit36_odliczenia_czescc_pito_malzonek,
    cells::PIT36::kom_pit36_podatek_po_odliczeniach,
    cells::PIT36::kom_pit36_roznica_miedzy_kwota_przyslugujaca,
    cells::PIT36::kom_pit36_roznica_miedzy_kwota_przyslugujaca_malz,
    cells::PIT36::kom_pit36_przyslugujaca_kwota_roznicy,
};

// One PIT/O: whose annex it is, the column its children stand in (0 the
// taxpayer's, 1 the spouse's), how many, and an art. 27g relief claimed in
// the same column.
struct PitO {
    std::uint8_t person;
    int column;
    int children;
    double art27g = 0;
};

struct ReliefCase {
    const char* what;
    int method; // 0: no box ticked
    std::vector<PitO> annexes;
    double tax;      // the tax by the scale
    double deducted; // the PIT/O part C of both columns, read back by the return
    double unused;   // the child relief due less the relief deducted, both columns
    double refund;
    double contributions = 12238.49;
    bool art27gFirst = false; // the art. 27g relief typed before the children
};

// A set with the taxpayer's return of one kind, its PIT/O annexes typed as
// a case gives them.
struct Return {
    ReturnCells cells;
    CalcSet set;
    int index = -1;

    explicit Return(const ReturnCells& c) : cells(c)
    {
        index = set.store.Forms().AddForm(c.kind, 1, nullptr);
        EXPECT_GE(index, 0) << c.name;
        main().LoadData();
    }
    TQvrReport& main() const { return *set.store.Forms().GetForm(index); }
    TQvrReport& annex(std::uint8_t person, int number)
    {
        const int i = set.store.Forms().AddAnnex(index, FormKind::PITO, person, nullptr, number);
        EXPECT_GE(i, 0);
        return *main().Annexes()->GetItem(i);
    }
    void method(int chosen)
    {
        for (int m = 1; m <= 4; ++m)
            main().FindCell(cells.methods[size_t(m - 1)])->SetValueAsBoolean(m == chosen);
        main().Calculate(nullptr);
    }
    double val(const QString& cell) const { return main().FindCell(cell)->GetValueAsFloat(); }
};

void typeChildren(TQvrReport& annex, int column, int children)
{
    for (int n = 1; n <= children; ++n) {
        const O::TChildCells& child = O::Children[size_t(n - 1)];
        TypeText(annex, child.Pesel, QStringLiteral("1721011234%1").arg(n));
        TypeTick(annex, child.Parents[size_t(column)].WholeYear);
    }
}

void typeArt27g(TQvrReport& annex, int column, double amount)
{
    if (amount > 0)
        TypeAmount(annex, column == 0 ? O::kom_pitO_ulga_art27_podatnik : O::kom_pitO_ulga_art27_malzonek, amount);
}

void PrintTo(const ReliefCase& c, std::ostream* os) { *os << c.what; }
void PrintTo(const ReturnCells& c, std::ostream* os) { *os << c.name; }

class ReliefFromTax : public ::testing::TestWithParam<std::tuple<ReturnCells, ReliefCase>> {};

TEST_P(ReliefFromTax, SharesTheRoomAndRefundsTheRest)
{
    const ReturnCells& cells = std::get<0>(GetParam());
    const ReliefCase& c = std::get<1>(GetParam());
    Return r(cells);
    r.method(c.method);
    TypeAmounts(r.main(), { { cells.pension, 38665 }, { cells.health, 1893.17 }, { cells.contributions, c.contributions } });
    std::map<std::uint8_t, int> numbers;
    for (const PitO& a : c.annexes) {
        TQvrReport& o = r.annex(a.person, numbers[a.person]++);
        if (c.art27gFirst)
            typeArt27g(o, a.column, a.art27g);
        typeChildren(o, a.column, a.children);
        if (!c.art27gFirst)
            typeArt27g(o, a.column, a.art27g);
    }
    const std::string what = std::string(cells.name) + ", " + c.what;
    EXPECT_NEAR(r.val(cells.tax), c.tax, 0.001) << what;
    EXPECT_NEAR(r.val(cells.deducted) + r.val(cells.deductedSpouse), c.deducted, 0.001) << what;
    // The return takes what the tax leaves, and never more than the room.
    EXPECT_NEAR(r.val(cells.afterDeductions), c.tax - 1893.17 - c.deducted, 0.001) << what;
    EXPECT_NEAR(r.val(cells.unused) + r.val(cells.unusedSpouse), c.unused, 0.001) << what;
    EXPECT_NEAR(r.val(cells.refund), c.refund, 0.001) << what;
}

INSTANTIATE_TEST_SUITE_P(BothReturns, ReliefFromTax, ::testing::Combine(::testing::Values(Pit37, Pit36), ::testing::Values(
    // No box is individual taxation, tax and caps: 6,403.68, not the joint
    // 5,847.84. The three children of the spouse's column (4,224.12) fit in
    // the room of 4,510.51: 286.39 of tax is left.
    ReliefCase { "no box: taxed individually, children in the spouse's column", 0, { { 1, 1, 3 } },
                 6403.68, 4224.12, 0, 0 },
    // Four children (6,924.12) against 4,510.51: 2,413.61 unused, refunded.
    ReliefCase { "no box: four children", 0, { { 1, 0, 4 } }, 6403.68, 4510.51, 2413.61, 2413.61 },
    // Individually the spouse's column shares the room too: 4,510.51 of the
    // 6,924.12 deducted, 2,413.61 refunded.
    ReliefCase { "individually, children in the spouse's column", 1, { { 1, 1, 4 } }, 6403.68, 4510.51, 2413.61,
                 2413.61 },
    ReliefCase { "individually, children on the spouse's PIT/O, spouse's column", 1, { { 2, 1, 4 } }, 6403.68,
                 4510.51, 2413.61, 2413.61 },
    ReliefCase { "individually, children on the spouse's PIT/O, taxpayer's column", 1, { { 2, 0, 4 } }, 6403.68,
                 4510.51, 2413.61, 2413.61 },
    // The refund is held to the contributions: 1,000 of the 2,413.61.
    ReliefCase { "individually, the refund held to the contributions", 1, { { 2, 1, 4 } }, 6403.68, 4510.51,
                 2413.61, 1000, 1000 },
    // Jointly the room is 3,954.67. The taxpayer's PIT/O comes first: its
    // 1,000 of art. 27g, then the spouse's PIT/O gets the 2,954.67 left of
    // the children's 6,924.12; 3,969.45 unused and refunded.
    ReliefCase { "jointly, children on the spouse's PIT/O after the taxpayer's art. 27g", 2,
                 { { 1, 0, 0, 1000 }, { 2, 1, 4 } }, 5847.84, 3954.67, 3969.45, 3969.45 },
    // The spouse's column of a joint return: 3,954.67 of the 6,924.12,
    // 2,969.45 unused and refunded.
    ReliefCase { "jointly, children in the spouse's column", 2,
                 { { 1, 1, 4 } }, 5847.84, 3954.67, 2969.45, 2969.45 },
    // The child relief is served before the art. 27g relief, however the two
    // were typed: 4,224.12 of children and 1,000 of art. 27g against
    // 4,510.51 give the children all and the art. 27g 286.39; nothing unused.
    ReliefCase { "child relief before art. 27g, children typed first", 1, { { 1, 0, 3, 1000 } }, 6403.68, 4510.51,
                 0, 0 },
    ReliefCase { "child relief before art. 27g, art. 27g typed first", 1, { { 1, 0, 3, 1000 } }, 6403.68, 4510.51,
                 0, 0, 12238.49, true },
    // Four children (6,924.12) and 1,000 of art. 27g: both cut, the children
    // get the whole 4,510.51 and 2,413.61 of them comes back.
    ReliefCase { "both cut by the limit, children typed first", 1, { { 1, 0, 4, 1000 } }, 6403.68, 4510.51, 2413.61,
                 2413.61 },
    ReliefCase { "both cut by the limit, art. 27g typed first", 1, { { 1, 0, 4, 1000 } }, 6403.68, 4510.51, 2413.61,
                 2413.61, 12238.49, true })));

} // namespace
