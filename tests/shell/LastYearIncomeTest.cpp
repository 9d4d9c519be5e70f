// The authorisation-data window's look-up of last year's income in the data
// file of the previous season: automatic when the window shows (the season's
// folder beside the program's), and manual from "Pobierz z dysku" with the
// find-data window; found amounts are offered, failures of the manual look-up
// are said.
#include "OknoEPodpis_dane_aut_U.h"
#include "ProgramEnvironment_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanButton.h"
#include "dmBazaDanych_U.h"
#include "frmSzukajUserowShow_U.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using zen::test::AnsweringModalWindows;
using zen::test::TestServices;

namespace {

const QByteArray Declaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns:etd=\"urn:zenobar:test:etd\"><Podmiot1 rola=\"Podatnik\"><etd:OsobaFizyczna>"
    "<etd:PESEL>80010112345</etd:PESEL><etd:ImiePierwsze>Jan</etd:ImiePierwsze><etd:Nazwisko>Kowalski</etd:Nazwisko>"
    "<etd:DataUrodzenia>1980-01-01</etd:DataUrodzenia></etd:OsobaFizyczna></Podmiot1></Deklaracja>";

// A data file of the program in the folder, with a sent PIT-37 of the person
// whose income position holds `income`.
bool makeSeason(const QString& folder, const QString& pesel, const QString& income)
{
    QDir().mkpath(folder);
    TdmBazaDanych module(folder);
    module.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    if (!module.Open().ok)
        return false;
    bool ok = true;
    {
        QSqlQuery q(module.Database());
        q.prepare(QStringLiteral("INSERT INTO E_DEKLARACJA (DEKL_GL, PESEL_NIP, TRESC_PODPISANA, PRZYJETO, CZY_KOREKTA, "
                                 "KWOTA_1PROC, CZY_ZAZNACZONO, KWOTA_AUT) VALUES ('PIT-37', ?, ?, 0, 0, 0, 0, 0)"));
        q.addBindValue(pesel);
        q.addBindValue(QStringLiteral("<Deklaracja><PozycjeSzczegolowe><P_64>") + income
                       + QStringLiteral("</P_64></PozycjeSzczegolowe></Deklaracja>"));
        ok = q.exec();
    }
    module.Close();
    return ok;
}

class LastYearIncome : public ::testing::Test {
protected:
    // The program in `programFolder` below the test's folder, its own data
    // file there.
    void open(const QString& programFolder)
    {
        ASSERT_TRUE(root.isValid());
        program = root.filePath(programFolder);
        QDir().mkpath(program);
        SetProgramFolder(program);
        db = std::make_unique<TdmBazaDanych>(program);
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        services = std::make_unique<TestServices>(db.get());
        services->services.Modal = &modal;
    }
    void TearDown() override
    {
        services.reset();
        if (db)
            db->Close();
        SetProgramFolder(QString());
    }
    // Shows the window for the declaration; `drive` runs once the window has
    // shown and its automatic look-up has run.
    void show(const std::function<void(TFOknoEPodpis_dane_aut&)>& drive)
    {
        TFOknoEPodpis_dane_aut window(services->services);
        window.SetFormName(QStringLiteral("PIT-37"));
        window.PrefillFromDocument(Declaration);
        modal.answers.push_back([&](QDialog&) {
            QApplication::processEvents();
            QApplication::processEvents();
            drive(window);
        });
        window.ShowModal();
    }
    QStringList texts() const { return services->messages.texts(); }

    QTemporaryDir root;
    QString program;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<TestServices> services;
    AnsweringModalWindows modal;
};

const QString FoundQuestion = QStringLiteral("w e-Deklaracji PIT-37 z poprzedniego roku dla nr PESEL: 80010112345\r\n\r\n"
                                             "znaleziono kwotę przychodu: 37000.5\r\n\r\nCzy chcesz ją wstawić?");

} // namespace

TEST_F(LastYearIncome, ThePreviousSeasonsFolderIsLookedUpWhenTheWindowShows)
{
    open(QStringLiteral("Zenobar 2017"));
    ASSERT_TRUE(makeSeason(root.filePath(QStringLiteral("Zenobar 2016")), QStringLiteral("80010112345"),
                           QStringLiteral("37000.5")));
    // "Nie" leaves the amount; "Tak" puts it in. The question comes once per
    // showing, however often the window is activated.
    for (const int answer : {2, 1}) {
        services->messages.messages.clear();
        services->messages.answers = {answer};
        show([&](TFOknoEPodpis_dane_aut& w) {
            EXPECT_TRUE(w.btnWyszukaj->isVisible());
            QApplication::setActiveWindow(&w);
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(w.seKwota->value(), answer == 1 ? 37000.5 : 0.0);
        });
        ASSERT_EQ(texts().size(), 1);
        EXPECT_TRUE(texts()[0].startsWith(QStringLiteral("W pliku danych: ")
                                          + QDir::toNativeSeparators(root.filePath(QStringLiteral("Zenobar 2016/Dane.mdb")))));
        EXPECT_TRUE(texts()[0].endsWith(FoundQuestion)) << texts()[0].toStdString();
    }
}

