// The export for the on-line version from the main window's command
// "Eksport": its refusals, an active-declarations set as its people and the
// editable cells of every form and annex, a wizard set as its people and
// each step's controls, and which controls give a value.
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "ShellTestSupport.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "WizardWalk.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {

// Each test gets a fresh program folder, a database with one address and one taxpayer, and a shown
// main window. A wizard walker is built on that window and shares the modal-answer queue. The
// window's file chooser is replaced by one that records every proposed name and returns
// answerName.
class OnlineExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is set before the database opens, so the database and options files live in
        // the temporary directory. TearDown clears it again.
        SetProgramFolder(dir.path());
        db = std::make_unique<TdmBazaDanych>(dir.path());
        // Every dictionary lookup gets an empty root, so no dictionary files are needed.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        // The taxpayer's ID_ADRES of 1 points at the address inserted just before it.
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, ID_ADRES) "
                           "VALUES ('Kowalski', 'Jan', '85071412341', '85071412341', '1985-07-14', 1)"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        // Modal windows are answered from the test's queue instead of being shown.
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        // Waiting for exposure ensures clicks and widget geometry behave as they would on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        walk = std::make_unique<shelltest::WizardWalk>(*window, modal);
        // An empty answerName is treated by the window as a cancel, so nothing is written; the
        // second test relies on this.
        window->ChooseExportFile = [this](const QString& proposed) {
            proposedNames << proposed;
            return answerName;
        };
    }
    void TearDown() override
    {
        // The walker holds references to the window and the modal queue, so it goes first. The
        // window goes before the services it was built with. processEvents runs deferred deletions
        // while the services still exist, and the database closes last.
        walk.reset();
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }
    void run(const char* command)
    {
        // Commands are found by action object name. Processing events lets queued work finish
        // before the test asserts.
        window->Commands().Action(QString::fromLatin1(command))->trigger();
        QApplication::processEvents();
    }
    QStringList messages() const { return services->messages.texts(); }
    // The exported file, parsed.
    XmlDocument exported(const QString& file)
    {
        QString error;
        // EXPECT rather than ASSERT, because the helper must return a value. A null document then
        // makes the caller's checks fail.
        XmlDocument doc = XmlDocument::parseFile(file, &error);
        EXPECT_FALSE(doc.isNull()) << error.toStdString();
        return doc;
    }

    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    std::unique_ptr<shelltest::WizardWalk> walk;
    QStringList proposedNames;
    QString answerName;
};

} // namespace

// No set, an employer set, an active-declarations set without forms: each
// refused with its message and no file asked for.
TEST_F(OnlineExport, TheRefusals)
{
    // No fill method is chosen yet, giving the first message.
    run("Export1");
    run("MenuItem8");
    run("Export1");
    // Active declarations are chosen, but the set holds no forms yet, giving the third message.
    run("MenuItem10");
    run("Export1");
    EXPECT_EQ(messages(), QStringList({QStringLiteral("Wybierz metodę wypełniania deklaracji."),
                                       QStringLiteral("Nie wybrałeś Aktywnych deklaracji ani Kreatora jako metody "
                                                      "wypełnienia formularzy."),
                                       QStringLiteral("Nie wybrano zestawu deklaracji.")}));
    // None of the refusals reached the file chooser.
    EXPECT_TRUE(proposedNames.isEmpty());
}

// A PIT-37 with two PIT/O annexes: three form elements, the annexes under
// the PIT-37's name, each with the editable cells; the taxpayer's block
// and no spouse's. A cancelled name writes nothing; a name gets ".xml" once.
TEST_F(OnlineExport, ActiveDeclarationsGiveTheirFormsEditableCells)
{
    run("MenuItem10");
    // The walker picks the taxpayer and leaves the declaration choice empty.
    walk->chooseDeclarations(QStringLiteral("Kowalski"), {});
    TDeklaracjeLista& forms = window->WizardHost()->Data().Forms();
    // All forms are removed, so the set holds exactly the PIT-37 and the two annexes added next.
    while (forms.Count() > 0)
        forms.DeleteForm(0);
    // AddForm returns the new index, or a negative value on failure.
    const int pit37 = forms.AddForm(FormKind::PIT37, 1, nullptr);
    ASSERT_GE(pit37, 0);
    ASSERT_GE(forms.AddAnnex(pit37, FormKind::PITO, 1, nullptr, 0), 0);
    // Annexes at positions 0 and 1 give two separate PIT/O elements.
    ASSERT_GE(forms.AddAnnex(pit37, FormKind::PITO, 1, nullptr, 1), 0);
    const TQvrReport& form = *forms.GetForm(pit37);
    TQvrCustomCell* editable = nullptr;
    // The first editable string cell is taken; its value is checked in the export below.
    for (TQvrCustomCell* c : form.CellList())
        if (c->GetCellType() == etEditable && c->ValueKind == TQvrValueKind::String && !editable)
            editable = c;
    ASSERT_NE(editable, nullptr);
    // The & and < must come back unchanged after the XML round trip.
    editable->SetValueAsString(QStringLiteral("ABC & <x>"));

    // An empty answer cancels the export; the default name was still proposed.
    answerName.clear();
    run("Export1");
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("eksport_deklaracje")});
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.xml")}).isEmpty());

    // Both answers, with and without ".xml", must give eksport.xml, and neither may give a doubled
    // extension.
    for (const QString& name : {QStringLiteral("eksport"), QStringLiteral("eksport.xml")}) {
        answerName = dir.filePath(name);
        run("Export1");
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("eksport.xml")))) << name.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("eksport.xml.xml"))));
    }
    const XmlDocument doc = exported(dir.filePath(QStringLiteral("eksport.xml")));
    const XmlElement root = doc.root();
    EXPECT_EQ(root.name(), QStringLiteral("deklaracje"));
    const XmlElement taxpayer = root.firstChild(QStringLiteral("podatnik"));
    EXPECT_EQ(taxpayer.firstChild(QStringLiteral("pesel")).text(), QStringLiteral("85071412341"));
    // The date is stored in ISO form in the database and written as day.month.year.
    EXPECT_EQ(taxpayer.firstChild(QStringLiteral("data_urodzenia")).text(), QStringLiteral("14.07.1985"));
    EXPECT_EQ(taxpayer.childCount(), 19);
    // The taxpayer has no spouse, so no spouse block is written.
    EXPECT_TRUE(root.firstChild(QStringLiteral("malzonek")).isNull());
    const QList<XmlElement> declarations = root.children(QStringLiteral("deklaracja"));
    ASSERT_EQ(declarations.size(), 3);
    EXPECT_EQ(declarations[0].attribute(QStringLiteral("name")), QStringLiteral("PIT-37"));
    EXPECT_EQ(declarations[0].attribute(QStringLiteral("parent")), QString());
    EXPECT_EQ(declarations[0].attribute(QStringLiteral("kind")), QStringLiteral("Podatnik"));
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(declarations[i].attribute(QStringLiteral("name")), QStringLiteral("PIT/O"));
        EXPECT_EQ(declarations[i].attribute(QStringLiteral("parent")), QStringLiteral("PIT-37"));
    }
    int editableCells = 0;
    for (TQvrCustomCell* c : form.CellList())
        editableCells += c->GetCellType() == etEditable ? 1 : 0;
    // The main form's element holds one child per editable cell of the PIT-37.
    EXPECT_EQ(declarations[0].childCount(), editableCells);
    EXPECT_EQ(declarations[0].firstChild(editable->Name()).text(), QStringLiteral("ABC & <x>"));
}

