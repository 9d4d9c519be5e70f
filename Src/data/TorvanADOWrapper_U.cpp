#include "TorvanADOWrapper_U.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// An SQL identifier; names read from a file may hold anything, quotes included.
QString quoted(QString name)
{
    // Doubling the quote keeps the name a single identifier: a"b becomes "a""b".
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString defaultSql(const QVariant& value)
{
    // Numbers go in as written; any other type becomes text in single quotes with its own quotes
    // doubled, so it's gives 'it''s'.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

// A neutral value for a NOT NULL column added to a table that already has
// rows: SQLite cannot add such a column without a default.
QString neutralDefault(const TTorvanADOColumnDef& c)
{
    // Text and memo get an empty text, every other type 0.
    switch (c.DataType) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return QStringLiteral("''");
    default:
        return QStringLiteral("0");
    }
}

// One column's definition. keysSoFar counts the keys the table already has and
// is advanced by the keys this column makes.
QString columnSql(const QString& table, const TTorvanADOColumnDef& c, int& keysSoFar, bool addingToExisting)
{
    // Clauses follow in a fixed order: type, NOT NULL, DEFAULT, collation, then the constraints.
    QString sql = quoted(c.Name) + QLatin1Char(' ') + ColumnSqlType(c);
    const bool primary = c.PrimaryKey && !addingToExisting; // SQLite cannot add a key afterwards
    if (!c.Nullable)
        sql += QStringLiteral(" NOT NULL");
    // An explicit default always wins; a neutral one is added only for a NOT NULL column going
    // into an existing table.
    if (!c.DefaultValue.isNull())
        sql += QStringLiteral(" DEFAULT ") + defaultSql(c.DefaultValue);
    else if (!c.Nullable && addingToExisting && !primary)
        sql += QStringLiteral(" DEFAULT ") + neutralDefault(c);
    if (c.Name.compare(QLatin1String("KLUCZ"), Qt::CaseInsensitive) == 0 && table == QLatin1String("KONFIGURACJA"))
        sql += QStringLiteral(" COLLATE NOCASE"); // setting keys ignore letter case
    if (primary) {
        sql += QStringLiteral(" CONSTRAINT ") + quoted(QStringLiteral("PK_") + table) + QStringLiteral(" PRIMARY KEY");
        // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY, hence the type check.
        if (c.AutoIncrement && c.DataType == ColumnType::Integer)
            sql += QStringLiteral(" AUTOINCREMENT");
        ++keysSoFar;
    }
    // Left out, and not counted, when adding to an existing table, since ADD COLUMN cannot make a
    // unique constraint.
    if (c.Unique && !addingToExisting) {
        sql += QStringLiteral(" CONSTRAINT ") + quoted(QStringLiteral("UK_%1_%2").arg(table, c.Name)) + QStringLiteral(" UNIQUE");
        ++keysSoFar;
    }
    if (c.ForeignKey) {
        // The name uses the count before this key: a table whose first column is the primary key
        // and second is unique names a foreign key on its third column FK_<table>_2.
        sql += QStringLiteral(" CONSTRAINT ") + quoted(QStringLiteral("FK_%1_%2").arg(table).arg(keysSoFar))
               + QStringLiteral(" REFERENCES ") + quoted(c.RelatedTable) + QLatin1Char('(') + quoted(c.RelatedColumn)
               + QLatin1Char(')');
        ++keysSoFar;
    }
    return sql;
}

bool exec(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

bool begin(QSqlDatabase& db, QString* error)
{
    // Foreign keys are checked by the connection afterwards; while the
    // schema changes they would forbid adding a key column with a default.
    return exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"), error) && exec(db, QStringLiteral("BEGIN IMMEDIATE"), error);
}

bool commit(QSqlDatabase& db, QString* error, bool writeVersion = true)
{
    // The version is written inside the transaction, so a failed commit rolls it back with the
    // schema changes; *error keeps the first failure's text.
    if ((writeVersion && !exec(db, QStringLiteral("PRAGMA user_version = %1").arg(DatabaseSchemaVersion), error))
        || !exec(db, QStringLiteral("COMMIT"), error)) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

bool fail(QSqlDatabase& db)
{
    // Always false, so callers can return it directly; *error keeps the text of the statement that
    // failed.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return false;
}

// Names of the tables in the file, in the order the file lists them.
bool existingTables(QSqlDatabase& db, QStringList& names, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        names << q.value(0).toString();
    return true;
}

struct TableShape {
    QStringList columns;
    int keys = 0;
};

bool tableShape(QSqlDatabase& db, const QString& table, TableShape& shape, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        shape.columns << q.value(1).toString();
        // table_info's column 1 is the column name and column 5 its place in the primary key, 0 if
        // none.
        if (q.value(5).toInt() > 0)
            ++shape.keys;
    }
    if (q.exec(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoted(table))))
        while (q.next())
            ++shape.keys;
    return true;
}

} // namespace

