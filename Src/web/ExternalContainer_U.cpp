/*
 * Lets a page's scripts call into the program through a QWebChannel. TExternalContainer registers
 * a TMyExternal object under the name "external" and injects a script into every load that rebinds
 * `window.external` to that object. A call from the page to GetPrecis runs the owner's handler
 * synchronously, and the argument then goes back to the page. The two free functions below parse
 * the text that the help and thank-you pages send.
 */
#include "ExternalContainer_U.h"

#include <QFile>
#include <QStringList>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <stdexcept>

namespace {

const QString BridgeScriptName = QStringLiteral("zenobar_external");

// The channel's script, then `window.external` replaced by the program's
// object once the channel is up; pages that wait for it listen for the
// event "externalready".
QString bridgeScript()
{
    // This is the client library that the Qt WebChannel module ships as a resource. Its code has
    // to run before the bootstrap appended below, because the bootstrap builds a QWebChannel from
    // it.
    QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString source;
    if (channel.open(QIODevice::ReadOnly))
        source = QString::fromUtf8(channel.readAll());
    source += QStringLiteral(
        "\n(function(){ if (typeof qt === 'undefined' || !qt.webChannelTransport) return;"
        " new QWebChannel(qt.webChannelTransport, function(channel){"
        " window.external = channel.objects.external;"
        " document.dispatchEvent(new Event('externalready')); }); })();\n");
    return source;
}

} // namespace

TMyExternal::TMyExternal(std::function<void(const QString&)> onPrecis, QObject* parent)
    : QObject(parent), m_onPrecis(std::move(onPrecis))
{
}

// The web channel sends the returned value back to the page's callback asynchronously, after the
// handler has returned.
QString TMyExternal::GetPrecis(const QString& ProgID)
{
    if (m_onPrecis)
        m_onPrecis(ProgID);
    return ProgID;
}

TNulWBContainer::TNulWBContainer(QWebEngineView* browser) : m_browser(browser)
{
    // Rejecting null here lets the derived constructor call `browser->page()` right after this
    // base constructor without checking.
    if (!browser)
        throw std::invalid_argument("TNulWBContainer: no browser");
}

TExternalContainer::TExternalContainer(QWebEngineView* browser, std::function<void(const QString&)> onPrecis)
    : TNulWBContainer(browser)
{
    // The object and the channel are both parented to the browser. The object name and the
    // registered name match `channel.objects.external` in the injected script.
    m_external = new TMyExternal(std::move(onPrecis), browser);
    m_external->setObjectName(QStringLiteral("external"));
    m_channel = new QWebChannel(browser);
    m_channel->registerObject(QStringLiteral("external"), m_external);
    QWebEnginePage* page = browser->page();
    page->setWebChannel(m_channel);
    QWebEngineScript script;
    script.setName(BridgeScriptName);
    // DocumentCreation runs the script before the page's own scripts. MainWorld lets them see the
    // replaced `window.external`. Subframes are left out, so only the top document gets the
    // object.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(bridgeScript());
    page->scripts().insert(script);
}

TExternalContainer::~TExternalContainer()
{
    if (QWebEngineView* browser = Browser()) {
        QWebEnginePage* page = browser->page();
        // find() returns every script with the bridge name, so each copy inserted under that name
        // is removed.
        for (const QWebEngineScript& s : page->scripts().find(BridgeScriptName))
            page->scripts().remove(s);
        // The page drops the channel before the channel is deleted on the next line.
        page->setWebChannel(nullptr);
    }
    delete m_channel;
    delete m_external;
}

QString HelpPrecisKrs(const QString& text)
{
    // For example, "Name. 0000123456" splits into two parts and gives "0000123456". A name that
    // itself contains a dot makes three or more parts and gives an empty string.
    const QStringList parts = text.split(u'.');
    return parts.size() == 2 ? parts[1].trimmed() : QString();
}

std::optional<QString> ThanksPrecisEmail(const QString& text)
{
    // "ERROR" also stands for a text without exactly one colon. Such a text, or a text whose
    // second part is exactly "ERROR" before trimming, yields nothing.
    const QStringList parts = text.split(u':');
    const QString value = parts.size() == 2 ? parts[1] : QStringLiteral("ERROR");
    if (value == QLatin1String("ERROR"))
        return std::nullopt;
    return value.trimmed();
}
