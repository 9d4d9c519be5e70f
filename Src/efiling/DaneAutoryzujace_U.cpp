/*
 * Handles the authorisation block that lets a document go without a signature. Its namespace is
 * derived from the portal address. The filer's identity is read from a parsed declaration by
 * looking for a subject with a payer or taxpayer role and taking the first matching descendants.
 * The block is built either alone, for storage, or as the last child of the declaration's root,
 * replacing any earlier block. fill writes the same children in the same order in both cases.
 */
#include "DaneAutoryzujace_U.h"

#include "U_EDeklaracje.h"
#include "XmlDom.h"

using zen::xml::XmlDocument;
using zen::xml::XmlElement;

QString AuthorisationNamespace(const QString& portalAddress)
{
    // Plain concatenation with no slash added, so the portal address must supply its own trailing
    // separator.
    return portalAddress + QStringLiteral("Repozytorium/Definicje/Podpis/");
}

namespace {

// The first subject element whose role is one of `roles`, in document order.
XmlElement subjectWithRole(const XmlDocument& doc, const QStringList& roles)
{
    // Roles are tried in list order and the first role with any match wins. For PayerRoles, a
    // Płatnik subject is preferred even when a Płatnik/Podmiot Wypłacający subject comes earlier
    // in the document.
    for (const QString& role : roles) {
        const QList<XmlElement> found =
            doc.select(QStringLiteral("//*[@rola='%1']").arg(role));
        if (!found.isEmpty())
            return found.first();
    }
    return {};
}

const QStringList PayerRoles = { QStringLiteral("Płatnik"), QStringLiteral("Płatnik/Podmiot Wypłacający") };

// The text of the first descendant of that local name.
QString firstText(const XmlDocument& doc, const XmlElement& subject, const QString& localName)
{
    // The search is relative to subject and ignores namespaces. The first match in document order
    // is trimmed, and an empty string comes back when nothing matches.
    const QList<XmlElement> found = doc.select(QStringLiteral(".//*[local-name()='%1']").arg(localName), {}, subject);
    return found.isEmpty() ? QString() : found.first().text().trimmed();
}

} // namespace

TDaneAutoryzujace ReadAuthorisationIdentity(const QByteArray& declaration)
{
    TDaneAutoryzujace out;
    const XmlDocument doc = XmlDocument::parse(declaration);
    if (doc.isNull())
        return out;
    // Trace: a payer subject skips the PESEL, leaves IsPesel false and takes its NIP. A taxpayer
    // with a PESEL gets IsPesel true. A taxpayer without one falls back to NIP.
    XmlElement subject = subjectWithRole(doc, PayerRoles);
    const bool payer = !subject.isNull();
    if (!payer)
        subject = subjectWithRole(doc, { QStringLiteral("Podatnik") });
    if (subject.isNull())
        return out;
    // A payer is identified by its NIP even when a PESEL follows.
    if (!payer) {
        out.Identifier = firstText(doc, subject, QStringLiteral("PESEL"));
        out.IsPesel = !out.Identifier.isEmpty();
    }
    if (!out.IsPesel)
        out.Identifier = firstText(doc, subject, QStringLiteral("NIP"));
    out.FirstName = firstText(doc, subject, QStringLiteral("ImiePierwsze"));
    out.Surname = firstText(doc, subject, QStringLiteral("Nazwisko"));
    out.BirthDate = firstText(doc, subject, QStringLiteral("DataUrodzenia"));
    return out;
}

bool PayerIsNotNaturalPerson(const QByteArray& declaration)
{
    const XmlDocument doc = XmlDocument::parse(declaration);
    if (doc.isNull())
        return false;
    const XmlElement payer = subjectWithRole(doc, PayerRoles);
    // True only when a payer subject exists and has a PelnaNazwa descendant. Unparsable input and
    // a document without a payer both give false.
    return !payer.isNull() && !doc.select(QStringLiteral(".//*[local-name()='PelnaNazwa']"), {}, payer).isEmpty();
}

namespace {

void fill(XmlElement element, const TDaneAutoryzujace& data, const QString& ns)
{
    auto add = [&](const char* name, const QString& text) {
        // Every child is created in ns with the podp prefix and appended, so the order of the add
        // calls is the order in the element.
        element.appendChildNs(ns, QStringLiteral("podp:") + QLatin1String(name)).setText(text);
    };
    // Either PESEL or NIP is written, never both, as IsPesel chooses. The amount follows the
    // dates, with two decimals.
    add(data.IsPesel ? "PESEL" : "NIP", data.Identifier);
    add("ImiePierwsze", data.FirstName);
    add("Nazwisko", data.Surname);
    add("DataUrodzenia", data.BirthDate);
    add("Kwota", FormatDecimal(data.Amount, 2));
}

} // namespace

QByteArray AuthorisationElement(const TDaneAutoryzujace& data, const QString& portalAddress)
{
    const QString ns = AuthorisationNamespace(portalAddress);
    XmlDocument doc = XmlDocument::create(QStringLiteral("podp:DaneAutoryzujace"), ns);
    fill(doc.root(), data, ns);
    // Only the root element is serialized, not the document.
    return doc.root().toUtf8();
}

QByteArray InsertAuthorisationData(const QByteArray& declaration, const TDaneAutoryzujace& data,
                                   const QString& portalAddress, QString* error)
{
    XmlDocument doc = XmlDocument::parse(declaration, error);
    if (doc.isNull())
        return {};
    const QString ns = AuthorisationNamespace(portalAddress);
    XmlElement root = doc.root();
    // Inserting again replaces the earlier data.
    for (XmlElement old : doc.select(QStringLiteral("/*/p:DaneAutoryzujace"), { { QStringLiteral("p"), ns } }))
        old.remove();
    fill(root.appendChildNs(ns, QStringLiteral("podp:DaneAutoryzujace")), data, ns);
    return doc.toUtf8();
}
