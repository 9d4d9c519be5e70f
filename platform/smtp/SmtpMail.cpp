/*
 * Checks an account and message, writes the message text with its header lines and hands it to
 * libcurl, which carries out the whole SMTP dialogue. Send validates the server URL and every
 * mailbox first, then sets up one easy handle whose options point at buffers in its own frame.
 * Encryption and certificate checks are forced on each send; extra authorities reach OpenSSL
 * through addAuthorities.
 */
#include "SmtpMail.h"

#include <QLocale>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace zen::smtp {

namespace {

constexpr int DefaultPort = 587;

// A mailbox goes into the SMTP commands and the header as it is: nothing
// that could end a command or a line, or close the angle brackets.
bool usableMailbox(const QString& mailbox)
{
    if (mailbox.trimmed().isEmpty())
        return false;
    // Only printable ASCII passes; the comma is refused too, as MessageText joins the recipients
    // with commas in the "To: " line.
    for (const QChar c : mailbox)
        if (c.unicode() < 0x20 || c == u'<' || c == u'>' || c == u',' || c.unicode() > 0x7E)
            return false;
    return true;
}

QByteArray oneLine(QByteArray text)
{
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

// "Mon, 05 Mar 2018 10:20:30 +0000": English names whatever the locale.
QByteArray rfc822Date(const QDateTime& date)
{
    // Worked offsets: 5400 s from UTC gives 90 minutes and "+0130"; -12600 s gives -210 minutes
    // and "-0330".
    const int offset = date.offsetFromUtc() / 60;
    const int hours = std::abs(offset) / 60, minutes = std::abs(offset) % 60;
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + (offset < 0 ? u'-' : u'+')
            + QStringLiteral("%1%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0')))
        .toLatin1();
}

struct TUpload {
    QByteArray data;
    // How many bytes of data have gone to libcurl so far.
    qsizetype sent = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<TUpload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = upload->data.size() - upload->sent;
    const qsizetype n = std::min(room, left);
    if (n > 0) {
        std::memcpy(buffer, upload->data.constData() + upload->sent, size_t(n));
        upload->sent += n;
    }
    // Returning 0 once everything is sent tells libcurl the data has ended.
    return size_t(n);
}

// Adds the extra authorities to the store OpenSSL verifies the server with,
// beside the system's.
CURLcode addAuthorities(CURL*, void* context, void* user)
{
    const auto* pems = static_cast<const QList<QByteArray>*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    for (const QByteArray& pem : *pems) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
        if (!bio)
            return CURLE_OUT_OF_MEMORY;
        // One PEM text may hold several certificates, so the loop reads until none is left.
        while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
            // The store keeps its own reference, so ours is freed; the result of adding is not
            // checked.
            X509_STORE_add_cert(store, certificate);
            X509_free(certificate);
        }
    }
    return CURLE_OK;
}

void initialiseOnce()
{
    static std::once_flag once;
    // curl_global_init must run once before any handle; call_once also keeps concurrent first
    // sends from racing it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

QString ServerUrl(const QString& server)
{
    QString text = server.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QLatin1String("://")))
        text = QStringLiteral("smtp://") + text;
    QUrl url(text, QUrl::StrictMode);
    // A path or user info is refused, so the text can name only a scheme, host and port.
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || !url.userInfo().isEmpty()
        || (url.scheme() != QLatin1String("smtp") && url.scheme() != QLatin1String("smtps")))
        return {};
    if (url.port() < 0 && url.scheme() == QLatin1String("smtp"))
        url.setPort(DefaultPort);
    return url.toString(QUrl::FullyEncoded);
}

QByteArray MessageText(const TSmtpAccount& account, const TSmtpMessage& message)
{
    const QDateTime date = message.Date.isValid() ? message.Date : QDateTime::currentDateTime();
    QByteArray text;
    text += "From: " + account.Sender.toLatin1() + "\r\n";
    text += "To: " + account.Recipients.join(QLatin1Char(',')).toLatin1() + "\r\n";
    text += "Date: " + rfc822Date(date) + "\r\n";
    text += "Subject: " + oneLine(message.Subject) + "\r\n";
    text += "X-Mailer: Zenobar\r\n";
    text += "\r\n";
    text += message.Body;
    return text;
}

bool Send(const TSmtpAccount& account, const TSmtpMessage& message, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString url = ServerUrl(account.Server);
    if (url.isEmpty())
        return fail(QStringLiteral("no usable SMTP server"));
    if (!usableMailbox(account.Sender) || account.Recipients.isEmpty())
        return fail(QStringLiteral("no usable sender or recipient"));
    for (const QString& r : account.Recipients)
        if (!usableMailbox(r))
            return fail(QStringLiteral("no usable sender or recipient"));

    initialiseOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return fail(QStringLiteral("the mail library could not start"));
    CURL* c = curl.get();
    char reason[CURL_ERROR_SIZE] = {};
    // upload, the recipient list and reason are read by libcurl during the transfer, so they live
    // until curl_easy_perform returns.
    TUpload upload{ MessageText(account, message) };
    curl_slist* recipients = nullptr;
    // Each recipient is trimmed and put in angle brackets for RCPT TO.
    for (const QString& r : account.Recipients)
        recipients = curl_slist_append(recipients, (u'<' + r.trimmed() + u'>').toLatin1().constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(recipients, &curl_slist_free_all);
    const QByteArray urlBytes = url.toLatin1();
    const QByteArray from = (u'<' + account.Sender.trimmed() + u'>').toLatin1();
    const QByteArray user = account.UserName.toUtf8();

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);
    // NOSIGNAL keeps libcurl from using signals for its time-outs, which matters when sends run on
    // other threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    // A password and the user's tax data go over this connection: never
    // without encryption, never to a server whose certificate fails.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes libcurl check that the certificate names the host in the URL.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!account.ExtraCaCertificates.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &addAuthorities);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &account.ExtraCaCertificates);
    }
    // Without a user name no login is attempted and the password is not handed over.
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, account.Password.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(account.TimeoutSeconds));
    // The same limit bounds the connection and the whole transfer.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(account.TimeoutSeconds));

    const CURLcode result = curl_easy_perform(c);
    // The error buffer is preferred as it holds libcurl's detailed reason; it is empty when
    // libcurl wrote nothing.
    if (result != CURLE_OK)
        return fail(QString::fromLatin1(reason[0] ? reason : curl_easy_strerror(result)));
    return true;
}

} // namespace zen::smtp