QString ColumnSqlType(const TTorvanADOColumnDef& c)
{
    switch (c.DataType) {
    case ColumnType::Text:
        // A Size of 50 gives VARCHAR(50); any type not listed here becomes BLOB.
        return QStringLiteral("VARCHAR(%1)").arg(c.Size);
    case ColumnType::Memo:
        return QStringLiteral("LONGTEXT");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::SmallInt:
        return QStringLiteral("SMALLINT");
    case ColumnType::Double:
        return QStringLiteral("DOUBLE");
    case ColumnType::Date:
        return QStringLiteral("DATETIME");
    case ColumnType::Numeric:
        return QStringLiteral("NUMERIC(%1,%2)").arg(c.Precision).arg(c.NumericScale);
    default:
        return QStringLiteral("BLOB");
    }
}

QString CreateTableSql(const TTorvanADOTableDef& table)
{
    QStringList columns;
    // One counter runs over all columns, so key names are numbered across the whole table.
    int keys = 0;
    for (int i = 0; i < table.Columns.Count(); ++i)
        columns << columnSql(table.Name, *table.Columns.Get(i), keys, false);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table.Name), columns.join(QStringLiteral(", ")));
}

bool CreateDatabaseFromSchema(QSqlDatabase& db, const TTorvanADOCatalogDef& catalog, QString* error,
                              const TSchemaProgress& progress)
{
    if (!begin(db, error))
        return false;
    for (int i = 0; i < catalog.Tables.Count(); ++i) {
        if (!exec(db, CreateTableSql(*catalog.Tables.Get(i)), error))
            return fail(db);
        // Called once per created table, after its statement succeeds.
        if (progress)
            progress();
    }
    return commit(db, error);
}

bool PlanDatabaseUpgrade(QSqlDatabase& db, const TTorvanADOCatalogDef& catalog, TSchemaUpgradePlan& plan,
                         QString* error)
{
    // Reset first, so nothing from an earlier plan carries over.
    plan = {};
    QStringList tables;
    if (!existingTables(db, tables, error))
        return false;
    for (int i = 0; i < catalog.Tables.Count(); ++i) {
        const TTorvanADOTableDef& def = *catalog.Tables.Get(i);
        // Missing tables come first in the plan, in catalog order, before any added column.
        if (!tables.contains(def.Name, Qt::CaseInsensitive))
            plan.Statements << CreateTableSql(def);
    }
    for (const QString& table : std::as_const(tables)) {
        const int index = catalog.Tables.IndexOf(table);
        if (index < 0)
            continue; // not ours: left alone
        const TTorvanADOTableDef& def = *catalog.Tables.Get(index);
        TableShape shape;
        // shape.keys starts at the table's existing keys, so added foreign keys continue the
        // numbering.
        if (!tableShape(db, table, shape, error))
            return false;
        for (int c = 0; c < def.Columns.Count(); ++c) {
            const TTorvanADOColumnDef& column = *def.Columns.Get(c);
            if (shape.columns.contains(column.Name, Qt::CaseInsensitive))
                continue;
            // The ALTER uses the file's spelling of the table name, while the constraint names use
            // the catalog's.
            plan.Statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                   .arg(quoted(table), columnSql(def.Name, column, shape.keys, true));
        }
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // A file of a later version keeps its number.
    plan.WriteVersion = q.value(0).toInt() < DatabaseSchemaVersion;
    return true;
}

bool UpgradeDatabaseToSchema(QSqlDatabase& db, const TTorvanADOCatalogDef& catalog, QString* error,
                             const TSchemaProgress& progress)
{
    TSchemaUpgradePlan plan;
    if (!PlanDatabaseUpgrade(db, catalog, plan, error))
        return false;
    if (plan.IsEmpty())
        return true; // nothing to write: a reader of the file is no obstacle
    if (!begin(db, error))
        return false;
    for (const QString& sql : std::as_const(plan.Statements)) {
        if (!exec(db, sql, error))
            return fail(db);
        if (progress)
            progress();
    }
    // With WriteVersion false, the added tables and columns are still committed, without touching
    // user_version.
    return commit(db, error, plan.WriteVersion);
}
