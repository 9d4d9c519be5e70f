#pragma once
// Settings files kept in the program folder in a scrambled, one-line form, so
// that they are not read or edited by accident as plain INI files. The
// scrambling is a character substitution that the program undoes with tables
// it carries; it hides nothing from anyone who has the program and is not a
// protection of any kind.
#include "IniFile_U.h"

#include <QDir>
#include <QString>
#include <stdexcept>

// Raised by Load and Save when a file cannot be read or written.
class EIniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Character substitution of the settings files. Unscramble(Scramble(t)) == t
// for every text; a scrambled text holds no line break for any text without
// the two control characters U+001E and U+001F.
QString ScrambleSettingsText(const QString& plain);
QString UnscrambleSettingsText(const QString& scrambled);

class TZaszyfrowaneIni : public TIniFile {
public:
    // Creates an empty private working copy (mode 0600) in the system's
    // temporary folder; every INI operation acts on that copy.
    explicit TZaszyfrowaneIni(const QString& scrambledPath);
    // Deletes the working copies that programs which ended without deleting
    // them (killed, crashed) left in the folder: plain files of this user
    // named as working copies whose making process no longer runs. Nothing
    // else is touched. Answers how many were deleted. Called at start.
    static int RemoveLeftoverWorkingCopies(const QString& folder = QDir::tempPath());
    // Deletes the working copy; the scrambled file changes only through Save.
    ~TZaszyfrowaneIni() override;

    const QString& ScrambledPath() const { return m_scrambledPath; }
    const QString& WorkingCopyPath() const { return FileName(); }

    // Unscrambles the file into the working copy; a missing file leaves the
    // copy empty. Throws EIniFileError when the file cannot be read.
    void Load();
    // Scrambles the working copy back into the file, replacing it. Throws
    // EIniFileError when the file cannot be written.
    void Save();

private:
    static QString createWorkingCopy();
    QString m_scrambledPath;
};
