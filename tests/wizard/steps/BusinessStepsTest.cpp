// The business steps on their own: the steering step's cards, statement
// steps, annexes and labels; the activity and partnership cards' rows of
// PIT/B, PIT-28A and PIT-28B, their advances and their removal; the
// statement's answers; the contribution steps' panels and transfer; and the
// deductions step's limits and allowed amounts.
#include "StepsFixture.h"

#include "Cells_PIT28.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT38.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_DaneDotyczaceDzialalnGosp_U.h"
#include "fmKreatorKrok_DaneDotyczaceSpolek_U.h"
#include "fmKreatorKrok_DzialalnoscGospodarcza_U.h"
#include "fmKreatorKrok_DzialalnoscOswiadczenie_U.h"
#include "fmKreatorKrok_OdliczenieSkladekSpolecznych_U.h"
#include "fmKreatorKrok_OdliczenieSkladekZdrowotnych_U.h"
#include "fmKreatorKrok_Odliczenia_U.h"
#include "fmKreatorKrok_Pit11_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace stepstest;

namespace {

using Steering = TfmKreatorKrok_DzialalnoscGospodarcza;
using Activity = TfmKreatorKrok_DaneDotyczaceDzialalnGosp;
using Partnership = TfmKreatorKrok_DaneDotyczaceSpolek;

// Fixture for the business steps. Each test builds its set through the income-source steps, then
// drives the steering step and the cards it inserts. The helpers below find cards, annexes and
// cells by kind, person and zero-based number.
class BusinessSteps : public StepsFixture {
protected:
    // Every test here runs the base fixture's setup first and then uses the wizard fill method.
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    // The income sources with the boxes of the answers ticked, committed:
    // the set holds the returns they decide.
    void sources(std::initializer_list<QCheckBox* TIncomeAnswers::*> taxpayer,
                 std::initializer_list<QCheckBox* TIncomeAnswers::*> wife = {})
    {
        // Person 1's income-source step. Each entry of the list names a QCheckBox pointer member
        // of TIncomeAnswers, and `Answers.*box` ticks that member on this step's own answers.
        auto* t = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
        for (auto box : taxpayer)
            (t->Answers.*box)->setChecked(true);
        // Without the spouse chosen, the wife list is ignored: only the taxpayer's step is
        // committed and no spouse step is added. So sources({&businessGeneral}, {&lumpSum}) alone
        // gives only the taxpayer's returns.
        if (!SpouseChosen()) {
            t->CommitChoices();
            return;
        }
        // With the spouse chosen, a person-2 step is added and ticked, and in this branch only
        // that spouse step's CommitChoices runs.
        auto* s = add<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(2);
        for (auto box : wife)
            (s->Answers.*box)->setChecked(true);
        s->CommitChoices();
    }
    // Reads the "malzonek_wybr" flag of the set's global node; this flag alone decides whether
    // sources adds the spouse step.
    bool SpouseChosen() const { return set().GetGlobalNode()->GetBool(QStringLiteral("malzonek_wybr")); }
    // ShowStep runs right after adding, so the panels, labels and spin limits already reflect the
    // set's returns when the tests read them.
    Steering* steering()
    {
        auto* s = add<Steering>();
        s->ShowStep();
        return s;
    }
    // The path rebuilt behind the steering step as Next rebuilds it.
    void commit(Steering* s)
    {
        for (int i = s->IndexInList(); i < steps().Count(); ++i)
            steps().GetStep(i)->SaveToData();
        s->RemoveFollowUpSteps();
        s->CommitChoices();
        s->InsertFollowUpSteps(false);
        for (int i = s->IndexInList(); i < steps().Count(); ++i)
            steps().GetStep(i)->TransferAndRecalculate();
    }
    // Keys of every step after the given one, in path order, for example
    // "fmKreatorKrok_DaneDotyczaceDzialalnGosp_1_1_0"; empty when the step is last.
    QStringList pathAfter(const TwzfmKreatorKrok* step) const
    {
        QStringList out;
        for (int i = step->IndexInList() + 1; i < steps().Count(); ++i)
            out << steps().GetStep(i)->GetStepKey();
        return out;
    }
    // Looks a card up by step class, person, zero-based number and return kind. A negative index
    // from FindStepByClass becomes nullptr, so tests can assert that a card is gone.
    template <class T>
    T* card(std::uint8_t kind, std::uint8_t person, int number) const
    {
        const int i = steps().FindStepByClass(StepClassOf<T>(), person, false, number, kind);
        return i < 0 ? nullptr : qobject_cast<T*>(steps().GetStep(i));
    }
    // Finds the annex of the given kind, person and zero-based number among the form's annexes, or
    // returns nullptr when Find reports none.
    TQvrReport* annex(TQvrReport* form, int kind, int person, int number) const
    {
        const int i = form->Annexes()->Find(kind, person, number);
        return i < 0 ? nullptr : form->Annexes()->GetItem(i);
    }
    // Reads a cell through GetRealAsFloat. Some tests call GetValueAsFloat on a cell directly
    // instead.
    static double cell(TQvrReport* r, const QString& name) { return r->FindCell(name)->GetRealAsFloat(); }
    static QString text(TQvrReport* r, const QString& name) { return r->FindCell(name)->GetValueAsString(); }
};

} // namespace

