/*
 * Two steps share TIncomeAnswers, one set of checkboxes and spin boxes built with the same layout
 * but under different name prefixes: one instance asks for the taxpayer's income, the other for
 * the spouse's. Each change to an answer recomputes which main returns are needed
 * (DecideMainReturns or DecideJointReturns). The same call shows the "stosuj PIT-36" option when
 * foreign income would not otherwise lead to PIT-36. Without a chosen spouse, the taxpayer step
 * commits the forms of person 1. With a spouse, the spouse step is inserted behind it, reads the
 * taxpayer's answers through TaxpayerStep and rebuilds the forms of both persons. Whichever step
 * comes last inserts the summary steering step.
 */
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "StepBuild_U.h"
#include "fmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

using namespace steps;

namespace {

// The declaration question reads NoPfrLabel by default and PfrLabel once pre-filled PFR data were
// applied.
const QString NoPfrLabel = QStringLiteral("Czy posiadasz deklarację?");
const QString PfrLabel = QStringLiteral("Czy posiadasz deklaracje PIT nie uwzględnione w PFR?");

// Builds one counter row: the caption, then a spin box limited to 0..maximum, then a stretch.
QSpinBox* counter(QWidget* panel, const QString& name, const QString& caption, int maximum)
{
    QWidget* row = Row(panel);
    Label(row, caption);
    auto* spin = Add<QSpinBox>(row, name);
    spin->setRange(0, maximum);
    spin->setFixedWidth(70);
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return spin;
}

bool pfrShown(TKreatorDane& data)
{
    // The PFR panel may stay shown only while the global node marks PFR data for the taxpayer or
    // the spouse.
    TKreatorDaneNode* g = data.GetGlobalNode();
    return g->GetBool(QStringLiteral("pfr_CzyPodatnik")) || g->GetBool(QStringLiteral("pfr_CzyMalzonek"));
}

// Makes the set hold the form of that kind and person, or not.
void keepForm(TwzfmKreatorKrok& step, TFormKind kind, std::uint8_t person, bool wanted)
{
    if (wanted)
        step.Data->Forms().AddForm(kind, person, step.Host);
    else
        step.Data->Forms().DeleteFormByKind(kind, person);
}

// The steering step goes right behind this step with -1 as its second argument and is marked
// pass-through. With passThrough set, its own follow-up steps are inserted at once. Exactly one
// step is reported as inserted.
int insertSteering(TwzfmKreatorKrok& step, bool passThrough)
{
    const int at = step.IndexInList() + 1;
    step.List->InsertStep(at, StepClassOf<TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie>(), -1, 0, 0, 0);
    step.List->SetPassThrough(at, true);
    if (passThrough)
        step.List->GetStep(at)->CallInsertFollowUpSteps(true);
    return 1;
}

} // namespace

// ---------------------------------------------------------------- the answers

