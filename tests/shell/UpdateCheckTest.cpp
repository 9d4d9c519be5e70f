// The update check and download against a stand-in of the maker's service
// on 127.0.0.1 over HTTPS (its certificate issued by the test's own
// authority): a newer version offered, downloaded, checked against its
// digest and unpacked in place of the program file; an archive with another
// digest refused with the program untouched; a service whose certificate
// is not trusted never answering; the commands without a service address
// saying so; archives whose names lead out of the folder refused. Also the
// season's first-person notice and the usage trail.
#include "Aktualizacja_U.h"
#include "ProgramEnvironment_U.h"
#include "TestModalWindows.h"
#include "TestPki.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "UslugiProducenta_U.h"
#include "frmGlowna_U.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>

#include <memory>

namespace {

// An HTTPS server that answers GET and POST from a table of path prefixes
// and records each request's method and target.
class HttpsStandIn : public QObject {
public:
    HttpsStandIn(const QString& certificate, const QString& key)
    {
        QFile c(certificate), k(key);
        c.open(QIODevice::ReadOnly);
        k.open(QIODevice::ReadOnly);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(c.readAll(), QSsl::Pem));
        conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(conf);
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                if (s->bytesAvailable() > 0)
                    onData(s);
            }
        });
    }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }
    void reply(const QByteArray& prefix, const QByteArray& body) { m_replies[prefix] = body; }
    QList<QByteArray> requests;

private:
    void onData(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const int headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        int length = 0;
        for (const QByteArray& line : buf.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        if (buf.size() < headerEnd + 4 + length)
            return;
        const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
        const QByteArray target = first.value(1);
        requests << first.value(0) + ' ' + target;
        m_buffers.remove(s);
        QByteArray body;
        for (auto it = m_replies.cbegin(); it != m_replies.cend(); ++it)
            if (target.startsWith(it.key()))
                body = it.value();
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QSslServer m_server;
    QMap<QByteArray, QByteArray> m_replies;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

// A ZIP archive of the named files.
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& files)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
    int error = 0;
    zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : files) {
        zip_source_t* src = zip_source_buffer(z, content.constData(), zip_uint64_t(content.size()), 0);
        zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    QFile f(QString::fromLocal8Bit(path));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QByteArray sha256(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex(); }

class UpdateCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pki = new zen::test::TestPki;
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("ca"), QStringLiteral("Maker Test CA"))) << pki->error().toStdString();
        ASSERT_TRUE(pki->makeServer(QStringLiteral("server"), QStringLiteral("ca"))) << pki->error().toStdString();
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("other"), QStringLiteral("Other CA")));
    }
    static void TearDownTestSuite() { delete pki; }

    void SetUp() override
    {
        SetProgramFolder(folder.path());
        MakerService::ClearPauses();
        MakerService::SetExtraCaCertificates({zen::test::TestPki::readFile(pki->path(QStringLiteral("ca.crt")))});
        SetProgramRestarter([this](const QString& file) { restarted << file; });
        server = std::make_unique<HttpsStandIn>(pki->path(QStringLiteral("server.crt")), pki->path(QStringLiteral("server.key")));
        programFile = folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QFile old(programFile);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("stary program");
        // The marker of the season's first start: no start notice here.
        QFile(folder.filePath(QStringLiteral("zenobar_2017.cfg"))).open(QIODevice::WriteOnly);
    }
    void TearDown() override
    {
        window.reset();
        SetProgramRestarter(nullptr);
        MakerService::SetExtraCaCertificates({});
        SetProgramFolder(QString());
    }
    void open(const QString& address)
    {
        options.MakerServiceAddress = address;
        services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services);
    }
    void serveVersion(const QByteArray& archive, const QByteArray& digest)
    {
        server->reply("/pliki/nowy.zip", archive);
        server->reply("/usage/komunikacja/morvell/",
                      "nr_wersji=9.0.0.0^adres_url=" + server->base().toLatin1() + "/pliki/nowy.zip^wielkosc=1^sha256="
                          + digest);
    }
    // The update window runs to its end while it is shown.
    void answerUpdateWindow()
    {
        modal.answers.push_back([this](QDialog& w) {
            auto& update = static_cast<TfrmAktualizacja&>(w);
            const QString shot = QDir(zen::test::artefactDir(QStringLiteral("shell"))).filePath(QStringLiteral("aktualizacja.png"));
            EXPECT_TRUE(update.grab().save(shot));
            QSignalSpy finished(&update, &TfrmAktualizacja::UpdateFinished);
            ASSERT_TRUE(finished.wait(60000));
            updateResult = finished.first().first().toBool();
        });
    }
    void run(const char* command) { window->Commands().Action(QString::fromLatin1(command))->trigger(); }

    static zen::test::TestPki* pki;
    QTemporaryDir folder;
    QString programFile;
    QStringList restarted;
    std::unique_ptr<HttpsStandIn> server;
    TOpcjeProgramu options;
    TOpenSetState openSet;
    zen::test::AnsweringMessageBox messages;
    TUslugiProducenta maker{options};
    TProgramServices services{options, openSet, messages, maker, nullptr, QStringLiteral("1.0.0.0")};
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
    bool updateResult = false;
};

