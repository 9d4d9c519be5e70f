// The rules of the single steps of the path: the taxation method and its
// keys, the taxpayer step's spouse keys and identifier check, the employment
// costs, the purpose of filing with its ORD-ZU, the 1% amount and cells, and
// the end step's summary.
#include "StepsFixture.h"

#include "Cells_ORDZU.h"
#include "Cells_PIT37.h"
#include "QvrCustomCell.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_1ProcPodatku_U.h"
#include "fmKreatorKrok_CelZlozeniaZeznania_U.h"
#include "fmKreatorKrok_KontrolaKosztowUP_U.h"
#include "fmKreatorKrok_Koniec_U.h"
#include "fmKreatorKrok_SposobOpodatkowania_U.h"
#include "fmKreatorKrok_WyborPodatnika_U.h"
#include "KreatorGrafika_U.h"
#include "TorvanButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace stepstest;
using namespace cells::PIT37;

namespace {

class StepRules : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    bool flag(const QString& cell) const { return form(FormKind::PIT37)->FindCell(cell)->GetValueAsBoolean(); }
    QString text(const QString& cell) const { return form(FormKind::PIT37)->FindCell(cell)->GetValueAsString(); }
    TKreatorDaneNode& global() const { return *set().GetGlobalNode(); }
};

} // namespace

// Each of the four methods publishes its keys; a spouse on the return
// shows the spouse's art. 29 box, whose cell is written only then.
TEST_F(StepRules, TheTaxationMethodPublishesItsChoice)
{
    addPit37();
    auto* m = add<TfmKreatorKrok_SposobOpodatkowania>();
    EXPECT_TRUE(m->sposob[1]->isChecked());
    EXPECT_TRUE(m->kre_SposobOpodatkowania_pan_pit36_37_sposob_art29_malz->isHidden());
    struct Case {
        int radio;
        bool taxpayer, spouse;
    };
    for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, true}, Case{4, true, false}}) {
        SCOPED_TRACE(c.radio);
        m->sposob[c.radio]->click();
        m->SaveToData();
        EXPECT_EQ(global().GetBool(QStringLiteral("podatnik_wybr")), c.taxpayer);
        EXPECT_EQ(global().GetBool(QStringLiteral("malzonek_wybr")), c.spouse);
        EXPECT_EQ(m->kre_SposobOpodatkowania_pan_pit36_37_sposob_art29_malz->isHidden(), !c.spouse);
    }
    m->sposob[1]->setChecked(true);
    m->kre_SposobOpodatkowania_kom_pit36_37_sposob_art29_malz->setChecked(true);
    m->SaveToData();
    m->TransferToForms();
    EXPECT_TRUE(flag(kom_pit37_sposob_1));
    EXPECT_FALSE(flag(kom_pit37_sposob_art29_malz)) << "no spouse, no spouse's cell";
    m->sposob[2]->setChecked(true);
    m->SaveToData();
    m->TransferToForms();
    EXPECT_TRUE(flag(kom_pit37_sposob_2));
    EXPECT_TRUE(flag(kom_pit37_sposob_art29_malz));

    // The global keys win over the step's node when the step is loaded.
    global().SetBool(QStringLiteral("sposob_z_malzonkiem"), false);
    global().SetBool(QStringLiteral("sposob_samotnie_wych_dzieci"), true);
    m->LoadFromData();
    EXPECT_TRUE(m->sposob[4]->isChecked());
}

// Clearing the spouse box (active declarations) empties the spouse's
// personal keys but keeps the record's id and the other listed keys.
TEST_F(StepRules, ClearingTheSpouseBoxEmptiesTheSpousesKeys)
{
    method(TFillMethod::ActiveDeclarations);
    auto* t = add<TfmKreatorKrok_WyborPodatnika>();
    t->cbMalzonek->setChecked(true);
    t->cbMalzonekClick();
    global().SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    for (const char* key : {"mal_Nazwisko", "mal_PESEL_NIP", "mal_ulica", "mal_poczta", "mal_ImieOjca"})
        global().SetString(QString::fromLatin1(key), QStringLiteral("x"));
    global().SetInt(QStringLiteral("mal_DBID"), 7);
    t->cbMalzonekClick();
    EXPECT_EQ(global().GetString(QStringLiteral("mal_Nazwisko")), QStringLiteral("x"));
    t->cbMalzonek->setChecked(false);
    t->cbMalzonekClick();
    for (const char* key : {"mal_Nazwisko", "mal_PESEL_NIP", "mal_ulica", "mal_poczta"})
        EXPECT_TRUE(global().GetString(QString::fromLatin1(key)).isEmpty()) << key;
    EXPECT_EQ(global().GetString(QStringLiteral("mal_ImieOjca")), QStringLiteral("x"));
    EXPECT_EQ(global().GetInt(QStringLiteral("mal_DBID")), 7);
    t->CommitChoices();
    EXPECT_FALSE(global().GetBool(QStringLiteral("malzonek_wybr")));
}

