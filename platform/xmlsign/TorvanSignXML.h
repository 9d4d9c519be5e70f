#pragma once
// The signing library's operations: signing an XML file into another file,
// optionally with a certificate chosen before by its serial number, and the
// choice of a certificate. The signed file holds the whole document on its
// first line, in UTF-8.
#include "CertificateProvider.h"

#include <QString>

namespace zen::xmlsign {

// Results of the signing operations.
inline constexpr int SignOk = 0;
inline constexpr int SignNoCertificate = 1;
inline constexpr int SignFailed = 2;

// 0: everything the library needs is present (it needs no framework here).
int CheckMinFrameworkInstalled();

int DoSignXMLFile(const QString& inputPath, const QString& outputPath, CertificateProvider& provider,
                  QString* error = nullptr);

// serialNumber empty: the user chooses the certificate. Otherwise the chosen
// bundle must hold the certificate with that serial number.
int DoSignXMLFile_WithSerial(const QString& inputPath, const QString& outputPath, const QString& serialNumber,
                             CertificateProvider& provider, QString* error = nullptr);

// "<serial number>#<subject name>#<issuer name>" of the certificate the user
// chose, empty when none was chosen.
QString SelectX509Certificate(CertificateProvider& provider, QString* error = nullptr);

} // namespace zen::xmlsign
