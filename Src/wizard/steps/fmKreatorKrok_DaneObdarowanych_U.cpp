/*
 * Builds and runs one wizard card for a single donee: the recipient's name and address, the kind
 * of donation picked from four radio buttons, and the amounts given by the taxpayer and, when a
 * spouse is chosen, by the spouse. The constructor lays out the widgets. WireControls attaches the
 * country and postal-code drop-downs once a database is available, and picking a postal code fills
 * the town, post office and code from the code table. TransferToForms writes the card into donee
 * row CardNumber mod 5 + 1 of PIT/O annex CardNumber div 5, then sums the amounts of every donee
 * card in the list, by kind, into the totals of annex 0. ClearCardFromForms blanks the card's row.
 */
#include "fmKreatorKrok_DaneObdarowanych_U.h"

#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_ZrodlaUlgOdliczen_U.h"

#include <QSpinBox>
#include "ProgramServices_U.h"
#include "dmBazaDanych_U.h"
#include "frmKodyPocztBrow_U.h"
#include "frmKrajeBrow_U.h"
#include "frmKreator_U.h"
#include "wzForma_U.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>

using namespace steps;

namespace {

// Prefix of the object names of this step's widgets; the form cells written in TransferToForms use
// the bare names without it.
const QString P = QStringLiteral("kre_DaneObdarowanych_");
// Donee rows per PIT/O annex: card numbers 0–4 go to annex 0, 5–9 to annex 1, and so on.
constexpr int DoneesPerAnnex = 5;
// Totals of the first PIT/O by kind of donation.
const char* const Totals[4] = {"darowizny_art26", "darowizny_kultu", "darowizny_krwiodawstwa", "darowizny"};

} // namespace

