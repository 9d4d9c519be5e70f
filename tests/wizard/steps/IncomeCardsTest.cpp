// The income steps behind the income sources: the pension cards with the
// advance of a PIT-40A, the PIT-8C cards with the capped part E tax and the
// part F/G totals, the other-income amounts shown by the returns and the
// boxes ticked, the art. 45 ust. 3c income of each return and the
// surcharges with the pension authority's refunds; each writes the cells of
// the returns the set holds.
#include "StepsFixture.h"

#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT37.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "QvrCustomCell.h"
#include "TestSupport.h"
#include "QvrReport.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_U.h"
#include "fmKreatorKrok_InformacjaDochodyArt45Ust3c_U.h"
#include "fmKreatorKrok_KwotyPrzychodow_U.h"
#include "fmKreatorKrok_Pit40A_11A_U.h"
#include "fmKreatorKrok_Pit8C_czD_U.h"
#include "fmKreatorKrok_Pit8C_czE_U.h"
#include "fmKreatorKrok_Pit8C_czFG_U.h"
#include "fmKreatorKrok_StawkaPodatkuPit38_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>

using namespace stepstest;

namespace {

class IncomeSteps : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    double cell(TFormKind kind, const QString& name, std::uint8_t person = 1) const
    {
        return form(kind, person)->FindCell(name)->GetValueAsFloat();
    }
    TQvrReport& add(TFormKind kind, std::uint8_t person = 1)
    {
        forms().AddForm(kind, person, host.get());
        return *form(kind, person);
    }
    using StepsFixture::add;
    // A pension card of the person with the version chosen and amounts set,
    // the advance computed as on leaving the fields.
    TfmKreatorKrok_Pit40A_11A* pension(std::uint8_t person, int card, bool pit40A,
                                       std::initializer_list<std::pair<const char*, double>> amounts)
    {
        auto* step = add<TfmKreatorKrok_Pit40A_11A>(person, card);
        (pit40A ? step->kre_Pit40A_11A_ster_czy_pit40A : step->kre_Pit40A_11A_ster_czy_pit11A)->click();
        for (const auto& [field, value] : amounts)
            enter(step->Field(QString::fromLatin1(field)), value);
        step->ComputeAdvance();
        return step;
    }
    // An amount as typed: the amount claimed and the amount shown.
    static void enter(TTorvanComboFloat* field, double value)
    {
        field->SetValue(value);
        field->SetRestrictedValue(value);
    }
    // A picture of the step shown in the host.
    void screenshot(TwzfmKreatorKrok* step, const QString& name)
    {
        steps().GoToStep(steps().IndexOfStep(step));
        QApplication::processEvents();
        const QString dir = zen::test::artefactDir(QStringLiteral("income_steps"));
        host->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    static QStringList shownPanels(const TwzfmKreatorKrok& step, const QString& prefix)
    {
        QStringList out;
        for (const QFrame* f : step.findChildren<QFrame*>())
            if (f->objectName().startsWith(prefix) && !f->isHidden())
                out << f->objectName().mid(prefix.size());
        out.sort();
        return out;
    }
};

} // namespace

