/*
 * Runs one child card of the PIT/O relief: the child's PESEL or, without one, the name and birth
 * date; the months of the year in which the relief applies; and which months go to the taxpayer or
 * the spouse. The month-range combos limit which month boxes can be ticked, and EnableMonths
 * clears any box that falls outside the range. RecalculateReliefAmounts turns the ticked months
 * into read-only amounts at a monthly rate chosen by the child's order. Card CardNumber lives in
 * row CardNumber % 6 + 1 of PIT/O annex CardNumber / 6, which TransferToForms fills,
 * ClearCardFromForms empties, and RemoveCard hands to the list together with the relief-sources
 * step that owns the card.
 */
#include "fmKreatorKrok_InfODzieciach_U.h"

#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCommon.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TaxScale_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "Validators_U.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

using namespace steps;

namespace {

// Prefix of most object names the step creates.
const QString P = QStringLiteral("kre_InfODzieciach_");
// Slot 0 is empty so that month m maps to Roman[m] in object and cell names.
const char* const Roman[13] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
// Indexed by the constructor's who: 0 the taxpayer, 1 the spouse, as spelled in cell names.
const char* const Persons[2] = {"podatnik", "malzonek"};
// For example, CardNumber 6, the seventh child, lands in annex 1, row 1.
constexpr int ChildrenPerAnnex = 6;

// Creates a fixed-width combo box filled with the given items.
QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items, int width)
{
    auto* c = Add<QComboBox>(parent, name);
    c->addItems(items);
    c->setFixedWidth(width);
    return c;
}

// Counts down when from is above to; numbers(2017, 1911) gives the 107 years from 2017 down to
// 1911, newest first.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        out << QString::number(i);
    return out;
}

} // namespace

