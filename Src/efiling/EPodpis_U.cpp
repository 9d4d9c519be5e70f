/*
 * Covers the last steps of filing one stored row. SendPermission decides from the row's sending
 * date, status and receipt number whether a send may start. TEPodpisWysylka first needs Load to
 * read the row. Then either Sign or Authorise builds m_toSend, and each clears it first, so only
 * the latest successful attempt is sent. Send checks that document against the schemas and calls
 * one of four gateway functions chosen by the test flag and m_authorisationUsed. It splits the
 * answer and writes the reference and sending time back to the row.
 */
#include "EPodpis_U.h"

#include "EDeklaracjeMagazyn_U.h"
#include "GatewayCalls_U.h"
#include "ProgramServices_U.h"
#include "TEC2XMLDSIG.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Codes of documents the gateway still holds. SendPermission treats them like an accepted document
// with a receipt.
const QStringList ProcessingStatuses = { QStringLiteral("200"), QStringLiteral("301"), QStringLiteral("302"),
                                         QStringLiteral("303") };
// Rejections after which the same document may go again: certificate and
// authority faults, and the statuses the gateway no longer gives, which the
// store does not keep either.
const QStringList ResendableStatuses = { QStringLiteral("402"), QStringLiteral("403"), QStringLiteral("404"),
                                         QStringLiteral("405"), QStringLiteral("406"), QStringLiteral("407"),
                                         QStringLiteral("413"), QStringLiteral("418"), QStringLiteral("304"),
                                         QStringLiteral("305"), QStringLiteral("306") };

} // namespace

bool IsProcessingStatus(const QString& statusCode) { return ProcessingStatuses.contains(statusCode.trimmed()); }

TSendPermission SendPermission(const QString& sendingDate, const QString& statusCode, const QString& receiptNumber)
{
    // Trace: no sending date gives Allowed whatever the status. When sent, a receipt number, an
    // empty status or a processing status gives RefusedReceipt. Status 414 asks for the amount,
    // 402 is Allowed again, and any other code, such as 400, gives RefusedRejected.
    if (sendingDate.trimmed().isEmpty())
        return TSendPermission::Allowed;
    const QString code = statusCode.trimmed();
    if (!receiptNumber.trimmed().isEmpty() || code.isEmpty() || IsProcessingStatus(code))
        return TSendPermission::RefusedReceipt;
    if (code == QLatin1String("414"))
        return TSendPermission::AskAuthorisationAmount;
    if (ResendableStatuses.contains(code))
        return TSendPermission::Allowed;
    return TSendPermission::RefusedRejected;
}

QStringList AttachmentNames(const QString& declaration)
{
    QStringList out;
    const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(declaration.toUtf8());
    if (doc.isNull())
        return out;
    // Only the direct children of the root's first Zalaczniki are listed, by local name.
    const zen::xml::XmlElement annexes = doc.root().firstChildByLocalName(QStringLiteral("Zalaczniki"));
    for (const zen::xml::XmlElement& a : annexes.children())
        out << a.localName();
    return out;
}

// The appended "*" keeps a trailing empty piece: "abc*200*OK" becomes "abc", "200", "OK", "". An
// empty answer gives two empty pieces.
QStringList SplitByAsterisk(const QString& answer) { return (answer.trimmed() + QLatin1Char('*')).split(QLatin1Char('*')); }

TEPodpisWysylka::TEPodpisWysylka(TProgramServices& services, qint64 rowId) : m_services(services), m_rowId(rowId) {}

bool TEPodpisWysylka::Load(QString* error)
{
    // Without a database it fails without setting *error.
    if (!m_services.Database)
        return false;
    QSqlQuery q(m_services.Database->Database());
    q.prepare(QStringLiteral("SELECT DEKL_GL, TRESC_PODPISANA, US FROM E_DEKLARACJA WHERE ID = ?"));
    q.addBindValue(m_rowId);
    // A failed query and a missing row give the same message.
    if (!q.exec() || !q.next()) {
        if (error)
            *error = QStringLiteral("Nie odnaleziono wybranej e-Deklaracji.");
        return false;
    }
    m_formName = q.value(0).toString();
    m_declaration = q.value(1).toString();
    m_taxOffice = q.value(2).toString();
    // Loading again drops any document prepared from the previous contents.
    m_toSend.clear();
    m_authorisationUsed = false;
    return true;
}

bool TEPodpisWysylka::Sign(zen::xmlsign::CertificateProvider& certificates, QString* message)
{
    // Both are reset before signing, so a failed signature leaves nothing to send and marks the
    // document as signed rather than authorised.
    m_authorisationUsed = false;
    m_toSend.clear();
    zen::xmlsign::TEC2XMLDSIG signer(certificates);
    signer.LoadDocument(1, m_declaration.toUtf8());
    signer.Sign(1);
    if (signer.Status() != zen::xmlsign::TEC2XMLDSIG::StatusSigned) {
        if (message) {
            *message = QStringLiteral("Deklaracja nie została opatrzona podpisem.\r\n"
                                      "Upewnij się, że posiadasz urządzenie do składania podpisu oraz ważny certyfikat.");
            if (!signer.LastError().isEmpty())
                *message += QStringLiteral("\r\n\r\n") + signer.LastError();
        }
        return false;
    }
    // The signature envelops the declaration: the document is sent whole,
    // exactly as signed.
    m_toSend = signer.SignedDocument();
    if (message)
        *message = QStringLiteral("Deklaracja została opatrzona bezpiecznym podpisem elektronicznym.");
    return true;
}

