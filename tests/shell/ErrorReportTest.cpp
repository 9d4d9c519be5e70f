// The error report to the maker: opened from the receipt window's "Wyślij
// dane do sprawdzenia" through the main window, it shows the gateway's
// message, the row's document and authorisation data, checks the fields and
// the consent, and sends one plain-text mail over STARTTLS to a loopback
// mail server, the body recoded to ISO-8859-2. Without the maker's mail
// server in the options it says so and opens nothing; a server that offers
// no encryption gets neither the password nor the data.
#include "FilingFixture.h"
#include "ProgramEnvironment_U.h"
#include "SmtpStandIn.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "frmGlowna_U.h"
#include "frmPolitykaPrywatnosciShow_U.h"
#include "frmUPOShow_U.h"
#include "frmWyslijDaneDoProducenta_U.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using zen::test::AnsweringModalWindows;
using zen::test::SmtpStandIn;

namespace {

const QString NoServerYet = ErrorReportNoServerMessage;
const QString Failure = QStringLiteral("Wiadomości nie udało się wysłać. Spróbuj ponownie.");
const QString Success = QStringLiteral("Wysłano dane do sprawdzenia.\r\nSkontakujemy się tak szybko jak to będzie możliwe.");
const QString Consent = QStringLiteral("Przed wysłaniem e-maila należy zapoznać się z polityką prywatności i w oświadczeniu "
                                       "zaznaczyć wyrażenie zgody na wysyłkę.");
const QString Password = QStringLiteral("haslo-skrzynki-7");
const QString Authorisation = QStringLiteral("<DaneAutoryzujace><NIP>5260001246</NIP><Kwota>1234.00</Kwota></DaneAutoryzujace>");

class ErrorReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
        SetProgramFolder(folder.path());
        QFile(folder.filePath(QStringLiteral("zenobar_2017.cfg"))).open(QIODevice::WriteOnly);
        services().Modal = &modal;
        row = f.AddPit37Row(QStringLiteral("Żółć"));
        ASSERT_GE(row, 0);
        ASSERT_TRUE(f.SetColumn(row, "DANE_AUT", Authorisation));
    }
    void TearDown() override { SetProgramFolder(QString()); }
    TProgramServices& services() { return f.services->services; }
    TOpcjeProgramu& options() { return f.services->options; }
    QStringList texts() const { return f.services->messages.texts(); }

    std::unique_ptr<SmtpStandIn> mailServer(SmtpStandIn::Options o = {})
    {
        auto s = std::make_unique<SmtpStandIn>(f.pki->path(QStringLiteral("server.crt")),
                                               f.pki->path(QStringLiteral("server.key")), o);
        options().MakerSmtpServer = QStringLiteral("127.0.0.1:%1").arg(s->port());
        options().MakerSupportMailbox = QStringLiteral("pomoc@example.test");
        options().MakerSecondMailbox = QStringLiteral("druga@example.test");
        options().MakerSmtpPassword = Password;
        return s;
    }
    // A report window over the row, trusting the test authority.
    std::unique_ptr<TfrmWyslijDaneDoProducenta> window(TFillMethod method = TFillMethod::None)
    {
        auto w = std::make_unique<TfrmWyslijDaneDoProducenta>(
            services(), TErrorReportRequest{ QStringLiteral("<p><b>TREŚĆ BŁĘDU:</b> *409* Źle</p>"), row }, method);
        w->ExtraCaCertificates = { zen::test::TestPki::readFile(f.pki->path(QStringLiteral("ca.crt"))) };
        w->MailDate = QDateTime(QDate(2018, 4, 20), QTime(9, 0), Qt::UTC);
        w->show();
        return w;
    }
    static void fill(TfrmWyslijDaneDoProducenta& w, const QString& name, const QString& phone, const QString& mail)
    {
        w.edNazwsko->setText(name);
        w.edTelefon->setText(phone);
        w.edMail->setText(mail);
    }
    static void shoot(QWidget& w, const char* name)
    {
        w.grab().save(zen::test::artefactDir(QStringLiteral("shell")) + QLatin1Char('/') + QLatin1String(name));
    }

    zen::test::FilingFixture f;
    QTemporaryDir folder;
    AnsweringModalWindows modal;
    qint64 row = -1;
};

} // namespace

