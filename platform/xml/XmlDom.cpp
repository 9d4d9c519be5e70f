#include "XmlDom.h"

#include "XmlChars.h"
#include "XmlDoctype.h"
#include "XmlLimits.h"
#include "XmlText.h"

#include <libxml/c14n.h>
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QFile>
#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace zen::xml {

using namespace chars;

namespace {

void ensureInit()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

QString qualified(const xmlNode* n)
{
    if (n->ns && n->ns->prefix)
        return Q(n->ns->prefix) + QLatin1Char(':') + Q(n->name);
    return Q(n->name);
}

bool isElement(const xmlNode* n) { return n && n->type == XML_ELEMENT_NODE; }

xmlNode* nextElement(xmlNode* n)
{
    while (n && !isElement(n))
        n = n->next;
    return n;
}

// A name or short text as NUL-terminated UTF-8, kept on the stack when it is
// short and all ASCII (the elements' names and most values of a document):
// a document is built of a few thousand of them.
class Utf8 {
public:
    explicit Utf8(QStringView text)
    {
        const qsizetype n = text.size();
        if (n < qsizetype(sizeof m_small)) {
            const char16_t* p = text.utf16();
            qsizetype i = 0;
            for (; i < n && p[i] < 0x80; ++i)
                m_small[i] = char(p[i]);
            if (i == n) {
                m_small[n] = '\0';
                m_data = m_small;
                m_size = n;
                return;
            }
        }
        m_heap = text.toUtf8();
        m_data = m_heap.constData();
        m_size = m_heap.size();
    }
    Utf8(const Utf8&) = delete;
    Utf8& operator=(const Utf8&) = delete;

    const char* data() const { return m_data; }
    const xmlChar* x() const { return reinterpret_cast<const xmlChar*>(m_data); }
    qsizetype size() const { return m_size; }

private:
    char m_small[96];
    QByteArray m_heap;
    const char* m_data = nullptr;
    qsizetype m_size = 0;
};

// Whether the text is an ASCII name without a colon that XML takes (letters,
// digits, "_", "-" and ".", not starting with a digit, "-" or "."): the
// elements' names, checked without asking the library.
bool isAsciiNcName(const char* s, qsizetype n)
{
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (n == 0 || !letter(s[0]))
        return false;
    for (qsizetype i = 1; i < n; ++i) {
        const char c = s[i];
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.')
            return false;
    }
    return true;
}

// Splits "p:local" and looks the prefix up in scope.
xmlNs* resolvePrefix(xmlNode* scope, const QString& qname, QByteArray* local)
{
    // Split as UTF-8: a colon is one byte there and never part of another
    // character's bytes.
    QByteArray utf8 = qname.toUtf8();
    const qsizetype colon = utf8.indexOf(':');
    if (colon < 0) {
        *local = std::move(utf8);
        return nullptr;
    }
    *local = utf8.mid(colon + 1);
    utf8.truncate(colon);
    return xmlSearchNs(scope->doc, scope, X(utf8));
}

// Element names come from the program, but some are built from keys its
// callers choose: a name that is no XML name would make the document unreadable.
void requireElementName(const QString& name, const char* local, qsizetype size)
{
    if (isAsciiNcName(local, size))
        return;
    if (size == 0 || xmlValidateNCName(X(local), 0) != 0)
        throw XmlTextError(QStringLiteral("Nazwa \"%1\" nie jest poprawną nazwą elementu XML.").arg(name));
}

void requireElementName(const QString& name, const QByteArray& local)
{
    requireElementName(name, local.constData(), local.size());
}

struct ErrorSink {
    QStringList messages;
    static void handler(void* ctx, const xmlError* err)
    {
        auto* self = static_cast<ErrorSink*>(ctx);
        if (err && err->message)
            self->messages << QString::fromUtf8(err->message).trimmed()
                                  + (err->line > 0 ? QStringLiteral(" (line %1)").arg(err->line) : QString());
    }
};

} // namespace