// How many cards, statement steps and PIT/B annexes the taxpayer's PIT-36
// counters give: two activities or three partnerships an annex.
TEST_F(BusinessSteps, TheCountersGiveCardsStatementsAndPitBAnnexes)
{
    // Ticking only the general business answer gives the taxpayer a PIT-36, which the assert
    // checks before the steering step is shown.
    sources({&TIncomeAnswers::businessGeneral});
    ASSERT_NE(form(FormKind::PIT36), nullptr);
    Steering* s = steering();
    // The second index is the person: [0] for the taxpayer, [1] for the spouse. Only the PIT-36
    // taxpayer panel shows here.
    EXPECT_FALSE(s->activities[Steering::rPit36][0].panel->isHidden());
    EXPECT_TRUE(s->activities[Steering::rPit36][1].panel->isHidden()) << "no spouse";
    EXPECT_TRUE(s->activities[Steering::rPit36L][0].panel->isHidden());
    struct Case {
        int activities, partnerships, annexes;
        bool statement;
    };
    // Expected annex counts agree with the larger of ceil(activities/2) and ceil(partnerships/3).
    // For example, 3 activities and 4 partnerships need 2 and 2, so 2 annexes, and 5 activities
    // need 3. With no cards at all there is no statement step either.
    for (const Case c : {Case{3, 4, 2, true}, Case{1, 0, 1, true}, Case{0, 3, 1, true}, Case{5, 0, 3, true},
                         Case{0, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.activities << " activities, " << c.partnerships << " partnerships");
        s->activities[Steering::rPit36][0].spin->setValue(c.activities);
        s->partnerships[Steering::rPit36][0].spin->setValue(c.partnerships);
        // The report box is ticked only for exactly one activity. Only then do the transfer-report
        // step and one PITTP annex appear.
        s->reportBoxes[Steering::rPit36][0]->setChecked(c.activities == 1);
        commit(s);
        QStringList expected;
        // The expected path is the activity cards numbered from 0, then the partnership cards,
        // then the statement, then the report step; "_1_1_" carries the PIT-36 kind and person 1.
        for (int n = 0; n < c.activities; ++n)
            expected << QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialalnGosp_1_1_%1").arg(n);
        for (int n = 0; n < c.partnerships; ++n)
            expected << QStringLiteral("fmKreatorKrok_DaneDotyczaceSpolek_1_1_%1").arg(n);
        if (c.statement)
            expected << QStringLiteral("fmKreatorKrok_DzialalnoscOswiadczenie_1_1_0");
        if (c.activities == 1)
            expected << QStringLiteral("fmKreatorKrok_UproszczoneSprawozdanieTransferowe_1_1_0");
        EXPECT_EQ(pathAfter(s), expected);
        // Every inserted step names the steering step as its parent, which is how
        // RemoveFollowUpSteps in commit finds them again.
        for (int i = s->IndexInList() + 1; i < steps().Count(); ++i)
            EXPECT_EQ(steps().GetStep(i)->ParentIndex, s->IndexInList());
        const int pit36 = forms().IndexOfForm(FormKind::PIT36, 1);
        EXPECT_EQ(forms().CountAnnexes(pit36, FormKind::PITB, 1), c.annexes);
        // No spouse is chosen, so person 2 never gets a PIT/B, whatever the counters say.
        EXPECT_EQ(forms().CountAnnexes(pit36, FormKind::PITB, 2), 0);
        EXPECT_EQ(forms().CountAnnexes(pit36, FormKind::PITTP, 1), c.activities == 1 ? 1 : 0) << "the report box";
    }
}

// The labels name the return only when more than one return is shown; the
// PIT-28 activity counter stops at 1; three PIT-28 partnerships make two
// PIT-28B annexes, and fewer later drop the one no card fills.
TEST_F(BusinessSteps, LabelsAndThePit28Annexes)
{
    // The lump-sum answer gives only a PIT-28. With a single return shown, the labels carry no
    // "dla PIT-28".
    sources({&TIncomeAnswers::lumpSum});
    Steering* s = steering();
    EXPECT_EQ(s->activities[Steering::rPit28][0].label->text(), QStringLiteral("Liczba działalności - podatnik:"));
    EXPECT_EQ(s->partnerships[Steering::rPit28][0].label->text(), QStringLiteral("Liczba spółek - podatnik:"));
    // The PIT-28 activity counter cannot go above 1.
    EXPECT_EQ(s->activities[Steering::rPit28][0].spin->maximum(), 1);
    // The PIT-36 report panel stays hidden because this set has no PIT-36.
    EXPECT_TRUE(s->reportPanels[Steering::rPit36][0]->isHidden());
    s->activities[Steering::rPit28][0].spin->setValue(1);
    // One activity makes one PIT-28A. Three partnerships make two PIT-28B, at two partnerships per
    // annex.
    s->partnerships[Steering::rPit28][0].spin->setValue(3);
    commit(s);
    const int pit28 = forms().IndexOfForm(FormKind::PIT28, 1);
    EXPECT_EQ(forms().CountAnnexes(pit28, FormKind::PIT28A, 1), 1);
    EXPECT_EQ(forms().CountAnnexes(pit28, FormKind::PIT28B, 1), 2);
    // The PIT-28 path gets no statement step, unlike the PIT-36 path of the first test.
    EXPECT_FALSE(pathAfter(s).join(u' ').contains(QStringLiteral("Oswiadczenie"))) << "PIT-28 has no statement";
    // Lowering the counters and committing again drops the PIT-28A entirely, and the second
    // PIT-28B, which no card fills any more.
    s->activities[Steering::rPit28][0].spin->setValue(0);
    s->partnerships[Steering::rPit28][0].spin->setValue(2);
    commit(s);
    EXPECT_EQ(forms().CountAnnexes(pit28, FormKind::PIT28A, 1), 0);
    EXPECT_EQ(forms().CountAnnexes(pit28, FormKind::PIT28B, 1), 1);
}

// PIT-36 and PIT-36L both shown: every label names its return.
TEST_F(BusinessSteps, TwoReturnsNameTheirReturns)
{
    // Both business answers give a PIT-36 and a PIT-36L, so every label names its return.
    sources({&TIncomeAnswers::businessGeneral, &TIncomeAnswers::businessLinear});
    Steering* s = steering();
    ASSERT_FALSE(s->activities[Steering::rPit36L][0].panel->isHidden());
    EXPECT_EQ(s->activities[Steering::rPit36][0].label->text(), QStringLiteral("Liczba działalności dla PIT-36 - podatnik:"));
    EXPECT_EQ(s->partnerships[Steering::rPit36L][0].label->text(), QStringLiteral("Liczba spółek dla PIT-36L - podatnik:"));
}

// Without the spouse chosen no spouse panel shows and no spouse card or
// annex is made, whatever the spouse's counters hold; with the spouse, the
// spouse's annexes hang on the taxpayer's PIT-36 under person 2.
TEST_F(BusinessSteps, TheSpousesCardsNeedTheSpouse)
{
    // The spouse is chosen before sources so that SpouseChosen is true there and the spouse's
    // income step gets added.
    spouse(true);
    sources({&TIncomeAnswers::businessGeneral}, {&TIncomeAnswers::businessGeneral});
    Steering* s = steering();
    ASSERT_FALSE(s->activities[Steering::rPit36][1].panel->isHidden());
    s->activities[Steering::rPit36][0].spin->setValue(1);
    // Three spouse activities give two PIT/B annexes under person 2. They hang on the PIT-36 found
    // with person 1.
    s->activities[Steering::rPit36][1].spin->setValue(3);
    commit(s);
    const int pit36 = forms().IndexOfForm(FormKind::PIT36, 1);
    EXPECT_EQ(forms().CountAnnexes(pit36, FormKind::PITB, 2), 2);
    // The spouse's statement step comes last, with "_1_2_0" for the PIT-36 kind and person 2.
    EXPECT_EQ(pathAfter(s).last(), QStringLiteral("fmKreatorKrok_DzialalnoscOswiadczenie_1_2_0"));
    // Card number 2 is zero-based, while its caption counts from one: "3 działalność małż.".
    Activity* wife = card<Activity>(FormKind::PIT36, 2, 2);
    ASSERT_NE(wife, nullptr);
    EXPECT_EQ(wife->GetStepCaption(), QStringLiteral("3 działalność małż. (PIT-36)"));
    wife->kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_przychod->SetValue(700);
    wife->TransferToForms();
    // At two activities per PIT/B, card 2 writes row 1 of annex 1, which is why the spouse's 700
    // is read there.
    EXPECT_DOUBLE_EQ(cell(annex(form(FormKind::PIT36), FormKind::PITB, 2, 1), QStringLiteral("kom_pitB_dzial_1_przychod")), 700);

    // Turning the spouse off and showing the step again hides the spouse panel. The commit then
    // drops the spouse's annexes and cards, although the spouse counter still holds 3.
    spouse(false);
    s->ShowStep();
    EXPECT_TRUE(s->activities[Steering::rPit36][1].panel->isHidden());
    commit(s);
    EXPECT_EQ(forms().CountAnnexes(pit36, FormKind::PITB, 2), 0);
    EXPECT_FALSE(pathAfter(s).join(u' ').contains(QStringLiteral("_1_2_")));
    EXPECT_EQ(card<Activity>(FormKind::PIT36, 1, 0)->GetStepCaption(), QStringLiteral("1 działalność (PIT-36)"));
}

// Activity cards fill their PIT/B rows (the second row's text cells have no
// "_" before the digit) and the monthly advances; removing the first of two
// empties the rows, lowers the counter and leaves the remaining card's
// amounts in row 1.
TEST_F(BusinessSteps, ActivityCardsFillTheirRowsAndLeaveWithThem)
{
    // Three PIT-36 activities: cards 0 and 1 share PIT/B annex 0, and card 2 opens annex 1.
    sources({&TIncomeAnswers::businessGeneral});
    Steering* s = steering();
    s->activities[Steering::rPit36][0].spin->setValue(3);
    commit(s);
    TQvrReport* pit36 = form(FormKind::PIT36);
    struct Row {
        int card;
        const char* kind;
        double revenue, cost, advance;
    };
    // Each row is one card: its kind text, revenue, cost and fixed monthly advance.
    for (const Row r : {Row{0, "sklep", 50000, 20000, 300}, Row{1, "najem lokalu", 12000, 2000, 100},
                        Row{2, "usługi", 8000, 1000, 0}}) {
        Activity* a = card<Activity>(FormKind::PIT36, 1, r.card);
        ASSERT_NE(a, nullptr);
        // ShowStep before typing, so the card's panels are in the state the user would see.
        a->ShowStep();
        a->kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_rodzaj->setText(QString::fromUtf8(r.kind));
        a->kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_przychod->SetValue(r.revenue);
        a->kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_koszt->SetValue(r.cost);
        a->kre_DaneDotyczaceDzialalnGosp_kom_pit36_36L_doch_dzialanosc_zaliczka->SetValue(r.advance);
        a->TransferAndRecalculate();
    }
    // Card 1 uses the twelve months: the fixed field goes, the months show.
    Activity* second = card<Activity>(FormKind::PIT36, 1, 1);
    // Answering "nie" here hides the fixed advance row and shows the per-month fields instead.
    second->kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie->click();
    EXPECT_TRUE(second->fixedAdvanceRow->isHidden());
    EXPECT_FALSE(second->kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7_pod->isHidden());
    // Month index 3 lands in the cell ending in "_3", as the first expectation after the transfer
    // checks.
    second->monthlyAdvances[3]->SetValue(250);
    second->TransferAndRecalculate();

    TQvrReport* b0 = annex(pit36, FormKind::PITB, 1, 0);
    TQvrReport* b1 = annex(pit36, FormKind::PITB, 1, 1);
    // Card 0 fills row 1 and card 1 fills row 2 of annex 0. The row-2 text cell is spelled
    // "dzial2" with no underscore.
    EXPECT_EQ(text(b0, QStringLiteral("kom_pitB_dzial_1_rodzaj")), QStringLiteral("sklep"));
    EXPECT_EQ(text(b0, QStringLiteral("kom_pitB_dzial2_rodzaj")), QStringLiteral("najem lokalu"));
    EXPECT_DOUBLE_EQ(cell(b0, QStringLiteral("kom_pitB_dzial_2_przychod")), 12000);
    EXPECT_DOUBLE_EQ(cell(b1, QStringLiteral("kom_pitB_dzial_1_koszt")), 1000);
    using namespace cells::PIT36;
    EXPECT_DOUBLE_EQ(cell(pit36, kom_pit36_podatek_art44_ust1_1a_7_3), 250);
    // Card 0 pays 300 a month for 12 months, 3600; card 1 has only its month of 250. Its fixed 100
    // no longer counts once the fixed row is hidden. Card 2 pays 0, so 3850 in total.
    EXPECT_DOUBLE_EQ(cell(pit36, kom_pit36_doch_dzialanosc_zaliczka), 12 * 300 + 250);
    // The PIT-36 revenue sums all three cards: 50000 + 12000 + 8000 = 70000.
    EXPECT_DOUBLE_EQ(pit36->FindCell(QStringLiteral("kom_pit36_doch_1_dzial_przychod"))->GetValueAsFloat(), 70000);

    // Card 0 removed after "Tak": rows emptied, the former card 1 is card 0
    // and writes row 1, the counter drops to 2.
    services.messages.answers = {1};
    card<Activity>(FormKind::PIT36, 1, 0)->kre_DaneDotyczaceDzialalnGosp_ster_usun_karte->click();
    EXPECT_EQ(services.messages.texts().value(0), QStringLiteral("Czy na pewno chcesz usunąć tę kartę?"));
    // Removing a card lowers the steering counter from 3 to 2, and the PIT/B count follows.
    EXPECT_EQ(s->activities[Steering::rPit36][0].spin->value(), 2);
    b0 = annex(form(FormKind::PIT36), FormKind::PITB, 1, 0);
    ASSERT_NE(b0, nullptr);
    EXPECT_EQ(forms().CountAnnexes(forms().IndexOfForm(FormKind::PIT36, 1), FormKind::PITB, 1), 1);
    // After removal the rows shift up: the former card 1 now writes row 1 and the former card 2
    // writes row 2.
    EXPECT_EQ(text(b0, QStringLiteral("kom_pitB_dzial_1_rodzaj")), QStringLiteral("najem lokalu"));
    EXPECT_EQ(text(b0, QStringLiteral("kom_pitB_dzial2_rodzaj")), QStringLiteral("usługi"));
    // Only the former card 1's month of 250 remains; card 0's 3600 has left the advance.
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_doch_dzialanosc_zaliczka), 250);

    // "Nie" changes nothing.
    services.messages.answers = {2};
    card<Activity>(FormKind::PIT36, 1, 0)->kre_DaneDotyczaceDzialalnGosp_ster_usun_karte->click();
    EXPECT_EQ(s->activities[Steering::rPit36][0].spin->value(), 2);
    EXPECT_NE(card<Activity>(FormKind::PIT36, 1, 1), nullptr);
}

