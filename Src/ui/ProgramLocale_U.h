#pragma once
// The program speaks Polish whatever the machine's settings: numbers, dates
// and Qt's own dialogs and menus (file and print dialogs, the edit menu of
// text fields).
#include <QString>

// Makes Polish the default locale of every number and date shown afterwards
// and loads Qt's Polish translations from the Qt installation's translations
// folder. Called once at start, after the application object exists and
// before any window. Returns false when a translation file could not be
// loaded (the program then runs with Qt's English texts).
bool InstallProgramLocale();

// The translations folder searched by InstallProgramLocale.
QString QtTranslationsFolder();
