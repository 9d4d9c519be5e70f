// The six gateway calls against two stand-in gateways (production and test),
// whose addresses the settings table gives.
#include "GatewayCalls_U.h"
#include "StandInGateway.h"
#include "TestPki.h"
#include "TestServices.h"
#include "dmBazaDanych_U.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zen::gateway::GatewayError;
using namespace zen::test;

namespace {

// Created once for the whole suite and shared; each test starts its own servers with it.
TestPki* pki = nullptr;

class GatewayCallsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pki = new TestPki;
        ASSERT_TRUE(makeGatewayCertificates(*pki)) << qPrintable(pki->error());
    }
    static void TearDownTestSuite()
    {
        // Freed after the last test of the suite, then reset so no test sees a dangling pointer.
        delete pki;
        pki = nullptr;
    }

    void SetUp() override
    {
        // Fresh servers per test, so request counts start at zero.
        for (auto* s : {&production, &test}) {
            QString error;
            *s = startStandInGateway(*pki, &error);
            ASSERT_TRUE(*s) << qPrintable(error);
        }
        ASSERT_TRUE(database.CreateDatabase()) << qPrintable(database.LastError());
        // Open would fill the empty dictionaries from the shipped lists.
        database.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(database.Open().ok);
        // The addresses are kept without their closing "/".
        ASSERT_TRUE(database.WriteSetting(QStringLiteral("GatewayAddress"), production->address().chopped(1)));
        // Test address is stored with a leading space; the first test expects both addresses to
        // read back unchanged, so reading trims and restores the "/".
        ASSERT_TRUE(database.WriteSetting(QStringLiteral("TestGatewayAddress"), QStringLiteral(" ") + test->address()));
        ASSERT_TRUE(database.WriteSetting(QStringLiteral("GatewayTimeoutSeconds"), QStringLiteral("5")));
        services = std::make_unique<TestServices>(&database);
        // Tests change this member, such as its time-out, and pass it to each call; the CA
        // certificate is added to it here.
        gateway = services->services.Gateway;
        QFile ca(pki->path(QStringLiteral("ca.crt")));
        ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
        gateway.CaCertificates << ca.readAll();
    }
    void TearDown() override { database.Close(); }

    QTemporaryDir folder;
    TdmBazaDanych database{folder.path()};
    std::unique_ptr<TestServices> services;
    TGatewaySettings gateway;
    std::unique_ptr<StandInGateway> production, test;
};

// Characters outside every single-byte code page must arrive as written.
const QString kDocument = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja>Łódź ő Ω 😀</Deklaracja>");

TEST_F(GatewayCallsTest, SettingsTableNamesTheGatewaysAndTheTimeOut)
{
    EXPECT_EQ(gateway.GatewayAddress, production->address());
    EXPECT_EQ(gateway.TestGatewayAddress, test->address());
    EXPECT_EQ(gateway.TimeoutSeconds, 5);

    // A gateway that never answers fails after the configured time-out.
    production->setMode(StandInGateway::Mode::Silent);
    gateway.TimeoutSeconds = 1;
    QString answer;
    try {
        GatewaySendDocument(gateway, answer, kDocument);
        ADD_FAILURE() << "no time-out";
    } catch (const GatewayError& e) {
        EXPECT_EQ(e.kind(), GatewayError::Kind::Timeout) << qPrintable(e.message());
    }
    EXPECT_EQ(production->requests().size(), 1);
}

