// Cell values: the accessor table, rounding on write, limits, restricted
// values and the texts the cells show.
#include "QvrCell.h"
#include "QvrZUSCell.h"
#include "TestSupport.h"

#include <QLocale>
#include <functional>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Thousands in formatted numbers are separated by a no-break space, which the expected texts use.
const QString NBSP = QString(QChar(0x00A0));

struct Accessor {
    // The label used in the failure trace.
    const char* name;
    // Formatted with the cell name as %1 and the type word as %2. For example, a string cell named
    // kom_PIT37_nazwisko read as Float gives the text in StringReadAsFloatNamesTheCell.
    QString messageFormat;
    QString typeWord;
    std::function<void(TQvrCustomCell&)> call;
    // One mark per class: String, Date, Float, Money, Integer, check box,
    // footer; '+' offered, '-' raises the cast error.
    const char* offered;
};

// The cells are built in the order the offered strings index, so a class added here needs a mark
// in every row of the table.
std::vector<std::unique_ptr<TQvrCustomCell>> OneCellOfEachClass()
{
    std::vector<std::unique_ptr<TQvrCustomCell>> cells;
    cells.emplace_back(new TQvrCellString);
    cells.emplace_back(new TQvrCellDate);
    cells.emplace_back(new TQvrCellFloat);
    cells.emplace_back(new TQvrCellMoney);
    cells.emplace_back(new TQvrCellInteger);
    cells.emplace_back(new TQvrCheckBox);
    cells.emplace_back(new TQvrFooterCell);
    for (auto& c : cells)
        c->SetName("kom_" + c->ClassName());
    return cells;
}

} // namespace

TEST(CellValue, AccessorTable)
{
    using namespace QvrStrings;
    const std::vector<Accessor> table = {
        { "GetValueAsBoolean", ReadValue, TypeBoolean, [](auto& c) { c.GetValueAsBoolean(); }, "-+++++-" },
        { "GetValueAsDate", ReadValue, TypeDate, [](auto& c) { c.GetValueAsDate(); }, "-++++--" },
        { "GetValueAsFloat", ReadValue, TypeFloat, [](auto& c) { c.GetValueAsFloat(); }, "-++++--" },
        { "GetValueAsInteger", ReadValue, TypeInteger, [](auto& c) { c.GetValueAsInteger(); }, "-+++++-" },
        { "GetValueAsString", ReadValue, TypeString, [](auto& c) { c.GetValueAsString(); }, "++++++-" },
        { "SetValueAsBoolean", WriteValue, TypeBoolean, [](auto& c) { c.SetValueAsBoolean(true); }, "-----+-" },
        { "SetValueAsDate", WriteValue, TypeDate, [](auto& c) { c.SetValueAsDate(1); }, "-++++--" },
        { "SetValueAsFloat", WriteValue, TypeFloat, [](auto& c) { c.SetValueAsFloat(1); }, "-++++--" },
        { "SetValueAsInteger", WriteValue, TypeInteger, [](auto& c) { c.SetValueAsInteger(1); }, "-++++--" },
        { "SetValueAsString", WriteValue, TypeString, [](auto& c) { c.SetValueAsString("a"); }, "+------" },
        { "GetRestrictedAsBoolean", ReadRestricted, TypeBoolean, [](auto& c) { c.GetRestrictedAsBoolean(); }, "-------" },
        { "GetRestrictedAsDate", ReadRestricted, TypeDate, [](auto& c) { c.GetRestrictedAsDate(); }, "-+-----" },
        { "GetRestrictedAsFloat", ReadRestricted, TypeFloat, [](auto& c) { c.GetRestrictedAsFloat(); }, "--++---" },
        { "GetRestrictedAsInteger", ReadRestricted, TypeInteger, [](auto& c) { c.GetRestrictedAsInteger(); }, "----+--" },
        { "GetRestrictedAsString", ReadRestricted, TypeString, [](auto& c) { c.GetRestrictedAsString(); }, "-------" },
        { "SetRestrictedAsBoolean", WriteRestricted, TypeBoolean, [](auto& c) { c.SetRestrictedAsBoolean(true); }, "-------" },
        { "SetRestrictedAsDate", WriteRestricted, TypeDate, [](auto& c) { c.SetRestrictedAsDate(1); }, "-+++---" },
        { "SetRestrictedAsFloat", WriteRestricted, TypeFloat, [](auto& c) { c.SetRestrictedAsFloat(1); }, "--++---" },
        { "SetRestrictedAsInteger", WriteRestricted, TypeInteger, [](auto& c) { c.SetRestrictedAsInteger(1); }, "--+++--" },
        { "SetRestrictedAsString", WriteRestricted, TypeString, [](auto& c) { c.SetRestrictedAsString("a"); }, "-------" },
        { "GetRealAsBoolean", ReadReal, TypeBoolean, [](auto& c) { c.GetRealAsBoolean(); }, "-----+-" },
        { "GetRealAsDate", ReadReal, TypeDate, [](auto& c) { c.GetRealAsDate(); }, "-+-----" },
        { "GetRealAsFloat", ReadReal, TypeFloat, [](auto& c) { c.GetRealAsFloat(); }, "--++---" },
        { "GetRealAsInteger", ReadReal, TypeInteger, [](auto& c) { c.GetRealAsInteger(); }, "----+--" },
        { "GetRealAsString", ReadReal, TypeString, [](auto& c) { c.GetRealAsString(); }, "+------" },
    };
    for (const Accessor& a : table) {
        // Fresh cells for each accessor, so a write accepted earlier cannot change what the next
        // accessor sees or the Modified check.
        auto cells = OneCellOfEachClass();
        for (size_t i = 0; i < cells.size(); ++i) {
            TQvrCustomCell& cell = *cells[i];
            const bool offered = a.offered[i] == '+';
            SCOPED_TRACE(std::string(a.name) + " on " + cell.ClassName().toStdString());
            if (offered) {
                EXPECT_NO_THROW(a.call(cell));
            } else {
                try {
                    a.call(cell);
                    ADD_FAILURE() << "no cast error";
                } catch (const EInvalidCast& e) {
                    EXPECT_EQ(e.Message(), a.messageFormat.arg(cell.Name(), a.typeWord));
                    // A refused call must leave a fresh cell unmarked as changed.
                    EXPECT_FALSE(cell.Modified);
                }
            }
        }
    }
}

