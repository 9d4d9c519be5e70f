// The bounds on a document's shape checked before either parser builds
// anything, under small limits that the inputs reach: a document that
// passes never holds more attributes on one element (namespace declarations
// included), more elements or deeper nesting than the limits, and a refused
// one reaches neither parser.
#include "FuzzSupport.h"
#include "XmlDom.h"
#include "XmlLimits.h"
#include "XmlStream.h"

#include <libxml/tree.h>

namespace {

zen::xml::XmlLimits SmallLimits()
{
    zen::xml::XmlLimits limits;
    limits.attributesPerElement = 8;
    limits.elements = 200;
    limits.depth = 12;
    limits.textLength = 2000;
    return limits;
}

struct Shape {
    qsizetype elements = 0;
    int deepest = 0;
    int mostAttributes = 0;
};

// Walks each sibling and recurses into its children with depth one higher, so a root holding one
// child gives deepest 2; namespace declarations are added to the attribute count, as the limit
// counts them.
void measure(xmlNode* node, int depth, Shape& shape)
{
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        ++shape.elements;
        shape.deepest = std::max(shape.deepest, depth);
        int attributes = 0;
        for (xmlAttr* a = n->properties; a; a = a->next)
            ++attributes;
        for (xmlNs* ns = n->nsDef; ns; ns = ns->next)
            ++attributes;
        shape.mostAttributes = std::max(shape.mostAttributes, attributes);
        measure(n->children, depth + 1, shape);
    }
}

// Counts start events, so a refused document can be shown to reach no handler at all.
struct Counter : zen::xml::XmlStreamHandler {
    int elements = 0;
    void startElement(const zen::xml::XmlStreamElement&) override { ++elements; }
};

} // namespace

// Runs once, before any input is tried.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = zen::fuzz::Bytes(data, size);
    const zen::xml::XmlLimits limits = SmallLimits();
    const zen::xml::XmlShapeCheck check = zen::xml::CheckXmlShape(input, limits);
    // A refused document must leave readable at 0; an accepted one may not claim more readable
    // bytes than the input has.
    zen::fuzz::Require(check.refusal.isEmpty() ? check.readable <= input.size() : check.readable == 0,
                       "a refused document is given to no parser");

    QString error;
    const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(input, limits, &error);
    // With a refusal, the DOM parser must give no document and exactly the check's refusal text as
    // its error.
    if (!check.refusal.isEmpty())
        zen::fuzz::Require(doc.isNull() && error == check.refusal, "a refusal is the parser's message");
    if (!doc.isNull()) {
        // cut marks a document the check could not follow to its end, which must then fail to
        // parse.
        zen::fuzz::Require(!check.cut, "a document the check could not follow does not read");
        Shape shape;
        // The root is counted at depth 1, so a root alone gives deepest 1.
        measure(xmlDocGetRootElement(doc.raw()), 1, shape);
        zen::fuzz::Require(shape.mostAttributes <= limits.attributesPerElement, "attributes within the limit",
                           QString::number(shape.mostAttributes));
        zen::fuzz::Require(shape.elements <= limits.elements, "elements within the limit");
        zen::fuzz::Require(shape.deepest <= limits.depth, "nesting within the limit");
    }

    Counter counter;
    zen::xml::XmlStreamReader reader(counter);
    reader.setLimits(limits);
    // The streaming reader gets the same limits; its result is only checked when the check refused
    // the input.
    const bool streamed = reader.parse(input);
    if (!check.refusal.isEmpty())
        zen::fuzz::Require(!streamed && counter.elements == 0, "a refused document reaches no handler");
    return 0;
}
