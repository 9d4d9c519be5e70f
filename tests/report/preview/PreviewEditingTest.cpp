// Editing a PIT-37 in place: typing into cells and committing with Enter, Tab
// and Esc, the move to the next cell in tab order, recalculation shown on the
// pages, radio groups, check boxes, read-only views and binding forms.
#include "Cells_PIT37.h"
#include "EditorFixture.h"
#include "TemplateResources.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace cells::PIT37;
using zen::test::EditorFixture;

namespace {

// The income cell is filled by the calculation as revenue minus costs, as the tests below check.
const QString Revenue = kom_pit37_doch_przych_praca;
const QString Costs = kom_pit37_doch_koszt_praca;
const QString Income = kom_pit37_praca_dochod_podatnik;

class PreviewEditing : public ::testing::Test {
protected:
    // Each test gets a new fixture with the form added and bound to the view, so no value or
    // selection carries over between tests.
    void SetUp() override
    {
        f.addPit37();
        f.view->SetQvrReport(&f.pit37());
    }
    EditorFixture f;
};

TEST_F(PreviewEditing, EnterCommitsRecalculatesTheIncomeOnThePageTabMovesToTheNextCell)
{
    f.click(Revenue);
    ASSERT_EQ(f.view->EditorWidget(), f.editors->edtMoney);
    EXPECT_TRUE(f.editors->edtMoney->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.editors->edtMoney);

    // The amount is typed with a comma as the decimal separator.
    f.typeText(QStringLiteral("84000,50"));
    // Nothing reaches the form before the commit.
    EXPECT_EQ(f.value(Revenue), 0.0);
    f.key(Qt::Key_Return);

    // Costs are read after the commit because the calculation may have changed them; the income
    // must equal the revenue minus whatever the costs now hold.
    const double costs = f.value(Costs);
    EXPECT_DOUBLE_EQ(f.value(Revenue), 84000.50);
    EXPECT_DOUBLE_EQ(f.value(Income), 84000.50 - costs);
    // The copy on the page shows what the calculation wrote.
    TQvrCustomCell* income = f.copy(Income);
    ASSERT_NE(income, nullptr);
    EXPECT_DOUBLE_EQ(income->GetValueAsFloat(), 84000.50 - costs);
    EXPECT_DOUBLE_EQ(f.copy(Revenue)->GetValueAsFloat(), 84000.50);

    // Enter only stores: the editor is closed and the revenue cell stays selected.
    ASSERT_NE(f.view->GetSelectedCell(), nullptr);
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), Revenue);
    EXPECT_FALSE(f.view->Editing());

    // Tab then moves to the next editable cell in tab order, whose editor gets the keyboard.
    f.click(Revenue);
    f.key(Qt::Key_Tab);
    ASSERT_NE(f.view->GetSelectedCell(), nullptr);
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), Costs);
    EXPECT_TRUE(f.view->Editing());
    EXPECT_EQ(QApplication::focusWidget(), f.editors->edtMoney);
    // The costs editor opens with "0,00", the empty amount shown to two places.
    EXPECT_EQ(f.editors->edtMoney->text(), QStringLiteral("0,00"));
}

TEST_F(PreviewEditing, TabCommitsAndOpensTheNextCellShiftTabThePrevious)
{
    f.click(Revenue);
    f.typeText(QStringLiteral("1000"));
    f.key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f.value(Revenue), 1000.0);
    ASSERT_NE(f.view->GetSelectedCell(), nullptr);
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), Costs);
    f.typeText(QStringLiteral("200"));
    // Shift+Tab arrives as Key_Backtab; it stores the 200 in costs and goes back to the revenue
    // cell, and income becomes 1000 - 200 = 800.
    f.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(f.value(Costs), 200.0);
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), Revenue);
    EXPECT_DOUBLE_EQ(f.value(Income), 800.0);
}

