/*
 * Lets the user send one gateway message, together with the stored declaration and its
 * authorisation data, to the maker's support mailbox by SMTP. The constructor builds the form,
 * loads the row's two XML texts from E_DEKLARACJA and shows them read-only. btnWyslijClick
 * validates the contact fields through checkFields, builds the subject and body with the free
 * functions here, and sends. The body passes through line-break normalisation, letter recoding and
 * a one-byte encoding. ShowErrorReport first checks that a server and mailbox are set, then runs
 * the window modally while the global pointer refers to it.
 */
#include "frmWyslijDaneDoProducenta_U.h"

#include "HouseLook_U.h"
#include "ProgramEnvironment_U.h"
#include "SmtpMail.h"
#include "TorvanButton.h"
#include "UslugiProducenta_U.h"
#include "dmBazaDanych_U.h"
#include "frmPolitykaPrywatnosciShow_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTextEdit>
#include <QVBoxLayout>

// Points to the window only while ShowErrorReport's modal loop runs; QPointer also turns null if
// the window is destroyed.
QPointer<TfrmWyslijDaneDoProducenta> frmWyslijDaneDoProducenta;

namespace {

// The Polish letters in the order they are replaced, and what stands for
// each in the columns of the code pages: 1 Windows-1250, 2 ISO-8859-2.
struct TPolishLetter {
    // Indexed by page number. Column 0 is never read, because RecodePolishLetters accepts only
    // pages 1 and 2.
    char16_t page[3];
};
const TPolishLetter PolishLetters[] = {
    { { 0, u'Ą', u'\u02C7' } }, { { 0, u'Ć', u'Ć' } }, { { 0, u'Ę', u'Ę' } },      { { 0, u'Ł', u'Ł' } },
    { { 0, u'Ń', u'Ń' } },      { { 0, u'Ó', u'Ó' } }, { { 0, u'Ś', u'\u00A6' } }, { { 0, u'Ź', u'\u00AC' } },
    { { 0, u'Ż', u'Ż' } },      { { 0, u'ą', u'\u00B1' } }, { { 0, u'ć', u'ć' } }, { { 0, u'ę', u'ę' } },
    { { 0, u'ł', u'ł' } },      { { 0, u'ń', u'ń' } }, { { 0, u'ó', u'ó' } },      { { 0, u'ś', u'\u00B6' } },
    { { 0, u'ź', u'\u013D' } }, { { 0, u'ż', u'ż' } },
};

// Windows-1250 bytes 0x80 to 0xFF; 0 where the code page has no character.
const char16_t Windows1250High[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const QString Crlf = QStringLiteral("\r\n");

QStringList splitLines(const QString& text)
{
    // CRLF is tried first, so "a\r\nb" gives two lines rather than three with an empty one
    // between. A trailing break yields a trailing empty string.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

QString methodWord(TFillMethod method)
{
    // None, and any value without a case, gives an empty word, which leaves the METODA line blank.
    switch (method) {
    case TFillMethod::Wizard:
        return QStringLiteral("kreator");
    case TFillMethod::ActiveDeclarations:
        return QStringLiteral("aktywne");
    case TFillMethod::Employer:
        return QStringLiteral("pracodawca");
    case TFillMethod::None:
        break;
    }
    return {};
}

// The UTF-8 bytes of the text, without a byte-order mark; the file is
// overwritten. False when it cannot be written.
bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    // Truncate empties an existing file first, so a shorter text leaves no tail of the old one.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

} // namespace

QString RecodePolishLetters(const QString& text, int sourcePage, int targetPage)
{
    // The same page, or any page outside 1..2, returns the text unchanged, so page 0 is rejected
    // too.
    if (sourcePage == targetPage || sourcePage < 1 || sourcePage > 2 || targetPage < 1 || targetPage > 2)
        return text;
    QString out = text;
    // Each table entry is replaced across the whole string in table order, one QChar at a time.
    for (const TPolishLetter& letter : PolishLetters)
        out.replace(QChar(letter.page[sourcePage]), QChar(letter.page[targetPage]));
    return out;
}

QByteArray Windows1250Bytes(const QString& text)
{
    // One output byte per UTF-16 unit, so the result's length equals text.size(); the reserve
    // avoids regrowth.
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char byte = '?';
        // Units below 0x80 are copied as they are; for example 'A' (0x41) gives byte 0x41. Because
        // this branch comes first, the zero gaps in the table can never match.
        if (u < 0x80) {
            byte = char(u);
        } else {
            // Otherwise the byte is 0x80 plus the table index of the first equal entry. A unit
            // found nowhere in the table stays '?'.
            for (int i = 0; i < 128; ++i)
                if (Windows1250High[i] == u) {
                    byte = char(0x80 + i);
                    break;
                }
        }
        out += byte;
    }
    return out;
}

QString ErrorReportBodyText(const TErrorReportContent& c)
{
    // The sections come in a fixed order, each header on its own line: version, method word, note,
    // message, declaration XML, authorisation XML. Every part is inserted unchanged, and the line
    // breaks inside the parts are normalised later by ErrorReportMailBody.
    return QStringLiteral("WERSJA: ") + c.ProgramVersion + Crlf + QStringLiteral("METODA: ") + methodWord(c.Method) + Crlf
        + QStringLiteral("DODATKOWE:") + Crlf + c.Note + Crlf + QStringLiteral("TREŚĆ:") + Crlf + c.Message + Crlf
        + QStringLiteral("XML:") + Crlf + c.DeclarationXml + Crlf + QStringLiteral("Dane AUT:") + Crlf
        + c.AuthorisationXml;
}

QByteArray ErrorReportMailBody(const TErrorReportContent& content)
{
    // Splits on any break style and rejoins with CRLF, recodes the letters from column 1 to column
    // 2, then splits and rejoins again and adds one final CRLF. Windows1250Bytes then encodes the
    // result, so unmapped characters arrive as '?'. Example: "a\nb\rc" becomes "a\r\nb\r\nc\r\n"
    // before encoding.
    const QString recoded = RecodePolishLetters(splitLines(ErrorReportBodyText(content)).join(Crlf), 1, 2);
    return Windows1250Bytes(splitLines(recoded).join(Crlf) + Crlf);
}

QString ErrorReportSubject(const QString& name, const QString& telephone, const QString& email)
{
    // The fields are used as typed, neither trimmed nor normalised, and joined by " # ";
    // btnWyslijClick encodes the subject with Windows1250Bytes.
    return QStringLiteral("E-Deklaracje Zenobar ") + QString::number(ProgramTaxYear) + QStringLiteral(" # ") + name
        + QStringLiteral(" # ") + telephone + QStringLiteral(" # ") + email;
}

QString NormalisedTelephone(const QString& typed)
{
    // Example: " 012-345 67 89" is trimmed and loses its dashes and spaces to become "0123456789".
    // That is ten characters starting with 0, so the 0 goes and "123456789" remains, which
    // checkFields accepts as nine digits. A result of any other length keeps its leading 0.
    QString t = typed.trimmed();
    t.remove(u'-');
    t.remove(u' ');
    if (t.size() == 10 && t.startsWith(u'0'))
        t.remove(0, 1);
    return t;
}

TfrmWyslijDaneDoProducenta::TfrmWyslijDaneDoProducenta(TProgramServices& services, const TErrorReportRequest& request,
                                                       TFillMethod method, QWidget* parent)
    : TwzShow(services.Modal, QStringLiteral("Wysyłanie danych do producenta programu w celu analizy błędu"), parent),
      Method(method), m_services(services)
{
    setObjectName(QStringLiteral("frmWyslijDaneDoProducenta"));
    setWindowTitle(QStringLiteral("Wysyłanie danych do producenta programu w celu analizy błędu"));
    resize(816, 750 + 26);
    const QFont caption = HouseLook::Font(QStringLiteral("Tahoma"), 12, true);
    auto* column = new QVBoxLayout(pnlZawartosc);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    auto label = [&](const QString& text, const char* name = nullptr) {
        auto* l = new QLabel(text, pnlZawartosc);
        if (name)
            l->setObjectName(QString::fromLatin1(name));
        l->setFont(caption);
        return l;
    };
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    // Adds a caption and a line edit to one grid row. A maxLength of 0 leaves Qt's default limit,
    // which is what the telephone field uses.
    auto line = [&](int row, const QString& text, const char* name, int maxLength) {
        fields->addWidget(label(text), row, 0);
        auto* e = new QLineEdit(pnlZawartosc);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        fields->addWidget(e, row, 1);
        return e;
    };
    edNazwsko = line(0, QStringLiteral("Imię i nazwisko:"), "edNazwsko", 51);
    edTelefon = line(1, QStringLiteral("Telefon:"), "edTelefon", 0);
    // Typing is limited to digits, spaces and dashes.
    edTelefon->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 \\-]*")), edTelefon));
    edMail = line(2, QStringLiteral("E-mail:"), "edMail", 50);
    fields->setColumnStretch(1, 1);
    column->addLayout(fields);

