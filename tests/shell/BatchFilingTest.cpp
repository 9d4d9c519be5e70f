// The batch filing window from the main window, against the loopback
// stand-in gateway with the test certificate: ten PIT-37 returns made by the
// bulk import from the main window's import tile, or by the program's builder
// and store, marked, signed and sent one by one, their receipts fetched in one
// go (one document refused with a 4xx), the reports, the marked rows saved as
// PDF files and read back, one row's receipt shown, marked rows deleted; the
// print windows of a row and of a receipt printing into PDF files.
#include "Cells_PIT37.h"
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeGrid_U.h"
#include "FilingFixture.h"
#include "KreatorDane_U.h"
#include "ProgramEnvironment_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TestForms.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "WysylkaMasowa_U.h"
#include "frmCertyfikat_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmDrukPotwierdzenieU.h"
#include "frmEdeklaracjeMasoweImport_U.h"
#include "frmEdeklaracjeMasowe_U.h"
#include "frmGlowna_U.h"
#include "frmMasoweUPOShow_U.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace cells::PIT37;

namespace {

// A PESEL with its control digit, from the first ten digits.
QString pesel(const QString& ten)
{
    const int weights[] = { 1, 3, 7, 9, 1, 3, 7, 9, 1, 3 };
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += ten.at(i).digitValue() * weights[i];
    return ten + QString::number((10 - sum % 10) % 10);
}

struct Person {
    QString surname;
    QString firstName;
    QString pesel;
    double amount; // last year's income, for the authorisation data
    double toPay;
    QString born = QStringLiteral("1980-01-01");
    int pitO = 0; // PIT/O annexes of the return
};

// The output of a tool of the PDF reader's package; empty when it failed.
QString pdfTool(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty())
        return QString();
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
int pdfPages(const QString& file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(pdfTool("pdfinfo", { file }));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
QString pdfTitle(const QString& file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption)
            .match(pdfTool("pdfinfo", { file }));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}
// The file's text without blanks: the digits of boxed fields read as one word.
QString pdfText(const QString& file)
{
    return pdfTool("pdftotext", { file, QStringLiteral("-") }).remove(QRegularExpression(QStringLiteral("\\s")));
}
QString compact(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The pages of a form kind's template.
int templatePages(TFormKind kind)
{
    return int(zen::test::TemplateForm(kind)->EngineReport()->ReportPages().size());
}

// The print dialog of the program's print window confirmed, printing into a
// PDF file.
void printInto(QDialog& w, const QString& file)
{
    auto& dialog = dynamic_cast<QPrintDialog&>(w);
    dialog.accept();
    dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog.printer()->setOutputFileName(file);
}

// A print window as high as the option groups it shows, without an empty
// band above its buttons.
void expectFitted(QWidget& print)
{
    EXPECT_EQ(print.height(), std::min(print.sizeHint().height(), 608 + 24)) << print.size().height();
}

// The main window over the fixture's database, with the stand-in gateways
// and the test signer; the batch window's steps with their checks, shared by
// the tests whatever made the rows.
class BatchFilingBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
        SetProgramFolder(f.folder.path());
        SetUrlOpener([this](const QString& a) {
            opened << a;
            return true;
        });
        f.services->services.Modal = &modal;
        f.services->options.czyBrenvikImportWysylkaMasowaPit37PitO = true;
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        SetUrlOpener({});
        SetProgramFolder(QString());
    }

