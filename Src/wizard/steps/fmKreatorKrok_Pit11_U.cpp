/*
 * Builds one card for a copied PIT-11. Each income source gets a group of amount fields for
 * revenue, costs and advance, plus a computed income; a separate panel holds the contribution
 * amounts. Leaving a revenue or cost field recomputes that source's income through UpdateIncome.
 * TransferToForms hands the amounts to the return through the base step's summing operations. The
 * delete button removes the card via the person's income-sources step, which holds the PIT-11
 * counter.
 */
#include "fmKreatorKrok_Pit11_U.h"

#include "AmountSpinBox_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QSpinBox>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_Pit11_kom_pit36_37_");

// One income source of the PIT-11: its revenue and cost fields (added and
// subtracted for its income), its advance and its income field.
struct Source {
    const char* caption;
    const char* income;
    QStringList revenue;
    QStringList costs;
    const char* advance;
};

// The list is built once and shared by the constructor and UpdateIncome, which match sources by
// their income field name.
const QList<Source>& sources()
{
    static const QList<Source> list = {
        {"Stosunek pracy", "praca_dochod", {"praca_przychod", "praca_art_22_ust9_przychod"},
         {"praca_koszty", "praca_art_22_ust9_koszty"}, "praca_zaliczka"},
        {"Członkostwo w rolniczej spółdzielni produkcyjnej", "rolnicza_wspoldzielnia_dochod",
         {"rolnicza_wspoldzielnia_przychod"}, {}, "rolnicza_wspoldzielnia_zaliczka"},
        {"Emerytury - renty zagraniczne", "emerytury_zagr_dochod", {"emerytury_zagr_przychod"}, {},
         "emerytury_zagr_zaliczka"},
        {"Praca osób skazanych", "skazani_dochod", {"skazani_przychod"}, {}, "skazani_zaliczka"},
        {"Świadczenia", "swiadczenia_dochod", {"swiadczenia_przychod"}, {}, "swiadczenia_zaliczka"},
        {"Działalność wykonywana osobiście", "osobiscie_dochod", {"osobiscie_przychod"}, {"osobiscie_koszty"},
         "osobiscie_zaliczka"},
        {"Obowiązki społeczne", "obowiazki_spoleczne_dochod", {"obowiazki_spoleczne_przychod"},
         {"obowiazki_spoleczne_koszty"}, "obowiazki_spoleczne_zaliczka"},
        {"Prawa autorskie i inne prawa pokrewne", "prawa_autorskie_dochod",
         {"prawa_autorskie_przychod", "prawa_autorskie_art22_ust9_przychod"}, {"prawa_autorskie_art22_ust9_koszty"},
         "prawa_autorskie_zaliczka"},
        {"Umowa aktywizacyjna", "umowa_aktywizacyjna_dochod", {"umowa_aktywizacyjna_przychod"},
         {"umowa_aktywizacyjna_koszty"}, "umowa_aktywizacyjna_zaliczka"},
        {"Inne źródła", "inne_dochod", {"inne_przychod"}, {}, "inne_zaliczka"},
    };
    return list;
}

// The "art" tests must come before the plain endings, because those fields also end in "przychod"
// or "koszty". For example, "praca_art_22_ust9_przychod" gets the art. 22 caption, and
// "praca_przychod" gets "Przychód". Any other field, such as an advance, gets "Zaliczka".
QString fieldCaption(const QString& field)
{
    if (field.contains(QLatin1String("art")) && field.endsWith(QLatin1String("przychod")))
        return QStringLiteral("w tym art. 22 ust. 9 - przychód");
    if (field.contains(QLatin1String("art")) && field.endsWith(QLatin1String("koszty")))
        return QStringLiteral("w tym art. 22 ust. 9 - koszty");
    if (field.endsWith(QLatin1String("przychod")))
        return QStringLiteral("Przychód");
    if (field.endsWith(QLatin1String("koszty")))
        return QStringLiteral("Koszty uzyskania");
    return QStringLiteral("Zaliczka");
}

// The authors'-rights cost limit of the year.
constexpr double AuthorsCostLimit = 42764;

} // namespace