    column->addWidget(label(QStringLiteral("Treść okna z komunikatem")));
    // A QTextEdit rather than a plain-text viewer, because the message arrives as HTML and keeps
    // its weights and colours; the mail carries its plain text.
    memoBlad = new QTextEdit(pnlZawartosc);
    memoBlad->setObjectName(QStringLiteral("memoBlad"));
    memoBlad->setReadOnly(true);
    memoBlad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(memoBlad, 3);

    // The documents are shown as text: what is sent, character for
    // character, with nothing in them read as markup.
    auto viewer = [&](const char* name) {
        auto* v = new QPlainTextEdit(pnlZawartosc);
        v->setObjectName(QString::fromLatin1(name));
        v->setReadOnly(true);
        // A document is often one long line: wrapped anywhere, it is read
        // without scrolling sideways.
        v->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return v;
    };
    column->addWidget(label(QStringLiteral("Treść wysyłanej e-deklaracji")));
    wbPrzedWysylkaMaila = viewer("wbPrzedWysylkaMaila");
    column->addWidget(wbPrzedWysylkaMaila, 3);
    column->addWidget(label(QStringLiteral("Dane autoryzujące")));
    auto* authorisation = new QHBoxLayout;
    wbPrzedWysylkaMailaDaneAut = viewer("wbPrzedWysylkaMailaDaneAut");
    authorisation->addWidget(wbPrzedWysylkaMailaDaneAut, 1);
    // CheckBox1 shares cbZgodaClick with cbZgoda, so the first click on either box opens the
    // privacy policy.
    CheckBox1 = new QCheckBox(QStringLiteral("Zgoda"), pnlZawartosc);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    authorisation->addWidget(CheckBox1, 0, Qt::AlignTop);
    column->addLayout(authorisation, 2);

