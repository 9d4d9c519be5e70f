// The step list: planning by steering steps, Next and Back, pass-through
// steps, re-planning behind a changed step, removing cards, the visited-step
// keys, the navigation tree and the progress bar, and a failing Next.
#include "Cells_PIT37.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TorvanCombo.h"
#include "WizardFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

#include <stdexcept>

using namespace cells::PIT37;
using namespace wizardtest;
using teststeps::TfmKreatorKrok_Kreator;
using teststeps::TfmKreatorKrok_ZrodlaPrzychodow;
using teststeps::TfmKreatorKrok_Pit11;

namespace liststeps {

// A plain step whose caption is its card number.
class TfmKreatorKrok_Prosty : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Prosty()
    {
        edit = new QLineEdit(Content());
        edit->setObjectName(QStringLiteral("kre_Prosty_ster_tekst"));
        ContentLayout()->insertWidget(0, edit);
    }
    QString GetStepCaption() const override { return QStringLiteral("Prosty %1").arg(CardNumber); }
    void SetDefaults() override { edit->setText(QStringLiteral("domyślny")); }
    void TransferToForms() override
    {
        ++transfers;
        if (failTransfer)
            throw std::runtime_error("Cell \"kom_brak\" doesn't exist!");
    }
    int InsertFollowUpSteps(bool passThrough) override
    {
        Q_UNUSED(passThrough);
        int n = 0;
        for (const auto& [cls, card] : followUps)
            if (List->InsertStep(IndexInList() + 1 + n, *cls, IndexInList(), card, 0, 0))
                ++n;
        return n;
    }
    QLineEdit* edit;
    int transfers = 0;
    bool failTransfer = false;
    std::vector<std::pair<const TStepClass*, int>> followUps;
};

// Steps of the classes the progress counts as the path's own.
class TfmKreatorKrok_SposobOpodatkowania : public TfmKreatorKrok_Prosty {
    Q_OBJECT
};
class TfmKreatorKrok_ZrodlaPrzychodow : public TfmKreatorKrok_Prosty {
    Q_OBJECT
};

} // namespace liststeps

#include "StepListTest.moc"

using liststeps::TfmKreatorKrok_Prosty;

namespace {

class StepList : public ::testing::Test {
protected:
    WizardFixture f;

    TQvrReport* pit37() const
    {
        const int i = f.set().Forms().IndexOfForm(FormKind::PIT37, 1);
        return i < 0 ? nullptr : f.set().Forms().GetForm(i);
    }
    double cell(const QString& name) const { return pit37()->FindCell(name)->GetValueAsFloat(); }
    QStringList treeTexts() const
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(f.host->tvNawigacja); *it; ++it)
            out << (*it)->text(0);
        return out;
    }
    TfmKreatorKrok_Prosty* addPlain(int card = 0)
    {
        const int i = f.steps().AddStep(StepClassOf<TfmKreatorKrok_Prosty>(), 0, -1, card, 0);
        return static_cast<TfmKreatorKrok_Prosty*>(f.steps().GetStep(i));
    }
};

} // namespace

