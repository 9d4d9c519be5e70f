#pragma once
// Official receipts: fetching the receipt or the processing status of a sent
// document, keeping the result in its row, and the texts that show it.
#include <QByteArray>
#include <QList>
#include <QString>

class TProgramServices;

// What the check of a receipt's signature found.
enum class TUpoSignature {
    Unsigned, // the receipt carries no signature: it cannot be checked
    Valid,    // the signature verifies against the certificate it carries; who signed it is not confirmed
    Trusted,  // the signature verifies and its certificate chains to a trusted one
    Invalid,  // the signature does not verify: the receipt may have been changed
};

// The fields of a receipt as shown and printed: texts from outside, each at
// most ReceiptFieldLimit characters (a longer one is cut and ends with "…").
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
    QString OfficeCode;        // KodUrzedu
    QString TaxOffice;         // the office of KodUrzedu, by name

    // Empty when the receipt was read by its schema; otherwise why it could
    // not be (the fields then hold what could be read, cut to the limit).
    QString ReadError;
    TUpoSignature Signature = TUpoSignature::Unsigned;
    // What the signature check found, in a sentence for the user.
    QString SignatureNote;

    // True when the receipt can be kept as the row's receipt: read by its
    // schema and not carrying a signature that fails.
    bool Acceptable() const { return ReadError.isEmpty() && Signature != TUpoSignature::Invalid; }
};

// The longest receipt field shown (the schema's own bound of its texts).
inline constexpr int ReceiptFieldLimit = 240;
// The longest gateway answer shown in the status message; a longer one is cut
// and followed by a note saying so.
inline constexpr int StatusTextLimit = 10000;

// Reads a receipt document as the gateway returns it: the Ministry's
// enveloping signature (ds:Signature) whose object holds "Potwierdzenie", or
// a bare "Potwierdzenie". The document is parsed as a tree, "Potwierdzenie"
// is checked against the receipt schema of its version (UPO_5_0.xsd or
// UPO_6_0.xsd) and its fields are read from its elements. The signature is
// checked where there is one; with no trusted certificates it is checked
// against the certificate the receipt carries and the signer's identity stays
// unconfirmed. Fields of a signed receipt whose signature verifies are read
// from what the signature covers.
TUpoDane ReadReceiptDocument(const QByteArray& receipt, const QList<QByteArray>& trustedCertificates = {});

// A text cut to `limit` characters, ending with "…" when it was longer.
QString CutText(const QString& text, int limit);

// The characters between the first start tag and the first end tag of the
// text; empty when the end tag is missing or does not come after the start.
QString ExtractBetweenTags(const QString& text, const QString& startTag, const QString& endTag);

// The receipt's fields (ReadReceiptDocument); the office is looked up in the
// services' database.
TUpoDane ParseReceipt(const QString& receipt, TProgramServices& services);

// The status code of a status answer ("*408*...": "408"); empty when the
// answer is shorter than five characters or does not begin with "*".
QString StatusCodeOfAnswer(const QString& answer);

struct TReceiptResult {
    bool IsReceipt = false; // the answer carries a receipt document
    QString Answer;     // the gateway's answer text
    TUpoDane Receipt;   // when IsReceipt
    QString StatusCode; // when not
};

// Fetches the receipt of a row (from the gateway the row was sent to) and
// stores NR_REF_UPO (only for an acceptable receipt) or KOD_BLEDU in it. A failed call throws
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
// The message shown for a status answer: what happened, the answer (cut to
// StatusTextLimit characters, with a line saying so), and the advice for its
// codes. Every line is plain text.
QList<TStatusLine> StatusMessageLines(const QString& answer, bool typedReference);
// True while the gateway still processes the document.
bool AnswerIsProcessing(const QString& answer);
