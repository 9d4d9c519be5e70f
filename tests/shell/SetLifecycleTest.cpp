// The open declaration set in the main window, driven through the window's
// own commands, tiles and footer buttons over the program's own steps: a set
// started in each filling method, the wizard walked with Next and Back,
// amounts reaching the PIT-37, typing into the forms, saving under a name,
// closing, opening the saved set again with every value back, and the
// questions before a changed set goes.
#include "Cells_PIT37.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "ShellTestSupport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmDropDownFloat_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmZestawyBrow_U.h"
#include "frmZestawyEdytor_U.h"
#include "StepClasses_U.h"
#include "wzBrowser_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace cells::PIT37;

namespace {

// The PIT-11 card's amounts.
const QString Revenue = QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod");
const QString Advance = QStringLiteral("kre_Pit11_kom_pit36_37_praca_zaliczka");
const QString Social = QStringLiteral("kre_Pit11_kom_pit36_37_skladki_spoleczne");
const QString Cards = QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11");

class SetLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }
    void open()
    {
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        walk = std::make_unique<shelltest::WizardWalk>(*window, modal);
    }
    void run(const char* command)
    {
        window->Commands().Action(QString::fromLatin1(command))->trigger();
        QApplication::processEvents();
    }
    // A footer button clicked; the host's timer would have brought the
    // state of Next and Back up to date by then.
    void click(TTorvanSCPanel* button)
    {
        if (window->WizardHost())
            window->WizardHost()->UpdateActions();
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    TfrmKreator* host() const { return window->WizardHost(); }
    TQvrReport* pit37() const
    {
        const int i = host()->Data().Forms().IndexOfForm(FormKind::PIT37, 1);
        return i < 0 ? nullptr : host()->Data().Forms().GetForm(i);
    }
    double cell(const QString& name) const { return pit37()->FindCell(name)->GetValueAsFloat(); }
    QStringList footer() const
    {
        QStringList out;
        for (TTorvanSCPanel* b : {window->btnWstecz, window->btnDalej, window->btnWroc, window->btnSprawdz,
                                  window->btnWydruk, window->btnEdeklaracjeBottom})
            if (b->isVisible())
                out << b->objectName();
        return out;
    }
    QString step() const { return host()->Steps().GetCurrentStepName(); }
    // The frame name of the step under which the navigator lists the step of
    // that frame name; "-" for a step at the top, empty for one not listed.
    QString navigatorParent(const QString& frame) const
    {
        for (QTreeWidgetItemIterator it(host()->tvNawigacja); *it; ++it) {
            auto* s = static_cast<TwzfmKreatorKrok*>((*it)->data(0, Qt::UserRole).value<void*>());
            if (!s || s->FrameName() != frame)
                continue;
            QTreeWidgetItem* parent = (*it)->parent();
            auto* p = parent ? static_cast<TwzfmKreatorKrok*>(parent->data(0, Qt::UserRole).value<void*>()) : nullptr;
            return p ? p->FrameName() : QStringLiteral("-");
        }
        return {};
    }
    QStringList questions() const { return services->messages.texts(); }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::unique_ptr<shelltest::WizardWalk> walk;
};

// The answer of the set window: the name and note typed, then confirm.
zen::test::AnsweringModalWindows::Answer nameTheSet(const QString& name, const QString& note, QString* offered = nullptr)
{
    return [=](QDialog& w) {
        auto& editor = dynamic_cast<TfrmZestawyEdytor&>(w);
        if (offered)
            *offered = editor.edtNazwa->text();
        editor.edtNazwa->setText(name);
        editor.edtOpis->setPlainText(note);
        editor.btnZatwierdz->click();
    };
}

// The answer of the saved-sets window: the row of that name picked.
zen::test::AnsweringModalWindows::Answer pickTheSet(const QString& name)
{
    return [=](QDialog& w) {
        auto& browser = dynamic_cast<TfrmZestawyBrow&>(w);
        browser.grdDane->SetCurrentRow(browser.DataSet()->FindRow(QStringLiteral("NAZWA"), name));
        browser.btnZatwierdz->click();
    };
}

} // namespace

