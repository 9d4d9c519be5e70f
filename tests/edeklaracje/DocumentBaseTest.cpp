// The document base: number, text and date forms, the document frame and the
// element writers.
#include "EDekTestDb.h"
#include "KreatorDane_U.h"
#include "TestSupport.h"
#include "U_EDeklaracje.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// A set over default services, for what a builder asks of the program.
struct TDefaultSet {
    // Members are built in the order they are declared, so the services exist before the set is
    // handed a reference to them; swapping these two lines would pass the set unbuilt services.
    zen::test::TestServices services;
    TKreatorDane set{services.services};
};

// A builder whose form information the test chooses.
class TFrameBuilder : public TEDeklaracja {
public:
    using TEDeklaracja::TEDeklaracja;
    // The test edits these fields, and SetFormInfo copies them into the builder. The defaults
    // describe a PIT-37 form, variant 24, with no own system code and no element prefix.
    QString root = QStringLiteral("Deklaracja");
    QString system, code = QStringLiteral("PIT-37"), variant = QStringLiteral("24");
    QString tax = QStringLiteral("PIT"), obligation = QStringLiteral("Z"), schema = QStringLiteral("1-0E");
    QString prefix;

    // The setup callback runs before CreateFrame, so any field it changes is already in place when
    // the frame is built. Changing a field after make has no effect on the header already written.
    static std::unique_ptr<TFrameBuilder> make(TKreatorDane& set, const std::function<void(TFrameBuilder&)>& setup)
    {
        auto b = std::make_unique<TFrameBuilder>(nullptr, &set);
        setup(*b);
        b->CreateFrame();
        return b;
    }

    // The fields are copied one to one, empty values included. The tests rely on empty ones to
    // drop header attributes and elements.
    void SetFormInfo() override
    {
        RootName = root;
        SystemCode = system;
        FormCode = code;
        FormVariant = variant;
        TaxCode = tax;
        ObligationKind = obligation;
        SchemaVersion = schema;
        ElementPrefix = prefix;
    }
    using TEDeklaracja::SetDefaultNamespace;
    using TEDeklaracja::DeclarePrefix;
};

} // namespace

TEST(DocumentBase, DecimalForms)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // The half cases round away from zero: 2.5 gives "3" and -2.5 gives "-3". 999.995 carries into
    // a new digit. 1.005 gives "1.01" even though its binary value lies just below the half. A
    // negative value that rounds to zero, like -0.004, loses its minus sign.
    const Case cases[] = {
        { 1234.5, 2, "1234.50" },  { 1234.5, 1, "1234.5" },   { 1234.5, 0, "1235" },
        { 0.0, 2, "0.00" },        { 0.0, 0, "0" },           { -0.0, 2, "0.00" },
        { 2.5, 0, "3" },           { -2.5, 0, "-3" },         { 0.5, 0, "1" },
        { 1234.565, 2, "1234.57" }, { 1.005, 2, "1.01" },     { 999.995, 2, "1000.00" },
        { -0.004, 2, "0.00" },     { -0.005, 2, "-0.01" },    { 0.0001, 2, "0.00" },
        { 1.23456789, 6, "1.234568" }, { 85528.0, 0, "85528" }, { 1234567.891, 2, "1234567.89" },
        { 12.25, 1, "12.3" },      { 120.04, 1, "120.0" },    { 9999999999.99, 2, "9999999999.99" },
    };
    // The regional settings never change the separator.
    for (const QLocale& locale : { QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::C) }) {
        // Each case runs once under the Polish locale, whose decimal separator is a comma, and
        // once under the C locale. The expected text is the same for both.
        zen::test::ScopedLocale l(locale);
        for (const Case& c : cases)
            EXPECT_EQ(FormatDecimal(c.value, c.decimals), QString::fromLatin1(c.text))
                << c.value << " with " << c.decimals << " decimals";
    }
}

