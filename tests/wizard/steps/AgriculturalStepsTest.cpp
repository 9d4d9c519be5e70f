// The special agricultural production steps on a wizard host over a real
// database: the steering step's questions, counters and labels, the branch
// cards it inserts and the PIT/DS annexes and rows they fill, the branch
// dictionary's look-up, and the removal of a card.
#include "Cells_PITDS.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "WizardFixture.h"
#include "dmBazaDanych_U.h"
#include "fmKreatorKrok_DaneDotyczaceDzialowIndywidualnych_U.h"
#include "fmKreatorKrok_DaneDotyczaceDzialowSpolek_U.h"
#include "fmKreatorKrok_DzialySpecjalneProdukcjiRolnej_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cells::PITDS;

namespace {

using TSteering = TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej;

class AgriculturalSteps : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        owner = std::make_unique<wizardtest::TestOwner>(services->services);
        host = std::make_unique<TfrmKreator>(services->services, *owner);
        host->resize(1200, 760);
        host->show();
        host->Data().SetMethod(TFillMethod::Wizard);
    }
    void TearDown() override
    {
        host.reset();
        QApplication::processEvents();
        owner.reset();
        services.reset();
        db->Close();
    }

    TKreatorLista& steps() const { return host->Steps(); }
    TDeklaracjeLista& forms() const { return host->Data().Forms(); }
    template <class T>
    T* add(std::uint8_t person = 0, int card = 0, std::uint8_t kind = 0)
    {
        steps().InsertStep(steps().Count(), StepClassOf<T>(), -1, card, kind, person);
        return qobject_cast<T*>(steps().GetStep(steps().Count() - 1));
    }
    TQvrReport* form(TFormKind kind, std::uint8_t person = 1) const
    {
        const int i = forms().IndexOfForm(kind, person);
        return i < 0 ? nullptr : forms().GetForm(i);
    }
    TQvrReport* pitDS(TQvrReport* main, std::uint8_t person, int number) const
    {
        const int i = main ? main->Annexes()->Find(FormKind::PITDS, person, number) : -1;
        return i < 0 ? nullptr : main->Annexes()->GetItem(i);
    }
    // The PIT/DS numbers of a person on a return, in their order.
    static QList<int> pitDSNumbers(TQvrReport* main, std::uint8_t person)
    {
        QList<int> out;
        for (int a = 0; main && a < main->Annexes()->Count(); ++a) {
            TQvrReport* annex = main->Annexes()->GetItem(a);
            if (annex->Tag == FormKind::PITDS && annex->Person == person)
                out << annex->AnnexNumber;
        }
        return out;
    }
    int countSteps(const QString& frame, int person, int kind, int card = -1) const
    {
        int n = 0;
        for (TwzfmKreatorKrok* s : steps().Steps())
            n += s->FrameName() == frame && s->Person == person && s->FormKind == kind && (card < 0 || s->CardNumber == card);
        return n;
    }

    // The income-source steps with the agricultural box ticked for the
    // persons named, the returns of the set, then the steering step.
    TSteering* agriculture(bool taxpayerBox, bool spouseBox, std::initializer_list<std::pair<TFormKind, std::uint8_t>> returns)
    {
        auto* t = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
        t->Answers.agricultural->setChecked(taxpayerBox);
        if (spouseChosen()) {
            auto* s = add<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(2);
            s->Answers.agricultural->setChecked(spouseBox);
        }
        for (const auto& [kind, person] : returns)
            forms().AddForm(kind, person, host.get());
        auto* steering = add<TSteering>();
        steering->SetDefaults();
        steering->PrepareControls();
        return steering;
    }
    bool spouseChosen() const { return host->Data().GetGlobalNode()->GetBool(QStringLiteral("malzonek_wybr")); }
    void spouse(bool on) { host->Data().GetGlobalNode()->SetBool(QStringLiteral("malzonek_wybr"), on); }
    // The path behind the steering step planned again, as Next does after a
    // change.
    void plan(TSteering* steering) { steps().RebuildFrom(steps().IndexOfStep(steering)); }
    static void arrows(QSpinBox* spin, int value) { spin->setValue(value); }
    // An amount as typed: the amount claimed and the amount shown.
    static void enter(TTorvanComboFloat* field, double value)
    {
        field->SetValue(value);
        field->SetRestrictedValue(value);
    }
    TDzialRolnyKarta* card(const QString& frame, int person, int kind, int number) const
    {
        const int i = steps().FindStep(frame, person, number, kind);
        return i < 0 ? nullptr : qobject_cast<TDzialRolnyKarta*>(steps().GetStep(i));
    }
    void screenshot(TwzfmKreatorKrok* step, const QString& name)
    {
        steps().GoToStep(steps().IndexOfStep(step));
        QApplication::processEvents();
        host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("agricultural_steps"))).filePath(name + QStringLiteral(".png")));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<wizardtest::TestOwner> owner;
    std::unique_ptr<TfrmKreator> host;
};

