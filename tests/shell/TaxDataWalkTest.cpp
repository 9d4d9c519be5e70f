// A taxpayer with a PIT-8C of every part and a housing relief carried from
// earlier years, walked from the main window's wizard tile as a user walks
// it: part D makes the return a PIT-36 and parts F and G a PIT-38; the
// housing relief fills a PIT/D and a PIT-2K of the PIT-36; the tax steps of
// the PIT-36 take the advances paid, the monthly interest and the advances
// due on income from abroad. The returns and annexes are those that the same
// amounts typed into the forms give, and the set saved and opened again
// walks to the same end. Also the donee card's postal-code list, which fills
// the donee's address.
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PIT38.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanCombo.h"
#include "Typing.h"
#include "MainWindowWalkFixture.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKodyPocztBrow_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

// The name of the wizard's last step; both tests walk to it with reach, and the first then steps
// past it with next() to land on the forms tab.
const QString End = QStringLiteral("fmKreatorKrok_Koniec");

// Both tests share these helpers: they find forms and annexes in the set the walk has open, save
// screenshots, walk to a named step, and flatten the returns' cells into one map for comparing.
class TaxDataWalk : public shelltest::MainWindowWalkFixture {
protected:
    // Opens the program with one person in it, the one both tests then pick by surname in
    // startWizard.
    void SetUp() override { openProgram({{"Nowak", "Józef", "45030312345", "1945-03-03"}}); }

    // Looks up the form of a kind for a person, the first one by default. It gives nullptr when
    // IndexOfForm finds none, so the tests can assert that a form is absent (the PIT-37 after part
    // D) as well as present.
    TQvrReport* form(TFormKind kind, std::uint8_t person = 1) const
    {
        const TDeklaracjeLista& forms = walk->host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, person);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    // Annexes are looked up only under the PIT-36, with the same Find(kind, 1, 0) arguments that
    // expectSameAsTyped uses when it adds them. The result is nullptr when there is no PIT-36 or
    // it has no annex of that kind.
    TQvrReport* annex(TFormKind kind) const
    {
        TQvrReport* pit36 = form(FormKind::PIT36);
        const int i = pit36 ? pit36->Annexes()->Find(kind, 1, 0) : -1;
        return i < 0 ? nullptr : pit36->Annexes()->GetItem(i);
    }
    // Pending events are processed first so the window is repainted before it is grabbed. Each PNG
    // is named after its step and goes to the artefact folder "tax_data_walk".
    void screenshot(const QString& name)
    {
        QApplication::processEvents();
        window->grab().save(QDir(zen::test::artefactDir(QStringLiteral("tax_data_walk"))).filePath(name + QStringLiteral(".png")));
    }
    // Asserts that nextUntil walks the wizard forward to the named step.
    void reach(const QString& frame) { ASSERT_TRUE(walk->nextUntil(frame, 30)); }

    // Maps each cell's name to its string value, skipping Footer cells. A null report gives an
    // empty map, so a missing form adds no entries rather than failing here.
    static std::map<QString, QString> cellsOf(TQvrReport* report)
    {
        std::map<QString, QString> out;
        if (report)
            for (TQvrCustomCell* c : report->CellList())
                if (c->ValueKind != TQvrValueKind::Footer)
                    out[c->Name()] = c->GetValueAsString();
        return out;
    }
    // Merges the cells of both returns and both PIT-36 annexes into one ordered map. Each name is
    // prefixed with its report, so a cell name shared by two reports keeps two entries. Comparing
    // two snapshots with == then checks every name and value pair.
    std::map<QString, QString> snapshot() const
    {
        std::map<QString, QString> out;
        const std::pair<const char*, TQvrReport*> reports[] = {{"PIT-36:", form(FormKind::PIT36)},
                                                                {"PIT-38:", form(FormKind::PIT38)},
                                                                {"PIT/D:", annex(FormKind::PITD)},
                                                                {"PIT-2K:", annex(FormKind::PIT2K)}};
        for (const auto& [prefix, report] : reports)
            for (const auto& [name, value] : cellsOf(report))
                out[QLatin1String(prefix) + name] = value;
        return out;
    }

};

// The same amounts typed into a PIT-36 with a PIT/D and a PIT-2K and into a
// PIT-38, as the form editor types them: every calculated cell of each is
// the walked one.
void expectSameAsTyped(const std::function<TQvrReport*(TFormKind)>& walked, const zen::test::TypedAmounts& pit36,
                       const zen::test::TypedAmounts& pitD, const zen::test::TypedAmounts& pit2K,
                       const zen::test::TypedAmounts& pit38)
{
    // The typed set lives in its own store, apart from the walked window, so its values come only
    // from the amounts typed below.
    zen::test::CalcSet set;
    TDeklaracjeLista& forms = set.store.Forms();
    const int i36 = forms.AddForm(FormKind::PIT36, 1, nullptr);
    TQvrReport& typed36 = *forms.GetForm(i36);
    typed36.LoadData();
    // The PIT/D and the PIT-2K are added under the PIT-36's index, as the walk's annexes hang
    // under its PIT-36.
    TQvrReport& typedD = *typed36.Annexes()->GetItem(forms.AddAnnex(i36, FormKind::PITD, 1, nullptr, 0));
    TQvrReport& typed2K = *typed36.Annexes()->GetItem(forms.AddAnnex(i36, FormKind::PIT2K, 1, nullptr, 0));
    const int i38 = forms.AddForm(FormKind::PIT38, 1, nullptr);
    TQvrReport& typed38 = *forms.GetForm(i38);
    typed38.LoadData();
    zen::test::TypeAmounts(typedD, pitD);
    zen::test::TypeAmounts(typed2K, pit2K);
    // The PIT-36 gets the tick kom_pit36_sposob_1 before its amounts are typed, and its annexes
    // are typed before the PIT-36 itself.
    zen::test::TypeTick(typed36, cells::PIT36::kom_pit36_sposob_1);
    zen::test::TypeAmounts(typed36, pit36);
    zen::test::TypeAmounts(typed38, pit38);
    // Counts the cells actually compared. The check at the end fails if 60 or fewer were compared,
    // so a change that left few calculated cells cannot pass by comparing almost nothing.
    int compared = 0;
    const std::pair<TFormKind, TQvrReport*> pairs[] = {{FormKind::PIT36, &typed36},
                                                        {FormKind::PITD, &typedD},
                                                        {FormKind::PIT2K, &typed2K},
                                                        {FormKind::PIT38, &typed38}};
    for (const auto& [kind, same] : pairs) {
        TQvrReport* w = walked(kind);
        // An ASSERT here returns from this function, so one missing walked report ends the
        // comparison; it is labelled with the form's display name.
        ASSERT_NE(w, nullptr) << FormDisplayNames[kind].toStdString();
        for (TQvrCustomCell* c : same->CellList()) {
            // Only calculated cells are compared, and any whose name contains "procent" is
            // skipped. Typed input cells are equal by construction.
            if (c->CellType != etCalculated || c->Name().contains(QLatin1String("procent")))
                continue;
            // Values are compared as strings, so the walked and typed cells must agree in
            // formatting as well as in amount.
            EXPECT_EQ(w->FindCell(c->Name())->GetValueAsString(), c->GetValueAsString())
                << FormDisplayNames[kind].toStdString() << " " << c->Name().toStdString();
            ++compared;
        }
    }
    EXPECT_GT(compared, 60);
}

} // namespace

TEST_F(TaxDataWalk, APit8CTaxpayerWithAHousingReliefAndThePit36TaxData)
{
    // A click at (10, 10) inside the new-set panel starts a new set from the start tile.
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk->startWizard(QStringLiteral("Nowak"), 0);
    // One PIT-8C for each of part D, part E and parts F-G; after next() the wizard shows one step
    // per part, in that order.
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit8C_czD"), 1);
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit8C_czE"), 1);
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit8C_czFG"), 1);
    walk->next();

    // The forms are created by the time the first part step is shown: a PIT-36 and a PIT-38, and
    // no PIT-37.
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit8C_czD"));
    ASSERT_NE(form(FormKind::PIT36), nullptr) << "part D is declared on a PIT-36";
    ASSERT_NE(form(FormKind::PIT38), nullptr) << "parts F and G on a PIT-38";
    EXPECT_EQ(form(FormKind::PIT37), nullptr);
    const QString d = QStringLiteral("kre_Pit8C_czD_kom_pit36_37_");
    // The kind of income is text, so it is set directly; amounts go through type().
    walk->control<QLineEdit>(d + "inne_przychod_rodzaj_1")->setText(QStringLiteral("nagroda"));
    walk->type(d + "inne_przychod_1", QStringLiteral("1500"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit8C_czE"));
    const QString e = QStringLiteral("kre_Pit8C_czE_kom_pit38_");
    // Part E: 20000 paid less 3000 free of tax leaves 17000, which with part D's 1500 gives the
    // 18500 expected in kom_pit36_doch_przych_inne, and the 100 advance gives
    // kom_pit36_doch_zaliczka_inne.
    walk->type(e + "kwota_wyplacona", QStringLiteral("20000"));
    walk->type(e + "kwota_wolna_od_podatku", QStringLiteral("3000"));
    walk->type(e + "zaliczka", QStringLiteral("100"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit8C_czFG"));
    const QString fg = QStringLiteral("kre_Pit8C_czFG_kom_pit38_");
    // Parts F-G: 12000 income and 9000 costs, expected in the PIT-38 as kom_pit38_przy_pit8c and
    // kom_pit38_koszt_pit8c, with a rate of 19.
    walk->type(fg + "zbycie_papierow_przychod", QStringLiteral("12000"));
    walk->type(fg + "zbycie_papierow_koszt", QStringLiteral("9000"));

    reach(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen"));
    // Ticking both sources and stepping on must hang a PIT/D and a PIT-2K under the PIT-36.
    walk->click(QStringLiteral("kre_ZrodlaUlgOdliczen_ster_podatek_oszczednosci"));
    walk->click(QStringLiteral("kre_ZrodlaUlgOdliczen_ster_podatek_ulga_odsetkowa"));
    walk->next();
    ASSERT_NE(annex(FormKind::PITD), nullptr) << "the housing relief goes with the PIT-36";
    ASSERT_NE(annex(FormKind::PIT2K), nullptr);
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdDochodu"));
    walk->type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_kwota_odsetek"), QStringLiteral("2400"));
    walk->type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_prawa_nabyte_kwota2"), QStringLiteral("1800"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdPodatku"));
    // These controls on the from-tax step keep the from-income step's prefix. The 700 typed into
    // the razem_... control is compared below with the cell
    // kom_pitD_odliczenie_podatku_podatnik_pit36_37.
    walk->type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_odliczenia_lata_ub"), QStringLiteral("1500"));
    walk->type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_razem_odliczenia_od_podatku_pit36_37"),
               QStringLiteral("700"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_RodzajInwestycji"));
    walk->click(QStringLiteral("kre_RodzajInwestycji_kom_pit2K_rodz_inwest_budowa"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa"));
    walk->type(QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota1"), QStringLiteral("250000"));

    // The advances paid: the advances due of the PIT-36 (part E's), or the
    // amount paid.
    reach(QStringLiteral("fmKreatorKrok_SumaZaliczek"));
    // The step's caption and panels are checked before anything is typed.
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Wpłacone zaliczki"));
    const QString s = QStringLiteral("fmKreatorKrok_SumaZaliczek_");
    EXPECT_FALSE(walk->control<QFrame>(s + "pan_pit36L_suma_wp_zaliczek")->isVisible());
    // The from-declaration amount is the PIT-36's kom_pit36_suma_zaliczek, which is part E's 100
    // advance.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(s + "ster_pit36_suma_zaliczek_z_deklaracji")->value(),
                     form(FormKind::PIT36)->FindCell(cells::PIT36::kom_pit36_suma_zaliczek)->GetValueAsFloat());
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(s + "ster_pit36_suma_zaliczek_z_deklaracji")->value(), 100);
    // The from-declaration choice starts checked, with the paid-amount edit hidden. Choosing the
    // paid amount shows the edit, and the 80 typed there must reach kom_pit36_suma_wp_zaliczek.
    EXPECT_TRUE(walk->control<QRadioButton>(s + "ster_pit36_suma_zaliczek_z_deklaracji_czy")->isChecked());
    EXPECT_FALSE(walk->control<QWidget>(s + "kom_pit36_suma_wp_zaliczek")->isVisible());
    walk->click(s + "ster_pit36_suma_wp_zaliczek_czy");
    EXPECT_TRUE(walk->control<QWidget>(s + "kom_pit36_suma_wp_zaliczek")->isVisible());
    walk->type(s + "kom_pit36_suma_wp_zaliczek", QStringLiteral("80"));
    screenshot(QStringLiteral("01_advances_paid"));

    reach(QStringLiteral("fmKreatorKrok_PozostaleDane"));
    const QString o = QStringLiteral("kre_PozostaleDane_");
    // The two ticks on this step add two steps that follow in this order: the accrued interest and
    // the foreign advances.
    EXPECT_TRUE(walk->control<QFrame>(o + "pan_pit36_pozostale_dane")->isVisible());
    walk->click(o + "ster_pit36_36L_odsetki_naliczone");
    walk->click(o + "ster_pit36_36L_nalezne_zaliczki_zagranica");
    screenshot(QStringLiteral("02_other_data"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdsetkiNaliczone"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Naliczone odsetki"));
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_OdsetkiNaliczone_pan_pit36L_podatek_art22e"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_OdsetkiNaliczone_pan_pit36_podatek_art22e_malz"))->isVisible());
    // The 50 must reach the PIT-36 cell of the same name, checked after the walk.
    walk->type(QStringLiteral("kre_OdsetkiNaliczone_kom_pit36_podatek_art22e_3"), QStringLiteral("50"));
    screenshot(QStringLiteral("03_accrued_interest"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_NalezneZaliczkiZagr"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Zaliczki zagraniczne"));
    // The 300 typed here is compared below with the typed PIT-36 cell
    // kom_pit36_podatek_art44_ust1a_7_2.
    walk->type(QStringLiteral("kre_NalezneZaliczkiZagr_kom_pit36_podatek_art44_ust1a_7_2"), QStringLiteral("300"));
    screenshot(QStringLiteral("04_foreign_advances"));
    reach(End);
    walk->next();
    // Stepping past the last step leaves the forms tab active.
    ASSERT_TRUE(walk->host()->FormsTabActive());

    using namespace cells::PIT36;
    EXPECT_DOUBLE_EQ(form(FormKind::PIT36)->FindCell(kom_pit36_suma_wp_zaliczek)->GetValueAsFloat(), 80);
    EXPECT_DOUBLE_EQ(form(FormKind::PIT36)->FindCell(QStringLiteral("kom_pit36_podatek_art22e_3"))->GetValueAsFloat(),
                     50);
    // Only the sign is checked here; the exact amount is checked by the comparison with the typed
    // set that follows.
    EXPECT_GT(form(FormKind::PIT36)->FindCell(kom_pit36_ulga_odsetkowa_pitd)->GetValueAsFloat(), 0)
        << "the interest of the PIT/D reaches the PIT-36";
    // The lambda answers the two returns with form() and the two annexes with annex().
    expectSameAsTyped([this](TFormKind k) { return k == FormKind::PIT36 || k == FormKind::PIT38 ? form(k) : annex(k); },
                      {{kom_pit36_doch_przych_inne, 1500 + 17000},
                       {kom_pit36_doch_zaliczka_inne, 100},
                       {kom_pit36_suma_wp_zaliczek, 80},
                       {QStringLiteral("kom_pit36_podatek_art22e_3"), 50},
                       {QStringLiteral("kom_pit36_podatek_art44_ust1a_7_2"), 300}},
                      {{QStringLiteral("kom_pitD_kwota_odsetek"), 2400},
                       {QStringLiteral("kom_pitD_prawa_nabyte_kwota2"), 1800},
                       {QStringLiteral("kom_pitD_odliczenia_lata_ub"), 1500},
                       {QStringLiteral("kom_pitD_odliczenie_podatku_podatnik_pit36_37"), 700}},
                      {{QStringLiteral("kom_pit2K_kwota1"), 250000}},
                      {{cells::PIT38::kom_pit38_przy_pit8c, 12000},
                       {cells::PIT38::kom_pit38_koszt_pit8c, 9000},
                       {cells::PIT38::kom_pit38_stawka_podatku, 19}});

    // The same report is shown before each snapshot, so both are taken with the window in the same
    // state.
    walk->host()->ShowReport(form(FormKind::PIT38));
    const auto before = snapshot();
    // After saving and opening the set again, the wizard is walked to its end once more. The
    // second snapshot must equal the first, cell for cell.
    walk->saveAndReopen(QStringLiteral("Nowak PIT-8C mieszkanie 2017"));
    reach(End);
    walk->next();
    ASSERT_TRUE(walk->host()->FormsTabActive());
    walk->host()->ShowReport(form(FormKind::PIT38));
    EXPECT_EQ(snapshot(), before);
}

// The postal-code list beside the donee's postal code: a code picked there
// empties the address and fills the postal code, the town and the post
// office, which reach the donee's row of the PIT/O; a key the list does not
// hold changes nothing.
TEST_F(TaxDataWalk, TheDoneesPostalCodeListFillsTheAddress)
{
    // Two postal-code rows, of which only 31-147 is picked. Its GMINA value is the one expected in
    // the post-office edit.
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("INSERT INTO SLOW_KODYPOCZT (PNA, MIEJSCOWOSC, ULICA, GMINA, POWIAT, WOJEWODZTWO) VALUES "
                       "('33-240', 'Żabno', '', 'Żabno', 'tarnowski', 'małopolskie'), "
                       "('31-147', 'Kraków', 'Długa', 'Kraków-Śródmieście', 'Kraków', 'małopolskie')"));
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk->startWizard(QStringLiteral("Nowak"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    // A PIT-11 income with the donation relief leads to a PIT-37 with a PIT/O, which is read at
    // the end.
    walk->type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("40000"));
    reach(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen"));
    walk->click(QStringLiteral("kre_ZrodlaUlgOdliczen_ster_dochod_darowizny"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneObdarowanych"));

    const QString p = QStringLiteral("kre_DaneObdarowanych_kom_pitO_");
    auto edit = [this](const QString& name) { return walk->control<QLineEdit>(name); };
    edit(p + "nazwa_darowizna")->setText(QStringLiteral("Fundacja"));
    edit(p + "ulica_darowizna")->setText(QStringLiteral("Polna"));
    edit(p + "nr_domu_darowizna")->setText(QStringLiteral("3"));
    // The list is found by its object name; the test stops if the name changes.
    auto* list = walk->control<TTorvanComboString>(QStringLiteral("edtKodPocztowyBehind"));
    ASSERT_NE(list, nullptr);
    // The modal answer is queued before the list opens. When the code dialog shows, the answer
    // selects the row whose PNA equals the code and confirms it.
    auto pick = [&](const QString& code) {
        modal.answers.push_back([code](QDialog& w) {
            // A dialog of another type makes this reference cast throw instead of answering it.
            auto& codes = dynamic_cast<TfrmKodyPocztBrow&>(w);
            codes.grdDane->SetCurrentRow(codes.DataSet()->FindRow(QStringLiteral("PNA"), code));
            codes.btnZatwierdz->click();
        });
        list->ShowDropDown();
        QApplication::processEvents();
        // Leaving the list's button takes the pick.
        window->btnNowy->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    pick(QStringLiteral("31-147"));
    // Picking 31-147 fills the code, the town Kraków and the post office Kraków-Śródmieście. It
    // also empties the street and house number set just before.
    EXPECT_EQ(edit(p + "kod_poczt_darowizna")->text(), QStringLiteral("31-147"));
    EXPECT_EQ(edit(p + "miejscowosc_darowizna")->text(), QStringLiteral("Kraków"));
    EXPECT_EQ(edit(QStringLiteral("kre_DaneObdarowanych_") + p + "poczta_darowizna")->text(),
              QStringLiteral("Kraków-Śródmieście"));
    EXPECT_EQ(edit(p + "ulica_darowizna")->text(), QString()) << "the address is the code's";
    EXPECT_EQ(edit(p + "nr_domu_darowizna")->text(), QString());
    screenshot(QStringLiteral("05_donee_postal_code"));

    // A key that the list does not hold.
    edit(p + "ulica_darowizna")->setText(QStringLiteral("Długa"));
    // Focus goes into the list, its value is set, and focus leaves again, so the leaving step runs
    // as it does after a pick.
    list->setFocus();
    list->SetValue(QStringLiteral("9999"));
    window->btnNowy->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // 9999 is in neither row, so the street typed after the pick and the town from the pick both
    // stay.
    EXPECT_EQ(edit(p + "ulica_darowizna")->text(), QStringLiteral("Długa"));
    EXPECT_EQ(edit(p + "miejscowosc_darowizna")->text(), QStringLiteral("Kraków"));

    // The donation amount is typed last, after the address has settled.
    walk->type(p + "kwota_podatnik_darowizna", QStringLiteral("200"));
    reach(End);
    const TDeklaracjeLista& forms = walk->host()->Data().Forms();
    // The PIT-37 and its PIT/O are looked up in the walked set.
    TQvrReport* pit37 = forms.GetForm(forms.IndexOfForm(FormKind::PIT37, 1));
    TQvrReport* pitO = pit37->Annexes()->GetItem(pit37->Annexes()->Find(FormKind::PITO, 1, 0));
    // Row 1 of the PIT/O holds the picked code and post office and the street typed after the
    // unknown key.
    EXPECT_EQ(pitO->FindCell(QStringLiteral("kom_pitO_kod_poczt_darowizna1"))->GetValueAsString(), QStringLiteral("31-147"));
    EXPECT_EQ(pitO->FindCell(QStringLiteral("kom_pitO_poczta_darowizna1"))->GetValueAsString(),
              QStringLiteral("Kraków-Śródmieście"));
    EXPECT_EQ(pitO->FindCell(QStringLiteral("kom_pitO_ulica_darowizna1"))->GetValueAsString(), QStringLiteral("Długa"));
}
