#include "Application_U.h"
#include "ModalHelper.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "KreatorGrafika_U.h"
#include "dmBazaDanych_U.h"
#include "StartTile_U.h"
#include "frmGlowna_U.h"
#include "frmHelpShow_U.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

using namespace shelltest;

namespace {

// A program folder holding the options file that the build puts beside the program.
void installDefaultOptions(const QTemporaryDir& dir)
{
    ASSERT_TRUE(QFile::copy(zen::test::buildDir() + QStringLiteral("/bin/opcje.ini"),
                            dir.filePath(QStringLiteral("opcje.ini"))));
}

int countRows(const char* table)
{
    QSqlQuery q(dmBazaDanych->Database());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    return q.next() ? q.value(0).toInt() : -1;
}

QString aktuVersion(const QTemporaryDir& dir)
{
    TZaszyfrowaneIni aktu(dir.filePath(QStringLiteral("aktu.ini")));
    aktu.Load();
    return aktu.ReadString(QStringLiteral("opcje"), QStringLiteral("numerWersjiPoAktu"), QString());
}

void writeAktuVersion(const QTemporaryDir& dir, const QString& version)
{
    TZaszyfrowaneIni aktu(dir.filePath(QStringLiteral("aktu.ini")));
    aktu.WriteString(QStringLiteral("opcje"), QStringLiteral("numerWersjiPoAktu"), version);
    aktu.Save();
}

} // namespace

// A start whose one message box is answered with that button: the exit
// code, the box's text, and whether the main window came up.
struct TAnsweredStart {
    int exitCode = -1;
    QString text;
    bool shown = false;
};
TAnsweredStart startAnswering(const QString& folder, int button)
{
    TAnsweredStart start;
    ModalAnswerer answerer;
    answerer.answer([&](QWidget* w) {
        start.text = boxText(w);
        pressButton(w, button);
    });
    start.exitCode = StartProgram(folder, [&](TfrmGlowna&) { start.shown = true; });
    return start;
}

TEST(Startup, FirstStartInAnEmptyFolderCreatesTheDatabaseAndShowsTheMainWindow)
{
    QTemporaryDir dir;
    installDefaultOptions(dir);
    ModalAnswerer answerer;
    QStringList texts;
    answerer.always([&](QWidget* w) {
        texts << boxText(w);
        pressButton(w, 1);
    });
    bool shown = false;
    const int rc = StartProgram(dir.path(), [&](TfrmGlowna& w) {
        shown = w.isVisible();
        EXPECT_EQ(frmGlowna, &w);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Dane.mdb"))));
        ASSERT_NE(dmBazaDanych, nullptr);
        // The shipped organisation and agricultural-branch lists are empty.
        for (const char* table : {"SLOW_US", "SLOW_KRAJE", "SLOW_NACZUS", "SLOW_KODYPOCZT", "SLOW_KODYEKD"})
            EXPECT_GT(countRows(table), 0) << table;
        EXPECT_TRUE(w.FirstRunThisSeason);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("zenobar_2017.cfg"))));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Zenobar 2017"));
        EXPECT_TRUE(w.header()->text().startsWith(QStringLiteral("Zenobar 2017 (wer. ")));
        EXPECT_TRUE(w.startPage()->isVisible());
        // The wizard's template window is there for the steps, never shown.
        ASSERT_FALSE(frmKreatorGrafika.isNull());
        EXPECT_FALSE(frmKreatorGrafika->isVisible());
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(frmKreatorGrafika.isNull());
    EXPECT_EQ(answerer.answered(), 0) << texts.join(u',').toStdString();
    EXPECT_EQ(dmBazaDanych, nullptr);
    EXPECT_EQ(aktuVersion(dir), ProgramVersion()) << "the version is recorded on the first start too";
}

