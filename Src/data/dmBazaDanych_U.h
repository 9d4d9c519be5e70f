#pragma once
// The database module: the one connection to "Dane.mdb" in the program folder
// (an SQLite 3 file), its creation and upgrade at start, the settings table
// KONFIGURACJA, the dictionaries and the helpers over the tables.
//
// One process-wide instance is created by the program before any window and
// handed out through the program's services (TProgramServices::Database):
//
//     auto db = std::make_unique<TdmBazaDanych>(QCoreApplication::applicationDirPath());
//     TProgramServices services(..., db.get(), ...);
//     db->SetUiHooks(&services.DataUiHooks);
//     const TDatabaseOpenResult r = db->Open();
//     if (!r.ok) { show r.message; end the program; }
//     dmBazaDanych = db.get();
//
// Tests construct their own instance over a temporary folder.
#include "OppFilter_U.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class TDatabaseProgress;
struct TDataUiHooks;

// The seven dictionaries, numbered as the menu and ReloadDictionaries number them.
namespace DictionaryKind {
enum : int { All = -1, TaxOffices = 0, Opp = 1, Countries = 2, TaxOfficeHeads = 3, AgriBranches = 4, PostalCodes = 5, Pkd = 6 };
}
constexpr int DictionaryCount = 7;

struct TDatabaseOpenResult {
    bool ok = false;
    bool created = false; // the file was made in this start
    // Another program holds the file (it writes it, or it reads it while
    // this start has to write): ok is false and the message says so; once
    // the other program lets go, Open may be tried again.
    bool busy = false;
    // The file or its folder cannot be written: the file is open for
    // reading only and the message says that nothing can be saved.
    bool readOnly = false;
    // When ok is false: the Polish text to show before the program ends
    // (or, when busy, before asking whether to try again).
    // When ok is true: empty, or a notice to show (the file is read-only,
    // the dictionaries could not be loaded, the file was damaged).
    QString message;
};

// The texts of a database that cannot be written or that another program
// holds, for every message that reports a failed write.
QString DatabaseReadOnlyMessage(const QString& databasePath);
QString DatabaseBusyMessage(const QString& databasePath);
// What the user is told when a write to the program's database failed: the
// read-only or busy text above for those causes, otherwise the driver's own
// text under a Polish opening.
QString DatabaseWriteErrorText(const QSqlError& error, const QString& databasePath);

// Texts of an E_DEKLARACJA row for the e-declarations list.
struct TEDekRowTexts {
    QString ImieNazwPeselNip; // IMIE_NAZW_PESEL_NIP
    QString UpoJest;          // UPO_JEST: "JEST", "CZEKA", "BŁĄD" or empty
};

class TdmBazaDanych : public QObject {
    Q_OBJECT
public:
    // folder: where "Dane.mdb" lives (the program folder).
    explicit TdmBazaDanych(const QString& folder, QObject* parent = nullptr);
    ~TdmBazaDanych() override;

    // Start: brings an existing file up to the schema, or creates it
    // (readable and writable by its owner only) and loads every dictionary.
    // An existing file is written only when it lacks something. It is
    // refused as busy when another program writes it, or reads it for longer
    // than the busy time-out while this start has to write it. A file that
    // cannot be written here is opened for reading only (a file of an older
    // layout is refused: it cannot be brought up to date). A quick check
    // finds damaged pages: damaged dictionaries are removed and loaded again,
    // damage to other tables is reported in the message; and dictionaries
    // whose load did not finish (IncompleteDictionaries) are loaded again;
    // neither runs on a file open for reading only. On failure the
    // connection stays closed.
    // The quick check reads the whole file, so it runs only when the last
    // run may have left damage: unless that run was closed with Close and
    // the file is as Close left it (ClosedMarkerPath), and always while
    // damage it reported is there.
    TDatabaseOpenResult Open();
    // Closes the connection; after an Open that found the file sound, notes
    // that the file was closed in order.
    void Close();
    // The note of a closed file: its size and time of change when Close
    // closed it. Open removes it.
    QString ClosedMarkerPath() const;
    bool IsOpen() const;
    // The file is open for reading only: every write fails.
    bool IsReadOnly() const { return m_readOnly; }
    // The Polish reason why a write failed: that the file is read-only or
    // held by another program, or else the driver's text.
    QString DescribeWriteError(const QSqlError& error) const;

    QString Folder() const { return m_folder; }
    QString DatabasePath() const;
    // The open connection, for the table models of the windows.
    QSqlDatabase Database() const;
    // The last failure of an operation of this module (driver text).
    QString LastError() const { return m_lastError; }

    // How long a statement waits for a lock another program holds (ms).
    void SetBusyTimeout(int milliseconds) { m_busyTimeout = milliseconds; }

    // Creates the file with every table; false (and nothing left behind)
    // when that fails.
    bool CreateDatabase();

    // Settings. ReadSetting gives the default for a missing key and also for
    // a key stored with an empty value; ReadSettingMemo gives the default only
    // for a missing key. Keys ignore letter case. Writes answer false when
    // the database refuses them or the key or value is too long (key and
    // WARTOSC at most 255 characters).
    void ReadSetting(const QString& key, const QString& defaultValue, QString& value);
    QString ReadSetting(const QString& key, const QString& defaultValue = {});
    void ReadSettingMemo(const QString& key, const QString& defaultValue, QString& value);
    QString ReadSettingMemo(const QString& key, const QString& defaultValue = {});
    bool WriteSetting(const QString& key, const QString& value);
    bool WriteSettingMemo(const QString& key, const QString& value);

