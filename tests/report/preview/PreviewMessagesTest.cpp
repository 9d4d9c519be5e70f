// The message panel under the form: the rows of the message list, counting
// messages by kind, the panel's layout, and the jump from a message to its cell.
#include "Cells_PIT37.h"
#include "EditorFixture.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace cells::PIT37;
using zen::test::EditorFixture;

namespace {

// Each case pairs a message text with the short text its row shows and its tooltip: the row keeps
// the first line, adds "..." when the text is cut, and always ends with two spaces; the tip is the
// whole text trimmed.
TEST(MessagesList, RowsShowTheFirstLineAndKeepTheWholeTextAsTip)
{
    // The first line is 39 characters, so the break comes first and the row shows those 39
    // characters, then "..." and two spaces.
    const QString line40 = QString(39, u'a') + QStringLiteral("\r\ndruga linia");
    // The first line is 110 characters, longer than the row keeps: the expected row holds only 99
    // of them, so the cut happens before the break is reached.
    const QString line120 = QString(110, u'b') + QStringLiteral("\r\nreszta");
    struct Case {
        const char* name;
        QString text;
        QString shown;
        QString tip;
    };
    const Case cases[] = {
        { "no line break", QStringLiteral(" Brak numeru PESEL "), QStringLiteral(" Brak numeru PESEL   "),
          QStringLiteral("Brak numeru PESEL") },
        { "break at 40", line40, QString(39, u'a') + QStringLiteral("...  "), line40.trimmed() },
        { "break after 100", line120, QString(99, u'b') + QStringLiteral("...  "), line120.trimmed() },
    };
    // The list stands alone here, without a view, so rows are checked straight from the widget.
    TTorvanMessagesList list;
    // Kind and caption are the same for all three rows, so only the text decides what column 1
    // shows.
    for (const Case& c : cases)
        list.AddMessage(MKERROR, QStringLiteral("Poz. 37"), c.text);
    ASSERT_EQ(list.RowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        QTreeWidgetItem* row = list.Row(i);
        // The caption column is padded with two spaces in the same way as the text.
        EXPECT_EQ(row->text(0), QStringLiteral("Poz. 37  "));
        EXPECT_EQ(TTorvanMessagesList::RowShortText(row), cases[i].shown);
        // The static helper and the item's own tooltip on column 1 must agree.
        EXPECT_EQ(TTorvanMessagesList::RowToolTip(row), cases[i].tip);
        EXPECT_EQ(row->toolTip(1), cases[i].tip);
    }
}

TEST(MessagesList, KindsGiveColourPictureAndGroup)
{
    TTorvanMessagesList list;
    list.AddMessage(MKWARNING, QStringLiteral("Uwaga"), QStringLiteral("tekst"));
    // A caption of spaces only counts as blank, which decides the text's colour below.
    list.AddMessage(MKINFO, QStringLiteral("  "), QStringLiteral("tekst"));
    QTreeWidgetItem* captioned = list.Row(0);
    QTreeWidgetItem* blank = list.Row(1);
    // A warning's caption is blue and bold, and its text is italic.
    EXPECT_EQ(captioned->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_TRUE(captioned->font(0).bold());
    EXPECT_TRUE(captioned->font(1).italic());
    // The text is in the kind's colour only under a blank caption.
    EXPECT_EQ(captioned->foreground(1).color(), list.palette().color(QPalette::Text));
    // Under a blank caption an info text takes green (0, 128, 0).
    EXPECT_EQ(blank->foreground(1).color(), QColor(0, 0x80, 0));
    EXPECT_FALSE(captioned->icon(0).isNull());

    // In group view the rows move under one top-level item per kind, here Warning and then Info,
    // and the picture leaves the row.
    list.SetGroupView(true);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Warning"));
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("Info"));
    EXPECT_TRUE(captioned->icon(0).isNull());
    EXPECT_EQ(captioned->parent(), list.topLevelItem(0));
    // Leaving group view brings back the same item objects as flat rows, so row pointers taken
    // before grouping stay usable.
    list.SetGroupView(false);
    EXPECT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0), captioned);

    // Every kind has its own picture.
    QSet<qint64> pictures;
    for (int k = MKNONE; k <= MKHINT; ++k)
        pictures.insert(TorvanMessageKindIcon(k).pixmap(16, 16).toImage().cacheKey() ^ k);
    EXPECT_EQ(pictures.size(), 5);
    const QImage error = TorvanMessageKindIcon(MKERROR).pixmap(16, 16).toImage();
    // A pixel inside the error picture has a strong red channel.
    EXPECT_GT(qRed(error.pixel(3, 8)), 150);
}

