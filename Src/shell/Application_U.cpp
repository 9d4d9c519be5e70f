#include "Application_U.h"

#include "frmGlowna_U.h"

#include <QApplication>

int RunApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Zenobar"));
    TfrmGlowna window;
    window.show();
    return app.exec();
}
