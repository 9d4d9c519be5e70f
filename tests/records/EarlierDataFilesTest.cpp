// Data files of earlier seasons: the find-data window searching folders for
// them, and the people of such a file taken over into the database through
// the list of people (once, without duplicates), an older file with fewer
// columns, an old XML file, and a file that is no data file refused.
#include "PeopleImport_U.h"
#include "PersonRecords_U.h"
#include "RecordsFixture.h"
#include "TorvanButton.h"
#include "TorvanDataSet.h"
#include "frmPodatnicyBrow_U.h"
#include "frmSzukajUserowShow_U.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QUuid>

using namespace recordstest;

namespace {

// A data file of the program in another folder, opened as the program opens
// its own.
class OtherDataFile {
public:
    explicit OtherDataFile(const QString& folder) : module(folder)
    {
        module.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        EXPECT_TRUE(module.Open().ok);
    }
    ~OtherDataFile() { module.Close(); }
    void addPerson(const QString& first, const QString& surname, const QString& peselNip, const QString& town,
                   const QDate& born = QDate(1980, 1, 2))
    {
        exec(module, QStringLiteral("INSERT INTO ADRES (KRAJ, MIEJSCOWOSC) VALUES ('POLSKA', ?)"), {town});
        QSqlQuery q(module.Database());
        q.prepare(QStringLiteral("INSERT INTO PODATNIK (IMIE1, NAZWISKO, PESEL, PESEL_NIP, DATA_UR, TELEFON, ID_ADRES) "
                                 "VALUES (?, ?, ?, ?, ?, '600100200', (SELECT MAX(ID) FROM ADRES))"));
        for (const QVariant& v : QVariantList{first, surname, peselNip, peselNip, born})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec());
    }
    TdmBazaDanych module;
};

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

class EarlierDataFiles : public ::testing::Test, public RecordsDatabase {
protected:
    QString personField(const QString& peselNip, const char* column)
    {
        return scalar(*db, QStringLiteral("SELECT ") + QString::fromLatin1(column) + QStringLiteral(" FROM PODATNIK WHERE PESEL_NIP = ?"),
                      {peselNip})
            .toString();
    }
};

} // namespace

// The search lists every data file of the chosen kind under the folder with
// its full path and the counts; another kind empties the list and looks for
// the other name; choosing needs a list and a selected item.
TEST_F(EarlierDataFiles, TheSearchListsTheDataFilesOfTheChosenKind)
{
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("Zenobar 2015/Dane.mdb")), "x");
    writeFile(root.filePath(QStringLiteral("archiwum/Zenobar 2016/Dane.mdb")), "x");
    writeFile(root.filePath(QStringLiteral("archiwum/stary/users.xml")), "<a/>");
    writeFile(root.filePath(QStringLiteral("inne/Dane.mdb.bak")), "x");

    TfrmSzukajUserowShow w(&modal, messages());
    const auto search = [&] {
        QSignalSpy finished(&w, &TfrmSzukajUserowShow::SearchFinished);
        w.edSciezka->setText(QDir::toNativeSeparators(root.path()));
        w.btnSzukaj->click();
        EXPECT_FALSE(w.btnSzukaj->isEnabled());
        EXPECT_TRUE(finished.wait(60000));
        QStringList found;
        for (int i = 0; i < w.FoundFiles->topLevelItemCount(); ++i)
            found << QDir::fromNativeSeparators(w.FoundFiles->topLevelItem(i)->text(0));
        return found;
    };
    modal.answers.push_back([&](QDialog&) {
        EXPECT_EQ(search(), QStringList({root.filePath(QStringLiteral("archiwum/Zenobar 2016/Dane.mdb")),
                                         root.filePath(QStringLiteral("Zenobar 2015/Dane.mdb"))}));
        // The root, archiwum, its two folders, inne and Zenobar 2015.
        EXPECT_EQ(w.FolderCount, 6);
        EXPECT_TRUE(w.StatusBar->currentMessage().startsWith(QStringLiteral("6 folderów i 2 plików znalezionych - ")))
            << w.StatusBar->currentMessage().toStdString();
        EXPECT_TRUE(w.btnSzukaj->isEnabled());
        EXPECT_FALSE(w.btnStop->isEnabled());

        w.btnWybierz->click();
        EXPECT_EQ(messages().texts().value(0), QStringLiteral("Zaznacz jeden z elementów listy."));
        w.cbWersjaProgramu->setCurrentIndex(1);
        EXPECT_EQ(w.FoundFiles->topLevelItemCount(), 0);
        w.btnWybierz->click();
        EXPECT_EQ(messages().texts().value(1), QStringLiteral("Wybierz SZUKAJ aby odnaleźć lokalizacje plików z danymi."));
        EXPECT_EQ(search(), QStringList{root.filePath(QStringLiteral("archiwum/stary/users.xml"))});
        w.FoundFiles->setCurrentItem(w.FoundFiles->topLevelItem(0));
        w.btnWybierz->click();
    });
    w.ShowModal();
    EXPECT_EQ(w.ChosenPath, root.filePath(QStringLiteral("archiwum/stary/users.xml")));
    EXPECT_TRUE(w.XmlKindChosen());

    // Shown again: the list is kept, nothing is chosen until a new choice.
    modal.answers.push_back([&](QDialog&) { EXPECT_EQ(w.FoundFiles->topLevelItemCount(), 1); });
    w.ShowModal();
    EXPECT_EQ(w.ChosenPath, QString());
}

