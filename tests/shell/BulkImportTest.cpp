// The bulk creation of PIT-37 e-declarations from the main window's import
// tile: an employer's two PIT-11 position files, the employees to process and
// their children (tests/shell/bulk, the CSV files in Windows-1250), analysed,
// then ten e-declarations with their PIT/O annexes stored as rows for the
// batch filing; the stored documents equal those of the same data typed into
// a PIT-37 set; faulty inputs stop the analysis with their messages.
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "EDeklaracjeFabryka_U.h"
#include "PitOSeries_U.h"
#include "ProgramEnvironment_U.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "Typing.h"
#include "dmBazaDanych_U.h"
#include "frmEdeklaracjeMasoweImport_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QTest>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>

using zen::test::AnsweringModalWindows;
using zen::test::TestServices;

namespace {

using TImportWindow = TfrmEdeklaracjeMasoweImport;

const QString TaxOffice = QStringLiteral("Pierwszy Urząd Skarbowy Kraków");

void fillDictionaries(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) VALUES (?, 0, '', '', '1206')"));
    q.addBindValue(TaxOffice);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES ('POLSKA', 'PL')")));
}

QString fixture(const QString& name)
{
    return zen::test::sourceDir() + QStringLiteral("/tests/shell/bulk/") + name;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program database in a folder of its own, with the tax office and the
// country of the fixtures.
struct Database {
    explicit Database(const QString& folder) : module(folder)
    {
        module.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ok = module.Open().ok;
        if (ok)
            fillDictionaries(module.Database());
    }
    ~Database() { module.Close(); }
    TdmBazaDanych module;
    bool ok = false;
};

QVariant column(QSqlDatabase db, const QString& surname, const char* name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT %1 FROM E_DEKLARACJA WHERE NAZWISKO = ?").arg(QLatin1String(name)));
    q.addBindValue(surname);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

int rowCount(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM E_DEKLARACJA")) && q.next() ? q.value(0).toInt() : -1;
}

// Every column of the employee's row but its number and time.
QStringList storedRow(QSqlDatabase db, const QString& surname)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM E_DEKLARACJA WHERE NAZWISKO = ?"));
    q.addBindValue(surname);
    QStringList out;
    if (q.exec() && q.next())
        for (int i = 0; i < q.record().count(); ++i)
            if (q.record().fieldName(i) != QLatin1String("ID") && q.record().fieldName(i) != QLatin1String("DATA"))
                out << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
    return out;
}

class BulkImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path());
        db = std::make_unique<Database>(dir.path());
        ASSERT_TRUE(db->ok);
        services = std::make_unique<TestServices>(&db->module);
        services->services.Modal = &modal;
        services->options.czyBrenvikImportWysylkaMasowaPit37PitO = true;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The input files, changed by each case as it needs.
        QDir(dir.path()).mkdir(QStringLiteral("dane"));
        for (const char* name : {"xml1.xml", "xml2.xml", "pracownicy.csv", "dzieci.csv"})
            inputs[QString::fromLatin1(name)] = readFile(fixture(QString::fromLatin1(name)));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db.reset();
        SetProgramFolder(QString());
    }

    QString input(const char* name) const { return dir.filePath(QStringLiteral("dane/") + QString::fromLatin1(name)); }
    void writeInputs()
    {
        for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
            QFile f(dir.filePath(QStringLiteral("dane/") + it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(it.value());
        }
    }
    // Replaces a text of an input file (the CSV files in Windows-1250).
    void change(const char* name, const QString& from, const QString& to)
    {
        QByteArray& bytes = inputs[QString::fromLatin1(name)];
        const bool ansi = QString::fromLatin1(name).endsWith(QLatin1String(".csv"));
        const QByteArray a = ansi ? from.toLatin1() : from.toUtf8();
        ASSERT_TRUE(bytes.contains(a)) << name << ": " << from.toStdString();
        bytes.replace(a, ansi ? to.toLatin1() : to.toUtf8());
    }
    void chooseFiles(TImportWindow& w)
    {
        w.edPlikPracownicy->setText(input("xml1.xml"));
        w.edPlikPracownicy2->setText(input("xml2.xml"));
        w.edPlikWybraniPracownicy->setText(input("pracownicy.csv"));
        w.edPlikDzieci->setText(input("dzieci.csv"));
    }
    // The import window opened from the start page's tile, driven by `drive`.
    void fromTile(const std::function<void(TImportWindow&)>& drive)
    {
        writeInputs();
        modal.answers.push_back([drive](QDialog& w) { drive(dynamic_cast<TImportWindow&>(w)); });
        auto* tile = window->findChild<TStartTile*>(QStringLiteral("pnlImportMasowy"));
        ASSERT_NE(tile, nullptr);
        ASSERT_TRUE(tile->isVisible());
        ASSERT_TRUE(tile->isAvailable());
        const qsizetype shown = modal.shown.size();
        QTest::mouseClick(tile, Qt::LeftButton);
        ASSERT_EQ(modal.shown.size(), shown + 1);
        EXPECT_EQ(modal.shown.constLast(), QStringLiteral("frmEdeklaracjeMasoweImport"));
        // The hidden host of the import is gone with the window.
        EXPECT_EQ(window->WizardHost(), nullptr);
        EXPECT_TRUE(window->startPage()->isVisible());
    }
    static void shoot(QWidget& w, const char* name)
    {
        w.grab().save(zen::test::artefactDir(QStringLiteral("bulk")) + QLatin1Char('/') + QLatin1String(name));
    }
    static QStringList listLines(const TImportWindow& w)
    {
        QStringList out;
        for (int i = 0; i < w.clbDane->count(); ++i)
            out << w.clbDane->item(i)->text();
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<TestServices> services;
    AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    QMap<QString, QByteArray> inputs;
};

// ---- the same data typed into a PIT-37 set ---------------------------------

struct TypedChild {
    QString surname, firstName, pesel;
    QDate born;
    bool wholeYear;
};

struct TypedEmployee {
    QString surname, firstName, pesel;
    QDate born;
    zen::test::TypedAmounts amounts;
    QString flat;
    std::vector<TypedChild> children;
};

// The e-declaration of the employee typed into a new PIT-37 set of the active
// declarations over a database of its own: its document as stored.
QString typedDocument(const QString& folder, const TypedEmployee& e)
{
    using namespace cells::PIT37;
    Database second(folder);
    EXPECT_TRUE(second.ok);
    TestServices services(&second.module);
    zen::test::CalcSet set(services);
    TKreatorDaneNode& g = *set.store.GetGlobalNode();
    g.SetString(QStringLiteral("urzad_skarbowy"), TaxOffice);
    g.SetString(QStringLiteral("pod_PESEL_NIP"), e.pesel);
    g.SetString(QStringLiteral("pod_Nazwisko"), e.surname);
    g.SetString(QStringLiteral("pod_Imie1"), e.firstName);
    g.SetDate(QStringLiteral("pod_dataur"), e.born);
    const std::pair<const char*, QString> address[] = {
        {"pod_kraj", QStringLiteral("POLSKA")}, {"pod_wojewodztwo", QStringLiteral("MAŁOPOLSKIE")},
        {"pod_powiat", QStringLiteral("Kraków")}, {"pod_gmina", QStringLiteral("Kraków")},
        {"pod_ulica", QStringLiteral("Długa")}, {"pod_nrdomu", QStringLiteral("7")}, {"pod_nrlokalu", e.flat},
        {"pod_miejscowosc", QStringLiteral("Kraków")}, {"pod_kodpocztowy", QStringLiteral("31-147")},
        {"pod_poczta", QStringLiteral("Kraków")}};
    for (const auto& [key, value] : address)
        g.SetString(QString::fromLatin1(key), value);
    TQvrReport& pit37 = set.addPit37();
    zen::test::TypeAmounts(pit37, e.amounts);
    for (size_t i = 0; i < e.children.size(); ++i) {
        if (i % 6 == 0)
            set.addAnnex(FormKind::PITO, 1, int(i / 6));
        TQvrReport& annex = *pit37.Annexes()->GetItem(pit37.Annexes()->Find(FormKind::PITO, 1, int(i / 6)));
        const cells::PITO::TChildCells& slot = cells::PITO::Children[i % 6];
        const TypedChild& c = e.children[i];
        zen::test::TypeText(annex, slot.Pesel, c.pesel);
        zen::test::TypeText(annex, slot.FirstName, c.firstName);
        zen::test::TypeText(annex, slot.Surname, c.surname);
        zen::test::TypeDate(annex, slot.BirthDate, c.born);
        zen::test::TypeTick(annex, slot.Parents[0].WholeYear, c.wholeYear);
    }
    pit37.Calculate(nullptr);
    QStringList results;
    CreateEDeklaracja(&pit37, &set.store, &results);
    EXPECT_EQ(results, QStringList{QStringLiteral("ADD")});
    return column(second.module.Database(), e.surname, "TRESC_PODPISANA").toString();
}

TypedEmployee nowak()
{
    using namespace cells::PIT37;
    TypedEmployee e{QStringLiteral("Nowak"), QStringLiteral("Anna"), QStringLiteral("85070112346"), QDate(1985, 7, 1),
                    {{kom_pit37_doch_przych_praca, 48000}, {kom_pit37_doch_koszt_praca, 1335},
                     {kom_pit37_doch_zaliczka_praca, 3500}, {kom_pit37_doch_przych_dzielo, 6000},
                     {kom_pit37_doch_koszt_dzielo, 1200}, {kom_pit37_doch_zaliczka_dzielo, 864},
                     {kom_pit37_ub_spol, 4704}, {kom_pit37_ub_zdr, 3720},
                     {kom_pit37_skladki_na_ub_sp_i_zdr, 4704 + 3720}, {kom_pit37_KWOTA_AUT, 48000}},
                    QString(),
                    {}};
    const char* names[] = {"Ada", "Bartek", "Celina", "Dawid", "Ela", "Filip", "Gosia"};
    for (int i = 0; i < 7; ++i)
        e.children.push_back({QStringLiteral("Nowak"), QString::fromLatin1(names[i]),
                              QStringLiteral("1") + QString::number(i) + QStringLiteral("0") + QString::number(1 + i % 9)
                                  + QStringLiteral("1") + QString::number(i) + QStringLiteral("12345"),
                              QDate(2010 + i, 1 + i % 9, 10 + i), true});
    return e;
}

// XML1's position 3 and XML2's position 5 of the same employee: the sums.
TypedEmployee kowalczyk()
{
    using namespace cells::PIT37;
    return {QStringLiteral("Kowalczyk"), QStringLiteral("Ewa"), QStringLiteral("90111112347"), QDate(1990, 11, 11),
            {{kom_pit37_doch_przych_praca, 30000.5 + 12000.25}, {kom_pit37_doch_koszt_praca, 2670},
             {kom_pit37_doch_zaliczka_praca, 2900}, {kom_pit37_ub_spol, 2940.05 + 1176}, {kom_pit37_ub_zdr, 3255},
             {kom_pit37_skladki_na_ub_sp_i_zdr, 2940.05 + 1176 + 3255}, {kom_pit37_KWOTA_AUT, 35000}},
            QStringLiteral("4"),
            {{QStringLiteral("Kowalczyk"), QStringLiteral("Zosia"), QStringLiteral("15230812345"), QDate(2015, 3, 8), true}}};
}

} // namespace

