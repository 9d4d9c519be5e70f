#pragma once
// The schema checks available before a document is sent: every
// identification and address block against the Ministry's shared types, and
// authorisation data against their own schema. The gateway would refuse a
// document that fails them; here the user learns which element and why.
#include <QByteArray>
#include <QList>
#include <QString>

struct TSchemaFinding {
    QString Element; // the element's name as the document writes it
    QString Reason;  // the schema library's message
};

// The findings of the document's identification and address blocks and, when
// present, of its authorisation data. A document that is not XML gives one
// finding with the parser's message.
QList<TSchemaFinding> CheckDocumentBeforeSending(const QByteArray& document);

// The message shown for the findings (empty without any).
QString SchemaFindingsMessage(const QList<TSchemaFinding>& findings);