void TIncomeAnswers::Build(TwzfmKreatorKrok& step, const QString& prefix, const QString& suffix, bool spouse)
{
    // A name is prefix, role and suffix: for the spouse, "kre_ZrodlaPrzychodowMalzonka_" +
    // "ster_pit36_28_najem_dzierzawa" + "_malz".
    auto name = [&](const char* role) { return prefix + QString::fromLatin1(role) + suffix; };

    // The PFR note stays hidden until ApplyPrefilledData shows it.
    pfrPanel = QuestionPanel(step, prefix + QStringLiteral("pan_pfr_info"));
    Label(pfrPanel, QStringLiteral("Zostały już pobrane dane PFR. Przejdź dalej lub uzupełnij o dodatkowe źródła "
                                   "przychodów."));
    pfrPanel->hide();

    QFrame* sources = QuestionPanel(step, prefix + QStringLiteral("pan_zrodla") + suffix, QStringLiteral("Czy uzyskujesz przychody z:"));
    rent = Add<QCheckBox>(sources, name("ster_pit36_28_najem_dzierzawa"), QStringLiteral("najmu lub dzierżawy na zasadach ogólnych"));
    realEstate = Add<QCheckBox>(sources, name("ster_pit39_zbycie_nieruchomosci"),
                                QStringLiteral("odpłatnego zbycia nieruchomości i praw majątkowych nabytych po 31 grudnia 2008"));
    foreign = Add<QCheckBox>(sources, name("ster_pit36_36L_38_39_przychody_zagraniczne"), QStringLiteral("zagranicy"));
    // The force option is indented 24 px under the foreign box and wrapped in parentheses. It
    // stays hidden until a Decide method finds foreign income that does not go on PIT-36.
    forcePanel = new QFrame(sources);
    forcePanel->setObjectName(name("pan_pit36_36L_38_39_przychody_zagraniczne_wymus"));
    forcePanel->setLayout(new QHBoxLayout);
    forcePanel->layout()->setContentsMargins(24, 0, 0, 0);
    sources->layout()->addWidget(forcePanel);
    Label(forcePanel, QStringLiteral("("));
    force = Add<QCheckBox>(forcePanel, name("ster_pit36_36L_38_39_przychody_zagraniczne_wymus"),
                           QStringLiteral("dla przychodów z zagranicy stosuj PIT-36"));
    Label(forcePanel, QStringLiteral(")"));
    forcePanel->hide();
    children = Add<QCheckBox>(sources, name("ster_pit36_maloletnie_dzieci"), QStringLiteral("małoletnich dzieci"));
    agricultural = Add<QCheckBox>(sources, name("ster_pit36_36L_produkcja_rolna"), QStringLiteral("działów specjalnych produkcji rolnej"));
    other = Add<QCheckBox>(sources, name("ster_pit36_37_inne"), QStringLiteral("innych źródeł"));
    // The spouse's step names its movables box and its pre-filled box in
    // its own way: the names are stored keys.
    movables = Add<QCheckBox>(sources,
                              spouse ? QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_zbycie_nieruchomosci_malz")
                                     : name("ster_pit36_zbycie_nieruchomosci"),
                              QStringLiteral("zbycia rzeczy ruchomych określonych w art. 10 ust. 1 pkt 8 lit. d"));
    // The PFR box is never shown. ApplyPrefilledData ticks it, and the tick alone counts as an
    // answer in AnyAnswer.
    pfr = Add<QCheckBox>(sources, prefix + QStringLiteral("ster_pit36_37_PFR"), QStringLiteral("PFR"));
    pfr->hide();

    QFrame* forms = QuestionPanel(step, prefix + QStringLiteral("pan_deklaracje") + suffix);
    declarationLabel = Label(forms, NoPfrLabel, prefix + QStringLiteral("lab_czy_inne_pit"));
    // PIT-11 allows up to 60 forms; each other counter allows up to 20.
    pit11 = counter(forms, name("ster_liczba_pit11"), QStringLiteral("PIT-11"), 60);
    pit11A = counter(forms, name("ster_liczba_pit11A"), QStringLiteral("PIT-40A/11A"), 20);
    Label(forms, QStringLiteral("PIT-8C"));
    pit8cD = counter(forms, name("ster_liczba_pit8C_czD"), QStringLiteral("część D"), 20);
    pit8cE = counter(forms, name("ster_liczba_pit8C_czE"), QStringLiteral("część E"), 20);
    pit8cFG = counter(forms, name("ster_liczba_pit8C_czFG"), QStringLiteral("część F i/lub G"), 20);

    QFrame* business = QuestionPanel(step, prefix + QStringLiteral("pan_dzialalnosc") + suffix, QStringLiteral("Czy prowadzisz?"));
    Label(business, QStringLiteral("(działalność, spółki, NAJEM, dzierżawa lub inne umowy o podobnym charakterze)"));
    businessGeneral = Add<QCheckBox>(business, name("ster_pit36_pozarolnicza_ogolna"),
                                     QStringLiteral("pozarolniczą działalność gospodarczą opodatkowaną na zasadach ogólnych"));
    businessLinear = Add<QCheckBox>(business, name("ster_pit36L_pozarolnicza_liniowa"),
                                    QStringLiteral("pozarolniczą działalność gospodarczą opodatkowaną stawką liniową 19% "));
    lumpSum = Add<QCheckBox>(business, name("ster_pit28_przych_ewident"), QStringLiteral("ryczałt od przychodów ewidencjonowanych"));
}

