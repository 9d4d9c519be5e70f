// The help window and the web page windows: the texts a page hands back, the
// addresses of help topics, and, driven from the main window, the help opened
// at "wstep", a step's law-paragraph button opening its topic, a KRS chosen on
// a help page reaching the open PIT-37 set, and the news fetched over HTTPS
// from a stand-in of the maker's service with its "do not show again" mark.
// The embedded browser is heavy: the cases that start it are few.
#include "Cells_PIT37.h"
#include "DeklaracjeLista_U.h"
#include "ExternalContainer_U.h"
#include "IniFile_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "ShellTestSupport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestPki.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "WizardWalk.h"
#include "dmBazaDanych_U.h"
#include "frmFilmShow_U.h"
#include "frmGlowna_U.h"
#include "frmHelpShow_U.h"
#include "frmInneProgramyShowNowe_U.h"
#include "frmKreator_U.h"
#include "frmKursyWalut_U.h"
#include "frmPodziekowanieNaKoniecShow_U.h"
#include "frmSplashShow_U.h"
#include "frmWiadomosciShow_U.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QImage>
#include <QLabel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// The help file and the offer page as the build puts them beside the
// program, copied into a test's program folder.
void copyProgramPages(const QString& folder)
{
    for (const char* page : {"help/zenobar_2017.html", "inne/index.html"}) {
        const QString target = QDir(folder).filePath(QString::fromLatin1(page));
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(zen::test::sourceDir() + QStringLiteral("/resources/") + QString::fromLatin1(page), target))
            << page;
    }
}

void shoot(QWidget& w, const QString& name)
{
    QApplication::processEvents();
    w.grab().save(QDir(zen::test::artefactDir(QStringLiteral("help"))).filePath(name + QStringLiteral(".png")));
}

// The page's title once the browser has loaded the address.
bool loaded(QWebEngineView* view, const QString& query, const QString& title)
{
    return QTest::qWaitFor([&] { return view->url().query() == query && view->title() == title; }, 30000);
}

// The browser was sent to the address (whether the page then loads or not).
bool sentTo(QWebEngineView* view, const QString& address)
{
    return QTest::qWaitFor(
        [&] { return view->url().toString() == address || view->page()->requestedUrl().toString() == address; }, 10000);
}

} // namespace

TEST(HelpTexts, WhatPagesHandBackAndWhereTopicsLead)
{
    // The help pages: a word, "." and the KRS; any other shape passes nothing.
    struct Krs {
        const char* text;
        const char* krs;
    };
    for (const Krs& c : {Krs{"Fundacja. 0000011111 ", "0000011111"}, Krs{"KRS.0000054321", "0000054321"},
                         Krs{"Fundacja im. J. Nowaka.0000011111", ""}, Krs{"0000011111", ""}, Krs{"", ""}})
        EXPECT_EQ(HelpPrecisKrs(QString::fromUtf8(c.text)), QString::fromLatin1(c.krs)) << c.text;

    // The thank-you page: a name, ":" and the address; ERROR and other shapes
    // store nothing.
    struct Mail {
        const char* text;
        const char* email; // nullptr: nothing stored
    };
    for (const Mail& c : {Mail{"email: jan@example.pl ", "jan@example.pl"}, Mail{"email:ERROR", nullptr},
                          Mail{"jan@example.pl", nullptr}, Mail{"a:b:c", nullptr}, Mail{"email: ERROR", "ERROR"}}) {
        const std::optional<QString> got = ThanksPrecisEmail(QString::fromUtf8(c.text));
        EXPECT_EQ(got.has_value(), c.email != nullptr) << c.text;
        if (got && c.email)
            EXPECT_EQ(*got, QString::fromLatin1(c.email)) << c.text;
    }

    EXPECT_EQ(TfrmHelpShow::HelpPageAddress(QStringLiteral("/opt/zen"), 2017, QStringLiteral("FAQ"), 0).toString(),
              QStringLiteral("file:///opt/zen/help/zenobar_2017.html?FAQ.htm#par=0"));
    using Pages = QList<QPair<QString, int>>;
    const QString pit28a = QStringLiteral("deklaracje_podatkowe_pit_28a");
    EXPECT_EQ(TfrmHelpShow::TopicPages(QStringLiteral("wstep"), false), (Pages{{pit28a, 1}, {QStringLiteral("wstep"), 0}}));
    EXPECT_EQ(TfrmHelpShow::TopicPages(QStringLiteral("wstep"), true), (Pages{{pit28a, 0}, {QStringLiteral("wstep"), 1}}));
    EXPECT_EQ(TfrmHelpShow::TopicPages(QStringLiteral("art_27g"), true), (Pages{{QStringLiteral("art_27g"), 0}}));
    EXPECT_EQ(TfrmHelpShow::TopicPages(QStringLiteral("index"), false).size(), 1);

    EXPECT_EQ(TfrmInneProgramyShowNowe::OfferPage(QStringLiteral("/opt/zen"), QStringLiteral("biznes")).toString(),
              QStringLiteral("file:///opt/zen/inne/index.html?par=biznes"));
    EXPECT_EQ(TfrmInneProgramyShowNowe::OfferPage(QStringLiteral("/opt/zen"), QString()).query(),
              QStringLiteral("par=zwykla"));
}

