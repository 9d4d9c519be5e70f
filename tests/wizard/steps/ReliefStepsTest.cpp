// The rules of the relief steps on their own: the one-child income limit of
// the relief choice and its click rules, the number of PIT/O annexes the
// relief summary makes for donees and children, the IKZE limit and the
// internet year boxes of the deductions from income, and the years and
// whole-złoty amounts of the interest relief.
#include "StepsFixture.h"

#include "AmountSpinBox_U.h"
#include "Cells_PIT37.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "TorvanCombo.h"
#include "fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie_U.h"
#include "fmKreatorKrok_OdliczeniaOdDochodu_U.h"
#include "fmKreatorKrok_RodzajInwestycji_U.h"
#include "fmKreatorKrok_SposobOpodatkowania_U.h"
#include "fmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

using namespace stepstest;
using namespace cells::PIT37;

namespace {

const QString Choice = QStringLiteral("kre_ZrodlaUlgOdliczen_ster_");

class ReliefSteps : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    QCheckBox* box(TwzfmKreatorKrok* step, const QString& rest) const { return step->findChild<QCheckBox*>(Choice + rest); }
    void income(double revenue)
    {
        form(FormKind::PIT37)->FindCell(kom_pit37_doch_przych_praca)->SetValueAsFloat(revenue);
        host->RecalculateAll();
    }
};

} // namespace

// One child and an income above 56,000 for a single person, above 112,000
// otherwise: the notice shows the income and leaves the child cards out.
TEST_F(ReliefSteps, TheOneChildLimitFollowsTheIncomeAndTheMethod)
{
    addPit37();
    auto* method = add<TfmKreatorKrok_SposobOpodatkowania>();
    method->ShowStep();
    auto* choice = add<TfmKreatorKrok_ZrodlaUlgOdliczen>();
    choice->ShowStep();
    QFrame* notice = choice->kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie;
    box(choice, QStringLiteral("podatek_wychowanie_dzieci"))->click();
    EXPECT_EQ(choice->kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->value(), 1);
    struct Case {
        double revenue;
        bool married;
        int radio;
        bool shown;
    };
    for (const Case c : {Case{56000.00, false, 1, false}, Case{56000.01, false, 1, true}, Case{56000.01, true, 1, false},
                         Case{112000.00, false, 2, false}, Case{112000.01, false, 4, true}}) {
        SCOPED_TRACE(c.revenue);
        income(c.revenue);
        set().GetGlobalNode()->SetBool(QStringLiteral("czy_pozostaje_w_zwiazku"), c.married);
        method->sposob[c.radio]->setChecked(true);
        choice->UpdateChildLimitPanel();
        EXPECT_EQ(!notice->isHidden(), c.shown);
        EXPECT_EQ(choice->Children(), c.shown ? 0 : 1);
        if (c.shown)
            EXPECT_DOUBLE_EQ(choice->fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu->value(), c.revenue);
    }
    // Two children: no limit, whatever the income.
    choice->kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->setValue(2);
    EXPECT_TRUE(notice->isHidden());
    choice->kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->setValue(1);
    EXPECT_FALSE(notice->isHidden());
    box(choice, QStringLiteral("podatek_wychowanie_dzieci"))->click();
    EXPECT_TRUE(notice->isHidden()) << "unticking the relief hides the notice";

    // The interest relief is never chosen without the housing relief.
    QCheckBox* housing = box(choice, QStringLiteral("podatek_oszczednosci"));
    QCheckBox* interest = box(choice, QStringLiteral("podatek_ulga_odsetkowa"));
    EXPECT_FALSE(interest->isEnabled());
    housing->click();
    interest->click();
    EXPECT_TRUE(interest->isChecked());
    housing->click();
    EXPECT_FALSE(interest->isChecked());
    EXPECT_FALSE(interest->isEnabled());
}

// Five donees and six children a PIT/O: the summary makes as many as the
// larger of the two needs, and re-creates them at each commit.
TEST_F(ReliefSteps, TheSummaryMakesAPitOPerFiveDoneesAndSixChildren)
{
    addPit37();
    add<TfmKreatorKrok_SposobOpodatkowania>()->ShowStep();
    auto* choice = add<TfmKreatorKrok_ZrodlaUlgOdliczen>();
    choice->ShowStep();
    auto* summary = add<TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie>();
    box(choice, QStringLiteral("dochod_darowizny"))->click();
    box(choice, QStringLiteral("podatek_wychowanie_dzieci"))->click();
    const int pit37 = forms().IndexOfForm(FormKind::PIT37, 1);
    struct Case {
        int donees, children, annexes;
    };
    for (const Case c : {Case{12, 0, 3}, Case{3, 7, 2}, Case{5, 6, 1}, Case{6, 1, 2}, Case{0, 0, 1}}) {
        SCOPED_TRACE(QStringLiteral("%1 donees, %2 children").arg(c.donees).arg(c.children).toStdString());
        choice->kre_ZrodlaUlgOdliczen_ster_pitO_liczba_obdarowanych_pit36_37_28->setValue(c.donees);
        choice->kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28->setValue(c.children);
        if (c.donees == 0 && c.children == 0)
            box(choice, QStringLiteral("dochod_IKZE"))->click();
        summary->CommitChoices();
        EXPECT_EQ(forms().CountAnnexes(pit37, FormKind::PITO, 1), c.annexes);
    }
    // Nothing that wants a PIT/O: none.
    box(choice, QStringLiteral("dochod_darowizny"))->click();
    box(choice, QStringLiteral("podatek_wychowanie_dzieci"))->click();
    box(choice, QStringLiteral("dochod_IKZE"))->click();
    summary->CommitChoices();
    EXPECT_EQ(forms().CountAnnexes(pit37, FormKind::PITO, 1), 0);
}

