#pragma once
// Streaming reading for documents too large to hold as a tree (the postal code
// dictionary alone has some 120 thousand rows). The text is fed to libxml2's
// SAX2 parser in chunks, so the parser keeps only a small window of it, and
// each element start, end and run of text is handed to a handler as it is met.
// No network access and no entity substitution: a document with a document
// type declaration (DOCTYPE) is refused before the declaration is read. The
// parser's limits on sizes and depth stay on.
//
// Names and texts are offered both as QString and as UTF-8 views: a loader
// that stores UTF-8 anyway can then skip two conversions per field.
#include "XmlLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zen::xml {

// An element start as the reader meets it; valid only during the callback.
class XmlStreamElement {
public:
    // 1 for the root element, 2 for its children, ...
    int depth() const { return m_depth; }
    QByteArrayView localNameUtf8() const { return m_localName; }
    QString localName() const { return QString::fromUtf8(m_localName); }
    // Whether the name was written with a namespace prefix ("p:name").
    bool hasPrefix() const { return !m_prefix.isNull(); }
    QString prefix() const { return QString::fromUtf8(m_prefix); }

    // An attribute written without a prefix, by its name.
    bool hasAttribute(QByteArrayView name) const;
    QByteArrayView attributeUtf8(QByteArrayView name) const;
    QString attribute(QByteArrayView name, const QString& fallback = {}) const;

private:
    friend struct XmlStreamCallbacks;
    int m_depth = 0;
    QByteArrayView m_localName;
    QByteArrayView m_prefix;
    int m_attributeCount = 0;
    const unsigned char** m_attributes = nullptr; // libxml2's five pointers per attribute
    const unsigned char** findAttribute(QByteArrayView name) const;
};

class XmlStreamHandler {
public:
    virtual ~XmlStreamHandler() = default;
    virtual void startElement(const XmlStreamElement& element) = 0;
    // depth: that of the element being closed.
    virtual void endElement(int depth) {}
    // Text and CDATA content, possibly in several runs for one text node;
    // entity and character references already replaced by their characters.
    virtual void characters(QByteArrayView utf8) {}
};

class XmlStreamReader {
public:
    explicit XmlStreamReader(XmlStreamHandler& handler) : m_handler(handler) {}
    XmlStreamReader(const XmlStreamReader&) = delete;
    XmlStreamReader& operator=(const XmlStreamReader&) = delete;

    // Reads a whole document; false when it is not well-formed, with the
    // first error in errorMessage() and errorLine(). Handler calls already made
    // for the part before the error are not undone. A document beyond the
    // limits (XmlLimits.h) is refused before the handler is called at all.
    bool parse(QByteArrayView utf8);

    // The limits of the documents read: those of XmlLimits, but for any
    // number of elements up to four million, as the dictionaries hold
    // hundreds of thousands of rows and none is kept as a tree.
    static XmlLimits StreamLimits();
    void setLimits(const XmlLimits& limits) { m_limits = limits; }

    // libxml2's text of the first error (empty when the parser gave none)
    // and its line, 0 when unknown.
    QString errorMessage() const { return m_errorMessage; }
    int errorLine() const { return m_errorLine; }

private:
    friend struct XmlStreamCallbacks;
    XmlStreamHandler& m_handler;
    XmlLimits m_limits = StreamLimits();
    XmlStreamElement m_element;
    int m_depth = 0;
    QString m_errorMessage;
    int m_errorLine = 0;
    bool m_failed = false;
};

} // namespace zen::xml

namespace zen::xml {

// Writes a document of elements and attributes (no text content) exactly as
// XmlDocument::toUtf8(true) writes the same tree: the XML declaration, one
// element per line indented by two spaces a level, attribute values escaped
// as libxml2 escapes them. Large documents are written straight into one
// buffer, without building a tree and serialising it afterwards.
class XmlStreamWriter {
public:
    // capacity: the expected size, to spare regrowing the buffer.
    explicit XmlStreamWriter(qsizetype capacity = 0);

    // A writer of a piece of a document: elements that stand `depth` levels
    // below the root (1 for the root's children), indented for that place,
    // with no XML declaration. finish() gives the piece, which another
    // writer puts in at that depth with appendPiece.
    static XmlStreamWriter piece(int depth, qsizetype capacity = 0);
    // A piece written before by a piece writer of the depth the writer now
    // stands at (elements started and not ended), as if its elements were
    // written here.
    void appendPiece(QByteArrayView piece);

    void startElement(QStringView name);
    // Attributes of the element last started, before any of its children. A
    // value XML cannot carry (XmlText.h) throws XmlTextError and writes nothing.
    void attribute(QStringView name, QStringView value);
    void endElement();

    // The text written; every element must have been ended.
    QByteArray finish();

private:
    void closeStartTag();
    void indent();
    void appendUtf8(QStringView text, bool escape);

    QByteArray m_out;
    QList<QByteArray> m_open; // names of the elements started and not ended
    int m_depth = 0; // of a piece: the levels above its elements
    bool m_startTagOpen = false;
};

} // namespace zen::xml
