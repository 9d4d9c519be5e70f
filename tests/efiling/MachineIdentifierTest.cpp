// The installation identifier on this machine and its parts.
#include "MachineIdentifier_U.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MachineIdentifierTest, IsStableAndHasItsForm)
{
    const QString first = GetMachineIdentifier();
    EXPECT_EQ(GetMachineIdentifier(), first);
    // 16 hexadecimal digits of the file system, then the disk serial in decimal form.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}[0-9]*$")).match(first).hasMatch()) << qPrintable(first);
}

TEST(MachineIdentifierTest, WithoutTheDiskItIsSixteenHexDigits)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QString id = MachineIdentifierOf(empty.path(), empty.path() + "/sys", empty.path() + "/udev");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(id).hasMatch()) << qPrintable(id);
    // The file system part is the same as with the real disk data.
    EXPECT_EQ(id, MachineIdentifierOf(empty.path(), "/sys", "/run/udev/data").left(16));
    // A folder that does not exist has no file system to read.
    EXPECT_EQ(MachineIdentifierOf(empty.path() + "/missing", "/sys", "/run/udev/data"), QString(16, QLatin1Char('0')));
}

TEST(MachineIdentifierTest, AddCharLeftPadsToTheWidth)
{
    struct Case {
        const char* text;
        char fill;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"ABC", '0', 5, "00ABC"},
        {"", '0', 3, "000"},
        {"ABCDEF", '0', 4, "ABCDEF"}, // already wider: unchanged
        {"AB", '0', 2, "AB"},
        {"7", ' ', 0, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddCharLeft(QString::fromLatin1(c.text), QLatin1Char(c.fill), c.width), QString::fromLatin1(c.expected))
            << c.text << " " << c.width;
}

} // namespace
