// What a start does about a file left in a bad state: a first start cut
// short, dictionaries that did not load completely, damaged pages, a file
// another program holds; and the file's permissions.
#include "BazaStruktura_U.h"
#include "DataTestSupport.h"
#include "dmBazaDanych_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Small documents for the seven dictionaries; the postal codes have enough
// rows for the load to be cut inside its transaction.
const QMap<QString, QByteArray>& documents()
{
    static const QMap<QString, QByteArray> docs = [] {
        QMap<QString, QByteArray> d;
        QByteArray offices = "<SlowUrzedySkarbowe>";
        for (const char* code : { "0202", "0206", "1471" })
            offices += QByteArray("<Urzad><Nazwa Odsun=\"0\">US ") + code
                + "</Nazwa><PelnaNazwa1/><PelnaNazwa2/><KodPoczt/><Miasto/><Adres/><Bank/><K1/><K2/><K3/><K4/><K5/>"
                  "<Naczelnik/><EDeklNazwa/><EdeklNumer>"
                + code + "</EdeklNumer></Urzad>";
        d["INITSYSTEMSKARBOWKI"] = offices + "</SlowUrzedySkarbowe>";
        d["INITSYSTEMOPP"] = "<SlowOPP><Organizacja><Nazwa>Fundacja</Nazwa><KRS>0000012345</KRS><KodPoczt/><Miasto/>"
                             "<Powiat/><Adres/></Organizacja></SlowOPP>";
        d["INITSYSTEMKRAJE"] = "<SlowKraje><Kraj><Nazwa>POLSKA</Nazwa><Skrot>PL</Skrot></Kraj>"
                               "<Kraj><Nazwa>NIEMCY</Nazwa><Skrot>DE</Skrot></Kraj></SlowKraje>";
        d["INITSYSTEMNACZELNICY"] = "<SlowNaczelnicyUS><Naczelnik><Nazwa>NACZELNIK</Nazwa><Kod>0202</Kod></Naczelnik>"
                                    "</SlowNaczelnicyUS>";
        d["INITSYSTEMDZIALYROLNE"] = "<SlowDzialyRolne/>";
        QByteArray codes = "<SlowKodyPoczt>";
        for (int i = 0; i < 1200; ++i)
            codes += QStringLiteral("<Kod><PNA>%1-%2</PNA><Miejscowosc>Miejscowość %3</Miejscowosc><Ulica/><Numery/>"
                                    "<Gmina/><Powiat/><Wojewodztwo/></Kod>")
                         .arg(i / 1000, 2, 10, QLatin1Char('0'))
                         .arg(i % 1000, 3, 10, QLatin1Char('0'))
                         .arg(i)
                         .toUtf8();
        d["INITSYSTEMKODYPOCZT"] = codes + "</SlowKodyPoczt>";
        d["INITSYSTEMKODYEKD"] = "<SlowKodyEkd><KodEkd><Kod>01.11.Z</Kod><Nazwa>Uprawa zbóż</Nazwa></KodEkd>"
                                 "<KodEkd><Kod>01.12.Z</Kod><Nazwa>Uprawa ryżu</Nazwa></KodEkd></SlowKodyEkd>";
        return d;
    }();
    return docs;
}

const QList<QPair<const char*, int>>& fullCounts()
{
    static const QList<QPair<const char*, int>> counts{
        { "SLOW_US", 3 },     { "SLOW_OPP", 1 },          { "SLOW_KRAJE", 2 },  { "SLOW_NACZUS", 1 },
        { "SLOW_DZIAROL", 0 }, { "SLOW_KODYPOCZT", 1200 }, { "SLOW_KODYEKD", 2 },
    };
    return counts;
}

int rowCount(TdmBazaDanych& m, const char* table)
{
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)), m.Database());
    return q.next() ? q.value(0).toInt() : -1;
}

class StartRecovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("docs")));
        for (auto it = documents().begin(); it != documents().end(); ++it) {
            QFile f(dir.filePath(QStringLiteral("docs/%1.xml").arg(it.key())));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value());
        }
    }

    // A start as the program makes it, counting the documents it reads.
    std::unique_ptr<TdmBazaDanych> start(TDatabaseOpenResult* result = nullptr)
    {
        auto m = std::make_unique<TdmBazaDanych>(dir.path());
        m->SetDictionarySource([this](const QString& name) {
            loaded << name;
            return documents().value(name);
        });
        const TDatabaseOpenResult r = m->Open();
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        if (result)
            *result = r;
        return m;
    }

    void expectFull(TdmBazaDanych& m)
    {
        for (const auto& [table, n] : fullCounts())
            EXPECT_EQ(rowCount(m, table), n) << table;
        EXPECT_TRUE(m.IncompleteDictionaries().isEmpty());
    }

    QTemporaryDir dir;
    QStringList loaded;
};

} // namespace

// The program is killed during its first start, after the tables exist, at
// several points of the dictionaries' loading; started again normally, it
// has every dictionary whole.
TEST_F(StartRecovery, KilledWhileLoadingDictionariesIsCompletedByTheNextStart)
{
    const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/zen_first_start_child");
    ASSERT_TRUE(QFile::exists(child)) << child.toStdString();
    struct Case {
        const char* stopAt;
        const char* mode;
        QStringList loadedAgain;
    };
    const Case cases[] = {
        // Before the first dictionary: every one is loaded at the next start.
        { "INITSYSTEMSKARBOWKI", "document",
          { "INITSYSTEMSKARBOWKI", "INITSYSTEMOPP", "INITSYSTEMKRAJE", "INITSYSTEMKODYEKD", "INITSYSTEMNACZELNICY",
            "INITSYSTEMDZIALYROLNE", "INITSYSTEMKODYPOCZT" } },
        // Half-way: those done stay, the rest are loaded.
        { "INITSYSTEMKODYEKD", "document",
          { "INITSYSTEMKODYEKD", "INITSYSTEMNACZELNICY", "INITSYSTEMDZIALYROLNE", "INITSYSTEMKODYPOCZT" } },
        // Inside the last dictionary's transaction, with 500 of its rows written.
        { "INITSYSTEMKODYPOCZT", "rows", { "INITSYSTEMKODYPOCZT" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt);
        QFile::remove(DatabaseFilePath(dir.path()));
        QFile::remove(DatabaseFilePath(dir.path()) + QStringLiteral("-journal"));

        QProcess first;
        first.start(child, { dir.path(), QString::fromLatin1(c.stopAt), QString::fromLatin1(c.mode) });
        ASSERT_TRUE(first.waitForStarted(10000));
        QByteArray said;
        while (!said.contains('\n') && first.waitForReadyRead(30000))
            said += first.readAllStandardOutput();
        ASSERT_EQ(said, "ready\n");
        first.kill();
        ASSERT_TRUE(first.waitForFinished(10000));
        EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);

        {
            // What the killed start left: the tables, and dictionaries missing.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
            db.setDatabaseName(DatabaseFilePath(dir.path()));
            ASSERT_TRUE(db.open());
            QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), db);
            ASSERT_TRUE(q.next());
            EXPECT_GE(q.value(0).toInt(), 13);
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("look"));

        loaded.clear();
        TDatabaseOpenResult r;
        auto m = start(&r);
        EXPECT_FALSE(r.created);
        EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        EXPECT_EQ(loaded, c.loadedAgain);
        expectFull(*m);
        m.reset();

        // And the start after that loads nothing.
        loaded.clear();
        m = start();
        EXPECT_TRUE(loaded.isEmpty());
    }
}