TEST_F(SetLifecycle, TheSetCommandsAreAvailableOnceTheirStepsAreRegistered)
{
    open();
    for (const char* name : {"MenuItem7", "MenuItem10", "O1", "btnOtworz", "btnZapisz", "pnlNowyZestaw", "pnlAktywne",
                             "pnlOtworz", "pnlOP", "btnWstecz", "btnDalej", "btnWroc"})
        EXPECT_FALSE(TfrmGlowna::CommandsNotYetAvailable().contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(window->pnlNowyZestaw->isAvailable());
    EXPECT_TRUE(window->btnOtworz->isEnabled());
    // The employer forms' commands, now that their method's first step is
    // there.
    for (const char* name : {"MenuItem8", "PIT4R1", "PIT8AR1", "IFT11", "IFT1R1"})
        EXPECT_FALSE(TfrmGlowna::CommandsNotYetAvailable().contains(QString::fromLatin1(name))) << name;
}

TEST_F(SetLifecycle, EachFillingMethodStartsFromItsCommand)
{
    struct Case {
        const char* command;
        int mode;
        QString tab;
        QString firstFrame;
        const char* key;
        QString value;
    };
    const Case cases[] = {
        {"MenuItem7", 1, QStringLiteral(" Kreator "), QStringLiteral("fmKreatorKrok_Kreator"), nullptr, {}},
        {"MenuItem10", 2, QStringLiteral(" Aktywne deklaracje "), QStringLiteral("fmKreatorKrok_WyborPodatnika"),
         "pit_aktywny", QString()},
        {"O1", 2, QStringLiteral(" Aktywne deklaracje "), QStringLiteral("fmKreatorKrok_WyborPodatnika"),
         "pit_aktywny", QStringLiteral("PIT-OP")},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        ASSERT_NE(host(), nullptr);
        EXPECT_EQ(host()->GetMode(), TFillMethod(c.mode));
        EXPECT_EQ(host()->pcZawartosc->tabText(0), c.tab);
        EXPECT_EQ(host()->Steps().GetCurrentStepName(), c.firstFrame);
        EXPECT_TRUE(host()->isVisible());
        EXPECT_EQ(host()->geometry(), window->pnlZawartosc->rect());
        EXPECT_FALSE(window->startPage()->isVisible());
        EXPECT_EQ(footer(), QStringList({QStringLiteral("btnWstecz"), QStringLiteral("btnDalej")}));
        EXPECT_EQ(host()->imgKreatorNawigatorBottom->isVisible(), c.mode == 1);
        if (c.key)
            EXPECT_EQ(host()->Data().GetGlobalNode()->GetString(QString::fromLatin1(c.key)), c.value);
    }
    // Nothing was changed: no set asked to be saved.
    EXPECT_TRUE(questions().isEmpty());
}

TEST_F(SetLifecycle, TheTilesStartASetWhenNoneIsOpen)
{
    open();
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(host()->GetMode(), TFillMethod::ActiveDeclarations);
}

// The wizard through the footer: a PIT-11 amount reaches the PIT-37, which
// computes; Back finds the values; the end step leaves for the forms.
TEST_F(SetLifecycle, TheWizardIsWalkedWithTheFooterButtons)
{
    open();
    run("MenuItem7");
    walk->startWizard(QStringLiteral("Kowalski"), 2);
    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Pit11"));
    TwzfmKreatorKrok* first = walk->step();
    ASSERT_NE(pit37(), nullptr);
    walk->type(Revenue, QStringLiteral("60000"));
    walk->type(Advance, QStringLiteral("4300"));
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 60000);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_zaliczka_praca), 4300);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_praca_dochod_podatnik), 60000 - cell(kom_pit37_doch_koszt_praca));
    EXPECT_GT(cell(kom_pit37_podatek_nalezny), 0);

    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Pit11"));
    ASSERT_NE(walk->step(), first);
    walk->type(Revenue, QStringLiteral("5000"));
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 65000);
    click(window->btnWstecz);
    ASSERT_EQ(walk->step(), first);
    EXPECT_DOUBLE_EQ(walk->amount(Revenue), 60000);
    EXPECT_DOUBLE_EQ(walk->amount(Advance), 4300);

    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));
    click(window->btnDalej);
    EXPECT_TRUE(host()->FormsTabActive());
    EXPECT_EQ(footer(), QStringList({QStringLiteral("btnWroc"), QStringLiteral("btnWydruk"),
                                     QStringLiteral("btnEdeklaracjeBottom")}));
    EXPECT_TRUE(host()->qvrEdytor->ReadOnly());
    EXPECT_EQ(host()->qvrEdytor->QvrReport(), pit37());
    click(window->btnWroc);
    EXPECT_TRUE(host()->WizardTabActive());
    EXPECT_EQ(footer(), QStringList({QStringLiteral("btnWstecz"), QStringLiteral("btnDalej")}));
}

