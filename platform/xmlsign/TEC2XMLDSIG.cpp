/*
 * Implements the password wipe and the signing control, which keeps the loaded document, the last
 * signed result, an error text and a status. LoadDocument resets everything but the document. Sign
 * asks the provider for a file and a password, then hands them to signDeclaration.
 */
#include "TEC2XMLDSIG.h"

#include "XadesSigner.h"

#include <QFile>
#include <openssl/crypto.h>

namespace zen::xmlsign {

PasswordGuard::~PasswordGuard()
{
    // The bytes are overwritten before clear(), which on its own would release the buffer with the
    // password still in it.
    if (!m_password.isEmpty()) {
        m_password.detach();
        OPENSSL_cleanse(m_password.data(), size_t(m_password.size()));
    }
    m_password.clear();
}

void TEC2XMLDSIG::LoadDocument(int, const QByteArray& document)
{
    m_document = document;
    m_signed.clear();
    m_error.clear();
    m_status = StatusNone;
}

void TEC2XMLDSIG::Sign(int)
{
    m_signed.clear();
    m_error.clear();
    const QString file = m_provider.chooseCertificateFile({});
    if (file.isEmpty()) {
        m_status = StatusCancelled;
        return;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        m_status = StatusFailed;
        m_error = QStringLiteral("Nie można odczytać pliku certyfikatu %1: %2").arg(file, f.errorString());
        return;
    }
    const QByteArray bundle = f.readAll();
    QByteArray password;
    // Declared before askPassword, so the password is wiped on every return path, cancel included.
    PasswordGuard guard(password);
    if (!m_provider.askPassword(file, password)) {
        m_status = StatusCancelled;
        return;
    }
    const SignResult r = signDeclaration(m_document, bundle, password);
    m_status = r.ok ? StatusSigned : StatusFailed;
    m_signed = r.signedXml;
    m_error = r.error;
}

} // namespace zen::xmlsign
