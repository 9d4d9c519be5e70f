/*
 * Shows the start-up splash: one page with the main logo, an optional partner logo and the
 * version, loaded from image files in the program folder. Clicks are caught by an event filter on
 * the panel and on both logos. A left-button release on a logo opens its link, or closes the
 * window with Cancel when the link is empty. A press elsewhere on the panel closes it with Cancel.
 * The URUCHOM and close buttons both end with OK.
 */
#include "frmSplashShow_U.h"

#include "HouseLook_U.h"
#include "OpcjeProgramu_U.h"
#include "ProgramEnvironment_U.h"
#include "TorvanButton.h"

#include <QDir>
#include <QFrame>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A picture of the folder "img", loaded only when its file exists; a loaded
// picture with a link gets the hand cursor.
void loadPicture(QLabel* target, const QString& file, const QString& link)
{
    // The arrow cursor is set first, so a missing or unreadable file leaves no picture and no hand
    // cursor, even when a link is set.
    target->setCursor(Qt::ArrowCursor);
    if (!QFile::exists(file))
        return;
    QPixmap picture(file);
    if (picture.isNull())
        return;
    target->setPixmap(picture);
    if (!link.isEmpty())
        target->setCursor(Qt::PointingHandCursor);
}

} // namespace

TfrmSplashShow::TfrmSplashShow(TModalWindows* modal, const TOpcjeProgramu& options, const QString& programFolder,
                               const QString& version, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Zenobar"), parent), m_options(options)
{
    setObjectName(QStringLiteral("frmSplashShow"));
    setWindowTitle(QStringLiteral("Splash"));
    resize(455, 457 + 26);

    auto* layout = new QVBoxLayout(pnlZawartosc);
    layout->setContentsMargins(0, 0, 0, 0);
    pcStrony = new QStackedWidget(pnlZawartosc);
    pcStrony->setObjectName(QStringLiteral("pcStrony"));
    layout->addWidget(pcStrony);
    pg_splash = new QWidget(pcStrony);
    pg_splash->setObjectName(QStringLiteral("pg_splash"));
    pcStrony->addWidget(pg_splash);
    auto* pageLayout = new QVBoxLayout(pg_splash);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    SCPanel1 = HouseLook::Panel(pg_splash, "SCPanel1", HouseLook::Body);
    pageLayout->addWidget(SCPanel1);
    // The window filters mouse events for the panel and both logos; eventFilter below decides what
    // each click does.
    SCPanel1->installEventFilter(this);
    auto* column = new QVBoxLayout(SCPanel1);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(12);
    imgOpcje_logo1 = new QLabel(SCPanel1);
    imgOpcje_logo1->setObjectName(QStringLiteral("imgOpcje_logo1"));
    imgOpcje_logo1->setAlignment(Qt::AlignCenter);
    imgOpcje_logo1->setMinimumHeight(180);
    imgOpcje_logo1->installEventFilter(this);
    column->addWidget(imgOpcje_logo1, 1);
    imgOpcje_logoPartner = new QLabel(SCPanel1);
    imgOpcje_logoPartner->setObjectName(QStringLiteral("imgOpcje_logoPartner"));
    imgOpcje_logoPartner->setAlignment(Qt::AlignCenter);
    imgOpcje_logoPartner->installEventFilter(this);
    column->addWidget(imgOpcje_logoPartner);
    lWersja = new QLabel(QStringLiteral("wer. ") + version, SCPanel1);
    lWersja->setObjectName(QStringLiteral("lWersja"));
    lWersja->setAlignment(Qt::AlignRight);
    column->addWidget(lWersja);

    // Both buttons close the window with OK; the caller shows one of them.
    bUruchom = new TTorvanButton(QStringLiteral("URUCHOM"), pnlPrzyciski);
    bUruchom->setObjectName(QStringLiteral("bUruchom"));
    bUruchom->setFixedSize(90, 23);
    // Placed at index 1 of the button bar when the bar is a horizontal layout; otherwise it is not
    // added to any layout.
    if (auto* bar = qobject_cast<QHBoxLayout*>(pnlPrzyciski->layout()))
        bar->insertWidget(1, bUruchom);
    btnZamknij->setObjectName(QStringLiteral("bZamknij"));
    // Drops every receiver of the inherited close button's clicked signal, so only the OK result
    // connected below runs for it.
    disconnect(btnZamknij, &QPushButton::clicked, nullptr, nullptr);
    for (TTorvanButton* b : {bUruchom, btnZamknij}) {
        b->hide();
        connect(b, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    }

    const QDir folder(programFolder);
    loadPicture(imgOpcje_logo1, folder.filePath(QStringLiteral("img/logo1.bmp")), options.linkLogoSplash.trimmed());
    loadPicture(imgOpcje_logoPartner, folder.filePath(QStringLiteral("img/partnerSplash.bmp")),
                options.linkLogoPartnerSplash.trimmed());
    // The fallback checks pixmap(), which is null both when the logo file is missing and when it
    // cannot be read.
    if (imgOpcje_logo1->pixmap().isNull()) {
        // No logo file: the program's name in its place.
        imgOpcje_logo1->setText(QStringLiteral("Zenobar %1").arg(ProgramTaxYear));
        imgOpcje_logo1->setFont(HouseLook::Font(QStringLiteral("Tahoma"), 28, true));
        imgOpcje_logo1->setStyleSheet(QStringLiteral("color:#3782BF"));
    }
}

// Each showing starts on the splash page.
void TfrmSplashShow::FormShow() { pcStrony->setCurrentWidget(pg_splash); }

void TfrmSplashShow::logoClick(const QString& link)
{
    // The link is trimmed before it is tested and opened, so a link of only spaces counts as blank
    // and the click closes the window with Cancel.
    if (link.trimmed().isEmpty()) {
        SetModalResult(mrCancel);
        return;
    }
    OpenUrl(link.trimmed());
}

void TfrmSplashShow::imgOpcje_logo1Click() { logoClick(m_options.linkLogoSplash); }
void TfrmSplashShow::imgOpcje_logoPartnerClick() { logoClick(m_options.linkLogoPartnerSplash); }

bool TfrmSplashShow::eventFilter(QObject* watched, QEvent* e)
{
    // A press on a logo is the logo's, not the panel's under it.
    if ((watched == imgOpcje_logo1 || watched == imgOpcje_logoPartner) && e->type() == QEvent::MouseButtonPress)
        return true;
    // Only a left-button release on a logo counts as its click; releases of other buttons fall
    // through to the base filter.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == imgOpcje_logo1) {
            imgOpcje_logo1Click();
            return true;
        }
        if (watched == imgOpcje_logoPartner) {
            imgOpcje_logoPartnerClick();
            return true;
        }
    }
    // A press anywhere else on the panel closes the splash at once with Cancel.
    if (watched == SCPanel1 && e->type() == QEvent::MouseButtonPress) {
        SetModalResult(mrCancel);
        return true;
    }
    return TwzShow::eventFilter(watched, e);
}
