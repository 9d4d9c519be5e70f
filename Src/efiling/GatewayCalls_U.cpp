/*
 * Wraps the gateway web service for sending signed and unsigned documents and for requesting
 * receipts. Each public function only picks the production or test address and passes through to
 * sendSigned, sendUnsigned or requestReceipt. These build a fresh port from the settings on every
 * call. All answers are flattened into "first*status*description*", which SplitByAsterisk in
 * EPodpis_U.cpp takes apart. The QString overloads send the document's UTF-8 bytes.
 */
#include "GatewayCalls_U.h"

using namespace zen::gateway;

namespace {

GateServicePortType portFor(const TGatewaySettings& s, bool testGateway)
{
    GatewayConnection c;
    // Only the address depends on the test flag. Certificates and timeout are shared by both
    // gateways.
    c.gatewayAddress = testGateway ? s.TestGatewayAddress : s.GatewayAddress;
    // Each stored PEM block is parsed and all resulting certificates are added as trusted
    // authorities.
    for (const QByteArray& pem : s.CaCertificates)
        c.caCertificates << QSslCertificate::fromData(pem, QSsl::Pem);
    c.timeoutSeconds = s.TimeoutSeconds;
    return CreateGateServicePort(c);
}

QString answerText(const OptionalText& first, int status, const QString& description)
{
    // Example: first "R1", status 200 and description "OK" give "R1*200*OK*".
    return first.value() + QLatin1Char('*') + QString::number(status) + QLatin1Char('*') + description
        + QLatin1Char('*');
}

void sendSigned(const TGatewaySettings& s, QString& answer, const QByteArray& document, bool testGateway)
{
    const sendDocumentResponse r = portFor(s, testGateway).sendDocument({document});
    answer = answerText(r.refId, r.status, r.statusOpis);
}

void sendUnsigned(const TGatewaySettings& s, QString& answer, const QByteArray& document, bool testGateway)
{
    const sendUnsignDocumentResponse r = portFor(s, testGateway).sendUnsignDocument({document});
    answer = answerText(r.refId, r.status, r.statusOpis);
}

void requestReceipt(const TGatewaySettings& s, QString& answer, const QString& refId, bool testGateway)
{
    // For a receipt request the first piece of the text is the receipt itself, not a reference
    // number.
    answer = GatewayRequestUpoAnswer(s, refId, testGateway).Text;
}

} // namespace

TUpoAnswer GatewayRequestUpoAnswer(const TGatewaySettings& gateway, const QString& refId, bool testGateway)
{
    const requestUPOResponse r = portFor(gateway, testGateway).requestUPO({refId});
    // The raw receipt and the flattened answer are both returned, so callers can keep the receipt
    // without splitting the text.
    return TUpoAnswer{ r.upo.value(), answerText(r.upo, r.status, r.statusOpis) };
}

void GatewaySendDocument(const TGatewaySettings& gateway, QString& answer, const QByteArray& document)
{
    sendSigned(gateway, answer, document, false);
}
void GatewaySendUnsignDocument(const TGatewaySettings& gateway, QString& answer, const QByteArray& document)
{
    sendUnsigned(gateway, answer, document, false);
}
void GatewayRequestUpo(const TGatewaySettings& gateway, QString& answer, const QString& refId)
{
    requestReceipt(gateway, answer, refId, false);
}
void GatewaySendDocumentTest(const TGatewaySettings& gateway, QString& answer, const QByteArray& document)
{
    sendSigned(gateway, answer, document, true);
}
void GatewaySendUnsignDocumentTest(const TGatewaySettings& gateway, QString& answer, const QByteArray& document)
{
    sendUnsigned(gateway, answer, document, true);
}
void GatewayRequestUpoTest(const TGatewaySettings& gateway, QString& answer, const QString& refId)
{
    requestReceipt(gateway, answer, refId, true);
}

// These overloads only encode the text as UTF-8 and go the same way as the byte-array versions.
void GatewaySendDocument(const TGatewaySettings& gateway, QString& answer, const QString& document)
{
    sendSigned(gateway, answer, document.toUtf8(), false);
}
void GatewaySendUnsignDocument(const TGatewaySettings& gateway, QString& answer, const QString& document)
{
    sendUnsigned(gateway, answer, document.toUtf8(), false);
}
void GatewaySendDocumentTest(const TGatewaySettings& gateway, QString& answer, const QString& document)
{
    sendSigned(gateway, answer, document.toUtf8(), true);
}
void GatewaySendUnsignDocumentTest(const TGatewaySettings& gateway, QString& answer, const QString& document)
{
    sendUnsigned(gateway, answer, document.toUtf8(), true);
}
