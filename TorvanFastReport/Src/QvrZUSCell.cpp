/*
 * Draws and stores the character-box cells: a value is laid out one character per box along a
 * mask, with separators and markers between the boxes. ValueArea picks the strip of the cell that
 * holds the boxes, and GetMaskLeft and GetMaskWidth place the value within it. DrawMaskBoxes
 * paints the boxes and markers, and DrawValue puts the characters into them, both from the same
 * ValueCharWidth box size. A separator position of the mask takes no box: the marker pass skips
 * it, and the value pass consumes a matching character without moving on. The string, date, float,
 * money and integer cells differ only in how they format their value into text and which
 * properties they register.
 */
#include "QvrZUSCell.h"

#include "XmlText.h"

#include <QPainter>
#include <cmath>

TQvrZUSCustomCell::TQvrZUSCustomCell(const QString& className) : TQvrCell(className)
{
    GapX = 0;
    GapY = 0;
    ValueCharSpace = 0;
    // Box width in centimetres, converted to pixels by CmToPixels wherever boxes are measured.
    ValueCharWidth = 0.5;
    ValueMask = QString(10, QLatin1Char('_'));
    SetValueFormat(QString());
}

void TQvrZUSCustomCell::DefineProperties(TfrxPropertyList& props)
{
    DefineCellProperties(props);
    props.AddColor("CharBorderColor", CharBorderColor, clNone);
    props.AddColor("CharDividerColor", CharDividerColor, clGray);
    props.AddColor("MarkerColor", MarkerColor, clGray);
    props.AddColor("MarkerLargeColor", MarkerLargeColor, clGray);
    props.AddBool("LastMarkerVisible", LastMarkerVisible, true);
    props.AddString("ValueMask", ValueMask);
    props.AddBool("ValueMaskApply", ValueMaskApply, true);
    props.AddFloat("ValueCharWidth", ValueCharWidth);
    // Captions only where a form's box row has one; left out otherwise.
    props.AddInt("CellNumber", CellNumber, 0);
    props.AddString("CellNumberSuffix", CellNumberSuffix, QString());
    props.AddString("CellText", CellText, QString());
}

QRect TQvrZUSCustomCell::ValueArea(const QRect& rect) const
{
    // With no number, suffix or caption the boxes take the whole cell.
    if (CellNumber == 0 && CellNumberSuffix.isEmpty() && CellText.isEmpty())
        return rect;
    // Boxes a fifth higher than wide, as on the official forms, as far as
    // the cell's height allows.
    const int height = std::min(rect.height(), int(std::lround(CmToPixels(ScaleY(), ValueCharWidth) * 1.2)));
    // QRect's bottom() is top+height-1, hence the +1: with a rect 0..99 and a box of 19 px, the
    // height is lround(22.8)=23 and the area runs 77..99.
    QRect area = rect;
    area.setTop(rect.bottom() + 1 - height);
    return area;
}

int TQvrZUSCustomCell::GetMaskWidth() const
{
    int boxes = 0;
    for (QChar c : ValueMask)
        if (IsBoxChar(c))
            ++boxes;
    // The box width is rounded to whole pixels once and then multiplied, so ten boxes of 19 px
    // give 190 px whatever the exact centimetre width.
    return CmToPixels(ScaleX(), ValueCharWidth) * boxes;
}

int TQvrZUSCustomCell::GetMaskLeft(const QRect& r, const QString& text) const
{
    if (ValueHAlign == haRight)
        return r.left() + GetMaskWidth() - CmToPixels(ScaleX(), ValueCharWidth) * int(text.size());
    return r.left();
}

void TQvrZUSCustomCell::DrawValue(QPainter& canvas, const QRect& r, const QString& text)
{
    // Without an applied mask the value is drawn as plain text across the area.
    if (!ValueMaskApply || ValueMask.isEmpty()) {
        DrawPlainValue(canvas, r, text, false);
        return;
    }
    const int box = CmToPixels(ScaleX(), ValueCharWidth);
    const int base = MaskBaseline(canvas, r);
    // The character's bottom sits two scaled units below the mask baseline.
    const int below = int(std::lround(ScaleY() * 2));
    const int h = int(std::ceil(QFontMetricsF(canvas.font()).height()));
    int x = GetMaskLeft(r, text);
    int i = 0;
    for (QChar c : ValueMask) {
        // Drawing stops when the text runs out, and characters beyond the last box are never
        // drawn.
        if (i >= text.size())
            break;
        if (!IsBoxChar(c)) {
            // A separator consumes the text character only if it is equal to it, and x does not
            // move on. Mask "__-__" with "31-12" or with "3112" fills the four boxes with 3, 1, 1,
            // 2.
            if (text[i] == c)
                ++i;
            continue;
        }
        CellDrawText(canvas, QString(text[i]), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip,
                     QRect(x, base + below - h, box, h));
        ++i;
        x += box;
    }
}