// A count lowered on the steering step takes the rows and advances of the
// cards gone out of the returns.
TEST_F(BusinessSteps, ALoweredCountTakesTheGoneCardsOut)
{
    // Two activities and four partnerships make two PIT/B annexes before the counts are lowered.
    sources({&TIncomeAnswers::businessGeneral});
    Steering* s = steering();
    s->activities[Steering::rPit36][0].spin->setValue(2);
    s->partnerships[Steering::rPit36][0].spin->setValue(4);
    commit(s);
    for (int n = 0; n < 2; ++n) {
        Activity* a = card<Activity>(FormKind::PIT36, 1, n);
        a->kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_przychod->SetValue(1000 * (n + 1));
        a->kre_DaneDotyczaceDzialalnGosp_kom_pit36_36L_doch_dzialanosc_zaliczka->SetValue(10 * (n + 1));
        a->TransferAndRecalculate();
    }
    for (int n = 0; n < 4; ++n) {
        Partnership* p = card<Partnership>(FormKind::PIT36, 1, n);
        p->kre_DaneDotyczaceSpolek_kom_pitB_spolka_przychod->SetValue(500 * (n + 1));
        p->TransferAndRecalculate();
    }
    TQvrReport* pit36 = form(FormKind::PIT36);
    using namespace cells::PIT36;
    // The advances are 12 × 10 + 12 × 20 = 360.
    EXPECT_DOUBLE_EQ(cell(pit36, kom_pit36_doch_dzialanosc_zaliczka), 12 * 30);

    // Lowering to one activity and two partnerships leaves one PIT/B annex, and the commit takes
    // out the rows of the cards gone.
    s->activities[Steering::rPit36][0].spin->setValue(1);
    s->partnerships[Steering::rPit36][0].spin->setValue(2);
    commit(s);
    EXPECT_EQ(forms().CountAnnexes(forms().IndexOfForm(FormKind::PIT36, 1), FormKind::PITB, 1), 1);
    TQvrReport* b0 = annex(pit36, FormKind::PITB, 1, 0);
    // Card 0's 1000 stays in row 1, and the second activity's 2000 is emptied from row 2.
    EXPECT_DOUBLE_EQ(cell(b0, QStringLiteral("kom_pitB_dzial_1_przychod")), 1000);
    EXPECT_DOUBLE_EQ(cell(b0, QStringLiteral("kom_pitB_dzial_2_przychod")), 0);
    // Partnership card 1 (500 × 2 = 1000) keeps row 2. Card 2's 1500 is cleared from row 3.
    EXPECT_DOUBLE_EQ(cell(b0, QStringLiteral("kom_pitB_spolka_2_przychod")), 1000);
    EXPECT_DOUBLE_EQ(cell(b0, QStringLiteral("kom_pitB_spolka_3_przychod")), 0);
    // Only card 0's advance is left: 12 × 10 = 120.
    EXPECT_DOUBLE_EQ(cell(pit36, kom_pit36_doch_dzialanosc_zaliczka), 12 * 10);

    // No card left: no PIT/B and no advance.
    s->activities[Steering::rPit36][0].spin->setValue(0);
    s->partnerships[Steering::rPit36][0].spin->setValue(0);
    // With both counters at zero, the commit removes the last PIT/B and the PIT-36 advance falls
    // to 0.
    commit(s);
    EXPECT_EQ(forms().CountAnnexes(forms().IndexOfForm(FormKind::PIT36, 1), FormKind::PITB, 1), 0);
    EXPECT_DOUBLE_EQ(cell(pit36, kom_pit36_doch_dzialanosc_zaliczka), 0);
}

