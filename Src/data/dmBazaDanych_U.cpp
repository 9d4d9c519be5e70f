#include "dmBazaDanych_U.h"

#include "BazaStruktura_U.h"
#include "DictionaryDocument_U.h"
#include "DataUi_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "PorownanieTekstu_U.h"
#include "TorvanADOWrapper_U.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QResource>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

TdmBazaDanych* dmBazaDanych = nullptr;

namespace {

QAtomicInt connectionCounter;

QString newConnectionName(const char* kind)
{
    return QStringLiteral("zen_%1_%2").arg(QLatin1String(kind)).arg(connectionCounter.fetchAndAddRelaxed(1));
}

// Empty text that binds as '' rather than NULL (Qt binds a null QString as NULL).
QString notNull(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

constexpr int MaxSettingLength = 255;

} // namespace

// ---- dictionary definitions -------------------------------------------------

struct TdmBazaDanych::DictionaryDef {
    struct Field {
        const char* element;
        const char* column;
    };
    int kind;
    const char* resource;
    const char* table;
    std::vector<Field> fields;
    int keyField; // index into fields of the duplicate test, -1 for none
    const char* caption;
    const char* done;
    const char* name;  // the dictionary in a message: "kody pocztowe"
    bool userEdited;   // the user may add and remove rows (the organisations)
};

namespace {

const char* const kResourcePrefix = ":/xml/";

// The KONFIGURACJA key that records a dictionary's finished load with the
// number of rows it put in. It is written in the transaction of the rows, so
// a load that was cut short (the program killed at its first start) leaves no
// key, and the next start loads that dictionary again.
QString loadedRowsKey(const char* table) { return QStringLiteral("DictionaryRows_") + QLatin1String(table); }

// The Odsun attribute of the tax offices' Nazwa element goes to ODSUN; it is
// handled beside the field list.
const char* const kOdsunColumn = "ODSUN";

} // namespace

QByteArray TdmBazaDanych::ReadDictionaryResource(const QString& resourceName)
{
    const QResource r(QLatin1String(kResourcePrefix) + resourceName);
    if (!r.isValid())
        return {};
    return r.uncompressedData();
}

const TdmBazaDanych::DictionaryDef& TdmBazaDanych::dictionaryDef(int kind)
{
    static const DictionaryDef defs[DictionaryCount] = {
        { DictionaryKind::TaxOffices, "INITSYSTEMSKARBOWKI", "SLOW_US",
          { { "Nazwa", "NAZWA" }, { "PelnaNazwa1", "PELNA_NAZ1" }, { "PelnaNazwa2", "PELNA_NAZ2" },
            { "KodPoczt", "KOD_POCZT" }, { "Miasto", "MIASTO" }, { "Adres", "ADRES" }, { "Bank", "BANK" },
            { "K1", "K1" }, { "K2", "K2" }, { "K3", "K3" }, { "K4", "K4" }, { "K5", "K5" },
            { "Naczelnik", "NACZELNIK" }, { "EDeklNazwa", "EDEKL_NAZWA" }, { "EdeklNumer", "EDEKL_NUMER" } },
          14, "Aktualizacja tabeli urzędów skarbowych", "Zaktualizowano listę Urzędów Skarbowych", "urzędy skarbowe",
          false },
        { DictionaryKind::Opp, "INITSYSTEMOPP", "SLOW_OPP",
          { { "Nazwa", "NAZWA" }, { "KRS", "KRS" }, { "KodPoczt", "KOD_POCZT" }, { "Miasto", "MIASTO" },
            { "Powiat", "POWIAT" }, { "Adres", "ADRES" } },
          1, "Aktualizacja tabeli organizacji pożytku publicznego",
          "Zaktualizowano listę Organizacji Pożytku Publicznego", "organizacje pożytku publicznego", true },
        { DictionaryKind::Countries, "INITSYSTEMKRAJE", "SLOW_KRAJE", { { "Nazwa", "NAZWA" }, { "Skrot", "SKROT" } },
          0, "Aktualizacja tabeli krajów", "Zaktualizowano listę krajów", "kraje", false },
        { DictionaryKind::TaxOfficeHeads, "INITSYSTEMNACZELNICY", "SLOW_NACZUS",
          { { "Nazwa", "NAZWA" }, { "Kod", "KOD" } }, 0, "Aktualizacja tabeli naczelników urzędów skrabowych",
          "Zaktualizowano listę naczelników urzędów skrabowych", "naczelnicy urzędów skarbowych", false },
        { DictionaryKind::AgriBranches, "INITSYSTEMDZIALYROLNE", "SLOW_DZIAROL",
          { { "Nazwa", "NAZWA" }, { "Numer", "NUMER" }, { "Jednostka", "JEDNOSTKA" } }, 0,
          "Aktualizacja tabeli działów specjalnych produkcji rolnej",
          "Zaktualizowano listę działów specjalnych produkcji rolnej", "działy specjalne produkcji rolnej", false },
        { DictionaryKind::PostalCodes, "INITSYSTEMKODYPOCZT", "SLOW_KODYPOCZT",
          { { "PNA", "PNA" }, { "Miejscowosc", "MIEJSCOWOSC" }, { "Ulica", "ULICA" }, { "Numery", "NUMERY" },
            { "Gmina", "GMINA" }, { "Powiat", "POWIAT" }, { "Wojewodztwo", "WOJEWODZTWO" } },
          -1, "Aktualizacja tabeli kodów pocztowych", "Zaktualizowano listę kodów pocztowych", "kody pocztowe", false },
        { DictionaryKind::Pkd, "INITSYSTEMKODYEKD", "SLOW_KODYEKD", { { "Kod", "KOD" }, { "Nazwa", "NAZWA" } }, 0,
          "Aktualizacja tabeli kodów PKD", "Zaktualizowano listę kodów PKD", "kody PKD", false },
    };
    return defs[kind];
}

// ---- start ------------------------------------------------------------------

TdmBazaDanych::TdmBazaDanych(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_connectionName(newConnectionName("main")),
      m_dictionarySource(&TdmBazaDanych::ReadDictionaryResource)
{
}

TdmBazaDanych::~TdmBazaDanych()
{
    Close();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
    if (dmBazaDanych == this)
        dmBazaDanych = nullptr;
}

QString TdmBazaDanych::DatabasePath() const { return DatabaseFilePath(m_folder); }

QSqlDatabase TdmBazaDanych::Database() const { return QSqlDatabase::database(m_connectionName, false); }

bool TdmBazaDanych::IsOpen() const { return QSqlDatabase::contains(m_connectionName) && Database().isOpen(); }

void TdmBazaDanych::Close()
{
    m_countryCodes.reset();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = Database();
        if (db.isOpen())
            db.close();
    }
    if (m_noteClosing) {
        m_noteClosing = false;
        writeClosedMarker();
    }
}

QString TdmBazaDanych::ClosedMarkerPath() const { return DatabasePath() + QStringLiteral("-zamkniety"); }

namespace {

// What the closed note holds of the file: its size and its time of change.
QByteArray fileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QByteArray::number(info.size()) + ' '
        + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

void TdmBazaDanych::writeClosedMarker()
{
    const QByteArray stamp = fileStamp(DatabasePath());
    if (stamp.isEmpty())
        return;
    QFile marker(ClosedMarkerPath());
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && marker.write(stamp) == stamp.size() && marker.flush())
        return;
    marker.close();
    QFile::remove(ClosedMarkerPath()); // a note half written would not match anyway
}

// Whether the last run closed the file in order and nothing changed it since;
// the note is removed on the way (a run that ends without Close leaves none).
// A note that cannot be removed counts for nothing: it would outlive the run.
bool TdmBazaDanych::closedInOrder()
{
    QFile marker(ClosedMarkerPath());
    if (!marker.exists())
        return false;
    QByteArray noted;
    if (marker.open(QIODevice::ReadOnly))
        noted = marker.read(64);
    marker.close();
    if (!marker.remove())
        return false;
    return !noted.isEmpty() && noted == fileStamp(DatabasePath());
}

bool TdmBazaDanych::fail(const QString& error)
{
    m_lastError = error;
    return false;
}

bool TdmBazaDanych::openConnection(bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid())
        return fail(QStringLiteral("Brak sterownika bazy danych SQLite."));
    db.setDatabaseName(DatabasePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeout)
                         + (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!db.open())
        return fail(db.lastError().text());
    // The list filters compare texts through it.
    if (!RegisterTextFolding(db)) {
        db.close();
        return fail(QStringLiteral("Nie udało się przygotować porównywania tekstów w bazie danych."));
    }
    return true;
}