// ---- XmlElement ---------------------------------------------------------

QString XmlElement::name() const { return m_node ? qualified(m_node) : QString(); }
QString XmlElement::localName() const { return m_node ? Q(m_node->name) : QString(); }
QString XmlElement::namespaceUri() const { return m_node && m_node->ns ? Q(m_node->ns->href) : QString(); }
QString XmlElement::prefix() const { return m_node && m_node->ns ? Q(m_node->ns->prefix) : QString(); }

QString XmlElement::text() const { return m_node ? QTake(xmlNodeGetContent(m_node)) : QString(); }

void XmlElement::setText(const QString& text)
{
    if (!m_node)
        return;
    RequireStorableText(text);
    removeChildren();
    // The text is stored as is; escaping happens when serialising.
    const Utf8 utf8(text);
    xmlAddChild(m_node, xmlNewDocTextLen(m_node->doc, utf8.x(), int(utf8.size())));
}

bool XmlElement::hasAttribute(const QString& name) const
{
    if (!m_node)
        return false;
    QByteArray local;
    if (xmlNs* ns = resolvePrefix(m_node, name, &local))
        return xmlHasNsProp(m_node, X(local), ns->href) != nullptr;
    return xmlHasProp(m_node, X(name.toUtf8())) != nullptr;
}

QString XmlElement::attribute(const QString& name, const QString& fallback) const
{
    if (!m_node)
        return fallback;
    QByteArray local;
    xmlChar* v = nullptr;
    if (xmlNs* ns = resolvePrefix(m_node, name, &local))
        v = xmlGetNsProp(m_node, X(local), ns->href);
    else
        v = xmlGetNoNsProp(m_node, X(name.toUtf8()));
    if (!v)
        return fallback;
    return QTake(v);
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    if (!m_node)
        return;
    RequireStorableText(value);
    QByteArray local;
    if (xmlNs* ns = resolvePrefix(m_node, name, &local))
        xmlSetNsProp(m_node, ns, X(local), X(value.toUtf8()));
    else
        xmlSetProp(m_node, X(name.toUtf8()), X(value.toUtf8()));
}

void XmlElement::setAttributeNs(const QString& nsUri, const QString& name, const QString& value)
{
    if (!m_node)
        return;
    RequireStorableText(value);
    xmlNs* ns = xmlSearchNsByHref(m_node->doc, m_node, X(nsUri.toUtf8()));
    const QString local = name.contains(QLatin1Char(':')) ? name.section(QLatin1Char(':'), 1) : name;
    xmlSetNsProp(m_node, ns, X(local.toUtf8()), X(value.toUtf8()));
}

void XmlElement::removeAttribute(const QString& name)
{
    if (!m_node)
        return;
    QByteArray local;
    xmlAttr* a = nullptr;
    if (xmlNs* ns = resolvePrefix(m_node, name, &local))
        a = xmlHasNsProp(m_node, X(local), ns->href);
    else
        a = xmlHasProp(m_node, X(name.toUtf8()));
    if (a)
        xmlRemoveProp(a);
}

QList<QPair<QString, QString>> XmlElement::attributes() const
{
    QList<QPair<QString, QString>> out;
    if (!m_node)
        return out;
    for (xmlAttr* a = m_node->properties; a; a = a->next) {
        QString n = a->ns && a->ns->prefix ? Q(a->ns->prefix) + QLatin1Char(':') + Q(a->name) : Q(a->name);
        out.append({ n, QTake(xmlNodeListGetString(m_node->doc, a->children, 1)) });
    }
    return out;
}

XmlElement XmlElement::parent() const
{
    return XmlElement(m_node && isElement(m_node->parent) ? m_node->parent : nullptr);
}

XmlElement XmlElement::firstChild() const
{
    return XmlElement(m_node ? nextElement(m_node->children) : nullptr);
}

