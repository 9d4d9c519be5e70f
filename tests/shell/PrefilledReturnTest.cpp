// The pre-filled return taken into a new set from the main window's
// commands: the window's three pages, the relay exchange against a stand-in
// of the maker's relay on 127.0.0.1 over HTTPS (its certificate issued by
// the test's own authority), and the set the wizard is played into. Also
// the relay's refusal, an answer without its separator, the commands without
// a relay address, and the request and answer formats on their own.
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "MainWindowWalkFixture.h"
#include "PfrRelay_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestPki.h"
#include "TypingKeys.h"
#include "UslugiProducenta_U.h"
#include "frmKreatorPFR_U.h"
#include "frmKreatorPFR_logowanie_U.h"
#include "frmDropDownFloat_U.h"
#include "frmPodatnicyEdytor_U.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QUrlQuery>

#include <functional>

using namespace shelltest;

namespace {

// An HTTPS server that answers each POST through the test's handler and
// records the path and the decoded form fields of each request.
class RelayStandIn : public QObject {
public:
    // One received request: the path from the request line and the raw body, cut to its
    // Content-Length.
    struct Request {
        QByteArray path;
        QByteArray body;
        // Gives a field's value as it was before encoding. For example, the body
        // "pfr_surname=NOWAK%26PFR_INCOME%3D1" yields "NOWAK&PFR_INCOME=1" for pfr_surname.
        // Because "+" is replaced before percent-decoding, an encoded "%2B" still comes out as a
        // literal plus.
        QString field(const QString& name) const
        {
            // The form's own decoding: "+" is a space, then percent-decoding.
            const QUrlQuery q(QString::fromLatin1(QByteArray(body).replace('+', ' ')));
            return q.queryItemValue(name, QUrl::FullyDecoded);
        }
    };
    // Called once per complete request, and its bytes become the reply body. Tests set it before
    // the request goes out. When it is unset, the reply is 200 with an empty body.
    std::function<QByteArray(const Request&)> answer;
    // Requests in arrival order, so index 0 is the first one the program sent.
    QList<Request> requests;