void TIncomeAnswers::OnAnswer(QObject* receiver, const std::function<void()>& handler) const
{
    // clicked fires only on user clicks, while valueChanged also fires when a value is set in
    // code. The hidden PFR box is not connected.
    for (QCheckBox* box : {rent, realEstate, foreign, children, agricultural, other, movables, force, businessGeneral,
                           businessLinear, lumpSum})
        QObject::connect(box, &QCheckBox::clicked, receiver, handler);
    for (QSpinBox* spin : {pit11, pit11A, pit8cD, pit8cE, pit8cFG})
        QObject::connect(spin, &QSpinBox::valueChanged, receiver, handler);
}

// A null control counts as unticked or as zero.
bool TIncomeAnswers::Ticked(const QCheckBox* box) const { return box && box->isChecked(); }

int TIncomeAnswers::Count(const QSpinBox* spin) const { return spin ? spin->value() : 0; }

bool TIncomeAnswers::AnyAnswer() const
{
    // Any counter at 1 or more, or any ticked income box, completes the step, and so does the PFR
    // tick alone. The force box is left out, because it only changes which form is chosen.
    for (const QSpinBox* spin : {pit11, pit11A, pit8cD, pit8cE, pit8cFG})
        if (spin->value() >= 1)
            return true;
    for (const QCheckBox* box : {rent, realEstate, foreign, children, agricultural, other, movables, businessGeneral,
                                 businessLinear, lumpSum})
        if (box->isChecked())
            return true;
    return pfr->isChecked();
}

// A ticked force box counts only while its panel is shown, so a tick left on a hidden panel is
// ignored.
bool TIncomeAnswers::ForceTicked() const { return !forcePanel->isHidden() && force->isChecked(); }

// ---------------------------------------------------------------- the taxpayer

TfmKreatorKrok_ZrodlaPrzychodow::TfmKreatorKrok_ZrodlaPrzychodow()
{
    Answers.Build(*this, QStringLiteral("kre_ZrodlaPrzychodow_"), QString(), false);
    Answers.OnAnswer(this, [this] { DecideMainReturns(); });
}

void TfmKreatorKrok_ZrodlaPrzychodow::ApplyPrefilledData()
{
    TwzfmKreatorKrok::ApplyPrefilledData();
    // Pre-filled data show the PFR note, tick the PFR box and switch the question text, then
    // recompute the returns.
    Answers.pfrPanel->show();
    Answers.pfr->setChecked(true);
    Answers.declarationLabel->setText(PfrLabel);
    DecideMainReturns();
}

bool TfmKreatorKrok_ZrodlaPrzychodow::IsComplete() { return Answers.AnyAnswer(); }

void TfmKreatorKrok_ZrodlaPrzychodow::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // This only hides the PFR note; showing it is left to ApplyPrefilledData.
    if (!pfrShown(*Data)) {
        Answers.pfrPanel->hide();
        Answers.declarationLabel->setText(NoPfrLabel);
    }
    DecideMainReturns();
}

void TfmKreatorKrok_ZrodlaPrzychodow::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    Answers.pfrPanel->hide();
}

void TfmKreatorKrok_ZrodlaPrzychodow::DecideMainReturns()
{
    const TIncomeAnswers& t = Answers;
    // Without Data the PFR kind is empty, so a PFR tick selects neither PIT-37 nor PIT-38.
    const QString pfrKind = Data ? Data->GetGlobalNode()->GetString(QStringLiteral("rodzaj_pfr")) : QString();
    // Direct answers set the flags first. The remaining reasons for PIT-36 are tested only when it
    // is not yet chosen, and they depend on the PIT-36L, PIT-37, PIT-38 and PIT-39 flags computed
    // above. Example: foreign and real-estate ticks set Pit39, so the foreign tick does not lead
    // to PIT-36, and the force panel appears.
    Pit36 = t.Ticked(t.businessGeneral) || t.Ticked(t.children) || t.Ticked(t.movables) || t.Count(t.pit8cD) > 0;
    Pit37 = t.Count(t.pit11) > 0 || t.Count(t.pit11A) > 0 || t.Count(t.pit8cE) > 0
            || (t.Ticked(t.pfr) && pfrKind == QLatin1String("PIT-37"));
    Pit36L = t.Ticked(t.businessLinear);
    Pit28 = t.Ticked(t.lumpSum);
    Pit38 = t.Count(t.pit8cFG) > 0 || (t.Ticked(t.pfr) && pfrKind == QLatin1String("PIT-38"));
    Pit39 = t.Ticked(t.realEstate);
    if (!Pit36)
        Pit36 = t.Ticked(t.rent) || (t.Ticked(t.foreign) && !Pit36L && !Pit38 && !Pit39)
                || (t.Ticked(t.agricultural) && !Pit36L) || (t.Ticked(t.other) && !Pit37);
    t.forcePanel->setVisible(!Pit36 && t.Ticked(t.foreign));
}

