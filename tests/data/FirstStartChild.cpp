// A first start that StartRecoveryTest kills part-way: the database module opens
// a new file in the folder given, with the dictionary documents of its "docs"
// folder, and stops for good at the dictionary named, either when its load
// begins, its document read and none of its rows written ("document"), or
// when 500 of its rows are in the database but not yet committed ("rows").
// It then writes "ready" and waits to be killed.
//
// Documents are read ahead of their loads and rows are written off the main
// thread, so neither the document's reading nor the progress window's row
// steps mark those points. Loads begin in the order their documents are
// asked for, each with a table step of the progress window; the rows are
// counted where they are written, by the connection's update hook.
#include "DataUi_U.h"
#include "dmBazaDanych_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace {

[[noreturn]] void waitToBeKilled()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        pause();
}

struct Stop {
    QString at;
    bool atRows = false;
    std::mutex lock;
    QStringList asked;               // documents in the order asked for
    int begun = 0;                   // loads begun
    std::atomic<bool> counting{ false };
    std::atomic<int> rows{ 0 };
};

void countRow(void* data, int op, const char*, const char*, sqlite3_int64)
{
    auto* stop = static_cast<Stop*>(data);
    if (op == SQLITE_INSERT && stop->counting && ++stop->rows == 500)
        waitToBeKilled();
}

class StoppingProgress : public TDatabaseProgress {
public:
    StoppingProgress(Stop& stop, TdmBazaDanych& module) : m_stop(stop)
    {
        const QVariant v = module.Database().driver()->handle();
        if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
            sqlite3_update_hook(*static_cast<sqlite3* const*>(v.constData()), countRow, &m_stop);
    }
    void SetTitle(const QString&) override {}
    void StartTables(int) override {}
    void StartRows(int) override {}
    void StepTables(const QString& caption, int) override
    {
        if (caption == QStringLiteral("Aktualizacja tabeli..."))
            return; // the window's first caption, before any load
        QString loading;
        {
            const std::lock_guard guard(m_stop.lock);
            loading = m_stop.asked.value(m_stop.begun++);
        }
        if (loading != m_stop.at)
            return;
        if (!m_stop.atRows)
            waitToBeKilled();
        m_stop.rows = 0;
        m_stop.counting = true;
    }
    void StepRows(const QString&, int) override {}

private:
    Stop& m_stop;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    Stop stop;
    stop.at = QString::fromLocal8Bit(argv[2]);
    stop.atRows = qstrcmp(argv[3], "rows") == 0;

    TdmBazaDanych module(folder);
    module.SetDictionarySource([&](const QString& name) {
        {
            const std::lock_guard guard(stop.lock);
            stop.asked << name;
        }
        QFile f(QDir(folder).filePath(QStringLiteral("docs/%1.xml").arg(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    });
    TDataUiHooks hooks;
    hooks.CreateProgress = [&] { return std::make_unique<StoppingProgress>(stop, module); };
    module.SetUiHooks(&hooks);
    const TDatabaseOpenResult r = module.Open();
    std::fputs(r.ok ? "finished\n" : "failed\n", stdout);
    return 1;
}
