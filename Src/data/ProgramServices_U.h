#pragma once
// The services of a running program: made once by the application at start
// and handed to the windows and modules that need them. They hold the
// installation's options, the open set's state, the message box, the maker's
// web services, the database module, the gateway settings, the addresses
// outside the system and the program's version. Whoever needs them is given
// them: the main window by the application, a declaration set by whoever
// creates it, and the set's calculations and builders through their set. The
// parts that show windows or talk to the network are interfaces
// here, implemented by the shell; tests implement them to answer for the user.
#include "DataUi_U.h"
#include "OpcjeProgramu_U.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <functional>

class QDialog;
class TdmBazaDanych;

// Picture kinds 0 .. 9: 0 red stop circle, 1 information, 2 and 8 question,
// 3 exclamation, 4/5/6 traffic light red/yellow/green, 7 question bubble,
// 9 smiley. Any other value shows no picture.
using TMessagePicture = std::uint8_t;

// The program's own message box: a picture, the text, up to four buttons
// and, for confirmations of deletions, a field for a word the user must type.
class TMessageBox {
public:
    virtual ~TMessageBox() = default;

    // Shows the box modally; the result is the number of the button taken.
    virtual int ShowMessageBox(TMessagePicture picture, const QString& title, const QString& text,
                               const QString& caption1, const QString& caption2, const QString& caption3,
                               const QString& caption4, int focusButton, int escapeButton, bool fixedFont,
                               const QString& expectedText) = 0;
    // The title of every message below: the application's title.
    virtual QString ApplicationTitle() const = 0;
    // The system's warning sound.
    virtual void Beep() = 0;

    void ShowInformation(const QString& text, TMessagePicture picture);
    bool AskYesNo(const QString& text, TMessagePicture picture);
    bool AskSendOrAbort(const QString& text, TMessagePicture picture);
    bool AskTwoChoices(const QString& text, const QString& caption1, const QString& caption2, TMessagePicture picture,
                       bool fixedFont = false);
    // 1: "OK" with the expected word typed exactly; 4: "OK" with anything
    // else; 2: "Anuluj" or closed.
    int ConfirmByTypedWord(const QString& text, const QString& expectedWord, TMessagePicture picture);
    void ShowWarningWithBeep(const QString& text);
};

// Shows the program's modal windows (the windows of the window libraries;
// this layer only hands the service on). The shell shows them with exec();
// tests answer them without a modal loop.
class TModalWindows {
public:
    virtual ~TModalWindows() = default;
    // Shows the window modally and gives the result it ended with.
    virtual int ShowModal(QDialog& window) = 0;
};

// Name and value pairs of a query or of a posted form, in order.
using TFormFields = QList<QPair<QString, QString>>;

// The maker's web services (usage notices, news, update check, pages of the
// maker's site) at the base address of the installation's options. While
// that address is empty every call is skipped and reports failure, quietly.
class TMakerServices {
public:
    virtual ~TMakerServices() = default;

    // Whether a service address is configured.
    virtual bool HasAddress() const = 0;
    // The service address joined with the path and the query fields; an
    // invalid URL without a service address.
    virtual QUrl Address(const QString& path, const TFormFields& query = {}) const = 0;
    // GET: true and the body when the server answered with success.
    virtual bool Get(const QString& path, const TFormFields& query, QByteArray* body) = 0;
    // POST of form fields; the reply is ignored.
    virtual bool PostForm(const QString& path, const TFormFields& fields) = 0;
    // Opens a page of the maker's site in the default browser.
    virtual void OpenPage(const QString& path, const TFormFields& query = {}) = 0;
};

// Settings keys of the two gateways' addresses and of the time-out of a
// gateway call (seconds).
inline const QString GatewayAddressKey = QStringLiteral("GatewayAddress");
inline const QString TestGatewayAddressKey = QStringLiteral("TestGatewayAddress");
inline const QString GatewayTimeoutKey = QStringLiteral("GatewayTimeoutSeconds");

