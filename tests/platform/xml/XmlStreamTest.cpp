/*
 * Tests the event-driven XML reader and the streaming writer, checking each against the other and
 * against the tree API. A Recorder handler turns each start, end and text run into one line, so a
 * test can compare the whole order of events at once. The reader is run over small documents, over
 * a long one that spans many input chunks, over broken documents, and over one with entity
 * declarations. On the writer side, the same node trees are built both through XmlElement and
 * through XmlStreamWriter, written whole or split into pieces, and the bytes must match the tree's
 * indented serialisation exactly.
 */
#include "XmlStream.h"

#include "XmlDom.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using namespace zen::xml;

namespace {

// Writes every event as one line, text runs joined, so a test compares the
// whole order of what the reader reported.
struct Recorder : XmlStreamHandler {
    // Finished lines in arrival order; each test compares the whole list against its expected
    // events.
    QStringList events;
    // Text pending since the last element event; one run may arrive over several characters()
    // calls, so the calls are joined here and emitted as a single "text" line.
    QString text;

    // Emits pending text as one line and clears it; an empty run adds no line. Tests call it once
    // more after parse() so nothing pending is left out of the comparison.
    void flushText()
    {
        if (!text.isEmpty())
            events << QStringLiteral("text %1").arg(text);
        text.clear();
    }
    void startElement(const XmlStreamElement& e) override
    {
        flushText();
        // Line form is "start <depth> <name>", with a prefixed name shown as prefix:local, e.g.
        // "start 2 p:f".
        QString line = QStringLiteral("start %1 %2").arg(e.depth()).arg(e.hasPrefix() ? e.prefix() + ':' + e.localName()
                                                                                         : e.localName());
        // Only the attributes id and kind are looked up, in this fixed order, so the line does not
        // depend on source attribute order; in the prefixed case p:id does not answer to "id" and
        // is missing from the line.
        for (const char* name : { "id", "kind" })
            if (e.hasAttribute(name))
                line += QStringLiteral(" %1=%2").arg(QLatin1String(name), e.attribute(name));
        events << line;
    }
    // The depth uses the same numbering as startElement, with the root at 1.
    void endElement(int depth) override
    {
        flushText();
        events << QStringLiteral("end %1").arg(depth);
    }
    // Each call's bytes are decoded on their own, so this relies on every call ending on a
    // character boundary, which LongDocumentCrossesChunkBoundaries checks.
    void characters(QByteArrayView utf8) override { text += QString::fromUtf8(utf8); }
};

} // namespace

TEST(XmlStream, ReportsElementsAttributesAndTextInOrder)
{
    struct Case {
        const char* xml;
        QStringList events;
    };
    // In the second case an escaped ampersand, a CDATA section and the character reference &#65;
    // all join the text of b into one line: "Łódź & <x>A".
    const Case cases[] = {
        { "<a/>", { "start 1 a", "end 1" } },
        { "<a><b id=\"7\">Łódź &amp; <![CDATA[<x>]]>&#65;</b><c/></a>",
          { "start 1 a", "start 2 b id=7", "text Łódź & <x>A", "end 2", "start 2 c", "end 2", "end 1" } },
        // Prefixed names report their prefix; a prefixed attribute is not the plain one.
        { "<r xmlns:p=\"urn:p\"><p:f p:id=\"1\" kind=\"k\"/></r>",
          { "start 1 r", "start 2 p:f kind=k", "end 2", "end 1" } },
        // Attribute values with references come out replaced.
        { "<r id=\"&lt;&#x142;&gt;\"/>", { "start 1 r id=<ł>", "end 1" } },
    };
    for (const Case& c : cases) {
        Recorder r;
        XmlStreamReader reader(r);
        EXPECT_TRUE(reader.parse(c.xml)) << c.xml << " " << reader.errorMessage().toStdString();
        // Flushes text that no element event followed before the comparison.
        r.flushText();
        EXPECT_EQ(r.events, c.events) << c.xml << "\n" << r.events.join('\n').toStdString();
        // A successful parse must leave no error message behind.
        EXPECT_TRUE(reader.errorMessage().isEmpty());
    }
}

