#include "CalcHelpers_U.h"
#include "Cells_PITO.h"
#include "OpcjeProgramu_U.h"
#include "QvrCell.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cells::PITO;

namespace {

// A group of loose money cells, named and filled as a test needs.
struct Group {
    std::vector<std::unique_ptr<TQvrCellMoney>> owned;
    std::vector<TQvrCustomCell*> cells;

    TQvrCellMoney& add(const QString& name, double value)
    {
        auto cell = std::make_unique<TQvrCellMoney>();
        cell->SetName(name);
        cell->SetValueAsFloat(value);
        cells.push_back(cell.get());
        owned.push_back(std::move(cell));
        return *owned.back();
    }
};

struct CapCase {
    const char* what;
    std::vector<std::pair<QString, double>> cells; // the first is the target
    double groupLimit;
    double donationLimit;
    bool capByDonation;
    std::vector<std::pair<double, double>> expected; // own value, allowed value per cell
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.what; }

class CapDeductionGroupTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(CapDeductionGroupTest, KeepsClaimsAndAllowsShares)
{
    const CapCase& c = GetParam();
    Group g;
    for (const auto& [name, value] : c.cells)
        g.add(name, value);
    TQvrCustomCell& target = *g.cells.front();
    CapDeductionGroup(target, g.cells, target.GetRealAsFloat(), c.groupLimit, c.donationLimit, c.capByDonation);
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(g.cells[i]->GetRealAsFloat(), c.expected[i].first) << c.what << " cell " << i;
        EXPECT_DOUBLE_EQ(g.cells[i]->GetValueAsFloat(), c.expected[i].second) << c.what << " cell " << i;
    }
}

const QString A = QStringLiteral("kom_a");
const QString B = QStringLiteral("kom_b");
const QString Internet = kom_pitO_internet_podatnik;
const QString Don1 = kom_pitO_darowizny_art26_podatnik;
const QString Don2 = kom_pitO_darowizny_kultu_podatnik;
const QString Don3 = kom_pitO_darowizny_krwiodawstwa_podatnik;
const QString SpouseDon = kom_pitO_darowizny_kultu_malzonek;

INSTANTIATE_TEST_SUITE_P(Cases, CapDeductionGroupTest,
    ::testing::Values(
        CapCase { "one cell above the limit", { { A, 500 } }, 300, 0, false, { { 500, 300 } } },
        CapCase { "one cell under the limit", { { A, 500 } }, 600, 0, false, { { 500, 500 } } },
        CapCase { "target first, the other gets the rest", { { A, 400 }, { B, 300 } }, 500, 0, false,
                  { { 400, 400 }, { 300, 100 } } },
        CapCase { "target alone over the limit", { { A, 600 }, { B, 300 } }, 500, 0, false,
                  { { 600, 500 }, { 300, 0 } } },
        // A negative limit allows nothing: no cell may turn into an addition.
        CapCase { "negative limit", { { A, 100 }, { B, 300 } }, -50, 0, false, { { 100, 0 }, { 300, 0 } } },
        CapCase { "internet over the yearly cap", { { Internet, 1000 } }, 100000, 0, false, { { 1000, 760 } } },
        CapCase { "internet under a lower limit", { { Internet, 1000 } }, 500, 0, false, { { 1000, 500 } } },
        // 450 minus the 300 the other two donations hold when the target is reached.
        CapCase { "donations of one person", { { Don1, 300 }, { Don2, 200 }, { Don3, 100 } }, 1e9, 450, false,
                  { { 300, 150 }, { 200, 200 }, { 100, 100 } } },
        // The spouse's donation does not count against the taxpayer's limit.
        CapCase { "donations of two persons", { { Don1, 300 }, { SpouseDon, 400 } }, 1e9, 350, false,
                  { { 300, 300 }, { 400, 350 } } },
        CapCase { "target capped by the donation limit", { { A, 15000 } }, 1000000000, 11340, true,
                  { { 15000, 11340 } } }));

