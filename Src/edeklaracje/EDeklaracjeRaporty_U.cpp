#include "EDeklaracjeRaporty_U.h"

#include "QvrReport.h"
#include "TemplateResources.h"
#include "XmlDom.h"
#include "XmlStream.h"

#include <QCryptographicHash>
#include <QHash>
#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

namespace {

using TAttributes = QList<QPair<QString, QString>>;

// One object of a carried template: its class, how many children follow it
// (depth first), and its attributes as the engine writes them for the
// template just read (with the defaults the engine leaves out or adds).
struct TTemplateObject {
    QString ClassName;
    int ChildCount = 0;
    TAttributes Attributes;
};

// What WriteAttributes does to an attribute list, as operations: a set
// replaces the value in place or appends the attribute, a drop removes it.
struct TChange {
    bool Drop = false;
    QString Name;
    QString Value;
};

// What one object adds to the kept text for one version of its attributes:
// its Object element as written at its place, empty when the object differs
// from the template in nothing.
struct TObjectPiece {
    quint64 Version = 0; // none kept: versions start at 1
    QByteArray Text;
};

// The pieces kept of each object, for its last versions met: reports of one
// template kept in turns (the PIT/B or PIT/ZG of both taxpayers) each find
// theirs.
constexpr int kPiecesPerObject = 4;

struct TTemplateShape {
    QString Digest;
    std::vector<TTemplateObject> Objects; // the report first, then depth first
    // A report kept again and again (the same forms filled for one taxpayer
    // after another) changes few of its objects between two writes; the
    // text of an object whose attributes have a version met before is the
    // text written then. Attributes of one version are the same attributes
    // (TfrxComponent::AttributesVersion).
    std::mutex PiecesLock;
    std::vector<std::array<TObjectPiece, kPiecesPerObject>> Pieces;
    std::vector<quint8> NextPiece; // the slot each object's next new piece takes
};

void collectShape(TfrxComponent* c, std::vector<TTemplateObject>& out)
{
    out.push_back({ c->ClassName(), int(c->Objects().size()), c->WriteAttributes() });
    for (TfrxComponent* child : c->Objects())
        collectShape(child, out);
}

// The carried templates, read once per run; nullptr for a code the program
// does not carry (or whose template does not load).
TTemplateShape* templateShape(const QString& code)
{
    static std::mutex lock;
    static QHash<QString, std::shared_ptr<TTemplateShape>> shapes;
    std::lock_guard guard(lock);
    const auto found = shapes.constFind(code);
    if (found != shapes.constEnd())
        return found->get();
    std::shared_ptr<TTemplateShape> shape;
    const QByteArray xml = zen::templates::templateXml(code);
    if (!xml.isEmpty()) {
        try {
            TQvrReport report;
            report.SetScript(xml);
            shape = std::make_shared<TTemplateShape>();
            shape->Digest = QString::fromLatin1(QCryptographicHash::hash(xml, QCryptographicHash::Sha256).toHex());
            collectShape(report.EngineReport(), shape->Objects);
            shape->Pieces.resize(shape->Objects.size());
            shape->NextPiece.resize(shape->Objects.size());
        } catch (...) {
            shape.reset();
        }
    }
    shapes.insert(code, shape);
    return shape.get();
}

TAttributes applyChanges(TAttributes list, const QList<TChange>& changes)
{
    for (const TChange& c : changes) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list.at(i).first == c.Name) {
                at = i;
                break;
            }
        if (c.Drop) {
            if (at >= 0)
                list.removeAt(at);
        } else if (at >= 0) {
            list[at].second = c.Value;
        } else {
            list.append({ c.Name, c.Value });
        }
    }
    return list;
}

// The changes that turn the template's attributes into the report's; empty
// and *whole set when only the whole list gives them back in their order.
// The two lists alike; shared texts are alike without comparing them.
bool sameAttributes(const TAttributes& a, const TAttributes& b)
{
    if (a.size() != b.size())
        return false;
    auto same = [](const QString& x, const QString& y) { return x.constData() == y.constData() || x == y; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same(a.at(i).first, b.at(i).first) || !same(a.at(i).second, b.at(i).second))
            return false;
    return true;
}

