/*
 * Reads UTF-8 XML through libxml2's SAX2 push parser and hands each element start, end and text
 * run to an XmlStreamHandler, and separately writes indented XML of elements and attributes into
 * one buffer. XmlStreamReader::parse first runs CheckXmlShape, then feeds the readable part in
 * chunks. XmlStreamCallbacks reaches the reader through the context's _private and reuses the
 * reader's single XmlStreamElement for every start. Only the first error, from the parser or from
 * a DOCTYPE, is kept. XmlStreamWriter tracks open element names to write end tags, self-closing an
 * element that got no children.
 */
#include "XmlStream.h"

#include "XmlDoctype.h"
#include "XmlText.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <memory>

namespace zen::xml {

namespace {

QByteArrayView view(const xmlChar* s)
{
    // A null pointer gives a null view, which hasPrefix() relies on to tell an unprefixed name.
    return s ? QByteArrayView(reinterpret_cast<const char*>(s)) : QByteArrayView();
}

} // namespace

const unsigned char** XmlStreamElement::findAttribute(QByteArrayView name) const
{
    // Five pointers per attribute: local name, prefix, URI, value start, value end.
    for (int a = 0; a < m_attributeCount; ++a) {
        const xmlChar** at = m_attributes + 5 * a;
        // Only attributes without a prefix match; the first match in libxml2's order is returned.
        if (!at[1] && view(at[0]) == name)
            return at;
    }
    return nullptr;
}

bool XmlStreamElement::hasAttribute(QByteArrayView name) const
{
    return findAttribute(name) != nullptr;
}

QByteArrayView XmlStreamElement::attributeUtf8(QByteArrayView name) const
{
    const xmlChar** at = findAttribute(name);
    if (!at)
        return {};
    // The value is given as a start and end pointer and is not NUL-terminated, so the length comes
    // from the two pointers.
    return QByteArrayView(reinterpret_cast<const char*>(at[3]), at[4] - at[3]);
}

QString XmlStreamElement::attribute(QByteArrayView name, const QString& fallback) const
{
    const xmlChar** at = findAttribute(name);
    return at ? QString::fromUtf8(attributeUtf8(name)) : fallback;
}

struct XmlStreamCallbacks {
    static XmlStreamReader* self(void* ctx)
    {
        // parse() stores the reader in _private before any chunk is fed, so every callback finds
        // it.
        return static_cast<XmlStreamReader*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
    }

    static void start(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int, const xmlChar**,
                      int attributeCount, int, const xmlChar** attributes)
    {
        XmlStreamReader* r = self(ctx);
        XmlStreamElement& e = r->m_element;
        // The depth is raised before the handler sees the element, so the root is at 1. The one
        // m_element is overwritten at each start, and the attribute pointers belong to libxml2,
        // which is why the element is valid only during the callback.
        e.m_depth = ++r->m_depth;
        e.m_localName = view(localname);
        e.m_prefix = view(prefix);
        e.m_attributeCount = attributeCount;
        e.m_attributes = attributes;
        r->m_handler.startElement(e);
    }

    static void end(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        XmlStreamReader* r = self(ctx);
        // The handler gets the depth of the closing element, equal to the one its start had,
        // before the count drops.
        r->m_handler.endElement(r->m_depth--);
    }

    static void characters(void* ctx, const xmlChar* text, int length)
    {
        self(ctx)->m_handler.characters(QByteArrayView(reinterpret_cast<const char*>(text), length));
    }

    // Called at "<!DOCTYPE", before the declaration's content is read.
    static void doctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
        XmlStreamReader* r = static_cast<XmlStreamReader*>(ctxt->_private);
        if (!r->m_failed) {
            r->m_failed = true;
            r->m_errorLine = ctxt->input ? ctxt->input->line : 0;
            // Only the first error is kept. The line is where the declaration begins, and
            // xmlStopParser ends the reading before its content.
            r->m_errorMessage = doctype::RefusalMessage(r->m_errorLine);
        }
        xmlStopParser(ctxt);
    }

