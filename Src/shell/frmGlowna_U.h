#pragma once
// The main window: title strip, header, top buttons with their menus, the
// start page with its tiles, the footer with the set buttons and banners.
// Holds the installation's options (read once at creation) and the state of
// the running program.
#include "OpcjeProgramu_U.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class TTorvanButton;
class TTorvanSCPanel;
class TStartTile;

// The program folder: where the program file, "Dane.mdb" and the settings
// files lie. The program's own folder unless set (tests set another one).
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The program's version as "%d.%d.%d.%d".
QString ProgramVersion();
// A file's version formatted with its four parts; the program's own for an
// empty name; empty for a file without a version.
QString GetFileVersionText(const QString& fileName, const QString& format);

// Opens an address or a file with the desktop's default action. Tests replace
// the opener so that nothing is launched.
using TUrlOpener = std::function<bool(const QString&)>;
bool OpenUrl(const QString& addressOrFile);
void SetUrlOpener(TUrlOpener opener);

// The tax year of the program.
constexpr int ProgramTaxYear = 2017;

class TfrmGlowna : public QWidget, public TOpcjeProgramu {
    Q_OBJECT
public:
    explicit TfrmGlowna(QWidget* parent = nullptr);
    ~TfrmGlowna() override;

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
    // Whether "opcje.ini" was found when the options were read.
    bool OptionsFilePresent = false;

    // Window operations.
    void ToggleFullScreen();
    void UpdateBottomButtons();
    void LayoutTopButtons();
    void HidePfrInfo();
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

    QLabel* header() const { return lblNaglowek; }
    QWidget* startPage() const { return pnlStart; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void buildTitleStrip(QWidget* parent);
    void buildButtonBar(QWidget* parent);
    void buildMenus();
    void buildBody(QWidget* parent);
    void buildFooter(QWidget* parent);
    void bindCommands();
    void applyOptionsToControls();
    void layOutTitleStrip();
    void centreStartPage();
    QAction* item(QMenu* menu, const char* name, const QString& caption, const QString& hint);
    void command(const QString& name, std::function<void()> run);
    void openInstructionPdf(const QString& itemName);
    void reloadDictionary(int kind);
    void sendNotice(const QString& path);
    bool m_firstShowDone = false;

public:
    // Controls named as in the window's layout.
    QFrame* pnlMenu = nullptr;
    QFrame* SCPanel1 = nullptr;
    QLabel* Image2 = nullptr;
    QFrame* pnlZamknij = nullptr;
    TTorvanButton* btnClose = nullptr;
    TTorvanButton* btnFullScreen = nullptr;
    TTorvanButton* TorvanSCPanel1 = nullptr;
    QFrame* pnlTop = nullptr;
    QFrame* pnlTopLeft = nullptr;
    QFrame* pnlResizeTopLeft = nullptr;
    QFrame* pnlResizeTopRight = nullptr;
    QLabel* lblNaglowek = nullptr;
    QLabel* lblZestaw = nullptr;
    QFrame* SCPanel2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* imagePelvoBelka = nullptr;
    TTorvanButton* btnPomoc = nullptr;
    TTorvanButton* btnNowy = nullptr;
    TTorvanButton* btnOtworz = nullptr;
    TTorvanButton* btnZapisz = nullptr;
    TTorvanButton* btnEDeklaracje = nullptr;
    TTorvanButton* btnPrzepisy = nullptr;
    TTorvanButton* btnProgramy = nullptr;
    TTorvanButton* btnDlaBiznesu = nullptr;
    TTorvanButton* btn1procent = nullptr;
    TTorvanButton* btnDravina = nullptr;
    TTorvanButton* btnDlaPracodawcy = nullptr;
    TTorvanButton* btnNowyRok = nullptr;
    TTorvanButton* btnPFR = nullptr;
    QFrame* SCPanel3 = nullptr;
    QFrame* pnlLeft = nullptr;
    QFrame* pnlLeftBottom = nullptr;
    QFrame* pnlRight = nullptr;
    QFrame* pnlRightBottom = nullptr;
    QFrame* pnlZawartosc = nullptr;
    QFrame* pnlStart = nullptr;
    QLabel* lblNazwaMetody = nullptr;
    QFrame* panelPrzyciskiGlowne = nullptr;
    TStartTile* pnlNowyZestaw = nullptr;
    TStartTile* pnlAktywne = nullptr;
    TStartTile* pnlOtworz = nullptr;
    TStartTile* pnlWZ = nullptr;
    TStartTile* pnlOP = nullptr;
    TStartTile* pnlImportMasowy = nullptr;
    TStartTile* pnlWysylkaMasowa = nullptr;
    QFrame* pnlBottom = nullptr;
    QFrame* pnlStopka = nullptr;
    QFrame* pnlStopkaLeft = nullptr;
    QLabel* imgOpcje_logoTorvan = nullptr;
    QFrame* pnlStopkaCenter = nullptr;
    QFrame* pnlStopkaRight = nullptr;
    QFrame* SCPanel7 = nullptr;
    QLabel* imgOpcje_logo3 = nullptr;
    QLabel* imgOpcje_logo4 = nullptr;
    TTorvanSCPanel* btnWstecz = nullptr;
    TTorvanSCPanel* btnDalej = nullptr;
    TTorvanSCPanel* btnWroc = nullptr;
    TTorvanSCPanel* btnSprawdz = nullptr;
    TTorvanSCPanel* btnWydruk = nullptr;
    TTorvanSCPanel* btnEdeklaracjeBottom = nullptr;
    QFrame* SCPanel4 = nullptr;
    QFrame* pnlBannerSpons = nullptr;
    QFrame* SCPanel6 = nullptr;
    QMenu* acPomoc = nullptr;
    QMenu* acAktualizacja = nullptr;
    QMenu* acNowy = nullptr;
    QMenu* acPrzepisy = nullptr;
    QMenu* acDravina = nullptr;
    QMenu* acDlaPracodawcy = nullptr;
    QMenu* acPFR = nullptr;
    QMenu* acEdeklaracje = nullptr;
};

// The one main window while the program runs.
extern QPointer<TfrmGlowna> frmGlowna;

// A start tile: title, description and picture; a click anywhere on it runs
// its command.
class TStartTile : public QFrame {
    Q_OBJECT
public:
    TStartTile(const QString& name, const QString& title, const QString& description, const QString& picture,
               QWidget* parent);
    QLabel* titleLabel() const { return m_title; }
    // A tile whose command is not available is drawn grey and ignores clicks;
    // the buttons on it keep working.
    void setAvailable(bool on);
    bool isAvailable() const { return m_available; }
    QLabel* descriptionLabel() const { return m_description; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void restyle();
    QLabel* m_title;
    QLabel* m_description;
    QLabel* m_picture;
    QString m_pictureName;
    bool m_hover = false;
    bool m_available = true;
};
