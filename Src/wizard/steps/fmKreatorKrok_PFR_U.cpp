/*
 * Shows one person's pre-filled return, read from the set's global node, as disabled amount fields
 * numbered by form position, and passes it on to the forms. The constructor builds the PIT-37
 * income tables for taxpayer and spouse, two contribution tables and a PIT-38 table, filling two
 * maps from position number to field. PrepareControls chooses panels and values by the node's
 * "rodzaj_pfr" kind. TransferToForms runs the base step's summing operations for that same kind.
 * The delete button clears the person's pre-filled flag unless the removal is declined.
 */
#include "fmKreatorKrok_PFR_U.h"

#include "AmountSpinBox_U.h"
#include "KreatorDane_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

using namespace steps;

namespace {

const QString Prefix = QStringLiteral("kre_PFR_kom_");

// The columns of the income table of the form and its rows: the caption
// and the position in each column (0: none). The spouse's positions stand
// 31 further on.
const char* const Columns[] = {"Przychód", "Koszty uzyskania przychodów", "Dochód", "Strata", "Zaliczka pobrana przez płatnika"};
struct IncomeRow {
    const char* caption;
    int positions[5];
};
// Each row puts its position numbers under the five Columns in order. For example, the pensions
// row {44, 0, 45, 0, 46} gets revenue, income and advance fields only, with no cost or loss cell.
const IncomeRow IncomeRows[] = {
    {"1. Należności ze stosunku: służbowego, pracy, spółdzielczego i pracy nakładczej; zasiłki pieniężne z "
     "ubezpieczenia społecznego",
     {37, 38, 39, 40, 41}},
    {"w tym przychody, do których mają zastosowanie koszty, o których mowa w art. 22 ust. 9 pkt 3 ustawy", {42, 43, 0, 0, 0}},
    {"2. Emerytury – renty krajowe oraz inne świadczenia (w tym zasiłki przedemerytalne)", {44, 0, 45, 0, 46}},
    {"3. Działalność wykonywana osobiście", {47, 48, 49, 50, 51}},
    {"4. Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy", {52, 53, 54, 55, 56}},
    {"w tym przychody, do których mają zastosowanie koszty, o których mowa w art. 22 ust. 9 pkt 1-3 ustawy", {57, 58, 0, 0, 0}},
    {"5. Inne źródła", {59, 60, 61, 62, 63}},
    {"6. Razem", {64, 65, 66, 0, 67}},
};

// The amount fields are display-only: disabled, without spin buttons, and wide enough in range for
// any amount. Values reach them only through Show.
QDoubleSpinBox* calculator(QWidget* parent, const QString& name)
{
    auto* field = new TAmountSpinBox(parent);
    field->setObjectName(name);
    field->setRange(-1e12, 1e12);
    field->setDecimals(2);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFixedSize(100, 24);
    field->setEnabled(false);
    return field;
}

QLabel* caption(QWidget* parent, const QString& text, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A question panel with a grid below its caption.
QGridLayout* gridPanel(QFrame* panel)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // The cast relies on QuestionPanel giving the panel a vertical layout. The grid is appended
    // below the panel's caption.
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(grid);
    return grid;
}

} // namespace

