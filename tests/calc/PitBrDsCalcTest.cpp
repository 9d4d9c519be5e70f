// PIT/BR and PIT/DS under a PIT-36 or a PIT-36L: the research relief with
// its caps and its limit by the person's business income, the income or loss
// of special branches of agriculture, and the identity both annexes copy
// from the header of their main return.
#include "AnnexSet.h"
#include "CalcSet.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITDS.h"

#include <gtest/gtest.h>

using namespace zen::test;
using namespace cells::PITBR;
using namespace cells::PITDS;

namespace {

struct ReliefCase {
    bool smallBusiness;
    double claimed9, claimed14, claimed17;
    double allowed9, allowed14, allowed17;
    double businessIncome; // of the person's PIT/B
    double deducted21;
};

void PrintTo(const ReliefCase& c, std::ostream* os)
{
    *os << (c.smallBusiness ? "small business" : "other taxpayer") << ", PIT/B income " << c.businessIncome;
}

class ResearchRelief : public ::testing::TestWithParam<ReliefCase> {};

// Pay costs 20,000 (position 8) allow 10,000 in 9. Costs 10 + 11 + 12 + 15 =
// 6,000 + 2,000 + 1,000 + 1,000 = 10,000 (16): a small business deducts half
// of them in 14 and in 17, any other taxpayer nothing in 14 and 30 % in 17.
// 18 = 9 + 14 + 17 as allowed, 20 = 18 + 19 (500 brought forward), and 21 is
// 20 held to the income of the person's PIT/B.
TEST_P(ResearchRelief, CappedAndHeldToTheBusinessIncome)
{
    const ReliefCase& c = GetParam();
    AnnexSet set;
    TQvrReport& b = set.add(FormKind::PITB);
    TypeAmounts(b, { { cells::PITB::kom_pitB_dzial_1_przychod, 100000 + c.businessIncome },
                     { cells::PITB::kom_pitB_dzial_1_koszt, 100000 } });
    TQvrReport& br = set.add(FormKind::PITBR);
    TypeTick(br, c.smallBusiness ? kom_pitbr_micro_1 : kom_pitbr_micro_2);
    TypeAmounts(br, { { kom_pitBR_koszty_kwa_26eust2pkt1, 20000 }, { kom_pitBR_koszty_kwa_26eust2pkt2, 6000 },
                      { kom_pitBR_koszty_kwa_26eust2pkt3, 2000 }, { kom_pitBR_koszty_kwa_26eust2pkt4, 1000 },
                      { kom_pitBR_koszty_kwa_26eust3, 1000 }, { kom_pitBR_koszty_kwa_26eust8, 500 },
                      { kom_pitBR_koszty_kwa_26eus7pkt1, c.claimed9 }, { kom_pitBR_koszty_kwa_26eust7pkt1, c.claimed14 },
                      { kom_pitBR_koszty_kwa_do_odliczenia, c.claimed17 } });
    EXPECT_DOUBLE_EQ(Val(br, kom_pitBR_koszty_kwa_razem), 10000);
    EXPECT_DOUBLE_EQ(Val(br, kom_pitBR_koszty_kwa_26eus7pkt1), c.allowed9);
    EXPECT_DOUBLE_EQ(Val(br, kom_pitBR_koszty_kwa_26eust7pkt1), c.allowed14);
    EXPECT_DOUBLE_EQ(Val(br, kom_pitBR_koszty_kwa_do_odliczenia), c.allowed17);
    // The user's own amounts stay as entered.
    EXPECT_DOUBLE_EQ(br.FindCell(kom_pitBR_koszty_kwa_do_odliczenia)->GetRealAsFloat(), c.claimed17);
    const double total = c.allowed9 + c.allowed14 + c.allowed17;
    EXPECT_DOUBLE_EQ(Val(br, kom_pitBR_koszty_kwa_lacznakwota), total);
    EXPECT_DOUBLE_EQ(Val(br, kom_pitBR_koszty_kwa_kwota_do_odliczenia), total + 500);
    EXPECT_DOUBLE_EQ(Val(br, kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona), c.deducted21);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResearchRelief, ::testing::Values(
    // Claims above the caps: 10,000 + 5,000 + 5,000 + 500 = 20,500, within 50,000.
    ReliefCase { true, 15000, 9000, 9000, 10000, 5000, 5000, 50000, 20500 },
    // Not a small business: 10,000 + 0 + 3,000 + 500 = 13,500.
    ReliefCase { false, 15000, 9000, 9000, 10000, 0, 3000, 50000, 13500 },
    // Claims under the caps stand; 4,000 + 1,000 + 2,000 + 500 = 7,500 > 6,000 of income.
    ReliefCase { true, 4000, 1000, 2000, 4000, 1000, 2000, 6000, 6000 },
    // No business income (a loss in PIT/B): nothing is deducted.
    ReliefCase { true, 4000, 1000, 2000, 4000, 1000, 2000, -3000, 0 }));

// Without a PIT/B of the same person the relief has nothing to come off; the
// spouse's PIT/BR counts the spouse's PIT/B only.
TEST(PitBR, HeldToTheIncomeOfItsOwnPersonsBooks)
{
    AnnexSet set;
    TQvrReport& taxpayersBooks = set.add(FormKind::PITB, 1);
    TypeAmounts(taxpayersBooks, { { cells::PITB::kom_pitB_dzial_1_przychod, 9000 } });
    TQvrReport& spouses = set.add(FormKind::PITBR, 2);
    TypeAmounts(spouses, { { kom_pitBR_koszty_kwa_26eust8, 4000 } });
    EXPECT_DOUBLE_EQ(Val(spouses, kom_pitBR_koszty_kwa_kwota_do_odliczenia), 4000);
    EXPECT_DOUBLE_EQ(Val(spouses, kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona), 0);
    TQvrReport& spousesBooks = set.add(FormKind::PITB, 2);
    TypeAmounts(spousesBooks, { { cells::PITB::kom_pitB_dzial_1_przychod, 2500 } });
    EXPECT_DOUBLE_EQ(Val(spouses, kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona), 2500);
}

// Branches run alone: revenue less costs. Jointly: the share of the
// partnership's amounts. Rows: 3,000 - 1,000; 500 - 2,000; a partnership at
// 25 % of 1,000 revenue and 600 costs gives 250 and 150.
TEST(PitDS, BranchesAloneAndInPartnership)
{
    AnnexSet set;
    TQvrReport& ds = set.add(FormKind::PITDS);
    TypeAmounts(ds, { { kom_pitDS_przychod_dspr_sam_1, 3000 }, { kom_pitDS_koszt_dspr_sam_1, 1000 },
                      { kom_pitDS_przychod_dspr_sam_3, 500 }, { kom_pitDS_koszt_dspr_sam_3, 2000 },
                      { kom_pitDS_udzial_dspr_spo_2, 25 }, { kom_pitDS_przychod_l_dspr_spo_2, 1000 },
                      { kom_pitDS_koszt_l_dspr_spo_2, 600 } });
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_dochodstrata_dspr_sam_1), 2000);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_dochodstrata_dspr_sam_3), -1500);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_przychod_p_dspr_spo_2), 250);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_koszt_p_dspr_spo_2), 150);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_dochodstrata_l_dspr_spo_2), 400);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_dochodstrata_p_dspr_spo_2), 100);
    // 3,000 + 500 + 250 = 3,750 against 1,000 + 2,000 + 150 = 3,150.
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_przych_lacznie), 3750);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_koszt_lacznie), 3150);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_dochod_lacznie), 600);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_strata_lacznie), 0);
    // Costs up to the revenue: neither income nor loss; above it, a loss.
    TypeAmount(ds, kom_pitDS_koszt_dspr_sam_1, 1600);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_dochod_lacznie), 0);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_strata_lacznie), 0);
    TypeAmount(ds, kom_pitDS_koszt_dspr_sam_1, 1700);
    EXPECT_DOUBLE_EQ(Val(ds, kom_pitDS_strata_lacznie), 100);
}