TEST(XmlStream, LongDocumentCrossesChunkBoundaries)
{
    // Far longer than one chunk fed to the parser, with a multi-byte
    // character in every row so some fall across a boundary.
    QByteArray xml = "<rows>";
    // Rows take 21 to 25 bytes each (row 0 is 21, row 39999 is 25), so the document is close to a
    // megabyte.
    const int rows = 40000;
    for (int i = 0; i < rows; ++i)
        xml += "<row><v>" + QByteArray::number(i) + "ż</v></row>";
    xml += "</rows>";
    // Checks that each depth-3 value comes out in order as its index followed by ż, however its
    // text is split across calls.
    struct Collect : XmlStreamHandler {
        int depth3 = 0;
        QString text;
        bool inValue = false;
        bool allRight = true;
        int next = 0;
        void startElement(const XmlStreamElement& e) override
        {
            // Only text directly inside v (depth 3: rows 1, row 2, v 3) is collected; resetting
            // text at every start makes each value begin empty.
            inValue = e.depth() == 3;
            text.clear();
        }
        void endElement(int depth) override
        {
            if (depth == 3) {
                // A ż split between two chunks and decoded per call would not compare equal here;
                // allRight stays false once any row mismatches, and next counts the values seen.
                allRight = allRight && text == QString::number(next++) + QStringLiteral("ż");
                inValue = false;
            }
        }
        void characters(QByteArrayView utf8) override
        {
            if (inValue)
                text += QString::fromUtf8(utf8);
        }
    } c;
    XmlStreamReader reader(c);
    ASSERT_TRUE(reader.parse(xml));
    // next reaches rows only if every value element was ended exactly once.
    EXPECT_EQ(c.next, rows);
    EXPECT_TRUE(c.allRight);
}

TEST(XmlStream, BrokenDocumentsAreRefusedWithTheirLine)
{
    struct Case {
        const char* xml;
        int line;
    };
    const Case cases[] = {
        { "<a><b></a>", 1 },
        { "<a>\n<b>\n</c></a>", 3 },
        { "<a>&undefined;</a>", 1 },
        { "<a></a><b/>", 1 },
        { "", 0 },
    };
    for (const Case& c : cases) {
        Recorder r;
        XmlStreamReader reader(r);
        EXPECT_FALSE(reader.parse(c.xml)) << c.xml;
        if (c.line > 0) {
            EXPECT_FALSE(reader.errorMessage().isEmpty()) << c.xml;
            EXPECT_EQ(reader.errorLine(), c.line) << c.xml;
        }
    }
    // The reader can be used again after a failure.
    Recorder r;
    XmlStreamReader reader(r);
    // <a> is never closed, so this parse fails at end of input; the next parse on the same reader
    // must start clean, with the message empty and the line at 0.
    EXPECT_FALSE(reader.parse("<a>"));
    EXPECT_TRUE(reader.parse("<a/>"));
    EXPECT_TRUE(reader.errorMessage().isEmpty());
    EXPECT_EQ(reader.errorLine(), 0);
}

