/*
 * Builds the information window for the 1% organisation's page: a frameless text browser fills the
 * content panel and loads the stored address through ShowPageIn each time the window is shown.
 */
#include "frmKomunikat1ProcWiecejShow_U.h"

#include "frmKomunikatZmianaKRSShow_U.h"

#include <QTextBrowser>
#include <QVBoxLayout>

TfrmKomunikat1ProcWiecejShow::TfrmKomunikat1ProcWiecejShow(TModalWindows* modal, const QString& pageAddress,
                                                           QWidget* parent)
    : TwzShow(modal, QStringLiteral("Informacja"), parent), m_address(pageAddress)
{
    setObjectName(QStringLiteral("frmKomunikat1ProcWiecejShow"));
    resize(640, 420 + 26);
    auto* column = new QVBoxLayout(pnlZawartosc);
    column->setContentsMargins(0, 0, 0, 0);
    wbZawartosc = new QTextBrowser(pnlZawartosc);
    wbZawartosc->setObjectName(QStringLiteral("wbZawartosc"));
    wbZawartosc->setOpenExternalLinks(true);
    column->addWidget(wbZawartosc);
}

// The page is loaded on every showing, not once in the constructor.
void TfrmKomunikat1ProcWiecejShow::FormShow() { ShowPageIn(wbZawartosc, m_address); }