TfmKreatorKrok_InfODzieciach::TfmKreatorKrok_InfODzieciach()
{
    // The header holds only the remove-card button, wired to RemoveCard at the end of the
    // constructor.
    QFrame* header = QuestionPanel(*this, P + QStringLiteral("pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    QFrame* identity = QuestionPanel(*this, P + QStringLiteral("pan_pitO_dane_dziecka"),
                                     QStringLiteral("Podaj numer PESEL dziecka"));
    kre_InfODzieciach_kom_pitO_czy_posiada_pesel
        = Add<QCheckBox>(identity, P + QStringLiteral("kom_pitO_czy_posiada_pesel"), QStringLiteral("dziecko posiada numer PESEL"));
    QWidget* peselRow = Row(identity);
    Label(peselRow, QStringLiteral("PESEL:"));
    kre_InfODzieciach_kom_pitO_pesel_dziecko = Add<QLineEdit>(peselRow, P + QStringLiteral("kom_pitO_pesel_dziecko"));
    // The validator lets in only up to 11 digits; the PESEL checksum is checked separately in
    // PeselLeft.
    kre_InfODzieciach_kom_pitO_pesel_dziecko->setMaxLength(11);
    kre_InfODzieciach_kom_pitO_pesel_dziecko->setFixedWidth(140);
    kre_InfODzieciach_kom_pitO_pesel_dziecko->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), this));
    static_cast<QHBoxLayout*>(peselRow->layout())->addStretch();
    Label(identity, QStringLiteral("W przypadku braku numeru PESEL podaj imię, nazwisko oraz datę urodzenia dziecka"));
    // Builds a captioned row with an edit of the given maximum length: 20 for the first name, 30
    // for the surname.
    auto nameEdit = [&](const QString& caption, const QString& name, int length) {
        QWidget* row = Row(identity);
        Label(row, caption)->setFixedWidth(110);
        auto* e = Add<QLineEdit>(row, name);
        e->setMaxLength(length);
        e->setFixedWidth(260);
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
        return e;
    };
    kre_InfODzieciach_kom_pitO_imie_dziecko = nameEdit(QStringLiteral("Pierwsze imię:"), P + QStringLiteral("kom_pitO_imie_dziecko"), 20);
    kre_InfODzieciach_kom_pitO_nazwisko_dziecko = nameEdit(QStringLiteral("Nazwisko:"), P + QStringLiteral("kom_pitO_nazwisko_dziecko"), 30);
    QWidget* dateRow = Row(identity);
    Label(dateRow, QStringLiteral("Data urodzenia:"))->setFixedWidth(110);
    // birth holds day, month and year in that order; TransferToForms reads them in reverse to
    // build a QDate.
    birth[0] = combo(dateRow, P + QStringLiteral("kom_pitO_data_ur_dziecko_d"), numbers(1, 31), 56);
    Label(dateRow, QStringLiteral("-"));
    birth[1] = combo(dateRow, P + QStringLiteral("kom_pitO_data_ur_dziecko_m"), numbers(1, 12), 56);
    Label(dateRow, QStringLiteral("-"));
    birth[2] = combo(dateRow, P + QStringLiteral("kom_pitO_data_ur_dziecko_r"), numbers(2017, 1911), 76);
    Label(dateRow, QStringLiteral("(dd-mm-rrrr)"));
    static_cast<QHBoxLayout*>(dateRow->layout())->addStretch();

    QFrame* months = QuestionPanel(*this, P + QStringLiteral("pan_pitO_miesiace"),
                                   QStringLiteral("Zaznacz miesiące, za które przysługuje odliczenie od dziecka"));
    // Each month combo under its question.
    auto monthCombo = [&](const QString& question, const QString& caption, const QString& name) {
        Label(months, question);
        QWidget* row = Row(months);
        Label(row, caption)->setWordWrap(false);
        QComboBox* c = combo(row, name, {}, 56);
        // The tax year shown after the combo is only a label.
        Label(row, QStringLiteral("/ %1").arg(TaxConstants::TaxYear))->setWordWrap(false);
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
        return c;
    };
    kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko
        = monthCombo(QStringLiteral("Miesiąc powstania uprawnienia do odliczenia w roku %1:").arg(TaxConstants::TaxYear),
                     QStringLiteral("Miesiąc od:"), P + QStringLiteral("ster_pitO_miesiac_uprawinienia_od_dziecko"));
    kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_do_dziecko
        = monthCombo(QStringLiteral("Ostatni miesiąc uprawnienia do odliczenia w roku %1:").arg(TaxConstants::TaxYear),
                     QStringLiteral("Miesiąc do:"), P + QStringLiteral("ster_pitO_miesiac_uprawinienia_do_dziecko"));
    for (QComboBox* c : {kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko,
                         kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_do_dziecko})
        c->addItems(numbers(1, 12));

    // Builds the month grid, the computed amount and the own-amount pair for the taxpayer (who 0)
    // and then the spouse (who 1).
    for (int who = 0; who < 2; ++who) {
        const QString person = QString::fromLatin1(Persons[who]);
        QFrame* panel = QuestionPanel(*this, P + QStringLiteral("pan_pitO_miesiace_") + person);
        QWidget* row = new QWidget(panel);
        auto* grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        panel->layout()->addWidget(row);
        auto* title = new QLabel(who == 0 ? QStringLiteral("Podatnik:") : QStringLiteral("Małżonek:"), row);
        title->setFixedWidth(80);
        grid->addWidget(title, 0, 0);
        // Month boxes are indexed 1 to 12.
        QCheckBox** boxes = who == 0 ? taxpayerMonths : spouseMonths;
        for (int m = 1; m <= 12; ++m) {
            boxes[m] = new QCheckBox(QString::number(m), row);
            boxes[m]->setObjectName(P + QStringLiteral("cb_mc_%1_%2_dziecko").arg(QLatin1String(Roman[m]), person));
            // Months 1 to 6 fill row 0 and months 7 to 12 fill row 1, in columns 1 to 6; for
            // example, month 8 goes to row 1, column 2.
            grid->addWidget(boxes[m], (m - 1) / 6, 1 + (m - 1) % 6);
            connect(boxes[m], &QCheckBox::clicked, this, [this, who, m](bool on) {
                // A month belongs to one person only.
                if (on)
                    (who == 0 ? spouseMonths : taxpayerMonths)[m]->setChecked(false);
                // Every tick or untick changes the month counts, so the amounts are recomputed.
                RecalculateReliefAmounts();
            });
        }
        // Column 7 holds the toggle-all button, and the stretch in column 8 keeps the grid to the
        // left.
        auto* all = new TTorvanButton(QStringLiteral("wszystkie"), row);
        all->setObjectName(QStringLiteral("ster_InfODzieciach_cb_mc_wszystkie_%1_dziecko").arg(person));
        grid->addWidget(all, 0, 7);
        connect(all, &QPushButton::clicked, this, [this, who] {
            who == 0 ? ToggleAllMonthsTaxpayer() : ToggleAllMonthsSpouse();
            RecalculateReliefAmounts();
        });
        grid->setColumnStretch(8, 1);
        (who == 0 ? kre_InfODzieciach_pan_pitO_miesiace_podatnik : kre_InfODzieciach_pan_pitO_miesiace_malzonek) = panel;

        QFrame* amounts = QuestionPanel(*this, P + QStringLiteral("pan_pitO_kwota_dzieci_") + person);
        // The computed amount is made read-only and buttonless in PrepareControls and written only
        // by RecalculateReliefAmounts.
        TTorvanComboFloat* computed = relief::AmountRow(amounts, P + QStringLiteral("kom_pitO_kwota_dzieci_") + person,
                                             who == 0 ? QStringLiteral("Kwota ulgi podatnika:")
                                                      : QStringLiteral("Kwota ulgi małżonka:"));
        QWidget* own = Row(amounts);
        ownAmountBox[who] = Add<QCheckBox>(own, P + QStringLiteral("ster_pitO_kwota_dzieci_wlasna_") + person,
                                           QStringLiteral("stosuj własną kwotę:"));
        ownAmount[who] = Add<TTorvanComboFloat>(own, P + QStringLiteral("kom_pitO_kwota_dzieci_wlasna_") + person);
        ownAmount[who]->SetDecimalPlaces(2);
        ownAmount[who]->setFixedSize(160, 24);
        PictureButton(own, P + QStringLiteral("imgpytanie_%1").arg(who + 1), QStringLiteral("wlasna_kwota_ulga_na_dziecko"));
        static_cast<QHBoxLayout*>(own->layout())->addStretch();
        (who == 0 ? kre_InfODzieciach_kom_pitO_kwota_dzieci_podatnik : kre_InfODzieciach_kom_pitO_kwota_dzieci_malzonek)
            = computed;
        (who == 0 ? taxpayerAmountPanel : spouseAmountPanel) = amounts;
        // The own-amount box reports a change with no control attached.
        connect(ownAmountBox[who], &QCheckBox::clicked, this, [this] { ValueChanged(nullptr); });
    }

    // Ticking the PESEL box switches which identity fields are editable.
    connect(kre_InfODzieciach_kom_pitO_czy_posiada_pesel, &QCheckBox::clicked, this, [this] { ApplyPeselRule(); });
    connect(kre_InfODzieciach_kom_pitO_pesel_dziecko, &QLineEdit::editingFinished, this, [this] { PeselLeft(); });
    // A new month range re-enables and clears month boxes before the amounts are recomputed.
    for (QComboBox* c : {kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko,
                         kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_do_dziecko})
        connect(c, &QComboBox::activated, this, [this] {
            EnableTaxpayerMonths();
            EnableSpouseMonths();
            RecalculateReliefAmounts();
        });
    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

