/*
 * Reads and writes a person as one PODATNIK row plus the ADRES row its ID_ADRES names, and moves a
 * person to and from a set's global node. The column lists and the matching value lists fix the
 * order of every SELECT, INSERT and UPDATE. InsertPerson and UpdatePerson write both rows inside
 * one Transaction and report failures through WriteError. Before copying into a set,
 * PersonTextFaultMessage is meant to be checked, since CopyPersonToSet may throw on texts the set
 * cannot keep. PersonFromSet reads the same keys back, trimmed.
 */
#include "PersonRecords_U.h"

#include "KreatorDane_U.h"
#include "RecordsSql_U.h"
#include "XmlText.h"
#include "dmBazaDanych_U.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

using namespace records_sql;

namespace {

// Fills the caller's error text, when one was asked for, from the failed query and returns false,
// so each failing step ends in one line.
bool Fail(const QSqlDatabase& db, const QSqlQuery& q, QString* error)
{
    if (error)
        *error = WriteError(db, q.lastError());
    return false;
}

// A commit refused (another program writing, say) is said as a failed query.
bool CommitOrFail(const QSqlDatabase& db, bool committed, QString* error)
{
    if (!committed && error)
        *error = WriteError(db, db.lastError());
    return committed;
}

bool WriteAddress(QSqlDatabase db, TPersonRecord& person, bool insert, QString* error)
{
    // The ten values bound below must follow the order of this column list, index for index with
    // AddressField.
    const QStringList columns = AddressColumnList();
    QSqlQuery q(db);
    if (insert) {
        q.prepare(QStringLiteral("INSERT INTO ADRES (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                  + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')');
    } else {
        // Joining with " = ?, " and adding " = ?" gives "SET A = ?, B = ? WHERE ID = ?" for any
        // number of columns.
        q.prepare(QStringLiteral("UPDATE ADRES SET ") + columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ID = ?"));
    }
    for (int i = 0; i < 10; ++i)
        q.addBindValue(*AddressField(person.Address, i));
    if (!insert)
        q.addBindValue(person.IdAdres);
    if (!q.exec())
        return Fail(db, q, error);
    // The new address id must be set here, because InsertPerson binds it into the person row that
    // follows.
    if (insert)
        person.IdAdres = q.lastInsertId().toLongLong();
    return true;
}

// Fifteen columns in the same order as PersonValues; a column added here needs its value at the
// same position there.
const QStringList PersonColumns = {
    QStringLiteral("NAZWISKO"),   QStringLiteral("IMIE1"),       QStringLiteral("IMIE_OJCA"),
    QStringLiteral("IMIE_MATKI"), QStringLiteral("MIEJSCE_UR"),  QStringLiteral("NIP"),
    QStringLiteral("PESEL"),      QStringLiteral("PESEL_NIP"),   QStringLiteral("DATA_UR"),
    QStringLiteral("URZAD_SK"),   QStringLiteral("CZY_RACHUNEK"), QStringLiteral("RACHUNEK"),
    QStringLiteral("CZY_TELEFON_EMAIL"), QStringLiteral("TELEFON"), QStringLiteral("EMAIL")};
// Kept apart because UpdatePerson can leave these four columns untouched.
const QStringList ResidenceColumns = {QStringLiteral("CZY_REZYDENT"), QStringLiteral("REZYDENT_IDENT"),
                                      QStringLiteral("REZYDENT_RODZAJ"), QStringLiteral("REZYDENT_KRAJ")};

QVariantList PersonValues(const TPersonRecord& p)
{
    return {p.Nazwisko, p.Imie1,       p.ImieOjca, p.ImieMatki,       p.MiejsceUr, p.Nip,     p.Pesel, p.PeselNip,
            DateValue(p.DataUr), p.UrzadSk, p.CzyRachunek, p.Rachunek, p.CzyTelefonEmail, p.Telefon, p.Email};
}

QVariantList ResidenceValues(const TPersonRecord& p)
{
    return {p.CzyRezydent, p.RezydentIdent, p.RezydentRodzaj, p.RezydentKraj};
}

} // namespace

bool ReadPerson(QSqlDatabase db, qint64 id, TPersonRecord& person)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ID, ID_ADRES, ") + PersonColumns.join(QStringLiteral(", ")) + QStringLiteral(", ")
              + ResidenceColumns.join(QStringLiteral(", ")) + QStringLiteral(" FROM PODATNIK WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    const QSqlRecord r = q.record();
    // Resets every field first, so nothing from an earlier record survives in a field left unread.
    person = TPersonRecord();
    person.Id = r.value(QStringLiteral("ID")).toLongLong();
    person.IdAdres = r.value(QStringLiteral("ID_ADRES")).toLongLong();
    auto text = [&](const char* c) { return r.value(QString::fromLatin1(c)).toString(); };
    person.Nazwisko = text("NAZWISKO");
    person.Imie1 = text("IMIE1");
    person.ImieOjca = text("IMIE_OJCA");
    person.ImieMatki = text("IMIE_MATKI");
    person.MiejsceUr = text("MIEJSCE_UR");
    person.Nip = text("NIP");
    person.Pesel = text("PESEL");
    person.PeselNip = text("PESEL_NIP");
    person.DataUr = r.value(QStringLiteral("DATA_UR")).toDate();
    person.UrzadSk = text("URZAD_SK");
    person.CzyRachunek = r.value(QStringLiteral("CZY_RACHUNEK")).toInt();
    person.Rachunek = text("RACHUNEK");
    person.CzyTelefonEmail = r.value(QStringLiteral("CZY_TELEFON_EMAIL")).toInt();
    person.Telefon = text("TELEFON");
    person.Email = text("EMAIL");
    person.CzyRezydent = r.value(QStringLiteral("CZY_REZYDENT")).toInt();
    person.RezydentIdent = text("REZYDENT_IDENT");
    person.RezydentRodzaj = text("REZYDENT_RODZAJ");
    person.RezydentKraj = text("REZYDENT_KRAJ");

    QSqlQuery a(db);
    a.prepare(QStringLiteral("SELECT * FROM ADRES WHERE ID = ?"));
    a.addBindValue(person.IdAdres);
    // A missing address row or a failed address query still returns true, leaving the address
    // empty.
    if (a.exec() && a.next())
        for (int i = 0; i < 10; ++i)
            *AddressField(person.Address, i) = a.value(QString::fromLatin1(AddressColumns[i])).toString();
    return true;
}

bool InsertPerson(QSqlDatabase db, TPersonRecord& person, QString* error)
{
    Transaction t(db);
    if (!t.Started()) {
        if (error)
            *error = WriteError(db, db.lastError());
        return false;
    }
    // The address goes first because the person row stores its ID_ADRES.
    if (!WriteAddress(db, person, true, error))
        return false;
    const QStringList columns = PersonColumns + ResidenceColumns + QStringList{QStringLiteral("ID_ADRES")};
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO PODATNIK (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
              + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')');
    for (const QVariant& v : PersonValues(person) + ResidenceValues(person))
        q.addBindValue(v);
    q.addBindValue(person.IdAdres);
    if (!q.exec())
        return Fail(db, q, error);
    const qint64 id = q.lastInsertId().toLongLong();
    // Id is set only after the commit succeeds; IdAdres was already set by WriteAddress, even if
    // the commit then fails.
    if (!t.Commit()) {
        if (error)
            *error = WriteError(db, db.lastError());
        return false;
    }
    person.Id = id;
    return true;
}

bool UpdatePerson(QSqlDatabase db, const TPersonRecord& person, bool withResidence, QString* error)
{
    Transaction t(db);
    if (!t.Started()) {
        if (error)
            *error = WriteError(db, db.lastError());
        return false;
    }
    TPersonRecord stored;
    // Reading inside the transaction both reports a missing person and takes ID_ADRES from the
    // database, so the caller's IdAdres is ignored.
    if (!ReadPerson(db, person.Id, stored)) {
        if (error)
            *error = QStringLiteral("no person %1").arg(person.Id);
        return false;
    }
    // Without residence only the fifteen person columns are set; the residence columns keep what
    // is stored.
    const QStringList columns = withResidence ? PersonColumns + ResidenceColumns : PersonColumns;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE PODATNIK SET ") + columns.join(QStringLiteral(" = ?, "))
              + QStringLiteral(" = ? WHERE ID = ?"));
    for (const QVariant& v : withResidence ? PersonValues(person) + ResidenceValues(person) : PersonValues(person))
        q.addBindValue(v);
    q.addBindValue(person.Id);
    if (!q.exec())
        return Fail(db, q, error);
    TPersonRecord withAddress = person;
    withAddress.IdAdres = stored.IdAdres;
    if (!WriteAddress(db, withAddress, false, error))
        return false;
    if (!t.Commit()) {
        if (error)
            *error = WriteError(db, db.lastError());
        return false;
    }
    return true;
}

bool DeletePerson(QSqlDatabase db, qint64 id, QString* error)
{
    TPersonRecord person;
    // Read first for the address id; a missing person returns false without setting the error
    // text.
    if (!ReadPerson(db, id, person))
        return false;
    Transaction t(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM PODATNIK WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return Fail(db, q, error);
    QSqlQuery a(db);
    a.prepare(QStringLiteral("DELETE FROM ADRES WHERE ID = ?"));
    a.addBindValue(person.IdAdres);
    if (!a.exec())
        return Fail(db, a, error);
    return CommitOrFail(db, t.Commit(), error);
}

bool PersonUsedBySavedSets(QSqlDatabase db, qint64 id)
{
    QSqlQuery q(db);
    // The id is bound twice, once for each placeholder: as taxpayer and as spouse.
    q.prepare(QStringLiteral("SELECT 1 FROM DEKLARACJA WHERE ID_PODATNIK = ? OR ID_MALZONEK = ? LIMIT 1"));
    q.addBindValue(id);
    q.addBindValue(id);
    return q.exec() && q.next();
}

bool RepairPeselNip(QSqlDatabase db, TPersonRecord& person)
{
    // A non-blank PESEL_NIP, or a person with both PESEL and NIP blank, returns true without
    // writing anything.
    if (!person.PeselNip.trimmed().isEmpty())
        return true;
    // Only the check is trimmed; the untrimmed PESEL or NIP is copied and written.
    if (!person.Pesel.trimmed().isEmpty())
        person.PeselNip = person.Pesel;
    else if (!person.Nip.trimmed().isEmpty())
        person.PeselNip = person.Nip;
    else
        return true;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE PODATNIK SET PESEL_NIP = ? WHERE ID = ?"));
    q.addBindValue(person.PeselNip);
    q.addBindValue(person.Id);
    // The return value is only whether the UPDATE ran; person is already changed even if it did
    // not.
    return q.exec();
}

QString PersonTextFaultMessage(const TPersonRecord& p, bool spouse)
{
    // Checked in this order and only the first fault is reported; the birth date and the numeric
    // fields are not checked.
    const std::pair<const QString*, const char*> fields[] = {
        { &p.Nazwisko, "Nazwisko" },
        { &p.Imie1, "Pierwsze imię" },
        { &p.ImieOjca, "Imię ojca" },
        { &p.ImieMatki, "Imię matki" },
        { &p.MiejsceUr, "Miejsce urodzenia" },
        { &p.Nip, "NIP" },
        { &p.Pesel, "PESEL" },
        { &p.PeselNip, "Identyfikator podatkowy NIP / PESEL" },
        { &p.UrzadSk, "Urząd skarbowy" },
        { &p.Rachunek, "Numer rachunku" },
        { &p.Telefon, "Telefon" },
        { &p.Email, "E-mail" },
        { &p.RezydentIdent, "Numer identyfikacyjny" },
        { &p.RezydentRodzaj, "Rodzaj dokumentu" },
        { &p.RezydentKraj, "Kraj wydania" },
        { &p.Address.Kraj, "Kraj" },
        { &p.Address.Wojewodztwo, "Województwo" },
        { &p.Address.Powiat, "Powiat" },
        { &p.Address.Gmina, "Gmina" },
        { &p.Address.Ulica, "Ulica" },
        { &p.Address.NrDomu, "Nr domu" },
        { &p.Address.NrLokalu, "Nr lokalu" },
        { &p.Address.Miejscowosc, "Miejscowość" },
        { &p.Address.KodPocztowy, "Kod pocztowy" },
        { &p.Address.Poczta, "Poczta" },
    };
    for (const auto& [text, caption] : fields) {
        const zen::xml::TextFault fault = zen::xml::CheckText(*text);
        if (!fault)
            continue;
        const QString role = spouse ? QStringLiteral("Małżonek") : QStringLiteral("Podatnik");
        // Any fault kind other than Length is reported as a forbidden character.
        const QString what = fault.kind == zen::xml::TextFault::Kind::Length
            ? QStringLiteral("jest za długie. Skróć je")
            : QStringLiteral("zawiera niedozwolony znak. Usuń go");
        // For example a spouse whose name fails on length gets "Małżonek: pole „Nazwisko” jest za
        // długie. Skróć je w kartotece podatników i wybierz osobę ponownie."
        return QStringLiteral("%1: pole „%2” %3 w kartotece podatników i wybierz osobę ponownie.")
            .arg(role, QString::fromUtf8(caption), what);
    }
    return {};
}

void CopyPersonToSet(const TPersonRecord& p, TKreatorDaneNode& g, const QString& prefix, bool taxpayer, bool employee,
                     int taxYear)
{
    // The residence keys carry the "pod_" names whatever the prefix, and are written only for a
    // taxpayer on the employee path.
    if (employee && taxpayer) {
        g.SetInt(QStringLiteral("pod_rodz_obow"), p.CzyRezydent);
        g.SetString(QStringLiteral("pod_zagr_nr"), p.RezydentIdent);
        g.SetString(QStringLiteral("pod_zagr_rodz_dok"), p.RezydentRodzaj);
        g.SetString(QStringLiteral("pod_rodz_dok_kraj"), p.RezydentKraj);
    }
    g.SetInt(QStringLiteral("rok_deklaracyjny"), taxYear);
    g.SetString(prefix + QStringLiteral("urzad_skarbowy"), p.UrzadSk);
    // The taxpayer's office also becomes the set-wide office, which PersonFromSet reads back for
    // everyone but a spouse with an office of its own.
    if (taxpayer)
        g.SetString(QStringLiteral("urzad_skarbowy"), p.UrzadSk);
    // The 64-bit id is stored through an int key.
    g.SetInt(prefix + QStringLiteral("DBID"), int(p.Id));
    // Dashes are dropped from the NIP in the set, so "123-456-78-90" becomes "1234567890".
    g.SetString(prefix + QStringLiteral("NIP"), QString(p.Nip).remove(u'-'));
    g.SetString(prefix + QStringLiteral("Nazwisko"), p.Nazwisko);
    g.SetString(prefix + QStringLiteral("Imie1"), p.Imie1);
    g.SetString(prefix + QStringLiteral("ImieOjca"), p.ImieOjca);
    g.SetString(prefix + QStringLiteral("ImieMatki"), p.ImieMatki);
    g.SetString(prefix + QStringLiteral("MiejsceUr"), p.MiejsceUr);
    g.SetDate(prefix + QStringLiteral("dataur"), p.DataUr);
    g.SetString(prefix + QStringLiteral("PESEL"), p.Pesel);
    g.SetString(prefix + QStringLiteral("PESEL_NIP"), p.PeselNip);
    g.SetInt(prefix + QStringLiteral("czy_rachunek"), p.CzyRachunek);
    g.SetString(prefix + QStringLiteral("rachunek"), p.Rachunek);
    g.SetInt(prefix + QStringLiteral("czy_telefon_email"), p.CzyTelefonEmail);
    g.SetString(prefix + QStringLiteral("telefon"), p.Telefon);
    g.SetString(prefix + QStringLiteral("email"), p.Email);
    // The ten address texts are taken from a copy of the address and written under the prefix with
    // the AddressKeys names.
    TAddressRecord a = p.Address;
    for (int i = 0; i < 10; ++i)
        g.SetString(prefix + QString::fromLatin1(AddressKeys[i]), *AddressField(a, i));
}

TPersonRecord PersonFromSet(TKreatorDaneNode& g, const QString& prefix)
{
    TPersonRecord p;
    auto text = [&](const char* key) { return g.GetString(prefix + QString::fromLatin1(key)).trimmed(); };
    // The DBID key gives back the id that CopyPersonToSet stored, so an update finds the same row.
    p.Id = g.GetInt(prefix + QStringLiteral("DBID"));
    // The residence columns keep the table's defaults.
    p.CzyRezydent = 0;
    p.Nazwisko = text("Nazwisko");
    p.Imie1 = text("Imie1");
    p.ImieOjca = text("ImieOjca");
    p.ImieMatki = text("ImieMatki");
    p.MiejsceUr = text("MiejsceUr");
    p.PeselNip = text("PESEL_NIP");
    p.DataUr = g.GetDate(prefix + QStringLiteral("dataur")).date();
    // The set's office is the taxpayer's; a spouse with an office of its
    // own keeps it.
    const QString ownOffice = text("urzad_skarbowy");
    // For prefix "pod_" the set-wide office is used even when "pod_urzad_skarbowy" holds something
    // else.
    p.UrzadSk = prefix == QLatin1String("mal_") && !ownOffice.isEmpty()
                    ? ownOffice
                    : g.GetString(QStringLiteral("urzad_skarbowy")).trimmed();
    p.CzyRachunek = g.GetInt(prefix + QStringLiteral("czy_rachunek"));
    p.Rachunek = text("rachunek");
    p.CzyTelefonEmail = g.GetInt(prefix + QStringLiteral("czy_telefon_email"));
    p.Telefon = text("telefon");
    p.Email = text("email");
    for (int i = 0; i < 10; ++i)
        *AddressField(p.Address, i) = text(AddressKeys[i]);
    return p;
}
