#pragma once
// Authorisation data: a natural person files without a qualified signature
// by adding to the unsigned document the identity and last year's income,
// which the tax office compares with its records.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TDaneAutoryzujace {
    QString Identifier; // PESEL or NIP, digits only
    bool IsPesel = false;
    QString FirstName;
    QString Surname;
    QString BirthDate;  // "yyyy-mm-dd", as the document holds it
    double Amount = 0;  // last year's income
};

// The namespace of the authorisation element on the portal address.
QString AuthorisationNamespace(const QString& portalAddress);

// The filer's identity as the document names it: the payer's subject when
// there is one (its NIP, being a payer), otherwise the taxpayer's (PESEL
// before NIP); never the spouse's. Empty fields when the document has no
// such subject or is not XML.
TDaneAutoryzujace ReadAuthorisationIdentity(const QByteArray& declaration);

// True when the document's payer is not a natural person (it carries a full
// name): such a document cannot be authorised with income data.
bool PayerIsNotNaturalPerson(const QByteArray& declaration);

// The element podp:DaneAutoryzujace alone (UTF-8, no XML declaration), the
// amount with two decimals and "." as separator. Built through the XML layer,
// so every value is escaped as it must be.
QByteArray AuthorisationElement(const TDaneAutoryzujace& data, const QString& portalAddress);

// The document with the element as the last child of its root; empty with
// *error when the declaration is not XML.
QByteArray InsertAuthorisationData(const QByteArray& declaration, const TDaneAutoryzujace& data,
                                   const QString& portalAddress, QString* error = nullptr);
