/*
 * Scans XML text once, without building a tree, and refuses it when it passes the limits on
 * elements, depth, attributes per element or text length. ShapeScanner walks markup from '<' to
 * '<', keeps a stack of open elements with the text length and start line of each, and stops at
 * the first refusal or at the first place it cannot follow. That place becomes a short window the
 * parser may still read, so the parser names the fault. CheckXmlShape builds a fresh scanner for
 * each call, so no state outlives one check.
 */
#include "XmlLimits.h"

#include <QLocale>

#include <cstring>
#include <vector>

namespace zen::xml {

namespace {

// What the parser is given past a place the check cannot follow: enough for
// it to name what is wrong there, too little for anything costly.
constexpr qsizetype kParserWindow = 1024;
// The longest entity or character reference looked for after "&".
constexpr qsizetype kLongestReference = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Formats counts for the Polish messages with Polish digit grouping.
QString number(qsizetype n) { return QLocale(QLocale::Polish, QLocale::Poland).toString(n); }

class ShapeScanner {
public:
    ShapeScanner(QByteArrayView text, const XmlLimits& limits)
        : m_s(text.data()), m_n(text.size()), m_limits(limits)
    {
    }

    XmlShapeCheck run();

private:
    struct Open {
        qsizetype text = 0; // UTF-16 units of the element's own text so far
        int line = 0;       // where its start tag begins
    };

    // Bounded by m_n, so a pattern running past the end of the text never matches.
    bool startsWith(qsizetype at, const char* what) const
    {
        const qsizetype length = qsizetype(std::strlen(what));
        return at + length <= m_n && std::memcmp(m_s + at, what, size_t(length)) == 0;
    }
    qsizetype find(qsizetype from, const char* what) const;
    qsizetype find(qsizetype from, char c) const
    {
        if (from >= m_n)
            return -1;
        const void* p = std::memchr(m_s + from, c, size_t(m_n - from));
        return p ? static_cast<const char*>(p) - m_s : -1;
    }
    // The line of a place, counted on from the last place asked for.
    int lineAt(qsizetype at);
    // UTF-16 units of the text between the two places as the parser gives
    // it: line ends made single, references replaced by their characters.
    qsizetype units(qsizetype from, qsizetype to, bool references) const;

    // The refusal stays empty, so the caller still parses the text. It reads up to kParserWindow
    // bytes past the place, and cut tells it the rest was dropped.
    XmlShapeCheck confused(qsizetype at)
    {
        m_result.readable = qMin(m_n, at + kParserWindow);
        m_result.cut = m_result.readable < m_n;
        return m_result;
    }
    // readable is set to 0 because a refused document is never given to a parser.
    XmlShapeCheck refuse(const QString& message)
    {
        m_result.refusal = message;
        m_result.readable = 0;
        return m_result;
    }
    XmlShapeCheck refuseText(int line)
    {
        return refuse(QStringLiteral("Dokument zawiera tekst dłuższy niż %1 znaków (wiersz %2).")
                          .arg(number(m_limits.textLength))
                          .arg(line));
    }

