// The wizard's path and the active declarations with the program's own
// steps, walked from the main window's tiles as a user walks them: the
// taxpayer picked from the records, the taxation method, the income sources,
// the PIT-11 cards, the employment costs, the purpose of filing, the 1%
// organisation and the end step; the PIT-37 the path builds against the
// same amounts typed straight into a PIT-37; the set saved, opened again and
// walked to the same end; the declaration choice ticking forms and annexes.
#include "CalcSet.h"
#include "Cells_NIP7.h"
#include "Cells_ORDZU.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT37.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITM.h"
#include "Cells_PITZ.h"
#include "Cells_ZAP3.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "KreatorGrafika_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrPreview.h"
#include "QvrPreviewWorkspace.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "WizardWalk.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "Typing.h"
#include "dmBazaDanych_U.h"
#include "fmKreatorKrok_1ProcPodatku_U.h"
#include "fmKreatorKrok_CelZlozeniaZeznania_U.h"
#include "fmKreatorKrok_KontrolaKosztowUP_U.h"
#include "fmKreatorKrok_FormularzeZgloszeniowe_U.h"
#include "fmKreatorKrok_InformacjeOZalacznikach_U.h"
#include "fmKreatorKrok_Koniec_U.h"
#include "fmKreatorKrok_Kreator_U.h"
#include "fmKreatorKrok_Pit11_U.h"
#include "fmKreatorKrok_SposobOpodatkowania_U.h"
#include "fmKreatorKrok_WyborDeklaracji_U.h"
#include "fmKreatorKrok_WyborPodatnika_U.h"
#include "fmKreatorKrok_ZrodlaPrzychodow_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "frmPodatnicyBrow_U.h"
#include "frmZestawyBrow_U.h"
#include "frmZestawyEdytor_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace cells::PIT37;