TEST(Startup, MissingOptionsFileShowsTheMessageAndEndsCleanly)
{
    QTemporaryDir dir;
    ModalAnswerer answerer;
    QString text;
    answerer.answer([&](QWidget* w) {
        text = boxText(w);
        pressButton(w, 1);
    });
    bool shown = false;
    const int rc = StartProgram(dir.path(), [&](TfrmGlowna&) {
        shown = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(text, QStringLiteral("Brak pliku konfiguracyjnego. Zainstaluj program ponownie."));
    EXPECT_EQ(answerer.answered(), 1) << "no end question follows";
    EXPECT_EQ(frmGlowna, nullptr);
}

TEST(Startup, ADatabaseThatCannotBeCreatedEndsTheProgram)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("plik"));
    QFile f(notAFolder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const TAnsweredStart start = startAnswering(notAFolder, 1);
    EXPECT_EQ(start.exitCode, 1);
    EXPECT_FALSE(start.shown);
    const QString& text = start.text;
    EXPECT_TRUE(text.contains(QStringLiteral("Dane.mdb"))) << text.toStdString();
    EXPECT_EQ(dmBazaDanych, nullptr);
}

TEST(Startup, AfterUpdateNoticeOnlyOnAStartAfterAnUpdate)
{
    QTemporaryDir dir;
    installDefaultOptions(dir);
    writeAktuVersion(dir, QStringLiteral("0.0.0.1"));
    const auto quit = [](TfrmGlowna&) { QCoreApplication::exit(0); };

    // First start of the season: the marker is made, no notice although the version differs.
    {
        ModalAnswerer answerer;
        answerer.always([](QWidget* w) { w->close(); });
        EXPECT_EQ(StartProgram(dir.path(), quit), 0);
        EXPECT_EQ(answerer.answered(), 0);
        EXPECT_EQ(aktuVersion(dir), ProgramVersion());
    }
    // The program was updated: the notice once.
    writeAktuVersion(dir, QStringLiteral("0.0.0.1"));
    {
        ModalAnswerer answerer;
        answerer.always([](QWidget* w) { w->close(); });
        EXPECT_EQ(StartProgram(dir.path(), quit), 0);
        EXPECT_EQ(answerer.seen, QStringList{QStringLiteral("frmKomunikatPoAktuInfor")});
        EXPECT_EQ(aktuVersion(dir), ProgramVersion());
    }
    // And never again.
    {
        ModalAnswerer answerer;
        answerer.always([](QWidget* w) { w->close(); });
        EXPECT_EQ(StartProgram(dir.path(), quit), 0);
        EXPECT_EQ(answerer.answered(), 0);
    }
}

TEST(Startup, MakerServicesAreCalledOnlyWithAnAddressAndADeclinedUpdateMarksTheHeader)
{
    StandInServer server;
    server.reply("/usage/komunikacja/morvell/",
                 "nr_wersji=99.0.0.0^adres_url=http://127.0.0.1:9/u.zip^wielkosc=12^czyPfr=1 Tekst PFR"
                 "^opcjeLojalki=newYearButton#1|showReadButton#1|thanksAtTheEnd# http://127.0.0.1/koniec ");
    server.reply("/centrum_serwisowe/komunikaty/morvell/nr.php", "Komunikat^#^17");
    QTemporaryDir dir;
    writeOptions(dir.path(), QStringLiteral("adresSerwisuProducenta=") + server.base());

    ModalAnswerer answerer;
    QString offer;
    answerer.answer([&](QWidget* w) {
        offer = boxText(w);
        pressButton(w, 2); // "Nie"
    });
    // The automatic news check shows the newest news.
    QString news;
    answerer.answer([&](QWidget* w) {
        news = w->objectName();
        w->close();
    });
    const int rc = StartProgram(dir.path(), [&](TfrmGlowna& w) {
        EXPECT_FALSE(w.VersionCurrent);
        EXPECT_TRUE(w.header()->text().endsWith(QStringLiteral(" - nieaktualna wersja, POBIERZ AKTUALIZACJĘ!")));
        EXPECT_TRUE(w.header()->styleSheet().contains(QStringLiteral("#E76E34")));
        EXPECT_EQ(w.czyPfr, 1);
        EXPECT_EQ(w.czyPfrInfo, QStringLiteral("Tekst PFR"));
        EXPECT_TRUE(w.btnPFR->isVisible());
        EXPECT_TRUE(w.btnNowyRok->isVisible());
        // With the read mark the button takes the template window's red look.
        ASSERT_FALSE(frmKreatorGrafika.isNull());
        EXPECT_EQ(w.btnNowyRok->faceColour(), frmKreatorGrafika->btnNowyRokCzerwony->faceColour());
        EXPECT_NE(w.btnNowyRok->faceColour(), w.btnPFR->faceColour());
        EXPECT_EQ(w.thanksAtTheEnd, QStringLiteral("http://127.0.0.1/koniec"));
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(offer, QStringLiteral("Pojawiła się nowa wersja programu  (99.0.0.0).\nCzy chcesz ją teraz pobrać?"));
    EXPECT_EQ(news, QStringLiteral("frmWiadomosciShow"));

    QStringList seen;
    for (const auto& r : server.requests)
        seen << QString::fromLatin1(r.method + ' ' + r.target);
    ASSERT_TRUE(server.received("POST", "/uruchom/")) << seen.join(u',').toStdString();
    for (const auto& r : server.requests) {
        if (r.target.startsWith("/uruchom/"))
            EXPECT_EQ(r.body, QByteArray("rok=2017"));
        if (r.target.startsWith("/usage/"))
            EXPECT_EQ(r.target, "/usage/komunikacja/morvell/?wer=" + ProgramVersion().toLatin1()
                                    + "&rodz=morvell2017&rok_podatkowy=2017&wymus=0");
    }
    EXPECT_TRUE(server.received("GET", "/usage/komunikacja/morvell/"));
    EXPECT_TRUE(server.received("GET", "/centrum_serwisowe/komunikaty/morvell/nr.php?wersja=&typ=opp&rok=2017")) << seen.join(u',').toStdString();
    EXPECT_FALSE(server.received("POST", "/aktu_download/")) << "first start: no after-update notice";
}

TEST(Startup, WithoutAnAddressNoCallIsMade)
{
    StandInServer server; // listening, but nobody knows its address
    QTemporaryDir dir;
    installDefaultOptions(dir);
    EXPECT_EQ(StartProgram(dir.path(), [](TfrmGlowna& w) {
                  EXPECT_TRUE(w.Services().Options.MakerServiceAddress.isEmpty());
                  EXPECT_TRUE(w.VersionCurrent);
                  EXPECT_FALSE(w.btnPFR->isVisible());
                  QCoreApplication::exit(0);
              }),
              0);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(Startup, ClosingAsksFirstAndNoKeepsTheProgramRunning)
{
    QTemporaryDir dir;
    installDefaultOptions(dir);
    ModalAnswerer answerer;
    QStringList questions;
    answerer.answer([&](QWidget* w) {
        questions << boxText(w);
        pressButton(w, 2); // "Nie"
    });
    answerer.answer([&](QWidget* w) {
        questions << boxText(w);
        pressButton(w, 1); // "Tak"
    });
    bool stillVisibleAfterNo = false;
    const int rc = StartProgram(dir.path(), [&](TfrmGlowna& w) {
        w.btnClose->click();
        stillVisibleAfterNo = w.isVisible();
        w.btnClose->click(); // this time "Tak": the message loop ends
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(stillVisibleAfterNo);
    EXPECT_EQ(questions, (QStringList{QStringLiteral("Na pewno zakończyć działanie programu?"),
                                      QStringLiteral("Na pewno zakończyć działanie programu?")}));
}

TEST(Startup, EveryCommandOpensItsWindowOrIsDisabled)
{
    QTemporaryDir dir;
    installDefaultOptions(dir);
    QStringList opened;
    SetUrlOpener([&](const QString& url) {
        opened << url;
        return true;
    });
    ModalAnswerer answerer;
    QStringList texts;
    answerer.always([&](QWidget* w) {
        texts << boxText(w);
        auto* box = qobject_cast<TfrmKomunikat*>(w);
        // "Nie" where there is a choice (the long postal-code reload is declined).
        pressButton(w, box && box->button(2)->isVisible() ? 2 : 1);
    });
    QStringList disabled, run;
    QString helpTopic;
    const int rc = StartProgram(dir.path(), [&](TfrmGlowna& w) {
        for (QAction* a : w.findChildren<QAction*>()) {
            // Hidden items are not offered in this installation; the actions
            // of buttons and tiles are run by clicking them below.
            if (a->objectName().isEmpty() || a->menu() || a->isSeparator() || !a->isVisible()
                || a->associatedObjects().isEmpty())
                continue;
            if (!a->isEnabled()) {
                disabled << a->objectName();
                continue;
            }
            run << a->objectName();
            a->trigger();
        }
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c->objectName() == QLatin1String("btnClose") || c->objectName() == QLatin1String("TorvanSCPanel1"))
                continue;
            // Buttons of windows of their own (the lists that drop down from
            // the open set's fields) are not commands of the main window.
            if (c->window() != &w)
                continue;
            const bool clickable = qobject_cast<TTorvanButton*>(c) || qobject_cast<TStartTile*>(c)
                                   || qobject_cast<TTorvanSCPanel*>(c);
            if (!clickable)
                continue;
            auto* tile = qobject_cast<TStartTile*>(c);
            if (!c->isEnabled() || (tile && !tile->isAvailable())) {
                disabled << c->objectName();
                continue;
            }
            if (auto* b = qobject_cast<TTorvanButton*>(c); b && b->dropDownMenu())
                continue; // opens a menu, whose items were run above
            run << c->objectName();
            if (auto* b = qobject_cast<TTorvanButton*>(c))
                b->click();
            else if (c->isVisible())
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 5));
        }
        EXPECT_TRUE(w.isVisible()) << "no command ends the program";
        helpTopic = w.HelpWindow()->isVisible() ? w.HelpWindow()->CurrentTopic : QString();
        QCoreApplication::exit(0);
    });
    SetUrlOpener({});
    EXPECT_EQ(rc, 0);
    disabled.sort();
    // Commands of this installation: the mass tiles are hidden by default.
    QStringList expected = TfrmGlowna::CommandsNotYetAvailable();
    expected.removeAll(QStringLiteral("Export1"));
    // The commands leave a set of the active declarations open on its
    // taxpayer step, whose Next waits for a taxpayer.
    expected << QStringLiteral("btnDalej");
    expected.sort();
    EXPECT_EQ(disabled, expected) << disabled.join(u' ').toStdString();
    EXPECT_TRUE(run.contains(QStringLiteral("AktualizujlistKrajw1"))) << run.join(u' ').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Termin składania deklaracji PIT-WZ upłynął 16 kwietnia. \n\nWypełnij deklarację PIT-37 w Kreatorze lub Aktywnej deklaracji.")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Aktualizacja kodów pocztowych może potrwać do kilkunastu minut. Czy chcesz kontynuować?")));
    // No service address: no page of the maker was opened, and the news
    // command says why; the help items left the help window open.
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "Adres serwisu producenta programu nie jest ustawiony, dlatego wiadomości nie są dostępne.")))
        << texts.join(u'|').toStdString();
    EXPECT_FALSE(helpTopic.isEmpty());
}

