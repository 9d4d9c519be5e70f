// Amounts of a step entered as itemised parts: the shared itemised window
// opens with the parts stored in the step's node, confirmed parts are stored
// renumbered from 0 without the empty ones and the amount becomes their sum,
// a sum of two or more parts is read-only with its marker, and a cancelled
// window puts the amount and the parts back.
#include "Cells_PIT37.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "WizardFixture.h"

#include <QLineEdit>
#include <QSpinBox>

using namespace wizardtest;
using teststeps::TfmKreatorKrok_Pit11;

namespace componentsteps {

class TfmKreatorKrok_Liczby : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Liczby()
    {
        count = new TTorvanComboInteger(Content());
        count->setObjectName(QStringLiteral("kre_Liczby_kom_ilosc"));
        ContentLayout()->insertWidget(0, count);
    }
    QString GetStepCaption() const override { return QStringLiteral("Liczby"); }
    TTorvanComboInteger* count;
};

} // namespace componentsteps

#include "ComponentsTest.moc"

namespace {

struct Part {
    double amount;
    const char* text;
};

// The user's work in the float window: the parts typed into its rows (rows
// added as needed), then the confirm or cancel button.
void typeParts(QDialog& w, const std::vector<Part>& parts, bool confirm)
{
    auto& window = static_cast<TfrmDropDownFloat&>(w);
    TfrmDropDownFloatItems& items = window.Items();
    while (items.Count() < int(parts.size()))
        window.btnDodaj->click();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        TfrmDropDownFloatItem* row = items.GetItem(int(i));
        row->Amount->SpinEdit()->clear();
        QTest::keyClicks(row->Amount->SpinEdit(), QString::number(parts[i].amount));
        row->Description->clear();
        QTest::keyClicks(row->Description, QString::fromUtf8(parts[i].text));
    }
    (confirm ? window.btnZatwierdz : window.btnAnuluj)->click();
}

class Components : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(f.startWizard(1, 1), nullptr);
        f.steps().Next();
        card = f.current<TfmKreatorKrok_Pit11>();
        ASSERT_NE(card, nullptr);
    }
    TKreatorDaneNode* node() const { return card->Node(); }
    QString name() const { return card->revenue->objectName(); }
    // The parts with a value (reading the first empty pair leaves it in the node).
    QStringList storedParts() const
    {
        QStringList out;
        for (const QString& part : node()->ComponentNames(name()))
            if (!node()->GetComponentString(name(), part).isEmpty())
                out << part + u'=' + node()->GetComponentString(name(), part);
        return out;
    }

    WizardFixture f;
    TfmKreatorKrok_Pit11* card = nullptr;
};

} // namespace

TEST_F(Components, ConfirmedPartsAreStoredWithoutTheEmptyOnesAndSummed)
{
    f.modal.answers.push_back([](QDialog& w) { typeParts(w, {{100, "a"}, {0, ""}, {50, "b"}}, true); });
    card->revenue->ShowDropDown();
    EXPECT_EQ(f.modal.shown, QStringList({QStringLiteral("frmDropDownFloat")}));
    EXPECT_DOUBLE_EQ(card->revenue->Value(), 150);
    EXPECT_DOUBLE_EQ(node()->GetFloat(name()), 150);
    EXPECT_DOUBLE_EQ(node()->GetComponentFloat(name(), QStringLiteral("SKL_F_0")), 100);
    EXPECT_EQ(node()->GetComponentString(name(), QStringLiteral("SKL_S_0")), QStringLiteral("a"));
    EXPECT_DOUBLE_EQ(node()->GetComponentFloat(name(), QStringLiteral("SKL_F_1")), 50);
    EXPECT_EQ(node()->GetComponentString(name(), QStringLiteral("SKL_S_1")), QStringLiteral("b"));
    EXPECT_EQ(node()->ComponentNames(name()).size(), 4);
    EXPECT_TRUE(card->revenue->EditReadOnly());
    EXPECT_TRUE(card->revenue->AdditionalShow());
    EXPECT_FALSE(card->revenue->PlainPainting());
    // Leaving the amount takes the sum into the form.
    card->revenue->OnCheckRestrictions(card->revenue);
    const int pit = f.set().Forms().IndexOfForm(FormKind::PIT37, 1);
    EXPECT_DOUBLE_EQ(
        f.set().Forms().GetForm(pit)->FindCell(cells::PIT37::kom_pit37_doch_przych_praca)->GetValueAsFloat(), 150);

    // Opening again shows the stored parts.
    QStringList rows;
    f.modal.answers.push_back([&rows](QDialog& w) {
        auto& items = static_cast<TfrmDropDownFloat&>(w).Items();
        for (int i = 0; i < items.Count(); ++i)
            rows << QString::number(items.GetItem(i)->GetAmount()) + u' ' + items.GetItem(i)->GetDescription();
    });
    card->revenue->ShowDropDown();
    EXPECT_EQ(rows, QStringList({QStringLiteral("100 a"), QStringLiteral("50 b")}));
    // Closed without OK: nothing changes.
    EXPECT_DOUBLE_EQ(card->revenue->Value(), 150);
}

