/*
 * Holds two process-wide settings, the program folder and a replaceable opener of addresses, each
 * falling back to the platform default while unset, and formats the built-in version number.
 */
#include "ProgramEnvironment_U.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace {

QString g_programFolder;
TUrlOpener g_urlOpener;

} // namespace

QString ProgramFolder()
{
    // Setting an empty folder brings back the executable's folder.
    return g_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : g_programFolder;
}

void SetProgramFolder(const QString& folder) { g_programFolder = folder; }

QString ProgramVersion() { return GetFileVersionText(QString(), QStringLiteral("%d.%d.%d.%d")); }

QString GetFileVersionText(const QString& fileName, const QString& format)
{
    // Program files here carry no version block; the program knows its own.
    if (!fileName.isEmpty())
        return {};
    const QStringList parts = QStringLiteral(ZEN_PROGRAM_VERSION).split(u'.');
    QString out = format;
    for (int i = 0; i < 4; ++i)
        out.replace(out.indexOf(QLatin1String("%d")), 2, i < parts.size() ? parts[i] : QStringLiteral("0"));
    return out;
}

bool OpenUrl(const QString& addressOrFile)
{
    if (addressOrFile.trimmed().isEmpty())
        return false;
    if (g_urlOpener)
        return g_urlOpener(addressOrFile);
    // A relative name is taken as a local file in the program folder.
    const QUrl url = QUrl::fromUserInput(addressOrFile, ProgramFolder(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

void SetUrlOpener(TUrlOpener opener) { g_urlOpener = std::move(opener); }
