#pragma once
// The help window: the program's local help pages in an embedded browser.
// One window serves the whole run; it is not modal and stays above the
// program's other windows while the user goes on working. Every window and
// wizard step opens a topic in it through ShowTopic. A help page can hand
// over the KRS number of a public-benefit organisation through
// `window.external.GetPrecis`: the window then closes and the number goes to
// the open set.
#include "wzShow_U.h"

#include <QList>
#include <QPair>
#include <QUrl>

#include <functional>
#include <memory>

class QWebEngineView;
class TExternalContainer;
class TProgramServices;

class TfrmHelpShow : public TwzShow {
    Q_OBJECT
public:
    // The help pages lie in the folder "help" of the program folder.
    TfrmHelpShow(TProgramServices& services, const QString& programFolder, int taxYear, QWidget* parent = nullptr);
    ~TfrmHelpShow() override;

    // Loads the topic's page and shows the window without making it modal;
    // a window already shown keeps its place and only changes its page.
    void ShowTopic(const QString& topic);

    // The address of a help page: the program folder's help file of the tax
    // year with the page name as its query and the flag in "par".
    static QUrl HelpPageAddress(const QString& programFolder, int taxYear, const QString& page, int par);
    // The pages a topic loads, in order, with their flags. "wstep" loads two:
    // the flags of both tell the help whether a KRS chosen on a page goes to
    // the open set (`krsToSet`).
    static QList<QPair<QString, int>> TopicPages(const QString& topic, bool krsToSet);

    // Normal and maximised states (the full-screen button and a double click
    // on the title bar).
    void btnFullScreenClick();

    QString CurrentTopic;
    QWebEngineView* WebBrowser = nullptr;
    TTorvanButton* btnFullScreen = nullptr;

    // Whether the open set shows a main return in the active declarations or
    // the 1% step in the wizard; none means no.
    std::function<bool()> IsOnePercentContext;
    // Where a KRS chosen on a help page goes (the main window's open set).
    std::function<void(const QString& krs)> SetOrganisationKrs;

protected:
    void CloseRequested() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void onPrecis(const QString& text);
    void placeTitleButtons();

    TProgramServices& m_services;
    const QString m_programFolder;
    const int m_taxYear;
    std::unique_ptr<TExternalContainer> m_container;
};