// Without a name the caption uses the child's order; for example, CardNumber 0 gives "1 dziecko"
// followed by the form name in brackets.
QString TfmKreatorKrok_InfODzieciach::GetStepCaption() const
{
    const QString form = QStringLiteral("(") + FormDisplayNames[FormKind] + QStringLiteral(")");
    const QString name = (kre_InfODzieciach_kom_pitO_imie_dziecko->text() + u' '
                          + kre_InfODzieciach_kom_pitO_nazwisko_dziecko->text())
                             .trimmed();
    if (name.isEmpty())
        return (QString::number(CardNumber + 1) + QStringLiteral(" dziecko ") + form).trimmed();
    return QStringLiteral("(") + name + QStringLiteral(") ") + form;
}

// With the PESEL box ticked, a non-blank PESEL is enough; otherwise both the first name and the
// surname must be non-blank. The birth date is not required.
bool TfmKreatorKrok_InfODzieciach::IsComplete()
{
    if (kre_InfODzieciach_kom_pitO_czy_posiada_pesel->isChecked())
        return !kre_InfODzieciach_kom_pitO_pesel_dziecko->text().trimmed().isEmpty();
    return !kre_InfODzieciach_kom_pitO_imie_dziecko->text().trimmed().isEmpty()
           && !kre_InfODzieciach_kom_pitO_nazwisko_dziecko->text().trimmed().isEmpty();
}

