/*
 * Plans the wizard's path behind the income-source steps, and keeps the PIT/M annexes and the tab
 * that follow from them. InsertFollowUpSteps reads each person's income answers and the main
 * returns in the set. It then inserts cards and data steps in one fixed order through PathWriter,
 * which tracks the next free position and places each steering step's own follow-ups right behind
 * it. RemoveFollowUpSteps undoes this by frame name, letting nested steering steps clear their own
 * steps first. CommitChoices rebuilds the PIT/M annexes of the taxpayer's PIT-36, and
 * TransferToForms has the taxation-method step write its cells.
 */
#include "fmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_SposobOpodatkowania_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>

using namespace steps;

namespace {

// Frame names of every step InsertFollowUpSteps may insert; RemoveFollowUpSteps takes the path
// away by these names, so a row added there needs its frame name here too, or its step survives a
// replan.
const char* const FollowUpNames[] = {
    "fmKreatorKrok_CelZlozeniaZeznania", "fmKreatorKrok_Pit11", "fmKreatorKrok_KontrolaKosztowUP",
    "fmKreatorKrok_Pit40A_11A", "fmKreatorKrok_Pit8C_czD", "fmKreatorKrok_Pit8C_czE", "fmKreatorKrok_Pit8C_czFG",
    "fmKreatorKrok_PFR", "fmKreatorKrok_InformacjeDodatkowe", "fmKreatorKrok_DzialalnoscGospodarcza",
    "fmKreatorKrok_DzialySpecjalneProdukcjiRolnej", "fmKreatorKrok_KwotyPrzychodow", "fmKreatorKrok_KwotyRyczaltu",
    "fmKreatorKrok_ZrodlaPrzychodowDzieci", "fmKreatorKrok_UmowyOUnikaniuPodwOpodatk",
    "fmKreatorKrok_OdliczenieSkladekZdrowotnych", "fmKreatorKrok_OdliczenieSkladekSpolecznych",
    "fmKreatorKrok_ZrodlaUlgOdliczen", "fmKreatorKrok_Odliczenia", "fmKreatorKrok_OdliczenieKosztowBadawczych",
    "fmKreatorKrok_StawkaPodatkuPit38", "fmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania",
    "fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu", "fmKreatorKrok_SumaZaliczek", "fmKreatorKrok_PozostaleDane",
    "fmKreatorKrok_InformacjaDochodyArt45Ust3c", "fmKreatorKrok_FormularzeZgloszeniowe", "fmKreatorKrok_1ProcPodatku",
    "fmKreatorKrok_Koniec",
};

// One person's answers; all false and 0 for a person without answers.
struct PersonAnswers {
    // Null when the person has no income-source step, and for the spouse when no spouse is chosen.
    const TIncomeAnswers* a = nullptr;
    // The member pointers let one lambda or loop ask the same box of either person; e.g.
    // ticked(&TIncomeAnswers::pfr) reads that person's PFR box.
    bool ticked(QCheckBox* TIncomeAnswers::* box) const { return a && (a->*box)->isChecked(); }
    int count(QSpinBox* TIncomeAnswers::* spin) const { return a ? (a->*spin)->value() : 0; }
};

// The running insertion of the path behind the steering step.
class PathWriter {
public:
    // passThrough is the flag the steering step was called with; only with it do inserted steering
    // steps plan their own follow-ups.
    PathWriter(TwzfmKreatorKrok& owner, bool passThrough) : m_owner(owner), m_passThrough(passThrough) {}

