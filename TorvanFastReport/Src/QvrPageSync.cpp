/*
 * Keeps a form report's cells in step with their copies on the engine's prepared pages. Store
 * takes a value edited on a page copy and writes it into the report cell found by the copy's name.
 * It then calls CalculateAndSync, which has the report compute and pushes every cell's value,
 * extension text, state and visibility back onto each copy of its name. The static helpers
 * PageCells, SameName and CopyValue list the cells on a page, match names and move typed values in
 * both directions. Both paths read m_report and m_engine and skip their work when either is null.
 */
#include "QvrPageSync.h"

#include <QHash>

QList<TQvrCustomCell*> TQvrPageSync::PageCells(const TfrxReportPage* page)
{
    QList<TQvrCustomCell*> cells;
    if (!page)
        return cells;
    // Only objects that are cells are kept, in AllObjects order; other views on the page are
    // skipped.
    for (TfrxComponent* c : page->AllObjects())
        if (auto* cell = dynamic_cast<TQvrCustomCell*>(c))
            cells.append(cell);
    return cells;
}

bool TQvrPageSync::SameName(const QString& a, const QString& b)
{
    // The length test comes first, so names of unequal length are rejected without lowering either
    // string.
    return a.size() == b.size() && frxAsciiLower(a) == frxAsciiLower(b);
}

void TQvrPageSync::CopyValue(const TQvrCustomCell* from, TQvrCustomCell* to, TQvrValueKind kind)
{
    auto* fromDouble = dynamic_cast<const TQvrLimitedCell<double>*>(from);
    auto* fromInt = dynamic_cast<const TQvrLimitedCell<int>*>(from);
    // The target counts as restricted when it is a limited cell of either number type, whatever
    // kind is being copied.
    const bool restricted = dynamic_cast<TQvrLimitedCell<double>*>(to) || dynamic_cast<TQvrLimitedCell<int>*>(to);
    switch (kind) {
    case TQvrValueKind::CheckBox:
        to->SetValueAsBoolean(from->GetValueAsBoolean());
        break;
    case TQvrValueKind::Date:
        // A limited double source hands over its real value and any other source its stored value;
        // the restricted value moves only when both sides keep one.
        to->SetValueAsDate(fromDouble ? from->GetRealAsDate() : from->GetValueAsDate());
        if (fromDouble && restricted)
            to->SetRestrictedAsDate(from->GetRestrictedAsDate());
        break;
    case TQvrValueKind::Float:
    case TQvrValueKind::Money:
        to->SetValueAsFloat(fromDouble ? from->GetRealAsFloat() : from->GetValueAsFloat());
        if (fromDouble && restricted)
            to->SetRestrictedAsFloat(from->GetRestrictedAsFloat());
        break;
    case TQvrValueKind::Integer:
        to->SetValueAsInteger(fromInt ? from->GetRealAsInteger() : from->GetValueAsInteger());
        if (fromInt && restricted)
            to->SetRestrictedAsInteger(from->GetRestrictedAsInteger());
        break;
    case TQvrValueKind::String:
        // Strings always take the real text, whatever the source type; kinds not listed, such as
        // Footer, copy nothing.
        to->SetValueAsString(from->GetRealAsString());
        break;
    default:
        break;
    }
}

int TQvrPageSync::PageCount() const
{
    return m_engine ? m_engine->PreviewPages().Count() : 0;
}

TQvrCustomCell* TQvrPageSync::PageCell(int pageNo, const QString& name) const
{
    // Pages are numbered from 1, so 0, negatives and numbers past PageCount give nullptr; with a
    // null engine PageCount is 0 and every number fails.
    if (pageNo < 1 || pageNo > PageCount())
        return nullptr;
    for (TQvrCustomCell* c : PageCells(m_engine->PreviewPages().Page(pageNo - 1)))
        if (SameName(c->Name(), name))
            return c;
    return nullptr;
}

int TQvrPageSync::PageOfCell(const TQvrCustomCell* copy) const
{
    if (!m_engine || !copy)
        return 0;
    const TfrxPreviewPages& pages = m_engine->PreviewPages();
    const TfrxPage* page = copy->Page();
    // The copy's page pointer is compared with each prepared page, so a cell on no prepared page,
    // such as a template cell, gives 0.
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Page(i) == page)
            return i + 1;
    return 0;
}

void TQvrPageSync::Store(const TQvrCustomCell* copy)
{
    if (!copy || !m_engine)
        return;
    // The target is the engine's object of that name, so when two objects share a name the first
    // one receives the value.
    auto* target = dynamic_cast<TQvrCustomCell*>(m_engine->FindObject(copy->Name()));
    if (!target)
        return;
    const TQvrValueKind kind = target->ValueKind;
    CopyValue(copy, target, kind);
    if (kind == TQvrValueKind::CheckBox && copy->GetValueAsBoolean()) {
        auto* box = dynamic_cast<TQvrCheckBox*>(target);
        // RadioGroup 0 means no group; only ticked boxes of the same group are cleared and saved,
        // so boxes already unticked are not saved again.
        if (box && box->RadioGroup != 0) {
            for (TQvrCustomCell* c : m_report ? m_report->CellList() : QList<TQvrCustomCell*>()) {
                auto* other = dynamic_cast<TQvrCheckBox*>(c);
                if (!other || other == box || other->RadioGroup != box->RadioGroup || !other->CellValue)
                    continue;
                other->SetValueAsBoolean(false);
                m_report->DoSaveCell(other);
            }
            target->Modified = copy->Modified;
        }
    }
    target->CellValueExt = copy->CellValueExt;
    // Footer cells are stored but start no recalculation.
    if (kind != TQvrValueKind::Footer)
        CalculateAndSync(target);
}

bool TQvrPageSync::CalculateAndSync(TQvrCustomCell* cell)
{
    if (!m_report)
        return false;
    // The report computes before the engine is checked, so with a null engine it still calculates
    // but the method returns false.
    m_report->Calculate(cell);
    if (!m_engine)
        return false;
    // The copies of every name on every page, gathered once.
    QHash<QString, QList<TQvrCustomCell*>> copies;
    const TfrxPreviewPages& pages = m_engine->PreviewPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (TQvrCustomCell* c : PageCells(pages.Page(p)))
            copies[c->Name()].append(c);
    // No prepared pages, or pages without cells, leave nothing to update; the calculation above
    // has still run.
    if (copies.isEmpty())
        return false;
    for (TQvrCustomCell* t : m_report->CellList()) {
        // A name given to two template cells is one value: the first cell's,
        // which is the one found by name.
        auto* primary = dynamic_cast<TQvrCustomCell*>(m_engine->FindObject(t->Name()));
        if (primary && primary != t) {
            CopyValue(primary, t, t->ValueKind);
            continue;
        }
        const auto it = copies.constFind(t->Name());
        if (it == copies.constEnd())
            continue;
        for (TQvrCustomCell* c : *it) {
            c->Printable = t->Printable;
            c->Visible = t->Visible;
            // The state check runs once per copy, before that copy receives the template cell's
            // value.
            if (m_report->OnCheckCellState)
                m_report->OnCheckCellState(m_report, t);
            CopyValue(t, c, c->ValueKind);
            c->CellValueExt = t->CellValueExt;
            c->SetStateIndex(t->StateIndex);
        }
    }
    return true;
}
