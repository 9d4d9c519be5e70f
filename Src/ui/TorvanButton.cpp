/*
 * Paints two house-look buttons by hand instead of using the style. TTorvanButton's paintEvent
 * picks one of three looks, in this order: a picture (a grey copy when disabled, the hover picture
 * while the mouse is over it), a bare cross, or a shadowed rounded face with its caption and, when
 * it has a menu, an arrow. sizeHint makes the same choice: the picture's size, or the caption's
 * width plus padding. TTorvanSCPanel is a frame that acts as a button. It emits clicked on a left
 * release inside it or on Space, Enter or Return, and it repaints on focus changes to show or hide
 * its dotted focus frame.
 */
#include "TorvanButton.h"

#include "HouseLook_U.h"

#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>

TTorvanButton::TTorvanButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), m_face(HouseLook::Frame), m_textColour(Qt::white)
{
    setFont(HouseLook::Font(QStringLiteral("Tahoma"), 11, true));
    setCursor(Qt::PointingHandCursor);
    // The menu pops up at the button's bottom-left corner, mapped to screen coordinates. Without a
    // menu, this handler does nothing.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_menu)
            m_menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

void TTorvanButton::setUpperCaseCaption(bool on)
{
    // Capitals change the caption's width, so the layout is told to ask sizeHint again.
    m_upper = on;
    updateGeometry();
    update();
}

void TTorvanButton::setColours(const QColor& face, const QColor& text)
{
    m_face = face;
    m_textColour = text;
    update();
}

// Only the pointer is kept. The arrow and the extra 10 pixels of width come from it at the next
// paint and the next size query.
void TTorvanButton::setDropDownMenu(QMenu* menu) { m_menu = menu; }

QString TTorvanButton::shownCaption() const { return m_upper ? text().toUpper() : text(); }

void TTorvanButton::SetPictures(const QPixmap& off, const QPixmap& on)
{
    m_pictureOff = off;
    m_pictureOn = on;
    // A null normal picture leaves any fixed size set earlier unchanged.
    if (!off.isNull())
        setFixedSize(off.deviceIndependentSize().toSize());
    updateGeometry();
    update();
}

QPixmap TTorvanButton::ShownPicture() const
{
    // Disabled wins over hover. The hover picture is used only when it is not null; otherwise the
    // normal picture stays while hovering.
    if (m_pictureOff.isNull())
        return {};
    if (!isEnabled()) {
        // Each pixel's red, green and blue become their mean; transparency
        // is kept.
        QImage grey = m_pictureOff.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // For example, a pixel of red 200, green 100 and blue 0 becomes 100, 100, 100.
                const int v = (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3;
                line[x] = qRgba(v, v, v, qAlpha(line[x]));
            }
        }
        QPixmap out = QPixmap::fromImage(grey);
        // Keeping the source's device pixel ratio keeps the grey copy at the same logical size
        // when paintEvent centres it.
        out.setDevicePixelRatio(m_pictureOff.devicePixelRatio());
        return out;
    }
    return m_hover && !m_pictureOn.isNull() ? m_pictureOn : m_pictureOff;
}

void TTorvanButton::CopyLook(const TTorvanButton& from)
{
    // Only the colours and pictures are copied. The capitals flag, the cross, the menu and the
    // caption stay as they are.
    m_face = from.m_face;
    m_textColour = from.m_textColour;
    m_pictureOff = from.m_pictureOff;
    m_pictureOn = from.m_pictureOn;
    if (!m_pictureOff.isNull())
        setFixedSize(m_pictureOff.deviceIndependentSize().toSize());
    update();
}

void TTorvanButton::enterEvent(QEnterEvent* e)
{
    // ShownPicture reads this flag, so the button must repaint to switch pictures.
    m_hover = true;
    update();
    QPushButton::enterEvent(e);
}

void TTorvanButton::leaveEvent(QEvent* e)
{
    m_hover = false;
    update();
    QPushButton::leaveEvent(e);
}

QSize TTorvanButton::sizeHint() const
{
    if (!m_pictureOff.isNull())
        return m_pictureOff.deviceIndependentSize().toSize();
    // For example, a caption 60 pixels wide gives 84, or 94 with a menu (room for the arrow). The
    // result is never narrower than 40, and the height is always 30.
    const int w = fontMetrics().horizontalAdvance(shownCaption()) + (m_menu ? 34 : 24);
    return {qMax(w, 40), 30};
}

void TTorvanButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased pen on pixel centres. The extra pixel off
    // the right and bottom leaves room for the shadow drawn one pixel lower and to the right.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5);
    if (!m_pictureOff.isNull()) {
        const QPixmap picture = ShownPicture();
        const QSize size = picture.deviceIndependentSize().toSize();
        // The picture is centred with integer halves, so an odd difference in size puts the extra
        // pixel on the right or bottom.
        p.drawPixmap(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), picture);
        if (hasFocus()) {
            p.setPen(QPen(HouseLook::Frame, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        return;
    }
    if (m_closeGlyph) {
        p.setPen(QPen(isEnabled() ? m_textColour : QColor(170, 170, 170), 2, Qt::SolidLine, Qt::RoundCap));
        // No face is drawn. The cross spans the middle 60 percent of the width and 70 percent of
        // the height.
        const QRectF g = r.adjusted(r.width() * 0.2, r.height() * 0.15, -r.width() * 0.2, -r.height() * 0.15);
        p.drawLine(g.topLeft(), g.bottomRight());
        p.drawLine(g.topRight(), g.bottomLeft());
        return;
    }
    QColor face = isEnabled() ? m_face : QColor(0xB4, 0xB8, 0xBE);
    // Pressed (darker) is checked before hover (lighter), so a held button never looks hovered.
    if (isEnabled() && isDown())
        face = face.darker(120);
    else if (isEnabled() && underMouse())
        face = face.lighter(115);
    // A raised, shadowed face: a darker shadow under a lighter rim.
    p.setPen(Qt::NoPen);
    // The shadow is drawn first, offset by one pixel, so the face covers all of it except a thin
    // lower-right edge.
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(r.translated(1, 1), 3, 3);
    p.setBrush(face);
    p.setPen(QPen(isEnabled() ? face.lighter(140) : QColor(0xD0, 0xD0, 0xD0), 1));
    p.drawRoundedRect(r, 3, 3);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    }
    p.setFont(font());
    p.setPen(isEnabled() ? m_textColour : QColor(0xEE, 0xEE, 0xEE));
    QRectF textRect = r;
    if (m_menu) {
        // With a menu, the caption is centred in a rect 10 pixels narrower. The triangle, 8 wide
        // and 5 high, sits 10 pixels from the right edge and is filled in the pen's colour, which
        // is the text colour.
        textRect.adjust(0, 0, -10, 0);
        const QPointF c(r.right() - 10, r.center().y());
        QPolygonF arrow;
        arrow << c + QPointF(-4, -2) << c + QPointF(4, -2) << c + QPointF(0, 3);
        p.setBrush(p.pen().color());
        p.drawPolygon(arrow);
    }
    p.drawText(textRect, Qt::AlignCenter, shownCaption());
}

void TTorvanButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Emitted before the base class handles the event.
    emit doubleClicked();
    QPushButton::mouseDoubleClickEvent(e);
}

TTorvanSCPanel::TTorvanSCPanel(const QString& caption, QWidget* parent)
    : QFrame(parent), m_caption(caption), m_face(HouseLook::Frame)
{
    setCursor(Qt::PointingHandCursor);
    setFont(HouseLook::Font(QStringLiteral("Tahoma"), 12, true));
    // Reached by Tab and pressed from the keyboard like any button.
    setFocusPolicy(Qt::StrongFocus);
}

// Auto-repeat is ignored, so a held key gives one click. The key is accepted even while the panel
// is disabled, so it never passes to the parent.
void TTorvanSCPanel::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !e->isAutoRepeat()) {
        if (isEnabled())
            emit clicked();
        e->accept();
        return;
    }
    QFrame::keyPressEvent(e);
}

void TTorvanSCPanel::focusInEvent(QFocusEvent* e)
{
    // The focus frame depends on hasFocus, so gaining focus must repaint.
    update();
    QFrame::focusInEvent(e);
}

void TTorvanSCPanel::focusOutEvent(QFocusEvent* e)
{
    // Losing focus must repaint as well, to remove the focus frame.
    update();
    QFrame::focusOutEvent(e);
}

void TTorvanSCPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_face.darker(115), 1));
    // Hover is read from underMouse at paint time. Disabled, the panel shows the same grey face
    // TTorvanButton uses.
    p.setBrush(isEnabled() ? (underMouse() ? m_face.lighter(115) : m_face) : QColor(0xB4, 0xB8, 0xBE));
    p.drawRoundedRect(r, 4, 4);
    if (hasFocus()) {
        // The focus: a dotted white frame inside the edge.
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 3, 3);
    }
    p.setPen(Qt::white);
    p.setFont(font());
    // The caption is turned to capitals only when drawn; m_caption keeps the text as it was given.
    p.drawText(r, Qt::AlignCenter, m_caption.toUpper());
}

void TTorvanSCPanel::mouseReleaseEvent(QMouseEvent* e)
{
    // The click counts only when the button is released inside the panel, so pressing and then
    // dragging out cancels it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled())
        emit clicked();
    QFrame::mouseReleaseEvent(e);
}

void TTorvanSCPanel::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click also sends its releases through mouseReleaseEvent, so receivers may get
    // clicked as well as this signal.
    emit doubleClicked();
    QFrame::mouseDoubleClickEvent(e);
}
