/*
 * Implements the base form cell: typed value accessors, TabOrder assignment, published properties
 * and the drawing every cell shares. Each base accessor throws EInvalidCast, so a cell class
 * supports a type only by overriding that accessor. TabOrder is set once, by whichever comes
 * first: the TabOrder property reader, ParentChanged when the cell is placed into a report that is
 * not loading, or ReportLoaded after a template is read. m_tabOrderAssigned records that it has
 * been set. Draw runs only DrawBase; DrawCaption, DrawCaptionText and DrawStateMark are helpers
 * that Draw itself never calls.
 */
#include "QvrCustomCell.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

TQvrCustomCell::TQvrCustomCell(const QString& className) : TfrxCustomMemoView(className)
{
    // Every cell starts with a 7-point bold caption font of its own, and expressions are not
    // evaluated in its text.
    Font.SetSize(7);
    Font.Style = fsBold;
    ParentFont = false;
    AllowExpressions = false;
}

void TQvrCustomCell::CastError(const QString& format, const QString& typeWord) const
{
    // Fills the "%1" and "%2" placeholders of the message, e.g. ReadValue with TypeDate on a cell
    // named A1 gives: Cannot read Value of "A1" as Date.
    throw EInvalidCast(format.arg(Name(), typeWord));
}

using namespace QvrStrings;

// Each base accessor below always throws through the [[noreturn]] CastError, so none of them
// returns a value; a cell class offers a type by overriding that accessor.
bool TQvrCustomCell::GetValueAsBoolean() const { CastError(ReadValue, TypeBoolean); }
double TQvrCustomCell::GetValueAsDate() const { CastError(ReadValue, TypeDate); }
double TQvrCustomCell::GetValueAsFloat() const { CastError(ReadValue, TypeFloat); }
int TQvrCustomCell::GetValueAsInteger() const { CastError(ReadValue, TypeInteger); }
QString TQvrCustomCell::GetValueAsString() const { CastError(ReadValue, TypeString); }
void TQvrCustomCell::SetValueAsBoolean(bool) { CastError(WriteValue, TypeBoolean); }
void TQvrCustomCell::SetValueAsDate(double) { CastError(WriteValue, TypeDate); }
void TQvrCustomCell::SetValueAsFloat(double) { CastError(WriteValue, TypeFloat); }
void TQvrCustomCell::SetValueAsInteger(int) { CastError(WriteValue, TypeInteger); }
void TQvrCustomCell::SetValueAsString(const QString&) { CastError(WriteValue, TypeString); }
bool TQvrCustomCell::GetRestrictedAsBoolean() const { CastError(ReadRestricted, TypeBoolean); }
double TQvrCustomCell::GetRestrictedAsDate() const { CastError(ReadRestricted, TypeDate); }
double TQvrCustomCell::GetRestrictedAsFloat() const { CastError(ReadRestricted, TypeFloat); }
int TQvrCustomCell::GetRestrictedAsInteger() const { CastError(ReadRestricted, TypeInteger); }
QString TQvrCustomCell::GetRestrictedAsString() const { CastError(ReadRestricted, TypeString); }
void TQvrCustomCell::SetRestrictedAsBoolean(bool) { CastError(WriteRestricted, TypeBoolean); }
void TQvrCustomCell::SetRestrictedAsDate(double) { CastError(WriteRestricted, TypeDate); }
void TQvrCustomCell::SetRestrictedAsFloat(double) { CastError(WriteRestricted, TypeFloat); }
void TQvrCustomCell::SetRestrictedAsInteger(int) { CastError(WriteRestricted, TypeInteger); }
void TQvrCustomCell::SetRestrictedAsString(const QString&) { CastError(WriteRestricted, TypeString); }
bool TQvrCustomCell::GetRealAsBoolean() const { CastError(ReadReal, TypeBoolean); }
double TQvrCustomCell::GetRealAsDate() const { CastError(ReadReal, TypeDate); }
double TQvrCustomCell::GetRealAsFloat() const { CastError(ReadReal, TypeFloat); }
int TQvrCustomCell::GetRealAsInteger() const { CastError(ReadReal, TypeInteger); }
QString TQvrCustomCell::GetRealAsString() const { CastError(ReadReal, TypeString); }

