/*
 * Streams a dictionary document through the XML layer's stream reader and keeps each row's wanted
 * fields as offset and length slices of one shared byte buffer. Parse clears the previous result
 * and runs the reader with TDictionaryDocumentSax. The handler adds one block of spans per row
 * element, opens a field when a wanted element starts, and appends the field's text to the buffer
 * until that element ends. Field, Has and Attribute then index the flat span arrays by row and
 * field and slice the buffer, so the views they return stay valid only until the next Parse.
 */
#include "DictionaryDocument_U.h"

#include "XmlStream.h"

// Keeps the wanted fields of each row as UTF-8 slices of one buffer: the
// loader binds UTF-8 to SQLite, so the texts never become QStrings here.
struct TDictionaryDocumentSax : zen::xml::XmlStreamHandler {
    explicit TDictionaryDocumentSax(TDictionaryDocument& d) : doc(d) {}
    TDictionaryDocument& doc;
    // The index into m_fieldNames of the open field; while it is set, all character data goes into
    // the buffer, including text of nested elements.
    int field = -1; // field being read, -1 outside any wanted field
    // The depth of the open field's element, so that only its own end closes the span and the end
    // of a nested child does not.
    int fieldDepth = 0;

    // Spans are laid out row by row with one slot per wanted name, and only the row started last
    // is written. With 3 field names, field 1 of the second row is slot (2 - 1) * 3 + 1 = 4. This
    // needs a row to have started, which holds because a depth-3 element always sits inside a
    // depth-2 one.
    TDictionaryDocument::Span* span(int f)
    {
        return &doc.m_fields[std::size_t(doc.m_rows - 1) * doc.m_fieldNames.size() + std::size_t(f)];
    }

    void startElement(const zen::xml::XmlStreamElement& e) override
    {
        const int depth = e.depth();
        // Depth 2 is a row under the root. Its spans start out not present, so a row that lacks a
        // field still keeps its slot, and Has reports false for it. An attribute span is pushed
        // only when an attribute is wanted, which keeps m_attributes at one per row.
        if (depth == 2) { // a row
            ++doc.m_rows;
            doc.m_fields.resize(doc.m_fields.size() + doc.m_fieldNames.size());
            if (!doc.m_attributeName.empty())
                doc.m_attributes.emplace_back();
            return;
        }
        // Only a row's direct, unprefixed children can open a field; deeper elements add text only
        // through characters while their field is open.
        if (depth != 3 || e.hasPrefix())
            return;
        const QByteArrayView name = e.localNameUtf8();
        // Names are compared byte for byte as UTF-8, so the match is case-sensitive, and an
        // element whose name is not wanted opens nothing.
        for (std::size_t f = 0; f < doc.m_fieldNames.size(); ++f) {
            if (QByteArrayView(doc.m_fieldNames[f]) != name)
                continue;
            TDictionaryDocument::Span* s = span(int(f));
            if (s->present)
                return; // the first element of a name counts
            s->present = true;
            s->offset = std::uint32_t(doc.m_text.size());
            field = int(f);
            fieldDepth = depth;
            // The attribute value goes into the buffer just before the field's text, and the
            // field's offset is then moved past it, so the two spans sit side by side without
            // overlapping. For example, with "ab" already in the buffer and an attribute "X1", the
            // attribute span is offset 2, length 2, and the field starts at 4.
            if (f == 0 && !doc.m_attributeName.empty() && e.hasAttribute(QByteArrayView(doc.m_attributeName))) {
                const QByteArrayView value = e.attributeUtf8(QByteArrayView(doc.m_attributeName));
                TDictionaryDocument::Span& as = doc.m_attributes.back();
                as.present = true;
                as.offset = std::uint32_t(doc.m_text.size());
                as.length = std::uint32_t(value.size());
                doc.m_text.append(value.data(), std::size_t(value.size()));
                s->offset = std::uint32_t(doc.m_text.size());
            }
            return;
        }
    }

    void endElement(int depth) override
    {
        // The length is everything appended since the field opened, which is the text of the
        // element and all of its descendants.
        if (field >= 0 && depth == fieldDepth) {
            TDictionaryDocument::Span* s = span(field);
            s->length = std::uint32_t(doc.m_text.size()) - s->offset;
            field = -1;
        }
    }

    void characters(QByteArrayView text) override
    {
        // Text outside a wanted field, such as whitespace between rows, is dropped.
        if (field >= 0)
            doc.m_text.append(text.data(), std::size_t(text.size()));
    }
};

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
    // The reservation is only a size guess of a quarter of the input: a 4 MB document reserves 1
    // MB of text.
    m_text.reserve(std::size_t(xml.size() / 4));

    TDictionaryDocumentSax sax(*this);
    zen::xml::XmlStreamReader reader(sax);
    if (reader.parse(xml))
        return true;
    // When the reader gives no message, a fixed text is used; otherwise the message is reported
    // with the reader's line.
    if (error)
        *error = reader.errorMessage().isEmpty()
            ? QStringLiteral("dokument nie jest poprawnym XML")
            : QStringLiteral("%1 (wiersz %2)").arg(reader.errorMessage()).arg(reader.errorLine());
    // Rows and spans read before the error are dropped, so RowCount is 0 and no partial rows can
    // be read.
    m_rows = 0;
    m_fields.clear();
    m_attributes.clear();
    return false;
}

// Nothing is bounds-checked: the row must be below RowCount and the field below the number of
// names. A missing field's span is offset 0 and length 0, so it reads as empty, just like an empty
// element.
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
    // The list is empty when no attribute was asked for or the document has no rows, and then
    // every row reports no attribute.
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
