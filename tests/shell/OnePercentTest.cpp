// The 1% of the tax walked as a user walks it, from the 1% step of the
// wizard and from the main window's 1% button, over a dictionary of
// organisations that holds only what the user added: an organisation added
// in the organisation list and chosen there, its goal shown; a KRS typed by
// hand; leaving the installation's organisation confirmed; and the PIT-37's
// 1% cells right afterwards.
#include "Cells_PIT37.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "StartTile_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "fmKreatorKrok_1ProcPodatku_U.h"
#include "frm1procentShow_U.h"
#include "frmGlowna_U.h"
#include "frmKomunikatZmianaKRSShow_U.h"
#include "frmKreator_U.h"
#include "KreatorGrafika_U.h"
#include "frmMorowyItem_F.h"
#include "frmMorowyWyborKRS_U.h"
#include "frmWyborKrsSwobodnyShow_U.h"
#include "frmOPPBrow_U.h"
#include "frmOPPEdytor_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace cells::PIT37;

namespace {

// The organisation every test adds by hand through the list's editor; SetUp's dictionary never
// holds it, so it enters the dictionary through the editor or, in the proposals test, through a
// direct insert.
const QString Nadzieja = QStringLiteral("Fundacja Nadzieja");

// Each test gets its own temporary program folder and database, one taxpayer (Kowalski), two
// organisations in SLOW_OPP and options listing three KRS numbers with goals. Tests open the main
// window themselves through openWindow, so they can change the options first.
class OnePercent : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder points at the temporary directory before the database is built there;
        // TearDown sets it back to an empty path.
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        // The lambda ignores the requested name and returns the same bare root element every time.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        // ID_ADRES 1 in the PODATNIK insert below points at this address, the first row of a fresh
        // table.
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalski', 'Jan', '80010112345', '80010112345', '1980-01-01', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        // What the user added earlier: the installation's organisation and
        // an animal shelter.
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_OPP (NAZWA, KRS) VALUES ('Fundacja Domyślna', '0000099999')"));
        // Only 0000099999 and 0000011111 are known here; 0000054321, though in the options' list,
        // is unknown until a test adds it.
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_OPP (NAZWA, KRS) VALUES ('Schronisko Azyl', '0000011111')"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        // Every modal window the program opens goes to the answering queue instead of blocking the
        // test.
        services->services.Modal = &modal;
        // A list of organisations with their goals, kept by the user.
        TOpcjeProgramu& o = services->options;
        o.oppRodzajKRS = QStringLiteral("wiele");
        o.oppCzyListaKRS = true;
        // KRS numbers are kept as ten-digit strings; the filter values start as the same list.
        o.oppListaKRS = {QStringLiteral("0000099999"), QStringLiteral("0000054321"), QStringLiteral("0000011111")};
        o.oppKRSFilterValues = o.oppListaKRS;
        // The goals string holds entries split by ';', each a KRS, '#', then its goal. For
        // example, "0000054321#Hospicjum dla dzieci" is why the added Nadzieja shows that goal.
        o.oppListKRSCele = QStringLiteral("0000099999#Cele statutowe;0000054321#Hospicjum dla dzieci;0000011111#Schronisko");
        o.KrsGoals = o.oppListKRSCele;
        o.czyEdycjaListyOPP = true;
    }
    void TearDown() override
    {
        // The window is built from services->services, so it goes before services and the
        // database. processEvents lets pending events run while both still exist.
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    void openWindow()
    {
        // The window takes the options as they stand when it is built, so option changes must come
        // before this call.
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // From the wizard tile through one PIT-11 to the step of that name.
    void walkTo(shelltest::WizardWalk& walk, const QString& frame)
    {
        // Clicking the new-set tile opens the wizard. startWizard then picks Kowalski.
        QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
        walk.startWizard(QStringLiteral("Kowalski"), 1);
        walk.next();
        ASSERT_EQ(walk.stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
        // The amounts are typed as a user would, with a comma as the decimal separator, as in
        // "4659,30".
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("60000"));
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_zaliczka"), QStringLiteral("4000"));
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_skladki_spoleczne"), QStringLiteral("8226"));
        walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_skladki_zdrowotne"), QStringLiteral("4659,30"));
        // Next is pressed until the named step is showing.
        walk.nextUntil(frame);
    }
    TQvrReport& pit37() const
    {
        // The PIT-37 is read from the set currently held by the wizard host, so it reflects the
        // last step passed.
        const TDeklaracjeLista& forms = window->WizardHost()->Data().Forms();
        return *forms.GetForm(forms.IndexOfForm(FormKind::PIT37, 1));
    }
    QString text(const QString& cell) const { return pit37().FindCell(cell)->GetValueAsString(); }
    double value(const QString& cell) const { return pit37().FindCell(cell)->GetValueAsFloat(); }

    static void shoot(QWidget& w, const QString& name)
    {
        // Pending events are processed first so that the grabbed picture shows the latest state.
        QApplication::processEvents();
        w.grab().save(QDir(zen::test::artefactDir(QStringLiteral("one_percent"))).filePath(name + QStringLiteral(".png")));
    }
    // The KRS typed into a field by hand, and the field left.
    void typeKrs(TTorvanComboString* field, const QString& krs)
    {
        // Focus is given with a tab reason and events are processed before selecting, so the
        // field's focus-in handling has run. selectAll makes the typed KRS replace the old value.
        field->LineEdit()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        field->LineEdit()->selectAll();
        QTest::keyClicks(field->LineEdit(), krs);
        // The number is only looked up once the field loses focus, which is what the tests check
        // after each typeKrs.
        leave(field);
    }
    void leave(QWidget* field)
    {
        // The main window's btnNowy takes focus when the field sits in the main window. In any
        // other dialog a widget of that same dialog is used (its first check box, else btnAnuluj),
        // so focus really leaves the field within its own window.
        QWidget* away = window->btnNowy;
        if (auto* dialog = qobject_cast<QDialog*>(field->window()); dialog && static_cast<QWidget*>(dialog) != static_cast<QWidget*>(window.get()))
            away = dialog->findChild<QCheckBox*>() ? static_cast<QWidget*>(dialog->findChild<QCheckBox*>())
                                                   : dialog->findChild<QWidget*>(QStringLiteral("btnAnuluj"));
        away->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The organisation list dropped down from a KRS field: an organisation
    // added with its editor, then picked.
    void addAndPick(TTorvanComboString* field, const QString& name, const QString& krs, const QString& shots = {})
    {
        // The answer is pushed to the front because the list is the very next modal. In the second
        // test a confirmation answer is already queued, so the order becomes list, editor,
        // confirmation.
        modal.answers.push_front([this, name, krs, shots](QDialog& w) {
            auto& list = dynamic_cast<TfrmOPPBrow&>(w);
            EXPECT_TRUE(list.btnDodaj->isVisible());
            EXPECT_TRUE(list.lblBrakOPP->isVisible());
            // The editor opens from inside the list, so its answer also goes to the front, ahead
            // of anything queued earlier.
            modal.answers.push_front([name, krs, shots](QDialog& e) {
                auto& editor = dynamic_cast<TfrmOPPEdytor&>(e);
                EXPECT_EQ(editor.labTytulOkna->text(), QStringLiteral("Dane OPP"));
                QTest::keyClicks(editor.edtNazwa, name);
                // Typing "54321ab-" tests the input filter: only the digits stay, and padding to
                // ten digits happens later.
                QTest::keyClicks(editor.edtKRS, krs + QStringLiteral("ab-"));
                EXPECT_EQ(editor.edtKRS->text(), krs) << "a KRS takes digits only";
                if (!shots.isEmpty())
                    shoot(editor, shots + QStringLiteral("_editor"));
                editor.btnZatwierdz->click();
            });
            list.btnDodaj->click();
            // The newly added row becomes the list's current row, so Zatwierdź picks it.
            EXPECT_EQ(list.CurrentValue(QStringLiteral("NAZWA")).toString(), name);
            if (!shots.isEmpty())
                shoot(list, shots + QStringLiteral("_list"));
            list.btnZatwierdz->click();
        });
        ASSERT_TRUE(field->Button()->isVisible());
        // The drop button opens the organisation list as a modal, which the lambda queued above
        // answers.
        QTest::mouseClick(field->Button(), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the temporary directory goes last, after the
    // window, the modal answers, the services and the database.
    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    // Answers are taken in queue order, and `shown` records the object name of each window
    // answered.
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

// On the 1% step: the organisation added in the list drops into the KRS
// field padded to ten digits with its name and goal; a KRS typed by hand
// brings its own name and goal; Next writes KRS, goal, amount and consent
// into the PIT-37.
TEST_F(OnePercent, TheStepTakesAnAddedOrganisationAndATypedKrs)
{
    openWindow();
    shelltest::WizardWalk walk(*window, modal);
    walkTo(walk, QStringLiteral("fmKreatorKrok_1ProcPodatku"));
    auto* step = qobject_cast<TfmKreatorKrok_1ProcPodatku*>(walk.step());
    ASSERT_NE(step, nullptr);
    TTorvanComboString* krs = walk.control<TTorvanComboString>(
        QStringLiteral("fmKreatorKrok_1ProcPodatku_kom_pit36_36L_37_28_38_39_organizacja"));
    QComboBox* goal = walk.control<QComboBox>(QStringLiteral("fmKreatorKrok_1ProcPodatku_kom_pit36_36L_37_28_38_39_cel"));
    ASSERT_TRUE(krs && goal);
    // The options set no oppNrKRS here, so the step starts with an empty field.
    EXPECT_TRUE(krs->Value().isEmpty()) << "the installation names no organisation of its own";

    // Typing "54321" should land as "0000054321". The "step" prefix names the editor and list
    // screenshots.
    addAndPick(krs, Nadzieja, QStringLiteral("54321"), QStringLiteral("step"));
    // The name panel and the goal are filled when focus leaves the field.
    leave(krs);
    EXPECT_EQ(krs->Value(), QStringLiteral("0000054321"));
    EXPECT_EQ(step->ster_nazwa_organizacji->text(), Nadzieja);
    EXPECT_FALSE(step->pan_nazwa_organizacji->isHidden());
    // The goal comes from the oppListKRSCele entry for 0000054321.
    EXPECT_EQ(goal->currentText(), QStringLiteral("Hospicjum dla dzieci"));
    shoot(*window, QStringLiteral("step_added"));

    // A KRS from SetUp's dictionary brings its stored name and its goal from the options.
    typeKrs(krs, QStringLiteral("0000011111"));
    EXPECT_EQ(step->ster_nazwa_organizacji->text(), QStringLiteral("Schronisko Azyl"));
    EXPECT_EQ(goal->currentText(), QStringLiteral("Schronisko"));
    // A number the dictionary does not know shows no name and no goal.
    typeKrs(krs, QStringLiteral("777"));
    EXPECT_TRUE(step->pan_nazwa_organizacji->isHidden());
    EXPECT_EQ(goal->currentText(), QString());
    // The known number is typed again so that the value written on Next is 0000011111, and consent
    // is ticked.
    typeKrs(krs, QStringLiteral("0000011111"));
    walk.click(QStringLiteral("fmKreatorKrok_1ProcPodatku_kom_pit36_36L_37_28_38_39_zgoda"));
    shoot(*window, QStringLiteral("step_typed"));
    const double onePercent = step->kom_jeden_procent->text().replace(u',', u'.').toDouble();
    EXPECT_GT(onePercent, 0);

    walk.next();
    ASSERT_EQ(walk.stepName(), QStringLiteral("fmKreatorKrok_Koniec"));
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000011111"));
    EXPECT_EQ(text(kom_pit37_cel), QStringLiteral("Schronisko"));
    EXPECT_DOUBLE_EQ(value(kom_pit37_kwta_1_procent), onePercent);
    EXPECT_DOUBLE_EQ(value(kom_pit37_kwta_1_procent),
                     TfmKreatorKrok_1ProcPodatku::OnePercentOfTax(value(kom_pit37_podatek_nalezny)));
    EXPECT_TRUE(pit37().FindCell(cb_pit37_zgoda)->GetValueAsBoolean());
    // The added organisation stays in the dictionary, its KRS padded.
    QSqlQuery q(db->Database());
    // The editor's row stays in SLOW_OPP with its KRS stored padded, not as the "54321" typed.
    ASSERT_TRUE(q.exec("SELECT KRS FROM SLOW_OPP WHERE NAZWA = 'Fundacja Nadzieja'") && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0000054321"));
}

// The main window's 1% button in an installation that keeps the choice in
// the set (its 1% steps never show): a number typed by hand that the
// dictionary does not know is refused; an organisation added in the list
// and picked leaves the installation's own, which the user confirms; OK
// writes the choice into the set and, through the 1% step, into the PIT-37.
TEST_F(OnePercent, TheMainWindowsWindowConfirmsLeavingTheInstallationsOrganisation)
{
    TOpcjeProgramu& o = services->options;
    // Editable-returning mode with the installation's own KRS and consent preset; the test expects
    // this mode to hide the wizard's 1% steps.
    o.oppCzyKRSEdytowalnyWracajacyResztaUkryta = true;
    o.oppNrKRS = QStringLiteral("0000099999");
    o.oppCzyZgoda = true;
    // The confirmation's content is read from an HTML file. The inner scope closes the file so its
    // contents are written before the window reads them.
    const QString page = m_dir.filePath(QStringLiteral("zmiana.html"));
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h3>Zmieniasz organizację</h3><p>Czy na pewno chcesz przekazać 1% innej organizacji "
                "niż Fundacja Domyślna?</p></body></html>");
    }
    o.oppCzyKRSEdytowalnyWracajacyResztaUkrytaKomunikat = page;
    openWindow();
    ASSERT_TRUE(window->btn1procent->isVisible());
    shelltest::WizardWalk walk(*window, modal);
    // Walking to the last step passes the hidden 1% step, which writes the installation's default
    // into the PIT-37.
    walkTo(walk, QStringLiteral("fmKreatorKrok_Koniec"));
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000099999")) << "the passed 1% step writes the default";
    EXPECT_EQ(text(kom_pit37_cel), QStringLiteral("Cele statutowe"));

    auto& messages = services->messages;
    // The answer is queued before the button is clicked, because the 1% window is modal and only
    // returns once answered.
    modal.answers.push_back([&](QDialog& w) {
        auto& one = dynamic_cast<Tfrm1procentShow&>(w);
        EXPECT_EQ(one.labTytulOkna->text(), QStringLiteral("Przekaż 1% podatku"));
        EXPECT_EQ(one.frm1procentShow_organizacja->Value(), QStringLiteral("0000099999"));
        EXPECT_EQ(one.lblfrm1procentShow_nazwa_organizacji->text(), QStringLiteral("Fundacja Domyślna"));
        EXPECT_EQ(one.frm1procentShow_cel->text(), QStringLiteral("Cele statutowe"));
        EXPECT_TRUE(one.frm1procentShow_zgoda->isChecked());
        shoot(one, QStringLiteral("window_start"));

        // 4242 is not in the dictionary, so leaving the field shows a message and restores the
        // previous number.
        typeKrs(one.frm1procentShow_organizacja, QStringLiteral("4242"));
        // QStringList::value gives an empty string when no message exists, so a missing message
        // fails the check instead of going out of range.
        EXPECT_EQ(messages.texts().value(messages.messages.size() - 1),
                  QStringLiteral("Wpisano nieistniejący nr KRS.\r\n\r\nZostanie przywrócony poprzedni."));
        EXPECT_EQ(one.frm1procentShow_organizacja->Value(), QStringLiteral("0000099999"));

        one.frm1procentShow_organizacja->LineEdit()->setFocus(Qt::MouseFocusReason);
        // Pushed to the back, so it comes after the list and editor answers that addAndPick pushes
        // to the front.
        modal.answers.push_back([](QDialog& c) {
            auto& confirm = dynamic_cast<TfrmKomunikatZmianaKRSShow&>(c);
            EXPECT_EQ(confirm.labTytulOkna->text(), QStringLiteral("Zmiana KRS"));
            EXPECT_TRUE(confirm.wbZawartosc->toPlainText().contains(QStringLiteral("Zmieniasz organizację")));
            shoot(confirm, QStringLiteral("window_confirm"));
            confirm.bTakZmien->click();
        });
        addAndPick(one.frm1procentShow_organizacja, Nadzieja, QStringLiteral("54321"));
        leave(one.frm1procentShow_organizacja);
        // Picking a number other than the installation's asks for confirmation; bTakZmien accepts,
        // and a message names the new organisation.
        EXPECT_EQ(messages.texts().value(messages.messages.size() - 1), QStringLiteral("Zmieniono organizację na: ") + Nadzieja);
        EXPECT_EQ(one.frm1procentShow_organizacja->Value(), QStringLiteral("0000054321"));
        EXPECT_EQ(one.lblfrm1procentShow_nazwa_organizacji->text(), Nadzieja);
        EXPECT_EQ(one.frm1procentShow_cel->text(), QStringLiteral("Hospicjum dla dzieci"));
        shoot(one, QStringLiteral("window_changed"));
        one.btnZatwierdz->click();
    });
    // OK inside the answer closes the window, so by the time the click returns the choice has been
    // applied.
    QTest::mouseClick(window->btn1procent, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_TRUE(modal.answers.empty());
    EXPECT_TRUE(modal.shown.contains(QStringLiteral("frmKomunikatZmianaKRSShow")));

    // The choice is kept in the set's global node under the procentInforValkor keys and carried
    // into the PIT-37 through the 1% step.
    TKreatorDaneNode* g = window->WizardHost()->Data().GetGlobalNode();
    EXPECT_EQ(g->GetString(QStringLiteral("procentInforValkorKRS")), QStringLiteral("0000054321"));
    EXPECT_EQ(g->GetString(QStringLiteral("procentInforValkorCel")), QStringLiteral("Hospicjum dla dzieci"));
    EXPECT_TRUE(g->GetBool(QStringLiteral("procentInforValkorZgoda")));
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000054321"));
    EXPECT_EQ(text(kom_pit37_cel), QStringLiteral("Hospicjum dla dzieci"));
    EXPECT_TRUE(pit37().FindCell(cb_pit37_zgoda)->GetValueAsBoolean());
    EXPECT_GT(value(kom_pit37_kwta_1_procent), 0);
    EXPECT_TRUE(window->DeclarationSetModified);

    // Reverting to the installation's organisation in the confirmation,
    // and cancelling the window, leave the stored choice as it is.
    modal.answers.push_back([&](QDialog& w) {
        auto& one = dynamic_cast<Tfrm1procentShow&>(w);
        EXPECT_EQ(one.frm1procentShow_organizacja->Value(), QStringLiteral("0000054321")) << "the stored choice";
        one.frm1procentShow_organizacja->LineEdit()->setFocus(Qt::MouseFocusReason);
        // Answering "no, stay with the default" makes the window fall back to 0000099999 instead
        // of taking the typed 0000011111.
        modal.answers.push_back([](QDialog& c) { dynamic_cast<TfrmKomunikatZmianaKRSShow&>(c).bNieZostanPrzyDomyslnym->click(); });
        typeKrs(one.frm1procentShow_organizacja, QStringLiteral("0000011111"));
        EXPECT_EQ(one.frm1procentShow_organizacja->Value(), QStringLiteral("0000099999"));
        // Cancel discards that fallback, so the stored KRS and the PIT-37 keep 0000054321.
        one.btnAnuluj->click();
    });
    QTest::mouseClick(window->btn1procent, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(g->GetString(QStringLiteral("procentInforValkorKRS")), QStringLiteral("0000054321"));
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000054321"));
}

// The 1% button refuses without an open set and in the active declarations.
TEST_F(OnePercent, TheButtonNeedsTheWizardsSet)
{
    // The main window is opened without starting any set, so the click meets no set.
    services->options.oppCzyKRSEdytowalnyWracajacyResztaUkryta = true;
    openWindow();
    QTest::mouseClick(window->btn1procent, Qt::LeftButton, {}, QPoint(5, 5));
    // Exactly one message and no modal window are expected.
    EXPECT_EQ(services->messages.texts(),
              QStringList{QStringLiteral("Do poprawnego przekazania 1% podatku konieczne jest wybranie metody "
                                         "wypełnienia deklaracji.")});
    EXPECT_TRUE(modal.shown.isEmpty());
}

// An installation that proposes organisations in turn: the step starts with
// the rotation's proposal and shows its description; the window of
// proposals lists them with the rotated one first; the free tile takes a
// KRS typed by hand in its own window, and choosing it puts that KRS into
// the step and the PIT-37.
TEST_F(OnePercent, TheProposalsWindowOffersTheRotationAndAnyOrganisation)
{
    QSqlQuery q(db->Database());
    // Inserting Nadzieja directly puts both proposals in the dictionary, so both tiles have names.
    ASSERT_TRUE(q.exec("INSERT INTO SLOW_OPP (NAZWA, KRS) VALUES ('Fundacja Nadzieja', '0000054321')"));
    TOpcjeProgramu& o = services->options;
    // The plain list and its editing are turned off; proposals with descriptions, an arrow and a
    // free extra tile are turned on.
    o.oppCzyListaKRS = false;
    o.czyEdycjaListyOPP = false;
    o.oppCzyMorowyWyborKRS = true;
    o.oppCzyMoroweOpisyKRS = true;
    o.oppCzyMorowaStrzalkaKRS = true;
    o.oppMorowyKRSCzyDodatkowaPozycjaSwobodna = true;
    o.oppListaKRS = {QStringLiteral("0000099999"), QStringLiteral("0000054321")};
    // Both numbers on the list count among the first non-repeating proposals.
    o.oppListaKRSIlePierwszychNiepowtarzalnych = 2;
    o.oppListaKRSOpisy = {QStringLiteral("Fundacja Domyślna pomaga szkołom w całej Polsce."),
                          QStringLiteral("Fundacja Nadzieja prowadzi hospicjum dla dzieci.")};
    openWindow();
    shelltest::WizardWalk walk(*window, modal);
    walkTo(walk, QStringLiteral("fmKreatorKrok_1ProcPodatku"));
    auto* step = qobject_cast<TfmKreatorKrok_1ProcPodatku*>(walk.step());
    ASSERT_NE(step, nullptr);
    // The test services record which proposal the new set took, and every check below follows from
    // that value. If it is 0000054321, indexOf gives 1 and the hospice description is expected.
    const QString rotated = services->openSet.RotatedKrs;
    ASSERT_TRUE(o.oppListaKRS.contains(rotated)) << "a new set takes the rotation's next proposal";
    EXPECT_EQ(step->kom_organizacja->Value(), rotated);
    // In proposals mode the KRS field is read-only and the choice goes through the proposals
    // window.
    EXPECT_FALSE(step->kom_organizacja->isEnabled());
    EXPECT_FALSE(step->pan_morowy->isHidden());
    EXPECT_EQ(step->ster_morowy_opis->text(), o.oppListaKRSOpisy[o.oppListaKRS.indexOf(rotated)]);
    EXPECT_FALSE(step->ster_morowa_strzalka->isHidden());
    shoot(*window, QStringLiteral("step_proposal"));

    modal.answers.push_back([&](QDialog& w) {
        auto& proposals = dynamic_cast<TfrmMorowyWyborKRS&>(w);
        EXPECT_EQ(proposals.labTytulOkna->text(), QStringLiteral("Wybór Organizacji Pożytku Publicznego"));
        // Two proposal tiles plus the separate free tile, with the set's current proposal first.
        ASSERT_EQ(proposals.Tiles.size(), 2);
        ASSERT_NE(proposals.FreeTile, nullptr);
        EXPECT_EQ(proposals.Tiles[0]->Krs, rotated);
        EXPECT_TRUE(proposals.Tiles[0]->imgWybrano->isVisible()) << "the current choice is marked";
        EXPECT_EQ(proposals.FreeTile->lNazwaOPP->text(), QStringLiteral("DOWOLNA ORGANIZACJA"));
        // The free tile shows the template window's picture.
        EXPECT_FALSE(proposals.FreeTile->imgOPP->isHidden());
        EXPECT_EQ(proposals.FreeTile->imgOPP->pixmap().toImage(), WizardFreeChoicePicture().toImage());
        shoot(proposals, QStringLiteral("proposals"));
        // The free window opens from inside the proposals window, so its answer goes to the front.
        modal.answers.push_front([&](QDialog& f) {
            auto& free = dynamic_cast<TfrmWyborKrsSwobodnyShow&>(f);
            // "11111" is refused because it is looked up unpadded, unlike the list editor's
            // number, which was padded.
            typeKrs(free.frm1procentShow_organizacja, QStringLiteral("11111"));
            EXPECT_EQ(services->messages.texts().value(services->messages.messages.size() - 1),
                      QStringLiteral("Wpisano nieprawidłowy nr KRS.\r\n\r\nSpróbuj ponownie lub przekaż swój 1% na "
                                     "rzecz Organizacji z proponowanej listy."))
                << "looked up as typed";
            typeKrs(free.frm1procentShow_organizacja, QStringLiteral("0000011111"));
            shoot(free, QStringLiteral("proposals_free_krs"));
            free.btnZatwierdz->click();
        });
        // The first click on the free tile's button opens the free window and leaves the proposals
        // open, showing the chosen organisation; the second click chooses the tile and closes
        // them.
        proposals.FreeTile->bWybierz->click();
        EXPECT_TRUE(proposals.isVisible()) << "the free tile is chosen with its own button";
        EXPECT_EQ(proposals.FreeTile->lNazwaOPP->text(), QStringLiteral("Schronisko Azyl"));
        EXPECT_EQ(proposals.FreeTile->Krs, QStringLiteral("0000011111"));
        proposals.FreeTile->bWybierz->click();
    });
    // The link's signal is emitted directly, as a click on the "other organisation" link would do.
    emit step->ster_morowy_link_inna->linkActivated(QStringLiteral("#"));
    QApplication::processEvents();
    EXPECT_TRUE(modal.answers.empty());
    EXPECT_EQ(step->kom_organizacja->Value(), QStringLiteral("0000011111"));
    EXPECT_EQ(step->ster_nazwa_organizacji->text(), QStringLiteral("Schronisko Azyl"));
    EXPECT_TRUE(step->pan_morowy->isHidden());
    EXPECT_FALSE(step->pan_morowy_swobodny->isHidden());
    // The free choice is also recorded in the test services' open set, apart from the step's
    // field.
    EXPECT_EQ(services->openSet.FreeKrs, QStringLiteral("0000011111"));
    walk.next();
    ASSERT_EQ(walk.stepName(), QStringLiteral("fmKreatorKrok_Koniec"));
    EXPECT_EQ(text(kom_pit37_krs), QStringLiteral("0000011111"));
}

} // namespace
