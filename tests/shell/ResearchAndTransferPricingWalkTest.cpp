// The business returns' own steps walked from the main window's wizard tile
// as a user walks them: the additional information and the research relief
// of a PIT-36L (the relief question, the qualified costs, a scientific unit),
// and the transfer-pricing report of a PIT-36. Each walk ends on the end
// step; the returns and annexes are compared with the same amounts typed
// straight into the forms, and the set saved and opened again walks to the
// same end with the same cells.
// The business activity goes through its own steps: the steering step, the
// activity card filling the PIT/B and the documentation statement.
#include "CalcSet.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITTP.h"
#include "DeklaracjeLista_U.h"
#include "EDeklaracjeFabryka_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "U_EDeklaracje.h"
#include "XmlDom.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "Typing.h"
#include "MainWindowWalkFixture.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKodyEkdBrow_U.h"
#include "frmKrajeBrow_U.h"
#include "frmKreator_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

// Walks the business steps of the wizard the way a user does, starting from the main window's
// new-set tile and using the fixture's walk helper to click, type and press Next. Each test then
// compares the returns and annexes the wizard built (PIT/B, PIT/BR, PIT/TP) with a separate
// CalcSet in which the same values are typed straight into cells. Every test must begin with
// startBusinessSet, and the forms and annexes can be looked up only once the walk has created
// them. The two longer walks then press Next from the end step onto the forms tab, snapshot the
// cells, save and reopen the set, walk it again and expect the same cells.
const QString End = QStringLiteral("fmKreatorKrok_Koniec");
// Name prefixes shared by the controls of the relief question, the qualified costs, the scientific
// unit and the transfer-pricing report steps; a control is found as prefix plus suffix, for
// example Costs + "razem".
const QString Question = QStringLiteral("kre_OdliczenieKosztowBadawczych_");
const QString Costs = QStringLiteral("kre_DaneOdliczenKosztowBadawczych_kom_pitBR_koszty_kwa_");
const QString Unit = QStringLiteral("kre_DaneJednostkiNaukowej_kom_pitBR_jednostka_");
const QString Report = QStringLiteral("kre_UproszczoneSprawozdanieTransferowe_kom_pitTP_");