TEST_F(LastYearIncome, TheAutomaticLookUpIsSilentAndNeverTakesTheSeasonsOwnFile)
{
    // A program folder without the year names the program's own data file,
    // which holds this season's e-declarations: not last year's income.
    open(QStringLiteral("Zenobar"));
    ASSERT_TRUE(makeSeason(root.filePath(QStringLiteral("inne")), QStringLiteral("80010112345"), QStringLiteral("1")));
    {
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO E_DEKLARACJA (DEKL_GL, PESEL_NIP, TRESC_PODPISANA, PRZYJETO, "
                                          "CZY_KOREKTA, KWOTA_1PROC, CZY_ZAZNACZONO, KWOTA_AUT) VALUES ('PIT-37', "
                                          "'80010112345', '<P_64>99000</P_64>', 0, 0, 0, 0, 0)")));
    }
    show([](TFOknoEPodpis_dane_aut& w) { EXPECT_DOUBLE_EQ(w.seKwota->value(), 0.0); });
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(LastYearIncome, PobierzZDyskuTakesTheChosenFileAndSaysWhatWentWrong)
{
    open(QStringLiteral("Zenobar 2017"));
    const QString found = root.filePath(QStringLiteral("archiwum/a/Dane.mdb"));
    const QString other = root.filePath(QStringLiteral("archiwum/b/Dane.mdb"));
    const QString broken = root.filePath(QStringLiteral("archiwum/c/Dane.mdb"));
    ASSERT_TRUE(makeSeason(QFileInfo(found).path(), QStringLiteral("80010112345"), QStringLiteral("37000.5")));
    ASSERT_TRUE(makeSeason(QFileInfo(other).path(), QStringLiteral("75010112345"), QStringLiteral("1000")));
    QDir().mkpath(QFileInfo(broken).path());
    {
        QFile junk(broken);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'j'));
    }
    struct Case {
        const char* what;
        QString chosen;
        double amount;
        QString message; // the end of the one message shown, none when empty
    };
    const Case cases[] = {
        {"found", found, 37000.5, FoundQuestion},
        {"nobody of that number", other, 0,
         QStringLiteral("W znalezionych danych brak wysłanej e-Deklaracji z podatnikiem o podanym NIP/PESEL.")},
        {"not a data file", broken, 0, QStringLiteral("Wystąpił błąd przy wczytywaniu danych z poprzedniego roku.")},
        {"none chosen", QString(), 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services->messages.messages.clear();
        services->messages.answers = {1};
        show([&](TFOknoEPodpis_dane_aut& w) {
            // Nothing was found beside the program: the look-up is by hand.
            EXPECT_TRUE(texts().isEmpty());
            modal.answers.push_back([&](QDialog& d) {
                auto& search = dynamic_cast<TfrmSzukajUserowShow&>(d);
                // Only the program's data files are looked for.
                EXPECT_FALSE(search.pnlRodzajDanych->isVisible());
                search.ChosenPath = c.chosen;
            });
            w.btnWyszukaj->click();
            EXPECT_DOUBLE_EQ(w.seKwota->value(), c.amount);
        });
        ASSERT_EQ(texts().size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty())
            EXPECT_TRUE(texts()[0].endsWith(c.message)) << texts()[0].toStdString();
    }
}

TEST(ParseAmountLikeDisplay, FollowsTheSeparatorTheFieldShows)
{
    double v = 0;
    EXPECT_TRUE(ParseAmountLikeDisplay(QStringLiteral("0,00"), QStringLiteral("37000.50"), &v));
    EXPECT_DOUBLE_EQ(v, 37000.5);
    EXPECT_TRUE(ParseAmountLikeDisplay(QStringLiteral("0,00"), QStringLiteral("12"), &v));
    EXPECT_DOUBLE_EQ(v, 12);
    EXPECT_FALSE(ParseAmountLikeDisplay(QStringLiteral("0,00"), QStringLiteral("abc"), &v));
}
