// The help buttons of the business road, clicked on the program's own
// window as a user clicks them: a law-help button of the documentation
// statement opens the help window on its topic's page, a link button of the
// social contributions step opens the maker's page about them in the web
// browser. The steps with their buttons are photographed.
#include "ProgramEnvironment_U.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmHelpShow_U.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The maker's site at an address, its pages named under it; nothing is
// fetched from it.
class MakerAtAnAddress : public TMakerServices {
public:
    // The site always has an address, so link buttons get one to show. Address drops the form
    // fields, so the tooltip checked later is the bare path joined to the host.
    bool HasAddress() const override { return true; }
    QUrl Address(const QString& path, const TFormFields&) const override
    {
        return QUrl(QStringLiteral("https://producent.example") + path);
    }
    // Get and PostForm fail and OpenPage does nothing, so only the URL opener set in SetUp can add
    // to the opened list.
    bool Get(const QString&, const TFormFields&, QByteArray*) override { return false; }
    bool PostForm(const QString&, const TFormFields&) override { return false; }
    void OpenPage(const QString&, const TFormFields&) override {}
};

// The program over a fresh database with one taxpayer, the help file beside
// it and the maker's site at an address; the web browser is the test's.
class BusinessStepButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is set before the help file is copied under it, so the help window
        // finds help/zenobar_2017.html there.
        SetProgramFolder(m_dir.path());
        const QString help = QDir(m_dir.path()).filePath(QStringLiteral("help/zenobar_2017.html"));
        QDir().mkpath(QFileInfo(help).absolutePath());
        ASSERT_TRUE(QFile::copy(zen::test::sourceDir() + QStringLiteral("/resources/help/zenobar_2017.html"), help));
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        // Every dictionary comes back as an empty root, so no dictionary entries exist during the
        // test.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        // ID_ADRES 1 points at the address row inserted just before, which is the first row of the
        // fresh table.
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalczyk', 'Anna', '80010112345', '80010112345', '1980-01-01', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        // The services hold the fixture's options, open-set state, message box and maker site,
        // which are declared before them and so outlive them.
        services = std::make_unique<TProgramServices>(options, openSet, messages, maker, db.get(), QStringLiteral("0.1.0.0"));
        services->ReadSettings();
        // The modal-window answerer is installed before the main window is built over these
        // services.
        services->Modal = &modal;
        // Links go into the opened list instead of a real browser; returning true reports the
        // opening as done.
        SetUrlOpener([this](const QString& address) {
            opened << address;
            return true;
        });
        window = std::make_unique<TfrmGlowna>(*services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        // The window must be active and exposed before simulated mouse clicks can reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        walk = std::make_unique<shelltest::WizardWalk>(*window, modal);
    }
    void TearDown() override
    {
        // The walk drives the window, so it goes first; the window goes before the services it was
        // built over.
        walk.reset();
        window.reset();
        // Pending events are processed before the services they may use are destroyed.
        QApplication::processEvents();
        services.reset();
        if (db)
            db->Close();
        // The opener captures this fixture, so it is cleared before the fixture dies.
        SetUrlOpener({});
        SetProgramFolder(QString());
    }
    void screenshot(QWidget& w, const QString& name)
    {
        // Pending repaints are processed first so the grab shows the current step.
        QApplication::processEvents();
        w.grab().save(QDir(zen::test::artefactDir(QStringLiteral("business_step_buttons"))).filePath(name + QStringLiteral(".png")));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    TOpcjeProgramu options;
    TOpenSetState openSet;
    zen::test::AnsweringMessageBox messages;
    MakerAtAnAddress maker;
    std::unique_ptr<TProgramServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::unique_ptr<shelltest::WizardWalk> walk;
    QStringList opened;
};

} // namespace

TEST_F(BusinessStepButtons, ALawHelpButtonOpensItsPageAndALinkButtonTheMakersPage)
{
    // A click near the top-left corner of the new-set tile starts a new set.
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk->startWizard(QStringLiteral("Kowalczyk"), 0);
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_pozarolnicza_ogolna"));
    walk->next();
    // Pressing Next at most 30 times must reach the business step.
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_DzialalnoscGospodarcza"), 30));
    // One business is entered, so the statement step follows within five presses.
    walk->count(QStringLiteral("kre_DzialalnoscGospodarcza_ster_pit36_liczba_dzialalnosci"), 1);
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_DzialalnoscOswiadczenie"), 5));

    auto* law = walk->control<TTorvanButton>(QStringLiteral("kre_DzialalnoscOswiadczenie_par_Art_25_a_ust_7"));
    ASSERT_NE(law, nullptr);
    EXPECT_TRUE(law->isVisible());
    // The pointing-hand cursor marks the button as clickable.
    EXPECT_EQ(law->cursor().shape(), Qt::PointingHandCursor);
    screenshot(*window, QStringLiteral("01_statement_law_help"));
    QTest::mouseClick(law, Qt::LeftButton);
    TfrmHelpShow* help = window->HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The help page loads asynchronously, so the test waits up to 30 s for the page named by the
    // topic and its title; on failure it prints the title it got.
    EXPECT_EQ(help->CurrentTopic, QStringLiteral("Art_25_a_ust_7"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return help->WebBrowser->url().query() == QLatin1String("Art_25_a_ust_7.htm")
                   && help->WebBrowser->title() == QStringLiteral("Oświadczenie o sporządzeniu dokumentacji podatkowej");
        },
        30000))
        << help->WebBrowser->title().toStdString();
    screenshot(*help, QStringLiteral("02_help_on_its_topic"));
    // The help window is closed before the wizard goes on.
    help->btnClose->click();

    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_OdliczenieSkladekSpolecznych"), 30));
    auto* link = walk->control<TTorvanButton>(QStringLiteral("kre_OdliczenieSkladekSpolecznych_link_numer_1"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible()) << "the taxpayer's PIT-36 panel";
    // The tooltip is the maker's address for the regulations path.
    EXPECT_EQ(link->toolTip(), QStringLiteral("https://producent.example/przepisy/skladki-spoleczne"));
    screenshot(*window, QStringLiteral("03_contributions_buttons"));
    QTest::mouseClick(link, Qt::LeftButton);
    // Exactly one address is opened; unlike the tooltip, it carries the year and source query.
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://producent.example/przepisy/skladki-spoleczne?rok=2017&from=infoLink")});
    // No message box appeared during the whole run.
    EXPECT_TRUE(messages.messages.isEmpty());
}
