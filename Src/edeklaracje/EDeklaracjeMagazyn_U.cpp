#include "EDeklaracjeMagazyn_U.h"

#include "dmBazaDanych_U.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <sqlite3.h>

namespace {

// Qt binds a null QString as NULL; the store writes empty texts as texts.
QVariant text(const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); }

bool fail(const QSqlQuery& q, QString* error)
{
    if (error)
        *error = q.lastError().text();
    return false;
}

TStoreResult failed(const QString& error)
{
    TStoreResult r;
    r.Outcome = TStoreOutcome::Failed;
    r.Error = error;
    return r;
}

// The row's columns are written through the connection's own SQLite handle:
// a bound QString reaches SQLite as UTF-16, which it converts to the file's
// UTF-8 one character at a time, and a document with its reports is some
// hundred kilobytes of text. Here every text is bound as UTF-8, converted
// once by Qt; the values and their types are those the query bound.
class TRowStatement {
public:
    TRowStatement(const QSqlDatabase& db, const char* sql)
    {
        const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(handle.constData());
        if (!m_db) {
            m_error = QStringLiteral("Baza danych nie jest otwarta.");
            return;
        }
        if (sqlite3_prepare_v2(m_db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            fail();
    }
    ~TRowStatement() { sqlite3_finalize(m_st); }
    TRowStatement(const TRowStatement&) = delete;
    TRowStatement& operator=(const TRowStatement&) = delete;

    // A null text is bound as an empty one (the store writes empty texts as
    // texts); nullText binds NULL.
    void text(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        check(sqlite3_bind_text64(m_st, ++m_index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
    }
    void nullText() { check(sqlite3_bind_null(m_st, ++m_index)); }
    void integer(qint64 value) { check(sqlite3_bind_int64(m_st, ++m_index, value)); }
    void real(double value) { check(sqlite3_bind_double(m_st, ++m_index, value)); }

    bool exec()
    {
        if (!m_st || !m_error.isEmpty())
            return false;
        if (sqlite3_step(m_st) != SQLITE_DONE) {
            fail();
            return false;
        }
        return true;
    }
    qint64 lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }
    const QString& error() const { return m_error; }

private:
    void fail()
    {
        if (m_error.isEmpty())
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK && m_st)
            fail();
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    int m_index = 0;
    QString m_error;
};

} // namespace

TEDeklaracjeMagazyn::TBatch::TBatch(QSqlDatabase db) : m_db(std::move(db))
{
    // transaction() refuses while one is open (the driver's own flag).
    m_open = m_db.isOpen() && m_db.transaction();
}

TEDeklaracjeMagazyn::TBatch::~TBatch()
{
    if (m_open && !m_db.commit())
        m_db.rollback();
}

QString TEDeklaracjeMagazyn::CreationTimeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString SendingTimeText(const QDateTime& time) { return time.toString(Qt::ISODate).left(19); }

bool TEDeklaracjeMagazyn::IsSentAndNotRejected(const QString& sendingDate, const QString& statusCode)
{
    if (sendingDate.isEmpty())
        return false;
    // Statuses 304 to 306 are not kept: the sending window lets such a row go
    // again, so it must be possible to make it again too.
    static const QStringList kept = { QStringLiteral("200"), QStringLiteral("301"), QStringLiteral("302"),
                                      QStringLiteral("303") };
    return statusCode.isEmpty() || kept.contains(statusCode);
}

qint64 TEDeklaracjeMagazyn::findBy(const QStringList& columns, const TEDeklaracjaKey& key, QString* error) const
{
    QStringList conditions;
    QVariantList values;
    for (const QString& column : columns) {
        if (column == QLatin1String("CZY_KOREKTA")) {
            conditions << QStringLiteral("CZY_KOREKTA = ?");
            values << (key.IsCorrection ? 1 : 0);
            continue;
        }
        // A Null column and an empty text are the same "nothing".
        conditions << QStringLiteral("COALESCE(%1, '') = ?").arg(column);
        if (column == QLatin1String("IMIE1"))
            values << text(key.FirstName);
        else if (column == QLatin1String("NAZWISKO"))
            values << text(key.Surname);
        else if (column == QLatin1String("PESEL_NIP"))
            values << text(key.PeselNip.trimmed());
        else if (column == QLatin1String("PRAC_NIP"))
            values << text(key.EmployerNip.trimmed());
        else if (column == QLatin1String("PRAC_NAZWA"))
            values << text(key.EmployerName);
        else if (column == QLatin1String("DEKL_GL"))
            values << text(key.FormName);
    }
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Column names come from the fixed lists above, never from input.
    if (!q.prepare(QStringLiteral("SELECT ID FROM E_DEKLARACJA WHERE %1 ORDER BY ID").arg(conditions.join(QStringLiteral(" AND "))))) {
        fail(q, error);
        return -2;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        fail(q, error);
        return -2;
    }
    return q.next() ? q.value(0).toLongLong() : -1;
}

qint64 TEDeklaracjeMagazyn::Find(const TEDeklaracjaKey& key, QString* error) const
{
    static const QStringList personAndEmployer = { QStringLiteral("IMIE1"), QStringLiteral("NAZWISKO"),
                                                   QStringLiteral("PESEL_NIP"), QStringLiteral("PRAC_NIP"),
                                                   QStringLiteral("PRAC_NAZWA"), QStringLiteral("DEKL_GL"),
                                                   QStringLiteral("CZY_KOREKTA") };
    static const QStringList person = { QStringLiteral("IMIE1"), QStringLiteral("NAZWISKO"), QStringLiteral("PESEL_NIP"),
                                        QStringLiteral("DEKL_GL"), QStringLiteral("CZY_KOREKTA") };
    static const QStringList employer = { QStringLiteral("PRAC_NIP"), QStringLiteral("PRAC_NAZWA"),
                                          QStringLiteral("DEKL_GL"), QStringLiteral("CZY_KOREKTA") };
    const bool hasId = !key.PeselNip.trimmed().isEmpty();
    const bool hasEmployer = !key.EmployerNip.trimmed().isEmpty();
    if (hasId && hasEmployer)
        return findBy(personAndEmployer, key, error);
    if (hasId)
        return findBy(person, key, error);
    if (hasEmployer)
        return findBy(employer, key, error);
    // Neither identifier: the row must be found by the person's names and by
    // the (empty) employer alike; the second search decides which row.
    const qint64 byPerson = findBy(person, key, error);
    if (byPerson < 0)
        return byPerson;
    return findBy(employer, key, error);
}

QString TEDeklaracjeMagazyn::DisplayName(qint64 rowId) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Only the columns of the text: the row's documents are large.
    q.prepare(QStringLiteral("SELECT PRAC_NIP, PRAC_NAZWA, PESEL_NIP, PESEL, NIP1, CZY_KOREKTA, CZY_TESTOWY, NAZWISKO, "
                             "IMIE1, NR_REF_UPO, KOD_BLEDU FROM E_DEKLARACJA WHERE ID = ?"));
    q.addBindValue(rowId);
    if (!q.exec() || !q.next())
        return {};
    return TdmBazaDanych::tblEDekCalcFields(q.record()).ImieNazwPeselNip;
}

TStoreResult TEDeklaracjeMagazyn::Store(const TEDeklaracjaKey& key, const TEDeklaracjaPersonColumns& person,
                                        bool filerIsSpouse, const TEDeklaracjaDocumentColumns& columns, bool keepExisting)
{
    TStoreResult out;
    QString error;
    const qint64 found = Find(key, &error);
    if (found == -2)
        return failed(error);

    const QString now = CreationTimeText(QDateTime::currentDateTime());
    auto bindDocument = [&](TRowStatement& q) {
        q.text(columns.FormName);
        q.text(columns.Document);
        q.text(now);
        q.text(columns.TaxOffice);
        q.integer(columns.IsCorrection ? 1 : 0);
        q.text(columns.Report);
        q.text(columns.Annexes);
        q.text(columns.Krs);
        q.real(columns.Amount1Percent);
        q.real(columns.AuthorisationAmount);
    };

    if (found < 0) {
        TRowStatement q(m_db,
                        "INSERT INTO E_DEKLARACJA (IMIE1, NAZWISKO, DATA_UR, PESEL_NIP, ID_PODATNIKA_DB, PRAC_NAZWA, "
                        "PRAC_NIP, DEKL_GL, TRESC_PODPISANA, DATA, US, CZY_KOREKTA, DANE, DANE_ZAL, WYBRANY_KRS, "
                        "KWOTA_1PROC, KWOTA_AUT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.text(person.FirstName);
        q.text(person.Surname);
        q.text(person.BirthDate);
        q.text(person.PeselNip.trimmed());
        q.integer(person.TaxpayerDbId);
        // A spouse's row never carries the employer.
        if (filerIsSpouse) {
            q.nullText();
            q.nullText();
        } else {
            q.text(person.EmployerName);
            q.text(person.EmployerNip.trimmed());
        }
        bindDocument(q);
        if (!q.exec())
            return failed(q.error());
        out.Outcome = TStoreOutcome::Added;
        out.RowId = q.lastInsertId();
    } else if (keepExisting) {
        out.Outcome = TStoreOutcome::Existing;
        out.RowId = found;
    } else {
        QSqlQuery state(m_db);
        state.prepare(QStringLiteral("SELECT DATA_WYS, KOD_BLEDU FROM E_DEKLARACJA WHERE ID = ?"));
        state.addBindValue(found);
        if (!state.exec() || !state.next())
            return failed(state.lastError().text());
        out.RowId = found;
        if (IsSentAndNotRejected(state.value(0).toString(), state.value(1).toString())) {
            out.Outcome = TStoreOutcome::Refused;
        } else {
            TRowStatement q(m_db,
                            "UPDATE E_DEKLARACJA SET DATA_WYS = NULL, NR_REF = NULL, NR_REF_UPO = NULL, "
                            "KOD_BLEDU = NULL, DEKL_GL = ?, TRESC_PODPISANA = ?, DATA = ?, US = ?, CZY_KOREKTA = ?, "
                            "DANE = ?, DANE_ZAL = ?, WYBRANY_KRS = ?, KWOTA_1PROC = ?, KWOTA_AUT = ? WHERE ID = ?");
            bindDocument(q);
            q.integer(found);
            if (!q.exec())
                return failed(q.error());
            out.Outcome = TStoreOutcome::Replaced;
        }
    }
    // The bulk creation (which keeps existing rows) shows no message.
    if (!keepExisting)
        out.DisplayName = DisplayName(out.RowId);
    return out;
}
