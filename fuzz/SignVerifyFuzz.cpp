// Signing and checking an e-declaration: every well-formed declaration that
// is signed gives a signature that checks, carrying the declaration as it was.
#include "FuzzSupport.h"
#include "XadesSigner.h"
#include "XmlDom.h"

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace {

// Password of the bundle made below; the same value is passed to signing so the key can be opened.
const QByteArray kPassword = "haslo-testowe";

// A key and a self-signed certificate made once for the run, as a PKCS#12
// bundle like the ones the program is given.
QByteArray makeBundle()
{
    // A 2048-bit RSA key; the certificate is valid from an hour before now for 365 days, and its
    // issuer is its own subject, so it is self-signed.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 365);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Podatnik Testowy"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    // The bundle holds the key and certificate under kPassword; it is turned into DER bytes and
    // every OpenSSL object is freed, leaving only the QByteArray copy.
    PKCS12* p12 = PKCS12_create(kPassword.constData(), "fuzz", key, cert, nullptr, 0, 0, 0, 0, 0);
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(p12, &der);
    QByteArray bundle(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(key);
    return bundle;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication();
    // A first check on an empty document loads the signature library's lifelong state outside the
    // leak checker.
    zen::fuzz::StartLibraryOnce([] { zen::xmlsign::verifyDeclaration(QByteArray()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Made at the first input and reused, so the key is generated once per run, not per input.
    static const QByteArray bundle = makeBundle();
    const QByteArray declaration = zen::fuzz::Bytes(data, size);
    const zen::xml::XmlDocument source = zen::xml::XmlDocument::parse(declaration);
    if (source.isNull())
        return 0;
    // A fixed signing time keeps what is signed independent of when the input runs.
    const zen::xmlsign::SignResult signedDoc = zen::xmlsign::signDeclaration(
        declaration, bundle, kPassword, QDateTime(QDate(2018, 4, 30), QTime(12, 0), Qt::UTC));
    if (!signedDoc.ok)
        return 0;
    const zen::xmlsign::VerifyResult checked = zen::xmlsign::verifyDeclaration(signedDoc.signedXml);
    zen::fuzz::Require(checked.valid, "a signed declaration checks", checked.error);
    const zen::xml::XmlDocument carried = zen::xml::XmlDocument::parse(checked.declaration);
    zen::fuzz::Require(!carried.isNull(), "the signed declaration can be read back");
    // Canonical forms are compared, so differences that canonicalisation removes do not count.
    zen::fuzz::Require(carried.canonical() == source.canonical(), "the signature carries the declaration as it was",
                       QString::fromUtf8(checked.declaration));
    return 0;
}
