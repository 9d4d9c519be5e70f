// Pictures of the form editor with a filled PIT-37: outline, pages, an open
// amount editor, cell marks, the description and the message list, at 100 %
// and 150 %, written into the build folder for inspection.
#include "Cells_PIT37.h"
#include "EditorFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace cells::PIT37;
using zen::test::EditorFixture;

namespace {

struct Shot {
    double zoom;
    const char* file;
};

class PreviewScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(PreviewScreenshot, EditorWithFormAndMessages)
{
    const Shot shot = GetParam();
    EditorFixture f(QSize(1200, 860));
    TQvrReport& pit = f.addPit37();
    f.addAnnex(FormKind::PITO);
    // Descriptions come with the template and reach the pages when they are prepared.
    pit.FindCell(kom_pit37_doch_przych_praca)->CellDescription =
        QStringList{ QStringLiteral("Przychód ze stosunku pracy wykazany przez płatnika w informacji PIT-11.") };
    f.view->SetOutlineVisible(true);
    f.view->SetOutlineWidth(190);
    f.view->SetShowMessages(true);
    f.view->SetShowCellDescription(true);
    f.view->SetMessageHeight(110);
    f.view->SetQvrReport(&pit);
    f.view->SetZoom(shot.zoom);
    // Filled after binding: binding loads the form from the set's data.
    zen::test::TypeAmounts(pit, { { kom_pit37_doch_przych_praca, 84000 }, { kom_pit37_doch_koszt_praca, 1335 },
                                  { kom_pit37_doch_zaliczka_praca, 9000 }, { kom_pit37_doch_przych_emerytury, 12000 } });
    pit.FindCell(kom_pit37_doch_zaliczka_praca)->SetStateIndex(3);
    pit.FindCell(kom_pit37_doch_przych_emerytury)->SetStateIndex(2);

    f.view->AddMessage(MKERROR, QStringLiteral("PIT-37 poz. 41"),
                       QStringLiteral("Zaliczka pobrana przez płatnika przekracza podatek.\r\nSprawdź kwotę z PIT-11."),
                       kom_pit37_doch_zaliczka_praca, &pit);
    f.view->AddMessage(MKWARNING, QStringLiteral("PIT-37 poz. 44"), QStringLiteral("Emerytura bez zaliczki."),
                       kom_pit37_doch_przych_emerytury, &pit);
    f.view->AddMessage(MKINFO, QString(), QStringLiteral("Deklaracja nie zawiera numeru KRS."), QString(), nullptr);
    f.view->AddMessage(MKHINT, QStringLiteral("Wskazówka"), QStringLiteral("Można dołączyć PIT/O."), QString(), nullptr);
    f.view->RecalcAndSyncPages(nullptr);

    // An amount being typed into the revenue cell.
    f.click(kom_pit37_doch_przych_praca);
    ASSERT_TRUE(f.view->Editing());
    f.editors->edtMoney->setText(QStringLiteral("84000,00"));
    QApplication::processEvents();

    const QImage image = f.view->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString path = QDir(zen::test::artefactDir(QStringLiteral("report_ui"))).filePath(QLatin1String(shot.file));
    ASSERT_TRUE(image.save(path)) << path.toStdString();

    // The picture holds the white margin of the page, the grey back and the editor.
    const QPoint pageLeft = f.workspace()->viewport()->mapTo(
        f.view.get(), QPoint(f.workspace()->PageOrigin(f.view->PageNo() - 1).x() + 10, f.workspace()->viewport()->height() / 2));
    EXPECT_EQ(QColor(image.pixel(pageLeft)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(f.workspace()->geometry().topLeft() + QPoint(3, 3))), f.view->BackColor());
    EXPECT_TRUE(f.editors->edtMoney->isVisible());
    EXPECT_TRUE(f.view->geometry().contains(f.editors->edtMoney->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Zoom, PreviewScreenshot,
                         ::testing::Values(Shot{ 1.0, "editor_100.png" }, Shot{ 1.5, "editor_150.png" }));

} // namespace