void TfmKreatorKrok_InfODzieciach::WireControls() { TwzfmKreatorKrok::WireControls(); }

// Looks up the PIT/O annex of the card's Person, numbered CardNumber / 6, on the person-1 return
// of the card's form kind.
TQvrReport* TfmKreatorKrok_InfODzieciach::CardAnnex() const
{
    return relief::AnnexOf(steps::FormOf(*this, FormKind, 1), FormKind::PITO, Person, CardNumber / ChildrenPerAnnex);
}

void TfmKreatorKrok_InfODzieciach::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The spouse panels appear only if the PIT-36 or PIT-37 of person 1 has the annex this card
    // falls into and a spouse is chosen.
    bool annex = false;
    for (std::uint8_t kind : {std::uint8_t(FormKind::PIT36), std::uint8_t(FormKind::PIT37)})
        annex = annex || relief::AnnexOf(steps::FormOf(*this, kind, 1), FormKind::PITO, 1, CardNumber / ChildrenPerAnnex);
    const bool spouse = annex && steps::SpouseChosen(*this);
    kre_InfODzieciach_pan_pitO_miesiace_malzonek->setVisible(spouse);
    spouseAmountPanel->setVisible(spouse);
    ApplyPeselRule();
    for (TTorvanComboFloat* c : {kre_InfODzieciach_kom_pitO_kwota_dzieci_podatnik, kre_InfODzieciach_kom_pitO_kwota_dzieci_malzonek}) {
        c->SetEditReadOnly(true);
        c->SetButtonVisible(false);
    }
    EnableTaxpayerMonths();
    EnableSpouseMonths();
    RecalculateReliefAmounts();
}

// Defaults the range to the whole year (index 0 is month 1, index 11 is month 12) and the birth
// date to the first items: day 1, month 1, year 2017.
void TfmKreatorKrok_InfODzieciach::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko->setCurrentIndex(0);
    kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_do_dziecko->setCurrentIndex(11);
    EnableTaxpayerMonths();
    EnableSpouseMonths();
    for (QComboBox* c : birth)
        c->setCurrentIndex(0);
    kre_InfODzieciach_kom_pitO_czy_posiada_pesel->setChecked(true);
    ApplyPeselRule();
    // The spouse is toggled first and the taxpayer last; from unticked boxes the taxpayer's toggle
    // ticks every month and clears the spouse's, so the taxpayer ends up holding the whole year.
    if (steps::SpouseChosen(*this))
        ToggleAllMonthsSpouse();
    ToggleAllMonthsTaxpayer();
    RecalculateReliefAmounts();
}

// PESEL and the name-and-date fields are mutually exclusive: only one set is editable at a time.
void TfmKreatorKrok_InfODzieciach::ApplyPeselRule()
{
    const bool pesel = kre_InfODzieciach_kom_pitO_czy_posiada_pesel->isChecked();
    kre_InfODzieciach_kom_pitO_pesel_dziecko->setEnabled(pesel);
    kre_InfODzieciach_kom_pitO_imie_dziecko->setEnabled(!pesel);
    kre_InfODzieciach_kom_pitO_nazwisko_dziecko->setEnabled(!pesel);
    for (QComboBox* c : birth)
        c->setEnabled(!pesel);
}

