// Special agricultural production and the lump sum on recorded revenue,
// walked from the main window's wizard tile as a user walks them to the end
// step; each return and its annexes are compared with the same amounts
// typed straight into the forms, and the set saved and opened again walks
// to the same forms.
#include "CalcSet.h"
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT36.h"
#include "Cells_PITDS.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "StartTile_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanCombo.h"
#include "Typing.h"
#include "MainWindowWalkFixture.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace {

// Fixture for the wizard walks; the helpers read the forms and annexes of the set the wizard host
// is building, and they type into the step controls the way a user does.
class FarmAndLumpSumWalk : public shelltest::MainWindowWalkFixture {
protected:
    // Opens the program with two people; the tests pick them by surname ("Kowalski", "Kowalska"),
    // so these records must match the pickPerson and startWizard calls.
    void SetUp() override { openProgram({{"Kowalski", "Jan", "80010112345", "1980-01-01"}, {"Kowalska", "Anna", "82020254321", "1982-02-02"}}); }

    TfrmKreator* host() const { return window->WizardHost(); }
    // Looks the form of this kind up in the host's form list, with 1 as the second argument; a
    // negative index gives nullptr, which the tests use to check that a form is absent.
    TQvrReport* form(TFormKind kind) const
    {
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, 1);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    // Without the main form, i is -1, so nullptr comes back without dereferencing f; otherwise the
    // annex is found by kind and person, with 0 as the third argument.
    TQvrReport* annex(TFormKind main, TFormKind kind, std::uint8_t person) const
    {
        TQvrReport* f = form(main);
        const int i = f ? f->Annexes()->Find(kind, person, 0) : -1;
        return i < 0 ? nullptr : f->Annexes()->GetItem(i);
    }
    // Pending events are processed first so the grab shows the latest repaint; the picture is
    // saved as name.png in the farm_lump_sum_walk artefact directory.
    void screenshot(const QString& name)
    {
        QApplication::processEvents();
        window->grab().save(QDir(zen::test::artefactDir(QStringLiteral("farm_lump_sum_walk"))).filePath(name + QStringLiteral(".png")));
    }
    // Two decimals with a comma as the separator and no thousands grouping, e.g. 4659.56 gives
    // "4659,56" and 60000 gives "60000,00".
    static QString amountText(double amount) { return QString::number(amount, 'f', 2).replace(u'.', u','); }
    void type(const QString& name, double amount) { walk->type(name, amountText(amount)); }
    // setText does not emit editingFinished, so it is emitted by hand; focus then moves to btnNowy
    // so the field also loses focus. A name with no QLineEdit behind it is silently skipped.
    void text(const QString& name, const QString& value)
    {
        if (auto* e = walk->control<QLineEdit>(name)) {
            e->setFocus();
            e->setText(value);
            emit e->editingFinished();
            window->btnNowy->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
    }
    // A counter changed with its arrows, the only way it changes.
    void arrows(const QString& name, int value)
    {
        if (auto* spin = walk->control<QSpinBox>(name)) {
            spin->setFocus(Qt::TabFocusReason);
            while (spin->value() < value)
                QTest::keyClick(spin, Qt::Key_Up);
            EXPECT_EQ(spin->value(), value);
        }
    }
    // UpdateActions runs first so that the Next action's enabled state reflects the answers given
    // so far before it is read.
    bool nextAllowed() const
    {
        host()->UpdateActions();
        return host()->actDalej->isEnabled();
    }

    // Every cell of the return and of its annexes, by name, as text.
    std::map<QString, QString> snapshot(TFormKind main) const
    {
        std::map<QString, QString> out;
        auto add = [&out](const QString& prefix, TQvrReport* r) {
            for (TQvrCustomCell* c : r->CellList())
                if (c->ValueKind != TQvrValueKind::Footer)
                    out[prefix + c->Name()] = c->GetValueAsString();
        };
        TQvrReport* f = form(main);
        add(FormDisplayNames[main] + u':', f);
        for (int a = 0; a < f->Annexes()->Count(); ++a) {
            TQvrReport* r = f->Annexes()->GetItem(a);
            add(QStringLiteral("%1 %2/%3:").arg(r->ReportName).arg(r->Person).arg(r->AnnexNumber), r);
        }
        return out;
    }
    // Saved, opened again and walked with Next to the end step and on to
    // the forms.
    void reopenAndWalk(const QString& name)
    {
        walk->saveAndReopen(name);
        for (int guard = 0; guard < 40 && walk->stepName() != QStringLiteral("fmKreatorKrok_Koniec"); ++guard)
            walk->next();
        ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Koniec"));
        walk->next();
        ASSERT_TRUE(host()->FormsTabActive());
    }

};

// What typed forms give: the return of that kind and its annexes typed as
// the form editor types them; every calculated cell is compared with the
// walked set's.
struct Typed {
    // Kind of the return typed into a fresh set; ticks are box names ticked on it, and annexes are
    // keyed by annex kind and person number.
    TFormKind main;
    zen::test::TypedAmounts amounts;
    std::vector<QString> ticks;
    std::map<std::pair<TFormKind, std::uint8_t>, zen::test::TypedAmounts> annexes;
};

// Builds a separate CalcSet with the spouse flag set as given. Each annex is added and typed
// first, then the main form's ticks, then its amounts. Only calculated cells are compared, and
// cells whose names contain "procent" are skipped. The walked form must hold every such cell,
// since FindCell's result is dereferenced.
void expectSameAsTyped(TQvrReport& walkedMain, const std::function<TQvrReport*(TFormKind, std::uint8_t)>& walkedAnnex,
                       const Typed& typed, bool spouse)
{
    zen::test::CalcSet set;
    set.store.GetGlobalNode()->SetBool(QStringLiteral("malzonek_wybr"), spouse);
    const int index = set.store.Forms().AddForm(typed.main, 1, nullptr);
    ASSERT_GE(index, 0);
    TQvrReport& main = *set.store.Forms().GetForm(index);
    main.LoadData();
    std::map<std::pair<TFormKind, std::uint8_t>, TQvrReport*> annexes;
    for (const auto& [key, amounts] : typed.annexes) {
        // AddAnnex returns an index into the main form's annex list, which GetItem then resolves.
        const int a = set.store.Forms().AddAnnex(index, key.first, key.second, nullptr, 0);
        ASSERT_GE(a, 0);
        annexes[key] = main.Annexes()->GetItem(a);
        zen::test::TypeAmounts(*annexes[key], amounts);
    }
    for (const QString& box : typed.ticks)
        zen::test::TypeTick(main, box);
    zen::test::TypeAmounts(main, typed.amounts);
    int compared = 0;
    auto compare = [&compared](TQvrReport& walked, TQvrReport& same, const QString& what) {
        for (TQvrCustomCell* c : same.CellList()) {
            if (c->CellType != etCalculated || c->Name().contains(QLatin1String("procent")))
                continue;
            EXPECT_EQ(walked.FindCell(c->Name())->GetValueAsString(), c->GetValueAsString())
                << what.toStdString() << " " << c->Name().toStdString();
            ++compared;
        }
    };
    compare(walkedMain, main, FormDisplayNames[typed.main]);
    for (const auto& [key, report] : annexes) {
        TQvrReport* walked = walkedAnnex(key.first, key.second);
        ASSERT_NE(walked, nullptr) << FormDisplayNames[key.first].toStdString();
        compare(*walked, *report, FormDisplayNames[key.first]);
    }
    // More than 30 compared cells are required, so a comparison that checked almost nothing does
    // not pass quietly.
    EXPECT_GT(compared, 30);
}

} // namespace