// A REGON is asked about once per exit when it fails the check, never when
// blank; letters cannot be typed. A PIT-28 card fills its PIT-28A.
TEST_F(BusinessSteps, RegonAndThePit28ACard)
{
    // A single PIT-28 activity gives a card that writes PIT-28A rather than PIT/B.
    sources({&TIncomeAnswers::lumpSum});
    Steering* s = steering();
    s->activities[Steering::rPit28][0].spin->setValue(1);
    commit(s);
    Activity* a = card<Activity>(FormKind::PIT28, 1, 0);
    ASSERT_NE(a, nullptr);
    a->ShowStep();
    // On a PIT-28 card the PIT/B data panel and the advance panel are hidden, and the PIT-28A
    // office panel shows.
    EXPECT_TRUE(a->kre_DaneDotyczaceDzialalnGosp_pan_pitB_dzial_gosp_dane->isHidden());
    EXPECT_TRUE(a->kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7->isHidden());
    EXPECT_FALSE(a->kre_DaneDotyczaceDzialalnGosp_pan_pit28A_organ->isHidden());
    a->kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_rodzaj->setText(QStringLiteral("handel"));
    // These PIT-28A amount fields have no member of their own and are found by object name.
    a->findChild<TTorvanComboFloat*>(QStringLiteral("kre_DaneDotyczaceDzialalnGosp_kom_pit28A_3_wl"))->SetValue(40000);
    a->findChild<TTorvanComboFloat*>(QStringLiteral("kre_DaneDotyczaceDzialalnGosp_kom_pit28A_85_najem"))->SetValue(6000);
    a->TransferToForms();
    TQvrReport* a28 = annex(form(FormKind::PIT28), FormKind::PIT28A, 1, 0);
    EXPECT_EQ(text(a28, QStringLiteral("kom_pit28A_dzial_rodzaj")), QStringLiteral("handel"));
    EXPECT_DOUBLE_EQ(cell(a28, QStringLiteral("kom_pit28A_3_wl")), 40000);
    EXPECT_DOUBLE_EQ(cell(a28, QStringLiteral("kom_pit28A_85_najem")), 6000);

    QLineEdit* regon = a->kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_regon;
    struct Case {
        const char* typed;
        const char* kept;
        int questions;
    };
    // Per the table, the first number passes the check and the second fails it. In "12a3" the
    // letter is refused as it is typed, leaving "123", which fails. A blank field asks nothing.
    for (const Case c : {Case{"123456785", "123456785", 0}, Case{"123456789", "123456789", 1}, Case{"12a3", "123", 1},
                         Case{"", "", 0}}) {
        SCOPED_TRACE(c.typed);
        // The recorded messages are cleared each round, so the count is the questions of this one
        // exit only.
        services.messages.messages.clear();
        regon->clear();
        QTest::keyClicks(regon, QString::fromLatin1(c.typed));
        EXPECT_EQ(regon->text(), QString::fromLatin1(c.kept));
        // RegonLeft stands for the user leaving the field, which is when the check runs.
        a->RegonLeft();
        EXPECT_EQ(services.messages.messages.size(), c.questions);
        if (c.questions)
            EXPECT_EQ(services.messages.messages[0].captions, QStringList({"Poprawię", "Zapisz jak jest"}));
    }
}

