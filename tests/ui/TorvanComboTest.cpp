// The combos with a drop-down button and the dialog base they talk to: the
// claimed and the allowed amount of the number kinds, what the field shows,
// the drop-down protocol, the placing of the window, and the settings keys of
// the windows.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanCombo.h"
#include "wzForma_U.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {


const QChar Nbsp(0x00A0);

// A drop-down window that records what its combo told it.
class RecordingWindow : public TwzForma {
public:
    using TwzForma::TwzForma;
    QStringList heard;

protected:
    void DropDownOpening() override { heard << QStringLiteral("opening"); }
    void DropDownClosing(bool accepted) override { heard << QStringLiteral("closing %1").arg(accepted); }
    void DropDownTextChanged() override { heard << QStringLiteral("text"); }
    void InitDropDown(const QString& text) override { heard << QStringLiteral("init ") + text; }
};

class Combo : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 200);
        host.show();
        QApplication::setActiveWindow(&host);
    }
    void focusAway()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget host;
    QLineEdit* other = new QLineEdit(&host);
    zen::test::AnsweringModalWindows modal;
};

} // namespace

// The field shows the allowed amount and draws the claimed one beside it;
// focusing shows the claimed amount, and what is typed is both amounts.
TEST_F(Combo, ClaimedAndAllowedAmounts)
{
    auto* c = new TTorvanComboFloat(&host);
    c->SetDecimalPlaces(2);
    c->move(0, 40);
    c->show();
    c->SetValue(1000);
    c->SetRestrictedValue(760);
    EXPECT_EQ(c->SpinEdit()->text(), QStringLiteral("760,00"));
    c->SpinEdit()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(c->SpinEdit()->text(), QStringLiteral("1") + Nbsp + QStringLiteral("000,00"));
    c->SpinEdit()->selectAll();
    QTest::keyClicks(c->SpinEdit(), QStringLiteral("1200"));
    focusAway();
    EXPECT_DOUBLE_EQ(c->Value(), 1200);
    EXPECT_DOUBLE_EQ(c->RestrictedValue(), 1200);
    EXPECT_EQ(c->SpinEdit()->text(), QStringLiteral("1") + Nbsp + QStringLiteral("200,00"));

    struct Case {
        double restricted;
        double value;
        double restrictedAfter;
        QString shown;
    };
    const Case cases[] = {
        {760, 500, 500, QStringLiteral("500,00")},
        {760, 900, 760, QStringLiteral("760,00")},
        {0, 100, 0, QStringLiteral("0,00")},
    };
    for (const Case& k : cases) {
        c->SetRestrictedValue(k.restricted);
        c->SetValue(k.value);
        EXPECT_DOUBLE_EQ(c->RestrictedValue(), k.restrictedAfter) << k.value;
        EXPECT_EQ(c->SpinEdit()->text(), k.shown) << k.value;
    }
}

TEST_F(Combo, EnteringAnEmptyAmountShowsAnEmptyEditAndZeroDecimalsRefuseSeparators)
{
    auto* c = new TTorvanComboFloat(&host);
    c->show();
    c->SpinEdit()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(c->SpinEdit()->text(), QString());
    QTest::keyClicks(c->SpinEdit(), QStringLiteral("12,5"));
    EXPECT_EQ(c->SpinEdit()->text(), QStringLiteral("12,5"));
    c->SetDecimalPlaces(0);
    c->SpinEdit()->clear();
    QTest::keyClicks(c->SpinEdit(), QStringLiteral("12,5"));
    EXPECT_EQ(c->SpinEdit()->text(), QStringLiteral("125"));
}

