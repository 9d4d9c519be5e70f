#pragma once
// Turns the schema definitions of BazaStruktura_U.h into an SQLite database:
// creating a new file with every table, or adding to an existing file the
// tables and columns it lacks. Nothing is ever dropped, renamed or altered.
#include "BazaStruktura_U.h"

#include <QSqlDatabase>
#include <QString>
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

// Adds what an open database lacks: missing tables with all their columns and
// missing columns appended to existing tables. Names are matched as SQLite
// resolves them, without regard to letter case. Existing columns keep their
// type, size, nullability and default; tables and columns the schema does not
// know stay. Runs in one transaction and also writes the file's schema
// version, so a file that cannot be written (read-only, locked, damaged) fails
// here and is left unchanged.
bool UpgradeDatabaseToSchema(QSqlDatabase& db, const TTorvanADOCatalogDef& catalog, QString* error = nullptr,
                             const TSchemaProgress& progress = {});

// The version written into the file's header by both operations.
constexpr int DatabaseSchemaVersion = 1;
