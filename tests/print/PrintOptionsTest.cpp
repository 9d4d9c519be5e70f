// The choices of the print windows as the settings table keeps them between
// runs, the margins per form page under the form's name, and the rules that
// tie the choices together.
#include "DrukOpcje_U.h"
#include "DrukZadanie_U.h"
#include "FormKinds_U.h"
#include "TestForms.h"
#include "dmBazaDanych_U.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every stored key starts with this window name followed by an underscore and a control's name, as
// the expected keys below show.
const QString kWindow = QStringLiteral("frmDrukDeklaracja");

// Each test gets a fresh database in its own temporary directory. The dictionary source returns
// only an empty root, so Open needs no dictionary files. SetUp stops the test if the directory or
// the database fails.
class PrintSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<TdmBazaDanych>(dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
    }
    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
};

TEST_F(PrintSettings, NothingStoredGivesTheWindowsDefaults)
{
    // These fields are set to values away from their defaults before loading, so the checks prove
    // that Load overwrites them and does not keep what the caller had.
    TDrukOpcje o;
    o.Quality = 2;
    o.Portrait = false;
    o.PrintDateOn = true;
    LoadPrintOptions(db.get(), kWindow, o);
    EXPECT_EQ(o.PaperKind, 1);
    EXPECT_EQ(o.Quality, 0);
    EXPECT_EQ(o.PaperSize, 1);
    EXPECT_TRUE(o.Portrait);
    EXPECT_EQ(o.BindingLeft, 0);
    EXPECT_FALSE(o.Duplex);
    EXPECT_FALSE(o.PrinterDuplex);
    // A stored empty print date means no print date.
    EXPECT_FALSE(o.PrintDateOn);
    // An empty stored date loads as 1899-12-30, which is day zero of the day count the dates are
    // stored in.
    EXPECT_EQ(o.PrintDate, QDate(1899, 12, 30));
    EXPECT_TRUE(o.Comments.isEmpty());
}

TEST_F(PrintSettings, ChoicesComeBackUnderTheKeysOfTheWindowsControls)
{
    TDrukOpcje o;
    o.PaperKind = 0;
    o.Quality = 2;
    o.PaperSize = 0;
    o.Portrait = false;
    o.BindingLeft = 10;
    o.BindingTop = 5;
    o.Duplex = true;
    o.PrintDateOn = true;
    o.PrintDate = QDate(2018, 4, 30);
    o.Greys = true;
    SavePrintOptions(db.get(), kWindow, o);

    // Orientation takes two keys, one per radio button, so Portrait false stores "0" and "1". The
    // date is stored as its day count from 1899-12-30: 43220 for 2018-04-30.
    const std::pair<const char*, const char*> stored[] = {
        { "frmDrukDeklaracja_rgRodzajPapieru", "0" }, { "frmDrukDeklaracja_rgJakoscDruku", "2" },
        { "frmDrukDeklaracja_edtRozmiarPapieru", "0" }, { "frmDrukDeklaracja_rbOrientacjaPion", "0" },
        { "frmDrukDeklaracja_rbOrientacjaPoziom", "1" }, { "frmDrukDeklaracja_edtMarginOprawaLewo", "10" },
        { "frmDrukDeklaracja_edtMarginOprawaGora", "5" }, { "frmDrukDeklaracja_btnDuplex", "1" },
        { "frmDrukDeklaracja_edtDataDruku", "43220" }, { "frmDrukDeklaracja_cbSzarosci", "1" },
    };
    for (const auto& [key, value] : stored)
        EXPECT_EQ(db->ReadSetting(QLatin1String(key), QStringLiteral("<none>")), QLatin1String(value)) << key;
    // The printer's own duplex belongs to the duplex settings.
    EXPECT_EQ(db->ReadSetting(PrinterDuplexSettingKey, QStringLiteral("<none>")), QStringLiteral("<none>"));

    TDrukOpcje back;
    LoadPrintOptions(db.get(), kWindow, back);
    EXPECT_EQ(back.PaperKind, 0);
    EXPECT_EQ(back.Quality, 2);
    EXPECT_EQ(back.PaperSize, 0);
    EXPECT_FALSE(back.Portrait);
    EXPECT_EQ(back.BindingLeft, 10);
    EXPECT_EQ(back.BindingTop, 5);
    EXPECT_TRUE(back.Duplex);
    EXPECT_TRUE(back.PrintDateOn);
    EXPECT_EQ(back.PrintDate, QDate(2018, 4, 30));
    EXPECT_TRUE(back.Greys);

    // Another window keeps its own.
    TDrukOpcje slip;
    // Another window name finds none of this window's keys, so Quality falls back to its default
    // of 0.
    LoadPrintOptions(db.get(), QStringLiteral("frmDrukPrzelew"), slip);
    EXPECT_EQ(slip.Quality, 0);
}

