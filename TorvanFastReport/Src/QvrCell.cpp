/*
 * Implements the value cells of a form page: strings, dates, floats and money, integers, check
 * boxes and a footer, each drawn with a QPainter at the cell's ScaleX and ScaleY. TQvrCell::Draw
 * sets the order for value cells. It draws the base and the caption, narrows the inner rectangle
 * by the gaps on the aligned sides, chooses the value font, then draws the mask boxes, the value,
 * the overlay and the state mark. A value mask places one text character in each box character,
 * while other mask characters add only space. The subclasses supply the value text, the display
 * text and the setters, and each registers its stored properties through the shared Define
 * helpers.
 */
#include "QvrCell.h"

#include "XmlText.h"

#include <QPainter>
#include <cmath>
#include <limits>

using namespace QvrStrings;

// NaN gives 0. Other values are truncated toward zero and then saturated: 3.9 gives 3, -3.9 gives
// -3, and 1e12 gives the largest int.
int QvrTruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

namespace {

// Every character but the decimal separator becomes a blank, so a zero amount
// shows only its comma.
QString BlankAllButSeparator(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        if (c != QvrDecimalSeparator)
            c = QLatin1Char(' ');
    return r;
}

// The value after the rounding of a value format: formatted with the format's
// number pattern, thousand separators removed, parsed back (0 when it does not
// parse).
double RoundToValueFormat(const QString& valueFormat, double value)
{
    // A value that does not parse back yields 0.
    const QString text = FormatFloatPattern(ExtractNumberPattern(valueFormat), value);
    return DisplayTextToFloat(text);
}

} // namespace

// ---------------------------------------------------------------- TQvrCell

TQvrCell::TQvrCell(const QString& className) : TQvrCustomCell(className)
{
    // Gaps are in centimetres; Draw converts them with CmToPixels.
    GapX = 0.1;
    GapY = 0.1;
    ValueFont.Name = QStringLiteral("Courier New");
    ValueFont.SetSize(11);
    ValueFont.Style = fsBold;
}

void TQvrCell::SetValueFormat(const QString& format)
{
    m_valueFormat = format;
    // The decimal count is derived at each call, so the format should be changed only through this
    // setter to keep the two in step.
    m_valueDecimals = PatternDecimals(ExtractNumberPattern(format));
}

void TQvrCell::DefineCellProperties(TfrxPropertyList& props)
{
    DefineCellBaseProperties(props);
    DefineEditProperties(props);
    props.AddFont("ValueFont", ValueFont);
}

void TQvrCell::DefineValueLayoutProperties(TfrxPropertyList& props)
{
    props.AddEnum("ValueHAlign", ValueHAlign, frxHAlignNames, haRight);
    props.AddEnum("ValueVAlign", ValueVAlign, frxVAlignNames, vaBottom);
    props.AddBool("ValueAutoSize", ValueAutoSize, false);
}

void TQvrCell::DefineValueFormatProperty(TfrxPropertyList& props)
{
    // Loading the property goes through SetValueFormat as well, so a loaded format also refreshes
    // the decimal count.
    props.AddCustom("ValueFormat", [this] { return m_valueFormat; },
                    [](TfrxComponent& c, const QString& v) { static_cast<TQvrCell&>(c).SetValueFormat(v); },
                    std::nullopt, TfrxPropertySource::Of(m_valueFormat));
}

int TQvrCell::GetMaskWidth() const
{
    // Box characters take ValueCharWidth and every other character takes ValueCharSpace. Example:
    // four boxes and one other character give 4 box widths plus 1 space width.
    const int box = CmToPixels(ScaleX(), ValueCharWidth);
    const int sep = CmToPixels(ScaleX(), ValueCharSpace);
    int w = 0;
    for (QChar c : ValueMask)
        w += IsBoxChar(c) ? box : sep;
    return w;
}

int TQvrCell::GetMaskLeft(const QRect& r, const QString&) const
{
    switch (ValueHAlign) {
    // Right alignment puts the mask's right edge on the rectangle's right edge. Centring splits
    // the spare width with integer division. The text argument plays no part.
    case haRight: return r.left() + r.width() - GetMaskWidth();
    case haCenter: return r.left() + (r.width() - GetMaskWidth()) / 2;
    default: return r.left();
    }
}

