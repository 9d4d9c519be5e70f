#pragma once
// A form editor on screen (offscreen platform) with the host's cell editors,
// a declaration set whose forms are made by the form list with their real
// calculation classes, and helpers that click and type like a user.
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCellEditors.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "TestServices.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The view as the calculation classes see it.
class PreviewLink : public IFormPreview {
public:
    explicit PreviewLink(TQvrPreview* view) : m_view(view) {}
    TQvrReport* QvrReport() const override { return m_view->QvrReport(); }

private:
    TQvrPreview* m_view;
};

class EditorFixture {
public:
    explicit EditorFixture(QSize size = QSize(1000, 760))
    {
        store.SetMethod(2);
        store.GetGlobalNode()->SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
        view = std::make_unique<TQvrPreview>();
        editors = new TQvrCellEditors(view.get());
        link = std::make_unique<PreviewLink>(view.get());
        view->SetReadOnly(false);
        view->resize(size);
        view->show();
        QApplication::setActiveWindow(view.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    ~EditorFixture()
    {
        // Handlers of a test may capture what the test has already freed.
        view->OnPageChanged = nullptr;
        view->OnMessageDblClick = nullptr;
        view->SetQvrReport(nullptr);
        view.reset();
    }

    TQvrReport& addPit37()
    {
        pit37Index = store.Forms().AddForm(FormKind::PIT37, 1, link.get());
        EXPECT_GE(pit37Index, 0);
        return pit37();
    }
    TQvrReport& pit37() const { return *store.Forms().GetForm(pit37Index); }
    TQvrReport& addAnnex(TFormKind kind, int number = 0)
    {
        const int index = store.Forms().AddAnnex(pit37Index, kind, 1, link.get(), number);
        EXPECT_GE(index, 0);
        return *pit37().Annexes()->GetItem(index);
    }

    TQvrPreviewWorkspace* workspace() const { return view->Workspace(); }

    // The page (1-based) a copy lies on.
    int pageOf(const TQvrCustomCell* copy) const
    {
        const TfrxPreviewPages& pages = view->QvrReport()->EngineReport()->PreviewPages();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Page(i) == copy->Page())
                return i + 1;
        return 0;
    }

    // The centre of a copy in the main workspace's viewport, after scrolling
    // the copy into the visible area when asked.
    QPoint cellPoint(TQvrCustomCell* copy, bool scroll = true)
    {
        const int page = pageOf(copy);
        if (scroll) {
            const double top = copy->CellPageTop();
            workspace()->ScrollToPagePosition(page, std::max(1.0, top - 40));
        }
        const double zoom = workspace()->Zoom();
        const QPointF inPage = TfrxPreviewPages::ViewOrigin(copy) + QPointF(copy->Width / 2, copy->Height / 2);
        return workspace()->PageOrigin(page - 1) + (inPage * zoom).toPoint();
    }

    void click(TQvrCustomCell* copy)
    {
        QTest::mouseClick(workspace()->viewport(), Qt::LeftButton, {}, cellPoint(copy));
    }
    // The copy of a cell on the given page, or on the first page that has one.
    TQvrCustomCell* copy(const QString& name, int page = 0) const
    {
        if (page > 0)
            return view->PageCell(page, name);
        for (int p = 1; p <= view->GetPageCount(); ++p)
            if (TQvrCustomCell* c = view->PageCell(p, name))
                return c;
        return nullptr;
    }
    void click(const QString& name, int page = 0)
    {
        TQvrCustomCell* c = copy(name, page);
        ASSERT_NE(c, nullptr) << name.toStdString();
        click(c);
    }

    // Types into whatever has the keyboard.
    static void typeText(const QString& text)
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, m);
    }

    double value(const QString& cell) const { return view->QvrReport()->FindCell(cell)->GetValueAsFloat(); }

    zen::test::TestServices services;
    TKreatorDane store{services.services};
    std::unique_ptr<TQvrPreview> view;
    TQvrCellEditors* editors = nullptr;
    std::unique_ptr<PreviewLink> link;
    int pit37Index = -1;
};
