/*
 * Builds the main window's own title strip, top button bar, body with resize edges, start-page
 * tiles, banner strip and footer, then lays them out and handles moving and resizing. BuildChrome
 * has to run first: it creates the panels every other method uses, and it installs the window as
 * event filter on the edge panels, title strip and other parts. ChromeEvent turns presses on those
 * widgets into system moves or resizes and turns resizes into re-layouts. Most parts have no
 * layout and are placed by hand. The Lay… methods and ShowPictures set their positions from fixed
 * pixel sizes.
 */
#include "MainWindowChrome_U.h"

#include "HouseLook_U.h"
#include "ProgramEnvironment_U.h"
#include "StartTile_U.h"
#include "TorvanButton.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {

constexpr int TitleStripHeight = 30;
constexpr int ButtonBarHeight = 52;
// The top buttons start to the right of the 40-pixel logo in the button bar, which ends at x 62.
constexpr int TopButtonsStart = 84;
constexpr int TopButtonGap = 10;
constexpr int FooterHeight = 64;
// Thickness of the side and bottom resize edges, and also the width of the corner grips inside
// them.
constexpr int EdgeWidth = 4;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Picture of a file in the folder "img" of the program folder.
QPixmap imgPicture(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(QStringLiteral("img/") + name);
    // A missing file gives a null pixmap. Callers test isNull to hide the matching widget.
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace

void TMainWindowChrome::BuildChrome(QWidget* window)
{
    m_window = window;
    // m_events is set before the builders run, because each of them installs it on its widgets.
    m_events = window;
    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    pnlMenu = HouseLook::Panel(window, "pnlMenu", {});
    auto* menuLayout = new QVBoxLayout(pnlMenu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    // These builders create SCPanel1 and SCPanel2, so they must run before the panels are added to
    // the menu layout.
    buildTitleStrip(pnlMenu);
    buildButtonBar(pnlMenu);
    menuLayout->addWidget(SCPanel1);
    menuLayout->addWidget(SCPanel2);
    root->addWidget(pnlMenu);
    SCPanel3 = HouseLook::Panel(window, "SCPanel3", HouseLook::Body);
    // Stretch 1 gives the body all the height left over after the fixed-height title strip and
    // button bar.
    root->addWidget(SCPanel3, 1);
    buildBody(SCPanel3);
}

void TMainWindowChrome::buildTitleStrip(QWidget* parent)
{
    // The title strip's filter makes a left press move the window and a double click toggle
    // maximising.
    SCPanel1 = HouseLook::Panel(parent, "SCPanel1", HouseLook::Frame);
    SCPanel1->setFixedHeight(TitleStripHeight);
    SCPanel1->installEventFilter(m_events);
    Image2 = makeLabel(SCPanel1, "Image2");
    Image2->setPixmap(LogoPicture(24));
    Image2->setGeometry(6, 3, 24, 24);
    Image2->installEventFilter(m_events);
    lblNaglowek = makeLabel(SCPanel1, "lblNaglowek");
    lblNaglowek->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 14, true));
    lblNaglowek->setStyleSheet(QStringLiteral("color:#E9F2F9"));
    lblNaglowek->setCursor(Qt::PointingHandCursor);
    lblNaglowek->installEventFilter(m_events);
    lblZestaw = makeLabel(SCPanel1, "lblZestaw");
    lblZestaw->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13));
    lblZestaw->setStyleSheet(QStringLiteral("color:#FFFFFF"));

    // The three caption buttons are placed by hand in this panel. LayOutTitleStrip keeps the panel
    // against the right edge of the strip.
    pnlZamknij = HouseLook::Panel(SCPanel1, "pnlZamknij", {});
    TorvanSCPanel1 = new TTorvanButton(QStringLiteral("_"), pnlZamknij);
    TorvanSCPanel1->setObjectName(QStringLiteral("TorvanSCPanel1"));
    TorvanSCPanel1->setToolTip(QStringLiteral("Minimalizuj"));
    btnFullScreen = new TTorvanButton(QStringLiteral("□"), pnlZamknij);
    btnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    btnFullScreen->setToolTip(QStringLiteral("Pełny ekran"));
    btnClose = new TTorvanButton(QString(), pnlZamknij);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setCloseGlyph(true);
    btnClose->setToolTip(QStringLiteral("Zamknij"));
    // Each button is 24 wide with a 2-pixel gap, so x ends at 78, which becomes the panel's width.
    int x = 0;
    for (TTorvanButton* b : {TorvanSCPanel1, btnFullScreen, btnClose}) {
        b->setColours(HouseLook::Frame.darker(110), Qt::white);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x, 4, 24, 22);
        x += 26;
    }
    pnlZamknij->resize(x, TitleStripHeight);

    // A 3-pixel strip along the top of the title strip, sized in LayOutTitleStrip. Because it is a
    // child of the strip, a press on it reaches its own filter entry and resizes the window
    // instead of moving it.
    pnlTop = HouseLook::Panel(SCPanel1, "pnlTop", {});
    pnlTop->setCursor(Qt::SizeVerCursor);
    pnlTop->installEventFilter(m_events);
    auto* image6 = makeLabel(pnlTop, "Image6");
    image6->hide();
    pnlTopLeft = HouseLook::Panel(pnlTop, "pnlTopLeft", {});
    pnlResizeTopLeft = HouseLook::Panel(pnlTopLeft, "pnlResizeTopLeft", {});
    pnlResizeTopLeft->setCursor(Qt::SizeFDiagCursor);
    pnlResizeTopLeft->installEventFilter(m_events);
    pnlResizeTopRight = HouseLook::Panel(pnlTop, "pnlResizeTopRight", {});
    pnlResizeTopRight->setCursor(Qt::SizeBDiagCursor);
    pnlResizeTopRight->installEventFilter(m_events);
}

