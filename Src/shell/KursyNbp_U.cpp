/*
 * Finds the right average-rate table in the bank's directory lists and reads one currency's rate
 * from a table. FindTable scans the lines from the end and uses TableDate to date each
 * average-rate name. ReadRate parses the table as XML. Only if that fails does it try again with
 * the older tables' document-type line removed, and then it selects the currency's position and
 * checks its rate and unit.
 */
#include "KursyNbp_U.h"

#include "XmlDom.h"

#include <QLocale>

namespace nbp {

bool IsAverageTable(const QString& line) { return line.startsWith(u'a'); }

bool TableDate(const QString& name, QDate* date)
{
    // For a name such as "a001z240115" the six digits "240115" give 2024-01-15. If fewer than six
    // characters follow the "z", the size check fails. A month such as 13 makes the date invalid.
    const int z = name.indexOf(u'z');
    if (z < 0)
        return false;
    const QString digits = name.mid(z + 1, 6);
    if (digits.size() != 6)
        return false;
    for (QChar c : digits)
        if (!c.isDigit())
            return false;
    const QDate d(2000 + digits.left(2).toInt(), digits.mid(2, 2).toInt(), digits.mid(4, 2).toInt());
    if (!d.isValid())
        return false;
    *date = d;
    return true;
}

TFindResult FindTable(const QStringList& lines, const QDate& day, QString* name, QDate* date)
{
    // The lists run oldest first, so walking backwards meets newer tables first. Lines not
    // starting with "a" are skipped. An average-rate line whose date does not read ends the search
    // with TableDateInvalid instead of moving on to older lines.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i).trimmed();
        if (!IsAverageTable(line))
            continue;
        QDate d;
        if (!TableDate(line, &d))
            return TFindResult::TableDateInvalid;
        // Tables dated after the day are passed over. The first one on or before the day is the
        // newest that qualifies.
        if (d <= day) {
            *name = line;
            *date = d;
            return TFindResult::Found;
        }
    }
    return TFindResult::NotFound;
}

namespace {

// Without the older tables' document-type line, when it is their second line.
bool WithoutOldDoctype(const QByteArray& table, QByteArray* rest)
{
    // The doctype is looked for only on the second line. With no newline there is no second line,
    // and the last line runs to the end of the table.
    const qsizetype first = table.indexOf('\n');
    if (first < 0)
        return false;
    const qsizetype second = table.indexOf('\n', first + 1);
    const qsizetype end = second < 0 ? table.size() : second;
    QByteArray line = table.mid(first + 1, end - first - 1);
    // Dropping a trailing carriage return lets lists with CRLF line ends match as well.
    if (line.endsWith('\r'))
        line.chop(1);
    if (line != OldTableDoctype)
        return false;
    *rest = table.left(first + 1) + (second < 0 ? QByteArray() : table.mid(second + 1));
    return true;
}

bool ReadNumber(const QString& text, double* value)
{
    bool ok = false;
    // A comma is read as a decimal point, so "4,3215" gives 4.3215 in the C locale. On failure the
    // output is left untouched.
    const double v = QLocale::c().toDouble(QString(text.trimmed()).replace(u',', u'.'), &ok);
    if (ok)
        *value = v;
    return ok;
}

} // namespace

TRateResult ReadRate(const QByteArray& table, const QString& code, TRate* rate)
{
    using zen::xml::XmlDocument;
    XmlDocument doc = XmlDocument::parse(table);
    if (doc.isNull()) {
        QByteArray rest;
        if (!WithoutOldDoctype(table, &rest))
            return TRateResult::NotXml;
        doc = XmlDocument::parse(rest);
        if (doc.isNull())
            return TRateResult::NotXml;
    }
    // The code is one of the window's own list, never typed text.
    const QList<zen::xml::XmlElement> found = doc.select(
        QStringLiteral("//tabela_kursow/pozycja[kod_waluty='%1']").arg(code), {}, doc.root());
    // A missing position and a position without an average rate both report NoCurrency.
    if (found.isEmpty() || found.first().firstChild(QStringLiteral("kurs_sredni")).isNull())
        return TRateResult::NoCurrency;
    TRate r;
    if (!ReadNumber(found.first().firstChild(QStringLiteral("kurs_sredni")).text(), &r.rate))
        return TRateResult::BadNumber;
    // With no unit element the multiplier stays 1. A unit of "0" or one that is not an integer
    // gives BadNumber. The rate is written out only after every read has succeeded.
    const zen::xml::XmlElement unit = found.first().firstChild(QStringLiteral("przelicznik"));
    if (!unit.isNull()) {
        bool ok = false;
        r.multiplier = unit.text().trimmed().toInt(&ok);
        if (!ok || r.multiplier < 1)
            return TRateResult::BadNumber;
    }
    *rate = r;
    return TRateResult::Ok;
}

} // namespace nbp
