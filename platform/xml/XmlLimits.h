#pragma once
// Bounds on what a document read from outside may hold, checked on its text
// before a parser builds anything of it. libxml2 compares every attribute of
// an element with all the attributes before it, so one element of a few
// hundred thousand attributes keeps it busy for half an hour, well within
// the size of an ordinary answer; and a document of millions of tiny
// elements grows a tree many times its size. The check reads the text once,
// keeps nothing of it and refuses such a document in a fraction of a second
// with a Polish message, before any parser of this layer sees it.
#include "XmlText.h"

#include <QByteArrayView>
#include <QString>

namespace zen::xml {

struct XmlLimits {
    // Attributes of one element, namespace declarations included.
    int attributesPerElement = 256;
    // Elements of the whole document.
    qsizetype elements = 1'000'000;
    // Levels of elements: 1 for a document of its root alone.
    int depth = 64;
    // Characters (UTF-16 units) of one element's own text, CDATA included,
    // or of one attribute value.
    qsizetype textLength = MaxTextLength;
};

struct XmlShapeCheck {
    // Why the document is refused; empty when it is within the limits.
    QString refusal;
    // How much of the text a parser may be given: all of it, or, when the
    // check met markup it cannot follow (a document type declaration, or
    // text that is not well-formed XML), a short way past that place, so
    // that the parser reports what it finds there and reads nothing beyond.
    qsizetype readable = 0;
    // Whether the text was cut short for the parser.
    bool cut = false;
};

// Checks the document against the limits without building anything. The
// text is taken as UTF-8 (or another encoding whose markup is ASCII: the
// lengths of texts are then only estimated, and are checked again on the tree).
XmlShapeCheck CheckXmlShape(QByteArrayView text, const XmlLimits& limits);

} // namespace zen::xml