TEST_F(PreviewEditing, EscLeavesTheCellUnchangedAndClosesTheEditor)
{
    f.click(Revenue);
    f.typeText(QStringLiteral("5000"));
    // Esc throws away the typed 5000, hides the editor and hands focus back to the view itself.
    f.key(Qt::Key_Escape);
    EXPECT_EQ(f.value(Revenue), 0.0);
    EXPECT_FALSE(f.view->Editing());
    EXPECT_TRUE(f.editors->edtMoney->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), f.view.get());
    // The cell stays selected; Enter opens it again.
    ASSERT_NE(f.view->GetSelectedCell(), nullptr);
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), Revenue);
    // Return sent to the view, not to the editor, reopens the editor on the selected cell.
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    EXPECT_TRUE(f.view->Editing());
    EXPECT_EQ(f.view->EditorWidget(), f.editors->edtMoney);
}

// Every way of leaving an open editor but Esc stores the typed value.
TEST_F(PreviewEditing, ClickingElsewhereOrScrollingStoresTheValue)
{
    struct Case {
        const char* name;
        std::function<void(EditorFixture&)> leave;
    };
    const Case cases[] = {
        { "click on another cell", [](EditorFixture& f) { f.click(Costs); } },
        { "scrolling the page", [](EditorFixture& f) {
             // Scrolling moves the page by 40 units while the editor is open.
             f.workspace()->SetVertPosition(f.workspace()->VertPosition() + 40);
         } },
        { "focus leaves the editor", [](EditorFixture& f) { f.view->setFocus(); } },
    };
    // Each case types a new number, 101, 102 and then 103, so a value left over from the case
    // before could not pass the check.
    double typed = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.click(Revenue);
        typed += 1;
        f.typeText(QString::number(typed));
        c.leave(f);
        EXPECT_DOUBLE_EQ(f.value(Revenue), typed);
    }
}

TEST_F(PreviewEditing, TabOnTheLastCellKeepsItSelectedShiftTabOnTheFirstLikewise)
{
    // The last and the first editable cells in tab order on the pages.
    const TfrxPreviewPages& pages = f.pit37().EngineReport()->PreviewPages();
    TQvrCustomCell* first = nullptr;
    TQvrCustomCell* last = nullptr;
    // Only visible cells that may be edited count, searched over every prepared page, so first and
    // last are the ends of the whole tab order.
    for (int p = 0; p < pages.Count(); ++p)
        for (TQvrCustomCell* c : CollectCells(pages.Page(p)->AllObjects(), QvrCellTypeBit(etEditable), true)) {
            if (!c->CanEdit || !c->Visible)
                continue;
            if (!first || c->TabOrder < first->TabOrder)
                first = c;
            if (!last || c->TabOrder > last->TabOrder)
                last = c;
        }
    ASSERT_TRUE(first && last);

    f.view->SelectCell(last);
    // The first argument picks the direction: forward from the last cell, or backward from the
    // first at 391, returns false, keeps the same cell selected and opens no editor.
    EXPECT_FALSE(f.view->SelectNextCell(true, true));
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), last->Name());
    EXPECT_FALSE(f.view->Editing());

    f.view->SelectCell(first);
    EXPECT_FALSE(f.view->SelectNextCell(false, true));
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), first->Name());
}

TEST_F(PreviewEditing, WithoutSelectionNavigationSelectsTheFirstCellWithoutAnEditor)
{
    ASSERT_EQ(f.view->GetSelectedCell(), nullptr);
    // With nothing selected, forward navigation returns true and selects a cell without opening
    // its editor.
    EXPECT_TRUE(f.view->SelectNextCell(true, true));
    TQvrCustomCell* selected = f.view->GetSelectedCell();
    ASSERT_NE(selected, nullptr);
    // The page number here counts from 1 while Page(0) below is the same first page, and no
    // editable visible cell on it comes earlier in tab order than the one selected.
    EXPECT_EQ(f.pageOf(selected), 1);
    EXPECT_FALSE(f.view->Editing());
    for (TQvrCustomCell* c : CollectCells(f.pit37().EngineReport()->PreviewPages().Page(0)->AllObjects(),
                                          QvrCellTypeBit(etEditable), false))
        if (c->CanEdit && c->Visible)
            EXPECT_LE(selected->TabOrder, c->TabOrder) << c->Name().toStdString();
}