// How the e-declaration gateways are reached. The defaults are the
// Ministry's gateways; the settings table can name others.
struct TGatewaySettings {
    QString GatewayAddress = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/");
    QString TestGatewayAddress = QStringLiteral("https://test-bramka.edeklaracje.gov.pl/");
    int TimeoutSeconds = 60;
    // Certificates (PEM) trusted beside the system's when verifying a
    // gateway; the program itself adds none.
    QList<QByteArray> CaCertificates;
};

// Settings keys of the other addresses outside the system that the settings
// table can change.
inline const QString TemplateRepositoryAddressKey = QStringLiteral("TemplateRepositoryAddress");
inline const QString EDeclarationPortalAddressKey = QStringLiteral("EDeclarationPortalAddress");
inline const QString MakerRelayAddressKey = QStringLiteral("MakerRelayAddress");

// The addresses outside the system besides the gateways' and the maker's
// service (which the installation's options name). The defaults are the
// Ministry's public addresses; there is no relay unless one is set.
struct TOutsideAddresses {
    // The Ministry's repository of document templates: the prefix of every
    // e-declaration namespace.
    QString TemplateRepositoryAddress = QStringLiteral("http://crd.gov.pl/");
    // The prefix of the authorisation data's namespace.
    QString EDeclarationPortalAddress = QStringLiteral("http://e-deklaracje.mf.gov.pl/");
    // The maker's relay of pre-filled returns.
    QString MakerRelayAddress;
};

// An address from the settings table: trimmed and ending in "/" (the paths
// behind an address are appended to it); the fallback for a missing or empty
// setting and when no open database is given.
QString ReadAddressSetting(TdmBazaDanych* database, const QString& key, const QString& fallback);
// The gateway settings from the settings table; the defaults for what is
// missing, and for a time-out that is not a whole number above 0.
TGatewaySettings ReadGatewaySettings(TdmBazaDanych* database);
// The other outside addresses from the settings table; the defaults for what
// is missing.
TOutsideAddresses ReadOutsideAddresses(TdmBazaDanych* database);

// The open set's state that its forms keep between calls.
struct TOpenSetState {
    // Initial-values keys of the open set's forms that already got them: the
    // decimal form kind, person and annex number written one after another.
    QStringList InitialisedForms;
    // The KRS number drawn when the set was started.
    QString NewSetKrs;
    // The KRS number currently chosen by the weighted rotation.
    QString RotatedKrs;
    // The other proposed organisations beside RotatedKrs: offsets into the
    // first proposals of the options' list, as decimal texts, in a shuffled
    // order; and the offset the proposal window starts from next.
    QStringList RotationOffsets;
    int RotatedKrsGoalIndex = 0;
    // The set's 1% choice is kept under its global keys (stored by the main
    // window's 1% window or by a passed-through 1% step).
    bool OnePercentStored = false;
    // The KRS entered for the free tile of the proposal window in this set.
    QString FreeKrs;
    // What the last check of the set found. An error stops printing, PDF
    // export and the e-declaration; an information row makes them ask first.
    // The check command clears both before it runs the checker, which only
    // ever sets them.
    bool CheckFoundErrors = false;
    bool CheckFoundWarnings = false;

    // Before a saved set is opened: every key of kinds 0 to 41, persons 0 to
    // 2 and annex numbers 0 to 10, so that no form of the opened set gets its
    // initial values again.
    void MarkEveryFormInitialised();
};

// What the error report to the maker sends about a gateway's message.
struct TErrorReportRequest {
    // The receipt window's message, with its formatting, as shown.
    QString MessageHtml;
    // The E_DEKLARACJA row whose document and authorisation data go along.
    qint64 EDeclarationRowId = -1;
};

// The help window and the error-report window, which the shell provides.
// Windows reach them only through TProgramServices::ShowHelp and
// SendErrorReport.
struct TSupportWindows {
    // Opens the help at the topic (for example "e_deklaracje").
    std::function<void(const QString& topic)> ShowHelp;
    // Opens the error report modally.
    std::function<void(const TErrorReportRequest& request)> SendErrorReport;
};

// What the user is told when the program carries no help window or no error
// report.
inline const QString HelpUnavailableMessage = QStringLiteral("Pomoc programu nie jest dostępna w tej wersji programu.");
// What a link to a page of the maker's site says while the installation
// names no address of the maker's services.
inline const QString MakerAddressMissingMessage =
    QStringLiteral("Adres serwisu producenta programu nie jest ustawiony, dlatego ta strona nie jest dostępna.");
