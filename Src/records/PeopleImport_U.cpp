/*
 * Moves people from two kinds of older files into the PODATNIK and ADRES tables and sums up what
 * was done. ImportPeopleFromDatabase opens an earlier database file read-only under a connection
 * of its own, and ReadPeople walks its PODATNIK rows. For each person the database does not yet
 * know, it copies the address row and calls InsertPerson. ImportPeopleFromXml walks the child
 * elements of an XML document instead. It asks the user about each PESEL already present, maps the
 * older office number to an office name, then inserts or updates. Both fill one TPeopleImport,
 * which PeopleImportMessage turns into the text shown to the user.
 */
#include "PeopleImport_U.h"

#include "PersonRecords_U.h"
#include "ProgramServices_U.h"
#include "RecordsSql_U.h"
#include "Validators_U.h"
#include "XmlDom.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

using namespace records_sql;

namespace {

// Whether the database holds a person with this PESEL / NIP.
bool IdentifierPresent(QSqlDatabase db, const QString& identifier)
{
    QSqlQuery q(db);
    // LIMIT 1 with next() makes this a plain presence test; a failed query counts as absent.
    q.prepare(QStringLiteral("SELECT 1 FROM PODATNIK WHERE PESEL_NIP = ? LIMIT 1"));
    q.addBindValue(identifier);
    return q.exec() && q.next();
}

// Whether the database holds a person of the same first name, surname and
// birth date (exact texts; two missing birth dates are equal).
bool SamePersonPresent(QSqlDatabase db, const TPersonRecord& p)
{
    QSqlQuery q(db);
    // Filters by name only; the birth dates are compared in C++ so that two invalid QDate values,
    // meaning missing dates, also count as equal.
    q.prepare(QStringLiteral("SELECT DATA_UR FROM PODATNIK WHERE IMIE1 = ? AND NAZWISKO = ?"));
    q.addBindValue(p.Imie1);
    q.addBindValue(p.Nazwisko);
    if (!q.exec())
        return false;
    while (q.next())
        if (q.value(0).toDate() == p.DataUr)
            return true;
    return false;
}

// Reads the people of an open earlier data file into `db`; throws nothing,
// reports a failed read or write through `result.FileDamaged`.
void ReadPeople(QSqlDatabase source, QSqlDatabase db, TPeopleImport& result)
{
    // Forward-only, because the rows are read once in ID order and never revisited.
    QSqlQuery rows(source);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT * FROM PODATNIK ORDER BY ID"))) {
        result.FileDamaged = true;
        return;
    }
    // The column set of the older file decides below which optional columns are read; those it
    // lacks keep the TPersonRecord defaults.
    const QSqlRecord shape = rows.record();
    // The columns every data file of the program has; a table without one
    // of them is not ours.
    for (const char* column : {"NAZWISKO", "IMIE1", "NIP", "PESEL", "ID_ADRES", "DATA_UR", "RACHUNEK", "URZAD_SK"})
        if (!shape.contains(QString::fromLatin1(column))) {
            result.FileDamaged = true;
            return;
        }
    // Prepared once for the whole loop and bound afresh with each added person's ID_ADRES.
    QSqlQuery addresses(source);
    if (!addresses.prepare(QStringLiteral("SELECT * FROM ADRES WHERE ID = ?"))) {
        result.FileDamaged = true;
        return;
    }
    const auto has = [&shape](const char* column) { return shape.contains(QString::fromLatin1(column)); };
    // Files without PESEL_NIP are matched by NIP and PESEL separately; the placeholder rule
    // applies only to files that have PESEL_NIP.
    const bool withPeselNip = has("PESEL_NIP");
    while (rows.next()) {
        const QSqlRecord r = rows.record();
        const auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
        TPersonRecord p;
        p.Nazwisko = text("NAZWISKO");
        p.Imie1 = text("IMIE1");
        p.Nip = text("NIP");
        p.Pesel = text("PESEL");
        p.DataUr = r.value(QStringLiteral("DATA_UR")).toDate();
        p.Rachunek = text("RACHUNEK");
        p.UrzadSk = text("URZAD_SK");
        p.CzyRachunek = 0;
        p.CzyTelefonEmail = 0;
        // The column's own default when the older file has no residence.
        p.CzyRezydent = has("CZY_REZYDENT") ? r.value(QStringLiteral("CZY_REZYDENT")).toInt() : 0;
        if (has("IMIE_OJCA"))
            p.ImieOjca = text("IMIE_OJCA");
        if (has("IMIE_MATKI"))
            p.ImieMatki = text("IMIE_MATKI");
        if (has("MIEJSCE_UR"))
            p.MiejsceUr = text("MIEJSCE_UR");
        if (has("REZYDENT_IDENT"))
            p.RezydentIdent = text("REZYDENT_IDENT");
        if (has("REZYDENT_RODZAJ"))
            p.RezydentRodzaj = text("REZYDENT_RODZAJ");
        if (has("REZYDENT_KRAJ"))
            p.RezydentKraj = text("REZYDENT_KRAJ");

        bool placeholder = false;
        bool present = false;
        if (withPeselNip) {
            p.PeselNip = text("PESEL_NIP");
            // Placeholder identifiers say nothing about who the person is, so such a person is
            // matched by name and birth date instead (SamePersonPresent).
            placeholder = p.PeselNip == QLatin1String("9999999999") || p.PeselNip == QLatin1String("0000000000");
            present = IdentifierPresent(db, p.PeselNip);
        } else {
            present = IdentifierPresent(db, p.Nip) || IdentifierPresent(db, p.Pesel);
            // PESEL wins over NIP: a row with PESEL empty and NIP set gets its NIP as PESEL_NIP.
            p.PeselNip = !p.Pesel.isEmpty() ? p.Pesel : p.Nip;
        }
        const bool add = placeholder ? !SamePersonPresent(db, p) : !present;
        if (!add)
            continue;

        // Only reached for people that will be added, so no address is read for a skipped person.
        addresses.addBindValue(r.value(QStringLiteral("ID_ADRES")));
        if (!addresses.exec()) {
            result.FileDamaged = true;
            return;
        }
        // With no address row the address stays empty, and InsertPerson still writes an empty
        // ADRES row for the person.
        if (addresses.next())
            for (int i = 0; i < 10; ++i)
                *AddressField(p.Address, i) = addresses.value(QString::fromLatin1(AddressColumns[i])).toString();
        // Releases the result so the same prepared query can run again for the next row.
        addresses.finish();
        // Each insert commits on its own, so a later failure leaves the earlier people in the
        // database.
        if (!InsertPerson(db, p, nullptr)) {
            result.FileDamaged = true;
            return;
        }
        ++result.Added;
        result.AnythingRead = true;
    }
    // next() returns false both at the end and on a read error; only the error leaves lastError
    // valid.
    if (rows.lastError().isValid())
        result.FileDamaged = true;
}