int TQvrCell::MaskBaseline(QPainter& canvas, const QRect& r) const
{
    // The baseline is derived from the current font's line height, so the value font must be set
    // first. Example: with a height of 14, centre places the baseline 7 pixels above the bottom.
    const int w = int(std::lround(QFontMetricsF(canvas.font()).height()));
    switch (ValueVAlign) {
    case vaTop: return r.top() + w;
    case vaCenter: return r.bottom() - w / 2;
    default: return r.bottom();
    }
}

void TQvrCell::ApplyValueFont(QPainter& canvas, const QString& displayText, const QRect& valueRect)
{
    double points = ValueFont.Size();
    QFont f = ValueFont.ToQFontPoints(points, ScaleY());
    if (ValueAutoSize) {
        // Shrinks one point at a time while the text is too wide, down to 4 points.
        while (points > 4 && QFontMetricsF(f).horizontalAdvance(displayText) > valueRect.width()) {
            points -= 1;
            f = ValueFont.ToQFontPoints(points, ScaleY());
        }
    }
    canvas.setFont(f);
    canvas.setPen(TColorToQColor(ValueFont.Color));
    canvas.setBrush(Qt::NoBrush);
}

void TQvrCell::DrawMaskBoxes(QPainter& canvas, const QRect& r)
{
    if (ValueMask.isEmpty())
        return;
    const int box = CmToPixels(ScaleX(), ValueCharWidth);
    const int sep = CmToPixels(ScaleX(), ValueCharSpace);
    // Each box is an open bracket standing on the baseline, with side ticks 4 pixels high times
    // ScaleY.
    const int tick = int(std::lround(ScaleY() * 4));
    const int base = MaskBaseline(canvas, r);
    canvas.setPen(QPen(TColorToQColor(ValueFont.Color), 1));
    int x = GetMaskLeft(r, GetDisplayText());
    for (QChar c : ValueMask) {
        if (IsBoxChar(c)) {
            canvas.drawPolyline(QPolygon{ QPoint(x, base - tick), QPoint(x, base), QPoint(x + box, base),
                                          QPoint(x + box, base - tick) });
            x += box;
        } else {
            x += sep;
        }
    }
}

void TQvrCell::DrawPlainValue(QPainter& canvas, const QRect& r, const QString& text, bool wordWrap)
{
    int flags = wordWrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    switch (ValueHAlign) {
    case haRight: flags |= Qt::AlignRight; break;
    case haCenter: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft;
    }
    switch (ValueVAlign) {
    case vaTop: flags |= Qt::AlignTop; break;
    case vaCenter: flags |= Qt::AlignVCenter; break;
    default: flags |= Qt::AlignBottom;
    }
    CellDrawText(canvas, text, flags, r);
}

void TQvrCell::DrawValue(QPainter& canvas, const QRect& r, const QString& text)
{
    if (ValueMask.isEmpty()) {
        DrawPlainValue(canvas, r, text, false);
        return;
    }
    const int box = CmToPixels(ScaleX(), ValueCharWidth);
    const int sep = CmToPixels(ScaleX(), ValueCharSpace);
    const int base = MaskBaseline(canvas, r);
    const int below = int(std::lround(ScaleY() * 2));
    const int h = int(std::ceil(QFontMetricsF(canvas.font()).height()));
    int x = GetMaskLeft(r, text);
    int i = 0;
    for (QChar c : ValueMask) {
        // Drawing stops when the text runs out. Characters beyond the number of boxes are never
        // drawn.
        if (i >= text.size())
            break;
        if (IsBoxChar(c)) {
            // Each character is centred in its box, and its bottom lies `below` pixels under the
            // baseline. TextDontClip keeps glyphs that are taller than the line box.
            CellDrawText(canvas, QString(text[i]), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip,
                         QRect(x, base + below - h, box, h));
            ++i;
            x += box;
        } else {
            x += sep;
        }
    }
}

void TQvrCell::DrawRestrictedValue(QPainter& canvas, const QRect& r, const QString& text)
{
    // The hint uses the value font 2 points smaller, 1 point at least, in bold italic grey.
    QFont f = ValueFont.ToQFontPoints(std::max(1, ValueFont.Size() - 2), ScaleY());
    f.setBold(true);
    f.setItalic(true);
    canvas.setFont(f);
    canvas.setPen(QColor(128, 128, 128));
    // The hint takes the vertical edge opposite the value: a top-aligned value puts it at the
    // bottom, and any other alignment puts it at the top.
    const int flags = Qt::AlignRight | Qt::TextSingleLine | (ValueVAlign == vaTop ? Qt::AlignBottom : Qt::AlignTop);
    CellDrawText(canvas, text, flags, r);
}

