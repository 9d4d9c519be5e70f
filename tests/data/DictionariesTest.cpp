// Loading the dictionaries from their documents.
#include "DataUi_U.h"
#include "DataTestSupport.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Counts the table's rows, or gives -1 when the query yields no row, as when it fails on a table
// that does not exist. The table name is pasted into the SQL text, so only the tests' own fixed
// names go here.
int rowCount(TdmBazaDanych& m, const QString& table)
{
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), m.Database());
    return q.next() ? q.value(0).toInt() : -1;
}

// Collects the first column of every row and writes SQL NULL as "<null>", so an expected list can
// tell a NULL apart from an empty string.
QStringList column(TdmBazaDanych& m, const QString& sql)
{
    QStringList out;
    QSqlQuery q(sql, m.Database());
    while (q.next())
        out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    return out;
}

// Progress window that only logs each call as one line, in call order, so tests can compare
// titles, captions and maximums; the step positions are not logged.
class RecordingProgress : public TDatabaseProgress {
public:
    explicit RecordingProgress(QStringList& log) : m_log(log) {}
    void SetTitle(const QString& text) override { m_log << "title " + text; }
    void StartTables(int maximum) override { m_log << QStringLiteral("tables 0/%1").arg(maximum); }
    void StartRows(int maximum) override { m_log << QStringLiteral("rows 0/%1").arg(maximum); }
    void StepTables(const QString& caption, int) override { m_log << "table " + caption; }
    void StepRows(const QString& caption, int) override { m_log << "row " + caption; }

private:
    // Refers to a list owned by the fixture or test, which must outlive this object.
    QStringList& m_log;
};

// A module over an empty folder whose documents are given per test.
class DictionaryTest : public ::testing::Test {
protected:
    // Each test gets a new database file in its own temporary folder. The dictionary source
    // records every document name asked for and serves the test's document for it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        module = std::make_unique<TdmBazaDanych>(dir.path());
        module->SetDictionarySource([this](const QString& name) {
            requested << name;
            // A name the test gave no document for gets an empty root element, and
            // AllDictionariesQuietlyInTheirOrder shows that such a load still succeeds.
            return documents.value(name, QByteArray("<Root/>"));
        });
        ASSERT_TRUE(module->Open().ok);
        // Anything Open asked for is cleared, so requested lists only the documents of the test's
        // own reloads.
        requested.clear();
        ui.ShowInformation = [this](const QString& text) { messages << text; };
        ui.CreateProgress = [this] { return std::make_unique<RecordingProgress>(progress); };
        // The hooks are attached only after Open, so messages and progress start empty and record
        // only what the test itself triggers.
        module->SetUiHooks(&ui);
    }

    QTemporaryDir dir;
    TDataUiHooks ui;
    std::unique_ptr<TdmBazaDanych> module;
    QMap<QString, QByteArray> documents;
    QStringList requested;
    QStringList messages;
    QStringList progress;
};

// Three offices, two of them sharing number 0202. Odsun is an attribute, and its value "2" is the
// one BrokenDocumentLeavesTheOldRows replaces with text.
const QByteArray kOffices = R"(<?xml version="1.0" encoding="UTF-8"?>
<SlowUrzedySkarbowe>
 <Urzad><Nazwa Odsun="2">URZĄD SKARBOWY W BOLESŁAWCU</Nazwa><PelnaNazwa1/><PelnaNazwa2/><KodPoczt/><Miasto/>
  <Adres/><Bank/><K1/><K2/><K3/><K4/><K5/><Naczelnik>NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU</Naczelnik>
  <EDeklNazwa>URZĄD SKARBOWY W BOLESŁAWCU</EDeklNazwa><EdeklNumer>0202</EdeklNumer></Urzad>
 <Urzad><Nazwa Odsun="0">DRUGI TEN SAM KOD</Nazwa><PelnaNazwa1/><PelnaNazwa2/><KodPoczt/><Miasto/>
  <Adres/><Bank/><K1/><K2/><K3/><K4/><K5/><Naczelnik/><EDeklNazwa/><EdeklNumer>0202</EdeklNumer></Urzad>
 <Urzad><Nazwa Odsun="0">URZĄD SKARBOWY W JELENIEJ GÓRZE</Nazwa><PelnaNazwa1/><PelnaNazwa2/><KodPoczt/><Miasto/>
  <Adres/><Bank/><K1/><K2/><K3/><K4/><K5/><Naczelnik/><EDeklNazwa/><EdeklNumer>0206</EdeklNumer></Urzad>
