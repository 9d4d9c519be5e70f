// Preparing pages from the bands of the template pages, and drawing prepared
// pages and their views.
#include "frxClass.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocument>
#include <cctype>
#include <optional>
#include <cmath>

// ---------------------------------------------------------------- preparing

namespace {

// Trims the text; only when what remains is wrapped in single quotes are they stripped and each
// doubled quote inside collapsed, so 'It''s' becomes It's while a longer expression is returned
// trimmed as it stands.
QString outlineTitle(const QString& text)
{
    QString t = text.trimmed();
    // An expression holding one quoted string is shown as that string.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        t = t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return t;
}

// The section title that a band's script handler would add to the outline:
// the first Outline.AddItem('...') text of the procedure the band names in
// "OnBeforePrint". The script is only read, never run.
QString scriptSectionTitle(const QString& script, const TfrxBand* band)
{
    QString handler;
    for (const auto& [name, value] : band->Attributes())
        if (name == QLatin1String("OnBeforePrint"))
            handler = value.trimmed();
    if (handler.isEmpty() || script.isEmpty())
        return QString();
    // The handler name is escaped so that any regex characters in it match literally, and the word
    // boundaries keep a handler named Band1 from matching "procedure Band10".
    const QRegularExpression head(QStringLiteral("\\bprocedure\\s+%1\\b").arg(QRegularExpression::escape(handler)),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(script);
    if (!m.hasMatch())
        return QString();
    // The procedure body runs from the end of its heading to the next "procedure" keyword, or to
    // the end of the script when none follows (a length of -1 makes mid take the rest).
    static const QRegularExpression next(QStringLiteral("\\bprocedure\\s"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch n = next.match(script, m.capturedEnd());
    const QString body = script.mid(m.capturedEnd(), n.hasMatch() ? n.capturedStart() - m.capturedEnd() : -1);
    // The quoted argument may hold doubled quotes, so Outline.AddItem('A''B') gives the title A'B
    // once the pairs are collapsed.
    static const QRegularExpression add(QStringLiteral("Outline\\.AddItem\\s*\\(\\s*'((?:[^']|'')*)'"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch a = add.match(body);
    return a.hasMatch() ? a.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")) : QString();
}

void preparePage(TfrxReport* report, TfrxReportPage* source, int pageIndex)
{
    const QString script = report->ScriptText.join(QLatin1Char('\n'));
    // The copy of the template page is registered with the preview pages before any band is
    // placed, so each placed band and loose view can be parented to it.
    auto* page = static_cast<TfrxReportPage*>(source->Clone(false));
    report->PreviewPages().AddPage(page);

    // Names are lowercased for both lookups so that a Child reference matches its band regardless
    // of case; a band named as some band's Child is printed only by following that chain, never as
    // a starting band.
    QList<TfrxBand*> bands;
    QHash<QString, TfrxBand*> byName;
    QSet<QString> chained;
    for (TfrxComponent* c : source->Objects())
        if (auto* b = dynamic_cast<TfrxBand*>(c)) {
            bands.append(b);
            byName.insert(frxAsciiLower(b->Name()), b);
            if (!b->Child.isEmpty())
                chained.insert(frxAsciiLower(b->Child));
        }

    // Bands of exactly the given class name, in template order, leaving out chained bands.
    auto ofClass = [&](const char* cls) {
        QList<TfrxBand*> r;
        for (TfrxBand* b : bands)
            if (b->ClassName() == QLatin1String(cls) && !chained.contains(frxAsciiLower(b->Name())))
                r.append(b);
        return r;
    };
    QList<TfrxBand*> order;
    // Title and page header come first in the order the page asks for; every other band follows in
    // template order, except page footers, which are pinned to the bottom further down.
    if (source->TitleBeforeHeader)
        order << ofClass("TfrxReportTitle") << ofClass("TfrxPageHeader");
    else
        order << ofClass("TfrxPageHeader") << ofClass("TfrxReportTitle");
    for (TfrxBand* b : bands)
        if (!order.contains(b) && !b->IsPageFooter() && !chained.contains(frxAsciiLower(b->Name())))
            order.append(b);

    // The page's outline entry is numbered from 1, and each band that yields a section title
    // becomes a child entry holding its top.
    TfrxOutlineItem pageItem{ QStringLiteral("Strona %1").arg(pageIndex + 1), pageIndex, 0, {} };
    double y = 0;
    // Places a deep copy of the band at the given top on the prepared page. OutlineText is tried
    // first; only a band that is not a page header falls back to the title its script handler
    // would add.
    auto place = [&](TfrxBand* b, double top) {
        auto* copy = static_cast<TfrxBand*>(b->Clone(true));
        copy->Top = top;
        copy->SetParent(page);
        QString title = outlineTitle(b->OutlineText);
        if (title.isEmpty() && !b->IsPageHeader())
            title = scriptSectionTitle(script, b);
        if (!title.isEmpty())
            pageItem.Children.append(TfrxOutlineItem{ title, pageIndex, top, {} });
    };
    // Bands are stacked from the top of the printable area: a 20-high header followed by a 30-high
    // title gets tops 0 and 20, and the next band starts at 50.
    for (TfrxBand* first : order) {
        // Follow the child chain; a band met twice ends it.
        QSet<TfrxBand*> seen;
        for (TfrxBand* b = first; b && !seen.contains(b); b = byName.value(frxAsciiLower(b->Child))) {
            seen.insert(b);
            // An invisible band neither takes space nor is placed, but the continue still runs the
            // loop step, so its own child chain is followed and printed.
            if (!b->Visible)
                continue;
            place(b, y);
            y += b->Height;
        }
    }
    // Printable height in pixels, paper height minus both margins in millimetres times fr1mm. Each
    // visible footer gets its own top so that its bottom edge meets this height; tops are measured
    // from the top margin, which ViewOrigin adds later.
    const double usable = (source->PaperHeight - source->TopMargin - source->BottomMargin) * fr1mm;
    for (TfrxBand* b : ofClass("TfrxPageFooter"))
        if (b->Visible)
            place(b, usable - b->Height);
    // Views lying on the page outside any band keep their place.
    for (TfrxComponent* c : source->Objects())
        if (!dynamic_cast<TfrxBand*>(c))
            c->Clone(true)->SetParent(page);

    // The outline entry is appended only after all bands are placed, so its children are complete.
    report->PreviewPages().Outline().append(pageItem);
}

} // namespace

// Without clearLastReport the new pages follow those already prepared, and n starts at the
// existing count so page indexes and outline numbers continue from there. The result is true when
// any page exists afterwards, including ones kept from before.
bool TfrxReport::PrepareReport(bool clearLastReport)
{
    if (m_preview)
        m_preview->ProgressStart();
    if (clearLastReport)
        m_previewPages->Clear();
    int n = m_previewPages->Count();
    // The flag is reset here and tested before each template page, so raising it stops preparation
    // before the next page; invisible template pages take no index.
    m_terminated = false;
    for (TfrxReportPage* p : ReportPages()) {
        if (m_terminated)
            break;
        if (!p->Visible)
            continue;
        preparePage(this, p, n);
        if (m_preview)
            m_preview->Progress(n);
        ++n;
    }
    if (m_preview)
        m_preview->ProgressStop();
    return m_previewPages->Count() > 0;
}

// ---------------------------------------------------------------- geometry

QPointF TfrxPreviewPages::ViewOrigin(const TfrxView* view)
{
    // Sums the offsets of every ancestor up to the first page, then adds that page's margins
    // converted from millimetres. A view at Left 5 in a band at Left 0, Top 40 on a page with 10
    // mm margins lands at (5 + 10·fr1mm, 40 + 10·fr1mm); with no page ancestor only the ancestor
    // offsets are summed.
    QPointF p(view->Left, view->Top);
    for (TfrxComponent* c = view->Parent(); c; c = c->Parent()) {
        if (auto* page = dynamic_cast<TfrxReportPage*>(c)) {
            p += QPointF(page->LeftMargin * fr1mm, page->TopMargin * fr1mm);
            break;
        }
        p += QPointF(c->Left, c->Top);
    }
    return p;
}

namespace {

// Visits views in child order, descending only into visible bands; children of views and objects
// of other kinds are not visited.
template <typename F>
void forEachView(const TfrxComponent* parent, F&& f)
{
    for (TfrxComponent* c : parent->Objects()) {
        if (auto* v = dynamic_cast<TfrxView*>(c))
            f(v);
        else if (auto* b = dynamic_cast<TfrxBand*>(c); b && b->Visible)
            forEachView(b, f);
    }
}

} // namespace

// The point is in unscaled page pixels, the same space as ViewOrigin, so the caller must remove
// the drawing scale and offset first.
TfrxView* TfrxPreviewPages::ObjectAt(int index, const QPointF& pagePoint) const
{
    TfrxReportPage* page = Page(index);
    if (!page)
        return nullptr;
    TfrxView* hit = nullptr;
    forEachView(page, [&](TfrxView* v) {
        if (!v->Visible)
            return;
        // The view's box in page pixels; since later views are drawn over earlier ones, the last
        // view containing the point wins.
        QRectF r(ViewOrigin(v), QSizeF(v->Width, v->Height));
        if (r.contains(pagePoint))
            hit = v; // later objects lie on top
    });
    return hit;
}

void TfrxPreviewPages::DrawPage(int index, QPainter& canvas, const TfrxDrawArgs& args) const
{
    TfrxReportPage* page = Page(index);
    if (!page)
        return;
    const QSizeF size = page->PaperSizePixels();
    canvas.save();
    // The paper is filled white at the drawing offset and scale before any view, so views without
    // a background show white.
    canvas.fillRect(QRectF(args.OffsetX, args.OffsetY, size.width() * args.ScaleX, size.height() * args.ScaleY),
                    Qt::white);
    const bool printer = args.IsPrinter();
    forEachView(page, [&](TfrxView* v) {
        // Non-printable views are left out only when drawing to a printer; every view is drawn
        // between save and restore so the pen, brush and clip it sets do not carry over to the
        // next.
        if (!v->Visible || (printer && !v->Printable))
            return;
        canvas.save();
        v->Draw(canvas, args, ViewOrigin(v));
        canvas.restore();
    });
    canvas.restore();
}

// ---------------------------------------------------------------- views

void TfrxView::BeginDraw(const TfrxDrawArgs& a, const QPointF& origin)
{
    // Scale is kept for the drawing helpers that follow.
    m_scaleX = a.ScaleX;
    m_scaleY = a.ScaleY;
    // Both edges are rounded separately and the size taken from them, so views that touch in page
    // units also touch in pixels. With origin x 10.4, Width 20.2 and scale 1.5: FX = round(15.6) =
    // 16, FX1 = round(45.9) = 46, FDX = 30.
    FX = int(std::lround(origin.x() * a.ScaleX + a.OffsetX));
    FY = int(std::lround(origin.y() * a.ScaleY + a.OffsetY));
    FX1 = int(std::lround((origin.x() + Width) * a.ScaleX + a.OffsetX));
    FY1 = int(std::lround((origin.y() + Height) * a.ScaleY + a.OffsetY));
    FDX = FX1 - FX;
    FDY = FY1 - FY;
    // The frame width is scaled horizontally only and used for every side.
    FFrameWidth = Frame.Width * a.ScaleX;
}

void TfrxView::DrawBackground(QPainter& canvas)
{
    const QColor c = TColorToQColor(Color);
    // A colour that converts to invalid leaves the box unfilled.
    if (c.isValid())
        canvas.fillRect(QRect(FX, FY, FDX, FDY), c);
}

void TfrxView::DrawFrame(QPainter& canvas)
{
    const QColor c = TColorToQColor(Frame.Color);
    // Nothing is drawn when no side is chosen in the Typ bit set or the colour is invalid.
    if (!Frame.Typ || !c.isValid())
        return;
    QPen pen(c);
    // At least one pixel wide so a thin frame stays visible at small scales; square caps extend
    // each line by half the pen so the sides meet at the corners.
    pen.setWidthF(std::max(1.0, FFrameWidth));
    pen.setCapStyle(Qt::SquareCap);
    canvas.setPen(pen);
    if (Frame.Typ & ftLeft)
        canvas.drawLine(QPointF(FX, FY), QPointF(FX, FY1));
    if (Frame.Typ & ftRight)
        canvas.drawLine(QPointF(FX1, FY), QPointF(FX1, FY1));
    if (Frame.Typ & ftTop)
        canvas.drawLine(QPointF(FX, FY), QPointF(FX1, FY));
    if (Frame.Typ & ftBottom)
        canvas.drawLine(QPointF(FX, FY1), QPointF(FX1, FY1));
}

void TfrxView::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    // Background first and frame after, so the frame lies over the fill.
    BeginDraw(args, origin);
    DrawBackground(canvas);
    DrawFrame(canvas);
}

void TfrxCustomMemoView::DrawText(QPainter& canvas)
{
    if (Text.isEmpty() || m_scaleX <= 0 || m_scaleY <= 0)
        return;
    // Laid out at 96 pixels per inch and drawn through the canvas's scale:
    // a font rounded to whole pixels at another scale is relatively wider
    // or narrower, and the lines would break elsewhere (at half size a line
    // that fits its box broke into the box below).
    canvas.save();
    // The box is moved in by the scaled gaps, and after the scale the rectangle below is given in
    // unscaled pixels, inset by the gap on each side.
    canvas.translate(FX + GapX * m_scaleX, FY + GapY * m_scaleY);
    canvas.scale(m_scaleX, m_scaleY);
    canvas.setFont(Font.ToQFont(1));
    canvas.setPen(TColorToQColor(Font.Color));
    const QRectF r(0, 0, Width - 2 * GapX, Height - 2 * GapY);
    int flags = 0;
    switch (HAlign) {
    case haRight: flags |= Qt::AlignRight; break;
    case haCenter: flags |= Qt::AlignHCenter; break;
    case haBlock: flags |= Qt::AlignJustify; break;
    default: flags |= Qt::AlignLeft;
    }
    switch (VAlign) {
    case vaBottom: flags |= Qt::AlignBottom; break;
    case vaCenter: flags |= Qt::AlignVCenter; break;
    default: flags |= Qt::AlignTop;
    }
    if (WordWrap)
        flags |= Qt::TextWordWrap;
    QString t = Text;
    // Windows line ends become single newlines so each break is drawn once.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    canvas.drawText(r, flags, t);
    canvas.restore();
}

void TfrxCustomMemoView::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    BeginDraw(args, origin);
    DrawBackground(canvas);
    DrawFrame(canvas);
    // Text is drawn last, over fill and frame.
    DrawText(canvas);
}

void TfrxShapeView::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    BeginDraw(args, origin);
    // Color is the fill and Frame.Color the outline; either may be invalid, giving no brush or no
    // pen. The pen and brush stay set afterwards, and DrawPage's restore undoes them.
    const QColor fill = TColorToQColor(Color);
    const QColor line = TColorToQColor(Frame.Color);
    canvas.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    if (line.isValid()) {
        QPen pen(line);
        pen.setWidthF(std::max(1.0, FFrameWidth));
        canvas.setPen(pen);
    } else {
        canvas.setPen(Qt::NoPen);
    }
    const QRectF r(FX, FY, FDX, FDY);
    switch (Shape) {
    // The corner radius is a quarter of the shorter side: a 40 by 20 box gets radius 5. Any kind
    // not listed below is drawn as a plain rectangle.
    case skRoundRectangle: canvas.drawRoundedRect(r, std::min(FDX, FDY) / 4.0, std::min(FDX, FDY) / 4.0); break;
    case skEllipse: canvas.drawEllipse(r); break;
    case skTriangle: canvas.drawPolygon(QPolygonF{ QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft() }); break;
    case skDiamond:
        canvas.drawPolygon(QPolygonF{ QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                      QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y()) });
        break;
    case skDiagonal1: canvas.drawLine(r.bottomLeft(), r.topRight()); break;
    case skDiagonal2: canvas.drawLine(r.topLeft(), r.bottomRight()); break;
    default: canvas.drawRect(r);
    }
}

void TfrxPictureView::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    BeginDraw(args, origin);
    DrawBackground(canvas);
    // PictureData is hex text; after decoding, the earliest offset at which any of the three image
    // signatures occurs is where loading starts.
    const QByteArray bytes = QByteArray::fromHex(PictureData.toLatin1());
    // Skip any class-name prefix in front of the image data.
    int at = -1;
    for (const QByteArray& magic : { QByteArray("\x89PNG"), QByteArray("\xFF\xD8\xFF"), QByteArray("BM") }) {
        int i = bytes.indexOf(magic);
        if (i >= 0 && (at < 0 || i < at))
            at = i;
    }
    QImage image;
    // When no signature is found or loading fails, only background and frame are drawn.
    if (at >= 0 && image.loadFromData(bytes.mid(at))) {
        QRectF target(FX, FY, FDX, FDY);
        // Unstretched, the image keeps its own pixel size times the scale from the top-left
        // corner. Stretched with aspect kept, it fits inside the box from the top-left: a 200 by
        // 100 image in a 100 by 100 box becomes 100 by 50. Otherwise it fills the box.
        if (!Stretched) {
            target.setSize(QSizeF(image.width() * m_scaleX, image.height() * m_scaleY));
        } else if (KeepAspectRatio) {
            QSizeF s = image.size().toSizeF().scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.topLeft(), s);
        }
        canvas.drawImage(target, image);
    }
    DrawFrame(canvas);
}

