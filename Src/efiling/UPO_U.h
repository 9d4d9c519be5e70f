#pragma once
// Official receipts: fetching the receipt or the processing status of a sent
// document, keeping the result in its row, and the texts that show it.
#include <QList>
#include <QString>

class TProgramServices;

// The fields of a receipt as shown and printed.
struct TUpoDane {
    QString ReferenceNumber;   // NumerReferencyjny
    QString Receiver;          // NazwaPodmiotuPrzyjmujacego
    QString DocumentDigest;    // SkrotDokumentu
    QString StructureDigest;   // SkrotZlozonejStruktury
    QString StructureName;     // NazwaStrukturyLogicznej
    QString ArrivalDate;       // DataWplyniecia
    QString TimeStamp;         // StempelCzasu, decoded
    QString Identifier1;       // NIP1, or PESEL1
    QString Identifier2;       // NIP2, or PESEL2
    QString TaxOffice;         // the office of KodUrzedu, by name
};

// The characters between the first start tag and the first end tag of the
// text; empty when the end tag is missing or does not come after the start.
QString ExtractBetweenTags(const QString& text, const QString& startTag, const QString& endTag);

// True when the answer carries a receipt (not a status).
bool AnswerIsReceipt(const QString& answer);

// The receipt's fields; the office is looked up in the services' database.
TUpoDane ParseReceipt(const QString& answer, TProgramServices& services);

// The status code of a status answer ("*408*...": "408"); empty when the
// answer is shorter than five characters or does not begin with "*".
QString StatusCodeOfAnswer(const QString& answer);

struct TReceiptResult {
    bool IsReceipt = false;
    QString Answer;     // the gateway's answer text
    TUpoDane Receipt;   // when IsReceipt
    QString StatusCode; // when not
};

// Fetches the receipt of a row (from the gateway the row was sent to) and
// stores NR_REF_UPO or KOD_BLEDU in it. A failed call throws
// zen::gateway::GatewayError and stores nothing.
TReceiptResult FetchReceiptForRow(TProgramServices& services, qint64 rowId);
// Fetches the receipt of a typed reference number from the production
// gateway; nothing is stored.
TReceiptResult FetchReceiptForReference(TProgramServices& services, const QString& reference);

// One line of the status message: red for a rejection, blue while the
// document is processed.
enum class TStatusColour { Default, Red, Blue };
struct TStatusLine {
    QString Text;
    bool Bold = false;
    TStatusColour Colour = TStatusColour::Default;
};
// The message shown for a status answer: what happened, the answer, and the
// advice for its codes.
QList<TStatusLine> StatusMessageLines(const QString& answer, bool typedReference);
// True while the gateway still processes the document.
bool AnswerIsProcessing(const QString& answer);