double TQvrCustomCell::CellPageTop() const
{
    return ::CellPageTop(this);
}

void TQvrCustomCell::ParentChanged()
{
    // The first assignment wins, so a TabOrder that was read or already given is never replaced by
    // a position.
    if (m_tabOrderAssigned)
        return;
    // Climbs to the top of the parent chain; only a cell whose root is a report gets a position.
    const TfrxComponent* root = this;
    while (root->Parent())
        root = root->Parent();
    auto* report = dynamic_cast<const TfrxReport*>(root);
    // While a report is loading, positions are not final, so the order is left for ReportLoaded.
    // Once loaded, indexOf gives the cell's index among all report objects, or -1 if it is not
    // among them.
    if (report && !report->IsLoading()) {
        TabOrder = int(report->AllObjects().indexOf(this));
        m_tabOrderAssigned = true;
    }
}

void TQvrCustomCell::ReportLoaded(int position)
{
    if (m_tabOrderAssigned)
        return;
    // Set only when neither the property reader nor ParentChanged has already assigned TabOrder.
    TabOrder = position;
    m_tabOrderAssigned = true;
}

// ---------------------------------------------------------------- properties

void TQvrCustomCell::DefineCellBaseProperties(TfrxPropertyList& props)
{
    // Only the base properties are published here; the caption and edit groups are defined by
    // separate helpers.
    DefineMemoProperties(props);
    props.AddStrings("CellValueExt.Text", CellValueExt);
    props.AddBool("HideValue", HideValue, false);
    props.AddBool("ForceTransparent", ForceTransparent, false);
}

void TQvrCustomCell::DefineCaptionProperties(TfrxPropertyList& props)
{
    props.AddInt("CellNumber", CellNumber);
    props.AddString("CellNumberSuffix", CellNumberSuffix);
    props.AddString("CellText", CellText);
    props.AddStrings("CellDescription.Text", CellDescription);
}

void TQvrCustomCell::DefineEditProperties(TfrxPropertyList& props)
{
    props.AddBool("CanEdit", CanEdit);
    props.AddEnum("CellType", CellType, QvrCellTypeNames);
    props.AddCustom("TabOrder", [this] { return QString::number(TabOrder); },
                    [](TfrxComponent& c, const QString& v) {
                        // The setter gets the component being read, not this; marking the order
                        // assigned keeps a stored TabOrder from being replaced later. A
                        // non-numeric text gives 0, as QString::toInt does.
                        auto& cell = static_cast<TQvrCustomCell&>(c);
                        cell.TabOrder = v.toInt();
                        cell.m_tabOrderAssigned = true;
                    },
                    std::nullopt, TfrxPropertySource::Of(TabOrder));
}

void TQvrCustomCell::DefineProperties(TfrxPropertyList& props)
{
    DefineCellBaseProperties(props);
}

// ---------------------------------------------------------------- drawing

QRect TQvrCustomCell::InnerRect() const
{
    // Insets both corners by the rounded frame width; QRect corners are inclusive, hence the extra
    // -1. For example FX 10, FX1 50 and frame width 1 give left 11 and right 48.
    const int fw = int(std::lround(FFrameWidth));
    return QRect(QPoint(FX + fw, FY + fw), QPoint(FX1 - fw - 1, FY1 - fw - 1));
}