// A wizard set: one element per step in the list's order, named by its
// frame, with the person, form and card, holding the step's controls.
TEST_F(OnlineExport, AWizardSetGivesEveryStepsControls)
{
    run("MenuItem7");
    // Starts the wizard for the taxpayer through the walker.
    walk->startWizard(QStringLiteral("Kowalski"), 1);
    answerName = dir.filePath(QStringLiteral("kreator"));
    run("Export1");
    EXPECT_EQ(proposedNames, QStringList{QStringLiteral("eksport_kreator")});
    const XmlDocument doc = exported(dir.filePath(QStringLiteral("kreator.xml")));
    const XmlElement root = doc.root();
    EXPECT_EQ(root.name(), QStringLiteral("kreator"));
    const TKreatorLista& steps = window->WizardHost()->Steps();
    // The root begins with the taxpayer block, followed by one element per step, named by its
    // frame, in step-list order.
    QStringList expected{QStringLiteral("podatnik")}, names;
    for (int i = 0; i < steps.Count(); ++i)
        expected << steps.GetStep(i)->FrameName();
    for (const XmlElement& e : root.children())
        names << e.name();
    EXPECT_EQ(names, expected);
    const XmlElement sources = root.firstChild(QStringLiteral("fmKreatorKrok_ZrodlaPrzychodow"));
    EXPECT_EQ(sources.attribute(QStringLiteral("typ")), QStringLiteral("Podatnik"));
    EXPECT_EQ(sources.attribute(QStringLiteral("numer")), QStringLiteral("0"));
    // The control's value is exported as its text.
    EXPECT_EQ(sources.firstChild(QStringLiteral("kre_ZrodlaPrzychodow_ster_liczba_pit11")).text(), QStringLiteral("1"));
}

// Which controls give a value: panels are entered, a group box and an
// integer amount give nothing.
TEST(OnlineExportControls, PanelsAreEnteredGroupBoxesAndIntegerAmountsGiveNothing)
{
    // ExportStepControls walks this widget tree: frames are entered, including nested ones.
    QWidget content;
    auto* panel = new QFrame(&content);
    auto* box = new QCheckBox(panel);
    box->setObjectName(QStringLiteral("kre_X_cb_a"));
    box->setChecked(true);
    auto* inner = new QFrame(panel);
    auto* edit = new QLineEdit(QStringLiteral("tekst"), inner);
    edit->setObjectName(QStringLiteral("kre_X_ed_b"));
    // The line edit inside the group box is not exported.
    auto* group = new QGroupBox(panel);
    (new QLineEdit(QStringLiteral("nie"), group))->setObjectName(QStringLiteral("kre_X_ed_c"));
    (new TTorvanComboInteger(panel))->setObjectName(QStringLiteral("kre_X_ci_d"));
    auto* amount = new TTorvanComboFloat(panel);
    amount->setObjectName(QStringLiteral("kre_X_cf_e"));
    // 12.5 is exported as 12,5, with a comma as the decimal separator.
    amount->SetValue(12.5);
    auto* radio = new QRadioButton(panel);
    // An unchecked radio button is exported as 0.
    radio->setObjectName(QStringLiteral("kre_X_rb_f"));

    XmlDocument doc = XmlDocument::create(QStringLiteral("kreator"));
    XmlElement step = doc.root().appendChild(QStringLiteral("fmKreatorKrok_X"));
    TfrmGlowna::ExportStepControls(step, &content);
    QStringList got;
    for (const XmlElement& e : step.children())
        got << e.name() + u'=' + e.text();
    // Elements follow the children's creation order, so the edit in the nested frame comes between
    // the check box and the amount.
    EXPECT_EQ(got, QStringList({QStringLiteral("kre_X_cb_a=true"), QStringLiteral("kre_X_ed_b=tekst"),
                                QStringLiteral("kre_X_cf_e=12,5"), QStringLiteral("kre_X_rb_f=0")}));
}
