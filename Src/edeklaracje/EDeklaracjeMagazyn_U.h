#pragma once
// The store of created e-declarations: one E_DEKLARACJA row per document, with
// the filled reports beside it. Every value reaches the database as a bound
// parameter.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// The columns every write sets.
struct TEDeklaracjaDocumentColumns {
    QString FormName;        // DEKL_GL
    QString Document;        // TRESC_PODPISANA
    QString TaxOffice;       // US
    bool IsCorrection = false; // CZY_KOREKTA
    QString Report;          // DANE
    QString Annexes;         // DANE_ZAL
    QString Krs;             // WYBRANY_KRS
    double Amount1Percent = 0; // KWOTA_1PROC
    double AuthorisationAmount = 0; // KWOTA_AUT
};

// The filer's columns of a new row.
struct TEDeklaracjaPersonColumns {
    QString FirstName;   // IMIE1
    QString Surname;     // NAZWISKO
    QString BirthDate;   // DATA_UR, "yyyy-mm-dd"
    QString PeselNip;    // PESEL_NIP
    int TaxpayerDbId = -1; // ID_PODATNIKA_DB
    QString EmployerName; // PRAC_NAZWA (taxpayer rows only)
    QString EmployerNip;  // PRAC_NIP (taxpayer rows only)
};

// What the lookup compares: the form's names and identifiers.
struct TEDeklaracjaKey {
    QString FirstName;
    QString Surname;
    QString PeselNip;
    QString EmployerName;
    QString EmployerNip;
    QString FormName;
    bool IsCorrection = false;
};

enum class TStoreOutcome {
    Added,     // a new row was appended
    Replaced,  // an unsent or rejected row was written over
    Refused,   // the row was sent and not rejected: left unchanged
    Existing,  // a row exists and the caller asked not to touch existing rows
    Failed,    // the database refused: nothing was stored
};

struct TStoreResult {
    TStoreOutcome Outcome = TStoreOutcome::Added;
    qint64 RowId = -1;
    // The row's display text (surname, first name, identifier and marks);
    // left empty when existing rows are kept, as nothing is shown then.
    QString DisplayName;
    // When the outcome is Failed: the driver's text.
    QString Error;
};

class TEDeklaracjeMagazyn {
public:
    // Rows made many at once (the bulk creation of returns) are written in
    // one transaction for as long as the batch lives: a commit per row costs
    // a sync of the database file each. The rows are committed when the batch
    // ends, also when it ends early, as rows committed one by one would stay.
    // Inside a transaction already open the batch does nothing.
    class TBatch {
    public:
        explicit TBatch(QSqlDatabase db);
        ~TBatch();
        TBatch(const TBatch&) = delete;
        TBatch& operator=(const TBatch&) = delete;

    private:
        QSqlDatabase m_db;
        bool m_open = false;
    };


    explicit TEDeklaracjeMagazyn(QSqlDatabase db) : m_db(std::move(db)) {}

    // Finds the row of the key; appends, replaces or leaves it. With
    // keepExisting a found row is never touched (the bulk creation's rule).
    TStoreResult Store(const TEDeklaracjaKey& key, const TEDeklaracjaPersonColumns& person, bool filerIsSpouse,
                       const TEDeklaracjaDocumentColumns& columns, bool keepExisting);

    // The row id that the key finds, -1 when none, -2 on a database failure.
    qint64 Find(const TEDeklaracjaKey& key, QString* error = nullptr) const;

    // The display text of a row (the list's IMIE_NAZW_PESEL_NIP).
    QString DisplayName(qint64 rowId) const;

    // A sent row stays while its status is none yet or one of acceptance or
    // processing (200, 301 to 303); any other status is a rejection.
    static bool IsSentAndNotRejected(const QString& sendingDate, const QString& statusCode);

    // The current time as DATA keeps it: "yyyy-mm-dd hh:mm".
    static QString CreationTimeText(const QDateTime& time);

private:
    qint64 findBy(const QStringList& columns, const TEDeklaracjaKey& key, QString* error) const;

    QSqlDatabase m_db;
};

// The one form in which the sending time DATA_WYS is written, so that rows
// sort by it as text: ISO 8601, "yyyy-mm-ddThh:mm:ss".
QString SendingTimeText(const QDateTime& time);
