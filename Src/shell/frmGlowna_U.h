#pragma once
// The main window: its chrome (MainWindowChrome_U.h), its menus and commands
// (a table of commands bound to actions), the start and the end of a run and
// the online services it calls. It reads the installation's options and the
// rest of the program's services from the services object it is given.
#include "Commands_U.h"
#include "MainWindowChrome_U.h"
#include "ProgramEnvironment_U.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;
class TProgramServices;

class TfrmGlowna : public QWidget, public TMainWindowChrome {
    Q_OBJECT
public:
    explicit TfrmGlowna(TProgramServices& services, QWidget* parent = nullptr);
    ~TfrmGlowna() override;

    TProgramServices& Services() const { return m_services; }
    const TCommands& Commands() const { return *m_commands; }

    // Run-time state.
    bool newYearButton = false;
    bool showReadButton = false;
    QString thanksAfterSytuation;
    QString thanksAtTheEnd;
    bool closeWithEmail = false;
    int czyPfr = -1;
    QString czyPfrInfo;
    bool UsageNoticeSent = false;
    bool StayOpen = false;
    bool FirstRunThisSeason = false;
    bool VersionCurrent = true;
    bool DeclarationSetModified = false;
    QStringList InitialisedSteps;
    QStringList ThanksShownKrs;

    // Window operations.
    void UpdateBottomButtons();
    void ShowAfterUpdateNotice();
    // The end question and the closing thank-you page; false keeps running.
    bool FormCloseQuery();
    // With no set open there is nothing to save: always true.
    bool AskSaveCurrentSet();

    // Online services (skipped quietly without a service address).
    void CheckForProgramUpdate(bool showNoUpdateMessage, bool force);
    void CheckNews(bool automatic);
    void ShowNews(int number, bool automatic);
    void LoadBanners();
    void OpenInfoLink(const QString& address);

    // Names of the commands whose windows come with later versions: shown
    // disabled.
    static const QStringList& CommandsNotYetAvailable();

    QMenu* acPomoc = nullptr;
    QMenu* acAktualizacja = nullptr;
    QMenu* acNowy = nullptr;
    QMenu* acPrzepisy = nullptr;
    QMenu* acDravina = nullptr;
    QMenu* acDlaPracodawcy = nullptr;
    QMenu* acPFR = nullptr;
    QMenu* acEdeklaracje = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    // The command table (MainWindowCommands_U.cpp): every command of the
    // window with what it does, and the menus made of them.
    std::vector<TCommandRow> commandRows();
    void buildMenus();
    void applyOptionsToControls();
    void openInstructionPdf(const QString& itemName);
    void reloadDictionary(int kind);
    void sendNotice(const QString& path);

    TProgramServices& m_services;
    std::unique_ptr<TCommands> m_commands;
    bool m_firstShowDone = false;
};

// The one main window while the program runs.
extern QPointer<TfrmGlowna> frmGlowna;
