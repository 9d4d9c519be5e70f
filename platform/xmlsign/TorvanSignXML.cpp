/*
 * Provides library-style entry points for signing an XML file into another file and for choosing a
 * certificate; each returns SignOk, SignNoCertificate or SignFailed. withBundle asks the provider
 * for a certificate file and its password, reads the file, and runs the given operation while a
 * PasswordGuard holds the password. Signing goes through signDeclaration and writes the result on
 * a single line.
 */
#include "TorvanSignXML.h"

#include "XadesSigner.h"

#include <QFile>
#include <QSaveFile>

namespace zen::xmlsign {

namespace {

bool readFile(const QString& path, QByteArray* data, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Nie można odczytać pliku %1: %2").arg(path, f.errorString());
        return false;
    }
    *data = f.readAll();
    return true;
}

// Asks for the bundle and its password; the password lives only in this call.
int withBundle(CertificateProvider& provider, const QString& serialNumber, QString* error,
               const std::function<int(const QByteArray& bundle, const QByteArray& password)>& use)
{
    const QString file = provider.chooseCertificateFile(serialNumber);
    // An empty file name means the user gave up, which is reported as SignNoCertificate rather
    // than as a failure; a refused password prompt is reported the same way.
    if (file.isEmpty())
        return SignNoCertificate;
    QByteArray bundle;
    if (!readFile(file, &bundle, error))
        return SignFailed;
    QByteArray password;
    PasswordGuard guard(password);
    if (!provider.askPassword(file, password))
        return SignNoCertificate;
    return use(bundle, password);
}

} // namespace

int CheckMinFrameworkInstalled() { return 0; }

int DoSignXMLFile(const QString& inputPath, const QString& outputPath, CertificateProvider& provider, QString* error)
{
    return DoSignXMLFile_WithSerial(inputPath, outputPath, {}, provider, error);
}

int DoSignXMLFile_WithSerial(const QString& inputPath, const QString& outputPath, const QString& serialNumber,
                             CertificateProvider& provider, QString* error)
{
    QByteArray document;
    if (!readFile(inputPath, &document, error))
        return SignFailed;
    // The document is read before the user is asked anything, so a missing input file fails
    // without a prompt.
    return withBundle(provider, serialNumber, error, [&](const QByteArray& bundle, const QByteArray& password) {
        // With a serial number the bundle is opened twice: once here to compare the decimal
        // serial, and again inside signDeclaration.
        if (!serialNumber.isEmpty()) {
            CertificateInfo info;
            if (!readPkcs12Certificate(bundle, password, &info, error))
                return SignFailed;
            if (info.serialNumber != serialNumber) {
                if (error)
                    *error = QStringLiteral("Wybrany plik nie zawiera certyfikatu o numerze seryjnym %1.").arg(serialNumber);
                return SignFailed;
            }
        }
        const SignResult r = signDeclaration(document, bundle, password);
        if (!r.ok) {
            if (error)
                *error = r.error;
            return SignFailed;
        }
        // QSaveFile replaces outputPath only on commit, so a failed write leaves any existing
        // output as it was.
        QSaveFile out(outputPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(toSingleLine(r.signedXml)) < 0 || !out.commit()) {
            if (error)
                *error = QStringLiteral("Nie można zapisać pliku %1: %2").arg(outputPath, out.errorString());
            return SignFailed;
        }
        return SignOk;
    });
}

QString SelectX509Certificate(CertificateProvider& provider, QString* error)
{
    QString description;
    // The result code is not needed, because description stays empty on cancel and on every
    // failure.
    withBundle(provider, {}, error, [&](const QByteArray& bundle, const QByteArray& password) {
        CertificateInfo info;
        if (!readPkcs12Certificate(bundle, password, &info, error))
            return SignFailed;
        // "#" separates the parts, so it must not appear inside them.
        auto part = [](QString s) { return s.replace(QLatin1Char('#'), QLatin1Char(' ')); };
        description = info.serialNumber + QLatin1Char('#') + part(info.commonName.isEmpty() ? info.subject : info.commonName)
            + QLatin1Char('#') + part(info.issuerCommonName.isEmpty() ? info.issuer : info.issuerCommonName);
        return SignOk;
    });
    return description;
}

} // namespace zen::xmlsign
