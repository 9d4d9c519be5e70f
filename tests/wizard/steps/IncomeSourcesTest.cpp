// The income-source steps decide the main returns of the set, and the
// steering step behind them builds the rest of the path from the answers and
// the forms the commits left in the set.
#include "StepsFixture.h"

#include "fmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"

#include <QCheckBox>
#include <QSpinBox>

using namespace stepstest;

namespace {

class IncomeSources : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    // The decided main returns as their display names.
    static QStringList decided(const TfmKreatorKrok_ZrodlaPrzychodow& s)
    {
        QStringList out;
        for (const auto& [on, name] : {std::pair{s.Pit36, "PIT-36"}, {s.Pit37, "PIT-37"}, {s.Pit36L, "PIT-36L"},
                                       {s.Pit28, "PIT-28"}, {s.Pit38, "PIT-38"}, {s.Pit39, "PIT-39"}})
            if (on)
                out << QString::fromLatin1(name);
        return out;
    }
    QStringList pathAfter(int index) const
    {
        QStringList out;
        for (int i = index + 1; i < steps().Count(); ++i)
            out << steps().GetStep(i)->GetStepKey();
        return out;
    }
};

struct DecisionCase {
    const char* name;
    std::function<void(TIncomeAnswers&)> answer;
    QStringList returns;
    bool forceShown;
};

} // namespace

// The taxpayer alone: which answers make which returns.
TEST_F(IncomeSources, TheTaxpayersAnswersDecideTheReturns)
{
    const DecisionCase cases[] = {
        {"two PIT-11", [](TIncomeAnswers& a) { a.pit11->setValue(2); }, {"PIT-37"}, false},
        {"PIT-11 and other sources", [](TIncomeAnswers& a) { a.pit11->setValue(2); a.other->setChecked(true); },
         {"PIT-37"}, false},
        {"PIT-11 and rent", [](TIncomeAnswers& a) { a.pit11->setValue(2); a.rent->setChecked(true); },
         {"PIT-36", "PIT-37"}, false},
        {"foreign income alone", [](TIncomeAnswers& a) { a.foreign->setChecked(true); }, {"PIT-36"}, false},
        {"foreign income and the linear rate",
         [](TIncomeAnswers& a) { a.foreign->setChecked(true); a.businessLinear->setChecked(true); }, {"PIT-36L"}, true},
        {"other sources alone", [](TIncomeAnswers& a) { a.other->setChecked(true); }, {"PIT-36"}, false},
        {"PIT-8C parts D and F/G", [](TIncomeAnswers& a) { a.pit8cD->setValue(1); a.pit8cFG->setValue(1); },
         {"PIT-36", "PIT-38"}, false},
        {"agricultural production with the linear rate",
         [](TIncomeAnswers& a) { a.agricultural->setChecked(true); a.businessLinear->setChecked(true); }, {"PIT-36L"},
         false},
        {"real estate and the lump sum", [](TIncomeAnswers& a) { a.realEstate->setChecked(true); a.lumpSum->setChecked(true); },
         {"PIT-28", "PIT-39"}, false},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        steps().Clear();
        auto* sources = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
        ASSERT_NE(sources, nullptr);
        c.answer(sources->Answers);
        sources->DecideMainReturns();
        EXPECT_EQ(decided(*sources), c.returns);
        EXPECT_EQ(!sources->Answers.forcePanel->isHidden(), c.forceShown);
    }
}

TEST_F(IncomeSources, PrefilledDataDecideByTheirKind)
{
    for (const auto& [kind, expected] : {std::pair{"PIT-38", "PIT-38"}, std::pair{"PIT-37", "PIT-37"}}) {
        steps().Clear();
        set().GetGlobalNode()->SetString(QStringLiteral("rodzaj_pfr"), QString::fromLatin1(kind));
        auto* sources = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
        sources->Answers.pfr->setChecked(true);
        sources->DecideMainReturns();
        EXPECT_EQ(decided(*sources), QStringList{QString::fromLatin1(expected)}) << kind;
        EXPECT_TRUE(sources->IsComplete());
    }
}