// The panel height of 140 set here is the height the layout test expects.
class PreviewMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.addPit37();
        f.view->SetQvrReport(&f.pit37());
        f.view->SetShowMessages(true);
        f.view->SetShowCellDescription(true);
        f.view->SetMessageHeight(140);
    }
    // Assumes the new message lands in the last row and returns that row.
    QTreeWidgetItem* add(int kind, const QString& cell, TQvrReport* report)
    {
        f.view->AddMessage(kind, QStringLiteral("Pozycja"), QStringLiteral("Sprawdź ") + cell, cell, report);
        return f.view->Messages()->Row(f.view->Messages()->RowCount() - 1);
    }
    // The single click comes before the double click at the centre of the row's rectangle.
    void doubleClick(QTreeWidgetItem* row)
    {
        TTorvanMessagesList* list = f.view->Messages();
        const QRect r = list->visualItemRect(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    EditorFixture f;
};

// CountMessages sums over all the kinds it is given: one error and one warning give 2, two infos
// give 2, and no hint gives 0.
TEST_F(PreviewMessages, CountsByKind)
{
    for (int kind : { MKERROR, MKWARNING, MKINFO, MKINFO })
        add(kind, QString(), nullptr);
    EXPECT_EQ(f.view->CountMessages({ MKERROR, MKWARNING }), 2);
    EXPECT_EQ(f.view->CountMessages({ MKINFO }), 2);
    EXPECT_EQ(f.view->CountMessages({ MKHINT }), 0);
    f.view->ClearMessages();
    EXPECT_EQ(f.view->CountMessages({ MKERROR, MKWARNING, MKINFO }), 0);
}

// The panel shows when either flag is set. With both, the description pane takes the left half and
// the list starts at the middle; with only one, that widget fills the whole panel.
TEST_F(PreviewMessages, BottomPanelFollowsItsTwoFlags)
{
    struct Case {
        bool messages, description;
        bool panel, listShown, paneShown;
        bool paneWhole;
    };
    const Case cases[] = {
        { true, true, true, true, true, false },
        { false, true, true, false, true, true },
        { true, false, true, true, false, false },
        { false, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.messages).arg(c.description).toStdString());
        f.view->SetShowMessages(c.messages);
        f.view->SetShowCellDescription(c.description);
        QWidget* panel = f.view->BottomPanel();
        EXPECT_EQ(panel->isVisible(), c.panel);
        if (!c.panel)
            continue;
        EXPECT_EQ(panel->height(), 140);
        EXPECT_EQ(f.view->Messages()->isVisible(), c.listShown);
        EXPECT_EQ(f.view->CellDescriptionPane()->isVisible(), c.paneShown);
        if (c.paneShown)
            EXPECT_EQ(f.view->CellDescriptionPane()->width(), c.paneWhole ? panel->width() : panel->width() / 2);
        if (c.listShown && c.paneShown)
            EXPECT_EQ(f.view->Messages()->x(), panel->width() / 2);
        if (c.listShown && !c.paneShown)
            EXPECT_EQ(f.view->Messages()->geometry(), QRect(0, 0, panel->width(), panel->height()));
    }
}

