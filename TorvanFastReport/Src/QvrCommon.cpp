/*
 * Helpers shared by the cells: rounding half away from zero, formatting and parsing numbers with
 * QvrDecimalSeparator and QvrThousandSeparator, and pattern formats built from #, 0, comma and
 * point. They also cover day serials counted from 30 December 1899, with a small date format, and
 * collecting cells by type and tab order. Rounding goes through decimal text, so 2.345 rounds as
 * written rather than as its binary approximation. FormatFloatPattern builds on RoundHalfAway and
 * uses the same separators that DisplayTextToFloat removes again.
 */
#include "QvrCommon.h"

#include "QvrCustomCell.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

const QStringList& QvrCellTypeNames()
{
    static const QStringList n{ "etConst", "etEditable", "etCalculated" };
    return n;
}

// ---------------------------------------------------------------- numbers

double RoundHalfAway(double value, int decimals)
{
    // Zero, NaN and the infinities come back unchanged, and -0.0 keeps its sign.
    if (!std::isfinite(value) || value == 0)
        return value;
    decimals = std::clamp(decimals, 0, 15);
    // 15 significant digits: what the value stands for in decimal.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(QLatin1Char('e'));
    const QString digits = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    // keep counts the leading significant digits that survive. For 2.345 with 2 decimals, e is
    // 2.34500000000000e+00, digits is 234500000000000, exponent is 0, keep is 3 and kept is 234;
    // the fourth digit is 5, so kept becomes 235 and the result is 2.35.
    const int keep = exponent + 1 + decimals;
    if (keep >= 15)
        return value;
    qint64 kept = 0;
    // With keep at 0, only the first digit decides: 0.004 with 2 decimals leaves 0. When keep is
    // below 0, kept stays 0 and the result is zero.
    if (keep > 0)
        kept = digits.left(keep).toLongLong();
    if (keep >= 0 && digits.at(keep) >= QLatin1Char('5'))
        ++kept;
    // Parsed back from text as kept times 10^-decimals, so the result is the double nearest that
    // decimal rather than a product that carries binary error.
    const double r = QStringLiteral("%1e-%2").arg(kept).arg(decimals).toDouble();
    return value < 0 ? -r : r;
}

QString FloatToDisplayText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // At most 15 significant digits, so 0.1+0.2 shows as 0.3. Very large or small values may come
    // out in exponent form, where only the point is replaced.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), QvrDecimalSeparator);
    return s;
}

