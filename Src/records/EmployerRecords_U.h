#pragma once
// The employers (payers) of the database: a row of PRACODAWCA with its one
// ADRES row, read and written together in one transaction, and the import
// of employers from another data file of the program.
#include "PersonRecords_U.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class TKreatorDaneNode;

struct TEmployerRecord {
    qint64 Id = -1;
    qint64 IdAdres = -1;
    QString PeselNip;
    // 1: a natural person; 0: a payer that is not one.
    int CzyOsFiz = 0;
    QString Nazwa, Nazwisko, Imie1;
    // Invalid when not given.
    QDate DataUr;
    QString Regon, UrzadSk;
    TAddressRecord Address;
};

// The name the employers list shows: first name and surname of a natural
// person, the full name of any other payer.
QString EmployerDisplayName(int czyOsFiz, const QString& nazwa, const QString& imie1, const QString& nazwisko);

// Reads the employer and its address; false when there is no such employer
// (a missing address row leaves the address empty and AddressFound false).
bool ReadEmployer(QSqlDatabase db, qint64 id, TEmployerRecord& employer, bool* addressFound = nullptr);
// Appends an address row and an employer row naming it; sets Id and IdAdres.
bool InsertEmployer(QSqlDatabase db, TEmployerRecord& employer, QString* error);
// Writes the employer's row (the office only withOffice) and, withAddress,
// its address row located by the stored ID_ADRES.
bool UpdateEmployer(QSqlDatabase db, const TEmployerRecord& employer, bool withOffice, bool withAddress,
                    QString* error);
// Deletes the employer's row; its address row stays.
bool DeleteEmployer(QSqlDatabase db, qint64 id, QString* error);
// Whether a saved set of the employer path names the employer.
bool EmployerUsedBySavedSets(QSqlDatabase db, qint64 id);
// Whether an employer of that identifier is in the database.
bool EmployerWithIdentifierExists(QSqlDatabase db, const QString& peselNip);

// Why the employer cannot be copied into a set: the first of its texts the
// set cannot keep, named by the field's caption; empty when every text can
// be kept.
QString EmployerTextFaultMessage(const TEmployerRecord& employer);

// Copies the employer into the set's "prac_" keys: the record's id, the
// identifier without dashes, the kind and the identity of its kind; with
// the office, also the tax year and the office of the set; the ten address
// keys when the address row was found.
void CopyEmployerToSet(const TEmployerRecord& employer, bool addressFound, bool withOffice, TKreatorDaneNode& global,
                       int taxYear);

// What an import of employers from another data file found.
struct TEmployerImport {
    int Added = 0;
    int Skipped = 0;
    // The file could not be opened or read as a data file of the program.
    bool Unreadable = false;
};
// Imports the employers of the data file at `path` that the database does
// not hold by their identifier, each with a copy of its address (an empty
// one when the file has none). The file is only read. Rows added before an
// error stay.
TEmployerImport ImportEmployers(QSqlDatabase db, const QString& path);
// The message that tells the user what an import did.
QString EmployerImportMessage(const TEmployerImport& result);