bool TdmBazaDanych::CreateDatabase()
{
    Close();
    const QString path = DatabasePath();
    const bool existed = QFileInfo::exists(path);
    if (!existed) {
        // The file holds PESEL numbers, incomes and authorisation amounts:
        // made readable by its owner only before SQLite writes anything into
        // it (its journal takes the same permissions).
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return fail(file.errorString());
    }
    if (!openConnection()) {
        if (!existed)
            QFile::remove(path);
        return false;
    }
    QSqlDatabase db = Database();
    QString error;
    const std::unique_ptr<TTorvanADOCatalogDef> schema = BuildDatabaseSchema(m_folder);
    if (CreateDatabaseFromSchema(db, *schema, &error))
        return true;
    Close();
    if (!existed)
        QFile::remove(path); // a half-made file would pass for a database at the next start
    return fail(error);
}

namespace {

// The connection's own SQLite handle: the long lists are inserted through
// it directly, which is several times faster than a bound query per row.
sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

struct Statement {
    sqlite3_stmt* st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

// The rows of a statement without parameters, each row's first column as
// text; false when SQLite fails to run it.
bool firstColumn(sqlite3* handle, const QString& sql, QStringList& rows)
{
    rows.clear();
    Statement st;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st.st, nullptr) != SQLITE_OK)
        return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)));
    return rc == SQLITE_DONE;
}

bool isSound(sqlite3* handle, const QString& pragma)
{
    QStringList rows;
    return firstColumn(handle, pragma, rows) && rows == QStringList{ QStringLiteral("ok") };
}

