#pragma once
// One plain-text e-mail sent through an SMTP server with libcurl. The
// connection is always encrypted: the server must offer STARTTLS (or be
// reached over "smtps://"), and its certificate is verified against the
// system's authorities and the extra ones given. A server that offers no
// encryption is refused before the password or the message is sent.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zen::smtp {

struct TSmtpAccount {
    // "host", "host:port", "smtp://host:port" or "smtps://host:port"; a
    // plain host is reached on port 587.
    QString Server;
    QString UserName;
    // Given to the library only; never put into a message or a log.
    QByteArray Password;
    QString Sender;
    QStringList Recipients;
    // Certificates (PEM) trusted beside the system's (tests add the
    // authority of their stand-in).
    QList<QByteArray> ExtraCaCertificates;
    int TimeoutSeconds = 60;
};

struct TSmtpMessage {
    // The subject as sent (the caller's encoding); a line break in it is
    // turned into a space, so that it never adds a header line.
    QByteArray Subject;
    // The body as sent, lines ended by "\r\n".
    QByteArray Body;
    // Written as the "Date: " line; the current time when not valid.
    QDateTime Date;
};

// The URL the account's server is reached at; empty for a server text that
// names no host or another scheme.
QString ServerUrl(const QString& server);

// The message as it goes after DATA: the "From: ", "To: ", "Date: ",
// "Subject: " and mailer lines, an empty line and the body.
QByteArray MessageText(const TSmtpAccount& account, const TSmtpMessage& message);

// Sends the message; true when the connection, the encryption, the login,
// the sender, every recipient and the data were accepted. *error gets the
// reason otherwise (never the password). Refused before connecting when
// the server or an address is not usable (a mailbox with a line break or
// angle brackets).
bool Send(const TSmtpAccount& account, const TSmtpMessage& message, QString* error = nullptr);

} // namespace zen::smtp