    void showMainWindow()
    {
        window = std::make_unique<TfrmGlowna>(f.services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    int count(const char* sql)
    {
        QSqlQuery q(f.database.Database());
        return q.exec(QString::fromUtf8(sql)) && q.next() ? q.value(0).toInt() : -1;
    }
    QString rowOf(const Person& p, const char* column)
    {
        QSqlQuery q(f.database.Database());
        q.prepare(QStringLiteral("SELECT %1 FROM E_DEKLARACJA WHERE PESEL_NIP = ?").arg(QLatin1String(column)));
        q.addBindValue(p.pesel);
        return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    // Marks the rows of these people for sending.
    bool mark(const std::initializer_list<const Person*> people)
    {
        for (const Person* p : people) {
            QSqlQuery q(f.database.Database());
            q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET CZY_ZAZNACZONO = 1 WHERE PESEL_NIP = ?"));
            q.addBindValue(p->pesel);
            if (!q.exec())
                return false;
        }
        return true;
    }
    // Makes the grid's row of a person the current one.
    static void selectRowOf(TEDeklaracjeGrid& grid, const Person& p)
    {
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.text(row, 1).startsWith(p.surname + QLatin1Char(' ')))
                grid.setCurrentCell(row, 1);
    }
    static QStringList readLines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }
    static void shoot(QWidget& w, const QString& name)
    {
        w.grab().save(zen::test::artefactDir(QStringLiteral("batch")) + QLatin1Char('/') + name);
    }
    // Answers the certificate's file and password windows with the test
    // signer's; counts the password questions.
    void answerCertificates()
    {
        modal.defaultAnswer = [this](QDialog& w) {
            auto* certificate = dynamic_cast<TfrmCertyfikat*>(&w);
            if (!certificate)
                return;
            if (certificate->edHaslo) {
                ++passwords;
                certificate->edHaslo->setText(QString::fromUtf8(f.certificate.password));
            } else {
                ++files;
                certificate->edPlik->setText(f.certificate.file);
            }
            certificate->bDalej->click();
        };
    }
    // The row's sending time as its printed caption shows it, without blanks.
    QString sendingTime(const Person& p) { return compact(rowOf(p, "DATA_WYS").replace(QLatin1Char('T'), QLatin1Char(' '))); }
    bool isRefused(const QString& gridPerson) const { return gridPerson.startsWith(refused().surname + QLatin1Char(' ')); }
    const Person& refused() const { return people[refusedIndex]; }

    // The qualified signature with the certificate chosen once, every row
    // marked and sent: each row signed and sent once.
    void signAndSendEveryRow(TfrmEdeklaracjeMasowe& batch)
    {
        const int n = int(people.size());
        batch.rbPodpisUrzadzeniem->click();
        EXPECT_TRUE(batch.bZmienCert->isEnabled());
        batch.bZmienCert->click();
        EXPECT_TRUE(batch.edCertNazwa->text().contains(QStringLiteral("Jan Testowy"))) << batch.edCertNazwa->text().toStdString();
        EXPECT_FALSE(batch.edCertSerial->text().isEmpty());
        batch.cbUzywajAutomatycznegoCert->setChecked(true);
        batch.SCButton2->click();
        EXPECT_EQ(batch.gbDokumentyZaznaczone->title(), QStringLiteral("Zaznaczanie (zaznaczonych %1 z %1)").arg(n));
        const int filesBefore = files;
        const int passwordsBefore = passwords;
        batch.bWyslijWybrane->click();
        EXPECT_EQ(batch.gbWysylanie->title(), QStringLiteral("Wysyłanie i pobieranie UPO (wysłano e-Deklaracji %1 z %1)").arg(n))
            << batch.richKonsola->toPlainText().toStdString() << f.services->messages.texts().join('\n').toStdString();
        // The file is not asked again; the password once per signature.
        EXPECT_EQ(files, filesBefore);
        EXPECT_EQ(passwords - passwordsBefore, n);
        EXPECT_TRUE(batch.ConsoleExpanded);
        EXPECT_EQ(batch.richKonsola->toPlainText().count(QStringLiteral("Udana wysyłka dokumentu: nr referencyjny (")), n);
    }
    // The receipts of the marked rows in one go: one document is refused.
    void fetchReceiptsOneRefused(TfrmEdeklaracjeMasowe& batch)
    {
        const int n = int(people.size());
        batch.bPobierzUpoWybrane->click();
        EXPECT_EQ(batch.gbWysylanie->title(),
                  QStringLiteral("Wysyłanie i pobieranie UPO (pobrano UPO e-Deklaracji %1 z %2)").arg(n - 1).arg(n));
        EXPECT_EQ(batch.richKonsola->toPlainText().count(QStringLiteral("W e-deklaracji wykryto błędy")), 1);
        TEDeklaracjeGrid* grid = batch.gridEDeklaracje;
        for (int row = 0; row < grid->rowCount(); ++row)
            EXPECT_EQ(grid->text(row, 6), isRefused(grid->text(row, 1)) ? QStringLiteral("BŁĄD") : QStringLiteral("JEST"))
                << grid->text(row, 1).toStdString();
    }
    // The report of the sending state of the marked rows.
    void checkStateReport(TfrmEdeklaracjeMasowe& batch)
    {
        QTemporaryDir reports;
        batch.AskReportFile = [&](const QString& proposed) { return reports.filePath(proposed); };
        batch.pmRaporty->findChild<QAction*>(QStringLiteral("Stanwysy1"))->trigger();
        batch.AskReportFile = {};
        const QStringList state = readLines(reports.filePath(QStringLiteral("raport_stan_wysylki.csv")));
        ASSERT_EQ(state.size(), int(people.size()) + 1);
        EXPECT_EQ(state[0], QStringLiteral("DEKLARACJA;NAZWISKO;IMIĘ;DATA URODZENIA;PESEL/NIP;DATA WYSYŁKI;UPO"));
        for (const Person& p : people) {
            const QString start = QStringLiteral("PIT-37;%1;%2;%3;%4;").arg(p.surname, p.firstName, p.born, p.pesel);
            const auto line = std::find_if(state.begin(), state.end(), [&](const QString& l) { return l.startsWith(start); });
            ASSERT_NE(line, state.end()) << start.toStdString();
            EXPECT_TRUE(line->endsWith(&p == &refused() ? QStringLiteral(";BŁĄD (408);") : QStringLiteral(";JEST;")))
                << line->toStdString();
        }
    }
    // The marked rows saved as PDF files beside the program, read back: each
    // file holds the pages of the return and of its annexes, the filer's
    // name and identifier, and the row's receipt number (the reference
    // number of the refused one).
    void saveMarkedRowsAsPdf(TfrmEdeklaracjeMasowe& batch)
    {
        const int n = int(people.size());
        opened.clear();
        batch.bZapiszWskazaneDoPdf->click();
        EXPECT_EQ(batch.gbWysylanie->title(), QStringLiteral("Zapisywanie do PDF (zapisano e-Deklaracji %1 z %1)").arg(n));
        const QString pdf = f.folder.filePath(QStringLiteral("PDF"));
        EXPECT_EQ(opened, QStringList{ pdf + QLatin1Char('/') });
        EXPECT_EQ(QDir(pdf).entryList({ QStringLiteral("*.pdf") }, QDir::Files).size(), n);
        const int pit37Pages = templatePages(FormKind::PIT37);
        const int pitOPages = templatePages(FormKind::PITO);
        ASSERT_GT(pit37Pages, 0);
        ASSERT_GT(pitOPages, 0);
        for (const Person& p : people) {
            SCOPED_TRACE(p.surname.toStdString());
            const QString name = pdf + QStringLiteral("/PIT-37 - %1 %2 - %3.pdf").arg(p.surname, p.firstName, p.born);
            ASSERT_TRUE(QFile::exists(name)) << name.toStdString();
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.read(5) == "%PDF-");
            EXPECT_EQ(pdfPages(name), pit37Pages + p.pitO * pitOPages);
            const QString printed = pdfText(name);
            EXPECT_TRUE(printed.contains(p.pesel)) << printed.left(2000).toStdString();
            EXPECT_TRUE(printed.contains(compact(p.surname), Qt::CaseInsensitive)) << printed.left(2000).toStdString();
            const QString caption = &p == &refused()
                ? QStringLiteral("/Nrref.:") + rowOf(p, "NR_REF")
                : QStringLiteral("/NrUPO:") + rowOf(p, "NR_REF_UPO");
            EXPECT_TRUE(printed.contains(QStringLiteral("E-Deklaracja-wysłano") + sendingTime(p) + caption))
                << caption.toStdString() << "\n" << printed.left(3000).toStdString();
        }
    }
    // What reached the gateway: every document once, signed; the rows keep
    // their reference numbers, the refused one its status.
    void checkEachDocumentSentOnce()
    {
        QStringList sent;
        for (const auto& r : f.production->requests())
            if (r.operation == QLatin1String("sendDocument")) {
                EXPECT_TRUE(r.document.contains("SignatureValue"));
                sent << QString::fromUtf8(r.document);
            }
        EXPECT_EQ(sent.size(), int(people.size()));
        for (const Person& p : people)
            EXPECT_EQ(sent.filter(p.pesel).size(), 1) << p.pesel.toStdString();
        EXPECT_TRUE(f.production->problems().isEmpty()) << qPrintable(f.production->problems().join('\n'));
        EXPECT_TRUE(f.test->requests().isEmpty());
        EXPECT_EQ(rowOf(refused(), "KOD_BLEDU"), QStringLiteral("408"));
        EXPECT_TRUE(rowOf(refused(), "NR_REF_UPO").isEmpty());
        for (const Person& p : people) {
            EXPECT_FALSE(rowOf(p, "NR_REF").isEmpty()) << p.pesel.toStdString();
            EXPECT_EQ(rowOf(p, "CZY_TESTOWY"), QStringLiteral("0"));
            if (&p != &refused())
                EXPECT_FALSE(rowOf(p, "NR_REF_UPO").isEmpty()) << p.pesel.toStdString();
        }
    }

