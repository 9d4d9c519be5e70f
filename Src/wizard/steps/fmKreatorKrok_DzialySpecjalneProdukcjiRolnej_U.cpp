/*
 * Runs the special-agricultural-branches step: for each person, a yes/no on keeping a KPIR book,
 * and for each of four groups (PIT-36 or PIT-36L, taxpayer or spouse) two counters, one for
 * individually run branches and one for partnership branches. ShowCounters decides which panels
 * are visible from the chosen returns, the income-source boxes of the two sources steps and the
 * KPIR answers. InsertFollowUpSteps and CommitChoices both call ShowCounters first, because
 * GroupCounts reads that visibility. InsertFollowUpSteps places one card per counted branch, and
 * one statement step for each group that got cards, right after this step; RemoveFollowUpSteps
 * takes them out again. CommitChoices rebuilds the PIT/DS annexes of the returns from the same
 * counters.
 */
#include "fmKreatorKrok_DzialySpecjalneProdukcjiRolnej_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "StepBuild_U.h"
#include "frmKreator_U.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace steps;

namespace {

// Prefix of every object name the step creates.
const QString P = QStringLiteral("kre_DzialySpecjalneProdukcjiRolnej_");
// Frame name matched in RemoveFollowUpSteps, together with the card number, to find this step's
// own statement steps.
const QString Statement = QStringLiteral("fmKreatorKrok_DzialalnoscOswiadczenie");
// The statement steps of this step carry this card number; the business
// activity step's carry 0.
constexpr int StatementCard = 100;
// A PIT/DS annex holds 3 individually run branches and 3 partnerships.
constexpr int BranchesPerAnnex = 3;
// Indexed by TGroup, with %1 replaced by a FamilyWord entry; for example, Pit36LSpouse with family
// 1 gives "pit36L_liczba_spolek_malz".
const char* const GroupRest[] = {"pit36_liczba_%1", "pit36_liczba_%1_malz", "pit36L_liczba_%1", "pit36L_liczba_%1_malz"};
// Index 0 is the individually run family and index 1 the partnerships, matching the first index of
// pan_liczba, lab_liczba and ster_liczba.
const char* const FamilyWord[] = {"dzialalnosci", "spolek"};

// "Liczba działów indywidualnych - podatnik:" or, naming the return,
// "Liczba działów indywidualnych dla PIT-36L - małżonek:".
QString counterLabel(bool partnership, int group, bool namingReturn)
{
    using T = TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej;
    // The return is named only when ShowCounters finds counters of both PIT-36 and PIT-36L shown;
    // otherwise the person alone tells the groups apart.
    QString text = partnership ? QStringLiteral("Liczba działów w spółkach") : QStringLiteral("Liczba działów indywidualnych");
    if (namingReturn)
        text += T::GroupKind(group) == 1 ? QStringLiteral(" dla PIT-36") : QStringLiteral(" dla PIT-36L");
    text += T::GroupPerson(group) == 1 ? QStringLiteral(" - podatnik:") : QStringLiteral(" - małżonek:");
    return text;
}

} // namespace

TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej()
{
    // Persons are indexed 1 and 2, so slot 0 of the KPIR arrays stays null.
    for (int p = 1; p <= 2; ++p) {
        const QString who = p == 1 ? QStringLiteral("pod") : QStringLiteral("mal");
        pan_kpir[p] = QuestionPanel(*this, P + QStringLiteral("pan_pit36_pit36L_kpir_") + who,
                                    p == 1 ? QStringLiteral("Czy prowadzisz działalność rolną w oparciu o KPIR (podatnik)?")
                                           : QStringLiteral("Czy prowadzisz działalność rolną w oparciu o KPIR (małżonek)?"));
        // The two answers in one row widget exclude each other and stay bound.
        QWidget* answers = new QWidget(pan_kpir[p]);
        // Each person's pair gets its own parent widget, so the taxpayer's answer does not untick
        // the spouse's.
        answers->setLayout(new QVBoxLayout);
        answers->layout()->setContentsMargins(0, 0, 0, 0);
        pan_kpir[p]->layout()->addWidget(answers);
        const QString stem = P + QStringLiteral("ster_pit36_pit36L_czy_kpir_") + who;
        ster_kpir_tak[p] = Add<QRadioButton>(answers, stem + QStringLiteral("_tak"), QStringLiteral("prowadzę KPIR (zostanie dodany PIT-DS)"));
        ster_kpir_nie[p] = Add<QRadioButton>(answers, stem + QStringLiteral("_nie"),
                                             QStringLiteral("nie, podam własne kwoty w oparciu o normy szacunkowe"));
        // Either answer changes which counters apply, so visibility is recomputed on every click.
        for (QRadioButton* r : {ster_kpir_tak[p], ster_kpir_nie[p]})
            connect(r, &QRadioButton::clicked, this, [this] {
                ShowCounters();
                ArrangePanels();
            });
    }
    for (int family = 0; family < 2; ++family) {
        QFrame* header = QuestionPanel(
            *this, P + QStringLiteral("pan_liczba_") + QLatin1String(FamilyWord[family]),
            family == 0 ? QStringLiteral("Podaj liczbę działów specjalnych produkcji rolnej prowadzonych indywidualnie:")
                        : QStringLiteral("Podaj liczbę działów specjalnych produkcji rolnej prowadzonych w spółce:"));
        (family == 0 ? kre_DzialySpecjalneProdukcjiRolnej_pan_liczba_dzialalnosci
                     : kre_DzialySpecjalneProdukcjiRolnej_pan_liczba_spolek) = header;
        // Builds eight counters: two families times the four groups in TGroup order.
        for (int g = 0; g < GroupCount; ++g) {
            const QString rest = QString::fromLatin1(GroupRest[g]).arg(QLatin1String(FamilyWord[family]));
            pan_liczba[family][g] = QuestionPanel(*this, P + QStringLiteral("pan_") + rest);
            QWidget* row = Row(pan_liczba[family][g]);
            // Labels start without the return's name; ShowCounters rewrites them when both returns
            // are shown.
            lab_liczba[family][g] = Label(row, counterLabel(family == 1, g, false), P + QStringLiteral("lab_") + rest);
            lab_liczba[family][g]->setWordWrap(false);
            lab_liczba[family][g]->setMinimumWidth(330);
            auto* spin = Add<QSpinBox>(row, P + QStringLiteral("ster_") + rest);
            // Upper bound 30 means at most 10 PIT/DS annexes per group in CommitChoices.
            spin->setRange(0, 30);
            spin->setFixedWidth(70);
            // Changed by its arrows only.
            if (auto* edit = spin->findChild<QLineEdit*>())
                edit->setReadOnly(true);
            // The stretch keeps the label and spin box packed to the left.
            static_cast<QHBoxLayout*>(row->layout())->addStretch();
            ster_liczba[family][g] = spin;
        }
    }
}

// Scans the four groups for the one with the given kind and person; for example, kind 2 and person
// 1 returns the Pit36LTaxpayer counter of the chosen family. A kind or person outside 1 and 2
// matches nothing.
QSpinBox* TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::Counter(bool partnership, std::uint8_t kind,
                                                                   std::uint8_t person) const
{
    for (int g = 0; g < GroupCount; ++g)
        if (GroupKind(g) == kind && GroupPerson(g) == person)
            return ster_liczba[partnership ? 1 : 0][g];
    return nullptr;
}

void TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // Both persons default to keeping a book, so their counters are shown as soon as their sources
    // are ticked.
    ster_kpir_tak[1]->setChecked(true);
    ster_kpir_tak[2]->setChecked(true);
}

void TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    ShowCounters();
}

void TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::ShowCounters()
{
    const bool spouse = steps::SpouseChosen(*this);
    // Indexed by person like pan_kpir; slot 0 is a filler. The spouse's box counts only while a
    // spouse is chosen.
    const bool ticked[3] = {
        false,
        ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1),
                       QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_36L_produkcja_rolna")),
        spouse && ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2),
                                 QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_pit36_36L_produkcja_rolna_malz")),
    };
    bool kpir[3] = {};
    bool groupShown[GroupCount] = {};
    // Shows the person's KPIR question, but shows the group's counters only while that person
    // answered "tak".
    auto showPerson = [&](int p, int group) {
        kpir[p] = true;
        groupShown[group] = ster_kpir_tak[p]->isChecked();
    };
    // The PIT-36 of person 1 carries both the taxpayer's and the spouse's groups; PIT-36L is
    // looked up per person.
    if (HasForm(*this, FormKind::PIT36, 1)) {
        if (ticked[1])
            showPerson(1, Pit36Taxpayer);
        if (ticked[2])
            showPerson(2, Pit36Spouse);
    }
    if (HasForm(*this, FormKind::PIT36L, 1) && ticked[1])
        showPerson(1, Pit36LTaxpayer);
    if (HasForm(*this, FormKind::PIT36L, 2) && ticked[2])
        showPerson(2, Pit36LSpouse);

    for (int p = 1; p <= 2; ++p)
        pan_kpir[p]->setVisible(kpir[p]);
    // Indexed by form kind (1 PIT-36, 2 PIT-36L) from GroupKind; slot 0 stays false.
    bool returns[3] = {};
    for (int g = 0; g < GroupCount; ++g) {
        pan_liczba[0][g]->setVisible(groupShown[g]);
        pan_liczba[1][g]->setVisible(groupShown[g]);
        returns[GroupKind(g)] = returns[GroupKind(g)] || groupShown[g];
    }
    // For example, a taxpayer with shown PIT-36 and PIT-36L counters gives 2, so the labels read
    // "... dla PIT-36 - podatnik:" and "... dla PIT-36L - podatnik:".
    const int shownReturns = int(returns[1]) + int(returns[2]);
    kre_DzialySpecjalneProdukcjiRolnej_pan_liczba_dzialalnosci->setVisible(shownReturns > 0);
    kre_DzialySpecjalneProdukcjiRolnej_pan_liczba_spolek->setVisible(shownReturns > 0);
    if (shownReturns > 0)
        for (int family = 0; family < 2; ++family)
            for (int g = 0; g < GroupCount; ++g)
                lab_liczba[family][g]->setText(counterLabel(family == 1, g, shownReturns > 1));
}

