/*
 * Works out where the relief annexes go and which data steps follow. It draws on the relief choice
 * step, the optional questions step and the returns in the set. CollectChoices gathers this into a
 * fresh Choices value, and both InsertFollowUpSteps and CommitChoices start from it, so the
 * inserted steps and the created annexes agree on the same target returns. Steps go directly
 * behind this step under one common parent, and RemoveFollowUpSteps clears them by frame name.
 */
#include "fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"
#include "frmKreator_U.h"

#include <QSet>

using namespace steps;

namespace {

// Frame names of every step InsertFollowUpSteps may insert, matched by RemoveFollowUpSteps.
const char* const FollowUpNames[] = {
    "fmKreatorKrok_OdliczeniaOdDochodu",        "fmKreatorKrok_DaneObdarowanych",
    "fmKreatorKrok_OdliczeniaOdPodatku",        "fmKreatorKrok_InfODzieciach",
    "fmKreatorKrok_UlgaProrodzinnaUzupelnienie", "fmKreatorKrok_OdliczeniaWydMiszkOdDochodu",
    "fmKreatorKrok_OdliczeniaWydMiszkOdPodatku", "fmKreatorKrok_RodzajInwestycji",
    "fmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa",
};

} // namespace

QString TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie::GetStepCaption() const
{
    return QStringLiteral("Podsumowanie ulg i odliczeń");
}

TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie::Choices
TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie::CollectChoices() const
{
    Choices c;
    const bool spouse = steps::SpouseChosen(*this);
    // refund is set when any PIT-11A card of the taxpayer, or of the spouse when one is chosen,
    // has a positive amount in that control; it calls for a PIT/O target even when no relief asked
    // for one.
    for (TwzfmKreatorKrok* s : List->Steps())
        if (s->FrameName() == QLatin1String("fmKreatorKrok_Pit40A_11A") && (s->Person == 1 || (spouse && s->Person == 2))
            && ControlAmount(s, QStringLiteral("kre_Pit40A_11A_kom_pit36_37_zwrot_art34_ust10_10b")) > 0)
            c.refund = true;
    c.choice = TfmKreatorKrok_ZrodlaUlgOdliczen::Of(*this);
    TwzfmKreatorKrok* questions = FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczenInformacje"), 0);
    // Parent of every inserted step: the questions step when listed, else the relief choice step,
    // else -1.
    c.parent = questions ? questions->IndexInList() : c.choice ? c.choice->IndexInList() : -1;
    const TDeklaracjeLista& forms = Data->Forms();
    const int i36 = forms.IndexOfForm(FormKind::PIT36, 1), i37 = forms.IndexOfForm(FormKind::PIT37, 1);
    const int ip28 = forms.IndexOfForm(FormKind::PIT28, 1), is28 = forms.IndexOfForm(FormKind::PIT28, 2);
    c.a36 = i36 >= 0;
    c.a37 = i37 >= 0;
    c.p28 = ip28 >= 0;
    c.s28 = is28 >= 0;
    const bool m = c.a36 || c.a37;
    // main is the PIT-36 when present, else the PIT-37 (-1 when neither exists).
    const int main = c.a36 ? i36 : i37;
    // Without the relief choice step both targets stay -1, so nothing is inserted or annexed.
    if (!c.choice)
        return c;
    c.pitOWanted = c.choice->WantsPitO(true, m, c.a36);
    c.housing = c.choice->Ticked("podatek_oszczednosci");
    c.interest = c.choice->Ticked("podatek_ulga_odsetkowa");
    // The target of one annex group: from the answers when they were asked,
    // else the first return present.
    auto target = [&](const char* returnButton, const char* taxpayerButton) {
        // Without the questions step, the first return present takes the annexes, in the order
        // PIT-36, PIT-37, taxpayer's PIT-28, spouse's PIT-28.
        if (!questions) {
            for (int i : {i36, i37, ip28, is28})
                if (i >= 0)
                    return i;
            return -1;
        }
        const bool mainChosen = ControlChecked(questions, QString::fromLatin1(returnButton));
        // When both PIT-28s exist, the taxpayer button picks the taxpayer's one, else the
        // spouse's.
        const int byPerson = ControlChecked(questions, QString::fromLatin1(taxpayerButton)) ? ip28 : is28;
        // With a PIT-36 or PIT-37 beside a PIT-28, the return button picks the main return; e.g. a
        // PIT-37 and only the spouse's PIT-28, with the button unticked, gives is28.
        if (m && c.p28 && c.s28)
            return mainChosen ? main : byPerson;
        if (m && c.p28)
            return mainChosen ? main : ip28;
        if (m && c.s28)
            return mainChosen ? main : is28;
        if (c.p28 && c.s28)
            return byPerson;
        // Any other combination, a single return among them, gives -1 while the questions step is
        // listed.
        return -1;
    };
    if (c.pitOWanted || c.refund)
        c.pitOTarget = target("ZrodlaUlgOdliczenInformacje_ster_pitO_do_ktorej_pit36_37",
                              "kre_ZrodlaUlgOdliczenInformacje_ster_pitO_sklada_podatnik");
    if (c.housing)
        c.pitDTarget = target("kre_ZrodlaUlgOdliczenInformacje_ster_pitD_2K_do_ktorej_pit36_37",
                              "kre_ZrodlaUlgOdliczenInformacje_ster_pitD_2K_sklada_podatnik");
    return c;
}

int TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie::InsertFollowUpSteps(bool passThrough)
{
    // The base count is not added; only the steps placed here are returned.
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    const Choices c = CollectChoices();
    if (!c.choice)
        return 0;
    const TDeklaracjeLista& forms = Data->Forms();
    TQvrReport* pitO = c.pitOTarget >= 0 ? forms.GetForm(c.pitOTarget) : nullptr;
    TQvrReport* pitD = c.pitDTarget >= 0 ? forms.GetForm(c.pitDTarget) : nullptr;
    const std::uint8_t oKind = pitO ? std::uint8_t(pitO->Tag) : 0, oPerson = pitO ? std::uint8_t(pitO->Person) : 0;
    const std::uint8_t dKind = pitD ? std::uint8_t(pitD->Tag) : 0, dPerson = pitD ? std::uint8_t(pitD->Person) : 0;
    // k is the offset of the next insertion behind this step; it moves on only when the class was
    // found, so a missing class leaves no gap.
    int k = 1;
    auto insert = [&](const char* className, std::uint8_t person, int card, std::uint8_t kind) {
        if (const TStepClass* cls = FindStepClass(QString::fromLatin1(className))) {
            List->InsertStep(IndexInList() + k, *cls, c.parent, card, kind, person);
            ++k;
        }
    };
    const TfmKreatorKrok_ZrodlaUlgOdliczen& r = *c.choice;
    bool fromIncome = false;
    for (const char* box : {"dochod_cele_rehabilitacyjne", "dochod_zwrot_swiadczen", "dochod_internet", "dochod_IKZE",
                            "dochod_inne_ulgi"})
        fromIncome = fromIncome || r.Ticked(box);
    // The technology box counts only with a PIT-36.
    fromIncome = fromIncome || (c.a36 && r.Ticked("dochod_technologie"));
    if (fromIncome && pitO)
        insert("TfmKreatorKrok_OdliczeniaOdDochodu", 0, 0, oKind);
    // One card per donee, numbered from 0, on the PIT/O return's person and kind.
    if (pitO)
        for (int card = 0; card < r.Donees(); ++card)
            insert("TfmKreatorKrok_DaneObdarowanych", oPerson, card, oKind);
    bool fromTax = false;
    for (const char* box : {"podatek_wyszkolenie_uczniow", "podatek_pomoc_domowa", "podatek_ulga_art27g",
                            "podatek_inne_odliczenia"})
        fromTax = fromTax || r.Ticked(box);
    if (fromTax && pitO)
        insert("TfmKreatorKrok_OdliczeniaOdPodatku", 0, 0, oKind);
    // Children count only with a PIT-36 or PIT-37; the supplement step below follows this count
    // even without a PIT/O target.
    const int children = (c.a36 || c.a37) ? r.Children() : 0;
    if (pitO)
        for (int card = 0; card < children; ++card)
            insert("TfmKreatorKrok_InfODzieciach", oPerson, card, oKind);
    if (children > 0) {
        // at is taken before inserting so the check below finds the step just placed; if its class
        // was missing, another step stands there and no follow-ups are planned.
        const int at = IndexInList() + k;
        insert("TfmKreatorKrok_UlgaProrodzinnaUzupelnienie", 1, 0, 0);
        // Its own follow-up stands right behind it.
        if (passThrough && at < List->Count() && List->GetStep(at)->FrameName() == QLatin1String("fmKreatorKrok_UlgaProrodzinnaUzupelnienie"))
            k += List->GetStep(at)->CallInsertFollowUpSteps(true);
    }
    // The housing steps take the PIT/D return's person and kind; the interest relief adds two
    // more.
    if (c.housing && pitD) {
        insert("TfmKreatorKrok_OdliczeniaWydMiszkOdDochodu", dPerson, 0, dKind);
        insert("TfmKreatorKrok_OdliczeniaWydMiszkOdPodatku", dPerson, 0, dKind);
        if (c.interest) {
            insert("TfmKreatorKrok_RodzajInwestycji", dPerson, 0, dKind);
            insert("TfmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa", dPerson, 0, dKind);
        }
    }
    // k started at 1, so k - 1 is the number placed, nested follow-ups included.
    return k - 1;
}

void TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    QSet<QString> names;
    for (const char* name : FollowUpNames)
        names.insert(QString::fromLatin1(name));
    // Backwards, so a nested removal behind i leaves the lower indices intact; the bound check
    // covers a list shortened below i.
    for (int i = List->Count() - 1; i > IndexInList(); --i)
        if (i < List->Count() && names.contains(List->GetStep(i)->FrameName()))
            List->GetStep(i)->RemoveFollowUpSteps();
    for (const char* name : FollowUpNames)
        List->RemoveStepsByName(QString::fromLatin1(name));
}

void TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TDeklaracjeLista& forms = Data->Forms();
    // The relief annexes are first removed from all four possible targets, so a changed target or
    // an unticked relief leaves none behind; without the choice step they stay removed.
    for (const auto& [kind, person] : {std::pair{FormKind::PIT36, 1}, std::pair{FormKind::PIT37, 1},
                                       std::pair{FormKind::PIT28, 1}, std::pair{FormKind::PIT28, 2}}) {
        const int i = forms.IndexOfForm(kind, std::uint8_t(person));
        if (i < 0)
            continue;
        for (TFormKind annex : {FormKind::PITO, FormKind::PITD, FormKind::PIT2K})
            forms.DeleteAnnexesOfKind(i, annex);
    }
    const Choices c = CollectChoices();
    if (!c.choice)
        return;
    const int donees = c.choice->Donees();
    const int children = c.choice->Children();
    if (c.pitOTarget >= 0 && (c.pitOWanted || c.refund)) {
        // Five donees and six children a PIT/O.
        const int n = std::max({(donees - 1) / 5 + 1, (children - 1) / 6 + 1, 1});
        const std::uint8_t person = std::uint8_t(forms.GetForm(c.pitOTarget)->Person);
        for (int number = 0; number < n; ++number)
            forms.AddAnnex(c.pitOTarget, FormKind::PITO, person, Host, number);
    }
    // PIT/D always, and PIT-2K only with the interest relief, both numbered 0 on the target's
    // person.
    if (c.pitDTarget >= 0 && c.housing) {
        const std::uint8_t person = std::uint8_t(forms.GetForm(c.pitDTarget)->Person);
        forms.AddAnnex(c.pitDTarget, FormKind::PITD, person, Host, 0);
        if (c.interest)
            forms.AddAnnex(c.pitDTarget, FormKind::PIT2K, person, Host, 0);
    }
}

void TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TransferBenefitRefunds();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie);
