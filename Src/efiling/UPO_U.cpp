/*
 * Turns the gateway's answers about a sent e-declaration into what the program shows and keeps. A
 * receipt request goes through GatewayRequestUpoAnswer. interpret then either reads the receipt
 * document or takes the status code out of the answer text. Reading a receipt means the signature
 * check, field reading, schema check and the tax office name looked up in the database.
 * FetchReceiptForRow also reads the row's reference and gateway choice, and afterwards writes back
 * the receipt's reference or the status code. StatusMessageLines builds the explanation shown for
 * an answer without a receipt, keyed on the status codes it contains.
 */
#include "UPO_U.h"

#include "GatewayCalls_U.h"
#include "ProgramServices_U.h"
#include "SchemaResources.h"
#include "SprawdzenieSchematu_U.h"
#include "XadesSigner.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"

#include <QLocale>
#include <QMutex>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <memory>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;
using zen::xml::XmlSchema;

// Searches for the first occurrence of each tag on its own: for "<a>xy</a>" start is 0 and end is
// 5, so mid(3, 2) gives "xy". The end tag is searched from the start of the text, not after the
// start tag.
QString ExtractBetweenTags(const QString& text, const QString& startTag, const QString& endTag)
{
    const qsizetype start = text.indexOf(startTag);
    const qsizetype end = text.indexOf(endTag);
    // Gives empty when either tag is missing or when the first end tag begins before the start tag
    // has ended; this also keeps the length passed to mid from going negative.
    if (start < 0 || end < 0 || end < start + startTag.size())
        return {};
    return text.mid(start + startTag.size(), end - start - startTag.size());
}


namespace {

// The namespace of XML digital signatures; a receipt whose root is Signature in this namespace is
// treated as signed.
const QString DsNamespace = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
// The longest message of the reading or the signature check shown.
constexpr int NoteLimit = 300;

// Several rows can share an office number, and ORDER BY ID makes the lowest ID win. No database,
// an empty code or a failed query give an empty name.
QString officeName(TProgramServices& services, const QString& code)
{
    if (!services.Database || code.isEmpty())
        return {};
    QSqlQuery q(services.Database->Database());
    q.prepare(QStringLiteral("SELECT NAZWA FROM SLOW_US WHERE EDEKL_NUMER = ? ORDER BY ID"));
    q.addBindValue(code);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// Does nothing without a database, and the result of exec is not checked, so a failed update goes
// unreported.
void store(TProgramServices& services, qint64 rowId, const char* column, const QString& value)
{
    if (!services.Database)
        return;
    QSqlQuery q(services.Database->Database());
    // The column is one of the two fixed names of the callers.
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET %1 = ? WHERE ID = ?").arg(QLatin1String(column)));
    q.addBindValue(value);
    q.addBindValue(rowId);
    q.exec();
}

// A receipt with any non-blank text decides the result. Only without one is the status code read
// from the answer text, so StatusCode stays empty for receipts.
TReceiptResult interpret(const TUpoAnswer& answer, TProgramServices& services)
{
    TReceiptResult r;
    r.Answer = answer.Text;
    r.IsReceipt = !answer.Receipt.trimmed().isEmpty();
    if (r.IsReceipt)
        r.Receipt = ParseReceipt(answer.Receipt, services);
    else
        r.StatusCode = StatusCodeOfAnswer(answer.Text);
    return r;
}

// The receipt schema of a version, compiled once per run; null when it
// cannot be loaded (a broken installation).
const XmlSchema* receiptSchema(const QString& version)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<XmlSchema>> loaded;
    // Any version other than exactly "5.0", an unknown one included, is checked against the 6.0
    // schema.
    const QString file = version == QLatin1String("5.0") ? QStringLiteral("UPO_5_0.xsd") : QStringLiteral("UPO_6_0.xsd");
    // The lock spans both the lookup and the load, so each schema is compiled at most once across
    // threads. A failed load is kept as null and is not tried again during that run.
    QMutexLocker lock(&mutex);
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        auto schema = std::make_unique<XmlSchema>();
        const QString path = zen::schemas::schemaFile(file);
        if (path.isEmpty() || !schema->load(path))
            schema.reset();
        it = loaded.emplace(file, std::move(schema)).first;
    }
    return it->second.get();
}