    // Inserts the step of that class when the program carries it. A refused
    // duplicate still moves the position on, so that a second run finds every
    // step at its place.
    void insert(const char* className, std::uint8_t person, int card, std::uint8_t kind, int parent, bool ownFollowUps)
    {
        const TStepClass* c = FindStepClass(QString::fromLatin1(className));
        // A class the program does not carry is skipped without moving the position, so the next
        // row takes its place.
        if (!c)
            return;
        // m_count starts at 1, so the first step lands right behind the owner and each later one
        // behind the previous step and its follow-ups; e.g. owner at 10: first insert at 11, and
        // if it added 3 follow-ups, the next goes to 15.
        const int at = m_owner.IndexInList() + m_count;
        m_owner.List->InsertStep(at, *c, parent, card, kind, person);
        // A steering step's own follow-ups go right behind it; the next
        // insertion lands after them.
        int added = 0;
        if (ownFollowUps && m_passThrough)
            if (TwzfmKreatorKrok* step = m_owner.List->GetStep(at))
                added = step->CallInsertFollowUpSteps(true);
        m_count += added + 1;
    }
    // Steps placed so far, nested follow-ups included; the starting 1 in m_count is the owner's
    // own slot.
    int inserted() const { return m_count - 1; }

private:
    TwzfmKreatorKrok& m_owner;
    bool m_passThrough;
    int m_count = 1;
};

} // namespace

void TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // A follow-up that inserted steps of its own takes them away first; they
    // stand behind it, so the steps still to be visited keep their places.
    QSet<QString> names;
    for (const char* name : FollowUpNames)
        names.insert(QString::fromLatin1(name));
    // Walks backwards from the last step down to the one right behind this step, so a nested
    // removal of steps behind i leaves the lower indices intact; the bound check covers a list
    // that a nested removal shortened below i.
    for (int i = List->Count() - 1; i > IndexInList(); --i)
        if (i < List->Count() && names.contains(List->GetStep(i)->FrameName()))
            List->GetStep(i)->RemoveFollowUpSteps();
    // Then every step of these names is removed, wherever it stands.
    for (const char* name : FollowUpNames)
        List->RemoveStepsByName(QString::fromLatin1(name));
}

