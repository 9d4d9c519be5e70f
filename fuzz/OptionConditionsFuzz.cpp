// The organisation conditions of the installation's options (the KRS list
// and the general filter): whatever a parser accepts becomes a query SQLite
// takes, with exactly as many values as places for them.
#include "FuzzSupport.h"
#include "OppFilter_U.h"

#include <sqlite3.h>

namespace {

sqlite3* database()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_exec(d,
                     "CREATE TABLE SLOW_OPP (ID INTEGER PRIMARY KEY, NAZWA TEXT, KRS TEXT, ADRES TEXT, KOD_POCZT TEXT, "
                     "WOJEWODZTWO TEXT, POWIAT TEXT, GMINA TEXT, MIASTO TEXT, RACHUNEK TEXT)",
                     nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

void check(const TOppFilter& filter)
{
    if (filter.sql.isEmpty()) {
        zen::fuzz::Require(filter.values.isEmpty(), "no condition binds no value");
        return;
    }
    const QByteArray sql = (QStringLiteral("SELECT KRS FROM SLOW_OPP WHERE ") + filter.sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(database(), sql.constData(), int(sql.size()), &st, nullptr);
    const QString error = QString::fromUtf8(sqlite3_errmsg(database()));
    const int places = st ? sqlite3_bind_parameter_count(st) : -1;
    sqlite3_finalize(st);
    // A list longer than SQLite's limits is refused by SQLite, with its message.
    if (rc != SQLITE_OK && (error.contains(QLatin1String("too many SQL variables"))
                            || error.contains(QLatin1String("Expression tree is too large"))))
        return;
    zen::fuzz::Require(rc == SQLITE_OK, "an accepted condition makes a query SQLite takes", error + "\n" + sql);
    zen::fuzz::Require(places == filter.values.size(), "one value for each place in the query", sql);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(zen::fuzz::Bytes(data, size));
    TOppFilter filter;
    QString error;
    if (ParseOppKrsListCondition(text, filter, &error))
        check(filter);
    else
        zen::fuzz::Require(!error.isEmpty(), "a refused KRS list says why");
    filter = {};
    error.clear();
    if (ParseOppGeneralCondition(text, filter, &error))
        check(filter);
    else
        zen::fuzz::Require(!error.isEmpty(), "a refused condition says why");
    return 0;
}
