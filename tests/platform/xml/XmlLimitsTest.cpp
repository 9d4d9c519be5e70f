// The bounds on a document's shape, checked before either parser builds
// anything: hostile documents are refused with a Polish message, every
// well-formed document within the bounds reads as before, and one the check
// cannot follow is left to the parser's own message.
#include "HostileDocuments.h"
#include "XmlDom.h"
#include "XmlLimits.h"
#include "XmlStream.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace zen::xml;

namespace {

struct Counter : XmlStreamHandler {
    int elements = 0;
    void startElement(const XmlStreamElement&) override { ++elements; }
};

TEST(XmlLimits, HostileDocumentsAreRefusedByBothParsersBeforeAnythingIsBuilt)
{
    for (const auto& [what, xml, refusal] : zen::test::HostileDocuments()) {
        QString error;
        EXPECT_TRUE(XmlDocument::parse(xml, &error).isNull()) << what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(refusal))) << what << ": " << error.toStdString();

        Counter counter;
        XmlStreamReader reader(counter);
        EXPECT_FALSE(reader.parse(xml)) << what;
        EXPECT_TRUE(reader.errorMessage().contains(QString::fromUtf8(refusal)))
            << what << ": " << reader.errorMessage().toStdString();
        EXPECT_EQ(counter.elements, 0) << what;
    }
}

TEST(XmlLimits, TheMessagesNameTheLimitAndTheLine)
{
    XmlLimits limits;
    limits.attributesPerElement = 3;
    limits.elements = 5;
    limits.depth = 3;
    limits.textLength = 10;
    const struct {
        const char* what;
        QByteArray xml;
        QString refusal;
    } cases[] = {
        { "attributes", "<r>\n<e a=\"\" b=\"\"\n c=\"\" d=\"\"/></r>",
          QStringLiteral("Dokument zawiera element o więcej niż 3 atrybutach (wiersz 2); program nie przyjmuje takich "
                         "dokumentów.") },
        { "elements", "<r><e/><e/><e/><e/><e/></r>",
          QStringLiteral("Dokument zawiera więcej niż 5 elementów; program nie przyjmuje takich dokumentów.") },
        { "depth", "<r>\n<a>\n<b><c/></b></a></r>",
          QStringLiteral("Dokument zawiera elementy zagnieżdżone na więcej niż 3 poziomach (wiersz 3); program nie "
                         "przyjmuje takich dokumentów.") },
        { "text in runs", "<r>\n<e>12345<x/>67<![CDATA[890]]>1</e></r>",
          QStringLiteral("Dokument zawiera tekst dłuższy niż 10 znaków (wiersz 2).") },
        { "attribute value", "<r><e a='12345678901'/></r>",
          QStringLiteral("Dokument zawiera tekst dłuższy niż 10 znaków (wiersz 1).") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckXmlShape(c.xml, limits).refusal, c.refusal) << c.what;
        QString error;
        EXPECT_TRUE(XmlDocument::parse(c.xml, limits, &error).isNull()) << c.what;
        EXPECT_EQ(error, c.refusal) << c.what;
    }
}

// Texts are counted as the parser gives them: a reference is one character
// (two beyond the Basic Multilingual Plane), a line end one, a Polish letter
// one; so a document exactly at the limits reads.
TEST(XmlLimits, DocumentsAtTheLimitsRead)
{
    XmlLimits limits;
    limits.attributesPerElement = 3;
    limits.elements = 4;
    limits.depth = 3;
    limits.textLength = 10;
    const QList<QPair<const char*, QByteArray>> within{
        { "every limit reached",
          "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <a b='1' c='2' d='3' e='4'/> -->\n"
          "<r a=\"&amp;&lt;>\" b='\"' c=\"&#x1F600;12345678\"><a><b>żółćżółćżó</b></a>"
          "<?pi <x y='1' z='2' w='3' v='4'?><c><![CDATA[<a b c d>]]></c></r>\n" },
        { "line ends", "<r>\r\n12345678\r\n</r>" },
        { "references", "<r>&amp;&#10;&#x41;&lt;&gt;&quot;&apos;&#65;&#x10000;</r>" },
    };
    for (const auto& [what, xml] : within) {
        EXPECT_TRUE(CheckXmlShape(xml, limits).refusal.isEmpty()) << what;
        QString error;
        EXPECT_FALSE(XmlDocument::parse(xml, limits, &error).isNull()) << what << ": " << error.toStdString();
    }
    EXPECT_FALSE(CheckXmlShape("<r>&#x10000;&#x10000;&#x10000;&#x10000;&#x10000;x</r>", limits).refusal.isEmpty());
}

// Markup the check cannot follow is the parser's to report: it is given
// only a short way past it, so nothing after it is read, and a document cut
// there is never taken for a whole one.
TEST(XmlLimits, WhatTheCheckCannotFollowIsLeftToTheParser)
{
    const QList<QPair<const char*, QByteArray>> broken{
        { "unclosed attribute", "<r><e a=\"1/></r>" },
        { "no value", "<r><e a/></r>" },
        { "text after the root", "<r/>x<e" + zen::test::ManyAttributes() + "/>" },
        { "element after the root", "<r/><e" + zen::test::ManyAttributes() + "/>" },
        { "markup declaration", "<r><!ELEMENT e ANY><e" + zen::test::ManyAttributes() + "/></r>" },
        { "attributes after a broken one", "<r><e a=\"1\"b=\"2\"" + zen::test::ManyAttributes() + "/></r>" },
        { "a nameless start", "<r>< e" + zen::test::ManyAttributes() + "/></r>" },
    };
    for (const auto& [what, xml] : broken) {
        const XmlShapeCheck shape = CheckXmlShape(xml, XmlLimits());
        EXPECT_TRUE(shape.refusal.isEmpty()) << what;
        EXPECT_LT(shape.readable, 2048) << what;
        QString error;
        EXPECT_TRUE(XmlDocument::parse(xml, &error).isNull()) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
        Counter counter;
        XmlStreamReader reader(counter);
        EXPECT_FALSE(reader.parse(xml)) << what;
        EXPECT_FALSE(reader.errorMessage().isEmpty()) << what;
    }
    // The parser's own words for a plain mistake, as before.
    QString error;
    XmlDocument::parse("<r><e></r>", &error);
    EXPECT_TRUE(error.contains(QStringLiteral("mismatch"))) << error.toStdString();
}

// The dictionaries are read as a stream of hundreds of thousands of rows:
// the stream's limit on elements is above them, the tree's below.
TEST(XmlLimits, StreamsTakeMoreElementsThanTrees)
{
    const QByteArray rows = "<r>" + QByteArray("<e/>").repeated(1'500'000) + "</r>";
    Counter counter;
    XmlStreamReader reader(counter);
    EXPECT_TRUE(reader.parse(rows)) << reader.errorMessage().toStdString();
    EXPECT_EQ(counter.elements, 1'500'001);
    QString error;
    EXPECT_TRUE(XmlDocument::parse(rows, &error).isNull());
    EXPECT_EQ(error, QStringLiteral("Dokument zawiera więcej niż %1 elementów; program nie przyjmuje takich dokumentów.")
                         .arg(QLocale(QLocale::Polish, QLocale::Poland).toString(1'000'000)));
}

} // namespace
