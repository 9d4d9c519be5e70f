/*
 * Builds the parts F and G card of one PIT-8C: a grid of five kinds of capital revenue, each with
 * a revenue and a cost field, read-only totals, and a separate panel for the revenue and cost from
 * the paid disposal of securities. Every grid field lives in m_fields under its name after the
 * prefix. Leaving a grid field recomputes the totals through UpdateTotals, and the separate
 * panel's fields stay out of those totals. TransferToForms runs the base transfer followed by the
 * two PIT-38 transfer helpers.
 */
#include "fmKreatorKrok_Pit8C_czFG_U.h"

#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QDoubleSpinBox>
#include <QGridLayout>

#include <algorithm>

using namespace steps;

namespace {

// Each kind prefix from Kinds is joined with "przychod" or "koszt" to form a field name, and that
// name is then prefixed with this to form the object name.
const QString Prefix = QStringLiteral("kre_Pit8C_czFG_kom_pit38_");

// The five kinds of capital revenue, by the start of their field names.
const std::pair<const char*, const char*> Kinds[] = {
    {"zbycie_papierow_", "Odpłatne zbycie papierów wartościowych"},
    {"realizacja_praw_", "Realizacja praw wynikających z pochodnych instrumentów finansowych"},
    {"zbycie_instrumentow_finansowych_", "Odpłatne zbycie pochodnych instrumentów finansowych"},
    {"zbycie_akcji_", "Odpłatne zbycie udziałów (akcji)"},
    {"objecie_akcji_", "Objęcie udziałów (akcji) w zamian za wkład niepieniężny"},
};

} // namespace

TfmKreatorKrok_Pit8C_czFG::TfmKreatorKrok_Pit8C_czFG()
{
    QFrame* header = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czFG_pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    QFrame* table = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czFG_pan_tabela"),
                                  QStringLiteral("F i G. Przychody kapitałowe"));
    auto* rows = new QWidget(table);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    table->layout()->addWidget(rows);
    grid->addWidget(new QLabel(QStringLiteral("Przychód"), rows), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Koszty uzyskania przychodu"), rows), 0, 2);
    // The helper captures the grid by reference, which is sound only because it is called within
    // this constructor. The handler it installs captures only this.
    auto amount = [&](const QString& field, int row, int column) {
        auto* combo = new TTorvanComboFloat(rows);
        combo->setObjectName(Prefix + field);
        combo->SetDecimalPlaces(2);
        combo->setFixedSize(130, 24);
        combo->OnExitControl = [this](TTorvanCombo*) { UpdateTotals(); };
        grid->addWidget(combo, row, column);
        m_fields.insert(field, combo);
    };
    // Row 0 holds the headings, so the kind at index k takes grid row k + 1, with its caption in
    // column 0, revenue in column 1 and cost in column 2.
    int row = 1;
    for (const auto& [kind, caption] : Kinds) {
        auto* label = new QLabel(QString::fromUtf8(caption), rows);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
        amount(QString::fromLatin1(kind) + QStringLiteral("przychod"), row, 1);
        amount(QString::fromLatin1(kind) + QStringLiteral("koszt"), row, 2);
        ++row;
    }
    grid->setColumnStretch(0, 1);

    QFrame* totals = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czFG_pan_razem"), QStringLiteral("Razem"));
    // The totals go into m_totals under their unprefixed names, and UpdateTotals looks them up by
    // the same names.
    for (const auto& [total, caption] : {std::pair{"razem_przychod", "Przychód:"}, std::pair{"razem_koszt", "Koszty:"},
                                         std::pair{"razem_dochod", "Dochód:"}, std::pair{"razem_strata", "Strata:"}})
        m_totals.insert(QString::fromLatin1(total),
                        Result(totals, Prefix + QString::fromLatin1(total), QString::fromUtf8(caption)));

    QFrame* securities = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czFG_pan_odplatne_zbycie"),
                                       QStringLiteral("Podaj koszt uzyskania przychodu z odpłatnego zbycia papierów "
                                                      "wartościowych:"));
    // These two fields are stored in m_fields but have no exit handler, and they are not among the
    // Kinds, so they never affect the totals.
    for (const auto& [field, caption] :
         {std::pair{"odplatne_zbycie_papierow_wartosciowych_przychod", "Przychód:"},
          std::pair{"odplatne_zbycie_papierow_wartosciowych_koszt", "Koszty uzyskania przychodu:"}})
        m_fields.insert(QString::fromLatin1(field),
                        CardAmount(securities, Prefix + QString::fromLatin1(field), QString::fromUtf8(caption)));

    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this,
            [this] { RemoveIncomeCard(*this, QStringLiteral("pit8C_czFG")); });
}

QString TfmKreatorKrok_Pit8C_czFG::GetStepCaption() const
{
    const QString title = QStringLiteral("PIT-8C cz.F i G ");
    const QString head = CardNumber == 0 ? title : title.trimmed() + QStringLiteral(" (%1) ").arg(CardNumber + 1);
    return (head + PersonPrefix(*this)).trimmed();
}

void TfmKreatorKrok_Pit8C_czFG::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // Every total is read-only, because UpdateTotals is their only writer.
    for (QDoubleSpinBox* total : m_totals)
        total->setEnabled(false);
}

void TfmKreatorKrok_Pit8C_czFG::UpdateTotals()
{
    double revenue = 0, costs = 0;
    // Only the ten grid fields are summed, one revenue and one cost for each kind.
    for (const auto& [kind, caption] : Kinds) {
        revenue += Field(QString::fromLatin1(kind) + QStringLiteral("przychod"))->Value();
        costs += Field(QString::fromLatin1(kind) + QStringLiteral("koszt"))->Value();
    }
    SetResult(Total(QStringLiteral("razem_przychod")), revenue);
    SetResult(Total(QStringLiteral("razem_koszt")), costs);
    // Income and loss exclude each other. Revenue 1000 against costs 1500 gives an income of 0 and
    // a loss of 500, while equal amounts set both to 0.
    const double income = revenue - costs;
    SetResult(Total(QStringLiteral("razem_dochod")), income > 0 ? income : 0);
    SetResult(Total(QStringLiteral("razem_strata")), std::max(0.0, -income));
}

void TfmKreatorKrok_Pit8C_czFG::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    // The base transfer runs first, followed by the PIT-8C amounts and then the other PIT-38
    // amounts.
    TransferPit38Pit8cAmounts();
    TransferPit38OtherAmounts();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Pit8C_czFG);
