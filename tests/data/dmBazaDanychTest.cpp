// The database file: creation, upgrade of older files, failures at start and
// the settings table.
#include "BazaStruktura_U.h"
#include "TorvanADOWrapper_U.h"
#include "DataTestSupport.h"
#include "TestSupport.h"
#include "dmBazaDanych_U.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Columns of a table as the file declares them: "NAME TYPE [NOT NULL] [=default] [PK]".
QStringList fileColumns(QSqlDatabase db, const QString& table)
{
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) << q.lastError().text().toStdString();
    while (q.next()) {
        QString c = q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
        if (q.value(3).toInt())
            c += QStringLiteral(" NOT NULL");
        if (!q.value(4).isNull())
            c += QStringLiteral(" =") + q.value(4).toString();
        if (q.value(5).toInt())
            c += QStringLiteral(" PK");
        out << c;
    }
    return out;
}

QStringList tableNames(QSqlDatabase db)
{
    QStringList out;
    QSqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"), db);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString tableSql(QSqlDatabase db, const QString& table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"));
    q.addBindValue(table);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// The layout every new file must have, written out independently of the
// schema code.
const QList<QPair<QString, QStringList>>& expectedSchema()
{
    static const QList<QPair<QString, QStringList>> schema{
        { "ADRES", { "ID INTEGER NOT NULL PK", "KRAJ VARCHAR(100)", "WOJEWODZTWO VARCHAR(100)", "POWIAT VARCHAR(100)",
                     "GMINA VARCHAR(100)", "ULICA VARCHAR(150)", "NRDOMU VARCHAR(25)", "NRLOKALU VARCHAR(25)",
                     "MIEJSCOWOSC VARCHAR(100)", "KODPOCZTOWY VARCHAR(100)", "POCZTA VARCHAR(100)", "NOTATKA LONGTEXT" } },
        { "PODATNIK",
          { "ID INTEGER NOT NULL PK", "NAZWA VARCHAR(255)", "NAZWISKO VARCHAR(150)", "IMIE1 VARCHAR(150)",
            "IMIE2 VARCHAR(150)", "IMIE_OJCA VARCHAR(150)", "IMIE_MATKI VARCHAR(150)", "MIEJSCE_UR VARCHAR(100)",
            "NIP VARCHAR(13)", "PESEL VARCHAR(11)", "PESEL_NIP VARCHAR(14)", "REGON VARCHAR(20)", "DATA_UR DATETIME",
            "URZAD_SK VARCHAR(100)", "RACHUNEK VARCHAR(26)", "TELEFON VARCHAR(50)", "EMAIL VARCHAR(50)",
            "ID_ADRES INTEGER NOT NULL", "NOTATKA LONGTEXT", "ID_PRAC INTEGER", "CZY_REZYDENT INTEGER =0",
            "REZYDENT_IDENT VARCHAR(100)", "REZYDENT_RODZAJ VARCHAR(50)", "REZYDENT_KRAJ VARCHAR(100)",
            "CZY_RACHUNEK INTEGER =-1", "CZY_TELEFON_EMAIL INTEGER =-1" } },
        { "PRACODAWCA",
          { "ID INTEGER NOT NULL PK", "PESEL_NIP VARCHAR(14)", "CZY_OS_FIZ INTEGER =0", "NAZWA VARCHAR(255)",
            "NAZWISKO VARCHAR(150)", "IMIE1 VARCHAR(150)", "DATA_UR DATETIME", "REGON VARCHAR(20)",
            "URZAD_SK VARCHAR(100)", "ID_ADRES INTEGER NOT NULL" } },
        { "DEKLARACJA",
          { "ID INTEGER NOT NULL PK", "ID_PODATNIK INTEGER NOT NULL", "ID_MALZONEK INTEGER",
            "NAZWA VARCHAR(150) NOT NULL", "METODA INTEGER NOT NULL", "DANE LONGTEXT", "NOTATKA LONGTEXT" } },
        { "E_DEKLARACJA",
          { "ID INTEGER NOT NULL PK", "IMIE1 VARCHAR(150)", "NAZWISKO VARCHAR(150)", "DATA_UR VARCHAR(20)",
            "PESEL VARCHAR(11)", "PESEL_NIP VARCHAR(14)", "DEKL_GL VARCHAR(7)", "DATA VARCHAR(20)", "US VARCHAR(150)",
            "NR_REF VARCHAR(32)", "DATA_WYS VARCHAR(20)", "NAZWA_POD VARCHAR(150)", "SKROT_DOK VARCHAR(150)",
            "SKROT_ZL_DOK VARCHAR(150)", "NAZWA_STRU VARCHAR(150)", "DATA_WPLYWU VARCHAR(150)",
            "STEMPEL_CZASU VARCHAR(150)", "NIP1 VARCHAR(10)", "NIP2 VARCHAR(10)", "PRZYJETO INTEGER NOT NULL =0",
            "KOD_URZEDU VARCHAR(150)", "TRESC_PODPISANA LONGTEXT", "DANE_AUT LONGTEXT", "DANE LONGTEXT",
            "CZY_TESTOWY INTEGER =0", "CZY_KOREKTA SMALLINT NOT NULL =0", "NR_REF_UPO VARCHAR(32)",
            "DANE_ZAL LONGTEXT", "WYBRANY_KRS VARCHAR(10)", "KWOTA_1PROC DOUBLE NOT NULL",
            "ID_PODATNIKA_DB INTEGER =-1", "KOD_BLEDU VARCHAR(20)", "PRAC_NIP VARCHAR(14)", "PRAC_NAZWA VARCHAR(100)",
            "CZY_ZAZNACZONO SMALLINT NOT NULL =0", "KWOTA_AUT DOUBLE NOT NULL" } },
        { "SLOW_US",
          { "ID INTEGER NOT NULL PK", "NAZWA VARCHAR(150) NOT NULL", "ODSUN SMALLINT NOT NULL =0",
            "PELNA_NAZ1 VARCHAR(150)", "PELNA_NAZ2 VARCHAR(150)", "KOD_POCZT VARCHAR(6)", "MIASTO VARCHAR(150)",
            "ADRES VARCHAR(200)", "BANK VARCHAR(255)", "K1 VARCHAR(36)", "K2 VARCHAR(36)", "K3 VARCHAR(36)",
            "K4 VARCHAR(36)", "K5 VARCHAR(36)", "NACZELNIK VARCHAR(150) NOT NULL", "EDEKL_NAZWA VARCHAR(100) NOT NULL",
            "EDEKL_NUMER VARCHAR(15) NOT NULL" } },
        { "SLOW_OPP",
          { "ID INTEGER NOT NULL PK", "NAZWA VARCHAR(255)", "KRS VARCHAR(12)", "ADRES VARCHAR(60)",
            "KOD_POCZT VARCHAR(6)", "WOJEWODZTWO VARCHAR(100)", "POWIAT VARCHAR(100)", "GMINA VARCHAR(100)",
            "MIASTO VARCHAR(30)", "RACHUNEK VARCHAR(26)" } },
        { "SLOW_KRAJE", { "ID INTEGER NOT NULL PK", "NAZWA VARCHAR(50)", "SKROT VARCHAR(2)" } },
        { "SLOW_KODYEKD", { "ID INTEGER NOT NULL PK", "NAZWA VARCHAR(250)", "KOD VARCHAR(10)" } },
        { "KONFIGURACJA", { "KLUCZ VARCHAR(255) NOT NULL PK", "WARTOSC VARCHAR(255)", "WARTOSC_MEMO LONGTEXT" } },
        { "SLOW_NACZUS", { "ID INTEGER NOT NULL PK", "NAZWA VARCHAR(100)", "KOD VARCHAR(4)" } },
        { "SLOW_DZIAROL", { "ID INTEGER NOT NULL PK", "NAZWA VARCHAR(100)", "NUMER VARCHAR(4)", "JEDNOSTKA VARCHAR(20)" } },
        { "SLOW_KODYPOCZT",
          { "ID INTEGER NOT NULL PK", "PNA VARCHAR(10)", "MIEJSCOWOSC VARCHAR(50)", "ULICA VARCHAR(100)",
            "NUMERY VARCHAR(150)", "GMINA VARCHAR(30)", "POWIAT VARCHAR(30)", "WOJEWODZTWO VARCHAR(30)" } },
    };
    return schema;
}

