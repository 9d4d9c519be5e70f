/*
 * Builds, for each person, a question panel with a help button, plus a year list and an amount
 * field for the PIT-36 and for the PIT-36L, all kept in maps keyed by the rest of their names.
 * WireControls fills the year lists and SetDefaults selects the newest year. PrepareControls shows
 * a place's controls only when its PIT/Z annex exists and the person's five-year box is ticked.
 * TransferToForms writes each place's year and amount into its annex. The Places table and AnnexOf
 * are shared with the second PIT/Z step.
 */
#include "fmKreatorKrok_ZwolnienieZPodatkuDoch_U.h"

#include "Cells_PITZ.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TaxScale_U.h"
#include "TorvanCombo.h"

#include <QComboBox>
#include <QHBoxLayout>

using namespace steps;

namespace pitz {

// Ordered taxpayer then spouse, PIT-36 before PIT-36L. The exemption endings are exactly the keys
// the constructor uses for the year lists and amount fields.
const TPlace Places[4] = {
    {FormKind::PIT36, 1, "p36", "pit36"},
    {FormKind::PIT36, 2, "p36_malz", "pit36_malz"},
    {FormKind::PIT36L, 1, "p36L", "pit36L"},
    {FormKind::PIT36L, 2, "p36L_malz", "pit36L_malz"},
};

// Worked case: for {PIT36, 2} with a spouse chosen, the return is looked up for person 1, and its
// annex list is searched for a PITZ of person 2 with number 0. For {PIT36L, 2} the spouse's own
// PIT-36L is searched for person 2.
TQvrReport* AnnexOf(const TwzfmKreatorKrok& step, const TPlace& place)
{
    // The joint PIT-36 holds both persons' annexes; a PIT-36L is the person's own.
    const bool joint = place.kind == FormKind::PIT36;
    if (joint && place.person == 2 && !SpouseChosen(step))
        return nullptr;
    TQvrReport* main = FormOf(step, place.kind, joint ? std::uint8_t(1) : place.person);
    // A missing return gives index -1, so the annex list is never touched and the result is
    // nullptr.
    const int index = main ? main->Annexes()->Find(FormKind::PITZ, place.person, 0) : -1;
    return index < 0 ? nullptr : main->Annexes()->GetItem(index);
}

} // namespace pitz

namespace {

// The common prefix of every panel and control name on this step; the maps store only the part
// after it and "pan_" or "kom_".
const QString Exemption = QStringLiteral("kre_ZwolnienieZPodatkuDoch_");
// The number of years offered in each list. If the tax year were T, the items would run T, T-1,
// ..., T-19.
constexpr int YearsListed = 20;

// The five-year box of a person on the additional-information step.
bool fiveYearBox(const TwzfmKreatorKrok& step, int person)
{
    // Reads the step by its frame name and index 0. For person 2 the spouse's box is used, whose
    // name ends in "_malz".
    const TwzfmKreatorKrok* info = FindStep(step, QStringLiteral("fmKreatorKrok_InformacjeDodatkowe"), 0);
    return TwzfmKreatorKrok::ControlChecked(
        info, QStringLiteral("kre_InformacjeDodatkowe_kom_pit36_36L_5lat_zwolnienie_art44_ust7f")
                  + (person == 2 ? QStringLiteral("_malz") : QString()));
}

// The label is the first item of the panel's layout. Callers that pass an empty caption rely on
// this to hide it through itemAt(0).
QFrame* labelledPanel(TwzfmKreatorKrok& step, const QString& name, const QString& caption, bool bold)
{
    QFrame* panel = QuestionPanel(step, name);
    QLabel* label = Label(panel, caption);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return panel;
}

} // namespace

// ---------------------------------------------------------------- the exemption step