    column->addWidget(label(QStringLiteral("Dodatkowe informacje")));
    edDodatkoweInformacje = new QPlainTextEdit(pnlZawartosc);
    edDodatkoweInformacje->setObjectName(QStringLiteral("edDodatkoweInformacje"));
    edDodatkoweInformacje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(edDodatkoweInformacje, 2);

    auto* consent = new QHBoxLayout;
    // cbZgoda has no text of its own. The label beside it carries the statement and toggles the
    // box through the event filter.
    cbZgoda = new QCheckBox(pnlZawartosc);
    cbZgoda->setObjectName(QStringLiteral("cbZgoda"));
    consent->addWidget(cbZgoda, 0, Qt::AlignTop);
    lblZgoda = new QLabel(QStringLiteral("Oświadczam, że zapoznałam/łem się z załączoną tu polityką prywatności, akceptuję "
                                         "ją i wyrażam zgodę na  jednorazowe wysłanie do producenta programu Zenobar 2017 "
                                         "powyższych treści, a także na ich przetwarzanie w celu i w zakresie "
                                         "określonym\r\nw polityce prywatności.")
                              .replace(Crlf, QStringLiteral("\n")),
                          pnlZawartosc);
    lblZgoda->setObjectName(QStringLiteral("lblZgoda"));
    lblZgoda->setTextFormat(Qt::PlainText);
    lblZgoda->setWordWrap(true);
    // A QLabel has no click signal; the event filter installed here turns a left-button release on
    // it into lblZgodaClick.
    lblZgoda->setCursor(Qt::PointingHandCursor);
    lblZgoda->installEventFilter(this);
    consent->addWidget(lblZgoda, 1);
    column->addLayout(consent);

