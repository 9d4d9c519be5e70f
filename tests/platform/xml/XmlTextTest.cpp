// Texts XML cannot carry are refused by every writer of the XML layer, so no
// document it writes fails to open again; documents with a document type
// declaration are refused by both parsers before anything in it is read.
#include "DoctypeDocuments.h"
#include "XmlDom.h"
#include "XmlStream.h"
#include "XmlText.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace zen::xml;

namespace {

// Puts c between "ab" and "cd", so it sits at index 2. A code point above U+FFFF becomes two
// UTF-16 units through fromUcs4; a smaller one, including a lone surrogate, goes in as a single
// QChar.
QString withChar(char32_t c)
{
    QString s = QStringLiteral("ab");
    if (c > 0xFFFF)
        s += QString::fromUcs4(&c, 1);
    else
        s += QChar(char16_t(c));
    return s + QStringLiteral("cd");
}

// The characters the checks refuse: a control character of each range,
// NUL, the two non-characters, and each half of a surrogate pair alone.
struct Refused {
    const char* what;
    QString text;
    // The code point the fault must report.
    char32_t character;
    // The zero-based UTF-16 index of the fault, 2 in every case: after the two-unit emoji, U+0001
    // is also at index 2.
    qsizetype position;
};

const QList<Refused>& refused()
{
    // Tab, LF and CR are absent because XML allows them, while U+000B and U+000C are refused. The
    // list is built once and shared by the tests.
    static const QList<Refused> cases{
        { "U+0000", withChar(0x0), 0x0, 2 },
        { "U+0001", withChar(0x1), 0x1, 2 },
        { "U+000B", withChar(0xB), 0xB, 2 },
        { "U+000C", withChar(0xC), 0xC, 2 },
        { "U+001F", withChar(0x1F), 0x1F, 2 },
        { "U+FFFE", withChar(0xFFFE), 0xFFFE, 2 },
        { "U+FFFF", withChar(0xFFFF), 0xFFFF, 2 },
        { "lone high surrogate", withChar(0xD83D), 0xD83D, 2 },
        { "lone low surrogate", withChar(0xDE00), 0xDE00, 2 },
        { "high surrogate at the end", QStringLiteral("ab") + QChar(0xD83D), 0xD83D, 2 },
        { "after an emoji", QStringLiteral("😀") + QChar(0x1), 0x1, 2 },
    };
    return cases;
}

// Texts every writer keeps and every reader gives back unchanged.
const QStringList& kept()
{
    // Covers the empty string, CR LF, markup characters and "]]>" (which text must escape), a
    // surrogate pair, U+10FFFF, and the allowed U+007F, U+0085 and U+E000.
    static const QStringList texts{
        QString(),
        QStringLiteral("Zażółć gęślą jaźń"),
        QStringLiteral("tab\tline\nreturn\r\nend"),
        QStringLiteral("& < > \" ' ]]> &amp;"),
        QStringLiteral("😀 emoji and 𐍈"),
        QString(QChar(0x7F)) + QChar(0x85) + QChar(0xE000) + QChar(0xFFFD),
        QString::fromUcs4(U"\U0010FFFF", 1),
        QStringLiteral("  leading and trailing blanks  "),
    };
    return texts;
}

} // namespace

TEST(XmlText, CheckFindsTheFirstCharacterXmlCannotCarry)
{
    for (const Refused& c : refused()) {
        // CheckText returns the first fault; its kind, code point and index must all match.
        const TextFault f = CheckText(c.text);
        EXPECT_EQ(f.kind, TextFault::Kind::Character) << c.what;
        EXPECT_EQ(f.character, c.character) << c.what;
        EXPECT_EQ(f.position, c.position) << c.what;
    }
    for (const QString& text : kept())
        EXPECT_FALSE(CheckText(text)) << text.toStdString();

    const TextFault f = CheckText(withChar(0xB));
    // The message counts positions from 1, so index 2 is shown as position 3, with the code
    // written as U+000B.
    EXPECT_EQ(TextFaultMessage(f),
              QStringLiteral("Tekst zawiera niedozwolony znak (kod U+000B na pozycji 3) i nie może zostać zapisany. "
                             "Usuń ten znak z tekstu."));
    EXPECT_TRUE(TextFaultMessage(CheckText(withChar(0xFFFE))).contains(QStringLiteral("U+FFFE")));
}

