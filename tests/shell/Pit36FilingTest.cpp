// A PIT-36 filed from the program's own windows against the loopback stand-in
// gateway: the set made through the active declarations with its PIT/B
// annex, the e-declaration made from the form view after the checker's
// information, the caution of the PIT-36, the signature with a test
// certificate, the sending to the test gateway, and the receipt fetched and
// shown.
#include "Cells_PIT36.h"
#include "Cells_PITB.h"
#include "DeklaracjeLista_U.h"
#include "EDeklaracjeGrid_U.h"
#include "EDeklaracje_okno_U.h"
#include "FilingFixture.h"
#include "KreatorDane_U.h"
#include "OknoEPodpis_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "StartTile_U.h"
#include "TorvanButton.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "Typing.h"
#include "dmBazaDanych_U.h"
#include "fmKreatorKrok_WyborDeklaracji_U.h"
#include "fmKreatorKrok_WyborPodatnika_U.h"
#include "frmAkceptujePouczenDeklaracji_U.h"
#include "frmCertyfikat_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmPodatnicyBrow_U.h"
#include "frmUPOShow_U.h"
#include "sprawdzaczInfo_U.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The checker's information window (a PIT-36 has no rules yet, so each run
// says so) is answered "Kontynuuj" wherever it comes.
class FilingModalWindows : public zen::test::AnsweringModalWindows {
public:
    // Every modal window goes through the base class's queued answers except the checker's
    // information window, which is answered here each time it appears. That keeps the queue in
    // step however many times the checker runs.
    int ShowModal(QDialog& window) override
    {
        // For any other window type the cast gives null, and the window goes to the base class,
        // which answers in queue order.
        auto* info = dynamic_cast<TfrmSprawdzaczInfo*>(&window);
        if (!info)
            return AnsweringModalWindows::ShowModal(window);
        // The window is recorded in `shown` the same way as the windows the base class answers.
        shown << window.objectName();
        ++checkerInfoShown;
        // The window is shown only for the click and then hidden. Its result() after the click is
        // returned as if the modal loop had ended.
        window.show();
        info->bWyslijBezPodpisu->click();
        window.hide();
        return window.result();
    }
    // This is a count rather than a flag because the checker can run more than once in one send.
    // The test only requires at least one.
    int checkerInfoShown = 0;
};

// Saves a grab of the widget into the efiling artefact folder under a pit36_ prefix, so
// "caution.png" becomes pit36_caution.png.
void shoot(QWidget& w, const char* name)
{
    w.grab().save(zen::test::artefactDir(QStringLiteral("efiling")) + QStringLiteral("/pit36_") + QLatin1String(name));
}

} // namespace

