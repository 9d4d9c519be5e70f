#pragma once
// The filled reports kept beside a created e-declaration (DANE and each piece
// of DANE_ZAL). A filled form differs from the template it was made from in
// little more than its cells' values, so a report made from a template the
// program carries is kept as its changes against that template, named by
// template code and the template's digest. Any other report (no template
// code, a template the program does not carry, or objects added or removed)
// is kept as its whole report text, as rows written before were.
#include <QString>

class TQvrReport;

// The text to keep for a filled report. Writes the report's attributes as a
// save of its script does.
QString StoredReportText(TQvrReport& report);

// The whole report text (what TQvrReport::SaveScript gave) of a kept text;
// a whole report text comes back unchanged. A null text with *error set when
// the changes name a template the program does not carry in that version.
QString ReportTextOfStored(const QString& stored, QString* error = nullptr);