XmlElement XmlElement::firstChild(const QString& name) const
{
    // The names are compared as UTF-8, without making a text of each child's
    // name: a document's element holds a hundred children, and it is
    // searched once for every child a builder adds.
    if (!m_node)
        return {};
    const Utf8 wanted(name);
    const char* whole = wanted.data();
    if (std::memchr(whole, '\0', size_t(wanted.size())))
        return {};
    // An unprefixed child matches the whole name; a prefixed one
    // "prefix:name", its local name compared first, as most children differ
    // there.
    const char* colonAt = static_cast<const char*>(std::memchr(whole, ':', size_t(wanted.size())));
    const qsizetype colon = colonAt ? colonAt - whole : -1;
    const char* local = colonAt ? colonAt + 1 : nullptr;
    // Names are short and mostly differ early: compared here, not by a call.
    auto same = [](const char* a, const char* b) {
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        return *a == *b;
    };
    for (xmlNode* c = nextElement(m_node->children); c; c = nextElement(c->next)) {
        const char* childName = reinterpret_cast<const char*>(c->name);
        if (c->ns && c->ns->prefix) {
            if (!local || !same(local, childName))
                continue;
            // The prefix is an XML name, which has no colon: it is all
            // before the first one.
            const char* prefix = reinterpret_cast<const char*>(c->ns->prefix);
            if (std::strncmp(whole, prefix, size_t(colon)) == 0 && prefix[colon] == '\0')
                return XmlElement(c);
        } else if (same(whole, childName)) {
            return XmlElement(c);
        }
    }
    return {};
}

XmlElement XmlElement::firstChildByLocalName(const QString& localName) const
{
    if (!m_node)
        return {};
    const QByteArray l = localName.toUtf8();
    for (xmlNode* c = nextElement(m_node->children); c; c = nextElement(c->next))
        if (xmlStrEqual(c->name, X(l)))
            return XmlElement(c);
    return {};
}

XmlElement XmlElement::nextSibling() const
{
    return XmlElement(m_node ? nextElement(m_node->next) : nullptr);
}

XmlElement XmlElement::nextSibling(const QString& name) const
{
    for (XmlElement e = nextSibling(); e; e = e.nextSibling())
        if (e.name() == name)
            return e;
    return {};
}

QList<XmlElement> XmlElement::children() const
{
    QList<XmlElement> out;
    for (XmlElement e = firstChild(); e; e = e.nextSibling())
        out.append(e);
    return out;
}

QList<XmlElement> XmlElement::children(const QString& name) const
{
    QList<XmlElement> out;
    for (XmlElement e = firstChild(); e; e = e.nextSibling())
        if (e.name() == name)
            out.append(e);
    return out;
}

int XmlElement::childCount() const
{
    int n = 0;
    for (XmlElement e = firstChild(); e; e = e.nextSibling())
        ++n;
    return n;
}

XmlElement XmlElement::appendChild(const QString& name)
{
    if (!m_node)
        return {};
    // Split as UTF-8: a colon is one byte there and never part of another
    // character's bytes. The prefix is looked up in scope.
    const Utf8 utf8(name);
    const char* whole = utf8.data();
    const char* colon = static_cast<const char*>(std::memchr(whole, ':', size_t(utf8.size())));
    const char* local = whole;
    xmlNs* ns = nullptr;
    if (colon) {
        const qsizetype n = colon - whole;
        QVarLengthArray<char, 32> prefix(n + 1);
        std::memcpy(prefix.data(), whole, size_t(n));
        prefix[n] = '\0';
        ns = xmlSearchNs(m_node->doc, m_node, X(prefix.constData()));
        local = colon + 1;
    }
    requireElementName(name, local, utf8.size() - (local - whole));
    xmlNode* c = xmlNewDocNode(m_node->doc, ns, X(local), nullptr);
    // An unprefixed child inherits the default namespace in scope, as a parser
    // would give it.
    if (!ns && !colon)
        c->ns = xmlSearchNs(m_node->doc, m_node, nullptr);
    return XmlElement(xmlAddChild(m_node, c));
}