const QString Individual = QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialowIndywidualnych");
const QString Partnership = QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialowSpolek");
const QString Statement = QStringLiteral("fmKreatorKrok_DzialalnoscOswiadczenie");

// 4 individual branches and 1 partnership on the PIT-36: 4 + 1 cards, the
// return's statement step (when the program carries it) and PIT/DS 0 and 1.
// "nie, podam własne kwoty..." then hides the counters at once and takes
// cards and annexes away at the next planning.
TEST_F(AgriculturalSteps, ABookGivesCardsAndAnnexesTheEstimateNormsNone)
{
    TSteering* steering = agriculture(true, false, {{FormKind::PIT36, 1}});
    EXPECT_TRUE(steering->pan_kpir[1]->isVisibleTo(steering));
    EXPECT_FALSE(steering->pan_kpir[2]->isVisibleTo(steering));
    EXPECT_TRUE(steering->ster_kpir_tak[1]->isChecked());
    EXPECT_EQ(steering->lab_liczba[0][TSteering::Pit36Taxpayer]->text(), QStringLiteral("Liczba działów indywidualnych - podatnik:"));
    arrows(steering->ster_liczba[0][TSteering::Pit36Taxpayer], 4);
    arrows(steering->ster_liczba[1][TSteering::Pit36Taxpayer], 1);
    plan(steering);
    EXPECT_EQ(countSteps(Individual, 1, 1), 4);
    EXPECT_EQ(countSteps(Partnership, 1, 1), 1);
    EXPECT_EQ(countSteps(Statement, 1, 1, 100), FindStepClass(QStringLiteral("TfmKreatorKrok_DzialalnoscOswiadczenie")) ? 1 : 0);
    EXPECT_EQ(pitDSNumbers(form(FormKind::PIT36), 1), (QList<int>{0, 1}));
    // The cards follow their owner in the path.
    EXPECT_EQ(steps().GetStep(steps().IndexOfStep(steering) + 1)->FrameName(), Individual);
    screenshot(steering, QStringLiteral("01_steering"));

    steering->ster_kpir_nie[1]->click();
    EXPECT_FALSE(steering->pan_liczba[0][TSteering::Pit36Taxpayer]->isVisibleTo(steering));
    EXPECT_FALSE(steering->kre_DzialySpecjalneProdukcjiRolnej_pan_liczba_dzialalnosci->isVisibleTo(steering));
    plan(steering);
    EXPECT_EQ(countSteps(Individual, 1, 1) + countSteps(Partnership, 1, 1), 0);
    EXPECT_TRUE(pitDSNumbers(form(FormKind::PIT36), 1).isEmpty());
}