// The start step plans the path; its cards carry their amounts into the
// PIT-37, which computes; Back finds every value again.
TEST_F(StepList, NextPlansFillsAndBackFindsTheValuesAgain)
{
    f.start(1);
    auto* start = f.current<TfmKreatorKrok_Kreator>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->lblNazwaKroku->text(), QStringLiteral("KREATOR - Start"));
    EXPECT_EQ(start->lblNazwaMetody->text(), QStringLiteral("Kreator deklaracji"));
    f.host->actDalejExecute();
    auto* sources = f.current<TfmKreatorKrok_ZrodlaPrzychodow>();
    ASSERT_NE(sources, nullptr);
    sources->pit37->setChecked(true);
    sources->taxpayer->setValue(7);
    sources->surname->setText(QStringLiteral("Kowalski"));
    sources->pit11Count->setValue(2);

    f.host->actDalejExecute();
    ASSERT_NE(pit37(), nullptr);
    EXPECT_EQ(f.set().GetGlobalNode()->GetInt(QStringLiteral("pod_DBID")), 7);
    EXPECT_EQ(f.steps().Count(), 5); // start, sources, two cards, end
    auto* card = f.current<TfmKreatorKrok_Pit11>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardNumber, 0);
    EXPECT_EQ(card->GetStepKey(), QStringLiteral("fmKreatorKrok_Pit11_0_1_0"));
    EXPECT_EQ(treeTexts(), QStringList({QStringLiteral("- Start"), QStringLiteral("- Źródła przychodów"),
                                        QStringLiteral("- Przepisz PIT-11")}));
    // The card's node hangs under the node of the step that inserted it.
    EXPECT_EQ(f.host->tvNawigacja->topLevelItem(1)->childCount(), 1);

    const double costsBefore = cell(kom_pit37_praca_dochod_podatnik);
    WizardFixture::typeAmount(card->revenue, QStringLiteral("60000"));
    WizardFixture::typeAmount(card->advance, QStringLiteral("4500"));
    card->employer->setText(QStringLiteral("Huta"));
    // Leaving an amount transfers it and recomputes the form.
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 60000);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_zaliczka_praca), 4500);
    EXPECT_NE(cell(kom_pit37_praca_dochod_podatnik), costsBefore);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_praca_dochod_podatnik), 60000 - cell(kom_pit37_doch_koszt_praca));

    f.host->actDalejExecute();
    auto* second = f.current<TfmKreatorKrok_Pit11>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->CardNumber, 1);
    EXPECT_EQ(second->GetStepCaption(), QStringLiteral("Przepisz PIT-11 (2)"));
    WizardFixture::typeAmount(second->revenue, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 61000);
    // The card that was left keeps its values in its node.
    EXPECT_DOUBLE_EQ(f.set().GetStepNode(QStringLiteral("fmKreatorKrok_Pit11_0_1_0"))
                         ->GetFloat(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod")),
                     60000);

    f.host->actWsteczExecute();
    ASSERT_EQ(f.current<TfmKreatorKrok_Pit11>(), card);
    EXPECT_DOUBLE_EQ(card->revenue->Value(), 60000);
    EXPECT_DOUBLE_EQ(card->advance->Value(), 4500);
    EXPECT_EQ(card->employer->text(), QStringLiteral("Huta"));
    f.host->actWsteczExecute();
    EXPECT_EQ(f.current<TfmKreatorKrok_ZrodlaPrzychodow>(), sources);
    EXPECT_EQ(sources->surname->text(), QStringLiteral("Kowalski"));
    EXPECT_EQ(sources->pit11Count->value(), 2);
    EXPECT_TRUE(f.owner->modified);
}

TEST_F(StepList, NextOnTheLastStepSavesCommitsAndTransfersAndStays)
{
    TfmKreatorKrok_Prosty* only = addPlain();
    f.steps().GoToFirstStep();
    only->edit->setText(QStringLiteral("x"));
    const int transfers = only->transfers;
    f.steps().Next();
    EXPECT_EQ(f.steps().GetCurrentStep(), only);
    EXPECT_GT(only->transfers, transfers);
    EXPECT_EQ(f.set().GetStepNode(only->GetStepKey())->GetString(QStringLiteral("kre_Prosty_ster_tekst")),
              QStringLiteral("x"));
    // Listed and shown, no longer new.
    EXPECT_EQ(f.set().GetStepNode(only->GetStepKey())->Element().attribute(QStringLiteral("Stan")),
              QStringLiteral("010100"));
}

// Pass-through steps are committed and transferred but never shown; at the
// end of the list the last one becomes current all the same.
TEST_F(StepList, PassThroughStepsArePassedOver)
{
    TfmKreatorKrok_Prosty* first = addPlain(0);
    TfmKreatorKrok_Prosty* passed = addPlain(1);
    TfmKreatorKrok_Prosty* target = addPlain(2);
    f.steps().SetPassThrough(1, true);
    f.steps().GoToFirstStep();
    f.steps().Next();
    EXPECT_EQ(f.steps().GetCurrentStep(), target);
    EXPECT_GT(passed->transfers, 0);
    EXPECT_FALSE(passed->isVisible());
    // Back passes over it too.
    f.steps().Back();
    EXPECT_EQ(f.steps().GetCurrentStep(), first);

    f.steps().SetPassThrough(2, true);
    f.steps().Next();
    EXPECT_EQ(f.steps().GetCurrentStep(), target) << "past the end: the last step";
}

TEST_F(StepList, BackOnTheFirstStepAsksAndTakClosesTheSet)
{
    addPlain();
    f.steps().GoToFirstStep();
    f.services.messages.answers = {2}; // "Nie"
    f.host->actWsteczExecute();
    EXPECT_EQ(f.owner->closed, 0);
    EXPECT_EQ(f.steps().GetCurrentIndex(), 0);
    ASSERT_EQ(f.services.messages.messages.size(), 1);
    EXPECT_EQ(f.services.messages.messages[0].text,
              QStringLiteral("Cofnięcie się w tym miejscu usunie aktualne dane.\r\nCzy chcesz kontynuować?"));
    EXPECT_EQ(f.services.messages.messages[0].captions, QStringList({QStringLiteral("Tak"), QStringLiteral("Nie")}));
    f.services.messages.answers = {1};
    f.host->actWsteczExecute();
    EXPECT_EQ(f.owner->closed, 1);
}

