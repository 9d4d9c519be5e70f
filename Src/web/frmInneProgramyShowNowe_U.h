#pragma once
// The offer of the maker's other programs: the local page of the folder
// "inne" of the program folder, with the installation's kind of information
// ("wersjaInfo") as its query.
#include "wzShow_U.h"

#include <QUrl>

class QWebEngineView;

class TfrmInneProgramyShowNowe : public TwzShow {
    Q_OBJECT
public:
    TfrmInneProgramyShowNowe(TModalWindows* modal, const QString& programFolder, const QString& wersjaInfo,
                             QWidget* parent = nullptr);

    // The program folder + "inne/index.html?par=" + the kind ("zwykla" when
    // empty).
    static QUrl OfferPage(const QString& programFolder, const QString& wersjaInfo);

    QWebEngineView* WebBrowser = nullptr;
    TTorvanButton* btnZamknij2 = nullptr;
    const QUrl Page;

protected:
    void FormShow() override;
};