TEST_F(GatewayCallsTest, EachCallReachesItsGatewayAndOperation)
{
    struct Case {
        const char* name;
        std::function<void(QString&)> call;
        bool onTest;
        const char* operation;
    };
    // Three production calls and their three Test variants; onTest names the server each must
    // reach.
    const Case cases[] = {
        {"GatewaySendDocument", [this](QString& a) { GatewaySendDocument(gateway, a, kDocument); }, false, "sendDocument"},
        {"GatewaySendUnsignDocument", [this](QString& a) { GatewaySendUnsignDocument(gateway, a, kDocument); }, false,
         "sendUnsignDocument"},
        {"GatewayRequestUpo", [this](QString& a) { GatewayRequestUpo(gateway, a, QStringLiteral("r1")); }, false, "requestUPO"},
        {"GatewaySendDocumentTest", [this](QString& a) { GatewaySendDocumentTest(gateway, a, kDocument); }, true, "sendDocument"},
        {"GatewaySendUnsignDocumentTest", [this](QString& a) { GatewaySendUnsignDocumentTest(gateway, a, kDocument); }, true,
         "sendUnsignDocument"},
        {"GatewayRequestUpoTest", [this](QString& a) { GatewayRequestUpoTest(gateway, a, QStringLiteral("r1")); }, true,
         "requestUPO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts taken before each call, so each case checks one new request on its server and
        // none on the other.
        const qsizetype beforeProduction = production->requests().size(), beforeTest = test->requests().size();
        QString answer;
        c.call(answer);
        StandInGateway* used = c.onTest ? test.get() : production.get();
        StandInGateway* unused = c.onTest ? production.get() : test.get();
        ASSERT_EQ(used->requests().size(), (c.onTest ? beforeTest : beforeProduction) + 1);
        EXPECT_EQ(unused->requests().size(), c.onTest ? beforeProduction : beforeTest);
        const StandInGateway::Request& r = used->requests().constLast();
        EXPECT_EQ(r.operation, QString::fromLatin1(c.operation));
        // requestUPO carries no document, so only the other operations compare bytes.
        if (r.operation != QLatin1String("requestUPO"))
            EXPECT_EQ(r.document, kDocument.toUtf8());
        EXPECT_TRUE(answer.endsWith(QLatin1Char('*')));
        // Answer fields are star-joined and end with "*", so there are at least four parts.
        EXPECT_GE(answer.split(QLatin1Char('*')).size(), 4) << qPrintable(answer);
    }
    EXPECT_TRUE(production->problems().isEmpty()) << qPrintable(production->problems().join('\n'));
    EXPECT_TRUE(test->problems().isEmpty()) << qPrintable(test->problems().join('\n'));
}

TEST_F(GatewayCallsTest, AnswerJoinsTheThreeFieldsWithStars)
{
    QString answer;
    GatewaySendDocument(gateway, answer, kDocument.toUtf8());
    const QStringList parts = answer.split(QLatin1Char('*'));
    // Splitting "ref*300*description*" gives four parts: a 32-character reference, code 300, the
    // description, and an empty part after the final star.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].size(), 32);
    EXPECT_EQ(parts[1], QStringLiteral("300"));
    EXPECT_EQ(parts[2], QStringLiteral("Brak dokumentu"));
    EXPECT_TRUE(parts[3].isEmpty());

    // The receipt of the sent document comes back as the first field.
    const QString refId = parts[0];
    // The receipt for that reference comes back as the first field, followed by "*200*" and the
    // description.
    GatewayRequestUpo(gateway, answer, refId);
    EXPECT_TRUE(answer.startsWith(QStringLiteral("<?xml"))) << qPrintable(answer.left(80));
    EXPECT_TRUE(answer.contains(refId));
    EXPECT_TRUE(answer.endsWith(QStringLiteral("*200*Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO*")));
}

TEST_F(GatewayCallsTest, MissingFieldsAndStarsInTheDescription)
{
    QString answer;
    // An unknown reference: no receipt, so the answer begins with "*".
    GatewayRequestUpo(gateway, answer, QString());
    EXPECT_EQ(answer, QStringLiteral("*300*Brak dokumentu*"));
    EXPECT_EQ(production->requests().constLast().refId, QString());

    // With no reference and a star inside the description, the answer keeps the star as written
    // instead of treating it as a separator.
    production->setMode(StandInGateway::Mode::NoRefId);
    production->setSendStatus(301, QStringLiteral("w toku * sprawdź"));
    GatewaySendUnsignDocument(gateway, answer, kDocument);
    EXPECT_EQ(answer, QStringLiteral("*301*w toku * sprawdź*"));
}

TEST_F(GatewayCallsTest, FailureReachesTheCallerAndKeepsTheAnswer)
{
    production->setMode(StandInGateway::Mode::Fault);
    QString answer = QStringLiteral("before");
    // A server fault throws GatewayError, and the answer keeps its earlier text.
    EXPECT_THROW(GatewaySendDocument(gateway, answer, kDocument), GatewayError);
    EXPECT_EQ(answer, QStringLiteral("before"));
}

} // namespace