double DisplayTextToFloat(const QString& text, bool* ok)
{
    QString s = text;
    // Thousands separators and spaces are removed before the decimal separator becomes a point, so
    // no grouping mark is left to be read as part of the number.
    s.remove(QvrThousandSeparator);
    s.remove(QLatin1Char(' '));
    s.replace(QvrDecimalSeparator, QLatin1Char('.'));
    bool good = false;
    const double v = s.toDouble(&good);
    // "nan" and "inf" are no numbers here.
    good = good && std::isfinite(v);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

QString ExtractNumberPattern(const QString& format)
{
    QString r;
    for (QChar c : format)
        if (c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('0'))
            r += c;
    return r;
}

int PatternDecimals(const QString& pattern)
{
    // Counts 0 and # after the first point: "#,##0.00" and "0.0#" both give 2, and a pattern with
    // no point gives 0.
    const int dot = pattern.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    int n = 0;
    for (int i = dot + 1; i < pattern.size(); ++i)
        if (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#'))
            ++n;
    return n;
}

namespace {

// Drops matching quote characters and keeps what they enclose, so 'kg' becomes kg. Inside single
// quotes a double quote is plain text, and an unclosed quote runs to the end.
QString unquote(const QString& text)
{
    QString r;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                r += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else {
            r += c;
        }
    }
    return r;
}

bool isDigitChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

} // namespace

QString FormatFloatPattern(const QString& format, double value)
{
    // Only the first section of "pos;neg;zero" formats is used.
    QString pattern = format.section(QLatin1Char(';'), 0, 0);
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i)
        if (isDigitChar(pattern[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    // A pattern with no placeholder is literal text only, and the value is not shown.
    if (first < 0)
        return unquote(pattern);
    const QString prefix = unquote(pattern.left(first));
    const QString suffix = unquote(pattern.mid(last + 1));
    const QString body = pattern.mid(first, last - first + 1);
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    const bool thousands = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minDec = int(fracPart.count(QLatin1Char('0')));
    const int maxDec = minDec + int(fracPart.count(QLatin1Char('#')));

    if (!std::isfinite(value))
        return prefix + FloatToDisplayText(value) + suffix;
    // Worked example with "#,##0.0#" and 1234.5: minInt is 1, minDec is 1 and maxDec is 2. The
    // digits are 1234.50, the trailing 0 beyond minDec goes, grouping gives 1,234, and the text is
    // 1,234.5 in the current separators.
    const double rounded = RoundHalfAway(std::fabs(value), maxDec);
    QString digits = QString::number(rounded, 'f', maxDec);
    QString intDigits = maxDec > 0 ? digits.section(QLatin1Char('.'), 0, 0) : digits;
    QString decDigits = maxDec > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (decDigits.size() > minDec && decDigits.endsWith(QLatin1Char('0')))
        decDigits.chop(1);
    // Leading zeros beyond the pattern's required digits are dropped.
    while (intDigits.size() > minInt && intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));
    if (thousands)
        for (int i = int(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(i, QvrThousandSeparator);
    QString text = intDigits;
    if (!decDigits.isEmpty())
        text += QvrDecimalSeparator + decDigits;
    // A value that rounds to zero gets no minus: -0.004 with "0.##" shows 0, not -0. The minus
    // goes before the prefix.
    const bool negative = value < 0 && rounded != 0;
    return (negative ? QStringLiteral("-") : QString()) + prefix + text + suffix;
}

// ---------------------------------------------------------------- dates

namespace {
// Serial 0 is this day, so 1 January 1900 is serial 2.
const QDate kSerialBase(1899, 12, 30);
}

double QvrDateToSerial(const QDate& date)
{
    return date.isValid() ? double(kSerialBase.daysTo(date)) : 0.0;
}

QDate QvrSerialToDate(double serial)
{
    // 1 January of the year 1 to 31 December 9999; outside (or no number) no date.
    if (!(serial >= -693593.0 && serial < 2958466.0))
        return {};
    // The fraction is truncated toward zero: -1.5 gives -1, which is 29 December 1899.
    return kSerialBase.addDays(qint64(std::trunc(serial)));
}

// y, m and d are matched in runs, ignoring case. One or two y give a two-digit year and more give
// four; one m or d gives no padding and more give two digits, so mmm shows a padded number. Quoted
// text is copied without its quotes, and other characters are copied as they stand: "dd.mm.yyyy"
// for serial 2 gives 01.01.1900.
QString FormatDateSerial(const QString& format, double serial)
{
    const QDate d = QvrSerialToDate(serial);
    QString out;
    const QString f = format;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int run = 1;
        while (i + run < f.size() && f[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = f.indexOf(f[i], i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('y'))
            out += run <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        else if (c == QLatin1Char('m'))
            out += run == 1 ? QString::number(d.month()) : QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
        else if (c == QLatin1Char('d'))
            out += run == 1 ? QString::number(d.day()) : QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        else
            out += f.mid(i, run);
        i += run;
    }
    return out;
}

// Only a to z change, so accented letters and other scripts stay as they are, unlike with toUpper.
QString AsciiUpper(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

int CmToPixels(double scale, double cm)
{
    return int(std::lround(scale * cm * fr1cm));
}

void CellDrawText(QPainter& canvas, const QString& text, int flags, const QRectF& rect)
{
    canvas.drawText(rect, flags, text);
}

double CellPageTop(const TfrxView* view)
{
    double top = view->Top;
    // Only a band parent adds its Top; with any other parent the result is the view's own Top.
    if (auto* band = dynamic_cast<const TfrxBand*>(view->Parent()))
        top += band->Top;
    return top;
}

// ---------------------------------------------------------------- cell lists

bool CompareTabOrder(const TQvrCustomCell* a, const TQvrCustomCell* b)
{
    return a->TabOrder < b->TabOrder;
}

QList<TQvrCustomCell*> CollectCells(const QList<TfrxComponent*>& objects, TQvrCellTypes types, bool sorted)
{
    QList<TQvrCustomCell*> cells;
    for (TfrxComponent* c : objects)
        if (auto* cell = dynamic_cast<TQvrCustomCell*>(c); cell && (types & QvrCellTypeBit(cell->GetCellType())))
            cells.append(cell);
    if (sorted)
        std::stable_sort(cells.begin(), cells.end(), CompareTabOrder);
    return cells;
}
