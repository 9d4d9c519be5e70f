#pragma once
// The main window: its chrome (MainWindowChrome_U.h), its menus and commands
// (a table of commands bound to actions), the start and the end of a run and
// the online services it calls. It reads the installation's options and the
// rest of the program's services from the services object it is given.
#include "Commands_U.h"
#include "FormKinds_U.h"
#include "MainWindowChrome_U.h"
#include "ProgramEnvironment_U.h"
#include "WizardOwner_U.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class TQvrReport;
namespace zen::xml {
class XmlElement;
}
class TProgramServices;
class TfrmDropDownFloat;
class TfrmDropDownInteger;
class TfrmHelpShow;
class TfrmKreator;
struct TUpdateReply;

// What a command of the maker's services says while no service address is
// set in the installation's options.
inline const QString MakerServiceMissingMessage =
    QStringLiteral("Adres serwisu producenta programu nie jest ustawiony w opcjach instalacji.\r\n"
                   "Ta funkcja programu nie jest więc dostępna.");

class TfrmGlowna : public QWidget, public TMainWindowChrome, public TWizardOwner {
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
    void UpdateBottomButtons() override;
    void ShowNextAsFinish(bool finish) override;
    void ShowAfterUpdateNotice();
    // The end question and the closing thank-you page; false keeps running.
    bool FormCloseQuery();

    // The life of the one open declaration set. A set is started in a
    // filling method (1 wizard, 2 active declarations, 3 employer forms; the
    // form kind the active declarations or the employer forms start with),
    // opened from the saved sets, saved under a name, and closed.
    void StartNewSet(int mode, TFormKind kind);
    void OpenSavedSet();
    // A new set (1 wizard, 2 active declarations) filled from the
    // pre-filled return of the kind ("PIT-37", "PIT-38") fetched in the
    // pre-filled-return window; the set is closed again when the window is
    // left without taking the data.
    void OpenPrefilledData(int mode, const QString& formName);
    // True when the set was stored.
    bool SaveCurrentSet();
    // A changed open set: asks whether to save it, with "Anuluj" to keep it
    // open; false when the set stays open (also when the save the user asked
    // for did not happen), true when the caller may go on.
    bool AskSaveCurrentSet();
    // Offers to save a changed set first; false when it stays open.
    bool CloseCurrentSet() override;
    // The wizard host of the open set; nullptr while none is open.
    TfrmKreator* WizardHost() const;
    // The 1% button: the organisation, goal and consent of the whole set,
    // chosen in the 1% window, stored in the set and put into every 1% step.
    void btn1procentClick();
    // The exchange-rate window; with the open set's forms tab shown, the
    // result goes into the form editor's selected cell.
    void ShowExchangeRates();
    // A KRS number of the options' list drawn by the weights of the list
    // (each number repeated as often as its weight says).
    QString PickWeightedKrs() const;

    // What the wizard host needs of the window.
    QStringList& InitialisedStepKeys() override { return InitialisedSteps; }
    void SetDeclarationSetModified() override { DeclarationSetModified = true; }
    TfrmDropDownFloat& SharedFloatDropDown() override { return *frmDropDownFloat; }
    TfrmDropDownInteger& SharedIntegerDropDown() override { return *frmDropDownInteger; }
    // The check command: clears the open set's check flags and runs the
    // checker on the wizard host's form editor (the form shown, or the whole
    // set); nothing without an open set.
    void CheckDeclarations(bool wholeSet, TCheckMode mode = TCheckMode::Output) override;
    // The usage notice of every form of the set (only the one shown unless
    // `wholeSet`) that carries a 1% organisation, after a print (2) or a
    // PDF file (3).
    void NotifyDeclarationsPrinted(int where, bool wholeSet) override;
    void NotifyDeclarationUsage(const QString& formName, const QString& krs, int where, const QString& machine,
                                const QString& person, int correction, double amount);
    // The e-mail address of a filed PIT-WZ for the maker's information
    // service, after its receipt was fetched; failures are ignored.
    void SendWzOpMail(const QString& formName, const QString& email, const QString& machine);
    // The thank-you page after an output (with the form's organisation) or at
    // the program's end, when the version service gave its address: shown
    // through ShowThanksWindow.
    void ShowThanksPage(bool afterOutput, const QString& krs);
    // The web page window of the thank-you pages: the page's address and
    // whether its close button shows. Empty: no page is shown. The page's
    // choice to go back to the program sets StayOpen.
    std::function<void(const QString& address, bool closeButtonVisible)> ShowThanksWindow;
    // The e-mail address the thank-you page's form handed over.
    QString emailFormularzaPodziekowan;
        // The season's first-person notice: sent once, then the marker
    // "zenobar_<year>_strong.cfg" in the program folder stops it.
    void NotifyFirstStrongRun();
    // Records a named user action in the usage trail of this run.
    void TrackAction(const QString& action);
    QStringList UsageTrail;

