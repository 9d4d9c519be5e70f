// The main window's command table and the services it runs commands with.
#include "Application_U.h"
#include "CalcHost_U.h"
#include "Commands_U.h"
#include "ShellTestSupport.h"
#include "StartTile_U.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTest>

using namespace shelltest;

namespace {

// A main window whose services are the tests' own: its messages are
// answered without any window.
class AnsweredWindow : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(m_dir.path()); }
    void TearDown() override { SetProgramFolder(QString()); }

    QTemporaryDir m_dir;
    zen::test::TestServices m_services;
};

} // namespace

// Every row of the table is a menu item or the command of a control named
// like it, and every command that comes later has a row.
TEST_F(AnsweredWindow, EveryCommandOfTheTableHasItsMenuItemOrControl)
{
    TfrmGlowna w(m_services.services);
    QSet<const QAction*> menuItems;
    for (const QMenu* menu : w.findChildren<QMenu*>())
        for (const QAction* item : menu->actions())
            menuItems.insert(item);
    QStringList unknown;
    for (const TCommandRow& row : w.Commands().Rows()) {
        QAction* a = w.Commands().Action(row.Name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(w.findChild<QAction*>(row.Name), a) << row.Name.toStdString();
        if (!menuItems.contains(a) && !w.findChild<QWidget*>(row.Name))
            unknown << row.Name;
    }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u' ').toStdString();
    for (const QString& name : TfrmGlowna::CommandsNotYetAvailable())
        EXPECT_FALSE(w.Commands().Action(name)->isEnabled()) << name.toStdString();
    EXPECT_THROW(w.Commands().Action(QStringLiteral("MenuItem99")), EUnknownCommand);
}

TEST_F(AnsweredWindow, ControlsAndMenuItemsRunTheirCommandsMessagesAnsweredByTheTest)
{
    TfrmGlowna w(m_services.services);
    QTest::mouseClick(w.pnlWZ, Qt::LeftButton, {}, QPoint(20, 20));
    w.findChild<QAction*>(QStringLiteral("WniosekPITWZ1"))->trigger();
    const QString deadline = QStringLiteral(
        "Termin składania deklaracji PIT-WZ upłynął 16 kwietnia. \r\n\r\nWypełnij deklarację PIT-37 w Kreatorze lub "
        "Aktywnej deklaracji.");
    EXPECT_EQ(m_services.messages.texts(), (QStringList{deadline, deadline}));
    EXPECT_EQ(m_services.messages.messages[0].picture, 1);

    // The end question: "Nie" keeps the window, "Tak" lets it close.
    w.show();
    m_services.messages.answers = {2, 1};
    EXPECT_FALSE(w.FormCloseQuery());
    EXPECT_TRUE(w.FormCloseQuery());
    EXPECT_EQ(m_services.messages.messages.last().text, QStringLiteral("Na pewno zakończyć działanie programu?"));

    // With the service address set, the maker's pages go to the services'
    // maker client.
    zen::test::RecordingMakerServices maker;
    maker.address = true;
    TProgramServices addressed(m_services.options, m_services.openSet, m_services.messages, maker, nullptr,
                               QStringLiteral("0.1.0.0"));
    TfrmGlowna withAddress(addressed);
    withAddress.findChild<QAction*>(QStringLiteral("ePunktKonsultacyjny1"))->trigger();
    EXPECT_EQ(maker.calls, QStringList{QStringLiteral("PAGE /porady/e-punkt-konsultacyjny")});
}

