/*
 * Reads the table of tax-office heads once, on first use, and looks up a head's code by name. The
 * function-local static is built by a lambda, and every later call returns that same vector.
 */
#include "NaczelnicyUrzedow_U.h"

#include "U_EDeklaracje.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"

const std::vector<TNaczelnikUrzedu>& OfficeHeadTable()
{
    static const std::vector<TNaczelnikUrzedu> table = [] {
        std::vector<TNaczelnikUrzedu> rows;
        const zen::xml::XmlDocument doc =
            zen::xml::XmlDocument::parse(TdmBazaDanych::ReadDictionaryResource(QStringLiteral("INITSYSTEMNACZELNICY")));
        // A dictionary that does not parse leaves the table empty for the rest of the run, because
        // the static is never built again.
        if (doc.isNull())
            return rows;
        for (const zen::xml::XmlElement& head : doc.root().children(QStringLiteral("Naczelnik")))
            rows.push_back({ head.firstChild(QStringLiteral("Nazwa")).text().trimmed(),
                             head.firstChild(QStringLiteral("Kod")).text().trimmed() });
        return rows;
    }();
    return table;
}

QString OfficeHeadNameToCode(const QString& name)
{
    // The key is capitalised and trimmed, and then compared exactly with the stored names. A name
    // that is not found leaves code empty.
    const QString key = name.toUpper().trimmed();
    QString code;
    for (const TNaczelnikUrzedu& head : OfficeHeadTable())
        if (head.Name == key) {
            code = head.Code;
            break;
        }
    return code + QStringLiteral(" - ") + key;
}

QString TEDeklaracja::OfficeHeadNameToCode(const QString& name) const { return ::OfficeHeadNameToCode(name); }
