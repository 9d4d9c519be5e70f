#include "Typing.h"

#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <stdexcept>

namespace zen::test {

namespace {

// The cell, failing the test (instead of crashing it) when the form lacks it.
TQvrCustomCell* cellOf(TQvrReport& report, const QString& name)
{
    TQvrCustomCell* cell = report.FindCell(name);
    if (!cell)
        throw std::invalid_argument("no cell " + name.toStdString() + " on " + report.ReportName.toStdString());
    return cell;
}

} // namespace

void TypeAmount(TQvrReport& report, const QString& cell, double value)
{
    TQvrCustomCell* c = cellOf(report, cell);
    c->SetValueAsFloat(value);
    report.Calculate(c);
}

void TypeAmounts(TQvrReport& report, const TypedAmounts& amounts)
{
    for (const auto& [cell, value] : amounts)
        TypeAmount(report, cell, value);
}

void TypeText(TQvrReport& report, const QString& cell, const QString& text)
{
    TQvrCustomCell* c = cellOf(report, cell);
    c->SetValueAsString(text);
    report.Calculate(c);
}

void TypeDate(TQvrReport& report, const QString& cell, const QDate& date)
{
    TQvrCustomCell* c = cellOf(report, cell);
    c->SetValueAsDate(QvrDateToSerial(date));
    report.Calculate(c);
}

void TypeTick(TQvrReport& report, const QString& box, bool on)
{
    TQvrCustomCell* c = cellOf(report, box);
    c->SetValueAsBoolean(on);
    report.Calculate(c);
}

} // namespace zen::test
