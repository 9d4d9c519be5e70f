// The payment slip: its model written into the slip templates, the amount in
// words, the two lines of names and addresses, its settings, and the slip
// filled from a set for the tax due, printed to a PDF file for inspection.
#include "DrukPrzelew_U.h"
#include "DrukZadanie_U.h"
#include "DrukExportPDF_U.h"
#include "PrintTestSet.h"
#include "QvrZUSCell.h"
#include "TemplateResources.h"
#include "TestSupport.h"
#include "dmBazaDanych_U.h"

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each slip part has its own copy of a cell, named with the part number (1 to 4) appended; `part`
// picks which copy to read.
QString text(const TPrzelew& slip, const char* name, int part = 1)
{
    return slip.Report().FindCell(QLatin1String(name) + QString::number(part))->GetValueAsString();
}

TfrxView* view(const TPrzelew& slip, const QString& name)
{
    // Returns null when the object is missing or is not a view.
    return dynamic_cast<TfrxView*>(slip.Report().EngineReport()->FindObject(name));
}

QString memo(const TPrzelew& slip, const QString& name)
{
    auto* m = dynamic_cast<TfrxCustomMemoView*>(slip.Report().EngineReport()->FindObject(name));
    return m ? m->Text : QStringLiteral("<none>");
}

TEST(AmountInWords, DigitByDigitWithTheGroszeInHundredths)
{
    // Each digit of the whole part becomes its word's first three letters, and the words are
    // joined by '*'. Then come "zł" and the grosze as two digits over 100. For example, 1234.56
    // gives "jed*dwa*trz*czt*zł*56/100". A whole part of 0 gives "zer". A negative amount puts an
    // empty word first, so -5 starts with '*'.
    const std::pair<double, const char*> cases[] = {
        { 0, "zer*zł*00/100" },
        { 1, "jed*zł*00/100" },
        { 11, "jed*jed*zł*00/100" },
        { 100, "jed*zer*zer*zł*00/100" },
        { 1000000, "jed*zer*zer*zer*zer*zer*zer*zł*00/100" },
        { 1234.56, "jed*dwa*trz*czt*zł*56/100" },
        { 7.5, "sie*zł*50/100" },
        { 0.99, "zer*zł*99/100" },
        { 5689.01, "pię*sze*osi*dzi*zł*01/100" },
        { -5, "*pię*zł*00/100" },
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(AmountInWords(amount), QString::fromUtf8(words)) << amount;
}

TEST(SlipModel, IndexesBeyondTheListsStandForTheNearestPartOrForNothing)
{
    // Indexes outside the lists are handled this way: part name 7 writes the last part (3), and
    // stamp index -2 acts on part 0. Option 9 reads false and cannot be set. Number 4 reads 0.
    // Field 14 ignores writes and reads empty. Defaults seen here are Wplata on, a gap of 5 and
    // the currency PLN.
    TPrzelew slip;
    EXPECT_EQ(slip.GetPartName(0), QStringLiteral("banku zobowiązanego"));
    slip.SetPartName(7, QStringLiteral("archiwum"));
    EXPECT_EQ(slip.GetPartName(3), QStringLiteral("archiwum"));
    slip.SetStampFlag(-2, false);
    EXPECT_FALSE(slip.GetStampFlag(0));
    EXPECT_FALSE(slip.GetOption(9));
    slip.SetOption(9, true);
    EXPECT_FALSE(slip.GetOption(9));
    EXPECT_TRUE(slip.GetOption(PrzelewOpcja::Wplata));
    EXPECT_EQ(slip.GetNumber(PrzelewLiczba::Odstep), 5);
    EXPECT_EQ(slip.GetNumber(4), 0);
    slip.SetField(14, QStringLiteral("x"));
    EXPECT_EQ(slip.GetField(14), QString());
    EXPECT_EQ(slip.GetField(PrzelewPole::Waluta), QStringLiteral("PLN"));
}

TEST(SlipModel, TheTemplatesOfBothPrintKindsHoldFourParts)
{
    EXPECT_EQ(zen::templates::slipTemplateCodes(), QStringList({ SlipTemplateCodes[0], SlipTemplateCodes[1] }));
    // Kind 0 loads one report page per part (four pages). Kind 1 loads two pages, two parts to a
    // sheet. Both must hold the box cells of all four parts.
    for (int kind : { 0, 1 }) {
        SCOPED_TRACE(kind);
        TPrzelew slip;
        ASSERT_NO_THROW(slip.SetPrintKind(kind));
        EXPECT_EQ(slip.Report().EngineReport()->ReportPages().size(), kind == 0 ? 4 : 2);
        for (int n = 1; n <= 4; ++n)
            for (const char* cell : { "lblNazwaOrganuStr", "lblRachunekStr", "lblKwotaStr", "lblSlownieStr", "lblOkresStr" }) {
                auto* boxes = dynamic_cast<TQvrZUSCustomCell*>(
                    slip.Report().FindCell(QLatin1String(cell) + QString::number(n)));
                EXPECT_NE(boxes, nullptr) << cell << n;
            }
    }
    TPrzelew slip;
    slip.SetPrintKind(0);
    // The account mask groups the 26 digits as 2 followed by six groups of 4.
    EXPECT_EQ(dynamic_cast<TQvrZUSCustomCell*>(slip.Report().FindCell(QStringLiteral("lblRachunekStr2")))->ValueMask,
              QStringLiteral("__|____|____|____|____|____|____"));
    // Any print kind other than 0 or 1 throws EPrzelewError with a fixed message.
    try {
        slip.SetPrintKind(2);
        FAIL() << "a third print kind";
    } catch (const EPrzelewError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Błąd podczas odczytu druku przelewów."));
    }
}

TEST(SlipModel, WPMarkAndField06FollowThePaymentKind)
{
    struct Case {
        bool mark;
        bool cash;
        const char* w;
        const char* p;
    };
    // The W mark is printed only with ZadrukWP on and cash; the P mark only with ZadrukWP on and a
    // transfer. Without ZadrukWP neither is printed.
    const Case cases[] = {
        { true, true, "X", "" },
        { true, false, "", "X" },
        { false, true, "", "" },
        { false, false, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << c.mark << " cash " << c.cash);
        TPrzelew slip;
        slip.SetField(PrzelewPole::RachunekZobowiazanego, QStringLiteral("12102010260000110201234567"));
        slip.SetAmount(0, 1234.56);
        slip.SetOption(PrzelewOpcja::ZadrukWP, c.mark);
        slip.SetOption(PrzelewOpcja::Wplata, c.cash);
        slip.SetPrintKind(0);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(text(slip, "lblZnacznikWStr", n), QLatin1String(c.w));
            EXPECT_EQ(text(slip, "lblZnacznikPStr", n), QLatin1String(c.p));
        }
        // Field 06 on part 3 holds the amount in words, without its box mask, for cash. For a
        // transfer it holds the payer's account, with the mask applied.
        auto* field06 = dynamic_cast<TQvrZUSCustomCell*>(slip.Report().FindCell(QStringLiteral("lblSlownieStr3")));
        EXPECT_EQ(field06->ValueMaskApply, !c.cash);
        EXPECT_EQ(text(slip, "lblSlownieStr", 3),
                  c.cash ? QStringLiteral("jed*dwa*trz*czt*zł*56/100") : QStringLiteral("12102010260000110201234567"));
    }
}

