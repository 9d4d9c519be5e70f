#pragma once
// What the people's and the employers' rows share in the database: the
// address row's columns and set keys, a transaction that rolls back unless
// committed, and a failed write said in the user's words.
#include "PersonRecords_U.h"
#include "dmBazaDanych_U.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace records_sql {

inline const char* const AddressColumns[] = {"KRAJ",   "WOJEWODZTWO", "POWIAT",      "GMINA",       "ULICA",
                                             "NRDOMU", "NRLOKALU",    "MIEJSCOWOSC", "KODPOCZTOWY", "POCZTA"};
inline const char* const AddressKeys[] = {"kraj",   "wojewodztwo", "powiat",      "gmina",       "ulica",
                                          "nrdomu", "nrlokalu",    "miejscowosc", "kodpocztowy", "poczta"};

// The address field of a column, in the order of AddressColumns.
inline QString* AddressField(TAddressRecord& a, int i)
{
    QString* fields[] = {&a.Kraj,   &a.Wojewodztwo, &a.Powiat,      &a.Gmina,       &a.Ulica,
                         &a.NrDomu, &a.NrLokalu,    &a.Miejscowosc, &a.KodPocztowy, &a.Poczta};
    return fields[i];
}

inline QStringList AddressColumnList()
{
    QStringList columns;
    for (const char* c : AddressColumns)
        columns << QString::fromLatin1(c);
    return columns;
}

inline QVariant DateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db) : m_db(std::move(db)), m_open(m_db.transaction()) {}
    ~Transaction()
    {
        if (m_open)
            m_db.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Started() const { return m_open; }
    bool Commit()
    {
        m_open = false;
        return m_db.commit();
    }

private:
    QSqlDatabase m_db;
    bool m_open;
};

// The text of a refused write: the read-only or busy text of the program's
// database, otherwise the driver's under a Polish opening.
inline QString WriteError(const QSqlDatabase& db, const QSqlError& e) { return DatabaseWriteErrorText(e, db.databaseName()); }

} // namespace records_sql