TEST(CommandTable, NamesWithoutARowFailAtOnce)
{
    QWidget owner;
    int runs = 0;
    const std::vector<TCommandRow> rows = {
        {QStringLiteral("Pierwsza1"), QStringLiteral("Pierwsza"), QStringLiteral("podpowiedź"), [&runs] { ++runs; }},
        {QStringLiteral("btnDruga"), {}, {}, [&runs] { runs += 10; }},
        {QStringLiteral("pnlTrzecia"), {}, {}, [&runs] { runs += 100; }},
    };
    EXPECT_THROW(TCommands(&owner, rows, {QStringLiteral("Czwarta1")}), EUnknownCommand);
    EXPECT_THROW(TCommands(&owner, {rows[0], rows[0]}, {}), std::logic_error);

    TCommands commands(&owner, rows, {QStringLiteral("pnlTrzecia")});
    QMenu menu(&owner);
    EXPECT_THROW(commands.AddToMenu(&menu, {QStringLiteral("Pierwsza1"), QStringLiteral("Pierwsz1")}), EUnknownCommand);
    auto* typo = new TTorvanButton(QStringLiteral("x"), &owner);
    typo->setObjectName(QStringLiteral("btnDrgua"));
    EXPECT_THROW(commands.Bind(typo), EUnknownCommand);
    // A command in no menu needs a control of its name.
    EXPECT_THROW(commands.BindControls(&owner), EUnknownCommand);

    auto* button = new TTorvanButton(QStringLiteral("Druga"), &owner);
    button->setObjectName(QStringLiteral("btnDruga"));
    auto* tile = new TStartTile(QStringLiteral("pnlTrzecia"), QStringLiteral("T"), QStringLiteral("O"),
                                QStringLiteral("wz"), &owner);
    commands.BindControls(&owner);
    EXPECT_EQ(menu.actions().value(0), commands.Action(QStringLiteral("Pierwsza1")));
    EXPECT_EQ(commands.Action(QStringLiteral("Pierwsza1"))->toolTip(), QStringLiteral("podpowiedź"));
    commands.Action(QStringLiteral("Pierwsza1"))->trigger();
    button->click();
    EXPECT_EQ(runs, 11);
    // The command that comes later: its tile is drawn unavailable and runs nothing.
    EXPECT_FALSE(tile->isAvailable());
    owner.show();
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(runs, 11);
    // A control follows its command's state.
    commands.Action(QStringLiteral("btnDruga"))->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
}

// The application's services reach the window: the version texts, and the
// gateway settings and outside addresses read from the settings table at
// start.
TEST(Startup, TheWindowGetsTheServicesMadeAtStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(zen::test::buildDir() + QStringLiteral("/bin/opcje.ini"), dir.filePath(QStringLiteral("opcje.ini"))));
    {
        TdmBazaDanych db(dir.path());
        db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db.Open().ok);
        ASSERT_TRUE(db.WriteSetting(QStringLiteral("GatewayAddress"), QStringLiteral("https://127.0.0.1:4431")));
        ASSERT_TRUE(db.WriteSetting(QStringLiteral("GatewayTimeoutSeconds"), QStringLiteral("20")));
        ASSERT_TRUE(db.WriteSetting(QStringLiteral("TemplateRepositoryAddress"), QStringLiteral("http://127.0.0.1:8080")));
        db.Close();
    }
    const int rc = StartProgram(dir.path(), [](TfrmGlowna& w) {
        const TProgramServices& s = w.Services();
        EXPECT_EQ(s.ProgramVersionText, ProgramVersion());
        EXPECT_TRUE(s.ProgramVersionText.startsWith(s.ProgramVersionShort + u'.'));
        EXPECT_EQ(s.ProgramVersionShort.count(u'.'), 2);
        EXPECT_EQ(s.Gateway.GatewayAddress, QStringLiteral("https://127.0.0.1:4431/"));
        EXPECT_EQ(s.Gateway.TestGatewayAddress, QStringLiteral("https://test-bramka.edeklaracje.gov.pl/"));
        EXPECT_EQ(s.Gateway.TimeoutSeconds, 20);
        EXPECT_EQ(s.TemplateRepositoryAddress(), QStringLiteral("http://127.0.0.1:8080/"));
        EXPECT_EQ(s.EDeclarationPortalAddress(), QStringLiteral("http://e-deklaracje.mf.gov.pl/"));
        EXPECT_EQ(s.Database, dmBazaDanych);
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(rc, 0);
}
