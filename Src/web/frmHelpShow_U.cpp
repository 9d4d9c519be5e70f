/*
 * Builds the help window around one browser served by a TExternalContainer. The container's
 * handler hides the window and passes the KRS parsed by HelpPrecisKrs to SetOrganisationKrs.
 * ShowTopic takes its flag from the options and IsOnePercentContext, gets the page list from
 * TopicPages and loads each page at the address from HelpPageAddress. The event filter turns the
 * left, right and bottom panels into system resize grips, and on a double click on panTop it
 * toggles full screen. The full-screen button sits left of the close button and is placed again on
 * every resize.
 */
#include "frmHelpShow_U.h"

#include "ExternalContainer_U.h"
#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWindow>

TfrmHelpShow::TfrmHelpShow(TProgramServices& services, const QString& programFolder, int taxYear, QWidget* parent)
    : TwzShow(services.Modal, QStringLiteral("Poradnik"), parent), m_services(services),
      m_programFolder(programFolder), m_taxYear(taxYear)
{
    setObjectName(QStringLiteral("frmHelpShow"));
    setWindowTitle(QStringLiteral("Pomoc"));
    // Not modal, above the program's other windows.
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setMinimumSize(820, 550 + 26);
    resize(820, 600 + 26);

    auto* layout = new QVBoxLayout(pnlZawartosc);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QWebEngineView(pnlZawartosc);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    layout->addWidget(WebBrowser);
    // The lambda captures `this`. The container is owned by a member, so it is destroyed while the
    // window still exists.
    m_container = std::make_unique<TExternalContainer>(WebBrowser, [this](const QString& text) { onPrecis(text); });

    btnFullScreen = new TTorvanButton(QString(), panTop);
    btnFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    btnFullScreen->setFixedSize(14, 11);
    btnFullScreen->setCursor(Qt::PointingHandCursor);
    btnFullScreen->setToolTip(QStringLiteral("Pełny ekran"));
    btnClose->setCursor(Qt::PointingHandCursor);
    connect(btnFullScreen, &QPushButton::clicked, this, &TfrmHelpShow::btnFullScreenClick);
    for (QFrame* edge : {panLeft, panRight, panBottom})
        edge->installEventFilter(this);
    panLeft->setCursor(Qt::SizeHorCursor);
    panRight->setCursor(Qt::SizeHorCursor);
    panBottom->setCursor(Qt::SizeVerCursor);
    placeTitleButtons();
}

// The destructor is defined here because TExternalContainer is complete only in this file, and the
// unique_ptr needs the complete type to delete it.
TfrmHelpShow::~TfrmHelpShow() = default;

QUrl TfrmHelpShow::HelpPageAddress(const QString& programFolder, int taxYear, const QString& page, int par)
{
    // For example, page "wstep" with par 1 gives
    // "<folder>/help/zenobar_<year>.html?wstep.htm#par=1".
    QUrl url = QUrl::fromLocalFile(
        QDir(programFolder).absoluteFilePath(QStringLiteral("help/zenobar_%1.html").arg(taxYear)));
    url.setQuery(page + QStringLiteral(".htm"));
    url.setFragment(QStringLiteral("par=%1").arg(par));
    return url;
}

QList<QPair<QString, int>> TfrmHelpShow::TopicPages(const QString& topic, bool krsToSet)
{
    if (topic == QLatin1String("index"))
        return {{QStringLiteral("inne_programy"), 0}};
    // With krsToSet, the first page gets flag 0 and "wstep" gets 1. Without it, the flags are
    // swapped. Topic "index" is loaded as "inne_programy", and any other topic as itself with flag
    // 0.
    if (topic == QLatin1String("wstep")) {
        const QString first = QStringLiteral("deklaracje_podatkowe_pit_28a");
        if (krsToSet)
            return {{first, 0}, {topic, 1}};
        return {{first, 1}, {topic, 0}};
    }
    return {{topic, 0}};
}

void TfrmHelpShow::ShowTopic(const QString& topic)
{
    CurrentTopic = topic;
    // A missing IsOnePercentContext counts as false, and the && stops before the empty function is
    // called.
    const bool krsToSet = m_services.Options.czyWstawiacKRSHelpowy && IsOnePercentContext && IsOnePercentContext();
    const QList<QPair<QString, int>> pages = TopicPages(topic, krsToSet);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Each load replaces the one before, so the last page in the list is the one left in the
        // view. Processing events in between lets the event loop handle the earlier load first.
        if (i > 0)
            QApplication::processEvents();
        WebBrowser->load(HelpPageAddress(m_programFolder, m_taxYear, pages[i].first, pages[i].second));
    }
    if (!isVisible())
        show();
    // The window is raised even when it was already visible, so a repeated topic request brings it
    // back in front.
    raise();
}

void TfrmHelpShow::onPrecis(const QString& text)
{
    // The window hides even when the text holds no number. In that case SetOrganisationKrs
    // receives an empty string.
    hide();
    if (SetOrganisationKrs)
        SetOrganisationKrs(HelpPrecisKrs(text));
}

// Closing only hides the window, so the single window and its browser stay alive for the next
// ShowTopic.
void TfrmHelpShow::CloseRequested() { hide(); }

void TfrmHelpShow::btnFullScreenClick()
{
    if (isMaximized()) {
        showNormal();
        return;
    }
    showMaximized();
    // After maximising, the window is also stretched to the screen's available area, the screen
    // without the task bars.
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        setGeometry(area);
    }
}

void TfrmHelpShow::placeTitleButtons()
{
    PlaceCloseButton();
    if (btnFullScreen && btnClose)
        btnFullScreen->move(btnClose->x() - btnFullScreen->width() - 6, btnClose->y());
}

void TfrmHelpShow::resizeEvent(QResizeEvent* e)
{
    TwzShow::resizeEvent(e);
    // PlaceCloseButton runs again after the base class has handled the new size, and the
    // full-screen button follows it.
    placeTitleButtons();
}

bool TfrmHelpShow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == panTop && e->type() == QEvent::MouseButtonDblClick) {
        btnFullScreenClick();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Qt::Edges edges;
        if (watched == panLeft)
            edges = Qt::LeftEdge;
        else if (watched == panRight)
            edges = Qt::RightEdge;
        else if (watched == panBottom)
            edges = Qt::BottomEdge;
        if (edges) {
            // The edges size a window in its normal state only.
            if (!isMaximized() && windowHandle())
                windowHandle()->startSystemResize(edges);
            // An edge press is taken even while maximised, so it never reaches the base filter.
            return true;
        }
        // While maximised, a left press on panTop is swallowed here and never reaches
        // TwzShow::eventFilter.
        if (watched == panTop && isMaximized())
            return true;
    }
    return TwzShow::eventFilter(watched, e);
}