</SlowUrzedySkarbowe>)";

} // namespace

// The second 0202 office is dropped because the first row of a key wins. Self-closed elements such
// as K1 are stored as empty text: a NULL would read "<null>" here.
TEST_F(DictionaryTest, FirstRowOfAKeyWinsAndEmptyElementsAreEmptyText)
{
    documents["INITSYSTEMSKARBOWKI"] = kOffices;
    ASSERT_TRUE(module->ReloadTaxOfficeDictionary(true)) << module->LastError().toStdString();
    EXPECT_EQ(column(*module, "SELECT NAZWA || '|' || ODSUN || '|' || EDEKL_NUMER FROM SLOW_US ORDER BY ID"),
              QStringList({ "URZĄD SKARBOWY W BOLESŁAWCU|2|0202", "URZĄD SKARBOWY W JELENIEJ GÓRZE|0|0206" }));
    EXPECT_EQ(column(*module, "SELECT K1 FROM SLOW_US ORDER BY ID"), QStringList({ "", "" }));
    EXPECT_TRUE(messages.isEmpty()); // quiet
}

// Field texts as an XML reader gives them: entities and CDATA decoded, the
// text of nested elements joined, elements of other names passed over, the
// first of two same-named elements taken.
TEST_F(DictionaryTest, FieldTexts)
{
    documents["INITSYSTEMKRAJE"] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- kraje -->
<SlowKraje>
  <Kraj><Nazwa>BOŚNIA &amp; HERCEGOWINA</Nazwa><Skrot>BA</Skrot></Kraj>
  <Kraj><Inne>x</Inne><Nazwa><![CDATA[A<B]]></Nazwa><Skrot>AB</Skrot><Skrot>XX</Skrot></Kraj>
  <Kraj><Nazwa>WYSPY <b>ALANDZKIE</b></Nazwa><Skrot>AX</Skrot></Kraj>
  <Kraj><Nazwa>  </Nazwa><Skrot></Skrot></Kraj>
</SlowKraje>)";
    ASSERT_TRUE(module->ReloadCountryDictionary(true)) << module->LastError().toStdString();
    // Whitespace-only text is kept as it is (two spaces), and an empty element gives empty text,
    // just as a self-closed one does.
    EXPECT_EQ(column(*module, "SELECT NAZWA || '|' || SKROT FROM SLOW_KRAJE ORDER BY ID"),
              QStringList({ "BOŚNIA & HERCEGOWINA|BA", "A<B|AB", "WYSPY ALANDZKIE|AX", "  |" }));
}

// A document declaring entities is refused at its DOCTYPE, so nothing
// outside it is read and nothing is expanded.
TEST_F(DictionaryTest, DocumentEntitiesAreRefused)
{
    documents["INITSYSTEMKRAJE"] = R"(<?xml version="1.0"?>
<!DOCTYPE SlowKraje [<!ENTITY zew SYSTEM "file:///etc/hostname"><!ENTITY wew "WEWN">]>
<SlowKraje><Kraj><Nazwa>&zew;&wew;</Nazwa><Skrot>PL</Skrot></Kraj></SlowKraje>)";
    EXPECT_FALSE(module->ReloadCountryDictionary(true));
    EXPECT_TRUE(module->LastError().contains("DOCTYPE")) << module->LastError().toStdString();
    // Zero rows: nothing from the refused document reached the table.
    EXPECT_EQ(rowCount(*module, "SLOW_KRAJE"), 0);
}

