/*
 * Prints a job's chosen pages on a QPrinter and turns the print dialog's range into page numbers.
 */
#include "DrukarkaQt_U.h"

#include <QPrinter>

TDrukarkaQt::TDrukarkaQt(QPrinter& printer, const TDrukZadanie& job) : m_printer(printer), m_job(job) {}

bool TDrukarkaQt::PrintPages(const QList<int>& pageNumbers, bool printerDuplex)
{
    m_printer.setDocName(m_job.Title());
    m_printer.setDuplex(printerDuplex ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    QList<int> indexes;
    // Page numbers are 1-based; PaintPages takes 0-based indexes.
    for (int page : pageNumbers)
        indexes << page - 1;
    return PaintPages(m_printer, m_job.Pages(), indexes, m_job.PrinterDrawing());
}

QList<int> ChosenPageNumbers(const QPrinter& printer, const TDrukZadanie& job)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0)
        return AllPageNumbers(job);
    QList<int> pages;
    // The range end is clipped to the page count: 3 to 10 on a 5-page job gives 3, 4, 5.
    const int last = std::min(printer.toPage(), job.Pages().Count());
    for (int page = printer.fromPage(); page <= last; ++page)
        pages << page;
    return pages;
}