// Without the maker's service address the commands of the maker's pages say
// so instead of doing nothing; the instruction items and the description
// buttons of the start page open the help (here: a help the test records).
TEST(HelpCommands, WithoutTheServiceAddressTheCommandsSaySo)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    zen::test::TestServices s;
    zen::test::AnsweringModalWindows modal;
    s.services.Modal = &modal;
    TfrmGlowna w(s.services);
    QStringList topics;
    s.services.Support.ShowHelp = [&topics](const QString& topic) { topics << topic; };

    const QString missing = QStringLiteral("Adres serwisu producenta programu nie jest ustawiony, dlatego ");
    struct Said {
        const char* command;
        QString message;
    };
    const Said said[] = {
        {"Wiadomoci1", missing + QStringLiteral("wiadomości nie są dostępne.")},
        {"Filminstruktaowy1", missing + QStringLiteral("film instruktażowy nie jest dostępny.")},
        {"btnNowyRok", missing + QStringLiteral("strona z ważną informacją nie jest dostępna.")},
        {"btnLinkWZ", MakerAddressMissingMessage},
        // The pages of the maker's site: the manual update, the advice
        // pages and the partner portal's guides.
        {"Aktualizujprogramrcznie1", MakerAddressMissingMessage},
        {"MenuItem2", MakerAddressMissingMessage},
        {"ePunktKonsultacyjny1", MakerAddressMissingMessage},
        {"Przykadyzycia1", MakerAddressMissingMessage},
        {"przepisy_poradnik_kalmora", MakerAddressMissingMessage},
        {"przepisy_PIT37_kalmora", MakerAddressMissingMessage},
    };
    for (const Said& c : said) {
        s.messages.messages.clear();
        const QString name = QString::fromLatin1(c.command);
        if (name.startsWith(QLatin1String("btn")))
            static_cast<TTorvanButton*>(w.findChild<QWidget*>(name))->click();
        else
            w.findChild<QAction*>(name)->trigger();
        EXPECT_EQ(s.messages.texts(), QStringList{c.message}) << c.command;
    }
    // The maker's logo links to the maker's site.
    s.messages.messages.clear();
    QTest::mouseClick(w.imgOpcje_logoTorvan, Qt::LeftButton);
    EXPECT_EQ(s.messages.texts(), QStringList{MakerAddressMissingMessage});
    EXPECT_TRUE(modal.shown.isEmpty()) << "no window without a page to show";
    for (const QString& call : s.maker.calls)
        EXPECT_FALSE(call.startsWith(QStringLiteral("PAGE"))) << call.toStdString();

    for (const char* item : {"przepisy_PIT37", "przepisy_PITO", "przepisy_PD", "FAQ1", "Ostatniezmiany1", "MenuItem27"})
        w.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    static_cast<TTorvanButton*>(w.findChild<QWidget*>(QStringLiteral("TorvanButton1")))->click();
    static_cast<TTorvanButton*>(w.findChild<QWidget*>(QStringLiteral("TorvanButton2")))->click();
    EXPECT_EQ(topics, (QStringList{QStringLiteral("przepisy_PIT37"), QStringLiteral("przepisy_PITO"),
                                   QStringLiteral("przepisy_PD"), QStringLiteral("FAQ"), QStringLiteral("ostatnie_zmiany"),
                                   QStringLiteral("wstep_wstepnie_wypelniony_pit_pfr"), QStringLiteral("opis_PIT_WZ"),
                                   QStringLiteral("opis_PIT_OP")}));
    SetProgramFolder(QString());
}

