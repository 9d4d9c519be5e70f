/*
 * Asks whether one person claims the research-and-development cost relief on a business return
 * and, if so, which kinds of work it covers and how many scientific units are involved. The step
 * then shapes the following wizard steps and the PIT/BR annexes to match. The radio buttons drive
 * UpdateReliefPanels, which reveals the nested panels in a cascade. InsertFollowUpSteps puts a
 * cost-data step and one unit card per unit after this step, and RemoveFollowUpSteps drops only
 * those of the same person and return kind. CommitChoices rebuilds this person's PIT/BR annexes
 * for the unit count, and TransferToForms writes the answers into the first annex.
 */
#include "fmKreatorKrok_OdliczenieKosztowBadawczych_U.h"

#include "Cells_PITBR.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "fmKreatorKrok_DaneJednostkiNaukowej_U.h"
#include "fmKreatorKrok_DaneOdliczenKosztowBadawczych_U.h"
#include "frmKreator_U.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace steps;

namespace {

const QString P = QStringLiteral("kre_OdliczenieKosztowBadawczych_");
// The number of unit rows one PIT/BR annex holds. CommitChoices derives the annex count from it
// and clears rows by it.
constexpr int UnitsPerAnnex = TfmKreatorKrok_DaneJednostkiNaukowej::RowsPerAnnex;

// A question with its radio buttons in one row, so that they exclude each
// other and no other row's buttons.
QWidget* answerRow(QWidget* panel, const QString& caption)
{
    QWidget* row = Row(panel);
    if (!caption.isEmpty()) {
        // A fixed-width caption that does not wrap keeps the buttons of stacked rows lined up.
        QLabel* label = Label(row, caption);
        label->setWordWrap(false);
        label->setFixedWidth(190);
    }
    return row;
}

QRadioButton* answer(QWidget* row, const QString& rest, const QString& text)
{
    return Add<QRadioButton>(row, P + rest, text);
}

// Requires the row's layout to be a QHBoxLayout, since the cast is unchecked. The stretch pushes
// the row's widgets to the left.
void endRow(QWidget* row) { static_cast<QHBoxLayout*>(row->layout())->addStretch(); }

// A frame inside a panel, with a top-down layout, indented.
QFrame* innerPanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    // The 20-pixel left margin indents the nested panel under its parent's questions.
    layout->setContentsMargins(20, 2, 0, 2);
    layout->setSpacing(4);
    // Requires the parent to already have a layout.
    parent->layout()->addWidget(panel);
    return panel;
}

} // namespace

