// The wizard's income steps behind the income sources, walked from the main
// window's wizard tile as a user walks them: a pensioner's PIT-40A card with
// the surcharges and the art. 45 ust. 3c income, and a taxpayer's PIT-8C
// cards of parts D, E and F/G with other income and its monthly advances.
// Each return the walk builds is the same as the same amounts typed into the
// forms; the set saved and opened again walks to the same end. Every new
// step is photographed.
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PIT38.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "Typing.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString End = QStringLiteral("fmKreatorKrok_Koniec");

class IncomePath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder points at the temporary directory, so anything the code writes there
        // is removed with it; TearDown clears it again.
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        // Every dictionary name gets the same minimal XML document, so opening the database needs
        // no dictionary files.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        // The address goes in first so that the taxpayer row below can refer to it as ID_ADRES 1
        // in the freshly opened database; the surname of that row is the one start() gives the
        // wizard.
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Nowak', 'Józef', '45030312345', '45030312345', '1945-03-03', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        // The window and the walk both use the `modal` member, which is set here before the window
        // is built, so every modal question the shell asks goes through it.
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        // Making the window active lets the key and mouse events sent by QTest reach its controls.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        walk = std::make_unique<shelltest::WizardWalk>(*window, modal);
    }
    void TearDown() override
    {
        // Teardown runs in reverse order of use: the walk refers to the window, and the window was
        // built from the services.
        walk.reset();
        window.reset();
        // Pending events, including deferred deletions left by the window, run while the services
        // they may still use exist.
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    // Looks the form up anew on each call and returns nullptr when the set has no form of that
    // kind for that person; person 1 is the only one these tests use.
    TQvrReport* form(TFormKind kind, std::uint8_t person = 1) const
    {
        const TDeklaracjeLista& forms = walk->host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, person);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    void screenshot(const QString& name)
    {
        // Pending paint events are handled first so the grabbed image shows the state just
        // reached.
        QApplication::processEvents();
        const QString dir = zen::test::artefactDir(QStringLiteral("income_path"));
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    // From the wizard tile to the income sources, with no PIT-11.
    void start()
    {
        // A click at (10, 10) lands inside the new-set tile and opens the wizard.
        QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
        walk->startWizard(QStringLiteral("Nowak"), 0);
    }
    // Next over the steps of other kinds until the step of that frame name.
    void reach(const QString& frame) { ASSERT_TRUE(walk->nextUntil(frame, 30)); }
    // An opened set walked with Next to the end step and on to the forms.
    void walkToTheForms()
    {
        reach(End);
        walk->next();
        ASSERT_TRUE(walk->host()->FormsTabActive());
    }

    // Footer cells are left out; values are kept as strings, so a comparison after reopening needs
    // exact equality.
    static std::map<QString, QString> cellsOf(TQvrReport& report)
    {
        std::map<QString, QString> out;
        for (TQvrCustomCell* c : report.CellList())
            if (c->ValueKind != TQvrValueKind::Footer)
                out[c->Name()] = c->GetValueAsString();
        return out;
    }
    // The same amounts typed into a form of the kind in a set of the active
    // declarations: its calculated cells.
    static std::map<QString, double> typed(TFormKind kind, const zen::test::TypedAmounts& amounts,
                                           const QStringList& boxes = {})
    {
        zen::test::CalcSet set;
        const int index = set.store.Forms().AddForm(kind, 1, nullptr);
        TQvrReport& report = *set.store.Forms().GetForm(index);
        // LoadData runs before any cell is touched, so the ticks and amounts go into a loaded
        // form.
        report.LoadData();
        for (const QString& box : boxes)
            report.FindCell(box)->SetValueAsBoolean(true);
        zen::test::TypeAmounts(report, amounts);
        std::map<QString, double> out;
        for (TQvrCustomCell* c : report.CellList())
            if (c->CellType == etCalculated)
                out[c->Name()] = c->GetValueAsFloat();
        return out;
    }
    static void expectCalculatedCellsEqual(TQvrReport& walked, const std::map<QString, double>& typedCells)
    {
        // Each typed cell is looked up by name in the walked form; the count must pass 10 so that
        // an empty or nearly empty map cannot pass without comparing anything.
        int compared = 0;
        for (const auto& [name, value] : typedCells) {
            EXPECT_DOUBLE_EQ(walked.FindCell(name)->GetValueAsFloat(), value) << name.toStdString();
            ++compared;
        }
        EXPECT_GT(compared, 10);
    }

    // Declared first and so destroyed last, after every object that used its path.
    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    // Outlives the window, which refers to it through the services.
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::unique_ptr<shelltest::WizardWalk> walk;
};

} // namespace