TEST_F(BulkImport, AnalysedThenTenReturnsWithTheirAnnexesStoredForTheBatch)
{
    int consoleLines = 0;
    fromTile([&](TImportWindow& w) {
        EXPECT_FALSE(w.bTworzEdeklaracje->isEnabled());
        chooseFiles(w);
        shoot(w, "import_before.png");
        w.bImportuj->click();
        EXPECT_TRUE(services->messages.texts().isEmpty()) << services->messages.texts().join('|').toStdString();
        EXPECT_EQ(w.gbAnaliza->title(), QStringLiteral("Analiza danych (pracowników: 10, dzieci: 12)"));
        EXPECT_TRUE(w.CanCreate);
        EXPECT_TRUE(w.bTworzEdeklaracje->isEnabled());
        const QStringList lines = listLines(w);
        ASSERT_EQ(lines.size(), 10);
        // The amount of a small-letter surname's line; a duplicate with its
        // number in XML2; an employee only in XML2.
        EXPECT_EQ(lines[0], QStringLiteral("XML1 - 1. ŻÓŁKOWSKI Paweł, ur. 1980-04-12  <kwota: 52000,5>"));
        EXPECT_EQ(lines[1], QStringLiteral("XML1 - 2. Nowak Anna, ur. 1985-07-01  (7 dzieci)  <kwota: 48000>"));
        EXPECT_EQ(lines[2],
                  QStringLiteral("XML1 - 3. Kowalczyk Ewa, ur. 1990-11-11  [dublet nr 5]  (1 dziecko)  <kwota: 35000>"));
        EXPECT_EQ(lines[7], QStringLiteral("XML2 - 1. Woźniak Katarzyna, ur. 1979-06-15  <kwota: 40000>"));
        EXPECT_EQ(lines[9], QStringLiteral("XML2 - 4. Kozłowska Agnieszka, ur. 1995-05-05  (2 dzieci)  <kwota: 28000>"));
        EXPECT_TRUE(w.richKonsola->toPlainText().contains(QStringLiteral("Znaleziono dziecko: Kozłowska Łucja, ur. 2012-01-31")));
        EXPECT_EQ(rowCount(db->module.Database()), 0);
        shoot(w, "import_analysed.png");
        consoleLines = int(w.richKonsola->toPlainText().split(u'\n').size());

        w.bTworzEdeklaracje->click();
        EXPECT_TRUE(services->messages.texts().isEmpty()) << services->messages.texts().join('|').toStdString();
        EXPECT_EQ(w.gbTworzenie->title(), QStringLiteral("Tworzenie e-Deklaracji (PIT-37 utworzono: 10, PIT-O utworzono: 5)"));
        EXPECT_EQ(w.richKonsola->toPlainText().count(QStringLiteral("e-Deklaracja została utworzona")), 10);
        EXPECT_TRUE(w.bTworzEdeklaracje->isEnabled());
        shoot(w, "import_created.png");
        consoleLines += int(w.richKonsola->toPlainText().split(u'\n').size());
        // The host keeps no form of the run.
        EXPECT_EQ(window->WizardHost()->Data().Forms().Count(), 0);
    });
    const QSqlDatabase c = db->module.Database();
    EXPECT_EQ(rowCount(c), 10);
    // What the batch filing reads of a row: the filer's identity, the
    // authorising amount and the document.
    EXPECT_EQ(column(c, QStringLiteral("ŻÓŁKOWSKI"), "IMIE1").toString(), QStringLiteral("Paweł"));
    EXPECT_EQ(column(c, QStringLiteral("ŻÓŁKOWSKI"), "DATA_UR").toString(), QStringLiteral("1980-04-12"));
    EXPECT_EQ(column(c, QStringLiteral("ŻÓŁKOWSKI"), "PESEL_NIP").toString(), QStringLiteral("80041212345"));
    EXPECT_DOUBLE_EQ(column(c, QStringLiteral("ŻÓŁKOWSKI"), "KWOTA_AUT").toDouble(), 52000.5);
    EXPECT_EQ(column(c, QStringLiteral("ŻÓŁKOWSKI"), "DEKL_GL").toString(), QStringLiteral("PIT-37"));
    EXPECT_EQ(column(c, QStringLiteral("ŻÓŁKOWSKI"), "CZY_KOREKTA").toInt(), 0);
    EXPECT_EQ(column(c, QStringLiteral("ŻÓŁKOWSKI"), "US").toString(), TaxOffice);
    // A NIP is the identifier when the position has one.
    EXPECT_EQ(column(c, QStringLiteral("Zielińska"), "PESEL_NIP").toString(), QStringLiteral("6762222222"));
    // The child whose whole year is ticked "x", and the one whose birth date
    // is not written in full, which keeps no date.
    const QString lewandowski = column(c, QStringLiteral("Lewandowski"), "TRESC_PODPISANA").toString();
    EXPECT_TRUE(lewandowski.contains(QStringLiteral("04301012345")));
    EXPECT_TRUE(lewandowski.contains(QStringLiteral("10250112345")));
    EXPECT_FALSE(lewandowski.contains(QStringLiteral("2010-05-01")));
    EXPECT_FALSE(column(c, QStringLiteral("Szymański"), "TRESC_PODPISANA").toString().contains(QStringLiteral("PIT/O")));

    // Two of them in full against the same data typed into a PIT-37 set: the
    // employee with seven children (two PIT/O annexes), and the one of both
    // files, whose amounts are the sums.
    for (const TypedEmployee& e : {nowak(), kowalczyk()}) {
        QTemporaryDir other;
        const QString typed = typedDocument(other.path(), e);
        ASSERT_FALSE(typed.isEmpty());
        EXPECT_EQ(column(c, e.surname, "TRESC_PODPISANA").toString(), typed) << e.surname.toStdString();
    }
    // The import's log.
    QFile log(dir.filePath(QStringLiteral("edekImportLogFile.ini")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logText.startsWith(QStringLiteral("[import]")));
    // Every console line of both runs is a line of its own in the log: none
    // was written over by a line of the same minute and tag.
    EXPECT_EQ(logText.count(u'\n') - 1, consoleLines);
    EXPECT_TRUE(logText.contains(QStringLiteral("=XML1 - Dodano pracownika: Nowak Anna, ur. 1985-07-01")));
}

// A log that has every tag of the minute (more lines in a minute than tags):
// each line of the run takes the place of a line of its key, in a file that
// keeps its lines, and the run goes on as any other.
TEST_F(BulkImport, ALogWithEveryTagOfTheMinuteGivesTheLinesOfTheirKeysNewTexts)
{
    // This minute's tags and the next one's.
    const QString path = dir.filePath(QStringLiteral("edekImportLogFile.ini"));
    {
        QByteArray log = "[import]\n";
        const QDateTime now = QDateTime::currentDateTime();
        for (int m = 0; m < 2; ++m) {
            const QByteArray minute = now.addSecs(60 * m).toString(QStringLiteral("yyyy-MM-dd hh:mm")).toLatin1();
            for (int tag = 0; tag < 10000; ++tag)
                log += minute + '#' + QByteArray::number(tag) + "=stary\n";
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(log);
    }
    int consoleLines = 0;
    QString lastLine;
    fromTile([&](TImportWindow& w) {
        chooseFiles(w);
        w.bImportuj->click();
        consoleLines = int(w.richKonsola->toPlainText().split(u'\n').size());
        w.bTworzEdeklaracje->click();
        EXPECT_EQ(w.CreatedCount, 10);
        const QStringList lines = w.richKonsola->toPlainText().split(u'\n');
        consoleLines += int(lines.size());
        lastLine = lines.constLast();
    });
    EXPECT_EQ(rowCount(db->module.Database()), 10);
    const QString logText = QString::fromUtf8(readFile(path));
    EXPECT_TRUE(logText.startsWith(QStringLiteral("[import]\n")));
    EXPECT_EQ(logText.count(u'\n'), 20001);
    const int old = int(logText.count(QStringLiteral("=stary\n")));
    EXPECT_LT(old, 20000);
    EXPECT_GE(old, 20000 - consoleLines);
    EXPECT_TRUE(logText.contains(QLatin1Char('=') + lastLine + QLatin1Char('\n'))) << lastLine.toStdString();
}

TEST_F(BulkImport, ASecondCreationKeepsTheRowsAndCorrectionsAreRowsOfTheirOwn)
{
    fromTile([&](TImportWindow& w) {
        chooseFiles(w);
        w.bImportuj->click();
        w.bTworzEdeklaracje->click();
        ASSERT_EQ(w.CreatedCount, 10);
        w.bTworzEdeklaracje->click();
        EXPECT_EQ(w.CreatedCount, 0);
        EXPECT_EQ(w.CreatedPitOCount, 0);
        EXPECT_EQ(w.richKonsola->toPlainText().count(QStringLiteral("e-Deklaracja już istnieje")), 10);
        w.cbCzyKorekta->setChecked(true);
        w.bTworzEdeklaracje->click();
        EXPECT_EQ(w.CreatedCount, 10);
    });
    QSqlQuery q(db->module.Database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CZY_KOREKTA, COUNT(*) FROM E_DEKLARACJA GROUP BY CZY_KOREKTA ORDER BY 1")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 10);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 10);
    EXPECT_TRUE(column(db->module.Database(), QStringLiteral("Nowak"), "TRESC_PODPISANA")
                    .toString()
                    .contains(QStringLiteral("<CelZlozenia poz=\"P_10\">1</CelZlozenia>")));
    // The files and the correction box are kept for the next opening.
    fromTile([&](TImportWindow& w) {
        EXPECT_EQ(w.edPlikDzieci->text(), input("dzieci.csv"));
        EXPECT_TRUE(w.cbCzyKorekta->isChecked());
        EXPECT_EQ(w.clbDane->count(), 0);
    });
}

// The PIT-37 of a run is filled for one employee after another: each row is
// the one the employee gets as the only one of a run, on a form made anew,
// also after employees with seven children, with a duplicate in XML2 or with
// a NIP.
TEST_F(BulkImport, AnEmployeesRowIsTheOneTheEmployeeGetsAlone)
{
    const QSqlDatabase c = db->module.Database();
    const auto rowOf = [&](const QString& surname) { return storedRow(c, surname); };
    const QList<QByteArray> lines = inputs[QStringLiteral("pracownicy.csv")].split('\n');
    const struct {
        int line;
        QString surname;
    } alone[] = {{2, QStringLiteral("Kowalczyk")}, {3, QStringLiteral("Wiśniewski")},
                 {5, QStringLiteral("Zielińska")}, {9, QStringLiteral("Kozłowska")}};
    fromTile([&](TImportWindow& w) {
        chooseFiles(w);
        w.bImportuj->click();
        w.bTworzEdeklaracje->click();
        ASSERT_EQ(w.CreatedCount, 10);
        QMap<QString, QStringList> together;
        for (const auto& a : alone) {
            together[a.surname] = rowOf(a.surname);
            ASSERT_FALSE(together[a.surname].isEmpty()) << a.surname.toStdString();
        }
        for (const auto& a : alone) {
            QSqlQuery(c).exec(QStringLiteral("DELETE FROM E_DEKLARACJA"));
            QFile csv(input("pracownicy.csv"));
            ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
            csv.write(lines[a.line]);
            csv.close();
            w.bImportuj->click();
            w.bTworzEdeklaracje->click();
            ASSERT_EQ(w.CreatedCount, 1) << a.surname.toStdString();
            EXPECT_EQ(rowOf(a.surname), together[a.surname]) << a.surname.toStdString();
        }
    });
}

// The PIT/O annexes of a run are filled for one employee with children after
// another, also across an employee without: each row is the one the employee
// gets alone from a window opened anew, whose annexes are new. Szymański is
// given a child of his own, after Lewandowski's two and Zielińska's none.
TEST_F(BulkImport, AnAnnexFilledAgainGivesTheRowOfANewOne)
{
    const QSqlDatabase c = db->module.Database();
    // Szymańska Hania, some months of 2017 (Windows-1250).
    inputs[QStringLiteral("dzieci.csv")] += "Szyma\xf1ski;Tomasz;1983-12-24;Szyma\xf1ska;Hania;2014-02-02;14220212345;;X;X;;;;;;;;;;\r\n";
    const QList<QByteArray> lines = inputs[QStringLiteral("pracownicy.csv")].split('\n');
    const struct {
        int line;
        QString surname;
        bool annex;
    } employees[] = {{4, QStringLiteral("Lewandowski"), true}, {5, QStringLiteral("Zielińska"), false},
                     {6, QStringLiteral("Szymański"), true}};
    QByteArray selected;
    for (const auto& e : employees)
        selected += lines[e.line] + '\n';
    inputs[QStringLiteral("pracownicy.csv")] = selected;
    QMap<QString, QStringList> together;
    fromTile([&](TImportWindow& w) {
        chooseFiles(w);
        w.bImportuj->click();
        w.bTworzEdeklaracje->click();
        EXPECT_EQ(w.CreatedCount, 3);
        EXPECT_EQ(w.CreatedPitOCount, 2);
    });
    for (const auto& e : employees) {
        together[e.surname] = storedRow(c, e.surname);
        ASSERT_FALSE(together[e.surname].isEmpty()) << e.surname.toStdString();
        EXPECT_EQ(column(c, e.surname, "TRESC_PODPISANA").toString().contains(QStringLiteral("PIT/O")), e.annex)
            << e.surname.toStdString();
    }
    EXPECT_TRUE(together[QStringLiteral("Szymański")].join(QString()).contains(QStringLiteral("14220212345")));
    for (const auto& e : employees) {
        SCOPED_TRACE(e.surname.toStdString());
        QSqlQuery(c).exec(QStringLiteral("DELETE FROM E_DEKLARACJA"));
        inputs[QStringLiteral("pracownicy.csv")] = lines[e.line];
        fromTile([&](TImportWindow& w) {
            chooseFiles(w);
            w.bImportuj->click();
            w.bTworzEdeklaracje->click();
            EXPECT_EQ(w.CreatedCount, 1);
        });
        EXPECT_EQ(storedRow(c, e.surname), together[e.surname]);
    }
}

// The rows of a run are committed as it goes: whenever the window shows its
// lines, every row its log reports as created can be read by another
// connection to the database file, so that a run stopped there keeps them.
TEST_F(BulkImport, RowsTheLogReportsAsCreatedAreCommittedAsTheRunGoes)
{
    const QString file = db->module.Database().databaseName();
    int checks = 0;
    int mostLogged = 0;
    int mostShown = 0;
    fromTile([&](TImportWindow& w) {
        chooseFiles(w);
        w.bImportuj->click();
        // The lines shown one by one, each time the events are let through.
        w.RefreshInterval = 0;
        QTimer observer;
        observer.setInterval(0);
        QObject::connect(&observer, &QTimer::timeout, [&] {
            const int logged = int(QString::fromUtf8(readFile(dir.filePath(QStringLiteral("edekImportLogFile.ini"))))
                                       .count(QStringLiteral("=e-Deklaracja została utworzona")));
            int rows = -1;
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("observer"));
                other.setDatabaseName(file);
                if (other.open())
                    rows = rowCount(other);
                other.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("observer"));
            EXPECT_GE(rows, logged);
            // The console shows no line of a row not committed either.
            const int shown = int(w.richKonsola->toPlainText().count(QStringLiteral("e-Deklaracja została utworzona")));
            EXPECT_GE(rows, shown);
            ++checks;
            mostLogged = std::max(mostLogged, logged);
            mostShown = std::max(mostShown, shown);
        });
        observer.start();
        w.bTworzEdeklaracje->click();
        observer.stop();
        EXPECT_EQ(w.CreatedCount, 10);
    });
    EXPECT_GT(checks, 10);
    EXPECT_GT(mostLogged, 0);
    EXPECT_GT(mostShown, 0);
    EXPECT_EQ(rowCount(db->module.Database()), 10);
}

// Each kind of console line has its colour and size; a run of white space
// shows as one space and none begins a line.
TEST_F(BulkImport, ConsoleLinesTakeTheLookOfTheirKind)
{
    fromTile([&](TImportWindow& w) {
        const struct {
            int kind;
            QString text, shown;
            QColor colour;
            int pixels;
        } lines[] = {
            { TImportWindow::LineStep, QStringLiteral("  1. Tworzenie \t dla  <Nowak & Syn>"),
              QStringLiteral("1. Tworzenie dla <Nowak & Syn>"), QColor(0, 0, 255), 12 },
            { TImportWindow::LineSuccess, QStringLiteral("utworzona "), QStringLiteral("utworzona "), QColor(0, 128, 0), 10 },
            { TImportWindow::LineError, QStringLiteral("błąd\u00a0\u00a0daty"), QStringLiteral("błąd\u00a0\u00a0daty"),
              QColor(255, 0, 0), 10 },
            { TImportWindow::LineNote, QStringLiteral("uwaga"), QStringLiteral("uwaga"), QColor(), 10 },
        };
        for (const auto& line : lines)
            w.LogConsoleLine(line.text, line.kind);
        QTextBlock block = w.richKonsola->document()->begin();
        for (const auto& line : lines) {
            ASSERT_TRUE(block.isValid()) << line.shown.toStdString();
            EXPECT_EQ(block.text(), line.shown);
            const QTextCharFormat format = block.begin().fragment().charFormat();
            EXPECT_EQ(format.intProperty(QTextFormat::FontPixelSize), line.pixels) << line.shown.toStdString();
            EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush), line.colour.isValid()) << line.shown.toStdString();
            if (line.colour.isValid())
                EXPECT_EQ(format.foreground().color(), line.colour) << line.shown.toStdString();
            block = block.next();
        }
        EXPECT_FALSE(block.isValid());
    });
}

