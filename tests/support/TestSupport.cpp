/*
 * Resolves the source and build folders of the run, preferring the ZEN_SOURCE_DIR and
 * ZEN_BUILD_DIR environment variables over the compiled-in paths, and creates artefact folders
 * under the build folder. ScopedReadOnly removes write permission in its constructor and, only
 * when running as the superuser, also sets the immutable attribute with chattr. The destructor
 * clears that attribute and then sets fixed read-write bits, not the bits the path had before.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace zen::test {

// Written by the build (TestFolders.cpp).
extern const char* const SourceDirFallback;
extern const char* const BuildDirFallback;

QString sourceDir()
{
    const QString env = qEnvironmentVariable("ZEN_SOURCE_DIR");
    // A variable that is unset and one set to an empty string both fall back to the compiled-in
    // path.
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
    // Creates every missing level of the path; the path is returned whether or not creation
    // succeeded.
    QDir().mkpath(path);
    return path;
}

ScopedReadOnly::ScopedReadOnly(const QString& path) : m_path(path)
{
    const QFileDevice::Permissions readOnly = QFileInfo(path).isDir()
        ? QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::ExeUser
        : QFileDevice::ReadOwner | QFileDevice::ReadUser;
    // On failure both flags stay false, so isValid() reports false and the destructor runs no
    // chattr.
    if (!QFile::setPermissions(path, readOnly))
        return;
    // Permissions alone stop every user but the superuser, so only the superuser goes on to
    // chattr.
    if (geteuid() != 0) {
        m_valid = true;
        return;
    }
    // Any non-zero result leaves the object invalid, including the negative codes
    // QProcess::execute returns when chattr cannot start or crashes.
    m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    m_valid = m_immutable;
}

ScopedReadOnly::~ScopedReadOnly()
{
    if (m_immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    // Runs even when construction failed; a folder gets its execute bits back along with write.
    QFile::setPermissions(m_path, QFileInfo(m_path).isDir() ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner | QFileDevice::ReadUser
                                                                 | QFileDevice::WriteUser | QFileDevice::ExeUser
                                                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

} // namespace zen::test
