/*
 * Checks Polish identifiers by weighted digit sums after one shared clean-up step, which reports
 * empty or malformed text before any arithmetic. It also reads and compares the birth date in a
 * PESEL, looks up dictionary tables of the database module through one prepared-query helper, and
 * maps older five-digit office numbers through a table of runs. The rest sums a return's income
 * cells and offers padding, splitting, name/value lists and random helpers. Country names go
 * through the module's own cached map rather than a query.
 */
#include "Validators_U.h"

#include "FormKinds_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "dmBazaDanych_U.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <array>

const QString Position41OpenTag = QStringLiteral("<P_41>");
const QString Position41CloseTag = QStringLiteral("</P_41>");
// The standard edition has no such organisation.
const QString SpecialConsentKrs;

namespace {

// Dashes removed and trimmed; the digits when the text has one of the
// allowed lengths and nothing but digits.
int prepareDigits(const QString& text, std::initializer_list<int> lengths, QList<int>& digits)
{
    QString s = text;
    s.remove(QLatin1Char('-'));
    s = s.trimmed();
    // The emptiness test comes after the dashes are removed, so "---" or "  " gives Empty, not
    // Invalid.
    if (s.isEmpty())
        return IdCheck::Empty;
    // Length is checked before the characters, so a ten-character text with a letter passes here
    // and fails in the digit loop.
    if (std::find(lengths.begin(), lengths.end(), int(s.size())) == lengths.end())
        return IdCheck::Invalid;
    // On an Invalid answer the list may hold some digits of the text; callers read it only after
    // Valid.
    digits.clear();
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return IdCheck::Invalid;
        digits << c.unicode() - '0';
    }
    return IdCheck::Valid;
}

// Walks the weights and takes the digit at the same index; one weight fewer than digits leaves the
// check digit out of the sum.
int weightedSum(const QList<int>& digits, std::initializer_list<int> weights)
{
    int sum = 0;
    int i = 0;
    for (int w : weights)
        sum += w * digits.at(i++);
    return sum;
}

} // namespace

int CheckNip(const QString& text)
{
    QList<int> d;
    if (const int r = prepareDigits(text, { 10 }, d); r != IdCheck::Valid)
        return r;
    // Example: 1234563218 gives 6+10+21+8+15+24+15+12+7 = 118, and 118 % 11 = 8, which equals the
    // last digit, so it is valid.
    const int rest = weightedSum(d, { 6, 5, 7, 2, 3, 4, 5, 6, 7 }) % 11;
    // A remainder of 10 has no check digit: such a number is never issued.
    return rest != 10 && rest == d[9] ? IdCheck::Valid : IdCheck::Invalid;
}

int CheckPesel(const QString& text)
{
    QList<int> d;
    if (const int r = prepareDigits(text, { 11 }, d); r != IdCheck::Valid)
        return r;
    // The outer % 10 turns 10 into 0 when the sum ends in 0. Example: 44051401359 sums to 101, (10
    // - 1) % 10 = 9, which matches the last digit.
    const int c = (10 - weightedSum(d, { 1, 3, 7, 9, 1, 3, 7, 9, 1, 3 }) % 10) % 10;
    return c == d[10] ? IdCheck::Valid : IdCheck::Invalid;
}

int CheckRegon(const QString& text)
{
    QList<int> d;
    if (const int r = prepareDigits(text, { 9, 14 }, d); r != IdCheck::Valid)
        return r;
    // A remainder of 10 counts as check digit 0 here (% 11 % 10). The 14-digit form carries a zero
    // weight in its fifth place.
    if (d.size() == 9)
        return weightedSum(d, { 8, 9, 2, 3, 4, 5, 6, 7 }) % 11 % 10 == d[8] ? IdCheck::Valid : IdCheck::Invalid;
    return weightedSum(d, { 2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8 }) % 11 % 10 == d[13] ? IdCheck::Valid
                                                                                            : IdCheck::Invalid;
}

void PeselToBirthDate(const QString& pesel, QString& day, QString& month, QString& year)
{
    // A text shorter than six gives shorter or empty parts; only the month is tested as a number.
    year = pesel.mid(0, 2);
    month = pesel.mid(2, 2);
    day = pesel.mid(4, 2);
    bool ok = false;
    const int m = month.toInt(&ok);
    if (!ok) {
        year.clear();
        return;
    }
    // Any month from 13 up is read as the 2000s, less 20. QString::number drops the leading zero,
    // so "25" becomes "5".
    if (m < 13) {
        year = QStringLiteral("19") + year;
    } else {
        month = QString::number(m - 20);
        year = QStringLiteral("20") + year;
    }
}

