/*
 * Builds and fills the lump-sum step of one person's PIT-28. It covers the amount paid for January
 * to November, the lump sum due for each of those months, the year and 20% share under the art. 21
 * exemption, the exemption answer and the December amount. The constructor lays out the panels in
 * that order and names each control by the prefix plus its field name. TransferToForms runs the
 * base's transfer, then copies the values into the PIT-28 of the step's Person, writing nothing
 * more if that person has no PIT-28. IsComplete holds the step back until one exemption answer is
 * chosen.
 */
#include "fmKreatorKrok_KwotyRyczaltu_U.h"

#include "Cells_PIT28.h"
#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace steps;

namespace {

const QString P = QStringLiteral("kre_KwotyRyczaltu_");
// Both tables are indexed by month number, 1 to 11, with index 0 unused; the numeral ends both the
// control names and the PIT-28 cell names, so April becomes kom_pit28_ryczalt_IV.
const char* const Roman[12] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI"};
const char* const Months[12] = {"",       "styczeń",  "luty",      "marzec", "kwiecień", "maj",
                                "czerwiec", "lipiec", "sierpień", "wrzesień", "październik", "listopad"};
// Answer i's name suffix and its PIT-28 flag cell share index i, in the same order as the radio
// captions built in the constructor.
const char* const Exemption[3] = {"tak_calosc", "tak_czesc", "nie"};
const char* const ExemptionCells[3] = {"kom_pit28_zwolnieni_art21_ust613_1", "kom_pit28_zwolnieni_art21_ust613_2",
                                       "kom_pit28_zwolnieni_art21_ust613_3"};

// A money field with two decimal places and a fixed 24-pixel height; the monthly fields pass a
// width of 80, the other amounts keep the default 160.
TTorvanComboFloat* amount(QWidget* parent, const QString& name, int width = 160)
{
    auto* c = new TTorvanComboFloat(parent);
    c->setObjectName(name);
    c->SetDecimalPlaces(2);
    c->setFixedSize(width, 24);
    return c;
}

} // namespace

TfmKreatorKrok_KwotyRyczaltu::TfmKreatorKrok_KwotyRyczaltu()
{
    QFrame* paid = QuestionPanel(*this, P + QStringLiteral("pan_pit28_kwota_wplaconego_ryczaltu"),
                                 QStringLiteral("Podaj kwotę wpłaconego ryczałtu za miesiące od stycznia do listopada roku "
                                                "podatkowego lub za I, II i III kwartał roku podatkowego"));
    kom_pit28_kwota_wplaconego_ryczaltu
        = Amount(paid, P + QStringLiteral("kom_pit28_kwota_wplaconego_ryczaltu"), QStringLiteral("Wpłacona kwota:"));

    QFrame* months = QuestionPanel(*this, P + QStringLiteral("pan_pit28_ryczalt"),
                                   QStringLiteral("Podaj kwoty należnego ryczałtu od przychodów ewidencjonowanych:"));
    QWidget* grid = new QWidget(months);
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    months->layout()->addWidget(grid);
    // January to June in the first line, July to November in the second;
    // each month's name above its field.
    for (int m = 1; m <= 11; ++m) {
        const int line = m <= 6 ? 0 : 2, column = (m - 1) % 6;
        g->addWidget(new QLabel(QString::fromUtf8(Months[m]), grid), line, column);
        kom_pit28_ryczalt[m] = amount(grid, P + QStringLiteral("kom_pit28_ryczalt_") + QLatin1String(Roman[m]), 80);
        g->addWidget(kom_pit28_ryczalt[m], line + 1, column);
    }
    // The empty seventh column takes the spare width, which keeps the six month columns packed to
    // the left.
    g->setColumnStretch(6, 1);

    QFrame* art21 = QuestionPanel(*this, P + QStringLiteral("pan_pit28_art21"));
    QLabel* art21Text = TextRow(art21,
                                QStringLiteral("Podaj 20% należnego ryczałtu wykazanego w zeznaniu składanym za rok "
                                               "podatkowy objęty zwolnieniem, o którym mowa w art.21 ust.6-13 ustawy"),
                                true);
    HelpButton(art21Text->parentWidget(), P + QStringLiteral("par_Art_21_ust_6_13_numer_1"));
    QWidget* yearRow = Row(art21);
    Label(yearRow, QStringLiteral("Rok:"))->setFixedWidth(160);
    kom_pit28_art21_rok = Add<QComboBox>(yearRow, P + QStringLiteral("kom_pit28_art21_rok"));
    // The empty first item means no year was picked; YearTextToInt turns it into 0.
    kom_pit28_art21_rok->addItem(QString());
    for (int year = 2010; year <= 2017; ++year)
        kom_pit28_art21_rok->addItem(QString::number(year));
    kom_pit28_art21_rok->setFixedWidth(100);
    static_cast<QHBoxLayout*>(yearRow->layout())->addStretch();
    QWidget* shareRow = Row(art21);
    Label(shareRow, QStringLiteral("20% należnego ryczałtu:"))->setFixedWidth(160);
    kom_pit28_art21_kwota = amount(shareRow, P + QStringLiteral("kom_pit28_art21_kwota"));
    shareRow->layout()->addWidget(kom_pit28_art21_kwota);
    static_cast<QHBoxLayout*>(shareRow->layout())->addStretch();

    QFrame* exempt = QuestionPanel(*this, P + QStringLiteral("pan_pit28_dodaj_przychody_ewident"));
    QLabel* exemptText = TextRow(exempt,
                                 QStringLiteral("Zaznacz czy korzystasz ze zwolnienia w roku podatkowym, o którym mowa "
                                                "w art.21 ust.6-13 ustawy"),
                                 true);
    HelpButton(exemptText->parentWidget(), P + QStringLiteral("par_Art_21_ust_6_13_numer_2"));
    // One answer a line, so that the page stays narrow.
    QWidget* answers = new QWidget(exempt);
    answers->setLayout(new QVBoxLayout);
    answers->layout()->setContentsMargins(0, 0, 0, 0);
    exempt->layout()->addWidget(answers);
    const char* const captions[3] = {"tak, od całości przychodów", "tak, od części przychodów", "nie"};
    for (int i = 0; i < 3; ++i) {
        kom_pit28_dodaj_przychody_ewident[i] = Add<QRadioButton>(
            answers, P + QStringLiteral("kom_pit28_dodaj_przychody_ewident_") + QLatin1String(Exemption[i]),
            QString::fromUtf8(captions[i]));
        // Each click passes a null argument to the base's ValueChanged; IsComplete reads the
        // checked state of these same buttons.
        connect(kom_pit28_dodaj_przychody_ewident[i], &QRadioButton::clicked, this, [this] { ValueChanged(nullptr); });
    }

    QFrame* december = QuestionPanel(*this, P + QStringLiteral("pan_pit28_ryczalt_XII"),
                                     QStringLiteral("Podaj kwotę należnego ryczałtu od przychodów ewidencjonowanych za "
                                                    "grudzień lub za IV kwartał roku podatkowego"));
    kom_pit28_ryczalt_XII = Amount(december, P + QStringLiteral("kom_pit28_ryczalt_XII"), QStringLiteral("Należna kwota:"));
}