namespace {

// One PIT-11 as the user copies it.
struct Pit11Amounts {
    // Each field is typed into one field of a card step by fillCard, in this order: revenue into
    // praca_przychod, costs into praca_koszty, advance into praca_zaliczka, social into
    // skladki_spoleczne and health into skladki_zdrowotne.
    double revenue, costs, advance, social, health;
};

// Every test gets a fresh temporary program folder and database, holding one address, two
// taxpayers living at it and one organisation, and a shown main window whose modal dialogs are
// answered from the fixture's own queue.
class WizardPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder points at the temporary directory for the whole test; TearDown sets
        // it back once the database is closed.
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        // Every dictionary the database asks for is given the same bare root element, so opening
        // depends only on the temporary folder.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        // Both taxpayers below refer to ID_ADRES 1, so this row, the first in a fresh table, is
        // expected to get that id.
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        // The PESEL is stored in PESEL_NIP as well; the forms later show it as the taxpayer's
        // identifier, and NIP-7 leaves its NIP cell empty.
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalski', 'Jan', '80010112345', '80010112345', '1980-01-01', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        // The second taxpayer is only picked as the spouse in the joint walk; the other tests pick
        // Kowalski alone.
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalska', 'Anna', '82020254321', '82020254321', '1982-02-02', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        // The 1% step types the short number 12345 and expects this name, and the PIT-37 then
        // shows the full KRS typed here.
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_OPP (NAZWA, KRS) VALUES ('Fundacja Pomocy', '0000012345')"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        // Dialogs opened through Modal go to the fixture's queue, so pickPerson can push an answer
        // before the click that opens the taxpayer list.
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        // A fixed size keeps the steps' layout and the screenshots the same on each run.
        window->resize(1180, 780);
        window->show();
        // The window is made active and exposed before any test clicks, so mouse clicks and focus
        // changes reach its widgets.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes first, and its pending events are run, while the services and the
        // database it was built on still exist.
        window.reset();
        QApplication::processEvents();
        services.reset();
        // The database is closed before the program folder is reset, so it never works in a folder
        // other than its own.
        db->Close();
        SetProgramFolder(QString());
    }

    // The wizard host behind the main window; the helpers below reach the steps and the form list
    // through it.
    TfrmKreator* host() const { return window->WizardHost(); }
    template <class T>
    T* current() const
    {
        // Null when there is no host or when the current step is of another type, which is how the
        // tests check which step is showing.
        return host() ? qobject_cast<T*>(host()->Steps().GetCurrentStep()) : nullptr;
    }
    TQvrReport* form(TFormKind kind, std::uint8_t person = 1) const
    {
        // Person 1 is the taxpayer and 2 the spouse, as the spouse's card shows; a form absent
        // from the list gives null, which the tests use to see a form made or removed.
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, person);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    // Both read the PIT-37 without checks, so they are only called once that form exists and the
    // cell name is one of its cells.
    double cell(const QString& name) const { return form(FormKind::PIT37)->FindCell(name)->GetValueAsFloat(); }
    QString text(const QString& name) const { return form(FormKind::PIT37)->FindCell(name)->GetValueAsString(); }

    // Next and Back in the footer; the host's timer would have enabled them.
    void next()
    {
        host()->UpdateActions();
        // The click lands at (5, 5) inside the button; events are processed after it so the step
        // change has happened before the test asks for the current step.
        QTest::mouseClick(window->btnDalej, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    void back()
    {
        host()->UpdateActions();
        QTest::mouseClick(window->btnWstecz, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    static void clickBox(QAbstractButton* box)
    {
        // The click falls near the left edge at half height, where the check indicator of a box or
        // radio button sits.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QApplication::processEvents();
    }
    void typeAmount(TTorvanComboFloat* combo, double amount)
    {
        // All the text is selected first so the typed amount replaces what the field held instead
        // of being added to it.
        combo->SpinEdit()->setFocus(Qt::TabFocusReason);
        combo->SpinEdit()->selectAll();
        // Two decimals with a comma, as a Polish user types them: 5757.60 goes in as "5757,60".
        QTest::keyClicks(combo->SpinEdit(), QString::number(amount, 'f', 2).replace(u'.', u','));
        // The focus then leaves the field for btnNowy, as a user's Tab would take it away.
        window->btnNowy->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The person of that surname picked in the records' list.
    void pickPerson(QAbstractButton* listButton, const QString& surname)
    {
        // The answer is queued before the click, because the list opens as a modal dialog during
        // the click and this answer is what picks the row and confirms it.
        modal.answers.push_back([surname](QDialog& w) {
            auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
            // FindRow looks the row up by surname, so the two taxpayers must keep different
            // surnames.
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWISKO"), surname));
            list.btnZatwierdz->click();
        });
        listButton->click();
        QApplication::processEvents();
    }
    void screenshot(const QString& name)
    {
        QApplication::processEvents();
        // Each image goes into the wizard_path artefact folder under the given name; events are
        // processed first so the last change is painted.
        const QString dir = zen::test::artefactDir(QStringLiteral("wizard_path"));
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // From the wizard tile through the taxpayer's income sources.
    void startWizard(bool joint, int taxpayerCards, int spouseCards, bool shots = false)
    {
        // The new-set tile opens the wizard on its start step; the active declarations tile used
        // by other tests starts at the taxpayer choice.
        QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_NE(current<TfmKreatorKrok_Kreator>(), nullptr);
        if (shots)
            screenshot(QStringLiteral("01_start"));
        next();
        auto* method = current<TfmKreatorKrok_SposobOpodatkowania>();
        ASSERT_NE(method, nullptr);
        EXPECT_TRUE(method->sposob[1]->isChecked()) << "a new set files individually";
        if (joint)
            clickBox(method->sposob[2]);
        if (shots)
            screenshot(QStringLiteral("02_method"));
        next();
        auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
        ASSERT_NE(taxpayer, nullptr);
        // The step reports incomplete until a taxpayer is picked, and for a joint return until the
        // spouse is picked too.
        EXPECT_FALSE(taxpayer->IsComplete()) << "Next waits for a taxpayer";
        pickPerson(taxpayer->btnListaPodatnik, QStringLiteral("Kowalski"));
        EXPECT_EQ(taxpayer->lblNazwaPodatnika->text(), QStringLiteral("Jan Kowalski"));
        if (joint) {
            EXPECT_FALSE(taxpayer->IsComplete()) << "a joint return waits for the spouse";
            pickPerson(taxpayer->btnListaMalzonek, QStringLiteral("Kowalska"));
            EXPECT_EQ(taxpayer->lblNazwaMalzonka->text(), QStringLiteral("Anna Kowalska"));
        }
        EXPECT_TRUE(taxpayer->IsComplete());
        if (shots)
            screenshot(QStringLiteral("03_taxpayer"));
        next();
        auto* sources = current<TfmKreatorKrok_ZrodlaPrzychodow>();
        ASSERT_NE(sources, nullptr);
        // The sources step is incomplete while no source is counted.
        EXPECT_FALSE(sources->IsComplete());
        // The number of PIT-11 cards decides how many card steps follow: two give the steps keyed
        // _0_1_0 and _0_1_1.
        sources->Answers.pit11->setValue(taxpayerCards);
        if (shots)
            screenshot(QStringLiteral("04_sources"));
        next();
        // Only a joint return has the spouse's sources step, which takes the spouse's number of
        // cards.
        if (joint) {
            auto* spouse = current<TfmKreatorKrok_ZrodlaPrzychodowMalzonka>();
            ASSERT_NE(spouse, nullptr);
            spouse->Answers.pit11->setValue(spouseCards);
            if (shots)
                screenshot(QStringLiteral("05_spouse_sources"));
            next();
        }
    }
    // A null card fails the test here before any field is reached.
    void fillCard(TfmKreatorKrok_Pit11* card, const Pit11Amounts& a)
    {
        ASSERT_NE(card, nullptr);
        typeAmount(card->Field(QStringLiteral("praca_przychod")), a.revenue);
        typeAmount(card->Field(QStringLiteral("praca_koszty")), a.costs);
        typeAmount(card->Field(QStringLiteral("praca_zaliczka")), a.advance);
        typeAmount(card->Field(QStringLiteral("skladki_spoleczne")), a.social);
        typeAmount(card->Field(QStringLiteral("skladki_zdrowotne")), a.health);
    }
    // From the purpose of filing through the 1% step to the end.
    void finishPath(bool shots, const QString& firstShot)
    {
        auto* purpose = current<TfmKreatorKrok_CelZlozeniaZeznania>();
        ASSERT_NE(purpose, nullptr);
        // On this walk the purpose of filing for PIT-36/37 is already ticked and headed for the
        // PIT-37 made by the cards.
        EXPECT_TRUE(purpose->PurposeOf(QStringLiteral("pit36_37")).filing->isChecked());
        EXPECT_EQ(purpose->PurposeOf(QStringLiteral("pit36_37")).heading->text(), QStringLiteral("Dla PIT-37:"));
        if (shots)
            screenshot(firstShot + QStringLiteral("_purpose"));
        next();
        // No relief is claimed on this walk.
        ASSERT_EQ(host()->Steps().GetCurrentStepName(), QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen"));
        // One Next from the relief sources lands on the surcharges step, so the summary step
        // listed between them in the path is passed without being shown.
        next();
        // The surcharges and the art. 45 ust. 3c income ask nothing of this walk.
        EXPECT_EQ(host()->Steps().GetCurrentStepName(), QStringLiteral("fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu"));
        next();
        EXPECT_EQ(host()->Steps().GetCurrentStepName(), QStringLiteral("fmKreatorKrok_InformacjaDochodyArt45Ust3c"));
        next();
        // The registration forms and the annexes ask nothing of this walk.
        auto* registration = current<TfmKreatorKrok_FormularzeZgloszeniowe>();
        ASSERT_NE(registration, nullptr);
        // The certificate panel of the registration step is expected to be shown on this walk.
        EXPECT_FALSE(registration->pan_certyfikat->isHidden());
        if (shots)
            screenshot(firstShot + QStringLiteral("_registration_forms"));
        next();
        auto* annexes = current<TfmKreatorKrok_InformacjeOZalacznikach>();
        ASSERT_NE(annexes, nullptr);
        EXPECT_EQ(annexes->pitD[TfmKreatorKrok_InformacjeOZalacznikach::Pit36_37PitD].heading->text(),
                  QStringLiteral("Podaj informacje dotyczące załącznika PIT-D dla PIT-37"));
        if (shots)
            screenshot(firstShot + QStringLiteral("_annexes"));
        next();
        auto* onePercent = current<TfmKreatorKrok_1ProcPodatku>();
        ASSERT_NE(onePercent, nullptr);
        // The caption names the form the 1% goes to.
        EXPECT_EQ(onePercent->GetStepCaption(), QStringLiteral("1% podatku dla PIT-37"));
        // Only the short number is typed; RefreshAmountAndName then finds the organisation's name,
        // and the PIT-37 later shows the stored KRS 0000012345.
        onePercent->kom_organizacja->SetValue(QStringLiteral("12345"));
        // The purpose is typed into the combo's edit text and the consent box ticked, so both
        // reach the PIT-37's cells.
        onePercent->kom_cel->setEditText(QStringLiteral("leczenie Ani"));
        onePercent->kom_zgoda->setChecked(true);
        onePercent->RefreshAmountAndName();
        EXPECT_EQ(onePercent->ster_nazwa_organizacji->text(), QStringLiteral("Fundacja Pomocy"));
        if (shots)
            screenshot(firstShot + QStringLiteral("_one_percent"));
        next();
        // The end step is the last of the path; one more Next from it shows the forms tab.
        ASSERT_NE(current<TfmKreatorKrok_Koniec>(), nullptr);
        if (shots)
            screenshot(firstShot + QStringLiteral("_end"));
    }

    // Every cell of the PIT-37 by name, as text.
    std::map<QString, QString> pit37Cells() const { return cellsOf(*form(FormKind::PIT37)); }
    static std::map<QString, QString> cellsOf(TQvrReport& report)
    {
        std::map<QString, QString> out;
        // Footer cells are left out, so two maps compare only the other cells; each is keyed by
        // cell name with its value as text.
        for (TQvrCustomCell* c : report.CellList())
            if (c->ValueKind != TQvrValueKind::Footer)
                out[c->Name()] = c->GetValueAsString();
        return out;
    }

    void saveAndReopen(const QString& name)
    {
        // The set is stored under the given name and opened again by the shared walk helper,
        // driven through the same modal queue.
        shelltest::WizardWalk(*window, modal).saveAndReopen(name);
    }
    // Walks an opened set with Next until the end step, and on to the forms.
    void walkToTheForms()
    {
        // At most 20 Nexts, more than the 17 steps of the longest path shown here, so a walk that
        // never reaches the end step fails at the ASSERT instead of looping.
        for (int guard = 0; guard < 20 && !current<TfmKreatorKrok_Koniec>(); ++guard)
            next();
        ASSERT_NE(current<TfmKreatorKrok_Koniec>(), nullptr);
        // Next on the end step leaves the wizard for the forms tab.
        next();
        ASSERT_TRUE(host()->FormsTabActive());
    }

    // Holds the program folder and database files; members are destroyed in reverse order, so the
    // window goes before the modal queue, the services and the database.
    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    // Holds the queued answers pushed by pickPerson and the list of dialogs shown, which a test
    // checks is empty.
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

// The same amounts typed straight into a PIT-37 of a set of the active
// declarations: what the calculation gives the form the user fills himself.
std::map<QString, double> typedPit37(const zen::test::TypedAmounts& amounts, int filingMethod)
{
    // A set with a PIT-37 alone, outside the wizard, so only the typed amounts and the filing
    // method feed its calculation.
    zen::test::CalcSet set;
    set.addPit37();
    // The filing method is the box number: 1 for the individual walk, 2 for the joint one.
    set.tickFilingMethod(filingMethod);
    zen::test::TypeAmounts(set.pit37(), amounts);
    std::map<QString, double> out;
    // Only calculated cells are collected, because those are what the two ways of filling must
    // agree on; typed and identity cells differ between them.
    for (TQvrCustomCell* c : set.pit37().CellList())
        if (c->CellType == etCalculated)
            out[c->Name()] = c->GetValueAsFloat();
    return out;
}

void expectCalculatedCellsEqual(TQvrReport& walked, const std::map<QString, double>& typed)
{
    // The count guards against a map that matches because it holds almost nothing: fewer than 21
    // compared cells fail the test.
    int compared = 0;
    for (const auto& [name, value] : typed) {
        // The 1% amount and organisation come from the 1% step only.
        if (name.contains(QLatin1String("procent")))
            continue;
        // A cell name missing from the walked form would be dereferenced here, so both forms must
        // share their cell names.
        EXPECT_DOUBLE_EQ(walked.FindCell(name)->GetValueAsFloat(), value) << name.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

} // namespace

// A single employee with two PIT-11: the path is built from the answers,
// the cards' amounts and the employment costs reach the PIT-37, whose
// calculated cells are those of the same amounts typed into the form; the
// saved set opened again walks to the same end.
TEST_F(WizardPath, ASingleEmployeeWithTwoPit11)
{
    // One taxpayer, two PIT-11 cards, no spouse.
    startWizard(false, 2, 0);
    auto* first = current<TfmKreatorKrok_Pit11>();
    ASSERT_NE(first, nullptr);
    // The PIT-37 already exists on the first card step, before any amount is typed, and no PIT-36
    // is made beside it.
    ASSERT_NE(form(FormKind::PIT37), nullptr) << "two PIT-11 make a PIT-37";
    EXPECT_EQ(form(FormKind::PIT36), nullptr);
    EXPECT_EQ(first->GetStepCaption(), QStringLiteral("Przepisz PIT-11"));
    // The names of the path, in its order.
    QStringList path;
    // The whole path built from the answers, by step key; each key ends in three numbers, and the
    // card steps differ only in the last one.
    for (TwzfmKreatorKrok* s : host()->Steps().Steps())
        path << s->GetStepKey();
    EXPECT_EQ(path, QStringList({"fmKreatorKrok_Kreator_0_0_0", "fmKreatorKrok_SposobOpodatkowania_0_0_0",
                                 "fmKreatorKrok_WyborPodatnika_0_0_0", "fmKreatorKrok_ZrodlaPrzychodow_0_1_0",
                                 "fmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie_0_0_0",
                                 "fmKreatorKrok_Pit11_0_1_0", "fmKreatorKrok_Pit11_0_1_1",
                                 "fmKreatorKrok_KontrolaKosztowUP_0_1_0", "fmKreatorKrok_CelZlozeniaZeznania_0_0_0",
                                 "fmKreatorKrok_ZrodlaUlgOdliczen_0_0_0",
                                 "fmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie_0_0_0",
                                 "fmKreatorKrok_DoliczeniaDoPodatkuRyczaltu_0_0_0",
                                 "fmKreatorKrok_InformacjaDochodyArt45Ust3c_0_0_0",
                                 "fmKreatorKrok_FormularzeZgloszeniowe_0_0_0",
                                 "fmKreatorKrok_InformacjeOZalacznikach_0_0_0", "fmKreatorKrok_1ProcPodatku_3_0_0",
                                 "fmKreatorKrok_Koniec_0_0_0"}));

    // First card: 42,000 revenue, 1,335 costs, 3,100 advance, then the social and health
    // contributions.
    fillCard(first, {42000, 1335, 3100, 5757.60, 3261.69});
    next();
    auto* second = current<TfmKreatorKrok_Pit11>();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetStepCaption(), QStringLiteral("Przepisz PIT-11 (2)"));
    fillCard(second, {12000, 445, 700, 1645.20, 931.91});
    // While the second card is still showing, the PIT-37 revenue already sums both cards: 42,000 +
    // 12,000 = 54,000.
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 54000);
    next();

    auto* costs = current<TfmKreatorKrok_KontrolaKosztowUP>();
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(costs->GetStepCaption(), QStringLiteral("Kontrola kosztów"));
    // The step sums the cards' costs, 1,335 + 445 = 1,780, before choosing what goes on.
    EXPECT_DOUBLE_EQ(costs->kre_KontrolaKosztowUP_ster_suma_kosztow->value(), 1780);
    // One employment relationship at a time: the yearly limit.
    EXPECT_DOUBLE_EQ(costs->kre_KontrolaKosztowUP_ster_koszty_wynikowe->value(), 1335);
    clickBox(costs->kre_KontrolaKosztowUP_ster_z_wielu_stosunkow);
    // With several relationships ticked the result becomes 2,002.05, the value the PIT-37 must get
    // below.
    EXPECT_DOUBLE_EQ(costs->kre_KontrolaKosztowUP_ster_koszty_wynikowe->value(), 2002.05);
    next();
    // The PIT-37 takes the step's result, not the 1,780 typed on the cards.
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_koszt_praca), 2002.05);
    finishPath(false, QString());

    auto* end = current<TfmKreatorKrok_Koniec>();
    EXPECT_EQ(end->kre_Koniec_ster_lista_deklaracji->text(), QStringLiteral("PIT-37"));
    // The end step's totals are read from the PIT-37's income, overpayment and amount-to-pay
    // cells.
    EXPECT_DOUBLE_EQ(end->kre_Koniec_ster_suma_dochodu->value(), cell(kom_pit37_dochod_po_odliczeniach));
    EXPECT_DOUBLE_EQ(end->kre_Koniec_ster_suma_do_zwrotu->value(), cell(kom_pit37_nadplata));
    EXPECT_DOUBLE_EQ(end->kre_Koniec_ster_suma_do_zaplaty->value(), cell(kom_pit37_do_zaplaty));
    // At least one of refund or payment is above zero, so the equalities above were not met by two
    // empty totals.
    EXPECT_GT(end->kre_Koniec_ster_suma_do_zwrotu->value() + end->kre_Koniec_ster_suma_do_zaplaty->value(), 0);
    // Only the closing words of the information text are checked.
    EXPECT_TRUE(end->kre_Koniec_lab_info1->text().endsWith(QStringLiteral("kwietnia 2018.")));
    // Next is the button the end step names, in the template window's
    // finish look; a step back it is "Dalej" again.
    EXPECT_EQ(window->btnDalej->caption(), QStringLiteral("Złóż deklarację"));
    // Two spare buttons are given the looks of the template window's finish and next buttons, so
    // the footer button can be compared with each.
    TTorvanButton finishLook, nextLook;
    LendButtonLook(finishLook, QStringLiteral("btnWzorZloz"));
    LendButtonLook(nextLook, QStringLiteral("btnWzorDalej"));
    EXPECT_EQ(window->btnDalej->face(), finishLook.faceColour());
    // The two looks differ, so the face checks around it tell finish from next.
    EXPECT_NE(finishLook.faceColour(), nextLook.faceColour());
    screenshot(QStringLiteral("end_step_finish"));
    // Back from the end step turns the caption and face back to those of next, and Next brings the
    // finish look back.
    back();
    EXPECT_EQ(window->btnDalej->caption(), QStringLiteral("Dalej"));
    EXPECT_EQ(window->btnDalej->face(), nextLook.faceColour());
    next();
    ASSERT_NE(current<TfmKreatorKrok_Koniec>(), nullptr);
    EXPECT_EQ(window->btnDalej->caption(), QStringLiteral("Złóż deklarację"));

    // What the wizard wrote besides the amounts; the identity comes with
    // the form shown on the forms tab.
    next();
    // The forms tab is active after the finish button; the identity cells are read only now.
    ASSERT_TRUE(host()->FormsTabActive());
    EXPECT_EQ(text(kom_pit37_nazwisko_podatnik), QStringLiteral("Kowalski"));
    EXPECT_EQ(text(kom_pit37_NIP_PESEL_podatnik), QStringLiteral("80010112345"));
    // The first method box means individual filing and the first purpose box the return as filed.
    EXPECT_TRUE(form(FormKind::PIT37)->FindCell(kom_pit37_sposob_1)->GetValueAsBoolean());
    EXPECT_TRUE(form(FormKind::PIT37)->FindCell(kom_pit37_cel_1)->GetValueAsBoolean());
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000012345"));
    EXPECT_EQ(text(kom_pit37_cel), QStringLiteral("leczenie Ani"));

    // The typed amounts are the cards' sums: advances 3,100 + 700 = 3,800, social 5,757.60 +
    // 1,645.20 = 7,402.80, health 3,261.69 + 931.91 = 4,193.60, with the costs from the cost step
    // and filing method 1.
    expectCalculatedCellsEqual(*form(FormKind::PIT37),
                               typedPit37({{kom_pit37_doch_przych_praca, 54000},
                                           {kom_pit37_doch_koszt_praca, 2002.05},
                                           {kom_pit37_doch_zaliczka_praca, 3800},
                                           {kom_pit37_ub_spol, 7402.80},
                                           {kom_pit37_ub_zdr, 4193.60}},
                                          1));

    // All PIT-37 cells as text before saving; after opening and walking again every one must
    // match.
    const std::map<QString, QString> before = pit37Cells();
    saveAndReopen(QStringLiteral("Kowalski 2017"));
    walkToTheForms();
    EXPECT_EQ(pit37Cells(), before);
}

// A married couple filing jointly, each with a PIT-11: both persons' cards
// and cost steps, the spouse's columns of the joint PIT-37, and the set
// opened again walks to the same end. Screenshots of every step.
TEST_F(WizardPath, AMarriedCoupleFilingJointly)
{
    // Joint filing with one card each, taking screenshots of every step.
    startWizard(true, 1, 1, true);
    // Choosing the joint return sets the global malzonek_wybr flag in the wizard's data.
    EXPECT_TRUE(host()->Data().GetGlobalNode()->GetBool(QStringLiteral("malzonek_wybr")));
    auto* taxpayerCard = current<TfmKreatorKrok_Pit11>();
    ASSERT_NE(taxpayerCard, nullptr);
    // The captions tell the two persons' card steps apart: "pod." for the taxpayer, "małż." for
    // the spouse.
    EXPECT_EQ(taxpayerCard->GetStepCaption(), QStringLiteral("Przepisz PIT-11 pod."));
    fillCard(taxpayerCard, {60000, 1335, 4300, 8226, 4659.56});
    screenshot(QStringLiteral("06_pit11_taxpayer"));
    next();
    // Each person's cost step comes right after that person's card, so the taxpayer's card and
    // costs come before the spouse's.
    auto* taxpayerCosts = current<TfmKreatorKrok_KontrolaKosztowUP>();
    ASSERT_NE(taxpayerCosts, nullptr);
    EXPECT_EQ(taxpayerCosts->GetStepCaption(), QStringLiteral("Kontrola kosztów podatnika"));
    screenshot(QStringLiteral("07_costs_taxpayer"));
    next();
    auto* spouseCard = current<TfmKreatorKrok_Pit11>();
    ASSERT_NE(spouseCard, nullptr);
    // The second card belongs to person 2, the spouse.
    EXPECT_EQ(spouseCard->Person, 2);
    EXPECT_EQ(spouseCard->GetStepCaption(), QStringLiteral("Przepisz PIT-11 małż."));
    fillCard(spouseCard, {30000, 1335, 1900, 4113, 2329.78});
    screenshot(QStringLiteral("08_pit11_spouse"));
    next();
    auto* spouseCosts = current<TfmKreatorKrok_KontrolaKosztowUP>();
    ASSERT_NE(spouseCosts, nullptr);
    EXPECT_EQ(spouseCosts->GetStepCaption(), QStringLiteral("Kontrola kosztów małżonka"));
    // Ticking the commuting box changes the spouse's resulting costs from the 1,335 typed on the
    // card to 1,668.72.
    clickBox(spouseCosts->kre_KontrolaKosztowUP_ster_dojazdy);
    EXPECT_DOUBLE_EQ(spouseCosts->kre_KontrolaKosztowUP_ster_koszty_wynikowe->value(), 1668.72);
    screenshot(QStringLiteral("09_costs_spouse"));
    next();
    finishPath(true, QStringLiteral("10"));

    // The taxpayer's and the spouse's amounts land in separate PIT-37 columns, and the second
    // method box marks the joint return.
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 60000);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca_malz), 30000);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_koszt_praca_malz), 1668.72);
    EXPECT_TRUE(form(FormKind::PIT37)->FindCell(kom_pit37_sposob_2)->GetValueAsBoolean());
    next();
    ASSERT_TRUE(host()->FormsTabActive());
    screenshot(QStringLiteral("11_forms"));
    EXPECT_EQ(text(kom_pit37_nazwisko_malzonek), QStringLiteral("Kowalska"));
    // The taxpayer's costs stay the card's 1,335, since nothing was ticked on the taxpayer's cost
    // step; the spouse's are the 1,668.72 from the step, and the filing method is 2.
    expectCalculatedCellsEqual(*form(FormKind::PIT37),
                               typedPit37({{kom_pit37_doch_przych_praca, 60000},
                                           {kom_pit37_doch_koszt_praca, 1335},
                                           {kom_pit37_doch_zaliczka_praca, 4300},
                                           {kom_pit37_ub_spol, 8226},
                                           {kom_pit37_ub_zdr, 4659.56},
                                           {kom_pit37_doch_przych_praca_malz, 30000},
                                           {kom_pit37_doch_koszt_praca_malz, 1668.72},
                                           {kom_pit37_doch_zaliczka_praca_malz, 1900},
                                           {kom_pit37_ub_spol_malz, 4113},
                                           {kom_pit37_ub_zdr_malz, 2329.78}},
                                          2));

    // The joint set is stored under its own name and must give the same cells when walked again.
    const std::map<QString, QString> before = pit37Cells();
    saveAndReopen(QStringLiteral("Kowalscy 2017"));
    walkToTheForms();
    EXPECT_EQ(pit37Cells(), before);
}

