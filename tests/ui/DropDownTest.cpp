// The itemised-amount windows: one row with the combo's amount when nothing
// is itemised, the sum of the rows, the cancel question after changes, the
// running sum in the combo behind the window, and the rows' place.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "frmDropDownFloat_U.h"
#include "frmDropDownInteger_U.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {


// The window is made as the drop-down of a float combo that belongs to a shown, active host.
// Questions go to the fake message box.
class DropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.services.Modal = &modal;
        host.resize(300, 100);
        host.show();
        QApplication::setActiveWindow(&host);
        combo->show();
        window = TwzForma::CreateDropDown<TfrmDropDownFloat>(&host, QStringLiteral("Pracodawcy"), combo, &modal,
                                                             services.messages);
        combo->SetDropDownForm(window);
    }
    // The row's spin edit is cleared first, so the typed keys replace the amount instead of
    // appending to it.
    void type(TfrmDropDownFloatItem* row, const QString& amount)
    {
        row->Amount->SpinEdit()->clear();
        QTest::keyClicks(row->Amount->SpinEdit(), amount);
    }

    zen::test::TestServices services;
    zen::test::AnsweringModalWindows modal;
    QWidget host;
    // The combo is parented to host, which owns and deletes it. The window is created in SetUp.
    TTorvanComboFloat* combo = new TTorvanComboFloat(&host);
    TfrmDropDownFloat* window = nullptr;
};

} // namespace

TEST_F(DropDown, AnAmountThatIsNotItemisedOpensAsOneRow)
{
    // With 150 in the combo and nothing itemised, opening builds one row of 150 with no
    // description, and that row does not count as a change.
    combo->SetValue(150);
    window->DropDownNotify(1040, 0);
    window->show();
    ASSERT_EQ(window->Items().Count(), 1);
    EXPECT_DOUBLE_EQ(window->Items().GetItem(0)->GetAmount(), 150);
    EXPECT_EQ(window->Items().GetItem(0)->GetDescription(), QString());
    EXPECT_DOUBLE_EQ(window->edtSuma->Value(), 150);
    EXPECT_FALSE(window->Items().IsChanged());
}

TEST_F(DropDown, RowsAreSummedAndTheSumGoesIntoTheCombo)
{
    // The window opens with one empty row; btnDodajClick adds a second.
    window->DropDownNotify(1040, 0);
    window->btnDodajClick();
    type(window->Items().GetItem(0), QStringLiteral("100"));
    // The comma is read as the decimal separator, so "50,25" gives 50.25 and the sum is 100 +
    // 50.25 = 150.25.
    type(window->Items().GetItem(1), QStringLiteral("50,25"));
    EXPECT_DOUBLE_EQ(window->Items().Sum(), 150.25);
    // edtSuma is refreshed only through Recalculate, not by typing.
    window->Recalculate();
    EXPECT_DOUBLE_EQ(window->edtSuma->Value(), 150.25);
    // Closed by the combo with OK: the combo takes the sum.
    window->DropDownNotify(1041, 1);
    EXPECT_DOUBLE_EQ(combo->Value(), 150.25);
    // With no decimals the rows refuse separators.
    window->SetDecimalPlaces(0);
    // With 0 decimal places the comma in "7,5" is refused, leaving "75".
    type(window->Items().GetItem(0), QStringLiteral("7,5"));
    EXPECT_EQ(window->Items().GetItem(0)->Amount->SpinEdit()->text(), QStringLiteral("75"));
}

// While the window is open for a combo in plain painting, a row's amount
// reaches the field behind the window as soon as it is left, and the combo
// is told to check its limits.
TEST_F(DropDown, TheFieldBehindTheWindowShowsTheRunningSum)
{
    int checks = 0;
    // Each call of the combo's restriction check is counted.
    combo->OnCheckRestrictions = [&](TTorvanCombo*) { ++checks; };
    combo->BeginPlainPaint();
    window->DropDownNotify(1040, 0);
    window->show();
    QApplication::setActiveWindow(window);
    TfrmDropDownFloatItem* row = window->Items().GetItem(0);
    // Focus goes to the amount, the value is typed, and then focus moves to the description.
    // Leaving the amount is what sends the value behind the window. processEvents lets the focus
    // change be handled before the checks.
    row->Amount->SpinEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(row->Amount->SpinEdit(), QStringLiteral("321"));
    row->Description->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(combo->Value(), 321);
    EXPECT_GT(checks, 0);
    EXPECT_TRUE(row->Changed);
}