    // Empties and refills a dictionary from the program's resources under
    // the progress window: kind -1 all seven quietly (as at the first start),
    // 0..6 one of them, ending with its done message. Each dictionary is
    // replaced in one transaction: when its document cannot be read the old
    // rows stay. Answers false on a failure (LastError says why).
    bool ReloadDictionaries(int kind);
    bool ReloadTaxOfficeDictionary(bool quiet);
    bool ReloadOppDictionary(bool quiet);
    bool ReloadCountryDictionary(bool quiet);
    bool ReloadTaxOfficeHeadDictionary(bool quiet);
    bool ReloadAgriBranchDictionary(bool quiet);
    bool ReloadPostalCodeDictionary(bool quiet);
    bool ReloadPkdDictionary(bool quiet);
    // The dictionaries (kinds) whose last load did not finish, and those but
    // the organisations (which the user may edit) that hold fewer rows than
    // their last load put in. Open loads them again.
    QList<int> IncompleteDictionaries();

    // What the dictionary reloads ask of the user interface (their progress
    // window and their messages): the hooks of the program's services, given
    // by the program once they exist; not owned. Without hooks the reloads
    // show nothing.
    void SetUiHooks(const TDataUiHooks* hooks) { m_ui = hooks; }

    // Where the dictionary documents come from: by default the resources
    // ":/xml/INITSYSTEM<NAME>". Tests put their own documents in.
    using TDictionarySource = std::function<QByteArray(const QString& resourceName)>;
    void SetDictionarySource(TDictionarySource source) { m_dictionarySource = std::move(source); }
    static QByteArray ReadDictionaryResource(const QString& resourceName);

    // Display text of DEKLARACJA.METODA; values outside 0..3 give "".
    static QString tblDeklaracjeMETODAGetText(int method);
    // Calculated fields of an E_DEKLARACJA row and of a PRACODAWCA row.
    static TEDekRowTexts tblEDekCalcFields(const QSqlRecord& row);
    // The E_DEKLARACJA columns the e-declarations list reads; an index holds
    // them all, so the list never reads the stored documents.
    static QString EDekListColumns();
    static QString tblPracodawcyCalcFields(const QSqlRecord& row);

    // The previous year's income of a taxpayer from the signed e-declarations
    // of another season's database file: 1 found, -2 the file could not be
    // read, -3 no matching e-declaration. The file is opened read-only.
    int FindPreviousYearIncome(const QString& databasePath, const QString& wantedFormName, QString& foundFormName,
                               QString& incomeText, const QString& identifier);

    // Draws one organisation of SLOW_OPP at random and gives its KRS (empty
    // when none qualifies). The conditions come from the installation's
    // options: with limitToList the KRS list condition (equality tests of KRS
    // joined by "or"), otherwise the general condition (comparisons of a
    // column of SLOW_OPP with a value, joined by "and"/"or", with brackets and
    // "not"; empty means every organisation). Conditions are never pasted into
    // SQL: they are parsed and bound; any other text answers false with a
    // Polish message in *error.
    bool PickRandomOppKrs(QString& krs, bool limitToList, const QString& krsListCondition,
                          const QString& generalCondition, QString* error = nullptr);

    // The code of the country dictionary's first row (by ID) of that name,
    // compared as given; "" for none. The dictionary is read once and kept
    // until it is loaded again or the connection closes.
    QString CountryCodeByName(const QString& name);

    // The id of the saved set of that name (letter case ignored), -1 for none.
    qint64 FindDeclarationSet(const QString& name);

    // Name and note of the saved set that is open ("" when none).
    QString CurrentSetName;
    QString CurrentSetNote;

private:
    struct DictionaryDef;
    static const DictionaryDef& dictionaryDef(int kind);
    // The progress window of dictionary loads, from the hooks, while it lives.
    class TProgressScope {
    public:
        TProgressScope(TdmBazaDanych& module, int tables);
        ~TProgressScope();

    private:
        TdmBazaDanych& m_module;
        std::unique_ptr<TDatabaseProgress> m_window;
    };
    bool reloadDictionary(const DictionaryDef& def, bool quiet);
    bool reloadQuietly(const QList<int>& kinds);
    enum class TWriteAccess { Writable, Busy, ReadOnly };
    TWriteAccess probeWriteAccess();
    bool waitForReaders();
    QString checkIntegrity(QList<int>& reloaded);
    bool openConnection(bool readOnly = false);
    bool fail(const QString& error);
    bool readSettingRow(const QString& key, const char* column, QVariant& value, bool& found);
    bool writeSettingColumn(const QString& key, const char* column, const QString& value);

    QString m_folder;
    QString m_connectionName;
    QString m_lastError;
    TDictionarySource m_dictionarySource;
    TDatabaseProgress* m_progress = nullptr; // while ReloadDictionaries runs
    // Documents read ahead while ReloadDictionaries loads all of them.
    std::shared_ptr<struct TPreparedDictionaries> m_prepared;
    const TDataUiHooks* m_ui = nullptr;
    int m_busyTimeout = 3000;
    // Set by an Open that left the file sound: Close writes the closed note.
    bool m_noteClosing = false;
    bool m_damageLeft = false; // set by checkIntegrity
    bool closedInOrder();
    void writeClosedMarker();
    // The country dictionary by name, as last read (see CountryCodeByName).
    std::optional<QHash<QString, QString>> m_countryCodes;
    bool m_readOnly = false;
};

// The process-wide module; set by the program after a successful Open. The
// program's code is given the module through the services instead of reading
// this.
extern TdmBazaDanych* dmBazaDanych;

// The income figure of a main return in a signed e-declaration text, cut out
// of the part before the annexes by plain text search.
bool ExtractIncomeFromSignedXml(const QString& document, const QString& formName, QString& incomeText);
