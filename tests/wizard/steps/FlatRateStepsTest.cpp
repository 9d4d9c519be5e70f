// The lump-sum amounts step of a PIT-28 and the flat-rate tax steps of the
// PIT-36, PIT-36L, PIT-38 and PIT-39, on a wizard host with the program's
// own steps: what each shows, what it asks before Next, and what it writes
// into which person's return.
#include "Cells_PIT28.h"
#include "Cells_PIT38.h"
#include "StepsFixture.h"
#include "TestSupport.h"
#include "TorvanCombo.h"
#include "StepBuild_U.h"
#include "fmKreatorKrok_KwotyRyczaltu_U.h"
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L_U.h"
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36_U.h"
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38_U.h"
#include "fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>

using namespace stepstest;

namespace {

// The other-data step as the flat-rate steps see it: its frame name and its
// four boxes, nothing more.
class OtherDataBoxes : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    OtherDataBoxes()
    {
        setObjectName(QStringLiteral("fmKreatorKrok_PozostaleDane"));
        QFrame* panel = steps::QuestionPanel(*this, QStringLiteral("kre_PozostaleDane_pan_zryczaltowany"));
        for (const char* art : {"art29_30_30a", "art30a_ust1", "art30a_ust9", "art44_ust1b"})
            boxes << steps::Add<QCheckBox>(
                panel, QStringLiteral("kre_PozostaleDane_ster_pit36_36L_38_39_zryczaltowany_podatek_") + QLatin1String(art));
    }
    QString GetStepCaption() const override { return QStringLiteral("Pozostałe dane"); }
    QList<QCheckBox*> boxes;
};

class FlatRateSteps : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    TQvrReport& addForm(TFormKind kind, std::uint8_t person = 1)
    {
        forms().AddForm(kind, person, host.get());
        return *form(kind, person);
    }
    double cell(TFormKind kind, const QString& name, std::uint8_t person = 1) const
    {
        return form(kind, person)->FindCell(name)->GetValueAsFloat();
    }
    static void enter(TTorvanComboFloat* field, double value)
    {
        field->SetValue(value);
        field->SetRestrictedValue(value);
    }
    OtherDataBoxes* otherData(std::initializer_list<int> ticked)
    {
        steps().InsertStep(steps().Count(), StepClassOf<OtherDataBoxes>(), -1, 0, 0, 0);
        auto* step = qobject_cast<OtherDataBoxes*>(steps().GetStep(steps().Count() - 1));
        for (int i : ticked)
            step->boxes[i]->setChecked(true);
        return step;
    }
    void screenshot(TwzfmKreatorKrok* step, const QString& name)
    {
        steps().GoToStep(steps().IndexOfStep(step));
        QApplication::processEvents();
        host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("flat_rate_steps"))).filePath(name + QStringLiteral(".png")));
    }
};

// The exemption question must be answered before Next; the amounts, the
// year (0 for the empty first item) and the answer reach the person's own
// PIT-28 only.
TEST_F(FlatRateSteps, LumpSumAmountsGoToThePersonsPit28)
{
    using namespace cells::PIT28;
    spouse(true);
    addForm(FormKind::PIT28, 1);
    addForm(FormKind::PIT28, 2);
    auto* taxpayer = add<TfmKreatorKrok_KwotyRyczaltu>(1);
    auto* other = add<TfmKreatorKrok_KwotyRyczaltu>(2);
    EXPECT_EQ(taxpayer->GetStepCaption(), QStringLiteral("Kwoty ryczałtu podatnika"));
    EXPECT_EQ(other->GetStepCaption(), QStringLiteral("Kwoty ryczałtu małżonka"));
    EXPECT_FALSE(taxpayer->IsComplete());
    steps().GoToStep(steps().IndexOfStep(taxpayer));
    host->UpdateActions();
    EXPECT_FALSE(steps().IsCurrentComplete());

    enter(taxpayer->kom_pit28_kwota_wplaconego_ryczaltu, 5500);
    enter(taxpayer->kom_pit28_ryczalt[1], 500);
    enter(taxpayer->kom_pit28_ryczalt[11], 600);
    enter(taxpayer->kom_pit28_ryczalt_XII, 700);
    enter(taxpayer->kom_pit28_art21_kwota, 320);
    taxpayer->kom_pit28_art21_rok->setCurrentText(QStringLiteral("2015"));
    taxpayer->kom_pit28_dodaj_przychody_ewident[1]->click();
    EXPECT_TRUE(taxpayer->IsComplete());
    taxpayer->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT28, kom_pit28_kwota_wplaconego_ryczaltu), 5500);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT28, kom_pit28_ryczalt_I), 500);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT28, kom_pit28_ryczalt_XI), 600);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT28, kom_pit28_ryczalt_XII), 700);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT28, kom_pit28_art21_kwota), 320);
    EXPECT_EQ(form(FormKind::PIT28)->FindCell(kom_pit28_art21_rok)->GetValueAsInteger(), 2015);
    const bool expected[3] = {false, true, false};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form(FormKind::PIT28)->FindCell(QStringLiteral("kom_pit28_zwolnieni_art21_ust613_%1").arg(i + 1))->GetValueAsBoolean(),
                  expected[i])
            << i;
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT28, kom_pit28_ryczalt_I, 2), 0) << "the spouse's PIT-28 is the spouse's step's";
    screenshot(taxpayer, QStringLiteral("01_lump_sum"));

    // The empty first item of the year list writes 0.
    taxpayer->kom_pit28_art21_rok->setCurrentIndex(0);
    taxpayer->TransferAndRecalculate();
    EXPECT_EQ(form(FormKind::PIT28)->FindCell(kom_pit28_art21_rok)->GetValueAsInteger(), 0);

    // A person without a PIT-28: the answers are taken and nothing written.
    forms().DeleteFormByKind(FormKind::PIT28, 2);
    enter(other->kom_pit28_ryczalt[3], 900);
    other->kom_pit28_dodaj_przychody_ewident[2]->click();
    other->TransferAndRecalculate();
    EXPECT_TRUE(other->IsComplete());
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT28, kom_pit28_ryczalt_III), 0);
}