void TQvrCustomCell::DrawBase(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    BeginDraw(args, origin);
    // On paper, Economical drops only the background, while ValuesOnly drops both background and
    // frame. On screen, editable and calculated cells get fixed background colours.
    // ForceTransparent is checked last, so it overrides every case.
    const bool printing = args.IsOutput();
    // The colours below hold for this drawing only; the cell keeps its own.
    TColor color = Color;
    TColor frameColor = Frame.Color;
    if (printing) {
        if (args.OutputMode() == TfrxPrintMode::Economical)
            color = clNone;
        if (args.OutputMode() == TfrxPrintMode::ValuesOnly)
            color = frameColor = clNone;
    } else if (CellType == etEditable) {
        color = 0xC0DCC0;
    } else if (CellType == etCalculated) {
        color = 0xB1FAFC;
    }
    if (ForceTransparent)
        color = clNone;
    m_drawColor = color;
    // DrawBackground and DrawFrame read Color and Frame.Color, so the chosen colours are swapped
    // in for the two calls and swapped back after, leaving the cell's stored colours unchanged.
    std::swap(color, Color);
    std::swap(frameColor, Frame.Color);
    DrawBackground(canvas);
    DrawFrame(canvas);
    std::swap(color, Color);
    std::swap(frameColor, Frame.Color);

    if (Marked) {
        const int fw = int(std::lround(FFrameWidth));
        // The raised selection edge starts inside the frame at the top-left but reaches FX1-1 and
        // FY1-1 at the bottom-right. The top and left lines are white, the bottom and right dark.
        const QRect r(QPoint(FX + fw, FY + fw), QPoint(FX1 - 1, FY1 - 1));
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(QColor(255, 255, 255), 1));
        canvas.drawLine(r.topLeft(), r.topRight());
        canvas.drawLine(r.topLeft(), r.bottomLeft());
        canvas.setPen(QPen(QColor(64, 64, 64), 1));
        canvas.drawLine(r.bottomLeft(), r.bottomRight());
        canvas.drawLine(r.topRight(), r.bottomRight());
    }
    // The editor is shown from drawing only on screen, for an editable cell with an edit control,
    // while Editing is set and the editor is not yet visible. Focus is requested only when the
    // control can take it.
    if (!printing && CellType == etEditable && CanEdit && EditControl && Editing && !EditControl->IsVisible()) {
        EditControl->Show();
        if (EditControl->CanFocus())
            EditControl->SetFocus();
    }
}

void TQvrCustomCell::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    DrawBase(canvas, args, origin);
}

void TQvrCustomCell::DrawCaptionText(QPainter& canvas, const QString& text, QRectF& rect)
{
    // Segments between "</s...>" tags; each tag resets the style and its
    // letters B, I, U, S add bold, italic, underline, strike-out.
    QFont font = canvas.font();
    qreal x = rect.left();
    qreal y = rect.top();
    qreal lineHeight = QFontMetricsF(font).height();
    // Wraps word by word. Each word carries its leading spaces, and a wrapped word is drawn
    // trimmed at the line start. A word that starts a line never wraps, even if too wide, and 0.5
    // pixel of overflow is tolerated. Line height grows to the tallest font used so far.
    auto drawSegment = [&](const QString& segment) {
        const QFontMetricsF fm(font);
        lineHeight = std::max(lineHeight, fm.height());
        int i = 0;
        while (i < segment.size()) {
            int j = i;
            while (j < segment.size() && segment[j] == QLatin1Char(' '))
                ++j;
            while (j < segment.size() && segment[j] != QLatin1Char(' '))
                ++j;
            const QString word = segment.mid(i, j - i);
            const qreal w = fm.horizontalAdvance(word);
            if (x > rect.left() && x + w > rect.right() + 0.5) {
                x = rect.left();
                y += lineHeight;
                const QString trimmed = word.trimmed();
                canvas.setFont(font);
                canvas.drawText(QPointF(x, y + fm.ascent()), trimmed);
                x += fm.horizontalAdvance(trimmed);
            } else {
                canvas.setFont(font);
                canvas.drawText(QPointF(x, y + fm.ascent()), word);
                x += w;
            }
            i = j;
        }
    };
    int pos = 0;
    while (true) {
        const int tag = text.indexOf(QLatin1String("</s"), pos);
        if (tag < 0) {
            drawSegment(text.mid(pos));
            break;
        }
        drawSegment(text.mid(pos, tag - pos));
        int end = text.indexOf(QLatin1Char('>'), tag);
        // A tag without ">" runs to the text's end; its last character is not read as a style
        // letter, and nothing after the tag is drawn.
        if (end < 0)
            end = int(text.size()) - 1;
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        // Letters are read after "</s" up to ">", e.g. "</sBI>" sets bold and italic for the
        // following segment, and "</s>" resets to plain.
        for (int k = tag + 3; k < end; ++k) {
            switch (text[k].toUpper().unicode()) {
            case 'B': font.setBold(true); break;
            case 'I': font.setItalic(true); break;
            case 'U': font.setUnderline(true); break;
            case 'S': font.setStrikeOut(true); break;
            default: break;
            }
        }
        pos = end + 1;
    }
    // Hands the height used back to the caller by moving rect's top below the last line drawn.
    rect.setTop(y + lineHeight);
}

