/*
 * Looks up, adds and changes rows of SLOW_OPP through bound queries on the database module's
 * connection, and derives the organisation list's editing rules from the installation's options.
 * FindOppName compares the KRS as given, so a number is found only in the exact text the
 * dictionary holds, which PadKrs gives.
 */
#include "OppSlownik_U.h"

#include "OpcjeProgramu_U.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

const QString ValkorKrs;

QString PadKrs(const QString& krs) { return PadLeft(krs, u'0', 10, true); }

bool FindOppName(TdmBazaDanych* database, const QString& krs, QString* name)
{
    // No query runs without an open database and a KRS; these cases report "not found".
    if (!database || !database->IsOpen() || krs.isEmpty())
        return false;
    QSqlQuery q(database->Database());
    // Several rows may share one KRS; ORDER BY ID makes the name of the row with the lowest ID the
    // one reported.
    q.prepare(QStringLiteral("SELECT NAZWA FROM SLOW_OPP WHERE KRS = ? ORDER BY ID"));
    q.addBindValue(krs);
    // A failed query and a KRS with no row both give false, so the caller cannot tell them apart.
    if (!q.exec() || !q.next())
        return false;
    if (name)
        *name = q.value(0).toString();
    return true;
}

bool InsertOpp(TdmBazaDanych& database, const QString& name, const QString& krs, qint64* id, QString* error)
{
    QSqlQuery q(database.Database());
    q.prepare(QStringLiteral("INSERT INTO SLOW_OPP (NAZWA, KRS) VALUES (?, ?)"));
    q.addBindValue(name);
    q.addBindValue(krs);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // The id is written only after a successful insert.
    if (id)
        *id = q.lastInsertId().toLongLong();
    return true;
}

bool UpdateOpp(TdmBazaDanych& database, qint64 id, const QString& name, const QString& krs, QString* error)
{
    QSqlQuery q(database.Database());
    q.prepare(QStringLiteral("UPDATE SLOW_OPP SET NAZWA = ?, KRS = ? WHERE ID = ?"));
    q.addBindValue(name);
    q.addBindValue(krs);
    q.addBindValue(id);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

bool OppListEditable(const TOpcjeProgramu& o)
{
    // Editable by the option, or when no KRS is named and the KRS-list mode is off; for example
    // oppNrKRS "  " with oppCzyListaKRS false gives true.
    return o.czyEdycjaListyOPP || (o.oppNrKRS.trimmed().isEmpty() && !o.oppCzyListaKRS);
}

bool OppKrsTypable(const TOpcjeProgramu& o) { return o.czyDlaBiur || o.oppNrKRS.trimmed().isEmpty(); }

bool OppSingleFixed(const TOpcjeProgramu& o)
{
    // Any oppRodzajKRS other than "wiele", an empty one included, counts as a single organisation.
    return o.oppRodzajKRS != QLatin1String("wiele") && !o.oppNrKRS.trimmed().isEmpty();
}

// The empty ValkorKrs is tested first, so no KRS matches it, not even a blank one that pads to
// empty.
bool IsValkorKrs(const QString& krs) { return !ValkorKrs.isEmpty() && PadKrs(krs) == ValkorKrs; }
