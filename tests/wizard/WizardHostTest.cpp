// The wizard host: the first steps of each filling method, leaving the
// wizard for the forms, the forms tab with its tree and caption, the editor
// read-only in the wizard method, and the return to the shown form.
#include "Cells_PIT37.h"
#include "QvrCustomCell.h"
#include "TestForms.h"
#include "WizardFixture.h"

#include <QAction>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace cells::PIT37;
using namespace wizardtest;

namespace {

class WizardHost : public ::testing::Test {
protected:
    WizardFixture f;

    QStringList treeTexts() const
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(f.host->tvAktywneDrzewko); *it; ++it)
            out << (*it)->text(0);
        return out;
    }
    int addForm(TFormKind kind, int person = 1)
    {
        return f.set().Forms().AddForm(kind, std::uint8_t(person), f.host.get());
    }
    void addStandIn(TFormKind kind, int person)
    {
        auto form = zen::test::StandInForm(kind, {QStringLiteral("kom_kwota")});
        form->Person = person;
        f.set().Forms().AddReport(std::move(form));
    }
};

} // namespace

TEST_F(WizardHost, EachMethodStartsWithItsFirstSteps)
{
    struct Case {
        int mode;
        QStringList frames;
    };
    const Case cases[] = {
        {1, {QStringLiteral("fmKreatorKrok_Kreator")}},
        {2, {QStringLiteral("fmKreatorKrok_WyborPodatnika"), QStringLiteral("fmKreatorKrok_WyborDeklaracji")}},
        {3, {QStringLiteral("fmKreatorKrok_WyborPracodawcyPracownika")}},
    };
    for (const Case& c : cases) {
        WizardFixture w;
        w.host->StartMode(TFillMethod(c.mode));
        EXPECT_EQ(w.host->GetMode(), TFillMethod(c.mode));
        QStringList frames;
        for (TwzfmKreatorKrok* s : w.steps().Steps())
            frames << s->FrameName();
        EXPECT_EQ(frames, c.frames);
        // Active declarations and employer forms load and wire their steps
        // before the first is shown.
        for (TwzfmKreatorKrok* s : w.steps().Steps())
            EXPECT_EQ(w.set().HasStepNode(s->GetStepKey()), c.mode != 1) << s->FrameName().toStdString();
    }
}

TEST_F(WizardHost, AnUnknownMethodSaysSoAndHasNoSteps)
{
    f.host->StartMode(TFillMethod(4));
    EXPECT_EQ(f.steps().Count(), 0);
    ASSERT_EQ(f.services.messages.messages.size(), 1);
    EXPECT_EQ(f.services.messages.messages[0].text,
              QStringLiteral("Nie wybrano żadnej metody.\r\nTo nie powinno się nigdy zdażyć."));
    EXPECT_EQ(f.services.messages.messages[0].picture, 10);
}

// Next at the declaration choice leaves the wizard for the forms only when
// there are forms; the forms tab shows the first form at page 1, editable.
TEST_F(WizardHost, NextAtTheDeclarationChoiceOpensTheForms)
{
    f.start(2);
    EXPECT_TRUE(f.host->pcZawartosc->isTabVisible(0));
    EXPECT_FALSE(f.host->pcZawartosc->isTabVisible(1));
    f.steps().Next();
    ASSERT_EQ(f.steps().GetCurrentStepName(), QStringLiteral("fmKreatorKrok_WyborDeklaracji"));
    f.host->actDalejExecute();
    EXPECT_EQ(f.services.messages.texts(), QStringList({QStringLiteral("Proszę wybrać deklaracje.")}));
    EXPECT_EQ(f.services.messages.messages[0].picture, 2);
    EXPECT_TRUE(f.host->WizardTabActive());

    f.current<teststeps::TfmKreatorKrok_WyborDeklaracji>()->pit37->setChecked(true);
    f.host->actDalejExecute();
    EXPECT_TRUE(f.host->FormsTabActive());
    EXPECT_EQ(treeTexts(), QStringList({QStringLiteral("PIT-37 (Podatnik)")}));
    ASSERT_NE(f.editor()->QvrReport(), nullptr);
    EXPECT_EQ(f.editor()->QvrReport()->Tag, FormKind::PIT37);
    EXPECT_EQ(f.editor()->PageNo(), 1);
    EXPECT_FALSE(f.editor()->ReadOnly());
    EXPECT_EQ(f.host->GetShownFormName(), QStringLiteral("PIT-37"));
    EXPECT_TRUE(f.host->IsMainReturnShown());
    EXPECT_GT(f.owner->bottomUpdates, 0);
}

