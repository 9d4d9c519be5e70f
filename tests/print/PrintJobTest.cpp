// The print job: copies of the forms in the order given, the choices of the
// print window applied page by page, blank pages for printing on both sides,
// the page order of a print on both sides by hand, and when the main window
// hears that something was printed.
#include "DrukZadanie_U.h"
#include "PrintTestSet.h"
#include "TestForms.h"

#include <gtest/gtest.h>

namespace {

using zen::test::TemplateForm;

// Pages of each pass as the printer got them.
class RecordingPrinter : public TDrukarka {
public:
    // Records each pass and answers with accept, so a test can make the printer refuse the job.
    bool PrintPages(const QList<int>& pageNumbers, bool printerDuplex) override
    {
        passes << pageNumbers;
        duplex << printerDuplex;
        return accept;
    }
    // passes[i] and duplex[i] come from the same call, and their page numbers count from 1.
    QList<QList<int>> passes;
    QList<bool> duplex;
    bool accept = true;
};

// A page with no objects is taken as one of the blank pages the job inserts for printing on both
// sides.
bool blankPage(const TfrxPreviewPages& pages, int index)
{
    return pages.Page(index)->Objects().isEmpty();
}

TEST(ManualDuplex, PageOrderOfTheTwoPasses)
{
    struct Case {
        int pages;
        bool oddFirst;
        bool fromStart;
        QList<int> first;
        QList<int> second;
    };
    // Rows are the page count, odd pages first, from the start, then the expected first and second
    // pass. One page leaves the second pass empty, and none leaves both passes empty.
    const Case cases[] = {
        // Odd pages first; the sheets come back face down, so "od początku"
        // prints the even pages from the last one.
        { 6, true, true, { 1, 3, 5 }, { 6, 4, 2 } },
        { 6, true, false, { 1, 3, 5 }, { 2, 4, 6 } },
        // Even pages first: "od końca" prints the odd pages backwards.
        { 6, false, true, { 2, 4, 6 }, { 1, 3, 5 } },
        { 6, false, false, { 2, 4, 6 }, { 5, 3, 1 } },
        { 4, true, true, { 1, 3 }, { 4, 2 } },
        { 2, true, true, { 1 }, { 2 } },
        { 1, true, true, { 1 }, {} },
        { 0, true, true, {}, {} },
    };
    for (const Case& c : cases) {
        // Names the row, so a failure inside the loop says which case it was.
        SCOPED_TRACE(testing::Message() << c.pages << " pages, odd first " << c.oddFirst << ", from start " << c.fromStart);
        const TDrukPrzebiegi passes = ManualDuplexPasses(c.pages, c.oddFirst, c.fromStart);
        EXPECT_EQ(passes.First, c.first);
        EXPECT_EQ(passes.Second, c.second);
    }
}

class PrintJob : public ::testing::Test {
protected:
    // A form of three pages followed by one of a single page.
    void addThreeAndOne()
    {
        // The forms are kept in fields so they stay alive for the whole test after being handed to
        // the job.
        pitO = TemplateForm(FormKind::PITO);
        pit2K = TemplateForm(FormKind::PIT2K);
        job.AddReport(*pitO);
        job.AddReport(*pit2K);
    }
    TDrukZadanie job;
    std::unique_ptr<TQvrReport> pitO, pit2K;
};

TEST_F(PrintJob, OnBothSidesEveryFormStartsOnANewSheet)
{
    addThreeAndOne();
    job.Options.Duplex = true;
    ASSERT_TRUE(job.IsDuplex());
    job.Build(true);
    // PIT/O fills indexes 0 to 2, and a blank at index 3 lets PIT-2K start a new sheet at index 4.
    // A blank at index 5 closes its sheet, so 3 + 1 + 1 + 1 = 6.
    ASSERT_EQ(job.Pages().Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(blankPage(job.Pages(), i), i == 3 || i == 5) << "page " << i + 1;

    // The preview and PDF files show the forms' pages only.
    job.Build(false);
    // Built without the blanks, only 3 + 1 = 4 form pages remain.
    EXPECT_EQ(job.Pages().Count(), 4);
    // So does printing on one side.
    job.Options.Duplex = false;
    job.Build(true);
    EXPECT_EQ(job.Pages().Count(), 4);
}

TEST_F(PrintJob, DuplexIsOfferedForAnythingButASinglePage)
{
    auto single = TemplateForm(FormKind::PIT2K);
    job.AddReport(*single);
    // A single page gives nothing to print on a back, so the toggle stays hidden; PIT-37 alone has
    // several pages.
    EXPECT_FALSE(job.DuplexToggleShown());
    job.ClearReports();
    auto pit37 = TemplateForm(FormKind::PIT37);
    job.AddReport(*pit37);
    EXPECT_TRUE(job.DuplexToggleShown());
    job.AddReport(*single);
    EXPECT_TRUE(job.DuplexToggleShown());

    // A hidden toggle prints on one side whatever was stored.
    job.Options.Duplex = true;
    job.DuplexShown = false;
    // IsDuplex needs both the stored option and the toggle being shown.
    EXPECT_FALSE(job.IsDuplex());
}

TEST_F(PrintJob, BindingMarginGoesRightOnTheBackOfEachSheet)
{
    auto pit37 = TemplateForm(FormKind::PIT37);
    job.AddReport(*pit37);
    job.Margins.Rebuild(nullptr, job.Reports());
    job.Options.Duplex = true;
    job.Options.BindingLeft = 10;
    job.Options.BindingTop = 5;
    // Built twice: the margins do not add up from one build to the next.
    job.Build(true);
    job.Build(true);
    ASSERT_EQ(job.Pages().Count(), 4);
    // The template's own right margin, which the front pages keep unchanged.
    const double right = pit37->EngineReport()->ReportPages().first()->RightMargin;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const TfrxReportPage* page = job.Pages().Page(i);
        // Indexes 1 and 3, the second and fourth pages, are backs. Fronts get the rows' left
        // margin of 10 plus the binding 10, which makes 20. Backs keep 10 on the left and add the
        // 10 on the right. The top is always 10 + 5 = 15.
        const bool back = i % 2 == 1;
        EXPECT_EQ(page->LeftMargin, back ? 10 : 20);
        EXPECT_EQ(page->RightMargin, back ? right + 10 : right);
        EXPECT_EQ(page->TopMargin, 15);
    }

    // The group of the binding margin hidden: the margins of the rows alone.
    job.Groups.reset(DrukGrupa::MarginesOprawa);
    job.Build(true);
    EXPECT_EQ(job.Pages().Page(0)->LeftMargin, 10);
    EXPECT_EQ(job.Pages().Page(0)->TopMargin, 10);
}

TEST_F(PrintJob, PaperAndOrientationOfTheShownGroupsApply)
{
    auto pit2K = TemplateForm(FormKind::PIT2K);
    job.AddReport(*pit2K);
    job.Options.PaperSize = 0; // A3
    job.Options.Portrait = false;
    job.Build(false);
    const TfrxReportPage* page = job.Pages().Page(0);
    // A3 turned to landscape: page size code 8, 420 mm wide and 297 mm high.
    EXPECT_EQ(page->PaperSize, 8);
    EXPECT_EQ(page->PaperWidth, 420);
    EXPECT_EQ(page->PaperHeight, 297);

    // With both groups hidden, the chosen A3 landscape no longer applies and the page is 210 by
    // 297.
    job.Groups.reset(DrukGrupa::RozmiarPapieru);
    job.Groups.reset(DrukGrupa::Orientacja);
    job.Build(false);
    EXPECT_EQ(job.Pages().Page(0)->PaperWidth, 210);
    EXPECT_EQ(job.Pages().Page(0)->PaperHeight, 297);
}

TEST_F(PrintJob, CopiesKeepTheValuesOfTheMomentAndNameThePrintout)
{
    PrintTestSet s;
    job.AfterReportHook = ShowDeclarationName;
    job.AddFormWithAnnexes(*s.pit37);
    // AddFormWithAnnexes puts PIT-37 first and then its PIT/O annex. Each title carries a
    // bracketed number taken as given.
    ASSERT_EQ(job.ReportCount(), 2);
    EXPECT_EQ(job.Report(0).Tag, FormKind::PIT37);
    EXPECT_EQ(job.Report(1).Tag, FormKind::PITO);
    EXPECT_EQ(job.ReportTitle(0), QStringLiteral("PIT-37 (24)"));
    EXPECT_EQ(job.ReportTitle(1), QStringLiteral("PIT/O (22)"));
    EXPECT_EQ(job.Title(), QStringLiteral("Zestaw deklaracji"));

    // Later typing into the set does not reach the copies.
    const double income = s.pit37->FindCell(cells::PIT37::kom_pit37_doch_przych_praca)->GetValueAsFloat();
    zen::test::TypeAmount(*s.pit37, cells::PIT37::kom_pit37_doch_przych_praca, 1);
    job.Build(false);
    EXPECT_EQ(job.Report(0).FindCell(cells::PIT37::kom_pit37_doch_przych_praca)->GetValueAsFloat(), income);
    // Built without blanks: four PIT-37 pages and three PIT/O pages.
    EXPECT_EQ(job.Pages().Count(), 7);

    // Every page footer names the program; the heading stays in every quality.
    int labels = 0;
    for (int i = 0; i < job.Pages().Count(); ++i)
        for (TfrxComponent* c : job.Pages().Page(i)->AllObjects())
            if (c->Name().contains(QLatin1String("lblWersjaProgramu"))) {
                ++labels;
                EXPECT_EQ(static_cast<TfrxMemoView*>(c)->Text, QStringLiteral("wydruk z programu Zenobar 2017"));
            }
    EXPECT_EQ(labels, 7);

    // Paper kind 0 switches printing to the values only, as the earlier assert in the PDF test
    // shows.
    job.Options.ChoosePaperKind(0);
    job.Build(true);
    for (TfrxComponent* c : job.Pages().Page(0)->AllObjects()) {
        auto* view = dynamic_cast<TfrxView*>(c);
        // Cells are skipped because they carry the values, which stay printed. Of the other views,
        // only the declaration's name stays visible.
        if (!view || dynamic_cast<TQvrCustomCell*>(c))
            continue;
        EXPECT_EQ(view->Visible, c->Name() == QLatin1String("lblNazwaDeklaracji")) << c->Name().toStdString();
    }

    TDrukZadanie single;
    single.AddReport(*s.pit37);
    // A job of one report takes that report's title instead of the set's title.
    EXPECT_EQ(single.Title(), QStringLiteral("PIT-37 (24)"));
}

TEST_F(PrintJob, PaperKindDecidesWhatThePrinterDraws)
{
    // The defaults draw the whole form on blank paper. Quality 1 gives the economical mode, and
    // paper kind 0 gives values only, for the printer and for the PDF output alike.
    EXPECT_EQ(job.PrinterDrawing().Purpose, TfrxDrawPurpose::PrintBlank);
    EXPECT_EQ(job.PrinterDrawing().Mode, TfrxPrintMode::Full);
    job.Options.Quality = 1;
    EXPECT_EQ(job.PrinterDrawing().Mode, TfrxPrintMode::Economical);
    job.Options.ChoosePaperKind(0);
    EXPECT_EQ(job.PrinterDrawing().Purpose, TfrxDrawPurpose::PrintPreprinted);
    EXPECT_EQ(job.PrinterDrawing().Mode, TfrxPrintMode::ValuesOnly);
    EXPECT_EQ(job.OutputDrawing().Purpose, TfrxDrawPurpose::Pdf);
    EXPECT_EQ(job.OutputDrawing().Mode, TfrxPrintMode::ValuesOnly);
}

// ---------------------------------------------------------------- the print run

class PrintRun : public PrintJob {
protected:
    // Every run starts from the six-page job built for both sides: three pages, a blank, one page,
    // a blank.
    void SetUp() override
    {
        addThreeAndOne();
        job.Options.Duplex = true;
    }
    TWynikDruku run(const QList<int>& pages = {})
    {
        job.Build(true);
        // All the job's pages are sent unless a test names some. Each usage notice the run sends
        // is counted.
        return RunPrint(job, printer, services.messages, pages.isEmpty() ? AllPageNumbers(job) : pages,
                        [this] { ++notices; });
    }
    RecordingPrinter printer;
    zen::test::TestServices services;
    int notices = 0;
};

TEST_F(PrintRun, ByHandOnBothSidesInTwoPassesWithTheQuestionBetween)
{
    // Answer 1 is the first caption, OK, so the second pass follows the question.
    services.messages.answers = { 1 };
    EXPECT_EQ(run(), TWynikDruku::Printed);
    ASSERT_EQ(printer.passes.size(), 2);
    EXPECT_EQ(printer.passes[0], QList<int>({ 1, 3, 5 }));
    // The same order as the table row for six pages, odd first, from the start, which is what the
    // default options give. The blanks at 4 and 6 go through as pages too.
    EXPECT_EQ(printer.passes[1], QList<int>({ 6, 4, 2 }));
    // Both passes reach the printer as one-sided jobs, because the sheets are turned by hand.
    EXPECT_EQ(printer.duplex, QList<bool>({ false, false }));
    ASSERT_EQ(services.messages.messages.size(), 1);
    EXPECT_EQ(services.messages.messages[0].text, ManualDuplexQuestion);
    EXPECT_EQ(services.messages.messages[0].captions, QStringList({ QStringLiteral("OK"), QStringLiteral("Anuluj drukowanie") }));
    EXPECT_EQ(services.messages.messages[0].picture, 1);
    EXPECT_EQ(notices, 1);
}

TEST_F(PrintRun, ACancelledSecondPassSendsNoUsageNotice)
{
    // Answer 2, "Anuluj drukowanie", stops the run after the first pass. The run counts as
    // cancelled and sends no notice.
    services.messages.answers = { 2 };
    EXPECT_EQ(run(), TWynikDruku::Cancelled);
    ASSERT_EQ(printer.passes.size(), 1);
    EXPECT_EQ(notices, 0);
}

TEST_F(PrintRun, EvenPagesFirstPrintTheOddOnesBackwardsFromTheEnd)
{
    job.Options.DuplexOddFirst = false;
    job.Options.DuplexFromStart = false;
    EXPECT_EQ(run(), TWynikDruku::Printed);
    ASSERT_EQ(printer.passes.size(), 2);
    // Matches the table row for even pages first, not from the start.
    EXPECT_EQ(printer.passes[0], QList<int>({ 2, 4, 6 }));
    EXPECT_EQ(printer.passes[1], QList<int>({ 5, 3, 1 }));
}

TEST_F(PrintRun, ThePrinterItselfPrintsBothSidesInOneJob)
{
    job.Options.PrinterDuplex = true;
    EXPECT_EQ(run(), TWynikDruku::Printed);
    ASSERT_EQ(printer.passes.size(), 1);
    // With the printer's own duplex there is a single pass holding all six pages, blanks included,
    // flagged for both sides. No question is asked.
    EXPECT_EQ(printer.passes[0], QList<int>({ 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(printer.duplex, QList<bool>({ true }));
    EXPECT_TRUE(services.messages.messages.isEmpty());
    EXPECT_EQ(notices, 1);
}

TEST_F(PrintRun, OnOneSideThePagesChosenInOneJob)
{
    job.Options.Duplex = false;
    // On one side, the chosen pages go to the printer unchanged as one pass.
    EXPECT_EQ(run({ 2, 3 }), TWynikDruku::Printed);
    EXPECT_EQ(printer.passes, QList<QList<int>>({ { 2, 3 } }));
    EXPECT_EQ(printer.duplex, QList<bool>({ false }));
    EXPECT_EQ(notices, 1);
}

TEST_F(PrintRun, APrinterThatRefusesTheJobSendsNoUsageNotice)
{
    printer.accept = false;
    job.Options.Duplex = false;
    // A refused pass makes the run fail, and no notice is sent.
    EXPECT_EQ(run(), TWynikDruku::Failed);
    EXPECT_EQ(notices, 0);
}

} // namespace