// Test helpers built on the fixture's window, walk and modal members; each helper reaches a
// control by its object name through walk.
class BusinessWalk : public shelltest::MainWindowWalkFixture {
protected:
    // Opens the program with one taxpayer; the tests later expect this surname, first name and
    // birth date on the forms and in the e-declaration. The callback receives a query on the
    // database and seeds rows before any walk starts.
    void SetUp() override
    {
        // The two lists the report's code fields drop down.
        openProgram({{"Kowalski", "Jan", "80010112345", "1980-01-01"}}, [](QSqlQuery& q) {
            // Each tuple holds a table, its two column names, a name and a code. Table and columns
            // are spliced into the SQL text, while name and code are bound values; a failed ASSERT
            // leaves the callback and skips the remaining rows.
            for (const auto& [table, columns, name, code] :
                 {std::tuple{"SLOW_KRAJE", "NAZWA, SKROT", "NIEMCY", "DE"}, std::tuple{"SLOW_KRAJE", "NAZWA, SKROT", "CZECHY", "CZ"},
                  std::tuple{"SLOW_KODYEKD", "NAZWA, KOD", "Produkcja mebli biurowych i sklepowych", "31.01.Z"}}) {
                ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?)").arg(QLatin1String(table), QLatin1String(columns))));
                q.addBindValue(QString::fromUtf8(name));
                q.addBindValue(QString::fromLatin1(code));
                ASSERT_TRUE(q.exec());
            }
        });
    }

    // The wizard hosted by the main window; form and annex read the forms from its data.
    TfrmKreator* host() const { return window->WizardHost(); }
    // Returns null when the wizard has not created a form of that kind, so callers check with
    // ASSERT_NE before they dereference the result.
    TQvrReport* form(TFormKind kind) const
    {
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, 1);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    // Null when the return is missing or has no such annex. The relief test expects null for
    // number 1, while the default 0 finds the single PIT/BR.
    TQvrReport* annex(TFormKind main, TFormKind kind, int number = 0) const
    {
        TQvrReport* f = form(main);
        const int i = f ? f->Annexes()->Find(kind, 1, number) : -1;
        return i < 0 ? nullptr : f->Annexes()->GetItem(i);
    }

    // Pending events are processed first so the grab shows the last clicks; the PNG goes into the
    // business_walk artefact folder.
    void screenshot(const QString& name)
    {
        QApplication::processEvents();
        window->grab().save(QDir(zen::test::artefactDir(QStringLiteral("business_walk"))).filePath(name + QStringLiteral(".png")));
    }
    // Two decimals with a comma separator, as the amount fields take them: 35.5 gives "35,50" and
    // 200000 gives "200000,00".
    QString amountText(double amount) const { return QString::number(amount, 'f', 2).replace(u'.', u','); }
    void type(const QString& name, double amount) { walk->type(name, amountText(amount)); }
    // Does nothing when no line edit has that name. setText emits no editingFinished, so the
    // signal is raised by hand; focus then moves to the main window's button so the field loses
    // focus, and events are processed before the next action.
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
    // Only raises the value, one Up click per step from the current value, so going from 0 to 1
    // takes one click. A target below the start skips the loop and fails the EXPECT.
    void arrows(const QString& name, int value)
    {
        if (auto* spin = walk->control<QSpinBox>(name)) {
            spin->setFocus(Qt::TabFocusReason);
            while (spin->value() < value)
                QTest::keyClick(spin, Qt::Key_Up);
            EXPECT_EQ(spin->value(), value);
        }
    }
    // A code picked from the list its field drops down.
    template <class TList>
    void pick(const QString& field, const QString& column, const QString& code)
    {
        // The answer is queued before the click because the list opens as a modal dialog that the
        // fixture answers when it appears. The answer selects the row whose column holds the code
        // and confirms it. The cast throws if another dialog opens.
        modal.answers.push_back([column, code](QDialog& w) {
            auto& list = dynamic_cast<TList&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(column, code));
            list.btnZatwierdz->click();
        });
        auto* combo = walk->control<TTorvanComboString>(field);
        ASSERT_NE(combo, nullptr);
        // Scrolled into view first so the mouse click lands on the drop-down button.
        walk->step()->scrollZawartosc->ensureWidgetVisible(combo);
        QTest::mouseClick(combo->Button(), Qt::LeftButton);
        QApplication::processEvents();
        // After the dialog closes, the combo must hold the picked code.
        EXPECT_EQ(combo->Value(), code);
    }

    // From the wizard tile through the income sources, with the business
    // box of that name ticked, to the first step after the purpose of filing.
    void startBusinessSet(const QString& businessBox)
    {
        // Click inside the new-set tile, then the wizard is started for the seeded taxpayer.
        QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
        walk->startWizard(QStringLiteral("Kowalski"), 0);
        walk->click(businessBox);
        // Next leaves the income sources; nextUntil must then reach the additional information
        // step or the test stops.
        walk->next();
        ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_InformacjeDodatkowe")));
    }
    // The cells of a report; an annex's identification, which it copies
    // from its return when it is loaded, is the return's to compare.
    static std::map<QString, QString> cellsOf(TQvrReport* report, const QString& prefix)
    {
        // Footer cells are never compared. Keys carry the prefix so that maps of several reports
        // can be merged without clashes, and a null report gives an empty map.
        std::map<QString, QString> out;
        if (report)
            for (TQvrCustomCell* c : report->CellList())
                if (c->ValueKind != TQvrValueKind::Footer && !(report->ParentReport && c->CellType == etConst))
                    out[prefix + c->Name()] = c->GetValueAsString();
        return out;
    }
    // Opened again, walked with Next to the end step and on to the forms.
    void reopenAndWalk(const QString& name)
    {
        walk->saveAndReopen(name);
        // At most 50 Nexts, so a walk that never reaches the end step stops, and the ASSERT below
        // reports it.
        for (int guard = 0; guard < 50 && walk->stepName() != End; ++guard)
            walk->next();
        ASSERT_EQ(walk->stepName(), End);
        // One more Next leaves the end step for the forms tab, where the cells are read.
        walk->next();
        ASSERT_TRUE(host()->FormsTabActive());
    }
    // The cells that differ, each named.
    static void expectSameCells(const std::map<QString, QString>& after, const std::map<QString, QString>& before)
    {
        // A cell found only after reopening shows up only as a size mismatch; each cell present
        // before is reported by name with both values, or "none" when it is gone.
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [name, value] : before) {
            const auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == value)
                << name.toStdString() << ": " << value.toStdString() << " before, "
                << (it == after.end() ? std::string("none") : it->second.toStdString()) << " after";
        }
    }
    // The calculated cells of a walked report against those of a typed one.
    static int compareCalculated(TQvrReport& walked, TQvrReport& typed, const QString& what)
    {
        // Goes over the typed report's calculated cells, skipping names that contain "procent",
        // and looks each one up by name in the walked report. The count is returned so that
        // callers can require a minimum, since a comparison of zero cells would pass silently.
        int compared = 0;
        for (TQvrCustomCell* c : typed.CellList()) {
            if (c->CellType != etCalculated || c->Name().contains(QLatin1String("procent")))
                continue;
            EXPECT_EQ(walked.FindCell(c->Name())->GetValueAsString(), c->GetValueAsString())
                << what.toStdString() << " " << c->Name().toStdString();
            ++compared;
        }
        return compared;
    }

};

} // namespace

