/*
 * Writes prepared pages into a PDF file and builds the file names the program proposes for PDFs.
 * The export paints every page into a memory buffer first and hands the bytes to a save file only
 * after painting succeeded, so the target file changes only when the whole document is ready. The
 * name builders join the taxpayer's names, a form or set label and a shared "za rok" tail of tax
 * year and date. SafeFileName is a separate step that replaces characters a file name may not hold
 * and trims blanks and dots at the ends.
 */
#include "DrukExportPDF_U.h"

#include "TaxScale_U.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSaveFile>

bool ExportReportToPdf(const TfrxPreviewPages& pages, const QString& fileName, const TDrukRysowanie& how,
                       const QString& title, QString* error)
{
    // Stores the reason only when the caller gave somewhere to put it, and always returns false,
    // so each failure path is a single return.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // An empty page list fails before any file is opened, so an existing file at that name stays
    // as it was.
    if (pages.Count() == 0)
        return fail(QStringLiteral("Nie ma stron do zapisania."));

    // The document is written in memory first, so that a failed export
    // leaves an existing file as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only inside this block, so it is gone before the buffer's bytes are
        // copied to the file below.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Zenobar"));
        writer.setResolution(300);
        // Every page index in order, e.g. 3 pages give 0, 1, 2.
        QList<int> all;
        for (int i = 0; i < pages.Count(); ++i)
            all << i;
        if (!PaintPages(writer, pages, all, how))
            return fail(QStringLiteral("Nie udało się utworzyć dokumentu PDF."));
    }
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces fileName only on commit; a short write
    // skips the commit, so the old file survives, and the error text comes from the save file.
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size() || !file.commit())
        return fail(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(fileName, file.errorString()));
    return true;
}

QString SafeFileName(const QString& proposed)
{
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    QString name = proposed;
    // Each forbidden or control character becomes "-" in place, e.g. "a:b" gives "a-b"; the length
    // never changes here.
    for (QChar& c : name)
        if (unsafe.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('-');
    auto edge = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    qsizetype from = 0;
    qsizetype to = name.size();
    // Blanks and dots are cut from both ends only, e.g. " .a/b. " ends as "a-b"; inner dots stay.
    while (from < to && edge(name[from]))
        ++from;
    while (to > from && edge(name[to - 1]))
        --to;
    name = name.mid(from, to - from);
    // A name that was only blanks and dots falls back to the fixed label.
    return name.isEmpty() ? QStringLiteral("Druk PDF") : name;
}

QString PdfNameDate(const QDate& today)
{
    return QStringLiteral("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
}

namespace {

QString yearAndDate(const QDate& today)
{
    return QStringLiteral("za rok %1 - %2").arg(TaxYear).arg(PdfNameDate(today));
}

} // namespace

QString PdfNameForForm(const QString& firstName, const QString& surname, const QString& formName, const QDate& today)
{
    return firstName + QLatin1Char(' ') + surname + QStringLiteral(" - ") + formName + QLatin1Char(' ')
        + yearAndDate(today);
}

QString PdfNameForSet(const QString& firstName, const QString& surname, const QDate& today)
{
    return firstName + QLatin1Char(' ') + surname + QStringLiteral(" - Deklaracje ") + yearAndDate(today);
}

QString PdfNameForPreview(const QString& outputName, bool setOpen, const QString& firstName, const QString& surname,
                          const QString& shownFormName, const QDate& today)
{
    // A non-empty output name wins over everything else and is returned unchanged.
    if (!outputName.isEmpty())
        return outputName;
    // A missing first name or surname gives the generic label even when a set is open.
    if (!setOpen || firstName.isEmpty() || surname.isEmpty())
        return QStringLiteral("Druk PDF ") + yearAndDate(today);
    QString name = firstName + QLatin1Char(' ') + surname + QStringLiteral(" - ");
    // Without a shown form the names are followed directly by the year tail, "<first> <surname> -
    // za rok ...".
    if (!shownFormName.isEmpty())
        name += shownFormName + QLatin1Char(' ');
    return name + yearAndDate(today);
}