TfmKreatorKrok_DaneObdarowanych::TfmKreatorKrok_DaneObdarowanych()
{
    QFrame* header = QuestionPanel(*this, P + QStringLiteral("pan_naglowek"));
    QWidget* buttons = Row(header);
    // Clicking it calls RemoveCard, through the connection made at the end of the constructor.
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    // The stretch after the button keeps it at the left edge of the header row.
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    QFrame* donee = QuestionPanel(*this, P + QStringLiteral("pan_dane"), QStringLiteral("Dane obdarowanego"));
    QWidget* grid = new QWidget(donee);
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    donee->layout()->addWidget(grid);
    int row = 0;
    // Adds a caption in column 0 and an edit spanning columns 1–2 on the current row, then moves
    // to the next row. The edit takes at most length characters and is at most 380 pixels wide for
    // lengths over 30, else 220: the 128-character name gets 380, the 30-character town 220.
    auto edit = [&](const QString& name, const QString& caption, int length) {
        g->addWidget(new QLabel(caption, grid), row, 0);
        auto* e = new QLineEdit(grid);
        e->setObjectName(name);
        e->setMaxLength(length);
        e->setMaximumWidth(length > 30 ? 380 : 220);
        g->addWidget(e, row++, 1, 1, 2);
        return e;
    };
    kre_DaneObdarowanych_kom_pitO_nazwa_darowizna
        = edit(P + QStringLiteral("kom_pitO_nazwa_darowizna"), QStringLiteral("Nazwa pełna: *"), 128);
    // The country is a combo in column 1 only, which leaves column 2 for the button that empties
    // it.
    g->addWidget(new QLabel(QStringLiteral("Kraj: *"), grid), row, 0);
    kre_DaneObdarowanych_kom_pitO_kraj_darowizna = new TTorvanComboString(grid);
    kre_DaneObdarowanych_kom_pitO_kraj_darowizna->setObjectName(P + QStringLiteral("kom_pitO_kraj_darowizna"));
    kre_DaneObdarowanych_kom_pitO_kraj_darowizna->setFixedWidth(220);
    g->addWidget(kre_DaneObdarowanych_kom_pitO_kraj_darowizna, row, 1);
    auto* clear = new TTorvanButton(QString(), grid);
    clear->setObjectName(P + QStringLiteral("ster_pitO_kraj_darowizna_usun"));
    clear->setText(QStringLiteral("usuń"));
    g->addWidget(clear, row++, 2);
    kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna
        = edit(P + QStringLiteral("kom_pitO_miejscowosc_darowizna"), QStringLiteral("Miejscowość: *"), 30);
    kre_DaneObdarowanych_kom_pitO_ulica_darowizna = edit(P + QStringLiteral("kom_pitO_ulica_darowizna"), QStringLiteral("Ulica:"), 30);
    kre_DaneObdarowanych_kom_pitO_nr_domu_darowizna
        = edit(P + QStringLiteral("kom_pitO_nr_domu_darowizna"), QStringLiteral("Nr domu:"), 10);
    kre_DaneObdarowanych_kom_pitO_nr_lokalu_darowizna
        = edit(P + QStringLiteral("kom_pitO_nr_lokalu_darowizna"), QStringLiteral("Nr lokalu:"), 10);
    kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna
        = edit(P + QStringLiteral("kom_pitO_kod_poczt_darowizna"), QStringLiteral("Kod pocztowy:"), 6);
    // Beside the postal code, its list: a code picked there fills the town
    // and the post office.
    auto* code = new QWidget(grid);
    auto* codeLine = new QHBoxLayout(code);
    codeLine->setContentsMargins(0, 0, 0, 0);
    // edit() already put the postal-code edit in the grid and advanced row. It is taken out again
    // and reparented into a small row widget so the list button can sit right beside it, and that
    // row takes the edit's old place at row - 1.
    g->removeWidget(kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna);
    kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna->setParent(code);
    kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna->setFixedWidth(120);
    codeLine->addWidget(kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna);
    g->addWidget(code, row - 1, 1, 1, 2);
    edtKodPocztowyBehind = new TTorvanComboString(code);
    edtKodPocztowyBehind->setObjectName(QStringLiteral("edtKodPocztowyBehind"));
    // The combo serves only to open the list: its text can't be typed, and it takes focus only on
    // click, so Tab passes over it.
    edtKodPocztowyBehind->SetEditReadOnly(true);
    edtKodPocztowyBehind->setFixedSize(24, 22);
    edtKodPocztowyBehind->setFocusPolicy(Qt::ClickFocus);
    edtKodPocztowyBehind->setToolTip(QStringLiteral("Wybierz kod pocztowy z listy"));
    codeLine->addWidget(edtKodPocztowyBehind);
    codeLine->addStretch();
    // Leaving the combo runs PostalCodePicked, which looks up the row whose key is the combo's
    // value.
    edtKodPocztowyBehind->OnExitControl = [this](TTorvanCombo*) { PostalCodePicked(); };
    // The post office is stored under a name that repeats the step prefix.
    kre_DaneObdarowanych_kom_pitO_poczta_darowizna
        = edit(P + P + QStringLiteral("kom_pitO_poczta_darowizna"), QStringLiteral("Poczta:"), 30);
    // Column 3 is empty and takes all spare width, so the fields keep their fixed widths at the
    // left.
    g->setColumnStretch(3, 1);

    QFrame* kind = QuestionPanel(*this, P + QStringLiteral("pan_rodzaj"), QStringLiteral("Podaj kwotę darowiny"));
    Label(kind, QStringLiteral("Rodzaj darowizny"));
    QWidget* radios = new QWidget(kind);
    radios->setLayout(new QVBoxLayout);
    radios->layout()->setContentsMargins(0, 0, 0, 0);
    kind->layout()->addWidget(radios);
    // Pairs of object-name suffix and caption. Their order sets the index Kind returns and the
    // Totals entry the amounts are summed into.
    const char* const names[4][2] = {
        {"ster_pitO_darowizna_organizacje_zadan_publicznych",
         "organizacjom na prowadzoną przez nie działalność pożytku publicznego\nw sferze zadań publicznych, o których "
         "mowa w art. 26 ust. 1 pkt 9\nlit.a ustawy"},
        {"ster_pitO_darowizna_art26_ust1_pkt9", "na cele kultu religijnego, o których mowa w art. 26 ust. 1 pkt 9 lit.b\nustawy"},
        {"ster_pitO_darowizna_krwiodastwo", "na cele krwiodawstwa, o których mowa w art. 26 ust. 1 pkt 9 lit.c\nustawy"},
        {"ster_pitO_darowizna_odrebne_ustawy", "Darowizny wynikające z odrębnych ustaw"},
    };
    for (int k = 0; k < 4; ++k) {
        kinds[k] = Add<QRadioButton>(radios, P + QString::fromLatin1(names[k][0]), QString::fromUtf8(names[k][1]));
        // Each click reports a change through ValueChanged with a null control, not with the radio
        // button that was clicked.
        connect(kinds[k], &QRadioButton::clicked, this, [this] { ValueChanged(nullptr); });
    }
    QWidget* bloodHelp = Row(kind);
    Label(bloodHelp, QStringLiteral("Jak wyliczyć kwotę odliczenia na cele krwiodawstwa?"))->setWordWrap(false);
    PictureButton(bloodHelp, P + QStringLiteral("imgpytanie_1"), QStringLiteral("darowizny_krwi"));
    static_cast<QHBoxLayout*>(bloodHelp->layout())->addStretch();

    QFrame* taxpayer = QuestionPanel(*this, P + QStringLiteral("pan_pitO_kwota_podatnik_darowizna"));
    kre_DaneObdarowanych_kom_pitO_kwota_podatnik_darowizna
        = relief::AmountRow(taxpayer, P + QStringLiteral("kom_pitO_kwota_podatnik_darowizna"), QStringLiteral("Kwota darowizny podatnika: *"));
    // The spouse's amount has a panel of its own so that PrepareControls can hide all of it when
    // no spouse is chosen.
    kre_DaneObdarowanych_pan_pitO_kwota_malzonek_darowizna
        = QuestionPanel(*this, P + QStringLiteral("pan_pitO_kwota_malzonek_darowizna"));
    kre_DaneObdarowanych_kom_pitO_kwota_malzonek_darowizna
        = relief::AmountRow(kre_DaneObdarowanych_pan_pitO_kwota_malzonek_darowizna, P + QStringLiteral("kom_pitO_kwota_malzonek_darowizna"),
                 QStringLiteral("Kwota darowizny małżonka: *"));

    // Only the country is emptied. Since IsComplete requires a country, the card stays incomplete
    // until another one is chosen.
    connect(clear, &QPushButton::clicked, this, [this] { kre_DaneObdarowanych_kom_pitO_kraj_darowizna->SetValue(QString()); });
    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

// The caption is the donee's trimmed name, or "<CardNumber + 1> obdarowany" while the name is
// blank, followed by an optional person prefix and the form's display name in parentheses; for
// example, card number 2 with no name reads "3 obdarowany (…)".
QString TfmKreatorKrok_DaneObdarowanych::GetStepCaption() const
{
    QString prefix;
    // The prefix appears only for the PIT28 form kind with a spouse chosen; Person 2 gives the
    // spouse's prefix, and any other value gives the taxpayer's.
    if (steps::SpouseChosen(*this) && FormKind == FormKind::PIT28)
        prefix = Person == 2 ? QStringLiteral("małż. ") : QStringLiteral("pod. ");
    const QString form = QStringLiteral("(") + FormDisplayNames[FormKind] + QStringLiteral(")");
    const QString name = kre_DaneObdarowanych_kom_pitO_nazwa_darowizna->text().trimmed();
    if (!name.isEmpty())
        return (name + u' ' + prefix + form).trimmed();
    return (QString::number(CardNumber + 1) + QStringLiteral(" obdarowany ") + prefix + form).trimmed();
}

// Only the name, country and town count, each after trimming, so a name made only of spaces leaves
// the card incomplete. The street, numbers, code, post office and amounts may stay empty.
bool TfmKreatorKrok_DaneObdarowanych::IsComplete()
{
    return !kre_DaneObdarowanych_kom_pitO_nazwa_darowizna->text().trimmed().isEmpty()
           && !kre_DaneObdarowanych_kom_pitO_kraj_darowizna->Value().trimmed().isEmpty()
           && !kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna->text().trimmed().isEmpty();
}

void TfmKreatorKrok_DaneObdarowanych::SetDefaults()
{
    // The base defaults run first, then the first kind is ticked and the country set to POLSKA, so
    // a new card is complete once it has a name and a town.
    TwzfmKreatorKrok::SetDefaults();
    kinds[0]->setChecked(true);
    kre_DaneObdarowanych_kom_pitO_kraj_darowizna->SetValue(QStringLiteral("POLSKA"));
}

void TfmKreatorKrok_DaneObdarowanych::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Hiding the spouse panel changes nothing in the forms: TransferToForms still writes the
    // spouse amount into the card's row.
    kre_DaneObdarowanych_pan_pitO_kwota_malzonek_darowizna->setVisible(steps::SpouseChosen(*this));
}