// Partnership cards: rows of PIT/B by threes, of PIT-28B by twos; the
// partner's own amounts count only with their box ticked.
TEST_F(BusinessSteps, PartnershipCardsFillTheirRows)
{
    // The general business and lump-sum answers give a PIT-36 and a PIT-28 for the taxpayer.
    sources({&TIncomeAnswers::businessGeneral, &TIncomeAnswers::lumpSum});
    Steering* s = steering();
    s->partnerships[Steering::rPit36][0].spin->setValue(4);
    s->partnerships[Steering::rPit28][0].spin->setValue(3);
    commit(s);
    struct Case {
        std::uint8_t kind;
        int card, annexKind, annex;
        QString cell;
    };
    // PIT/B holds three partnerships per annex, so card n goes to annex n/3, row n%3+1; card 2
    // lands in annex 0 row 3. PIT-28B holds two, so card n goes to annex n/2, row n%2+1.
    for (const Case c : {Case{FormKind::PIT36, 2, FormKind::PITB, 0, QStringLiteral("kom_pitB_spolka_3_przychod")},
                         Case{FormKind::PIT36, 3, FormKind::PITB, 1, QStringLiteral("kom_pitB_spolka_1_przychod")},
                         Case{FormKind::PIT28, 1, FormKind::PIT28B, 0, QStringLiteral("kom_pit28B_spolka_2_przychod_85")},
                         Case{FormKind::PIT28, 2, FormKind::PIT28B, 1, QStringLiteral("kom_pit28B_spolka_1_przychod_85")}}) {
        SCOPED_TRACE(c.cell.toStdString());
        Partnership* p = card<Partnership>(c.kind, 1, c.card);
        ASSERT_NE(p, nullptr);
        p->ShowStep();
        p->kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nazwa->setText(QStringLiteral("Spółka %1").arg(c.card));
        // Both revenue fields get 1000 plus the card number, so each card's cell is told apart.
        // Only the field that fits the card's return is checked.
        p->kre_DaneDotyczaceSpolek_kom_pitB_spolka_przychod->SetValue(1000 + c.card);
        p->findChild<TTorvanComboFloat*>(QStringLiteral("kre_DaneDotyczaceSpolek_kom_pit28B_spolka_przychod_85"))->SetValue(1000 + c.card);
        p->TransferToForms();
        TQvrReport* a = annex(form(c.kind), c.annexKind, 1, c.annex);
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(cell(a, c.cell), 1000 + c.card);
    }

    // The partner's box: unticked, the partner fields are greyed and the help
    // cells get 0 even with amounts typed earlier.
    Partnership* p = card<Partnership>(FormKind::PIT36, 1, 0);
    EXPECT_EQ(p->GetStepCaption(), QStringLiteral("1 spółka (PIT-36)"));
    // Before the partner box is ticked, the partner's own revenue field is disabled.
    EXPECT_FALSE(p->kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod->isEnabled());
    // A 25 share of 80000 revenue and 40000 cost.
    p->kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->SetValue(25);
    p->kre_DaneDotyczaceSpolek_kom_pitB_spolka_przychod->SetValue(80000);
    p->kre_DaneDotyczaceSpolek_kom_pitB_spolka_koszt->SetValue(40000);
    p->kre_DaneDotyczaceSpolek_ster_pitB_alternatywnie_podaj_wspolnika->click();
    EXPECT_TRUE(p->kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod->isEnabled());
    p->kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod->SetValue(30000);
    p->kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_koszt->SetValue(9000);
    p->TransferAndRecalculate();
    TQvrReport* b0 = annex(form(FormKind::PIT36), FormKind::PITB, 1, 0);
    // With the box ticked, the partner's own 30000 becomes the taxpayer's revenue in the row.
    EXPECT_DOUBLE_EQ(b0->FindCell(QStringLiteral("kom_pitB_spolka_1_przychod_podatnik"))->GetValueAsFloat(), 30000);
    p->kre_DaneDotyczaceSpolek_ster_pitB_alternatywnie_podaj_wspolnika->click();
    p->TransferAndRecalculate();
    // With the box unticked, the help cell gets 0 even though 30000 was typed. The taxpayer's
    // cells are then derived from the share: 25% of 80000 is 20000 and 25% of 40000 is 10000.
    EXPECT_DOUBLE_EQ(cell(b0, QStringLiteral("kom_pitB_spolka_1_przychod_podatnik_POMOC")), 0);
    EXPECT_DOUBLE_EQ(b0->FindCell(QStringLiteral("kom_pitB_spolka_1_przychod_podatnik"))->GetValueAsFloat(), 20000)
        << "a quarter of the partnership's revenue";
    EXPECT_DOUBLE_EQ(b0->FindCell(QStringLiteral("kom_pitB_spolka_1_koszt_podatnik"))->GetValueAsFloat(), 10000);

    // A removed PIT-28 partnership takes its revenue out of the PIT-28B.
    services.messages.answers = {1};
    // The partnership card's remove button carries the same object name as on the activity card.
    card<Partnership>(FormKind::PIT28, 1, 1)->kre_DaneDotyczaceDzialalnGosp_ster_usun_karte->click();
    EXPECT_EQ(s->partnerships[Steering::rPit28][0].spin->value(), 2);
    TQvrReport* b28 = annex(form(FormKind::PIT28), FormKind::PIT28B, 1, 0);
    ASSERT_NE(b28, nullptr);
    // The former card 2, revenue 1002, becomes card 1 and moves to row 2 of annex 0. With two
    // cards left, only one PIT-28B remains.
    EXPECT_DOUBLE_EQ(cell(b28, QStringLiteral("kom_pit28B_spolka_2_przychod_85")), 1002) << "the former third card";
    EXPECT_EQ(forms().CountAnnexes(forms().IndexOfForm(FormKind::PIT28, 1), FormKind::PIT28B, 1), 1);
}