// Empty when "Potwierdzenie" meets its schema; otherwise why not.
QString schemaFault(const XmlElement& receipt)
{
    // A receipt without the wersjaSchemy attribute is taken as version 6.0.
    const QString version = receipt.attribute(QStringLiteral("wersjaSchemy"), QStringLiteral("6.0"));
    const XmlSchema* schema = receiptSchema(version);
    if (!schema)
        return QStringLiteral("nie można wczytać schematu poświadczenia odbioru.");
    // The receipt is copied under a scratch root and then made the root itself, so it is validated
    // alone, without any signature around it.
    XmlDocument alone = XmlDocument::create(QStringLiteral("x"));
    alone.setRoot(alone.root().appendCopy(receipt));
    QStringList errors;
    if (schema->validate(alone, &errors))
        return {};
    // Only the first error is reported, in Polish; both it and the version are cut, so a long
    // version or message cannot swell the note.
    return QStringLiteral("nie jest zgodne ze schematem UPO (wersja %1): %2")
        .arg(CutText(version, 10), CutText(SchemaMessageInPolish(errors.value(0).trimmed()), NoteLimit));
}

QString field(const XmlElement& receipt, const char* name)
{
    return CutText(receipt.firstChildByLocalName(QString::fromLatin1(name)).text(), ReceiptFieldLimit);
}

void readFields(const XmlElement& p, TUpoDane& u)
{
    u.ReferenceNumber = field(p, "NumerReferencyjny");
    u.Receiver = field(p, "NazwaPodmiotuPrzyjmujacego");
    u.DocumentDigest = field(p, "SkrotDokumentu");
    u.StructureDigest = field(p, "SkrotZlozonejStruktury");
    u.StructureName = field(p, "NazwaStrukturyLogicznej");
    u.ArrivalDate = field(p, "DataWplyniecia");
    // StempelCzasu holds base64; its decoded bytes are read as Latin-1 and then cut like the other
    // fields.
    u.TimeStamp = CutText(QString::fromLatin1(QByteArray::fromBase64(
                              p.firstChildByLocalName(QStringLiteral("StempelCzasu")).text().trimmed().toLatin1())),
                          ReceiptFieldLimit);
    // The NIP is preferred: PESEL1 is read only when NIP1 gives an empty text, and the second
    // identifier works the same way.
    u.Identifier1 = field(p, "NIP1");
    if (u.Identifier1.isEmpty())
        u.Identifier1 = field(p, "PESEL1");
    u.Identifier2 = field(p, "NIP2");
    if (u.Identifier2.isEmpty())
        u.Identifier2 = field(p, "PESEL2");
    u.OfficeCode = field(p, "KodUrzedu");
}

// A receipt's Potwierdzenie has no namespace, so the same local name in any namespace is rejected.
bool isReceiptElement(const XmlElement& e)
{
    return e && e.localName() == QLatin1String("Potwierdzenie") && e.namespaceUri().isEmpty();
}

} // namespace

// Texts of up to limit characters are kept as they are. Longer ones keep limit - 1 characters plus
// an ellipsis, so "abcdefg" with limit 5 becomes "abcd…", five characters.
QString CutText(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit - 1) + QChar(0x2026);
}