// Values typed on a step are found again after Next and Back.
TEST_F(WizardPath, BackFindsTheAnswersAgain)
{
    // One card is enough: typing it, going back to the sources step and forward again must keep
    // both steps' answers.
    startWizard(false, 1, 0);
    auto* card = current<TfmKreatorKrok_Pit11>();
    fillCard(card, {1000, 100, 50, 0, 0});
    back();
    auto* sources = current<TfmKreatorKrok_ZrodlaPrzychodow>();
    ASSERT_NE(sources, nullptr);
    // Back shows the sources step again with its count of one card.
    EXPECT_EQ(sources->Answers.pit11->value(), 1);
    next();
    // The card is fetched again rather than the old pointer reused, since after Back and Next the
    // step showing may be another object.
    card = current<TfmKreatorKrok_Pit11>();
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->Field(QStringLiteral("praca_przychod"))->Value(), 1000);
    // The card's income is revenue less costs: 1,000 - 100 = 900.
    EXPECT_DOUBLE_EQ(card->Income(QStringLiteral("praca_dochod"))->value(), 900);
}

// The active declarations from the main window's tile: the taxpayer picked,
// PIT-37 ticked with two PIT/O copies, one copy taken away again; the form
// list follows every click, and the PIT-37 carries the taxpayer's identity,
// address and office.
TEST_F(WizardPath, TheActiveDeclarationsTickFormsAndAnnexes)
{
    // The active declarations tile opens straight on the taxpayer choice, without the start and
    // method steps.
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
    ASSERT_NE(taxpayer, nullptr);
    EXPECT_TRUE(taxpayer->cbMalzonek->isVisible()) << "the joint return is ticked here";
    // The spouse's list first: the taxpayer must be chosen before.
    services->messages.answers = {1};
    taxpayer->btnListaMalzonek->click();
    EXPECT_EQ(services->messages.texts(), QStringList({QStringLiteral(
                                              "Najpierw wybierz podatnika, klikając powyżej\r\nw danych podatnika przycisk "
                                              "LISTA PODATNIKÓW")}));
    // Only the message appears; no taxpayer list dialog is opened.
    EXPECT_TRUE(modal.shown.isEmpty());
    pickPerson(taxpayer->btnListaPodatnik, QStringLiteral("Kowalski"));
    screenshot(QStringLiteral("active_01_taxpayer"));
    next();

    auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
    ASSERT_NE(choice, nullptr);
    TDeklaracjeLista& forms = host()->Data().Forms();
    // The list holds no form until a box on the choice step is ticked.
    EXPECT_EQ(forms.Count(), 0);
    clickBox(choice->Box(QStringLiteral("cbPit37Podatnik")));
    ASSERT_NE(form(FormKind::PIT37), nullptr);
    // Ticking the PIT-37 shows the panel of its annexes.
    EXPECT_TRUE(choice->PanelNamed(QStringLiteral("pnlZalacznikiPit37Podatnik"))->isVisible());
    EXPECT_FALSE(choice->Box(QStringLiteral("cbZalPit37PodatnikPit2K"))->isEnabled()) << "PIT/2K hangs on PIT/D";

    clickBox(choice->Box(QStringLiteral("cbZalPit37PodatnikPitO")));
    QSpinBox* copies = choice->CountEdit(QStringLiteral("cbZalPit37PodatnikPitO"));
    ASSERT_NE(copies, nullptr);
    // Ticking an annex box starts its count edit at one copy; stepping up makes a second PIT/O in
    // the list.
    EXPECT_EQ(copies->value(), 1);
    copies->stepUp();
    // The annex counts are asked of the PIT-37's index in the list, looked up for the taxpayer.
    const int pit37 = forms.IndexOfForm(FormKind::PIT37, 1);
    EXPECT_EQ(forms.CountAnnexes(pit37, FormKind::PITO, 1), 2);
    screenshot(QStringLiteral("active_02_choice"));
    copies->stepDown();
    EXPECT_EQ(forms.CountAnnexes(pit37, FormKind::PITO, 1), 1);
    // Find looks up PIT/O of person 1, copy number 0; stepping down removes the second copy and
    // keeps that first one.
    EXPECT_GE(form(FormKind::PIT37)->Annexes()->Find(FormKind::PITO, 1, 0), 0) << "the first copy stays";

    // PIT-36 and PIT-37 exclude each other: ticking PIT-36 takes PIT-37 and
    // its annexes out of the list.
    clickBox(choice->Box(QStringLiteral("cbPit36Podatnik")));
    EXPECT_FALSE(choice->Box(QStringLiteral("cbPit37Podatnik"))->isChecked());
    EXPECT_FALSE(choice->Box(QStringLiteral("cbZalPit37PodatnikPitO"))->isChecked());
    EXPECT_EQ(form(FormKind::PIT37), nullptr);
    EXPECT_NE(form(FormKind::PIT36), nullptr);
    // PIT-36 is unticked, then PIT-37 and its PIT/O ticked again, so the PIT-37 is made anew.
    clickBox(choice->Box(QStringLiteral("cbPit36Podatnik")));
    clickBox(choice->Box(QStringLiteral("cbPit37Podatnik")));
    clickBox(choice->Box(QStringLiteral("cbZalPit37PodatnikPitO")));
    ASSERT_NE(form(FormKind::PIT37), nullptr);
    EXPECT_EQ(forms.CountAnnexes(forms.IndexOfForm(FormKind::PIT37, 1), FormKind::PITO, 1), 1)
        << "the count edit kept its value";

    next();
    // Next from the choice step leads straight to the forms tab.
    ASSERT_TRUE(host()->FormsTabActive());
    screenshot(QStringLiteral("active_03_forms"));
    EXPECT_EQ(text(kom_pit37_nazwisko_podatnik), QStringLiteral("Kowalski"));
    EXPECT_EQ(text(kom_pit37_imie_podatnik), QStringLiteral("Jan"));
    EXPECT_EQ(text(kom_pit37_NIP_PESEL_podatnik), QStringLiteral("80010112345"));
    // The address and the tax office come from the records row picked, through its ID_ADRES.
    EXPECT_EQ(text(kom_pit37_miasto_podatnik), QStringLiteral("Kraków"));
    EXPECT_EQ(text(kom_pit37_ulica_podatnik), QStringLiteral("Długa"));
    EXPECT_EQ(text(kom_pit37_kod_poczt_podatnik), QStringLiteral("31-147"));
    EXPECT_EQ(text(kom_pit37_urzad), QStringLiteral("Pierwszy Urząd Skarbowy Kraków"));

    // Unticking the main box takes the form with its annexes; the annex box
    // stays ticked and comes back with the form.
    host()->ShowWizardTab();
    clickBox(choice->Box(QStringLiteral("cbPit37Podatnik")));
    EXPECT_EQ(forms.Count(), 0);
    EXPECT_TRUE(choice->Box(QStringLiteral("cbZalPit37PodatnikPitO"))->isChecked());
    clickBox(choice->Box(QStringLiteral("cbPit37Podatnik")));
    // The PIT-37 comes back with one PIT/O, because the annex box kept its tick.
    EXPECT_EQ(forms.CountAnnexes(forms.IndexOfForm(FormKind::PIT37, 1), FormKind::PITO, 1), 1);
}

// The registration forms and the explanations from the active declarations:
// NIP-7 and ZAP-3 ticked as forms, ORD-ZU and CFR-1 as annexes of the PIT-37.
// Each header shows the taxpayer picked from the records (a PESEL: ZAP-3
// shows it, NIP-7 has no NIP to show), and what the user types on ZAP-3 is
// there again after the set was saved and opened.
TEST_F(WizardPath, TheActiveDeclarationsReachTheRegistrationFormsAndExplanations)
{
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
    ASSERT_NE(taxpayer, nullptr);
    pickPerson(taxpayer->btnListaPodatnik, QStringLiteral("Kowalski"));
    next();
    auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
    ASSERT_NE(choice, nullptr);
    // Both registration panels are shown before anything is ticked.
    EXPECT_TRUE(choice->PanelNamed(QStringLiteral("pnlNip7"))->isVisible());
    EXPECT_TRUE(choice->PanelNamed(QStringLiteral("pnlZap3"))->isVisible());
    // NIP-7 and ZAP-3 are ticked as forms of their own, ORD-ZU and CFR-1 as annexes under the
    // taxpayer's PIT-37.
    for (const char* box : {"cbNip7", "cbZap3", "cbPit37Podatnik", "cbZalPit37PodatnikORDZU", "cbZalPit37PodatnikPitCFR1"})
        clickBox(choice->Box(QString::fromLatin1(box)));
    // Gives the first copy of an annex under the taxpayer's PIT-37, or null when there is no
    // PIT-37 or no such annex.
    const auto annexOfPit37 = [this](TFormKind kind) -> TQvrReport* {
        TQvrReport* pit37 = form(FormKind::PIT37);
        const int i = pit37 ? pit37->Annexes()->Find(kind, 1, 0) : -1;
        return i < 0 ? nullptr : pit37->Annexes()->GetItem(i);
    };
    const auto value = [](TQvrReport* r, const cells::TCellName& cell) { return r->FindCell(cell)->GetValueAsString(); };
    // A failed ASSERT inside this lambda returns from the lambda only, so the test goes on after
    // it.
    const auto checkHeaders = [&] {
        TQvrReport* zap3 = form(FormKind::ZAP3);
        TQvrReport* nip7 = form(FormKind::NIP7);
        TQvrReport* ordZu = annexOfPit37(FormKind::ORDZU);
        ASSERT_NE(zap3, nullptr);
        ASSERT_NE(nip7, nullptr);
        ASSERT_NE(ordZu, nullptr);
        EXPECT_NE(annexOfPit37(FormKind::CFR1), nullptr);
        // ZAP-3 shows the PESEL and the address of the picked taxpayer.
        EXPECT_EQ(value(zap3, cells::ZAP3::kom_zap3_pesel), QStringLiteral("80010112345"));
        EXPECT_EQ(value(zap3, cells::ZAP3::kom_zap3_nazwisko), QStringLiteral("Kowalski"));
        EXPECT_EQ(value(zap3, cells::ZAP3::kom_zap3_ulica), QStringLiteral("Długa"));
        EXPECT_EQ(value(zap3, cells::ZAP3::kom_zap3_kodpocztowy), QStringLiteral("31-147"));
        EXPECT_EQ(value(nip7, cells::NIP7::kom_nip7_nazwisko_podatnik), QStringLiteral("Kowalski"));
        EXPECT_EQ(value(nip7, cells::NIP7::kom_nip7_nip), QString()) << "a PESEL is no NIP";
        // ORD-ZU, an annex, carries the same PESEL and first name as the forms.
        EXPECT_EQ(value(ordZu, cells::ORDZU::kom_ordzu_NIP_PESEL_podatnik), QStringLiteral("80010112345"));
        EXPECT_EQ(value(ordZu, cells::ORDZU::kom_ordzu_imie_podatnik), QStringLiteral("Jan"));
    };
    next();
    ASSERT_TRUE(host()->FormsTabActive());
    // The headers are checked once before saving and again after the set is opened.
    checkHeaders();
    // Typed, then stored with the set as the form editor stores a typed cell.
    zen::test::TypeText(*form(FormKind::ZAP3), cells::ZAP3::kom_zap3_telefon, QStringLiteral("123 456 789"));
    form(FormKind::ZAP3)->SaveData();
    screenshot(QStringLiteral("registration_forms"));

    saveAndReopen(QStringLiteral("Zgłoszenia"));
    // After opening, at most five Nexts lead to the forms tab, so a set that never gets there
    // fails at the ASSERT.
    for (int guard = 0; guard < 5 && !host()->FormsTabActive(); ++guard)
        next();
    ASSERT_TRUE(host()->FormsTabActive());
    checkHeaders();
    // The typed telephone number is still on the ZAP-3 of the opened set.
    EXPECT_EQ(value(form(FormKind::ZAP3), cells::ZAP3::kom_zap3_telefon), QStringLiteral("123 456 789"));
}