XmlElement XmlElement::appendChildNs(const QString& nsUri, const QString& name)
{
    if (!m_node)
        return {};
    const QString local = name.contains(QLatin1Char(':')) ? name.section(QLatin1Char(':'), 1) : name;
    requireElementName(name, local.toUtf8());
    xmlNode* c = xmlNewDocNode(m_node->doc, nullptr, X(local.toUtf8()), nullptr);
    xmlAddChild(m_node, c);
    XmlElement e(c);
    if (!e.setNamespace(nsUri)) {
        // Not declared in scope: declare it on the new element.
        const QString prefix = name.contains(QLatin1Char(':')) ? name.section(QLatin1Char(':'), 0, 0) : QString();
        e.declareNamespace(prefix, nsUri);
        e.setNamespace(nsUri);
    }
    return e;
}

XmlElement XmlElement::findOrAddChild(const QString& name)
{
    XmlElement e = firstChild(name);
    return e ? e : appendChild(name);
}

XmlElement XmlElement::appendCopy(const XmlElement& other)
{
    if (!m_node || !other.m_node)
        return {};
    xmlNode* copy = xmlDocCopyNode(other.m_node, m_node->doc, 1);
    xmlNode* added = xmlAddChild(m_node, copy);
    xmlReconciliateNs(m_node->doc, added);
    return XmlElement(added);
}

void XmlElement::remove()
{
    if (!m_node)
        return;
    xmlUnlinkNode(m_node);
    xmlFreeNode(m_node);
    m_node = nullptr;
}

void XmlElement::removeChildren()
{
    if (!m_node)
        return;
    xmlNode* c = m_node->children;
    while (c) {
        xmlNode* next = c->next;
        xmlUnlinkNode(c);
        xmlFreeNode(c);
        c = next;
    }
}

void XmlElement::declareNamespace(const QString& prefix, const QString& uri)
{
    if (!m_node)
        return;
    xmlNewNs(m_node, X(uri.toUtf8()), prefix.isEmpty() ? nullptr : X(prefix.toUtf8()));
}

bool XmlElement::setNamespace(const QString& uri)
{
    if (!m_node)
        return false;
    xmlNs* ns = xmlSearchNsByHref(m_node->doc, m_node, X(uri.toUtf8()));
    if (!ns)
        return false;
    xmlSetNs(m_node, ns);
    return true;
}

QByteArray XmlElement::toUtf8(bool indent) const
{
    if (!m_node)
        return {};
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, m_node->doc, m_node, 0, indent ? 1 : 0);
    QByteArray out(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return out;
}

// ---- XmlDocument --------------------------------------------------------

XmlDocument::XmlDocument() { ensureInit(); }

XmlDocument::~XmlDocument()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept : m_doc(other.m_doc) { other.m_doc = nullptr; }

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        if (m_doc)
            xmlFreeDoc(m_doc);
        m_doc = other.m_doc;
        other.m_doc = nullptr;
    }
    return *this;
}

XmlDocument XmlDocument::create(const QString& rootName, const QString& nsUri)
{
    ensureInit();
    xmlDoc* doc = xmlNewDoc(X(QByteArrayLiteral("1.0")));
    doc->encoding = xmlStrdup(X(QByteArrayLiteral("UTF-8")));
    XmlDocument d(doc);
    const QString local = rootName.contains(QLatin1Char(':')) ? rootName.section(QLatin1Char(':'), 1) : rootName;
    xmlNode* root = xmlNewDocNode(doc, nullptr, X(local.toUtf8()), nullptr);
    xmlDocSetRootElement(doc, root);
    if (!nsUri.isEmpty()) {
        const QString prefix = rootName.contains(QLatin1Char(':')) ? rootName.section(QLatin1Char(':'), 0, 0) : QString();
        XmlElement r(root);
        r.declareNamespace(prefix, nsUri);
        r.setNamespace(nsUri);
    }
    return d;
}

