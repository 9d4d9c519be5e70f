#pragma once
// The thank-you page: a page of the maker's in an embedded browser, shown
// when a declaration is done or the program ends, and reused by the main
// window as an information page. The page can hand over the user's e-mail
// address through `window.external.GetPrecis`; the window then closes.
#include "wzShow_U.h"

#include <functional>
#include <memory>

class QLabel;
class QWebEngineView;
class TExternalContainer;

class TfrmPodziekowanieNaKoniecShow : public TwzShow {
    Q_OBJECT
public:
    explicit TfrmPodziekowanieNaKoniecShow(TModalWindows* modal, QWidget* parent = nullptr);
    ~TfrmPodziekowanieNaKoniecShow() override;

    // "Wróć do programu" (the link and the title bar's close button): the
    // program is to stay open, and the window closes.
    void btnWrocKoniecClick();

    QLabel* imgPodziekowanie = nullptr;
    QWebEngineView* wbPodziekowanie = nullptr;
    QLabel* lblWrocKoniec = nullptr;

    // Where the e-mail address handed over by the page goes.
    std::function<void(const QString& email)> StoreThanksEmail;
    // Asked by "Wróć do programu": the program stays open.
    std::function<void()> StayOpen;

protected:
    void CloseRequested() override { btnWrocKoniecClick(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onPrecis(const QString& text);

    std::unique_ptr<TExternalContainer> m_container;
};
