// The additional-information step on its own: which questions each set of
// returns asks of whom, the PIT/Z annexes its five-year boxes give, and the
// cells it writes into PIT-36 and PIT-36L.
#include "StepsFixture.h"

#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestSupport.h"
#include "fmKreatorKrok_InformacjeDodatkowe_U.h"

#include <QCheckBox>
#include <QDir>

using namespace stepstest;

namespace {

using Info = TfmKreatorKrok_InformacjeDodatkowe;

class AdditionalInformation : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    Info* info()
    {
        // add<Info>() appends the step to the path, GoToStep makes it current, and processEvents
        // lets pending events run before shown() reads which widgets are hidden.
        auto* i = add<Info>();
        steps().GoToStep(i->IndexInList());
        QApplication::processEvents();
        return i;
    }
    // The questions shown, "p" or "s" for the person and the question's
    // number in the page's order.
    static QStringList shown(Info* i)
    {
        QStringList out;
        // Persons 1 and 2 index group and panel; slot 0 is never read. A question counts only when
        // neither its person's group nor its own panel is hidden, so the spouse's question 3 gives
        // "s3".
        for (int p = 1; p <= 2; ++p)
            for (int q = 0; q < Info::QuestionCount; ++q)
                if (!i->group[p]->isHidden() && !i->panel[p][q]->isHidden())
                    out << (p == 1 ? QStringLiteral("p") : QStringLiteral("s")) + QString::number(q);
        return out;
    }
    bool flag(TQvrReport* form, const QString& cell) const { return form->FindCell(cell)->GetValueAsBoolean(); }
    int pitZ(TQvrReport* form, std::uint8_t person) const
    {
        int n = 0;
        // The bool adds 1 for each annex that is a PIT/Z of the given person.
        for (int a = 0; a < form->Annexes()->Count(); ++a)
            n += form->Annexes()->GetItem(a)->Tag == FormKind::PITZ && form->Annexes()->GetItem(a)->Person == person;
        return n;
    }
    static int carriedExemptionSteps()
    {
        // Each of the two step classes found adds one, so this is 0, 1 or 2. It is the number of
        // follow-up steps a ticked five-year box is expected to insert.
        return (FindStepClass(QStringLiteral("TfmKreatorKrok_ZwolnienieZPodatkuDoch")) != nullptr)
               + (FindStepClass(QStringLiteral("TfmKreatorKrok_DaneDotDzialalnosciZwArt44")) != nullptr);
    }
    void leave(Info* i)
    {
        // Replays leaving the step in this order: save, remove the follow-ups, commit the choices,
        // insert the follow-ups and keep their count in inserted, then write the cells.
        i->SaveToData();
        i->RemoveFollowUpSteps();
        i->CommitChoices();
        inserted = i->CallInsertFollowUpSteps(false);
        i->TransferToForms();
    }
    int inserted = 0;
};

} // namespace

// Which questions each set of returns asks of whom.
TEST_F(AdditionalInformation, TheReturnsDecideTheQuestions)
{
    using I = Info;
    // spouse says whether the spouse is chosen, pit36 adds the taxpayer's PIT-36, l1 and l2 add a
    // PIT-36L for the taxpayer and for the spouse, and shown is the expected result of shown().
    struct Case {
        const char* what;
        bool spouse, pit36, l1, l2;
        QStringList shown;
    };
    const QString p = QStringLiteral("p"), s = QStringLiteral("s");
    auto q = [](const QString& who, int n) { return who + QString::number(n); };
    const Case cases[] = {
        {"PIT-36 alone", false, true, false, false,
         {q(p, I::ForeignPension), q(p, I::Documentation), q(p, I::CreditInYear), q(p, I::CreditInFiveYears), q(p, I::Refund)}},
        {"joint PIT-36", true, true, false, false,
         {q(p, 0), q(p, 1), q(p, 2), q(p, 3), q(p, 4), q(s, 0), q(s, 1), q(s, 2), q(s, 3), q(s, 4)}},
        {"two PIT-36L", true, false, true, true,
         {q(p, I::Documentation), q(p, I::CreditInFiveYears), q(s, I::Documentation), q(s, I::CreditInFiveYears)}},
        {"the spouse's PIT-36L beside a PIT-36 filed alone", true, false, false, true,
         {q(s, I::Documentation), q(s, I::CreditInFiveYears)}},
        {"no PIT-36 and no PIT-36L", true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty set of forms and, through steps().Clear() at its end,
        // from an empty path.
        forms().Clear();
        spouse(c.spouse);
        if (c.pit36)
            forms().AddForm(FormKind::PIT36, 1, host.get());
        if (c.l1)
            forms().AddForm(FormKind::PIT36L, 1, host.get());
        if (c.l2)
            forms().AddForm(FormKind::PIT36L, 2, host.get());
        Info* i = info();
        EXPECT_EQ(i->GetStepCaption(), QStringLiteral("Informacje dodatkowe"));
        EXPECT_EQ(shown(i), c.shown);
        // Only the joint PIT-36 case and the two-PIT-36L case save a screenshot.
        if (c.spouse && c.pit36)
            host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("additional_information")))
                                  .filePath(QStringLiteral("01_joint_pit36.png")));
        if (c.l1 && c.l2)
            host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("additional_information")))
                                  .filePath(QStringLiteral("02_two_pit36l.png")));
        steps().Clear();
    }
}