// The children's file changed between the analysis and the creation: the
// parent of the child that cannot be read gets no e-declaration, which would
// leave the child out; the others are stored.
TEST_F(BulkImport, AnEmployeeWhoseChildrenCannotBeReadGetsNoReturn)
{
    fromTile([&](TImportWindow& w) {
        chooseFiles(w);
        w.bImportuj->click();
        ASSERT_TRUE(w.bTworzEdeklaracje->isEnabled());
        QFile children(input("dzieci.csv"));
        ASSERT_TRUE(children.open(QIODevice::ReadOnly));
        QByteArray text = children.readAll();
        children.close();
        text.replace("Lewandowski;Kuba;2004-10-10", "Lewandowski;Kuba;2004-10-32");
        ASSERT_TRUE(children.open(QIODevice::WriteOnly | QIODevice::Truncate));
        children.write(text);
        children.close();
        w.bTworzEdeklaracje->click();
        EXPECT_EQ(w.CreatedCount, 9);
        EXPECT_TRUE(w.richKonsola->toPlainText().contains(QStringLiteral("Błąd danych dziecka: błędna data urodzenia (dziecko nr 5)")));
    });
    EXPECT_EQ(services->messages.texts(),
              QStringList{QStringLiteral("W danych dzieci wykryto błędy. Sprawdź dane: ") + input("dzieci.csv")});
    EXPECT_EQ(rowCount(db->module.Database()), 9);
    EXPECT_FALSE(column(db->module.Database(), QStringLiteral("Lewandowski"), "ID").isValid());
}