// Each member shows and writes only the sections whose box the other-data
// step ticks; the PIT-36 member writes the spouse into the joint return's
// "_malzonek" cells only with the spouse on it, the others into the
// spouse's own return.
struct Member {
    const char* name;
    // The member inserted as the other-data step inserts it.
    std::function<TZryczaltowanyPodatekDochodowy*()> make;
    TFormKind kind;
    const char* form;
    const char* caption;
};

TEST_F(FlatRateSteps, EachMemberWritesTheTickedSectionsOfItsReturn)
{
    const Member members[] = {
        {"PIT-36", [this] { return add<TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36>(0, 0, 1); },
         FormKind::PIT36, "pit36", "Pozostałe kwoty dla PIT-36"},
        {"PIT-36L", [this] { return add<TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36L>(0, 0, 2); },
         FormKind::PIT36L, "pit36L", "Pozostałe kwoty dla PIT-36L"},
        {"PIT-38", [this] { return add<TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38>(0, 0, 4); },
         FormKind::PIT38, "pit38", "Pozostałe kwoty dla PIT-38"},
        {"PIT-39", [this] { return add<TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39>(0, 0, 5); },
         FormKind::PIT39, "pit39", "Pozostałe kwoty dla PIT-39"},
    };
    using T = TZryczaltowanyPodatekDochodowy;
    OtherDataBoxes* boxes = otherData({T::Art30aUst1, T::Art30aUst9, T::Art44Ust1b});
    spouse(true);
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        const bool joint = m.kind == FormKind::PIT36;
        addForm(m.kind, 1);
        if (!joint)
            addForm(m.kind, 2);
        T* step = m.make();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetStepCaption(), QString::fromUtf8(m.caption));
        step->PrepareControls();
        for (int s = 0; s < T::SectionCount; ++s) {
            const bool asked = s != T::Art29_30_30a;
            EXPECT_EQ(step->pan_naglowek[s]->isVisibleTo(step), asked) << s;
            EXPECT_EQ(step->pan_malzonek[s]->isVisibleTo(step), asked) << s;
        }
        // The art. 30a ust. 9 tax below the art. 30a ust. 1 tax, which caps it.
        const double taxpayer[] = {10, 500, 40}, other[] = {20, 600, 50};
        for (int s = 0; s < T::Art44Ust1b; ++s) {
            enter(step->kom_podatek[0][s], taxpayer[s]);
            enter(step->kom_podatek[1][s], other[s]);
        }
        // June is the field labelled as the page labels it.
        enter(step->kom_art44_ust1b[0][6], 66);
        enter(step->kom_art44_ust1b[1][6], 77);
        step->TransferAndRecalculate();
        const QString f = QLatin1String(m.form);
        const QString spouseSuffix = joint ? QStringLiteral("_malzonek") : QString();
        const std::uint8_t spousePerson = joint ? 1 : 2;
        auto value = [&](const QString& rest, bool ofSpouse) {
            return cell(m.kind, QStringLiteral("kom_") + f + QStringLiteral("_podatek_") + rest + (ofSpouse ? spouseSuffix : QString()),
                        ofSpouse ? spousePerson : 1);
        };
        EXPECT_DOUBLE_EQ(value(QStringLiteral("art29_30_30a"), false), 0) << "not asked, not written";
        EXPECT_DOUBLE_EQ(value(QStringLiteral("art29_30_30a"), true), 0);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("art30a_ust1"), true), 600);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("art30a_ust9"), false), 40);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("art30a_ust9"), true), 50);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("art44_ust1b_6"), false), 66);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("art44_ust1b_6"), true), 77);
        screenshot(step, QStringLiteral("02_flat_rate_") + f);
    }
    // A box unticked: its section goes and is no longer written.
    boxes->boxes[T::Art30aUst9]->setChecked(false);
    auto* pit39 = qobject_cast<TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39*>(
        steps().GetStep(steps().FindStep(QStringLiteral("fmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39"), 0, 0, 5)));
    pit39->PrepareControls();
    EXPECT_FALSE(pit39->pan_naglowek[T::Art30aUst9]->isVisibleTo(pit39));
    enter(pit39->kom_podatek[0][T::Art30aUst9], 500);
    pit39->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT39, QStringLiteral("kom_pit39_podatek_art30a_ust9")), 40);
}