TfmKreatorKrok_OdliczenieKosztowBadawczych::TfmKreatorKrok_OdliczenieKosztowBadawczych()
{
    QFrame* header = QuestionPanel(*this, P + QStringLiteral("pan_naglowek"));
    QLabel* heading = Label(header, QStringLiteral("Określ czy dołączyć informację o odliczeniu kosztów uzyskania "
                                                   "przychodów poniesionych na działalność badawczo-rozwojową (tzw. "
                                                   "\"koszty kwalifikowane\"):"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    kre_OdliczenieKosztowBadawczych_pan_pit36_czy_koszty_pod = QuestionPanel(*this, P + QStringLiteral("pan_pit36_czy_koszty_pod"));
    // Its text depends on the return and the person, so PrepareControls fills it.
    kre_OdliczenieKosztowBadawczych_lab_pit36_czy_koszty_pod
        = Label(kre_OdliczenieKosztowBadawczych_pan_pit36_czy_koszty_pod, QString(), P + QStringLiteral("lab_pit36_czy_koszty_pod"));
    QWidget* main = answerRow(kre_OdliczenieKosztowBadawczych_pan_pit36_czy_koszty_pod, QString());
    kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_tak_pod = answer(main, QStringLiteral("ster_pit36_czy_koszty_tak_pod"), QStringLiteral("tak"));
    kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_nie_pod = answer(main, QStringLiteral("ster_pit36_czy_koszty_nie_pod"), QStringLiteral("nie"));
    // The page on the relief; the address is the button's hint.
    auto* link = Add<TTorvanButton>(main, P + QStringLiteral("link_numer_1"), QStringLiteral("Więcej o uldze"));
    link->setToolTip(QStringLiteral("https://www.podatki.gov.pl/pit/ulgi-odliczenia-i-zwolnienia/ulga-badawczo-rozwojowa/"));
    endRow(main);

    kre_OdliczenieKosztowBadawczych_pan_pit36_koszty_info_pod = QuestionPanel(*this, P + QStringLiteral("pan_pit36_koszty_info_pod"));
    QFrame* info = kre_OdliczenieKosztowBadawczych_pan_pit36_koszty_info_pod;
    Label(info, QStringLiteral("Określ rodzaj działalności badawczo rozwojowej:"));
    QWidget* research = answerRow(info, QStringLiteral("Badania naukowe:"));
    kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod
        = answer(research, QStringLiteral("kom_pit36_czy_badania_naukowe_tak_pod"), QStringLiteral("tak"));
    kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_nie_pod
        = answer(research, QStringLiteral("kom_pit36_czy_badania_naukowe_nie_pod"), QStringLiteral("nie"));
    endRow(research);
    QWidget* development = answerRow(info, QStringLiteral("Prace rozwojowe:"));
    kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_tak_pod
        = answer(development, QStringLiteral("kom_pit36_czy_prace_rozwojowe_tak_pod"), QStringLiteral("tak"));
    kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_nie_pod
        = answer(development, QStringLiteral("kom_pit36_czy_prace_rozwojowe_nie_pod"), QStringLiteral("nie"));
    endRow(development);

    // Nested inside info, so hiding info also hides the research-kind and units panels.
    kre_OdliczenieKosztowBadawczych_pan_pit36_czy_badania_naukowe_pod
        = innerPanel(info, P + QStringLiteral("pan_pit36_czy_badania_naukowe_pod"));
    QWidget* kinds = answerRow(kre_OdliczenieKosztowBadawczych_pan_pit36_czy_badania_naukowe_pod, QStringLiteral("Rodzaj badań naukowych:"));
    kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod
        = answer(kinds, QStringLiteral("kom_pit36_rodzaj_badan_podstawowe_pod"), QStringLiteral("podstawowe"));
    kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_stosowane_pod
        = answer(kinds, QStringLiteral("kom_pit36_rodzaj_badan_stosowane_pod"), QStringLiteral("stosowane"));
    kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_przemyslowe_pod
        = answer(kinds, QStringLiteral("kom_pit36_rodzaj_badan_przemyslowe_pod"), QStringLiteral("przemysłowe"));
    endRow(kinds);

    // Nested one level deeper, inside the research panel, so it hides whenever that panel hides.
    kre_OdliczenieKosztowBadawczych_pan_pit36_liczba_jednostek_pod = innerPanel(
        kre_OdliczenieKosztowBadawczych_pan_pit36_czy_badania_naukowe_pod, P + QStringLiteral("pan_pit36_liczba_jednostek_pod"));
    QWidget* units = answerRow(kre_OdliczenieKosztowBadawczych_pan_pit36_liczba_jednostek_pod, QStringLiteral("Liczba jednostek naukowych:"));
    // Changed by its arrows only.
    kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod = Add<QSpinBox>(units, P + QStringLiteral("ster_pit36_liczba_jednostek_pod"));
    // Bounds the unit count, and so the number of unit card steps InsertFollowUpSteps adds, to at
    // most 30.
    kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod->setRange(0, 30);
    kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod->setFixedWidth(70);
    if (auto* edit = kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    endRow(units);

    // Every answer toggle re-runs UpdateReliefPanels. The spin box is not connected, because its
    // value changes no visibility.
    for (QRadioButton* b : {kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_tak_pod, kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_nie_pod,
                            kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod,
                            kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_nie_pod,
                            kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_tak_pod,
                            kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_nie_pod,
                            kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod,
                            kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_stosowane_pod,
                            kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_przemyslowe_pod})
        connect(b, &QRadioButton::toggled, this, [this] { UpdateReliefPanels(); });
    // Sets the initial visibility. With no button checked yet, nothing counts as claimed and the
    // info panel hides.
    UpdateReliefPanels();
}

QString TfmKreatorKrok_OdliczenieKosztowBadawczych::GetStepCaption() const
{
    // The person is named always: each person of a joint set may claim.
    return QStringLiteral("Koszty bad-rozw. ") + (Person == 2 ? QStringLiteral("małż. ") : QStringLiteral("pod. "))
           + u'(' + FormDisplayNames[FormKind] + u')';
}

void TfmKreatorKrok_OdliczenieKosztowBadawczych::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The question panel is shown on every preparation, whatever the base call left.
    kre_OdliczenieKosztowBadawczych_pan_pit36_czy_koszty_pod->show();
    kre_OdliczenieKosztowBadawczych_lab_pit36_czy_koszty_pod->setText(
        QStringLiteral("Czy chcesz skorzystać z ulgi badawczo rozwojowej do ") + FormDisplayNames[FormKind]
        + QStringLiteral(" dla ") + (Person == 2 ? QStringLiteral("małżonka") : QStringLiteral("podatnika")) + u'?');
    UpdateReliefPanels();
}

void TfmKreatorKrok_OdliczenieKosztowBadawczych::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // The default is no claim. The sub-answers are preset so that a later yes starts with
    // research, development work and basic research selected.
    kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_nie_pod->setChecked(true);
    kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod->setChecked(true);
    kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_tak_pod->setChecked(true);
    kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod->setChecked(true);
    UpdateReliefPanels();
}

void TfmKreatorKrok_OdliczenieKosztowBadawczych::UpdateReliefPanels()
{
    // Example: with the claim yes, research yes and applied research, the info and research-kind
    // panels show and the units panel hides. With the claim no, all three hide whatever the other
    // buttons hold.
    const bool claimed = kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_tak_pod->isChecked();
    const bool research = claimed && kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod->isChecked();
    kre_OdliczenieKosztowBadawczych_pan_pit36_koszty_info_pod->setVisible(claimed);
    kre_OdliczenieKosztowBadawczych_pan_pit36_czy_badania_naukowe_pod->setVisible(research);
    kre_OdliczenieKosztowBadawczych_pan_pit36_liczba_jednostek_pod->setVisible(
        research && kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod->isChecked());
    // ArrangePanels is skipped while Data is null.
    if (Data)
        ArrangePanels();
}

bool TfmKreatorKrok_OdliczenieKosztowBadawczych::Claimed() const
{
    return kre_OdliczenieKosztowBadawczych_ster_pit36_czy_koszty_tak_pod->isChecked();
}

int TfmKreatorKrok_OdliczenieKosztowBadawczych::Units() const
{
    // Follows the same rule as the units panel's visibility. With applied or industrial research,
    // or without research, the spin box value is ignored and 0 is returned.
    const bool basic = Claimed() && kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod->isChecked()
                       && kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod->isChecked();
    return basic ? kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod->value() : 0;
}

TQvrReport* TfmKreatorKrok_OdliczenieKosztowBadawczych::BusinessReturn(const TwzfmKreatorKrok& step)
{
    if (!step.Data)
        return nullptr;
    // The PIT-36 is joint, so both persons' relief goes to person 1's return. A PIT-36L belongs to
    // the step's own person.
    if (step.FormKind == FormKind::PIT36)
        return steps::FormOf(step, FormKind::PIT36, 1);
    if (step.FormKind == FormKind::PIT36L)
        return steps::FormOf(step, FormKind::PIT36L, step.Person);
    return nullptr;
}

TQvrReport* TfmKreatorKrok_OdliczenieKosztowBadawczych::BusinessAnnex(const TwzfmKreatorKrok& step, std::uint8_t kind,
                                                                    int number)
{
    TQvrReport* form = BusinessReturn(step);
    // Matched by kind, by the step's person and by number, so on the joint PIT-36 each person
    // finds only their own annexes; -1 from Find gives null.
    const int i = form ? form->Annexes()->Find(kind, step.Person, number) : -1;
    return i < 0 ? nullptr : form->Annexes()->GetItem(i);
}

TfmKreatorKrok_OdliczenieKosztowBadawczych* TfmKreatorKrok_OdliczenieKosztowBadawczych::Of(const TwzfmKreatorKrok& step)
{
    // Looks up the question step of the same person and return kind.
    return qobject_cast<TfmKreatorKrok_OdliczenieKosztowBadawczych*>(
        FindStep(step, QStringLiteral("fmKreatorKrok_OdliczenieKosztowBadawczych"), step.Person, 0, step.FormKind));
}

void TfmKreatorKrok_OdliczenieKosztowBadawczych::RemoveFollowUpSteps()
{
    TwzfmKreatorKrok::RemoveFollowUpSteps();
    // Only this step's own: the question of another return or person keeps
    // its cost step and cards.
    for (const char* name : {"fmKreatorKrok_DaneOdliczenKosztowBadawczych", "fmKreatorKrok_DaneJednostkiNaukowej"})
        for (int i = List->Count() - 1; i >= 0; --i) {
            TwzfmKreatorKrok* s = List->GetStep(i);
            if (s->FrameName() == QLatin1String(name) && s->Person == Person && s->FormKind == FormKind)
                List->DeleteAt(i);
        }
}

int TfmKreatorKrok_OdliczenieKosztowBadawczych::InsertFollowUpSteps(bool passThrough)
{
    TwzfmKreatorKrok::InsertFollowUpSteps(passThrough);
    if (!Claimed())
        return 0;
    const int own = IndexInList();
    int inserted = 0;
    // The cost-data step goes right after this step, and the unit cards follow it in card order at
    // own + 1 + inserted. For example, with own 5 and two units, the cost step lands at 6 and
    // cards 0 and 1 at 7 and 8, and the method returns 3. A step that InsertStep refuses does not
    // advance the position.
    if (List->InsertStep(own + 1, StepClassOf<TfmKreatorKrok_DaneOdliczenKosztowBadawczych>(), own, 0, FormKind, Person))
        ++inserted;
    for (int card = 0; card < Units(); ++card)
        if (List->InsertStep(own + 1 + inserted, StepClassOf<TfmKreatorKrok_DaneJednostkiNaukowej>(), own, card, FormKind,
                             Person))
            ++inserted;
    return inserted;
}

void TfmKreatorKrok_OdliczenieKosztowBadawczych::CommitChoices()
{
    TwzfmKreatorKrok::CommitChoices();
    TQvrReport* form = BusinessReturn(*this);
    if (!form)
        return;
    // Uses the same choice of return as BusinessReturn: person 1's for PIT-36, the step's person's
    // for PIT-36L.
    const int index = Data->Forms().IndexOfForm(FormKind == FormKind::PIT36 ? FormKind::PIT36 : FormKind::PIT36L,
                                                FormKind == FormKind::PIT36 ? 1 : Person);
    // This person's annexes only: on the joint PIT-36 the other person may
    // claim the relief too.
    for (int a = form->Annexes()->Count() - 1; a >= 0; --a) {
        TQvrReport* annex = form->Annexes()->GetItem(a);
        if (annex->Tag == FormKind::PITBR && annex->Person == Person)
            Data->Forms().DeleteAnnexAt(index, a);
    }
    // Without a claim, the person is left with no PIT/BR annex on this return.
    if (!Claimed())
        return;
    // Ceiling division, with at least one annex. For example, 0 units still give one annex,
    // UnitsPerAnnex units give one, and UnitsPerAnnex + 1 units give two.
    const int annexes = std::max(1, (Units() + UnitsPerAnnex - 1) / UnitsPerAnnex);
    for (int n = 0; n < annexes; ++n) {
        Data->Forms().AddAnnex(index, FormKind::PITBR, Person, Host, n);
        // An annex comes back with the rows kept for it: the units of cards
        // no longer on the path (a lower count, a removed card) leave it.
        TQvrReport* annex = BusinessAnnex(*this, FormKind::PITBR, n);
        if (!annex)
            continue;
        // Row r of annex n holds unit n*UnitsPerAnnex + r, and rows past Units() are cleared. For
        // example, with UnitsPerAnnex + 1 units, annex 1 keeps only row 1.
        for (int row = 1; row <= UnitsPerAnnex; ++row)
            if (n * UnitsPerAnnex + row > Units())
                TfmKreatorKrok_DaneJednostkiNaukowej::ClearRow(annex, row);
        // SaveData runs after the clearing, so the saved annex omits the trimmed rows.
        annex->SaveData();
    }
}

void TfmKreatorKrok_OdliczenieKosztowBadawczych::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    if (!Claimed())
        return;
    // Only annex 0 receives the answers; nothing is written when the claim is off or that annex is
    // not found.
    TQvrReport* annex = BusinessAnnex(*this, FormKind::PITBR, 0);
    if (!annex)
        return;
    using namespace cells::PITBR;
    const bool research = kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_tak_pod->isChecked();
    // Yes and no have separate boxes, and each box is written from its own button.
    WriteFlag(annex, kom_pitbr_badania_naukowe_1, research);
    WriteFlag(annex, kom_pitbr_badania_naukowe_2, kre_OdliczenieKosztowBadawczych_kom_pit36_czy_badania_naukowe_nie_pod->isChecked());
    WriteFlag(annex, kom_pitbr_prace_rozwojowe_1, kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_tak_pod->isChecked());
    WriteFlag(annex, kom_pitbr_prace_rozwojowe_2, kre_OdliczenieKosztowBadawczych_kom_pit36_czy_prace_rozwojowe_nie_pod->isChecked());
    // Without research, the research-kind boxes are not written and keep the values the annex
    // already holds.
    if (!research)
        return;
    WriteFlag(annex, kom_pitbr_rodzaj_badan_1, kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_podstawowe_pod->isChecked());
    WriteFlag(annex, kom_pitbr_rodzaj_badan_2, kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_stosowane_pod->isChecked());
    WriteFlag(annex, kom_pitbr_rodzaj_badan_3, kre_OdliczenieKosztowBadawczych_kom_pit36_rodzaj_badan_przemyslowe_pod->isChecked());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_OdliczenieKosztowBadawczych);
