/*
 * Builds a working set of the program for each filing test. It makes test certificates and a
 * signer bundle, then starts a production and a test gateway server, each answering sends with
 * status 303. It then creates a fresh database in a temporary folder, with settings naming both
 * servers, and adds one tax office row. Last come the program's services over that database. Any
 * failure stops construction early and leaves its text in error, so members that come later stay
 * empty or null. Tests then add a stored PIT-37 row with AddPit37Row and read or change its
 * columns by row id through Column and SetColumn.
 */
#include "FilingFixture.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zen::test {

namespace {

// PIT-37 template with one PIT/O annex; %PESEL% and %SURNAME% are filled per row by AddPit37Row,
// and KodUrzedu 1433 matches EDEKL_NUMER of the office row the constructor inserts.
const char* const Document =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/12/20/4843/\" "
    "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/\" "
    "xmlns:zo3x=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITO3X/\">"
    "<Naglowek><KodFormularza kodSystemowy=\"PIT-37 (24)\">PIT-37</KodFormularza><WariantFormularza>24</WariantFormularza>"
    "<CelZlozenia poz=\"P_10\">1</CelZlozenia><Rok>2017</Rok><KodUrzedu>1433</KodUrzedu></Naglowek>"
    "<Podmiot1 rola=\"Podatnik\"><etd:OsobaFizyczna><etd:PESEL>%PESEL%</etd:PESEL><etd:ImiePierwsze>Jan</etd:ImiePierwsze>"
    "<etd:Nazwisko>%SURNAME%</etd:Nazwisko><etd:DataUrodzenia>1980-01-01</etd:DataUrodzenia></etd:OsobaFizyczna>"
    "<etd:AdresZamieszkania rodzajAdresu=\"RAD\"><etd:AdresPol><etd:KodKraju>PL</etd:KodKraju>"
    "<etd:Wojewodztwo>MAZOWIECKIE</etd:Wojewodztwo><etd:Powiat>WARSZAWA</etd:Powiat><etd:Gmina>WARSZAWA</etd:Gmina>"
    "<etd:NrDomu>1</etd:NrDomu><etd:Miejscowosc>Warszawa</etd:Miejscowosc><etd:KodPocztowy>02-515</etd:KodPocztowy>"
    "<etd:Poczta>Warszawa</etd:Poczta></etd:AdresPol></etd:AdresZamieszkania></Podmiot1>"
    "<PozycjeSzczegolowe><P_6>1</P_6></PozycjeSzczegolowe><Oswiadczenie>1</Oswiadczenie><Pouczenia>1</Pouczenia>"
    "<Zalaczniki><zo3x:Zalacznik_PIT_O><zo3x:Naglowek><zo3x:KodFormularza kodSystemowy=\"PIT/OD (22)\" "
    "wersjaSchemy=\"1-0E\">PIT/O</zo3x:KodFormularza><zo3x:WariantFormularza>22</zo3x:WariantFormularza></zo3x:Naglowek>"
    "</zo3x:Zalacznik_PIT_O></Zalaczniki></Deklaracja>";

} // namespace

