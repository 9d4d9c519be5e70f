/*
 * Builds the program's fonts and coloured panels, and paints its pictures in code instead of
 * loading image files. Every picture starts as a transparent pixmap from blank and is drawn with
 * antialiasing. MessagePicture chooses by kind number and TilePicture by name. TilePicture and
 * LogoPicture draw on a 64-unit grid scaled to the requested size, so one drawing serves every
 * size. An unknown kind gives a null pixmap, and an unknown tile name gives an empty transparent
 * one.
 */
#include "HouseLook_U.h"

#include <QFrame>
#include <QPainter>
#include <QPainterPath>

QFont HouseLook::Font(const QString& family, int pixelSize, bool bold)
{
    // Sizes are set in pixels, not points, so the font matches layouts measured in pixels.
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFrame* HouseLook::Panel(QWidget* parent, const char* name, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    // Without autofill the Window colour in the palette is not painted; an invalid colour leaves
    // the frame with its inherited background.
    if (colour.isValid()) {
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, colour);
        f->setPalette(pal);
    }
    return f;
}

namespace {

QPixmap blank(int w, int h)
{
    // Filled transparent first, because a new QPixmap's contents are undefined and would show
    // wherever nothing is painted.
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// A pale glyph (i, ? or !) on a soft round badge, 50 x 50.
QPixmap paleGlyph(const QString& glyph)
{
    // A half-transparent white ring and fill let the background show through; the glyph uses the
    // Frame colour's values at partial opacity and is centred in the full 50 x 50 box.
    QPixmap pm = blank(50, 50);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QRectF(3, 3, 44, 44));
    QFont f = HouseLook::Font(QStringLiteral("DejaVu Serif"), 34, true);
    p.setFont(f);
    p.setPen(QColor(0x37, 0x82, 0xBF, 170));
    p.drawText(QRect(0, 0, 50, 50), Qt::AlignCenter, glyph);
    return pm;
}

QPixmap trafficLight(int lit)
{
    // lit picks which of the three lamps (0 top, 1 middle, 2 bottom) uses its bright colour and
    // gets a small white highlight; any other value leaves all three dark.
    QPixmap pm = blank(48, 48);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(15, 1, 18, 46), 5, 5);
    const QColor on[3] = {QColor(230, 30, 30), QColor(250, 200, 20), QColor(40, 200, 60)};
    const QColor off[3] = {QColor(90, 40, 40), QColor(95, 85, 40), QColor(40, 85, 45)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == lit ? on[i] : off[i]);
        // Lamps sit 14.5 units apart, with tops at 4, 18.5 and 33, each 12 high, inside a housing
        // from 1 to 47.
        p.drawEllipse(QRectF(18, 4 + i * 14.5, 12, 12));
        if (i == lit) {
            p.setBrush(QColor(255, 255, 255, 140));
            p.drawEllipse(QRectF(20.5, 6 + i * 14.5, 4, 4));
        }
    }
    return pm;
}

} // namespace

QPixmap MessagePicture(int kind)
{
    // Sizes differ by kind: 120 for kind 0, 50 for the glyph badges, 48 for the lights, 32 for
    // kind 7 and 12 for kind 9, so callers must fit around the pixmap they receive.
    switch (kind) {
    case 0: {
        QPixmap pm = blank(120, 120);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(QPointF(48, 44), 70);
        g.setColorAt(0, QColor(240, 80, 70));
        g.setColorAt(1, QColor(170, 15, 15));
        p.setPen(QPen(QColor(120, 10, 10), 3));
        p.setBrush(g);
        p.drawEllipse(QRectF(6, 6, 108, 108));
        p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 40), QPointF(80, 80));
        p.drawLine(QPointF(80, 40), QPointF(40, 80));
        return pm;
    }
    case 1:
        return paleGlyph(QStringLiteral("i"));
    case 2:
    // Kinds 2 and 8 give the same question-mark badge.
    case 8:
        return paleGlyph(QStringLiteral("?"));
    case 3:
        return paleGlyph(QStringLiteral("!"));
    case 4:
        return trafficLight(0);
    case 5:
        return trafficLight(1);
    case 6:
        return trafficLight(2);
    case 7: {
        QPixmap pm = blank(32, 32);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1, 1, 30, 23), 8, 8);
        QPainterPath tail;
        tail.moveTo(8, 22);
        tail.lineTo(6, 31);
        tail.lineTo(16, 22);
        tail.closeSubpath();
        p.setPen(QPen(QColor(170, 130, 0), 1.2));
        p.setBrush(QColor(255, 220, 60));
        // The bubble and tail are united into one path, so the outline has no seam where the tail
        // joins.
        p.drawPath(bubble.united(tail));
        p.setFont(HouseLook::Font(QStringLiteral("DejaVu Sans"), 18, true));
        p.setPen(QColor(90, 60, 0));
        p.drawText(QRect(1, 0, 30, 25), Qt::AlignCenter, QStringLiteral("?"));
        return pm;
    }
    case 9: {
        QPixmap pm = blank(12, 12);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(150, 110, 0), 0.8));
        p.setBrush(QColor(255, 215, 40));
        p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 40, 0));
        p.drawEllipse(QRectF(3.2, 3.5, 1.8, 1.8));
        p.drawEllipse(QRectF(7.0, 3.5, 1.8, 1.8));
        p.setPen(QPen(QColor(60, 40, 0), 0.9));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, so this arc runs from 200 to 340 degrees,
        // the lower part of the circle.
        p.drawArc(QRectF(3, 4, 6, 5), 200 * 16, 140 * 16);
        return pm;
    }
    default:
        return {};
    }
}

