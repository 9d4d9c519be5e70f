#pragma once
// The services of a running program: made once by the application at start
// and handed to the windows and modules that need them. They hold the
// installation's options, the open set's state, the message box, the maker's
// web services, the database module, the gateway settings and the program's
// version. The parts that show windows or talk to the network are interfaces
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

// An address from the settings table: trimmed and ending in "/" (the paths
// behind an address are appended to it); the fallback for a missing or empty
// setting and when no open database is given.
QString ReadAddressSetting(TdmBazaDanych* database, const QString& key, const QString& fallback);
// The gateway settings from the settings table; the defaults for what is
// missing, and for a time-out that is not a whole number above 0.
TGatewaySettings ReadGatewaySettings(TdmBazaDanych* database);

// The open set's state that its forms keep between calls.
struct TOpenSetState {
    // Initial-values keys of the open set's forms that already got them: the
    // decimal form kind, person and annex number written one after another.
    QStringList InitialisedForms;
    // The KRS number drawn when the set was started.
    QString NewSetKrs;
    // The KRS number currently chosen by the weighted rotation.
    QString RotatedKrs;

    // Before a saved set is opened: every key of kinds 0 to 41, persons 0 to
    // 2 and annex numbers 0 to 10, so that no form of the opened set gets its
    // initial values again.
    void MarkEveryFormInitialised();
};

class TProgramServices {
public:
    // The parts are the caller's and must outlive the services. The database
    // module may be missing (nothing is stored then); the gateway settings
    // start with their defaults until ReadSettings.
    TProgramServices(TOpcjeProgramu& options, TOpenSetState& openSet, TMessageBox& messages, TMakerServices& maker,
                     TdmBazaDanych* database, const QString& programVersion);
    TProgramServices(const TProgramServices&) = delete;
    TProgramServices& operator=(const TProgramServices&) = delete;

    // Reads the settings kept in the database's settings table (the gateway
    // settings); called once the database is open.
    void ReadSettings();

    TOpcjeProgramu& Options;
    TOpenSetState& OpenSet;
    TMessageBox& Messages;
    TMakerServices& Maker;
    TdmBazaDanych* const Database;
    TGatewaySettings Gateway;
    // The program's version as "a.b.c.d", and the same without its last part.
    const QString ProgramVersionText;
    const QString ProgramVersionShort;
    // What the data layer asks of the user interface. Its messages go to the
    // message box; the shell adds the windows.
    TDataUiHooks DataUiHooks;
};

// The services of the running program, for the units that are not handed
// them yet (the e-declaration builders' look-ups and the data layer's user
// interface hooks); nullptr while none are registered.
TProgramServices* ProgramServices();
// Registers the services for those units while the object lives; the
// services registered before come back when it ends.
class TProgramServicesRegistration {
public:
    explicit TProgramServicesRegistration(TProgramServices* services);
    ~TProgramServicesRegistration();
    TProgramServicesRegistration(const TProgramServicesRegistration&) = delete;
    TProgramServicesRegistration& operator=(const TProgramServicesRegistration&) = delete;

private:
    TProgramServices* m_previous;
};
