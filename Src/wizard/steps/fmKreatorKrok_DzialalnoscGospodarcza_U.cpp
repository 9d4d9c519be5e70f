/*
 * Drives the business-activity part of the wizard. For each of PIT-36, PIT-36L and PIT-28 and each
 * person, the constructor lays out a count of activities and of partnerships, plus a
 * transfer-pricing report box for PIT-36 and PIT-36L. PrepareControls shows a person's panels only
 * when that return exists and the matching income source is ticked on the income-sources step.
 * InsertFollowUpSteps turns the shown counts into cards, statement steps and report steps placed
 * right after this one, and CommitChoices rebuilds the PIT-B, PIT-TP, PIT-28A and PIT-28B annexes
 * to the same counts; both of these call PrepareControls first.
 */
#include "fmKreatorKrok_DzialalnoscGospodarcza_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_DaneDotyczaceDzialalnGosp_U.h"
#include "fmKreatorKrok_DaneDotyczaceSpolek_U.h"
#include "fmKreatorKrok_DzialalnoscOswiadczenie_U.h"
#include "fmKreatorKrok_UproszczoneSprawozdanieTransferowe_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <utility>

using namespace steps;

namespace {

// ReturnKeys, ReturnNames and SourceBoxes are indexed by TReturn together with KindOf, so their
// order must follow rPit36, rPit36L, rPit28.
const QString P = QStringLiteral("kre_DzialalnoscGospodarcza_");
const char* const ReturnKeys[] = {"pit36", "pit36L", "pit28"};
const char* const ReturnNames[] = {"PIT-36", "PIT-36L", "PIT-28"};
// The income-source box that opens a return's panels, by return.
const char* const SourceBoxes[] = {"ster_pit36_pozarolnicza_ogolna", "ster_pit36L_pozarolnicza_liniowa",
                                   "ster_pit28_przych_ewident"};
// What one annex holds.
constexpr int ActivitiesPerPitB = 2;
constexpr int PartnershipsPerPitB = 3;
constexpr int PartnershipsPerPit28B = 2;
// The highest value any counter offers, except the PIT-28 activity counter, which stops at 1.
constexpr int MostCards = 20;

// The spouse's controls end in "_malz" and the taxpayer's have no suffix, e.g.
// "pit36_liczba_spolek" and "pit36_liczba_spolek_malz".
QString personSuffix(int p) { return p == 2 ? QStringLiteral("_malz") : QString(); }

} // namespace

