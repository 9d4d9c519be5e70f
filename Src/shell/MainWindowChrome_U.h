#pragma once
// The main window's chrome: the title strip with the header, the bar of top
// buttons, the start page with its tiles, the footer with the set buttons,
// logos and the banner strip, and the algorithms that lay them out. The main
// window derives from it (the controls are the window's, named as in its
// layout); what the controls do is the window's and its commands'.
#include "OpcjeProgramu_U.h"

#include <QFrame>
#include <array>

class QEvent;
class QLabel;
class TStartTile;
class TTorvanButton;
class TTorvanSCPanel;

class TMainWindowChrome {
public:
    virtual ~TMainWindowChrome() = default;

    // A window in the normal state becomes maximised with its top-left corner
    // at the work area's; a maximised one is restored; a minimised one stays.
    void ToggleFullScreen();
    // The visible top buttons from x = 84, 10 pixels apart, centred in the
    // bar's height.
    void LayoutTopButtons();
    // Hides the four pre-filled-return hints of the start tiles.
    void HidePfrInfo();

    QLabel* header() const { return lblNaglowek; }
    QWidget* startPage() const { return pnlStart; }
    // The control of a banner of the options (0 .. 10): made when the
    // banners are shown; nullptr for a banner without a picture.
    QLabel* BannerControl(int index) const { return m_banners[index]; }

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

protected:
    // Builds every control into the window. The mouse and resize events of
    // the controls that react to them go to the window's event filter, which
    // hands them to ChromeEvent first.
    void BuildChrome(QWidget* window);
    // Moving and resizing by the title strip and the edges, and laying the
    // parts out again when they were resized; true when the event was taken.
    bool ChromeEvent(QObject* watched, QEvent* e);
    // The title strip's controls after a change of the window's width or of
    // the header.
    void LayOutTitleStrip();
    // The name of the open set in the title strip, sized to its whole text;
    // empty without a saved set.
    void ShowSetName(const QString& name);
    void CentreStartPage();
    // The visible footer buttons centred in the footer, the banners centred
    // in their strip, which shows only with at least one banner.
    void LayOutFooter();
    // The pictures of the program folder's "img": the partner belt, the
    // banner strip and the two footer logos, with a pointing cursor where a
    // click opens the option's link.
    void ShowPictures(const TOpcjeProgramu& options, const QString& programFolder);
    // The banner controls of the options' banners: still pictures only.
    void LoadBannerControls(const std::array<TBanner, TOpcjeProgramu::BannerCount>& banners,
                            const QString& programFolder);

private:
    void buildTitleStrip(QWidget* parent);
    void buildButtonBar(QWidget* parent);
    void buildBody(QWidget* parent);
    void buildFooter(QWidget* parent);

    QWidget* m_window = nullptr;
    QObject* m_events = nullptr;
    std::array<QLabel*, TOpcjeProgramu::BannerCount> m_banners{};
};