// A part with no amount but a description is stored yet does not make the
// amount read-only; a single part leaves it writable.
TEST_F(Components, OnlyPartsWithAnAmountMakeItReadOnly)
{
    struct Case {
        std::vector<Part> parts;
        int stored;
        bool readOnly;
    };
    const Case cases[] = {
        {{{100, "a"}, {0, "opis"}}, 2, false},
        {{{70, ""}}, 1, false},
        {{{1, "x"}, {2, "y"}}, 2, true},
    };
    for (const Case& c : cases) {
        node()->ClearComponents(name());
        f.modal.answers.push_back([&c](QDialog& w) { typeParts(w, c.parts, true); });
        card->revenue->ShowDropDown();
        EXPECT_EQ(node()->ComponentNames(name()).size(), c.stored * 2);
        EXPECT_EQ(card->revenue->EditReadOnly(), c.readOnly);
        EXPECT_EQ(card->revenue->AdditionalShow(), c.readOnly);
    }
}

TEST_F(Components, StoredPartsLoadUpToTheFirstEmptyOne)
{
    node()->SetComponentFloat(name(), QStringLiteral("SKL_F_0"), 10);
    node()->SetComponentString(name(), QStringLiteral("SKL_S_0"), QStringLiteral("a"));
    node()->SetComponentFloat(name(), QStringLiteral("SKL_F_1"), 0);
    node()->SetComponentString(name(), QStringLiteral("SKL_S_1"), QString());
    node()->SetComponentFloat(name(), QStringLiteral("SKL_F_2"), 30);
    node()->SetComponentString(name(), QStringLiteral("SKL_S_2"), QStringLiteral("c"));
    int rows = -1;
    f.modal.answers.push_back([&rows](QDialog& w) { rows = static_cast<TfrmDropDownFloat&>(w).Items().Count(); });
    card->revenue->ShowDropDown();
    EXPECT_EQ(rows, 1);
}

// Cancelling after changes asks first; "Tak" puts back the amount from
// before the window opened and leaves the stored parts alone.
TEST_F(Components, CancellingPutsTheAmountAndThePartsBack)
{
    f.modal.answers.push_back([](QDialog& w) { typeParts(w, {{100, "a"}, {20, "b"}}, true); });
    card->revenue->ShowDropDown();
    const QStringList before = storedParts();
    f.services.messages.answers = {1}; // "Tak"
    f.modal.answers.push_back([](QDialog& w) { typeParts(w, {{5, "x"}, {6, "y"}, {7, "z"}}, false); });
    card->revenue->ShowDropDown();
    EXPECT_EQ(f.services.messages.texts().last(), QStringLiteral("Anulować wprowadzone zmiany?"));
    EXPECT_DOUBLE_EQ(card->revenue->Value(), 120);
    EXPECT_EQ(storedParts(), before);
}

TEST_F(Components, IntegerAmountsHaveTheirPartsToo)
{
    const int i = f.steps().AddStep(StepClassOf<componentsteps::TfmKreatorKrok_Liczby>(), 0, -1, 0, 0);
    auto* step = static_cast<componentsteps::TfmKreatorKrok_Liczby*>(f.steps().GetStep(i));
    step->WireControls();
    step->count->SetValue(9);
    step->count->SetRestrictedValue(4);
    int limit = -1;
    f.modal.answers.push_back([&limit](QDialog& w) {
        auto& window = static_cast<TfrmDropDownInteger&>(w);
        limit = window.edtOgraniczenie->value();
        TfrmDropDownIntegerItems& items = window.Items();
        ASSERT_EQ(items.Count(), 1); // the combo's amount in one row
        EXPECT_EQ(items.GetItem(0)->GetValue(), 9);
        window.btnDodaj->click();
        items.GetItem(0)->Amount->setValue(3);
        items.GetItem(1)->Amount->setValue(5);
        window.btnZatwierdz->click();
    });
    step->count->ShowDropDown();
    EXPECT_EQ(limit, 4);
    EXPECT_EQ(step->count->Value(), 8);
    TKreatorDaneNode* node = step->Node();
    EXPECT_EQ(node->GetComponentInt(QStringLiteral("kre_Liczby_kom_ilosc"), QStringLiteral("SKL_F_0")), 3);
    EXPECT_EQ(node->GetComponentInt(QStringLiteral("kre_Liczby_kom_ilosc"), QStringLiteral("SKL_F_1")), 5);
    EXPECT_EQ(node->GetInt(QStringLiteral("kre_Liczby_kom_ilosc")), 8);
    EXPECT_TRUE(step->count->EditReadOnly());
}
