/*
 * Builds the installation identifier from two readings of the program folder. The first is the
 * statfs file-system id, printed in hexadecimal and left-padded with zeros to 16 characters. The
 * second is the trimmed disk serial that THDDInfo reports, or nothing when THDDInfo is not valid.
 */
#include "MachineIdentifier_U.h"

#include "HDDInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/vfs.h>

namespace {

// The file system's identifier (statfs f_fsid), 0 when it cannot be read.
quint64 fileSystemId(const QString& folder)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return 0;
    int parts[2];
    static_assert(sizeof(parts) == sizeof(fs.f_fsid));
    memcpy(parts, &fs.f_fsid, sizeof(parts));
    // parts[1] becomes the high word, so {0x1234, 0xAB} gives 0xAB00001234, which is printed as
    // 000000AB00001234.
    return (quint64(quint32(parts[1])) << 32) | quint32(parts[0]);
}

} // namespace

QString AddCharLeft(const QString& text, QChar fill, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), fill) + text;
}

QString MachineIdentifierOf(const QString& folder, const QString& sysRoot, const QString& udevRoot)
{
    const THDDInfo disk(folder, sysRoot, udevRoot);
    const QString serial = disk.IsValid() ? disk.SerialNumber().trimmed() : QString();
    return AddCharLeft(QString::number(fileSystemId(folder), 16).toUpper(), QLatin1Char('0'), 16) + serial;
}

QString GetMachineIdentifier()
{
    // Without an application object applicationDirPath cannot be asked, so the working directory
    // is used instead.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return MachineIdentifierOf(folder, QStringLiteral("/sys"), QStringLiteral("/run/udev/data"));
}
