// The people of the declaration set: a taxpayer added through the list of
// people and chosen into the set's "pod_" keys, the refusals of a choice,
// and the set's person written back into the database.
#include "KreatorDane_U.h"
#include "PersonRecords_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "TypingKeys.h"
#include "WizardFixture.h"
#include "dmBazaDanych_U.h"
#include "frmPodatnicyBrow_U.h"
#include "frmPodatnicyEdytor_U.h"
#include "frmUrzedySkarboweBrow_U.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Prepares the query, binds each value positionally in list order and returns column 0 of the
// first row. If exec fails or no row comes back it returns an invalid QVariant, so toLongLong()
// gives 0 and toString() gives an empty string.
QVariant scalar(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Each test gets its own database in a fresh temporary directory. The fixture also gets its own
// modal answerer, services, owner and wizard host, so nothing carries over between tests.
class SetPeople : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dir is declared before db, so it is destroyed after it. The database files therefore
        // outlive the database object that uses them.
        db = std::make_unique<TdmBazaDanych>(dir.path());
        // Every dictionary request is answered with an empty root element, so Open does not depend
        // on any dictionary data.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        // The country inserted here is the one addPerson puts in every address. The first test
        // reads it back as pod_kraj.
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_KRAJE (NAZWA, SKROT) VALUES ('POLSKA', 'PL')"));
        // These are two tax offices. The second name has a single quote, written doubled inside
        // the SQL literal, so the editor test can find it by typing a filter that contains a
        // quote.
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_US (NAZWA, PELNA_NAZ1, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) VALUES "
                           "('US Kraków-Podgórze', 'Urząd Skarbowy Kraków-Podgórze', '', '', '1213')"));
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_US (NAZWA, PELNA_NAZ1, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) VALUES "
                           "('US O''Brien', 'Urząd Skarbowy O''Brien', '', '', '9999')"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        // The host's dialogs are routed to modal, so the callbacks each test pushes onto
        // modal.answers act on them.
        services->services.Modal = &modal;
        owner = std::make_unique<wizardtest::TestOwner>(services->services);
        host = std::make_unique<TfrmKreator>(services->services, *owner);
    }
    // Teardown runs in reverse order of construction: the host, then the owner, then the services.
    // Nothing that was given the services is left alive when the database is closed.
    void TearDown() override
    {
        host.reset();
        owner.reset();
        services.reset();
        db->Close();
    }
    TKreatorDaneNode& global() { return *host->Data().GetGlobalNode(); }
    // Inserts a person with the fixed first name Jan and country POLSKA, and returns p.Id as
    // InsertPerson left it. An empty peselNip is accepted; the second test uses one and fills the
    // PESEL and NIP columns afterwards.
    qint64 addPerson(const QString& surname, const QString& peselNip)
    {
        TPersonRecord p;
        p.Nazwisko = surname;
        p.Imie1 = QStringLiteral("Jan");
        p.PeselNip = peselNip;
        p.Address.Kraj = QStringLiteral("POLSKA");
        EXPECT_TRUE(InsertPerson(db->Database(), p, nullptr));
        return p.Id;
    }
    // The list of people picks the person with that ID.
    void answerPick(qint64 id)
    {
        // One queued answer for the list of people. It makes the row whose ID column equals id
        // current, then confirms the list, so the host receives that person.
        modal.answers.push_back([id](QDialog& w) {
            auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("ID"), id));
            list.btnZatwierdz->click();
        });
    }

    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<wizardtest::TestOwner> owner;
    std::unique_ptr<TfrmKreator> host;
};

} // namespace