// Unlike the tax offices, two identical postal code rows are both stored, so no first-row-wins key
// applies to this table.
TEST_F(DictionaryTest, PostalCodesKeepDuplicates)
{
    documents["INITSYSTEMKODYPOCZT"] = R"(<SlowKodyPoczt>
<Kod><PNA>00-001</PNA><Miejscowosc>Warszawa</Miejscowosc><Ulica/><Numery/><Gmina>Warszawa</Gmina><Powiat>Warszawa</Powiat><Wojewodztwo>mazowieckie</Wojewodztwo></Kod>
<Kod><PNA>00-001</PNA><Miejscowosc>Warszawa</Miejscowosc><Ulica/><Numery/><Gmina>Warszawa</Gmina><Powiat>Warszawa</Powiat><Wojewodztwo>mazowieckie</Wojewodztwo></Kod>
</SlowKodyPoczt>)";
    ASSERT_TRUE(module->ReloadPostalCodeDictionary(true));
    EXPECT_EQ(rowCount(*module, "SLOW_KODYPOCZT"), 2);
}

// A failing document of any kind leaves the rows that were there.
TEST_F(DictionaryTest, BrokenDocumentLeavesTheOldRows)
{
    documents["INITSYSTEMKRAJE"] =
        "<SlowKraje><Kraj><Nazwa>POLSKA</Nazwa><Skrot>PL</Skrot></Kraj><Kraj><Nazwa>NIEMCY</Nazwa><Skrot>DE</Skrot></Kraj></SlowKraje>";
    // These two rows are the baseline that every broken document below must leave in place.
    ASSERT_TRUE(module->ReloadCountryDictionary(true));

    // Three ways a load fails: an unclosed element, a Kraj without its Skrot, and an empty
    // document. Each must report an error and leave PL and DE unchanged.
    const QList<QPair<const char*, QByteArray>> broken{
        { "not well-formed", "<SlowKraje><Kraj><Nazwa>FRANCJA</Nazwa><Skrot>FR</Skrot></Kraj><Kraj>" },
        { "missing field", "<SlowKraje><Kraj><Nazwa>FRANCJA</Nazwa><Skrot>FR</Skrot></Kraj><Kraj><Nazwa>X</Nazwa></Kraj></SlowKraje>" },
        { "empty resource", "" },
    };
    for (const auto& [what, doc] : broken) {
        documents["INITSYSTEMKRAJE"] = doc;
        EXPECT_FALSE(module->ReloadCountryDictionary(false)) << what;
        EXPECT_FALSE(module->LastError().isEmpty()) << what;
        EXPECT_EQ(column(*module, "SELECT SKROT FROM SLOW_KRAJE ORDER BY ID"), QStringList({ "PL", "DE" })) << what;
    }
    // Checked after all three failures, so no failed reload adds a message.
    EXPECT_TRUE(messages.isEmpty()); // no done message after a failure

    // A non-numeric Odsun fails the whole tax office load and names the attribute in the error. No
    // offices were loaded before, so the table stays at zero rows.
    documents["INITSYSTEMSKARBOWKI"] = QByteArray(kOffices).replace("Odsun=\"2\"", "Odsun=\"dwa\"");
    EXPECT_FALSE(module->ReloadTaxOfficeDictionary(true));
    EXPECT_TRUE(module->LastError().contains("Odsun"));
    EXPECT_EQ(rowCount(*module, "SLOW_US"), 0);
}

