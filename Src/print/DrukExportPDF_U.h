#pragma once
// PDF files of prepared pages, and the file names the program proposes for
// them.
#include "DrukStrony_U.h"

#include <QDate>
#include <QString>

// Writes the prepared pages into a PDF file, one PDF page of the page's own
// paper per prepared page, in order, through the one paint path. The file is
// replaced only once the whole document is written. False, with the reason
// in *error, when there is no page or the file cannot be written.
bool ExportReportToPdf(const TfrxPreviewPages& pages, const QString& fileName, const TDrukRysowanie& how,
                       const QString& title, QString* error = nullptr);

// A proposed name made fit to be a file's name on every system the program
// runs on: "/" and every other character that a file name may not hold
// (\ : * ? " < > | and control characters) becomes "-", and blanks and dots
// at either end go. A name with nothing left is "Druk PDF". Folders are
// joined to the result, never passed through it.
QString SafeFileName(const QString& proposed);

// The date as the proposed names write it: year, month and day without
// leading zeros ("2018-3-5").
QString PdfNameDate(const QDate& today);

// "<first name> <surname> - <form> za rok 2017 - <date>": the PDF of the form
// the wizard host shows.
QString PdfNameForForm(const QString& firstName, const QString& surname, const QString& formName, const QDate& today);
// "<first name> <surname> - Deklaracje za rok 2017 - <date>": the PDF of the
// whole set.
QString PdfNameForSet(const QString& firstName, const QString& surname, const QDate& today);
// The name the print preview proposes: its printout's name when it has one;
// without an open set, or without both taxpayer names,
// "Druk PDF za rok 2017 - <date>"; otherwise the names, " - ", the shown
// form's name and a blank when a form is shown, and "za rok 2017 - <date>".
QString PdfNameForPreview(const QString& outputName, bool setOpen, const QString& firstName, const QString& surname,
                          const QString& shownFormName, const QDate& today);
