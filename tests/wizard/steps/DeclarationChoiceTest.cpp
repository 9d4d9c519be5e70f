// The boxes of the declaration choice are the master and the set's form list
// follows them: counted annexes, dependent annexes, the panels by the spouse
// and by the method's form, and a loaded set replayed into its forms.
#include "StepsFixture.h"

#include "Cells_NIP2.h"
#include "Cells_NIPB.h"
#include "Cells_PITOP.h"
#include "Cells_PITWZ.h"
#include "Cells_PITWZO.h"
#include "QvrCustomCell.h"
#include "Typing.h"
#include "fmKreatorKrok_WyborDeklaracji_U.h"

#include <QCheckBox>
#include <QSpinBox>

using namespace stepstest;

namespace {

class DeclarationChoice : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        method(TFillMethod::ActiveDeclarations);
    }
    TfmKreatorKrok_WyborDeklaracji* choice() { return add<TfmKreatorKrok_WyborDeklaracji>(); }
    // Ticks or unticks a box as the user's click does.
    static void click(TfmKreatorKrok_WyborDeklaracji* c, const char* name)
    {
        QCheckBox* box = c->Box(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setChecked(!box->isChecked());
        if (QString::fromLatin1(name).startsWith(QLatin1String("cbZal")))
            c->AnnexBoxClick(box);
        else
            c->MainBoxClick(box);
    }
    int copies(TFormKind annex) const
    {
        return forms().CountAnnexes(forms().IndexOfForm(FormKind::PIT37, 1), annex, 1);
    }
};

} // namespace

TEST_F(DeclarationChoice, CountEditsBringTheCopiesInLine)
{
    auto* c = choice();
    EXPECT_EQ(forms().Count(), 0);
    EXPECT_FALSE(host->pcZawartosc->isTabVisible(host->pcZawartosc->indexOf(host->tsAktywne)));
    click(c, "cbPit37Podatnik");
    ASSERT_NE(form(FormKind::PIT37), nullptr);
    EXPECT_TRUE(host->pcZawartosc->isTabVisible(host->pcZawartosc->indexOf(host->tsAktywne)));
    QSpinBox* count = c->CountEdit(QStringLiteral("cbZalPit37PodatnikPitO"));
    count->setValue(3);
    EXPECT_EQ(copies(FormKind::PITO), 0) << "the box is not ticked";
    click(c, "cbZalPit37PodatnikPitO");
    EXPECT_EQ(copies(FormKind::PITO), 3);
    count->setValue(2);
    EXPECT_EQ(copies(FormKind::PITO), 2);
    EXPECT_EQ(form(FormKind::PIT37)->Annexes()->Find(FormKind::PITO, 1, 2), -1) << "the last copy went";
    count->setValue(4);
    EXPECT_EQ(copies(FormKind::PITO), 4);
    EXPECT_EQ(count->maximum(), 5);
    click(c, "cbZalPit37PodatnikPitO");
    EXPECT_EQ(copies(FormKind::PITO), 0);
}

// PIT/2K hangs on PIT/D: unticking PIT/D unticks PIT/2K and takes both.
TEST_F(DeclarationChoice, Pit2KHangsOnPitD)
{
    auto* c = choice();
    click(c, "cbPit37Podatnik");
    QCheckBox* pit2k = c->Box(QStringLiteral("cbZalPit37PodatnikPit2K"));
    EXPECT_FALSE(pit2k->isEnabled());
    click(c, "cbZalPit37PodatnikPitD");
    EXPECT_TRUE(pit2k->isEnabled());
    click(c, "cbZalPit37PodatnikPit2K");
    EXPECT_EQ(annexKinds(form(FormKind::PIT37)), QList<int>({FormKind::PITD, FormKind::PIT2K}));
    click(c, "cbZalPit37PodatnikPitD");
    EXPECT_FALSE(pit2k->isChecked());
    EXPECT_FALSE(pit2k->isEnabled());
    EXPECT_TRUE(annexKinds(form(FormKind::PIT37)).isEmpty());
}

// A set opened again gets its forms back from the boxes alone, the annexes
// in the fixed order whatever order they were ticked in.
TEST_F(DeclarationChoice, ALoadedSetIsReplayedInTheFixedOrder)
{
    auto* c = choice();
    click(c, "cbPit37Podatnik");
    click(c, "cbZalPit37PodatnikPitO");
    c->CountEdit(QStringLiteral("cbZalPit37PodatnikPitO"))->setValue(2);
    click(c, "cbZalPit37PodatnikPitD");
    click(c, "cbZalPit37PodatnikPit2K");
    EXPECT_EQ(annexKinds(form(FormKind::PIT37)),
              QList<int>({FormKind::PITO, FormKind::PITO, FormKind::PITD, FormKind::PIT2K}));
    c->SaveToData();
    const QString saved = set().SaveToText();

    host.reset();
    owner->visited.clear();
    host = std::make_unique<TfrmKreator>(services.services, *owner);
    ASSERT_TRUE(set().LoadFromText(saved));
    host->StartMode(TFillMethod::ActiveDeclarations);
    ASSERT_NE(form(FormKind::PIT37), nullptr);
    EXPECT_EQ(annexKinds(form(FormKind::PIT37)),
              QList<int>({FormKind::PITD, FormKind::PIT2K, FormKind::PITO, FormKind::PITO}));
}

