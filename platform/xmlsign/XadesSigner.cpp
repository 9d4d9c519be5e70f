/*
 * Signs a declaration with the RSA key of a PKCS#12 bundle as an enveloping XAdES-BES signature,
 * verifies such a signature, reads a bundle's certificate, and flattens serialised XML onto one
 * line. signDeclaration builds an xmlsec template whose ds:Signature root holds two references:
 * one to a ds:Object carrying a copy of the declaration and one to xades:SignedProperties. xmlsec
 * then fills in the digests, the signature value and the certificate. verifyDeclaration checks the
 * signature with xmlsec, then confirms that the references cover a declaration object and this
 * signature's properties, and that SigningCertificate names the signer.
 */
#include "XadesSigner.h"

#include "XmlChars.h"
#include "XmlDom.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <QCryptographicHash>
#include <QUuid>
#include <memory>
#include <mutex>

namespace zen::xmlsign {

using namespace xml::chars;

namespace {

const char* const kDsNs = "http://www.w3.org/2000/09/xmldsig#";
const char* const kXadesNs = "http://uri.etsi.org/01903/v1.3.2#";
const char* const kSignedPropertiesType = "http://uri.etsi.org/01903#SignedProperties";
const char* const kSha256Uri = "http://www.w3.org/2001/04/xmlenc#sha256";
const char* const kSha1Uri = "http://www.w3.org/2000/09/xmldsig#sha1";

// Sets the error and returns a copy of the result, so each failure path is a single return.
template<class Result>
Result failed(Result& result, const QString& error)
{
    result.error = error;
    return result;
}

// A null node is never handed to libxml; QTake gets null instead, which lets verifyDeclaration
// chain child() lookups that may find nothing.
QString property(xmlNode* n, const char* name) { return QTake(n ? xmlGetProp(n, X(name)) : nullptr); }

QString nodeText(xmlNode* n) { return QTake(n ? xmlNodeGetContent(n) : nullptr); }

bool initialise(QString* error)
{
    // call_once runs the library setup once per process, even when threads sign at the same time.
    // ok keeps the outcome, so a failed setup is reported on every later call without being
    // retried.
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        // Bundles exported by older tools use ciphers of OpenSSL's legacy provider.
        OSSL_PROVIDER_load(nullptr, "legacy");
        // Loading a provider explicitly stops OpenSSL from loading "default" implicitly, so
        // "default" is loaded too; without it the ordinary algorithms would be missing.
        OSSL_PROVIDER_load(nullptr, "default");
        // xmlSecCheckVersion() returns 1 only when the linked xmlsec matches its headers; the
        // crypto app is initialised before the crypto layer.
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0
            && xmlSecCryptoInit() >= 0;
        // Failures are reported through our results; the library's own
        // messages on stderr would only confuse.
        xmlSecErrorsDefaultCallbackEnableOutput(0);
    });
    if (!ok && error)
        *error = QStringLiteral("Nie można uruchomić biblioteki podpisu (xmlsec).");
    return ok;
}

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// Owns what PKCS12_parse returns. signDeclaration sets key to null after xmlsec adopts it, so the
// destructor does not free it a second time.
struct Pkcs12Parts {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    ~Pkcs12Parts()
    {
        EVP_PKEY_free(key);
        X509_free(cert);
        sk_X509_pop_free(chain, X509_free);
    }
};

