#pragma once
// Lays out a form description on A4 pages and writes it as report template XML:
// root TfrxReport, the data page "Data", one TfrxReportPage per page with a page
// header, a chain of child bands (one per section) and a page footer holding the
// official footer cell.
#include "FormDescription.h"

#include <QByteArray>

namespace zen::formgen {

struct PageGeometry {
    double paperWidth = 210;
    double paperHeight = 297;
    double margin = 7;
    double footerHeight = 8;

    double contentWidth() const { return paperWidth - 2 * margin; }
    // Height left for the bands above the page footer.
    double bodyHeight() const { return paperHeight - 2 * margin - footerHeight; }
};

// Throws DescriptionError when a row does not fit its line or a page its paper.
QByteArray writeTemplate(const Form& form, const PageGeometry& geometry = {});

// Millimetres to report pixels (96 per inch).
double mmToPixels(double mm);
// A number as the template writes it: "," as decimal separator, at most five decimals.
QString templateNumber(double value);

} // namespace zen::formgen