TfmKreatorKrok_Pit11::TfmKreatorKrok_Pit11()
{
    QFrame* header = QuestionPanel(*this, QStringLiteral("kre_Pit11_pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    kre_InfODzieciach_ster_przewin_do_skladek = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_InfODzieciach_ster_przewin_do_skladek"), QStringLiteral("Przejdź do składek"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();
    kre_przepisz_pit11_lab_suma_kosztow = Label(header, QString(), QStringLiteral("kre_przepisz_pit11_lab_suma_kosztow"));

    QFrame* table = QuestionPanel(*this, QStringLiteral("kre_Pit11_pan_tabela"), QStringLiteral("Przychody z PIT-11"));
    // The sources run in list order, and all field names go into m_fields. Every name is unique
    // across sources, so none overwrites another.
    for (const Source& s : sources()) {
        QFrame* group = new QFrame(table);
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(0, 4, 0, 4);
        table->layout()->addWidget(group);
        auto* title = new QLabel(QString::fromUtf8(s.caption), group);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        grid->addWidget(title, 0, 0, 1, 4);
        // Three fields a row, each under its caption, the income last.
        int slot = 0;
        auto place = [&](QWidget* field, const QString& caption) {
            // Slots fill three columns, with each field two grid rows below its caption. The
            // employment source has six slots: four amounts, the advance, and then the income,
            // which lands in slot 5, caption row 3 and field row 4, column 2.
            const int row = 1 + 2 * (slot / 3), column = slot % 3;
            grid->addWidget(new QLabel(caption, group), row, column);
            grid->addWidget(field, row + 1, column);
            ++slot;
        };
        const QString sourceKey = QString::fromLatin1(s.income);
        auto addField = [&](const QString& field) {
            auto* combo = new TTorvanComboFloat(group);
            combo->setObjectName(Prefix + field);
            combo->SetDecimalPlaces(2);
            combo->setFixedSize(140, 24);
            place(combo, fieldCaption(field));
            m_fields.insert(field, combo);
            return combo;
        };
        for (const QString& field : s.revenue + s.costs)
            addField(field)->OnExitControl = [this, sourceKey](TTorvanCombo*) { UpdateIncome(sourceKey); };
        addField(QString::fromLatin1(s.advance));
        // The income field is keyed in m_income under the source's income name. PrepareControls
        // disables it, so only UpdateIncome sets its value.
        auto* income = new TAmountSpinBox(group);
        income->setObjectName(Prefix + sourceKey);
        income->setRange(-1e12, 1e12);
        income->setDecimals(2);
        income->setButtonSymbols(QAbstractSpinBox::NoButtons);
        income->setFixedSize(140, 24);
        place(income, QStringLiteral("Dochód"));
        // The empty fourth column takes the spare width, which keeps the fields at their fixed
        // size on the left.
        grid->setColumnStretch(3, 1);
        m_income.insert(sourceKey, income);
    }

    QFrame* contributions = QuestionPanel(*this, QStringLiteral("kre_Pit11_pan_skladki"), QStringLiteral("Składki"));
    // The contribution amounts share m_fields with the income fields, so Field finds them by the
    // same bare names.
    for (const auto& [field, caption] :
         {std::pair{"skladki_spoleczne", "Składki na ubezpieczenia społeczne"},
          std::pair{"skladki_spoleczne_wtym", "w tym składki na ubezpieczenia społeczne uwzględnione w przychodzie"},
          std::pair{"skladki_zdrowotne", "Składki na ubezpieczenie zdrowotne podlegające odliczeniu od podatku"},
          std::pair{"skladki_zdrowotne_wtym", "w tym składka zdrowotna uwzględniona w przychodzie"}})
        m_fields.insert(QString::fromLatin1(field),
                        Amount(contributions, Prefix + QString::fromLatin1(field), QString::fromUtf8(caption)));

    // Focus goes first to the last contribution field and ends on the first one.
    connect(kre_InfODzieciach_ster_przewin_do_skladek, &QPushButton::clicked, this, [this] {
        Field(QStringLiteral("skladki_zdrowotne_wtym"))->setFocus();
        Field(QStringLiteral("skladki_spoleczne"))->setFocus();
    });
    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this, [this] { RemoveCard(); });
}

QString TfmKreatorKrok_Pit11::GetStepCaption() const
{
    // CardNumber 0 gives no number; otherwise the caption shows CardNumber+1, so CardNumber 1
    // reads "Przepisz PIT-11 (2) ". trimmed drops the trailing space when the person prefix is
    // empty.
    const QString number = CardNumber == 0 ? QString() : QStringLiteral("(%1) ").arg(CardNumber + 1);
    return (QStringLiteral("Przepisz PIT-11 ") + number + PersonPrefix(*this)).trimmed();
}

void TfmKreatorKrok_Pit11::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Runs on every preparation, so the income fields stay read-only.
    for (QDoubleSpinBox* income : m_income)
        income->setEnabled(false);
    kre_przepisz_pit11_lab_suma_kosztow->setText(
        QStringLiteral("Suma kwot kosztów dotyczących praw autorskich z poz. 35 i 61 jest limitowana i nie powinna "
                       "przekroczyć kwoty ")
        + FormatAmount(AuthorsCostLimit, 2, true) + QStringLiteral(" zł"));
}

void TfmKreatorKrok_Pit11::UpdateIncome(const QString& source)
{
    for (const Source& s : sources()) {
        if (QString::fromLatin1(s.income) != source)
            continue;
        // Income is the revenues minus the costs. For authors' rights, revenues of 10000 and 5000
        // with art. 22 costs of 2500 give 12500. A source with no cost fields simply shows its
        // revenue.
        double income = 0;
        for (const QString& r : s.revenue)
            income += Field(r)->Value();
        for (const QString& c : s.costs)
            income -= Field(c)->Value();
        QDoubleSpinBox* field = Income(source);
        // As on the pre-filled card, the value is set only while the field is enabled.
        field->setEnabled(true);
        field->setValue(income);
        field->setEnabled(false);
    }
}

void TfmKreatorKrok_Pit11::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The same summing operations run on every card, with no test of which fields are filled.
    TransferEmploymentAdvances();
    TransferEmploymentRevenueArt22Ust9();
    TransferWorkContractCostsAndAdvances();
    TransferAuthorRightsArt22Ust9();
    TransferEmploymentRevenue();
    TransferWorkContractRevenue();
    TransferPensionRevenueAndAdvances();
    TransferAuthorRightsRevenue();
    TransferOtherIncome();
    TransferSocialContributions();
    TransferHealthContributions();
}

void TfmKreatorKrok_Pit11::RemoveCard()
{
    // The owner is the income-source step of the card's person; the wizard
    // stays on it after the removal.
    const QString owner = Person == 2 ? QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka")
                                      : QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow");
    const int ownerIndex = List->FindStep(owner, Person, 0, 0);
    if (ownerIndex < 0)
        return;
    const QString counter = Person == 2 ? QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_liczba_pit11_malz")
                                        : QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11");
    // The person's PIT-11 counter spin box on the owner step is handed to the removal together
    // with the owner's index.
    List->RemoveCard(IndexInList(), ownerIndex, List->GetStep(ownerIndex)->findChild<QSpinBox*>(counter), true);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Pit11);
