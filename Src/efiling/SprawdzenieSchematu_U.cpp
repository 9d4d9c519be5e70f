#include "SprawdzenieSchematu_U.h"

#include "SchemaResources.h"
#include "XmlDom.h"

#include <QMutex>
#include <QRegularExpression>
#include <map>
#include <memory>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;
using zen::xml::XmlSchema;

namespace {

const QString SharedTypesNamespace =
    QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/");
// The payer's forms still name the shared types of 2011/06/21. The program
// ships only the later file, whose identity and address blocks are the same
// elements of the same types: the older blocks are checked by it.
const QString OlderSharedTypesNamespace =
    QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/");

bool isSharedTypes(const QString& uri) { return uri == SharedTypesNamespace || uri == OlderSharedTypesNamespace; }

// The element and its descendants of the older shared types moved to the
// later ones.
void toLaterSharedTypes(XmlElement element)
{
    if (element.namespaceUri() == OlderSharedTypesNamespace)
        element.setNamespace(SharedTypesNamespace);
    for (const XmlElement& child : element.children())
        toLaterSharedTypes(child);
}

// Schemas are compiled once per run; a schema that cannot be loaded is a
// broken installation, reported as a finding of its own.
const XmlSchema* schema(const QString& file, QString* error)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<XmlSchema>> loaded;
    QMutexLocker lock(&mutex);
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        auto s = std::make_unique<XmlSchema>();
        const QString path = zen::schemas::schemaFile(file);
        if (path.isEmpty() || !s->load(path, error))
            s.reset();
        it = loaded.emplace(file, std::move(s)).first;
    }
    if (!it->second && error && error->isEmpty())
        *error = QStringLiteral("Nie można wczytać schematu ") + file + QLatin1Char('.');
    return it->second.get();
}

// ---- Where a block stands ----------------------------------------------------

// The form code of the nearest document part holding the element: the
// KodFormularza of the header of the element itself or of an ancestor (an
// annex inside its main return has a header of its own).
QString formOf(XmlElement element)
{
    for (XmlElement e = element; e; e = e.parent()) {
        const XmlElement code = e.firstChildByLocalName(QStringLiteral("Naglowek"))
                                    .firstChildByLocalName(QStringLiteral("KodFormularza"));
        if (code)
            return code.text().trimmed();
    }
    return {};
}