// A module over a temporary folder whose dictionaries come from tiny
// documents, so that tests do not pay for the shipped lists.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<TdmBazaDanych> makeModule()
    {
        auto m = std::make_unique<TdmBazaDanych>(dir.path());
        m->SetDictionarySource([](const QString& name) {
            return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root/>");
        });
        return m;
    }

    // A raw connection to a file of the folder, for arranging old files.
    QSqlDatabase raw(const QString& name = QStringLiteral("raw"))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(DatabaseFilePath(dir.path()));
        EXPECT_TRUE(db.open());
        return db;
    }
    void dropRaw(const QString& name = QStringLiteral("raw"))
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    QTemporaryDir dir;
};

void exec(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

} // namespace

TEST_F(DatabaseTest, NewFileHasEveryTableColumnAndKey)
{
    auto m = makeModule();
    const TDatabaseOpenResult r = m->Open();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.created);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Dane.mdb"))));

    QSqlDatabase db = m->Database();
    QStringList expectedTables;
    for (const auto& t : expectedSchema())
        expectedTables << t.first;
    EXPECT_EQ(tableNames(db), expectedTables);
    for (const auto& t : expectedSchema())
        EXPECT_EQ(fileColumns(db, t.first), t.second) << t.first.toStdString();

    // Keys are named as the schema names them; the counters start at 1.
    for (const auto& t : expectedSchema())
        EXPECT_TRUE(tableSql(db, t.first).contains(QStringLiteral("CONSTRAINT \"PK_%1\" PRIMARY KEY").arg(t.first)))
            << t.first.toStdString();
    EXPECT_TRUE(tableSql(db, "ADRES").contains("PRIMARY KEY AUTOINCREMENT"));
    EXPECT_FALSE(tableSql(db, "KONFIGURACJA").contains("AUTOINCREMENT"));
    EXPECT_TRUE(tableSql(db, "PODATNIK").contains("CONSTRAINT \"FK_PODATNIK_1\" REFERENCES \"ADRES\"(\"ID\")"));
    EXPECT_TRUE(tableSql(db, "PRACODAWCA").contains("CONSTRAINT \"FK_PRACODAWCA_1\" REFERENCES \"ADRES\"(\"ID\")"));
    EXPECT_TRUE(tableSql(db, "DEKLARACJA").contains("CONSTRAINT \"FK_DEKLARACJA_1\" REFERENCES \"PODATNIK\"(\"ID\")"));

    // The foreign keys hold: a taxpayer needs its address row.
    QSqlQuery q(db);
    EXPECT_FALSE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 99)"));
    EXPECT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Gdańsk')"));
    EXPECT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)")) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec("SELECT ID, CZY_RACHUNEK, CZY_TELEFON_EMAIL, CZY_REZYDENT FROM PODATNIK") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), -1);
    EXPECT_EQ(q.value(2).toInt(), -1);
    EXPECT_EQ(q.value(3).toInt(), 0);
}

