// Pictures of the main window with an open set, written to
// build/artefacts/wizard: the wizard tab on the program's own PIT-11 card
// with an itemised amount, the forms tab with the PIT-37 in the editor, and
// the itemised window itself.
#include "Cells_PIT37.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmDropDownFloat_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QDir>
#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Grabs the widget as it is drawn now and writes it under the "wizard" artefact folder. Failures
// are expectations, not assertions, so a missing picture never stops the test.
QString save(QWidget* w, const char* file)
{
    const QImage image = w->grab().toImage();
    const QString path = QDir(zen::test::artefactDir(QStringLiteral("wizard"))).filePath(QLatin1String(file));
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
}

} // namespace

TEST(WizardScreenshot, TheHostWithAStepAndWithTheForms)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    TdmBazaDanych db(dir.path());
    // Every dictionary the database asks for is answered with an empty "<Root/>" document, so
    // opening needs no dictionary files in the temporary folder.
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    ASSERT_TRUE(db.Open().ok);
    QSqlQuery q(db.Database());
    ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
    // ID_ADRES 1 points at the address inserted just before, the first row in the fresh database.
    ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, ID_ADRES) VALUES "
                       "('Kowalski', 'Jan', '80010112345', '80010112345', 1)"));
    {
        // The services, the answered windows and the main window live in this block, so they are
        // gone before the database is closed below.
        zen::test::TestServices services(&db);
        zen::test::AnsweringModalWindows modal;
        services.services.Modal = &modal;
        TfrmGlowna window(services.services);
        window.resize(1180, 780);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // This action opens the wizard host that the next lines fetch and walk.
        window.Commands().Action(QStringLiteral("MenuItem7"))->trigger();
        TfrmKreator* host = window.WizardHost();
        ASSERT_NE(host, nullptr);
        shelltest::WizardWalk walk(window, modal);
        // Two PIT-11 cards are asked for; the Next after this leads to the first PIT-11 card.
        walk.startWizard(QStringLiteral("Kowalski"), 2);
        walk.next();
        ASSERT_EQ(walk.stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("62450"));
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_koszty"), QStringLiteral("1335"));
        // The comma is the decimal separator, as the user types it.
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_skladki_spoleczne"), QStringLiteral("8560,20"));
        // The advance as three parts: the field is their sum with its marker.
        modal.answers.push_back([](QDialog& w) {
            auto& dropDown = dynamic_cast<TfrmDropDownFloat&>(w);
            dropDown.btnDodaj->click();
            dropDown.btnDodaj->click();
            const std::pair<const char*, const char*> parts[] = {{"1800", "styczeń - kwiecień"},
                                                                 {"2100", "maj - sierpień"},
                                                                 {"1950", "wrzesień - grudzień"}};
            for (int i = 0; i < 3; ++i) {
                TfrmDropDownFloatItem* row = dropDown.Items().GetItem(i);
                row->Amount->SpinEdit()->clear();
                QTest::keyClicks(row->Amount->SpinEdit(), QString::fromLatin1(parts[i].first));
                row->Description->setText(QString::fromUtf8(parts[i].second));
            }
            // The sum is brought up to date before the picture: 1800 + 2100 + 1950 = 5850.
            dropDown.Recalculate();
            save(&dropDown, "itemised_window.png");
            dropDown.btnZatwierdz->click();
        });
        auto* advance = walk.control<TTorvanComboFloat>(QStringLiteral("kre_Pit11_kom_pit36_37_praca_zaliczka"));
        ASSERT_NE(advance, nullptr);
        // Pressing the combo's button opens the itemised window, which the queued answer fills and
        // confirms.
        QTest::mousePress(advance->Button(), Qt::LeftButton);
        QApplication::processEvents();
        save(&window, "wizard_step.png");
        EXPECT_DOUBLE_EQ(advance->Value(), 5850);
        // AdditionalShow marks the field's value as the sum of itemised parts.
        EXPECT_TRUE(advance->AdditionalShow());
        EXPECT_TRUE(host->tvNawigacja->topLevelItemCount() > 0);

        // Up to 20 presses of Next reach the closing step; one more Next switches the host to its
        // forms tab.
        ASSERT_TRUE(walk.nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));
        walk.next();
        ASSERT_TRUE(host->FormsTabActive());
        // The editor is turned to page 2 before the picture.
        host->qvrEdytor->SetPageNo(2);
        QApplication::processEvents();
        save(&window, "wizard_forms.png");
        ASSERT_NE(host->qvrEdytor->QvrReport(), nullptr);
        EXPECT_EQ(host->qvrEdytor->QvrReport()->Tag, FormKind::PIT37);
        // The advance typed in the wizard reaches the PIT-37's advance cell as the same 5850.
        EXPECT_DOUBLE_EQ(host->qvrEdytor->QvrReport()->FindCell(cells::PIT37::kom_pit37_doch_zaliczka_praca)->GetValueAsFloat(),
                         5850);
    }
    db.Close();
    // Clears the folder so later tests do not use the deleted temporary directory.
    SetProgramFolder(QString());
}