TfmKreatorKrok_PFR::TfmKreatorKrok_PFR()
{
    QFrame* header = QuestionPanel(*this, QStringLiteral("kre_PFR_pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    kre_PFR_pan_pfr_info = QuestionPanel(*this, QStringLiteral("kre_PFR_pan_pfr_info"));
    QWidget* infoRow = Row(kre_PFR_pan_pfr_info);
    Add<TTorvanButton>(infoRow, QStringLiteral("kre_PFR_imginfo_1"), QStringLiteral("i"))->setFixedSize(22, 22);
    Label(infoRow, QStringLiteral("Poniższe dane PFR zostaną dodane do głównej deklaracji."));
    static_cast<QHBoxLayout*>(infoRow->layout())->addStretch();

    // The same row table is built twice. The spouse's copy shifts every position by 31, so the
    // taxpayer's 37–67 become 68–98 and both sets can live in one map.
    for (bool spouse : {false, true}) {
        const int offset = spouse ? 31 : 0;
        QFrame* panel = QuestionPanel(*this, spouse ? QStringLiteral("kre_PFR_kom_pan_przychody_mal") : QStringLiteral("kre_PFR_kom_pan_przychody_pod"),
                                      spouse ? QStringLiteral("Dochody małżonka z PFR (PIT-37, część D)")
                                             : QStringLiteral("Dochody podatnika z PFR (PIT-37, część D)"));
        (spouse ? kre_PFR_kom_pan_przychody_mal : kre_PFR_kom_pan_przychody_pod) = panel;
        QGridLayout* grid = gridPanel(panel);
        grid->addWidget(caption(panel, QStringLiteral("Źródła przychodów"), true), 0, 0);
        for (int c = 0; c < 5; ++c)
            grid->addWidget(caption(panel, QString::fromUtf8(Columns[c]), true), 0, c + 1);
        int r = 1;
        for (const IncomeRow& row : IncomeRows) {
            QLabel* l = caption(panel, QString::fromUtf8(row.caption));
            l->setMinimumWidth(180);
            grid->addWidget(l, r, 0);
            for (int c = 0; c < 5; ++c)
                if (const int n = row.positions[c]) {
                    // For example, the spouse's revenue from employment is position 37+31=68,
                    // field "kre_PFR_kom_p_68", with tooltip "Poz. 68".
                    QDoubleSpinBox* f = calculator(panel, Prefix + QStringLiteral("p_") + QString::number(n + offset));
                    f->setToolTip(QStringLiteral("Poz. %1").arg(n + offset));
                    m_positions[n + offset] = f;
                    grid->addWidget(f, r, c + 1);
                }
            ++r;
        }
        grid->setColumnStretch(0, 1);
    }

    // Builds a two-row table with taxpayer and spouse columns. Position is first + 2*row + person,
    // so first=99 gives 99 and 100 for the total and 101 and 102 for the foreign part; first=116
    // gives 116 to 119.
    const auto contributions = [this](QFrame*& panel, const char* name, const QString& title, const QString& total,
                                      const QString& ofWhich, int first) {
        panel = QuestionPanel(*this, QString::fromLatin1(name), title);
        QGridLayout* grid = gridPanel(panel);
        grid->addWidget(caption(panel, QStringLiteral("Podatnik"), true), 0, 1);
        grid->addWidget(caption(panel, QStringLiteral("Małżonek"), true), 0, 2);
        const QString rows[] = {total, ofWhich};
        for (int r = 0; r < 2; ++r) {
            grid->addWidget(caption(panel, rows[r]), r + 1, 0);
            for (int person = 0; person < 2; ++person) {
                const int n = first + 2 * r + person;
                QDoubleSpinBox* f = calculator(panel, Prefix + QStringLiteral("p_") + QString::number(n));
                f->setToolTip(QStringLiteral("Poz. %1").arg(n));
                m_positions[n] = f;
                grid->addWidget(f, r + 1, person + 1);
            }
        }
        grid->setColumnStretch(0, 1);
    };
    contributions(kre_PFR_kom_pan_spoleczne, "kre_PFR_kom_pan_spoleczne",
                  QStringLiteral("Składki na ubezpieczenia społeczne z PFR"),
                  QStringLiteral("Składki na ubezpieczenia społeczne"),
                  QStringLiteral("w tym składki zapłacone za granicą"), 99);
    contributions(kre_PFR_kom_pan_zdrowotne, "kre_PFR_kom_pan_zdrowotne",
                  QStringLiteral("Składki na ubezpieczenie zdrowotne z PFR"),
                  QStringLiteral("Składki na ubezpieczenie zdrowotne"),
                  QStringLiteral("w tym składki zapłacone za granicą"), 116);

    kre_PFR_kom_pan_gielda_pod = QuestionPanel(*this, QStringLiteral("kre_PFR_kom_pan_gielda_pod"),
                                               QStringLiteral("Dochody z PFR (PIT-38, część C)"));
    QGridLayout* grid = gridPanel(kre_PFR_kom_pan_gielda_pod);
    grid->addWidget(caption(kre_PFR_kom_pan_gielda_pod, QStringLiteral("Źródła przychodów"), true), 0, 0);
    grid->addWidget(caption(kre_PFR_kom_pan_gielda_pod, QStringLiteral("Przychód"), true), 0, 1);
    grid->addWidget(caption(kre_PFR_kom_pan_gielda_pod, QStringLiteral("Koszty uzyskania przychodów"), true), 0, 2);
    const QString pit38Rows[] = {QStringLiteral("1. Przychody wykazane w części D informacji PIT-8C"),
                                 QStringLiteral("2. Inne przychody"), QStringLiteral("3. Razem (suma kwot z wierszy 1 i 2)"),
                                 QStringLiteral("Dochód / strata")};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(caption(kre_PFR_kom_pan_gielda_pod, pit38Rows[r]), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            // PIT-38 positions run two per row. Row 0 gives 20 and 21, and the last row ("Dochód /
            // strata") gives 26 and 27, named for example "kre_PFR_kom_pit38_p_26_pod".
            const int n = 20 + 2 * r + c;
            QDoubleSpinBox* f = calculator(kre_PFR_kom_pan_gielda_pod,
                                           Prefix + QStringLiteral("pit38_p_%1_pod").arg(n));
            f->setToolTip(QStringLiteral("Poz. %1").arg(n));
            m_pit38[n] = f;
            grid->addWidget(f, r + 1, c + 1);
        }
    }
    grid->setColumnStretch(0, 1);

    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this, [this] { RemovePfr(); });
}

QString TfmKreatorKrok_PFR::GetStepCaption() const
{
    // Any person other than 1 is captioned as the spouse.
    return Person == 1 ? QStringLiteral("Dane PFR podatnika") : QStringLiteral("Dane PFR małżonka");
}

// Returns nullptr for a number that has no field. The numbers PrepareControls uses (37–119 as
// built, 20–27 for the PIT-38) all have fields.
QDoubleSpinBox* TfmKreatorKrok_PFR::Position(int n) const
{
    const auto it = m_positions.find(n);
    return it == m_positions.end() ? nullptr : it->second;
}

