// The pre-filled data step walked from the wizard's income-source step with
// its pre-filled box ticked (as the main window ticks it after a download):
// the step shows the amounts of the set's keys and hands them to the joint
// return beside a PIT-11 card; the cost-control step counts its costs; its
// removal unticks the box, keeps the wizard on the income-source step and
// takes the amounts out of the return.
#include "KreatorDane_U.h"
#include "MainWindowWalkFixture.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "fmKreatorKrok_PFR_U.h"

#include <QCheckBox>
#include <QDoubleSpinBox>

using namespace shelltest;

namespace {

// Opens the program with the single taxpayer Nowak. The helpers read cells of the joint return and
// positions shown on the pre-filled data step.
class PrefilledDataStep : public MainWindowWalkFixture {
protected:
    void SetUp() override { openProgram({{"Nowak", "Jan", "80010112340", "1980-01-01"}}); }

    // Reads a cell of person 1's PIT-37. It returns -1 when the form or the cell is missing, which
    // keeps that case apart from a real 0.
    double cell(const char* name) const
    {
        TDeklaracjeLista& forms = window->WizardHost()->Data().Forms();
        const int i = forms.IndexOfForm(FormKind::PIT37, 1);
        const TQvrCustomCell* c = i < 0 ? nullptr : forms.GetForm(i)->FindCell(QString::fromLatin1(name));
        return c ? c->GetValueAsFloat() : -1;
    }
    // Reads shown position n from the spin box named kre_PFR_kom_p_n, or -1 when no such box
    // exists.
    double shown(int n) const
    {
        auto* f = walk->control<QDoubleSpinBox>(QStringLiteral("kre_PFR_kom_p_%1").arg(n));
        return f ? f->value() : -1;
    }
};

} // namespace

