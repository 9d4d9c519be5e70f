// The program's services: version texts, gateway settings and outside
// addresses from the settings table, the message box's questions and the
// data layer's hooks.
#include "DataTestSupport.h"
#include "ProgramServices_U.h"
#include "TestServices.h"
#include "Validators_U.h"
#include "dmBazaDanych_U.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zen::test::TestServices;

namespace {

// A fresh database in a temporary folder with the given settings.
class SettingsDatabase {
public:
    // Steps run in a fixed order: create the file, swap in a dictionary source that returns an
    // empty root element, open, and only then write each setting. Each step is checked with
    // EXPECT, so a failure is reported with the module's last error or the key, and the test keeps
    // going.
    explicit SettingsDatabase(const std::vector<std::pair<const char*, const char*>>& settings)
    {
        EXPECT_TRUE(module.CreateDatabase()) << module.LastError().toStdString();
        // Open would fill the empty dictionaries from the shipped lists.
        module.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        EXPECT_TRUE(module.Open().ok);
        for (const auto& [key, value] : settings)
            EXPECT_TRUE(module.WriteSetting(QString::fromLatin1(key), QString::fromUtf8(value))) << key;
    }
    // The module is closed here, before the members are destroyed. Members go in reverse order of
    // declaration, so the module is destroyed before the temporary folder that holds its file is
    // removed.
    ~SettingsDatabase() { module.Close(); }

    // This is declared before the module on purpose: members are initialised in order of
    // declaration, so dir.path() already names a valid folder when the module is built from it.
    QTemporaryDir dir;
    TdmBazaDanych module{dir.path()};
};

} // namespace

TEST(ProgramServices, VersionTextsComeFromTheProgramsVersion)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7.0.9.3", "7.0.9"}, {"0.1.0.0", "0.1.0"}, {"12.10.2.115", "12.10.2"}};
    for (const auto& [version, shortVersion] : cases) {
        TestServices s(nullptr, QString::fromLatin1(version));
        EXPECT_EQ(s.services.ProgramVersionText, QString::fromLatin1(version));
        EXPECT_EQ(s.services.ProgramVersionShort, QString::fromLatin1(shortVersion));
    }
}

// The edition's organisation with its own consent wording: none, or a KRS
// number of ten digits.
TEST(ProgramServices, SpecialConsentKrsIsNoneOrTenDigits)
{
    // The pattern is anchored at both ends, so nine digits, eleven digits or any letter fail. An
    // empty value passes by the first check alone.
    EXPECT_TRUE(SpecialConsentKrs.isEmpty() || QRegularExpression(QStringLiteral("^\\d{10}$")).match(SpecialConsentKrs).hasMatch())
        << SpecialConsentKrs.toStdString();
}

