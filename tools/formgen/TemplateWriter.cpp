/*
 * Turns a parsed form description into the XML of a report template and returns it as UTF-8 bytes.
 * writeTemplate hands the form to a Writer, whose run first checks that every page's bands fit the
 * page body. It then writes the report root with its options and an outline script, and after that
 * one report page per form page. On each page, bands are stacked from the top and rows are stacked
 * inside each band. Within a row, boxes go left to right and each is passed to the writer for its
 * kind. Lengths stay in millimetres until setBox converts them to pixels at 96 per inch, and
 * templateNumber writes them with a decimal comma. A memo counter and a tab-order counter run
 * across the whole form, so generated memo names and tab stops never repeat between pages.
 */
#include "TemplateWriter.h"

#include "XmlDom.h"

#include <QtMath>

namespace zen::formgen {

namespace {

using zen::xml::XmlDocument;
using zen::xml::XmlElement;

// Colours as the template stores them (decimal TColor values, blue in the high byte).
constexpr int kWhite = 0xFFFFFF;
// Light grey: the default fill of text boxes, which is also what the fillers that close short rows
// use.
constexpr int kGrey = 0xE1E1E1;
constexpr int kDark = 0xBFBFBF;
constexpr int kBlack = 0;
constexpr int kBoxGrey = 0x808080;
// The engine's "no colour".
constexpr int kNoColour = 0x1FFFFFFF;
// Polish code page of the fonts.
const QString kCharset = QStringLiteral("238");
// Overlap allowed when checking that boxes fit their row (rounding of the source numbers).
constexpr double kTolerance = 0.01;

QString fontHeight(double points)
{
    // Converts points to pixels at 96 per inch, rounds, and stores the result negated; for
    // example, 7 pt gives 9.33, which rounds to 9 and is written as "-9", and 11 pt gives "-15".
    return QString::number(-qRound(points * 96.0 / 72.0));
}

QString fillColour(const QString& fill, const QString& fallback)
{
    // An empty fill takes the caller's default. Any name not listed below, "none" included, yields
    // an empty string, and startView then writes no Color attribute.
    const QString f = fill.isEmpty() ? fallback : fill;
    if (f == QLatin1String("white")) return QString::number(kWhite);
    if (f == QLatin1String("grey")) return QString::number(kGrey);
    if (f == QLatin1String("dark")) return QString::number(kDark);
    if (f == QLatin1String("black")) return QString::number(kBlack);
    return {};
}

QString hAlignName(const QString& a)
{
    if (a == QLatin1String("center")) return QStringLiteral("haCenter");
    if (a == QLatin1String("right")) return QStringLiteral("haRight");
    // Anything other than center or right, including an unknown word, falls back to left.
    return QStringLiteral("haLeft");
}

QString vAlignName(const QString& a)
{
    if (a == QLatin1String("center")) return QStringLiteral("vaCenter");
    if (a == QLatin1String("bottom")) return QStringLiteral("vaBottom");
    // Anything other than center or bottom falls back to top.
    return QStringLiteral("vaTop");
}

QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString pascalQuoted(const QString& s)
{
    // Doubles each single quote so the text stays one Pascal string literal, e.g. a'b becomes
    // 'a''b'.
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

// The character-box cell class of each value kind (check boxes have none).
QString boxCellClass(CellKind kind)
{
    // Check boxes have no character-box class and return an empty string.
    switch (kind) {
    case CellKind::String: return QStringLiteral("TQvrZUSCellString");
    case CellKind::Date: return QStringLiteral("TQvrZUSCellDate");
    case CellKind::Integer: return QStringLiteral("TQvrZUSCellInteger");
    case CellKind::Float: return QStringLiteral("TQvrZUSCellFloat");
    case CellKind::Money: return QStringLiteral("TQvrZUSCellMoney");
    case CellKind::CheckBox: break;
    }
    return {};
}

QString shapeKind(const QString& shape)
{
    // Unknown shape names are drawn as rectangles.
    if (shape == QLatin1String("diagonal1")) return QStringLiteral("skDiagonal1");
    if (shape == QLatin1String("diagonal2")) return QStringLiteral("skDiagonal2");
    return QStringLiteral("skRectangle");
}

QString cellClass(CellKind kind)
{
    switch (kind) {
    case CellKind::String: return QStringLiteral("TQvrCellString");
    case CellKind::Date: return QStringLiteral("TQvrCellDate");
    case CellKind::Integer: return QStringLiteral("TQvrCellInteger");
    case CellKind::Float: return QStringLiteral("TQvrCellFloat");
    case CellKind::Money: return QStringLiteral("TQvrCellMoney");
    case CellKind::CheckBox: return QStringLiteral("TQvrCheckBox");
    }
    return {};
}

// A box's place inside its band, still in millimetres; setBox converts it when writing.
struct Rect {
    double x, y, w, h; // mm, relative to the band
};

// Builds one template from one form. It holds the form by reference, so the form must outlive it.
// The memo and tab-order counters grow as views are written, so the order of rows and items
// decides names and tab stops.
class Writer {
public:
    Writer(const Form& form, const PageGeometry& g) : m_form(form), m_g(g) {}

    // The layout check runs before any XML is built, so a page that is too high fails without a
    // partial document being produced.
    QByteArray run()
    {
        checkLayout();
        m_doc = XmlDocument::create(QStringLiteral("TfrxReport"));
        XmlElement root = m_doc.root();
        root.setAttribute(QStringLiteral("Version"), QStringLiteral("4.12.1"));
        root.setAttribute(QStringLiteral("DotMatrixReport"), QStringLiteral("False"));
        root.setAttribute(QStringLiteral("PreviewOptions.Buttons"), QStringLiteral("4095"));
        root.setAttribute(QStringLiteral("PreviewOptions.Zoom"), QStringLiteral("1"));
        root.setAttribute(QStringLiteral("PrintOptions.Printer"), QStringLiteral("Default"));
        root.setAttribute(QStringLiteral("PrintOptions.PrintOnSheet"), QStringLiteral("0"));
        // The description names the printout of the form (and its margins
        // in the print window's settings): the form's name and variant.
        root.setAttribute(QStringLiteral("ReportOptions.Description.Text"),
                          m_form.slip ? m_form.displayName
                                      : QStringLiteral("%1 (%2)").arg(m_form.displayName).arg(m_form.variant));
        // The report name carries the display name only, with no variant.
        root.setAttribute(QStringLiteral("ReportOptions.Name"), m_form.displayName);
        root.setAttribute(QStringLiteral("ScriptLanguage"), QStringLiteral("PascalScript"));
        // The script must declare an OnBeforePrint procedure for every band that writePage points
        // at one; both sides build names through bandName, which keeps them in step.
        root.setAttribute(QStringLiteral("ScriptText.Text"), outlineScript());

        XmlElement data = root.appendChild(QStringLiteral("TfrxDataPage"));
        data.setAttribute(QStringLiteral("Name"), QStringLiteral("Data"));
        data.setAttribute(QStringLiteral("Height"), QStringLiteral("1000"));
        data.setAttribute(QStringLiteral("Left"), QStringLiteral("0"));
        data.setAttribute(QStringLiteral("Top"), QStringLiteral("0"));
        data.setAttribute(QStringLiteral("Width"), QStringLiteral("1000"));

        // Pages are written in form order, and the memo and tab-order counters carry over from one
        // page to the next.
        for (int p = 0; p < m_form.pages.size(); ++p)
            writePage(root, p);
        // Returns the serialized document as UTF-8 bytes.
        return m_doc.toUtf8(true);
    }

private:
    static QString bandName(int page, int band)
    {
        // Band 0 of a page is its header and every later band is a child; page index 0, band 0
        // gives "PageHeader1", and page index 1, band 2 gives "Child2_2".
        return band == 0 ? QStringLiteral("PageHeader%1").arg(page + 1)
                         : QStringLiteral("Child%1_%2").arg(page + 1).arg(band);
    }

    void checkLayout() const
    {
        // Adds up each page's band heights and compares the sum with the body height (the part
        // above the footer) plus the tolerance.
        for (int p = 0; p < m_form.pages.size(); ++p) {
            double h = 0;
            for (const Band& band : m_form.pages[p].bands)
                h += band.height();
            if (h > m_g.bodyHeight() + kTolerance) {
                int line = 0;
                for (const Band& band : m_form.pages[p].bands)
                    if (!band.rows.isEmpty())
                        line = band.rows.last().line;
                throw DescriptionError(line, QStringLiteral("page %1 is %2 mm high, only %3 mm fit")
                                                 .arg(p + 1).arg(h).arg(m_g.bodyHeight()));
            }
        }
    }

    // The outline of the form editor: a root entry per page and one entry per
    // section, added by the page-header and section bands as they print.
    QString outlineScript() const
    {
        // One procedure per page header and per titled band, joined with CRLF line ends.
        QStringList s;
        for (int p = 0; p < m_form.pages.size(); ++p) {
            const Page& page = m_form.pages[p];
            for (int b = 0; b < page.bands.size(); ++b) {
                // Untitled bands after the header get no procedure; writePage applies the same
                // rule when it sets OnBeforePrint.
                if (b > 0 && page.bands[b].title.isEmpty())
                    continue;
                s << QStringLiteral("procedure %1OnBeforePrint(Sender: TfrxComponent);").arg(bandName(p, b));
                s << QStringLiteral("begin");
                if (b == 0) {
                    // A page header returns the outline to its root and adds the entry "Strona"
                    // plus the page number.
                    s << QStringLiteral("  Outline.LevelRoot;");
                    s << QStringLiteral("  Outline.AddItem(%1);").arg(pascalQuoted(QStringLiteral("Strona %1").arg(p + 1)));
                } else {
                    // A section adds its title and then steps the outline level back up.
                    s << QStringLiteral("  Outline.AddItem(%1);").arg(pascalQuoted(page.bands[b].title));
                    s << QStringLiteral("  Outline.LevelUp;");
                }
                s << QStringLiteral("end;") << QString();
            }
        }
        // Closes the script with an empty main block after the procedures.
        s << QStringLiteral("begin") << QString() << QStringLiteral("end.");
        return s.join(QStringLiteral("\r\n"));
    }

    void writePage(XmlElement& root, int p)
    {
        // Paper size and margins come from the geometry; the same margin is applied on all four
        // sides.
        const Page& page = m_form.pages[p];
        XmlElement el = root.appendChild(QStringLiteral("TfrxReportPage"));
        el.setAttribute(QStringLiteral("Name"), QStringLiteral("Page%1").arg(p + 1));
        el.setAttribute(QStringLiteral("PaperWidth"), templateNumber(m_g.paperWidth));
        el.setAttribute(QStringLiteral("PaperHeight"), templateNumber(m_g.paperHeight));
        el.setAttribute(QStringLiteral("PaperSize"), QStringLiteral("9"));
        el.setAttribute(QStringLiteral("LeftMargin"), templateNumber(m_g.margin));
        el.setAttribute(QStringLiteral("RightMargin"), templateNumber(m_g.margin));
        el.setAttribute(QStringLiteral("TopMargin"), templateNumber(m_g.margin));
        el.setAttribute(QStringLiteral("BottomMargin"), templateNumber(m_g.margin));

        // The running top of the next band on the page; each band's own rows then start again at
        // 0, relative to that band.
        double top = 0;
        for (int b = 0; b < page.bands.size(); ++b) {
            const Band& band = page.bands[b];
            XmlElement be = el.appendChild(b == 0 ? QStringLiteral("TfrxPageHeader") : QStringLiteral("TfrxChild"));
            be.setAttribute(QStringLiteral("Name"), bandName(p, b));
            // Each band spans the content width and is as high as the sum of its rows.
            setBox(be, {0, top, m_g.contentWidth(), band.height()});
            if (b == 0 || !band.title.isEmpty())
                be.setAttribute(QStringLiteral("OnBeforePrint"), bandName(p, b) + QStringLiteral("OnBeforePrint"));
            // Each band names the next one as its child, chaining all the page's bands after the
            // header in description order.
            if (b + 1 < page.bands.size())
                be.setAttribute(QStringLiteral("Child"), bandName(p, b + 1));
            // The section title also as the band's outline expression, for
            // engines that build the outline from the bands.
            if (!band.title.isEmpty())
                be.setAttribute(QStringLiteral("OutlineText"), pascalQuoted(band.title));
            // Rows are stacked inside the band and each row starts where the previous one ended.
            double y = 0;
            for (const Row& row : band.rows) {
                writeRow(be, row, y);
                y += row.height;
            }
            top += band.height();
        }
        // Only official forms get the footer with the version label and page cell; slips get none.
        if (!m_form.slip)
            writeFooter(el, p);
    }

    void writeRow(XmlElement& band, const Row& row, double y)
    {
        // First pass: items in the flow either add their fixed width or count as one star. Placed
        // items take no part in the split.
        const double width = m_g.contentWidth();
        double fixed = 0;
        int stars = 0;
        for (const Item& item : row.items) {
            if (item.placed)
                continue;
            if (item.star) ++stars;
            else fixed += item.width;
        }
        // What the fixed boxes leave is shared equally among the stars; for example, on a 190 mm
        // line with fixed widths of 30 and 40 mm and two stars, each star gets 60 mm.
        const double left = width - fixed;
        // A row wider than the line is rejected, with only the tolerance allowed as overlap.
        if (left < -kTolerance)
            throw DescriptionError(row.line, QStringLiteral("the boxes of the row are %1 mm wide, the line has %2 mm")
                                                 .arg(fixed).arg(width));
        // Star boxes need at least 1 mm between them, so a row whose fixed boxes take nearly the
        // whole line fails here.
        if (stars > 0 && left < 1)
            throw DescriptionError(row.line, QStringLiteral("no room left for the \"*\" boxes of the row"));
        const double starWidth = stars > 0 ? left / stars : 0;

        // Second pass: flow items are placed at the running x and take the full row height.
        double x = 0;
        for (const Item& item : row.items) {
            const double w = item.star ? starWidth : item.width;
            Rect r;
            if (item.placed) {
                // A placed box takes its own offsets from the row's top-left and its own height,
                // and it does not move x for the boxes that follow.
                r = {item.placedX, y + item.placedY, w, item.placedHeight};
                // The placed box must lie wholly inside the line width and the row height, and its
                // offsets may not be negative.
                if (r.x + r.w > width + kTolerance || item.placedY + r.h > row.height + kTolerance
                    || item.placedX < 0 || item.placedY < 0)
                    throw DescriptionError(item.line, QStringLiteral("the placed box leaves its row"));
            } else {
                r = {x, y, w, row.height};
                x += w;
            }
            // Cells take every kind not named here, box cells included, since writeCell decides
            // between the two.
            if (item.kind == ItemKind::Text)
                writeMemo(band, item, r);
            else if (item.kind == ItemKind::Shape)
                writeShape(band, item, r);
            else if (item.kind == ItemKind::Rich)
                writeRich(band, item, r);
            else
                writeCell(band, item, r);
        }
        // A row that leaves room on the right is closed with a grey filler, as the
        // official forms shade every area that takes no entry.
        if (!m_form.slip && stars == 0 && left > kTolerance) {
            // A default Item has an empty fill, so writeMemo gives the filler its grey default. It
            // gets a generated name and no text, and it is frameless so that it does not draw a
            // border.
            Item filler;
            filler.frame = false;
            writeMemo(band, filler, {x, y, left, row.height});
        }
    }

    void setBox(XmlElement& e, const Rect& r)
    {
        // Each side is converted to pixels and then written through templateNumber; for example,
        // 10 mm becomes 37.7952756 px, written as "37,79528".
        e.setAttribute(QStringLiteral("Left"), templateNumber(mmToPixels(r.x)));
        e.setAttribute(QStringLiteral("Top"), templateNumber(mmToPixels(r.y)));
        e.setAttribute(QStringLiteral("Width"), templateNumber(mmToPixels(r.w)));
        e.setAttribute(QStringLiteral("Height"), templateNumber(mmToPixels(r.h)));
    }

    void setFont(XmlElement& e, const QString& prefix, const QString& face, double points, bool bold, bool italic)
    {
        // The text colour is always black. Style packs bold as 1 and italic as 2, so bold italic
        // is 3.
        e.setAttribute(prefix + QStringLiteral(".Charset"), kCharset);
        e.setAttribute(prefix + QStringLiteral(".Color"), QString::number(kBlack));
        e.setAttribute(prefix + QStringLiteral(".Height"), fontHeight(points));
        e.setAttribute(prefix + QStringLiteral(".Name"), face);
        e.setAttribute(prefix + QStringLiteral(".Style"), QString::number((bold ? 1 : 0) | (italic ? 2 : 0)));
    }

    // The attributes every view starts with: name, place, visibility, fill, font and frame.
    XmlElement startView(XmlElement& band, const QString& className, const QString& name, const Rect& r,
                         const Item& item, const QString& defaultFill)
    {
        // The view is appended to the band, so views follow each other in the order their row
        // items appear.
        XmlElement e = band.appendChild(className);
        e.setAttribute(QStringLiteral("Name"), name);
        setBox(e, r);
        e.setAttribute(QStringLiteral("ShowHint"), QStringLiteral("False"));
        // Visible is written only for hidden items; shown items leave it out.
        if (item.hidden)
            e.setAttribute(QStringLiteral("Visible"), QStringLiteral("False"));
        const QString colour = fillColour(item.fill, defaultFill);
        if (!colour.isEmpty())
            e.setAttribute(QStringLiteral("Color"), colour);
        setFont(e, QStringLiteral("Font"), QStringLiteral("Arial"), item.fontSize, item.bold, item.italic);
        // Without a frame the Frame.Typ attribute is left out altogether.
        if (item.frame)
            e.setAttribute(QStringLiteral("Frame.Typ"), QStringLiteral("15"));
        return e;
    }

    void writeMemo(XmlElement& band, const Item& item, const Rect& r)
    {
        // Unnamed text boxes are called Memo1, Memo2 and so on. Because the counter is shared
        // across the whole form, these names are unique across all pages.
        const QString name = item.name.isEmpty() ? QStringLiteral("Memo%1").arg(++m_memoCount) : item.name;
        XmlElement e = startView(band, QStringLiteral("TfrxMemoView"), name, r, item, QStringLiteral("grey"));
        e.setAttribute(QStringLiteral("GapX"), QStringLiteral("3"));
        e.setAttribute(QStringLiteral("GapY"), QStringLiteral("1"));
        // Alignment attributes are written only when they differ from left and top.
        if (item.hAlign != QLatin1String("left"))
            e.setAttribute(QStringLiteral("HAlign"), hAlignName(item.hAlign));
        e.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
        // Line breaks from the description are stored as CRLF.
        e.setAttribute(QStringLiteral("Text"), QString(item.text).replace(u'\n', QStringLiteral("\r\n")));
        if (item.vAlign != QLatin1String("top"))
            e.setAttribute(QStringLiteral("VAlign"), vAlignName(item.vAlign));
    }

    // The area starts empty: its text is put in by the program at run time.
    void writeRich(XmlElement& band, const Item& item, const Rect& r)
    {
        // Its default fill is "none", so unless the item sets a fill no Color is written.
        XmlElement e = startView(band, QStringLiteral("TfrxRichView"), item.name, r, item, QStringLiteral("none"));
        e.setAttribute(QStringLiteral("GapX"), QStringLiteral("3"));
        e.setAttribute(QStringLiteral("GapY"), QStringLiteral("2"));
    }

    void writeShape(XmlElement& band, const Item& item, const Rect& r)
    {
        // Works on a copy that is forced to no fill and no frame, so startView writes neither; the
        // shape's outline colour is set to black below.
        Item plain = item;
        plain.fill = QStringLiteral("none");
        plain.frame = false;
        XmlElement e = startView(band, QStringLiteral("TfrxShapeView"), item.name, r, plain, QStringLiteral("none"));
        e.setAttribute(QStringLiteral("Frame.Color"), QString::number(kBlack));
        e.setAttribute(QStringLiteral("Shape"), shapeKind(item.shape));
    }

    void writeCell(XmlElement& band, const Item& item, const Rect& r)
    {
        // A cell with a box mask goes to the character-box writer instead.
        if (!item.boxes.isEmpty()) {
            writeBoxCell(band, item, r);
            return;
        }
        const bool check = item.cellKind == CellKind::CheckBox;
        // Ordinary cells default to a white fill, unlike text boxes, which default to grey.
        XmlElement e = startView(band, cellClass(item.cellKind), item.cellName, r, item, QStringLiteral("white"));
        // A check box's caption starts beside its square, at the square's height.
        e.setAttribute(QStringLiteral("GapX"), check ? templateNumber(item.checkOffsetX + 0.1) : QStringLiteral("0,1"));
        e.setAttribute(QStringLiteral("GapY"), check ? templateNumber(item.checkOffsetY) : QStringLiteral("0,1"));
        e.setAttribute(QStringLiteral("LineSpacing"), QStringLiteral("2"));
        e.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
        // A value that is too long for its box is shrunk onto its one line;
        // only boxes meant for several lines break it.
        if (!check && !item.wrap)
            e.setAttribute(QStringLiteral("WordWrap"), QStringLiteral("False"));
        e.setAttribute(QStringLiteral("CellValueExt.Text"), QString());

        e.setAttribute(QStringLiteral("CanEdit"), boolText(item.canEdit));
        e.setAttribute(QStringLiteral("CellType"), item.cellType);
        // Tab order follows the order in which cells are written across the whole form: row by
        // row, left to right, page after page.
        e.setAttribute(QStringLiteral("TabOrder"), QString::number(++m_tabOrder));
        // Check boxes get no value font.
        if (!check)
            setFont(e, QStringLiteral("ValueFont"), QStringLiteral("Courier New"), item.valueFontSize, true, false);
        e.setAttribute(QStringLiteral("CellNumber"), QString::number(item.number));
        e.setAttribute(QStringLiteral("CellNumberSuffix"), item.numberSuffix);
        e.setAttribute(QStringLiteral("CellText"), item.caption);
        e.setAttribute(QStringLiteral("CellDescription.Text"), QString());

        switch (item.cellKind) {
        // Check boxes return straight from here, so the value alignment and auto-size steps below
        // never touch them.
        case CellKind::CheckBox:
            e.setAttribute(QStringLiteral("CellValue"), QStringLiteral("False"));
            e.setAttribute(QStringLiteral("CheckSize"), QStringLiteral("0,4"));
            e.setAttribute(QStringLiteral("CheckOffsetX"), templateNumber(item.checkOffsetX));
            e.setAttribute(QStringLiteral("CheckOffsetY"), templateNumber(item.checkOffsetY));
            e.setAttribute(QStringLiteral("RadioGroup"), QString::number(item.radioGroup));
            e.setAttribute(QStringLiteral("ValueCheckText"), QStringLiteral("True"));
            e.setAttribute(QStringLiteral("ValueUncheckText"), QStringLiteral("False"));
            return;
        case CellKind::String:
            e.setAttribute(QStringLiteral("CellValue"), QString());
            e.setAttribute(QStringLiteral("ValueMask"), QString());
            e.setAttribute(QStringLiteral("ValueCharWidth"), QStringLiteral("0,5"));
            e.setAttribute(QStringLiteral("ValueCharSpace"), QStringLiteral("0,15"));
            e.setAttribute(QStringLiteral("ValueUpperCase"), QStringLiteral("False"));
            if (!item.mask.isEmpty())
                e.setAttribute(QStringLiteral("EditMask"), item.mask);
            break;
        case CellKind::Date:
            // Dates, integers, floats and amounts all share the same limit attributes.
            writeLimits(e, item);
            e.setAttribute(QStringLiteral("ValueFormat"), QStringLiteral("dd-mm-yyyy"));
            e.setAttribute(QStringLiteral("ValueMask"), QString());
            break;
        case CellKind::Integer:
            writeLimits(e, item);
            e.setAttribute(QStringLiteral("ValueMask"), QString());
            e.setAttribute(QStringLiteral("ThousandSeparator"), QStringLiteral("False"));
            break;
        case CellKind::Float:
        case CellKind::Money:
            writeLimits(e, item);
            // The leading comma groups thousands, and the decimals follow the point; for example,
            // dec=0 gives ",0" and dec=2 gives ",0.00".
            e.setAttribute(QStringLiteral("ValueFormat"),
                           item.decimals == 0 ? QStringLiteral(",0")
                                              : QStringLiteral(",0.") + QString(item.decimals, u'0'));
            break;
        }
        // Amounts stand at the right edge of their box like the printed "zł, gr"
        // columns; names, addresses and dates read from the left.
        QString align = item.valueAlign;
        // When no alignment is given, strings and dates read from the left and all numeric kinds
        // from the right.
        if (align.isEmpty())
            align = (item.cellKind == CellKind::String || item.cellKind == CellKind::Date) ? QStringLiteral("left")
                                                                                          : QStringLiteral("right");
        // Right alignment is not written; only left or center produce a ValueHAlign attribute.
        if (align != QLatin1String("right"))
            e.setAttribute(QStringLiteral("ValueHAlign"), hAlignName(align));
        // A value that does not wrap is marked to size itself to its box.
        if (!item.wrap)
            e.setAttribute(QStringLiteral("ValueAutoSize"), QStringLiteral("True"));
    }

    // A character-box cell: its caption (when it has one) above a row of
    // boxes at the bottom of the cell, grey box outlines without the small
    // markers, grey bars at the separators of the mask.
    void writeBoxCell(XmlElement& band, const Item& item, const Rect& r)
    {
        // Only "_" marks a box, so for example the mask "__-__-____" holds 8 boxes and, at the
        // default width of 5 mm, needs a cell at least 40 mm wide.
        int boxes = 0;
        for (QChar c : item.boxes)
            boxes += c == u'_' ? 1 : 0;
        if (boxes * item.boxWidth > r.w + kTolerance)
            throw DescriptionError(item.line, QStringLiteral("%1 boxes of %2 mm do not fit a cell %3 mm wide")
                                                  .arg(boxes).arg(item.boxWidth).arg(r.w));
        XmlElement e = startView(band, boxCellClass(item.cellKind), item.cellName, r, item, QStringLiteral("white"));
        // Boxes without a caption fill their cell; a caption keeps its gap to the frame.
        const bool captioned = item.number != 0 || !item.caption.isEmpty();
        e.setAttribute(QStringLiteral("GapX"), captioned ? QStringLiteral("0,1") : QStringLiteral("0"));
        e.setAttribute(QStringLiteral("GapY"), captioned ? QStringLiteral("0,1") : QStringLiteral("0"));
        e.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
        e.setAttribute(QStringLiteral("WordWrap"), QStringLiteral("False"));
        e.setAttribute(QStringLiteral("CellValueExt.Text"), QString());
        e.setAttribute(QStringLiteral("CanEdit"), boolText(item.canEdit));
        e.setAttribute(QStringLiteral("CellType"), item.cellType);
        e.setAttribute(QStringLiteral("TabOrder"), QString::number(++m_tabOrder));
        setFont(e, QStringLiteral("ValueFont"), QStringLiteral("Courier New"), item.valueFontSize, true, false);
        e.setAttribute(QStringLiteral("CharBorderColor"), QString::number(kBoxGrey));
        e.setAttribute(QStringLiteral("MarkerColor"), QString::number(kNoColour));
        e.setAttribute(QStringLiteral("ValueMask"), item.boxes);
        // The box width is divided by ten, so 5 mm is written as 0,5.
        e.setAttribute(QStringLiteral("ValueCharWidth"), templateNumber(item.boxWidth / 10));
        // Number, suffix and caption are written only when set, unlike ordinary cells, which
        // always write them.
        if (item.number != 0)
            e.setAttribute(QStringLiteral("CellNumber"), QString::number(item.number));
        if (!item.numberSuffix.isEmpty())
            e.setAttribute(QStringLiteral("CellNumberSuffix"), item.numberSuffix);
        if (!item.caption.isEmpty())
            e.setAttribute(QStringLiteral("CellText"), item.caption);
        switch (item.cellKind) {
        case CellKind::String:
            e.setAttribute(QStringLiteral("CellValue"), QString());
            if (!item.mask.isEmpty())
                e.setAttribute(QStringLiteral("EditMask"), item.mask);
            break;
        case CellKind::Date:
            // Non-string box cells start at 0, and their formats have no thousands grouping,
            // unlike the ordinary cells.
            e.setAttribute(QStringLiteral("CellValue"), QStringLiteral("0"));
            e.setAttribute(QStringLiteral("ValueFormat"), QStringLiteral("dd-mm-yyyy"));
            break;
        case CellKind::Integer:
            e.setAttribute(QStringLiteral("CellValue"), QStringLiteral("0"));
            break;
        case CellKind::Float:
        case CellKind::Money:
            e.setAttribute(QStringLiteral("CellValue"), QStringLiteral("0"));
            // For example, dec=2 gives "0.00" and dec=0 gives "0".
            e.setAttribute(QStringLiteral("ValueFormat"), item.decimals == 0 ? QStringLiteral("0")
                                                                             : QStringLiteral("0.") + QString(item.decimals, u'0'));
            break;
        case CellKind::CheckBox:
            break;
        }
    }

    void writeLimits(XmlElement& e, const Item& item)
    {
        // Only the minimum check can be switched on, through min0, and it then tests against 0;
        // the maximum check is always off.
        e.setAttribute(QStringLiteral("CellValue"), QStringLiteral("0"));
        e.setAttribute(QStringLiteral("RestrictedValue"), QStringLiteral("0"));
        e.setAttribute(QStringLiteral("CellMinValueCheck"), boolText(item.minZero));
        e.setAttribute(QStringLiteral("CellMaxValueCheck"), QStringLiteral("False"));
        e.setAttribute(QStringLiteral("CellMinValue"), QStringLiteral("0"));
        e.setAttribute(QStringLiteral("CellMaxValue"), QStringLiteral("0"));
    }

    void writeFooter(XmlElement& page, int p)
    {
        XmlElement band = page.appendChild(QStringLiteral("TfrxPageFooter"));
        band.setAttribute(QStringLiteral("Name"), QStringLiteral("PageFooter%1").arg(p + 1));
        // The footer band starts at the body height, below all the content bands that checkLayout
        // has confirmed fit there.
        setBox(band, {0, m_g.bodyHeight(), m_g.contentWidth(), m_g.footerHeight});

        Item label;
        // Each page's label gets a fixed name numbered by its page.
        label.name = QStringLiteral("lblWersjaProgramu%1").arg(p + 1);
        label.frame = false;
        label.fill = QStringLiteral("none");
        label.vAlign = QStringLiteral("bottom");
        const double footerWidth = 45;
        // The label fills the width to the left of the page cell, keeping 2 mm clear of it, and
        // sits 1 mm below the top of the footer with its text at the bottom.
        writeMemo(band, label, {0, 1, m_g.contentWidth() - footerWidth - 2, m_g.footerHeight - 1});

        // The page cell fills the rightmost 45 mm of the footer. It carries the form name,
        // variant, page number and page count taken from the form.
        XmlElement e = band.appendChild(QStringLiteral("TQvrFooterCell"));
        e.setAttribute(QStringLiteral("Name"), QStringLiteral("QvrFooterCell%1").arg(p + 1));
        setBox(e, {m_g.contentWidth() - footerWidth, 1, footerWidth, m_g.footerHeight - 1});
        e.setAttribute(QStringLiteral("ShowHint"), QStringLiteral("False"));
        setFont(e, QStringLiteral("Font"), QStringLiteral("Arial"), 7, true, false);
        e.setAttribute(QStringLiteral("GapX"), QStringLiteral("0"));
        e.setAttribute(QStringLiteral("GapY"), QStringLiteral("0"));
        e.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
        e.setAttribute(QStringLiteral("CellValueExt.Text"), QString());
        e.setAttribute(QStringLiteral("ReportName"), m_form.displayName);
        e.setAttribute(QStringLiteral("ReportVersion"), QString::number(m_form.variant));
        e.setAttribute(QStringLiteral("ReportPage"), QString::number(p + 1));
        e.setAttribute(QStringLiteral("ReportPagesCount"), QString::number(m_form.pages.size()));
        e.setAttribute(QStringLiteral("SizeName"), QStringLiteral("12"));
        e.setAttribute(QStringLiteral("SizeVersion"), QStringLiteral("6"));
        e.setAttribute(QStringLiteral("SizePage"), QStringLiteral("11"));
        e.setAttribute(QStringLiteral("SizePagesCount"), QStringLiteral("7"));
    }

    // Held by reference and never copied; the geometry, by contrast, is kept by value.
    const Form& m_form;
    PageGeometry m_g;
    XmlDocument m_doc;
    // Both counters are pre-incremented, so the first memo name and the first tab stop are both 1.
    int m_memoCount = 0;
    int m_tabOrder = 0;
};

} // namespace

double mmToPixels(double mm)
{
    // At 96 pixels per inch and 25.4 mm per inch, 25.4 mm gives 96 px.
    return mm * 96.0 / 25.4;
}

QString templateNumber(double value)
{
    // Keeps five decimals, then trims trailing zeros and a bare point; for example, 1.5 becomes
    // "1.50000", then "1.5", and is returned as "1,5".
    QString s = QString::number(value, 'f', 5);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // A tiny negative value that rounds to "-0.00000" is trimmed to "-0" and written as plain 0.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    // The template expects a decimal comma.
    return s.replace(u'.', u',');
}

QByteArray writeTemplate(const Form& form, const PageGeometry& geometry)
{
    // A fresh Writer per call, so the counters restart for each form. Layout errors are thrown as
    // DescriptionError, carrying the line of the description they come from.
    return Writer(form, geometry).run();
}

} // namespace zen::formgen
