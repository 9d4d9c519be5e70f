#include "frmGlowna_U.h"

#include "FormKinds_U.h"
#include "HouseLook_U.h"
#include "TorvanButton.h"
#include "U_SzyfrowanyIni.h"
#include "UslugiProducenta_U.h"
#include "dmBazaDanych_U.h"
#include "frmKomunikatPoAktuInfor_U.h"
#include "u_newmess.h"

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

QPointer<TfrmGlowna> frmGlowna;

namespace {

QString g_programFolder;
TUrlOpener g_urlOpener;

constexpr int TitleStripHeight = 30;
constexpr int ButtonBarHeight = 52;
constexpr int TopButtonsStart = 84;
constexpr int TopButtonGap = 10;
constexpr int FooterHeight = 64;
constexpr int EdgeWidth = 4;

QString yearText() { return QString::number(ProgramTaxYear); }


QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Picture of a file in the folder "img" of the program folder.
QPixmap imgPicture(const QString& name)
{
    const QString path = QDir(ProgramFolder()).filePath(QStringLiteral("img/") + name);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace

QString ProgramFolder()
{
    return g_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_programFolder;
}

void SetProgramFolder(const QString& folder) { g_programFolder = folder; }

QString ProgramVersion() { return GetFileVersionText(QString(), QStringLiteral("%d.%d.%d.%d")); }

QString GetFileVersionText(const QString& fileName, const QString& format)
{
    // Program files here carry no version block; the program knows its own.
    if (!fileName.isEmpty())
        return {};
    const QStringList parts = QStringLiteral(ZEN_PROGRAM_VERSION).split(u'.');
    QString out = format;
    for (int i = 0; i < 4; ++i)
        out.replace(out.indexOf(QLatin1String("%d")), 2, i < parts.size() ? parts[i] : QStringLiteral("0"));
    return out;
}

bool OpenUrl(const QString& addressOrFile)
{
    if (addressOrFile.trimmed().isEmpty())
        return false;
    if (g_urlOpener)
        return g_urlOpener(addressOrFile);
    const QUrl url = QUrl::fromUserInput(addressOrFile, ProgramFolder(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

void SetUrlOpener(TUrlOpener opener) { g_urlOpener = std::move(opener); }

const QStringList& TfrmGlowna::CommandsNotYetAvailable()
{
    static const QStringList names = {
        // help window, film, news, exchange rates, export, about window
        QStringLiteral("MenuItem1"), QStringLiteral("Filminstruktaowy1"), QStringLiteral("Wiadomoci1"),
        QStringLiteral("Ostatniezmiany1"), QStringLiteral("FAQ1"), QStringLiteral("Kursywalut1"),
        QStringLiteral("Export1"), QStringLiteral("OprogramieMorvellTorvan20111"), QStringLiteral("MenuItem27"),
        QStringLiteral("TorvanButton1"), QStringLiteral("TorvanButton2"),
        // the update download window
        QStringLiteral("menuPomocWymusAktu"),
        // declaration sets: wizard, active declarations, employer forms, saved sets
        QStringLiteral("MenuItem7"), QStringLiteral("MenuItem10"), QStringLiteral("O1"), QStringLiteral("MenuItem8"),
        QStringLiteral("PIT4R1"), QStringLiteral("PIT8AR1"), QStringLiteral("IFT11"), QStringLiteral("IFT1R1"),
        QStringLiteral("btnOtworz"), QStringLiteral("btnZapisz"), QStringLiteral("pnlNowyZestaw"),
        QStringLiteral("pnlAktywne"), QStringLiteral("pnlOtworz"), QStringLiteral("pnlOP"),
        // pre-filled returns
        QStringLiteral("MenuItem3"), QStringLiteral("MenuItem4"), QStringLiteral("MenuItem5"), QStringLiteral("MenuItem9"),
        // e-declarations, mass filing and bulk import
        QStringLiteral("btnEDeklaracje"), QStringLiteral("menuEdeklaracjePojedyncze"), QStringLiteral("MenuItem12"),
        QStringLiteral("pnlImportMasowy"), QStringLiteral("pnlWysylkaMasowa"),
        // other-programs, 1% and new-season windows
        QStringLiteral("btnProgramy"), QStringLiteral("btnDlaBiznesu"), QStringLiteral("btn1procent"),
        QStringLiteral("btnNowyRok"),
        // footer buttons of an open set
        QStringLiteral("btnWstecz"), QStringLiteral("btnDalej"), QStringLiteral("btnWroc"), QStringLiteral("btnSprawdz"),
        QStringLiteral("btnWydruk"), QStringLiteral("btnEdeklaracjeBottom"),
    };
    return names;
}

// ---------------------------------------------------------------------------
// Start tiles

TStartTile::TStartTile(const QString& name, const QString& title, const QString& description, const QString& picture,
                       QWidget* parent)
    : QFrame(parent), m_pictureName(picture)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(330, 150);
    auto* grid = new QHBoxLayout(this);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setSpacing(12);
    m_picture = new QLabel(this);
    m_picture->setPixmap(TilePicture(picture, 64));
    m_picture->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    m_title = new QLabel(title, this);
    m_title->setObjectName(name + QStringLiteral("_tytul"));
    m_title->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 14, true));
    m_title->setWordWrap(true);
    m_description = new QLabel(description, this);
    m_description->setObjectName(name + QStringLiteral("_opis"));
    m_description->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 12));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    texts->addWidget(m_title);
    texts->addWidget(m_description, 1);
    grid->addWidget(m_picture);
    grid->addLayout(texts, 1);
    // Clicks on the labels and the picture belong to the tile.
    for (QLabel* l : {m_title, m_description, m_picture})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

void TStartTile::setAvailable(bool on)
{
    m_available = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    restyle();
    update();
}

void TStartTile::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled() && m_available)
        emit clicked();
    QFrame::mouseReleaseEvent(e);
}

void TStartTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const bool on = isEnabled() && m_available;
    if (on) {
        g.setColorAt(0, m_hover ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF7, 0xFA, 0xFD));
        g.setColorAt(1, m_hover ? QColor(0xDD, 0xEA, 0xF6) : QColor(0xD5, 0xE1, 0xED));
    } else {
        g.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
        g.setColorAt(1, QColor(0xDD, 0xDD, 0xDD));
    }
    p.setBrush(g);
    p.setPen(QPen(on ? HouseLook::Frame : QColor(0xB4, 0xB8, 0xBE), m_hover && on ? 2.5 : 1.5));
    p.drawRoundedRect(r, 10, 10);
}

void TStartTile::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void TStartTile::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void TStartTile::restyle()
{
    const bool on = isEnabled() && m_available;
    const QString colour = on ? QStringLiteral("#132852") : QStringLiteral("#8A8F96");
    m_title->setStyleSheet(QStringLiteral("color:%1").arg(on ? QStringLiteral("#3782BF") : colour));
    m_description->setStyleSheet(QStringLiteral("color:%1").arg(colour));
    if (on) {
        m_picture->setPixmap(TilePicture(m_pictureName, 64));
        return;
    }
    QImage grey = TilePicture(m_pictureName, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            const int v = qGray(c) / 2 + 110;
            grey.setPixel(x, y, qRgba(v, v, v, qAlpha(c)));
        }
    m_picture->setPixmap(QPixmap::fromImage(grey));
}