TEST(SlipModel, DateStarsStampsMarksCurrencyAndCapitals)
{
    TPrzelew slip;
    slip.SetAmount(0, 1234.56);
    slip.SetOption(PrzelewOpcja::Gwiazdki, true);
    slip.SetField(PrzelewPole::FormatDaty, QStringLiteral("rrrr-mm-dd"));
    slip.SetField(PrzelewPole::Zobowiazany, QStringLiteral("Jan Kowalski"));
    slip.SetField(PrzelewPole::WalutaCzysta, QStringLiteral("PLZ"));
    // The slip date is a day count from 1899-12-30. Zero means no date, as checked at the end of
    // the test.
    slip.Date = QDate(1899, 12, 30).daysTo(QDate(2018, 4, 30));
    slip.SetMarksFlag(1, false);
    slip.SetPrintKind(0);

    // With the Gwiazdki option the amount gets a "**" prefix and a decimal comma, and its box mask
    // is switched off.
    EXPECT_EQ(text(slip, "lblKwotaStr"), QStringLiteral("**1234,56"));
    EXPECT_FALSE(dynamic_cast<TQvrZUSCustomCell*>(slip.Report().FindCell(QStringLiteral("lblKwotaStr1")))->ValueMaskApply);
    EXPECT_EQ(memo(slip, QStringLiteral("lblDataStr4")), QStringLiteral("2018-04-30"));
    // Each part's caption is "Odcinek dla " followed by that part's name, here the default name of
    // part index 1.
    EXPECT_EQ(memo(slip, QStringLiteral("lblDlaKogoStr2")), QStringLiteral("Odcinek dla banku odbiorcy"));
    // Field 14: the stamp box on the first part only, the crossed box on the others.
    EXPECT_TRUE(view(slip, QStringLiteral("lblPieczatkaStr1"))->Visible);
    EXPECT_FALSE(view(slip, QStringLiteral("shpBezPieczatki1Str1"))->Visible);
    EXPECT_FALSE(view(slip, QStringLiteral("lblPieczatkaStr2"))->Printable);
    EXPECT_TRUE(view(slip, QStringLiteral("shpPieczatkaRamkaStr2"))->Visible);
    // Alignment marks but on the second part.
    EXPECT_TRUE(view(slip, QStringLiteral("lblPaser3Str1"))->Visible);
    EXPECT_FALSE(view(slip, QStringLiteral("lblPaser1Str2"))->Visible);
    // The currency of the blank sheet, then of the pre-printed form.
    EXPECT_EQ(text(slip, "lblWalutaStr"), QStringLiteral("PLZ"));
    slip.SetBlankSheet(false);
    EXPECT_EQ(text(slip, "lblWalutaStr"), QStringLiteral("PLN"));

    slip.SetOption(PrzelewOpcja::Gwiazdki, false);
    slip.SetOption(PrzelewOpcja::DuzeLitery, true);
    slip.Date = 0;
    // FillSlip refills the cells from the model without choosing the print kind again. DuzeLitery
    // turns the payer's name to capitals.
    slip.FillSlip();
    EXPECT_EQ(text(slip, "lblKwotaStr"), QStringLiteral("1234,56"));
    EXPECT_EQ(text(slip, "lblNazwaZobowiazanegoStr"), QStringLiteral("JAN KOWALSKI"));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(memo(slip, QStringLiteral("lblDataStr%1").arg(n)), QString());
}