// A dictionary is loaded again when its load record is missing and its table
// is empty, or when it holds fewer rows than its load put in; the
// organisations are the user's to edit, and a file from before the records
// counts as loaded.
TEST_F(StartRecovery, IncompleteDictionariesAreLoadedAgain)
{
    auto m = start();
    expectFull(*m);
    QSqlQuery q(m->Database());
    ASSERT_TRUE(q.exec("DELETE FROM SLOW_KODYPOCZT WHERE ID > 1000"));       // lost rows
    ASSERT_TRUE(q.exec("DELETE FROM KONFIGURACJA WHERE KLUCZ = 'DictionaryRows_SLOW_KRAJE'"));
    ASSERT_TRUE(q.exec("DELETE FROM SLOW_KRAJE"));                           // never loaded
    ASSERT_TRUE(q.exec("DELETE FROM SLOW_OPP"));                             // the user's choice
    ASSERT_TRUE(q.exec("INSERT INTO SLOW_KODYEKD (KOD, NAZWA) VALUES ('99.99.Z', 'własny')")); // more is fine
    ASSERT_TRUE(q.exec("DELETE FROM KONFIGURACJA WHERE KLUCZ = 'DictionaryRows_SLOW_US'"));    // an older file
    EXPECT_EQ(m->IncompleteDictionaries(), QList<int>({ DictionaryKind::Countries, DictionaryKind::PostalCodes }));
    q.finish();
    m.reset();

    loaded.clear();
    m = start();
    EXPECT_EQ(loaded, QStringList({ "INITSYSTEMKRAJE", "INITSYSTEMKODYPOCZT" }));
    EXPECT_EQ(rowCount(*m, "SLOW_KRAJE"), 2);
    EXPECT_EQ(rowCount(*m, "SLOW_KODYPOCZT"), 1200);
    EXPECT_EQ(rowCount(*m, "SLOW_OPP"), 0);
    EXPECT_EQ(rowCount(*m, "SLOW_KODYEKD"), 3);
    EXPECT_TRUE(m->IncompleteDictionaries().isEmpty());
}