// A name as an SQL text literal (pragma arguments cannot be bound).
QString quoted(const QString& name)
{
    return QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

namespace {

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The file or its folder refuses the write (a folder that refuses the
// journal gives "cannot open").
bool isReadOnly(int rc) { return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN; }

} // namespace

TdmBazaDanych::TWriteAccess TdmBazaDanych::probeWriteAccess()
{
    sqlite3* handle = sqliteHandle(Database());
    if (!handle)
        return TWriteAccess::Writable;
    // SQLite opens a file it may not write for reading by itself.
    if (sqlite3_db_readonly(handle, "main") == 1)
        return TWriteAccess::ReadOnly;
    // A write lock waits out the busy time-out for a program that is
    // writing the file; readers do not stop it.
    int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (isBusy(rc))
        return TWriteAccess::Busy;
    if (isReadOnly(rc))
        return TWriteAccess::ReadOnly;
    if (rc != SQLITE_OK)
        return TWriteAccess::Writable; // a damaged file: the upgrade reports it
    // The schema version written back unchanged makes SQLite write its
    // journal beside the file, which a read-only folder refuses; the
    // rollback leaves the file as it was.
    QStringList version;
    rc = firstColumn(handle, QStringLiteral("PRAGMA user_version"), version) && version.size() == 1
             ? sqlite3_exec(handle, QStringLiteral("PRAGMA user_version = %1").arg(version[0].toLongLong()).toUtf8().constData(),
                            nullptr, nullptr, nullptr)
             : SQLITE_OK;
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    if (isReadOnly(rc))
        return TWriteAccess::ReadOnly;
    return isBusy(rc) ? TWriteAccess::Busy : TWriteAccess::Writable;
}

bool TdmBazaDanych::waitForReaders()
{
    // The lock a commit needs: it waits out the busy time-out for programs
    // that read the file, and is given back at once.
    sqlite3* handle = sqliteHandle(Database());
    if (!handle)
        return true;
    const int rc = sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return !isBusy(rc);
}

QString DatabaseReadOnlyMessage(const QString& databasePath)
{
    return QStringLiteral("Plik bazy danych programu:\n%1\n\njest tylko do odczytu (plik albo jego folder nie pozwala "
                          "na zapis). Program otworzył go tylko do odczytu: możesz przeglądać zapisane dane, ale nie "
                          "zapiszesz żadnych zmian.\n\nAby zapisywać dane, zamknij program, nadaj plikowi i jego folderowi "
                          "prawo zapisu i uruchom program ponownie.")
        .arg(QDir::toNativeSeparators(databasePath));
}

QString DatabaseBusyMessage(const QString& databasePath)
{
    return QStringLiteral("Plik bazy danych programu:\n%1\n\njest używany przez inny program (na przykład program "
                          "do kopii zapasowych albo do przeglądania baz danych).\n\nZamknij ten program albo zaczekaj, "
                          "aż skończy pracę, i spróbuj ponownie.")
        .arg(QDir::toNativeSeparators(databasePath));
}

QString DatabaseWriteErrorText(const QSqlError& error, const QString& databasePath)
{
    // The driver gives SQLite's code, primary or extended (its low byte).
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    if (code == SQLITE_READONLY)
        return DatabaseReadOnlyMessage(databasePath);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return DatabaseBusyMessage(databasePath);
    return QStringLiteral("Błąd bazy danych programu: %1").arg(error.text());
}

QString TdmBazaDanych::DescribeWriteError(const QSqlError& error) const
{
    const int rc = error.nativeErrorCode().toInt();
    if (m_readOnly || isReadOnly(rc))
        return DatabaseReadOnlyMessage(DatabasePath());
    if (isBusy(rc))
        return DatabaseBusyMessage(DatabasePath());
    return error.text();
}

QString TdmBazaDanych::checkIntegrity(QList<int>& reloaded)
{
    reloaded.clear();
    sqlite3* handle = sqliteHandle(Database());
    if (!handle || isSound(handle, QStringLiteral("PRAGMA quick_check(1)")))
        return {};

    // Which tables cannot be read.
    QStringList tables;
    QStringList damaged;
    const bool listed = firstColumn(handle,
                                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                                    tables);
    for (const QString& t : tables)
        if (!isSound(handle, QStringLiteral("PRAGMA quick_check(%1)").arg(quoted(t))))
            damaged << t;
    QStringList dictionaryTables;
    QStringList dictionaryNames;
    for (int k = 0; k < DictionaryCount; ++k) {
        const DictionaryDef& def = dictionaryDef(k);
        for (const QString& t : std::as_const(damaged))
            if (t.compare(QLatin1String(def.table), Qt::CaseInsensitive) == 0) {
                dictionaryTables << t;
                dictionaryNames << QString::fromUtf8(def.name);
                reloaded << k;
            }
    }
    QStringList others = damaged;
    for (const QString& t : std::as_const(dictionaryTables))
        others.removeAll(t);

    // A damaged dictionary is the program's own data: it goes and is loaded
    // again. DROP TABLE would have to read its broken pages, so its rows of
    // the schema are removed instead; VACUUM then leaves out its pages.
    if (!dictionaryTables.isEmpty()) {
        bool ok = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        QStringList version;
        ok = ok && firstColumn(handle, QStringLiteral("PRAGMA schema_version"), version) && version.size() == 1;
        ok = ok && sqlite3_exec(handle, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const QString& t : std::as_const(dictionaryTables)) {
            Statement st;
            ok = ok
                && sqlite3_prepare_v2(handle, "DELETE FROM sqlite_master WHERE tbl_name = ? COLLATE NOCASE", -1, &st.st,
                                      nullptr)
                    == SQLITE_OK;
            const QByteArray name = t.toUtf8();
            ok = ok && sqlite3_bind_text(st.st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK
                && sqlite3_step(st.st) == SQLITE_DONE;
        }
        const QByteArray bump = QStringLiteral("PRAGMA schema_version = %1").arg(version.value(0).toLongLong() + 1).toUtf8();
        ok = ok && sqlite3_exec(handle, bump.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(handle, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        ok = ok && sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
            reloaded.clear();
            others = damaged;
        }
        // The connection forgets the schema it read before.
        Close();
        openConnection();
        handle = sqliteHandle(Database());
    }
    if (handle && others.isEmpty() && listed)
        sqlite3_exec(handle, "VACUUM", nullptr, nullptr, nullptr);
    if (!reloaded.isEmpty()) {
        QString error;
        QSqlDatabase db = Database();
        UpgradeDatabaseToSchema(db, *BuildDatabaseSchema(m_folder), &error);
        for (int k : std::as_const(reloaded)) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM KONFIGURACJA WHERE KLUCZ = ?"));
            q.addBindValue(loadedRowsKey(dictionaryDef(k).table));
            q.exec();
        }
    }

    const QString path = QDir::toNativeSeparators(DatabasePath());
    m_damageLeft = !others.isEmpty() || !listed;
    if (!others.isEmpty() || !listed)
        return QStringLiteral("Plik bazy danych programu jest uszkodzony:\n%1\n\n"
                              "Nie można odczytać części zapisanych w nim danych%2. "
                              "Zamknij program i odtwórz ten plik z kopii zapasowej, zanim zapiszesz w nim nowe dane.")
            .arg(path, others.isEmpty() ? QString() : QStringLiteral(" (tabele: %1)").arg(others.join(QStringLiteral(", "))));
    if (!reloaded.isEmpty())
        return QStringLiteral("Plik bazy danych programu był uszkodzony:\n%1\n\n"
                              "Nie można było odczytać słowników: %2. Zostały one wczytane ponownie; "
                              "pozostałe dane programu nie były uszkodzone.")
            .arg(path, dictionaryNames.join(QStringLiteral(", ")));
    return {};
}

TDatabaseOpenResult TdmBazaDanych::Open()
{
    TDatabaseOpenResult result;
    Close();
    m_lastError.clear();
    m_damageLeft = false;
    bool closedCleanly = false;
    m_readOnly = false;
    const QString path = DatabasePath();
    const auto busy = [&] {
        Close();
        result.busy = true;
        result.message = DatabaseBusyMessage(path);
        return result;
    };

    if (!QFileInfo::exists(path)) {
        if (!CreateDatabase()) {
            result.message = QStringLiteral("Nie udało się utworzyć bazy danych programu:\n%1\n\n%2\n\n"
                                            "Program zostanie zamknięty.")
                                 .arg(QDir::toNativeSeparators(path), m_lastError);
            return result;
        }
        result.created = true;
    } else {
        // Read before anything writes to the file.
        closedCleanly = closedInOrder();
        QString error;
        bool ok = openConnection();
        if (ok) {
            const TWriteAccess access = probeWriteAccess();
            if (access == TWriteAccess::Busy)
                return busy();
            if (access == TWriteAccess::ReadOnly) {
                Close();
                m_readOnly = true;
                ok = openConnection(true);
            }
        }
        if (ok) {
            QSqlDatabase db = Database();
            // A file without any table (left by a creation that never
            // finished) is made whole and filled like a new one.
            QSqlQuery tables(db);
            const bool empty = tables.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"))
                               && tables.next() && tables.value(0).toInt() == 0;
            tables.finish();
            const std::unique_ptr<TTorvanADOCatalogDef> schema = BuildDatabaseSchema(m_folder);
            TSchemaUpgradePlan plan;
            ok = PlanDatabaseUpgrade(db, *schema, plan, &error);
            if (ok && m_readOnly && (empty || !plan.Statements.isEmpty())) {
                Close();
                result.readOnly = true;
                result.message = QStringLiteral("Plik bazy danych programu:\n%1\n\njest tylko do odczytu, a brakuje w nim "
                                                "części danych, które zapisuje ta wersja programu, więc nie można go "
                                                "uzupełnić. Nadaj plikowi i jego folderowi prawo zapisu i uruchom "
                                                "program ponownie.\n\nProgram zostanie zamknięty.")
                                     .arg(QDir::toNativeSeparators(path));
                return result;
            }
            if (ok && !plan.IsEmpty()) {
                if (!waitForReaders())
                    return busy();
                ok = UpgradeDatabaseToSchema(db, *schema, &error);
            }
            if (!ok)
                m_lastError = error;
            result.created = ok && empty;
        }
        if (!ok) {
            Close();
            result.message = QStringLiteral("Nie udało się otworzyć ani zaktualizować bazy danych programu:\n%1\n\n%2\n\n"
                                            "Plik może być uszkodzony, tylko do odczytu albo używany przez inny program. "
                                            "Program zostanie zamknięty.")
                                 .arg(QDir::toNativeSeparators(path), m_lastError);
            return result;
        }
    }

    QSqlQuery(Database()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Made once in a file from before they existed; without them the
    // look-ups still work, only slower.
    for (const QString& statement : DatabaseIndexStatements())
        QSqlQuery(Database()).exec(statement);

    if (m_readOnly) {
        // Nothing can be repaired or loaded in a file that cannot be written.
        result.readOnly = true;
        result.message = DatabaseReadOnlyMessage(path);
    } else if (result.created) {
        if (!ReloadDictionaries(DictionaryKind::All))
            result.message = QStringLiteral("Nie udało się wczytać słowników do nowej bazy danych:\n%1").arg(m_lastError);
    } else {
        // A start cut short (the first one above all) may have left
        // dictionaries unloaded; damaged ones are removed by the check.
        QList<int> repaired;
        if (!closedCleanly)
            result.message = checkIntegrity(repaired);
        const QList<int> incomplete = IncompleteDictionaries();
        if (!incomplete.isEmpty() && !waitForReaders())
            return busy();
        if (!incomplete.isEmpty() && !reloadQuietly(incomplete))
            result.message = QStringLiteral("Nie udało się wczytać słowników do bazy danych programu:\n%1").arg(m_lastError);
    }

    CurrentSetName.clear();
    CurrentSetNote.clear();
    result.ok = true;
    m_noteClosing = !m_damageLeft;
    return result;
}

// ---- settings ----------------------------------------------------------------

bool TdmBazaDanych::readSettingRow(const QString& key, const char* column, QVariant& value, bool& found)
{
    found = false;
    QSqlQuery q(Database());
    q.prepare(QStringLiteral("SELECT %1 FROM KONFIGURACJA WHERE KLUCZ = ? COLLATE NOCASE").arg(QLatin1String(column)));
    q.addBindValue(key);
    if (!q.exec())
        return fail(q.lastError().text());
    if (q.next()) {
        found = true;
        value = q.value(0);
    }
    return true;
}

void TdmBazaDanych::ReadSetting(const QString& key, const QString& defaultValue, QString& value)
{
    QVariant v;
    bool found = false;
    value = defaultValue;
    if (readSettingRow(key, "WARTOSC", v, found) && found)
        value = v.toString();
    if (value.isEmpty())
        value = defaultValue;
}

QString TdmBazaDanych::ReadSetting(const QString& key, const QString& defaultValue)
{
    QString value;
    ReadSetting(key, defaultValue, value);
    return value;
}

void TdmBazaDanych::ReadSettingMemo(const QString& key, const QString& defaultValue, QString& value)
{
    QVariant v;
    bool found = false;
    value = defaultValue;
    if (readSettingRow(key, "WARTOSC_MEMO", v, found) && found)
        value = v.toString();
}

QString TdmBazaDanych::ReadSettingMemo(const QString& key, const QString& defaultValue)
{
    QString value;
    ReadSettingMemo(key, defaultValue, value);
    return value;
}

bool TdmBazaDanych::writeSettingColumn(const QString& key, const char* column, const QString& value)
{
    if (key.isEmpty() || key.size() > MaxSettingLength)
        return fail(QStringLiteral("Niepoprawny klucz ustawienia: \"%1\".").arg(key));
    QSqlQuery q(Database());
    q.prepare(QStringLiteral("UPDATE KONFIGURACJA SET %1 = ? WHERE KLUCZ = ? COLLATE NOCASE").arg(QLatin1String(column)));
    q.addBindValue(notNull(value));
    q.addBindValue(key);
    if (!q.exec())
        return fail(q.lastError().text());
    if (q.numRowsAffected() > 0)
        return true;
    q.prepare(QStringLiteral("INSERT INTO KONFIGURACJA (KLUCZ, %1) VALUES (?, ?)").arg(QLatin1String(column)));
    q.addBindValue(key);
    q.addBindValue(notNull(value));
    if (!q.exec())
        return fail(q.lastError().text());
    return true;
}

bool TdmBazaDanych::WriteSetting(const QString& key, const QString& value)
{
    if (value.size() > MaxSettingLength)
        return fail(QStringLiteral("Wartość ustawienia \"%1\" jest dłuższa niż %2 znaków.").arg(key).arg(MaxSettingLength));
    return writeSettingColumn(key, "WARTOSC", value);
}

bool TdmBazaDanych::WriteSettingMemo(const QString& key, const QString& value)
{
    return writeSettingColumn(key, "WARTOSC_MEMO", value);
}

// ---- dictionaries ------------------------------------------------------------

bool TdmBazaDanych::ReloadTaxOfficeDictionary(bool quiet)
{
    return reloadDictionary(dictionaryDef(DictionaryKind::TaxOffices), quiet);
}

bool TdmBazaDanych::ReloadOppDictionary(bool quiet) { return reloadDictionary(dictionaryDef(DictionaryKind::Opp), quiet); }

bool TdmBazaDanych::ReloadCountryDictionary(bool quiet)
{
    return reloadDictionary(dictionaryDef(DictionaryKind::Countries), quiet);
}

bool TdmBazaDanych::ReloadTaxOfficeHeadDictionary(bool quiet)
{
    return reloadDictionary(dictionaryDef(DictionaryKind::TaxOfficeHeads), quiet);
}

bool TdmBazaDanych::ReloadAgriBranchDictionary(bool quiet)
{
    return reloadDictionary(dictionaryDef(DictionaryKind::AgriBranches), quiet);
}

bool TdmBazaDanych::ReloadPostalCodeDictionary(bool quiet)
{
    return reloadDictionary(dictionaryDef(DictionaryKind::PostalCodes), quiet);
}

bool TdmBazaDanych::ReloadPkdDictionary(bool quiet) { return reloadDictionary(dictionaryDef(DictionaryKind::Pkd), quiet); }

namespace {

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Writes a dictionary's loaded row count to KONFIGURACJA through the handle,
// as WriteSetting would: the reload's thread may not use the connection's
// Qt side.
bool recordLoadedRows(sqlite3* handle, const QString& key, int rows)
{
    const QByteArray keyText = key.toUtf8();
    const QByteArray value = QByteArray::number(rows);
    auto run = [&](const char* sql, int keyParam, int valueParam) {
        Statement st;
        return sqlite3_prepare_v2(handle, sql, -1, &st.st, nullptr) == SQLITE_OK
            && sqlite3_bind_text(st.st, keyParam, keyText.constData(), int(keyText.size()), SQLITE_STATIC) == SQLITE_OK
            && sqlite3_bind_text(st.st, valueParam, value.constData(), int(value.size()), SQLITE_STATIC) == SQLITE_OK
            && sqlite3_step(st.st) == SQLITE_DONE;
    };
    if (!run("UPDATE KONFIGURACJA SET WARTOSC = ?2 WHERE KLUCZ = ?1 COLLATE NOCASE", 1, 2))
        return false;
    if (sqlite3_changes(handle) > 0)
        return true;
    return run("INSERT INTO KONFIGURACJA (KLUCZ, WARTOSC) VALUES (?1, ?2)", 1, 2);
}

} // namespace

// A dictionary document read and checked, or why it cannot be loaded.
struct TParsedDictionary {
    std::optional<TDictionaryDocument> doc;
    QString error;
};

// The documents of a load of every dictionary, read one after another in the
// order of loading on one thread beside the loads themselves.
struct TPreparedDictionaries {
    std::map<int, std::future<TParsedDictionary>> byKind;
    std::atomic<bool> stop{ false };
    // Last, so that it goes first: its end waits for the reading thread.
    std::future<void> reader;
};

namespace {

// Reads and parses a dictionary's document: the part of a reload that needs
// neither the database nor the window, so it runs on a thread of its own.
TParsedDictionary parseDictionary(const TdmBazaDanych::TDictionarySource& source, const QString& resource,
                                  std::vector<std::string> elements, bool odsun)
{
    TParsedDictionary out;
    const QByteArray bytes = source ? source(resource) : QByteArray();
    if (bytes.isEmpty()) {
        out.error = QStringLiteral("Brak danych słownika %1.").arg(resource);
        return out;
    }
    const std::vector<std::string> names = elements;
    TDictionaryDocument doc(std::move(elements), odsun ? "Odsun" : "");
    QString parseError;
    if (!doc.Parse(bytes, &parseError)) {
        out.error = QStringLiteral("Niepoprawny dokument słownika %1: %2").arg(resource, parseError);
        return out;
    }
    const int n = doc.RowCount();
    const int fieldCount = int(names.size());
    for (int i = 0; i < n; ++i)
        for (int f = 0; f < fieldCount; ++f)
            if (!doc.Has(i, f)) {
                out.error = QStringLiteral("W słowniku %1 w wierszu %2 brak pola %3.")
                                .arg(resource)
                                .arg(i + 1)
                                .arg(QString::fromStdString(names[std::size_t(f)]));
                return out;
            }
    out.doc = std::move(doc);
    return out;
}

// While the window's thread waits for a reload's other threads it looks up
// this often to let the progress window take its events: a click or a
// repaint is never kept waiting much longer than this.
constexpr std::chrono::milliseconds TakeEventsInterval{ 5 };
// The rows bar and its caption move at most this often; repainting them at
// every look would cost the window's thread more than the waiting does.
constexpr std::chrono::milliseconds RowsStepInterval{ 40 };

// Waits for work of another thread, letting the progress window (if any)
// take its events meanwhile.
template <typename T>
void waitTakingEvents(std::future<T>& work, TDatabaseProgress* progress)
{
    if (!progress) {
        work.wait();
        return;
    }
    while (work.wait_for(TakeEventsInterval) != std::future_status::ready)
        progress->KeepResponsive();
}

} // namespace

bool TdmBazaDanych::reloadDictionary(const DictionaryDef& def, bool quiet)
{
    // Whatever happens to the rows, the country names are read again after.
    const auto forgetCountries = qScopeGuard([this] { m_countryCodes.reset(); });
    const QString resource = QString::fromLatin1(def.resource);
    const QString table = QString::fromLatin1(def.table);
    if (!IsOpen())
        return fail(QStringLiteral("Baza danych nie jest otwarta."));

    // The whole document is read before anything is deleted, and the rows
    // are replaced in one transaction, so a broken resource or a failure on
    // the way leaves the dictionary as it was. It is read off the window's
    // thread (or was read ahead), and the window keeps taking its events
    // while it waits: the postal codes take a good part of a second.
    const bool odsun = def.kind == DictionaryKind::TaxOffices;
    std::vector<std::string> elements;
    QStringList columns;
    QStringList marks;
    for (const auto& f : def.fields) {
        elements.emplace_back(f.element);
        columns << QString::fromLatin1(f.column);
        marks << QStringLiteral("?");
    }
    if (odsun) {
        columns << QString::fromLatin1(kOdsunColumn);
        marks << QStringLiteral("?");
    }
    std::future<TParsedDictionary> pending;
    if (m_prepared) {
        auto found = m_prepared->byKind.find(def.kind);
        if (found != m_prepared->byKind.end()) {
            pending = std::move(found->second);
            m_prepared->byKind.erase(found);
        }
    }
    if (!pending.valid())
        pending = std::async(std::launch::async, parseDictionary, m_dictionarySource, resource, elements, odsun);
    waitTakingEvents(pending, m_progress);
    TParsedDictionary parsed = pending.get();
    if (!parsed.doc)
        return fail(parsed.error);
    const TDictionaryDocument& doc = *parsed.doc;
    const int n = doc.RowCount();
    const int fieldCount = int(elements.size());

    QSqlDatabase db = Database();
    sqlite3* handle = sqliteHandle(db);
    if (!handle)
        return fail(QStringLiteral("Brak połączenia z bazą danych SQLite."));

    if (m_progress) {
        m_progress->StepTables(QString::fromUtf8(def.caption), 1);
        m_progress->StartRows(qMax(0, n - 1));
    }
    // An organisation's number too long for a KRS is shown; the row is
    // still loaded.
    if (def.kind == DictionaryKind::Opp && m_ui && m_ui->ShowInformation)
        for (int i = 0; i < n; ++i)
            if (utf8(doc.Field(i, 1)).size() > 10)
                m_ui->ShowInformation(utf8(doc.Field(i, 1)));

    // The table is replaced on another thread through the connection's own
    // handle (SQLite serialises the calls made on one connection), while
    // this thread steps the rows bar and lets the window take its events:
    // the deleting, inserting and committing of the postal codes would
    // otherwise hold the window for seconds on a slow disk.
    std::atomic<int> loaded{ 0 };
    auto replaceRows = [&]() -> QString {
        // Giving the postal codes' document back to the system takes
        // milliseconds: it is let go here, off the window's thread.
        struct Release {
            std::optional<TDictionaryDocument>& document;
            ~Release() { document.reset(); }
        } release{ parsed.doc };
        auto exec = [&](const QByteArray& sql) { return sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; };
        auto lastError = [&] { return QString::fromUtf8(sqlite3_errmsg(handle)); };
        if (!exec("BEGIN"))
            return lastError();
        auto rollback = [&](const QString& error) {
            exec("ROLLBACK");
            return error;
        };
        if (!exec(QStringLiteral("DELETE FROM %1").arg(table).toUtf8()))
            return rollback(lastError());
        Statement insert;
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                   .toUtf8();
        if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &insert.st, nullptr) != SQLITE_OK)
            return rollback(lastError());
        std::unordered_set<std::string_view> seenKeys;
        int inserted = 0;
        for (int i = 0; i < n; ++i) {
            loaded.store(i + 1, std::memory_order_relaxed);
            if (def.keyField >= 0 && !seenKeys.insert(doc.Field(i, def.keyField)).second)
                continue; // the first row of a key wins
            for (int f = 0; f < fieldCount; ++f) {
                const std::string_view v = doc.Field(i, f);
                sqlite3_bind_text(insert.st, f + 1, v.data(), int(v.size()), SQLITE_STATIC);
            }
            if (odsun) {
                const QString text = utf8(doc.Attribute(i));
                bool ok = false;
                const int value = text.trimmed().toInt(&ok);
                if (!ok)
                    return rollback(QStringLiteral("W słowniku %1 w wierszu %2 atrybut Odsun nie jest liczbą: \"%3\".")
                                        .arg(resource)
                                        .arg(i + 1)
                                        .arg(text));
                sqlite3_bind_int(insert.st, fieldCount + 1, value);
            }
            const int rc = sqlite3_step(insert.st);
            sqlite3_reset(insert.st);
            if (rc != SQLITE_DONE)
                return rollback(lastError());
            ++inserted;
        }
        // The finished load is recorded in the same transaction as its rows.
        if (!recordLoadedRows(handle, loadedRowsKey(def.table), inserted))
            return rollback(lastError());
        if (!exec("COMMIT"))
            return rollback(lastError());
        return {};
    };

    QString error;
    if (sqlite3_threadsafe() == 0) {
        // A library built without locking: the work stays on this thread.
        error = replaceRows();
    } else {
        std::future<QString> work = std::async(std::launch::async, replaceRows);
        // Stepping per row would make the long lists crawl; every few
        // hundred rows is plenty for the bar.
        int stepped = 0;
        auto lastStep = std::chrono::steady_clock::now();
        while (m_progress && work.wait_for(TakeEventsInterval) != std::future_status::ready) {
            const int now = loaded.load(std::memory_order_relaxed);
            const auto time = std::chrono::steady_clock::now();
            if (now - stepped >= 500 && time - lastStep >= RowsStepInterval) {
                m_progress->StepRows(QStringLiteral("Pozostało wierszy: %1").arg(n - now), now - stepped);
                stepped = now;
                lastStep = time;
            } else {
                m_progress->KeepResponsive();
            }
        }
        error = work.get();
        if (error.isEmpty() && m_progress && n > 0)
            m_progress->StepRows(QStringLiteral("Pozostało wierszy: 0"), n - stepped);
    }
    if (!error.isEmpty())
        return fail(error);
    if (!quiet && m_ui && m_ui->ShowInformation)
        m_ui->ShowInformation(QString::fromUtf8(def.done));
    return true;
}

bool TdmBazaDanych::ReloadDictionaries(int kind)
{
    if (kind == DictionaryKind::All)
        return reloadQuietly({ DictionaryKind::TaxOffices, DictionaryKind::Opp, DictionaryKind::Countries,
                               DictionaryKind::TaxOfficeHeads, DictionaryKind::AgriBranches,
                               DictionaryKind::PostalCodes, DictionaryKind::Pkd });
    const TProgressScope progress(*this, 1);
    if (kind >= 0 && kind < DictionaryCount)
        return reloadDictionary(dictionaryDef(kind), false);
    return true;
}

TdmBazaDanych::TProgressScope::TProgressScope(TdmBazaDanych& module, int tables) : m_module(module)
{
    if (module.m_ui && module.m_ui->CreateProgress)
        m_window = module.m_ui->CreateProgress();
    module.m_progress = m_window.get();
    if (TDatabaseProgress* p = module.m_progress) {
        p->SetTitle(QStringLiteral("Aktualizacja bazy systemowej..."));
        p->StepTables(QStringLiteral("Aktualizacja tabeli..."), 1);
        p->StepRows(QStringLiteral("Pozostało wierszy..."), 1);
        p->StartTables(tables);
    }
}

TdmBazaDanych::TProgressScope::~TProgressScope() { m_module.m_progress = nullptr; }

bool TdmBazaDanych::reloadQuietly(const QList<int>& kinds)
{
    const TProgressScope progress(*this, int(kinds.size()));
    // The order of a first start, whatever the order asked.
    std::vector<int> order;
    for (int k : { DictionaryKind::TaxOffices, DictionaryKind::Opp, DictionaryKind::Countries, DictionaryKind::Pkd,
                   DictionaryKind::TaxOfficeHeads, DictionaryKind::AgriBranches, DictionaryKind::PostalCodes })
        if (kinds.contains(k))
            order.push_back(k);

    // The documents are read ahead on another thread, in the order of
    // loading, so that each is ready (or nearly) when its turn comes.
    // When a load fails the reading stops after the document at hand.
    m_prepared = std::make_shared<TPreparedDictionaries>();
    struct Drop {
        std::shared_ptr<TPreparedDictionaries>& p;
        TDatabaseProgress* progress;
        ~Drop()
        {
            p->stop = true;
            // After a failed load the reading thread may still be in the
            // middle of the next document.
            if (p->reader.valid())
                waitTakingEvents(p->reader, progress);
            p.reset();
        }
    } drop{ m_prepared, m_progress };
    std::vector<std::pair<int, std::promise<TParsedDictionary>>> promises;
    for (int k : order) {
        promises.emplace_back(k, std::promise<TParsedDictionary>());
        m_prepared->byKind.emplace(k, promises.back().second.get_future());
    }
    TPreparedDictionaries* prepared = m_prepared.get();
    prepared->reader = std::async(std::launch::async, [prepared, source = m_dictionarySource,
                                                       promises = std::move(promises)]() mutable {
        for (auto& [kind, promise] : promises) {
            if (prepared->stop)
                return;
            const DictionaryDef& def = dictionaryDef(kind);
            std::vector<std::string> elements;
            for (const auto& f : def.fields)
                elements.emplace_back(f.element);
            promise.set_value(parseDictionary(source, QString::fromLatin1(def.resource), std::move(elements),
                                              kind == DictionaryKind::TaxOffices));
        }
    });
    for (int k : order)
        if (!reloadDictionary(dictionaryDef(k), true))
            return false;
    return true;
}

QList<int> TdmBazaDanych::IncompleteDictionaries()
{
    QList<int> out;
    for (int k = 0; k < DictionaryCount; ++k) {
        const DictionaryDef& def = dictionaryDef(k);
        QVariant marker;
        bool found = false;
        readSettingRow(loadedRowsKey(def.table), "WARTOSC", marker, found);
        QSqlQuery q(Database());
        if (!found) {
            // A file from before the key was kept counts as loaded unless the
            // table is empty.
            const bool empty = q.exec(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(def.table)))
                               && q.next() && q.value(0).toBool();
            if (empty)
                out << k;
            continue;
        }
        // The organisations are the user's to change; any other dictionary
        // with fewer rows than its load put in has lost some.
        if (def.userEdited)
            continue;
        bool numeric = false;
        const qint64 loaded = marker.toString().toLongLong(&numeric);
        if (!numeric || !q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(def.table))) || !q.next()
            || q.value(0).toLongLong() < loaded)
            out << k;
    }
    return out;
}

