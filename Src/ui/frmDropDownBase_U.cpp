/*
 * Builds the common window of the itemised drop-downs: a frameless dialog kept on top of other
 * windows. It has a header of column titles with a close picture, a scrollable row area ending in
 * an add-and-remove bar, a sum panel, and confirm and cancel buttons, all inside a painted frame
 * line and shadow. The add and remove buttons call AddEmptyRow and DeleteCurrentRow. Cancel asks
 * first only when ItemsChanged, and confirm ends the window with mrOk only when no faulty text
 * field is found among the rows. The rows' text fields are guarded on each show and after each
 * added row.
 */
#include "frmDropDownBase_U.h"

#include "TextEntryGuard_U.h"

#include "HouseLook_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QColor ListColour{0xD5, 0xE1, 0xED};
const QColor SumColour{0xE9, 0xF2, 0xF9};
// Width in pixels of the shadow strips along the right and bottom edges.
constexpr int Shadow = 4;

TTorvanButton* pictureButton(QWidget* parent, const char* name, const QString& caption, int width)
{
    auto* b = new TTorvanButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(width, 23);
    return b;
}

// The close picture of the header: a triangle over a short stem in the frame colour.
QPixmap upArrow()
{
    QPixmap pm(25, 25);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(HouseLook::Frame);
    p.drawPolygon(QPolygonF({QPointF(12.5, 5), QPointF(21, 15), QPointF(4, 15)}));
    p.drawRect(QRectF(9.5, 14, 6, 6));
    return pm;
}

} // namespace

TfrmDropDownBase::TfrmDropDownBase(TModalWindows* modal, TMessageBox& messages, const QString& sumCaption,
                                   QWidget* parent)
    : TwzForma(modal, parent), m_messages(messages)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The body is 414 by 300, and the shadow strip is added on top of that.
    resize(414 + Shadow, 300 + Shadow);
    auto* outer = new QVBoxLayout(this);
    // The frame line and the shadow strip are painted around the parts.
    outer->setContentsMargins(1, 1, 1 + Shadow, 1 + Shadow);
    outer->setSpacing(0);

    pnlNaglowek = HouseLook::Panel(this, "pnlNaglowek", ListColour);
    pnlNaglowek->setFixedHeight(28);
    auto* kwota = new QLabel(QStringLiteral("Kwota"), pnlNaglowek);
    kwota->setGeometry(8, 6, 120, 16);
    auto* opis = new QLabel(QStringLiteral("Opis"), pnlNaglowek);
    opis->setGeometry(136, 6, 200, 16);
    imgZwin = new QLabel(pnlNaglowek);
    imgZwin->setObjectName(QStringLiteral("imgZwin"));
    imgZwin->setPixmap(upArrow());
    imgZwin->setCursor(Qt::PointingHandCursor);
    // x = 414 - 2 - 25 - 2 = 385 puts the 25-pixel picture 2 pixels inside the right end of the
    // header.
    imgZwin->setGeometry(414 - 2 - 25 - 2, 1, 25, 25);
    // The picture has no click of its own, so the window's eventFilter takes its mouse release.
    imgZwin->installEventFilter(this);
    outer->addWidget(pnlNaglowek);

    scrollZawartosc = new QScrollArea(this);
    scrollZawartosc->setObjectName(QStringLiteral("scrollZawartosc"));
    scrollZawartosc->setFrameShape(QFrame::NoFrame);
    // The row area is not fitted to the view. Its height is set by PlaceActionBar and starts at
    // four row heights.
    scrollZawartosc->setWidgetResizable(false);
    scrollZawartosc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowArea = HouseLook::Panel(nullptr, "scrollZawartoscWnetrze", ListColour);
    // 414 - 2 - 18 = 394: the body less the two frame pixels and the room for the vertical scroll
    // bar.
    m_rowArea->resize(414 - 2 - 18, 4 * RowHeight);
    scrollZawartosc->setWidget(m_rowArea);
    QPalette pal = scrollZawartosc->palette();
    pal.setColor(QPalette::Window, ListColour);
    scrollZawartosc->setPalette(pal);
    scrollZawartosc->setAutoFillBackground(true);
    outer->addWidget(scrollZawartosc, 1);

    // The action bar is a child of the row area, so it scrolls with the rows and only
    // PlaceActionBar moves it.
    pnlAkcje = HouseLook::Panel(m_rowArea, "pnlAkcje", ListColour);
    pnlAkcje->resize(m_rowArea->width(), RowHeight);
    m_actionCaption = new QLabel(pnlAkcje);
    m_actionCaption->setObjectName(QStringLiteral("lblAkcje"));
    m_actionCaption->setGeometry(8, 8, 200, 16);
    btnDodaj = pictureButton(pnlAkcje, "btnDodaj", QStringLiteral("DODAJ"), 84);
    btnDodaj->move(222, 4);
    btnUsun = pictureButton(pnlAkcje, "btnUsun", QStringLiteral("USUŃ"), 84);
    btnUsun->move(314, 4);
    connect(btnDodaj, &QPushButton::clicked, this, &TfrmDropDownBase::btnDodajClick);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmDropDownBase::btnUsunClick);

    pnlSuma = HouseLook::Panel(this, "pnlSuma", SumColour);
    pnlSuma->setFixedHeight(62);
    lblSuma = new QLabel(sumCaption, pnlSuma);
    lblSuma->setObjectName(QStringLiteral("lblSuma"));
    // At x 136 the sum caption stands under the Opis title.
    lblSuma->setGeometry(136, 10, 260, 18);
    outer->addWidget(pnlSuma);

    pnlPrzyciski = HouseLook::Panel(this, "pnlPrzyciski", ListColour);
    pnlPrzyciski->setFixedHeight(40);
    auto* buttons = new QHBoxLayout(pnlPrzyciski);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    btnZatwierdz = pictureButton(pnlPrzyciski, "btnZatwierdz", QStringLiteral("ZATWIERDŹ"), 112);
    btnZatwierdz->setDefault(true);
    btnAnuluj = pictureButton(pnlPrzyciski, "btnAnuluj", QStringLiteral("ANULUJ"), 112);
    buttons->addWidget(btnZatwierdz);
    buttons->addWidget(btnAnuluj);
    buttons->addStretch(1);
    connect(btnZatwierdz, &QPushButton::clicked, this, &TfrmDropDownBase::btnZatwierdzClick);
    connect(btnAnuluj, &QPushButton::clicked, this, &TfrmDropDownBase::btnAnulujClick);
    outer->addWidget(pnlPrzyciski);
}