// From the list of people: the earlier season's database is found by the
// search and its people come in with their addresses, but not the one the
// database already has; the placeholder PESEL / NIP does not make two
// people one. A second import finds nothing new; a file that is no data
// file is refused.
TEST_F(EarlierDataFiles, ThePeopleOfAnEarlierSeasonComeInOnce)
{
    addPerson(QStringLiteral("Kowalski"), QStringLiteral("85071412341"));
    addPerson(QStringLiteral("Zieliński"), QStringLiteral("9999999999"));
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Zenobar 2016")));
    {
        OtherDataFile earlier(root.filePath(QStringLiteral("Zenobar 2016")));
        earlier.addPerson(QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("85071412341"), QStringLiteral("Lublin"));
        earlier.addPerson(QStringLiteral("Ewa"), QStringLiteral("Nowak"), QStringLiteral("90010112345"), QStringLiteral("Gdańsk"));
        earlier.addPerson(QStringLiteral("Adam"), QStringLiteral("Wiśniewski"), QStringLiteral("9999999999"), QStringLiteral("Radom"));
        // The same person twice in the older file comes in once.
        earlier.addPerson(QStringLiteral("Ewa"), QStringLiteral("Nowak"), QStringLiteral("90010112345"), QStringLiteral("Gdańsk"));
    }
    const QString file = root.filePath(QStringLiteral("Zenobar 2016/Dane.mdb"));
    int firstStrongRuns = 0;
    programServices().Usage.NotifyFirstStrongRun = [&] { ++firstStrongRuns; };

    TfrmPodatnicyBrow b(programServices());
    b.ProgramFolder = root.filePath(QStringLiteral("Zenobar 2017"));
    open(b, [&] {
        answerSearch(root.path(), file, [](TfrmSzukajUserowShow& w) {
            EXPECT_TRUE(w.pnlRodzajDanych->isVisible());
            const QString shot =
                QDir(zen::test::artefactDir(QStringLiteral("shell"))).filePath(QStringLiteral("szukaj_danych.png"));
            EXPECT_TRUE(w.grab().save(shot));
        });
        b.labImportuj->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(b.DataSet()->rowCount(), 4);
    });
    EXPECT_EQ(messages().texts(), QStringList{QStringLiteral("Dodano 2 nowych podatników.")});
    EXPECT_EQ(firstStrongRuns, 1);
    EXPECT_EQ(count("PODATNIK"), 4);
    EXPECT_EQ(personField(QStringLiteral("90010112345"), "IMIE1"), QStringLiteral("Ewa"));
    EXPECT_EQ(personField(QStringLiteral("90010112345"), "DATA_UR"), QStringLiteral("1980-01-02"));
    // The phone is never taken over.
    EXPECT_EQ(personField(QStringLiteral("90010112345"), "TELEFON"), QString());
    TPersonRecord ewa;
    ASSERT_TRUE(ReadPerson(database(), scalar(*db, QStringLiteral("SELECT ID FROM PODATNIK WHERE PESEL_NIP = '90010112345'")).toLongLong(), ewa));
    EXPECT_EQ(ewa.Address.Miejscowosc, QStringLiteral("Gdańsk"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM PODATNIK WHERE PESEL_NIP = '9999999999'")).toInt(), 2);

    // Again: nothing new. Then a file of another kind under the data file's name.
    const auto importAgain = [&](const QString& path) {
        messages().messages.clear();
        b.ImportPeople(path, false);
        return messages().texts();
    };
    EXPECT_EQ(importAgain(file), QStringList{QStringLiteral("W pliku nie wykryto nowych danych podatników.")});
    EXPECT_EQ(count("PODATNIK"), 4);
    const QString junk = root.filePath(QStringLiteral("uszkodzony/Dane.mdb"));
    writeFile(junk, QByteArray("PK\x03\x04 to nie jest plik danych programu", 40));
    EXPECT_EQ(importAgain(junk), QStringList{QStringLiteral("W pliku nie wykryto danych podatników. Nierozpoznawalny lub "
                                                           "uszkodzony plik danych.")});
    EXPECT_EQ(importAgain(root.filePath(QStringLiteral("brak/Dane.mdb"))),
              QStringList{QStringLiteral("W pliku nie wykryto nowych danych podatników.")});
    EXPECT_EQ(count("PODATNIK"), 4);
    EXPECT_EQ(firstStrongRuns, 1);
}

// An older data file: without PESEL_NIP the duplicate test takes the NIP,
// then the PESEL, and the new person's PESEL / NIP is the PESEL, else the
// NIP; a database of another program (no table of people) is refused.
TEST_F(EarlierDataFiles, AnOlderDataFileWithFewerColumns)
{
    addPerson(QStringLiteral("Kowalski"), QStringLiteral("5260250274"));
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("Dane.mdb"));
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        older.setDatabaseName(path);
        ASSERT_TRUE(older.open());
        QSqlQuery q(older);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE ADRES (ID INTEGER PRIMARY KEY, KRAJ, WOJEWODZTWO, POWIAT, GMINA, "
                                          "ULICA, NRDOMU, NRLOKALU, MIEJSCOWOSC, KODPOCZTOWY, POCZTA)")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE PODATNIK (ID INTEGER PRIMARY KEY, NAZWISKO, IMIE1, NIP, PESEL, "
                                          "ID_ADRES, DATA_UR, RACHUNEK, URZAD_SK)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ADRES (ID, KRAJ, MIEJSCOWOSC) VALUES (5, 'POLSKA', 'Opole')")));
        struct Row {
            const char* surname;
            const char* nip;
            const char* pesel;
        };
        for (const Row& r : {Row{"Kowalski", "5260250274", ""}, Row{"Nowak", "", "90010112345"},
                             Row{"Lis", "7251801126", "80020212345"}, Row{"Kot", "7251801126", ""}}) {
            q.prepare(QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, IMIE1, NIP, PESEL, ID_ADRES) VALUES (?, 'Jan', ?, ?, 5)"));
            q.addBindValue(QString::fromUtf8(r.surname));
            q.addBindValue(QString::fromLatin1(r.nip));
            q.addBindValue(QString::fromLatin1(r.pesel));
            ASSERT_TRUE(q.exec());
        }
        // Kot's NIP is Lis's: Lis comes in under his PESEL, so Kot is new.
        older.close();
    }
    QSqlDatabase::removeDatabase(connection);

    const TPeopleImport result = ImportPeopleFromDatabase(database(), path);
    EXPECT_EQ(result.Added, 3);
    EXPECT_FALSE(result.FileDamaged);
    EXPECT_EQ(personField(QStringLiteral("90010112345"), "NAZWISKO"), QStringLiteral("Nowak"));
    EXPECT_EQ(personField(QStringLiteral("80020212345"), "NAZWISKO"), QStringLiteral("Lis"));
    EXPECT_EQ(personField(QStringLiteral("7251801126"), "NAZWISKO"), QStringLiteral("Kot"));
    EXPECT_EQ(count("PODATNIK"), 4);

    QTemporaryDir otherProgram;
    const QString foreign = otherProgram.filePath(QStringLiteral("Dane.mdb"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        other.setDatabaseName(foreign);
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("CREATE TABLE KLIENCI (ID INTEGER PRIMARY KEY, NAZWA)")));
        other.close();
    }
    QSqlDatabase::removeDatabase(connection);
    const TPeopleImport refused = ImportPeopleFromDatabase(database(), foreign);
    EXPECT_TRUE(refused.FileDamaged);
    EXPECT_EQ(refused.Added, 0);
}

