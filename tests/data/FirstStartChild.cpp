// A first start that StartRecoveryTest kills part-way: the database module opens
// a new file in the folder given, with the dictionary documents of its "docs"
// folder, and stops for good at the dictionary named, either when its
// document is asked for ("document") or when some of its rows are in the
// database but not yet committed ("rows"). It then writes "ready" and waits
// to be killed.
#include "DataUi_U.h"
#include "dmBazaDanych_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

[[noreturn]] void waitToBeKilled()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        pause();
}

class StoppingProgress : public TDatabaseProgress {
public:
    explicit StoppingProgress(const bool& armed) : m_armed(armed) {}
    void SetTitle(const QString&) override {}
    void StartTables(int) override {}
    void StartRows(int) override {}
    void StepTables(const QString&, int) override {}
    void StepRows(const QString& caption, int) override
    {
        if (m_armed && caption.startsWith(QStringLiteral("Pozostało wierszy: ")))
            waitToBeKilled();
    }

private:
    const bool& m_armed;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString stopAt = QString::fromLocal8Bit(argv[2]);
    const bool atRows = qstrcmp(argv[3], "rows") == 0;

    bool armed = false;
    TdmBazaDanych module(folder);
    module.SetDictionarySource([&](const QString& name) {
        if (name == stopAt) {
            if (!atRows)
                waitToBeKilled();
            armed = true;
        }
        QFile f(QDir(folder).filePath(QStringLiteral("docs/%1.xml").arg(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    });
    TDataUiHooks hooks;
    hooks.CreateProgress = [&armed] { return std::make_unique<StoppingProgress>(armed); };
    module.SetUiHooks(&hooks);
    const TDatabaseOpenResult r = module.Open();
    std::fputs(r.ok ? "finished\n" : "failed\n", stdout);
    return 1;
}
