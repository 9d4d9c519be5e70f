// The scrambled options file "opcje.ini", read as the program reads it at
// start; and the scrambling undone and done again gives the same text.
#include "FuzzSupport.h"
#include "OpcjeProgramu_U.h"
#include "U_SzyfrowanyIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir* folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication();
    folder = new QTemporaryDir;
    // Removed when the run ends (libFuzzer ends it with exit()).
    std::atexit([] { delete folder; });
    // The working copies go to a folder of this run, not the system's.
    QDir(folder->path()).mkdir(QStringLiteral("tmp"));
    qputenv("TMPDIR", QFile::encodeName(folder->filePath(QStringLiteral("tmp"))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = zen::fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    zen::fuzz::Require(ScrambleSettingsText(UnscrambleSettingsText(text)) == text, "scrambling undoes unscrambling");
    {
        QFile file(folder->filePath(QStringLiteral("opcje.ini")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    TOpcjeProgramu options;
    options.ReadOptions(folder->path());
    options.GetKrsGoal(options.oppNrKRS);
    options.GetKrsFlexibleGoalKind(options.oppNrKRS);
    options.GetRandomKrsGoal(options.oppNrKRS);
    return 0;
}
