#include "Typing.h"

#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <stdexcept>

namespace zen::test {

namespace {

// Writes the cell with `write`, then recalculates the form with it. A cell
// the form lacks fails the test (instead of crashing it).
template <typename Write>
void typeInto(TQvrReport& report, const QString& name, Write write)
{
    TQvrCustomCell* cell = report.FindCell(name);
    if (!cell)
        throw std::invalid_argument("no cell " + name.toStdString() + " on " + report.ReportName.toStdString());
    write(*cell);
    report.Calculate(cell);
}

} // namespace

void TypeAmount(TQvrReport& report, const QString& cell, double value)
{
    typeInto(report, cell, [value](TQvrCustomCell& c) { c.SetValueAsFloat(value); });
}

void TypeAmounts(TQvrReport& report, const TypedAmounts& amounts)
{
    for (const auto& [cell, value] : amounts)
        TypeAmount(report, cell, value);
}

void TypeText(TQvrReport& report, const QString& cell, const QString& text)
{
    typeInto(report, cell, [&text](TQvrCustomCell& c) { c.SetValueAsString(text); });
}

void TypeDate(TQvrReport& report, const QString& cell, const QDate& date)
{
    typeInto(report, cell, [&date](TQvrCustomCell& c) { c.SetValueAsDate(QvrDateToSerial(date)); });
}

void TypeTick(TQvrReport& report, const QString& box, bool on)
{
    typeInto(report, box, [on](TQvrCustomCell& c) { c.SetValueAsBoolean(on); });
}

} // namespace zen::test