TEST_F(StepList, InsertStepRefusesADuplicateAndAddsNoKey)
{
    addPlain();
    f.steps().GoToFirstStep();
    ASSERT_TRUE(f.steps().InsertStep(1, StepClassOf<TfmKreatorKrok_Prosty>(), 0, 1, 0, 0));
    const QStringList keys = f.owner->visited;
    EXPECT_FALSE(f.steps().InsertStep(2, StepClassOf<TfmKreatorKrok_Prosty>(), 0, 1, 0, 0));
    EXPECT_EQ(f.steps().Count(), 2);
    EXPECT_EQ(f.owner->visited, keys);
}

// The visited-step keys separate their parts: kind 1 with card 10 and kind
// 11 with card 0 of one frame and person are two steps, each new.
TEST_F(StepList, VisitedStepKeysOfDifferentStepsNeverCollide)
{
    addPlain();
    f.steps().GoToFirstStep();
    ASSERT_TRUE(f.steps().InsertStep(1, StepClassOf<TfmKreatorKrok_Prosty>(), 0, 10, 1, 1));
    ASSERT_TRUE(f.steps().InsertStep(2, StepClassOf<TfmKreatorKrok_Prosty>(), 0, 0, 11, 1));
    auto* a = static_cast<TfmKreatorKrok_Prosty*>(f.steps().GetStep(1));
    auto* b = static_cast<TfmKreatorKrok_Prosty*>(f.steps().GetStep(2));
    // Both got their defaults: neither counted as visited.
    EXPECT_EQ(a->edit->text(), QStringLiteral("domyślny"));
    EXPECT_EQ(b->edit->text(), QStringLiteral("domyślny"));
    EXPECT_EQ(f.owner->visited.size(), 2);
    EXPECT_NE(f.owner->visited[0], f.owner->visited[1]);
}

// A step that is inserted again keeps what was typed and gets no defaults.
TEST_F(StepList, ReinsertedStepsKeepTheirValues)
{
    auto* sources = f.startWizard(1, 1);
    f.steps().Next();
    auto* card = f.current<TfmKreatorKrok_Pit11>();
    card->employer->setText(QStringLiteral("Huta"));
    f.steps().Back();
    // More cards re-plan the path from the sources step.
    sources->pit11Count->setValue(2);
    f.steps().Next();
    ASSERT_EQ(f.steps().Count(), 5);
    auto* again = qobject_cast<TfmKreatorKrok_Pit11*>(f.steps().GetStep(2));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->employer->text(), QStringLiteral("Huta"));
    EXPECT_FALSE(again->HasFlag(TwzfmKreatorKrok::sfNew));
    EXPECT_NE(qobject_cast<TfmKreatorKrok_Pit11*>(f.steps().GetStep(3)), nullptr);
}