void TQvrCell::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    DrawBase(canvas, args, origin);
    const bool printing = args.IsOutput();
    const bool valuesOnly = args.ValuesOnly();
    const QRect inner = InnerRect();
    if (!valuesOnly)
        DrawCaption(canvas, inner);

    QRect r = inner;
    const int gx = CmToPixels(ScaleX(), GapX);
    const int gy = CmToPixels(ScaleY(), GapY);
    // A gap is applied only on the side the value is aligned to. Centred values keep the full
    // width or height.
    if (ValueHAlign == haLeft)
        r.setLeft(r.left() + gx);
    else if (ValueHAlign == haRight)
        r.setRight(r.right() - gx);
    if (ValueVAlign == vaTop)
        r.setTop(r.top() + gy);
    else if (ValueVAlign == vaBottom)
        r.setBottom(r.bottom() - gy);
    r = ValueArea(r);
    m_valueRect = r;

    // The value font is applied again before each step. DrawRestrictedValue changes the font, and
    // auto-size depends on the text being measured.
    const QString display = GetDisplayText();
    ApplyValueFont(canvas, display, r);
    if (!valuesOnly)
        DrawMaskBoxes(canvas, r);
    if (!HideValue) {
        const QString restricted = GetRestrictedValueText();
        if (HasRestrictedValue() && !restricted.isEmpty()) {
            // When printing, only the restricted value itself is drawn, without the grey hint of
            // the display text.
            if (!printing)
                DrawRestrictedValue(canvas, r, display);
            ApplyValueFont(canvas, restricted, r);
            DrawValue(canvas, r, restricted);
        } else {
            ApplyValueFont(canvas, display, r);
            DrawValue(canvas, r, display);
        }
    }
    if (!valuesOnly) {
        // The overlay is drawn with the display-text font, whatever the value step left behind.
        ApplyValueFont(canvas, display, r);
        DrawOverlay(canvas, r);
    }
    if (!printing && StateIndex != 0) {
        const int h = int(std::lround(16 * ScaleY()));
        const int w = int(std::lround(16 * ScaleX()));
        // The 16-pixel state mark goes to the bottom-left corner for right-aligned values and to
        // the top-right otherwise, away from the text.
        DrawStateMark(canvas, ValueHAlign == haRight ? QPoint(r.left(), r.bottom() - h + 1)
                                                     : QPoint(r.right() - w + 1, r.top()));
    }
}

void TQvrCell::SetEditBounds(int offsetX, int)
{
    if (!EditControl)
        return;
    EditControl->SetColor(TColorToQColor(Color));
    EditControl->SetFont(ValueFont.ToQFontPoints(ValueFont.Size(), ScaleY()));
    const int fw = int(std::lround(FFrameWidth));
    int top = FY + fw;
    // A caption or a cell number pushes the editor below the caption line. Example: Font.Height
    // -13 at ScaleY 1 adds 14 pixels.
    if (!CellText.isEmpty() || CellNumber > 0)
        top += int(std::trunc(std::abs(Font.Height * ScaleY()) + 1));
    EditControl->SetBounds(FX + fw + offsetX, top, FDX - 2 * fw, FY1 - fw - top);
}

// ---------------------------------------------------------------- string

TQvrCellString::TQvrCellString() : TQvrCell(QStringLiteral("TQvrCellString"))
{
    ValueKind = TQvrValueKind::String;
}

QString TQvrCellString::GetValueText() const
{
    // Upper-casing is applied on reading as well, so values stored before ValueUpperCase was set
    // also show upper case.
    return ValueUpperCase ? AsciiUpper(CellValue) : CellValue;
}

void TQvrCellString::SetValueAsString(const QString& value)
{
    // The text is checked before the comparison, so even an unchanged value must be storable.
    zen::xml::RequireStorableText(value);
    if (value == CellValue)
        return;
    // The comparison uses the value as given, but what is stored is upper-cased when
    // ValueUpperCase is set.
    CellValue = ValueUpperCase ? AsciiUpper(value) : value;
    Modified = true;
}

