// The program from the keyboard alone: Tab reaches the start tiles and the
// footer buttons with a visible focus, Enter and space run a tile, Enter on a
// step is Next, space presses the focused footer button.
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }
    // Tab until the widget has the keyboard; false after `most` presses.
    bool tabTo(QWidget* target, int most = 60)
    {
        for (int i = 0; i < most; ++i) {
            if (QApplication::focusWidget() == target)
                return true;
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    // The focused widget paints differently from the same widget without
    // the keyboard: the focus is visible.
    static bool focusShows(QWidget* w)
    {
        const QImage focused = w->grab().toImage();
        w->clearFocus();
        QApplication::processEvents();
        const QImage plain = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return focused != plain;
    }
    QString step() const { return window->WizardHost() ? window->WizardHost()->Steps().GetCurrentStepName() : QString(); }
    void key(Qt::Key k)
    {
        QWidget* at = QApplication::focusWidget();
        if (!at || !at->isVisible())
            at = window->WizardHost() ? static_cast<QWidget*>(window->WizardHost()) : window.get();
        QTest::keyClick(at, k);
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

} // namespace

TEST_F(Keyboard, TheStartTileAndTheFirstStepsWithoutTheMouse)
{
    ASSERT_TRUE(tabTo(window->pnlNowyZestaw)) << "the wizard tile is reached by Tab";
    EXPECT_TRUE(focusShows(window->pnlNowyZestaw));
    key(Qt::Key_Return);
    ASSERT_NE(window->WizardHost(), nullptr);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Kreator"));

    // Enter on the step is Next.
    key(Qt::Key_Return);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_SposobOpodatkowania"));

    // The footer's buttons are reached by Tab and pressed by space.
    ASSERT_TRUE(tabTo(window->btnWstecz)) << "Back is reached by Tab";
    EXPECT_TRUE(focusShows(window->btnWstecz));
    window->WizardHost()->UpdateActions();
    key(Qt::Key_Space);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_Kreator"));
    ASSERT_TRUE(tabTo(window->btnDalej)) << "Next is reached by Tab";
    window->WizardHost()->UpdateActions();
    key(Qt::Key_Space);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_SposobOpodatkowania"));
}