// Which KPiR questions and counters a set shows, and how the labels read:
// short with one return, naming the return with two.
TEST_F(AgriculturalSteps, QuestionsAndLabelsFollowTheSet)
{
    spouse(true);
    TSteering* steering = agriculture(true, true, {{FormKind::PIT36, 1}, {FormKind::PIT36L, 1}});
    using T = TSteering;
    for (int g : {T::Pit36Taxpayer, T::Pit36Spouse, T::Pit36LTaxpayer})
        EXPECT_TRUE(steering->pan_liczba[1][g]->isVisibleTo(steering)) << g;
    EXPECT_FALSE(steering->pan_liczba[0][T::Pit36LSpouse]->isVisibleTo(steering)) << "the spouse has no PIT-36L";
    EXPECT_EQ(steering->lab_liczba[0][T::Pit36Taxpayer]->text(), QStringLiteral("Liczba działów indywidualnych dla PIT-36 - podatnik:"));
    EXPECT_EQ(steering->lab_liczba[1][T::Pit36Spouse]->text(), QStringLiteral("Liczba działów w spółkach dla PIT-36 - małżonek:"));
    EXPECT_EQ(steering->lab_liczba[0][T::Pit36LTaxpayer]->text(), QStringLiteral("Liczba działów indywidualnych dla PIT-36L - podatnik:"));
    screenshot(steering, QStringLiteral("02_steering_two_returns"));

    // The spouse's answer "nie" hides only the spouse's counters.
    steering->ster_kpir_nie[2]->click();
    EXPECT_FALSE(steering->pan_liczba[0][T::Pit36Spouse]->isVisibleTo(steering));
    EXPECT_TRUE(steering->pan_liczba[0][T::Pit36Taxpayer]->isVisibleTo(steering));

    // Without the spouse on the return the spouse is never asked.
    spouse(false);
    steering->PrepareControls();
    EXPECT_FALSE(steering->pan_kpir[2]->isVisibleTo(steering));
    EXPECT_EQ(steering->lab_liczba[0][T::Pit36Taxpayer]->text(), QStringLiteral("Liczba działów indywidualnych dla PIT-36 - podatnik:"));
}

// Card n fills row n mod 3 + 1 of PIT/DS n div 3; a partnership card's
// share reaches its row, whose partner's part the annex computes; the
// spouse's cards on the joint PIT-36 fill the spouse's own PIT/DS.
TEST_F(AgriculturalSteps, CardsFillTheirRows)
{
    spouse(true);
    TSteering* steering = agriculture(true, true, {{FormKind::PIT36, 1}});
    arrows(steering->ster_liczba[0][TSteering::Pit36Taxpayer], 4);
    arrows(steering->ster_liczba[1][TSteering::Pit36Spouse], 1);
    plan(steering);
    TQvrReport* pit36 = form(FormKind::PIT36);
    ASSERT_EQ(pitDSNumbers(pit36, 1), (QList<int>{0, 1}));
    ASSERT_EQ(pitDSNumbers(pit36, 2), (QList<int>{0}));

    struct Row {
        int card, annex;
        const char* row;
    };
    for (const Row& r : {Row{0, 0, "1"}, Row{1, 0, "2"}, Row{2, 0, "3"}, Row{3, 1, "1"}}) {
        TDzialRolnyKarta* c = card(Individual, 1, 1, r.card);
        ASSERT_NE(c, nullptr) << r.card;
        c->kom_pitDS_dzial_miejsce->setText(QStringLiteral("Gospodarstwo %1").arg(r.card));
        enter(c->kom_pitDS_dzial_przychod, 1000 * (r.card + 1));
        enter(c->kom_pitDS_dzial_koszt, 100);
        c->TransferAndRecalculate();
        TQvrReport* annex = pitDS(pit36, 1, r.annex);
        EXPECT_EQ(annex->FindCell(QStringLiteral("kom_pitDS_adres_dspr_sam_") + QLatin1String(r.row))->GetValueAsString(),
                  QStringLiteral("Gospodarstwo %1").arg(r.card));
        EXPECT_DOUBLE_EQ(annex->FindCell(QStringLiteral("kom_pitDS_przychod_dspr_sam_") + QLatin1String(r.row))->GetValueAsFloat(),
                         1000 * (r.card + 1));
    }
    EXPECT_DOUBLE_EQ(pitDS(pit36, 1, 0)->FindCell(kom_pitDS_przych_lacznie)->GetValueAsFloat(), 6000);
    EXPECT_DOUBLE_EQ(pitDS(pit36, 1, 1)->FindCell(kom_pitDS_przych_lacznie)->GetValueAsFloat(), 4000);
    EXPECT_EQ(card(Individual, 1, 1, 3)->GetStepCaption(), QStringLiteral("4 dział ind. pod. (PIT-36)"));

    TDzialRolnyKarta* share = card(Partnership, 2, 1, 0);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetStepCaption(), QStringLiteral("1 dział spółki małż. (PIT-36)"));
    enter(share->kom_pitDS_dzial_rozmiar, 3);
    enter(share->kom_pitDS_dzial_udzial, 12.5);
    enter(share->kom_pitDS_dzial_przychod, 80000);
    enter(share->kom_pitDS_dzial_koszt, 16000);
    share->TransferAndRecalculate();
    TQvrReport* spouseDS = pitDS(pit36, 2, 0);
    EXPECT_DOUBLE_EQ(spouseDS->FindCell(kom_pitDS_udzial_dspr_spo_1)->GetValueAsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(spouseDS->FindCell(kom_pitDS_rozmiar_dspr_spo_1)->GetValueAsFloat(), 3);
    EXPECT_DOUBLE_EQ(spouseDS->FindCell(kom_pitDS_przychod_p_dspr_spo_1)->GetValueAsFloat(), 10000);
    EXPECT_DOUBLE_EQ(spouseDS->FindCell(kom_pitDS_koszt_p_dspr_spo_1)->GetValueAsFloat(), 2000);
    // Nothing of the spouse's branch in the taxpayer's annex.
    EXPECT_DOUBLE_EQ(pitDS(pit36, 1, 0)->FindCell(kom_pitDS_przychod_l_dspr_spo_1)->GetValueAsFloat(), 0);
    screenshot(share, QStringLiteral("03_partnership_card"));
}