void TfmKreatorKrok_DaneObdarowanych::WireControls()
{
    TwzfmKreatorKrok::WireControls();
    // The country list is the country's drop-down.
    TTorvanComboString* country = kre_DaneObdarowanych_kom_pitO_kraj_darowizna;
    // Each drop-down is created only when a host with a database exists and the combo has none
    // yet, so wiring the controls again never builds a second form for the same combo.
    if (Host && Host->Services().Database && !country->DropDownForm())
        country->SetDropDownForm(TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), country, Host->Services().Modal,
                                                                       Host->Services().Messages,
                                                                       *Host->Services().Database));
    if (Host && Host->Services().Database && !edtKodPocztowyBehind->DropDownForm())
        edtKodPocztowyBehind->SetDropDownForm(TwzForma::CreateDropDown<TfrmKodyPocztBrow>(
            this, QString(), edtKodPocztowyBehind, Host->Services().Modal, Host->Services().Messages,
            *Host->Services().Database));
}

void TfmKreatorKrok_DaneObdarowanych::FocusFirstField()
{
    TwzfmKreatorKrok::FocusFirstField();
    kre_DaneObdarowanych_kom_pitO_nazwa_darowizna->setFocus();
}

void TfmKreatorKrok_DaneObdarowanych::PostalCodePicked()
{
    // Without a database there is no table to read, and the address stays as typed.
    if (!Host || !Host->Services().Database)
        return;
    QSqlQuery q(Host->Services().Database->Database());
    q.prepare(QStringLiteral("SELECT PNA, MIEJSCOWOSC, GMINA FROM SLOW_KODYPOCZT WHERE ID = ?"));
    // The combo's value is read as the row's ID; text that isn't a number converts to 0.
    q.addBindValue(edtKodPocztowyBehind->Value().toLongLong());
    // A code the list does not hold changes nothing.
    if (!q.exec() || !q.next())
        return;
    // The street and the house and flat numbers belong to the old address, so they are emptied
    // along with the town and the post office before the new values go in.
    for (QLineEdit* e : {kre_DaneObdarowanych_kom_pitO_poczta_darowizna, kre_DaneObdarowanych_kom_pitO_ulica_darowizna,
                         kre_DaneObdarowanych_kom_pitO_nr_domu_darowizna, kre_DaneObdarowanych_kom_pitO_nr_lokalu_darowizna,
                         kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna})
        e->clear();
    // Columns are read by their position in the SELECT: 0 (PNA) goes to the code, 1 (MIEJSCOWOSC)
    // to the town, and 2 (GMINA) to the post office.
    kre_DaneObdarowanych_kom_pitO_poczta_darowizna->setText(q.value(2).toString());
    kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna->setText(q.value(1).toString());
    kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna->setText(q.value(0).toString());
    // The change is reported as coming from the list combo, once all three fields hold their new
    // text.
    ValueChanged(edtKodPocztowyBehind);
}