// With a null database, every field keeps its built-in default: the public gateway addresses, 60
// seconds and an empty certificate list.
TEST(ProgramServices, GatewaySettingsWithoutADatabaseAreTheMinistrysGateways)
{
    const TGatewaySettings s = ReadGatewaySettings(nullptr);
    EXPECT_EQ(s.GatewayAddress, QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/"));
    EXPECT_EQ(s.TestGatewayAddress, QStringLiteral("https://test-bramka.edeklaracje.gov.pl/"));
    EXPECT_EQ(s.TimeoutSeconds, 60);
    EXPECT_TRUE(s.CaCertificates.isEmpty());

    // A database that is not open gives the same.
    QTemporaryDir dir;
    // The module is built but Open is never called, so the settings reader must treat it like no
    // database at all.
    TdmBazaDanych closed(dir.path());
    const TGatewaySettings c = ReadGatewaySettings(&closed);
    EXPECT_EQ(c.GatewayAddress, s.GatewayAddress);
    EXPECT_EQ(c.TimeoutSeconds, 60);
}

TEST(ProgramServices, GatewaySettingsComeFromTheSettingsTable)
{
    // Each case names the settings written to a fresh database and the three values the services
    // should end with.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> settings;
        const char* gateway;
        const char* testGateway;
        int timeout;
    };
    // The time-out only replaces 60 when it parses as a positive number after trimming. " 15 "
    // gives 15, while "0", "-5" and a word all keep 60. Addresses are trimmed and given a closing
    // "/" when they lack one, and a blank address keeps the default.
    const Case cases[] = {
        {"nothing set", {}, "https://bramka.e-deklaracje.mf.gov.pl/", "https://test-bramka.edeklaracje.gov.pl/", 60},
        {"both addresses, trimmed, a closing / added",
         {{"GatewayAddress", " https://127.0.0.1:4431 "}, {"TestGatewayAddress", "https://127.0.0.1:4432/"}},
         "https://127.0.0.1:4431/", "https://127.0.0.1:4432/", 60},
        {"keys ignore letter case", {{"gatewayaddress", "https://127.0.0.1:4431/"}}, "https://127.0.0.1:4431/",
         "https://test-bramka.edeklaracje.gov.pl/", 60},
        {"blank address keeps the default", {{"GatewayAddress", "   "}}, "https://bramka.e-deklaracje.mf.gov.pl/",
         "https://test-bramka.edeklaracje.gov.pl/", 60},
        {"time-out", {{"GatewayTimeoutSeconds", " 15 "}}, "https://bramka.e-deklaracje.mf.gov.pl/",
         "https://test-bramka.edeklaracje.gov.pl/", 15},
        {"zero time-out", {{"GatewayTimeoutSeconds", "0"}}, "https://bramka.e-deklaracje.mf.gov.pl/",
         "https://test-bramka.edeklaracje.gov.pl/", 60},
        {"negative time-out", {{"GatewayTimeoutSeconds", "-5"}}, "https://bramka.e-deklaracje.mf.gov.pl/",
         "https://test-bramka.edeklaracje.gov.pl/", 60},
        {"time-out not a number", {{"GatewayTimeoutSeconds", "dużo"}}, "https://bramka.e-deklaracje.mf.gov.pl/",
         "https://test-bramka.edeklaracje.gov.pl/", 60},
    };
    // Each case gets its own database, so a setting written for one case never reaches the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsDatabase db(c.settings);
        // The services read them once the database is open.
        TestServices s(&db.module);
        EXPECT_EQ(s.services.Gateway.GatewayAddress, QString::fromLatin1(c.gateway));
        EXPECT_EQ(s.services.Gateway.TestGatewayAddress, QString::fromLatin1(c.testGateway));
        EXPECT_EQ(s.services.Gateway.TimeoutSeconds, c.timeout);
    }
}

