// The checker run on the form editor itself: the rows reach the editor's
// message list with their form and cell, the marks reach the prepared pages,
// and a double click on a row leads to its cell, also on an annex.
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "EditorFixture.h"
#include "ProgramServices_U.h"
#include "QvrMessagePanel.h"
#include "U_sprawdzacz.h"

#include <gtest/gtest.h>

using namespace cells::PIT37;

namespace {

class CheckerOnEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKreatorDaneNode& g = *f.store.GetGlobalNode();
        g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("85071412341"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("KOWALSKI"));
        g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("JAN"));
        g.SetDate(QStringLiteral("pod_dataur"), QDate(1985, 7, 14));
        g.SetString(QStringLiteral("pod_kraj"), QStringLiteral("NIEMCY"));
        g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("BERLIN"));
        TQvrReport& pit = f.addPit37();
        pit.LoadData();
        pitO = &f.addAnnex(FormKind::PITO);
        f.view->SetQvrReport(&pit);
        f.view->SetShowMessages(true);
    }

    zen::test::EditorFixture f;
    TQvrReport* pitO = nullptr;
};

TEST_F(CheckerOnEditor, RowsMarksAndTheWayToTheCell)
{
    TQvrReport& pit = f.pit37();
    pit.FindCell(kom_pit37_urzad)->SetValueAsString(QString());
    pitO->FindCell(cells::PITO::kom_pitO_imie_podatnik)->SetValueAsString(QString());

    TCheckerFormViewOf<TQvrPreview> view(*f.view);
    RunDeclarationChecker(f.store, view, true);

    TTorvanMessagesList* list = f.view->Messages();
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Row(0)->text(0), QStringLiteral("PIT-37 poz. 9  "));
    EXPECT_EQ(list->Row(1)->text(0), QStringLiteral("PIT/O poz. 6  "));
    EXPECT_EQ(TTorvanMessagesList::RowKind(list->Row(2)), MKERROR);
    EXPECT_EQ(f.view->CountMessages({ MKERROR }), 3);
    EXPECT_TRUE(f.services.openSet.CheckFoundErrors);

    // The mark of the shown form's cell is on its page.
    TQvrCustomCell* office = f.copy(kom_pit37_urzad);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->StateIndex, 3);

    // The row of the annex leads to the annex's cell: the host shows the
    // row's form, the editor brings the cell up.
    const TQvrMessageObject* message = TQvrMessagePanel::MessageOf(list->Row(1));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Report, pitO);
    EXPECT_EQ(message->CellName, cells::PITO::kom_pitO_imie_podatnik.toString());
    f.view->OnMessageDblClick = [](TQvrPreview* editor, TQvrReport* report, const QString&) {
        if (report && report != editor->QvrReport())
            editor->SetQvrReport(report);
    };
    TQvrCustomCell* selected = nullptr;
    pitO->OnCellSelect = [&](TQvrReport*, TQvrCustomCell* c) { selected = c; };
    f.view->MessageDblClick(list->Row(1));
    EXPECT_EQ(f.view->QvrReport(), pitO);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Name(), cells::PITO::kom_pitO_imie_podatnik.toString());
    EXPECT_EQ(f.view->PageNo(), f.pageOf(selected));
    pitO->OnCellSelect = nullptr;
}

} // namespace
