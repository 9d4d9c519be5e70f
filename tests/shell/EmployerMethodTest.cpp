// The employer method from the main window's employer commands, over the
// program's own steps, windows and the loopback stand-in gateway: a firm
// with two employees files a PIT-11 for each and a PIT-4R for the year; a
// natural person files a PIT-40; a firm files an IFT-1R for a foreign
// contractor. Each form is checked (a known error first gives its row and
// its cell's mark), saved as a PDF, made into an e-declaration, signed with
// a test certificate, sent to the test gateway and its receipt fetched.
#include "EDeklaracjeGrid_U.h"
#include "EDeklaracje_okno_U.h"
#include "FilingFixture.h"
#include "OknoEPodpis_U.h"
#include "PersonRecords_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "TorvanMessagesList.h"
#include "U_sprawdzacz.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmCertyfikat_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmPracodawcyBrow_U.h"
#include "frmUPOShow_U.h"
#include "sprawdzaczInfo_U.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

using zen::test::AnsweringModalWindows;

namespace {

const QString Office = QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW");

// Files the program would open after saving them are only noted.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for every file URL, so a QDesktopServices open of a
    // saved file calls the open slot by name instead of starting another program; the slot must
    // keep that name and stay a slot.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Removes the handler again, so file URLs opened after this object is gone get the default
    // handling.
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;
public slots:
    // Each opened file's local path is kept in order; savePdf expects exactly one path here, the
    // PDF it asked for.
    void open(const QUrl& url) { files << url.toLocalFile(); }
};

// The checker's information window, whenever it comes, is answered
// "Kontynuuj", so that the queued answers stay with the other windows.
class EmployerModalWindows : public AnsweringModalWindows {
public:
    // Only the checker's information window is handled here; every other window falls through to
    // the base class, which answers from the queue, so the information window never uses up a
    // queued answer.
    int ShowModal(QDialog& window) override
    {
        auto* info = dynamic_cast<TfrmSprawdzaczInfo*>(&window);
        if (!info)
            return AnsweringModalWindows::ShowModal(window);
        shown << window.objectName();
        window.show();
        // The click happens while the window is shown, and the result that click set is what the
        // caller gets back.
        info->bWyslijBezPodpisu->click();
        window.hide();
        return window.result();
    }
};

// Saves a picture of the widget under the "employer" artefact folder; the result of save is
// ignored, so a picture that cannot be written does not fail the test.
void shoot(QWidget& w, const QString& name)
{
    w.grab().save(zen::test::artefactDir(QStringLiteral("employer")) + QLatin1Char('/') + name);
}

class EmployerMethod : public ::testing::Test {
protected:
    // The fixture's own error is checked first, because nothing else can work without its
    // database, folder and services.
    void SetUp() override
    {
        ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
        SetProgramFolder(f.folder.path());
        // The modal hook is set before any window is built, so every modal window the program
        // opens goes through this object's answers.
        f.services->services.Modal = &modal;
        QSqlDatabase db = f.database.Database();
        QSqlQuery q(db);
        // Two employers: a firm and a natural person, both of the office the
        // dictionary holds.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                                          "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAZOWIECKIE', 'M. ST. WARSZAWA', "
                                          "'M. ST. WARSZAWA', 'Prosta', '20', 'Warszawa', '00-850', 'Warszawa')")));
        // Both employers get this one address row as their seat.
        const qint64 seat = q.lastInsertId().toLongLong();
        q.prepare(QStringLiteral("INSERT INTO PRACODAWCA (PESEL_NIP, CZY_OS_FIZ, NAZWA, NAZWISKO, IMIE1, DATA_UR, REGON, "
                                 "URZAD_SK, ID_ADRES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Values are bound in the column order of the INSERT: the firm has CZY_OS_FIZ 0, no names
        // and a null date; the person has 1, a name and a birth date but no REGON. The firm's NIP
        // is stored with dashes, "526-025-02-74", and the PIT-11 shows it as "5260250274".
        for (const QVariantList& row :
             {QVariantList{QStringLiteral("526-025-02-74"), 0, QStringLiteral("Stolarnia Dąb Sp. z o.o."), QString(), QString(),
                           QVariant(QMetaType(QMetaType::QDate)), QStringLiteral("123456785"), Office, seat},
              QVariantList{QStringLiteral("7251801126"), 1, QString(), QStringLiteral("Nowak"), QStringLiteral("Anna"),
                           QDate(1970, 5, 5), QString(), Office, seat}}) {
            for (const QVariant& v : row)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << qPrintable(q.lastError().text());
        }
        // Two employees in Poland and a contractor abroad.
        for (TPersonRecord p : {employee(QStringLiteral("Kowalski"), QStringLiteral("Jan"), QStringLiteral("80010112340")),
                                employee(QStringLiteral("Wiśniewska"), QStringLiteral("Ewa"), QStringLiteral("82031545673")),
                                contractor()})
            ASSERT_TRUE(InsertPerson(db, p, nullptr));

        window = std::make_unique<TfrmGlowna>(f.services->services);
        // A fixed size keeps the screenshots alike from run to run.
        window->resize(1180, 780);
        window->show();
        // The window is made active and waited for until exposed, so the simulated clicks reach a
        // visible widget.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The walk drives the wizard steps of this window and queues its answers on the same modal
        // hook.
        walk = std::make_unique<shelltest::WizardWalk>(*window, modal);
    }
    void TearDown() override
    {
        // The walk goes before the window it holds a reference to, and processEvents then runs
        // deferred deletions before the program folder is reset.
        walk.reset();
        window.reset();
        QApplication::processEvents();
        SetProgramFolder(QString());
    }

    // Builds a resident employee whose PESEL also serves as PESEL_NIP; the birth date is fixed at
    // 1980-01-01 whatever the PESEL says, and the ten address fields are given in the record's own
    // order.
    static TPersonRecord employee(const QString& surname, const QString& name, const QString& pesel)
    {
        TPersonRecord p;
        p.Nazwisko = surname;
        p.Imie1 = name;
        p.Pesel = pesel;
        p.PeselNip = pesel;
        p.DataUr = QDate(1980, 1, 1);
        p.UrzadSk = Office;
        p.Address = {QStringLiteral("POLSKA"), QStringLiteral("MAZOWIECKIE"), QStringLiteral("M. ST. WARSZAWA"),
                     QStringLiteral("M. ST. WARSZAWA"), QStringLiteral("Puławska"), QStringLiteral("12A"),
                     QStringLiteral("4"), QStringLiteral("Warszawa"), QStringLiteral("02-515"), QStringLiteral("Warszawa")};
        return p;
    }
    // Builds a non-resident (CzyRezydent 0) with no PESEL, identified by a passport number,
    // DE4711, which the IFT-1R later shows as the recipient's identifier.
    static TPersonRecord contractor()
    {
        TPersonRecord p;
        p.Nazwisko = QStringLiteral("Müller");
        p.Imie1 = QStringLiteral("Hans");
        p.ImieOjca = QStringLiteral("Karl");
        p.ImieMatki = QStringLiteral("Greta");
        p.MiejsceUr = QStringLiteral("Berlin");
        p.DataUr = QDate(1975, 6, 30);
        p.CzyRezydent = 0;
        p.RezydentIdent = QStringLiteral("DE4711");
        p.RezydentRodzaj = QStringLiteral("paszport");
        p.RezydentKraj = QStringLiteral("NIEMCY");
        p.UrzadSk = Office;
        p.Address.Kraj = QStringLiteral("NIEMCY");
        p.Address.Ulica = QStringLiteral("Hauptstraße");
        p.Address.NrDomu = QStringLiteral("5");
        p.Address.Miejscowosc = QStringLiteral("Berlin");
        p.Address.KodPocztowy = QStringLiteral("10115");
        return p;
    }

    // Null while no wizard is open, as after the PIT-40 command.
    TfrmKreator* host() const { return window->WizardHost(); }
    // Dereferences host, so it may be called only while a wizard with a form editor is open.
    TQvrReport* shown() const { return host()->qvrEdytor->QvrReport(); }

    // UpdateActions runs first so that the button's visibility reflects the current step before it
    // is asserted; the click lands at (5, 5), inside the button, and processEvents lets the step
    // change happen before the caller looks.
    void press(TTorvanSCPanel* button)
    {
        if (host())
            host()->UpdateActions();
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }

    // The employer command's set: the employer picked by its NIP, the
    // employee (when the form has one) by surname, then on to the form.
    void startForm(const char* command, const QString& employerNip, const QString& employeeSurname, const QString& form)
    {
        // Queued for the question the command may ask about a set already open; cleared once the
        // form is shown, so an unused answer cannot be taken by a later question.
        services().answers.push_back(2); // a set open before is not saved
        window->Commands().Action(QString::fromLatin1(command))->trigger();
        ASSERT_NE(host(), nullptr);
        ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_WyborPracodawcyPracownika"));
        // Answer for the employer list: the row is found by PESEL_NIP as stored, dashes included.
        modal.answers.push_back([employerNip](QDialog& w) {
            auto& list = dynamic_cast<TfrmPracodawcyBrow&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("PESEL_NIP"), employerNip));
            shoot(list, QStringLiteral("frmPracodawcyBrow.png"));
            list.btnZatwierdz->click();
        });
        walk->click(QStringLiteral("btnListaPodatnik"));
        // An empty surname skips the employee, as for the PIT-4R, which has none.
        if (!employeeSurname.isEmpty())
            walk->pickPerson(QStringLiteral("btnListaMalzonek"), employeeSurname);
        // The form name loses its dashes for the file name, so "PIT-11" gives "step_PIT11.png".
        shoot(*window, QStringLiteral("step_%1.png").arg(QString(form).remove(u'-')));
        press(window->btnDalej);
        ASSERT_TRUE(host()->FormsTabActive());
        ASSERT_NE(shown(), nullptr);
        ASSERT_EQ(shown()->ReportName, form);
        services().answers.clear();
    }

    // Calculate after each set, so that cells depending on it are worked out again; for example,
    // income 48000 less costs 1335 gives the 46665 that the PIT-11 test expects.
    void setAmount(const QString& cell, double value)
    {
        TQvrCustomCell* c = shown()->FindCell(cell);
        c->SetValueAsFloat(value);
        shown()->Calculate(c);
    }
    void setTick(const QString& cell, bool on)
    {
        TQvrCustomCell* c = shown()->FindCell(cell);
        c->SetValueAsBoolean(on);
        shown()->Calculate(c);
    }
    void setText(const QString& cell, const QString& text)
    {
        TQvrCustomCell* c = shown()->FindCell(cell);
        c->SetValueAsString(text);
        shown()->Calculate(c);
    }
    void setDate(const QString& cell, const QDate& d)
    {
        TQvrCustomCell* c = shown()->FindCell(cell);
        // The date is stored as a day count from 1899-12-30, so 2017-01-01 becomes 42736; an
        // invalid date becomes 0.
        c->SetValueAsDate(d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0.0);
        shown()->Calculate(c);
    }

    // The check button's rows: caption and text.
    QStringList check()
    {
        // Each row becomes "caption | tooltip", for example "PIT-11 poz. 28 | Należy zaznaczyć…",
        // the form in which the tests name the rows they expect.
        press(window->btnSprawdz);
        QStringList rows;
        TTorvanMessagesList* list = host()->qvrEdytor->Messages();
        for (int i = 0; i < list->RowCount(); ++i)
            rows << list->Row(i)->text(0).trimmed() + QStringLiteral(" | ") + TTorvanMessagesList::RowToolTip(list->Row(i));
        return rows;
    }
    // The known error's row and mark, then, mended, no error.
    void checkWithError(const QString& row, const QString& cell, const std::function<void()>& mend)
    {
        // EXPECT rather than ASSERT, so the form is mended and checked again even when the first
        // findings differ; a failure prints every row found.
        const QStringList rows = check();
        EXPECT_TRUE(rows.contains(row)) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(f.services->openSet.CheckFoundErrors);
        // The cell named by the error must carry the error state, not just the row in the list.
        EXPECT_EQ(shown()->FindCell(cell)->StateIndex, MessageKindCellState(MKERROR));
        shoot(*window, QStringLiteral("check_%1.png").arg(QString(shown()->ReportName).remove(u'-')));
        // After the mend, a second check must find no error, which is what lets the form be filed.
        mend();
        const QStringList after = check();
        EXPECT_FALSE(f.services->openSet.CheckFoundErrors) << after.join(u'\n').toStdString();
    }

    // The shown form saved as a PDF file from the editor's PDF menu.
    void savePdf()
    {
        // The URL handler lives only for this export, so only the file this export opens is noted.
        OpenedFiles opened;
        // The PDF goes into the fixture folder under the form name without dashes, for example
        // "PIT11.pdf".
        const QString file = f.folder.filePath(QString(shown()->ReportName).remove(u'-') + QStringLiteral(".pdf"));
        // The answer fills the Qt file dialog's own name field, so it needs the non-native dialog,
        // and it calls QDialog's accept directly, skipping QFileDialog's own accept.
        modal.answers.push_back([file](QDialog& w) {
            auto& dialog = dynamic_cast<QFileDialog&>(w);
            dialog.setDirectory(QFileInfo(file).path());
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QFileInfo(file).fileName());
            static_cast<QDialog&>(dialog).QDialog::accept();
        });
        host()->actExportPDF->trigger();
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << qPrintable(file);
        // A written file must begin with the PDF signature "%PDF".
        EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
        EXPECT_EQ(opened.files, QStringList{file});
    }

    // The shown form made into an e-declaration from the footer, signed with
    // the test certificate, sent to the test gateway and its receipt shown.
    void fileShownForm()
    {
        const QString form = shown()->ReportName;
        // The gateway's request count before sending, so that exactly the two requests of this
        // filing can be checked afterwards.
        const qsizetype requests = f.test->requests().size();
        QString reference;
        bool listSeen = false;
        // The answers for the signing and receipt windows are queued from inside this one, while
        // the list is open, because those windows are opened from the list's send button. Locals
        // are captured by reference, which is sound only because every answer runs before this
        // method returns.
        modal.answers.push_back([&](QDialog& w) {
            listSeen = true;
            auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
            const int row = list.gridEDeklaracje->currentRow();
            ASSERT_GE(row, 0);
            EXPECT_EQ(list.gridEDeklaracje->text(row, 1), form);
            // The test server must be ticked before sending; the signing window then shows its
            // test label, and the production gateway must get no request.
            list.cbSerwerTestowy->setChecked(true);
            modal.answers.push_back([&](QDialog& w) {
                auto& signing = dynamic_cast<TFOknoEPodpis&>(w);
                EXPECT_TRUE(signing.lblTestowy->isVisible());
                // When this runs, the queue holds only the receipt answer; push_front puts the
                // certificate file first, and the insert at position 1 puts the password second,
                // giving file, password, receipt, the order in which the windows come.
                modal.answers.push_front([this](QDialog& w) {
                    auto& file = dynamic_cast<TfrmCertyfikat&>(w);
                    file.edPlik->setText(f.certificate.file);
                    file.bDalej->click();
                });
                modal.answers.insert(modal.answers.begin() + 1, [this](QDialog& w) {
                    auto& password = dynamic_cast<TfrmCertyfikat&>(w);
                    password.edHaslo->setText(QString::fromUtf8(f.certificate.password));
                    password.bDalej->click();
                });
                signing.bDalej->click(); // "Podpisz urządzeniem"
                // Each click must move the signing window on by one page, from 0 to 1 and then to
                // 2, before the reference number can be read.
                ASSERT_EQ(signing.noteMain->currentIndex(), 1);
                signing.bDalej->click(); // "Wyślij na serwer testowy"
                ASSERT_EQ(signing.noteMain->currentIndex(), 2);
                reference = signing.lblNumerReferencyjny->text();
                // The summary of the sending is not printed.
                services().answers.push_back(2);
                signing.bDalej->click(); // "Zakończ i pobierz UPO"
            });
            modal.answers.push_back([&](QDialog& w) {
                auto& receipt = dynamic_cast<TfrmUPOShow&>(w);
                EXPECT_TRUE(receipt.ReceiptMode);
                // The receipt must carry the reference number the sending gave, which ties it to
                // this document.
                EXPECT_EQ(receipt.lblIdentzfikator->text(), reference);
                EXPECT_EQ(receipt.lblInfoDeklaracja->text(), form);
                shoot(receipt, QStringLiteral("receipt_%1.png").arg(QString(form).remove(u'-')));
                receipt.btnZamknij2->click();
            });
            list.bWyslij->click();
            EXPECT_FALSE(reference.isEmpty());
            // Column 4 of the e-declaration's row must read "JEST" once the receipt has been
            // fetched.
            EXPECT_EQ(list.gridEDeklaracje->text(list.gridEDeklaracje->currentRow(), 4), QStringLiteral("JEST"));
            shoot(list, QStringLiteral("edeclarations_%1.png").arg(QString(form).remove(u'-')));
            list.btnZamknij->click();
        });
        window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger();
        // If the list never came, the message-box texts show what the program said instead.
        ASSERT_TRUE(listSeen) << services().texts().join(u'\n').toStdString();
        // Every queued answer must have been used; the clear keeps any leftover from spoiling the
        // next form.
        EXPECT_TRUE(modal.answers.empty());
        modal.answers.clear();
        // Exactly two requests per filing: sendDocument first, then requestUPO.
        ASSERT_EQ(f.test->requests().size(), requests + 2);
        EXPECT_EQ(f.test->requests().at(requests).operation, QStringLiteral("sendDocument"));
        EXPECT_EQ(f.test->requests().at(requests + 1).operation, QStringLiteral("requestUPO"));
        EXPECT_TRUE(f.test->problems().isEmpty()) << qPrintable(f.test->problems().join('\n'));
        EXPECT_TRUE(f.production->requests().isEmpty());
    }

    zen::test::AnsweringMessageBox& services() { return f.services->messages; }

    // Declared first, so it is destroyed last, after the window and the walk that use its database
    // and services.
    zen::test::FilingFixture f;
    EmployerModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::unique_ptr<shelltest::WizardWalk> walk;
};

} // namespace

// A firm with two employees: a PIT-11 for each and a PIT-4R for the year.
TEST_F(EmployerMethod, AFirmFilesAPit11ForEachEmployeeAndAPit4R)
{
    // Each employee gets the same amounts and the same error, and SCOPED_TRACE tells which pass
    // failed.
    for (const QString& surname : {QStringLiteral("Kowalski"), QStringLiteral("Wiśniewska")}) {
        SCOPED_TRACE(surname.toStdString());
        startForm("MenuItem8", QStringLiteral("526-025-02-74"), surname, QStringLiteral("PIT-11"));
        EXPECT_EQ(shown()->FindCell(QStringLiteral("kom_pit11_nip"))->GetValueAsString(), QStringLiteral("5260250274"));
        EXPECT_EQ(shown()->FindCell(QStringLiteral("kom_pit11_nazwisko_podatnik"))->GetValueAsString(), surname);
        // The form's purpose box comes already ticked.
        EXPECT_TRUE(shown()->FindCell(QStringLiteral("kom_pit11_cel_1"))->GetValueAsBoolean());
        setAmount(QStringLiteral("kom_pit11_przy_praca1"), 48000);
        setAmount(QStringLiteral("kom_pit11_koszt_praca1"), 1335);
        setAmount(QStringLiteral("kom_pit11_zaliczka_praca"), 3500);
        setAmount(QStringLiteral("kom_pit11_skl_spol"), 6580.8);
        // 48000 income less 1335 costs gives 46665.
        EXPECT_DOUBLE_EQ(shown()->FindCell(QStringLiteral("kom_pit11_dochod_praca"))->GetValueAsFloat(), 46665);
        checkWithError(QStringLiteral("PIT-11 poz. 28 | Należy zaznaczyć przynajmniej jeden koszt uzyskania przychodu."),
                       QStringLiteral("kom_pit11_kup_1"), [this] { setTick(QStringLiteral("kom_pit11_kup_1"), true); });
        savePdf();
        fileShownForm();
    }

    startForm("PIT4R1", QStringLiteral("526-025-02-74"), QString(), QStringLiteral("PIT-4R"));
    EXPECT_EQ(shown()->FindCell(QStringLiteral("kom_pit4r_urzad"))->GetValueAsString(), Office);
    // An amount with no count of persons beside it is the known PIT-4R error, mended by filling in
    // the count.
    setAmount(QStringLiteral("kom_pit4r_nal_zal_art31_kwota_03"), 7000);
    checkWithError(QStringLiteral("PIT-4R poz. 11 i 17 | Wszystkie pola muszą być wypełnione lub pozostawione puste"),
                   QStringLiteral("kom_pit4r_nal_zal_art31_liczba_03"), [this] {
                       TQvrCustomCell* c = shown()->FindCell(QStringLiteral("kom_pit4r_nal_zal_art31_liczba_03"));
                       c->SetValueAsInteger(2);
                       shown()->Calculate(c);
                   });
    savePdf();
    fileShownForm();

    // Three documents of the payer stored: two PIT-11 and the PIT-4R.
    QSqlQuery q(f.database.Database());
    // NR_REF set counts as sent and an empty one as " -", so each of the three stored rows must
    // show its form, the firm's NIP without dashes and "sent".
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DEKL_GL, PRAC_NIP, NR_REF FROM E_DEKLARACJA ORDER BY ID")));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString() + (q.value(2).toString().isEmpty() ? " -" : " sent");
    EXPECT_EQ(rows, QStringList({"PIT-11 5260250274 sent", "PIT-11 5260250274 sent", "PIT-4R 5260250274 sent"}));
}

// A natural person as employer with a PIT-40. The main window's PIT-40
// command only tells that the form ends with this season; the form is
// reached through a saved set of the employer method for a PIT-40, opened
// from the saved sets, where the employer and the employee are picked.
TEST_F(EmployerMethod, ANaturalPersonFilesAPit40)
{
    // This command opens no wizard; it only shows the message checked below.
    window->Commands().Action(QStringLiteral("PIT401"))->trigger();
    EXPECT_EQ(host(), nullptr);
    ASSERT_FALSE(services().texts().isEmpty());
    EXPECT_TRUE(services().texts().constLast().startsWith(QStringLiteral("Od roku 2018 - likwidacja PIT-40!")));

    QString saved;
    {
        // The saved set is built in its own scope and only its text is kept, to be stored as the
        // DANE of a DEKLARACJA row.
        TKreatorDane set(f.services->services);
        set.SetMethod(TFillMethod::Employer);
        set.GetGlobalNode()->SetString(QStringLiteral("pit_pracodawcy"), QStringLiteral("PIT-40"));
        saved = set.SaveToText();
    }
    QSqlQuery q(f.database.Database());
    q.prepare(QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, ID_MALZONEK, METODA, NAZWA, NOTATKA, DANE) "
                             "VALUES (2, NULL, 3, 'PIT-40 Nowak', '', ?)"));
    q.addBindValue(saved);
    ASSERT_TRUE(q.exec());
    // Picks the first row of the saved sets, the set just inserted.
    modal.answers.push_back([](QDialog& w) {
        auto& browser = dynamic_cast<TwzBrowser&>(w);
        browser.grdDane->SetCurrentRow(0);
        browser.btnZatwierdz->click();
    });
    window->Commands().Action(QStringLiteral("btnOtworz"))->trigger();
    ASSERT_NE(host(), nullptr);
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_WyborPracodawcyPracownika"));
    EXPECT_EQ(host()->Data().EmployerFormKind, FormKind::PIT40);
    // The employee is asked for only once the employer is there.
    walk->click(QStringLiteral("btnListaMalzonek"));
    EXPECT_EQ(services().texts().constLast(),
              QStringLiteral("Najpierw wybierz pracodawcę, klikając powyżej\r\nw danych pracodawcy przycisk LISTA PRACODAWCÓW"));
    modal.answers.push_back([](QDialog& w) {
        auto& list = dynamic_cast<TfrmPracodawcyBrow&>(w);
        list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("PESEL_NIP"), QStringLiteral("7251801126")));
        list.btnZatwierdz->click();
    });
    walk->click(QStringLiteral("btnListaPodatnik"));
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("lblNazwaPracodawcy"))->text(), QStringLiteral("Anna Nowak"));
    host()->UpdateActions();
    // Dalej stays off until the employee is picked as well.
    EXPECT_FALSE(host()->actDalej->isEnabled());
    walk->pickPerson(QStringLiteral("btnListaMalzonek"), QStringLiteral("Kowalski"));
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("lblNazwaPracownika"))->text(), QStringLiteral("Jan Kowalski"));
    press(window->btnDalej);
    ASSERT_TRUE(host()->FormsTabActive());
    ASSERT_EQ(shown()->ReportName, QStringLiteral("PIT-40"));
    // The form comes with its second kind box already ticked.
    EXPECT_TRUE(shown()->FindCell(QStringLiteral("kom_pit40_rodzaj_2"))->GetValueAsBoolean());
    EXPECT_EQ(shown()->FindCell(QStringLiteral("kom_pit40_nazwisko"))->GetValueAsString(), QStringLiteral("Nowak"));

    setAmount(QStringLiteral("kom_pit40_przy_praca1"), 40000);
    setAmount(QStringLiteral("kom_pit40_koszt_praca1"), 1335);
    setAmount(QStringLiteral("kom_pit40_zaliczka_praca"), 3000);
    setAmount(QStringLiteral("kom_pit40_skl_spol"), 5484);
    checkWithError(QStringLiteral("PIT-40 poz. 28 | Należy zaznaczyć przynajmniej jeden koszt uzyskania przychodu."),
                   QStringLiteral("kom_pit40_kup_1"), [this] { setTick(QStringLiteral("kom_pit40_kup_1"), true); });
    savePdf();
    fileShownForm();
}

// A foreign contractor's IFT-1R from a firm.
TEST_F(EmployerMethod, AFirmFilesAnIft1RForAForeignContractor)
{
    startForm("IFT1R1", QStringLiteral("526-025-02-74"), QStringLiteral("Müller"), QStringLiteral("IFT-1R"));
    EXPECT_EQ(shown()->FindCell(QStringLiteral("kom_ift_nazwisko_odbiorcy"))->GetValueAsString(), QStringLiteral("Müller"));
    // The contractor's passport number fills the recipient's identifier cell.
    EXPECT_EQ(shown()->FindCell(QStringLiteral("kom_ift_nip_odbiorcyk"))->GetValueAsString(), QStringLiteral("DE4711"));
    // The place of the seat comes from the firm's address, not the contractor's.
    EXPECT_EQ(shown()->FindCell(QStringLiteral("kom_ift_miejscowosc_siedziby"))->GetValueAsString(), QStringLiteral("Warszawa"));
    setText(QStringLiteral("kom_ift_urzad"), Office);
    setDate(QStringLiteral("kom_ift_do"), QDate(2017, 12, 31));
    setDate(QStringLiteral("kom_ift_informacje_dataprzekazania"), QDate(2018, 2, 20));
    setAmount(QStringLiteral("kom_ift_przychod_licencjei_opodatkowany"), 10000);
    setAmount(QStringLiteral("kom_ift_przychod_licencje_podatek"), 20);
    setAmount(QStringLiteral("kom_ift_przychod_licencje_pobranypodatek"), 2000);
    // The period's start date is the cell marked for the known error; setting it to 2017-01-01
    // mends it.
    checkWithError(QStringLiteral("IFT-1R poz. 4 | Data nie może być wcześniejsza niż: 2015-01-01"),
                   QStringLiteral("kom_ift_od"), [this] { setDate(QStringLiteral("kom_ift_od"), QDate(2017, 1, 1)); });
    savePdf();
    fileShownForm();
}

#include "EmployerMethodTest.moc"
