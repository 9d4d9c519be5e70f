/*
 * Saves and restores the input controls found anywhere under a window through an INI file, reading
 * and writing only Qt properties. controls() walks the window's whole object tree and keeps
 * objects that have a name, do not start with "qt_", are not excluded and are of a known kind.
 * LoadState and SaveState then write or read one entry per control under the section from
 * section(). Both classify each object again with kindOf, so the order of the tests decides the
 * kind of an object that would pass more than one.
 */
#include "ContainerIniSaver.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QVariant>

namespace {

enum class ControlKind { None, CheckBox, RadioGroup, RadioButton, ComboBox, Edit, CheckList };

// QMetaObject::indexOfProperty only finds declared properties, not dynamic ones set with
// setProperty, so only a class that declares itemIndex counts as a radio group.
bool hasProperty(const QObject* o, const char* name)
{
    return o->metaObject()->indexOfProperty(name) >= 0;
}

// The order matters: a QCheckBox that also declared itemIndex would still be handled as a check
// box.
ControlKind kindOf(const QObject* o)
{
    if (o->inherits("QCheckBox"))
        return ControlKind::CheckBox;
    if (hasProperty(o, "itemIndex"))
        return ControlKind::RadioGroup;
    if (o->inherits("QRadioButton"))
        return ControlKind::RadioButton;
    if (o->inherits("QComboBox"))
        return ControlKind::ComboBox;
    if (o->inherits("QLineEdit"))
        return ControlKind::Edit;
    if (o->inherits("QListWidget"))
        return ControlKind::CheckList;
    return ControlKind::None;
}

// A list widget keeps its items in a model that is its own child object.
QAbstractItemModel* listModel(QObject* list)
{
    // Only direct children are searched. When there is none the result is null, and both LoadState
    // and SaveState then skip the control.
    return list->findChild<QAbstractItemModel*>(QString(), Qt::FindDirectChildrenOnly);
}

// Pre-order walk: each child is listed before its own children, so out ends with the whole subtree
// below parent but not parent itself.
void collect(QObject* parent, QList<QObject*>& out)
{
    for (QObject* child : parent->children()) {
        out << child;
        collect(child, out);
    }
}

} // namespace

// m_window is a QPointer, so if the window is destroyed it reads as null, controls() finds nothing
// and the section falls back to SectionName or empty.
TContainerIniSaver::TContainerIniSaver(const QString& iniPath, QObject* window)
    : TIniFile(iniPath), m_window(window)
{
}

QString TContainerIniSaver::section() const
{
    if (!SectionName.isEmpty())
        return SectionName;
    return m_window ? m_window->objectName() : QString();
}

QList<QObject*> TContainerIniSaver::controls() const
{
    QList<QObject*> all;
    if (m_window)
        collect(m_window, all);
    QList<QObject*> out;
    for (QObject* o : all)
        // Names beginning with "qt_" are the inner parts of Qt's own controls.
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"))
            && !m_excluded.contains(o->objectName()) && kindOf(o) != ControlKind::None)
            out << o;
    return out;
}

void TContainerIniSaver::LoadState()
{
    const QString sec = section();
    // Missing entries give unchecked, index 0 or empty text, so a control with no saved entry is
    // reset rather than left as it was.
    for (QObject* o : controls()) {
        const QString name = o->objectName();
        switch (kindOf(o)) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            o->setProperty("checked", ReadBool(sec, name, false));
            break;
        case ControlKind::RadioGroup:
            o->setProperty("itemIndex", ReadInteger(sec, name, 0));
            break;
        case ControlKind::ComboBox:
            o->setProperty("currentText", ReadString(sec, name, QString()));
            break;
        case ControlKind::Edit:
            o->setProperty("text", ReadString(sec, name, QString()));
            break;
        case ControlKind::CheckList: {
            QAbstractItemModel* model = listModel(o);
            if (!model)
                break;
            // A saved "Alfa;Beta;" splits into "Alfa", "Beta" and a trailing empty piece; that
            // empty piece is why an item with empty text is never ticked below. Matching ignores
            // case.
            const QStringList pieces = ReadString(sec, name, QString()).trimmed().split(u';');
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex idx = model->index(row, 0);
                const bool ticked = pieces.contains(idx.data().toString(), Qt::CaseInsensitive)
                                    && !idx.data().toString().isEmpty();
                // Every row gets a state, so items not named in the entry are unticked.
                model->setData(idx, ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            }
            break;
        }
        case ControlKind::None:
            break;
        }
    }
}

void TContainerIniSaver::SaveState()
{
    const QString sec = section();
    for (QObject* o : controls()) {
        const QString name = o->objectName();
        switch (kindOf(o)) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            WriteBool(sec, name, o->property("checked").toBool());
            break;
        case ControlKind::RadioGroup:
            WriteInteger(sec, name, o->property("itemIndex").toInt());
            break;
        case ControlKind::ComboBox:
            WriteString(sec, name, o->property("currentText").toString());
            break;
        case ControlKind::Edit:
            WriteString(sec, name, o->property("text").toString());
            break;
        case ControlKind::CheckList: {
            QAbstractItemModel* model = listModel(o);
            if (!model)
                break;
            // Each ticked text is followed by ";", e.g. "Alfa;Beta;"; with nothing ticked an empty
            // string is written.
            QString ticked;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex idx = model->index(row, 0);
                if (idx.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                    ticked += idx.data().toString() + u';';
            }
            WriteString(sec, name, ticked);
            break;
        }
        case ControlKind::None:
            break;
        }
    }
}
