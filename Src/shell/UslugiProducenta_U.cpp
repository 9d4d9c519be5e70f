/*
 * Synchronous HTTP helpers for the maker's service. MakerService::Address joins a base, a path and
 * a query; Get, PostForm and PostFormBody send a request and wait in a local event loop. A
 * connection failure pauses that scheme and authority, and Get and PostForm refuse a paused host
 * until the pause runs out. Extra CA certificates set for the process go into every request.
 * TUslugiProducenta forwards to these with the base from its options. The parsers read update
 * replies, compare versions and read the news number.
 */
#include "UslugiProducenta_U.h"

#include "ProgramEnvironment_U.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <memory>

namespace {

// name=value pairs joined by "&"; an empty value keeps its "=".
QString toQuery(const TFormFields& fields)
{
    QStringList pairs;
    for (const auto& [name, value] : fields)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join(u'&');
}

QHash<QString, QDeadlineTimer>& pauses()
{
    // A function-local static shared by all calls, keyed by scheme and authority. An expired entry
    // stays until ClearPauses runs or a new failure replaces it.
    static QHash<QString, QDeadlineTimer> p;
    return p;
}

QString pauseKey(const QUrl& url) { return url.scheme() + QStringLiteral("://") + url.authority(); }

// Failures of the connection itself, as opposed to an answer with an error.
bool unreachable(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // the transfer time-out
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

// Waits for the reply in a local event loop; the request's own time-out
// ends a call that hangs.
bool finish(QNetworkReply* reply, QByteArray* body)
{
    // The reply is deleted on return whatever the outcome.
    std::unique_ptr<QNetworkReply> owner(reply);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Keyboard and mouse input waits while the call runs; other events, such as timers and
        // repaints, are still handled.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const bool ok = reply->error() == QNetworkReply::NoError;
    // Only connection failures start a pause; an HTTP error answer does not.
    if (unreachable(reply->error()))
        pauses().insert(pauseKey(reply->url()), QDeadlineTimer(MakerService::UnreachablePauseMs));
    // On failure the caller's body is left untouched.
    if (ok && body)
        *body = reply->readAll();
    return ok;
}

QList<QSslCertificate>& extraCaCertificates()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

QNetworkRequest request(const QUrl& url)
{
    QNetworkRequest r(url);
    // The extra certificates are added to a copy of the default configuration; without them the
    // request keeps the default.
    if (!extraCaCertificates().isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(extraCaCertificates());
        r.setSslConfiguration(ssl);
    }
    // A transfer time-out aborts only when no data flows for that long, and ends as
    // OperationCanceledError, which counts as unreachable.
    r.setTransferTimeout(MakerService::TimeoutMs);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zenobar/%1").arg(ProgramVersion()));
    return r;
}

} // namespace

namespace MakerService {

bool IsPaused(const QString& base)
{
    const QUrl url(base.trimmed());
    const auto it = pauses().constFind(pauseKey(url));
    // An expired entry counts as no pause.
    return it != pauses().cend() && !it->hasExpired();
}

void ClearPauses() { pauses().clear(); }

void SetExtraCaCertificates(const QList<QByteArray>& pem)
{
    // The list is replaced, not added to; one PEM block may yield several certificates.
    extraCaCertificates().clear();
    for (const QByteArray& p : pem)
        extraCaCertificates() << QSslCertificate::fromData(p, QSsl::Pem);
}

QList<QByteArray> ExtraCaCertificates()
{
    QList<QByteArray> pem;
    for (const QSslCertificate& c : extraCaCertificates())
        pem << c.toPem();
    return pem;
}

bool Download(const QUrl& address, const QString& fileName, const std::function<void(qint64 received)>& progress)
{
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    QFile file(fileName);
    // An existing file is truncated before anything is received.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QNetworkAccessManager net;
    QNetworkRequest r = request(address);
    // The archive may take longer than a notice; only a stalled transfer fails.
    r.setTransferTimeout(30000);
    std::unique_ptr<QNetworkReply> reply(net.get(r));
    bool written = true;
    qint64 received = 0;
    // Each chunk is written as it arrives, so the archive is never held whole in memory. After one
    // short write, written stays false.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        const QByteArray chunk = reply->readAll();
        written = written && file.write(chunk) == chunk.size();
        received += chunk.size();
        if (progress)
            progress(received);
    });
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // What arrived after the last readyRead.
    const QByteArray rest = reply->readAll();
    written = written && file.write(rest) == rest.size();
    const bool ok = reply->error() == QNetworkReply::NoError && written && file.flush();
    file.close();
    if (!ok)
        file.remove();
    return ok;
}

QUrl Address(const QString& base, const QString& path, const TFormFields& query)
{
    if (base.trimmed().isEmpty())
        return {};
    QString joined = base.trimmed();
    while (joined.endsWith(u'/'))
        joined.chop(1);
    QString p = path;
    while (p.startsWith(u'/'))
        p.remove(0, 1);
    QUrl url(joined + u'/' + p);
    // An empty query adds no "?".
    if (!query.isEmpty())
        url.setQuery(toQuery(query));
    return url;
}

bool Get(const QString& base, const QString& path, const TFormFields& query, QByteArray* body)
{
    const QUrl url = Address(base, path, query);
    // A paused host fails at once without touching the network.
    if (!url.isValid() || IsPaused(base))
        return false;
    QNetworkAccessManager net;
    return finish(net.get(request(url)), body);
}