QList<TChange> changesBetween(const TAttributes& from, const TAttributes& to, bool* whole)
{
    QList<TChange> changes;
    *whole = false;
    if (sameAttributes(from, to))
        return changes;
    // Plain references, not structured bindings: lambdas of the fuzz
    // build's compiler cannot capture those.
    for (const auto& attribute : to) {
        const auto& name = attribute.first;
        const auto same = std::find_if(from.begin(), from.end(), [&](const auto& a) { return a.first == name; });
        if (same == from.end() || same->second != attribute.second)
            changes.append({ false, name, attribute.second });
    }
    for (const auto& attribute : from) {
        const auto& name = attribute.first;
        if (std::none_of(to.begin(), to.end(), [&](const auto& a) { return a.first == name; }))
            changes.append({ true, name, {} });
    }
    if (!sameAttributes(applyChanges(from, changes), to)) {
        *whole = true;
        changes.clear();
    }
    return changes;
}

const QString kRoot = QStringLiteral("TemplateChanges");

// The filled objects in the template's order, or empty when the report's
// objects are not those of the template (class and number of children).
std::vector<TfrxComponent*> matchingObjects(TfrxReport* engine, const TTemplateShape& shape)
{
    std::vector<TfrxComponent*> objects;
    objects.reserve(shape.Objects.size());
    std::vector<TfrxComponent*> stack{ engine };
    while (!stack.empty()) {
        TfrxComponent* c = stack.back();
        stack.pop_back();
        const size_t i = objects.size();
        if (i >= shape.Objects.size() || c->ClassName() != shape.Objects[i].ClassName
            || c->Objects().size() != qsizetype(shape.Objects[i].ChildCount))
            return {};
        objects.push_back(c);
        for (qsizetype k = c->Objects().size() - 1; k >= 0; --k)
            stack.push_back(c->Objects().at(k));
    }
    if (objects.size() != shape.Objects.size())
        return {};
    return objects;
}

// The Object element of the object at `index` whose template attributes
// are `from` and whose attributes are `now`, as a piece of the kept text.
QByteArray objectText(size_t index, const TAttributes& from, const TAttributes& now)
{
    bool whole = false;
    const QList<TChange> changes = changesBetween(from, now, &whole);
    if (!whole && changes.isEmpty())
        return {};
    zen::xml::XmlStreamWriter out = zen::xml::XmlStreamWriter::piece(1, 256);
    out.startElement(u"Object");
    out.attribute(u"Index", QString::number(index));
    if (whole)
        out.attribute(u"Whole", u"1");
    for (const TChange& c : changes) {
        out.startElement(c.Drop ? u"Drop" : u"Set");
        out.attribute(u"Name", c.Name);
        if (!c.Drop)
            out.attribute(u"Value", c.Value);
        out.endElement();
    }
    if (whole) {
        for (const auto& [name, value] : now) {
            out.startElement(u"Set");
            out.attribute(u"Name", name);
            out.attribute(u"Value", value);
            out.endElement();
        }
    }
    out.endElement();
    return out.finish();
}

// The piece of the object at `index` (under the shape's lock): the one kept
// for its version, or a new one taking the place of the oldest kept.
const QByteArray& objectPiece(TTemplateShape& shape, size_t index, TfrxComponent& object)
{
    const TAttributes& now = object.WriteAttributes();
    const quint64 version = object.AttributesVersion();
    std::array<TObjectPiece, kPiecesPerObject>& kept = shape.Pieces[index];
    for (const TObjectPiece& piece : kept)
        if (piece.Version == version)
            return piece.Text;
    quint8& next = shape.NextPiece[index];
    TObjectPiece& piece = kept[next];
    next = quint8((next + 1) % kPiecesPerObject);
    // A text XML cannot carry throws here and leaves the slot empty.
    piece.Version = 0;
    piece.Text = objectText(index, shape.Objects[index].Attributes, now);
    piece.Version = version;
    return piece.Text;
}

} // namespace