void TMainWindowChrome::buildButtonBar(QWidget* parent)
{
    SCPanel2 = HouseLook::Panel(parent, "SCPanel2", HouseLook::ButtonBar);
    SCPanel2->setFixedHeight(ButtonBarHeight);
    SCPanel2->installEventFilter(m_events); // re-lays the top buttons when resized
    Image3 = makeLabel(SCPanel2, "Image3");
    Image3->setPixmap(LogoPicture(40));
    Image3->setGeometry(22, 6, 40, 40);
    Image3->setToolTip(QStringLiteral("Zenobar %1").arg(ProgramTaxYear));
    // The partner picture stays hidden until ShowPictures finds its file.
    imagePelvoBelka = makeLabel(SCPanel2, "imagePelvoBelka");
    imagePelvoBelka->installEventFilter(m_events);
    imagePelvoBelka->hide();

    // The lambda takes the member pointer by reference so it fills the member. These buttons have
    // no layout, and LayoutTopButtons positions them.
    const auto button = [this](TTorvanButton*& b, const char* name, const QString& caption) {
        b = new TTorvanButton(caption, SCPanel2);
        b->setObjectName(QString::fromLatin1(name));
        b->setUpperCaseCaption(true);
        b->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 12, true));
        b->setFocusPolicy(Qt::NoFocus);
    };
    button(btnPomoc, "btnPomoc", QStringLiteral("Pomoc"));
    button(btnNowy, "btnNowy", QStringLiteral("Nowy"));
    button(btnOtworz, "btnOtworz", QStringLiteral("Otwórz"));
    button(btnZapisz, "btnZapisz", QStringLiteral("Zapisz"));
    button(btnEDeklaracje, "btnEDeklaracje", QStringLiteral("e-Deklaracje"));
    button(btnPrzepisy, "btnPrzepisy", QStringLiteral("Przepisy"));
    button(btnProgramy, "btnProgramy", QStringLiteral("Programy"));
    button(btnDlaBiznesu, "btnDlaBiznesu", QStringLiteral("Dla biznesu"));
    button(btn1procent, "btn1procent", QStringLiteral("1%"));
    button(btnDravina, "btnDravina", QStringLiteral("Porady"));
    button(btnDlaPracodawcy, "btnDlaPracodawcy", QStringLiteral("Dla pracodawcy"));
    button(btnNowyRok, "btnNowyRok", QStringLiteral("Nowy rok"));
    button(btnPFR, "btnPFR", QStringLiteral("PFR"));
}

