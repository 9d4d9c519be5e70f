/*
 * Reads and writes employers in PRACODAWCA together with their ADRES rows, checks their texts,
 * copies one into a declaration set's data node, and imports employers from another SQLite file.
 * Write functions return false on failure and, through Fail, put the text into the optional error
 * pointer. InsertEmployer and UpdateEmployer run their statements in one Transaction, committed
 * only after every statement succeeded. InsertEmployer writes the address first because the
 * employer row stores the new address ID in ID_ADRES. ImportEmployers reuses EmployerFromRecord,
 * ReadAddress and InsertEmployer for each imported row.
 */
#include "EmployerRecords_U.h"

#include "KreatorDane_U.h"
#include "RecordsSql_U.h"
#include "XmlText.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>

using namespace records_sql;

namespace {

// Always returns false so callers can return it directly; a null error pointer just drops the
// text.
bool Fail(const QString& text, QString* error)
{
    if (error)
        *error = text;
    return false;
}

// Binds the ten address fields in AddressField order, which has to match AddressColumnList; on
// success id holds the new row's ID.
bool InsertAddress(QSqlDatabase db, TAddressRecord address, qint64& id, QString* error)
{
    const QStringList columns = AddressColumnList();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO ADRES (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
              + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')');
    for (int i = 0; i < 10; ++i)
        q.addBindValue(*AddressField(address, i));
    if (!q.exec())
        return Fail(WriteError(db, q.lastError()), error);
    id = q.lastInsertId().toLongLong();
    return true;
}

// Same order as EmployerValues, which binds in this sequence; each caller adds the office and
// address columns it needs.
const QStringList EmployerColumns = {QStringLiteral("PESEL_NIP"), QStringLiteral("CZY_OS_FIZ"), QStringLiteral("NAZWA"),
                                     QStringLiteral("NAZWISKO"),  QStringLiteral("IMIE1"),      QStringLiteral("DATA_UR"),
                                     QStringLiteral("REGON")};

QVariantList EmployerValues(const TEmployerRecord& e)
{
    return {e.PeselNip, e.CzyOsFiz, e.Nazwa, e.Nazwisko, e.Imie1, DateValue(e.DataUr), e.Regon};
}

// Columns the record lacks read as empty or 0, so import files of another shape still load.
// IdAdres is -1 when ID_ADRES is absent or NULL.
TEmployerRecord EmployerFromRecord(const QSqlRecord& r)
{
    TEmployerRecord e;
    auto text = [&](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    e.Id = r.value(QStringLiteral("ID")).toLongLong();
    e.IdAdres = r.contains(QStringLiteral("ID_ADRES")) && !r.value(QStringLiteral("ID_ADRES")).isNull()
                    ? r.value(QStringLiteral("ID_ADRES")).toLongLong()
                    : -1;
    e.PeselNip = text("PESEL_NIP");
    e.CzyOsFiz = r.value(QStringLiteral("CZY_OS_FIZ")).toInt();
    e.Nazwa = text("NAZWA");
    e.Nazwisko = text("NAZWISKO");
    e.Imie1 = text("IMIE1");
    e.DataUr = r.value(QStringLiteral("DATA_UR")).toDate();
    e.Regon = text("REGON");
    e.UrzadSk = text("URZAD_SK");
    return e;
}

// With no matching row it returns false and leaves address as it was, as happens for IdAdres -1.
bool ReadAddress(QSqlDatabase db, qint64 id, TAddressRecord& address)
{
    QSqlQuery a(db);
    a.prepare(QStringLiteral("SELECT * FROM ADRES WHERE ID = ?"));
    a.addBindValue(id);
    if (!a.exec() || !a.next())
        return false;
    for (int i = 0; i < 10; ++i)
        *AddressField(address, i) = a.value(QString::fromLatin1(AddressColumns[i])).toString();
    return true;
}

} // namespace

QString EmployerDisplayName(int czyOsFiz, const QString& nazwa, const QString& imie1, const QString& nazwisko)
{
    // CzyOsFiz 1 gives first name and surname, any other value the firm name.
    return czyOsFiz == 1 ? imie1 + u' ' + nazwisko : nazwa;
}

bool ReadEmployer(QSqlDatabase db, qint64 id, TEmployerRecord& employer, bool* addressFound)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM PRACODAWCA WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    employer = EmployerFromRecord(q.record());
    // The employer is returned even when its address row is missing; only addressFound tells the
    // two cases apart.
    const bool found = ReadAddress(db, employer.IdAdres, employer.Address);
    if (addressFound)
        *addressFound = found;
    return true;
}

