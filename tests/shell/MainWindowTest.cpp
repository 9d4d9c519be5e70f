/*
 * Tests of the main window, each built over a temporary program folder whose options file decides
 * which top buttons, start tiles and menu actions show, how the top buttons and banners are laid
 * out, whether images and links are used, and what the information commands and dictionary reload
 * say. The fixture names the application and points the program folder at the test's own folder
 * before any window exists; `open` writes the options first and only then builds the window, since
 * the window reads its setup as it is built. Message boxes are answered by a `ModalAnswerer`, and
 * links go to a recording opener that each test takes away again. The dictionary progress window
 * is tested on its own, with no main window.
 */
#include "ModalHelper.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"
#include "StartTile_U.h"
#include "frmGlowna_U.h"
#include "frmOtwieranieBazyU.h"
#include "dmBazaDanych_U.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QProgressBar>
#include <QTest>

#include <functional>

using namespace shelltest;

namespace {

// A main window over its own program folder (no database: the window does
// not need one to be built and shown).
class MainWindowTest : public ::testing::Test {
protected:
    // Runs before every test, so each window built later sees the same application name and reads
    // its options and images from this test's temporary folder.
    void SetUp() override
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Zenobar 2017"));
        SetProgramFolder(m_dir.path());
    }
    // Clearing the program folder leaves no later test pointing at a folder that is deleted with
    // the fixture.
    void TearDown() override { SetProgramFolder(QString()); }

    // The options are written before the window is constructed, and each call overwrites the
    // previous file. `EXPECT_TRUE` is used instead of `ASSERT_TRUE` because gtest's fatal
    // assertions only work in functions returning void, and this one returns the window.
    std::unique_ptr<TestMainWindow> open(const QString& options, TdmBazaDanych* database = nullptr)
    {
        writeOptions(m_dir.path(), options);
        auto w = std::make_unique<TestMainWindow>(m_dir.path(), database);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // Creates `img` if needed and writes a plain image of the given size. The format follows only
    // the ending: ".bmp" gives BMP, any other name gives PNG bytes, so "a.gif" or "film.swf" hold
    // a PNG. A failed save ends just this helper, not the calling test.
    void writeImage(const QString& name, QSize size)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("img"));
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        // Any content will do for names that are no still picture.
        ASSERT_TRUE(img.save(m_dir.filePath(QStringLiteral("img/") + name), name.endsWith(QLatin1String(".bmp")) ? "BMP" : "PNG"));
    }

    // Holds the options file, the `img` folder and any data file; it is removed with the fixture.
    QTemporaryDir m_dir;
};

// Checks the thirteen top buttons in one fixed order, so comparing the result with an expected
// list checks their order as well as which of them show.
QStringList visibleTopButtons(TfrmGlowna& w)
{
    QStringList names;
    for (TTorvanButton* b : {w.btnPomoc, w.btnNowy, w.btnOtworz, w.btnZapisz, w.btnEDeklaracje, w.btnPrzepisy,
                             w.btnProgramy, w.btnDlaBiznesu, w.btn1procent, w.btnDravina, w.btnDlaPracodawcy,
                             w.btnPFR, w.btnNowyRok})
        if (b->isVisible())
            names << b->objectName();
    return names;
}

// False both when the action is hidden and when no action of that name exists, so a false
// expectation cannot tell the two apart.
bool actionVisible(TfrmGlowna& w, const char* name)
{
    QAction* a = w.findChild<QAction*>(QString::fromLatin1(name));
    return a && a->isVisible();
}

} // namespace

