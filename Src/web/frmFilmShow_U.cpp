/*
 * Builds the film dialog with a browser that fills the content panel. The browser loads FilmPage
 * in FormShow and loads it again in done(), before the base class ends the dialog.
 */
#include "frmFilmShow_U.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QWebEngineView>

TfrmFilmShow::TfrmFilmShow(TModalWindows* modal, const QUrl& filmPage, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Film instruktażowy"), parent), FilmPage(filmPage)
{
    setObjectName(QStringLiteral("frmFilmShow"));
    resize(827, 522 + 26);
    auto* layout = new QVBoxLayout(pnlZawartosc);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QWebEngineView(pnlZawartosc);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    layout->addWidget(WebBrowser);
}

void TfrmFilmShow::FormShow() { WebBrowser->load(FilmPage); }

void TfrmFilmShow::done(int result)
{
    WebBrowser->load(FilmPage);
    TwzShow::done(result);
}