    // Loads the PEM certificate and RSA key made by the test authority. It skips client
    // verification, since only the program's side checks the peer.
    RelayStandIn(const QString& certificate, const QString& key)
    {
        QFile c(certificate), k(key);
        c.open(QIODevice::ReadOnly);
        k.open(QIODevice::ReadOnly);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(c.readAll(), QSsl::Pem));
        conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(conf);
        // Port 0 lets the system pick a free port, and base() reads it back through serverPort().
        m_server.listen(QHostAddress::LocalHost, 0);
        // Each accepted connection gets its own readyRead hook. It is deleted once disconnected.
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onData(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                // Bytes that arrived before the readyRead connection existed raise no later
                // signal, so they are handled here at once.
                if (s->bytesAvailable() > 0)
                    onData(s);
            }
        });
    }
    // The address handed to the program as the relay's, with a trailing slash. The program appends
    // paths such as "pfr/initialize_post37.php" to it.
    QString base() const { return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    // Accumulates bytes per socket until the headers and the whole body are in, then records the
    // request, replies once and closes. A partial read just returns and waits for the next
    // readyRead.
    void onData(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        // No blank line yet means the headers are incomplete.
        const int headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // The header name is matched case-insensitively. "content-length:" is 15 characters, so
        // mid(15) is the number, and trimmed() drops the space and the "\r" left by splitting at
        // "\n". Without the header the body length counts as 0.
        int length = 0;
        for (const QByteArray& line : buf.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        // The body starts 4 bytes after headerEnd. With headerEnd 100 and length 20, at least 124
        // bytes must be buffered before the request is taken.
        if (buf.size() < headerEnd + 4 + length)
            return;
        // The request line "POST /pfr/initialize_post37.php HTTP/1.1" splits at spaces, and item 1
        // is the path. value() gives an empty path if the line is short.
        const QList<QByteArray> first = buf.left(buf.indexOf("\r\n")).split(' ');
        Request r{first.value(1), buf.mid(headerEnd + 4, length)};
        requests << r;
        // The buffer is dropped before answering, so the socket holds no stale bytes.
        m_buffers.remove(s);
        const QByteArray body = answer ? answer(r) : QByteArray();
        // Each reply is 200; refusals are told apart only by the body text. "Connection: close"
        // together with the disconnect means one request per connection.
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QSslServer m_server;
    // Partial data per socket, keyed by the socket pointer and removed once a request is complete.
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

// What the stand-in answers for the two persons of the joint return.
const QByteArray TaxpayerAnswer =
    "SUKCES#=#country:NIEMCY&region:BAWARIA&city:Monachium&firmy:Huta Sp. z o.o.*Szko&#322;a Podstawowa"
    "&field_37:45000.50&field_38:1335&field_41:3210&field_42:1000&field_43:500&field_59:1200&field_63:120"
    "&field_99:6100.25&field_101:100&field_116:3400.10&field_118:2927.35";
// Unlike the taxpayer's answer, this one carries a full address but no tax office. That is why the
// summary marks the spouse's office and asks for it before inserting.
const QByteArray SpouseAnswer =
    "SUKCES#=#country:POLSKA&region:MAŁOPOLSKIE&powiat:Krak&#243;w&gmina:Krak&#243;w&street:D&#322;uga"
    "&street_number:7&place_number:3&city:Krak&#243;w&post_code:31-147&post_city:Krak&#243;w&firmy:Szpital Miejski"
    "&field_37:30000&field_41:2100&field_99:4100&field_101:0&field_116:2300&field_118:1980.40";

class PrefilledReturn : public MainWindowWalkFixture {
protected:
    // The authority and server certificate are made once per suite and shared by every test. A
    // failed ASSERT here stops the suite and reports the authority's error.
    static void SetUpTestSuite()
    {
        pki = new zen::test::TestPki;
        ASSERT_TRUE(pki->makeAuthority(QStringLiteral("ca"), QStringLiteral("Relay Test CA"))) << pki->error().toStdString();
        ASSERT_TRUE(pki->makeServer(QStringLiteral("server"), QStringLiteral("ca"))) << pki->error().toStdString();
    }
    static void TearDownTestSuite() { delete pki; }

    // The person row holds surname, first name, PESEL and birth date. The first test picks this
    // row by its surname, and its birth year 1980 appears on the login page.
    void SetUp() override
    {
        // The taxpayer's surname holds "&" and "=": it must reach the relay
        // as one value.
        openProgram({{"Nowak&pfr_income=1", "Jan", "80010112340", "1980-01-01"}});
        MakerService::ClearPauses();
        MakerService::SetExtraCaCertificates({zen::test::TestPki::readFile(pki->path(QStringLiteral("ca.crt")))});
        relay = std::make_unique<RelayStandIn>(pki->path(QStringLiteral("server.crt")), pki->path(QStringLiteral("server.key")));
        // The relay address is set per test. The test for the missing address clears it again.
        services->services.Addresses.MakerRelayAddress = relay->base();
    }
    void TearDown() override
    {
        MainWindowWalkFixture::TearDown();
        relay.reset();
        MakerService::SetExtraCaCertificates({});
    }

    // Fires a main-window command by its action name. processEvents lets queued work run. A modal
    // dialog the command opens is handled by whatever was queued in modal.answers beforehand.
    void run(const char* command)
    {
        window->Commands().Action(QString::fromLatin1(command))->trigger();
        QApplication::processEvents();
    }
    // Saves a picture of the widget into the shell artefact folder. It also copies it to a fixed
    // folder, removing the old copy first because QFile::copy does not overwrite.
    static void shot(QWidget& w, const char* name)
    {
        QApplication::processEvents();
        const QString path = QDir(zen::test::artefactDir(QStringLiteral("shell"))).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
        QFile::remove(QStringLiteral("/tmp/pfr-shots/") + QString::fromLatin1(name));
        QFile::copy(path, QStringLiteral("/tmp/pfr-shots/") + QString::fromLatin1(name));
    }
    // Types an amount as a user would. selectAll makes the keys replace the old value. Moving
    // focus to the window's cancel button ends the edit, so the field commits the value before the
    // test reads it.
    static void typeAmount(TTorvanComboFloat* field, const QString& amount)
    {
        field->SpinEdit()->setFocus(Qt::TabFocusReason);
        field->SpinEdit()->selectAll();
        QTest::keyClicks(field->SpinEdit(), amount);
        field->window()->findChild<QWidget*>(QStringLiteral("btnAnuluj"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Typing alone does not end editing of the identifier, so editingFinished is emitted by hand.
    // That is what fills the birth date from the PESEL.
    static void typePerson(const TfrmKreatorPFR_logowanie::TColumn& c, const char* id, const char* first, const char* surname)
    {
        zen::test::TypeKeys(c.edNipPesel, QString::fromUtf8(id));
        emit c.edNipPesel->editingFinished();
        zen::test::TypeKeys(c.edImie, QString::fromUtf8(first));
        zen::test::TypeKeys(c.edNazwisko, QString::fromUtf8(surname));
    }
    // The person editor answered with the tax office filled in.
    void answerEditorWithOffice(const QString& office)
    {
        // Queued for the person editor that btnUzupelnijDane opens. The identifier is expected
        // locked, so only the office is set before confirming.
        modal.answers.push_back([this, office](QDialog& w) {
            auto& editor = dynamic_cast<TfrmPodatnicyEdytor&>(w);
            EXPECT_TRUE(editor.IdentifierLocked);
            editor.edtUrzadSkarbowy->SetValue(office);
            editor.btnZatwierdz->click();
            EXPECT_TRUE(editor.Confirmed) << services->messages.texts().join(u'|').toStdString();
        });
    }
    // The global node of the set the wizard host works on. It is valid only while WizardHost() is
    // not null.
    TKreatorDaneNode& global() const { return *window->WizardHost()->Data().GetGlobalNode(); }
    TQvrReport* form(TFormKind kind) const
    {
        TDeklaracjeLista& forms = window->WizardHost()->Data().Forms();
        // A negative index means the set has no such form. The caller then gets null instead of an
        // out-of-range access.
        const int i = forms.IndexOfForm(kind, 1);
        return i < 0 ? nullptr : forms.GetForm(i);
    }

    static zen::test::TestPki* pki;
    std::unique_ptr<RelayStandIn> relay;
};

zen::test::TestPki* PrefilledReturn::pki = nullptr;

// Reads a cell as a number, or -1 when the form or the cell is missing. No expected value below is
// negative, so a missing cell fails EXPECT_NEAR instead of crashing.
double cell(TQvrReport* f, const char* name)
{
    const TQvrCustomCell* c = f ? f->FindCell(QString::fromLatin1(name)) : nullptr;
    return c ? c->GetValueAsFloat() : -1;
}

} // namespace

// The joint PIT-37 of the wizard: the taxpayer taken from the list, the
// spouse typed, both fetched from the relay, the spouse's tax office added
// in the person editor; the set's return then carries the relay's amounts.
TEST_F(PrefilledReturn, JointPit37FromTheRelayFillsTheWizardsSet)
{
    // An ASSERT inside the lambda returns only from the lambda. This flag, checked after run(),
    // shows the whole dialog script was reached.
    bool driven = false;
    // The script played inside the modal PFR window opened by MenuItem3: the intro page, the login
    // page for both persons, then the summary.
    modal.answers.push_back([&](QDialog& w) {
        auto& d = dynamic_cast<TfrmKreatorPFR&>(w);
        EXPECT_EQ(d.lTytulKroku->text(), QStringLiteral("WSTĘPNIE WYPEŁNIONY PIT-37 (PFR)"));
        ASSERT_EQ(d.CurrentFrame, d.Wstep);
        EXPECT_EQ(d.btnDalej->text(), QStringLiteral("Dalej"));
        shot(d, "pfr-1-wstep.png");
        d.btnDalej->click();
        ASSERT_EQ(d.CurrentFrame, d.Logowanie);
        TfrmKreatorPFR_logowanie& login = *d.Logowanie;
        EXPECT_EQ(d.btnDalej->text(), QStringLiteral("Pobierz dane PFR"));
        EXPECT_TRUE(login.cbPodatnik->isChecked());
        EXPECT_FALSE(login.Mal.panDane->isVisible());
        EXPECT_FALSE(login.Pod.edKwotaPit8c->isEnabled()) << "a PIT-37 asks for the PIT-11 revenue only";

        // Answers the people list opened by btnWybierz by selecting the fixture's row.
        modal.answers.push_back([](QDialog& list) {
            auto& people = dynamic_cast<TfrmPodatnicyBrow&>(list);
            people.grdDane->SetCurrentRow(people.DataSet()->FindRow(QStringLiteral("NAZWISKO"), QStringLiteral("Nowak&pfr_income=1")));
            people.btnZatwierdz->click();
        });
        login.Pod.btnWybierz->click();
        EXPECT_TRUE(d.TaxpayerFromList);
        EXPECT_EQ(login.Pod.edNazwisko->text(), QStringLiteral("Nowak&pfr_income=1"));
        EXPECT_EQ(login.Pod.edDataUrRok->currentText(), QStringLiteral("1980"));
        typeAmount(login.Pod.edKwotaPit11, QStringLiteral("46000,50"));
        // With only the PIT-11 amount typed, the total equals it, 46000.50.
        EXPECT_DOUBLE_EQ(login.Pod.edKwotaAll->value(), 46000.50);

        login.cbMalzonek->click();
        EXPECT_TRUE(login.Mal.panDane->isVisible());
        typePerson(login.Mal, "82020254322", "łucja", "Kowalska");
        EXPECT_EQ(login.Mal.edDataUrDzien->currentText(), QStringLiteral("02")) << "the birth date follows the PESEL";
        EXPECT_EQ(login.Mal.edDataUrRok->currentText(), QStringLiteral("1982"));
        typeAmount(login.Mal.edKwotaPit11, QStringLiteral("30000"));
        shot(d, "pfr-2-logowanie.png");

        // The reply is chosen by the identifier the program sends. The spouse's PESEL gets
        // SpouseAnswer and every other request gets TaxpayerAnswer.
        relay->answer = [](const RelayStandIn::Request& r) {
            return r.field(QStringLiteral("pfr_nip_pesel")) == QLatin1String("82020254322") ? SpouseAnswer : TaxpayerAnswer;
        };
        // One click sends both requests, taxpayer then spouse, and moves to the summary only if
        // both succeed.
        d.btnDalej->click();
        ASSERT_EQ(d.CurrentFrame, d.Podsumowanie) << services->messages.texts().join(u'|').toStdString();
        EXPECT_EQ(d.btnDalej->text(), QStringLiteral("Wstaw do kreatora"));
        TfrmKreatorPFR_podsumowanie& summary = *d.Podsumowanie;
        ASSERT_NE(summary.TaxpayerData, nullptr);
        ASSERT_NE(summary.SpouseData, nullptr);
        // The firms value "Huta Sp. z o.o.*Szko" is split at "*" into two numbered entries.
        EXPECT_EQ(summary.listFirmyPod->count(), 2);
        EXPECT_EQ(summary.listFirmyPod->item(1)->text(), QStringLiteral("2. Szko"))
            << "a character reference other than ó and Ó splits the answer at its \"&\"";
        EXPECT_EQ(summary.SpouseData->labMiejscowosc->text(), QStringLiteral("Kraków"));
        EXPECT_EQ(summary.TaxpayerData->labKraj->text(), QStringLiteral("POLSKA")) << "the list's address is kept";
        // Red marks a person whose tax office is still missing, as for the spouse here. The
        // taxpayer taken from the list keeps its office and the normal colour.
        EXPECT_EQ(summary.SpouseData->LabUS_opis->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(summary.TaxpayerData->LabUS_opis->palette().color(QPalette::WindowText), QColor(19, 40, 82));
        shot(d, "pfr-3-podsumowanie.png");

        // The spouse's tax office is missing: refused until it is added.
        services->messages.messages.clear();
        d.btnDalej->click();
        EXPECT_EQ(services->messages.texts(), QStringList{QStringLiteral("Uzupełnij wymagane informacje o małżonku.")});
        EXPECT_FALSE(d.Completed);
        answerEditorWithOffice(QStringLiteral("Drugi Urząd Skarbowy Kraków"));
        summary.SpouseData->btnUzupelnijDane->click();
        EXPECT_EQ(summary.SpouseData->LabUS->text(), QStringLiteral("Drugi Urząd Skarbowy Kraków"));
        d.btnDalej->click();
        EXPECT_TRUE(d.Completed);
        driven = true;
    });
    run("MenuItem3");
    ASSERT_TRUE(driven);

    // What the relay was sent: every value whole, the surname's "&" and "="
    // included, names upper-cased in a to z only.
    ASSERT_EQ(relay->requests.size(), 2);
    // Requests are in send order, so index 0 is the taxpayer and index 1 the spouse.
    const RelayStandIn::Request& taxpayer = relay->requests[0];
    EXPECT_EQ(taxpayer.path, "/pfr/initialize_post37.php");
    EXPECT_EQ(taxpayer.field(QStringLiteral("pfr_surname")), QStringLiteral("NOWAK&PFR_INCOME=1"));
    // 46000.50 goes out with a decimal comma and without the trailing zero.
    EXPECT_EQ(taxpayer.field(QStringLiteral("pfr_income")), QStringLiteral("46000,5"));
    EXPECT_EQ(taxpayer.field(QStringLiteral("pfr_nip_or_pesel")), QStringLiteral("PESEL"));
    // The birth date is sent day-month-year with two-digit day and month.
    EXPECT_EQ(taxpayer.field(QStringLiteral("pfr_birthday")), QStringLiteral("01-01-1980"));
    const RelayStandIn::Request& spouse = relay->requests[1];
    EXPECT_EQ(spouse.field(QStringLiteral("pfr_name")), QStringLiteral("łUCJA"));
    EXPECT_EQ(spouse.field(QStringLiteral("pfr_birthday")), QStringLiteral("02-02-1982"));

    // The set: the people, the keys and the wizard played on.
    ASSERT_NE(window->WizardHost(), nullptr);
    TKreatorDaneNode& g = global();
    EXPECT_TRUE(g.GetBool(QStringLiteral("pfr_CzyPodatnik")));
    EXPECT_TRUE(g.GetBool(QStringLiteral("pfr_CzyMalzonek")));
    EXPECT_TRUE(g.GetBool(QStringLiteral("malzonek_wybr")));
    EXPECT_EQ(g.GetString(QStringLiteral("mal_Imie1")), QStringLiteral("łucja")) << "kept as typed";
    // The spouse's values are stored as the relay's text under shifted keys. field_37 "30000"
    // becomes pfr_mal_p_68, and field_118 "1980.40" becomes pfr_mal_p_119.
    EXPECT_EQ(g.GetString(QStringLiteral("pfr_mal_p_68")), QStringLiteral("30000"));
    EXPECT_EQ(g.GetString(QStringLiteral("pfr_mal_p_119")), QStringLiteral("1980.40"));
    QSqlQuery q(db->Database());
    // A typed spouse who is not on the list is written to PODATNIK together with the office added
    // in the editor.
    ASSERT_TRUE(q.exec("SELECT NAZWISKO, URZAD_SK FROM PODATNIK WHERE PESEL_NIP = '82020254322'"));
    ASSERT_TRUE(q.next()) << "the spouse is added to the people";
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Kowalska"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Drugi Urząd Skarbowy Kraków")) << "the spouse's own office";

    // The amounts reach the joint return through the two data steps.
    EXPECT_TRUE(walk->nextUntil(QStringLiteral("fmKreatorKrok_PFR")));
    EXPECT_EQ(walk->step()->Person, 1);
    walk->next();
    walk->nextUntil(QStringLiteral("fmKreatorKrok_PFR"));
    EXPECT_EQ(walk->step()->Person, 2);
    walk->next();
    TQvrReport* pit37 = form(FormKind::PIT37);
    ASSERT_NE(pit37, nullptr);
    struct Expected {
        const char* cell;
        double value;
    };
    // Each value comes from an answer above. For example, the taxpayer's field_41 3210 lands in
    // the advance cell, and the spouse's field_116 2300 in the _malz health cell. field_38's 1335
    // is not among the checked cells.
    const Expected expected[] = {
        {"kom_pit37_doch_przych_praca", 45000.50},   {"kom_pit37_doch_zaliczka_praca", 3210},
        {"kom_pit37_doch_przych_praca_art22_ust9", 1000}, {"kom_pit37_doch_przych_inne", 1200},
        {"kom_pit37_doch_zaliczka_inne", 120},       {"kom_pit37_ub_spol", 6100.25},
        {"kom_pit37_ub_spol_wtym", 100},             {"kom_pit37_ub_zdr", 3400.10},
        {"kom_pit37_ub_zdr_wtym", 2927.35},          {"kom_pit37_doch_przych_praca_malz", 30000},
        {"kom_pit37_doch_zaliczka_praca_malz", 2100}, {"kom_pit37_ub_spol_malz", 4100},
        {"kom_pit37_ub_zdr_malz", 2300},             {"kom_pit37_ub_zdr_wtym_malz", 1980.40},
    };
    for (const Expected& e : expected)
        EXPECT_NEAR(cell(pit37, e.cell), e.value, 0.001) << e.cell;
}

// The PIT-38 of the active declarations: no spouse, only the PIT-8C revenue;
// the answer fills positions 20 to 27 only, and the new PIT-38 takes them.
TEST_F(PrefilledReturn, Pit38FromTheRelayFillsTheActiveDeclarations)
{
    // A single taxpayer's reply with positions 20 to 27. It also carries field_37, which the
    // PIT-38 must ignore.
    relay->answer = [](const RelayStandIn::Request&) {
        return QByteArray("SUKCES#=#country:POLSKA&region:MAZOWIECKIE&powiat:Warszawa&gmina:Warszawa&street_number:1"
                          "&city:Warszawa&post_code:00-001&post_city:Warszawa&field_20:15000&field_21:12000.5&field_22:300"
                          "&field_23:100&field_24:15300&field_25:12100.5&field_26:3199.5&field_27:0&field_37:999");
    };
    // MenuItem9 opens the PIT-38 window. It has no spouse, the taxpayer box is fixed, and only the
    // PIT-8C amount is open.
    modal.answers.push_back([&](QDialog& w) {
        auto& d = dynamic_cast<TfrmKreatorPFR&>(w);
        EXPECT_EQ(d.lTytulKroku->text(), QStringLiteral("WSTĘPNIE WYPEŁNIONY PIT-38 (PFR)"));
        d.btnDalej->click();
        TfrmKreatorPFR_logowanie& login = *d.Logowanie;
        EXPECT_FALSE(login.cbMalzonek->isVisible());
        EXPECT_FALSE(login.cbPodatnik->isEnabled());
        EXPECT_TRUE(login.cbPodatnik->isChecked());
        EXPECT_FALSE(login.Pod.edKwotaPit11->isEnabled());
        EXPECT_TRUE(login.Pod.edKwotaPit8c->isEnabled());
        typePerson(login.Pod, "75050512348", "Adam", "Wiśniewski");
        typeAmount(login.Pod.edKwotaPit8c, QStringLiteral("15000"));
        d.btnDalej->click();
        ASSERT_EQ(d.CurrentFrame, d.Podsumowanie) << services->messages.texts().join(u'|').toStdString();
        EXPECT_EQ(d.btnDalej->text(), QStringLiteral("Wstaw do aktywnych"));
        EXPECT_EQ(d.Podsumowanie->width(), 450) << "one person: the narrow summary";
        answerEditorWithOffice(QStringLiteral("Urząd Skarbowy Warszawa-Śródmieście"));
        d.Podsumowanie->TaxpayerData->btnUzupelnijDane->click();
        d.btnDalej->click();
        EXPECT_TRUE(d.Completed);
    });
    run("MenuItem9");
    ASSERT_EQ(relay->requests.size(), 1);
    EXPECT_EQ(relay->requests[0].path, "/pfr/initialize_post38.php");
    ASSERT_NE(window->WizardHost(), nullptr);
    TKreatorDaneNode& g = global();
    // The relay's text is kept as sent, "12000.5", not reformatted.
    EXPECT_EQ(g.GetString(QStringLiteral("pfr_pod_p_21")), QStringLiteral("12000.5"));
    EXPECT_TRUE(g.GetString(QStringLiteral("pfr_pod_p_37")).isEmpty()) << "a PIT-38 takes positions 20 to 27 only";
    EXPECT_EQ(g.GetString(QStringLiteral("urzad_skarbowy")), QStringLiteral("Urząd Skarbowy Warszawa-Śródmieście"));
    TQvrReport* pit38 = form(FormKind::PIT38);
    ASSERT_NE(pit38, nullptr);
    // field_20 15000, field_21 12000.5 and field_22 300 reach the three PIT-8C and other-revenue
    // cells.
    EXPECT_NEAR(cell(pit38, "kom_pit38_przy_pit8c"), 15000, 0.001);
    EXPECT_NEAR(cell(pit38, "kom_pit38_koszt_pit8c"), 12000.5, 0.001);
    EXPECT_NEAR(cell(pit38, "kom_pit38_przy_inne"), 300, 0.001);
}

// A refusal of the relay and an answer without the separator: the heading
// with the relay's text (or nothing) under it, and the login page stays;
// leaving the window then closes the set.
TEST_F(PrefilledReturn, RefusalsKeepTheLoginPageAndCancelLeavesNoSet)
{
    // Each case gives the relay body and the single message expected afterwards.
    struct Case {
        const char* name;
        QByteArray body;
        QString message;
    };
    // In the refusal case, the expected text has a blank line after the first sentence. Two
    // character references stay as sent and the third becomes its letter. "sukces" in small
    // letters is not taken as success, so the text after the separator is shown as the error.
    const Case cases[] = {
        {"refusal", "BLAD#=#Dane nie zgadzaj&#261; si&#281;. Spr&#243;buj ponownie.",
         QStringLiteral("W logowaniu Podatnika wystąpił błąd:\r\n\r\nDane nie zgadzaj&#261; si&#281;.\r\n\r\nSpróbuj ponownie.")},
        {"no separator", "<html>Internal error</html>", QStringLiteral("W logowaniu Podatnika wystąpił błąd:\r\n\r\n")},
        {"success in small letters", "sukces#=#field_37:1", QStringLiteral("W logowaniu Podatnika wystąpił błąd:\r\n\r\nfield_37:1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is captured by reference. run() is synchronous, so the lambda is finished
        // before the loop moves on.
        relay->answer = [&c](const RelayStandIn::Request&) { return c.body; };
        services->messages.messages.clear();
        services->messages.answers = {1}; // "Tak": leave the window
        modal.answers.push_back([&](QDialog& w) {
            auto& d = dynamic_cast<TfrmKreatorPFR&>(w);
            d.btnDalej->click();
            typePerson(d.Logowanie->Pod, "80010112340", "Jan", "Nowak");
            typeAmount(d.Logowanie->Pod.edKwotaPit11, QStringLiteral("100"));
            // No answer is queued while the relay's error is shown, so texts() holds only that one
            // message.
            services->messages.answers = {};
            d.btnDalej->click();
            EXPECT_EQ(d.CurrentFrame, d.Logowanie);
            EXPECT_EQ(services->messages.texts(), QStringList{c.message});
            // Leaving asks first; "Nie" keeps the window.
            services->messages.answers = {2};
            d.btnAnuluj->click();
            EXPECT_TRUE(d.isVisible());
            services->messages.answers = {1};
            d.btnAnuluj->click();
            EXPECT_FALSE(d.isVisible());
        });
        run("MenuItem3");
        // After cancelling, no wizard host exists and the start panel is back.
        EXPECT_EQ(window->WizardHost(), nullptr) << "a refused window leaves the start page";
        EXPECT_TRUE(window->pnlStart->isVisible());
    }
}

// The revenue typed in parts: the parts kept under the field's name in the
// set, the empty one left out, the field read-only over two amounts.
TEST_F(PrefilledReturn, RevenueInPartsIsKeptWithTheSet)
{
    // Fills the drop-down of amount parts. It adds rows until there are enough, clears and types
    // each amount and description, then confirms.
    const auto parts = [](QDialog& w, const QList<QPair<double, const char*>>& rows) {
        auto& window = static_cast<TfrmDropDownFloat&>(w);
        TfrmDropDownFloatItems& items = window.Items();
        while (items.Count() < rows.size())
            window.btnDodaj->click();
        for (int i = 0; i < rows.size(); ++i) {
            TfrmDropDownFloatItem* row = items.GetItem(i);
            row->Amount->SpinEdit()->clear();
            QTest::keyClicks(row->Amount->SpinEdit(), QString::number(rows[i].first));
            row->Description->clear();
            QTest::keyClicks(row->Description, QString::fromUtf8(rows[i].second));
        }
        window.btnZatwierdz->click();
    };
    // Any question asked, such as the one on cancel, is answered with 1 ("Tak").
    services->messages.defaultAnswer = 1;
    modal.answers.push_back([&](QDialog& w) {
        auto& d = dynamic_cast<TfrmKreatorPFR&>(w);
        d.btnDalej->click();
        TTorvanComboFloat* field = d.Logowanie->Pod.edKwotaPit11;
        // Parts 100, 0 and 50 sum to 150. The zero row is dropped, so 50 is stored at index 1
        // (PFR_KWOTA_SKL_F_1), not index 2.
        modal.answers.push_back([&](QDialog& list) { parts(list, {{100, "Premia"}, {0, ""}, {50, ""}}); });
        field->ShowDropDown();
        TKreatorDaneNode& g = d.Global();
        const QString key = QStringLiteral("edKwotaPit11Pod");
        EXPECT_DOUBLE_EQ(field->Value(), 150);
        EXPECT_DOUBLE_EQ(d.Logowanie->Pod.edKwotaAll->value(), 150);
        EXPECT_DOUBLE_EQ(g.GetComponentFloat(key, QStringLiteral("PFR_KWOTA_SKL_F_0")), 100);
        EXPECT_EQ(g.GetComponentString(key, QStringLiteral("PFR_KWOTA_SKL_S_0")), QStringLiteral("Premia"));
        EXPECT_DOUBLE_EQ(g.GetComponentFloat(key, QStringLiteral("PFR_KWOTA_SKL_F_1")), 50);
        // Two non-zero parts make the total read-only; it can only change through the drop-down.
        EXPECT_TRUE(field->EditReadOnly());
        EXPECT_TRUE(field->AdditionalShow());
        // One amount left: the field can be typed into again.
        modal.answers.push_back([&](QDialog& list) { parts(list, {{80, "Premia"}, {0, ""}}); });
        field->ShowDropDown();
        EXPECT_DOUBLE_EQ(field->Value(), 80);
        EXPECT_FALSE(field->EditReadOnly());
        d.btnAnuluj->click();
    });
    run("MenuItem3");
    EXPECT_EQ(window->WizardHost(), nullptr);
}

// Without the relay's address the commands say so and start nothing.
TEST_F(PrefilledReturn, WithoutARelayAddressTheCommandsSaySo)
{
    // With an empty relay address each of the four commands shows one message. No window is opened
    // and no set is created.
    services->services.Addresses.MakerRelayAddress.clear();
    for (const char* command : {"MenuItem3", "MenuItem4", "MenuItem5", "MenuItem9"}) {
        services->messages.messages.clear();
        run(command);
        EXPECT_EQ(services->messages.texts(), QStringList{PfrRelay::AddressMissingMessage}) << command;
        EXPECT_EQ(window->WizardHost(), nullptr);
    }
    EXPECT_TRUE(modal.shown.isEmpty());
}

// The request's fields and the answer's reading on their own.
TEST(PfrRelayFormat, RequestFields)
{
    PfrRelay::TLogin l;
    // The identifier has spaces around it. It is sent trimmed, and its 10 digits make the kind
    // "NIP".
    l.Identifier = QStringLiteral(" 1234567890 ");
    l.FirstName = QStringLiteral(" śmiałek ");
    l.Surname = QStringLiteral("a=b&c");
    // Day "5" is padded to "05" in the birthday field.
    l.Day = QStringLiteral("5");
    l.Month = QStringLiteral("12");
    l.Year = QStringLiteral("1990");
    l.Income = 1234567.25;
    const TFormFields f = PfrRelay::RequestFields(l);
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[0], qMakePair(QStringLiteral("pfr_nip_or_pesel"), QStringLiteral("NIP")));
    EXPECT_EQ(f[1].second, QStringLiteral("1234567890"));
    EXPECT_EQ(f[2].second, QStringLiteral("śMIAłEK")) << "only a to z are upper-cased";
    EXPECT_EQ(f[4].second, QStringLiteral("05-12-1990"));
    EXPECT_EQ(f[5].second, QStringLiteral("1234567,25")) << "no thousands separator";
    // A 3-digit identifier is neither kind, so the kind field is sent empty.
    l.Identifier = QStringLiteral("123");
    EXPECT_EQ(PfrRelay::RequestFields(l)[0].second, QString());
    // "=" and "&" are percent-encoded, so a value cannot split the body. An empty value still
    // gives "x=".
    EXPECT_EQ(PfrRelay::RequestBody({{QStringLiteral("pfr_surname"), QStringLiteral("A=B&C")}, {QStringLiteral("x"), {}}}),
              QByteArray("pfr_surname=A%3DB%26C&x="));
}

TEST(PfrRelayFormat, AnswerReading)
{
    // Only "Krak&#243;w" and "x&#211;" references are turned into letters here. The second "#=#"
    // stays in the data.
    const PfrRelay::TAnswer a = PfrRelay::ParseAnswer("SUKCES#=#city:Krak&#243;w#=#x&#211;");
    EXPECT_TRUE(a.Success);
    EXPECT_EQ(a.Data, QStringLiteral("city:Kraków#=#xÓ")) << "only the first separator counts";
    // Without "#=#" the answer is not a success even when it begins with "SUKCES", and its data is
    // empty.
    EXPECT_FALSE(PfrRelay::ParseAnswer("SUKCES").Success);
    EXPECT_TRUE(PfrRelay::ParseAnswer("SUKCES").Data.isEmpty());

    const QStringList items = {QStringLiteral("time:12:30"), QStringLiteral("empty:"), QStringLiteral("city:A"),
                               QStringLiteral("city:B"), QStringLiteral("City:C")};
    // An item counts only when it splits at ":" into exactly two parts. A missing key and an empty
    // value both give an empty string, and of two "city" items the first wins.
    EXPECT_EQ(PfrRelay::FindAnswerValue(QStringLiteral("time"), items), QString()) << "three parts are never found";
    EXPECT_EQ(PfrRelay::FindAnswerValue(QStringLiteral("empty"), items), QString());
    EXPECT_EQ(PfrRelay::FindAnswerValue(QStringLiteral("city"), items), QStringLiteral("A"));
    EXPECT_EQ(PfrRelay::FindAnswerValue(QStringLiteral("gmina"), items), QString());
}

TEST(PfrRelayFormat, AnswerIntoTheSet)
{
    zen::test::TestServices s;
    TKreatorDane set(s.services);
    TKreatorDaneNode& g = *set.GetGlobalNode();
    g.SetString(QStringLiteral("mal_miejscowosc"), QStringLiteral("Tarnów"));
    g.SetString(QStringLiteral("pfr_mal_p_70"), QStringLiteral("stare"));
    // Spouse data (true) for a PIT-37. Address keys go under "mal_" and the firms under
    // "mal_firmy_pfr". The answer's fields go under "pfr_mal_p_" with shifted numbers.
    PfrRelay::ApplyAnswer(g, QStringLiteral("city:Kraków&gmina:Kraków&firmy:A*B&field_37:10&field_67:20&field_99:30"
                                            "&field_101:40&field_116:50&field_118:60"),
                          true, QStringLiteral("PIT-37"));
    EXPECT_EQ(g.GetString(QStringLiteral("mal_miejscowosc")), QStringLiteral("Tarnów")) << "a filled address key stays";
    EXPECT_EQ(g.GetString(QStringLiteral("mal_gmina")), QStringLiteral("Kraków"));
    EXPECT_EQ(g.GetString(QStringLiteral("mal_firmy_pfr")), QStringLiteral("A*B"));
    struct Moved {
        int key;
        const char* value;
    };
    // The shifts are 37 to 68, 67 to 98, 99 to 100, 101 to 102, 116 to 117 and 118 to 119. Key 70,
    // which is not in the answer, loses its old value "stare".
    for (const Moved& m : {Moved{68, "10"}, Moved{98, "20"}, Moved{100, "30"}, Moved{102, "40"}, Moved{117, "50"},
                           Moved{119, "60"}, Moved{70, ""}})
        EXPECT_EQ(g.GetString(QStringLiteral("pfr_mal_p_%1").arg(m.key)), QString::fromLatin1(m.value)) << m.key;
    EXPECT_TRUE(g.GetString(QStringLiteral("pfr_pod_p_37")).isEmpty());

    // For a PIT-38 the taxpayer's positions keep their numbers, 20 as pfr_pod_p_20 and 27 as
    // pfr_pod_p_27, while field_37 is not stored.
    PfrRelay::ApplyAnswer(g, QStringLiteral("field_20:1&field_27:8&field_37:9"), false, QStringLiteral("PIT-38"));
    EXPECT_EQ(g.GetString(QStringLiteral("pfr_pod_p_20")), QStringLiteral("1"));
    EXPECT_EQ(g.GetString(QStringLiteral("pfr_pod_p_27")), QStringLiteral("8"));
    EXPECT_TRUE(g.GetString(QStringLiteral("pfr_pod_p_37")).isEmpty());
}