TEST(PitBrDs, NumberedAmongTheirPersonsAnnexes)
{
    AnnexSet set;
    TQvrReport& br1 = set.add(FormKind::PITBR, 1, 0);
    TQvrReport& br2 = set.add(FormKind::PITBR, 1, 1);
    TQvrReport& ds = set.add(FormKind::PITDS, 2, 0);
    TypeAmount(br1, kom_pitBR_koszty_kwa_26eust8, 1);
    EXPECT_EQ(br1.FindCell(kom_pitBR_ile_zalocznikow)->GetValueAsInteger(), 2);
    EXPECT_EQ(br2.FindCell(kom_pitBR_ile_zalocznikow)->GetValueAsInteger(), 2);
    EXPECT_EQ(ds.FindCell(kom_pitDS_ile_zalocznikow)->GetValueAsInteger(), 1);
}

void fillHeader(TQvrReport& main, const MainHeader& header, const QString& id, const QString& surname, const QString& name,
                const QDate& born)
{
    main.FindCell(header.id)->SetValueAsString(id);
    main.FindCell(header.surname)->SetValueAsString(surname);
    main.FindCell(header.name)->SetValueAsString(name);
    main.FindCell(header.born)->SetValueAsDate(double(QDate(1899, 12, 30).daysTo(born)));
}

