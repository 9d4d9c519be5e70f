#pragma once
// The error report to the maker: after the gateway refused an e-declaration,
// the user sends the gateway's message, the document and its authorisation
// data, with a name, telephone, e-mail address and a note, as one plain-text
// e-mail to the maker's support, once the privacy policy is accepted. The
// mail goes through the maker's mail server of the installation's options,
// only over an encrypted connection to a verified server.
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "wzShow_U.h"

#include <QByteArray>
#include <QDateTime>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Replaces each of the 18 Polish letters by the character that stands in
// the target code page's column for it: 1 Windows-1250 (the letters
// themselves), 2 ISO-8859-2 (the character whose Windows-1250 code is the
// letter's ISO-8859-2 code). Equal or unknown pages give the text unchanged.
QString RecodePolishLetters(const QString& text, int sourcePage, int targetPage);
// The text as Windows-1250 bytes; a character the code page lacks becomes "?".
QByteArray Windows1250Bytes(const QString& text);

// What the report's e-mail is made of.
struct TErrorReportContent {
    QString ProgramVersion;
    TFillMethod Method = TFillMethod::None;
    QString Note;
    QString Message;
    QString DeclarationXml;
    QString AuthorisationXml;
};
// The body's text before recoding: the labelled parts, "\r\n" between them.
QString ErrorReportBodyText(const TErrorReportContent& content);
// The body as sent: split into lines, recoded to ISO-8859-2 and written as
// Windows-1250 bytes, lines ended by "\r\n".
QByteArray ErrorReportMailBody(const TErrorReportContent& content);
// "E-Deklaracje Zenobar <year> # name # telephone # e-mail", as typed.
QString ErrorReportSubject(const QString& name, const QString& telephone, const QString& email);

// The telephone as checked: trimmed, "-" and spaces removed, a leading "0"
// of ten characters dropped. Valid when nine characters remain.
QString NormalisedTelephone(const QString& typed);

// What the program says when the installation names no mail server of the
// maker.
inline const QString ErrorReportNoServerMessage =
    QStringLiteral("Adres serwera poczty producenta programu nie jest ustawiony, dlatego nie można wysłać danych do "
                   "sprawdzenia.");

class TfrmWyslijDaneDoProducenta : public TwzShow {
    Q_OBJECT
public:
    // `method`: the open set's filling method (None without a set).
    TfrmWyslijDaneDoProducenta(TProgramServices& services, const TErrorReportRequest& request, TFillMethod method,
                               QWidget* parent = nullptr);

    QLineEdit* edNazwsko;
    QLineEdit* edTelefon;
    QLineEdit* edMail;
    QTextEdit* memoBlad;
    QPlainTextEdit* wbPrzedWysylkaMaila;
    QPlainTextEdit* wbPrzedWysylkaMailaDaneAut;
    QCheckBox* CheckBox1;
    QPlainTextEdit* edDodatkoweInformacje;
    QCheckBox* cbZgoda;
    QLabel* lblZgoda;
    TTorvanButton* btnWyslij;
    TTorvanButton* btnZamknj2;
    TTorvanButton* btnPolityka;

    bool PrivacyPolicyShown = false;
    QString DeclarationXml;
    QString AuthorisationXml;
    // Certificates trusted beside the system's for the mail server (the
    // maker's services' extra ones).
    QList<QByteArray> ExtraCaCertificates;
    // The time written as the mail's date; now when not valid.
    QDateTime MailDate;
    TFillMethod Method;

    void btnWyslijClick();
    void btnZamknj2Click();
    void btnPolitykaClick();
    void cbZgodaClick();
    void lblZgodaClick();

protected:
    void CloseRequested() override { btnZamknj2Click(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool checkFields();
    TProgramServices& m_services;
};

// The one report window while it is shown.
extern QPointer<TfrmWyslijDaneDoProducenta> frmWyslijDaneDoProducenta;

// Whether the installation names the maker's mail server and mailbox.
bool ErrorReportServerSet(const TOpcjeProgramu& options);
// The receipt window's "Wyślij dane do sprawdzenia": the report window
// about the row, shown modally; without a mail server of the maker the user
// is told so and nothing opens.
void ShowErrorReport(TProgramServices& services, const TErrorReportRequest& request, TFillMethod method);
