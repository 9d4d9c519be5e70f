// The list of people: adding through the editor (a refused PESEL first),
// copying, editing, the refusal to delete a person a saved set names, and
// deleting a person with its address.
#include "PersonRecords_U.h"
#include "RecordsFixture.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "frmPodatnicyBrow_U.h"
#include "frmPodatnicyEdytor_U.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace recordstest;

namespace {

// The fixture runs the people list over the records database; answerEditor and fillPerson script
// the modal person editor that the list opens.
class PeopleBrowser : public ::testing::Test, public RecordsDatabase {
protected:
    // The next editor shown gets these fields and is confirmed.
    void answerEditor(const std::function<void(TfrmPodatnicyEdytor&)>& fill)
    {
        // The answer casts the shown dialog to the person editor, so it must be the next dialog
        // the list opens; otherwise dynamic_cast on a reference throws std::bad_cast.
        modal.answers.push_back([fill](QDialog& w) {
            auto& e = dynamic_cast<TfrmPodatnicyEdytor&>(w);
            fill(e);
            // Confirming with the button runs the editor's checks, and if they fail the editor
            // stays open (see the PESEL test).
            e.btnZatwierdz->click();
        });
    }
    // Fills a valid person with a full Polish address. The given name is padded with spaces so
    // that the trimmed stored value can be checked.
    static void fillPerson(TfrmPodatnicyEdytor& e)
    {
        // The first test accepts this PESEL and refuses the same number with its last digit
        // changed to 1.
        e.edtPeselNip->setText(QStringLiteral("80010112340"));
        e.edtImie->setText(QStringLiteral(" Anna "));
        e.edtNazwisko->setText(QStringLiteral("Nowak"));
        e.edtUrzadSkarbowy->SetValue(QStringLiteral("US Kraków-Podgórze"));
        // The birth date is typed into three editable combos as day, month and year, and it is
        // read back as one QDate.
        e.edDataUr_d->setEditText(QStringLiteral("1"));
        e.edDataUr_m->setEditText(QStringLiteral("1"));
        e.edDataUr_r->setEditText(QStringLiteral("1980"));
        e.edtKodPocztowy->setText(QStringLiteral("30-001"));
        e.edtPoczta->setText(QStringLiteral("Kraków"));
        e.edtMiejscowosc->setText(QStringLiteral("Kraków"));
        e.edtUlica->setText(QStringLiteral("Długa"));
        e.edtNrDomu->setText(QStringLiteral("7"));
        e.edtWojewodztwo->setEditText(QStringLiteral("małopolskie"));
        e.edtPowiat->setText(QStringLiteral("Kraków"));
        e.edtGmina->setText(QStringLiteral("Kraków"));
    }
};

} // namespace

TEST_F(PeopleBrowser, AddingRefusesABadPeselThenStoresThePersonWithItsAddress)
{
    TfrmPodatnicyBrow b(programServices());
    QStringList refused;
    open(b, [&] {
        // Both confirms happen in one modal run: the first fails and leaves the editor visible,
        // and the second, with the good PESEL, closes it.
        modal.answers.push_back([&](QDialog& w) {
            auto& e = dynamic_cast<TfrmPodatnicyEdytor&>(w);
            EXPECT_EQ(e.edtKraj->Value(), QStringLiteral("POLSKA"));
            fillPerson(e);
            e.edtPeselNip->setText(QStringLiteral("80010112341"));
            e.btnZatwierdz->click(); // "Poprawię": the editor stays open
            // Only the PESEL message is recorded, so no other field filled by fillPerson was
            // refused.
            refused = messages().texts();
            EXPECT_TRUE(e.isVisible());
            e.edtPeselNip->setText(QStringLiteral("80010112340"));
            e.btnZatwierdz->click();
        });
        // The copy link is disabled while the list is empty and enabled once one row exists.
        EXPECT_FALSE(b.labKopijDane->isEnabled()) << "nobody to copy";
        b.btnDodaj->click();
        EXPECT_TRUE(b.labKopijDane->isEnabled());
        EXPECT_EQ(b.DataSet()->rowCount(), 1);
        EXPECT_EQ(b.CurrentValue(QStringLiteral("NAZWISKO")).toString(), QStringLiteral("Nowak"));
        b.grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmPodatnicyBrow.png"));
    });
    EXPECT_EQ(refused, QStringList{QStringLiteral("Numer PESEL jest niepoprawny.")});
    TPersonRecord p;
    // An unfiltered SELECT ID is enough because the table holds exactly one person here.
    ASSERT_TRUE(ReadPerson(database(), scalar(*db, QStringLiteral("SELECT ID FROM PODATNIK")).toLongLong(), p));
    EXPECT_EQ(p.Imie1, QStringLiteral("Anna")) << "a new person is stored trimmed";
    EXPECT_EQ(p.PeselNip, QStringLiteral("80010112340"));
    EXPECT_EQ(p.DataUr, QDate(1980, 1, 1));
    EXPECT_EQ(p.CzyRezydent, 1);
    EXPECT_EQ(p.Address.Ulica, QStringLiteral("Długa"));
    EXPECT_EQ(p.Address.Kraj, QStringLiteral("POLSKA"));
    // One address row means the add wrote exactly one, even after the refused confirm.
    EXPECT_EQ(count("ADRES"), 1);
}