    const char* m_s;
    qsizetype m_n;
    const XmlLimits& m_limits;
    // m_lineCounted only moves forward. lineAt is called only at start tags, and pos only grows,
    // so no byte is searched for line ends twice.
    qsizetype m_lineCounted = 0;
    int m_line = 1;
    XmlShapeCheck m_result;
};

// Jumps with memchr from one occurrence of the first character to the next and compares the whole
// pattern at each, returning -1 when none matches.
qsizetype ShapeScanner::find(qsizetype from, const char* what) const
{
    for (qsizetype at = find(from, what[0]); at >= 0; at = find(at + 1, what[0]))
        if (startsWith(at, what))
            return at;
    return -1;
}

int ShapeScanner::lineAt(qsizetype at)
{
    // Only the text not counted yet is looked at, so the lines of the
    // whole document are counted once.
    at = qMin(at, m_n);
    while (m_lineCounted < at) {
        const void* nl = std::memchr(m_s + m_lineCounted, '\n', size_t(at - m_lineCounted));
        if (!nl) {
            m_lineCounted = at;
            break;
        }
        ++m_line;
        m_lineCounted = static_cast<const char*>(nl) - m_s + 1;
    }
    return m_line;
}

// A reference found before `to` and within kLongestReference bytes counts as its one character.
// Character references of code 0x10000 or above count 2, a surrogate pair. Any other reference
// counts 1, since only the five predefined entities can occur. A '&' with no ';' in reach counts
// as a plain character. Example: "a&amp;b" gives 3, and "&#x1F600;" gives 2.
qsizetype ShapeScanner::units(qsizetype from, qsizetype to, bool references) const
{
    qsizetype count = 0;
    for (qsizetype i = from; i < to; ++i) {
        const auto c = static_cast<unsigned char>(m_s[i]);
        if (c == '&' && references) {
            const qsizetype limit = qMin(to, i + kLongestReference);
            const void* semicolon = std::memchr(m_s + i, ';', size_t(limit - i));
            if (semicolon) {
                const qsizetype end = static_cast<const char*>(semicolon) - m_s;
                unsigned long code = 0;
                if (i + 1 < end && m_s[i + 1] == '#') {
                    const bool hex = i + 2 < end && (m_s[i + 2] == 'x' || m_s[i + 2] == 'X');
                    const QByteArray digits(m_s + i + (hex ? 3 : 2), end - i - (hex ? 3 : 2));
                    code = digits.toULong(nullptr, hex ? 16 : 10);
                }
                // Digits that do not parse leave code at 0, so the reference still counts as one
                // unit.
                count += code >= 0x10000 ? 2 : 1;
                i = end;
                continue;
            }
        }
        // The '\r' of "\r\n" is skipped, so the pair counts 1, as the parser's single line end
        // does.
        if (c == '\r' && i + 1 < to && m_s[i + 1] == '\n')
            continue;
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte of UTF-8
        // A UTF-8 lead byte of 0xF0 or above starts a character outside the BMP, which takes two
        // UTF-16 units. Other lead bytes and ASCII take one.
        count += c >= 0xF0 ? 2 : 1;
    }
    return count;
}

XmlShapeCheck ShapeScanner::run()
{
    m_result.readable = m_n;
    std::vector<Open> open;
    qsizetype elements = 0;
    bool rootEnded = false;
    // A UTF-8 byte order mark is skipped so that it is not taken for text outside the root.
    qsizetype pos = startsWith(0, "\xEF\xBB\xBF") ? 3 : 0;
    while (pos < m_n) {
        const qsizetype lt = find(pos, '<');
        const qsizetype runEnd = lt < 0 ? m_n : lt;
        if (runEnd > pos) {
            // Outside any element, before the root or after it, only whitespace may stand.
            // Anything else is left to the parser to name.
            if (open.empty()) {
                for (qsizetype i = pos; i < runEnd; ++i)
                    if (!isSpace(m_s[i]))
                        return confused(i);
            } else {
                // Text is added to the innermost open element only. Runs split by comments, CDATA
                // or child elements add up, so the limit holds for all of the element's own text.
                Open& o = open.back();
                o.text += units(pos, runEnd, true);
                if (o.text > m_limits.textLength)
                    return refuseText(o.line);
            }
        }
        if (lt < 0)
            break;
        pos = lt;
        if (startsWith(pos, "<!--")) {
            const qsizetype end = find(pos + 4, "-->");
            if (end < 0)
                return confused(pos);
            pos = end + 3;
        } else if (startsWith(pos, "<![CDATA[")) {
            // CDATA outside any element is confused at once, which also keeps open.back() below
            // from being reached on an empty stack.
            const qsizetype end = open.empty() ? -1 : find(pos + 9, "]]>");
            if (end < 0)
                return confused(pos);
            Open& o = open.back();
            // CDATA is taken literally, so references inside it are not replaced when counting.
            o.text += units(pos + 9, end, false);
            if (o.text > m_limits.textLength)
                return refuseText(o.line);
            pos = end + 3;
        } else if (startsWith(pos, "<?")) {
            const qsizetype end = find(pos + 2, "?>");
            if (end < 0)
                return confused(pos);
            pos = end + 2;
        } else if (startsWith(pos, "<!")) {
            // A document type declaration, which the parsers refuse with
            // their own message, or no markup at all.
            return confused(pos);
        } else if (startsWith(pos, "</")) {
            // Only the depth is tracked; the closing name is not compared with the open one. A
            // close tag with nothing open goes to the parser.
            const qsizetype end = open.empty() ? -1 : find(pos + 2, '>');
            if (end < 0)
                return confused(pos);
            open.pop_back();
            // Closing the last open element ends the root, so a later start tag is a second root.
            rootEnded = open.empty();
            pos = end + 1;
        } else {
            // A second root element is not well-formed and is left to the parser to report.
            if (rootEnded)
                return confused(pos);
            if (++elements > m_limits.elements)
                return refuse(QStringLiteral("Dokument zawiera więcej niż %1 elementów; program nie przyjmuje takich "
                                             "dokumentów.")
                                  .arg(number(m_limits.elements)));
            const int line = lineAt(pos);
            // The check runs before the push. With depth 64, a start tag met while 64 elements are
            // open is the 65th level and is refused.
            if (qsizetype(open.size()) >= m_limits.depth)
                return refuse(QStringLiteral("Dokument zawiera elementy zagnieżdżone na więcej niż %1 poziomach "
                                             "(wiersz %2); program nie przyjmuje takich dokumentów.")
                                  .arg(m_limits.depth)
                                  .arg(line));
            qsizetype q = pos + 1;
            // The element name runs up to whitespace, '/', '>' or '<'. An empty name, as in "< a>"
            // or "<>", is left to the parser.
            while (q < m_n && !isSpace(m_s[q]) && m_s[q] != '/' && m_s[q] != '>' && m_s[q] != '<')
                ++q;
            if (q == pos + 1)
                return confused(pos);
            int attributes = 0;
            bool empty = false;
            for (;;) {
                bool spaced = false;
                while (q < m_n && isSpace(m_s[q])) {
                    ++q;
                    spaced = true;
                }
                if (q >= m_n)
                    return confused(pos);
                if (m_s[q] == '>') {
                    ++q;
                    break;
                }
                if (m_s[q] == '/') {
                    if (!startsWith(q, "/>"))
                        return confused(q);
                    empty = true;
                    q += 2;
                    break;
                }
                // Each attribute must follow whitespace, so "<a b='1'c='2'>" goes to the parser.
                if (!spaced)
                    return confused(q);
                const qsizetype name = q;
                while (q < m_n && !isSpace(m_s[q]) && m_s[q] != '=' && m_s[q] != '>' && m_s[q] != '/'
                       && m_s[q] != '<' && m_s[q] != '"' && m_s[q] != '\'')
                    ++q;
                if (q == name)
                    return confused(q);
                while (q < m_n && isSpace(m_s[q]))
                    ++q;
                if (q >= m_n || m_s[q] != '=')
                    return confused(q);
                ++q;
                while (q < m_n && isSpace(m_s[q]))
                    ++q;
                if (q >= m_n || (m_s[q] != '"' && m_s[q] != '\''))
                    return confused(q);
                const qsizetype valueEnd = find(q + 1, m_s[q]);
                if (valueEnd < 0)
                    return confused(q);
                // A '<' in an attribute value is not well-formed, and it would also hide the end
                // of the tag.
                if (std::memchr(m_s + q + 1, '<', size_t(valueEnd - q - 1)))
                    return confused(q);
                if (++attributes > m_limits.attributesPerElement)
                    return refuse(QStringLiteral("Dokument zawiera element o więcej niż %1 atrybutach (wiersz %2); "
                                                 "program nie przyjmuje takich dokumentów.")
                                      .arg(m_limits.attributesPerElement)
                                      .arg(line));
                if (units(q + 1, valueEnd, true) > m_limits.textLength)
                    return refuseText(line);
                q = valueEnd + 1;
            }
            // A self-closing element is never pushed. When it is the root, the root ends with it.
            if (empty)
                rootEnded = open.empty();
            else
                open.push_back({ 0, line });
            pos = q;
        }
    }
    return m_result;
}

} // namespace

XmlShapeCheck CheckXmlShape(QByteArrayView text, const XmlLimits& limits)
{
    return ShapeScanner(text, limits).run();
}

} // namespace zen::xml