// Active declarations: an amount typed into the PIT-37 on the forms tab
// changes its result cells.
TEST_F(SetLifecycle, AnAmountTypedIntoTheFormChangesItsResults)
{
    open();
    run("MenuItem10");
    walk->chooseDeclarations(QStringLiteral("Kowalski"), {QStringLiteral("cbPit37Podatnik")});
    click(window->btnDalej);
    ASSERT_TRUE(host()->FormsTabActive());
    EXPECT_TRUE(footer().contains(QStringLiteral("btnSprawdz")));
    TQvrPreview* editor = host()->qvrEdytor;
    EXPECT_FALSE(editor->ReadOnly());
    const double taxBefore = cell(kom_pit37_podatek_nalezny);
    TQvrCustomCell* revenue = nullptr;
    for (int page = 1; page <= editor->GetPageCount() && !revenue; ++page)
        revenue = editor->PageCell(page, kom_pit37_doch_przych_praca);
    ASSERT_NE(revenue, nullptr);
    editor->StartEdit(revenue, true);
    ASSERT_EQ(editor->EditorWidget(), host()->edtMoney);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("72000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 72000);
    EXPECT_GT(cell(kom_pit37_podatek_nalezny), taxBefore);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_praca_dochod_podatnik), 72000 - cell(kom_pit37_doch_koszt_praca));
}

// The employer method: each employer command starts the method on its first
// step, the employer is picked there from the employers' list, and Next
// leaves for the chosen form, editable and checkable, its payer block filled
// from the employer.
TEST_F(SetLifecycle, TheEmployerMethodReachesItsForms)
{
    ASSERT_NE(FindStepClass(QStringLiteral("TfmKreatorKrok_WyborPracodawcyPracownika")), nullptr);
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, MIEJSCOWOSC) VALUES ('POLSKA', 'Kraków')"));
    ASSERT_TRUE(q.exec("INSERT INTO PRACODAWCA (PESEL_NIP, CZY_OS_FIZ, NAZWA, REGON, URZAD_SK, ID_ADRES) "
                       "VALUES ('526-025-02-74', 0, 'Stolarnia Sp. z o.o.', '123456785', 'US Kraków-Podgórze', 2)"));
    open();
    for (const char* name : {"MenuItem8", "PIT4R1", "PIT8AR1", "IFT11", "IFT1R1"})
        EXPECT_FALSE(TfrmGlowna::CommandsNotYetAvailable().contains(QString::fromLatin1(name))) << name;
    for (const auto& [command, form] : {std::pair{"IFT1R1", QStringLiteral("IFT-1R")},
                                        std::pair{"PIT4R1", QStringLiteral("PIT-4R")}}) {
        SCOPED_TRACE(command);
        run(command);
        ASSERT_NE(host(), nullptr);
        EXPECT_EQ(host()->GetMode(), TFillMethod::Employer);
        EXPECT_EQ(host()->pcZawartosc->tabText(0), QStringLiteral(" Pity pracodawcy "));
        EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPracodawcyPracownika"));
        EXPECT_EQ(footer(), QStringList({QStringLiteral("btnWstecz"), QStringLiteral("btnDalej")}));
        EXPECT_FALSE(host()->imgKreatorNawigatorBottom->isVisible());
        EXPECT_EQ(host()->Data().GetGlobalNode()->GetString(QStringLiteral("pit_pracodawcy")), form);
        EXPECT_EQ(host()->Data().EmployerFormKind, FormNameToKind(form));
        // Nothing picked yet: Next waits for the employer.
        host()->UpdateActions();
        EXPECT_FALSE(host()->actDalej->isEnabled());
    }
    // The employer picked from the list the step's button opens.
    modal.answers.push_back([](QDialog& w) {
        auto& list = dynamic_cast<TwzBrowser&>(w);
        EXPECT_EQ(list.objectName(), QStringLiteral("frmPracodawcyBrow"));
        list.grdDane->SetCurrentRow(0);
        list.btnZatwierdz->click();
    });
    walk->click(QStringLiteral("btnListaPodatnik"));
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("lblNazwaPracodawcy"))->text(), QStringLiteral("Stolarnia Sp. z o.o."));
    // The PIT-4R is about the payer alone: no employee is asked for.
    EXPECT_FALSE(walk->control<QFrame>(QStringLiteral("fmKreatorKrok_WyborPracodawcyPracownika_pan_dane_pracownika"))->isVisible());
    click(window->btnDalej);
    ASSERT_TRUE(host()->FormsTabActive());
    EXPECT_EQ(host()->GetShownFormName(), QStringLiteral("PIT-4R"));
    EXPECT_FALSE(host()->qvrEdytor->ReadOnly());
    EXPECT_TRUE(footer().contains(QStringLiteral("btnSprawdz")));
    TQvrReport* pit4r = host()->qvrEdytor->QvrReport();
    ASSERT_NE(pit4r, nullptr);
    EXPECT_EQ(pit4r->FindCell(QStringLiteral("kom_pit4r_nip"))->GetValueAsString(), QStringLiteral("5260250274"));
    EXPECT_EQ(pit4r->FindCell(QStringLiteral("kom_pit4r_nazwa"))->GetValueAsString(), QStringLiteral("Stolarnia Sp. z o.o."));
    EXPECT_EQ(pit4r->FindCell(QStringLiteral("kom_pit4r_urzad"))->GetValueAsString(), QStringLiteral("US Kraków-Podgórze"));
}

