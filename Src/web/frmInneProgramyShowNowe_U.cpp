/*
 * Builds the offer window with a browser that fills the content panel. The page address is
 * computed once by OfferPage and loaded in FormShow. A hidden second close button on panTop
 * triggers the same close action as the base window.
 */
#include "frmInneProgramyShowNowe_U.h"

#include "TorvanButton.h"

#include <QFrame>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWebEngineView>

TfrmInneProgramyShowNowe::TfrmInneProgramyShowNowe(TModalWindows* modal, const QString& programFolder,
                                                   const QString& wersjaInfo, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Oferta firmy Melvik"), parent), Page(OfferPage(programFolder, wersjaInfo))
{
    setObjectName(QStringLiteral("frmInneProgramyShowNowe"));
    setWindowTitle(QStringLiteral("Pomoc"));
    resize(1000, 680 + 26);
    auto* mark = new QLabel(QStringLiteral("®"), panTop);
    mark->setObjectName(QStringLiteral("labZnak"));
    mark->setStyleSheet(QStringLiteral("color:#E9F2F9"));
    // The mark is placed from the title label's geometry at this moment, just right of its right
    // edge and 2 px above it. It does not move if the label changes later.
    mark->move(labTytulOkna->x() + labTytulOkna->width() + 1, labTytulOkna->y() - 2);
    auto* layout = new QVBoxLayout(pnlZawartosc);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QWebEngineView(pnlZawartosc);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    layout->addWidget(WebBrowser);
    // A second close button at the top of the page's column.
    btnZamknij2 = new TTorvanButton(QStringLiteral("ZAMKNIJ"), panTop);
    btnZamknij2->setObjectName(QStringLiteral("btnZamknij2"));
    btnZamknij2->hide();
    connect(btnZamknij2, &QPushButton::clicked, this, &TwzShow::actZamknijExecute);
}

QUrl TfrmInneProgramyShowNowe::OfferPage(const QString& programFolder, const QString& wersjaInfo)
{
    QUrl url = QUrl::fromLocalFile(QDir(programFolder).absoluteFilePath(QStringLiteral("inne/index.html")));
    // An empty wersjaInfo gives "inne/index.html?par=zwykla". A value "x" gives "?par=x".
    url.setQuery(QStringLiteral("par=") + (wersjaInfo.isEmpty() ? QStringLiteral("zwykla") : wersjaInfo));
    return url;
}

void TfrmInneProgramyShowNowe::FormShow() { WebBrowser->load(Page); }