// The commit makes the list hold exactly the decided forms of the taxpayer
// (of those the program carries): the rent's PIT-36 pushes PIT-37 out; the
// force box asks for PIT-36 with the linear rate.
TEST_F(IncomeSources, TheCommitKeepsExactlyTheDecidedForms)
{
    auto* sources = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
    EXPECT_FALSE(sources->IsComplete()) << "no answer, no Next";
    sources->Answers.pit11->setValue(2);
    sources->CommitChoices();
    ASSERT_NE(form(FormKind::PIT37), nullptr);
    const TQvrReport* pit37 = form(FormKind::PIT37);
    sources->CommitChoices();
    EXPECT_EQ(form(FormKind::PIT37), pit37) << "an unchanged commit keeps the form";
    sources->Answers.rent->setChecked(true);
    sources->CommitChoices();
    EXPECT_EQ(form(FormKind::PIT37), nullptr);
    sources->Answers.rent->setChecked(false);
    sources->CommitChoices();
    EXPECT_NE(form(FormKind::PIT37), nullptr);
    // The spouse's forms are not the taxpayer step's.
    forms().AddForm(FormKind::PIT37, 2, host.get());
    sources->CommitChoices();
    EXPECT_NE(form(FormKind::PIT37, 2), nullptr);
}

// On a joint return the spouse's step decides for both: only the spouse's
// PIT-11 still gives the PIT-37 under the taxpayer; the taxpayer's rent
// with his lump sum makes no PIT-36, the spouse's does.
TEST_F(IncomeSources, TheSpousesStepDecidesTheJointReturns)
{
    spouse(true);
    auto* taxpayer = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
    auto* wife = add<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(2);
    ASSERT_NE(wife, nullptr);
    EXPECT_TRUE(wife->IsComplete()) << "the spouse's step never blocks Next";
    wife->Answers.pit11->setValue(1);
    wife->CommitChoices();
    EXPECT_TRUE(wife->Pit37Spouse);
    EXPECT_NE(form(FormKind::PIT37, 1), nullptr);
    EXPECT_EQ(form(FormKind::PIT37, 2), nullptr);

    taxpayer->Answers.rent->setChecked(true);
    taxpayer->Answers.lumpSum->setChecked(true);
    wife->DecideJointReturns();
    EXPECT_FALSE(wife->Pit36);
    EXPECT_TRUE(wife->Pit28[1]);
    wife->Answers.rent->setChecked(true);
    wife->Answers.lumpSum->setChecked(true);
    wife->DecideJointReturns();
    EXPECT_TRUE(wife->Pit36);
    wife->CommitChoices();
    EXPECT_EQ(form(FormKind::PIT37, 1), nullptr) << "never together with PIT-36";

    // The taxpayer's own commit leaves a joint return to the spouse's step.
    wife->Answers.rent->setChecked(false);
    taxpayer->Answers.rent->setChecked(false);
    taxpayer->Answers.lumpSum->setChecked(false);
    taxpayer->Answers.pit11->setValue(1);
    wife->CommitChoices();
    ASSERT_NE(form(FormKind::PIT37, 1), nullptr);
    taxpayer->Answers.pit11->setValue(0);
    taxpayer->CommitChoices();
    EXPECT_NE(form(FormKind::PIT37, 1), nullptr);
}

