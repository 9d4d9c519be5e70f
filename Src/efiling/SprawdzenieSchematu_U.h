#pragma once
// The schema checks available before a document is sent: every
// identification and address block against the Ministry's shared types, and
// authorisation data against their own schema. The gateway would refuse a
// document that fails them; here the user learns, in Polish, which form,
// person and field is wrong and what to change.
#include <QByteArray>
#include <QList>
#include <QString>

struct TSchemaFinding {
    QString Element; // the checked block's name as the document writes it ("etd:OsobaFizyczna")
    QString Field;   // the local name of the element at fault ("PESEL"); empty when not known
    QString Form;    // the form code of the document part holding the block ("PIT-37", "PIT/O")
    QString Person;  // "podatnik", "małżonek", "dane autoryzujące", or empty
    QString Text;    // the sentence shown: form, person, field, what is wrong and what to do
    QString Detail;  // the schema library's own message, for the record; never shown
};

// The findings of the document's identification and address blocks and, when
// present, of its authorisation data. A document that is not XML gives one
// finding that says so.
QList<TSchemaFinding> CheckDocumentBeforeSending(const QByteArray& document);

// The message shown for the findings (empty without any): one line per
// finding, each said once.
QString SchemaFindingsMessage(const QList<TSchemaFinding>& findings);

// The caption of a field of the identification and address blocks and of the
// authorisation data by its element's local name ("NrDomu" -> "Nr domu");
// empty for a name the program does not know.
QString SchemaFieldCaption(const QString& localName);

// A schema library's message about a document the user cannot change (a
// receipt, say) in Polish: which element and what is wrong with it.
QString SchemaMessageInPolish(const QString& message);