    zen::test::FilingFixture f;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::vector<Person> people;
    // The person whose document the gateway refuses when its receipt is
    // asked for.
    std::size_t refusedIndex = 3;
    QStringList opened;
    int passwords = 0;
    int files = 0;
};

// Ten rows made by the program's builder and store.
class BatchFiling : public BatchFilingBase {
protected:
    void SetUp() override
    {
        BatchFilingBase::SetUp();
        if (HasFatalFailure())
            return;
        const char* surnames[] = { "Nowak", "Wiśniewska", "Wójcik", "Kowalczyk", "Kamińska",
                                   "Lewandowski", "Zielińska", "Szymański", "Woźniak", "Dąbrowska" };
        for (int i = 0; i < 10; ++i)
            people.push_back({ QString::fromUtf8(surnames[i]), i % 2 ? QStringLiteral("Anna") : QStringLiteral("Jan"),
                               pesel(QStringLiteral("80010%1").arg(1000 + i * 37, 5, 10, QLatin1Char('0'))),
                               41000.5 + i * 1000, 120.0 + i });
        for (const Person& p : people)
            makeReturn(p);
        ASSERT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA"), 10);
        showMainWindow();
    }

    // The PIT-37 of the person made into an e-declaration by the program's
    // builder and kept by its store.
    void makeReturn(const Person& p)
    {
        auto report = zen::test::TemplateForm(FormKind::PIT37);
        TQvrReport* r = report.get();
        using zen::test::SetAmount;
        using zen::test::SetText;
        SetAmount(r, kom_pit37_rok, 2017.0);
        SetText(r, kom_pit37_urzad, QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
        SetText(r, kom_pit37_NIP_PESEL_podatnik, p.pesel);
        SetText(r, kom_pit37_imie_podatnik, p.firstName);
        SetText(r, kom_pit37_nazwisko_podatnik, p.surname);
        zen::test::SetDate(r, kom_pit37_data_ur_podatnik, QDate(1980, 1, 1));
        const std::pair<cells::TCellName, const char*> address[] = {
            { kom_pit37_kraj_podatnik, "Polska" },     { kom_pit37_wojew_podatnik, "MAZOWIECKIE" },
            { kom_pit37_powiat_podatnik, "WARSZAWA" }, { kom_pit37_gmina_podatnik, "WARSZAWA" },
            { kom_pit37_ulica_podatnik, "Puławska" },  { kom_pit37_dom_podatnik, "1" },
            { kom_pit37_miasto_podatnik, "Warszawa" }, { kom_pit37_kod_poczt_podatnik, "02-515" },
            { kom_pit37_poczta_podatnik, "Warszawa" },
        };
        for (const auto& [cell, text] : address)
            SetText(r, cell, QString::fromUtf8(text));
        zen::test::Tick(r, kom_pit37_cel_1);
        SetAmount(r, kom_pit37_do_zaplaty, p.toPay);
        SetAmount(r, kom_pit37_KWOTA_AUT, p.amount);
        TKreatorDane data(f.services->services);
        TKreatorDaneNode* g = data.GetGlobalNode();
        g->SetString(QStringLiteral("pod_Imie1"), p.firstName);
        g->SetString(QStringLiteral("pod_Nazwisko"), p.surname);
        g->SetString(QStringLiteral("pod_PESEL_NIP"), p.pesel);
        g->SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        QStringList results;
        CreateEDeklaracja(r, &data, &results);
        EXPECT_EQ(results, QStringList{ QStringLiteral("ADD") }) << p.surname.toStdString();
    }
};

// Ten rows made by the bulk import from an employer's files
// (tests/shell/bulk), from the main window's import tile.
class BulkBatchFiling : public BatchFilingBase {
protected:
    void SetUp() override
    {
        BatchFilingBase::SetUp();
        if (HasFatalFailure())
            return;
        // The tax office and the country the employer's files name.
        QSqlQuery q(f.database.Database());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                                          "VALUES ('Pierwszy Urząd Skarbowy Kraków', 0, '', "
                                          "'Pierwszy Urząd Skarbowy Kraków', '1206')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) SELECT 'POLSKA', 'PL' "
                                          "WHERE NOT EXISTS (SELECT 1 FROM SLOW_KRAJE WHERE SKROT = 'PL')")));
        QDir(f.folder.path()).mkdir(QStringLiteral("dane"));
        for (const char* name : { "xml1.xml", "xml2.xml", "pracownicy.csv", "dzieci.csv" })
            ASSERT_TRUE(QFile::copy(zen::test::sourceDir() + QStringLiteral("/tests/shell/bulk/") + QLatin1String(name),
                                    input(name)));
        // The employees of the files' selection: the surname as the PIT-11
        // position writes it, the identifier (a NIP for one), the birth date
        // and the PIT/O annexes their children need.
        const struct {
            const char* surname;
            const char* firstName;
            const char* id;
            const char* born;
            int pitO;
        } employees[] = {
            { "ŻÓŁKOWSKI", "Paweł", "80041212345", "1980-04-12", 0 },
            { "Nowak", "Anna", "85070112346", "1985-07-01", 2 },
            { "Kowalczyk", "Ewa", "90111112347", "1990-11-11", 1 },
            { "Wiśniewski", "Jan", "75022812348", "1975-02-28", 0 },
            { "Lewandowski", "Piotr", "68030312349", "1968-03-03", 1 },
            { "Zielińska", "Maria", "6762222222", "1992-09-09", 0 },
            { "Szymański", "Tomasz", "83122412341", "1983-12-24", 0 },
            { "Woźniak", "Katarzyna", "79061512342", "1979-06-15", 0 },
            { "Dąbrowski", "Marek", "88012012343", "1988-01-20", 0 },
            { "Kozłowska", "Agnieszka", "95050512345", "1995-05-05", 1 },
        };
        for (const auto& e : employees)
            people.push_back({ QString::fromUtf8(e.surname), QString::fromUtf8(e.firstName), QString::fromLatin1(e.id), 0, 0,
                               QString::fromLatin1(e.born), e.pitO });
        showMainWindow();
    }
    QString input(const char* name) const { return f.folder.filePath(QStringLiteral("dane/") + QLatin1String(name)); }
};

} // namespace

