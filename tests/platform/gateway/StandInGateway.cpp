/*
 * Runs an HTTPS server on loopback that mimics the gateway for client tests; all work happens on
 * the Qt event loop. Each accepted socket gets a buffer in m_buffers. onReadyRead gathers one
 * request's head and Content-Length body, and handle parses it, validates it against the schema,
 * records it in m_requests and m_problems, and builds the reply with answer or fault according to
 * the current mode. The refIds issued by sends are kept across connections, so a later requestUPO
 * can find them. start must succeed before address() has a port or any connection is accepted. The
 * free functions make the certificates and start a server that signs its receipts.
 */
#include "StandInGateway.h"

#include "TestPki.h"
#include "TestSupport.h"
#include "HostileDocuments.h"
#include "XadesSigner.h"
#include "XmlDom.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace zen::test {

namespace {
// kEnvNs is the SOAP 1.1 envelope namespace; kGateNs qualifies every message element of an answer.
const QString kEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kGateNs = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/xsd");
} // namespace

// This folder must hold GateEnvelope.xsd and upo.xml, which start reads.
QString gatewayTestDataDir() { return sourceDir() + QStringLiteral("/tests/platform/gateway/data"); }

// The authority "ca" must come first because it issues the other two. The && chain stops at the
// first failure, so pki.error() describes that step.
bool makeGatewayCertificates(TestPki& pki)
{
    return pki.makeAuthority(QStringLiteral("ca"), QStringLiteral("Test Gateway CA"))
        && pki.makeServer(QStringLiteral("server"), QStringLiteral("ca"))
        && pki.makeSigner(QStringLiteral("receipts"), QStringLiteral("e-Deklaracje (test)"),
                          QByteArray(ReceiptSignerPassword), QStringLiteral("ca"));
}

// Returns null with error filled by start. The receipt signer is set only after a successful
// start; without it receipts would be the unsigned sample.
std::unique_ptr<StandInGateway> startStandInGateway(const TestPki& pki, QString* error)
{
    auto server = std::make_unique<StandInGateway>(pki.path(QStringLiteral("server.crt")),
                                                   pki.path(QStringLiteral("server.key")));
    if (!server->start(error))
        return nullptr;
    server->setReceiptSigner(TestPki::readFile(pki.path(QStringLiteral("receipts.p12"))), QByteArray(ReceiptSignerPassword));
    return server;
}

// The schema object is created empty and loaded in start.
StandInGateway::StandInGateway(const QString& certificatePath, const QString& keyPath, QObject* parent)
    : QObject(parent)
    , m_certificatePath(certificatePath)
    , m_keyPath(keyPath)
    , m_schema(std::make_unique<xml::XmlSchema>())
{
}

// Sockets already disconnected were removed from m_buffers and scheduled with deleteLater. Only
// those still open, such as silent or held ones, are deleted here.
StandInGateway::~StandInGateway()
{
    // Sockets still open (a silent answer) must not call back into a half-destroyed object.
    const QList<QSslSocket*> sockets = m_buffers.keys();
    for (QSslSocket* socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
}

// Files are checked first and listen comes last, so no connection is ever accepted without the
// schema, the sample receipt and the certificate. Each failure fills error when it is non-null.
bool StandInGateway::start(QString* error)
{
    QString schemaError;
    if (!m_schema->load(gatewayTestDataDir() + QStringLiteral("/GateEnvelope.xsd"), &schemaError)) {
        if (error)
            *error = QStringLiteral("schema: ") + schemaError;
        return false;
    }
    QFile upo(gatewayTestDataDir() + QStringLiteral("/upo.xml"));
    if (!upo.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("upo.xml is missing");
        return false;
    }
    m_upoTemplate = upo.readAll();

    QFile certFile(m_certificatePath), keyFile(m_keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("server certificate or key missing");
        return false;
    }
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
    // The key file is read as an RSA key in PEM.
    conf.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
    m_server.setSslConfiguration(conf);
    // Connected before listen so no early connection is missed. Port 0 lets the system pick a free
    // port.
    connect(&m_server, &QSslServer::pendingConnectionAvailable, this, &StandInGateway::onConnection);
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        if (error)
            *error = m_server.errorString();
        return false;
    }
    return true;
}

