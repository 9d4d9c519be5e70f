// The windows this program shows most, at the smallest screen it supports
// (1024x768) and at a large one (1920x1080), each on a screen of that size
// (the test program runs itself once per screen): every button's and label's
// text whole, pictures written to build/artefacts/screens for a look. The main
// window on its start page, a wizard step (the PIT-11 card), the end step,
// the forms tab, the signing window on both of its pages, the checker's
// information window with long messages and the print preview of a PIT-37.
#include "DrukZadanie_U.h"
#include "ProgramLocale_U.h"
#include "TestForms.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanMessagesList.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "OknoEPodpis_U.h"
#include "frmDrukPodglad_U.h"
#include "sprawdzaczInfo_U.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The screen sizes checked. OnScreensOfBothSizes starts the test program once per entry, so a size
// added here gets its own child run and its own set of pictures.
const QSize Sizes[] = {QSize(1024, 768), QSize(1920, 1080)};

// Gives both the ZEN_TEST_SCREEN value and each picture's file suffix: QSize(1024, 768) becomes
// "1024x768", which givenScreen splits back on the 'x'.
QString sizeName(QSize s) { return QString::number(s.width()) + u'x' + QString::number(s.height()); }

// The screen this run of the test program was given ("1024x768"), invalid
// in the ordinary run, where the windows would be held to the platform's
// default screen.
QSize givenScreen()
{
    // A value that does not split into exactly two parts gives an invalid QSize, and the
    // ScreenSizes tests then skip.
    const QStringList wh = qEnvironmentVariable("ZEN_TEST_SCREEN").split(u'x');
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

// Pending events are processed first so layout and paint changes made just before the call show up
// in the grab. The picture goes under artefactDir("screens") as "<name>.png". A failed save fails
// only this expectation, with the path, and the test goes on.
void save(QWidget* w, const QString& name)
{
    QApplication::processEvents();
    const QString path = QDir(zen::test::artefactDir(QStringLiteral("screens"))).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
}

// The texts of the window's visible buttons and one-line labels that do not
// fit their widgets.
QStringList cutTexts(QWidget* window)
{
    // Each entry is "objectName: text", so a failing expectation names the widget whose text is
    // cut.
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty() || b->width() <= 0)
            continue;
        QString text = b->text();
        // The '&' mnemonic markers are not drawn, so they are left out of the measured width. The
        // report still shows the original text.
        text.remove(u'&');
        // The program's button wants its caption and 12 pixels each side.
        const bool cut = qobject_cast<TTorvanButton*>(b) ? b->width() < b->sizeHint().width() - 24
                                                          : b->fontMetrics().horizontalAdvance(text) > b->width();
        // Example for a TTorvanButton whose sizeHint is 124 wide: its caption needs 100, so it is
        // reported only when the button is narrower than 100.
        if (cut)
            out << b->objectName() + QStringLiteral(": ") + b->text();
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // Word-wrapped, rich or multi-line labels, and any text with '<', are skipped. Their drawn
        // width is not one line's horizontalAdvance.
        if (!l->isVisibleTo(window) || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText
            || l->text().contains(u'<') || l->text().contains(u'\n'))
            continue;
        // One pixel of slack. With a 200-pixel contents rect, text 201 wide passes and text 202
        // wide is reported.
        if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width() + 1)
            out << l->objectName() + QStringLiteral(": ") + l->text();
    }
    return out;
}

// Each test gets a fresh temporary folder as the program folder, a database opened there holding
// one address and one taxpayer, and services whose modal windows are answered by modal.
class ScreenSizes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallProgramLocale(); }
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        // Any dictionary asked for gets the same bare "<Root/>" document, so Open needs no
        // dictionary files.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        // ID_ADRES 1 refers to the address inserted just above, which is the first row in a new
        // database.
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, ID_ADRES) VALUES "
                           "('Kowalski', 'Jan', '80010112345', '80010112345', 1)"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
    }
    void TearDown() override
    {
        // The services are built over db.get(), so they are released before the database closes.
        // The program folder is then cleared so the next test does not inherit it.
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    // Declared first, so it is destroyed last, after the database that lives in it.
    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
};

} // namespace

TEST_F(ScreenSizes, TheMainWindowAndTheWizard)
{
    const QSize size = givenScreen();
    if (!size.isValid())
        GTEST_SKIP() << "runs on a screen of its own size through ScreenSizesRun.OnScreensOfBothSizes";
    // Catches a child run whose platform did not take the screen written for it.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), size);
    {
        TfrmGlowna window(services->services);
        window.resize(size);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        save(&window, QStringLiteral("main_") + sizeName(size));
        EXPECT_EQ(cutTexts(&window), QStringList());

        shelltest::WizardWalk walk(window, modal);
        // Triggers the command named MenuItem7 and lets it settle before the wizard is started for
        // the taxpayer inserted in SetUp.
        window.Commands().Action(QStringLiteral("MenuItem7"))->trigger();
        QApplication::processEvents();
        walk.startWizard(QStringLiteral("Kowalski"), 1);
        ASSERT_TRUE(walk.nextUntil(QStringLiteral("fmKreatorKrok_Pit11")));
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("85432,10"));
        save(&window, QStringLiteral("step_pit11_") + sizeName(size));
        // Only the current step's widgets are checked, not the whole main window around it.
        EXPECT_EQ(cutTexts(walk.step()), QStringList());
        ASSERT_TRUE(walk.nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));
        save(&window, QStringLiteral("step_end_") + sizeName(size));
        EXPECT_EQ(cutTexts(walk.step()), QStringList());
        // Leaving the end step should open the forms tab. That tab is only photographed.
        walk.next();
        ASSERT_TRUE(window.WizardHost()->FormsTabActive());
        save(&window, QStringLiteral("forms_") + sizeName(size));
    }
}

