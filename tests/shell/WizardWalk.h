#pragma once
// The program's own steps of an open set, walked from the main window as a
// user walks them: controls of the shown step found by their names, clicked
// and typed into, the footer's Next and Back pressed, and people picked from
// the records' list. Nothing here knows a step's class.
#include "KreatorDane_U.h"
#include "TestModalWindows.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmPodatnicyBrow_U.h"
#include "frmZestawyBrow_U.h"
#include "frmZestawyEdytor_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace shelltest {

class WizardWalk {
public:
    WizardWalk(TfrmGlowna& window, zen::test::AnsweringModalWindows& modal) : m_window(window), m_modal(modal) {}

    TfrmKreator* host() const { return m_window.WizardHost(); }
    TwzfmKreatorKrok* step() const { return host() ? host()->Steps().GetCurrentStep() : nullptr; }
    // The frame name of the shown step ("fmKreatorKrok_Pit11").
    QString stepName() const { return host() ? host()->Steps().GetCurrentStepName() : QString(); }

    // A control of the shown step by its name.
    template <class T>
    T* control(const QString& name) const
    {
        T* c = step() ? step()->findChild<T*>(name) : nullptr;
        EXPECT_NE(c, nullptr) << stepName().toStdString() << ": " << name.toStdString();
        return c;
    }

    // The footer's Next and Back, clicked (the host's timer would have
    // brought their state up to date by then).
    void next() { press(m_window.btnDalej); }
    void back() { press(m_window.btnWstecz); }
    // Next until the step of that frame name is shown.
    bool nextUntil(const QString& frame, int most = 20)
    {
        for (int i = 0; i < most && stepName() != frame; ++i)
            next();
        EXPECT_EQ(stepName(), frame);
        return stepName() == frame;
    }

    // A check box or radio button of the shown step, clicked.
    void click(const QString& name)
    {
        if (auto* b = control<QAbstractButton>(name)) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
            QApplication::processEvents();
        }
    }
    // A counter of the shown step set to a number.
    void count(const QString& name, int value)
    {
        if (auto* spin = control<QSpinBox>(name)) {
            spin->setFocus(Qt::TabFocusReason);
            spin->selectAll();
            QTest::keyClicks(spin, QString::number(value));
            leave();
            EXPECT_EQ(spin->value(), value) << name.toStdString();
        }
    }
    // An amount typed into a combo of the shown step and left, as the user
    // types it ("60000", "1234,50").
    void type(const QString& name, const QString& amount)
    {
        if (auto* combo = control<TTorvanComboFloat>(name))
            type(combo, amount);
    }
    void type(TTorvanComboFloat* combo, const QString& amount)
    {
        combo->SpinEdit()->setFocus(Qt::TabFocusReason);
        combo->SpinEdit()->selectAll();
        QTest::keyClicks(combo->SpinEdit(), amount);
        leave();
    }
    double amount(const QString& name) const
    {
        auto* combo = control<TTorvanComboFloat>(name);
        return combo ? combo->Value() : 0;
    }

    // The person of that surname picked in the records' list that the
    // step's button opens.
    void pickPerson(const QString& button, const QString& surname)
    {
        m_modal.answers.push_back([surname](QDialog& w) {
            auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWISKO"), surname));
            list.btnZatwierdz->click();
        });
        if (auto* b = control<QAbstractButton>(button)) {
            b->click();
            QApplication::processEvents();
        }
    }

    // The wizard's path from its start to the taxpayer's income sources:
    // the taxation method left at "individually", the taxpayer picked, the
    // number of PIT-11 cards given.
    void startWizard(const QString& taxpayer, int cards)
    {
        ASSERT_EQ(stepName(), QStringLiteral("fmKreatorKrok_Kreator"));
        next();
        ASSERT_EQ(stepName(), QStringLiteral("fmKreatorKrok_SposobOpodatkowania"));
        next();
        ASSERT_EQ(stepName(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
        pickPerson(QStringLiteral("btnListaPodatnik"), taxpayer);
        next();
        ASSERT_EQ(stepName(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
        count(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11"), cards);
    }
    // The active declarations from their first step: the taxpayer picked
    // and the boxes of the forms and annexes ticked.
    void chooseDeclarations(const QString& taxpayer, const QStringList& boxes)
    {
        ASSERT_EQ(stepName(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
        if (!taxpayer.isEmpty())
            pickPerson(QStringLiteral("btnListaPodatnik"), taxpayer);
        next();
        ASSERT_EQ(stepName(), QStringLiteral("fmKreatorKrok_WyborDeklaracji"));
        for (const QString& box : boxes)
            click(box);
    }

    // The open set saved under that name from the main window, and opened
    // again from its list of saved sets.
    void saveAndReopen(const QString& name)
    {
        m_modal.answers.push_back([name](QDialog& w) {
            auto& editor = dynamic_cast<TfrmZestawyEdytor&>(w);
            editor.edtNazwa->setText(name);
            editor.btnZatwierdz->click();
        });
        m_window.btnZapisz->click();
        QApplication::processEvents();
        ASSERT_FALSE(m_window.DeclarationSetModified);
        m_modal.answers.push_back([name](QDialog& w) {
            auto& browser = dynamic_cast<TfrmZestawyBrow&>(w);
            browser.grdDane->SetCurrentRow(browser.DataSet()->FindRow(QStringLiteral("NAZWA"), name));
            browser.btnZatwierdz->click();
        });
        m_window.btnOtworz->click();
        QApplication::processEvents();
        ASSERT_NE(host(), nullptr);
        ASSERT_EQ(m_window.lblZestaw->text(), name);
    }

private:
    void press(TTorvanSCPanel* button)
    {
        ASSERT_NE(host(), nullptr);
        host()->UpdateActions();
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    void leave()
    {
        m_window.btnNowy->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    TfrmGlowna& m_window;
    zen::test::AnsweringModalWindows& m_modal;
};

} // namespace shelltest
