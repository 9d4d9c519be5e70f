#pragma once
// A person's block of twelve monthly amounts, as the steps that collect an
// amount per month show it: a heading, then the months from January to
// December, each with its field named after the month's number.
#include <QString>

#include <array>
#include <functional>

class QFrame;
class QWidget;
class TTorvanComboFloat;

namespace steps {

// The block, named blockName, added to the parent's layout; field n (1 to
// 12) is named fieldName(n). With quarters the months stand under the
// headings "I kwartał" to "IV kwartał".
std::array<TTorvanComboFloat*, 12> MonthBlock(QWidget* parent, const QString& blockName, const QString& heading,
                                              const std::function<QString(int)>& fieldName, int decimals,
                                              bool quarters);
// The frame of a block made by MonthBlock: the parent of its fields.
QFrame* BlockOf(TTorvanComboFloat* field);

} // namespace steps