TEST_F(SetPeople, ANewTaxpayerIsAddedAndChosenIntoTheSet)
{
    // Holds the messages shown after the first confirm, which used the wrong PESEL. It is filled
    // inside the editor's answer and checked once ChoosePerson returns.
    QStringList asked;
    // The answer for the list queues the editor's answer before clicking Dodaj. The editor that
    // Dodaj opens then finds its answer already waiting, and the editor does the same for the
    // offices list.
    modal.answers.push_back([&](QDialog& w) {
        auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
        // The editor: an office found by a name with a quote, a wrong PESEL
        // refused, then corrected.
        modal.answers.push_back([&](QDialog& w) {
            auto& e = dynamic_cast<TfrmPodatnicyEdytor&>(w);
            // Pushed before ShowDropDown below, so the offices list opened by the drop-down is
            // answered by this callback.
            modal.answers.push_back([&](QDialog&) {
                zen::test::TypeKeys(e.UrzedyBrow->edtFiltr, QStringLiteral("O'B"));
                // Typing "O'B" must narrow the offices to exactly the one whose name holds a
                // quote.
                EXPECT_EQ(e.UrzedyBrow->DataSet()->rowCount(), 1);
                e.UrzedyBrow->btnZatwierdz->click();
            });
            e.edtUrzadSkarbowy->ShowDropDown();
            zen::test::TypeKeys(e.edtPeselNip, QStringLiteral("44051401358"));
            zen::test::TypeKeys(e.edtImie, QStringLiteral("Jan"));
            zen::test::TypeKeys(e.edtNazwisko, QStringLiteral("Kowalski"));
            // Only the year of birth is set here. The test still expects pod_dataur to hold the
            // full date 1944-05-14.
            e.edDataUr_r->setEditText(QStringLiteral("1944"));
            zen::test::TypeKeys(e.edtKodPocztowy, QStringLiteral("30-001"));
            zen::test::TypeKeys(e.edtPoczta, QStringLiteral("Kraków"));
            zen::test::TypeKeys(e.edtMiejscowosc, QStringLiteral("Kraków"));
            zen::test::TypeKeys(e.edtUlica, QStringLiteral("Długa"));
            zen::test::TypeKeys(e.edtNrDomu, QStringLiteral("7"));
            e.edtWojewodztwo->setCurrentIndex(e.edtWojewodztwo->findText(QStringLiteral("małopolskie")));
            zen::test::TypeKeys(e.edtPowiat, QStringLiteral("Kraków"));
            zen::test::TypeKeys(e.edtGmina, QStringLiteral("Kraków"));
            // The first confirm uses the PESEL ending in 8 and is refused. asked copies the
            // message texts at this point, so the check below sees exactly that one refusal.
            e.btnZatwierdz->click();
            asked = services->messages.texts();
            e.edtPeselNip->setText(QStringLiteral("44051401359"));
            e.btnZatwierdz->click();
        });
        // Dodaj runs the editor through the answer queued above. Zatwierdz then confirms the list
        // with the newly added person current.
        list.btnDodaj->click();
        list.btnZatwierdz->click();
    });
    // A first argument of false chooses the taxpayer, whose values go under the pod_ keys. The
    // spouse test passes true and reads mal_ keys.
    ASSERT_TRUE(host->ChoosePerson(false, false, false));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Numer PESEL jest niepoprawny.")});

    // The new taxpayer is the only PODATNIK row, so selecting ID without a WHERE clause returns
    // it.
    const qint64 id = scalar(db->Database(), QStringLiteral("SELECT ID FROM PODATNIK")).toLongLong();
    // The street lives in ADRES, which is reached through PODATNIK.ID_ADRES. This shows the
    // address was written as its own row.
    EXPECT_EQ(scalar(db->Database(), QStringLiteral("SELECT ULICA FROM ADRES WHERE ID = "
                                                    "(SELECT ID_ADRES FROM PODATNIK WHERE ID = ?)"),
                     {id})
                  .toString(),
              QStringLiteral("Długa"));
    TKreatorDaneNode& g = global();
    EXPECT_EQ(g.GetInt(QStringLiteral("pod_DBID")), id);
    EXPECT_EQ(g.GetString(QStringLiteral("pod_Nazwisko")), QStringLiteral("Kowalski"));
    EXPECT_EQ(g.GetString(QStringLiteral("pod_PESEL_NIP")), QStringLiteral("44051401359"));
    EXPECT_EQ(g.GetDate(QStringLiteral("pod_dataur")).date(), QDate(1944, 5, 14));
    EXPECT_EQ(g.GetString(QStringLiteral("pod_urzad_skarbowy")), QStringLiteral("US O'Brien"));
    // For the taxpayer, the chosen office fills both pod_urzad_skarbowy and the set's
    // urzad_skarbowy. Compare the spouse case, which leaves the set's office empty.
    EXPECT_EQ(g.GetString(QStringLiteral("urzad_skarbowy")), QStringLiteral("US O'Brien"));
    EXPECT_EQ(g.GetString(QStringLiteral("pod_kraj")), QStringLiteral("POLSKA"));
    EXPECT_EQ(g.GetString(QStringLiteral("pod_ulica")), QStringLiteral("Długa"));
    EXPECT_EQ(g.GetString(QStringLiteral("pod_kodpocztowy")), QStringLiteral("30-001"));
    EXPECT_EQ(g.GetInt(QStringLiteral("rok_deklaracyjny")), 2017);
}

