#pragma once
// Identity of the disk that holds a folder (by default the program folder):
// vendor, product, revision and serial number, read from sysfs and the udev
// database. Each text is the "decimal form" of the disk's byte string: every
// byte written as its decimal value, joined without separators ("WD" gives
// "8768"). Nothing is reported when the disk cannot be found; the query is
// then not valid and the texts are empty.
#include <QByteArray>
#include <QString>

class THDDInfo {
public:
    // The disk of the program folder.
    THDDInfo();
    // The disk holding path; sysRoot and udevRoot are where sysfs and the udev
    // database live (other roots only for tests).
    explicit THDDInfo(const QString& path, const QString& sysRoot = QStringLiteral("/sys"),
                      const QString& udevRoot = QStringLiteral("/run/udev/data"));

    // Queries the disk holding path.
    void SetPath(const QString& path);
    bool IsValid() const { return m_valid; }
    QString VendorId() const { return m_vendorId; }
    QString ProductId() const { return m_productId; }
    QString ProductRevision() const { return m_productRevision; }
    QString SerialNumber() const { return m_serialNumber; }

    static QString DecimalForm(const QByteArray& bytes);

private:
    void ReadDriveInfo();

    QString m_path, m_sysRoot, m_udevRoot;
    bool m_valid = false;
    QString m_vendorId, m_productId, m_productRevision, m_serialNumber;
};
