/*
 * Copies every file of the ":/schemas" resource folder into one temporary folder the first time a
 * path is asked for, and hands out paths into that folder. The folder, its success flag and the
 * mutex are shared by all calls, so the copying happens at most once. When the folder cannot be
 * made or any copy fails, that outcome is kept, and every later call gets an empty path.
 */
#include "SchemaResources.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <memory>

namespace zen::schemas {

namespace {

// The folder lives until the process ends.
QString extractedFolder()
{
    static QMutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    static bool written = false;
    QMutexLocker lock(&mutex);
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return {};
        // Set before copying so that one failed copy can clear it; an empty resource folder still
        // counts as written.
        written = true;
        const QDir resources(QStringLiteral(":/schemas"));
        for (const QString& name : resources.entryList(QDir::Files)) {
            const QString target = folder->filePath(name);
            if (!QFile::copy(resources.filePath(name), target)) {
                written = false;
                break;
            }
            // Only the owner may read and write the copy.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return written ? folder->path() : QString();
}

} // namespace

QString schemaFile(const QString& name)
{
    const QString folder = extractedFolder();
    // An unknown name gives an empty path rather than a path to a missing file.
    if (folder.isEmpty() || !QFile::exists(folder + QLatin1Char('/') + name))
        return {};
    return folder + QLatin1Char('/') + name;
}

} // namespace zen::schemas