// An error inside Next leaves the cursor as it was and the step on the
// screen; the host reports the error's text.
TEST_F(StepList, AnErrorDuringNextKeepsTheStepShownAndTheCursor)
{
    TfmKreatorKrok_Prosty* first = addPlain(0);
    TfmKreatorKrok_Prosty* second = addPlain(1);
    f.steps().GoToFirstStep();
    second->failTransfer = true; // showing the next step transfers its values
    EXPECT_THROW(f.steps().Next(), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f.steps().GetCurrentStep(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    f.host->actDalejExecute();
    EXPECT_EQ(f.services.messages.texts().last(), QStringLiteral("Cell \"kom_brak\" doesn't exist!"));
    EXPECT_EQ(f.steps().GetCurrentStep(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Removing the middle one of three cards: the later card becomes number 1
// and keeps its amounts, the counter goes down, the form holds the rest.
TEST_F(StepList, RemovingACardRenumbersTheLaterCards)
{
    auto* sources = f.startWizard(1, 3);
    f.steps().Next();
    const double amounts[] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) {
        auto* card = f.current<TfmKreatorKrok_Pit11>();
        ASSERT_NE(card, nullptr);
        WizardFixture::typeAmount(card->revenue, QString::number(amounts[i]));
        f.steps().Next();
    }
    EXPECT_DOUBLE_EQ(pit37()->FindCell(kom_pit37_doch_przych_praca)->GetValueAsFloat(), 600);

    // "Nie": nothing changes.
    f.services.messages.answers = {2};
    f.steps().RemoveCard(3, 1, sources->pit11Count, true);
    EXPECT_EQ(sources->pit11Count->value(), 3);
    EXPECT_EQ(f.steps().Count(), 6);

    f.services.messages.answers = {1};
    f.steps().RemoveCard(3, 1, sources->pit11Count, true);
    EXPECT_EQ(f.services.messages.texts().last(), QStringLiteral("Czy na pewno chcesz usunąć tę kartę?"));
    EXPECT_EQ(sources->pit11Count->value(), 2);
    ASSERT_EQ(f.steps().Count(), 5);
    auto* first = qobject_cast<TfmKreatorKrok_Pit11*>(f.steps().GetStep(2));
    auto* later = qobject_cast<TfmKreatorKrok_Pit11*>(f.steps().GetStep(3));
    ASSERT_TRUE(first && later);
    EXPECT_EQ(later->CardNumber, 1);
    EXPECT_DOUBLE_EQ(first->revenue->Value(), 100);
    EXPECT_DOUBLE_EQ(later->revenue->Value(), 300);
    EXPECT_DOUBLE_EQ(pit37()->FindCell(kom_pit37_doch_przych_praca)->GetValueAsFloat(), 400);
    EXPECT_EQ(f.steps().GetCurrentStep(), sources);

    // A third card inserted again starts empty: the removed card's amount
    // does not come back under its number.
    sources->pit11Count->setValue(3);
    f.steps().Next();
    for (int i = 0; i < 3; ++i)
        f.steps().Next();
    auto* third = qobject_cast<TfmKreatorKrok_Pit11*>(f.steps().GetStep(4));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->CardNumber, 2);
    EXPECT_DOUBLE_EQ(third->revenue->Value(), 0);
    EXPECT_DOUBLE_EQ(pit37()->FindCell(kom_pit37_doch_przych_praca)->GetValueAsFloat(), 400);
}

TEST_F(StepList, ProgressCountsThePathStepsAndTheOthers)
{
    struct Case {
        int pathListed;
        int otherListed;
        int unlisted;
        QString label;
        int width;
    };
    const Case cases[] = {
        {4, 0, 3, QStringLiteral("20 %"), 50}, // 5 % per listed path step
        {2, 1, 2, QStringLiteral("60 %"), 150}, // (e + o) / n
        {1, 0, 0, QStringLiteral("5 %"), 12},
    };
    for (const Case& c : cases) {
        f.steps().Clear();
        for (int i = 0; i < c.pathListed; ++i)
            f.steps().AddStep(i % 2 ? StepClassOf<liststeps::TfmKreatorKrok_SposobOpodatkowania>()
                                    : StepClassOf<liststeps::TfmKreatorKrok_ZrodlaPrzychodow>(),
                              0, -1, i, 0);
        for (int i = 0; i < c.otherListed; ++i)
            f.steps().AddStep(StepClassOf<TfmKreatorKrok_Prosty>(), 0, -1, i, 0);
        for (TwzfmKreatorKrok* s : f.steps().Steps())
            s->SetFlags(TwzfmKreatorKrok::sfListed, 0);
        for (int i = 0; i < c.unlisted; ++i)
            f.steps().AddStep(StepClassOf<TfmKreatorKrok_Prosty>(), 0, -1, 100 + i, 0);
        f.steps().UpdateProgress();
        EXPECT_EQ(f.host->labKreatorPostep->text(), c.label);
        EXPECT_EQ(f.host->imgKreatorPostepNad->width(), c.width);
    }
}

// A click in the navigation tree goes to that step; with nothing changed it
// only shows the step again.
TEST_F(StepList, TheNavigationTreeGoesToAStep)
{
    ASSERT_NE(f.startWizard(1, 1), nullptr);
    f.steps().Next();
    f.steps().Next();
    ASSERT_EQ(f.steps().GetCurrentStepName(), QStringLiteral("fmKreatorKrok_Koniec"));
    auto* start = qobject_cast<TfmKreatorKrok_Kreator*>(f.steps().GetStep(0));
    const int count = f.steps().Count();
    f.host->tvNawigacja->setCurrentItem(f.host->tvNawigacja->topLevelItem(0));
    f.steps().NavigationTreeClick();
    EXPECT_EQ(f.steps().GetCurrentStep(), start);
    EXPECT_EQ(f.steps().Count(), count);
    EXPECT_EQ(start->Snapshot, start->BuildSnapshot());
}