// ---- calculated fields -------------------------------------------------------

QString TdmBazaDanych::tblDeklaracjeMETODAGetText(int method)
{
    return method >= 0 && method < int(FillMethodNames.size()) ? FillMethodNames[std::size_t(method)] : QString();
}

TEDekRowTexts TdmBazaDanych::tblEDekCalcFields(const QSqlRecord& row)
{
    auto text = [&](const char* name) { return row.value(QLatin1String(name)).toString(); };
    TEDekRowTexts out;
    QString prefix;
    if (!text("PRAC_NIP").isEmpty())
        prefix = text("PRAC_NIP") + QStringLiteral(" - ") + text("PRAC_NAZWA");
    QString identifier = text("PESEL_NIP").trimmed().isEmpty()
                             ? text("PESEL") + QLatin1Char(' ') + text("NIP1")
                             : text("PESEL_NIP");
    const QString correction = text("CZY_KOREKTA") == QLatin1String("1") ? QStringLiteral(" (k)") : QString();
    const QString test = text("CZY_TESTOWY") == QLatin1String("1") ? QStringLiteral(" (test)") : QString();
    if (!text("NAZWISKO").isEmpty()) {
        if (!prefix.isEmpty())
            prefix += QStringLiteral(": ");
        if (!identifier.trimmed().isEmpty())
            identifier = QStringLiteral("- ") + identifier;
        out.ImieNazwPeselNip =
            prefix + text("NAZWISKO") + QLatin1Char(' ') + text("IMIE1") + QLatin1Char(' ') + identifier + correction + test;
    } else {
        out.ImieNazwPeselNip = prefix + correction + test;
    }

    static const QStringList waiting{ QStringLiteral("301"), QStringLiteral("302"), QStringLiteral("303"),
                                      QStringLiteral("304"), QStringLiteral("305"), QStringLiteral("306") };
    if (!text("NR_REF_UPO").isEmpty())
        out.UpoJest = QStringLiteral("JEST");
    else if (text("KOD_BLEDU").isEmpty())
        out.UpoJest.clear();
    else if (waiting.contains(text("KOD_BLEDU")))
        out.UpoJest = QStringLiteral("CZEKA");
    else
        out.UpoJest = QStringLiteral("BŁĄD");
    return out;
}

