// The exchange-rate window: the rate tables read as the central bank
// publishes them, and the window opened from the main window's help menu,
// fetching from a stand-in of the bank's server on 127.0.0.1 and writing the
// converted amount into the selected cell of the open PIT-37.
#include "../checker/CheckerFixture.h"
#include "KursyNbp_U.h"
#include "QvrPreview.h"
#include "ShellTestSupport.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanDBGrid.h"
#include "ProgramLocale_U.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmKursyWalut_U.h"
#include "frmZestawyBrow_U.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace zen::test;
using namespace cells::PIT37;

namespace {

// Returns an empty array when the recording is missing, so a missing file shows up as a failed
// assertion further on (the doctype check below, or a fetch that finds nothing) rather than as an
// exception.
QByteArray recorded(const QString& name)
{
    QFile f(sourceDir() + QStringLiteral("/tests/shell/nbp/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A minimal table in the current shape, with no document-type line. The rate is written with a
// decimal comma, and the case below expects ReadRate to give 4.1709 with a multiplier of 1.
const QByteArray CurrentTable = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tabela_kursow typ=\"A\">"
                                "<pozycja><przelicznik>1</przelicznik><kod_waluty>EUR</kod_waluty>"
                                "<kurs_sredni>4,1709</kurs_sredni></pozycja></tabela_kursow>";

} // namespace

// The older tables' document-type line is taken out for this reader alone;
// any other document type, and one that declares anything, stays refused,
// and no entity is ever expanded.
TEST(NbpTables, TheOlderDoctypeLineIsAcceptedAndNothingElse)
{
    // The failing cases expect a rate of 0 and a multiplier of 1, so a refused table must leave a
    // fresh TRate at those values.
    struct Case {
        const char* what;
        QByteArray table;
        QString code;
        nbp::TRateResult result;
        double rate;
        int multiplier;
    };
    // The assertion makes sure the recording holds the exact doctype line, so each replace below
    // really changes something.
    const QByteArray old = recorded(QStringLiteral("a252z161230.xml"));
    ASSERT_TRUE(old.contains(nbp::OldTableDoctype));
    // Adds an internal subset that declares entity r and puts &r; in place of the EUR rate.
    // Expanding the entity would yield 9.9999, but the case expects NotXml and no rate.
    QByteArray withSubset = old;
    withSubset.replace(nbp::OldTableDoctype,
                       "<!DOCTYPE tabela_kursow SYSTEM \"abch.dtd\" [<!ENTITY r \"9,9999\">]>");
    withSubset.replace("<kurs_sredni>4,4240<", "<kurs_sredni>&r;<");
    // Same doctype line, but the system identifier points elsewhere, so it no longer matches
    // nbp::OldTableDoctype.
    QByteArray otherDtd = old;
    otherDtd.replace("abch.dtd", "http://127.0.0.1:1/x.dtd");
    // A comment line placed before the doctype moves it one line down; otherwise it is still
    // accepted text.
    QByteArray thirdLine = old;
    thirdLine.replace(nbp::OldTableDoctype, "<!-- -->\r\n" + nbp::OldTableDoctype);
    // A hundred nested elements inside the root; the case expects this depth to be refused as
    // NotXml.
    QByteArray tooDeep = "<?xml version=\"1.0\"?>\n" + nbp::OldTableDoctype + "\n<tabela_kursow>"
                         + QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100) + "</tabela_kursow>";
    // Well-formed XML whose rate text is not a number, so the result is BadNumber and not NotXml.
    QByteArray badNumber = CurrentTable;
    badNumber.replace("4,1709", "4,17x");
    // For HUF the rate is quoted for 100 units: ReadRate gives 1.4211 with a multiplier of 100 and
    // does not divide the rate itself.
    const Case cases[] = {
        {"current table", CurrentTable, QStringLiteral("EUR"), nbp::TRateResult::Ok, 4.1709, 1},
        {"older table in ISO-8859-2", old, QStringLiteral("EUR"), nbp::TRateResult::Ok, 4.4240, 1},
        {"rate for 100 units", old, QStringLiteral("HUF"), nbp::TRateResult::Ok, 1.4211, 100},
        {"currency not in the table", old, QStringLiteral("CHF"), nbp::TRateResult::NoCurrency, 0, 1},
        {"document type with an entity", withSubset, QStringLiteral("EUR"), nbp::TRateResult::NotXml, 0, 1},
        {"document type of another DTD", otherDtd, QStringLiteral("EUR"), nbp::TRateResult::NotXml, 0, 1},
        {"document type on the third line", thirdLine, QStringLiteral("EUR"), nbp::TRateResult::NotXml, 0, 1},
        {"beyond the shape bounds", tooDeep, QStringLiteral("EUR"), nbp::TRateResult::NotXml, 0, 1},
        {"rate not a number", badNumber, QStringLiteral("EUR"), nbp::TRateResult::BadNumber, 0, 1},
        {"not XML", QByteArray("<html>404</html"), QStringLiteral("EUR"), nbp::TRateResult::NotXml, 0, 1},
    };
    // Each case gets its own TRate, so a value left by an earlier case cannot pass a later one.
    for (const Case& c : cases) {
        nbp::TRate rate;
        EXPECT_EQ(nbp::ReadRate(c.table, c.code, &rate), c.result) << c.what;
        EXPECT_DOUBLE_EQ(rate.rate, c.rate) << c.what;
        EXPECT_EQ(rate.multiplier, c.multiplier) << c.what;
    }
}

TEST(NbpTables, TheTableOfADayIsTheLastAverageTableNotAfterIt)
{
    // The 2016 and 2017 directory listings are joined into one list of lines, the way a lookup
    // spanning the turn of the year sees them.
    const QStringList lines = QString::fromLatin1(recorded(QStringLiteral("dir2016.txt"))
                                                  + recorded(QStringLiteral("dir2017.txt")))
                                  .split(u'\n');
    struct Case {
        QDate day;
        const char* table;
    };
    // In every case shown, the table name ends in its date as yymmdd (161230 for 30 Dec 2016). A
    // day without a table falls back to the latest earlier average table.
    const Case cases[] = {
        {QDate(2017, 1, 1), "a252z161230"},  // a Sunday and a holiday
        {QDate(2016, 12, 30), "a252z161230"}, // a table's own day
        {QDate(2017, 1, 3), "a002z170103"},
        {QDate(2016, 12, 29), "a251z161229"}, // the "c" and "h" tables are not average rates
    };
    for (const Case& c : cases) {
        QString name;
        QDate date;
        EXPECT_EQ(nbp::FindTable(lines, c.day, &name, &date), nbp::TFindResult::Found);
        EXPECT_EQ(name, QString::fromLatin1(c.table)) << c.day.toString(Qt::ISODate).toStdString();
    }
    QString name;
    QDate date;
    // 1 Jan 2016 is before every table in the 2016 listing, and no earlier listing is given, so
    // nothing is found.
    EXPECT_EQ(nbp::FindTable(lines, QDate(2016, 1, 1), &name, &date), nbp::TFindResult::NotFound);
    // A name whose date part holds a non-digit is reported as TableDateInvalid, not skipped as
    // NotFound.
    EXPECT_EQ(nbp::FindTable({QStringLiteral("a001z17x102")}, QDate(2017, 2, 1), &name, &date),
              nbp::TFindResult::TableDateInvalid);
}

namespace {

using Answer = AnsweringModalWindows::Answer;

// Answers the set browser opened by the main window's open button: it selects the first row and
// confirms.
Answer pickFirstSet()
{
    return [](QDialog& w) {
        auto& browser = dynamic_cast<TfrmZestawyBrow&>(w);
        browser.grdDane->SetCurrentRow(0);
        browser.btnZatwierdz->click();
    };
}

class ExchangeRates : public ::testing::Test {
protected:
    // Numbers and dates as the program shows them.
    static void SetUpTestSuite() { InstallProgramLocale(); }
    // The dictionary source returns an empty root, so Open needs no dictionary files. The address
    // and taxpayer rows give the saved set a taxpayer to refer to.
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Bolesławiec')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
        services = std::make_unique<TestServices>(db.get());
        services->services.Modal = &modal;
        ASSERT_TRUE(db->WriteSetting(nbp::AddressKey, bank.base()));
        for (const char* name : {"dir2016.txt", "dir2017.txt", "a252z161230.xml", "a001z170102.xml"})
            bank.reply(QByteArray("/kursy/xml/") + name, recorded(QString::fromLatin1(name)));
    }
    // The window goes first and pending events are processed before the services and database go,
    // because the services were built over db.get().
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }
    // A saved PIT-37 opened with the main window's open button and walked to
    // the forms tab.
    void openSet()
    {
        {
            // The set is saved and the current set name cleared inside this scope, before the main
            // window exists, so it is reached only through the open button.
            CheckerSet s(false, TFillMethod::ActiveDeclarations, db.get());
            s.store.GetGlobalNode()->SetInt(QStringLiteral("pod_DBID"), 1);
            s.addPit37();
            s.pit37().SaveData();
            ASSERT_TRUE(s.store.SaveToDatabase());
            db->CurrentSetName.clear();
        }
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The answer is queued before the click because the browser opens modally inside click()
        // and would otherwise get no answer.
        modal.answers.push_back(pickFirstSet());
        window->btnOtworz->click();
        ASSERT_NE(window->WizardHost(), nullptr);
        shelltest::WizardWalk walk(*window, modal);
        walk.chooseDeclarations(QString(), {QStringLiteral("cbPit37Podatnik")});
        // UpdateActions refreshes the wizard's actions after the declaration choice. Next is then
        // clicked just inside the button's corner, and events are processed before the forms tab
        // is checked.
        window->WizardHost()->UpdateActions();
        QTest::mouseClick(window->btnDalej, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
        ASSERT_TRUE(window->WizardHost()->FormsTabActive());
        // Clearing the log leaves modal.shown listing only the windows the test itself opens.
        modal.shown.clear();
    }
    TQvrPreview* editor() const { return window->WizardHost()->qvrEdytor; }
    TQvrReport* pit37() const { return window->WizardHost()->Data().Forms().GetForm(0); }
    // Finds the help menu's exchange-rate action by object name; nullptr if it is absent, which
    // the tests assert against.
    QAction* command() const
    {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->objectName() == QStringLiteral("Kursywalut1"))
                return a;
        return nullptr;
    }

    QTemporaryDir m_dir;
    shelltest::StandInServer bank;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<TestServices> services;
    AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

} // namespace

TEST_F(ExchangeRates, AHolidaysRateIsFetchedConvertedAndWrittenIntoTheSelectedCell)
{
    openSet();
    TQvrCustomCell* cell = nullptr;
    // The income cell is searched on the first six pages; the loop stops at the first page that
    // has it.
    for (int page = 0; page < 6 && !cell; ++page)
        cell = editor()->PageCell(page, kom_pit37_doch_przych_praca);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->GetCellType(), etEditable);
    // A selected editable cell is what the rate window's btnWpisz is expected to need; the
    // server-error test, with no selection, finds it disabled.
    editor()->SelectCell(cell);
    ASSERT_EQ(editor()->GetSelectedCell(), cell);