// The receipt window's button reaches the report through the main window:
// first without the maker's mail server (told so, nothing opens), then with
// it (the report window opens over the row, its documents written beside
// the program).
TEST_F(ErrorReport, TheReceiptWindowOpensItOnceTheMailServerIsSet)
{
    TfrmGlowna main(services());
    modal.shown.clear();
    f.services->messages.messages.clear();
    TfrmUPOShow receipt(services());
    receipt.ShowStatus(QStringLiteral("0123456789abcdef"), QStringLiteral("*409*Nieprawidłowy podpis"),
                       TUpoRowInfo{ QStringLiteral("Żółć Jan"), QStringLiteral("PIT-37"), QString(), row }, false);
    receipt.show();
    ASSERT_TRUE(receipt.btnWyslijDoProducenta->isVisible());
    QTest::mouseClick(receipt.btnWyslijDoProducenta, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{ NoServerYet });
    EXPECT_TRUE(modal.shown.isEmpty());

    auto server = mailServer();
    bool seen = false;
    modal.answers.push_back([&](QDialog& w) {
        seen = true;
        auto& report = dynamic_cast<TfrmWyslijDaneDoProducenta&>(w);
        EXPECT_EQ(frmWyslijDaneDoProducenta.data(), &report);
        EXPECT_TRUE(report.memoBlad->toPlainText().contains(QStringLiteral("*409*Nieprawidłowy podpis")));
        EXPECT_TRUE(report.memoBlad->isReadOnly());
        EXPECT_TRUE(report.DeclarationXml.contains(QStringLiteral("<etd:Nazwisko>Żółć</etd:Nazwisko>")));
        EXPECT_EQ(report.wbPrzedWysylkaMaila->toPlainText(), report.DeclarationXml);
        EXPECT_EQ(report.AuthorisationXml, Authorisation);
        EXPECT_EQ(report.wbPrzedWysylkaMailaDaneAut->toPlainText(), Authorisation);
        EXPECT_FALSE(report.btnZamknij->isVisible());
        EXPECT_FALSE(report.PrivacyPolicyShown);
        EXPECT_TRUE(report.edNazwsko->text().isEmpty());
        EXPECT_EQ(report.edNazwsko->maxLength(), 51);
        EXPECT_EQ(report.edMail->maxLength(), 50);
        shoot(report, "error_report.png");
    });
    QTest::mouseClick(receipt.btnWyslijDoProducenta, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(frmWyslijDaneDoProducenta.isNull());
    QFile document(folder.filePath(QStringLiteral("tmpMail.xml")));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    EXPECT_TRUE(document.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QFile authorisation(folder.filePath(QStringLiteral("tmpDaneAut.xml")));
    ASSERT_TRUE(authorisation.open(QIODevice::ReadOnly));
    EXPECT_EQ(authorisation.readAll(), Authorisation.toUtf8());
}

// The whole mail: sender, both recipients, the login over the encrypted
// connection, the subject as typed and the body's labelled parts with the
// Polish letters in ISO-8859-2.
TEST_F(ErrorReport, SendsTheMailOverStartTlsWithTheBodyInIso88592)
{
    auto server = mailServer();
    auto w = window(TFillMethod::Wizard);
    fill(*w, QStringLiteral(" Łucja Źrebięcka "), QStringLiteral("0 601-234 567"), QStringLiteral("lucja@example.test"));
    w->edDodatkoweInformacje->setPlainText(QStringLiteral("Źle przyjęty\nśrodek"));
    modal.answers.push_back([](QDialog& policy) { EXPECT_EQ(policy.objectName(), QStringLiteral("frmPolitykaPrywatnosciShow")); });
    QTest::mouseClick(w->cbZgoda, Qt::LeftButton);
    ASSERT_TRUE(w->cbZgoda->isChecked());
    QTest::mouseClick(w->btnWyslij, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{ Success });
    EXPECT_EQ(f.services->messages.messages.constLast().picture, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->ModalResult(), mrOk);

    const SmtpStandIn::Received r = server->received();
    EXPECT_TRUE(r.authOverTls);
    EXPECT_TRUE(r.mailOverTls);
    EXPECT_EQ(r.authPlain, QByteArray("\0pomoc@example.test\0", 20) + Password.toUtf8());
    EXPECT_EQ(r.sender, QStringLiteral("pomoc@example.test"));
    EXPECT_EQ(r.recipients, (QStringList{ QStringLiteral("pomoc@example.test"), QStringLiteral("druga@example.test") }));
    ASSERT_EQ(r.messages, 1);
    const qsizetype split = r.data.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    const QByteArray header = r.data.left(split + 2);
    const QByteArray body = r.data.mid(split + 4);
    // The subject keeps the fields as typed, in Windows-1250.
    EXPECT_TRUE(header.contains("Subject: E-Deklaracje Zenobar 2017 #  \xA3ucja \x8Frebi\xEA" "cka  # 0 601-234 567 # lucja@example.test\r\n"))
        << header.constData();
    EXPECT_TRUE(header.contains("From: pomoc@example.test\r\nTo: pomoc@example.test,druga@example.test\r\n"));
    EXPECT_TRUE(header.contains("Date: Fri, 20 Apr 2018 09:00:00 +0000\r\n"));
    EXPECT_FALSE(header.contains("MIME"));
    // Ź and ś become their ISO-8859-2 codes 0xAC and 0xB6; ę stays 0xEA.
    const QByteArray expectedStart = "WERSJA: 0.1.0.0\r\nMETODA: kreator\r\nDODATKOWE:\r\n\xAC" "le przyj\xEAty\r\n\xB6rodek\r\n"
                                     "TRE\xA6\xC6:\r\n";
    EXPECT_TRUE(body.startsWith(expectedStart)) << body.left(120).toHex().constData();
    EXPECT_TRUE(body.contains("TRE\xA6\xC6 B\xA3\xCA" "DU: *409* \xAC" "le\r\nXML:\r\n<?xml version="));
    EXPECT_TRUE(body.contains("<etd:Nazwisko>\xAF\xF3\xB3\xE6</etd:Nazwisko>"));
    EXPECT_TRUE(body.endsWith("Dane AUT:\r\n" + Authorisation.toLatin1() + "\r\n"));
}

// Each check in its order, with its message and the field it focuses; the
// window stays open and keeps what was typed. A row that passes all but the
// consent passed every field check.
TEST_F(ErrorReport, FieldChecksComeInOrderAndKeepTheWindowOpen)
{
    struct Case {
        const char* name;
        const char* phone;
        const char* mail;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        { "  Jan  ", "601234567", "a@b.pl", "Proszę podac imię i nazwisko", "edNazwsko" }, // 3 after trimming
        { " Ja K ", "601234567", "a@b.pl", "Proszę podac imię i nazwisko", "edNazwsko" },  // 4
        { " Ja Ko ", "601234567", "a@b.pl", nullptr, "cbZgoda" },                          // 5
        { "Jan Ko", "0-601 234-567", "a@b.pl", nullptr, "cbZgoda" },                       // leading 0 of ten dropped
        { "Jan Ko", "60123456789", "a@b.pl", "Niepoprawny numer telefonu", "edTelefon" },   // eleven digits
        { "Jan Ko", "6012345678", "a@b.pl", "Niepoprawny numer telefonu", "edTelefon" },    // ten, no leading 0
        { "Jan Ko", "60123456", "a@b.pl", "Niepoprawny numer telefonu", "edTelefon" },
        { "Jan Ko", "601234567", "   ", "Proszę podać adres e-mail", "edMail" },
        { "Jan Ko", "601234567", "a@b", "Niepoprawny adres e-mail", "edMail" },
        { "Jan Ko", "601234567", "ab.pl", "Niepoprawny adres e-mail", "edMail" },
        { "Jan Ko", "601234567", "a.b@c", nullptr, "cbZgoda" }, // both marks, in any order
    };
    auto server = mailServer();
    auto w = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / ") + c.phone + " / " + c.mail);
        f.services->messages.messages.clear();
        fill(*w, QString::fromUtf8(c.name), QString::fromUtf8(c.phone), QString::fromUtf8(c.mail));
        QTest::mouseClick(w->btnWyslij, Qt::LeftButton);
        ASSERT_EQ(texts().size(), 1);
        EXPECT_EQ(texts().constFirst(), c.message ? QString::fromUtf8(c.message) : Consent);
        EXPECT_EQ(f.services->messages.messages.constFirst().picture, 1);
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->edNazwsko->text(), QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(server->received().commands.isEmpty());
    // The telephone field takes digits, spaces and dashes only.
    w->edTelefon->clear();
    QTest::keyClicks(w->edTelefon, QStringLiteral("60a1+2 3-x"));
    EXPECT_EQ(w->edTelefon->text(), QStringLiteral("6012 3-"));
}

// A server that offers no encryption gets neither the login nor the data:
// the user is told the mail was not sent, the window stays with everything
// typed, and no message shows the password. A refusal at the recipients is
// the same failure; sending again once the server takes it succeeds.
TEST_F(ErrorReport, AServerWithoutEncryptionOrARefusalIsAFailureThatCanBeRetried)
{
    auto plain = mailServer({ false, {} });
    auto w = window();
    fill(*w, QStringLiteral("Jan Kowalski"), QStringLiteral("601234567"), QStringLiteral("jan@example.test"));
    w->edDodatkoweInformacje->setPlainText(QStringLiteral("uwaga"));
    w->btnPolitykaClick();
    w->cbZgoda->setChecked(true);
    QTest::mouseClick(w->btnWyslij, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{ Failure });
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->edDodatkoweInformacje->toPlainText(), QStringLiteral("uwaga"));
    EXPECT_TRUE(plain->received().authPlain.isEmpty());
    EXPECT_FALSE(plain->received().commands.contains(QStringLiteral("AUTH")));
    EXPECT_TRUE(plain->received().sender.isEmpty());

    auto refusing = mailServer({ true, QStringLiteral("RCPT") });
    QTest::mouseClick(w->btnWyslij, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({ Failure, Failure }));
    EXPECT_EQ(refusing->received().messages, 0);

    auto good = mailServer();
    QTest::mouseClick(w->btnWyslij, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({ Failure, Failure, Success }));
    EXPECT_EQ(good->received().messages, 1);
    for (const QString& t : texts())
        EXPECT_FALSE(t.contains(Password));
}

// The first click on either consent box or on the consent text opens the
// privacy policy once (the box keeps its new state); a policy opened by its
// button is not opened again by the boxes.
TEST_F(ErrorReport, ThePrivacyPolicyOpensOnceBeforeTheConsent)
{
    auto server = mailServer();
    modal.defaultAnswer = [this](QDialog& w) {
        auto& policy = dynamic_cast<TfrmPolitykaPrywatnosciShow&>(w);
        EXPECT_EQ(frmPolitykaPrywatnosciShow.data(), &policy);
        EXPECT_EQ(policy.lNazwaProgramu->text(), QStringLiteral(": Zenobar 2017"));
        EXPECT_EQ(policy.labTytulOkna->text(), QStringLiteral("Polityka prywatności związana z przekazywaniem danych do sprawdzenia."));
        EXPECT_TRUE(policy.lTresc->text().contains(QStringLiteral("pomoc@zenobar.pl")));
        shoot(policy, "privacy_policy.png");
    };
    {
        auto w = window();
        QTest::mouseClick(w->CheckBox1, Qt::LeftButton);
        EXPECT_EQ(modal.shown, QStringList{ QStringLiteral("frmPolitykaPrywatnosciShow") });
        EXPECT_TRUE(w->CheckBox1->isChecked());
        EXPECT_TRUE(w->PrivacyPolicyShown);
        QTest::mouseClick(w->cbZgoda, Qt::LeftButton);
        QTest::mouseClick(w->lblZgoda, Qt::LeftButton);
        EXPECT_EQ(modal.shown.size(), 1);
        EXPECT_FALSE(w->cbZgoda->isChecked());
    }
    modal.shown.clear();
    {
        auto w = window();
        QTest::mouseClick(w->lblZgoda, Qt::LeftButton);
        EXPECT_TRUE(w->cbZgoda->isChecked());
        EXPECT_EQ(modal.shown.size(), 1);
    }
    modal.shown.clear();
    {
        auto w = window();
        QTest::mouseClick(w->btnPolityka, Qt::LeftButton);
        QTest::mouseClick(w->cbZgoda, Qt::LeftButton);
        QTest::mouseClick(w->CheckBox1, Qt::LeftButton);
        EXPECT_EQ(modal.shown.size(), 1);
        EXPECT_TRUE(frmPolitykaPrywatnosciShow.isNull());
    }
}

// "Zamknij" and the title bar's close ask first; "Nie" keeps the window.
TEST_F(ErrorReport, ClosingAsksFirst)
{
    auto server = mailServer();
    auto w = window();
    for (QPushButton* close : { static_cast<QPushButton*>(w->btnZamknj2), static_cast<QPushButton*>(w->btnClose) }) {
        f.services->messages.messages.clear();
        f.services->messages.answers = { 2 };
        close->click();
        ASSERT_EQ(texts(), QStringList{ QStringLiteral("Czy chcesz zrezygnować z wysyłki danych?") });
        EXPECT_EQ(f.services->messages.messages.constFirst().picture, 2);
        EXPECT_EQ(w->ModalResult(), mrNone);
    }
    f.services->messages.answers = { 1 };
    w->btnZamknj2->click();
    EXPECT_EQ(w->ModalResult(), mrCancel);
}

TEST(RecodePolishLetters, SixLettersChangeTheOtherTwelveStay)
{
    const QString letters = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    const QString iso = QStringLiteral("\u02C7ĆĘŁŃÓ\u00A6\u00ACŻ\u00B1ćęłńó\u00B6\u013Dż");
    EXPECT_EQ(RecodePolishLetters(letters + QStringLiteral(" abc"), 1, 2), iso + QStringLiteral(" abc"));
    EXPECT_EQ(RecodePolishLetters(letters, 1, 1), letters);
    EXPECT_EQ(RecodePolishLetters(letters, 2, 2), letters);
    // Written as Windows-1250, the result is the ISO-8859-2 encoding.
    EXPECT_EQ(Windows1250Bytes(iso), QByteArray("\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF"));
    EXPECT_EQ(Windows1250Bytes(QStringLiteral("a€\u4E2D")), QByteArray("a\x80?"));
}
