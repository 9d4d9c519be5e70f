// A PIT-37 with its PIT/O written to a PDF file as the print job prepares
// it: one PDF page per form page in the order of the set, the amounts of the
// computed forms in the text of the file, the whole form on blank paper and
// the values alone for the pre-printed form. The files and pictures of their
// pages are left in build/artefacts/print/ for inspection.
#include "DrukExportPDF_U.h"
#include "DrukZadanie_U.h"
#include "PrintTestSet.h"
#include "QvrCommon.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace cells::PIT37;

namespace {

// The output of a poppler tool, or a null string when it is not installed.
QString runTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QString();
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of the file without any blanks: boxed identifiers and amounts with
// their thousand separators read as one word.
QString compact(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

QString compactText(const QString& file)
{
    return compact(runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), file, QStringLiteral("-") }));
}

int pdfPages(const QString& file)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), { file });
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Renders the file's pages into PNG pictures beside it; gives their paths.
QStringList renderPages(const QString& file)
{
    const QFileInfo info(file);
    const QString prefix = info.absolutePath() + u'/' + info.completeBaseName();
    runTool(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), file, prefix });
    QStringList pages;
    for (int i = 1; QFile::exists(prefix + QStringLiteral("-%1.png").arg(i)); ++i)
        pages << prefix + QStringLiteral("-%1.png").arg(i);
    return pages;
}

// Share of the sampled pixels that are not white.
double inkShare(const QImage& image)
{
    int ink = 0, all = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3, ++all)
            ink += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    return all ? double(ink) / all : 0;
}

class PdfExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "poppler's tools are not installed";
        job.AfterReportHook = ShowDeclarationName;
        job.AddFormWithAnnexes(*s.pit37);
    }

    QString exportTo(const QString& name)
    {
        const QString file = zen::test::artefactDir(QStringLiteral("print")) + u'/' + name;
        QFile::remove(file);
        QString error;
        EXPECT_TRUE(ExportPrintJobToPdf(job, file, &error, [this] { ++notices; })) << error.toStdString();
        return file;
    }

    QString cellText(TQvrReport& report, const QString& cell) const
    {
        return compact(report.FindCell(cell)->GetValueText());
    }

    PrintTestSet s;
    TDrukZadanie job;
    int notices = 0;
};

TEST_F(PdfExport, Pit37WithPitOOnBlankPaperHoldsTheWholeFormsAndTheirAmounts)
{
    const QString file = exportTo(QStringLiteral("PIT37_PITO.pdf"));
    EXPECT_EQ(notices, 1);
    // Four pages of the PIT-37, then three of its PIT/O.
    EXPECT_EQ(pdfPages(file), 7);

    const QString text = compactText(file);
    // The amounts typed and computed, as the cells show them.
    for (const QString& cell : { QString(kom_pit37_doch_przych_praca), QString(kom_pit37_praca_dochod_podatnik),
                                 QString(kom_pit37_doch_zaliczka_praca), QString(kom_pit37_ub_spol),
                                 QString(kom_pit37_podatek_nalezny), QString(kom_pit37_do_zaplaty) }) {
        const QString value = cellText(*s.pit37, cell);
        ASSERT_FALSE(value.isEmpty()) << cell.toStdString();
        EXPECT_TRUE(text.contains(value)) << cell.toStdString() << " " << value.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("85432,10")));
    EXPECT_TRUE(text.contains(cellText(*s.pitO, cells::PITO::kom_pitO_internet_podatnik)));
    // Identifiers and dates in their boxes.
    EXPECT_TRUE(text.contains(QStringLiteral("80010112345")));
    EXPECT_TRUE(text.contains(QStringLiteral("10230112345")));
    // The printed texts of the official forms.
    EXPECT_TRUE(text.contains(compact(QStringLiteral("POLA JASNE WYPEŁNIA PODATNIK, POLA CIEMNE WYPEŁNIA URZĄD."))));
    EXPECT_TRUE(text.contains(compact(QStringLiteral("(niepot. skreślić)"))));
    EXPECT_TRUE(text.contains(compact(QStringLiteral("wydruk z programu Zenobar 2017"))));
    EXPECT_TRUE(text.contains(QStringLiteral("PIT/O")));

    const QStringList pages = renderPages(file);
    ASSERT_EQ(pages.size(), 7);
    for (const QString& page : pages)
        EXPECT_GT(inkShare(QImage(page)), 0.03) << page.toStdString() << " is nearly blank";
}

TEST_F(PdfExport, PreprintedFormGetsTheValuesAlone)
{
    job.Options.ChoosePaperKind(0);
    ASSERT_EQ(job.Options.PrintMode(), TfrxPrintMode::ValuesOnly);
    const QString full = exportTo(QStringLiteral("PIT37_PITO_values.pdf"));
    EXPECT_EQ(pdfPages(full), 7);

    const QString text = compactText(full);
    EXPECT_TRUE(text.contains(QStringLiteral("85432,10")));
    EXPECT_TRUE(text.contains(QStringLiteral("80010112345")));
    EXPECT_TRUE(text.contains(cellText(*s.pit37, kom_pit37_do_zaplaty)));
    // No caption, note, section title or footer of the form.
    for (const char* printed : { "POLA JASNE", "Identyfikator podatkowy", "Podstawa prawna", "OBLICZENIE PODATKU",
                                 "Nazwisko", "wydruk z programu" })
        EXPECT_FALSE(text.contains(compact(QString::fromUtf8(printed)))) << printed;

    // The pages are white but for the values: far less ink than the form.
    const QStringList pages = renderPages(full);
    ASSERT_EQ(pages.size(), 7);
    EXPECT_LT(inkShare(QImage(pages[0])), 0.02);
    EXPECT_GT(inkShare(QImage(pages[0])), 0.0005);
}

// The print preview and a printer draw the same pages as the file; only
// what the drawing is for differs.
TEST_F(PdfExport, PreviewPicturesAreThePagesOfTheFile)
{
    job.Build(false);
    ASSERT_EQ(job.Pages().Count(), 7);
    const QImage preview = RenderPreparedPage(job.Pages(), 0, 1.0, job.OutputDrawing());
    EXPECT_EQ(preview.size(), job.Pages().PageSize(0).toSize());
    EXPECT_GT(inkShare(preview), 0.03);
    EXPECT_TRUE(preview.save(zen::test::artefactDir(QStringLiteral("print")) + QStringLiteral("/PIT37_preview_1.png")));
}

TEST(PdfFile, AFileThatCannotBeWrittenIsReportedAndNoNoticeIsSent)
{
    PrintTestSet s;
    TDrukZadanie job;
    job.AddReport(*s.pit37);
    int notices = 0;
    QString error;
    EXPECT_FALSE(ExportPrintJobToPdf(job, QStringLiteral("/nonexistent-folder/x.pdf"), &error, [&] { ++notices; }));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/x.pdf"))) << error.toStdString();
    EXPECT_EQ(notices, 0);

    TDrukZadanie empty;
    EXPECT_FALSE(ExportPrintJobToPdf(empty, zen::test::artefactDir(QStringLiteral("print")) + QStringLiteral("/none.pdf"),
                                     &error));
}

} // namespace
