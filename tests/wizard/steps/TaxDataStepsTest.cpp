// The tax-data steps of the wizard's path: the other data with the steps it
// inserts, the advances paid, the monthly interest and foreign advances, and
// the amounts that raise the tax base. Each is shown as the set's returns
// call for and writes its amounts into the cells of the right return and
// person.
#include "StepsFixture.h"

#include "TestSupport.h"

#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania_U.h"
#include "fmKreatorKrok_NalezneZaliczkiZagr_U.h"
#include "fmKreatorKrok_OdsetkiNaliczone_U.h"
#include "fmKreatorKrok_PozostaleDane_U.h"
#include "fmKreatorKrok_SumaZaliczek_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>

using namespace stepstest;

namespace {

class TaxDataSteps : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    void addForms(const QList<std::pair<TFormKind, std::uint8_t>>& returns)
    {
        for (const auto& [kind, person] : returns)
            forms().AddForm(kind, person, host.get());
    }
    double cell(TQvrReport* form, const QString& name) const { return form->FindCell(name)->GetValueAsFloat(); }
    // The frame names of the steps behind the step at that index.
    QStringList after(int index) const
    {
        QStringList out;
        for (int i = index + 1; i < steps().Count(); ++i)
            out << steps().GetStep(i)->FrameName();
        return out;
    }
    template <class T>
    T* field(QWidget* step, const QString& name) const
    {
        T* c = step->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // The step shown in the host and photographed.
    void screenshot(TwzfmKreatorKrok* step, const QString& name)
    {
        steps().GoToStep(step->IndexInList());
        QApplication::processEvents();
        host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("wizard_steps"))).filePath(name + QStringLiteral(".png")));
    }
    bool shown(QWidget* step, const QString& panel) const
    {
        auto* p = field<QWidget>(step, panel);
        return p && !p->isHidden();
    }
};

} // namespace