TEST_F(SetPeople, ChoosingRepairsTheIdentifierAndDropsDashesOfTheNip)
{
    // The person starts with an empty identifier. Its PESEL and NIP columns are then filled
    // directly, with dashes in the NIP.
    const qint64 id = addPerson(QStringLiteral("Nowak"), QString());
    QSqlQuery q(db->Database());
    q.prepare(QStringLiteral("UPDATE PODATNIK SET PESEL = '80010112340', NIP = '123-456-32-18' WHERE ID = ?"));
    q.addBindValue(id);
    ASSERT_TRUE(q.exec());
    answerPick(id);
    // Chosen as the spouse: mal_PESEL_NIP takes the PESEL and mal_NIP takes the NIP with its
    // dashes removed, so "123-456-32-18" becomes "1234563218". The PESEL is also written back into
    // PESEL_NIP.
    ASSERT_TRUE(host->ChoosePerson(true, false, false));
    EXPECT_EQ(global().GetString(QStringLiteral("mal_PESEL_NIP")), QStringLiteral("80010112340"));
    EXPECT_EQ(global().GetString(QStringLiteral("mal_NIP")), QStringLiteral("1234563218"));
    EXPECT_EQ(scalar(db->Database(), QStringLiteral("SELECT PESEL_NIP FROM PODATNIK WHERE ID = ?"), {id}).toString(),
              QStringLiteral("80010112340"));
    EXPECT_EQ(global().GetString(QStringLiteral("urzad_skarbowy")), QString()) << "the spouse sets no office of the set";
}

TEST_F(SetPeople, RefusedChoicesKeepThePreviousPerson)
{
    const qint64 taxpayer = addPerson(QStringLiteral("Kowalski"), QStringLiteral("80010112340"));
    const qint64 other = addPerson(QStringLiteral("Nowak"), QStringLiteral("44051401359"));
    // The taxpayer is already in the set, with the PESEL that the second person does not share.
    global().SetInt(QStringLiteral("pod_DBID"), int(taxpayer));
    global().SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112340"));
    // spouse picks the side, picked is the ID the list confirms, prefilled sets pfr_CzyPodatnik,
    // and message is the single refusal text expected.
    struct Case {
        bool spouse;
        qint64 picked;
        bool prefilled;
        const char* message;
    };
    // First case: the spouse is given the taxpayer's own record. Second case: with prefilled data,
    // the taxpayer is swapped for a person with another PESEL. Both must be refused.
    for (const Case& c :
         {Case{true, taxpayer, false, "Wybrano te same dane co u podatnika. Zdefiniuj lub wybierz inne."},
          Case{false, other, true,
               "Wybrano podatnika o innym numerze PESEL / NIP niż dane pobrane z PFR.\r\n\r\nJeśli chcesz zmienić "
               "dane podatnika zrezygnuj z danych PFR lub utwórz nowy zestaw deklaracji."}}) {
        global().SetBool(QStringLiteral("pfr_CzyPodatnik"), c.prefilled);
        // Cleared so that each case compares only its own message.
        services->messages.messages.clear();
        answerPick(c.picked);
        EXPECT_FALSE(host->ChoosePerson(c.spouse, false, false));
        EXPECT_EQ(services->messages.texts(), QStringList{QString::fromUtf8(c.message)});
        // A refused choice leaves pod_DBID on the taxpayer and mal_DBID at 0.
        EXPECT_EQ(global().GetInt(QStringLiteral("pod_DBID")), taxpayer);
        EXPECT_EQ(global().GetInt(QStringLiteral("mal_DBID")), 0);
    }
    // Nothing picked: nothing changes.
    modal.answers.push_back([](QDialog& w) { dynamic_cast<TfrmPodatnicyBrow&>(w).btnAnuluj->click(); });
    // Anuluj in the list makes ChoosePerson return false.
    EXPECT_FALSE(host->ChoosePerson(true, false, false));
}

