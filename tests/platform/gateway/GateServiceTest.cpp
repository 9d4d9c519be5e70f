// The gateway client against a stand-in gateway on 127.0.0.1 over HTTPS.
#include "GateService.h"
#include "StandInGateway.h"
#include "TestPki.h"
#include "XmlDom.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace zen::gateway;
using namespace zen::test;

namespace {

// Shared by every test of the suite: made once in SetUpTestSuite and freed in TearDownTestSuite.
// It holds the gateway certificates and the "other" authority, which issued none of them.
TestPki* pki = nullptr;

class GateServiceTest : public ::testing::Test {
protected:
    // Certificates are made once because they do not change between tests; only the server is
    // started fresh for each test. "other" is a second authority that signs nothing the server
    // presents, so trusting it alone must fail the handshake.
    static void SetUpTestSuite()
    {
        pki = new TestPki;
        ASSERT_TRUE(makeGatewayCertificates(*pki)) << qPrintable(pki->error());
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("other"), QStringLiteral("Unrelated CA"))) << qPrintable(pki->error());
    }
    static void TearDownTestSuite()
    {
        delete pki;
        pki = nullptr;
    }

    // Each test gets its own server on a new port, in Normal mode, with empty requests() and
    // problems(). So a setMode in one test never leaks into the next. A failed start leaves server
    // null, and the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        QString error;
        server = startStandInGateway(*pki, &error);
        ASSERT_TRUE(server) << qPrintable(error);
    }

    // Trusts only the certificates read from the PKI file named by ca. The default "ca.crt" is the
    // authority that issued the server certificate, so the handshake succeeds unless a test passes
    // another file or overrides caCertificates.
    GatewayConnection connection(const QString& ca = QStringLiteral("ca.crt")) const
    {
        GatewayConnection c;
        c.gatewayAddress = server->address();
        c.caCertificates = QSslCertificate::fromPath(pki->path(ca));
        c.timeoutSeconds = 5;
        return c;
    }
    // A new port for each call, with no address override, so the endpoint is the server address
    // followed by the service path.
    GateServicePortType port() const { return CreateGateServicePort(connection()); }

    // Only a GatewayError is caught; any other exception propagates and fails the test. When
    // nothing is thrown, a non-fatal failure is recorded and a Transport error with no message is
    // returned, so the caller's own expectations still run.
    GatewayError expectFailure(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const GatewayError& e) {
            return e;
        }
        ADD_FAILURE() << "the call did not fail";
        return GatewayError(GatewayError::Kind::Transport, {});
    }

    std::unique_ptr<StandInGateway> server;
};

// Holds multi-byte UTF-8 characters, so any re-encoding on the way to the server would change the
// bytes compared below.
const QByteArray kDocument = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                            "<Deklaracja>Zażółć gęślą jaźń € Ω</Deklaracja>")
                                 .toUtf8();

