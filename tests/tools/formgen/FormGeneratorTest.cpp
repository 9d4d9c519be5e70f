// The template generator: description errors point at their line, the
// written template has the structure the report engine reads, and the cell
// header states the same cells as the template.
#include "CellHeaderWriter.h"
#include "FormDescription.h"
#include "TemplateWriter.h"
#include "TestSupport.h"
#include "XmlDom.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zen::formgen;
using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// The description behind most tests below: two pages, a 10 mm row whose 100 mm name box leaves the
// rest of the line to the money cell marked "*", and a repeat block run for n = 1 and n = 2.
// Inside the block "{n}" takes the current value, so the check boxes become cb_te_rok1 with radio
// group 10 and cb_te_rok2 with group 20. "{m}" takes the n-th comma-separated entry of m, so the
// trailing comma gives n = 1 the mask "00 000;_" and n = 2 an empty one.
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
repeat n 1..2 m="00 000;_,"
row 8
  check 40 cb_te_rok{n} {n} "cały rok" edit radio={n}0
  str 40 kom_te_pesel{n} 4 "PESEL" edit mask="{m}"
  int * kom_te_liczba{n} 3 "Liczba" calc
end
)";

// Runs the whole chain from description to template XML to parsed document. A fault in the
// description throws DescriptionError out of the calling test. An XML parse failure only adds a
// failure with the parser's message and still returns the null document.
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
    // Every check here reads attributes of the written XML, not of a loaded report.
    const XmlDocument doc = generate(QString::fromUtf8(kSmallForm));
    const XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "TfrxReport");
    EXPECT_EQ(root.attribute("ScriptLanguage"), "PascalScript");
    // The printout of the form is named after the form and its variant.
    EXPECT_EQ(root.attribute("ReportOptions.Description.Text"), "TE-1 (7)");
    EXPECT_TRUE(root.attribute("ScriptText.Text").contains("Outline.AddItem('A. DANE');"));
    EXPECT_EQ(root.firstChild().name(), "TfrxDataPage");
    EXPECT_EQ(root.firstChild().attribute("Name"), "Data");

    // Only direct children of the root count, one TfrxReportPage per "page" statement.
    const auto pages = select(doc, "/TfrxReport/TfrxReportPage");
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].attribute("PaperWidth"), "210");
    EXPECT_EQ(pages[0].attribute("PaperSize"), "9");

    // Page 1: the page header chains to the section band, which carries the outline title.
    const auto header = select(doc, "//TfrxPageHeader[@Name='PageHeader1']");
    ASSERT_EQ(header.size(), 1);
    // The page header points at the section band through its Child attribute, which is how the
    // bands chain down the page.
    EXPECT_EQ(header[0].attribute("Child"), "Child1_1");
    const auto section = select(doc, "//TfrxChild[@Name='Child1_1']");
    ASSERT_EQ(section.size(), 1);
    EXPECT_EQ(section[0].attribute("OutlineText"), "'A. DANE'");
    // Page 1 holds a single section, so its band closes the chain with no Child of its own.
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
    // One program-version label per page, so two here.
    EXPECT_EQ(select(doc, "//TfrxMemoView[contains(@Name,'lblWersjaProgramu')]").size(), 2);
}

TEST(FormGenerator, WritesCellsWithTheirProperties)
{
    // The written attributes must follow the options of each cell line: "edit", "const" and "calc"
    // give the CellType, "dec=0" gives ValueFormat ",0", and "min0" switches on the minimum check.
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
    // Worked number: 100 mm × 96 / 25.4 = 377.952755… px, written as "377,95276"; the remaining 96
    // mm give 362.834645… px, written as "362,83465".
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
    // The second repeat row has n = 2, so "radio={n}0" gives 20 and the position number "{n}"
    // gives 2.
    EXPECT_EQ(checks[1].attribute("RadioGroup"), "20");
    EXPECT_EQ(checks[1].attribute("CellNumber"), "2");
    EXPECT_EQ(select(doc, "//TQvrCellInteger[@Name='kom_te_liczba2']").size(), 1);

    // The input mask is a property of the text cell, written only when there is one.
    const auto pesel = select(doc, "//TQvrCellString[@Name='kom_te_pesel1']");
    ASSERT_EQ(pesel.size(), 1);
    // The mask comes from the first entry of m; ValueMask is written but empty, because no
    // "boxes=" option was given.
    EXPECT_EQ(pesel[0].attribute("EditMask"), "00 000;_");
    EXPECT_EQ(pesel[0].attribute("ValueMask"), "") << "the character boxes stay apart from the input mask";
    // The second entry of m is empty, so kom_te_pesel2 gets no EditMask attribute at all.
    EXPECT_FALSE(select(doc, "//TQvrCellString[@Name='kom_te_pesel2']")[0].hasAttribute("EditMask"));
    EXPECT_FALSE(name[0].hasAttribute("EditMask"));

    // Tab order runs through the cells in the order of the description.
    int last = 0;
    // The XPath yields the elements in document order; starting from 0 also requires every tab
    // order to be positive.
    for (const XmlElement& e : select(doc, "//*[@TabOrder]")) {
        const int tab = e.attribute("TabOrder").toInt();
        EXPECT_GT(tab, last) << e.attribute("Name").toStdString();
        last = tab;
    }
}