namespace {

// RichData is stored as hex text of the raw bytes.
QByteArray richBytes(const QString& richData) { return QByteArray::fromHex(richData.toLatin1()); }

// An HTML text of a rich view laid out as a document of the given width (in
// pixels at 96 per inch), the view's font being the default.
void layOutHtml(QTextDocument& document, const QString& html, const QFont& font, double width)
{
    // No margin, so text starts at the box edge; a width of -1 lays the text out without wrapping.
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    if (Qt::mightBeRichText(html))
        document.setHtml(html);
    else
        document.setPlainText(html);
    document.setTextWidth(width);
}

} // namespace

// HTML is stored as UTF-8 bytes in the same hex form, which HoldsHtml then tells from RTF.
void TfrxRichView::SetHtml(const QString& html) { RichData = QString::fromLatin1(html.toUtf8().toHex()); }

bool TfrxRichView::HoldsHtml() const
{
    const QByteArray data = richBytes(RichData);
    // Any non-empty data without an RTF header counts as HTML or plain text.
    return !data.isEmpty() && data.indexOf("{\\rtf") < 0;
}

QString TfrxRichView::PlainText() const
{
    const QByteArray data = richBytes(RichData);
    const int start = data.indexOf("{\\rtf");
    // Non-RTF data is converted through a text document; empty data gives an empty string.
    if (start < 0 && !data.isEmpty()) {
        QTextDocument document;
        layOutHtml(document, QString::fromUtf8(data), QFont(), -1);
        return document.toPlainText().trimmed();
    }
    if (start < 0)
        return QString();
    // Bytes in front of the RTF header are ignored.
    const QByteArray rtf = data.mid(start);
    // Bytes written as \'hh are in the document's code page.
    std::optional<QStringDecoder> codePage;
    // The digits after \ansicpg name the decoder, \ansicpg1250 giving "windows-1250"; with no such
    // word or no decoder of that name, each byte becomes the character with the same code.
    const int cpg = rtf.indexOf("\\ansicpg");
    if (cpg >= 0) {
        int end = cpg + 8;
        while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end])))
            ++end;
        QStringDecoder decoder(("windows-" + rtf.mid(cpg + 8, end - cpg - 8)).constData());
        if (decoder.isValid())
            codePage.emplace(std::move(decoder));
    }
    auto byteToText = [&](char b) {
        return codePage ? codePage->decode(QByteArrayView(&b, 1)) : QString(QChar(uchar(b)));
    };
    auto startsGroup = [&](int i, const char* word) { return rtf.mid(i + 1).startsWith(word); };

    // depth counts open groups; skipDepth is the depth of the group being skipped, or -1. Groups
    // nested inside a skipped group do not reset it, and it ends at the brace that closes the
    // group where it began.
    QString out;
    int depth = 0;
    int skipDepth = -1;
    for (int i = 0; i < rtf.size(); ++i) {
        const char ch = rtf[i];
        const bool skipping = skipDepth >= 0;
        if (ch == '{') {
            ++depth;
            if (!skipping && (startsGroup(i, "\\*") || startsGroup(i, "\\fonttbl") || startsGroup(i, "\\colortbl")
                              || startsGroup(i, "\\stylesheet") || startsGroup(i, "\\info")))
                skipDepth = depth;
        } else if (ch == '}') {
            if (depth == skipDepth)
                skipDepth = -1;
            --depth;
        } else if (ch == '\\') {
            int j = i + 1;
            // A hex escape yields one byte and its two digits are stepped over.
            if (j < rtf.size() && rtf[j] == '\'') {
                if (!skipping)
                    out += byteToText(char(rtf.mid(j + 1, 2).toUInt(nullptr, 16)));
                i = j + 2;
                continue;
            }
            // A control word is its letters, then an optional signed number, then one optional
            // space that belongs to the word.
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            const int numberStart = j;
            while (j < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[j])) || rtf[j] == '-'))
                ++j;
            const int number = rtf.mid(numberStart, j - numberStart).toInt();
            if (j < rtf.size() && rtf[j] == ' ')
                ++j;
            // A backslash followed by no letters is a control symbol, and the character after it
            // is output as it stands, so \{ gives {.
            if (word.isEmpty()) {
                if (!skipping && j < rtf.size())
                    out += QChar(uchar(rtf[j])); // \{ \} \\ escaped
                i = j;
                continue;
            }
            if (!skipping) {
                if (word == "par" || word == "line")
                    out += QLatin1Char('\n');
                else if (word == "tab")
                    out += QLatin1Char('\t');
                else if (word == "u") {
                    out += QChar(ushort(number < 0 ? number + 65536 : number));
                    ++j; // the plain-text stand-in that follows
                }
            }
            // Leaves i one short, so the loop's increment lands on the first byte after the
            // control word.
            i = j - 1;
        } else if (!skipping && ch != '\r' && ch != '\n') {
            out += byteToText(ch);
        }
    }
    return out.trimmed();
}