zen::test::TestPki* UpdateCheck::pki = nullptr;

const QString Offer = QStringLiteral("Pojawiła się nowa wersja programu  (9.0.0.0).\r\nCzy chcesz ją teraz pobrać?");
const QString DownloadFailed = QStringLiteral("Nie udało się ściągnąć pliku aktualizacji.\n\rProszę spróbować za pare minut.");

} // namespace

// A newer version: offered, downloaded over the verified connection, its
// digest checked, the running program file kept under "_bcp", the archive
// unpacked over the program folder and deleted, the new program started.
TEST_F(UpdateCheck, ANewerVersionIsOfferedAndInstalled)
{
    const QString name = QFileInfo(programFile).fileName();
    const QByteArray archive = zipOf({{name, "nowy program"}, {QStringLiteral("pomoc/wstep.html"), "<p>Pomoc</p>"}});
    serveVersion(archive, sha256(archive));
    open(server->base());
    messages.answers = {1};
    answerUpdateWindow();
    run("Sprawdaktualizacjautomatyczn1");

    EXPECT_EQ(messages.texts(), QStringList{Offer});
    EXPECT_TRUE(updateResult);
    EXPECT_EQ(readFile(programFile), QByteArray("nowy program"));
    EXPECT_EQ(readFile(programFile + QStringLiteral("_bcp")), QByteArray("stary program"));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("pomoc/wstep.html"))), QByteArray("<p>Pomoc</p>"));
    EXPECT_FALSE(QFile::exists(folder.filePath(UpdateArchiveName)));
    EXPECT_EQ(restarted, QStringList{programFile});
    ASSERT_FALSE(server->requests.isEmpty());
    EXPECT_TRUE(server->requests[0].startsWith("GET /usage/komunikacja/morvell/?wer=1.0.0.0&rodz=morvell2017"))
        << server->requests[0].toStdString();
    EXPECT_TRUE(window->VersionCurrent);
}

// An archive that is not the one the service vouched for (another digest,
// or none given) is deleted unpacked: the program stays as it was.
TEST_F(UpdateCheck, ADownloadWithAWrongDigestIsRefused)
{
    const QString name = QFileInfo(programFile).fileName();
    const QByteArray archive = zipOf({{name, "podmieniony program"}});
    for (const QByteArray& digest : {sha256("inne archiwum"), QByteArray()}) {
        serveVersion(archive, digest);
        open(server->base());
        messages.messages.clear();
        messages.answers = {1};
        restarted.clear();
        answerUpdateWindow();
        run("Sprawdaktualizacjautomatyczn1");
        EXPECT_EQ(messages.texts(), QStringList({Offer, DownloadFailed})) << digest.toStdString();
        EXPECT_FALSE(updateResult);
        EXPECT_EQ(readFile(programFile), QByteArray("stary program"));
        EXPECT_FALSE(QFile::exists(programFile + QStringLiteral("_bcp")));
        EXPECT_FALSE(QFile::exists(folder.filePath(UpdateArchiveName)));
        EXPECT_TRUE(restarted.isEmpty());
    }
}

// Declining marks the program outdated; no newer version is said so only
// for the check command; a service whose certificate no trusted authority
// issued never answers, so nothing is offered.
TEST_F(UpdateCheck, DecliningAndNoNewerVersionAndAnUntrustedService)
{
    serveVersion(zipOf({{QStringLiteral("x"), "x"}}), sha256("x"));
    open(server->base());
    messages.answers = {2};
    run("Sprawdaktualizacjautomatyczn1");
    EXPECT_EQ(messages.texts(), QStringList{Offer});
    EXPECT_FALSE(window->VersionCurrent);

    server->reply("/usage/komunikacja/morvell/", "nr_wersji=1.0.0.0^adres_url=https://127.0.0.1/a.zip");
    messages.messages.clear();
    run("Sprawdaktualizacjautomatyczn1");
    window->CheckForProgramUpdate(false, false, true);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nie wykryto nowszej wersji programu.")});

    // The forced update offers even the same version.
    messages.messages.clear();
    messages.answers = {2};
    run("menuPomocWymusAktu");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Pojawiła się nowa wersja programu  (1.0.0.0).\r\nCzy chcesz ją teraz pobrać?")});

    MakerService::SetExtraCaCertificates({zen::test::TestPki::readFile(pki->path(QStringLiteral("other.crt")))});
    serveVersion(zipOf({{QStringLiteral("x"), "x"}}), sha256("x"));
    messages.messages.clear();
    const int before = server->requests.size();
    run("menuPomocWymusAktu");
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(server->requests.size(), before) << "no request passes an unverified handshake";
}