TEST_F(PrefilledDataStep, ShowsTheAmountsAndHandsThemToTheReturn)
{
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk->startWizard(QStringLiteral("Nowak"), 1);
    TKreatorDaneNode& g = *window->WizardHost()->Data().GetGlobalNode();
    // The pre-filled data is written straight into the global node, as a download would leave it.
    // rodzaj_pfr decides which panels and positions the step shows.
    g.SetString(QStringLiteral("rodzaj_pfr"), QStringLiteral("PIT-37"));
    g.SetBool(QStringLiteral("pfr_CzyPodatnik"), true);
    struct Key {
        int n;
        const char* value;
    };
    const Key keys[] = {{37, "45000.50"}, {38, "1335"}, {41, "3210"}, {42, "1000"}, {47, "2000"}, {48, "400"},
                        {51, "288"},      {59, "1200"}, {63, "120"},  {99, "6100.25"}, {116, "3400.10"}, {118, "2927.35"},
                        {68, "777"}};
    // Keys 68 to 98 are stored under the spouse's prefix and the rest under the taxpayer's, so 68
    // becomes pfr_mal_p_68 and 37 becomes pfr_pod_p_37.
    for (const Key& k : keys)
        g.SetString(QStringLiteral("pfr_%1_p_%2").arg(k.n >= 68 && k.n <= 98 ? "mal" : "pod").arg(k.n),
                    QString::fromLatin1(k.value));
    // Applied to the current step, the income-source step, which is expected to tick its
    // pre-filled box.
    window->WizardHost()->Steps().ApplyPrefilledDataToCurrent();
    auto* box = walk->control<QCheckBox>(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_37_PFR"));
    ASSERT_TRUE(box && box->isChecked());

    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_PFR")) << "the data step stands before the PIT-11 cards";
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Dane PFR podatnika"));
    auto* step = qobject_cast<TfmKreatorKrok_PFR*>(walk->step());
    ASSERT_NE(step, nullptr);
    EXPECT_DOUBLE_EQ(shown(37), 45000.50);
    EXPECT_DOUBLE_EQ(shown(118), 2927.35);
    // Key 68 was stored under the spouse's prefix, so the taxpayer's step shows 0 for it rather
    // than 777.
    EXPECT_DOUBLE_EQ(shown(68), 0) << "the taxpayer's step shows no spouse amounts";
    EXPECT_TRUE(step->kre_PFR_kom_pan_przychody_pod->isVisible());
    EXPECT_FALSE(step->kre_PFR_kom_pan_przychody_mal->isVisible());
    EXPECT_FALSE(step->kre_PFR_kom_pan_gielda_pod->isVisible());
    EXPECT_TRUE(step->kre_PFR_kom_pan_spoleczne->isVisible());
    EXPECT_FALSE(step->Position(37)->isEnabled()) << "display only";
    {
        // The window is enlarged before the grab so the whole step fits into the saved picture.
        const QString path = QDir(zen::test::artefactDir(QStringLiteral("shell"))).filePath(QStringLiteral("pfr-krok.png"));
        window->resize(1180, 900);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(path));
        QFile::remove(QStringLiteral("/tmp/pfr-shots/pfr-krok.png"));
        QFile::copy(path, QStringLiteral("/tmp/pfr-shots/pfr-krok.png"));
    }

    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    walk->type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("10000"));
    walk->type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_zaliczka"), QStringLiteral("500"));
    walk->type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_koszty"), QStringLiteral("1335"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_KontrolaKosztowUP"));
    auto* costs = walk->control<QDoubleSpinBox>(QStringLiteral("kre_KontrolaKosztowUP_ster_suma_kosztow"));
    ASSERT_NE(costs, nullptr);
    // 2670 is the 1335 typed on the PIT-11 card plus key 38's 1335.
    EXPECT_DOUBLE_EQ(costs->value(), 2670) << "the PIT-11's costs and the pre-filled return's";
    walk->next();

    // PIT-11 and pre-filled return together in the joint return.
    struct Expected {
        const char* cell;
        double value;
    };
    // The sums are pay 45000.50 + 10000 = 55000.50 and advance 3210 + 500 = 3710. Every other cell
    // equals a single key's amount, because the PIT-11 card typed none of them.
    const Expected both[] = {
        {"kom_pit37_doch_przych_praca", 55000.50}, {"kom_pit37_doch_zaliczka_praca", 3710},
        {"kom_pit37_doch_przych_praca_art22_ust9", 1000}, {"kom_pit37_doch_przych_dzielo", 2000},
        {"kom_pit37_doch_koszt_dzielo", 400},      {"kom_pit37_doch_zaliczka_dzielo", 288},
        {"kom_pit37_doch_przych_inne", 1200},      {"kom_pit37_doch_zaliczka_inne", 120},
        {"kom_pit37_ub_spol", 6100.25},            {"kom_pit37_ub_zdr", 3400.10},
        {"kom_pit37_ub_zdr_wtym", 2927.35},
    };
    for (const Expected& e : both)
        EXPECT_NEAR(cell(e.cell), e.value, 0.001) << e.cell;

    // The removal: asked, then the income-source step with its box cleared.
    walk->host()->Steps().GoToStep(walk->host()->Steps().FindStep(QStringLiteral("fmKreatorKrok_PFR"), 1, 0, 0));
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_PFR"));
    services->messages.messages.clear();
    // Answer 1 is queued to confirm the removal question.
    services->messages.answers = {1};
    walk->control<QAbstractButton>(QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"))->click();
    QApplication::processEvents();
    EXPECT_EQ(services->messages.texts(), QStringList{QStringLiteral("Czy na pewno chcesz usunąć tę kartę?")});
    EXPECT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    EXPECT_FALSE(g.GetBool(QStringLiteral("pfr_CzyPodatnik")));
    box = walk->control<QCheckBox>(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_37_PFR"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    // A -1 shows that the data step has left the wizard's steps, not just been skipped.
    EXPECT_EQ(walk->host()->Steps().FindStep(QStringLiteral("fmKreatorKrok_PFR"), 1, 0, 0), -1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    walk->next();
    // Only the PIT-11's 10000 remains, and the pre-filled social insurance is back to 0.
    EXPECT_NEAR(cell("kom_pit37_doch_przych_praca"), 10000, 0.001) << "the PIT-11 alone";
    EXPECT_NEAR(cell("kom_pit37_ub_spol"), 0, 0.001);
}

// A PIT-38 pre-filled return shows its own positions only and leaves the
// joint return's cells alone.
TEST_F(PrefilledDataStep, Pit38ShowsPositions20To27Only)
{
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk->startWizard(QStringLiteral("Nowak"), 1);
    TKreatorDaneNode& g = *window->WizardHost()->Data().GetGlobalNode();
    g.SetString(QStringLiteral("rodzaj_pfr"), QStringLiteral("PIT-38"));
    g.SetBool(QStringLiteral("pfr_CzyPodatnik"), true);
    // Positions 20 to 27 get n*100, from 2000 up to 2700. Key 37 gets 9999 to show that a PIT-38
    // step does not display it.
    for (int n = 20; n <= 27; ++n)
        g.SetString(QStringLiteral("pfr_pod_p_%1").arg(n), QString::number(n * 100));
    g.SetString(QStringLiteral("pfr_pod_p_37"), QStringLiteral("9999"));
    window->WizardHost()->Steps().ApplyPrefilledDataToCurrent();
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_PFR"));
    auto* step = qobject_cast<TfmKreatorKrok_PFR*>(walk->step());
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->kre_PFR_kom_pan_gielda_pod->isVisible());
    EXPECT_FALSE(step->kre_PFR_kom_pan_przychody_pod->isVisible());
    EXPECT_FALSE(step->kre_PFR_kom_pan_spoleczne->isVisible());
    for (int n = 20; n <= 27; ++n)
        EXPECT_DOUBLE_EQ(step->Pit38Position(n)->value(), n * 100) << n;
    // Position 37 belongs to the hidden income panel, so it shows 0 despite the 9999 key.
    EXPECT_DOUBLE_EQ(step->Position(37)->value(), 0);
    walk->next();
    walk->type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("10000"));
    walk->next();
    // The PIT-38 data leaves the PIT-37 pay at the PIT-11 card's 10000.
    EXPECT_NEAR(cell("kom_pit37_doch_przych_praca"), 10000, 0.001) << "the PIT-11 alone";
}