TEST_F(StartRecovery, FileIsReadableByItsOwnerOnly)
{
    auto m = start();
    const QString path = DatabaseFilePath(dir.path());
    struct stat st {};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Its journal, while a transaction writes, takes the same permissions.
    QSqlDatabase db = m->Database();
    ASSERT_TRUE(db.transaction());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("DELETE FROM SLOW_KODYPOCZT"));
    ASSERT_EQ(stat((path + QStringLiteral("-journal")).toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    db.rollback();
}

namespace {

// Overwrites the root page of each table named, so that nothing of it can be
// read any more.
void damageTables(const QString& path, const QStringList& tables)
{
    QMap<QString, int> roots;
    int pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'table'"), db);
        while (q.next())
            roots[q.value(0).toString()] = q.value(1).toInt();
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_size")) && q.next());
        pageSize = q.value(0).toInt();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (const QString& t : tables) {
        ASSERT_GT(roots.value(t), 1) << t.toStdString();
        ASSERT_TRUE(f.seek(qint64(roots.value(t) - 1) * pageSize));
        f.write(QByteArray(pageSize, char(0xFF)));
    }
}

bool quickCheckOk(TdmBazaDanych& m)
{
    QSqlQuery q(QStringLiteral("PRAGMA quick_check"), m.Database());
    return q.next() && q.value(0).toString() == QLatin1String("ok");
}

} // namespace

// Dictionaries whose pages cannot be read are removed and loaded again, and
// the user is told; the user's own rows stay.
TEST_F(StartRecovery, DamagedDictionariesAreLoadedAgain)
{
    {
        auto m = start();
        QSqlQuery q(m->Database());
        ASSERT_TRUE(q.exec("INSERT INTO KONFIGURACJA (KLUCZ, WARTOSC) VALUES ('moj', 'zostaje')"));
    }
    damageTables(DatabaseFilePath(dir.path()), { "SLOW_KODYPOCZT", "SLOW_KRAJE", "SLOW_US" });

    loaded.clear();
    TDatabaseOpenResult r;
    auto m = start(&r);
    EXPECT_EQ(r.message,
              QStringLiteral("Plik bazy danych programu był uszkodzony:\n%1\n\nNie można było odczytać słowników: "
                             "urzędy skarbowe, kraje, kody pocztowe. Zostały one wczytane ponownie; pozostałe dane "
                             "programu nie były uszkodzone.")
                  .arg(QDir::toNativeSeparators(DatabaseFilePath(dir.path()))));
    EXPECT_EQ(loaded, QStringList({ "INITSYSTEMSKARBOWKI", "INITSYSTEMKRAJE", "INITSYSTEMKODYPOCZT" }));
    expectFull(*m);
    EXPECT_TRUE(quickCheckOk(*m));
    EXPECT_EQ(m->ReadSetting("moj"), "zostaje");
    m.reset();

    loaded.clear();
    m = start(&r);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_TRUE(loaded.isEmpty());
}

// Damage to the user's own data cannot be mended: the start tells which
// tables cannot be read and goes on; the damaged dictionaries are still
// loaded again.
TEST_F(StartRecovery, DamagedUserTablesAreReported)
{
    start();
    damageTables(DatabaseFilePath(dir.path()), { "DEKLARACJA", "SLOW_KRAJE" });

    loaded.clear();
    TDatabaseOpenResult r;
    auto m = start(&r);
    EXPECT_EQ(r.message,
              QStringLiteral("Plik bazy danych programu jest uszkodzony:\n%1\n\nNie można odczytać części zapisanych "
                             "w nim danych (tabele: DEKLARACJA). Zamknij program i odtwórz ten plik z kopii zapasowej, "
                             "zanim zapiszesz w nim nowe dane.")
                  .arg(QDir::toNativeSeparators(DatabaseFilePath(dir.path()))));
    EXPECT_EQ(loaded, QStringList({ "INITSYSTEMKRAJE" }));
    EXPECT_EQ(rowCount(*m, "SLOW_KRAJE"), 2);
}

// Another program holding the file makes the start busy, with a message that
// says so, without waiting for the lock longer than the module's busy time-out.
TEST_F(StartRecovery, FileHeldByAnotherProgram)
{
    start();
    for (const char* lock : { "BEGIN IMMEDIATE", "BEGIN EXCLUSIVE" }) {
        SCOPED_TRACE(lock);
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(DatabaseFilePath(dir.path()));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QString::fromLatin1(lock)));
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_KRAJE (NAZWA) VALUES ('X')"));

        TdmBazaDanych m(dir.path());
        m.SetBusyTimeout(50);
        const TDatabaseOpenResult r = m.Open();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.busy);
        EXPECT_FALSE(m.IsOpen());
        EXPECT_EQ(r.message, DatabaseBusyMessage(DatabaseFilePath(dir.path())));
        ASSERT_TRUE(q.exec("ROLLBACK"));
        q.finish();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    TDatabaseOpenResult r;
    start(&r);
    EXPECT_TRUE(r.message.isEmpty());
}

// The whole file is read by the check only when the last run may have left
// damage: a run closed in order leaves a note of the file as it closed it,
// which the next start takes away; a file changed since (the damage tests
// above), a run that left no note (killed, or ended without closing) and
// damage reported before are checked again.
TEST_F(StartRecovery, TheWholeFileIsCheckedWhenTheLastRunMayHaveLeftDamage)
{
    const QString path = DatabaseFilePath(dir.path());
    start();
    TdmBazaDanych probe(dir.path());
    const QString note = probe.ClosedMarkerPath();
    ASSERT_TRUE(QFile::exists(note));

    // Damage that leaves the file looking as it was closed.
    const QDateTime changed = QFileInfo(path).lastModified();
    damageTables(path, { "DEKLARACJA" });
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    TDatabaseOpenResult r;
    {
        auto m = start(&r);
        EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString(); // closed in order: not read
        EXPECT_FALSE(QFile::exists(note)); // while the program runs
    }
    ASSERT_TRUE(QFile::exists(note));

    // After a run that left no note the check finds it, and looks for it
    // again at every start while it is there.
    QFile::remove(note);
    for (int run = 0; run < 2; ++run) {
        auto m = start(&r);
        EXPECT_TRUE(r.message.contains(QStringLiteral("(tabele: DEKLARACJA)"))) << run << r.message.toStdString();
        m.reset();
        EXPECT_FALSE(QFile::exists(note)) << run;
    }
}
