#pragma once
// The six calls of the e-declaration gateway (sending a signed document,
// sending a document with authorisation data, fetching a receipt; each on the
// production or the test gateway). Each returns the gateway's answer as one
// text: the first field (reference number or receipt), the status and its
// description, each followed by "*". A failed call throws
// zen::gateway::GatewayError and leaves the answer untouched.
#include "GateService.h"

#include <QByteArray>
#include <QString>

// Addresses and connection settings of the two gateways. The program fills
// them from its settings at start; the defaults are the Ministry's gateways.
struct TGatewaySettings {
    QString GatewayAddress = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/");
    QString TestGatewayAddress = QStringLiteral("https://test-bramka.edeklaracje.gov.pl/");
    int TimeoutSeconds = zen::gateway::kDefaultTimeoutSeconds;
    // Added to the system's trusted certificates when verifying the gateway.
    QList<QSslCertificate> CaCertificates;
};

TGatewaySettings& GatewaySettings();

// Documents go out as the bytes given: callers pass the UTF-8 encoding of the
// e-declaration (signed documents exactly as the signer wrote them). The text
// overloads encode the text as UTF-8.
void GatewaySendDocument(QString& answer, const QByteArray& document);
void GatewaySendUnsignDocument(QString& answer, const QByteArray& document);
void GatewayRequestUpo(QString& answer, const QString& refId);
void GatewaySendDocumentTest(QString& answer, const QByteArray& document);
void GatewaySendUnsignDocumentTest(QString& answer, const QByteArray& document);
void GatewayRequestUpoTest(QString& answer, const QString& refId);

void GatewaySendDocument(QString& answer, const QString& document);
void GatewaySendUnsignDocument(QString& answer, const QString& document);
void GatewaySendDocumentTest(QString& answer, const QString& document);
void GatewaySendUnsignDocumentTest(QString& answer, const QString& document);
