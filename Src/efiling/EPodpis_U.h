#pragma once
// The last steps of filing one stored e-declaration: signing it with a
// certificate the user chooses, or adding authorisation data, checking it and
// sending it to the gateway; the row keeps the reference number and time.
#include "CertificateProvider.h"
#include "DaneAutoryzujace_U.h"
#include "SprawdzenieSchematu_U.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TProgramServices;

// What the row's state allows when the user asks to send it.
enum class TSendPermission {
    Allowed,             // never sent, or rejected with a status that may be sent again
    AskAuthorisationAmount, // rejected for authorisation data (414): ask first
    RefusedReceipt,      // sent and accepted or in progress: fetch its receipt
    RefusedRejected,     // rejected otherwise: delete and create again
};
TSendPermission SendPermission(const QString& sendingDate, const QString& statusCode, const QString& receiptNumber);

// The statuses of a document the gateway is still processing.
bool IsProcessingStatus(const QString& statusCode);

// The local names of the annexes under the document's Zalaczniki, in order;
// none when the document has no Zalaczniki or is not XML.
QStringList AttachmentNames(const QString& declaration);

// The answer of the gateway split at every "*" (the trimmed answer with one
// "*" appended, every piece kept, empty ones too).
QStringList SplitByAsterisk(const QString& answer);

struct TSendOutcome {
    bool Sent = false;
    QString Message;    // shown to the user when nothing was sent
    QString Reference;  // the reference number of the answer
    QString StatusText; // the status description of the answer
};

class TEPodpisWysylka {
public:
    TEPodpisWysylka(TProgramServices& services, qint64 rowId);

    // Reads the row; false with *error when it cannot be read.
    bool Load(QString* error = nullptr);

    const QString& FormName() const { return m_formName; }
    const QString& DeclarationXml() const { return m_declaration; }
    const QString& TaxOfficeName() const { return m_taxOffice; }
    const QByteArray& DocumentToSend() const { return m_toSend; }
    bool AuthorisationUsed() const { return m_authorisationUsed; }
    bool HasDocumentToSend() const { return !m_toSend.isEmpty(); }

    // Signs the declaration with the certificate the provider gives. The
    // signed document is taken whole; a failure leaves nothing to send (never
    // an older signature). False with the message to show.
    bool Sign(zen::xmlsign::CertificateProvider& certificates, QString* message);

    // Adds authorisation data to the unsigned declaration (again from the
    // unsigned one each time), checks it against its schema and keeps the
    // element in DANE_AUT. False with the message to show.
    bool Authorise(const TDaneAutoryzujace& data, QString* message);

    // The question asked before sending (production or test gateway).
    QString ConfirmationText(bool testGateway) const;

    // Checks the document to send against the schemas, sends it and stores
    // NR_REF, DATA_WYS (sortable), KOD_BLEDU (emptied) and CZY_TESTOWY. A
    // failed gateway call throws zen::gateway::GatewayError; nothing is
    // stored then.
    TSendOutcome Send(bool testGateway);

private:
    TProgramServices& m_services;
    qint64 m_rowId;
    QString m_formName;
    QString m_declaration;
    QString m_taxOffice;
    QByteArray m_toSend;
    bool m_authorisationUsed = false;
};