TEST_F(BulkImport, FaultyInputsStopTheAnalysisWithTheirMessages)
{
    const QString xml1Errors = QStringLiteral("W danych pracowników wykryto błędy. Sprawdź dane: ") + input("xml1.xml");
    const QString childErrors = QStringLiteral("W danych dzieci wykryto błędy. Sprawdź dane: ") + input("dzieci.csv");
    const QString someMissing = QStringLiteral("Brak danych niektórych pracowników.");
    struct Change {
        const char* file;
        QString from, to; // an empty `from` empties the file
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        QString consoleLine; // expected in the console (empty: none checked)
        QStringList messages;
    };
    const QString nowakPerson = QStringLiteral("<tns:OsobaFizyczna><tns:PESEL>85070112346</tns:PESEL><tns:ImiePierwsze>Anna"
                                               "</tns:ImiePierwsze><tns:Nazwisko>Nowak</tns:Nazwisko><tns:DataUrodzenia>"
                                               "1985-07-01</tns:DataUrodzenia></tns:OsobaFizyczna>");
    const Case cases[] = {
        {"office code of an employee not selected",
         {{"xml1.xml", QStringLiteral("<tns:KodUrzeduP>1206</tns:KodUrzeduP>\n    <tns:Podmiot2>\n      <tns:OsobaFizyczna>"
                                      "<tns:PESEL>70010112340"),
           QStringLiteral("<tns:Podmiot2>\n      <tns:OsobaFizyczna><tns:PESEL>70010112340")}},
         QStringLiteral("XML1 - Błąd danych pracownika: brak kodu urzędu (pracownik nr 6)"), {xml1Errors}},
        {"no personal data", {{"xml1.xml", nowakPerson, QString()}},
         QStringLiteral("XML1 - Błąd danych pracownika: brak danych osobowych (pracownik nr 2)"), {xml1Errors}},
        {"no identifier", {{"xml1.xml", QStringLiteral("<tns:PESEL>85070112346</tns:PESEL>"), QString()}},
         QStringLiteral("XML1 - Błąd danych pracownika: brak numeru NIP lub PESEL (Nowak Anna, ur. 1985-07-01)"), {xml1Errors}},
        {"no address", {{"xml2.xml", QStringLiteral("<tns:AdresZamieszkania>"), QStringLiteral("<tns:Adres>")},
                        {"xml2.xml", QStringLiteral("</tns:AdresZamieszkania>"), QStringLiteral("</tns:Adres>")}},
         QStringLiteral("XML2 - Błąd danych pracownika: brak adresu zamieszkania (Woźniak Katarzyna, ur. 1979-06-15)"),
         {xml1Errors}},
        {"bad birth date", {{"xml2.xml", QStringLiteral("1988-01-20"), QStringLiteral("1988-02-30")},
                            {"pracownicy.csv", QStringLiteral("1988-01-20"), QStringLiteral("1988-02-30")}},
         QStringLiteral("XML2 - Błąd danych pracownika: błędna data urodzenia (Dąbrowski Marek, ur. 1988-02-30)"), {xml1Errors}},
        {"unknown employee", {{"pracownicy.csv", QStringLiteral("Szyma"), QStringLiteral("Nieznany;Jan;1970-01-01;1\r\nSzyma")}},
         QStringLiteral("Brak danych: Nieznany;Jan;1970-01-01"), {someMissing}},
        {"employee line of three fields",
         {{"pracownicy.csv", QStringLiteral("Nowak;Anna;1985-07-01;48000,00"), QStringLiteral("Nowak;Anna;1985-07-01")}},
         QStringLiteral("Błąd danych wybranego pracownika (CSV): nieprawidłowa liczba danych (pracownik nr 2)"), {}},
        {"authorising amount", {{"pracownicy.csv", QStringLiteral("35000"), QStringLiteral("35 000 PLN")}},
         QStringLiteral("Błąd danych wybranego pracownika (CSV): błędna kwota autoryzująca (pracownik nr 3)"), {}},
        {"child line of 19 fields",
         {{"dzieci.csv", QStringLiteral("2015-03-08;15230812345;X;"), QStringLiteral("2015-03-08;15230812345;X")}},
         QStringLiteral("Błąd danych dziecka: nieprawidłowa liczba danych (dziecko nr 1)"), {childErrors}},
        {"child's birth date", {{"dzieci.csv", QStringLiteral("2015-03-08"), QStringLiteral("2015-02-30")}},
         QStringLiteral("Błąd danych dziecka: błędna data urodzenia (dziecko nr 1)"), {childErrors}},
        // The pass over XML1 ends there: its later employees are missing.
        {"amount that is no number",
         {{"xml1.xml", QStringLiteral("<tns:P_29>48000</tns:P_29>"), QStringLiteral("<tns:P_29>48.000,00</tns:P_29>")}},
         QStringLiteral("Brak danych: Nowak;Anna;1985-07-01"),
         {QStringLiteral("Błędne lub uszkodzone dane pracowników (XML 1): „48.000,00” nie jest poprawną kwotą (tns:P_29)"),
          someMissing}},
        {"no employees", {{"pracownicy.csv", QString(), QString()}}, QString(),
         {QStringLiteral("Nie wykryto wybranych pracowników (CSV).")}},
    };
    const QMap<QString, QByteArray> original = inputs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputs = original;
        for (const Change& change : c.changes) {
            if (change.from.isEmpty())
                inputs[QString::fromLatin1(change.file)].clear();
            else
                this->change(change.file, change.from, change.to);
        }
        services->messages.messages.clear();
        fromTile([&](TImportWindow& w) {
            chooseFiles(w);
            w.bImportuj->click();
            EXPECT_FALSE(w.CanCreate);
            EXPECT_FALSE(w.bTworzEdeklaracje->isEnabled());
            if (!c.consoleLine.isEmpty())
                EXPECT_TRUE(w.richKonsola->toPlainText().contains(c.consoleLine)) << w.richKonsola->toPlainText().toStdString();
        });
        EXPECT_EQ(services->messages.texts(), c.messages);
    }
    // A child whose parent is no employee of the list is passed over.
    inputs = original;
    fromTile([&](TImportWindow& w) {
        chooseFiles(w);
        w.bImportuj->click();
        EXPECT_TRUE(w.CanCreate);
        EXPECT_FALSE(w.richKonsola->toPlainText().contains(QStringLiteral("Sierota")));
    });
}