TfmKreatorKrok_DzialalnoscGospodarcza::TfmKreatorKrok_DzialalnoscGospodarcza()
{
    auto header = [this](const QString& name, const QString& text) {
        QFrame* panel = QuestionPanel(*this, P + name);
        QLabel* label = Label(panel, text);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    };
    // Builds one counter row; its panel, label and spin box use the same rest after pan_, lab_ and
    // ster_, and the spin box runs from 0 to maximum.
    auto counter = [this](const QString& rest, int maximum) {
        TCounter c;
        c.panel = QuestionPanel(*this, P + QStringLiteral("pan_") + rest);
        QWidget* row = Row(c.panel);
        c.label = Label(row, QString(), P + QStringLiteral("lab_") + rest);
        c.label->setWordWrap(false);
        c.label->setFixedWidth(300);
        c.spin = Add<QSpinBox>(row, P + QStringLiteral("ster_") + rest);
        c.spin->setRange(0, maximum);
        c.spin->setFixedWidth(70);
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
        return c;
    };

    header(QStringLiteral("pan_naglowek_dzialalnosci"),
           QStringLiteral("Podaj liczbę prowadzonych działalności gospodarczych\nlub przychodów z NAJMU, dzierżawy lub "
                          "innych umów o podobnym charakterze:"));
    // Counters are built return by return, taxpayer before spouse; the PIT-28 activity counter is
    // capped at 1 and carries a note about the single PIT-28A annex.
    for (int r = 0; r < ReturnCount; ++r)
        for (int p = 1; p <= 2; ++p) {
            activities[r][p - 1] = counter(QString::fromLatin1(ReturnKeys[r]) + QStringLiteral("_liczba_dzialalnosci")
                                               + personSuffix(p),
                                           r == rPit28 ? 1 : MostCards);
            if (r == rPit28)
                pit28Notes[p - 1] = Label(activities[r][p - 1].panel,
                                          QStringLiteral("(możliwy jest maksymalnie jeden załącznik PIT-28A)"));
        }
    header(QStringLiteral("pan_naglowek_spolki"),
           QStringLiteral("Podaj liczbę spółek nie będących osobą prawną, w których jesteś wspólnikiem:"));
    for (int r = 0; r < ReturnCount; ++r)
        for (int p = 1; p <= 2; ++p)
            partnerships[r][p - 1] = counter(QString::fromLatin1(ReturnKeys[r]) + QStringLiteral("_liczba_spolek")
                                                 + personSuffix(p),
                                             MostCards);
    header(QStringLiteral("pan_naglowek_pit_tp"),
           QStringLiteral("Określ czy dołączasz uproszczone sprawozdanie za rok podatkowy PIT-TP:\n(dotyczy podatników "
                          "zobowiązanych do prowadzenia dokumentacji cen transferowych)"));
    // Report boxes exist only for PIT-36 and PIT-36L (r 0 and 1), which is why reportPanels and
    // reportBoxes have two rows. The spouse's name here ends in "_mal", not personSuffix's
    // "_malz", so switching to personSuffix would rename these controls.
    for (int r = rPit36; r <= rPit36L; ++r)
        for (int p = 1; p <= 2; ++p) {
            const QString rest = QString::fromLatin1(ReturnKeys[r]) + QStringLiteral("_czy_pit_tp")
                                 + (p == 2 ? QStringLiteral("_mal") : QString());
            reportPanels[r][p - 1] = QuestionPanel(*this, P + QStringLiteral("pan_") + rest);
            reportBoxes[r][p - 1] = Add<QCheckBox>(reportPanels[r][p - 1], P + QStringLiteral("ster_") + rest,
                                                   QStringLiteral("sprawozdanie dla %1 - %2")
                                                       .arg(QString::fromLatin1(ReturnNames[r]),
                                                            p == 1 ? QStringLiteral("podatnik") : QStringLiteral("małżonek")));
        }
}

std::uint8_t TfmKreatorKrok_DzialalnoscGospodarcza::KindOf(int r)
{
    // Maps a TReturn to its form kind; r is not checked, so it must be 0, 1 or 2.
    static constexpr std::uint8_t kinds[] = {FormKind::PIT36, FormKind::PIT36L, FormKind::PIT28};
    return kinds[r];
}

int TfmKreatorKrok_DzialalnoscGospodarcza::ReturnOf(std::uint8_t kind)
{
    // Searches the three returns in turn; any other kind, such as PIT-37, gives -1.
    for (int r = 0; r < ReturnCount; ++r)
        if (KindOf(r) == kind)
            return r;
    return -1;
}

QSpinBox* TfmKreatorKrok_DzialalnoscGospodarcza::ActivityCounter(std::uint8_t kind, std::uint8_t person) const
{
    const int r = ReturnOf(kind);
    // An unknown kind, or a person outside 1..2, yields nullptr instead of indexing past the
    // arrays.
    return r < 0 || person < 1 || person > 2 ? nullptr : activities[r][person - 1].spin;
}

QSpinBox* TfmKreatorKrok_DzialalnoscGospodarcza::PartnershipCounter(std::uint8_t kind, std::uint8_t person) const
{
    const int r = ReturnOf(kind);
    return r < 0 || person < 1 || person > 2 ? nullptr : partnerships[r][person - 1].spin;
}

TfmKreatorKrok_DzialalnoscGospodarcza* TfmKreatorKrok_DzialalnoscGospodarcza::Of(const TwzfmKreatorKrok& step)
{
    // qobject_cast turns a missing step, or a step of another class, into nullptr.
    return qobject_cast<TfmKreatorKrok_DzialalnoscGospodarcza*>(
        FindStep(step, QStringLiteral("fmKreatorKrok_DzialalnoscGospodarcza"), 0));
}