void TfrmDropDownBase::InitDropDown(const QString& text) { m_actionCaption->setText(text); }

void TfrmDropDownBase::PlaceActionBar(int rowCount)
{
    // Example: with 3 rows the bar starts at 5 row heights and the area becomes 6 row heights
    // tall. The view then scrolls so that the whole bar shows.
    const int top = (rowCount + 2) * RowHeight;
    pnlAkcje->setGeometry(0, top, m_rowArea->width(), RowHeight);
    m_rowArea->resize(m_rowArea->width(), top + RowHeight);
    scrollZawartosc->ensureWidgetVisible(pnlAkcje, 0, 0);
}

void TfrmDropDownBase::btnZatwierdzClick()
{
    // A description the set cannot keep keeps the window open, named.
    if (const TTextEntryFault fault = FindTextEntryFault(m_rowArea)) {
        m_messages.ShowInformation(fault.message, 1);
        fault.field->setFocus();
        return;
    }
    SetModalResult(mrOk);
}

void TfrmDropDownBase::showEvent(QShowEvent* e)
{
    TwzForma::showEvent(e);
    // Guarding runs after the base show, over the row fields as they are at that moment.
    GuardTextEntries(m_rowArea, m_messages);
}

void TfrmDropDownBase::btnAnulujClick()
{
    // With no changes the window closes at once. Answering no keeps it open with the edits.
    if (ItemsChanged() && !m_messages.AskYesNo(QStringLiteral("Anulować wprowadzone zmiany?"), 8))
        return;
    SetModalResult(mrCancel);
}

void TfrmDropDownBase::btnDodajClick()
{
    AddEmptyRow();
    // The entries are guarded again so that the new row's fields are covered too.
    GuardTextEntries(m_rowArea, m_messages);
}
void TfrmDropDownBase::btnUsunClick() { DeleteCurrentRow(); }

bool TfrmDropDownBase::eventFilter(QObject* watched, QEvent* e)
{
    // A left release on the close picture counts as cancel, question included, and the event goes
    // no further.
    if (watched == imgZwin && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        btnAnulujClick();
        return true;
    }
    return TwzForma::eventFilter(watched, e);
}

void TfrmDropDownBase::paintEvent(QPaintEvent* e)
{
    TwzForma::paintEvent(e);
    QPainter p(this);
    // body is the window without the shadow strips. Each strip starts Shadow pixels in, so the
    // translucent black (alpha 60) seems cast down and to the right. The frame line lies on the
    // body's outermost pixels, inside the layout's 1-pixel margin.
    const QRect body(0, 0, width() - Shadow, height() - Shadow);
    p.fillRect(QRect(Shadow, body.bottom() + 1, width() - Shadow, Shadow), QColor(0, 0, 0, 60));
    p.fillRect(QRect(body.right() + 1, Shadow, Shadow, height() - Shadow), QColor(0, 0, 0, 60));
    p.setPen(HouseLook::Frame);
    p.drawRect(body.adjusted(0, 0, -1, -1));
}