TEST_F(BatchFiling, TenReturnsSignedSentFetchedReportedAndSavedAsPdf)
{
    // The fourth person's document is refused when its receipt is asked for.
    f.production->setReceiptStatusForDocument(refused().pesel.toUtf8(), 408,
                                              QStringLiteral("Dokument z niepoprawnym podpisem"));
    answerCertificates();
    bool seen = false;
    modal.answers.push_back([&](QDialog& w) {
        seen = true;
        auto& batch = dynamic_cast<TfrmEdeklaracjeMasowe&>(w);
        TEDeklaracjeGrid* grid = batch.gridEDeklaracje;
        ASSERT_EQ(grid->rowCount(), 10);
        EXPECT_EQ(batch.windowTitle(), QStringLiteral("Lista utworzonych e-Deklaracji"));
        EXPECT_TRUE(batch.rbPodpisKwota->isChecked());
        EXPECT_FALSE(batch.TestMode);
        EXPECT_EQ(batch.gbDokumentyZaznaczone->title(), QStringLiteral("Zaznaczanie (zaznaczonych 0 z 10)"));
        shoot(batch, QStringLiteral("batch_rows.png"));

        signAndSendEveryRow(batch);
        EXPECT_EQ(passwords, 11);
        shoot(batch, QStringLiteral("batch_sent_console.png"));

        // Sent again: every row is passed over, nothing goes out.
        batch.bWyslijWybrane->click();
        EXPECT_EQ(batch.gbWysylanie->title(), QStringLiteral("Wysyłanie i pobieranie UPO (wysłano e-Deklaracji 0 z 10)"));
        EXPECT_EQ(batch.richKonsola->toPlainText().count(QStringLiteral("E-deklaracja już była wysłana")), 10);

        // The receipts in one go: nine come, one document is refused.
        fetchReceiptsOneRefused(batch);
        EXPECT_TRUE(batch.richKonsola->toPlainText().contains(QStringLiteral("W e-deklaracji wykryto błędy")));

        // The reports of the marked rows.
        checkStateReport(batch);
        QTemporaryDir reports;
        batch.AskReportFile = [&](const QString& proposed) { return reports.filePath(proposed); };
        batch.pmRaporty->findChild<QAction*>(QStringLiteral("KwoatyDOZAPATYNADPATApracownikw1"))->trigger();
        const QStringList amounts = readLines(reports.filePath(QStringLiteral("raport_dozaplaty_nadplata.csv")));
        ASSERT_EQ(amounts.size(), 11);
        EXPECT_EQ(amounts[0], QStringLiteral("DEKLARACJA;NAZWISKO;IMIĘ;DATA URODZENIA;PESEL/NIP;PRZYCHÓD RAZEM;DO ZAPŁATY;"
                                             "NADPŁATA;KWOTA RÓŻNICY;KWOTA ZWROTU;CZY PIT-O;1%;KRS;CEL SZCZEGÓŁOWY"));
        for (const Person& p : people) {
            const QString start = QStringLiteral("PIT-37;%1;%2;1980-01-01;%3;0;%4;0;0;0;;0;;").arg(p.surname, p.firstName, p.pesel)
                                      .arg(p.toPay);
            EXPECT_TRUE(amounts.contains(start)) << start.toStdString() << "\n" << amounts.join('\n').toStdString();
        }

        // The marked rows as PDF files beside the program.
        saveMarkedRowsAsPdf(batch);
        // Ten documents went out, each signed, each once; the reference
        // numbers are kept in the rows.
        checkEachDocumentSentOnce();

        // One row's receipt, shown; the refused one shows the gateway's message.
        grid->setCurrentCell(0, 1);
        modal.answers.push_front([&](QDialog& w) {
            auto& receipt = dynamic_cast<TfrmMasoweUPOShow&>(w);
            EXPECT_TRUE(receipt.IsReceipt);
            EXPECT_TRUE(receipt.lblUPO_DUZE->isVisible());
            EXPECT_FALSE(receipt.edRef->isVisible());
            EXPECT_EQ(receipt.lblIdentzfikator->text(), batch.dbedRef->text());
            EXPECT_EQ(receipt.lblInfoDeklaracja->text(), QStringLiteral("PIT-37"));
            shoot(receipt, QStringLiteral("batch_receipt.png"));
            receipt.btnZamknij2->click();
        });
        batch.bPobierzUPO->click();
        for (int row = 0; row < grid->rowCount(); ++row)
            if (isRefused(grid->text(row, 1)))
                grid->setCurrentCell(row, 1);
        modal.answers.push_front([&](QDialog& w) {
            auto& message = dynamic_cast<TfrmMasoweUPOShow&>(w);
            EXPECT_FALSE(message.IsReceipt);
            EXPECT_TRUE(message.memoBlad->toPlainText().contains(QStringLiteral("*408*")));
            EXPECT_EQ(message.edRef->text(), batch.dbedRef->text());
            shoot(message, QStringLiteral("batch_receipt_message.png"));
            message.btnZamknij2->click();
        });
        batch.bPobierzUPO->click();

        // Two rows marked and deleted after the typed word.
        batch.SCButton3->click();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
        EXPECT_EQ(batch.gbDokumentyZaznaczone->title(), QStringLiteral("Zaznaczanie (zaznaczonych 2 z 10)"));
        f.services->messages.answers = { 1, 4 }; // "Tak", then another word typed
        batch.bUsunEdeklaracje->click();
        EXPECT_EQ(grid->rowCount(), 10);
        EXPECT_EQ(f.services->messages.texts().constLast(), QStringLiteral("Błędna fraza, nie usunięto e-Deklaracji"));
        f.services->messages.answers = { 1, 1 };
        batch.bUsunEdeklaracje->click();
        EXPECT_EQ(grid->rowCount(), 8);
        EXPECT_EQ(batch.richKonsola->toPlainText().count(QStringLiteral("Usunięto dokument  ")), 2);
        batch.btnZamknij->click();
    });
    QTest::mouseClick(window->pnlWysylkaMasowa, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(seen);
    EXPECT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA"), 8);
    // The batch's sends and receipts give no usage notice.
    EXPECT_TRUE(f.services->maker.calls.filter(QStringLiteral("/upo/")).isEmpty());
}

TEST_F(BatchFiling, AuthorisationDataTestGatewayFilterAndStateFromTheMenu)
{
    // The marks and the filter: only the rows under the filter are counted
    // and sent.
    {
        QSqlQuery q(f.database.Database());
        q.exec(QStringLiteral("UPDATE E_DEKLARACJA SET CZY_ZAZNACZONO = 1"));
    }
    f.services->options.stosujWysylkaMasowaEdeklaracje = true;
    bool seen = false;
    modal.answers.push_back([&](QDialog& w) {
        seen = true;
        auto& batch = dynamic_cast<TfrmEdeklaracjeMasowe&>(w);
        EXPECT_EQ(batch.parentWidget(), window.get());
        QTest::keyClicks(batch.edtFiltr, QStringLiteral("xyz"));
        EXPECT_EQ(batch.gridEDeklaracje->rowCount(), 0);
        EXPECT_EQ(batch.gbDokumentyZaznaczone->title(), QStringLiteral("Zaznaczanie (zaznaczonych 0 z 0)"));
        shoot(batch, QStringLiteral("batch_empty.png"));
        batch.edtFiltr->clear();
        EXPECT_EQ(batch.gridEDeklaracje->rowCount(), 10);
        // Letter case is not minded, Polish letters included.
        batch.edtFiltr->setText(QStringLiteral("WIŚ"));
        ASSERT_EQ(batch.gridEDeklaracje->rowCount(), 1);
        EXPECT_EQ(batch.gbDokumentyZaznaczone->title(), QStringLiteral("Zaznaczanie (zaznaczonych 1 z 1)"));
        emit batch.labTestuj->linkActivated(QStringLiteral("#"));
        EXPECT_TRUE(batch.TestMode);
        EXPECT_TRUE(batch.labTestyWysylka->isVisible());
        EXPECT_FALSE(batch.cbUzywajAutomatycznegoCert->isEnabled());
        batch.bWyslijWybrane->click();
        EXPECT_EQ(batch.gbWysylanie->title(), QStringLiteral("Wysyłanie i pobieranie UPO (wysłano e-Deklaracji 1 z 1)"))
            << batch.richKonsola->toPlainText().toStdString();
        EXPECT_TRUE(batch.labTestowa->isVisible());
        // Neither the console nor the sending log holds the amount.
        const QString amount = QStringLiteral("42000.5");
        EXPECT_FALSE(batch.richKonsola->toPlainText().contains(amount));
        QFile log(f.folder.filePath(QStringLiteral("edekSendLogFile.ini")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(logged.startsWith(QStringLiteral("[net]"))) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QStringLiteral("#bWyslijWybraneClick_")));
        EXPECT_FALSE(logged.contains(amount));
        EXPECT_FALSE(QFile::exists(f.folder.filePath(QStringLiteral("edek.kwota.xml"))));
        batch.btnZamknij->click();
    });
    modal.answers.push_back([&](QDialog& w) {
        // Shown again: the test switch is off, the filter text restored.
        auto& batch = dynamic_cast<TfrmEdeklaracjeMasowe&>(w);
        EXPECT_FALSE(batch.TestMode);
        EXPECT_EQ(batch.edtFiltr->text(), QStringLiteral("WIŚ"));
        EXPECT_EQ(batch.gridEDeklaracje->rowCount(), 1);
        // The receipt is asked of the gateway the row went to, whatever the
        // switch shows.
        batch.bPobierzUpoWybrane->click();
        EXPECT_EQ(batch.gbWysylanie->title(),
                  QStringLiteral("Wysyłanie i pobieranie UPO (pobrano UPO e-Deklaracji 1 z 1)"));
        batch.btnZamknij->click();
    });
    window->Commands().Action(QStringLiteral("MenuItem12"))->trigger();
    window->Commands().Action(QStringLiteral("MenuItem12"))->trigger();
    ASSERT_TRUE(seen);

    // The one document went to the test gateway with the row's authorisation
    // data in it.
    const Person& p = people[1];
    ASSERT_EQ(f.test->requests().size(), 2);
    EXPECT_EQ(f.test->requests().at(0).operation, QStringLiteral("sendUnsignDocument"));
    EXPECT_EQ(f.test->requests().at(1).operation, QStringLiteral("requestUPO"));
    const QByteArray document = f.test->requests().at(0).document;
    EXPECT_TRUE(document.contains("<podp:PESEL>" + p.pesel.toUtf8() + "</podp:PESEL>"));
    EXPECT_TRUE(document.contains("<podp:Kwota>42000.5</podp:Kwota>")) << document.constData();
    EXPECT_TRUE(f.production->requests().isEmpty());
    EXPECT_EQ(rowOf(p, "CZY_TESTOWY"), QStringLiteral("1"));
    EXPECT_TRUE(rowOf(p, "DANE_AUT").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA WHERE NR_REF IS NOT NULL"), 1);
}

// The run stopped for good half-way (the program killed): a second run
// sends what was not sent, never what was.
TEST_F(BatchFiling, KilledAfterItsFifthSendAndStartedAgainSendsEveryRowOnce)
{
    {
        QSqlQuery q(f.database.Database());
        q.exec(QStringLiteral("UPDATE E_DEKLARACJA SET CZY_ZAZNACZONO = 1"));
    }
    const QString ca = f.pki->path(QStringLiteral("ca.crt"));
    const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/zen_batch_send_child");
    ASSERT_TRUE(QFile::exists(child));
    // The sixth send is read by the stand-in and never answered: the child is
    // killed while it waits.
    f.production->holdSendsFrom(6);
    QProcess first;
    first.start(child, { f.folder.path(), ca });
    ASSERT_TRUE(first.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    while (f.production->sendCount() < 6 && first.state() == QProcess::Running && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(f.production->sendCount(), 6) << first.readAllStandardError().toStdString();
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);

    // Five rows sent and kept; the sixth marked as being sent.
    ASSERT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA WHERE NR_REF IS NOT NULL"), 5);
    QMap<QString, QString> references;
    {
        QSqlQuery q(f.database.Database());
        q.exec(QStringLiteral("SELECT PESEL_NIP, NR_REF FROM E_DEKLARACJA WHERE NR_REF IS NOT NULL"));
        while (q.next())
            references.insert(q.value(0).toString(), q.value(1).toString());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA WHERE KOD_BLEDU = 'WYSYLANIE' AND NR_REF IS NULL"), 1);

    f.production->holdSendsFrom(0);
    QProcess second;
    second.start(child, { f.folder.path(), ca });
    ASSERT_TRUE(second.waitForStarted(10000));
    timer.restart();
    while (second.state() != QProcess::NotRunning && timer.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.readAllStandardOutput().trimmed(), QByteArray("wysłano e-Deklaracji 4 z 10"));

    // Every document reached the gateway once; the five kept their numbers,
    // the four left got theirs, and the one whose answer never came is not
    // sent again and says so.
    QList<QByteArray> documents;
    for (const auto& r : f.production->requests())
        if (r.operation == QLatin1String("sendUnsignDocument"))
            documents << r.document;
    EXPECT_EQ(documents.size(), 10);
    for (const Person& p : people) {
        int n = 0;
        for (const QByteArray& d : documents)
            n += d.contains(p.pesel.toUtf8()) ? 1 : 0;
        EXPECT_EQ(n, 1) << p.pesel.toStdString();
        if (references.contains(p.pesel))
            EXPECT_EQ(rowOf(p, "NR_REF"), references.value(p.pesel));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA WHERE NR_REF IS NOT NULL"), 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA WHERE KOD_BLEDU = 'WYSYLANIE' AND NR_REF IS NULL"), 1);
    QFile log(f.folder.filePath(QStringLiteral("edekSendLogFile.ini")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(logged.count(QStringLiteral("E-deklaracja już była wysłana")), 5);
    EXPECT_EQ(logged.count(QStringLiteral("Wysyłka tej e-Deklaracji została przerwana")), 1);
}

// With the installation's option on, a taxpayer identifier of nines is left
// out of the printed form; the stored row keeps it.
TEST_F(BatchFiling, NinesAreNotPrintedWhenTheOptionSaysSo)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "no pdftotext to read the PDF file";
    const Person nines{ QStringLiteral("Bezpeselowy"), QStringLiteral("Jan"), QStringLiteral("9999999999"), 1000, 5 };
    makeReturn(nines);
    ASSERT_TRUE(mark({ &nines }));
    const QString file = f.folder.filePath(QStringLiteral("PDF/PIT-37 - Bezpeselowy Jan - 1980-01-01.pdf"));
    auto printed = [&] {
        QProcess text;
        text.start(pdftotext, { file, QStringLiteral("-") });
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    };
    for (const bool option : { false, true }) {
        SCOPED_TRACE(option);
        f.services->options.edeklaracjeNipPeselDziewiatkiNieDrukuje = option;
        QFile::remove(file);
        modal.answers.push_back([](QDialog& w) {
            auto& batch = dynamic_cast<TfrmEdeklaracjeMasowe&>(w);
            batch.bZapiszWskazaneDoPdf->click();
            EXPECT_EQ(batch.gbWysylanie->title(), QStringLiteral("Zapisywanie do PDF (zapisano e-Deklaracji 1 z 1)"));
            batch.btnZamknij->click();
        });
        window->Commands().Action(QStringLiteral("MenuItem12"))->trigger();
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(printed().contains(nines.pesel), !option);
        EXPECT_EQ(rowOf(nines, "PESEL_NIP"), nines.pesel);
    }
}

// The must-show of the batch filing: from the main window, ten PIT-37 returns
// made by the bulk import, then in the batch window all ten marked, signed
// with the test certificate and sent one by one to the stand-in gateway,
// their receipts fetched in one go (one document refused with a 4xx), the
// state report written and the rows printed into PDF files, read back.
TEST_F(BulkBatchFiling, TenImportedReturnsSignedSentFetchedReportedAndPrintedToPdf)
{
    refusedIndex = 3;
    f.production->setReceiptStatusForDocument(refused().pesel.toUtf8(), 408,
                                              QStringLiteral("Dokument z niepoprawnym podpisem"));
    answerCertificates();

    // The import tile: the employer's files analysed, the returns created.
    bool imported = false;
    modal.answers.push_back([&](QDialog& w) {
        imported = true;
        auto& import = dynamic_cast<TfrmEdeklaracjeMasoweImport&>(w);
        import.edPlikPracownicy->setText(input("xml1.xml"));
        import.edPlikPracownicy2->setText(input("xml2.xml"));
        import.edPlikWybraniPracownicy->setText(input("pracownicy.csv"));
        import.edPlikDzieci->setText(input("dzieci.csv"));
        import.bImportuj->click();
        EXPECT_EQ(import.gbAnaliza->title(), QStringLiteral("Analiza danych (pracowników: 10, dzieci: 12)"));
        import.bTworzEdeklaracje->click();
        EXPECT_EQ(import.gbTworzenie->title(),
                  QStringLiteral("Tworzenie e-Deklaracji (PIT-37 utworzono: 10, PIT-O utworzono: 5)"));
        shoot(import, QStringLiteral("mustshow_import.png"));
        import.btnZamknij->click();
    });
    auto* importTile = window->findChild<TStartTile*>(QStringLiteral("pnlImportMasowy"));
    ASSERT_NE(importTile, nullptr);
    ASSERT_TRUE(importTile->isVisible());
    QTest::mouseClick(importTile, Qt::LeftButton);
    ASSERT_TRUE(imported);
    EXPECT_TRUE(f.services->messages.texts().isEmpty()) << f.services->messages.texts().join('|').toStdString();
    ASSERT_EQ(count("SELECT COUNT(*) FROM E_DEKLARACJA"), 10);
    for (const Person& p : people)
        ASSERT_EQ(rowOf(p, "NAZWISKO"), p.surname) << p.pesel.toStdString();

    // The batch tile: every row signed and sent, the receipts fetched, the
    // report written, the rows printed into PDF files.
    bool batchShown = false;
    modal.answers.push_back([&](QDialog& w) {
        batchShown = true;
        auto& batch = dynamic_cast<TfrmEdeklaracjeMasowe&>(w);
        ASSERT_EQ(batch.gridEDeklaracje->rowCount(), 10);
        EXPECT_EQ(batch.gbDokumentyZaznaczone->title(), QStringLiteral("Zaznaczanie (zaznaczonych 0 z 10)"));
        signAndSendEveryRow(batch);
        fetchReceiptsOneRefused(batch);
        shoot(batch, QStringLiteral("mustshow_batch.png"));
        checkStateReport(batch);
        saveMarkedRowsAsPdf(batch);
        batch.btnZamknij->click();
    });
    QTest::mouseClick(window->pnlWysylkaMasowa, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(batchShown);
    checkEachDocumentSentOnce();
    EXPECT_EQ(modal.shown.indexOf(QStringLiteral("frmEdeklaracjeMasoweImport")), 0);
    EXPECT_TRUE(modal.shown.contains(QStringLiteral("frmEdeklaracjeMasowe")));
}

// The print of one row through the program's print window, into a PDF file
// from its print dialog: a row not sent and a sent one, each with its
// caption.
TEST_F(BatchFiling, OneRowPrintedThroughThePrintWindow)
{
    const Person& sent = people[2];
    const Person& unsent = people[5];
    ASSERT_TRUE(mark({ &sent }));
    const QDir out(zen::test::artefactDir(QStringLiteral("batch")));
    bool seen = false;
    modal.answers.push_back([&](QDialog& w) {
        seen = true;
        auto& batch = dynamic_cast<TfrmEdeklaracjeMasowe&>(w);
        // The marked row sent with the authorisation data.
        batch.bWyslijWybrane->click();
        ASSERT_EQ(batch.gbWysylanie->title(), QStringLiteral("Wysyłanie i pobieranie UPO (wysłano e-Deklaracji 1 z 1)"))
            << batch.richKonsola->toPlainText().toStdString();
        TEDeklaracjeGrid* grid = batch.gridEDeklaracje;
        for (const Person* p : { &unsent, &sent }) {
            SCOPED_TRACE(p->surname.toStdString());
            selectRowOf(*grid, *p);
            ASSERT_TRUE(grid->text(grid->currentRow(), 1).startsWith(p->surname));
            const QString title = QStringLiteral("PIT-37 - %1 %2 - 1980-01-01").arg(p->surname, p->firstName);
            const QString file = out.filePath(QStringLiteral("batch_row_print_%1.pdf").arg(p == &sent ? "sent" : "unsent"));
            QFile::remove(file);
            bool printed = false;
            modal.answers.push_front([&](QDialog& w) {
                printed = true;
                auto& print = dynamic_cast<TfrmDrukDeklaracja&>(w);
                EXPECT_EQ(print.parentWidget(), &batch);
                EXPECT_TRUE(print.IsGroupVisible(DrukGrupa::RodzajPapieru));
                EXPECT_EQ(print.OutputName, title);
                expectFitted(print);
                shoot(print, QStringLiteral("batch_row_print_%1.png").arg(p == &sent ? "sent" : "unsent"));
                modal.answers.push_front([&](QDialog& d) { printInto(d, file); });
                print.btnDruk->click();
            });
            batch.bWydrukujEdeklaracje->click();
            ASSERT_TRUE(printed);
            ASSERT_TRUE(QFile::exists(file));
            EXPECT_EQ(pdfPages(file), templatePages(FormKind::PIT37));
            const QString text = pdfText(file);
            EXPECT_TRUE(text.contains(p->pesel)) << text.left(2000).toStdString();
            EXPECT_TRUE(text.contains(compact(p->surname), Qt::CaseInsensitive)) << text.left(2000).toStdString();
            const QString caption = p == &sent
                ? QStringLiteral("E-Deklaracja-wysłano") + sendingTime(*p) + QStringLiteral("/Nrref.:") + rowOf(*p, "NR_REF")
                : QStringLiteral("E-Deklaracja-utworzono") + compact(rowOf(*p, "DATA"));
            EXPECT_TRUE(text.contains(caption)) << caption.toStdString() << "\n" << text.left(3000).toStdString();
        }
        EXPECT_TRUE(f.services->messages.texts().isEmpty()) << f.services->messages.texts().join('|').toStdString();
        batch.btnZamknij->click();
    });
    QTest::mouseClick(window->pnlWysylkaMasowa, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(seen);
}

// The receipt window's print, through the program's print window into a PDF
// file: a receipt with the row's information, and the gateway's message of a
// refused document.
TEST_F(BatchFiling, ReceiptAndGatewayMessagePrintedThroughThePrintWindow)
{
    const Person& received = people[0];
    f.production->setReceiptStatusForDocument(refused().pesel.toUtf8(), 408,
                                              QStringLiteral("Dokument z niepoprawnym podpisem"));
    ASSERT_TRUE(mark({ &received, &refused() }));
    const QDate today = QDate::currentDate();
    const QString day = QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
    const QDir out(zen::test::artefactDir(QStringLiteral("batch")));
    bool seen = false;
    modal.answers.push_back([&](QDialog& w) {
        seen = true;
        auto& batch = dynamic_cast<TfrmEdeklaracjeMasowe&>(w);
        batch.bWyslijWybrane->click();
        ASSERT_EQ(batch.gbWysylanie->title(), QStringLiteral("Wysyłanie i pobieranie UPO (wysłano e-Deklaracji 2 z 2)"))
            << batch.richKonsola->toPlainText().toStdString();
        TEDeklaracjeGrid* grid = batch.gridEDeklaracje;
        // The receipt window of a row, printed; what its labels show and
        // what the print holds.
        auto printFromReceiptWindow = [&](const Person& p, const QString& file, QStringList* shownTexts, QString* person) {
            selectRowOf(*grid, p);
            *person = grid->text(grid->currentRow(), 1);
            bool printed = false;
            modal.answers.push_front([&](QDialog& w) {
                auto& receipt = dynamic_cast<TfrmMasoweUPOShow&>(w);
                if (receipt.IsReceipt) {
                    for (QLabel* l : { receipt.lblInfoPodatnik, receipt.lblInfoDeklaracja, receipt.lblInfoData,
                                       receipt.lblIdentzfikator, receipt.lbldnia, receipt.lblSkrot1, receipt.lblSkrot2,
                                       receipt.lblNazwa, receipt.lblNIP1, receipt.lblUrzadSkarbowy })
                        *shownTexts << l->text();
                } else {
                    *shownTexts << receipt.memoBlad->toPlainText();
                }
                modal.answers.push_front([&](QDialog& w) {
                    printed = true;
                    auto& print = dynamic_cast<TfrmDrukPotwierdzenie&>(w);
                    EXPECT_EQ(print.parentWidget(), &receipt);
                    // One page of its own: the paper kind is not offered.
                    EXPECT_FALSE(print.IsGroupVisible(DrukGrupa::RodzajPapieru));
                    EXPECT_EQ(print.OutputName, QStringLiteral("UPO dla ") + *person + QStringLiteral(" za rok 2017 - ") + day);
                    expectFitted(print);
                    shoot(print, QStringLiteral("batch_receipt_print_%1.png").arg(receipt.IsReceipt ? "upo" : "message"));
                    modal.answers.push_front([&](QDialog& d) { printInto(d, file); });
                    print.btnDruk->click();
                });
                receipt.bDrukuj->click();
                receipt.btnZamknij2->click();
            });
            batch.bPobierzUPO->click();
            EXPECT_TRUE(printed);
        };

        const QString receiptFile = out.filePath(QStringLiteral("batch_receipt_print_upo.pdf"));
        QFile::remove(receiptFile);
        QStringList receiptTexts;
        QString receivedPerson;
        printFromReceiptWindow(received, receiptFile, &receiptTexts, &receivedPerson);
        ASSERT_TRUE(QFile::exists(receiptFile));
        EXPECT_EQ(pdfPages(receiptFile), 1);
        const QString receiptText = pdfText(receiptFile);
        ASSERT_EQ(receiptTexts.size(), 10);
        EXPECT_EQ(receiptTexts[0], receivedPerson);
        EXPECT_EQ(receiptTexts[3], rowOf(received, "NR_REF"));
        for (const QString& shown : receiptTexts) {
            EXPECT_FALSE(shown.isEmpty());
            EXPECT_TRUE(receiptText.contains(compact(shown))) << shown.toStdString() << "\n" << receiptText.toStdString();
        }

        const QString messageFile = out.filePath(QStringLiteral("batch_receipt_print_message.pdf"));
        QFile::remove(messageFile);
        QStringList messageTexts;
        QString refusedPerson;
        printFromReceiptWindow(refused(), messageFile, &messageTexts, &refusedPerson);
        ASSERT_TRUE(QFile::exists(messageFile));
        EXPECT_EQ(pdfPages(messageFile), 1);
        const QString messageText = pdfText(messageFile);
        ASSERT_EQ(messageTexts.size(), 1);
        EXPECT_TRUE(messageTexts[0].contains(QStringLiteral("*408*")));
        EXPECT_TRUE(messageText.contains(compact(messageTexts[0]))) << messageText.toStdString();
        EXPECT_TRUE(f.services->messages.texts().isEmpty()) << f.services->messages.texts().join('|').toStdString();
        batch.btnZamknij->click();
    });
    QTest::mouseClick(window->pnlWysylkaMasowa, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(seen);
}
