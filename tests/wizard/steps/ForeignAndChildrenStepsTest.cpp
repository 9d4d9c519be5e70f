// The steps of the income earned abroad (the countries per return and one
// card per country, each filling its PIT/ZG), of the minor children's income
// (the kinds, then the amounts per parent into the PIT/M annexes) and of the
// PIT/Z annex (the exemption year and 20 % amount, the exempt activity's
// revenue and costs).
#include "StepsFixture.h"

#include "Cells_PIT36.h"
#include "Cells_PIT38.h"
#include "Cells_PITM.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_DaneDotDzialalnosciZwArt44_U.h"
#include "fmKreatorKrok_InformacjeDodatkowe_U.h"
#include "fmKreatorKrok_KwotyDochZZagranicy_U.h"
#include "fmKreatorKrok_KwotyPrzychodowDzieci_U.h"
#include "fmKreatorKrok_UmowyOUnikaniuPodwOpodatk_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodowDzieci_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"
#include "fmKreatorKrok_ZwolnienieZPodatkuDoch_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace stepstest;

namespace {

class ForeignAndChildrenSteps : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    using StepsFixture::add;
    TQvrReport& add(TFormKind kind, std::uint8_t person = 1)
    {
        forms().AddForm(kind, person, host.get());
        return *form(kind, person);
    }
    TQvrReport* annex(TFormKind main, std::uint8_t mainPerson, TFormKind kind, int person, int number = 0) const
    {
        TQvrReport* f = form(main, mainPerson);
        const int i = f ? f->Annexes()->Find(kind, person, number) : -1;
        return i < 0 ? nullptr : f->Annexes()->GetItem(i);
    }
    void addAnnex(TFormKind main, std::uint8_t mainPerson, TFormKind kind, std::uint8_t person, int number = 0)
    {
        forms().AddAnnex(forms().IndexOfForm(main, mainPerson), kind, person, host.get(), number);
    }
    static double val(TQvrReport* report, const QString& cell) { return report->FindCell(cell)->GetValueAsFloat(); }
    static void enter(TTorvanComboFloat* field, double value)
    {
        ASSERT_NE(field, nullptr);
        field->SetValue(value);
        field->SetRestrictedValue(value);
    }
    // The income-source steps with the foreign or children's boxes ticked,
    // before the returns are put into the set by hand.
    void sources(bool foreign, bool children, bool spouseForeign = false, bool spouseChildren = false)
    {
        auto* t = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
        t->Answers.foreign->setChecked(foreign);
        t->Answers.children->setChecked(children);
        if (spouseForeign || spouseChildren) {
            spouse(true);
            auto* s = add<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(2);
            s->Answers.foreign->setChecked(spouseForeign);
            s->Answers.children->setChecked(spouseChildren);
        }
    }
    // The captions of the steps behind a step.
    QStringList captionsAfter(const TwzfmKreatorKrok* step) const
    {
        QStringList out;
        for (int i = steps().IndexOfStep(step) + 1; i < steps().Count(); ++i)
            out << steps().GetStep(i)->GetStepCaption();
        return out;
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
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }
    void screenshot(TwzfmKreatorKrok* step, const QString& name)
    {
        steps().GoToStep(steps().IndexOfStep(step));
        QApplication::processEvents();
        host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("foreign_children_steps"))).filePath(name + ".png"));
    }
};

} // namespace