// Warns only when the PESEL box is ticked, the text is not blank and CheckPesel reports it
// invalid; any other result leaves the value as typed.
void TfmKreatorKrok_InfODzieciach::PeselLeft()
{
    const QString pesel = kre_InfODzieciach_kom_pitO_pesel_dziecko->text().trimmed();
    if (!Host || !kre_InfODzieciach_kom_pitO_czy_posiada_pesel->isChecked() || pesel.isEmpty()
        || CheckPesel(pesel) != IdCheck::Invalid)
        return;
    // When the answer is true, focus returns to the PESEL field and TakeSnapshot is called.
    if (Host->Services().Messages.AskTwoChoices(QStringLiteral("Numer PESEL dziecka jest niepoprawny."),
                                                 QStringLiteral("Poprawię"), QStringLiteral("Zapisz jak jest"), 2)) {
        kre_InfODzieciach_kom_pitO_pesel_dziecko->setFocus();
        TakeSnapshot();
    }
}

// Enables exactly the months within the from-to range and unticks the rest; for example, from 3 to
// 5 leaves months 3, 4 and 5. A reversed range or an empty combo enables none.
void TfmKreatorKrok_InfODzieciach::EnableMonths(QCheckBox* const* boxes)
{
    const QString from = kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko->currentText();
    const QString to = kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_do_dziecko->currentText();
    const bool both = !from.isEmpty() && !to.isEmpty();
    for (int m = 1; m <= 12; ++m) {
        const bool on = both && from.toInt() <= m && m <= to.toInt();
        boxes[m]->setEnabled(on);
        if (!on)
            boxes[m]->setChecked(false);
    }
}

void TfmKreatorKrok_InfODzieciach::EnableTaxpayerMonths() { EnableMonths(taxpayerMonths); }
void TfmKreatorKrok_InfODzieciach::EnableSpouseMonths() { EnableMonths(spouseMonths); }

// Person 1 reads the taxpayer's boxes and any other value the spouse's. All twelve must be ticked,
// and months outside the range are always unticked, so a narrowed range never counts as the whole
// year.
bool TfmKreatorKrok_InfODzieciach::AllMonthsChecked(int person) const
{
    QCheckBox* const* boxes = person == 1 ? taxpayerMonths : spouseMonths;
    for (int m = 1; m <= 12; ++m)
        if (!boxes[m]->isChecked())
            return false;
    return true;
}

// If every enabled taxpayer month is already ticked, untick them all; otherwise tick them all and
// take those months away from the spouse. Disabled months are left alone.
void TfmKreatorKrok_InfODzieciach::ToggleAllMonthsTaxpayer()
{
    bool all = true;
    for (int m = 1; m <= 12; ++m)
        if (taxpayerMonths[m]->isEnabled() && !taxpayerMonths[m]->isChecked())
            all = false;
    for (int m = 1; m <= 12; ++m) {
        if (taxpayerMonths[m]->isEnabled())
            taxpayerMonths[m]->setChecked(!all);
        if (!all && spouseMonths[m]->isEnabled())
            spouseMonths[m]->setChecked(false);
    }
}

// Mirror of ToggleAllMonthsTaxpayer with the roles swapped.
void TfmKreatorKrok_InfODzieciach::ToggleAllMonthsSpouse()
{
    bool all = true;
    for (int m = 1; m <= 12; ++m)
        if (spouseMonths[m]->isEnabled() && !spouseMonths[m]->isChecked())
            all = false;
    for (int m = 1; m <= 12; ++m) {
        if (spouseMonths[m]->isEnabled())
            spouseMonths[m]->setChecked(!all);
        if (!all && taxpayerMonths[m]->isEnabled())
            taxpayerMonths[m]->setChecked(false);
    }
}