// One box serves every case. Each call records exactly one message (title, text, button captions,
// picture) and takes its answer from the queued list. Answers count buttons from 1 in caption
// order, so 1 on "Tak"/"Nie" gives true and 2 gives false.
TEST(ProgramServices, QuestionsAreAnsweredThroughShowMessageBox)
{
    zen::test::AnsweringMessageBox box;
    const QString t = QStringLiteral("Treść");
    struct Case {
        const char* what;
        std::function<int()> call;
        int button;
        int expected;
        QStringList captions;
        TMessagePicture picture;
    };
    // The warning case returns the box's beep counter, which no case resets. Its expected 1
    // therefore also holds only while no earlier case beeps.
    const Case cases[] = {
        {"information", [&] { box.ShowInformation(t, 1); return 0; }, 1, 0, {"OK"}, 1},
        {"yes", [&] { return int(box.AskYesNo(t, 8)); }, 1, 1, {"Tak", "Nie"}, 8},
        {"no", [&] { return int(box.AskYesNo(t, 8)); }, 2, 0, {"Tak", "Nie"}, 8},
        {"send", [&] { return int(box.AskSendOrAbort(t, 2)); }, 1, 1, {"Wyślij", "Przerwij"}, 2},
        {"second of two", [&] { return int(box.AskTwoChoices(t, "Zostaw", "Usuń", 3)); }, 2, 0, {"Zostaw", "Usuń"}, 3},
        {"typed word", [&] { return box.ConfirmByTypedWord(t, "USUŃ", 0); }, 4, 4, {"OK", "Anuluj"}, 0},
        {"warning", [&] { box.ShowWarningWithBeep(t); return box.beeps; }, 1, 1, {"OK"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared and a single answer is queued for each case, so the size check of 1
        // counts only this case's call.
        box.messages.clear();
        box.answers = {c.button};
        EXPECT_EQ(c.call(), c.expected);
        ASSERT_EQ(box.messages.size(), 1);
        // Every question carries the same fixed window title, whatever method asked it.
        EXPECT_EQ(box.messages[0].title, QStringLiteral("Zenobar 2017"));
        EXPECT_EQ(box.messages[0].text, t);
        EXPECT_EQ(box.messages[0].captions, c.captions);
        EXPECT_EQ(box.messages[0].picture, c.picture);
    }
}

// The data layer's messages and questions go to the services' message box.
TEST(ProgramServices, DataLayerMessagesGoToTheMessageBox)
{
    // The hooks handed to the data layer route through the same test message box, so its log and
    // answer queue see their calls.
    TestServices s;
    s.messages.answers = {1, 2}; // "OK", then "Nie"
    s.services.DataUiHooks.ShowInformation(QStringLiteral("Informacja"));
    EXPECT_FALSE(s.services.DataUiHooks.AskYesNo(QStringLiteral("Pytanie?")));
    ASSERT_EQ(s.messages.messages.size(), 2);
    EXPECT_EQ(s.messages.messages[0].picture, 1);
    EXPECT_EQ(s.messages.messages[0].text, QStringLiteral("Informacja"));
    // Picture 2 with "Tak"/"Nie" is what the yes-or-no hook shows. Answer 2 picks "Nie", which is
    // why AskYesNo returned false above.
    EXPECT_EQ(s.messages.messages[1].picture, 2);
    EXPECT_EQ(s.messages.messages[1].captions, (QStringList{"Tak", "Nie"}));
}

// The addresses outside the system: the Ministry's public addresses and no
// relay by default; the settings table names others, read once at start.
// The maker's service has one source, the installation's options: a setting
// of that name in the table is not read.
TEST(ProgramServices, OutsideAddressesComeFromTheSettingsTableAndTheOptions)
{
    // With no database, both maker addresses are empty rather than falling back to any default.
    TestServices plain;
    EXPECT_EQ(plain.services.TemplateRepositoryAddress(), QStringLiteral("http://crd.gov.pl/"));
    EXPECT_EQ(plain.services.EDeclarationPortalAddress(), QStringLiteral("http://e-deklaracje.mf.gov.pl/"));
    EXPECT_EQ(plain.services.GatewayAddress(), QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/"));
    EXPECT_EQ(plain.services.TestGatewayAddress(), QStringLiteral("https://test-bramka.edeklaracje.gov.pl/"));
    EXPECT_TRUE(plain.services.MakerServiceAddress().isEmpty());
    EXPECT_TRUE(plain.services.MakerRelayAddress().isEmpty());

    // These values mix closing slashes, surrounding spaces and missing slashes. The results below
    // show each one trimmed and ending in "/".
    SettingsDatabase db({{"TemplateRepositoryAddress", "http://127.0.0.1:8080"},
                         {"EDeclarationPortalAddress", " http://127.0.0.1:8081/ "},
                         {"MakerRelayAddress", "http://127.0.0.1:8082"},
                         {"GatewayAddress", "https://127.0.0.1:4431"},
                         {"MakerServiceAddress", "http://127.0.0.1:8083/"}});
    TestServices s(&db.module);
    // The option is set after the services were built and still comes back, while the table's own
    // MakerServiceAddress row is ignored.
    s.options.MakerServiceAddress = QStringLiteral("http://127.0.0.1:8084/");
    EXPECT_EQ(s.services.TemplateRepositoryAddress(), QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(s.services.EDeclarationPortalAddress(), QStringLiteral("http://127.0.0.1:8081/"));
    EXPECT_EQ(s.services.MakerRelayAddress(), QStringLiteral("http://127.0.0.1:8082/"));
    EXPECT_EQ(s.services.GatewayAddress(), QStringLiteral("https://127.0.0.1:4431/"));
    EXPECT_EQ(s.services.MakerServiceAddress(), QStringLiteral("http://127.0.0.1:8084/"));

    // Read at start: a later change of the table waits for the next start.
    ASSERT_TRUE(db.module.WriteSetting(QStringLiteral("TemplateRepositoryAddress"), QStringLiteral("http://127.0.0.1:9090/")));
    // The new table value is not seen until ReadSettings runs again.
    EXPECT_EQ(s.services.TemplateRepositoryAddress(), QStringLiteral("http://127.0.0.1:8080/"));
    s.services.ReadSettings();
    EXPECT_EQ(s.services.TemplateRepositoryAddress(), QStringLiteral("http://127.0.0.1:9090/"));
}
