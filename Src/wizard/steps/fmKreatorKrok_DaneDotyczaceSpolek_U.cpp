/*
 * Builds a partnership card and moves its data into the person's annex. The constructor lays out
 * every panel for both kinds of return, and PrepareControls shows either the PIT/B panels (PIT-36,
 * PIT-36L) or the two PIT-28B rate panels (PIT-28). TransferToForms and ClearCardFromForms work on
 * the same annex row: CardAnnex picks the annex by FormKind, Person and CardNumber divided by the
 * rows per annex, and CardRow gives the 1-based row from the remainder. A missing form or annex
 * makes both of them do nothing. The remove button hands the card back to the business-activity
 * step that owns it, together with that step's partnership counter.
 */
#include "fmKreatorKrok_DaneDotyczaceSpolek_U.h"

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

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

using namespace steps;

namespace {

// The captions of text fields are narrower than those of amounts, so that a
// text field and its note fit beside them.
constexpr int TextCaptionWidth = 240;
// Prefix of every control name on this card; the rate amounts have no member pointers and are read
// back by these names in TransferToForms.
const QString P = QStringLiteral("kre_DaneDotyczaceSpolek_");
// CardAnnex and CardRow split CardNumber by these counts. For example, card 4 is annex index 1,
// row 2 of a PIT/B (4/3 = 1, 4%3+1 = 2), but annex index 2, row 1 of a PIT-28B (4/2 = 2, 4%2+1 =
// 1).
constexpr int PartnershipsPerPitB = 3;
constexpr int PartnershipsPerPit28B = 2;
// Rates and RateTexts run in parallel: Rates[i] is the suffix of the control and cell names, and
// RateTexts[i] is its caption. The six-step loops in the constructor depend on both arrays having
// six entries.
const char* const Rates[] = {"3", "55", "85", "10", "17", "20"};
const char* const RateTexts[] = {"3%", "5,5%", "8,5%", "10%", "17%", "20%"};

// Adds a captioned line edit capped at length characters to a new row. An optional note label
// follows the edit.
QLineEdit* textRow(QWidget* panel, const QString& name, const QString& caption, int length, const QString& note = {})
{
    QWidget* row = Row(panel);
    Label(row, caption)->setFixedWidth(TextCaptionWidth);
    auto* edit = Add<QLineEdit>(row, name);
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
    // Only short edits get a trailing stretch, which keeps the edit and its note packed to the
    // left. Long edits already grow up to 360 px.
    if (length <= 20)
        static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return edit;
}

} // namespace