TfmKreatorKrok_ZwolnienieZPodatkuDoch::TfmKreatorKrok_ZwolnienieZPodatkuDoch()
{
    // Person 1 is the taxpayer and person 2 the spouse. Each gets a question panel, two year rows,
    // an amount heading and two amount rows.
    for (int p = 1; p <= 2; ++p) {
        const QString malz = p == 2 ? QStringLiteral("_malz") : QString();
        const QString who = p == 2 ? QStringLiteral("małżonek") : QStringLiteral("podatnik");
        // The map key is the part after "pan_", so Panel() finds a panel by the same string that
        // is passed here.
        auto panel = [&](const QString& rest, const QString& caption, bool bold) {
            QFrame* f = labelledPanel(*this, Exemption + QStringLiteral("pan_") + rest, caption, bold);
            m_panels.insert(rest, f);
            return f;
        };
        QFrame* question = panel(QStringLiteral("pit36_zwolnienie_art44_ust7a") + malz, QString(), false);
        // The question's own label stays empty and hidden; the visible wording comes from the text
        // row added next.
        static_cast<QLabel*>(question->layout()->itemAt(0)->widget())->hide();
        QLabel* text = TextRow(
            question,
            QStringLiteral("Podaj rok, w którym %1 korzystał ze zwolnienia na podstawie art.44 ust.7a ustawy").arg(who), true);
        // The help name ends in the person's number, 1 or 2, not in "_malz".
        HelpButton(text->parentWidget(), Exemption + QStringLiteral("par_art_44_ust_7a_numer_") + QString::number(p));
        // Gives the endings "p36" and "p36L", or "p36_malz" and "p36L_malz" for the spouse, which
        // match the Places table.
        for (const char* ret : {"p36", "p36L"}) {
            const QString ending = QString::fromLatin1(ret) + malz;
            // The taxpayer's PIT-36 label alone ends in a colon.
            const QString caption = ending == QLatin1String("p36") ? QStringLiteral("Podaj rok dla PIT-36:")
                                    : ending.startsWith(QLatin1String("p36L")) ? QStringLiteral("Podaj rok dla PIT-36L")
                                                                                : QStringLiteral("Podaj rok dla PIT-36");
            QFrame* f = panel(QStringLiteral("pitZ_rok_zwolnienia_art44_ust7a_") + ending, QString(), false);
            QWidget* row = Row(f);
            Label(row, caption)->setFixedWidth(CaptionWidth);
            // The list is left empty here; WireControls fills it.
            auto* year = Add<QComboBox>(row, Exemption + QStringLiteral("kom_pitZ_rok_zwolnienia_art44_ust7a_") + ending);
            year->setEditable(false);
            year->setFixedWidth(100);
            // The stretch keeps the fixed-width list at the left of its row.
            static_cast<QHBoxLayout*>(row->layout())->addStretch();
            static_cast<QLabel*>(f->layout()->itemAt(0)->widget())->hide();
            // activated is emitted only on a user's choice, so the setCurrentIndex in SetDefaults
            // does not reach ValueChanged.
            connect(year, &QComboBox::activated, this, [this, year] { ValueChanged(year); });
            m_years.insert(ending, year);
        }
        // The bold heading of the amounts is shown or hidden with the person's question panel in
        // PrepareControls.
        panel(QStringLiteral("pitZ_kwota_zwolnienia_art44_ust7a") + malz,
              QStringLiteral("Podaj 20% kwoty dochodu objętego zwolnieniem"), true);
        for (const char* ret : {"p36", "p36L"}) {
            const QString ending = QString::fromLatin1(ret) + malz;
            QFrame* f = panel(QStringLiteral("pitZ_kwota_zwolnienia_art44_ust7a_") + ending, QString(), false);
            static_cast<QLabel*>(f->layout()->itemAt(0)->widget())->hide();
            // Each amount row's caption names the return. "p36_malz" takes the PIT-36 wording,
            // because only endings starting with "p36L" take the PIT-36L one.
            m_amounts.insert(ending, CardAmount(f, Exemption + QStringLiteral("kom_pitZ_kwota_zwolnienia_art44_ust7a_") + ending,
                                                ending.startsWith(QLatin1String("p36L")) ? QStringLiteral("Podaj kwotę dla PIT-36L")
                                                                                         : QStringLiteral("Podaj kwotę dla PIT-36")));
        }
    }
}

void TfmKreatorKrok_ZwolnienieZPodatkuDoch::WireControls()
{
    // The base wiring runs first. The lists are then rebuilt on every call, and the blocker keeps
    // clear() and addItem() from emitting the list's change signals.
    TwzfmKreatorKrok::WireControls();
    // The tax year and the nineteen before it, the newest first.
    for (QComboBox* year : std::as_const(m_years)) {
        const QSignalBlocker quiet(year);
        year->clear();
        for (int y = 0; y < YearsListed; ++y)
            year->addItem(QString::number(TaxConstants::TaxYear - y));
    }
}

void TfmKreatorKrok_ZwolnienieZPodatkuDoch::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // Index 0 is the tax year itself, since the lists run from the newest year down.
    for (QComboBox* year : std::as_const(m_years))
        year->setCurrentIndex(0);
}

void TfmKreatorKrok_ZwolnienieZPodatkuDoch::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Everything is hidden first, so a place that has lost its annex or its box since the last
    // showing goes out of view again.
    for (QFrame* p : std::as_const(m_panels))
        p->hide();
    // Indexed by person number 1 or 2; element 0 stays unused.
    bool marked[3] = {};
    for (const pitz::TPlace& place : pitz::Places) {
        // Example: if the spouse's PIT-36L holds a PIT/Z and the spouse's five-year box is ticked,
        // the "p36L_malz" year and amount panels show. Then marked[2] is set, so the spouse's
        // question and heading show too.
        if (!pitz::AnnexOf(*this, place) || !fiveYearBox(*this, place.person))
            continue;
        const QString ending = QString::fromLatin1(place.exemptionEnding);
        Panel(QStringLiteral("pitZ_rok_zwolnienia_art44_ust7a_") + ending)->show();
        Panel(QStringLiteral("pitZ_kwota_zwolnienia_art44_ust7a_") + ending)->show();
        marked[place.person] = true;
    }
    // A person's question and heading show only when at least one of that person's places was
    // shown above.
    for (int p = 1; p <= 2; ++p) {
        const QString malz = p == 2 ? QStringLiteral("_malz") : QString();
        Panel(QStringLiteral("pit36_zwolnienie_art44_ust7a") + malz)->setVisible(marked[p]);
        Panel(QStringLiteral("pitZ_kwota_zwolnienia_art44_ust7a") + malz)->setVisible(marked[p]);
    }
}

void TfmKreatorKrok_ZwolnienieZPodatkuDoch::TransferToForms()
{
    // The base transfer runs first.
    TwzfmKreatorKrok::TransferToForms();
    // The five-year box is not consulted here: every place whose annex exists gets the current
    // values of its controls.
    for (const pitz::TPlace& place : pitz::Places) {
        TQvrReport* annex = pitz::AnnexOf(*this, place);
        if (!annex)
            continue;
        const QString ending = QString::fromLatin1(place.exemptionEnding);
        // A list never chosen (a node saved before any year was) gives no year.
        bool number = false;
        const int year = Year(ending)->currentText().toInt(&number);
        annex->FindCell(cells::PITZ::kom_pitZ_rok_zwolnienia_art44_ust7a)->SetValueAsInteger(number ? year : 0);
        // The amount goes in as a float, taken from the field the constructor stored under the
        // same ending.
        annex->FindCell(cells::PITZ::kom_pitZ_kwota_zwolnienia_art44_ust7a)->SetValueAsFloat(Amount(ending)->Value());
    }
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_ZwolnienieZPodatkuDoch);