void TfmKreatorKrok_InfODzieciach::RecalculateReliefAmounts()
{
    const QString from = kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko->currentText();
    const QString to = kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_do_dziecko->currentText();
    const bool both = !from.isEmpty() && !to.isEmpty();
    // A reversed range returns early and leaves the previous amounts unchanged.
    if (both && to.toInt() < from.toInt())
        return;
    int t = 0, s = 0;
    if (both)
        for (int m = 1; m <= 12; ++m) {
            // A spouse card (Person 2) counts no taxpayer months; spouse months count on a spouse
            // card or whenever a spouse is chosen.
            if (Person != 2 && taxpayerMonths[m]->isEnabled() && taxpayerMonths[m]->isChecked())
                ++t;
            if ((Person == 2 || steps::SpouseChosen(*this)) && spouseMonths[m]->isEnabled() && spouseMonths[m]->isChecked())
                ++s;
        }
    // The rate depends on the child's order, capped at the fourth; for example, CardNumber 5 with
    // 12 ticked months gives 12 * ChildReliefPerMonth[3].
    const double monthly = TaxConstants::ChildReliefPerMonth[std::size_t(std::min(CardNumber + 1, 4) - 1)];
    kre_InfODzieciach_kom_pitO_kwota_dzieci_podatnik->SetValue(t * monthly);
    // The value and the restricted value are both set to the same amount.
    kre_InfODzieciach_kom_pitO_kwota_dzieci_podatnik->SetRestrictedValue(t * monthly);
    kre_InfODzieciach_kom_pitO_kwota_dzieci_malzonek->SetValue(s * monthly);
    kre_InfODzieciach_kom_pitO_kwota_dzieci_malzonek->SetRestrictedValue(s * monthly);
}

void TfmKreatorKrok_InfODzieciach::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TQvrReport* annex = CardAnnex();
    if (!annex)
        return;
    annex->SaveData();
    // Row suffix of every cell this card writes; CardNumber 8 writes the cells ending in 3.
    const QString n = QString::number(CardNumber % ChildrenPerAnnex + 1);
    auto cell = [&](const QString& stem) { return stem + n; };
    // Whichever identity is not used is blanked, so switching between PESEL and name does not
    // leave old data in the row.
    if (kre_InfODzieciach_kom_pitO_czy_posiada_pesel->isChecked()) {
        WriteText(annex, cell(QStringLiteral("kom_pitO_pesel_dziecko")), kre_InfODzieciach_kom_pitO_pesel_dziecko->text());
        WriteText(annex, cell(QStringLiteral("kom_pitO_imie_dziecko")), QString());
        WriteText(annex, cell(QStringLiteral("kom_pitO_nazwisko_dziecko")), QString());
        annex->FindCell(cell(QStringLiteral("kom_pitO_data_ur_dziecko")))->SetValueAsDate(0);
    } else {
        WriteText(annex, cell(QStringLiteral("kom_pitO_pesel_dziecko")), QString());
        WriteText(annex, cell(QStringLiteral("kom_pitO_imie_dziecko")), kre_InfODzieciach_kom_pitO_imie_dziecko->text());
        WriteText(annex, cell(QStringLiteral("kom_pitO_nazwisko_dziecko")), kre_InfODzieciach_kom_pitO_nazwisko_dziecko->text());
        if (!birth[0]->currentText().isEmpty() && !birth[1]->currentText().isEmpty() && !birth[2]->currentText().isEmpty()) {
            const QDate date(birth[2]->currentText().toInt(), birth[1]->currentText().toInt(),
                             birth[0]->currentText().toInt());
            // An impossible date such as day 31 of month 2 is skipped, leaving the date cell as it
            // was.
            if (date.isValid())
                annex->FindCell(cell(QStringLiteral("kom_pitO_data_ur_dziecko")))->SetValueAsDate(QvrDateToSerial(date));
        }
    }
    // When wanted is false, every cell of the person is cleared and the own-amount cell is set to
    // 0. When it is true, either the whole-year flag or the ticked months are set, never both.
    auto writeMonths = [&](int who, bool wanted) {
        const QString person = QString::fromLatin1(Persons[who]);
        QCheckBox* const* boxes = who == 0 ? taxpayerMonths : spouseMonths;
        const bool whole = wanted && AllMonthsChecked(who == 0 ? 1 : 2);
        // The whole year and each month exclude each other on the form:
        // the cleared cells first.
        for (int m = 1; m <= 12; ++m)
            if (!(wanted && !whole && boxes[m]->isChecked()))
                WriteFlag(annex, QStringLiteral("cb_mc_%1_%2_dziecko").arg(QLatin1String(Roman[m]), person) + n, false);
        if (!whole)
            WriteFlag(annex, QStringLiteral("cb_caly_rok_%1_dziecko").arg(person) + n, false);
        if (whole)
            WriteFlag(annex, QStringLiteral("cb_caly_rok_%1_dziecko").arg(person) + n, true);
        else if (wanted)
            for (int m = 1; m <= 12; ++m)
                if (boxes[m]->isChecked())
                    WriteFlag(annex, QStringLiteral("cb_mc_%1_%2_dziecko").arg(QLatin1String(Roman[m]), person) + n, true);
        // The own amount reaches the helper cell only when the person is written and the
        // own-amount box is ticked; otherwise the cell gets 0.
        WriteCell(annex, QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1").arg(person) + n + QStringLiteral("_pomoc"),
                  wanted && ownAmountBox[who]->isChecked() ? ownAmount[who]->Value() : 0);
    };
    // Spouse months reach the form only on PIT-36 or PIT-37 with a spouse chosen.
    const bool spouse = (FormKind == FormKind::PIT36 || FormKind == FormKind::PIT37) && steps::SpouseChosen(*this);
    // The cleared person first, so that what is set stays set.
    if (spouse) {
        writeMonths(0, false);
        writeMonths(1, false);
        writeMonths(0, true);
        writeMonths(1, true);
    } else {
        writeMonths(1, false);
        writeMonths(0, true);
    }
}

