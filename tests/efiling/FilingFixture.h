#pragma once
// What the filing tests share: a private database of the program with one
// stored return, the program's services over it, two stand-in gateways on
// 127.0.0.1 (production and test) named by the settings table, and a test
// signer's PKCS#12 bundle.
#include "CertificateProvider.h"
#include "StandInGateway.h"
#include "TestPki.h"
#include "TestServices.h"
#include "dmBazaDanych_U.h"

#include <QTemporaryDir>
#include <memory>

namespace zen::test {

// Answers the certificate questions with the test bundle and its password,
// and counts them.
class FixedCertificate : public xmlsign::CertificateProvider {
public:
    QString file;
    QByteArray password;
    int passwordQuestions = 0;
    QString chooseCertificateFile(const QString&) override { return file; }
    bool askPassword(const QString&, QByteArray& out) override
    {
        ++passwordQuestions;
        out = password;
        return !password.isEmpty();
    }
};

class FilingFixture {
public:
    FilingFixture();
    ~FilingFixture();

    // Empty when everything started; otherwise what failed.
    QString error;

    QTemporaryDir folder;
    TdmBazaDanych database{folder.path()};
    std::unique_ptr<TestServices> services;
    std::unique_ptr<TestPki> pki;
    std::unique_ptr<StandInGateway> production, test;
    FixedCertificate certificate;

    // A stored PIT-37 of the taxpayer (valid identity blocks, one PIT/O
    // annex); its row id.
    qint64 AddPit37Row(const QString& surname = QStringLiteral("Kowalski"), const QString& pesel = QStringLiteral("80010112345"));
    QVariant Column(qint64 rowId, const char* column);
    bool SetColumn(qint64 rowId, const char* column, const QVariant& value);
};

} // namespace zen::test
