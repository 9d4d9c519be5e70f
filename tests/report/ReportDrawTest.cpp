// Drawing prepared pages: values inside their cells on an image and as text in
// a PDF file, the print modes, and the character-box cells.
#include "QvrReport.h"
#include "QvrZUSCell.h"
#include "ReportFixtures.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// A drawing for paper or a PDF file at scale 1.
TfrxDrawArgs Output(TfrxDrawPurpose purpose, TfrxPrintMode mode = TfrxPrintMode::Full)
{
    TfrxDrawArgs args;
    args.Purpose = purpose;
    args.PrintMode = mode;
    return args;
}

QImage DrawPage(TQvrReport& r, int page, const TfrxDrawArgs& args)
{
    TfrxPreviewPages& pages = r.EngineReport()->PreviewPages();
    const QSizeF size = pages.PageSize(page) * args.ScaleX;
    QImage img(size.toSize(), QImage::Format_RGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    pages.DrawPage(page, p, args);
    return img;
}

// A drawing for the screen.
QImage DrawPage(TQvrReport& r, int page, double scale = 1.0)
{
    return DrawPage(r, page, TfrxDrawArgs{ scale, scale });
}

// The copy of a template cell on a prepared page.
template <typename T = TQvrCustomCell>
T* PageCopy(TQvrReport& r, int page, const QString& name)
{
    for (TfrxComponent* c : r.EngineReport()->PreviewPages().Page(page)->AllObjects())
        if (c->Name() == name)
            return dynamic_cast<T*>(c);
    return nullptr;
}

QRect PageRect(const TfrxView* v, double scale)
{
    const QPointF o = TfrxPreviewPages::ViewOrigin(v);
    return QRectF(o * scale, QSizeF(v->Width, v->Height) * scale).toAlignedRect();
}

// Pixels that differ between two drawings.
QRect ChangedArea(const QImage& a, const QImage& b, int* count = nullptr)
{
    QRect area;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                area |= QRect(x, y, 1, 1);
                ++n;
            }
    if (count)
        *count = n;
    return area;
}

int Ink(const QImage& img, const QRect& r)
{
    int n = 0;
    const QRect c = r & img.rect();
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(ReportDraw, ValueIsDrawnInsideItsCell)
{
    auto r = LoadSmallReport();
    r->FindCell("kom_PIT37_przychod")->SetValueAsFloat(987.65);
    for (double scale : { 1.0, 2.5 }) {
        r->EngineReport()->PrepareReport();
        auto* copy = PageCopy(*r, 0, "kom_PIT37_przychod");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetValueAsString(), "987,65");
        const QImage with = DrawPage(*r, 0, scale);
        copy->HideValue = true;
        const QImage without = DrawPage(*r, 0, scale);
        int changed = 0;
        const QRect area = ChangedArea(with, without, &changed);
        const QRect cell = PageRect(copy, scale);
        EXPECT_GT(changed, 20 * scale * scale);
        EXPECT_TRUE(cell.contains(area)) << "scale " << scale;
        // The value sits in the lower right part of the cell (right, bottom aligned).
        EXPECT_GT(area.center().x(), cell.center().x());
        EXPECT_GT(area.center().y(), cell.center().y());
        if (scale == 1.0)
            with.save(zen::test::artefactDir("report") + "/page1.png");
    }
    const QImage page2 = DrawPage(*r, 1, 1.5);
    page2.save(zen::test::artefactDir("report") + "/page2.png");
}

TEST(ReportDraw, ScreenAndPrintColours)
{
    auto r = LoadSmallReport();
    r->EngineReport()->PrepareReport();
    auto* editable = PageCopy(*r, 0, "kom_PIT37_nazwisko");
    auto* calculated = PageCopy(*r, 0, "kom_PIT37_procent");
    auto* memo = PageCopy<TfrxMemoView>(*r, 0, "lblSekcjaA");
    const auto at = [&](TfrxView* v, const QImage& img) {
        const QRect c = PageRect(v, 1);
        return QColor(img.pixel(c.left() + 3, c.bottom() - 3));
    };
    {
        const QImage screen = DrawPage(*r, 0);
        EXPECT_EQ(at(editable, screen), QColor(0xC0, 0xDC, 0xC0));
        EXPECT_EQ(at(calculated, screen), QColor(0xFC, 0xFA, 0xB1));
    }
    for (TfrxDrawPurpose purpose : { TfrxDrawPurpose::PrintBlank, TfrxDrawPurpose::Pdf }) {
        SCOPED_TRACE(int(purpose));
        const QImage out = DrawPage(*r, 0, Output(purpose));
        // Printing keeps the template colour (none) of the cells.
        EXPECT_EQ(at(editable, out), QColor(0xD8, 0xD8, 0xD8)); // the shape behind it
        EXPECT_EQ(QColor(out.pixel(PageRect(memo, 1).topLeft() + QPoint(300, 8))), QColor(0xC0, 0xC0, 0xC0));
    }
}