// Panels are built top to bottom: the header with the remove button, partnership data, PIT/B
// activity data, partnership amounts, partner amounts, and then the two PIT-28B rate panels. Which
// of them are visible is decided later in PrepareControls.
TfmKreatorKrok_DaneDotyczaceSpolek::TfmKreatorKrok_DaneDotyczaceSpolek()
{
    QFrame* bar = QuestionPanel(*this, P + QStringLiteral("pan_naglowek"));
    QWidget* buttons = Row(bar);
    // The remove button bears the activity card's name: a stored key.
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    QFrame* p = kre_DaneDotyczaceSpolek_pan_pitB_28B_spolka_dane
        = QuestionPanel(*this, P + QStringLiteral("pan_pitB_28B_spolka_dane"), QStringLiteral("Podaj dane spółki"));
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nazwa
        = textRow(p, P + QStringLiteral("kom_pitB_28B_spolka_nazwa"), QStringLiteral("Nazwa spółki:"), 127);
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial = CardAmount(p, P + QStringLiteral("kom_pitB_28B_spolka_dzial"), QStringLiteral("Udział:"));
    // The share is a percentage between 0 and 100 with up to six decimals. Its % sign is inserted
    // at position 2 of the amount's row layout.
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->SetDecimalPlaces(6);
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->SetMinValue(0);
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->SetMaxValue(100);
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->SetButtonVisible(false);
    static_cast<QHBoxLayout*>(kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->parentWidget()->layout())
        ->insertWidget(2, new QLabel(QStringLiteral("%")));
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nip
        = textRow(p, P + QStringLiteral("kom_pitB_28B_spolka_nip"), QStringLiteral("Identyfikator NIP:"), 10);
    // Digits, letters and dashes can be typed; letters make the check fail.
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nip->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9A-Za-z]*")), this));

    p = kre_DaneDotyczaceSpolek_pan_pitB_spolka_dane_dzialalnosc
        = QuestionPanel(*this, P + QStringLiteral("pan_pitB_spolka_dane_dzialalnosc"));
    kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_miejsce = textRow(
        p, P + QStringLiteral("kom_pitB_28B_spolka_miejsce"), QStringLiteral("Miejsce prowadzenia działalności:"), 80);
    kre_DaneDotyczaceSpolek_kom_pitB_spolka_regon
        = textRow(p, P + QStringLiteral("kom_pitB_spolka_regon"), QStringLiteral("Identyfikator REGON:"), 14);

    p = kre_DaneDotyczaceSpolek_pan_pitB_spolka_przychody_koszty_dochody
        = QuestionPanel(*this, P + QStringLiteral("pan_pitB_spolka_przychody_koszty_dochody"),
                        QStringLiteral("Podaj dane dotyczące przychodów, kosztów i dochodów"));
    kre_DaneDotyczaceSpolek_kom_pitB_spolka_przychod
        = CardAmount(p, P + QStringLiteral("kom_pitB_spolka_przychod"), QStringLiteral("Przychód spółki:"));
    kre_DaneDotyczaceSpolek_kom_pitB_spolka_koszt
        = CardAmount(p, P + QStringLiteral("kom_pitB_spolka_koszt"), QStringLiteral("Koszty uzyskania przychodu spółki:"));

    p = kre_DaneDotyczaceSpolek_pan_pitB_wspolnik_przychody_koszty_dochody
        = QuestionPanel(*this, P + QStringLiteral("pan_pitB_wspolnik_przychody_koszty_dochody"));
    kre_DaneDotyczaceSpolek_ster_pitB_alternatywnie_podaj_wspolnika
        = Add<QCheckBox>(p, P + QStringLiteral("ster_pitB_alternatywnie_podaj_wspolnika"),
                         QStringLiteral("Alternatywnie podaj dane dotyczące przychodów, kosztów i dochodów wspólnika"));
    kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod
        = CardAmount(p, P + QStringLiteral("ster_pitB_wspolnik_przychod"), QStringLiteral("Przychód wspólnika:"));
    kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_koszt
        = CardAmount(p, P + QStringLiteral("ster_pitB_wspolnik_koszt"), QStringLiteral("Koszty uzyskania przychodu wspólnika:"));
    // None of the four PIT/B amounts shows its combo button.
    for (TTorvanComboFloat* c : {kre_DaneDotyczaceSpolek_kom_pitB_spolka_przychod, kre_DaneDotyczaceSpolek_kom_pitB_spolka_koszt,
                                 kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod, kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_koszt})
        c->SetButtonVisible(false);

    p = kre_DaneDotyczaceSpolek_pan_pit28B_spolka_przychod = QuestionPanel(
        *this, P + QStringLiteral("pan_pit28B_spolka_przychod"),
        QStringLiteral("Podaj roczne przychody wg stawek z działalności prowadzonej w formie spółki:"));
    // Six amounts per panel, one per rate, named with P, a stem and the rate suffix (for example
    // kom_pit28B_spolka_przychod_55). TransferToForms builds the same names to read them.
    for (int i = 0; i < 6; ++i)
        CardAmount(p, P + QStringLiteral("kom_pit28B_spolka_przychod_%1").arg(QLatin1String(Rates[i])),
                   QStringLiteral("Według stawki ") + QString::fromUtf8(RateTexts[i]));
    p = kre_DaneDotyczaceSpolek_pan_pit28B_spolka_przychod_art17
        = QuestionPanel(*this, P + QStringLiteral("pan_pit28B_spolka_przychod_art17"));
    QLabel* organ = TextRow(p, QStringLiteral("Podaj roczne przychody spółki określone przez organ podatkowy w wyniku "
                                              "przeprowadzonej kontroli (na podstawie art.17):"),
                            true);
    // The help button goes into the row of the caption label rather than into the panel itself.
    HelpButton(organ->parentWidget(), P + QStringLiteral("par_Art_17"));
    for (int i = 0; i < 6; ++i)
        CardAmount(p, P + QStringLiteral("kom_pit28B_spolka_przychod_art17_%1").arg(QLatin1String(Rates[i])),
                   QStringLiteral("Według stawki ") + QString::fromUtf8(RateTexts[i]));

    // A click updates the partner fields at once and then reports a change without naming a
    // particular control.
    connect(kre_DaneDotyczaceSpolek_ster_pitB_alternatywnie_podaj_wspolnika, &QCheckBox::clicked, this, [this] {
        UpdatePartnerFields();
        ValueChanged(nullptr);
    });
    // The NIP check runs only when editing of the field is finished, not on each keystroke.
    connect(kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nip, &QLineEdit::editingFinished, this, [this] { NipLeft(); });
    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

QString TfmKreatorKrok_DaneDotyczaceSpolek::GetStepCaption() const
{
    // Cards are shown numbered from 1: CardNumber 0 gives "1 spółka ", then the person prefix and
    // the form's display name in parentheses. trimmed() drops any outer spaces.
    return (QString::number(CardNumber + 1) + QStringLiteral(" spółka ") + PersonPrefix(*this) + QStringLiteral("(")
            + FormDisplayNames[FormKind] + QStringLiteral(")"))
        .trimmed();
}