namespace {

struct ParseState {
    bool doctype = false;
    int doctypeLine = 0;
};

// Called at "<!DOCTYPE", before the declaration's content is read.
void refuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto* state = static_cast<ParseState*>(ctxt->_private);
    state->doctype = true;
    state->doctypeLine = ctxt->input ? ctxt->input->line : 0;
    xmlStopParser(ctxt);
}

// UTF-16 units of a UTF-8 text, counted only when its bytes could exceed the limit.
qsizetype textLength(const xmlChar* text, qsizetype bytes)
{
    return bytes > MaxTextLength ? QString::fromUtf8(reinterpret_cast<const char*>(text), bytes).size() : bytes;
}

// The line of the first element whose text (its own text and CDATA nodes
// together) or one of whose attribute values is longer than the writers
// take: such a document would open but could not be saved again. 0 for none.
int overlongTextLine(xmlNode* element)
{
    for (xmlNode* e = element; e; e = e->next) {
        if (e->type != XML_ELEMENT_NODE)
            continue;
        qsizetype own = 0;
        for (xmlNode* c = e->children; c; c = c->next)
            if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
                own += textLength(c->content, xmlStrlen(c->content));
        for (xmlAttr* a = e->properties; a && own <= MaxTextLength; a = a->next)
            for (xmlNode* v = a->children; v; v = v->next)
                if (v->content && textLength(v->content, xmlStrlen(v->content)) > MaxTextLength)
                    own = MaxTextLength + 1;
        if (own > MaxTextLength)
            return std::max(1, int(xmlGetLineNo(e)));
        if (const int line = overlongTextLine(e->children))
            return line;
    }
    return 0;
}

} // namespace

XmlDocument XmlDocument::parse(const QByteArray& utf8, QString* error, bool keepBlanks)
{
    return parse(utf8, XmlLimits(), error, keepBlanks);
}

XmlDocument XmlDocument::parse(const QByteArray& utf8, const XmlLimits& limits, QString* error, bool keepBlanks)
{
    ensureInit();
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return XmlDocument();
    };
    if (utf8.size() > std::numeric_limits<int>::max())
        return refuse(QStringLiteral("document too large"));
    const XmlShapeCheck shape = CheckXmlShape(utf8, limits);
    if (!shape.refusal.isEmpty())
        return refuse(shape.refusal);
    ErrorSink sink;
    ParseState state;
    // Past markup the check could not follow the parser reads only a little:
    // enough to say what is wrong there.
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(utf8.constData(), int(shape.readable));
    if (!ctxt)
        return refuse(utf8.isEmpty() ? QStringLiteral("empty document") : QStringLiteral("out of memory"));
    // No DTD is loaded, no entity substituted, nothing fetched; the parser's
    // size and depth limits stay on.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (!keepBlanks)
        options |= XML_PARSE_NOBLANKS;
    xmlCtxtUseOptions(ctxt, options);
    ctxt->sax->internalSubset = &refuseDoctype;
    ctxt->_private = &state;
    xmlSetStructuredErrorFunc(&sink, reinterpret_cast<xmlStructuredErrorFunc>(&ErrorSink::handler));
    xmlParseDocument(ctxt);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlDoc* doc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    const bool wellFormed = ctxt->wellFormed && !state.doctype && !shape.cut;
    xmlFreeParserCtxt(ctxt);
    if (!doc || !wellFormed || !xmlDocGetRootElement(doc)) {
        if (doc)
            xmlFreeDoc(doc);
        if (state.doctype)
            return refuse(doctype::RefusalMessage(state.doctypeLine));
        return refuse(sink.messages.isEmpty() ? QStringLiteral("not a well-formed XML document")
                                              : sink.messages.join(QLatin1Char('\n')));
    }
    if (const int line = overlongTextLine(xmlDocGetRootElement(doc))) {
        xmlFreeDoc(doc);
        return refuse(QStringLiteral("Dokument zawiera tekst dłuższy niż %1 znaków (wiersz %2).")
                          .arg(QLocale(QLocale::Polish, QLocale::Poland).toString(MaxTextLength))
                          .arg(line));
    }
    return XmlDocument(doc);
}

