// The view itself: page layout in rows, the page under a position, zoom and
// its limits, the wheel, keys, page changes while scrolling, the outline, the
// thumbnails and the text search.
#include "Cells_PIT37.h"
#include "EditorFixture.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace cells::PIT37;
using zen::test::EditorFixture;

namespace {

// Page width and height at zoom 1, as handed to AppendPage.
struct Size {
    int w, h;
};

// A row is centred with left = (client width - row width) / 2 + 10, where row width is the page
// widths plus 10 between them; a negative result falls back to 10. For 1300 and two pages of 600:
// (1300 - 1210) / 2 + 10 = 55 and 55 + 610 = 665. The third page is alone: (1300 - 600) / 2 + 10 =
// 360. The next row starts 10 below the tallest page of the row before: 10 + 800 + 10 = 820.
// MaxWidth is the widest row plus 10.
TEST(PageList, LayoutRowsCentresRowsWithTenPixelGaps)
{
    struct Case {
        const char* name;
        int clientWidth;
        QList<Size> pages;
        QList<QPoint> offsets;
        int maxWidth;
    };
    const Case cases[] = {
        { "two per row, the third below", 1300, { { 600, 800 }, { 600, 700 }, { 600, 800 } },
          { { 55, 10 }, { 665, 10 }, { 360, 820 } }, 1220 },
        { "wider than the client area", 500, { { 600, 800 } }, { { 10, 10 } }, 610 },
        { "exactly fitting", 610, { { 600, 100 }, { 600, 100 } }, { { 15, 10 }, { 15, 120 } }, 610 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfrxPageList list;
        for (const Size& s : c.pages)
            list.AppendPage(s.w, s.h, 1.0);
        list.LayoutRows(c.clientWidth);
        ASSERT_EQ(list.Count(), c.offsets.size());
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(QPoint(list.Items[i].OffsetX, list.Items[i].OffsetY), c.offsets[i]) << i;
        EXPECT_EQ(list.MaxWidth, c.maxWidth);
    }
}

TEST(PageList, PageAtPositionCountsAPageReachedWithinAFifthOfItsHeight)
{
    TfrxPageList list;
    for (int i = 0; i < 3; ++i)
        list.AppendPage(500, 1000, 1.0);
    list.LayoutRows(600); // tops at 10, 1020, 2030
    struct Case {
        int y, x, page;
    };
    // Pages are 1000 high, so a page counts from 200 above its top: page 1 from 1020 - 200 = 820.
    // Above all pages gives -1, and past the end gives the last page.
    const Case cases[] = {
        { -300, 0, -1 }, { 0, 0, 0 }, { 819, 0, 0 }, { 820, 0, 1 }, { 1500, 0, 1 }, { 5000, 0, 2 },
        // With x the rectangle decides.
        { 900, 100, 0 }, { 1030, 100, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.PageAtPosition(c.y, c.x), c.page) << c.y << "," << c.x;
    // The extent is the width plus one gap (500 + 10) and the last top plus its height (2030 +
    // 1000).
    EXPECT_EQ(list.ExtentOfPages(), QSize(510, 3030));
    EXPECT_EQ(TfrxPageList().ExtentOfPages(), QSize(0, 0));
}

TEST(PageList, PageRectOutsideTheListIsADefaultSheet)
{
    TfrxPageList list;
    // With no pages a 794 × 1123 sheet is scaled and centred: (1000 - 794) / 2 = 103, and 10 from
    // the top. At 0.5 the sheet is 397 × 562, the top gap is 5 and the left is (500 - 397) / 2 =
    // 51. A client narrower than the sheet leaves it at 10 from the left.
    EXPECT_EQ(list.PageRect(0, 1000, 1.0), QRect(103, 10, 794, 1123));
    EXPECT_EQ(list.PageRect(3, 500, 0.5), QRect(51, 5, 397, 562));
    EXPECT_EQ(list.PageRect(-1, 100, 1.0).left(), 10);
}

TEST(PreviewView, WithoutPagesNothingHappens)
{
    EditorFixture f;
    int changes = 0;
    f.view->OnPageChanged = [&](TQvrPreview*, int) { ++changes; };
    EXPECT_EQ(f.view->GetPageCount(), 0);
    // With no pages the number stays 0 rather than being clamped to a page.
    f.view->SetPageNo(5);
    EXPECT_EQ(f.view->PageNo(), 0);
    QTest::mouseClick(f.workspace()->viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(f.view->Editing());
    const QImage img = f.workspace()->viewport()->grab().toImage();
    const QRgb back = f.view->BackColor().rgb();
    // Every 7th pixel in both directions must be the back colour, so no page or frame is drawn.
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            ASSERT_EQ(img.pixel(x, y), back) << x << "," << y;
}

class PreviewWithForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addPit37();
        f.view->SetQvrReport(&f.pit37());
    }
    EditorFixture f;
};

TEST_F(PreviewWithForm, ZoomHasItsFloorAndTheWheelZoomsInTenths)
{
    f.view->SetZoomMode(zmWholePage);
    // 0.1 is raised to the floor of 0.25, and setting a zoom leaves a fitting mode for zmDefault.
    f.view->SetZoom(0.1);
    EXPECT_DOUBLE_EQ(f.view->Zoom(), 0.25);
    EXPECT_EQ(f.view->ZoomMode(), zmDefault);
    f.view->SetZoom(0.35);
    // Each wheel event with the third flag set moves the zoom one tenth, whatever its delta: 0.35
    // goes to 0.3, and a delta of 240 takes 0.3 only to 0.4.
    f.view->DoMouseWheel(-120, false, true);
    EXPECT_DOUBLE_EQ(f.view->Zoom(), 0.3);
    f.view->DoMouseWheel(240, false, true);
    EXPECT_DOUBLE_EQ(f.view->Zoom(), 0.4);
    EXPECT_DOUBLE_EQ(f.workspace()->Zoom(), 0.4);
}

TEST_F(PreviewWithForm, ZoomModesFitThePage)
{
    const QSizeF page = f.pit37().EngineReport()->PreviewPages().PageSize(0);
    const int sb = f.view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    f.view->SetZoomMode(zmPageWidth);
    // Page width fit: (workspace width - scroll bar extent - 26) / page width; whole page fit:
    // (workspace height - 26) / page height.
    EXPECT_NEAR(f.view->Zoom(), (f.workspace()->width() - sb - 26) / page.width(), 1e-9);
    f.view->SetZoomMode(zmWholePage);
    EXPECT_NEAR(f.view->Zoom(), (f.workspace()->height() - 26) / page.height(), 1e-9);
    EXPECT_EQ(f.view->ZoomMode(), zmWholePage);
}

TEST_F(PreviewWithForm, OneWheelNotchScrollsTwentyPixelsWhateverItsSize)
{
    for (int delta : { -120, -360 }) {
        f.workspace()->SetVertPosition(100);
        // Deltas of one and of three notches both scroll from 100 to 120.
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.workspace()->viewport(), &wheel);
        EXPECT_EQ(f.workspace()->VertPosition(), 120) << delta;
    }
    // A horizontal wheel event with a positive delta, starting at position 0, leaves the position
    // at 0.
    f.view->DoMouseWheel(120, true, false);
    EXPECT_EQ(f.workspace()->HorzPosition(), 0);
}

TEST_F(PreviewWithForm, TheWheelIsIgnoredWhileAnEditorIsOpen)
{
    f.click(kom_pit37_doch_przych_praca);
    ASSERT_TRUE(f.view->Editing());
    const int v = f.workspace()->VertPosition();
    // While a cell editor is open, the wheel neither scrolls nor closes the editor.
    f.view->DoMouseWheel(-120, false, false);
    EXPECT_EQ(f.workspace()->VertPosition(), v);
    EXPECT_TRUE(f.view->Editing());
}

TEST_F(PreviewWithForm, KeysScrollAndTurnPages)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int scroll;   // change of the vertical position, or
        int page;     // the page shown (0: not checked)
    };
    const Case cases[] = {
        { Qt::Key_Down, {}, 8, 0 },      { Qt::Key_Up, {}, -8, 0 },
        { Qt::Key_PageDown, {}, 300, 0 }, { Qt::Key_PageUp, {}, -300, 0 },
        { Qt::Key_End, {}, 0, 4 },        { Qt::Key_Home, {}, 0, 1 },
        { Qt::Key_PageDown, Qt::ControlModifier, 0, 2 }, { Qt::Key_PageUp, Qt::ControlModifier, 0, 1 },
    };
    // The PIT-37 template gives four pages, so End lands on page 4.
    ASSERT_EQ(f.view->GetPageCount(), 4);
    f.view->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
        if (c.scroll != 0)
            f.workspace()->SetVertPosition(600);
        const int before = f.workspace()->VertPosition();
        QTest::keyClick(f.view.get(), c.key, c.mods);
        if (c.scroll != 0)
            EXPECT_EQ(f.workspace()->VertPosition() - before, c.scroll);
        if (c.page != 0)
            EXPECT_EQ(f.view->PageNo(), c.page);
    }
    f.workspace()->SetHorzPosition(0);
}