// Copying opens the editor with the current person's address but an empty PESEL and surname;
// confirming it stores a second person.
TEST_F(PeopleBrowser, CopyKeepsTheAddressInARowOfItsOwnAndClearsTheIdentity)
{
    const qint64 first = addPerson(QStringLiteral("Kowalski"), QStringLiteral("80010112340"));
    TfrmPodatnicyBrow b(programServices());
    open(b, [&] {
        answerEditor([](TfrmPodatnicyEdytor& e) {
            EXPECT_EQ(e.edtPeselNip->text(), QString());
            EXPECT_EQ(e.edtNazwisko->text(), QString());
            EXPECT_EQ(e.edtMiejscowosc->text(), QStringLiteral("Kraków"));
            fillPerson(e);
        });
        b.actKopiujExecute();
    });
    EXPECT_EQ(count("PODATNIK"), 2);
    EXPECT_EQ(count("ADRES"), 2);
    TPersonRecord original;
    ASSERT_TRUE(ReadPerson(database(), first, original));
    EXPECT_EQ(original.Nazwisko, QStringLiteral("Kowalski"));
    // Two distinct ID_ADRES values show that the copy got an address row of its own instead of
    // sharing the original's.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(DISTINCT ID_ADRES) FROM PODATNIK")).toInt(), 2);
}

TEST_F(PeopleBrowser, EditWritesBackThePersonAndItsAddress)
{
    const qint64 id = addPerson(QStringLiteral("Kowalski"));
    // PESEL is filled and PESEL_NIP is emptied so that the editor must fall back to the PESEL in
    // its combined field.
    exec(*db, QStringLiteral("UPDATE PODATNIK SET PESEL = '80010112340', PESEL_NIP = '' WHERE ID = ?"), {id});
    TfrmPodatnicyBrow b(programServices());
    open(b, [&] {
        answerEditor([](TfrmPodatnicyEdytor& e) {
            // An empty PESEL / NIP shows the PESEL.
            EXPECT_EQ(e.edtPeselNip->text(), QStringLiteral("80010112340"));
            fillPerson(e);
            e.edtNazwisko->setText(QStringLiteral("Kowalska"));
        });
        // Set before the edit click, this answer is still waiting when confirming raises the save
        // question.
        messages().answers = {1}; // "Tak" to the save question
        b.btnEdytuj->click();
    });
    TPersonRecord p;
    ASSERT_TRUE(ReadPerson(database(), id, p));
    EXPECT_EQ(p.Nazwisko, QStringLiteral("Kowalska"));
    EXPECT_EQ(p.Address.Ulica, QStringLiteral("Długa"));
    // There is still one address row, so editing rewrote the existing row and added none.
    EXPECT_EQ(count("ADRES"), 1);
}

