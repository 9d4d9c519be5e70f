#pragma once
// Where the program runs: its folder, its version, its tax year, and the
// desktop's opener of addresses and files.
#include <QString>
#include <functional>

// The tax year of the program.
constexpr int ProgramTaxYear = 2017;

// The program folder: where the program file, "Dane.mdb" and the settings
// files lie. The program's own folder unless set (tests set another one).
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The program's version as "%d.%d.%d.%d".
QString ProgramVersion();
// A file's version formatted with its four parts; the program's own for an
// empty name; empty for a file without a version.
QString GetFileVersionText(const QString& fileName, const QString& format);

// Opens an address or a file with the desktop's default action. Tests replace
// the opener so that nothing is launched.
using TUrlOpener = std::function<bool(const QString&)>;
bool OpenUrl(const QString& addressOrFile);
void SetUrlOpener(TUrlOpener opener);
