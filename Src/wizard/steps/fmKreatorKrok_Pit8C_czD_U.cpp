/*
 * Builds the part D card of one PIT-8C: a grid of three rows, each with a free-text kind of
 * revenue and an amount, and a read-only total below it. Leaving any amount recomputes the total
 * through UpdateTotal. TransferToForms runs the base transfer followed by the transfer of other
 * income.
 */
#include "fmKreatorKrok_Pit8C_czD_U.h"

#include "IncomeCards_U.h"
#include "StepBuild_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>

using namespace steps;

namespace {

// The prefix is shared by the kind, amount and total controls; the remove button keeps its own
// name.
const QString Prefix = QStringLiteral("kre_Pit8C_czD_kom_pit36_37_");

} // namespace

TfmKreatorKrok_Pit8C_czD::TfmKreatorKrok_Pit8C_czD()
{
    QFrame* header = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czD_pan_naglowek"));
    QWidget* buttons = Row(header);
    kre_DaneDotyczaceDzialalnGosp_ster_usun_karte = Add<TTorvanButton>(
        buttons, QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"), QStringLiteral("Usuń kartę"));
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch();

    QFrame* table = QuestionPanel(*this, QStringLiteral("kre_Pit8C_czD_pan_tabela"),
                                  QStringLiteral("D. Przychody z innych źródeł"));
    auto* rows = new QWidget(table);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    table->layout()->addWidget(rows);
    // Row 0 of the grid holds the column headings, so the data rows start at row 1.
    grid->addWidget(new QLabel(QStringLiteral("Rodzaj przychodu"), rows), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Kwota przychodu"), rows), 0, 1);
    for (int i = 0; i < 3; ++i) {
        Kind[i] = new QLineEdit(rows);
        // The arrays are indexed 0 to 2, while the object names are numbered 1 to 3.
        Kind[i]->setObjectName(Prefix + QStringLiteral("inne_przychod_rodzaj_%1").arg(i + 1));
        Kind[i]->setMinimumWidth(320);
        grid->addWidget(Kind[i], i + 1, 0);
        Revenue[i] = new TTorvanComboFloat(rows);
        Revenue[i]->setObjectName(Prefix + QStringLiteral("inne_przychod_%1").arg(i + 1));
        Revenue[i]->SetDecimalPlaces(2);
        Revenue[i]->setFixedSize(160, 24);
        Revenue[i]->OnExitControl = [this](TTorvanCombo*) { UpdateTotal(); };
        grid->addWidget(Revenue[i], i + 1, 1);
    }
    // The empty third column takes all spare width, which keeps the two data columns packed at the
    // left.
    grid->setColumnStretch(2, 1);
    kre_Pit8C_czD_kom_pit36_37_inne_przychod_razem =
        Result(table, Prefix + QStringLiteral("inne_przychod_razem"), QStringLiteral("Razem:"));

    connect(kre_DaneDotyczaceDzialalnGosp_ster_usun_karte, &QPushButton::clicked, this,
            [this] { RemoveIncomeCard(*this, QStringLiteral("pit8C_czD")); });
}

QString TfmKreatorKrok_Pit8C_czD::GetStepCaption() const
{
    const QString title = QStringLiteral("PIT-8C cz.D ");
    // For the first card the result is "PIT-8C cz.D " plus the person prefix. For CardNumber 1 it
    // is "PIT-8C cz.D (2) " plus the prefix, and the final trim removes any trailing space.
    const QString head = CardNumber == 0 ? title : title.trimmed() + QStringLiteral(" (%1) ").arg(CardNumber + 1);
    return (head + PersonPrefix(*this)).trimmed();
}

void TfmKreatorKrok_Pit8C_czD::PrepareControls()
{
    TwzfmKreatorKrok::PrepareControls();
    // The total is read-only because only UpdateTotal writes it.
    kre_Pit8C_czD_kom_pit36_37_inne_przychod_razem->setEnabled(false);
}

void TfmKreatorKrok_Pit8C_czD::UpdateTotal()
{
    // The kinds are ignored and the three amounts are added without clamping, e.g. 100 + 0 +
    // 250.50 gives 350.50.
    SetResult(kre_Pit8C_czD_kom_pit36_37_inne_przychod_razem,
              Revenue[0]->Value() + Revenue[1]->Value() + Revenue[2]->Value());
}

void TfmKreatorKrok_Pit8C_czD::TransferToForms()
{
    TwzfmKreatorKrok::TransferToForms();
    TransferOtherIncome();
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_Pit8C_czD);
