#pragma once
// A plain INI file read and written the way the program's settings files have
// always been: sections in brackets, one "key=value" per line, names matched
// without regard to letter case, every write going to the file at once.
#include <QDate>
#include <QString>
#include <QStringList>

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    virtual ~TIniFile() = default;
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return m_fileName; }

    // The value after "=", trimmed, one pair of enclosing quotes removed; the
    // default when the section or key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal (or "0x"/"$" hexadecimal) whole number; the default when the key
    // is missing or its value is not a number.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Read as a whole number: 0 is false, any other number true; the default
    // when missing or not a number.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    double ReadFloat(const QString& section, const QString& key, double def) const;
    QDate ReadDate(const QString& section, const QString& key, const QDate& def) const;

    // Each write returns false when the file could not be written.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool WriteFloat(const QString& section, const QString& key, double value);
    bool WriteDate(const QString& section, const QString& key, const QDate& value);
    // The entries written in their order as WriteString writes each, with
    // the file read and written once.
    bool WriteStrings(const QString& section, const QList<QPair<QString, QString>>& entries);

    // Key names of a section in file order (first spelling of a repeated key).
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;
    // "key=value" entries of a section in file order.
    QStringList ReadSectionValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    QStringList readLines() const;
    bool writeLines(const QStringList& lines) const;

    QString m_fileName;
};