namespace {

// The amounts as the documents have always had them: the number's text with
// fourteen significant digits, then rounded half up to the decimals.
QString earlierDecimal(double value, int decimals)
{
    // NaN and the infinities are written as zero, and a negative decimal count is treated as 0.
    if (!std::isfinite(value))
        value = 0.0;
    decimals = std::max(0, decimals);
    // Scientific form with 13 places gives 14 significant digits. For example, 1234.565 becomes
    // "1.2345650000000e+03", so the digits are "12345650000000" and the exponent is 3.
    const QString sci = QString::number(std::fabs(value), 'e', 13);
    const qsizetype ePos = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(ePos + 1).toInt();
    QString intPart;
    QString fracPart;
    if (exponent >= 0) {
        // Continuing the example, intDigits is 4, so intPart is "1234" and fracPart is
        // "5650000000".
        const int intDigits = exponent + 1;
        // With 14 or more integer digits, as for 1e22, every digit goes into intPart, zeros are
        // padded after them, and fracPart stays empty.
        if (intDigits >= digits.size()) {
            intPart = digits + QString(intDigits - digits.size(), QLatin1Char('0'));
        } else {
            intPart = digits.left(intDigits);
            fracPart = digits.mid(intDigits);
        }
    } else {
        intPart = QStringLiteral("0");
        // A negative exponent puts leading zeros before the digits. For 0.015, the exponent is -2,
        // so fracPart is "015000…" and intPart is "0".
        fracPart = QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    // The padding keeps the digit at index decimals present, so the rounding test below never
    // reads past the end.
    if (fracPart.size() < decimals + 1)
        fracPart += QString(decimals + 1 - fracPart.size(), QLatin1Char('0'));
    QString kept = intPart + fracPart.left(decimals);
    // Rounding is half up on the first dropped digit of the decimal text, not on the binary value.
    // For 1234.565 with 2 decimals, kept is "123456" and the dropped digit is '5', so kept becomes
    // "123457" and the result is "1234.57". For 0.015, kept "001" becomes "002", which gives
    // "0.02".
    if (fracPart.at(decimals) >= QLatin1Char('5')) {
        // Each trailing 9 turns into 0 and the carry moves left. If every digit was 9, a 1 is
        // prepended: 999.995 gives "99999", then "00000", then "100000", which is written
        // "1000.00".
        qsizetype i = kept.size() - 1;
        while (i >= 0) {
            if (kept.at(i) == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
                --i;
            } else {
                kept[i] = QChar(kept.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
    }
    QString whole = kept.left(kept.size() - decimals);
    const QString fraction = kept.right(decimals);
    // Leading zeros are dropped, but at least one digit always stays in front of the point.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    QString out = whole;
    if (decimals > 0)
        out += QLatin1Char('.') + fraction;
    // The minus sign is added only when a nonzero digit survives the rounding. So -0.0 and -0.004
    // come out as "0.00".
    const bool allZero = std::all_of(kept.cbegin(), kept.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    if (value < 0 && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

// Every amount keeps the text it always had: values that lie exactly on the
// half of the fourteenth digit (which rounds up), next to it, carries into a
// new digit, the smallest and largest magnitudes, and many drawn at random.
TEST(DocumentBase, DecimalFormsAsTheyAlwaysWere)
{
    std::vector<double> values = {
        0.0, -0.0, 0.5, 123456789012345.0, 99999999999999.5, 999999999999995.0, 9.99999999999995,
        1.00000000000005, 0.000123456789012345, 12345678901234.5, 1e15, 1e16 + 2, 1e22, 1e300,
        5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.015, 0.045, 1e-7, 4.35, 8.675,
    };
    // The fixed seed makes every run draw the same values, so a failure can be repeated.
    std::mt19937_64 random(20171231);
    for (int i = 0; i < 4000; ++i) {
        // Amounts in grosze, amounts of any size, and any finite number.
        values.push_back(double(std::int64_t(random() % 2000000000000000ULL)) / 100);
        // The exponent is drawn evenly from [-9, 17), so every magnitude in that range is about
        // equally likely.
        values.push_back(std::pow(10.0, std::uniform_real_distribution<double>(-9, 17)(random)));
        // Random 64-bit patterns are reinterpreted as doubles. The patterns that make NaN or an
        // infinity are dropped by the isfinite check.
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
        // Next to the half of the fourteenth digit.
        const double half = (double(std::int64_t(random() % 100000000000000ULL)) + 0.5) * std::pow(10.0, int(random() % 12) - 14);
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e300));
    }
    // Each value is checked with both signs and five decimal counts. ASSERT stops the test at the
    // first mismatch, and the message prints 17 significant digits, which is enough to name the
    // exact double.
    for (const double v : values)
        for (const double signed_ : { v, -v })
            for (const int decimals : { 0, 1, 2, 3, 6 })
                ASSERT_EQ(FormatDecimal(signed_, decimals), earlierDecimal(signed_, decimals))
                    << QString::number(signed_, 'g', 17).toStdString() << " with " << decimals << " decimals";
}

TEST(DocumentBase, TextCleaning)
{
    // A builder with no set is enough here, since text cleaning and date forms do not touch it.
    TFrameBuilder b(nullptr, nullptr);
    struct Case {
        QString in;
        int max;
        QString out;
    };
    // Text is cut to max characters before blanks are collapsed. "ab    cd  ef" cut to 8 is "ab
    // cd", which collapses to "ab cd". Control characters are removed, Polish letters count as one
    // character each, and a max of 0 gives empty text.
    const Case cases[] = {
        { QStringLiteral("  Jan\r\nKowalski  "), 30, QStringLiteral("Jan Kowalski") },
        { QStringLiteral("    "), 30, QString() },
        { QStringLiteral("a\tb  \t c"), 30, QStringLiteral("a b c") },
        // The cut comes before the blanks are collapsed.
        { QStringLiteral("ab    cd  ef"), 8, QStringLiteral("ab cd") },
        { QStringLiteral("Zażółć gęślą jaźń"), 6, QStringLiteral("Zażółć") },
        { QStringLiteral("\x01\x02tekst\x1f"), 10, QStringLiteral("tekst") },
        { QStringLiteral("x"), 0, QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.CleanText(c.in, c.max), c.out) << c.in.toStdString();

    EXPECT_EQ(b.StripDashes(QStringLiteral(" 123-456-32-18 ")), QStringLiteral("1234563218"));
    // An empty number, blanks only, and all zeros are all rejected as KRS numbers.
    for (const char* krs : { "", "   ", "0000000000" })
        EXPECT_FALSE(b.IsValidKRS(QString::fromLatin1(krs))) << krs;
    EXPECT_TRUE(b.IsValidKRS(QStringLiteral("0000270809")));
    // Day 0 is 1899-12-30 and 42736 is 2017-01-01. The fraction of a day is dropped, so 29221.75
    // gives 1980-01-01.
    EXPECT_EQ(b.DateToIsoText(0), QStringLiteral("1899-12-30"));
    EXPECT_EQ(b.DateToIsoText(42736), QStringLiteral("2017-01-01"));
    EXPECT_EQ(b.DateToIsoText(29221.75), QStringLiteral("1980-01-01"));
}

TEST(DocumentBase, HeaderOfMainReturn)
{
    TDefaultSet d;
    auto b = TFrameBuilder::make(d.set, [](TFrameBuilder&) {});
    const QString xml = b->DocumentText();
    // The system field was left empty, yet SystemCode reads PIT-37 after the frame is built: the
    // form code fills an empty system code.
    EXPECT_EQ(b->SystemCode, QStringLiteral("PIT-37"));
    EXPECT_EQ(b->RootElement.name(), QStringLiteral("Deklaracja"));
    ASSERT_EQ(b->RootElement.firstChild(), b->HeaderElement);
    const XmlElement code = b->HeaderElement.firstChild();
    EXPECT_EQ(code.name(), QStringLiteral("KodFormularza"));
    EXPECT_EQ(code.text(), QStringLiteral("PIT-37"));
    // kodSystemowy is the system code followed by the variant in brackets. QList equality also
    // checks that the attributes come in this order.
    const QList<QPair<QString, QString>> expected = {
        { QStringLiteral("kodSystemowy"), QStringLiteral("PIT-37 (24)") },
        { QStringLiteral("kodPodatku"), QStringLiteral("PIT") },
        { QStringLiteral("rodzajZobowiazania"), QStringLiteral("Z") },
        { QStringLiteral("wersjaSchemy"), QStringLiteral("1-0E") },
    };
    EXPECT_EQ(code.attributes(), expected);
    EXPECT_EQ(code.nextSibling().name(), QStringLiteral("WariantFormularza"));
    EXPECT_EQ(code.nextSibling().text(), QStringLiteral("24"));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << xml.toStdString();
}

TEST(DocumentBase, HeaderWithoutVariantOrWithOwnSystemCode)
{
    TDefaultSet d;
    auto plain = TFrameBuilder::make(d.set, [](TFrameBuilder& b) {
        // Clearing the variant, tax and obligation leaves only wersjaSchemy. It also drops
        // kodSystemowy and the WariantFormularza element.
        b.variant.clear();
        b.tax.clear();
        b.obligation.clear();
    });
    const XmlElement code = plain->HeaderElement.firstChild();
    EXPECT_EQ(code.attributes().size(), 1); // wersjaSchemy only
    EXPECT_FALSE(code.hasAttribute(QStringLiteral("kodSystemowy")));
    EXPECT_TRUE(code.nextSibling().isNull());

    // An own system code replaces the form code in kodSystemowy. The form code here is PIT/O, yet
    // the attribute reads "PIT/OD (22)".
    auto own = TFrameBuilder::make(d.set, [](TFrameBuilder& b) { b.system = QStringLiteral("PIT/OD"); b.code = QStringLiteral("PIT/O"); b.variant = QStringLiteral("22"); });
    EXPECT_EQ(own->HeaderElement.firstChild().attribute(QStringLiteral("kodSystemowy")), QStringLiteral("PIT/OD (22)"));
}

// An annex written into a main document: its header carries the annex prefix,
// its header children do not, and the annex root declares nothing itself.
TEST(DocumentBase, AnnexFrameInsideMainDocument)
{
    TDefaultSet d;
    auto main = TFrameBuilder::make(d.set, [](TFrameBuilder&) {});
    // The namespace and the zo3x prefix are set on the main document before the annex frame writes
    // its prefixed names under it.
    main->SetDefaultNamespace(QStringLiteral("urn:form"));
    main->DeclarePrefix(QStringLiteral("zo3x"));
    const XmlElement annexes = GetOrAddChild(main->RootElement, QStringLiteral("Zalaczniki"));

    // The annex is made by hand rather than with make. Its fields are set first, then CreateFrame
    // is given the Zalaczniki element, so the frame is attached there instead of starting its own
    // document.
    TFrameBuilder annex(nullptr, &d.set);
    annex.root = QStringLiteral("zo3x:Zalacznik_PIT_O");
    annex.prefix = QStringLiteral("zo3x:");
    annex.code = QStringLiteral("PIT/O");
    annex.variant = QStringLiteral("22");
    annex.CreateFrame(annexes);
    EXPECT_EQ(annex.RootElement.parent(), annexes);
    EXPECT_EQ(annex.HeaderElement.name(), QStringLiteral("zo3x:Naglowek"));
    // The header's children are the annex's own, as the rest of it.
    EXPECT_EQ(annex.HeaderElement.firstChild().name(), QStringLiteral("zo3x:KodFormularza"));

    const QString xml = main->DocumentText();
    EXPECT_TRUE(xml.contains(QStringLiteral("<zo3x:Zalacznik_PIT_O>"))) << xml.toStdString();
    // Any xmlns="" would take the unprefixed names out of the form's namespace.
    EXPECT_FALSE(xml.contains(QStringLiteral("xmlns=\"\""))) << xml.toStdString();
    // Parsed back, the unprefixed names belong to the form's namespace.
    const XmlDocument back = XmlDocument::parse(xml.toUtf8());
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.root().namespaceUri(), QStringLiteral("urn:form"));
    const XmlElement header = back.root().firstChild();
    EXPECT_EQ(header.namespaceUri(), QStringLiteral("urn:form"));
    // The a prefix is bound to the namespace that the main builder gives for zo3x, so the path
    // matches only the annex's own header code.
    const auto annexHeader = back.select(QStringLiteral("//a:Zalacznik_PIT_O/a:Naglowek/a:KodFormularza"),
                                         { { QStringLiteral("a"), main->Namespace(QStringLiteral("zo3x")) },
                                           { QStringLiteral("f"), QStringLiteral("urn:form") } });
    EXPECT_EQ(annexHeader.size(), 1);
}

TEST(DocumentBase, ElementWriters)
{
    TDefaultSet d;
    auto b = TFrameBuilder::make(d.set, [](TFrameBuilder&) {});
    // GetOrAddChild returns the first child with this name, or creates one when there is none.
    XmlElement parent = GetOrAddChild(b->RootElement, QStringLiteral("PozycjeSzczegolowe"));

    // A false value with the last flag false writes nothing and returns a null element. With the
    // flag true it writes "0", and a true value writes "1" either way.
    EXPECT_TRUE(WriteBoolNode(parent, QStringLiteral("P_7"), false, false).isNull());
    EXPECT_TRUE(parent.firstChild(QStringLiteral("P_7")).isNull());
    EXPECT_EQ(WriteBoolNode(parent, QStringLiteral("P_7"), false, true).text(), QStringLiteral("0"));
    EXPECT_EQ(WriteBoolNode(parent, QStringLiteral("P_8"), true, false).text(), QStringLiteral("1"));

    // Writing a name again changes the first element and keeps its place.
    WriteDecimalNode(parent, QStringLiteral("P_6"), 0, 1);
    WriteIntNode(parent, QStringLiteral("P_9"), -12);
    // The second write to P_6 changes the existing element's text from "1" to "4" rather than
    // adding an element. That is why P_6 stays ahead of P_9.
    WriteDecimalNode(parent, QStringLiteral("P_6"), 0, 4);
    QStringList names;
    for (const XmlElement& e : parent.children())
        names << e.name() + QLatin1Char('=') + e.text();
    EXPECT_EQ(names, QStringList({ "P_7=0", "P_8=1", "P_6=4", "P_9=-12" }));

    // Repeating rows force a new node.
    GetOrAddChild(parent, QStringLiteral("P_D"), true);
    GetOrAddChild(parent, QStringLiteral("P_D"), true);
    EXPECT_EQ(parent.children(QStringLiteral("P_D")).size(), 2);

    // A prefix the root does not declare is the builder's mistake: nothing
    // is written.
    EXPECT_THROW(GetOrAddChild(parent, QStringLiteral("zo3x:P_4")), std::logic_error);
    // The six children are P_7, P_8, P_6, P_9 and the two P_D rows, so the call that threw added
    // nothing.
    EXPECT_EQ(parent.childCount(), 6);
}

// A name with markup characters, quotes, Polish letters and a stray control
// character survives into the document and parses back.
TEST(DocumentBase, TextsAreEscapedAndParseBack)
{
    TDefaultSet d;
    auto b = TFrameBuilder::make(d.set, [](TFrameBuilder&) {});
    const QString name = QStringLiteral("Żółć & <Syn> \"Ąę\" 'x' ]]> \x07koniec");
    // The limit of 81 is above the name's length, so nothing is cut. Removing the \x07 leaves a
    // single blank before "koniec".
    SetNodeText(GetOrAddChild(b->RootElement, QStringLiteral("Nazwisko")), b->CleanText(name, 81));
    QString error;
    // The error text is passed in so that a failed parse prints the parser's message.
    const XmlDocument back = XmlDocument::parse(b->DocumentText().toUtf8(), &error);
    ASSERT_FALSE(back.isNull()) << error.toStdString();
    EXPECT_EQ(back.root().firstChild(QStringLiteral("Nazwisko")).text(),
              QStringLiteral("Żółć & <Syn> \"Ąę\" 'x' ]]> koniec"));
}

// The namespaces are built on the template repository address of the
// services, which the settings table can change.
TEST(DocumentBase, NamespacesFollowTheTemplateRepositoryAddress)
{
    TEDekTestDb db;
    TKreatorDane set(db.services().services);
    const TFrameBuilder b(nullptr, &set);
    EXPECT_EQ(b.Namespace(QStringLiteral("etd")),
              QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/"));
    EXPECT_EQ(b.Namespace(QStringLiteral("xsi")), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    // A prefix the builder does not know gives an empty namespace.
    EXPECT_EQ(b.Namespace(QStringLiteral("nieznany")), QString());

    // The builder was built before the setting changed, yet it sees the new address. Namespace
    // reads the address from the services on each call rather than keeping a copy.
    ASSERT_TRUE(db.module().WriteSetting(QStringLiteral("TemplateRepositoryAddress"), QStringLiteral("http://127.0.0.1:8080")));
    db.services().services.ReadSettings();
    EXPECT_EQ(b.Namespace(QStringLiteral("etd")),
              QStringLiteral("http://127.0.0.1:8080/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/"));
}

// The dictionary look-ups match one column exactly; only names are trimmed.
TEST(DocumentBase, DictionaryLookUps)
{
    TEDekTestDb db;
    // The test database gets a head-of-office row whose code matches the Warszawa-Mokotów office.
    db.exec("INSERT INTO SLOW_NACZUS (NAZWA, KOD) VALUES (?, ?)",
            { QStringLiteral("NACZELNIK URZĘDU SKARBOWEGO WARSZAWA-MOKOTÓW"), QStringLiteral("1433") });
    TKreatorDane set(db.services().services);
    TFrameBuilder b(nullptr, &set);
    struct Case {
        const char* what;
        QString result;
        const char* expected;
    };
    auto code = [&](auto lookUp, const QString& in) {
        // The output starts as "stale", so a miss that leaves it empty shows that the look-up
        // clears its output rather than leaving the old value.
        QString out = QStringLiteral("stale");
        (b.*lookUp)(in, out);
        return out;
    };
    const Case cases[] = {
        { "office with blanks around", code(&TEDeklaracja::TaxOfficeCodeByName, QStringLiteral("  URZĄD SKARBOWY WARSZAWA-MOKOTÓW ")), "1433" },
        { "office not in the table", code(&TEDeklaracja::TaxOfficeCodeByName, QStringLiteral("URZĄD SKARBOWY W ATLANTYDZIE")), "" },
        { "office by code", code(&TEDeklaracja::TaxOfficeNameByCode, QStringLiteral("1418")), "URZĄD SKARBOWY W PIASECZNIE" },
        { "office code with a blank is not trimmed", code(&TEDeklaracja::TaxOfficeNameByCode, QStringLiteral("1418 ")), "" },
        { "head of office", code(&TEDeklaracja::OfficeHeadCodeByName, QStringLiteral(" NACZELNIK URZĘDU SKARBOWEGO WARSZAWA-MOKOTÓW")), "1433" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, QString::fromUtf8(c.expected)) << c.what;
    // The country name is matched after trimming and without regard to case, so " węgry " gives
    // HU. An empty name gives an empty code.
    EXPECT_EQ(b.CountryCodeByName(QStringLiteral(" węgry ")), QStringLiteral("HU"));
    EXPECT_EQ(b.CountryCodeByName(QString()), QString());
}
