/*
 * Builds a card for a scientific unit in basic research and writes its name and address into a
 * PIT/BR. The constructor lays the fields out in a two-column grid. SetDefaults sets the country
 * to POLSKA, and WireControls attaches the country drop-down list once a host with a database is
 * present. TransferToForms writes the pairs from Texts into one unit row of an annex that the
 * research-relief step finds. ClearRow empties the same eleven cells. RemoveCard goes through that
 * relief step and passes its counter of units.
 */
#include "fmKreatorKrok_DaneJednostkiNaukowej_U.h"

#include "FormKinds_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_OdliczenieKosztowBadawczych_U.h"
#include "frmKrajeBrow_U.h"
#include "frmKreator_U.h"
#include "wzForma_U.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

using namespace steps;

namespace {

// Prefix of every control name on this card.
const QString P = QStringLiteral("kre_DaneJednostkiNaukowej_");

} // namespace

TfmKreatorKrok_DaneJednostkiNaukowej::TfmKreatorKrok_DaneJednostkiNaukowej()
{
    QFrame* header = QuestionPanel(*this, P + QStringLiteral("pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    // The grid holds captions in column 0 and fields in column 1. Column 2 is set to stretch at
    // the end, so the spare width goes there.
    QFrame* unit = QuestionPanel(*this, P + QStringLiteral("pan_dane"), QStringLiteral("Dane jednostki naukowej"));
    QWidget* grid = new QWidget(unit);
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    unit->layout()->addWidget(grid);
    int row = 0;
    // Places a caption in the current row without advancing it; the field added next moves the
    // grid on to the following row.
    auto caption = [&](const QString& text) { g->addWidget(new QLabel(text, grid), row, 0); };
    // Each edit is named P + kom_pitBR_jednostka_ + rest and capped at length characters. Edits
    // over 30 characters, such as the 128-character name, get up to 380 px; the rest get up to 220
    // px.
    auto edit = [&](const char* rest, const QString& text, int length) {
        caption(text);
        auto* e = new QLineEdit(grid);
        e->setObjectName(P + QStringLiteral("kom_pitBR_jednostka_") + QLatin1String(rest));
        e->setMaxLength(length);
        e->setMaximumWidth(length > 30 ? 380 : 220);
        g->addWidget(e, row++, 1);
        return e;
    };
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nazwa = edit("nazwa", QStringLiteral("Nazwa pełna:"), 128);
    caption(QStringLiteral("Kraj:"));
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj = new TTorvanComboString(grid);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj->setObjectName(P + QStringLiteral("kom_pitBR_jednostka_kraj"));
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj->setFixedWidth(220);
    // The country combo fills column 1 of the country row and advances the grid row, just as the
    // edit lambda does.
    g->addWidget(kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj, row++, 1);
    caption(QStringLiteral("Województwo:"));
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo = new QComboBox(grid);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo->setObjectName(P + QStringLiteral("kom_pitBR_jednostka_wojewodztwo"));
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo->addItems(
        {QStringLiteral("dolnośląskie"), QStringLiteral("kujawsko-pomorskie"), QStringLiteral("lubelskie"),
         QStringLiteral("lubuskie"), QStringLiteral("łódzkie"), QStringLiteral("małopolskie"), QStringLiteral("mazowieckie"),
         QStringLiteral("opolskie"), QStringLiteral("podkarpackie"), QStringLiteral("podlaskie"), QStringLiteral("pomorskie"),
         QStringLiteral("śląskie"), QStringLiteral("świętokrzyskie"), QStringLiteral("warmińsko-mazurskie"),
         QStringLiteral("wielkopolskie"), QStringLiteral("zachodniopomorskie")});
    // No voivodeship is selected at first. currentText() is then empty, so an untouched card
    // writes an empty voivodeship cell.
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo->setCurrentIndex(-1);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo->setFixedWidth(220);
    g->addWidget(kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo, row++, 1);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_miejscowosc = edit("miejscowosc", QStringLiteral("Miejscowość:"), 30);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_powiat = edit("powiat", QStringLiteral("Powiat:"), 30);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_gmina = edit("gmina", QStringLiteral("Gmina"), 30);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_ulica = edit("ulica", QStringLiteral("Ulica:"), 30);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nr_domu = edit("nr_domu", QStringLiteral("Nr domu:"), 10);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nr_lokalu = edit("nr_lokalu", QStringLiteral("Nr lokalu:"), 10);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kod_poczt = edit("kod_poczt", QStringLiteral("Kod pocztowy:"), 6);
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_poczta = edit("poczta", QStringLiteral("Poczta:"), 30);
    // Column 2 is empty and takes all remaining width, which keeps the fields from stretching.
    g->setColumnStretch(2, 1);

    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

QString TfmKreatorKrok_DaneJednostkiNaukowej::GetStepCaption() const
{
    // Person 2 is labelled as the spouse, and any other value as the taxpayer.
    const QString person = Person == 2 ? QStringLiteral("małż. ") : QStringLiteral("pod. ");
    const QString form = u'(' + FormDisplayNames[FormKind] + u')';
    const QString name = kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nazwa->text().trimmed();
    // A typed name replaces the card number in the caption. With an empty name and CardNumber 0
    // the caption is "1 jednostka naukowa pod. (…)".
    if (!name.isEmpty())
        return (name + u' ' + person + form).trimmed();
    return (QString::number(CardNumber + 1) + QStringLiteral(" jednostka naukowa ") + person + form).trimmed();
}

void TfmKreatorKrok_DaneJednostkiNaukowej::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // The country defaults to POLSKA whenever the card's defaults are set.
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj->SetValue(QStringLiteral("POLSKA"));
}

void TfmKreatorKrok_DaneJednostkiNaukowej::WireControls()
{
    TwzfmKreatorKrok::WireControls();
    TTorvanComboString* country = kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj;
    // The drop-down is created only when a host with a database exists, and only once; later calls
    // find it set and skip.
    if (Host && Host->Services().Database && !country->DropDownForm())
        country->SetDropDownForm(TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), country, Host->Services().Modal,
                                                                       Host->Services().Messages,
                                                                       *Host->Services().Database));
}