TEST(Startup, TheProgramFileRunsWithTheFilesTheBuildPutsBesideIt)
{
    // A copy of the program folder, so that ending the process cannot harm
    // the build's own one.
    QTemporaryDir dir;
    const QString bin = zen::test::buildDir() + QStringLiteral("/bin/");
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("zenobar"), dir.filePath(QStringLiteral("zenobar"))));
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("opcje.ini"), dir.filePath(QStringLiteral("opcje.ini"))));
    QFile::setPermissions(dir.filePath(QStringLiteral("zenobar")), QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proc.setProcessEnvironment(env);
    proc.start(dir.filePath(QStringLiteral("zenobar")), {});
    ASSERT_TRUE(proc.waitForStarted(10000));
    // The main window was made (it leaves the season's marker) and the
    // program is still running in its message loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("zenobar_2017.cfg"))); }, 60000));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Dane.mdb"))));
    EXPECT_FALSE(proc.waitForFinished(500)) << proc.readAllStandardError().toStdString();
    proc.kill();
    EXPECT_TRUE(proc.waitForFinished(10000));
}

namespace {

// The program's database in the folder, made by a first start.
void firstStart(const QTemporaryDir& dir)
{
    installDefaultOptions(dir);
    ModalAnswerer answerer;
    answerer.always([](QWidget* w) { pressButton(w, 1); });
    ASSERT_EQ(StartProgram(dir.path(), [](TfrmGlowna&) { QCoreApplication::exit(0); }), 0);
}

// A connection of "another program" to the folder's database.
class OtherProgram {
public:
    explicit OtherProgram(const QTemporaryDir& dir)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(dir.filePath(QStringLiteral("Dane.mdb")));
        EXPECT_TRUE(db.open());
    }
    ~OtherProgram() { QSqlDatabase::removeDatabase(QStringLiteral("other")); }
    void exec(const char* sql)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("other"), false));
        EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
    }
};

} // namespace

