/*
 * Builds the upload document of a batch row, moves the row through its sending mark, and reads
 * receipt answers by their status. The document is the stored text cut from the root's start tag
 * to just before its end tag, with the authorisation element and the end tag appended.
 * BeginSending's conditional update decides whether a row may be sent; StoreSent then replaces the
 * mark with the answer, and EndWithoutSending removes the mark only while it is still there.
 */
#include "WysylkaMasowa_U.h"

#include "DaneAutoryzujace_U.h"
#include "EDeklaracjeMagazyn_U.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

bool exec(QSqlQuery& q) { return q.exec(); }

} // namespace

QString BatchAmountText(double amount)
{
    // Shortest text of at most 15 significant digits, "." whatever the locale.
    QString text = QString::number(amount, 'g', 15);
    // Exponent form appears for very large or very small amounts: 0.00001 gives "1e-05" in 'g'
    // form, then "0" with no decimals.
    if (text.contains(QLatin1Char('e')))
        text = QString::number(amount, 'f', 0);
    // Both -0.0 and a tiny negative amount printed without decimals give "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QByteArray BatchAuthorisationDocument(const QString& documentText, const TBatchIdentity& identity,
                                      const QString& portalAddress)
{
    QString start, end;
    // A ZAP-3 is chosen by the row's form name alone, whatever the text holds.
    if (identity.FormName == QLatin1String("ZAP-3")) {
        start = QStringLiteral("<ZgloszenieNIP");
        end = QStringLiteral("</ZgloszenieNIP>");
    } else if (documentText.contains(QLatin1String("<Deklaracja"))) {
        start = QStringLiteral("<Deklaracja");
        end = QStringLiteral("</Deklaracja>");
    } else {
        start = QStringLiteral("<tns:Deklaracja");
        end = QStringLiteral("</tns:Deklaracja>");
    }
    const qsizetype from = documentText.indexOf(start);
    const qsizetype to = documentText.indexOf(end);
    // Both tags are taken at their first occurrence; an end tag found before the start tag gives
    // an empty document, as a missing tag does.
    if (from < 0 || to < from)
        return {};
    // Exactly 11 characters is taken as a PESEL; anything else, such as a 10-digit number, is
    // written as a NIP.
    const QString id = identity.PeselNip.size() == 11
        ? QStringLiteral("<podp:PESEL>") + escaped(identity.PeselNip) + QStringLiteral("</podp:PESEL>")
        : QStringLiteral("<podp:NIP>") + escaped(identity.PeselNip) + QStringLiteral("</podp:NIP>");
    const QString element = QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"")
        + escaped(AuthorisationNamespace(portalAddress)) + QStringLiteral("\">") + id
        + QStringLiteral("<podp:ImiePierwsze>") + escaped(identity.FirstName) + QStringLiteral("</podp:ImiePierwsze>")
        + QStringLiteral("<podp:Nazwisko>") + escaped(identity.Surname) + QStringLiteral("</podp:Nazwisko>")
        + QStringLiteral("<podp:DataUrodzenia>") + escaped(identity.BirthDate) + QStringLiteral("</podp:DataUrodzenia>")
        + QStringLiteral("<podp:Kwota>") + BatchAmountText(identity.Amount) + QStringLiteral("</podp:Kwota>")
        + QStringLiteral("</podp:DaneAutoryzujace>");
    // The cut stops before the end tag, so the element is added as the root's last child and the
    // end tag comes back after it.
    QString body = documentText.mid(from, to - from);
    // The whole document goes on one line.
    body.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // The stored document's own XML declaration lies before the root's start tag, so it is dropped
    // and this one replaces it.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>") + body + element + end).toUtf8();
}

bool TBatchRowState::BeginSending(qint64 rowId)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET KOD_BLEDU = ? WHERE ID = ? AND COALESCE(NR_REF, '') = ''"));
    q.addBindValue(BatchSendingStatus);
    q.addBindValue(rowId);
    // Exactly one changed row means the row exists and has no reference number; an already sent
    // row leaves the count at zero and is not sent.
    return exec(q) && q.numRowsAffected() == 1;
}

bool TBatchRowState::StoreSent(qint64 rowId, const QString& reference, bool testGateway)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET DATA_WYS = ?, NR_REF = ?, CZY_TESTOWY = ?, KOD_BLEDU = NULL, "
                             "NR_REF_UPO = NULL WHERE ID = ?"));
    // Clearing KOD_BLEDU removes the sending mark, and clearing NR_REF_UPO stops an earlier
    // receipt number from standing beside the new reference.
    q.addBindValue(SendingTimeText(QDateTime::currentDateTime()));
    q.addBindValue(reference);
    q.addBindValue(testGateway ? 1 : 0);
    q.addBindValue(rowId);
    return exec(q);
}

bool TBatchRowState::EndWithoutSending(qint64 rowId)
{
    QSqlQuery q(m_db);
    // The row is cleared only if it still holds the mark, so a code stored in the meantime is
    // kept; the binds follow the order of the placeholders, the id first.
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET KOD_BLEDU = NULL WHERE ID = ? AND KOD_BLEDU = ?"));
    q.addBindValue(rowId);
    q.addBindValue(BatchSendingStatus);
    return exec(q);
}

QString ExtractUpoStatus(const QString& answer)
{
    // For "*408*Dokument odrzucony" the status is "408"; "*408" with no second star gives empty.
    const qsizetype first = answer.indexOf(QLatin1Char('*'));
    if (first < 0)
        return {};
    const qsizetype second = answer.indexOf(QLatin1Char('*'), first + 1);
    if (second < 0)
        return {};
    return answer.mid(first + 1, second - first - 1);
}

TBatchUpoKind ClassifyUpoStatus(const QString& status)
{
    if (status == QLatin1String("200"))
        return TBatchUpoKind::Receipt;
    // 300 is tested before the numeric ranges, and an empty status counts as refused rather than
    // unknown.
    if (status.isEmpty() || status == QLatin1String("300"))
        return TBatchUpoKind::Refused;
    // Only three digits go on to the ranges: "30a" or "4080" is Unknown, "305" is Processing,
    // "450" is Unknown.
    bool number = status.size() == 3;
    for (const QChar c : status)
        number = number && c.isDigit();
    if (!number)
        return TBatchUpoKind::Unknown;
    const int code = status.toInt();
    if (code >= 301 && code <= 306)
        return TBatchUpoKind::Processing;
    if ((code >= 400 && code <= 425) || (code >= 460 && code <= 467))
        return TBatchUpoKind::Refused;
    return TBatchUpoKind::Unknown;
}