TEST(CapDeductionGroup, AllZeroGroupIsLeftAlone)
{
    Group g;
    TQvrCellMoney& a = g.add(A, 0);
    a.SetRestrictedAsFloat(200); // a restriction left from an earlier pass
    CapDeductionGroup(a, g.cells, 0, 100, 0, false);
    EXPECT_DOUBLE_EQ(a.GetRestrictedAsFloat(), 200);
}

// Every call lifts the earlier restriction first: a higher limit gives the
// claim back.
TEST(CapDeductionGroup, LaterCallLiftsEarlierRestriction)
{
    Group g;
    TQvrCellMoney& a = g.add(A, 500);
    TQvrCellMoney& b = g.add(B, 300);
    CapDeductionGroup(a, g.cells, 500, 400, 0, false);
    EXPECT_DOUBLE_EQ(a.GetValueAsFloat(), 400);
    EXPECT_DOUBLE_EQ(b.GetValueAsFloat(), 0);
    CapDeductionGroup(a, g.cells, 500, 10000, 0, false);
    EXPECT_DOUBLE_EQ(a.GetValueAsFloat(), 500);
    EXPECT_DOUBLE_EQ(b.GetValueAsFloat(), 300);
}

// The members after the target are served in group order, whatever an
// earlier call allowed them: of 1,000 the child relief (800, second) takes
// all it claims and the art. 27g relief (600, third) the 200 left, from a
// fresh group as after a call that had allowed either of them nothing.
TEST(CapDeductionGroup, SharesFollowTheGroupOrderWhateverWasAllowedBefore)
{
    for (int earlier = 0; earlier < 3; ++earlier) {
        Group g;
        TQvrCellMoney& first = g.add(kom_pitO_uczniowie_podatnik, 0);
        TQvrCellMoney& children = g.add(kom_pitO_dzieci_podatnik, 800);
        TQvrCellMoney& art27g = g.add(kom_pitO_ulga_art27_podatnik, 600);
        if (earlier == 1)
            children.SetRestrictedAsFloat(0);
        if (earlier == 2)
            art27g.SetRestrictedAsFloat(0);
        CapDeductionGroup(first, g.cells, 0, 1000, 0, false);
        EXPECT_DOUBLE_EQ(children.GetValueAsFloat(), 800) << earlier;
        EXPECT_DOUBLE_EQ(art27g.GetValueAsFloat(), 200) << earlier;
        EXPECT_DOUBLE_EQ(art27g.GetRealAsFloat(), 600) << earlier;
    }
}

TEST(FillKrsGoalCell, FollowsTheListOptions)
{
    TOpcjeProgramu options;
    options.KrsGoals = QStringLiteral("0000111111#Na leczenie; 0000222222 # Szkoła");
    TQvrCellString cell;
    cell.SetValueAsString(QStringLiteral("stary cel"));

    FillKrsGoalCell(cell, QStringLiteral("0000111111"), options);
    EXPECT_EQ(cell.GetValueAsString(), QStringLiteral("stary cel")) << "list option off";

    options.oppCzyListaKRS = true;
    FillKrsGoalCell(cell, QStringLiteral(" 0000222222 "), options);
    EXPECT_EQ(cell.GetValueAsString(), QStringLiteral("Szkoła"));

    options.oppCelFraza = QStringLiteral("Cel:");
    FillKrsGoalCell(cell, QStringLiteral("0000111111"), options);
    EXPECT_EQ(cell.GetValueAsString(), QStringLiteral("Cel: Na leczenie"));

    options.oppListKRSCzyCeleJakoFrazy = true;
    FillKrsGoalCell(cell, QStringLiteral("0000111111"), options);
    EXPECT_EQ(cell.GetValueAsString(), QStringLiteral("Na leczenie")) << "goals as phrases are not prefixed";

    FillKrsGoalCell(cell, QStringLiteral("0000999999"), options);
    EXPECT_EQ(cell.GetValueAsString(), QString()) << "unknown number";
}

} // namespace
