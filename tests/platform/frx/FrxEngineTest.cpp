// The report engine on its own: preparing pages from bands, the outline,
// hit testing, the preview callbacks and prepared pages on disk.
#include "frxClass.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Page 1 lists its bands out of order, with Top values that the engine ignores. Header leads to
// Child1 and then Child2 through the Child attributes. Hidden is invisible and Title is a report
// title. Page3 is invisible, so two pages are prepared. Margins are left 10, top 20 and bottom 10
// mm.
const QByteArray kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.12.1" ScriptLanguage="PascalScript">
  <TfrxDataPage Name="Data" Height="1000" Width="1000"/>
  <TfrxReportPage Name="Page1" LeftMargin="10" TopMargin="20" BottomMargin="10">
    <TfrxChild Name="Child2" Height="40" Top="500" OutlineText="'B. ''DOCHODY'''"><TfrxMemoView Name="mB" Left="5" Top="5" Width="100" Height="20" Text="B"/></TfrxChild>
    <TfrxPageHeader Name="Header" Height="30" Top="0" Child="Child1"><TfrxMemoView Name="mH" Width="100" Height="20" Text="Nagłówek"/></TfrxPageHeader>
    <TfrxPageFooter Name="Footer" Height="25" Top="900"><TfrxMemoView Name="mF" Width="100" Height="20" Text="Stopka"/></TfrxPageFooter>
    <TfrxChild Name="Child1" Height="50" Top="100" Child="Child2" OutlineText="'A. DANE'"><TfrxShapeView Name="s1" Width="50" Height="50" Color="255"/></TfrxChild>
    <TfrxChild Name="Hidden" Height="50" Visible="False"/>
    <TfrxReportTitle Name="Title" Height="10"/>
  </TfrxReportPage>
  <TfrxReportPage Name="Page2"><TfrxPageHeader Name="Header2" Height="30"/></TfrxReportPage>
  <TfrxReportPage Name="Page3" Visible="False"/>
</TfrxReport>)";

// Returns the Top of the first direct object with the given name. It returns -1 when no such
// object is found, which marks a band that was never placed.
double BandTop(TfrxReportPage* page, const QString& name)
{
    for (TfrxComponent* c : page->Objects())
        if (c->Name() == name)
            return c->Top;
    return -1;
}

// Appends each preview callback to calls in the order the report makes them.
class RecordingPreview : public TfrxCustomPreview {
public:
    QStringList calls;
    void Init() override { calls << "Init"; }
    void ProgressStart() override { calls << "Start"; }
    void Progress(int n) override { calls << QString("Progress %1").arg(n); }
    void ProgressStop() override { calls << "Stop"; }
    void ReportDestroyed() override { calls << "Destroyed"; }
};

} // namespace

// Title comes first at 0 with height 10. Header follows at 10 (height 30), then its child Child1
// at 40 (height 50), then Child1's child Child2 at 90.
TEST(FrxEngine, PreparesBandsTopToBottomWithChildChains)
{
    TfrxReport r;
    r.LoadFromBytes(kTemplate);
    ASSERT_TRUE(r.PrepareReport());
    TfrxPreviewPages& pages = r.PreviewPages();
    ASSERT_EQ(pages.Count(), 2);
    TfrxReportPage* p = pages.Page(0);
    EXPECT_DOUBLE_EQ(BandTop(p, "Title"), 0);
    EXPECT_DOUBLE_EQ(BandTop(p, "Header"), 10);
    EXPECT_DOUBLE_EQ(BandTop(p, "Child1"), 40);
    EXPECT_DOUBLE_EQ(BandTop(p, "Child2"), 90);
    EXPECT_DOUBLE_EQ(BandTop(p, "Hidden"), -1);
    // The Footer sits at the bottom of the printable area: 297 mm minus the 20 and 10 mm margins,
    // in fr1mm units, minus its own height of 25.
    EXPECT_DOUBLE_EQ(BandTop(p, "Footer"), (297 - 20 - 10) * fr1mm - 25);
    // Only the placed bands are on the page.
    EXPECT_EQ(p->Objects().size(), 5);
    // The template gives no paper size, and the prepared page is 210 × 297 mm.
    EXPECT_EQ(pages.PageSize(0), QSizeF(210 * fr1mm, 297 * fr1mm));

    // Preparing again starts afresh unless told to append.
    r.PrepareReport();
    EXPECT_EQ(pages.Count(), 2);
    r.PrepareReport(false);
    EXPECT_EQ(pages.Count(), 4);
}

