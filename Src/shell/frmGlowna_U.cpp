#include "frmGlowna_U.h"

TfrmGlowna::TfrmGlowna(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmGlowna"));
    setWindowTitle(QStringLiteral("Zenobar"));
    resize(1024, 720);
}