void TfmKreatorKrok_ZrodlaPrzychodow::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"));
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie"));
}

// Without a spouse, the steering step follows directly. With one, the spouse step goes next, with
// 2 as its last argument, and it inserts the steering step itself.
int TfmKreatorKrok_ZrodlaPrzychodow::InsertFollowUpSteps(bool passThrough)
{
    if (!steps::SpouseChosen(*this))
        return insertSteering(*this, passThrough);
    const int at = IndexInList() + 1;
    List->InsertStep(at, StepClassOf<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(), -1, 0, 0, 2);
    if (passThrough)
        List->GetStep(at)->CallInsertFollowUpSteps(true);
    return 1;
}

void TfmKreatorKrok_ZrodlaPrzychodow::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    // With a spouse the forms are left to the spouse step's commit.
    if (steps::SpouseChosen(*this))
        return;
    DecideMainReturns();
    // PIT-37 is dropped whenever PIT-36 is chosen: one PIT-11 plus business on general rules gives
    // PIT-36 alone.
    bool pit36 = Pit36 || Answers.ForceTicked();
    const bool pit37 = Pit37 && !pit36;
    const QList<std::pair<TFormKind, bool>> decided = {{FormKind::PIT36, pit36}, {FormKind::PIT37, pit37},
                                                       {FormKind::PIT36L, Pit36L}, {FormKind::PIT28, Pit28},
                                                       {FormKind::PIT38, Pit38}, {FormKind::PIT39, Pit39}};
    // Each form kind numbered 0 to 41 is checked for person 1: the decided ones are added, and any
    // other one found in the set is deleted.
    for (int kind = 0; kind <= 41; ++kind) {
        bool wanted = false;
        for (const auto& [k, on] : decided)
            wanted = wanted || (k == kind && on);
        if (wanted)
            Data->Forms().AddForm(TFormKind(kind), 1, Host);
        else if (Data->Forms().IndexOfForm(TFormKind(kind), 1) >= 0)
            Data->Forms().DeleteFormByKind(TFormKind(kind), 1);
    }
}

// ---------------------------------------------------------------- the spouse

TfmKreatorKrok_ZrodlaPrzychodowMalzonka::TfmKreatorKrok_ZrodlaPrzychodowMalzonka()
{
    Answers.Build(*this, QStringLiteral("kre_ZrodlaPrzychodowMalzonka_"), QStringLiteral("_malz"), true);
    Answers.OnAnswer(this, [this] { DecideJointReturns(); });
}

TfmKreatorKrok_ZrodlaPrzychodow* TfmKreatorKrok_ZrodlaPrzychodowMalzonka::TaxpayerStep() const
{
    // The taxpayer step is looked up by name with 1 as the last argument. qobject_cast gives null
    // when no step of that class is found.
    return qobject_cast<TfmKreatorKrok_ZrodlaPrzychodow*>(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1));
}

void TfmKreatorKrok_ZrodlaPrzychodowMalzonka::ApplyPrefilledData()
{
    TwzfmKreatorKrok::ApplyPrefilledData();
    Answers.pfrPanel->show();
    Answers.pfr->setChecked(true);
    Answers.declarationLabel->setText(PfrLabel);
}

void TfmKreatorKrok_ZrodlaPrzychodowMalzonka::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    if (!pfrShown(*Data)) {
        Answers.pfrPanel->hide();
        Answers.declarationLabel->setText(QStringLiteral("Czy posiadasz deklarację"));
    }
    DecideJointReturns();
}

void TfmKreatorKrok_ZrodlaPrzychodowMalzonka::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    Answers.pfrPanel->hide();
}