// The exchange-rate window's finance-portal link: shown, with the window 20
// pixels higher, only with the partner's information; without the maker's
// service address its click says so.
TEST(HelpCommands, ExchangeRatesPortalLink)
{
    zen::test::TestServices s;
    zen::test::AnsweringModalWindows modal;
    s.services.Modal = &modal;
    int heights[2] = {};
    for (const bool partner : {false, true}) {
        s.options.czyInformacjeKalmora = partner;
        TfrmKursyWalut w(s.services);
        EXPECT_EQ(w.pnlPortal->isVisibleTo(&w), partner);
        heights[partner] = w.height();
        if (partner) {
            emit w.lblPortal->linkActivated(QStringLiteral("#"));
            shoot(w, QStringLiteral("exchange_rates_portal"));
        }
    }
    EXPECT_EQ(heights[1] - heights[0], 20);
    EXPECT_EQ(s.messages.texts(), QStringList{MakerAddressMissingMessage});
    EXPECT_TRUE(s.maker.calls.isEmpty());
}

// The start window: the version label, a logo click without a link closes
// the window, with a link opens it and the window stays.
TEST(HelpCommands, StartWindowLogoAndVersion)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("img"));
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("img/logo1.bmp")), "BMP"));
    TOpcjeProgramu options;
    zen::test::AnsweringModalWindows modal;
    QStringList opened;
    SetUrlOpener([&opened](const QString& a) {
        opened << a;
        return true;
    });
    {
        TfrmSplashShow w(&modal, options, QString(), QStringLiteral("7.0.9.3"));
        EXPECT_EQ(w.lWersja->text(), QStringLiteral("wer. 7.0.9.3"));
        EXPECT_TRUE(w.imgOpcje_logo1->pixmap().isNull()) << "no picture file: the logo stays empty";
        w.show();
        w.imgOpcje_logo1Click();
        EXPECT_FALSE(w.isVisible()) << "a logo without a link closes the window";
    }
    options.linkLogoSplash = QStringLiteral("  https://example.invalid/o-programie  ");
    TfrmSplashShow w(&modal, options, dir.path(), QStringLiteral("1.0.0.0"));
    EXPECT_FALSE(w.imgOpcje_logo1->pixmap().isNull());
    EXPECT_EQ(w.imgOpcje_logo1->cursor().shape(), Qt::PointingHandCursor);
    w.show();
    QTest::mouseClick(w.imgOpcje_logo1, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.invalid/o-programie")});
    shoot(w, QStringLiteral("start_window"));
    SetUrlOpener({});
}

namespace {

// A set with a taxpayer and two organisations of the dictionary, the help
// pages in the program folder and the installation's option that lets a
// help page hand a KRS to the set.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        copyProgramPages(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalski', 'Jan', '80010112345', '80010112345', '1980-01-01', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        ASSERT_TRUE(q.exec("INSERT INTO SLOW_OPP (NAZWA, KRS) VALUES ('Schronisko Azyl', '0000011111')"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        services->options.czyWstawiacKRSHelpowy = true;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

} // namespace

