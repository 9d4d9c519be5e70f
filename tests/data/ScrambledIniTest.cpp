/*
 * These tests cover a reversible scrambler for settings text and TZaszyfrowaneIni, which is built
 * on it. TZaszyfrowaneIni keeps a plain working copy of a scrambled file in the temporary folder.
 * The constructor creates that copy, Load unscrambles the file into it, reads and writes go to the
 * copy, and Save scrambles it back onto the file; destroying the object deletes the copy. Copies
 * are named after the process that made them, so RemoveLeftoverWorkingCopies can clear those of
 * ended processes. TIniFile's parsing and editing rules for plain files are checked too.
 */
#include "U_SzyfrowanyIni.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing file compares equal to an empty
// one.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT inside a void helper only returns from the helper: the calling test goes on after a
// failed open.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(Scrambler, RoundTripsEveryKindOfCharacter)
{
    // The samples cover an empty text, LF and CRLF line ends, Polish letters, and every ASCII
    // punctuation sign.
    const QString samples[] = {
        QString(),
        QStringLiteral("[opcje]\noppNrKRS=0000012345\n"),
        QStringLiteral("[opcje]\r\noppCel=Pomoc dla dzieci – Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ\r\n"),
        QStringLiteral("~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./ 0123456789\t§€"),
    };
    for (const QString& plain : samples) {
        const QString scrambled = ScrambleSettingsText(plain);
        EXPECT_EQ(UnscrambleSettingsText(scrambled), plain) << plain.toStdString();
        // No scrambled text ever holds a line break, which lets the loader strip breaks from a
        // file before unscrambling.
        EXPECT_FALSE(scrambled.contains(u'\n'));
        EXPECT_FALSE(scrambled.contains(u'\r'));
    }
}

TEST(Scrambler, HidesThePlainText)
{
    const QString plain = QStringLiteral("[opcje]\noppRodzajKRS=wiele\n");
    const QString scrambled = ScrambleSettingsText(plain);
    // The length is kept one for one, so a character's position in the scrambled text matches its
    // position in the plain text.
    EXPECT_EQ(scrambled.size(), plain.size());
    EXPECT_FALSE(scrambled.contains(QLatin1String("opcje")));
    EXPECT_FALSE(scrambled.contains(QLatin1String("wiele")));
    // Every character keeps to its own alphabet: spaces and Polish letters
    // never turn into ASCII and back.
    const QString polish = ScrambleSettingsText(QStringLiteral("ą ż"));
    // Each output character comes from the same set as the input's space and Polish letters.
    for (QChar c : polish)
        EXPECT_TRUE(QStringLiteral(" ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").contains(c));
}

TEST(ScrambledIni, MissingFileReadsEmptyThenSavesAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("opcje.ini"));
    QString copyPath;
    {
        TZaszyfrowaneIni ini(path);
        copyPath = ini.WorkingCopyPath();
        // The working copy already exists right after construction, before any Load, and has no
        // read bits for group or others.
        EXPECT_TRUE(QFile::exists(copyPath));
        EXPECT_EQ(QFile::permissions(copyPath) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        ini.Load();
        // Loading a file that does not exist leaves nothing to read, so the default comes back.
        EXPECT_EQ(ini.ReadString(QStringLiteral("opcje"), QStringLiteral("oppNrKRS"), QStringLiteral("def")),
                  QStringLiteral("def"));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("opcje"), QStringLiteral("oppNrKRS"), QStringLiteral("0000270809")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("opcje"), QStringLiteral("oppCel"), QStringLiteral("Zbiórka na łódź")));
        ini.Save();
    }
    EXPECT_FALSE(QFile::exists(copyPath)) << "the working copy must be deleted";

    const QByteArray onDisk = fileBytes(path);
    // What reaches disk is one scrambled line, with neither the key names nor a line break.
    EXPECT_FALSE(onDisk.contains("oppNrKRS"));
    EXPECT_FALSE(onDisk.contains('\n'));

    TZaszyfrowaneIni again(path);
    again.Load();
    // Section and key names are matched without regard to letter case.
    EXPECT_EQ(again.ReadString(QStringLiteral("OPCJE"), QStringLiteral("oppnrkrs"), QString()), QStringLiteral("0000270809"));
    EXPECT_EQ(again.ReadString(QStringLiteral("opcje"), QStringLiteral("oppCel"), QString()), QStringLiteral("Zbiórka na łódź"));
}

