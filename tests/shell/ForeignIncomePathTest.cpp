// The income earned abroad, a sale of a flat and the minor children's income,
// walked from the main window's wizard tile as a user walks them: the
// countries per return, one card per country filling its PIT/ZG, the PIT-39
// amounts, and the children's kinds and amounts filling the PIT/M. Each return
// the walk builds, with its annexes, is the same as the same amounts typed
// into the forms; the set saved and opened again walks to the same forms.
// Every new step is photographed.
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITM.h"
#include "Cells_PITZG.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "Typing.h"
#include "MainWindowWalkFixture.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Name of the wizard's closing step; reach() walks Next until it, and walkToTheForms() presses
// Next once more to open the forms tab.
const QString End = QStringLiteral("fmKreatorKrok_Koniec");
// Prefix shared by the names of the controls on a foreign-income card; the helpers and tests
// append a field name such as the country combo's or an amount field's.
const QString Card = QStringLiteral("kre_KwotyDochZZagranicy_");

// An annex typed into a set: its kind, person and number, its amounts and
// its texts.
struct TypedAnnex {
    // Kind of the annex, as passed to AddAnnex on the typed set and to Find on both the walked and
    // the typed return.
    TFormKind kind;
    // Person and number locate the annex together with the kind, so two PIT/ZG of one person
    // differ only by number, e.g. 0 and 1.
    std::uint8_t person;
    int number;
    // Amounts typed into the annex after its texts.
    zen::test::TypedAmounts amounts;
    // Pairs of cell name and text, typed before the amounts; empty when the annex has no text to
    // fill.
    std::vector<std::pair<QString, QString>> texts = {};
};

// Walks the wizard on the main window the base fixture opens; walk and window come from the base
// class, and each test reads the resulting forms through form() and annex().
class ForeignIncomePath : public shelltest::MainWindowWalkFixture {
protected:
    // One taxpayer is stored before the program opens; start() picks that taxpayer by the same
    // surname.
    void SetUp() override { openProgram({{"Wiśniewski", "Adam", "75050512345", "1975-05-05"}}); }

