/*
 * Puts a writable form preview on screen and sets a PreviewLink, which asks the view for its
 * report, as the set's form editor, so each form added is shown and loaded by the view. The
 * helpers find a cell's copy on a page, turn it into a viewport point, and click or type through
 * QTest at the widget with focus.
 */
#include "EditorFixture.h"

#include "QvrReport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace zen::test {

EditorFixture::EditorFixture(QSize size, SetStart start) : CalcSet(start)
{
    view = std::make_unique<TQvrPreview>();
    editors = new TQvrCellEditors(view.get());
    // The lambda asks the view on each call, so the link always answers with whatever report the
    // view shows at that moment.
    link = std::make_unique<PreviewLink>([shown = view.get()] { return shown->QvrReport(); });
    formEditor = link.get();
    view->SetReadOnly(false);
    view->resize(size);
    view->show();
    QApplication::setActiveWindow(view.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
}

EditorFixture::~EditorFixture()
{
    // Handlers of a test may capture what the test has already freed.
    view->OnPageChanged = nullptr;
    view->OnMessageDblClick = nullptr;
    // The report is detached before the view is destroyed.
    view->SetQvrReport(nullptr);
    view.reset();
}

int EditorFixture::pageOf(const TQvrCustomCell* copy) const
{
    const TfrxPreviewPages& pages = view->QvrReport()->EngineReport()->PreviewPages();
    for (int i = 0; i < pages.Count(); ++i)
        if (pages.Page(i) == copy->Page())
            return i + 1;
    // Pages are numbered from 1, so 0 means the copy lies on no preview page.
    return 0;
}

QPoint EditorFixture::cellPoint(TQvrCustomCell* copy, bool scroll)
{
    const int page = pageOf(copy);
    if (scroll) {
        const double top = copy->CellPageTop();
        // Scrolls to 40 units above the copy's top, but never above position 1. A top of 30 gives
        // 1, and a top of 200 gives 160.
        workspace()->ScrollToPagePosition(page, std::max(1.0, top - 40));
    }
    const double zoom = workspace()->Zoom();
    const QPointF inPage = TfrxPreviewPages::ViewOrigin(copy) + QPointF(copy->Width / 2, copy->Height / 2);
    // PageOrigin takes a 0-based page, hence page - 1.
    return workspace()->PageOrigin(page - 1) + (inPage * zoom).toPoint();
}

TQvrCustomCell* EditorFixture::copy(const QString& name, int page) const
{
    if (page > 0)
        return view->PageCell(page, name);
    // Page 0 searches the pages in order and returns the first copy found.
    for (int p = 1; p <= view->GetPageCount(); ++p)
        if (TQvrCustomCell* c = view->PageCell(p, name))
            return c;
    return nullptr;
}

void EditorFixture::click(TQvrCustomCell* copy)
{
    QTest::mouseClick(workspace()->viewport(), Qt::LeftButton, {}, cellPoint(copy));
}

void EditorFixture::click(const QString& name, int page)
{
    TQvrCustomCell* c = copy(name, page);
    ASSERT_NE(c, nullptr) << name.toStdString();
    click(c);
}

void EditorFixture::typeText(const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, text);
}

void EditorFixture::key(Qt::Key k, Qt::KeyboardModifiers m)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k, m);
}

double EditorFixture::value(const QString& cell) const { return view->QvrReport()->FindCell(cell)->GetValueAsFloat(); }

} // namespace zen::test