// The statement reaches every PIT/B annex of its person and no other; the
// instance of card 100 writes PIT/DS annexes only.
TEST_F(BusinessSteps, TheStatementReachesThePersonsAnnexesOfItsKind)
{
    // Five taxpayer activities give three PIT/B annexes, and one spouse activity gives one under
    // person 2.
    spouse(true);
    sources({&TIncomeAnswers::businessGeneral}, {&TIncomeAnswers::businessGeneral});
    Steering* s = steering();
    s->activities[Steering::rPit36][0].spin->setValue(5);
    s->activities[Steering::rPit36][1].spin->setValue(1);
    commit(s);
    const int pit36 = forms().IndexOfForm(FormKind::PIT36, 1);
    // A PIT/DS is added by hand so the test can show the PIT/B statement leaves it alone.
    forms().AddAnnex(pit36, FormKind::PITDS, 1, host.get(), 0);
    auto* statement = card<TfmKreatorKrok_DzialalnoscOswiadczenie>(FormKind::PIT36, 1, 0);
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->GetStepCaption(), QStringLiteral("Oświadczenia pod. (PIT-36)"));
    // The "no" answer is the default one.
    EXPECT_TRUE(statement->no[0]->isChecked()) << "the default";
    // The answers reach the annexes on the click itself; no TransferToForms is called before the
    // cells are read.
    statement->yes[0]->click();
    statement->yes[2]->click();
    // All three of the taxpayer's PIT/B annexes carry the same answers.
    for (int n = 0; n < 3; ++n) {
        TQvrReport* b = annex(form(FormKind::PIT36), FormKind::PITB, 1, n);
        EXPECT_TRUE(b->FindCell(QStringLiteral("kom_pitB_oswiadczenie_1"))->GetValueAsBoolean()) << n;
        EXPECT_FALSE(b->FindCell(QStringLiteral("kom_pitB_oswiadczenie_2"))->GetValueAsBoolean()) << n;
        EXPECT_TRUE(b->FindCell(QStringLiteral("kom_pitB_oswiadczenie_2d_2"))->GetValueAsBoolean()) << n;
        EXPECT_TRUE(b->FindCell(QStringLiteral("kom_pitB_oswiadczenie_2b_1"))->GetValueAsBoolean()) << n;
    }
    // The spouse's PIT/B and the hand-made PIT/DS stay unset.
    TQvrReport* wife = annex(form(FormKind::PIT36), FormKind::PITB, 2, 0);
    EXPECT_FALSE(wife->FindCell(QStringLiteral("kom_pitB_oswiadczenie_1"))->GetValueAsBoolean());
    TQvrReport* ds = annex(form(FormKind::PIT36), FormKind::PITDS, 1, 0);
    EXPECT_FALSE(ds->FindCell(QStringLiteral("kom_pitds_oswiadczenie_aret25aust7_tak"))->GetValueAsBoolean());

    // The agricultural-card instance is added by hand for person 1 and the PIT-36 kind, and writes
    // only the PIT/DS.
    auto* agricultural = add<TfmKreatorKrok_DzialalnoscOswiadczenie>(1, TfmKreatorKrok_DzialalnoscOswiadczenie::AgriculturalCard,
                                                                    FormKind::PIT36);
    agricultural->ShowStep();
    // One "yes" sets the PIT/DS document answer; the other question stays at its default "nie".
    agricultural->yes[1]->click();
    EXPECT_TRUE(ds->FindCell(QStringLiteral("kom_pitds_dok_art25aust2d_tak"))->GetValueAsBoolean());
    EXPECT_TRUE(ds->FindCell(QStringLiteral("kom_pitds_oswiadczenie_aret25aust7_nie"))->GetValueAsBoolean());
    // The agricultural card leaves the PIT/B answers set earlier as they were.
    EXPECT_TRUE(annex(form(FormKind::PIT36), FormKind::PITB, 1, 0)->FindCell(QStringLiteral("kom_pitB_oswiadczenie_2d_2"))->GetValueAsBoolean())
        << "the PIT/B answers stay";
}

