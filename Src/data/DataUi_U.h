#pragma once
// What the data layer needs of the user interface. The data layer links no
// window library: each hook is empty until it is filled, and an empty hook
// does nothing (a question answers no, an editor is not shown). The
// program's services hold the hooks (TProgramServices::DataUiHooks); a
// declaration set uses those of its services, the database module those it
// is given.
#include <QString>
#include <functional>
#include <memory>

// The progress window of database work (tables bar and rows bar).
class TDatabaseProgress {
public:
    virtual ~TDatabaseProgress() = default;
    virtual void SetTitle(const QString& text) = 0;
    virtual void StartTables(int maximum) = 0;
    virtual void StartRows(int maximum) = 0; // also clears the rows caption
    // Set the caption, advance the bar by step and let the window repaint.
    virtual void StepTables(const QString& caption, int step) = 0;
    virtual void StepRows(const QString& caption, int step) = 0;
    // Called again and again while the work waits for something done on
    // another thread: let the window take its events, bars unchanged.
    virtual void KeepResponsive() {}
};

struct TDataUiHooks {
    // The program's message box with the information picture and "OK".
    std::function<void(const QString& text)> ShowInformation;
    // A question with the buttons "Tak" and "Nie"; true for "Tak".
    std::function<bool(const QString& text)> AskYesNo;
    // The modal "Zestaw deklaracji" window: shows name and note, lets the
    // user change them and answers whether the user confirmed. The caller
    // asks itself before a set of the same name is replaced.
    std::function<bool(QString& name, QString& note)> EditSetNameAndNote;
    // Creates the progress window shown while dictionaries are loaded.
    std::function<std::unique_ptr<TDatabaseProgress>()> CreateProgress;
};