// Without the spouse on the return the PIT-36 member shows no spouse part
// and changes no "_malzonek" cell.
TEST_F(FlatRateSteps, TheJointReturnWithoutTheSpouseKeepsTheSpouseCells)
{
    using T = TZryczaltowanyPodatekDochodowy;
    otherData({T::Art29_30_30a});
    TQvrReport& pit36 = addForm(FormKind::PIT36);
    pit36.FindCell(QStringLiteral("kom_pit36_podatek_art29_30_30a_malzonek"))->SetValueAsFloat(40);
    auto* step = add<TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36>(0, 0, 1);
    step->PrepareControls();
    EXPECT_TRUE(step->pan_naglowek[T::Art29_30_30a]->isVisibleTo(step));
    EXPECT_FALSE(step->pan_malzonek[T::Art29_30_30a]->isVisibleTo(step));
    enter(step->kom_podatek[0][T::Art29_30_30a], 300);
    enter(step->kom_podatek[1][T::Art29_30_30a], 900);
    step->TransferAndRecalculate();
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36, QStringLiteral("kom_pit36_podatek_art29_30_30a")), 300);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT36, QStringLiteral("kom_pit36_podatek_art29_30_30a_malzonek")), 40);
}

// PIT-38 of the spouse only: the taxpayer's fields still show and write
// nowhere; the capped art. 30a ust. 9 amount of each person's return (no
// more than the art. 30a ust. 1 tax) shows beside the amount entered.
TEST_F(FlatRateSteps, Pit38ShowsEachPersonsCappedForeignTax)
{
    using T = TZryczaltowanyPodatekDochodowy;
    using namespace cells::PIT38;
    otherData({T::Art30aUst1, T::Art30aUst9});
    spouse(true);
    addForm(FormKind::PIT38, 2);
    auto* step = add<TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit38>(0, 0, 4);
    step->PrepareControls();
    EXPECT_TRUE(step->pan_pod[T::Art30aUst9]->isVisibleTo(step));
    enter(step->kom_podatek[0][T::Art30aUst1], 100);
    enter(step->kom_podatek[1][T::Art30aUst1], 200);
    enter(step->kom_podatek[1][T::Art30aUst9], 350);
    step->ValueChanged(nullptr);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_podatek_art30a_ust1, 2), 200);
    EXPECT_DOUBLE_EQ(step->kom_podatek[1][T::Art30aUst9]->RestrictedValue(), 200);

    addForm(FormKind::PIT38, 1);
    enter(step->kom_podatek[0][T::Art30aUst9], 80);
    step->ValueChanged(nullptr);
    EXPECT_DOUBLE_EQ(cell(FormKind::PIT38, kom_pit38_podatek_art30a_ust9), 80);
    EXPECT_DOUBLE_EQ(step->kom_podatek[0][T::Art30aUst9]->RestrictedValue(), 80);
    EXPECT_DOUBLE_EQ(step->kom_podatek[1][T::Art30aUst9]->RestrictedValue(), 200);
}

} // namespace

#include "FlatRateStepsTest.moc"