// Saved under a name, closed and opened again from the saved sets: every
// step value, the itemised parts and every form cell are back.
// A character a document cannot carry never ends the program: pasted into
// a step's field it is taken out at once, with a message; put there another
// way, it stops Next, Back, saving and closing the set with a message naming
// the field, the step and its text staying as they were; mended, the set saves.
TEST_F(SetLifecycle, ATextTheSetCannotKeepIsToldAtEveryWayOnAndNothingIsLost)
{
    open();
    run("MenuItem7");
    walk->next();
    walk->next();
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
    walk->pickPerson(QStringLiteral("btnListaPodatnik"), QStringLiteral("Kowalski"));
    walk->click(QStringLiteral("fmKreatorKrok_WyborPodatnika_ster_czy_pozostaje_w_zwiazku"));
    const QString spouse = QStringLiteral("fmKreatorKrok_WyborPodatnika_kom_PITUZ_");
    auto* name = walk->control<QLineEdit>(spouse + QStringLiteral("imie_malzonek"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isVisible());
    walk->control<QLineEdit>(spouse + QStringLiteral("nazwisko_malzonek"))->setText(QStringLiteral("Kowalska"));
    walk->control<QLineEdit>(spouse + QStringLiteral("nipopesel_malzonek"))->setText(QStringLiteral("80010112340"));
    const QString field = QStringLiteral("Pole „Imię małżonka”: ");

    services->messages.messages.clear();
    QApplication::clipboard()->setText(QStringLiteral("An") + QChar(0xB) + QStringLiteral("na"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(name->text(), QStringLiteral("Anna"));
    EXPECT_EQ(questions(), QStringList{ field + QStringLiteral("tekst zawierał niedozwolony znak (kod U+000B), którego "
                                                               "program nie może zapisać; znak został usunięty.") });

    const auto savedSets = [this] {
        QSqlQuery q(db->Database());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM DEKLARACJA")) && q.next() ? q.value(0).toInt() : -1;
    };
    const QString held = QStringLiteral("An") + QChar(0x1) + QStringLiteral("na");
    name->setText(held);
    ASSERT_TRUE(window->DeclarationSetModified);
    services->messages.messages.clear();
    modal.shown.clear();
    click(window->btnDalej);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
    click(window->btnWstecz);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
    window->btnZapisz->click();
    services->messages.answers = { 1 }; // "Tak": the set is saved before it closes
    run("MenuItem7");
    const QString refusal = field + QStringLiteral("tekst zawiera niedozwolony znak (kod U+0001 na pozycji 3) i nie "
                                                   "może zostać zapisany. Usuń ten znak z tekstu.");
    EXPECT_EQ(questions(), QStringList({ refusal, refusal, refusal, QStringLiteral("Zapisać istniejący zestaw danych?"),
                                         refusal }));
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
    EXPECT_EQ(name->text(), held);
    EXPECT_EQ(savedSets(), 0);
    EXPECT_TRUE(modal.shown.isEmpty()) << modal.shown.join(u',').toStdString();

    name->setText(QStringLiteral("Anna"));
    modal.answers.push_back(nameTheSet(QStringLiteral("Kowalscy"), QString()));
    window->btnZapisz->click();
    EXPECT_FALSE(window->DeclarationSetModified);
    EXPECT_EQ(savedSets(), 1);
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT DANE FROM DEKLARACJA")) && q.next());
    EXPECT_TRUE(q.value(0).toString().contains(QStringLiteral(">Anna<")));
}

TEST_F(SetLifecycle, ASavedSetComesBackWhole)
{
    open();
    run("MenuItem7");
    walk->startWizard(QStringLiteral("Kowalski"), 1);
    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Pit11"));
    walk->type(Revenue, QStringLiteral("60000"));
    // The advance as three parts in the itemised window.
    modal.answers.push_back([](QDialog& w) {
        auto& window = dynamic_cast<TfrmDropDownFloat&>(w);
        window.btnDodaj->click();
        window.btnDodaj->click();
        const std::pair<const char*, const char*> parts[] = {{"1000", "styczeń"}, {"2000", "luty"}, {"1500", "marzec"}};
        for (int i = 0; i < 3; ++i) {
            TfrmDropDownFloatItem* row = window.Items().GetItem(i);
            row->Amount->SpinEdit()->clear();
            QTest::keyClicks(row->Amount->SpinEdit(), QString::fromLatin1(parts[i].first));
            row->Description->setText(QString::fromUtf8(parts[i].second));
        }
        window.btnZatwierdz->click();
    });
    auto* advance = walk->control<TTorvanComboFloat>(Advance);
    ASSERT_NE(advance, nullptr);
    QTest::mousePress(advance->Button(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(advance->Value(), 4500);
    EXPECT_TRUE(advance->AdditionalShow());
    walk->type(Social, QStringLiteral("8000"));
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_zaliczka_praca), 4500);

    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));
    EXPECT_EQ(navigatorParent(QStringLiteral("fmKreatorKrok_Pit11")), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    click(window->btnDalej);
    ASSERT_TRUE(host()->FormsTabActive());
    std::map<QString, QString> cellsBefore;
    for (TQvrCustomCell* c : pit37()->CellList())
        if (c->ValueKind != TQvrValueKind::Footer)
            cellsBefore[c->Name()] = c->GetValueAsString();

    QString offered;
    modal.answers.push_back(nameTheSet(QStringLiteral("Kowalscy 2017"), QStringLiteral("wspólne"), &offered));
    window->btnZapisz->click();
    EXPECT_TRUE(offered.startsWith(QStringLiteral("Kowalski  PIT-37 za rok 2017 - "))) << offered.toStdString();
    EXPECT_EQ(db->CurrentSetName, QStringLiteral("Kowalscy 2017"));
    EXPECT_FALSE(window->DeclarationSetModified);

    // Closed by Back on the first step; nothing changed since the save, so
    // nothing is asked but the Back question.
    click(window->btnWroc);
    while (host()->Steps().GetCurrentIndex() > 0)
        click(window->btnWstecz);
    services->messages.answers = {1};
    click(window->btnWstecz);
    EXPECT_EQ(host(), nullptr);
    EXPECT_TRUE(window->startPage()->isVisible());
    EXPECT_EQ(questions(), QStringList({QStringLiteral(
                               "Cofnięcie się w tym miejscu usunie aktualne dane.\r\nCzy chcesz kontynuować?")}));
    EXPECT_TRUE(db->CurrentSetName.isEmpty());

    modal.answers.push_back(pickTheSet(QStringLiteral("Kowalscy 2017")));
    window->btnOtworz->click();
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(window->lblZestaw->text(), QStringLiteral("Kowalscy 2017"));
    // The title strip shows the whole name, not its first letter.
    EXPECT_GE(window->lblZestaw->width(),
              window->lblZestaw->fontMetrics().horizontalAdvance(window->lblZestaw->text()));
    // The navigator lists the card and the cost step under the income
    // sources, as on the way there, not under "Start".
    EXPECT_EQ(navigatorParent(QStringLiteral("fmKreatorKrok_Pit11")), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    EXPECT_EQ(navigatorParent(QStringLiteral("fmKreatorKrok_KontrolaKosztowUP")),
              QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    EXPECT_FALSE(window->DeclarationSetModified);
    EXPECT_EQ(services->services.OpenSet.InitialisedForms, QStringList({QStringLiteral("310")}));
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Kreator"));
    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_WyborPodatnika"), 2));
    EXPECT_EQ(host()->Data().GetGlobalNode()->GetInt(QStringLiteral("pod_DBID")), 1);
    EXPECT_EQ(walk->control<QLabel>(QStringLiteral("lblNazwaPodatnika"))->text().trimmed(), QStringLiteral("Kowalski"));
    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    EXPECT_EQ(walk->control<QSpinBox>(Cards)->value(), 1);
    EXPECT_NE(pit37(), nullptr);

    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Pit11"));
    EXPECT_DOUBLE_EQ(walk->amount(Revenue), 60000);
    EXPECT_DOUBLE_EQ(walk->amount(Advance), 4500);
    EXPECT_DOUBLE_EQ(walk->amount(Social), 8000);
    QStringList rows;
    modal.answers.push_back([&rows](QDialog& w) {
        auto& items = dynamic_cast<TfrmDropDownFloat&>(w).Items();
        for (int i = 0; i < items.Count(); ++i)
            rows << QString::number(items.GetItem(i)->GetAmount()) + u' ' + items.GetItem(i)->GetDescription();
    });
    advance = walk->control<TTorvanComboFloat>(Advance);
    ASSERT_NE(advance, nullptr);
    QTest::mousePress(advance->Button(), Qt::LeftButton);
    EXPECT_EQ(rows, QStringList({QStringLiteral("1000 styczeń"), QStringLiteral("2000 luty"), QStringLiteral("1500 marzec")}));
    EXPECT_DOUBLE_EQ(advance->Value(), 4500);

    ASSERT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_Koniec")));
    click(window->btnDalej);
    ASSERT_TRUE(host()->FormsTabActive());
    std::map<QString, QString> cellsAfter;
    for (TQvrCustomCell* c : pit37()->CellList())
        if (c->ValueKind != TQvrValueKind::Footer)
            cellsAfter[c->Name()] = c->GetValueAsString();
    EXPECT_EQ(cellsAfter, cellsBefore);
    EXPECT_DOUBLE_EQ(cell(kom_pit37_doch_przych_praca), 60000);
}

TEST_F(SetLifecycle, OpeningWithoutSavedSetsSaysSo)
{
    open();
    window->btnOtworz->click();
    EXPECT_EQ(questions(), QStringList({QStringLiteral("Nie masz jeszcze żadnej zapisanej deklaracji.\r\nNie ma czego otworzyć.")}));
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_EQ(host(), nullptr);
}

TEST_F(SetLifecycle, SavingWithoutASetSaysWhatIsMissing)
{
    open();
    window->btnZapisz->click();
    EXPECT_EQ(questions(), QStringList({QStringLiteral("Do poprawnego zapisu danych konieczne jest wybranie metody "
                                                       "wypełniania deklaracji oraz zdefiniowanie podatnika.")}));
}

// A changed set is never closed without a question, also before a taxpayer
// was chosen; "Anuluj" keeps it open, and a save that did not happen keeps
// it changed.
TEST_F(SetLifecycle, ClosingAChangedSetAsks)
{
    open();
    run("MenuItem7");
    // On to the taxpayer step, no taxpayer picked yet.
    click(window->btnDalej);
    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
    ASSERT_TRUE(window->DeclarationSetModified);
    TfrmKreator* wizard = host();

    services->messages.answers = {3}; // "Anuluj"
    run("MenuItem10");
    ASSERT_EQ(services->messages.messages.size(), 1);
    EXPECT_EQ(services->messages.messages[0].text, QStringLiteral("Zapisać istniejący zestaw danych?"));
    EXPECT_EQ(services->messages.messages[0].captions,
              QStringList({QStringLiteral("Tak"), QStringLiteral("Nie"), QStringLiteral("Anuluj")}));
    EXPECT_EQ(host(), wizard);
    EXPECT_EQ(host()->GetMode(), TFillMethod::Wizard);
    EXPECT_TRUE(window->DeclarationSetModified);

    // "Tak" without a taxpayer: the save is refused, the set stays open and
    // changed.
    services->messages.messages.clear();
    services->messages.answers = {1, 1};
    run("MenuItem10");
    EXPECT_EQ(questions(), QStringList({QStringLiteral("Zapisać istniejący zestaw danych?"),
                                        QStringLiteral("Do poprawnego zapisu danych konieczne jest wybranie podatnika.")}));
    EXPECT_EQ(host(), wizard);
    EXPECT_TRUE(window->DeclarationSetModified);

    // With a taxpayer, a name window that is cancelled saves nothing and the
    // set stays changed.
    walk->pickPerson(QStringLiteral("btnListaPodatnik"), QStringLiteral("Kowalski"));
    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    modal.answers.push_back([](QDialog& w) { dynamic_cast<TfrmZestawyEdytor&>(w).btnAnuluj->click(); });
    EXPECT_FALSE(window->SaveCurrentSet());
    EXPECT_TRUE(window->DeclarationSetModified);

    // "Nie": the set goes without being saved.
    services->messages.messages.clear();
    services->messages.answers = {2};
    run("MenuItem10");
    EXPECT_EQ(questions(), QStringList({QStringLiteral("Zapisać istniejący zestaw danych?")}));
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(host()->GetMode(), TFillMethod::ActiveDeclarations);
    EXPECT_FALSE(window->DeclarationSetModified);
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM DEKLARACJA") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// A save the user agreed to before closing: the set is stored and closed.
TEST_F(SetLifecycle, ClosingAfterASavedAnswer)
{
    open();
    run("MenuItem7");
    walk->startWizard(QStringLiteral("Kowalski"), 1);
    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_Pit11"));
    services->messages.answers = {1};
    modal.answers.push_back(nameTheSet(QStringLiteral("Zestaw"), QString()));
    run("MenuItem10");
    ASSERT_NE(host(), nullptr);
    EXPECT_EQ(host()->GetMode(), TFillMethod::ActiveDeclarations);
    EXPECT_NE(db->FindDeclarationSet(QStringLiteral("Zestaw")), -1);
}

// Saving under the name of another saved set asks before replacing it; "Nie"
// brings the name window back for another name.
TEST_F(SetLifecycle, ANameInUseAsksBeforeReplacing)
{
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, NOTATKA, DANE) VALUES (1, 'Zestaw', 1, '', '<a/>')"));
    open();
    run("MenuItem7");
    walk->startWizard(QStringLiteral("Kowalski"), 1);
    modal.shown.clear();
    services->messages.answers = {2}; // "Nie"
    modal.answers.push_back(nameTheSet(QStringLiteral("ZESTAW"), QString()));
    modal.answers.push_back(nameTheSet(QStringLiteral("Zestaw drugi"), QString()));
    EXPECT_TRUE(window->SaveCurrentSet());
    EXPECT_EQ(questions(), QStringList({QStringLiteral("Zestaw deklaracji o podanej nazwie już istnieje.\r\nZastąpić?")}));
    EXPECT_EQ(modal.shown, QStringList({QStringLiteral("frmZestawyEdytor"), QStringLiteral("frmZestawyEdytor")}));
    EXPECT_NE(db->FindDeclarationSet(QStringLiteral("Zestaw drugi")), -1);
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM DEKLARACJA") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

// A new set in active declarations draws its organisation from the weighted
// list, and its PIT-37 starts with it.
TEST_F(SetLifecycle, ANewSetDrawsItsOrganisation)
{
    services->options.oppCzyLosowyKRSInicjujacy = true;
    services->options.oppCzyKRSYWazone = true;
    services->options.oppListaKRS = {QStringLiteral("0000012345"), QStringLiteral("0000099999")};
    services->options.oppListaKRSWagi = {QStringLiteral("3"), QStringLiteral("0")};
    open();
    run("MenuItem10");
    EXPECT_EQ(services->services.OpenSet.NewSetKrs, QStringLiteral("0000012345"));
    walk->chooseDeclarations(QStringLiteral("Kowalski"), {QStringLiteral("cbPit37Podatnik")});
    // The form takes its first values when it is first shown.
    click(window->btnDalej);
    ASSERT_NE(pit37(), nullptr);
    EXPECT_EQ(pit37()->FindCell(kom_pit37_krs)->GetValueAsString(), QStringLiteral("0000012345"));
}

// The saved sets: the note shows only when there is one; deleting asks.
TEST_F(SetLifecycle, TheSavedSetsWindow)
{
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, NOTATKA, DANE) VALUES (1, 'Pierwszy', 1, '  ', '<a/>')"));
    ASSERT_TRUE(q.exec("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, NOTATKA, DANE) VALUES (1, 'Drugi', 2, 'notatka', '<a/>')"));
    TfrmZestawyBrow browser(&modal, services->messages, *db);
    browser.show();
    ASSERT_EQ(browser.DataSet()->rowCount(), 2);
    EXPECT_EQ(browser.DataSet()->index(1, 2).data().toString(), QStringLiteral("Aktywna deklaracja"));
    EXPECT_FALSE(browser.pnlSzczegoly->isVisible());
    // Moving to a set shows its note; the panel follows a click on the row.
    browser.grdDane->SetCurrentRow(1);
    EXPECT_FALSE(browser.pnlSzczegoly->isVisible());
    QTest::mouseClick(browser.grdDane->viewport(), Qt::LeftButton, {},
                      browser.grdDane->visualRect(browser.DataSet()->index(1, 1)).center());
    EXPECT_TRUE(browser.pnlSzczegoly->isVisible());
    EXPECT_EQ(browser.DBMemo1->toPlainText(), QStringLiteral("notatka"));
    // Up and Down on a button move through the list, not to the next
    // button: Enter then still confirms.
    browser.btnZatwierdz->setFocus(Qt::TabFocusReason);
    QTest::keyClick(browser.btnZatwierdz, Qt::Key_Up);
    EXPECT_EQ(browser.grdDane->CurrentRow(), 0);
    EXPECT_EQ(browser.focusWidget(), browser.btnZatwierdz);
    QTest::keyClick(browser.btnZatwierdz, Qt::Key_Down);
    EXPECT_EQ(browser.grdDane->CurrentRow(), 1);
    EXPECT_EQ(browser.focusWidget(), browser.btnZatwierdz);
    browser.grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmZestawyBrow.png"));
    services->messages.answers = {2};
    browser.btnUsun->click();
    EXPECT_EQ(browser.DataSet()->rowCount(), 2);
    services->messages.answers = {1};
    browser.btnUsun->click();
    EXPECT_EQ(questions().last(), QStringLiteral("Czy na pewno usunąć zestaw deklaracji?"));
    EXPECT_EQ(browser.DataSet()->rowCount(), 1);
    EXPECT_EQ(db->FindDeclarationSet(QStringLiteral("Drugi")), -1);
    // The people of a deleted set stay.
    QSqlQuery people(db->Database());
    ASSERT_TRUE(people.exec("SELECT COUNT(*) FROM PODATNIK") && people.next());
    EXPECT_EQ(people.value(0).toInt(), 1);
}

// The set window refuses a blank name.
TEST(SetNameWindow, ABlankNameCannotBeConfirmed)
{
    TfrmZestawyEdytor editor(nullptr);
    editor.edtNazwa->setText(QStringLiteral("   "));
    EXPECT_FALSE(editor.btnZatwierdz->isEnabled());
    editor.actZatwierdzExecute();
    EXPECT_FALSE(editor.Confirmed);
    editor.edtNazwa->setText(QStringLiteral(" Zestaw "));
    EXPECT_TRUE(editor.btnZatwierdz->isEnabled());
}

// A joint set of the active declarations saved and opened again keeps its
// spouse: the taxpayer step comes back with the joint box ticked and the
// spouse's data in the set, and the PIT-37 shows both people.
TEST_F(SetLifecycle, AJointSetOfTheActiveDeclarationsKeepsItsSpouse)
{
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, ID_ADRES) VALUES ('Kowalska', 'Anna', 1)"));
    open();
    run("MenuItem10");
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
    walk->pickPerson(QStringLiteral("btnListaPodatnik"), QStringLiteral("Kowalski"));
    walk->click(QStringLiteral("cbMalzonek"));
    walk->pickPerson(QStringLiteral("btnListaMalzonek"), QStringLiteral("Kowalska"));
    walk->chooseDeclarations(QString(), {QStringLiteral("cbPit37Podatnik")});
    click(window->btnDalej);
    ASSERT_TRUE(host()->FormsTabActive());
    EXPECT_EQ(pit37()->FindCell(kom_pit37_nazwisko_malzonek)->GetValueAsString(), QStringLiteral("Kowalska"));

    modal.answers.push_back(nameTheSet(QStringLiteral("Kowalscy"), QString()));
    window->btnZapisz->click();
    EXPECT_FALSE(window->DeclarationSetModified);
    modal.answers.push_back(pickTheSet(QStringLiteral("Kowalscy")));
    window->btnOtworz->click();
    ASSERT_NE(host(), nullptr);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborPodatnika"));
    EXPECT_TRUE(walk->control<QCheckBox>(QStringLiteral("cbMalzonek"))->isChecked());
    TKreatorDaneNode& g = *host()->Data().GetGlobalNode();
    EXPECT_TRUE(g.GetBool(QStringLiteral("malzonek_wybr")));
    EXPECT_EQ(g.GetString(QStringLiteral("mal_Nazwisko")), QStringLiteral("Kowalska"));
    click(window->btnDalej);
    ASSERT_EQ(step(), QStringLiteral("fmKreatorKrok_WyborDeklaracji"));
    click(window->btnDalej);
    ASSERT_TRUE(host()->FormsTabActive());
    ASSERT_NE(pit37(), nullptr);
    EXPECT_EQ(pit37()->FindCell(kom_pit37_nazwisko_malzonek)->GetValueAsString(), QStringLiteral("Kowalska"));
    EXPECT_FALSE(window->DeclarationSetModified);
}

// A saved set that cannot be read is not opened as an empty set under its
// name: the user is told, and the start page stays.
TEST_F(SetLifecycle, ASetThatCannotBeReadIsNotOpened)
{
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec("INSERT INTO DEKLARACJA (ID_PODATNIK, NAZWA, METODA, NOTATKA, DANE) "
                       "VALUES (1, 'Uszkodzony', 1, '', 'to nie są dane zestawu')"));
    open();
    modal.answers.push_back(pickTheSet(QStringLiteral("Uszkodzony")));
    window->OpenSavedSet();
    QApplication::processEvents();
    EXPECT_EQ(host(), nullptr);
    EXPECT_TRUE(window->pnlStart->isVisible());
    EXPECT_EQ(services->messages.texts(),
              QStringList{QStringLiteral("Nie udało się odczytać zapisanego zestawu „Uszkodzony”.\r\nZapis jest "
                                         "uszkodzony albo baza danych jest niedostępna.")});
}
