/*
 * Builds SOAP requests for the gateway's three operations, posts them over verified HTTPS and
 * turns the answer into the response structs or a GatewayError. Each public operation goes through
 * call: envelope writes the request, post sends it and waits in a local event loop, and readAnswer
 * picks the first field, status and statusOpis from the answer. post only looks into the body for
 * a SOAP fault; readAnswer parses it again to check the message element and its fields. Both
 * parses use the same element and depth limits.
 */
#include "GateService.h"

#include "XmlDom.h"
#include "XmlLimits.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace zen::gateway {

namespace {

const QString kSoapEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString gateNs() { return QString::fromLatin1(kGateServiceNamespace); }

// Every failure leaves through this throw, so a return from post or readAnswer means the answer
// passed its checks.
[[noreturn]] void fail(GatewayError::Kind kind, const QString& message, int httpStatus = 0,
                       const QString& faultCode = {})
{
    throw GatewayError(kind, message, httpStatus, faultCode);
}

// A SOAP fault in the answer body, when there is one.
bool readFault(const xml::XmlElement& bodyChild, QString* code, QString* text)
{
    // Only a Fault element in the envelope namespace counts; for any other first body element the
    // outputs stay untouched and false is returned.
    if (bodyChild.localName() != QLatin1String("Fault") || bodyChild.namespaceUri() != kSoapEnvelopeNs)
        return false;
    // SOAP 1.1 fault parts are unqualified; match by local name to be lenient.
    const xml::XmlElement c = bodyChild.firstChildByLocalName(QStringLiteral("faultcode"));
    const xml::XmlElement s = bodyChild.firstChildByLocalName(QStringLiteral("faultstring"));
    *code = c ? c.text().trimmed() : QString();
    *text = s ? s.text().trimmed() : QString();
    return true;
}

// The first element inside soapenv:Body, or null when the text is no envelope.
xml::XmlElement bodyElement(const xml::XmlDocument& doc)
{
    const xml::XmlElement root = doc.root();
    if (!root || root.localName() != QLatin1String("Envelope") || root.namespaceUri() != kSoapEnvelopeNs)
        return {};
    // Later Body elements and further children of the Body are not looked at.
    for (const xml::XmlElement& c : root.children())
        if (c.localName() == QLatin1String("Body") && c.namespaceUri() == kSoapEnvelopeNs)
            return c.firstChild();
    return {};
}

// What an answer may hold: a handful of fields, the receipt among them as
// text. Anything beyond is refused before a tree is built of it.
xml::XmlLimits AnswerLimits()
{
    xml::XmlLimits limits;
    limits.elements = 10'000;
    limits.depth = 32;
    return limits;
}

} // namespace

// what() carries the same message, so a handler that only knows std::runtime_error still gets the
// text.
GatewayError::GatewayError(Kind kind, const QString& message, int httpStatus, const QString& faultCode)
    : std::runtime_error(message.toStdString())
    , m_kind(kind)
    , m_message(message)
    , m_httpStatus(httpStatus)
    , m_faultCode(faultCode)
{
}

GateServicePortType::GateServicePortType(const QString& endpoint, const GatewayConnection& connection)
    : m_endpoint(endpoint)
    , m_connection(connection)
{
}

QByteArray GateServicePortType::envelope(const QString& operation, const QList<QPair<QString, QString>>& fields)
{
    // With operation "sendDocument" and one field "document", the body holds ns:sendDocument
    // containing ns:document with the value as its text, both in the gateway namespace.
    xml::XmlDocument doc = xml::XmlDocument::create(QStringLiteral("soapenv:Envelope"), kSoapEnvelopeNs);
    xml::XmlElement root = doc.root();
    root.declareNamespace(QStringLiteral("ns"), gateNs());
    root.appendChildNs(kSoapEnvelopeNs, QStringLiteral("soapenv:Header"));
    xml::XmlElement body = root.appendChildNs(kSoapEnvelopeNs, QStringLiteral("soapenv:Body"));
    // The gateway's schema qualifies the field elements as well as the message element.
    xml::XmlElement message = body.appendChildNs(gateNs(), QStringLiteral("ns:") + operation);
    for (const auto& [name, value] : fields)
        message.appendChildNs(gateNs(), QStringLiteral("ns:") + name).setText(value);
    return doc.toUtf8();
}