// The result depends on the visibility last set by ShowCounters, which is why its callers refresh
// it first.
bool TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::GroupCounts(int group) const
{
    const std::uint8_t person = GroupPerson(group);
    if (person == 2 && !steps::SpouseChosen(*this))
        return false;
    // isHidden reads the panel's own hide flag, so the answer holds even while the step itself is
    // not on screen.
    return !pan_liczba[0][group]->isHidden() && ster_kpir_tak[person]->isChecked();
}

// Removes every card step of both families by name, since InsertFollowUpSteps rebuilds them all
// from the counters.
void TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialowIndywidualnych"));
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialowSpolek"));
    // Only this step's own statements: the business activity step's stand
    // before this one and would not come back when the path is planned again
    // from here.
    for (int i = List->Count() - 1; i >= 0; --i) {
        const TwzfmKreatorKrok* s = List->GetStep(i);
        if (s->FrameName() == Statement && s->CardNumber == StatementCard)
            List->DeleteAt(i);
    }
}

int TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    // Refreshes visibility so GroupCounts reflects the current answers before any card is placed.
    ShowCounters();
    const int own = IndexInList();
    int inserted = 0;
    // Each successful insert lands after the previous one, keeping the order; a missing class or a
    // refused insert adds nothing to the count. The group sets the card's form kind and person.
    auto insert = [&](const TStepClass* c, int card, int group) {
        if (c && List->InsertStep(own + inserted + 1, *c, own, card, GroupKind(group), GroupPerson(group)))
            ++inserted;
    };
    bool carded[GroupCount] = {};
    const char* const cardClasses[] = {"TfmKreatorKrok_DaneDotyczaceDzialowIndywidualnych",
                                       "TfmKreatorKrok_DaneDotyczaceDzialowSpolek"};
    // For example, a taxpayer on PIT-36 with 2 individual branches and 1 partnership gets
    // individual cards 0 and 1, then partnership card 0, then one statement step with card number
    // 100.
    for (int family = 0; family < 2; ++family) {
        const TStepClass* c = FindStepClass(QString::fromLatin1(cardClasses[family]));
        for (int g = 0; g < GroupCount; ++g) {
            if (!GroupCounts(g))
                continue;
            const int n = ster_liczba[family][g]->value();
            for (int card = 0; card < n; ++card)
                insert(c, card, g);
            // A group with cards in either family gets exactly one statement step below.
            carded[g] = carded[g] || n > 0;
        }
    }
    const TStepClass* statement = FindStepClass(QStringLiteral("TfmKreatorKrok_DzialalnoscOswiadczenie"));
    for (int g = 0; g < GroupCount; ++g)
        if (carded[g])
            insert(statement, StatementCard, g);
    return inserted;
}

void TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TDeklaracjeLista& forms = Data->Forms();
    // Return indices by group, -1 where the form is missing. Both PIT-36 groups point at the
    // PIT-36 of person 1.
    const int returns[GroupCount] = {forms.IndexOfForm(FormKind::PIT36, 1), forms.IndexOfForm(FormKind::PIT36, 1),
                                     forms.IndexOfForm(FormKind::PIT36L, 1), forms.IndexOfForm(FormKind::PIT36L, 2)};
    // Existing PIT/DS annexes are deleted first so the loop below rebuilds them from scratch; the
    // shared PIT-36 index needs clearing only once.
    for (int index : {returns[Pit36Taxpayer], returns[Pit36LTaxpayer], returns[Pit36LSpouse]})
        if (index >= 0)
            forms.DeleteAnnexesOfKind(index, FormKind::PITDS);
    // The annexes follow the same answers as the cards: a counter whose
    // panel is hidden (its return or its person's box gone) adds no empty
    // PIT/DS to a return.
    ShowCounters();
    for (int g = 0; g < GroupCount; ++g) {
        const std::uint8_t person = GroupPerson(g);
        if (returns[g] < 0 || !GroupCounts(g))
            continue;
        const int individual = ster_liczba[0][g]->value(), partnerships = ster_liczba[1][g]->value();
        // Rounds up per family and takes the larger count; for example, 7 individual branches and
        // 2 partnerships give max(3, 1) = 3 annexes.
        const int annexes = std::max((individual + BranchesPerAnnex - 1) / BranchesPerAnnex,
                                     (partnerships + BranchesPerAnnex - 1) / BranchesPerAnnex);
        for (int n = 0; n < annexes; ++n)
            forms.AddAnnex(returns[g], FormKind::PITDS, person, Host, n);
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej);
