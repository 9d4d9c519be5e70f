// The bulk creation of 1,000 PIT-37 e-declarations from the import window of
// the main window's tile, over the program's database: an employer's PIT-11
// positions of 1,000 employees (a tenth of them also in the second file),
// every third with one or two children, stored as new rows with their PIT/O
// annexes. Timed from the creation command to its end (the analysis before it
// is not timed). Target: under 5 s on one core. The run of 3,000 writes more
// lines to the import's log in a minute than the log has keys for: its time
// is to grow with the employees alone.
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "ProgramEnvironment_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "frmEdeklaracjeMasoweImport_U.h"
#include "frmGlowna_U.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

QString position(int n, const QString& office)
{
    return QStringLiteral("<tns:Pozycja><tns:KodUrzeduP>%2</tns:KodUrzeduP><tns:Podmiot2><tns:OsobaFizyczna>"
                          "<tns:PESEL>8%1</tns:PESEL><tns:ImiePierwsze>Jan</tns:ImiePierwsze>"
                          "<tns:Nazwisko>Pracownik%1</tns:Nazwisko><tns:DataUrodzenia>1980-01-15</tns:DataUrodzenia>"
                          "</tns:OsobaFizyczna><tns:AdresZamieszkania><tns:KodKraju>PL</tns:KodKraju>"
                          "<tns:Wojewodztwo>MAŁOPOLSKIE</tns:Wojewodztwo><tns:Powiat>Kraków</tns:Powiat>"
                          "<tns:Gmina>Kraków</tns:Gmina><tns:Ulica>Długa</tns:Ulica><tns:NrDomu>7</tns:NrDomu>"
                          "<tns:Miejscowosc>Kraków</tns:Miejscowosc><tns:KodPocztowy>31-147</tns:KodPocztowy>"
                          "<tns:Poczta>Kraków</tns:Poczta></tns:AdresZamieszkania></tns:Podmiot2><tns:PozycjeSzczegolowe>"
                          "<tns:P_29>%3.10</tns:P_29><tns:P_30>1335</tns:P_30><tns:P_33>%4</tns:P_33>"
                          "<tns:P_70>%5</tns:P_70><tns:P_72>%6</tns:P_72></tns:PozycjeSzczegolowe></tns:Pozycja>\n")
        .arg(n, 10, 10, QLatin1Char('0'))
        .arg(office)
        .arg(30000 + n * 17)
        .arg(2000 + n % 500)
        .arg(2900 + n % 300)
        .arg(2300 + n % 200);
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class BulkImportWindow {
public:
    explicit BulkImportWindow(int employees)
    {
        SetProgramFolder(m_dir.path());
        db = zen::bench::OpenDatabaseCopy(m_dir.path());
        if (!db)
            return;
        QString office;
        {
            QSqlQuery q(db->Database());
            if (q.exec(QStringLiteral("SELECT EDEKL_NUMER FROM SLOW_US WHERE EDEKL_NUMER <> '' ORDER BY ID LIMIT 1")) && q.next())
                office = q.value(0).toString();
        }
        QByteArray xml1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tns:Pozycje xmlns:tns=\"urn:zenobar:bench\">\n";
        QByteArray xml2 = xml1;
        QByteArray selected, children;
        for (int n = 0; n < employees; ++n) {
            xml1 += position(n, office).toUtf8();
            if (n % 10 == 0)
                xml2 += position(n, office).toUtf8();
            const QByteArray parent = QStringLiteral("Pracownik%1;Jan;1980-01-15").arg(n, 10, 10, QLatin1Char('0')).toLatin1();
            selected += parent + ";" + QByteArray::number(40000 + n) + ".50\r\n";
            for (int c = 0; c < (n % 3 == 0 ? 1 + n % 2 : 0); ++c)
                children += parent + ";Pracownik;Dziecko" + QByteArray::number(c) + ";2012-05-1" + QByteArray::number(c)
                    + ";1225" + QByteArray::number(10 + c) + "12345;X;;;;;;;;;;;;\r\n";
        }
        xml1 += "</tns:Pozycje>\n";
        xml2 += "</tns:Pozycje>\n";
        files = { m_dir.filePath(QStringLiteral("xml1.xml")), m_dir.filePath(QStringLiteral("xml2.xml")),
                  m_dir.filePath(QStringLiteral("pracownicy.csv")), m_dir.filePath(QStringLiteral("dzieci.csv")) };
        if (!write(files[0], xml1) || !write(files[1], xml2) || !write(files[2], selected) || !write(files[3], children))
            return;
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ready = QTest::qWaitForWindowExposed(window.get());
    }
    ~BulkImportWindow()
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        if (db)
            db->Close();
        SetProgramFolder(QString());
    }

    // The import window from the tile: the analysis, then the timed
    // creation; the rows it stored.
    int create(double& seconds)
    {
        int created = -1;
        modal.answers.push_back([&](QDialog& d) {
            auto& w = dynamic_cast<TfrmEdeklaracjeMasoweImport&>(d);
            w.edPlikPracownicy->setText(files[0]);
            w.edPlikPracownicy2->setText(files[1]);
            w.edPlikWybraniPracownicy->setText(files[2]);
            w.edPlikDzieci->setText(files[3]);
            w.bImportuj->click();
            QElapsedTimer timer;
            timer.start();
            w.bTworzEdeklaracje->click();
            seconds = double(timer.nsecsElapsed()) / 1e9;
            created = w.CreatedCount;
        });
        window->ImportEDeclarationsInBulk();
        return created;
    }

    bool ready = false;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    QStringList files;

private:
    QTemporaryDir m_dir;
};

void BM_BulkCreationOfPit37(benchmark::State& state)
{
    // The test command's single run does not wait for a thousand returns.
    const int employees = zen::bench::RunOnce() ? 20 : int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BulkImportWindow import(employees);
        if (!import.ready) {
            state.SkipWithError("the program or the files could not be made");
            return;
        }
        double seconds = 0;
        const int created = import.create(seconds);
        if (created != employees) {
            state.SkipWithError("not every e-declaration was created");
            return;
        }
        state.SetIterationTime(seconds);
        state.ResumeTiming();
    }
    state.counters["returns"] = employees;
}

} // namespace

BENCHMARK(BM_BulkCreationOfPit37)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(zen::bench::Iterations(1));