bool PeselMatchesBirthDate(const QString& pesel, const QDate& date)
{
    // Six characters are the least that mid(4, 2) needs to read a whole day.
    if (!date.isValid() || pesel.size() <= 5)
        return false;
    bool okY = false, okM = false, okD = false;
    const int yy = pesel.mid(0, 2).toInt(&okY);
    const int mm = pesel.mid(2, 2).toInt(&okM);
    const int dd = pesel.mid(4, 2).toInt(&okD);
    if (!okY || !okM || !okD)
        return false;
    // Only the last two digits of the year are compared. The plain month matches for any year; the
    // month plus 20 matches only from 2000 on.
    return yy == date.year() % 100 && dd == date.day()
           && (mm == date.month() || (date.year() > 1999 && mm == date.month() + 20));
}

namespace {

// The first column of the first row for the bound value, as given.
QString lookUpExact(TdmBazaDanych* db, const char* sql, const QString& value)
{
    // No module, a closed module, a failed query and no row all give "" alike.
    if (!db || !db->IsOpen())
        return {};
    QSqlQuery q(db->Database());
    q.prepare(QLatin1String(sql));
    q.addBindValue(value);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString();
}

// The same for the trimmed value in capitals, as the dictionaries hold names
// and codes.
QString lookUp(TdmBazaDanych* db, const char* sql, const QString& value)
{
    // The value is trimmed and upper-cased, while the dictionary value is compared as stored.
    return lookUpExact(db, sql, value.trimmed().toUpper());
}

} // namespace

QString CountryNameToCode(const QString& name, TdmBazaDanych* db)
{
    // Asked for every country cell at every calculation, most of them empty:
    // answered from the dictionary as the module keeps it.
    const QString wanted = name.trimmed().toUpper();
    // An empty name returns before the module is asked. The module builds its name-to-code map at
    // its first look-up, and the first row of each name counts.
    if (wanted.isEmpty() || !db)
        return {};
    return db->CountryCodeByName(wanted);
}

QString CountryCodeToName(const QString& code, TdmBazaDanych* db)
{
    return lookUp(db, "SELECT NAZWA FROM SLOW_KRAJE WHERE SKROT = ? ORDER BY ID LIMIT 1", code);
}

QString TaxOfficeNameByCode(const QString& code, TdmBazaDanych* db)
{
    return lookUp(db, "SELECT NAZWA FROM SLOW_US WHERE EDEKL_NUMER = ? ORDER BY ID LIMIT 1", code);
}

QString TaxOfficeCodeByName(const QString& name, TdmBazaDanych* db)
{
    // The e-declaration's builder finds the office by the name as typed, so
    // the name is only trimmed here too.
    return lookUpExact(db, "SELECT EDEKL_NUMER FROM SLOW_US WHERE NAZWA = ? ORDER BY ID LIMIT 1", name.trimmed());
}

QString MapOldTaxOfficeCode(const QString& oldNumber)
{
    // Runs of consecutive old numbers that map to consecutive codes.
    struct Run {
        int first, last, code;
    };
    // Each run maps first..last onto code..code + (last - first). Example: "10105" falls in
    // {10101, 10126, 202} and gives 202 + 4 = 206.
    static constexpr std::array<Run, 53> runs{ {
        { 10101, 10126, 202 }, { 10127, 10127, 229 }, { 10128, 10128, 228 },   { 10129, 10131, 230 },
        { 10171, 10172, 233 }, { 10191, 10191, 271 }, { 10201, 10220, 402 },   { 10271, 10272, 422 },
        { 10291, 10291, 471 }, { 10301, 10319, 602 }, { 10371, 10372, 621 },   { 10391, 10391, 671 },
        { 10401, 10413, 802 }, { 10491, 10491, 871 }, { 10501, 10526, 1002 },  { 10571, 10572, 1028 },
        { 10591, 10591, 1071 }, { 10601, 10606, 1202 }, { 10607, 10607, 1228 }, { 10608, 10627, 1208 },
        { 10691, 10691, 1271 }, { 10701, 10745, 1402 }, { 10746, 10746, 1449 }, { 10771, 10772, 1447 },
        { 10791, 10793, 1471 }, { 10801, 10812, 1602 }, { 10891, 10891, 1671 }, { 10901, 10915, 1802 },
        { 10916, 10916, 1822 }, { 10917, 10921, 1817 }, { 10971, 10971, 1823 }, { 10972, 10972, 2015 },
        { 10991, 10991, 1871 }, { 11001, 11013, 2002 }, { 11091, 11091, 2071 }, { 11101, 11119, 2202 },
        { 11171, 11171, 2221 }, { 11191, 11191, 2271 }, { 11201, 11235, 2402 }, { 11291, 11292, 2471 },
        { 11301, 11312, 2602 }, { 11371, 11372, 2614 }, { 11391, 11391, 2671 }, { 11401, 11415, 2802 },
        { 11491, 11491, 2871 }, { 11501, 11522, 3002 }, { 11524, 11524, 3026 }, { 11525, 11525, 3025 },
        { 11526, 11535, 3027 }, { 11571, 11573, 3037 }, { 11591, 11592, 3071 }, { 11601, 11619, 3202 },
        { 11691, 11691, 3271 },
    } };
    // Only the exact five-digit text counts: no blanks, signs or zeros in front.
    if (oldNumber.size() != 5)
        return {};
    for (const QChar c : oldNumber)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    // After the length and digit checks, toInt cannot fail here.
    const int key = oldNumber.toInt();
    for (const Run& r : runs)
        if (key >= r.first && key <= r.last)
            return QStringLiteral("%1").arg(r.code + key - r.first, 4, 10, QLatin1Char('0'));
    return {};
}