    // Looks the form up on each call in the host's current list, so after a reopen it returns the
    // reopened set's form; null when no form of that kind exists for the person.
    TQvrReport* form(TFormKind kind, std::uint8_t person = 1) const
    {
        const TDeklaracjeLista& forms = walk->host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, person);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    // A null main return yields -1 and so null, which lets annex(form(...), ...) be asserted even
    // when the form itself is absent.
    TQvrReport* annex(TQvrReport* main, TFormKind kind, int person, int number) const
    {
        const int i = main ? main->Annexes()->Find(kind, person, number) : -1;
        return i < 0 ? nullptr : main->Annexes()->GetItem(i);
    }
    // Pending events are processed before the grab so the picture shows the state just set; it
    // lands in this file's artefact folder under the given name plus .png.
    void screenshot(const QString& name)
    {
        QApplication::processEvents();
        window->grab().save(QDir(zen::test::artefactDir(QStringLiteral("foreign_path"))).filePath(name + ".png"));
    }
    // Clicks the new-set tile at (10, 10), then starts the wizard for the taxpayer; pit11 is
    // handed through, and test (g) passes 1 and finds the PIT-11 step next, while tests (d) and
    // (e) pass 0.
    void start(int pit11)
    {
        QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
        walk->startWizard(QStringLiteral("Wiśniewski"), pit11);
    }
    // Presses Next at most 30 times until the named step is current, failing otherwise.
    void reach(const QString& frame) { ASSERT_TRUE(walk->nextUntil(frame, 30)); }
    // Used both after the first walk and after saveAndReopen: the extra Next past the closing step
    // is what brings up the forms tab.
    void walkToTheForms()
    {
        reach(End);
        walk->next();
        ASSERT_TRUE(walk->host()->FormsTabActive());
    }
    // A country typed into the card's country field and left.
    void country(const QString& name)
    {
        auto* combo = walk->control<TTorvanComboString>(Card + QStringLiteral("kom_pitZG_kraj_pit36_36L_38_39"));
        ASSERT_NE(combo, nullptr);
        combo->LineEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(combo->LineEdit(), name);
        window->btnNowy->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Footer cells are left out; cells sharing a name keep the last value read, and the ordered
    // map makes two snapshots comparable whatever the list order.
    static std::map<QString, QString> cellsOf(TQvrReport& report)
    {
        std::map<QString, QString> out;
        for (TQvrCustomCell* c : report.CellList())
            if (c->ValueKind != TQvrValueKind::Footer)
                out[c->Name()] = c->GetValueAsString();
        return out;
    }
    // The main return and all its annexes, every cell as text.
    static std::map<QString, QString> snapshot(TQvrReport& main)
    {
        std::map<QString, QString> out = cellsOf(main);
        for (int a = 0; a < main.Annexes()->Count(); ++a) {
            TQvrReport* r = main.Annexes()->GetItem(a);
            for (const auto& [name, value] : cellsOf(*r))
                out[QStringLiteral("%1/%2/%3:").arg(r->Tag).arg(r->Person).arg(r->AnnexNumber) + name] = value;
        }
        return out;
    }

    // The same amounts typed into the forms of a set of the active
    // declarations: the walked return and its annexes show the same
    // calculated cells.
    static void expectSameAsTyped(TQvrReport& walked, TFormKind kind, const zen::test::TypedAmounts& amounts,
                                  const QStringList& boxes, const std::vector<TypedAnnex>& annexes)
    {
        // A separate calculation set, untouched by the wizard, holds the reference return.
        zen::test::CalcSet set;
        TDeklaracjeLista& forms = set.store.Forms();
        // The reference return is for person 1 like the walked one; LoadData runs before anything
        // is typed into it.
        const int index = forms.AddForm(kind, 1, nullptr);
        TQvrReport& typed = *forms.GetForm(index);
        typed.LoadData();
        for (const TypedAnnex& a : annexes) {
            // AddAnnex's result serves as the index into the typed return's annexes; a negative
            // result stops the helper.
            const int at = forms.AddAnnex(index, a.kind, a.person, nullptr, a.number);
            ASSERT_GE(at, 0);
            TQvrReport& r = *typed.Annexes()->GetItem(at);
            // Texts go in before amounts, so on a PIT/ZG the country is set when its amounts are
            // typed.
            for (const auto& [cell, text] : a.texts)
                zen::test::TypeText(r, cell, text);
            zen::test::TypeAmounts(r, a.amounts);
        }
        // Ticked boxes and then the main amounts are typed only after every annex has been added.
        for (const QString& box : boxes)
            typed.FindCell(box)->SetValueAsBoolean(true);
        zen::test::TypeAmounts(typed, amounts);
        int compared = 0;
        // Only the typed return's calculated cells are compared, each looked up by name in the
        // walked report, skipping names containing "procent"; the typed inputs themselves are
        // checked only through what the forms compute from them.
        auto compare = [&compared](TQvrReport& w, TQvrReport& same, const QString& what) {
            for (TQvrCustomCell* c : same.CellList()) {
                if (c->CellType != etCalculated || c->Name().contains(QLatin1String("procent")))
                    continue;
                EXPECT_EQ(w.FindCell(c->Name())->GetValueAsString(), c->GetValueAsString())
                    << what.toStdString() << " " << c->Name().toStdString();
                ++compared;
            }
        };
        // Failure messages name the main return by its display name and each annex by its display
        // name plus its number.
        compare(walked, typed, FormDisplayNames[kind]);
        for (const TypedAnnex& a : annexes) {
            // The walked annex must exist; the typed one was added above under the same kind,
            // person and number.
            const int w = walked.Annexes()->Find(a.kind, a.person, a.number);
            const int t = typed.Annexes()->Find(a.kind, a.person, a.number);
            ASSERT_GE(w, 0) << FormDisplayNames[a.kind].toStdString() << " " << a.number;
            compare(*walked.Annexes()->GetItem(w), *typed.Annexes()->GetItem(t),
                    FormDisplayNames[a.kind] + QString::number(a.number));
        }
        // Together with the per-annex lookups, this shows the walk created exactly the listed
        // annexes and no others.
        EXPECT_EQ(walked.Annexes()->Count(), int(annexes.size()));
        // More than 8 compared cells keep a comparison from passing because almost nothing was
        // calculated.
        EXPECT_GT(compared, 8);
    }

};

} // namespace

// (d) Shares sold through a broker (a PIT-8C) and a dividend-like gain earned
// in Germany, taxed there: a PIT-38 alone, with one PIT/ZG whose tax is
// credited against the Polish tax.
TEST_F(ForeignIncomePath, APit38WithSharesSoldAndForeignTax)
{
    // No PIT-11: the only sources are one PIT-8C part and the foreign income.
    start(0);
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit8C_czFG"), 1);
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_36L_38_39_przychody_zagraniczne"));
    // After the sources step the set holds a PIT-38 and no PIT-36, and the PIT-8C step comes
    // first.
    walk->next();
    ASSERT_NE(form(FormKind::PIT38), nullptr);
    ASSERT_EQ(form(FormKind::PIT36), nullptr);
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit8C_czFG"));
    const QString fg = QStringLiteral("kre_Pit8C_czFG_kom_pit38_");
    walk->type(fg + "zbycie_akcji_przychod", QStringLiteral("50000"));
    walk->type(fg + "zbycie_akcji_koszt", QStringLiteral("30000"));

    // On the countries step only the PIT-38 count is shown, not the PIT-36 or the spouse's count.
    reach(QStringLiteral("fmKreatorKrok_UmowyOUnikaniuPodwOpodatk"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Przychody z zagranicy"));
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_UmowyOUnikaniuPodwOpodatk_pan_pit38_ile"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_UmowyOUnikaniuPodwOpodatk_pan_pit36_ile"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_UmowyOUnikaniuPodwOpodatk_pan_ile_malz"))->isVisible());
    screenshot(QStringLiteral("d1_countries_pit38"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_KwotyDochZZagranicy"));
    // The single card's annex is PIT/ZG number 0 of person 1.
    ASSERT_NE(annex(form(FormKind::PIT38), FormKind::PITZG, 1, 0), nullptr);
    // The method panel is hidden on a PIT-38 card; on the PIT-36 card in test (g) it is shown.
    EXPECT_FALSE(walk->control<QFrame>(Card + "pan_pitZG_metoda")->isVisible());
    country(QStringLiteral("Niemcy"));
    walk->type(Card + "kom_pitZG_dochod_pit38", QStringLiteral("5000"));
    walk->type(Card + "kom_pitZG_podatek_pit38", QStringLiteral("1000"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Niemcy (PIT-38)"));
    screenshot(QStringLiteral("d2_card_pit38"));

    // The walk passes the tax-rate step on its way to the end; the typed return sets the rate 19
    // itself.
    reach(QStringLiteral("fmKreatorKrok_StawkaPodatkuPit38"));
    walkToTheForms();

    using namespace cells::PIT38;
    TQvrReport& pit38 = *form(FormKind::PIT38);
    // The card's 5 000 of income reaches the PIT-38's other-revenue cell.
    EXPECT_DOUBLE_EQ(pit38.FindCell(kom_pit38_przy_inne)->GetValueAsFloat(), 5000);
    expectSameAsTyped(pit38, FormKind::PIT38,
                      {{kom_pit38_przy_pit8c, 50000}, {kom_pit38_koszt_pit8c, 30000}, {kom_pit38_przy_inne, 5000},
                       {kom_pit38_stawka_podatku, 19}},
                      {}, {{FormKind::PITZG, 1, 0,
                            {{cells::PITZG::kom_pitZG_dochod_pit38, 5000}, {cells::PITZG::kom_pitZG_podatek_pit38, 1000}},
                            {{cells::PITZG::kom_pitZG_kraj, QStringLiteral("Niemcy")}}}});

    // Every cell is captured before saving; the reopened set is walked to the forms again and must
    // give the same map.
    const std::map<QString, QString> before = snapshot(pit38);
    walk->saveAndReopen(QStringLiteral("Wiśniewski PIT-38 2017"));
    walkToTheForms();
    EXPECT_EQ(snapshot(*form(FormKind::PIT38)), before);
}

// (e) A flat bought in 2014 and sold in 2017, within five years: a PIT-39
// with its revenue, costs and the income exempt for own housing needs.
TEST_F(ForeignIncomePath, APit39SaleOfAFlatWithinFiveYears)
{
    start(0);
    // Only the real-estate sale is ticked, so the walk adds a PIT-39.
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit39_zbycie_nieruchomosci"));
    walk->next();
    ASSERT_NE(form(FormKind::PIT39), nullptr);
    reach(QStringLiteral("fmKreatorKrok_KwotyPrzychodow"));
    const QString k = QStringLiteral("kre_KwotyPrzychodow_kom_");
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_KwotyPrzychodow_pan_pit39_przychod"))->isVisible());
    walk->type(k + "pit39_przychod", QStringLiteral("420000"));
    walk->type(k + "pit39_koszt", QStringLiteral("300000"));
    // The walk types 0 of depreciation, which the typed return leaves out of its amounts.
    walk->type(k + "pit39_suma_amortyzacji", QStringLiteral("0"));
    walk->type(k + "pit39_dochod_zwolniony_art21_ust1pkt131", QStringLiteral("40000"));
    screenshot(QStringLiteral("e1_sale_of_a_flat"));
    walkToTheForms();

    using namespace cells::PIT39;
    TQvrReport& pit39 = *form(FormKind::PIT39);
    // 420 000 - 300 000 = 120 000 of income, 40 000 of it exempt: 19 % of 80 000.
    EXPECT_DOUBLE_EQ(pit39.FindCell(kom_pit39_podatek_nalezny)->GetValueAsFloat(), 15200);
    // No boxes and no annexes: the PIT-39 is compared alone, and the walked one must have no annex
    // either.
    expectSameAsTyped(pit39, FormKind::PIT39,
                      {{kom_pit39_przychod, 420000},
                       {kom_pit39_koszt, 300000},
                       {kom_pit39_dochod_zwolniony_art21_ust1pkt131, 40000}},
                      {}, {});

    const std::map<QString, QString> before = snapshot(pit39);
    walk->saveAndReopen(QStringLiteral("Wiśniewski PIT-39 2017"));
    walkToTheForms();
    EXPECT_EQ(snapshot(*form(FormKind::PIT39)), before);
}

// (g) Pay at home, pay in Germany (exempt with progression) and in the Czech
// Republic (proportional deduction, with the tax paid there), and a child's
// rental income whose usufruct the parent has: a PIT-36 with two PIT/ZG and
// a PIT/M.
TEST_F(ForeignIncomePath, APit36WithTwoCountriesAndAChildsIncome)
{
    // One PIT-11, so the PIT-11 step follows the sources step.
    start(1);
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_36L_38_39_przychody_zagraniczne"));
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_maloletnie_dzieci"));
    walk->next();
    ASSERT_NE(form(FormKind::PIT36), nullptr);
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    const QString p11 = QStringLiteral("kre_Pit11_kom_pit36_37_");
    walk->type(p11 + "praca_przychod", QStringLiteral("60000"));
    walk->type(p11 + "praca_koszty", QStringLiteral("1335"));
    walk->type(p11 + "praca_zaliczka", QStringLiteral("5000"));
    walk->type(p11 + "skladki_spoleczne", QStringLiteral("8000"));
    walk->type(p11 + "skladki_zdrowotne", QStringLiteral("4000"));
    walk->type(p11 + "skladki_zdrowotne_wtym", QStringLiteral("3400"));

    reach(QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowDzieci"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Źródła przychodow dzieci"));
    // Next is held until a child's kind is ticked; ticking rent completes the step.
    EXPECT_FALSE(walk->host()->Steps().IsCurrentComplete()) << "Next waits for a kind";
    screenshot(QStringLiteral("g1_children_kinds_new"));
    walk->click(QStringLiteral("kre_ZrodlaPrzychodowDzieci_ster_pitM_najem"));
    EXPECT_TRUE(walk->host()->Steps().IsCurrentComplete());
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_KwotyPrzychodowDzieci"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Przychody dzieci"));
    const QString m = QStringLiteral("kre_KwotyPrzychodowDzieci_");
    // Only the panel for rent with usufruct is shown for the ticked kind.
    EXPECT_TRUE(walk->control<QFrame>(m + "pan_pitM_najem_pod")->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(m + "pan_pitM_najem_malz")->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(m + "pan_pitM_renty")->isVisible());
    walk->type(m + "kom_pitM_najem_przychod", QStringLiteral("18000"));
    walk->type(m + "kom_pitM_najem_koszt", QStringLiteral("3000"));
    walk->type(m + "kom_pitM_najem_zaliczka", QStringLiteral("1275"));
    screenshot(QStringLiteral("g2_children_amounts"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_UmowyOUnikaniuPodwOpodatk"));
    // Two countries give two cards and two PIT/ZG.
    walk->count(QStringLiteral("kre_UmowyOUnikaniuPodwOpodatk_ster_pit36_ile"), 2);
    screenshot(QStringLiteral("g3_countries_pit36"));
    walk->next();

    TQvrReport* pit36 = form(FormKind::PIT36);
    // The cards follow the step in the reverse order of the countries.
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_KwotyDochZZagranicy"));
    // The first card shown is annex number 1; the card for number 0 follows.
    ASSERT_NE(annex(pit36, FormKind::PITZG, 1, 1), nullptr);
    EXPECT_EQ(walk->step()->CardNumber, 1);
    // On a PIT-36 card the method panel is shown, and the tax-paid panel stays hidden until the
    // "no" answer on the double-taxation choice is clicked.
    EXPECT_TRUE(walk->control<QFrame>(Card + "pan_pitZG_metoda")->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(Card + "pan_pitZG_praca_podatek")->isVisible());
    country(QStringLiteral("Niemcy"));
    walk->type(Card + "kom_pitZG_praca_art27_ust8_lub_9", QStringLiteral("30000"));
    screenshot(QStringLiteral("g4_card_exemption"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_KwotyDochZZagranicy"));
    EXPECT_EQ(walk->step()->CardNumber, 0);
    country(QStringLiteral("Czechy"));
    walk->click(Card + "ster_pitZG_czy_bez_podwojnego_opodatkowania_nie");
    EXPECT_TRUE(walk->control<QFrame>(Card + "pan_pitZG_praca_podatek")->isVisible());
    walk->type(Card + "kom_pitZG_praca_art27_ust8_lub_9", QStringLiteral("10000"));
    walk->type(Card + "kom_pitZG_praca_podatek", QStringLiteral("1500"));
    // 60 000 from the PIT-11 plus the Czech card's 10 000 gives 70 000; the German 30 000 is not
    // added to it.
    EXPECT_DOUBLE_EQ(pit36->FindCell(cells::PIT36::kom_pit36_doch_przych_praca)->GetValueAsFloat(), 70000);
    screenshot(QStringLiteral("g5_card_proportional"));
    walkToTheForms();

    using namespace cells::PIT36;
    // Fetched again once the forms tab is shown.
    pit36 = form(FormKind::PIT36);
    namespace ZG = cells::PITZG;
    namespace M = cells::PITM;
    // The advances sum is 5 000 + 1 275 = 6 275; sposob_1 is ticked in the typed return, and the
    // walked card field art27_ust8_lub_9 is matched by ust8 on the German annex and by ust9 on the
    // Czech one.
    expectSameAsTyped(*pit36, FormKind::PIT36,
                      {{kom_pit36_doch_przych_praca, 70000},
                       {kom_pit36_doch_koszt_praca, 1335},
                       {kom_pit36_doch_zaliczka_praca, 5000},
                       {kom_pit36_ub_spol, 8000},
                       {kom_pit36_ub_zdr, 4000},
                       {kom_pit36_ub_zdr_wtym, 3400},
                       // The advances step takes the due ones as paid: the
                       // payer's and those of the child's rent.
                       {kom_pit36_suma_wp_zaliczek, 6275}},
                      {kom_pit36_sposob_1},
                      {{FormKind::PITM, 1, 0,
                        {{M::kom_pitM_najem_przychod, 18000}, {M::kom_pitM_najem_koszt, 3000},
                         {M::kom_pitM_najem_zaliczka, 1275}}},
                       {FormKind::PITZG, 1, 1, {{ZG::kom_pitZG_praca_art27_ust8, 30000}},
                        {{ZG::kom_pitZG_kraj, QStringLiteral("Niemcy")}}},
                       {FormKind::PITZG, 1, 0,
                        {{ZG::kom_pitZG_praca_art27_ust9, 10000}, {ZG::kom_pitZG_praca_podatek, 1500}},
                        {{ZG::kom_pitZG_kraj, QStringLiteral("Czechy")}}}});

    // The same save-and-reopen round trip as in (d) and (e), with the two PIT/ZG and the PIT/M in
    // the captured map.
    const std::map<QString, QString> before = snapshot(*pit36);
    walk->saveAndReopen(QStringLiteral("Wiśniewski PIT-36 zagranica 2017"));
    walkToTheForms();
    EXPECT_EQ(snapshot(*form(FormKind::PIT36)), before);
}