// The summary's sentences by counts and words.
TEST_F(EarlierDataFiles, TheSummaryNamesWhatWasDone)
{
    struct Case {
        int added, changed, skipped;
        bool read, damaged, employees;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 0, true, false, false, "Dodano 1 nowego podatnika."},
        {3, 0, 0, true, false, true, "Dodano 3 nowych pracowników."},
        {0, 1, 1, true, false, false, "\r\nZmieniono dane 1 istniejąego podatnika.\r\nPominięto 1 podatnika podczas importu."},
        {2, 2, 2, true, true, false,
         "Dodano 2 nowych podatników.\r\nZmieniono dane 2 istniejących podatników.\r\nPominięto 2 podatników podczas importu."},
        {0, 0, 0, false, true, true, "W pliku nie wykryto danych pracowników. Nierozpoznawalny lub uszkodzony plik danych."},
        {0, 0, 0, false, false, false, "W pliku nie wykryto nowych danych podatników."},
    };
    for (const Case& c : cases) {
        TPeopleImport r;
        r.Added = c.added;
        r.Changed = c.changed;
        r.Skipped = c.skipped;
        r.AnythingRead = c.read;
        r.FileDamaged = c.damaged;
        EXPECT_EQ(PeopleImportMessage(r, c.employees), QString::fromUtf8(c.text));
    }
}