// The contribution panels follow the returns and the business boxes; the
// PIT-36 adds the PIT-11 contributions, the PIT-36L and PIT-28 take the
// step's own amounts.
TEST_F(BusinessSteps, ContributionsFollowTheReturnsAndTheBoxes)
{
    // The taxpayer has a PIT-36 and a PIT-28, and the spouse a PIT-36L, so each contribution panel
    // shows only where its person files that return.
    spouse(true);
    sources({&TIncomeAnswers::businessGeneral, &TIncomeAnswers::lumpSum}, {&TIncomeAnswers::businessLinear});
    // The PIT-11 step adds 1000 of social contributions, which the PIT-36 takes on top of the
    // step's own amount.
    auto* pit11 = add<TfmKreatorKrok_Pit11>(1, 0);
    pit11->findChild<TTorvanComboFloat*>(QStringLiteral("kre_Pit11_kom_pit36_37_skladki_spoleczne"))->SetValue(1000);
    auto* social = add<TfmKreatorKrok_OdliczenieSkladekSpolecznych>();
    auto* health = add<TfmKreatorKrok_OdliczenieSkladekZdrowotnych>();
    social->ShowStep();
    health->ShowStep();
    using S = TContributionStep;
    struct Case {
        int r, p;
        bool shown;
    };
    // Each case is a return, a person from 1 and whether that person's panel shows; p-1 turns the
    // person into the panel index.
    for (const Case c : {Case{S::rPit36, 1, true}, Case{S::rPit36, 2, false}, Case{S::rPit36L, 1, false},
                         Case{S::rPit36L, 2, true}, Case{S::rPit28, 1, true}, Case{S::rPit28, 2, false}}) {
        EXPECT_EQ(!social->panels[c.r][c.p - 1].panel->isHidden(), c.shown) << c.r << "/" << c.p;
        EXPECT_EQ(!health->panels[c.r][c.p - 1].panel->isHidden(), c.shown) << c.r << "/" << c.p;
    }
    EXPECT_EQ(social->panels[S::rPit36L][1].label->text(),
              QStringLiteral("Podaj kwotę składek na ubezpieczenie społeczne dla PIT-36L - małżonka"));
    EXPECT_EQ(health->panels[S::rPit28][0].label->text(),
              QStringLiteral("Podaj kwotę składek na ubezpieczenie zdrowotne dla PIT-28 - podatnika"));
    social->panels[S::rPit36][0].amount->SetValue(5000);
    social->panels[S::rPit36][0].foreign->SetValue(100);
    social->panels[S::rPit36L][1].amount->SetValue(4000);
    social->panels[S::rPit28][0].amount->SetValue(3000);
    social->panels[S::rPit36][1].amount->SetValue(999) ; // hidden: counts for nothing
    health->panels[S::rPit36][0].amount->SetValue(3100);
    health->panels[S::rPit28][0].amount->SetValue(2900);
    social->TransferAndRecalculate();
    health->TransferAndRecalculate();
    using namespace cells::PIT36;
    // The PIT-36 social cell takes the step's 5000 plus the PIT-11's 1000, so 6000.
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_ub_spol), 6000);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_ub_spol_wtym), 100);
    // The 999 typed into the hidden spouse PIT-36 panel reaches nothing.
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_ub_spol_malz), 0);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_ub_zdr), 3100);
    // The spouse's amount goes to the PIT-36L of person 2, found with form(…, 2).
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36L, 2), cells::PIT36L::kom_pit36L_ub_spol), 4000);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT28), cells::PIT28::kom_pit28_ub_spol), 3000);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT28), cells::PIT28::kom_pit28_ub_zdr), 2900);
}