// The taxpayer's two countries on the joint PIT-36 and the spouse's one on
// her PIT-38: three annexes where they belong and three cards behind the
// step, the spouse's first. A lower count takes annexes away; a count of a
// return the set lacks is not asked and adds nothing.
TEST_F(ForeignAndChildrenSteps, CountriesMakeOneAnnexAndOneCardEach)
{
    sources(true, false, true);
    add(FormKind::PIT36);
    add(FormKind::PIT38, 2);
    auto* step = add<TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk>();
    EXPECT_EQ(shownPanels(*step, QStringLiteral("kre_UmowyOUnikaniuPodwOpodatk_pan_")),
              sorted({"ile", "ile_malz", "info", "naglowek", "naglowek_malz", "pit36_ile", "pit36_ile_malz",
                      "pit38_ile_malz"}));
    step->Counter(1, 0)->setValue(2);
    step->Counter(1, 2)->setValue(5); // no PIT-38 of the taxpayer
    step->Counter(2, 0)->setValue(0);
    steps().RebuildFrom(steps().IndexOfStep(step));
    EXPECT_EQ(annexKinds(form(FormKind::PIT36)), QList<int>({FormKind::PITZG, FormKind::PITZG}));
    EXPECT_NE(annex(FormKind::PIT36, 1, FormKind::PITZG, 1, 1), nullptr);
    EXPECT_EQ(annexKinds(form(FormKind::PIT38, 2)), QList<int>({FormKind::PITZG}));
    EXPECT_NE(annex(FormKind::PIT38, 2, FormKind::PITZG, 2, 0), nullptr);
    EXPECT_EQ(captionsAfter(step), QStringList({"przychody z zagr. małżonka(PIT-38)", "przychody z zagr. podatnika(PIT-36)",
                                                "przychody z zagr. podatnika(PIT-36)"}));
    screenshot(step, QStringLiteral("01_countries"));

    step->Counter(1, 0)->setValue(1);
    steps().RebuildFrom(steps().IndexOfStep(step));
    EXPECT_EQ(annexKinds(form(FormKind::PIT36)), QList<int>({FormKind::PITZG}));
    EXPECT_EQ(captionsAfter(step).size(), 2);

    // A card removed: its counter loses one and its annex goes with it.
    const int spouseCard = steps().FindStep(QStringLiteral("fmKreatorKrok_KwotyDochZZagranicy"), 2, 0, FormKind::PIT38);
    auto* card = qobject_cast<TfmKreatorKrok_KwotyDochZZagranicy*>(steps().GetStep(spouseCard));
    ASSERT_NE(card, nullptr);
    steps().GoToStep(spouseCard);
    card->kre_KwotyDochZZagranicy_ster_usun_karte->click();
    EXPECT_EQ(services.messages.texts().value(0), QStringLiteral("Czy na pewno chcesz usunąć tę kartę?"));
    EXPECT_EQ(step->Counter(2, 2)->value(), 0);
    EXPECT_EQ(annexKinds(form(FormKind::PIT38, 2)), QList<int>());
    EXPECT_EQ(captionsAfter(step), QStringList({"przychody z zagr. podatnika(PIT-36)"}));
}