TEST(ScrambledIni, SaveAndLoadGiveBackThePlainTextExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aktu.ini"));
    const QByteArray plain = QStringLiteral("[opcje]\nnumerWersjiPoAktu=1.2.3.4\n\n[inne]\nzdanie=Żółw ma ślady\n").toUtf8();
    {
        TZaszyfrowaneIni ini(path);
        // Bytes written straight into the working copy are exactly what Save scrambles. This test
        // bypasses WriteString to check that the round trip keeps every byte, including the blank
        // line and the UTF-8 letters.
        writeBytes(ini.WorkingCopyPath(), plain);
        ini.Save();
    }
    // Three rounds of Load and Save must give back identical bytes, so no round adds or drops
    // anything.
    for (int round = 0; round < 3; ++round) {
        TZaszyfrowaneIni ini(path);
        ini.Load();
        EXPECT_EQ(fileBytes(ini.WorkingCopyPath()), plain) << "round " << round;
        ini.Save();
    }
}

TEST(ScrambledIni, FreeingWithoutSaveLeavesTheFileUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gen.ini"));
    {
        TZaszyfrowaneIni ini(path);
        ini.WriteInteger(QStringLiteral("opcje"), QStringLiteral("licznik"), 1);
        ini.Save();
    }
    const QByteArray before = fileBytes(path);
    {
        TZaszyfrowaneIni ini(path);
        ini.Load();
        // This change is never saved, so destroying the object drops it along with the working
        // copy, and the file keeps the bytes saved earlier.
        ini.WriteInteger(QStringLiteral("opcje"), QStringLiteral("licznik"), 2);
    }
    EXPECT_EQ(fileBytes(path), before);
}

TEST(ScrambledIni, AFileBrokenIntoLinesIsJoinedBeforeUnscrambling)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("podz.ini"));
    const QByteArray scrambled = ScrambleSettingsText(QStringLiteral("[opcje]\nemailFormularzaPodziekowan=a@b.pl\n")).toUtf8();
    // The scrambled text is split after its tenth character with CRLF and ends in LF. Load must
    // remove both kinds of break before unscrambling.
    writeBytes(path, scrambled.left(10) + "\r\n" + scrambled.mid(10) + "\n");
    TZaszyfrowaneIni ini(path);
    ini.Load();
    EXPECT_EQ(ini.ReadString(QStringLiteral("opcje"), QStringLiteral("emailFormularzaPodziekowan"), QString()),
              QStringLiteral("a@b.pl"));
}

TEST(ScrambledIni, UnwritableFolderRaisesOnSave)
{
    TZaszyfrowaneIni ini(QStringLiteral("/nonexistent-folder/opcje.ini"));
    // Load of a file in a missing folder does not throw; only Save, which must write there, does.
    ini.Load(); // missing: nothing to read
    ini.WriteString(QStringLiteral("opcje"), QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_THROW(ini.Save(), EIniFileError);
}

// Each case pairs one line under section "s" with what ReadInteger, ReadBool and ReadString should
// return for key "k".
struct ValueCase {
    const char* line;
    int asInt;
    bool asBool;
    const char* asText;
};

class IniValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IniValues, ReadWithThePlatformRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.ini"));
    writeBytes(path, QByteArray("[s]\n") + GetParam().line + "\n");
    TIniFile ini(path);
    // Default -7 stands out from every real value in the table, so it shows when a value is not
    // taken as a number.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("s"), QStringLiteral("k"), -7), GetParam().asInt);
    EXPECT_EQ(ini.ReadBool(QStringLiteral("s"), QStringLiteral("k"), false), GetParam().asBool);
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("<none>")),
              QString::fromUtf8(GetParam().asText));
}

// "K = 12 " shows keys match regardless of case, with spaces trimmed. "$10" is read as
// hexadecimal, giving 16. ReadBool is true for any non-zero number, so -3 gives true, while "true"
// and "tak" are no numbers and give the default false.
INSTANTIATE_TEST_SUITE_P(Lines, IniValues, ::testing::Values(
    ValueCase{"k=1", 1, true, "1"},
    ValueCase{"k=0", 0, false, "0"},
    ValueCase{"k=-3", -3, true, "-3"},
    ValueCase{"K = 12 ", 12, true, "12"},
    ValueCase{"k=tak", -7, false, "tak"},          // a word is no number: the defaults
    ValueCase{"k=true", -7, false, "true"},
    ValueCase{"k=", -7, false, ""},
    ValueCase{"k=\"a b\"", -7, false, "a b"},      // enclosing quotes go
    ValueCase{"k=$10", 16, true, "$10"},
    ValueCase{"k=a=b", -7, false, "a=b"},          // split at the first "="
    ValueCase{"other=5", -7, false, "<none>"}));