bool InsertEmployer(QSqlDatabase db, TEmployerRecord& employer, QString* error)
{
    Transaction t(db);
    if (!t.Started())
        return Fail(WriteError(db, db.lastError()), error);
    qint64 address = -1;
    if (!InsertAddress(db, employer.Address, address, error))
        return false;
    // The seven employer columns, then URZAD_SK and ID_ADRES, bound in that order below.
    const QStringList columns = EmployerColumns + QStringList{QStringLiteral("URZAD_SK"), QStringLiteral("ID_ADRES")};
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO PRACODAWCA (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
              + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')');
    for (const QVariant& v : EmployerValues(employer))
        q.addBindValue(v);
    q.addBindValue(employer.UrzadSk);
    q.addBindValue(address);
    if (!q.exec())
        return Fail(WriteError(db, q.lastError()), error);
    const qint64 id = q.lastInsertId().toLongLong();
    if (!t.Commit())
        return Fail(WriteError(db, db.lastError()), error);
    // The IDs are stored only after the commit, so a failed insert leaves the record's IDs
    // unchanged.
    employer.Id = id;
    employer.IdAdres = address;
    return true;
}

bool UpdateEmployer(QSqlDatabase db, const TEmployerRecord& employer, bool withOffice, bool withAddress, QString* error)
{
    Transaction t(db);
    if (!t.Started())
        return Fail(WriteError(db, db.lastError()), error);
    TEmployerRecord stored;
    // Reading the stored row first rejects an unknown ID and supplies the address ID. The ADRES
    // row is then updated by the stored ID_ADRES, not by employer.IdAdres.
    if (!ReadEmployer(db, employer.Id, stored))
        return Fail(QStringLiteral("no employer %1").arg(employer.Id), error);
    QStringList columns = EmployerColumns;
    QVariantList values = EmployerValues(employer);
    if (withOffice) {
        columns << QStringLiteral("URZAD_SK");
        values << employer.UrzadSk;
    }
    QSqlQuery q(db);
    // Joining with " = ?, " and appending " = ?" yields "SET PESEL_NIP = ?, ..., REGON = ? WHERE
    // ID = ?". URZAD_SK is in the list only with withOffice.
    q.prepare(QStringLiteral("UPDATE PRACODAWCA SET ") + columns.join(QStringLiteral(" = ?, "))
              + QStringLiteral(" = ? WHERE ID = ?"));
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.addBindValue(employer.Id);
    if (!q.exec())
        return Fail(WriteError(db, q.lastError()), error);
    if (withAddress) {
        TAddressRecord address = employer.Address;
        QSqlQuery a(db);
        a.prepare(QStringLiteral("UPDATE ADRES SET ") + AddressColumnList().join(QStringLiteral(" = ?, "))
                  + QStringLiteral(" = ? WHERE ID = ?"));
        for (int i = 0; i < 10; ++i)
            a.addBindValue(*AddressField(address, i));
        a.addBindValue(stored.IdAdres);
        if (!a.exec())
            return Fail(WriteError(db, a.lastError()), error);
    }
    if (!t.Commit())
        return Fail(WriteError(db, db.lastError()), error);
    return true;
}

bool DeleteEmployer(QSqlDatabase db, qint64 id, QString* error)
{
    QSqlQuery q(db);
    // Only the PRACODAWCA row is removed; an ID with no row still succeeds, since the DELETE then
    // affects nothing.
    q.prepare(QStringLiteral("DELETE FROM PRACODAWCA WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return Fail(WriteError(db, q.lastError()), error);
    return true;
}

bool EmployerUsedBySavedSets(QSqlDatabase db, qint64 id)
{
    // Only the sets of the employer path keep an employer in ID_PODATNIK; the
    // other sets keep a person there, whose ID says nothing of employers.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM DEKLARACJA WHERE ID_PODATNIK = ? AND METODA = 3 LIMIT 1"));
    q.addBindValue(id);
    // False both when no employer-path set names the ID and when the query fails.
    return q.exec() && q.next();
}

bool EmployerWithIdentifierExists(QSqlDatabase db, const QString& peselNip)
{
    QSqlQuery q(db);
    // Matches the stored identifier text exactly.
    q.prepare(QStringLiteral("SELECT 1 FROM PRACODAWCA WHERE PESEL_NIP = ? LIMIT 1"));
    q.addBindValue(peselNip);
    return q.exec() && q.next();
}

QString EmployerTextFaultMessage(const TEmployerRecord& e)
{
    const std::pair<const QString*, const char*> fields[] = {
        { &e.PeselNip, "NIP" },
        { &e.Nazwa, "Nazwa firmy" },
        { &e.Nazwisko, "Nazwisko" },
        { &e.Imie1, "Pierwsze imię" },
        { &e.Regon, "REGON" },
        { &e.UrzadSk, "Urząd skarbowy" },
        { &e.Address.Kraj, "Kraj" },
        { &e.Address.Wojewodztwo, "Województwo" },
        { &e.Address.Powiat, "Powiat" },
        { &e.Address.Gmina, "Gmina" },
        { &e.Address.Ulica, "Ulica" },
        { &e.Address.NrDomu, "Nr domu" },
        { &e.Address.NrLokalu, "Nr lokalu" },
        { &e.Address.Miejscowosc, "Miejscowość" },
        { &e.Address.KodPocztowy, "Kod pocztowy" },
        { &e.Address.Poczta, "Poczta" },
    };
    // Fields are checked in the listed order and only the first faulty one is reported; an empty
    // result means every field passed.
    for (const auto& [text, caption] : fields) {
        const zen::xml::TextFault fault = zen::xml::CheckText(*text);
        if (!fault)
            continue;
        const QString what = fault.kind == zen::xml::TextFault::Kind::Length
            ? QStringLiteral("jest za długie. Skróć je")
            : QStringLiteral("zawiera niedozwolony znak. Usuń go");
        return QStringLiteral("Pracodawca: pole „%1” %2 w kartotece pracodawców i wybierz pracodawcę ponownie.")
            .arg(QString::fromUtf8(caption), what);
    }
    return {};
}

void CopyEmployerToSet(const TEmployerRecord& e, bool addressFound, bool withOffice, TKreatorDaneNode& g, int taxYear)
{
    g.SetInt(QStringLiteral("prac_DBID"), int(e.Id));
    // Dashes are stripped: "123-456-32-18" gives "1234563218".
    g.SetString(QStringLiteral("prac_PESEL_NIP"), QString(e.PeselNip).remove(u'-'));
    g.SetInt(QStringLiteral("prac_os_fiz"), e.CzyOsFiz);
    if (e.CzyOsFiz == 1) {
        g.SetString(QStringLiteral("prac_nazwisko"), e.Nazwisko);
        g.SetString(QStringLiteral("prac_imie"), e.Imie1);
        g.SetDate(QStringLiteral("prac_dataur"), e.DataUr);
        // The firm's identity of an employer chosen before goes, so that
        // the set names one payer only.
        g.SetString(QStringLiteral("prac_nazwa"), QString());
        g.SetString(QStringLiteral("prac_regon"), QString());
    } else {
        g.SetString(QStringLiteral("prac_nazwa"), e.Nazwa);
        g.SetString(QStringLiteral("prac_regon"), e.Regon);
        // A firm clears the person fields in the same way.
        g.SetString(QStringLiteral("prac_nazwisko"), QString());
        g.SetString(QStringLiteral("prac_imie"), QString());
        g.SetDate(QStringLiteral("prac_dataur"), QDateTime());
    }
    if (withOffice) {
        // The tax year and both office keys are written only with withOffice.
        g.SetInt(QStringLiteral("rok_deklaracyjny"), taxYear);
        g.SetString(QStringLiteral("prac_urzad_skarbowy"), e.UrzadSk);
        g.SetString(QStringLiteral("urzad_skarbowy"), e.UrzadSk);
    }
    // Without a found address, the set's address keys keep the values they had.
    if (addressFound) {
        TAddressRecord address = e.Address;
        for (int i = 0; i < 10; ++i)
            g.SetString(QStringLiteral("prac_") + QLatin1String(AddressKeys[i]), *AddressField(address, i));
    }
}

TEmployerImport ImportEmployers(QSqlDatabase db, const QString& path)
{
    TEmployerImport result;
    // A missing file returns zero counts with Unreadable false, which EmployerImportMessage
    // reports as no new data.
    if (!QFileInfo(path).isFile())
        return result;
    // A unique connection name keeps each import apart from other connections, the main one
    // included.
    const QString connection = QStringLiteral("zen_employer_import_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // The enclosing scope ends source and rows before removeDatabase, which Qt expects to run
        // with no live uses of the connection.
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        source.setDatabaseName(path);
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery rows(source);
        if (!source.open() || !rows.exec(QStringLiteral("SELECT * FROM PRACODAWCA ORDER BY ID"))) {
            result.Unreadable = true;
        } else {
            const QSqlRecord shape = rows.record();
            // Rows are skipped as duplicates by identifier only when the source has a PESEL_NIP
            // column; otherwise every row is added.
            const bool byIdentifier = shape.contains(QStringLiteral("PESEL_NIP"));
            const bool withAddress = shape.contains(QStringLiteral("ID_ADRES"));
            while (rows.next()) {
                TEmployerRecord e = EmployerFromRecord(rows.record());
                if (byIdentifier && EmployerWithIdentifierExists(db, e.PeselNip)) {
                    ++result.Skipped;
                    continue;
                }
                // The address starts empty and is read from the source file only when the row
                // points at one.
                e.Address = TAddressRecord();
                if (withAddress && e.IdAdres >= 0)
                    ReadAddress(source, e.IdAdres, e.Address);
                // Each InsertEmployer commits on its own, so rows added before a failure stay in
                // the database when the loop stops.
                if (!InsertEmployer(db, e, nullptr)) {
                    result.Unreadable = true;
                    break;
                }
                ++result.Added;
            }
            // A read error while stepping through the rows also counts as unreadable.
            if (rows.lastError().isValid())
                result.Unreadable = true;
        }
        source.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

QString EmployerImportMessage(const TEmployerImport& r)
{
    // Additions take precedence: with Added above 0 the Unreadable flag is not mentioned, and
    // skipped rows are reported only alongside additions. A count of 1 takes the singular wording.
    if (r.Added > 0) {
        QString text = r.Added == 1 ? QStringLiteral("Dodano %1 nowego pracodawcę.").arg(r.Added)
                                    : QStringLiteral("Dodano %1 nowych pracodawców.").arg(r.Added);
        if (r.Skipped > 0)
            text += QStringLiteral("\r\n")
                    + (r.Skipped == 1 ? QStringLiteral("Pominięto %1 pracodawcę podczas importu.").arg(r.Skipped)
                                      : QStringLiteral("Pominięto %1 pracodawców podczas importu.").arg(r.Skipped));
        return text;
    }
    if (r.Unreadable)
        return QStringLiteral("W pliku nie wykryto danych pracodawców. Nierozpoznawalny lub uszkodzony plik danych.");
    return QStringLiteral("W pliku nie wykryto nowych danych pracodawców.");
}
