#pragma once
// The people of the database: a row of PODATNIK with its one ADRES row,
// read and written together. Every change of a person runs in one
// transaction, so that no address is left without its person and no person
// without its address; a failure rolls back and is reported.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

class TKreatorDaneNode;

struct TAddressRecord {
    QString Kraj, Wojewodztwo, Powiat, Gmina, Ulica, NrDomu, NrLokalu, Miejscowosc, KodPocztowy, Poczta;
};

struct TPersonRecord {
    qint64 Id = -1;
    qint64 IdAdres = -1;
    QString Nazwisko, Imie1, ImieOjca, ImieMatki, MiejsceUr, Nip, Pesel, PeselNip;
    // Invalid when the person has no birth date.
    QDate DataUr;
    QString UrzadSk;
    int CzyRachunek = 0;
    QString Rachunek;
    int CzyTelefonEmail = 0;
    QString Telefon, Email;
    int CzyRezydent = 1;
    QString RezydentIdent, RezydentRodzaj, RezydentKraj;
    TAddressRecord Address;
};

// Reads the person and its address; false when there is no such person
// (a missing address row leaves the address empty).
bool ReadPerson(QSqlDatabase db, qint64 id, TPersonRecord& person);
// Appends an address row and a person row naming it; sets Id and IdAdres.
bool InsertPerson(QSqlDatabase db, TPersonRecord& person, QString* error);
// Writes the person's row and its address row (located by the person's
// ID_ADRES). withResidence: the residence columns are written too.
// false when there is no such person or the database refused.
bool UpdatePerson(QSqlDatabase db, const TPersonRecord& person, bool withResidence, QString* error);
// Deletes the person and its address row.
bool DeletePerson(QSqlDatabase db, qint64 id, QString* error);
// Whether a saved declaration set names the person, as taxpayer or spouse.
bool PersonUsedBySavedSets(QSqlDatabase db, qint64 id);
// Fills PESEL_NIP of a person whose PESEL_NIP is blank from its PESEL, else
// its NIP; the changed record is written. Nothing happens when both are blank.
bool RepairPeselNip(QSqlDatabase db, TPersonRecord& person);

// Why the person cannot be copied into a set: the first of its texts the
// set cannot keep (a control character, XmlText.h), named by the field's
// caption after the role ("Podatnik: pole „Nazwisko” zawiera niedozwolony
// znak. ..."); empty when every text can be kept.
QString PersonTextFaultMessage(const TPersonRecord& person, bool spouse);

// The keys of a person in a set's global node, for the prefix "pod_" or
// "mal_": what choosing a person copies into the set and what adding or
// updating it from the set reads back. A text the set cannot keep throws
// zen::xml::XmlTextError part-way: check PersonTextFaultMessage first.
void CopyPersonToSet(const TPersonRecord& person, TKreatorDaneNode& global, const QString& prefix, bool taxpayer,
                     bool employee, int taxYear);
// The person of the set under the prefix, texts trimmed; NIP and PESEL
// empty, the office from the set's "urzad_skarbowy" (the spouse's own
// "mal_urzad_skarbowy" when it is set).
TPersonRecord PersonFromSet(TKreatorDaneNode& global, const QString& prefix);
