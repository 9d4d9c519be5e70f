// Entry point of every test executable: a Qt application object exists for the
// whole run, on the offscreen platform unless the caller chose another.
#include <gtest/gtest.h>
#include <QLocale>
#ifdef ZEN_TEST_GUI
#include <QApplication>
#include <unistd.h>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef ZEN_TEST_GUI
    // The embedded browser of the help and web page windows: the graphics
    // contexts shared as the program shares them, and, for a test run as
    // root, the browser's sandbox switched off for this test process only.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    TestApp app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