// In the wizard a joint return from the method step: the spouse box is
// hidden but ticked, and Next waits for both persons; a taxpayer married
// but filing alone types the spouse's data.
TEST_F(StepRules, TheTaxpayerStepWaitsForThePersons)
{
    spouse(true);
    auto* t = add<TfmKreatorKrok_WyborPodatnika>();
    EXPECT_TRUE(t->cbMalzonek->isHidden());
    EXPECT_TRUE(t->cbMalzonek->isChecked());
    EXPECT_FALSE(t->IsComplete());
    global().SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    EXPECT_FALSE(t->IsComplete());
    global().SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
    EXPECT_TRUE(t->IsComplete());

    spouse(false);
    t->PrepareControls();
    EXPECT_FALSE(t->cbMalzonek->isChecked());
    t->ster_czy_pozostaje_w_zwiazku->setChecked(true);
    t->czyPozostajeWZwiazkuClick();
    EXPECT_FALSE(t->pan_dane_malzonka_przy_pojedynczym->isHidden());
    EXPECT_FALSE(t->IsComplete());
    t->kom_PITUZ_imie_malzonek->setText(QStringLiteral("Anna"));
    t->kom_PITUZ_nazwisko_malzonek->setText(QStringLiteral(" Kowalska "));
    t->kom_PITUZ_nipopesel_malzonek->setText(QStringLiteral("82020254321"));
    EXPECT_TRUE(t->IsComplete());
    t->CommitChoices();
    EXPECT_TRUE(global().GetBool(QStringLiteral("czy_pozostaje_w_zwiazku")));
    EXPECT_EQ(global().GetString(QStringLiteral("mal_zwiazek_nazwisko")), QStringLiteral("Kowalska"));
    EXPECT_EQ(global().GetDate(QStringLiteral("mal_zwiazek_dataur")).date(), QDate(2017, 1, 1)) << "the first items";
}

// The list button to press next takes the template window's green look,
// the other its normal look: first the taxpayer's, then the spouse's.
TEST_F(StepRules, TheTaxpayerStepsNextListButtonIsGreen)
{
    TfrmKreatorGrafika pictures;
    frmKreatorGrafika = &pictures;
    method(TFillMethod::ActiveDeclarations);
    auto* t = add<TfmKreatorKrok_WyborPodatnika>();
    t->cbMalzonek->setChecked(true);
    t->cbMalzonekClick();
    const QColor green = pictures.btnListaPodatnik_green->faceColour();
    const QColor normal = pictures.btnListaPodatnik->faceColour();
    ASSERT_NE(green, normal);
    EXPECT_EQ(t->btnListaPodatnik->faceColour(), green);
    EXPECT_EQ(t->btnListaMalzonek->faceColour(), normal);
    global().SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    t->cbMalzonekClick();
    EXPECT_EQ(t->btnListaPodatnik->faceColour(), normal);
    EXPECT_EQ(t->btnListaMalzonek->faceColour(), pictures.btnListaMalzonek_green->faceColour());
}

