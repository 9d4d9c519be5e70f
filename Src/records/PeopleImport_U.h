#pragma once
// People taken over from the data file of an earlier season: the database
// file of the program (the same tables PODATNIK and ADRES, possibly with
// fewer columns) read without changing it, the people it holds that the
// database does not know written as new people, and the one message that
// tells the user what was done.
#include <QSqlDatabase>
#include <QString>

class TMessageBox;

struct TPeopleImport {
    int Added = 0;
    int Changed = 0;
    int Skipped = 0;
    // Something was read that counts (a person added).
    bool AnythingRead = false;
    // The file is no data file of the program, or reading it failed.
    bool FileDamaged = false;
};

// Imports the people of the data file at `path` into `db`. A person whose
// PESEL / NIP the database already holds is passed over; a person with the
// placeholder PESEL / NIP "9999999999" or "0000000000" is added unless a
// person of the same first name, surname and birth date is there. Every
// person is written at once (an import that fails half-way keeps what it
// wrote). The file itself is only read.
TPeopleImport ImportPeopleFromDatabase(QSqlDatabase db, const QString& path);

// Imports the people of an older season's XML file ("users.xml"): one
// person per child element of the document element. A person whose PESEL
// the database holds is asked about ("Pomiń" or "Zastąp"); the tax office
// is found through the older office numbers, and a person whose office is
// not found is named in a message and stored without it. A file that
// cannot be read as such a document adds nothing and counts as damaged.
TPeopleImport ImportPeopleFromXml(QSqlDatabase db, TMessageBox& messages, const QString& path);

// The summary of an import: the people are "podatników" / "podatnika", or
// "pracowników" / "pracownika" for the employer path's employees.
QString PeopleImportMessage(const TPeopleImport& result, bool employeeMode);