void TfmKreatorKrok_DaneDotyczaceSpolek::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The data panel is visible on every form. PIT-28 adds the two rate panels, while PIT-36 and
    // PIT-36L add the activity, partnership-amount and partner-amount panels instead.
    const bool lumpSum = FormKind == FormKind::PIT28;
    kre_DaneDotyczaceSpolek_pan_pitB_28B_spolka_dane->setVisible(true);
    for (QFrame* panel : {kre_DaneDotyczaceSpolek_pan_pitB_spolka_dane_dzialalnosc,
                          kre_DaneDotyczaceSpolek_pan_pitB_spolka_przychody_koszty_dochody,
                          kre_DaneDotyczaceSpolek_pan_pitB_wspolnik_przychody_koszty_dochody})
        panel->setVisible(!lumpSum);
    for (QFrame* panel : {kre_DaneDotyczaceSpolek_pan_pit28B_spolka_przychod, kre_DaneDotyczaceSpolek_pan_pit28B_spolka_przychod_art17})
        panel->setVisible(lumpSum);
    // Calling this here keeps the partner fields' enabled state in line with the box each time the
    // card is prepared, not only after a click.
    UpdatePartnerFields();
}

void TfmKreatorKrok_DaneDotyczaceSpolek::UpdatePartnerFields()
{
    // Disabled partner fields also get a grey background. Ticking the box clears the style sheet,
    // which restores the default look.
    const bool own = kre_DaneDotyczaceSpolek_ster_pitB_alternatywnie_podaj_wspolnika->isChecked();
    for (TTorvanComboFloat* c : {kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod, kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_koszt}) {
        c->setEnabled(own);
        c->setStyleSheet(own ? QString() : QStringLiteral("background:rgb(216,216,216);"));
    }
}

void TfmKreatorKrok_DaneDotyczaceSpolek::NipLeft()
{
    QLineEdit* nip = kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nip;
    // Nothing is asked without a host, for an empty or all-blank NIP, or for any check result
    // other than Invalid.
    if (!Host || nip->text().trimmed().isEmpty() || CheckNip(nip->text()) != IdCheck::Invalid)
        return;
    // When the question returns true, focus goes back to the NIP edit; otherwise the text is kept
    // as typed.
    if (Host->Services().Messages.AskTwoChoices(QStringLiteral("Numer NIP jest niepoprawny."), QStringLiteral("Poprawię"),
                                                 QStringLiteral("Zapisz jak jest"), 1))
        nip->setFocus();
}

TQvrReport* TfmKreatorKrok_DaneDotyczaceSpolek::CardAnnex() const
{
    // The joint PIT-36 is the taxpayer's; the spouse's annexes hang on it.
    TQvrReport* form = steps::FormOf(*this, FormKind, FormKind == FormKind::PIT36 ? 1 : Person);
    // Without the form there is no annex, so writing and clearing are both skipped.
    if (!form)
        return nullptr;
    const bool lumpSum = FormKind == FormKind::PIT28;
    // Annexes are looked up by kind, person and 0-based annex index. A negative index from Find
    // means the annex does not exist and gives nullptr.
    const int index = form->Annexes()->Find(lumpSum ? FormKind::PIT28B : FormKind::PITB, Person,
                                            CardNumber / (lumpSum ? PartnershipsPerPit28B : PartnershipsPerPitB));
    return index < 0 ? nullptr : form->Annexes()->GetItem(index);
}

int TfmKreatorKrok_DaneDotyczaceSpolek::CardRow() const
{
    // The row within the annex counts from 1, as the cell names require.
    return CardNumber % (FormKind == FormKind::PIT28 ? PartnershipsPerPit28B : PartnershipsPerPitB) + 1;
}