    bool wstawEnabled = false;
    QString shownDate, result;
    // 1 Jan 2017 falls back to the table of 30 Dec 2016, with EUR at 4.4240. Converting 1000 gives
    // 4424.00, shown with the locale's group separator, and btnWpisz writes 4424.0 into the
    // selected cell.
    modal.answers.push_back([&](QDialog& w) {
        auto& rates = dynamic_cast<TfrmKursyWalut&>(w);
        wstawEnabled = rates.btnWpisz->isEnabled();
        EXPECT_EQ(rates.edtWaluta->currentText(), QStringLiteral("EUR - euro"));
        rates.edtData->setDate(QDate(2017, 1, 1));
        QTest::mouseClick(rates.btnPobierz, Qt::LeftButton);
        shownDate = rates.edtData->text();
        EXPECT_DOUBLE_EQ(rates.edtKurs->value(), 4.4240);
        rates.edtKwota->setValue(1000);
        QTest::mouseClick(rates.btnPrzelicz, Qt::LeftButton);
        result = rates.lblWynik->text();
        EXPECT_TRUE(rates.grab().save(QStringLiteral("/tmp/rates-shots/frmKursyWalut.png")));
        QTest::mouseClick(rates.btnWpisz, Qt::LeftButton);
    });
    ASSERT_NE(command(), nullptr);
    EXPECT_TRUE(command()->isEnabled());
    command()->trigger();

