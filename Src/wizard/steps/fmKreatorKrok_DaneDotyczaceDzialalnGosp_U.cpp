/*
 * Builds one activity card page that serves PIT-36, PIT-36L and PIT-28. The type and place of the
 * activity are shared by all three. FormKind then decides whether PIT/B data is shown (REGON,
 * revenue and costs, and tax advances as a fixed monthly sum or per month) or PIT-28A revenues by
 * rate. A card is identified by FormKind, Person and CardNumber, and CardAnnex maps these to the
 * annex that receives the values: two activities per PIT/B annex and one per PIT-28A.
 * TransferToForms writes the card into that annex, ClearCardFromForms empties its PIT/B row, and
 * the delete button hands the card to the owning activity step for removal.
 */
#include "fmKreatorKrok_DaneDotyczaceDzialalnGosp_U.h"

#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "Validators_U.h"
#include "fmKreatorKrok_DzialalnoscGospodarcza_U.h"
#include "frmKreator_U.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

using namespace steps;

namespace {

// The captions of text fields are narrower than those of amounts, so that a
// text field and its note fit beside them.
constexpr int TextCaptionWidth = 240;
const QString P = QStringLiteral("kre_DaneDotyczaceDzialalnGosp_");
// Each PIT/B annex holds two activity rows: CardNumber / 2 picks the annex and CardNumber % 2 the
// row, so card 3 goes to annex 1, second row.
constexpr int ActivitiesPerPitB = 2;
const char* const MonthNames[] = {"styczeń", "luty",     "marzec",   "kwiecień",    "maj",      "czerwiec",
                                  "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
const char* const Quarters[] = {"I kwartał", "II kwartał", "III kwartał", "IV kwartał"};
// The PIT-28A cells the card fills from the controls of the same names.
const char* const Pit28ACells[] = {"kom_pit28A_3_wl",    "kom_pit28A_55_wl",    "kom_pit28A_85_wl",
                                   "kom_pit28A_10_wl",   "kom_pit28A_17_wl",    "kom_pit28A_20_wl",
                                   "kom_pit28A_85_najem", "kom_pit28A_2_przetworzone", "kom_pit28A_2_organ",
                                   "kom_pit28A_3_organ", "kom_pit28A_55_organ", "kom_pit28A_85_organ",
                                   "kom_pit28A_10_organ", "kom_pit28A_17_organ", "kom_pit28A_20_organ"};

// rest becomes the object name tail after "pan_"; the heading may be empty.
QFrame* headedPanel(TwzfmKreatorKrok& step, const QString& rest, const QString& heading = {})
{
    return QuestionPanel(step, P + QStringLiteral("pan_") + rest, heading);
}

// A captioned text field in its own row.
QLineEdit* textRow(QWidget* panel, const QString& name, const QString& caption, int length, const QString& note = {})
{
    QWidget* row = Row(panel);
    Label(row, caption)->setFixedWidth(TextCaptionWidth);
    auto* edit = Add<QLineEdit>(row, name);
    // Typed and pasted text is cut at length characters: 127 for the type, 80 for the place, 14
    // for REGON.
    edit->setMaxLength(length);
    // A long text takes the rest of the row; a short one what it needs.
    if (length > 20) {
        edit->setMinimumWidth(120);
        edit->setMaximumWidth(360);
    } else {
        edit->setFixedWidth(130);
    }
    if (!note.isEmpty())
        Label(row, note);
    // Short fields get a trailing stretch so the field and its note stay at the left instead of
    // spreading across the row.
    if (length <= 20)
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return edit;
}

QString rateCaption(const char* rate) { return QStringLiteral("Według stawki ") + QString::fromUtf8(rate); }

} // namespace

TfmKreatorKrok_DaneDotyczaceDzialalnGosp::TfmKreatorKrok_DaneDotyczaceDzialalnGosp()
{
    QFrame* bar = headedPanel(*this, QStringLiteral("naglowek"));
    QWidget* buttons = Row(bar);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte
        = Add<TTorvanButton>(buttons, P + QStringLiteral("ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    // Shown for every form kind; its type and place go into PIT/B or PIT-28A cells depending on
    // FormKind.
    QFrame* p = kre_DaneDotyczaceDzialalnGosp_pan_pitB_28A_dzial_gosp_dane = headedPanel(
        *this, QStringLiteral("pitB_28A_dzial_gosp_dane"),
        QStringLiteral("Podaj dane działalności gospodarczej lub nazwę umowy NAJMU, dzierżawy lub podobną:"));
    kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_rodzaj
        = textRow(p, P + QStringLiteral("kom_pitB_28A_dzial_rodzaj"), QStringLiteral("Rodzaj działalności:"), 127);
    kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_miejsce = textRow(
        p, P + QStringLiteral("kom_pitB_28A_dzial_miejsce"), QStringLiteral("Miejsce prowadzenia działalności:"), 80);

    p = kre_DaneDotyczaceDzialalnGosp_pan_pitB_dzial_gosp_dane = headedPanel(*this, QStringLiteral("pitB_dzial_gosp_dane"));
    // The REGON is optional; RegonLeft checks it only when it is not blank.
    kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_regon = textRow(p, P + QStringLiteral("kom_pitB_dzial_regon"),
                                                                 QStringLiteral("Identyfikator REGON:"), 14,
                                                                 QStringLiteral("(niewymagane)"));
    // Only digits can be typed.
    kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_regon->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));

    p = kre_DaneDotyczaceDzialalnGosp_pan_pitB_dochod_kpir = headedPanel(
        *this, QStringLiteral("pitB_dochod_kpir"),
        QStringLiteral("Podaj kwoty z ustalenia dochodu wykonanego po zamknięciu księgi przychodów i rozchodów:"));
    kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_przychod
        = CardAmount(p, P + QStringLiteral("kom_pitB_dzial_przychod"), QStringLiteral("Kwota przychodu:"));
    kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_koszt
        = CardAmount(p, P + QStringLiteral("kom_pitB_dzial_koszt"), QStringLiteral("Kwota kosztów uzyskania przychodu:"));

    p = kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7 = headedPanel(
        *this, QStringLiteral("pit36_36L_podatek_art44_ust1_1a_7"),
        QStringLiteral("Podaj kwoty należnych zaliczek od przychodów z działalności gospodarczej, najmu lub dzierżawy na "
                       "terytorium Rzeczypospolitej Polskiej w rozbiciu na poszczególne miesiące:"));
    QWidget* radios = new QWidget(p);
    radios->setLayout(new QVBoxLayout);
    radios->layout()->setContentsMargins(0, 0, 0, 0);
    p->layout()->addWidget(radios);
    // The two radios share the radios widget, which makes them exclusive; SetDefaults picks the
    // fixed advance.
    kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_tak = Add<QRadioButton>(
        radios, P + QStringLiteral("ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_tak"),
        QStringLiteral("chcę zastosować uproszczoną, stałą zaliczkę miesięczną"));
    kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie = Add<QRadioButton>(
        radios, P + QStringLiteral("ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie"),
        QStringLiteral("wprowadzę różne zaliczki za poszczególne miesiące"));
    kre_DaneDotyczaceDzialalnGosp_kom_pit36_36L_doch_dzialanosc_zaliczka = CardAmount(
        p, P + QStringLiteral("kom_pit36_36L_doch_dzialanosc_zaliczka"), QStringLiteral("Kwota zaliczki miesięcznej:"));
    // Whole amounts only, as for each month below.
    kre_DaneDotyczaceDzialalnGosp_kom_pit36_36L_doch_dzialanosc_zaliczka->SetDecimalPlaces(0);
    // The combo's parent is kept so UpdateAdvanceFields can hide the fixed-advance row as a whole,
    // not just the field.
    fixedAdvanceRow = kre_DaneDotyczaceDzialalnGosp_kom_pit36_36L_doch_dzialanosc_zaliczka->parentWidget();

    p = kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7_pod
        = headedPanel(*this, QStringLiteral("pit36_36L_podatek_art44_ust1_1a_7_pod"));
    auto* months = new QWidget(p);
    auto* grid = new QGridLayout(months);
    grid->setContentsMargins(0, 0, 0, 0);
    p->layout()->addWidget(months);
    // Two quarters side by side, the second half-year below the first.
    for (int m = 1; m <= 12; ++m) {
        // For m = 8: quarter 2 (III), column 0 and top 4, so the III quarter heading sits at row 4
        // and August at row 4 + 1 + 1 = 6. For m = 5: quarter 1, column 2, top 0, row 2.
        const int quarter = (m - 1) / 3, column = (quarter % 2) * 2, top = (quarter / 2) * 4;
        // The heading goes in with the first month of each quarter (1, 4, 7, 10) and spans the
        // label and combo columns.
        if ((m - 1) % 3 == 0) {
            auto* heading = new QLabel(QString::fromUtf8(Quarters[quarter]), months);
            QFont f = heading->font();
            f.setBold(true);
            heading->setFont(f);
            grid->addWidget(heading, top, column, 1, 2);
        }
        const int row = top + 1 + (m - 1) % 3;
        grid->addWidget(new QLabel(QString::fromUtf8(MonthNames[m - 1]), months), row, column);
        auto* combo = new TTorvanComboFloat(months);
        combo->setObjectName(P + QStringLiteral("kom_pit36_36L_podatek_art44_ust1_1a_7_") + QString::number(m));
        combo->SetDecimalPlaces(0);
        combo->setFixedSize(130, 24);
        grid->addWidget(combo, row, column + 1);
        // Indexed by month number 1 to 12, the same number as the object name suffix.
        monthlyAdvances[m] = combo;
    }
    // Column 4 lies past both quarter pairs and takes the spare width, keeping the grid at the
    // left; column 2 starts the second quarter pair.
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(2, 110);
    grid->setHorizontalSpacing(10);

    // rates gives the cell name digits and rateTexts the captions, matched by index, so "55" goes
    // with "5,5%".
    const char* const rates[] = {"3", "55", "85", "10", "17", "20"};
    const char* const rateTexts[] = {"3%", "5,5%", "8,5%", "10%", "17%", "20%"};
    p = kre_DaneDotyczaceDzialalnGosp_pan_pit28A_wlasne = headedPanel(
        *this, QStringLiteral("pit28A_wlasne"),
        QStringLiteral("Podaj roczne przychody wg stawek z działalności prowadzonej na własne nazwisko:"));
    for (int i = 0; i < 6; ++i)
        CardAmount(p, P + QStringLiteral("kom_pit28A_%1_wl").arg(QLatin1String(rates[i])), rateCaption(rateTexts[i]));
    // The 20 % fields of rental and processed products are kept with the
    // card; the annex has no cell for them.
    p = kre_DaneDotyczaceDzialalnGosp_pan_pit28A_najem = headedPanel(
        *this, QStringLiteral("pit28A_najem"),
        QStringLiteral("Podaj kwotę przychodów z najmu, dzierżawy lub innych umów o podobnym charakterze:"));
    CardAmount(p, P + QStringLiteral("kom_pit28A_85_najem"), rateCaption("8,5%"));
    CardAmount(p, QStringLiteral("TorvanComboFloat_najem_20"), rateCaption("20%"));
    p = kre_DaneDotyczaceDzialalnGosp_pan_pit28A_produkty = headedPanel(
        *this, QStringLiteral("pit28A_produkty"),
        QStringLiteral("Podaj kwotę przychodów ze sprzedaży przetworzonych produktów roślinnych  i zwierzęcych:"));
    CardAmount(p, P + QStringLiteral("kom_pit28A_2_przetworzone"), rateCaption("2%"));
    CardAmount(p, QStringLiteral("TorvanComboFloat_przetworzone_20"), rateCaption("20%"));
    p = kre_DaneDotyczaceDzialalnGosp_pan_pit28A_organ = headedPanel(*this, QStringLiteral("pit28A_organ"));
    QLabel* organ = TextRow(p, QStringLiteral("Podaj roczne przychody wg stawek określone przez organ podatkowy w wyniku "
                                              "przeprowadzonej kontroli (na podstawie art.17):"),
                            true);
    // The help button is placed in the row that holds the organ caption.
    HelpButton(organ->parentWidget(), P + QStringLiteral("par_Art_17"));
    CardAmount(p, P + QStringLiteral("kom_pit28A_2_organ"), rateCaption("2%"));
    for (int i = 0; i < 6; ++i)
        CardAmount(p, P + QStringLiteral("kom_pit28A_%1_organ").arg(QLatin1String(rates[i])), rateCaption(rateTexts[i]));

    // Only clicks re-run UpdateAdvanceFields, so a programmatic setChecked must be followed by it,
    // as SetDefaults does.
    for (QRadioButton* r : {kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_tak,
                            kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie})
        connect(r, &QRadioButton::clicked, this, [this] {
            UpdateAdvanceFields();
            ValueChanged(nullptr);
        });
    // editingFinished fires on Return or when the field loses focus, which is when RegonLeft
    // checks the number.
    connect(kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_regon, &QLineEdit::editingFinished, this, [this] { RegonLeft(); });
    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

QString TfmKreatorKrok_DaneDotyczaceDzialalnGosp::GetStepCaption() const
{
    // CardNumber is 0-based, so card 0 reads "1 działalność ..."; trimmed() drops any outer
    // spaces.
    return (QString::number(CardNumber + 1) + QStringLiteral(" działalność ") + PersonPrefix(*this) + QStringLiteral("(")
            + FormDisplayNames[FormKind] + QStringLiteral(")"))
        .trimmed();
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // PIT-28 cards show only the PIT-28A panels; every other kind shows only the PIT/B panels.
    const bool lumpSum = FormKind == FormKind::PIT28;
    kre_DaneDotyczaceDzialalnGosp_pan_pitB_28A_dzial_gosp_dane->setVisible(true);
    for (QFrame* panel : {kre_DaneDotyczaceDzialalnGosp_pan_pitB_dzial_gosp_dane, kre_DaneDotyczaceDzialalnGosp_pan_pitB_dochod_kpir,
                          kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7,
                          kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7_pod})
        panel->setVisible(!lumpSum);
    for (QFrame* panel : {kre_DaneDotyczaceDzialalnGosp_pan_pit28A_wlasne, kre_DaneDotyczaceDzialalnGosp_pan_pit28A_najem,
                          kre_DaneDotyczaceDzialalnGosp_pan_pit28A_produkty, kre_DaneDotyczaceDzialalnGosp_pan_pit28A_organ})
        panel->setVisible(lumpSum);
    // Skipped for PIT-28 because it would make the monthly panel visible again when the per-month
    // radio is checked.
    if (!lumpSum)
        UpdateAdvanceFields();
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_tak->setChecked(true);
    // The same guard as in PrepareControls, so a PIT-28 card keeps the monthly panel hidden.
    if (FormKind != FormKind::PIT28)
        UpdateAdvanceFields();
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::UpdateAdvanceFields()
{
    const bool monthly = kre_DaneDotyczaceDzialalnGosp_ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie->isChecked();
    // The fixed row and the monthly panel are shown opposite each other, and ArrangePanels runs
    // once both have changed.
    fixedAdvanceRow->setVisible(!monthly);
    kre_DaneDotyczaceDzialalnGosp_pan_pit36_36L_podatek_art44_ust1_1a_7_pod->setVisible(monthly);
    ArrangePanels();
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::RegonLeft()
{
    QLineEdit* regon = kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_regon;
    // No prompt without a Host, for a blank field, or for any check result other than Invalid.
    if (!Host || regon->text().trimmed().isEmpty() || CheckRegon(regon->text().trimmed()) != IdCheck::Invalid)
        return;
    // When AskTwoChoices returns true, focus goes back to the field; in either case the number
    // stays as typed.
    if (Host->Services().Messages.AskTwoChoices(QStringLiteral("Numer REGON jest niepoprawny."), QStringLiteral("Poprawię"),
                                                 QStringLiteral("Zapisz jak jest"), 1))
        regon->setFocus();
}

TQvrReport* TfmKreatorKrok_DaneDotyczaceDzialalnGosp::CardAnnex() const
{
    // The joint PIT-36 is the taxpayer's; the spouse's annexes hang on it.
    TQvrReport* form = steps::FormOf(*this, FormKind, FormKind == FormKind::PIT36 ? 1 : Person);
    if (!form)
        return nullptr;
    const bool lumpSum = FormKind == FormKind::PIT28;
    // PIT-28A annexes are numbered by card and PIT/B annexes by pair of cards, so card 2 is
    // PIT-28A number 2 but PIT/B number 1.
    const int index = form->Annexes()->Find(lumpSum ? FormKind::PIT28A : FormKind::PITB, Person,
                                            lumpSum ? CardNumber : CardNumber / ActivitiesPerPitB);
    // Returns nullptr when the annex is missing, and every caller here checks for that before
    // writing.
    return index < 0 ? nullptr : form->Annexes()->GetItem(index);
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    if (FormKind == FormKind::PIT28) {
        if (TQvrReport* annex = CardAnnex()) {
            // Both texts come from the shared type and place fields that PIT/B cards use too.
            WriteText(annex, QStringLiteral("kom_pit28A_dzial_rodzaj"), kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_rodzaj->text());
            WriteText(annex, QStringLiteral("kom_pit28A_dzial_miejsce"), kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_miejsce->text());
            for (const char* cell : Pit28ACells)
                WriteCell(annex, QString::fromLatin1(cell), ControlAmount(this, P + QString::fromLatin1(cell)));
        }
    } else if (FormKind == FormKind::PIT36 || FormKind == FormKind::PIT36L) {
        if (TQvrReport* annex = CardAnnex()) {
            annex->SaveData();
            // The second row's text cells are named without "_" before the digit.
            const bool second = CardNumber % ActivitiesPerPitB == 1;
            const QString text = second ? QStringLiteral("kom_pitB_dzial2_") : QStringLiteral("kom_pitB_dzial_1_");
            const QString amount = second ? QStringLiteral("kom_pitB_dzial_2_") : QStringLiteral("kom_pitB_dzial_1_");
            WriteText(annex, text + QStringLiteral("rodzaj"), kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_rodzaj->text());
            WriteText(annex, text + QStringLiteral("regon"), kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_regon->text());
            WriteText(annex, text + QStringLiteral("miejsce"), kre_DaneDotyczaceDzialalnGosp_kom_pitB_28A_dzial_miejsce->text());
            WriteCell(annex, amount + QStringLiteral("przychod"), kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_przychod->Value());
            WriteCell(annex, amount + QStringLiteral("koszt"), kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_koszt->Value());
        }
    }
    // Runs for every form kind, including PIT-28, after the annex cells are written.
    TransferMonthlyAdvances();
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::ClearPitBRow(TQvrReport* annex, int row)
{
    if (!annex)
        return;
    // Any row other than 2 clears the first row.
    const bool second = row == 2;
    const QString text = second ? QStringLiteral("kom_pitB_dzial2_") : QStringLiteral("kom_pitB_dzial_1_");
    const QString amount = second ? QStringLiteral("kom_pitB_dzial_2_") : QStringLiteral("kom_pitB_dzial_1_");
    for (const char* field : {"rodzaj", "regon", "miejsce"})
        WriteText(annex, text + QString::fromLatin1(field), QString());
    WriteCell(annex, amount + QStringLiteral("przychod"), 0);
    WriteCell(annex, amount + QStringLiteral("koszt"), 0);
    annex->SaveData();
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::ClearCardFromForms()
{
    TwzfmKreatorKrok::ClearCardFromForms();
    // CardNumber % 2 + 1 turns card 3 into row 2 of its annex; PIT-28 cards have no row to clear
    // here.
    if (FormKind == FormKind::PIT36 || FormKind == FormKind::PIT36L)
        ClearPitBRow(CardAnnex(), CardNumber % ActivitiesPerPitB + 1);
}

void TfmKreatorKrok_DaneDotyczaceDzialalnGosp::RemoveCard()
{
    TfmKreatorKrok_DzialalnoscGospodarcza* owner = TfmKreatorKrok_DzialalnoscGospodarcza::Of(*this);
    // Without an owning activity step, the card is left in place.
    if (!owner)
        return;
    // The card is removed through the step list using both steps' positions and the owner's
    // activity count for this kind and person.
    List->RemoveCard(IndexInList(), owner->IndexInList(), owner->ActivityCounter(FormKind, Person), false);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneDotyczaceDzialalnGosp);
