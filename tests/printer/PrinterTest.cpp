// The printers of the platform as the print run prints on them: a pass is
// one job of the pages asked for, drawn as on paper. The printer here writes
// PDF files, so no print system is needed (and none can show the printer's
// own duplex, which PDF output does not keep).
#include "DrukarkaQt_U.h"
#include "TestForms.h"
#include "TestSupport.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

int pdfPages(const QString& file)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        return -1;
    QProcess p;
    p.start(pdfinfo, { file });
    p.waitForFinished(60000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class Printer : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = zen::test::TemplateForm(FormKind::PITO);
        job.AddReport(*form);
        job.Build(true);
        // One file per test: ctest runs the tests of this fixture side by side.
        file = zen::test::artefactDir(QStringLiteral("printer")) + QLatin1Char('/')
            + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
            + QStringLiteral(".pdf");
        QFile::remove(file);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    std::unique_ptr<TQvrReport> form;
    TDrukZadanie job;
    QPrinter printer{ QPrinter::HighResolution };
    QString file;
};

TEST_F(Printer, APassPrintsThePagesAskedForOnTheirWholePaper)
{
    TDrukarkaQt out(printer, job);
    ASSERT_TRUE(out.PrintPages({ 1, 3 }, false));
    // The whole paper: the prepared pages carry their own margins.
    EXPECT_TRUE(printer.fullPage());
    EXPECT_EQ(printer.docName(), QStringLiteral("PIT/O (22)"));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler's tools are not installed";
    EXPECT_EQ(pdfPages(file), 2);
}

TEST_F(Printer, ThePagesChosenInThePrintDialog)
{
    EXPECT_EQ(ChosenPageNumbers(printer, job), QList<int>({ 1, 2, 3 }));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    EXPECT_EQ(ChosenPageNumbers(printer, job), QList<int>({ 2, 3 }));
    printer.setFromTo(2, 9);
    EXPECT_EQ(ChosenPageNumbers(printer, job), QList<int>({ 2, 3 }));
}

} // namespace