XmlDocument XmlDocument::parseFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    return parse(f.readAll(), error);
}

XmlDocument XmlDocument::clone() const
{
    return XmlDocument(m_doc ? xmlCopyDoc(m_doc, 1) : nullptr);
}

XmlElement XmlDocument::root() const { return XmlElement(m_doc ? xmlDocGetRootElement(m_doc) : nullptr); }

void XmlDocument::setRoot(const XmlElement& element)
{
    if (!m_doc || element.isNull())
        return;
    xmlNode* old = xmlDocSetRootElement(m_doc, element.raw());
    if (old && old != element.raw())
        xmlFreeNode(old);
}

namespace {

// Writes a document as libxml2's serialiser writes it with the encoding
// UTF-8 (xmlDocDumpFormatMemoryEnc), for the trees the program builds:
// elements with their namespace declarations and attributes, and text. It
// is several times cheaper than the library's writer, which passes every
// piece through its output buffer and encoder. Any other node (a comment,
// CDATA, an entity reference ...) or a quote inside a namespace or the
// version makes it give up, and the library writes the document.
class TreeWriter {
public:
    bool document(const xmlDoc* doc, bool indent)
    {
        const char* version = doc->version ? reinterpret_cast<const char*>(doc->version) : "1.0";
        if (std::strchr(version, '"'))
            return false;
        for (const xmlNode* n = doc->children; n; n = n->next)
            if (n->type != XML_ELEMENT_NODE)
                return false;
        put("<?xml version=\"");
        put(version);
        put("\" encoding=\"UTF-8\"");
        if (doc->standalone == 0)
            put(" standalone=\"no\"");
        else if (doc->standalone == 1)
            put(" standalone=\"yes\"");
        put("?>\n");
        for (const xmlNode* n = doc->children; n; n = n->next) {
            if (!element(n, 0, indent))
                return false;
            put('\n');
        }
        return true;
    }

    // The text written.
    QByteArray take()
    {
        m_out.truncate(m_used);
        return std::move(m_out);
    }

private:
    // Room for n more bytes, and where they go.
    char* room(qsizetype n)
    {
        if (m_used + n > m_out.size())
            m_out.resize(std::max(m_out.size() * 2, m_used + n + 4096));
        return m_out.data() + m_used;
    }
    void put(const char* s, qsizetype n)
    {
        std::memcpy(room(n), s, size_t(n));
        m_used += n;
    }
    void put(const char* s) { put(s, qsizetype(std::strlen(s))); }
    void put(const xmlChar* s) { put(reinterpret_cast<const char*>(s)); }
    void put(char c)
    {
        *room(1) = c;
        ++m_used;
    }

    // Two spaces a level, up to the library's limit of sixty.
    void indentTo(int level)
    {
        const qsizetype n = qsizetype(std::min(level, 30)) * 2;
        std::memset(room(n), ' ', size_t(n));
        m_used += n;
    }

    void qualifiedName(const xmlNs* ns, const xmlChar* name)
    {
        if (ns && ns->prefix) {
            put(ns->prefix);
            put(':');
        }
        put(name);
    }

    // Text: &, < and > escaped, and a carriage return as a reference; an
    // attribute value also the quote and the white space but the blank.
    template <bool Attribute>
    void escaped(const xmlChar* s)
    {
        const char* p = reinterpret_cast<const char*>(s);
        const char* run = p;
        for (; *p; ++p) {
            const char c = *p;
            if (c != '<' && c != '>' && c != '&' && c != '\r' && (!Attribute || (c != '"' && c != '\n' && c != '\t')))
                continue;
            put(run, p - run);
            switch (c) {
            case '<': put("&lt;", 4); break;
            case '>': put("&gt;", 4); break;
            case '&': put("&amp;", 5); break;
            case '\r': put("&#13;", 5); break;
            case '"': put("&quot;", 6); break;
            case '\n': put("&#10;", 5); break;
            default: put("&#9;", 4); break;
            }
            run = p + 1;
        }
        put(run, p - run);
    }

