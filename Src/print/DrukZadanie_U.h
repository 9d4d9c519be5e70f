#pragma once
// The print job of a print window: private copies of the form reports to
// print (forms and annexes in the order given), the choices of the window
// applied to them page by page, and their pages prepared as one printout for
// the printer, the print preview and PDF files. Then the run of a print on
// one side or both, by the printer itself or by hand in two passes.
#include "DrukOpcje_U.h"
#include "DrukStrony_U.h"

#include <QList>
#include <QMarginsF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TMessageBox;
class TQvrReport;

class TDrukZadanie {
public:
    TDrukZadanie();
    ~TDrukZadanie();
    TDrukZadanie(const TDrukZadanie&) = delete;
    TDrukZadanie& operator=(const TDrukZadanie&) = delete;

    // Appends a copy of the form report as it stands, with its values, its
    // print event and its set; the report itself is not changed and may go
    // away afterwards. Gives the number of reports.
    int AddReport(const TQvrReport& report);
    // A main form followed by its annexes in the order of its annex list.
    int AddFormWithAnnexes(const TQvrReport& form);
    int ReportCount() const { return int(m_copies.size()); }
    TQvrReport& Report(int index) const;
    std::vector<const TQvrReport*> Reports() const;
    // The name of a copy's printout: the description of its form.
    QString ReportTitle(int index) const;
    void ClearReports();

    // The window's choices and the groups it shows: only the choices of a
    // shown group apply.
    TDrukOpcje Options;
    TDrukGrupy Groups = AllPrintGroups();
    TDrukMarginesy Margins;
    // Whether the window shows its duplex toggle (see DuplexToggleShown).
    bool DuplexShown = true;
    // The derived window's steps, run once per copy after the colour mode.
    std::function<void(TQvrReport&)> ReportHook;
    std::function<void(TQvrReport&)> AfterReportHook;

    // A single form of one page has no back to print on: the duplex toggle
    // is shown for anything else.
    bool DuplexToggleShown() const;
    // Both sides are printed: the toggle is shown and down.
    bool IsDuplex() const { return DuplexShown && Options.Duplex; }

    // Prepares the pages of the printout afresh from the copies: each copy is
    // recalculated and given its print event, its pages get the paper,
    // orientation, margins and binding margin of the shown groups, its
    // version labels the program's name, its views the print quality; then
    // the derived window's steps run and its pages are appended. For a
    // printer on both sides, a form of an odd number of pages is followed by
    // a blank page, so that the next form starts on a new sheet.
    void Build(bool forPrinting);
    const TfrxPreviewPages& Pages() const;
    // The title of the print job: the one form's name, or "Zestaw deklaracji".
    QString Title() const;
    // What the printer draws, and what the preview and PDF files draw.
    TDrukRysowanie PrinterDrawing() const { return { Options.PrinterPurpose(), Options.PrintMode() }; }
    TDrukRysowanie OutputDrawing() const { return { TfrxDrawPurpose::Pdf, Options.PrintMode() }; }

private:
    // A form page's own paper and margins, from which every build starts.
    struct PageSetup {
        double width = 0, height = 0;
        int paper = 0;
        QMarginsF margins;
    };
    struct Copy {
        std::unique_ptr<TQvrReport> report;
        QString title;
        std::vector<PageSetup> pages;
    };
    std::vector<Copy> m_copies;
    std::unique_ptr<TfrxReport> m_print;
};

// The declaration print window's step after the colour mode: the heading
// "lblNazwaDeklaracji" stays on the printout in every print quality.
void ShowDeclarationName(TQvrReport& report);

// The two passes of a print on both sides by hand, page numbers from 1: the
// odd pages then the even ones, or the other way round; the second pass runs
// backwards when the sheets come out so that it must ("od początku" after
// the odd pages, "od końca" after the even ones).
struct TDrukPrzebiegi {
    QList<int> First;
    QList<int> Second;
};
TDrukPrzebiegi ManualDuplexPasses(int pageCount, bool oddFirst, bool fromStart);

// A printer the run prints on: each call prints the pages of the numbers
// (from 1, in that order) as one job; on both sides by the printer when asked.
class TDrukarka {
public:
    virtual ~TDrukarka() = default;
    virtual bool PrintPages(const QList<int>& pageNumbers, bool printerDuplex) = 0;
};

enum class TWynikDruku {
    Printed,   // every page went to the printer
    Cancelled, // the user stopped the second pass of a print by hand
    Failed,    // the printer refused a job
};

// The text and the buttons of the question between the passes.
inline const QString ManualDuplexQuestion =
    QStringLiteral("Po wydrukowaniu włóż z powrotem kartki do podajnika i przyciśnij OK.");

// Prints the prepared pages of the numbers given (the whole printout or the
// range chosen in the print dialog) once, or on both sides: by the printer
// itself, or by hand in two passes with the question between them. `printed`
// (the main window's usage notice) is called only when the whole print went
// to the printer: never for a print that was cancelled or failed.
TWynikDruku RunPrint(const TDrukZadanie& job, TDrukarka& printer, TMessageBox& messages, const QList<int>& pageNumbers,
                     const std::function<void()>& printed = {});

// Every page number of the printout, from 1.
QList<int> AllPageNumbers(const TDrukZadanie& job);

// Builds the printout as the preview shows it and writes it into a PDF file;
// `exported` (the usage notice) is called only when the file was written.
bool ExportPrintJobToPdf(TDrukZadanie& job, const QString& fileName, QString* error = nullptr,
                         const std::function<void()>& exported = {});