// The spouse's identifier when it is left: by its length, its birth date
// and its check digit; only Backspace, digits and Latin letters go in.
TEST_F(StepRules, TheSpousesIdentifierIsChecked)
{
    auto* t = add<TfmKreatorKrok_WyborPodatnika>();
    QLineEdit* id = t->kom_PITUZ_nipopesel_malzonek;
    const QString question = QStringLiteral("Numer PESEL lub NIP małżonka jest niepoprawny.");
    const QString date = QStringLiteral("Numer PESEL małżonka nie odpowiada dacie urodzenia.");
    struct Case {
        const char* typed;
        QStringList messages;
    };
    const Case cases[] = {
        {"", {}},
        {"12345", {question}},
        {"82020254321", {date, question}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        services.messages.messages.clear();
        id->setText(QString::fromLatin1(c.typed));
        t->nipopeselMalzonekExit();
        EXPECT_EQ(services.messages.texts(), c.messages);
    }
    id->clear();
    id->setFocus();
    for (const QChar ch : QStringLiteral("8 2-ąb0")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(id, &press);
    }
    EXPECT_EQ(id->text(), QStringLiteral("82b0"));
}

// The employment costs of the situation.
TEST_F(StepRules, TheEmploymentCostsFollowTheSituation)
{
    addPit37();
    auto* c = add<TfmKreatorKrok_KontrolaKosztowUP>(1);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->kre_KontrolaKosztowUP_ster_z_jednego_stosunku->isChecked());
    auto setSum = [&](double s) {
        c->kre_KontrolaKosztowUP_ster_suma_kosztow->setEnabled(true);
        c->kre_KontrolaKosztowUP_ster_suma_kosztow->setValue(s);
    };
    struct Case {
        double sum;
        bool many, commuting, separation;
        double tickets;
        bool own;
        double ownAmount, result;
    };
    const Case cases[] = {
        {1335, false, false, false, 0, false, 0, 1335},
        {667.50, false, false, false, 0, false, 0, 667.50},
        {1335, true, true, false, 0, false, 0, 2502.56},
        {2000, true, true, false, 0, false, 0, 2502.56},
        {1335, false, true, false, 3000, false, 0, 3000},
        {1335, false, true, true, 3000, false, 0, 1668.72},
        {0, false, false, false, 0, false, 0, 0},
        {900, false, false, false, 0, true, 5000, 5000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sum);
        setSum(k.sum);
        (k.many ? c->kre_KontrolaKosztowUP_ster_z_wielu_stosunkow : c->kre_KontrolaKosztowUP_ster_z_jednego_stosunku)
            ->setChecked(true);
        c->kre_KontrolaKosztowUP_ster_dojazdy->setChecked(k.commuting);
        c->kre_KontrolaKosztowUP_ster_pobrano_za_rozlake->setChecked(k.separation);
        c->kre_KontrolaKosztowUP_ster_koszty_bilety_kwota->SetValue(k.tickets);
        c->kre_KontrolaKosztowUP_ster_stosuj_inna_kwote->setChecked(k.own);
        c->kre_KontrolaKosztowUP_ster_koszty_wlasne->SetValue(k.ownAmount);
        c->ComputeEmploymentCosts();
        EXPECT_DOUBLE_EQ(c->kre_KontrolaKosztowUP_ster_koszty_wynikowe->value(), k.result);
    }
    c->TransferToForms();
    EXPECT_DOUBLE_EQ(form(FormKind::PIT37)->FindCell(kom_pit37_doch_koszt_praca)->GetValueAsFloat(), 5000);
    EXPECT_FALSE(c->kre_KontrolaKosztowUP_ster_koszty_wynikowe->isEnabled()) << "the result stays read-only";
    // Without authors' rights costs their panels stay hidden.
    c->PrepareControls();
    EXPECT_TRUE(c->kre_KontrolaKosztowUP_pan_suma_kosztow_prawa->isHidden());
}

// A correction attaches ORD-ZU only with a justification that is not blank,
// and the annex goes at the next commit once the correction is withdrawn.
TEST_F(StepRules, ACorrectionWithAJustificationAttachesOrdZu)
{
    addPit37();
    auto* p = add<TfmKreatorKrok_CelZlozeniaZeznania>();
    auto& joint = p->PurposeOf(QStringLiteral("pit36_37"));
    EXPECT_TRUE(joint.filing->isChecked());
    EXPECT_TRUE(joint.details->isHidden());
    EXPECT_TRUE(p->PurposeOf(QStringLiteral("pit38_pod")).panel->isHidden()) << "no PIT-38 in the set";
    const auto ordZu = [&] { return form(FormKind::PIT37)->Annexes()->Find(FormKind::ORDZU, 1, 0); };
    struct Case {
        bool correction;
        const char* justification;
        bool annex;
    };
    for (const Case c : {Case{true, "", false}, Case{true, "   ", false}, Case{true, "Błąd w kwocie", true},
                         Case{false, "Błąd w kwocie", false}}) {
        SCOPED_TRACE(c.justification);
        (c.correction ? joint.correction : joint.filing)->setChecked(true);
        joint.justification->setPlainText(QString::fromUtf8(c.justification));
        p->CommitChoices();
        p->TransferToForms();
        EXPECT_EQ(flag(kom_pit37_cel_2), c.correction);
        EXPECT_EQ(flag(kom_pit37_cel_1), !c.correction);
        EXPECT_EQ(ordZu() >= 0, c.annex);
        if (c.annex)
            EXPECT_EQ(form(FormKind::PIT37)->Annexes()->GetItem(ordZu())->FindCell(cells::ORDZU::kom_ordzu_tresc)
                          ->GetValueAsString(),
                      QStringLiteral("Błąd w kwocie"));
    }
}

// One hundredth of the tax due, cut down to tens of grosze.
TEST_F(StepRules, TheOnePercentAmountIsCutDown)
{
    const std::pair<double, double> cases[] = {{120, 1.20}, {999.99, 9.90}, {1000, 10.00}, {12.34, 0.10},
                                               {9.99, 0.00}, {1234.56, 12.30}, {0, 0}};
    for (const auto& [tax, amount] : cases)
        EXPECT_DOUBLE_EQ(TfmKreatorKrok_1ProcPodatku::OnePercentOfTax(tax), amount) << tax;
}

