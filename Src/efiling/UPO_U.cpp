#include "UPO_U.h"

#include "GatewayCalls_U.h"
#include "ProgramServices_U.h"
#include "dmBazaDanych_U.h"

#include <QSqlQuery>
#include <QVariant>

QString ExtractBetweenTags(const QString& text, const QString& startTag, const QString& endTag)
{
    const qsizetype start = text.indexOf(startTag);
    const qsizetype end = text.indexOf(endTag);
    if (start < 0 || end < 0 || end < start + startTag.size())
        return {};
    return text.mid(start + startTag.size(), end - start - startTag.size());
}

bool AnswerIsReceipt(const QString& answer) { return answer.contains(QLatin1String("<SkrotZlozonejStruktury>")); }

namespace {

QString between(const QString& text, const char* tag)
{
    const QString name = QString::fromLatin1(tag);
    return ExtractBetweenTags(text, QLatin1Char('<') + name + QLatin1Char('>'), QStringLiteral("</") + name + QLatin1Char('>'));
}

QString officeName(TProgramServices& services, const QString& code)
{
    if (!services.Database || code.isEmpty())
        return {};
    QSqlQuery q(services.Database->Database());
    q.prepare(QStringLiteral("SELECT NAZWA FROM SLOW_US WHERE EDEKL_NUMER = ? ORDER BY ID"));
    q.addBindValue(code);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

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

TReceiptResult interpret(const QString& answer, TProgramServices& services)
{
    TReceiptResult r;
    r.Answer = answer;
    r.IsReceipt = AnswerIsReceipt(answer);
    if (r.IsReceipt)
        r.Receipt = ParseReceipt(answer, services);
    else
        r.StatusCode = StatusCodeOfAnswer(answer);
    return r;
}

} // namespace

TUpoDane ParseReceipt(const QString& answer, TProgramServices& services)
{
    TUpoDane u;
    u.ReferenceNumber = between(answer, "NumerReferencyjny");
    u.Receiver = between(answer, "NazwaPodmiotuPrzyjmujacego");
    u.DocumentDigest = between(answer, "SkrotDokumentu");
    u.StructureDigest = between(answer, "SkrotZlozonejStruktury");
    u.StructureName = between(answer, "NazwaStrukturyLogicznej");
    u.ArrivalDate = between(answer, "DataWplyniecia");
    u.TimeStamp = QString::fromLatin1(QByteArray::fromBase64(between(answer, "StempelCzasu").toLatin1()));
    u.Identifier1 = between(answer, "NIP1");
    if (u.Identifier1.isEmpty())
        u.Identifier1 = between(answer, "PESEL1");
    u.Identifier2 = between(answer, "NIP2");
    if (u.Identifier2.isEmpty())
        u.Identifier2 = between(answer, "PESEL2");
    u.TaxOffice = officeName(services, between(answer, "KodUrzedu"));
    return u;
}

QString StatusCodeOfAnswer(const QString& answer)
{
    const QString a = answer.trimmed();
    if (!a.startsWith(QLatin1Char('*')) || a.size() <= 4)
        return {};
    return a.mid(1, 3);
}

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
    QString answer;
    if (test)
        GatewayRequestUpoTest(services.Gateway, answer, reference);
    else
        GatewayRequestUpo(services.Gateway, answer, reference);
    TReceiptResult r = interpret(answer, services);
    if (r.IsReceipt)
        store(services, rowId, "NR_REF_UPO", r.Receipt.ReferenceNumber);
    else if (!r.StatusCode.isEmpty())
        store(services, rowId, "KOD_BLEDU", r.StatusCode);
    return r;
}

TReceiptResult FetchReceiptForReference(TProgramServices& services, const QString& reference)
{
    QString answer;
    GatewayRequestUpo(services.Gateway, answer, reference);
    return interpret(answer, services);
}

namespace {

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

QStringList contactBlock()
{
    return QStringList{ QStringLiteral("W przypadku otrzymania komunikatu z tym błędem należy skontaktować się "
                                       "bezpośrednio z pomocą techniczną systemu E-Deklaracji podając numer "
                                       "referencyjny w celu ustalenia dalszego postępowania:"),
                        QStringLiteral(" ") }
        + HelpdeskBlock;
}

} // namespace

bool AnswerIsProcessing(const QString& answer) { return containsAny(answer, { "200", "301", "302", "303" }); }

QList<TStatusLine> StatusMessageLines(const QString& answer, bool typedReference)
{
    QList<TStatusLine> out;
    auto plain = [&](const QStringList& lines) {
        for (const QString& l : lines)
            out << TStatusLine{ l };
    };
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
    plain({ QStringLiteral(" "), processing ? QStringLiteral("INFORMACJA:") : QStringLiteral("TREŚĆ BŁĘDU:"),
            QStringLiteral(" "), answer });
    if (containsAny(answer, { "412" }))
        plain({ QStringLiteral(" "),
                QStringLiteral("Przyczyny tego błędu należy upatrywać w niezgodnym wpisaniu danych identyfikacyjnych:"),
                QStringLiteral("Imienia (pierwszego),"), QStringLiteral("Nazwiska,"), QStringLiteral("Daty urodzenia,"),
                QStringLiteral("Numeru Identyfikacyjnego NIP,"), QStringLiteral("Numeru Identyfikacyjnego PESEL"),
                QStringLiteral("w stosunku do danych w tym zakresie podanych w przysłanej e-Deklaracji.") });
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
    if (containsAny(answer, { "401", "402", "403", "408", "409", "412", "415", "416" })) {
        if (typedReference)
            plain(contactBlock());
        else
            plain({ QStringLiteral("W przypadku otrzymania komunikatu z tym błędem, należy sprawdzić i ponownie "
                                   "wprowadzić dane identyfikujące lub skontaktować się z producentem oprogramowania: ")
                    + QStringLiteral("pomoc@zenobar.pl") });
    }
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
    if (containsAny(answer, { "411" }))
        plain({ QStringLiteral("Otrzymanie komunikatu z błędem 411 oznacza, że w systemie E-Deklaracje jest już złożony "
                               "dokument (zeznanie) z takim NIP i należy skontaktować się z właściwym, według adresu w "
                               "miejscu zamieszkania na ostatni dzień danego roku podatkowego urzędem skarbowym.") });
    return out;
}
