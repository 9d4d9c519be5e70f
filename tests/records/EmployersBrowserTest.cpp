// The list of employers: the name shown by the payer's kind, adding and
// editing through the employer editor with the options of the form, the
// refusal to delete an employer a saved set of the employer method names,
// and the import of employers from another data file, offered from the
// previous season's folder when the list is empty.
#include "EmployerRecords_U.h"
#include "KreatorDane_U.h"
#include "RecordsFixture.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "frmPracodawcyBrow_U.h"
#include "frmPracodawcyEdytor_U.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace recordstest;

namespace {

class EmployersBrowser : public ::testing::Test, public RecordsDatabase {
protected:
    // An employer with an address row (or none); its ID.
    qint64 addEmployer(QSqlDatabase target, const QString& nip, int naturalPerson, const QString& name,
                       bool withAddress = true)
    {
        QVariant address = 999;
        if (withAddress) {
            QSqlQuery a(target);
            EXPECT_TRUE(a.exec(QStringLiteral("INSERT INTO ADRES (KRAJ, MIEJSCOWOSC, ULICA) VALUES ('POLSKA', 'Kraków', 'Długa')")));
            address = a.lastInsertId();
        }
        QSqlQuery q(target);
        q.prepare(QStringLiteral("INSERT INTO PRACODAWCA (PESEL_NIP, CZY_OS_FIZ, NAZWA, NAZWISKO, IMIE1, URZAD_SK, ID_ADRES) "
                                 "VALUES (?, ?, ?, 'Nowak', 'Anna', 'US Kraków-Podgórze', ?)"));
        for (const QVariant& v : {QVariant(nip), QVariant(naturalPerson), QVariant(name), address})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    qint64 addEmployer(const QString& nip, int naturalPerson, const QString& name)
    {
        return addEmployer(db->Database(), nip, naturalPerson, name);
    }
    void answerEditor(const std::function<void(TfrmPracodawcyEdytor&)>& fill)
    {
        modal.answers.push_back([fill](QDialog& w) {
            auto& e = dynamic_cast<TfrmPracodawcyEdytor&>(w);
            fill(e);
            e.btnZatwierdz->click();
        });
    }
};

// Another data file of the program in a folder of its own.
class OtherDataFile {
public:
    explicit OtherDataFile(const QString& folder) : module(folder)
    {
        module.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        EXPECT_TRUE(module.Open().ok);
    }
    ~OtherDataFile() { module.Close(); }
    TdmBazaDanych module;
};

} // namespace

TEST_F(EmployersBrowser, ANaturalPersonIsListedByNameAndAFirmByItsFullName)
{
    addEmployer(QStringLiteral("5260250274"), 0, QStringLiteral("Stolarnia Sp. z o.o."));
    addEmployer(QStringLiteral("7251801126"), 1, QString());
    TfrmPracodawcyBrow b(programServices());
    open(b, [&] {
        EXPECT_EQ(b.labTytulOkna->text(), QStringLiteral("Pracodawcy"));
        const int name = b.DataSet()->FieldIndex(QStringLiteral("NAZWA"));
        EXPECT_EQ(b.DataSet()->data(b.DataSet()->index(0, name)).toString(), QStringLiteral("Stolarnia Sp. z o.o."));
        EXPECT_EQ(b.DataSet()->data(b.DataSet()->index(1, name)).toString(), QStringLiteral("Anna Nowak"));
        EXPECT_EQ(b.DataSet()->headerData(name, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
        b.grab().save(zen::test::artefactDir(QStringLiteral("records")) + QStringLiteral("/frmPracodawcyBrow.png"));
    });
    // The list was not empty: nothing was offered.
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(EmployersBrowser, AddingStoresTheEmployerWithItsOfficeAndAddressByTheOptions)
{
    for (bool options : {false, true}) {
        exec(*db, QStringLiteral("DELETE FROM PRACODAWCA"));
        TfrmPracodawcyBrow b(programServices());
        b.ShowOffice = options;
        b.ShowAddress = options;
        open(b, [&] {
            answerEditor([options](TfrmPracodawcyEdytor& e) {
                // A new employer starts as a natural person in Poland.
                EXPECT_TRUE(e.rbOsobaFiz->isChecked());
                EXPECT_EQ(e.edtKraj->Value(), QStringLiteral("POLSKA"));
                e.rbOsobaNieFiz->setChecked(true);
                e.rbOsobaFizClick();
                e.edtPeselNip->setText(QStringLiteral("5260250274"));
                e.edtNazwa->setText(QStringLiteral(" Stolarnia Sp. z o.o. "));
                e.edtREGON->setText(QStringLiteral("123456785"));
                e.edtUrzadSkarbowy->SetValue(QStringLiteral("US Kraków-Podgórze"));
                if (options)
                    fillKrakowAddress(e);
            });
            b.btnDodaj->click();
        });
        TEmployerRecord stored;
        ASSERT_TRUE(ReadEmployer(database(), scalar(*db, QStringLiteral("SELECT MAX(ID) FROM PRACODAWCA")).toLongLong(), stored));
        EXPECT_EQ(stored.CzyOsFiz, 0);
        EXPECT_EQ(stored.Nazwa, QStringLiteral("Stolarnia Sp. z o.o."));
        EXPECT_EQ(stored.UrzadSk, options ? QStringLiteral("US Kraków-Podgórze") : QString());
        EXPECT_EQ(stored.Address.Miejscowosc, options ? QStringLiteral("Kraków") : QString());
        EXPECT_EQ(stored.Address.Kraj, QStringLiteral("POLSKA"));
    }
}

// Edited from a list opened without the address option, the employer's
// stored address stays as it was.
TEST_F(EmployersBrowser, EditingWithoutTheAddressOptionKeepsTheAddress)
{
    const qint64 id = addEmployer(QStringLiteral("5260250274"), 0, QStringLiteral("Stolarnia"));
    TfrmPracodawcyBrow b(programServices());
    open(b, [&] {
        answerEditor([](TfrmPracodawcyEdytor& e) {
            EXPECT_EQ(e.edtNazwa->text(), QStringLiteral("Stolarnia"));
            e.edtNazwa->setText(QStringLiteral("Stolarnia Dąb"));
            e.edtREGON->setText(QStringLiteral("123456785"));
        });
        b.btnEdytuj->click();
    });
    TEmployerRecord stored;
    ASSERT_TRUE(ReadEmployer(database(), id, stored));
    EXPECT_EQ(stored.Nazwa, QStringLiteral("Stolarnia Dąb"));
    EXPECT_EQ(stored.Address.Ulica, QStringLiteral("Długa"));
    EXPECT_EQ(stored.UrzadSk, QStringLiteral("US Kraków-Podgórze"));
}

// Only a saved set of the employer method names an employer; a set of the
// other methods names a person whose ID may be the same number.
TEST_F(EmployersBrowser, AnEmployerOfASavedEmployerSetIsNeverDeleted)
{
    const qint64 used = addEmployer(QStringLiteral("5260250274"), 0, QStringLiteral("Używany"));
    const qint64 free = addEmployer(QStringLiteral("7251801126"), 0, QStringLiteral("Wolny"));
    exec(*db, QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, METODA, NAZWA, DANE) VALUES (?, 3, 'pracodawca', '<a/>')"), {used});
    exec(*db, QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, METODA, NAZWA, DANE) VALUES (?, 2, 'osoba', '<a/>')"), {free});
    TfrmPracodawcyBrow b(programServices());
    messages().answers = {1};
    open(b, [&] {
        b.grdDane->SetCurrentRow(b.DataSet()->FindRow(QStringLiteral("ID"), used));
        b.btnUsun->click();
        b.grdDane->SetCurrentRow(b.DataSet()->FindRow(QStringLiteral("ID"), free));
        b.btnUsun->click();
    });
    EXPECT_EQ(messages().texts(),
              QStringList({QStringLiteral("Dane pracodawcy są używane przez zapisane deklaracje.\r\nNie można usunąć."),
                           QStringLiteral("Czy na pewno usunąć tego pracodawcę?")}));
    EXPECT_EQ(count("PRACODAWCA"), 1);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT ID FROM PRACODAWCA")).toLongLong(), used);
    // The deleted employer's address row stays.
    EXPECT_EQ(count("ADRES"), 2);
}

// The previous season's data file is offered when the list is empty; its
// employers come in once, with copies of their addresses (an empty one for
// an employer whose address the file lacks); a second import finds nothing
// new.
TEST_F(EmployersBrowser, ThePreviousSeasonsEmployersAreImportedOnce)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Zenobar 2016")));
    {
        OtherDataFile previous(root.filePath(QStringLiteral("Zenobar 2016")));
        addEmployer(previous.module.Database(), QStringLiteral("5260250274"), 0, QStringLiteral("Stolarnia"));
        // An older file may hold an employer whose address row is gone.
        QSqlQuery(previous.module.Database()).exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        addEmployer(previous.module.Database(), QStringLiteral("7251801126"), 1, QString(), false);
    }
    const qint64 addressesBefore = count("ADRES");
    {
        TfrmPracodawcyBrow b(programServices());
        b.ProgramFolder = root.filePath(QStringLiteral("Zenobar 2017"));
        EXPECT_EQ(b.PreviousSeasonFile(), root.filePath(QStringLiteral("Zenobar 2016/Dane.mdb")));
        messages().answers = {1};
        open(b, [&] { EXPECT_EQ(b.DataSet()->rowCount(), 2); });
    }
    EXPECT_EQ(messages().texts(), QStringList({QStringLiteral("Znaleziono dane pracodawców z poprzedniego roku. Czy chcesz je pobrać?"),
                                               QStringLiteral("Dodano 2 nowych pracodawców.")}));
    EXPECT_EQ(count("ADRES"), addressesBefore + 2);
    TEmployerRecord person;
    bool addressFound = false;
    ASSERT_TRUE(ReadEmployer(database(), scalar(*db, QStringLiteral("SELECT ID FROM PRACODAWCA WHERE PESEL_NIP = '7251801126'")).toLongLong(),
                             person, &addressFound));
    EXPECT_TRUE(addressFound);
    EXPECT_EQ(person.Address.Miejscowosc, QString());
    EXPECT_EQ(person.UrzadSk, QStringLiteral("US Kraków-Podgórze"));

    // Not empty any more: no question; imported again, nothing is new.
    messages().messages.clear();
    TfrmPracodawcyBrow b(programServices());
    b.ProgramFolder = root.filePath(QStringLiteral("Zenobar 2017"));
    open(b, [&] {
        answerSearch(root.path(), root.filePath(QStringLiteral("Zenobar 2016/Dane.mdb")), [](TfrmSzukajUserowShow& w) {
            // Employers come only from the program's database files.
            EXPECT_FALSE(w.pnlRodzajDanych->isVisible());
        });
        b.labImportuj->linkActivated(QStringLiteral("#"));
    });
    EXPECT_EQ(messages().texts(), QStringList{QStringLiteral("W pliku nie wykryto nowych danych pracodawców.")});
    EXPECT_EQ(count("PRACODAWCA"), 2);
}

TEST_F(EmployersBrowser, AFileThatIsNoDataFileIsReportedSo)
{
    QTemporaryDir other;
    QFile junk(other.filePath(QStringLiteral("Dane.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a data file");
    junk.close();
    TfrmPracodawcyBrow b(programServices());
    // The program's own folder, without the year in its name, is no
    // previous season.
    EXPECT_EQ(b.PreviousSeasonFile(), QString());
    open(b, [&] {
        answerSearch(other.path(), junk.fileName());
        b.labImportujClick();
    });
    EXPECT_EQ(messages().texts(), QStringList{QStringLiteral("W pliku nie wykryto danych pracodawców. Nierozpoznawalny lub "
                                                             "uszkodzony plik danych.")});
}

// The employer into the set's keys: a natural person's identity, or a
// firm's; the office only with it; the address when there is one.
TEST_F(EmployersBrowser, TheChosenEmployerGoesIntoTheSetsKeys)
{
    TEmployerRecord e;
    e.Id = 7;
    e.PeselNip = QStringLiteral("526-025-02-74");
    e.CzyOsFiz = 1;
    e.Nazwisko = QStringLiteral("Nowak");
    e.Imie1 = QStringLiteral("Anna");
    e.DataUr = QDate(1970, 5, 5);
    e.UrzadSk = QStringLiteral("US Kraków-Podgórze");
    e.Address.Kraj = QStringLiteral("POLSKA");
    e.Address.Miejscowosc = QStringLiteral("Kraków");
    TKreatorDane set(programServices());
    TKreatorDaneNode& g = *set.GetGlobalNode();
    g.SetString(QStringLiteral("prac_nazwa"), QStringLiteral("Poprzednia firma"));
    CopyEmployerToSet(e, false, false, g, 2017);
    EXPECT_EQ(g.GetInt(QStringLiteral("prac_DBID")), 7);
    EXPECT_EQ(g.GetString(QStringLiteral("prac_PESEL_NIP")), QStringLiteral("5260250274"));
    EXPECT_TRUE(g.GetBool(QStringLiteral("prac_os_fiz")));
    EXPECT_EQ(g.GetString(QStringLiteral("prac_imie")), QStringLiteral("Anna"));
    EXPECT_EQ(g.GetString(QStringLiteral("prac_nazwa")), QString());
    EXPECT_EQ(g.GetString(QStringLiteral("urzad_skarbowy")), QString());
    EXPECT_EQ(g.GetString(QStringLiteral("prac_miejscowosc")), QString());
    CopyEmployerToSet(e, true, true, g, 2017);
    EXPECT_EQ(g.GetString(QStringLiteral("urzad_skarbowy")), QStringLiteral("US Kraków-Podgórze"));
    EXPECT_EQ(g.GetString(QStringLiteral("prac_urzad_skarbowy")), QStringLiteral("US Kraków-Podgórze"));
    EXPECT_EQ(g.GetInt(QStringLiteral("rok_deklaracyjny")), 2017);
    EXPECT_EQ(g.GetString(QStringLiteral("prac_miejscowosc")), QStringLiteral("Kraków"));
}