// The dictionary gives the number and unit of a name spelt exactly as it
// holds it; another name leaves the labels empty and the row's number cell
// as it was.
TEST_F(AgriculturalSteps, TheDictionaryNamesTheBranchNumber)
{
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SLOW_DZIAROL (NAZWA, NUMER, JEDNOSTKA) VALUES "
                                      "('Uprawy w szklarniach', '1', 'm2'), ('Drób rzeźny', '4', 'szt.')")));
    TSteering* steering = agriculture(true, false, {{FormKind::PIT36, 1}});
    arrows(steering->ster_liczba[0][TSteering::Pit36Taxpayer], 1);
    plan(steering);
    TDzialRolnyKarta* c = card(Individual, 1, 1, 0);
    ASSERT_NE(c, nullptr);
    steps().GoToStep(steps().IndexOfStep(c));
    EXPECT_FALSE(c->lab_pitDS_dzial_numer_brak_slownika->isVisibleTo(c));
    EXPECT_TRUE(c->ster_pitDS_dzial_numer->EditReadOnly());
    TQvrReport* annex = pitDS(form(FormKind::PIT36), 1, 0);
    annex->FindCell(kom_pitDS_numer_dspr_sam_1)->SetValueAsString(QStringLiteral("7"));

    struct Case {
        const char* name;
        const char* number;
        const char* unit;
        const char* cell;
    };
    for (const Case& k : {Case{"Drób rzeźny", "4", "szt.", "4"}, Case{"drób rzeźny", "", "", "4"},
                          Case{"Uprawy w szklarniach", "1", "m2", "1"}, Case{"Pieczarkarnie", "", "", "1"}}) {
        c->ster_pitDS_dzial_numer->SetValue(QString::fromUtf8(k.name));
        c->LookUpBranch();
        EXPECT_EQ(c->kom_pitDS_dzial_numer->text(), QString::fromUtf8(k.number)) << k.name;
        EXPECT_EQ(c->ster_pitDS_dzial_rozmiar_jednostka->text(), QString::fromUtf8(k.unit)) << k.name;
        c->TransferAndRecalculate();
        EXPECT_EQ(annex->FindCell(kom_pitDS_numer_dspr_sam_1)->GetValueAsString(), QString::fromUtf8(k.cell)) << k.name;
    }
    screenshot(c, QStringLiteral("04_individual_card_dictionary"));
}