// With nothing to give, the page says so; the transfer still writes the
// padded KRS and the amount 0, an empty goal and no consent.
TEST_F(StepRules, NothingToGiveHidesTheOrganisation)
{
    addPit37();
    auto* s = add<TfmKreatorKrok_1ProcPodatku>(0, 0, FormKind::PIT37);
    EXPECT_EQ(s->GetStepCaption(), QStringLiteral("1% podatku dla PIT-37"));
    s->kom_organizacja->SetValue(QStringLiteral("123"));
    s->kom_cel->setEditText(QStringLiteral("cel"));
    s->kom_zgoda->setChecked(true);
    s->PrepareControls();
    EXPECT_FALSE(s->pan_nie_ma_kwoty->isHidden());
    EXPECT_TRUE(s->pan_organizacja->isHidden());
    s->TransferToForms();
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000000123"));
    EXPECT_TRUE(text(kom_pit37_cel).isEmpty());
    EXPECT_DOUBLE_EQ(form(FormKind::PIT37)->FindCell(kom_pit37_kwta_1_procent)->GetValueAsFloat(), 0);
    EXPECT_FALSE(flag(cb_pit37_zgoda));
}

// The installation's organisation and goal are the defaults of a new step;
// a goal phrase goes before the goal in the form.
TEST_F(StepRules, TheInstallationsOrganisationIsTheDefault)
{
    services.options.oppNrKRS = QStringLiteral("0000099999");
    services.options.oppCel = QStringLiteral("szkoła");
    services.options.oppCelFraza = QStringLiteral("dla");
    services.options.oppCzyZgoda = true;
    TQvrReport& pit37 = addPit37();
    auto* s = add<TfmKreatorKrok_1ProcPodatku>(0, 0, FormKind::PIT37);
    EXPECT_EQ(s->kom_organizacja->Value(), QStringLiteral("0000099999"));
    EXPECT_FALSE(s->kom_organizacja->isEnabled()) << "one organisation: its number stands fixed";
    EXPECT_EQ(s->kom_cel->currentText(), QStringLiteral("szkoła"));
    EXPECT_TRUE(s->kom_zgoda->isChecked());
    // A tax due: the amount and the organisation are offered.
    pit37.FindCell(kom_pit37_doch_przych_praca)->SetValueAsFloat(60000);
    host->RecalculateAll();
    s->PrepareControls();
    EXPECT_FALSE(s->pan_organizacja->isHidden());
    s->TransferToForms();
    EXPECT_EQ(text(kom_pit37_cel), QStringLiteral("dla szkoła"));
    EXPECT_TRUE(flag(cb_pit37_zgoda));
    EXPECT_GT(form(FormKind::PIT37)->FindCell(kom_pit37_kwta_1_procent)->GetValueAsFloat(), 0);
}

// The end step lists the forms with their annexes and sums the totals.
TEST_F(StepRules, TheEndStepSummarisesTheSet)
{
    auto* end = add<TfmKreatorKrok_Koniec>();
    EXPECT_EQ(end->kre_Koniec_ster_lista_deklaracji->text(), QStringLiteral("brak wybranych deklaracji"));
    EXPECT_DOUBLE_EQ(end->kre_Koniec_ster_suma_do_zaplaty->value(), 0);
    EXPECT_TRUE(end->kre_Koniec_lab_wotaPrzychodu->text().contains(QStringLiteral(" 2016 ")));
    TQvrReport& pit37 = addPit37();
    forms().AddAnnex(forms().IndexOfForm(FormKind::PIT37, 1), FormKind::PITO, 1, host.get(), 0);
    pit37.FindCell(kom_pit37_doch_przych_praca)->SetValueAsFloat(60000);
    pit37.FindCell(kom_pit37_doch_zaliczka_praca)->SetValueAsFloat(12000);
    host->RecalculateAll();
    end->PrepareControls();
    EXPECT_EQ(end->kre_Koniec_ster_lista_deklaracji->text(), QStringLiteral("PIT-37  (PIT/O)"));
    EXPECT_DOUBLE_EQ(end->kre_Koniec_ster_suma_dochodu->value(),
                     pit37.FindCell(kom_pit37_dochod_po_odliczeniach)->GetValueAsFloat());
    EXPECT_DOUBLE_EQ(end->kre_Koniec_ster_suma_do_zwrotu->value(), pit37.FindCell(kom_pit37_nadplata)->GetValueAsFloat());
    EXPECT_GT(end->kre_Koniec_ster_suma_do_zwrotu->value(), 0);
}