// The deductions: the IKZE payment cut to the year's limit, the limit text,
// a loss beyond what the return allows shown with its allowed amount, and
// the cells of each return.
TEST_F(BusinessSteps, DeductionsKeepTheirLimits)
{
    // The forms are added directly: a PIT-36L for the taxpayer and a PIT-38 for the spouse, so
    // each deduction panel shows only for its person's return.
    spouse(true);
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    forms().AddForm(FormKind::PIT38, 2, host.get());
    auto* step = add<TfmKreatorKrok_Odliczenia>();
    step->ShowStep();
    EXPECT_FALSE(step->Panel(QStringLiteral("pit36L_IKZE_pod"))->isHidden());
    EXPECT_TRUE(step->Panel(QStringLiteral("pit36L_IKZE_malz"))->isHidden());
    EXPECT_FALSE(step->Panel(QStringLiteral("pit38_straty_lata_ub_malz"))->isHidden());
    EXPECT_TRUE(step->Panel(QStringLiteral("pit38_straty_lata_ub"))->isHidden());
    EXPECT_TRUE(step->Panel(QStringLiteral("pit36_straty_lata_ub"))->isHidden());
    EXPECT_FALSE(step->Panel(QStringLiteral("pit36L_ulga_art27g"))->isHidden());
    // The limit text ends in the year's amount, with a non-breaking space as the thousands
    // separator.
    EXPECT_TRUE(step->kre_Odliczenia_labwykrzyknik_3->text().endsWith(
        QStringLiteral("Za rok 2017 limitten wynosi 5\u00a0115,60 zł.")))
        << step->kre_Odliczenia_labwykrzyknik_3->text().toStdString();
    TTorvanComboFloat* ikze = step->Amount(QStringLiteral("kom_pit36L_IKZE_pod"));
    // Leaving the field cuts 6000 down to the 5115.6 limit; amounts at or below the limit stay
    // unchanged.
    for (const auto& [typed, kept] : {std::pair{6000.0, 5115.6}, std::pair{5115.6, 5115.6}, std::pair{300.0, 300.0}}) {
        ikze->SetValue(typed);
        ikze->OnExitControl(ikze);
        EXPECT_DOUBLE_EQ(ikze->Value(), kept);
    }
    ikze->SetValue(6000);
    ikze->OnExitControl(ikze);
    step->TransferAndRecalculate();
    // The cut value is what the transfer writes to the PIT-36L.
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36L), cells::PIT36L::kom_pit36L_IKZE), 5115.6);

    // 4 000 of capital income, a loss of 10 000: the field shows 4 000
    // beside the entered amount, which the cell keeps.
    using namespace cells::PIT38;
    // 5000 revenue less 1000 cost gives 4000 of capital income, the most of the loss this return
    // allows.
    form(FormKind::PIT38, 2)->FindCell(kom_pit38_przy_inne)->SetValueAsFloat(5000);
    form(FormKind::PIT38, 2)->FindCell(kom_pit38_koszt_inne)->SetValueAsFloat(1000);
    TTorvanComboFloat* loss = step->Amount(QStringLiteral("kom_pit38_straty_lata_ub_malz"));
    loss->SetValue(10000);
    // ValueChanged writes the cell straight away, with no transfer: the cell keeps 10000 while the
    // field shows 4000 as its allowed amount.
    step->ValueChanged(loss);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT38, 2), kom_pit38_straty_lata_ub), 10000);
    EXPECT_DOUBLE_EQ(loss->RestrictedValue(), 4000);
    EXPECT_DOUBLE_EQ(loss->Value(), 10000);

    // The loss-source text is cut to 30 characters, so typing 40 keeps 30.
    step->Text(QStringLiteral("kom_pit36L_straty_lata_ub_zrodla"))->setText(QString(40, u'x'));
    EXPECT_EQ(step->Text(QStringLiteral("kom_pit36L_straty_lata_ub_zrodla"))->text().size(), 30);
}

// The PIT-36 deductions: one loss source for the couple, the spouse's
// cells only with the spouse.
TEST_F(BusinessSteps, DeductionsOfThePit36)
{
    // Only the taxpayer's PIT-36 is added here, and no spouse is chosen.
    forms().AddForm(FormKind::PIT36, 1, host.get());
    auto* step = add<TfmKreatorKrok_Odliczenia>();
    step->ShowStep();
    // The spouse's loss panel is hidden, and the art. 27g panel hides because there is no PIT-36L.
    EXPECT_TRUE(step->Panel(QStringLiteral("pit36_straty_lata_ub_malz"))->isHidden());
    EXPECT_FALSE(step->Panel(QStringLiteral("pit36_dodatkowa_obnizka_podatnik"))->isHidden());
    EXPECT_TRUE(step->Panel(QStringLiteral("pit36L_ulga_art27g"))->isHidden());
    step->Amount(QStringLiteral("kom_pit36_straty_lata_ub"))->SetValue(1500);
    // The spouse's amount is typed even though its panel is hidden.
    step->Amount(QStringLiteral("kom_pit36_straty_lata_ub_malz"))->SetValue(700);
    step->Text(QStringLiteral("kom_pit36_straty_lata_ub_zrodla"))->setText(QStringLiteral("działalność 2015"));
    step->TransferToForms();
    using namespace cells::PIT36;
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_straty_lata_ub), 1500);
    // Without the spouse, the transfer writes 0 to the spouse's cell.
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_straty_lata_ub_malz), 0) << "no spouse";
    EXPECT_EQ(text(form(FormKind::PIT36), kom_pit36_straty_lata_ub_zrodla), QStringLiteral("działalność 2015"));
    // Once the spouse is chosen, the next transfer writes the spouse's 700, with no ShowStep in
    // between.
    spouse(true);
    step->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), kom_pit36_straty_lata_ub_malz), 700);
}