TEST_F(MainWindowTest, OptionsDecideButtonsTilesAndMenuItems)
{
    // `options` is the options file's text, one setting per line; an empty `tiles` list skips the
    // tile check, and `items` pairs an action's object name with whether it should show.
    struct Case {
        const char* options;
        QStringList top;
        QStringList tiles;
        std::vector<std::pair<const char*, bool>> items;
    };
    const QStringList standardTop = {"btnPomoc", "btnNowy", "btnOtworz", "btnZapisz", "btnEDeklaracje", "btnPrzepisy",
                                     "btnProgramy", "btnDlaPracodawcy"};
    // For example, "wersjaInfo=biznes" keeps the standard row but shows btnDlaBiznesu in place of
    // btnProgramy; adding "czyUkrycPozyteczneProgramy=1" takes that button away as well, leaving
    // seven.
    const std::vector<Case> cases = {
        {"", standardTop, {"pnlNowyZestaw", "pnlAktywne", "pnlOtworz", "pnlWZ", "pnlOP"},
         {{"przepisy_PIT37", true}, {"przepisy_PIT37_kalmora", false}, {"przepisy_PD", true},
          {"AktualizujlisteOrganizacjiPoytkuPublicznego1", false}, {"Export1", false}, {"Filminstruktaowy1", true}}},
        {"wersjaInfo=biznes",
         {"btnPomoc", "btnNowy", "btnOtworz", "btnZapisz", "btnEDeklaracje", "btnPrzepisy", "btnDlaBiznesu", "btnDlaPracodawcy"},
         {"pnlNowyZestaw", "pnlAktywne", "pnlOtworz", "pnlWZ", "pnlOP"}, {}},
        {"czyUkrycPozyteczneProgramy=1\nwersjaInfo=biznes",
         {"btnPomoc", "btnNowy", "btnOtworz", "btnZapisz", "btnEDeklaracje", "btnPrzepisy", "btnDlaPracodawcy"}, {}, {}},
        {"czyDravina=1\noppCzyKRSEdytowalnyWracajacyResztaUkryta=1",
         {"btnPomoc", "btnNowy", "btnOtworz", "btnZapisz", "btnEDeklaracje", "btnPrzepisy", "btnProgramy", "btn1procent",
          "btnDravina", "btnDlaPracodawcy"}, {}, {}},
        {"czyBrenvikImportWysylkaMasowaPit37PitO=1", standardTop,
         {"pnlNowyZestaw", "pnlAktywne", "pnlOtworz", "pnlWysylkaMasowa", "pnlImportMasowy"}, {}},
        {"czyInformacjeKalmora=1\nczyUkrycFilmInstruktazowy=1", standardTop, {},
         {{"przepisy_PIT37", false}, {"przepisy_PIT37_kalmora", true}, {"przepisy_poradnik_kalmora", true},
          {"przepisy_PD", true}, {"Filminstruktaowy1", false}}},
        {"oppRodzajKRS=wiele", standardTop, {}, {{"AktualizujlisteOrganizacjiPoytkuPublicznego1", true}}},
        {"oppRodzajKRS=wiele\noppCzyListaKRS=1", standardTop, {}, {{"AktualizujlisteOrganizacjiPoytkuPublicznego1", false}}},
        {"oppRodzajKRS=wiele\noppCzyListaKRS=1\noppMorowyKRSCzyDodatkowaPozycjaSwobodna=1", standardTop, {},
         {{"AktualizujlisteOrganizacjiPoytkuPublicznego1", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        auto w = open(QString::fromUtf8(c.options));
        EXPECT_EQ(visibleTopButtons(*w), c.top);
        // Both lists are sorted before comparing, because `findChildren` order says nothing about
        // where the tiles sit on screen.
        if (!c.tiles.isEmpty()) {
            QStringList tiles;
            for (TStartTile* t : w->findChildren<TStartTile*>())
                if (t->isVisible())
                    tiles << t->objectName();
            QStringList expected = c.tiles;
            tiles.sort();
            expected.sort();
            EXPECT_EQ(tiles, expected);
        }
        for (const auto& [name, visible] : c.items)
            EXPECT_EQ(actionVisible(*w, name), visible) << name;
        // The first visible button starts at 84, the next ones follow 10 pixels apart.
        int x = 84;
        // Walks the expected buttons, not the visible ones; each must start where the previous one
        // ended plus 10, so a button at 84 that is 80 wide puts the next at 174.
        for (const QString& name : c.top) {
            auto* b = w->findChild<TTorvanButton*>(name);
            EXPECT_EQ(b->x(), x) << name.toStdString();
            x = b->x() + b->width() + 10;
        }
    }
}

TEST_F(MainWindowTest, MassFilingOptionGivesTheEDeclarationsButtonItsMenu)
{
    // Both windows share one folder: the second `open` overwrites the options, and the first
    // window, already built, keeps the menu it got.
    auto plain = open(QString());
    EXPECT_EQ(plain->btnEDeklaracje->dropDownMenu(), nullptr);
    auto mass = open(QStringLiteral("stosujWysylkaMasowaEdeklaracje=1"));
    EXPECT_EQ(mass->btnEDeklaracje->dropDownMenu(), mass->acEdeklaracje);
}

TEST_F(MainWindowTest, FullScreenToggles)
{
    auto w = open(QString());
    // After the first showing, `ToggleFullScreen`, a double-click on `SCPanel1` at (300, 15) and
    // `btnFullScreen` each flip the window between maximised and restored.
    EXPECT_TRUE(w->isMaximized()) << "the first showing maximises";
    w->ToggleFullScreen();
    EXPECT_FALSE(w->isMaximized());
    QTest::mouseDClick(w->SCPanel1, Qt::LeftButton, {}, QPoint(300, 15));
    EXPECT_TRUE(w->isMaximized());
    w->btnFullScreen->click();
    EXPECT_FALSE(w->isMaximized());
    // One title bar, the window's own, in both states; its own edges frame
    // the restored window.
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w->isWindow());
    for (QWidget* edge : {w->pnlLeft, w->pnlRight, w->pnlBottom})
        EXPECT_TRUE(edge->isVisible()) << edge->objectName().toStdString();
}

TEST_F(MainWindowTest, DoubleClickOnTheLogoRevealsExport)
{
    auto w = open(QString());
    EXPECT_FALSE(actionVisible(*w, "Export1"));
    QTest::mouseDClick(w->Image2, Qt::LeftButton);
    EXPECT_TRUE(actionVisible(*w, "Export1"));
}

TEST_F(MainWindowTest, BannerStripShowsOnlyStillPicturesThatExist)
{
    struct Case {
        const char* options;
        std::vector<std::pair<const char*, QSize>> files;
        int controls;
    };
    // Expected counts: no setting, a missing file, a .gif file and a .swf file each give no banner
    // control; two existing .bmp files give two.
    const Case cases[] = {
        {"", {}, 0},
        {"baner1=brak.bmp", {}, 0},
        {"baner1=a.gif", {{"a.gif", QSize(100, 60)}}, 0},
        {"baner1=film.swf", {{"film.swf", QSize(100, 60)}}, 0},
        {"baner1=a.bmp\nbaner2=b.bmp", {{"a.bmp", QSize(300, 60)}, {"b.bmp", QSize(200, 60)}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        for (const auto& [name, size] : c.files)
            writeImage(QString::fromLatin1(name), size);
        auto w = open(QString::fromLatin1(c.options));
        int controls = 0;
        int expectedLeft = -1;
        // Empty slots are skipped; each banner control found must start two pixels after the
        // previous control's right edge, the first one setting where the next is expected.
        for (int i = 0; i < TOpcjeProgramu::BannerCount; ++i) {
            const QLabel* b = w->BannerControl(i);
            if (!b)
                continue;
            ++controls;
            if (expectedLeft >= 0)
                EXPECT_EQ(b->x(), expectedLeft) << "2 pixels apart";
            expectedLeft = b->x() + b->width() + 2;
        }
        EXPECT_EQ(controls, c.controls);
        EXPECT_EQ(w->pnlBannerSpons->isVisible(), c.controls > 0);
        // The images go after each case so the next case sees only its own files; the case's
        // window is destroyed when the loop body ends.
        QDir(m_dir.filePath(QStringLiteral("img"))).removeRecursively();
    }
}

TEST_F(MainWindowTest, FooterLogosShareTheirPlace)
{
    struct Case {
        bool logo3, logo4;
        int w3, w4;
    };
    // One logo takes all 250 pixels, two logos split them as 125 each, and no logo leaves both at
    // zero width.
    for (const Case& c : {Case{false, false, 0, 0}, Case{true, false, 250, 0}, Case{false, true, 0, 250},
                          Case{true, true, 125, 125}}) {
        SCOPED_TRACE(testing::Message() << c.logo3 << c.logo4);
        // Cleared first so a logo written for an earlier case cannot show in this one.
        QDir(m_dir.filePath(QStringLiteral("img"))).removeRecursively();
        if (c.logo3)
            writeImage(QStringLiteral("logo3.bmp"), QSize(120, 50));
        if (c.logo4)
            writeImage(QStringLiteral("logo4.bmp"), QSize(120, 50));
        // Only the logo 3 link is set, so logo 3 gets the pointing hand when its image exists, and
        // logo 4 never does.
        auto w = open(QStringLiteral("linkLogoProgram=http://127.0.0.1/3"));
        EXPECT_EQ(w->imgOpcje_logo3->width(), c.w3);
        EXPECT_EQ(w->imgOpcje_logo4->width(), c.w4);
        EXPECT_EQ(w->imgOpcje_logo3->cursor().shape(), c.logo3 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        EXPECT_EQ(w->imgOpcje_logo4->cursor().shape(), Qt::ArrowCursor) << "no link for logo 4";
    }
}

TEST_F(MainWindowTest, InformationCommandsLeaveTheWindowAsItWas)
{
    auto w = open(QString());
    // Every box shown is recorded by its text and closed with button 1, so the commands run
    // through without stopping.
    ModalAnswerer answerer;
    QStringList texts;
    answerer.always([&](QWidget* box) {
        texts << boxText(box);
        pressButton(box, 1);
    });
    w->findChild<QAction*>(QStringLiteral("PIT401"))->trigger();
    QTest::mouseClick(w->findChild<TStartTile*>(QStringLiteral("pnlWZ")), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Od roku 2018 - likwidacja PIT-40!\n\nNowelizacja ustawy")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("fizycznych\u00A0z 9 marca 2017 r.")));
    EXPECT_EQ(texts[1], QStringLiteral("Termin składania deklaracji PIT-WZ upłynął 16 kwietnia. \n\nWypełnij deklarację "
                                       "PIT-37 w Kreatorze lub Aktywnej deklaracji."));
    // Neither command may leave the start page: after both boxes it is still shown.
    EXPECT_TRUE(w->startPage()->isVisible());
    // An unavailable tile ignores clicks.
    QTest::mouseClick(w->findChild<TStartTile*>(QStringLiteral("pnlNowyZestaw")), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(texts.size(), 2);
}

TEST_F(MainWindowTest, LinksOpenWithTheYearAndOnlyWhenSet)
{
    QStringList opened;
    // The recorder captures the local `opened` list by reference, so the opener is reset before
    // the test ends; otherwise a later call would write into a destroyed list.
    SetUrlOpener([&](const QString& u) {
        opened << u;
        return true;
    });
    auto w = open(QStringLiteral("adresSerwisuProducenta=http://127.0.0.1:1/\nlinkLogoPartnerBelka=  "));
    w->findChild<TTorvanButton*>(QStringLiteral("btnLinkWZ"))->click();
    w->findChild<QAction*>(QStringLiteral("Aktualizujprogramrcznie1"))->trigger();
    QTest::mouseClick(w->imgOpcje_logoTorvan, Qt::LeftButton);
    SetUrlOpener({});
    // The order of the expected URLs is the order of the three clicks and triggers above.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://127.0.0.1:1/pit-wz?rok=2017&from=infoLink"),
                                   QStringLiteral("http://127.0.0.1:1/aktualizacja?rok_podatkowy=2017"),
                                   QStringLiteral("http://127.0.0.1:1/")}));
}

TEST_F(MainWindowTest, FooterButtonsHiddenWithoutASet)
{
    auto w = open(QString());
    for (TTorvanSCPanel* b : {w->btnWstecz, w->btnDalej, w->btnWroc, w->btnSprawdz, w->btnWydruk, w->btnEdeklaracjeBottom})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    for (const char* name : {"txt_pfr_kreator", "txt_pfr_aktywne", "imginfo_pfr_kreator", "imginfo_pfr_aktywne"})
        EXPECT_FALSE(w->findChild<QWidget*>(QString::fromLatin1(name))->isVisible()) << name;
}

TEST_F(MainWindowTest, Screenshot)
{
    // The copied file comes from the build's `bin/img` folder; the window is then restored and
    // resized to a fixed size so each saved picture has the same size.
    writeImage(QStringLiteral("placeholder.bmp"), QSize(1, 1)); // keeps the folder
    QFile::copy(zen::test::buildDir() + QStringLiteral("/bin/img/baner1.bmp"), m_dir.filePath(QStringLiteral("img/baner1.bmp")));
    auto w = open(QStringLiteral("baner1=baner1.bmp"));
    w->ToggleFullScreen();
    w->resize(1180, 760);
    QTest::qWait(50);
    const QString dir = zen::test::artefactDir(QStringLiteral("shell"));
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/main_window.png")));
    // The help menu as it drops down.
    w->acPomoc->popup(w->btnPomoc->mapToGlobal(QPoint(0, w->btnPomoc->height())));
    QTest::qWait(50);
    EXPECT_TRUE(w->acPomoc->grab().save(dir + QStringLiteral("/main_window_help_menu.png")));
    w->acPomoc->hide();
}

TEST(DictionaryProgressWindow, BarsFollowTheStepsAndTheWindowIsDrawn)
{
    TfrmOtwieranieBazy w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.SetTitle(QStringLiteral("Aktualizacja bazy systemowej..."));
    // Seven tables with two steps of one each give 2 of 7; 1000 rows with a step of 500 give 500,
    // and a further step of 900 would give 1400 but stops at the maximum, 1000.
    w.StartTables(7);
    w.StepTables(QStringLiteral("Aktualizacja tabeli urzędów skarbowych"), 1);
    w.StepTables(QStringLiteral("Aktualizacja tabeli krajów"), 1);
    w.StartRows(1000);
    w.StepRows(QStringLiteral("Pozostało wierszy: 500"), 500);
    EXPECT_EQ(w.tablesBar()->value(), 2);
    EXPECT_EQ(w.tablesBar()->maximum(), 7);
    EXPECT_EQ(w.rowsBar()->value(), 500);
    w.StepRows(QStringLiteral("Pozostało wierszy: 0"), 900);
    EXPECT_EQ(w.rowsBar()->value(), 1000) << "never past the end";
    // A step of zero leaves the table bar at 2; `StartRows(0)` then brings the rows bar back to
    // zero.
    w.StepTables(QStringLiteral("bez kroku"), 0);
    EXPECT_EQ(w.tablesBar()->value(), 2);
    w.StartRows(0);
    EXPECT_EQ(w.rowsBar()->value(), 0);
    EXPECT_TRUE(w.grab().save(zen::test::artefactDir(QStringLiteral("shell")) + QStringLiteral("/dictionary_progress.png")));
}

// Each step of either bar, and each wait between steps, lets the program take
// the events waiting for it, however soon after the last one it comes.
TEST(DictionaryProgressWindow, EveryStepTakesTheWaitingEvents)
{
    TfrmOtwieranieBazy w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.StartTables(1);
    w.StartRows(3000);
    // The second rows step follows the first at once, so it checks that a step coming straight
    // after another still lets events through.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"rows", [&] { w.StepRows(QStringLiteral("Pozostało wierszy: 2000"), 1000); }},
        {"rows again at once", [&] { w.StepRows(QStringLiteral("Pozostało wierszy: 1000"), 1000); }},
        {"wait", [&] { w.KeepResponsive(); }},
        {"tables", [&] { w.StepTables(QStringLiteral("Aktualizacja tabeli krajów"), 1); }},
    };
    for (const auto& [what, step] : steps) {
        bool taken = false;
        // A queued call runs only when the event loop handles events, so `taken` becoming true
        // during the step proves that the step let waiting events run.
        QMetaObject::invokeMethod(&w, [&taken] { taken = true; }, Qt::QueuedConnection);
        step();
        EXPECT_TRUE(taken) << what;
    }
}

TEST_F(MainWindowTest, BannerAndPartnerBeltClicksOpenTheirLinks)
{
    writeImage(QStringLiteral("a.bmp"), QSize(200, 60));
    writeImage(QStringLiteral("b.bmp"), QSize(200, 60));
    writeImage(QStringLiteral("partnerBelka.bmp"), QSize(300, 40));
    QStringList opened;
    SetUrlOpener([&](const QString& u) {
        opened << u;
        return true;
    });
    // The spaces around "banerLink1" are expected to be trimmed off the URL opened, and the empty
    // "banerLink2" means clicking the second banner opens nothing.
    auto w = open(QStringLiteral("baner1=a.bmp\nbanerLink1= http://127.0.0.1/baner \nbaner2=b.bmp\nbanerLink2=\n"
                                 "linkLogoPartnerBelka=http://127.0.0.1/partner"));
    ASSERT_NE(w->BannerControl(0), nullptr);
    ASSERT_NE(w->BannerControl(1), nullptr);
    QTest::mouseClick(w->BannerControl(0), Qt::LeftButton);
    QTest::mouseClick(w->BannerControl(1), Qt::LeftButton); // no link: nothing
    ASSERT_TRUE(w->imagePelvoBelka->isVisible());
    QTest::mouseClick(w->imagePelvoBelka, Qt::LeftButton);
    SetUrlOpener({});
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://127.0.0.1/baner"), QStringLiteral("http://127.0.0.1/partner")}));
}

// A dictionary reload that fails keeps the old rows and tells the user so.
TEST_F(MainWindowTest, FailedDictionaryReloadIsReported)
{
    TdmBazaDanych db(m_dir.path());
    // The dictionary source returns broken XML, yet the data file still opens; the failure only
    // shows when the reload is triggered below.
    db.SetDictionarySource([](const QString&) { return QByteArray("<SLOWNIK><broken"); });
    ASSERT_TRUE(db.Open().ok);
    auto w = open(QString(), &db);
    ModalAnswerer answerer;
    QStringList texts;
    answerer.always([&](QWidget* box) {
        texts << boxText(box);
        pressButton(box, 1);
    });
    w->findChild<QAction*>(QStringLiteral("AktualizujlistKrajw1"))->trigger();
    // Only the last text is checked, because other boxes may come before the failure report.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().startsWith(QStringLiteral("Nie udało się zaktualizować słownika."))) << texts.last().toStdString();
}