void TfmKreatorKrok_DzialalnoscGospodarcza::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const bool spouse = steps::SpouseChosen(*this);
    // Indexed by person, with slot 0 unused; the spouse's source step is looked up only when a
    // spouse is chosen.
    TwzfmKreatorKrok* sources[3] = {nullptr, FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1),
                                    spouse ? FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2)
                                           : nullptr};
    // The box names differ by person: the taxpayer's PIT-28 box is
    // "kre_ZrodlaPrzychodow_ster_pit28_przych_ewident", the spouse's
    // "kre_ZrodlaPrzychodowMalzonka_ster_pit28_przych_ewident_malz".
    const auto ticked = [&](int r, int p) {
        const QString name = p == 1 ? QStringLiteral("kre_ZrodlaPrzychodow_") + QString::fromLatin1(SourceBoxes[r])
                                    : QStringLiteral("kre_ZrodlaPrzychodowMalzonka_") + QString::fromLatin1(SourceBoxes[r])
                                          + QStringLiteral("_malz");
        return ControlChecked(sources[p], name);
    };
    int returnsShown = 0;
    for (int r = 0; r < ReturnCount; ++r) {
        bool any = false;
        for (int p = 1; p <= 2; ++p) {
            // The joint PIT-36 is the taxpayer's; the spouse's panels hang on it.
            const bool form = HasForm(*this, KindOf(r), r == rPit36 ? 1 : std::uint8_t(p));
            // The person test comes before ticked, so without a spouse the null sources[2] is
            // never passed to ControlChecked.
            const bool shown = form && (p == 1 || spouse) && ticked(r, p);
            activities[r][p - 1].panel->setVisible(shown);
            partnerships[r][p - 1].panel->setVisible(shown);
            // PIT-28 has no report panel, and indexing reportPanels with rPit28 would run past its
            // two rows.
            if (r != rPit28)
                reportPanels[r][p - 1]->setVisible(shown);
            any = any || shown;
        }
        returnsShown += any ? 1 : 0;
    }
    // The labels name the return unless the page shows exactly one.
    for (int r = 0; r < ReturnCount; ++r)
        for (int p = 1; p <= 2; ++p) {
            const QString who = p == 1 ? QStringLiteral("podatnik:") : QStringLiteral("małżonek:");
            // With one return shown, a label reads "Liczba spółek - małżonek:"; with more, "Liczba
            // spółek dla PIT-36L - małżonek:". Hidden panels are relabelled too.
            const QString which = returnsShown == 1 ? QStringLiteral(" - ")
                                                    : QStringLiteral(" dla %1 - ").arg(QString::fromLatin1(ReturnNames[r]));
            activities[r][p - 1].label->setText(QStringLiteral("Liczba działalności") + which + who);
            partnerships[r][p - 1].label->setText(QStringLiteral("Liczba spółek") + which + who);
        }
}

bool TfmKreatorKrok_DzialalnoscGospodarcza::ReportChosen(int r, int p) const
{
    // The r test must come first, because reportPanels has no row for PIT-28. isHidden, unlike
    // isVisible, reports whether PrepareControls hid the panel even while this page itself is off
    // screen.
    return r != rPit28 && !reportPanels[r][p - 1]->isHidden() && reportBoxes[r][p - 1]->isChecked();
}

void TfmKreatorKrok_DzialalnoscGospodarcza::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // Removes each of the four step classes that InsertFollowUpSteps adds, by class name.
    for (const char* name : {"fmKreatorKrok_DaneDotyczaceDzialalnGosp", "fmKreatorKrok_DaneDotyczaceSpolek",
                             "fmKreatorKrok_DzialalnoscOswiadczenie", "fmKreatorKrok_UproszczoneSprawozdanieTransferowe"})
        List->RemoveStepsByName(QString::fromLatin1(name));
}