TEST(CellValue, StringReadAsFloatNamesTheCell)
{
    TQvrCellString s;
    s.SetName("kom_PIT37_nazwisko");
    try {
        s.GetValueAsFloat();
        FAIL();
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.Message(), "Cannot read Value of \"kom_PIT37_nazwisko\" as Float.");
    }
}

TEST(CellValue, RoundsOnWriteHalfAwayFromZero)
{
    struct Case { const char* format; double in; double stored; };
    // 1.005 and 2.675 are stored in binary just below their decimal value. Expecting 1.01 and 2.68
    // shows rounding happens on the decimal value, half away from zero. An empty format stores the
    // value unrounded.
    for (const Case& c : { Case{ ",0.00", 10.125, 10.13 }, Case{ ",0.00", -10.125, -10.13 },
                           Case{ ",0.00", 1.005, 1.01 }, Case{ ",0.00", 2.675, 2.68 },
                           Case{ ",0.00", 0.1 + 0.2, 0.3 }, Case{ ",0.00", 1234567.891, 1234567.89 },
                           Case{ ",0", 1234.5, 1235 }, Case{ ",0", -1234.5, -1235 }, Case{ ",0", 0.49, 0 },
                           Case{ ",0", 999.5, 1000 }, Case{ "0.0", 0.05, 0.1 }, Case{ "", 1.23456789, 1.23456789 } }) {
        // The same result in three locales shows rounding on write does not depend on the locale's
        // separators.
        for (const char* locale : { "pl_PL", "en_US", "de_CH" }) {
            zen::test::ScopedLocale scoped{ QLocale(QString::fromLatin1(locale)) };
            TQvrCellMoney m;
            m.SetValueFormat(c.format);
            m.SetValueAsFloat(c.in);
            EXPECT_DOUBLE_EQ(m.CellValue, c.stored) << c.format << " " << c.in << " " << locale;
            // A plain write sets the restricted value equal to the stored one.
            EXPECT_DOUBLE_EQ(m.RestrictedValue, m.CellValue);
        }
    }
}