void TQvrCellString::DefineProperties(TfrxPropertyList& props)
{
    DefineCellProperties(props);
    DefineCaptionProperties(props);
    props.AddString("CellValue", CellValue);
    props.AddString("ValueMask", ValueMask);
    props.AddFloat("ValueCharWidth", ValueCharWidth);
    props.AddFloat("ValueCharSpace", ValueCharSpace);
    DefineValueLayoutProperties(props);
    props.AddBool("ValueUpperCase", ValueUpperCase);
    props.AddString("EditMask", EditMask, QString());
}

void TQvrCellString::DrawValue(QPainter& canvas, const QRect& r, const QString& text)
{
    // Word wrap applies only to string cells without a mask. Masked text always goes through the
    // boxes.
    if (ValueMask.isEmpty())
        DrawPlainValue(canvas, r, text, WordWrap);
    else
        TQvrCell::DrawValue(canvas, r, text);
}

// ---------------------------------------------------------------- date

TQvrCellDate::TQvrCellDate() : TQvrLimitedCell<double>(QStringLiteral("TQvrCellDate"))
{
    ValueKind = TQvrValueKind::Date;
}

QString TQvrCellDate::FormatValue(double value) const
{
    // An empty format falls back to QvrShortDateFormat.
    return FormatDateSerial(ValueFormat().isEmpty() ? QvrShortDateFormat : ValueFormat(), value);
}

QString TQvrCellDate::GetValueText() const
{
    // Only the whole part decides emptiness: 0.7 shows as an empty date.
    if (std::trunc(CellValue) == 0)
        return QString();
    return FormatValue(CellValue);
}

int TQvrCellDate::GetValueAsInteger() const
{
    return QvrTruncToInt(CellValue);
}

void TQvrCellDate::DefineProperties(TfrxPropertyList& props)
{
    DefineValueProperties(props);
    DefineValueFormatProperty(props);
    props.AddString("ValueMask", ValueMask);
    DefineValueLayoutProperties(props);
    props.AddBool("ValueShowEmpty", ValueShowEmpty, false);
}

// ---------------------------------------------------------------- float and money

TQvrCellFloat::TQvrCellFloat() : TQvrCellFloat(QStringLiteral("TQvrCellFloat")) {}

TQvrCellFloat::TQvrCellFloat(const QString& className) : TQvrLimitedCell<double>(className)
{
    ValueKind = TQvrValueKind::Float;
    // The default pattern is set through the setter, so its decimal count is cached from the
    // start.
    SetValueFormat(QStringLiteral(",0.00"));
}

TQvrCellMoney::TQvrCellMoney() : TQvrCellFloat(QStringLiteral("TQvrCellMoney"))
{
    ValueKind = TQvrValueKind::Money;
}

QString TQvrCellFloat::FormatValue(double value) const
{
    return ValueFormat().isEmpty() ? FloatToDisplayText(value) : FormatFloatPattern(ValueFormat(), value);
}

QString TQvrCellFloat::GetValueText() const
{
    return FormatValue(CellValue);
}

QString TQvrCellFloat::GetDisplayText() const
{
    // A zero is hidden unless ValueShowEmpty is set. With ValueAlwaysDrawComma, a hidden zero
    // still shows its separator at the same width.
    const bool empty = CellValue == 0 && !ValueShowEmpty;
    if (ValueAlwaysDrawComma)
        return empty ? BlankAllButSeparator(GetValueText()) : GetValueText();
    return empty ? QString() : GetValueText();
}

double TQvrCellFloat::GetValueAsFloat() const
{
    // RestrictedValue wins whenever it differs from CellValue.
    return RestrictedValue != CellValue ? RestrictedValue : CellValue;
}

int TQvrCellFloat::GetValueAsInteger() const
{
    return QvrTruncToInt(CellValue);
}

void TQvrCellFloat::SetValueAsFloat(double value)
{
    // The argument is compared before the rounding of the value format.
    if (value == CellValue)
        return;
    // Without a format the value is stored as given. Otherwise it is first rounded through the
    // format's number pattern.
    StoreChanged(ValueFormat().isEmpty() ? value : RoundToValueFormat(ValueFormat(), value));
}

