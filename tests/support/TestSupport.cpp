#include "TestSupport.h"

#include <QDir>

namespace zen::test {

// Written by the build (TestFolders.cpp).
extern const char* const SourceDirFallback;
extern const char* const BuildDirFallback;

QString sourceDir()
{
    const QString env = qEnvironmentVariable("ZEN_SOURCE_DIR");
    return env.isEmpty() ? QString::fromUtf8(SourceDirFallback) : env;
}

QString buildDir()
{
    const QString env = qEnvironmentVariable("ZEN_BUILD_DIR");
    return env.isEmpty() ? QString::fromUtf8(BuildDirFallback) : env;
}

QString artefactDir(const QString& sub)
{
    const QString path = buildDir() + QStringLiteral("/artefacts/") + sub;
    QDir().mkpath(path);
    return path;
}

} // namespace zen::test
