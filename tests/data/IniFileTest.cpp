// Entries of an INI section written one by one and several at once: the
// file each gives, the same.
#include "IniFile_U.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the file's bytes after the callback has written through a TIniFile on path. A null start
// removes any file, so the run begins with none; any other start, even an empty one, is written
// first. The writing handle is closed before the final read so that the same QFile can be opened
// again.
QByteArray fileAfter(const QString& path, const QByteArray& start, const std::function<void(TIniFile&)>& write)
{
    QFile f(path);
    if (!start.isNull()) {
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(start);
        f.close();
    } else {
        QFile::remove(path);
    }
    // Built only once the starting content is on disk, and read back only after the callback
    // returns.
    TIniFile ini(path);
    write(ini);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

// Each case gives the file that both ways of writing must produce. In the first case, a written
// twice becomes a=3 at a's first place, followed by b=2. An existing key is matched ignoring
// letter case but keeps its spelling. A line with no '=' is no entry, so writing "bez znaku"
// appends a new line after the last entry.
TEST(IniFile, SeveralEntriesWrittenAtOnceGiveTheFileOfOneByOne)
{
    using TEntries = QList<QPair<QString, QString>>;
    const struct {
        const char* what;
        QByteArray start; // null: no file
        TEntries entries;
        QByteArray written;
    } cases[] = {
        { "no file", QByteArray(), { { "a", "1" }, { "b", "2" }, { "a", "3" } }, "[import]\na=3\nb=2\n" },
        { "no such section", "[inna]\nx=1\n", { { "a", "1" }, { "b", "2" } }, "[inna]\nx=1\n\n[import]\na=1\nb=2\n" },
        { "no such section, ends blank", "[inna]\nx=1\n\n", { { "a", "1" } }, "[inna]\nx=1\n\n[import]\na=1\n" },
        { "keys of another case keep their spelling", "[import]\nKlucz=stary\nb=2\n",
          { { "klucz", "nowy" }, { "B", "3" } }, "[import]\nKlucz=nowy\nb=3\n" },
        { "new keys before the blank lines and the next section", "[import]\na=1\n\n\n[inna]\na=9\n",
          { { "b", "2" }, { "a", "5" }, { "c", "3" }, { "b", "4" } }, "[import]\na=5\nb=4\nc=3\n\n\n[inna]\na=9\n" },
        { "the first of a repeated key", "[import]\na=1\na=2\n", { { "a", "3" } }, "[import]\na=3\na=2\n" },
        { "the first section of the name", "[import]\na=1\n[inna]\n[IMPORT]\na=7\n", { { "a", "2" }, { "n", "x" } },
          "[import]\na=2\nn=x\n[inna]\n[IMPORT]\na=7\n" },
        { "lines that are no entries", "[import]\n; uwaga\nbez znaku\na=1\n", { { "bez znaku", "1" }, { "a", "" } },
          "[import]\n; uwaga\nbez znaku\na=\nbez znaku=1\n" },
        { "values with signs", "[import]\n2026-12-14 10:00#17=stary\n", { { "2026-12-14 10:00#17", "a=b; \"c\"" } },
          "[import]\n2026-12-14 10:00#17=a=b; \"c\"\n" },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("log.ini"));
    // The file is rewritten from the start before each of the two runs, so the second run never
    // sees the first run's result.
    for (const auto& c : cases) {
        const QByteArray oneByOne = fileAfter(path, c.start, [&](TIniFile& ini) {
            for (const auto& [key, value] : c.entries)
                ASSERT_TRUE(ini.WriteString(QStringLiteral("import"), key, value));
        });
        const QByteArray atOnce = fileAfter(path, c.start,
                                            [&](TIniFile& ini) { ASSERT_TRUE(ini.WriteStrings(QStringLiteral("import"), c.entries)); });
        EXPECT_EQ(oneByOne, c.written) << c.what;
        EXPECT_EQ(atOnce, c.written) << c.what;
    }
}
