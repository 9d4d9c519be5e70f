#include "U_SzyfrowanyIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two alphabets, each permuted onto itself, so that a character stays within
// its own alphabet: the printable ASCII characters other than the space, and
// the space with the Polish letters. The line breaks swap with two control
// characters, which keeps the scrambled text on one line.
const QString& asciiAlphabet()
{
    static const QString s = [] {
        QString a;
        for (char16_t c = 0x21; c <= 0x7E; ++c)
            a += QChar(c);
        return a;
    }();
    return s;
}

const QString& polishAlphabet()
{
    static const QString s = QStringLiteral(" ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    return s;
}

constexpr char16_t LineFeedStandIn = 0x001E;
constexpr char16_t ReturnStandIn = 0x001F;

// Fisher-Yates over a fixed pseudo-random sequence: the same tables in every
// build, so files written by one build are read by every other.
QString permuted(const QString& alphabet, std::uint32_t seed)
{
    QString out = alphabet;
    std::uint32_t x = seed;
    for (qsizetype i = out.size() - 1; i > 0; --i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const qsizetype j = static_cast<qsizetype>(x % static_cast<std::uint32_t>(i + 1));
        std::swap(out[i], out[j]);
    }
    return out;
}

struct Tables {
    QHash<char16_t, char16_t> forward;
    QHash<char16_t, char16_t> backward;
};

const Tables& tables()
{
    static const Tables t = [] {
        Tables tb;
        const auto add = [&tb](const QString& from, const QString& to) {
            for (qsizetype i = 0; i < from.size(); ++i) {
                tb.forward.insert(from[i].unicode(), to[i].unicode());
                tb.backward.insert(to[i].unicode(), from[i].unicode());
            }
        };
        add(asciiAlphabet(), permuted(asciiAlphabet(), 0x5A3E9B17u));
        add(polishAlphabet(), permuted(polishAlphabet(), 0x2C61F0D3u));
        const QString standIns = QString(QChar(LineFeedStandIn)) + QChar(ReturnStandIn);
        add(QStringLiteral("\n\r"), standIns);
        add(standIns, QStringLiteral("\n\r"));
        return tb;
    }();
    return t;
}

QString substitute(const QString& text, const QHash<char16_t, char16_t>& table)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(table.value(c.unicode(), c.unicode()));
    return out;
}

QString readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EIniFileError("Cannot read \"" + path.toStdString() + "\"");
    return QString::fromUtf8(f.readAll());
}

void writeAll(const QString& path, const QString& text)
{
    QSaveFile f(path);
    const QByteArray data = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw EIniFileError("Cannot write \"" + path.toStdString() + "\"");
}

QStringList splitLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString ScrambleSettingsText(const QString& plain) { return substitute(plain, tables().forward); }

QString UnscrambleSettingsText(const QString& scrambled) { return substitute(scrambled, tables().backward); }

namespace {

// The working copies are named with the number of the process that made
// them, so that the copies of a program that ended without deleting them
// can be told from those of a program still running.
const QString kWorkingCopyPrefix = QStringLiteral("zen_ini_");

bool processIsRunning(qint64 pid)
{
    // Signal 0 only asks whether the process exists; EPERM means it does
    // (another user's).
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

} // namespace

int TZaszyfrowaneIni::RemoveLeftoverWorkingCopies(const QString& folder)
{
    static const QRegularExpression name(
        QStringLiteral("^%1([0-9]{1,10})_[A-Za-z0-9]{6}\\.ini$").arg(kWorkingCopyPrefix));
    int removed = 0;
    const QDir dir(folder);
    const QStringList candidates =
        dir.entryList({ kWorkingCopyPrefix + QStringLiteral("*.ini") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& file : candidates) {
        const QRegularExpressionMatch m = name.match(file);
        if (!m.hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(file));
        struct stat st {};
        // Only a plain file of this user (never what a link points to) whose
        // process has ended.
        if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
            || processIsRunning(m.captured(1).toLongLong()))
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

QString TZaszyfrowaneIni::createWorkingCopy()
{
    // QTemporaryFile creates the file readable and writable by its owner only.
    QTemporaryFile tmp(QDir::tempPath() + QLatin1Char('/') + kWorkingCopyPrefix
                       + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("_XXXXXX.ini"));
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw EIniFileError("Cannot create a temporary file in \"" + QDir::tempPath().toStdString() + "\"");
    const QString name = tmp.fileName();
    tmp.close();
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return name;
}

TZaszyfrowaneIni::TZaszyfrowaneIni(const QString& scrambledPath)
    : TIniFile(createWorkingCopy()), m_scrambledPath(scrambledPath)
{
}

TZaszyfrowaneIni::~TZaszyfrowaneIni() { QFile::remove(FileName()); }

void TZaszyfrowaneIni::Load()
{
    if (!QFile::exists(m_scrambledPath))
        return;
    // The file is one line; should an editor have broken it, the pieces are
    // joined without separators.
    const QString joined = splitLines(readAll(m_scrambledPath)).join(QString());
    QString plain = UnscrambleSettingsText(joined);
    if (!plain.endsWith(u'\n'))
        plain += u'\n';
    writeAll(FileName(), plain);
}

void TZaszyfrowaneIni::Save()
{
    QString plain;
    for (const QString& line : splitLines(readAll(FileName())))
        plain += line + u'\n';
    writeAll(m_scrambledPath, ScrambleSettingsText(plain));
}