int TfmKreatorKrok_DaneObdarowanych::Kind() const
{
    // Only the first three buttons are tested, so 3 is returned both when the last button is
    // ticked and when no button is ticked at all.
    for (int k = 0; k < 3; ++k)
        if (kinds[k]->isChecked())
            return k;
    return 3;
}

TQvrReport* TfmKreatorKrok_DaneObdarowanych::CardForm() const { return steps::FormOf(*this, FormKind, Person); }

TQvrReport* TfmKreatorKrok_DaneObdarowanych::CardAnnex() const
{
    // The annex index is CardNumber / 5: card 7 lands in annex 1 and card 4 in annex 0. When the
    // result is null, both callers skip the card's row.
    return relief::AnnexOf(CardForm(), FormKind::PITO, Person, CardNumber / DoneesPerAnnex);
}

void TfmKreatorKrok_DaneObdarowanych::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    if (TQvrReport* annex = CardAnnex()) {
        annex->SaveData();
        // Row suffix within the annex: card 7 gives r = 7 % 5 + 1 = 3, so its name goes to cell
        // kom_pitO_nazwa_darowizna3.
        const QString r = QString::number(CardNumber % DoneesPerAnnex + 1);
        const std::pair<const char*, QString> texts[] = {
            {"kom_pitO_nazwa_darowizna", kre_DaneObdarowanych_kom_pitO_nazwa_darowizna->text()},
            {"kom_pitO_kraj_darowizna", kre_DaneObdarowanych_kom_pitO_kraj_darowizna->Value()},
            {"kom_pitO_miejscowosc_darowizna", kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna->text()},
            {"kom_pitO_ulica_darowizna", kre_DaneObdarowanych_kom_pitO_ulica_darowizna->text()},
            {"kom_pitO_nr_domu_darowizna", kre_DaneObdarowanych_kom_pitO_nr_domu_darowizna->text()},
            {"kom_pitO_nr_lokalu_darowizna", kre_DaneObdarowanych_kom_pitO_nr_lokalu_darowizna->text()},
            {"kom_pitO_kod_poczt_darowizna", kre_DaneObdarowanych_kom_pitO_kod_poczt_darowizna->text()},
            {"kom_pitO_poczta_darowizna", kre_DaneObdarowanych_kom_pitO_poczta_darowizna->text()},
        };
        for (const auto& [cell, text] : texts)
            WriteText(annex, QString::fromLatin1(cell) + r, text);
        WriteCell(annex, QStringLiteral("kom_pitO_kwota_podatnik_darowizna") + r,
                  kre_DaneObdarowanych_kom_pitO_kwota_podatnik_darowizna->Value());
        WriteCell(annex, QStringLiteral("kom_pitO_kwota_malzonek_darowizna") + r,
                  kre_DaneObdarowanych_kom_pitO_kwota_malzonek_darowizna->Value());
    }
    // The totals live only in annex 0. They are written even when this card's own annex is a
    // different one, and skipped when annex 0 is missing.
    TQvrReport* first = relief::AnnexOf(CardForm(), FormKind::PITO, Person, 0);
    if (!first)
        return;
    // Every card of the list counts, whatever its return.
    double taxpayer[4] = {}, spouse[4] = {};
    // The sums start from zero on every transfer, so a card whose amount or kind changed is
    // counted correctly without removing its old values.
    for (TwzfmKreatorKrok* s : List->Steps())
        if (auto* card = qobject_cast<TfmKreatorKrok_DaneObdarowanych*>(s)) {
            taxpayer[card->Kind()] += card->kre_DaneObdarowanych_kom_pitO_kwota_podatnik_darowizna->Value();
            spouse[card->Kind()] += card->kre_DaneObdarowanych_kom_pitO_kwota_malzonek_darowizna->Value();
        }
    // Spouse totals are written only for the PIT36 and PIT37 form kinds with a spouse chosen;
    // otherwise the spouse cells of annex 0 are left as they were.
    const bool withSpouse = steps::SpouseChosen(*this) && (FormKind == FormKind::PIT36 || FormKind == FormKind::PIT37);
    for (int k = 0; k < 4; ++k) {
        // Cell names join the kind's Totals entry with the person: kind 2 gives
        // kom_pitO_darowizny_krwiodawstwa_podatnik.
        WriteCell(first, QStringLiteral("kom_pitO_%1_podatnik").arg(QLatin1String(Totals[k])), taxpayer[k]);
        if (withSpouse)
            WriteCell(first, QStringLiteral("kom_pitO_%1_malzonek").arg(QLatin1String(Totals[k])), spouse[k]);
    }
}