bool openPkcs12(const QByteArray& pkcs12, const QByteArray& password, Pkcs12Parts* parts, QString* error)
{
    ERR_clear_error();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pkcs12.constData());
    // Bytes that are not a DER PKCS#12 bundle fail here, before any password is tried, and get a
    // message distinct from a wrong password.
    PKCS12* bundle = d2i_PKCS12(nullptr, &p, long(pkcs12.size()));
    if (!bundle) {
        *error = QStringLiteral("Plik nie jest plikiem certyfikatu PKCS#12.");
        return false;
    }
    // The password is handed to OpenSSL as a C string for this call only.
    const QByteArray pass = password + '\0';
    const int ok = PKCS12_parse(bundle, pass.constData(), &parts->key, &parts->cert, &parts->chain);
    // The NUL-terminated copy is wiped at once; the caller's own buffer is left to the caller.
    OPENSSL_cleanse(const_cast<char*>(pass.constData()), size_t(pass.size()));
    PKCS12_free(bundle);
    // Errors queued by the parse are cleared so they do not surface in later OpenSSL or xmlsec
    // calls.
    ERR_clear_error();
    if (!ok) {
        *error = QStringLiteral("Nieprawidłowe hasło do pliku certyfikatu albo plik jest uszkodzony.");
        return false;
    }
    // PKCS12_parse can succeed on a bundle that holds only certificates; signing needs both the
    // key and its certificate.
    if (!parts->key || !parts->cert) {
        *error = QStringLiteral("Plik certyfikatu nie zawiera klucza prywatnego z certyfikatem.");
        return false;
    }
    // X509_check_private_key returns 1 only when the key matches the certificate's public key.
    if (X509_check_private_key(parts->cert, parts->key) != 1) {
        *error = QStringLiteral("Klucz prywatny nie pasuje do certyfikatu.");
        return false;
    }
    return true;
}

QString nameText(const X509_NAME* name)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // Uses RFC 2253 order and separators but drops the escaping of bytes above 0x7F, so non-ASCII
    // names come out as UTF-8 rather than as \XX escapes.
    X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    // BIO_get_mem_data points into the BIO's own buffer, so the text is copied into r before
    // BIO_free.
    const long len = BIO_get_mem_data(bio, &data);
    QString r = QString::fromUtf8(data, len);
    BIO_free(bio);
    return r;
}

QString commonName(const X509_NAME* name)
{
    // Only the first common-name entry is used; a name without one gives an empty string, which
    // SelectX509Certificate replaces with the full name.
    const int i = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
    if (i < 0)
        return {};
    unsigned char* utf8 = nullptr;
    // ASN1_STRING_to_UTF8 returns the length, or a negative value on failure, in which case
    // nothing is allocated to free.
    const int len = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, i)));
    if (len < 0)
        return {};
    QString r = QString::fromUtf8(reinterpret_cast<char*>(utf8), len);
    OPENSSL_free(utf8);
    return r;
}