// Every decision is read afresh from the steps and the form set, so after RemoveFollowUpSteps the
// same answers give the same path.
int TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie::InsertFollowUpSteps(bool passThrough)
{
    const bool spouse = steps::SpouseChosen(*this);
    // The taxpayer's step is person 1; the spouse's, person 2, is looked up only when a spouse is
    // chosen, so otherwise S reads false and 0 for every answer.
    auto* taxpayerStep = qobject_cast<TfmKreatorKrok_ZrodlaPrzychodow*>(
        FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1));
    auto* spouseStep = spouse ? qobject_cast<TfmKreatorKrok_ZrodlaPrzychodowMalzonka*>(
                                    FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2))
                              : nullptr;
    const PersonAnswers T{taxpayerStep ? &taxpayerStep->Answers : nullptr};
    const PersonAnswers S{spouseStep ? &spouseStep->Answers : nullptr};
    const QString pfrKind = Data->GetGlobalNode()->GetString(QStringLiteral("rodzaj_pfr"));

    auto has = [this](TFormKind kind, std::uint8_t person) { return HasForm(*this, kind, person); };
    // PIT-36 and PIT-37 are looked up for person 1 only; the other kinds exist per person, and
    // their combined flags are true when either person has one.
    const bool pit36 = has(FormKind::PIT36, 1), pit37 = has(FormKind::PIT37, 1);
    const bool pit36L1 = has(FormKind::PIT36L, 1), pit36L2 = has(FormKind::PIT36L, 2);
    const bool pit28_1 = has(FormKind::PIT28, 1), pit28_2 = has(FormKind::PIT28, 2);
    const bool pit38_1 = has(FormKind::PIT38, 1), pit38_2 = has(FormKind::PIT38, 2);
    const bool pit39_1 = has(FormKind::PIT39, 1), pit39_2 = has(FormKind::PIT39, 2);
    const bool pit36L = pit36L1 || pit36L2, pit28 = pit28_1 || pit28_2, pit38 = pit38_1 || pit38_2,
               pit39 = pit39_1 || pit39_2;
    const bool anyMain = pit36 || pit37 || pit36L || pit28 || pit38 || pit39;
    using A = TIncomeAnswers;
    auto either = [&](QCheckBox* A::* box) { return T.ticked(box) || S.ticked(box); };

    // The cards hang under the nearest step before this one that the user
    // sees: the income-source step just left. (Not the nearest step listed
    // so far: when an opened set is planned again from its start, the
    // income-source step is not listed yet and the cards went under "Start".)
    int shownBefore = -1;
    // Searches backwards from the step right before this one; stays -1 when every earlier step is
    // passed over.
    for (int i = IndexInList() - 1; i >= 0; --i)
        if (!List->GetStep(i)->HasFlag(sfPassThrough)) {
            shownBefore = i;
            break;
        }
    // In a joint set each person's cards hang under that person's own
    // income-source step.
    auto ownStep = [&](const TwzfmKreatorKrok* step) {
        const int at = step ? step->IndexInList() : -1;
        // The person's own step counts only when it is listed before this steering step;
        // otherwise, e.g. a missing spouse step (index -1), the cards fall back to shownBefore.
        return at >= 0 && at < IndexInList() ? at : shownBefore;
    };

    PathWriter path(*this, passThrough);
    for (std::uint8_t p : {std::uint8_t(1), std::uint8_t(2)}) {
        if (p == 2 && !spouse)
            break;
        const PersonAnswers& X = p == 1 ? T : S;
        const int parent = ownStep(p == 1 ? static_cast<TwzfmKreatorKrok*>(taxpayerStep) : spouseStep);
        if (X.ticked(&A::pfr))
            path.insert("TfmKreatorKrok_PFR", p, 0, 0, parent, false);
        // One card step per card number from 0 to count-1; e.g. three PIT-11s give cards 0, 1 and
        // 2, all under that person's parent.
        for (int card = 0; card < X.count(&A::pit11); ++card)
            path.insert("TfmKreatorKrok_Pit11", p, card, 0, parent, false);
        // The cost check follows once the person has at least one PIT-11, or a PFR whose kind is
        // PIT-37.
        if (X.count(&A::pit11) >= 1 || (X.ticked(&A::pfr) && pfrKind == QLatin1String("PIT-37")))
            path.insert("TfmKreatorKrok_KontrolaKosztowUP", p, 0, 0, parent, false);
        for (int card = 0; card < X.count(&A::pit11A); ++card)
            path.insert("TfmKreatorKrok_Pit40A_11A", p, card, 0, parent, false);
        for (int card = 0; card < X.count(&A::pit8cD); ++card)
            path.insert("TfmKreatorKrok_Pit8C_czD", p, card, 0, parent, false);
        for (int card = 0; card < X.count(&A::pit8cE); ++card)
            path.insert("TfmKreatorKrok_Pit8C_czE", p, card, 0, parent, false);
        for (int card = 0; card < X.count(&A::pit8cFG); ++card)
            path.insert("TfmKreatorKrok_Pit8C_czFG", p, card, 4, parent, false);
    }
    // From here each row is a step of the whole set, with parent -1, inserted in this order.
    if (anyMain)
        path.insert("TfmKreatorKrok_CelZlozeniaZeznania", 0, 0, 0, -1, false);
    // Rows passing true for ownFollowUps are steering steps; with passThrough their follow-ups are
    // planned at once and stand before the next row.
    if (pit36 || pit36L)
        path.insert("TfmKreatorKrok_InformacjeDodatkowe", 0, 0, 0, -1, true);
    // Asked when a person has the business kind together with the matching return: general
    // business on the PIT-36 of either person, linear business on that person's PIT-36L, lump sum
    // on that person's PIT-28.
    if ((pit36 && either(&A::businessGeneral)) || (pit36L1 && T.ticked(&A::businessLinear))
        || (pit36L2 && S.ticked(&A::businessLinear)) || (pit28_1 && T.ticked(&A::lumpSum))
        || (pit28_2 && S.ticked(&A::lumpSum)))
        path.insert("TfmKreatorKrok_DzialalnoscGospodarcza", 0, 0, 0, -1, true);
    if ((pit36 && either(&A::agricultural)) || (pit36L1 && T.ticked(&A::agricultural))
        || (pit36L2 && S.ticked(&A::agricultural)))
        path.insert("TfmKreatorKrok_DzialySpecjalneProdukcjiRolnej", 0, 0, 0, -1, true);
    // Revenue amounts are asked for any of the taxpayer's seven boxes or the spouse's six; the
    // spouse's rental box counts only alongside a PIT-36.
    bool revenues = false;
    for (QCheckBox* A::* box : {&A::businessGeneral, &A::businessLinear, &A::rent, &A::realEstate, &A::agricultural,
                                &A::movables, &A::other})
        revenues = revenues || T.ticked(box);
    for (QCheckBox* A::* box : {&A::businessGeneral, &A::businessLinear, &A::realEstate, &A::agricultural, &A::movables,
                                &A::other})
        revenues = revenues || S.ticked(box);
    if (revenues || (S.ticked(&A::rent) && pit36))
        path.insert("TfmKreatorKrok_KwotyPrzychodow", 0, 0, 0, -1, false);
    if (pit28_1)
        path.insert("TfmKreatorKrok_KwotyRyczaltu", 1, 0, 0, -1, false);
    if (pit28_2)
        path.insert("TfmKreatorKrok_KwotyRyczaltu", 2, 0, 0, -1, false);
    if (pit36 && either(&A::children))
        path.insert("TfmKreatorKrok_ZrodlaPrzychodowDzieci", 0, 0, 1, -1, true);
    if ((pit36 || pit36L || pit38 || pit39) && either(&A::foreign))
        path.insert("TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk", 0, 0, 0, -1, true);
    const bool business = either(&A::businessGeneral) || either(&A::businessLinear) || either(&A::lumpSum)
                          || either(&A::agricultural);
    if (business) {
        path.insert("TfmKreatorKrok_OdliczenieSkladekSpolecznych", 0, 0, 0, -1, false);
        path.insert("TfmKreatorKrok_OdliczenieSkladekZdrowotnych", 0, 0, 0, -1, false);
    }
    if (pit36 || pit37 || pit28)
        path.insert("TfmKreatorKrok_ZrodlaUlgOdliczen", 0, 0, 0, -1, true);
    if (pit36 || pit36L || pit28 || pit38)
        path.insert("TfmKreatorKrok_Odliczenia", 0, 0, 0, -1, false);
    // Up to four research-cost steps, one per person and return; the kind argument differs between
    // the PIT-36 rows and the PIT-36L rows.
    if (pit36 && T.ticked(&A::businessGeneral))
        path.insert("TfmKreatorKrok_OdliczenieKosztowBadawczych", 1, 0, 1, -1, false);
    if (pit36 && S.ticked(&A::businessGeneral))
        path.insert("TfmKreatorKrok_OdliczenieKosztowBadawczych", 2, 0, 1, -1, false);
    if (pit36L1 && T.ticked(&A::businessLinear))
        path.insert("TfmKreatorKrok_OdliczenieKosztowBadawczych", 1, 0, 2, -1, false);
    if (pit36L2 && S.ticked(&A::businessLinear))
        path.insert("TfmKreatorKrok_OdliczenieKosztowBadawczych", 2, 0, 2, -1, false);
    if (pit38)
        path.insert("TfmKreatorKrok_StawkaPodatkuPit38", 0, 0, 0, -1, false);
    if (either(&A::businessGeneral) || either(&A::businessLinear))
        path.insert("TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania", 0, 0, 0, -1, false);
    if (pit36 || pit37 || pit36L || pit28)
        path.insert("TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu", 0, 0, 0, -1, false);
    if (pit36 || pit36L)
        path.insert("TfmKreatorKrok_SumaZaliczek", 0, 0, 0, -1, false);
    if (pit36 || pit36L || pit38 || pit39)
        path.insert("TfmKreatorKrok_PozostaleDane", 0, 0, 0, -1, true);
    if (pit36 || pit37 || pit36L || pit38 || pit39)
        path.insert("TfmKreatorKrok_InformacjaDochodyArt45Ust3c", 0, 0, 0, -1, false);
    if (pit36 || pit37 || pit36L || pit28)
        path.insert("TfmKreatorKrok_FormularzeZgloszeniowe", 0, 0, 0, -1, true);

    // One 1% step per main return; passed over when the installation keeps
    // the choice in the main window.
    const bool passOver = Data->Services().Options.oppCzyKRSEdytowalnyWracajacyResztaUkryta;
    // Each entry pairs a main return's form kind and person with whether it exists; PIT-36 and
    // PIT-37 carry person 0.
    const std::pair<std::pair<TFormKind, std::uint8_t>, bool> onePercent[] = {
        {{FormKind::PIT36, 0}, pit36},    {{FormKind::PIT37, 0}, pit37},    {{FormKind::PIT36L, 1}, pit36L1},
        {{FormKind::PIT36L, 2}, pit36L2}, {{FormKind::PIT28, 1}, pit28_1}, {{FormKind::PIT28, 2}, pit28_2},
        {{FormKind::PIT38, 1}, pit38_1},  {{FormKind::PIT38, 2}, pit38_2}, {{FormKind::PIT39, 1}, pit39_1},
        {{FormKind::PIT39, 2}, pit39_2},
    };
    for (const auto& [identity, exists] : onePercent) {
        if (!exists)
            continue;
        const int before = path.inserted();
        path.insert("TfmKreatorKrok_1ProcPodatku", identity.second, 0, identity.first, -1, false);
        // Comparing inserted() before and after matters: a class the program does not carry
        // inserts nothing and must not flag another step.
        if (passOver && path.inserted() > before)
            List->SetPassThrough(IndexInList() + path.inserted(), true);
    }
    if (anyMain)
        path.insert("TfmKreatorKrok_Koniec", 0, 0, 0, -1, false);
    // Returns how many steps this call placed behind this step, nested follow-ups included.
    return path.inserted();
}

void TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    // The annexes hang on the taxpayer's PIT-36; without it nothing is changed.
    if (const int pit36 = Data->Forms().IndexOfForm(FormKind::PIT36, 1); pit36 >= 0) {
        // The PIT/M annexes follow the minor-children boxes at every commit.
        Data->Forms().DeleteAnnexesOfKind(pit36, FormKind::PITM);
        auto ticked = [this](const char* frame, int person, const char* box) {
            TwzfmKreatorKrok* step = FindStep(*this, QString::fromLatin1(frame), person);
            return ControlChecked(step, QString::fromLatin1(box));
        };
        // The taxpayer's box adds an annex for person 1 and the spouse's box one for person 2,
        // both numbered 0.
        if (ticked("fmKreatorKrok_ZrodlaPrzychodow", 1, "kre_ZrodlaPrzychodow_ster_pit36_maloletnie_dzieci"))
            Data->Forms().AddAnnex(pit36, FormKind::PITM, 1, Host, 0);
        if (steps::SpouseChosen(*this)
            && ticked("fmKreatorKrok_ZrodlaPrzychodowMalzonka", 2,
                      "kre_ZrodlaPrzychodowMalzonka_ster_pit36_maloletnie_dzieci_malz"))
            Data->Forms().AddAnnex(pit36, FormKind::PITM, 2, Host, 0);
    }
    // Makes the host's tsAktywne page visible in pcZawartosc, when both the host and that page are
    // set.
    if (Host && Host->tsAktywne)
        Host->pcZawartosc->setTabVisible(Host->pcZawartosc->indexOf(Host->tsAktywne), true);
}

void TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The taxation-method step is looked up as person 0; without it nothing more is written.
    if (auto* method = qobject_cast<TfmKreatorKrok_SposobOpodatkowania*>(
            FindStep(*this, QStringLiteral("fmKreatorKrok_SposobOpodatkowania"), 0)))
        method->WriteMethodCells();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie);