// The port is 0 until listen has succeeded.
QString StandInGateway::address() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort());
}

// Drains every pending connection. Data that arrived before readyRead was connected is read at
// once, since that signal would not fire for it.
void StandInGateway::onConnection()
{
    while (m_server.hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection());
        if (!socket)
            continue;
        m_buffers.insert(socket, {});
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

// Bytes accumulate across readyRead calls until the blank line and Content-Length body bytes are
// there. For example, with "\r\n\r\n" at offset 100 and length 250, it waits for 354 bytes.
// Without a Content-Length header the body is empty. The buffer is cleared after one request,
// since each answer closes the connection.
void StandInGateway::onReadyRead(QSslSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const QByteArray head = buffer.left(headEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n'))
        if (line.trimmed().toLower().startsWith("content-length:"))
            length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return;
    const QByteArray body = buffer.mid(headEnd + 4, length);
    buffer.clear();

    int status = 200;
    // Reset before handle so only this request's hold decision counts. In Silent or held cases
    // nothing is written and the socket stays open until the client gives up.
    m_holding = false;
    const QByteArray payload = handle(head, body, &status);
    if (m_mode == Mode::Silent || m_holding)
        return;
    // handle sets only 200 or 500, so these are the only two reasons.
    const QByteArray reason = status == 200 ? "OK" : "Internal Server Error";
    const QByteArray type = m_mode == Mode::Http500 ? "text/plain" : "text/xml; charset=UTF-8";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type
                  + "\r\nContent-Length: " + QByteArray::number(payload.size()) + "\r\nConnection: close\r\n\r\n"
                  + payload);
    socket->disconnectFromHost();
}

// Records what the client sent and collects protocol problems instead of rejecting them, so tests
// can assert on problems(). Header names are lowercased before comparison.
QByteArray StandInGateway::handle(const QByteArray& head, const QByteArray& body, int* httpStatus)
{
    Request r;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    r.path = QString::fromLatin1(requestLine.value(1));
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "soapaction")
            r.soapAction = value;
        else if (name == "content-type")
            r.contentType = value;
    }
    r.body = body;
    if (requestLine.value(0) != "POST")
        m_problems << QStringLiteral("method %1 instead of POST").arg(QString::fromLatin1(requestLine.value(0)));

    QString parseError;
    // A body that does not parse is noted and answered with a fault below. A schema failure is
    // only noted, and the request is still answered normally.
    const xml::XmlDocument doc = xml::XmlDocument::parse(body, &parseError);
    if (doc.isNull()) {
        m_problems << QStringLiteral("body is not XML: ") + parseError;
    } else {
        QStringList errors;
        if (!m_schema->validate(doc, &errors))
            m_problems << QStringLiteral("schema: ") + errors.join(QStringLiteral("; "));
        const QList<xml::XmlElement> bodies =
            doc.select(QStringLiteral("/e:Envelope/e:Body/*"), {{QStringLiteral("e"), kEnvNs}});
        // The first child of Body names the operation. The document element is base64-decoded into
        // raw bytes.
        const xml::XmlElement message = bodies.value(0);
        if (message) {
            r.operation = message.localName();
            const xml::XmlElement doc64 = message.firstChildByLocalName(QStringLiteral("document"));
            if (doc64)
                r.document = QByteArray::fromBase64(doc64.text().toLatin1());
            const xml::XmlElement ref = message.firstChildByLocalName(QStringLiteral("refId"));
            if (ref)
                r.refId = ref.text();
        }
    }
    // Accepts the SOAPAction quoted or bare: for sendDocument both "\"urn:sendDocument\"" and
    // urn:sendDocument pass, since mid(1, size - 2) strips the quotes.
    const QByteArray expectedAction = "\"urn:" + r.operation.toLatin1() + '"';
    if (r.soapAction != expectedAction && r.soapAction != expectedAction.mid(1, expectedAction.size() - 2))
        m_problems << QStringLiteral("SOAPAction %1 for %2").arg(QString::fromLatin1(r.soapAction), r.operation);
    if (!r.contentType.startsWith("text/xml"))
        m_problems << QStringLiteral("content type ") + QString::fromLatin1(r.contentType);
    // Recorded before any mode is applied, so failed, silent and held requests still appear in
    // requests().
    m_requests << r;

    // An unparsable body forces a fault whatever the mode, and Fault takes precedence over
    // Http500.
    if (m_mode == Mode::Fault || doc.isNull()) {
        *httpStatus = 500;
        return fault(QStringLiteral("soapenv:Server"), QStringLiteral("Błędny komunikat SOAP"));
    }
    if (m_mode == Mode::Http500) {
        *httpStatus = 500;
        return QByteArrayLiteral("internal error");
    }

    // The refId is the hex MD5 of the decoded document, so the same document always gets the same
    // refId. sendCount already includes this request: with holdSendsFrom(2), the first send counts
    // 1 and is answered, the second counts 2 and is held. Held sends issue no refId.
    if (r.operation == QLatin1String("sendDocument") || r.operation == QLatin1String("sendUnsignDocument")) {
        const QString refId =
            QString::fromLatin1(QCryptographicHash::hash(r.document, QCryptographicHash::Md5).toHex());
        if (m_holdSendsFrom > 0 && sendCount() >= m_holdSendsFrom) {
            m_holding = true;
            return {};
        }
        m_issued.insert(refId, r.operation);
        m_issuedDocuments.insert(refId, r.document);
        QList<QPair<QString, QString>> fields;
        // EmptyRefId and NoRefId still record the real refId as issued, so receipt requests made
        // with it keep working.
        if (m_mode == Mode::EmptyRefId)
            fields << qMakePair(QStringLiteral("refId"), QString());
        else if (m_mode != Mode::NoRefId)
            fields << qMakePair(QStringLiteral("refId"), refId);
        fields << qMakePair(QStringLiteral("status"), QString::number(m_sendStatus))
               << qMakePair(QStringLiteral("statusOpis"), m_sendDescription);
        return answer(r.operation + QStringLiteral("Response"), fields);
    }
    // Precedence runs as follows: an unknown refId gives 300 without a receipt; then the document
    // markers apply in the order they were added, and the first match wins; then the global
    // receipt status; and only then a receipt.
    if (r.operation == QLatin1String("requestUPO")) {
        if (!m_issued.contains(r.refId))
            return answer(QStringLiteral("requestUPOResponse"),
                          {{QStringLiteral("status"), QStringLiteral("300")},
                           {QStringLiteral("statusOpis"), QStringLiteral("Brak dokumentu")}});
        for (const DocumentStatus& d : m_documentStatuses)
            if (m_issuedDocuments.value(r.refId).contains(d.marker))
                return answer(QStringLiteral("requestUPOResponse"),
                              {{QStringLiteral("status"), QString::number(d.status)},
                               {QStringLiteral("statusOpis"), d.description}});
        if (m_receiptStatus != 0)
            return answer(QStringLiteral("requestUPOResponse"),
                          {{QStringLiteral("status"), QString::number(m_receiptStatus)},
                           {QStringLiteral("statusOpis"), m_receiptDescription}});
        // 19 is the length of "<NumerReferencyjny>", so the text between the tags becomes the
        // requested refId.
        QString upo = QString::fromUtf8(m_upoTemplate);
        const int from = upo.indexOf(QLatin1String("<NumerReferencyjny>")) + 19;
        const int to = upo.indexOf(QLatin1String("</NumerReferencyjny>"));
        upo.replace(from, to - from, r.refId);
        // A set receipt document replaces the filled template entirely. With a signer, only the
        // Potwierdzenie element (16 is the length of its closing tag) is signed, and the signed
        // result replaces the whole receipt. A signing failure is recorded as a problem.
        if (!m_receiptDocument.isEmpty()) {
            upo = QString::fromUtf8(m_receiptDocument);
        } else if (!m_receiptSigner.isEmpty()) {
            const int start = upo.indexOf(QLatin1String("<Potwierdzenie"));
            const int end = upo.indexOf(QLatin1String("</Potwierdzenie>")) + 16;
            const xmlsign::SignResult s =
                xmlsign::signDeclaration(upo.mid(start, end - start).toUtf8(), m_receiptSigner, m_receiptPassword);
            if (!s.ok)
                m_problems << QStringLiteral("receipt not signed: ") + s.error;
            upo = QString::fromUtf8(s.signedXml);
        }
        return answer(QStringLiteral("requestUPOResponse"),
                      {{QStringLiteral("upo"), upo},
                       {QStringLiteral("status"), QStringLiteral("200")},
                       {QStringLiteral("statusOpis"),
                        QStringLiteral("Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO")}});
    }
    *httpStatus = 500;
    // Also reached when the body had no operation element, in which case the operation is empty.
    return fault(QStringLiteral("soapenv:Client"), QStringLiteral("Nieznana operacja"));
}

