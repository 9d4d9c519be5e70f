/*
 * Keeps a declaration set's data in one XML document: a root with a fill-method attribute, a
 * global node, and a steps element whose children are the step nodes. TKreatorDaneNode wraps one
 * element and reaches every value through valueElement, which finds or adds the key's child and
 * its value child, so reads add elements too. A TKeyTable caches a node's children while it lives,
 * to speed those lookups. TKreatorDane owns the document, the node wrappers and the form list;
 * NewDocument and LoadFromText drop the wrappers before the document they hold elements of is
 * replaced. SaveToStoredText prunes a copy of everything that reads as missing.
 */
#include "KreatorDane_U.h"

#include "DeklaracjeLista_U.h"

#include <QLocale>
#include <cmath>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;

namespace {
const QString kRoot = QStringLiteral("C_XMLKreatorDeklaracji");
const QString kMethod = QStringLiteral("C_XMLMetoda");
const QString kGlobal = QStringLiteral("C_XMLGlobalne");
const QString kSteps = QStringLiteral("C_XMLKroki");
const QString kValue = QStringLiteral("C_XMLWartosc");
const QString kParts = QStringLiteral("C_XMLSkladowe");
// Serial day 0; earlier dates have negative day counts.
const QDate kEpoch(1899, 12, 30);
// What separates the key of an annex's main form from the annex's own part.
const QString kAnnexKeyMark = QStringLiteral("_zal_");

// Whether a read could tell the element from a missing one: it can when the
// element or anything under it has a text or an attribute.
bool readsAsMissing(const XmlElement& e)
{
    // Any text or attribute, at this level or below, makes the element count as present.
    if (!e.text().isEmpty() || !e.attributes().isEmpty())
        return false;
    for (XmlElement c = e.firstChild(); c; c = c.nextSibling())
        if (!readsAsMissing(c))
            return false;
    return true;
}

// Removes every descendant that reads as missing; with keepAnnexNodes, the
// children named by an annex's full key stay even when empty.
void removeWhatReadsAsMissing(XmlElement e, bool keepAnnexNodes)
{
    for (XmlElement c = e.firstChild(); c;) {
        // The next sibling is taken before c may be removed, so the walk does not rely on c
        // afterwards.
        const XmlElement next = c.nextSibling();
        // Only direct children of the steps element are exempt, since deeper calls pass false; an
        // exempt annex node still has its empty descendants pruned.
        if (readsAsMissing(c) && (!keepAnnexNodes || !c.name().contains(kAnnexKeyMark)))
            c.remove();
        else
            removeWhatReadsAsMissing(c, false);
        c = next;
    }
}
} // namespace

// Indexed by the TFillMethod number; None has a null string.
const std::array<QString, 4> FillMethodNames = {
    QString(), QStringLiteral("Kreator deklaracji"), QStringLiteral("Aktywna deklaracja"),
    QStringLiteral("Pity pracodawcy"),
};

double DateToSerial(const QDate& d) { return d.isValid() ? double(kEpoch.daysTo(d)) : 0.0; }