QDateTime asnTime(const ASN1_TIME* t)
{
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; an unreadable time gives a
    // null QDateTime.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

CertificateInfo describe(X509* cert)
{
    CertificateInfo info;
    // The first i2d_X509 call only measures the size; the second writes the DER into der, whose
    // bytes are what the SigningCertificate digest covers.
    const int len = i2d_X509(cert, nullptr);
    info.der.resize(len);
    unsigned char* out = reinterpret_cast<unsigned char*>(info.der.data());
    i2d_X509(cert, &out);
    info.subject = nameText(X509_get_subject_name(cert));
    info.issuer = nameText(X509_get_issuer_name(cert));
    info.commonName = commonName(X509_get_subject_name(cert));
    info.issuerCommonName = commonName(X509_get_issuer_name(cert));
    // The serial is written in decimal, the form callers compare against a serial number chosen
    // earlier.
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
    char* dec = BN_bn2dec(bn);
    info.serialNumber = QString::fromLatin1(dec);
    OPENSSL_free(dec);
    BN_free(bn);
    info.notBefore = asnTime(X509_get0_notBefore(cert));
    info.notAfter = asnTime(X509_get0_notAfter(cert));
    return info;
}

// xmlNewTextChild escapes the text, so a "<" or "&" in a name is stored as a reference.
xmlNode* textChild(xmlNode* parent, xmlNs* ns, const char* name, const QString& text)
{
    return xmlNewTextChild(parent, ns, X(name), X(text.toUtf8()));
}

// xades:QualifyingProperties of the signature, inside its own ds:Object.
void addQualifyingProperties(xmlNode* object, xmlNs* ds, const CertificateInfo& cert, const QDateTime& signingTime,
                             const QByteArray& signatureId, const QByteArray& propertiesId,
                             const QByteArray& documentReferenceId)
{
    // The xades namespace is declared on QualifyingProperties itself, so it is in scope for every
    // element created below it.
    xmlNode* qp = xmlNewChild(object, nullptr, X("QualifyingProperties"), nullptr);
    xmlNs* xades = xmlNewNs(qp, X(kXadesNs), X("xades"));
    xmlSetNs(qp, xades);
    // Target points back at the ds:Signature Id, which ties these properties to this signature.
    xmlSetProp(qp, X("Target"), X("#" + signatureId));
    xmlNode* sp = xmlNewChild(qp, xades, X("SignedProperties"), nullptr);
    xmlSetProp(sp, X("Id"), X(propertiesId));
    xmlNode* ssp = xmlNewChild(sp, xades, X("SignedSignatureProperties"), nullptr);
    // Written in UTC with a trailing Z and whole seconds; verifyDeclaration reads it back with
    // Qt::ISODateWithMs.
    textChild(ssp, xades, "SigningTime", signingTime.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
    xmlNode* c = xmlNewChild(xmlNewChild(ssp, xades, X("SigningCertificate"), nullptr), xades, X("Cert"), nullptr);
    xmlNode* digest = xmlNewChild(c, xades, X("CertDigest"), nullptr);
    xmlSetProp(xmlNewChild(digest, ds, X("DigestMethod"), nullptr), X("Algorithm"), X(kSha256Uri));
    // SHA-256 of the certificate's DER, Base64-encoded; verifyDeclaration recomputes it from the
    // certificate the signature carries.
    textChild(digest, ds, "DigestValue",
              QString::fromLatin1(QCryptographicHash::hash(cert.der, QCryptographicHash::Sha256).toBase64()));
    xmlNode* issuerSerial = xmlNewChild(c, xades, X("IssuerSerial"), nullptr);
    // The issuer is the RFC 2253 text from nameText and the serial is in decimal, both as describe
    // produced them.
    textChild(issuerSerial, ds, "X509IssuerName", cert.issuer);
    textChild(issuerSerial, ds, "X509SerialNumber", cert.serialNumber);
    xmlNode* format = xmlNewChild(xmlNewChild(sp, xades, X("SignedDataObjectProperties"), nullptr), xades,
                                  X("DataObjectFormat"), nullptr);
    // ObjectReference names the Id of the document's ds:Reference, so the MIME type applies to the
    // signed declaration.
    xmlSetProp(format, X("ObjectReference"), X("#" + documentReferenceId));
    textChild(format, xades, "MimeType", QStringLiteral("text/xml"));
}

xmlNode* firstElement(xmlNode* n)
{
    // Skips text, comments and other non-element nodes; returns null when no element follows.
    while (n && n->type != XML_ELEMENT_NODE)
        n = n->next;
    return n;
}

bool is(xmlNode* n, const char* ns, const char* name)
{
    // Matches by namespace URI, not by prefix, so any prefix the signer chose is accepted.
    return n && n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, X(ns))
        && xmlStrEqual(n->name, X(name));
}

xmlNode* child(xmlNode* parent, const char* ns, const char* name)
{
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (is(c, ns, name))
            return c;
    return nullptr;
}

// The element a same-document reference "#id" points at.
xmlNode* referenced(xmlDoc* doc, const QString& uri)
{
    // Only same-document references are resolved. The "#" is stripped and the rest is looked up
    // among attributes registered as IDs, which xmlSecAddIDs does for Id attributes.
    if (!uri.startsWith(QLatin1Char('#')))
        return nullptr;
    xmlAttr* attr = xmlGetID(doc, X(uri.mid(1).toUtf8()));
    return attr ? attr->parent : nullptr;
}

} // namespace

bool readPkcs12Certificate(const QByteArray& pkcs12, const QByteArray& password, CertificateInfo* info,
                           QString* error)
{
    Pkcs12Parts parts;
    QString e;
    if (!openPkcs12(pkcs12, password, &parts, &e)) {
        if (error)
            *error = e;
        return false;
    }
    *info = describe(parts.cert);
    return true;
}

SignResult signDeclaration(const QByteArray& declaration, const QByteArray& pkcs12, const QByteArray& password,
                           const QDateTime& signingTime)
{
    SignResult result;
    if (!initialise(&result.error))
        return result;
    QString parseError;
    // The declaration is parsed first, so malformed input fails before the bundle is opened or a
    // password is tried.
    const xml::XmlDocument source = xml::XmlDocument::parse(declaration, &parseError);
    if (source.isNull())
        return failed(result, QStringLiteral("Dokument nie jest poprawnym dokumentem XML: ") + parseError);
    Pkcs12Parts parts;
    if (!openPkcs12(pkcs12, password, &parts, &result.error))
        return result;
    // The template signs with RSA-SHA256, so any other key type is refused here rather than
    // failing later inside xmlsec.
    if (EVP_PKEY_get_base_id(parts.key) != EVP_PKEY_RSA)
        return failed(result, QStringLiteral("Certyfikat nie ma klucza RSA, którego wymaga podpis dokumentu."));
    const CertificateInfo cert = describe(parts.cert);

    // One UUID suffix makes the three Ids unique to this signature, e.g. Signature_<uuid>,
    // SignedProperties_<uuid> and Reference1_<uuid>.
    const QByteArray suffix = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QByteArray signatureId = "Signature_" + suffix;
    const QByteArray propertiesId = "SignedProperties_" + suffix;
    const QByteArray documentReferenceId = "Reference1_" + suffix;
    // The document reference points at the ds:Object that carries the declaration, which is
    // created below with the same Id.
    const QByteArray documentUri = QByteArray("#") + kDocumentObjectId;

    DocPtr doc(xmlNewDoc(X("1.0")));
    // The signature is enveloping: ds:Signature is the root of a new document rather than being
    // inserted into the declaration. SignedInfo uses inclusive C14N and RSA-SHA256.
    xmlNode* signature = xmlSecTmplSignatureCreateNsPref(doc.get(), xmlSecTransformInclC14NId,
                                                         xmlSecTransformRsaSha256Id, X(signatureId), X("ds"));
    if (!signature)
        return failed(result, QStringLiteral("Nie można przygotować podpisu."));
    xmlDocSetRootElement(doc.get(), signature);
    xmlNode* docRef = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, X(documentReferenceId),
                                                      X(documentUri), nullptr);
    xmlSecTmplReferenceAddTransform(docRef, xmlSecTransformInclC14NId);
    // The properties reference carries the SignedProperties type, which verifyDeclaration uses to
    // tell it apart from the document reference.
    xmlNode* propRef = xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha256Id, nullptr,
                                                       X("#" + propertiesId), X(kSignedPropertiesType));
    xmlSecTmplReferenceAddTransform(propRef, xmlSecTransformInclC14NId);
    // Adds an empty X509Data/X509Certificate node that xmlsec fills with the signer's certificate
    // while signing.
    xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr)));
    // The ds namespace declared by the template is looked up so the XAdES digest elements can
    // share it.
    xmlNs* ds = xmlSearchNsByHref(doc.get(), signature, X(kDsNs));
    addQualifyingProperties(xmlSecTmplSignatureAddObject(signature, nullptr, nullptr, nullptr), ds, cert, signingTime,
                            signatureId, propertiesId, documentReferenceId);
    xmlNode* object = xmlSecTmplSignatureAddObject(signature, X(kDocumentObjectId), X("text/xml"), nullptr);
    // The declaration goes in whole, its own namespace declarations with it.
    xmlNode* copy = xmlDocCopyNode(xmlDocGetRootElement(source.raw()), doc.get(), 1);
    // The recursive copy belongs to doc, so nothing in the signature points into source.
    xmlAddChild(object, copy);
    const xmlChar* ids[] = {X("Id"), nullptr};
    // Registers every Id attribute under signature as an ID, so the "#..." references resolve when
    // xmlsec computes the digests; it must follow the creation of all nodes.
    xmlSecAddIDs(doc.get(), signature, ids);

    // Key and certificate for xmlsec; it frees them with the key.
    xmlSecKeyDataPtr keyData = xmlSecOpenSSLEvpKeyAdopt(parts.key);
    if (!keyData)
        return failed(result, QStringLiteral("Nie można użyć klucza certyfikatu."));
    // xmlsec now owns the key; clearing the field keeps Pkcs12Parts from freeing it again.
    parts.key = nullptr;
    xmlSecKeyPtr key = xmlSecKeyCreate();
    xmlSecKeyDataPtr x509 = xmlSecKeyDataCreate(xmlSecOpenSSLKeyDataX509Id);
    bool ok = key && x509 && xmlSecKeySetValue(key, keyData) >= 0;
    // If the key could not take keyData, keyData is still this code's to free; once it is set, it
    // is destroyed along with key.
    if (!ok)
        xmlSecKeyDataDestroy(keyData);
    // Each adopt call takes its own duplicate: one as the key certificate, one for the certificate
    // list written into X509Data.
    ok = ok && xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, X509_dup(parts.cert)) >= 0
        && xmlSecOpenSSLKeyDataX509AdoptCert(x509, X509_dup(parts.cert)) >= 0 && xmlSecKeyAdoptData(key, x509) >= 0;
    if (!ok) {
        if (x509)
            xmlSecKeyDataDestroy(x509);
        if (key)
            xmlSecKeyDestroy(key);
        result.error = QStringLiteral("Nie można użyć klucza certyfikatu.");
        return result;
    }

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = key; // destroyed with the context
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    // xmlsec computes both reference digests, signs SignedInfo and fills X509Data, all in place in
    // doc.
    const int rc = xmlSecDSigCtxSign(ctx, signature);
    xmlSecDSigCtxDestroy(ctx);
    if (rc < 0)
        return failed(result, QStringLiteral("Podpisywanie dokumentu nie powiodło się."));
    result.signedXml = DumpDocument(doc.get(), false);
    result.ok = true;
    return result;
}