// ---------------------------------------------------------------------------
// Main window

TfrmGlowna::TfrmGlowna(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGlowna"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(760, 520);
    resize(1180, 780);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, HouseLook::Body);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    pnlMenu = HouseLook::Panel(this, "pnlMenu", {});
    auto* menuLayout = new QVBoxLayout(pnlMenu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->setSpacing(0);
    buildTitleStrip(pnlMenu);
    buildButtonBar(pnlMenu);
    menuLayout->addWidget(SCPanel1);
    menuLayout->addWidget(SCPanel2);
    root->addWidget(pnlMenu);
    SCPanel3 = HouseLook::Panel(this, "SCPanel3", HouseLook::Body);
    root->addWidget(SCPanel3, 1);
    buildBody(SCPanel3);
    buildMenus();
    bindCommands();
    if (!frmGlowna)
        frmGlowna = this;
    FormCreate();
}

TfrmGlowna::~TfrmGlowna()
{
    FormDestroy();
    if (frmGlowna == this)
        frmGlowna = nullptr;
}

void TfrmGlowna::buildTitleStrip(QWidget* parent)
{
    SCPanel1 = HouseLook::Panel(parent, "SCPanel1", HouseLook::Frame);
    SCPanel1->setFixedHeight(TitleStripHeight);
    SCPanel1->installEventFilter(this);
    Image2 = makeLabel(SCPanel1, "Image2");
    Image2->setPixmap(LogoPicture(24));
    Image2->setGeometry(6, 3, 24, 24);
    Image2->installEventFilter(this);
    lblNaglowek = makeLabel(SCPanel1, "lblNaglowek");
    lblNaglowek->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 14, true));
    lblNaglowek->setStyleSheet(QStringLiteral("color:#E9F2F9"));
    lblNaglowek->setCursor(Qt::PointingHandCursor);
    lblNaglowek->installEventFilter(this);
    lblZestaw = makeLabel(SCPanel1, "lblZestaw");
    lblZestaw->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 13));
    lblZestaw->setStyleSheet(QStringLiteral("color:#FFFFFF"));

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
    int x = 0;
    for (TTorvanButton* b : {TorvanSCPanel1, btnFullScreen, btnClose}) {
        b->setColours(HouseLook::Frame.darker(110), Qt::white);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(x, 4, 24, 22);
        x += 26;
    }
    pnlZamknij->resize(x, TitleStripHeight);

    pnlTop = HouseLook::Panel(SCPanel1, "pnlTop", {});
    pnlTop->setCursor(Qt::SizeVerCursor);
    pnlTop->installEventFilter(this);
    auto* image6 = makeLabel(pnlTop, "Image6");
    image6->hide();
    pnlTopLeft = HouseLook::Panel(pnlTop, "pnlTopLeft", {});
    pnlResizeTopLeft = HouseLook::Panel(pnlTopLeft, "pnlResizeTopLeft", {});
    pnlResizeTopLeft->setCursor(Qt::SizeFDiagCursor);
    pnlResizeTopLeft->installEventFilter(this);
    pnlResizeTopRight = HouseLook::Panel(pnlTop, "pnlResizeTopRight", {});
    pnlResizeTopRight->setCursor(Qt::SizeBDiagCursor);
    pnlResizeTopRight->installEventFilter(this);
}

void TfrmGlowna::buildButtonBar(QWidget* parent)
{
    SCPanel2 = HouseLook::Panel(parent, "SCPanel2", HouseLook::ButtonBar);
    SCPanel2->setFixedHeight(ButtonBarHeight);
    SCPanel2->installEventFilter(this); // re-lays the top buttons when resized
    Image3 = makeLabel(SCPanel2, "Image3");
    Image3->setPixmap(LogoPicture(40));
    Image3->setGeometry(22, 6, 40, 40);
    Image3->setToolTip(QStringLiteral("Zenobar %1").arg(yearText()));
    imagePelvoBelka = makeLabel(SCPanel2, "imagePelvoBelka");
    imagePelvoBelka->installEventFilter(this);
    imagePelvoBelka->hide();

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

QAction* TfrmGlowna::item(QMenu* menu, const char* name, const QString& caption, const QString& hint)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    return a;
}

