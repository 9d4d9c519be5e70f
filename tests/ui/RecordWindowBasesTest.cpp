// The record editor and information window bases: when confirming and
// cancelling ask first, what counts as a change of the fields, and the
// results the caller sees.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "wzEdytor_U.h"
#include "wzShow_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// An editor with one control of every kind its snapshot covers.
class AllKindsEditor : public TwzEdytor {
public:
    // Every control sits in pnlZawartosc, where the snapshot looks. radioA starts checked so that
    // checking radioB is a change. The date starts at 2017-01-01, and the list has two items so
    // that index 1 differs from the start.
    AllKindsEditor(TModalWindows* modal, TMessageBox& messages) : TwzEdytor(modal, messages, QStringLiteral("Próba"))
    {
        auto* l = new QVBoxLayout(pnlZawartosc);
        l->addWidget(first = new QLineEdit(pnlZawartosc));
        l->addWidget(second = new QLineEdit(pnlZawartosc));
        l->addWidget(masked = new QLineEdit(pnlZawartosc));
        masked->setInputMask(QStringLiteral("00-000"));
        l->addWidget(memo = new QPlainTextEdit(pnlZawartosc));
        l->addWidget(check = new QCheckBox(pnlZawartosc));
        l->addWidget(radioA = new QRadioButton(pnlZawartosc));
        l->addWidget(radioB = new QRadioButton(pnlZawartosc));
        radioA->setChecked(true);
        l->addWidget(spin = new QSpinBox(pnlZawartosc));
        l->addWidget(date = new QDateEdit(QDate(2017, 1, 1), pnlZawartosc));
        l->addWidget(list = new QComboBox(pnlZawartosc));
        list->addItems({QStringLiteral("a"), QStringLiteral("b")});
        l->addWidget(combo = new TTorvanComboString(pnlZawartosc));
        l->addWidget(amount = new TTorvanComboFloat(pnlZawartosc));
    }
    // This drives the confirm button's enabling and whether Enter confirms.
    bool CanConfirm() const override { return canConfirm; }
    // Calls are counted so tests can tell whether confirming reached validation. The result
    // decides whether the editor may close.
    bool Validate() override
    {
        ++validations;
        return valid;
    }

    QLineEdit* first;
    QLineEdit* second;
    QLineEdit* masked;
    QPlainTextEdit* memo;
    QCheckBox* check;
    QRadioButton* radioA;
    QRadioButton* radioB;
    QSpinBox* spin;
    QDateEdit* date;
    QComboBox* list;
    TTorvanComboString* combo;
    TTorvanComboFloat* amount;
    bool canConfirm = true;
    bool valid = true;
    int validations = 0;
};

class EditorBase : public ::testing::Test {
protected:
    // Each test gets a new editor, so flags such as Confirmed and IsNewRecord never carry over.
    void SetUp() override { editor = std::make_unique<AllKindsEditor>(&modal, services.messages); }
    // Shows the editor modally; `act` plays the user while it is open.
    int show(std::function<void(AllKindsEditor&)> act)
    {
        // The queued answer is kept until the editor is shown, so act is captured by value. The
        // cast holds because the editor is the only dialog these tests show through show().
        modal.answers.push_back([act](QDialog& w) { act(static_cast<AllKindsEditor&>(w)); });
        return editor->ShowModal();
    }
    // These are the texts of every question the fake message box has recorded so far.
    QStringList asked() const { return services.messages.texts(); }

    zen::test::TestServices services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<AllKindsEditor> editor;
};

const QString SaveQuestion = QStringLiteral("Zapisać wprowadzone zmiany?");
const QString CancelQuestion = QStringLiteral("Anulować wprowadzone zmiany?");

} // namespace

TEST_F(EditorBase, EveryKindOfControlIsAChange)
{
    // Each change alone must make the snapshot differ from the one at showing.
    const std::vector<std::pair<const char*, std::function<void(AllKindsEditor&)>>> changes = {
        {"plain edit", [](AllKindsEditor& e) { e.first->setText(QStringLiteral("x")); }},
        {"masked edit", [](AllKindsEditor& e) { e.masked->setText(QStringLiteral("12345")); }},
        {"memo", [](AllKindsEditor& e) { e.memo->setPlainText(QStringLiteral("opis")); }},
        {"check box", [](AllKindsEditor& e) { e.check->setChecked(true); }},
        {"radio button", [](AllKindsEditor& e) { e.radioB->setChecked(true); }},
        {"spin edit", [](AllKindsEditor& e) { e.spin->setValue(3); }},
        {"date picker", [](AllKindsEditor& e) { e.date->setDate(QDate(2017, 2, 1)); }},
        {"drop-down list", [](AllKindsEditor& e) { e.list->setCurrentIndex(1); }},
        {"string combo", [](AllKindsEditor& e) { e.combo->SetValue(QStringLiteral("POLSKA")); }},
        {"amount combo", [](AllKindsEditor& e) { e.amount->SetValue(10); }},
    };
    for (const auto& [what, change] : changes) {
        // A fresh editor for each change means each snapshot is compared only with that editor's
        // own untouched state.
        AllKindsEditor e(&modal, services.messages);
        const QString before = e.TakeSnapshot();
        change(e);
        EXPECT_NE(e.TakeSnapshot(), before) << what;
    }
}