QString TfmKreatorKrok_KwotyRyczaltu::GetStepCaption() const
{
    // Trimming drops the trailing space when PersonWord gives an empty text.
    return (QStringLiteral("Kwoty ryczałtu ") + PersonWord(*this)).trimmed();
}

bool TfmKreatorKrok_KwotyRyczaltu::IsComplete()
{
    // Returns true as soon as any of the three answers is checked, and false when none is.
    for (QRadioButton* answer : kom_pit28_dodaj_przychody_ewident)
        if (answer->isChecked())
            return true;
    return false;
}

int TfmKreatorKrok_KwotyRyczaltu::YearTextToInt(const QString& text)
{
    // QString::toInt gives 0 both for an empty text and for text that is not a number; " 2015 "
    // gives 2015.
    return text.trimmed().toInt();
}

void TfmKreatorKrok_KwotyRyczaltu::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TQvrReport* pit28 = FormOf(FormKind::PIT28, Person);
    if (!pit28)
        return;
    namespace C = cells::PIT28;
    WriteCell(pit28, C::kom_pit28_kwota_wplaconego_ryczaltu, kom_pit28_kwota_wplaconego_ryczaltu->Value());
    // Month m goes to the cell named with Roman[m], so January lands in kom_pit28_ryczalt_I and
    // November in kom_pit28_ryczalt_XI.
    for (int m = 1; m <= 11; ++m)
        WriteCell(pit28, QStringLiteral("kom_pit28_ryczalt_") + QLatin1String(Roman[m]), kom_pit28_ryczalt[m]->Value());
    // The year is stored as an integer, 0 when the empty item is selected.
    pit28->FindCell(C::kom_pit28_art21_rok)->SetValueAsInteger(YearTextToInt(kom_pit28_art21_rok->currentText()));
    WriteCell(pit28, C::kom_pit28_art21_kwota, kom_pit28_art21_kwota->Value());
    // Each of the three flag cells is passed its own button's checked state, so the two unchosen
    // answers are written as false.
    for (int i = 0; i < 3; ++i)
        WriteFlag(pit28, QString::fromLatin1(ExemptionCells[i]), kom_pit28_dodaj_przychody_ewident[i]->isChecked());
    WriteCell(pit28, C::kom_pit28_ryczalt_XII, kom_pit28_ryczalt_XII->Value());
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_KwotyRyczaltu);