void TfrmGlowna::buildMenus()
{
    const auto menu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setToolTipsVisible(true);
        m->setStyleSheet(QStringLiteral(
            "QMenu{background:#E9F2F9;color:#132852;border:1px solid #3782BF;padding:2px;}"
            "QMenu::item{padding:5px 24px 5px 14px;}"
            "QMenu::item:selected{background:#3782BF;color:white;}"
            "QMenu::item:disabled{color:#9AA3AD;}"
            "QMenu::separator{height:1px;background:#BCCCE3;margin:3px 6px;}"));
        return m;
    };
    acPomoc = menu("acPomoc");
    item(acPomoc, "MenuItem1", QStringLiteral("Poradnik"), QStringLiteral("Uruchamia pomoc do programu"));
    item(acPomoc, "Filminstruktaowy1", QStringLiteral("Film instruktażowy"), QStringLiteral("Co i jak możesz wykonać w programie"));
    acPomoc->addSeparator();
    item(acPomoc, "Wiadomoci1", QStringLiteral("Wiadomości"), QStringLiteral("Dostęp do archiwum wiadomości"));
    item(acPomoc, "Ostatniezmiany1", QStringLiteral("Ostatnie zmiany"), QStringLiteral("Wyświetla listę zmian dla każdej wersji programu"));
    item(acPomoc, "FAQ1", QStringLiteral("FAQ"), QStringLiteral("Najczęściej zadawane pytania"));
    acPomoc->addSeparator();
    item(acPomoc, "Kursywalut1", QStringLiteral("Kursy walut"), QStringLiteral("Sprawdź aktualny kurs wybranej waluty"));
    item(acPomoc, "Export1", QStringLiteral("Eksport"), QStringLiteral("Przenoszenie danych z programu do wersji on-line"))->setVisible(false);
    item(acPomoc, "SwobodnywybrOPP1", QStringLiteral("Swobodny wybór OPP"), {})->setVisible(false);
    acPomoc->addSeparator();
    acAktualizacja = menu("Aktualizacja");
    acAktualizacja->setTitle(QStringLiteral("Aktualizacja"));
    QAction* sub = acPomoc->addMenu(acAktualizacja);
    sub->setObjectName(QStringLiteral("Aktualizacja1"));
    sub->setToolTip(QStringLiteral("Korzystaj zawsze z najnowszej wersji programu!"));
    item(acAktualizacja, "Sprawdaktualizacjautomatyczn1", QStringLiteral("Sprawdź aktualizację automatyczną"), QStringLiteral("Wygodny i szybki sposób aktualizacji internetowej"));
    item(acAktualizacja, "menuPomocWymusAktu", QStringLiteral("Wymuś aktualizację automatyczną"), QStringLiteral("Mimo braku wykrycia nowej wersji, zaktualizuj program"));
    item(acAktualizacja, "Aktualizujprogramrcznie1", QStringLiteral("Aktualizuj program ręcznie"), QStringLiteral("W przypadku problemów z aktualizacją automatyczną"));
    acAktualizacja->addSeparator();
    item(acAktualizacja, "AktualizujlistUrzdwSkarbowych1", QStringLiteral("Aktualizuj US"), QStringLiteral("Aktualizuje listę Urzędów Skarbowych"));
    item(acAktualizacja, "AktualizujlisteOrganizacjiPoytkuPublicznego1", QStringLiteral("Aktualizuj OPP"), QStringLiteral("Aktualizuje listę Organizacji Pożytku Publicznego"));
    item(acAktualizacja, "AktualizujlistKrajw1", QStringLiteral("Aktualizuj kraje"), QStringLiteral("Aktualizuje listę krajów"));
    item(acAktualizacja, "AktualizujNaczelnikwUS1", QStringLiteral("Aktualizuj Naczelników US"), QStringLiteral("Aktualizuje listę Naczelników Urzędów Skarbowych"));
    item(acAktualizacja, "Aktualizujdzia1", QStringLiteral("Aktualizuj działy specjalne produkcji rolnej"), QStringLiteral("Aktualizuje listę działów specjalnych produkcji rolnej"));
    item(acAktualizacja, "Aktualizujkodypocztowe1", QStringLiteral("Aktualizuj kody pocztowe"), QStringLiteral("Aktualizuje listę kodów pocztowych"));
    item(acAktualizacja, "AktualizujkodyEKD1", QStringLiteral("Aktualizuj listę kodów PKD"), QStringLiteral("Aktualizuje listę kodów klasyfikacji działalności gosp."));
    item(acPomoc, "OprogramieMorvellTorvan20111", QStringLiteral("O programie"), {});

    acNowy = menu("acNowy");
    item(acNowy, "MenuItem7", QStringLiteral("Kreator rozliczenia"), QStringLiteral("Wypełnienie deklaracji wspierane pytaniami z kreatora"));
    item(acNowy, "MenuItem10", QStringLiteral("Aktywne deklaracje"), QStringLiteral("Samodzielne wypełnianie pustych deklaracji bezpośrednio na formularzach"));
    item(acNowy, "WniosekPITWZ1", QStringLiteral("Wniosek PIT-WZ"), QStringLiteral("Wniosek o sporządzenie zeznania podatkowego przez Urząd Skarbowy"));
    item(acNowy, "O1", QStringLiteral("Oświadczenie PIT-OP"), QStringLiteral("Oświadczenie o przekazniu 1% podatku organizacji pożytku publicznego"));

    acPrzepisy = menu("acPrzepisy");
    struct Instr {
        const char* local;
        const char* portal;
        const char* caption;
        const char* hint;
    };
    static const Instr decl[] = {
        {"przepisy_PIT36", "przepisy_PIT36_kalmora", "Instrukcja do deklaracji PIT-36", "Osoby prowadzące działalność gospodarczą"},
        {"przepisy_PIT36L", "przepisy_PIT36L_kalmora", "Instrukcja do deklaracji PIT-36L", "Rozliczenie podatkiem liniowym 19%"},
        {"przepisy_PIT37", "przepisy_PIT37_kalmora", "Instrukcja do deklaracji PIT-37", "Osoby nieprowadzące działalności gospodarczej"},
        {"przepisy_PIT38", "przepisy_PIT38_kalmora", "Instrukcja do deklaracji PIT-38", "Zbycie papierów wartościowych"},
        {"przepisy_PIT39", "przepisy_PIT39_kalmora", "Instrukcja do deklaracji PIT-39", "Zbycie nieruchomości i praw majątkowych"},
    };
    static const Instr annexes[] = {
        {"przepisy_PITD", "przepisy_PITD_kalmora", "Instrukcja do załącznika PIT/D", "Informacja o odliczeniu wydatków mieszkaniowych"},
        {"przepisy_PITO", "przepisy_PITO_kalmora", "Instrukcja do załącznika PIT/O", "Informacja o odliczeniach od dochodu i podatku"},
    };
    for (const Instr& i : decl)
        item(acPrzepisy, i.local, QString::fromUtf8(i.caption), QString::fromUtf8(i.hint));
    item(acPrzepisy, "przepisy_poradnik_kalmora", QStringLiteral("Poradnik podatnika"), QStringLiteral("Poradnik portalu partnera"));
    for (const Instr& i : decl)
        item(acPrzepisy, i.portal, QString::fromUtf8(i.caption), QString::fromUtf8(i.hint));
    acPrzepisy->addSeparator();
    for (const Instr& i : annexes)
        item(acPrzepisy, i.local, QString::fromUtf8(i.caption), QString::fromUtf8(i.hint));
    for (const Instr& i : annexes)
        item(acPrzepisy, i.portal, QString::fromUtf8(i.caption), QString::fromUtf8(i.hint));
    acPrzepisy->addSeparator();
    item(acPrzepisy, "przepisy_PD", QStringLiteral("Ustawa o podatku dochodowym od osób fizycznych"), QStringLiteral("Informacje o sposobach rozliczeń"));

    acDravina = menu("acDravina");
    item(acDravina, "ePunktKonsultacyjny1", QStringLiteral("e-Punkt Konsultacyjny"), {});
    item(acDravina, "MenuItem2", QStringLiteral("Wzory umów i regulaminów "), {});
    item(acDravina, "Przykadyzycia1", QStringLiteral("Przykłady z życia - kazusy"), {});

    acDlaPracodawcy = menu("acDlaPracodawcy");
    item(acDlaPracodawcy, "MenuItem8", QStringLiteral("PIT-11"), QStringLiteral("Informacja o dochodach oraz o pobranych zaliczkach na podatek dochodowy"));
    item(acDlaPracodawcy, "PIT4R1", QStringLiteral("PIT-4R"), QStringLiteral("Deklaracja roczna o pobranych zaliczkach na podatek dochodowy"));
    item(acDlaPracodawcy, "PIT8AR1", QStringLiteral("PIT-8AR"), QStringLiteral("Deklaracja roczna o zryczałtowanym podatku dochodowym"));
    item(acDlaPracodawcy, "IFT11", QStringLiteral("IFT-1"), QStringLiteral("Informacja o wysokości przychodu (dochodu) uzyskanego przez nierezydentów"));
    item(acDlaPracodawcy, "IFT1R1", QStringLiteral("IFT-1R"), QStringLiteral("Informacja o wysokości przychodu (dochodu) uzyskanego przez nierezydentów - ROCZNIE"));
    acDlaPracodawcy->addSeparator();
    item(acDlaPracodawcy, "PIT401", QStringLiteral("PIT-40"), QStringLiteral("Roczne obliczenie podatku od dochodu uzyskanego przez podatnika"));

    acPFR = menu("acPFR");
    item(acPFR, "MenuItem3", QStringLiteral("Wstępnie wypełniona deklaracja PIT-37 - Kreator"), QStringLiteral("Pobierz PIT-37 z Portalu Podatnika do Kreatora"));
    item(acPFR, "MenuItem4", QStringLiteral("Wstępnie wypełniona deklaracja PIT-37 - Aktywne deklaracje"), QStringLiteral("Pobierz PIT-37 z Portalu Podatnika do Aktywnych Deklaracji"));
    item(acPFR, "MenuItem5", QStringLiteral("Wstępnie wypełniona deklaracja PIT-38 - Kreator"), QStringLiteral("Pobierz PIT-38 z Portalu Podatnika do Kreatora"));
    item(acPFR, "MenuItem9", QStringLiteral("Wstępnie wypełniona deklaracja PIT-38 - Aktywne deklaracje"), QStringLiteral("Pobierz PIT-38 z Portalu Podatnika do Aktywnych Deklaracji"));
    acPFR->addSeparator();
    item(acPFR, "MenuItem27", QStringLiteral("Przeczytaj o usłudze PFR"), QStringLiteral("Dowiedz się więcej o usłudze Wstępnie wypełnionej deklaracji z Portalu Podatnika"));

    acEdeklaracje = menu("acEdeklaracje");
    item(acEdeklaracje, "menuEdeklaracjePojedyncze", QStringLiteral("Wysyłka pojedyncza"), {});
    item(acEdeklaracje, "MenuItem12", QStringLiteral("Wysyłka masowa"), {});

    // "Swobodny wybór OPP" is never offered.
    for (QMenu* m : {acPomoc, acPFR})
        connect(m, &QMenu::aboutToShow, this, [this] {
            if (QAction* a = acPomoc->findChild<QAction*>(QStringLiteral("SwobodnywybrOPP1")))
                a->setVisible(false);
        });

    btnPomoc->setDropDownMenu(acPomoc);
    btnNowy->setDropDownMenu(acNowy);
    btnPrzepisy->setDropDownMenu(acPrzepisy);
    btnDravina->setDropDownMenu(acDravina);
    btnDlaPracodawcy->setDropDownMenu(acDlaPracodawcy);
    btnPFR->setDropDownMenu(acPFR);
}