// (c) A PIT-36L of a small entrepreneur with one activity who claims the
// research relief for basic research with one scientific unit.
TEST_F(BusinessWalk, APit36LWithTheResearchRelief)
{
    // The linear business box, which makes the wizard build a PIT-36L.
    startBusinessSet(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36L_pozarolnicza_liniowa"));
    // PIT-36L alone: the documentation and the five-year credit.
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_InformacjeDodatkowe_pan_pit36_36L_dokumentacja_art25_ust1"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_InformacjeDodatkowe_pan_pit36_emerytury_zagr"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("kre_InformacjeDodatkowe_ster_pit36_36L_malzonek"))->isVisible());
    // Ticking the documentation box must leave the PIT-36L cell set, which is checked after the
    // walk.
    walk->click(QStringLiteral("kre_InformacjeDodatkowe_kom_pit36_36L_dokumentacja_art25_ust1"));
    screenshot(QStringLiteral("c01_additional_information"));
    walk->next();

    // One activity of the PIT-36L: its card fills the PIT/B.
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DzialalnoscGospodarcza"));
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("kre_DzialalnoscGospodarcza_lab_pit36L_liczba_dzialalnosci"))->text(),
              QStringLiteral("Liczba działalności - podatnik:"));
    // One activity gives one card step, captioned "1 działalność".
    arrows(QStringLiteral("kre_DzialalnoscGospodarcza_ster_pit36L_liczba_dzialalnosci"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialalnGosp"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 działalność (PIT-36L)"));
    // The PIT/B annex already exists when the card step opens, before anything is typed on it.
    ASSERT_NE(annex(FormKind::PIT36L, FormKind::PITB), nullptr);
    const QString card = QStringLiteral("kre_DaneDotyczaceDzialalnGosp_");
    // Text with Polish letters goes through text(), not key events.
    text(card + QStringLiteral("kom_pitB_28A_dzial_rodzaj"), QStringLiteral("Produkcja aparatury pomiarowej"));
    text(card + QStringLiteral("kom_pitB_28A_dzial_miejsce"), QStringLiteral("Kraków"));
    // The same 200,000 and 80,000 are typed later into the first activity of the typed PIT/B.
    type(card + QStringLiteral("kom_pitB_dzial_przychod"), 200000);
    type(card + QStringLiteral("kom_pitB_dzial_koszt"), 80000);
    walk->next();
    // The statement step is left as the wizard shows it; the typed side ticks the three answers
    // this step gives.
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DzialalnoscOswiadczenie"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Oświadczenia (PIT-36L)"));
    walk->next();

    // Up to 30 Nexts to the research relief question.
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_OdliczenieKosztowBadawczych"), 30));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Koszty bad-rozw. pod. (PIT-36L)"));
    // Answering yes shows the panel for the number of units; one unit later gives a single unit
    // step.
    walk->click(Question + QStringLiteral("ster_pit36_czy_koszty_tak_pod"));
    EXPECT_TRUE(walk->control<QFrame>(Question + QStringLiteral("pan_pit36_liczba_jednostek_pod"))->isVisible());
    arrows(Question + QStringLiteral("ster_pit36_liczba_jednostek_pod"), 1);
    screenshot(QStringLiteral("c02_research_relief_question"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneOdliczenKosztowBadawczych"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Dane bad-rozw. pod. (PIT-36L)"));
    // 40,000 of salaries; the next amount, 25,000, is read back as 20,000.
    type(Costs + QStringLiteral("26eust2pkt1"), 40000);
    type(Costs + QStringLiteral("26eus7pkt1"), 25000);
    // Above half of the salaries: held to it.
    EXPECT_DOUBLE_EQ(walk->amount(Costs + QStringLiteral("26eus7pkt1")), 20000);
    type(Costs + QStringLiteral("26eust2pkt2"), 10000);
    type(Costs + QStringLiteral("26eust2pkt3"), 6000);
    type(Costs + QStringLiteral("26eust2pkt4"), 4000);
    // The total is expected at 20,000, the first term of the 31,500 checked after the walk.
    EXPECT_DOUBLE_EQ(walk->control<QDoubleSpinBox>(Costs + QStringLiteral("razem"))->value(), 20000);
    type(Costs + QStringLiteral("do_odliczenia"), 10000);
    type(Costs + QStringLiteral("26eust8"), 1500);
    screenshot(QStringLiteral("c03_research_costs"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneJednostkiNaukowej"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 jednostka naukowa pod. (PIT-36L)"));
    text(Unit + QStringLiteral("nazwa"), QStringLiteral("Instytut Fizyki Jądrowej PAN"));
    // The province is set on the combo directly; if the combo is missing it is skipped and the
    // province check below fails.
    if (auto* province = walk->control<QComboBox>(Unit + QStringLiteral("wojewodztwo")))
        province->setCurrentText(QStringLiteral("małopolskie"));
    text(Unit + QStringLiteral("miejscowosc"), QStringLiteral("Kraków"));
    text(Unit + QStringLiteral("ulica"), QStringLiteral("Radzikowskiego"));
    text(Unit + QStringLiteral("nr_domu"), QStringLiteral("152"));
    text(Unit + QStringLiteral("kod_poczt"), QStringLiteral("31-342"));
    text(Unit + QStringLiteral("poczta"), QStringLiteral("Kraków"));
    screenshot(QStringLiteral("c04_scientific_unit"));
    // Nothing else is typed: up to 30 Nexts to the end step.
    ASSERT_TRUE(walk->nextUntil(End, 30));

    TQvrReport* pit36L = form(FormKind::PIT36L);
    TQvrReport* pitBR = annex(FormKind::PIT36L, FormKind::PITBR);
    ASSERT_NE(pitBR, nullptr);
    // One scientific unit must give exactly one PIT/BR, so a second one must not exist.
    EXPECT_EQ(annex(FormKind::PIT36L, FormKind::PITBR, 1), nullptr);
    using namespace cells::PITBR;
    EXPECT_EQ(pitBR->FindCell(kom_pitbr_nazwa_jn_1)->GetValueAsString(), QStringLiteral("Instytut Fizyki Jądrowej PAN"));
    EXPECT_EQ(pitBR->FindCell(kom_pitbr_wojew_jn_1)->GetValueAsString(), QStringLiteral("małopolskie"));
    // The country was never typed on the unit step, yet the cell must read POLSKA.
    EXPECT_EQ(pitBR->FindCell(kom_pitbr_kraj_jn_1)->GetValueAsString(), QStringLiteral("POLSKA"));
    // 20,000 + 10,000 deducted and 1,500 of earlier years.
    EXPECT_DOUBLE_EQ(pitBR->FindCell(kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona)->GetValueAsFloat(), 31500);
    // The return carries the same 31,500 as the PIT/BR deduction.
    EXPECT_DOUBLE_EQ(pit36L->FindCell(cells::PIT36L::kom_pit36l_odliczenia_pitbr)->GetValueAsFloat(), 31500);
    EXPECT_TRUE(pit36L->FindCell(cells::PIT36L::kom_pit36l_dokumentacja_art25_ust1)->GetValueAsBoolean());

    // The same typed into the forms.
    zen::test::CalcSet set;
    // A separate set with no wizard: the return is loaded, then PIT/B and PIT/BR are added to it,
    // and each annex is loaded before anything is typed into it.
    const int index = set.store.Forms().AddForm(FormKind::PIT36L, 1, nullptr);
    TQvrReport& typed = *set.store.Forms().GetForm(index);
    typed.LoadData();
    TQvrReport& typedB = *typed.Annexes()->GetItem(set.store.Forms().AddAnnex(index, FormKind::PITB, 1, nullptr, 0));
    TQvrReport& typedBR = *typed.Annexes()->GetItem(set.store.Forms().AddAnnex(index, FormKind::PITBR, 1, nullptr, 0));
    typedB.LoadData();
    typedBR.LoadData();
    zen::test::TypeTick(typed, cells::PIT36L::kom_pit36l_dokumentacja_art25_ust1);
    zen::test::TypeAmounts(typedB, {{cells::PITB::kom_pitB_dzial_1_przychod, 200000}, {cells::PITB::kom_pitB_dzial_1_koszt, 80000}});
    // The statement's three answers "nie", as the step gives them.
    for (const cells::TCellName& no :
         {cells::PITB::kom_pitB_oswiadczenie_2, cells::PITB::kom_pitB_oswiadczenie_2d_2, cells::PITB::kom_pitB_oswiadczenie_2b_2})
        zen::test::TypeTick(typedB, no);
    // The walk never ticked these four boxes, so the editable-cell comparison below holds only if
    // the wizard's PIT/BR has them ticked too.
    for (const cells::TCellName& box : {kom_pitbr_micro_1, kom_pitbr_badania_naukowe_1, kom_pitbr_prace_rozwojowe_1, kom_pitbr_rodzaj_badan_1})
        zen::test::TypeTick(typedBR, box);
    // 20,000 here, the value the step held, not the 25,000 that was typed.
    zen::test::TypeAmounts(typedBR, {{kom_pitBR_koszty_kwa_26eust2pkt1, 40000}, {kom_pitBR_koszty_kwa_26eus7pkt1, 20000},
                                     {kom_pitBR_koszty_kwa_26eust2pkt2, 10000}, {kom_pitBR_koszty_kwa_26eust2pkt3, 6000},
                                     {kom_pitBR_koszty_kwa_26eust2pkt4, 4000}, {kom_pitBR_koszty_kwa_do_odliczenia, 10000},
                                     {kom_pitBR_koszty_kwa_26eust8, 1500}});
    int compared = compareCalculated(*pit36L, typed, QStringLiteral("PIT-36L"));
    compared += compareCalculated(*annex(FormKind::PIT36L, FormKind::PITB), typedB, QStringLiteral("PIT/B"));
    compared += compareCalculated(*pitBR, typedBR, QStringLiteral("PIT/BR"));
    // More than 40 calculated cells must have been compared across the three reports.
    EXPECT_GT(compared, 40);
    // Editable non-string cells only; the unit's name and address were typed on the walk alone, so
    // string cells are not compared.
    for (TQvrCustomCell* c : typedBR.CellList())
        if (c->CellType == etEditable && c->ValueKind != TQvrValueKind::String)
            EXPECT_EQ(pitBR->FindCell(c->Name())->GetValueAsString(), c->GetValueAsString()) << c->Name().toStdString();

    // Next from the end step onto the forms tab.
    walk->next();
    ASSERT_TRUE(host()->FormsTabActive());
    // On the forms, straight after the wizard (what printing and the
    // e-declaration read), the annex names its taxpayer as its return does.
    EXPECT_EQ(pit36L->FindCell(cells::PIT36L::kom_pit36L_nazwisko_podatnik)->GetValueAsString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(pitBR->FindCell(kom_pitBR_nazwisko_podatnik)->GetValueAsString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(pitBR->FindCell(kom_pitBR_imie_podatnik)->GetValueAsString(), QStringLiteral("Jan"));
    EXPECT_EQ(pitBR->FindCell(kom_pitBR_rok)->GetValueAsInteger(), 2017);
    // The reports are looked up again on each call instead of reusing pit36L and pitBR, so the
    // second snapshot reads the reports of the reopened set. merge keeps the first value for a
    // duplicate key, and the prefixes keep keys apart.
    auto snapshot = [this] {
        auto out = cellsOf(form(FormKind::PIT36L), QStringLiteral("PIT-36L:"));
        out.merge(cellsOf(annex(FormKind::PIT36L, FormKind::PITB), QStringLiteral("PIT/B:")));
        out.merge(cellsOf(annex(FormKind::PIT36L, FormKind::PITBR), QStringLiteral("PIT/BR:")));
        return out;
    };
    // Taken on the forms tab, before the save under the name below.
    const auto before = snapshot();
    reopenAndWalk(QStringLiteral("Kowalski B+R 2017"));
    expectSameCells(snapshot(), before);
}

// The research relief on a PIT-36: the PIT/BR part of the e-declaration
// made straight after the wizard, without the set being opened again, names
// the taxpayer as the return does.
TEST_F(BusinessWalk, APit36sPitBRMadeStraightAfterTheWizardNamesTheTaxpayer)
{
    // The general-rules box, which makes the wizard build a PIT-36 instead of a PIT-36L.
    startBusinessSet(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_pozarolnicza_ogolna"));
    // The additional information step is left with its defaults.
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DzialalnoscGospodarcza"));
    arrows(QStringLiteral("kre_DzialalnoscGospodarcza_ster_pit36_liczba_dzialalnosci"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialalnGosp"));
    type(QStringLiteral("kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_przychod"), 150000);
    type(QStringLiteral("kre_DaneDotyczaceDzialalnGosp_kom_pitB_dzial_koszt"), 50000);
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_OdliczenieKosztowBadawczych"), 30));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Koszty bad-rozw. pod. (PIT-36)"));
    walk->click(Question + QStringLiteral("ster_pit36_czy_koszty_tak_pod"));
    arrows(Question + QStringLiteral("ster_pit36_liczba_jednostek_pod"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneOdliczenKosztowBadawczych"));
    // One qualified cost and only the unit's name are enough here; the check is the taxpayer in
    // the e-declaration.
    type(Costs + QStringLiteral("26eust2pkt1"), 30000);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneJednostkiNaukowej"));
    text(Unit + QStringLiteral("nazwa"), QStringLiteral("Akademia Górniczo-Hutnicza"));
    ASSERT_TRUE(walk->nextUntil(End, 30));
    // Next from the end step onto the forms tab, with the set never saved or reopened.
    walk->next();
    ASSERT_TRUE(host()->FormsTabActive());

    TQvrReport* pit36 = form(FormKind::PIT36);
    TQvrReport* pitBR = annex(FormKind::PIT36, FormKind::PITBR);
    ASSERT_NE(pitBR, nullptr);
    EXPECT_EQ(pit36->FindCell(cells::PIT36::kom_pit36_nazwisko_podatnik)->GetValueAsString(), QStringLiteral("Kowalski"));
    // The annex's part of the PIT-36 e-declaration, as its builder writes it
    // into the document.
    zen::xml::XmlDocument doc = zen::xml::XmlDocument::create(QStringLiteral("Zalaczniki"));
    const QString& address = host()->Data().Services().TemplateRepositoryAddress();
    for (const QString& prefix : {QStringLiteral("etd"), QStringLiteral("zbr36")})
        doc.root().declareNamespace(prefix, EDeklaracjaNamespace(address, prefix));
    // The builder gets the wizard's PIT/BR, the wizard's data and the root to write into; null
    // means no builder was made for this annex.
    std::unique_ptr<TEDeklaracja> builder = CreateAnnexBuilder(pitBR, &host()->Data(), doc.root());
    ASSERT_NE(builder, nullptr);
    builder->Build();
    // The query prefix z maps to the zbr36 namespace; XPath matches by namespace, not by the
    // prefix the document uses.
    const QMap<QString, QString> ns = {{QStringLiteral("etd"), EDeklaracjaNamespace(address, QStringLiteral("etd"))},
                                       {QStringLiteral("z"), EDeklaracjaNamespace(address, QStringLiteral("zbr36"))}};
    // On failure the whole document is printed so the misplaced element can be seen.
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//z:Podmiot1/etd:Nazwisko)"), ns), QStringLiteral("Kowalski"))
        << doc.toString(true).toStdString();
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//z:Podmiot1/etd:ImiePierwsze)"), ns), QStringLiteral("Jan"));
    // The birth date seeded in SetUp.
    EXPECT_EQ(doc.selectString(QStringLiteral("string(//z:Podmiot1/etd:DataUrodzenia)"), ns), QStringLiteral("1980-01-01"));
}

// (h) A PIT-36 of a business on general rules that files the simplified
// transfer-pricing report.
TEST_F(BusinessWalk, ThePit36TransferPricingReport)
{
    startBusinessSet(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit36_pozarolnicza_ogolna"));
    // On a PIT-36 the foreign pensions panel shows, unlike on the PIT-36L.
    EXPECT_TRUE(walk->control<QFrame>(QStringLiteral("kre_InformacjeDodatkowe_pan_pit36_emerytury_zagr"))->isVisible());
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DzialalnoscGospodarcza"));
    // The transfer-pricing box adds the report step, which must come within 10 Nexts.
    walk->click(QStringLiteral("kre_DzialalnoscGospodarcza_ster_pit36_czy_pit_tp"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_UproszczoneSprawozdanieTransferowe"), 10));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Ceny transferowe (PIT-36)"));
    screenshot(QStringLiteral("h01_transfer_pricing_top"));

    // Part B to E.
    for (const char* box : {"udzial25_tak", "udzial50_nie", "kontrolazagranica_tak", "rodzinne_nie", "zagranicznyzaklad_nie",
                            "zagranicznypodmiot_nie", "produkcja_rozbudowa", "dystrybucja_komisant", "zmiana_struktury_nie",
                            "zmiana_funkcji_nie"})
        walk->click(Report + QLatin1String(box));
    // The counts are typed as plain text, not through amountText, and read back as numbers.
    walk->type(Report + QStringLiteral("liczba_terytorium"), QStringLiteral("2"));
    walk->type(Report + QStringLiteral("liczba_poza"), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(walk->amount(Report + QStringLiteral("liczba_poza")), 3);
    // The code seeded in SetUp, picked by its KOD column.
    pick<TfrmKodyEkdBrow>(Report + QStringLiteral("kod1"), QStringLiteral("KOD"), QStringLiteral("31.01.Z"));
    // Part F: a sale to related entities abroad, the range changed once.
    auto* scroll = walk->step()->scrollZawartosc;
    scroll->ensureWidgetVisible(walk->control<QCheckBox>(Report + QStringLiteral("sprzedaz_do10")));
    // Ticking the second range clears the first, so only sprzedaz_do50 is ticked on the typed
    // side.
    walk->click(Report + QStringLiteral("sprzedaz_do10"));
    walk->click(Report + QStringLiteral("sprzedaz_do50"));
    EXPECT_FALSE(walk->control<QCheckBox>(Report + QStringLiteral("sprzedaz_do10"))->isChecked());
    walk->click(Report + QStringLiteral("sprzedaz_tak"));
    // Typed as "35,50"; percent cells are among the names compareCalculated skips.
    type(Report + QStringLiteral("sprzedaz_procent"), 35.5);
    // The country list is searched by its SKROT column for the code seeded in SetUp.
    pick<TfrmKrajeWymusSkrotBrow>(Report + QStringLiteral("sprzedaz_kod"), QStringLiteral("SKROT"), QStringLiteral("DE"));
    screenshot(QStringLiteral("h02_transfer_pricing_part_f"));
    scroll->ensureWidgetVisible(walk->control<QCheckBox>(Report + QStringLiteral("objecie_udzialow_do10")));
    walk->click(Report + QStringLiteral("objecie_udzialow_ponad50"));
    pick<TfrmKrajeWymusSkrotBrow>(Report + QStringLiteral("objecie_udzialow_kody"), QStringLiteral("SKROT"), QStringLiteral("CZ"));
    screenshot(QStringLiteral("h03_transfer_pricing_assets"));
    // Scrolled to the bottom so the last answers are on screen; "nie" then "tak" are clicked, and
    // only "tak" must stay.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    walk->click(Report + QStringLiteral("podatnik_wykonal_nie"));
    walk->click(Report + QStringLiteral("podatnik_wykonal_tak"));
    screenshot(QStringLiteral("h04_transfer_pricing_end"));
    // The report step comes late in the walk, so up to 40 Nexts to the end step.
    ASSERT_TRUE(walk->nextUntil(End, 40));

    TQvrReport* pitTP = annex(FormKind::PIT36, FormKind::PITTP);
    ASSERT_NE(pitTP, nullptr);
    // The same answers typed into a PIT/TP.
    zen::test::CalcSet set;
    const int index = set.store.Forms().AddForm(FormKind::PIT36, 1, nullptr);
    TQvrReport& typed = *set.store.Forms().GetForm(index);
    typed.LoadData();
    TQvrReport& typedTP = *typed.Annexes()->GetItem(set.store.Forms().AddAnnex(index, FormKind::PITTP, 1, nullptr, 0));
    typedTP.LoadData();
    // The ticks the walk left: the ten boxes above plus the final range, the sale, the shares and
    // the last answer.
    for (const char* box : {"udzial25_tak", "udzial50_nie", "kontrolazagranica_tak", "rodzinne_nie", "zagranicznyzaklad_nie",
                            "zagranicznypodmiot_nie", "produkcja_rozbudowa", "dystrybucja_komisant", "zmiana_struktury_nie",
                            "zmiana_funkcji_nie", "sprzedaz_do50", "sprzedaz_tak", "objecie_udzialow_ponad50",
                            "podatnik_wykonal_tak"})
        zen::test::TypeTick(typedTP, QStringLiteral("kom_pitTP_") + QLatin1String(box));
    zen::test::TypeAmounts(typedTP, {{cells::PITTP::kom_pitTP_liczba_terytorium, 2},
                                     {cells::PITTP::kom_pitTP_liczba_poza, 3},
                                     {cells::PITTP::kom_pitTP_sprzedaz_procent, 35.5}});
    zen::test::TypeText(typedTP, cells::PITTP::kom_pitTP_kod1, QStringLiteral("31.01.Z"));
    zen::test::TypeText(typedTP, cells::PITTP::kom_pitTP_sprzedaz_kod, QStringLiteral("DE"));
    zen::test::TypeText(typedTP, cells::PITTP::kom_pitTP_objecie_udzialow_kody, QStringLiteral("CZ"));
    // Every editable cell of the typed PIT/TP is checked in the walked one, strings included.
    int compared = 0;
    for (TQvrCustomCell* c : typedTP.CellList()) {
        if (c->CellType != etEditable)
            continue;
        EXPECT_EQ(pitTP->FindCell(c->Name())->GetValueAsString(), c->GetValueAsString()) << c->Name().toStdString();
        ++compared;
    }
    // The count pins the number of editable cells, so a cell added to or dropped from the form
    // fails here.
    EXPECT_EQ(compared, 249);
    // A typed PIT-36 that holds only the PIT/TP annex must still match the walked return in more
    // than 40 calculated cells.
    EXPECT_GT(compareCalculated(*form(FormKind::PIT36), typed, QStringLiteral("PIT-36")), 40);
    EXPECT_EQ(form(FormKind::PIT36)->FindCell(cells::PIT36::kom_pit36_zal_pittp)->GetValueAsInteger(), 1);

    walk->next();
    ASSERT_TRUE(host()->FormsTabActive());
    // Taken on the forms tab before reopening; afterwards the annex is looked up anew rather than
    // through pitTP.
    const auto before = cellsOf(pitTP, QStringLiteral("PIT/TP:"));
    reopenAndWalk(QStringLiteral("Kowalski ceny transferowe 2017"));
    expectSameCells(cellsOf(annex(FormKind::PIT36, FormKind::PITTP), QStringLiteral("PIT/TP:")), before);
}