TEST_F(DatabaseTest, SecondStartAddsNothingAndLoadsNoDictionary)
{
    {
        auto m = makeModule();
        ASSERT_TRUE(m->Open().ok);
        QSqlQuery(m->Database()).exec("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES ('POLSKA', 'PL')");
    }
    int loads = 0;
    auto m = std::make_unique<TdmBazaDanych>(dir.path());
    m->SetDictionarySource([&](const QString&) {
        ++loads;
        return QByteArray("<Root/>");
    });
    const TDatabaseOpenResult r = m->Open();
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.created);
    EXPECT_EQ(loads, 0);
    QSqlQuery q("SELECT COUNT(*) FROM SLOW_KRAJE", m->Database());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// An older season's file: E_DEKLARACJA without its two newest columns, no
// SLOW_DZIAROL, a table of the address book spelt in lower case, a column of
// a different type and a table the program no longer knows.
TEST_F(DatabaseTest, UpgradeAddsMissingTableAndColumnsAndKeepsRows)
{
    {
      {
        QSqlDatabase db = raw();
        const auto schema = BuildDatabaseSchema(dir.path());
        for (int i = 0; i < schema->Tables.Count(); ++i) {
            TTorvanADOTableDef& t = *schema->Tables.Get(i);
            if (t.Name == "SLOW_DZIAROL")
                continue;
            if (t.Name == "E_DEKLARACJA") {
                TTorvanADOTableDef old(t.Name);
                for (int c = 0; c < t.Columns.Count(); ++c) {
                    const TTorvanADOColumnDef& col = *t.Columns.Get(c);
                    if (col.Name != "KWOTA_AUT" && col.Name != "CZY_ZAZNACZONO")
                        *old.Columns.Add(col.Name, col.DataType) = col;
                }
                exec(db, CreateTableSql(old));
                continue;
            }
            if (t.Name == "ADRES") {
                exec(db, "CREATE TABLE adres (ID INTEGER PRIMARY KEY AUTOINCREMENT, KRAJ TEXT, MIEJSCOWOSC TEXT, "
                         "KODPOCZTOWY INTEGER, STARE_POLE TEXT)");
                continue;
            }
            exec(db, CreateTableSql(t));
        }
        exec(db, "CREATE TABLE STARA_TABELA (X TEXT)");
        exec(db, "CREATE TABLE \"dziwna\"\"nazwa;\" (X TEXT)");
        exec(db, "INSERT INTO STARA_TABELA VALUES ('zostaje')");
        exec(db, "INSERT INTO adres (KRAJ, MIEJSCOWOSC, KODPOCZTOWY, STARE_POLE) VALUES ('Polska', 'Łódź', 90001, 'x')");
        exec(db, "INSERT INTO E_DEKLARACJA (NAZWISKO, PRZYJETO, CZY_KOREKTA, KWOTA_1PROC) VALUES ('Nowak', 0, 0, 12.3)");
      }
        dropRaw();
    }

    auto m = makeModule();
    const TDatabaseOpenResult r = m->Open();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(r.created);
    QSqlDatabase db = m->Database();

    EXPECT_EQ(fileColumns(db, "SLOW_DZIAROL"), expectedSchema().at(11).second);
    const QStringList edek = fileColumns(db, "E_DEKLARACJA");
    EXPECT_EQ(edek.size(), 36);
    EXPECT_EQ(edek.at(34), "CZY_ZAZNACZONO SMALLINT NOT NULL =0");
    // SQLite cannot add a NOT NULL column without a default: old rows get 0.
    EXPECT_EQ(edek.at(35), "KWOTA_AUT DOUBLE NOT NULL =0");

    // The lower-case table is the address table; its own columns stay as
    // they were and the missing ones are appended.
    EXPECT_FALSE(tableNames(db).contains("ADRES", Qt::CaseSensitive));
    const QStringList adres = fileColumns(db, "adres");
    EXPECT_EQ(adres.at(3), "KODPOCZTOWY INTEGER");
    EXPECT_EQ(adres.at(4), "STARE_POLE TEXT");
    EXPECT_EQ(adres.size(), 5 + 8);
    EXPECT_TRUE(adres.contains("NOTATKA LONGTEXT"));

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT NAZWISKO, KWOTA_1PROC, CZY_ZAZNACZONO, KWOTA_AUT FROM E_DEKLARACJA") && q.next());
    EXPECT_EQ(q.value(0).toString(), "Nowak");
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.3);
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toDouble(), 0.0);
    ASSERT_TRUE(q.exec("SELECT MIEJSCOWOSC, STARE_POLE, NOTATKA FROM ADRES") && q.next());
    EXPECT_EQ(q.value(0).toString(), "Łódź");
    EXPECT_EQ(q.value(1).toString(), "x");
    EXPECT_TRUE(q.value(2).isNull());
    ASSERT_TRUE(q.exec("SELECT X FROM STARA_TABELA") && q.next());
    EXPECT_EQ(q.value(0).toString(), "zostaje");
}

