#pragma once
// The rows of a dictionary document ("INITSYSTEM<NAME>"): a root element with
// one element per row, each holding one element per field. The document is
// streamed through the XML layer's stream reader rather than built as a
// tree: the postal codes alone are some 120 thousand rows, and a tree of them
// costs more than loading them into the database.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDictionaryDocument {
public:
    // fieldNames: the field elements wanted, matched by name with letter case
    // (an element of another name is passed over; of several of one name the
    // first counts). firstFieldAttribute: an attribute of the first field to
    // keep as well ("" for none).
    TDictionaryDocument(std::vector<std::string> fieldNames, std::string firstFieldAttribute = {});

    // Reads a whole document; false with a message in *error when it is not
    // well-formed. Rows missing a field are kept and reported by Missing.
    bool Parse(const QByteArray& xml, QString* error = nullptr);

    int RowCount() const { return m_rows; }
    // The text of a field (the text of the element and its descendants);
    // empty for an empty element.
    std::string_view Field(int row, int field) const;
    // Whether the row has the field element at all.
    bool Has(int row, int field) const;
    // The attribute of the first field; hasAttribute tells whether it was there.
    std::string_view Attribute(int row, bool* hasAttribute = nullptr) const;

private:
    friend struct TDictionaryDocumentSax;
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool present = false;
    };
    std::vector<std::string> m_fieldNames;
    std::string m_attributeName;
    std::string m_text;
    std::vector<Span> m_fields;     // RowCount() * field count
    std::vector<Span> m_attributes; // one per row when an attribute is wanted
    int m_rows = 0;
};
