/*
 * Records a report just built from its template and later restores it to that state, so one form
 * can be reused. Keep walks every object of the report, the engine's report first and then depth
 * first, and stores the attributes it read, each other property's value, what a write of the
 * object gives, and a cell's extra state. PutBack checks that the report still has exactly those
 * objects in that order. Only then does it read attributes again for objects whose write no longer
 * matches, and it restores each cell's state. Keep has to run before any data is loaded.
 */
#include "KeptForm_U.h"

#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "frxClass.h"

#include <QHash>
#include <QSet>

// Children are pushed last first, so popping visits them in list order and each subtree ends
// before its next sibling. For a root with children A and B the stack becomes [B, A], so A and all
// of A's objects come out before B.
std::vector<TfrxComponent*> TKeptForm::ObjectsOf(TQvrReport& report)
{
    std::vector<TfrxComponent*> out;
    std::vector<TfrxComponent*> stack{ report.EngineReport() };
    while (!stack.empty()) {
        TfrxComponent* c = stack.back();
        stack.pop_back();
        out.push_back(c);
        for (qsizetype k = c->Objects().size() - 1; k >= 0; --k)
            stack.push_back(c->Objects().at(k));
    }
    return out;
}

std::unique_ptr<TKeptForm> TKeptForm::Keep(TQvrReport& report)
{
    auto kept = std::make_unique<TKeptForm>();
    kept->m_report = &report;
    for (TfrxComponent* o : ObjectsOf(report)) {
        TObject t;
        t.Object = o;
        t.Cell = dynamic_cast<TQvrCustomCell*>(o);
        const TAttributes read = o->Attributes();
        t.Whole = read;
        // Names already among the read attributes mark properties the read list covers; those
        // properties are not added a second time.
        QSet<QString> named;
        for (const auto& a : read)
            named.insert(a.first);
        // Of two properties of one name the later is the one read.
        QHash<QString, qsizetype> added;
        const TfrxPropertyList props = o->Properties();
        for (const TfrxProperty& p : props.Items) {
            if (named.contains(p.Name))
                continue;
            const auto at = added.constFind(p.Name);
            if (at != added.constEnd()) {
                // A repeated name overwrites the value at the index stored for its first
                // occurrence, so the list keeps a single entry per name.
                t.Whole[*at].second = p.Get();
            } else {
                added.insert(p.Name, t.Whole.size());
                t.Whole.append({ p.Name, p.Get() });
            }
        }
        // Comparing this first write with the read list tells PutBack whether the object's written
        // form can later be checked by one comparison.
        t.Written = o->WriteAttributes();
        t.WrittenAsRead = t.Written == read;
        // The write changed the list a new form writes from.
        if (!t.WrittenAsRead)
            o->ReadAttributes(t.Whole);
        if (t.Cell) {
            t.StateIndex = t.Cell->StateIndex;
            t.Modified = t.Cell->Modified;
            t.CellType = t.Cell->CellType;
            t.CellText = t.Cell->CellText;
        }
        kept->m_objects.push_back(std::move(t));
    }
    return kept;
}

bool TKeptForm::PutBack()
{
    // Objects are compared by pointer in walk order. Any added, removed or reordered object
    // returns false before anything is changed.
    const std::vector<TfrxComponent*> now = ObjectsOf(*m_report);
    if (now.size() != m_objects.size())
        return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != m_objects[i].Object)
            return false;
    for (TObject& t : m_objects) {
        // A write finds what changed since the last one (and costs little
        // for an object that did not change).
        const TAttributes& written = t.Object->WriteAttributes();
        // An object is read again either when its first write already differed from the read list
        // or when its current write differs from that first write.
        if (!t.WrittenAsRead || written != t.Written)
            t.Object->ReadAttributesAgain(t.Whole);
        if (t.Cell) {
            t.Cell->StateIndex = t.StateIndex;
            t.Cell->Modified = t.Modified;
            t.Cell->CellType = t.CellType;
            if (t.Cell->CellText != t.CellText)
                t.Cell->CellText = t.CellText;
        }
    }
    return true;
}