TEST(ReportDraw, ValuesOnlyModePrintsNothingButTheValues)
{
    auto r = LoadSmallReport();
    r->FindCell("kom_PIT37_przychod")->SetValueAsFloat(987.65);
    r->EngineReport()->PrepareReport();
    r->ApplyColorMode(TfrxPrintMode::ValuesOnly);
    // The pre-printed form takes the values only whatever the mode; on blank
    // paper and in a PDF file the mode asks for it.
    const TfrxDrawArgs outputs[] = {
        Output(TfrxDrawPurpose::PrintPreprinted),
        Output(TfrxDrawPurpose::PrintBlank, TfrxPrintMode::ValuesOnly),
        Output(TfrxDrawPurpose::Pdf, TfrxPrintMode::ValuesOnly),
    };
    for (const TfrxDrawArgs& output : outputs) {
        SCOPED_TRACE(int(output.Purpose));
        QImage with = DrawPage(*r, 0, output);
        if (output.Purpose == TfrxDrawPurpose::PrintPreprinted)
            with.save(zen::test::artefactDir("report") + "/page1-mode2.png");
        // Every dark pixel belongs to a cell: its value or a check box's X.
        QImage cellsOnly = with;
        for (TQvrCustomCell* c : CollectCells(r->EngineReport()->PreviewPages().Page(0)->AllObjects(), QvrAllCellTypes, false)) {
            QPainter p(&cellsOnly);
            p.fillRect(PageRect(c, 1), Qt::white);
        }
        EXPECT_EQ(Ink(cellsOnly, cellsOnly.rect()), 0);
        // The caption of the money cell is gone, its value is there.
        auto* money = PageCopy(*r, 0, "kom_PIT37_przychod");
        const QRect cell = PageRect(money, 1);
        EXPECT_EQ(Ink(with, QRect(cell.left(), cell.top(), cell.width(), 12)), 0);
        EXPECT_GT(Ink(with, cell), 20);
    }
    r->ApplyColorMode(TfrxPrintMode::Full);
}