// A new card asks for the version first; a PIT-40A's advance is the stated
// one with the tax to pay added or the overpayment taken off (not below 0),
// a PIT-11A's is the stated one; the card's amounts reach the PIT-37.
TEST_F(IncomeSteps, APensionCardGivesTheAdvanceOfItsVersion)
{
    add(FormKind::PIT37);
    auto* fresh = add<TfmKreatorKrok_Pit40A_11A>(1);
    EXPECT_FALSE(fresh->IsComplete());
    EXPECT_TRUE(fresh->fmKreatorKrok_Pit40A_11A_D->isHidden());
    EXPECT_EQ(fresh->GetStepCaption(), QStringLiteral("Przepisz PIT-40A/11A"));
    steps().Clear();

    struct Case {
        bool pit40A;
        double toPay, overpaid, advance;
    };
    for (const Case& c : {Case{true, 300, 0, 2300}, Case{true, 0, 500, 1500}, Case{true, 0, 2500, 0},
                          Case{false, 300, 0, 2000}}) {
        SCOPED_TRACE(c.pit40A ? "PIT-40A" : "PIT-11A");
        steps().Clear();
        auto* card = pension(1, 0, c.pit40A,
                             {{"kom_pit36_37_emerytury_przychod", 24000},
                              {"kom_pit36_37_emerytury_zaliczka", 2000},
                              {"ster_pit36_37_DO_ZAPLATY", c.toPay},
                              {"ster_pit36_37_NADPLATA", c.overpaid},
                              {"kom_pit36_37_zasilki_przychod", 1000},
                              {"kom_pit36_37_zasilki_zaliczka", 180},
                              {"kom_pit36_37_skladka_zdrowotna_art27b", 1400}});
        EXPECT_TRUE(card->IsComplete());
        EXPECT_FALSE(card->fmKreatorKrok_Pit40A_11A_D->isHidden());
        EXPECT_EQ(card->m_advanceRow->isHidden(), !c.pit40A);
        if (c.pit40A)
            EXPECT_DOUBLE_EQ(card->kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka_art_34_ust_7->value(), c.advance);
        card->TransferAndRecalculate();
        using namespace cells::PIT37;
        EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_przych_emerytury), 24000);
        EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_zaliczka_emerytury), c.advance);
        EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_przych_inne), 1000);
        EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_zaliczka_inne), 180);
        EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_ub_zdr), 1400);
    }
}

// The joint return's surcharge is this step's amount with the refunds of
// every pension card of both persons; with a PIT-36 beside the PIT-37 only
// the PIT-36 is the joint return.
TEST_F(IncomeSteps, SurchargesAddThePensionRefundsOfBothPersons)
{
    spouse(true);
    add(FormKind::PIT37);
    pension(1, 0, false, {{"kom_pit36_37_zwrot_skladki_zdrowotnej_organ_rentowy", 50}});
    pension(2, 0, false, {{"kom_pit36_37_zwrot_skladki_zdrowotnej_organ_rentowy", 30}});
    auto* surcharges = add<TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu>();
    enter(surcharges->kom_pit36_37, 100);
    surcharges->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, cells::PIT37::kom_pit37_doliczenie_do_podatku), 180);

    add(FormKind::PIT36);
    add(FormKind::PIT36L, 2);
    enter(surcharges->kom_pit36L[2], 40);
    surcharges->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36, cells::PIT36::kom_pit36_doliczenie_do_podatku), 180);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, cells::PIT37::kom_pit37_doliczenie_do_podatku), 100);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36L, cells::PIT36L::kom_pit36L_doliczenia_do_podatku, 2), 40);
}