void TfmKreatorKrok_DaneDotyczaceSpolek::TransferToForms()
{
    // The base transfer runs first; this card's cells are written only if its annex exists.
    TwzfmKreatorKrok::TransferToForms();
    TQvrReport* annex = CardAnnex();
    if (!annex)
        return;
    const QString r = QString::number(CardRow());
    // The PIT-28 path writes the name, NIP, share and twelve rate amounts (six yearly and six art.
    // 17), then returns before the PIT/B path.
    if (FormKind == FormKind::PIT28) {
        const QString row = QStringLiteral("kom_pit28B_spolka_") + r;
        WriteText(annex, row + QStringLiteral("_nazwa"), kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nazwa->text());
        WriteText(annex, row + QStringLiteral("_nip"), kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nip->text());
        WriteCell(annex, row + QStringLiteral("_udzial"), kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->Value());
        for (const char* rate : Rates) {
            const QString n = QString::fromLatin1(rate);
            WriteCell(annex, row + QStringLiteral("_przychod_") + n,
                      ControlAmount(this, P + QStringLiteral("kom_pit28B_spolka_przychod_") + n));
            WriteCell(annex, row + QStringLiteral("_przychod_art17_") + n,
                      ControlAmount(this, P + QStringLiteral("kom_pit28B_spolka_przychod_art17_") + n));
        }
        return;
    }
    annex->SaveData();
    const QString row = QStringLiteral("kom_pitB_spolka_") + r;
    const bool own = kre_DaneDotyczaceSpolek_ster_pitB_alternatywnie_podaj_wspolnika->isChecked();
    WriteText(annex, row + QStringLiteral("_nazwa"), kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nazwa->text());
    WriteCell(annex, row + QStringLiteral("_udzial"), kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_dzial->Value());
    WriteText(annex, row + QStringLiteral("_nip"), kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_nip->text());
    WriteText(annex, row + QStringLiteral("_regon"), kre_DaneDotyczaceSpolek_kom_pitB_spolka_regon->text());
    WriteText(annex, row + QStringLiteral("_miejsce"), kre_DaneDotyczaceSpolek_kom_pitB_28B_spolka_miejsce->text());
    WriteCell(annex, row + QStringLiteral("_przychod"), kre_DaneDotyczaceSpolek_kom_pitB_spolka_przychod->Value());
    WriteCell(annex, row + QStringLiteral("_koszt"), kre_DaneDotyczaceSpolek_kom_pitB_spolka_koszt->Value());
    // The partner's own amounts go into the _POMOC cells only while the box is ticked. Otherwise 0
    // is written, so unticking the box also wipes values written earlier.
    WriteCell(annex, row + QStringLiteral("_przychod_podatnik_POMOC"),
              own ? kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_przychod->Value() : 0);
    WriteCell(annex, row + QStringLiteral("_koszt_podatnik_POMOC"), own ? kre_DaneDotyczaceSpolek_ster_pitB_wspolnik_koszt->Value() : 0);
}

// Static, so it can be called with any annex and row; a null annex is ignored. It writes an empty
// text or zero into every cell that TransferToForms fills on that kind of annex, then calls
// SaveData.
void TfmKreatorKrok_DaneDotyczaceSpolek::ClearRow(TQvrReport* annex, bool pit28B, int row)
{
    if (!annex)
        return;
    const QString r = QString::number(row);
    if (pit28B) {
        // A removed partnership's revenue must not stay in the PIT-28B row
        // that no card fills any more.
        const QString cells = QStringLiteral("kom_pit28B_spolka_") + r;
        WriteText(annex, cells + QStringLiteral("_nazwa"), QString());
        WriteText(annex, cells + QStringLiteral("_nip"), QString());
        WriteCell(annex, cells + QStringLiteral("_udzial"), 0);
        for (const char* rate : Rates) {
            WriteCell(annex, cells + QStringLiteral("_przychod_") + QString::fromLatin1(rate), 0);
            WriteCell(annex, cells + QStringLiteral("_przychod_art17_") + QString::fromLatin1(rate), 0);
        }
    } else {
        // The PIT/B row has four text cells and five amount cells, including the two partner
        // _POMOC cells.
        const QString cells = QStringLiteral("kom_pitB_spolka_") + r;
        for (const char* field : {"_nazwa", "_nip", "_regon", "_miejsce"})
            WriteText(annex, cells + QString::fromLatin1(field), QString());
        for (const char* field : {"_udzial", "_przychod", "_koszt", "_przychod_podatnik_POMOC", "_koszt_podatnik_POMOC"})
            WriteCell(annex, cells + QString::fromLatin1(field), 0);
    }
    annex->SaveData();
}

void TfmKreatorKrok_DaneDotyczaceSpolek::ClearCardFromForms()
{
    TwzfmKreatorKrok::ClearCardFromForms();
    // Clears the annex and row that TransferToForms would fill, both chosen from the current
    // FormKind and CardNumber.
    ClearRow(CardAnnex(), FormKind == FormKind::PIT28, CardRow());
}

void TfmKreatorKrok_DaneDotyczaceSpolek::RemoveCard()
{
    // A card is removed only through its owning business-activity step; without that owner the
    // button does nothing.
    TfmKreatorKrok_DzialalnoscGospodarcza* owner = TfmKreatorKrok_DzialalnoscGospodarcza::Of(*this);
    if (!owner)
        return;
    // The owner's partnership counter for this form and person is passed along with the card's
    // list index and the owner's list index.
    List->RemoveCard(IndexInList(), owner->IndexInList(), owner->PartnershipCounter(FormKind, Person), false);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneDotyczaceSpolek);
