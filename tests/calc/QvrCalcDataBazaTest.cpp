// Form keys and the stored cells of a form in the data tree.
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT37;
using namespace cells::PITO;

namespace {

TEST(CalcBase, FormKeys)
{
    CalcSet set;
    TQvrReport& pit = set.addPit37();
    TQvrReport& o = set.addAnnex(FormKind::PITO, 2, 0);
    TQvrReport& d = set.addAnnex(FormKind::PITD, 1, 3);
    EXPECT_EQ(TQvrCalcDataBaza::GetFormKey(pit, false), QStringLiteral("PIT_37_1_0"));
    EXPECT_EQ(TQvrCalcDataBaza::GetFormKey(pit, true), QStringLiteral("PIT_37_1_0"));
    EXPECT_EQ(TQvrCalcDataBaza::GetFormKey(o, false), QStringLiteral("PIT_37_1_0_zal_PIT_O_2_0"));
    EXPECT_EQ(TQvrCalcDataBaza::GetFormKey(o, true), QStringLiteral("PIT_O_2_0"));
    EXPECT_EQ(TQvrCalcDataBaza::GetFormKey(d, false), QStringLiteral("PIT_37_1_0_zal_PIT_D_1_3"));
}

TEST(CalcBase, SavesEditableCellsOnly)
{
    CalcSet set;
    TQvrReport& pit = set.addPit37();
    pit.FindCell(kom_pit37_doch_przych_praca)->SetValueAsFloat(1234.5);
    pit.FindCell(cb_pit37_zgoda)->SetValueAsBoolean(false);
    pit.FindCell(kom_pit37_inne)->SetValueAsString(QStringLiteral("tel. 600"));
    pit.Calculate();
    pit.SaveData();
    TKreatorDaneNode* node = set.store.GetStepNode(QStringLiteral("PIT_37_1_0"));
    const QString xml = set.store.SaveToText();
    EXPECT_EQ(node->GetFloat(kom_pit37_doch_przych_praca), 1234.5);
    // An unticked box is kept as the empty value, which reads as unticked.
    EXPECT_TRUE(xml.contains(QStringLiteral("<cb_pit37_zgoda><C_XMLWartosc/></cb_pit37_zgoda>"))
                || xml.contains(QStringLiteral("<cb_pit37_zgoda><C_XMLWartosc></C_XMLWartosc></cb_pit37_zgoda>")));
    EXPECT_FALSE(node->GetBool(cb_pit37_zgoda));
    EXPECT_EQ(node->GetString(kom_pit37_inne), QStringLiteral("tel. 600"));
    // An empty extension is still written.
    EXPECT_TRUE(xml.contains(QStringLiteral("<kom_pit37_inne_EXT><C_XMLWartosc/></kom_pit37_inne_EXT>"))
                || xml.contains(QStringLiteral("<kom_pit37_inne_EXT><C_XMLWartosc></C_XMLWartosc></kom_pit37_inne_EXT>")));
    // Header and calculated cells are never stored.
    EXPECT_FALSE(xml.contains(QStringLiteral("<kom_pit37_rok>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<kom_pit37_praca_dochod_podatnik>")));
}

// The stored value is the amount entered, not the allowed amount.
TEST(CalcBase, StoresTheClaimNotTheCap)
{
    CalcSet set;
    set.addPit37();
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    TypeAmount(o, kom_pitO_internet_podatnik, 1000);
    set.pit37().SaveData();
    EXPECT_EQ(set.store.GetStepNode(QStringLiteral("PIT_37_1_0_zal_PIT_O_1_0"))->GetFloat(kom_pitO_internet_podatnik), 1000);
}

// An annex stored before it hung under this form sits under its short key:
// it loads from there and saves under its full key from then on.
TEST(CalcBase, AnnexFallsBackToItsShortKey)
{
    CalcSet set;
    set.store.GetStepNode(QStringLiteral("PIT_O_1_0"))->SetFloat(kom_pitO_IKZE_podatnik, 500);
    set.addPit37();
    TQvrReport& o = set.addAnnex(FormKind::PITO);
    EXPECT_EQ(o.FindCell(kom_pitO_IKZE_podatnik)->GetRealAsFloat(), 500);
    EXPECT_FALSE(set.store.HasStepNode(QStringLiteral("PIT_37_1_0_zal_PIT_O_1_0")));
    o.FindCell(kom_pitO_IKZE_podatnik)->SetValueAsFloat(700);
    o.SaveData();
    EXPECT_EQ(set.store.GetStepNode(QStringLiteral("PIT_37_1_0_zal_PIT_O_1_0"))->GetFloat(kom_pitO_IKZE_podatnik), 700);
    EXPECT_EQ(set.store.GetStepNode(QStringLiteral("PIT_O_1_0"))->GetFloat(kom_pitO_IKZE_podatnik), 500);
    o.LoadData();
    EXPECT_EQ(o.FindCell(kom_pitO_IKZE_podatnik)->GetRealAsFloat(), 700);
}

// An annex stored under neither key reads the node of its full key: the set
// carries no empty copy of the annex under its short key.
TEST(CalcBase, NewAnnexMakesNoNodeUnderItsShortKey)
{
    CalcSet set;
    set.addPit37();
    TQvrReport& o = set.addAnnex(FormKind::PITO, 1, 0);
    EXPECT_FALSE(set.store.HasStepNode(QStringLiteral("PIT_O_1_0")));
    EXPECT_TRUE(set.store.HasStepNode(QStringLiteral("PIT_37_1_0_zal_PIT_O_1_0")));
    TypeAmount(o, kom_pitO_IKZE_podatnik, 300);
    set.pit37().SaveData();
    const QString stored = set.store.SaveToStoredText();
    EXPECT_FALSE(stored.contains(QStringLiteral("<PIT_O_1_0"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("<kom_pitO_IKZE_podatnik><C_XMLWartosc>300</C_XMLWartosc>")));
}

// A value stored under the name of a calculated cell is not loaded into it.
TEST(CalcBase, CalculatedCellIgnoresStoredValue)
{
    CalcSet set;
    set.store.GetStepNode(QStringLiteral("PIT_37_1_0"))->SetFloat(kom_pit37_nadplata, 999);
    set.addPit37();
    EXPECT_EQ(set.val(kom_pit37_nadplata), 0);
}

} // namespace
