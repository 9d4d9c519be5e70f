// The transfer of step amounts into the set's forms: each operation adds up
// the controls of every step that feeds its cells and writes the totals into
// the taxpayer's joint return (PIT-36 before PIT-37), the spouse's share only
// with a spouse chosen, or into each person's own PIT-38, PIT-39, PIT-36L.
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestForms.h"
#include "TorvanCombo.h"
#include "WizardFixture.h"

#include <QDoubleSpinBox>
#include <QRadioButton>

#include <map>

using namespace cells::PIT37;
using namespace wizardtest;

namespace transfersteps {

// A step of the tests whose controls are made as the test names them.
class TAmountsStep : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    QString GetStepCaption() const override { return FrameName(); }
    // Each builder returns the step itself so that calls chain. Controls are only parented, never
    // laid out, and carry the object name the transfer looks up. The parent argument lets
    // panelAmount put the amount inside its frame.
    TAmountsStep& amount(const QString& name, double value, QWidget* parent = nullptr)
    {
        auto* c = new TTorvanComboFloat(parent ? parent : Content());
        c->setObjectName(name);
        c->SetValue(value);
        return *this;
    }
    // A popup calculator's amount (the pre-filled return's fields).
    TAmountsStep& calculator(const QString& name, double value)
    {
        // The range is set before the value because a QDoubleSpinBox defaults to 0..99.99 and
        // would clamp 300 down to 99.99.
        auto* c = new QDoubleSpinBox(Content());
        c->setObjectName(name);
        c->setRange(0, 1e9);
        c->setValue(value);
        return *this;
    }
    TAmountsStep& radio(const QString& name, bool on)
    {
        auto* r = new QRadioButton(Content());
        r->setObjectName(name);
        // Not auto-exclusive, so each radio keeps the state given here whatever other radio
        // buttons share the content.
        r->setAutoExclusive(false);
        r->setChecked(on);
        return *this;
    }
    // An amount in a question panel that is shown or hidden.
    TAmountsStep& panelAmount(const QString& panel, bool shown, const QString& name, double value)
    {
        auto* p = new QFrame(Content());
        p->setObjectName(panel);
        // Only the frame's visibility differs between a counted and an ignored amount; the amount
        // inside keeps its value either way.
        p->setVisible(shown);
        return amount(name, value, p);
    }
};

// The feeding steps, named as the transfer looks them up.
class TfmKreatorKrok_Pit11 : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_PFR : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_KwotyDochZZagranicy : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_Pit8C_czE : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_Pit40A_11A : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_DaneDotyczaceDzialalnGosp : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_OdliczenieSkladekSpolecznych : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_OdliczeniaOdDochodu : public TAmountsStep {
    Q_OBJECT
};
class TfmKreatorKrok_KwotyPrzychodow : public TAmountsStep {
    Q_OBJECT
};

} // namespace transfersteps

#include "TransferTest.moc"

using namespace transfersteps;

namespace {

// These name prefixes are shared by the PIT-11 card amounts and the foreign-income card amounts.
const QString P11 = QStringLiteral("kre_Pit11_kom_pit36_37_");
const QString Foreign = QStringLiteral("kre_KwotyDochZZagranicy_kom_pitZG_");
// On a foreign-income card of form kind 1, this radio checked makes the card count toward the
// joint return. The PIT-38 transfer ignores it.
const QString ForeignRadio = QStringLiteral("kre_KwotyDochZZagranicy_ster_pitZG_czy_bez_podwojnego_opodatkowania_nie");

class Transfer : public ::testing::Test {
protected:
    // Each test starts with the set in the wizard fill method.
    void SetUp() override { f.set().SetMethod(TFillMethod::Wizard); }

