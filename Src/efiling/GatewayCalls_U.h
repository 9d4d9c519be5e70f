#pragma once
// The six calls of the e-declaration gateway (sending a signed document,
// sending a document with authorisation data, fetching a receipt; each on the
// production or the test gateway). Each reaches the gateway named by the
// gateway settings of the program's services and returns the gateway's answer
// as one text: the first field (reference number or receipt), the status and
// its description, each followed by "*". A failed call throws
// zen::gateway::GatewayError and leaves the answer untouched.
#include "GateService.h"
#include "ProgramServices_U.h"

#include <QByteArray>
#include <QString>

// Documents go out as the bytes given: callers pass the UTF-8 encoding of the
// e-declaration (signed documents exactly as the signer wrote them). The text
// overloads encode the text as UTF-8.
void GatewaySendDocument(const TGatewaySettings& gateway, QString& answer, const QByteArray& document);
void GatewaySendUnsignDocument(const TGatewaySettings& gateway, QString& answer, const QByteArray& document);
void GatewayRequestUpo(const TGatewaySettings& gateway, QString& answer, const QString& refId);
void GatewaySendDocumentTest(const TGatewaySettings& gateway, QString& answer, const QByteArray& document);
void GatewaySendUnsignDocumentTest(const TGatewaySettings& gateway, QString& answer, const QByteArray& document);
void GatewayRequestUpoTest(const TGatewaySettings& gateway, QString& answer, const QString& refId);

// The answer to a receipt request: the receipt document as it came (empty
// when the answer carries none) and the answer as the one text above.
struct TUpoAnswer {
    QString Receipt;
    QString Text;
};
TUpoAnswer GatewayRequestUpoAnswer(const TGatewaySettings& gateway, const QString& refId, bool testGateway);

void GatewaySendDocument(const TGatewaySettings& gateway, QString& answer, const QString& document);
void GatewaySendUnsignDocument(const TGatewaySettings& gateway, QString& answer, const QString& document);
void GatewaySendDocumentTest(const TGatewaySettings& gateway, QString& answer, const QString& document);
void GatewaySendUnsignDocumentTest(const TGatewaySettings& gateway, QString& answer, const QString& document);
