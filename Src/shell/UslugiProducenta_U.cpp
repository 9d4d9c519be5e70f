#include "UslugiProducenta_U.h"

#include "frmGlowna_U.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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

// Waits for the reply in a local event loop; the request's own time-out
// ends a call that hangs.
bool finish(QNetworkReply* reply, QByteArray* body)
{
    std::unique_ptr<QNetworkReply> owner(reply);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (ok && body)
        *body = reply->readAll();
    return ok;
}

QNetworkRequest request(const QUrl& url)
{
    QNetworkRequest r(url);
    r.setTransferTimeout(MakerService::TimeoutMs);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Zenobar/%1").arg(ProgramVersion()));
    return r;
}

} // namespace

namespace MakerService {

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
    if (!query.isEmpty())
        url.setQuery(toQuery(query));
    return url;
}

bool Get(const QString& base, const QString& path, const TFormFields& query, QByteArray* body)
{
    const QUrl url = Address(base, path, query);
    if (!url.isValid())
        return false;
    QNetworkAccessManager net;
    return finish(net.get(request(url)), body);
}

bool PostForm(const QString& base, const QString& path, const TFormFields& fields)
{
    const QUrl url = Address(base, path);
    if (!url.isValid())
        return false;
    QNetworkAccessManager net;
    QNetworkRequest r = request(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return finish(net.post(r, toQuery(fields).toLatin1()), nullptr);
}

void OpenPage(const QString& base, const QString& path, const TFormFields& query)
{
    const QUrl url = Address(base, path, query);
    if (url.isValid())
        OpenUrl(url.toString());
}

} // namespace MakerService