TEST_F(ScreenSizes, TheSigningAndCheckerWindows)
{
    const QSize size = givenScreen();
    if (!size.isValid())
        GTEST_SKIP() << "runs on a screen of its own size through ScreenSizesRun.OnScreensOfBothSizes";
    {
        // A plain widget the size of the screen, used as the parent of each window below.
        QWidget screen;
        screen.resize(size);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

        TFOknoEPodpis signing(services->services, -1, true, &screen);
        signing.show();
        for (const int page : {0, 1}) {
            // The page-change handler is run for each page before it is measured and photographed.
            signing.noteMain->setCurrentIndex(page);
            signing.noteMainPageChanged();
            QApplication::processEvents();
            save(&signing, QStringLiteral("signing_%1_").arg(page) + sizeName(size));
            EXPECT_EQ(cutTexts(&signing), QStringList()) << page;
            // The help label has to be at least as tall as heightForWidth at its current width,
            // which is the height its wrapped text needs.
            EXPECT_GE(signing.lPomoc->height(), signing.lPomoc->heightForWidth(signing.lPomoc->width()))
                << "the help text is cut";
        }
        signing.close();

        TfrmSprawdzaczInfo checker(&modal, &screen);
        const QString longText = QStringLiteral(
            "Suma kwot kosztów dotyczących praw autorskich jest limitowana i nie powinna przekroczyć kwoty 42 764,00 zł; "
            "sprawdź kwoty kosztów w poz. 35 i 61, zanim wyślesz lub wydrukujesz deklarację.\r\nDruga linia wyjaśnienia.");
        checker.mlInformacje->AddMessage(3, QStringLiteral("PIT-37 poz. 35"), longText);
        checker.mlInformacje->AddMessage(3, QStringLiteral("PIT-37 poz. 137"), QStringLiteral("Krótka informacja."));
        checker.show();
        // The short wait lets the list lay out its rows before the row rectangle is measured.
        QTest::qWait(50);
        save(&checker, QStringLiteral("checker_") + sizeName(size));
        // The stored row text must be the whole message, with "\r\n" turned into "\n".
        EXPECT_EQ(checker.mlInformacje->Row(0)->text(1), QString(longText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            << "the whole message";
        const QRect row = checker.mlInformacje->visualItemRect(checker.mlInformacje->Row(0));
        // The long message should wrap, so its row must be at least three font lines high.
        EXPECT_GE(row.height(), checker.mlInformacje->fontMetrics().height() * 3) << "wrapped over several lines";
        EXPECT_EQ(cutTexts(&checker), QStringList());
        checker.close();

        // The preview takes the screen's whole working area.
        std::unique_ptr<TQvrReport> form = zen::test::TemplateForm(FormKind::PIT37);
        TDrukZadanie job;
        job.AddFormWithAnnexes(*form);
        job.Build(false);
        TfrmDrukPodglad preview(services->services, job, &screen);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        QTest::qWait(50);
        EXPECT_EQ(preview.size(), size);
        save(&preview, QStringLiteral("preview_") + sizeName(size));
        EXPECT_EQ(cutTexts(&preview), QStringList());
        preview.close();
    }
}

// The windows' tests above, each size on an offscreen screen of that size.
TEST(ScreenSizesRun, OnScreensOfBothSizes)
{
    // Holds one JSON screen description per size for the duration of the loop.
    QTemporaryDir dir;
    for (const QSize size : Sizes) {
        SCOPED_TRACE(sizeName(size).toStdString());
        // One screen at the origin, at 96 dpi and device pixel ratio 1, so sizes seen in the child
        // are the given pixel sizes.
        const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("Ekran")}, {QStringLiteral("x"), 0},
                                 {QStringLiteral("y"), 0}, {QStringLiteral("width"), size.width()},
                                 {QStringLiteral("height"), size.height()}, {QStringLiteral("logicalDpi"), 96},
                                 {QStringLiteral("logicalBaseDpi"), 96}, {QStringLiteral("dpr"), 1}};
        const QString config = dir.filePath(sizeName(size) + QStringLiteral(".json"));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{screen}}}).toJson());
        file.close();

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt's offscreen platform reads its screens from this configfile.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        // Without this variable the child's ScreenSizes tests skip.
        env.insert(QStringLiteral("ZEN_TEST_SCREEN"), sizeName(size));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The child reruns this same executable, filtered to ScreenSizes.*, so it does not start
        // ScreenSizesRun again.
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ScreenSizes.*")});
        // Each size may take up to 300000 ms. A longer run fails the assertion.
        ASSERT_TRUE(run.waitForFinished(300000));
        const QString out = QString::fromLocal8Bit(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
        // Exit code 0 alone would also come from a child where both tests skipped, so the passed
        // count must show that both actually ran.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << out.toStdString();
    }
}