    // The base class's close button is hidden and replaced by btnZamknj2, which asks before
    // closing.
    btnZamknij->hide();
    auto* bar = static_cast<QHBoxLayout*>(pnlPrzyciski->layout());
    auto button = [&](const char* name, const QString& text, int width) {
        auto* b = new TTorvanButton(text, pnlPrzyciski);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(width, 23);
        b->setAutoDefault(false);
        // Each button goes in before the bar's last item, so the three keep their creation order:
        // policy, send, close.
        bar->insertWidget(bar->count() - 1, b);
        return b;
    };
    btnPolityka = button("btnPolityka", QStringLiteral("Polityka prywatności"), 150);
    btnWyslij = button("btnWyslij", QStringLiteral("Wyślij"), 100);
    btnZamknj2 = button("btnZamknj2", QStringLiteral("Zamknij"), 100);
    connect(btnWyslij, &QPushButton::clicked, this, &TfrmWyslijDaneDoProducenta::btnWyslijClick);
    connect(btnZamknj2, &QPushButton::clicked, this, &TfrmWyslijDaneDoProducenta::btnZamknj2Click);
    connect(btnPolityka, &QPushButton::clicked, this, &TfrmWyslijDaneDoProducenta::btnPolitykaClick);
    connect(cbZgoda, &QCheckBox::clicked, this, &TfrmWyslijDaneDoProducenta::cbZgodaClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmWyslijDaneDoProducenta::cbZgodaClick);

    // FormCreate: the gateway's message, then the row's document and its
    // authorisation data, each also written beside the program.
    memoBlad->setHtml(request.MessageHtml);
    // Without a database, or with a negative row id such as a typed reference's, the query is
    // skipped. Both XML members keep their initial values, which are still written out and shown.
    if (m_services.Database && request.EDeclarationRowId >= 0) {
        QSqlQuery q(m_services.Database->Database());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT TRESC_PODPISANA, DANE_AUT FROM E_DEKLARACJA WHERE ID = ?"));
        q.addBindValue(request.EDeclarationRowId);
        // When no row matches, the members stay as they were; an exec failure is not reported.
        if (q.exec() && q.next()) {
            // Column 0 is the signed content and column 1 the authorisation data, in the SELECT's
            // order.
            DeclarationXml = q.value(0).toString();
            AuthorisationXml = q.value(1).toString();
        }
    }
    const QDir folder(ProgramFolder());
    writeText(folder.filePath(QStringLiteral("tmpMail.xml")), DeclarationXml);
    writeText(folder.filePath(QStringLiteral("tmpDaneAut.xml")), AuthorisationXml);
    wbPrzedWysylkaMaila->setPlainText(DeclarationXml);
    wbPrzedWysylkaMailaDaneAut->setPlainText(AuthorisationXml);
    // Read once here, then handed to the SMTP account on each send.
    ExtraCaCertificates = MakerService::ExtraCaCertificates();
}

bool TfrmWyslijDaneDoProducenta::eventFilter(QObject* watched, QEvent* e)
{
    // Only a left-button release on the consent label is taken, and it is consumed. Every other
    // event goes to the base filter.
    if (watched == lblZgoda && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        lblZgodaClick();
        return true;
    }
    return TwzShow::eventFilter(watched, e);
}

void TfrmWyslijDaneDoProducenta::btnPolitykaClick()
{
    // Set before the policy is shown, so cbZgodaClick opens it only once, even if the policy
    // window is closed at once.
    PrivacyPolicyShown = true;
    TfrmPolitykaPrywatnosciShow policy(m_services.Modal, this);
    // The global points at the stack window only for its modal run and is reset right after.
    frmPolitykaPrywatnosciShow = &policy;
    policy.ShowModal();
    frmPolitykaPrywatnosciShow = nullptr;
}

void TfrmWyslijDaneDoProducenta::cbZgodaClick()
{
    // Runs after the box has already toggled, and opens the policy only on the first consent
    // click; it does not change the box.
    if (!PrivacyPolicyShown)
        btnPolitykaClick();
}

void TfrmWyslijDaneDoProducenta::lblZgodaClick()
{
    // setChecked emits no clicked signal, so cbZgodaClick is called directly to keep the
    // first-click policy rule.
    cbZgoda->setChecked(!cbZgoda->isChecked());
    cbZgodaClick();
}

bool TfrmWyslijDaneDoProducenta::checkFields()
{
    // Shows the message, moves focus to the offending field and returns false, so the first
    // failing check ends the validation.
    const auto refuse = [this](const QString& text, QWidget* field) {
        m_services.Messages.ShowInformation(text, 1);
        field->setFocus();
        return false;
    };
    // At least five characters after trimming.
    if (edNazwsko->text().trimmed().size() < 5)
        return refuse(QStringLiteral("Proszę podac imię i nazwisko"), edNazwsko);
    if (NormalisedTelephone(edTelefon->text()).size() != 9)
        return refuse(QStringLiteral("Niepoprawny numer telefonu"), edTelefon);
    const QString mail = edMail->text().trimmed();
    if (mail.isEmpty())
        return refuse(QStringLiteral("Proszę podać adres e-mail"), edMail);
    // Only the presence of '@' and '.' anywhere in the text is tested, so "a.b@c" passes.
    if (!mail.contains(u'@') || !mail.contains(u'.'))
        return refuse(QStringLiteral("Niepoprawny adres e-mail"), edMail);
    if (!cbZgoda->isChecked())
        return refuse(QStringLiteral("Przed wysłaniem e-maila należy zapoznać się z polityką prywatności i w "
                                     "oświadczeniu zaznaczyć wyrażenie zgody na wysyłkę."),
                      cbZgoda);
    return true;
}