// The outline has one root per prepared page, named "Strona N", with children from bands'
// OutlineText. OutlineText is a quoted expression, so 'B. ''DOCHODY''' becomes B. 'DOCHODY'. A
// child's Top is its band's Top.
TEST(FrxEngine, OutlineComesFromPagesAndSectionBands)
{
    TfrxReport r;
    r.LoadFromBytes(kTemplate);
    r.PrepareReport();
    const QList<TfrxOutlineItem>& outline = r.PreviewPages().Outline();
    ASSERT_EQ(outline.size(), 2);
    EXPECT_EQ(outline[0].Text, "Strona 1");
    ASSERT_EQ(outline[0].Children.size(), 2);
    EXPECT_EQ(outline[0].Children[0].Text, "A. DANE");
    EXPECT_DOUBLE_EQ(outline[0].Children[0].Top, 40);
    EXPECT_EQ(outline[0].Children[1].Text, "B. 'DOCHODY'");
    EXPECT_EQ(outline[1].Text, "Strona 2");
    EXPECT_EQ(outline[1].PageIndex, 1);
}

TEST(FrxEngine, HitTestAndViewOrigin)
{
    TfrxReport r;
    r.LoadFromBytes(kTemplate);
    r.PrepareReport();
    TfrxPreviewPages& pages = r.PreviewPages();
    // mB lies in Child2 (top 90 below the top margin of 20 mm), 5 pixels in.
    const QPointF origin(10 * fr1mm + 5, 20 * fr1mm + 90 + 5);
    TfrxView* hit = pages.ObjectAt(0, origin + QPointF(1, 1));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "mB");
    EXPECT_EQ(TfrxPreviewPages::ViewOrigin(hit), origin);
    // (5, 5) lies in the margin and page 9 does not exist; both give null.
    EXPECT_EQ(pages.ObjectAt(0, QPointF(5, 5)), nullptr);
    EXPECT_EQ(pages.ObjectAt(9, origin), nullptr);

    // The shape is drawn at its place in red.
    QImage img(pages.PageSize(0).toSize(), QImage::Format_RGB32);
    QPainter p(&img);
    pages.DrawPage(0, p, TfrxDrawArgs{});
    p.end();
    TfrxView* shape = nullptr;
    for (TfrxComponent* c : pages.Page(0)->AllObjects())
        if (c->Name() == "s1")
            shape = dynamic_cast<TfrxView*>(c);
    ASSERT_NE(shape, nullptr);
    const QPointF s = TfrxPreviewPages::ViewOrigin(shape);
    // The shape's Color 255 holds red in the low byte, which is the same order TColorToQColor
    // shows in TextHelpers. (25, 25) is inside the 50 × 50 shape.
    EXPECT_EQ(QColor(img.pixel((s + QPointF(25, 25)).toPoint())), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(2, 2)), QColor(Qt::white));
}

// A view that is not printable shows on screen and in a PDF file, never on paper.
TEST(FrxEngine, PrintersLeaveOutViewsThatAreNotPrintable)
{
    TfrxReport r;
    r.LoadFromBytes(kTemplate);
    r.PrepareReport();
    TfrxPreviewPages& pages = r.PreviewPages();
    TfrxView* shape = nullptr;
    for (TfrxComponent* c : pages.Page(0)->AllObjects())
        if (c->Name() == "s1")
            shape = dynamic_cast<TfrxView*>(c);
    ASSERT_NE(shape, nullptr);
    // The flag is changed on the view of the prepared page, not on the template.
    shape->Printable = false;
    const QPoint inside = (TfrxPreviewPages::ViewOrigin(shape) + QPointF(25, 25)).toPoint();
    const struct {
        TfrxDrawPurpose purpose;
        bool drawn;
    } cases[] = {
        { TfrxDrawPurpose::Screen, true },
        { TfrxDrawPurpose::Pdf, true },
        { TfrxDrawPurpose::PrintBlank, false },
        { TfrxDrawPurpose::PrintPreprinted, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.purpose));
        // Each purpose draws into its own image, so ink from one case cannot show in another.
        QImage img(pages.PageSize(0).toSize(), QImage::Format_RGB32);
        QPainter p(&img);
        TfrxDrawArgs args;
        args.Purpose = c.purpose;
        pages.DrawPage(0, p, args);
        p.end();
        EXPECT_EQ(QColor(img.pixel(inside)), c.drawn ? QColor(Qt::red) : QColor(Qt::white));
    }
}