TEST_F(BulkImport, FilesAreCheckedBeforeAnythingIsRead)
{
    struct Case {
        const char* what;
        std::function<void(BulkImport&, TImportWindow&)> choose;
        QString message;
    };
    const Case cases[] = {
        {"no XML1", [](BulkImport&, TImportWindow& w) { w.edPlikPracownicy->clear(); },
         QStringLiteral("Pierwszy plik danych pracowników (XML) nie istnieje.")},
        {"no XML2", [this](BulkImport&, TImportWindow& w) { w.edPlikPracownicy2->setText(input("brak.xml")); },
         QStringLiteral("Drugi plik danych pracowników (XML) nie istnieje.")},
        {"the same file twice", [this](BulkImport&, TImportWindow& w) { w.edPlikPracownicy2->setText(input("xml1.xml")); },
         QStringLiteral("Wskazano dwa te same pliki pracowników.")},
        {"no employees file", [](BulkImport&, TImportWindow& w) { w.edPlikWybraniPracownicy->clear(); },
         QStringLiteral("Plik danych wybranych pracowników (CSV) nie istnieje.")},
        {"no children file", [this](BulkImport&, TImportWindow& w) { w.edPlikDzieci->setText(input("brak.csv")); },
         QStringLiteral("Plik danych dzieci (CSV) nie istnieje.")},
    };
    fromTile([&](TImportWindow& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            services->messages.messages.clear();
            chooseFiles(w);
            c.choose(*this, w);
            w.bImportuj->click();
            EXPECT_EQ(services->messages.texts(), QStringList{c.message});
            EXPECT_EQ(w.clbDane->count(), 0);
        }
    });
}
