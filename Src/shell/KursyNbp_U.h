#pragma once
// The central bank's published average-rate tables: the directory lists that
// name the tables, and the rate of one currency read from a table.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace nbp {

// The settings-table key of the bank's server address, and the address used
// while it is not set: the bank's public server of the tables.
inline const QString AddressKey = QStringLiteral("ExchangeRatesAddress");
inline const QString DefaultAddress = QStringLiteral("https://static.nbp.pl/");

// The second line of older tables: a document type naming the bank's DTD,
// with no declarations of its own.
inline const QByteArray OldTableDoctype = QByteArrayLiteral("<!DOCTYPE tabela_kursow SYSTEM \"abch.dtd\">");

// Whether a directory-list line names an average-rate table ("a" first).
bool IsAverageTable(const QString& line);
// The publication date of a table name: the six digits after its first "z"
// (year since 2000, month, day). False when they are not a date.
bool TableDate(const QString& name, QDate* date);

// The newest average-rate table of the lists (oldest first) published on or
// before the day. Found: the name and date. TableDateInvalid: a candidate
// name whose date does not read.
enum class TFindResult { Found, NotFound, TableDateInvalid };
TFindResult FindTable(const QStringList& lines, const QDate& day, QString* name, QDate* date);

// The rate of a currency read from a table.
enum class TRateResult {
    Ok,
    NotXml,     // the document does not parse (and is not an older table)
    NoCurrency, // the currency is not in the table
    BadNumber,  // the rate or the unit is not a number
};
struct TRate {
    double rate = 0;
    // How many units of the currency the rate is for (100 for the forint).
    int multiplier = 1;
};
// Every table passes the program's XML bounds before it is parsed; the one
// document type older tables carry as their second line is taken out before
// parsing, and any other document type is refused as everywhere else.
TRateResult ReadRate(const QByteArray& table, const QString& code, TRate* rate);

} // namespace nbp