int TfmKreatorKrok_DzialalnoscGospodarcza::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    // Refreshes visibility first, because the loops below skip counters whose panel is hidden.
    PrepareControls();
    const bool spouse = steps::SpouseChosen(*this);
    const int own = IndexInList();
    int k = 0;
    // Each step goes right after the previous one, so the list follows call order and k ends as
    // the number of steps inserted.
    const auto insert = [&](const TStepClass& stepClass, int card, std::uint8_t kind, std::uint8_t person) {
        ++k;
        List->InsertStep(own + k, stepClass, own, card, kind, person);
    };
    // Whether a return and person got a card in this run, [return][person - 1].
    bool carded[ReturnCount][2] = {};
    // Cards are numbered from 0 for each return and person; a counter is skipped when its panel is
    // hidden or when it is the spouse's and no spouse is chosen.
    const auto groups = [&](TCounter(&counters)[ReturnCount][2], const TStepClass& stepClass) {
        for (int r = 0; r < ReturnCount; ++r)
            for (int p = 1; p <= 2; ++p) {
                const TCounter& c = counters[r][p - 1];
                if (c.panel->isHidden() || (p == 2 && !spouse))
                    continue;
                for (int card = 0; card < c.spin->value(); ++card) {
                    insert(stepClass, card, KindOf(r), std::uint8_t(p));
                    carded[r][p - 1] = true;
                }
            }
    };
    groups(activities, StepClassOf<TfmKreatorKrok_DaneDotyczaceDzialalnGosp>());
    groups(partnerships, StepClassOf<TfmKreatorKrok_DaneDotyczaceSpolek>());
    // Adds one statement per PIT-36 or PIT-36L person with any card; PIT-28 gets none. Example: a
    // taxpayer's PIT-36 with 2 activities, 1 partnership and the report ticked puts activity cards
    // at own+1 and own+2, a partnership card at own+3, the statement at own+4 and the report at
    // own+5, and returns 5.
    for (int r = rPit36; r <= rPit36L; ++r)
        for (int p = 1; p <= 2; ++p)
            if (carded[r][p - 1])
                insert(StepClassOf<TfmKreatorKrok_DzialalnoscOswiadczenie>(), 0, KindOf(r), std::uint8_t(p));
    for (int r = rPit36; r <= rPit36L; ++r)
        for (int p = 1; p <= 2; ++p)
            if (ReportChosen(r, p))
                insert(StepClassOf<TfmKreatorKrok_UproszczoneSprawozdanieTransferowe>(), 0, KindOf(r), std::uint8_t(p));
    return k;
}

void TfmKreatorKrok_DzialalnoscGospodarcza::ClearRowsWithoutCards(TQvrReport* form, int annexKind, std::uint8_t person,
                                                                  int number, int activities, int partnerships)
{
    // When the form has no annex with that number, there is nothing to clear.
    const int index = form->Annexes()->Find(annexKind, person, number);
    if (index < 0)
        return;
    TQvrReport* annex = form->Annexes()->GetItem(index);
    // Row r of annex n holds card n * perAnnex + r. With 3 activities, annex 1 holds cards 3 and
    // 4, so its row 2 is cleared; with 4 partnerships on PIT-B, annex 1 holds cards 4, 5 and 6, so
    // rows 2 and 3 are cleared.
    if (annexKind == FormKind::PITB)
        for (int row = 1; row <= ActivitiesPerPitB; ++row)
            if (number * ActivitiesPerPitB + row > activities)
                TfmKreatorKrok_DaneDotyczaceDzialalnGosp::ClearPitBRow(annex, row);
    // A PIT-28B annex holds two partnerships and a PIT-B annex three; only PIT-B has activity
    // rows.
    const int perAnnex = annexKind == FormKind::PITB ? PartnershipsPerPitB : PartnershipsPerPit28B;
    for (int row = 1; row <= perAnnex; ++row)
        if (number * perAnnex + row > partnerships)
            TfmKreatorKrok_DaneDotyczaceSpolek::ClearRow(annex, annexKind == FormKind::PIT28B, row);
}