// A program that reads the database (a backup, a viewer) does not stop a
// start that only reads it; when the start must write the file (here its
// schema version), it waits briefly, says so in Polish, and "Ponów" succeeds
// once the other program has let go; "Zakończ" ends the program.
TEST(Startup, AnotherProgramReadingTheDatabase)
{
    QTemporaryDir dir;
    firstStart(dir);
    const QString path = dir.filePath(QStringLiteral("Dane.mdb"));
    OtherProgram other(dir);
    other.exec("BEGIN");
    other.exec("SELECT COUNT(*) FROM KONFIGURACJA");
    {
        ModalAnswerer answerer;
        QStringList texts;
        answerer.always([&](QWidget* w) {
            texts << boxText(w);
            pressButton(w, 2);
        });
        EXPECT_EQ(StartProgram(dir.path(), [](TfrmGlowna&) { QCoreApplication::exit(0); }), 0);
        EXPECT_TRUE(texts.isEmpty()) << texts.join(u',').toStdString();
    }
    other.exec("ROLLBACK");
    other.exec("PRAGMA user_version = 0");
    other.exec("BEGIN");
    other.exec("SELECT COUNT(*) FROM KONFIGURACJA");

    // "Zakończ".
    {
        const TAnsweredStart start = startAnswering(dir.path(), 2);
        EXPECT_EQ(start.exitCode, 1);
        EXPECT_FALSE(start.shown);
        const QString& text = start.text;
        EXPECT_EQ(text, DatabaseBusyMessage(path));
        EXPECT_EQ(dmBazaDanych, nullptr);
    }
    // "Ponów" once the other program has finished.
    {
        ModalAnswerer answerer;
        QString text;
        QStringList captions;
        answerer.answer([&](QWidget* w) {
            text = boxText(w);
            auto* box = qobject_cast<TfrmKomunikat*>(w);
            ASSERT_NE(box, nullptr);
            for (int b = 1; b <= 4; ++b)
                if (box->button(b)->isVisible())
                    captions << box->button(b)->text();
            other.exec("COMMIT");
            pressButton(w, 1);
        });
        bool shown = false;
        EXPECT_EQ(StartProgram(dir.path(), [&](TfrmGlowna& w) {
                      shown = w.isVisible();
                      QCoreApplication::exit(0);
                  }),
                  0);
        EXPECT_TRUE(shown);
        EXPECT_EQ(text, DatabaseBusyMessage(path));
        EXPECT_FALSE(text.contains(QStringLiteral("locked")));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Ponów"), QStringLiteral("Zakończ")}));
        EXPECT_EQ(answerer.answered(), 1);
    }
}

