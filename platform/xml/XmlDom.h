#pragma once
// The program's one XML layer: a thin RAII wrapper over libxml2 with QString in
// and out. Documents own their tree; elements are non-owning handles into it and
// stay valid while the document lives and the element is not removed.
#include "XmlLimits.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

typedef struct _xmlNode xmlNode;
typedef struct _xmlDoc xmlDoc;

namespace zen::xml {

class XmlDocument;

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(xmlNode* node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const XmlElement& o) const { return m_node == o.m_node; }
    xmlNode* raw() const { return m_node; }

    // Qualified name as written ("prefix:local" or "local").
    QString name() const;
    QString localName() const;
    QString namespaceUri() const;
    QString prefix() const;

    // Concatenated text content of the element and its descendants.
    QString text() const;
    // Replaces all children by one text node (escaped by the library). A text
    // XML cannot carry (XmlText.h) throws XmlTextError and changes nothing;
    // so do the attribute setters, and the appending of an element whose name
    // is not an XML name.
    void setText(const QString& text);

    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name, const QString& fallback = {}) const;
    void setAttribute(const QString& name, const QString& value);
    // Attribute in a namespace, written with the prefix declared for it.
    void setAttributeNs(const QString& nsUri, const QString& name, const QString& value);
    void removeAttribute(const QString& name);
    // Attributes in document order as (qualified name, value).
    QList<QPair<QString, QString>> attributes() const;

    XmlElement parent() const;
    XmlElement firstChild() const;                   // first child element
    XmlElement firstChild(const QString& name) const; // by qualified name, exact
    XmlElement firstChildByLocalName(const QString& localName) const;
    XmlElement nextSibling() const;                  // next sibling element
    XmlElement nextSibling(const QString& name) const;
    QList<XmlElement> children() const;
    QList<XmlElement> children(const QString& name) const;
    int childCount() const;

    // Appends a new child element. With nsUri the element is placed in that
    // namespace, using a prefix already declared in scope when there is one.
    XmlElement appendChild(const QString& name);
    XmlElement appendChildNs(const QString& nsUri, const QString& name);
    // Find the first child of that name or append it.
    XmlElement findOrAddChild(const QString& name);
    // Moves or copies an element (from any document) under this one.
    XmlElement appendCopy(const XmlElement& other);
    // Unlinks and frees this element; the handle becomes null.
    void remove();
    void removeChildren();

    // Declares xmlns:prefix (or the default namespace when prefix is empty).
    void declareNamespace(const QString& prefix, const QString& uri);
    // Puts this element into a namespace declared in scope.
    bool setNamespace(const QString& uri);

    // The element and its subtree serialised as UTF-8.
    QByteArray toUtf8(bool indent = false) const;

private:
    xmlNode* m_node = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // A new document (version 1.0, encoding UTF-8) with the given root element.
    static XmlDocument create(const QString& rootName, const QString& nsUri = {});
    // Parses text with libxml2's limits on sizes and depth; no network access,
    // no entity substitution, and a document with a document type declaration
    // (DOCTYPE) is refused before the declaration is read. So is a document
    // with a text or attribute value longer than the writers take
    // (MaxTextLength, XmlText.h): whatever opens can be saved again. On
    // failure the returned document is null and *error holds libxml2's
    // message (for these two refusals a Polish one). Before the parser
    // sees it, the text is checked against the limits (XmlLimits.h): a
    // document beyond them is refused with a Polish message and no tree is
    // built. The first form uses the default limits.
    static XmlDocument parse(const QByteArray& utf8, QString* error = nullptr, bool keepBlanks = true);
    static XmlDocument parse(const QByteArray& utf8, const XmlLimits& limits, QString* error = nullptr,
                             bool keepBlanks = true);
    static XmlDocument parseFile(const QString& path, QString* error = nullptr);

    bool isNull() const { return m_doc == nullptr; }
    xmlDoc* raw() const { return m_doc; }
    XmlDocument clone() const;

    XmlElement root() const;
    void setRoot(const XmlElement& element);

    // Whole document as UTF-8 text with the XML declaration.
    QByteArray toUtf8(bool indent = false) const;
    QString toString(bool indent = false) const { return QString::fromUtf8(toUtf8(indent)); }

    // XPath 1.0 over the document; prefixes are bound by ns (prefix -> uri).
    QList<XmlElement> select(const QString& xpath, const QMap<QString, QString>& ns = {},
                             const XmlElement& context = {}) const;
    QString selectString(const QString& xpath, const QMap<QString, QString>& ns = {},
                         const XmlElement& context = {}) const;

    enum class C14n { Inclusive10, Exclusive10, Inclusive11 };
    // Canonical form of the document, or of the subtree of one element.
    QByteArray canonical(C14n mode = C14n::Inclusive10, bool withComments = false,
                         const XmlElement& subtree = {}) const;

private:
    explicit XmlDocument(xmlDoc* doc) : m_doc(doc) {}
    xmlDoc* m_doc = nullptr;
};

// A compiled W3C XML Schema. Imports and includes resolve relative to the file,
// and through an XML catalog when one is given.
class XmlSchema {
public:
    XmlSchema();
    ~XmlSchema();
    XmlSchema(const XmlSchema&) = delete;
    XmlSchema& operator=(const XmlSchema&) = delete;

    bool load(const QString& path, QString* error = nullptr);
    bool isValid() const;
    // Validates a whole document; errors are collected one message per line.
    bool validate(const XmlDocument& doc, QStringList* errors = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Adds an OASIS catalog file used to resolve schema locations (no network).
void loadCatalog(const QString& path);

} // namespace zen::xml