    bool element(const xmlNode* e, int level, bool format)
    {
        if (format && level > 0)
            indentTo(level);
        put('<');
        qualifiedName(e->ns, e->name);
        for (const xmlNs* ns = e->nsDef; ns; ns = ns->next) {
            if (ns->type != XML_LOCAL_NAMESPACE || !ns->href)
                continue;
            if (ns->prefix && std::strcmp(reinterpret_cast<const char*>(ns->prefix), "xml") == 0)
                continue;
            if (std::strchr(reinterpret_cast<const char*>(ns->href), '"'))
                return false;
            if (ns->prefix) {
                put(" xmlns:", 7);
                put(ns->prefix);
            } else {
                put(" xmlns", 6);
            }
            put("=\"", 2);
            put(ns->href);
            put('"');
        }
        for (const xmlAttr* a = e->properties; a; a = a->next) {
            put(' ');
            qualifiedName(a->ns, a->name);
            put("=\"", 2);
            for (const xmlNode* v = a->children; v; v = v->next) {
                if (v->type != XML_TEXT_NODE || v->name != xmlStringText)
                    return false;
                if (v->content)
                    escaped<true>(v->content);
            }
            put('"');
        }
        if (!e->children) {
            put("/>", 2);
            return true;
        }
        // An element holding text is written as it stands, without line
        // breaks or indenting, down to its end.
        bool childFormat = format;
        for (const xmlNode* c = e->children; c; c = c->next) {
            if (c->type == XML_TEXT_NODE)
                childFormat = false;
            else if (c->type != XML_ELEMENT_NODE)
                return false;
        }
        put('>');
        if (childFormat)
            put('\n');
        for (const xmlNode* c = e->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) {
                if (!element(c, level + 1, childFormat))
                    return false;
            } else if (c->name != xmlStringText) {
                return false;
            } else if (c->content) {
                escaped<false>(c->content);
            }
            if (childFormat)
                put('\n');
        }
        if (childFormat)
            indentTo(level);
        put("</", 2);
        qualifiedName(e->ns, e->name);
        put('>');
        return true;
    }

    QByteArray m_out;
    qsizetype m_used = 0;
};

} // namespace

QByteArray XmlDocument::toUtf8(bool indent) const
{
    if (!m_doc)
        return {};
    TreeWriter writer;
    if (writer.document(m_doc, indent))
        return writer.take();
    return chars::DumpDocument(m_doc, indent);
}

namespace {

struct XPathResult {
    xmlXPathContextPtr ctx = nullptr;
    xmlXPathObjectPtr obj = nullptr;
    ~XPathResult()
    {
        if (obj)
            xmlXPathFreeObject(obj);
        if (ctx)
            xmlXPathFreeContext(ctx);
    }
};

bool evaluate(xmlDoc* doc, const QString& xpath, const QMap<QString, QString>& ns, const XmlElement& context,
              XPathResult& r)
{
    if (!doc)
        return false;
    r.ctx = xmlXPathNewContext(doc);
    if (!r.ctx)
        return false;
    for (auto it = ns.begin(); it != ns.end(); ++it)
        xmlXPathRegisterNs(r.ctx, X(it.key().toUtf8()), X(it.value().toUtf8()));
    if (context)
        r.ctx->node = context.raw();
    r.obj = xmlXPathEvalExpression(X(xpath.toUtf8()), r.ctx);
    return r.obj != nullptr;
}

} // namespace