bool PostForm(const QString& base, const QString& path, const TFormFields& fields)
{
    const QUrl url = Address(base, path);
    if (!url.isValid() || IsPaused(base))
        return false;
    QNetworkAccessManager net;
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return finish(net.post(r, toQuery(fields).toLatin1()), nullptr);
}

bool PostFormBody(const QString& base, const QString& path, const QByteArray& body, int timeoutMs, QByteArray* reply)
{
    const QUrl url = Address(base, path);
    // No pause check here, though a connection failure still records a pause through finish.
    if (!url.isValid())
        return false;
    QNetworkAccessManager net;
    QNetworkRequest r = request(url);
    r.setTransferTimeout(timeoutMs);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return finish(net.post(r, body), reply);
}

void OpenPage(const QString& base, const QString& path, const TFormFields& query)
{
    const QUrl url = Address(base, path, query);
    // OpenUrl's result is not passed on.
    if (url.isValid())
        OpenUrl(url.toString());
}

} // namespace MakerService

// The address is not trimmed here, while Address trims it.
bool TUslugiProducenta::HasAddress() const { return !m_options.MakerServiceAddress.isEmpty(); }

QUrl TUslugiProducenta::Address(const QString& path, const TFormFields& query) const
{
    return MakerService::Address(m_options.MakerServiceAddress, path, query);
}

bool TUslugiProducenta::Get(const QString& path, const TFormFields& query, QByteArray* body)
{
    return MakerService::Get(m_options.MakerServiceAddress, path, query, body);
}

bool TUslugiProducenta::PostForm(const QString& path, const TFormFields& fields)
{
    return MakerService::PostForm(m_options.MakerServiceAddress, path, fields);
}

void TUslugiProducenta::OpenPage(const QString& path, const TFormFields& query)
{
    MakerService::OpenPage(m_options.MakerServiceAddress, path, query);
}

TUpdateReply ParseUpdateReply(const QString& body)
{
    QString text = body.trimmed();
    // "^" also separates lines: "nr_wersji=2.0^czyPfr=1 x" reads as two lines.
    text.replace(u'^', u'\n');
    const QStringList lines = text.split(u'\n');
    const auto value = [&lines](const QString& name) {
        for (const QString& line : lines) {
            const int eq = line.indexOf(u'=');
            // Names match without regard to case, and the first matching line wins. The value
            // keeps its spaces, with "\r" removed.
            if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1).remove(u'\r');
        }
        return QString();
    };
    TUpdateReply r;
    const QString pfr = value(QStringLiteral("czyPfr"));
    if (!pfr.isEmpty()) {
        r.pfrGiven = true;
        // "1 Dostępne" gives czyPfr 1 and info "Dostępne": mid(2) skips the digit and one
        // character. A value not starting with a digit still marks pfrGiven.
        if (pfr.front().isDigit()) {
            r.czyPfr = pfr.front().digitValue();
            r.czyPfrInfo = pfr.mid(2);
        }
    }
    for (const QString& pair : value(QStringLiteral("opcjeLojalki")).split(u'|', Qt::SkipEmptyParts)) {
        const int hash = pair.indexOf(u'#');
        QString v = hash < 0 ? QString() : pair.mid(hash + 1);
        if (v.isEmpty())
            v = QStringLiteral(" ");
        // "a#1|b|c#" gives (a,"1"), (b," ") and (c," "): an empty value becomes one space.
        r.options << qMakePair(hash < 0 ? pair : pair.left(hash), v);
    }
    r.version = value(QStringLiteral("nr_wersji")).trimmed();
    r.downloadUrl = value(QStringLiteral("adres_url"));
    r.size = value(QStringLiteral("wielkosc"));
    r.sha256 = value(QStringLiteral("sha256")).trimmed();
    return r;
}

bool IsNewerVersion(const QString& offered, const QString& own)
{
    if (offered.trimmed().isEmpty())
        return false;
    const QStringList theirs = offered.trimmed().split(u'.', Qt::SkipEmptyParts);
    const QStringList mine = own.split(u'.', Qt::SkipEmptyParts);
    for (int i = 0; i < theirs.size(); ++i) {
        bool okS = false, okO = false;
        const qlonglong s = theirs[i].toLongLong(&okS);
        const qlonglong o = i < mine.size() ? mine[i].toLongLong(&okO) : 0;
        if (!okS || !okO || s == o)
            continue;
        return s > o;
    }
    return false;
}

int ParseNewsNumber(const QString& body)
{
    QString text = body;
    text.remove(u'\r').remove(u'\n');
    text = text.trimmed();
    for (const char* failure : {"There seems to have been a slight problem with our database",
                                "[503] Service Temporarily Unavailable", "<!DOCTYPE html>"})
        if (text.contains(QLatin1String(failure)))
            return -1;
    const int marker = text.indexOf(QLatin1String("^#^"));
    // What follows "^#^" is read: "x^#^12" gives 12.
    if (marker >= 0)
        text = text.mid(marker + 3).trimmed();
    bool ok = false;
    const int n = text.toInt(&ok);
    // A negative number or text that is no number gives -1.
    return ok && n >= 0 ? n : -1;
}