// PIT-36L, PIT-38 and PIT-39 ticked in the active declarations: each comes
// with its calculation and the taxpayer's identity, computes what is typed
// into it, and the set saved and opened again computes the same.
TEST_F(WizardPath, TheActiveDeclarationsMakeTheReturnsFiledAlone)
{
    namespace L = cells::PIT36L;
    namespace E = cells::PIT38;
    namespace N = cells::PIT39;
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
    ASSERT_NE(taxpayer, nullptr);
    pickPerson(taxpayer->btnListaPodatnik, QStringLiteral("Kowalski"));
    next();
    auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
    ASSERT_NE(choice, nullptr);
    // Three returns filed alone are ticked in one pass on the choice step.
    for (const char* box : { "cbPit36LPodatnik", "cbPit38Podatnik", "cbPit39Podatnik" })
        clickBox(choice->Box(QLatin1String(box)));
    for (const TFormKind kind : { FormKind::PIT36L, FormKind::PIT38, FormKind::PIT39 })
        ASSERT_NE(form(kind), nullptr) << FormDisplayNames[kind].toStdString();
    next();
    ASSERT_TRUE(host()->FormsTabActive());
    // The references stay valid while the set is open; after it is opened again the forms are
    // fetched anew.
    TQvrReport& pit36l = *form(FormKind::PIT36L);
    TQvrReport& pit38 = *form(FormKind::PIT38);
    TQvrReport& pit39 = *form(FormKind::PIT39);
    EXPECT_EQ(pit38.FindCell(E::kom_pit38_nazwisko_podatnik)->GetValueAsString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(pit39.FindCell(N::kom_pit39_miasto_podatnik)->GetValueAsString(), QStringLiteral("Kraków"));
    EXPECT_EQ(pit36l.FindCell(L::kom_pit36L_imie_podatnik)->GetValueAsString(), QStringLiteral("Jan"));
    // The PIT-36L is marked as the return as filed.
    EXPECT_TRUE(pit36l.FindCell(L::kom_pit36L_cel_1)->GetValueAsBoolean());

    // 19 % of 80,000 - 30,000 - 10,000 = 40,000 is 7,600; 19 % of 20,000 is
    // 3,800, with 500 a payer did not withhold 4,300 to pay; 19 % of 50,000
    // is 9,500. Each form is typed into as the user types into it, shown in the form
    // editor, which keeps what was typed when it is given another form.
    const std::pair<TQvrReport*, zen::test::TypedAmounts> typed[] = {
        { &pit36l, { { L::kom_pit36L_doch_przych_rolna, 80000 }, { L::kom_pit36L_doch_koszt_rolna, 30000 },
                     { L::kom_pit36L_ub_spol, 10000 } } },
        { &pit38, { { E::kom_pit38_przy_pit8c, 50000 }, { E::kom_pit38_koszt_pit8c, 30000 },
                    { E::kom_pit38_stawka_podatku, 19 }, { E::kom_pit38_podatek_art29_30_30a, 500 } } },
        { &pit39, { { N::kom_pit39_przychod, 300000 }, { N::kom_pit39_koszt, 250000 } } },
    };
    // Each form is shown in the editor before its amounts are typed, in the order of the array.
    for (const auto& [report, amounts] : typed) {
        host()->ShowReport(report);
        zen::test::TypeAmounts(*report, amounts);
    }
    screenshot(QStringLiteral("active_flat_forms"));
    // Each form's result cell is the worked figure given above its amounts.
    EXPECT_DOUBLE_EQ(pit36l.FindCell(L::kom_pit36L_podatek_nalezny)->GetValueAsFloat(), 7600);
    EXPECT_DOUBLE_EQ(pit38.FindCell(E::kom_pit38_do_zaplaty)->GetValueAsFloat(), 4300);
    EXPECT_DOUBLE_EQ(pit39.FindCell(N::kom_pit39_podatek_nalezny)->GetValueAsFloat(), 9500);

    // All cells of each form by name, taken before saving, so each must match after the set is
    // opened.
    std::map<TFormKind, std::map<QString, QString>> before;
    for (const TFormKind kind : { FormKind::PIT36L, FormKind::PIT38, FormKind::PIT39 })
        before[kind] = cellsOf(*form(kind));
    saveAndReopen(QStringLiteral("Kowalski 2017 kapitały"));
    for (int guard = 0; guard < 5 && !host()->FormsTabActive(); ++guard)
        next();
    ASSERT_TRUE(host()->FormsTabActive());
    for (const TFormKind kind : { FormKind::PIT36L, FormKind::PIT38, FormKind::PIT39 }) {
        ASSERT_NE(form(kind), nullptr) << FormDisplayNames[kind].toStdString();
        // Every form of the opened set must give the same cells as before.
        EXPECT_EQ(cellsOf(*form(kind)), before[kind]) << FormDisplayNames[kind].toStdString();
    }
}

// The business annexes ticked under the taxpayer's PIT-36 in the active
// declarations: each one the list makes comes with its template and its
// calculation, two copies of PIT/B are numbered among themselves and the
// PIT/Z sums them, and PIT/BR waits for a PIT/B.
TEST_F(WizardPath, TheActiveDeclarationsTickThePit36Annexes)
{
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
    ASSERT_NE(taxpayer, nullptr);
    pickPerson(taxpayer->btnListaPodatnik, QStringLiteral("Kowalski"));
    next();
    auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
    ASSERT_NE(choice, nullptr);
    TDeklaracjeLista& forms = host()->Data().Forms();
    clickBox(choice->Box(QStringLiteral("cbPit36Podatnik")));
    ASSERT_NE(form(FormKind::PIT36), nullptr);
    // PIT/BR stays disabled until a PIT/B is ticked.
    EXPECT_FALSE(choice->Box(QStringLiteral("cbZalPit36PodatnikPitBR"))->isEnabled()) << "PIT/BR hangs on PIT/B";
    clickBox(choice->Box(QStringLiteral("cbZalPit36PodatnikPitB")));
    // Stepping the PIT/B count up makes two copies.
    choice->CountEdit(QStringLiteral("cbZalPit36PodatnikPitB"))->stepUp();
    // Box names are built from the common prefix and the annex's name; PIT/BR can be ticked now
    // because a PIT/B is.
    for (const char* box : { "PitZ", "PitZG", "PitM", "PitBR", "PitDS", "SSER" })
        clickBox(choice->Box(QStringLiteral("cbZalPit36Podatnik") + QLatin1String(box)));
    const int pit36 = forms.IndexOfForm(FormKind::PIT36, 1);
    // Two PIT/B copies and one of each other annex hang under the taxpayer's PIT-36.
    EXPECT_EQ(forms.CountAnnexes(pit36, FormKind::PITB, 1), 2);
    for (const TFormKind kind : { FormKind::PITZ, FormKind::PITZG, FormKind::PITM, FormKind::PITBR, FormKind::PITDS,
                                  FormKind::SSER })
        EXPECT_EQ(forms.CountAnnexes(pit36, kind, 1), 1) << FormDisplayNames[kind].toStdString();
    screenshot(QStringLiteral("active_04_pit36_annexes"));
    next();
    ASSERT_TRUE(host()->FormsTabActive());

    TQvrReport& main = *form(FormKind::PIT36);
    // Looks up an annex copy by number with no check, so it is only used for annexes the counts
    // above prove present.
    auto annex = [&](TFormKind kind, int number = 0) -> TQvrReport& {
        return *main.Annexes()->GetItem(main.Annexes()->Find(kind, 1, number));
    };
    // The first PIT/B has income 50,000 - 20,000 = 30,000; the second a loss of 10,000 - 8,000 =
    // 2,000.
    zen::test::TypeAmounts(annex(FormKind::PITB, 0), { { cells::PITB::kom_pitB_dzial_1_przychod, 50000 },
                                                        { cells::PITB::kom_pitB_dzial_1_koszt, 20000 } });
    zen::test::TypeAmounts(annex(FormKind::PITB, 1), { { cells::PITB::kom_pitB_dzial_1_przychod, 8000 },
                                                        { cells::PITB::kom_pitB_dzial_1_koszt, 10000 } });
    // The second copy holds the count of PIT/B annexes, two.
    EXPECT_EQ(annex(FormKind::PITB, 1).FindCell(cells::PITB::kom_pitB_ile_zalacznikow)->GetValueAsInteger(), 2);
    EXPECT_EQ(annex(FormKind::PITB, 0).FindCell(cells::PITB::kom_pitB_nazwisko_podatnik)->GetValueAsString(),
              QStringLiteral("Kowalski"));
    // The income of the first and the loss of the second, each summed apart.
    EXPECT_DOUBLE_EQ(annex(FormKind::PITZ).FindCell(cells::PITZ::kom_pitZ_dochod_c1)->GetValueAsFloat(), 30000);
    EXPECT_DOUBLE_EQ(annex(FormKind::PITZ).FindCell(cells::PITZ::kom_pitZ_strata_c1)->GetValueAsFloat(), 2000);
    EXPECT_DOUBLE_EQ(annex(FormKind::PITZ).FindCell(cells::PITZ::kom_pitZ_przych_lacznie)->GetValueAsFloat(), 58000);
    // Of the 40,000 typed, the amount to deduct comes out limited to 30,000.
    zen::test::TypeAmount(annex(FormKind::PITBR), cells::PITBR::kom_pitBR_koszty_kwa_26eust8, 40000);
    EXPECT_DOUBLE_EQ(
        annex(FormKind::PITBR).FindCell(cells::PITBR::kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona)->GetValueAsFloat(),
        30000);
    // PIT/M, an annex without amounts typed, still carries the taxpayer's PESEL.
    EXPECT_EQ(annex(FormKind::PITM).FindCell(cells::PITM::kom_pitM_NIP_PESEL_podatnik)->GetValueAsString(),
              QStringLiteral("80010112345"));
}

// The active declarations give a PIT-36 with a PIT/B and a PIT/O: the set
// holds them with their calculations, the return carries the taxpayer's
// data and computes its tax from what is typed into it.
TEST_F(WizardPath, TheActiveDeclarationsGiveAPit36WithItsAnnexes)
{
    using namespace cells::PIT36;
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
    ASSERT_NE(taxpayer, nullptr);
    pickPerson(taxpayer->btnListaPodatnik, QStringLiteral("Kowalski"));
    next();

    auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
    ASSERT_NE(choice, nullptr);
    // PIT-36 with one PIT/B and one PIT/O ticked under it.
    clickBox(choice->Box(QStringLiteral("cbPit36Podatnik")));
    clickBox(choice->Box(QStringLiteral("cbZalPit36PodatnikPitB")));
    clickBox(choice->Box(QStringLiteral("cbZalPit36PodatnikPitO")));
    TQvrReport* pit36 = form(FormKind::PIT36);
    ASSERT_NE(pit36, nullptr);
    // The PIT-36 is given its calculation as soon as it is made.
    EXPECT_TRUE(bool(pit36->OnCalcData));
    EXPECT_GE(pit36->Annexes()->Find(FormKind::PITB, 1, 0), 0);
    EXPECT_GE(pit36->Annexes()->Find(FormKind::PITO, 1, 0), 0);

    next();
    ASSERT_TRUE(host()->FormsTabActive());
    screenshot(QStringLiteral("active_04_pit36"));
    EXPECT_EQ(pit36->FindCell(kom_pit36_nazwisko_podatnik)->GetValueAsString(), QStringLiteral("Kowalski"));
    EXPECT_EQ(pit36->FindCell(kom_pit36_NIP_PESEL_podatnik)->GetValueAsString(), QStringLiteral("80010112345"));
    // A pension of 30,000: 30,000 * 0.18 - 556.02 = 4,843.98, 4,844 due.
    zen::test::TypeAmount(*pit36, kom_pit36_doch_przych_emerytury, 30000);
    EXPECT_EQ(pit36->FindCell(kom_pit36_podatek_nalezny)->GetValueAsFloat(), 4844);
    // The PIT-36 counts one annex of each kind it holds.
    EXPECT_EQ(pit36->FindCell(kom_pit36_zal_pitB)->GetValueAsInteger(), 1);
    EXPECT_EQ(pit36->FindCell(kom_pit36_zal_pitO)->GetValueAsInteger(), 1);
}

// The 1% organisation number (PIT-37 position 137) in the active
// declarations: a click on its boxes opens its editor, the typed number goes
// into that cell and nowhere else.
TEST_F(WizardPath, TheActiveDeclarationsTakeTheOrganisationNumberTyped)
{
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
    ASSERT_NE(taxpayer, nullptr);
    pickPerson(taxpayer->btnListaPodatnik, QStringLiteral("Kowalski"));
    next();
    auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
    ASSERT_NE(choice, nullptr);
    // Only the PIT-37 is ticked before going to the forms tab.
    clickBox(choice->Box(QStringLiteral("cbPit37Podatnik")));
    next();
    ASSERT_TRUE(host()->FormsTabActive());
    // The purpose cell is read before typing, so the test can show that the number did not land
    // there.
    const QString goalBefore = text(kom_pit37_cel);

    TQvrPreview* editor = host()->qvrEdytor;
    TQvrCustomCell* krs = nullptr;
    int page = 0;
    // Pages are searched from the first until one holds the KRS cell; page keeps that page's
    // number.
    for (int p = 1; p <= editor->GetPageCount() && !krs; ++p)
        if ((krs = editor->PageCell(p, kom_pit37_krs)))
            page = p;
    ASSERT_NE(krs, nullptr);
    TQvrPreviewWorkspace* workspace = editor->Workspace();
    // The page is scrolled so the cell sits about 40 units below the top of the view, never above
    // position 1, so the click below hits it.
    workspace->ScrollToPagePosition(page, std::max(1.0, krs->CellPageTop() - 40));
    QApplication::processEvents();
    // The point is three quarters down the cell, halfway across, in page units; scaled by the zoom
    // and offset by the page's origin, with pages counted from 0, it becomes a viewport point.
    const QPointF inPage = TfrxPreviewPages::ViewOrigin(krs) + QPointF(krs->Width / 2, krs->Height * 3 / 4);
    const QPoint at = workspace->PageOrigin(page - 1) + (inPage * workspace->Zoom()).toPoint();
    QTest::mouseClick(workspace->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(editor->GetSelectedCellName(), kom_pit37_krs);
    // The click opens the editor of the 1% organisation, and typing goes to whatever has the focus
    // in it.
    QWidget* typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(host()->ProcPodatku_organizacja->isAncestorOf(typing) || typing == host()->ProcPodatku_organizacja)
        << typing->objectName().toStdString();
    QTest::keyClicks(typing, QStringLiteral("0000012345"));
    // Return ends the typing, as a user confirms the number.
    QTest::keyClick(typing, Qt::Key_Return);
    QApplication::processEvents();
    // The ten digits typed land in the KRS cell only.
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000012345"));
    EXPECT_EQ(text(kom_pit37_cel), goalBefore) << "the number went into another cell";
    screenshot(QStringLiteral("active_04_krs"));
}
