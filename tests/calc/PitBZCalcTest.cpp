// PIT/B and PIT/Z under a main return: the income or loss of each activity
// and partnership, the totals, the numbering of a person's annexes, the
// PIT/Z sections built from the person's PIT/B totals and the income added
// back after an exempt year.
#include "AnnexSet.h"
#include "Cells_PITB.h"
#include "Cells_PITZ.h"

#include <gtest/gtest.h>

using namespace zen::test;
using namespace cells::PITB;
using namespace cells::PITZ;

namespace {

// Activity 1: 50,000 - 30,000 = 20,000; activity 2: 10,000 - 15,000 = -5,000;
// partnership 1 at 50 %: revenue 40,000 gives 20,000, costs 10,000 give 5,000,
// 15,000 of income. Totals: revenue 80,000, costs 50,000, income 30,000.
TEST(PitB, ActivitiesAndPartnershipsMakeTheTotals)
{
    AnnexSet set;
    TQvrReport& b = set.add(FormKind::PITB);
    TypeAmounts(b, { { kom_pitB_dzial_1_przychod, 50000 }, { kom_pitB_dzial_1_koszt, 30000 },
                     { kom_pitB_dzial_2_przychod, 10000 }, { kom_pitB_dzial_2_koszt, 15000 },
                     { kom_pitB_spolka_1_udzial, 50 }, { kom_pitB_spolka_1_przychod, 40000 },
                     { kom_pitB_spolka_1_koszt, 10000 } });
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_dzial_2_dochod), -5000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_spolka_1_przychod_podatnik), 20000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_spolka_1_koszt_podatnik), 5000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_spolka_1_dochod), 30000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_spolka_1_dochod_podatnik), 15000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_przychod), 80000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_koszt), 50000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_dochod), 30000);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_strata), 0);
}

// A loss overall is shown as a loss, never as a negative income.
TEST(PitB, LossOverallIsALoss)
{
    AnnexSet set;
    TQvrReport& b = set.add(FormKind::PITB);
    TypeAmounts(b, { { kom_pitB_dzial_1_przychod, 100000 }, { kom_pitB_dzial_1_koszt, 120000 } });
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_dochod), 0);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_strata), 20000);
}

struct ShareCase {
    double share;
    double written; // what the wizard's business step wrote, 0 for nothing
    double own;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.share << " % / written " << c.written; }

class PartnershipShare : public ::testing::TestWithParam<ShareCase> {};

// Revenue and costs of 1,000 each in the partnership.
TEST_P(PartnershipShare, GivesTheTaxpayersPart)
{
    const ShareCase& c = GetParam();
    AnnexSet set;
    TQvrReport& b = set.add(FormKind::PITB);
    b.FindCell(kom_pitB_spolka_2_przychod_podatnik_POMOC)->SetValueAsFloat(c.written);
    b.FindCell(kom_pitB_spolka_2_koszt_podatnik_POMOC)->SetValueAsFloat(c.written / 2);
    TypeAmounts(b, { { kom_pitB_spolka_2_udzial, c.share }, { kom_pitB_spolka_2_przychod, 1000 },
                     { kom_pitB_spolka_2_koszt, 1000 } });
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_spolka_2_przychod_podatnik), c.own);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_spolka_2_koszt_podatnik), c.written > 0 ? c.written / 2 : c.own);
    EXPECT_DOUBLE_EQ(Val(b, kom_pitB_spolka_2_dochod), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartnershipShare, ::testing::Values(
    // A third, to six places: 333.33 after rounding to grosze.
    ShareCase { 33.333333, 0, 333.33 },
    ShareCase { 100, 0, 1000 },
    ShareCase { 0, 0, 0 },
    // The wizard's amounts win over the share.
    ShareCase { 33.333333, 400, 400 }));

// Two PIT/B of the taxpayer and one of the spouse: each is numbered among its
// own person's, and the taxpayer's PIT/Z sums only the taxpayer's two.
TEST(PitB, CountedAndSummedPerPerson)
{
    AnnexSet set;
    TQvrReport& first = set.add(FormKind::PITB, 1, 0);
    TQvrReport& second = set.add(FormKind::PITB, 1, 1);
    TQvrReport& spouses = set.add(FormKind::PITB, 2, 0);
    TQvrReport& z = set.add(FormKind::PITZ, 1);
    TypeAmounts(first, { { kom_pitB_dzial_1_przychod, 10000 }, { kom_pitB_dzial_1_koszt, 4000 } });
    TypeAmounts(second, { { kom_pitB_dzial_1_przychod, 3000 }, { kom_pitB_dzial_1_koszt, 1000 } });
    TypeAmounts(spouses, { { kom_pitB_dzial_1_przychod, 99000 } });
    EXPECT_EQ(first.FindCell(kom_pitB_ile_zalacznikow)->GetValueAsInteger(), 2);
    EXPECT_EQ(second.FindCell(kom_pitB_ile_zalacznikow)->GetValueAsInteger(), 2);
    EXPECT_EQ(spouses.FindCell(kom_pitB_ile_zalacznikow)->GetValueAsInteger(), 1);
    for (const cells::TCellName& revenue : { kom_pitZ_przych_b1, kom_pitZ_przych_c1, kom_pitZ_przych_lacznie })
        EXPECT_DOUBLE_EQ(Val(z, revenue), 13000) << revenue.toString().toStdString();
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_koszt_c1), 5000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod_b1), 8000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod), 8000);
}