TEST(CellValue, NumbersThatDoNotRoundTripBecomeZero)
{
    for (double v : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity() }) {
        TQvrCellMoney m;
        // A value of 5 is set first, so the zero shows that NaN and infinities replace the old
        // value rather than being ignored.
        m.SetValueAsFloat(5);
        m.SetValueAsFloat(v);
        EXPECT_EQ(m.CellValue, 0.0) << v;
        EXPECT_EQ(m.RestrictedValue, 0.0);
    }
}

TEST(CellValue, ModifiedOnlyOnEffectiveChange)
{
    TQvrCellMoney m;
    m.SetValueAsFloat(10.125);
    EXPECT_DOUBLE_EQ(m.CellValue, 10.13);
    EXPECT_TRUE(m.Modified);
    m.ClearModified();
    // 10.13 equals the value already stored after rounding 10.125, so Modified stays false.
    // Strings compare case-sensitively, so "ABC" counts as a change.
    m.SetValueAsFloat(10.13);
    EXPECT_FALSE(m.Modified);

    TQvrCellString s;
    s.SetValueAsString("abc");
    EXPECT_TRUE(s.Modified);
    s.ClearModified();
    s.SetValueAsString("abc");
    EXPECT_FALSE(s.Modified);
    s.SetValueAsString("ABC");
    EXPECT_TRUE(s.Modified);

    TQvrCheckBox b;
    // A check box starts as false, so writing false is no change.
    b.SetValueAsBoolean(false);
    EXPECT_FALSE(b.Modified);
    b.SetValueAsBoolean(true);
    EXPECT_TRUE(b.Modified);
}

TEST(CellValue, ThousandsShownWithTheSeparator)
{
    TQvrCellFloat f;
    f.SetValueFormat(",0");
    f.SetValueAsFloat(1234.5);
    EXPECT_DOUBLE_EQ(f.CellValue, 1235);
    EXPECT_EQ(f.GetValueAsString(), "1" + NBSP + "235");
    TQvrCellMoney m;
    // The money cell's default format shows two decimals with a comma and separated thousands.
    m.SetValueAsFloat(-1234567.5);
    EXPECT_EQ(m.GetValueAsString(), "-1" + NBSP + "234" + NBSP + "567,50");
    TQvrCellInteger i;
    i.SetValueAsInteger(1234567);
    EXPECT_EQ(i.GetValueAsString(), "1" + NBSP + "234" + NBSP + "567");
    // Integer cells separate thousands until ThousandSeparator is turned off.
    i.ThousandSeparator = false;
    EXPECT_EQ(i.GetValueAsString(), "1234567");
}

TEST(CellValue, LimitsAndRestrictedValue)
{
    TQvrCellFloat f;
    // With only the minimum check on, -5 becomes 0, so the default minimum is zero.
    f.CellMinValueCheck = true;
    f.SetValueAsFloat(-5);
    EXPECT_DOUBLE_EQ(f.CellValue, 0);
    EXPECT_DOUBLE_EQ(f.RestrictedValue, 0);

    TQvrCellInteger i;
    i.CellMaxValueCheck = true;
    i.CellMaxValue = 10;
    i.SetValueAsInteger(12);
    EXPECT_EQ(i.CellValue, 10);

    TQvrCellMoney m;
    m.SetValueAsFloat(1000);
    m.ClearModified();
    // The restriction counts as a change. Float value reads return 760 while the real value stays
    // 1000, and the integer read returns 1000, the real value.
    m.SetRestrictedAsFloat(760);
    EXPECT_TRUE(m.Modified);
    EXPECT_DOUBLE_EQ(m.GetValueAsFloat(), 760);
    EXPECT_DOUBLE_EQ(m.GetRealAsFloat(), 1000);
    EXPECT_DOUBLE_EQ(m.GetRestrictedAsFloat(), 760);
    EXPECT_EQ(m.GetValueAsInteger(), 1000);
    EXPECT_TRUE(m.HasRestrictedValue());
    EXPECT_EQ(m.GetRestrictedValueText(), "760,00");
    // A new value resets the restriction.
    m.SetValueAsFloat(500);
    EXPECT_FALSE(m.HasRestrictedValue());
    EXPECT_EQ(m.GetRestrictedValueText(), "");
}

