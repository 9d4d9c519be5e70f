/*
 * Helpers for the income-information cards. CardAmount and Result build one amount row each, with
 * the caption pinned to CaptionWidth so that the amounts of a card line up in one column.
 * SetResult writes into a result field while keeping it read-only. RemoveIncomeCard finds the
 * income-source step of the card's person and that step's counter spin box, then hands both to the
 * list's RemoveCard. PersonCardSum adds up one control over all cards of a class that belong to
 * the same person.
 */
#include "IncomeCards_U.h"

#include "AmountSpinBox_U.h"
#include "StepBuild_U.h"
#include "TorvanCombo.h"

#include <QHBoxLayout>
#include <QSpinBox>

namespace steps {

TTorvanComboFloat* CardAmount(QWidget* parent, const QString& name, const QString& caption)
{
    // Amount puts the caption label first in the row only when a caption is given; otherwise the
    // combo itself is the first item and keeps its own width.
    TTorvanComboFloat* combo = Amount(parent, name, caption);
    if (QLayoutItem* first = combo->parentWidget()->layout()->itemAt(0); first && first->widget() != combo)
        first->widget()->setFixedWidth(CaptionWidth);
    return combo;
}

QDoubleSpinBox* Result(QWidget* parent, const QString& name, const QString& caption)
{
    QWidget* row = Row(parent);
    if (!caption.isEmpty())
        Label(row, caption)->setFixedWidth(CaptionWidth);
    // The field is disabled from the start, so only the step sets it, through SetResult.
    auto* field = new TAmountSpinBox(row);
    field->setObjectName(name);
    field->setRange(-1e12, 1e12);
    field->setDecimals(2);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFixedSize(160, 24);
    field->setEnabled(false);
    row->layout()->addWidget(field);
    static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return field;
}

void SetResult(QDoubleSpinBox* field, double value)
{
    // The field ends disabled whatever state it was in before.
    field->setEnabled(true);
    field->setValue(value);
    field->setEnabled(false);
}

void RemoveIncomeCard(TwzfmKreatorKrok& card, const QString& family)
{
    // Person 2 is the spouse; any other person number uses the taxpayer's income-source step.
    const bool spouse = card.Person == 2;
    const QString owner = spouse ? QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka")
                                 : QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow");
    const int ownerIndex = card.List->FindStep(owner, card.Person, 0, 0);
    // When the owner step is not in the list, nothing is removed.
    if (ownerIndex < 0)
        return;
    // For example, family "pit11A" on the spouse's card names the counter
    // "kre_ZrodlaPrzychodowMalzonka_ster_liczba_pit11A_malz".
    const QString counter = spouse ? QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_liczba_") + family
                                         + QStringLiteral("_malz")
                                   : QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_") + family;
    card.List->RemoveCard(card.IndexInList(), ownerIndex, card.List->GetStep(ownerIndex)->findChild<QSpinBox*>(counter),
                          false);
}

double PersonCardSum(const TwzfmKreatorKrok& card, const QString& className, const QString& control)
{
    double sum = 0;
    // The loop looks at every step in the list and skips those of the other person, so with no
    // matching card the sum stays 0.
    for (const TwzfmKreatorKrok* s : card.List->Steps())
        if (StepIsOfClass(s, className) && s->Person == card.Person)
            sum += TwzfmKreatorKrok::ControlAmount(s, control);
    return sum;
}

} // namespace steps