TEST(FormGenerator, ReportsFaultsOfTheDescriptionWithTheirLine)
{
    // Each case pairs a faulty description with the 1-based line the error must name and a piece
    // of its message.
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
        {"form X \"X\" 1\npage\nrow 5\n  money 10 kom_a 1 \"A\" mask=000\n", 4, "text cells only"},
        {"form X \"X\" 1\npage\nrow 5\n  str 10 kom_a 1 \"A\" min0\n", 4, "min0 applies"},
        {"form X \"X\" 1\npage\nrow 5\n  check 10 cb_a 1 \"A\" min0\n", 4, "min0 applies"},
        {"form X \"X\" 1\npage\nrow 5\n  int 10 kom_a 1 \"A\" dec=2\n", 4, "dec= applies"},
        {"form X \"X\" 1\npage\nrow 5\n  float 10 kom_a 1 \"A\" dec=7\n", 4, "dec must be 0 to 6"},
        {"form X \"X\" 1\npage\nrow 5\n  str 10 kom-a 1 \"A\"\n", 4, "not an identifier"},
        {"form X-1 \"X\" 1\npage\n", 1, "not an identifier"},
        {"form X \"X\" 1\npage\nrepeat n 1..3 m=a,b\nrow 5\nend\n", 3, "lists 2 entries for 3 values"},
        {"page\n", 1, "or \"slip\""},
        {"form X \"X\" 1\npage\nrow 5\n  check 10 cb_a 1 \"A\" boxes=__\n", 4, "does not apply to check boxes"},
        {"form X \"X\" 1\npage\nrow 5\n  date 50 kom_a 1 \"A\" min0 boxes=__-__\n", 4, "min0 does not apply"},
        {"form X \"X\" 1\npage\nrow 5\n  str 10 kom_a 1 \"A\" boxes=___\n", 4, "3 boxes of 5 mm do not fit"},
        {"form X \"X\" 1\npage\nrow 5\n  str * kom_a 1 \"A\" boxes=-\n", 4, "at least one box"},
        {"form X \"X\" 1\npage\nrow 5\n  shape 10 shpA circle\n", 4, "unknown shape"},
    };
    // writeTemplate runs too, so faults found only while writing are caught as well. A description
    // that raises nothing fails through ADD_FAILURE. Any other exception type escapes the try and
    // ends the test as a failure.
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