TEST_F(WizardHost, TheCaptionAndTheTreeOfTheForms)
{
    f.host->StartMode(TFillMethod::ActiveDeclarations);
    EXPECT_EQ(f.host->pcZawartosc->tabText(1), QStringLiteral("  Deklaracje  "));
    const int pit37 = addForm(FormKind::PIT37);
    f.set().Forms().AddAnnex(pit37, FormKind::PITO, 1, f.host.get(), 0);
    f.set().Forms().AddAnnex(pit37, FormKind::PITD, 1, f.host.get(), 0);
    f.set().Forms().AddAnnex(pit37, FormKind::PITO, 1, f.host.get(), 1);
    addStandIn(FormKind::PIT38, 2);
    EXPECT_EQ(f.host->pcZawartosc->tabText(1),
              QStringLiteral("  Deklaracje: PIT-37  - PIT/O, PIT/D, PIT/O | PIT-38(M)  "));
    f.host->BuildDeclarationsTree();
    EXPECT_EQ(treeTexts(), QStringList({QStringLiteral("PIT-37 (Podatnik)"), QStringLiteral("PIT/O - Podatnik (1)"),
                                        QStringLiteral("PIT/D - Podatnik (1)"), QStringLiteral("PIT/O - Podatnik (2)"),
                                        QStringLiteral("PIT-38 (Małżonek)")}));
    // The captions name the printed copies.
    EXPECT_EQ(f.set().Forms().GetForm(1)->ReportOptions()->Description, QStringList({QStringLiteral("PIT-38 (Małżonek)")}));
}

// Back on the forms tab the form shown before comes back on its page; a
// form that is gone gives way to the first one.
TEST_F(WizardHost, TheShownFormComesBackAfterTheWizardTab)
{
    TQvrReport* pit37 = f.openPit37OnTheFormsTab();
    ASSERT_NE(pit37, nullptr);
    const int index = f.set().Forms().IndexOfForm(FormKind::PIT37, 1);
    f.set().Forms().AddAnnex(index, FormKind::PITO, 1, f.host.get(), 0);
    f.host->BuildDeclarationsTree();
    f.host->ShowReport(pit37);
    ASSERT_GE(f.editor()->GetPageCount(), 3);
    f.editor()->SetPageNo(3);
    EXPECT_EQ(f.host->ShownPage, 3);
    f.host->ShowWizardTab();
    f.host->ShowFormsTab();
    EXPECT_EQ(f.editor()->QvrReport(), pit37);
    EXPECT_EQ(f.editor()->PageNo(), 3);

    // An annex comes back too; a page it lacks gives its last page.
    TQvrReport* annex = pit37->Annexes()->GetItem(0);
    f.host->ShowReport(annex);
    f.host->ShownPage = 99;
    f.host->ShowWizardTab();
    f.host->ShowFormsTab();
    EXPECT_EQ(f.editor()->QvrReport(), annex);
    EXPECT_EQ(f.editor()->PageNo(), f.editor()->GetPageCount());

    f.host->ShowWizardTab();
    f.set().Forms().DeleteAnnexesOfKind(index, FormKind::PITO);
    f.host->ShowFormsTab();
    EXPECT_EQ(f.editor()->QvrReport(), f.set().Forms().GetForm(0));
}

TEST_F(WizardHost, FormsAreReadOnlyInTheWizardMethod)
{
    ASSERT_NE(f.startWizard(1, 0), nullptr);
    f.steps().Next();
    ASSERT_EQ(f.steps().GetCurrentStepName(), QStringLiteral("fmKreatorKrok_Koniec"));
    f.host->actDalejExecute();
    ASSERT_TRUE(f.host->FormsTabActive());
    EXPECT_TRUE(f.editor()->ReadOnly());
    EXPECT_FALSE(f.host->IsOnePercentStepShown());
}

// A click on the forms tab is refused while the set has no forms.
TEST_F(WizardHost, TheFormsTabNeedsForms)
{
    f.start(2);
    f.host->pcZawartosc->setTabVisible(1, true);
    QTabBar* bar = f.host->pcZawartosc->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_TRUE(f.host->WizardTabActive());
    addForm(FormKind::PIT37);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_TRUE(f.host->FormsTabActive());
}

TEST_F(WizardHost, NextAndBackFollowTheStepList)
{
    EXPECT_FALSE(f.host->actDalej->isEnabled());
    EXPECT_FALSE(f.host->actWstecz->isEnabled());
    f.start(2);
    f.host->UpdateActions();
    EXPECT_TRUE(f.host->actDalej->isEnabled());
    EXPECT_TRUE(f.host->actWstecz->isEnabled());
}