TEST(XmlText, LengthUpToTheLimit)
{
    // Exactly MaxTextLength characters pass even when each is '"', which grows to &quot; when
    // written, so the limit counts characters of the text, not of its escaped form.
    EXPECT_FALSE(CheckText(QString(MaxTextLength, QLatin1Char('"'))));
    const TextFault f = CheckText(QString(MaxTextLength + 1, QLatin1Char('x')));
    EXPECT_EQ(f.kind, TextFault::Kind::Length);
    const QString message = TextFaultMessage(f);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Tekst jest za długi i nie może zostać zapisany ("))) << message.toStdString();
    // The message gives both the actual length and the limit, formatted with Polish digit
    // grouping.
    EXPECT_TRUE(message.contains(polish.toString(MaxTextLength + 1))) << message.toStdString();
    EXPECT_TRUE(message.contains(polish.toString(MaxTextLength))) << message.toStdString();
}

TEST(XmlText, DroppingKeepsEverythingXmlCarries)
{
    // The unpaired U+D800 is dropped while the surrogate pair after it is kept, as is the tab;
    // NUL, U+000B and U+FFFE go too, leaving "ab😀\tc".
    EXPECT_EQ(WithoutNonXmlCharacters(QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0xB) + QChar(0xD800)
                                      + QStringLiteral("😀") + QChar(0xFFFE) + QStringLiteral("\tc")),
              QStringLiteral("ab😀\tc"));
    for (const QString& text : kept())
        EXPECT_EQ(WithoutNonXmlCharacters(text), text);
}

// The tree writers refuse the text and leave what was there: a NUL does not
// cut the text short, a control character does not make the file unreadable.
TEST(XmlText, TreeWritersRefuseAndKeepTheOldValue)
{
    XmlDocument doc = XmlDocument::create(QStringLiteral("r"));
    XmlElement e = doc.root().appendChild(QStringLiteral("v"));
    e.setText(QStringLiteral("stare"));
    e.setAttribute(QStringLiteral("a"), QStringLiteral("stary"));
    // A snapshot before the refused writes: equal bytes afterwards show that each throw left the
    // text and attribute a unchanged and added no namespaced attribute b.
    const QByteArray before = doc.toUtf8();
    for (const Refused& c : refused()) {
        EXPECT_THROW(e.setText(c.text), XmlTextError) << c.what;
        EXPECT_THROW(e.setAttribute(QStringLiteral("a"), c.text), XmlTextError) << c.what;
        EXPECT_THROW(e.setAttributeNs(QStringLiteral("urn:x"), QStringLiteral("b"), c.text), XmlTextError) << c.what;
    }
    EXPECT_THROW(e.setText(QString(MaxTextLength + 1, QLatin1Char('x'))), XmlTextError);
    EXPECT_EQ(doc.toUtf8(), before);

    // FAIL() is reached only if no exception is thrown; the exception's message equals
    // TextFaultMessage, and what() returns that same message as UTF-8.
    try {
        e.setText(withChar(0x1));
        FAIL();
    } catch (const XmlTextError& error) {
        EXPECT_EQ(error.message(), TextFaultMessage(CheckText(withChar(0x1))));
        EXPECT_EQ(QString::fromUtf8(error.what()), error.message());
    }
}

TEST(XmlText, ElementNamesMustBeXmlNames)
{
    XmlDocument doc = XmlDocument::create(QStringLiteral("r"));
    // Refused names are empty, start with a digit, '-' or '.', contain a space, <, &, / or DEL, or
    // carry a prefix with an empty or invalid local part.
    for (const char* bad : { "", "1a", "-a", ".a", "a b", "a<b", "a&b", "a/b", "a\x7f", "p:", "p:1a", "p:a b" })
        EXPECT_THROW(doc.root().appendChild(QString::fromLatin1(bad)), XmlTextError) << bad;
    EXPECT_THROW(doc.root().appendChildNs(QStringLiteral("urn:x"), QStringLiteral("x:a b")), XmlTextError);
    // None of the refused calls may have added a child.
    EXPECT_EQ(doc.root().childCount(), 0);
    // Non-ASCII letters, digits, '_', '.' and '-' after the first character are accepted, and the
    // returned element converts to true.
    EXPECT_TRUE(doc.root().appendChild(QStringLiteral("Żółw_1.a-b")));
    for (const char* good : { "a", "_", "P_151A", "a.b-c_9", "Z" })
        EXPECT_EQ(doc.root().appendChild(QString::fromLatin1(good)).localName(), QString::fromLatin1(good)) << good;
}

// Whatever the writers accept opens again equal: as text, as attribute, and
// at the longest length allowed with the most costly escape.
TEST(XmlText, WrittenTextsOpenAgainEqual)
{
    QStringList texts = kept();
    // Adds the two costliest texts at the limit: all '"', six bytes each as &quot;, and all
    // U+20AC, three bytes each in UTF-8 since it lies above U+07FF.
    texts << QString(MaxTextLength, QLatin1Char('"')) << QString(MaxTextLength, QChar(0x20AC));
    for (const QString& text : texts) {
        XmlDocument doc = XmlDocument::create(QStringLiteral("r"));
        XmlElement v = doc.root().appendChild(QStringLiteral("v"));
        v.setText(text);
        v.setAttribute(QStringLiteral("a"), text);
        // Each text is read back from both unindented and indented output, so indentation must not
        // add whitespace inside v's text.
        for (bool indent : { false, true }) {
            QString error;
            const XmlDocument back = XmlDocument::parse(doc.toUtf8(indent), &error);
            ASSERT_FALSE(back.isNull()) << error.toStdString();
            const XmlElement b = back.root().firstChild(QStringLiteral("v"));
            EXPECT_EQ(b.text(), text) << text.left(40).toStdString();
            EXPECT_EQ(b.attribute(QStringLiteral("a")), text) << text.left(40).toStdString();
        }

        // The stream writer's attribute path must give the same text back when read as a tree.
        XmlStreamWriter w;
        w.startElement(u"r");
        w.attribute(u"a", text);
        w.endElement();
        const XmlDocument streamed = XmlDocument::parse(w.finish());
        ASSERT_FALSE(streamed.isNull());
        EXPECT_EQ(streamed.root().attribute(QStringLiteral("a")), text) << text.left(40).toStdString();
    }
}