QDoubleSpinBox* TfmKreatorKrok_PFR::Pit38Position(int n) const
{
    const auto it = m_pit38.find(n);
    return it == m_pit38.end() ? nullptr : it->second;
}

void TfmKreatorKrok_PFR::Show(QDoubleSpinBox* field, double value)
{
    // The calculators take a value only while enabled.
    field->setEnabled(true);
    field->setValue(value);
    // Disabling again keeps the user from editing the shown value.
    field->setEnabled(false);
}

void TfmKreatorKrok_PFR::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Every panel starts hidden. If the kind is neither PIT-37 nor PIT-38, only the header and
    // info rows remain.
    for (QFrame* panel : {kre_PFR_kom_pan_przychody_pod, kre_PFR_kom_pan_przychody_mal, kre_PFR_kom_pan_spoleczne,
                          kre_PFR_kom_pan_zdrowotne, kre_PFR_kom_pan_gielda_pod})
        panel->hide();
    TKreatorDaneNode* g = Data->GetGlobalNode();
    const QString kind = g->GetString(QStringLiteral("rodzaj_pfr"));
    // Keys take the position number as shown, spouse offset included. For example, key("mal", 68)
    // reads "pfr_mal_p_68".
    const auto key = [g](const char* who, int n) { return g->GetFloat(QStringLiteral("pfr_%1_p_%2").arg(QLatin1String(who)).arg(n)); };
    if (kind == QLatin1String("PIT-37")) {
        kre_PFR_kom_pan_spoleczne->show();
        kre_PFR_kom_pan_zdrowotne->show();
        QList<int> taxpayer, spouse;
        for (int n = 37; n <= 67; ++n) {
            taxpayer << n;
            spouse << n + 31;
        }
        // The contribution positions are split by column. Odd 99/101 and even 116/118 belong to
        // the taxpayer; 100/102 and 117/119 belong to the spouse, as the contributions builder
        // numbered them.
        taxpayer << 99 << 101 << 116 << 118;
        spouse << 100 << 102 << 117 << 119;
        for (int n : taxpayer)
            Show(Position(n), Person == 1 ? key("pod", n) : 0);
        const bool spousePfr = g->GetBool(QStringLiteral("pfr_CzyMalzonek"));
        for (int n : spouse)
            Show(Position(n), Person == 2 && spousePfr ? key("mal", n) : 0);
        (Person == 1 ? kre_PFR_kom_pan_przychody_pod : kre_PFR_kom_pan_przychody_mal)->show();
    } else if (kind == QLatin1String("PIT-38")) {
        kre_PFR_kom_pan_gielda_pod->show();
        for (int n = 20; n <= 27; ++n)
            Show(Pit38Position(n), key("pod", n));
    }
    // Runs once the panels' visibility is settled.
    ArrangePanels();
}

void TfmKreatorKrok_PFR::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    const QString kind = Data->GetGlobalNode()->GetString(QStringLiteral("rodzaj_pfr"));
    // Only the two known kinds write anything. Any other kind leaves the forms as the base
    // transfer left them.
    if (kind == QLatin1String("PIT-37")) {
        TransferEmploymentAdvances();
        TransferEmploymentRevenueArt22Ust9();
        TransferWorkContractCostsAndAdvances();
        TransferAuthorRightsArt22Ust9();
        TransferEmploymentRevenue();
        TransferWorkContractRevenue();
        TransferPensionRevenueAndAdvances();
        TransferAuthorRightsRevenue();
        TransferOtherIncome();
        TransferEmploymentCosts();
        TransferEmploymentCostsArt22Ust9();
        TransferSocialContributions();
        TransferHealthContributions();
    } else if (kind == QLatin1String("PIT-38")) {
        TransferPit38Pit8cAmounts();
        TransferPit38OtherAmounts();
    }
}

void TfmKreatorKrok_PFR::RemovePfr()
{
    const bool spouse = Person != 1;
    TKreatorDaneNode* g = Data->GetGlobalNode();
    const QString key = spouse ? QStringLiteral("pfr_CzyMalzonek") : QStringLiteral("pfr_CzyPodatnik");
    const QString owner = spouse ? QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka") : QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow");
    TKreatorLista* list = List;
    // If the person's income-sources step is not in the list, nothing changes, not even the flag.
    const int ownerIndex = list->FindStep(owner, Person, 0, 0);
    if (ownerIndex < 0)
        return;
    auto* box = list->GetStep(ownerIndex)->findChild<QCheckBox*>(
        (spouse ? QStringLiteral("kre_ZrodlaPrzychodowMalzonka_") : QStringLiteral("kre_ZrodlaPrzychodow_"))
        + QStringLiteral("ster_pit36_37_PFR"));
    // The flag is cleared before the removal. If no box was found, it stays cleared whatever
    // RemoveCard does.
    g->SetBool(key, false);
    list->RemoveCard(IndexInList(), ownerIndex, box, true);
    // Declined: the card and its box stay, and so does the pre-filled data.
    if (box && box->isChecked())
        g->SetBool(key, true);
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_PFR);