inline const QString ErrorReportUnavailableMessage =
    QStringLiteral("Wysyłanie danych do sprawdzenia nie jest dostępne w tej wersji programu.");

// The usage notices that windows below the main window give; the main
// window fills them, and an empty one does nothing.
struct TUsageNotices {
    // Records were added to the database (a person, an employer): the
    // season's first-person notice.
    std::function<void()> NotifyFirstStrongRun;
    // A named user action for the usage trail ("akcja_dodano_pracodawce").
    std::function<void(const QString& action)> TrackAction;
    // A declaration was filed, its receipt fetched, printed or saved as PDF
    // (where 0 to 3): the declaration usage notice.
    std::function<void(const QString& formName, const QString& krs, int where, const QString& machine,
                       const QString& person, int correction, double amount)>
        NotifyDeclarationUsage;
    // The receipt of a PIT-WZ was fetched: the e-mail address of the filed
    // document for the maker's information service.
    std::function<void(const QString& formName, const QString& email, const QString& machine)> SendWzOpMail;
};

class TProgramServices {
public:
    // The parts are the caller's and must outlive the services. The database
    // module may be missing (nothing is stored then); the gateway settings
    // and the outside addresses start with their defaults until ReadSettings.
    TProgramServices(TOpcjeProgramu& options, TOpenSetState& openSet, TMessageBox& messages, TMakerServices& maker,
                     TdmBazaDanych* database, const QString& programVersion);
    TProgramServices(const TProgramServices&) = delete;
    TProgramServices& operator=(const TProgramServices&) = delete;

    // Reads the settings kept in the database's settings table (the gateway
    // settings and the outside addresses) once the database is open; they
    // are not read again while the program runs.
    void ReadSettings();

    // The six addresses outside the system, each from its one source: the
    // settings table for all but the maker's service, which the
    // installation's options name ("adresSerwisuProducenta").
    const QString& TemplateRepositoryAddress() const { return Addresses.TemplateRepositoryAddress; }
    const QString& EDeclarationPortalAddress() const { return Addresses.EDeclarationPortalAddress; }
    const QString& GatewayAddress() const { return Gateway.GatewayAddress; }
    const QString& TestGatewayAddress() const { return Gateway.TestGatewayAddress; }
    const QString& MakerServiceAddress() const { return Options.MakerServiceAddress; }
    const QString& MakerRelayAddress() const { return Addresses.MakerRelayAddress; }

    TOpcjeProgramu& Options;
    TOpenSetState& OpenSet;
    TMessageBox& Messages;
    TMakerServices& Maker;
    TdmBazaDanych* const Database;
    TGatewaySettings Gateway;
    TOutsideAddresses Addresses;
    // The program's version as "a.b.c.d", and the same without its last part.
    const QString ProgramVersionText;
    const QString ProgramVersionShort;
    // What the data layer asks of the user interface. Its messages go to the
    // message box; the shell adds the windows.
    TDataUiHooks DataUiHooks;
    // How modal windows are shown; not owned. Set by the shell (and by tests
    // that open windows) before any window is shown modally.
    TModalWindows* Modal = nullptr;

    // The help at the topic; without a help window the user is told that
    // the help is not in this version.
    void ShowHelp(const QString& topic);
    // A page of the maker's site; without the service's address the user is
    // told so instead.
    void OpenMakerPage(const QString& path, const TFormFields& query = {});
    // The error report about a gateway's message; without the report window
    // the user is told that it is not in this version.
    void SendErrorReport(const TErrorReportRequest& request);
    TSupportWindows Support;

    // The first-person notice and the usage trail; nothing while empty.
    void NotifyFirstStrongRun();
    void TrackAction(const QString& action);
    void NotifyDeclarationUsage(const QString& formName, const QString& krs, int where, const QString& machine,
                                const QString& person, int correction, double amount);
    void SendWzOpMail(const QString& formName, const QString& email, const QString& machine);
    TUsageNotices Usage;
};