// For example, 1 January 2017 12:00 gives 42736.5, and 29 December 1899 06:00 gives -1 - 0.25 =
// -1.25.
double DateTimeToSerial(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0.0;
    const double days = double(kEpoch.daysTo(dt.date()));
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero, as the serial form does.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime SerialToDateTime(double serial)
{
    // Outside the years 1 to 9999 there is no date (and a day count that
    // does not fit a whole number cannot be converted to one).
    if (!(serial >= MinDateSerial && serial < MaxDateSerial + 1.0))
        return {};
    const double whole = std::trunc(serial);
    // The whole part, truncated toward zero, is the day and the absolute remainder is the time:
    // -1.25 is day -1 at 06:00.
    const double fraction = std::fabs(serial - whole);
    const QDate date = kEpoch.addDays(qint64(whole));
    // A fraction that rounds to a full day carries into the next date through addMSecs.
    const int msecs = int(std::llround(fraction * 86400000.0));
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

QString FloatToDataText(double value)
{
    // 15 significant digits, "." always; QString::number ignores the locale.
    return QString::number(value, 'g', 15);
}

// Spaces, including no-break spaces, are dropped and "," becomes ".", so "1 234,5" reads as
// 1234.5, while "1.234,5" becomes "1.234.5" and fails. A non-finite result returns 0.
double DataTextToFloat(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    t.remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool good = false;
    const double v = QLocale::c().toDouble(t, &good);
    if (ok)
        *ok = good;
    return good && std::isfinite(v) ? v : 0.0;
}

// Whole-number text is tried first. Otherwise the text is read as a float and truncated toward
// zero below 2147483647 in magnitude: "12,9" gives 12, "-3.7" gives -3, and "3e9" gives 0 with ok
// false.
int DataTextToInt(const QString& text, bool* ok)
{
    bool good = false;
    const QString t = text.trimmed();
    int v = t.toInt(&good);
    if (!good) {
        const double d = DataTextToFloat(t, &good);
        v = good && std::fabs(d) < 2147483647.0 ? int(std::trunc(d)) : 0;
        good = good && std::fabs(d) < 2147483647.0;
    }
    if (ok)
        *ok = good;
    return good ? v : 0;
}

QString XmlNodeText(const XmlElement& node) { return node.text(); }
int XmlNodeInt(const XmlElement& node) { return DataTextToInt(node.text()); }
double XmlNodeFloat(const XmlElement& node) { return DataTextToFloat(node.text()); }

QDateTime XmlNodeDate(const XmlElement& node)
{
    const QString t = node.text().trimmed();
    // Empty text is no date; text that is no number reads as 0, which is 30 December 1899 00:00.
    return t.isEmpty() ? QDateTime() : SerialToDateTime(DataTextToFloat(t));
}

bool XmlNodeBool(const XmlElement& node)
{
    const QString t = node.text().trimmed();
    // SetBool writes "true" or "false"; "1" and "-1" are also accepted as true, and anything else
    // is false.
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")
        || t == QLatin1String("-1");
}

XmlElement XmlFindOrAddChild(XmlElement element, const QString& name) { return element.findOrAddChild(name); }

QString XmlFindOrAddAttribute(XmlElement element, const QString& name)
{
    if (!element.hasAttribute(name))
        element.setAttribute(name, QString());
    return element.attribute(name);
}

// ---- TKreatorDaneNode ---------------------------------------------------

TKreatorDaneNode::TKreatorDaneNode(XmlElement parent, const QString& name) : m_element(parent.findOrAddChild(name)) {}

std::unique_ptr<TKreatorDaneNode> TKreatorDaneNode::CreateForElement(XmlElement element)
{
    return std::unique_ptr<TKreatorDaneNode>(new TKreatorDaneNode(element));
}

// While an outer table of the same node lives, m_node stays null, so this one's destructor leaves
// the outer table alone. Children with a namespace prefix are not entered.
TKreatorDaneNode::TKeyTable::TKeyTable(TKreatorDaneNode& node)
{
    if (node.m_keys)
        return;
    m_node = &node;
    auto keys = std::make_unique<QHash<QString, XmlElement>>();
    for (XmlElement c = node.m_element.firstChild(); c; c = c.nextSibling())
        if (c.prefix().isEmpty()) {
            const QString name = c.localName();
            if (!keys->contains(name)) // the search finds the first of a name
                keys->insert(name, c);
        }
    node.m_keys = std::move(keys);
}

TKreatorDaneNode::TKeyTable::~TKeyTable()
{
    if (m_node)
        m_node->m_keys.reset();
}

XmlElement TKreatorDaneNode::keyElement(const QString& key)
{
    // A prefixed name or one that is no name is left to the search.
    if (!m_keys || key.contains(QLatin1Char(':')) || key.contains(QChar(0)))
        return m_element.findOrAddChild(key);
    const auto found = m_keys->constFind(key);
    if (found != m_keys->constEnd())
        return *found;
    // A missing key is appended and cached, so the next lookup finds the same child; a null result
    // is not cached.
    const XmlElement added = m_element.appendChild(key);
    if (added)
        m_keys->insert(key, added);
    return added;
}

XmlElement TKreatorDaneNode::valueElement(const QString& key, const QString& part)
{
    XmlElement e = keyElement(key);
    // A null part selects the key's own value; otherwise the path is key, then the parts element,
    // then the part, then the value.
    if (!part.isNull())
        e = e.findOrAddChild(kParts).findOrAddChild(part);
    return e.findOrAddChild(kValue);
}

// Reading a missing key adds its empty elements, which SaveToStoredText later prunes.
bool TKreatorDaneNode::GetBool(const QString& key) { return XmlNodeBool(valueElement(key)); }
QDateTime TKreatorDaneNode::GetDate(const QString& key) { return XmlNodeDate(valueElement(key)); }
double TKreatorDaneNode::GetFloat(const QString& key) { return XmlNodeFloat(valueElement(key)); }
int TKreatorDaneNode::GetInt(const QString& key) { return XmlNodeInt(valueElement(key)); }
QString TKreatorDaneNode::GetString(const QString& key) { return XmlNodeText(valueElement(key)); }

void TKreatorDaneNode::SetBool(const QString& key, bool value)
{
    valueElement(key).setText(value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TKreatorDaneNode::SetDate(const QString& key, const QDateTime& value)
{
    // An invalid date is written as "0", which reads back as 30 December 1899 00:00.
    valueElement(key).setText(FloatToDataText(DateTimeToSerial(value)));
}

void TKreatorDaneNode::SetFloat(const QString& key, double value) { valueElement(key).setText(FloatToDataText(value)); }
void TKreatorDaneNode::SetInt(const QString& key, int value) { valueElement(key).setText(QString::number(value)); }
void TKreatorDaneNode::SetString(const QString& key, const QString& value) { valueElement(key).setText(value); }

double TKreatorDaneNode::GetComponentFloat(const QString& key, const QString& part)
{
    return XmlNodeFloat(valueElement(key, part));
}

int TKreatorDaneNode::GetComponentInt(const QString& key, const QString& part)
{
    return XmlNodeInt(valueElement(key, part));
}

QString TKreatorDaneNode::GetComponentString(const QString& key, const QString& part)
{
    return XmlNodeText(valueElement(key, part));
}

void TKreatorDaneNode::SetComponentFloat(const QString& key, const QString& part, double value)
{
    valueElement(key, part).setText(FloatToDataText(value));
}

void TKreatorDaneNode::SetComponentInt(const QString& key, const QString& part, int value)
{
    valueElement(key, part).setText(QString::number(value));
}

void TKreatorDaneNode::SetComponentString(const QString& key, const QString& part, const QString& value)
{
    valueElement(key, part).setText(value);
}

void TKreatorDaneNode::ClearComponents(const QString& key)
{
    // Only the part elements go; the key and its empty parts element remain.
    m_element.findOrAddChild(key).findOrAddChild(kParts).removeChildren();
}

QStringList TKreatorDaneNode::ComponentNames(const QString& key)
{
    QStringList names;
    // Unlike the getters, this uses firstChild, so looking up a missing key adds nothing.
    const XmlElement parts = m_element.firstChild(key).firstChild(kParts);
    for (XmlElement e = parts.firstChild(); e; e = e.nextSibling())
        names << e.name();
    return names;
}

void TKreatorDaneNode::SetAttribute(const QString& name, const QString& text) { m_element.setAttribute(name, text); }

// ---- TKreatorDane -------------------------------------------------------

TKreatorDane::TKreatorDane(TProgramServices& services)
    : m_services(services), m_forms(std::make_unique<TDeklaracjeLista>(this))
{
    // A new set starts with a document holding only the root, so GetMethod gives None.
    NewDocument();
}

TKreatorDane::~TKreatorDane()
{
    // Teardown runs from the form list, made with this set, through the wrappers to the document
    // whose elements they hold.
    m_forms.reset();
    m_nodes.clear();
    m_global.reset();
    ReleaseDocument();
}

void TKreatorDane::ClearForms() { m_forms->Clear(); }

void TKreatorDane::Clear()
{
    ClearForms();
    NewDocument();
}

void TKreatorDane::NewDocument()
{
    // The wrappers go before the document, since they hold its elements.
    m_global.reset();
    m_nodes.clear();
    ReleaseDocument();
    m_document = XmlDocument::create(kRoot);
}

void TKreatorDane::ReleaseDocument()
{
    if (!m_document.isNull())
        m_document.root().removeChildren();
    m_document = XmlDocument();
}

XmlElement TKreatorDane::stepsElement() { return m_document.root().findOrAddChild(kSteps); }

TKreatorDaneNode* TKreatorDane::GetGlobalNode()
{
    // Made on first use, adding the global element to the root if it is missing.
    if (!m_global)
        m_global = std::make_unique<TKreatorDaneNode>(m_document.root(), kGlobal);
    return m_global.get();
}

TKreatorDaneNode* TKreatorDane::GetStepNode(const QString& key)
{
    // Only the wrappers are searched, not the document, so after a load RebuildStepNodes must have
    // run; a new key appends both a wrapper and its element under the steps element.
    for (const auto& n : m_nodes)
        if (n->GetName() == key)
            return n.get();
    m_nodes.push_back(std::make_unique<TKreatorDaneNode>(stepsElement(), key));
    return m_nodes.back().get();
}

bool TKreatorDane::HasStepNode(const QString& key) const
{
    for (const auto& n : m_nodes)
        if (n->GetName() == key)
            return true;
    return false;
}

void TKreatorDane::RebuildStepNodes()
{
    // Does not clear m_nodes; LoadFromText clears them first. Using firstChild means no steps
    // element is added when there is none.
    const XmlElement steps = m_document.root().firstChild(kSteps);
    for (XmlElement e = steps.firstChild(); e; e = e.nextSibling())
        m_nodes.push_back(TKreatorDaneNode::CreateForElement(e));
}

TFillMethod TKreatorDane::GetMethod()
{
    // A missing attribute is added empty, which reads as 0, so the method is None.
    return TFillMethod(std::uint8_t(DataTextToInt(XmlFindOrAddAttribute(m_document.root(), kMethod))));
}

void TKreatorDane::SetMethod(TFillMethod method)
{
    m_document.root().setAttribute(kMethod, QString::number(int(method)));
}

QString TKreatorDane::SaveToText() const { return m_document.toString(); }

QString TKreatorDane::SaveToStoredText() const
{
    // A copy: the step wrappers hold elements of the document itself.
    XmlDocument copy = m_document.clone();
    // Each top-level section is pruned; a section left with no children and nothing to read is
    // removed too, such as a global node whose every value is empty.
    for (XmlElement section = copy.root().firstChild(); section;) {
        const XmlElement next = section.nextSibling();
        removeWhatReadsAsMissing(section, section.name() == kSteps);
        if (!section.firstChild() && readsAsMissing(section))
            section.remove();
        section = next;
    }
    return copy.toString();
}

bool TKreatorDane::LoadFromText(const QString& text, QString* error)
{
    QString parseError;
    XmlDocument doc = XmlDocument::parse(text.toUtf8(), &parseError);
    // On a parse error or a wrong root, the current document, wrappers and forms stay untouched.
    if (doc.isNull() || doc.root().name() != kRoot) {
        if (error)
            *error = doc.isNull() ? parseError : QStringLiteral("root element is not %1").arg(kRoot);
        return false;
    }
    // The forms and wrappers are dropped before the document is replaced; the step wrappers are
    // rebuilt, and the global wrapper is remade on the next GetGlobalNode.
    ClearForms();
    m_global.reset();
    m_nodes.clear();
    m_document = std::move(doc);
    RebuildStepNodes();
    return true;
}
