/*
 * Routes each public gateway call through one helper per operation. The helper builds a new port
 * from the shared GatewaySettings for either the production or the test address, then formats the
 * reply into the answer text. Settings are read again on every call, so a change to
 * GatewaySettings applies to the next call. The byte and text overloads differ only in that the
 * text ones encode the document as UTF-8 first.
 */
#include "GatewayCalls_U.h"

using namespace zen::gateway;

namespace {

// A new port is built on each call; only the address depends on testGateway, while both gateways
// share the certificates and the timeout.
GateServicePortType portFor(bool testGateway)
{
    const TGatewaySettings& s = GatewaySettings();
    GatewayConnection c;
    c.gatewayAddress = testGateway ? s.TestGatewayAddress : s.GatewayAddress;
    c.caCertificates = s.CaCertificates;
    c.timeoutSeconds = s.TimeoutSeconds;
    return CreateGateServicePort(c);
}

// Puts a "*" after each of the three fields: first field "R1", status 200 and description "OK"
// give "R1*200*OK*".
QString answerText(const OptionalText& first, int status, const QString& description)
{
    return first.value() + QLatin1Char('*') + QString::number(status) + QLatin1Char('*') + description
        + QLatin1Char('*');
}

void sendSigned(QString& answer, const QByteArray& document, bool testGateway)
{
    const sendDocumentResponse r = portFor(testGateway).sendDocument({document});
    answer = answerText(r.refId, r.status, r.statusOpis);
}

void sendUnsigned(QString& answer, const QByteArray& document, bool testGateway)
{
    const sendUnsignDocumentResponse r = portFor(testGateway).sendUnsignDocument({document});
    answer = answerText(r.refId, r.status, r.statusOpis);
}

// The reference number from an earlier send goes out here, and the receipt takes the first field's
// place in the answer.
void requestReceipt(QString& answer, const QString& refId, bool testGateway)
{
    const requestUPOResponse r = portFor(testGateway).requestUPO({refId});
    answer = answerText(r.upo, r.status, r.statusOpis);
}

} // namespace

TGatewaySettings& GatewaySettings()
{
    // A function-local static: one instance shared by every call, created on first use with the
    // struct's defaults.
    static TGatewaySettings settings;
    return settings;
}

void GatewaySendDocument(QString& answer, const QByteArray& document) { sendSigned(answer, document, false); }
void GatewaySendUnsignDocument(QString& answer, const QByteArray& document) { sendUnsigned(answer, document, false); }
void GatewayRequestUpo(QString& answer, const QString& refId) { requestReceipt(answer, refId, false); }
void GatewaySendDocumentTest(QString& answer, const QByteArray& document) { sendSigned(answer, document, true); }
void GatewaySendUnsignDocumentTest(QString& answer, const QByteArray& document) { sendUnsigned(answer, document, true); }
void GatewayRequestUpoTest(QString& answer, const QString& refId) { requestReceipt(answer, refId, true); }

void GatewaySendDocument(QString& answer, const QString& document) { sendSigned(answer, document.toUtf8(), false); }
void GatewaySendUnsignDocument(QString& answer, const QString& document)
{
    sendUnsigned(answer, document.toUtf8(), false);
}
void GatewaySendDocumentTest(QString& answer, const QString& document) { sendSigned(answer, document.toUtf8(), true); }
void GatewaySendUnsignDocumentTest(QString& answer, const QString& document)
{
    sendUnsigned(answer, document.toUtf8(), true);
}