// The button of a combo without a window fires OnDropDown; a window
// attached there is shown at once, told of the opening, and a confirmed
// window calculates the value.
TEST_F(Combo, TheButtonOpensTheWindowAttachedInOnDropDown)
{
    auto* c = new TTorvanComboFloat(&host);
    c->show();
    RecordingWindow* window = TwzForma::CreateDropDown<RecordingWindow>(&host, QStringLiteral("tekst"), c, &modal);
    int dropDowns = 0;
    QStringList events;
    c->OnDropDown = [&](TTorvanCombo*) {
        ++dropDowns;
        events << QStringLiteral("OnDropDown");
    };
    c->OnCalculateValue = [&](TTorvanCombo*) { events << QStringLiteral("OnCalculateValue"); };
    c->OnCloseUp = [&](TTorvanCombo*) { events << QStringLiteral("OnCloseUp"); };
    QTest::mousePress(c->Button(), Qt::LeftButton);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_TRUE(modal.shown.isEmpty());

    c->OnDropDown = [&](TTorvanCombo* combo) {
        events << QStringLiteral("OnDropDown");
        combo->SetDropDownForm(window);
    };
    modal.answers.push_back([](QDialog& w) { static_cast<TwzForma&>(w).SetModalResult(mrOk); });
    events.clear();
    QTest::mousePress(c->Button(), Qt::LeftButton);
    EXPECT_EQ(modal.shown.size(), 1);
    EXPECT_EQ(events, QStringList({QStringLiteral("OnDropDown"), QStringLiteral("OnCalculateValue"),
                                   QStringLiteral("OnCloseUp")}));
    EXPECT_EQ(window->heard, QStringList({QStringLiteral("init tekst"), QStringLiteral("opening")}));

    // Alt+Down opens it too, without changing the number.
    c->SetValue(5);
    QTest::keyClick(c->SpinEdit(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(modal.shown.size(), 2);
    EXPECT_DOUBLE_EQ(c->Value(), 5);
    // Typing while the window is attached is told to it.
    window->heard.clear();
    c->SetValue(6);
    EXPECT_EQ(window->heard, QStringList({QStringLiteral("text")}));
}

TEST_F(Combo, ClosingTellsTheWindowWhetherItWasConfirmed)
{
    auto* c = new TTorvanComboString(&host);
    c->show();
    RecordingWindow* window = TwzForma::CreateDropDown<RecordingWindow>(&host, QString(), c, &modal);
    c->SetDropDownForm(window);
    window->show();
    window->SetModalResult(mrNone);
    c->CloseDropDown();
    EXPECT_EQ(window->heard.last(), QStringLiteral("closing 0"));
    EXPECT_FALSE(window->isVisible());
    window->show();
    window->SetModalResult(mrOk);
    window->show();
    int calculated = 0;
    c->OnCalculateValue = [&](TTorvanCombo*) { ++calculated; };
    c->CloseDropDown();
    EXPECT_EQ(window->heard.last(), QStringLiteral("closing 1"));
    EXPECT_EQ(calculated, 1);
}

// Notifications reach only a window that serves a combo.
TEST(DialogBase, AnOrdinaryWindowIgnoresTheDropDownNotifications)
{
    RecordingWindow window(nullptr);
    for (int message : {1040, 1041, 1042})
        window.DropDownNotify(message, 1);
    EXPECT_TRUE(window.heard.isEmpty());
    EXPECT_EQ(window.DropDownCombo(), nullptr);
}

TEST(DialogBase, SettingsKeys)
{
    TwzForma window(nullptr);
    window.setObjectName(QStringLiteral("frmDrukDuplex"));
    QWidget control;
    control.setObjectName(QStringLiteral("cbZDrukarki"));
    EXPECT_EQ(window.ControlSettingKey(&control, QString()), QStringLiteral("frmDrukDuplex_cbZDrukarki"));
    EXPECT_EQ(window.ControlSettingKey(&control, QStringLiteral("wspolny")), QStringLiteral("wspolny"));
    window.setObjectName(QStringLiteral("frmKreator"));
    EXPECT_EQ(window.SettingKey(QStringLiteral("OpcEdytorZoom")), QStringLiteral("frmKreator_OpcEdytorZoom"));
}

TEST(DialogBase, ShowingModallyNeedsTheService)
{
    TwzForma window(nullptr);
    EXPECT_THROW(window.ShowModal(), std::logic_error);
    zen::test::AnsweringModalWindows modal;
    TwzForma answered(&modal);
    EXPECT_EQ(answered.ShowModal(), mrCancel) << "closed without a result";
}

// Near the bottom of the work area the window opens upwards; only the
// bottom edge is brought back.
TEST_F(Combo, TheWindowIsPlacedByTheCombo)
{
    auto* c = new TTorvanComboFloat(&host);
    c->show();
    RecordingWindow* window = TwzForma::CreateDropDown<RecordingWindow>(&host, QString(), c, &modal);
    window->resize(414, 300);
    c->SetDropDownForm(window);
    const QRect area = c->screen()->availableGeometry();
    host.move(area.left() + 10, area.bottom() - 60);
    QApplication::processEvents();
    c->SetControlPosition(TTorvanCombo::cpBottomLeft);
    c->PlaceDropDown();
    EXPECT_EQ(window->y() + window->height(), area.bottom() + 1);
    EXPECT_EQ(window->x(), c->mapToGlobal(QPoint(0, 0)).x());
}
