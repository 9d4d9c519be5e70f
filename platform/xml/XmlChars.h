#pragma once
// Text between libxml2 and Qt, for the units that work on libxml2's trees
// directly. libxml2 keeps UTF-8 in xmlChar strings, and the strings and
// document dumps it hands out are the caller's to free.
#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

namespace zen::xml::chars {

inline const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
inline const xmlChar* X(const QByteArray& s) { return reinterpret_cast<const xmlChar*>(s.constData()); }

inline QString Q(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Takes over a string that libxml2 allocated.
inline QString QTake(xmlChar* s)
{
    QString r = Q(s);
    if (s)
        xmlFree(s);
    return r;
}

// The document as UTF-8 bytes, indented when asked.
inline QByteArray DumpDocument(xmlDoc* doc, bool indent)
{
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &size, "UTF-8", indent ? 1 : 0);
    QByteArray out(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return out;
}

} // namespace zen::xml::chars