    static void error(void* ctx, const xmlError* error)
    {
        auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
        XmlStreamReader* r = ctxt ? static_cast<XmlStreamReader*>(ctxt->_private) : nullptr;
        // Warnings are ignored, and only the first error is recorded; later errors caused by it
        // are dropped.
        if (!r || !error || error->level < XML_ERR_ERROR || r->m_failed)
            return;
        r->m_failed = true;
        r->m_errorMessage = QString::fromUtf8(error->message).trimmed();
        r->m_errorLine = error->line;
    }
};

XmlLimits XmlStreamReader::StreamLimits()
{
    XmlLimits limits;
    limits.elements = 4'000'000;
    return limits;
}

bool XmlStreamReader::parse(QByteArrayView whole)
{
    m_depth = 0;
    m_errorMessage.clear();
    m_errorLine = 0;
    m_failed = false;

    // A refused document returns before the parser context exists, so the handler is never called.
    const XmlShapeCheck shape = CheckXmlShape(whole, m_limits);
    if (!shape.refusal.isEmpty()) {
        m_failed = true;
        m_errorMessage = shape.refusal;
        return false;
    }
    // Past markup the check could not follow the parser reads only a little:
    // enough to say what is wrong there.
    const QByteArrayView utf8 = whole.first(shape.readable);

    xmlSAXHandler handler;
    // Zeroing leaves every unset callback null. XML_SAX2_MAGIC makes libxml2 use the SAX2
    // startElementNs and endElementNs.
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &XmlStreamCallbacks::start;
    handler.endElementNs = &XmlStreamCallbacks::end;
    handler.characters = &XmlStreamCallbacks::characters;
    // CDATA reaches the handler as ordinary text runs.
    handler.cdataBlock = &XmlStreamCallbacks::characters;
    handler.serror = reinterpret_cast<xmlStructuredErrorFunc>(&XmlStreamCallbacks::error);
    // A document type declaration stops the reading, so no entity can be
    // declared: only the five predefined entities and character references
    // are replaced.
    handler.internalSubset = &XmlStreamCallbacks::doctype;

    const std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(
        xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr), &xmlFreeParserCtxt);
    if (!ctxt) {
        m_errorMessage = QStringLiteral("out of memory");
        return false;
    }
    ctxt->_private = this;
    // NOERROR and NOWARNING keep libxml2 from printing. Errors arrive only through serror.
    xmlCtxtUseOptions(ctxt.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);

    // Fed in chunks: the parser then keeps only a small window of the text
    // instead of a copy of the whole document.
    constexpr qsizetype chunk = 256 * 1024;
    int rc = 0;
    // The loop stops after the chunk marked last, when xmlParseChunk returns an error, or when a
    // callback has set m_failed. Empty input still makes one call with terminate set, so the
    // parser reports it.
    for (qsizetype at = 0; rc == 0 && !m_failed;) {
        const qsizetype size = qMin(chunk, utf8.size() - at);
        const bool last = at + size >= utf8.size();
        rc = xmlParseChunk(ctxt.get(), utf8.data() + at, int(size), last ? 1 : 0);
        at += size;
        if (last)
            break;
    }
    bool ok = rc == 0 && ctxt->wellFormed && !m_failed;
    // A cut text that the parser still accepted is refused anyway. Its elided rest held markup the
    // check could not follow, and the generic message stands in since the parser gave none.
    if (ok && shape.cut)
        m_errorMessage = QStringLiteral("not a well-formed XML document");
    ok = ok && !shape.cut;
    m_failed = !ok;
    return ok;
}

// ---- XmlStreamWriter ------------------------------------------------------