TEST_F(PreviewWithForm, ScrollingToAPageMakesItCurrentWithoutJumping)
{
    QList<int> changes;
    f.view->OnPageChanged = [&](TQvrPreview*, int page) { changes << page; };
    const TfrxPageItem& third = f.workspace()->PageList().Items[2];
    // 2 pixels past the point where the third page starts to count, a fifth of its height above
    // its top.
    const int target = third.OffsetY - third.Height / 5 + 2;
    f.workspace()->SetVertPosition(target);
    EXPECT_EQ(f.view->PageNo(), 3);
    // Scrolling alone makes page 3 current and tells the host once, and the position is not
    // snapped to the page's top.
    EXPECT_EQ(changes, QList<int>{ 3 });
    EXPECT_EQ(f.workspace()->VertPosition(), target);
}

TEST_F(PreviewWithForm, SetPageNoClampsScrollsAndTellsTheHost)
{
    QList<int> changes;
    f.view->OnPageChanged = [&](TQvrPreview*, int page) { changes << page; };
    // Numbers outside 1..4 are clamped; the view scrolls to 10 above the page's top, and the host
    // is told of each change.
    f.view->SetPageNo(9);
    EXPECT_EQ(f.view->PageNo(), 4);
    EXPECT_EQ(f.workspace()->VertPosition(), f.workspace()->PageList().Items[3].OffsetY - 10);
    f.view->SetPageNo(-3);
    EXPECT_EQ(f.view->PageNo(), 1);
    EXPECT_EQ(changes, (QList<int>{ 4, 1 }));
}