// A PIT-36 card's income per source goes to the annex under the method
// chosen: with exemption with progression into the art. 27 ust. 8 cells;
// switched to proportional deduction the ust. 8 cells fall to 0, the ust. 9
// and tax cells take the amounts and the income of every source but
// business counts in the return's revenue.
TEST_F(ForeignAndChildrenSteps, APit36CardFollowsItsMethod)
{
    sources(true, false);
    add(FormKind::PIT36);
    addAnnex(FormKind::PIT36, 1, FormKind::PITZG, 1);
    auto* card = add<TfmKreatorKrok_KwotyDochZZagranicy>(1, 0, FormKind::PIT36);
    EXPECT_EQ(card->GetStepCaption(), QStringLiteral("przychody z zagr. (PIT-36)"));
    EXPECT_TRUE(card->kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_tak->isChecked());
    EXPECT_TRUE(card->Panel(QStringLiteral("praca_podatek"))->isHidden());
    EXPECT_TRUE(card->Panel(QStringLiteral("dochod_pit38"))->isHidden());
    const std::pair<const char*, double> income[] = {{"praca", 40000}, {"pozarolnicza", 7000}, {"osobista", 3000},
                                                     {"najem", 2000},  {"prawa_autorskie", 1000}, {"inne", 500}};
    for (const auto& [source, amount] : income) {
        enter(card->Field(QString::fromLatin1(source) + "_art27_ust8_lub_9"), amount);
        enter(card->Field(QString::fromLatin1(source) + "_podatek"), amount / 10);
    }
    card->TransferAndRecalculate();
    TQvrReport* zg = annex(FormKind::PIT36, 1, FormKind::PITZG, 1);
    TQvrReport* pit36 = form(FormKind::PIT36);
    using namespace cells::PITZG;
    EXPECT_DOUBLE_EQ(val(zg, kom_pitZG_razem_art27_ust8), 53500);
    EXPECT_DOUBLE_EQ(val(zg, kom_pitZG_razem_art27_ust9), 0);
    EXPECT_DOUBLE_EQ(val(zg, kom_pitZG_razem_podatek), 0);
    EXPECT_EQ(zg->FindCell(kom_pitZG_kraj)->GetValueAsString(), QString()) << "a card without a country";
    EXPECT_DOUBLE_EQ(val(pit36, cells::PIT36::kom_pit36_doch_przych_praca), 0);
    screenshot(card, QStringLiteral("02_pit36_card_exemption"));

    card->kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_nie->click();
    EXPECT_FALSE(card->Panel(QStringLiteral("praca_podatek"))->isHidden());
    EXPECT_DOUBLE_EQ(val(zg, kom_pitZG_razem_art27_ust8), 0);
    EXPECT_DOUBLE_EQ(val(zg, kom_pitZG_razem_art27_ust9), 53500);
    EXPECT_DOUBLE_EQ(val(zg, kom_pitZG_razem_podatek), 5350);
    using namespace cells::PIT36;
    const std::pair<QString, double> revenues[] = {{kom_pit36_doch_przych_praca, 40000},
                                                       {kom_pit36_doch_przych_dzielo, 3000},
                                                       {kom_pit36_doch_przych_najem, 2000},
                                                       {kom_pit36_doch_przych_prawa, 1000},
                                                       {kom_pit36_doch_przych_inne, 500}};
    for (const auto& [cell, amount] : revenues)
        EXPECT_DOUBLE_EQ(val(pit36, cell), amount) << cell.toStdString();
    screenshot(card, QStringLiteral("03_pit36_card_proportional"));

    // Back to the exemption: the return's revenue forgets the card.
    card->kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_tak->click();
    EXPECT_DOUBLE_EQ(val(pit36, kom_pit36_doch_przych_praca), 0);
    EXPECT_DOUBLE_EQ(val(zg, cells::PITZG::kom_pitZG_razem_art27_ust8), 53500);
}

// The spouse's two PIT-38 countries: each annex its own country, and the
// spouse's PIT-38 other revenue the sum of both incomes; the taxpayer's
// PIT-38 is not touched.
TEST_F(ForeignAndChildrenSteps, TwoPit38CountriesOfTheSpouse)
{
    sources(false, false, true);
    add(FormKind::PIT38, 1);
    add(FormKind::PIT38, 2);
    addAnnex(FormKind::PIT38, 2, FormKind::PITZG, 2, 0);
    addAnnex(FormKind::PIT38, 2, FormKind::PITZG, 2, 1);
    const std::pair<const char*, double> countries[] = {{"Niemcy", 1200}, {"Czechy", 800}};
    for (int n = 0; n < 2; ++n) {
        auto* card = add<TfmKreatorKrok_KwotyDochZZagranicy>(2, n, FormKind::PIT38);
        card->kre_KwotyDochZZagranicy_kom_pitZG_kraj_pit36_36L_38_39->SetValue(QString::fromUtf8(countries[n].first));
        EXPECT_FALSE(card->Panel(QStringLiteral("dochod_pit38"))->isHidden());
        EXPECT_TRUE(card->Panel(QStringLiteral("metoda"))->isHidden());
        enter(card->Field(QStringLiteral("dochod_pit38")), countries[n].second);
        enter(card->Field(QStringLiteral("podatek_pit38")), countries[n].second / 5);
        card->TransferAndRecalculate();
        EXPECT_EQ(card->GetStepCaption(), QString::fromUtf8(countries[n].first) + QStringLiteral(" małżonka(PIT-38)"));
        if (n == 1)
            screenshot(card, QStringLiteral("04_pit38_card"));
    }
    for (int n = 0; n < 2; ++n) {
        TQvrReport* zg = annex(FormKind::PIT38, 2, FormKind::PITZG, 2, n);
        EXPECT_EQ(zg->FindCell(cells::PITZG::kom_pitZG_kraj)->GetValueAsString(), QString::fromUtf8(countries[n].first));
        EXPECT_DOUBLE_EQ(val(zg, cells::PITZG::kom_pitZG_podatek_pit38), countries[n].second / 5);
    }
    EXPECT_DOUBLE_EQ(val(form(FormKind::PIT38, 2), cells::PIT38::kom_pit38_przy_inne), 2000);
    EXPECT_DOUBLE_EQ(val(form(FormKind::PIT38, 1), cells::PIT38::kom_pit38_przy_inne), 0);
}

