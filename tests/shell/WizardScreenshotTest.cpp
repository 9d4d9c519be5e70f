// Pictures of the main window with an open set, written to
// build/artefacts/wizard: the wizard tab on a PIT-11 card with an itemised
// amount, the forms tab with the PIT-37 in the editor, and the itemised
// window itself.
#include "Cells_PIT37.h"
#include "QvrPreview.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSteps.h"
#include "TestSupport.h"
#include "frmDropDownFloat_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace teststeps;

namespace {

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
    RegisterTestSteps();
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    zen::test::TestServices services;
    zen::test::AnsweringModalWindows modal;
    services.services.Modal = &modal;
    {
        TfrmGlowna window(services.services);
        window.resize(1180, 780);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Commands().Action(QStringLiteral("MenuItem7"))->trigger();
        TfrmKreator* host = window.WizardHost();
        ASSERT_NE(host, nullptr);
        host->actDalej->trigger();
        auto* sources = qobject_cast<TfmKreatorKrok_ZrodlaPrzychodow*>(host->Steps().GetCurrentStep());
        ASSERT_NE(sources, nullptr);
        sources->taxpayer->setValue(1);
        sources->surname->setText(QStringLiteral("Kowalski"));
        sources->pit37->setChecked(true);
        sources->pit11Count->setValue(2);
        host->actDalej->trigger();
        auto* card = qobject_cast<TfmKreatorKrok_Pit11*>(host->Steps().GetCurrentStep());
        ASSERT_NE(card, nullptr);
        card->employer->setText(QStringLiteral("Huta Szkła Sp. z o.o."));
        card->revenue->SetValue(62450);
        card->revenue->SetRestrictedValue(62450);
        card->social->SetValue(8560.20);
        card->social->SetRestrictedValue(8560.20);
        // The advance as three parts: the field is their sum with its marker.
        modal.answers.push_back([](QDialog& w) {
            auto& dropDown = dynamic_cast<TfrmDropDownFloat&>(w);
            dropDown.btnDodaj->click();
            dropDown.btnDodaj->click();
            const std::pair<double, const char*> parts[] = {{1800, "styczeń - kwiecień"}, {2100, "maj - sierpień"},
                                                            {1950, "wrzesień - grudzień"}};
            for (int i = 0; i < 3; ++i) {
                TfrmDropDownFloatItem* row = dropDown.Items().GetItem(i);
                row->SetAmount(parts[i].first);
                row->SetDescription(QString::fromUtf8(parts[i].second));
            }
            dropDown.Recalculate();
            save(&dropDown, "itemised_window.png");
            dropDown.btnZatwierdz->click();
        });
        QTest::mousePress(card->advance->Button(), Qt::LeftButton);
        card->advance->SetRestrictedValue(card->advance->Value());
        card->ValueChanged(nullptr);
        QApplication::processEvents();
        save(&window, "wizard_step.png");
        EXPECT_TRUE(card->advance->AdditionalShow());
        EXPECT_TRUE(host->tvNawigacja->topLevelItemCount() > 0);

        host->actDalej->trigger();
        host->actDalej->trigger();
        host->actDalej->trigger();
        ASSERT_TRUE(host->FormsTabActive());
        host->qvrEdytor->SetPageNo(2);
        QApplication::processEvents();
        save(&window, "wizard_forms.png");
        EXPECT_EQ(host->qvrEdytor->QvrReport()->Tag, FormKind::PIT37);
    }
    SetProgramFolder(QString());
}
