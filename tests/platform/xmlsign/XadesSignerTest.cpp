// XAdES-BES signing and verification with certificates made by openssl.
#include "DoctypeDocuments.h"
#include "TEC2XMLDSIG.h"
#include "TestPki.h"
#include "TorvanSignXML.h"
#include "XadesSigner.h"
#include "XmlDom.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using namespace zen::xmlsign;
using zen::test::TestPki;
using zen::xml::XmlDocument;

namespace {

// Password of every test bundle; it contains a non-ASCII letter and is passed on as UTF-8 bytes.
const QByteArray kPassword = "tajne hasło";

// A declaration with what canonicalisation cares about: several namespaces,
// attributes out of order, a line break and non-ASCII text.
const QByteArray kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/11/23/4974/\" "
    "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/\">"
    "<Naglowek><KodFormularza wersjaSchemy=\"1-0E\" kodSystemowy=\"PIT-37 (24)\">PIT-37</KodFormularza>"
    "<KodUrzedu>1471</KodUrzedu></Naglowek>"
    "<Podmiot1><etd:OsobaFizyczna><etd:Nazwisko>Żółć-Łęcka</etd:Nazwisko></etd:OsobaFizyczna></Podmiot1>"
    "<PozycjeSzczegolowe><P_29>12345.67</P_29><P_120>uwagi\nw dwóch wierszach</P_120></PozycjeSzczegolowe>"
    "</Deklaracja>";

// Created in SetUpTestSuite and deleted in TearDownTestSuite; bundle() and the tests reach the
// generated files through it.
TestPki* pki = nullptr;

// E.g. bundle("self") returns the bytes of self.p12 in the PKI directory.
QByteArray bundle(const QString& name) { return TestPki::readFile(pki->path(name + ".p12")); }

// Inclusive C14N 1.0 of the parsed document, so documents compare equal despite differences in
// attribute order or quoting.
QByteArray canonical(const QByteArray& xml)
{
    return XmlDocument::parse(xml).canonical(XmlDocument::C14n::Inclusive10);
}

const QMap<QString, QString> kNs{{QStringLiteral("ds"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#")},
                                 {QStringLiteral("xades"), QStringLiteral("http://uri.etsi.org/01903/v1.3.2#")},
                                 {QStringLiteral("d"), QStringLiteral("http://crd.gov.pl/wzor/2017/11/23/4974/")}};

// Stands in for the user: it answers the certificate choice with file and the password prompt with
// password, and records the serial asked for and the number of prompts.
class FakeProvider : public CertificateProvider {
public:
    QString file;
    QByteArray password;
    bool cancelPassword = false;
    int passwordRequests = 0;
    QString lastSerial;

    QString chooseCertificateFile(const QString& serial) override
    {
        lastSerial = serial;
        return file;
    }
    // Returning false means the prompt was cancelled; out is filled either way.
    bool askPassword(const QString&, QByteArray& out) override
    {
        ++passwordRequests;
        out = password;
        return !cancelPassword;
    }
};

class XadesSignerTest : public ::testing::Test {
protected:
    // Builds the PKI once per suite: a self-signed signer, two authorities and a signer issued by
    // ca. It then signs the declaration once with the self bundle at a fixed UTC signing time.
    static void SetUpTestSuite()
    {
        pki = new TestPki;
        ASSERT_TRUE(pki->makeSigner(QStringLiteral("self"), QStringLiteral("Jan Testowy"), kPassword)) << qPrintable(pki->error());
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("ca"), QStringLiteral("Test Qualified CA"))) << qPrintable(pki->error());
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("other"), QStringLiteral("Unrelated CA"))) << qPrintable(pki->error());
        ASSERT_TRUE(pki->makeSigner(QStringLiteral("issued"), QStringLiteral("Anna Testowa"), kPassword,
                                    QStringLiteral("ca")))
            << qPrintable(pki->error());
        // Kept on the heap so the tests share one signature instead of signing again each time.
        signedSelf = new SignResult(signDeclaration(kDeclaration, bundle(QStringLiteral("self")), kPassword,
                                                    QDateTime(QDate(2018, 4, 30), QTime(23, 59, 1), Qt::UTC)));
    }
    static void TearDownTestSuite()
    {
        delete signedSelf;
        delete pki;
        // Reset so that bundle() cannot reach a deleted object after the suite.
        pki = nullptr;
    }
    static SignResult* signedSelf;
};
SignResult* XadesSignerTest::signedSelf = nullptr;