// The children's kinds: Next waits for a box; one kind for both parents
// with only the taxpayer's box ticked shows one group with the taxpayer's
// part, whose amounts go to the "_2" cells of the taxpayer's PIT/M; the
// spouse's amounts go to the spouse's PIT/M.
TEST_F(ForeignAndChildrenSteps, ChildrenIncomeKindsAndAmounts)
{
    sources(false, true, false, true);
    add(FormKind::PIT36);
    addAnnex(FormKind::PIT36, 1, FormKind::PITM, 1);
    addAnnex(FormKind::PIT36, 1, FormKind::PITM, 2);
    auto* kinds = add<TfmKreatorKrok_ZrodlaPrzychodowDzieci>(0, 0, FormKind::PIT36);
    EXPECT_FALSE(kinds->IsComplete());
    EXPECT_EQ(kinds->CallInsertFollowUpSteps(true), 0);
    kinds->Box(1, true)->setChecked(true);
    EXPECT_TRUE(kinds->IsComplete());
    EXPECT_EQ(kinds->CallInsertFollowUpSteps(true), 1);
    auto* amounts = qobject_cast<TfmKreatorKrok_KwotyPrzychodowDzieci*>(steps().GetStep(steps().IndexOfStep(kinds) + 1));
    ASSERT_NE(amounts, nullptr);
    EXPECT_EQ(amounts->ParentIndex, steps().IndexOfStep(kinds));
    screenshot(kinds, QStringLiteral("05_children_kinds"));

    amounts->PrepareControls();
    EXPECT_EQ(shownPanels(*amounts, QStringLiteral("kre_KwotyPrzychodowDzieci_pan_")),
              sorted({"pitM_najem_malz_oboje", "pitM_najem_oboje", "pitM_najem_pod_oboje"}));
    enter(amounts->Field(QStringLiteral("pitM_najem_przychod_oboje")), 12000);
    enter(amounts->Field(QStringLiteral("pitM_najem_koszt_oboje")), 2000);
    enter(amounts->Field(QStringLiteral("pitM_najem_zaliczka_oboje")), 850);
    enter(amounts->Field(QStringLiteral("pitM_najem_przychod_malz_oboje")), 12000);
    enter(amounts->Field(QStringLiteral("pitM_renty_przychod")), 777); // a hidden field still goes
    amounts->TransferAndRecalculate();
    using namespace cells::PITM;
    TQvrReport* taxpayer = annex(FormKind::PIT36, 1, FormKind::PITM, 1);
    TQvrReport* spouseAnnex = annex(FormKind::PIT36, 1, FormKind::PITM, 2);
    EXPECT_DOUBLE_EQ(val(taxpayer, kom_pitM_najem_przychod_2), 12000);
    EXPECT_DOUBLE_EQ(val(taxpayer, kom_pitM_najem_koszt_2), 2000);
    EXPECT_DOUBLE_EQ(val(taxpayer, kom_pitM_najem_zaliczka_2), 850);
    EXPECT_DOUBLE_EQ(val(taxpayer, kom_pitM_najem_przychod), 0);
    EXPECT_DOUBLE_EQ(val(taxpayer, kom_pitM_renty_przychod), 777);
    EXPECT_DOUBLE_EQ(val(spouseAnnex, kom_pitM_najem_przychod_2), 12000);
    EXPECT_DOUBLE_EQ(val(spouseAnnex, kom_pitM_najem_zaliczka_2), 0);
    EXPECT_DOUBLE_EQ(val(spouseAnnex, kom_pitM_renty_przychod), 0);
    screenshot(amounts, QStringLiteral("06_children_amounts"));
}

