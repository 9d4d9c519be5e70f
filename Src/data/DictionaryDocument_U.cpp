#include "DictionaryDocument_U.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>

struct TDictionaryDocumentSax {
    TDictionaryDocument& doc;
    int depth = 0;
    int field = -1;           // field being read, -1 outside any wanted field
    int fieldDepth = 0;
    QString error;

    TDictionaryDocument::Span* span(int f)
    {
        return &doc.m_fields[std::size_t(doc.m_rows - 1) * doc.m_fieldNames.size() + std::size_t(f)];
    }

    void start(const xmlChar* localname, const xmlChar* prefix, int attributeCount, const xmlChar** attributes)
    {
        ++depth;
        if (depth == 2) { // a row
            ++doc.m_rows;
            doc.m_fields.resize(doc.m_fields.size() + doc.m_fieldNames.size());
            if (!doc.m_attributeName.empty())
                doc.m_attributes.emplace_back();
            return;
        }
        if (depth != 3 || prefix)
            return;
        const char* name = reinterpret_cast<const char*>(localname);
        for (std::size_t f = 0; f < doc.m_fieldNames.size(); ++f) {
            if (doc.m_fieldNames[f] != name)
                continue;
            TDictionaryDocument::Span* s = span(int(f));
            if (s->present)
                return; // the first element of a name counts
            s->present = true;
            s->offset = std::uint32_t(doc.m_text.size());
            field = int(f);
            fieldDepth = depth;
            if (f == 0 && !doc.m_attributeName.empty()) {
                // attributes: localname, prefix, URI, value, end per attribute
                for (int a = 0; a < attributeCount; ++a) {
                    const xmlChar** at = attributes + 5 * a;
                    if (at[1] || doc.m_attributeName != reinterpret_cast<const char*>(at[0]))
                        continue;
                    TDictionaryDocument::Span& as = doc.m_attributes.back();
                    as.present = true;
                    as.offset = std::uint32_t(doc.m_text.size());
                    as.length = std::uint32_t(at[4] - at[3]);
                    doc.m_text.append(reinterpret_cast<const char*>(at[3]), as.length);
                    s->offset = std::uint32_t(doc.m_text.size());
                }
            }
            return;
        }
    }

    void end()
    {
        if (field >= 0 && depth == fieldDepth) {
            TDictionaryDocument::Span* s = span(field);
            s->length = std::uint32_t(doc.m_text.size()) - s->offset;
            field = -1;
        }
        --depth;
    }

    void characters(const xmlChar* text, int length)
    {
        if (field >= 0)
            doc.m_text.append(reinterpret_cast<const char*>(text), std::size_t(length));
    }
};

namespace {

TDictionaryDocumentSax* self(void* ctx)
{
    return static_cast<TDictionaryDocumentSax*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

void onStart(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int, const xmlChar**,
             int attributeCount, int, const xmlChar** attributes)
{
    self(ctx)->start(localname, prefix, attributeCount, attributes);
}

void onEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) { self(ctx)->end(); }

void onCharacters(void* ctx, const xmlChar* text, int length) { self(ctx)->characters(text, length); }

void onError(void* ctx, const xmlError* error)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    TDictionaryDocumentSax* sax = ctxt ? static_cast<TDictionaryDocumentSax*>(ctxt->_private) : nullptr;
    if (sax && sax->error.isEmpty() && error && error->level >= XML_ERR_ERROR)
        sax->error = QStringLiteral("%1 (wiersz %2)").arg(QString::fromUtf8(error->message).trimmed()).arg(error->line);
}

} // namespace

TDictionaryDocument::TDictionaryDocument(std::vector<std::string> fieldNames, std::string firstFieldAttribute)
    : m_fieldNames(std::move(fieldNames)), m_attributeName(std::move(firstFieldAttribute))
{
}

bool TDictionaryDocument::Parse(const QByteArray& xml, QString* error)
{
    m_text.clear();
    m_fields.clear();
    m_attributes.clear();
    m_rows = 0;
    m_text.reserve(std::size_t(xml.size() / 4));

    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = onStart;
    handler.endElementNs = onEnd;
    handler.characters = onCharacters;
    handler.cdataBlock = onCharacters;
    handler.serror = reinterpret_cast<xmlStructuredErrorFunc>(&onError);

    TDictionaryDocumentSax sax{ *this, 0, -1, 0, QString() };
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    if (!ctxt) {
        if (error)
            *error = QStringLiteral("out of memory");
        return false;
    }
    ctxt->_private = &sax;
    // No network, no external entities; large documents allowed.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    // Fed in pieces: the parser then keeps only a small window of the text
    // instead of a copy of the whole document.
    constexpr qsizetype piece = 256 * 1024;
    int rc = 0;
    for (qsizetype at = 0; rc == 0 && sax.error.isEmpty();) {
        const qsizetype size = qMin(piece, xml.size() - at);
        const bool last = at + size >= xml.size();
        rc = xmlParseChunk(ctxt, xml.constData() + at, int(size), last ? 1 : 0);
        at += size;
        if (last)
            break;
    }
    const bool ok = rc == 0 && ctxt->wellFormed && sax.error.isEmpty();
    if (!ok && sax.error.isEmpty())
        sax.error = QStringLiteral("dokument nie jest poprawnym XML");
    xmlFreeParserCtxt(ctxt);
    if (!ok) {
        if (error)
            *error = sax.error;
        m_rows = 0;
        m_fields.clear();
        m_attributes.clear();
        return false;
    }
    return true;
}

std::string_view TDictionaryDocument::Field(int row, int field) const
{
    const Span& s = m_fields[std::size_t(row) * m_fieldNames.size() + std::size_t(field)];
    return std::string_view(m_text.data() + s.offset, s.length);
}

bool TDictionaryDocument::Has(int row, int field) const
{
    return m_fields[std::size_t(row) * m_fieldNames.size() + std::size_t(field)].present;
}

std::string_view TDictionaryDocument::Attribute(int row, bool* hasAttribute) const
{
    if (m_attributes.empty()) {
        if (hasAttribute)
            *hasAttribute = false;
        return {};
    }
    const Span& s = m_attributes[std::size_t(row)];
    if (hasAttribute)
        *hasAttribute = s.present;
    return std::string_view(m_text.data() + s.offset, s.length);
}
