/*
 * Turns the line-based text description of a form into the Form, Page, Band, Row and Item
 * structures. parseDescription drops blank lines and whole-line # comments but keeps each line's
 * 1-based number, lets expandRepeats unroll repeat blocks, then tokenizes every line and
 * dispatches on its first word. The first statement must be form or slip. page opens a page with
 * an empty band, band and section add bands, and row opens the row that text, gap, shape and cell
 * statements fill; any later statement that adds a row, band or page closes it. Every error is a
 * DescriptionError carrying the source line, or 0 when no line applies.
 */
#include "FormDescription.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <utility>

namespace zen::formgen {

DescriptionError::DescriptionError(int line, const QString& message)
    : std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(message).toStdString())
    , m_line(line)
    , m_message(message)
{
}

double Band::height() const
{
    // Sums the rows' heights, so a band without rows, like the one a page or band statement
    // starts, is 0 high.
    double h = 0;
    for (const Row& row : rows)
        h += row.height;
    return h;
}

namespace {

// Title bars of sections and subsections, in millimetres and points.
constexpr double kSectionBarHeight = 5.0;
constexpr double kSubBarHeight = 4.5;

// One word of a line. a=b gives key a and value b, while a bare word or quoted text gives only a
// value. quoted records that the value came from quotes, which cell captions require.
struct Token {
    QString key;    // empty for a plain word or quoted text
    QString value;
    bool quoted = false;
};

// Splits the line at whitespace. Quotes keep spaces together, and a backslash escapes the next
// character: backslash-n becomes a newline, and any other character, such as a quote, is taken
// literally. Only the first = after some text splits a word, so a=b=c gives key a and value b=c,
// and a word starting with = keeps it in the value. After key="..." the token ends at the closing
// quote, so x="a"b yields two tokens.
QList<Token> tokenize(const QString& line, int lineNo)
{
    QList<Token> tokens;
    int i = 0;
    const int n = line.size();
    auto readQuoted = [&](int& pos) {
        QString out;
        ++pos; // opening quote
        while (pos < n && line[pos] != u'"') {
            // A backslash as the last character is kept as it is; the loop then reaches the end of
            // the line and reports unterminated text.
            if (line[pos] == u'\\' && pos + 1 < n) {
                const QChar c = line[pos + 1];
                out += c == u'n' ? QChar(u'\n') : c;
                pos += 2;
                continue;
            }
            out += line[pos++];
        }
        // Reaching the end of the line means no closing quote was found.
        if (pos >= n)
            throw DescriptionError(lineNo, QStringLiteral("unterminated quoted text"));
        ++pos; // closing quote
        return out;
    };
    while (i < n) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        Token t;
        // A token that opens with a quote has no key, and any text right after its closing quote
        // starts a new token.
        if (line[i] == u'"') {
            t.value = readQuoted(i);
            t.quoted = true;
        } else {
            QString word;
            while (i < n && !line[i].isSpace()) {
                // A key needs a non-empty word before the = and a token takes only one key, so any
                // later = signs stay in the value.
                if (line[i] == u'=' && t.key.isEmpty() && !word.isEmpty()) {
                    t.key = word;
                    word.clear();
                    ++i;
                    if (i < n && line[i] == u'"') {
                        word = readQuoted(i);
                        t.quoted = true;
                        break;
                    }
                    continue;
                }
                word += line[i++];
            }
            t.value = word;
        }
        tokens.append(t);
    }
    return tokens;
}

// The whole token must convert, or the error names the option, as in: width is not a number:
// "abc".
double toNumber(const QString& s, int lineNo, const char* what)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok)
        throw DescriptionError(lineNo, QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), s));
    return v;
}

// Works like toNumber but takes whole numbers only, so 2.5 or a value beyond the range of int
// fails.
int toInt(const QString& s, int lineNo, const char* what)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok)
        throw DescriptionError(lineNo, QStringLiteral("%1 is not a whole number: \"%2\"").arg(QLatin1String(what), s));
    return v;
}