TEST_F(HelpWindow, OpensOnWstepFromTheMenuAtAStepsTopicAndHandsAKrsToTheSet)
{
    // "Poradnik": the help on "wstep", no set open, so no organisation choice.
    window->findChild<QAction*>(QStringLiteral("MenuItem1"))->trigger();
    TfrmHelpShow* help = window->HelpWindow();
    ASSERT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->CurrentTopic, QStringLiteral("wstep"));
    ASSERT_TRUE(loaded(help->WebBrowser, QStringLiteral("wstep.htm"), QStringLiteral("Wstęp")))
        << help->WebBrowser->url().toString().toStdString();
    EXPECT_EQ(help->WebBrowser->url().fragment(), QStringLiteral("par=0"));
    shoot(*help, QStringLiteral("help_wstep"));
    help->btnClose->click();
    EXPECT_FALSE(help->isVisible());

    // A step's law-paragraph button opens its topic in the same window.
    shelltest::WizardWalk walk(*window, modal);
    QTest::mouseClick(window->pnlNowyZestaw, Qt::LeftButton, {}, QPoint(10, 10));
    walk.startWizard(QStringLiteral("Kowalski"), 1);
    walk.next();
    ASSERT_EQ(walk.stepName(), QStringLiteral("fmKreatorKrok_Pit11"));
    walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_przychod"), QStringLiteral("60000"));
    walk.type(QStringLiteral("kre_Pit11_kom_pit36_37_praca_zaliczka"), QStringLiteral("4000"));
    ASSERT_TRUE(walk.nextUntil(QStringLiteral("fmKreatorKrok_ZrodlaUlgOdliczen"), 30));
    auto* law = walk.control<TTorvanButton>(QStringLiteral("kre_ZrodlaUlgOdliczen_par_Art_27g"));
    ASSERT_NE(law, nullptr);
    EXPECT_EQ(law->cursor().shape(), Qt::PointingHandCursor);
    law->click();
    ASSERT_EQ(window->HelpWindow(), help) << "one help window for the whole run";
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentTopic, QStringLiteral("Art_27g"));
    EXPECT_TRUE(loaded(help->WebBrowser, QStringLiteral("Art_27g.htm"), QStringLiteral("Ulga abolicyjna (art. 27g ustawy)")))
        << help->WebBrowser->title().toStdString();
    shoot(*window, QStringLiteral("relief_choice_buttons"));
    shoot(*help, QStringLiteral("help_step_topic"));

    // On the 1% step the help's introduction offers the organisation choice;
    // the KRS chosen there closes the help and reaches the step, and Next
    // writes it into the PIT-37.
    ASSERT_TRUE(walk.nextUntil(QStringLiteral("fmKreatorKrok_1ProcPodatku"), 30));
    window->findChild<QAction*>(QStringLiteral("MenuItem1"))->trigger();
    ASSERT_TRUE(loaded(help->WebBrowser, QStringLiteral("wstep.htm"), QStringLiteral("Wstęp")));
    EXPECT_EQ(help->WebBrowser->url().fragment(), QStringLiteral("par=1"));
    // The channel to the program is up once the page has replaced window.external.
    bool bridged = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            help->WebBrowser->page()->runJavaScript(
                QStringLiteral("typeof window.external.GetPrecis === 'function' && "
                               "document.getElementById('wyborOpp').className === 'shown'"),
                [&bridged](const QVariant& v) { bridged = v.toBool(); });
            QTest::qWait(100);
            return bridged;
        },
        30000));
    shoot(*help, QStringLiteral("help_organisation_choice"));
    help->WebBrowser->page()->runJavaScript(QStringLiteral(
        "document.getElementById('krs').value = '0000011111'; document.getElementById('przekazKrs').click();"));
    auto* krs = walk.control<TTorvanComboString>(QStringLiteral("fmKreatorKrok_1ProcPodatku_kom_pit36_36L_37_28_38_39_organizacja"));
    ASSERT_NE(krs, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return krs->Value() == QLatin1String("0000011111"); }, 30000))
        << krs->Value().toStdString();
    EXPECT_FALSE(help->isVisible()) << "choosing an organisation closes the help";
    walk.next();
    const TDeklaracjeLista& forms = window->WizardHost()->Data().Forms();
    TQvrReport* pit37 = forms.GetForm(forms.IndexOfForm(FormKind::PIT37, 1));
    ASSERT_NE(pit37, nullptr);
    EXPECT_EQ(pit37->FindCell(cells::PIT37::kom_pit37_krs)->GetValueAsString(), QStringLiteral("0000011111"));
}