    // The e-declarations window of the open set; with createForShownForm the
    // e-declaration of the shown form is made first (an existing one kept)
    // and the window opens only when that ran.
    void OpenEDeclarations(bool createForShownForm);
    // The batch filing window, modal over `owner` (none from the start tile).
    void OpenBatchFiling(QWidget* owner);
    // Before an e-declaration is made: the program's version and the
    // declaration checker in its e-declaration mode over the shown form;
    // false, after saying why, when the e-declaration must not be made.
    bool CheckForEDeclaration();
    // The bulk-import tile: the import window over a hidden wizard host of
    // the active declarations in its mass-import mode, closed afterwards.
    void ImportEDeclarationsInBulk();

    // Online services (skipped quietly without a service address). The
    // update check of a command tells the user when no service address is
    // set; the one at start says nothing.
    void CheckForProgramUpdate(bool showNoUpdateMessage, bool force, bool atStart = false);
    // Asks whether to download the offered version and runs the update
    // window; true when the update ran to its end.
    bool OfferUpdateDownload(const TUpdateReply& reply);
    void CheckNews(bool automatic);
    void ShowNews(int number, bool automatic);
    void LoadBanners();
    void OpenInfoLink(const QString& address) override;

    // The help, web page and start windows (MainWindowHelp_U.cpp). The help
    // window is made at its first use and serves the rest of the run.
    TfrmHelpShow* HelpWindow();
    void ShowHelpTopic(const QString& topic);
    // The open set shows a main return on its forms tab in the active
    // declarations, or the 1% step in the wizard.
    bool IsOnePercentContext() const;
    // A KRS chosen on a help page, for the open set's wizard host.
    void SetOrganisationKrs(const QString& krs);
    void ShowFilm();
    void ShowOtherPrograms();
    void ShowNewSeasonPage();
    // The thank-you page in its web page window (what ShowThanksWindow does
    // unless a test stands in for it).
    void ShowThanksInWindow(const QString& address, bool closeButtonVisible);
    // The start window: with its start button at start-up, with its close
    // button from the menu.
    void ShowSplash(bool atStartUp);
    // The news command without the maker's service address.
    void TellNewsUnavailable();
    // The export of the open set for the on-line version ("Eksport"): the
    // people and the wizard's step values or the forms' editable cells.
    void Export1Click();
    void ExportPeople(zen::xml::XmlElement root);
    void ExportReport(zen::xml::XmlElement root, const TQvrReport& report, const QString& parentName);
    static void ExportStepControls(zen::xml::XmlElement stepElement, const QWidget* container);
    // The value a step control gives the export; none for a control that
    // holds no value of the step.
    static std::optional<QString> GetControlExportValue(const QWidget* control);
    // Asks for the export file's name (the proposed one offered); empty
    // when the user cancelled. The platform's save window unless a test
    // answers it.
    std::function<QString(const QString& proposed)> ChooseExportFile;

    // Names of the commands whose windows come with later versions: shown
    // disabled. The commands that start a set of a filling method count
    // among them until the first steps of that method are registered.
    static QStringList CommandsNotYetAvailable();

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
    void reloadDictionary(int kind);
    void sendNotice(const QString& path);

    // A new set after the open one was closed; nothing when it stays open.
    void startAfterClosing(int mode, TFormKind kind);
    // Puts the host into the content area and lets the footer's Next and
    // Back follow its actions; freeing it unbinds them first.
    void embedHost();
    void freeHost();

    TProgramServices& m_services;
    std::unique_ptr<TCommands> m_commands;
    bool m_firstShowDone = false;
    QPointer<TfrmKreator> frmKreator;
    QPointer<TfrmHelpShow> frmHelpShow;
    TfrmDropDownFloat* frmDropDownFloat = nullptr;
    TfrmDropDownInteger* frmDropDownInteger = nullptr;
};

// The one main window while the program runs.
extern QPointer<TfrmGlowna> frmGlowna;