void TfrxRichView::Draw(QPainter& canvas, const TfrxDrawArgs& args, const QPointF& origin)
{
    BeginDraw(args, origin);
    DrawBackground(canvas);
    // HTML is laid out as a document; anything else is shown as PlainText, without its formatting.
    if (HoldsHtml()) {
        // Laid out at 96 pixels per inch and drawn through the canvas's
        // scale, so that the lines break alike on screen, paper and PDF.
        const double width = Width - 2 * GapX;
        const double height = Height - 2 * GapY;
        QTextDocument document;
        layOutHtml(document, QString::fromUtf8(richBytes(RichData)), Font.ToQFont(1), width);
        canvas.save();
        canvas.translate(FX + GapX * m_scaleX, FY + GapY * m_scaleY);
        canvas.scale(m_scaleX, m_scaleY);
        const QRectF area(0, 0, width, height);
        // The clip and the paint context both keep drawing inside the gap-inset box; text colour
        // comes from the font, black when that colour is invalid.
        canvas.setClipRect(area, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area;
        context.palette.setColor(QPalette::Text, TColorToQColor(Font.Color).isValid() ? TColorToQColor(Font.Color)
                                                                                      : QColor(Qt::black));
        document.documentLayout()->draw(&canvas, context);
        canvas.restore();
        // The frame is drawn after restore, so it is neither clipped nor scaled.
        DrawFrame(canvas);
        return;
    }
    TfrxFont font;
    // The non-HTML path uses a default font scaled by the vertical scale, in black, wrapped in the
    // box inset by the scaled gaps.
    canvas.setFont(font.ToQFont(m_scaleY));
    canvas.setPen(Qt::black);
    canvas.drawText(QRectF(FX + GapX * m_scaleX, FY + GapY * m_scaleY, FDX - 2 * GapX * m_scaleX,
                           FDY - 2 * GapY * m_scaleY),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, PlainText());
    DrawFrame(canvas);
}
