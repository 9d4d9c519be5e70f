#pragma once
// Comparing texts in SQL the way the user reads them: SQLite's own LIKE
// ignores the case of the ASCII letters only, so "łódź" would not find
// "ŁÓDŹ". Every connection of the database module carries the SQL function
// FOLD_CASE(text), the text with its letters folded to one case by Unicode's
// rules (NULL stays NULL); the list filters compare folded texts.
#include <QString>

class QSqlDatabase;

// Registers FOLD_CASE on the open connection; false when the connection is
// not an open SQLite connection or SQLite refuses the function.
bool RegisterTextFolding(const QSqlDatabase& db);

// The condition "column contains the pattern" without regard to letter case,
// Polish letters included; the pattern (see TTorvanDataSet::ContainsPattern,
// with "\" as escape character) is bound to the one "?".
QString FoldedLikeCondition(const QString& column);
