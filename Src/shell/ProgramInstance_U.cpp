#include "ProgramInstance_U.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

// The one request a later start may send.
const QByteArray ShowRequest = QByteArrayLiteral("show\n");

QString absoluteDatabasePath(const QString& databasePath)
{
    const QFileInfo file(databasePath);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName());
}

} // namespace

TProgramInstance::TProgramInstance(const QString& databasePath, QObject* parent)
    : QObject(parent), m_databasePath(databasePath), m_lock(LockFilePath(databasePath))
{
    // A lock is never judged by its age: the program may run for days. Only
    // a lock whose process is gone is taken over.
    m_lock.setStaleLockTime(0);
}

TProgramInstance::~TProgramInstance()
{
    if (m_server)
        m_server->close();
    m_lock.unlock();
}

QString TProgramInstance::LockFilePath(const QString& databasePath) { return databasePath + QStringLiteral(".lock"); }

QString TProgramInstance::ServerName(const QString& databasePath)
{
    const QByteArray hash = QCryptographicHash::hash(absoluteDatabasePath(databasePath).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("zenobar-") + QString::fromLatin1(hash.toHex().left(24));
}

TProgramInstance::TClaim TProgramInstance::Claim()
{
    if (!m_lock.tryLock(0))
        return m_lock.error() == QLockFile::LockFailedError ? TClaim::HeldElsewhere : TClaim::NoLock;

    // The lock is ours, so a listening name left behind by a killed program
    // is stale.
    const QString name = ServerName(m_databasePath);
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        m_server.reset(); // the program runs on; only the bringing to the front is lost
        return TClaim::Owner;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Nothing but the request is read, and nothing is answered.
                if (socket->bytesAvailable() < ShowRequest.size())
                    return;
                const bool asked = socket->read(ShowRequest.size()) == ShowRequest;
                socket->disconnectFromServer();
                if (asked && OnShowRequested)
                    OnShowRequested();
            });
        }
    });
    return TClaim::Owner;
}

bool TProgramInstance::AskOwnerToShowItself() const
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(m_databasePath));
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(ShowRequest);
    const bool sent = socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return sent;
}

QString SecondInstanceMessage(const QString& databasePath)
{
    return QStringLiteral("Program jest już uruchomiony z tą samą bazą danych:\n%1\n\n"
                          "Dwa programy zapisujące do jednej bazy danych zastępowałyby nawzajem swoje zmiany, "
                          "dlatego może działać tylko jeden. Przejdź do okna uruchomionego programu albo zakończ ten.")
        .arg(QDir::toNativeSeparators(databasePath));
}