// An empty file (a creation that never finished) is completed and its
// dictionaries are loaded as in a new one.
TEST_F(DatabaseTest, EmptyFileIsMadeNew)
{
    {
        QFile f(DatabaseFilePath(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int loads = 0;
    TdmBazaDanych m(dir.path());
    m.SetDictionarySource([&](const QString&) {
        ++loads;
        return QByteArray("<Root/>");
    });
    const TDatabaseOpenResult r = m.Open();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.created);
    EXPECT_EQ(loads, 7);
    EXPECT_EQ(fileColumns(m.Database(), "KONFIGURACJA"), expectedSchema().at(9).second);
}

TEST_F(DatabaseTest, DamagedFileEndsTheStartWithAPolishMessage)
{
    QByteArray junk(8192, 'x');
    junk.prepend("To nie jest baza danych.");
    {
        QFile f(DatabaseFilePath(dir.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    auto m = makeModule();
    const TDatabaseOpenResult r = m->Open();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.created);
    EXPECT_TRUE(r.message.startsWith("Nie udało się otworzyć ani zaktualizować bazy danych programu")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("Program zostanie zamknięty."));
    EXPECT_FALSE(m->IsOpen());
    QFile f(DatabaseFilePath(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

// A file that cannot be written, or one in a folder that cannot be
// written, is opened for reading: the message says nothing can be saved,
// every write fails with that reason, and the file stays as it was.
TEST_F(DatabaseTest, ReadOnlyFileOrFolderOpensForReading)
{
    {
        auto m = makeModule();
        ASSERT_TRUE(m->Open().ok);
        QSqlQuery(m->Database()).exec("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES ('POLSKA', 'PL')");
    }
    const QString path = DatabaseFilePath(dir.path());
    for (const QString& readOnlyPath : { path, dir.path() }) {
        SCOPED_TRACE(readOnlyPath.toStdString());
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        {
            zen::test::ScopedReadOnly readOnly(readOnlyPath);
            if (!readOnly.isValid())
                GTEST_SKIP() << "cannot make a file read-only here";
            auto m = makeModule();
            const TDatabaseOpenResult r = m->Open();
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_TRUE(r.readOnly);
            EXPECT_TRUE(m->IsReadOnly());
            EXPECT_EQ(r.message, DatabaseReadOnlyMessage(path));
            QSqlQuery q("SELECT NAZWA FROM SLOW_KRAJE", m->Database());
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("POLSKA"));
            QSqlQuery w(m->Database());
            EXPECT_FALSE(w.exec("INSERT INTO SLOW_KRAJE (NAZWA) VALUES ('X')"));
            EXPECT_EQ(m->DescribeWriteError(w.lastError()), DatabaseReadOnlyMessage(path));
            EXPECT_FALSE(m->WriteSetting(QStringLiteral("klucz"), QStringLiteral("w")));
        }
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    }

    // A read-only file of an older layout cannot be brought up to date.
    {
        QSqlDatabase db = raw();
        exec(db, "ALTER TABLE SLOW_KRAJE RENAME TO SLOW_KRAJE_STARE");
        dropRaw();
    }
    zen::test::ScopedReadOnly readOnly(path);
    auto m = makeModule();
    const TDatabaseOpenResult r = m->Open();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.busy);
    EXPECT_TRUE(r.message.contains(QStringLiteral("jest tylko do odczytu, a brakuje w nim"))) << r.message.toStdString();
    EXPECT_TRUE(r.message.endsWith(QStringLiteral("Program zostanie zamknięty.")));
    EXPECT_FALSE(m->IsOpen());
}

// Another program that writes the file, or reads it while the start must
// write, makes the start busy (it may be tried again) once the busy
// time-out has passed; a reader does not stop a start that writes nothing,
// and the schema version is written only when it changes.
TEST_F(DatabaseTest, AnotherProgramHoldingTheFile)
{
    {
        auto m = makeModule();
        ASSERT_TRUE(m->Open().ok);
    }
    const QString path = DatabaseFilePath(dir.path());
    const auto version = [&] {
        QSqlDatabase db = raw(QStringLiteral("version"));
        QSqlQuery q("PRAGMA user_version", db);
        const int v = q.next() ? q.value(0).toInt() : -1;
        q.finish();
        db = QSqlDatabase();
        dropRaw(QStringLiteral("version"));
        return v;
    };
    const auto open = [&] {
        auto m = makeModule();
        m->SetBusyTimeout(50);
        return m->Open();
    };
    QSqlDatabase other = raw(QStringLiteral("other"));

    // A writer.
    exec(other, "BEGIN EXCLUSIVE");
    exec(other, "INSERT INTO SLOW_KRAJE (NAZWA) VALUES ('X')");
    TDatabaseOpenResult r = open();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.busy);
    EXPECT_EQ(r.message, DatabaseBusyMessage(path));
    EXPECT_FALSE(r.message.contains(QStringLiteral("locked")));
    exec(other, "ROLLBACK");

    // A reader of an up-to-date file: the start only reads.
    exec(other, "BEGIN");
    exec(other, "SELECT COUNT(*) FROM KONFIGURACJA");
    r = open();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();

    // A reader of a file whose version must be written.
    exec(other, "ROLLBACK");
    exec(other, "PRAGMA user_version = 0");
    exec(other, "BEGIN");
    exec(other, "SELECT COUNT(*) FROM KONFIGURACJA");
    r = open();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.busy);
    EXPECT_EQ(r.message, DatabaseBusyMessage(path));
    exec(other, "COMMIT");
    EXPECT_EQ(version(), 0);
    r = open();
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(version(), DatabaseSchemaVersion);

    // A file of a later version keeps its number.
    exec(other, "PRAGMA user_version = 7");
    EXPECT_TRUE(open().ok);
    EXPECT_EQ(version(), 7);

    other.close();
    other = QSqlDatabase();
    dropRaw(QStringLiteral("other"));
}

TEST_F(DatabaseTest, FolderThatCannotHoldTheFile)
{
    TdmBazaDanych m(dir.filePath(QStringLiteral("brak/takiego/folderu")));
    const TDatabaseOpenResult r = m.Open();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("Nie udało się utworzyć bazy danych programu")) << r.message.toStdString();
    EXPECT_FALSE(m.IsOpen());
    EXPECT_FALSE(QFile::exists(m.DatabasePath()));
}

// ---- settings ----------------------------------------------------------------

TEST_F(DatabaseTest, Settings)
{
    auto m = makeModule();
    ASSERT_TRUE(m->Open().ok);

    EXPECT_EQ(m->ReadSetting("frmGlowna_chkStart", "1"), "1"); // missing: default
    ASSERT_TRUE(m->WriteSetting("frmGlowna_chkStart", "0"));
    EXPECT_EQ(m->ReadSetting("frmGlowna_chkStart", "1"), "0");
    QString out;
    m->ReadSetting("FRMGLOWNA_CHKSTART", "1", out); // letter case does not matter
    EXPECT_EQ(out, "0");

    // An empty text cannot be read back: the default wins.
    ASSERT_TRUE(m->WriteSetting("pusty", ""));
    EXPECT_EQ(m->ReadSetting("pusty", "domyślny"), "domyślny");

    // A memo: an existing empty memo reads as empty; a missing one as default.
    EXPECT_EQ(m->ReadSettingMemo("notatka", "brak"), "brak");
    ASSERT_TRUE(m->WriteSettingMemo("notatka", ""));
    EXPECT_EQ(m->ReadSettingMemo("notatka", "brak"), "");
    const QString longText = QString(5000, QChar(u'ż'));
    ASSERT_TRUE(m->WriteSettingMemo("Notatka", longText));
    EXPECT_EQ(m->ReadSettingMemo("NOTATKA", "brak"), longText);

    // A row written by one operation has the other value Null.
    ASSERT_TRUE(m->WriteSetting("TylkoTekst", "a"));
    EXPECT_EQ(m->ReadSettingMemo("tylkotekst", "x"), "");
    EXPECT_EQ(m->ReadSetting("notatka", "x"), "x");

    // The key keeps the letter case it was first written with; one row per key.
    QSqlQuery q(m->Database());
    ASSERT_TRUE(q.exec("SELECT KLUCZ FROM KONFIGURACJA WHERE KLUCZ LIKE 'notatka'") && q.next());
    EXPECT_EQ(q.value(0).toString(), "notatka");
    EXPECT_FALSE(q.next());

    // Values that would not fit are refused, not cut.
    EXPECT_FALSE(m->WriteSetting("za_dlugi", QString(256, 'a')));
    EXPECT_FALSE(m->WriteSetting(QString(256, 'k'), "a"));
    EXPECT_EQ(m->ReadSetting("za_dlugi", "d"), "d");
    EXPECT_TRUE(m->WriteSetting("polskie znaki ąę", "zażółć"));
    EXPECT_EQ(m->ReadSetting("polskie znaki ąę"), "zażółć");
}

TEST_F(DatabaseTest, SettingsSurviveARestart)
{
    {
        auto m = makeModule();
        ASSERT_TRUE(m->Open().ok);
        ASSERT_TRUE(m->WriteSetting("OpcEdytorZoom", "125"));
    }
    auto m = makeModule();
    ASSERT_TRUE(m->Open().ok);
    EXPECT_EQ(m->ReadSetting("OpcEdytorZoom", "100"), "125");
}

// A file from before the look-up indexes gets them at its next start, with
// its rows kept; the saved sets are found by name from the index alone (the
// first of a name, letter case of any alphabet ignored) and the
// e-declarations by form and person from theirs, their lists from their own.
TEST_F(DatabaseTest, LookUpsByNameAndKeyAreIndexed)
{
    {
        auto m = makeModule();
        ASSERT_TRUE(m->Open().ok);
        QSqlDatabase db = m->Database();
        exec(db, "DROP INDEX IX_DEKLARACJA_NAZWA");
        exec(db, "DROP INDEX IX_E_DEKLARACJA_KLUCZ");
        exec(db, "DROP INDEX IX_E_DEKLARACJA_LISTA");
        exec(db, "DROP INDEX IX_E_DEKLARACJA_MASOWE");
        exec(db, "INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')");
        exec(db, "INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)");
        for (const char* name : { "Żółkiewscy 2017", "inny", " ŻÓŁKIEWSCY 2017 " })
            exec(db, QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, DANE) VALUES (1, '%1', 2, '')")
                         .arg(QString::fromUtf8(name)));
        exec(db, "UPDATE DEKLARACJA SET ID = 10 WHERE ID = 1"); // the first of the name is not the first read
    }
    auto m = makeModule();
    ASSERT_TRUE(m->Open().ok);
    EXPECT_EQ(m->FindDeclarationSet(QStringLiteral("żółkiewscy 2017")), 3);
    EXPECT_EQ(m->FindDeclarationSet(QStringLiteral("INNY")), 2);
    EXPECT_EQ(m->FindDeclarationSet(QStringLiteral("brak")), -1);

    auto plan = [&](const QString& sql) {
        QSqlQuery q(m->Database());
        EXPECT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) << sql.toStdString();
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(QLatin1Char('|'));
    };
    EXPECT_TRUE(plan("SELECT ID, NAZWA FROM DEKLARACJA").contains("COVERING INDEX IX_DEKLARACJA_NAZWA"));
    EXPECT_TRUE(plan("SELECT ID FROM E_DEKLARACJA WHERE COALESCE(IMIE1, '') = 'A' AND COALESCE(PESEL_NIP, '') = '1' "
                     "AND COALESCE(DEKL_GL, '') = 'PIT-37' AND CZY_KOREKTA = 0 ORDER BY ID")
                    .contains("INDEX IX_E_DEKLARACJA_KLUCZ"));
    // The e-declarations list in any order reads no stored document.
    EXPECT_TRUE(plan(QStringLiteral("SELECT %1 FROM E_DEKLARACJA ORDER BY DATA_WYS DESC, ID")
                         .arg(TdmBazaDanych::EDekListColumns()))
                    .contains("COVERING INDEX IX_E_DEKLARACJA_"));
    // So does the batch filing list, with the marks and authorising amounts.
    EXPECT_TRUE(plan(QStringLiteral("SELECT %1, CZY_ZAZNACZONO, KWOTA_AUT FROM E_DEKLARACJA ORDER BY DATA, ID")
                         .arg(TdmBazaDanych::EDekListColumns()))
                    .contains("COVERING INDEX IX_E_DEKLARACJA_MASOWE"));
}