// A pensioner with a PIT-40A that shows tax to pay, allowances, a health
// contribution and a refund of it, surcharges of his own and income under
// art. 45 ust. 3c: the PIT-37 the walk builds is the typed one.
TEST_F(IncomePath, APensionerWithAPit40A)
{
    using namespace cells::PIT37;
    start();
    // One PIT-40A/11A card; with no PIT-11 the first step after the sources is that card.
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11A"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit40A_11A"));
    // The return already exists when the first card is shown, so each amount typed below lands in
    // it at once.
    ASSERT_NE(form(FormKind::PIT37), nullptr);
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Przepisz PIT-40A/11A"));
    // The step stays incomplete until one of the two versions is chosen, which the click below
    // does.
    EXPECT_FALSE(walk->host()->Steps().IsCurrentComplete()) << "Next waits for the version";
    screenshot(QStringLiteral("01_pension_card_new"));
    // Choosing PIT-40A puts its version of the fields on the card, among them the amount to pay
    // and the advance computed from it.
    walk->click(QStringLiteral("kre_Pit40A_11A_ster_czy_pit40A"));
    const QString p = QStringLiteral("kre_Pit40A_11A_");
    walk->type(p + "kom_pit36_37_emerytury_przychod", QStringLiteral("36000"));
    walk->type(p + "kom_pit36_37_emerytury_zaliczka", QStringLiteral("3200"));
    walk->type(p + "ster_pit36_37_DO_ZAPLATY", QStringLiteral("150"));
    walk->type(p + "kom_pit36_37_zasilki_przychod", QStringLiteral("1200"));
    walk->type(p + "kom_pit36_37_zasilki_zaliczka", QStringLiteral("216"));
    walk->type(p + "kom_pit36_37_skladka_zdrowotna_art27b", QStringLiteral("2400"));
    walk->type(p + "kom_pit36_37_zwrot_skladki_zdrowotnej_organ_rentowy", QStringLiteral("80"));
    // The advance is derived: 3200 of advances plus 150 to pay gives 3350, and the same 3350 is
    // already in the PIT-37.
    auto* advance = walk->control<QDoubleSpinBox>(p + "kom_pit36_37_emerytury_zaliczka_art_34_ust_7");
    ASSERT_NE(advance, nullptr);
    EXPECT_TRUE(advance->isVisible());
    EXPECT_DOUBLE_EQ(advance->value(), 3350);
    EXPECT_DOUBLE_EQ(form(FormKind::PIT37)->FindCell(kom_pit37_doch_zaliczka_emerytury)->GetValueAsFloat(), 3350);
    screenshot(QStringLiteral("02_pension_card_pit40A"));

    reach(QStringLiteral("fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu"));
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("kre_DoliczeniaDoPodatkuRyczaltu_lab_pit36_37_doliczenie_do_podatku"))
                  ->text(),
              QStringLiteral("Kwota doliczeń:"));
    // The 250 typed here adds to the 80 of health contribution refunded on the card: 250 + 80 =
    // 330 of surcharges in the PIT-37.
    walk->type(QStringLiteral("kre_DoliczeniaDoPodatkuRyczaltu_kom_pit36_37_doliczenie_do_podatku"), QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(form(FormKind::PIT37)->FindCell(kom_pit37_doliczenie_do_podatku)->GetValueAsFloat(), 330);
    screenshot(QStringLiteral("03_surcharges_pit37"));

    reach(QStringLiteral("fmKreatorKrok_InformacjaDochodyArt45Ust3c"));
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("kre_InformacjaDochodyArt45Ust3c_lab_pit37_informacja_dochod_art45_ust3c"))
                  ->text(),
              QStringLiteral("Kwota dochodów"));
    walk->type(QStringLiteral("kre_InformacjaDochodyArt45Ust3c_kom_pit37_informacja_dochod_art45_ust3c"),
               QStringLiteral("1000"));
    screenshot(QStringLiteral("04_income_information_pit37"));
    reach(End);
    screenshot(QStringLiteral("05_pensioner_end"));
    walk->next();
    ASSERT_TRUE(walk->host()->FormsTabActive());

    TQvrReport& pit37 = *form(FormKind::PIT37);
    // The information amount is carried over as typed, not recalculated.
    EXPECT_DOUBLE_EQ(pit37.FindCell(kom_pit37_informacja_dochod_art45_ust3c)->GetValueAsFloat(), 1000);
    // Benefits go in as other income with their advance, the health contribution as
    // kom_pit37_ub_zdr, and the typed form gets the same first filing method ticked.
    expectCalculatedCellsEqual(pit37, typed(FormKind::PIT37, {{kom_pit37_doch_przych_emerytury, 36000},
                                                              {kom_pit37_doch_zaliczka_emerytury, 3350},
                                                              {kom_pit37_doch_przych_inne, 1200},
                                                              {kom_pit37_doch_zaliczka_inne, 216},
                                                              {kom_pit37_ub_zdr, 2400},
                                                              {kom_pit37_doliczenie_do_podatku, 330},
                                                              {kom_pit37_informacja_dochod_art45_ust3c, 1000}},
                                                        {kom_pit37_sposob_1}));

    // A snapshot of every non-footer value taken before saving; the reopened set must walk back to
    // the very same strings.
    const std::map<QString, QString> before = cellsOf(pit37);
    walk->saveAndReopen(QStringLiteral("Nowak emerytura 2017"));
    walkToTheForms();
    EXPECT_EQ(cellsOf(*form(FormKind::PIT37)), before);
}

// A taxpayer with a PIT-8C of each part and other income: part D makes the
// return a PIT-36, parts F and G a PIT-38; part E's taxes are capped at
// 3800 over both cards; the other income adds its revenue, costs, advance
// and a monthly advance. Both returns are the typed ones.
TEST_F(IncomePath, ATaxpayerWithPit8CCardsAndOtherIncome)
{
    start();
    // Other income is ticked besides the card counts, which later brings in the income amounts
    // step.
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_37_inne"));
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit8C_czD"), 1);
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit8C_czE"), 2);
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit8C_czFG"), 1);
    walk->next();

    // The part D card comes first, and both returns already exist while no PIT-37 has been made.
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit8C_czD"));
    ASSERT_NE(form(FormKind::PIT36), nullptr);
    ASSERT_NE(form(FormKind::PIT38), nullptr);
    EXPECT_EQ(form(FormKind::PIT37), nullptr);
    const QString d = QStringLiteral("kre_Pit8C_czD_kom_pit36_37_");
    // The kind of income is text, so it is set on the line edit directly rather than typed as an
    // amount.
    walk->control<QLineEdit>(d + "inne_przychod_rodzaj_1")->setText(QStringLiteral("nagroda"));
    walk->type(d + "inne_przychod_1", QStringLiteral("1500"));
    walk->type(d + "inne_przychod_2", QStringLiteral("500"));
    // The total is the sum of both amounts: 1500 + 500 = 2000.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(d + "inne_przychod_razem")->value(), 2000);
    screenshot(QStringLiteral("11_pit8c_part_d"));
    walk->next();

    const QString e = QStringLiteral("kre_Pit8C_czE_kom_pit38_");
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit8C_czE"));
    walk->type(e + "kwota_wyplacona", QStringLiteral("20000"));
    walk->type(e + "kwota_wolna_od_podatku", QStringLiteral("3000"));
    walk->type(e + "zaliczka", QStringLiteral("100"));
    walk->next();
    // The same step is shown for the second part E card; its caption carries the card number.
    ASSERT_EQ(walk->step()->GetStepCaption(), QStringLiteral("PIT-8C cz.E (2)"));
    walk->type(e + "kwota_wyplacona", QStringLiteral("10000"));
    walk->type(e + "kwota_wolna_od_podatku", QStringLiteral("1500"));
    walk->type(e + "zaliczka", QStringLiteral("50"));
    // The tax-free amounts of both cards add to 3000 + 1500 = 4500 and are held at 3800. Revenue
    // after that is 20000 + 10000 - 3800 = 26200.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(QStringLiteral("kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma_ogr"))
                         ->value(),
                     3800);
    EXPECT_DOUBLE_EQ(
        walk->control<QDoubleSpinBox>(QStringLiteral("kre_Pit8C_czE_ster_pit38_kwota_przychodu_po_obliczeniach"))->value(),
        26200);
    screenshot(QStringLiteral("12_pit8c_part_e"));
    walk->next();

    const QString fg = QStringLiteral("kre_Pit8C_czFG_kom_pit38_");
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit8C_czFG"));
    // The F/G card belongs to the PIT-38 even though the walk came to it from PIT-36 cards.
    EXPECT_EQ(walk->step()->FormKind, FormKind::PIT38);
    walk->type(fg + "zbycie_papierow_przychod", QStringLiteral("12000"));
    walk->type(fg + "zbycie_papierow_koszt", QStringLiteral("9000"));
    walk->type(fg + "zbycie_akcji_przychod", QStringLiteral("1000"));
    walk->type(fg + "zbycie_akcji_koszt", QStringLiteral("1500"));
    walk->type(fg + "odplatne_zbycie_papierow_wartosciowych_przychod", QStringLiteral("300"));
    walk->type(fg + "odplatne_zbycie_papierow_wartosciowych_koszt", QStringLiteral("100"));
    // The total is (12000 - 9000) + (1000 - 1500) = 2500; the 300 and 100 pair is not in it and
    // reaches the PIT-38 as other revenue and costs.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(fg + "razem_dochod")->value(), 2500);
    screenshot(QStringLiteral("13_pit8c_parts_f_g"));

    reach(QStringLiteral("fmKreatorKrok_KwotyPrzychodow"));
    const QString k = QStringLiteral("kre_KwotyPrzychodow_");
    EXPECT_EQ(walk->control<QLabel>(k + "lab_pit36_37_doch_inne")->text(),
              QStringLiteral("Przychody z innych źródeł dla PIT-36:"));
    // With a PIT-36 in the set the business panel shows and the rental panel stays hidden.
    EXPECT_TRUE(walk->control<QFrame>(k + "pan_pit36_doch_dzialanosc")->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(k + "pan_pit36_doch_najem")->isVisible());
    walk->type(k + "kom_pit36_37_doch_przych_inne", QStringLiteral("8000"));
    walk->type(k + "kom_pit36_37_doch_koszt_inne", QStringLiteral("500"));
    walk->type(k + "kom_pit36_37_doch_zaliczka_inne", QStringLiteral("1200"));
    // This 100 appears in the PIT-36 both as that tax and as the business advance, and it counts
    // toward the advances paid.
    walk->type(k + "kom_pit36_36L_podatek_art44_ust1_1a_7_3", QStringLiteral("100"));
    screenshot(QStringLiteral("14_other_income"));

    reach(QStringLiteral("fmKreatorKrok_StawkaPodatkuPit38"));
    {
        const QString r = QStringLiteral("kre_StawkaPodatkuPit38_");
        EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Stawka podatku"));
        // Only the taxpayer's rate panel shows, not the spouse's one.
        EXPECT_TRUE(walk->control<QFrame>(r + "pan_pit38_wysokosc_stawki_pod")->isVisible());
        EXPECT_FALSE(walk->control<QFrame>(r + "pan_pit38_wysokosc_stawki_malz")->isVisible());
        // Nothing is typed on this step: 19 is the rate the step starts with, and the same 19 must
        // be the value the combo keeps.
        EXPECT_DOUBLE_EQ(walk->amount(r + "kom_pit38_wysokosc_stawki_pod"), 19);
        EXPECT_DOUBLE_EQ(walk->control<TTorvanComboFloat>(r + "kom_pit38_wysokosc_stawki_pod")->RestrictedValue(), 19)
            << "the rate shown is the rate kept";
        screenshot(QStringLiteral("14a_pit38_rate"));
    }

    // The surcharges step from the pension walk now serves the PIT-36.
    reach(QStringLiteral("fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu"));
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("kre_DoliczeniaDoPodatkuRyczaltu_lab_pit36_37_doliczenie_do_podatku"))
                  ->text(),
              QStringLiteral("Kwota doliczeń:"));
    screenshot(QStringLiteral("15_surcharges_pit36"));
    reach(QStringLiteral("fmKreatorKrok_InformacjaDochodyArt45Ust3c"));
    const QString i = QStringLiteral("kre_InformacjaDochodyArt45Ust3c_");
    // With two returns the step asks for one amount for each, and each amount goes to its own
    // return.
    EXPECT_EQ(walk->control<QLabel>(i + "lab_pit36_informacja_dochod_art45_ust3c")->text(),
              QStringLiteral("Podaj dane dla PIT-36"));
    EXPECT_EQ(walk->control<QLabel>(i + "lab_pit38_informacja_dochod_art45_ust3c_pod")->text(),
              QStringLiteral("Podaj dane dla PIT-38"));
    walk->type(i + "kom_pit36_informacja_dochod_art45_ust3c", QStringLiteral("500"));
    walk->type(i + "kom_pit38_informacja_dochod_art45_ust3c_pod", QStringLiteral("700"));
    screenshot(QStringLiteral("16_income_information_pit36_pit38"));
    reach(End);
    walk->next();
    ASSERT_TRUE(walk->host()->FormsTabActive());

    {
        using namespace cells::PIT36;
        // The other revenue is the part D total, the part E revenue after the cap and the other
        // income: 2000 + 26200 + 8000 = 36200. The advances are 1200 + 100 + 50 = 1350; with the
        // 100 of business advance the advances paid come to 1450.
        expectCalculatedCellsEqual(*form(FormKind::PIT36),
                                   typed(FormKind::PIT36, {{kom_pit36_doch_przych_inne, 36200},
                                                           {kom_pit36_doch_koszt_inne, 500},
                                                           {kom_pit36_doch_zaliczka_inne, 1350},
                                                           {kom_pit36_podatek_art44_ust1_1a_7_3, 100},
                                                           {kom_pit36_doch_dzialanosc_zaliczka, 100},
                                                           {kom_pit36_informacja_dochod_art45_ust3c, 500},
                                                           // The advances-paid step takes the advances due.
                                                           {kom_pit36_suma_wp_zaliczek, 1450}},
                                                          {kom_pit36_sposob_1}));
    }
    {
        using namespace cells::PIT38;
        // The PIT-8C revenue is 12000 + 1000 = 13000 and the costs are 9000 + 1500 = 10500.
        expectCalculatedCellsEqual(*form(FormKind::PIT38), typed(FormKind::PIT38, {{kom_pit38_przy_pit8c, 13000},
                                                                                   {kom_pit38_koszt_pit8c, 10500},
                                                                                   {kom_pit38_przy_inne, 300},
                                                                                   {kom_pit38_koszt_inne, 100},
                                                                                   {kom_pit38_stawka_podatku, 19},
                                                                                   {kom_pit38_informacja_dochod_art45_ust3c,
                                                                                    700}}));
        // 2 700 of income at 19 %: the rate step gave the return its tax.
        EXPECT_DOUBLE_EQ(form(FormKind::PIT38)->FindCell(kom_pit38_stawka_podatku)->GetValueAsFloat(), 19);
        // (13000 - 10500) + (300 - 100) = 2700 of income, and 19 % of 2700 is 513.
        EXPECT_DOUBLE_EQ(form(FormKind::PIT38)->FindCell(kom_pit38_podatek)->GetValueAsFloat(), 513);
    }

    // The identity comes with the form shown on the forms tab: both shown.
    walk->host()->ShowReport(form(FormKind::PIT38));
    // Both snapshots are taken while the PIT-38 is shown, and the comparison after reopening uses
    // the same showing.
    const std::map<QString, QString> pit36 = cellsOf(*form(FormKind::PIT36));
    const std::map<QString, QString> pit38 = cellsOf(*form(FormKind::PIT38));
    walk->saveAndReopen(QStringLiteral("Nowak PIT-8C 2017"));
    walkToTheForms();
    // The same form is shown again before comparing, so both snapshots are taken under like
    // conditions.
    walk->host()->ShowReport(form(FormKind::PIT38));
    EXPECT_EQ(cellsOf(*form(FormKind::PIT36)), pit36);
    EXPECT_EQ(cellsOf(*form(FormKind::PIT38)), pit38);
}

// A removed pension card leaves the return: after "Tak" the wizard moves on
// from the income sources to the PIT-11 card (unlike a removed PIT-11), and
// the pension, its advance and the refunded health contribution (a
// surcharge) are gone from the PIT-37.
TEST_F(IncomePath, ARemovedPensionCardLeavesTheReturn)
{
    using namespace cells::PIT37;
    start();
    // A PIT-11 and a PIT-11A card; the PIT-11 comes first in the walk.
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11"), 1);
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11A"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    walk->type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("10000"));
    reach(QStringLiteral("fmKreatorKrok_Pit40A_11A"));
    walk->click(QStringLiteral("kre_Pit40A_11A_ster_czy_pit11A"));
    walk->type(QStringLiteral("kre_Pit40A_11A_kom_pit36_37_emerytury_przychod"), QStringLiteral("20000"));
    walk->type(QStringLiteral("kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka"), QStringLiteral("1500"));
    walk->type(QStringLiteral("kre_Pit40A_11A_kom_pit36_37_zwrot_skladki_zdrowotnej_organ_rentowy"), QStringLiteral("80"));
    TQvrReport* pit37 = form(FormKind::PIT37);
    EXPECT_DOUBLE_EQ(pit37->FindCell(kom_pit37_doch_przych_emerytury)->GetValueAsFloat(), 20000);
    EXPECT_DOUBLE_EQ(pit37->FindCell(kom_pit37_doliczenie_do_podatku)->GetValueAsFloat(), 80);

    // The remove-card button keeps its own name on this step; the question it asks is answered yes
    // through the modal member.
    walk->click(QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"));
    // The first message asked is the confirmation of the removal.
    EXPECT_EQ(services->messages.texts().value(0), QStringLiteral("Czy na pewno chcesz usunąć tę kartę?"));
    EXPECT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11")) << "the wizard moved on from the sources";
    // FindStep returning -1 means that no pension card step is left in the walk.
    EXPECT_EQ(walk->host()->Steps().FindStep(QStringLiteral("fmKreatorKrok_Pit40A_11A"), 1, 0, 0), -1);
    // The form is looked up again instead of reusing the pointer taken before the removal.
    pit37 = form(FormKind::PIT37);
    ASSERT_NE(pit37, nullptr);
    // The PIT-11 income stays, while the pension revenue, its advance and the 80 of surcharge all
    // fall to 0.
    EXPECT_DOUBLE_EQ(pit37->FindCell(kom_pit37_doch_przych_praca)->GetValueAsFloat(), 10000);
    EXPECT_DOUBLE_EQ(pit37->FindCell(kom_pit37_doch_przych_emerytury)->GetValueAsFloat(), 0);
    EXPECT_DOUBLE_EQ(pit37->FindCell(kom_pit37_doch_zaliczka_emerytury)->GetValueAsFloat(), 0);
    EXPECT_DOUBLE_EQ(pit37->FindCell(kom_pit37_doliczenie_do_podatku)->GetValueAsFloat(), 0);
}
