#pragma once
// XAdES-BES signatures of e-declarations with xmlsec1 and OpenSSL, in the form
// the Ministry's gateway accepts: an enveloping ds:Signature whose ds:Object
// "Dokument" holds the declaration, C14N 1.0, RSA-SHA256 with SHA-256 digests,
// the signer's certificate in ds:KeyInfo and xades:QualifyingProperties with
// SigningTime and SigningCertificate referenced from SignedInfo.
//
// The key and certificate come from a PKCS#12 bundle. Its password is passed in
// for each call and used only during that call; it is never stored or logged.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zen::xmlsign {

// Id of the ds:Object that carries the signed declaration.
inline constexpr char kDocumentObjectId[] = "Dokument";

struct CertificateInfo {
    QByteArray der;
    QString subject;      // RFC 2253
    QString issuer;       // RFC 2253
    QString serialNumber; // decimal
    QString commonName;
    QString issuerCommonName;
    QDateTime notBefore, notAfter;
};

struct SignResult {
    bool ok = false;
    QByteArray signedXml; // UTF-8, with the XML declaration
    QString error;
};

struct VerifyResult {
    bool valid = false;
    QString error;
    QByteArray declaration; // the signed declaration as a document of its own (UTF-8)
    CertificateInfo certificate;
    QDateTime signingTime;
};

// Reads the certificate of a PKCS#12 bundle.
bool readPkcs12Certificate(const QByteArray& pkcs12, const QByteArray& password, CertificateInfo* info,
                           QString* error);

// Signs a declaration (UTF-8 XML text) with the bundle's key.
SignResult signDeclaration(const QByteArray& declaration, const QByteArray& pkcs12, const QByteArray& password,
                           const QDateTime& signingTime = QDateTime::currentDateTimeUtc());

// Checks the signature, the references to the declaration and to the signed
// properties, and that SigningCertificate names the certificate in KeyInfo.
// With trusted certificates (PEM or DER) the signer's certificate must chain to
// one of them; without, the certificate is taken as it is and only the integrity
// of the document is checked.
VerifyResult verifyDeclaration(const QByteArray& signedXml, const QList<QByteArray>& trustedCertificates = {});

// The same document on a single line: line feeds in text become character
// references, which leaves its canonical form (and so the signature) unchanged.
QByteArray toSingleLine(const QByteArray& xml);

} // namespace zen::xmlsign