// Boxes of one character each: the character-box cell of the value kind,
// with its caption above the boxes in a form and without one on a slip.
TEST(FormGenerator, WritesCharacterBoxCellsShapesAndSlipsWithoutFooters)
{
    // A "boxes=" option switches each value kind to its character-box class (TQvrZUSCell…). The
    // caption and position number are kept, and an input mask may sit beside the boxes.
    const XmlDocument doc = generate(QStringLiteral(R"(form TEST "TE-1" 7
page
row 12
  str 60 kom_te_pesel 1 "PESEL" edit mask="00000000000" boxes="___________"
  date 50 kom_te_data 2 "Data" const boxes="__-__-____" boxw=4.5
  int * kom_te_rok 3 "Rok" const boxes="____"
)"));
    const auto pesel = select(doc, "//TQvrZUSCellString[@Name='kom_te_pesel']");
    ASSERT_EQ(pesel.size(), 1);
    EXPECT_EQ(pesel[0].attribute("ValueMask"), "___________");
    EXPECT_EQ(pesel[0].attribute("EditMask"), "00000000000");
    // With no boxw option the cell is written as "0,5", and boxw=4.5 below gives "0,45". The error
    // case "3 boxes of 5 mm" shows that 5 mm is the default box width.
    EXPECT_EQ(pesel[0].attribute("ValueCharWidth"), "0,5");
    EXPECT_EQ(pesel[0].attribute("CellNumber"), "1");
    EXPECT_EQ(pesel[0].attribute("CellText"), "PESEL");
    EXPECT_EQ(pesel[0].attribute("CellType"), "etEditable");
    EXPECT_EQ(pesel[0].attribute("MarkerColor"), QString::number(0x1FFFFFFF)) << "no small markers";
    const auto date = select(doc, "//TQvrZUSCellDate[@Name='kom_te_data']");
    ASSERT_EQ(date.size(), 1);
    // A date cell with boxes always takes the format "dd-mm-yyyy", whose separators fall on the
    // "-" of the box pattern.
    EXPECT_EQ(date[0].attribute("ValueFormat"), "dd-mm-yyyy");
    EXPECT_EQ(date[0].attribute("ValueCharWidth"), "0,45");
    EXPECT_EQ(select(doc, "//TQvrZUSCellInteger[@Name='kom_te_rok']").size(), 1);

    // A slip starts with "slip" instead of "form" and takes only a code and a title, with no
    // variant number.
    const XmlDocument slip = generate(QStringLiteral(R"(slip TESTSLIP "Przelew"
page
row 17
  str 135 lblKwota 0 "" const bare boxes="__|__"
  float 20 lblOplata 0 "" const bare dec=2 boxes="__|__"
  shape 95 shpRamka rectangle at=0,0,17
  text 3 "" name=lblPaser fill=black noframe at=193,14,3
)"));
    EXPECT_TRUE(select(slip, "//TfrxPageFooter").isEmpty()) << "a slip is no official form";
    EXPECT_EQ(slip.root().attribute("ReportOptions.Description.Text"), "Przelew");
    const auto amount = select(slip, "//TQvrZUSCellString[@Name='lblKwota']");
    ASSERT_EQ(amount.size(), 1);
    // Bare cells have no caption, so no gap, no position number and no frame type is written.
    EXPECT_EQ(amount[0].attribute("GapX"), "0") << "boxes without a caption fill their cell";
    EXPECT_FALSE(amount[0].hasAttribute("CellNumber"));
    EXPECT_FALSE(amount[0].hasAttribute("Frame.Typ"));
    // dec=2 gives "0.00", written with a point, unlike the ",0" of the money cell above.
    EXPECT_EQ(select(slip, "//TQvrZUSCellFloat[@Name='lblOplata']")[0].attribute("ValueFormat"), "0.00");
    const auto shape = select(slip, "//TfrxShapeView[@Name='shpRamka']");
    ASSERT_EQ(shape.size(), 1);
    EXPECT_EQ(shape[0].attribute("Shape"), "skRectangle");
    // "fill=black" is written as Color "0".
    EXPECT_EQ(select(slip, "//TfrxMemoView[@Name='lblPaser']")[0].attribute("Color"), "0");
    // No grey filler closes a slip's rows.
    EXPECT_EQ(select(slip, "//TfrxMemoView").size(), 1);
}

TEST(FormGenerator, WritesNumbersWithCommaAndFiveDecimalsAtMost)
{
    // Numbers are rounded to five decimals with a comma separator and trailing zeros dropped. A
    // value that rounds to zero, such as -0.000001, is written as "0" with no minus sign.
    EXPECT_EQ(templateNumber(0), "0");
    EXPECT_EQ(templateNumber(18.897637795), "18,89764");
    EXPECT_EQ(templateNumber(-2.5), "-2,5");
    EXPECT_EQ(templateNumber(-0.000001), "0");
    // 25.4 mm is one inch, which is 96 px.
    EXPECT_NEAR(mmToPixels(25.4), 96.0, 1e-9);
}

TEST(FormGenerator, WritesTheCellHeaderInTheOrderOfTheForm)
{
    // The second argument is the description's file name, which the header quotes in its
    // "generated from" line.
    const QString header = QString::fromUtf8(writeCellHeader(parseDescription(QString::fromUtf8(kSmallForm)),
                                                             QStringLiteral("TEST.form")));
    EXPECT_TRUE(header.contains("generated from TEST.form"));
    EXPECT_TRUE(header.contains("#include \"CellFacts.h\""));
    EXPECT_TRUE(header.contains("namespace cells::TEST {"));

    // One constant per cell, named like the cell, then its facts:
    // name, kind, type, decimals (-1 but for amounts), number, min0, mask, radio group.
    const QStringList constants{"kom_te_nazwisko", "kom_te_kwota", "cb_te_rok1", "kom_te_pesel1", "kom_te_liczba1",
                                "cb_te_rok2", "kom_te_pesel2", "kom_te_liczba2"};
    const QStringList facts{
        "{kom_te_nazwisko, TValueKind::String, TCellType::Const, -1, 1, false, u\"\", 0},",
        "{kom_te_kwota, TValueKind::Money, TCellType::Editable, 0, 2, true, u\"\", 0},",
        "{cb_te_rok1, TValueKind::CheckBox, TCellType::Editable, -1, 1, false, u\"\", 10},",
        "{kom_te_pesel1, TValueKind::String, TCellType::Editable, -1, 4, false, u\"00 000;_\", 0},",
        "{kom_te_liczba1, TValueKind::Integer, TCellType::Calculated, -1, 3, false, u\"\", 0},",
        "{cb_te_rok2, TValueKind::CheckBox, TCellType::Editable, -1, 2, false, u\"\", 20},",
        "{kom_te_pesel2, TValueKind::String, TCellType::Editable, -1, 4, false, u\"\", 0},",
        "{kom_te_liczba2, TValueKind::Integer, TCellType::Calculated, -1, 3, false, u\"\", 0},",
    };
    // Each match must lie after the previous one. So the constants come in form order, and the
    // whole facts table follows the last constant, again in form order.
    qsizetype at = 0;
    for (const QString& name : constants) {
        const qsizetype next = header.indexOf("inline constexpr TCellName " + name + "{u\"" + name + "\"};");
        EXPECT_GT(next, at) << name.toStdString();
        at = next;
    }
    for (const QString& fact : facts) {
        const qsizetype next = header.indexOf(fact);
        EXPECT_GT(next, at) << fact.toStdString();
        at = next;
    }
    // Exactly one "TValueKind::" per cell, eight here, so the header writes no fact beyond those
    // listed.
    EXPECT_EQ(header.count("TValueKind::"), facts.size());
}

TEST(FormGenerator, EscapesMasksInTheHeader)
{
    // The C++ literal leaves the description with mask="\"\\ż": an escaped quote, an escaped
    // backslash and a non-ASCII letter.
    const Form form = parseDescription(QString::fromUtf8(
        "form X \"X\" 1\npage\nrow 5\n  str * kom_a 1 \"A\" mask=\"\\\"\\\\ż\"\n"));
    const QString header = QString::fromUtf8(writeCellHeader(form, QStringLiteral("X.form")));
    EXPECT_TRUE(header.contains("u\"\\\"\\\\\\u017c\"")) << header.toStdString();
}

// The build runs the generator program: it writes the template and the header,
// and a faulty description stops it with "file:line: error: ..." and no output.
TEST(FormGenerator, ProgramWritesBothFilesOrReportsTheFaultyLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = zen::test::buildDir() + QStringLiteral("/tools/zen_formgen");
    // Writes the description to TEST.form and runs the generator on it with the two output paths.
    // Returns its exit code and fills errors from its standard error. Both outputs are deleted
    // beforehand, so the existence checks see only this run. The process gets at most 30 seconds.
    auto run = [&](const QByteArray& description, QString& errors) {
        const QString form = dir.filePath(QStringLiteral("TEST.form"));
        QFile f(form);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(description);
        f.close();
        QFile::remove(dir.filePath(QStringLiteral("QVR_TEST.xml")));
        QFile::remove(dir.filePath(QStringLiteral("Cells_TEST.h")));
        QProcess p;
        p.start(program, {form, dir.filePath(QStringLiteral("QVR_TEST.xml")), dir.filePath(QStringLiteral("Cells_TEST.h"))});
        EXPECT_TRUE(p.waitForFinished(30000));
        errors = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitCode();
    };

    QString errors;
    EXPECT_EQ(run(kSmallForm, errors), 0) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("QVR_TEST.xml"))));
    QFile header(dir.filePath(QStringLiteral("Cells_TEST.h")));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_TRUE(header.readAll().contains("namespace cells::TEST {"));

    // kom_a and kom_A differ only in case, so the fifth line is a duplicate.
    const QByteArray twice = "form TEST \"T\" 1\npage\nrow 5\n  str 50 kom_a 1 \"A\"\n  str 50 kom_A 2 \"B\"\n";
    EXPECT_EQ(run(twice, errors), 1);
    EXPECT_TRUE(errors.startsWith(dir.filePath(QStringLiteral("TEST.form")) + QStringLiteral(":5: error: duplicate name")))
        << errors.toStdString();
    // A failed run must leave neither file behind, not even the template that would come from a
    // description valid up to that point.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("QVR_TEST.xml"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Cells_TEST.h"))));
}