TEST_F(XadesSignerTest, SignedDeclarationVerifiesAndGivesBackTheSameDeclaration)
{
    ASSERT_TRUE(signedSelf->ok) << qPrintable(signedSelf->error);
    const VerifyResult v = verifyDeclaration(signedSelf->signedXml);
    ASSERT_TRUE(v.valid) << qPrintable(v.error);
    // The declaration taken back out of the signature is compared in canonical form, since its
    // serialisation may differ.
    EXPECT_EQ(canonical(v.declaration), canonical(kDeclaration));
    EXPECT_EQ(v.certificate.commonName, QStringLiteral("Jan Testowy"));
    EXPECT_EQ(v.signingTime, QDateTime(QDate(2018, 4, 30), QTime(23, 59, 1), Qt::UTC));
}

TEST_F(XadesSignerTest, SignatureHasTheFormTheGatewayExpects)
{
    const XmlDocument doc = XmlDocument::parse(signedSelf->signedXml);
    ASSERT_FALSE(doc.isNull());
    // value wraps an XPath in string() to get its text; count returns the number of matching
    // nodes.
    auto value = [&](const QString& xpath) { return doc.selectString(QStringLiteral("string(") + xpath + ")", kNs); };
    auto count = [&](const QString& xpath) { return doc.select(xpath, kNs).size(); };

    EXPECT_EQ(value("/ds:Signature/ds:SignedInfo/ds:CanonicalizationMethod/@Algorithm"),
              QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    EXPECT_EQ(value("/ds:Signature/ds:SignedInfo/ds:SignatureMethod/@Algorithm"),
              QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
    // Two references, one to the declaration object and one to the signed properties, both with
    // SHA-256 digests.
    EXPECT_EQ(count("/ds:Signature/ds:SignedInfo/ds:Reference"), 2);
    EXPECT_EQ(count("/ds:Signature/ds:SignedInfo/ds:Reference/ds:DigestMethod"
                    "[@Algorithm='http://www.w3.org/2001/04/xmlenc#sha256']"),
              2);
    // The declaration sits whole in the object "Dokument", which the first reference covers.
    EXPECT_EQ(value("/ds:Signature/ds:SignedInfo/ds:Reference[1]/@URI"), QStringLiteral("#Dokument"));
    EXPECT_EQ(count("/ds:Signature/ds:Object[@Id='Dokument']/d:Deklaracja/d:Naglowek"), 1);
    // The signed properties are referenced by their Id with the XAdES type.
    const QString propertiesId = value("//xades:SignedProperties/@Id");
    EXPECT_FALSE(propertiesId.isEmpty());
    EXPECT_EQ(value("/ds:Signature/ds:SignedInfo/ds:Reference[@Type='http://uri.etsi.org/01903#SignedProperties']/@URI"),
              QLatin1Char('#') + propertiesId);
    // QualifyingProperties must point back at the Signature's own Id.
    EXPECT_EQ(value("//xades:QualifyingProperties/@Target"), QLatin1Char('#') + value("/ds:Signature/@Id"));
    // The signing time is written in UTC with the Z suffix.
    EXPECT_EQ(value("//xades:SigningTime"), QStringLiteral("2018-04-30T23:59:01Z"));

    // KeyInfo carries the certificate that SigningCertificate names by digest and serial number.
    const QByteArray der =
        QByteArray::fromBase64(value("/ds:Signature/ds:KeyInfo/ds:X509Data/ds:X509Certificate").toLatin1());
    CertificateInfo info;
    ASSERT_TRUE(readPkcs12Certificate(bundle(QStringLiteral("self")), kPassword, &info, nullptr));
    // The certificate in KeyInfo must equal the bundle's; its SHA-256 must be CertDigest, and
    // IssuerSerial must hold its serial. A self-signed issuer name is the signer's own.
    EXPECT_EQ(der, info.der);
    EXPECT_EQ(QByteArray::fromBase64(value("//xades:CertDigest/ds:DigestValue").toLatin1()),
              QCryptographicHash::hash(der, QCryptographicHash::Sha256));
    EXPECT_EQ(value("//xades:IssuerSerial/ds:X509SerialNumber"), info.serialNumber);
    EXPECT_TRUE(value("//xades:IssuerSerial/ds:X509IssuerName").contains(QStringLiteral("CN=Jan Testowy")));
}

// Recomputes what a verifier elsewhere computes: each reference's digest over
// the C14N form of its element, and the RSA-SHA256 value over the C14N form of
// SignedInfo, checked by the openssl command.
TEST_F(XadesSignerTest, DigestsAndSignatureValueFollowTheStandardAlgorithms)
{
    const XmlDocument doc = XmlDocument::parse(signedSelf->signedXml);
    const QList<zen::xml::XmlElement> refs = doc.select(QStringLiteral("/ds:Signature/ds:SignedInfo/ds:Reference"), kNs);
    ASSERT_EQ(refs.size(), 2);
    for (const zen::xml::XmlElement& ref : refs) {
        // URI has the form "#Id"; mid(1) drops the '#'.
        const QString id = ref.attribute(QStringLiteral("URI")).mid(1);
        SCOPED_TRACE(qPrintable(id));
        // Without a namespace map, this matches any element with an unprefixed Id attribute;
        // exactly one may carry it.
        const QList<zen::xml::XmlElement> target = doc.select(QStringLiteral("//*[@Id='%1']").arg(id));
        ASSERT_EQ(target.size(), 1);
        // The digest covers the inclusive C14N of the target element alone and must equal the
        // DigestValue read relative to ref.
        const QByteArray digest = QCryptographicHash::hash(
            doc.canonical(XmlDocument::C14n::Inclusive10, false, target.first()), QCryptographicHash::Sha256);
        EXPECT_EQ(QString::fromLatin1(digest.toBase64()),
                  doc.selectString(QStringLiteral("string(ds:DigestValue)"), kNs, ref));
    }

    const zen::xml::XmlElement signedInfo = doc.select(QStringLiteral("/ds:Signature/ds:SignedInfo"), kNs).value(0);
    const auto base64 = [&](const char* xpath) {
        return doc.selectString(QStringLiteral("string(%1)").arg(QLatin1String(xpath)), kNs).toLatin1();
    };
    // Writes the canonical SignedInfo, the raw signature and the certificate to files, so the
    // openssl command checks RSA-SHA256 apart from the code under test.
    ASSERT_TRUE(pki->writeFile(QStringLiteral("signedinfo.c14n"),
                               doc.canonical(XmlDocument::C14n::Inclusive10, false, signedInfo)));
    ASSERT_TRUE(pki->writeFile(QStringLiteral("signature.bin"), QByteArray::fromBase64(base64("//ds:SignatureValue"))));
    ASSERT_TRUE(pki->writeFile(QStringLiteral("signer.der"), QByteArray::fromBase64(base64("//ds:X509Certificate"))));
    ASSERT_TRUE(pki->openssl({"x509", "-inform", "DER", "-in", "signer.der", "-pubkey", "-noout", "-out", "signer.pub"}))
        << qPrintable(pki->error());
    // openssl dgst -verify succeeds only if the signature matches the SHA-256 of the file under
    // the signer's public key.
    EXPECT_TRUE(pki->openssl({"dgst", "-sha256", "-verify", "signer.pub", "-signature", "signature.bin",
                              "signedinfo.c14n"}))
        << qPrintable(pki->error());
}

TEST_F(XadesSignerTest, OneChangedByteBreaksVerification)
{
    struct Case {
        const char* where;
        const char* find;   // text found in the signed document
        int offset;         // byte within it to change
    };
    const Case cases[] = {
        {"declaration amount", "12345.67", 0},
        {"declaration name", "Łęcka", 4},
        {"signing time", "2018-04-30T23:59:01Z", 3},
        {"certificate serial", "<ds:X509SerialNumber>", 22},
        {"signature value", "<ds:SignatureValue>", 25},
        {"document digest", "<ds:DigestValue>", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        QByteArray changed = signedSelf->signedXml;
        // The offset counts bytes from the start of find: "<ds:X509SerialNumber>" is 21 bytes, so
        // offset 22 is the serial's second character; in "Łęcka" the first two letters take two
        // bytes each, so offset 4 is 'c'.
        const qsizetype at = changed.indexOf(c.find);
        ASSERT_GE(at, 0);
        char& b = changed[at + c.offset];
        // Always gives a different byte: 'A' or '1' become 'B', other digits become '1' and
        // anything else 'A', e.g. '8' becomes '1' and 'c' becomes 'A'.
        b = (b == 'A' || b == '1') ? 'B' : (QChar::isDigit(b) ? '1' : 'A');
        const VerifyResult v = verifyDeclaration(changed);
        EXPECT_FALSE(v.valid);
        EXPECT_FALSE(v.error.isEmpty());
    }
}

TEST_F(XadesSignerTest, ChainIsCheckedAgainstTrustedAuthorities)
{
    const SignResult s = signDeclaration(kDeclaration, bundle(QStringLiteral("issued")), kPassword);
    ASSERT_TRUE(s.ok) << qPrintable(s.error);
    const QByteArray ca = TestPki::readFile(pki->path(QStringLiteral("ca.crt")));
    const QByteArray other = TestPki::readFile(pki->path(QStringLiteral("other.crt")));
    // The issued signer's chain ends at ca, so only {ca} accepts it, and ca does not accept the
    // self-signed signature.
    EXPECT_TRUE(verifyDeclaration(s.signedXml, {ca}).valid);
    EXPECT_FALSE(verifyDeclaration(s.signedXml, {other}).valid);
    EXPECT_FALSE(verifyDeclaration(signedSelf->signedXml, {ca}).valid);
}

TEST_F(XadesSignerTest, RefusesWhatCannotBeSigned)
{
    struct Case {
        const char* name;
        QByteArray document, pkcs12, password;
        const char* errorPart;
    };
    // Each failure must name its cause in the error: the password, the PKCS#12 format or XML.
    const Case cases[] = {
        {"wrong password", kDeclaration, bundle(QStringLiteral("self")), "inne", "hasło"},
        {"not a bundle", kDeclaration, "not a PKCS#12 file", kPassword, "PKCS#12"},
        {"not XML", "<Deklaracja>", bundle(QStringLiteral("self")), kPassword, "XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SignResult r = signDeclaration(c.document, c.pkcs12, c.password);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.signedXml.isEmpty());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.errorPart))) << qPrintable(r.error);
        // The password given must never appear in the error text.
        EXPECT_FALSE(r.error.contains(QString::fromUtf8(c.password)));
    }
    EXPECT_FALSE(verifyDeclaration(kDeclaration).valid); // no signature at all
}

// Signed documents to check (receipts among them) and declarations to sign
// that declare a document type are refused at the declaration, with the
// reason, however far their entities would expand.
TEST_F(XadesSignerTest, DocumentTypeDeclarationsAreRefused)
{
    // For each document from DoctypeDocuments, both verifying and signing must fail with an error
    // that names DOCTYPE.
    for (const auto& [what, xml] : zen::test::DoctypeDocuments("Deklaracja")) {
        SCOPED_TRACE(what);
        const VerifyResult v = verifyDeclaration(xml);
        EXPECT_FALSE(v.valid);
        EXPECT_TRUE(v.error.contains(QStringLiteral("DOCTYPE"))) << qPrintable(v.error);
        const SignResult s = signDeclaration(xml, bundle(QStringLiteral("self")), kPassword);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.error.contains(QStringLiteral("DOCTYPE"))) << qPrintable(s.error);
    }
}

TEST_F(XadesSignerTest, SingleLineFormKeepsTheCanonicalForm)
{
    // No line break may remain while the canonical form stays equal, so the line break inside
    // P_120's text must come out as a character reference.
    const QByteArray line = toSingleLine(signedSelf->signedXml);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_EQ(canonical(line), canonical(signedSelf->signedXml));
    EXPECT_TRUE(verifyDeclaration(line).valid);
}

TEST_F(XadesSignerTest, ControlSignsWithTheChosenCertificate)
{
    FakeProvider provider;
    provider.file = pki->path(QStringLiteral("self.p12"));
    provider.password = kPassword;
    // LoadDocument and Sign take the number 1; Status, LastError and SignedDocument report on the
    // latest Sign.
    TEC2XMLDSIG control(provider);
    control.LoadDocument(1, kDeclaration);
    control.Sign(1);
    ASSERT_EQ(control.Status(), TEC2XMLDSIG::StatusSigned) << qPrintable(control.LastError());
    EXPECT_TRUE(verifyDeclaration(control.SignedDocument()).valid);

    struct Case {
        const char* name;
        QString file;
        QByteArray password;
        bool cancelPassword;
        int status;
    };
    // No file or a cancelled prompt gives StatusCancelled, and a wrong password or missing file
    // gives StatusFailed. Each must leave SignedDocument empty even after an earlier successful
    // Sign on the same control.
    const Case cases[] = {
        {"no certificate chosen", QString(), kPassword, false, TEC2XMLDSIG::StatusCancelled},
        {"password not given", pki->path(QStringLiteral("self.p12")), kPassword, true, TEC2XMLDSIG::StatusCancelled},
        {"wrong password", pki->path(QStringLiteral("self.p12")), "zle", false, TEC2XMLDSIG::StatusFailed},
        {"missing file", pki->path(QStringLiteral("none.p12")), kPassword, false, TEC2XMLDSIG::StatusFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.file = c.file;
        provider.password = c.password;
        provider.cancelPassword = c.cancelPassword;
        control.Sign(1);
        EXPECT_EQ(control.Status(), c.status);
        EXPECT_TRUE(control.SignedDocument().isEmpty());
    }
}

TEST_F(XadesSignerTest, LibraryWritesTheSignedDocumentOnItsFirstLine)
{
    const QString in = pki->path(QStringLiteral("tmp.xml")), out = pki->path(QStringLiteral("tmp2.xml"));
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kDeclaration);
    f.close();
    FakeProvider provider;
    provider.file = pki->path(QStringLiteral("issued.p12"));
    provider.password = kPassword;

    EXPECT_EQ(CheckMinFrameworkInstalled(), 0);
    // Signs the file with the issued bundle; the output must be a single line that verifies.
    ASSERT_EQ(DoSignXMLFile(in, out, provider), SignOk);
    const QByteArray written = TestPki::readFile(out);
    EXPECT_FALSE(written.contains('\n'));
    const VerifyResult v = verifyDeclaration(written);
    ASSERT_TRUE(v.valid) << qPrintable(v.error);
    EXPECT_EQ(canonical(v.declaration), canonical(kDeclaration));

    // Choosing a certificate gives its serial number and two descriptions.
    const QStringList parts = SelectX509Certificate(provider).split(QLatin1Char('#'));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], v.certificate.serialNumber);
    EXPECT_EQ(parts[1], QStringLiteral("Anna Testowa"));
    EXPECT_EQ(parts[2], QStringLiteral("Test Qualified CA"));

    // Signing by serial passes the serial on to chooseCertificateFile; with the same bundle
    // offered, the serial "1" fails and fills error.
    EXPECT_EQ(DoSignXMLFile_WithSerial(in, out, parts[0], provider), SignOk);
    EXPECT_EQ(provider.lastSerial, parts[0]);
    QString error;
    EXPECT_EQ(DoSignXMLFile_WithSerial(in, out, QStringLiteral("1"), provider, &error), SignFailed);
    EXPECT_FALSE(error.isEmpty());

    const int asked = provider.passwordRequests;
    // With no file chosen, signing gives SignNoCertificate, certificate choice returns empty, and
    // no password is ever asked for.
    provider.file.clear();
    EXPECT_EQ(DoSignXMLFile(in, out, provider), SignNoCertificate);
    EXPECT_TRUE(SelectX509Certificate(provider).isEmpty());
    EXPECT_EQ(provider.passwordRequests, asked); // nothing asked without a certificate
}

TEST(PasswordGuardTest, WipesThePasswordAfterUse)
{
    QByteArray password = "sekret";
    // The guard empties password when it leaves scope, yet this copy, made earlier and sharing
    // data with it, must keep its content.
    const QByteArray shared = password; // an implicitly shared copy elsewhere stays intact
    {
        PasswordGuard guard(password);
        EXPECT_EQ(password, QByteArray("sekret"));
    }
    EXPECT_TRUE(password.isEmpty());
    EXPECT_EQ(shared, QByteArray("sekret"));
}

} // namespace
