// A form report's cells and their copies on the prepared pages: a value
// stored from a copy reaches the report and every other copy; the report's
// values, states and visibility go back onto the pages; and the text search
// over the pages.
#include "QvrPageSearch.h"
#include "QvrPageSync.h"
#include "QvrReport.h"

#include <gtest/gtest.h>

namespace {

// Two pages; the amount stands on both, the boxes form one radio group, and
// the name "kom_x_dwa" is given to two cells of page 1.
const QByteArray kTwoPages = R"(<?xml version="1.0" encoding="utf-8"?><TfrxReport>
<TfrxReportPage Name="P1"><TfrxChild Name="C1" Height="200" Width="700">
<TQvrCellMoney Name="kom_x_kwota" Left="0" Top="0" Width="200" Height="40" CellType="etEditable" CellText="Kwota &lt;/sB&gt;do zapłaty" ValueFormat=",0.00"/>
<TQvrCheckBox Name="kom_x_wybor_1" Left="0" Top="50" Width="100" Height="20" CellType="etEditable" RadioGroup="1" CellValue="True"/>
<TQvrCheckBox Name="kom_x_wybor_2" Left="100" Top="50" Width="100" Height="20" CellType="etEditable" RadioGroup="1"/>
<TQvrCellInteger Name="kom_x_dwa" Left="0" Top="80" Width="100" Height="40" CellType="etEditable" CellValue="1"/>
<TQvrCellInteger Name="kom_x_dwa" Left="100" Top="80" Width="100" Height="40" CellType="etEditable" CellValue="2"/>
<TfrxMemoView Name="lblUwagi" Left="300" Top="0" Width="200" Height="20" Text="Uwagi do kwoty"/>
</TfrxChild></TfrxReportPage>
<TfrxReportPage Name="P2"><TfrxChild Name="C2" Height="100" Width="700">
<TQvrCellMoney Name="kom_x_kwota" Left="0" Top="0" Width="200" Height="40" CellType="etEditable" ValueFormat=",0.00"/>
</TfrxChild></TfrxReportPage></TfrxReport>)";

class PageSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.AutoLoadData = false;
        report.AutoSaveData = false;
        report.SetScript(kTwoPages);
        report.EngineReport()->PrepareReport();
    }
    TQvrCustomCell* copy(int page, const char* name) { return TQvrPageSync(report).PageCell(page, name); }
    TQvrReport report;
};

TEST_F(PageSync, AValueStoredFromOneCopyReachesTheReportAndEveryCopy)
{
    int calculations = 0;
    report.OnCalcData = [&](TQvrReport* r, TQvrCustomCell* cell) {
        ++calculations;
        // The report computes a cap: the restricted value goes onto the pages too.
        if (cell && cell->Name() == QLatin1String("kom_x_kwota"))
            r->FindCell("kom_x_kwota")->SetRestrictedAsFloat(100);
    };
    TQvrPageSync sync(report);
    TQvrCustomCell* onPage2 = copy(2, "KOM_X_KWOTA");
    ASSERT_NE(onPage2, nullptr);
    EXPECT_EQ(sync.PageOfCell(onPage2), 2);
    onPage2->SetValueAsFloat(250.5);
    sync.Store(onPage2);

    EXPECT_GT(calculations, 0);
    EXPECT_DOUBLE_EQ(report.FindCell("kom_x_kwota")->GetRealAsFloat(), 250.5);
    for (int page : { 1, 2 }) {
        SCOPED_TRACE(page);
        EXPECT_DOUBLE_EQ(copy(page, "kom_x_kwota")->GetRealAsFloat(), 250.5);
        EXPECT_DOUBLE_EQ(copy(page, "kom_x_kwota")->GetRestrictedAsFloat(), 100);
    }
}

TEST_F(PageSync, TickingABoxOfARadioGroupUnticksAndSavesTheOthers)
{
    QStringList saved;
    report.OnSaveCell = [&](TQvrReport*, TQvrCustomCell* cell) { saved << cell->Name(); };
    TQvrCustomCell* second = copy(1, "kom_x_wybor_2");
    second->SetValueAsBoolean(true);
    TQvrPageSync(report).Store(second);
    EXPECT_TRUE(report.FindCell("kom_x_wybor_2")->GetValueAsBoolean());
    EXPECT_FALSE(report.FindCell("kom_x_wybor_1")->GetValueAsBoolean());
    EXPECT_FALSE(copy(1, "kom_x_wybor_1")->GetValueAsBoolean());
    EXPECT_EQ(saved, QStringList{ "kom_x_wybor_1" });
}

TEST_F(PageSync, TheReportsValuesStatesAndVisibilityGoOntoThePages)
{
    TQvrCustomCell* amount = report.FindCell("kom_x_kwota");
    amount->SetValueAsFloat(12);
    amount->SetStateIndex(3);
    amount->Visible = false;
    EXPECT_TRUE(TQvrPageSync(report).CalculateAndSync(nullptr));
    for (int page : { 1, 2 }) {
        SCOPED_TRACE(page);
        EXPECT_DOUBLE_EQ(copy(page, "kom_x_kwota")->GetValueAsFloat(), 12);
        EXPECT_EQ(copy(page, "kom_x_kwota")->StateIndex, 3);
        EXPECT_FALSE(copy(page, "kom_x_kwota")->Visible);
    }
    // A name given to two cells is one value: the first cell's.
    QList<TQvrCustomCell*> twins;
    for (TQvrCustomCell* c : report.CellList())
        if (c->Name() == QLatin1String("kom_x_dwa"))
            twins << c;
    ASSERT_EQ(twins.size(), 2);
    EXPECT_EQ(twins[1]->GetValueAsInteger(), 1);

    // Without prepared pages there is nothing to update.
    report.EngineReport()->PreviewPages().Clear();
    EXPECT_FALSE(TQvrPageSync(report).CalculateAndSync(nullptr));
    EXPECT_EQ(TQvrPageSync(report).PageCell(1, "kom_x_kwota"), nullptr);
}

TEST_F(PageSync, SearchGoesOnAfterEachHitAndEndsWithoutOne)
{
    report.FindCell("kom_x_kwota")->SetValueAsFloat(77);
    TQvrPageSync(report).CalculateAndSync(nullptr);
    const TfrxPreviewPages& pages = report.EngineReport()->PreviewPages();
    struct Case {
        const char* text;
        bool caseSensitive;
        int fromPage;
        QList<int> hitPages;
    };
    const Case cases[] = {
        { "kwot", false, 0, { 0, 0 } },  // the cell's caption and the memo
        { "KWOT", true, 0, {} },
        { "kwota do", false, 0, { 0 } }, // the caption without its markup
        { "</s", false, 0, {} },
        { "77,00", false, 0, { 0, 1 } }, // the value on both pages
        { "77,00", false, 1, { 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TQvrPageSearch search;
        search.Start(QString::fromLatin1(c.text), c.caseSensitive, c.fromPage);
        QList<int> hits;
        while (search.FindNext(pages))
            hits << search.HitPage();
        EXPECT_EQ(hits, c.hitPages);
        EXPECT_EQ(search.HitPage(), -1);
    }
}

} // namespace