void TMainWindowChrome::buildBody(QWidget* parent)
{
    // Top to bottom: the row of side edges and content, the banner strip, the footer, then the
    // bottom edge.
    auto* body = new QVBoxLayout(parent);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    pnlLeft = HouseLook::Panel(parent, "pnlLeft", HouseLook::Frame);
    pnlLeft->setFixedWidth(EdgeWidth);
    pnlLeft->setCursor(Qt::SizeHorCursor);
    // Corner grips inside the side edges. LayOutTitleStrip moves them to the bottom 12 pixels of
    // their edge.
    pnlLeftBottom = HouseLook::Panel(pnlLeft, "pnlLeftBottom", HouseLook::Frame);
    pnlLeftBottom->setCursor(Qt::SizeBDiagCursor);
    pnlRight = HouseLook::Panel(parent, "pnlRight", HouseLook::Frame);
    pnlRight->setFixedWidth(EdgeWidth);
    pnlRight->setCursor(Qt::SizeHorCursor);
    pnlRightBottom = HouseLook::Panel(pnlRight, "pnlRightBottom", HouseLook::Frame);
    pnlRightBottom->setCursor(Qt::SizeFDiagCursor);
    for (QWidget* w : {static_cast<QWidget*>(pnlLeft), static_cast<QWidget*>(pnlLeftBottom),
                       static_cast<QWidget*>(pnlRight), static_cast<QWidget*>(pnlRightBottom)})
        w->installEventFilter(m_events);

    pnlZawartosc = HouseLook::Panel(parent, "pnlZawartosc", HouseLook::Body);
    pnlZawartosc->installEventFilter(m_events); // re-centres the start page
    middle->addWidget(pnlLeft);
    middle->addWidget(pnlZawartosc, 1);
    middle->addWidget(pnlRight);
    body->addLayout(middle, 1);

    // The start page is placed inside the content panel without a layout. CentreStartPage centres
    // it on each resize.
    pnlStart = HouseLook::Panel(pnlZawartosc, "pnlStart", {});
    auto* start = new QVBoxLayout(pnlStart);
    start->setContentsMargins(10, 10, 10, 10);
    start->setSpacing(18);
    lblNazwaMetody = makeLabel(pnlStart, "lblNazwaMetody", QStringLiteral("Rozpoczęcie działania"));
    lblNazwaMetody->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 22, true));
    lblNazwaMetody->setStyleSheet(QStringLiteral("color:#132852"));
    lblNazwaMetody->setAlignment(Qt::AlignCenter);
    start->addWidget(lblNazwaMetody);
    panelPrzyciskiGlowne = HouseLook::Panel(pnlStart, "panelPrzyciskiGlowne", {});
    start->addWidget(panelPrzyciskiGlowne);
    auto* rows = new QVBoxLayout(panelPrzyciskiGlowne);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(16);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    row1->setSpacing(16);
    row2->setSpacing(16);
    const auto tile = [this](const char* name, const QString& title, const QString& text, const char* picture) {
        return new TStartTile(QString::fromLatin1(name), title, text, QString::fromLatin1(picture), panelPrzyciskiGlowne);
    };
    pnlNowyZestaw = tile("pnlNowyZestaw", QStringLiteral("NOWY PIT - KREATOR ROZLICZENIA"),
                         QStringLiteral("Nie wiem, jak wypełnić PIT, poprowadź mnie krok po kroku.\r\n(Wypełnienie deklaracji wspierane pytaniami z kreatora)"), "kreator");
    pnlAktywne = tile("pnlAktywne", QStringLiteral("NOWY PIT - AKTYWNE DEKLARACJE"),
                      QStringLiteral("Umiem i chcę wypełnić PIT samodzielnie.\r\n(Samodzielne wypełnianie pustych deklaracji bezpośrednio na formularzach)"), "aktywne");
    pnlOtworz = tile("pnlOtworz", QStringLiteral("OTWÓRZ ZAPISANĄ DEKLARACJĘ"),
                     QStringLiteral("Chcę otworzyć uprzednio wypełniany i zapisany PIT."), "otworz");
    pnlWZ = tile("pnlWZ", QStringLiteral("Wniosek PIT-WZ"),
                 QStringLiteral("Złóż wniosek online, a urząd rozliczy\r\nza Ciebie PIT-37 wraz z wybranymi ulgami."), "wz");
    pnlOP = tile("pnlOP", QStringLiteral("Oświadczenie PIT-OP"),
                 QStringLiteral("Złóż oświadczenie PIT-OP online\r\ni zdecyduj sam komu przekazać 1% podatku."), "op");
    pnlImportMasowy = tile("pnlImportMasowy", QStringLiteral("Importuj e-Deklaracje"),
                           QStringLiteral("Wskaż dane pracowników i dzieci oraz utwórz e-Deklaracje PIT-37 z PIT-O."), "import");
    pnlWysylkaMasowa = tile("pnlWysylkaMasowa", QStringLiteral("Wyślij masowo e-Deklaracje"),
                            QStringLiteral("Wyślij masowo e-Deklaracje do US,\r\nwydrukuj deklaracje, sprawdź i pobierz UPO."), "wysylka");
    // The descriptions are written with CRLF pairs, and each pair becomes a single line feed in
    // the label text.
    for (TStartTile* t : {pnlNowyZestaw, pnlAktywne, pnlOtworz, pnlWZ, pnlOP, pnlImportMasowy, pnlWysylkaMasowa})
        t->descriptionLabel()->setText(t->descriptionLabel()->text().replace(QLatin1String("\r\n"), QLatin1String("\n")));

    // The pre-filled-return hints of the first two tiles.
    for (TStartTile* t : {pnlNowyZestaw, pnlAktywne}) {
        // Each of the two tiles gets its own names for the hint and icon. HidePfrInfo finds them
        // by exactly these names.
        const bool wizard = t == pnlNowyZestaw;
        auto* hint = makeLabel(t, wizard ? "txt_pfr_kreator" : "txt_pfr_aktywne",
                               QStringLiteral("Usługa wstępnie wypełnionej deklaracji z Portalu Podatnika (PFR)."));
        hint->setWordWrap(true);
        hint->setGeometry(92, 112, 220, 32);
        auto* info = makeLabel(t, wizard ? "imginfo_pfr_kreator" : "imginfo_pfr_aktywne");
        info->setPixmap(MessagePicture(7).scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        info->setGeometry(70, 118, 18, 18);
    }
    // Description and link buttons of the PIT-WZ and PIT-OP tiles.
    const auto tileButton = [](TStartTile* t, const char* name, const QString& caption, int x) {
        auto* b = new TTorvanButton(caption, t);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        // Absolute places inside the tile: Opis at x 92 and Więcej at x 190, which is 92 plus the
        // 90-pixel width plus an 8-pixel gap.
        b->setGeometry(x, 114, 90, 24);
        return b;
    };
    tileButton(pnlWZ, "TorvanButton1", QStringLiteral("Opis"), 92);
    tileButton(pnlOP, "TorvanButton2", QStringLiteral("Opis"), 92);
    tileButton(pnlWZ, "btnLinkWZ", QStringLiteral("Więcej"), 190)->setToolTip(QString());
    tileButton(pnlOP, "btnLinkOP", QStringLiteral("Więcej"), 190)->setToolTip(QString());

    // Stretches on both sides centre each row: three tiles in the first row and four in the
    // second.
    row1->addStretch();
    for (TStartTile* t : {pnlNowyZestaw, pnlAktywne, pnlOtworz})
        row1->addWidget(t);
    row1->addStretch();
    row2->addStretch();
    for (TStartTile* t : {pnlWysylkaMasowa, pnlImportMasowy, pnlWZ, pnlOP})
        row2->addWidget(t);
    row2->addStretch();
    rows->addLayout(row1);
    rows->addLayout(row2);

    // buildFooter creates SCPanel4 and pnlStopka, which are added right after it.
    buildFooter(parent);
    body->addWidget(SCPanel4);
    body->addWidget(pnlStopka);
    pnlBottom = HouseLook::Panel(parent, "pnlBottom", HouseLook::Frame);
    pnlBottom->setFixedHeight(EdgeWidth);
    pnlBottom->setCursor(Qt::SizeVerCursor);
    pnlBottom->installEventFilter(m_events);
    body->addWidget(pnlBottom);
}

