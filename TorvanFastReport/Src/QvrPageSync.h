#pragma once
// A form report's cells and their copies on its prepared pages. The engine
// copies every cell onto the pages when it prepares them; the form editor
// edits a copy, so a value typed there is stored into the report's cell of
// that name, the report computes, and every cell's value, state and
// visibility go back onto all its copies (one cell may stand on several pages).
#include "QvrReport.h"

#include <QList>
#include <QString>

class TQvrPageSync {
public:
    // report: the form (may be null: nothing is computed then); engine: the
    // engine report whose prepared pages hold the copies, normally the
    // form's own (may be null: there are no pages).
    TQvrPageSync(TQvrReport* report, TfrxReport* engine) : m_report(report), m_engine(engine) {}
    explicit TQvrPageSync(TQvrReport& report) : TQvrPageSync(&report, report.EngineReport()) {}

    // Every cell copy on a prepared page, in object order.
    static QList<TQvrCustomCell*> PageCells(const TfrxReportPage* page);
    // Cell names are the same when they differ only in the case of a to z.
    static bool SameName(const QString& a, const QString& b);
    // Moves a value between a page copy and its report cell, by the value kind
    // `kind`: the stored value with the typed setters, and the restricted value
    // of the cells that keep one.
    static void CopyValue(const TQvrCustomCell* from, TQvrCustomCell* to, TQvrValueKind kind);

    int PageCount() const;
    // The copy of a cell on a page (1-based) by name, or nullptr.
    TQvrCustomCell* PageCell(int pageNo, const QString& name) const;
    // The page (1-based) a copy lies on, 0 for none.
    int PageOfCell(const TQvrCustomCell* copy) const;

    // Stores the value of a copy into the report's cell of its name, with its
    // extension text. A ticked box of a radio group unticks the other boxes
    // of the group, each saved through the report's OnSaveCell. Then the
    // report computes and the pages show the results (not for a footer).
    void Store(const TQvrCustomCell* copy);
    // Computes the report from `cell` (all of it for nullptr) and copies every
    // cell onto its copies; false when there were no copies to update.
    bool CalculateAndSync(TQvrCustomCell* cell);

private:
    TQvrReport* m_report;
    TfrxReport* m_engine;
};
