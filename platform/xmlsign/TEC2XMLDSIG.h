#pragma once
// The XML-signature control: load a document, sign it with a certificate the
// user chooses, read the status, take the signed document.
#include "CertificateProvider.h"

#include <QByteArray>
#include <QString>

namespace zen::xmlsign {

class TEC2XMLDSIG {
public:
    static constexpr int StatusNone = 0;
    static constexpr int StatusCancelled = 1;
    static constexpr int StatusFailed = 2;
    static constexpr int StatusSigned = 536870912; // 2^29

    explicit TEC2XMLDSIG(CertificateProvider& provider) : m_provider(provider) {}

    // The document to sign, as UTF-8 bytes; mode 1 is the only mode.
    void LoadDocument(int mode, const QByteArray& document);
    // Asks for the certificate and its password and signs (mode 1: XAdES-BES).
    void Sign(int mode);
    int Status() const { return m_status; }
    // The signed document (UTF-8) once Status() is StatusSigned, else empty.
    QByteArray SignedDocument() const { return m_status == StatusSigned ? m_signed : QByteArray(); }
    // Why the last signing failed, for the user.
    QString LastError() const { return m_error; }

private:
    CertificateProvider& m_provider;
    QByteArray m_document;
    QByteArray m_signed;
    QString m_error;
    int m_status = StatusNone;
};

} // namespace zen::xmlsign