// The steering step inserts the path of the answers, in its fixed order,
// leaving out the steps of capabilities the program does not carry; a second
// run inserts nothing; the installation that keeps the 1% choice in the main
// window passes over the 1% step.
TEST_F(IncomeSources, TheSteeringStepBuildsThePath)
{
    services.options.oppCzyKRSEdytowalnyWracajacyResztaUkryta = true;
    auto* sources = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
    sources->Answers.pit11->setValue(2);
    sources->Answers.pit11A->setValue(1); // a pension card behind the costs
    sources->CommitChoices();
    sources->SetFlags(TwzfmKreatorKrok::sfListed, 0);
    sources->InsertFollowUpSteps(false);
    ASSERT_EQ(steps().Count(), 2);
    TwzfmKreatorKrok* steering = steps().GetStep(1);
    EXPECT_TRUE(steering->HasFlag(TwzfmKreatorKrok::sfPassThrough));
    EXPECT_FALSE(steering->IsComplete());
    steering->CommitChoices();
    const int inserted = steering->InsertFollowUpSteps(true);
    const QStringList path = pathAfter(1);
    EXPECT_EQ(path, QStringList({"fmKreatorKrok_Pit11_0_1_0", "fmKreatorKrok_Pit11_0_1_1",
                                 "fmKreatorKrok_KontrolaKosztowUP_0_1_0", "fmKreatorKrok_Pit40A_11A_0_1_0",
                                 "fmKreatorKrok_CelZlozeniaZeznania_0_0_0",
                                 "fmKreatorKrok_ZrodlaUlgOdliczen_0_0_0",
                                 "fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie_0_0_0",
                                 "fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_0_0_0",
                                 "fmKreatorKrok_InformacjaDochodyArt45Ust3c_0_0_0",
                                 "fmKreatorKrok_FormularzeZgloszeniowe_0_0_0",
                                 "fmKreatorKrok_InformacjeOZalacznikach_0_0_0", "fmKreatorKrok_1ProcPodatku_3_0_0",
                                 "fmKreatorKrok_Koniec_0_0_0"}));
    EXPECT_EQ(inserted, path.size());
    EXPECT_EQ(steps().GetStep(2)->ParentIndex, 0) << "the cards hang under the income-source step";
    EXPECT_EQ(steps().GetStep(5)->ParentIndex, 0) << "the pension card too";
    EXPECT_EQ(steps().GetStep(6)->ParentIndex, -1);
    EXPECT_TRUE(steps().GetStep(8)->HasFlag(TwzfmKreatorKrok::sfPassThrough)) << "the relief summary";
    EXPECT_TRUE(steps().GetStep(13)->HasFlag(TwzfmKreatorKrok::sfPassThrough)) << "the 1% step";
    EXPECT_FALSE(steps().GetStep(14)->HasFlag(TwzfmKreatorKrok::sfPassThrough));

    steering->InsertFollowUpSteps(true);
    EXPECT_EQ(pathAfter(1), path) << "a second run over an unchanged path inserts nothing";

    steering->RemoveFollowUpSteps();
    EXPECT_TRUE(pathAfter(1).isEmpty());
}

// Without a spouse the spouse's answers count for nothing; with one, each
// person's cards are listed under that person's step.
TEST_F(IncomeSources, TheSpousesCardsNeedTheSpouse)
{
    spouse(true);
    auto* taxpayer = add<TfmKreatorKrok_ZrodlaPrzychodow>(1);
    auto* wife = add<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>(2);
    taxpayer->Answers.pit11->setValue(1);
    wife->Answers.pit11->setValue(2);
    wife->CommitChoices();
    wife->InsertFollowUpSteps(false);
    TwzfmKreatorKrok* steering = steps().GetStep(2);
    steering->InsertFollowUpSteps(true);
    EXPECT_EQ(pathAfter(2).mid(0, 5), QStringList({"fmKreatorKrok_Pit11_0_1_0", "fmKreatorKrok_KontrolaKosztowUP_0_1_0",
                                                   "fmKreatorKrok_Pit11_0_2_0", "fmKreatorKrok_Pit11_0_2_1",
                                                   "fmKreatorKrok_KontrolaKosztowUP_0_2_0"}));
    // Each person's cards hang under that person's own income-source step.
    EXPECT_EQ(steps().GetStep(3)->ParentIndex, 0);
    EXPECT_EQ(steps().GetStep(4)->ParentIndex, 0);
    EXPECT_EQ(steps().GetStep(5)->ParentIndex, 1);
    EXPECT_EQ(steps().GetStep(7)->ParentIndex, 1);
    steering->RemoveFollowUpSteps();
    spouse(false);
    steering->InsertFollowUpSteps(true);
    EXPECT_FALSE(pathAfter(2).join(u' ').contains(QStringLiteral("_0_2_")));
}
