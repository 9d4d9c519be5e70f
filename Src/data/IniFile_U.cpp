/*
 * Reads and writes INI files line by line, matching section and key names case-insensitively.
 * Every call rereads the whole file and locates the section's range, then the key's line within
 * it. Writers change those lines and write all of them back through QSaveFile, so the file is
 * replaced only when the write commits. Reads and single-key changes act on the first copy of a
 * duplicate section or key, while EraseSection removes every copy. Line endings are normalised to
 * LF on every write.
 */
#include "IniFile_U.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QStringConverter>
#include <QTextStream>

namespace {

// A header needs only a leading "[" and some "]"; the name is the text before the first "]", so
// "[Main] ;x" names Main.
bool isSectionLine(const QString& trimmed) { return trimmed.startsWith(u'[') && trimmed.contains(u']'); }

QString sectionName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Splits "key=value" at the first "="; false for a line without one.
bool splitEntry(const QString& line, QString* key, QString* value)
{
    const int eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    // A line such as "=x" has an empty key and does not count as an entry.
    return !key->isEmpty();
}

QString unquote(const QString& v)
{
    // Strips one pair of matching single or double quotes around the value; a value whose quotes
    // do not match is returned as it is.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// The range of lines [first, end) that belong to a section (header excluded);
// first = -1 when the section is missing.
struct SectionRange {
    int header = -1;
    int first = -1;
    int end = -1;
};

// The range stops at the first header after the matching one, so a later duplicate of the section
// is outside it; the last section's range runs to the end of the lines.
SectionRange findSection(const QStringList& lines, const QString& section)
{
    SectionRange r;
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (!isSectionLine(t))
            continue;
        if (r.first >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(sectionName(t), section)) {
            r.header = i;
            r.first = i + 1;
        }
    }
    if (r.first >= 0)
        r.end = lines.size();
    return r;
}

int findKey(const QStringList& lines, const SectionRange& r, const QString& key, QString* value = nullptr)
{
    if (r.first < 0)
        return -1;
    for (int i = r.first; i < r.end; ++i) {
        QString k, v;
        if (splitEntry(lines[i], &k, &v) && sameName(k, key)) {
            if (value)
                *value = v;
            return i;
        }
    }
    return -1;
}

// Accepts decimal and two hex notations: "$1F", "0x1f" and "31" all give 31. On failure out is
// left untouched.
bool parseInt(const QString& text, int* out)
{
    QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toInt(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (ok)
        *out = v;
    return ok;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName) {}

// CRLF and lone CR become LF, and the empty piece after a final line feed is dropped, so "a\nb\n"
// gives two lines; a missing or unreadable file reads as no lines.
QStringList TIniFile::readLines() const
{
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool TIniFile::writeLines(const QStringList& lines) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString& l : lines) {
        data += l.toUtf8();
        data += '\n';
    }
    if (f.write(data) != data.size())
        return false;
    return f.commit();
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QStringList lines = readLines();
    QString value;
    if (findKey(lines, findSection(lines, section), key, &value) < 0)
        return def;
    // splitEntry has already trimmed the value, so quotes are removed only when they are the
    // outermost characters.
    return unquote(value);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    int v = def;
    // Passing an empty default makes a missing key fail to parse and fall back to def, as does
    // text such as "abc".
    return parseInt(ReadString(section, key, QString()), &v) ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Any nonzero integer reads as true; words such as "true" fail to parse and give def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    QString t = ReadString(section, key, QString()).trimmed();
    // A decimal comma is accepted, so "1,5" reads as 1.5.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : def;
}

QDate TIniFile::ReadDate(const QString& section, const QString& key, const QDate& def) const
{
    const QDate d = QDate::fromString(ReadString(section, key, QString()).trimmed(), Qt::ISODate);
    return d.isValid() ? d : def;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    return WriteStrings(section, { { key, value } });
}

bool TIniFile::WriteStrings(const QString& section, const QList<QPair<QString, QString>>& entries)
{
    if (entries.isEmpty())
        return true;
    QStringList lines = readLines();
    SectionRange r = findSection(lines, section);
    // A missing section is appended at the end, after a blank line unless the file already ends
    // with one; its range starts out empty at the end of the lines.
    if (r.first < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines << QString();
        lines << u'[' + section + u']';
        r.header = int(lines.size()) - 1;
        r.first = r.end = int(lines.size());
    }
    // The first line of each key of the section, by its folded case.
    QHash<QString, int> keyLines;
    // Keys are indexed by folded case, and only the first line of a duplicate key is kept, the
    // same line findKey finds.
    for (int i = r.first; i < r.end; ++i) {
        QString k, v;
        if (splitEntry(lines[i], &k, &v) && !keyLines.contains(k.toCaseFolded()))
            keyLines.insert(k.toCaseFolded(), i);
    }
    for (const auto& [key, value] : entries) {
        const QString folded = key.toCaseFolded();
        const auto found = keyLines.constFind(folded);
        if (found != keyLines.constEnd()) {
            QString k, v;
            splitEntry(lines[*found], &k, &v);
            lines[*found] = k + u'=' + value; // keep the key's spelling in the file
            continue;
        }
        // After the section's last non-blank line (every entry lies before).
        int insertAt = r.end;
        // Steps back over the blank lines at the section's end so the blank separator before the
        // next header stays below the new entry.
        while (insertAt > r.first && lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, key + u'=' + value);
        // Recording the new line lets a repeated key later in entries update it instead of
        // inserting it twice; end grows so later inserts stay inside the section.
        keyLines.insert(folded, insertAt);
        ++r.end;
    }
    // All entries go out in a single write, so a batch costs one file replacement.
    return writeLines(lines);
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    // Uses 15 significant digits in 'g' form: 0.1 is written as "0.1" and 1e20 as "1e+20".
    return WriteString(section, key, QString::number(value, 'g', 15));
}

bool TIniFile::WriteDate(const QString& section, const QString& key, const QDate& value)
{
    // An invalid date writes an empty value, which ReadDate turns back into its default.
    return WriteString(section, key, value.toString(Qt::ISODate));
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    const QStringList lines = readLines();
    const SectionRange r = findSection(lines, section);
    QStringList keys;
    if (r.first < 0)
        return keys;
    // A log section holds thousands of keys: those met are found by their
    // folded case, not by a search of the list.
    QSet<QString> met;
    for (int i = r.first; i < r.end; ++i) {
        QString k, v;
        if (!splitEntry(lines[i], &k, &v))
            continue;
        const QString folded = k.toCaseFolded();
        if (!met.contains(folded)) {
            met.insert(folded);
            keys << k;
        }
    }
    return keys;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const QString& l : readLines()) {
        const QString t = l.trimmed();
        // The case-insensitive check keeps the first spelling of a section that appears twice.
        if (isSectionLine(t) && !names.contains(sectionName(t), Qt::CaseInsensitive))
            names << sectionName(t);
    }
    return names;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    for (const QString& k : ReadSection(section))
        out << k + u'=' + ReadString(section, k, QString());
    return out;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return findSection(readLines(), section).first >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    const QStringList lines = readLines();
    return findKey(lines, findSection(lines, section), key) >= 0;
}

bool TIniFile::EraseSection(const QString& section)
{
    QStringList lines = readLines();
    bool changed = false;
    // Repeats until no copy of the section is left; each erase runs from the header to the range
    // end, blank lines included.
    for (SectionRange r = findSection(lines, section); r.first >= 0; r = findSection(lines, section)) {
        lines.erase(lines.begin() + r.header, lines.begin() + r.end);
        changed = true;
    }
    // A missing section leaves the file unwritten and counts as success.
    return changed ? writeLines(lines) : true;
}

bool TIniFile::DeleteKey(const QString& section, const QString& key)
{
    QStringList lines = readLines();
    const int at = findKey(lines, findSection(lines, section), key);
    // A missing key counts as success, and the file is not rewritten.
    if (at < 0)
        return true;
    lines.removeAt(at);
    return writeLines(lines);
}