TEST(XmlText, StreamWriterRefusesAndWritesNothing)
{
    for (const Refused& c : refused()) {
        XmlStreamWriter w;
        w.startElement(u"r");
        w.attribute(u"a", u"1");
        // The refused attribute throws at once; the element is still closed afterwards, and the
        // output ends with r carrying only a="1".
        EXPECT_THROW(w.attribute(u"b", c.text), XmlTextError) << c.what;
        w.endElement();
        const QByteArray text = w.finish();
        EXPECT_TRUE(text.endsWith("<r a=\"1\"/>\n")) << c.what << ": " << text.constData();
    }
}

// A document that holds a text longer than the writers take is refused when
// read, so that whatever opens can be saved again; the parser's own limit on
// one text stays as well.
TEST(XmlText, TextsLongerThanTheWritersTakeAreRefusedWhenRead)
{
    // U+017C takes two bytes in UTF-8, since it lies between U+0080 and U+07FF; exactly
    // MaxTextLength of them is accepted in both text and attribute.
    const QByteArray longest = QString(MaxTextLength, QChar(0x17C)).toUtf8();
    EXPECT_FALSE(XmlDocument::parse("<r><v a=\"" + longest + "\">" + longest + "</v></r>").isNull());
    const QList<QPair<const char*, QByteArray>> overlong{
        { "text", "<r>\n<v>" + longest + "x</v></r>" },
        { "text and CDATA together", "<r>\n<v>" + longest + "<![CDATA[x]]></v></r>" },
        { "attribute", "<r>\n<v a=\"" + longest + "&amp;\"/></r>" },
    };
    for (const auto& [what, xml] : overlong) {
        QString error;
        EXPECT_TRUE(XmlDocument::parse(xml, &error).isNull()) << what;
        EXPECT_EQ(error, QStringLiteral("Dokument zawiera tekst dłuższy niż %1 znaków (wiersz 2).")
                             .arg(QLocale(QLocale::Polish, QLocale::Poland).toString(MaxTextLength)))
            << what;
    }

    // Texts of 5,000,001 two-byte characters and attributes of 10,000,001 bytes are refused as
    // well.
    const QByteArray text = "<r>" + QString(5'000'001, QChar(0x17C)).toUtf8() + "</r>";
    EXPECT_TRUE(XmlDocument::parse(text).isNull());
    const QByteArray attribute = "<r a=\"" + QByteArray(10'000'001, 'x') + "\"/>";
    EXPECT_TRUE(XmlDocument::parse(attribute).isNull());
}

namespace {

// Counts elements and text bytes, so the doctype test can check that the reader reported nothing
// before refusing.
struct Counter : XmlStreamHandler {
    int elements = 0;
    qsizetype textBytes = 0;
    void startElement(const XmlStreamElement&) override { ++elements; }
    void characters(QByteArrayView utf8) override { textBytes += utf8.size(); }
};

} // namespace

TEST(XmlText, DocumentsWithADoctypeAreRefusedByBothParsers)
{
    // Both parsers must refuse at the declaration itself, and the reader must report no element
    // and no text.
    for (const auto& [what, xml] : zen::test::DoctypeDocuments()) {
        QString error;
        EXPECT_TRUE(XmlDocument::parse(xml, &error).isNull()) << what;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Dokument zawiera deklarację typu dokumentu (DOCTYPE"))) << what;

        Counter counter;
        XmlStreamReader reader(counter);
        EXPECT_FALSE(reader.parse(xml)) << what;
        EXPECT_TRUE(reader.errorMessage().startsWith(QStringLiteral("Dokument zawiera deklarację typu dokumentu")))
            << what << ": " << reader.errorMessage().toStdString();
        EXPECT_EQ(counter.elements, 0) << what;
        EXPECT_EQ(counter.textBytes, 0) << what;
    }
    // Without a declaration an entity is undeclared: not well-formed.
    EXPECT_TRUE(XmlDocument::parse("<r>&lol;</r>").isNull());
    Counter counter;
    EXPECT_FALSE(XmlStreamReader(counter).parse("<r>&lol;</r>"));
}