// Picks the Potwierdzenie element to read along one of three paths. It comes from the verified
// declaration when the signature is valid, from ds:Object when the signature fails, or from the
// root of an unsigned document. Each path sets Signature and SignatureNote. ReadError is set when
// no receipt element is found or when the element fails its schema.
TUpoDane ReadReceiptDocument(const QByteArray& receipt, const QList<QByteArray>& trustedCertificates)
{
    TUpoDane u;
    QString parseError;
    const XmlDocument doc = XmlDocument::parse(receipt, &parseError);
    if (doc.isNull()) {
        // A document that cannot be parsed sets both notes and leaves every field empty.
        u.ReadError = QStringLiteral("Poświadczenia odbioru nie można odczytać: ") + CutText(parseError.trimmed(), NoteLimit);
        u.SignatureNote = QStringLiteral("Podpisu poświadczenia nie można sprawdzić, bo poświadczenia nie można odczytać.");
        return u;
    }
    const XmlElement root = doc.root();
    XmlDocument signedPart;
    XmlElement p;
    if (root.localName() == QLatin1String("Signature") && root.namespaceUri() == DsNamespace) {
        const zen::xmlsign::VerifyResult v = zen::xmlsign::verifyDeclaration(receipt, trustedCertificates);
        if (v.valid) {
            // Only what the signature covers is read.
            signedPart = XmlDocument::parse(v.declaration);
            // A declaration that does not parse leaves p null, and the receipt-element test below
            // turns that into a ReadError.
            p = signedPart.isNull() ? XmlElement() : signedPart.root();
            const QString signer = CutText(v.certificate.commonName.isEmpty() ? v.certificate.subject : v.certificate.commonName,
                                           ReceiptFieldLimit);
            // Without trusted certificates the check only shows that the receipt matches the
            // certificate it carries, so the result is Valid rather than Trusted.
            if (trustedCertificates.isEmpty()) {
                u.Signature = TUpoSignature::Valid;
                u.SignatureNote = QStringLiteral("Podpis poświadczenia jest poprawny względem dołączonego do niego "
                                                 "certyfikatu „%1”, ale tożsamości podpisującego nie można potwierdzić: "
                                                 "brak zaufanego certyfikatu Ministerstwa Finansów.")
                                      .arg(signer);
            } else {
                u.Signature = TUpoSignature::Trusted;
                u.SignatureNote = QStringLiteral("Podpis poświadczenia jest poprawny; podpisał je „%1”.").arg(signer);
            }
        } else {
            // A failed signature still lets the receipt inside ds:Object be read, so its contents
            // can be shown, marked Invalid and accompanied by the warning.
            u.Signature = TUpoSignature::Invalid;
            u.SignatureNote = QStringLiteral("UWAGA: podpis poświadczenia jest nieprawidłowy (%1). Poświadczenie mogło "
                                             "zostać zmienione i nie jest dowodem złożenia dokumentu.")
                                  .arg(CutText(v.error, NoteLimit));
            const QList<XmlElement> found = doc.select(QStringLiteral("/ds:Signature/ds:Object/*[local-name()='Potwierdzenie']"),
                                                       { { QStringLiteral("ds"), DsNamespace } });
            if (!found.isEmpty())
                p = found.first();
        }
    } else {
        u.Signature = TUpoSignature::Unsigned;
        u.SignatureNote = QStringLiteral("Poświadczenie nie jest podpisane: nie można sprawdzić, że wystawiło je "
                                         "Ministerstwo Finansów ani że nie zostało zmienione.");
        p = root;
    }
    // This test also catches a valid signature whose declaration is not a Potwierdzenie element.
    if (!isReceiptElement(p)) {
        u.ReadError = QStringLiteral("Odpowiedź bramki nie zawiera poświadczenia odbioru (elementu „Potwierdzenie”).");
        return u;
    }
    readFields(p, u);
    // Fields read before the schema check are kept even when the check fails; the fault is
    // reported only through ReadError.
    const QString fault = schemaFault(p);
    if (!fault.isEmpty())
        u.ReadError = QStringLiteral("Poświadczenie ") + fault;
    return u;
}

TUpoDane ParseReceipt(const QString& receipt, TProgramServices& services)
{
    // The receipt text is passed as UTF-8 bytes, and the trusted certificates come from
    // ReadReceiptDocument's default argument.
    TUpoDane u = ReadReceiptDocument(receipt.toUtf8());
    // The office name is looked up only when the receipt was read without a fault.
    if (u.ReadError.isEmpty())
        u.TaxOffice = officeName(services, u.OfficeCode);
    return u;
}

