/*
 * Builds one foreign-income card page, with panels for every case, and shows only those that fit
 * the card's form kind and method. Panels and amount fields are kept in two maps keyed by the rest
 * of their object names, and those same keys form the PIT/ZG cell names on transfer. A PIT-36 card
 * takes income per source under one of two double-taxation methods, while PIT-36L, PIT-38 and
 * PIT-39 cards take one income and one tax. PrepareControls decides visibility, and
 * TransferToForms writes only what is visible; for PIT-36 it then refreshes the return's revenue
 * totals. The card can remove itself through the double-taxation step that owns the card counters.
 */
#include "fmKreatorKrok_KwotyDochZZagranicy_U.h"

#include "Cells_PITZG.h"
#include "FormKinds_U.h"
#include "IncomeCards_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "frmKrajeBrow_U.h"
#include "frmKreator_U.h"
#include "fmKreatorKrok_UmowyOUnikaniuPodwOpodatk_U.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>

using namespace steps;

namespace {

// Every object name on this page begins with this prefix; the maps store only what follows it.
const QString Prefix = QStringLiteral("kre_KwotyDochZZagranicy_");

// The sources of a PIT-36 card, by the part of their names.
const std::pair<const char*, const char*> Sources[] = {
    {"praca", "Stosunek pracy, służbowy, spółdzielczy, zasiłki z ub. społecznego wypłacane przez zakład pracy"},
    {"pozarolnicza", "Pozarolnicza działalność gospodarcza"},
    {"osobista", "Działalność wykonywana osobiście"},
    {"najem", "Najem lub dzierżawa"},
    {"prawa_autorskie", "Prawa autorskie"},
    {"inne", "Inne źródła"},
};

// The panels of one return's income and tax: the return's kind, the panel,
// its caption with the law-help button beside it and the two fields.
struct SingleReturn {
    // Compared with FormKind to pick the panel for this card.
    std::uint8_t kind;
    // Key of the panel in m_panels.
    const char* panel;
    const char* caption;
    // Appended to the prefix to name the law-help button.
    const char* help;
    // Field key, and also the PIT/ZG cell name after "kom_pitZG_".
    const char* income;
    const char* tax;
};
const SingleReturn SingleReturns[] = {
    {2, "podatek_pit36l", "Dochód, o którym mowa w art.30c ust.4 i 5 ustawy", "par_Art_30c_ust_4_i_5", "dochod_pit36l",
     "podatek_pit36l"},
    {4, "dochod_pit38", "Dochód, o którym mowa w art.30b ust.5a i 5b ustawy", "par_art_30b_ust_5a_i_5b", "dochod_pit38",
     "podatek_pit38"},
    {5, "dochod_pit39", "Dochód, o którym mowa w art.30e ust.8 i 9 ustawy", "par_art_30e_ust_8_i_9", "dochod_pit39",
     "podatek_pit39"},
};

// The names are plain ASCII, so Latin-1 suffices; the Polish captions go through fromUtf8 instead.
QString src(const char* s) { return QString::fromLatin1(s); }

} // namespace