TEST_F(PrintSettings, CommentsAreKeptSortedWithTheTypedOneChosen)
{
    // The typed comment is trimmed and added to the offered ones, and the list is sorted without
    // regard to case. That gives "dla biura", then "Kopia", then "zeznanie roczne". The list is
    // stored as one memo joined by CRLF, and the typed comment's index in it (0 here) is stored
    // under a key of its own.
    TDrukOpcje o;
    o.Comments = { QStringLiteral("zeznanie roczne"), QStringLiteral("Kopia") };
    o.Comment = QStringLiteral("  dla biura ");
    SavePrintOptions(db.get(), kWindow, o);
    EXPECT_EQ(db->ReadSettingMemo(QStringLiteral("frmDrukDeklaracja_cbKomentarz")),
              QStringLiteral("dla biura\r\nKopia\r\nzeznanie roczne"));
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukDeklaracja_cbKomentarz_Index")), QStringLiteral("0"));

    TDrukOpcje back;
    LoadPrintOptions(db.get(), kWindow, back);
    EXPECT_EQ(back.Comments, QStringList({ QStringLiteral("dla biura"), QStringLiteral("Kopia"), QStringLiteral("zeznanie roczne") }));
    EXPECT_EQ(back.Comment, QStringLiteral("dla biura"));

    // A comment already offered is not added twice; no comment stores no index.
    back.Comment = QStringLiteral("Kopia");
    SavePrintOptions(db.get(), kWindow, back);
    LoadPrintOptions(db.get(), kWindow, back);
    // The list still holds three comments after the second save.
    EXPECT_EQ(back.Comments.size(), 3);
    EXPECT_EQ(back.Comment, QStringLiteral("Kopia"));
    back.Comment.clear();
    SavePrintOptions(db.get(), kWindow, back);
    // Saving with an empty comment removes the index key, so the read falls back to its default.
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukDeklaracja_cbKomentarz_Index"), QStringLiteral("<none>")),
              QStringLiteral("<none>"));
}

// This test uses no fixture: the paper and quality rules live in TDrukOpcje alone and need no
// database.
TEST(PrintChoices, ThePreprintedFormTakesTheValuesOnly)
{
    TDrukOpcje o;
    EXPECT_TRUE(o.QualityOffered(0));
    EXPECT_TRUE(o.QualityOffered(1));
    // Choosing paper kind 0 forces Quality to 2 and switches to ValuesOnly mode, and from then on
    // only quality 2 is offered.
    o.ChoosePaperKind(0);
    EXPECT_EQ(o.Quality, 2);
    EXPECT_EQ(o.PrintMode(), TfrxPrintMode::ValuesOnly);
    EXPECT_FALSE(o.QualityOffered(0));
    EXPECT_FALSE(o.QualityOffered(1));
    EXPECT_TRUE(o.QualityOffered(2));
    // Back to blank paper the quality stays until the user changes it.
    o.ChoosePaperKind(1);
    EXPECT_EQ(o.Quality, 2);
    EXPECT_TRUE(o.QualityOffered(0));
}

TEST_F(PrintSettings, TheDuplexSettingsOfferThePrinterOnlyWithDuplex)
{
    // With Duplex off, Normalise clears Printer, and both the printer choice and the manual
    // choices are disabled.
    TDrukDuplex d;
    d.Printer = true;
    d.Normalise();
    EXPECT_FALSE(d.Printer) << "unticked with duplex off";
    EXPECT_FALSE(d.PrinterChoiceEnabled());
    EXPECT_FALSE(d.ManualChoicesEnabled());
    d.Duplex = true;
    EXPECT_TRUE(d.PrinterChoiceEnabled());
    EXPECT_TRUE(d.ManualChoicesEnabled());
    d.Printer = true;
    EXPECT_FALSE(d.ManualChoicesEnabled()) << "the manual choices concern duplex by hand";

    // Opening shows the stored printer choice whatever was given; closing
    // stores it.
    SavePrinterDuplex(db.get(), d);
    TDrukDuplex opened;
    opened.Duplex = true;
    // Loading replaces the Printer value the caller gave with the one stored by SavePrinterDuplex.
    LoadPrinterDuplex(db.get(), opened);
    EXPECT_TRUE(opened.Printer);
    TDrukOpcje o;
    LoadPrintOptions(db.get(), kWindow, o);
    // LoadPrintOptions also fills PrinterDuplex from the duplex settings' key, although
    // SavePrintOptions never writes that key.
    EXPECT_TRUE(o.PrinterDuplex);
}

TEST_F(PrintSettings, MarginsAreStoredPerFormAndPageAndFoundAgainAlone)
{
    auto pit37 = zen::test::TemplateForm(FormKind::PIT37);
    auto pitO = zen::test::TemplateForm(FormKind::PITO);
    TDrukMarginesy m;
    // With two forms, each form gets a header row (PageNumber -1, with its caption and
    // ReportIndex) followed by one row per page. Here PIT-37 has 4 pages and PIT/O has 3, so
    // 1+4+1+3 rows. A page with nothing stored gets the default left margin of 10.
    m.Rebuild(db.get(), { pit37.get(), pitO.get() });
    // A header per form, then its pages.
    ASSERT_EQ(m.Rows.size(), size_t(1 + 4 + 1 + 3));
    EXPECT_EQ(m.Rows[0].PageNumber, -1);
    EXPECT_EQ(m.Rows[0].Caption, QStringLiteral("PIT-37 (24)"));
    EXPECT_EQ(m.Rows[5].PageNumber, -1);
    EXPECT_EQ(m.Rows[5].ReportIndex, 1);
    EXPECT_EQ(m.Rows[6].PageNumber, 1);
    EXPECT_EQ(m.Rows[6].Left, 10);

    m.Rows[2].Left = 15; // PIT-37 page 2
    m.Rows[2].Top = 4;
    m.Rows[8].Left = 22; // PIT/O page 3
    m.Save(db.get(), { pit37.get(), pitO.get() });
    // Keys are built from the side, the form's caption with its blank turned into an underscore,
    // and the page number: "PIT-37 (24)" page 2 becomes marginLeft_PIT-37_(24)_2.
    EXPECT_EQ(db->ReadSetting(QStringLiteral("marginLeft_PIT-37_(24)_2")), QStringLiteral("15"));
    EXPECT_EQ(db->ReadSetting(QStringLiteral("marginTop_PIT-37_(24)_2")), QStringLiteral("4"));
    EXPECT_EQ(db->ReadSetting(QStringLiteral("marginLeft_PIT/O_(22)_3")), QStringLiteral("22"));

    TDrukMarginesy alone;
    // Margins are found again by caption, so PIT/O gets its stored page 3 margin even at another
    // position in the list. Find takes the form's index and the page number, and returns nullptr
    // for a page the form lacks.
    alone.Rebuild(db.get(), { pitO.get() });
    ASSERT_EQ(alone.Rows.size(), size_t(3)) << "no header for one form";
    EXPECT_EQ(alone.Find(0, 3)->Left, 22);
    EXPECT_EQ(alone.Find(0, 1)->Left, 10);
    EXPECT_EQ(alone.Find(0, 4), nullptr);

    // One row for all pages.
    TDrukMarginesy global;
    // In global mode there is a single row stored under the "_global" keys. Save then needs no
    // forms, and Find returns that row for any form and page.
    global.Global = true;
    global.Rebuild(db.get(), { pit37.get(), pitO.get() });
    ASSERT_EQ(global.Rows.size(), size_t(1));
    global.Rows[0].Top = 7;
    global.Save(db.get(), {});
    EXPECT_EQ(db->ReadSetting(QStringLiteral("marginTop_global")), QStringLiteral("7"));
    EXPECT_EQ(global.Find(1, 3)->Top, 7);
}

TEST_F(PrintSettings, TheMarginsOfThePrintJobAreThoseOfTheRows)
{
    auto pitO = zen::test::TemplateForm(FormKind::PITO);
    // The page 2 margin is written straight into the settings before Rebuild, so the row must be
    // read from storage.
    db->WriteSetting(QStringLiteral("marginLeft_PIT/O_(22)_2"), QStringLiteral("25"));
    TDrukZadanie job;
    job.AddReport(*pitO);
    job.Margins.Rebuild(db.get(), job.Reports());
    job.Build(false);
    // Page index 0 is page 1, which has nothing stored and gets the default 10; index 1 is page 2,
    // which gets the stored 25.
    EXPECT_EQ(job.Pages().Page(0)->LeftMargin, 10);
    EXPECT_EQ(job.Pages().Page(1)->LeftMargin, 25);
}

} // namespace