void TfmKreatorKrok_DzialalnoscGospodarcza::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The advances of cards that are gone leave the returns with them.
    TransferMonthlyAdvances();
}

void TfmKreatorKrok_DzialalnoscGospodarcza::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TDeklaracjeLista& forms = Data->Forms();
    const auto index = [&](int r, std::uint8_t person) { return forms.IndexOfForm(KindOf(r), person); };
    // Drops the PIT-B and PIT-TP annexes before they are re-added from the counts; PIT-28A and
    // PIT-28B are trimmed below. The PIT-36 spouse is skipped because the joint PIT-36 is found
    // under person 1.
    for (int r = 0; r < ReturnCount; ++r)
        for (std::uint8_t p = 1; p <= 2; ++p) {
            if (r == rPit36 && p == 2)
                continue;
            const int form = index(r, p);
            if (form < 0)
                continue;
            forms.DeleteAnnexesOfKind(form, FormKind::PITB);
            if (r != rPit28)
                forms.DeleteAnnexesOfKind(form, FormKind::PITTP);
        }
    // Refreshes visibility so that ReportChosen sees the panels for the current forms and income
    // sources.
    PrepareControls();
    const bool spouse = steps::SpouseChosen(*this);
    for (int r = 0; r < ReturnCount; ++r)
        for (std::uint8_t p = 1; p <= 2; ++p) {
            // The joint PIT-36 carries the spouse's annexes only with a spouse.
            if (r == rPit36 && p == 2 && !spouse)
                continue;
            // The joint PIT-36 is looked up under person 1 for both persons, while the annexes on
            // it are filed under p.
            const int form = index(r, r == rPit36 ? 1 : p);
            if (form < 0)
                continue;
            const int a = activities[r][p - 1].spin->value();
            const int s = partnerships[r][p - 1].spin->value();
            if (r == rPit28) {
                // An annex above the counts would keep the revenue of a card
                // that is gone in the return: it goes (its cells stay stored).
                const int pit28B = (s + PartnershipsPerPit28B - 1) / PartnershipsPerPit28B;
                for (const auto& [kind, wanted] : {std::pair{FormKind::PIT28A, a}, std::pair{FormKind::PIT28B, pit28B}}) {
                    // Deletes every existing annex numbered wanted or above; starting at count +
                    // wanted reaches numbers beyond the count. With wanted 1 and 3 annexes, it
                    // tries numbers 4 down to 1.
                    for (int n = forms.CountAnnexes(form, kind, p) + wanted; n >= wanted; --n)
                        if (forms.IndexOfAnnex(form, kind, p, n) >= 0)
                            forms.DeleteAnnex(form, kind, p, n);
                    for (int n = 0; n < wanted; ++n) {
                        forms.AddAnnex(form, kind, p, Host, n);
                        if (kind == FormKind::PIT28B)
                            ClearRowsWithoutCards(forms.GetForm(form), kind, p, n, 0, s);
                    }
                }
                continue;
            }
            // A PIT-B annex holds 2 activities and 3 partnerships, so each count is rounded up and
            // the larger result wins: 3 activities and 4 partnerships give max(2, 2) = 2 annexes,
            // while 5 activities and 1 partnership give max(3, 1) = 3.
            const int pitB = std::max((a + ActivitiesPerPitB - 1) / ActivitiesPerPitB,
                                      (s + PartnershipsPerPitB - 1) / PartnershipsPerPitB);
            for (int n = 0; n < pitB; ++n) {
                forms.AddAnnex(form, FormKind::PITB, p, Host, n);
                ClearRowsWithoutCards(forms.GetForm(form), FormKind::PITB, p, n, a, s);
            }
            // Adds at most one PIT-TP annex, number 0, and only when its box is shown and ticked.
            if (ReportChosen(r, p))
                forms.AddAnnex(form, FormKind::PITTP, p, Host, 0);
        }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DzialalnoscGospodarcza);
