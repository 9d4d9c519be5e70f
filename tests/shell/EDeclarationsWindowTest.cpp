// Filing from the program's own windows against the loopback stand-in
// gateways: a saved set opened from the database, its e-declaration made
// from the form view, the caution, the signature with a test certificate,
// the sending to the test gateway (an explicit choice), the receipt shown and
// printed; the summary of the sending printed; a rejected document shown as
// rejected, its message printed, and made again.
#include "EDeklaracje_okno_U.h"
#include "FilingFixture.h"
#include "SprawdzenieSchematu_U.h"
#include "OknoEPodpis_U.h"
#include "ProgramServices_U.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "TorvanDBGrid.h"
#include "WizardWalk.h"
#include "PersonRecords_U.h"
#include "KreatorDane_U.h"
#include "KreatorGrafika_U.h"
#include "TorvanButton.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "DeklaracjeLista_U.h"
#include "dmBazaDanych_U.h"
#include "OknoEPodpis_dane_aut_U.h"
#include "frmAkceptujePouczenDeklaracji_U.h"
#include "frmCertyfikat_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmDrukPotwierdzenieU.h"
#include "frmDrukPodglad_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmUPOShow_U.h"
#include "frmWprowadzRefShow_U.h"
#include "frmZestawyBrow_U.h"
#include "sprawdzaczInfo_U.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QProcess>
#include <QStackedWidget>
#include <QStandardPaths>
#include "EDeklaracjeGrid_U.h"
#include <QTest>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <gtest/gtest.h>

using zen::test::AnsweringModalWindows;

namespace {

const QString PrintSummaryQuestion = QStringLiteral("Czy chcesz wydrukować informacje o wysyłce e-Deklaracji?");

// The text of a PDF file without blanks, empty when poppler's pdftotext is
// not installed or fails.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    QString out;
    for (QChar c : QString::fromUtf8(p.readAllStandardOutput()))
        if (!c.isSpace())
            out += c;
    return out;
}

bool popplerInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The pages of a PDF file as PNG pictures in the test's artefact folder.
void pdfPictures(const QString& file, const QString& prefix)
{
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), file,
                       zen::test::artefactDir(QStringLiteral("efiling")) + QLatin1Char('/') + prefix});
}

// The checker's information window (the set has information rows) is
// answered "Kontynuuj" wherever it comes, so that the queued answers stay
// with the filing windows.
class FilingModalWindows : public AnsweringModalWindows {
public:
    int ShowModal(QDialog& window) override
    {
        auto* info = dynamic_cast<TfrmSprawdzaczInfo*>(&window);
        if (!info)
            return AnsweringModalWindows::ShowModal(window);
        shown << window.objectName();
        ++checkerInfoShown;
        window.show();
        info->bWyslijBezPodpisu->click();
        window.hide();
        return window.result();
    }
    int checkerInfoShown = 0;
};

class EDeclarationsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
        SetProgramFolder(f.folder.path());
        f.services->services.Modal = &modal;
        // The reviewed golden set: a joint PIT-37 with a PIT/O annex.
        QFile set(zen::test::sourceDir() + QStringLiteral("/tests/edeklaracje/golden/pit37_pito_set.xml"));
        ASSERT_TRUE(set.open(QIODevice::ReadOnly));
        QSqlQuery q(f.database.Database());
        q.prepare(QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, ID_MALZONEK, METODA, NAZWA, NOTATKA, DANE) "
                                 "VALUES (0, NULL, 2, ?, '', ?)"));
        q.addBindValue(QStringLiteral("Żółkiewscy"));
        q.addBindValue(QString::fromUtf8(set.readAll()));
        ASSERT_TRUE(q.exec());
        f.services->services.Options.oppRodzajKRS = QStringLiteral("wiele");
        // The couple of the set in the records, as the set names them.
        for (TPersonRecord person : {couple(QStringLiteral("Żółkiewski & <Syn> \"Ąę\""), QStringLiteral("Jan"),
                                            QStringLiteral("80010112340"), QDate(1980, 1, 1)),
                                     couple(QStringLiteral("Żółkiewska"), QStringLiteral("Anna"),
                                            QStringLiteral("82031545673"), QDate(1982, 3, 15))})
            ASSERT_TRUE(InsertPerson(f.database.Database(), person, nullptr));

        window = std::make_unique<TfrmGlowna>(f.services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        modal.answers.push_back([](QDialog& w) {
            auto& browser = dynamic_cast<TfrmZestawyBrow&>(w);
            browser.grdDane->SetCurrentRow(0);
            browser.btnZatwierdz->click();
        });
        window->Commands().Action(QStringLiteral("btnOtworz"))->trigger();
        ASSERT_NE(window->WizardHost(), nullptr);
        // The set was stored without the choices of the steps: the user ticks
        // the joint return and picks the spouse, then ticks the PIT-37 with
        // its PIT/O annex, whose stored cells come back with them, and goes
        // on to the form view.
        TfrmKreator* host = window->WizardHost();
        shelltest::WizardWalk walk(*window, modal);
        ASSERT_EQ(walk.stepName(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
        if (!walk.control<QCheckBox>(QStringLiteral("cbMalzonek"))->isChecked())
            walk.click(QStringLiteral("cbMalzonek"));
        walk.pickPerson(QStringLiteral("btnListaMalzonek"), QStringLiteral("Żółkiewska"));
        walk.chooseDeclarations(QString(), {QStringLiteral("cbPit37Podatnik"), QStringLiteral("cbZalPit37PodatnikPitO")});
        walk.next();
        QApplication::processEvents();
        ASSERT_TRUE(host->FormsTabActive());
        ASSERT_NE(host->QvrReport(), nullptr);
        ASSERT_EQ(host->QvrReport()->Tag, FormKind::PIT37);
        TKreatorDaneNode& g = *host->Data().GetGlobalNode();
        ASSERT_TRUE(g.GetBool(QStringLiteral("malzonek_wybr")));
        ASSERT_EQ(g.GetString(QStringLiteral("mal_PESEL_NIP")), QStringLiteral("82031545673"));
        ASSERT_EQ(g.GetString(QStringLiteral("pod_Nazwisko")), QStringLiteral("Żółkiewski & <Syn> \"Ąę\""));
    }
    // A person of the set's couple, living where the set says.
    static TPersonRecord couple(const QString& surname, const QString& name, const QString& pesel, const QDate& born)
    {
        TPersonRecord p;
        p.Nazwisko = surname;
        p.Imie1 = name;
        p.Pesel = pesel;
        p.PeselNip = pesel;
        p.DataUr = born;
        p.UrzadSk = QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW");
        p.Address = {QStringLiteral("POLSKA"), QStringLiteral("MAZOWIECKIE"), QStringLiteral("M. ST. WARSZAWA"),
                     QStringLiteral("M. ST. WARSZAWA"), QStringLiteral("Puławska"), QStringLiteral("12A"),
                     QStringLiteral("4"), QStringLiteral("Warszawa"), QStringLiteral("02-515"), QStringLiteral("Warszawa")};
        return p;
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        SetProgramFolder(QString());
    }

    static void shoot(QWidget& w, const char* name)
    {
        w.grab().save(zen::test::artefactDir(QStringLiteral("efiling")) + QLatin1Char('/') + QLatin1String(name));
    }
    static QString rowText(TfrmEDeklaracje_okno& w, int column)
    {
        return w.gridEDeklaracje->text(w.gridEDeklaracje->currentRow(), column);
    }

    // The print window's preview of a filing printout, shot, and the
    // printout saved as a PDF file into `pdf`.
    void answerPrintPreviewAndPdf(TwzDruk& print, const char* picture, const QString& pdf)
    {
        EXPECT_FALSE(print.IsGroupVisible(DrukGrupa::RodzajPapieru));
        modal.answers.push_front([picture](QDialog& w) {
            auto& preview = dynamic_cast<TfrmDrukPodglad&>(w);
            EXPECT_EQ(preview.PageCount(), 1);
            shoot(preview, picture);
        });
        print.btnPodglad->click();
        EXPECT_TRUE(print.ExportPdf(pdf, false, false));
        print.btnAnuluj->click();
    }

    // The caution accepted and remembered; the signing window walked with a
    // test certificate to the sending; `onSent` sees its last page. Unless
    // `onSent` printed the summary, closing the window asks to print it and
    // the answer "Tak" shows the summary of the signed document.
    void answerSending(std::function<void(TFOknoEPodpis&)> onSent = {})
    {
        modal.answers.push_back([](QDialog& w) {
            auto& caution = dynamic_cast<TfrmAkceptujePouczenDeklaracji&>(w);
            EXPECT_EQ(caution.Kind(), FormKind::PIT37);
            EXPECT_EQ(caution.cbZapamietaj->text(), QStringLiteral("zapamiętaj dla PIT-37"));
            shoot(caution, "caution.png");
            caution.cbZapamietaj->setChecked(true);
            caution.bDalej->click();
        });
        modal.answers.push_back([this, onSent](QDialog& w) {
            auto& signing = dynamic_cast<TFOknoEPodpis&>(w);
            EXPECT_TRUE(signing.lblTestowy->isVisible());
            EXPECT_EQ(signing.lblNazwyZalacznikow->text(), QStringLiteral("PIT_O"));
            modal.answers.push_front([this](QDialog& w) {
                auto& file = dynamic_cast<TfrmCertyfikat&>(w);
                file.edPlik->setText(f.certificate.file);
                file.bDalej->click();
            });
            modal.answers.insert(modal.answers.begin() + 1, [this](QDialog& w) {
                auto& password = dynamic_cast<TfrmCertyfikat&>(w);
                ASSERT_NE(password.edHaslo, nullptr);
                EXPECT_EQ(password.edHaslo->echoMode(), QLineEdit::Password);
                password.edHaslo->setText(QString::fromUtf8(f.certificate.password));
                password.bDalej->click();
            });
            signing.bDalej->click(); // "Podpisz urządzeniem"
            ASSERT_EQ(signing.noteMain->currentIndex(), 1);
            // After signing, the reminder as the program has always written it.
            EXPECT_EQ(signing.lPomoc->text(), QStringLiteral("Upewnij się, że masz dostęp do intenetu. Aby wysłać dokument "
                                                             "do Urzędu Skarbowego wybierz [Wyślij do Urzędu]"));
            signing.bDalej->click(); // "Wyślij na serwer testowy"
            ASSERT_EQ(signing.noteMain->currentIndex(), 2);
            EXPECT_TRUE(signing.btnDrukuj->isVisible());
            shoot(signing, "signing_sent.png");
            if (onSent)
                onSent(signing);
            const bool printed = signing.SummaryPrinted;
            const qsizetype messages = f.services->messages.messages.size();
            bool summaryShown = false;
            if (!printed) {
                f.services->messages.answers.push_back(1);
                modal.answers.push_front([&](QDialog& w) {
                    summaryShown = true;
                    auto& print = dynamic_cast<TfrmDrukDeklaracja&>(w);
                    ASSERT_EQ(print.Job().ReportCount(), 1);
                    TQvrReport& page = print.Job().Report(0);
                    EXPECT_EQ(page.FindCell(QStringLiteral("kom_nr_referencyjny"))->GetValueAsString(),
                              signing.lblNumerReferencyjny->text());
                    // Signed with a certificate: no authorisation data.
                    EXPECT_TRUE(page.FindCell(QStringLiteral("kom_dane_nip_pesel"))->GetValueAsString().isEmpty());
                    EXPECT_TRUE(page.FindCell(QStringLiteral("kom_dane_kwota_poprz"))->GetValueAsString().isEmpty());
                    print.btnAnuluj->click();
                });
            }
            signing.bDalej->click(); // "Zakończ i pobierz UPO"
            EXPECT_EQ(summaryShown, !printed);
            const QStringList texts = f.services->messages.texts().mid(messages);
            EXPECT_EQ(texts, printed ? QStringList() : QStringList{PrintSummaryQuestion});
        });
    }

    zen::test::FilingFixture f;
    FilingModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

} // namespace

TEST_F(EDeclarationsWindow, CreateSignSendFetchShowAndPrintTheReceipt)
{
    QString reference;
    QString receiptPdf;
    bool windowSeen = false;
    modal.answers.push_back([&](QDialog& w) {
        windowSeen = true;
        auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
        // The e-declaration of the shown form was made before the window opened.
        ASSERT_EQ(list.gridEDeklaracje->rowCount(), 1);
        EXPECT_EQ(rowText(list, 1), QStringLiteral("PIT-37"));
        EXPECT_EQ(list.lbZalaczniki->count(), 1);
        EXPECT_FALSE(list.dbedRef->isVisible());
        shoot(list, "edeclarations_created.png");

        // Sending to the test gateway is the user's visible choice.
        ASSERT_TRUE(list.cbSerwerTestowy->isVisible());
        list.cbSerwerTestowy->setChecked(true);
        answerSending([&](TFOknoEPodpis& signing) { reference = signing.lblNumerReferencyjny->text(); });
        modal.answers.push_back([&](QDialog& w) {
            auto& receipt = dynamic_cast<TfrmUPOShow&>(w);
            EXPECT_TRUE(receipt.ReceiptMode);
            EXPECT_EQ(receipt.lblIdentzfikator->text(), reference);
            EXPECT_EQ(receipt.lblInfoDeklaracja->text(), QStringLiteral("PIT-37"));
            shoot(receipt, "receipt.png");
            // The receipt goes to the print window, which holds its page
            // filled from the receipt and saves it as a PDF file.
            modal.answers.push_back([&](QDialog& w) {
                auto& print = dynamic_cast<TfrmDrukPotwierdzenie&>(w);
                EXPECT_TRUE(print.OutputName.startsWith(QStringLiteral("UPO dla "))) << qPrintable(print.OutputName);
                // A receipt's print offers what applies to its one page:
                // quality, size, orientation and the binding margin.
                for (int group : { DrukGrupa::RodzajPapieru, DrukGrupa::Marginesy, DrukGrupa::DataDruku,
                                   DrukGrupa::Szarosci, DrukGrupa::Komentarz, DrukGrupa::OpcjeDodatkowe })
                    EXPECT_FALSE(print.IsGroupVisible(group)) << group;
                for (int group : { DrukGrupa::JakoscDruku, DrukGrupa::RozmiarPapieru, DrukGrupa::Orientacja,
                                   DrukGrupa::MarginesOprawa })
                    EXPECT_TRUE(print.IsGroupVisible(group)) << group;
                ASSERT_EQ(print.Job().ReportCount(), 1);
                // The printer's job carries the printout's name.
                EXPECT_EQ(print.Job().Title(), print.OutputName);
                TQvrReport& page = print.Job().Report(0);
                EXPECT_EQ(page.FindCell(QStringLiteral("kom_upo_id_dokumentu"))->GetValueAsString(), reference);
                EXPECT_EQ(page.FindCell(QStringLiteral("kom_info_deklaracja"))->GetValueAsString(), QStringLiteral("PIT-37"));
                shoot(print, "receipt_print.png");
                receiptPdf = f.folder.filePath(QStringLiteral("receipt.pdf"));
                EXPECT_TRUE(print.ExportPdf(receiptPdf, false, false));
                print.btnAnuluj->click();
            });
            receipt.bDrukuj->click();
            receipt.btnZamknij2->click();
        });
        list.bWyslij->click();
        // The row shows its reference number and that its receipt is there.
        EXPECT_FALSE(reference.isEmpty());
        EXPECT_EQ(list.dbedRef->text(), reference);
        EXPECT_TRUE(list.dbedRef->isVisible());
        EXPECT_EQ(rowText(list, 4), QStringLiteral("JEST"));
        shoot(list, "edeclarations_sent.png");
        list.btnZamknij->click();
    });
    window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger();
    ASSERT_TRUE(windowSeen);
    EXPECT_TRUE(modal.answers.empty());
    // The checker's information rows were shown before the document was made.
    EXPECT_EQ(modal.checkerInfoShown, 1);
    ASSERT_EQ(f.test->requests().size(), 2);
    EXPECT_EQ(f.test->requests().at(0).operation, QStringLiteral("sendDocument"));
    EXPECT_EQ(f.test->requests().at(1).operation, QStringLiteral("requestUPO"));
    EXPECT_TRUE(f.production->requests().isEmpty());
    EXPECT_TRUE(f.test->problems().isEmpty()) << qPrintable(f.test->problems().join('\n'));
    // The sending and the fetched receipt were told to the maker's usage
    // service, one notice each.
    EXPECT_EQ(f.services->maker.calls.count(QStringLiteral("POST /upo/")), 2);
    ASSERT_FALSE(receiptPdf.isEmpty());
    QFile pdf(receiptPdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // The password never reached a message, and the caution was remembered.
    for (const QString& text : f.services->messages.texts())
        EXPECT_FALSE(text.contains(QString::fromUtf8(f.certificate.password)));
}

TEST_F(EDeclarationsWindow, ARejectedDocumentIsShownAsRejectedAndMadeAgain)
{
    f.test->setReceiptStatus(408, QStringLiteral("Dokument zawiera błędy uniemożliwiające jego przetworzenie"));
    TErrorReportRequest report;
    f.services->services.Support.SendErrorReport = [&](const TErrorReportRequest& r) { report = r; };
    QString messageShown;
    QString messagePdf;
    bool windowSeen = false;
    modal.answers.push_back([&](QDialog& w) {
        windowSeen = true;
        auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
        ASSERT_EQ(list.gridEDeklaracje->rowCount(), 0);
        EXPECT_FALSE(list.bWyslij->isEnabled());
        // The button to press next has the template window's green look.
        const auto look = [](const char* name) {
            TTorvanButton b;
            LendButtonLook(b, QString::fromLatin1(name));
            return b.faceColour();
        };
        EXPECT_EQ(list.btnUtworzPonownie->faceColour(), look("btnUtworzPonownie_green"));
        EXPECT_EQ(list.bWyslij->faceColour(), look("bWyslij"));
        EXPECT_NE(look("bWyslij"), look("bWyslij_green"));
        list.btnUtworzPonownie->click();
        ASSERT_EQ(list.gridEDeklaracje->rowCount(), 1);
        EXPECT_EQ(list.btnUtworzPonownie->faceColour(), look("btnUtworzPonownie"));
        EXPECT_EQ(list.bWyslij->faceColour(), look("bWyslij_green"));
        EXPECT_EQ(list.bPobierzUPO->faceColour(), look("bPobierzUPO"));
        list.cbSerwerTestowy->setChecked(true);
        answerSending();
        modal.answers.push_back([&](QDialog& w) {
            auto& status = dynamic_cast<TfrmUPOShow&>(w);
            EXPECT_FALSE(status.ReceiptMode);
            EXPECT_TRUE(status.memoBlad->isVisible());
            EXPECT_TRUE(status.bDrukuj->isVisible());
            EXPECT_TRUE(status.memoBlad->document()->toHtml().contains(QStringLiteral("color:#d00000"), Qt::CaseInsensitive));
            EXPECT_TRUE(status.memoBlad->toPlainText().contains(QStringLiteral("*408*")));
            // The rejection can be sent to the maker for checking, with the
            // row it is about.
            EXPECT_FALSE(status.btnInfoKwota->isVisible());
            ASSERT_TRUE(status.btnWyslijDoProducenta->isVisible());
            QTest::mouseClick(status.btnWyslijDoProducenta, Qt::LeftButton);
            EXPECT_EQ(report.EDeclarationRowId, list.CurrentRowId());
            EXPECT_TRUE(report.MessageHtml.contains(QStringLiteral("*408*")));
            shoot(status, "receipt_rejected.png");
            // The message is printed as shown, not as a receipt.
            modal.answers.push_back([&](QDialog& w) {
                auto& print = dynamic_cast<TfrmDrukPotwierdzenie&>(w);
                EXPECT_TRUE(print.OutputName.startsWith(QStringLiteral("UPO dla "))) << qPrintable(print.OutputName);
                ASSERT_EQ(print.Job().ReportCount(), 1);
                const TfrxReport& page = *print.Job().Report(0).EngineReport();
                EXPECT_NE(page.FindObject(QStringLiteral("richTresc")), nullptr);
                EXPECT_EQ(page.FindObject(QStringLiteral("kom_upo_id_dokumentu")), nullptr);
                messageShown = status.memoBlad->toPlainText();
                messagePdf = f.folder.filePath(QStringLiteral("message.pdf"));
                answerPrintPreviewAndPdf(print, "receipt_rejected_preview.png", messagePdf);
            });
            status.bDrukuj->click();
            status.btnZamknij2->click();
        });
        list.bWyslij->click();
        EXPECT_EQ(rowText(list, 4), QStringLiteral("BŁĄD"));
        EXPECT_EQ(list.lblKodBledu->text(), QStringLiteral("Status: 408"));
        shoot(list, "edeclarations_rejected.png");

        // A second sending is refused with the advice to make it again...
        list.bWyslij->click();
        EXPECT_TRUE(f.services->messages.texts().constLast().contains(QStringLiteral("usuń ją z listy")));
        // ...and making it again replaces the rejected row.
        list.btnUtworzPonownie->click();
        ASSERT_EQ(list.gridEDeklaracje->rowCount(), 1);
        EXPECT_TRUE(rowText(list, 3).isEmpty());
        EXPECT_TRUE(list.lblKodBledu->text().isEmpty());
        EXPECT_TRUE(f.services->messages.texts().constLast().startsWith(QStringLiteral("e-Deklaracja została zastąpiona")))
            << qPrintable(f.services->messages.texts().constLast());
        list.btnZamknij->click();
    });
    window->Commands().Action(QStringLiteral("btnEDeklaracje"))->trigger();
    ASSERT_TRUE(windowSeen);

    // The printed message holds every line of the message area.
    ASSERT_FALSE(messagePdf.isEmpty());
    if (!popplerInstalled())
        GTEST_SKIP() << "poppler's tools are not installed";
    const QString text = pdfText(messagePdf);
    EXPECT_TRUE(text.contains(QStringLiteral("*408*"))) << qPrintable(text);
    for (const QString& line : messageShown.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString compact;
        for (QChar c : line)
            if (!c.isSpace())
                compact += c;
        EXPECT_TRUE(text.contains(compact)) << qPrintable(compact) << "\n" << qPrintable(text);
    }
    pdfPictures(messagePdf, QStringLiteral("receipt_rejected"));
}

// The summary names the identifier by its length (blanks around it do not
// count); any other length keeps the template's label.
TEST(SendingSummary, TheIdentifierIsLabelledByItsLength)
{
    struct Case {
        const char* identifier;
        const char* label;
    };
    const Case cases[] = {
        {"80010112340", "PESEL:"},
        {" 1234567890 ", "NIP:"},
        {"", "NIP / PESEL:"},
        {"123456789", "NIP / PESEL:"},
        {"800101123401", "NIP / PESEL:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        TSendingSummary summary;
        summary.Authorisation.Identifier = QString::fromLatin1(c.identifier);
        TQvrReport report;
        ASSERT_TRUE(FillSummaryReport(summary, QStringLiteral("tytuł"), report));
        auto* label = dynamic_cast<TfrxMemoView*>(report.EngineReport()->FindObject(QStringLiteral("kom_dane_nip_pesel_lab")));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Text, QString::fromUtf8(c.label));
        EXPECT_EQ(report.FindCell(QStringLiteral("kom_dane_nip_pesel"))->GetValueAsString(), summary.Authorisation.Identifier);
    }
}

// Authorisation data typed in their window: the identity comes from the
// document, the name with "&" and Polish letters reaches the gateway intact,
// and the document sent validates against the authorisation schema.
TEST_F(EDeclarationsWindow, SendingWithAuthorisationData)
{
    QString summaryPdf;
    bool windowSeen = false;
    modal.answers.push_back([&](QDialog& w) {
        windowSeen = true;
        auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
        list.btnUtworzPonownie->click();
        ASSERT_EQ(list.gridEDeklaracje->rowCount(), 1);
        list.cbSerwerTestowy->setChecked(true);
        modal.answers.push_back([](QDialog& w) {
            dynamic_cast<TfrmAkceptujePouczenDeklaracji&>(w).bDalej->click();
        });
        modal.answers.push_back([this, &summaryPdf](QDialog& w) {
            auto& signing = dynamic_cast<TFOknoEPodpis&>(w);
            modal.answers.push_front([](QDialog& w) {
                auto& data = dynamic_cast<TFOknoEPodpis_dane_aut&>(w);
                EXPECT_EQ(data.lNazwisko->text(), QStringLiteral("Żółkiewski & <Syn> \"Ąę\""));
                EXPECT_EQ(data.lOpisNipPesel->text(), QStringLiteral("PESEL"));
                EXPECT_EQ(data.edNIP_PESEL->text(), QStringLiteral("80010112340"));
                data.seKwota->setValue(-1);
                data.bDalej->click(); // refused: below zero
                EXPECT_EQ(data.InsertRequested, 0);
                data.seKwota->setValue(51234.5);
                shoot(data, "authorisation.png");
                data.bDalej->click();
            });
            signing.bWyslijBezPodpisu->click();
            ASSERT_EQ(signing.noteMain->currentIndex(), 3);
            EXPECT_FALSE(signing.btnDrukuj->isVisible());
            signing.bDalej->click();
            ASSERT_EQ(signing.noteMain->currentIndex(), 2);
            // The summary printed from its button holds the data that
            // authorised the document and the reference number.
            modal.answers.push_front([this, &signing, &summaryPdf](QDialog& w) {
                auto& print = dynamic_cast<TfrmDrukDeklaracja&>(w);
                EXPECT_TRUE(print.OutputName.startsWith(QStringLiteral("NR REF dla ")));
                EXPECT_TRUE(print.OutputName.contains(QStringLiteral(" dekl. PIT-37 za rok 2017 - ")))
                    << qPrintable(print.OutputName);
                ASSERT_EQ(print.Job().ReportCount(), 1);
                EXPECT_EQ(print.Job().Title(), print.OutputName);
                TQvrReport& page = print.Job().Report(0);
                const auto cell = [&](const char* name) {
                    return page.FindCell(QString::fromLatin1(name))->GetValueAsString();
                };
                EXPECT_EQ(cell("kom_wybrana_deklaracja"), QStringLiteral("PIT-37"));
                EXPECT_EQ(cell("kom_wybrane_zalaczniki"), QStringLiteral("PIT_O"));
                EXPECT_EQ(cell("kom_dane_nip_pesel"), QStringLiteral("80010112340"));
                EXPECT_EQ(cell("kom_dane_nazwisko"), QStringLiteral("Żółkiewski & <Syn> \"Ąę\""));
                EXPECT_FALSE(cell("kom_dane_imie").isEmpty());
                EXPECT_FALSE(cell("kom_dane_data_ur").isEmpty());
                EXPECT_TRUE(cell("kom_dane_kwota_poprz").startsWith(QStringLiteral("51"))) << qPrintable(cell("kom_dane_kwota_poprz"));
                EXPECT_EQ(cell("kom_nr_referencyjny"), signing.lblNumerReferencyjny->text());
                summaryPdf = f.folder.filePath(QStringLiteral("summary.pdf"));
                answerPrintPreviewAndPdf(print, "summary_preview.png", summaryPdf);
            });
            signing.btnDrukuj->click();
            EXPECT_TRUE(signing.SummaryPrinted);
            signing.bDalej->click(); // no question: the summary was printed
        });
        modal.answers.push_back([](QDialog& w) { dynamic_cast<TfrmUPOShow&>(w).btnZamknij2->click(); });
        list.bWyslij->click();
        list.btnZamknij->click();
    });
    window->Commands().Action(QStringLiteral("menuEdeklaracjePojedyncze"))->trigger();
    ASSERT_TRUE(windowSeen);
    EXPECT_TRUE(f.services->messages.texts().contains(QStringLiteral("Kwota przychodu nie może być mniejsza od zera.")));
    ASSERT_FALSE(f.test->requests().isEmpty());
    const QByteArray sent = f.test->requests().first().document;
    EXPECT_EQ(f.test->requests().first().operation, QStringLiteral("sendUnsignDocument"));
    EXPECT_TRUE(sent.contains(QStringLiteral("<podp:Nazwisko>Żółkiewski &amp; &lt;Syn&gt; \"Ąę\"</podp:Nazwisko>").toUtf8()))
        << sent.right(600).constData();
    EXPECT_TRUE(sent.contains("<podp:Kwota>51234.50</podp:Kwota>"));
    EXPECT_TRUE(CheckDocumentBeforeSending(sent).isEmpty());
    EXPECT_FALSE(f.services->messages.texts().contains(PrintSummaryQuestion));

    // The summary's file: the identifier named as a PESEL, the values printed.
    ASSERT_FALSE(summaryPdf.isEmpty());
    if (!popplerInstalled())
        GTEST_SKIP() << "poppler's tools are not installed";
    const QString text = pdfText(summaryPdf);
    for (const char* printed : {"PESEL:", "80010112340", "Żółkiewski", "PIT_O", "PODSUMOWANIEWYSYŁKI"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(printed))) << printed << "\n" << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("NIP/PESEL:")));
    pdfPictures(summaryPdf, QStringLiteral("summary"));
}

// The checker's e-declaration checks run before the document is made: an
// identifier the Ministry's schemas would refuse stops it, and the window
// does not open.
TEST_F(EDeclarationsWindow, TheCheckerStopsACreationWithErrors)
{
    window->WizardHost()->QvrReport()->FindCell(QStringLiteral("kom_pit37_NIP_PESEL_podatnik"))->SetValueAsString(QStringLiteral("8001011234"));
    window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger();
    EXPECT_FALSE(modal.shown.contains(QStringLiteral("frmEDeklaracje_okno")));
    EXPECT_TRUE(f.services->messages.texts().contains(QStringLiteral(
        "E-Deklaracji nie utworzono!\r\nW bieżącej deklaracji wykryto błędy. \r\nPopraw je najpierw a następnie utwórz "
        "e-Deklaracje.")))
        << qPrintable(f.services->messages.texts().join('\n'));
    QSqlQuery q(f.database.Database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM E_DEKLARACJA")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// Sorting by a column title, printing a row's stored forms and deleting it.
TEST_F(EDeclarationsWindow, SortPrintAndDeleteRows)
{
    const qint64 other = f.AddPit37Row(QStringLiteral("Abacki"), QStringLiteral("80010112345"));
    ASSERT_GE(other, 0);
    f.SetColumn(other, "DATA_WYS", QStringLiteral("2018-04-03T09:05:07"));
    bool windowSeen = false;
    modal.answers.push_back([&](QDialog& w) {
        windowSeen = true;
        auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
        list.btnUtworzPonownie->click();
        ASSERT_EQ(list.gridEDeklaracje->rowCount(), 2);

        // Sending dates sort as written: the never-sent row first, then by time.
        list.gridEDeklaracjeTitleClick(3);
        EXPECT_EQ(list.gridEDeklaracje->HeaderText(3), QStringLiteral("Data wysyłki ↓"));
        EXPECT_TRUE(list.gridEDeklaracje->text(0, 3).isEmpty());
        list.gridEDeklaracjeTitleClick(3);
        EXPECT_EQ(list.gridEDeklaracje->HeaderText(3), QStringLiteral("Data wysyłki ↑"));
        EXPECT_EQ(list.gridEDeklaracje->text(0, 3), QStringLiteral("2018-04-03 09:05:07"));
        list.gridEDeklaracjeTitleClick(0);
        EXPECT_EQ(list.gridEDeklaracje->HeaderText(3), QStringLiteral("Data wysyłki"));
        EXPECT_TRUE(list.gridEDeklaracje->text(0, 0).startsWith(QStringLiteral("Abacki")));

        // The made row's forms go to the print window, saved from it as a
        // PDF file.
        list.gridEDeklaracje->setCurrentCell(1, 0);
        ASSERT_TRUE(list.btnPodglad->isEnabled());
        const QString pdf = f.folder.filePath(QStringLiteral("forms.pdf"));
        bool printShown = false;
        modal.answers.push_back([&](QDialog& w) {
            auto& print = dynamic_cast<TfrmDrukDeklaracja&>(w);
            printShown = true;
            EXPECT_GE(print.Job().ReportCount(), 1);
            EXPECT_TRUE(print.IsGroupVisible(DrukGrupa::Marginesy));
            EXPECT_FALSE(print.IsGroupVisible(DrukGrupa::DataDruku));
            EXPECT_TRUE(print.ExportPdf(pdf, false, false));
            print.btnAnuluj->click();
        });
        list.btnPodglad->click();
        ASSERT_TRUE(printShown);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5).startsWith("%PDF"));

        // The sent row asks the stronger question, then goes.
        list.gridEDeklaracje->setCurrentCell(0, 0);
        list.btnUsunEDeklaracje->click();
        EXPECT_EQ(list.gridEDeklaracje->rowCount(), 1);
        const QStringList texts = f.services->messages.texts();
        EXPECT_TRUE(texts.at(texts.size() - 2).startsWith(QStringLiteral("Deklaracja została już złożona OFICJALNIE.")));
        EXPECT_TRUE(texts.constLast().startsWith(QStringLiteral("Usunięto e-Deklarację PIT-37 dla Abacki")))
            << qPrintable(texts.constLast());
        list.btnZamknij->click();
    });
    window->Commands().Action(QStringLiteral("btnEDeklaracje"))->trigger();
    ASSERT_TRUE(windowSeen);
}

// A typed reference number is asked at the production gateway, changes no
// row, and an empty one is refused.
TEST_F(EDeclarationsWindow, ReceiptForATypedReference)
{
    bool windowSeen = false;
    modal.answers.push_back([&](QDialog& w) {
        windowSeen = true;
        auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
        modal.answers.push_back([this](QDialog& w) {
            auto& ask = dynamic_cast<TfrmWprowadzRefShow&>(w);
            ask.bSprawdz->click(); // empty: refused, the window stays
            EXPECT_EQ(f.services->messages.texts().constLast(), QStringLiteral("Numer referencyjny e-Deklaracji nie może być pusty."));
            shoot(ask, "typed_reference.png");
            ask.edRef->setText(QStringLiteral("0123456789abcdef0123456789abcdef"));
            ask.bSprawdz->click();
        });
        modal.answers.push_back([](QDialog& w) {
            auto& status = dynamic_cast<TfrmUPOShow&>(w);
            EXPECT_FALSE(status.ReceiptMode);
            EXPECT_TRUE(status.lblInfoPodatnik->text().isEmpty());
            EXPECT_TRUE(status.memoBlad->toPlainText().contains(QStringLiteral("Sprawdź poprawność wpisanego numeru referencyjnego.")));
            status.btnZamknij2->click();
        });
        emit list.bWpiszRef->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(list.gridEDeklaracje->rowCount(), 0);
        list.btnZamknij->click();
    });
    window->Commands().Action(QStringLiteral("btnEDeklaracje"))->trigger();
    ASSERT_TRUE(windowSeen);
    ASSERT_EQ(f.production->requests().size(), 1);
    EXPECT_EQ(f.production->requests().first().refId, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_TRUE(f.test->requests().isEmpty());
}

// A document made before the year after the tax year may be out of date: the
// user is asked first, whether the row keeps this season's or an earlier
// season's way of writing its creation time.
TEST_F(EDeclarationsWindow, AnOldDocumentIsQuestionedBeforeSending)
{
    struct Case {
        const char* created;
        bool asked;
    };
    const Case cases[] = { { "15-12-2017 10:00", true }, { "2017-12-15 10:00", true }, { "2018-01-01 00:00", false } };
    for (const Case& c : cases) {
        const qint64 row = f.AddPit37Row();
        ASSERT_GE(row, 0);
        f.SetColumn(row, "DATA", QString::fromLatin1(c.created));
        f.services->messages.messages.clear();
        modal.shown.clear();
        // "Utworzę ponownie" to the question; a refused caution otherwise.
        modal.answers.push_back([](QDialog& w) {
            auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
            list.bWyslij->click();
            list.btnZamknij->click();
        });
        modal.answers.push_back([](QDialog& w) { dynamic_cast<TfrmAkceptujePouczenDeklaracji&>(w).SCButton1->click(); });
        window->Commands().Action(QStringLiteral("btnEDeklaracje"))->trigger();
        const bool asked = f.services->messages.texts().contains(QStringLiteral(
            "E-Deklaracja została utworzona przed dniem 1 stycznia 2018 i może być nieaktualna.\r\nZalecamy utworzyć "
            "E-Deklarację ponownie przed wysyłką do Urzędu."));
        EXPECT_EQ(asked, c.asked) << c.created;
        EXPECT_EQ(modal.shown.contains(QStringLiteral("frmAkceptujePouczenDeklaracji")), !c.asked) << c.created;
        EXPECT_FALSE(modal.shown.contains(QStringLiteral("FOknoEPodpis"))) << c.created;
        modal.answers.clear();
        QSqlQuery q(f.database.Database());
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM E_DEKLARACJA")));
    }
    EXPECT_TRUE(f.test->requests().isEmpty());
    EXPECT_TRUE(f.production->requests().isEmpty());
}