// IKZE above the yearly limit becomes the limit when the field is left, and
// "MAKS." puts the limit; the internet relief of earlier years clears and
// locks the amount.
TEST_F(ReliefSteps, TheIkzeLimitAndTheInternetYears)
{
    addPit37();
    spouse(true);
    // Incomes that leave the limit room on the PIT/O.
    form(FormKind::PIT37)->FindCell(kom_pit37_doch_przych_praca_malz)->SetValueAsFloat(60000);
    income(60000);
    auto* choice = add<TfmKreatorKrok_ZrodlaUlgOdliczen>();
    choice->ShowStep();
    box(choice, QStringLiteral("dochod_IKZE"))->click();
    box(choice, QStringLiteral("dochod_internet"))->click();
    add<TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie>()->CommitChoices();
    auto* step = add<TfmKreatorKrok_OdliczeniaOdDochodu>(0, 0, FormKind::PIT37);
    step->ShowStep();
    auto* ikze = step->Find(QStringLiteral("IKZE"));
    EXPECT_FALSE(ikze->spousePanel->isHidden());
    for (const auto& [typed, kept] : {std::pair{6000.0, 5115.60}, std::pair{5115.60, 5115.60}, std::pair{1200.0, 1200.0}}) {
        ikze->taxpayer->SetValue(typed);
        ikze->taxpayer->OnExitControl(ikze->taxpayer);
        EXPECT_DOUBLE_EQ(ikze->taxpayer->Value(), kept);
    }
    step->findChild<QAbstractButton*>(QStringLiteral("kre_OdliczeniaOdDochodu_btn_pitO_IKZE_malzonek"))->click();
    EXPECT_DOUBLE_EQ(ikze->spouse->Value(), 5115.60);
    EXPECT_DOUBLE_EQ(ikze->spouse->RestrictedValue(), 5115.60);

    auto* internet = step->Find(QStringLiteral("internet"));
    internet->taxpayer->SetValue(500);
    step->internetEarlier[0]->click();
    EXPECT_DOUBLE_EQ(internet->taxpayer->Value(), 0);
    EXPECT_FALSE(internet->taxpayer->isEnabled());
    step->internetEarlier[0]->click();
    EXPECT_TRUE(internet->taxpayer->isEnabled());
    EXPECT_DOUBLE_EQ(internet->taxpayer->Value(), 0);

    // A deduction unticked later writes 0 into both persons' cells.
    TQvrReport* o = form(FormKind::PIT37)->Annexes()->GetItem(form(FormKind::PIT37)->Annexes()->Find(FormKind::PITO, 1, 0));
    step->TransferToForms();
    EXPECT_DOUBLE_EQ(o->FindCell(QStringLiteral("kom_pitO_IKZE_malzonek"))->GetRealAsFloat(), 5115.60);
    box(choice, QStringLiteral("dochod_IKZE"))->click();
    step->TransferToForms();
    EXPECT_DOUBLE_EQ(o->FindCell(QStringLiteral("kom_pitO_IKZE_podatnik"))->GetRealAsFloat(), 0);
    EXPECT_DOUBLE_EQ(o->FindCell(QStringLiteral("kom_pitO_IKZE_malzonek"))->GetRealAsFloat(), 0);
}

// The interest relief: Next waits for a kind of investment; the years as
// numbers (an empty one 0), the amounts cut to whole złoty.
TEST_F(ReliefSteps, TheInterestReliefWritesYearsAndWholeAmounts)
{
    TQvrReport& pit37 = addPit37();
    forms().AddAnnex(forms().IndexOfForm(FormKind::PIT37, 1), FormKind::PIT2K, 1, host.get(), 0);
    TQvrReport* k2 = pit37.Annexes()->GetItem(pit37.Annexes()->Find(FormKind::PIT2K, 1, 0));
    auto* kind = add<TfmKreatorKrok_RodzajInwestycji>(1, 0, FormKind::PIT37);
    kind->ShowStep();
    EXPECT_FALSE(kind->IsComplete());
    kind->kinds[2]->click();
    EXPECT_TRUE(kind->IsComplete());
    kind->kinds[0]->click();
    EXPECT_TRUE(k2->FindCell(QStringLiteral("kom_pit2K_rodz_inwest_budowa"))->GetValueAsBoolean());
    EXPECT_FALSE(k2->FindCell(QStringLiteral("kom_pit2K_rodz_inwest_zakup"))->GetValueAsBoolean())
        << "the kind chosen before is cleared";

    auto* amounts = add<TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa>(1, 0, FormKind::PIT37);
    amounts->ShowStep();
    for (QComboBox* c : {amounts->kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok1, amounts->kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok2,
                         amounts->kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok3})
        EXPECT_EQ(c->currentText(), QStringLiteral("2002"));
    amounts->kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok2->setCurrentIndex(0);
    amounts->kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota3->SetValue(120000.99);
    amounts->kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota2->SetValue(-0.5);
    amounts->TransferToForms();
    EXPECT_EQ(k2->FindCell(QStringLiteral("kom_pit2K_rok2"))->GetValueAsInteger(), 0);
    EXPECT_EQ(k2->FindCell(QStringLiteral("kom_pit2K_rok1"))->GetValueAsInteger(), 2002);
    EXPECT_DOUBLE_EQ(k2->FindCell(QStringLiteral("kom_pit2K_kwota3"))->GetRealAsFloat(), 120000);
    EXPECT_DOUBLE_EQ(k2->FindCell(QStringLiteral("kom_pit2K_kwota2"))->GetRealAsFloat(), 0) << "cut toward zero";
}
