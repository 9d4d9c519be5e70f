#pragma once
// What the information-return cards of the income sources share (the
// PIT-40A/11A cards and the PIT-8C cards): the read-only result fields that
// a card computes from its amounts, and the removal of a card through the
// counter of its person's income-source step.
#include "wzfmKreatorKrok_U.h"

#include <QString>

class QDoubleSpinBox;
class TTorvanComboFloat;
class QWidget;

namespace steps {

// The width of the captions before the amounts of a card, so that the
// amounts stand in one column.
constexpr int CaptionWidth = 300;

// An amount field in its own row after its caption.
TTorvanComboFloat* CardAmount(QWidget* parent, const QString& name, const QString& caption);
// A read-only amount computed by the step, in its own row after its caption.
QDoubleSpinBox* Result(QWidget* parent, const QString& name, const QString& caption);
// Sets a result field, which the user cannot change.
void SetResult(QDoubleSpinBox* field, double value);

// Removes the card after the user's confirmation: the owner is the income-
// source step of the card's person, the counter is that step's counter of
// the card's family ("pit11A", "pit8C_czD" ...); the wizard then goes Next
// from the owner.
void RemoveIncomeCard(TwzfmKreatorKrok& card, const QString& family);

// The sum of an amount control over the cards of that class and person.
double PersonCardSum(const TwzfmKreatorKrok& card, const QString& className, const QString& control);

} // namespace steps
