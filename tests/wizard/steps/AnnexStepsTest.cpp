// The registration-form step and the annex-information step that follows
// it: which panels a PIT-37 set shows, when the second step is inserted,
// the PIT/D answers and their fields, and what both steps write into the
// PIT-37.
#include "StepsFixture.h"

#include "Cells_PIT37.h"
#include "QvrCustomCell.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_FormularzeZgloszeniowe_U.h"
#include "fmKreatorKrok_InformacjeOZalacznikach_U.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace stepstest;
using namespace cells::PIT37;

namespace {

using Forms = TfmKreatorKrok_FormularzeZgloszeniowe;
using Annexes = TfmKreatorKrok_InformacjeOZalacznikach;

class AnnexSteps : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::Wizard);
    }
    // The registration-form step, and the annex step it inserts.
    Annexes* insertAnnexes(Forms* f)
    {
        EXPECT_EQ(f->CallInsertFollowUpSteps(false), 1);
        return qobject_cast<Annexes*>(steps().GetStep(f->IndexInList() + 1));
    }
    double cell(const QString& name) const { return form(FormKind::PIT37)->FindCell(name)->GetValueAsFloat(); }
    void shot(TwzfmKreatorKrok* step, const QString& name)
    {
        steps().GoToStep(step->IndexInList());
        QApplication::processEvents();
        host->grab().save(QDir(zen::test::artefactDir(QStringLiteral("wizard_steps"))).filePath(name + QStringLiteral(".png")));
    }
};

} // namespace

// Both steps name their controls and say their texts as the rest of the
// program (the checker, saved sets) knows them.
TEST_F(AnnexSteps, ControlsCarryTheirNamesAndTexts)
{
    addPit37();
    auto* f = add<Forms>();
    auto* a = insertAnnexes(f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(f->GetStepCaption(), QStringLiteral("Formularze zgłoszeniowe"));
    EXPECT_EQ(a->GetStepCaption(), QStringLiteral("Załączniki"));
    struct Named {
        TwzfmKreatorKrok* step;
        const char* name;
        const char* text;
    };
    const Named named[] = {
        {f, "kre_FormularzeZgloszeniowe_kom_pit36_37_zal_certyfikat",
         "CFR-1\r\nZaświadczenie o miejscu zamieszkania lub siedzibie dla celów podatkowych (certyfikat rezydencji)"},
        {f, "kre_FormularzeZgloszeniowe_kom_pit36_zal_SSER", nullptr},
        {f, "kre_FormularzeZgloszeniowe_kom_pit36_36L_28_zal_sprawozdanie_transakcyjne", nullptr},
        {f, "kre_FormularzeZgloszeniowe_par_certyfikat_rezydencji", nullptr},
        {a, "kre_InformacjeOZalacznikach_kom_pit36_37_PITD_info_malzonek", "małżonek"},
        {a, "kre_InformacjeOZalacznikach_kom_pit36_37_PITD_info_do_PIT37", "PIT-37"},
        {a, "kre_InformacjeOZalacznikach_kom_pit28_PITD_info_do_PIT36_malz", "PIT-36"},
        {a, "kre_InformacjeOZalacznikach_kom_pit28_zal_pitD___", nullptr},
        {a, "kre_InformacjeOZalacznikach_kom_pit28_zal_pitD____malz", nullptr},
        {a, "kre_InformacjeOZalacznikach_btn_wyczysc_pit28_malz", "Wyczyść"},
        {a, "kre_InformacjeOZalacznikach_kom_pit36_37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd", nullptr},
        {a, "kre_InformacjeOZalacznikach_kom_pit36L_zal_sprawozdanie_transakcyjne_malz", nullptr},
        {a, "kre_InformacjeOZalacznikach_lab_pit36_37_zal_certyfikat", "Liczba sprawozdań:"},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.name);
        auto* w = n.step->findChild<QWidget*>(QString::fromLatin1(n.name));
        ASSERT_NE(w, nullptr);
        if (!n.text)
            continue;
        const QString text = QString::fromUtf8(n.text);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            EXPECT_EQ(b->text(), text);
        else
            EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), text);
    }
    EXPECT_EQ(a->kom_certyfikat->maximum(), 20);
    EXPECT_EQ(a->pitD[Annexes::Pit36_37PitD].identification->maxLength(), 240);
}

