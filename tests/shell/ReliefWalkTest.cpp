// The reliefs of the wizard's path, walked from the main window's wizard
// tile as a user walks them: the relief choice, the deductions from income
// and from tax, donees, children with the summary of the child relief and
// the refund of its unused part, the housing reliefs of PIT/D and the
// interest relief of PIT-2K. Each walk ends on the end step; the return and
// its annexes are compared with the same amounts typed straight into the
// forms, and the set saved and opened again walks to the same end.
#include "CalcSet.h"
#include "Cells_PIT37.h"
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
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace cells::PIT37;

namespace {

// Choice is the common prefix of the relief choice step's controls; the tests append a checkbox or
// counter suffix to it.
const QString Choice = QStringLiteral("kre_ZrodlaUlgOdliczen_ster_");
// FromIncome prefixes the amount fields of the deductions from income step.
const QString FromIncome = QStringLiteral("kre_OdliczeniaOdDochodu_kom_pitO_");

// Pit11Amounts holds what toTheReliefs types into one PIT-11 card, in the order of the card's
// fields: revenue, costs, advance, social and health contributions.
struct Pit11Amounts {
    double revenue, costs, advance, social, health;
};

class ReliefWalk : public ::testing::Test {
protected:
    // Each test gets a fresh program folder and database, seeded with one address and two
    // taxpayers sharing it, and a shown main window whose modal windows are answered by the stub.
    void SetUp() override
    {
        // The program folder is set before the database is created; TearDown clears it only after
        // the database is closed.
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        // Every dictionary request is answered with an empty root element, so opening the database
        // needs no dictionary files.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        // Both taxpayer rows refer to ID_ADRES 1, which relies on this first insert into the fresh
        // table receiving that id.
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalski', 'Jan', '80010112345', '80010112345', '1980-01-01', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        // The second taxpayer is the one picked as spouse in toTheReliefs when spouse amounts are
        // given.
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalska', 'Anna', '82020254321', '82020254321', '1982-02-02', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        // The main window is made active so the focus changes and key clicks sent by the helpers
        // reach its controls.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The walk drives the window's wizard and shares the modal stub, so dialogs raised during
        // steps get answers.
        walk = std::make_unique<shelltest::WizardWalk>(*window, modal);
    }
    // Teardown runs in reverse order of dependency: the walk and window go first, pending events
    // are handled while services and the database still exist, and the database closes last.
    void TearDown() override
    {
        walk.reset();
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    // host returns the main window's wizard; every form lookup below reads the set from its data.
    TfrmKreator* host() const { return window->WizardHost(); }
    // pit37 looks up the PIT-37 of the set and returns null when the wizard has not created one
    // yet.
    TQvrReport* pit37() const
    {
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int i = forms.IndexOfForm(FormKind::PIT37, 1);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    // annex finds the PIT-37's annex of the given kind and number, counting numbers from 0; it
    // returns null when either the PIT-37 or that annex is missing, so tests can expect an annex
    // to be absent.
    TQvrReport* annex(TFormKind kind, int number = 0) const
    {
        TQvrReport* form = pit37();
        const int i = form ? form->Annexes()->Find(kind, 1, number) : -1;
        return i < 0 ? nullptr : form->Annexes()->GetItem(i);
    }
    // cell reads a named cell as a number; the name must exist on the report, as FindCell's result
    // is used directly.
    double cell(TQvrReport* report, const QString& name) const { return report->FindCell(name)->GetValueAsFloat(); }

    // screenshot handles pending events first so the latest changes are painted, then saves the
    // main window as name.png under the relief_walk artefact folder.
    void screenshot(const QString& name)
    {
        QApplication::processEvents();
        window->grab().save(QDir(zen::test::artefactDir(QStringLiteral("relief_walk"))).filePath(name + QStringLiteral(".png")));
    }
    // amountText writes two decimals with a comma, as typed into the program's number fields:
    // 4659.56 gives "4659,56", 900 gives "900,00".
    QString amountText(double amount) const { return QString::number(amount, 'f', 2).replace(u'.', u','); }
    void type(const QString& name, double amount) { walk->type(name, amountText(amount)); }
    // text sets a line edit directly, emits editingFinished and moves focus to the new-set button
    // so the field loses focus as after typing; a control not found is skipped without a failure.
    void text(const QString& name, const QString& value)
    {
        if (auto* e = walk->control<QLineEdit>(name)) {
            // Typed as text: the test's key events know no Polish letters.
            e->setFocus();
            e->setText(value);
            emit e->editingFinished();
            window->btnNowy->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
    }
    // A counter changed with its arrows, as the relief choice allows.
    void arrows(const QString& name, int value)
    {
        // Each key click steps the counter by its own single step and limits, so the value passes
        // every intermediate number; the check below compares the value reached.
        if (auto* spin = walk->control<QSpinBox>(name)) {
            spin->setFocus(Qt::TabFocusReason);
            while (spin->value() < value)
                QTest::keyClick(spin, Qt::Key_Up);
            while (spin->value() > value)
                QTest::keyClick(spin, Qt::Key_Down);
            EXPECT_EQ(spin->value(), value);
        }
    }
    void choose(const QString& combo, const QString& item)
    {
        // findText gives -1 for an unknown item, which clears the selection; activated is emitted
        // by hand since setCurrentIndex alone does not send the signal a user's pick sends.
        if (auto* c = walk->control<QComboBox>(combo)) {
            c->setCurrentIndex(c->findText(item));
            emit c->activated(c->currentIndex());
            QApplication::processEvents();
        }
    }

    // From the wizard tile through the income sources and the PIT-11 cards
    // to the relief choice.
    void toTheReliefs(int method, const Pit11Amounts& taxpayer, const Pit11Amounts* spouse, bool shots = false)
    {
        // A click at (10, 10) inside the new-set tile opens the wizard on its first step.
        QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Kreator"));
        walk->next();
        ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_SposobOpodatkowania"));
        // Method 1 is left as preselected; any other method clicks the radio button whose name
        // ends with its number.
        if (method != 1)
            walk->click(QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_%1").arg(method));
        walk->next();
        walk->pickPerson(QStringLiteral("btnListaPodatnik"), QStringLiteral("Kowalski"));
        // The spouse is picked, and the spouse's income sources step is passed, only when spouse
        // amounts are given.
        if (spouse)
            walk->pickPerson(QStringLiteral("btnListaMalzonek"), QStringLiteral("Kowalska"));
        walk->next();
        ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
        walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11"), 1);
        walk->next();
        if (spouse) {
            walk->count(QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_liczba_pit11_malz"), 1);
            walk->next();
        }
        // One PIT-11 step per person, taxpayer first, then the spouse; a null spouse is skipped,
        // and the cost control step following each card is passed with Next.
        for (const Pit11Amounts* a : {&taxpayer, spouse}) {
            if (!a)
                continue;
            ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
            const QString p = QStringLiteral("kre_Pit11_kom_pit36_37_");
            type(p + QStringLiteral("praca_przychod"), a->revenue);
            type(p + QStringLiteral("praca_koszty"), a->costs);
            type(p + QStringLiteral("praca_zaliczka"), a->advance);
            type(p + QStringLiteral("skladki_spoleczne"), a->social);
            type(p + QStringLiteral("skladki_zdrowotne"), a->health);
            walk->next();
            ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_KontrolaKosztowUP"));
            walk->next();
        }
        // nextUntil presses Next until the relief choice shows and fails when it is never reached.
        ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen")));
        EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Źródła ulg i odliczeń"));
        if (shots)
            screenshot(QStringLiteral("01_relief_choice_new"));
    }

    // Every cell of a report by name, as text.
    static std::map<QString, QString> cellsOf(TQvrReport& report)
    {
        // Footer cells are left out; the rest are keyed by name, so two reports compare as maps of
        // text.
        std::map<QString, QString> out;
        for (TQvrCustomCell* c : report.CellList())
            if (c->ValueKind != TQvrValueKind::Footer)
                out[c->Name()] = c->GetValueAsString();
        return out;
    }
    // The return and its relief annexes, each cell as text.
    std::map<QString, QString> snapshot() const
    {
        // Each key carries the form name and annex number, covering annexes 0 to 2 of PIT/O, PIT/D
        // and PIT-2K; a missing report adds no keys, so an annex appearing or vanishing changes
        // the map.
        std::map<QString, QString> out;
        auto add = [&out](const QString& prefix, TQvrReport* r) {
            if (r)
                for (const auto& [name, value] : cellsOf(*r))
                    out[prefix + name] = value;
        };
        add(QStringLiteral("PIT-37:"), pit37());
        for (TFormKind kind : {FormKind::PITO, FormKind::PITD, FormKind::PIT2K})
            for (int n = 0; n < 3; ++n)
                add(FormDisplayNames[kind] + QString::number(n) + u':', annex(kind, n));
        return out;
    }
    // Opened again, walked with Next through every step to the end step and
    // on to the forms.
    void reopenAndWalk(const QString& name)
    {
        // After reopening, the loop presses Next at most 40 times to reach the end step, then one
        // more Next leaves for the forms tab, as after the first walk.
        walk->saveAndReopen(name);
        for (int guard = 0; guard < 40 && walk->stepName() != QStringLiteral("fmKreatorKrok_Koniec"); ++guard)
            walk->next();
        ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Koniec"));
        walk->next();
        ASSERT_TRUE(host()->FormsTabActive());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::unique_ptr<shelltest::WizardWalk> walk;
};

// What typed forms give: a PIT-37 of that filing method with its annexes,
// each typed as the form editor types; the calculated cells of each.
struct TypedSet {
    // pit37 holds amounts typed into the PIT-37; annexes maps an annex kind and number to the
    // amounts typed into that annex.
    zen::test::TypedAmounts pit37;
    std::map<std::pair<TFormKind, int>, zen::test::TypedAmounts> annexes;
    // The texts, ticks and dates are typed only into annex 0 of PIT/O, as expectSameAsTyped shows.
    std::vector<std::pair<QString, QString>> pitOTexts;
    std::vector<QString> pitOTicks;
    std::vector<std::pair<QString, QDate>> pitODates;
};

// A separate calculation set is built from the typed values and its calculated cells are compared
// with the walked forms cell by cell.
void expectSameAsTyped(TQvrReport& walkedPit37, const std::function<TQvrReport*(TFormKind, int)>& walkedAnnex,
                       const TypedSet& typed, int method)
{
    zen::test::CalcSet set;
    set.addPit37();
    std::map<std::pair<TFormKind, int>, TQvrReport*> annexes;
    // Every annex is added before the filing method is ticked and before any value is typed.
    for (const auto& [key, amounts] : typed.annexes)
        annexes[key] = &set.addAnnex(key.first, 1, key.second);
    set.tickFilingMethod(method);
    for (const auto& [key, amounts] : typed.annexes) {
        // Texts, ticks and dates go into the first PIT/O before its amounts.
        if (key.first == FormKind::PITO && key.second == 0) {
            for (const auto& [name, value] : typed.pitOTexts)
                zen::test::TypeText(*annexes[key], name, value);
            for (const QString& box : typed.pitOTicks)
                zen::test::TypeTick(*annexes[key], box);
            for (const auto& [name, date] : typed.pitODates)
                zen::test::TypeDate(*annexes[key], name, date);
        }
        zen::test::TypeAmounts(*annexes[key], amounts);
    }
    // The PIT-37 amounts are typed last, after every annex holds its values.
    zen::test::TypeAmounts(set.pit37(), typed.pit37);
    int compared = 0;
    auto compare = [&compared](TQvrReport& walked, TQvrReport& same, const QString& what) {
        for (TQvrCustomCell* c : same.CellList()) {
            // Only calculated cells are compared, leaving out those whose name contains "procent";
            // input cells would just repeat what was typed.
            if (c->CellType != etCalculated || c->Name().contains(QLatin1String("procent")))
                continue;
            EXPECT_EQ(walked.FindCell(c->Name())->GetValueAsString(), c->GetValueAsString())
                << what.toStdString() << " " << c->Name().toStdString();
            ++compared;
        }
    };
    compare(walkedPit37, set.pit37(), QStringLiteral("PIT-37"));
    for (const auto& [key, report] : annexes) {
        TQvrReport* walked = walkedAnnex(key.first, key.second);
        // A typed annex that the walk did not create stops the comparison at that annex.
        ASSERT_NE(walked, nullptr) << FormDisplayNames[key.first].toStdString();
        compare(*walked, *report, FormDisplayNames[key.first]);
    }
    // More than 40 compared cells guards against a pass that compared almost nothing.
    EXPECT_GT(compared, 40);
}

} // namespace

// (a) A married couple filing jointly, each with a PIT-11, with two
// children (the second born in the year), internet, IKZE of both and a
// blood donation: the relief steps fill one PIT/O of the joint PIT-37.
TEST_F(ReliefWalk, AJointReturnWithChildrenInternetIkzeAndABloodDonation)
{
    const Pit11Amounts taxpayer{60000, 1335, 4300, 8226, 4659.56}, spouse{30000, 1335, 1900, 4113, 2329.78};
    // Method 2 with the spouse's card walks the joint return; true also saves the first
    // screenshot.
    toTheReliefs(2, taxpayer, &spouse, true);
    // Before donations are ticked the donee counter is disabled.
    EXPECT_FALSE(walk->control<QSpinBox>(Choice + QStringLiteral("pitO_liczba_obdarowanych_pit36_37_28"))->isEnabled());
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_nowe_technologie_pit36"))->isVisible());
    // The interest relief waits for the housing relief.
    EXPECT_FALSE(walk->control<QCheckBox>(Choice + QStringLiteral("podatek_ulga_odsetkowa"))->isEnabled());
    // The four boxes choose donations, internet, IKZE and the child relief.
    for (const char* box : {"dochod_darowizny", "dochod_internet", "dochod_IKZE", "podatek_wychowanie_dzieci"})
        walk->click(Choice + QLatin1String(box));
    // With two children the income-limit notice stays hidden.
    arrows(Choice + QStringLiteral("pitO_liczba_dzieci_pit36_37_28"), 2);
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie"))
                     ->isVisible());
    screenshot(QStringLiteral("02_relief_choice"));
    walk->next();

    // One PIT/O on the joint PIT-37, no question where to put it.
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaOdDochodu"));
    // Leaving the choice creates annex 0 of PIT/O only; no second PIT/O exists.
    ASSERT_NE(annex(FormKind::PITO), nullptr);
    EXPECT_EQ(annex(FormKind::PITO, 1), nullptr);
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Odliczenia od dochodu"));
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaOdDochodu_pan_pitO_IKZE_malzonek"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaOdDochodu_pan_pitO_rehabilitacja_podatnik"))->isVisible());
    type(FromIncome + QStringLiteral("internet_podatnik"), 900);
    type(FromIncome + QStringLiteral("IKZE_podatnik"), 6000);
    // Above the yearly limit the field keeps the limit.
    EXPECT_DOUBLE_EQ(walk->amount(FromIncome + QStringLiteral("IKZE_podatnik")), 5115.60);
    type(FromIncome + QStringLiteral("IKZE_malzonek"), 2000);
    // The internet relief is capped on the PIT/O: the field shows the cap.
    EXPECT_DOUBLE_EQ(walk->control<TTorvanComboFloat>(FromIncome + QStringLiteral("internet_podatnik"))->RestrictedValue(), 760);
    screenshot(QStringLiteral("03_deductions_from_income"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneObdarowanych"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 obdarowany (PIT-37)"));
    // The step stays incomplete until the donee has a name.
    EXPECT_FALSE(walk->step()->IsComplete()) << "a donee needs a name";
    text(QStringLiteral("kre_DaneObdarowanych_kom_pitO_nazwa_darowizna"), QStringLiteral("Regionalne Centrum Krwiodawstwa"));
    text(QStringLiteral("kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna"), QStringLiteral("Kraków"));
    // With the blood donation box ticked, the 390 also lands in the PIT/O's blood donation total,
    // as checked after the end step.
    walk->click(QStringLiteral("kre_DaneObdarowanych_ster_pitO_darowizna_krwiodastwo"));
    type(QStringLiteral("kre_DaneObdarowanych_kom_pitO_kwota_podatnik_darowizna"), 390);
    EXPECT_TRUE(walk->step()->IsComplete());
    screenshot(QStringLiteral("04_donee"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_InfODzieciach"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 dziecko (PIT-37)"));
    EXPECT_FALSE(walk->step()->IsComplete());
    // The first child, given by PESEL, gets a whole year: 12 × 92.67 = 1112.04.
    text(QStringLiteral("kre_InfODzieciach_kom_pitO_pesel_dziecko"), QStringLiteral("12271001235"));
    // A whole year of the first child: 12 × 92.67.
    EXPECT_DOUBLE_EQ(walk->amount(QStringLiteral("kre_InfODzieciach_kom_pitO_kwota_dzieci_podatnik")), 1112.04);
    screenshot(QStringLiteral("05_child_1"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_InfODzieciach"));
    // CardNumber counts from 0, so the second child's card is 1.
    EXPECT_EQ(walk->step()->CardNumber, 1);
    text(QStringLiteral("kre_InfODzieciach_kom_pitO_pesel_dziecko"), QStringLiteral("17250304561"));
    // Born in May: the relief from May, the months split between the
    // parents (May to August the mother's).
    choose(QStringLiteral("kre_InfODzieciach_ster_pitO_miesiac_uprawinienia_od_dziecko"), QStringLiteral("5"));
    EXPECT_FALSE(walk->control<QCheckBox>(QStringLiteral("kre_InfODzieciach_cb_mc_IV_podatnik_dziecko"))->isEnabled());
    for (const char* m : {"V", "VI", "VII", "VIII"})
        walk->click(QStringLiteral("kre_InfODzieciach_cb_mc_%1_malzonek_dziecko").arg(QLatin1String(m)));
    // A month ticked for the spouse stays unticked for the taxpayer; May to August go to the
    // spouse and September to December to the taxpayer, 4 × 92.67 = 370.68 each.
    EXPECT_FALSE(walk->control<QCheckBox>(QStringLiteral("kre_InfODzieciach_cb_mc_V_podatnik_dziecko"))->isChecked());
    EXPECT_DOUBLE_EQ(walk->amount(QStringLiteral("kre_InfODzieciach_kom_pitO_kwota_dzieci_podatnik")), 4 * 92.67);
    EXPECT_DOUBLE_EQ(walk->amount(QStringLiteral("kre_InfODzieciach_kom_pitO_kwota_dzieci_malzonek")), 4 * 92.67);
    screenshot(QStringLiteral("06_child_2"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie"));
    // The list of children joins its lines with CR LF.
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_lab_lista_dzieci"))->text(),
              QStringLiteral("Dziecko 1. PESEL: 12271001235\r\nDziecko 2. PESEL: 17250304561"));
    TQvrReport* o = annex(FormKind::PITO);
    // The amount deducted shown in the summary equals the taxpayer's child relief cell on the
    // PIT/O.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_ster_kwota_odliczona_pod"))
                         ->value(),
                     cell(o, QStringLiteral("kom_pitO_dzieci_podatnik")));
    // The tax takes the whole relief: no refund to ask for.
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_pan_razem"))->isVisible());
    screenshot(QStringLiteral("07_child_summary"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));

    // The month split is written into the PIT/O: whole year for the first child, September for the
    // taxpayer and May for the spouse for the second.
    EXPECT_TRUE(o->FindCell(QStringLiteral("cb_caly_rok_podatnik_dziecko1"))->GetValueAsBoolean());
    EXPECT_TRUE(o->FindCell(QStringLiteral("cb_mc_IX_podatnik_dziecko2"))->GetValueAsBoolean());
    EXPECT_TRUE(o->FindCell(QStringLiteral("cb_mc_V_malzonek_dziecko2"))->GetValueAsBoolean());
    EXPECT_EQ(o->FindCell(QStringLiteral("kom_pitO_nazwa_darowizna1"))->GetValueAsString(),
              QStringLiteral("Regionalne Centrum Krwiodawstwa"));
    EXPECT_DOUBLE_EQ(cell(o, QStringLiteral("kom_pitO_darowizny_krwiodawstwa_podatnik")), 390);
    EXPECT_GT(cell(pit37(), kom_pit37_odliczenia_czescc_pito_podatnik), 0);

    // The typed set repeats the walk: the same card amounts, IKZE at 5115.60, and the donation in
    // its row and in the blood donation total.
    TypedSet typed;
    typed.pit37 = {{kom_pit37_doch_przych_praca, 60000},      {kom_pit37_doch_koszt_praca, 1335},
                   {kom_pit37_doch_zaliczka_praca, 4300},     {kom_pit37_ub_spol, 8226},
                   {kom_pit37_ub_zdr, 4659.56},               {kom_pit37_doch_przych_praca_malz, 30000},
                   {kom_pit37_doch_koszt_praca_malz, 1335},   {kom_pit37_doch_zaliczka_praca_malz, 1900},
                   {kom_pit37_ub_spol_malz, 4113},            {kom_pit37_ub_zdr_malz, 2329.78}};
    typed.annexes[{FormKind::PITO, 0}] = {{QStringLiteral("kom_pitO_internet_podatnik"), 900},
                                          {QStringLiteral("kom_pitO_IKZE_podatnik"), 5115.60},
                                          {QStringLiteral("kom_pitO_IKZE_malzonek"), 2000},
                                          {QStringLiteral("kom_pitO_kwota_podatnik_darowizna1"), 390},
                                          {QStringLiteral("kom_pitO_darowizny_krwiodawstwa_podatnik"), 390}};
    // The donee's country is typed as POLSKA here although the walk never typed it.
    typed.pitOTexts = {{QStringLiteral("kom_pitO_nazwa_darowizna1"), QStringLiteral("Regionalne Centrum Krwiodawstwa")},
                       {QStringLiteral("kom_pitO_kraj_darowizna1"), QStringLiteral("POLSKA")},
                       {QStringLiteral("kom_pitO_miejscowosc_darowizna1"), QStringLiteral("Kraków")},
                       {QStringLiteral("kom_pitO_pesel_dziecko1"), QStringLiteral("12271001235")},
                       {QStringLiteral("kom_pitO_pesel_dziecko2"), QStringLiteral("17250304561")}};
    typed.pitOTicks = {QStringLiteral("cb_caly_rok_podatnik_dziecko1")};
    for (const char* m : {"V", "VI", "VII", "VIII"})
        typed.pitOTicks.push_back(QStringLiteral("cb_mc_%1_malzonek_dziecko2").arg(QLatin1String(m)));
    for (const char* m : {"IX", "X", "XI", "XII"})
        typed.pitOTicks.push_back(QStringLiteral("cb_mc_%1_podatnik_dziecko2").arg(QLatin1String(m)));
    // Method 2 matches the joint filing chosen in the walk.
    expectSameAsTyped(*pit37(), [this](TFormKind k, int n) { return annex(k, n); }, typed, 2);

    // One Next from the end step opens the forms tab; the snapshot taken there must equal the one
    // after saving, reopening and walking again.
    walk->next();
    ASSERT_TRUE(host()->FormsTabActive());
    const auto before = snapshot();
    reopenAndWalk(QStringLiteral("Kowalscy ulgi 2017"));
    EXPECT_EQ(snapshot(), before);
}

// (d) A single parent with one child whose relief is more than the tax:
// the summary shows the unused part, the refund is asked for, and the
// contributions step writes the limit of the refund into the PIT-37.
TEST_F(ReliefWalk, ASingleParentGetsTheUnusedChildReliefBack)
{
    // A revenue of 12000 leaves a tax smaller than the child relief, which makes the unused part
    // this test needs.
    const Pit11Amounts pay{12000, 1335, 300, 1645.20, 931.91};
    toTheReliefs(4, pay, nullptr);
    walk->click(Choice + QStringLiteral("podatek_wychowanie_dzieci"));
    // Ticking the child relief sets the child counter to 1 by itself.
    EXPECT_EQ(walk->control<QSpinBox>(Choice + QStringLiteral("pitO_liczba_dzieci_pit36_37_28"))->value(), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_InfODzieciach"));
    // With no spouse the spouse's months panel is hidden.
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_InfODzieciach_pan_pitO_miesiace_malzonek"))->isVisible());
    // After this click the child is entered by first name, surname and birth date, which then make
    // the step caption.
    walk->click(QStringLiteral("kre_InfODzieciach_kom_pitO_czy_posiada_pesel"));
    text(QStringLiteral("kre_InfODzieciach_kom_pitO_imie_dziecko"), QStringLiteral("Zofia"));
    text(QStringLiteral("kre_InfODzieciach_kom_pitO_nazwisko_dziecko"), QStringLiteral("Kowalska"));
    choose(QStringLiteral("kre_InfODzieciach_kom_pitO_data_ur_dziecko_r"), QStringLiteral("2015"));
    choose(QStringLiteral("kre_InfODzieciach_kom_pitO_data_ur_dziecko_m"), QStringLiteral("3"));
    choose(QStringLiteral("kre_InfODzieciach_kom_pitO_data_ur_dziecko_d"), QStringLiteral("15"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("(Zofia Kowalska) (PIT-37)"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie"));
    auto amount = [this](const char* name) {
        return walk->control<QDoubleSpinBox>(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_") + QLatin1String(name))
            ->value();
    };
    // The relief due is a whole year, 1112.04; the part deducted is smaller, and the surplus shown
    // is 1112.04 minus it.
    EXPECT_DOUBLE_EQ(amount("ster_kwota_do_odliczenia_pod"), 1112.04);
    const double used = amount("ster_kwota_odliczona_pod");
    EXPECT_LT(used, 1112.04);
    EXPECT_DOUBLE_EQ(amount("ster_kwota_nadwyzki_pod"), 1112.04 - used);
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_lab_lista_dzieci"))->text(),
              QStringLiteral("Dziecko 1. Zofia Kowalska"));
    // The refund panel shows because a surplus exists; ticking ster_razem asks for the refund and
    // adds the contributions step.
    ASSERT_TRUE(walk->control<QFrame>(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_pan_razem"))->isVisible());
    walk->click(QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienie_ster_razem"));
    screenshot(QStringLiteral("08_child_summary_refund"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty"));
    const QString k = QStringLiteral("fmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty_");
    // The contributions start from the card's 1645.20 + 931.91 = 2577.11; with 100 more the PIT/UZ
    // field shows 2677.11.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(k + QStringLiteral("ster_suma_skladek_pod"))->value(), 1645.20 + 931.91);
    type(k + QStringLiteral("ster_dodatkowe_skladki_pod"), 100);
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(k + QStringLiteral("kom_pituz_skladki_spoleczne_zdrowotne_podatnik"))->value(),
                     1645.20 + 931.91 + 100);
    EXPECT_FALSE(walk->control<QFrame>(k + QStringLiteral("pan_suma_skladek_mal"))->isVisible());
    screenshot(QStringLiteral("09_refund_contributions"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));

    // The unused relief, up to the contributions, is refunded.
    EXPECT_DOUBLE_EQ(cell(pit37(), kom_pit37_skladki_na_ub_sp_i_zdr), 2677.11);
    // The refund is limited by the contributions: 2677.11 reaches the PIT-37, the surplus becomes
    // the amount of difference, and the total refund exceeds the overpayment.
    EXPECT_DOUBLE_EQ(cell(pit37(), kom_pit37_przyslugujaca_kwota_roznicy), 1112.04 - used);
    EXPECT_GT(cell(pit37(), kom_pit37_laczna_kwota_zwrotu), cell(pit37(), kom_pit37_nadplata));
    TQvrReport* o = annex(FormKind::PITO);
    EXPECT_EQ(o->FindCell(QStringLiteral("kom_pitO_imie_dziecko1"))->GetValueAsString(), QStringLiteral("Zofia"));
    EXPECT_NE(o->FindCell(QStringLiteral("kom_pitO_data_ur_dziecko1"))->GetValueAsDate(), 0.0) << "the birth date is written";

    TypedSet typed;
    typed.pit37 = {{kom_pit37_doch_przych_praca, 12000}, {kom_pit37_doch_koszt_praca, 1335},
                   {kom_pit37_doch_zaliczka_praca, 300}, {kom_pit37_ub_spol, 1645.20},
                   {kom_pit37_ub_zdr, 931.91},           {kom_pit37_skladki_na_ub_sp_i_zdr, 2677.11}};
    // The PIT/O is typed with no amounts; it exists for the child's texts, tick and date.
    typed.annexes[{FormKind::PITO, 0}] = {};
    typed.pitOTexts = {{QStringLiteral("kom_pitO_imie_dziecko1"), QStringLiteral("Zofia")},
                       {QStringLiteral("kom_pitO_nazwisko_dziecko1"), QStringLiteral("Kowalska")}};
    // The whole-year tick is typed here although the walk never clicked it.
    typed.pitOTicks = {QStringLiteral("cb_caly_rok_podatnik_dziecko1")};
    typed.pitODates = {{QStringLiteral("kom_pitO_data_ur_dziecko1"), QDate(2015, 3, 15)}};
    expectSameAsTyped(*pit37(), [this](TFormKind kk, int n) { return annex(kk, n); }, typed, 4);

    walk->next();
    ASSERT_TRUE(host()->FormsTabActive());
    const auto before = snapshot();
    reopenAndWalk(QStringLiteral("Kowalski samotnie 2017"));
    EXPECT_EQ(snapshot(), before);
}

// (b) Rehabilitation expenses of a single taxpayer: the deductions step
// shows its one panel and the amount reaches the PIT/O; one child above the
// income limit gets the notice and no child card.
TEST_F(ReliefWalk, RehabilitationExpensesAndTheOneChildLimit)
{
    // Income 70000 − 1335 − 9597 = 59068 is above the limit for one child.
    const Pit11Amounts pay{70000, 1335, 6000, 9597, 5436.15};
    toTheReliefs(1, pay, nullptr);
    walk->click(Choice + QStringLiteral("dochod_cele_rehabilitacyjne"));
    walk->click(Choice + QStringLiteral("podatek_wychowanie_dzieci"));
    // One child, a single person with an income above 56,000.
    auto* notice = walk->control<QFrame>(QStringLiteral("kre_ZrodlaUlgOdliczen_pan_pitO_liczba_dzieci_pit36_37_ograniczenie"));
    EXPECT_TRUE(notice->isVisible());
    // The income shown subtracts costs and social contributions but not health contributions.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen_ster_suma_dochodu"))->value(),
                     70000 - 1335 - 9597);
    screenshot(QStringLiteral("10_relief_choice_limit"));
    // Two children hide the notice, and going back to one shows it again.
    arrows(Choice + QStringLiteral("pitO_liczba_dzieci_pit36_37_28"), 2);
    EXPECT_FALSE(notice->isVisible());
    arrows(Choice + QStringLiteral("pitO_liczba_dzieci_pit36_37_28"), 1);
    EXPECT_TRUE(notice->isVisible());
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaOdDochodu"));
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaOdDochodu_pan_pitO_rehabilitacja_malzonek"))->isVisible());
    // The rehabilitation panel's notice mentions 280,00 zł.
    EXPECT_TRUE(walk->control<QLabel>(QStringLiteral("kre_OdliczeniaOdDochodu_labwykrzyknik_1"))->text().contains(QStringLiteral("280,00 zł")));
    type(FromIncome + QStringLiteral("rehabilitacja_podatnik"), 3450.50);
    screenshot(QStringLiteral("11_rehabilitation"));
    walk->next();
    // Above the limit no child card follows.
    EXPECT_NE(walk->stepName(), QStringLiteral("fmKreatorKrok_InfODzieciach")) << "the limit leaves out the child cards";
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));
    EXPECT_DOUBLE_EQ(cell(annex(FormKind::PITO), QStringLiteral("kom_pitO_rehabilitacja_podatnik")), 3450.50);

    TypedSet typed;
    typed.pit37 = {{kom_pit37_doch_przych_praca, 70000}, {kom_pit37_doch_koszt_praca, 1335},
                   {kom_pit37_doch_zaliczka_praca, 6000}, {kom_pit37_ub_spol, 9597},
                   {kom_pit37_ub_zdr, 5436.15}};
    typed.annexes[{FormKind::PITO, 0}] = {{QStringLiteral("kom_pitO_rehabilitacja_podatnik"), 3450.50}};
    expectSameAsTyped(*pit37(), [this](TFormKind k, int n) { return annex(k, n); }, typed, 1);

    walk->next();
    const auto before = snapshot();
    reopenAndWalk(QStringLiteral("Kowalski rehabilitacja 2017"));
    EXPECT_EQ(snapshot(), before);
}

// (c) A housing relief carried from earlier years on a PIT/D with a PIT-2K:
// the two housing steps and the two interest steps, in that order, fill the
// annexes of the PIT-37.
TEST_F(ReliefWalk, AHousingReliefFromEarlierYearsWithAPit2K)
{
    const Pit11Amounts pay{48000, 1335, 4100, 6580.80, 3727.64};
    toTheReliefs(1, pay, nullptr);
    // The interest relief can be ticked only after the housing relief.
    walk->click(Choice + QStringLiteral("podatek_oszczednosci"));
    walk->click(Choice + QStringLiteral("podatek_ulga_odsetkowa"));
    walk->next();
    // Leaving the choice creates a PIT/D and a PIT-2K but no PIT/O.
    ASSERT_NE(annex(FormKind::PITD), nullptr);
    ASSERT_NE(annex(FormKind::PIT2K), nullptr);
    EXPECT_EQ(annex(FormKind::PITO), nullptr) << "no PIT/O relief was chosen";

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdDochodu"));
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_pan_pitD_odliczenie_przychodu_podatnik_pit36_37"))
                    ->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_pan_pitD_kwota_odsetek_pit28"))->isVisible());
    type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_kwota_odsetek"), 2400);
    type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_prawa_nabyte_kwota2"), 1800);
    screenshot(QStringLiteral("12_housing_from_income"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaWydMiszkOdPodatku"));
    // The fields of the from-tax step still carry the from-income prefix in their names.
    type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_odliczenia_lata_ub"), 1500);
    // The 700 typed here lands in kom_pitD_odliczenie_podatku_podatnik_pit36_37, the cell the
    // typed set fills.
    type(QStringLiteral("kre_OdliczeniaWydMiszkOdDochodu_kom_pitD_razem_odliczenia_od_podatku_pit36_37"), 700);
    screenshot(QStringLiteral("13_housing_from_tax"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_RodzajInwestycji"));
    EXPECT_FALSE(walk->step()->IsComplete()) << "a kind of investment is chosen first";
    walk->click(QStringLiteral("kre_RodzajInwestycji_kom_pit2K_rodz_inwest_budowa"));
    EXPECT_TRUE(walk->step()->IsComplete());
    screenshot(QStringLiteral("14_investment_kind"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_WydatkiMieszkanioweUlgaOdsetkowa"));
    // The first year comes preset as 2002.
    EXPECT_EQ(walk->control<QComboBox>(QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok1"))->currentText(),
              QStringLiteral("2002"));
    // Rows are filled out of order, years before amounts.
    choose(QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok3"), QStringLiteral("2003"));
    choose(QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_rok2"), QStringLiteral("2005"));
    // 120000.99 and 180000.50 are stored as 120000 and 180000: the PIT-2K keeps whole amounts, as
    // checked after the end step.
    type(QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota3"), 120000.99);
    type(QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota1"), 250000);
    type(QStringLiteral("kre_WydatkiMieszkanioweUlgaOdsetkowa_kom_pit2K_kwota2"), 180000.50);
    screenshot(QStringLiteral("15_interest_relief"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));

    TQvrReport* k2 = annex(FormKind::PIT2K);
    EXPECT_DOUBLE_EQ(cell(k2, QStringLiteral("kom_pit2K_kwota3")), 120000);
    EXPECT_DOUBLE_EQ(cell(k2, QStringLiteral("kom_pit2K_kwota2")), 180000);
    EXPECT_EQ(k2->FindCell(QStringLiteral("kom_pit2K_rok3"))->GetValueAsInteger(), 2003);
    EXPECT_EQ(k2->FindCell(QStringLiteral("kom_pit2K_rok1"))->GetValueAsInteger(), 2002);
    EXPECT_TRUE(k2->FindCell(QStringLiteral("kom_pit2K_rodz_inwest_budowa"))->GetValueAsBoolean());
    EXPECT_GT(cell(pit37(), kom_pit37_ulgi_ieszkaniowe), 0);

    TypedSet typed;
    typed.pit37 = {{kom_pit37_doch_przych_praca, 48000}, {kom_pit37_doch_koszt_praca, 1335},
                   {kom_pit37_doch_zaliczka_praca, 4100}, {kom_pit37_ub_spol, 6580.80},
                   {kom_pit37_ub_zdr, 3727.64}};
    typed.annexes[{FormKind::PITD, 0}] = {{QStringLiteral("kom_pitD_kwota_odsetek"), 2400},
                                          {QStringLiteral("kom_pitD_prawa_nabyte_kwota2"), 1800},
                                          {QStringLiteral("kom_pitD_odliczenia_lata_ub"), 1500},
                                          {QStringLiteral("kom_pitD_odliczenie_podatku_podatnik_pit36_37"), 700}};
    typed.annexes[{FormKind::PIT2K, 0}] = {{QStringLiteral("kom_pit2K_kwota3"), 120000},
                                           {QStringLiteral("kom_pit2K_kwota1"), 250000},
                                           {QStringLiteral("kom_pit2K_kwota2"), 180000}};
    expectSameAsTyped(*pit37(), [this](TFormKind k, int n) { return annex(k, n); }, typed, 1);

    walk->next();
    const auto before = snapshot();
    reopenAndWalk(QStringLiteral("Kowalski mieszkanie 2017"));
    EXPECT_EQ(snapshot(), before);
}

// A PIT-37 beside the taxpayer's own PIT-28: the relief choice asks where
// the PIT/O goes; put on the PIT-28, the deductions from tax show the
// taxpayer's panels only and the donee card and the amounts reach the PIT/O
// of the PIT-28, while the PIT-37 carries none.
TEST_F(ReliefWalk, ThePitOGoesWhereTheQuestionsSay)
{
    const Pit11Amounts pay{40000, 1335, 3000, 5484, 3106.37};
    // The first two Nexts pass the start and the method step, keeping the preselected method.
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk->next();
    walk->next();
    walk->pickPerson(QStringLiteral("btnListaPodatnik"), QStringLiteral("Kowalski"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11"), 1);
    // Ticking the PIT-28 record income adds the taxpayer's own PIT-28 beside the PIT-37.
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit28_przych_ewident"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), pay.revenue);
    // The lump-sum amounts wait for the exemption question.
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_KwotyRyczaltu")));
    // Answering no to the exemption question lets the walk go on past the lump-sum amounts.
    walk->click(QStringLiteral("kre_KwotyRyczaltu_kom_pit28_dodaj_przychody_ewident_nie"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen")));
    const TDeklaracjeLista& forms = host()->Data().Forms();
    // The PIT-28 exists by the time the relief choice shows.
    const int pit28 = forms.IndexOfForm(FormKind::PIT28, 1);
    ASSERT_GE(pit28, 0);
    walk->click(Choice + QStringLiteral("dochod_darowizny"));
    walk->click(Choice + QStringLiteral("podatek_pomoc_domowa"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczenInformacje"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Informacje do ulg i odliczeń"));
    // Only the question of where the PIT/O goes shows; the PIT/D and the taxpayer-or-spouse
    // questions stay hidden.
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_ZrodlaUlgOdliczenInformacje_pan_pitO_do_ktorej"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_ZrodlaUlgOdliczenInformacje_pan_pitD_do_zeznania"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_ZrodlaUlgOdliczenInformacje_pan_pitO_podatnikCzyMalzonek"))->isVisible());
    auto* onPit37 = walk->control<QRadioButton>(QStringLiteral("ZrodlaUlgOdliczenInformacje_ster_pitO_do_ktorej_pit36_37"));
    auto* onPit28 = walk->control<QRadioButton>(QStringLiteral("ZrodlaUlgOdliczenInformacje_ster_pitO_do_ktorej_pit28"));
    // The PIT-37 is preselected as the PIT/O's form.
    EXPECT_TRUE(onPit37->isChecked());
    EXPECT_EQ(onPit37->text(), QStringLiteral("PIT-37"));
    EXPECT_EQ(onPit28->text(), QStringLiteral("PIT-28 podatnika"));
    walk->click(onPit28->objectName());
    screenshot(QStringLiteral("16_relief_questions"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneObdarowanych"));
    // The donee step now belongs to the PIT-28, and its caption names that form.
    EXPECT_EQ(walk->step()->FormKind, FormKind::PIT28);
    TQvrReport* pit28Form = forms.GetForm(pit28);
    const int o28 = pit28Form->Annexes()->Find(FormKind::PITO, 1, 0);
    ASSERT_GE(o28, 0) << "the PIT/O hangs under the PIT-28";
    EXPECT_EQ(annex(FormKind::PITO), nullptr) << "and not under the PIT-37";
    TQvrReport* o = pit28Form->Annexes()->GetItem(o28);
    text(QStringLiteral("kre_DaneObdarowanych_kom_pitO_nazwa_darowizna"), QStringLiteral("Parafia"));
    text(QStringLiteral("kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna"), QStringLiteral("Kraków"));
    walk->click(QStringLiteral("kre_DaneObdarowanych_ster_pitO_darowizna_art26_ust1_pkt9"));
    type(QStringLiteral("kre_DaneObdarowanych_kom_pitO_kwota_podatnik_darowizna"), 250);
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Parafia (PIT-28)"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaOdPodatku"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Odliczenia od podatku"));
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaOdPodatku_pan_pitO_ub_spoleczne_podatnik"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaOdPodatku_pan_pitO_ub_spoleczne_malzonek"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_OdliczeniaOdPodatku_pan_pitO_uczniowie_podatnik"))->isVisible());
    type(QStringLiteral("kre_OdliczeniaOdPodatku_kom_pitO_ub_spoleczne_podatnik"), 420.75);
    screenshot(QStringLiteral("17_deductions_from_tax"));
    walk->next();

    // As entered: a PIT-28 without revenue leaves them no room.
    auto entered = [](TQvrReport* r, const char* name) { return r->FindCell(QLatin1String(name))->GetRealAsFloat(); };
    // The donation chosen by the art26_ust1_pkt9 box also lands in the worship donation total,
    // 250.
    EXPECT_DOUBLE_EQ(entered(o, "kom_pitO_ub_spoleczne_podatnik"), 420.75);
    EXPECT_DOUBLE_EQ(entered(o, "kom_pitO_kwota_podatnik_darowizna1"), 250);
    EXPECT_DOUBLE_EQ(entered(o, "kom_pitO_darowizny_kultu_podatnik"), 250);
    EXPECT_EQ(o->FindCell(QStringLiteral("kom_pitO_nazwa_darowizna1"))->GetValueAsString(), QStringLiteral("Parafia"));

    // Back on the questions, the PIT-37 chosen: the annex moves there.
    for (int guard = 0; guard < 5 && walk->stepName() != QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczenInformacje"); ++guard)
        walk->back();
    // Back is pressed at most 5 times to reach the questions again.
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczenInformacje"));
    walk->click(QStringLiteral("ZrodlaUlgOdliczenInformacje_ster_pitO_do_ktorej_pit36_37"));
    walk->next();
    // Choosing the PIT-37 moves the annex: the PIT-28 no longer has a PIT/O.
    EXPECT_LT(forms.GetForm(pit28)->Annexes()->Find(FormKind::PITO, 1, 0), 0);
    ASSERT_NE(annex(FormKind::PITO), nullptr);
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneObdarowanych"));
    EXPECT_EQ(walk->step()->FormKind, FormKind::PIT37);
    // Two Nexts pass the donee card and the deductions from tax; the 250 survives the move.
    walk->next();
    walk->next();
    EXPECT_DOUBLE_EQ(cell(annex(FormKind::PITO), QStringLiteral("kom_pitO_darowizny_kultu_podatnik")), 250);
}

// Seven donees: five rows of the first PIT/O and two of a second one, the
// totals on the first only. Removing the second card moves the later ones
// up a row, clears the last row and lowers the counter of the relief choice.
TEST_F(ReliefWalk, SevenDoneesSpreadOverTwoPitOAndOneIsRemoved)
{
    const Pit11Amounts pay{50000, 1335, 4000, 6855, 3882.71};
    toTheReliefs(1, pay, nullptr);
    walk->click(Choice + QStringLiteral("dochod_darowizny"));
    // Seven donees need two PIT/O, numbers 0 and 1; none gets number 2.
    arrows(Choice + QStringLiteral("pitO_liczba_obdarowanych_pit36_37_28"), 7);
    walk->next();
    ASSERT_NE(annex(FormKind::PITO, 1), nullptr);
    EXPECT_EQ(annex(FormKind::PITO, 2), nullptr);
    // Cards are numbered 0 to 6 and given 100 to 700.
    for (int card = 0; card < 7; ++card) {
        ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneObdarowanych"));
        ASSERT_EQ(walk->step()->CardNumber, card);
        text(QStringLiteral("kre_DaneObdarowanych_kom_pitO_nazwa_darowizna"), QStringLiteral("Fundacja %1").arg(card + 1));
        text(QStringLiteral("kre_DaneObdarowanych_kom_pitO_miejscowosc_darowizna"), QStringLiteral("Kraków"));
        type(QStringLiteral("kre_DaneObdarowanych_kom_pitO_kwota_podatnik_darowizna"), 100 * (card + 1));
        walk->next();
    }
    auto name = [this](int number, int row) {
        return annex(FormKind::PITO, number)->FindCell(QStringLiteral("kom_pitO_nazwa_darowizna%1").arg(row))->GetValueAsString();
    };
    // Five rows fit on a PIT/O: card 5 is row 5 of the first, card 7 row 2 of the second.
    EXPECT_EQ(name(0, 5), QStringLiteral("Fundacja 5"));
    EXPECT_EQ(name(1, 2), QStringLiteral("Fundacja 7"));
    auto total = [this](int number) {
        return annex(FormKind::PITO, number)->FindCell(QStringLiteral("kom_pitO_darowizny_art26_podatnik"))->GetRealAsFloat();
    };
    // The total is 100 + 200 + … + 700 = 2800, all on the first PIT/O, none on the second.
    EXPECT_DOUBLE_EQ(total(0), 2800);
    EXPECT_DOUBLE_EQ(total(1), 0);

    // Back is pressed at most 10 times until the second donee card shows.
    for (int guard = 0; guard < 10 && !(walk->stepName() == QStringLiteral("fmKreatorKrok_DaneObdarowanych")
                                        && walk->step()->CardNumber == 1);
         ++guard)
        walk->back();
    ASSERT_EQ(walk->step()->CardNumber, 1);
    // The answer is set before the click so the removal question is answered at once.
    services->messages.answers = {1};
    walk->control<QAbstractButton>(QStringLiteral("kre_DaneDotyczaceDzialalnGosp_ster_usun_karte"))->click();
    QApplication::processEvents();
    // After the removal the wizard goes on from the relief choice.
    EXPECT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneObdarowanych"));
    int cards = 0;
    for (TwzfmKreatorKrok* s : host()->Steps().Steps())
        if (s->FrameName() == QLatin1String("fmKreatorKrok_DaneObdarowanych"))
            ++cards;
    // Six donee cards remain among the wizard's steps.
    EXPECT_EQ(cards, 6);
    auto* owner = host()->Steps().GetStep(host()->Steps().FindStep(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen"), 0, 0, 0));
    // The counter on the relief choice drops to 6.
    EXPECT_EQ(owner->findChild<QSpinBox*>(Choice + QStringLiteral("pitO_liczba_obdarowanych_pit36_37_28"))->value(), 6);
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));
    // Each later card moves up a row: the third to row 2, the seventh to row 1 of the second
    // PIT/O; the total drops by 200 to 2600.
    EXPECT_EQ(name(0, 2), QStringLiteral("Fundacja 3"));
    EXPECT_EQ(name(1, 1), QStringLiteral("Fundacja 7"));
    EXPECT_EQ(name(1, 2), QString()) << "the last row is cleared";
    EXPECT_DOUBLE_EQ(total(0), 2600);
}

// (b) A pensioner with a PIT-40A card and rehabilitation expenses: the
// pension card, then the relief choice and the deduction from income, the
// PIT-37 and its PIT/O as the same amounts typed into the forms give them.
TEST_F(ReliefWalk, APensionerWithAPit40AAndRehabilitationExpenses)
{
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Kreator"));
    walk->next();
    walk->next();
    walk->pickPerson(QStringLiteral("btnListaPodatnik"), QStringLiteral("Kowalski"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    // One PIT-11A card leads to the pension step.
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11A"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit40A_11A"));
    walk->click(QStringLiteral("kre_Pit40A_11A_ster_czy_pit40A"));
    const QString p = QStringLiteral("kre_Pit40A_11A_");
    type(p + QStringLiteral("kom_pit36_37_emerytury_przychod"), 36000);
    type(p + QStringLiteral("kom_pit36_37_emerytury_zaliczka"), 3200);
    // The 150 to pay is added to the advance: the typed set has 3200 + 150 = 3350.
    type(p + QStringLiteral("ster_pit36_37_DO_ZAPLATY"), 150);
    type(p + QStringLiteral("kom_pit36_37_skladka_zdrowotna_art27b"), 2400);
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen")));
    walk->click(Choice + QStringLiteral("dochod_cele_rehabilitacyjne"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczeniaOdDochodu"));
    type(FromIncome + QStringLiteral("rehabilitacja_podatnik"), 2280);
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));

    TypedSet typed;
    typed.pit37 = {{kom_pit37_doch_przych_emerytury, 36000}, {kom_pit37_doch_zaliczka_emerytury, 3350},
                   {kom_pit37_ub_zdr, 2400}};
    typed.annexes[{FormKind::PITO, 0}] = {{QStringLiteral("kom_pitO_rehabilitacja_podatnik"), 2280}};
    expectSameAsTyped(*pit37(), [this](TFormKind k, int n) { return annex(k, n); }, typed, 1);

    walk->next();
    const auto before = snapshot();
    reopenAndWalk(QStringLiteral("Kowalski emerytura rehabilitacja 2017"));
    EXPECT_EQ(snapshot(), before);
}