    // Appends a step for the given person, card number and form kind, and returns it as T. Person
    // and kind are narrowed to std::uint8_t, and -1 is passed for the fourth argument.
    template <class T>
    T& step(int person, int card = 0, int kind = 0)
    {
        const int i = f.steps().AddStep(StepClassOf<T>(), std::uint8_t(person), -1, card, std::uint8_t(kind));
        return *static_cast<T*>(f.steps().GetStep(i));
    }
    TQvrReport* addPit37()
    {
        return f.set().Forms().GetForm(f.set().Forms().AddForm(FormKind::PIT37, 1, f.host.get()));
    }
    // Builds a form of the given kind with the listed cells through StandInForm, assigns it to the
    // person and adds it to the set, returning the form as the set holds it.
    TQvrReport* addStandIn(TFormKind kind, int person, const QStringList& cells)
    {
        auto form = zen::test::StandInForm(kind, cells);
        form->Person = person;
        return f.set().Forms().GetForm(f.set().Forms().AddReport(std::move(form)));
    }
    // Sets malzonek_wybr in the global node; for the joint-return operations it decides whether
    // the spouse's share is written.
    void spouse(bool chosen) { f.set().GetGlobalNode()->SetBool(QStringLiteral("malzonek_wybr"), chosen); }
    // FindCell's result is used unchecked, so the cell must exist on the form.
    static double value(TQvrReport* form, const QString& cell) { return form->FindCell(cell)->GetValueAsFloat(); }
    // Transfer operations read the whole step list, so any step can run them; at least one step
    // must be added first.
    TwzfmKreatorKrok& any() { return *f.steps().GetStep(0); }

    WizardFixture f;
};

} // namespace

// Cards, the pre-filled return and the foreign-income cards that count (form
// kind 1 with the proportional deduction ticked) add up per person; the
// spouse's share is written only with the spouse chosen.
TEST_F(Transfer, EmploymentRevenueOfBothPersons)
{
    TQvrReport* pit37 = addPit37();
    step<TfmKreatorKrok_Pit11>(1, 0).amount(P11 + "praca_przychod", 1000);
    step<TfmKreatorKrok_Pit11>(1, 1).amount(P11 + "praca_przychod", 2000);
    step<TfmKreatorKrok_Pit11>(2, 0).amount(P11 + "praca_przychod", 500);
    step<TfmKreatorKrok_PFR>(1).calculator(QStringLiteral("kre_PFR_kom_p_37"), 300);
    step<TfmKreatorKrok_PFR>(2).calculator(QStringLiteral("kre_PFR_kom_p_68"), 50);
    step<TfmKreatorKrok_KwotyDochZZagranicy>(1, 0, 1).radio(ForeignRadio, true).amount(Foreign + "praca_art27_ust8_lub_9", 70);
    step<TfmKreatorKrok_KwotyDochZZagranicy>(1, 1, 2).radio(ForeignRadio, true).amount(Foreign + "praca_art27_ust8_lub_9", 7000);
    // Taxpayer: 1000 + 2000 from cards, 300 from p_37 and 70 from the kind-1 card with the radio
    // checked gives 3370. The kind-2 card (7000) and the unchecked card (9000) are left out.
    // Spouse: 500 + 50 from the spouse's p_68 gives 550.
    step<TfmKreatorKrok_KwotyDochZZagranicy>(1, 2, 1).radio(ForeignRadio, false).amount(Foreign + "praca_art27_ust8_lub_9", 9000);

    spouse(false);
    any().TransferEmploymentRevenue();
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_przych_praca), 3370);
    // With the spouse not chosen the spouse's cell stays 0, though a spouse card holds 500.
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_przych_praca_malz), 0);

    spouse(true);
    any().TransferEmploymentRevenue();
    // Every run recomputes from scratch.
    any().TransferEmploymentRevenue();
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_przych_praca), 3370);
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_przych_praca_malz), 550);
}