TEST(XmlStream, ExternalEntitiesAreNeitherFetchedNorExpanded)
{
    // A real file holding a known marker, so a reader that resolved the external entity would put
    // the marker into the events.
    QTemporaryDir dir;
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    secret.close();
    // Declares an external entity pointing at that file and an internal one with the text inner,
    // then uses them in content and in an attribute.
    const QByteArray xml = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret.fileName().toUtf8()
        + "\"><!ENTITY y \"inner\">]><a>&x;&y;<b id=\"&y;\"/></a>";
    Recorder r;
    XmlStreamReader reader(r);
    // The result is not checked: the test requires only that neither replacement text appears,
    // whether the parse succeeds or fails.
    reader.parse(xml);
    r.flushText();
    const QString all = r.events.join('\n');
    EXPECT_FALSE(all.contains(QStringLiteral("TOPSECRET"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("text inner"))) << all.toStdString();
}

namespace {

// A tree of elements with attributes, written both ways.
struct Node {
    QString name;
    // A list keeps the attributes in order, since both writers are given them in this order and
    // must produce the same bytes.
    QList<QPair<QString, QString>> attributes;
    QList<Node> children;
};

// The caller creates the element, since appendChild needs the name; this sets the attributes and
// recurses into the children.
void buildTree(const Node& n, XmlElement e)
{
    for (const auto& [name, value] : n.attributes)
        e.setAttribute(name, value);
    for (const Node& c : n.children)
        buildTree(c, e.appendChild(c.name));
}

// Mirrors buildTree call for call, so both serialisations describe the same tree.
void writeTree(const Node& n, XmlStreamWriter& w)
{
    w.startElement(n.name);
    for (const auto& [name, value] : n.attributes)
        w.attribute(name, value);
    for (const Node& c : n.children)
        writeTree(c, w);
    w.endElement();
}

// Builds a chain of 41 nested elements, L0 to L40, each with d set to its depth; the recursion
// stops at depth 40.
Node deepChain(int depth)
{
    Node n{ QStringLiteral("L%1").arg(depth), { { QStringLiteral("d"), QString::number(depth) } }, {} };
    if (depth < 40)
        n.children << deepChain(depth + 1);
    return n;
}

} // namespace

TEST(XmlStream, WriterWritesWhatTheTreeSerialiserWrites)
{
    // Every character that needs escaping, plus CR, LF and tab, which an attribute value keeps
    // through reading only when they are written as character references.
    const QString everyEscape = QStringLiteral("a&b<c>d\"e'f\r\ng\th");
    // Control characters XML carries, written as the tree serialiser writes them.
    const QString controls = QString(QChar(0x7f)) + QChar(0x85) + QStringLiteral("x\ty") + QChar(0xFFFD);
    const QString polish = QStringLiteral("Zażółć gęślą jaźń ŁÓDŹ € 😀 końcówka");
    const Node cases[] = {
        { "TfrxReport", {}, {} },
        { "TfrxReport", { { "Version", "6.0" }, { "Empty", "" } }, {} },
        { "TfrxReport",
          { { "ScriptText.Text", everyEscape } },
          { { "TfrxReportPage",
              { { "Name", "Page1" }, { "Memo", polish } },
              { { "TfrxMemoView", { { "Text", controls }, { "Left", "1,5" } }, {} },
                { "TfrxBand", {}, { { "TQvrCellString", { { "CellValue", "&amp;" } }, {} } } },
                { "TfrxShapeView", {}, {} } } },
            { "TfrxDataPage", {}, {} } } },
        // Past the depth where libxml2 stops indenting further.
        deepChain(0),
    };
    for (const Node& c : cases) {
        // The tree's indented UTF-8 output is the reference that both writer runs must match byte
        // for byte.
        XmlDocument doc = XmlDocument::create(c.name);
        buildTree(c, doc.root());
        XmlStreamWriter w;
        writeTree(c, w);
        EXPECT_EQ(w.finish(), doc.toUtf8(true));

        // The same with the root's children written apart as pieces and
        // put in, and a piece of the grandchildren inside the first child.
        XmlStreamWriter parts;
        parts.startElement(c.name);
        for (const auto& [name, value] : c.attributes)
            parts.attribute(name, value);
        for (qsizetype i = 0; i < c.children.size(); ++i) {
            const Node& child = c.children[i];
            // Only the first child, and only when it has children, is opened in the main writer
            // with its children added as a depth-2 piece; the other children go in whole as
            // depth-1 pieces. For deepChain, L1 takes this path, so L2 to L40 form one piece.
            if (i == 0 && !child.children.isEmpty()) {
                parts.startElement(child.name);
                for (const auto& [name, value] : child.attributes)
                    parts.attribute(name, value);
                // The number given to piece() is the depth the piece will sit at in the outer
                // document, so its indentation must match what the tree writes there.
                XmlStreamWriter grand = XmlStreamWriter::piece(2);
                for (const Node& g : child.children)
                    writeTree(g, grand);
                // The finished bytes of the piece are put in at the current position, inside the
                // child that is still open.
                parts.appendPiece(grand.finish());
                parts.endElement();
                continue;
            }
            XmlStreamWriter piece = XmlStreamWriter::piece(1);
            writeTree(child, piece);
            parts.appendPiece(piece.finish());
        }
        parts.endElement();
        EXPECT_EQ(parts.finish(), doc.toUtf8(true)) << c.name.toStdString();
    }
}
