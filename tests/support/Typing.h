#pragma once
// Typing into a form's cells the way the form editor does: the value is
// written, then the form is recalculated with the edited cell, so that the
// calculation sees one change at a time, as it does when a user types.
// (TestForms.h writes values only, for forms without a calculation.)
#include <QDate>
#include <QString>

#include <utility>
#include <vector>

class TQvrReport;

namespace zen::test {

// Amounts by cell name, in the order they are typed.
using TypedAmounts = std::vector<std::pair<QString, double>>;

void TypeAmount(TQvrReport& report, const QString& cell, double value);
void TypeAmounts(TQvrReport& report, const TypedAmounts& amounts);
void TypeText(TQvrReport& report, const QString& cell, const QString& text);
void TypeDate(TQvrReport& report, const QString& cell, const QDate& date);
void TypeTick(TQvrReport& report, const QString& box, bool on = true);

} // namespace zen::test
