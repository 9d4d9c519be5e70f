#include "frmGlowna_U.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

TEST(Startup, MainWindowOpensAndCloses)
{
    TfrmGlowna window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

TEST(Startup, ProgramRunsOffscreen)
{
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    proc.setProcessEnvironment(env);
    proc.start(zen::test::buildDir() + QStringLiteral("/bin/zenobar"), {});
    ASSERT_TRUE(proc.waitForStarted(10000));
    // Still running after a second: it reached its message loop.
    EXPECT_FALSE(proc.waitForFinished(1000));
    proc.terminate();
    EXPECT_TRUE(proc.waitForFinished(10000));
}
