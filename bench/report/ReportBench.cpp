// Speed of the form report: loading a four-page template with about 400
// cells and templates of up to 65536 cells, a full recalculation with an empty
// handler, and cell look-ups by name.
#include "QvrReport.h"

#include <benchmark/benchmark.h>

namespace {

// Builds 4 pages of 10 bands with 10 money cells each, 400 cells in all. The counter `cell` is not
// reset per page, so names, TabOrder and CellNumber run from 0 to 399 without repeats. Each band's
// Child attribute names the band that follows it.
QByteArray FourPageTemplate()
{
    QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?><TfrxReport Version="4.12.1" ScriptLanguage="PascalScript">)"
                     R"(<TfrxDataPage Name="Data" Height="1000" Width="1000"/>)";
    int cell = 0;
    for (int page = 1; page <= 4; ++page) {
        xml += QStringLiteral(R"(<TfrxReportPage Name="Page%1" PaperWidth="210" PaperHeight="297" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">)")
                   .arg(page).toUtf8();
        for (int band = 0; band < 10; ++band) {
            xml += QStringLiteral(R"(<TfrxChild Name="Child%1_%2" Height="90" Width="718,1107" Child="Child%1_%3">)")
                       .arg(page).arg(band).arg(band + 1).toUtf8();
            xml += QStringLiteral(R"(<TfrxMemoView Name="lbl%1_%2" Width="718" Height="15" Color="12632256" Font.Charset="238" Font.Color="0" Font.Height="-13" Font.Name="Arial" Font.Style="1" ParentFont="False" Text="Sekcja %2"/>)")
                       .arg(page).arg(band).toUtf8();
            // Left is i * 71, so ten 71-wide cells sit side by side in one band. For example, i =
            // 9 gives Left 639, ending at 710 inside the band's width of 718.
            for (int i = 0; i < 10; ++i, ++cell)
                xml += QStringLiteral(R"(<TQvrCellMoney Name="kom_PIT36_%1" Left="%2" Top="20" Width="71" Height="45" ShowHint="False" Frame.Typ="15" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0,1" GapY="0,1" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etEditable" TabOrder="%1" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CellNumber="%1" CellNumberSuffix="" CellText="Pozycja %1" CellDescription.Text="" CellValue="%1,5" RestrictedValue="%1,5" CellMinValueCheck="True" CellMaxValueCheck="False" CellMinValue="0" CellMaxValue="0" ValueFormat=",0.00"/>)")
                           .arg(cell).arg(i * 71).toUtf8();
            xml += "</TfrxChild>";
        }
        xml += "</TfrxReportPage>";
    }
    return xml + "</TfrxReport>";
}

// The function-local static is built on the first call and then reused. After that, callers only
// pay for loading the XML, not for building it.
const QByteArray& Template()
{
    static const QByteArray t = FourPageTemplate();
    return t;
}

void BM_LoadTemplate(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration creates a new report, so SetScript always loads into an empty one.
        // DoNotOptimize on EngineReport keeps the load from being discarded.
        TQvrReport r;
        r.SetScript(Template());
        benchmark::DoNotOptimize(r.EngineReport());
    }
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMillisecond);

// One page holding n text cells, without TabOrder attributes (each cell takes
// its place in the report as its order): the time should grow with n, not
// with its square.
QByteArray ManyCellTemplate(int n)
{
    QByteArray xml = R"(<TfrxReport><TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297"><TfrxChild Name="Child1">)";
    // Cells are laid out in a grid of 30 columns, 20 wide and 10 high. For example, i = 31 gives
    // Left 31 % 30 * 20 = 20 and Top 31 / 30 * 10 = 10.
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral(R"(<TQvrCellString Name="kom_%1" Left="%2" Top="%3" Width="20" Height="10" CanEdit="True" CellType="etEditable" CellValue="x%1"/>)")
                   .arg(i).arg(i % 30 * 20).arg(i / 30 * 10).toUtf8();
    return xml + "</TfrxChild></TfrxReportPage></TfrxReport>";
}

void BM_LoadTemplateOfManyCells(benchmark::State& state)
{
    // The XML is built once, before the timed loop, so only the load is measured.
    const QByteArray xml = ManyCellTemplate(int(state.range(0)));
    for (auto _ : state) {
        TQvrReport r;
        r.SetScript(xml);
        benchmark::DoNotOptimize(r.EngineReport());
    }
    // Together with Complexity(), this lets the library fit the load time against the cell count.
    state.SetComplexityN(state.range(0));
}
// A multiplier of 4 over this range runs 1024, 4096, 16384 and 65536 cells.
BENCHMARK(BM_LoadTemplateOfManyCells)->RangeMultiplier(4)->Range(1024, 65536)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CalculateEmptyHandler(benchmark::State& state)
{
    TQvrReport r;
    r.SetScript(Template());
    // Both handlers are empty, so the timed Calculate measures the report's own pass over the
    // cells and no handler work.
    r.OnCalcData = [](TQvrReport*, TQvrCustomCell*) {};
    r.OnCalcDataExtended = [](TQvrReport*, TQvrCustomCell*) {};
    for (auto _ : state)
        r.Calculate(nullptr);
}
BENCHMARK(BM_CalculateEmptyHandler)->Unit(benchmark::kMicrosecond);

void BM_FindCell1000(benchmark::State& state)
{
    TQvrReport r;
    r.SetScript(Template());
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("KOM_pit36_%1").arg((i * 37) % 400);
    for (auto _ : state)
        for (const QString& n : names)
            benchmark::DoNotOptimize(r.FindCell(n));
}
BENCHMARK(BM_FindCell1000)->Unit(benchmark::kMicrosecond);

void BM_PrepareAndSave(benchmark::State& state)
{
    TQvrReport r;
    r.SetScript(Template());
    for (auto _ : state) {
        // The same report is prepared and saved again on every iteration.
        r.EngineReport()->PrepareReport();
        benchmark::DoNotOptimize(r.SaveScript());
    }
}
BENCHMARK(BM_PrepareAndSave)->Unit(benchmark::kMillisecond);

} // namespace
