// The employer method's step: the form of the main window's command added
// once, the employee asked for only on the forms about one employee, Next
// waiting for the choices, and the purpose with its ORD-ZU explanation.
#include "StepsFixture.h"
#include "TestSupport.h"
#include "fmKreatorKrok_WyborPracodawcyPracownika_U.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace stepstest;

namespace {

using TStep = TfmKreatorKrok_WyborPracodawcyPracownika;

class EmployerStep : public StepsFixture {
protected:
    // The set of the command of that form, on its one step.
    TStep* start(const QString& formName)
    {
        set().GetGlobalNode()->SetString(QStringLiteral("pit_pracodawcy"), formName);
        host->StartMode(TFillMethod::Employer);
        host->SetDefaultsAllSteps();
        steps().GoToFirstStep();
        QApplication::processEvents();
        return qobject_cast<TStep*>(steps().GetCurrentStep());
    }
    void key(const char* name, const QString& value) { set().GetGlobalNode()->SetString(QString::fromLatin1(name), value); }
};

} // namespace

TEST_F(EmployerStep, TheFormsAboutOneEmployeeWaitForTheEmployee)
{
    struct Case {
        QString form;
        TFormKind kind;
        bool employee;
    };
    for (const Case& c : {Case{QStringLiteral("PIT-4R"), FormKind::PIT4R, false}, Case{QStringLiteral("PIT-8AR"), FormKind::PIT8AR, false},
                          Case{QStringLiteral("PIT-11"), FormKind::PIT11, true}, Case{QStringLiteral("IFT-1"), FormKind::IFT1, true}}) {
        SCOPED_TRACE(c.form.toStdString());
        TearDown();
        SetUp();
        TStep* step = start(c.form);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->lblNazwaKroku->text(), QStringLiteral("DLA FIRM - Wybór pracodawcy i pracownika"));
        EXPECT_EQ(forms().Count(), 1);
        EXPECT_NE(form(c.kind), nullptr);
        EXPECT_EQ(step->pan_dane_pracownika->isVisible(), c.employee);
        EXPECT_TRUE(step->kom_pit11_zlozenie->isChecked());
        EXPECT_EQ(set().GetGlobalNode()->GetString(QStringLiteral("prac_cel_zlozenia")), QStringLiteral("zlozenie"));
        EXPECT_FALSE(step->IsComplete());
        key("prac_os_fiz", QStringLiteral("1"));
        key("prac_imie", QStringLiteral("Anna"));
        key("prac_nazwisko", QStringLiteral("Nowak"));
        step->PrepareControls();
        EXPECT_EQ(step->lblNazwaPracodawcy->text(), QStringLiteral("Anna Nowak"));
        EXPECT_EQ(step->IsComplete(), !c.employee);
        key("pod_Nazwisko", QStringLiteral("Kowalski"));
        EXPECT_TRUE(step->IsComplete());
        // Loaded again (a saved set opened), the form is not added twice.
        step->LoadFromData();
        EXPECT_EQ(forms().Count(), 1);
    }
}

TEST_F(EmployerStep, TheEmployeesListWaitsForTheEmployer)
{
    TStep* step = start(QStringLiteral("PIT-11"));
    step->btnListaMalzonek->click();
    EXPECT_EQ(services.messages.texts(), QStringList{QStringLiteral("Najpierw wybierz pracodawcę, klikając powyżej\r\nw danych "
                                                                    "pracodawcy przycisk LISTA PRACODAWCÓW")});
    EXPECT_TRUE(modal.shown.isEmpty());
}

// A correction with the ORD-ZU box ticked gives the form its ORD-ZU annex;
// back to a submission, the box is hidden and the annex goes, while the box
// stays ticked in the step's data.
TEST_F(EmployerStep, ACorrectionTakesItsOrdZuAnnexAlongAndASubmissionDropsIt)
{
    TStep* step = start(QStringLiteral("PIT-11"));
    TQvrReport* pit11 = form(FormKind::PIT11);
    ASSERT_NE(pit11, nullptr);
    EXPECT_FALSE(step->pan_czy_ORD_ZU->isVisible());
    step->kom_pit11_korekta->click();
    EXPECT_TRUE(step->pan_czy_ORD_ZU->isVisible());
    EXPECT_EQ(set().GetGlobalNode()->GetString(QStringLiteral("prac_cel_zlozenia")), QStringLiteral("korekta"));
    EXPECT_TRUE(pit11->FindCell(QStringLiteral("kom_pit11_cel_2"))->GetValueAsBoolean());
    EXPECT_TRUE(annexKinds(pit11).isEmpty());
    step->ster_czy_ORD_ZU->click();
    EXPECT_EQ(annexKinds(pit11), QList<int>{FormKind::ORDZU});
    step->grab().save(zen::test::artefactDir(QStringLiteral("wizard")) + QStringLiteral("/fmKreatorKrok_WyborPracodawcyPracownika.png"));
    step->kom_pit11_zlozenie->click();
    EXPECT_FALSE(step->pan_czy_ORD_ZU->isVisible());
    EXPECT_TRUE(annexKinds(pit11).isEmpty());
    EXPECT_TRUE(pit11->FindCell(QStringLiteral("kom_pit11_cel_1"))->GetValueAsBoolean());
    step->SaveToData();
    EXPECT_TRUE(step->Node()->GetBool(QStringLiteral("fmKreatorKrok_WyborPracodawcyPracownika_ster_czy_ORD_ZU")));
}
