#pragma once
// A printer of the platform's print system (CUPS on Linux) as the print run
// prints on it: each pass is one print job of the chosen pages, drawn
// through the same paint path as the preview and PDF files.
#include "DrukZadanie_U.h"

#include <QList>

class QPrinter;

class TDrukarkaQt : public TDrukarka {
public:
    // The printer as the print dialog left it (printer, copies, collation);
    // the job's pages are printed as they were last built.
    TDrukarkaQt(QPrinter& printer, const TDrukZadanie& job);
    bool PrintPages(const QList<int>& pageNumbers, bool printerDuplex) override;

private:
    QPrinter& m_printer;
    const TDrukZadanie& m_job;
};

// The page numbers the print dialog chose: its range when it offered one and
// a range was chosen, otherwise every page of the printout.
QList<int> ChosenPageNumbers(const QPrinter& printer, const TDrukZadanie& job);
