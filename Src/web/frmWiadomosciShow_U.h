#pragma once
// The maker's news in an embedded browser. The caller loads the news page
// and sets the news number; with the box "do not show again" ticked, closing
// the window marks the news in the news marks file.
#include "wzShow_U.h"

class QCheckBox;
class QWebEngineView;

class TfrmWiadomosciShow : public TwzShow {
    Q_OBJECT
public:
    // `marksFile`: the plain INI file "kom_pok.pok" of the program folder.
    TfrmWiadomosciShow(TModalWindows* modal, const QString& marksFile, QWidget* parent = nullptr);

    int NewsNumber = 0;
    QWebEngineView* WebBrowser = nullptr;
    QCheckBox* cbKomunikat = nullptr;

    // Writes the mark of a ticked box; closing is never refused.
    void FormCloseQuery();

protected:
    void done(int result) override;

private:
    QString m_marksFile;
};
