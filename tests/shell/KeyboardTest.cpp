// The program from the keyboard alone: Tab reaches the start tiles and the
// footer buttons with a visible focus, Enter and space run a tile, Enter on a
// step is Next, space presses the focused footer button; a PIT-37 made from
// the start tile to its saved PDF without the mouse.
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "sprawdzaczInfo_U.h"
#include "KreatorDane_U.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }
    // Tab until the widget has the keyboard; false after `most` presses.
    bool tabTo(QWidget* target, int most = 60)
    {
        for (int i = 0; i < most; ++i) {
            if (QApplication::focusWidget() == target)
                return true;
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    // The focused widget paints differently from the same widget without
    // the keyboard: the focus is visible.
    static bool focusShows(QWidget* w)
    {
        const QImage focused = w->grab().toImage();
        w->clearFocus();
        QApplication::processEvents();
        const QImage plain = w->grab().toImage();
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return focused != plain;
    }
    QString step() const { return window->WizardHost() ? window->WizardHost()->Steps().GetCurrentStepName() : QString(); }
    void key(Qt::Key k)
    {
        QWidget* at = QApplication::focusWidget();
        if (!at || !at->isVisible())
            at = window->WizardHost() ? static_cast<QWidget*>(window->WizardHost()) : window.get();
        QTest::keyClick(at, k);
        QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

} // namespace

TEST_F(Keyboard, TheStartTileAndTheFirstStepsWithoutTheMouse)
{
    ASSERT_TRUE(tabTo(window->pnlNowyZestaw)) << "the wizard tile is reached by Tab";
    EXPECT_TRUE(focusShows(window->pnlNowyZestaw));
    key(Qt::Key_Return);
    ASSERT_NE(window->WizardHost(), nullptr);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Kreator"));

    // Enter on the step is Next.
    key(Qt::Key_Return);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_SposobOpodatkowania"));

    // The footer's buttons are reached by Tab and pressed by space.
    ASSERT_TRUE(tabTo(window->btnWstecz)) << "Back is reached by Tab";
    EXPECT_TRUE(focusShows(window->btnWstecz));
    window->WizardHost()->UpdateActions();
    key(Qt::Key_Space);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_Kreator"));
    ASSERT_TRUE(tabTo(window->btnDalej)) << "Next is reached by Tab";
    window->WizardHost()->UpdateActions();
    key(Qt::Key_Space);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_SposobOpodatkowania"));
}

// The wizard's PIT-37 path from the start tile to the set's PDF, by Tab,
// Enter, space and the arrows only: the taxpayer picked in the people list,
// one PIT-11 card typed, the end step left for the forms, the whole set
// written as PDF through the PDF button's menu and the file window.
TEST_F(Keyboard, APit37FromTheStartTileToItsSavedPdf)
{
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                       "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                       "'Kraków', '31-147', 'Kraków')"));
    for (const char* person : {"('Abacki', 'Adam', '82020254321', '82020254321', '1982-02-02', ",
                               "('Kowalski', 'Jan', '80010112345', '80010112345', '1980-01-01', "})
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, "
                                          "ID_ADRES) VALUES %1'Pierwszy Urząd Skarbowy Kraków', 1)")
                               .arg(QString::fromUtf8(person))));

    ASSERT_TRUE(tabTo(window->pnlNowyZestaw));
    key(Qt::Key_Return);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Kreator"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));

    // The people list: the second row by the arrow, confirmed by Enter.
    auto* list = window->WizardHost()->Steps().GetCurrentStep()->findChild<QAbstractButton*>(QStringLiteral("btnListaPodatnik"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(tabTo(list));
    modal.answers.push_back([](QDialog& w) {
        QApplication::processEvents();
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(at, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return);
    });
    key(Qt::Key_Space);
    EXPECT_EQ(window->WizardHost()->Data().GetGlobalNode()->GetString(QStringLiteral("pod_Nazwisko")),
              QStringLiteral("Kowalski"));
    // Enter would press the list's button again, which has the keyboard:
    // on to Next and space.
    ASSERT_TRUE(tabTo(window->btnDalej));
    window->WizardHost()->UpdateActions();
    key(Qt::Key_Space);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));

    // One PIT-11 card.
    auto* cards = window->WizardHost()->Steps().GetCurrentStep()->findChild<QSpinBox*>(
        QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11"));
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(tabTo(cards));
    QTest::keyClick(cards, Qt::Key_Up);
    EXPECT_EQ(cards->value(), 1);
    key(Qt::Key_Return);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Pit11"));

    auto* income = window->WizardHost()->Steps().GetCurrentStep()->findChild<TTorvanComboFloat*>(
        QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"));
    ASSERT_NE(income, nullptr);
    ASSERT_TRUE(tabTo(income->SpinEdit()));
    QTest::keyClicks(income->SpinEdit(), QStringLiteral("60000"));
    key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(income->Value(), 60000);

    // Enter from step to step: each step shown takes the keyboard, which
    // would otherwise fall to the footer's first button, Back.
    for (int i = 0; i < 20 && step() != QStringLiteral("fmKreatorKrok_Koniec"); ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Koniec"));
    key(Qt::Key_Return);
    ASSERT_TRUE(window->WizardHost()->FormsTabActive());

    // The PDF button's menu: its first item writes the form shown.
    TfrmKreator* host = window->WizardHost();
    ASSERT_TRUE(tabTo(host->btnPDF)) << "the PDF button is reached by Tab";
    const QString file = m_dir.filePath(QStringLiteral("klawiatura.pdf"));
    // The check's information window, when it has something to say, goes on
    // by its default button; the file window takes the name typed.
    const auto answer = [file](QDialog& w) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&w)) {
            dialog->setDirectory(QFileInfo(file).path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            ASSERT_TRUE(name->hasFocus()) << "the file window opens on its name";
            name->selectAll();
            QTest::keyClicks(name, QFileInfo(file).fileName());
            QTest::keyClick(name, Qt::Key_Return);
            return;
        }
        ASSERT_NE(dynamic_cast<TfrmSprawdzaczInfo*>(&w), nullptr) << w.objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_Return);
    };
    modal.answers.push_back(answer);
    modal.answers.push_back(answer);
    QTimer::singleShot(0, [] {
        // The menu is open: down to "the whole set", Enter.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    key(Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(QFileInfo(file).size() > 0) << services->messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(modal.shown.contains(QStringLiteral("QFileDialog")) || modal.shown.size() >= 2)
        << modal.shown.join(u',').toStdString();
    modal.answers.clear();
}