TEST(SlipModel, TheGapBetweenTwoPartsOfASheetIsTheSpacersHeight)
{
    TPrzelew slip;
    slip.SetNumber(PrzelewLiczba::Odstep, 12);
    slip.SetPrintKind(1);
    for (const char* spacer : { "lblOdstepStr1Str2", "lblOdstepStr3Str4" }) {
        TfrxComponent* gap = slip.Report().EngineReport()->FindObject(QLatin1String(spacer));
        ASSERT_NE(gap, nullptr) << spacer;
        // The spacer and the band holding it both take the gap in millimetres times fr1mm, so a
        // gap of 12 gives 12 mm between parts.
        EXPECT_DOUBLE_EQ(gap->Height, 12 * fr1mm);
        EXPECT_DOUBLE_EQ(gap->Parent()->Height, 12 * fr1mm);
    }
}

TEST(SlipAddress, TwoLinesOfFiftyFourCharacters)
{
    struct Case {
        const char* first;
        const char* second;
        const char* third;
        const char* fourth;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        // An office from the dictionary: its name, then street and town.
        { "Urząd Skarbowy Bolesławiec", "", "ul. Garncarska 10", "BOLESŁAWIEC", "Urząd Skarbowy Bolesławiec ",
          "ul. Garncarska 10 BOLESŁAWIEC" },
        // A street line behind a postal code loses the code.
        { "Jan", "Kowalski", "59-700 Garncarska 10", "Bolesławiec", "Jan Kowalski", "Garncarska 10 Bolesławiec" },
        // A first part broken with "-" is joined to the second, unless the
        // second starts with the first part's own letter.
        { "Kowal-", "ski", "Polna 1", "Kraków", "Kowalski", "Polna 1 Kraków" },
        { "Nowak-", "nowak", "Polna 1", "Kraków", "Nowak- nowak", "Polna 1 Kraków" },
        // A long street and town: the town drops its street prefix.
        { "Jan", "Kowalski", "Aleja Zasłużonych Budowniczych Miasta 112/40", "ul. Warszawa", "Jan Kowalski",
          "Aleja Zasłużonych Budowniczych Miasta 112/40 Warszawa" },
        // Street and town too long for one line: the street joins the name.
        { "Jan", "Kowalski", "Osiedle Tysiąclecia Państwa Polskiego 12", "Kędzierzyn-Koźle Zachodni",
          "Jan Kowalski Osiedle Tysiąclecia Państwa Polskiego 12", "Kędzierzyn-Koźle Zachodni" },
        // Too long for that: the word cut by the 55th character starts line 2.
        { "Przedsiębiorstwo Handlowo-Usługowe", "Kowalski i Wspólnicy", "Polna 1", "Kraków",
          "Przedsiębiorstwo Handlowo-Usługowe Kowalski i", "Wspólnicy Polna 1 Kraków" },
    };
    for (const Case& c : cases) {
        const QStringList lines = SplitAddressLines(QString::fromUtf8(c.first), QString::fromUtf8(c.second),
                                                    QString::fromUtf8(c.third), QString::fromUtf8(c.fourth));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].toStdString(), c.line1);
        EXPECT_EQ(lines[1].toStdString(), c.line2);
    }

    // Too long for two lines of whole words: split where the 55th character falls.
    const QString name = QStringLiteral("Fundacja Pomocy Dzieciom i Młodzieży Niepełnosprawnej w Regionie Dolnośląskim");
    const QStringList words = SplitAddressLines(name, QString(), QStringLiteral("ul. Długa 1"), QStringLiteral("Wrocław"));
    EXPECT_EQ(words[0], QStringLiteral("Fundacja Pomocy Dzieciom i Młodzieży Niepełnosprawnej"));
    EXPECT_EQ(words[1], QStringLiteral("w Regionie Dolnośląskim  ul. Długa 1 Wrocław"));

    // A name of 60 characters with no blank in its first 55 is cut after the 54th.
    const QString solid = QString(60, QLatin1Char('A'));
    const QStringList hard = SplitAddressLines(solid, QStringLiteral("B"), QStringLiteral("Polna 1"), QStringLiteral("Kraków"));
    EXPECT_EQ(hard[0], QString(54, QLatin1Char('A')));
    EXPECT_EQ(hard[1], QStringLiteral("AAAAAA B Polna 1 Kraków"));
}