TEST_F(PreviewEditing, TickingOneBoxOfARadioGroupUnticksTheOthersAndSavesThem)
{
    TQvrReport& pit = f.pit37();
    QStringList saved;
    pit.OnSaveCell = [&](TQvrReport*, TQvrCustomCell* cell) { saved << cell->Name(); };
    const QString box1 = kom_pit37_sposob_1;
    const QString box2 = kom_pit37_sposob_2;
    const QString box3 = kom_pit37_sposob_3;
    // Box 1 is ticked on the form first, and the pages are brought in line so that they start out
    // showing it.
    pit.FindCell(box1)->SetValueAsBoolean(true);
    f.view->RecalcAndSyncPages(nullptr);

    f.click(box2);
    EXPECT_TRUE(pit.FindCell(box2)->GetValueAsBoolean());
    EXPECT_FALSE(pit.FindCell(box1)->GetValueAsBoolean());
    EXPECT_FALSE(pit.FindCell(box3)->GetValueAsBoolean());
    // Only box 1, which the group unticked, is reported as saved; box 3 was already clear and is
    // not, and neither is the clicked box 2.
    EXPECT_EQ(saved, QStringList{ box1 });
    // The pages were prepared again and show the same.
    EXPECT_TRUE(f.copy(box2)->GetValueAsBoolean());
    EXPECT_FALSE(f.copy(box1)->GetValueAsBoolean());
    // The selection stays on the ticked box.
    ASSERT_NE(f.view->GetSelectedCell(), nullptr);
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), box2);

    // Unticking changes no other box.
    saved.clear();
    // Clicking the ticked box again clears it without touching the others and reports no save.
    f.click(box2);
    EXPECT_FALSE(pit.FindCell(box2)->GetValueAsBoolean());
    EXPECT_FALSE(pit.FindCell(box1)->GetValueAsBoolean());
    EXPECT_FALSE(pit.FindCell(box3)->GetValueAsBoolean());
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(PreviewEditing, EnterAndSpaceInvertTheSelectedCheckBox)
{
    TQvrReport& pit = f.pit37();
    const QString box = kom_pit37_sposob_art29;
    f.click(box);
    // The click on the check box already ticks it; Space then clears it and Return ticks it again,
    // and the selection stays on the box throughout.
    ASSERT_TRUE(pit.FindCell(box)->GetValueAsBoolean());
    QTest::keyClick(f.view.get(), Qt::Key_Space);
    EXPECT_FALSE(pit.FindCell(box)->GetValueAsBoolean());
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    EXPECT_TRUE(pit.FindCell(box)->GetValueAsBoolean());
    EXPECT_TRUE(f.copy(box)->GetValueAsBoolean());
    EXPECT_EQ(f.view->GetSelectedCell()->Name(), box);
}

TEST_F(PreviewEditing, TheHostMayDropOrReplaceTypedCharacters)
{
    QList<QString> cells;
    // The host gets the key by reference: setting it to an empty QChar drops the character, and
    // setting another character replaces it.
    f.view->OnKeyPressControl = [&](TQvrCustomCell* cell, QChar& key) {
        cells << (cell ? cell->Name() : QString());
        if (key == QLatin1Char('5'))
            key = QChar();
        else if (key == QLatin1Char('1'))
            key = QLatin1Char('7');
    };
    f.click(Revenue);
    f.typeText(QStringLiteral("1852"));
    // "1852" traced through the handler: 1 becomes 7, 8 stays, 5 is dropped and 2 stays, so the
    // editor holds "782".
    EXPECT_EQ(f.editors->edtMoney->text(), QStringLiteral("782"));
    f.key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f.value(Revenue), 782.0);
    // After Tab the host hears of the key with the newly selected cell.
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0], Revenue);
    EXPECT_EQ(cells[4], Costs);
    f.view->OnKeyPressControl = nullptr;
}

