/*
 * Keeps private copies of form reports and turns them into one printout that the printer, the
 * preview and PDF export all read. AddReport and AddFormWithAnnexes record each copy's own page
 * paper and margins. Build starts every page from that record, applies the shown groups' choices,
 * prepares the copy in the engine and appends its pages into m_print's preview pages. Pages(),
 * RunPrint and the PDF writer read those pages, so Build must run after the last report is added
 * and the choices are set.
 */
#include "DrukZadanie_U.h"

#include "DrukExportPDF_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>

TDrukZadanie::TDrukZadanie() : m_print(std::make_unique<TfrxReport>()) {}

TDrukZadanie::~TDrukZadanie() = default;

int TDrukZadanie::AddReport(const TQvrReport& report)
{
    // The copy takes the engine report's saved bytes as its script, so it no longer depends on the
    // source report, which may be destroyed afterwards.
    auto copy = std::make_unique<TQvrReport>();
    copy->Host = report.ReportHost();
    copy->Tag = report.Tag;
    copy->Person = report.Person;
    copy->AnnexNumber = report.AnnexNumber;
    copy->ReportName = report.ReportName;
    copy->TemplateCode = report.TemplateCode;
    copy->SetScript(QString::fromUtf8(report.EngineReport()->SaveToBytes()));
    copy->OnPrint = report.OnPrint;
    TQvrReportOptions& from = *report.ReportOptions();
    TQvrReportOptions& to = *copy->ReportOptions();
    to.SetVersionMajor(from.VersionMajor());
    to.SetVersionMinor(from.VersionMinor());
    to.SetVersionRelease(from.VersionRelease());
    to.SetVersionBuild(from.VersionBuild());

    Copy entry;
    // The title is the form description's lines joined with CRLF and trimmed, so a description
    // with no lines gives an empty title.
    entry.title = report.EngineReport()->ReportOptions.Description.join(QStringLiteral("\r\n")).trimmed();
    // The page setups are read from the copy before any build touches it; every later Build
    // restores each page from them.
    for (TfrxReportPage* page : copy->EngineReport()->ReportPages())
        entry.pages.push_back({ page->PaperWidth, page->PaperHeight, page->PaperSize,
                                QMarginsF(page->LeftMargin, page->TopMargin, page->RightMargin, page->BottomMargin) });
    entry.report = std::move(copy);
    m_copies.push_back(std::move(entry));
    // This is the count after appending, so the new copy's index is one less.
    return ReportCount();
}

int TDrukZadanie::AddFormWithAnnexes(const TQvrReport& form)
{
    AddReport(form);
    for (int i = 0; i < form.Annexes()->Count(); ++i)
        AddReport(*form.Annexes()->GetItem(i));
    return ReportCount();
}

TQvrReport& TDrukZadanie::Report(int index) const
{
    return *m_copies.at(size_t(index)).report;
}

std::vector<const TQvrReport*> TDrukZadanie::Reports() const
{
    std::vector<const TQvrReport*> reports;
    for (const Copy& c : m_copies)
        reports.push_back(c.report.get());
    return reports;
}

QString TDrukZadanie::ReportTitle(int index) const
{
    return m_copies.at(size_t(index)).title;
}

void TDrukZadanie::ClearReports()
{
    m_print->PreviewPages().Clear();
    m_copies.clear();
}

bool TDrukZadanie::DuplexToggleShown() const
{
    // Only a job of exactly one copy whose form counts one page hides the toggle; an empty job
    // still shows it.
    return !(m_copies.size() == 1 && FormPageCount(*m_copies.front().report) == 1);
}

const TfrxPreviewPages& TDrukZadanie::Pages() const
{
    return m_print->PreviewPages();
}

QString TDrukZadanie::Title() const
{
    return m_copies.size() == 1 ? m_copies.front().title : QStringLiteral("Zestaw deklaracji");
}

namespace {

// The labels in the page footers name the program that printed the form.
void setVersionLabels(TQvrReport& report)
{
    const QString text = QStringLiteral("wydruk z programu Zenobar %1").arg(TaxYear);
    for (TfrxComponent* c : report.EngineReport()->AllObjects())
        if (c->Name().contains(QLatin1String("lblWersjaProgramu")))
            if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(c))
                memo->Text = text;
}

} // namespace

