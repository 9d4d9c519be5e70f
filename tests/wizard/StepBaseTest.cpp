// The step base: every kind of input control kept in the step's node under
// its name with no code of the step's own, the snapshot that tells a change,
// the step's identity and state, the header, the panels' order and margin,
// and the link and partner buttons.
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace wizardtest;

namespace basesteps {

// A step with one control of every bound kind, some inside a panel, one in
// the program's clickable panel and one in a group box.
class TfmKreatorKrok_Wszystko : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    // The constructor builds the step's content in three parts. The question panel goes at content
    // index 0, the program's panel at 1 and the unnamed group box at 2. Controls are named by the
    // kre_Wszystko_ster_ and kre_Wszystko_kom_ pattern, and those names become the node's entries.
    TfmKreatorKrok_Wszystko()
    {
        panel = new QFrame(Content());
        panel->setObjectName(QStringLiteral("kre_Wszystko_pan_pytanie"));
        auto* l = new QVBoxLayout(panel);
        text = add<QLineEdit>(l, "kre_Wszystko_ster_tekst");
        memo = add<QPlainTextEdit>(l, "kre_Wszystko_ster_memo");
        yes = add<QRadioButton>(l, "kre_Wszystko_ster_tak");
        no = add<QRadioButton>(l, "kre_Wszystko_ster_nie");
        box = add<QCheckBox>(l, "kre_Wszystko_ster_pole");
        calculator = add<QDoubleSpinBox>(l, "kre_Wszystko_kom_kalkulator");
        // Widened from QDoubleSpinBox's default maximum of 99.99, so larger amounts are not
        // clamped.
        calculator->setRange(0, 1e9);
        spin = add<QSpinBox>(l, "kre_Wszystko_ster_liczba");
        choice = add<QComboBox>(l, "kre_Wszystko_ster_wybor");
        // Two items, so index 1 is stored and reloaded as the text "b".
        choice->addItems({QStringLiteral("a"), QStringLiteral("b")});
        amount = add<TTorvanComboFloat>(l, "kre_Wszystko_kom_kwota");
        count = add<TTorvanComboInteger>(l, "kre_Wszystko_kom_ilosc");
        office = add<TTorvanComboString>(l, "kre_Wszystko_kom_urzad");
        ContentLayout()->insertWidget(0, panel);
        // A panel of the program's own kind. Its control is saved and loaded, but the snapshot
        // test shows that typing into it counts as no change.
        own = new TTorvanSCPanel(QString(), Content());
        own->setObjectName(QStringLiteral("kre_Wszystko_pan_wlasny"));
        auto* ol = new QVBoxLayout(own);
        inOwn = add<QLineEdit>(ol, "kre_Wszystko_ster_w_panelu");
        ContentLayout()->insertWidget(1, own);
        // The group box gets no object name. The control inside it is neither saved to the node
        // nor overwritten on load.
        group = new QGroupBox(Content());
        auto* gl = new QVBoxLayout(group);
        inGroup = add<QLineEdit>(gl, "kre_Wszystko_ster_w_grupie");
        ContentLayout()->insertWidget(2, group);
    }
    QString GetStepCaption() const override { return QStringLiteral("Wszystko"); }

    // Creates the control without a parent, names it and adds it to l. l is already installed on a
    // widget, so the layout reparents the control to it, and Qt's parent then owns it.
    template <class T>
    T* add(QVBoxLayout* l, const char* name)
    {
        auto* c = new T;
        c->setObjectName(QString::fromLatin1(name));
        l->addWidget(c);
        return c;
    }