QString TdmBazaDanych::EDekListColumns()
{
    return QStringLiteral("ID, PRAC_NIP, PRAC_NAZWA, PESEL_NIP, PESEL, NIP1, CZY_KOREKTA, CZY_TESTOWY, NAZWISKO, IMIE1, "
                          "NR_REF_UPO, KOD_BLEDU, DEKL_GL, DATA, DATA_WYS, NR_REF");
}

QString TdmBazaDanych::tblPracodawcyCalcFields(const QSqlRecord& row)
{
    if (row.value(QStringLiteral("CZY_OS_FIZ")).toInt() == 1)
        return row.value(QStringLiteral("IMIE1")).toString() + QLatin1Char(' ') + row.value(QStringLiteral("NAZWISKO")).toString();
    return row.value(QStringLiteral("NAZWA")).toString();
}

// ---- previous year's income --------------------------------------------------

bool ExtractIncomeFromSignedXml(const QString& document, const QString& formName, QString& incomeText)
{
    const QString number = IncomeFieldNumber(formName);
    if (number.isEmpty())
        return false;
    const qsizetype annexes = document.indexOf(QLatin1String("<Zalaczniki>"));
    const QString part = annexes < 0 ? document : document.left(annexes);
    const QString open = QStringLiteral("<P_") + number + QLatin1Char('>');
    const qsizetype start = part.indexOf(open);
    const qsizetype end = part.indexOf(QStringLiteral("</P_") + number + QLatin1Char('>'));
    if (start < 0 || end < 0 || end < start + open.size())
        return false;
    incomeText = part.mid(start + open.size(), end - start - open.size());
    return true;
}