// Expects the answer to begin with "*" followed by the three-character code: "*301*opis*" gives
// "301". An answer that does not start with "*", or has no more than four characters, gives an
// empty code.
QString StatusCodeOfAnswer(const QString& answer)
{
    const QString a = answer.trimmed();
    if (!a.startsWith(QLatin1Char('*')) || a.size() <= 4)
        return {};
    return a.mid(1, 3);
}

// Without a database or a matching row the reference stays empty and the production gateway is
// asked. Only CZY_TESTOWY equal to 1 selects the test gateway.
TReceiptResult FetchReceiptForRow(TProgramServices& services, qint64 rowId)
{
    QString reference;
    bool test = false;
    if (services.Database) {
        QSqlQuery q(services.Database->Database());
        q.prepare(QStringLiteral("SELECT NR_REF, CZY_TESTOWY FROM E_DEKLARACJA WHERE ID = ?"));
        q.addBindValue(rowId);
        if (q.exec() && q.next()) {
            reference = q.value(0).toString().trimmed();
            test = q.value(1).toInt() == 1;
        }
    }
    // The row then gets either the receipt's reference number in NR_REF_UPO or the status code in
    // KOD_BLEDU; an answer giving neither leaves the row unchanged.
    TReceiptResult r = interpret(GatewayRequestUpoAnswer(services.Gateway, reference, test), services);
    // A receipt that cannot be read by its schema, or whose signature fails,
    // is shown but not kept as the row's receipt.
    if (r.IsReceipt && r.Receipt.Acceptable())
        store(services, rowId, "NR_REF_UPO", r.Receipt.ReferenceNumber);
    else if (!r.StatusCode.isEmpty())
        store(services, rowId, "KOD_BLEDU", r.StatusCode);
    return r;
}

// Always asks the production gateway and writes nothing to the database.
TReceiptResult FetchReceiptForReference(TProgramServices& services, const QString& reference)
{
    return interpret(GatewayRequestUpoAnswer(services.Gateway, reference, false), services);
}

namespace {

// Each code must stand between two asterisks, so "200" matches "*200*" but not "*2001*" or a bare
// 200 inside a description.
bool containsAny(const QString& answer, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (answer.contains(QLatin1Char('*') + QLatin1String(c) + QLatin1Char('*')))
            return true;
    return false;
}

// The gateway's helpdesk, as published by the Ministry.
const QStringList HelpdeskBlock = { QStringLiteral("Pomoc Techniczna systemu E-Deklaracje:"),
                                    QStringLiteral("Tel. 22 330 03 30"),
                                    QStringLiteral("e-mail: info.e-deklaracje@mf.gov.pl") };

// The contact instruction, a blank line and the helpdesk lines, used wherever an answer calls for
// contacting the helpdesk.
QStringList contactBlock()
{
    return QStringList{ QStringLiteral("W przypadku otrzymania komunikatu z tym błędem należy skontaktować się "
                                       "bezpośrednio z pomocą techniczną systemu E-Deklaracji podając numer "
                                       "referencyjny w celu ustalenia dalszego postępowania:"),
                        QStringLiteral(" ") }
        + HelpdeskBlock;
}

} // namespace

// Codes 200 and 301 to 303 count as still processing; StatusMessageLines chooses its heading and
// its retry advice by this.
bool AnswerIsProcessing(const QString& answer) { return containsAny(answer, { "200", "301", "302", "303" }); }