void TQvrZUSCustomCell::DrawMaskBoxes(QPainter& canvas, const QRect& valueRect)
{
    if (ValueMask.isEmpty())
        return;
    const int d = CmToPixels(ScaleX(), ValueCharWidth);
    const int top = valueRect.top();
    const int bottom = valueRect.bottom() + 1;
    const int left = valueRect.left();
    // The right edge counts every mask position, separators included.
    const int right = left + d * int(ValueMask.size()) + 1;
    const QColor fill = TColorToQColor(m_drawColor);
    if (fill.isValid())
        canvas.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), fill);
    // m is a third of the box height, the length of a small marker; c is half a marker's
    // thickness.
    const int m = int(std::lround((bottom - top) / 3.0));
    const int c = int(std::lround(ScaleX() * 2));
    const QColor border = TColorToQColor(CharBorderColor);
    const QColor divider = TColorToQColor(CharDividerColor);
    const QColor marker = TColorToQColor(MarkerColor);
    const QColor large = TColorToQColor(MarkerLargeColor);
    const int len = int(ValueMask.size());

    int boxCount = 0;
    for (QChar ch : ValueMask)
        if (IsBoxChar(ch))
            ++boxCount;
    // commaBox is the number of boxes before the decimal part: eight boxes with two decimals put
    // the comma marker after the sixth box.
    const int commaBox = boxCount - ValueDecimals();
    auto fillRect = [&](int x1, int y1, int x2, int y2, const QColor& color) {
        if (color.isValid())
            canvas.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), color);
    };
    // The marker for mask position i (1-based) at x; gives the next position.
    auto drawMarker = [&](int i, int x, int boxesBefore) {
        // A separator position gets a full-height large marker at the box's left edge and is
        // skipped by returning i+1, so the next position takes this box.
        if (i <= len && !IsBoxChar(ValueMask[i - 1])) {
            fillRect(x - c, top, x + c, bottom + 1, large);
            return i + 1;
        }
        if (!marker.isValid())
            return i;
        // The comma marker hangs from the top, and its bottom third is cleared to the fill colour
        // (white without one) so that the drawn comma shows there. DescBefore and DescAfter are
        // drawn centred in the box on either side of it.
        if (DrawsComma() && ValueDecimals() > 0 && boxesBefore == commaBox) {
            fillRect(x - c, top, x + c, bottom - m, marker);
            fillRect(x - c, bottom - m, x + c, bottom, fill.isValid() ? fill : QColor(Qt::white));
            QFont comma(QStringLiteral("Times New Roman"));
            comma.setPixelSize(std::max(1, 4 * m));
            canvas.setFont(comma);
            canvas.setPen(marker);
            const QFontMetrics fm(comma);
            canvas.drawText(QPoint(x - fm.horizontalAdvance(QLatin1Char(',')) / 2, bottom + 2 - fm.descent()),
                            QStringLiteral(","));
            const int h = bottom - top;
            QFont desc(QStringLiteral("Arial"));
            desc.setPixelSize(std::max(1, h - h / 4));
            canvas.setFont(desc);
            canvas.drawText(QRect(x - d, top, d, h), Qt::AlignCenter | Qt::TextDontClip, DescBefore());
            canvas.drawText(QRect(x, top, d, h), Qt::AlignCenter | Qt::TextDontClip, DescAfter());
            return i;
        }
        // An ordinary marker is a tick rising a third of the height from the bottom edge.
        fillRect(x - c, bottom - m + 1, x + c, bottom + 1, marker);
        return i;
    };

    canvas.setBrush(Qt::NoBrush);
    int i = 1;
    int x = left;
    int boxes = 0;
    while (i <= len) {
        const int x1 = x + d;
        if (border.isValid()) {
            canvas.setPen(QPen(border, 1));
            QPolygon p{ QPoint(x, top - 1), QPoint(x1, top - 1), QPoint(x1, bottom), QPoint(x, bottom) };
            // Each box draws its top, right and bottom edges; only the first also closes its left
            // edge, the others sharing their neighbour's right edge.
            if (i == 1)
                p << QPoint(x, top - 1);
            canvas.drawPolyline(p);
        }
        if (i < len && divider.isValid()) {
            canvas.setPen(QPen(divider, 1));
            canvas.drawLine(QPoint(x1, top - 1), QPoint(x1, bottom));
        }
        // With neither marker colour valid drawMarker is not called, so separator positions are
        // not skipped and every mask position gets its own box.
        if (marker.isValid() || large.isValid())
            i = drawMarker(i, x, boxes);
        ++i;
        ++boxes;
        x = x1;
    }
    // The closing marker at the right edge: i is past the mask here, so it can only be a small or
    // comma marker.
    if (LastMarkerVisible && marker.isValid())
        drawMarker(i, x, boxes);
}

// ---------------------------------------------------------------- string

TQvrZUSCellString::TQvrZUSCellString() : TQvrZUSCustomCell(QStringLiteral("TQvrZUSCellString"))
{
    ValueKind = TQvrValueKind::String;
    ValueHAlign = haLeft;
}

