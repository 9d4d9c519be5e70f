#pragma once
// The start window: the program's logo, the partner's logo and the version.
// Shown at start-up with its start button when the installation asks for it,
// and from the main window's item "O programie" with its close button.
#include "wzShow_U.h"

class QLabel;
class QStackedWidget;
class TOpcjeProgramu;

class TfrmSplashShow : public TwzShow {
    Q_OBJECT
public:
    // The pictures come from the folder "img" of the program folder; the
    // version is the program's file version.
    TfrmSplashShow(TModalWindows* modal, const TOpcjeProgramu& options, const QString& programFolder,
                   const QString& version, QWidget* parent = nullptr);

    // A click on a logo: its link, trimmed, is opened when there is one;
    // otherwise the window closes.
    void imgOpcje_logo1Click();
    void imgOpcje_logoPartnerClick();

    QStackedWidget* pcStrony = nullptr;
    QWidget* pg_splash = nullptr;
    QFrame* SCPanel1 = nullptr;
    QLabel* imgOpcje_logo1 = nullptr;
    QLabel* imgOpcje_logoPartner = nullptr;
    QLabel* lWersja = nullptr;
    TTorvanButton* bUruchom = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void logoClick(const QString& link);

    const TOpcjeProgramu& m_options;
};