TEST_F(DictionaryTest, OneDictionaryFromTheMenuEndsWithItsMessage)
{
    documents["INITSYSTEMKODYEKD"] = "<SlowKodyEkd><KodEkd><Kod>01.11.Z</Kod><Nazwa>Uprawa zbóż</Nazwa></KodEkd>"
                                     "<KodEkd><Kod>01.12.Z</Kod><Nazwa>Uprawa ryżu</Nazwa></KodEkd></SlowKodyEkd>";
    // One dictionary chosen through ReloadDictionaries asks only for its own document and ends
    // with its done message. It also drives the progress window: title first, one table step with
    // its caption, a rows bar, and last a row step with no rows left.
    ASSERT_TRUE(module->ReloadDictionaries(DictionaryKind::Pkd));
    EXPECT_EQ(messages, QStringList({ "Zaktualizowano listę kodów PKD" }));
    EXPECT_EQ(requested, QStringList({ "INITSYSTEMKODYEKD" }));
    EXPECT_EQ(progress.first(), "title Aktualizacja bazy systemowej...");
    EXPECT_TRUE(progress.contains("table Aktualizacja tabeli kodów PKD"));
    EXPECT_TRUE(progress.contains("rows 0/1"));
    EXPECT_EQ(progress.last(), "row Pozostało wierszy: 0");
    EXPECT_EQ(rowCount(*module, "SLOW_KODYEKD"), 2);
}

TEST_F(DictionaryTest, AllDictionariesQuietlyInTheirOrder)
{
    // With DictionaryKind::All, the seven documents are asked for in this fixed order, and no done
    // message is shown.
    ASSERT_TRUE(module->ReloadDictionaries(DictionaryKind::All));
    EXPECT_EQ(requested, QStringList({ "INITSYSTEMSKARBOWKI", "INITSYSTEMOPP", "INITSYSTEMKRAJE", "INITSYSTEMKODYEKD",
                                       "INITSYSTEMNACZELNICY", "INITSYSTEMDZIALYROLNE", "INITSYSTEMKODYPOCZT" }));
    EXPECT_TRUE(messages.isEmpty());
    requested.clear();
    // 7 names no dictionary: the call still returns true but asks for no document.
    EXPECT_TRUE(module->ReloadDictionaries(7)); // no such dictionary: nothing is loaded
    EXPECT_TRUE(requested.isEmpty());
}

// The window keeps taking its events while a document is read: the read runs
// on another thread, which here waits until the window was let to process
// its events (without that it would wait in vain and the reload would fail).
TEST_F(DictionaryTest, WindowTakesItsEventsWhileADocumentIsRead)
{
    // Atomic because the source below reads it on the document-reading thread while KeepResponsive
    // increments it on the main thread.
    std::atomic<int> kept{ 0 };
    struct Progress : RecordingProgress {
        Progress(QStringList& log, std::atomic<int>& kept) : RecordingProgress(log), m_kept(kept) {}
        void KeepResponsive() override { ++m_kept; }
        std::atomic<int>& m_kept;
    };
    ui.CreateProgress = [&] { return std::make_unique<Progress>(progress, kept); };
    const QByteArray doc = "<SlowKraje><Kraj><Nazwa>POLSKA</Nazwa><Skrot>PL</Skrot></Kraj></SlowKraje>";
    // Polls every millisecond for up to ten seconds until KeepResponsive has run, then serves the
    // document. If it never ran, the empty document returned would fail the reload, as an empty
    // document does in BrokenDocumentLeavesTheOldRows.
    module->SetDictionarySource([&](const QString&) {
        QElapsedTimer waited;
        waited.start();
        while (kept == 0 && waited.elapsed() < 10000)
            QThread::msleep(1);
        return kept > 0 ? doc : QByteArray();
    });
    ASSERT_TRUE(module->ReloadDictionaries(DictionaryKind::Countries)) << module->LastError().toStdString();
    EXPECT_GT(kept, 0);
    EXPECT_EQ(column(*module, "SELECT SKROT FROM SLOW_KRAJE"), QStringList({ "PL" }));
    EXPECT_EQ(progress.last(), "row Pozostało wierszy: 0");
}

// The window keeps taking its events while the rows are written too: here
// another connection holds the file until the window was let to take its
// events after the rows bar was started (without that the writing would wait
// for the lock in vain and the reload fail).
TEST_F(DictionaryTest, WindowTakesItsEventsWhileTheRowsAreWritten)
{
    documents["INITSYSTEMKRAJE"] = "<SlowKraje><Kraj><Nazwa>POLSKA</Nazwa><Skrot>PL</Skrot></Kraj></SlowKraje>";
    // A connection under its own name, so the module's default connection is untouched. It is
    // removed only after the block, once holder and lock are destroyed, because Qt expects no live
    // handle when removeDatabase runs.
    const QString holderName = QStringLiteral("holder");
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
        holder.setDatabaseName(module->DatabasePath());
        ASSERT_TRUE(holder.open());
        QSqlQuery lock(holder);
        // BEGIN IMMEDIATE takes the file's write lock at once, so the module's row inserts must
        // wait until this connection commits.
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));

        struct Progress : RecordingProgress {
            Progress(QStringList& log, QSqlQuery& lock) : RecordingProgress(log), m_lock(lock) {}
            void StartRows(int maximum) override
            {
                RecordingProgress::StartRows(maximum);
                m_rowsStarted = true;
            }
            // Commits only after the rows bar has started. m_held stays true while COMMIT fails,
            // so a later call tries again, and once it succeeds no later COMMIT is run.
            void KeepResponsive() override
            {
                if (m_rowsStarted && m_held)
                    m_held = !m_lock.exec(QStringLiteral("COMMIT"));
            }
            QSqlQuery& m_lock;
            bool m_rowsStarted = false;
            bool m_held = true;
        };
        ui.CreateProgress = [&] { return std::make_unique<Progress>(progress, lock); };
        ASSERT_TRUE(module->ReloadDictionaries(DictionaryKind::Countries)) << module->LastError().toStdString();
        EXPECT_EQ(column(*module, "SELECT SKROT FROM SLOW_KRAJE"), QStringList({ "PL" }));
        EXPECT_EQ(progress.last(), "row Pozostało wierszy: 0");
    }
    QSqlDatabase::removeDatabase(holderName);
}

// The twelve-digit KRS is shown as a message and the ten-digit one is not, yet both rows are
// stored. The second organisation lacks Wojewodztwo, Gmina and Rachunek and still loads, so those
// elements are not required.
TEST_F(DictionaryTest, LongKrsIsShownAndStillLoaded)
{
    documents["INITSYSTEMOPP"] =
        "<SlowOPP><Organizacja><Nazwa>Fundacja</Nazwa><KRS>000001234567</KRS><KodPoczt/><Miasto/><Powiat/><Adres/>"
        "<Wojewodztwo/><Gmina/><Rachunek/></Organizacja>"
        "<Organizacja><Nazwa>Stowarzyszenie</Nazwa><KRS>0000012345</KRS><KodPoczt/><Miasto/><Powiat/><Adres/></Organizacja>"
        "</SlowOPP>";
    ASSERT_TRUE(module->ReloadOppDictionary(true));
    EXPECT_EQ(messages, QStringList({ "000001234567" }));
    EXPECT_EQ(column(*module, "SELECT KRS FROM SLOW_OPP ORDER BY ID"), QStringList({ "000001234567", "0000012345" }));
}

