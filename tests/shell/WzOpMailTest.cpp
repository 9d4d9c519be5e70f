// The usage notices of filing, against a loopback stand-in of the maker's
// services: after a sending from the signing window, one declaration notice
// from "pc_send" and no thank-you page; after the receipt of a row was
// fetched, the declaration notice and, for a PIT-WZ, the e-mail address of
// the filed document posted to the maker's information service
// ("/mail-wz-op"). Without a service address nothing is sent and nothing
// fails.
#include "EDeklaracje_okno_U.h"
#include "FilingFixture.h"
#include "MachineIdentifier_U.h"
#include "OknoEPodpis_U.h"
#include "OknoEPodpis_dane_aut_U.h"
#include "ProgramEnvironment_U.h"
#include "ShellTestSupport.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"

#include <QDoubleSpinBox>
#include <QStackedWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

class WzOpMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
        SetProgramFolder(folder.path());
        // Not the season's first start: no start notice.
        QFile(folder.filePath(QStringLiteral("zenobar_2017.cfg"))).open(QIODevice::WriteOnly);
        row = f.AddPit37Row();
        ASSERT_GE(row, 0);
        ASSERT_TRUE(f.SetColumn(row, "WYBRANY_KRS", QStringLiteral("0000012345")));
        ASSERT_TRUE(f.SetColumn(row, "KWOTA_1PROC", 12.5));
        ASSERT_TRUE(f.SetColumn(row, "ID_PODATNIKA_DB", 7));
    }
    void TearDown() override { SetProgramFolder(QString()); }
    // The program's services over the folder's options, with a main window
    // that gives the notices.
    void open(const QString& optionLines)
    {
        writeOptions(folder.path(), optionLines);
        program = std::make_unique<ProgramFolderServices>(folder.path(), &f.database);
        program->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(program->services);
    }
    QStringList bodies(const QByteArray& path) const
    {
        QStringList out;
        for (const StandInServer::Request& r : server.requests)
            if (r.method == "POST" && r.target == path)
                out << QString::fromUtf8(r.body);
        return out;
    }

    // The program's services over the folder's options whose message box
    // the test answers (the signing window asks before it sends).
    struct AnsweringFolderServices {
        AnsweringFolderServices(const QString& folder, TdmBazaDanych* database)
            : maker(options), services(options, openSet, messages, maker, database, ProgramVersion())
        {
            options.ReadOptions(folder);
            services.ReadSettings();
        }
        TOpcjeProgramu options;
        TOpenSetState openSet;
        zen::test::AnsweringMessageBox messages;
        TUslugiProducenta maker;
        TProgramServices services;
    };

    zen::test::FilingFixture f;
    QTemporaryDir folder;
    StandInServer server;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<ProgramFolderServices> program;
    std::unique_ptr<TfrmGlowna> window;
    qint64 row = -1;
};

} // namespace

TEST_F(WzOpMail, APitWzReceiptPostsTheFiledAddressAndTheUsageNotice)
{
    ASSERT_TRUE(f.SetColumn(row, "DEKL_GL", QStringLiteral("PIT-WZ")));
    ASSERT_TRUE(f.SetColumn(row, "TRESC_PODPISANA",
                            QStringLiteral("<Deklaracja><P_40>x</P_40><P_41>jan.kowalski@example.test</P_41></Deklaracja>")));
    open(QStringLiteral("adresSerwisuProducenta=") + server.base());
    NotifyReceiptFetched(program->services, row);
    const QString machine = QString::fromLatin1(QUrl::toPercentEncoding(GetMachineIdentifier()));
    EXPECT_EQ(bodies("/mail-wz-op"), QStringList{ QStringLiteral("email=jan.kowalski%40example.test&declaration=PIT-WZ"
                                                                 "&year=2017&id_pc=")
                                                  + machine });
    const QStringList notices = bodies("/upo/");
    ASSERT_EQ(notices.size(), 1);
    const QUrlQuery notice(notices.constFirst());
    EXPECT_EQ(notice.queryItemValue(QStringLiteral("deklaracja")), QStringLiteral("PIT-WZ"));
    EXPECT_EQ(notice.queryItemValue(QStringLiteral("krs")), QStringLiteral("0000012345"));
    EXPECT_EQ(notice.queryItemValue(QStringLiteral("skad")), QStringLiteral("pc_upo"));
    EXPECT_EQ(notice.queryItemValue(QStringLiteral("id_baza")), QStringLiteral("7"));
    EXPECT_EQ(notice.queryItemValue(QStringLiteral("rok")), QStringLiteral("2017"));
    // The receipt counts as an output for the thank-you page at the end.
    EXPECT_TRUE(window->UsageNoticeSent);
    EXPECT_TRUE(modal.shown.isEmpty());
}