QDate birthDate(TQvrReport& r, const QString& cell)
{
    return QDate(1899, 12, 30).addDays(qint64(r.FindCell(cell)->GetValueAsDate()));
}

// The identity comes from the main return's header: the taxpayer's or the
// spouse's part of a PIT-36 by the annex's person, the only one of a
// PIT-36L. A PESEL is not copied into the NIP cell.
TEST(PitBrDs, IdentityFromTheMainReturn)
{
    AnnexSet joint;
    fillHeader(joint.main(), Pit36Taxpayer, QStringLiteral("80051712345"), QStringLiteral("NOWAK"),
               QStringLiteral("ANNA"), QDate(1980, 5, 17));
    fillHeader(joint.main(), Pit36Spouse, QStringLiteral("5260250274"), QStringLiteral("NOWAK"),
               QStringLiteral("JAN"), QDate(1979, 1, 2));
    TQvrReport& taxpayers = joint.add(FormKind::PITBR, 1);
    TQvrReport& spouses = joint.add(FormKind::PITDS, 2);
    EXPECT_EQ(Text(taxpayers, kom_pitBR_NIP_podatnik), QString());
    EXPECT_EQ(Text(taxpayers, kom_pitBR_imie_podatnik), QStringLiteral("ANNA"));
    EXPECT_EQ(birthDate(taxpayers, kom_pitBR_data_ur_podatnik), QDate(1980, 5, 17));
    EXPECT_EQ(taxpayers.FindCell(kom_pitBR_rok)->GetValueAsInteger(), 2017);
    EXPECT_EQ(Text(spouses, kom_pitDS_NIP_podatnik), QStringLiteral("5260250274"));
    EXPECT_EQ(Text(spouses, kom_pitDS_imie_podatnik), QStringLiteral("JAN"));
    EXPECT_EQ(birthDate(spouses, kom_pitDS_data_ur_podatnik), QDate(1979, 1, 2));

    AnnexSet flat(FormKind::PIT36L);
    fillHeader(flat.main(), Pit36L, QStringLiteral("1234563218"), QStringLiteral("KOWALSKA"),
               QStringLiteral("EWA"), QDate(1990, 12, 31));
    TQvrReport& ds = flat.add(FormKind::PITDS, 1);
    EXPECT_EQ(Text(ds, kom_pitDS_NIP_podatnik), QStringLiteral("1234563218"));
    EXPECT_EQ(Text(ds, kom_pitDS_nazwisko_podatnik), QStringLiteral("KOWALSKA"));
    EXPECT_EQ(birthDate(ds, kom_pitDS_data_ur_podatnik), QDate(1990, 12, 31));
}

// An annex made before its return's header is filled (the wizard adds it on
// a step, the return is loaded from the set later) names its person once the
// return is loaded: the PIT/BR and PIT/DS of a joint PIT-36 and of a PIT-36L.
TEST(PitBrDs, IdentityTakenAgainWhenTheReturnIsLoaded)
{
    for (const TFormKind mainKind : { FormKind::PIT36, FormKind::PIT36L }) {
        SCOPED_TRACE(FormDisplayNames[mainKind].toStdString());
        CalcSet set;
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        const int index = set.store.Forms().AddForm(mainKind, 1, nullptr);
        TQvrReport& main = *set.store.Forms().GetForm(index);
        TQvrReport& br = *main.Annexes()->GetItem(set.store.Forms().AddAnnex(index, FormKind::PITBR, 1, nullptr, 0));
        TQvrReport& ds = *main.Annexes()->GetItem(set.store.Forms().AddAnnex(index, FormKind::PITDS, 1, nullptr, 0));
        EXPECT_EQ(Text(br, kom_pitBR_nazwisko_podatnik), QString());
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("5260250274"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("NOWAK"));
        g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("ANNA"));
        g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 5, 17));
        main.LoadData();
        EXPECT_EQ(Text(br, kom_pitBR_NIP_podatnik), QStringLiteral("5260250274"));
        EXPECT_EQ(Text(br, kom_pitBR_nazwisko_podatnik), QStringLiteral("NOWAK"));
        EXPECT_EQ(Text(br, kom_pitBR_imie_podatnik), QStringLiteral("ANNA"));
        EXPECT_EQ(birthDate(br, kom_pitBR_data_ur_podatnik), QDate(1980, 5, 17));
        EXPECT_EQ(Text(ds, kom_pitDS_nazwisko_podatnik), QStringLiteral("NOWAK"));
        EXPECT_EQ(Text(ds, kom_pitDS_imie_podatnik), QStringLiteral("ANNA"));
    }
}

} // namespace