TEST(CellValue, DisplayTexts)
{
    TQvrCellMoney m;
    EXPECT_EQ(m.GetDisplayText(), " ,  "); // "0,00" blanked but its comma
    m.ValueShowEmpty = true;
    EXPECT_EQ(m.GetDisplayText(), "0,00");
    m.ValueShowEmpty = false;
    // With neither ValueShowEmpty nor ValueAlwaysDrawComma, a zero shows nothing.
    m.ValueAlwaysDrawComma = false;
    EXPECT_EQ(m.GetDisplayText(), "");
    m.SetValueAsFloat(3);
    EXPECT_EQ(m.GetDisplayText(), "3,00");

    TQvrCellDate d;
    EXPECT_EQ(d.GetValueAsString(), "");
    // The default date format is day.month.year with two-digit day and month.
    d.SetValueAsDate(QvrDateToSerial(QDate(1978, 2, 1)));
    EXPECT_EQ(d.GetValueAsString(), "01.02.1978");
    d.SetValueFormat("ddmmyyyy");
    EXPECT_EQ(d.GetValueAsString(), "01021978");
    d.SetValueFormat("yyyy-mm-dd");
    EXPECT_EQ(d.GetValueAsString(), "1978-02-01");

    TQvrCellInteger i;
    EXPECT_EQ(i.GetValueText(), "");
    i.ValueShowEmpty = true;
    EXPECT_EQ(i.GetValueText(), "0");

    TQvrCheckBox b;
    EXPECT_EQ(b.GetValueAsString(), "False");
    EXPECT_EQ(b.GetDisplayText(), "0");
    b.SetValueAsBoolean(true);
    EXPECT_EQ(b.GetValueAsString(), "True");
    EXPECT_EQ(b.GetDisplayText(), "1");
    EXPECT_EQ(b.GetValueAsInteger(), 1);

    TQvrCellString s;
    s.ValueUpperCase = true;
    s.SetValueAsString("zażółć abc");
    // Upper-casing touches only a to z, so ż, ó, ł and ć stay lower case.
    EXPECT_EQ(s.GetValueAsString(), "ZAżółć ABC"); // letters a to z only
}

TEST(CellValue, IntegerTruncatesTowardZero)
{
    TQvrCellInteger i;
    i.SetValueAsFloat(7.9);
    EXPECT_EQ(i.CellValue, 7);
    i.SetValueAsFloat(-7.9);
    EXPECT_EQ(i.CellValue, -7);
    // A value beyond the int range is clamped to the largest int, not wrapped.
    i.SetValueAsDate(1e12);
    EXPECT_EQ(i.CellValue, std::numeric_limits<int>::max());

    TQvrCellFloat f;
    f.SetValueAsFloat(-7.9);
    EXPECT_EQ(f.GetValueAsInteger(), -7);
    TQvrCellDate d;
    // A date read as an integer drops the fraction. A non-zero serial reads as true.
    d.SetValueAsFloat(42736.75);
    EXPECT_EQ(d.GetValueAsInteger(), 42736);
    EXPECT_TRUE(d.GetValueAsBoolean());
}

TEST(CellValue, AssigningLimitsAppliesThemWithoutTouchingTheRestriction)
{
    TQvrCellFloat f;
    f.SetValueAsFloat(50);
    f.ClearModified();
    TfrxPropertyList props = f.Properties();
    // The maximum is assigned before its check is enabled; enabling the check applies 20 to the
    // stored value. The restricted value stays 50 and Modified stays false.
    props.Find("CellMaxValue")->Set("20");
    props.Find("CellMaxValueCheck")->Set("True");
    EXPECT_DOUBLE_EQ(f.CellValue, 20);
    EXPECT_DOUBLE_EQ(f.RestrictedValue, 50);
    EXPECT_FALSE(f.Modified);
}