void TMainWindowChrome::buildFooter(QWidget* parent)
{
    // The banner strip. LayOutFooter hides it when no banner was loaded.
    SCPanel4 = HouseLook::Panel(parent, "SCPanel4", HouseLook::Body);
    auto* strip = new QVBoxLayout(SCPanel4);
    strip->setContentsMargins(0, 0, 0, 0);
    pnlBannerSpons = HouseLook::Panel(SCPanel4, "pnlBannerSpons", HouseLook::Body);
    pnlBannerSpons->setFixedHeight(64);
    SCPanel6 = HouseLook::Panel(pnlBannerSpons, "SCPanel6", {});
    strip->addWidget(pnlBannerSpons);
    pnlBannerSpons->installEventFilter(m_events);

    pnlStopka = HouseLook::Panel(parent, "pnlStopka", HouseLook::ButtonBar);
    pnlStopka->setFixedHeight(FooterHeight);
    auto* row = new QHBoxLayout(pnlStopka);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    pnlStopkaLeft = HouseLook::Panel(pnlStopka, "pnlStopkaLeft", {});
    pnlStopkaLeft->setFixedWidth(167);
    imgOpcje_logoTorvan = makeLabel(pnlStopkaLeft, "imgOpcje_logoTorvan");
    {
        // Composes the footer logo: the 40-pixel logo at (0, 2) and the program name in a
        // 104-pixel box from x 46, vertically centred in 44 pixels.
        QPixmap logo(150, 44);
        logo.fill(Qt::transparent);
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(0, 2, LogoPicture(40));
        p.setFont(HouseLook::Font(QStringLiteral("Tahoma"), 20, true));
        p.setPen(HouseLook::Text);
        p.drawText(QRect(46, 0, 104, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zenobar"));
        p.end();
        imgOpcje_logoTorvan->setPixmap(logo);
    }
    imgOpcje_logoTorvan->setGeometry(10, 10, 150, 44);
    imgOpcje_logoTorvan->installEventFilter(m_events);
    pnlStopkaCenter = HouseLook::Panel(pnlStopka, "pnlStopkaCenter", {});
    pnlStopkaCenter->installEventFilter(m_events);
    pnlStopkaRight = HouseLook::Panel(pnlStopka, "pnlStopkaRight", {});
    SCPanel7 = HouseLook::Panel(pnlStopkaRight, "SCPanel7", {});
    imgOpcje_logo3 = makeLabel(SCPanel7, "imgOpcje_logo3");
    imgOpcje_logo4 = makeLabel(SCPanel7, "imgOpcje_logo4");
    for (QLabel* l : {imgOpcje_logo3, imgOpcje_logo4}) {
        l->setScaledContents(true);
        l->installEventFilter(m_events);
    }
    row->addWidget(pnlStopkaLeft);
    row->addWidget(pnlStopkaCenter, 1);
    row->addWidget(pnlStopkaRight);

    const auto footerButton = [this](TTorvanSCPanel*& b, const char* name, const QString& caption) {
        b = new TTorvanSCPanel(caption, pnlStopkaCenter);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(120, 36);
        // Buttons start hidden and vertically centred, at (64 − 36) / 2 = 14. LayOutFooter spreads
        // the visible ones across the row.
        b->move(0, (FooterHeight - 36) / 2);
        b->hide();
    };
    footerButton(btnWstecz, "btnWstecz", QStringLiteral("Wstecz"));
    footerButton(btnDalej, "btnDalej", QStringLiteral("Dalej"));
    footerButton(btnWroc, "btnWroc", QStringLiteral("Wróć"));
    footerButton(btnSprawdz, "btnSprawdz", QStringLiteral("Sprawdź"));
    footerButton(btnWydruk, "btnWydruk", QStringLiteral("Wydruk"));
    footerButton(btnEdeklaracjeBottom, "btnEdeklaracjeBottom", QStringLiteral("e-Deklaracje"));
}

bool TMainWindowChrome::ChromeEvent(QObject* watched, QEvent* e)
{
    // Edges and corners resize, the title strip moves; not while maximised.
    static const std::pair<const char*, Qt::Edges> edges[] = {
        {"pnlLeft", Qt::LeftEdge},
        {"pnlRight", Qt::RightEdge},
        {"pnlTop", Qt::TopEdge},
        {"pnlResizeTopLeft", Qt::TopEdge | Qt::LeftEdge},
        {"pnlResizeTopRight", Qt::TopEdge | Qt::RightEdge},
        {"pnlBottom", Qt::BottomEdge},
        {"pnlLeftBottom", Qt::BottomEdge | Qt::LeftEdge},
        {"pnlRightBottom", Qt::BottomEdge | Qt::RightEdge},
    };
    // A left press on an edge or on the title strip is consumed even while maximised, when it does
    // nothing. The window handle can be null before the window is first shown.
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        for (const auto& [name, edge] : edges)
            if (watched->objectName() == QLatin1String(name)) {
                if (!m_window->isMaximized() && m_window->windowHandle())
                    m_window->windowHandle()->startSystemResize(edge);
                return true;
            }
        // Checked after the edge list, so a press on pnlTop, a child of the title strip, resizes
        // instead of moving.
        if (watched == SCPanel1) {
            if (!m_window->isMaximized() && m_window->windowHandle())
                m_window->windowHandle()->startSystemMove();
            return true;
        }
    }
    if (watched == SCPanel1 && e->type() == QEvent::MouseButtonDblClick) {
        ToggleFullScreen();
        return true;
    }
    // Resize events are not consumed (false is returned), so the watched widgets still handle
    // them.
    if (e->type() == QEvent::Resize) {
        if (watched == pnlZawartosc)
            CentreStartPage();
        else if (watched == SCPanel2)
            LayoutTopButtons();
    }
    return false;
}

void TMainWindowChrome::LayOutTitleStrip()
{
    const int w = SCPanel1->width();
    // Right-aligned with a 4-pixel margin: in a 1000-pixel strip the 78-pixel panel goes to x 918.
    pnlZamknij->move(w - pnlZamknij->width() - 4, 0);
    lblNaglowek->adjustSize();
    lblNaglowek->move(38, (TitleStripHeight - lblNaglowek->height()) / 2);
    lblZestaw->adjustSize();
    // The set name follows the heading 20 pixels to its right, and both are vertically centred in
    // the 30-pixel strip.
    lblZestaw->move(lblNaglowek->x() + lblNaglowek->width() + 20, (TitleStripHeight - lblZestaw->height()) / 2);
    pnlTop->setGeometry(0, 0, w, 3);
    pnlTopLeft->setGeometry(0, 0, 8, 3);
    pnlResizeTopLeft->setGeometry(0, 0, 8, 3);
    pnlResizeTopRight->setGeometry(w - 8, 0, 8, 3);
    // Raised so that the top resize strip is above the labels placed on the title strip.
    pnlTop->raise();
    // qMax keeps the grip inside the edge when the edge is shorter than 12 pixels.
    pnlLeftBottom->setGeometry(0, qMax(0, pnlLeft->height() - 12), EdgeWidth, 12);
    pnlRightBottom->setGeometry(0, qMax(0, pnlRight->height() - 12), EdgeWidth, 12);
    // isVisibleTo answers for the window as if it were shown, so this works before the window is
    // shown.
    if (imagePelvoBelka->isVisibleTo(m_window))
        imagePelvoBelka->move(SCPanel2->width() - imagePelvoBelka->width() - 8,
                              (ButtonBarHeight - imagePelvoBelka->height()) / 2);
}

void TMainWindowChrome::ShowSetName(const QString& name)
{
    lblZestaw->setText(name);
    // Re-laid because the new name changes the label's width.
    LayOutTitleStrip();
}

void TMainWindowChrome::CentreStartPage()
{
    // adjustSize takes the layout's preferred size. If the content panel is smaller, the offsets
    // go negative and the page is clipped evenly on both sides.
    pnlStart->adjustSize();
    pnlStart->move((pnlZawartosc->width() - pnlStart->width()) / 2, (pnlZawartosc->height() - pnlStart->height()) / 2);
}

void TMainWindowChrome::ToggleFullScreen()
{
    if (m_window->isMinimized())
        return;
    if (m_window->isMaximized()) {
        m_window->showNormal();
        return;
    }
    m_window->showMaximized();
    // After maximising, the window is moved to the top-left of the screen's available area.
    if (const QScreen* s = m_window->screen())
        m_window->move(s->availableGeometry().topLeft());
}

void TMainWindowChrome::LayoutTopButtons()
{
    // Visible buttons are set side by side at their size hints from x 84 with 10-pixel gaps, in
    // this list's order, and hidden ones leave no gap.
    int x = TopButtonsStart;
    for (TTorvanButton* b : {btnPomoc, btnNowy, btnOtworz, btnZapisz, btnEDeklaracje, btnPrzepisy, btnProgramy,
                             btnDlaBiznesu, btn1procent, btnDravina, btnDlaPracodawcy, btnPFR, btnNowyRok}) {
        if (!b->isVisibleTo(m_window))
            continue;
        b->resize(b->sizeHint());
        b->move(x, (ButtonBarHeight - b->height()) / 2);
        x += b->width() + TopButtonGap;
    }
}

void TMainWindowChrome::LayOutFooter()
{
    QList<TTorvanSCPanel*> visible;
    for (QObject* child : pnlStopkaCenter->children())
        if (auto* p = qobject_cast<TTorvanSCPanel*>(child); p && p->isVisibleTo(m_window))
            visible << p;
    int total = 0;
    for (TTorvanSCPanel* p : visible)
        total += p->width();
    // The 10-pixel gaps are not counted in the total. With a 600-pixel centre and two 120-pixel
    // buttons, the total is 240 and x starts at 180. The buttons land at 180 and 310, so the group
    // spans 250 pixels and sits 5 pixels right of centre.
    int x = (pnlStopkaCenter->width() - total) / 2;
    for (TTorvanSCPanel* p : visible) {
        p->move(x, p->y());
        x += p->width() + 10;
    }

    // Each loaded banner counts its width plus 2. With no banners the strip width is 0 and the
    // strip is hidden.
    int strip = 0;
    for (QLabel* b : m_banners)
        if (b)
            strip += b->width() + 2;
    SCPanel4->setVisible(strip > 0);
    pnlBannerSpons->setVisible(strip > 0);
    // Dividing by 2.0 before floor rounds a negative odd difference down: −5 gives −3, not the −2
    // that integer division would give.
    int bx = static_cast<int>(std::floor((pnlBannerSpons->width() - strip) / 2.0));
    for (QLabel* b : m_banners)
        if (b) {
            b->move(bx, 2);
            bx += b->width() + 2;
        }
}

void TMainWindowChrome::HidePfrInfo()
{
    for (const char* name : {"txt_pfr_kreator", "txt_pfr_aktywne", "imginfo_pfr_kreator", "imginfo_pfr_aktywne"})
        if (QWidget* w = m_window->findChild<QWidget*>(QString::fromLatin1(name)))
            w->hide();
}

void TMainWindowChrome::LoadBannerControls(const std::array<TBanner, TOpcjeProgramu::BannerCount>& banners,
                                           const QString& programFolder)
{
    for (int i = 0; i < TOpcjeProgramu::BannerCount; ++i) {
        const TBanner& b = banners[i];
        // Each slot's earlier label is deleted first, so repeated calls replace banners instead of
        // stacking them. An empty, missing, non-".bmp" or unreadable file leaves the slot null.
        delete m_banners[i];
        m_banners[i] = nullptr;
        if (b.fileName.isEmpty())
            continue;
        const QString path = QDir(programFolder).filePath(QStringLiteral("img/") + b.fileName);
        // Only still pictures: animated banners cannot be played here.
        if (!QFile::exists(path) || !b.fileName.contains(QLatin1String(".bmp"), Qt::CaseInsensitive))
            continue;
        const QPixmap picture(path);
        if (picture.isNull())
            continue;
        auto* l = new QLabel(pnlBannerSpons);
        l->setObjectName(QStringLiteral("baner%1").arg(i + 1));
        // Pictures taller than 60 pixels are scaled down to fit the 64-pixel strip, with the
        // labels placed 2 pixels from its top.
        l->setPixmap(picture.height() > 60 ? picture.scaledToHeight(60, Qt::SmoothTransformation) : picture);
        l->resize(l->pixmap().size());
        l->setCursor(Qt::PointingHandCursor);
        // The slot number is stored on the label, so the watched label itself identifies which
        // banner it is.
        l->setProperty("bannerIndex", i);
        l->installEventFilter(m_events);
        l->show();
        m_banners[i] = l;
    }
}

void TMainWindowChrome::ShowPictures(const TOpcjeProgramu& options, const QString& programFolder)
{
    // Partner belt and footer logos.
    const QPixmap belt = imgPicture(programFolder, QStringLiteral("partnerBelka.bmp"));
    if (!belt.isNull()) {
        imagePelvoBelka->setPixmap(belt);
        // The displayed size is capped at 400 by the 52-pixel bar height.
        imagePelvoBelka->resize(belt.size().boundedTo(QSize(400, ButtonBarHeight)));
        imagePelvoBelka->setCursor(Qt::PointingHandCursor);
        imagePelvoBelka->show();
    } else {
        imagePelvoBelka->hide();
    }
    LoadBannerControls(options.Banners, programFolder);
    const QPixmap logo3 = imgPicture(programFolder, QStringLiteral("logo3.bmp"));
    const QPixmap logo4 = imgPicture(programFolder, QStringLiteral("logo4.bmp"));
    // Cursors are reset on each call. A logo gets the hand cursor only when it is shown and its
    // link is set.
    imgOpcje_logo3->setCursor(Qt::ArrowCursor);
    imgOpcje_logo4->setCursor(Qt::ArrowCursor);
    if (!logo3.isNull()) {
        imgOpcje_logo3->setPixmap(logo3);
        if (!options.linkLogoProgram.isEmpty())
            imgOpcje_logo3->setCursor(Qt::PointingHandCursor);
    }
    if (!logo4.isNull()) {
        imgOpcje_logo4->setPixmap(logo4);
        if (!options.linkLogoProgram2.isEmpty())
            imgOpcje_logo4->setCursor(Qt::PointingHandCursor);
    }
    // Two logos take 125 pixels each, and a single logo takes 250. With only logo4, w3 is 0 and w4
    // is 250, so logo4 starts at x 0. With no logos the right panel shrinks to width 0.
    const int w3 = logo3.isNull() ? 0 : (logo4.isNull() ? 250 : 125);
    const int w4 = logo4.isNull() ? 0 : (logo3.isNull() ? 250 : 125);
    imgOpcje_logo3->setGeometry(0, 4, w3, FooterHeight - 8);
    imgOpcje_logo4->setGeometry(w3, 4, w4, FooterHeight - 8);
    imgOpcje_logo3->setVisible(w3 > 0);
    imgOpcje_logo4->setVisible(w4 > 0);
    SCPanel7->resize(w3 + w4, FooterHeight);
    pnlStopkaRight->setFixedWidth(w3 + w4);
}