void TfrmGlowna::buildBody(QWidget* parent)
{
    auto* body = new QVBoxLayout(parent);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    pnlLeft = HouseLook::Panel(parent, "pnlLeft", HouseLook::Frame);
    pnlLeft->setFixedWidth(EdgeWidth);
    pnlLeft->setCursor(Qt::SizeHorCursor);
    pnlLeftBottom = HouseLook::Panel(pnlLeft, "pnlLeftBottom", HouseLook::Frame);
    pnlLeftBottom->setCursor(Qt::SizeBDiagCursor);
    pnlRight = HouseLook::Panel(parent, "pnlRight", HouseLook::Frame);
    pnlRight->setFixedWidth(EdgeWidth);
    pnlRight->setCursor(Qt::SizeHorCursor);
    pnlRightBottom = HouseLook::Panel(pnlRight, "pnlRightBottom", HouseLook::Frame);
    pnlRightBottom->setCursor(Qt::SizeFDiagCursor);
    for (QWidget* w : {static_cast<QWidget*>(pnlLeft), static_cast<QWidget*>(pnlLeftBottom),
                       static_cast<QWidget*>(pnlRight), static_cast<QWidget*>(pnlRightBottom)})
        w->installEventFilter(this);

    pnlZawartosc = HouseLook::Panel(parent, "pnlZawartosc", HouseLook::Body);
    pnlZawartosc->installEventFilter(this); // re-centres the start page
    middle->addWidget(pnlLeft);
    middle->addWidget(pnlZawartosc, 1);
    middle->addWidget(pnlRight);
    body->addLayout(middle, 1);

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
    for (TStartTile* t : {pnlNowyZestaw, pnlAktywne, pnlOtworz, pnlWZ, pnlOP, pnlImportMasowy, pnlWysylkaMasowa})
        t->descriptionLabel()->setText(t->descriptionLabel()->text().replace(QLatin1String("\r\n"), QLatin1String("\n")));

    // The pre-filled-return hints of the first two tiles.
    for (TStartTile* t : {pnlNowyZestaw, pnlAktywne}) {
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
        b->setGeometry(x, 114, 90, 24);
        return b;
    };
    tileButton(pnlWZ, "TorvanButton1", QStringLiteral("Opis"), 92);
    tileButton(pnlOP, "TorvanButton2", QStringLiteral("Opis"), 92);
    tileButton(pnlWZ, "btnLinkWZ", QStringLiteral("Więcej"), 190)->setToolTip(QString());
    tileButton(pnlOP, "btnLinkOP", QStringLiteral("Więcej"), 190)->setToolTip(QString());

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

    buildFooter(parent);
    body->addWidget(SCPanel4);
    body->addWidget(pnlStopka);
    pnlBottom = HouseLook::Panel(parent, "pnlBottom", HouseLook::Frame);
    pnlBottom->setFixedHeight(EdgeWidth);
    pnlBottom->setCursor(Qt::SizeVerCursor);
    pnlBottom->installEventFilter(this);
    body->addWidget(pnlBottom);
}