QString TQvrZUSCellString::GetValueText() const
{
    // Upper-casing on read as well as on store also covers text stored while ValueUpperCase was
    // off.
    return ValueUpperCase ? AsciiUpper(CellValue) : CellValue;
}

void TQvrZUSCellString::SetValueAsString(const QString& value)
{
    // The text goes through the XML storability check before anything is stored or Modified set.
    zen::xml::RequireStorableText(value);
    CellValue = ValueUpperCase ? AsciiUpper(value) : value;
    Modified = true;
}

void TQvrZUSCellString::DefineProperties(TfrxPropertyList& props)
{
    TQvrZUSCustomCell::DefineProperties(props);
    props.AddString("CellValue", CellValue);
    props.AddString("DividersMask", DividersMask);
    props.AddBool("ValueUpperCase", ValueUpperCase);
    props.AddEnum("ValueHAlign", ValueHAlign, frxHAlignNames, haLeft);
    props.AddString("EditMask", EditMask, QString());
}

// ---------------------------------------------------------------- date

TQvrZUSCellDate::TQvrZUSCellDate() : TQvrZUSValueCell<double>(QStringLiteral("TQvrZUSCellDate"))
{
    ValueKind = TQvrValueKind::Date;
    ValueHAlign = haLeft;
    SetValueFormat(QStringLiteral("dd-mm-yyyy"));
}

QString TQvrZUSCellDate::GetValueText() const
{
    // A serial whose whole-day part is zero shows as empty unless ValueShowEmpty is set.
    if (!ValueShowEmpty && std::trunc(CellValue) == 0)
        return QString();
    return FormatDateSerial(ValueFormat().isEmpty() ? QvrShortDateFormat : ValueFormat(), CellValue);
}

void TQvrZUSCellDate::DefineProperties(TfrxPropertyList& props)
{
    TQvrZUSCustomCell::DefineProperties(props);
    props.AddFloat("CellValue", CellValue);
    DefineValueFormatProperty(props);
}

// ---------------------------------------------------------------- float and money

TQvrZUSCellFloat::TQvrZUSCellFloat() : TQvrZUSCellFloat(QStringLiteral("TQvrZUSCellFloat")) {}

TQvrZUSCellFloat::TQvrZUSCellFloat(const QString& className) : TQvrZUSValueCell<double>(className)
{
    ValueKind = TQvrValueKind::Float;
    ValueHAlign = haRight;
    SetValueFormat(QStringLiteral("0.00"));
}

QString TQvrZUSCellFloat::GetValueText() const
{
    if (!ValueShowEmpty && CellValue == 0)
        return QString();
    return ValueFormat().isEmpty() ? FloatToDisplayText(CellValue) : FormatFloatPattern(ValueFormat(), CellValue);
}

QString TQvrZUSCellFloat::GetDisplayText() const
{
    QString t = GetValueText();
    if (ValueDrawComma) {
        // With ValueDrawComma the comma is drawn as a marker between boxes, so the first decimal
        // separator is dropped from the text and only digits fill the boxes.
        const int at = t.indexOf(QvrDecimalSeparator);
        if (at >= 0)
            t.remove(at, 1);
    }
    return t;
}

void TQvrZUSCellFloat::DefineProperties(TfrxPropertyList& props)
{
    TQvrZUSCustomCell::DefineProperties(props);
    props.AddFloat("CellValue", CellValue);
    props.AddBool("ValueDrawComma", ValueDrawComma);
    DefineValueFormatProperty(props);
    props.AddBool("ValueShowEmpty", ValueShowEmpty, false);
}

TQvrZUSCellMoney::TQvrZUSCellMoney() : TQvrZUSCellFloat(QStringLiteral("TQvrZUSCellMoney"))
{
    ValueKind = TQvrValueKind::Money;
}

void TQvrZUSCellMoney::DefineProperties(TfrxPropertyList& props)
{
    TQvrZUSCellFloat::DefineProperties(props);
    props.AddString("DescBeforeComma", DescBeforeComma);
    props.AddString("DescAfterComma", DescAfterComma);
}

// ---------------------------------------------------------------- integer

TQvrZUSCellInteger::TQvrZUSCellInteger() : TQvrZUSValueCell<int>(QStringLiteral("TQvrZUSCellInteger"))
{
    ValueKind = TQvrValueKind::Integer;
    ValueHAlign = haRight;
}

QString TQvrZUSCellInteger::GetValueText() const
{
    if (!ValueShowEmpty && CellValue == 0)
        return QString();
    // ",0" groups thousands and "0" gives the plain integer.
    return FormatFloatPattern(ThousandSeparator ? QStringLiteral(",0") : QStringLiteral("0"), CellValue);
}

void TQvrZUSCellInteger::DefineProperties(TfrxPropertyList& props)
{
    TQvrZUSCustomCell::DefineProperties(props);
    props.AddInt("CellValue", CellValue);
    props.AddBool("ThousandSeparator", ThousandSeparator);
    props.AddEnum("ValueHAlign", ValueHAlign, frxHAlignNames, haRight);
    props.AddBool("ValueShowEmpty", ValueShowEmpty, false);
}