// Each declaration sent from the signing window (here with authorisation
// data, to the test gateway) is told once, from "pc_send", with the row's
// values; a sending the user stops tells nothing. Filing shows no thank-you
// page and does not count as an output for the page at the end.
TEST_F(WzOpMail, EachSentDeclarationPostsOneNoticeFromTheSigningWindow)
{
    const qint64 second = f.AddPit37Row(QStringLiteral("Nowak"), QStringLiteral("82031545673"));
    ASSERT_GE(second, 0);
    ASSERT_TRUE(f.SetColumn(second, "WYBRANY_KRS", QStringLiteral("0000067890")));
    ASSERT_TRUE(f.SetColumn(second, "ID_PODATNIKA_DB", 9));
    ASSERT_TRUE(f.SetColumn(second, "CZY_KOREKTA", 1));
    writeOptions(folder.path(), QStringLiteral("adresSerwisuProducenta=") + server.base());
    AnsweringFolderServices filing(folder.path(), &f.database);
    filing.services.Modal = &modal;
    // The stand-in gateway's authority, as the fixture's services have it.
    filing.services.Gateway.CaCertificates = f.services->services.Gateway.CaCertificates;
    TfrmGlowna main(filing.services);
    int thanksPages = 0;
    main.ShowThanksWindow = [&](const QString&, bool) { ++thanksPages; };
    main.thanksAfterSytuation = QStringLiteral("https://127.0.0.1/dzieki");

    // Sends the row with authorisation data; the confirmation is answered
    // with the button given ("Wyślij" 1, "Przerwij" 2).
    const auto send = [&](qint64 rowId, int confirmation) {
        TFOknoEPodpis signing(filing.services, rowId, true);
        ASSERT_TRUE(signing.LoadDeclaration());
        modal.answers.push_back([](QDialog& w) {
            auto& data = dynamic_cast<TFOknoEPodpis_dane_aut&>(w);
            data.seKwota->setValue(45678.9);
            data.bDalej->click();
        });
        signing.bWyslijBezPodpisu->click();
        ASSERT_EQ(signing.noteMain->currentIndex(), 3) << qPrintable(filing.messages.texts().join('\n'));
        filing.messages.answers = { confirmation };
        signing.bDalej->click();
        EXPECT_EQ(signing.Sent, confirmation == 1) << qPrintable(filing.messages.texts().join('\n'));
    };

    send(row, 2);
    EXPECT_TRUE(bodies("/upo/").isEmpty());
    send(row, 1);
    send(second, 1);
    ASSERT_EQ(f.test->requests().size(), 2);

    const QStringList notices = bodies("/upo/");
    ASSERT_EQ(notices.size(), 2);
    struct Expected {
        const char* krs;
        const char* person;
        const char* correction;
    };
    const Expected expected[] = { { "0000012345", "7", "0" }, { "0000067890", "9", "1" } };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QUrlQuery notice(notices.at(i));
        EXPECT_EQ(notice.queryItemValue(QStringLiteral("deklaracja")), QStringLiteral("PIT-37"));
        EXPECT_EQ(notice.queryItemValue(QStringLiteral("krs")), QString::fromLatin1(expected[i].krs));
        EXPECT_EQ(notice.queryItemValue(QStringLiteral("id_baza")), QString::fromLatin1(expected[i].person));
        EXPECT_EQ(notice.queryItemValue(QStringLiteral("czy_korekta")), QString::fromLatin1(expected[i].correction));
        EXPECT_EQ(notice.queryItemValue(QStringLiteral("skad")), QStringLiteral("pc_send"));
        EXPECT_EQ(notice.queryItemValue(QStringLiteral("id_kompa"), QUrl::FullyDecoded), GetMachineIdentifier());
        EXPECT_EQ(notice.queryItemValue(QStringLiteral("rok")), QStringLiteral("2017"));
    }
    EXPECT_EQ(thanksPages, 0);
    EXPECT_FALSE(main.UsageNoticeSent);
    EXPECT_TRUE(main.ThanksShownKrs.isEmpty());
}

// The address is the text between the first "<P_41>" and the first
// "</P_41>", empty unless both are there in that order; other returns post
// no address.
TEST_F(WzOpMail, TheAddressIsTakenBetweenTheTagsAndOnlyForAPitWz)
{
    struct Case {
        const char* form;
        const char* document;
        const char* posted; // nullptr: nothing posted to the mail service
    };
    const Case cases[] = {
        { "PIT-WZ", "<P_41>a@b.pl</P_41><P_41>c@d.pl</P_41>", "email=a%40b.pl&" },
        { "PIT-WZ", "<P_41>a@b.pl", "email=&" },
        { "PIT-WZ", "</P_41>a@b.pl<P_41>", "email=&" },
        { "PIT-WZ", "", "email=&" },
        { "PIT-37", "<P_41>a@b.pl</P_41>", nullptr },
    };
    open(QStringLiteral("adresSerwisuProducenta=") + server.base());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        server.requests.clear();
        ASSERT_TRUE(f.SetColumn(row, "DEKL_GL", QString::fromLatin1(c.form)));
        ASSERT_TRUE(f.SetColumn(row, "TRESC_PODPISANA", QString::fromLatin1(c.document)));
        NotifyReceiptFetched(program->services, row);
        const QStringList posted = bodies("/mail-wz-op");
        if (!c.posted) {
            EXPECT_TRUE(posted.isEmpty());
        } else {
            ASSERT_EQ(posted.size(), 1);
            EXPECT_TRUE(posted.constFirst().startsWith(QString::fromLatin1(c.posted))) << posted.constFirst().toStdString();
        }
        EXPECT_EQ(bodies("/upo/").size(), 1);
    }
}

TEST_F(WzOpMail, WithoutAServiceAddressNothingIsSentAndNothingFails)
{
    ASSERT_TRUE(f.SetColumn(row, "DEKL_GL", QStringLiteral("PIT-WZ")));
    ASSERT_TRUE(f.SetColumn(row, "TRESC_PODPISANA", QStringLiteral("<P_41>a@b.pl</P_41>")));
    open(QString());
    NotifyReceiptFetched(program->services, row);
    window->SendWzOpMail(QStringLiteral("PIT-WZ"), QStringLiteral("a@b.pl"), QStringLiteral("m"));
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(modal.shown.isEmpty());
}
