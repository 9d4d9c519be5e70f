/*
 * Registers the SQLite scalar function FOLD_CASE, which passes its argument through
 * QString::toCaseFolded, and builds LIKE conditions that fold both the column and the bound
 * pattern. Registration reaches the sqlite3 handle behind the Qt driver, so it works only with the
 * SQLite driver and must be repeated for each connection.
 */
#include "PorownanieTekstu_U.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

void foldCase(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A NULL argument gives NULL, so for a NULL column the LIKE condition is NULL, not true.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QByteArray folded = QString::fromUtf8(text, size).toCaseFolded().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because folded is destroyed
    // when the function returns.
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

bool RegisterTextFolding(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return false;
    const QVariant v = db.driver()->handle();
    // The handle's type name is checked before the cast, so another driver's handle gives false
    // instead of a wrong cast.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
    if (!handle)
        return false;
    return sqlite3_create_function_v2(handle, "FOLD_CASE", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &foldCase,
                                      nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

QString FoldedLikeCondition(const QString& column)
{
    // Both sides are folded here, so the caller binds the pattern unfolded.
    return QStringLiteral("FOLD_CASE(") + column + QStringLiteral(") LIKE FOLD_CASE(?) ESCAPE '\\'");
}