void TfrmWyslijDaneDoProducenta::btnWyslijClick()
{
    if (!checkFields())
        return;
    const TOpcjeProgramu& options = m_services.Options;
    zen::smtp::TSmtpAccount account;
    account.Server = options.MakerSmtpServer;
    account.UserName = options.MakerSupportMailbox.trimmed();
    account.Password = options.MakerSmtpPassword.toUtf8();
    account.Sender = account.UserName;
    account.Recipients << account.UserName;
    // The support mailbox is both sender and first recipient; a non-blank second mailbox is added
    // as another recipient.
    if (!options.MakerSecondMailbox.trimmed().isEmpty())
        account.Recipients << options.MakerSecondMailbox.trimmed();
    account.ExtraCaCertificates = ExtraCaCertificates;
    // With no password the user name is cleared too, after Sender and Recipients have already
    // taken it.
    if (options.MakerSmtpPassword.isEmpty())
        account.UserName.clear();

    TErrorReportContent content;
    content.ProgramVersion = m_services.ProgramVersionText;
    content.Method = Method;
    content.Note = edDodatkoweInformacje->toPlainText();
    content.Message = memoBlad->toPlainText();
    content.DeclarationXml = DeclarationXml;
    content.AuthorisationXml = AuthorisationXml;
    zen::smtp::TSmtpMessage message;
    // Built from the raw field texts, so the telephone appears as typed, not normalised.
    message.Subject = Windows1250Bytes(ErrorReportSubject(edNazwsko->text(), edTelefon->text(), edMail->text()));
    message.Body = ErrorReportMailBody(content);
    message.Date = MailDate;

    // The wait cursor covers the blocking Send call and is restored before any message box
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sent = zen::smtp::Send(account, message);
    QApplication::restoreOverrideCursor();
    // The account's password bytes are overwritten after the attempt, whether it succeeded or
    // failed.
    account.Password.fill('\0');
    // On failure the window stays open with all its input, so the user can try again.
    if (!sent) {
        m_services.Messages.ShowInformation(QStringLiteral("Wiadomości nie udało się wysłać. Spróbuj ponownie."), 1);
        return;
    }
    m_services.Messages.ShowInformation(
        QStringLiteral("Wysłano dane do sprawdzenia.\r\nSkontakujemy się tak szybko jak to będzie możliwe."), 1);
    SetModalResult(mrOk);
}

void TfrmWyslijDaneDoProducenta::btnZamknj2Click()
{
    // Only Yes closes the window, with mrCancel; No keeps the window and its input.
    if (m_services.Messages.AskYesNo(QStringLiteral("Czy chcesz zrezygnować z wysyłki danych?"), 2))
        SetModalResult(mrCancel);
}

bool ErrorReportServerSet(const TOpcjeProgramu& options)
{
    // Both must be set: the server URL that zen::smtp::ServerUrl derives, and a non-blank support
    // mailbox.
    return !zen::smtp::ServerUrl(options.MakerSmtpServer).isEmpty() && !options.MakerSupportMailbox.trimmed().isEmpty();
}

void ShowErrorReport(TProgramServices& services, const TErrorReportRequest& request, TFillMethod method)
{
    // Without them the user gets ErrorReportNoServerMessage and no window is built, so no XML
    // files are written beside the program.
    if (!ErrorReportServerSet(services.Options)) {
        services.Messages.ShowInformation(ErrorReportNoServerMessage, 1);
        return;
    }
    TfrmWyslijDaneDoProducenta window(services, request, method);
    // Same pattern as the policy window: the global refers to this stack window only while it is
    // modal.
    frmWyslijDaneDoProducenta = &window;
    window.ShowModal();
    frmWyslijDaneDoProducenta = nullptr;
}