TEST(CellValue, NumberFormatting)
{
    struct Case { const char* pattern; double value; QString text; };
    // A minus sign is dropped when the value rounds to zero ("0" for -0.4). Text after the pattern
    // is copied as written.
    for (const Case& c : { Case{ ",0.00", 0, "0,00" }, Case{ ",0.00", 1234.5, "1" + NBSP + "234,50" },
                           Case{ "0.00", 1234.5, "1234,50" }, Case{ "#,##0.00", 12, "12,00" },
                           Case{ "0.##", 1.5, "1,5" }, Case{ "0.##", 2, "2" }, Case{ "0", -0.4, "0" },
                           Case{ ",0.00 zł", 5, "5,00 zł" }, Case{ "000", 7, "007" } })
        EXPECT_EQ(FormatFloatPattern(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
    // A quoted suffix is removed, leaving the number pattern.
    EXPECT_EQ(ExtractNumberPattern(",0.00 \"zł\""), ",0.00");
    EXPECT_DOUBLE_EQ(DisplayTextToFloat("1" + NBSP + "234,50"), 1234.5);
    EXPECT_DOUBLE_EQ(DisplayTextToFloat("abc"), 0);
    EXPECT_EQ(FormatDateSerial("dd-mm-yyyy", QvrDateToSerial(QDate(2017, 1, 1))), "01-01-2017");
    // A day count beyond the years 1 to 9999 is no date.
    EXPECT_EQ(QvrSerialToDate(-693593), QDate(1, 1, 1));
    EXPECT_EQ(QvrSerialToDate(2958465.9), QDate(9999, 12, 31));
    for (double junk : { -693594.0, 2958466.0, 1e300, -1e300, std::nan(""), std::numeric_limits<double>::infinity() })
        EXPECT_FALSE(QvrSerialToDate(junk).isValid()) << junk;
    EXPECT_DOUBLE_EQ(QvrDateToSerial(QDate(2017, 1, 1)), 42736);
}

TEST(CellValue, CharacterBoxCellsStoreAsGiven)
{
    TQvrZUSCellFloat f;
    // Character-box cells keep the unrounded 1.005 and round only in the text, "1,01". Zero shows
    // as an empty text.
    f.SetValueAsFloat(1.005);
    EXPECT_DOUBLE_EQ(f.CellValue, 1.005);
    EXPECT_TRUE(f.Modified);
    EXPECT_EQ(f.GetValueText(), "1,01");
    f.SetValueAsFloat(0);
    EXPECT_EQ(f.GetValueText(), "");
    f.ValueDrawComma = true;
    // With ValueDrawComma set, the display text is the digits alone, "1250" for 12.5.
    f.SetValueAsFloat(12.5);
    EXPECT_EQ(f.GetDisplayText(), "1250");
    // Restricted reads are refused on this cell.
    EXPECT_THROW(f.GetRestrictedAsFloat(), EInvalidCast);
    // Without a restricted value the value is the stored one, which a form
    // with boxes saves into its set.
    EXPECT_DOUBLE_EQ(f.GetRealAsFloat(), 12.5);

    TQvrZUSCellString s;
    s.ValueUpperCase = true;
    s.SetValueAsString("abc");
    EXPECT_EQ(s.CellValue, "ABC");
    EXPECT_EQ(s.GetRealAsString(), "ABC");
    EXPECT_THROW(s.GetValueAsFloat(), EInvalidCast);

    TQvrZUSCellInteger i;
    i.SetValueAsFloat(-3.7);
    // Integer boxes truncate toward zero like plain integer cells, but separate thousands only
    // when asked.
    EXPECT_EQ(i.CellValue, -3);
    i.SetValueAsInteger(1234);
    EXPECT_EQ(i.GetValueText(), "1234");
    i.ThousandSeparator = true;
    EXPECT_EQ(i.GetValueText(), "1" + NBSP + "234");

    TQvrZUSCellDate d;
    d.SetValueAsDate(QvrDateToSerial(QDate(2018, 4, 30)));
    EXPECT_EQ(d.GetValueText(), "30-04-2018");
    EXPECT_DOUBLE_EQ(d.GetRealAsDate(), QvrDateToSerial(QDate(2018, 4, 30)));
    EXPECT_EQ(i.GetRealAsInteger(), 1234);
    TQvrZUSCellMoney m;
    // The money box keeps the Money kind and has "zł" in DescBeforeComma.
    EXPECT_EQ(m.ValueKind, TQvrValueKind::Money);
    EXPECT_EQ(m.DescBeforeComma, "zł");
}
