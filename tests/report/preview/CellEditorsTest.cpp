// The host's in-place editors: which editor serves which cell, how it is
// filled, what it accepts, and what it writes back.
#include "Cells_PITO.h"
#include "EditorFixture.h"
#include "QvrZUSCell.h"
#include "TemplateResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace cells::PITO;
using zen::test::EditorFixture;

namespace {

// Typing that also covers letters outside ASCII.
void typeInto(QWidget* w, const QString& text)
{
    // Each character goes as its own press and release with key code 0 and the character as the
    // event text, so the editor's key handling, such as upper-casing, sees the letter itself
    // whatever key would type it.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Members initialise in declaration order, so the view exists before the editors object takes its
// address; swapping the two fields would hand the editors an unbuilt view.
class CellEditors : public ::testing::Test {
protected:
    TQvrPreview view;
    TQvrCellEditors editors{ &view };
};

TEST_F(CellEditors, EachValueKindHasItsEditor)
{
    TQvrCellMoney money;
    TQvrCellFloat number;
    TQvrCellInteger integer;
    TQvrCellString text;
    TQvrCellDate date;
    TQvrCheckBox box;
    TQvrFooterCell footer;
    TQvrZUSCellMoney boxMoney;
    // Money, float and the boxed money cell all share the one amount editor, while a check box and
    // a footer cell get nullptr, meaning no in-place editor opens for them.
    EXPECT_EQ(editors.EditControlFor(&money), editors.edtMoney);
    EXPECT_EQ(editors.EditControlFor(&number), editors.edtMoney);
    EXPECT_EQ(editors.EditControlFor(&boxMoney), editors.edtMoney);
    EXPECT_EQ(editors.EditControlFor(&integer), editors.edtInteger);
    EXPECT_EQ(editors.EditControlFor(&text), editors.edtString);
    EXPECT_EQ(editors.EditControlFor(&date), editors.edtDate);
    EXPECT_EQ(editors.EditControlFor(&box), nullptr);
    EXPECT_EQ(editors.EditControlFor(&footer), nullptr);
    // Bound to the view's events.
    QWidget* control = nullptr;
    // The view's edit-control event reports the same widget through its out-parameter, so the
    // editors answer the view without a direct call.
    view.OnGetEditControl(&money, control);
    EXPECT_EQ(control, editors.edtMoney);
}

TEST_F(CellEditors, DecimalPlacesComeFromTheValueFormat)
{
    // Each case counts the digits after the point: an empty format gives -1, ",0" gives 0, ",0.00"
    // gives 2, and "0.000" gives 3, with or without the grouping comma.
    const QList<QPair<QString, int>> cases = {
        { QString(), -1 }, { QStringLiteral(",0"), 0 }, { QStringLiteral(",0.00"), 2 }, { QStringLiteral("0.000"), 3 },
    };
    for (const auto& [format, decimals] : cases) {
        TQvrCellMoney cell;
        cell.SetValueFormat(format);
        EXPECT_EQ(TQvrCellEditors::CellDecimalPlaces(&cell), decimals) << format.toStdString();
    }
}

TEST_F(CellEditors, AmountsShowTheCellsDecimalsAndAcceptNoMore)
{
    TQvrCellMoney cell;
    cell.SetValueFormat(QStringLiteral(",0.00"));
    cell.SetValueAsFloat(1234.5);
    editors.EditControlFor(&cell);
    // 1234.5 with two places shows as "1234,50", with a comma as the decimal separator and no
    // grouping space.
    EXPECT_EQ(editors.edtMoney->text(), QStringLiteral("1234,50"));

    struct Case {
        const char* typed;
        double stored;
    };
    // Traced through the editor: "1 234,5" drops the space and gives 1234.5; "99.99" shows a point
    // is also taken as separator; "12,345" gives 12.34 because the third decimal is refused while
    // typing; "abc7" drops the letters; an empty field stores 0.
    const Case cases[] = {
        { "1 234,5", 1234.5 }, { "99.99", 99.99 }, { "12,345", 12.34 }, { "abc7", 7 }, { "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        editors.edtMoney->clear();
        QTest::keyClicks(editors.edtMoney, QString::fromLatin1(c.typed));
        editors.SetCellValue(&cell);
        EXPECT_DOUBLE_EQ(cell.GetRealAsFloat(), c.stored);
    }

    TQvrCellMoney whole;
    whole.SetValueFormat(QStringLiteral(",0"));
    editors.EditControlFor(&whole);
    editors.edtMoney->clear();
    QTest::keyClicks(editors.edtMoney, QStringLiteral("150,75"));
    // With no decimal places even the comma is refused, so "150,75" becomes "15075".
    EXPECT_EQ(editors.edtMoney->text(), QStringLiteral("15075"));
}

TEST_F(CellEditors, AnAmountOfSeveralPartsIsNotTypedOver)
{
    struct Case {
        const char* name;
        QStringList ext;
        int parts;
        bool readOnly;
    };
    // The lines of CellValueExt are read together as one element list. One element counts 1.
    // Elements split over four lines count 2, and their names need not run in sequence. An
    // unclosed list counts 0, as if there were no parts.
    const Case cases[] = {
        { "no parts", {}, 0, false },
        { "one part", { "<ELEMENTY><ELEM_0><WARTOSC>100</WARTOSC><OPIS>a</OPIS></ELEM_0></ELEMENTY>" }, 1, false },
        { "two parts", { "<ELEMENTY>", "<ELEM_0><WARTOSC>100</WARTOSC><OPIS/></ELEM_0>",
                         "<ELEM_2><WARTOSC>50,25</WARTOSC><OPIS>b</OPIS></ELEM_2>", "</ELEMENTY>" }, 2, true },
        { "not XML", { "<ELEMENTY><ELEM_0>" }, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQvrCellMoney cell;
        cell.SetValueFormat(QStringLiteral(",0.00"));
        cell.SetValueAsFloat(150.25);
        cell.CellValueExt = c.ext;
        EXPECT_EQ(TQvrCellEditors::StoredPartCount(&cell), c.parts);
        editors.EditControlFor(&cell);
        // Only an amount of two or more parts makes the editor read-only, and then SetCellValue
        // keeps the stored 150.25 instead of the typed 7; a single part is typed over like a plain
        // amount.
        EXPECT_EQ(editors.edtMoney->isReadOnly(), c.readOnly);
        editors.edtMoney->setText(QStringLiteral("7"));
        editors.SetCellValue(&cell);
        EXPECT_DOUBLE_EQ(cell.GetRealAsFloat(), c.readOnly ? 150.25 : 7.0);
    }
}

TEST_F(CellEditors, IntegersAreWholeNumbersFromZero)
{
    TQvrCellInteger cell;
    cell.SetValueAsInteger(12);
    editors.EditControlFor(&cell);
    EXPECT_EQ(editors.edtInteger->value(), 12);
    EXPECT_EQ(editors.edtInteger->minimum(), 0);
    // The spin box runs from 0 to the largest 32-bit int.
    EXPECT_EQ(editors.edtInteger->maximum(), 2147483647);
    editors.edtInteger->selectAll();
    // The minimum of 0 makes the editor refuse the minus sign, so "-45" typed over the selection
    // stores 45.
    QTest::keyClicks(editors.edtInteger, QStringLiteral("-45"));
    editors.SetCellValue(&cell);
    EXPECT_EQ(cell.GetValueAsInteger(), 45);
}

// The template gives identifier and account cells their input masks; every
// digit is optional.
TEST_F(CellEditors, IdentifierAndAccountCellsHaveTheirMasks)
{
    struct Case {
        const char* name;
        const char* mask;
        int digits;
    };
    // In a Qt input mask each '0' is a digit that may be left out, so the digit counts are 14, 10,
    // 11 and 26, and "; " makes a space the blank character.
    const Case cases[] = {
        { "REGON", "00000000000000", 14 }, { "NIP", "0000000000", 10 }, { "PESEL", "00000000000", 11 },
        { "account", "00 0000 0000 0000 0000 0000 0000; ", 26 }, { "no mask", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQvrCellString cell;
        cell.EditMask = QString::fromLatin1(c.mask);
        editors.EditControlFor(&cell);
        EXPECT_EQ(int(editors.edtString->inputMask().count(QLatin1Char('0'))), c.digits);
        editors.edtString->setCursorPosition(0);
        // Thirty digits are typed from the start of the field: a masked cell keeps only as many
        // digits as its mask has, and the unmasked cell keeps all 30.
        QTest::keyClicks(editors.edtString, QStringLiteral("123456789012345678901234567890"));
        editors.SetCellValue(&cell);
        EXPECT_EQ(cell.GetValueAsString().size(), c.digits ? c.digits : 30);
    }
    // An account shows its groups and stores the digits alone.
    TQvrCellString account;
    account.EditMask = QStringLiteral("00 0000 0000 0000 0000 0000 0000; ");
    editors.EditControlFor(&account);
    editors.edtString->setCursorPosition(0);
    QTest::keyClicks(editors.edtString, QStringLiteral("12345678901234567890123456"));
    // The editor shows the account in groups split by spaces, but the stored value holds the 26
    // digits alone.
    EXPECT_EQ(editors.edtString->displayText(), QStringLiteral("12 3456 7890 1234 5678 9012 3456"));
    editors.SetCellValue(&account);
    EXPECT_EQ(account.GetValueAsString(), QStringLiteral("12345678901234567890123456"));

    // A PESEL typed into the child cell of a PIT/O (one box per digit) takes
    // eleven digits.
    TQvrReport pitO;
    // The template is loaded without its stored data, so the child cell starts empty.
    pitO.AutoLoadData = false;
    pitO.SetScript(zen::templates::templateXml(QStringLiteral("PITO")));
    // The cast checks that the template's cell is the boxed string kind; the assertion ends the
    // test if the template lacks it.
    auto* child = dynamic_cast<TQvrZUSCellString*>(pitO.FindCell(kom_pitO_pesel_dziecko1));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->EditMask, QStringLiteral("00000000000"));
    editors.EditControlFor(child);
    editors.edtString->setCursorPosition(0);
    // Thirteen digits are typed, and the eleven-digit mask keeps only the first eleven,
    // "17210112345".
    QTest::keyClicks(editors.edtString, QStringLiteral("1721011234599"));
    editors.SetCellValue(child);
    EXPECT_EQ(child->GetValueAsString(), QStringLiteral("17210112345"));
}

TEST_F(CellEditors, UpperCaseCellsTakeCapitalsAsTyped)
{
    TQvrCellString cell;
    cell.ValueUpperCase = true;
    editors.EditControlFor(&cell);
    editors.edtString->clear();
    // Lower-case letters, non-ASCII ones included, are upper-cased as they are typed, and the
    // trailing space stays in the editor.
    typeInto(editors.edtString, QStringLiteral("kowalska-łęcka "));
    EXPECT_EQ(editors.edtString->text(), QStringLiteral("KOWALSKA-ŁĘCKA "));
    editors.SetCellValue(&cell);
    // The stored value loses the trailing space that the editor still showed.
    EXPECT_EQ(cell.GetValueAsString(), QStringLiteral("KOWALSKA-ŁĘCKA"));

    TQvrCellString plain;
    editors.EditControlFor(&plain);
    editors.edtString->clear();
    typeInto(editors.edtString, QStringLiteral("ul. Długa"));
    // A cell without ValueUpperCase keeps the case as typed.
    EXPECT_EQ(editors.edtString->text(), QStringLiteral("ul. Długa"));
}

TEST_F(CellEditors, AnEmptyDateOpensAtTodayUntickedAndStaysEmpty)
{
    TQvrCellDate cell;
    editors.EditControlFor(&cell);
    // An empty date opens at today's date with its tick box clear, so storing it unchanged writes
    // the empty serial 0.0 and not today.
    EXPECT_EQ(editors.edtDate->Date(), QDate::currentDate());
    EXPECT_FALSE(editors.edtDate->Checked());
    editors.SetCellValue(&cell);
    EXPECT_EQ(cell.GetValueAsDate(), 0.0);

    editors.edtDate->SetChecked(true);
    editors.edtDate->SetDate(QDate(2017, 5, 3));
    editors.SetCellValue(&cell);
    // Once ticked, the date is stored as a serial number that QvrSerialToDate turns back into the
    // same day.
    EXPECT_EQ(QvrSerialToDate(cell.GetValueAsDate()), QDate(2017, 5, 3));

    // A stored date opens ticked; unticking stores an empty date.
    editors.EditControlFor(&cell);
    EXPECT_TRUE(editors.edtDate->Checked());
    EXPECT_EQ(editors.edtDate->Date(), QDate(2017, 5, 3));
    EXPECT_EQ(editors.edtDate->DateEdit()->displayFormat(), QStringLiteral("dd-MM-yyyy"));
    // Clicking the tick box clears it, and the next store writes 0.0 again even though the editor
    // still holds a date.
    editors.edtDate->TickBox()->click();
    editors.SetCellValue(&cell);
    EXPECT_EQ(cell.GetValueAsDate(), 0.0);
}

} // namespace
