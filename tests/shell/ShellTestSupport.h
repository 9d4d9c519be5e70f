#pragma once
// Fixtures of the shell tests: program folders with options, main windows
// over them, a stand-in for the maker's web services on 127.0.0.1, and
// answers for the message box.
#include "TestSupport.h"
#include "TorvanButton.h"
#include "U_SzyfrowanyIni.h"
#include "UslugiProducenta_U.h"
#include "frmGlowna_U.h"
#include "u_newmess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace shelltest {

// Writes a scrambled opcje.ini whose section "opcje" holds the given lines.
inline void writeOptions(const QString& folder, const QString& lines)
{
    TZaszyfrowaneIni ini(QDir(folder).filePath(QStringLiteral("opcje.ini")));
    QFile copy(ini.WorkingCopyPath());
    copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
    copy.write((QStringLiteral("[opcje]\n") + lines + u'\n').toUtf8());
    copy.close();
    ini.Save();
}

// The program's services as the application makes them, over a program
// folder whose options are read, and an optional database.
class ProgramFolderServices {
public:
    explicit ProgramFolderServices(const QString& folder, TdmBazaDanych* database = nullptr)
        : maker(options), services(options, openSet, messages, maker, database, ProgramVersion())
    {
        options.ReadOptions(folder);
        services.ReadSettings();
    }

    TOpcjeProgramu options;
    TOpenSetState openSet;
    TProgramMessageBox messages;
    TUslugiProducenta maker;
    TProgramServices services;
};

// A main window with services of its own over a program folder.
class TestMainWindow : private ProgramFolderServices, public TfrmGlowna {
public:
    explicit TestMainWindow(const QString& folder, TdmBazaDanych* database = nullptr)
        : ProgramFolderServices(folder, database), TfrmGlowna(ProgramFolderServices::services)
    {
    }
};

// The message box's text label.
inline QString boxText(QWidget* w)
{
    auto* box = qobject_cast<TfrmKomunikat*>(w);
    return box ? box->textLabel()->text() : QString();
}

// Clicks a message box's button by number; closes any other window.
inline void pressButton(QWidget* w, int number)
{
    if (auto* box = qobject_cast<TfrmKomunikat*>(w))
        box->button(number)->click();
    else
        w->close();
}

// A minimal HTTP server that records each request and answers from a table
// of path prefixes.
class StandInServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query
        QByteArray body;
    };

    StandInServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    void reply(const QByteArray& pathPrefix, const QByteArray& body) { m_replies[pathPrefix] = body; }
    // Answers the paths with the prefix with an HTTP error status.
    void fail(const QByteArray& pathPrefix, int status) { m_failures[pathPrefix] = status; }
    QList<Request> requests;

    bool received(const QByteArray& method, const QByteArray& pathPrefix) const
    {
        for (const Request& r : requests)
            if (r.method == method && r.target.startsWith(pathPrefix))
                return true;
        return false;
    }

private:
    void onData(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const int headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QByteArray head = buf.left(headerEnd);
        int length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        if (buf.size() < headerEnd + 4 + length)
            return;
        const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
        Request r{first.value(0), first.value(1), buf.mid(headerEnd + 4, length)};
        requests << r;
        m_buffers.remove(s);
        QByteArray body;
        for (auto it = m_replies.cbegin(); it != m_replies.cend(); ++it)
            if (r.target.startsWith(it.key()))
                body = it.value();
        QByteArray status = "200 OK";
        for (auto it = m_failures.cbegin(); it != m_failures.cend(); ++it)
            if (r.target.startsWith(it.key()))
                status = QByteArray::number(it.value()) + " Error";
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QByteArray, QByteArray> m_replies;
    QMap<QByteArray, int> m_failures;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace shelltest
