/*
 * Builds a step that asks, for each person and each of four main returns, in how many countries
 * income was earned. A slot is shown only when that person ticked foreign income in their
 * income-sources step and the return exists. InsertFollowUpSteps adds one foreign-income card per
 * counted country. CommitChoices rebuilds the PIT/ZG annexes to match the counts. TransferToForms
 * reruns the revenue transfers. Panels and counters are stored as [person][slot], with person 1 or
 * 2 and slot 0 to 3; row 0 stays empty.
 */
#include "fmKreatorKrok_UmowyOUnikaniuPodwOpodatk_U.h"

#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_KwotyDochZZagranicy_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTabWidget>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_UmowyOUnikaniuPodwOpodatk_");
// Both tables follow the slot order of Returns: slot 0 is PIT-36, then PIT-36L, PIT-38, PIT-39.
const char* const ReturnKeys[4] = {"pit36", "pit36L", "pit38", "pit39"};
const char* const ReturnCaptions[4] = {"Dla PIT-36:", "Dla PIT-36L:", "Dla PIT-38:", "Dla PIT-39:"};

// The taxpayer's names get no suffix, so e.g. "ster_pit38_ile" is the taxpayer's and
// "ster_pit38_ile_malz" the spouse's.
QString personSuffix(int person) { return person == 2 ? QStringLiteral("_malz") : QString(); }

} // namespace

TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk()
{
    QFrame* header = QuestionPanel(*this, Prefix + QStringLiteral("pan_info"));
    QLabel* question = Label(header, QStringLiteral("Podaj liczbę krajów, w których pracowałeś, osiagając przychód."));
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);
    PictureNote(header, Prefix + QStringLiteral("imginfo_1"), QStringLiteral("Dla każdego kraju zostanie wygenerowany osobny PIT-ZG"));

    for (int p = 1; p <= 2; ++p) {
        const QString s = personSuffix(p);
        QFrame* group = QuestionPanel(*this, Prefix + QStringLiteral("pan_ile") + s);
        (p == 1 ? kre_UmowyOUnikaniuPodwOpodatk_pan_ile : kre_UmowyOUnikaniuPodwOpodatk_pan_ile_malz) = group;
        auto* heading = new QFrame(group);
        heading->setObjectName(Prefix + QStringLiteral("pan_naglowek") + s);
        heading->setLayout(new QVBoxLayout);
        heading->layout()->setContentsMargins(0, 0, 0, 0);
        group->layout()->addWidget(heading);
        QLabel* caption = Label(heading, p == 1 ? QStringLiteral("Podaj liczbę krajów dla podatnika i wybranej deklaracji głównej:")
                                                : QStringLiteral("Podaj liczbę krajów dla małżonka i wybranej deklaracji głównej:"));
        caption->setFont(bold);
        // Each slot is a row indented 16 px, with a 110 px caption and a counter from 0 to 10 that
        // starts at 1.
        for (int slot = 0; slot < 4; ++slot) {
            const QString key = QString::fromLatin1(ReturnKeys[slot]);
            auto* panel = new QFrame(group);
            panel->setObjectName(Prefix + QStringLiteral("pan_") + key + QStringLiteral("_ile") + s);
            auto* row = new QHBoxLayout(panel);
            row->setContentsMargins(16, 0, 0, 0);
            group->layout()->addWidget(panel);
            QLabel* label = Label(panel, QString::fromLatin1(ReturnCaptions[slot]));
            label->setWordWrap(false);
            label->setFixedWidth(110);
            auto* count = Add<QSpinBox>(panel, Prefix + QStringLiteral("ster_") + key + QStringLiteral("_ile") + s);
            count->setRange(0, 10);
            count->setValue(1);
            count->setFixedWidth(60);
            row->addStretch();
            m_panel[p][slot] = panel;
            m_count[p][slot] = count;
        }
    }
}

// Person 2 with form kind 4 gives m_count[2][2]. A person outside 1 to 2 or a kind not in Returns
// gives nullptr.
QSpinBox* TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::CounterOf(std::uint8_t formKind, int person) const
{
    if (person < 1 || person > 2)
        return nullptr;
    for (int slot = 0; slot < 4; ++slot)
        if (Returns[slot] == formKind)
            return m_count[person][slot];
    return nullptr;
}

TQvrReport* TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::ReturnOf(int person, int slot) const
{
    // Both persons' PIT-36 countries go to the joint return of the taxpayer.
    return FormOf(Returns[slot], slot == 0 ? std::uint8_t(1) : std::uint8_t(person));
}