// A stored count of 0 shows 1; the panels follow the spouse and the form the
// method was started with.
TEST_F(DeclarationChoice, PanelsFollowTheSpouseAndTheStartingForm)
{
    auto* c = choice();
    EXPECT_EQ(c->CountEdit(QStringLiteral("cbZalPit37PodatnikPitO"))->value(), 1);
    c->Node()->SetInt(QStringLiteral("edZalPit37PodatnikPitO"), 0);
    c->LoadFromData();
    EXPECT_EQ(c->CountEdit(QStringLiteral("cbZalPit37PodatnikPitO"))->value(), 1);

    struct Case {
        const char* active;
        bool spouse;
        QStringList shown;
        QStringList hidden;
    };
    const Case cases[] = {
        {"", false, {"pnlPit37Podatnik", "pnlPit38Podatnik", "pnlNip7"}, {"pnlPit38Malzonek", "pnlNip2", "pnlPit36LMalzonek"}},
        {"", true, {"pnlPit38Malzonek", "pnlPit36LMalzonek"}, {"pnlNip2"}},
        {"PIT-WZ", true, {"pnlPitWZPodatnik"}, {"pnlPit37Podatnik", "pnlPitOPPPodatnik"}},
        {"PIT-OP", false, {"pnlPitOPPPodatnik"}, {"pnlPitOPMalzonek", "pnlPit37Podatnik"}},
        {"PIT-OP", true, {"pnlPitOPPPodatnik", "pnlPitOPMalzonek"}, {"pnlPitWZPodatnik"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.active) + (k.spouse ? " with a spouse" : ""));
        set().GetGlobalNode()->SetString(QStringLiteral("pit_aktywny"), QString::fromLatin1(k.active));
        spouse(k.spouse);
        c->ArrangeFormPanels();
        for (const QString& p : k.shown)
            EXPECT_FALSE(c->PanelNamed(p)->isHidden()) << p.toStdString();
        for (const QString& p : k.hidden)
            EXPECT_TRUE(c->PanelNamed(p)->isHidden()) << p.toStdString();
    }
}

// NIP-2 is never offered, but a NIP-2 ticked in a stored set comes back with
// its annexes when the set is opened, each showing the taxpayer's NIP.
TEST_F(DeclarationChoice, AStoredNip2ComesBackWithItsAnnexes)
{
    set().GetGlobalNode()->SetString(QStringLiteral("pod_NIP"), QStringLiteral("1234563218"));
    auto* c = choice();
    EXPECT_TRUE(c->PanelNamed(QStringLiteral("pnlNip2"))->isHidden());
    click(c, "cbNip2");
    click(c, "cbZalNip2_NipB");
    click(c, "cbZalNip2_Nip2A");
    c->SaveToData();
    const QString saved = set().SaveToText();

    host.reset();
    owner->visited.clear();
    host = std::make_unique<TfrmKreator>(services.services, *owner);
    ASSERT_TRUE(set().LoadFromText(saved));
    host->StartMode(TFillMethod::ActiveDeclarations);
    TQvrReport* nip2 = form(FormKind::NIP2);
    ASSERT_NE(nip2, nullptr);
    EXPECT_EQ(annexKinds(nip2), QList<int>({FormKind::NIP2A, FormKind::NIPB}));
    EXPECT_EQ(nip2->FindCell(cells::NIP2::kom_nip2_NIP_PODATNIK)->GetValueAsString(), QStringLiteral("1234563218"));
    TQvrReport* nipB = nip2->Annexes()->GetItem(nip2->Annexes()->Find(FormKind::NIPB, 1, 0));
    EXPECT_EQ(nipB->FindCell(cells::NIPB::kom_nipB_NIP_podatnik)->GetValueAsString(), QStringLiteral("1234563218"));
}

// The request and the statements ticked in the choice come into the set with
// their calculations: the PIT-WZ/O copies under the PIT-WZ sum into it, and
// each PIT-OP names its own person.
TEST_F(DeclarationChoice, RequestAndStatementsComeWithTheirCalculations)
{
    auto* c = choice();
    spouse(true);
    set().GetGlobalNode()->SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
    click(c, "cbPitWZPodatnik");
    c->CountEdit(QStringLiteral("cbZalPitWZPodatnikWZO"))->setValue(2);
    click(c, "cbZalPitWZPodatnikWZO");
    TQvrReport* wz = form(FormKind::PITWZ);
    ASSERT_NE(wz, nullptr);
    ASSERT_EQ(annexKinds(wz), QList<int>({FormKind::PITWZO, FormKind::PITWZO}));

    // A child on the second copy is a fourth or further one: 2700 a year.
    TQvrReport& second = *wz->Annexes()->GetItem(wz->Annexes()->Find(FormKind::PITWZO, 1, 1));
    zen::test::TypeText(second, cells::PITWZO::kom_pitOWZ_pesel_dziecko1, QStringLiteral("16210112349"));
    zen::test::TypeTick(second, cells::PITWZO::cb_caly_rok_podatnik_dziecko1);
    EXPECT_EQ(wz->FindCell(cells::PITWZ::kom_pitWZ_ulga_dzieci_liczba)->GetValueAsInteger(), 1);
    EXPECT_DOUBLE_EQ(wz->FindCell(cells::PITWZ::kom_pitWZ_ulga_dzieci_podatnik)->GetValueAsFloat(), 2700);
    EXPECT_EQ(wz->FindCell(cells::PITWZ::kom_pitWZ_zal_pitO)->GetValueAsInteger(), 2);

    click(c, "cbPitOPPodatnik");
    click(c, "cbPitOPMalzonek");
    ASSERT_NE(form(FormKind::PITOP, 1), nullptr);
    TQvrReport* spouses = form(FormKind::PITOP, 2);
    ASSERT_NE(spouses, nullptr);
    spouses->LoadData();
    EXPECT_EQ(spouses->FindCell(cells::PITOP::kom_pitOP_nazwisko_podatnik)->GetValueAsString(), "Kowalska");
}
