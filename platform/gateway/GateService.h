#pragma once
// SOAP 1.1 document/literal client of the Ministry's e-declaration gateway:
// sendDocument, sendUnsignDocument and requestUPO. One port talks to one
// endpoint; the production and the test gateway differ only in the address.
// Calls are synchronous for the caller while a local event loop keeps the
// user interface alive. Every failure (transport, TLS, time-out, HTTP status,
// SOAP fault, malformed or oversized answer) is thrown as GatewayError.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <stdexcept>

namespace zen::gateway {

// Namespace of the gateway's message elements, fixed by its service description.
inline constexpr char kGateServiceNamespace[] = "https://bramka.e-deklaracje.mf.gov.pl/xsd";
// Path of the document service below a gateway's address.
inline constexpr char kGateServicePath[] = "uslugi/dokumenty/";
inline constexpr int kDefaultTimeoutSeconds = 60;
// The longest answer read. The gateway's answers and receipts are some
// kilobytes; a longer answer is cut off and refused rather than held whole.
inline constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

class GatewayError : public std::runtime_error {
public:
    enum class Kind { Transport, Tls, Timeout, Http, SoapFault, BadAnswer };
    GatewayError(Kind kind, const QString& message, int httpStatus = 0, const QString& faultCode = {});
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    int httpStatus() const { return m_httpStatus; }
    QString faultCode() const { return m_faultCode; }

private:
    Kind m_kind;
    QString m_message;
    int m_httpStatus;
    QString m_faultCode;
};

// A text field the answer may leave out. Assigning a value (which reading it
// from an answer does) marks it present, even when the value is empty.
class OptionalText {
public:
    const QString& value() const { return m_value; }
    bool present() const { return m_present; }
    void set(const QString& value) { m_value = value; m_present = true; }
    void clear() { m_value.clear(); m_present = false; }

private:
    QString m_value;
    bool m_present = false;
};

// Message objects, named after their elements on the wire.
struct sendDocument {
    QByteArray document; // sent as base64, bytes exactly as given
};
struct sendDocumentResponse {
    OptionalText refId;
    int status = 0;
    QString statusOpis;
};
struct sendUnsignDocument {
    QByteArray document;
};
struct sendUnsignDocumentResponse {
    OptionalText refId;
    int status = 0;
    QString statusOpis;
};
struct requestUPO {
    QString refId;
};
struct requestUPOResponse {
    OptionalText upo;
    int status = 0;
    QString statusOpis;
};

// How to reach one gateway. The server certificate is always verified: against
// the system's trusted certificates plus caCertificates.
struct GatewayConnection {
    QString gatewayAddress; // scheme and host, e.g. "https://host/"
    QList<QSslCertificate> caCertificates;
    int timeoutSeconds = kDefaultTimeoutSeconds;
};

class GateServicePortType {
public:
    GateServicePortType(const QString& endpoint, const GatewayConnection& connection);

    QString endpoint() const { return m_endpoint; }

    ::zen::gateway::sendDocumentResponse sendDocument(const ::zen::gateway::sendDocument& request);
    ::zen::gateway::sendUnsignDocumentResponse sendUnsignDocument(const ::zen::gateway::sendUnsignDocument& request);
    ::zen::gateway::requestUPOResponse requestUPO(const ::zen::gateway::requestUPO& request);

    // The SOAP envelope of a request, as posted (UTF-8).
    static QByteArray envelope(const QString& operation, const QList<QPair<QString, QString>>& fields);

    // The fields of the gateway's answer to an operation: its first field
    // (refId or upo), the status and its description. An answer that is no
    // envelope of "<operation>Response" with a status and its description
    // (among them one with a document type declaration) throws GatewayError
    // of kind BadAnswer.
    struct Answer {
        OptionalText first;
        int status = 0;
        QString statusOpis;
    };
    static Answer readAnswer(const QString& operation, const QByteArray& answer, const QString& firstField);

private:
    Answer call(const QString& operation, const QList<QPair<QString, QString>>& fields, const QString& firstField);
    QByteArray post(const QString& operation, const QByteArray& body);

    QString m_endpoint;
    GatewayConnection m_connection;
};

// A port for the gateway of the connection: its address followed by the
// service path, unless an endpoint address is given.
GateServicePortType CreateGateServicePort(const GatewayConnection& connection, const QString& address = {});

} // namespace zen::gateway