bool TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::Shown(int person, int slot) const
{
    // Both the slot's row and its person's group must be visible, so the answer depends on
    // PrepareControls having run.
    return !m_panel[person][slot]->isHidden()
           && !(person == 1 ? kre_UmowyOUnikaniuPodwOpodatk_pan_ile : kre_UmowyOUnikaniuPodwOpodatk_pan_ile_malz)->isHidden();
}

void TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    const bool spouse = steps::SpouseChosen(*this);
    // Entry 0 only fills the array so persons can index it as 1 and 2. The spouse's tick counts
    // only when a spouse is chosen.
    const bool ticked[3] = {
        false,
        ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"), 1),
                       QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_36L_38_39_przychody_zagraniczne")),
        spouse && ControlChecked(FindStep(*this, QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"), 2),
                                 QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_pit36_36L_38_39_przychody_zagraniczne_malz")),
    };
    for (int p = 1; p <= 2; ++p) {
        QFrame* group = p == 1 ? kre_UmowyOUnikaniuPodwOpodatk_pan_ile : kre_UmowyOUnikaniuPodwOpodatk_pan_ile_malz;
        bool any = false;
        for (int slot = 0; slot < 4; ++slot) {
            // A slot is shown when its person ticked foreign income and ReturnOf finds the return.
            // A group with no shown slot is hidden as a whole.
            const bool shown = ticked[p] && ReturnOf(p, slot);
            m_panel[p][slot]->setVisible(shown);
            any = any || shown;
        }
        group->setVisible(any);
    }
}

void TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // Every counter of both persons goes back to 1.
    for (int p = 1; p <= 2; ++p)
        for (QSpinBox* count : m_count[p])
            count->setValue(1);
}

void TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // Removes every card of that name at once, before new ones are inserted.
    List->RemoveStepsByName(QStringLiteral("fmKreatorKrok_KwotyDochZZagranicy"));
}

int TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    // Each card goes right behind this step, so that the last inserted, the
    // taxpayer's first PIT-36 country, comes first. A card already listed
    // keeps its place and counts as well.
    int total = 0;
    for (int p = 1; p <= 2; ++p)
        for (int slot = 0; slot < 4; ++slot) {
            if (!Shown(p, slot))
                continue;
            // For example, the taxpayer's PIT-36 counted 2 and PIT-38 counted 1 insert three cards
            // and return 3. Each card gets its number from 0, its return kind and its person.
            for (int card = 0; card < m_count[p][slot]->value(); ++card) {
                List->InsertStep(IndexInList() + 1, StepClassOf<TfmKreatorKrok_KwotyDochZZagranicy>(), -1, card,
                                 Returns[slot], std::uint8_t(p));
                ++total;
            }
        }
    return total;
}

void TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TDeklaracjeLista& forms = Data->Forms();
    // Each pair is a return kind and the person owning that return. Person 2 has no PIT-36 entry,
    // since both persons' PIT-36 countries go on the taxpayer's.
    const std::pair<std::uint8_t, std::uint8_t> present[] = {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {2, 2}, {4, 2}, {5, 2}};
    // All PIT/ZG annexes are removed first, so lowered counts or hidden slots leave none behind.
    for (const auto& [kind, person] : present)
        if (const int index = forms.IndexOfForm(TFormKind(kind), person); index >= 0)
            forms.DeleteAnnexesOfKind(index, FormKind::PITZG);
    for (int p = 1; p <= 2; ++p)
        for (int slot = 0; slot < 4; ++slot) {
            if (!Shown(p, slot))
                continue;
            // This picks the same return as ReturnOf: the taxpayer's PIT-36 for slot 0, the
            // person's own return otherwise. A missing return is skipped.
            const int index = forms.IndexOfForm(TFormKind(Returns[slot]), slot == 0 ? 1 : std::uint8_t(p));
            if (index < 0)
                continue;
            // Each annex records the counted person and its number. For example, a spouse's PIT-36
            // count of 2 adds annexes 0 and 1 on the taxpayer's PIT-36, both for person 2.
            for (int n = 0; n < m_count[p][slot]->value(); ++n)
                forms.AddAnnex(index, FormKind::PITZG, std::uint8_t(p), Host, n);
        }
    // When the host has an active-sheet page, that page's tab in pcZawartosc is made visible.
    if (Host && Host->tsAktywne)
        Host->pcZawartosc->setTabVisible(Host->pcZawartosc->indexOf(Host->tsAktywne), true);
}

void TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The returns' sums over the cards, again: a card taken away by a lower
    // count leaves no amount of its own behind.
    if (FormOf(FormKind::PIT36, 1)) {
        TransferEmploymentRevenue();
        TransferWorkContractRevenue();
        TransferRentalRevenue();
        TransferAuthorRightsRevenue();
        TransferOtherIncome();
    }
    TransferPit38OtherAmounts();
    TransferPit39Revenue();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk);
