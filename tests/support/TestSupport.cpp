#include "TestSupport.h"

#include <QDir>

namespace zen::test {

QString sourceDir()
{
    const QString env = qEnvironmentVariable("ZEN_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(ZEN_SOURCE_DIR_FALLBACK) : env;
}

QString buildDir()
{
    const QString env = qEnvironmentVariable("ZEN_BUILD_DIR");
    return env.isEmpty() ? QStringLiteral(ZEN_BUILD_DIR_FALLBACK) : env;
}

QString artefactDir(const QString& sub)
{
    const QString path = buildDir() + QStringLiteral("/artefacts/") + sub;
    QDir().mkpath(path);
    return path;
}

} // namespace zen::test
