#pragma once
// Forms for tests that fill cells by hand: a carried form on the program's
// own template with no calculation bound (what a test puts into a cell
// stays), and a small stand-in for the main returns the program carries no
// template of yet. Link zen_data and the report library to use it.
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace zen::test {

// A form of a kind with a template, as the form list makes it but with no
// calculation class bound and nothing loaded from a set.
inline std::unique_ptr<TQvrReport> TemplateForm(TFormKind kind, int person = 1, int annexNumber = 0)
{
    auto report = std::make_unique<TQvrReport>();
    report->AutoLoadData = false;
    EXPECT_TRUE(TDeklaracjeLista::LoadTemplate(*report, kind)) << FormDisplayNames[kind].toStdString();
    report->Tag = kind;
    report->ReportName = FormDisplayNames[kind];
    report->TemplateCode = FormTemplateCodes[kind];
    report->Person = std::uint8_t(person);
    report->AnnexNumber = annexNumber;
    return report;
}

// A main return of a kind without a template: an editable money cell per
// name in `amounts` and an editable check box per name in `boxes`, all
// empty, and no calculation. Only the cells a test names exist.
inline std::unique_ptr<TQvrReport> StandInForm(TFormKind kind, const QStringList& amounts = {},
                                               const QStringList& boxes = {})
{
    QString body;
    for (const QString& name : amounts)
        body += QStringLiteral("<TQvrCellMoney Name=\"%1\" CellType=\"etEditable\"/>").arg(name);
    for (const QString& name : boxes)
        body += QStringLiteral("<TQvrCheckBox Name=\"%1\" CellType=\"etEditable\"/>").arg(name);
    auto report = std::make_unique<TQvrReport>();
    report->SetScript(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                     "<TfrxReport Version=\"4.12.1\" ScriptLanguage=\"PascalScript\">"
                                     "<TfrxDataPage Name=\"Data\"/>"
                                     "<TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"MasterData1\" Height=\"100\">"
                                     "%1</TfrxMasterData></TfrxReportPage></TfrxReport>")
                          .arg(body));
    report->Tag = kind;
    report->ReportName = FormDisplayNames[kind];
    report->TemplateCode = FormTemplateCodes[kind];
    report->Person = 1;
    return report;
}

// Typing into a form with no calculation: the value only.
inline void SetText(TQvrReport* r, const QString& cell, const QString& text) { r->FindCell(cell)->SetValueAsString(text); }
inline void SetAmount(TQvrReport* r, const QString& cell, double value) { r->FindCell(cell)->SetValueAsFloat(value); }
inline void Tick(TQvrReport* r, const QString& cell, bool on = true) { r->FindCell(cell)->SetValueAsBoolean(on); }
inline void SetDate(TQvrReport* r, const QString& cell, const QDate& d)
{
    r->FindCell(cell)->SetValueAsDate(double(QDate(1899, 12, 30).daysTo(d)));
}

} // namespace zen::test