TEST(SlipAddress, WordsAndWherePositionsStart)
{
    // Words are runs between any of the delimiter characters, so leading, trailing or doubled
    // delimiters add no words.
    EXPECT_EQ(WordCount(QStringLiteral("  ala ma  kota "), QStringLiteral(" ")), 3);
    EXPECT_EQ(WordCount(QString(), QStringLiteral(" ")), 0);
    EXPECT_EQ(WordCount(QStringLiteral("a,b;c"), QStringLiteral(",;")), 3);
    // WordPosition gives the 1-based position of the word's first character, or 0 when there is no
    // such word. In "  ala ma  kota ", "ala" starts at 3 and "kota" at 11.
    EXPECT_EQ(WordPosition(1, QStringLiteral("  ala ma  kota "), QStringLiteral(" ")), 3);
    EXPECT_EQ(WordPosition(3, QStringLiteral("  ala ma  kota "), QStringLiteral(" ")), 11);
    EXPECT_EQ(WordPosition(4, QStringLiteral("  ala ma  kota "), QStringLiteral(" ")), 0);
}

// ---------------------------------------------------------------- settings

class SlipWithDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<TdmBazaDanych>(dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
    }
    void addOffice(const QString& name, const QString& account)
    {
        // Adds one office to the office dictionary table with a fixed street and town. The account
        // goes into K3 and may be empty, which one test uses.
        QSqlQuery q(db->Database());
        q.prepare(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ADRES, MIASTO, K3, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) "
                                 "VALUES (?, ?, ?, ?, '', '', '')"));
        q.addBindValue(name);
        q.addBindValue(QStringLiteral("ul. Postępu 14"));
        q.addBindValue(QStringLiteral("WARSZAWA"));
        q.addBindValue(account);
        ASSERT_TRUE(q.exec());
    }
    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
};