void TfrmGlowna::buildFooter(QWidget* parent)
{
    SCPanel4 = HouseLook::Panel(parent, "SCPanel4", HouseLook::Body);
    auto* strip = new QVBoxLayout(SCPanel4);
    strip->setContentsMargins(0, 0, 0, 0);
    pnlBannerSpons = HouseLook::Panel(SCPanel4, "pnlBannerSpons", HouseLook::Body);
    pnlBannerSpons->setFixedHeight(64);
    SCPanel6 = HouseLook::Panel(pnlBannerSpons, "SCPanel6", {});
    strip->addWidget(pnlBannerSpons);
    pnlBannerSpons->installEventFilter(this);

    pnlStopka = HouseLook::Panel(parent, "pnlStopka", HouseLook::ButtonBar);
    pnlStopka->setFixedHeight(FooterHeight);
    auto* row = new QHBoxLayout(pnlStopka);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    pnlStopkaLeft = HouseLook::Panel(pnlStopka, "pnlStopkaLeft", {});
    pnlStopkaLeft->setFixedWidth(167);
    imgOpcje_logoTorvan = makeLabel(pnlStopkaLeft, "imgOpcje_logoTorvan");
    {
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
    imgOpcje_logoTorvan->installEventFilter(this);
    pnlStopkaCenter = HouseLook::Panel(pnlStopka, "pnlStopkaCenter", {});
    pnlStopkaCenter->installEventFilter(this);
    pnlStopkaRight = HouseLook::Panel(pnlStopka, "pnlStopkaRight", {});
    SCPanel7 = HouseLook::Panel(pnlStopkaRight, "SCPanel7", {});
    imgOpcje_logo3 = makeLabel(SCPanel7, "imgOpcje_logo3");
    imgOpcje_logo4 = makeLabel(SCPanel7, "imgOpcje_logo4");
    for (QLabel* l : {imgOpcje_logo3, imgOpcje_logo4}) {
        l->setScaledContents(true);
        l->installEventFilter(this);
    }
    row->addWidget(pnlStopkaLeft);
    row->addWidget(pnlStopkaCenter, 1);
    row->addWidget(pnlStopkaRight);

    const auto footerButton = [this](TTorvanSCPanel*& b, const char* name, const QString& caption) {
        b = new TTorvanSCPanel(caption, pnlStopkaCenter);
        b->setObjectName(QString::fromLatin1(name));
        b->resize(120, 36);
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

void TfrmGlowna::command(const QString& name, std::function<void()> run)
{
    const bool later = CommandsNotYetAvailable().contains(name);
    if (QAction* a = findChild<QAction*>(name)) {
        a->setEnabled(!later);
        if (!later)
            connect(a, &QAction::triggered, this, [run] { run(); });
        return;
    }
    QWidget* w = findChild<QWidget*>(name);
    if (!w)
        return;
    if (auto* t = qobject_cast<TStartTile*>(w))
        t->setAvailable(!later);
    else
        w->setEnabled(!later);
    if (later)
        return;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        connect(b, &QAbstractButton::clicked, this, [run] { run(); });
    else if (auto* t = qobject_cast<TStartTile*>(w))
        connect(t, &TStartTile::clicked, this, [run] { run(); });
    else if (auto* p = qobject_cast<TTorvanSCPanel*>(w))
        connect(p, &TTorvanSCPanel::clicked, this, [run] { run(); });
}

void TfrmGlowna::bindCommands()
{
    const auto nothing = [] {};
    // Commands whose windows come later: shown disabled.
    for (const QString& name : CommandsNotYetAvailable())
        command(name, nothing);

    command(QStringLiteral("btnClose"), [this] { close(); });
    command(QStringLiteral("btnFullScreen"), [this] { ToggleFullScreen(); });
    command(QStringLiteral("TorvanSCPanel1"), [this] { showMinimized(); });
    command(QStringLiteral("Sprawdaktualizacjautomatyczn1"), [this] { CheckForProgramUpdate(true, false); });
    command(QStringLiteral("Aktualizujprogramrcznie1"), [this] {
        MakerService::OpenPage(MakerServiceAddress, QStringLiteral("/aktualizacja"),
                               {{QStringLiteral("rok_podatkowy"), yearText()}});
    });
    static const char* const dictionaryItems[] = {
        "AktualizujlistUrzdwSkarbowych1", "AktualizujlisteOrganizacjiPoytkuPublicznego1", "AktualizujlistKrajw1",
        "AktualizujNaczelnikwUS1", "Aktualizujdzia1", "Aktualizujkodypocztowe1", "AktualizujkodyEKD1"};
    for (int kind = 0; kind < 7; ++kind)
        command(QString::fromLatin1(dictionaryItems[kind]), [this, kind] { reloadDictionary(kind); });

    const auto pitWz = [] {
        ShowInformation(QStringLiteral("Termin składania deklaracji PIT-WZ upłynął ") + QString::number(PitWzDeadlineDay)
                            + QStringLiteral(" kwietnia. ") + QStringLiteral("\r\n\r\n")
                            + QStringLiteral("Wypełnij deklarację PIT-37 w Kreatorze lub Aktywnej deklaracji."),
                        1);
    };
    command(QStringLiteral("WniosekPITWZ1"), pitWz);
    command(QStringLiteral("pnlWZ"), pitWz);
    command(QStringLiteral("PIT401"), [] {
        ShowInformation(QStringLiteral("Od roku 2018 - likwidacja PIT-40!\r\n\r\nNowelizacja ustawy o podatku doch. od "
                                       "osób fizycznych\u00A0z 9 marca 2017 r. (Dz. U. z 2017 r. poz. 528) \r\nuchyliła "
                                       "obowiązek sporządzania przez pracodawców zeznań rocznych PIT-40. \r\nOd roku 2018 "
                                       "rozliczenie PIT przez pracodawcę zostało zastąpione rozliczeniem PIT przez urząd "
                                       "skarbowy."),
                        1);
    });

    for (const char* name : {"przepisy_PIT36", "przepisy_PIT36L", "przepisy_PIT37", "przepisy_PIT38", "przepisy_PIT39",
                             "przepisy_PITD", "przepisy_PITO", "przepisy_PD"}) {
        const QString item = QString::fromLatin1(name);
        command(item, [this, item] { openInstructionPdf(item); });
    }
    // Pages of the partner portal and of the advice service, kept with the
    // maker's pages under the service address.
    for (const char* name : {"przepisy_poradnik_kalmora", "przepisy_PIT36_kalmora", "przepisy_PIT36L_kalmora",
                             "przepisy_PIT37_kalmora", "przepisy_PIT38_kalmora", "przepisy_PIT39_kalmora",
                             "przepisy_PITD_kalmora", "przepisy_PITO_kalmora"}) {
        const QString page = QStringLiteral("/przepisy/") + QString::fromLatin1(name).section(u'_', 1, 1);
        command(QString::fromLatin1(name), [this, page] { MakerService::OpenPage(MakerServiceAddress, page); });
    }
    const std::pair<const char*, const char*> advice[] = {{"ePunktKonsultacyjny1", "/porady/e-punkt-konsultacyjny"},
                                                          {"MenuItem2", "/porady/wzory-umow"},
                                                          {"Przykadyzycia1", "/porady/kazusy"}};
    for (const auto& [name, path] : advice) {
        const QString page = QString::fromLatin1(path);
        command(QString::fromLatin1(name), [this, page] { MakerService::OpenPage(MakerServiceAddress, page); });
    }
    command(QStringLiteral("btnDravina"), nothing); // opens its drop-down menu
    command(QStringLiteral("btnLinkWZ"), [this] { OpenInfoLink(findChild<QWidget*>(QStringLiteral("btnLinkWZ"))->toolTip()); });
    command(QStringLiteral("btnLinkOP"), [this] { OpenInfoLink(findChild<QWidget*>(QStringLiteral("btnLinkOP"))->toolTip()); });
}

void TfrmGlowna::FormCreate()
{
    // Run-time state starts as declared; the set-name label is empty.
    lblZestaw->clear();
    // The program's hints: Arial, size 10.
    QToolTip::setFont(QFont(QStringLiteral("Arial"), 10));

    OptionsFilePresent = ReadOptions(ProgramFolder());

    setWindowTitle(ApplicationTitle().isEmpty() ? QStringLiteral("Zenobar %1").arg(yearText()) : ApplicationTitle());
    lblNaglowek->setText(QStringLiteral("Zenobar ") + yearText() + QStringLiteral(" (wer. ") + ProgramVersion() + u')');
    lblNaglowek->adjustSize();
    if (QAction* a = findChild<QAction*>(QStringLiteral("Aktualizacja1")))
        a->setVisible(true);
    if (QAction* a = findChild<QAction*>(QStringLiteral("OprogramieMorvellTorvan20111")))
        a->setText(QStringLiteral("O programie Zenobar ") + yearText());
    DeclarationSetModified = false;
    InitialisedSteps.clear();
    InitialisedForms.clear();

    applyOptionsToControls();

    // First start of the season: tell the maker once and leave the marker.
    const QString marker = QDir(ProgramFolder()).filePath(QStringLiteral("zenobar_%1.cfg").arg(yearText()));
    if (!QFile::exists(marker)) {
        sendNotice(QStringLiteral("/uruchom/"));
        QFile f(marker);
        if (f.open(QIODevice::WriteOnly))
            f.close();
        FirstRunThisSeason = true;
    }
}

void TfrmGlowna::applyOptionsToControls()
{
    if (stosujWysylkaMasowaEdeklaracje)
        btnEDeklaracje->setDropDownMenu(acEdeklaracje);

    if (QAction* opp = findChild<QAction*>(QStringLiteral("AktualizujlisteOrganizacjiPoytkuPublicznego1")))
        opp->setVisible(oppRodzajKRS == QLatin1String("wiele")
                        && !(oppCzyListaKRS && !oppMorowyKRSCzyDodatkowaPozycjaSwobodna));

    imgOpcje_logoTorvan->setCursor(czyBezLinkaLogoTorvan ? Qt::ArrowCursor : Qt::PointingHandCursor);

    // Partner belt and footer logos.
    const QPixmap belt = imgPicture(QStringLiteral("partnerBelka.bmp"));
    if (!belt.isNull()) {
        imagePelvoBelka->setPixmap(belt);
        imagePelvoBelka->resize(belt.size().boundedTo(QSize(400, ButtonBarHeight)));
        imagePelvoBelka->setCursor(Qt::PointingHandCursor);
        imagePelvoBelka->show();
    } else {
        imagePelvoBelka->hide();
    }
    LoadBanners();
    const QPixmap logo3 = imgPicture(QStringLiteral("logo3.bmp"));
    const QPixmap logo4 = imgPicture(QStringLiteral("logo4.bmp"));
    imgOpcje_logo3->setCursor(Qt::ArrowCursor);
    imgOpcje_logo4->setCursor(Qt::ArrowCursor);
    if (!logo3.isNull()) {
        imgOpcje_logo3->setPixmap(logo3);
        if (!linkLogoProgram.isEmpty())
            imgOpcje_logo3->setCursor(Qt::PointingHandCursor);
    }
    if (!logo4.isNull()) {
        imgOpcje_logo4->setPixmap(logo4);
        if (!linkLogoProgram2.isEmpty())
            imgOpcje_logo4->setCursor(Qt::PointingHandCursor);
    }
    const int w3 = logo3.isNull() ? 0 : (logo4.isNull() ? 250 : 125);
    const int w4 = logo4.isNull() ? 0 : (logo3.isNull() ? 250 : 125);
    imgOpcje_logo3->setGeometry(0, 4, w3, FooterHeight - 8);
    imgOpcje_logo4->setGeometry(w3, 4, w4, FooterHeight - 8);
    imgOpcje_logo3->setVisible(w3 > 0);
    imgOpcje_logo4->setVisible(w4 > 0);
    SCPanel7->resize(w3 + w4, FooterHeight);
    pnlStopkaRight->setFixedWidth(w3 + w4);

    btn1procent->setVisible(oppCzyKRSEdytowalnyWracajacyResztaUkryta);
    btnDravina->setVisible(czyDravina);

    btnProgramy->hide();
    btnDlaBiznesu->hide();
    if (!czyUkrycPozyteczneProgramy) {
        if (wersjaInfo == QLatin1String("biznes"))
            btnDlaBiznesu->show();
        else
            btnProgramy->show();
    }

    static const char* const localItems[] = {"przepisy_PIT36", "przepisy_PIT36L", "przepisy_PIT37", "przepisy_PIT38",
                                             "przepisy_PIT39", "przepisy_PITD", "przepisy_PITO"};
    for (const char* name : localItems) {
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setVisible(!czyInformacjeKalmora);
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(name) + QStringLiteral("_kalmora")))
            a->setVisible(czyInformacjeKalmora);
    }
    if (QAction* a = findChild<QAction*>(QStringLiteral("przepisy_poradnik_kalmora")))
        a->setVisible(czyInformacjeKalmora);

    pnlWZ->hide();
    pnlOP->hide();
    pnlImportMasowy->hide();
    pnlWysylkaMasowa->hide();
    if (czyBrenvikImportWysylkaMasowaPit37PitO) {
        pnlImportMasowy->show();
        pnlWysylkaMasowa->show();
    } else {
        pnlWZ->show();
        pnlOP->show();
    }
    // The link buttons keep the address of the maker's page about the form.
    const auto infoPage = [this](const QString& path) {
        const QUrl u = MakerService::Address(MakerServiceAddress, path);
        return u.isValid() ? u.toString() : QString();
    };
    findChild<QWidget*>(QStringLiteral("btnLinkWZ"))->setToolTip(infoPage(QStringLiteral("/pit-wz")));
    findChild<QWidget*>(QStringLiteral("btnLinkOP"))->setToolTip(infoPage(QStringLiteral("/pit-op")));
    pnlStart->adjustSize();
}

void TfrmGlowna::FormShow()
{
    ToggleFullScreen();
    UpdateBottomButtons();
    if (!VersionCurrent) {
        lblNaglowek->setText(lblNaglowek->text() + QStringLiteral(" - nieaktualna wersja, POBIERZ AKTUALIZACJĘ!"));
        lblNaglowek->setStyleSheet(QStringLiteral("color:#E76E34"));
        lblNaglowek->adjustSize();
    }
    if (czyUkrycFilmInstruktazowy)
        if (QAction* a = findChild<QAction*>(QStringLiteral("Filminstruktaowy1")))
            a->setVisible(false);
    btnNowyRok->hide();
    if (newYearButton)
        btnNowyRok->show();
    if (newYearButton && showReadButton)
        btnNowyRok->setColours(QColor(0xD0, 0x30, 0x30), Qt::white);
    btnPFR->setVisible(czyPfr != -1);
    HidePfrInfo();
    LayoutTopButtons();
    layOutTitleStrip();
    centreStartPage();
    ShowAfterUpdateNotice();
    if (!czyWylaczycWiadomosciAutomatyczne)
        CheckNews(true);
}

void TfrmGlowna::FormDestroy()
{
    InitialisedForms.clear();
    InitialisedSteps.clear();
}

void TfrmGlowna::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        FormShow();
    }
}