// The panels follow the returns, and the labels the number of groups shown.
TEST_F(IncomeSteps, SurchargeLabelsFollowTheGroupsShown)
{
    struct Case {
        const char* name;
        QList<std::pair<TFormKind, std::uint8_t>> forms;
        QStringList panels;
        QString heading;
        QString firstLabel; // of the first panel shown
    };
    const Case cases[] = {
        {"PIT-28 of the taxpayer",
         {{FormKind::PIT28, 1}},
         {"pit28_doliczenie_do_ryczaltu", "pit28_podatek_za_granica", "pit28_podatek_za_granica_pod"},
         "Podaj kwotę doliczeń do ryczałtu",
         "Kwota doliczeń - podatnik:"},
        {"PIT-36 and PIT-36L of the taxpayer",
         {{FormKind::PIT36, 1}, {FormKind::PIT36L, 1}},
         {"pit36L_doliczenie_do_podatku", "pit36_37_doliczenie_do_podatku"},
         "Podaj kwotę doliczeń do podatku",
         "Kwota doliczeń dla PIT-36:"},
        {"PIT-37, the spouse's PIT-36L and the taxpayer's PIT-28",
         {{FormKind::PIT37, 1}, {FormKind::PIT36L, 2}, {FormKind::PIT28, 1}},
         {"pit28_doliczenie_do_ryczaltu", "pit28_podatek_za_granica", "pit28_podatek_za_granica_pod",
          "pit36L_doliczenie_do_podatku_malz", "pit36_37_doliczenie_do_podatku"},
         "Podaj kwotę doliczeń do podatku / ryczałtu",
         "Kwota doliczeń dla PIT-37:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps().Clear();
        for (int k = 1; k < FormKindCount; ++k)
            for (std::uint8_t p : {1, 2})
                forms().DeleteFormByKind(TFormKind(k), p);
        for (const auto& [kind, person] : c.forms)
            add(kind, person);
        auto* step = add<TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu>();
        step->PrepareControls();
        QStringList panels = shownPanels(*step, QStringLiteral("kre_DoliczeniaDoPodatkuRyczaltu_pan_"));
        panels.removeAll(QStringLiteral("naglowek"));
        panels.removeAll(QStringLiteral("stopka"));
        EXPECT_EQ(panels, c.panels);
        EXPECT_EQ(step->fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_lab_podaj_kwote_doliczen->text(), c.heading);
        QLabel* first = !step->pan_pit36_37->isHidden() ? step->lab_pit36_37 : step->lab_pit28[1];
        EXPECT_EQ(first->text(), c.firstLabel);
        screenshot(step, QStringLiteral("surcharges_%1_groups").arg(panels.size()));
    }
    // The spouse's PIT-28 label ends without a colon.
    EXPECT_EQ(qobject_cast<TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu*>(steps().GetStep(0))->lab_pit28[2]->text(),
              QStringLiteral("Kwota doliczeń dla PIT-28 - małżonek"));
}

// Part E: the taxes of the person's cards are summed and capped at 3800
// before the paid amounts less that tax reach the other sources; a spouse's
// card sums the spouse's cards only.
TEST_F(IncomeSteps, PartETaxesAreCappedOverThePersonsCards)
{
    spouse(true);
    add(FormKind::PIT37);
    const auto card = [this](std::uint8_t person, int number, double paid, double tax, double advance) {
        auto* e = add<TfmKreatorKrok_Pit8C_czE>(person, number);
        enter(e->kre_Pit8C_czE_kom_pit38_kwota_wyplacona, paid);
        enter(e->kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku, tax);
        enter(e->kre_Pit8C_czE_kom_pit38_zaliczka, advance);
        return e;
    };
    auto* first = card(1, 0, 20000, 3000, 100);
    auto* second = card(1, 1, 10000, 1500, 50);
    auto* spouses = card(2, 0, 5000, 900, 0);
    EXPECT_EQ(second->GetStepCaption(), QStringLiteral("PIT-8C cz.E (2) pod."));
    EXPECT_EQ(spouses->GetStepCaption(), QStringLiteral("PIT-8C cz.E małż."));
    first->UpdateDifference();
    EXPECT_DOUBLE_EQ(first->kre_Pit8C_czE_kom_pit38_kwota_pod_odliczeniu->value(), 17000);
    second->UpdateSummary();
    EXPECT_DOUBLE_EQ(second->kre_Pit8C_czE_ster_pit38_kwota_przychodu_suma->value(), 30000);
    EXPECT_DOUBLE_EQ(second->kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma->value(), 4500);
    EXPECT_DOUBLE_EQ(second->kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma_ogr->value(), 3800);
    EXPECT_DOUBLE_EQ(second->kre_Pit8C_czE_ster_pit38_kwota_przychodu_po_obliczeniach->value(), 26200);
    spouses->UpdateSummary();
    EXPECT_DOUBLE_EQ(spouses->kre_Pit8C_czE_ster_pit38_kwota_przychodu_suma->value(), 5000);
    EXPECT_DOUBLE_EQ(spouses->kre_Pit8C_czE_ster_pit38_kwota_przychodu_po_obliczeniach->value(), 4100);

    auto* d = add<TfmKreatorKrok_Pit8C_czD>(1);
    enter(d->Revenue[0], 700);
    enter(d->Revenue[2], 300);
    d->UpdateTotal();
    EXPECT_DOUBLE_EQ(d->kre_Pit8C_czD_kom_pit36_37_inne_przychod_razem->value(), 1000);
    d->TransferAndRecalculate();
    using namespace cells::PIT37;
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_przych_inne), 27200);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_zaliczka_inne), 150);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_przych_inne_malz), 4100);
}