VerifyResult verifyDeclaration(const QByteArray& signedXml, const QList<QByteArray>& trustedCertificates)
{
    VerifyResult result;
    if (!initialise(&result.error))
        return result;
    QString parseError;
    xml::XmlDocument parsed = xml::XmlDocument::parse(signedXml, &parseError);
    if (parsed.isNull())
        return failed(result, QStringLiteral("Podpisany dokument nie jest poprawnym dokumentem XML: ") + parseError);
    xmlDoc* doc = parsed.raw();
    // Only a signature that is the document root is accepted, which is the shape signDeclaration
    // writes.
    xmlNode* signature = xmlDocGetRootElement(doc);
    if (!is(signature, kDsNs, "Signature"))
        return failed(result, QStringLiteral("Dokument nie jest podpisem XAdES (brak ds:Signature)."));
    const xmlChar* ids[] = {X("Id"), nullptr};
    // Id attributes must be registered before verification, or the "#..." references would find
    // nothing.
    xmlSecAddIDs(doc, signature, ids);

    xmlSecKeysMngrPtr manager = xmlSecKeysMngrCreate();
    if (!manager || xmlSecCryptoAppDefaultKeysMngrInit(manager) < 0) {
        if (manager)
            xmlSecKeysMngrDestroy(manager);
        result.error = QStringLiteral("Nie można przygotować sprawdzania podpisu.");
        return result;
    }
    for (const QByteArray& trusted : trustedCertificates) {
        // A certificate containing a PEM header is loaded as PEM; anything else is loaded as DER.
        const bool pem = trusted.contains("-----BEGIN");
        xmlSecCryptoAppKeysMngrCertLoadMemory(manager, reinterpret_cast<const xmlSecByte*>(trusted.constData()),
                                              static_cast<xmlSecSize>(trusted.size()),
                                              pem ? xmlSecKeyDataFormatPem : xmlSecKeyDataFormatDer,
                                              xmlSecKeyDataTypeTrusted);
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(manager);
    // Only references inside this document; nothing is fetched from elsewhere.
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData, (xmlSecPtr)xmlSecKeyDataX509Id);
    // With no trusted certificates, the signer's chain is not validated; only the signature and
    // the certificate it carries are checked.
    if (trustedCertificates.isEmpty())
        ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
    const int rc = xmlSecDSigCtxVerify(ctx, signature);
    // Both a non-negative return code and a succeeded status are required, because xmlsec returns
    // 0 with a non-succeeded status when the signature does not match.
    const bool signatureValid = rc >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    X509* signer = nullptr;
    if (signatureValid && ctx->signKey) {
        xmlSecKeyDataPtr x509 = xmlSecKeyGetData(ctx->signKey, xmlSecOpenSSLKeyDataX509Id);
        if (x509 && xmlSecOpenSSLKeyDataX509GetKeyCert(x509))
            signer = X509_dup(xmlSecOpenSSLKeyDataX509GetKeyCert(x509));
    }
    xmlSecDSigCtxDestroy(ctx);
    xmlSecKeysMngrDestroy(manager);
    if (!signatureValid)
        return failed(result, QStringLiteral("Podpis dokumentu jest nieprawidłowy albo dokument został zmieniony."));
    if (!signer)
        return failed(result, QStringLiteral("Podpis nie zawiera certyfikatu podpisującego."));
    result.certificate = describe(signer);
    X509_free(signer);

    // What the signature covers: the declaration's object and the signed properties.
    xmlNode* signedInfo = child(signature, kDsNs, "SignedInfo");
    xmlNode* declaration = nullptr;
    xmlNode* properties = nullptr;
    for (xmlNode* ref = signedInfo ? signedInfo->children : nullptr; ref; ref = ref->next) {
        if (!is(ref, kDsNs, "Reference"))
            continue;
        const QString uri = property(ref, "URI"), type = property(ref, "Type");
        xmlNode* target = referenced(doc, uri);
        // A SignedProperties-typed reference counts only when it reaches xades:SignedProperties
        // inside QualifyingProperties inside a ds:Object that is a direct child of this signature.
        // Any other reference counts as the document only when it targets such a ds:Object.
        if (type == QLatin1String(kSignedPropertiesType)) {
            // Only the properties of this signature count: QualifyingProperties in an
            // object of its own.
            xmlNode* qp = target ? target->parent : nullptr;
            if (is(target, kXadesNs, "SignedProperties") && is(qp, kXadesNs, "QualifyingProperties")
                && is(qp->parent, kDsNs, "Object") && qp->parent->parent == signature)
                properties = target;
        } else if (is(target, kDsNs, "Object") && target->parent == signature) {
            xmlNode* element = firstElement(target->children);
            // The object must hold exactly one element; an object with two top-level elements is
            // not taken as the declaration.
            if (element && !firstElement(element->next))
                declaration = element;
        }
    }
    if (!declaration)
        return failed(result, QStringLiteral("Podpis nie obejmuje podpisanego dokumentu."));
    if (!properties)
        return failed(result, QStringLiteral("Podpis nie obejmuje właściwości podpisu (XAdES)."));
    xmlNode* ssp = child(properties, kXadesNs, "SignedSignatureProperties");
    // An unparsable time gives an invalid QDateTime without failing verification.
    result.signingTime = QDateTime::fromString(nodeText(child(ssp, kXadesNs, "SigningTime")).trimmed(), Qt::ISODateWithMs);
    xmlNode* certNode = child(child(ssp, kXadesNs, "SigningCertificate"), kXadesNs, "Cert");
    xmlNode* certDigest = child(certNode, kXadesNs, "CertDigest");
    xmlNode* method = child(certDigest, kDsNs, "DigestMethod");
    const QString algorithm = property(method, "Algorithm");
    const QByteArray expected =
        QByteArray::fromBase64(nodeText(child(certDigest, kDsNs, "DigestValue")).trimmed().toLatin1());
    QByteArray actual;
    // Only SHA-256 and SHA-1 digests are recomputed; any other algorithm leaves actual empty,
    // which fails the check below.
    if (algorithm == QLatin1String(kSha256Uri))
        actual = QCryptographicHash::hash(result.certificate.der, QCryptographicHash::Sha256);
    else if (algorithm == QLatin1String(kSha1Uri))
        actual = QCryptographicHash::hash(result.certificate.der, QCryptographicHash::Sha1);
    const QString serial =
        nodeText(child(child(certNode, kXadesNs, "IssuerSerial"), kDsNs, "X509SerialNumber")).trimmed();
    // The IssuerSerial number is compared as decimal text with the signer's serial, so the
    // properties must name the certificate that actually verified.
    if (actual.isEmpty() || actual != expected || serial != result.certificate.serialNumber)
        return failed(result, QStringLiteral("Właściwość SigningCertificate nie wskazuje certyfikatu podpisu."));

    // The declaration is copied into a new document so the returned bytes hold it alone, without
    // the signature around it.
    DocPtr out(xmlNewDoc(X("1.0")));
    xmlDocSetRootElement(out.get(), xmlDocCopyNode(declaration, out.get(), 1));
    result.declaration = DumpDocument(out.get(), false);
    result.valid = true;
    return result;
}