// A database file, or its folder, that cannot be written: the program opens
// it for reading with a notice, and saving a set says why it cannot.
TEST(Startup, ReadOnlyDatabaseOpensForReading)
{
    QTemporaryDir dir;
    firstStart(dir);
    const QString path = dir.filePath(QStringLiteral("Dane.mdb"));
    for (const QString& readOnlyPath : {path, dir.path()}) {
        SCOPED_TRACE(readOnlyPath.toStdString());
        zen::test::ScopedReadOnly readOnly(readOnlyPath);
        if (!readOnly.isValid())
            GTEST_SKIP() << "cannot make a file read-only here";
        ModalAnswerer answerer;
        QStringList texts;
        answerer.always([&](QWidget* w) {
            texts << boxText(w);
            pressButton(w, 1);
        });
        bool shown = false;
        const int rc = StartProgram(dir.path(), [&](TfrmGlowna& w) {
            shown = w.isVisible();
            ASSERT_NE(dmBazaDanych, nullptr);
            EXPECT_TRUE(dmBazaDanych->IsReadOnly());
            EXPECT_GT(countRows("SLOW_US"), 0);
            texts.clear();
            w.StartNewSet(1, FormKind::None);
            EXPECT_FALSE(w.SaveCurrentSet());
            EXPECT_EQ(texts, QStringList{QStringLiteral("Nie można zapisać zestawu deklaracji.\n\n")
                                         + DatabaseReadOnlyMessage(path)});
            w.DeclarationSetModified = false;
            QCoreApplication::exit(0);
        });
        EXPECT_EQ(rc, 0);
        EXPECT_TRUE(shown);
    }
}

