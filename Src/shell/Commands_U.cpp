/*
 * Builds one QAction per command row, parented to the owner and stored by row index. Each action
 * is connected to its row's handler unless the command is listed as not yet available. Menus
 * receive these actions by name. Every other command is bound to the control with the same object
 * name: the control's click triggers the action, and its look follows the action's enabled state.
 * AddToMenu must come before BindControls, because BindControls skips only actions already in a
 * menu and throws for any other action that has no control.
 */
#include "Commands_U.h"

#include "StartTile_U.h"
#include "TorvanButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QSet>

namespace {

// Whether the action was added to a menu.
bool inMenu(const QAction* a)
{
    // associatedObjects lists the widgets and menus the action was added to; a QMenu among them
    // marks a menu command.
    for (const QObject* o : a->associatedObjects())
        if (qobject_cast<const QMenu*>(o))
            return true;
    return false;
}

// A control shows the state of its command: a tile is drawn grey and ignores
// clicks (the buttons on it keep working), anything else is disabled.
void showState(QWidget* control, bool enabled)
{
    if (auto* tile = qobject_cast<TStartTile*>(control))
        tile->setAvailable(enabled);
    else
        control->setEnabled(enabled);
}

} // namespace

EUnknownCommand::EUnknownCommand(const QString& name)
    : std::logic_error("no command named \"" + name.toStdString() + '"')
{
}

TCommands::TCommands(QWidget* owner, std::vector<TCommandRow> rows, const QStringList& notYetAvailable)
    : m_rows(std::move(rows))
{
    // Duplicate names are refused before any action is made, so the first match in Action is the
    // only one.
    QSet<QString> names;
    for (const TCommandRow& row : m_rows) {
        if (names.contains(row.Name))
            throw std::logic_error("two commands named \"" + row.Name.toStdString() + '"');
        names.insert(row.Name);
    }
    for (const QString& name : notYetAvailable)
        if (!names.contains(name))
            throw EUnknownCommand(name);
    for (const TCommandRow& row : m_rows) {
        auto* a = new QAction(row.Caption, owner);
        a->setObjectName(row.Name);
        a->setToolTip(row.Hint);
        a->setStatusTip(row.Hint);
        const bool later = notYetAvailable.contains(row.Name);
        a->setEnabled(!later);
        // A row without a handler gets an action that can trigger but runs nothing. The action is
        // the connection's context, so the handler goes away with it.
        if (!later && row.Handler)
            QObject::connect(a, &QAction::triggered, a, [run = row.Handler] { run(); });
        m_actions.push_back(a);
    }
}

QAction* TCommands::Action(const QString& name) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Name == name)
            return m_actions[i];
    throw EUnknownCommand(name);
}

void TCommands::AddToMenu(QMenu* menu, const QStringList& names) const
{
    for (const QString& name : names) {
        if (name == MenuSeparator)
            menu->addSeparator();
        else
            menu->addAction(Action(name));
    }
}

void TCommands::Bind(QWidget* control) const
{
    QAction* a = Action(control->objectName());
    showState(control, a->isEnabled());
    // The connection's context is the control, so the connection ends when the control is
    // destroyed.
    QObject::connect(a, &QAction::enabledChanged, control, [control](bool on) { showState(control, on); });
    // Button, tile and panel each have their own clicked signal. Any other control type throws,
    // after its state connection was already made.
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        QObject::connect(b, &QAbstractButton::clicked, a, &QAction::trigger);
    else if (auto* t = qobject_cast<TStartTile*>(control))
        QObject::connect(t, &TStartTile::clicked, a, &QAction::trigger);
    else if (auto* p = qobject_cast<TTorvanSCPanel*>(control))
        QObject::connect(p, &TTorvanSCPanel::clicked, a, &QAction::trigger);
    else
        throw std::logic_error("the control \"" + control->objectName().toStdString() + "\" cannot run a command");
}

void TCommands::BindControls(QWidget* root) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (inMenu(m_actions[i]))
            continue;
        // findChild searches all descendants of root, not only direct children.
        QWidget* control = root->findChild<QWidget*>(m_rows[i].Name);
        if (!control)
            throw EUnknownCommand(m_rows[i].Name);
        Bind(control);
    }
}