// Each drawing follows its own purpose and mode, so the form editor can paint
// a page while the same page goes to a printer or a PDF file. The views of
// the page are drawn by turns for the screen, for the pre-printed form and in
// full on paper; each picture must equal the one drawn alone.
TEST(ReportDraw, InterleavedDrawingsKeepTheirOwnPurpose)
{
    auto r = LoadSmallReport();
    r->FindCell("kom_PIT37_przychod")->SetValueAsFloat(987.65);
    r->EngineReport()->PrepareReport();
    const TfrxPreviewPages& pages = r->EngineReport()->PreviewPages();
    const TfrxDrawArgs drawings[] = {
        TfrxDrawArgs{},
        Output(TfrxDrawPurpose::PrintPreprinted),
        Output(TfrxDrawPurpose::PrintBlank, TfrxPrintMode::Full),
    };
    const int n = int(std::size(drawings));
    QList<QImage> alone;
    for (const TfrxDrawArgs& args : drawings)
        alone << DrawPage(*r, 0, args);

    QList<QImage> interleaved;
    std::vector<std::unique_ptr<QPainter>> painters;
    for (int i = 0; i < n; ++i) {
        interleaved << QImage(alone[i].size(), QImage::Format_RGB32);
        interleaved[i].fill(Qt::gray);
    }
    for (int i = 0; i < n; ++i) {
        painters.push_back(std::make_unique<QPainter>(&interleaved[i]));
        painters[i]->fillRect(QRectF(QPointF(0, 0), pages.PageSize(0)), Qt::white);
    }
    // The views a page draws: those on it and in its visible bands.
    QList<TfrxView*> views;
    std::function<void(const TfrxComponent*)> collect = [&](const TfrxComponent* parent) {
        for (TfrxComponent* c : parent->Objects())
            if (auto* v = dynamic_cast<TfrxView*>(c)) {
                if (v->Visible)
                    views << v;
            } else if (auto* b = dynamic_cast<TfrxBand*>(c); b && b->Visible) {
                collect(b);
            }
    };
    collect(pages.Page(0));
    ASSERT_GT(views.size(), 10);
    for (TfrxView* v : views)
        for (int i = 0; i < n; ++i) {
            painters[i]->save();
            v->Draw(*painters[i], drawings[i], TfrxPreviewPages::ViewOrigin(v));
            painters[i]->restore();
        }
    painters.clear();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(interleaved[i], alone[i]) << "drawing " << i;

    // And the three are what their purposes ask for: screen colours, the
    // value alone, the caption and the frame in print.
    auto* money = PageCopy(*r, 0, "kom_PIT37_przychod");
    const QRect cell = PageRect(money, 1);
    const QRect caption(cell.left(), cell.top(), cell.width(), 12);
    EXPECT_EQ(QColor(alone[0].pixel(cell.left() + 3, cell.bottom() - 3)), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(Ink(alone[1], caption), 0);
    EXPECT_GT(Ink(alone[1], cell), 20);
    EXPECT_GT(Ink(alone[2], caption), 20);
    EXPECT_NE(QColor(alone[2].pixel(cell.left() + 3, cell.bottom() - 3)), QColor(0xC0, 0xDC, 0xC0));
}

TEST(ReportDraw, PdfHoldsTheValueText)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext (poppler-utils) is needed";
    auto r = LoadSmallReport();
    r->FindCell("kom_PIT37_przychod")->SetValueAsFloat(987.65);
    r->FindCell("kom_PIT37_nazwisko")->SetValueAsString("Nowak");
    r->EngineReport()->PrepareReport();
    const QString path = zen::test::artefactDir("report") + "/form.pdf";
    {
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&pdf);
        const double scale = pdf.resolution() / 96.0;
        TfrxDrawArgs args = Output(TfrxDrawPurpose::Pdf);
        args.ScaleX = args.ScaleY = scale;
        TfrxPreviewPages& pages = r->EngineReport()->PreviewPages();
        for (int i = 0; i < pages.Count(); ++i) {
            if (i > 0)
                pdf.newPage();
            pages.DrawPage(i, p, args);
        }
    }
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("987,65")) << text.toStdString();
    EXPECT_TRUE(text.contains("NOWAK")) << text.toStdString();
    EXPECT_TRUE(text.contains("PIT-37"));
    EXPECT_TRUE(text.contains("Przychód"));
}

// ---------------------------------------------------------------- character boxes

namespace {

// A report with one character-box cell at the page's top-left corner
// (no margins), 20 pixels high, without borders and markers unless asked.
template <typename T>
std::unique_ptr<TQvrReport> BoxReport(const QString& mask, std::function<void(T&)> setup)
{
    auto r = std::make_unique<TQvrReport>();
    r->SetScript(QByteArray(R"(<?xml version="1.0"?><TfrxReport><TfrxReportPage Name="P" LeftMargin="0" TopMargin="0">)"
                            R"(<TfrxPageHeader Name="H" Height="100" Width="700"/></TfrxReportPage></TfrxReport>)"));
    auto* cell = new T;
    cell->SetName("kom_box");
    cell->Top = 10;
    cell->Left = 10;
    cell->Width = 400;
    cell->Height = 24;
    cell->ValueMask = mask;
    cell->CharBorderColor = clNone;
    cell->CharDividerColor = clNone;
    cell->MarkerColor = clNone;
    cell->MarkerLargeColor = clNone;
    cell->LastMarkerVisible = false;
    setup(*cell);
    cell->SetParent(r->EngineReport()->FindObject("H"));
    r->EngineReport()->PrepareReport();
    return r;
}

// Ink in each box of a cell drawn by BoxReport (boxes of 19 pixels from x 11).
QList<int> InkPerBox(const QImage& img, int boxes)
{
    QList<int> ink;
    for (int i = 0; i < boxes; ++i)
        ink << Ink(img, QRect(11 + 19 * i + 2, 11, 15, 22));
    return ink;
}

} // namespace

TEST(CharacterBoxes, OneBoxShowsTheFirstCharacterOnly)
{
    auto r = BoxReport<TQvrZUSCellString>("_", [](auto& c) { c.CellValue = "WWW"; });
    const QImage img = DrawPage(*r, 0);
    EXPECT_GT(InkPerBox(img, 1)[0], 10);
    EXPECT_EQ(Ink(img, QRect(11 + 19, 0, 300, 40)), 0);
}