TEST(FrxEngine, PreviewIsToldAboutPreparation)
{
    // The preview outlives the report. "Destroyed" is recorded when r leaves the inner block,
    // after Init, Start, one Progress per prepared page (0 and 1) and Stop.
    RecordingPreview preview;
    {
        TfrxReport r;
        r.LoadFromBytes(kTemplate);
        r.SetPreview(&preview);
        r.PrepareReport();
    }
    EXPECT_EQ(preview.calls, QStringList({ "Init", "Start", "Progress 0", "Progress 1", "Stop", "Destroyed" }));
}

TEST(FrxEngine, PreparedPagesSurviveSavingAndLoading)
{
    TfrxReport r;
    r.LoadFromBytes(kTemplate);
    r.PrepareReport();
    const QString path = zen::test::artefactDir("frx") + "/pages.fp3";
    r.PreviewPages().SaveToFile(path);
    TfrxReport other;
    // The loaded pages must belong to the report that loaded them. A missing file raises
    // EfrxError.
    other.PreviewPages().LoadFromFile(path);
    ASSERT_EQ(other.PreviewPages().Count(), 2);
    EXPECT_DOUBLE_EQ(BandTop(other.PreviewPages().Page(0), "Child2"), 90);
    EXPECT_EQ(other.PreviewPages().Page(0)->Report(), &other);
    EXPECT_THROW(other.PreviewPages().LoadFromFile(path + ".brak"), EfrxError);
}