bool TfrmGlowna::AskSaveCurrentSet() { return true; }

bool TfrmGlowna::FormCloseQuery()
{
    bool canClose = AskSaveCurrentSet() && AskYesNo(QStringLiteral("Na pewno zakończyć działanie programu?"), 8);
    if (!canClose)
        return false;
    StayOpen = false;
    // The closing thank-you page needs the web page window of a later
    // version; until then StayOpen stays false.
    if (StayOpen)
        canClose = false;
    return canClose;
}

void TfrmGlowna::closeEvent(QCloseEvent* e)
{
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    e->accept();
    QCoreApplication::exit(0);
}

void TfrmGlowna::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // FormResize: never taller than the work area.
    if (const QScreen* s = screen()) {
        const int workHeight = s->availableGeometry().height();
        if (height() > workHeight && !isMaximized())
            resize(width(), workHeight);
    }
    layOutTitleStrip();
    UpdateBottomButtons();
}

void TfrmGlowna::layOutTitleStrip()
{
    const int w = SCPanel1->width();
    pnlZamknij->move(w - pnlZamknij->width() - 4, 0);
    lblNaglowek->adjustSize();
    lblNaglowek->move(38, (TitleStripHeight - lblNaglowek->height()) / 2);
    lblZestaw->adjustSize();
    lblZestaw->move(lblNaglowek->x() + lblNaglowek->width() + 20, (TitleStripHeight - lblZestaw->height()) / 2);
    pnlTop->setGeometry(0, 0, w, 3);
    pnlTopLeft->setGeometry(0, 0, 8, 3);
    pnlResizeTopLeft->setGeometry(0, 0, 8, 3);
    pnlResizeTopRight->setGeometry(w - 8, 0, 8, 3);
    pnlTop->raise();
    pnlLeftBottom->setGeometry(0, qMax(0, pnlLeft->height() - 12), EdgeWidth, 12);
    pnlRightBottom->setGeometry(0, qMax(0, pnlRight->height() - 12), EdgeWidth, 12);
    if (imagePelvoBelka->isVisibleTo(this))
        imagePelvoBelka->move(SCPanel2->width() - imagePelvoBelka->width() - 8,
                              (ButtonBarHeight - imagePelvoBelka->height()) / 2);
}