TEST_F(Transfer, TheJointReturnIsThePit36WhenTheSetHasBoth)
{
    TQvrReport* pit37 = addPit37();
    TQvrReport* pit36 = addStandIn(FormKind::PIT36, 1, {QStringLiteral("kom_pit36_doch_zaliczka_praca")});
    step<TfmKreatorKrok_Pit11>(1).amount(P11 + "praca_zaliczka", 800);
    spouse(false);
    any().TransferEmploymentAdvances();
    // Person 1's PIT-36 takes the 800, and the PIT-37 keeps 0.
    EXPECT_DOUBLE_EQ(value(pit36, QStringLiteral("kom_pit36_doch_zaliczka_praca")), 800);
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_zaliczka_praca), 0);
}

// Without the taxpayer's PIT-36 or PIT-37 the joint-return operations write
// into no other form: not the returns filed alone, not a PIT-37 of the
// spouse; and they add no form to the set.
TEST_F(Transfer, NoJointReturnWritesNothing)
{
    const QStringList cells = {kom_pit37_doch_przych_praca, kom_pit37_doch_przych_praca_malz,
                               kom_pit37_doch_przych_inne, kom_pit37_doch_koszt_inne, kom_pit37_doch_zaliczka_inne};
    // The spouse's PIT-37 has all five cells set to 7, so any write that went to it instead of a
    // missing joint return would change a 7.
    TQvrReport* spouses = addStandIn(FormKind::PIT37, 2, cells);
    TQvrReport* pit38 = f.set().Forms().GetForm(f.set().Forms().AddForm(FormKind::PIT38, 1, f.host.get()));
    TQvrReport* pit36l = f.set().Forms().GetForm(f.set().Forms().AddForm(FormKind::PIT36L, 1, f.host.get()));
    ASSERT_NE(pit38, nullptr);
    ASSERT_NE(pit36l, nullptr);
    for (const QString& c : cells)
        spouses->FindCell(c)->SetValueAsFloat(7);
    // Snapshots every non-footer cell's string value, to compare before and after and show that
    // PIT-38 and PIT-36L are untouched.
    const auto values = [](TQvrReport* form) {
        std::map<QString, QString> out;
        for (TQvrCustomCell* c : form->CellList())
            if (c->ValueKind != TQvrValueKind::Footer)
                out[c->Name()] = c->GetValueAsString();
        return out;
    };
    const auto pit38Before = values(pit38);
    const auto pit36lBefore = values(pit36l);
    step<TfmKreatorKrok_Pit11>(1).amount(P11 + "praca_przychod", 1000).amount(P11 + "inne_przychod", 100);
    step<TfmKreatorKrok_Pit11>(2).amount(P11 + "praca_przychod", 500);
    spouse(true);
    any().TransferEmploymentRevenue();
    any().TransferOtherIncome();
    // Three forms before and after: the operations created neither a PIT-37 nor a PIT-36 for
    // person 1.
    EXPECT_EQ(f.set().Forms().Count(), 3);
    EXPECT_EQ(f.set().Forms().IndexOfForm(FormKind::PIT37, 1), -1);
    EXPECT_EQ(f.set().Forms().IndexOfForm(FormKind::PIT36, 1), -1);
    for (const QString& c : cells)
        EXPECT_DOUBLE_EQ(value(spouses, c), 7) << c.toStdString();
    EXPECT_EQ(values(pit38), pit38Before);
    EXPECT_EQ(values(pit36l), pit36lBefore);
}

// PIT-8C part E: paid 5000 with 4500 free of tax adds 5000 - 3800.
TEST_F(Transfer, OtherIncomeCapsTheTaxFreeAmounts)
{
    TQvrReport* pit37 = addPit37();
    step<TfmKreatorKrok_Pit8C_czE>(1)
        .amount(QStringLiteral("kre_Pit8C_czE_kom_pit38_kwota_wyplacona"), 5000)
        .amount(QStringLiteral("kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku"), 4500)
        .amount(QStringLiteral("kre_Pit8C_czE_kom_pit38_zaliczka"), 40);
    step<TfmKreatorKrok_Pit11>(1).amount(P11 + "inne_przychod", 100).amount(P11 + "inne_zaliczka", 9);
    step<TfmKreatorKrok_KwotyPrzychodow>(0).amount(QStringLiteral("kre_KwotyPrzychodow_kom_pit36_37_doch_koszt_inne"), 30);
    spouse(false);
    any().TransferOtherIncome();
    // 5000 paid minus the tax-free 4500 capped at 3800 gives 1200, and the card's 100 of other
    // revenue makes 1300. Advances are 40 + 9 = 49, and the cost of 30 comes from the person-0
    // revenue step.
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_przych_inne), 1300);
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_koszt_inne), 30);
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_doch_zaliczka_inne), 49);
}