FilingFixture::FilingFixture()
{
    pki = std::make_unique<TestPki>();
    // The signer's password here must equal certificate.password below, otherwise signing in the
    // tests fails at the password step.
    if (!makeGatewayCertificates(*pki)
        || !pki->makeSigner(QStringLiteral("signer"), QStringLiteral("Jan Testowy"), QByteArrayLiteral("haslo-testowe"))) {
        error = pki->error();
        return;
    }
    certificate.file = pki->path(QStringLiteral("signer.p12"));
    certificate.password = QByteArrayLiteral("haslo-testowe");
    // Both servers go through the same steps; if one fails to start, startStandInGateway has
    // already written error and construction ends with that pointer null.
    for (auto* s : { &production, &test }) {
        *s = startStandInGateway(*pki, &error);
        if (!*s)
            return;
        (*s)->setSendStatus(303, QStringLiteral("Dokument w trakcie weryfikacji podpisu, sprawdź wynik następnej weryfikacji dokumentu"));
    }
    // Settings and the office row are written only after Open succeeds, since both go through the
    // open connection.
    if (!database.CreateDatabase() || !database.Open().ok) {
        error = database.LastError();
        return;
    }
    database.WriteSetting(QStringLiteral("GatewayAddress"), production->address());
    database.WriteSetting(QStringLiteral("TestGatewayAddress"), test->address());
    // Time-out is kept as text, as the settings table stores it.
    database.WriteSetting(QStringLiteral("GatewayTimeoutSeconds"), QStringLiteral("10"));
    QSqlQuery office(database.Database());
    office.prepare(QStringLiteral("INSERT INTO SLOW_US (NAZWA, ODSUN, NACZELNIK, EDEKL_NAZWA, EDEKL_NUMER) VALUES (?, 0, '', ?, ?)"));
    // Three values for the three placeholders in order: NAZWA and EDEKL_NAZWA both get the office
    // name that AddPit37Row stores in US and that the tests expect back as the receipt's office;
    // EDEKL_NUMER gets 1433.
    for (const QString& v : { QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"),
                              QStringLiteral("1433") })
        office.addBindValue(v);
    office.exec();
    // Services take the database by pointer, so they must not outlive it; see the destructor.
    services = std::make_unique<TestServices>(&database);
    // The CA certificate is added only when the file opens; otherwise the gateway settings keep no
    // CA for the servers' certificates.
    QFile ca(pki->path(QStringLiteral("ca.crt")));
    if (ca.open(QIODevice::ReadOnly))
        services->services.Gateway.CaCertificates << ca.readAll();
}

FilingFixture::~FilingFixture()
{
    // Services are released before Close so nothing holding the database pointer is left when the
    // connection goes.
    services.reset();
    database.Close();
}

qint64 FilingFixture::AddPit37Row(const QString& surname, const QString& pesel)
{
    QString document = QString::fromUtf8(Document);
    // Surname is HTML-escaped so the XML stays well formed, e.g. "Żółć & Wąs" becomes "Żółć &amp;
    // Wąs"; PESEL goes in as given, so a 10-digit value yields a document that fails the schema
    // checks.
    document.replace(QStringLiteral("%PESEL%"), pesel).replace(QStringLiteral("%SURNAME%"), surname.toHtmlEscaped());
    QSqlQuery q(database.Database());
    q.prepare(QStringLiteral("INSERT INTO E_DEKLARACJA (IMIE1, NAZWISKO, DATA_UR, PESEL_NIP, DEKL_GL, TRESC_PODPISANA, DATA, "
                             "US, CZY_KOREKTA, DANE, DANE_ZAL, KWOTA_1PROC, KWOTA_AUT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, '', '', 0, 0)"));
    // Eight bound values in placeholder order; the remaining columns get fixed literals in the
    // statement. The signed-content column holds the unsigned template document.
    for (const QString& v : { QStringLiteral("Jan"), surname, QStringLiteral("1980-01-01"), pesel, QStringLiteral("PIT-37"),
                              document, QStringLiteral("2018-02-01 10:00"), QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW") })
        q.addBindValue(v);
    // On failure returns -1 with the driver's text in error; callers check row >= 0.
    if (!q.exec()) {
        error = q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toLongLong();
}

QVariant FilingFixture::Column(qint64 rowId, const char* column)
{
    QSqlQuery q(database.Database());
    // Column name is pasted into the SQL text, not bound, so it must be a real E_DEKLARACJA
    // column; only the row id is a bound value.
    q.prepare(QStringLiteral("SELECT %1 FROM E_DEKLARACJA WHERE ID = ?").arg(QLatin1String(column)));
    q.addBindValue(rowId);
    // A failed query and a row id with no row both give a null QVariant, which reads as an empty
    // string or 0.
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

bool FilingFixture::SetColumn(qint64 rowId, const char* column, const QVariant& value)
{
    QSqlQuery q(database.Database());
    q.prepare(QStringLiteral("UPDATE E_DEKLARACJA SET %1 = ? WHERE ID = ?").arg(QLatin1String(column)));
    q.addBindValue(value);
    q.addBindValue(rowId);
    // True means the statement ran; an id matching no row still gives true with nothing changed.
    return q.exec();
}

} // namespace zen::test