TEST(IniFile, WritesKeepOtherLinesAndSections)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.ini"));
    writeBytes(path, "; comment\n[a]\nx=1\n\n[b]\ny=2\n");
    TIniFile ini(path);
    EXPECT_TRUE(ini.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3")));
    EXPECT_TRUE(ini.WriteString(QStringLiteral("b"), QStringLiteral("Y"), QStringLiteral("4")));
    EXPECT_TRUE(ini.WriteBool(QStringLiteral("c"), QStringLiteral("on"), true));
    // A new key in an existing section goes after its last key and before the blank line. A
    // changed key keeps its line and its own spelling ("y"), and a new section is added after a
    // blank line.
    EXPECT_EQ(fileBytes(path), QByteArray("; comment\n[a]\nx=1\nz=3\n\n[b]\ny=4\n\n[c]\non=1\n"));
    // Keys and sections are listed in file order.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("a")), (QStringList{QStringLiteral("x"), QStringLiteral("z")}));
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(ini.DeleteKey(QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_TRUE(ini.EraseSection(QStringLiteral("b")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("b")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("c")));
}

// Working copies left by a program that was killed are deleted at the next
// start; copies of running programs and files that are not working copies
// of this user are never touched.
TEST(ScrambledIni, LeftoverWorkingCopiesOfEndedProgramsAreDeleted)
{
    QTemporaryDir dir;
    // The number of a process that has ended.
    QProcess ended;
    // The number of a process that has certainly ended comes from running "true" and waiting for
    // it to finish.
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished(10000));
    const QString dead = QString::number(ended.processId());
    const QString own = QString::number(QCoreApplication::applicationPid());

    // A working copy's name is zen_ini_, a process number, "_", six letters or digits and ".ini".
    // The shorter suffix, the missing number and the ".bak" name in the kept list each break that
    // pattern.
    const QStringList leftovers{ "zen_ini_" + dead + "_a1B2c3.ini", "zen_ini_" + dead + "_ZZZZZZ.ini" };
    const QStringList kept{
        "zen_ini_" + own + "_a1B2c3.ini",       // a running program's copy
        "zen_ini_1_a1B2c3.ini",                  // process 1 always runs
        "zen_ini_" + dead + "_a1B2c3.ini.bak",  // not a working copy's name
        "zen_ini_" + dead + "_a1B2.ini",
        "zen_ini_a1B2c3.ini",
        "opcje.ini",
    };
    for (const QString& name : leftovers + kept)
        writeBytes(dir.filePath(name), "[opcje]\n");
    // A link named like a leftover and a folder named like one stay, and so
    // does what the link points to.
    const QString target = dir.filePath(QStringLiteral("cudzy.txt"));
    writeBytes(target, "nie nasz");
    const QString link = dir.filePath("zen_ini_" + dead + "_LiNk00.ini");
    // The link carries a leftover's name but points at a file outside the pattern. Following it
    // would delete someone else's file.
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(QDir(dir.path()).mkdir("zen_ini_" + dead + "_Folder.ini"));
    // Another user's file, where the test may hand one over.
    const QString foreign = dir.filePath("zen_ini_" + dead + "_Obcy00.ini");
    writeBytes(foreign, "[opcje]\n");
    // Handing the file to another owner succeeds only with enough privileges, so the expectation
    // at the end depends on whether it worked.
    const bool canGiveAway = ::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0;

    EXPECT_EQ(TZaszyfrowaneIni::RemoveLeftoverWorkingCopies(dir.path()), 2);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(target), "nie nasz");
    EXPECT_TRUE(QFileInfo(dir.filePath("zen_ini_" + dead + "_Folder.ini")).isDir());
    // If the handover failed, the file is this user's own leftover and must be gone; if it worked,
    // the file must stay.
    EXPECT_EQ(QFileInfo::exists(foreign), canGiveAway);
}

// The copy a program makes carries its process number, and is cleared away
// only once that program has ended.
TEST(ScrambledIni, WorkingCopyOfThisProgramIsKept)
{
    QTemporaryDir dir;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // Qt takes the temporary folder from TMPDIR on Unix, so the working copy is made inside this
    // test's folder. The old value is restored at the end.
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    {
        TZaszyfrowaneIni ini(QStringLiteral("/nonexistent/opcje.ini"));
        const QFileInfo copy(ini.WorkingCopyPath());
        EXPECT_EQ(copy.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_TRUE(copy.fileName().startsWith(QStringLiteral("zen_ini_%1_").arg(QCoreApplication::applicationPid())))
            << copy.fileName().toStdString();
        // Called without a folder, the cleanup scans the temporary folder. The only copy there
        // belongs to this running process, so nothing is deleted.
        EXPECT_EQ(TZaszyfrowaneIni::RemoveLeftoverWorkingCopies(), 0);
        EXPECT_TRUE(copy.exists());
    }
    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
}