// A contribution step's amount counts only while its panel is shown.
TEST_F(Transfer, ContributionsOfAHiddenPanelDoNotCount)
{
    TQvrReport* pit37 = addPit37();
    const QString prefix = QStringLiteral("kre_OdliczenieSkladekSpolecznych_");
    step<TfmKreatorKrok_Pit11>(1).amount(P11 + "skladki_spoleczne", 100);
    auto& contributions = step<TfmKreatorKrok_OdliczenieSkladekSpolecznych>(0);
    contributions.panelAmount(prefix + "pan_pit36_37_ub_spol", true, prefix + "kom_pit36_37_ub_spol", 20);
    contributions.panelAmount(prefix + "pan_pit36_37_ub_spol_malz", false, prefix + "kom_pit36_37_ub_spol_malz", 70);
    spouse(true);
    any().TransferSocialContributions();
    // 100 from the card plus 20 from the shown taxpayer panel gives 120. The spouse's 70 sits in a
    // hidden panel, so the spouse's cell is 0 even with the spouse chosen.
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_ub_spol), 120);
    EXPECT_DOUBLE_EQ(value(pit37, kom_pit37_ub_spol_malz), 0);
}

TEST_F(Transfer, BenefitRefundsGoIntoThePitOOfTheJointReturn)
{
    addPit37();
    const int index = f.set().Forms().IndexOfForm(FormKind::PIT37, 1);
    step<TfmKreatorKrok_Pit40A_11A>(1).amount(QStringLiteral("kre_Pit40A_11A_kom_pit36_37_zwrot_art34_ust10_10b"), 150);
    // The deduction step is added for person 0 with form kind PIT37, narrowed to std::uint8_t like
    // any kind.
    step<TfmKreatorKrok_OdliczeniaOdDochodu>(0, 0, FormKind::PIT37)
        .amount(QStringLiteral("kre_OdliczeniaOdDochodu_kom_pitO_zwrot_swiadczen_podatnik"), 50);
    spouse(false);
    // Without a PIT-O annex on the PIT-37, the operation must return normally with nothing to
    // write.
    EXPECT_NO_THROW(any().TransferBenefitRefunds()) << "no annex: nothing";
    f.set().Forms().AddAnnex(index, FormKind::PITO, 1, f.host.get(), 0);
    any().TransferBenefitRefunds();
    TQvrReport* pito = f.set().Forms().GetForm(index)->Annexes()->GetItem(0);
    // 150 from the PIT-40A/11A step plus 50 from the deduction step gives 200 in the annex at
    // index 0.
    EXPECT_DOUBLE_EQ(value(pito, cells::PITO::kom_pitO_zwrot_swiadczen_podatnik), 200);
}