TEST(FrxEngine, TextHelpers)
{
    // Numbers are written with a decimal comma. Reading accepts a comma or a dot and gives 0 for
    // text that is not a number.
    EXPECT_EQ(frxFloatToText(37.7953), "37,7953");
    EXPECT_EQ(frxFloatToText(-0.5), "-0,5");
    EXPECT_EQ(frxFloatToText(1000000), "1000000");
    EXPECT_DOUBLE_EQ(frxTextToFloat("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(frxTextToFloat("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(frxTextToFloat("x"), 0);
    // Lines are joined with CRLF after each line, including the last.
    EXPECT_EQ(frxTextToStrings("a\r\nb\r\n"), QStringList({ "a", "b" }));
    EXPECT_EQ(frxStringsToText({ "a", "b" }), "a\r\nb\r\n");
    // A TColor keeps red in the low byte, so (0x12, 0x34, 0x56) becomes 0x563412.
    EXPECT_EQ(TColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_FALSE(TColorToQColor(clNone).isValid());
    EXPECT_EQ(QColorToTColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    // Only ASCII letters are lowered, so "Ą" is kept.
    EXPECT_EQ(frxAsciiLower("ĄBC_x"), "Ąbc_x");
}

// Plain decimals take a shorter way to a number; it must give, bit for bit
// and with the same success, what the general reading gives: edges of the
// short way (15 and 16 digits, 15 decimals, signs, separators, spaces) and
// many generated amounts and measures in both separators.
TEST(FrxEngine, TextToFloatAsTheGeneralReading)
{
    const auto general = [](const QString& text, bool& ok) {
        QString s = text.trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        const double v = s.toDouble(&ok);
        return ok ? v : 0.0;
    };
    const auto same = [&](const QString& text) {
        bool ok = false;
        bool expectedOk = false;
        const double v = frxTextToFloat(text, &ok);
        const double expected = general(text, expectedOk);
        EXPECT_EQ(ok, expectedOk) << text.toStdString();
        // memcmp compares the bits, so -0.0 and 0.0 count as different, which EXPECT_EQ on doubles
        // would not catch.
        EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << text.toStdString() << " " << v << " " << expected;
    };
    // 4503599627370497 is 2^52 + 1. Others test signs, lone separators, grouping, exponents,
    // hexadecimal and non-ASCII digits.
    for (const char* text : { "0", "-0", "0,0", "-0.0", "7", "007", "007,50", "37,7953", "-0,5", " 12.25 ", "\t3\n",
                              "999999999999999", "9999999999999999", "123456789012345", "1234567890123456",
                              "0.000000000000001", "0,0000000000000001", "-999999999999,999", "0.1", "0.2", "0.3",
                              "2.675", "1.005", "4503599627370497", "1.5e3", "1e-2", "+5", "-", "", " ", ".5", "5.",
                              ",5", "5,", "1,234.5", "1.2.3", "--1", "- 1", "1 000", "x", "nan", "inf", "0x10",
                              "١٢" }) {
        same(QString::fromUtf8(text));
    }
    // A fixed seed makes the 20000 generated texts the same on every run. The shift drops the low
    // bits of each step.
    quint64 seed = 0x2017;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // There are 0 to 15 decimals and 1 to 16 digits. A separator goes in only when 0 <
        // decimals < width, as a comma for odd i and a dot for even i. For example, "12345" with 2
        // decimals and odd i gives "123,45". About a third of the texts get a minus sign.
        const int decimals = int(next() % 16);
        const int width = int(next() % 16) + 1;
        QString digits;
        for (int d = 0; d < width; ++d)
            digits += QChar(u'0' + char16_t(next() % 10));
        QString text = decimals > 0 && decimals < digits.size() ? digits.left(digits.size() - decimals) + QLatin1Char(i % 2 ? ',' : '.') + digits.right(decimals)
                                                               : digits;
        if (next() % 3 == 0)
            text.prepend(QLatin1Char('-'));
        same(text);
    }
}

// Whole numbers take a shorter way to text; it must give what the general
// 15-digit form gives, up to and past the point where that form switches to
// an exponent.
TEST(FrxEngine, WholeNumbersAreWrittenAsTheGeneralFormWritesThem)
{
    // 999999999999999 has 15 digits and is written whole. 1e15 has 16 digits and falls to the
    // exponent form, so 1234567890123456 is rounded to 15 significant digits.
    const double values[] = { 1, -1, 7, 96, -340, 1e6, 123456789012345.0, -123456789012345.0, 999999999999999.0,
                              1e15, -1e15, 1234567890123456.0, 1e20, 4.5e300 };
    for (double v : values) {
        QString general = QString::number(v, 'g', 15);
        general.replace(QLatin1Char('.'), QLatin1Char(','));
        EXPECT_EQ(frxFloatToText(v), general) << v;
    }
    // -0.0 is checked on its own because the general form writes it as "-0".
    EXPECT_EQ(frxFloatToText(-0.0), "0");
    EXPECT_EQ(frxFloatToText(1e15), "1e+15");
}

TEST(FrxEngine, SectionTitlesAreReadFromTheScriptWithoutRunningIt)
{
    TfrxReport r;
    // OnBeforePrint names "child1onbeforeprint" in lower case and must still find
    // Child1OnBeforePrint. Child1's item sits under the page root at Top 10, below the 10-high
    // header.
    r.LoadFromBytes(R"(<?xml version="1.0"?>
<TfrxReport ScriptLanguage="PascalScript" ScriptText.Text="procedure PageHeader1OnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;  Outline.LevelRoot;&#13;&#10;  Outline.AddItem('Strona 1');&#13;&#10;end;&#13;&#10;procedure Child1OnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;  Outline.AddItem('C. OBLICZENIE ''PODATKU''');&#13;&#10;  Outline.LevelUp;&#13;&#10;end;&#13;&#10;procedure Child2OnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;end;&#13;&#10;begin&#13;&#10;end.">
<TfrxReportPage Name="P"><TfrxPageHeader Name="PageHeader1" Height="10" Child="Child1" OnBeforePrint="PageHeader1OnBeforePrint"/>
<TfrxChild Name="Child1" Height="20" Child="Child2" OnBeforePrint="child1onbeforeprint"/>
<TfrxChild Name="Child2" Height="20" OnBeforePrint="Child2OnBeforePrint"/></TfrxReportPage></TfrxReport>)");
    r.PrepareReport();
    const TfrxOutlineItem& page = r.PreviewPages().Outline().at(0);
    EXPECT_EQ(page.Text, "Strona 1");
    ASSERT_EQ(page.Children.size(), 1);
    EXPECT_EQ(page.Children[0].Text, "C. OBLICZENIE 'PODATKU'");
    EXPECT_DOUBLE_EQ(page.Children[0].Top, 10);
}

TEST(FrxEngine, PagesOfSeveralReportsCombineIntoOne)
{
    TfrxReport a, b, combined;
    a.LoadFromBytes(kTemplate);
    b.LoadFromBytes(kTemplate);
    a.PrepareReport();
    b.PrepareReport();
    // The copies belong to combined. Outline entries are renumbered, so the third root, which is
    // b's first page, and its children point to page 2.
    combined.PreviewPages().AppendCopies(a.PreviewPages());
    combined.PreviewPages().AppendCopies(b.PreviewPages());
    ASSERT_EQ(combined.PreviewPages().Count(), 4);
    EXPECT_EQ(combined.PreviewPages().Page(3)->Report(), &combined);
    EXPECT_EQ(combined.PreviewPages().Outline().size(), 4);
    EXPECT_EQ(combined.PreviewPages().Outline()[2].PageIndex, 2);
    EXPECT_EQ(combined.PreviewPages().Outline()[2].Children[0].PageIndex, 2);
}

TEST(FrxEngine, PicturesAndRichTextAreDrawnFromTheirData)
{
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        green.save(&buffer, "PNG");
    }
    // The picture data is hex in upper case. It is the name TPngImage, led by a byte equal to its
    // length of 9, followed by the PNG bytes.
    const QByteArray picture = ("\x09TPngImage" + png).toHex().toUpper();
    const QByteArray rtf = QByteArray(R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0 Arial;}}\f0 Zeznanie \'b3\par dru\u380?ga \{x\}})").toHex();
    TfrxReport r;
    r.LoadFromBytes("<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage Name=\"P\" LeftMargin=\"0\" TopMargin=\"0\">"
                    "<TfrxPageHeader Name=\"H\" Height=\"200\"><TfrxPictureView Name=\"pic\" Left=\"10\" Top=\"10\" Width=\"40\" Height=\"40\" Picture.PropData=\""
                    + picture + "\"/><TfrxRichView Name=\"rich\" Top=\"60\" Width=\"300\" Height=\"60\" RichEdit.PropData=\"" + rtf
                    + "\"/></TfrxPageHeader></TfrxReportPage></TfrxReport>");
    r.PrepareReport();
    QImage img(r.PreviewPages().PageSize(0).toSize(), QImage::Format_RGB32);
    QPainter p(&img);
    r.PreviewPages().DrawPage(0, p, TfrxDrawArgs{});
    p.end();
    // The 4 × 4 image is drawn across the 40 × 40 box at (10, 10) with no margins, so (30, 30) is
    // green.
    EXPECT_EQ(QColor(img.pixel(30, 30)), QColor(0, 200, 0));
    auto* rich = dynamic_cast<TfrxRichView*>(r.FindObject("rich"));
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->PlainText(), QString::fromUtf8("Zeznanie ł\ndrużga {x}"));
    // The picture data survive a save unchanged.
    EXPECT_TRUE(r.SaveToBytes().contains("Picture.PropData=\"" + picture + "\""));
}

