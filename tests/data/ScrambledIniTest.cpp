#include "U_SzyfrowanyIni.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(Scrambler, RoundTripsEveryKindOfCharacter)
{
    const QString samples[] = {
        QString(),
        QStringLiteral("[opcje]\noppNrKRS=0000012345\n"),
        QStringLiteral("[opcje]\r\noppCel=Pomoc dla dzieci – Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ\r\n"),
        QStringLiteral("~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./ 0123456789\t§€"),
    };
    for (const QString& plain : samples) {
        const QString scrambled = ScrambleSettingsText(plain);
        EXPECT_EQ(UnscrambleSettingsText(scrambled), plain) << plain.toStdString();
        EXPECT_FALSE(scrambled.contains(u'\n'));
        EXPECT_FALSE(scrambled.contains(u'\r'));
    }
}

TEST(Scrambler, HidesThePlainText)
{
    const QString plain = QStringLiteral("[opcje]\noppRodzajKRS=wiele\n");
    const QString scrambled = ScrambleSettingsText(plain);
    EXPECT_EQ(scrambled.size(), plain.size());
    EXPECT_FALSE(scrambled.contains(QLatin1String("opcje")));
    EXPECT_FALSE(scrambled.contains(QLatin1String("wiele")));
    // Every character keeps to its own alphabet: spaces and Polish letters
    // never turn into ASCII and back.
    const QString polish = ScrambleSettingsText(QStringLiteral("ą ż"));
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
        EXPECT_TRUE(QFile::exists(copyPath));
        EXPECT_EQ(QFile::permissions(copyPath) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        ini.Load();
        EXPECT_EQ(ini.ReadString(QStringLiteral("opcje"), QStringLiteral("oppNrKRS"), QStringLiteral("def")),
                  QStringLiteral("def"));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("opcje"), QStringLiteral("oppNrKRS"), QStringLiteral("0000270809")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("opcje"), QStringLiteral("oppCel"), QStringLiteral("Zbiórka na łódź")));
        ini.Save();
    }
    EXPECT_FALSE(QFile::exists(copyPath)) << "the working copy must be deleted";

    const QByteArray onDisk = fileBytes(path);
    EXPECT_FALSE(onDisk.contains("oppNrKRS"));
    EXPECT_FALSE(onDisk.contains('\n'));

    TZaszyfrowaneIni again(path);
    again.Load();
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
        writeBytes(ini.WorkingCopyPath(), plain);
        ini.Save();
    }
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
        ini.WriteInteger(QStringLiteral("opcje"), QStringLiteral("licznik"), 2);
    }
    EXPECT_EQ(fileBytes(path), before);
}

TEST(ScrambledIni, AFileBrokenIntoLinesIsJoinedBeforeUnscrambling)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("podz.ini"));
    const QByteArray scrambled = ScrambleSettingsText(QStringLiteral("[opcje]\nemailFormularzaPodziekowan=a@b.pl\n")).toUtf8();
    writeBytes(path, scrambled.left(10) + "\r\n" + scrambled.mid(10) + "\n");
    TZaszyfrowaneIni ini(path);
    ini.Load();
    EXPECT_EQ(ini.ReadString(QStringLiteral("opcje"), QStringLiteral("emailFormularzaPodziekowan"), QString()),
              QStringLiteral("a@b.pl"));
}

TEST(ScrambledIni, UnwritableFolderRaisesOnSave)
{
    TZaszyfrowaneIni ini(QStringLiteral("/nonexistent-folder/opcje.ini"));
    ini.Load(); // missing: nothing to read
    ini.WriteString(QStringLiteral("opcje"), QStringLiteral("a"), QStringLiteral("1"));
    EXPECT_THROW(ini.Save(), EIniFileError);
}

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
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("s"), QStringLiteral("k"), -7), GetParam().asInt);
    EXPECT_EQ(ini.ReadBool(QStringLiteral("s"), QStringLiteral("k"), false), GetParam().asBool);
    EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("<none>")),
              QString::fromUtf8(GetParam().asText));
}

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
    EXPECT_EQ(fileBytes(path), QByteArray("; comment\n[a]\nx=1\nz=3\n\n[b]\ny=4\n\n[c]\non=1\n"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("a")), (QStringList{QStringLiteral("x"), QStringLiteral("z")}));
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(ini.DeleteKey(QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_TRUE(ini.EraseSection(QStringLiteral("b")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("b")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("c")));
}