TEST_F(DropDown, CancellingAfterChangesAsks)
{
    struct Case {
        std::function<void(TfrmDropDownFloat&)> change;
        bool asks;
    };
    // There are three cases: no change, a typed description, and a row added and then deleted.
    const Case cases[] = {
        {[](TfrmDropDownFloat&) {}, false},
        {[](TfrmDropDownFloat& w) { QTest::keyClicks(w.Items().GetItem(0)->Description, QStringLiteral("x")); }, true},
        {[](TfrmDropDownFloat& w) {
             w.btnDodajClick();
             // The new row is made current so the delete removes it. The count returns to one, yet
             // the float window still treats this as a change, unlike the integer window below.
             w.Items().CurrentIndex = 1;
             w.btnUsunClick();
         },
         true},
    };
    for (const Case& c : cases) {
        // Each case starts from a single fresh row, not from the rows left by the previous case.
        window->Items().Clear();
        window->DropDownNotify(1040, 0);
        c.change(*window);
        services.messages.messages.clear();
        services.messages.answers = {2}; // "Nie": stays open
        window->show();
        window->btnAnulujClick();
        EXPECT_EQ(services.messages.messages.size(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(services.messages.texts()[0], QStringLiteral("Anulować wprowadzone zmiany?"));
            EXPECT_EQ(services.messages.messages[0].picture, 8);
            EXPECT_TRUE(window->isVisible());
        } else {
            // With no question, cancelling closes at once with mrCancel.
            EXPECT_EQ(window->ModalResult(), mrCancel);
        }
        // The window is hidden so the next case shows it anew.
        window->hide();
    }
}

TEST_F(DropDown, TheLastRowIsNeverDeleted)
{
    window->DropDownNotify(1040, 0);
    window->Items().CurrentIndex = 0;
    // With a single row, deleting leaves that row in place.
    window->btnUsunClick();
    EXPECT_EQ(window->Items().Count(), 1);
}

TEST_F(DropDown, TenRowsPushTheActionBarDown)
{
    window->DropDownNotify(1040, 0);
    while (window->Items().Count() < 10)
        window->btnDodajClick();
    EXPECT_EQ(window->pnlAkcje->y(), 384);
    // Rows sit 32 pixels apart from the top, so the tenth row, index 9, is at 288.
    EXPECT_EQ(window->Items().GetItem(9)->y(), 9 * 32);
}

// The integer window: deleting a row alone is no change.
TEST(IntegerDropDown, DeletingARowIsNoChange)
{
    zen::test::TestServices services;
    zen::test::AnsweringModalWindows modal;
    QWidget host;
    auto* combo = new TTorvanComboInteger(&host);
    // The window is left out of the combo (no SetDropDownForm), and the test drives it directly.
    auto* window = TwzForma::CreateDropDown<TfrmDropDownInteger>(&host, QString(), combo, &modal, services.messages);
    combo->SetValue(4);
    window->DropDownNotify(1040, 0);
    ASSERT_EQ(window->Items().Count(), 1);
    // The combo's 4 becomes the only row, the same as for the float window.
    EXPECT_EQ(window->Items().GetItem(0)->GetValue(), 4);
    window->btnDodajClick();
    window->Items().GetItem(1)->SetValue(3);
    window->Items().CurrentIndex = 1;
    // The added row with 3 is deleted, which brings the rows back to their state at opening.
    window->btnUsunClick();
    window->show();
    window->btnAnulujClick();
    EXPECT_TRUE(services.messages.messages.isEmpty());
    EXPECT_EQ(window->ModalResult(), mrCancel);
    // Here the sum label has a fixed text of its own.
    EXPECT_EQ(window->lblSuma->text(), QStringLiteral("Suma wpisanych liczb"));
}