    // These are non-owning pointers kept so the tests can reach each control. Their widgets belong
    // to the step's Qt object tree.
    QFrame* panel;
    QLineEdit* text;
    QPlainTextEdit* memo;
    QRadioButton* yes;
    QRadioButton* no;
    QCheckBox* box;
    QDoubleSpinBox* calculator;
    QSpinBox* spin;
    QComboBox* choice;
    TTorvanComboFloat* amount;
    TTorvanComboInteger* count;
    TTorvanComboString* office;
    TTorvanSCPanel* own;
    QLineEdit* inOwn;
    QGroupBox* group;
    QLineEdit* inGroup;
};

} // namespace basesteps

#include "StepBaseTest.moc"

using basesteps::TfmKreatorKrok_Wszystko;

namespace {

class StepBase : public ::testing::Test {
protected:
    WizardFixture f;
    // Adds one step of this class and returns the step at the index AddStep reports. The key's
    // number parts come in the order kind, person, card, so the defaults give
    // "fmKreatorKrok_Wszystko_0_0_0".
    TfmKreatorKrok_Wszystko* add(int person = 0, int card = 0, int kind = 0)
    {
        const int i = f.steps().AddStep(StepClassOf<TfmKreatorKrok_Wszystko>(), std::uint8_t(person), -1, card,
                                        std::uint8_t(kind));
        return static_cast<TfmKreatorKrok_Wszystko*>(f.steps().GetStep(i));
    }
};

} // namespace