    EXPECT_EQ(modal.shown, QStringList{QStringLiteral("frmKursyWalut")});
    EXPECT_TRUE(wstawEnabled);
    // The fallback is announced with the table's date in the locale's short format.
    EXPECT_EQ(services->messages.texts(),
              QStringList{QStringLiteral("Najbliższa znaleziona data kursu NBP pochodzi z dnia: ")
                          + QLocale().toString(QDate(2016, 12, 30), QLocale::ShortFormat)});
    EXPECT_EQ(shownDate, QStringLiteral("30-12-2016"));
    EXPECT_EQ(result, QStringLiteral(" = 4") + QLocale().groupSeparator() + QStringLiteral("424,00 zł."));
    EXPECT_TRUE(bank.received("GET", "/kursy/xml/a252z161230.xml"));
    // The 2016 and 2017 listings are enough for this day, so no other listing is requested.
    EXPECT_FALSE(bank.received("GET", "/kursy/xml/dir.txt")); // no list of a later year is needed
    EXPECT_DOUBLE_EQ(pit37()->FindCell(kom_pit37_doch_przych_praca)->GetValueAsFloat(), 4424.0);
}

TEST_F(ExchangeRates, AServerErrorGivesTheConnectionMessageAndNoRate)
{
    openSet();
    // A 500 on the first listing must stop the lookup before any table is fetched, leaving the
    // rate at 0.
    bank.fail("/kursy/xml/dir2016.txt", 500);
    double rate = -1;
    bool wstawEnabled = true;
    modal.answers.push_back([&](QDialog& w) {
        auto& rates = dynamic_cast<TfrmKursyWalut&>(w);
        wstawEnabled = rates.btnWpisz->isEnabled(); // no cell selected
        rates.edtData->setDate(QDate(2017, 1, 1));
        QTest::mouseClick(rates.btnPobierz, Qt::LeftButton);
        rate = rates.edtKurs->value();
        QTest::mouseClick(rates.btnZamknij, Qt::LeftButton);
    });
    command()->trigger();
    EXPECT_FALSE(wstawEnabled);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(services->messages.texts(),
              QStringList{QStringLiteral("Nie można pobrać kursu waluty.\r\nSprawdź połączenie internetowe.")});
}

TEST_F(ExchangeRates, ATableThatDoesNotParseGivesTheXmlMessage)
{
    openSet();
    // The table of the chosen day is replaced by one whose doctype declares an entity, so the
    // parse fails and the rate stays 0.
    bank.reply("/kursy/xml/a252z161230.xml", "<!DOCTYPE x [<!ENTITY a \"b\">]><tabela_kursow/>");
    modal.answers.push_back([&](QDialog& w) {
        auto& rates = dynamic_cast<TfrmKursyWalut&>(w);
        rates.edtData->setDate(QDate(2016, 12, 30));
        QTest::mouseClick(rates.btnPobierz, Qt::LeftButton);
        EXPECT_EQ(rates.edtKurs->value(), 0);
    });
    command()->trigger();
    // Exactly one message, titled "Błąd", carries the parse error; no connection message is added.
    ASSERT_EQ(services->messages.messages.size(), 1);
    EXPECT_EQ(services->messages.messages[0].title, QStringLiteral("Błąd"));
    EXPECT_EQ(services->messages.messages[0].text,
              QStringLiteral("Wystąpił nieoczekiwany błąd w trakcie parsowania pliku XML.\r\nNie można pobrać kursu walut "
                             "z wybranego dnia."));
}