// The old XML file: people asked about by PESEL ("Zastąp" once, "Pomiń"
// once), a new person's country in capitals and a replaced one's as in the
// file, a month 13 giving the last day of 1899, an office found through the
// older office numbers and one that is not found named.
TEST_F(EarlierDataFiles, TheOldXmlFileAsksAboutKnownPeople)
{
    exec(*db, QStringLiteral("UPDATE SLOW_US SET EDEKL_NUMER = '0229' WHERE NAZWA = 'US Kraków-Podgórze'"));
    addPerson(QStringLiteral("Kowalski"), QStringLiteral("85071412341"));
    exec(*db, QStringLiteral("UPDATE PODATNIK SET PESEL = '85071412341', TELEFON = '600' WHERE PESEL_NIP = '85071412341'"));
    addPerson(QStringLiteral("Nowak"), QStringLiteral("90010112345"));
    exec(*db, QStringLiteral("UPDATE PODATNIK SET PESEL = '90010112345' WHERE PESEL_NIP = '90010112345'"));
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("users.xml"));
    writeFile(path, QStringLiteral(
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><UZYTKOWNICY>"
                        "<U><PESEL>85071412341</PESEL><IMIE>Janusz</IMIE><NAZWISKO>Kowal</NAZWISKO>"
                        "<DATA_URODZENIA>1985-07-14</DATA_URODZENIA><ADRES><KRAJ>polska</KRAJ></ADRES>"
                        "<URZAD_SKARBOWY>10127</URZAD_SKARBOWY></U>"
                        "<U><PESEL>90010112345</PESEL><IMIE>Ewa</IMIE><NAZWISKO>Nowacka</NAZWISKO></U>"
                        "<U><PESEL>70121212345</PESEL><IMIE>Olga</IMIE><NAZWISKO>Lis</NAZWISKO>"
                        "<DATA_URODZENIA>1970-13-12</DATA_URODZENIA><KRAJ>polska</KRAJ>"
                        "<URZAD_SKARBOWY>99999</URZAD_SKARBOWY></U></UZYTKOWNICY>")
                        .toUtf8());
    messages().answers = {2, 1};
    const TPeopleImport r = ImportPeopleFromXml(database(), messages(), path);
    EXPECT_EQ(r.Added, 1);
    EXPECT_EQ(r.Changed, 1);
    EXPECT_EQ(r.Skipped, 1);
    ASSERT_EQ(messages().texts().size(), 3);
    EXPECT_EQ(messages().texts()[0], QStringLiteral("Mam już osobę o numerze PESEL 85071412341\r\nObecnie:        Jan Kowalski\r\n"
                                                    "Importowane: Janusz Kowal"));
    EXPECT_EQ(messages().messages[0].captions, QStringList({QStringLiteral("Pomiń"), QStringLiteral("Zastąp")}));
    EXPECT_EQ(messages().texts()[2], QStringLiteral("Dla podatnika Olga Lis nie wykryto Urzędu Skarbowego!\r\nNależy go "
                                                    "wybrać z listy w danych podatnika po użyciu funkcji Edytuj."));
    TPersonRecord replaced, added;
    ASSERT_TRUE(ReadPerson(database(), scalar(*db, QStringLiteral("SELECT ID FROM PODATNIK WHERE PESEL = '85071412341'")).toLongLong(), replaced));
    EXPECT_EQ(replaced.Nazwisko, QStringLiteral("Kowal"));
    EXPECT_EQ(replaced.Address.Kraj, QStringLiteral("polska"));
    EXPECT_EQ(replaced.UrzadSk, QStringLiteral("US Kraków-Podgórze"));
    EXPECT_EQ(replaced.Telefon, QStringLiteral("600")) << "what the file does not carry stays";
    ASSERT_TRUE(ReadPerson(database(), scalar(*db, QStringLiteral("SELECT ID FROM PODATNIK WHERE PESEL = '70121212345'")).toLongLong(), added));
    EXPECT_EQ(added.Address.Kraj, QStringLiteral("POLSKA"));
    EXPECT_EQ(added.DataUr, QDate(1899, 12, 31));
    EXPECT_EQ(added.PeselNip, QStringLiteral("70121212345"));
    EXPECT_EQ(personField(QStringLiteral("90010112345"), "NAZWISKO"), QStringLiteral("Nowak"));

    // A file that is no XML document adds nothing.
    writeFile(path, "<UZYTKOWNICY><U><PESEL>1</PESEL>");
    const TPeopleImport broken = ImportPeopleFromXml(database(), messages(), path);
    EXPECT_TRUE(broken.FileDamaged);
    EXPECT_FALSE(broken.AnythingRead);
}

