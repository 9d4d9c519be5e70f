/*
 * Prepares the process before QApplication exists, then runs the application.
 */
#include "Application_U.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareProgramProcess();
    QApplication app(argc, argv);
    return RunApplication(app);
}