// The PIT/Z steps after the additional-information step: its five-year
// boxes give the returns their PIT/Z annexes and put the two steps behind
// it; each step shows the panels of the annexes and fills them.
TEST_F(ForeignAndChildrenSteps, PitZStepsFollowTheAnnexesAndTheBoxes)
{
    struct Case {
        const char* name;
        bool spouseChosen, pit36, pit36L1, pit36L2;
        // The five-year boxes of the taxpayer and the spouse.
        bool box[2];
        QStringList exemptionPanels, activityPanels;
        // The places that get a PIT/Z (0 taxpayer PIT-36, 1 spouse PIT-36,
        // 2 taxpayer PIT-36L, 3 spouse PIT-36L).
        std::vector<int> written;
    };
    const Case cases[] = {
        {"spouse only, joint PIT-36", true, true, false, false, {false, true},
         {"pitZ_kwota_zwolnienia_art44_ust7a_malz", "pitZ_kwota_zwolnienia_art44_ust7a_p36_malz",
          "pitZ_rok_zwolnienia_art44_ust7a_p36_malz", "pit36_zwolnienie_art44_ust7a_malz"},
         {"b2_pit36", "b2_pit36_malz", "b3_pit36", "b3_pit36_malz"}, {1}},
        {"both on their PIT-36L", true, false, true, true, {true, true},
         {"pitZ_kwota_zwolnienia_art44_ust7a", "pitZ_kwota_zwolnienia_art44_ust7a_malz",
          "pitZ_kwota_zwolnienia_art44_ust7a_p36L", "pitZ_kwota_zwolnienia_art44_ust7a_p36L_malz",
          "pitZ_rok_zwolnienia_art44_ust7a_p36L", "pitZ_rok_zwolnienia_art44_ust7a_p36L_malz",
          "pit36_zwolnienie_art44_ust7a", "pit36_zwolnienie_art44_ust7a_malz"},
         {"b2_pit36L", "b2_pit36L_malz", "b3_pit36L", "b3_pit36L_malz"}, {2, 3}},
        {"no box ticked", false, true, false, false, {false, false}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps().Clear();
        forms().Clear();
        owner->InitialisedStepKeys().clear(); // each case's steps are new
        spouse(c.spouseChosen);
        if (c.pit36)
            add(FormKind::PIT36);
        if (c.pit36L1)
            add(FormKind::PIT36L, 1);
        if (c.pit36L2)
            add(FormKind::PIT36L, 2);
        auto* info = add<TfmKreatorKrok_InformacjeDodatkowe>();
        info->PrepareControls();
        for (int p = 1; p <= 2; ++p)
            info->box[p][TfmKreatorKrok_InformacjeDodatkowe::CreditInFiveYears]->setChecked(c.box[p - 1]);
        info->CommitChoices();
        const bool steered = !c.written.empty();
        ASSERT_EQ(info->CallInsertFollowUpSteps(false), steered ? 2 : 0);
        for (int place = 0; place < 4; ++place) {
            const pitz::TPlace& p = pitz::Places[place];
            const bool made = std::find(c.written.begin(), c.written.end(), place) != c.written.end();
            EXPECT_EQ(annex(TFormKind(p.kind), p.kind == FormKind::PIT36 ? 1 : p.person, FormKind::PITZ, p.person) != nullptr,
                      made)
                << place;
        }
        if (!steered)
            continue;
        auto* exemption = qobject_cast<TfmKreatorKrok_ZwolnienieZPodatkuDoch*>(steps().GetStep(1));
        auto* activity = qobject_cast<TfmKreatorKrok_DaneDotDzialalnosciZwArt44*>(steps().GetStep(2));
        ASSERT_NE(exemption, nullptr);
        ASSERT_NE(activity, nullptr);
        EXPECT_EQ(exemption->ParentIndex, 0);
        exemption->PrepareControls();
        EXPECT_EQ(shownPanels(*exemption, QStringLiteral("kre_ZwolnienieZPodatkuDoch_pan_")), sorted(c.exemptionPanels));
        EXPECT_EQ(shownPanels(*activity, QStringLiteral("kre_DaneDotDzialalnosciZwArt44_pan_pitZ_")).filter("_pit"),
                  sorted(c.activityPanels));
        // Every list: the tax year first and chosen, back to 1998.
        for (const char* ending : {"p36", "p36_malz", "p36L", "p36L_malz"}) {
            QComboBox* year = exemption->Year(QString::fromLatin1(ending));
            ASSERT_EQ(year->count(), 20);
            EXPECT_EQ(year->currentText(), QStringLiteral("2017"));
            EXPECT_EQ(year->itemText(19), QStringLiteral("1998"));
        }
        for (int place = 0; place < 4; ++place) {
            const pitz::TPlace& p = pitz::Places[place];
            exemption->Year(QString::fromLatin1(p.exemptionEnding))->setCurrentIndex(place + 1);
            enter(exemption->Amount(QString::fromLatin1(p.exemptionEnding)), 1000 * (place + 1));
            const QString ending = QString::fromLatin1(p.activityEnding);
            enter(activity->Field(QStringLiteral("przych_b2_") + ending), 100 * (place + 1));
            enter(activity->Field(QStringLiteral("koszt_b2_") + ending), 10 * (place + 1));
            enter(activity->Field(QStringLiteral("przych_b3_") + ending), 50 * (place + 1));
            enter(activity->Field(QStringLiteral("koszt_b3_") + ending), 80 * (place + 1));
        }
        exemption->TransferAndRecalculate();
        activity->TransferAndRecalculate();
        for (int place = 0; place < 4; ++place) {
            const pitz::TPlace& p = pitz::Places[place];
            TQvrReport* z = annex(TFormKind(p.kind), p.kind == FormKind::PIT36 ? 1 : p.person, FormKind::PITZ, p.person);
            const bool written = std::find(c.written.begin(), c.written.end(), place) != c.written.end();
            ASSERT_EQ(z != nullptr, written) << place;
            if (!z)
                continue;
            using namespace cells::PITZ;
            const int n = place + 1;
            EXPECT_EQ(z->FindCell(kom_pitZ_rok_zwolnienia_art44_ust7a)->GetValueAsInteger(), 2017 - n);
            EXPECT_DOUBLE_EQ(val(z, kom_pitZ_kwota_zwolnienia_art44_ust7a), 1000 * n);
            EXPECT_DOUBLE_EQ(val(z, kom_pitZ_przych_b2), 100 * n);
            EXPECT_DOUBLE_EQ(val(z, kom_pitZ_dochod_b2), 90 * n);
            EXPECT_DOUBLE_EQ(val(z, kom_pitZ_strata_b3), 30 * n);
        }
        if (c.pit36) {
            screenshot(exemption, QStringLiteral("07_exemption_spouse"));
            screenshot(activity, QStringLiteral("08_exempt_activity"));
        }
    }
}