TEST_F(SlipWithDatabase, SettingsWithTheirDefaultsAndTheCopiesOfEachPrintKind)
{
    TPrzelew slip;
    TDrukPrzelewWybor choice;
    // Cash is set false before loading to show that Load sets it back to true when nothing is
    // stored.
    choice.Cash = false;
    LoadSlipOptions(db.get(), slip, choice);
    EXPECT_EQ(choice.PrintKind, 0);
    EXPECT_TRUE(choice.Cash) << "\"Wpłata\" unless something else was stored";
    EXPECT_TRUE(slip.GetOption(PrzelewOpcja::ZadrukWP));
    EXPECT_TRUE(slip.GetOption(PrzelewOpcja::Gwiazdki));
    EXPECT_FALSE(slip.GetOption(PrzelewOpcja::Kosteczki));
    EXPECT_EQ(slip.GetField(PrzelewPole::FormatDaty), QStringLiteral("dd-mm-rrrr"));
    EXPECT_EQ(slip.GetNumber(PrzelewLiczba::MarginesLewy), 10);
    EXPECT_EQ(slip.GetNumber(PrzelewLiczba::Odstep), 5);
    EXPECT_EQ(slip.GetNumber(PrzelewLiczba::Egzemplarze), 4);
    EXPECT_EQ(slip.GetPartName(3), QStringLiteral("odbiorcy"));

    choice.PrintKind = 1;
    choice.Cash = false;
    slip.SetNumber(PrzelewLiczba::Egzemplarze, 1);
    slip.SetOption(PrzelewOpcja::Kosteczki, true);
    slip.SetField(PrzelewPole::FormatDaty, QStringLiteral("rrrr-mm-dd"));
    slip.SetPartName(0, QStringLiteral("banku"));
    SaveSlipOptions(db.get(), slip, choice);
    // The number of copies is stored per print kind, with suffix _2 for kind 1. Saving kind 1
    // therefore leaves kind 0's _1 key absent.
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukPrzelew_OpcIloscEgzemplarzy_2")), QStringLiteral("1"));
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukPrzelew_OpcIloscEgzemplarzy_1"), QStringLiteral("<none>")),
              QStringLiteral("<none>"));
    EXPECT_EQ(db->ReadSetting(QStringLiteral("frmDrukPrzelew_rbTypPrzelew")), QStringLiteral("1"));

    TPrzelew back;
    TDrukPrzelewWybor again;
    LoadSlipOptions(db.get(), back, again);
    EXPECT_EQ(again.PrintKind, 1);
    EXPECT_FALSE(again.Cash);
    EXPECT_EQ(back.GetNumber(PrzelewLiczba::Egzemplarze), 1);
    EXPECT_TRUE(back.GetOption(PrzelewOpcja::Kosteczki));
    EXPECT_EQ(back.GetField(PrzelewPole::FormatDaty), QStringLiteral("rrrr-mm-dd"));
    EXPECT_EQ(back.GetPartName(0), QStringLiteral("banku"));

    // Fewer than four stored part names leave the others empty.
    db->WriteSettingMemo(QStringLiteral("frmDrukPrzelew_OpcDlaKogo"), QStringLiteral("a\r\nb"));
    LoadSlipOptions(db.get(), back, again);
    EXPECT_EQ(back.GetPartName(1), QStringLiteral("b"));
    EXPECT_EQ(back.GetPartName(2), QString());
}

// ---------------------------------------------------------------- the slip of a set

class SlipOfASet : public SlipWithDatabase {
protected:
    void SetUp() override
    {
        SlipWithDatabase::SetUp();
        s = std::make_unique<PrintTestSet>(db.get());
    }
    // As the slip window does: its settings when it opens, then the slip.
    void prepare(TPrzelew& slip, bool cash = true)
    {
        TDrukPrzelewWybor choice;
        LoadSlipOptions(db.get(), slip, choice);
        choice.Cash = cash;
        PrepareSlip(slip, s->set, *s->pit37, choice);
    }
    std::unique_ptr<PrintTestSet> s;
};

