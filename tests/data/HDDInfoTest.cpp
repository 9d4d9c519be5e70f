// Disk identity from a sysfs and udev tree laid out by the test, and on this machine.
#include "HDDInfo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

void write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST(HDDInfoTest, DecimalFormWritesEveryByte)
{
    EXPECT_EQ(THDDInfo::DecimalForm("WD"), QStringLiteral("8768"));
    EXPECT_EQ(THDDInfo::DecimalForm(""), QString());
    EXPECT_EQ(THDDInfo::DecimalForm("  X1"), QStringLiteral("32328849")); // leading spaces are kept
    EXPECT_EQ(THDDInfo::DecimalForm(QByteArray("A\0B", 3)), QStringLiteral("65")); // ends at a zero byte
    EXPECT_EQ(THDDInfo::DecimalForm("\xC5\x81"), QStringLiteral("197129"));
}

// A fake sysfs whose entry for the test folder's device leads to a disk "sdz".
class FakeDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(root.path()).constData(), &st), 0);
        if (major(st.st_dev) == 0)
            GTEST_SKIP() << "the temporary folder is on a file system without a block device";
        number = QStringLiteral("%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));
        disk = root.filePath(QStringLiteral("sys/devices/pci0000:00/host0/block/sdz"));
        write(disk + "/dev", "8:240\n");
    }
    // The folder's device is a partition of the disk, or the disk itself.
    void link(bool partition)
    {
        QString target = disk;
        if (partition) {
            target = disk + "/sdz1";
            write(target + "/partition", "1\n");
        }
        QDir().mkpath(root.filePath(QStringLiteral("sys/dev/block")));
        ASSERT_TRUE(QFile::link(target, root.filePath(QStringLiteral("sys/dev/block/") + number)));
    }
    THDDInfo query() const
    {
        return THDDInfo(root.path(), root.filePath(QStringLiteral("sys")), root.filePath(QStringLiteral("udev")));
    }

    QTemporaryDir root;
    QString number, disk;
};

TEST_F(FakeDisk, ReadsThePartitionsDisk)
{
    write(disk + "/device/vendor", "ATA     \n");
    write(disk + "/device/model", "WD\n");
    write(disk + "/device/rev", "1A\n");
    write(disk + "/device/serial", " WD-1\n");
    link(true);
    const THDDInfo info = query();
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(info.VendorId(), QStringLiteral("658465") + QStringLiteral("32").repeated(5));
    EXPECT_EQ(info.ProductId(), QStringLiteral("8768"));
    EXPECT_EQ(info.ProductRevision(), QStringLiteral("4965"));
    EXPECT_EQ(info.SerialNumber(), QStringLiteral("3287684549")); // the leading space stays
}

TEST_F(FakeDisk, SerialComesFromWhereTheDiskKeepsIt)
{
    struct Case {
        const char* name;
        const char* file;     // relative to the disk folder, or "udev"
        QByteArray content;
        const char* serial;
    };
    const Case cases[] = {
        {"virtio disk", "serial", "V1\n", "8649"},
        {"SCSI page 0x80", "device/vpd_pg80", QByteArray("\x00\x80\x00\x02S1", 6), "8349"},
        {"udev database", "udev", "S:disk/by-id/x\nE:ID_SERIAL_SHORT=U\\x201\n", "853249"},
        {"nowhere", nullptr, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        SetUp();
        if (c.file && QByteArray(c.file) == "udev")
            write(root.filePath(QStringLiteral("udev/b8:240")), c.content);
        else if (c.file)
            write(disk + "/" + c.file, c.content);
        link(false);
        const THDDInfo info = query();
        EXPECT_TRUE(info.IsValid()); // a disk without a serial number is still a valid answer
        EXPECT_EQ(info.SerialNumber(), QString::fromLatin1(c.serial));
    }
}

TEST_F(FakeDisk, UnknownDeviceIsNotValid)
{
    const THDDInfo info = query(); // no sys/dev/block entry at all
    EXPECT_FALSE(info.IsValid());
    EXPECT_TRUE(info.SerialNumber().isEmpty());
    EXPECT_TRUE(info.VendorId().isEmpty());
}

TEST(HDDInfoMachineTest, ProgramFolderDiskIsStable)
{
    const THDDInfo a, b;
    EXPECT_EQ(a.IsValid(), b.IsValid());
    EXPECT_EQ(a.SerialNumber(), b.SerialNumber());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]*$")).match(a.SerialNumber()).hasMatch());
    if (!a.IsValid())
        EXPECT_TRUE(a.SerialNumber().isEmpty());
}

} // namespace