// The program ships no branches: the card says so, takes the number as
// typed and writes it into the row.
TEST_F(AgriculturalSteps, WithoutADictionaryTheTypedNumberIsWritten)
{
    TSteering* steering = agriculture(true, false, {{FormKind::PIT36, 1}});
    arrows(steering->ster_liczba[0][TSteering::Pit36Taxpayer], 1);
    plan(steering);
    TDzialRolnyKarta* c = card(Individual, 1, 1, 0);
    ASSERT_NE(c, nullptr);
    steps().GoToStep(steps().IndexOfStep(c));
    EXPECT_TRUE(c->lab_pitDS_dzial_numer_brak_slownika->isVisibleTo(c));
    EXPECT_FALSE(c->ster_pitDS_dzial_numer->EditReadOnly());
    c->ster_pitDS_dzial_numer->SetValue(QStringLiteral(" 5 "));
    c->TransferAndRecalculate();
    EXPECT_EQ(pitDS(form(FormKind::PIT36), 1, 0)->FindCell(kom_pitDS_numer_dspr_sam_1)->GetValueAsString(), QStringLiteral("5"));
    screenshot(c, QStringLiteral("05_individual_card"));
}

// Removing the middle one of three cards: the counter drops to 2, the last
// card moves up a row, and the third row no longer keeps the removed
// branch, so the annex's totals are those of the two cards left.
TEST_F(AgriculturalSteps, RemovingACardLeavesNoStaleRow)
{
    TSteering* steering = agriculture(true, false, {{FormKind::PIT36, 1}});
    arrows(steering->ster_liczba[0][TSteering::Pit36Taxpayer], 3);
    plan(steering);
    for (int n = 0; n < 3; ++n) {
        TDzialRolnyKarta* c = card(Individual, 1, 1, n);
        c->kom_pitDS_dzial_rodzaj->setText(QStringLiteral("Uprawa %1").arg(n + 1));
        enter(c->kom_pitDS_dzial_przychod, 100 * (n + 1));
        c->SaveToData();
        c->TransferAndRecalculate();
    }
    TQvrReport* annex = pitDS(form(FormKind::PIT36), 1, 0);
    ASSERT_DOUBLE_EQ(annex->FindCell(kom_pitDS_przych_lacznie)->GetValueAsFloat(), 600);
    // The return and its annexes kept in the set, as the forms tab keeps
    // them when it is opened: a PIT/DS made again takes its rows from there.
    form(FormKind::PIT36)->SaveData();

    services->messages.answers = {1}; // "Tak"
    TDzialRolnyKarta* middle = card(Individual, 1, 1, 1);
    steps().GoToStep(steps().IndexOfStep(middle));
    middle->ster_usun_karte->click();
    QApplication::processEvents();
    EXPECT_EQ(steering->ster_liczba[0][TSteering::Pit36Taxpayer]->value(), 2);
    EXPECT_EQ(countSteps(Individual, 1, 1), 2);
    annex = pitDS(form(FormKind::PIT36), 1, 0);
    ASSERT_NE(annex, nullptr);
    EXPECT_EQ(annex->FindCell(kom_pitDS_rodzaj_dspr_sam_2)->GetValueAsString(), QStringLiteral("Uprawa 3"));
    EXPECT_EQ(annex->FindCell(kom_pitDS_rodzaj_dspr_sam_3)->GetValueAsString(), QString());
    EXPECT_DOUBLE_EQ(annex->FindCell(kom_pitDS_przychod_dspr_sam_3)->GetValueAsFloat(), 0);
    EXPECT_DOUBLE_EQ(annex->FindCell(kom_pitDS_przych_lacznie)->GetValueAsFloat(), 400);
}

} // namespace
