// The template generator: description errors point at their line, and the
// written template has the structure the report engine reads.
#include "FormDescription.h"
#include "TemplateWriter.h"
#include "XmlDom.h"

#include <gtest/gtest.h>

using namespace zen::formgen;
using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

const char* const kSmallForm = R"(# a two-page form
form TEST "TE-1" 7
page
row 5
  text * "" bare name=lblNazwaDeklaracji
section "A. DANE"
row 10
  str 100 kom_te_nazwisko 1 "Nazwisko" const
  money * kom_te_kwota 2 "Kwota" edit min0 dec=0
page
section "B. DZIECI"
repeat n 1..2
row 8
  check 40 cb_te_rok{n} {n} "cały rok" edit radio={n}0
  int * kom_te_liczba{n} 3 "Liczba" calc
end
)";

XmlDocument generate(const QString& text)
{
    QString error;
    XmlDocument doc = XmlDocument::parse(writeTemplate(parseDescription(text)), &error);
    EXPECT_FALSE(doc.isNull()) << error.toStdString();
    return doc;
}

QList<XmlElement> select(const XmlDocument& doc, const QString& xpath)
{
    return doc.select(xpath);
}

} // namespace

TEST(FormGenerator, WritesPagesBandsAndFooters)
{
    const XmlDocument doc = generate(QString::fromUtf8(kSmallForm));
    const XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "TfrxReport");
    EXPECT_EQ(root.attribute("ScriptLanguage"), "PascalScript");
    EXPECT_TRUE(root.attribute("ScriptText.Text").contains("Outline.AddItem('A. DANE');"));
    EXPECT_EQ(root.firstChild().name(), "TfrxDataPage");
    EXPECT_EQ(root.firstChild().attribute("Name"), "Data");

    const auto pages = select(doc, "/TfrxReport/TfrxReportPage");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].attribute("PaperWidth"), "210");
    EXPECT_EQ(pages[0].attribute("PaperSize"), "9");

    // Page 1: the page header chains to the section band, which carries the outline title.
    const auto header = select(doc, "//TfrxPageHeader[@Name='PageHeader1']");
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0].attribute("Child"), "Child1_1");
    const auto section = select(doc, "//TfrxChild[@Name='Child1_1']");
    ASSERT_EQ(section.size(), 1);
    EXPECT_EQ(section[0].attribute("OutlineText"), "'A. DANE'");
    EXPECT_FALSE(section[0].hasAttribute("Child"));

    // Every page ends with the official footer: form name, variant, page of pages.
    const auto footers = select(doc, "//TfrxPageFooter/TQvrFooterCell");
    ASSERT_EQ(footers.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(footers[i].attribute("ReportName"), "TE-1");
        EXPECT_EQ(footers[i].attribute("ReportVersion"), "7");
        EXPECT_EQ(footers[i].attribute("ReportPage"), QString::number(i + 1));
        EXPECT_EQ(footers[i].attribute("ReportPagesCount"), "2");
    }
    EXPECT_EQ(select(doc, "//TfrxMemoView[contains(@Name,'lblWersjaProgramu')]").size(), 2);
}

TEST(FormGenerator, WritesCellsWithTheirProperties)
{
    const XmlDocument doc = generate(QString::fromUtf8(kSmallForm));
    const auto money = select(doc, "//TQvrCellMoney[@Name='kom_te_kwota']");
    ASSERT_EQ(money.size(), 1);
    EXPECT_EQ(money[0].attribute("CellType"), "etEditable");
    EXPECT_EQ(money[0].attribute("CellNumber"), "2");
    EXPECT_EQ(money[0].attribute("ValueFormat"), ",0");
    EXPECT_EQ(money[0].attribute("CellMinValueCheck"), "True");
    EXPECT_FALSE(money[0].hasAttribute("ValueHAlign")) << "amounts keep the right alignment";
    // Lengths in pixels at 96 per inch with "," as the decimal separator:
    // the 100 mm name box leaves 96 mm of the 196 mm line.
    EXPECT_EQ(money[0].attribute("Left"), "377,95276");
    EXPECT_EQ(money[0].attribute("Width"), "362,83465");

    const auto name = select(doc, "//TQvrCellString[@Name='kom_te_nazwisko']");
    ASSERT_EQ(name.size(), 1);
    EXPECT_EQ(name[0].attribute("CellType"), "etConst");
    EXPECT_EQ(name[0].attribute("CellText"), "Nazwisko");
    EXPECT_EQ(name[0].attribute("ValueHAlign"), "haLeft");

    // The repeat block gives one check box and count per row, with their own radio groups.
    const auto checks = select(doc, "//TQvrCheckBox");
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(checks[0].attribute("Name"), "cb_te_rok1");
    EXPECT_EQ(checks[1].attribute("RadioGroup"), "20");
    EXPECT_EQ(checks[1].attribute("CellNumber"), "2");
    EXPECT_EQ(select(doc, "//TQvrCellInteger[@Name='kom_te_liczba2']").size(), 1);

    // Tab order runs through the cells in the order of the description.
    int last = 0;
    for (const XmlElement& e : select(doc, "//*[@TabOrder]")) {
        const int tab = e.attribute("TabOrder").toInt();
        EXPECT_GT(tab, last) << e.attribute("Name").toStdString();
        last = tab;
    }
}

TEST(FormGenerator, ReportsFaultsOfTheDescriptionWithTheirLine)
{
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"page\n", 1, "must start with \"form\""},
        {"form X \"X\" 1\nrow 5\n", 2, "\"page\" must come first"},
        {"form X \"X\" 1\npage\n  text 10 \"a\"\n", 3, "outside a row"},
        {"form X \"X\" 1\npage\nrow 5\n  text 10 \"a\" colour=red\n", 4, "unknown option"},
        {"form X \"X\" 1\npage\nrow 5\n  money 10 kom_a 1 \"A\"\n  str 10 KOM_A 2 \"B\"\n", 5, "duplicate name"},
        {"form X \"X\" 1\npage\nrow 5\n  text 150 \"a\"\n  text 50 \"b\"\n", 3, "the line has 196 mm"},
        {"form X \"X\" 1\npage\nrow 300\n  text * \"a\"\n", 3, "page 1 is 300 mm high"},
        {"form X \"X\" 1\npage\nrow 5\n  money 10 kom_a 1 \"A\" at=0,2,5\n", 4, "leaves its row"},
        {"form X \"X\" 1\npage\nrow 5\n  money * kom_a 1 \"A\" at=0,0,5\n", 4, "needs a width"},
        {"form X \"X\" 1\npage\nrow 5\n  money * kom_a x \"A\"\n", 4, "not a whole number"},
        {"form X \"X\" 1\npage\nrow 5\n  text * \"a\n", 4, "unterminated"},
        {"form X \"X\" 1\npage\nrepeat n 1..2\nrow 5\n", 3, "without \"end\""},
        {"form X \"X\" 1\npage\nbogus 5\n", 3, "unknown statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            writeTemplate(parseDescription(QString::fromUtf8(c.text)));
            ADD_FAILURE() << "no error";
        } catch (const DescriptionError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}

TEST(FormGenerator, WritesNumbersWithCommaAndFiveDecimalsAtMost)
{
    EXPECT_EQ(templateNumber(0), "0");
    EXPECT_EQ(templateNumber(18.897637795), "18,89764");
    EXPECT_EQ(templateNumber(-2.5), "-2,5");
    EXPECT_EQ(templateNumber(-0.000001), "0");
    EXPECT_NEAR(mmToPixels(25.4), 96.0, 1e-9);
}