// "*" marks a star width and leaves width as it was. Any other value must be a number above 0, so
// 0 and -3 are rejected.
void readWidth(Item& item, const QString& s, int lineNo)
{
    if (s == QLatin1String("*")) {
        item.star = true;
        return;
    }
    item.width = toNumber(s, lineNo, "width");
    if (item.width <= 0)
        throw DescriptionError(lineNo, QStringLiteral("width must be above 0"));
}

// Built once, on first use. Its keys are the statements that create cells, which is how
// parseDescription recognises them.
const QHash<QString, CellKind>& cellKeywords()
{
    static const QHash<QString, CellKind> map{
        {QStringLiteral("str"), CellKind::String},   {QStringLiteral("date"), CellKind::Date},
        {QStringLiteral("int"), CellKind::Integer},  {QStringLiteral("float"), CellKind::Float},
        {QStringLiteral("money"), CellKind::Money},  {QStringLiteral("check"), CellKind::CheckBox},
    };
    return map;
}

// Bare words set flags and key=value tokens set properties. Cell-only options, and the h, v and
// name keys on cells, fall through to the unknown-option error, so a cell rejects name= and a text
// rejects dec=. The checks on cellKind and star work because parseDescription sets the kind and
// the width before it applies any option. Fill and alignment values are checked only after they
// are assigned, and a throw discards the item.
void applyOption(Item& item, const Token& t, int lineNo)
{
    const QString& k = t.key;
    const QString& v = t.value;
    const bool cell = item.kind == ItemKind::Cell;
    if (k.isEmpty()) {
        if (v == QLatin1String("b")) item.bold = true;
        else if (v == QLatin1String("nb")) item.bold = false;
        else if (v == QLatin1String("i")) item.italic = true;
        else if (v == QLatin1String("noframe")) item.frame = false;
        else if (v == QLatin1String("bare")) { item.frame = false; item.fill = QStringLiteral("none"); }
        else if (cell && v == QLatin1String("edit")) item.cellType = QStringLiteral("etEditable");
        else if (cell && v == QLatin1String("calc")) item.cellType = QStringLiteral("etCalculated");
        else if (cell && v == QLatin1String("const")) item.cellType = QStringLiteral("etConst");
        else if (cell && v == QLatin1String("min0")) {
            // Only dates, integers, floats and money accept min0.
            if (item.cellKind == CellKind::String || item.cellKind == CellKind::CheckBox)
                throw DescriptionError(lineNo, QStringLiteral("min0 applies to dates, numbers and amounts only"));
            item.minZero = true;
        }
        else if (cell && v == QLatin1String("hidden")) item.hidden = true;
        else if (cell && v == QLatin1String("wrap")) item.wrap = true;
        else if (cell && v == QLatin1String("noedit")) item.canEdit = false;
        else throw DescriptionError(lineNo, QStringLiteral("unknown option \"%1\"").arg(v));
        return;
    }
    if (k == QLatin1String("pt")) item.fontSize = toNumber(v, lineNo, "pt");
    else if (k == QLatin1String("h") && !cell) item.hAlign = v;
    else if (k == QLatin1String("v") && !cell) item.vAlign = v;
    else if (k == QLatin1String("fill")) item.fill = v;
    else if (k == QLatin1String("name") && !cell) item.name = v;
    else if (k == QLatin1String("at")) {
        // at= takes exactly three comma-separated parts, as in at=10,20,5; both 10,20 and 1,2,3,4
        // fail.
        const QStringList parts = v.split(u',');
        if (parts.size() != 3)
            throw DescriptionError(lineNo, QStringLiteral("at= needs x,y,height"));
        item.placed = true;
        item.placedX = toNumber(parts[0], lineNo, "at x");
        item.placedY = toNumber(parts[1], lineNo, "at y");
        item.placedHeight = toNumber(parts[2], lineNo, "at height");
        // The width was read before any option, so a star width is already known here.
        if (item.star)
            throw DescriptionError(lineNo, QStringLiteral("a placed box needs a width in millimetres"));
    } else if (cell && k == QLatin1String("dec")) {
        if (item.cellKind != CellKind::Float && item.cellKind != CellKind::Money)
            throw DescriptionError(lineNo, QStringLiteral("dec= applies to float and money cells only"));
        item.decimals = toInt(v, lineNo, "dec");
    } else if (cell && k == QLatin1String("mask")) {
        if (item.cellKind != CellKind::String)
            throw DescriptionError(lineNo, QStringLiteral("mask= applies to text cells only"));
        item.mask = v;
    }
    else if (cell && k == QLatin1String("boxes")) {
        // boxes= needs at least one underscore, and a check box cannot take it at all.
        if (item.cellKind == CellKind::CheckBox)
            throw DescriptionError(lineNo, QStringLiteral("boxes= does not apply to check boxes"));
        if (!v.contains(u'_'))
            throw DescriptionError(lineNo, QStringLiteral("boxes= needs at least one box \"_\""));
        item.boxes = v;
    } else if (cell && k == QLatin1String("boxw")) {
        item.boxWidth = toNumber(v, lineNo, "boxw");
        if (item.boxWidth <= 0)
            throw DescriptionError(lineNo, QStringLiteral("boxw must be above 0"));
    }
    else if (cell && k == QLatin1String("radio")) item.radioGroup = toInt(v, lineNo, "radio");
    else if (cell && k == QLatin1String("suffix")) item.numberSuffix = v;
    else if (cell && k == QLatin1String("vpt")) item.valueFontSize = toNumber(v, lineNo, "vpt");
    else if (cell && k == QLatin1String("va")) item.valueAlign = v;
    else if (cell && k == QLatin1String("cx")) item.checkOffsetX = toNumber(v, lineNo, "cx");
    else if (cell && k == QLatin1String("cy")) item.checkOffsetY = toNumber(v, lineNo, "cy");
    else throw DescriptionError(lineNo, QStringLiteral("unknown option \"%1=\"").arg(k));

    // These checks run for every key, but each one applies to a single key: fill must be one of
    // the five names, h and va take left, center or right, and v takes top, center or bottom.
    static const QSet<QString> fills{QStringLiteral("white"), QStringLiteral("grey"), QStringLiteral("dark"),
                                     QStringLiteral("black"), QStringLiteral("none")};
    if (k == QLatin1String("fill") && !fills.contains(v))
        throw DescriptionError(lineNo, QStringLiteral("unknown fill \"%1\"").arg(v));
    static const QSet<QString> across{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    static const QSet<QString> down{QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")};
    const bool horizontal = k == QLatin1String("h") || k == QLatin1String("va");
    if ((horizontal && !across.contains(v)) || (k == QLatin1String("v") && !down.contains(v)))
        throw DescriptionError(lineNo, QStringLiteral("unknown alignment \"%1\"").arg(v));
}

// Builds a one-item row holding a bold, star-width text bar with the title, vertically centred and
// filled. section, sub and note use it and differ only in height, fill and point size.
Row titleRow(int lineNo, double height, const QString& title, const QString& fill, double pt)
{
    Item bar;
    bar.kind = ItemKind::Text;
    bar.line = lineNo;
    bar.star = true;
    bar.text = title;
    bar.bold = true;
    bar.fontSize = pt;
    bar.vAlign = QStringLiteral("center");
    bar.fill = fill;
    Row row;
    row.line = lineNo;
    row.height = height;
    row.items.append(bar);
    return row;
}

// Form codes and cell names also name the constants of the generated header.
bool isIdentifier(const QString& name)
{
    // Anchored, so the whole name must match: K_12 passes, while 12K, K-12 and an empty name fail.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// Keeps the source line number, so errors found after repeat expansion still point at the right
// line of the description.
struct SourceLine {
    int number;
    QString text;
};

// Expands "repeat <var> <values...>" ... "end" blocks (nestable). A value list is
// either words ("I II III") or a range ("1..6"). Inside the block "{var}" stands
// for the value and "{var#}" for its 1-based position in the list.
QList<SourceLine> expandRepeats(const QList<SourceLine>& in, int& pos, int openedAt)
{
    // pos is shared with the caller and with each nested call, so when a call returns at its end
    // the caller resumes after it. openedAt is the line of the opening repeat, or 0 at the top
    // level.
    QList<SourceLine> out;
    while (pos < in.size()) {
        const SourceLine line = in[pos++];
        const QString t = line.text.trimmed();
        // end closes the innermost open block; at the top level there is no block for it to close.
        if (t == QLatin1String("end")) {
            if (openedAt == 0)
                throw DescriptionError(line.number, QStringLiteral("\"end\" without \"repeat\""));
            return out;
        }
        // repeatx is an ordinary line, while a bare repeat goes on to fail the argument check.
        if (!t.startsWith(QLatin1String("repeat ")) && t != QLatin1String("repeat")) {
            out.append(line);
            continue;
        }
        const QList<Token> words = tokenize(t, line.number);
        if (words.size() < 3 || !words[1].key.isEmpty())
            throw DescriptionError(line.number, QStringLiteral("\"repeat\" needs a name and values"));
        const QString var = words[1].value;
        QStringList values;
        QList<std::pair<QString, QStringList>> parallel; // lists taken in step with the values
        // Plain words are the values. A key=a,b,c word gives a list whose k-th entry replaces
        // {key} in the k-th copy. For repeat n I II III x=1,2,3, a body line {n}/{n#}/{x} becomes
        // I/1/1, II/2/2 and III/3/3.
        for (int w = 2; w < words.size(); ++w) {
            if (words[w].key.isEmpty())
                values << words[w].value;
            else
                parallel.append({words[w].key, words[w].value.split(u',')});
        }
        // A range needs exactly one value containing "..". 1..4 gives 1 2 3 4, while 4..1 gives no
        // values and fails just below.
        if (values.size() == 1 && values[0].contains(QLatin1String(".."))) {
            const QStringList ends = values[0].split(QStringLiteral(".."));
            const int from = toInt(ends.value(0), line.number, "range start");
            const int to = toInt(ends.value(1), line.number, "range end");
            values.clear();
            for (int v = from; v <= to; ++v)
                values << QString::number(v);
        }
        if (values.isEmpty())
            throw DescriptionError(line.number, QStringLiteral("\"repeat\" needs a name and values"));
        // Each parallel list must have one entry per value; this is checked after any range has
        // been expanded.
        for (const auto& [name, list] : parallel)
            if (list.size() != values.size())
                throw DescriptionError(line.number, QStringLiteral("\"%1=\" lists %2 entries for %3 values")
                                                        .arg(name).arg(list.size()).arg(values.size()));
        // Reads the body up to the matching end. Nested blocks inside it come back already
        // expanded, and the outer placeholders left in them are substituted here.
        const QList<SourceLine> body = expandRepeats(in, pos, line.number);
        for (int k = 0; k < values.size(); ++k) {
            // b is a copy, so every value starts again from the unsubstituted body.
            for (SourceLine b : body) {
                b.text.replace(u'{' + var + QStringLiteral("#}"), QString::number(k + 1));
                b.text.replace(u'{' + var + u'}', values[k]);
                for (const auto& [name, list] : parallel)
                    b.text.replace(u'{' + name + u'}', list[k]);
                out.append(b);
            }
        }
    }
    // Running out of lines inside a block reports the line that opened it.
    if (openedAt != 0)
        throw DescriptionError(openedAt, QStringLiteral("\"repeat\" without \"end\""));
    return out;
}

} // namespace

Form parseDescription(const QString& text)
{
    Form form;
    QList<SourceLine> source;
    {
        // Lines are numbered from 1 before any are dropped, so the numbers match the file. #
        // starts a comment only at the start of a trimmed line.
        const QStringList raw = text.split(u'\n');
        for (int i = 0; i < raw.size(); ++i) {
            const QString t = raw[i].trimmed();
            if (!t.isEmpty() && !t.startsWith(u'#'))
                source.append({i + 1, t});
        }
    }
    int start = 0;
    const QList<SourceLine> lines = expandRepeats(source, start, 0);
    bool haveForm = false;
    // Points into the current band's rows. Every statement that adds a page, band or row resets or
    // replaces it, so items attach only after a row statement and never through a pointer into a
    // list that has grown since.
    Row* currentRow = nullptr;
    // Holds the lowercased names of cells, shapes and named texts in one set, so Total and total
    // clash across all three kinds.
    QSet<QString> names;

    // Returns the last band of the last page. page always adds a band, so once a page exists
    // last() has a band to return.
    auto currentBand = [&](int lineNo) -> Band& {
        if (form.pages.isEmpty())
            throw DescriptionError(lineNo, QStringLiteral("\"page\" must come first"));
        return form.pages.last().bands.last();
    };

    for (const SourceLine& src : lines) {
        const int lineNo = src.number;
        const QString& line = src.text;
        const QList<Token> tok = tokenize(line, lineNo);
        // Lines are trimmed and non-empty, so there is always a first token.
        const QString kw = tok[0].value;
        // The count includes the keyword: need(4) asks for three arguments, and the message says
        // 3.
        auto need = [&](int count) {
            if (tok.size() < count)
                throw DescriptionError(lineNo, QStringLiteral("\"%1\" needs %2 arguments").arg(kw).arg(count - 1));
        };

        // The syntax is form CODE "Name" variant, or slip CODE "Name" with no variant.
        if (kw == QLatin1String("form") || kw == QLatin1String("slip")) {
            form.slip = kw == QLatin1String("slip");
            need(form.slip ? 3 : 4);
            form.code = tok[1].value;
            if (!isIdentifier(form.code))
                throw DescriptionError(lineNo, QStringLiteral("the form code \"%1\" is not an identifier").arg(form.code));
            form.displayName = tok[2].value;
            if (!form.slip)
                form.variant = toInt(tok[3].value, lineNo, "variant");
            haveForm = true;
            continue;
        }
        // Any other statement that comes before form or slip stops here.
        if (!haveForm)
            throw DescriptionError(lineNo, QStringLiteral("the description must start with \"form\" or \"slip\""));

        if (kw == QLatin1String("page")) {
            form.pages.append(Page{});
            form.pages.last().bands.append(Band{});
            currentRow = nullptr;
        } else if (kw == QLatin1String("band")) {
            currentBand(lineNo);
            form.pages.last().bands.append(Band{});
            currentRow = nullptr;
        } else if (kw == QLatin1String("section")) {
            need(2);
            currentBand(lineNo);
            Band band;
            band.title = tok[1].value;
            band.rows.append(titleRow(lineNo, kSectionBarHeight, band.title, QStringLiteral("dark"), 8));
            form.pages.last().bands.append(band);
            currentRow = nullptr;
        } else if (kw == QLatin1String("sub")) {
            need(2);
            currentBand(lineNo).rows.append(titleRow(lineNo, kSubBarHeight, tok[1].value, QStringLiteral("grey"), 7));
            currentRow = nullptr;
        } else if (kw == QLatin1String("note")) {
            // note HEIGHT "text" options makes a plain-weight grey bar at 6.5 pt. Its options go
            // to that bar as a text item, so b can make it bold and cell options are rejected.
            need(3);
            Row row = titleRow(lineNo, toNumber(tok[1].value, lineNo, "height"), tok[2].value,
                               QStringLiteral("grey"), 6.5);
            row.items[0].bold = false;
            for (int k = 3; k < tok.size(); ++k)
                applyOption(row.items[0], tok[k], lineNo);
            currentBand(lineNo).rows.append(row);
            currentRow = nullptr;
        } else if (kw == QLatin1String("row")) {
            need(2);
            Row row;
            row.line = lineNo;
            row.height = toNumber(tok[1].value, lineNo, "height");
            Band& band = currentBand(lineNo);
            band.rows.append(row);
            currentRow = &band.rows.last();
        } else if (kw == QLatin1String("text") || kw == QLatin1String("gap")) {
            if (!currentRow)
                throw DescriptionError(lineNo, QStringLiteral("\"%1\" outside a row").arg(kw));
            const bool isText = kw == QLatin1String("text");
            need(isText ? 3 : 2);
            Item item;
            item.kind = ItemKind::Text;
            item.line = lineNo;
            readWidth(item, tok[1].value, lineNo);
            int next = 2;
            if (isText)
                item.text = tok[next++].value;
            for (int k = next; k < tok.size(); ++k)
                applyOption(item, tok[k], lineNo);
            if (!item.name.isEmpty()) {
                if (names.contains(item.name.toLower()))
                    throw DescriptionError(lineNo, QStringLiteral("duplicate name \"%1\"").arg(item.name));
                names.insert(item.name.toLower());
            }
            currentRow->items.append(item);
        } else if (kw == QLatin1String("shape")) {
            if (!currentRow)
                throw DescriptionError(lineNo, QStringLiteral("\"shape\" outside a row"));
            need(4);
            Item item;
            item.kind = ItemKind::Shape;
            item.line = lineNo;
            readWidth(item, tok[1].value, lineNo);
            item.name = tok[2].value;
            item.shape = tok[3].value;
            static const QSet<QString> shapes{QStringLiteral("rectangle"), QStringLiteral("diagonal1"),
                                              QStringLiteral("diagonal2")};
            if (!shapes.contains(item.shape))
                throw DescriptionError(lineNo, QStringLiteral("unknown shape \"%1\"").arg(item.shape));
            for (int k = 4; k < tok.size(); ++k)
                applyOption(item, tok[k], lineNo);
            if (names.contains(item.name.toLower()))
                throw DescriptionError(lineNo, QStringLiteral("duplicate name \"%1\"").arg(item.name));
            names.insert(item.name.toLower());
            currentRow->items.append(item);
        } else if (cellKeywords().contains(kw)) {
            if (!currentRow)
                throw DescriptionError(lineNo, QStringLiteral("\"%1\" outside a row").arg(kw));
            need(5);
            Item item;
            item.kind = ItemKind::Cell;
            item.cellKind = cellKeywords().value(kw);
            item.line = lineNo;
            readWidth(item, tok[1].value, lineNo);
            item.cellName = tok[2].value;
            if (!isIdentifier(item.cellName))
                throw DescriptionError(lineNo, QStringLiteral("the cell name \"%1\" is not an identifier").arg(item.cellName));
            item.number = toInt(tok[3].value, lineNo, "number");
            // A caption given as a bare word is rejected, even when it has no spaces.
            if (!tok[4].quoted)
                throw DescriptionError(lineNo, QStringLiteral("the caption must be quoted"));
            item.caption = tok[4].value;
            // Captions of value cells are bold like the official boxes; the
            // choices beside check boxes read as plain text.
            item.bold = item.cellKind != CellKind::CheckBox;
            for (int k = 5; k < tok.size(); ++k)
                applyOption(item, tok[k], lineNo);
            // Shares in partnerships are stated to six decimal places.
            if (item.decimals < 0 || item.decimals > 6)
                throw DescriptionError(lineNo, QStringLiteral("dec must be 0 to 6"));
            // Character-box cells keep their values as given, without limits.
            if (!item.boxes.isEmpty() && item.minZero)
                throw DescriptionError(lineNo, QStringLiteral("min0 does not apply to a cell with boxes"));
            // The uniqueness check comes after the options, so an error in an option is reported
            // first.
            const QString key = item.cellName.toLower();
            if (names.contains(key))
                throw DescriptionError(lineNo, QStringLiteral("duplicate name \"%1\"").arg(item.cellName));
            names.insert(key);
            currentRow->items.append(item);
        } else {
            throw DescriptionError(lineNo, QStringLiteral("unknown statement \"%1\"").arg(kw));
        }
    }
    // Any statement before form already fails above, so this is reached only when no statement
    // remains at all; with no line to report, the error carries 0.
    if (!haveForm)
        throw DescriptionError(0, QStringLiteral("no \"form\" statement"));
    // A form line on its own gives a form without pages.
    if (form.pages.isEmpty())
        throw DescriptionError(0, QStringLiteral("the form has no page"));
    return form;
}

} // namespace zen::formgen
