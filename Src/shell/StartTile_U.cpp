/*
 * A fixed-size clickable card: a picture on the left, and a wrapping title and description on the
 * right. The labels let mouse events through to the frame. The availability flag, together with
 * isEnabled, decides whether a click or a key emits clicked(), which colours restyle gives the
 * texts and whether the picture is greyed. Hover and focus only change what paintEvent draws.
 */
#include "StartTile_U.h"

#include "HouseLook_U.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TStartTile::TStartTile(const QString& name, const QString& title, const QString& description, const QString& picture,
                       QWidget* parent)
    : QFrame(parent), m_pictureName(picture)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The size is fixed at 330 by 150, so longer texts wrap instead of growing the tile.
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
    // Must come after the labels exist, since restyle sets their style sheets and the picture.
    restyle();
}

void TStartTile::setAvailable(bool on)
{
    m_available = on;
    // A pointing hand only where a click does something.
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    restyle();
    update();
}

void TStartTile::mouseReleaseEvent(QMouseEvent* e)
{
    // The release must fall inside the tile, so pressing and then dragging out emits nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled() && m_available)
        emit clicked();
    QFrame::mouseReleaseEvent(e);
}

void TStartTile::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Auto-repeat is ignored, so holding a key emits once. The key is accepted even when the
        // tile is unavailable, so it does not reach the parent.
        if (isEnabled() && m_available && !e->isAutoRepeat())
            emit clicked();
        e->accept();
        return;
    }
    QFrame::keyPressEvent(e);
}

void TStartTile::focusInEvent(QFocusEvent* e)
{
    // Repaints so the dotted focus frame appears or disappears.
    update();
    QFrame::focusInEvent(e);
}

void TStartTile::focusOutEvent(QFocusEvent* e)
{
    update();
    QFrame::focusOutEvent(e);
}

void TStartTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the rounded outline is not clipped at the widget's edge.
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
    // The outline thickens from 1.5 to 2.5 only while an available tile is hovered.
    p.setPen(QPen(on ? HouseLook::Frame : QColor(0xB4, 0xB8, 0xBE), m_hover && on ? 2.5 : 1.5));
    p.drawRoundedRect(r, 10, 10);
    if (hasFocus()) {
        // The keyboard's place: a dotted frame inside the edge.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(HouseLook::Frame, 1.5, Qt::DotLine));
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 7, 7);
    }
}

void TStartTile::enterEvent(QEnterEvent*)
{
    // Only the painting reads the hover flag.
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
    // The picture is reloaded from its name rather than taken from the label, so greying never
    // compounds.
    QImage grey = TilePicture(m_pictureName, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            // Grey is half the pixel's grey level plus 110, so black gives 110 and white 237.
            // Alpha is kept.
            const int v = qGray(c) / 2 + 110;
            grey.setPixel(x, y, qRgba(v, v, v, qAlpha(c)));
        }
    m_picture->setPixmap(QPixmap::fromImage(grey));
}