// An empty list of people offers the previous season's database found in
// the folder named like the program's with the year before; "Nie" leaves
// the list empty, "Tak" imports. A list with people offers nothing.
TEST_F(EarlierDataFiles, AnEmptyListOffersThePreviousSeason)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Zenobar 2016")));
    {
        OtherDataFile earlier(root.filePath(QStringLiteral("Zenobar 2016")));
        earlier.addPerson(QStringLiteral("Ewa"), QStringLiteral("Nowak"), QStringLiteral("90010112345"), QStringLiteral("Gdańsk"));
    }
    const QString question = QStringLiteral("Znaleziono dane pracowników z poprzedniego roku. Czy chcesz je pobrać?");
    const auto show = [&](int answer) {
        messages().messages.clear();
        messages().answers = {answer};
        TfrmPodatnicyBrow b(programServices());
        b.EmployeeMode = true;
        b.ProgramFolder = root.filePath(QStringLiteral("Zenobar 2017"));
        open(b, [] {});
        return messages().texts();
    };
    EXPECT_EQ(show(2), QStringList{question});
    EXPECT_EQ(count("PODATNIK"), 0);
    EXPECT_EQ(messages().messages[0].captions, QStringList({QStringLiteral("Tak"), QStringLiteral("Nie")}));
    EXPECT_EQ(show(1), QStringList({question, QStringLiteral("Dodano 1 nowego pracownika.")}));
    EXPECT_EQ(count("PODATNIK"), 1);
    EXPECT_EQ(show(1), QStringList());
}
