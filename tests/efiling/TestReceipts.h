#pragma once
// Receipt documents for the tests: a "Potwierdzenie" of the receipt schema
// whose fields a test may replace, bare or signed with a test key in the
// Ministry's form (an enveloping XAdES signature).
#include "TestPki.h"
#include "XadesSigner.h"
#include "XmlDom.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zen::test {

inline const QString ReceiptReference = QStringLiteral("8636dfe903fa6b820000003f7b28f7e8");

// The receipt of a PIT-37 for office 1433; `replaced` gives other texts to
// fields by name (the text is written escaped, as the gateway would).
inline QByteArray receiptXml(const QList<QPair<QString, QString>>& replaced = {})
{
    QList<QPair<QString, QString>> fields = {
        { QStringLiteral("NazwaPodmiotuPrzyjmujacego"), QStringLiteral("Ministerstwo Finansów") },
        { QStringLiteral("NumerReferencyjny"), ReceiptReference },
        { QStringLiteral("SkrotDokumentu"), QStringLiteral("[Atam6j1vTQuC3ltOY6TshOJLQQh5rCcBxv3Y6veqvik=]") },
        { QStringLiteral("SkrotZlozonejStruktury"), QStringLiteral("5d09dd044fb7bae0cd23f2ce01c91e91") },
        { QStringLiteral("NazwaStrukturyLogicznej"), QStringLiteral("Schemat_PIT-37(24)_v1-0E.xsd") },
        { QStringLiteral("DataWplyniecia"), QStringLiteral("2018-04-20T10:15:31+02:00") },
        { QStringLiteral("StempelCzasu"), QStringLiteral("MjAxOC0wNC0yMFQxMDoxNTozMSswMjowMA==") },
        { QStringLiteral("NIP1"), QStringLiteral("1234563218") },
        { QStringLiteral("KodUrzedu"), QStringLiteral("1433") },
        { QStringLiteral("KodFormularza"), QStringLiteral("PIT-37 (24)") },
        { QStringLiteral("Przyjeto"), QStringLiteral("true") },
    };
    for (auto& f : fields)
        for (const auto& r : replaced)
            if (r.first == f.first)
                f.second = r.second;
    xml::XmlDocument doc = xml::XmlDocument::create(QStringLiteral("Potwierdzenie"));
    doc.root().setAttribute(QStringLiteral("wersjaSchemy"), QStringLiteral("6.0"));
    for (const auto& f : fields)
        doc.root().appendChild(f.first).setText(f.second);
    return doc.toUtf8();
}

// A signer bundle "<name>.p12" made in the PKI (password "upo"); empty on failure.
inline QByteArray receiptSigner(TestPki& pki, const QString& name, const QString& authority = {})
{
    if (!pki.makeSigner(name, QStringLiteral("e-Deklaracje (test)"), QByteArrayLiteral("upo"), authority))
        return {};
    return TestPki::readFile(pki.path(name + QStringLiteral(".p12")));
}

// The receipt signed with the bundle; empty on failure.
inline QByteArray signedReceipt(const QByteArray& receipt, const QByteArray& bundle)
{
    const xmlsign::SignResult s = xmlsign::signDeclaration(receipt, bundle, QByteArrayLiteral("upo"));
    return s.ok ? s.signedXml : QByteArray();
}

// A text of `rows` table rows in markup.
inline QString tableMarkup(int rows)
{
    QString t = QStringLiteral("<table border=1>");
    for (int i = 0; i < rows; ++i)
        t += QStringLiteral("<tr><td>wiersz</td></tr>");
    return t + QStringLiteral("</table>");
}

} // namespace zen::test