// The answers of a joint PIT-36 go to its cells, the spouse's only with the
// spouse on the return; a five-year tick gives that person's PIT/Z.
TEST_F(AdditionalInformation, AJointPit36TakesBothPersonsAnswers)
{
    using namespace cells::PIT36;
    forms().AddForm(FormKind::PIT36, 1, host.get());
    TQvrReport* pit36 = form(FormKind::PIT36);
    // One PIT-36 serves both passes, alone first and then joint. The spouse's boxes are ticked in
    // both passes, but only the joint pass must carry them into the _malz cells and a spouse's
    // PIT/Z.
    for (const bool joint : {false, true}) {
        SCOPED_TRACE(joint);
        spouse(joint);
        Info* i = info();
        i->box[1][Info::Documentation]->setChecked(true);
        i->box[1][Info::Refund]->setChecked(true);
        i->box[2][Info::ForeignPension]->setChecked(true);
        i->box[2][Info::CreditInFiveYears]->setChecked(true);
        leave(i);
        EXPECT_TRUE(flag(pit36, kom_pit36_dokumentacja_art25_ust1));
        EXPECT_TRUE(flag(pit36, kom_pit36_5lat_zwrot));
        EXPECT_FALSE(flag(pit36, kom_pit36_emerytury_zagr));
        EXPECT_FALSE(flag(pit36, kom_pit36_5lat_zwolnienie_art44_ust7f));
        EXPECT_EQ(flag(pit36, kom_pit36_emerytury_zagr_malz), joint);
        EXPECT_EQ(flag(pit36, kom_pit36_5lat_zwolnienie_art44_ust7f_malz), joint);
        EXPECT_EQ(pitZ(pit36, 1), 0);
        EXPECT_EQ(pitZ(pit36, 2), joint ? 1 : 0);
        EXPECT_EQ(inserted, carriedExemptionSteps()) << "a five-year box is ticked: the PIT/Z steps follow";
        // Cleared again: the annex goes at the next commit, no step follows.
        i->box[2][Info::CreditInFiveYears]->setChecked(false);
        leave(i);
        EXPECT_EQ(pitZ(pit36, 2), 0);
        EXPECT_EQ(inserted, 0);
        // The PIT-36 stays in the set, and the next pass's info() adds a fresh step.
        steps().Clear();
    }
}

// Each PIT-36L takes its own person's documentation and five-year answers.
TEST_F(AdditionalInformation, EachPit36LTakesItsOwnPersonsAnswers)
{
    using namespace cells::PIT36L;
    // box[1] holds the taxpayer's answers and box[2] the spouse's; each goes only to the PIT-36L
    // of the same person.
    spouse(true);
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    forms().AddForm(FormKind::PIT36L, 2, host.get());
    Info* i = info();
    i->box[1][Info::CreditInFiveYears]->setChecked(true);
    i->box[2][Info::Documentation]->setChecked(true);
    leave(i);
    TQvrReport* taxpayer = form(FormKind::PIT36L, 1);
    TQvrReport* spouse = form(FormKind::PIT36L, 2);
    EXPECT_TRUE(flag(taxpayer, kom_pit36l_5lat_zwolnienie_art44_ust7f));
    EXPECT_FALSE(flag(taxpayer, kom_pit36l_dokumentacja_art25_ust1));
    EXPECT_FALSE(flag(spouse, kom_pit36l_5lat_zwolnienie_art44_ust7f));
    EXPECT_TRUE(flag(spouse, kom_pit36l_dokumentacja_art25_ust1));
    // The taxpayer's five-year tick gives one PIT/Z on the taxpayer's PIT-36L; the spouse's
    // documentation tick gives none.
    EXPECT_EQ(pitZ(taxpayer, 1), 1);
    EXPECT_EQ(pitZ(spouse, 2), 0);
}