// Each person's own PIT-38: foreign income of any form kind counts, with or
// without the proportional deduction.
TEST_F(Transfer, Pit38TakesEveryForeignCardOfItsPerson)
{
    const QStringList cells = {QStringLiteral("kom_pit38_przy_inne"), QStringLiteral("kom_pit38_koszt_inne")};
    TQvrReport* own = addStandIn(FormKind::PIT38, 1, cells);
    TQvrReport* spouses = addStandIn(FormKind::PIT38, 2, cells);
    step<TfmKreatorKrok_KwotyDochZZagranicy>(1, 0, 2).radio(ForeignRadio, false).amount(Foreign + "dochod_pit38", 400);
    step<TfmKreatorKrok_KwotyDochZZagranicy>(2, 0, 1).amount(Foreign + "dochod_pit38", 30);
    step<TfmKreatorKrok_PFR>(1).calculator(QStringLiteral("kre_PFR_kom_pit38_p_22_pod"), 5);
    step<TfmKreatorKrok_PFR>(2).calculator(QStringLiteral("kre_PFR_kom_pit38_p_22_pod"), 1000);
    any().TransferPit38OtherAmounts();
    // Taxpayer: 400 from a kind-2 card with the radio unchecked plus 5 pre-filled gives 405.
    // Spouse: 30 only, with the spouse's pre-filled 1000 left out. No spouse() call is made here.
    EXPECT_DOUBLE_EQ(value(own, QStringLiteral("kom_pit38_przy_inne")), 405);
    EXPECT_DOUBLE_EQ(value(spouses, QStringLiteral("kom_pit38_przy_inne")), 30) << "pre-filled amounts: taxpayer only";
}

// Business cards with different monthly advances fill the months; a fixed
// monthly advance counts twelve times in the year's total; the spouse's
// cells are written whether or not the spouse is chosen.
TEST_F(Transfer, MonthlyAdvancesOfTheBusinessCards)
{
    QStringList cells = {QStringLiteral("kom_pit36_doch_dzialanosc_zaliczka"),
                         QStringLiteral("kom_pit36_doch_dzialanosc_zaliczka_malz")};
    for (int n = 1; n <= 12; ++n)
        cells << QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_%1").arg(n)
              << QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_%1_malz").arg(n);
    // The PIT-36 holds the two annual totals and both persons' twelve monthly cells.
    TQvrReport* pit36 = addStandIn(FormKind::PIT36, 1, cells);
    const QString card = QStringLiteral("kre_DaneDotyczaceDzialalnGosp_");
    const QString monthly = card + QStringLiteral("ster_pit36_36L_podatek_art44_ust1_1a_7_czy_uproszczona_nie");
    // The first card has the monthly radio checked and 100 in each month.
    auto& months = step<TfmKreatorKrok_DaneDotyczaceDzialalnGosp>(1, 0, 1).radio(monthly, true);
    for (int n = 1; n <= 12; ++n)
        months.amount(card + QStringLiteral("kom_pit36_36L_podatek_art44_ust1_1a_7_%1").arg(n), 100);
    step<TfmKreatorKrok_DaneDotyczaceDzialalnGosp>(1, 1, 2)
        .radio(monthly, false)
        .amount(card + QStringLiteral("kom_pit36_36L_doch_dzialanosc_zaliczka"), 50);
    step<TfmKreatorKrok_DaneDotyczaceDzialalnGosp>(2, 0, 1)
        .radio(monthly, false)
        .amount(card + QStringLiteral("kom_pit36_36L_doch_dzialanosc_zaliczka"), 10);
    spouse(false);
    any().TransferMonthlyAdvances();
    EXPECT_DOUBLE_EQ(value(pit36, QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_1")), 100);
    EXPECT_DOUBLE_EQ(value(pit36, QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_12")), 100);
    EXPECT_DOUBLE_EQ(value(pit36, QStringLiteral("kom_pit36_podatek_art44_ust1_1a_7_1_malz")), 0);
    // Months 1 and 12 show 100 from the monthly card; the fixed-advance card adds to no month.
    // Annual total: 12 × 100 + 12 × 50 = 1800. The spouse's fixed 10 gives 12 × 10 = 120, though
    // spouse(false) was set.
    EXPECT_DOUBLE_EQ(value(pit36, QStringLiteral("kom_pit36_doch_dzialanosc_zaliczka")), 1800);
    EXPECT_DOUBLE_EQ(value(pit36, QStringLiteral("kom_pit36_doch_dzialanosc_zaliczka_malz")), 120);
}