// The cell lies on a page after the first and the view starts on page 1, so the jump has to turn
// the page.
TEST_F(PreviewMessages, DoubleClickOnAMessageBringsItsCellOnAnotherPageIntoView)
{
    TQvrReport& pit = f.pit37();
    const QString cellName = kom_pit37_ub_spol;
    TQvrCustomCell* target = f.copy(cellName);
    ASSERT_NE(target, nullptr);
    const int page = f.pageOf(target);
    ASSERT_GT(page, 1);
    // The description is set on the page copy; after the jump the pane must show it.
    target->CellDescription = QStringList{ QStringLiteral("Składki na ubezpieczenia społeczne") };

    QTreeWidgetItem* row = add(MKERROR, cellName, &pit);
    QList<QPair<TQvrReport*, QString>> jumps;
    f.view->OnMessageDblClick = [&](TQvrPreview*, TQvrReport* r, const QString& cell) { jumps.append({ r, cell }); };
    TQvrCustomCell* selectedEvent = nullptr;
    pit.OnCellSelect = [&](TQvrReport*, TQvrCustomCell* c) { selectedEvent = c; };
    f.view->FirstPage();
    ASSERT_EQ(f.view->PageNo(), 1);

    doubleClick(row);
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps[0].first, &pit);
    EXPECT_EQ(jumps[0].second, cellName);
    EXPECT_EQ(f.view->PageNo(), page);
    EXPECT_EQ(selectedEvent, target);
    EXPECT_EQ(f.view->CellDescriptionPane()->toPlainText(), QStringLiteral("Składki na ubezpieczenia społeczne"));
    // The cell lies wholly in the visible area.
    const QPoint origin = f.workspace()->PageOrigin(page - 1);
    const double zoom = f.workspace()->Zoom();
    const QPointF at = TfrxPreviewPages::ViewOrigin(target);
    const int top = origin.y() + qRound(at.y() * zoom);
    const int bottom = origin.y() + qRound((at.y() + target->Height) * zoom);
    EXPECT_GE(top, 0);
    EXPECT_LE(bottom, f.workspace()->viewport()->height());
    // The jump marks nothing for editing.
    EXPECT_EQ(f.view->GetSelectedCell(), nullptr);
    // The handler captures locals of this test, so it is cleared before they go out of scope.
    pit.OnCellSelect = nullptr;
}

// A row with no cell, and a row about a cell hidden from the pages, still call the host's handler,
// but neither turns the page nor changes the description pane.
TEST_F(PreviewMessages, SummaryRowsAndHiddenCellsJumpNowhere)
{
    TQvrReport& pit = f.pit37();
    QTreeWidgetItem* summary = add(MKINFO, QString(), nullptr);
    const QString hidden = kom_pit37_ub_spol;
    pit.FindCell(hidden)->Visible = false;
    // Pages are built again after the cell is hidden, so no page copy of it is left to jump to.
    f.view->RecalcAndSyncPages(nullptr);
    QTreeWidgetItem* aboutHidden = add(MKERROR, hidden, &pit);
    int jumps = 0;
    TQvrReport* jumpReport = &pit;
    // The starting values are non-null and non-empty, so the checks below show that the handler
    // overwrote them.
    QString jumpCell = QStringLiteral("x");
    f.view->OnMessageDblClick = [&](TQvrPreview*, TQvrReport* r, const QString& cell) {
        ++jumps;
        jumpReport = r;
        jumpCell = cell;
    };
    f.view->FirstPage();
    // A text preset in the pane shows whether the hidden-cell jump touched it.
    f.view->CellDescriptionPane()->setPlainText(QStringLiteral("bez zmian"));

    doubleClick(summary);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(jumpReport, nullptr);
    EXPECT_TRUE(jumpCell.isEmpty());
    EXPECT_EQ(f.view->PageNo(), 1);

    doubleClick(aboutHidden);
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(f.view->PageNo(), 1);
    EXPECT_EQ(f.view->CellDescriptionPane()->toPlainText(), QStringLiteral("bez zmian"));

    // Empty space below the rows calls nothing.
    TTorvanMessagesList* list = f.view->Messages();
    // 3 pixels above the bottom of the viewport, below both rows.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 3));
    EXPECT_EQ(jumps, 2);
}

} // namespace