QString StoredReportText(TQvrReport& report)
{
    TTemplateShape* shape = report.TemplateCode.isEmpty() ? nullptr : templateShape(report.TemplateCode);
    const std::vector<TfrxComponent*> objects =
        shape ? matchingObjects(report.EngineReport(), *shape) : std::vector<TfrxComponent*>();
    if (objects.empty())
        return report.SaveScript();

    std::lock_guard guard(shape->PiecesLock);
    // A new piece goes into a slot no other object's piece is in, so the
    // pieces gathered stay in place until they are written.
    std::vector<const QByteArray*> pieces;
    pieces.reserve(objects.size());
    qsizetype size = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const QByteArray& piece = objectPiece(*shape, i, *objects[i]);
        if (!piece.isEmpty()) {
            pieces.push_back(&piece);
            size += piece.size();
        }
    }
    zen::xml::XmlStreamWriter out(size + 256);
    out.startElement(kRoot);
    out.attribute(u"Template", report.TemplateCode);
    out.attribute(u"Digest", shape->Digest);
    for (const QByteArray* piece : pieces)
        out.appendPiece(*piece);
    out.endElement();
    return QString::fromUtf8(out.finish());
}

QString ReportTextOfStored(const QString& stored, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return QString();
    };
    // The root element's name tells the two apart: the first tag that is no
    // declaration.
    qsizetype root = stored.indexOf(QLatin1Char('<'));
    while (root >= 0 && root + 1 < stored.size() && (stored[root + 1] == QLatin1Char('?') || stored[root + 1] == QLatin1Char('!')))
        root = stored.indexOf(QLatin1Char('<'), root + 1);
    if (root < 0 || !QStringView(stored).mid(root + 1).startsWith(kRoot))
        return stored;

    QString parseError;
    const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(stored.toUtf8(), &parseError, false);
    if (doc.isNull() || doc.root().name() != kRoot)
        return fail(QStringLiteral("Zapisany formularz jest nieczytelny: %1").arg(parseError.trimmed()));
    const QString code = doc.root().attribute(QStringLiteral("Template"));
    const TTemplateShape* shape = templateShape(code);
    if (!shape || shape->Digest != doc.root().attribute(QStringLiteral("Digest")))
        return fail(QStringLiteral("Zapisany formularz %1 powstał na innej wersji szablonu niż ta, którą zna program.")
                        .arg(code));

    std::vector<TAttributes> attributes;
    attributes.reserve(shape->Objects.size());
    for (const TTemplateObject& o : shape->Objects)
        attributes.push_back(o.Attributes);
    for (zen::xml::XmlElement o = doc.root().firstChild(); o; o = o.nextSibling()) {
        bool ok = false;
        const qsizetype i = o.attribute(QStringLiteral("Index")).toLongLong(&ok);
        if (!ok || i < 0 || i >= qsizetype(attributes.size()))
            return fail(QStringLiteral("Zapisany formularz %1 jest uszkodzony.").arg(code));
        QList<TChange> changes;
        for (zen::xml::XmlElement c = o.firstChild(); c; c = c.nextSibling())
            changes.append({ c.name() == QLatin1String("Drop"), c.attribute(QStringLiteral("Name")),
                             c.attribute(QStringLiteral("Value")) });
        attributes[size_t(i)] = applyChanges(o.attribute(QStringLiteral("Whole")) == QLatin1String("1") ? TAttributes()
                                                                                                           : attributes[size_t(i)],
                                             changes);
    }

    // Written as the engine writes a report: element per object, depth first.
    zen::xml::XmlStreamWriter out(qsizetype(shape->Objects.size()) * 256);
    size_t next = 0;
    auto write = [&](auto&& self) -> void {
        const size_t i = next++;
        out.startElement(shape->Objects[i].ClassName);
        for (const auto& [name, value] : attributes[i])
            out.attribute(name, value);
        for (int k = 0; k < shape->Objects[i].ChildCount; ++k)
            self(self);
        out.endElement();
    };
    write(write);
    return QString::fromUtf8(out.finish());
}