// A PIT-37 set: the registration step offers the certificate only, and the
// annex step follows with no box ticked, asking about the PIT/D for
// PIT-37; the "pomimo" deductions are offered only while the PIT-37 has no
// PIT/D of its own.
TEST_F(AnnexSteps, APit37SetShowsItsPanels)
{
    addPit37();
    auto* f = add<Forms>();
    f->PrepareControls();
    EXPECT_FALSE(f->pan_naglowek->isHidden());
    EXPECT_FALSE(f->pan_uwaga->isHidden());
    EXPECT_FALSE(f->pan_certyfikat->isHidden());
    EXPECT_TRUE(f->pan_SSER->isHidden());
    EXPECT_TRUE(f->pan_sprawozdanie->isHidden());

    auto* a = insertAnnexes(f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(steps().Count(), 2);
    a->PrepareControls();
    const auto& joint = a->pitD[Annexes::Pit36_37PitD];
    EXPECT_FALSE(joint.panel->isHidden());
    EXPECT_EQ(joint.heading->text(), QStringLiteral("Podaj informacje dotyczące załącznika PIT-D dla PIT-37"));
    EXPECT_FALSE(a->pan_PITD_uwaga->isHidden());
    EXPECT_FALSE(a->pan_pomimo->isHidden());
    EXPECT_TRUE(a->pan_certyfikat->isHidden()) << "no certificate ticked";
    EXPECT_TRUE(a->pan_sprawozdanie_naglowek->isHidden());
    EXPECT_TRUE(a->pitD[Annexes::Pit28PitD].panel->isHidden());
    for (const auto& r : a->reports)
        EXPECT_TRUE(r.panel->isHidden());
    EXPECT_EQ(a->reports[Annexes::Pit28Reports].label->text(), QStringLiteral("Liczba sprawozdań dla PIT-28 - podatnik:"));
    shot(a, QStringLiteral("fmKreatorKrok_InformacjeOZalacznikach"));

    f->kom_certyfikat->setChecked(true);
    a->PrepareControls();
    EXPECT_FALSE(a->pan_certyfikat->isHidden());

    forms().AddAnnex(forms().IndexOfForm(FormKind::PIT37, 1), FormKind::PITD, 1, host.get(), 0);
    a->PrepareControls();
    EXPECT_TRUE(a->pan_pomimo->isHidden()) << "the PIT-37 has its own PIT/D";
    EXPECT_FALSE(joint.panel->isHidden());
    shot(f, QStringLiteral("fmKreatorKrok_FormularzeZgloszeniowe"));
}

// The annex step is inserted for a joint return or a ticked box only, and
// taken away with its parent's follow-ups.
TEST_F(AnnexSteps, TheAnnexStepIsInsertedWhenItHasSomethingToAsk)
{
    auto* f = add<Forms>();
    struct Case {
        bool pit37, certificate, report;
        int inserted;
    };
    for (const Case c : {Case{false, false, false, 0}, Case{false, true, false, 1}, Case{false, false, true, 1},
                         Case{true, false, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.pit37 << c.certificate << c.report);
        if (c.pit37 && !form(FormKind::PIT37))
            addPit37();
        f->kom_certyfikat->setChecked(c.certificate);
        f->kom_sprawozdanie->setChecked(c.report);
        EXPECT_EQ(f->CallInsertFollowUpSteps(false), c.inserted);
        EXPECT_EQ(steps().Count(), 1 + c.inserted);
        if (c.inserted)
            EXPECT_NE(qobject_cast<Annexes*>(steps().GetStep(1)), nullptr);
        f->RemoveFollowUpSteps();
        EXPECT_EQ(steps().Count(), 1);
    }
}

// Only the spouse's filing opens the identification edit; choosing the
// taxpayer empties it. "Wyczyść" leaves none of its panel's five radios
// selected. Each of the three PIT/D panels alike.
TEST_F(AnnexSteps, PitDAnswersOpenAndClearTheirFields)
{
    addPit37();
    auto* a = insertAnnexes(add<Forms>());
    a->PrepareControls();
    for (auto& p : a->pitD) {
        SCOPED_TRACE(p.panel->objectName().toStdString());
        EXPECT_FALSE(p.identification->isEnabled());
        p.malzonek->click();
        EXPECT_TRUE(p.identification->isEnabled());
        p.identification->setText(QStringLiteral("1234567890 Nowak Anna US Kraków"));
        p.podatnik->click();
        EXPECT_FALSE(p.identification->isEnabled());
        EXPECT_TRUE(p.identification->text().isEmpty());

        p.malzonek->click();
        p.doPit36->click();
        p.clear->click();
        for (QRadioButton* r : p.radios())
            EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
        // The group still excludes after clearing.
        p.doPit28->click();
        p.doPit37->click();
        EXPECT_FALSE(p.doPit28->isChecked());
    }
}

// The deduction amounts follow the "pomimo" box, and reach the POMOC cells
// only while it is ticked and offered.
TEST_F(AnnexSteps, DeductionsReachTheFormOnlyWhenClaimed)
{
    TQvrReport& pit37 = addPit37();
    auto* f = add<Forms>();
    auto* a = insertAnnexes(f);
    a->PrepareControls();
    EXPECT_FALSE(a->kom_odliczenia_od_dochodu->isEnabled());
    a->ster_pomimo->click();
    EXPECT_TRUE(a->kom_odliczenia_od_dochodu->isEnabled());
    EXPECT_TRUE(a->kom_odliczenia_od_podatku->isEnabled());
    a->ster_pomimo->click();
    EXPECT_FALSE(a->kom_odliczenia_od_podatku->isEnabled());

    a->kom_odliczenia_od_dochodu->SetValue(1500);
    a->kom_odliczenia_od_podatku->SetValue(240.5);
    struct Case {
        bool ticked, ownPitD;
        double fromIncome, fromTax;
    };
    for (const Case c : {Case{false, false, 0, 0}, Case{true, false, 1500, 240.5}, Case{true, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.ticked << c.ownPitD);
        if (c.ownPitD)
            forms().AddAnnex(forms().IndexOfForm(FormKind::PIT37, 1), FormKind::PITD, 1, host.get(), 0);
        a->ster_pomimo->setChecked(c.ticked);
        a->PrepareControls();
        a->TransferToForms();
        EXPECT_DOUBLE_EQ(cell(kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid_POMOC), c.fromIncome);
        EXPECT_DOUBLE_EQ(cell(kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd_POMOC), c.fromTax);
    }
    EXPECT_EQ(&pit37, form(FormKind::PIT37));
}

// The certificate box gives the PIT-37 a 1, and the count of the annex step
// then replaces it; the PIT/D answers go into their check boxes and text.
TEST_F(AnnexSteps, BothStepsWriteThePit37)
{
    addPit37();
    auto* f = add<Forms>();
    auto* a = insertAnnexes(f);
    f->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(kom_pit37_zal_certyfikat), 0);
    f->kom_certyfikat->setChecked(true);
    f->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(kom_pit37_zal_certyfikat), 1);
    a->PrepareControls();
    a->kom_certyfikat->setValue(2);
    auto& joint = a->pitD[Annexes::Pit36_37PitD];
    joint.malzonek->click();
    joint.doPit36->click();
    joint.identification->setText(QStringLiteral("1234567890 Nowak Anna"));
    a->TransferToForms();
    EXPECT_DOUBLE_EQ(cell(kom_pit37_zal_certyfikat), 2);
    TQvrReport* pit37 = form(FormKind::PIT37);
    struct Flag {
        const cells::TCellName& name;
        bool on;
    };
    for (const Flag& c : {Flag{cb_pit37_pitd_podatnik, false}, Flag{cb_pit37_pitd_malzonek, true},
                          Flag{cb_pit37_pitd_pit36, true}, Flag{cb_pit37_pitd_pit37, false},
                          Flag{cb_pit37_pitd_pit28, false}})
        EXPECT_EQ(pit37->FindCell(c.name)->GetValueAsBoolean(), c.on) << c.name.toString().toStdString();
    EXPECT_EQ(pit37->FindCell(kom_pit37_nip_naz_do_pitd)->GetValueAsString(), QStringLiteral("1234567890 Nowak Anna"));
}

// The partner's page about the PIT/D duty opens through the maker's services.
TEST_F(AnnexSteps, ThePartnerButtonOpensThePitDPage)
{
    addPit37();
    auto* a = insertAnnexes(add<Forms>());
    // Without the maker's address the button says so...
    a->kalmora_1->click();
    EXPECT_TRUE(services.maker.calls.isEmpty());
    EXPECT_EQ(services.messages.texts(), QStringList{MakerAddressMissingMessage});
    // ...and with it, it opens the page.
    services.maker.address = true;
    a->kalmora_1->click();
    EXPECT_EQ(services.maker.calls, QStringList{QStringLiteral("PAGE /pit-d/")});
}