TEST_F(EditorBase, TextMovedBetweenNeighbouringFieldsIsAChange)
{
    // The two fields read "abc" when joined both before and after the move, so the snapshot must
    // keep field boundaries to see a change.
    editor->first->setText(QStringLiteral("ab"));
    editor->second->setText(QStringLiteral("c"));
    const QString before = editor->TakeSnapshot();
    editor->first->setText(QStringLiteral("a"));
    editor->second->setText(QStringLiteral("bc"));
    EXPECT_NE(editor->TakeSnapshot(), before);
}

TEST_F(EditorBase, ConfirmingUnchangedFieldsAsksNothing)
{
    // Confirming unchanged fields validates once, accepts, and asks nothing.
    const int result = show([](AllKindsEditor& e) { e.btnZatwierdz->click(); });
    EXPECT_TRUE(editor->Confirmed);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(editor->validations, 1);
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(EditorBase, ConfirmingAChangedNewRecordAsksNothing)
{
    // For a new record, changes are confirmed without the save question.
    editor->IsNewRecord = true;
    show([](AllKindsEditor& e) {
        e.check->setChecked(true);
        e.btnZatwierdz->click();
    });
    EXPECT_TRUE(editor->Confirmed);
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(EditorBase, RefusedValidationKeepsTheEditorOpenUnconfirmed)
{
    editor->valid = false;
    bool stillOpen = false;
    show([&](AllKindsEditor& e) {
        e.btnZatwierdz->click();
        // A refused validation leaves the editor visible and not confirmed.
        stillOpen = e.isVisible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(editor->Confirmed);
}

TEST_F(EditorBase, TheSaveQuestionDecides)
{
    // "Tak" confirms; "Nie" closes unconfirmed with the designed button and
    // keeps the editor open with a button that gives no result.
    struct Case {
        const char* what;
        int answer;
        TModalResult buttonResult;
        bool confirmed;
        bool open;
    };
    for (const Case& c : {Case{"Tak", 1, mrOk, true, false}, Case{"Nie, designed button", 2, mrOk, false, false},
                          Case{"Nie, button without result", 2, mrNone, false, true}}) {
        // Each case uses its own editor. ConfirmButtonResult is set before showing, and the old
        // questions are cleared so asked() sees only this case's question.
        AllKindsEditor e(&modal, services.messages);
        e.ConfirmButtonResult = c.buttonResult;
        services.messages.answers = {c.answer};
        services.messages.messages.clear();
        bool open = false;
        modal.answers.push_back([&](QDialog&) {
            // The memo change makes the confirm a confirm of a changed record, which asks the save
            // question.
            e.memo->setPlainText(QStringLiteral("zmiana"));
            e.btnZatwierdz->click();
            open = e.isVisible();
        });
        e.ShowModal();
        EXPECT_EQ(asked(), QStringList{SaveQuestion}) << c.what;
        EXPECT_EQ(e.Confirmed, c.confirmed) << c.what;
        EXPECT_EQ(open, c.open) << c.what;
    }
}

TEST_F(EditorBase, CancellingAChangedEditorAsksAndNieKeepsTheEntries)
{
    services.messages.answers = {2};
    bool open = false;
    show([&](AllKindsEditor& e) {
        e.radioB->setChecked(true);
        // Answer 2 refuses the cancel, so the editor stays open with radioB still checked.
        e.btnAnuluj->click();
        open = e.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(editor->radioB->isChecked());
    EXPECT_EQ(asked(), QStringList{CancelQuestion});

    services.messages.answers = {1};
    // Escape cancels as well, and with answer 1 the editor ends unconfirmed with mrCancel.
    show([](AllKindsEditor& e) { QTest::keyClick(&e, Qt::Key_Escape); });
    EXPECT_FALSE(editor->Confirmed);
    EXPECT_EQ(editor->ModalResult(), mrCancel);
}

TEST_F(EditorBase, WithoutCanConfirmTheButtonIsDisabledAndEnterDoesNothing)
{
    editor->canConfirm = false;
    bool enabled = true;
    show([&](AllKindsEditor& e) {
        enabled = e.btnZatwierdz->isEnabled();
        // Return in a field neither confirms nor validates while CanConfirm is false.
        QTest::keyClick(e.first, Qt::Key_Return);
    });
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(editor->Confirmed);
    EXPECT_EQ(editor->validations, 0);
}

TEST(ShowBase, EveryWayOfClosingGivesCancel)
{
    zen::test::AnsweringModalWindows modal;
    const std::vector<std::pair<const char*, std::function<void(TwzShow&)>>> ways = {
        {"button", [](TwzShow& w) { w.btnZamknij->click(); }},
        {"Enter", [](TwzShow& w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"Escape", [](TwzShow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"title bar button", [](TwzShow& w) { w.btnClose->click(); }},
    };
    // A fresh window for each way of closing, so each way is checked from an open window.
    for (const auto& [what, close] : ways) {
        TwzShow window(&modal, QStringLiteral("Informacja"));
        bool closed = false;
        modal.answers.push_back([&](QDialog&) {
            close(window);
            closed = !window.isVisible();
        });
        // Every way of closing, including the button and Enter, makes ShowModal return mrCancel.
        EXPECT_EQ(window.ShowModal(), mrCancel) << what;
        EXPECT_TRUE(closed) << what;
    }
}