TEST_F(PreviewWithForm, OutlineListsPagesAndSectionsAndClickScrollsToThem)
{
    f.view->SetOutlineVisible(true);
    QTreeWidget* outline = f.view->Outline();
    EXPECT_EQ(outline->objectName(), QStringLiteral("QvrOutline"));
    // The outline has one top-level item per page; a page's children are sections whose position
    // in the page is kept in Qt::UserRole + 1.
    ASSERT_EQ(outline->topLevelItemCount(), 4);
    QTreeWidgetItem* page2 = outline->topLevelItem(1);
    ASSERT_GT(page2->childCount(), 0);
    QTreeWidgetItem* section = page2->child(page2->childCount() - 1);
    ASSERT_GT(section->data(0, Qt::UserRole + 1).toDouble(), 0);
    EXPECT_FALSE(section->text(0).isEmpty());
    EXPECT_TRUE(section->isExpanded() || page2->isExpanded());

    const QRect r = outline->visualItemRect(section);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(f.view->PageNo(), 2);
    // The click turns to the section's page and scrolls to its stored position, within 1 pixel.
    EXPECT_NEAR(f.workspace()->PositionInPage(), section->data(0, Qt::UserRole + 1).toDouble(), 1.0);
    // The workspace moved right of the outline.
    EXPECT_GE(f.workspace()->x(), f.view->OutlineWidth());
    // Cell editors are placed with this offset, so it must include the outline's width to the left
    // of the viewport.
    EXPECT_EQ(f.view->GetEditOffsetX(), f.workspace()->viewport()->mapTo(f.view.get(), QPoint()).x());
}

TEST_F(PreviewWithForm, ThumbnailsAndOutlineExcludeEachOther)
{
    f.view->SetOutlineVisible(true);
    f.view->SetThumbnailVisible(true);
    // Showing thumbnails hides the outline, and showing the outline again hides the thumbnails.
    EXPECT_FALSE(f.view->OutlineVisible());
    EXPECT_TRUE(f.view->ThumbnailWorkspace()->isVisible());
    EXPECT_DOUBLE_EQ(f.view->ThumbnailWorkspace()->Zoom(), 0.1);
    EXPECT_EQ(f.view->ThumbnailWorkspace()->PageList().Count(), 4);
    f.view->SetZoom(2);
    // Thumbnails keep their own zoom of 0.1 whatever the main zoom is.
    EXPECT_DOUBLE_EQ(f.view->ThumbnailWorkspace()->Zoom(), 0.1);
    f.view->SetOutlineVisible(true);
    EXPECT_FALSE(f.view->ThumbnailVisible());
    EXPECT_FALSE(f.view->ThumbnailWorkspace()->isVisible());
    EXPECT_TRUE(f.view->Outline()->isVisible());
}

TEST_F(PreviewWithForm, ClickingAThumbnailShowsItsPage)
{
    f.view->SetThumbnailVisible(true);
    const TfrxPageItem& third = f.view->ThumbnailWorkspace()->PageList().Items[2];
    QTest::mouseClick(f.view->ThumbnailWorkspace()->viewport(), Qt::LeftButton, {},
                      QPoint(third.OffsetX + 5, third.OffsetY + 5) - QPoint(0, f.view->ThumbnailWorkspace()->VertPosition()));
    EXPECT_EQ(f.view->PageNo(), 3);
}

TEST_F(PreviewWithForm, TextSearchFindsTextPageByPageAndGoesOn)
{
    f.view->StartSearch(QStringLiteral("podatku"), false, true);
    const int first = f.view->SearchHitPage();
    ASSERT_GE(first, 0);
    const QRectF hit = f.view->SearchHitRect();
    // The hit page is 0-based while PageNo is 1-based.
    EXPECT_EQ(f.view->PageNo(), first + 1);
    EXPECT_TRUE(f.view->SearchText(false));
    // Searching on finds a hit on a later page or somewhere else on the same page.
    EXPECT_TRUE(f.view->SearchHitPage() > first || f.view->SearchHitRect() != hit);
}

} // namespace
