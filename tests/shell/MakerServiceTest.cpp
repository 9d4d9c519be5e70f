#include "ShellTestSupport.h"
#include "UslugiProducenta_U.h"
#include "TestModalWindows.h"
#include "frmGlowna_U.h"
#include "frmWiadomosciShow_U.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTemporaryDir>

using namespace shelltest;

TEST(MakerService, VersionComparison)
{
    struct Case {
        const char* offered;
        const char* own;
        bool newer;
    };
    const Case cases[] = {
        {"1.0.0.1", "1.0.0.0", true},   {"1.0.0.0", "1.0.0.0", false}, {"0.9.9.9", "1.0.0.0", false},
        {"1.10.0.0", "1.9.0.0", true},  {"2", "1.9.9.9", true},        {"1", "1.9.9.9", false},
        {"", "1.0.0.0", false},         {"  ", "1.0.0.0", false},      {"1.x.5.0", "1.0.0.0", true},
        {"1.x.0.0", "1.0.1.0", false},  {"1.0.0.1", "", false},        {"1.0.0.0.1", "1.0.0.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.offered), QString::fromLatin1(c.own)), c.newer)
            << c.offered << " vs " << c.own;
}

TEST(MakerService, UpdateReplyFields)
{
    // Fields are separated by '^', and names and values are trimmed. When nr_wersji appears twice,
    // the first one is kept. "czyPfr=2 Usługa PFR" splits into the number 2 and the text after it.
    // The loyalty options are separated by '|' and split at '#' into name and value.
    const TUpdateReply r = ParseUpdateReply(QStringLiteral(
        "  nr_wersji= 2.0.0.0 ^ADRES_URL=http://127.0.0.1/a.zip^wielkosc=77^czyPfr=2 Usługa PFR^nr_wersji=9.9.9.9"
        "^opcjeLojalki=newYearButton#1|closeWithEmail#|thanksAtTheEnd#http://127.0.0.1/k  "));
    EXPECT_EQ(r.version, QStringLiteral("2.0.0.0")) << "the first line of a name counts";
    EXPECT_EQ(r.downloadUrl, QStringLiteral("http://127.0.0.1/a.zip"));
    EXPECT_EQ(r.size, QStringLiteral("77"));
    EXPECT_TRUE(r.pfrGiven);
    EXPECT_EQ(r.czyPfr, 2);
    EXPECT_EQ(r.czyPfrInfo, QStringLiteral("Usługa PFR"));
    ASSERT_EQ(r.options.size(), 3);
    EXPECT_EQ(r.options[1].second, QStringLiteral(" ")) << "an empty value reads as one space";

    struct Pfr {
        const char* reply;
        bool given;
        int mode;
    };
    // pfrGiven only needs a non-empty czyPfr value. "x tekst" still counts as given but yields
    // mode -1, while an empty or absent value is not given and also yields -1.
    for (const Pfr& c : {Pfr{"czyPfr=0", true, 0}, Pfr{"czyPfr=x tekst", true, -1}, Pfr{"czyPfr=", false, -1},
                         Pfr{"inne=1", false, -1}}) {
        const TUpdateReply p = ParseUpdateReply(QString::fromLatin1(c.reply));
        EXPECT_EQ(p.pfrGiven, c.given) << c.reply;
        EXPECT_EQ(p.czyPfr, c.mode) << c.reply;
    }
}

TEST(MakerService, NewsNumber)
{
    struct Case {
        const char* reply;
        int number;
    };
    // A bare number is accepted, and so is the number after a single "^#^" separator. Surrounding
    // spaces and CR/LF are trimmed. More than one separator, HTML, error pages, words and empty
    // text all give -1.
    const Case cases[] = {
        {"17", 17},
        {"Najnowsza wiadomość^#^17", 17},
        {"a^#^b^#^17", -1},
        {" \r\n 17 \r\n", 17},
        {"<!DOCTYPE html><html>17</html>", -1},
        {"[503] Service Temporarily Unavailable", -1},
        {"There seems to have been a slight problem with our database", -1},
        {"siedemnaście", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNewsNumber(QString::fromUtf8(c.reply)), c.number) << c.reply;
}

TEST(MakerService, AddressesAndSkippedCalls)
{
    // Base and path are joined with exactly one slash, whether the slash ends the base or starts
    // the path. In the encoded form, an empty query value gives "a=", and spaces and '&' are
    // percent-encoded.
    EXPECT_EQ(MakerService::Address(QStringLiteral("http://127.0.0.1:5/"), QStringLiteral("/uruchom/")).toString(),
              QStringLiteral("http://127.0.0.1:5/uruchom/"));
    EXPECT_EQ(MakerService::Address(QStringLiteral("http://127.0.0.1:5"), QStringLiteral("usage/x/"),
                                    {{QStringLiteral("a"), QString()}, {QStringLiteral("b"), QStringLiteral("1 & 2")}})
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:5/usage/x/?a=&b=1%20%26%202"));
    // An empty base gives an invalid URL. Get and PostForm return false for an empty or blank
    // base.
    EXPECT_FALSE(MakerService::Address(QString(), QStringLiteral("/uruchom/")).isValid());
    QByteArray body;
    EXPECT_FALSE(MakerService::Get(QString(), QStringLiteral("/x"), {}, &body));
    EXPECT_FALSE(MakerService::PostForm(QStringLiteral("  "), QStringLiteral("/x"), {}));
}

TEST(MakerService, UsageNoticeValuesAreEncoded)
{
    StandInServer server;
    // Values are percent-encoded, so "1&rok=1999" stays inside krs and cannot add a second rok
    // field.
    ASSERT_TRUE(MakerService::PostForm(server.base(), QStringLiteral("/upo/"),
                                       {{QStringLiteral("krs"), QStringLiteral("1&rok=1999")},
                                        {QStringLiteral("rok"), QStringLiteral("2017")}}));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].body, QByteArray("krs=1%26rok%3D1999&rok=2017"));
}

TEST(MakerService, NewsMarkedAsSeenIsShownOnlyFromTheMenu)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    writeOptions(dir.path(), QString());
    {
        // Kom17=1 in the Komunikaty section marks news 17 as seen. The scope closes the ini object
        // before the window reads the file.
        TIniFile seen(dir.filePath(QStringLiteral("kom_pok.pok")));
        seen.WriteInteger(QStringLiteral("Komunikaty"), QStringLiteral("Kom17"), 1);
    }
    TestMainWindow w(dir.path());
    zen::test::AnsweringModalWindows modal;
    w.Services().Modal = &modal;
    QList<int> shown;
    // Each shown news window is answered by recording its number, so the list holds the order in
    // which windows were opened.
    modal.defaultAnswer = [&shown](QDialog& d) { shown << dynamic_cast<TfrmWiadomosciShow&>(d).NewsNumber; };
    w.ShowNews(17, true);
    EXPECT_TRUE(shown.isEmpty());
    w.ShowNews(18, true);
    EXPECT_EQ(shown, QList<int>{18});
    // With the second argument false, the seen mark is ignored and news 17 is shown anyway.
    w.ShowNews(17, false);
    EXPECT_EQ(shown, (QList<int>{18, 17}));
    // The program folder points at a directory that is deleted when the test ends, so it is reset
    // here.
    SetProgramFolder(QString());
}

TEST(MakerService, AnUnreachableServiceIsNotAskedAgainRightAway)
{
    // Pauses are shared state, so any left from earlier tests are cleared first.
    MakerService::ClearPauses();
    quint16 port = 0;
    {
        QTcpServer probe; // a port that nobody listens on once it is closed
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        // Port 0 lets the system pick a free port. Closing the probe at the end of the scope
        // leaves that port refused.
        port = probe.serverPort();
    }
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    EXPECT_FALSE(MakerService::PostForm(base, QStringLiteral("/uruchom/"), {{QStringLiteral("rok"), QStringLiteral("2017")}}));
    EXPECT_TRUE(MakerService::IsPaused(base));

    // The service is back on the same port: still skipped during the pause.
    QTcpServer back;
    // A listener now exists on the same port. No pending connection after Get shows that the
    // paused base was not contacted at all.
    ASSERT_TRUE(back.listen(QHostAddress::LocalHost, port));
    QByteArray body;
    EXPECT_FALSE(MakerService::Get(base, QStringLiteral("/usage/"), {}, &body));
    QCoreApplication::processEvents();
    EXPECT_FALSE(back.hasPendingConnections());

    // A service that answers is not paused.
    MakerService::ClearPauses();
    // After the pauses are cleared, a successful answer from a listening server leaves its base
    // unpaused.
    StandInServer server;
    EXPECT_TRUE(MakerService::Get(server.base(), QStringLiteral("/x"), {}, &body));
    EXPECT_FALSE(MakerService::IsPaused(server.base()));
}
