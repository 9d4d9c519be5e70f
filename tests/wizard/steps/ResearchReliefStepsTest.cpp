// The research relief on its own: the question step's follow-ups and PIT/BR
// annexes for each answer, the returns and persons it writes for, the limits
// of the cost step's deductions, and the scientific-unit cards' rows with the
// removal of a card.
#include "StepsFixture.h"

#include "Cells_PITBR.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_DaneJednostkiNaukowej_U.h"
#include "fmKreatorKrok_DaneOdliczenKosztowBadawczych_U.h"
#include "fmKreatorKrok_OdliczenieKosztowBadawczych_U.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace stepstest;
using namespace cells::PITBR;

namespace {

using Question = TfmKreatorKrok_OdliczenieKosztowBadawczych;
using Costs = TfmKreatorKrok_DaneOdliczenKosztowBadawczych;
using Unit = TfmKreatorKrok_DaneJednostkiNaukowej;

// Every test runs with the wizard fill method. The helpers build a shown question step, replay
// what Next does, list PIT/BR annex numbers and the steps that follow a step, save screenshots,
// and type amounts the way a user would.
class ResearchRelief : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    // Adds the question step for the given person and form kind on card 0 and shows it at once, so
    // the tests read the controls as they stand once the step is shown.
    Question* question(std::uint8_t person, std::uint8_t kind)
    {
        auto* q = add<Question>(person, 0, kind);
        q->ShowStep();
        return q;
    }
    // What Next does with a step: commit, follow-ups, transfer.
    static int leave(TwzfmKreatorKrok* step)
    {
        // The order matters. Old follow-ups are removed before new ones are inserted, so calling
        // leave again on the same step replaces the steps behind it rather than adding to them.
        // Choices are committed before insertion, and forms are written last so the transfer sees
        // the committed answers.
        step->SaveToData();
        step->RemoveFollowUpSteps();
        step->CommitChoices();
        // The returned count is what the tests compare with the expected follow-up list, e.g. 8
        // for seven units: one cost step and seven unit cards.
        const int inserted = step->CallInsertFollowUpSteps(false);
        step->TransferToForms();
        return inserted;
    }
    // Sets the kind and the unit count even when the yes/no answers make them irrelevant, so cases
    // such as "no relief" with 4 units check that those values are ignored.
    static void answer(Question* q, bool claimed, bool research, QRadioButton* kind, int units)
    {
        (claimed ? q->kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_tak_pod
                 : q->kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_nie_pod)
            ->setChecked(true);
        (research ? q->kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod
                  : q->kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_nie_pod)
            ->setChecked(true);
        kind->setChecked(true);
        q->kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod->setValue(units);
    }
    // Returns the annex numbers of the person's PIT/BR annexes on one return. They are sorted so
    // the result does not depend on the order of the annex list. Three units fit on one annex: 7
    // units give {0, 1, 2}, 4 give {0, 1} and 0 give {0}.
    QList<int> researchAnnexes(TQvrReport* form, std::uint8_t person) const
    {
        QList<int> numbers;
        for (int a = 0; a < form->Annexes()->Count(); ++a)
            if (TQvrReport* r = form->Annexes()->GetItem(a); r->Tag == FormKind::PITBR && r->Person == person)
                numbers << r->AnnexNumber;
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // The names of the steps behind a step, with their cards.
    QStringList behind(TwzfmKreatorKrok* step) const
    {
        // Each entry is the frame name with its first 14 characters dropped, followed by '#' and
        // the card number, e.g. "DaneJednostkiNaukowej#2". The list runs from the step right after
        // this one to the end.
        QStringList out;
        for (int i = step->IndexInList() + 1; i < steps().Count(); ++i)
            out << steps().GetStep(i)->FrameName().mid(14) + u'#' + QString::number(steps().GetStep(i)->CardNumber);
        return out;
    }
    void shot(TwzfmKreatorKrok* step, const QString& name)
    {
        // Making the step the current page and letting pending events run means the grab shows
        // that step fully laid out.
        steps().GoToStep(step->IndexInList());
        QApplication::processEvents();
        host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("research_relief"))).filePath(name + QStringLiteral(".png")));
    }
    // Mimics typing and leaving the field. The exit handler is where a field's limit is applied,
    // and it is called only when one is set.
    static void type(TTorvanComboFloat* field, double amount)
    {
        field->SetValue(amount);
        if (field->OnExitControl)
            field->OnExitControl(field);
    }
};

} // namespace

