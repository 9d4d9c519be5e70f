#pragma once
// A window's commands as a table: each row names a command, gives the caption
// and hint of its menu item and what it does. Every command gets one QAction,
// made once; menu items are those actions, and the buttons and tiles named
// after a command trigger its action. A name that no row has is an error in
// the program and fails at once (EUnknownCommand), never silently.
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

class QAction;
class QMenu;
class QWidget;

struct TCommandRow {
    // The object name of the command's QAction and of the control bound to it.
    QString Name;
    // Caption and hint of the menu item; empty for a control's command.
    QString Caption;
    QString Hint;
    // What the command does; empty for one that does nothing of its own.
    std::function<void()> Handler;
};

class EUnknownCommand : public std::logic_error {
public:
    explicit EUnknownCommand(const QString& name);
};

// The entry of a menu layout that adds a separator.
inline const QString MenuSeparator = QStringLiteral("-");

class TCommands {
public:
    // Makes the actions, children of owner. The commands named in
    // notYetAvailable are shown disabled and run nothing; each of them must
    // have a row, and no name may have two.
    TCommands(QWidget* owner, std::vector<TCommandRow> rows, const QStringList& notYetAvailable);
    TCommands(const TCommands&) = delete;
    TCommands& operator=(const TCommands&) = delete;

    const std::vector<TCommandRow>& Rows() const { return m_rows; }
    // The action of a command.
    QAction* Action(const QString& name) const;
    // Adds the named commands' actions to the menu in order (MenuSeparator
    // adds a separator).
    void AddToMenu(QMenu* menu, const QStringList& names) const;
    // Binds the control to the command of its object name: a click on it
    // triggers the action, and it is shown disabled while the action is.
    void Bind(QWidget* control) const;
    // Binds every command that is in no menu to the control of its name
    // below root.
    void BindControls(QWidget* root) const;

private:
    std::vector<TCommandRow> m_rows;
    std::vector<QAction*> m_actions; // by row
};