TEST(CharacterBoxes, RightAlignedIntegerEndsInTheLastBox)
{
    auto r = BoxReport<TQvrZUSCellInteger>("______", [](auto& c) { c.CellValue = 42; });
    const QList<int> ink = InkPerBox(DrawPage(*r, 0), 6);
    EXPECT_EQ(ink.mid(0, 4), QList<int>({ 0, 0, 0, 0 }));
    EXPECT_GT(ink[4], 5);
    EXPECT_GT(ink[5], 5);

    auto s = BoxReport<TQvrZUSCellString>("______", [](auto& c) { c.CellValue = "42"; });
    const QList<int> left = InkPerBox(DrawPage(*s, 0), 6);
    EXPECT_GT(left[0], 5);
    EXPECT_GT(left[1], 5);
    EXPECT_EQ(left.mid(2), QList<int>({ 0, 0, 0, 0 }));
}

TEST(CharacterBoxes, OnlySeparatorsShowWithLargeMarkersAlone)
{
    auto r = BoxReport<TQvrZUSCellString>("__|__", [](auto& c) { c.MarkerLargeColor = clBlack; });
    const QImage img = DrawPage(*r, 0);
    img.save(zen::test::artefactDir("report") + "/boxes-separator.png");
    // The bar stands at the edge between the second and third box (x = 11 + 2 * 19).
    const int bar = 11 + 2 * 19;
    EXPECT_GT(Ink(img, QRect(bar - 2, 11, 4, 22)), 40);
    EXPECT_EQ(Ink(img, QRect(0, 0, bar - 3, 60)), 0);
    EXPECT_EQ(Ink(img, QRect(bar + 3, 0, 400, 60)), 0);
}

// A date or postal code keeps its separators in the value: each one is taken
// by the separator of the mask between the groups of boxes.
TEST(CharacterBoxes, SeparatorsOfTheValueFallBetweenTheBoxes)
{
    auto draw = [](const QString& value) {
        auto r = BoxReport<TQvrZUSCellString>("__-__", [&](auto& c) { c.CellValue = value; });
        return DrawPage(*r, 0);
    };
    EXPECT_EQ(draw("12-34"), draw("1234"));
    // A character that is no separator of the mask takes a box.
    EXPECT_NE(draw("12/34"), draw("1234"));
}

// A box row of a form has its position number and caption above the boxes,
// which stand at the bottom of the cell; a slip's boxes fill their cell.
TEST(CharacterBoxes, ACaptionedBoxRowKeepsItsBoxesBelowTheCaption)
{
    auto r = BoxReport<TQvrZUSCellString>("____", [](auto& c) {
        c.Height = 60;
        c.CellNumber = 13;
        c.CellText = "Data";
        c.CharBorderColor = clBlack;
    });
    const QImage img = DrawPage(*r, 0);
    img.save(zen::test::artefactDir("report") + "/boxes-caption.png");
    const int boxHeight = int(std::lround(CmToPixels(1, 0.5) * 1.2));
    const int boxTop = 10 + 60 - 1 - boxHeight;
    // The caption above the boxes, no outline through it.
    EXPECT_GT(Ink(img, QRect(11, 11, 60, 12)), 10);
    EXPECT_EQ(Ink(img, QRect(11 + 19 * 4 + 3, 11, 100, boxTop - 13)), 0);
    // The outlines of the boxes in the bottom row.
    EXPECT_GT(Ink(img, QRect(11, boxTop - 1, 19 * 4, 2)), 40);

    auto* copy = PageCopy<TQvrZUSCellString>(*r, 0, "kom_box");
    EXPECT_EQ(copy->ValueRect().height(), boxHeight);
    auto bare = BoxReport<TQvrZUSCellString>("____", [](auto& c) { c.Height = 60; });
    DrawPage(*bare, 0);
    // Inside its one-pixel frame.
    EXPECT_EQ(PageCopy<TQvrZUSCellString>(*bare, 0, "kom_box")->ValueRect().height(), 60 - 2);
}

TEST(CharacterBoxes, ZeroFloatShowsEmptyBoxes)
{
    auto r = BoxReport<TQvrZUSCellFloat>("______", [](auto& c) { c.CellValue = 0; c.CharBorderColor = clBlack; });
    const QImage img = DrawPage(*r, 0);
    EXPECT_EQ(InkPerBox(img, 6), QList<int>({ 0, 0, 0, 0, 0, 0 }));
    EXPECT_GT(Ink(img, QRect(0, 0, 200, 60)), 50); // the outlines
}