// Empties every cell of one annex row for both persons: identity, date, whole-year and month
// flags, and own amount.
void TfmKreatorKrok_InfODzieciach::ClearPitORow(TQvrReport* annex, int row)
{
    const QString n = QString::number(row);
    WriteText(annex, QStringLiteral("kom_pitO_pesel_dziecko") + n, QString());
    WriteText(annex, QStringLiteral("kom_pitO_imie_dziecko") + n, QString());
    WriteText(annex, QStringLiteral("kom_pitO_nazwisko_dziecko") + n, QString());
    annex->FindCell(QStringLiteral("kom_pitO_data_ur_dziecko") + n)->SetValueAsDate(0);
    for (const char* who : Persons) {
        const QString person = QString::fromLatin1(who);
        WriteFlag(annex, QStringLiteral("cb_caly_rok_%1_dziecko").arg(person) + n, false);
        for (int m = 1; m <= 12; ++m)
            WriteFlag(annex, QStringLiteral("cb_mc_%1_%2_dziecko").arg(QLatin1String(Roman[m]), person) + n, false);
        WriteCell(annex, QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1").arg(person) + n + QStringLiteral("_pomoc"), 0);
    }
}

void TfmKreatorKrok_InfODzieciach::ClearCardFromForms()
{
    if (TQvrReport* annex = CardAnnex()) {
        // The row follows the same CardNumber % 6 + 1 rule as TransferToForms, and the annex is
        // saved afterwards.
        ClearPitORow(annex, CardNumber % ChildrenPerAnnex + 1);
        annex->SaveData();
    }
}

void TfmKreatorKrok_InfODzieciach::RemoveCard()
{
    // Without the relief-sources step that owns the card, nothing is removed.
    TfmKreatorKrok_ZrodlaUlgOdliczen* owner = TfmKreatorKrok_ZrodlaUlgOdliczen::Of(*this);
    if (!owner)
        return;
    // Passes the list this card's index, the owner's index and the owner's child counter.
    List->RemoveCard(IndexInList(), owner->IndexInList(), owner->kre_ZrodlaUlgOdliczen_ster_pitO_liczba_dzieci_pit36_37_28,
                     false);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_InfODzieciach);
