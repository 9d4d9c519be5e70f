/*
 * Supplies one report template as XML text and a helper that reads it into a fresh report, which
 * is where the template tests start. Those tests compare a snapshot of the loaded report's
 * properties with a second read of its saved text. They look cells and memos up by the names
 * written here and count the cells, so the names, counts and values below are facts they rely on.
 * Each helper call parses the text anew, so a test may change, add or delete objects in its report
 * without touching any other test's copy.
 */
#pragma once
// A small form template shared by the report tests: two pages with a page
// header, a child chain and a footer; memos, a shape, one cell of each class,
// and attributes and an element that the engine does not know.
#include "QvrReport.h"

#include <QByteArray>
#include <memory>

// Decimal values are written with a comma ("3,77953", "1234,56"); the tests expect them read as
// 3.77953 and 1234.56 under any locale and written back unchanged. Ten objects are cells, listed
// by the cell list in document order, and the editable ones carry TabOrder 1, 2, 3, 6 and 7, so
// adding or removing a cell breaks those checks. The float cell's CellValue 50 above
// RestrictedValue 40 shows that reading does not clamp. lblBezKoloru has no Color, so setting one
// counts as a change from the default.
inline const QByteArray kSmallTemplate = R"XML(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.12.1" DotMatrixReport="False" IniFile="\Software\Fast Reports" PreviewOptions.Buttons="4095" PreviewOptions.Zoom="1" PrintOptions.Printer="Domyślna" ReportOptions.CreateDate="42736,5" ReportOptions.Description.Text="" ReportOptions.LastChange="42736,5" ScriptLanguage="PascalScript" ScriptText.Text="procedure PageHeader1OnBeforePrint(Sender: TfrxComponent);&#13;&#10;begin&#13;&#10;  Outline.LevelRoot;&#13;&#10;end;&#13;&#10;&#13;&#10;begin&#13;&#10;&#13;&#10;end.&#13;&#10;" PropData="044C65667402...">
  <TfrxDataPage Name="Data" Height="1000" Left="0" Top="0" Width="1000"/>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" MirrorMode="[]">
    <TfrxPageHeader Name="PageHeader1" Height="60" Top="18,89765" Width="718,1107" Child="Child1" OnBeforePrint="PageHeader1OnBeforePrint">
      <TfrxMemoView Name="lblNazwaDeklaracji" Left="3,77953" Top="3,77953" Width="400" Height="30" ShowHint="False" Color="15790320" Font.Charset="238" Font.Color="0" Font.Height="-21" Font.Name="Arial" Font.Style="1" Frame.Typ="15" ParentFont="False" Text="PIT-37"/>
      <TfrxMemoView Name="lblWersjaProgramu" Left="500" Top="3,77953" Width="200" Height="18" ShowHint="False" Font.Charset="238" Font.Color="8421504" Font.Height="-11" Font.Name="Arial" Font.Style="0" ParentFont="False" HAlign="haRight" Text="Zenobar 2017"/>
    </TfrxPageHeader>
    <TfrxChild Name="Child1" Height="120" Top="100" Width="718,1107" Child="Child2" OutlineText="'A. DANE IDENTYFIKACYJNE'">
      <TfrxShapeView Name="shpTlo" Left="0" Top="0" Width="718,1107" Height="120" ShowHint="False" Color="14211288" Frame.Color="8421504"/>
      <TfrxMemoView Name="lblSekcjaA" Left="3,77953" Top="2" Width="600" Height="16" ShowHint="False" Color="12632256" Font.Charset="238" Font.Color="0" Font.Height="-13" Font.Name="Arial" Font.Style="1" ParentFont="False" Text="A. DANE IDENTYFIKACYJNE&#13;&#10;druga linia" Tag.Unknown="zostaje"/>
      <TfrxMemoView Name="lblBezKoloru" Left="3,77953" Top="100" Width="100" Height="16" ShowHint="False" Font.Charset="238" Font.Color="0" Font.Height="-13" Font.Name="Arial" Font.Style="0" ParentFont="False" Text="bez tła"/>
      <TQvrCellString Name="kom_PIT37_nazwisko" Left="0" Top="20" Width="360" Height="45" ShowHint="False" Frame.Typ="15" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0,1" GapY="0,1" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etEditable" TabOrder="1" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CellNumber="1" CellNumberSuffix="" CellText="Nazwisko &lt;/s&gt;(pierwsze)" CellDescription.Text="Opis&#13;&#10;komórki&#13;&#10;" CellValue="Kowalski" ValueMask="" ValueCharWidth="0,5" ValueCharSpace="0,15" ValueHAlign="haLeft" ValueUpperCase="True"/>
      <TQvrCellDate Name="kom_PIT37_data" Left="360" Top="20" Width="358" Height="45" ShowHint="False" Frame.Typ="15" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0,1" GapY="0,1" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etEditable" TabOrder="2" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CellNumber="2" CellNumberSuffix="" CellText="Data urodzenia &lt;/s&gt;(dzień - miesiąc - rok)" CellDescription.Text="" CellValue="28522" RestrictedValue="28522" CellMinValueCheck="False" CellMaxValueCheck="False" CellMinValue="0" CellMaxValue="0" ValueFormat="ddmmyyyy" ValueMask="__-__-____" ValueHAlign="haCenter"/>
    </TfrxChild>
    <TfrxChild Name="Child2" Height="100" Top="230" Width="718,1107" OutlineText="'B. DOCHODY'">
      <TQvrCellMoney Name="kom_PIT37_przychod" Left="0" Top="0" Width="240" Height="45" ShowHint="False" Frame.Typ="15" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0,1" GapY="0,1" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etEditable" TabOrder="3" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CellNumber="3" CellNumberSuffix="" CellText="Przychód" CellDescription.Text="" CellValue="1234,56" RestrictedValue="1234,56" CellMinValueCheck="True" CellMaxValueCheck="False" CellMinValue="0" CellMaxValue="0" ValueFormat=",0.00"/>
      <TQvrCellFloat Name="kom_PIT37_procent" Left="240" Top="0" Width="240" Height="45" ShowHint="False" Frame.Typ="15" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0,1" GapY="0,1" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etCalculated" TabOrder="4" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CellNumber="4" CellNumberSuffix="a)" CellText="Procent" CellDescription.Text="" CellValue="50" RestrictedValue="40" CellMinValueCheck="False" CellMaxValueCheck="True" CellMinValue="0" CellMaxValue="100" ValueFormat=",0" ValueShowEmpty="True" ValueAlwaysDrawComma="False"/>
      <TQvrCellInteger Name="kom_PIT37_liczba" Left="480" Top="0" Width="238" Height="45" ShowHint="False" Frame.Typ="15" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0,1" GapY="0,1" LineSpacing="2" ParentFont="False" CellValueExt.Text="linia&#13;&#10;" CanEdit="False" CellType="etConst" TabOrder="5" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CellNumber="5" CellNumberSuffix="" CellText="Liczba" CellDescription.Text="" CellValue="12345" RestrictedValue="12345" CellMinValueCheck="False" CellMaxValueCheck="False" CellMinValue="0" CellMaxValue="0" ValueMask="" ThousandSeparator="False"/>
      <TQvrCheckBox Name="kom_PIT37_cel_1" Left="0" Top="50" Width="200" Height="20" ShowHint="False" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0" GapY="0" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etEditable" TabOrder="6" CellNumber="6" CellNumberSuffix="" CellText="złożenie zeznania" CellDescription.Text="" CellValue="True" CheckSize="0,4" CheckOffsetX="0" CheckOffsetY="0" RadioGroup="1" ValueCheckText="X" ValueUncheckText=""/>
      <TQvrCheckBox Name="kom_PIT37_cel_2" Left="200" Top="50" Width="200" Height="20" ShowHint="False" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0" GapY="0" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etEditable" TabOrder="7" CellNumber="0" CellNumberSuffix="" CellText="korekta" CellDescription.Text="" CellValue="False" CheckSize="0,4" CheckShadow="False" CheckOffsetX="0,1" CheckOffsetY="0" RadioGroup="1" ValueCheckText="True" ValueUncheckText="False"/>
      <TfrxUnknownView Name="Nieznany1" Left="500" Top="50" Width="10" Height="10" Cokolwiek="1"><TfrxMemoView Name="lblWewnatrz" Width="10" Height="10" Text="x"/></TfrxUnknownView>
    </TfrxChild>
    <TfrxPageFooter Name="PageFooter1" Height="30" Top="1000" Width="718,1107">
      <TQvrFooterCell Name="stopka1" Left="400" Top="0" Width="318" Height="28" ShowHint="False" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0,1" GapY="0,1" LineSpacing="2" ParentFont="False" CellValueExt.Text="" ReportName="PIT-37" ReportVersion="23" ReportPage="1" ReportPagesCount="2" SizeName="12" SizeVersion="6" SizePage="11" SizePagesCount="7"/>
    </TfrxPageFooter>
  </TfrxReportPage>
  <TfrxReportPage Name="Page2" PaperWidth="210" PaperHeight="297" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxPageHeader Name="PageHeader2" Height="60" Top="18,89765" Width="718,1107">
      <TQvrZUSCellString Name="kom_PIT37_rachunek" Left="0" Top="10" Width="718" Height="30" ShowHint="False" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0" GapY="0" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etConst" TabOrder="8" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CharBorderColor="0" MarkerColor="536870911" ValueMask="__|____|____" ValueCharWidth="0,5" CellValue="1234567890" DividersMask="" ValueUpperCase="False"/>
      <TQvrZUSCellMoney Name="kom_PIT37_kwota" Left="0" Top="40" Width="400" Height="20" ShowHint="False" Font.Charset="238" Font.Color="0" Font.Height="-9" Font.Name="Arial" Font.Style="1" GapX="0" GapY="0" LineSpacing="2" ParentFont="False" CellValueExt.Text="" CanEdit="True" CellType="etConst" TabOrder="9" ValueFont.Charset="238" ValueFont.Color="0" ValueFont.Height="-15" ValueFont.Name="Courier New" ValueFont.Style="1" CharBorderColor="0" ValueMask="____________" ValueCharWidth="0,5" CellValue="99,5" ValueDrawComma="False" ValueFormat="0.00" DescBeforeComma="zł" DescAfterComma="gr"/>
    </TfrxPageHeader>
  </TfrxReportPage>
</TfrxReport>
)XML";

// Returns a new report owned by the caller, reached through a pointer, so tests pass *r where a
// reference is needed. Each call reads the template again, so two results share no objects. A test
// can load one, save it, and compare it against another loaded the same way, or against a plain
// report given that saved text.
inline std::unique_ptr<TQvrReport> LoadSmallReport()
{
    // The report starts empty; in the template tests, reading a template replaces every object it
    // held, so nothing from this empty state is expected to remain.
    auto r = std::make_unique<TQvrReport>();
    // SetScript raises EfrxError on text it cannot parse or on a document-type declaration, as the
    // tests check. A change that breaks this template therefore makes every test that loads it
    // fail at this call instead of running on an empty report. Blank text, by contrast, leaves an
    // already loaded report as it was.
    r->SetScript(kSmallTemplate);
    // The pointer is moved out, so only the caller owns the report and deletes it when its pointer
    // goes out of scope.
    return r;
}