void TfmKreatorKrok_DaneObdarowanych::ClearCardFromForms()
{
    // Blanks the same eight text cells and two amount cells that TransferToForms fills in this
    // card's row, then saves the annex. The totals in annex 0 are not recomputed here.
    TQvrReport* annex = CardAnnex();
    if (!annex)
        return;
    const QString r = QString::number(CardNumber % DoneesPerAnnex + 1);
    for (const char* cell : {"kom_pitO_nazwa_darowizna", "kom_pitO_kraj_darowizna", "kom_pitO_miejscowosc_darowizna",
                             "kom_pitO_ulica_darowizna", "kom_pitO_nr_domu_darowizna", "kom_pitO_nr_lokalu_darowizna",
                             "kom_pitO_kod_poczt_darowizna", "kom_pitO_poczta_darowizna"})
        WriteText(annex, QString::fromLatin1(cell) + r, QString());
    WriteCell(annex, QStringLiteral("kom_pitO_kwota_podatnik_darowizna") + r, 0);
    WriteCell(annex, QStringLiteral("kom_pitO_kwota_malzonek_darowizna") + r, 0);
    annex->SaveData();
}

void TfmKreatorKrok_DaneObdarowanych::RemoveCard()
{
    // Removing the card needs the sources step that owns it; without an owner the button does
    // nothing.
    TfmKreatorKrok_ZrodlaUlgOdliczen* owner = TfmKreatorKrok_ZrodlaUlgOdliczen::Of(*this);
    if (!owner)
        return;
    // The owner's donee-count control is passed together with both steps' indexes in the list.
    List->RemoveCard(IndexInList(), owner->IndexInList(),
                     owner->kre_ZrodlaUlgOdliczen_ster_pitO_liczba_obdarowanych_pit36_37_28, false);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneObdarowanych);