// Parts F and G: the totals, the loss when the costs exceed the revenue,
// and the person's own PIT-38 only.
TEST_F(IncomeSteps, PartsFAndGFillThePersonsOwnPit38)
{
    spouse(true);
    add(FormKind::PIT38, 2);
    auto* taxpayers = add<TfmKreatorKrok_Pit8C_czFG>(1, 0, FormKind::PIT38);
    enter(taxpayers->Field(QStringLiteral("zbycie_akcji_przychod")), 900);
    auto* card = add<TfmKreatorKrok_Pit8C_czFG>(2, 0, FormKind::PIT38);
    EXPECT_EQ(card->GetStepCaption(), QStringLiteral("PIT-8C cz.F i G małż."));
    enter(card->Field(QStringLiteral("zbycie_papierow_przychod")), 1000);
    enter(card->Field(QStringLiteral("zbycie_papierow_koszt")), 1200);
    enter(card->Field(QStringLiteral("realizacja_praw_przychod")), 500);
    enter(card->Field(QStringLiteral("objecie_akcji_koszt")), 800);
    enter(card->Field(QStringLiteral("odplatne_zbycie_papierow_wartosciowych_przychod")), 60);
    enter(card->Field(QStringLiteral("odplatne_zbycie_papierow_wartosciowych_koszt")), 20);
    card->UpdateTotals();
    EXPECT_DOUBLE_EQ(card->Total(QStringLiteral("razem_przychod"))->value(), 1500);
    EXPECT_DOUBLE_EQ(card->Total(QStringLiteral("razem_koszt"))->value(), 2000);
    EXPECT_DOUBLE_EQ(card->Total(QStringLiteral("razem_dochod"))->value(), 0);
    EXPECT_DOUBLE_EQ(card->Total(QStringLiteral("razem_strata"))->value(), 500);
    card->TransferAndRecalculate();
    using namespace cells::PIT38;
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_przy_pit8c, 2), 1500);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_koszt_pit8c, 2), 2000);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_przy_inne, 2), 60);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_koszt_inne, 2), 20);
    EXPECT_EQ(form(FormKind::PIT38, 1), nullptr) << "the taxpayer's card has no return to reach";
}

// The PIT-38 rate: one field per person with a PIT-38, 19 until changed; a
// spouse's 0 goes into the spouse's return only.
TEST_F(IncomeSteps, Pit38RatesGoToEachPersonsReturn)
{
    using namespace cells::PIT38;
    add(FormKind::PIT38);
    auto* rate = add<TfmKreatorKrok_StawkaPodatkuPit38>();
    steps().GoToStep(steps().IndexOfStep(rate));
    EXPECT_TRUE(rate->pan_stawka[1]->isVisibleTo(rate));
    EXPECT_FALSE(rate->pan_stawka[2]->isVisibleTo(rate));
    EXPECT_DOUBLE_EQ(rate->kom_stawka[1]->Value(), 19);
    form(FormKind::PIT38)->FindCell(kom_pit38_przy_inne)->SetValueAsFloat(1000);
    rate->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_stawka_podatku), 19);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_podatek), 190);

    spouse(true);
    add(FormKind::PIT38, 2);
    rate->PrepareControls();
    EXPECT_TRUE(rate->pan_stawka[2]->isVisibleTo(rate));
    enter(rate->kom_stawka[2], 0);
    rate->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_stawka_podatku), 19);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_stawka_podatku, 2), 0);
    screenshot(rate, QStringLiteral("pit38_rate_both"));
}