// A message put in as HTML keeps its text and colours through a save and a
// load of the template, breaks its lines within the view and is drawn in
// its own colour.
TEST(FrxEngine, HtmlTextOfARichViewIsLaidOutWithItsFormatting)
{
    TfrxReport source;
    source.LoadFromBytes("<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage Name=\"P\" LeftMargin=\"0\" TopMargin=\"0\">"
                         "<TfrxPageHeader Name=\"H\" Height=\"300\"><TfrxRichView Name=\"rich\" Left=\"20\" Top=\"20\" "
                         "Width=\"200\" Height=\"200\" Font.Height=\"-16\"/></TfrxPageHeader></TfrxReportPage></TfrxReport>");
    auto* view = dynamic_cast<TfrxRichView*>(source.FindObject("rich"));
    ASSERT_NE(view, nullptr);
    // A view loaded from a template without HTML does not report HTML until SetHtml.
    EXPECT_FALSE(view->HoldsHtml());
    view->SetHtml(QString::fromUtf8("<p><span style='color:#D00000'><b>Status: 408</b></span></p>"
                                    "<p>Dokument zawiera błędy uniemożliwiające jego przetworzenie, wyślij go ponownie.</p>"));
    TfrxReport r;
    // The view is saved and loaded into a second report, so what follows checks the stored form.
    r.LoadFromBytes(source.SaveToBytes());
    auto* copy = dynamic_cast<TfrxRichView*>(r.FindObject("rich"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->HoldsHtml());
    EXPECT_EQ(copy->PlainText(), QString::fromUtf8("Status: 408\nDokument zawiera błędy uniemożliwiające jego "
                                                   "przetworzenie, wyślij go ponownie."));

    r.PrepareReport();
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        QImage img((r.PreviewPages().PageSize(0) * scale).toSize(), QImage::Format_RGB32);
        QPainter p(&img);
        TfrxDrawArgs args;
        args.ScaleX = args.ScaleY = scale;
        r.PreviewPages().DrawPage(0, p, args);
        p.end();
        // Red ink in the first line, dark ink lower down (the long line
        // broke within the view's width), nothing right of the view.
        int red = 0, dark = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c(img.pixel(x, y));
                if (c == Qt::white)
                    continue;
                // The view spans x from 20 to 220 before scaling; any ink at or right of its edge
                // counts as outside. Strong red above 45 is the first line. Dark ink below 60
                // appears only if the long sentence wrapped onto a further line.
                if (x >= (20 + 200) * scale)
                    ++outside;
                else if (c.red() > 150 && c.green() < 80 && y < 45 * scale)
                    ++red;
                else if (c.red() < 90 && c.green() < 90 && y > 60 * scale)
                    ++dark;
            }
        EXPECT_GT(red, 20);
        EXPECT_GT(dark, 20);
        EXPECT_EQ(outside, 0);
    }
}