TEST_F(PreviewEditing, CalculatedCellsOpenNoEditor)
{
    // The income cell is calculated, so a click on it neither opens an editor nor selects it.
    f.click(Income);
    EXPECT_FALSE(f.view->Editing());
    EXPECT_EQ(f.view->GetSelectedCell(), nullptr);
}

TEST_F(PreviewEditing, ReadOnlyIgnoresClicksKeysAndNavigation)
{
    // In a read-only view a click selects nothing and opens no editor, navigation returns false,
    // and clicking a check box leaves it clear.
    f.view->SetReadOnly(true);
    f.click(Revenue);
    EXPECT_FALSE(f.view->Editing());
    EXPECT_FALSE(f.view->SelectNextCell(true, true));
    EXPECT_EQ(f.view->GetSelectedCell(), nullptr);
    const QString box = kom_pit37_sposob_art29;
    f.click(box);
    EXPECT_FALSE(f.pit37().FindCell(box)->GetValueAsBoolean());
}

TEST_F(PreviewEditing, AnAnnexAmountIsStoredWithItsCapOnThePage)
{
    TQvrReport& pitO = f.addAnnex(FormKind::PITO);
    f.view->SetQvrReport(&pitO);
    // The first editable amount of the annex.
    TQvrCustomCell* amount = nullptr;
    // Pages are counted from 1 here and read with Page(p - 1); the break leaves only the inner
    // loop, and the !amount condition stops the outer one.
    for (int p = 1; p <= f.view->GetPageCount() && !amount; ++p)
        for (TQvrCustomCell* c : CollectCells(pitO.EngineReport()->PreviewPages().Page(p - 1)->AllObjects(),
                                              QvrCellTypeBit(etEditable), true))
            if (c->ValueKind == TQvrValueKind::Money && c->CanEdit && c->Visible) {
                amount = c;
                break;
            }
    ASSERT_NE(amount, nullptr);
    const QString name = amount->Name();
    f.click(amount);
    ASSERT_EQ(f.view->EditorWidget(), f.editors->edtMoney);
    f.typeText(QStringLiteral("300"));
    f.key(Qt::Key_Return);
    // The entered amount, and the capped one the calculation set, reach the page.
    TQvrCustomCell* t = pitO.FindCell(name);
    EXPECT_DOUBLE_EQ(t->GetRealAsFloat(), 300.0);
    EXPECT_DOUBLE_EQ(f.copy(name)->GetRealAsFloat(), 300.0);
    // The capped value the calculation keeps apart from the entered 300 must be the same on the
    // page's copy as on the form's cell.
    EXPECT_DOUBLE_EQ(f.copy(name)->GetRestrictedAsFloat(), t->GetRestrictedAsFloat());
}

TEST_F(PreviewEditing, BindingAnotherFormKeepsTheZoomButNotTheZoomModeAndShowsPageOne)
{
    f.view->SetZoom(1.3);
    f.view->SetPageNo(2);
    f.view->SetZoomMode(zmPageWidth);
    // The zoom is read after page-width mode is set, since that mode may itself have changed the
    // zoom.
    const double zoom = f.view->Zoom();
    TQvrReport& pitD = f.addAnnex(FormKind::PITD);
    f.view->SetQvrReport(&pitD);
    // Binding another form puts the zoom mode back to default but keeps that zoom value, shows
    // page 1, and detaches the old form: it has no preview and no click handler left.
    EXPECT_EQ(f.view->ZoomMode(), zmDefault);
    EXPECT_DOUBLE_EQ(f.view->Zoom(), zoom);
    EXPECT_EQ(f.view->PageNo(), 1);
    EXPECT_EQ(f.view->QvrReport(), &pitD);
    EXPECT_EQ(pitD.EngineReport()->Preview(), f.view.get());
    EXPECT_EQ(f.pit37().EngineReport()->Preview(), nullptr);
    EXPECT_FALSE(bool(f.pit37().EngineReport()->OnClickObject));
}

