#pragma once
// A form kept from one use to the next. A new form costs the reading of its
// whole template, and the kept text of its report the writing of every
// object; one form filled again and again costs what each use changes.
// Before the next use the objects the last one changed are put back as a new
// form has them: their properties read again from the template's
// attributes, with every other property at the value of a new form, and
// their attribute list the one a new form writes from. So the form fills,
// calculates and builds, and its report is kept, as a new form's would be.
// Serves main forms and annexes alike: the record holds the report's objects,
// not its place in a list.
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

class TfrxComponent;
class TQvrCustomCell;
class TQvrReport;

class TKeptForm {
public:
    using TAttributes = QList<QPair<QString, QString>>;

    // Takes a report that was just made from its template (before it is
    // loaded with any data).
    static std::unique_ptr<TKeptForm> Keep(TQvrReport& report);

    TQvrReport* Report() const { return m_report; }
    // Puts the report back as new; false, changing nothing, when its objects
    // are no longer those it was kept with.
    bool PutBack();

private:
    struct TObject {
        TfrxComponent* Object = nullptr;
        TQvrCustomCell* Cell = nullptr;
        // The attributes as read, then every other property at its value in
        // the new form.
        TAttributes Whole;
        // What a write of the new object gives, and whether that is the list
        // as read: an object that wrote it then is still as new.
        TAttributes Written;
        bool WrittenAsRead = false;
        // What a cell keeps besides its properties.
        quint8 StateIndex = 0;
        bool Modified = false;
        int CellType = 0;
        QString CellText;
    };
    // The objects of the report, the engine's report first, then depth first.
    static std::vector<TfrxComponent*> ObjectsOf(TQvrReport& report);

    TQvrReport* m_report = nullptr;
    std::vector<TObject> m_objects;
};
