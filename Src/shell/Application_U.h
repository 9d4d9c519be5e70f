#pragma once
#include "ProgramServices_U.h"
// Program start-up: the program's services (options, message box, maker's
// services, database), the main window, the silent update check and the
// message loop.
#include <QString>
#include <functional>

class QApplication;
class TfrmGlowna;

// The application's title.
inline const QString ApplicationTitleText = QStringLiteral("Zenobar 2017");
inline const QString MissingOptionsMessage = QStringLiteral("Brak pliku konfiguracyjnego. Zainstaluj program ponownie.");

// What the process does before anything else, before the application
// object: OpenSSL is made to wipe what it frees (passwords of certificates).
// False when that could not be done (OpenSSL was in use already).
bool PrepareProgramProcess();

// Runs the program in an existing application object, in its own folder.
// Returns the process exit code.
int RunApplication(QApplication& app);

// The start-up in a given program folder. onShown (may be empty) is called
// once the main window was shown and the message loop runs; whoever calls it
// ends the run with QCoreApplication::quit() or by closing the window.
// One program runs per database: a start on a database another running
// program owns says so, may bring that program to the front, and returns 0.
// When another program holds the database file, the user may try again.
// Returns 0 after a normal end or a missing options file, 1 when the
// database could not be opened or created (or the user gave up waiting).
int StartProgram(const QString& programFolder, const std::function<void(TfrmGlowna&)>& onShown = {});

// The program's modal windows, shown with their own message loop.
class TExecModalWindows : public TModalWindows {
public:
    int ShowModal(QDialog& window) override;
};
