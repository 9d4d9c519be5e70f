#pragma once
// Conditions on the list of public-benefit organisations (SLOW_OPP) that the
// installation's options carry as text. They are never pasted into SQL: the
// text is parsed, the column names are taken from our own list of SLOW_OPP's
// columns and every value is bound.
#include <QString>
#include <QVariantList>

// A filter of the list, ready for SQL.
struct TOppFilter {
    QString sql; // WHERE clause with "?" placeholders; "" for no condition
    QVariantList values;
};

// The KRS list condition: equality tests of KRS joined by "or", for example
// KRS='0000012345' or KRS='0000023456' (brackets and "KRS in (...)" are
// accepted too).
bool ParseOppKrsListCondition(const QString& text, TOppFilter& out, QString* error = nullptr);

// The general condition: comparisons of a column of SLOW_OPP with a value
// (=, <>, !=, <, >, <=, >=, like, in (...), is [not] null) joined by "and" and
// "or", with "not" and brackets. Text values are quoted with ' or ". Brackets
// and "not" nest at most 20 levels deep (in either kind of condition).
bool ParseOppGeneralCondition(const QString& text, TOppFilter& out, QString* error = nullptr);
