#pragma once
// The instruction film: the maker's film page in an embedded browser. The
// page is loaded on showing and loaded again on closing, so that whatever it
// plays stops with the window.
#include "wzShow_U.h"

#include <QUrl>

class QWebEngineView;

class TfrmFilmShow : public TwzShow {
    Q_OBJECT
public:
    // `filmPage`: the maker's page "video.php" with the tax year as "rok".
    TfrmFilmShow(TModalWindows* modal, const QUrl& filmPage, QWidget* parent = nullptr);

    QWebEngineView* WebBrowser = nullptr;
    const QUrl FilmPage;

protected:
    void FormShow() override;
    void done(int result) override;
};
