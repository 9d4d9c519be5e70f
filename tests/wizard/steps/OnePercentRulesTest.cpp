// The 1% step's goal, goal phrase and more-information rules for the KRS
// shown, its proposal tile, and the order of the proposed organisations in
// their window.
#include "StepsFixture.h"

#include "Cells_PIT37.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_1ProcPodatku_U.h"
#include "TestSupport.h"
#include "frmKomunikat1ProcWiecejShow_U.h"
#include "frmMorowyWyborKRS_U.h"

#include <QDir>
#include <QTextBrowser>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace cells::PIT37;

namespace {

class OnePercentRules : public stepstest::StepsFixture {
protected:
    // A 1% step on a PIT-37 with a tax due.
    TfmKreatorKrok_1ProcPodatku* makeStep()
    {
        TQvrReport& pit37 = addPit37();
        pit37.FindCell(kom_pit37_doch_przych_praca)->SetValueAsFloat(60000);
        host->RecalculateAll();
        auto* s = add<TfmKreatorKrok_1ProcPodatku>(0, 0, FormKind::PIT37);
        s->PrepareControls();
        return s;
    }
    // The KRS typed and the field left.
    static void choose(TfmKreatorKrok_1ProcPodatku* s, const QString& krs)
    {
        s->kom_organizacja->SetValue(krs);
        s->KrsExit();
    }
    TOpcjeProgramu& o = services.options;
};

// A fixed goal of the installation's organisation: shown and locked for it,
// emptied and free for another, back again for it.
TEST_F(OnePercentRules, AFixedGoalBelongsToTheDefaultOrganisation)
{
    o.oppRodzajKRS = QStringLiteral("wiele");
    o.oppRodzajCel = QStringLiteral("staly");
    o.oppNrKRS = QStringLiteral("0000099999");
    o.oppCel = QStringLiteral("szkoła");
    auto* s = makeStep();
    EXPECT_EQ(s->kom_cel->currentText(), QStringLiteral("szkoła"));
    EXPECT_FALSE(s->kom_cel->isEnabled());
    choose(s, QStringLiteral("0000011111"));
    EXPECT_EQ(s->kom_cel->currentText(), QString());
    EXPECT_TRUE(s->kom_cel->isEnabled());
    choose(s, QStringLiteral("0000099999"));
    EXPECT_EQ(s->kom_cel->currentText(), QStringLiteral("szkoła"));
    EXPECT_FALSE(s->kom_cel->isEnabled());
}

// The list's goals: a listed KRS gets its first goal, one without a goal an
// empty field; with flexible goals of the kind "lista" the goal is chosen
// from that KRS's goals only.
TEST_F(OnePercentRules, TheListsGoalsFollowTheKrs)
{
    o.oppCzyListaKRS = true;
    o.oppListaKRS = {QStringLiteral("0000011111"), QStringLiteral("0000022222")};
    o.KrsGoals = QStringLiteral("0000011111#pierwszy;0000011111#drugi;0000033333#trzeci");
    auto* s = makeStep();
    choose(s, QStringLiteral("0000011111"));
    EXPECT_EQ(s->kom_cel->currentText(), QStringLiteral("pierwszy"));
    choose(s, QStringLiteral("0000022222"));
    EXPECT_EQ(s->kom_cel->currentText(), QString());

    o.oppListKRSCzyElastyczneCele = true;
    o.oppListKRSElastyczneCeleRodzaje = QStringLiteral("0000011111#lista");
    choose(s, QStringLiteral("0000011111"));
    EXPECT_FALSE(s->kom_cel->isEditable()) << "only the organisation's goals";
    EXPECT_EQ(s->kom_cel->currentText(), QStringLiteral("pierwszy"));
    QStringList items;
    for (int i = 0; i < s->kom_cel->count(); ++i)
        items << s->kom_cel->itemText(i);
    EXPECT_EQ(items, (QStringList{"pierwszy", "drugi"}));
    choose(s, QStringLiteral("0000033333"));
    EXPECT_TRUE(s->kom_cel->isEditable());
    EXPECT_EQ(s->kom_cel->currentText(), QStringLiteral("trzeci"));
}

// The phrase stands before the goal of the installation's organisation only
// (unless it is for all): the goal field narrows for it and the form gets
// the phrase, a blank and the goal.
TEST_F(OnePercentRules, ThePhraseBelongsToTheDefaultOrganisation)
{
    o.oppNrKRS = QStringLiteral("0000099999");
    o.oppRodzajKRS = QStringLiteral("wiele");
    o.oppCelFraza = QStringLiteral("na rzecz");
    auto* s = makeStep();
    const int full = s->kom_cel->width();
    EXPECT_EQ(s->lab_cel_fraza->text(), QStringLiteral("na rzecz"));
    EXPECT_LT(s->kom_cel->maximumWidth(), 550);
    s->kom_cel->setEditText(QStringLiteral("szkoły"));
    s->TransferToForms();
    EXPECT_EQ(form(FormKind::PIT37)->FindCell(kom_pit37_cel)->GetValueAsString(), QStringLiteral("na rzecz szkoły"));
    choose(s, QStringLiteral("0000011111"));
    EXPECT_EQ(s->lab_cel_fraza->text(), QString());
    EXPECT_EQ(s->kom_cel->maximumWidth(), 550);
    s->TransferToForms();
    EXPECT_EQ(form(FormKind::PIT37)->FindCell(kom_pit37_cel)->GetValueAsString(), QStringLiteral("szkoły"));
    o.oppCzyFrazaDlaWszystkich = true;
    s->LayoutGoalPhrase();
    EXPECT_EQ(s->lab_cel_fraza->text(), QStringLiteral("na rzecz"));
    Q_UNUSED(full);
}

// The more-information button shows while the installation's organisation is
// chosen, compared as ten digits; a fixed goal is locked with it.
TEST_F(OnePercentRules, MoreInformationForTheDefaultOrganisationOnly)
{
    o.oppRodzajKRS = QStringLiteral("wiele");
    o.oppNrKRS = QStringLiteral("0000099999");
    o.oppCzyPrzyciskWiecej = true;
    o.oppLinkPrzyciskuWiecej = QStringLiteral("https://example.org/o-nas");
    o.oppNazwaPrzyciskuWiecej = QStringLiteral("O fundacji");
    o.oppSzerokoscPrzyciskuWiecej = 140;
    auto* s = makeStep();
    EXPECT_FALSE(s->pan_wiecej->isHidden());
    EXPECT_EQ(s->btn_wiecej->text(), QStringLiteral("O fundacji"));
    EXPECT_EQ(s->btn_wiecej->width(), 140);
    choose(s, QStringLiteral("11111"));
    EXPECT_TRUE(s->pan_wiecej->isHidden());
    choose(s, QStringLiteral("99999"));
    EXPECT_FALSE(s->pan_wiecej->isHidden()) << "a KRS typed without its zeros is the default one too";
    // The button shows the installation's page.
    modal.answers.push_back([](QDialog& w) {
        auto& more = dynamic_cast<TfrmKomunikat1ProcWiecejShow&>(w);
        EXPECT_EQ(more.labTytulOkna->text(), QStringLiteral("Informacja"));
        EXPECT_TRUE(more.wbZawartosc->toHtml().contains(QStringLiteral("https://example.org/o-nas")));
        w.grab().save(QDir(zen::test::artefactDir(QStringLiteral("one_percent"))).filePath(QStringLiteral("more.png")));
        more.btnZamknij->click();
    });
    s->btn_wiecej->click();
    EXPECT_EQ(modal.shown, QStringList{QStringLiteral("frmKomunikat1ProcWiecejShow")});
    o.oppLinkPrzyciskuWiecej.clear();
    s->ApplyMoreButton();
    EXPECT_TRUE(s->pan_wiecej->isHidden());
}

// The proposal tile shows the description of a proposed KRS; a KRS off the
// list shows the link to another organisation where the installation
// offers one.
TEST_F(OnePercentRules, TheTileDescribesAProposedOrganisation)
{
    o.oppCzyMorowyWyborKRS = true;
    o.oppCzyMoroweOpisyKRS = true;
    o.oppMorowyKRSCzyDodatkowaPozycjaSwobodna = true;
    o.oppListaKRS = {QStringLiteral("A"), QStringLiteral("B")};
    o.oppListaKRSOpisy = {QStringLiteral("opis A"), QStringLiteral("opis B")};
    services.openSet.RotatedKrs = QStringLiteral("B");
    auto* s = makeStep();
    EXPECT_EQ(s->kom_organizacja->Value(), QStringLiteral("B")) << "the rotation's proposal";
    EXPECT_FALSE(s->kom_organizacja->isEnabled());
    EXPECT_FALSE(s->pan_morowy->isHidden());
    EXPECT_EQ(s->ster_morowy_opis->text(), QStringLiteral("opis B"));
    EXPECT_TRUE(s->ster_morowy_obrazek->isHidden()) << "no picture file";
    s->kom_organizacja->SetValue(QStringLiteral("0000012345"));
    s->ShowProposalTile();
    EXPECT_TRUE(s->pan_morowy->isHidden());
    EXPECT_FALSE(s->pan_morowy_swobodny->isHidden());
}

// N = 3 proposals of A, B, C, A, A, B with B proposed and the offsets 2, 0:
// B comes first, the others follow in turn from a starting point that moves
// at each showing.
TEST_F(OnePercentRules, ProposalsComeInTurnAfterTheProposedOne)
{
    o.oppListaKRS = {"A", "B", "C", "A", "A", "B"};
    o.oppListaKRSIlePierwszychNiepowtarzalnych = 3;
    services.openSet.RotatedKrs = QStringLiteral("B");
    services.openSet.RotationOffsets = {QStringLiteral("2"), QStringLiteral("0")};
    services.openSet.RotatedKrsGoalIndex = 0;
    const QStringList expected[] = {{"B", "C", "A"}, {"B", "A", "C"}, {"B", "C", "A"}};
    for (const QStringList& order : expected) {
        TfrmMorowyWyborKRS window(services.services, QStringLiteral("C"));
        modal.answers.push_back([](QDialog&) {});
        window.ShowModal();
        EXPECT_EQ(window.Proposals, order);
        EXPECT_EQ(window.ChosenKrs, QStringLiteral("C")) << "only closed: the KRS stays";
        EXPECT_EQ(window.Tiles.size(), 3);
        EXPECT_EQ(window.FreeTile, nullptr);
    }
}

} // namespace
