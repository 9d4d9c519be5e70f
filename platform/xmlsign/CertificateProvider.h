#pragma once
// How the signing components learn which certificate to use: the window that
// drives them asks the user and answers here. A password is asked afresh for
// every signature and handed back only for that one use.
#include <QByteArray>
#include <QString>

namespace zen::xmlsign {

class CertificateProvider {
public:
    virtual ~CertificateProvider() = default;
    // The PKCS#12 file of the certificate to use; empty when the user gave up.
    // serialNumber (decimal) names the wanted certificate when one was chosen before.
    virtual QString chooseCertificateFile(const QString& serialNumber) = 0;
    // The bundle's password; false when the user gave up.
    virtual bool askPassword(const QString& certificateFile, QByteArray& password) = 0;
};

// Wipes a password from memory when it goes out of scope.
class PasswordGuard {
public:
    explicit PasswordGuard(QByteArray& password) : m_password(password) {}
    ~PasswordGuard();
    PasswordGuard(const PasswordGuard&) = delete;
    PasswordGuard& operator=(const PasswordGuard&) = delete;

private:
    QByteArray& m_password;
};

} // namespace zen::xmlsign