// A text's lines break where they break at full size, whatever the scale:
// a line that just fits its box stays one line at half size and at a third.
TEST(FrxEngine, AMemoBreaksItsLinesAlikeAtEveryScale)
{
    TfrxReport r;
    r.LoadFromBytes("<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage Name=\"P\" LeftMargin=\"0\" TopMargin=\"0\">"
                    "<TfrxPageHeader Name=\"H\" Height=\"100\"><TfrxMemoView Name=\"m\" Left=\"10\" Top=\"10\" "
                    "Width=\"600\" Height=\"40\" Font.Name=\"Arial\" Font.Height=\"-9\"/></TfrxPageHeader></TfrxReportPage>"
                    "</TfrxReport>");
    auto* memo = dynamic_cast<TfrxMemoView*>(r.FindObject("m"));
    ASSERT_NE(memo, nullptr);
    // Words added until the text fills the line at full size.
    const QFontMetricsF metrics(memo->Font.ToQFont(1));
    const QString words = QStringLiteral("Podstawa prawna: Art. 45 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym "
                                         "od osób fizycznych (Dz. U. z 2016 r. poz. 2032, z późn. zm.), zwanej dalej ustawą.");
    QString text;
    for (const QString& w : words.split(u' ')) {
        const QString longer = text.isEmpty() ? w : text + u' ' + w;
        // Words are added until the next one would pass the width minus both gaps and 2 more. The
        // text is then the longest run of whole words that fits one line.
        if (metrics.horizontalAdvance(longer) > memo->Width - 2 * memo->GapX - 2)
            break;
        text = longer;
    }
    memo->Text = text;
    r.PrepareReport();
    for (const double scale : {1.0, 0.5, 1.0 / 3, 0.75}) {
        SCOPED_TRACE(scale);
        QImage img((r.PreviewPages().PageSize(0) * scale).toSize(), QImage::Format_RGB32);
        // The image is filled first, so only ink drawn by DrawPage is darker than the threshold.
        img.fill(Qt::white);
        QPainter p(&img);
        TfrxDrawArgs args;
        args.ScaleX = args.ScaleY = scale;
        r.PreviewPages().DrawPage(0, p, args);
        p.end();
        // The rows holding ink: one line of the font's height, no second.
        int top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 160) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(bottom, top);
        // A second line would roughly double the ink's height. One line must stay within the font
        // height times the scale, plus 2 pixels.
        EXPECT_LE(bottom - top + 1, metrics.height() * scale + 2);
    }
}