TEST_F(PreviewEditing, UnbindingSavesTheFormAndDetachesIt)
{
    int saves = 0;
    TQvrReport& pit = f.pit37();
    // The earlier save handler is kept and still called, so counting the saves does not change
    // what saving does.
    auto save = pit.OnSaveData;
    pit.OnSaveData = [&](TQvrReport* r) {
        ++saves;
        if (save)
            save(r);
    };
    // Unbinding saves the form exactly once, detaches it and leaves a view with no pages and page
    // number 0.
    f.view->SetQvrReport(nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(pit.EngineReport()->Preview(), nullptr);
    EXPECT_EQ(f.view->GetPageCount(), 0);
    EXPECT_EQ(f.view->PageNo(), 0);
}

TEST(PreviewFreedForm, AFormFreedWhileShownLeavesAnEmptyView)
{
    EditorFixture f;
    auto report = std::make_unique<TQvrReport>();
    report->AutoLoadData = false;
    report->AutoSaveData = false;
    report->SetScript(zen::templates::templateXml(QStringLiteral("PIT37")));
    f.view->SetQvrReport(report.get());
    ASSERT_GT(f.view->GetPageCount(), 0);
    f.click(Revenue);
    ASSERT_TRUE(f.view->Editing());
    TQvrReport* seen = report.get();
    // seen starts as the live report, so only the page-changed event firing with an empty view can
    // set it to nullptr.
    f.view->OnPageChanged = [&](TQvrPreview* v, int) { seen = v->QvrReport(); };
    // Freeing the form while its editor is open must clear the view: no report, no pages, no open
    // editor, and a repaint and navigation that no longer touch the freed form.
    report.reset();
    EXPECT_EQ(f.view->QvrReport(), nullptr);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(f.view->GetPageCount(), 0);
    EXPECT_FALSE(f.view->Editing());
    EXPECT_TRUE(f.editors->edtMoney->isHidden());
    f.view->repaint();
    EXPECT_FALSE(f.view->SelectNextCell(true, true));
}

// A template cell placed on two pages: a value typed on either page shows on both.
TEST(PreviewTwoPages, ValueTypedOnEitherPageShowsOnBoth)
{
    // The same-named money cell is placed on both pages of this template, so the view holds two
    // copies of one form cell.
    const QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?><TfrxReport>
<TfrxReportPage Name="P1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
<TfrxChild Name="C1" Height="100" Width="718"><TQvrCellMoney Name="kom_x_kwota" Left="10" Top="10" Width="200" Height="40" CanEdit="True" CellType="etEditable" TabOrder="1" Frame.Typ="15" ValueFormat=",0.00"/></TfrxChild>
</TfrxReportPage>
<TfrxReportPage Name="P2" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
<TfrxChild Name="C2" Height="100" Width="718"><TQvrCellMoney Name="kom_x_kwota" Left="10" Top="10" Width="200" Height="40" CanEdit="True" CellType="etEditable" TabOrder="1" Frame.Typ="15" ValueFormat=",0.00"/></TfrxChild>
</TfrxReportPage></TfrxReport>)";
    EditorFixture f;
    TQvrReport report;
    report.AutoLoadData = false;
    report.AutoSaveData = false;
    report.SetScript(xml);
    f.view->SetQvrReport(&report);
    ASSERT_EQ(f.view->GetPageCount(), 2);
    // Page 2 is edited first, then page 1, storing 22 and then 11, and after each commit both page
    // copies must show the new value.
    for (int page : { 2, 1 }) {
        SCOPED_TRACE(page);
        f.click(QStringLiteral("kom_x_kwota"), page);
        ASSERT_TRUE(f.view->Editing());
        f.typeText(QString::number(page * 11));
        f.key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(report.FindCell(QStringLiteral("kom_x_kwota"))->GetValueAsFloat(), page * 11.0);
        for (int p : { 1, 2 })
            EXPECT_DOUBLE_EQ(f.copy(QStringLiteral("kom_x_kwota"), p)->GetValueAsFloat(), page * 11.0);
    }
    // The report is declared after the fixture and so is destroyed first; the view is unbound here
    // before that happens.
    f.view->SetQvrReport(nullptr);
}

} // namespace