// An e-mail stored with a control character (an earlier version let one
// in) keeps the editor open at confirming, with a message naming the field;
// the same character pasted is taken out at once, with a message; the
// person is then stored clean.
TEST_F(PeopleBrowser, AControlCharacterInTheEmailIsRefusedOrTakenOut)
{
    const qint64 id = addPerson(QStringLiteral("Kowalski"));
    // U+000B sits right after "jan", so the refusal names position 4, counting from 1.
    exec(*db, QStringLiteral("UPDATE PODATNIK SET CZY_TELEFON_EMAIL = 1, EMAIL = ? WHERE ID = ?"),
         {QStringLiteral("jan") + QChar(0xB) + QStringLiteral("@poczta.pl"), id});
    TfrmPodatnicyBrow b(programServices());
    bool stayed = false;
    QStringList refused, takenOut;
    QString pasted;
    open(b, [&] {
        // One editor session holds three steps: a confirm that fails, a paste, and a confirm that
        // passes.
        modal.answers.push_back([&](QDialog& w) {
            auto& e = dynamic_cast<TfrmPodatnicyEdytor&>(w);
            fillPerson(e);
            // Clearing before each step leaves refused and takenOut with only that step's
            // messages.
            messages().messages.clear();
            e.btnZatwierdz->click();
            // Visibility is read right after the click; a visible editor means the control
            // character blocked confirming.
            stayed = e.isVisible();
            refused = messages().texts();
            messages().messages.clear();
            e.edtEmail->clear();
            // The text goes in through the clipboard and Ctrl+V on the focused field, and
            // processEvents lets the field's paste handling run, so pasted shows the text with
            // U+0001 removed.
            QApplication::clipboard()->setText(QStringLiteral("jan") + QChar(0x1) + QStringLiteral("@poczta.pl"));
            e.edtEmail->setFocus();
            QTest::keyClick(e.edtEmail, Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();
            pasted = e.edtEmail->text();
            takenOut = messages().texts();
            // Queued just before the final confirm, this answers its save question.
            messages().answers = {1}; // "Tak" to the save question
            e.btnZatwierdz->click();
        });
        b.btnEdytuj->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(refused, QStringList{QStringLiteral("Pole „Email”: tekst zawiera niedozwolony znak (kod U+000B na "
                                                  "pozycji 4) i nie może zostać zapisany. Usuń ten znak z tekstu.")});
    EXPECT_EQ(pasted, QStringLiteral("jan@poczta.pl"));
    EXPECT_EQ(takenOut, QStringList{QStringLiteral("Pole „Email”: tekst zawierał niedozwolony znak (kod U+0001), "
                                                   "którego program nie może zapisać; znak został usunięty.")});
    TPersonRecord p;
    ASSERT_TRUE(ReadPerson(database(), id, p));
    // The stored e-mail is the pasted, cleaned text, which replaced the stored one with the
    // control character.
    EXPECT_EQ(p.Email, QStringLiteral("jan@poczta.pl"));
}

// Four cases cover id as the set's own person or, with asSpouse, named second in a set of other,
// in taxpayer and in employee mode. Only the mode changes the message, and no case deletes a row.
TEST_F(PeopleBrowser, APersonNamedBySavedSetsIsNeverDeleted)
{
    struct Case {
        bool employee;
        bool asSpouse;
        const char* message;
    };
    const char* taxpayer = "Dane podatnika są używane przez zapisane deklaracje.\r\nNie można usunąć.";
    const char* employee = "Dane pracownika są używane przez zapisane deklaracje.\r\nNie można usunąć.";
    for (const Case& c : {Case{false, false, taxpayer}, Case{false, true, taxpayer}, Case{true, false, employee},
                          Case{true, true, employee}}) {
        // Both tables are emptied so each case starts with exactly the two people it adds.
        exec(*db, QStringLiteral("DELETE FROM DEKLARACJA"));
        exec(*db, QStringLiteral("DELETE FROM PODATNIK"));
        const qint64 other = addPerson(QStringLiteral("Inny"));
        const qint64 id = addPerson(QStringLiteral("Używany"));
        if (c.asSpouse)
            addSavedSet(QStringLiteral("zestaw"), other, id);
        else
            addSavedSet(QStringLiteral("zestaw"), id);
        messages().messages.clear();
        TfrmPodatnicyBrow b(programServices());
        b.EmployeeMode = c.employee;
        open(b, [&] {
            b.grdDane->SetCurrentRow(b.DataSet()->FindRow(QStringLiteral("ID"), id));
            b.btnUsun->click();
        });
        EXPECT_EQ(messages().texts(), QStringList{QString::fromUtf8(c.message)}) << c.employee << c.asSpouse;
        // Two rows remain, and the single message shows no deletion question was asked.
        EXPECT_EQ(count("PODATNIK"), 2) << c.employee << c.asSpouse;
    }
}

TEST_F(PeopleBrowser, DeletingAsksAndTakesTheAddressAlong)
{
    addPerson(QStringLiteral("Kowalski"));
    TfrmPodatnicyBrow b(programServices());
    b.EmployeeMode = true;
    open(b, [&] {
        EXPECT_EQ(b.labTytulOkna->text(), QStringLiteral("Pracownicy"));
        // Answers are used in order: 2 declines the first question and keeps the person, and 1
        // confirms the second.
        messages().answers = {2, 1};
        b.btnUsun->click();
        EXPECT_EQ(count("PODATNIK"), 1);
        b.btnUsun->click();
    });
    EXPECT_EQ(messages().texts(), QStringList({QStringLiteral("Czy na pewno usunąć tego pracownika?"),
                                                QStringLiteral("Czy na pewno usunąć tego pracownika?")}));
    EXPECT_EQ(count("PODATNIK"), 0);
    // ADRES reaching 0 shows that the address row was deleted with the person.
    EXPECT_EQ(count("ADRES"), 0);
}

// A write the database refuses is said in the user's words: the file that
// cannot be written, not the driver's English.
TEST_F(PeopleBrowser, AWriteTheDatabaseRefusesIsSaidInPolish)
{
    addPerson(QStringLiteral("Kowalski"));
    // query_only makes SQLite refuse writes on this connection, so the delete fails after it is
    // confirmed.
    exec(*db, QStringLiteral("PRAGMA query_only = ON"));
    TfrmPodatnicyBrow b(programServices());
    open(b, [&] {
        messages().answers = {1};
        b.btnUsun->click();
    });
    // It is switched back off before count and the fixture's later use.
    exec(*db, QStringLiteral("PRAGMA query_only = OFF"));
    // The two messages are the deletion question, answered 1, and then the error; only a prefix
    // and a fragment are checked because the message also names the database file.
    ASSERT_EQ(messages().texts().size(), 2);
    EXPECT_TRUE(messages().texts()[1].startsWith(QStringLiteral("Nie udało się zapisać danych w bazie.\r\nPlik bazy "
                                                                "danych programu:")))
        << qPrintable(messages().texts()[1]);
    EXPECT_TRUE(messages().texts()[1].contains(QStringLiteral("jest tylko do odczytu")));
    EXPECT_EQ(count("PODATNIK"), 1);
}

TEST_F(PeopleBrowser, ANewEmployeeOfTheNonResidentFormsStartsAsNonResident)
{
    TfrmPodatnicyBrow b(programServices());
    b.EmployeeMode = true;
    // With employee mode and this default, a new person's editor opens with the non-resident
    // button checked.
    b.NonResidentDefault = true;
    bool nonResident = false;
    open(b, [&] {
        modal.answers.push_back([&](QDialog& w) {
            nonResident = dynamic_cast<TfrmPodatnicyEdytor&>(w).rbRezydentNie->isChecked();
            // reject closes the editor without confirming, so nothing is stored.
            w.reject();
        });
        b.btnDodaj->click();
    });
    EXPECT_TRUE(nonResident);
    EXPECT_EQ(count("PODATNIK"), 0);
}

TEST(PersonRecords, AFailedAddLeavesNothingBehind)
{
    // A plain test with its own database, because it needs no list and no modal answers.
    RecordsDatabase d;
    // The person row is refused after the address row was written: the
    // address goes too.
    d.addPerson(QStringLiteral("Kowalski"));
    // The trigger aborts every insert into PODATNIK. ADRES staying at 1 then shows that the
    // address row InsertPerson wrote first did not remain.
    exec(*d.db, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PODATNIK BEGIN SELECT RAISE(ABORT, 'nie'); END"));
    TPersonRecord p;
    p.Nazwisko = QStringLiteral("Nowak");
    QString error;
    EXPECT_FALSE(InsertPerson(d.database(), p, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(d.count("ADRES"), 1);
    // After the failure p.Id is -1, not the ID of any row that was tried.
    EXPECT_EQ(p.Id, -1);
}