void TQvrCustomCell::DrawCaption(QPainter& canvas, const QRect& rect)
{
    canvas.setFont(Font.ToQFont(ScaleY()));
    canvas.setPen(TColorToQColor(Font.Color));
    canvas.setBrush(Qt::NoBrush);
    QString prefix;
    // Builds the number prefix. CellNumber 5 with no suffix gives " 5. ", with suffix ")" gives "
    // 5) ". CellNumber 0 with suffix "a" gives " a ". The caption starts right after the prefix's
    // width.
    if (CellNumber != 0) {
        prefix = QString::number(CellNumber);
        prefix += CellNumberSuffix.isEmpty() ? QStringLiteral(".") : CellNumberSuffix;
    } else if (!CellNumberSuffix.isEmpty()) {
        prefix = CellNumberSuffix;
    }
    QRectF captionRect = rect;
    if (!prefix.isEmpty()) {
        prefix = QLatin1Char(' ') + prefix + QLatin1Char(' ');
        const QFontMetricsF fm(canvas.font());
        canvas.drawText(QPointF(rect.left(), rect.top() + fm.ascent()), prefix);
        captionRect.setLeft(rect.left() + fm.horizontalAdvance(prefix));
    }
    if (CellText.isEmpty())
        return;
    if (!CellText.contains(QLatin1Char('|'))) {
        DrawCaptionText(canvas, CellText, captionRect);
        return;
    }
    // "|" splits the caption into lines, each starting at the same left edge past the prefix. The
    // next top is the previous top plus the text height plus round(ScaleY * LineSpacing) minus 1,
    // e.g. 10 + 12 + 2 - 1 = 23.
    const QStringList lines = CellText.split(QLatin1Char('|'));
    const qreal left = captionRect.left();
    for (const QString& line : lines) {
        QRectF lineRect = captionRect;
        lineRect.setLeft(left);
        const qreal top = lineRect.top();
        DrawCaptionText(canvas, line, lineRect);
        const qreal textHeight = lineRect.top() - top;
        captionRect.setTop(top + textHeight + std::lround(ScaleY() * LineSpacing) - 1);
    }
}

QImage QvrCellStateImage(int stateIndex)
{
    // Index 0 is never used. Each picture is painted on its first request and the cached copy is
    // returned after that. An index outside 1 to 3 gives a null image.
    static QImage images[4];
    if (stateIndex < 1 || stateIndex > 3)
        return QImage();
    QImage& img = images[stateIndex];
    if (!img.isNull())
        return img;
    img = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (stateIndex) {
    case 1: // checked: white tick on green
        p.setBrush(QColor(40, 150, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(QPolygonF{ QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5) });
        break;
    case 2: { // warning: black "!" on a yellow triangle
        QPainterPath tri;
        tri.moveTo(8, 1);
        tri.lineTo(15, 14.5);
        tri.lineTo(1, 14.5);
        tri.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(250, 200, 0));
        p.drawPath(tri);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    }
    case 3: // error: white cross on red
        p.setBrush(QColor(210, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    }
    return img;
}

void TQvrCustomCell::DrawStateMark(QPainter& canvas, const QPoint& at)
{
    const QImage img = QvrCellStateImage(StateIndex);
    // State 0 draws nothing; the 16-pixel picture is stretched by the cell's X and Y scales.
    if (!img.isNull())
        canvas.drawImage(QRectF(at, QSizeF(16 * ScaleX(), 16 * ScaleY())), img);
}