double GetDeclarationIncome(const TQvrReport* report)
{
    if (!report)
        return 0;
    double income = 0;
    // Sums every cell that the form kind lists as income; a kind with no such cells gives 0.
    for (const QString& name : FormKindInfo(report->Tag).IncomeCells)
        income += report->FindCell(name)->GetValueAsFloat();
    return income;
}

namespace {

QString pad(const QString& text, QChar c, int width, bool keepEmpty, bool left)
{
    // Justifying does not cut, so a trimmed text longer than width comes back whole.
    const QString t = text.trimmed();
    if (keepEmpty && t.isEmpty())
        return {};
    return left ? t.rightJustified(width, c) : t.leftJustified(width, c);
}

} // namespace

QString PadLeft(const QString& text, QChar c, int width, bool keepEmpty) { return pad(text, c, width, keepEmpty, true); }

QString PadRight(const QString& text, QChar c, int width, bool keepEmpty) { return pad(text, c, width, keepEmpty, false); }

QString RemoveChar(const QString& text, QChar c)
{
    QString s = text;
    s.remove(c);
    return s;
}

void SplitByChar(const QString& text, QChar separator, QStringList& list)
{
    // With empty parts kept, a text that trims to "" gives one empty piece.
    list = text.trimmed().split(separator, Qt::KeepEmptyParts);
}

void SplitByString(const QString& text, const QString& separator, QStringList& list)
{
    list.clear();
    QString rest = text.trimmed();
    if (separator.isEmpty()) {
        list << rest;
        return;
    }
    // Each search starts at the front of what is left. Example: "a--b" split at "-" gives "a", ""
    // and "b".
    for (qsizetype at = rest.indexOf(separator); at >= 0; at = rest.indexOf(separator)) {
        list << rest.left(at);
        rest = rest.mid(at + separator.size());
    }
    list << rest;
}

void SplitKeyValueList(const QString& text, TNameValueList& list, QChar itemSeparator, QChar keyValueSeparator)
{
    list.clear();
    for (const QString& item : text.split(itemSeparator, Qt::SkipEmptyParts)) {
        const qsizetype at = item.indexOf(keyValueSeparator);
        const QString name = at < 0 ? item : item.left(at);
        QString value = at < 0 ? QString() : item.mid(at + 1);
        // " " rather than "" keeps a name without a value apart from a name that is not listed,
        // for which NameValue gives "".
        if (value.isEmpty())
            value = QStringLiteral(" ");
        // A linear search per item, with letter case ignored; a repeat overwrites the value in
        // place.
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) {
            return p.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != list.end())
            it->second = value;
        else
            list.append({ name, value });
    }
}

QString NameValue(const TNameValueList& list, const QString& name)
{
    for (const auto& p : list)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

int RandomInRange(int a, int b)
{
    if (b <= a)
        return a;
    // bounded(n) gives 0..n-1, so RandomInRange(3, 7) gives 3 to 6.
    return a + int(QRandomGenerator::global()->bounded(quint32(b - a)));
}

void ShuffleIndexList(int n, int count, QStringList& list)
{
    // The indexes are appended after any items the list already holds, and the swaps are offset by
    // start.
    const qsizetype start = list.size();
    for (int i = 0; i < count; ++i)
        list << QString::number(i);
    for (int j = 0; j < qMin(n, count); ++j) {
        // Position j is swapped with a random one among j..count-1. Example, count 5 and n 2: the
        // first pick is among all five, the second among the last four.
        const int b = RandomInRange(0, count - j);
        list.swapItemsAt(start + j, start + j + b);
    }
}

QString RandomTenDigitId()
{
    QRandomGenerator* r = QRandomGenerator::global();
    // The parts are 1–9, 10000–99999 and 1000–9999, so the result always has exactly ten digits.
    return QString::number(r->bounded(9) + 1) + QString::number(r->bounded(90000) + 10000)
           + QString::number(r->bounded(9000) + 1000);
}
