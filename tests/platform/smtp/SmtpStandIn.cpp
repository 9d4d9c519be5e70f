#include "SmtpStandIn.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace zen::test {

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// One client's conversation, line by line.
class SmtpSession : public QObject {
public:
    SmtpSession(SmtpStandIn& owner, qintptr descriptor, QObject* parent) : QObject(parent), m_owner(owner)
    {
        m_socket.setSocketDescriptor(descriptor);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(readAll(owner.m_certificate), QSsl::Pem));
        conf.setPrivateKey(QSslKey(readAll(owner.m_key), QSsl::Rsa, QSsl::Pem));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_socket.setSslConfiguration(conf);
        connect(&m_socket, &QSslSocket::readyRead, this, [this] { readLines(); });
        connect(&m_socket, &QSslSocket::disconnected, this, [this] { deleteLater(); });
        reply("220 127.0.0.1 ESMTP stand-in");
    }

private:
    void reply(const QByteArray& line)
    {
        m_socket.write(line + "\r\n");
        m_socket.flush();
    }
    bool refused(const QString& command)
    {
        if (m_owner.m_options.refuse != command)
            return false;
        reply("550 refused");
        return true;
    }
    void readLines()
    {
        while (m_socket.canReadLine()) {
            QByteArray line = m_socket.readLine();
            line.chop(line.endsWith("\r\n") ? 2 : 1);
            if (m_inData)
                dataLine(line);
            else if (m_awaitingAuth)
                authArgument(line);
            else
                command(line);
        }
    }
    void dataLine(const QByteArray& line)
    {
        if (line == ".") {
            m_inData = false;
            if (refused(QStringLiteral("END")))
                return;
            m_owner.record([&](SmtpStandIn::Received& r) {
                r.data = m_data;
                ++r.messages;
            });
            reply("250 queued");
            return;
        }
        m_data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
    }
    void authArgument(const QByteArray& line)
    {
        m_awaitingAuth = false;
        const bool tls = m_socket.isEncrypted();
        m_owner.record([&](SmtpStandIn::Received& r) {
            r.authPlain = QByteArray::fromBase64(line);
            r.authOverTls = tls;
        });
        if (!refused(QStringLiteral("AUTH")))
            reply("235 accepted");
    }
    void command(const QByteArray& line)
    {
        const QString text = QString::fromLatin1(line);
        const QString verb = text.section(u' ', 0, 0).section(u':', 0, 0).toUpper();
        m_owner.record([&](SmtpStandIn::Received& r) {
            r.commands << (verb == QLatin1String("AUTH") ? QStringLiteral("AUTH") : text);
        });
        if (verb == QLatin1String("EHLO") || verb == QLatin1String("HELO")) {
            QByteArray answer = "250-127.0.0.1\r\n";
            if (m_owner.m_options.offerStartTls && !m_socket.isEncrypted())
                answer += "250-STARTTLS\r\n";
            answer += "250 AUTH PLAIN";
            reply(answer);
        } else if (verb == QLatin1String("STARTTLS") && m_owner.m_options.offerStartTls) {
            reply("220 ready");
            m_socket.startServerEncryption();
        } else if (verb == QLatin1String("AUTH")) {
            const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
            if (parts.size() >= 3) {
                authArgument(parts.at(2).toLatin1());
            } else {
                m_awaitingAuth = true;
                reply("334 ");
            }
        } else if (verb == QLatin1String("MAIL")) {
            if (refused(QStringLiteral("MAIL")))
                return;
            const bool tls = m_socket.isEncrypted();
            m_owner.record([&](SmtpStandIn::Received& r) {
                r.sender = text.section(u'<', 1).section(u'>', 0, 0);
                r.mailOverTls = tls;
            });
            reply("250 ok");
        } else if (verb == QLatin1String("RCPT")) {
            if (refused(QStringLiteral("RCPT")))
                return;
            m_owner.record([&](SmtpStandIn::Received& r) { r.recipients << text.section(u'<', 1).section(u'>', 0, 0); });
            reply("250 ok");
        } else if (verb == QLatin1String("DATA")) {
            if (refused(QStringLiteral("DATA")))
                return;
            m_inData = true;
            m_data.clear();
            reply("354 end with a dot");
        } else if (verb == QLatin1String("QUIT")) {
            reply("221 bye");
            m_socket.disconnectFromHost();
        } else if (verb == QLatin1String("RSET") || verb == QLatin1String("NOOP")) {
            reply("250 ok");
        } else {
            reply("502 not here");
        }
    }

    SmtpStandIn& m_owner;
    QSslSocket m_socket;
    bool m_inData = false;
    bool m_awaitingAuth = false;
    QByteArray m_data;
};

namespace {

class Listener : public QTcpServer {
public:
    explicit Listener(SmtpStandIn& owner) : m_owner(owner) {}

protected:
    void incomingConnection(qintptr descriptor) override { new SmtpSession(m_owner, descriptor, this); }

private:
    SmtpStandIn& m_owner;
};

} // namespace

SmtpStandIn::SmtpStandIn(const QString& certificateFile, const QString& keyFile, Options options)
    : m_certificate(certificateFile), m_key(keyFile), m_options(std::move(options))
{
    start();
    m_ready.acquire();
}

SmtpStandIn::~SmtpStandIn()
{
    quit();
    wait();
}

SmtpStandIn::Received SmtpStandIn::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void SmtpStandIn::record(const std::function<void(Received&)>& change)
{
    QMutexLocker lock(&m_mutex);
    change(m_received);
}

void SmtpStandIn::run()
{
    Listener listener(*this);
    if (listener.listen(QHostAddress::LocalHost))
        m_port = listener.serverPort();
    m_ready.release();
    exec();
}

} // namespace zen::test
