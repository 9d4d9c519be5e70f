// The print preview's mouse wheel and zoom label: over the page the wheel
// scrolls, past the page's edge it turns the page, with Ctrl it zooms by 10 %
// a notch; the label shows a whole percentage without decimals and any other
// with two.
#include "DrukZadanie_U.h"
#include "TestForms.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "frmDrukPodglad_U.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class PrintPreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.services.Modal = &modal;
        form = zen::test::TemplateForm(FormKind::PIT37);
        job.AddFormWithAnnexes(*form);
        job.Build(false);
        ASSERT_GE(job.Pages().Count(), 3);
        preview = std::make_unique<TfrmDrukPodglad>(services.services, job);
        preview->setGeometry(0, 0, 1000, 760);
        preview->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    }
    // One notch of the wheel over the page, down (-1) or up (+1).
    void wheel(int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* page = preview->frxPodglad->viewport();
        const QPointF at = QPointF(page->rect().center());
        QWheelEvent e(at, page->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(page, &e);
    }
    QScrollBar* bar() { return preview->frxPodglad->verticalScrollBar(); }

    zen::test::TestServices services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TQvrReport> form;
    TDrukZadanie job;
    std::unique_ptr<TfrmDrukPodglad> preview;
};

} // namespace

TEST_F(PrintPreview, TheWheelTurnsWholePagesAndScrollsLargeOnes)
{
    const int pages = preview->PageCount();
    // The whole page fits: every notch turns a page, and stops at the ends.
    preview->btnZoomWholePage->click();
    ASSERT_EQ(bar()->maximum(), 0);
    wheel(-1);
    EXPECT_EQ(preview->PageNo(), 2);
    EXPECT_EQ(preview->lblStrona->text(), QStringLiteral("Strona 2 z %1").arg(pages));
    wheel(+1);
    wheel(+1);
    EXPECT_EQ(preview->PageNo(), 1);
    for (int i = 0; i < pages + 2; ++i)
        wheel(-1);
    EXPECT_EQ(preview->PageNo(), pages);

    // A page larger than the view scrolls first; past its bottom the next
    // page shows from its top, past the top the previous from its bottom.
    preview->btnFirst->click();
    preview->btnZoom100->click();
    preview->btnZoomIn->click();
    ASSERT_GT(bar()->maximum(), 0);
    wheel(-1);
    EXPECT_EQ(preview->PageNo(), 1);
    EXPECT_GT(bar()->value(), 0);
    for (int guard = 0; guard < 200 && bar()->value() < bar()->maximum(); ++guard)
        wheel(-1);
    ASSERT_EQ(bar()->value(), bar()->maximum());
    EXPECT_EQ(preview->PageNo(), 1);
    wheel(-1);
    EXPECT_EQ(preview->PageNo(), 2);
    EXPECT_EQ(bar()->value(), bar()->minimum());
    wheel(+1);
    EXPECT_EQ(preview->PageNo(), 1);
    EXPECT_EQ(bar()->value(), bar()->maximum());
    preview->grab().save(zen::test::artefactDir(QStringLiteral("output")) + QStringLiteral("/preview_wheel.png"));
}

TEST_F(PrintPreview, CtrlAndTheWheelZoomAndTheLabelShowsTheZoom)
{
    preview->btnZoom100->click();
    EXPECT_EQ(preview->lblZoom->text(), QStringLiteral("100 %"));
    struct Step {
        std::function<void()> act;
        const char* label;
    };
    const Step steps[] = {
        {[&] { wheel(+1, Qt::ControlModifier); }, "110 %"},
        {[&] { wheel(+1, Qt::ControlModifier); }, "120 %"},
        {[&] { wheel(-1, Qt::ControlModifier); }, "110 %"},
        {[&] { preview->btnZoomOut->click(); }, "100 %"},
        {[&] { preview->btnZoomIn->click(); }, "110 %"},
        {[&] { preview->SetZoom(1.125); }, "112,50 %"},
        {[&] { wheel(-1, Qt::ControlModifier); }, "102,50 %"},
        {[&] { preview->SetZoom(0.5); }, "50 %"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(preview->lblZoom->text(), QString::fromUtf8(s.label));
    }
    // Zooming leaves the page where it was.
    EXPECT_EQ(preview->PageNo(), 1);
    preview->grab().save(zen::test::artefactDir(QStringLiteral("output")) + QStringLiteral("/preview_zoom.png"));
}