void TQvrCellFloat::DefineProperties(TfrxPropertyList& props)
{
    DefineValueProperties(props);
    DefineValueFormatProperty(props);
    DefineValueLayoutProperties(props);
    props.AddBool("ValueShowEmpty", ValueShowEmpty, false);
    props.AddBool("ValueAlwaysDrawComma", ValueAlwaysDrawComma, true);
}

// ---------------------------------------------------------------- integer

TQvrCellInteger::TQvrCellInteger() : TQvrLimitedCell<int>(QStringLiteral("TQvrCellInteger"))
{
    ValueKind = TQvrValueKind::Integer;
}

QString TQvrCellInteger::FormatValue(int value) const
{
    // A plain integer pattern, with thousand separators only when ThousandSeparator is set.
    return FormatFloatPattern(ThousandSeparator ? QStringLiteral(",0") : QStringLiteral("0"), value);
}

QString TQvrCellInteger::GetValueText() const
{
    // Zero shows as empty text unless ValueShowEmpty is set.
    if (CellValue == 0 && !ValueShowEmpty)
        return QString();
    return FormatValue(CellValue);
}

void TQvrCellInteger::SetValueAsDate(double value)
{
    // Fractions are dropped: 45000.75 is stored as 45000.
    Store(QvrTruncToInt(value));
}

void TQvrCellInteger::SetValueAsFloat(double value)
{
    Store(QvrTruncToInt(value));
}

void TQvrCellInteger::DefineProperties(TfrxPropertyList& props)
{
    DefineValueProperties(props);
    props.AddString("ValueMask", ValueMask);
    DefineValueLayoutProperties(props);
    props.AddBool("ValueShowEmpty", ValueShowEmpty, false);
    props.AddBool("ThousandSeparator", ThousandSeparator);
}

// ---------------------------------------------------------------- check box

TQvrCheckBox::TQvrCheckBox() : TQvrCustomCell(QStringLiteral("TQvrCheckBox"))
{
    ValueKind = TQvrValueKind::CheckBox;
    GapX = 0;
    GapY = 0;
}

QString TQvrCheckBox::GetValueText() const
{
    // GetValueText gives the configured texts, while GetDisplayText below always gives "1" or "0".
    return CellValue ? ValueCheckText : ValueUncheckText;
}

QString TQvrCheckBox::GetDisplayText() const
{
    return CellValue ? QStringLiteral("1") : QStringLiteral("0");
}

void TQvrCheckBox::SetValueAsBoolean(bool value)
{
    if (value == CellValue)
        return;
    CellValue = value;
    Modified = true;
}

void TQvrCheckBox::DefineProperties(TfrxPropertyList& props)
{
    DefineCellBaseProperties(props);
    DefineEditProperties(props);
    DefineCaptionProperties(props);
    props.AddBool("CellValue", CellValue);
    props.AddFloat("CheckSize", CheckSize);
    props.AddBool("CheckShadow", CheckShadow, true);
    props.AddFloat("CheckOffsetX", CheckOffsetX);
    props.AddFloat("CheckOffsetY", CheckOffsetY);
    props.AddInt("RadioGroup", RadioGroup);
    props.AddString("ValueCheckText", ValueCheckText);
    props.AddString("ValueUncheckText", ValueUncheckText);
}

void TQvrCheckBox::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    DrawBase(canvas, args, origin);
    const bool printing = args.IsOutput();
    const bool valuesOnly = args.ValuesOnly();
    const int size = CmToPixels(ScaleX(), CheckSize);
    const int sizeY = CmToPixels(ScaleY(), CheckSize);
    const int ox = CmToPixels(ScaleX(), CheckOffsetX);
    const int oy = CmToPixels(ScaleY(), CheckOffsetY);
    // The check square, shrunk by 2 pixels on every side.
    const QRect sq(QPoint(FX + ox + 2, FY + oy + 2), QPoint(FX + ox + size - 2, FY + oy + sizeY - 2));
    canvas.setRenderHint(QPainter::Antialiasing, false);
    if (!valuesOnly) {
        canvas.setPen(QPen(Qt::black, 1));
        canvas.setBrush(Qt::black);
        // The shadow is two black squares offset by 1 and 2 pixels, and the white square covers
        // all but their lower-right edges.
        if (CheckShadow) {
            canvas.drawRect(sq.translated(2, 2));
            canvas.drawRect(sq.translated(1, 1));
        }
        canvas.setBrush(Qt::white);
        canvas.drawRect(sq);
    }
    // The cross is drawn even in values-only output, which leaves out the box.
    if (CellValue) {
        canvas.setPen(QPen(Qt::black, 2));
        canvas.drawLine(QPoint(sq.left() + 1, sq.top() + 1), QPoint(sq.right() - 1, sq.bottom() - 1));
        canvas.drawLine(QPoint(sq.right() - 1, sq.top()), QPoint(sq.left(), sq.bottom() - 1));
    }
    QRect caption = InnerRect();
    // The caption starts after the check size plus GapX, which is 0 for check boxes by default.
    caption.setLeft(caption.left() + size + CmToPixels(ScaleX(), GapX));
    caption.setTop(caption.top() + CmToPixels(ScaleY(), GapY));
    if (!valuesOnly)
        DrawCaption(canvas, caption);
    if (!printing && StateIndex != 0)
        DrawStateMark(canvas, QPoint(caption.right() - int(std::lround(16 * ScaleX())) + 1, caption.top()));
}