QPixmap TilePicture(const QString& which, int size)
{
    QPixmap pm = blank(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in 64 units; size 32 gives a scale of 0.5, so the 3-unit pen
    // becomes 1.5 pixels wide.
    p.scale(size / 64.0, size / 64.0);
    const QColor ink = HouseLook::Frame;
    const QPen pen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // A sheet of paper with a folded corner, the base of most tiles.
    const auto sheet = [&p, &pen](qreal x, qreal y) {
        // The outline is 36 x 46 from (x, y), cut at the top right for a 10-unit fold; the fold
        // lines and three text lines at y + 20, 28 and 36 follow, all drawn with the frame pen.
        QPainterPath path;
        path.moveTo(x, y);
        path.lineTo(x + 26, y);
        path.lineTo(x + 36, y + 10);
        path.lineTo(x + 36, y + 46);
        path.lineTo(x, y + 46);
        path.closeSubpath();
        p.setPen(pen);
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.drawLine(QPointF(x + 26, y), QPointF(x + 26, y + 10));
        p.drawLine(QPointF(x + 26, y + 10), QPointF(x + 36, y + 10));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(x + 7, y + 20 + i * 8), QPointF(x + 29, y + 20 + i * 8));
    };
    if (which == QLatin1String("kreator")) {
        sheet(8, 8);
        p.setPen(QPen(QColor(0xE7, 0x6E, 0x34), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 54), QPointF(58, 36)); // a wand
        p.setPen(QPen(QColor(250, 200, 20), 3, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF d : {QPointF(0, -7), QPointF(7, 0), QPointF(5, -5)})
            p.drawLine(QPointF(58, 36), QPointF(58, 36) + d);
    } else if (which == QLatin1String("aktywne")) {
        sheet(8, 8);
        p.setPen(QPen(QColor(0x13, 0x28, 0x52), 3));
        p.setBrush(QColor(250, 200, 20));
        QPolygonF pencil;
        pencil << QPointF(36, 56) << QPointF(39, 46) << QPointF(56, 29) << QPointF(63, 36) << QPointF(46, 53);
        p.drawPolygon(pencil);
    } else if (which == QLatin1String("otworz")) {
        p.setPen(pen);
        p.setBrush(QColor(250, 215, 110));
        p.drawRoundedRect(QRectF(6, 16, 52, 38), 4, 4);
        p.setBrush(QColor(255, 235, 160));
        QPolygonF flap;
        flap << QPointF(6, 54) << QPointF(14, 28) << QPointF(62, 28) << QPointF(58, 54);
        p.drawPolygon(flap);
    } else if (which == QLatin1String("wz") || which == QLatin1String("op")) {
        // Both names share a sheet shifted up to leave room for the label below it, and they
        // differ only in that label.
        sheet(14, 2);
        p.setFont(HouseLook::Font(QStringLiteral("DejaVu Sans"), 13, true));
        p.setPen(QColor(0xE7, 0x6E, 0x34));
        p.drawText(QRect(0, 49, 64, 15), Qt::AlignCenter, which == QLatin1String("wz") ? QStringLiteral("WZ") : QStringLiteral("1%"));
    } else if (which == QLatin1String("import")) {
        sheet(20, 10);
        p.setPen(QPen(QColor(40, 160, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(4, 34), QPointF(22, 34));
        p.drawLine(QPointF(15, 27), QPointF(22, 34));
        p.drawLine(QPointF(15, 41), QPointF(22, 34));
    } else if (which == QLatin1String("wysylka")) {
        p.setPen(pen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 16, 44, 32));
        p.drawLine(QPointF(6, 16), QPointF(28, 34));
        p.drawLine(QPointF(50, 16), QPointF(28, 34));
        p.setPen(QPen(QColor(40, 160, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(42, 52), QPointF(60, 52));
        p.drawLine(QPointF(53, 45), QPointF(60, 52));
        p.drawLine(QPointF(53, 59), QPointF(60, 52));
    }
    // A name that matches no branch returns the pixmap still fully transparent.
    return pm;
}

QPixmap LogoPicture(int size)
{
    QPixmap pm = blank(size, size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Uses the same 64-unit grid as the tiles, so the badge and its letter scale together.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient g(0, 0, 64, 64);
    g.setColorAt(0, QColor(0xE7, 0x6E, 0x34));
    g.setColorAt(1, QColor(0xC0, 0x45, 0x1A));
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(g);
    p.drawEllipse(QRectF(3, 3, 58, 58));
    p.setFont(HouseLook::Font(QStringLiteral("DejaVu Sans"), 40, true));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("Z"));
    return pm;
}