// Counts every send recorded over the object's life, including held ones and those answered with a
// fault.
int StandInGateway::sendCount() const
{
    int n = 0;
    for (const Request& r : m_requests)
        n += r.operation == QLatin1String("sendDocument") || r.operation == QLatin1String("sendUnsignDocument") ? 1 : 0;
    return n;
}

// Builds the envelope with soapenv and ns prefixes, then alters the serialized text for the
// hostile modes; each mode inserts its payload into statusOpis, which every answer has.
QByteArray StandInGateway::answer(const QString& element, const QList<QPair<QString, QString>>& fields) const
{
    xml::XmlDocument doc = xml::XmlDocument::create(QStringLiteral("soapenv:Envelope"), kEnvNs);
    xml::XmlElement body = doc.root().appendChildNs(kEnvNs, QStringLiteral("soapenv:Body"));
    xml::XmlElement message = body.appendChildNs(kGateNs, QStringLiteral("ns:") + element);
    for (const auto& [name, value] : fields)
        message.appendChildNs(kGateNs, QStringLiteral("ns:") + name).setText(value);
    QByteArray text = doc.toUtf8();
    if (m_mode == Mode::Oversized)
        text += "<!--" + QByteArray(5 * 1024 * 1024, '-').replace("--", "- ") + "-->";
    if (m_mode == Mode::ManyAttributes)
        text.replace("<ns:statusOpis>", "<ns:statusOpis" + ManyAttributes() + ">");
    if (m_mode == Mode::DeepNesting)
        text.replace("<ns:statusOpis>", "<ns:statusOpis>" + QByteArray("<a>").repeated(100'000)
                                            + QByteArray("</a>").repeated(100'000));
    if (m_mode == Mode::LongText)
        text.replace("<ns:statusOpis>", "<ns:statusOpis>" + QByteArray(3'500'000, 'x'));
    // e0 is "ha", and each later entity is two copies of the previous one, so e30 would expand to
    // 2^30 copies, or 2^31 bytes. The DOCTYPE goes right after the XML declaration.
    if (m_mode == Mode::Entities) {
        QByteArray entities = "<!DOCTYPE soapenv:Envelope [<!ENTITY e0 \"ha\">";
        for (int i = 1; i <= 30; ++i)
            entities += "<!ENTITY e" + QByteArray::number(i) + " \"&e" + QByteArray::number(i - 1) + ";&e"
                + QByteArray::number(i - 1) + ";\">";
        const int at = text.indexOf("?>") + 2;
        text.insert(at, entities + "]>");
        text.replace("<ns:statusOpis>", "<ns:statusOpis>&e30;");
    }
    return text;
}

// faultcode and faultstring are added without a namespace, while Fault itself is in the envelope
// namespace.
QByteArray StandInGateway::fault(const QString& code, const QString& text) const
{
    xml::XmlDocument doc = xml::XmlDocument::create(QStringLiteral("soapenv:Envelope"), kEnvNs);
    xml::XmlElement body = doc.root().appendChildNs(kEnvNs, QStringLiteral("soapenv:Body"));
    xml::XmlElement f = body.appendChildNs(kEnvNs, QStringLiteral("soapenv:Fault"));
    f.appendChild(QStringLiteral("faultcode")).setText(code);
    f.appendChild(QStringLiteral("faultstring")).setText(text);
    return doc.toUtf8();
}

} // namespace zen::test