// Which panels the other data show, and which steps its boxes insert, in
// their order, for the returns of the set. A flat-rate step the program
// does not carry yet is left out without a gap.
TEST_F(TaxDataSteps, TheOtherDataInsertWhatTheBoxesAndTheReturnsCallFor)
{
    using Forms = QList<std::pair<TFormKind, std::uint8_t>>;
    const QString P = QStringLiteral("kre_PozostaleDane_");
    struct Case {
        const char* name;
        Forms returns;
        QStringList boxes;
        bool interestPanel, abroadPanel, flatPanel;
        QStringList inserted;
    };
    const QString all[] = {P + "ster_pit36_36L_odsetki_naliczone", P + "ster_pit36_36L_nalezne_zaliczki_zagranica",
                           P + "ster_pit36_36L_38_39_zryczaltowany_podatek_art44_ust1b"};
    const Case cases[] = {
        {"PIT-36 of the taxpayer and PIT-38 of the spouse, every box",
         {{FormKind::PIT36, 1}, {FormKind::PIT38, 2}},
         {all[0], all[1], all[2]},
         true,
         true,
         true,
         {"fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36", "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38",
          "fmKreatorKrok_OdsetkiNaliczone", "fmKreatorKrok_NalezneZaliczkiZagr"}},
        {"PIT-36L of the spouse only", {{FormKind::PIT36L, 2}}, {all[0], all[2]}, true, false, true,
         {"fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L", "fmKreatorKrok_OdsetkiNaliczone"}},
        // The boxes steer as they are, hidden or not.
        {"PIT-38 and PIT-39, boxes ticked before", {{FormKind::PIT38, 1}, {FormKind::PIT39, 1}}, {all[0], all[1]},
         false, false, true, {}},
        {"PIT-36L, the foreign-advances box ticked before", {{FormKind::PIT36L, 1}}, {all[1]}, true, false, true,
         {"fmKreatorKrok_NalezneZaliczkiZagr"}},
        {"PIT-36, no box", {{FormKind::PIT36, 1}}, {}, true, true, true, {}},
        {"PIT-37 only, every box", {{FormKind::PIT37, 1}}, {all[0], all[1], all[2]}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps().Clear();
        while (forms().Count() > 0)
            forms().DeleteForm(0);
        addForms(c.returns);
        auto* other = add<TfmKreatorKrok_PozostaleDane>();
        ASSERT_NE(other, nullptr);
        for (const QString& box : c.boxes)
            field<QCheckBox>(other, box)->setChecked(true);
        other->PrepareControls();
        EXPECT_EQ(shown(other, P + "pan_pit36_36L_pozostale_dane"), c.interestPanel);
        EXPECT_EQ(shown(other, P + "pan_pit36_pozostale_dane"), c.abroadPanel);
        EXPECT_EQ(shown(other, P + "pan_pit36_36L_38_39_pozostale_dane"), c.flatPanel);
        QStringList expected;
        for (const QString& frame : c.inserted)
            if (FindStepClass(u'T' + frame))
                expected << frame;
        EXPECT_EQ(other->CallInsertFollowUpSteps(false), expected.size());
        EXPECT_EQ(after(other->IndexInList()), expected);
        for (int i = other->IndexInList() + 1; i < steps().Count(); ++i)
            EXPECT_EQ(steps().GetStep(i)->ParentIndex, other->IndexInList());
        // Unticked, the path behind it is rebuilt without them.
        for (const QString& box : c.boxes)
            field<QCheckBox>(other, box)->setChecked(false);
        other->RemoveFollowUpSteps();
        EXPECT_EQ(other->CallInsertFollowUpSteps(false), 0);
        EXPECT_TRUE(after(other->IndexInList()).isEmpty());
    }
}

// The advances due come from the return's calculation; with the due option
// they are written as paid, with the paid option the typed amount is, and
// its field is shown only then.
TEST_F(TaxDataSteps, TheAdvancesPaidAreTheDueOnesOrTheTypedOnes)
{
    spouse(false);
    addForms({{FormKind::PIT36, 1}, {FormKind::PIT36L, 2}});
    TQvrReport* pit36 = form(FormKind::PIT36);
    TQvrReport* pit36L = form(FormKind::PIT36L, 2);
    pit36->FindCell(cells::PIT36::kom_pit36_doch_zaliczka_inne)->SetValueAsFloat(1234);
    pit36L->FindCell(cells::PIT36L::kom_pit36L_doch_dzialanosc_zaliczka)->SetValueAsFloat(800);
    pit36L->FindCell(cells::PIT36L::kom_pit36L_doch_zaliczka_rolna)->SetValueAsFloat(150);
    host->RecalculateAll();
    ASSERT_DOUBLE_EQ(cell(pit36, cells::PIT36::kom_pit36_suma_zaliczek), 1234);

    auto* s = add<TfmKreatorKrok_SumaZaliczek>();
    ASSERT_NE(s, nullptr);
    s->SetDefaults();
    s->ShowStep();
    EXPECT_FALSE(s->pairs[0].panel->isHidden());
    EXPECT_TRUE(s->pairs[1].panel->isHidden()) << "the taxpayer has no PIT-36L";
    EXPECT_FALSE(s->pairs[2].panel->isHidden()) << "the spouse's PIT-36L shows without a joint return";
    EXPECT_DOUBLE_EQ(s->pairs[0].due->value(), 1234);
    EXPECT_DOUBLE_EQ(s->pairs[2].due->value(), 950);
    EXPECT_FALSE(s->pairs[0].due->isEnabled()) << "the due amount is not typed into";
    EXPECT_TRUE(s->pairs[0].paid->isHidden());
    EXPECT_DOUBLE_EQ(cell(pit36, cells::PIT36::kom_pit36_suma_wp_zaliczek), 1234);
    EXPECT_DOUBLE_EQ(cell(pit36L, cells::PIT36L::kom_pit36L_suma_wp_zaliczek), 950);

    s->pairs[0].paidOption->setChecked(true);
    EXPECT_FALSE(s->pairs[0].paid->isHidden());
    s->pairs[0].paid->SetValue(1000);
    s->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(pit36, cells::PIT36::kom_pit36_suma_wp_zaliczek), 1000);
    s->pairs[0].dueOption->setChecked(true);
    EXPECT_TRUE(s->pairs[0].paid->isHidden());
    s->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(pit36, cells::PIT36::kom_pit36_suma_wp_zaliczek), 1234);
    // Kept with the set: a transfer while the step is not shown uses the
    // amount last worked out.
    s->SaveToData();
    steps().Clear();
    pit36->FindCell(cells::PIT36::kom_pit36_suma_wp_zaliczek)->SetValueAsFloat(0);
    auto* again = add<TfmKreatorKrok_SumaZaliczek>();
    again->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(pit36, cells::PIT36::kom_pit36_suma_wp_zaliczek), 1234);
}