void TQvrCheckBox::SetEditBounds(int offsetX, int)
{
    if (!EditControl)
        return;
    EditControl->SetColor(TColorToQColor(Color));
    EditControl->SetFont(Font.ToQFontPoints(Font.Size(), ScaleY()));
    const int fw = int(std::lround(FFrameWidth));
    // The editor covers the whole cell inside its frame, with no room kept for a caption.
    EditControl->SetBounds(FX + fw + offsetX, FY + fw, FDX - 2 * fw, FDY - 2 * fw);
}

// ---------------------------------------------------------------- footer

TQvrFooterCell::TQvrFooterCell() : TQvrCustomCell(QStringLiteral("TQvrFooterCell"))
{
    ValueKind = TQvrValueKind::Footer;
}

void TQvrFooterCell::DefineProperties(TfrxPropertyList& props)
{
    DefineCellBaseProperties(props);
    props.AddString("ReportName", ReportName);
    props.AddInt("ReportVersion", ReportVersion);
    props.AddInt("ReportPage", ReportPage);
    props.AddInt("ReportPagesCount", ReportPagesCount);
    props.AddInt("SizeName", SizeName);
    props.AddInt("SizeVersion", SizeVersion);
    props.AddInt("SizePage", SizePage);
    props.AddInt("SizePagesCount", SizePagesCount);
}

void TQvrFooterCell::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    DrawBase(canvas, args, origin);
    // Values-only output draws nothing of the footer but the base.
    if (args.ValuesOnly())
        return;
    const QRect r = InnerRect();
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(r);
    // The divider sits two thirds across. Example: a width of 300 puts it 100 pixels left of the
    // right edge.
    const int split = r.right() - r.width() / 3;
    canvas.drawLine(QPoint(split, r.top()), QPoint(split, r.bottom()));
    const int raise = CmToPixels(ScaleY(), 0.05);

    // Two texts centred together: the first centred vertically, the second on
    // the bottom, raised a little.
    auto pair = [&](const QRect& area, const QString& big, int bigSize, const QString& small, int smallSize) {
        const QFont fb = Font.ToQFontPoints(bigSize, ScaleY());
        const QFont fs = Font.ToQFontPoints(smallSize, ScaleY());
        const QFontMetricsF mb(fb), ms(fs);
        const qreal total = mb.horizontalAdvance(big) + ms.horizontalAdvance(small);
        qreal x = area.left() + (area.width() - total) / 2;
        canvas.setFont(fb);
        // Adding half of ascent minus descent to the centre line centres the glyphs vertically.
        canvas.drawText(QPointF(x, area.center().y() + (mb.ascent() - mb.descent()) / 2), big);
        x += mb.horizontalAdvance(big);
        canvas.setFont(fs);
        canvas.drawText(QPointF(x, area.bottom() - raise - ms.descent()), small);
    };
    // The left part holds the report name and its version in brackets, and the right part holds
    // the page and "/count".
    pair(QRect(QPoint(r.left(), r.top()), QPoint(split, r.bottom())), ReportName, SizeName,
         QStringLiteral("(%1)").arg(ReportVersion), SizeVersion);
    pair(QRect(QPoint(split, r.top()), QPoint(r.right(), r.bottom())), QString::number(ReportPage), SizePage,
         QStringLiteral("/%1").arg(ReportPagesCount), SizePagesCount);
}