// The exempt activity (B.3) and the taxed one (B.2) are settled apart: the
// exempt income stands alone in position 22, the taxed income in 20, and
// losses of both make the loss of B.4.
TEST(PitZ, ExemptIncomeKeptApartFromTheTaxedIncome)
{
    AnnexSet set;
    TQvrReport& b = set.add(FormKind::PITB);
    TypeAmounts(b, { { kom_pitB_dzial_1_przychod, 60000 }, { kom_pitB_dzial_1_koszt, 42000 } });
    TQvrReport& z = set.add(FormKind::PITZ);
    // Taxed: 40,000 - 30,000 = 10,000; exempt: 20,000 - 12,000 = 8,000.
    TypeAmounts(z, { { kom_pitZ_przych_b2, 40000 }, { kom_pitZ_koszt_b2, 30000 },
                     { kom_pitZ_przych_b3, 20000 }, { kom_pitZ_koszt_b3, 12000 } });
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_przych_b4), 60000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_koszt_b4), 42000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod_b4), 10000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod_zwoln_b4), 8000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_strata_b4), 0);
    // A loss on the exempt side: 20,000 - 25,000.
    TypeAmount(z, kom_pitZ_koszt_b3, 25000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod_b3), 0);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_strata_b3), 5000);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod_zwoln_b4), 0);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_strata_b4), 5000);
}

struct AddBackCase {
    double bookLoss;  // loss of the year's PIT/B
    double bookIncome;
    double addBack;   // position 28
    double loss;      // 29
    double added;     // 30
    double income;    // 31
};

void PrintTo(const AddBackCase& c, std::ostream* os) { *os << "loss " << c.bookLoss << " add-back " << c.addBack; }

class AddBack : public ::testing::TestWithParam<AddBackCase> {};

TEST_P(AddBack, AfterTheLossOfTheYear)
{
    const AddBackCase& c = GetParam();
    AnnexSet set;
    TQvrReport& b = set.add(FormKind::PITB);
    TypeAmounts(b, { { kom_pitB_dzial_1_przychod, 10000 + c.bookIncome }, { kom_pitB_dzial_1_koszt, 10000 + c.bookLoss } });
    TQvrReport& z = set.add(FormKind::PITZ);
    z.FindCell(kom_pitZ_rok_zwolnienia_art44_ust7a)->SetValueAsInteger(2015);
    TypeAmount(z, kom_pitZ_kwota_zwolnienia_art44_ust7a, c.addBack);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_strata), c.loss);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod_dolicz), c.added);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod), c.income);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_strata_lacznie), c.loss);
    EXPECT_DOUBLE_EQ(Val(z, kom_pitZ_dochod_lacznie), c.income);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddBack, ::testing::Values(
    // The loss absorbs the add-back: 1,000 - 300 = 700 of loss left.
    AddBackCase { 1000, 0, 300, 700, 0, 0 },
    // The add-back exceeds the loss: 1,500 - 1,000 = 500 added.
    AddBackCase { 1000, 0, 1500, 0, 500, 500 },
    // Equal: nothing left either way.
    AddBackCase { 1000, 0, 1000, 0, 0, 0 },
    // An income year: the whole add-back joins the income, 4,000 + 2,500.
    AddBackCase { 0, 4000, 2500, 0, 2500, 6500 }));

struct IdentityCase {
    const char* id;
    const char* nip; // what the NIP cells show
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.id; }

class BusinessIdentity : public ::testing::TestWithParam<IdentityCase> {};

// The annexes carry a NIP only: a person identified by a PESEL leaves it empty.
TEST_P(BusinessIdentity, TakesTheNipOfTheAnnexPerson)
{
    AnnexSet set;
    set.setPerson("pod_", QString::fromLatin1(GetParam().id), QStringLiteral("NOWAK"), QStringLiteral("ANNA"),
                  QDate(1980, 5, 17));
    set.setPerson("mal_", QStringLiteral("1234563218"), QStringLiteral("NOWAK"), QStringLiteral("JAN"), QDate(1979, 1, 2));
    TQvrReport& b = set.add(FormKind::PITB);
    TQvrReport& z = set.add(FormKind::PITZ);
    TQvrReport& spouses = set.add(FormKind::PITB, 2);
    EXPECT_EQ(Text(b, kom_pitB_NIP_podatnik), QLatin1String(GetParam().nip));
    EXPECT_EQ(Text(z, kom_pitZ_NIP_podatnik), QLatin1String(GetParam().nip));
    EXPECT_EQ(Text(b, kom_pitB_imie_podatnik), QStringLiteral("ANNA"));
    EXPECT_EQ(Text(z, kom_pitZ_nazwisko_podatnik), QStringLiteral("NOWAK"));
    EXPECT_EQ(b.FindCell(kom_pitB_rok)->GetValueAsInteger(), 2017);
    EXPECT_EQ(QDate(1899, 12, 30).addDays(qint64(z.FindCell(kom_pitZ_data_ur_podatnik)->GetValueAsDate())), QDate(1980, 5, 17));
    EXPECT_EQ(Text(spouses, kom_pitB_NIP_podatnik), QStringLiteral("1234563218"));
    EXPECT_EQ(Text(spouses, kom_pitB_imie_podatnik), QStringLiteral("JAN"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BusinessIdentity, ::testing::Values(
    IdentityCase { "5260250274", "5260250274" },
    IdentityCase { "80051712345", "" }));

} // namespace
