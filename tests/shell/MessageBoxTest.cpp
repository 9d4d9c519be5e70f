/*
 * Drives the program's message box with real key and mouse events. runBox queues a ModalAnswerer
 * handler, then runs the call that opens the box. Once the box is modal, inspect records what it
 * shows: visible captions in screen order, focus, title, password field and cursor. act then
 * presses a button, Escape, Enter or the title close button, which ends the call so its result can
 * be compared. Further tests check the window and button sizes against fixed numbers and save
 * screenshots to the artefact folder.
 */
#include "u_newmess.h"

#include "HouseLook_U.h"

#include "ModalHelper.h"
#include "TestSupport.h"
#include "TorvanButton.h"

#include <gtest/gtest.h>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {

// Types text key by key, also letters that have no key code of their own.
void typeText(QWidget* w, const QString& text)
{
    // The key code is Key_unknown with the character as the event text, so letters such as Ń reach
    // the field through the text. Each press is followed by its release.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

enum class Action { Button1, Button2, Button3, Button4, Escape, Enter, TitleClose };

struct Seen {
    QStringList visibleCaptions; // captions of the visible buttons, left to right
    QString focused;
    QString title;
    bool passwordShown = false;
    bool cursorOnFocus = false;
};

void act(TfrmKomunikat* box, Action a)
{
    switch (a) {
    case Action::Button1:
    case Action::Button2:
    case Action::Button3:
    case Action::Button4:
        // Button1..Button4 have the enum values 0..3, so adding 1 gives the box's button numbers
        // 1..4.
        QTest::mouseClick(box->button(int(a) + 1), Qt::LeftButton);
        break;
    case Action::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Action::Enter:
        // Return goes to the focused widget, so the result is that of the focused button. When
        // nothing has focus, the key goes to the box itself.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        break;
    case Action::TitleClose:
        QTest::mouseClick(box->findChild<TTorvanButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
        break;
    }
}

Seen inspect(TfrmKomunikat* box)
{
    Seen s;
    QList<TTorvanButton*> visible;
    for (int n = 1; n <= 4; ++n)
        if (box->button(n)->isVisible())
            visible << box->button(n);
    // Button numbers do not follow screen order, because button 1 sits on the right. Sorting by x
    // gives captions from left to right.
    std::sort(visible.begin(), visible.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    for (auto* b : visible)
        s.visibleCaptions << b->text();
    if (QWidget* f = box->focusWidget())
        s.focused = f->objectName();
    s.title = box->findChild<QLabel*>(QStringLiteral("labTytulOkna"))->text();
    s.passwordShown = box->passwordField()->isVisible();
    if (QWidget* f = box->focusWidget())
        s.cursorOnFocus = QCursor::pos() == f->mapToGlobal(f->rect().center());
    return s;
}

// Runs `call` and answers its box with `a` (after typing `typed` when given).
template <typename Call>
auto runBox(Call call, Action a, Seen* seen, const QString& typed = {})
{
    // The handler is queued before call() runs, because the call blocks in the box's modal loop
    // until act closes it. The answerer lives only for this one box.
    ModalAnswerer answerer;
    answerer.answer([&](QWidget* w) {
        auto* box = qobject_cast<TfrmKomunikat*>(w);
        ASSERT_NE(box, nullptr);
        *seen = inspect(box);
        // The word is typed before the action, so the field already holds it when OK is pressed.
        if (!typed.isEmpty()) {
            box->passwordField()->setFocus();
            typeText(box->passwordField(), typed);
        }
        act(box, a);
    });
    return call();
}

} // namespace

class MessageBoxTest : public ::testing::Test {
protected:
    // ApplicationTitle is expected to return this display name, as the title check in the Escape
    // test shows.
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Zenobar 2017")); }

    // The program's message box as the services hand it out.
    TProgramMessageBox box;
};

// captions lists the expected visible buttons from left to right. focused is the object name of
// the focused widget, or "" when nothing has focus.
struct BoxCase {
    const char* name;
    std::function<int()> call;
    Action action;
    int expected;
    QStringList captions;
    const char* focused;
};

TEST_F(MessageBoxTest, WrappersButtonsFocusAndResults)
{
    const QString t = QStringLiteral("Treść");
    // The last two numbers in each ShowMessageBox call are the focused button and the Escape
    // button, for example (2,4): focus on btn2, and Escape returns 4. Closing from the title
    // returns the Escape button's number, except when that is 1. With two buttons, (1,1) closed
    // returns 2. Out-of-range numbers (9,9) leave nothing focused. ConfirmByTypedWord returns 2
    // for cancel or Escape and 4 for OK with an empty field.
    const std::vector<BoxCase> cases = {
        {"information OK", [&] { box.ShowInformation(t, 1); return 0; }, Action::Button1, 0, {"OK"}, "btn1"},
        {"yes/no Tak", [&] { return int(box.AskYesNo(t, 8)); }, Action::Button1, 1, {"Nie", "Tak"}, "btn1"},
        {"yes/no Nie", [&] { return int(box.AskYesNo(t, 8)); }, Action::Button2, 0, {"Nie", "Tak"}, "btn1"},
        {"yes/no Escape", [&] { return int(box.AskYesNo(t, 8)); }, Action::Escape, 0, {"Nie", "Tak"}, "btn1"},
        {"yes/no Enter", [&] { return int(box.AskYesNo(t, 8)); }, Action::Enter, 1, {"Nie", "Tak"}, "btn1"},
        {"yes/no closed", [&] { return int(box.AskYesNo(t, 8)); }, Action::TitleClose, 0, {"Nie", "Tak"}, "btn1"},
        {"send/abort", [&] { return int(box.AskSendOrAbort(t, 2)); }, Action::Button1, 1, {"Przerwij", "Wyślij"}, "btn1"},
        {"send/abort Escape", [&] { return int(box.AskSendOrAbort(t, 2)); }, Action::Escape, 0, {"Przerwij", "Wyślij"}, "btn1"},
        {"two choices", [&] { return int(box.AskTwoChoices(t, "Zostaw", "Usuń", 3)); }, Action::Button2, 0, {"Usuń", "Zostaw"}, "btn1"},
        {"typed word cancel", [&] { return box.ConfirmByTypedWord(t, "USUŃ", 0); }, Action::Button2, 2, {"Anuluj", "OK"}, "btn1"},
        {"typed word escape", [&] { return box.ConfirmByTypedWord(t, "USUŃ", 0); }, Action::Escape, 2, {"Anuluj", "OK"}, "btn1"},
        {"typed word empty OK", [&] { return box.ConfirmByTypedWord(t, "USUŃ", 0); }, Action::Button1, 4, {"Anuluj", "OK"}, "btn1"},
        {"four buttons, 3rd", [&] { return ShowMessageBox(5, "T", t, "A", "B", "C", "D", 3, 4, false, {}); }, Action::Button3, 3, {"D", "C", "B", "A"}, "btn3"},
        {"four buttons, 4th", [&] { return ShowMessageBox(5, "T", t, "A", "B", "C", "D", 2, 4, false, {}); }, Action::Button4, 4, {"D", "C", "B", "A"}, "btn2"},
        {"Escape on button 4", [&] { return ShowMessageBox(5, "T", t, "A", "B", "C", "D", 1, 4, false, {}); }, Action::Escape, 4, {"D", "C", "B", "A"}, "btn1"},
        {"closed, Escape on 3", [&] { return ShowMessageBox(5, "T", t, "A", "B", "C", "D", 1, 3, false, {}); }, Action::TitleClose, 3, {"D", "C", "B", "A"}, "btn1"},
        {"closed, Escape on 1", [&] { return ShowMessageBox(5, "T", t, "A", "B", "", "", 1, 1, false, {}); }, Action::TitleClose, 2, {"B", "A"}, "btn1"},
        {"no focus, out of range", [&] { return ShowMessageBox(42, "T", t, "A", "", "", "", 9, 9, false, {}); }, Action::Button1, 1, {"A"}, ""},
        {"empty caption 1 shown", [&] { return ShowMessageBox(1, "T", t, "", "", "", "", 1, 1, false, {}); }, Action::Escape, 1, {""}, "btn1"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        const int result = runBox(c.call, c.action, &seen);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(seen.visibleCaptions, c.captions);
        EXPECT_EQ(seen.focused, QString::fromUtf8(c.focused));
    }
}

TEST_F(MessageBoxTest, InformationEscapeAnswersOneAndCloseAnswersTwo)
{
    Seen seen;
    // With the Escape button set to 1, Escape returns 1 but closing from the title returns 2, as
    // in the two-button case above.
    const auto info = [] { return ShowMessageBox(1, ApplicationTitle(), "x", "OK", {}, {}, {}, 1, 1, false, {}); };
    EXPECT_EQ(runBox(info, Action::Escape, &seen), 1);
    EXPECT_EQ(seen.title, QStringLiteral("Zenobar 2017"));
    EXPECT_EQ(runBox(info, Action::TitleClose, &seen), 2);
}

TEST_F(MessageBoxTest, TypedWordIsCaseSensitiveAndTakesLettersOnly)
{
    struct Typed {
        const char* typed;
        int expected;
    };
    // "USUŃ" gives 1. "usuń" gives 4, so the match is case-sensitive. "US UŃ1" gives 1, so spaces
    // and digits are dropped before comparing. "USUN" gives 4, so Ń is not matched by N.
    for (const Typed& c : {Typed{"USUŃ", 1}, Typed{"usuń", 4}, Typed{"US UŃ1", 1}, Typed{"USUN", 4}}) {
        SCOPED_TRACE(c.typed);
        Seen seen;
        const int r = runBox([&] { return box.ConfirmByTypedWord("Aby usunąć wskazane e-Deklaracje wpisz: USUŃ", "USUŃ", 0); },
                             Action::Button1, &seen, QString::fromUtf8(c.typed));
        EXPECT_EQ(r, c.expected);
        EXPECT_TRUE(seen.passwordShown);
        EXPECT_EQ(seen.focused, QStringLiteral("btn1")) << "focus starts on OK, not in the field";
        EXPECT_TRUE(seen.cursorOnFocus);
    }
}

TEST_F(MessageBoxTest, LayoutArithmetic)
{
    TfrmKomunikat box;
    // Short text: height = 50 (minimum text area) + 24 + 34 + 20. A 72-pixel button in an 80-pixel
    // row is centred in 300 pixels: x = 4 + (300 - 80) / 2 = 114.
    box.Prepare(1, "T", QStringLiteral("Krótko"), {"OK", "", "", ""}, 1, 1, false, {});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // A short text: at least 50 pixels of text area, the minimum width, one centred button.
    EXPECT_EQ(box.width(), 300);
    EXPECT_EQ(box.height(), 50 + 24 + 34 + 20);
    EXPECT_EQ(box.pictureAreaWidth(), 70);
    const TTorvanButton* ok = box.button(1);
    EXPECT_EQ(ok->width(), 72);
    const int rowWidth = 4 + 72 + 4;
    EXPECT_EQ(ok->x(), 4 + (300 - rowWidth) / 2);
    box.close();

    TfrmKomunikat wide;
    const QString longCaption = QStringLiteral("Pozostawiam KRS wpisany przeze mnie");
    QString longText = QStringLiteral("Linia pierwsza\nLinia druga jest bardzo, bardzo długa i nie zawija się wcale w tym oknie\nLinia trzecia");
    // Kind 99 has no picture, so the picture area keeps 307 pixels. The typed-word field adds 21 +
    // 30 to the height and sits 10 pixels below the text. Each button is its caption's width + 35,
    // and button 1 stands 4 pixels to the right of button 2.
    wide.Prepare(99, "T", longText, {longCaption, "Nie", "", ""}, 2, 2, false, "SLOWO");
    wide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wide));
    EXPECT_EQ(wide.pictureAreaWidth(), 307) << "no picture keeps the design width";
    const int textWidth = wide.textLabel()->width();
    const int textHeight = wide.textLabel()->height();
    EXPECT_EQ(wide.width(), qMax(300, 307 + textWidth + 20));
    EXPECT_EQ(wide.height(), qMax(textHeight, 50) + 24 + 34 + (21 + 30) + 20);
    EXPECT_EQ(wide.button(1)->width(), QFontMetrics(wide.font()).horizontalAdvance(longCaption) + 35);
    EXPECT_GT(wide.button(1)->x(), wide.button(2)->x()) << "button 1 is the rightmost";
    EXPECT_EQ(wide.button(1)->x(), wide.button(2)->x() + wide.button(2)->width() + 4);
    EXPECT_EQ(wide.passwordField()->y(), wide.textLabel()->y() + textHeight + 10);
    wide.close();
}

TEST_F(MessageBoxTest, NarrowTextWidensWindowToTheButtonRow)
{
    TfrmKomunikat box;
    // With one-letter text, the button row sets the width: its right edge + 4. Button 4 is
    // leftmost at x = 4.
    box.Prepare(9, "T", "a", {"Bardzo długi podpis pierwszego przycisku", "Drugi równie długi podpis przycisku",
                              "Trzeci podpis", "Czwarty podpis"}, 1, 2, false, {});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    int right = 0;
    for (int n = 1; n <= 4; ++n)
        right = qMax(right, box.button(n)->x() + box.button(n)->width());
    EXPECT_EQ(box.width(), right + 4);
    EXPECT_EQ(box.button(4)->x(), 4);
    box.close();
}

TEST_F(MessageBoxTest, ScreenshotsOfTheBoxAndItsPictures)
{
    const QString dir = zen::test::artefactDir(QStringLiteral("shell"));
    TfrmKomunikat box;
    box.Prepare(8, ApplicationTitle(), QStringLiteral("Na pewno zakończyć działanie programu?"), {"Tak", "Nie", "", ""},
                1, 2, false, {});
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(box.grab().save(dir + QStringLiteral("/message_box_question.png")));
    box.close();

    TfrmKomunikat confirm;
    confirm.Prepare(0, ApplicationTitle(), QStringLiteral("Aby usunąć wskazane e-Deklaracje wpisz: USUŃ"),
                    {"OK", "Anuluj", "", ""}, 1, 2, false, "USUŃ");
    confirm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&confirm));
    EXPECT_TRUE(confirm.grab().save(dir + QStringLiteral("/message_box_confirm.png")));
    confirm.close();

    // All ten pictures side by side.
    QPixmap sheet(10 * 130, 130);
    sheet.fill(QColor(0xBC, 0xCC, 0xE3));
    QPainter p(&sheet);
    for (int k = 0; k < 10; ++k)
        p.drawPixmap(k * 130 + 5, 5, MessagePicture(k));
    p.end();
    EXPECT_TRUE(sheet.save(dir + QStringLiteral("/message_pictures.png")));
    EXPECT_TRUE(MessagePicture(10).isNull());
}