bool TEPodpisWysylka::Authorise(const TDaneAutoryzujace& data, QString* message)
{
    m_toSend.clear();
    // The flag is set before the attempt and stays true if it fails. Send still refuses then,
    // because m_toSend is empty.
    m_authorisationUsed = true;
    QString error;
    // The block is always added to the unsigned m_declaration, so a second Authorise replaces the
    // first block rather than stacking on a signed or earlier copy.
    const QByteArray document =
        InsertAuthorisationData(m_declaration.toUtf8(), data, m_services.EDeclarationPortalAddress(), &error);
    if (document.isEmpty()) {
        if (message)
            *message = error;
        return false;
    }
    const QList<TSchemaFinding> findings = CheckDocumentBeforeSending(document);
    if (!findings.isEmpty()) {
        if (message)
            *message = SchemaFindingsMessage(findings);
        return false;
    }
    m_toSend = document;
    if (m_services.Database) {
        QSqlQuery q(m_services.Database->Database());
        q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET DANE_AUT = ? WHERE ID = ?"));
        // The stored text is the block alone, rebuilt from data rather than cut from the document.
        q.addBindValue(QString::fromUtf8(AuthorisationElement(data, m_services.EDeclarationPortalAddress())));
        q.addBindValue(m_rowId);
        // The element is kept for the error report only; sending goes on
        // without it.
        q.exec();
    }
    return true;
}

QString TEPodpisWysylka::ConfirmationText(bool testGateway) const
{
    // The test texts differ only in naming the document as signed when no authorisation data was
    // used.
    if (testGateway)
        return m_authorisationUsed
            ? QStringLiteral("TO NIE JEST OFICJALNE złożenie deklaracji.\r\n\r\nDeklaracja zostanie wysłana na SERWER "
                             "TESTOWY systemu E-Deklaracje.")
            : QStringLiteral("TO NIE JEST OFICJALNE złożenie deklaracji.\r\n\r\nPodpisana deklaracja zostanie wysłana "
                             "na SERWER TESTOWY systemu E-Deklaracje.");
    QString office = m_taxOffice.trimmed();
    // An empty office name is replaced by a warning, which is raised to capitals like a real name.
    if (office.isEmpty())
        office = QStringLiteral("BŁĄD WYBORU URZĘDU SKARBOWEGO, SPRAWDŹ DANE PODATNIKA!");
    return (m_authorisationUsed
                ? QStringLiteral("TO JEST OFICJALNE złożenie deklaracji.\r\n\r\nDeklaracja zostanie wysłana do urzędu:\r\n\r\n")
                : QStringLiteral("TO JEST OFICJALNE złożenie deklaracji.\r\n\r\nPodpisana deklaracja zostanie wysłana "
                                 "do urzędu:\r\n\r\n"))
        + office.toUpper();
}

TSendOutcome TEPodpisWysylka::Send(bool testGateway)
{
    TSendOutcome out;
    if (m_toSend.isEmpty()) {
        out.Message = QStringLiteral("Deklaracja nie została wysłana. Spróbuj ponownie.");
        return out;
    }
    // A signed document is checked in the declaration it envelops: the same
    // blocks, wherever the signature put them.
    const QList<TSchemaFinding> findings = CheckDocumentBeforeSending(m_toSend);
    if (!findings.isEmpty()) {
        out.Message = SchemaFindingsMessage(findings);
        return out;
    }
    QString answer;
    const TGatewaySettings& gateway = m_services.Gateway;
    // The two flags pick one of four calls: test or production, unsigned or signed.
    if (testGateway)
        m_authorisationUsed ? GatewaySendUnsignDocumentTest(gateway, answer, m_toSend)
                            : GatewaySendDocumentTest(gateway, answer, m_toSend);
    else
        m_authorisationUsed ? GatewaySendUnsignDocument(gateway, answer, m_toSend)
                            : GatewaySendDocument(gateway, answer, m_toSend);
    // The gateway text has the form ref*status*description*, so after the split pieces 0 and 2 are
    // the reference and description. value(2) gives an empty text if the answer is shorter.
    const QStringList pieces = SplitByAsterisk(answer);
    if (pieces.size() < 2) {
        out.Message = QStringLiteral("Deklaracja nie została wysłana. Spróbuj ponownie.");
        return out;
    }
    out.Reference = pieces.at(0);
    out.StatusText = pieces.value(2);
    if (out.Reference.trimmed().isEmpty()) {
        out.Message = QStringLiteral("System E-Deklaracje nie zwrócił numeru referencyjnego. Spróbuj ponownie.");
        return out;
    }
    if (m_services.Database) {
        QSqlQuery q(m_services.Database->Database());
        // The earlier error code and receipt reference are cleared, so the row reads as freshly
        // sent. CZY_TESTOWY is 1 for the test gateway and 0 otherwise.
        q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET NR_REF = ?, DATA_WYS = ?, KOD_BLEDU = NULL, NR_REF_UPO = NULL, "
                                 "CZY_TESTOWY = ? WHERE ID = ?"));
        q.addBindValue(out.Reference.trimmed());
        q.addBindValue(SendingTimeText(QDateTime::currentDateTime()));
        q.addBindValue(testGateway ? 1 : 0);
        q.addBindValue(m_rowId);
        q.exec();
    }
    // Sent is true once a reference came back, even when there is no database or the update
    // failed.
    out.Sent = true;
    return out;
}