// One panel per return the set holds; a single one reads "Kwota dochodów",
// several name their returns; each amount goes to its own return.
TEST_F(IncomeSteps, IncomeInformationGoesToEachReturn)
{
    add(FormKind::PIT37);
    auto* step = add<TfmKreatorKrok_InformacjaDochodyArt45Ust3c>();
    step->PrepareControls();
    EXPECT_EQ(shownPanels(*step, QStringLiteral("kre_InformacjaDochodyArt45Ust3c_pan_")),
              QStringList({"naglowek", "pit37_informacja_dochod_art45_ust3c"}));
    EXPECT_EQ(step->Rows[1].label->text(), QStringLiteral("Kwota dochodów"));

    forms().DeleteFormByKind(FormKind::PIT37, 1);
    add(FormKind::PIT36);
    add(FormKind::PIT38, 2);
    add(FormKind::PIT36L, 1);
    add(FormKind::PIT36L, 2);
    step->PrepareControls();
    EXPECT_EQ(shownPanels(*step, QStringLiteral("kre_InformacjaDochodyArt45Ust3c_pan_")),
              QStringList({"naglowek", "pit36L_informacja_dochod_art45_ust3c_mal",
                           "pit36L_informacja_dochod_art45_ust3c_pod", "pit36_informacja_dochod_art45_ust3c",
                           "pit38_informacja_dochod_art45_ust3c_mal"}));
    EXPECT_EQ(step->Rows[0].label->text(), QStringLiteral("Podaj dane dla PIT-36"));
    EXPECT_EQ(step->Rows[5].label->text(), QStringLiteral("Podaj dane dla PIT-38 małżonka"));
    for (int i = 0; i < step->Rows.size(); ++i)
        enter(step->Rows[i].amount, 100 * (i + 1));
    step->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36, cells::PIT36::kom_pit36_informacja_dochod_art45_ust3c), 100);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36L, cells::PIT36L::kom_pit36L_informacja_dochod_art45_ust3c, 1), 300);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36L, cells::PIT36L::kom_pit36L_informacja_dochod_art45_ust3c, 2), 400);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, cells::PIT38::kom_pit38_informacja_dochod_art45_ust3c, 2), 600);
}

