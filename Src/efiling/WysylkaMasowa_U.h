#pragma once
// Batch filing without windows: the document with authorisation data as the
// batch puts it together from a stored row, the state a row goes through
// while it is sent (so that a run stopped half-way never sends a row twice),
// and the reading of receipt answers by their status.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// What the batch puts into the authorisation data of a row: the row's own
// columns, not the document's.
struct TBatchIdentity {
    QString FormName;  // DEKL_GL
    QString PeselNip;  // PESEL_NIP
    QString FirstName; // IMIE1
    QString Surname;   // NAZWISKO
    QString BirthDate; // DATA_UR, "yyyy-mm-dd"
    double Amount = 0; // KWOTA_AUT
};

// An amount as the shortest decimal text with "." ("52000", "52000.5").
QString BatchAmountText(double amount);

// The document text with the element podp:DaneAutoryzujace before the end tag
// of its root, behind a new XML declaration, all on one line. The root is
// ZgloszenieNIP for a ZAP-3, else Deklaracja (tns:Deklaracja when the text has
// no plain one). The row's values are escaped as XML text. Empty when the
// root's start or end tag is missing.
QByteArray BatchAuthorisationDocument(const QString& documentText, const TBatchIdentity& identity,
                                      const QString& portalAddress);

// KOD_BLEDU of a row while the batch sends it: written before the gateway is
// called, replaced when the answer is stored. A row that still holds it was
// being sent when the program stopped: the gateway may hold the document
// under a reference number the row never got, so the batch does not send
// it again.
inline const QString BatchSendingStatus = QStringLiteral("WYSYLANIE");

// The row's state changes of one send, each committed at once. False when
// the database refused.
class TBatchRowState {
public:
    explicit TBatchRowState(QSqlDatabase db) : m_db(std::move(db)) {}
    // Marks the row as being sent; only a row without a reference number.
    bool BeginSending(qint64 rowId);
    // The gateway's reference number, the sending time, the gateway and an
    // empty status.
    bool StoreSent(qint64 rowId, const QString& reference, bool testGateway);
    // The gateway refused or could not be reached: the mark goes.
    bool EndWithoutSending(qint64 rowId);

private:
    QSqlDatabase m_db;
};

// The status of a receipt answer: the text between its first and second
// "*"; empty when it has fewer than two.
QString ExtractUpoStatus(const QString& answer);

// What a receipt answer means for the batch, by its status.
enum class TBatchUpoKind {
    Receipt,    // 200: the receipt came
    Processing, // 301 to 306: the gateway still works on the document
    Refused,    // 300, 400 to 425, 460 to 467, or no status: refused or failed
    Unknown,    // any other status: nothing is stored
};
TBatchUpoKind ClassifyUpoStatus(const QString& status);
