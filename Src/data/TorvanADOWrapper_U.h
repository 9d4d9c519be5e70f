#pragma once
// Turns the schema definitions of BazaStruktura_U.h into an SQLite database:
// creating a new file with every table, or adding to an existing file the
// tables and columns it lacks. Nothing is ever dropped, renamed or altered.
#include "BazaStruktura_U.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

using TSchemaProgress = std::function<void()>;

// SQL type of a column as it is declared in the file (VARCHAR(n) for text,
// LONGTEXT for memo, INTEGER, SMALLINT, DOUBLE, DATETIME).
QString ColumnSqlType(const TTorvanADOColumnDef& column);

// The CREATE TABLE statement of a table definition. Keys are named as the
// schema names them: PK_<table>, UK_<table>_<column> and FK_<table>_<n>, n being
// the number of keys the table has when the key is made.
QString CreateTableSql(const TTorvanADOTableDef& table);

// Creates every declared table in an open, empty database, in one
// transaction. On failure nothing is kept and *error holds the driver's text.
bool CreateDatabaseFromSchema(QSqlDatabase& db, const TTorvanADOCatalogDef& catalog, QString* error = nullptr,
                              const TSchemaProgress& progress = {});

// What an open database lacks, read without writing anything: the
// statements that add the missing tables (with all their columns) and the
// missing columns of existing tables, in the order they are run, and whether
// the file's schema version is older than the program's. Names are matched
// as SQLite resolves them, without regard to letter case.
struct TSchemaUpgradePlan {
    QStringList Statements;
    bool WriteVersion = false;
    bool IsEmpty() const { return Statements.isEmpty() && !WriteVersion; }
};
bool PlanDatabaseUpgrade(QSqlDatabase& db, const TTorvanADOCatalogDef& catalog, TSchemaUpgradePlan& plan,
                         QString* error = nullptr);

// Adds what an open database lacks (see PlanDatabaseUpgrade). Existing
// columns keep their type, size, nullability and default; tables and columns
// the schema does not know stay. A file that lacks nothing is only read, so
// that another program reading it, or a file that cannot be written, is no
// obstacle; otherwise the changes and the schema version (never lowered) are
// written in one transaction, and on failure the file is left unchanged.
bool UpgradeDatabaseToSchema(QSqlDatabase& db, const TTorvanADOCatalogDef& catalog, QString* error = nullptr,
                             const TSchemaProgress& progress = {});

// The version written into the file's header by both operations.
constexpr int DatabaseSchemaVersion = 1;