void TfrmGlowna::centreStartPage()
{
    pnlStart->adjustSize();
    pnlStart->move((pnlZawartosc->width() - pnlStart->width()) / 2, (pnlZawartosc->height() - pnlStart->height()) / 2);
}

void TfrmGlowna::ToggleFullScreen()
{
    if (isMinimized())
        return;
    if (isMaximized()) {
        showNormal();
        return;
    }
    showMaximized();
    if (const QScreen* s = screen())
        move(s->availableGeometry().topLeft());
}

void TfrmGlowna::LayoutTopButtons()
{
    int x = TopButtonsStart;
    for (TTorvanButton* b : {btnPomoc, btnNowy, btnOtworz, btnZapisz, btnEDeklaracje, btnPrzepisy, btnProgramy,
                             btnDlaBiznesu, btn1procent, btnDravina, btnDlaPracodawcy, btnPFR, btnNowyRok}) {
        if (!b->isVisibleTo(this))
            continue;
        b->resize(b->sizeHint());
        b->move(x, (ButtonBarHeight - b->height()) / 2);
        x += b->width() + TopButtonGap;
    }
}

void TfrmGlowna::UpdateBottomButtons()
{
    for (TTorvanSCPanel* b : {btnWstecz, btnDalej, btnWroc, btnWydruk, btnEdeklaracjeBottom, btnSprawdz})
        b->hide();
    // No wizard host exists yet, so no set buttons are shown.
    QList<TTorvanSCPanel*> visible;
    for (QObject* child : pnlStopkaCenter->children())
        if (auto* p = qobject_cast<TTorvanSCPanel*>(child); p && p->isVisibleTo(this))
            visible << p;
    int total = 0;
    for (TTorvanSCPanel* p : visible)
        total += p->width();
    int x = (pnlStopkaCenter->width() - total) / 2;
    for (TTorvanSCPanel* p : visible) {
        p->move(x, p->y());
        x += p->width() + 10;
    }

    int strip = 0;
    for (const TBanner& b : Banners)
        if (b.control)
            strip += b.control->width() + 2;
    SCPanel4->setVisible(strip > 0);
    pnlBannerSpons->setVisible(strip > 0);
    int bx = static_cast<int>(std::floor((pnlBannerSpons->width() - strip) / 2.0));
    for (const TBanner& b : Banners)
        if (b.control) {
            b.control->move(bx, 2);
            bx += b.control->width() + 2;
        }
}