int TdmBazaDanych::FindPreviousYearIncome(const QString& databasePath, const QString& wantedFormName,
                                          QString& foundFormName, QString& incomeText, const QString& identifier)
{
    // A missing file would be created empty by SQLite: refuse it first.
    if (!QFileInfo(databasePath).isFile())
        return -2;
    const QString name = newConnectionName("import");
    int result = -2;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databasePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            QStringList columns;
            if (q.exec(QStringLiteral("PRAGMA table_info(E_DEKLARACJA)")))
                while (q.next())
                    columns << q.value(1).toString();
            if (!columns.isEmpty()) {
                result = -3;
                // A season without KWOTA_AUT never matches.
                if (columns.contains(QLatin1String("PESEL_NIP"), Qt::CaseInsensitive)
                    && columns.contains(QLatin1String("KWOTA_AUT"), Qt::CaseInsensitive)) {
                    q.prepare(QStringLiteral("SELECT DEKL_GL, TRESC_PODPISANA FROM E_DEKLARACJA WHERE PESEL_NIP = ? ORDER BY ID"));
                    q.addBindValue(identifier);
                    if (!q.exec()) {
                        result = -2;
                    } else {
                        while (q.next()) {
                            const QString form = q.value(0).toString();
                            QString income;
                            if (!ExtractIncomeFromSignedXml(q.value(1).toString(), form, income))
                                continue;
                            foundFormName = form;
                            incomeText = income;
                            result = 1;
                            if (form == wantedFormName)
                                break;
                        }
                    }
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// ---- random organisation -----------------------------------------------------

bool TdmBazaDanych::PickRandomOppKrs(QString& krs, bool limitToList, const QString& krsListCondition,
                                     const QString& generalCondition, QString* error)
{
    krs.clear();
    TOppFilter condition;
    const bool parsed = limitToList ? ParseOppKrsListCondition(krsListCondition, condition, error)
                                    : ParseOppGeneralCondition(generalCondition, condition, error);
    if (!parsed)
        return false;
    QSqlQuery q(Database());
    QString sql = QStringLiteral("SELECT KRS FROM SLOW_OPP");
    if (!condition.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition.sql;
    sql += QStringLiteral(" ORDER BY random()");
    q.prepare(sql);
    for (const QVariant& v : condition.values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_lastError = q.lastError().text();
        if (error)
            *error = m_lastError;
        return false;
    }
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    if (!numbers.isEmpty())
        krs = numbers.at(QRandomGenerator::global()->bounded(int(numbers.size())));
    return true;
}

QString TdmBazaDanych::CountryCodeByName(const QString& name)
{
    if (!IsOpen())
        return {};
    if (!m_countryCodes) {
        QSqlQuery q(Database());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT NAZWA, SKROT FROM SLOW_KRAJE ORDER BY ID")))
            return {}; // read again at the next look-up
        QHash<QString, QString> codes;
        while (q.next()) {
            const QString countryName = q.value(0).toString();
            if (!q.value(0).isNull() && !codes.contains(countryName)) // the first row of a name counts
                codes.insert(countryName, q.value(1).toString());
        }
        m_countryCodes = std::move(codes);
    }
    return m_countryCodes->value(name);
}

// ---- saved sets --------------------------------------------------------------

qint64 TdmBazaDanych::FindDeclarationSet(const QString& name)
{
    // Compared here rather than in SQL: the database folds only ASCII letters.
    // The names come from their index, without the sets' documents; the
    // first set of the name counts.
    const QString wanted = name.trimmed();
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT ID, NAZWA FROM DEKLARACJA")))
        return -1;
    qint64 found = -1;
    while (q.next())
        if (q.value(1).toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            const qint64 id = q.value(0).toLongLong();
            if (found < 0 || id < found)
                found = id;
        }
    return found;
}