// (b) A joint PIT-36: the taxpayer employed, the spouse running one special
// branch of agricultural production alone and a half share of another in a
// partnership, on a revenue and expense book.
TEST_F(FarmAndLumpSumWalk, BJointPit36WithTheSpousesSpecialAgriculturalProduction)
{
    // A click inside the new-set tile starts the wizard at its first step.
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Kreator"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_SposobOpodatkowania"));
    // Picks option sposob_2; the typed set ticks kom_pit36_sposob_2 to match.
    walk->click(QStringLiteral("kre_SposobOpodatkowania_kom_pit36_37_sposob_2"));
    walk->next();
    walk->pickPerson(QStringLiteral("btnListaPodatnik"), QStringLiteral("Kowalski"));
    walk->pickPerson(QStringLiteral("btnListaMalzonek"), QStringLiteral("Kowalska"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    // One PIT-11 on the counter is what leads the walk to the Pit11 step.
    walk->count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11"), 1);
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodowMalzonka"));
    walk->click(QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_pit36_36L_produkcja_rolna_malz"));
    walk->next();
    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    const QString p11 = QStringLiteral("kre_Pit11_kom_pit36_37_");
    type(p11 + QStringLiteral("praca_przychod"), 60000);
    type(p11 + QStringLiteral("praca_koszty"), 1335);
    type(p11 + QStringLiteral("praca_zaliczka"), 4300);
    type(p11 + QStringLiteral("skladki_spoleczne"), 8226);
    type(p11 + QStringLiteral("skladki_zdrowotne"), 4659.56);
    // nextUntil presses Next through the intervening steps; by this step the set holds a PIT-36
    // and no PIT-37.
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_DzialySpecjalneProdukcjiRolnej")));
    ASSERT_NE(form(FormKind::PIT36), nullptr);
    EXPECT_EQ(form(FormKind::PIT37), nullptr);

    // Only the spouse answers: the taxpayer ticked no branch.
    const QString s = QStringLiteral("kre_DzialySpecjalneProdukcjiRolnej_");
    EXPECT_FALSE(walk->control<QFrame>(s + QStringLiteral("pan_pit36_pit36L_kpir_pod"))->isVisible());
    EXPECT_TRUE(walk->control<QFrame>(s + QStringLiteral("pan_pit36_pit36L_kpir_mal"))->isVisible());
    EXPECT_TRUE(walk->control<QRadioButton>(s + QStringLiteral("ster_pit36_pit36L_czy_kpir_mal_tak"))->isChecked());
    EXPECT_EQ(walk->control<QLabel>(s + QStringLiteral("lab_pit36_liczba_dzialalnosci_malz"))->text(),
              QStringLiteral("Liczba działów indywidualnych - małżonek:"));
    // One individual branch and one partnership branch for the spouse; each count of 1 leads to
    // one data step below.
    arrows(s + QStringLiteral("ster_pit36_liczba_dzialalnosci_malz"), 1);
    arrows(s + QStringLiteral("ster_pit36_liczba_spolek_malz"), 1);
    screenshot(QStringLiteral("01_agricultural_production"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialowIndywidualnych"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 dział ind. małż. (PIT-36)"));
    // The spouse was picked second, so the PITDS annex belongs to person 2 and person 1 has none.
    ASSERT_NE(annex(FormKind::PIT36, FormKind::PITDS, 2), nullptr);
    EXPECT_EQ(annex(FormKind::PIT36, FormKind::PITDS, 1), nullptr);
    const QString i = QStringLiteral("kre_DaneDotyczaceDzialowIndywidualnych_");
    text(i + QStringLiteral("kom_pitDS_dzial_miejsce"), QStringLiteral("Zielonki, ul. Polna 3"));
    text(i + QStringLiteral("kom_pitDS_dzial_rodzaj"), QStringLiteral("Uprawy w szklarniach ogrzewanych"));
    // The branch number is a combo rather than an amount, so its value is set directly; it later
    // shows up as kom_pitDS_numer_dspr_sam_1 = "1".
    if (auto* number = walk->control<TTorvanComboString>(i + QStringLiteral("ster_pitDS_dzial_numer")))
        number->SetValue(QStringLiteral("1"));
    type(i + QStringLiteral("kom_pitDS_dzial_rozmiar"), 2500);
    type(i + QStringLiteral("kom_pitDS_dzial_przychod"), 120000);
    type(i + QStringLiteral("kom_pitDS_dzial_koszt"), 90000);
    screenshot(QStringLiteral("02_individual_branch"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialowSpolek"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 dział spółki małż. (PIT-36)"));
    const QString c = QStringLiteral("kre_DaneDotyczaceDzialowSpolek_");
    text(c + QStringLiteral("kom_pitDS_dzial_miejsce"), QStringLiteral("Zielonki, ul. Polna 5"));
    text(c + QStringLiteral("kom_pitDS_dzial_rodzaj"), QStringLiteral("Drób rzeźny"));
    type(c + QStringLiteral("kom_pitDS_dzial_rozmiar"), 4000);
    type(c + QStringLiteral("kom_pitDS_dzial_udzial"), 50);
    type(c + QStringLiteral("kom_pitDS_dzial_przychod"), 200000);
    type(c + QStringLiteral("kom_pitDS_dzial_koszt"), 150000);
    screenshot(QStringLiteral("03_partnership_branch"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec"), 30));

    using namespace cells::PITDS;
    TQvrReport* ds = annex(FormKind::PIT36, FormKind::PITDS, 2);
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->FindCell(kom_pitDS_numer_dspr_sam_1)->GetValueAsString(), QStringLiteral("1"));
    EXPECT_EQ(ds->FindCell(kom_pitDS_rodzaj_dspr_spo_1)->GetValueAsString(), QStringLiteral("Drób rzeźny"));
    // 30,000 of the branch run alone and half of the partnership's 50,000.
    EXPECT_DOUBLE_EQ(ds->FindCell(kom_pitDS_dochod_lacznie)->GetValueAsFloat(), 55000);

    using namespace cells::PIT36;
    // Same amounts as typed in the walk, now entered straight into the cells; spouse is true
    // because the return is joint.
    Typed typed{FormKind::PIT36,
                {{kom_pit36_doch_przych_praca, 60000},
                 {kom_pit36_doch_koszt_praca, 1335},
                 {kom_pit36_doch_zaliczka_praca, 4300},
                 // the advances step takes the due ones as paid
                 {kom_pit36_suma_wp_zaliczek, 4300},
                 {kom_pit36_ub_spol, 8226},
                 {kom_pit36_ub_zdr, 4659.56}},
                {kom_pit36_sposob_2},
                {{{FormKind::PITDS, 2},
                  {{kom_pitDS_rozmiar_dspr_sam_1, 2500},
                   {kom_pitDS_przychod_dspr_sam_1, 120000},
                   {kom_pitDS_koszt_dspr_sam_1, 90000},
                   {kom_pitDS_rozmiar_dspr_spo_1, 4000},
                   {kom_pitDS_udzial_dspr_spo_1, 50},
                   {kom_pitDS_przychod_l_dspr_spo_1, 200000},
                   {kom_pitDS_koszt_l_dspr_spo_1, 150000}}}}};
    expectSameAsTyped(*form(FormKind::PIT36),
                      [this](TFormKind k, std::uint8_t person) { return annex(FormKind::PIT36, k, person); }, typed, true);

    walk->next();
    ASSERT_TRUE(host()->FormsTabActive());
    screenshot(QStringLiteral("04_pit36_forms"));
    // The cells are captured before saving, so the reopened set must reproduce every cell exactly,
    // annexes included.
    const auto before = snapshot(FormKind::PIT36);
    reopenAndWalk(QStringLiteral("Kowalscy działy specjalne 2017"));
    EXPECT_EQ(snapshot(FormKind::PIT36), before);
}

// (f) A PIT-28 of one taxpayer: revenue at the 3 % and the 8.5 % rates on
// the activity card that fills the PIT-28A, the lump sums of the months, the
// exemption question answered.
TEST_F(FarmAndLumpSumWalk, FPit28WithTwoLumpSumRatesAndAPit28A)
{
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    // Starts the wizard for the person with surname Kowalski, with 0 as the second argument.
    walk->startWizard(QStringLiteral("Kowalski"), 0);
    // Revenue on a record turns the set into a PIT-28, which the assertion below checks.
    walk->click(QStringLiteral("kre_ZrodlaPrzychodow_ster_pit28_przych_ewident"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_DzialalnoscGospodarcza")));
    ASSERT_NE(form(FormKind::PIT28), nullptr);
    const QString g = QStringLiteral("kre_DzialalnoscGospodarcza_");
    EXPECT_TRUE(walk->control<QFrame>(g + QStringLiteral("pan_pit28_liczba_dzialalnosci"))->isVisible());
    EXPECT_FALSE(walk->control<QFrame>(g + QStringLiteral("pan_pit36_liczba_dzialalnosci"))->isVisible());
    // One PIT-28A at most: the counter stops at 1.
    EXPECT_EQ(walk->control<QSpinBox>(g + QStringLiteral("ster_pit28_liczba_dzialalnosci"))->maximum(), 1);
    arrows(g + QStringLiteral("ster_pit28_liczba_dzialalnosci"), 1);
    screenshot(QStringLiteral("05a_business_steering_pit28"));
    walk->next();

    ASSERT_EQ(walk->stepName(), QStringLiteral("fmKreatorKrok_DaneDotyczaceDzialalnGosp"));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("1 działalność (PIT-28)"));
    ASSERT_NE(annex(FormKind::PIT28, FormKind::PIT28A, 1), nullptr) << "the steering step gave the PIT-28 its PIT-28A";
    const QString a = QStringLiteral("kre_DaneDotyczaceDzialalnGosp_");
    // The card's pan_pitB_dochod_kpir panel stays hidden for a PIT-28 card.
    EXPECT_FALSE(walk->control<QFrame>(a + QStringLiteral("pan_pitB_dochod_kpir"))->isVisible());
    text(a + QStringLiteral("kom_pitB_28A_dzial_rodzaj"), QStringLiteral("Usługi remontowe"));
    text(a + QStringLiteral("kom_pitB_28A_dzial_miejsce"), QStringLiteral("Kraków"));
    // 50,000 at 3 % and 40,000 at 8.5 %.
    type(a + QStringLiteral("kom_pit28A_3_wl"), 50000);
    type(a + QStringLiteral("kom_pit28A_85_wl"), 40000);
    screenshot(QStringLiteral("05b_activity_card_pit28"));
    // The revenue set by the tax authority, with its law-help button.
    auto* art17 = walk->control<QWidget>(a + QStringLiteral("par_Art_17"));
    ASSERT_NE(art17, nullptr);
    // The Art. 17 panel sits below the fold, so it is scrolled into view before the picture is
    // taken.
    walk->step()->scrollZawartosc->ensureWidgetVisible(art17);
    screenshot(QStringLiteral("05c_activity_card_pit28_art17"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_KwotyRyczaltu")));
    EXPECT_EQ(walk->step()->GetStepCaption(), QStringLiteral("Kwoty ryczałtu"));
    // Next stays disabled until dodaj_przychody_ewident is answered; the click on its "nie" option
    // below enables it.
    EXPECT_FALSE(nextAllowed()) << "the exemption question is not answered yet";

    const QString r = QStringLiteral("kre_KwotyRyczaltu_kom_pit28_");
    // Paid lump sum 4,400; eleven months at 400 each and December at 500.
    type(r + QStringLiteral("kwota_wplaconego_ryczaltu"), 4400);
    for (const char* month : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI"})
        type(r + QStringLiteral("ryczalt_") + QLatin1String(month), 400);
    type(r + QStringLiteral("ryczalt_XII"), 500);
    walk->click(r + QStringLiteral("dodaj_przychody_ewident_nie"));
    EXPECT_TRUE(nextAllowed());
    screenshot(QStringLiteral("05_lump_sum_amounts"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec"), 30));
    walk->next();
    ASSERT_TRUE(host()->FormsTabActive());

    using namespace cells::PIT28;
    TQvrReport* pit28 = form(FormKind::PIT28);
    // 50,000 × 3 % = 1,500 and 40,000 × 8.5 % = 3,400, from the two amounts typed on the card.
    EXPECT_DOUBLE_EQ(pit28->FindCell(kom_pit28_ryczalt_3)->GetValueAsFloat(), 1500);
    EXPECT_DOUBLE_EQ(pit28->FindCell(kom_pit28_ryczalt_85)->GetValueAsFloat(), 3400);
    // After the "nie" answer, the cell kom_pit28_zwolnieni_art21_ust613_3 reads true, and the
    // typed set ticks the same box.
    EXPECT_TRUE(pit28->FindCell(kom_pit28_zwolnieni_art21_ust613_3)->GetValueAsBoolean());
    EXPECT_DOUBLE_EQ(pit28->FindCell(kom_pit28_ryczalt_XII)->GetValueAsFloat(), 500);

    Typed typed{FormKind::PIT28,
                {{kom_pit28_kwota_wplaconego_ryczaltu, 4400}, {kom_pit28_ryczalt_XII, 500}},
                {kom_pit28_zwolnieni_art21_ust613_3},
                {{{FormKind::PIT28A, 1}, {{cells::PIT28A::kom_pit28A_3_wl, 50000}, {cells::PIT28A::kom_pit28A_85_wl, 40000}}}}};
    for (const char* month : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI"})
        typed.amounts.push_back({QStringLiteral("kom_pit28_ryczalt_") + QLatin1String(month), 400});
    // The annex lookup is bound to PIT-28, so the PIT-28A annex of person 1 is compared with the
    // typed one.
    expectSameAsTyped(*pit28, [this](TFormKind k, std::uint8_t person) { return annex(FormKind::PIT28, k, person); },
                      typed, false);
    screenshot(QStringLiteral("06_pit28_forms"));

    const auto before = snapshot(FormKind::PIT28);
    // After saving, reopening and walking again, the snapshot must equal the one taken before.
    reopenAndWalk(QStringLiteral("Kowalski ryczałt dwie stawki 2017"));
    EXPECT_EQ(snapshot(FormKind::PIT28), before);
}