// The text of the first element of the name inside the person's element;
// empty when there is none.
QString FirstText(const zen::xml::XmlElement& person, const QString& name)
{
    // Depth-first: a child is searched through before its next sibling. A matching child returns
    // its text even when empty, but an empty result from deeper down lets the search go on.
    for (const zen::xml::XmlElement& child : person.children()) {
        if (child.localName() == name)
            return child.text();
        const QString found = FirstText(child, name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// "yyyy-mm-dd" by the positions of its parts; none for an empty text, the
// last day of 1899 for parts that make no date.
QDate XmlBirthDate(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Parts are taken by position, not by separators: "1985-03-07" gives 1985, 3, 7. Text like
    // "abc" gives zeros and so an invalid date.
    const QDate date(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
    // An invalid date such as "1985-13-40" falls back to the fixed date rather than to no date.
    return date.isValid() ? date : QDate(1899, 12, 31);
}

// The office of an older office number: the dictionary's name; empty when
// the dictionary holds no office of that code.
QString OfficeName(QSqlDatabase db, const QString& oldNumber)
{
    // An empty mapped code answers empty at once, without querying the dictionary.
    const QString code = MapOldTaxOfficeCode(oldNumber);
    if (code.isEmpty())
        return {};
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT NAZWA FROM SLOW_US WHERE EDEKL_NUMER = ? LIMIT 1"));
    q.addBindValue(code);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

} // namespace

TPeopleImport ImportPeopleFromXml(QSqlDatabase db, TMessageBox& messages, const QString& path)
{
    TPeopleImport result;
    QString error;
    const zen::xml::XmlDocument document = zen::xml::XmlDocument::parseFile(path, &error);
    // A parse error and a document without a root are both counted as a damaged file, with nothing
    // imported.
    if (document.isNull() || !document.root()) {
        result.FileDamaged = true;
        return result;
    }
    const QList<zen::xml::XmlElement> people = document.root().children();
    for (const zen::xml::XmlElement& node : people) {
        // Each field is the first element of that name anywhere below the person's element.
        const auto value = [&node](const char* name) { return FirstText(node, QString::fromLatin1(name)); };
        const QString pesel = value("PESEL");
        // The match is by PESEL only; a person with an empty PESEL matches a stored person whose
        // PESEL is also empty.
        QSqlQuery find(db);
        find.prepare(QStringLiteral("SELECT ID FROM PODATNIK WHERE PESEL = ? LIMIT 1"));
        find.addBindValue(pesel);
        if (!find.exec()) {
            result.FileDamaged = true;
            break;
        }
        const bool exists = find.next();
        TPersonRecord p;
        // For an existing person p starts as the stored record, so every field not overwritten
        // below (Id, IdAdres, residence, phone, e-mail) keeps its stored value.
        if (exists) {
            ReadPerson(db, find.value(0).toLongLong(), p);
            // The first choice keeps the person as the database has it.
            if (messages.AskTwoChoices(QStringLiteral("Mam już osobę o numerze PESEL ") + pesel + QStringLiteral("\r\n")
                                           + QStringLiteral("Obecnie:        ") + p.Imie1 + u' ' + p.Nazwisko
                                           + QStringLiteral("\r\n") + QStringLiteral("Importowane: ") + value("IMIE")
                                           + u' ' + value("NAZWISKO"),
                                       QStringLiteral("Pomiń"), QStringLiteral("Zastąp"), 2)) {
                ++result.Skipped;
                continue;
            }
        }
        p.Nazwisko = value("NAZWISKO");
        p.Imie1 = value("IMIE");
        p.Nip = value("NIP");
        p.Pesel = pesel;
        p.PeselNip = !pesel.isEmpty() ? pesel : p.Nip;
        p.DataUr = XmlBirthDate(value("DATA_URODZENIA"));
        p.CzyRachunek = 0;
        p.Rachunek = value("KONTO_BANK");
        p.CzyTelefonEmail = 0;
        static const char* const elements[] = {"KRAJ",   "WOJEWODZTWO", "POWIAT",      "GMINA",         "ULICA",
                                               "NRDOMU", "NRLOKALU",    "MIEJSCOWOSC", "KOD_POCZTOWY", "POCZTA"};
        for (int i = 0; i < 10; ++i)
            *AddressField(p.Address, i) = value(elements[i]);
        // A new person's country in capitals, as the dictionary writes it.
        if (!exists)
            p.Address.Kraj = p.Address.Kraj.toUpper();
        // When no office is found, an existing person keeps its stored office and a new one has
        // none; the message asks the user to pick one.
        const QString office = OfficeName(db, value("URZAD_SKARBOWY"));
        if (!office.isEmpty())
            p.UrzadSk = office;
        else
            messages.ShowInformation(QStringLiteral("Dla podatnika ") + p.Imie1 + u' ' + p.Nazwisko
                                         + QStringLiteral(" nie wykryto Urzędu Skarbowego!") + QStringLiteral("\r\n")
                                         + QStringLiteral("Należy go wybrać z listy w danych podatnika po użyciu "
                                                          "funkcji Edytuj."),
                                     1);
        // withResidence false: an update leaves the stored residence columns as they were.
        const bool stored = exists ? UpdatePerson(db, p, false, nullptr) : InsertPerson(db, p, nullptr);
        if (!stored) {
            result.FileDamaged = true;
            // Stops the whole import; people written before stay, and the counts below still
            // report them.
            break;
        }
        ++(exists ? result.Changed : result.Added);
    }
    // Skipped people count too, so an import where the user skipped everyone still gets the
    // summary rather than the no-data message.
    result.AnythingRead = !people.isEmpty() && (result.Added + result.Changed + result.Skipped) > 0;
    return result;
}

TPeopleImport ImportPeopleFromDatabase(QSqlDatabase db, const QString& path)
{
    TPeopleImport result;
    // A path that is no file returns all-default counts, which PeopleImportMessage reports as no
    // new data.
    if (!QFileInfo(path).isFile())
        return result;
    // A unique connection name keeps this one from clashing with any other connection, including
    // one from an earlier import.
    const QString connection = QStringLiteral("zen_people_import_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        source.setDatabaseName(path);
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (source.open())
            ReadPeople(source, db, result);
        else
            result.FileDamaged = true;
        source.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

QString PeopleImportMessage(const TPeopleImport& r, bool employeeMode)
{
    const QString plural = employeeMode ? QStringLiteral("pracowników") : QStringLiteral("podatników");
    const QString singular = employeeMode ? QStringLiteral("pracownika") : QStringLiteral("podatnika");
    // AnythingRead takes precedence over FileDamaged, so an import that wrote people and then
    // failed shows what it wrote.
    if (r.AnythingRead) {
        QString text;
        // For example Added 3 and Skipped 1 give "Dodano 3 nowych podatników." followed by a line
        // "Pominięto 1 podatnika podczas importu."
        if (r.Added != 0)
            text += r.Added == 1 ? QStringLiteral("Dodano 1 nowego ") + singular + u'.'
                                 : QStringLiteral("Dodano %1 nowych ").arg(r.Added) + plural + u'.';
        if (r.Changed != 0)
            text += r.Changed == 1 ? QStringLiteral("\r\nZmieniono dane 1 istniejąego ") + singular + u'.'
                                   : QStringLiteral("\r\nZmieniono dane %1 istniejących ").arg(r.Changed) + plural + u'.';
        if (r.Skipped != 0)
            text += r.Skipped == 1 ? QStringLiteral("\r\nPominięto 1 ") + singular + QStringLiteral(" podczas importu.")
                                   : QStringLiteral("\r\nPominięto %1 ").arg(r.Skipped) + plural
                                         + QStringLiteral(" podczas importu.");
        return text;
    }
    if (r.FileDamaged)
        return QStringLiteral("W pliku nie wykryto danych ") + plural
               + QStringLiteral(". Nierozpoznawalny lub uszkodzony plik danych.");
    return QStringLiteral("W pliku nie wykryto nowych danych ") + plural + u'.';
}