TEST(CharacterBoxes, ValuesOnlyModePrintsTheCharactersWithoutBoxes)
{
    auto draw = [](const TfrxDrawArgs& args) {
        auto r = BoxReport<TQvrZUSCellString>("____", [](auto& c) {
            c.CellValue = "AB";
            c.CharBorderColor = clBlack;
            c.MarkerColor = clBlack;
        });
        return DrawPage(*r, 0, args);
    };
    const QImage screen = draw(TfrxDrawArgs{});
    const QImage values = draw(Output(TfrxDrawPurpose::Pdf, TfrxPrintMode::ValuesOnly));
    screen.save(zen::test::artefactDir("report") + "/boxes-screen.png");
    // Boxes: the third and fourth box have outlines on screen, nothing in mode 2.
    EXPECT_GT(Ink(screen, QRect(11 + 38, 0, 38, 60)), 20);
    EXPECT_EQ(Ink(values, QRect(11 + 38, 0, 60, 60)), 0);
    EXPECT_GT(InkPerBox(values, 2)[0], 5);
    EXPECT_GT(InkPerBox(values, 2)[1], 5);
}

TEST(CharacterBoxes, CommaMarkerLeavesTheDecimalsAfterIt)
{
    auto r = BoxReport<TQvrZUSCellMoney>("______", [](auto& c) {
        c.CellValue = 12.5;
        c.ValueDrawComma = true;
        c.MarkerColor = clBlack;
        c.CharBorderColor = clBlack;
    });
    auto* copy = PageCopy<TQvrZUSCellMoney>(*r, 0, "kom_box");
    EXPECT_EQ(copy->GetDisplayText(), "1250");
    const QImage img = DrawPage(*r, 0, 2.0);
    img.save(zen::test::artefactDir("report") + "/boxes-comma.png");
}

// ---------------------------------------------------------------- state marks and editors

namespace {

class FakeEditor : public TQvrEditControl {
public:
    QRect bounds;
    QColor color;
    QFont font;
    bool visible = false;
    bool focused = false;
    void SetBounds(int l, int t, int w, int h) override { bounds = QRect(l, t, w, h); }
    void SetColor(const QColor& c) override { color = c; }
    void SetFont(const QFont& f) override { font = f; }
    bool IsVisible() const override { return visible; }
    void Show() override { visible = true; }
    bool CanFocus() const override { return true; }
    void SetFocus() override { focused = true; }
};

} // namespace

TEST(ReportDraw, StateMarksShowOnScreenOnly)
{
    auto r = LoadSmallReport();
    r->EngineReport()->PrepareReport();
    auto* copy = PageCopy(*r, 0, "kom_PIT37_liczba");
    const QImage none = DrawPage(*r, 0);
    for (int state : { 1, 2, 3 }) {
        copy->SetStateIndex(state);
        int changed = 0;
        const QRect area = ChangedArea(none, DrawPage(*r, 0), &changed);
        EXPECT_GT(changed, 30) << state;
        EXPECT_TRUE(PageRect(copy, 1).contains(area));
        EXPECT_EQ(DrawPage(*r, 0, Output(TfrxDrawPurpose::Pdf)), DrawPage(*r, 0, Output(TfrxDrawPurpose::Pdf)));
    }
    const TfrxDrawArgs pdf = Output(TfrxDrawPurpose::Pdf);
    copy->SetStateIndex(3);
    const QImage printed = DrawPage(*r, 0, pdf);
    copy->SetStateIndex(0);
    EXPECT_EQ(printed, DrawPage(*r, 0, pdf));
    EXPECT_EQ(copy->StateIndex, 0);
}

TEST(ReportDraw, EditorIsPlacedBelowTheCaptionAndShownWhenEditing)
{
    auto r = LoadSmallReport();
    r->EngineReport()->PrepareReport();
    auto* copy = PageCopy<TQvrCell>(*r, 0, "kom_PIT37_nazwisko");
    FakeEditor editor;
    copy->EditControl = &editor;
    DrawPage(*r, 0, 2.0);
    EXPECT_FALSE(editor.visible);
    copy->Editing = true;
    DrawPage(*r, 0, 2.0);
    EXPECT_TRUE(editor.visible);
    EXPECT_TRUE(editor.focused);

    copy->SetEditBounds(100, -50);
    // Inset by the frame (2 pixels at scale 2), moved by the panes on the left;
    // the caption line (font height 9 at scale 2) stays visible.
    EXPECT_EQ(editor.bounds.left(), copy->FX + 2 + 100);
    EXPECT_EQ(editor.bounds.top(), copy->FY + 2 + 19);
    EXPECT_EQ(editor.bounds.width(), copy->FDX - 4);
    EXPECT_EQ(editor.bounds.bottom() + 1, copy->FY1 - 2);
    EXPECT_EQ(editor.font.family(), "Courier New");
    EXPECT_EQ(editor.font.pixelSize(), 29); // 11 points at scale 2
    copy->EditControl = nullptr;
}