void TfmKreatorKrok_ZrodlaPrzychodowMalzonka::DecideJointReturns()
{
    // Without a list or a taxpayer step, the flags keep their previous values and the force panel
    // is not touched.
    TfmKreatorKrok_ZrodlaPrzychodow* taxpayer = List ? TaxpayerStep() : nullptr;
    if (!taxpayer)
        return;
    const TIncomeAnswers& t = taxpayer->Answers;
    const TIncomeAnswers& s = Answers;
    Pit36 = s.Ticked(s.businessGeneral) || s.Ticked(s.children) || s.Ticked(s.movables) || s.Count(s.pit8cD) > 0
            || t.Ticked(t.businessGeneral) || t.Ticked(t.children) || t.Ticked(t.movables) || t.Count(t.pit8cD) > 0;
    // A PFR tick by either person counts toward the taxpayer's PIT-37 flag; the spouse's flag
    // comes from the counters alone.
    Pit37Taxpayer = t.Count(t.pit11) > 0 || t.Count(t.pit11A) > 0 || t.Count(t.pit8cE) > 0 || t.Ticked(t.pfr)
                    || s.Ticked(s.pfr);
    Pit37Spouse = s.Count(s.pit11) > 0 || s.Count(s.pit11A) > 0 || s.Count(s.pit8cE) > 0;
    // The per-person flags are indexed by person number, 1 for the taxpayer and 2 for the spouse.
    for (const auto& [p, a] : {std::pair<int, const TIncomeAnswers*>{1, &t}, {2, &s}}) {
        Pit36L[p] = a->Ticked(a->businessLinear);
        Pit28[p] = a->Ticked(a->lumpSum);
        Pit38[p] = a->Count(a->pit8cFG) > 0;
        Pit39[p] = a->Ticked(a->realEstate);
    }
    if (!Pit36)
        Pit36 = s.Ticked(s.rent) || (t.Ticked(t.rent) && !Pit28[1])
                || (s.Ticked(s.foreign) && !Pit36L[2] && !Pit38[2] && !Pit39[2])
                || (t.Ticked(t.foreign) && !Pit36L[1] && !Pit38[1] && !Pit39[1])
                || (s.Ticked(s.agricultural) && !Pit36L[2]) || (t.Ticked(t.agricultural) && !Pit36L[1])
                || (s.Ticked(s.other) && !Pit37Spouse) || (t.Ticked(t.other) && !Pit37Taxpayer);
    s.forcePanel->setVisible(!Pit36 && (t.Ticked(t.foreign) || s.Ticked(s.foreign)));
}

void TfmKreatorKrok_ZrodlaPrzychodowMalzonka::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie"));
}

int TfmKreatorKrok_ZrodlaPrzychodowMalzonka::InsertFollowUpSteps(bool passThrough)
{
    return insertSteering(*this, passThrough);
}

void TfmKreatorKrok_ZrodlaPrzychodowMalzonka::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    DecideJointReturns();
    TfmKreatorKrok_ZrodlaPrzychodow* taxpayer = TaxpayerStep();
    // A force tick in either person's step chooses PIT-36.
    const bool pit36 = Pit36 || (taxpayer && taxpayer->Answers.ForceTicked()) || Answers.ForceTicked();
    const bool pit37 = !pit36 && (Pit37Taxpayer || Pit37Spouse);
    // Every commit re-creates the main forms of both persons; their cell
    // values live in the data tree and come back with the new forms.
    for (int kind = 0; kind <= 41; ++kind)
        for (std::uint8_t person : {1, 2})
            if (Data->Forms().IndexOfForm(TFormKind(kind), person) >= 0)
                Data->Forms().DeleteFormByKind(TFormKind(kind), person);
    // The joint PIT-36 or PIT-37 is filed under person 1 only.
    keepForm(*this, FormKind::PIT36, 1, pit36);
    keepForm(*this, FormKind::PIT37, 1, pit37);
    // PIT-36L, PIT-28, PIT-38 and PIT-39 are added separately for each person whose flag is set.
    for (const auto& [kind, flags] : {std::pair<TFormKind, const bool*>{FormKind::PIT36L, Pit36L},
                                      {FormKind::PIT28, Pit28}, {FormKind::PIT38, Pit38}, {FormKind::PIT39, Pit39}})
        for (std::uint8_t person : {1, 2})
            if (flags[person])
                Data->Forms().AddForm(kind, person, Host);
}

// Both steps are registered so they can be inserted by class and found by name.
ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZrodlaPrzychodow);
ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZrodlaPrzychodowMalzonka);
