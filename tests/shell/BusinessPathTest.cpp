// A taxpayer's business road of the wizard, walked from the main window's
// wizard tile as a user walks it: two business activities (one with a fixed
// monthly advance, one with advances month by month), a share in a
// partnership, the documentation statement, social and health contributions
// and a loss of an earlier year. The PIT-36 and its PIT/B that the walk
// builds are the same as the same amounts typed into the forms; the set
// saved and opened again walks to the same end. Every new step is
// photographed.
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PITB.h"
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
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

// Runs one wizard walk through the fixture's walk object, then checks what it built against a
// reference set filled directly through CalcSet. The fixture's helpers look up forms in the host's
// current list on every call instead of keeping pointers, so they still work after the set is
// saved and reopened. Two comparisons are made. Calculated numeric cells of the reference must
// match the walked forms name by name. After reopening, the full name-to-text map of every
// non-footer cell must match the map taken before saving.
const QString End = QStringLiteral("fmKreatorKrok_Koniec");

class BusinessPath : public shelltest::MainWindowWalkFixture {
protected:
    // Opens the program with one person in its list; the test picks that person by surname when it
    // starts the wizard.
    void SetUp() override { openProgram({{"Kowalczyk", "Anna", "80010112345", "1980-01-01"}}); }

    TQvrReport* form(TFormKind kind, std::uint8_t person = 1) const
    {
        // Reads the host's live list each time, so the result reflects forms added by wizard steps
        // so far.
        const TDeklaracjeLista& forms = walk->host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, person);
        // Null when no form of that kind exists for the person, for example before the steering
        // step has added the PIT-36.
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    TQvrReport* pitB() const
    {
        TQvrReport* pit36 = form(FormKind::PIT36);
        // Null when either the PIT-36 or its PIT/B is absent, which lets callers assert before
        // dereferencing.
        const int i = pit36 ? pit36->Annexes()->Find(FormKind::PITB, 1, 0) : -1;
        return i < 0 ? nullptr : pit36->Annexes()->GetItem(i);
    }
    void screenshot(const QString& name)
    {
        // Pending repaints are flushed first so the picture shows the values just typed.
        QApplication::processEvents();
        const QString dir = zen::test::artefactDir(QStringLiteral("business_path"));
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    // ASSERT_TRUE in a void helper returns only from the helper, so a failed reach marks the test
    // failed but the test body keeps running.
    void reach(const QString& frame) { ASSERT_TRUE(walk->nextUntil(frame, 30)); }
    void typeText(const QString& name, const QString& text)
    {
        // When no line edit of that name exists, nothing is typed and no failure is raised here;
        // later checks on the forms catch it.
        if (auto* edit = walk->control<QLineEdit>(name)) {
            edit->setFocus(Qt::TabFocusReason);
            // Selecting all first makes the insert replace any earlier text instead of appending
            // to it.
            edit->selectAll();
            // As typed: through the field's validator (the key events of the
            // test library carry no Polish letters).
            edit->insert(text);
            // Moving focus off the edit ends the editing, as a user leaving the field would,
            // before events are processed.
            window->btnNowy->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
    }

    static std::map<QString, QString> cellsOf(TQvrReport& report)
    {
        // Keyed by cell name, so two maps compare equal whatever the order of the cell lists; a
        // repeated name keeps the last value.
        std::map<QString, QString> out;
        for (TQvrCustomCell* c : report.CellList())
            if (c->ValueKind != TQvrValueKind::Footer)
                out[c->Name()] = c->GetValueAsString();
        return out;
    }
    static std::map<QString, double> calculated(TQvrReport& report)
    {
        // Only calculated cells of numeric kinds are taken, so typed input and text cells are left
        // out of the comparison.
        std::map<QString, double> out;
        for (TQvrCustomCell* c : report.CellList())
            if (c->CellType == etCalculated
                && (c->ValueKind == TQvrValueKind::Float || c->ValueKind == TQvrValueKind::Money
                    || c->ValueKind == TQvrValueKind::Integer))
                out[c->Name()] = c->GetValueAsFloat();
        return out;
    }
    static void expectCalculatedCellsEqual(TQvrReport& walked, const std::map<QString, double>& typedCells)
    {
        int compared = 0;
        // The reference's names drive the loop, so walked cells that have no reference counterpart
        // are not checked.
        for (const auto& [name, value] : typedCells) {
            EXPECT_DOUBLE_EQ(walked.FindCell(name)->GetValueAsFloat(), value) << name.toStdString();
            ++compared;
        }
        // Guards against a vacuous pass: ten or fewer calculated cells would mean the reference
        // computed almost nothing.
        EXPECT_GT(compared, 10);
    }

};

} // namespace

TEST_F(BusinessPath, TwoActivitiesAPartnershipContributionsAndALoss)
{
    // A click inside the new-set tile starts an empty set before the wizard is opened for the
    // taxpayer.
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk->startWizard(QStringLiteral("Kowalczyk"), 0);
    // Ticking the general business source and going on is what adds the PIT-36 checked below.
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_pozarolnicza_ogolna"));
    walk->next();
    ASSERT_NE(form(FormKind::PIT36), nullptr);

    const QString g = QStringLiteral("kre_DzialalnoscGospodarcza_");
    reach(QStringLiteral("fmKreatorKrok_DzialalnoscGospodarcza"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Działalność gospodarcza"));
    EXPECT_EQ(walk->control<QLabel>(g + "lab_pit36_liczba_dzialalnosci")->text(),
              QStringLiteral("Liczba działalności - podatnik:"));
    EXPECT_FALSE(walk->control<QWidget>(g + "pan_pit36L_liczba_dzialalnosci")->isVisible());
    // These counts decide the card steps that follow: two activity cards, then one partnership
    // card.
    walk->count(g + "ster_pit36_liczba_dzialalnosci", 2);
    walk->count(g + "ster_pit36_liczba_spolek", 1);
    screenshot(QStringLiteral("01_business_steering"));
    walk->next();

    const QString a = QStringLiteral("kre_DaneDotyczaceDzialalnGosp_");
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialalnGosp"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 działalność (PIT-36)"));
    ASSERT_NE(pitB(), nullptr) << "the steering step gave the PIT-36 its PIT/B";
    typeText(a + "kom_pitB_28A_dzial_rodzaj", QStringLiteral("sklep internetowy"));
    typeText(a + "kom_pitB_28A_dzial_miejsce", QStringLiteral("Kraków, ul. Długa 7"));
    typeText(a + "kom_pitB_dzial_regon", QStringLiteral("123456785"));
    // Amounts go through the walk's own typing, while text with Polish letters goes through
    // typeText.
    walk->type(a + "kom_pitB_dzial_przychod", QStringLiteral("120000"));
    walk->type(a + "kom_pitB_dzial_koszt", QStringLiteral("70000"));
    // Fixed monthly advance of the first activity; it feeds the yearly advance total checked on
    // the second card.
    walk->type(a + "kom_pit36_36L_doch_dzialanosc_zaliczka", QStringLiteral("800"));
    EXPECT_TRUE(services->messages.messages.isEmpty()) << "a good REGON asks nothing";
    screenshot(QStringLiteral("02_activity_card_fixed_advance"));
    walk->next();

    ASSERT_EQ(walk->step()->GetStepCaption(), QStringLiteral("2 działalność (PIT-36)"));
    typeText(a + "kom_pitB_28A_dzial_rodzaj", QStringLiteral("wynajem lokalu"));
    typeText(a + "kom_pitB_28A_dzial_miejsce", QStringLiteral("Kraków"));
    walk->type(a + "kom_pitB_dzial_przychod", QStringLiteral("30000"));
    walk->type(a + "kom_pitB_dzial_koszt", QStringLiteral("8000"));
    // Choosing month-by-month advances hides the fixed-advance field and opens the per-month
    // fields typed below.
    walk->click(a + "ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie");
    EXPECT_FALSE(walk->control<QWidget>(a + "kom_pit36_36L_doch_dzialanosc_zaliczka")->isVisible());
    walk->type(a + "kom_pit36_36L_podatek_art44_ust1_1a_7_3", QStringLiteral("500"));
    walk->type(a + "kom_pit36_36L_podatek_art44_ust1_1a_7_6", QStringLiteral("700"));
    // Total advance due: 800 for each of twelve months from the first activity, plus 500 and 700
    // from the second, gives 9600 + 1200 = 10800.
    EXPECT_DOUBLE_EQ(form(FormKind::PIT36)->FindCell(cells::PIT36::kom_pit36_doch_dzialanosc_zaliczka)->GetValueAsFloat(),
                     12 * 800 + 500 + 700);
    screenshot(QStringLiteral("03_activity_card_monthly_advances"));
    walk->next();

    const QString s = QStringLiteral("kre_DaneDotyczaceSpolek_");
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneDotyczaceSpolek"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 spółka (PIT-36)"));
    typeText(s + "kom_pitB_28B_spolka_nazwa", QStringLiteral("Alfa spółka jawna"));
    // Share of 50 in the partnership; the PIT-36 revenue check later counts half of its 200000.
    walk->type(s + "kom_pitB_28B_spolka_dzial", QStringLiteral("50"));
    typeText(s + "kom_pitB_28B_spolka_nip", QStringLiteral("5260250274"));
    typeText(s + "kom_pitB_28B_spolka_miejsce", QStringLiteral("Wieliczka"));
    walk->type(s + "kom_pitB_spolka_przychod", QStringLiteral("200000"));
    walk->type(s + "kom_pitB_spolka_koszt", QStringLiteral("150000"));
    EXPECT_TRUE(services->messages.messages.isEmpty()) << "a good NIP asks nothing";
    EXPECT_FALSE(walk->control<QWidget>(s + "ster_pitB_wspolnik_przychod")->isEnabled());
    screenshot(QStringLiteral("04_partnership_card"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DzialalnoscOswiadczenie"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Oświadczenia (PIT-36)"));
    walk->click(QStringLiteral("kre_DzialalnoscOswiadczenie_kom_pitB_oswiadczenie_1"));
    screenshot(QStringLiteral("05_documentation_statement"));

    const QString social = QStringLiteral("kre_OdliczenieSkladekSpolecznych_");
    // reach goes forward over any steps in between, which keep their defaults.
    reach(QStringLiteral("fmKreatorKrok_OdliczenieSkladekSpolecznych"));
    EXPECT_EQ(walk->control<QLabel>(social + "lab_pit36_37_ub_spol")->text(),
              QStringLiteral("Podaj kwotę składek na ubezpieczenie społeczne dla PIT-36 - podatnika"));
    // The PIT-28 panel is not shown because the set holds only a PIT-36.
    EXPECT_FALSE(walk->control<QWidget>(social + "pan_pit28_ub_spol")->isVisible());
    walk->type(social + "kom_pit36_37_ub_spol", QStringLiteral("12000"));
    screenshot(QStringLiteral("06_social_contributions"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_OdliczenieSkladekZdrowotnych"));
    walk->type(QStringLiteral("kre_OdliczenieSkladekZdrowotnych_kom_pit36_37_ub_zdr"), QStringLiteral("3400"));
    screenshot(QStringLiteral("07_health_contributions"));

    reach(QStringLiteral("fmKreatorKrok_Odliczenia"));
    EXPECT_FALSE(walk->control<QWidget>(QStringLiteral("kre_Odliczenia_pan_pit36L_IKZE"))->isVisible());
    // Loss of an earlier year; its source text goes through typeText because of the Polish
    // letters.
    walk->type(QStringLiteral("kre_Odliczenia_kom_pit36_straty_lata_ub"), QStringLiteral("10000"));
    typeText(QStringLiteral("kre_Odliczenia_kom_pit36_straty_lata_ub_zrodla"), QStringLiteral("działalność 2016"));
    screenshot(QStringLiteral("08_deductions"));
    reach(End);
    // Next on the last frame leaves the wizard, and the forms tab must then be active.
    walk->next();
    ASSERT_TRUE(walk->host()->FormsTabActive());

    // The same amounts typed into a PIT-36 with its PIT/B.
    zen::test::CalcSet typed;
    // A separate store, so the reference never touches the walked set.
    const int index = typed.store.Forms().AddForm(FormKind::PIT36, 1, nullptr);
    TQvrReport& pit36 = *typed.store.Forms().GetForm(index);
    // The form is loaded before its annex is added and cells are typed into it.
    pit36.LoadData();
    TQvrReport& b = *pit36.Annexes()->GetItem(typed.store.Forms().AddAnnex(index, FormKind::PITB, 1, nullptr, 0));
    {
        using namespace cells::PITB;
        // Activity slots 1 and 2 and partnership slot 1 follow the order of the cards in the walk.
        zen::test::TypeAmounts(b, {{kom_pitB_dzial_1_przychod, 120000}, {kom_pitB_dzial_1_koszt, 70000},
                                   {kom_pitB_dzial_2_przychod, 30000},  {kom_pitB_dzial_2_koszt, 8000},
                                   {QStringLiteral("kom_pitB_spolka_1_udzial"), 50},
                                   {QStringLiteral("kom_pitB_spolka_1_przychod"), 200000},
                                   {QStringLiteral("kom_pitB_spolka_1_koszt"), 150000}});
        zen::test::TypeTick(b, kom_pitB_oswiadczenie_1);
    }
    {
        using namespace cells::PIT36;
        zen::test::TypeTick(pit36, kom_pit36_sposob_1);
        zen::test::TypeAmounts(pit36, {{kom_pit36_podatek_art44_ust1_1a_7_3, 500},
                                       {kom_pit36_podatek_art44_ust1_1a_7_6, 700},
                                       {kom_pit36_doch_dzialanosc_zaliczka, 10800},
                                       // the advances step takes the due ones as paid
                                       {kom_pit36_suma_wp_zaliczek, 10800},
                                       {kom_pit36_ub_spol, 12000},
                                       {kom_pit36_ub_zdr, 3400},
                                       {kom_pit36_straty_lata_ub, 10000}});
    }
    expectCalculatedCellsEqual(*pitB(), calculated(b));
    expectCalculatedCellsEqual(*form(FormKind::PIT36), calculated(pit36));
    {
        using namespace cells::PIT36;
        // 120000 + 30000 from the two activities plus 50% of 200000 from the partnership gives
        // 250000.
        EXPECT_DOUBLE_EQ(form(FormKind::PIT36)->FindCell(kom_pit36_doch_1_dzial_przychod)->GetValueAsFloat(), 250000);
        EXPECT_DOUBLE_EQ(form(FormKind::PIT36)->FindCell(kom_pit36_straty_lata_ub)->GetValueAsFloat(), 10000);
        EXPECT_EQ(form(FormKind::PIT36)->FindCell(kom_pit36_straty_lata_ub_zrodla)->GetValueAsString(),
                  QStringLiteral("działalność 2016"));
    }
    {
        using namespace cells::PITB;
        EXPECT_EQ(pitB()->FindCell(kom_pitB_dzial_1_rodzaj)->GetValueAsString(), QStringLiteral("sklep internetowy"));
        EXPECT_EQ(pitB()->FindCell(kom_pitB_dzial_1_regon)->GetValueAsString(), QStringLiteral("123456785"));
        EXPECT_EQ(pitB()->FindCell(kom_pitB_dzial2_rodzaj)->GetValueAsString(), QStringLiteral("wynajem lokalu"));
        EXPECT_EQ(pitB()->FindCell(QStringLiteral("kom_pitB_spolka_1_nazwa"))->GetValueAsString(),
                  QStringLiteral("Alfa spółka jawna"));
        EXPECT_TRUE(pitB()->FindCell(kom_pitB_oswiadczenie_1)->GetValueAsBoolean());
        // Only the first statement was ticked during the walk; these two cells check what the
        // annex holds for the others.
        EXPECT_FALSE(pitB()->FindCell(kom_pitB_oswiadczenie_2d_1)->GetValueAsBoolean());
        EXPECT_TRUE(pitB()->FindCell(kom_pitB_oswiadczenie_2d_2)->GetValueAsBoolean());
    }

    // Snapshots are taken before saving and include text cells, not just calculated ones.
    const std::map<QString, QString> before = cellsOf(*form(FormKind::PIT36));
    const std::map<QString, QString> annexBefore = cellsOf(*pitB());
    // The set is saved under this name and opened again, and the wizard is walked once more from
    // the start.
    walk->saveAndReopen(QStringLiteral("Kowalczyk działalność 2017"));
    reach(QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialalnGosp"));
    // The first activity card shows the text saved from the first walk.
    EXPECT_EQ(walk->control<QLineEdit>(a + "kom_pitB_28A_dzial_rodzaj")->text(), QStringLiteral("sklep internetowy"));
    reach(End);
    walk->next();
    ASSERT_TRUE(walk->host()->FormsTabActive());
    ASSERT_NE(pitB(), nullptr);
    // Whole-map equality: any cell changed, added or dropped by the second walk fails the test.
    EXPECT_EQ(cellsOf(*form(FormKind::PIT36)), before);
    EXPECT_EQ(cellsOf(*pitB()), annexBefore);
}
