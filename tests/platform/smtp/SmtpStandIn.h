#pragma once
// A loopback SMTP server on 127.0.0.1 for tests: it speaks enough of the
// protocol for one mail (EHLO, STARTTLS, AUTH PLAIN, MAIL, RCPT, DATA, QUIT)
// on a thread of its own, because the mail layer blocks the thread that
// sends. It can leave STARTTLS out or refuse one stage, and keeps what it
// received.
#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

namespace zen::test {

class SmtpStandIn : public QThread {
public:
    struct Options {
        bool offerStartTls = true;
        // A command whose answer is a refusal ("AUTH", "MAIL", "RCPT",
        // "DATA", or "END" for the end of the data); empty for none.
        QString refuse;
    };

    // The certificate and key files (PEM) it answers STARTTLS with.
    SmtpStandIn(const QString& certificateFile, const QString& keyFile, Options options);
    ~SmtpStandIn() override;

    // Listening once the constructor returns; 0 when it could not listen.
    quint16 port() const { return m_port; }

    struct Received {
        QStringList commands;     // every command line, the AUTH argument left out
        QByteArray authPlain;     // the decoded AUTH PLAIN argument
        bool authOverTls = false; // AUTH came over the encrypted connection
        bool mailOverTls = false; // MAIL FROM came over it
        QString sender;           // MAIL FROM
        QStringList recipients;   // RCPT TO, in order
        QByteArray data;          // the message after DATA, dots unstuffed
        int messages = 0;         // messages taken with 250
    };
    Received received() const;

protected:
    void run() override;

private:
    friend class SmtpSession;
    void record(const std::function<void(Received&)>& change);

    QString m_certificate;
    QString m_key;
    Options m_options;
    quint16 m_port = 0;
    QSemaphore m_ready;
    mutable QMutex m_mutex;
    Received m_received;
};

} // namespace zen::test
