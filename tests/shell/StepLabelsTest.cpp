// The label listing of a wizard step (the host's hidden developer button):
// every shown input control of the step as a label with its name at its
// place, a hidden panel mirrored empty, a click putting the name on the
// clipboard.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanCombo.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmLabeleKreatora_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

// Walks the wizard to its current step, hides one panel, opens the label listing through the
// host's button and checks it against the step's own controls before the listing is closed.
TEST(StepLabels, TheCurrentStepsControlsAreListedByName)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    TdmBazaDanych db(dir.path());
    // Every dictionary the database asks for comes back as an empty root element, so the test
    // needs no dictionary files.
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    ASSERT_TRUE(db.Open().ok);
    {
        QSqlQuery q(db.Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        // The taxpayer points at the address row inserted just above, so the wizard can find a
        // taxpayer named Kowalski.
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
    }
    zen::test::AnsweringModalWindows modal;
    {
        zen::test::TestServices services(&db);
        services.services.Modal = &modal;
        TfrmGlowna window(services.services);
        window.resize(1180, 780);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        shelltest::WizardWalk walk(window, modal);
        window.Commands().Action(QStringLiteral("MenuItem7"))->trigger();
        walk.startWizard(QStringLiteral("Kowalski"), 1);
        TfrmKreator* host = window.WizardHost();
        ASSERT_NE(host, nullptr);
        // The button is not visible, but it is clicked by code below.
        EXPECT_FALSE(host->bLabele->isVisible());
        TwzfmKreatorKrok* step = host->Steps().GetCurrentStep();
        ASSERT_NE(step, nullptr);

        // The names a listing must show: the step's shown input controls.
        QStringList shown;
        // Only kre_-prefixed checkboxes, radio buttons, spin boxes, line edits and combos that are
        // visible inside the content count; widgets whose parent is a TTorvanCombo are left out,
        // so a combo is counted once.
        for (QWidget* w : step->Content()->findChildren<QWidget*>())
            if (w->objectName().startsWith(QStringLiteral("kre_")) && w->isVisibleTo(step->Content())
                && !qobject_cast<TTorvanCombo*>(w->parentWidget())
                && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QSpinBox*>(w)
                    || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
                shown << w->objectName();
        ASSERT_FALSE(shown.isEmpty());
        // One panel hidden: mirrored, but without labels.
        QFrame* hidden = nullptr;
        // The first visible direct child frame of the content is the panel chosen to be hidden.
        for (QFrame* f : step->Content()->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (f->isVisibleTo(step->Content()) && !hidden)
                hidden = f;
        ASSERT_NE(hidden, nullptr);
        QStringList inHidden;
        // Names are taken before hiding, so that any listed name inside the panel can be checked
        // as missing from the listing.
        for (QWidget* w : hidden->findChildren<QWidget*>())
            inHidden << w->objectName();
        hidden->hide();

        // The answer is queued before the click because the listing is modal: its checks must run
        // while it is shown, inside the click.
        modal.answers.push_back([&](QDialog& d) {
            auto& listing = static_cast<TfrmLabeleKreatora&>(d);
            // Owned by no window, and known to the process while shown.
            EXPECT_EQ(listing.parent(), nullptr);
            EXPECT_EQ(frmLabeleKreatora.data(), &listing);
            QStringList labels;
            for (QLabel* l : listing.boxZawartosc->widget()->findChildren<QLabel*>())
                labels << l->text();
            for (const QString& name : shown) {
                if (inHidden.contains(name))
                    EXPECT_FALSE(labels.contains(name)) << name.toStdString();
                else
                    EXPECT_TRUE(labels.contains(name)) << name.toStdString();
            }
            // The hidden panel is still mirrored under its own object name, but with no labels in
            // it.
            QFrame* mirror = listing.boxZawartosc->widget()->findChild<QFrame*>(hidden->objectName());
            ASSERT_NE(mirror, nullptr);
            EXPECT_TRUE(mirror->findChildren<QLabel*>().isEmpty());
            QLabel* first = listing.boxZawartosc->widget()->findChildren<QLabel*>().value(0);
            ASSERT_NE(first, nullptr);
            // Clicking a label must copy exactly its text to the clipboard.
            QTest::mouseClick(first, Qt::LeftButton);
            EXPECT_EQ(QApplication::clipboard()->text(), first->text());
            // A fixed size keeps the saved picture of the listing comparable from run to run.
            listing.resize(900, 600);
            EXPECT_TRUE(listing.grab().save(
                QDir(zen::test::artefactDir(QStringLiteral("shell"))).filePath(QStringLiteral("labele_kroku.png"))));
        });
        host->bLabele->click();
        EXPECT_EQ(modal.shown.value(modal.shown.size() - 1), QStringLiteral("frmLabeleKreatora"));
        // Closed: freed, and the variable is empty.
        EXPECT_TRUE(frmLabeleKreatora.isNull());
        EXPECT_TRUE(host->findChildren<TfrmLabeleKreatora*>().isEmpty());
        // The panel is shown again before the main window is torn down.
        hidden->show();
    }
    db.Close();
    // The program folder is reset so that later tests do not inherit this temporary one.
    SetProgramFolder(QString());
}