void TfrmGlowna::HidePfrInfo()
{
    for (const char* name : {"txt_pfr_kreator", "txt_pfr_aktywne", "imginfo_pfr_kreator", "imginfo_pfr_aktywne"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->hide();
}

void TfrmGlowna::LoadBanners()
{
    for (int i = 0; i < BannerCount; ++i) {
        TBanner& b = Banners[i];
        delete b.control;
        b.control = nullptr;
        if (b.fileName.isEmpty())
            continue;
        const QString path = QDir(ProgramFolder()).filePath(QStringLiteral("img/") + b.fileName);
        // Only still pictures: animated banners cannot be played here.
        if (!QFile::exists(path) || !b.fileName.contains(QLatin1String(".bmp"), Qt::CaseInsensitive))
            continue;
        const QPixmap picture(path);
        if (picture.isNull())
            continue;
        auto* l = new QLabel(pnlBannerSpons);
        l->setObjectName(QStringLiteral("baner%1").arg(i + 1));
        l->setPixmap(picture.height() > 60 ? picture.scaledToHeight(60, Qt::SmoothTransformation) : picture);
        l->resize(l->pixmap().size());
        l->setCursor(Qt::PointingHandCursor);
        l->setProperty("bannerIndex", i);
        l->installEventFilter(this);
        l->show();
        b.control = l;
    }
}

void TfrmGlowna::OpenInfoLink(const QString& address)
{
    if (address.trimmed().isEmpty())
        return;
    OpenUrl(address + QStringLiteral("?rok=") + yearText() + QStringLiteral("&from=infoLink"));
}

void TfrmGlowna::openInstructionPdf(const QString& itemName)
{
    const QString folder = QDir::toNativeSeparators(QDir(ProgramFolder()).absolutePath() + u'/');
    const QString file = QDir(ProgramFolder()).filePath(QStringLiteral("przepisy/") + itemName + QStringLiteral(".pdf"));
    if (QFile::exists(file) && OpenUrl(file))
        return;
    ShowWarningWithBeep(QStringLiteral("Uruchomienie programu Acrobat Reader z programu MORVELL nie powiodło się.\r\n   \r\n"
                                       "Uruchom samodzielnie program Acrobat Reader i otwórz plik ")
                        + itemName + QStringLiteral(".pdf,") + QStringLiteral("\r\n")
                        + QStringLiteral("który znajduje się w katalogu:") + QStringLiteral("\r\n") + folder
                        + QStringLiteral("przepisy"));
}

void TfrmGlowna::reloadDictionary(int kind)
{
    if (!dmBazaDanych)
        return;
    if (kind == DictionaryKind::PostalCodes
        && !AskTwoChoices(QStringLiteral("Aktualizacja kodów pocztowych może potrwać do kilkunastu minut. Czy chcesz "
                                         "kontynuować?"),
                          QStringLiteral("Tak"), QStringLiteral("Nie"), 1))
        return;
    // A failed reload keeps the old rows; the user must still learn it failed.
    if (!dmBazaDanych->ReloadDictionaries(kind))
        ShowInformation(QStringLiteral("Nie udało się zaktualizować słownika.\r\n\r\n") + dmBazaDanych->LastError(), 0);
}

void TfrmGlowna::sendNotice(const QString& path)
{
    MakerService::PostForm(MakerServiceAddress, path, {{QStringLiteral("rok"), yearText()}});
}

void TfrmGlowna::ShowAfterUpdateNotice()
{
    try {
        TZaszyfrowaneIni aktu(QDir(ProgramFolder()).filePath(QStringLiteral("aktu.ini")));
        aktu.Load();
        const QString seen = aktu.ReadString(QStringLiteral("opcje"), QStringLiteral("numerWersjiPoAktu"), QString());
        if (seen != ProgramVersion()) {
            if (!FirstRunThisSeason) {
                TfrmKomunikatPoAktuInfor notice(this);
                notice.exec();
                sendNotice(QStringLiteral("/aktu_download/"));
            }
            aktu.WriteString(QStringLiteral("opcje"), QStringLiteral("numerWersjiPoAktu"), ProgramVersion());
        }
        aktu.Save();
    } catch (const EIniFileError&) {
        // A read-only program folder: the notice comes again next time.
    }
}

void TfrmGlowna::CheckForProgramUpdate(bool showNoUpdateMessage, bool force)
{
    QByteArray body;
    const TFormFields query = {{QStringLiteral("wer"), ProgramVersion()},
                               {QStringLiteral("rodz"), QStringLiteral("morvell") + yearText()},
                               {QStringLiteral("rok_podatkowy"), yearText()},
                               {QStringLiteral("wymus"), force ? QStringLiteral("1") : QStringLiteral("0")}};
    if (!MakerService::Get(MakerServiceAddress, QStringLiteral("usage/komunikacja/morvell/"), query, &body))
        return;
    const TUpdateReply reply = ParseUpdateReply(QString::fromUtf8(body));
    if (reply.pfrGiven) {
        czyPfr = reply.czyPfr;
        czyPfrInfo = reply.czyPfrInfo;
    }
    for (const auto& [name, v] : reply.options) {
        if (name == QLatin1String("newYearButton"))
            newYearButton = v == QLatin1String("1");
        else if (name == QLatin1String("showReadButton"))
            showReadButton = v == QLatin1String("1");
        else if (name == QLatin1String("thanksAfterSytuation"))
            thanksAfterSytuation = v.trimmed();
        else if (name == QLatin1String("thanksAtTheEnd"))
            thanksAtTheEnd = v.trimmed();
        else if (name == QLatin1String("closeWithEmail"))
            closeWithEmail = v == QLatin1String("1");
    }
    const QString offered = reply.version;
    const bool newer = IsNewerVersion(offered, ProgramVersion());
    if ((newer && !reply.downloadUrl.trimmed().isEmpty()) || force) {
        if (!AskTwoChoices(QStringLiteral("Pojawiła się nowa wersja programu  (") + offered + QStringLiteral(").")
                               + QStringLiteral("\r\n") + QStringLiteral("Czy chcesz ją teraz pobrać?"),
                           QStringLiteral("Tak"), QStringLiteral("Nie"), 2))
            VersionCurrent = false;
        // "Tak": the download window comes with a later version.
    } else if (showNoUpdateMessage) {
        ShowInformation(QStringLiteral("Nie wykryto nowszej wersji programu."), 1);
    }
}

void TfrmGlowna::CheckNews(bool automatic)
{
    if (MakerServiceAddress.isEmpty())
        return;
    QWidget progress(this, Qt::Tool | Qt::FramelessWindowHint);
    progress.setObjectName(QStringLiteral("frmProgress"));
    progress.setWindowTitle(QStringLiteral("Sprawdzanie wiadomości"));
    auto* l = new QVBoxLayout(&progress);
    l->addWidget(new QLabel(QStringLiteral("Sprawdzanie wiadomości"), &progress));
    auto* bar = new QProgressBar(&progress);
    bar->setRange(0, 0); // marquee
    l->addWidget(bar);
    progress.show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QByteArray body;
    const bool ok = MakerService::Get(MakerServiceAddress, QStringLiteral("/centrum_serwisowe/komunikaty/morvell/nr.php"),
                                      {{QStringLiteral("wersja"), QString()},
                                       {QStringLiteral("typ"), QStringLiteral("opp")},
                                       {QStringLiteral("rok"), yearText()}},
                                      &body);
    progress.hide();
    if (!ok)
        return;
    const int number = ParseNewsNumber(QString::fromUtf8(body));
    if (number >= 0)
        ShowNews(number, automatic);
}

void TfrmGlowna::ShowNews(int number, bool automatic)
{
    TIniFile shown(QDir(ProgramFolder()).filePath(QStringLiteral("kom_pok.pok")));
    const int hidden = shown.ReadInteger(QStringLiteral("Komunikaty"), QStringLiteral("Kom%1").arg(number), 0);
    if (hidden != 0 && automatic)
        return;
    // The news window comes with a later version; the number is known here.
    setProperty("lastNewsNumber", number);
}

bool TfrmGlowna::eventFilter(QObject* watched, QEvent* e)
{
    const auto press = [e]() -> QMouseEvent* {
        if (e->type() != QEvent::MouseButtonPress)
            return nullptr;
        auto* m = static_cast<QMouseEvent*>(e);
        return m->button() == Qt::LeftButton ? m : nullptr;
    };
    const bool release = e->type() == QEvent::MouseButtonRelease
                         && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;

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
    if (press()) {
        for (const auto& [name, edge] : edges)
            if (watched->objectName() == QLatin1String(name)) {
                if (!isMaximized() && windowHandle())
                    windowHandle()->startSystemResize(edge);
                return true;
            }
        if (watched == SCPanel1) {
            if (!isMaximized() && windowHandle())
                windowHandle()->startSystemMove();
            return true;
        }
    }
    if (watched == SCPanel1 && e->type() == QEvent::MouseButtonDblClick) {
        ToggleFullScreen();
        return true;
    }
    if (watched == Image2) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            if (QAction* a = findChild<QAction*>(QStringLiteral("Export1")))
                a->setVisible(true);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            acDravina->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
    }
    if (watched == lblNaglowek && release) {
        CheckForProgramUpdate(false, false);
        return true;
    }
    if (release) {
        if (watched == imagePelvoBelka) {
            OpenUrl(linkLogoPartnerBelka.trimmed());
            return true;
        }
        if (watched == imgOpcje_logo3) {
            OpenUrl(linkLogoProgram.trimmed());
            return true;
        }
        if (watched == imgOpcje_logo4) {
            OpenUrl(linkLogoProgram2.trimmed());
            return true;
        }
        if (watched == imgOpcje_logoTorvan) {
            if (!czyBezLinkaLogoTorvan)
                MakerService::OpenPage(MakerServiceAddress, QStringLiteral("/"));
            return true;
        }
        const QVariant banner = watched->property("bannerIndex");
        if (banner.isValid()) {
            OpenUrl(Banners[banner.toInt()].link.trimmed());
            return true;
        }
    }
    if (e->type() == QEvent::Resize) {
        if (watched == pnlZawartosc)
            centreStartPage();
        else if (watched == SCPanel2)
            LayoutTopButtons();
        else if (watched == pnlStopkaCenter || watched == pnlBannerSpons)
            UpdateBottomButtons();
    }
    return QWidget::eventFilter(watched, e);
}