TfmKreatorKrok_KwotyDochZZagranicy::TfmKreatorKrok_KwotyDochZZagranicy()
{
    QFrame* header = QuestionPanel(*this, Prefix + QStringLiteral("pan_naglowek"),
                                   QStringLiteral("Podaj kwotę dochodu uzyskanego za granicą"));
    QWidget* buttons = Row(header);
    kre_KwotyDochZZagranicy_ster_usun_karte
        = Add<TTorvanButton>(buttons, Prefix + QStringLiteral("ster_usun_karte"), QStringLiteral("Usuń kartę"));
    // The stretch keeps the remove button at the left edge of its row.
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    // Creates a panel and records it under its key, which is the only way Panel() can find it
    // later.
    auto panel = [this](const QString& rest, const QString& caption = {}) {
        QFrame* p = QuestionPanel(*this, Prefix + QStringLiteral("pan_pitZG_") + rest, caption);
        m_panels.insert(rest, p);
        return p;
    };
    auto amount = [this](QWidget* parent, const QString& field, const QString& caption) {
        // The field's key is the part after "kom_pitZG_", for example "praca_podatek".
        m_fields.insert(field, CardAmount(parent, Prefix + QStringLiteral("kom_pitZG_") + field, caption));
    };

    QFrame* country = panel(QStringLiteral("kraj"), QStringLiteral("Podaj nazwę państwa, w którym podatnik uzyskał dochód"));
    QWidget* countryRow = Row(country);
    Label(countryRow, QStringLiteral("Nazwa Państwa:"))->setFixedWidth(CaptionWidth);
    kre_KwotyDochZZagranicy_kom_pitZG_kraj_pit36_36L_38_39
        = Add<TTorvanComboString>(countryRow, Prefix + QStringLiteral("kom_pitZG_kraj_pit36_36L_38_39"));
    kre_KwotyDochZZagranicy_kom_pitZG_kraj_pit36_36L_38_39->setFixedSize(160, 24);
    static_cast<QHBoxLayout*>(countryRow->layout())->addStretch();

    QFrame* method = panel(QStringLiteral("metoda"), QStringLiteral("Wybierz metodę obliczania:"));
    QWidget* methods = Row(method);
    kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_tak = Add<QRadioButton>(
        methods, Prefix + QStringLiteral("ster_pitZG_czy_bez_podwojnego_opodatkowania_tak"),
        QStringLiteral("metoda wyłączenia z progresją "));
    kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_nie = Add<QRadioButton>(
        methods, Prefix + QStringLiteral("ster_pitZG_czy_bez_podwojnego_opodatkowania_nie"),
        QStringLiteral("odliczenie proporcjonalne"));
    static_cast<QHBoxLayout*>(methods->layout())->addStretch();

    // Each source's income, then (with proportional deduction) its tax.
    for (const auto& [source, caption] : Sources) {
        // For example, source "praca" gives the key "praca_art27_ust8_lub_9", captioned with the
        // source's full name.
        QFrame* income = panel(src(source) + QStringLiteral("_art27_ust8_lub_9"), QString::fromUtf8(caption));
        amount(income, src(source) + QStringLiteral("_art27_ust8_lub_9"), QStringLiteral("Kwota dochodu:"));
        // The tax panel has no caption, so it reads as part of the income panel above it, and the
        // reduced top margin keeps the two close together.
        QFrame* tax = panel(src(source) + QStringLiteral("_podatek"));
        tax->layout()->setContentsMargins(8, 0, 8, 6);
        amount(tax, src(source) + QStringLiteral("_podatek"), QStringLiteral("Kwota podatku:"));
    }
    for (const SingleReturn& r : SingleReturns) {
        QFrame* p = panel(src(r.panel));
        QLabel* caption = TextRow(p, QString::fromUtf8(r.caption), true);
        // The help button goes into the caption's own row, beside the caption text.
        HelpButton(caption->parentWidget(), Prefix + src(r.help));
        amount(p, src(r.income), QStringLiteral("Kwota dochodu:"));
        amount(p, src(r.tax), QStringLiteral("Kwota podatku:"));
        // Only the PIT-39 panel carries the warning that its amounts also belong in the
        // property-sale revenue step.
        if (r.kind == 5)
            PictureNote(p, Prefix + QStringLiteral("imgwykrzyknik_1"),
                        QStringLiteral("Uwaga! Kwoty przychodu, kosztów uzyskania przychodu i sumy odpisów amortyzacji "
                                       "DODAJ do odpowiednich pozycji  w kroku „Kwoty przychodów  z odpłatnego zbycia "
                                       "nieruchomości i praw majątkowych”."))
                ->setObjectName(Prefix + QStringLiteral("lab_pitZG_uwaga_pit39"));
    }

    // Switching method changes which tax panels show, so both radio buttons go through
    // MethodClicked.
    for (QRadioButton* r : {kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_tak,
                            kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_nie})
        connect(r, &QRadioButton::clicked, this, [this] { MethodClicked(); });
    connect(kre_KwotyDochZZagranicy_ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

QString TfmKreatorKrok_KwotyDochZZagranicy::GetStepCaption() const
{
    // With no country entered, a generic heading is used instead; the final trim removes the
    // trailing space a blank person word would leave.
    const QString country = kre_KwotyDochZZagranicy_kom_pitZG_kraj_pit36_36L_38_39->Value().trimmed();
    const QString head = country.isEmpty() ? QStringLiteral("przychody z zagr. ") : country + u' ';
    return (head + PersonWord(*this) + u'(' + FormDisplayNames[FormKind] + u')').trimmed();
}

bool TfmKreatorKrok_KwotyDochZZagranicy::Proportional() const
{
    // "tak" is exclusion with progression and "nie" is proportional deduction; exactly one of them
    // is checked, from SetDefaults on.
    return kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_nie->isChecked();
}

void TfmKreatorKrok_KwotyDochZZagranicy::SetDefaults()
{
    TwzfmKreatorKrok::SetDefaults();
    // A new card starts with exclusion with progression, so no tax panels show at first.
    kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_tak->setChecked(true);
}

void TfmKreatorKrok_KwotyDochZZagranicy::WireControls()
{
    TwzfmKreatorKrok::WireControls();
    // The country list is the country's drop-down.
    TTorvanComboString* country = kre_KwotyDochZZagranicy_kom_pitZG_kraj_pit36_36L_38_39;
    // The country browser needs the database service and is created only once per combo, because
    // WireControls may run again.
    if (Host && Host->Services().Database && !country->DropDownForm())
        country->SetDropDownForm(TwzForma::CreateDropDown<TfrmKrajeBrow>(this, QString(), country, Host->Services().Modal,
                                                                       Host->Services().Messages,
                                                                       *Host->Services().Database));
}

void TfmKreatorKrok_KwotyDochZZagranicy::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Everything starts hidden, and only the panels that match this card's form kind are shown
    // again.
    for (QFrame* p : std::as_const(m_panels))
        p->hide();
    // A PIT-36 card is shown only while person 1's PIT-36 exists, since the PIT-36 is the joint
    // return.
    if (FormKind == FormKind::PIT36 && FormOf(FormKind::PIT36, 1)) {
        Panel(QStringLiteral("kraj"))->show();
        Panel(QStringLiteral("metoda"))->show();
        for (const auto& [source, caption] : Sources) {
            Panel(src(source) + QStringLiteral("_art27_ust8_lub_9"))->show();
            // Tax amounts matter only for proportional deduction.
            Panel(src(source) + QStringLiteral("_podatek"))->setVisible(Proportional());
        }
        // Returning here keeps the single-return panels hidden on a PIT-36 card.
        return;
    }
    for (const SingleReturn& r : SingleReturns)
        if (FormKind == r.kind && FormOf(r.kind, Person)) {
            Panel(QStringLiteral("kraj"))->show();
            Panel(src(r.panel))->show();
        }
}

void TfmKreatorKrok_KwotyDochZZagranicy::MethodClicked()
{
    // Visibility is decided again, the panels are re-laid, and the change is reported against the
    // clicked radio button.
    PrepareControls();
    ArrangePanels();
    ValueChanged(sender());
}

TQvrReport* TfmKreatorKrok_KwotyDochZZagranicy::CardAnnex() const
{
    // PIT-36 annexes hang under person 1's joint return, and the other kinds under the card's own
    // person's return; within it the annex is matched by kind, person and card number.
    TQvrReport* main = FormOf(FormKind, FormKind == FormKind::PIT36 ? std::uint8_t(1) : Person);
    const int index = main ? main->Annexes()->Find(FormKind::PITZG, Person, CardNumber) : -1;
    return index < 0 ? nullptr : main->Annexes()->GetItem(index);
}

void TfmKreatorKrok_KwotyDochZZagranicy::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    using namespace cells::PITZG;
    TQvrReport* annex = CardAnnex();
    const QString country = kre_KwotyDochZZagranicy_kom_pitZG_kraj_pit36_36L_38_39->Value().trimmed();
    if (FormKind == FormKind::PIT36) {
        // The method panel's visibility tells whether the PIT-36 layout was actually shown for
        // this card.
        if (annex && !Panel(QStringLiteral("metoda"))->isHidden()) {
            WriteText(annex, kom_pitZG_kraj, country);
            const bool proportional = Proportional();
            for (const auto& [source, caption] : Sources) {
                const QString s = QStringLiteral("kom_pitZG_") + src(source);
                const double income = Field(src(source) + QStringLiteral("_art27_ust8_lub_9"))->Value();
                const double tax = Field(src(source) + QStringLiteral("_podatek"))->Value();
                // The cells of the unused method are written as zero, so a switch of method clears
                // earlier values. Example: income 1000 and tax 200 with proportional deduction
                // give ust8 = 0, ust9 = 1000 and podatek = 200; with exclusion they give ust8 =
                // 1000 and both others 0.
                WriteCell(annex, s + QStringLiteral("_art27_ust8"), proportional ? 0 : income);
                WriteCell(annex, s + QStringLiteral("_art27_ust9"), proportional ? income : 0);
                WriteCell(annex, s + QStringLiteral("_podatek"), proportional ? tax : 0);
            }
        }
        // The return's revenue of each source counts the proportional cards.
        if (FormOf(FormKind::PIT36, 1)) {
            TransferEmploymentRevenue();
            TransferWorkContractRevenue();
            TransferRentalRevenue();
            TransferAuthorRightsRevenue();
            TransferOtherIncome();
        }
        return;
    }
    for (const SingleReturn& r : SingleReturns) {
        if (FormKind != r.kind)
            continue;
        // Only the panel of this card's kind is written, and only while it is shown.
        if (annex && !Panel(src(r.panel))->isHidden()) {
            WriteText(annex, kom_pitZG_kraj, country);
            WriteCell(annex, QStringLiteral("kom_pitZG_") + src(r.income), Field(src(r.income))->Value());
            WriteCell(annex, QStringLiteral("kom_pitZG_") + src(r.tax), Field(src(r.tax))->Value());
        }
    }
    // A PIT-36L card has no further totals to refresh.
    if (FormKind == FormKind::PIT38)
        TransferPit38OtherAmounts();
    else if (FormKind == FormKind::PIT39)
        TransferPit39Revenue();
}

void TfmKreatorKrok_KwotyDochZZagranicy::RemoveCard()
{
    // The double-taxation step keeps the card counters; without it the card cannot be removed and
    // the click does nothing.
    const int ownerIndex = List->FindStep(QStringLiteral("fmKreatorKrok_UmowyOUnikaniuPodwOpodatk"), 0, 0, 0);
    auto* owner = ownerIndex < 0 ? nullptr : qobject_cast<TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk*>(List->GetStep(ownerIndex));
    if (!owner)
        return;
    // The counter passed is the one for this card's form kind and person.
    List->RemoveCard(IndexInList(), ownerIndex, owner->CounterOf(FormKind, Person), false);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_KwotyDochZZagranicy);
