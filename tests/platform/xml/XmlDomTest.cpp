#include "XmlDom.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <libxml/tree.h>

using namespace zen::xml;

TEST(XmlDom, BuildSerialiseAndParseBack)
{
    XmlDocument doc = XmlDocument::create(QStringLiteral("Deklaracja"), QStringLiteral("urn:test"));
    XmlElement root = doc.root();
    root.declareNamespace(QStringLiteral("etd"), QStringLiteral("urn:etd"));
    XmlElement name = root.appendChildNs(QStringLiteral("urn:etd"), QStringLiteral("etd:Nazwisko"));
    name.setText(QStringLiteral("Żółć & <Syn> \"ą\""));
    XmlElement plain = root.appendChild(QStringLiteral("Kwota"));
    plain.setAttribute(QStringLiteral("waluta"), QStringLiteral("PLN"));
    plain.setText(QStringLiteral("12.50"));

    const QByteArray text = doc.toUtf8();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(text.contains("&amp;")) << text.constData();
    EXPECT_TRUE(text.contains("&lt;Syn&gt;"));

    QString error;
    XmlDocument back = XmlDocument::parse(text, &error);
    ASSERT_FALSE(back.isNull()) << error.toStdString();
    XmlElement n = back.root().firstChild(QStringLiteral("etd:Nazwisko"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n.text(), QStringLiteral("Żółć & <Syn> \"ą\""));
    EXPECT_EQ(n.namespaceUri(), QStringLiteral("urn:etd"));
    XmlElement k = back.root().firstChild(QStringLiteral("Kwota"));
    EXPECT_EQ(k.namespaceUri(), QStringLiteral("urn:test")); // inherits the default namespace
    EXPECT_EQ(k.attribute(QStringLiteral("waluta")), QStringLiteral("PLN"));
    EXPECT_EQ(back.root().childCount(), 2);
}

// A child is found by its whole qualified name: prefix and local name alike,
// and nothing that merely starts or ends like it.
TEST(XmlDom, ChildFoundByItsExactQualifiedName)
{
    XmlDocument doc = XmlDocument::create(QStringLiteral("Deklaracja"), QStringLiteral("urn:test"));
    XmlElement root = doc.root();
    root.declareNamespace(QStringLiteral("etd"), QStringLiteral("urn:etd"));
    root.appendChild(QStringLiteral("Kwota"));
    root.appendChildNs(QStringLiteral("urn:etd"), QStringLiteral("etd:Nazwisko"));
    root.appendChild(QStringLiteral("Źródło"));
    root.appendChild(QStringLiteral("Nazwisko"));
    struct Case {
        QString name;
        int child; // its place among the children, -1 for none
    };
    const Case cases[] = {
        { QStringLiteral("Kwota"), 0 },          { QStringLiteral("etd:Nazwisko"), 1 },
        { QStringLiteral("Źródło"), 2 },         { QStringLiteral("Nazwisko"), 3 },
        { QStringLiteral("etd:Kwota"), -1 },     { QStringLiteral("etd:Nazwisk"), -1 },
        { QStringLiteral("etd:Nazwiskoo"), -1 }, { QStringLiteral("et:Nazwisko"), -1 },
        { QStringLiteral("etdx:Nazwisko"), -1 }, { QStringLiteral("etd"), -1 },
        { QStringLiteral("etd:"), -1 },          { QStringLiteral("Kwot"), -1 },
        { QString(), -1 },                       { QStringLiteral("Kwota") + QChar(0) + QStringLiteral("x"), -1 },
    };
    const QList<XmlElement> children = root.children();
    for (const Case& c : cases) {
        const XmlElement found = root.firstChild(c.name);
        if (c.child < 0)
            EXPECT_FALSE(found) << c.name.toStdString();
        else
            EXPECT_TRUE(found == children.at(c.child)) << c.name.toStdString();
    }
}

TEST(XmlDom, BrokenTextAndEntitiesAreRefused)
{
    QString error;
    EXPECT_TRUE(XmlDocument::parse("<a><b></a>", &error).isNull());
    EXPECT_FALSE(error.isEmpty());

    // An external entity is neither fetched nor expanded.
    QTemporaryDir dir;
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    secret.close();
    const QByteArray xxe = "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret.fileName().toUtf8()
        + "\">]><a>&x;</a>";
    XmlDocument doc = XmlDocument::parse(xxe);
    if (!doc.isNull())
        EXPECT_FALSE(doc.root().text().contains(QStringLiteral("TOPSECRET")));
}

TEST(XmlDom, XPathAndCanonicalForm)
{
    XmlDocument doc = XmlDocument::parse(
        "<r xmlns='urn:x' b='2' a='1'><p:i xmlns:p='urn:p'>1</p:i><p:i xmlns:p='urn:p'>2</p:i></r>");
    ASSERT_FALSE(doc.isNull());
    const QMap<QString, QString> ns { { QStringLiteral("x"), QStringLiteral("urn:x") },
                                      { QStringLiteral("p"), QStringLiteral("urn:p") } };
    EXPECT_EQ(doc.select(QStringLiteral("/x:r/p:i"), ns).size(), 2);
    EXPECT_EQ(doc.selectString(QStringLiteral("string(/x:r/p:i[2])"), ns), QStringLiteral("2"));
    EXPECT_EQ(doc.selectString(QStringLiteral("string(/x:r/@a)"), ns), QStringLiteral("1"));

    const QByteArray c14n = doc.canonical();
    EXPECT_EQ(c14n, QByteArray("<r xmlns=\"urn:x\" a=\"1\" b=\"2\"><p:i xmlns:p=\"urn:p\">1</p:i>"
                               "<p:i xmlns:p=\"urn:p\">2</p:i></r>"));
    const XmlElement second = doc.select(QStringLiteral("/x:r/p:i[2]"), ns).first();
    EXPECT_EQ(doc.canonical(XmlDocument::C14n::Inclusive10, false, second),
              QByteArray("<p:i xmlns=\"urn:x\" xmlns:p=\"urn:p\">2</p:i>"));
}

TEST(XmlDom, SchemaValidation)
{
    QTemporaryDir dir;
    const QString xsd = dir.filePath(QStringLiteral("t.xsd"));
    QFile f(xsd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
            "<xs:element name='n'><xs:simpleType><xs:restriction base='xs:string'>"
            "<xs:pattern value='[0-9]{3}'/></xs:restriction></xs:simpleType></xs:element></xs:schema>");
    f.close();
    XmlSchema schema;
    QString error;
    ASSERT_TRUE(schema.load(xsd, &error)) << error.toStdString();
    EXPECT_TRUE(schema.validate(XmlDocument::parse("<n>123</n>")));
    QStringList errors;
    EXPECT_FALSE(schema.validate(XmlDocument::parse("<n>12a</n>"), &errors));
    EXPECT_FALSE(errors.isEmpty());
}

TEST(XmlDom, EditingTree)
{
    XmlDocument doc = XmlDocument::create(QStringLiteral("a"));
    XmlElement b = doc.root().findOrAddChild(QStringLiteral("b"));
    EXPECT_EQ(doc.root().findOrAddChild(QStringLiteral("b")), b);
    b.appendChild(QStringLiteral("c")).setText(QStringLiteral("x"));
    XmlDocument other = XmlDocument::create(QStringLiteral("z"));
    other.root().appendCopy(b);
    EXPECT_EQ(other.root().firstChild(QStringLiteral("b")).firstChild(QStringLiteral("c")).text(), QStringLiteral("x"));
    b.remove();
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(doc.root().childCount(), 0);
    EXPECT_EQ(doc.toUtf8().trimmed(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>"));
}

namespace {

// What libxml2's own serialiser writes for the document.
QByteArray libraryText(const XmlDocument& doc, bool indent)
{
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc.raw(), &mem, &size, "UTF-8", indent ? 1 : 0);
    QByteArray out(reinterpret_cast<const char*>(mem), size);
    xmlFree(mem);
    return out;
}

} // namespace

// The document's text is the library serialiser's, byte for byte: built trees
// (namespaces, prefixed attributes, every escape, empty texts, mixed content,
// deep nesting) and parsed ones (with and without an encoding declaration,
// standalone, comments and CDATA, which the library writes itself).
TEST(XmlDom, TextIsTheLibrarySerialisersText)
{
    const QString escapes = QStringLiteral("a&b<c>d\"e'f\r\ng\th ]]> Zażółć € 😀");
    XmlDocument built = XmlDocument::create(QStringLiteral("Deklaracja"), QStringLiteral("urn:form"));
    XmlElement root = built.root();
    root.declareNamespace(QStringLiteral("etd"), QStringLiteral("urn:etd"));
    root.declareNamespace(QStringLiteral("xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.setAttribute(QStringLiteral("xsi:schemaLocation"), QStringLiteral("urn:form schemat.xsd"));
    XmlElement header = root.appendChild(QStringLiteral("Naglowek"));
    header.appendChild(QStringLiteral("KodFormularza")).setText(QStringLiteral("PIT-36"));
    header.firstChild(QStringLiteral("KodFormularza")).setAttribute(QStringLiteral("kodSystemowy"), escapes);
    header.appendChild(QStringLiteral("Pusty"));
    header.appendChild(QStringLiteral("PustyTekst")).setText(QString());
    XmlElement person = root.appendChild(QStringLiteral("etd:OsobaFizyczna"));
    person.appendChild(QStringLiteral("etd:Nazwisko")).setText(escapes);
    person.setAttribute(QStringLiteral("rola"), QStringLiteral("Małżonek"));
    person.setAttribute(QStringLiteral("pusty"), QString());
    XmlElement mixed = root.appendChild(QStringLiteral("Mieszany"));
    mixed.setText(QStringLiteral("przed"));
    mixed.appendChild(QStringLiteral("w")).appendChild(QStringLiteral("glebiej")).appendChild(QStringLiteral("x"));
    XmlElement deep = root;
    for (int i = 0; i < 40; ++i)
        deep = deep.appendChild(QStringLiteral("p%1").arg(i));
    deep.setText(QStringLiteral("dno"));
    for (bool indent : { true, false })
        EXPECT_EQ(built.toUtf8(indent), libraryText(built, indent)) << indent;

    const QByteArray parsed[] = {
        "<?xml version=\"1.0\"?><a x=\"ż&#10;&amp;\"><b>ą</b><c/></a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a xmlns=\"urn:a\" xmlns:p=\"urn:p\"><p:b p:c=\"'\"/></a>",
        "<?xml version=\"1.0\" standalone=\"no\"?>\n<a>\n  <b>tekst &amp; &#13; znak</b>\n  <c>  </c>\n</a>",
        "<a><!-- uwaga --><b/></a>",
        "<a><b><![CDATA[<x>]]></b></a>",
        "<!-- przed --><a/>",
        "<?xml version=\"1.0\"?><?pi dane?><a><?pi w?></a>",
    };
    for (const QByteArray& text : parsed) {
        for (bool keepBlanks : { true, false }) {
            QString error;
            const XmlDocument doc = XmlDocument::parse(text, &error, keepBlanks);
            ASSERT_FALSE(doc.isNull()) << error.toStdString();
            for (bool indent : { true, false })
                EXPECT_EQ(doc.toUtf8(indent), libraryText(doc, indent)) << text.constData() << indent << keepBlanks;
        }
    }
}