// Each answer: the steps that follow the question and the PIT/BR annexes
// the return keeps.
TEST_F(ResearchRelief, TheAnswersGiveTheirFollowUpsAndAnnexes)
{
    // Only the taxpayer's PIT-36L exists, so every annex here hangs on that return.
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    TQvrReport* pit36L = form(FormKind::PIT36L);
    Question* q = question(1, FormKind::PIT36L);
    EXPECT_EQ(q->GetStepCaption(), QStringLiteral("Koszty bad-rozw. pod. (PIT-36L)"));
    EXPECT_EQ(q->kre_OdliczenieKosztowBadawczych_lab_pit36_czy_koszty_pod->text(),
              QStringLiteral("Czy chcesz skorzystać z ulgi badawczo rozwojowej do PIT-36L dla podatnika?"));
    // A new step says no, with research, development and basic research
    // ready for a yes.
    EXPECT_FALSE(q->Claimed());
    EXPECT_TRUE(q->kre_OdliczenieKosztowBadawczych_pan_pit36_koszty_info_pod->isHidden());
    EXPECT_TRUE(q->kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod->isChecked());
    shot(q, QStringLiteral("01_question_new"));

    QRadioButton* basic = q->kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod;
    QRadioButton* applied = q->kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_stosowane_pod;
    struct Case {
        const char* what;
        bool claimed, research;
        QRadioButton* kind;
        int units;
        QStringList follow;
        QList<int> annexes;
    };
    // Case 1 gives one cost step plus cards #0 to #6 and annexes 0 to 2. The applied-research,
    // development-only and no-unit cases give no cards and one annex. "No relief" removes every
    // follow-up step and every annex left by the earlier cases.
    const Case cases[] = {
        {"basic research, 7 units", true, true, basic, 7,
         {"DaneOdliczenKosztowBadawczych#0", "DaneJednostkiNaukowej#0", "DaneJednostkiNaukowej#1", "DaneJednostkiNaukowej#2",
          "DaneJednostkiNaukowej#3", "DaneJednostkiNaukowej#4", "DaneJednostkiNaukowej#5", "DaneJednostkiNaukowej#6"},
         {0, 1, 2}},
        {"basic research, no unit", true, true, basic, 0, {"DaneOdliczenKosztowBadawczych#0"}, {0}},
        {"applied research, the counter left at 4", true, true, applied, 4, {"DaneOdliczenKosztowBadawczych#0"}, {0}},
        {"development only", true, false, basic, 4, {"DaneOdliczenKosztowBadawczych#0"}, {0}},
        {"no relief", false, true, basic, 4, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer(q, c.claimed, c.research, c.kind, c.units);
        // The unit counter is visible only for a claimed relief with research of the basic kind.
        EXPECT_EQ(q->kre_OdliczenieKosztowBadawczych_pan_pit36_liczba_jednostek_pod->isHidden(),
                  !(c.claimed && c.research && c.kind == basic));
        if (c.units == 7)
            shot(q, QStringLiteral("02_question_basic_research"));
        // Both checks run after the same leave, so the count returned and the steps actually
        // behind the question must agree.
        EXPECT_EQ(leave(q), c.follow.size());
        EXPECT_EQ(behind(q), c.follow);
        EXPECT_EQ(researchAnnexes(pit36L, 1), c.annexes);
    }
}

// The kinds of activity and of research go to the first PIT/BR.
TEST_F(ResearchRelief, TheKindOfResearchIsWrittenIntoTheFirstAnnex)
{
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    Question* q = question(1, FormKind::PIT36L);
    answer(q, true, true, q->kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_przemyslowe_pod, 0);
    leave(q);
    // Fetches the first PIT/BR of the question's person and return; it must exist after a yes.
    TQvrReport* annex = Question::BusinessAnnex(*q, FormKind::PITBR, 0);
    ASSERT_NE(annex, nullptr);
    auto on = [annex](const cells::TCellName& cell) { return annex->FindCell(cell)->GetValueAsBoolean(); };
    // Industrial research sets research box 1 and kind box 3 and clears kind box 1. Development
    // was left at its preselected answer, which shows as box 1.
    EXPECT_TRUE(on(kom_pitbr_badania_naukowe_1));
    EXPECT_FALSE(on(kom_pitbr_badania_naukowe_2));
    EXPECT_TRUE(on(kom_pitbr_prace_rozwojowe_1));
    EXPECT_FALSE(on(kom_pitbr_rodzaj_badan_1));
    EXPECT_TRUE(on(kom_pitbr_rodzaj_badan_3));
    // The second pass answers no to research and explicitly no to development, so the annex should
    // flip to the "2" boxes of both questions.
    answer(q, true, false, q->kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod, 0);
    q->kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_nie_pod->setChecked(true);
    leave(q);
    annex = Question::BusinessAnnex(*q, FormKind::PITBR, 0);
    EXPECT_FALSE(on(kom_pitbr_badania_naukowe_1));
    EXPECT_TRUE(on(kom_pitbr_badania_naukowe_2));
    EXPECT_TRUE(on(kom_pitbr_prace_rozwojowe_2));
}

// Each person's relief hangs on that person's return: the spouse's PIT-36L,
// or the joint PIT-36 under person 2, where the taxpayer's claim on the same
// return stays when the spouse answers.
TEST_F(ResearchRelief, EachPersonsReliefGoesToThatPersonsAnnexes)
{
    // With a spouse, the PIT-36 is added for person 1 only, as one joint return, while each person
    // gets their own PIT-36L.
    spouse(true);
    forms().AddForm(FormKind::PIT36, 1, host.get());
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    forms().AddForm(FormKind::PIT36L, 2, host.get());
    struct Case {
        std::uint8_t person, kind;
        TFormKind form;
        std::uint8_t formPerson;
        const char* caption;
    };
    // The spouse on PIT-36 answers on the return held under person 1, but the annexes are marked
    // with person 2. That keeps them apart from the taxpayer's annexes on the same form.
    for (const Case c : {Case{1, FormKind::PIT36, FormKind::PIT36, 1, "Koszty bad-rozw. pod. (PIT-36)"},
                         Case{2, FormKind::PIT36, FormKind::PIT36, 1, "Koszty bad-rozw. małż. (PIT-36)"},
                         Case{2, FormKind::PIT36L, FormKind::PIT36L, 2, "Koszty bad-rozw. małż. (PIT-36L)"}}) {
        SCOPED_TRACE(c.caption);
        Question* q = question(c.person, c.kind);
        EXPECT_EQ(q->GetStepCaption(), QString::fromUtf8(c.caption));
        answer(q, true, true, q->kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod, 4);
        leave(q);
        EXPECT_EQ(researchAnnexes(form(c.form, c.formPerson), c.person), (QList<int>{0, 1}));
        // The cost step is inserted right after the question and must carry the question's person
        // and form kind.
        auto* costs = qobject_cast<Costs*>(steps().GetStep(q->IndexInList() + 1));
        ASSERT_NE(costs, nullptr);
        EXPECT_EQ(costs->Person, c.person);
        EXPECT_EQ(costs->FormKind, c.kind);
        costs->ShowStep();
        // The amount differs between cases, so a write into another person's or return's annex
        // would show up as a wrong value.
        type(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust8, 100 * c.person + c.kind);
        costs->TransferToForms();
        EXPECT_DOUBLE_EQ(Question::BusinessAnnex(*q, FormKind::PITBR, 0)->FindCell(kom_pitBR_koszty_kwa_26eust8)->GetValueAsFloat(),
                         100 * c.person + c.kind);
    }
    // After the spouse's case on the joint PIT-36, the taxpayer's annexes 0 and 1 there are still
    // present. The taxpayer's PIT-36L was never answered, so it has none.
    EXPECT_EQ(researchAnnexes(form(FormKind::PIT36), 1), (QList<int>{0, 1})) << "the taxpayer's claim stays";
    EXPECT_EQ(researchAnnexes(form(FormKind::PIT36L, 1), 1), QList<int>{});
}

// The limits of the three deductions follow the costs and the size of the
// enterprise; a deduction above its limit is held to it.
TEST_F(ResearchRelief, TheDeductionsKeepToTheirLimits)
{
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    auto* costs = add<Costs>(1, 0, FormKind::PIT36L);
    costs->ShowStep();
    EXPECT_EQ(costs->GetStepCaption(), QStringLiteral("Dane bad-rozw. pod. (PIT-36L)"));
    // A new cost step starts with the small-enterprise answer ticked.
    EXPECT_TRUE(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1->isChecked());
    TTorvanComboFloat* other = costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_do_odliczenia;
    TTorvanComboFloat* patent = costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust7pkt1;
    TTorvanComboFloat* salary = costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eus7pkt1;
    type(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt2, 1000);
    type(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt3, 2000);
    type(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust3, 1000);
    type(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt5, 5000);
    type(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_26eust2pkt1, 3000);
    // The total shows 4000, not the 12000 of all five amounts typed, so only some of these costs
    // count toward it.
    EXPECT_DOUBLE_EQ(costs->kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_razem->value(), 4000);
    type(other, 9000);
    type(patent, 9000);
    type(salary, 9000);
    shot(costs, QStringLiteral("03_costs"));
    struct Case {
        bool small;
        double other, patent;
        const char* otherNote;
        const char* patentNote;
    };
    // The last case returns to a small enterprise, to check that the limits come back after the
    // large case lowered them. With the 4000 total, other costs are capped at 50% (2000) when
    // small and 30% (1200) when large. The patent deduction drops to 0 with a "not available"
    // note.
    for (const Case c : {Case{true, 2000, 2500, "50%", "50%"}, Case{false, 1200, 0, "30%", "Odliczenie nie przysługuje."},
                         Case{true, 2000, 2500, "50%", "50%"}}) {
        SCOPED_TRACE(c.small);
        (c.small ? costs->kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_1 : costs->kre_DaneOdliczenKosztowBadawczych_kom_pitbr_micro_2)
            ->click();
        EXPECT_DOUBLE_EQ(costs->Limit(other), c.other);
        EXPECT_DOUBLE_EQ(costs->Limit(patent), c.patent);
        EXPECT_DOUBLE_EQ(costs->Limit(salary), 1500);
        EXPECT_TRUE(costs->kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_do_odliczenia_ogr->text().contains(
            QString::fromUtf8(c.otherNote)));
        EXPECT_TRUE(costs->kre_DaneOdliczenKosztowBadawczych_lab_pitBR_koszty_kwa_26eust7pkt1_ogr->text().contains(
            QString::fromUtf8(c.patentNote)));
        // Typed above the limit, held to it.
        type(other, 9000);
        type(patent, 9000);
        EXPECT_DOUBLE_EQ(other->Value(), c.other);
        EXPECT_DOUBLE_EQ(patent->Value(), c.patent);
    }
    // Typed once at 9000, the salary deduction stays held at 1500 whatever the enterprise size.
    EXPECT_DOUBLE_EQ(salary->Value(), 1500);
}

// Four units: cards 0 to 2 fill the rows of the first PIT/BR, card 3 the
// first row of the second. Removing the first of two cards leaves no trace
// of it in the annex.
TEST_F(ResearchRelief, UnitCardsFillTheirRowsAndARemovedCardLeavesNone)
{
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    Question* q = question(1, FormKind::PIT36L);
    answer(q, true, true, q->kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod, 4);
    leave(q);
    QList<Unit*> cards;
    // The unit cards start two steps after the question, because the cost step comes in between.
    for (int i = q->IndexInList() + 2; i < steps().Count(); ++i)
        cards << qobject_cast<Unit*>(steps().GetStep(i));
    ASSERT_EQ(cards.size(), 4);
    for (Unit* card : cards) {
        card->ShowStep();
        EXPECT_EQ(card->kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj->Value(), QStringLiteral("POLSKA"));
        // Before a name is saved, a card's caption is its ordinal. After SaveToData it becomes the
        // unit's name, as the check on card 3 shows.
        EXPECT_EQ(card->GetStepCaption(), QStringLiteral("%1 jednostka naukowa pod. (PIT-36L)").arg(card->CardNumber + 1));
        card->kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nazwa->setText(QStringLiteral("Instytut %1").arg(card->CardNumber));
        card->kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo->setCurrentText(QStringLiteral("małopolskie"));
        card->kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_miejscowosc->setText(QStringLiteral("Kraków"));
        card->SaveToData();
        card->TransferToForms();
    }
    EXPECT_EQ(cards[3]->GetStepCaption(), QStringLiteral("Instytut 3 pod. (PIT-36L)"));
    shot(cards[0], QStringLiteral("04_unit_card"));
    // A missing annex yields a marker string instead of a null dereference, so the failure shows
    // as a readable mismatch.
    auto text = [q](int annex, const QString& cell) {
        TQvrReport* r = Question::BusinessAnnex(*q, FormKind::PITBR, annex);
        return r ? r->FindCell(cell)->GetValueAsString() : QStringLiteral("(no annex)");
    };
    struct Row {
        int annex;
        const char* row;
        const char* name;
    };
    // Three rows per annex: cards 0 to 2 go to rows 1 to 3 of annex 0, and card 3 goes to row 1 of
    // annex 1.
    for (const Row r : {Row{0, "1", "Instytut 0"}, Row{0, "2", "Instytut 1"}, Row{0, "3", "Instytut 2"}, Row{1, "1", "Instytut 3"}}) {
        EXPECT_EQ(text(r.annex, QStringLiteral("kom_pitbr_nazwa_jn_") + QLatin1String(r.row)), QString::fromLatin1(r.name));
        EXPECT_EQ(text(r.annex, QStringLiteral("kom_pitbr_wojew_jn_") + QLatin1String(r.row)), QStringLiteral("małopolskie"));
        EXPECT_EQ(text(r.annex, QStringLiteral("kom_pitbr_kraj_jn_") + QLatin1String(r.row)), QStringLiteral("POLSKA"));
    }

    // The set saved: the annexes keep their rows in the set's data.
    for (int n : {0, 1})
        Question::BusinessAnnex(*q, FormKind::PITBR, n)->SaveData();
    // Down to two cards, then the first removed from its own page.
    q->kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod->setValue(2);
    // With the count cut to 2, rebuilding the steps from the question must clear row 3, which card
    // 2 had filled.
    steps().RebuildFrom(q->IndexInList());
    EXPECT_EQ(text(0, QStringLiteral("kom_pitbr_nazwa_jn_3")), QString()) << "a unit beyond the count left on the annex";
    const int first = q->IndexInList() + 2;
    ASSERT_TRUE(steps().GoToStep(first));
    // Removing a card lowers the unit counter. The remaining card is renumbered 0 and moves up to
    // row 1, and row 2 is emptied, city included.
    qobject_cast<Unit*>(steps().GetStep(first))->kre_DaneDotyczaceDzialalnGosp_ster_usun_karte->click();
    QApplication::processEvents();
    EXPECT_EQ(q->kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod->value(), 1);
    auto* left = qobject_cast<Unit*>(steps().GetStep(first));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->CardNumber, 0);
    EXPECT_EQ(left->kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nazwa->text(), QStringLiteral("Instytut 1"));
    EXPECT_EQ(text(0, QStringLiteral("kom_pitbr_nazwa_jn_1")), QStringLiteral("Instytut 1"));
    EXPECT_EQ(text(0, QStringLiteral("kom_pitbr_nazwa_jn_2")), QString()) << "the removed unit left on the annex";
    EXPECT_EQ(text(0, QStringLiteral("kom_pitbr_miasto_jn_2")), QString());
}