// Both send operations are checked with one set of expectations; the sendUnsignDocument answer is
// copied field by field into a sendDocumentResponse.
TEST_F(GateServiceTest, SendOperationsPostTheDocumentAndReadTheReference)
{
    struct Case {
        const char* operation;
        std::function<sendDocumentResponse(GateServicePortType&)> call;
    };
    const Case cases[] = {
        {"sendDocument", [](GateServicePortType& p) { return p.sendDocument({kDocument}); }},
        {"sendUnsignDocument",
         [](GateServicePortType& p) {
             const sendUnsignDocumentResponse r = p.sendUnsignDocument({kDocument});
             return sendDocumentResponse{r.refId, r.status, r.statusOpis};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        GateServicePortType p = port();
        const sendDocumentResponse r = c.call(p);
        EXPECT_TRUE(r.refId.present());
        // The server issues the hex MD5 of the decoded document, so 16 bytes give 32 characters.
        // Status 300 and its text are the server's default send answer.
        EXPECT_EQ(r.refId.value().size(), 32);
        EXPECT_EQ(r.status, 300);
        EXPECT_EQ(r.statusOpis, QStringLiteral("Brak dokumentu"));

        // The server appends a Request only after it has read the full head and body, so the last
        // entry is this call. The SOAPAction must be the quoted "urn:" plus the operation name.
        const StandInGateway::Request& sent = server->requests().constLast();
        EXPECT_EQ(sent.operation, QString::fromLatin1(c.operation));
        EXPECT_EQ(sent.path, QStringLiteral("/uslugi/dokumenty/"));
        EXPECT_EQ(sent.soapAction, QByteArray("\"urn:") + c.operation + '"');
        EXPECT_EQ(sent.document, kDocument); // the bytes as given, whatever they hold
    }
    // Bytes that are no UTF-8 at all (a single-byte code page) travel unchanged too.
    const QByteArray codePage("<a>\xA3\xF3" "d\x9F</a>");
    // These bytes are not valid UTF-8. They still arrive byte for byte because the server
    // base64-decodes the document element into raw bytes.
    port().sendDocument({codePage});
    EXPECT_EQ(server->requests().constLast().document, codePage);
    // The server notes, rather than rejects, any schema, method, SOAPAction or content-type
    // problem. So an empty list is the only proof that every request of this test was well formed.
    EXPECT_TRUE(server->problems().isEmpty()) << qPrintable(server->problems().join('\n'));
}

// requestUPO only returns a receipt for a refId the server issued itself, so the reference comes
// from a real send. The receipt arrives as XML text in the upo field and is parsed to check that
// it names that reference.
TEST_F(GateServiceTest, RequestUpoReturnsTheReceiptOfASentDocument)
{
    GateServicePortType p = port();
    const QString refId = p.sendDocument({kDocument}).refId.value();

    const requestUPOResponse r = p.requestUPO({refId});
    EXPECT_EQ(r.status, 200);
    ASSERT_TRUE(r.upo.present());
    QString error;
    const zen::xml::XmlDocument upo = zen::xml::XmlDocument::parse(r.upo.value().toUtf8(), &error);
    ASSERT_FALSE(upo.isNull()) << qPrintable(error);
    EXPECT_EQ(upo.selectString(QStringLiteral("string(//NumerReferencyjny)")), refId);
    EXPECT_EQ(server->requests().constLast().refId, refId);
    EXPECT_TRUE(server->problems().isEmpty()) << qPrintable(server->problems().join('\n'));
}

// An absent element and an empty element must stay distinguishable. An unknown reference gets
// status 300 with no upo element. NoRefId leaves refId out, while EmptyRefId sends it with no
// text. In both absent cases value() still reads as empty.
TEST_F(GateServiceTest, AbsentAndEmptyFirstFieldsAreTold)
{
    GateServicePortType p = port();
    // An unknown reference: the gateway leaves the receipt out.
    const requestUPOResponse unknown = p.requestUPO({QStringLiteral("0123456789abcdef")});
    EXPECT_FALSE(unknown.upo.present());
    EXPECT_TRUE(unknown.upo.value().isEmpty());
    EXPECT_EQ(unknown.status, 300);

    server->setMode(StandInGateway::Mode::NoRefId);
    const sendDocumentResponse missing = p.sendDocument({kDocument});
    EXPECT_FALSE(missing.refId.present());

    server->setMode(StandInGateway::Mode::EmptyRefId);
    const sendDocumentResponse empty = p.sendDocument({kDocument});
    EXPECT_TRUE(empty.refId.present());
    EXPECT_TRUE(empty.refId.value().isEmpty());
    EXPECT_EQ(empty.status, 300);
}

// Every XML special character is in the reference. The server parses the envelope and reads the
// text back, so an unescaped value would either not parse (a fault and a problem) or come back
// altered.
TEST_F(GateServiceTest, ReferenceWithMarkupCharactersTravelsEscaped)
{
    const QString refId = QStringLiteral("a<b>&\"c'");
    port().requestUPO({refId});
    EXPECT_EQ(server->requests().constLast().refId, refId);
    EXPECT_TRUE(server->problems().isEmpty()) << qPrintable(server->problems().join('\n'));
}

// Runs without a server. Both the operation element and its field must be in the gateway
// namespace, so an unqualified refId would make the count 0.
TEST_F(GateServiceTest, EnvelopeQualifiesEveryMessageElement)
{
    const QByteArray envelope = GateServicePortType::envelope(QStringLiteral("requestUPO"),
                                                              {{QStringLiteral("refId"), QStringLiteral("x")}});
    const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(envelope);
    const QMap<QString, QString> ns{{QStringLiteral("e"), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/")},
                                    {QStringLiteral("g"), QString::fromLatin1(kGateServiceNamespace)}};
    EXPECT_EQ(doc.select(QStringLiteral("/e:Envelope/e:Body/g:requestUPO/g:refId"), ns).size(), 1);
    EXPECT_TRUE(envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

// Fault mode answers with a SOAP fault whose faultstring must reach the message; Http500 answers
// with a plain-text body, so only the status can be reported.
TEST_F(GateServiceTest, FailuresAreThrownWithTheirKind)
{
    struct Case {
        const char* name;
        StandInGateway::Mode mode;
        GatewayError::Kind kind;
        int httpStatus;
        const char* messagePart;
    };
    const Case cases[] = {
        {"SOAP fault", StandInGateway::Mode::Fault, GatewayError::Kind::SoapFault, 500, "Błędny komunikat SOAP"},
        {"HTTP 500", StandInGateway::Mode::Http500, GatewayError::Kind::Http, 500, "HTTP 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setMode(c.mode);
        const GatewayError e = expectFailure([&] { port().sendDocument({kDocument}); });
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.httpStatus(), c.httpStatus);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << qPrintable(e.message());
    }
}

// Silent mode reads and records the request but never writes back. A 1 s timeout keeps the test
// short, and the message must name the configured timeout.
TEST_F(GateServiceTest, SilentGatewayTimesOut)
{
    server->setMode(StandInGateway::Mode::Silent);
    GatewayConnection c = connection();
    c.timeoutSeconds = 1;
    const GatewayError e = expectFailure([&] { CreateGateServicePort(c).requestUPO({QStringLiteral("x")}); });
    EXPECT_EQ(e.kind(), GatewayError::Kind::Timeout);
    EXPECT_TRUE(e.message().contains(QStringLiteral("1 s"))) << qPrintable(e.message());
}

// Neither trust set contains the authority of the server certificate. An empty requests()
// afterwards shows the body never reached the server, because the server records a request only
// after it has read all of it.
TEST_F(GateServiceTest, UntrustedServerIsRefusedBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        QList<QSslCertificate> trusted;
    };
    const Case cases[] = {
        {"system certificates only", {}},
        {"an unrelated authority", QSslCertificate::fromPath(pki->path(QStringLiteral("other.crt")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GatewayConnection conn = connection();
        conn.caCertificates = c.trusted;
        const GatewayError e = expectFailure([&] { CreateGateServicePort(conn).sendDocument({kDocument}); });
        EXPECT_EQ(e.kind(), GatewayError::Kind::Tls);
        EXPECT_TRUE(e.message().contains(QStringLiteral("bezpiecznego połączenia"))) << qPrintable(e.message());
    }
    EXPECT_TRUE(server->requests().isEmpty());
}

// Listening on port 0 obtains a free port, and closing it leaves nothing there, so the connection
// is refused. The http scheme on that port and a string that is no URL must also be reported as
// Transport. The second argument replaces the endpoint.
TEST_F(GateServiceTest, UnreachableOrPlainAddressesFail)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 freePort = closed.serverPort();
    closed.close();

    const QString addresses[] = {
        QStringLiteral("https://127.0.0.1:%1/uslugi/dokumenty/").arg(freePort),
        QStringLiteral("http://127.0.0.1:%1/uslugi/dokumenty/").arg(freePort),
        QStringLiteral("nonsense"),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(qPrintable(address));
        const GatewayError e = expectFailure([&] { CreateGateServicePort(connection(), address).requestUPO({}); });
        EXPECT_EQ(e.kind(), GatewayError::Kind::Transport);
    }
}

// Needs no server. A trailing slash or its absence must both yield exactly one slash before the
// service path, and an explicit second argument is used unchanged.
TEST(GateServiceFactoryTest, EndpointIsTheAddressFollowedByTheServicePath)
{
    GatewayConnection c;
    c.gatewayAddress = QStringLiteral("https://test-bramka.edeklaracje.gov.pl/");
    EXPECT_EQ(CreateGateServicePort(c).endpoint(), QStringLiteral("https://test-bramka.edeklaracje.gov.pl/uslugi/dokumenty/"));
    c.gatewayAddress = QStringLiteral("https://host.example");
    EXPECT_EQ(CreateGateServicePort(c).endpoint(), QStringLiteral("https://host.example/uslugi/dokumenty/"));
    EXPECT_EQ(CreateGateServicePort(c, QStringLiteral("https://other/x")).endpoint(), QStringLiteral("https://other/x"));
}

} // namespace

// An answer longer than any the gateway gives is cut off and refused; one
// that declares entities is refused at its declaration, however far they
// would expand; one of a shape that would keep the parser busy for minutes
// (hundreds of thousands of attributes of one element, elements nested a
// hundred thousand deep, a text of millions of characters) is refused
// before anything is built of it, with the gateway's message.
TEST_F(GateServiceTest, OversizedEntityAndHostileAnswersAreRefused)
{
    struct Case {
        const char* name;
        StandInGateway::Mode mode;
        const char* messagePart;
    };
    // Where a part holds %1, it is filled with the operation name below, so each operation must
    // name itself in the message.
    const Case cases[] = {
        {"oversized", StandInGateway::Mode::Oversized, "jest zbyt duża (ponad 4 MB)"},
        {"entities", StandInGateway::Mode::Entities, "DOCTYPE"},
        {"many attributes", StandInGateway::Mode::ManyAttributes,
         "Nieprawidłowa odpowiedź bramki na %1: Dokument zawiera element o więcej niż 256 atrybutach"},
        {"deep nesting", StandInGateway::Mode::DeepNesting,
         "Nieprawidłowa odpowiedź bramki na %1: Dokument zawiera elementy zagnieżdżone na więcej niż 32 poziomach"},
        {"long text", StandInGateway::Mode::LongText,
         "Nieprawidłowa odpowiedź bramki na %1: Dokument zawiera tekst dłuższy niż"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->setMode(c.mode);
        // Built inside the loop so each call makes a fresh port after setMode. Every mode must be
        // refused for all three operations.
        const std::pair<const char*, std::function<void()>> calls[] = {
            {"sendDocument", [&] { port().sendDocument({kDocument}); }},
            {"sendUnsignDocument", [&] { port().sendUnsignDocument({kDocument}); }},
            {"requestUPO", [&] { port().requestUPO({QStringLiteral("abc")}); }}};
        for (const auto& [operation, call] : calls) {
            const GatewayError e = expectFailure(call);
            EXPECT_EQ(e.kind(), GatewayError::Kind::BadAnswer);
            const QString part = QString::fromUtf8(c.messagePart);
            EXPECT_TRUE(e.message().contains(part.contains(u'%') ? part.arg(QLatin1String(operation)) : part))
                << qPrintable(e.message());
        }
    }
}

// The answer's reading, without a gateway: what is not an answer of the
// operation is refused as a bad answer.
TEST(GateServiceAnswerTest, ReadingTheFieldsOfAnAnswer)
{
    // The upo field holds escaped markup, which must read back as the text "<UPO/>", not as a
    // child element.
    const QByteArray good = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "xmlns:g=\"https://bramka.e-deklaracje.mf.gov.pl/xsd\"><e:Body><g:requestUPOResponse>"
                            "<g:upo>&lt;UPO/&gt;</g:upo><g:status>200</g:status><g:statusOpis>OK</g:statusOpis>"
                            "</g:requestUPOResponse></e:Body></e:Envelope>";
    const GateServicePortType::Answer a =
        GateServicePortType::readAnswer(QStringLiteral("requestUPO"), good, QStringLiteral("upo"));
    EXPECT_EQ(a.first.value(), QStringLiteral("<UPO/>"));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.statusOpis, QStringLiteral("OK"));

    // Each text must fail as BadAnswer: empty, cut off, the response of another operation, without
    // a status, or with a DOCTYPE even though its entity is harmless.
    const QList<QPair<const char*, QByteArray>> bad{
        {"empty", QByteArray()},
        {"not XML", "<e:Envelope"},
        {"another operation", QByteArray(good).replace("requestUPOResponse", "sendDocumentResponse")},
        {"no status", QByteArray(good).replace("<g:status>200</g:status>", "")},
        {"a DOCTYPE", "<!DOCTYPE e:Envelope [<!ENTITY a \"b\">]>" + good},
    };
    for (const auto& [what, text] : bad) {
        try {
            GateServicePortType::readAnswer(QStringLiteral("requestUPO"), text, QStringLiteral("upo"));
            // Reached only when readAnswer returned, which means the bad text was accepted.
            ADD_FAILURE() << what;
        } catch (const GatewayError& e) {
            EXPECT_EQ(e.kind(), GatewayError::Kind::BadAnswer) << what;
        }
    }
}