QByteArray GateServicePortType::post(const QString& operation, const QByteArray& body)
{
    const QUrl url(m_endpoint);
    // Plain HTTP would bypass certificate verification altogether.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty())
        fail(GatewayError::Kind::Transport,
             QStringLiteral("Nieprawidłowy adres bramki (wymagany adres https): %1").arg(m_endpoint));

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=UTF-8"));
    // The header value is "urn:" plus the operation name, in double quotes, such as
    // "urn:requestUPO".
    request.setRawHeader("SOAPAction", "\"urn:" + operation.toLatin1() + '"');
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_connection.caCertificates.isEmpty())
        ssl.addCaCertificates(m_connection.caCertificates);
    request.setSslConfiguration(ssl);

    // The manager only lives for this call, so everything needed from the reply is read out and
    // the reply deleted before the function returns.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.post(request, body);

    QStringList sslProblems;
    // The reasons are only gathered for the message; they are not ignored, so the handshake still
    // fails and the check below reports it as Tls.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&sslProblems](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            sslProblems << e.errorString();
    });
    // An answer longer than any the gateway gives is not read to its end.
    bool tooLarge = false;
    const auto limit = [&tooLarge, reply](qint64 bytes) {
        // Both the announced Content-Length and the bytes received so far feed this check;
        // tooLarge makes sure abort runs once.
        if (bytes > kMaxAnswerBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            limit(length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [limit](qint64 received, qint64) { limit(received); });
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The abort ends the reply with finished, which quits the loop below.
    QObject::connect(&timer, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    const int seconds = m_connection.timeoutSeconds > 0 ? m_connection.timeoutSeconds : kDefaultTimeoutSeconds;
    timer.start(seconds * 1000);
    // A reply that already finished would never emit finished again, and exec would then wait for
    // the timer.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();

    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // An aborted reply may be closed, hence the isOpen check before readAll.
    const QByteArray answer = reply->isOpen() ? reply->readAll() : QByteArray();
    delete reply;

    // The flags are tested before the error code because abort also sets an error, which would
    // otherwise be reported as a transport failure.
    if (tooLarge)
        fail(GatewayError::Kind::BadAnswer,
             QStringLiteral("Odpowiedź bramki %1 jest zbyt duża (ponad %2 MB) i nie została odczytana.")
                 .arg(m_endpoint)
                 .arg(kMaxAnswerBytes / (1024 * 1024)));
    if (timedOut)
        fail(GatewayError::Kind::Timeout,
             QStringLiteral("Bramka %1 nie odpowiedziała w ciągu %2 s.").arg(m_endpoint).arg(seconds));
    if (!sslProblems.isEmpty() || error == QNetworkReply::SslHandshakeFailedError)
        fail(GatewayError::Kind::Tls,
             QStringLiteral("Nie można nawiązać bezpiecznego połączenia z bramką %1: %2")
                 .arg(m_endpoint, sslProblems.isEmpty() ? errorText : sslProblems.join(QStringLiteral("; "))));
    // No HTTP status attribute means no HTTP answer came back, whatever the network error.
    if (!statusAttr.isValid())
        fail(GatewayError::Kind::Transport,
             QStringLiteral("Brak połączenia z bramką %1: %2").arg(m_endpoint, errorText));

    const int status = statusAttr.toInt();
    // A SOAP fault usually comes with HTTP 500; report it by its own text.
    const xml::XmlDocument doc = xml::XmlDocument::parse(answer, AnswerLimits());
    // An answer that cannot be parsed, or is no envelope, is not a fault here; it falls to the
    // status check and, with 200, to readAnswer.
    const xml::XmlElement first = doc.isNull() ? xml::XmlElement() : bodyElement(doc);
    QString faultCode, faultText;
    if (first && readFault(first, &faultCode, &faultText))
        fail(GatewayError::Kind::SoapFault,
             QStringLiteral("Bramka zgłosiła błąd: %1").arg(faultText.isEmpty() ? faultCode : faultText), status,
             faultCode);
    // Any status but 200 is an error here, other 2xx codes included.
    if (status != 200)
        fail(GatewayError::Kind::Http,
             QStringLiteral("Bramka %1 odpowiedziała błędem HTTP %2 %3").arg(m_endpoint).arg(status).arg(reason).trimmed(),
             status);
    return answer;
}

GateServicePortType::Answer GateServicePortType::call(const QString& operation,
                                                      const QList<QPair<QString, QString>>& fields,
                                                      const QString& firstField)
{
    // The chain runs envelope, post, readAnswer; a throw in any stage ends the call.
    return readAnswer(operation, post(operation, envelope(operation, fields)), firstField);
}

GateServicePortType::Answer GateServicePortType::readAnswer(const QString& operation, const QByteArray& answer,
                                                            const QString& firstField)
{
    QString parseError;
    const xml::XmlDocument doc = xml::XmlDocument::parse(answer, AnswerLimits(), &parseError);
    if (doc.isNull())
        fail(GatewayError::Kind::BadAnswer,
             QStringLiteral("Nieprawidłowa odpowiedź bramki na %1: %2").arg(operation, parseError));
    const xml::XmlElement message = bodyElement(doc);
    const QString expected = operation + QStringLiteral("Response");
    // For operation "requestUPO" the single body element must be requestUPOResponse in the gateway
    // namespace; its own children are matched by local name only.
    if (!message || message.localName() != expected || message.namespaceUri() != gateNs())
        fail(GatewayError::Kind::BadAnswer,
             QStringLiteral("Nieprawidłowa odpowiedź bramki na %1 (oczekiwano elementu %2).").arg(operation, expected));

    Answer result;
    bool haveStatus = false, haveDescription = false;
    for (const xml::XmlElement& field : message.children()) {
        const QString name = field.localName();
        if (name == firstField) {
            // A repeated field keeps the last value; set marks the first field present even when
            // its text is empty, and a missing one leaves it absent.
            result.first.set(field.text());
        } else if (name == QLatin1String("status")) {
            // haveStatus is true only when the trimmed text is a whole number, so "abc" counts as
            // no status.
            result.status = field.text().trimmed().toInt(&haveStatus);
        } else if (name == QLatin1String("statusOpis")) {
            result.statusOpis = field.text();
            haveDescription = true;
        }
    }
    if (!haveStatus || !haveDescription)
        fail(GatewayError::Kind::BadAnswer,
             QStringLiteral("Nieprawidłowa odpowiedź bramki na %1 (brak statusu).").arg(operation));
    return result;
}

sendDocumentResponse GateServicePortType::sendDocument(const ::zen::gateway::sendDocument& request)
{
    // The document bytes go out as base64 text, and the answer's refId becomes the response's
    // first member.
    const Answer a = call(QStringLiteral("sendDocument"),
                          {{QStringLiteral("document"), QString::fromLatin1(request.document.toBase64())}},
                          QStringLiteral("refId"));
    return {a.first, a.status, a.statusOpis};
}

sendUnsignDocumentResponse GateServicePortType::sendUnsignDocument(const ::zen::gateway::sendUnsignDocument& request)
{
    const Answer a = call(QStringLiteral("sendUnsignDocument"),
                          {{QStringLiteral("document"), QString::fromLatin1(request.document.toBase64())}},
                          QStringLiteral("refId"));
    return {a.first, a.status, a.statusOpis};
}

requestUPOResponse GateServicePortType::requestUPO(const ::zen::gateway::requestUPO& request)
{
    const Answer a = call(QStringLiteral("requestUPO"), {{QStringLiteral("refId"), request.refId}},
                          QStringLiteral("upo"));
    return {a.first, a.status, a.statusOpis};
}

GateServicePortType CreateGateServicePort(const GatewayConnection& connection, const QString& address)
{
    // A given address is used as it is; otherwise a base without a trailing slash gains one before
    // kGateServicePath is appended.
    if (!address.isEmpty())
        return GateServicePortType(address, connection);
    QString base = connection.gatewayAddress;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return GateServicePortType(base + QLatin1String(kGateServicePath), connection);
}

} // namespace zen::gateway
