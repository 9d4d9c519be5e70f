/*
 * Finds the whole disk behind a folder and reads its identity strings. ReadDriveInfo stats the
 * folder for its device number and resolves the sysfs block entry under m_sysRoot. From there it
 * walks up from a partition, or down through slaves, to the disk. Each field is then taken from
 * the first source that has it: sysfs attributes of the disk's device, the serial VPD page, or the
 * udev database under m_udevRoot. SetPath clears the results and runs the whole query again.
 */
#include "HDDInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A sysfs attribute without the line feed the kernel appends; null when absent.
QByteArray attribute(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray value = f.readAll();
    if (value.endsWith('\n'))
        value.chop(1);
    // An empty attribute file may read as a null array; making it non-null lets firstOf treat it
    // as present and stop there instead of falling back to the next source.
    if (value.isNull())
        value = QByteArray("");
    return value;
}

QByteArray rawFile(const QString& path)
{
    QFile f(path);
    // Unlike attribute, keeps every byte, because the VPD page is binary and may end in any byte.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// udev's "E:KEY=value" properties of a block device; values keep udev's \xNN escapes decoded.
QHash<QByteArray, QByteArray> udevProperties(const QString& file)
{
    QHash<QByteArray, QByteArray> props;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return props;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith("E:"))
            continue;
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        QByteArray value;
        const QByteArray raw = line.mid(eq + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            bool ok = false;
            // Needs the full four characters \xNN; "i + 3 < size" guarantees both hex digits
            // exist, so "A\x20B" decodes to "A B".
            if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
                const char c = char(raw.mid(i + 2, 2).toInt(&ok, 16));
                if (ok) {
                    value += c;
                    // Together with the loop's ++i, this moves past the backslash, the x and both
                    // digits.
                    i += 3;
                    continue;
                }
            }
            value += raw[i];
        }
        // The key is the text between "E:" and the first "="; a later line with the same key
        // replaces the earlier value.
        props.insert(line.mid(2, eq - 2), value);
    }
    return props;
}

// The sysfs folder of the whole disk behind a block device folder: a partition's
// parent, and for device-mapper or RAID devices the disk of their first member.
QString diskFolder(QString folder)
{
    // The depth limit of 8 bounds the walk through stacked devices, so a cycle of slave links ends
    // with an empty result.
    for (int depth = 0; depth < 8; ++depth) {
        // A partition's folder has a "partition" attribute, and its parent folder in sysfs is the
        // whole disk.
        if (QFileInfo::exists(folder + QStringLiteral("/partition")))
            return QFileInfo(folder).dir().absolutePath();
        const QStringList slaves = QDir(folder + QStringLiteral("/slaves")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (slaves.isEmpty())
            return folder;
        // Follows the first member in name order; canonicalFilePath resolves the link and is empty
        // when the link is broken.
        folder = QFileInfo(folder + QStringLiteral("/slaves/") + slaves.first()).canonicalFilePath();
        if (folder.isEmpty())
            return {};
    }
    return {};
}

// A null value means the source is absent; an empty but non-null value still wins over later
// sources.
QByteArray firstOf(std::initializer_list<QByteArray> values)
{
    for (const QByteArray& v : values)
        if (!v.isNull())
            return v;
    return {};
}

// Unit serial number page (0x80): four header bytes, then the serial.
QByteArray serialFromVpdPage(const QByteArray& page)
{
    if (page.size() < 4)
        return {};
    // Bytes 2 and 3 hold the serial's length, big-endian; mid clips it to the bytes present, so a
    // length of 20 on a 12-byte page yields 8 bytes.
    const int length = (uchar(page[2]) << 8) | uchar(page[3]);
    return page.mid(4, length);
}

} // namespace

// Without an application object, the current folder is used in place of the program folder.
THDDInfo::THDDInfo()
    : THDDInfo(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath())
{
}

THDDInfo::THDDInfo(const QString& path, const QString& sysRoot, const QString& udevRoot)
    : m_sysRoot(sysRoot)
    , m_udevRoot(udevRoot)
{
    SetPath(path);
}

void THDDInfo::SetPath(const QString& path)
{
    m_path = path;
    ReadDriveInfo();
}

QString THDDInfo::DecimalForm(const QByteArray& bytes)
{
    QString text;
    for (const char c : bytes) {
        if (c == '\0') // the descriptor's strings end at the first zero byte
            break;
        // Bytes are read as unsigned, so the byte 0xC3 gives "195" rather than a negative number.
        text += QString::number(uchar(c));
    }
    return text;
}

void THDDInfo::ReadDriveInfo()
{
    m_valid = false;
    m_vendorId.clear();
    m_productId.clear();
    m_productRevision.clear();
    m_serialNumber.clear();

    struct stat st {};
    // st_dev is the device of the file system holding the folder, not of the folder itself.
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0 || major(st.st_dev) == 0)
        return; // no block device behind the folder (e.g. a network or overlay file system)
    // sysfs lists every block device as "major:minor" under dev/block; the canonical path leads to
    // that device's own folder.
    const QString device = QFileInfo(m_sysRoot + QStringLiteral("/dev/block/%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev)))
                               .canonicalFilePath();
    if (device.isEmpty())
        return;
    const QString disk = diskFolder(device);
    if (disk.isEmpty())
        return;
    // The disk's "dev" attribute holds its "major:minor" text, and udev names the disk's database
    // entry "b" followed by that text.
    const QByteArray devNumber = attribute(disk + QStringLiteral("/dev"));
    const QHash<QByteArray, QByteArray> udev =
        devNumber.isEmpty() ? QHash<QByteArray, QByteArray>()
                            : udevProperties(m_udevRoot + QStringLiteral("/b") + QString::fromLatin1(devNumber));
    // A missing key gives a null array, so firstOf skips udev for that field.
    auto udevValue = [&udev](const char* key) { return udev.contains(key) ? udev.value(key) : QByteArray(); };
    const QString dev = disk + QStringLiteral("/device/");

    m_vendorId = DecimalForm(firstOf({attribute(dev + QStringLiteral("vendor")), udevValue("ID_VENDOR")}));
    m_productId = DecimalForm(firstOf({attribute(dev + QStringLiteral("model")), udevValue("ID_MODEL")}));
    m_productRevision = DecimalForm(firstOf({attribute(dev + QStringLiteral("rev")),
                                             attribute(dev + QStringLiteral("firmware_rev")), udevValue("ID_REVISION")}));
    // Sources are tried in this order: the device's serial, the disk's serial, the serial in VPD
    // page 0x80, then udev's short serial.
    m_serialNumber = DecimalForm(firstOf({attribute(dev + QStringLiteral("serial")),
                                          attribute(disk + QStringLiteral("/serial")),
                                          serialFromVpdPage(rawFile(dev + QStringLiteral("vpd_pg80"))),
                                          udevValue("ID_SERIAL_SHORT")}));
    // The query counts as valid once the disk folder is found, even when every field turned out
    // empty.
    m_valid = true;
}