// Without a service address each command says so; the check at start and
// the usage notices say nothing.
TEST_F(UpdateCheck, WithoutAnAddressTheCommandsSaySo)
{
    open(QString());
    for (const char* command : {"Sprawdaktualizacjautomatyczn1", "menuPomocWymusAktu"}) {
        messages.messages.clear();
        run(command);
        EXPECT_EQ(messages.texts(), QStringList{MakerServiceMissingMessage}) << command;
    }
    messages.messages.clear();
    window->CheckForProgramUpdate(false, false, true);
    services.NotifyFirstStrongRun();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(server->requests.isEmpty());
}

// The first person of the season is told once (the marker file stays);
// named actions go to the usage trail.
TEST_F(UpdateCheck, TheFirstPersonNoticeIsSentOncePerSeason)
{
    open(server->base());
    services.NotifyFirstStrongRun();
    services.NotifyFirstStrongRun();
    services.TrackAction(QStringLiteral("akcja_dodano_pracodawce"));
    EXPECT_EQ(server->requests, QList<QByteArray>{"POST /uruchom_strong/"});
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("zenobar_2017_strong.cfg"))));
    EXPECT_EQ(window->UsageTrail, QStringList{QStringLiteral("akcja_dodano_pracodawce")});
}

// The thank-you page after output comes once per organisation in a run and
// never after filing; the end page comes when an output was noticed, and
// its choice to go back keeps the program running. Values are encoded.
TEST_F(UpdateCheck, ThankYouPagesAfterOutputAndAtTheEnd)
{
    open(server->base());
    QStringList pages;
    window->ShowThanksWindow = [&](const QString& address, bool closeVisible) {
        pages << address + (closeVisible ? QStringLiteral(" +zamknij") : QString());
        window->StayOpen = address.contains(QStringLiteral("koniec"));
    };
    window->thanksAfterSytuation = QStringLiteral("https://127.0.0.1/dzieki");
    window->thanksAtTheEnd = QStringLiteral("https://127.0.0.1/koniec");
    const auto notice = [&](const QString& krs, int where) {
        window->NotifyDeclarationUsage(QStringLiteral("PIT-37"), krs, where, QStringLiteral("m"), QStringLiteral("1"), 0, 10);
    };
    notice(QStringLiteral("0000012345"), 0);
    EXPECT_FALSE(window->UsageNoticeSent);
    notice(QStringLiteral("0000012345"), 2);
    notice(QStringLiteral("0000012345"), 3);
    notice(QStringLiteral("1&rok=1999"), 2);
    EXPECT_TRUE(window->UsageNoticeSent);
    messages.answers = {1};
    EXPECT_FALSE(window->FormCloseQuery());
    EXPECT_EQ(pages, QStringList({QStringLiteral("https://127.0.0.1/dzieki?prog_email=&rok=2017&poSytuacji=1&nrKRS=0000012345 +zamknij"),
                                  QStringLiteral("https://127.0.0.1/dzieki?prog_email=&rok=2017&poSytuacji=1&nrKRS=1%26rok%3D1999 +zamknij"),
                                  QStringLiteral("https://127.0.0.1/koniec?prog_email=&rok=2017&poSytuacji=0&nrKRS= +zamknij")}));
}

// Archive names that lead out of the program folder refuse the whole
// archive before anything is written.
TEST(UpdateArchive, NamesLeadingOutOfTheFolderAreRefused)
{
    QTemporaryDir outer;
    const QString folder = outer.filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    const QString archive = outer.filePath(QStringLiteral("a.zip"));
    for (const char* name : {"../zly.exe", "/tmp/zly.exe", "pomoc/../../zly.exe", "..\\zly.exe", "C:/zly.exe"}) {
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zipOf({{QStringLiteral("dobry.txt"), "1"}, {QString::fromLatin1(name), "2"}}));
        f.close();
        EXPECT_FALSE(UnpackUpdateArchive(archive, folder)) << name;
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("dobry.txt")))) << name;
        EXPECT_FALSE(QFile::exists(outer.filePath(QStringLiteral("zly.exe")))) << name;
    }
}
