#pragma once
// Keeps the state of a window's input controls in a plain INI file, one
// section per window, one entry per control named by its object name. Works on
// the controls through their Qt properties only, so it needs no widget code:
//   check box (QCheckBox)            "checked", written "1"/"0"
//   radio group (property itemIndex) the item index
//   radio button (QRadioButton)      "checked"
//   combo box (QComboBox)            "currentText"
//   edit (QLineEdit)                 "text"
//   check list (QListWidget)         the ticked item texts, each followed by ";"
// The kinds are tried in this order; other objects are passed over.
#include "IniFile_U.h"

#include <QPointer>
#include <QStringList>

class QObject;

class TContainerIniSaver : public TIniFile {
public:
    TContainerIniSaver(const QString& iniPath, QObject* window);

    // Section used when not empty; otherwise the window's object name.
    QString SectionName;

    void Exclude(const QString& componentName) { m_excluded << componentName; }
    void LoadState();
    void SaveState();

private:
    QString section() const;
    QList<QObject*> controls() const;

    QPointer<QObject> m_window;
    QStringList m_excluded;
};