// The text of the first element of that local name within the subject.
QString textWithin(const XmlElement& subject, const QString& localName)
{
    for (const XmlElement& child : subject.children()) {
        if (child.localName() == localName)
            return child.text().trimmed();
        const QString found = textWithin(child, localName);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The person of the nearest subject holding the element, by its role. The
// subject of an annex that has no role (each person's annex names its own
// person) is named by the names it holds.
QString personOf(XmlElement element)
{
    if (element.localName() == QLatin1String("DaneAutoryzujace"))
        return QStringLiteral("dane autoryzujące");
    for (XmlElement e = element; e; e = e.parent()) {
        if (e.hasAttribute(QStringLiteral("rola")))
            return e.attribute(QStringLiteral("rola")).trimmed().toLower();
        if (e.localName().startsWith(QLatin1String("Podmiot")))
            return (textWithin(e, QStringLiteral("ImiePierwsze")) + QLatin1Char(' ')
                    + textWithin(e, QStringLiteral("Nazwisko")))
                .trimmed();
    }
    return {};
}

// The element of that local name within the block, the block itself
// included.
XmlElement findField(const XmlElement& block, const QString& localName)
{
    if (block.localName() == localName)
        return block;
    for (const XmlElement& child : block.children())
        if (XmlElement found = findField(child, localName))
            return found;
    return {};
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// ---- What the schema library says, in the user's terms -------------------------

enum class TFault { Missing, Empty, TooLong, Character, Value, Unexpected, Other };

struct TReading {
    QString field;
    TFault fault = TFault::Other;
};

// The local name out of "{namespace}Name" or "prefix:Name".
QString localOf(const QString& name)
{
    QString s = name;
    const qsizetype brace = s.lastIndexOf(QLatin1Char('}'));
    if (brace >= 0)
        s = s.mid(brace + 1);
    const qsizetype colon = s.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        s = s.mid(colon + 1);
    return s.trimmed();
}

// The messages of libxml2's schema validation name the element first
// ("Element '{ns}Name': ...") and, for a missing element, the ones that may
// come next ("Expected is ( {ns}Name )", "Expected is one of ( {ns}Ulica,
// {ns}NrDomu )"): the optional ones of a sequence, then the first required
// one, which is the one missing.
TReading read(const QString& message, const XmlElement& block)
{
    static const QRegularExpression elementName(QStringLiteral("^Element '([^']*)'"));
    static const QRegularExpression expected(QStringLiteral("Expected is (?:one of )?\\(([^)]*)\\)"));
    TReading r;
    const QRegularExpressionMatch e = elementName.match(message);
    if (e.hasMatch())
        r.field = localOf(e.captured(1));
    const QRegularExpressionMatch x = expected.match(message);
    const QString missing = x.hasMatch() ? localOf(x.captured(1).split(QLatin1Char(',')).last()) : QString();
    if (message.contains(QLatin1String("Missing child element"))) {
        r.fault = TFault::Missing;
        if (!missing.isEmpty())
            r.field = missing;
        return r;
    }
    if (message.contains(QLatin1String("This element is not expected"))) {
        if (!missing.isEmpty()) {
            r.fault = TFault::Missing;
            r.field = missing;
        } else {
            r.fault = TFault::Unexpected;
        }
        return r;
    }
    // A character the types do not allow tells more than the facet it broke.
    const XmlElement at = r.field.isEmpty() || !block ? XmlElement() : findField(block, r.field);
    if (at && hasControlCharacter(at.text())) {
        r.fault = TFault::Character;
        return r;
    }
    if (message.contains(QLatin1String("[facet 'maxLength']")))
        r.fault = TFault::TooLong;
    else if (message.contains(QLatin1String("[facet 'minLength']")) || (at && at.text().trimmed().isEmpty()))
        r.fault = TFault::Empty;
    else if (!r.field.isEmpty())
        r.fault = TFault::Value;
    return r;
}

QString sentence(const QString& form, const QString& person, const TReading& r)
{
    QString where = form.isEmpty() ? QStringLiteral("e-Deklaracja") : form;
    if (!person.isEmpty())
        where += QStringLiteral(", ") + person;
    const QString caption = SchemaFieldCaption(r.field);
    const QString field = QStringLiteral("pole „%1”").arg(caption.isEmpty() ? r.field : caption);
    switch (r.fault) {
    case TFault::Missing:
        return QStringLiteral("%1: brak pola „%2”. Uzupełnij je i spróbuj ponownie.")
            .arg(where, caption.isEmpty() ? r.field : caption);
    case TFault::Empty:
        return QStringLiteral("%1: %2 jest puste. Uzupełnij je i spróbuj ponownie.").arg(where, field);
    case TFault::TooLong:
        return QStringLiteral("%1: %2 jest za długie. Skróć je i spróbuj ponownie.").arg(where, field);
    case TFault::Character:
        return QStringLiteral("%1: %2 zawiera niedozwolony znak. Usuń go i spróbuj ponownie.").arg(where, field);
    case TFault::Value:
        return QStringLiteral("%1: %2 ma nieprawidłową wartość. Popraw je i spróbuj ponownie.").arg(where, field);
    case TFault::Unexpected:
        return QStringLiteral("%1: %2 nie powinno być wypełnione. Usuń jego treść i spróbuj ponownie.").arg(where, field);
    case TFault::Other:
        break;
    }
    return QStringLiteral("%1: dane identyfikacyjne lub adresowe są nieprawidłowe. Popraw je i spróbuj ponownie.")
        .arg(where);
}

// The identity fields a form may write in its own namespace, the root's (the
// person filing a ZAP-3); they have the shared types of their names. The
// authorisation data, in a namespace of their own, are checked by theirs.
bool isOwnIdentityField(const XmlElement& element)
{
    static const QStringList fields = { QStringLiteral("PESEL"), QStringLiteral("NIP"), QStringLiteral("ImiePierwsze"),
                                        QStringLiteral("Nazwisko"), QStringLiteral("DataUrodzenia") };
    if (element.parent().localName() != QLatin1String("OsobaFizyczna") || !fields.contains(element.localName()))
        return false;
    XmlElement root = element;
    while (root.parent())
        root = root.parent();
    return element.namespaceUri() == root.namespaceUri();
}

void check(const XmlSchema* s, const XmlElement& element, QList<TSchemaFinding>& out)
{
    XmlDocument alone = XmlDocument::create(QStringLiteral("x"));
    XmlElement copy = alone.root().appendCopy(element);
    // A field the form writes in its own namespace is checked as the shared
    // type of the same name.
    if (isOwnIdentityField(element)) {
        copy.declareNamespace(QStringLiteral("etd"), SharedTypesNamespace);
        copy.setNamespace(SharedTypesNamespace);
    } else if (element.namespaceUri() == OlderSharedTypesNamespace) {
        // Under a prefix of its own: the copy still declares "etd" as the
        // older types.
        copy.declareNamespace(QStringLiteral("etd2016"), SharedTypesNamespace);
        toLaterSharedTypes(copy);
    }
    alone.setRoot(copy);
    QStringList errors;
    if (s->validate(alone, &errors))
        return;
    const QString form = formOf(element);
    const QString person = personOf(element);
    for (const QString& e : errors) {
        const TReading r = read(e, element);
        out << TSchemaFinding{ element.name(), r.field, form, person, sentence(form, person, r), e.trimmed() };
    }
}

// The outermost elements of the shared types' namespace, and the identity
// fields of a person written in the form's own: each is a block.
void collectBlocks(const XmlElement& element, QList<XmlElement>& blocks)
{
    for (const XmlElement& child : element.children()) {
        if (isSharedTypes(child.namespaceUri()) || isOwnIdentityField(child))
            blocks << child;
        else
            collectBlocks(child, blocks);
    }
}

} // namespace

QString SchemaFieldCaption(const QString& localName)
{
    static const std::map<QString, QString> captions = {
        { QStringLiteral("NIP"), QStringLiteral("Identyfikator podatkowy NIP") },
        { QStringLiteral("PESEL"), QStringLiteral("Numer PESEL") },
        { QStringLiteral("ImiePierwsze"), QStringLiteral("Pierwsze imię") },
        { QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko") },
        { QStringLiteral("DataUrodzenia"), QStringLiteral("Data urodzenia") },
        { QStringLiteral("OsobaFizyczna"), QStringLiteral("Dane identyfikacyjne") },
        { QStringLiteral("AdresZamieszkania"), QStringLiteral("Adres zamieszkania") },
        { QStringLiteral("AdresPol"), QStringLiteral("Adres zamieszkania") },
        { QStringLiteral("AdresZagr"), QStringLiteral("Adres zamieszkania") },
        { QStringLiteral("KodKraju"), QStringLiteral("Kraj") },
        { QStringLiteral("Wojewodztwo"), QStringLiteral("Województwo") },
        { QStringLiteral("Powiat"), QStringLiteral("Powiat") },
        { QStringLiteral("Gmina"), QStringLiteral("Gmina") },
        { QStringLiteral("Ulica"), QStringLiteral("Ulica") },
        { QStringLiteral("NrDomu"), QStringLiteral("Nr domu") },
        { QStringLiteral("NrLokalu"), QStringLiteral("Nr lokalu") },
        { QStringLiteral("Miejscowosc"), QStringLiteral("Miejscowość") },
        { QStringLiteral("KodPocztowy"), QStringLiteral("Kod pocztowy") },
        { QStringLiteral("Poczta"), QStringLiteral("Poczta") },
        { QStringLiteral("DaneAutoryzujace"), QStringLiteral("Dane autoryzujące") },
        { QStringLiteral("Kwota"), QStringLiteral("Kwota przychodu") },
    };
    const auto it = captions.find(localName);
    return it == captions.end() ? QString() : it->second;
}

QList<TSchemaFinding> CheckDocumentBeforeSending(const QByteArray& document)
{
    QList<TSchemaFinding> out;
    QString error;
    const XmlDocument doc = XmlDocument::parse(document, &error);
    if (doc.isNull())
        return { TSchemaFinding{ {}, {}, {}, {},
                                 QStringLiteral("E-Deklaracja jest uszkodzona i nie da się jej odczytać. Utwórz ją "
                                                "ponownie z formularza."),
                                 error.trimmed() } };

    error.clear();
    const XmlSchema* blocksSchema = schema(QStringLiteral("BlokiIdentyfikacyjne.xsd"), &error);
    if (!blocksSchema)
        return { TSchemaFinding{ {}, {}, {}, {}, error, error } };
    QList<XmlElement> blocks;
    collectBlocks(doc.root(), blocks);
    for (const XmlElement& block : blocks)
        check(blocksSchema, block, out);

    const QList<XmlElement> authorisation = doc.select(QStringLiteral("/*/*[local-name()='DaneAutoryzujace']"));
    if (!authorisation.isEmpty()) {
        const XmlSchema* sig = schema(QStringLiteral("SIG-2008_v2-0.xsd"), &error);
        if (!sig)
            return out << TSchemaFinding{ {}, {}, {}, {}, error, error };
        for (const XmlElement& a : authorisation)
            check(sig, a, out);
    }
    return out;
}

QString SchemaFindingsMessage(const QList<TSchemaFinding>& findings)
{
    if (findings.isEmpty())
        return {};
    QString text = QStringLiteral("E-Deklaracja nie została wysłana: system e-Deklaracje nie przyjąłby tych danych.\r\n");
    QStringList said;
    for (const TSchemaFinding& f : findings) {
        if (said.contains(f.Text))
            continue;
        said << f.Text;
        text += QStringLiteral("\r\n") + f.Text;
    }
    text += QStringLiteral("\r\n\r\nPopraw dane w formularzu, utwórz e-Deklarację ponownie i wyślij ją jeszcze raz.");
    return text;
}

QString SchemaMessageInPolish(const QString& message)
{
    const TReading r = read(message, XmlElement());
    const QString caption = SchemaFieldCaption(r.field);
    const QString name = QStringLiteral("„%1”").arg(caption.isEmpty() ? r.field : caption);
    switch (r.fault) {
    case TFault::Missing:
        return QStringLiteral("brak elementu %1.").arg(name);
    case TFault::Empty:
        return QStringLiteral("element %1 jest pusty.").arg(name);
    case TFault::TooLong:
        return QStringLiteral("element %1 jest za długi.").arg(name);
    case TFault::Character:
        return QStringLiteral("element %1 zawiera niedozwolony znak.").arg(name);
    case TFault::Value:
        return QStringLiteral("element %1 ma nieprawidłową wartość.").arg(name);
    case TFault::Unexpected:
        return QStringLiteral("element %1 nie powinien tu wystąpić.").arg(name);
    case TFault::Other:
        break;
    }
    return QStringLiteral("treść nie odpowiada opisowi dokumentu.");
}