TEST_F(SlipOfASet, TheTaxOfficeWithItsAccountThePayerAndTheAmountDue)
{
    // The office is matched by the name in the set's "urzad_skarbowy" value. Its account is stored
    // with blanks, which the slip's account cell shows removed.
    addOffice(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("37 1010 1010 0165 5522 2300 0000"));
    TPrzelew slip;
    prepare(slip);
    EXPECT_TRUE(s->services.messages.messages.isEmpty());
    // The recipient's first line ends in a blank because the office name takes the first place and
    // the second place is empty.
    EXPECT_EQ(slip.GetField(PrzelewPole::Odbiorca), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW "));
    EXPECT_EQ(slip.GetField(PrzelewPole::OdbiorcaCd), QStringLiteral("ul. Postępu 14 WARSZAWA"));
    EXPECT_EQ(text(slip, "lblRachunekStr", 2), QStringLiteral("37101010100165552223000000"));
    EXPECT_EQ(slip.GetField(PrzelewPole::Zobowiazany), QStringLiteral("Jan Kowalski"));
    // The payer's second line joins street, house number "/" flat number, then the town.
    EXPECT_EQ(slip.GetField(PrzelewPole::ZobowiazanyCd), QStringLiteral("Puławska 12/3 Warszawa"));
    EXPECT_EQ(text(slip, "lblNIPStr"), QStringLiteral("80010112345"));
    EXPECT_EQ(text(slip, "lblTypIdentyfStr"), QStringLiteral("P"));
    EXPECT_EQ(text(slip, "lblOkresStr"), QStringLiteral("17R  "));
    EXPECT_EQ(text(slip, "lblSymbolStr"), QStringLiteral("PIT-37"));
    const double due = s->pit37->FindCell(cells::PIT37::kom_pit37_do_zaplaty)->GetValueAsFloat();
    ASSERT_GT(due, 0);
    // The amount is the PIT-37's computed amount due, printed with two decimals and the "**"
    // prefix the default Gwiazdki option adds.
    EXPECT_EQ(slip.Amount(), due);
    EXPECT_EQ(text(slip, "lblKwotaStr"), QStringLiteral("**") + FormatFloatPattern(QStringLiteral("0.00"), due));

    // A transfer shows the payer's account, blanks left out.
    prepare(slip, false);
    EXPECT_EQ(text(slip, "lblSlownieStr"), QStringLiteral("12102010260000110201234567"));
    EXPECT_EQ(text(slip, "lblZnacznikPStr"), QStringLiteral("X"));

    // A NIP is of type "N".
    s->set.GetGlobalNode()->SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("5261040828"));
    prepare(slip);
    EXPECT_EQ(text(slip, "lblTypIdentyfStr"), QStringLiteral("N"));
}

TEST_F(SlipOfASet, AnOfficeOutsideTheDictionaryLeavesTheRecipientEmptyAndTellsTheUser)
{
    addOffice(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("37 1010 1010 0165 5522 2300 0000"));
    TPrzelew slip;
    prepare(slip);
    ASSERT_FALSE(slip.GetField(PrzelewPole::Odbiorca).isEmpty());

    // The next slip is of an office the dictionary does not know: nothing of
    // the earlier slip's recipient stays.
    s->set.GetGlobalNode()->SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("URZĄD SKARBOWY W NIGDZIE"));
    // Preparing the same slip again must clear the recipient's name, address and account left from
    // the first prepare.
    prepare(slip);
    for (int field : { int(PrzelewPole::Odbiorca), int(PrzelewPole::OdbiorcaCd), int(PrzelewPole::RachunekOdbiorcy) })
        EXPECT_EQ(slip.GetField(field), QString()) << field;
    EXPECT_EQ(text(slip, "lblRachunekStr", 4), QString());
    // Exactly one message is posted, and it names the office that was not found.
    ASSERT_EQ(s->services.messages.messages.size(), 1);
    EXPECT_EQ(s->services.messages.messages[0].text, SlipOfficeUnknownText(QStringLiteral("URZĄD SKARBOWY W NIGDZIE")));
    EXPECT_TRUE(s->services.messages.messages[0].text.contains(QStringLiteral("URZĄD SKARBOWY W NIGDZIE")));
    // The rest of the slip is filled.
    EXPECT_EQ(text(slip, "lblNIPStr"), QStringLiteral("80010112345"));
}

