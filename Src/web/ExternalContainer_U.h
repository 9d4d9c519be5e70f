#pragma once
// The host side of the embedded browser. A page's scripts reach an object of
// the program as `window.external`, with one method, GetPrecis(text), through
// which a page hands a value back: the help pages the KRS number of a
// public-benefit organisation, the thank-you page the user's e-mail address.
// Methods the object does not have (ShowURL, HideURL) fail in the script and
// cause nothing.
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWebChannel;
class QWebEngineView;

// The object a page sees as `window.external`. GetPrecis answers its argument
// unchanged, after handing it to the owner's handler.
class TMyExternal : public QObject {
    Q_OBJECT
public:
    explicit TMyExternal(std::function<void(const QString&)> onPrecis, QObject* parent = nullptr);
    Q_INVOKABLE QString GetPrecis(const QString& ProgID);

private:
    std::function<void(const QString&)> m_onPrecis;
};

// A browser's neutral host: the browser keeps its own context menu and keys,
// shows no menus or toolbars of its own and loads addresses as given.
class TNulWBContainer {
public:
    // A browser is required (std::invalid_argument without one).
    explicit TNulWBContainer(QWebEngineView* browser);
    virtual ~TNulWBContainer() = default;
    TNulWBContainer(const TNulWBContainer&) = delete;
    TNulWBContainer& operator=(const TNulWBContainer&) = delete;

    QWebEngineView* Browser() const { return m_browser; }

private:
    QWebEngineView* m_browser;
};

// A host that also gives every page of its browser the external object.
class TExternalContainer : public TNulWBContainer {
public:
    TExternalContainer(QWebEngineView* browser, std::function<void(const QString&)> onPrecis);
    ~TExternalContainer() override;

    TMyExternal* External() const { return m_external; }

private:
    TMyExternal* m_external;
    QWebChannel* m_channel;
};

// The help pages' text: a name, "." and the KRS number. The number, trimmed,
// when the text splits into exactly two parts at "."; empty otherwise.
QString HelpPrecisKrs(const QString& text);
// The thank-you page's text: a name, ":" and the e-mail address. The address,
// trimmed, when the text splits into exactly two parts at ":" and the part
// after the colon is not "ERROR"; nothing otherwise.
std::optional<QString> ThanksPrecisEmail(const QString& text);
