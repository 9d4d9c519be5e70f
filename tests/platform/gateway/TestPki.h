#pragma once
// Test certificates made with the openssl command in a temporary folder: an
// authority, server certificates it issues for 127.0.0.1, and PKCS#12 signer
// bundles. Nothing here is meant for anything but the tests.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zen::test {

class TestPki {
public:
    TestPki();

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path(const QString& file) const { return m_dir.filePath(file); }

    // A self-signed authority: <name>.crt and <name>.key.
    bool makeAuthority(const QString& name, const QString& commonName);
    // A server certificate for 127.0.0.1 and localhost issued by the authority.
    bool makeServer(const QString& name, const QString& authority);
    // An RSA signing key with its certificate in <name>.p12 under the password;
    // issued by the authority, or self-signed when authority is empty.
    bool makeSigner(const QString& name, const QString& commonName, const QByteArray& password,
                    const QString& authority = {});

    static QByteArray readFile(const QString& path);
    bool writeFile(const QString& file, const QByteArray& data);
    // Runs the openssl command in the folder.
    bool openssl(const QStringList& args, const QByteArray& password = {});

private:
    QTemporaryDir m_dir;
    QString m_error;
    int m_serial = 4096;
};

} // namespace zen::test