void TDrukZadanie::Build(bool forPrinting)
{
    TfrxPreviewPages& out = m_print->PreviewPages();
    out.Clear();
    // An out-of-range paper index is clamped: with three sizes, 7 becomes 2 and -1 becomes 0.
    const TStronaParams& paper = PaperSizes().at(size_t(std::clamp(Options.PaperSize, 0, int(PaperSizes().size()) - 1)));
    for (int r = 0; r < ReportCount(); ++r) {
        Copy& copy = m_copies[size_t(r)];
        TQvrReport& report = *copy.report;
        report.LoadData();
        report.DoPrint();

        int n = 0;
        for (TfrxReportPage* page : report.EngineReport()->ReportPages()) {
            // After the increment below, n is the 1-based page number that Margins.Find and the
            // even-page test use.
            const PageSetup& own = copy.pages.at(size_t(n));
            ++n;
            // Restoring the recorded setup first keeps builds from stacking: without it the
            // binding margin's += would grow on every preview or print.
            page->PaperWidth = own.width;
            page->PaperHeight = own.height;
            page->PaperSize = own.paper;
            page->LeftMargin = own.margins.left();
            page->TopMargin = own.margins.top();
            page->RightMargin = own.margins.right();
            page->BottomMargin = own.margins.bottom();
            if (Groups[DrukGrupa::RozmiarPapieru]) {
                page->PaperSize = paper.Code;
                // The chosen paper keeps the page's orientation: a 297×210 page on A4 (210×297)
                // gets width 297 and height 210.
                const bool wide = page->PaperWidth > page->PaperHeight;
                page->PaperWidth = wide ? paper.Height : paper.Width;
                page->PaperHeight = wide ? paper.Width : paper.Height;
            }
            if (Groups[DrukGrupa::Orientacja]) {
                // Orientation only swaps sides: 210×297 with Portrait off becomes 297×210.
                const double shorter = std::min(page->PaperWidth, page->PaperHeight);
                const double longer = std::max(page->PaperWidth, page->PaperHeight);
                page->PaperWidth = Options.Portrait ? shorter : longer;
                page->PaperHeight = Options.Portrait ? longer : shorter;
            }
            if (Groups[DrukGrupa::Marginesy]) {
                if (const TDrukMarginesWiersz* row = Margins.Find(r, n)) {
                    page->LeftMargin = row->Left;
                    page->TopMargin = row->Top;
                }
            }
            if (Groups[DrukGrupa::MarginesOprawa]) {
                page->TopMargin += Options.BindingTop;
                // On both sides the binding is on the right of an even page.
                if (IsDuplex() && n % 2 == 0)
                    page->RightMargin += Options.BindingLeft;
                else
                    page->LeftMargin += Options.BindingLeft;
            }
        }
        setVersionLabels(report);
        report.ApplyColorMode(Options.PrintMode());
        if (ReportHook)
            ReportHook(report);
        if (AfterReportHook)
            AfterReportHook(report);

        // The engine prepares the copy into its own preview pages, which are then copied onto the
        // end of the job's pages.
        report.EngineReport()->PrepareReport();
        const TfrxPreviewPages& own = report.EngineReport()->PreviewPages();
        out.AppendCopies(own);
        // A blank page only goes in when printing: a three-page form in duplex gets a fourth,
        // empty back, so the next form starts on a new sheet. Export passes false, so PDF files
        // have no blanks.
        if (forPrinting && IsDuplex() && own.Count() % 2 == 1) {
            auto* blank = new TfrxReportPage;
            const TfrxReportPage* last = own.Page(own.Count() - 1);
            blank->PaperWidth = last->PaperWidth;
            blank->PaperHeight = last->PaperHeight;
            blank->PaperSize = last->PaperSize;
            out.AddPage(blank);
        }
    }
}

void ShowDeclarationName(TQvrReport& report)
{
    for (TfrxComponent* c : report.EngineReport()->AllObjects())
        if (c->Name() == QLatin1String("lblNazwaDeklaracji"))
            if (auto* view = dynamic_cast<TfrxView*>(c)) {
                view->Visible = true;
                view->Printable = true;
            }
}

// Example: 5 pages, odd first, from start gives First 1,3,5 and Second 4,2. Even first, not from
// start gives First 2,4 and Second 5,3,1.
TDrukPrzebiegi ManualDuplexPasses(int pageCount, bool oddFirst, bool fromStart)
{
    QList<int> odd, even;
    for (int page = 1; page <= pageCount; ++page)
        (page % 2 == 1 ? odd : even) << page;
    TDrukPrzebiegi passes{ oddFirst ? odd : even, oddFirst ? even : odd };
    const bool backwards = oddFirst ? fromStart : !fromStart;
    if (backwards)
        std::reverse(passes.Second.begin(), passes.Second.end());
    return passes;
}

QList<int> AllPageNumbers(const TDrukZadanie& job)
{
    QList<int> pages;
    for (int page = 1; page <= job.Pages().Count(); ++page)
        pages << page;
    return pages;
}

TWynikDruku RunPrint(const TDrukZadanie& job, TDrukarka& printer, TMessageBox& messages, const QList<int>& pageNumbers,
                     const std::function<void()>& printed)
{
    auto done = [&] {
        if (printed)
            printed();
        return TWynikDruku::Printed;
    };
    // When printing one side, or when the printer turns the sheets itself, all the chosen numbers
    // go out as a single job.
    if (!job.IsDuplex() || job.Options.PrinterDuplex) {
        if (!printer.PrintPages(pageNumbers, job.IsDuplex()))
            return TWynikDruku::Failed;
        return done();
    }
    // The manual passes are made from the whole printout's page count, not from pageNumbers.
    const TDrukPrzebiegi passes =
        ManualDuplexPasses(job.Pages().Count(), job.Options.DuplexOddFirst, job.Options.DuplexFromStart);
    // First is empty for a single page with even pages first; then there is no question and Second
    // is printed straight away.
    if (!passes.First.isEmpty()) {
        if (!printer.PrintPages(passes.First, false))
            return TWynikDruku::Failed;
        if (passes.Second.isEmpty())
            return done();
        // If the question returns false, the print stops before the second pass, and `printed` is
        // not called.
        if (!messages.AskTwoChoices(ManualDuplexQuestion, QStringLiteral("OK"), QStringLiteral("Anuluj drukowanie"), 1))
            return TWynikDruku::Cancelled;
    }
    if (!printer.PrintPages(passes.Second, false))
        return TWynikDruku::Failed;
    return done();
}

bool ExportPrintJobToPdf(TDrukZadanie& job, const QString& fileName, QString* error, const std::function<void()>& exported)
{
    // Build(false) leaves out the blank backs, so the file shows the printout as the preview does.
    job.Build(false);
    if (!ExportReportToPdf(job.Pages(), fileName, job.OutputDrawing(), job.Title(), error))
        return false;
    if (exported)
        exported();
    return true;
}