TEST(Pit36Filing, CreateCheckSignSendAndShowTheReceipt)
{
    // The fixture supplies the database, the services, the test certificate and the test and
    // production gateways. A non-empty error means it failed to build, so nothing below can run.
    zen::test::FilingFixture f;
    ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
    // The program folder points at the fixture's folder until it is cleared at the end of the
    // test.
    SetProgramFolder(f.folder.path());
    FilingModalWindows modal;
    // From here on every modal window the program opens is answered by `modal`.
    f.services->services.Modal = &modal;
    {
        QSqlQuery q(f.database.Database());
        // The taxpayer below is bound to ID_ADRES 1, which expects this address to be the first
        // row of the fresh database.
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAZOWIECKIE', 'M. ST. WARSZAWA', 'M. ST. WARSZAWA', "
                           "'Puławska', '12A', 'Warszawa', '02-515', 'Warszawa')"));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, "
                                             "ID_ADRES) VALUES ('Kowalski', 'Jan', '85071412341', '85071412341', "
                                             "'1985-07-14', ?, ?)")));
        q.addBindValue(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
        q.addBindValue(1);
        ASSERT_TRUE(q.exec());
    }

    auto window = std::make_unique<TfrmGlowna>(f.services->services);
    window->resize(1180, 780);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The wizard's actions are updated before the click so that Dalej reflects the step's current
    // data. processEvents then lets the step change finish before the next check.
    auto next = [&] {
        window->WizardHost()->UpdateActions();
        QTest::mouseClick(window->btnDalej, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    };

    // The active declarations: the taxpayer from the records, the PIT-36
    // ticked, then the forms.
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    TfrmKreator* host = window->WizardHost();
    ASSERT_NE(host, nullptr);
    auto* taxpayer = qobject_cast<TfmKreatorKrok_WyborPodatnika*>(host->Steps().GetCurrentStep());
    ASSERT_NE(taxpayer, nullptr);
    // The answer is queued before the click that opens the taxpayer list. It selects Kowalski's
    // row and confirms it.
    modal.answers.push_back([](QDialog& w) {
        auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
        list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWISKO"), QStringLiteral("Kowalski")));
        list.btnZatwierdz->click();
    });
    taxpayer->btnListaPodatnik->click();
    QApplication::processEvents();
    next();
    auto* choice = qobject_cast<TfmKreatorKrok_WyborDeklaracji*>(host->Steps().GetCurrentStep());
    ASSERT_NE(choice, nullptr);
    QCheckBox* box = choice->Box(QStringLiteral("cbPit36Podatnik"));
    ASSERT_NE(box, nullptr);
    // A real mouse click near the left edge, at half the box's height, so the box's own click
    // handling runs rather than a bare setChecked.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
    next();
    ASSERT_TRUE(host->FormsTabActive());
    const TDeklaracjeLista& forms = host->Data().Forms();
    // This is the index of person 1's PIT-36 in the set. It is negative if ticking the box did not
    // create the form.
    const int index = forms.IndexOfForm(FormKind::PIT36, 1);
    ASSERT_GE(index, 0);
    TQvrReport& pit36 = *forms.GetForm(index);
    // Pay typed into the form, as the form editor takes it.
    zen::test::TypeAmount(pit36, cells::PIT36::kom_pit36_doch_przych_praca, 60000);
    zen::test::TypeAmount(pit36, cells::PIT36::kom_pit36_doch_koszt_praca, 1335);
    zen::test::TypeAmount(pit36, cells::PIT36::kom_pit36_doch_zaliczka_praca, 5000);
    // Cleared so that `shown` only lists the windows that open from the e-declarations command on.
    modal.shown.clear();

    QString reference;
    bool windowSeen = false;
    bool receiptSeen = false;
    // Answers the e-declarations list window. It then queues answers for the windows its send
    // button opens, in the order they come: the caution, the signing and the receipt.
    modal.answers.push_back([&](QDialog& w) {
        windowSeen = true;
        auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
        // A failed ASSERT here only leaves this lambda, but gtest still records the test as
        // failed.
        ASSERT_EQ(list.gridEDeklaracje->rowCount(), 1);
        EXPECT_EQ(list.gridEDeklaracje->text(list.gridEDeklaracje->currentRow(), 1), QStringLiteral("PIT-36"));
        shoot(list, "edeclarations_created.png");
        // The test-server box must be visible and ticked so the sending goes to the test gateway.
        // The production gateway is later checked to have had no requests.
        ASSERT_TRUE(list.cbSerwerTestowy->isVisible());
        list.cbSerwerTestowy->setChecked(true);

        // The PIT-36's own caution, accepted.
        modal.answers.push_back([](QDialog& w) {
            auto& caution = dynamic_cast<TfrmAkceptujePouczenDeklaracji&>(w);
            EXPECT_EQ(caution.Kind(), FormKind::PIT36);
            EXPECT_EQ(caution.cbZapamietaj->text(), QStringLiteral("zapamiętaj dla PIT-36"));
            EXPECT_TRUE(caution.lblPouczenie->text().startsWith(
                QStringLiteral("W przypadku niewpłacenia w obowiązujących terminach kwot z poz. 224 albo 225")));
            shoot(caution, "caution.png");
            caution.bDalej->click();
        });
        // Signed with the test certificate, sent to the test gateway.
        modal.answers.push_back([&](QDialog& w) {
            auto& signing = dynamic_cast<TFOknoEPodpis&>(w);
            EXPECT_TRUE(signing.lblTestowy->isVisible());
            // The certificate file window and then the password window open during the signing
            // click, before the receipt. They are therefore put ahead of the receipt's answer:
            // push_front puts the file answer first, and inserting at begin()+1 puts the password
            // answer second.
            modal.answers.push_front([&](QDialog& w) {
                auto& file = dynamic_cast<TfrmCertyfikat&>(w);
                file.edPlik->setText(f.certificate.file);
                file.bDalej->click();
            });
            modal.answers.insert(modal.answers.begin() + 1, [&](QDialog& w) {
                auto& password = dynamic_cast<TfrmCertyfikat&>(w);
                ASSERT_NE(password.edHaslo, nullptr);
                password.edHaslo->setText(QString::fromUtf8(f.certificate.password));
                password.bDalej->click();
            });
            // Each Dalej click moves the signing window one page on: signing leads to page 1, and
            // sending leads to page 2.
            signing.bDalej->click(); // "Podpisz urządzeniem"
            ASSERT_EQ(signing.noteMain->currentIndex(), 1);
            signing.bDalej->click(); // "Wyślij na serwer testowy"
            ASSERT_EQ(signing.noteMain->currentIndex(), 2);
            // This reference number is later compared with the list's reference field, the
            // receipt's identifier and the NR_REF stored in the database.
            reference = signing.lblNumerReferencyjny->text();
            shoot(signing, "signing_sent.png");
            // Closing asks whether to print the summary: "Nie".
            f.services->messages.answers.push_back(2);
            signing.bDalej->click(); // "Zakończ i pobierz UPO"
        });
        // The receipt fetched and shown.
        modal.answers.push_back([&](QDialog& w) {
            receiptSeen = true;
            auto& receipt = dynamic_cast<TfrmUPOShow&>(w);
            EXPECT_TRUE(receipt.ReceiptMode);
            EXPECT_EQ(receipt.lblIdentzfikator->text(), reference);
            EXPECT_EQ(receipt.lblInfoDeklaracja->text(), QStringLiteral("PIT-36"));
            shoot(receipt, "receipt.png");
            receipt.btnZamknij2->click();
        });
        // The send click returns only after the caution, signing and receipt windows have all been
        // answered from the queue.
        list.bWyslij->click();
        EXPECT_FALSE(reference.isEmpty());
        EXPECT_EQ(list.dbedRef->text(), reference);
        // Column 4 of the row reads "JEST" once the receipt has been fetched.
        EXPECT_EQ(list.gridEDeklaracje->text(list.gridEDeklaracje->currentRow(), 4), QStringLiteral("JEST"));
        shoot(list, "edeclarations_sent.png");
        list.btnZamknij->click();
    });
    // The whole flow runs inside this trigger, because every window it opens is modal and is
    // answered synchronously.
    window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger();
    // On failure the program's messages are printed, to show why the list window never opened.
    ASSERT_TRUE(windowSeen) << qPrintable(f.services->messages.texts().join('\n'));
    EXPECT_TRUE(receiptSeen);
    // An empty queue shows that every queued answer was used, so each expected window did appear.
    EXPECT_TRUE(modal.answers.empty());
    // The checker said the PIT-36 was not checked before the document was made.
    EXPECT_GE(modal.checkerInfoShown, 1);
    // Exactly two calls reach the test gateway: sendDocument first, then requestUPO.
    ASSERT_EQ(f.test->requests().size(), 2);
    EXPECT_EQ(f.test->requests().at(0).operation, QStringLiteral("sendDocument"));
    EXPECT_EQ(f.test->requests().at(1).operation, QStringLiteral("requestUPO"));
    EXPECT_TRUE(f.production->requests().isEmpty());
    EXPECT_TRUE(f.test->problems().isEmpty()) << qPrintable(f.test->problems().join('\n'));

    // The row sent is the PIT-36 document of the set.
    QSqlQuery q(f.database.Database());
    // Only the first row is read, which assumes the send left a single e-declaration row.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DEKL_GL, NR_REF, TRESC_PODPISANA FROM E_DEKLARACJA")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("PIT-36"));
    EXPECT_EQ(q.value(1).toString(), reference);
    const QString document = q.value(2).toString();
    EXPECT_TRUE(document.contains(QStringLiteral("<KodFormularza kodSystemowy=\"PIT-36 (25)\"")));
    EXPECT_TRUE(document.contains(QStringLiteral("<P_43>60000.00</P_43>")));

    // The window is destroyed and its pending deletions processed before the program folder is
    // cleared.
    window.reset();
    QApplication::processEvents();
    SetProgramFolder(QString());
}
