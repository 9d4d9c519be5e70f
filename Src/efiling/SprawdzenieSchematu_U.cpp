#include "SprawdzenieSchematu_U.h"

#include "SchemaResources.h"
#include "XmlDom.h"

#include <QMutex>
#include <memory>

using zen::xml::XmlDocument;
using zen::xml::XmlElement;
using zen::xml::XmlSchema;

namespace {

const QString SharedTypesNamespace =
    QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/");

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

void check(const XmlSchema* s, const XmlElement& element, QList<TSchemaFinding>& out)
{
    XmlDocument alone = XmlDocument::create(QStringLiteral("x"));
    alone.setRoot(alone.root().appendCopy(element));
    QStringList errors;
    if (!s->validate(alone, &errors))
        for (const QString& e : errors)
            out << TSchemaFinding{ element.name(), e.trimmed() };
}

// The outermost elements of the shared types' namespace: each is a block.
void collectBlocks(const XmlElement& element, QList<XmlElement>& blocks)
{
    for (const XmlElement& child : element.children()) {
        if (child.namespaceUri() == SharedTypesNamespace)
            blocks << child;
        else
            collectBlocks(child, blocks);
    }
}

} // namespace

QList<TSchemaFinding> CheckDocumentBeforeSending(const QByteArray& document)
{
    QList<TSchemaFinding> out;
    QString error;
    const XmlDocument doc = XmlDocument::parse(document, &error);
    if (doc.isNull())
        return { TSchemaFinding{ QString(), error.trimmed() } };

    error.clear();
    const XmlSchema* blocksSchema = schema(QStringLiteral("BlokiIdentyfikacyjne.xsd"), &error);
    if (!blocksSchema)
        return { TSchemaFinding{ QString(), error } };
    QList<XmlElement> blocks;
    collectBlocks(doc.root(), blocks);
    for (const XmlElement& block : blocks)
        check(blocksSchema, block, out);

    const QList<XmlElement> authorisation = doc.select(QStringLiteral("/*/*[local-name()='DaneAutoryzujace']"));
    if (!authorisation.isEmpty()) {
        const XmlSchema* sig = schema(QStringLiteral("SIG-2008_v2-0.xsd"), &error);
        if (!sig)
            return out << TSchemaFinding{ QString(), error };
        for (const XmlElement& a : authorisation)
            check(sig, a, out);
    }
    return out;
}

QString SchemaFindingsMessage(const QList<TSchemaFinding>& findings)
{
    if (findings.isEmpty())
        return {};
    QString text = QStringLiteral("E-Deklaracja nie została wysłana: nie jest zgodna ze schematem.\r\n");
    for (const TSchemaFinding& f : findings)
        text += QStringLiteral("\r\n") + (f.Element.isEmpty() ? QString() : f.Element + QStringLiteral(": ")) + f.Reason;
    text += QStringLiteral("\r\n\r\nPopraw dane w formularzu i utwórz e-Deklarację ponownie.");
    return text;
}