TEST_F(SlipOfASet, AnOfficeWithoutAnAccountLeavesTheRecipientEmptyAndTellsTheUser)
{
    addOffice(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QString());
    TPrzelew slip;
    // An office found without an account is treated like an unknown one: the recipient stays empty
    // and one message is posted.
    prepare(slip);
    EXPECT_EQ(slip.GetField(PrzelewPole::Odbiorca), QString());
    EXPECT_EQ(slip.GetField(PrzelewPole::RachunekOdbiorcy), QString());
    ASSERT_EQ(s->services.messages.messages.size(), 1);
    EXPECT_EQ(s->services.messages.messages[0].text,
              SlipOfficeWithoutAccountText(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW")));
}

TEST_F(SlipOfASet, TheJobPrintsAsManyPartsOrSheetsAsCopiesAsked)
{
    addOffice(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("37 1010 1010 0165 5522 2300 0000"));
    TPrzelew slip;
    slip.SetNumber(PrzelewLiczba::MarginesLewy, 12);
    struct Case {
        int kind;
        int copies;
        int pages;
    };
    // For kind 0, each copy is one part page, capped at the four parts, so 9 copies give 4 pages.
    // For kind 1, each copy is one sheet. Every page takes the slip's left margin of 12.
    for (const Case& c : { Case{ 0, 2, 2 }, Case{ 0, 4, 4 }, Case{ 0, 9, 4 }, Case{ 1, 1, 1 }, Case{ 1, 2, 2 } }) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", copies " << c.copies);
        TDrukZadanie job;
        slip.SetNumber(PrzelewLiczba::Egzemplarze, c.copies);
        TDrukPrzelewWybor choice;
        choice.PrintKind = c.kind;
        PrepareSlipJob(job, slip, s->set, *s->pit37, choice);
        job.Build(true);
        EXPECT_EQ(job.Pages().Count(), c.pages);
        EXPECT_EQ(job.Pages().Page(0)->LeftMargin, 12);
    }
}

TEST_F(SlipOfASet, BothPrintKindsPrintedToPdf)
{
    // The test is skipped when pdftotext cannot be found, since the text check needs it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler's tools are not installed";
    addOffice(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("37 1010 1010 0165 5522 2300 0000"));
    TPrzelew slip;
    for (int kind : { 0, 1 }) {
        TDrukZadanie job;
        TDrukPrzelewWybor choice;
        LoadSlipOptions(db.get(), slip, choice);
        choice.PrintKind = kind;
        // The print date is given as a day count. It is printed in the default dd-mm-rrrr format,
        // which the text check expects.
        choice.PrintDate = QDate(1899, 12, 30).daysTo(QDate(2018, 4, 20));
        PrepareSlipJob(job, slip, s->set, *s->pit37, choice);
        const QString file = zen::test::artefactDir(QStringLiteral("print")) + QStringLiteral("/przelew_%1.pdf").arg(kind + 1);
        QString error;
        ASSERT_TRUE(ExportPrintJobToPdf(job, file, &error)) << error.toStdString();
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), { file, QStringLiteral("-") });
        ASSERT_TRUE(p.waitForFinished(60000));
        // All whitespace is stripped from the extracted text, so the expected phrases are matched
        // with their words run together.
        QString out;
        for (QChar c : QString::fromUtf8(p.readAllStandardOutput()))
            if (!c.isSpace())
                out += c;
        EXPECT_TRUE(out.contains(QStringLiteral("Odcinekdlabankuzobowiązanego")));
        EXPECT_TRUE(out.contains(QStringLiteral("80010112345")));
        EXPECT_TRUE(out.contains(QStringLiteral("20-04-2018")));
        // The stamp box on the part for the payer's bank only.
        EXPECT_EQ(out.count(QStringLiteral("14.data,pieczęć,podpiszobowiązanego")), 1);
        QProcess ppm;
        // The first page is rendered to a PNG next to the PDF for inspection only; its result is
        // not checked.
        ppm.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                  { QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), file, file.chopped(4) });
        ppm.waitForFinished(60000);
    }
}

} // namespace
