// The mail layer against a loopback SMTP server: the message goes only over
// an encrypted connection to a server whose certificate the program trusts,
// with the header lines, the body's bytes and the login as given; any
// refusal of the server is a failure.
#include "SmtpMail.h"
#include "SmtpStandIn.h"
#include "TestPki.h"

#include <gtest/gtest.h>

using zen::smtp::TSmtpAccount;
using zen::smtp::TSmtpMessage;
using zen::test::SmtpStandIn;

namespace {

class SmtpMail : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pki = new zen::test::TestPki;
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("ca"), QStringLiteral("Mail Test CA"))) << pki->error().toStdString();
        ASSERT_TRUE(pki->makeServer(QStringLiteral("server"), QStringLiteral("ca"))) << pki->error().toStdString();
    }
    static void TearDownTestSuite() { delete pki; }

    std::unique_ptr<SmtpStandIn> server(SmtpStandIn::Options options = {})
    {
        auto s = std::make_unique<SmtpStandIn>(pki->path(QStringLiteral("server.crt")),
                                               pki->path(QStringLiteral("server.key")), options);
        EXPECT_NE(s->port(), 0);
        return s;
    }
    static TSmtpAccount account(quint16 port, bool trustTestAuthority = true)
    {
        TSmtpAccount a;
        a.Server = QStringLiteral("127.0.0.1:%1").arg(port);
        a.UserName = QStringLiteral("pomoc@example.test");
        a.Password = "tajne-haslo";
        a.Sender = QStringLiteral("pomoc@example.test");
        a.Recipients = { QStringLiteral("pomoc@example.test"), QStringLiteral("druga@example.test") };
        if (trustTestAuthority)
            a.ExtraCaCertificates = { zen::test::TestPki::readFile(pki->path(QStringLiteral("ca.crt"))) };
        a.TimeoutSeconds = 20;
        return a;
    }
    static TSmtpMessage message()
    {
        TSmtpMessage m;
        m.Subject = "Temat\r\nBcc: obcy@example.test";
        // A line that begins with a dot, and bytes above 127 as they are.
        m.Body = "pierwsza\r\n.kropka\r\n\xA1\xAC\r\n";
        m.Date = QDateTime(QDate(2018, 3, 5), QTime(10, 20, 30), Qt::UTC);
        return m;
    }
    static zen::test::TestPki* pki;
};
zen::test::TestPki* SmtpMail::pki = nullptr;

} // namespace

TEST_F(SmtpMail, SendsOverStartTlsWithTheLoginHeaderAndBody)
{
    auto s = server();
    QString error;
    ASSERT_TRUE(zen::smtp::Send(account(s->port()), message(), &error)) << error.toStdString();
    const SmtpStandIn::Received r = s->received();
    EXPECT_TRUE(r.commands.contains(QStringLiteral("STARTTLS")));
    EXPECT_TRUE(r.authOverTls);
    EXPECT_TRUE(r.mailOverTls);
    EXPECT_EQ(r.authPlain, QByteArray("\0pomoc@example.test\0tajne-haslo", 31));
    EXPECT_EQ(r.sender, QStringLiteral("pomoc@example.test"));
    EXPECT_EQ(r.recipients, (QStringList{ QStringLiteral("pomoc@example.test"), QStringLiteral("druga@example.test") }));
    EXPECT_EQ(r.messages, 1);
    // The subject's line break does not start a header line of its own.
    EXPECT_EQ(r.data.toStdString(), QByteArray("From: pomoc@example.test\r\n"
                                 "To: pomoc@example.test,druga@example.test\r\n"
                                 "Date: Mon, 05 Mar 2018 10:20:30 +0000\r\n"
                                 "Subject: Temat  Bcc: obcy@example.test\r\n"
                                 "X-Mailer: Zenobar\r\n"
                                 "\r\n"
                                 "pierwsza\r\n.kropka\r\n\xA1\xAC\r\n").toStdString());
}

// Without encryption, or with a certificate the program does not trust,
// neither the login nor the message leaves the program.
TEST_F(SmtpMail, RefusesAServerWithoutStartTlsOrWithAnUntrustedCertificate)
{
    for (const bool offerStartTls : { false, true }) {
        SCOPED_TRACE(offerStartTls ? "untrusted certificate" : "no STARTTLS");
        auto s = server({ offerStartTls, {} });
        QString error;
        EXPECT_FALSE(zen::smtp::Send(account(s->port(), offerStartTls == false), message(), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains(QStringLiteral("tajne-haslo")));
        const SmtpStandIn::Received r = s->received();
        EXPECT_FALSE(r.commands.contains(QStringLiteral("AUTH")));
        EXPECT_TRUE(r.authPlain.isEmpty());
        EXPECT_TRUE(r.sender.isEmpty());
        EXPECT_EQ(r.messages, 0);
    }
}

TEST_F(SmtpMail, EveryRefusalOfTheServerIsAFailure)
{
    for (const char* stage : { "AUTH", "MAIL", "RCPT", "DATA", "END" }) {
        SCOPED_TRACE(stage);
        auto s = server({ true, QString::fromLatin1(stage) });
        EXPECT_FALSE(zen::smtp::Send(account(s->port()), message()));
        EXPECT_EQ(s->received().messages, 0);
    }
}

TEST_F(SmtpMail, UnusableServerOrMailboxIsRefusedBeforeConnecting)
{
    struct Case {
        const char* server;
        const char* url;
    };
    const Case urls[] = {
        { "smtp.example.test", "smtp://smtp.example.test:587" },
        { "smtp.example.test:2525", "smtp://smtp.example.test:2525" },
        { "smtps://smtp.example.test", "smtps://smtp.example.test" },
        { " smtp://smtp.example.test:25 ", "smtp://smtp.example.test:25" },
        { "", "" },
        { "http://smtp.example.test", "" },
        { "smtp://user:pass@smtp.example.test", "" },
        { "smtp://smtp.example.test/path", "" },
    };
    for (const Case& c : urls)
        EXPECT_EQ(zen::smtp::ServerUrl(QString::fromLatin1(c.server)), QString::fromLatin1(c.url)) << c.server;

    auto s = server();
    for (const QString& sender : { QStringLiteral("a@b.test>\r\nRCPT TO:<x@y.test"), QString(), QStringLiteral("ó@b.test") }) {
        TSmtpAccount a = account(s->port());
        a.Sender = sender;
        EXPECT_FALSE(zen::smtp::Send(a, message()));
    }
    TSmtpAccount noRecipient = account(s->port());
    noRecipient.Recipients.clear();
    EXPECT_FALSE(zen::smtp::Send(noRecipient, message()));
    EXPECT_TRUE(s->received().commands.isEmpty());
}