// Lines are added in a fixed order: heading, the answer text, code-specific explanations, then
// advice blocks. An answer containing several codes gets the blocks of each, in the order of these
// tests rather than the order of the codes.
QList<TStatusLine> StatusMessageLines(const QString& answer, bool typedReference)
{
    QList<TStatusLine> out;
    auto plain = [&](const QStringList& lines) {
        for (const QString& l : lines)
            out << TStatusLine{ l };
    };
    // A processing answer gets a blue heading; any other answer gets a red one.
    const bool processing = AnswerIsProcessing(answer);
    if (processing)
        out << TStatusLine{ QStringLiteral("Dokument jest w trakcie przetwarzania przez system E-Deklaracji Ministerstwa "
                                           "Finansów i nie został jeszcze przesłany do wskazanego Urzędu Skarbowego."),
                            true, TStatusColour::Blue };
    else
        out << TStatusLine{ QStringLiteral("Dokument nie został pozytywnie przetworzony przez system E-Deklaracji "
                                           "Ministerstwa Finansów i nie został przesłany do wskazanego Urzędu "
                                           "Skarbowego. System E-Deklaracji zwrócił błąd."),
                            true, TStatusColour::Red };
    // An answer longer than StatusTextLimit is cut to that many characters plus an ellipsis, and a
    // note below it gives both lengths using Polish digit grouping.
    plain({ QStringLiteral(" "), processing ? QStringLiteral("INFORMACJA:") : QStringLiteral("TREŚĆ BŁĘDU:"),
            QStringLiteral(" "),
            answer.size() > StatusTextLimit ? answer.left(StatusTextLimit) + QChar(0x2026) : answer });
    if (answer.size() > StatusTextLimit) {
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        plain({ QStringLiteral("(Odpowiedź systemu E-Deklaracji skrócono: pokazano pierwsze %1 z %2 znaków.)")
                    .arg(polish.toString(StatusTextLimit), polish.toString(qint64(answer.size()))) });
    }
    // Code 412 adds the list of identity fields that must match those in the sent e-declaration.
    if (containsAny(answer, { "412" }))
        plain({ QStringLiteral(" "),
                QStringLiteral("Przyczyny tego błędu należy upatrywać w niezgodnym wpisaniu danych identyfikacyjnych:"),
                QStringLiteral("Imienia (pierwszego),"), QStringLiteral("Nazwiska,"), QStringLiteral("Daty urodzenia,"),
                QStringLiteral("Numeru Identyfikacyjnego NIP,"), QStringLiteral("Numeru Identyfikacyjnego PESEL"),
                QStringLiteral("w stosunku do danych w tym zakresie podanych w przysłanej e-Deklaracji.") });
    // Code 414 adds its known causes here; its advice comes later, after the general blocks.
    if (containsAny(answer, { "414" }))
        plain({ QStringLiteral(" "),
                QStringLiteral("Przyczyny tego błędu należy upatrywać w zaistnieniu jednej z poniższych sytuacji:"),
                QStringLiteral("1. Urząd skarbowy, do którego wysyłasz zeznanie nie posiada Twoich danych "
                               "identyfikacyjnych lub są one \r\n  nieaktualne, ponieważ:"),
                QStringLiteral("  - w ciągu roku zmieniłeś właściwość miejscową dla składania zeznania (zmiana miejsca "
                               "zamieszkania) lub\r\n    zmieniłeś dane identyfikacyjne i nie złożyłeś właściwego "
                               "formularza celem ich aktualizacji, np. NIP-3"),
                QStringLiteral("  - na zeznaniu wybrałeś niewłaściwy urząd skarbowy, do którego adresowane jest zeznanie."),
                QStringLiteral("2. Popełniłeś błąd w danych identyfikacyjnych przenoszonych do sekcji danych "
                               "autoryzujących w zeznaniu:"),
                QStringLiteral("  - wpisałeś nieprawidłowy NIP podatnika - np. NIP pracodawcy lub NIP współmałżonka"),
                QStringLiteral("  - błędnie wpisałeś nazwisko podatnika np. Kowalska Nowak zamiast Kowalska-Nowak"),
                QStringLiteral("  - błędnie wpisałeś pierwsze imię podatnika np. Jaeck zamiast Jacek (literówka)"),
                QStringLiteral("  - błędnie wpisałeś nazwisko w pozycji dla pierwszego imienia, imię tam gdzie nazwisko"),
                QStringLiteral("  - błędnie wpisałeś datę urodzenia podatnika np.: zamienione miesiące z dniami, "
                               "niewłaściwy format daty\r\n    (prawidłowy format daty: DD-MM-RRRR)"),
                QStringLiteral("  - w przypadku, gdy w składanym do US zgłoszeniu identyfikacyjnym/aktualizacyjnym w "
                               "danych identyfikacyjnych\r\n    podany był numer PESEL, należy go również wpisać w danych "
                               "identyfikacyjnych podatnika na formularzu\r\n    elektronicznym zeznania."),
                QStringLiteral("3. W danych autoryzujących wpisałeś błędną kwotę przychodu z poprzedniego zeznania "
                               "rocznego - np.: 99,00 lub 99,10 zamiast\r\n  99,14 (kwota zaokrąglona), sumę przychodów "
                               "podatnika i małżonka (powinna być tylko i wyłącznie kwota\r\n  przychodu podatnika)") });
    plain({ QStringLiteral(" ") });
    // A processing answer adds the wait-and-retry warning, followed by the helpdesk lines.
    if (processing) {
        out << TStatusLine{ QStringLiteral("UWAGA: dokument może być przetwarzany przez system E-Deklaracji od kilku "
                                           "minut nawet do kilku godzin. Za chwilę spróbuj pobrać UPO ponownie. W "
                                           "przypadku nie otrzymania UPO lub otrzymania komunikatu z błędem, należy "
                                           "skontaktować się bezpośrednio z pomocą techniczną systemu E-Deklaracji "
                                           "podając numer referencyjny w celu ustalenia dalszego postępowania:"),
                            true };
        plain(QStringList{ QStringLiteral(" ") } + HelpdeskBlock);
    }
    if (containsAny(answer, { "400", "410" }))
        plain(contactBlock());
    if (containsAny(answer, { "300" }))
        plain({ QStringLiteral("Sprawdź poprawność wpisanego numeru referencyjnego."),
                QStringLiteral("Wyślij ponownie e-Deklarację.") });
    if (containsAny(answer, { "100", "102", "400" }))
        plain(contactBlock());
    if (containsAny(answer, { "404", "405", "406", "407", "413" }))
        plain({ QStringLiteral("W przypadku otrzymania komunikatu z tym błędem należy skontaktować się bezpośrednio ze "
                               "swoim dostawcą certyfikatów.") });
    // For these codes, a reference the user typed by hand gets the helpdesk contact; otherwise the
    // user is asked to check the identity data or to reach the software's support.
    if (containsAny(answer, { "401", "402", "403", "408", "409", "412", "415", "416" })) {
        if (typedReference)
            plain(contactBlock());
        else
            plain({ QStringLiteral("W przypadku otrzymania komunikatu z tym błędem, należy sprawdzić i ponownie "
                                   "wprowadzić dane identyfikujące lub skontaktować się z producentem oprogramowania: ")
                    + QStringLiteral("pomoc@zenobar.pl") });
    }
    // The same split applies to 414: a typed reference gets the helpdesk, otherwise one line
    // advises checking the previous year's income and the personal data.
    if (containsAny(answer, { "414" })) {
        if (typedReference)
            plain(contactBlock());
        else
            out << TStatusLine{ QStringLiteral("CO ZROBIĆ? \r\n    Po otrzymaniu komunikatu o błędzie 414 należy przede "
                                               "wszystkim skontrolować kwotę przychodu\r\n    z poprzedniego zeznania "
                                               "rocznego bądź sprawdzić poprawność zapisu danych osobowych i "
                                               "adresowych. "),
                                true };
    }
    // Code 411 means a document with this NIP is already filed; the line sends the user to the tax
    // office.
    if (containsAny(answer, { "411" }))
        plain({ QStringLiteral("Otrzymanie komunikatu z błędem 411 oznacza, że w systemie E-Deklaracje jest już złożony "
                               "dokument (zeznanie) z takim NIP i należy skontaktować się z właściwym, według adresu w "
                               "miejscu zamieszkania na ostatni dzień danego roku podatkowego urzędem skarbowym.") });
    return out;
}