// The documents the program carries, loaded as at a first start.
TEST(ShippedDictionaries, RowCountsMatchTheirSources)
{
    QTemporaryDir dir;
    // No dictionary source is set, so Open loads the documents the program carries.
    TdmBazaDanych m(dir.path());
    const TDatabaseOpenResult r = m.Open();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // An empty message means Open had nothing to report on this first start.
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();

    // Expected row count per table; a change to a carried document must change its count here.
    const QList<QPair<const char*, int>> counts{
        { "SLOW_US", 400 },      { "SLOW_OPP", 0 },           { "SLOW_KRAJE", 249 }, { "SLOW_NACZUS", 401 },
        { "SLOW_DZIAROL", 0 },   { "SLOW_KODYPOCZT", 117491 }, { "SLOW_KODYEKD", 656 },
    };
    for (const auto& [table, n] : counts)
        EXPECT_EQ(rowCount(m, table), n) << table;

    // Spot checks that values, non-ASCII letters included, arrive from the carried documents
    // unchanged.
    EXPECT_EQ(column(m, "SELECT NAZWA || '|' || NACZELNIK || '|' || EDEKL_NAZWA FROM SLOW_US WHERE EDEKL_NUMER = '0202'"),
              QStringList({ "URZĄD SKARBOWY W BOLESŁAWCU|NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU|URZĄD SKARBOWY W BOLESŁAWCU" }));
    EXPECT_EQ(column(m, "SELECT NAZWA FROM SLOW_KRAJE WHERE SKROT = 'PL'"), QStringList({ "POLSKA" }));
    EXPECT_EQ(column(m, "SELECT KOD FROM SLOW_NACZUS WHERE NAZWA = 'NACZELNIK DRUGIEGO URZĘDU SKARBOWEGO W BIAŁYMSTOKU'"),
              QStringList({ "2004" }));
    EXPECT_EQ(column(m, "SELECT NAZWA FROM SLOW_KODYEKD WHERE KOD = '01.12.Z'"), QStringList({ "Uprawa ryżu" }));
    // COUNT(*) comes back through column as text, so exactly one such row reads "1".
    EXPECT_EQ(column(m, "SELECT COUNT(*) FROM SLOW_KODYPOCZT WHERE PNA = '00-002' AND MIEJSCOWOSC = 'Warszawa'"),
              QStringList({ "1" }));
}

// Country names are looked up in the dictionary as it was last loaded: a
// reload, a failed one, and a closed and opened connection each give what
// the table holds then; empty names find nothing.
TEST_F(DictionaryTest, CountryCodesFollowTheLoadedDictionary)
{
    // Two rows named NIEMCY with different codes; the lookup below gives DE, the first one's code.
    documents["INITSYSTEMKRAJE"] = "<SlowKraje><Kraj><Nazwa>NIEMCY</Nazwa><Skrot>DE</Skrot></Kraj>"
                                   "<Kraj><Nazwa>NIEMCY</Nazwa><Skrot>XX</Skrot></Kraj></SlowKraje>";
    ASSERT_TRUE(module->ReloadCountryDictionary(true));
    // Case and surrounding spaces are ignored; an unknown name, an empty name or a null module all
    // give an empty code.
    EXPECT_EQ(CountryNameToCode(QStringLiteral(" niemcy "), module.get()), QStringLiteral("DE"));
    EXPECT_EQ(CountryNameToCode(QStringLiteral("FRANCJA"), module.get()), QString());
    EXPECT_EQ(CountryNameToCode(QString(), module.get()), QString());
    EXPECT_EQ(CountryNameToCode(QStringLiteral("NIEMCY"), nullptr), QString());

    documents["INITSYSTEMKRAJE"] = "<SlowKraje><Kraj><Nazwa>FRANCJA</Nazwa><Skrot>FR</Skrot></Kraj></SlowKraje>";
    ASSERT_TRUE(module->ReloadCountryDictionary(true));
    EXPECT_EQ(CountryNameToCode(QStringLiteral("FRANCJA"), module.get()), QStringLiteral("FR"));
    // After a reload, names from the earlier document are no longer found.
    EXPECT_EQ(CountryNameToCode(QStringLiteral("NIEMCY"), module.get()), QString());

    documents["INITSYSTEMKRAJE"] = "<SlowKraje><Kraj>"; // refused: the rows stay
    EXPECT_FALSE(module->ReloadCountryDictionary(true));
    EXPECT_EQ(CountryNameToCode(QStringLiteral("FRANCJA"), module.get()), QStringLiteral("FR"));

    {
        // Changes the table directly. After Close the lookup finds nothing, and after Open it
        // reads FX, so lookups follow what the table holds rather than the last document loaded.
        QSqlQuery q(module->Database());
        ASSERT_TRUE(q.exec("UPDATE SLOW_KRAJE SET SKROT = 'FX'"));
    }
    module->Close();
    EXPECT_EQ(CountryNameToCode(QStringLiteral("FRANCJA"), module.get()), QString());
    ASSERT_TRUE(module->Open().ok);
    EXPECT_EQ(CountryNameToCode(QStringLiteral("FRANCJA"), module.get()), QStringLiteral("FX"));
}