// The interest blocks: the PIT-36 ones by the return and the spouse, the
// PIT-36L ones only for a person whose income sources name flat-rate
// business income. Each month lands in its own cell, the spouse's in the
// joint PIT-36 under "_malz" and in the spouse's own PIT-36L under the
// taxpayer's names.
TEST_F(TaxDataSteps, TheMonthlyInterestGoesToItsMonthAndPerson)
{
    auto* sources = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
    auto* spouseSources = add<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(2);
    ASSERT_NE(spouseSources, nullptr);
    addForms({{FormKind::PIT36, 1}, {FormKind::PIT36L, 1}, {FormKind::PIT36L, 2}});
    spouse(true);
    auto* s = add<TfmKreatorKrok_OdsetkiNaliczone>();
    const QString linear = QStringLiteral("kre_ZrodlaPrzychodowMalzonka_ster_pit36L_pozarolnicza_liniowa_malz");
    struct Case {
        const char* name;
        bool taxpayerLinear, spouseLinear, spouseChosen;
        bool blocks[2][2];
    };
    const Case cases[] = {
        {"no flat-rate business", false, false, true, {{true, true}, {false, false}}},
        {"the taxpayer's flat-rate business", true, false, true, {{true, true}, {true, false}}},
        {"both persons' flat-rate business", true, true, true, {{true, true}, {true, true}}},
        {"no spouse chosen", true, true, false, {{true, false}, {true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sources->Answers.businessLinear->setChecked(c.taxpayerLinear);
        field<QCheckBox>(spouseSources, linear)->setChecked(c.spouseLinear);
        spouse(c.spouseChosen);
        s->PrepareControls();
        for (int section = 0; section < 2; ++section)
            for (int p = 0; p < 2; ++p)
                EXPECT_EQ(!s->block[section][p]->isHidden(), c.blocks[section][p]) << section << p;
        EXPECT_EQ(!s->section[1]->isHidden(), c.blocks[1][0] || c.blocks[1][1]);
    }
    sources->Answers.businessLinear->setChecked(true);
    field<QCheckBox>(spouseSources, linear)->setChecked(false);
    spouse(true);
    screenshot(s, QStringLiteral("accrued_interest_pit36_pit36L"));
    s->months[0][1][2]->SetValue(33);    // the spouse's March, PIT-36
    s->months[1][1][2]->SetValue(44);    // the spouse's March, PIT-36L
    s->months[1][0][11]->SetValue(12);   // the taxpayer's December, PIT-36L
    // A block not shown writes nothing.
    form(FormKind::PIT36L, 2)->FindCell(QStringLiteral("kom_pit36L_podatek_art22e_3"))->SetValueAsFloat(7);
    s->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), QStringLiteral("kom_pit36_podatek_art22e_3_malz")), 33);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36), QStringLiteral("kom_pit36_podatek_art22e_3")), 0);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36L, 1), QStringLiteral("kom_pit36L_podatek_art22e_12")), 12);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36L, 2), QStringLiteral("kom_pit36L_podatek_art22e_3")), 7);
    field<QCheckBox>(spouseSources, linear)->setChecked(true);
    s->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36L, 2), QStringLiteral("kom_pit36L_podatek_art22e_3")), 44);
}

// The advances due on income from abroad go to their own monthly cells of
// the PIT-36, never to those of the advances due at home; without a PIT-36
// the step shows nothing and writes nothing.
TEST_F(TaxDataSteps, TheForeignAdvancesGoToTheirOwnCells)
{
    addForms({{FormKind::PIT36, 1}});
    spouse(true);
    auto* s = add<TfmKreatorKrok_NalezneZaliczkiZagr>();
    s->PrepareControls();
    EXPECT_FALSE(s->block[1]->isHidden());
    for (int m = 0; m < 12; ++m) {
        s->months[0][std::size_t(m)]->SetValue(100 + m);
        s->months[1][std::size_t(m)]->SetValue(200 + m);
    }
    TQvrReport* pit36 = form(FormKind::PIT36);
    pit36->FindCell(QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_6"))->SetValueAsFloat(55);
    s->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(pit36, QStringLiteral("kom_pit36_podatek_art44_ust1a_7_1")), 100);
    EXPECT_DOUBLE_EQ(cell(pit36, QStringLiteral("kom_pit36_podatek_art44_ust1a_7_12")), 111);
    EXPECT_DOUBLE_EQ(cell(pit36, QStringLiteral("kom_pit36_podatek_art44_ust1a_7_6_malz")), 205);
    EXPECT_DOUBLE_EQ(cell(pit36, QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_6")), 55);

    forms().DeleteForm(forms().IndexOfForm(FormKind::PIT36, 1));
    addForms({{FormKind::PIT36L, 1}});
    s->PrepareControls();
    EXPECT_TRUE(s->kre_NalezneZaliczkiZagr_pan_pit36_podatek_art44_ust1_1a_7->isHidden());
    EXPECT_NO_THROW(s->TransferToForms());
}

// The base increases: the labels name the return only when both groups
// show; the joint PIT-36 takes the spouse's amounts only with the spouse
// chosen, the base increase under "_malz" and the rest under "_malzonek";
// the spouse's PIT-36L takes them under the taxpayer's names in any case.
TEST_F(TaxDataSteps, TheBaseIncreasesGoToTheRightReturnAndPerson)
{
    const QString P = QStringLiteral("kre_KwotyZwiekszajacePodstaweOpodatkowania_");
    addForms({{FormKind::PIT36L, 1}});
    auto* s = add<TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania>();
    s->PrepareControls();
    EXPECT_TRUE(s->part[0][0]->isHidden());
    EXPECT_FALSE(s->part[0][2]->isHidden());
    EXPECT_EQ(s->label[3][2]->text(), QStringLiteral("Kwota - podatnika:"));
    EXPECT_FALSE(s->heading[5]->isHidden()) << "the headings stay";

    addForms({{FormKind::PIT36, 1}, {FormKind::PIT36L, 2}});
    spouse(true);
    s->PrepareControls();
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(s->part[1][p]->isHidden()) << p;
    EXPECT_EQ(s->label[1][1]->text(), QStringLiteral("Kwota dla PIT-36 - małżonka:"));
    EXPECT_EQ(s->label[1][3]->text(), QStringLiteral("Kwota dla PIT-36L - małżonka:"));
    EXPECT_EQ(field<QWidget>(s, P + "pan_pit36_kwoty_zwiekszajace_malzonek"), s->part[1][1]);
    EXPECT_NE(s->findChild<TTorvanComboFloat*>(P + "kom_pit36L_strata_rolnicza_po_zmniejszeniach_malzonek"), nullptr);

    screenshot(s, QStringLiteral("tax_base_increases"));
    for (int f = 0; f < TfmKreatorKrok_KwotyZwiekszajacePodstaweOpodatkowania::Fields; ++f)
        for (int p = 0; p < 4; ++p)
            s->amount[f][p]->SetValue(1000 * (p + 1) + f);
    s->TransferToForms();
    TQvrReport* pit36 = form(FormKind::PIT36);
    const struct {
        TQvrReport* form;
        const char* cell;
        double value;
    } written[] = {
        {pit36, "kom_pit36_utrata_prawa", 1000},
        {pit36, "kom_pit36_kwoty_zwiekszajace", 1001},
        {pit36, "kom_pit36_strata_rolnicza_po_zmniejszeniach", 1005},
        {pit36, "kom_pit36_utrata_prawa_malzonek", 2000},
        {pit36, "kom_pit36_kwoty_zwiekszajace_malz", 2001},
        {pit36, "kom_pit36_kwoty_wplywajace_na_zmniejszenie_straty_dzialanosci_malzonek", 2002},
        {pit36, "kom_pit36_strata_rolnicza_po_zmniejszeniach_malzonek", 2005},
        {form(FormKind::PIT36L, 1), "kom_pit36L_kwoty_wplywajace_na_zmniejszenie_straty_rolnicze", 3003},
        {form(FormKind::PIT36L, 2), "kom_pit36L_utrata_prawa", 4000},
        {form(FormKind::PIT36L, 2), "kom_pit36L_strata_rolnicza_po_zmniejszeniach", 4005},
    };
    for (const auto& w : written)
        EXPECT_DOUBLE_EQ(cell(w.form, QString::fromLatin1(w.cell)), w.value) << w.cell;

    // Without the spouse chosen: her PIT-36 cells stay, her PIT-36L is
    // still written.
    spouse(false);
    s->amount[0][1]->SetValue(9);
    s->amount[0][3]->SetValue(8);
    s->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(pit36, QStringLiteral("kom_pit36_utrata_prawa_malzonek")), 2000);
    EXPECT_DOUBLE_EQ(cell(form(FormKind::PIT36L, 2), QStringLiteral("kom_pit36L_utrata_prawa")), 8);
}