// A taxpayer with a PIT-37 and other sources sees the other-sources panel
// alone, and its amounts reach the PIT-37; on a joint set the spouse's
// PIT-39 takes the spouse's costs under its own cell names, and the law help
// of the exempt income stands beside the spouse's exempt amount.
TEST_F(IncomeSteps, OtherIncomeAmountsFollowTheReturnsAndTheBoxes)
{
    auto* sources = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
    sources->Answers.other->setChecked(true);
    sources->Answers.pit11->setValue(1);
    add(FormKind::PIT37);
    auto* step = add<TfmKreatorKrok_KwotyPrzychodow>();
    step->PrepareControls();
    EXPECT_EQ(shownPanels(*step, QStringLiteral("kre_KwotyPrzychodow_pan_")),
              QStringList({"pit36_37_doch_inne", "pit36_37_doch_inne_pod"}));
    EXPECT_EQ(step->GroupOf(QStringLiteral("pit36_37_doch_inne"))->label->text(),
              QStringLiteral("Przychody z innych źródeł dla PIT-37:"));
    enter(step->Field(QStringLiteral("pit36_37_doch_przych_inne"), 1), 5000);
    enter(step->Field(QStringLiteral("pit36_37_doch_koszt_inne"), 1), 1000);
    enter(step->Field(QStringLiteral("pit36_37_doch_zaliczka_inne"), 1), 720);
    step->TransferAndRecalculate();
    using namespace cells::PIT37;
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_przych_inne), 5000);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_koszt_inne), 1000);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT37, kom_pit37_doch_zaliczka_inne), 720);

    spouse(true);
    auto* spouseSources = add<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(2);
    spouseSources->Answers.realEstate->setChecked(true);
    add(FormKind::PIT39, 2);
    step->PrepareControls();
    EXPECT_EQ(shownPanels(*step, QStringLiteral("kre_KwotyPrzychodow_pan_")),
              QStringList({"pit36_37_doch_inne", "pit36_37_doch_inne_pod", "pit39_przychod", "pit39_przychod_malz"}));
    // The exempt income's law help follows the one exempt amount shown.
    const auto* exemptHelp = step->findChild<QWidget*>(QStringLiteral("kre_KwotyPrzychodow_par_Art_21_ust_1_pkt_131"));
    ASSERT_NE(exemptHelp, nullptr);
    EXPECT_EQ(exemptHelp->parentWidget(),
              step->Field(QStringLiteral("pit39_dochod_zwolniony_art21_ust1pkt131"), 2)->parentWidget());
    screenshot(step, QStringLiteral("other_income_spouse_sale"));
    enter(step->Field(QStringLiteral("pit39_przychod"), 2), 300000);
    enter(step->Field(QStringLiteral("pit39_koszt"), 2), 250000);
    enter(step->Field(QStringLiteral("pit39_suma_amortyzacji"), 2), 1000);
    step->TransferAndRecalculate();
    using namespace cells::PIT39;
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT39, kom_pit39_przychod, 2), 300000);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT39, kom_pit39_koszt, 2), 250000);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT39, kom_pit39_suma_amortyzacji, 2), 1000);

    // Agricultural production of the taxpayer on the PIT-36 and of the
    // spouse on the PIT-36L: both groups, each named by its return; without
    // the estimate chosen the revenue stays hidden and is not written.
    sources->Answers.agricultural->setChecked(true);
    spouseSources->Answers.agricultural->setChecked(true);
    add(FormKind::PIT36);
    add(FormKind::PIT36L, 2);
    step->PrepareControls();
    EXPECT_EQ(step->GroupOf(QStringLiteral("pit36_doch_rolna"))->label->text(),
              QStringLiteral("Przychody z działów specjalnych produkcji rolnej dla PIT-36:"));
    EXPECT_EQ(step->GroupOf(QStringLiteral("pit36L_doch_rolna"))->label->text(),
              QStringLiteral("Przychody z działów specjalnych produkcji rolnej dla PIT-36L:"));
    EXPECT_TRUE(step->GroupOf(QStringLiteral("pit36L_doch_rolna"))->part[1]->isHidden());
    EXPECT_FALSE(step->GroupOf(QStringLiteral("pit36L_doch_rolna"))->part[2]->isHidden());
    EXPECT_TRUE(step->GroupOf(QStringLiteral("pit36_doch_rolna_szacunkowa"))->panel->isHidden());
    enter(step->Field(QStringLiteral("pit36_doch_przych_rolna"), 1), 999);
    enter(step->Field(QStringLiteral("pit36_doch_zaliczka_rolna"), 1), 40);
    enter(step->Field(QStringLiteral("pit36L_doch_zaliczka_rolna"), 2), 60);
    step->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36, cells::PIT36::kom_pit36_doch_przych_rolna), 0);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36, cells::PIT36::kom_pit36_doch_zaliczka_rolna), 40);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36L, cells::PIT36L::kom_pit36L_doch_zaliczka_rolna, 2), 60);
    sources->Answers.movables->setChecked(true);
    step->PrepareControls();
    screenshot(step, QStringLiteral("other_income_both_persons"));
}