QByteArray toSingleLine(const QByteArray& xml)
{
    // Walk the serialised text: line feeds in character data become "&#10;";
    // those outside the root element (after the XML declaration) are dropped.
    QByteArray out;
    out.reserve(xml.size() + 64);
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = xml.size();
    // Copies from i up to and including the next end marker, or to the end of input when there is
    // none, and moves i past it.
    auto copyUntil = [&](const char* end) {
        const qsizetype stop = xml.indexOf(end, i);
        const qsizetype to = stop < 0 ? n : stop + qsizetype(qstrlen(end));
        out += xml.mid(i, to - i);
        i = to;
    };
    while (i < n) {
        const char c = xml[i];
        if (c == '<') {
            // Comments, CDATA sections and processing instructions are copied verbatim, line feeds
            // included, and do not change depth.
            if (xml.mid(i, 4) == "<!--")
                copyUntil("-->");
            else if (xml.mid(i, 9) == "<![CDATA[")
                copyUntil("]]>");
            else if (xml.mid(i, 2) == "<?")
                copyUntil("?>");
            else {
                const bool closing = xml.mid(i, 2) == "</";
                const qsizetype start = i;
                copyUntil(">");
                // A self-closing tag leaves depth alone, and so does a lone "<" at the end of
                // input (i - start == 1). For example, "<a>", "<b/>" and "</a>" take depth to 1, 1
                // and 0.
                const bool empty = out.endsWith("/>");
                if (closing)
                    --depth;
                else if (!empty && i - start > 1)
                    ++depth;
            }
            continue;
        }
        // Example: "<?xml?>\n<a>x\ny</a>\n" gives "<?xml?><a>x&#10;y</a>", since only the line
        // feed between x and y lies inside the root. Line feeds inside a tag, between attributes,
        // are copied along with the tag.
        if (c == '\n') {
            if (depth > 0)
                out += "&#10;";
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

} // namespace zen::xmlsign