namespace {

// The maker's service over HTTPS on 127.0.0.1, with a certificate of the
// test's own authority, which the test process trusts.
class HttpsNews : public QObject {
public:
    explicit HttpsNews(const zen::test::TestPki& pki)
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(QSslCertificate(zen::test::TestPki::readFile(pki.path(QStringLiteral("server.crt")))));
        c.setPrivateKey(QSslKey(zen::test::TestPki::readFile(pki.path(QStringLiteral("server.key"))), QSsl::Rsa));
        m_server.setSslConfiguration(c);
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    m_buffer += s->readAll();
                    if (!m_buffer.contains("\r\n\r\n"))
                        return;
                    targets << m_buffer.split(' ').value(1);
                    m_buffer.clear();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
                    s->disconnectFromHost();
                });
        });
    }
    QString base() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort()); }
    QByteArray reply;
    QList<QByteArray> targets;

private:
    QSslServer m_server;
    QByteArray m_buffer;
};

} // namespace

// The news: the newest number fetched over HTTPS with the certificate
// checked, the news window on the news page; ticking "do not show again"
// marks the news, which the automatic check then leaves out and the menu
// still shows, without the box. Then the other web page windows.
TEST(WebPages, NewsOverHttpsItsMarkAndTheOtherPageWindows)
{
    zen::test::TestPki pki;
    ASSERT_TRUE(pki.makeAuthority(QStringLiteral("ca"), QStringLiteral("Test CA")) && pki.makeServer(QStringLiteral("server"), QStringLiteral("ca")))
        << pki.error().toStdString();
    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration before = trusted;
    trusted.addCaCertificates(pki.path(QStringLiteral("ca.crt")));
    QSslConfiguration::setDefaultConfiguration(trusted);
    HttpsNews server(pki);
    server.reply = "Najnowsza wiadomość^#^17";

    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    TOpcjeProgramu options;
    options.MakerServiceAddress = server.base();
    TOpenSetState openSet;
    zen::test::AnsweringMessageBox messages;
    TUslugiProducenta maker(options);
    TProgramServices services(options, openSet, messages, maker, nullptr, QStringLiteral("0.1.0.0"));
    zen::test::AnsweringModalWindows modal;
    services.Modal = &modal;
    TfrmGlowna w(services);

    bool boxShown = false;
    modal.answers.push_back([&](QDialog& d) {
        auto& news = dynamic_cast<TfrmWiadomosciShow&>(d);
        EXPECT_TRUE(sentTo(news.WebBrowser, server.base() + QStringLiteral("/centrum_serwisowe/komunikaty/morvell/index.php?nr=17&rok=2017")));
        boxShown = news.cbKomunikat->isVisible();
        EXPECT_EQ(news.NewsNumber, 17);
        shoot(news, QStringLiteral("news_window"));
        news.cbKomunikat->setChecked(true);
        news.btnZamknij->click();
    });
    w.CheckNews(true);
    ASSERT_EQ(modal.shown, QStringList{QStringLiteral("frmWiadomosciShow")}) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxShown);
    // The newest-number page, asked with the service's fields (the first
    // start of the season also told the service, before it).
    QUrl newest;
    for (const QByteArray& t : server.targets)
        if (t.startsWith("/centrum_serwisowe/komunikaty/morvell/nr.php"))
            newest = QUrl(QString::fromLatin1(t));
    ASSERT_TRUE(newest.isValid()) << server.targets.size();
    const QUrlQuery asked(newest);
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("typ")), QStringLiteral("opp"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("rok")), QStringLiteral("2017"));
    TIniFile marks(QDir(dir.path()).filePath(QStringLiteral("kom_pok.pok")));
    EXPECT_EQ(marks.ReadInteger(QStringLiteral("Komunikaty"), QStringLiteral("Kom17"), 0), 1);

    // Marked: not shown automatically, shown from the menu without the box.
    w.CheckNews(true);
    EXPECT_EQ(modal.shown.size(), 1);
    modal.answers.push_back([&](QDialog& d) { boxShown = dynamic_cast<TfrmWiadomosciShow&>(d).cbKomunikat->isVisible(); });
    w.findChild<QAction*>(QStringLiteral("Wiadomoci1"))->trigger();
    EXPECT_EQ(modal.shown.size(), 2);
    EXPECT_FALSE(boxShown);

    // An error page of the server shows nothing.
    server.reply = "<!DOCTYPE html><html>17</html>";
    w.CheckNews(false);
    EXPECT_EQ(modal.shown.size(), 2);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    // The other web page windows: the offer of other programs on the local
    // page of the installation's kind, the film and the new-season page on
    // the maker's pages.
    copyProgramPages(dir.path());
    options.wersjaInfo = QStringLiteral("biznes");
    modal.answers.push_back([&](QDialog& d) {
        auto& offer = dynamic_cast<TfrmInneProgramyShowNowe&>(d);
        EXPECT_TRUE(loaded(offer.WebBrowser, QStringLiteral("par=biznes"), QStringLiteral("Oferta producenta")))
            << offer.WebBrowser->url().toString().toStdString();
        shoot(offer, QStringLiteral("other_programs"));
    });
    w.btnDlaBiznesu->click();
    modal.answers.push_back([&](QDialog& d) {
        auto& film = dynamic_cast<TfrmFilmShow&>(d);
        EXPECT_TRUE(sentTo(film.WebBrowser, server.base() + QStringLiteral("/video.php?rok=2017")));
        shoot(film, QStringLiteral("film"));
    });
    w.findChild<QAction*>(QStringLiteral("Filminstruktaowy1"))->trigger();
    modal.answers.push_back([&](QDialog& d) {
        auto& page = dynamic_cast<TfrmPodziekowanieNaKoniecShow&>(d);
        EXPECT_EQ(page.labTytulOkna->text(), QStringLiteral("Ważna informacja"));
        EXPECT_FALSE(page.lblWrocKoniec->isVisible());
        EXPECT_TRUE(sentTo(page.wbPodziekowanie, server.base() + QStringLiteral("/pit2017/?rok=2017")));
        shoot(page, QStringLiteral("new_season_page"));
    });
    w.btnNowyRok->click();
    EXPECT_EQ(modal.shown.mid(2), (QStringList{QStringLiteral("frmInneProgramyShowNowe"), QStringLiteral("frmFilmShow"),
                                               QStringLiteral("frmPodziekowanieNaKoniecShow")}));

    // The thank-you page at the end, in its window: its way back to the
    // program keeps the program open.
    w.thanksAtTheEnd = server.base() + QStringLiteral("/dziekujemy/");
    modal.answers.push_back([&](QDialog& d) {
        auto& page = dynamic_cast<TfrmPodziekowanieNaKoniecShow&>(d);
        EXPECT_TRUE(sentTo(page.wbPodziekowanie, server.base()
                                                     + QStringLiteral("/dziekujemy/?prog_email=&rok=2017&poSytuacji=0&nrKRS=")));
        page.btnWrocKoniecClick();
    });
    w.StayOpen = false;
    w.ShowThanksPage(false, QString());
    EXPECT_TRUE(w.StayOpen);
    EXPECT_EQ(modal.shown.last(), QStringLiteral("frmPodziekowanieNaKoniecShow"));

    QSslConfiguration::setDefaultConfiguration(before);
    SetProgramFolder(QString());
}