TEST_F(SetPeople, TheSetsPersonIsAddedAndUpdatedInOneGo)
{
    TKreatorDaneNode& g = global();
    // The surname is stored with its surrounding spaces; the record read back must hold it
    // trimmed.
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral(" Kowalski "));
    g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112340"));
    g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("Kraków"));
    g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("US Kraków-Podgórze"));
    // Inserts the person and the address and writes the new ID into pod_DBID, which is read back
    // on the next line.
    host->AddPersonToDatabase(false);
    const qint64 id = g.GetInt(QStringLiteral("pod_DBID"));
    TPersonRecord p;
    ASSERT_TRUE(ReadPerson(db->Database(), id, p));
    EXPECT_EQ(p.Nazwisko, QStringLiteral("Kowalski"));
    EXPECT_EQ(p.PeselNip, QStringLiteral("80010112340"));
    EXPECT_EQ(p.Nip, QString());
    EXPECT_EQ(p.Address.Miejscowosc, QStringLiteral("Kraków"));

    g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("Wieliczka"));
    host->UpdatePersonInDatabase(false);
    ASSERT_TRUE(ReadPerson(db->Database(), id, p));
    EXPECT_EQ(p.Address.Miejscowosc, QStringLiteral("Wieliczka"));

    // A refused update changes nothing, also not the address, and says so.
    QSqlQuery q(db->Database());
    // The trigger aborts every update of ADRES. The new surname below must not reach PODATNIK
    // either, since person and address are updated together.
    ASSERT_TRUE(q.exec("CREATE TRIGGER refuse BEFORE UPDATE ON ADRES BEGIN SELECT RAISE(ABORT, 'nie'); END"));
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Nowak"));
    host->UpdatePersonInDatabase(false);
    ASSERT_TRUE(ReadPerson(db->Database(), id, p));
    EXPECT_EQ(p.Nazwisko, QStringLiteral("Kowalski"));
    // The failed update shows exactly one message, opening with the text that saving to the
    // database failed.
    ASSERT_EQ(services->messages.messages.size(), 1);
    EXPECT_TRUE(services->messages.texts().first().startsWith(QStringLiteral("Nie udało się zapisać danych w bazie.")));

    // A DBID that no row has changes nothing.
    g.SetInt(QStringLiteral("pod_DBID"), 999);
    // No row has ID 999. The message count stays at 1, so this update shows no new message.
    host->UpdatePersonInDatabase(false);
    EXPECT_EQ(services->messages.messages.size(), 1);
}

// The form editor's dictionary fields open their lists.
TEST_F(SetPeople, TheDictionaryFieldsOfTheFormsHaveTheirLists)
{
    // Each combo on the host is paired with the object name its drop-down list must have.
    const std::vector<std::pair<TTorvanComboString*, const char*>> fields = {
        {host->NaczelnikUS, "frmNaczelinicyUrzedySkarboweBrow"}, {host->WlasciwyUS, "frmUrzedySkarboweBrow"},
        {host->ListaKrajow, "frmKrajeBrow"},                    {host->ListaKrajowSkroty, "frmKrajeWymusSkrotBrow"},
        {host->ListaKodowEkd, "frmKodyEkdBrow"},                {host->ListaDzialowRolnych, "frmDzialyRolneBrow"}};
    for (const auto& [combo, list] : fields) {
        // The list name is streamed into the failure message, so a failing assertion names the
        // combo concerned.
        ASSERT_NE(combo->DropDownForm(), nullptr) << list;
        EXPECT_EQ(combo->DropDownForm()->objectName(), QString::fromLatin1(list));
    }
}
