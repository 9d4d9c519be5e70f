#pragma once
// One program per database: the running program holds a lock file beside
// "Dane.mdb" ("Dane.mdb.lock") for as long as it runs, and listens for a
// request of a later start to bring its window to the front. A second start
// on the same database finds the lock, says so and may send that request;
// two programs saving into one file would replace each other's changes.
//
// A lock left by a program that was killed does not count: the lock file
// names its program's process, and a lock of a process that is gone is
// taken over.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

class TProgramInstance : public QObject {
    Q_OBJECT
public:
    explicit TProgramInstance(const QString& databasePath, QObject* parent = nullptr);
    ~TProgramInstance() override;

    enum class TClaim {
        Owner,        // this program owns the database
        HeldElsewhere, // another running program owns it
        NoLock,       // the lock file cannot be made (a read-only folder): the start goes on without it
    };
    // Takes the lock and starts listening for the requests of later starts.
    TClaim Claim();

    // Asks the program that owns the database to bring its window to the
    // front; false when it could not be reached.
    bool AskOwnerToShowItself() const;

    // Called in the owner when a later start asks it to show itself.
    std::function<void()> OnShowRequested;

    // The name the owner listens under, made from the database's path.
    static QString ServerName(const QString& databasePath);
    static QString LockFilePath(const QString& databasePath);

private:
    QString m_databasePath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

// What the second start says.
QString SecondInstanceMessage(const QString& databasePath);