void TfmKreatorKrok_DaneJednostkiNaukowej::FocusFirstField()
{
    TwzfmKreatorKrok::FocusFirstField();
    // The base focus runs first, so the name field ends up with the focus.
    kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nazwa->setFocus();
}

QList<std::pair<QString, QString>> TfmKreatorKrok_DaneJednostkiNaukowej::Texts() const
{
    // Pairs each cell stem with its control's value; TransferToForms appends the row number, as in
    // kom_pitbr_nazwa_jn_2. ClearRow repeats the same eleven stems, so both lists must change
    // together.
    return {
        {QStringLiteral("kom_pitbr_nazwa_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nazwa->text()},
        {QStringLiteral("kom_pitbr_kraj_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kraj->Value()},
        {QStringLiteral("kom_pitbr_wojew_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_wojewodztwo->currentText()},
        {QStringLiteral("kom_pitbr_miasto_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_miejscowosc->text()},
        {QStringLiteral("kom_pitbr_powiat_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_powiat->text()},
        {QStringLiteral("kom_pitbr_gmina_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_gmina->text()},
        {QStringLiteral("kom_pitbr_ulica_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_ulica->text()},
        {QStringLiteral("kom_pitbr_dom_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nr_domu->text()},
        {QStringLiteral("kom_pitbr_lokal_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_nr_lokalu->text()},
        {QStringLiteral("kom_pitbr_kod_poczt_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_kod_poczt->text()},
        {QStringLiteral("kom_pitbr_poczta_jn_"), kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_poczta->text()},
    };
}

void TfmKreatorKrok_DaneJednostkiNaukowej::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The relief step finds the PIT/BR with index CardNumber / 3 for this card's person. For
    // example, card 4 goes to annex index 1, row 4 % 3 + 1 = 2.
    TQvrReport* annex = TfmKreatorKrok_OdliczenieKosztowBadawczych::BusinessAnnex(*this, FormKind::PITBR,
                                                                                 CardNumber / RowsPerAnnex);
    // Without that annex nothing is written.
    if (!annex)
        return;
    const QString r = QString::number(CardNumber % RowsPerAnnex + 1);
    for (const auto& [stem, text] : Texts())
        WriteText(annex, stem + r, text);
}

// Writes an empty text into each of the row's eleven cells; row is 1 to 3, as TransferToForms
// computes it.
void TfmKreatorKrok_DaneJednostkiNaukowej::ClearRow(TQvrReport* annex, int row)
{
    const QString r = QString::number(row);
    for (const char* stem : {"kom_pitbr_nazwa_jn_", "kom_pitbr_kraj_jn_", "kom_pitbr_wojew_jn_", "kom_pitbr_miasto_jn_",
                             "kom_pitbr_powiat_jn_", "kom_pitbr_gmina_jn_", "kom_pitbr_ulica_jn_", "kom_pitbr_dom_jn_",
                             "kom_pitbr_lokal_jn_", "kom_pitbr_kod_poczt_jn_", "kom_pitbr_poczta_jn_"})
        WriteText(annex, QString::fromLatin1(stem) + r, QString());
}

void TfmKreatorKrok_DaneJednostkiNaukowej::RemoveCard()
{
    // A card is removed only through its owning relief step of the same person and return; without
    // that owner the button does nothing.
    TfmKreatorKrok_OdliczenieKosztowBadawczych* owner = TfmKreatorKrok_OdliczenieKosztowBadawczych::Of(*this);
    if (!owner)
        return;
    // The owner's counter of units is passed along with the card's list index and the owner's list
    // index.
    List->RemoveCard(IndexInList(), owner->IndexInList(), owner->kre_OdliczenieKosztowBadawczych_ster_pit36_liczba_jednostek_pod,
                     false);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneJednostkiNaukowej);