TEST_F(StepBase, EveryBoundControlGoesToItsNodeAndComesBack)
{
    f.set().SetMethod(TFillMethod::Wizard);
    TfmKreatorKrok_Wszystko* s = add();
    s->text->setText(QStringLiteral("tekst"));
    s->memo->setPlainText(QStringLiteral("dwie\nlinie"));
    s->no->setChecked(true);
    s->box->setChecked(true);
    s->calculator->setValue(12.5);
    s->spin->setValue(3);
    s->choice->setCurrentIndex(1);
    // The amount combo stores two entries: the value under its own name and the restricted value
    // under the name plus "Restr". Here that is 1200 and 1000.
    s->amount->SetValue(1200);
    s->amount->SetRestrictedValue(1000);
    s->count->SetValue(4);
    s->count->SetRestrictedValue(2);
    s->office->SetValue(QStringLiteral("Urząd"));
    s->inOwn->setText(QStringLiteral("w panelu"));
    s->inGroup->setText(QStringLiteral("w grupie"));
    // Only after SaveToData does the node read below hold the values.
    s->SaveToData();

    // The key built from the defaults of add().
    TKreatorDaneNode* node = f.set().GetStepNode(QStringLiteral("fmKreatorKrok_Wszystko_0_0_0"));
    EXPECT_EQ(node->GetString(QStringLiteral("kre_Wszystko_ster_tekst")), QStringLiteral("tekst"));
    EXPECT_EQ(node->GetString(QStringLiteral("kre_Wszystko_ster_memo")), QStringLiteral("dwie\nlinie"));
    EXPECT_FALSE(node->GetBool(QStringLiteral("kre_Wszystko_ster_tak")));
    EXPECT_TRUE(node->GetBool(QStringLiteral("kre_Wszystko_ster_nie")));
    EXPECT_TRUE(node->GetBool(QStringLiteral("kre_Wszystko_ster_pole")));
    EXPECT_DOUBLE_EQ(node->GetFloat(QStringLiteral("kre_Wszystko_kom_kalkulator")), 12.5);
    EXPECT_EQ(node->GetInt(QStringLiteral("kre_Wszystko_ster_liczba")), 3);
    EXPECT_EQ(node->GetString(QStringLiteral("kre_Wszystko_ster_wybor")), QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(node->GetFloat(QStringLiteral("kre_Wszystko_kom_kwota")), 1200);
    EXPECT_DOUBLE_EQ(node->GetFloat(QStringLiteral("kre_Wszystko_kom_kwotaRestr")), 1000);
    EXPECT_EQ(node->GetInt(QStringLiteral("kre_Wszystko_kom_ilosc")), 4);
    EXPECT_EQ(node->GetInt(QStringLiteral("kre_Wszystko_kom_iloscRestr")), 2);
    EXPECT_EQ(node->GetString(QStringLiteral("kre_Wszystko_kom_urzad")), QStringLiteral("Urząd"));
    EXPECT_EQ(node->GetString(QStringLiteral("kre_Wszystko_ster_w_panelu")), QStringLiteral("w panelu"));
    // A group box's controls are not bound.
    EXPECT_TRUE(node->Element().firstChild(QStringLiteral("kre_Wszystko_ster_w_grupie")).isNull());

    // A second step of the same kind for the same key loads all of it.
    TfmKreatorKrok_Wszystko* copy = add();
    // Set before loading. The group box control keeps this text because it is not bound, while the
    // radio buttons are overwritten from the node.
    copy->inGroup->setText(QStringLiteral("zostaje"));
    copy->yes->setChecked(true);
    copy->LoadFromData();
    EXPECT_EQ(copy->text->text(), QStringLiteral("tekst"));
    EXPECT_EQ(copy->memo->toPlainText(), QStringLiteral("dwie\nlinie"));
    EXPECT_FALSE(copy->yes->isChecked());
    EXPECT_TRUE(copy->no->isChecked());
    EXPECT_TRUE(copy->box->isChecked());
    EXPECT_DOUBLE_EQ(copy->calculator->value(), 12.5);
    EXPECT_EQ(copy->spin->value(), 3);
    EXPECT_EQ(copy->choice->currentText(), QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(copy->amount->Value(), 1200);
    EXPECT_DOUBLE_EQ(copy->amount->RestrictedValue(), 1000);
    EXPECT_EQ(copy->count->Value(), 4);
    EXPECT_EQ(copy->count->RestrictedValue(), 2);
    EXPECT_EQ(copy->office->Value(), QStringLiteral("Urząd"));
    EXPECT_EQ(copy->inOwn->text(), QStringLiteral("w panelu"));
    EXPECT_EQ(copy->inGroup->text(), QStringLiteral("zostaje"));
}

TEST_F(StepBase, AFreshNodeGivesEmptyControlsAndStoresEmptyEntries)
{
    // Person 1, card 2 and kind 3 give a key that no earlier save has used, so the node starts
    // empty.
    TfmKreatorKrok_Wszystko* s = add(1, 2, 3);
    s->text->setText(QStringLiteral("x"));
    s->box->setChecked(true);
    s->LoadFromData();
    EXPECT_EQ(s->text->text(), QString());
    EXPECT_FALSE(s->box->isChecked());
    // Loading from the fresh node also created an entry for the text control.
    EXPECT_FALSE(f.set().GetStepNode(s->GetStepKey())->Element().firstChild(QStringLiteral("kre_Wszystko_ster_tekst")).isNull());
}

// What the snapshot sees: an integer amount, a restricted value, controls in
// the program's own panel or in a group box are no change.
TEST_F(StepBase, TheSnapshotTellsAChange)
{
    // what labels the failing case, change alters one control after the snapshot, and changed is
    // the expected answer of both HasChanged and the owner's modified flag.
    struct Case {
        const char* what;
        std::function<void(TfmKreatorKrok_Wszystko&)> change;
        bool changed;
    };
    const Case cases[] = {
        {"text", [](TfmKreatorKrok_Wszystko& s) { s.text->setText(QStringLiteral("nowy")); }, true},
        {"radio", [](TfmKreatorKrok_Wszystko& s) { s.yes->setChecked(true); }, true},
        {"check box", [](TfmKreatorKrok_Wszystko& s) { s.box->setChecked(true); }, true},
        {"memo", [](TfmKreatorKrok_Wszystko& s) { s.memo->setPlainText(QStringLiteral("m")); }, true},
        {"calculator", [](TfmKreatorKrok_Wszystko& s) { s.calculator->setValue(3); }, true},
        {"float amount", [](TfmKreatorKrok_Wszystko& s) { s.amount->SetValue(7); }, true},
        {"text combo", [](TfmKreatorKrok_Wszystko& s) { s.office->SetValue(QStringLiteral("u")); }, true},
        {"integer amount", [](TfmKreatorKrok_Wszystko& s) { s.count->SetValue(9); }, false},
        {"restricted value", [](TfmKreatorKrok_Wszystko& s) { s.amount->SetRestrictedValue(1); }, false},
        {"own panel", [](TfmKreatorKrok_Wszystko& s) { s.inOwn->setText(QStringLiteral("p")); }, false},
        {"group box", [](TfmKreatorKrok_Wszystko& s) { s.inGroup->setText(QStringLiteral("g")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the list means each case starts from a newly added step with default controls.
        // Otherwise an earlier case's change would leak into the next one.
        f.steps().Clear();
        TfmKreatorKrok_Wszystko* s = add();
        s->TakeSnapshot();
        // Reset after the snapshot, so only the change itself can set it again.
        f.owner->modified = false;
        c.change(*s);
        EXPECT_EQ(s->HasChanged(), c.changed);
        EXPECT_EQ(f.owner->modified, c.changed) << "a change marks the set modified";
    }
}

TEST_F(StepBase, IdentityKeyAndState)
{
    // Person 2, kind 1 and cards 0 and 1 give two keys that differ only in their last part.
    TfmKreatorKrok_Wszystko* first = add(2, 0, 1);
    TfmKreatorKrok_Wszystko* second = add(2, 1, 1);
    EXPECT_EQ(first->FrameName(), QStringLiteral("fmKreatorKrok_Wszystko"));
    // The short name drops the first 14 characters of the frame name. "fmKreatorKrok_" is exactly
    // 14 characters long, which leaves "Wszystko".
    EXPECT_EQ(first->GetShortName(), QStringLiteral("Wszystko"));
    // Kind 1, person 2, card 0 give "_1_2_0".
    EXPECT_EQ(first->GetStepKey(), QStringLiteral("fmKreatorKrok_Wszystko_1_2_0"));
    EXPECT_EQ(second->GetStepKey(), QStringLiteral("fmKreatorKrok_Wszystko_1_2_1"));
    EXPECT_EQ(second->IndexInList(), 1);
    // A frame named otherwise still loses its first 14 characters.
    second->setObjectName(QStringLiteral("innaNazwaRamkiX_Y"));
    EXPECT_EQ(second->GetShortName(), QStringLiteral("X_Y"));
    // Never shown, not new.
    first->SaveToData();
    // A step that was never shown is saved with a Stan of six zeros.
    EXPECT_EQ(f.set().GetStepNode(first->GetStepKey())->Element().attribute(QStringLiteral("Stan")), QStringLiteral("000000"));
    // SetFlags takes flags to set and flags to clear, and returns the result. Setting both gives
    // 0x11; clearing sfNew then leaves 0x10.
    EXPECT_EQ(first->SetFlags(TwzfmKreatorKrok::sfNew | TwzfmKreatorKrok::sfPassThrough, 0), 0x11);
    EXPECT_EQ(first->SetFlags(0, TwzfmKreatorKrok::sfNew), 0x10);
}

// The header names the method; a new step gets no defaults while a saved
// set is opened and stops being new all the same.
TEST_F(StepBase, TheHeaderAndTheDefaultsOfANewStep)
{
    struct Case {
        int mode;
        QString header;
    };
    // Modes 1 to 3 prefix the caption with the method's name. Mode 0 leaves the label as it was,
    // which is why the label is preset to "poprzedni" below.
    const Case cases[] = {{1, QStringLiteral("KREATOR - Wszystko")},
                          {2, QStringLiteral("AKTYWNE DEKLARACJE - Wszystko")},
                          {3, QStringLiteral("DLA FIRM - Wszystko")},
                          {0, QStringLiteral("poprzedni")}};
    for (const Case& c : cases) {
        f.set().SetMethod(TFillMethod(c.mode));
        TfmKreatorKrok_Wszystko* s = add();
        s->lblNazwaKroku->setText(QStringLiteral("poprzedni"));
        s->ShowStep();
        EXPECT_EQ(s->lblNazwaKroku->text(), c.header);
    }
    // While Loading is on, a new step gets no defaults, yet showing it still clears sfNew.
    f.host->Loading = true;
    // Card 5 gives a key unused by the steps of the loop above.
    TfmKreatorKrok_Wszystko* s = add(0, 5);
    s->SetFlags(TwzfmKreatorKrok::sfNew, 0);
    s->ShowStep();
    EXPECT_FALSE(s->HasFlag(TwzfmKreatorKrok::sfNew));
}

// Visible top-aligned panels are stacked by their tab order; a hidden one
// keeps out of it.
TEST_F(StepBase, PanelsAreStackedByTheirTabOrder)
{
    TfmKreatorKrok_Wszystko* s = add();
    auto* a = new QFrame(s->Content());
    a->setObjectName(QStringLiteral("kre_Wszystko_pan_a"));
    auto* b = new QFrame(s->Content());
    b->setObjectName(QStringLiteral("kre_Wszystko_pan_b"));
    auto* hidden = new QFrame(s->Content());
    hidden->setObjectName(QStringLiteral("kre_Wszystko_pan_ukryty"));
    // The initial order is a, b, hidden, then the step's own panel, the own panel and the group
    // box.
    QVBoxLayout* l = s->ContentLayout();
    l->insertWidget(0, a);
    l->insertWidget(1, b);
    l->insertWidget(2, hidden);
    a->setProperty("TabOrder", 5);
    b->setProperty("TabOrder", 0);
    hidden->setProperty("TabOrder", 1);
    hidden->hide();
    // The tab orders are b 0, panel 3 and a 5, so arranging must put b before panel and panel
    // before a. hidden has order 1 but is not visible, so it stays at index 2.
    s->panel->setProperty("TabOrder", 3);
    s->ArrangePanels();
    EXPECT_LT(l->indexOf(b), l->indexOf(s->panel));
    EXPECT_LT(l->indexOf(s->panel), l->indexOf(a));
    EXPECT_EQ(l->indexOf(hidden), 2);
}

TEST_F(StepBase, TheContentColumnIsCentred)
{
    TfmKreatorKrok_Wszystko* s = add();
    // Each pair is a content width and the left margin expected after the resize handler runs.
    // 1000 gives 120, while 761 and 500 give no margin.
    for (const auto& [width, margin] : std::vector<std::pair<int, int>>{{1000, 120}, {761, 0}, {500, 0}}) {
        s->pnlZawartosc->resize(width, 400);
        s->pnlGlownyResize();
        EXPECT_EQ(s->pnlZawartoscLeft->width(), margin) << width;
    }
}

TEST_F(StepBase, LinkAndPartnerButtonsAreWiredByName)
{
    // Starts the method with one card; Next moves on to the PIT-11 card step.
    ASSERT_NE(f.startWizard(1, 1), nullptr);
    f.steps().Next();
    auto* card = f.current<teststeps::TfmKreatorKrok_Pit11>();
    ASSERT_NE(card, nullptr);
    // Without the partner option the partner button is hidden.
    EXPECT_TRUE(card->partner->isHidden());
    // The link button's click reaches the owner, which records the address it was given.
    card->link->click();
    EXPECT_EQ(f.owner->links, QStringList({QStringLiteral("http://127.0.0.1/pit-11")}));

    f.services.options.czyInformacjeKalmora = true;
    // Wiring is done again after the option changes. Only then does the partner button become
    // visible.
    card->WireControls();
    EXPECT_FALSE(card->partner->isHidden());
}