// One program per database: a second start says so and brings the first one
// to the front, or just ends.
TEST(Startup, SecondStartOnTheSameDatabase)
{
    QTemporaryDir dir;
    firstStart(dir);
    const QString path = dir.filePath(QStringLiteral("Dane.mdb"));
    QStringList texts;
    QStringList captions;
    bool raised = false;
    const int rc = StartProgram(dir.path(), [&](TfrmGlowna& first) {
        first.showMinimized();
        ModalAnswerer answerer;
        answerer.answer([&](QWidget* w) {
            texts << boxText(w);
            auto* box = qobject_cast<TfrmKomunikat*>(w);
            ASSERT_NE(box, nullptr);
            for (int b = 1; b <= 4; ++b)
                if (box->button(b)->isVisible())
                    captions << box->button(b)->text();
            pressButton(w, 1); // "Przejdź do programu"
        });
        bool secondShown = false;
        EXPECT_EQ(StartProgram(dir.path(), [&](TfrmGlowna&) { secondShown = true; }), 0);
        EXPECT_FALSE(secondShown);
        raised = QTest::qWaitFor([&] { return !first.isMinimized(); }, 5000);
        // "Zakończ" just ends the second start.
        answerer.answer([&](QWidget* w) {
            texts << boxText(w);
            pressButton(w, 2);
        });
        EXPECT_EQ(StartProgram(dir.path(), [&](TfrmGlowna&) { secondShown = true; }), 0);
        EXPECT_FALSE(secondShown);
        EXPECT_EQ(frmGlowna, &first) << "the second start leaves the first one's program as it was";
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(raised);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Program jest już uruchomiony z tą samą bazą danych:\n%1\n\n"
                                       "Dwa programy zapisujące do jednej bazy danych zastępowałyby nawzajem swoje "
                                       "zmiany, dlatego może działać tylko jeden. Przejdź do okna uruchomionego "
                                       "programu albo zakończ ten.")
                            .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Przejdź do programu"), QStringLiteral("Zakończ")}));
}

// The program file running on a database holds it against a start here; once
// it is killed, its lock is left behind but does not stop the next start.
TEST(Startup, AKilledProgramDoesNotBlockTheNextStart)
{
    QTemporaryDir dir;
    const QString bin = zen::test::buildDir() + QStringLiteral("/bin/");
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("zenobar"), dir.filePath(QStringLiteral("zenobar"))));
    installDefaultOptions(dir);
    QFile::setPermissions(dir.filePath(QStringLiteral("zenobar")), QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proc.setProcessEnvironment(env);
    proc.start(dir.filePath(QStringLiteral("zenobar")), {});
    ASSERT_TRUE(proc.waitForStarted(10000));
    // Started: its season's marker and its version are written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !aktuVersion(dir).isEmpty(); }, 60000));

    {
        const TAnsweredStart start = startAnswering(dir.path(), 2);
        EXPECT_EQ(start.exitCode, 0);
        EXPECT_FALSE(start.shown);
        const QString& text = start.text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Program jest już uruchomiony z tą samą bazą danych:"))) << text.toStdString();
    }

    proc.kill();
    ASSERT_TRUE(proc.waitForFinished(10000));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Dane.mdb.lock"))));
    ModalAnswerer answerer;
    QStringList texts;
    answerer.always([&](QWidget* w) {
        texts << boxText(w);
        pressButton(w, 1);
    });
    bool shown = false;
    EXPECT_EQ(StartProgram(dir.path(), [&](TfrmGlowna& w) {
                  shown = w.isVisible();
                  QCoreApplication::exit(0);
              }),
              0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(texts.isEmpty()) << texts.join(u',').toStdString() << answerer.seen.join(u',').toStdString();
}