XmlStreamWriter::XmlStreamWriter(qsizetype capacity)
{
    // At least 256 bytes are reserved even when no capacity is given.
    m_out.reserve(qMax<qsizetype>(capacity, 256));
    m_out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

XmlStreamWriter XmlStreamWriter::piece(int depth, qsizetype capacity)
{
    XmlStreamWriter w(capacity);
    // Drops the XML declaration the constructor wrote, as a piece has none.
    w.m_out.truncate(0);
    w.m_depth = qMax(depth, 0);
    return w;
}

void XmlStreamWriter::appendPiece(QByteArrayView piece)
{
    // Closes a pending start tag, so the piece's elements land as children of the element last
    // started.
    closeStartTag();
    m_out.append(piece);
}

void XmlStreamWriter::indent()
{
    // libxml2 indents by two spaces a level up to a limit of 60 spaces.
    const qsizetype level = qMin<qsizetype>(m_depth + m_open.size(), 30);
    // The level counts the piece's depth and the open elements, capped at 30. Example: a root's
    // child in a plain writer has one element open, so 2 spaces.
    m_out.append(level * 2, ' ');
}

void XmlStreamWriter::closeStartTag()
{
    if (m_startTagOpen) {
        // The newline follows every start tag, since no text content is written.
        m_out.append(">\n");
        m_startTagOpen = false;
    }
}

void XmlStreamWriter::appendUtf8(QStringView text, bool escape)
{
    // Written straight into the buffer, grown first for the worst case (six
    // bytes for an escape, three for a UTF-16 unit), then cut to what was used.
    const qsizetype start = m_out.size();
    // Six bytes per unit covers "&quot;", the longest escape. A surrogate pair needs 4 bytes for
    // two units, well within that.
    m_out.resize(start + text.size() * 6);
    char* out = m_out.data() + start;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    auto put = [&out](const char* s, int n) {
        std::memcpy(out, s, std::size_t(n));
        out += n;
    };
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            if (escape) {
                // The escapes of libxml2's attribute writer; the other
                // control characters never get here (RequireStorableText).
                switch (c) {
                case '\n': put("&#10;", 5); continue;
                case '\r': put("&#13;", 5); continue;
                case '\t': put("&#9;", 4); continue;
                case '"': put("&quot;", 6); continue;
                case '<': put("&lt;", 4); continue;
                case '>': put("&gt;", 4); continue;
                case '&': put("&amp;", 5); continue;
                default: break;
                }
            }
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            // A high surrogate followed by a low one is joined into one character and written as
            // four bytes.
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            // A lone surrogate: written as Qt's encoder writes it.
            const QByteArray q = QStringView(p - 1, 1).toUtf8();
            put(q.constData(), int(q.size()));
        }
    }
    // Cuts the buffer back to the bytes written, dropping the worst-case slack.
    m_out.resize(out - m_out.constData());
}

void XmlStreamWriter::startElement(QStringView name)
{
    closeStartTag();
    indent();
    m_out.append('<');
    const qsizetype at = m_out.size();
    appendUtf8(name, false);
    // The encoded name is kept to write the end tag without encoding it again.
    m_open.append(m_out.mid(at));
    m_startTagOpen = true;
}

void XmlStreamWriter::attribute(QStringView name, QStringView value)
{
    Q_ASSERT(m_startTagOpen);
    // Checked before anything is appended, so a throw leaves the buffer as it was.
    RequireStorableText(value);
    m_out.append(' ');
    appendUtf8(name, false);
    m_out.append("=\"");
    appendUtf8(value, true);
    m_out.append('"');
}

void XmlStreamWriter::endElement()
{
    const QByteArray name = m_open.takeLast();
    // An element with no children or attributes-only content is closed as "/>" on its start tag's
    // line, without indent.
    if (m_startTagOpen) {
        m_out.append("/>\n");
        m_startTagOpen = false;
        return;
    }
    // The name was taken off m_open first, so the end tag is indented like its start tag.
    indent();
    m_out.append("</").append(name).append(">\n");
}

QByteArray XmlStreamWriter::finish()
{
    Q_ASSERT(m_open.isEmpty());
    // Moves the buffer out, leaving the writer empty.
    return std::move(m_out);
}

} // namespace zen::xml
