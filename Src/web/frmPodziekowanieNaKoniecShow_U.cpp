/*
 * Builds the thank-you window around a browser served by a TExternalContainer, with a "Wróć do
 * programu" link at the front of the button bar. Text from the page that ThanksPrecisEmail accepts
 * goes to StoreThanksEmail and closes the window. The link and the close request both run StayOpen
 * before closing.
 */
#include "frmPodziekowanieNaKoniecShow_U.h"

#include "ExternalContainer_U.h"
#include "TorvanButton.h"

#include <QFrame>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

TfrmPodziekowanieNaKoniecShow::TfrmPodziekowanieNaKoniecShow(TModalWindows* modal, QWidget* parent)
    : TwzShow(modal, QStringLiteral("Podziękowanie"), parent)
{
    setObjectName(QStringLiteral("frmPodziekowanieNaKoniecShow"));
    resize(777, 557 + 26);
    auto* layout = new QVBoxLayout(pnlZawartosc);
    layout->setContentsMargins(0, 0, 0, 0);
    imgPodziekowanie = new QLabel(pnlZawartosc);
    imgPodziekowanie->setObjectName(QStringLiteral("imgPodziekowanie"));
    imgPodziekowanie->hide();
    layout->addWidget(imgPodziekowanie);
    wbPodziekowanie = new QWebEngineView(pnlZawartosc);
    wbPodziekowanie->setObjectName(QStringLiteral("wbPodziekowanie"));
    // The browser gets stretch 1, so it takes all the panel's spare height over the hidden image
    // label.
    layout->addWidget(wbPodziekowanie, 1);
    lblWrocKoniec = new QLabel(QStringLiteral("<u>Wróć do programu</u>"), pnlPrzyciski);
    lblWrocKoniec->setObjectName(QStringLiteral("lblWrocKoniec"));
    lblWrocKoniec->setCursor(Qt::PointingHandCursor);
    lblWrocKoniec->installEventFilter(this);
    if (auto* bar = qobject_cast<QHBoxLayout*>(pnlPrzyciski->layout()))
        bar->insertWidget(0, lblWrocKoniec);
    m_container = std::make_unique<TExternalContainer>(wbPodziekowanie, [this](const QString& text) { onPrecis(text); });
}

TfrmPodziekowanieNaKoniecShow::~TfrmPodziekowanieNaKoniecShow() = default;

void TfrmPodziekowanieNaKoniecShow::btnWrocKoniecClick()
{
    if (StayOpen)
        StayOpen();
    actZamknijExecute();
}

void TfrmPodziekowanieNaKoniecShow::onPrecis(const QString& text)
{
    const std::optional<QString> email = ThanksPrecisEmail(text);
    // Text without exactly one colon, or with "ERROR", is ignored, and the window stays open.
    if (!email)
        return;
    if (StoreThanksEmail)
        StoreThanksEmail(*email);
    actZamknijExecute();
}

bool TfrmPodziekowanieNaKoniecShow::eventFilter(QObject* watched, QEvent* e)
{
    // The link acts on the release of the left button, as a push button does. The event is then
    // consumed.
    if (watched == lblWrocKoniec && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        btnWrocKoniecClick();
        return true;
    }
    return TwzShow::eventFilter(watched, e);
}