QList<XmlElement> XmlDocument::select(const QString& xpath, const QMap<QString, QString>& ns,
                                      const XmlElement& context) const
{
    QList<XmlElement> out;
    XPathResult r;
    if (!evaluate(m_doc, xpath, ns, context, r) || r.obj->type != XPATH_NODESET || !r.obj->nodesetval)
        return out;
    for (int i = 0; i < r.obj->nodesetval->nodeNr; ++i) {
        xmlNode* n = r.obj->nodesetval->nodeTab[i];
        if (isElement(n))
            out.append(XmlElement(n));
    }
    return out;
}

QString XmlDocument::selectString(const QString& xpath, const QMap<QString, QString>& ns,
                                  const XmlElement& context) const
{
    XPathResult r;
    if (!evaluate(m_doc, xpath, ns, context, r))
        return {};
    return QTake(xmlXPathCastToString(r.obj));
}

namespace {

// Visibility callback for canonicalising one subtree: the element, its
// descendants, their attributes and the namespaces in scope.
int inSubtree(void* user, xmlNode* node, xmlNode* parent)
{
    auto* top = static_cast<xmlNode*>(user);
    xmlNode* n = (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
    for (; n; n = n->parent)
        if (n == top)
            return 1;
    return 0;
}

} // namespace

QByteArray XmlDocument::canonical(C14n mode, bool withComments, const XmlElement& subtree) const
{
    if (!m_doc)
        return {};
    int m = XML_C14N_1_0;
    if (mode == C14n::Exclusive10)
        m = XML_C14N_EXCLUSIVE_1_0;
    else if (mode == C14n::Inclusive11)
        m = XML_C14N_1_1;
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(nullptr);
    int rc = 0;
    if (subtree)
        rc = xmlC14NExecute(m_doc, &inSubtree, subtree.raw(), m, nullptr, withComments ? 1 : 0, out);
    else
        rc = xmlC14NDocSaveTo(m_doc, nullptr, m, nullptr, withComments ? 1 : 0, out);
    QByteArray result;
    if (rc >= 0)
        result = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)),
                            int(xmlOutputBufferGetSize(out)));
    xmlOutputBufferClose(out);
    return result;
}

// ---- XmlSchema ----------------------------------------------------------

struct XmlSchema::Impl {
    xmlSchemaPtr schema = nullptr;
    ~Impl()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
};

XmlSchema::XmlSchema() : d(std::make_unique<Impl>()) { ensureInit(); }
XmlSchema::~XmlSchema() = default;

bool XmlSchema::load(const QString& path, QString* error)
{
    ErrorSink sink;
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(path.toLocal8Bit().constData());
    if (!pctx) {
        if (error)
            *error = QStringLiteral("cannot open schema %1").arg(path);
        return false;
    }
    xmlSchemaSetParserStructuredErrors(pctx, reinterpret_cast<xmlStructuredErrorFunc>(&ErrorSink::handler), &sink);
    xmlSchemaPtr s = xmlSchemaParse(pctx);
    xmlSchemaFreeParserCtxt(pctx);
    if (!s) {
        if (error)
            *error = sink.messages.join(QLatin1Char('\n'));
        return false;
    }
    if (d->schema)
        xmlSchemaFree(d->schema);
    d->schema = s;
    return true;
}

bool XmlSchema::isValid() const { return d->schema != nullptr; }

bool XmlSchema::validate(const XmlDocument& doc, QStringList* errors) const
{
    if (!d->schema || doc.isNull())
        return false;
    ErrorSink sink;
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(d->schema);
    xmlSchemaSetValidStructuredErrors(vctx, reinterpret_cast<xmlStructuredErrorFunc>(&ErrorSink::handler), &sink);
    const int rc = xmlSchemaValidateDoc(vctx, doc.raw());
    xmlSchemaFreeValidCtxt(vctx);
    if (errors)
        *errors = sink.messages;
    return rc == 0;
}

void loadCatalog(const QString& path)
{
    ensureInit();
    xmlLoadCatalog(path.toLocal8Bit().constData());
}

} // namespace zen::xml
