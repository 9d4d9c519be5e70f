#include "frxClass.h"

#include "XmlDom.h"
#include "XmlStream.h"

#include <QFile>
#include <QIODevice>
#include <QScopedValueRollback>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------- colours

QColor TColorToQColor(TColor color)
{
    if (color == clNone || color == clDefault)
        return QColor();
    if (color < 0) {
        switch (color & 0xFF) {
        case 5: return QColor(255, 255, 255);   // window
        case 8: return QColor(0, 0, 0);         // window text
        case 15: return QColor(240, 240, 240);  // button face
        case 16: return QColor(160, 160, 160);  // button shadow
        default: return QColor(128, 128, 128);
        }
    }
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor QColorToTColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// ---------------------------------------------------------------- numbers and texts

QString frxFloatToText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // Whole numbers below 10^15 come out of the 15-digit form as plain
    // digits; most template measures are such and skip the slower path.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {

// A plain decimal of at most 15 digits ("12", "-3,5", "0.25"), as templates
// and cells hold their numbers. Its digits make a whole number below 2^53
// and its decimals a power of ten up to 10^15: doubles hold both exactly, so
// their quotient is the correctly rounded number, the one the general reading
// gives, without its cost (a form's template holds tens of thousands of
// numbers). False for any other text, which the general reading takes.
bool readPlainDecimal(QStringView s, double& value)
{
    static constexpr double Powers[] = { 1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == u'-';
    if (negative)
        ++i;
    qint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool separator = false;
    bool before = false;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + (c - u'0');
            if (separator)
                ++decimals;
            else
                before = true;
        } else if ((c == u'.' || c == u',') && !separator && before) {
            separator = true;
        } else {
            return false;
        }
    }
    if (!before || (separator && decimals == 0))
        return false;
    const double v = double(digits) / Powers[decimals];
    value = negative ? -v : v;
    return true;
}

} // namespace

double frxTextToFloat(const QString& text, bool* ok)
{
    if (double v = 0; readPlainDecimal(QStringView(text).trimmed(), v)) {
        if (ok)
            *ok = true;
        return v;
    }
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool good = false;
    double v = s.toDouble(&good); // QString::toDouble is locale-independent
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

QString frxBoolToText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool frxTextToBool(const QString& text)
{
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
}

QString frxStringsToText(const QStringList& lines)
{
    if (lines.isEmpty())
        return QString();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QStringList frxTextToStrings(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QString frxAsciiLower(const QString& text)
{
    QString r = text;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

const QStringList& frxHAlignNames()
{
    static const QStringList n{ "haLeft", "haRight", "haCenter", "haBlock" };
    return n;
}

const QStringList& frxVAlignNames()
{
    static const QStringList n{ "vaTop", "vaBottom", "vaCenter" };
    return n;
}

namespace {

const QStringList& zoomModeNames()
{
    static const QStringList n{ "zmDefault", "zmWholePage", "zmPageWidth", "zmManyPages" };
    return n;
}

} // namespace

const QStringList& frxShapeKindNames()
{
    static const QStringList n{ "skRectangle", "skRoundRectangle", "skEllipse", "skTriangle",
                                "skDiamond", "skDiagonal1", "skDiagonal2" };
    return n;
}

// ---------------------------------------------------------------- fonts

int TfrxFont::Size() const
{
    return int(std::lround(std::abs(Height) * 72.0 / 96.0));
}

void TfrxFont::SetSize(int points)
{
    Height = -int(std::lround(points * 96.0 / 72.0));
}

QFont TfrxFont::ToQFontPoints(double points, double scale) const
{
    QFont f(Name);
    f.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0 * scale))));
    f.setBold(Style & fsBold);
    f.setItalic(Style & fsItalic);
    f.setUnderline(Style & fsUnderline);
    f.setStrikeOut(Style & fsStrikeOut);
    return f;
}

QFont TfrxFont::ToQFont(double scale) const
{
    return ToQFontPoints(Size(), scale);
}

// ---------------------------------------------------------------- properties

namespace {

// Per thread, so that building property lists needs no lock.
thread_local std::unordered_map<const char*, QString> internedNames;


// "Font" + ".Color" and the like, joined once per prefix.
const QString& joinedName(const QString& prefix, const char* suffix)
{
    struct Joined {
        QString prefix;
        const char* suffix;
        QString name;
    };
    thread_local std::vector<Joined> joined;
    for (const Joined& j : joined)
        if (j.suffix == suffix && j.prefix == prefix)
            return j.name;
    joined.push_back(Joined{ prefix, suffix, prefix + QLatin1String(suffix) });
    return joined.back().name;
}

} // namespace

TfrxPropertyName::TfrxPropertyName(const char* literal)
{
    // Keyed by the pointer alone: the names are string literals, whose text
    // never changes (checking it cost more than all else of a name).
    QString& cached = internedNames[literal];
    if (cached.isNull())
        cached = QString::fromUtf8(literal);
    m_name = cached;
}

namespace {

// The readers of the plain field kinds: Set of a field's property and the
// reading of a template both go through them.
void readString(void* field, const QString& text, TfrxPropertyReader::EnumNames)
{
    *static_cast<QString*>(field) = text;
}

void readStrings(void* field, const QString& text, TfrxPropertyReader::EnumNames)
{
    *static_cast<QStringList*>(field) = frxTextToStrings(text);
}

void readBool(void* field, const QString& text, TfrxPropertyReader::EnumNames)
{
    *static_cast<bool*>(field) = frxTextToBool(text);
}

void readInt(void* field, const QString& text, TfrxPropertyReader::EnumNames)
{
    *static_cast<int*>(field) = int(std::lround(frxTextToFloat(text)));
}

void readFloat(void* field, const QString& text, TfrxPropertyReader::EnumNames)
{
    *static_cast<double*>(field) = frxTextToFloat(text);
}

void readColor(void* field, const QString& text, TfrxPropertyReader::EnumNames)
{
    *static_cast<TColor*>(field) = TColor(text.trimmed().toLongLong());
}

void readEnum(void* field, const QString& text, TfrxPropertyReader::EnumNames names)
{
    const int i = names().indexOf(text.trimmed());
    *static_cast<int*>(field) = i >= 0 ? i : text.toInt();
}

} // namespace

void TfrxPropertyReader::Read(TfrxComponent& component, const QString& text) const
{
    if (Field)
        Field(reinterpret_cast<char*>(&component) + Offset, text, Names);
    else if (Component)
        Component(component, text);
}

void TfrxPropertyList::Add(const TfrxPropertyName& name, std::function<QString()> get,
                           std::function<void(const QString&)> set, std::optional<QString> def,
                           TfrxPropertySource source)
{
    Items.append(TfrxProperty{ name.Text(), std::move(get), std::move(set), std::move(def), source, {} });
}

void TfrxPropertyList::AddCustom(const TfrxPropertyName& name, std::function<QString()> get,
                                 TfrxPropertyReader::ComponentReader set, std::optional<QString> def,
                                 TfrxPropertySource source)
{
    if (!Owner)
        throw std::logic_error("TfrxPropertyList::AddCustom without an owner");
    TfrxComponent* owner = Owner;
    TfrxPropertyReader reader;
    reader.Component = set;
    Items.append(TfrxProperty{ name.Text(), std::move(get), [owner, set](const QString& v) { set(*owner, v); },
                               std::move(def), source, reader });
}

void TfrxPropertyList::addField(const TfrxPropertyName& name, std::function<QString()> get,
                                std::function<void(const QString&)> set, TfrxPropertyReader::FieldReader read,
                                void* field, EnumNames names, std::optional<QString> def, TfrxPropertySource source)
{
    TfrxPropertyReader reader;
    if (Owner) {
        reader.Field = read;
        reader.Offset = std::ptrdiff_t(reinterpret_cast<quintptr>(field) - reinterpret_cast<quintptr>(Owner));
        reader.Names = names;
    }
    Items.append(TfrxProperty{ name.Text(), std::move(get), std::move(set), std::move(def), source, reader });
}

void TfrxPropertyList::AddString(const TfrxPropertyName& name, QString& field, std::optional<QString> def)
{
    addField(name, [&field] { return field; }, [&field](const QString& v) { readString(&field, v, nullptr); },
             readString, &field, nullptr, std::move(def), TfrxPropertySource::Of(field));
}

void TfrxPropertyList::AddStrings(const TfrxPropertyName& name, QStringList& field)
{
    addField(name, [&field] { return frxStringsToText(field); },
             [&field](const QString& v) { readStrings(&field, v, nullptr); }, readStrings, &field, nullptr,
             std::nullopt, TfrxPropertySource::Of(field));
}

void TfrxPropertyList::AddBool(const TfrxPropertyName& name, bool& field, std::optional<bool> def)
{
    addField(name, [&field] { return frxBoolToText(field); },
             [&field](const QString& v) { readBool(&field, v, nullptr); }, readBool, &field, nullptr,
             def ? std::optional<QString>(frxBoolToText(*def)) : std::nullopt, TfrxPropertySource::Of(field));
}

void TfrxPropertyList::AddInt(const TfrxPropertyName& name, int& field, std::optional<int> def)
{
    addField(name, [&field] { return QString::number(field); },
             [&field](const QString& v) { readInt(&field, v, nullptr); }, readInt, &field, nullptr,
             def ? std::optional<QString>(QString::number(*def)) : std::nullopt, TfrxPropertySource::Of(field));
}

void TfrxPropertyList::AddFloat(const TfrxPropertyName& name, double& field, std::optional<double> def)
{
    addField(name, [&field] { return frxFloatToText(field); },
             [&field](const QString& v) { readFloat(&field, v, nullptr); }, readFloat, &field, nullptr,
             def ? std::optional<QString>(frxFloatToText(*def)) : std::nullopt, TfrxPropertySource::Of(field));
}

void TfrxPropertyList::AddColor(const TfrxPropertyName& name, TColor& field, std::optional<TColor> def)
{
    addField(name, [&field] { return QString::number(field); },
             [&field](const QString& v) { readColor(&field, v, nullptr); }, readColor, &field, nullptr,
             def ? std::optional<QString>(QString::number(*def)) : std::nullopt, TfrxPropertySource::Of(field));
}

void TfrxPropertyList::AddEnum(const TfrxPropertyName& name, int& field, EnumNames names, std::optional<int> def)
{
    // The names are the program's own fixed lists: the text depends on the
    // field alone.
    addField(name, [&field, names] { return names().value(field, QString::number(field)); },
             [&field, names](const QString& v) { readEnum(&field, v, names); }, readEnum, &field, names,
             def ? std::optional<QString>(names().value(*def)) : std::nullopt, TfrxPropertySource::Of(field));
}

void TfrxPropertyList::AddFont(const TfrxPropertyName& prefix, TfrxFont& font)
{
    AddInt(joinedName(prefix, ".Charset"), font.Charset);
    AddColor(joinedName(prefix, ".Color"), font.Color);
    AddInt(joinedName(prefix, ".Height"), font.Height);
    AddString(joinedName(prefix, ".Name"), font.Name);
    AddInt(joinedName(prefix, ".Style"), font.Style);
}

void TfrxPropertyList::AddFrame(const TfrxPropertyName& prefix, TfrxFrame& frame)
{
    AddColor(joinedName(prefix, ".Color"), frame.Color, clBlack);
    AddInt(joinedName(prefix, ".Typ"), frame.Typ, 0);
    AddFloat(joinedName(prefix, ".Width"), frame.Width, 1.0);
}

const TfrxProperty* TfrxPropertyList::Find(const QString& name) const
{
    for (const TfrxProperty& p : Items)
        if (p.Name == name)
            return &p;
    return nullptr;
}

// ---------------------------------------------------------------- registry

namespace {

QHash<QString, TfrxComponentFactory>& registry()
{
    static QHash<QString, TfrxComponentFactory> r;
    return r;
}

void registerEngineClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto& r = registry();
        r.insert("TfrxReport", [] { return new TfrxReport; });
        r.insert("TfrxDataPage", [] { return new TfrxDataPage; });
        r.insert("TfrxReportPage", [] { return new TfrxReportPage; });
        r.insert("TfrxMemoView", [] { return new TfrxMemoView; });
        r.insert("TfrxShapeView", [] { return new TfrxShapeView; });
        r.insert("TfrxPictureView", [] { return new TfrxPictureView; });
        r.insert("TfrxRichView", [] { return new TfrxRichView; });
        for (const char* band : { "TfrxPageHeader", "TfrxChild", "TfrxPageFooter", "TfrxReportTitle",
                                  "TfrxReportSummary", "TfrxMasterData", "TfrxDetailData", "TfrxHeader",
                                  "TfrxFooter", "TfrxOverlay", "TfrxColumnHeader", "TfrxColumnFooter" }) {
            QString name = QString::fromLatin1(band);
            r.insert(name, [name] { return new TfrxBand(name); });
        }
    });
}

} // namespace

void frxRegisterClass(const QString& className, TfrxComponentFactory factory)
{
    registerEngineClasses();
    registry().insert(className, std::move(factory));
}

bool frxIsClassRegistered(const QString& className)
{
    registerEngineClasses();
    return registry().contains(className);
}

TfrxComponent* frxCreateComponent(const QString& className)
{
    registerEngineClasses();
    auto it = registry().constFind(className);
    if (it != registry().constEnd())
        return (*it)();
    return new TfrxComponent(className);
}

// ---------------------------------------------------------------- components

namespace {

quint64 newAttributesVersion()
{
    static std::atomic<quint64> last{ 0 };
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

// Each property's field as it was at one moment, by kind and size, so that a
// check of them all is a few tight loops over little memory: a plain field's
// bytes, or a text's or list's data and length (the copies kept here make any
// later change to a field give it new data).
struct TfrxFieldsSnapshot {
    template <class T>
    struct TPlain {
        const void* Field;
        T Held;
    };
    std::vector<TPlain<quint8>> Bytes1;
    std::vector<TPlain<quint32>> Bytes4;
    std::vector<TPlain<quint64>> Bytes8;
    struct TOther {
        const void* Field;
        quint64 Held;
        quint8 Size;
    };
    std::vector<TOther> Others; // plain fields of other sizes
    struct TText {
        const QString* Field;
        QString Kept;
    };
    std::vector<TText> Texts;
    struct TList {
        const QStringList* Field;
        QStringList Kept;
    };
    std::vector<TList> Lists;

    // The fields of the properties; false when a property has no source.
    bool Watch(const TfrxPropertyList& properties)
    {
        bool complete = true;
        for (const TfrxProperty& p : properties.Items) {
            const void* field = p.Source.Field;
            switch (p.Source.Kind) {
            case TfrxPropertySource::TKind::None:
                complete = false;
                break;
            case TfrxPropertySource::TKind::Bytes:
                switch (p.Source.Size) {
                case 1: Bytes1.push_back({ field, 0 }); break;
                case 4: Bytes4.push_back({ field, 0 }); break;
                case 8: Bytes8.push_back({ field, 0 }); break;
                default: Others.push_back({ field, 0, p.Source.Size }); break;
                }
                break;
            case TfrxPropertySource::TKind::String:
                Texts.push_back({ static_cast<const QString*>(field), {} });
                break;
            case TfrxPropertySource::TKind::Strings:
                Lists.push_back({ static_cast<const QStringList*>(field), {} });
                break;
            }
        }
        return complete;
    }

    // Copies of a size known here become single loads.
    template <class T>
    static T load(const void* field)
    {
        T bytes;
        std::memcpy(&bytes, field, sizeof bytes);
        return bytes;
    }
    static quint64 bytesOf(const void* field, quint8 size)
    {
        quint64 bytes = 0;
        std::memcpy(&bytes, field, size);
        return bytes;
    }

    void Take()
    {
        for (auto& w : Bytes1)
            w.Held = load<quint8>(w.Field);
        for (auto& w : Bytes4)
            w.Held = load<quint32>(w.Field);
        for (auto& w : Bytes8)
            w.Held = load<quint64>(w.Field);
        for (TOther& w : Others)
            w.Held = bytesOf(w.Field, w.Size);
        for (TText& w : Texts)
            w.Kept = *w.Field;
        for (TList& w : Lists)
            w.Kept = *w.Field;
    }

    // Whether every field is as taken.
    bool Same() const
    {
        for (const auto& w : Bytes8)
            if (load<quint64>(w.Field) != w.Held)
                return false;
        for (const auto& w : Bytes4)
            if (load<quint32>(w.Field) != w.Held)
                return false;
        for (const auto& w : Bytes1)
            if (load<quint8>(w.Field) != w.Held)
                return false;
        for (const TOther& w : Others)
            if (bytesOf(w.Field, w.Size) != w.Held)
                return false;
        for (const TText& w : Texts)
            if (w.Field->constData() != w.Kept.constData() || w.Field->size() != w.Kept.size())
                return false;
        for (const TList& w : Lists)
            if (w.Field->constData() != w.Kept.constData() || w.Field->size() != w.Kept.size())
                return false;
        return true;
    }
};

struct TfrxComponent::TWriteState {
    using TAttributes = QList<QPair<QString, QString>>;

    TfrxPropertyList Properties;
    // The fields as the last write found them.
    TfrxFieldsSnapshot Fields;
    bool Watching = false;
    // Whether every property has a source (otherwise each write writes).
    bool Complete = true;
    // Whether the fields kept and the attributes are those of the last
    // write: a read replaces the attributes.
    bool Current = false;
    // Writes made so far. Most components are written once (a form printed
    // or saved); the fields are watched from the second write on, so that
    // a single write costs nothing more.
    int Writes = 0;

    // A component put back again and again to the attributes it was read
    // from (a form filled anew for one person after another) reads one list
    // each time and is then written: what the read and the first write after
    // it gave is kept, with the fields they were made from, once the same
    // list was read twice in a row.
    struct TMemo {
        TAttributes Read; // the list last read (held, so it stays the same)
        quint64 ReadVersion = 0;
        int Reads = 0; // reads of that list in a row
        bool HaveAfterRead = false;
        TfrxFieldsSnapshot AfterRead; // the fields right after the read
        bool HaveWritten = false;
        TfrxFieldsSnapshot AtWrite; // the fields the first write found
        TAttributes Written;
        quint64 WrittenVersion = 0;
    };
    TMemo Memo;

    explicit TWriteState(TfrxPropertyList properties) : Properties(std::move(properties)) {}

    void Watch()
    {
        Watching = true;
        Complete = Fields.Watch(Properties);
    }

    void Remember()
    {
        if (!Watching)
            Watch();
        Fields.Take();
        Current = Complete;
    }

    // The same fields make the same texts, which the last write left in the
    // attributes: writing them again would change nothing.
    bool Unchanged() const { return Current && Fields.Same(); }

    bool IsMemoRead(const TAttributes& attributes) const
    {
        return Memo.Reads > 0 && attributes.constData() == Memo.Read.constData()
            && attributes.size() == Memo.Read.size();
    }

    // A read of `attributes`, given `version`, before its fields are read.
    void NoteRead(const TAttributes& attributes, quint64 version)
    {
        Current = false;
        if (IsMemoRead(attributes)) {
            ++Memo.Reads;
        } else {
            Memo.Read = attributes;
            Memo.Reads = 1;
            Memo.HaveAfterRead = false;
            Memo.HaveWritten = false;
        }
        Memo.ReadVersion = version;
    }

    // After the fields were read.
    void NoteFieldsRead()
    {
        if (Memo.Reads < 2)
            return;
        if (!Watching)
            Watch();
        if (!Complete)
            return;
        if (!Memo.HaveAfterRead)
            Memo.AfterRead = Fields;
        Memo.AfterRead.Take();
        Memo.HaveAfterRead = true;
    }
};

TfrxComponent::TfrxComponent(const QString& className)
    : m_className(className), m_attributesVersion(newAttributesVersion())
{
}

TfrxComponent::~TfrxComponent()
{
    if (m_parent) {
        m_parent->m_objects.removeOne(this);
        InvalidateNameIndex();
        m_parent = nullptr;
    }
    ClearObjects();
}

void TfrxComponent::ClearObjects()
{
    const QList<TfrxComponent*> objects = std::exchange(m_objects, {});
    for (TfrxComponent* c : objects) {
        c->m_parent = nullptr;
        delete c;
    }
    InvalidateNameIndex();
}

void TfrxComponent::InvalidateNameIndex()
{
    const TfrxComponent* c = this;
    while (c->m_parent)
        c = c->m_parent;
    if (auto* r = dynamic_cast<const TfrxReport*>(c))
        const_cast<TfrxReport*>(r)->InvalidateNameIndex();
}

void TfrxComponent::SetName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    InvalidateNameIndex();
}

void TfrxComponent::SetParent(TfrxComponent* parent)
{
    if (m_parent) {
        InvalidateNameIndex();
        m_parent->m_objects.removeOne(this);
    }
    m_parent = parent;
    if (parent) {
        parent->m_objects.append(this);
        InvalidateNameIndex();
        ParentChanged();
    }
}

void TfrxComponent::CollectAllObjects(QList<TfrxComponent*>& out) const
{
    for (TfrxComponent* c : m_objects) {
        out.append(c);
        c->CollectAllObjects(out);
    }
}

QList<TfrxComponent*> TfrxComponent::AllObjects() const
{
    QList<TfrxComponent*> out;
    CollectAllObjects(out);
    return out;
}

TfrxReport* TfrxComponent::Report() const
{
    const TfrxComponent* c = this;
    while (c->m_parent)
        c = c->m_parent;
    if (auto* r = dynamic_cast<const TfrxReport*>(c))
        return const_cast<TfrxReport*>(r);
    if (auto* p = dynamic_cast<const TfrxPage*>(c))
        return p->OwnerReport;
    return nullptr;
}

TfrxPage* TfrxComponent::Page() const
{
    for (const TfrxComponent* c = this; c; c = c->m_parent)
        if (auto* p = dynamic_cast<const TfrxPage*>(c))
            return const_cast<TfrxPage*>(p);
    return nullptr;
}

TfrxBand* TfrxComponent::ParentBand() const
{
    for (TfrxComponent* c = m_parent; c; c = c->m_parent)
        if (auto* b = dynamic_cast<TfrxBand*>(c))
            return b;
    return nullptr;
}

void TfrxComponent::DefineProperties(TfrxPropertyList& props)
{
    props.AddCustom("Name", [this] { return m_name; }, [](TfrxComponent& c, const QString& v) { c.SetName(v); },
                    std::nullopt, TfrxPropertySource::Of(m_name));
    props.AddFloat("Left", Left, 0.0);
    props.AddFloat("Top", Top, 0.0);
    props.AddFloat("Width", Width, 0.0);
    props.AddFloat("Height", Height, 0.0);
}

TfrxPropertyList TfrxComponent::Properties()
{
    TfrxPropertyList props;
    props.Owner = this;
    props.Items.reserve(48);
    DefineProperties(props);
    return props;
}

namespace {

// The readers of a class's properties by attribute name (of two properties
// of one name, the later), made from the first component of the class that
// is read; null when a property of the class has no reader.
struct TClassReaders {
    QHash<QString, TfrxPropertyReader> ByName;
};

const TClassReaders* classReaders(TfrxComponent& component)
{
    static std::mutex lock;
    static std::unordered_map<std::type_index, std::unique_ptr<TClassReaders>> classes;
    const std::type_index type(typeid(component));
    std::lock_guard guard(lock);
    const auto found = classes.find(type);
    if (found != classes.end())
        return found->second.get();
    const TfrxPropertyList props = component.Properties();
    auto readers = std::make_unique<TClassReaders>();
    readers->ByName.reserve(props.Items.size());
    for (const TfrxProperty& p : props.Items) {
        if (!p.Reader.IsSet()) {
            readers.reset();
            break;
        }
        readers->ByName.insert(p.Name, p.Reader);
    }
    return classes.emplace(type, std::move(readers)).first->second.get();
}

} // namespace

void TfrxComponent::ReadAttributes(const QList<QPair<QString, QString>>& attributes)
{
    m_attributes = attributes;
    m_attributesVersion = newAttributesVersion();
    m_namesShared = false;
    if (m_write)
        m_write->NoteRead(attributes, m_attributesVersion);
    if (const TClassReaders* readers = classReaders(*this)) {
        m_reading = true;
        for (const auto& [name, value] : attributes) {
            const auto it = readers->ByName.constFind(name);
            if (it != readers->ByName.constEnd())
                it->Read(*this, value);
        }
    } else {
        TfrxPropertyList props = Properties();
        QHash<QString, const TfrxProperty*> byName;
        byName.reserve(props.Items.size());
        for (const TfrxProperty& p : props.Items)
            byName.insert(p.Name, &p);
        m_reading = true;
        for (const auto& [name, value] : attributes)
            if (const TfrxProperty* p = byName.value(name))
                p->Set(value);
    }
    m_reading = false;
    if (m_write)
        m_write->NoteFieldsRead();
    Loaded();
}

bool TfrxComponent::ReadAttributesAgain(const QList<QPair<QString, QString>>& attributes)
{
    if (!m_write || !m_write->IsMemoRead(attributes) || !m_write->Memo.HaveAfterRead
        || !m_write->Memo.AfterRead.Same()) {
        ReadAttributes(attributes);
        return false;
    }
    // Reading the list again would store in each field what it holds.
    m_attributes = m_write->Memo.Read;
    m_attributesVersion = m_write->Memo.ReadVersion;
    m_namesShared = false;
    m_write->Current = false;
    ++m_write->Memo.Reads;
    Loaded();
    return true;
}

const QList<QPair<QString, QString>>& TfrxComponent::WriteAttributes()
{
    // A template is written again and again while it is filled: the
    // property list is built once for the component's life (its readers and
    // writers refer to the component's own fields), and the search for each
    // property's attribute must be cheap: a name found once is replaced by
    // the property's own (shared) name, and later searches match it by its
    // data pointer before comparing any texts, starting where the last one
    // matched (properties come in the attributes' order). Names are unique,
    // so the first match is the only one. Once a whole write has shared
    // every property's name, a property not matched by its pointer has no
    // attribute, and no texts are compared.
    if (!m_write)
        m_write = std::make_unique<TWriteState>(Properties());
    if (m_write->Unchanged())
        return m_attributes;
    TWriteState::TMemo& memo = m_write->Memo;
    const bool fromMemoRead = m_write->IsMemoRead(m_attributes);
    if (fromMemoRead && memo.HaveWritten && memo.AtWrite.Same()) {
        // The list read and the same fields: what the write gave then.
        m_attributes = memo.Written;
        m_attributesVersion = memo.WrittenVersion;
        m_namesShared = true;
        m_write->Fields = memo.AtWrite;
        m_write->Current = true;
        ++m_write->Writes;
        return m_attributes;
    }
    const TfrxPropertyList& props = m_write->Properties;
    const bool namesShared = m_namesShared;
    const qsizetype none = -1;
    qsizetype hint = 0;
    auto find = [this, namesShared, &hint](const QString& name) {
        const QChar* data = name.constData();
        const qsizetype n = m_attributes.size();
        const QPair<QString, QString>* attributes = m_attributes.constData();
        for (qsizetype i = hint; i < n; ++i)
            if (attributes[i].first.constData() == data) {
                hint = i + 1;
                return i;
            }
        for (qsizetype i = 0; i < hint && i < n; ++i)
            if (attributes[i].first.constData() == data) {
                hint = i + 1;
                return i;
            }
        if (namesShared)
            return qsizetype(-1);
        for (qsizetype i = 0; i < n; ++i)
            if (m_attributes.at(i).first == name)
                return i;
        return qsizetype(-1);
    };
    for (const TfrxProperty& p : props.Items) {
        QString value = p.Get();
        const qsizetype at = find(p.Name);
        if (p.Default && value == *p.Default) {
            if (at != none)
                m_attributes.removeAt(at);
        } else if (at != none) {
            QPair<QString, QString>& attribute = m_attributes[at];
            if (attribute.first.constData() != p.Name.constData())
                attribute.first = p.Name;
            attribute.second = std::move(value);
        } else {
            m_attributes.append({ p.Name, std::move(value) });
        }
    }
    m_namesShared = true;
    m_attributesVersion = newAttributesVersion();
    if (++m_write->Writes > 1)
        m_write->Remember();
    if (fromMemoRead && memo.Reads >= 2 && m_write->Current) {
        memo.AtWrite = m_write->Fields;
        memo.Written = m_attributes;
        memo.WrittenVersion = m_attributesVersion;
        memo.HaveWritten = true;
    }
    return m_attributes;
}

void TfrxComponent::AssignProperties(const TfrxComponent& source)
{
    ReadAttributes(const_cast<TfrxComponent&>(source).WriteAttributes());
}

TfrxComponent* TfrxComponent::Clone(bool withChildren) const
{
    TfrxComponent* copy = frxCreateComponent(m_className);
    copy->AssignProperties(*this);
    if (withChildren)
        for (const TfrxComponent* c : m_objects)
            c->Clone(true)->SetParent(copy);
    return copy;
}

// ---------------------------------------------------------------- views, bands, pages

void TfrxView::DefineProperties(TfrxPropertyList& props)
{
    TfrxComponent::DefineProperties(props);
    props.AddColor("Color", Color, clNone);
    props.AddFrame("Frame", Frame);
    props.AddBool("Visible", Visible, true);
    props.AddBool("Printable", Printable, true);
}

TfrxCustomMemoView::TfrxCustomMemoView(const QString& className) : TfrxView(className) {}

void TfrxCustomMemoView::DefineMemoProperties(TfrxPropertyList& props)
{
    TfrxView::DefineProperties(props);
    props.AddFont("Font", Font);
    props.AddFloat("GapX", GapX);
    props.AddFloat("GapY", GapY);
    props.AddFloat("LineSpacing", LineSpacing);
    props.AddBool("ParentFont", ParentFont, true);
    props.AddEnum("HAlign", HAlign, frxHAlignNames, haLeft);
    props.AddEnum("VAlign", VAlign, frxVAlignNames, vaTop);
    props.AddBool("WordBreak", WordBreak, false);
    props.AddBool("WordWrap", WordWrap, true);
}

void TfrxCustomMemoView::DefineProperties(TfrxPropertyList& props)
{
    DefineMemoProperties(props);
    props.AddBool("AllowExpressions", AllowExpressions, true);
    props.AddString("Text", Text);
}

void TfrxShapeView::DefineProperties(TfrxPropertyList& props)
{
    TfrxView::DefineProperties(props);
    props.AddEnum("Shape", Shape, frxShapeKindNames, skRectangle);
}

void TfrxPictureView::DefineProperties(TfrxPropertyList& props)
{
    TfrxView::DefineProperties(props);
    props.AddBool("Stretched", Stretched, true);
    props.AddBool("KeepAspectRatio", KeepAspectRatio, true);
    props.AddString("Picture.PropData", PictureData, QString());
}

void TfrxRichView::DefineProperties(TfrxPropertyList& props)
{
    TfrxView::DefineProperties(props);
    props.AddFloat("GapX", GapX, 2.0);
    props.AddFloat("GapY", GapY, 1.0);
    props.AddString("RichEdit.PropData", RichData, QString());
}

void TfrxBand::DefineProperties(TfrxPropertyList& props)
{
    TfrxComponent::DefineProperties(props);
    props.AddString("Child", Child, QString());
    props.AddString("OutlineText", OutlineText, QString());
    props.AddBool("Visible", Visible, true);
}

TfrxPage::~TfrxPage() = default;

void TfrxReportPage::DefineProperties(TfrxPropertyList& props)
{
    TfrxComponent::DefineProperties(props);
    props.AddFloat("PaperWidth", PaperWidth);
    props.AddFloat("PaperHeight", PaperHeight);
    props.AddInt("PaperSize", PaperSize);
    props.AddFloat("LeftMargin", LeftMargin);
    props.AddFloat("RightMargin", RightMargin);
    props.AddFloat("TopMargin", TopMargin);
    props.AddFloat("BottomMargin", BottomMargin);
    props.AddBool("Visible", Visible, true);
    props.AddBool("TitleBeforeHeader", TitleBeforeHeader, true);
}

// ---------------------------------------------------------------- report

TfrxReport::TfrxReport()
    : TfrxComponent(QStringLiteral("TfrxReport")), m_previewPages(std::make_unique<TfrxPreviewPages>(this))
{
}

TfrxReport::~TfrxReport()
{
    if (m_preview)
        m_preview->ReportDestroyed();
    m_previewPages.reset();
    ClearObjects();
}

void TfrxReport::DefineProperties(TfrxPropertyList& props)
{
    props.AddCustom("Name", [this] { return m_name; }, [](TfrxComponent& c, const QString& v) { c.SetName(v); },
                    QString(), TfrxPropertySource::Of(m_name));
    props.AddString("ScriptLanguage", ScriptLanguage, QString());
    props.AddStrings("ScriptText.Text", ScriptText);
    props.AddString("ReportOptions.Author", ReportOptions.Author, QString());
    props.AddStrings("ReportOptions.Description.Text", ReportOptions.Description);
    props.AddString("ReportOptions.Name", ReportOptions.Name, QString());
    props.AddString("ReportOptions.VersionBuild", ReportOptions.VersionBuild, QString());
    props.AddString("ReportOptions.VersionMajor", ReportOptions.VersionMajor, QString());
    props.AddString("ReportOptions.VersionMinor", ReportOptions.VersionMinor, QString());
    props.AddString("ReportOptions.VersionRelease", ReportOptions.VersionRelease, QString());
    props.AddFloat("PreviewOptions.Zoom", PreviewOptions.Zoom, 1.0);
    props.AddEnum("PreviewOptions.ZoomMode", PreviewOptions.ZoomMode, zoomModeNames, 0);
    props.AddBool("PreviewOptions.OutlineExpand", PreviewOptions.OutlineExpand, true);
    props.AddBool("PreviewOptions.OutlineVisible", PreviewOptions.OutlineVisible, false);
    props.AddInt("PreviewOptions.OutlineWidth", PreviewOptions.OutlineWidth, 120);
    props.AddBool("PreviewOptions.ThumbnailVisible", PreviewOptions.ThumbnailVisible, false);
}

// The objects of a report text: the report first, then depth first, each
// with its element name, its attributes in their order and the number of
// its children.
struct TfrxTemplateObjects {
    struct TObject {
        QString ClassName;
        QList<QPair<QString, QString>> Attributes;
        int Children = 0;
    };
    std::vector<TObject> Objects;
};

namespace {

void readChildren(TfrxComponent* parent, const zen::xml::XmlElement& element)
{
    for (zen::xml::XmlElement e = element.firstChild(); e; e = e.nextSibling()) {
        TfrxComponent* c = frxCreateComponent(e.name());
        c->SetParent(parent);
        readChildren(c, e);
        // Properties are read after the children exist, as a band's or page's
        // setters may look at them.
        c->ReadAttributes(e.attributes());
    }
}

void collectObjects(const zen::xml::XmlElement& element, std::vector<TfrxTemplateObjects::TObject>& out,
                    QHash<QString, QString>& names)
{
    const size_t at = out.size();
    QList<QPair<QString, QString>> attributes = element.attributes();
    // The same few names on every object share one text.
    for (auto& attribute : attributes) {
        const auto kept = names.constFind(attribute.first);
        if (kept != names.constEnd())
            attribute.first = *kept;
        else
            names.insert(attribute.first, attribute.first);
    }
    out.push_back({ element.name(), std::move(attributes), 0 });
    int children = 0;
    for (zen::xml::XmlElement e = element.firstChild(); e; e = e.nextSibling(), ++children)
        collectObjects(e, out, names);
    out[at].Children = children;
}

// The objects of a report text; throws EfrxError for a text that is no report.
std::shared_ptr<const TfrxTemplateObjects> parseObjects(const QByteArray& xml)
{
    QString error;
    zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(xml, &error, false);
    if (doc.isNull())
        throw EfrxError(QStringLiteral("Błąd w pliku raportu: %1").arg(error.trimmed()));
    zen::xml::XmlElement root = doc.root();
    if (root.name() != QLatin1String("TfrxReport"))
        throw EfrxError(QStringLiteral("Błąd w pliku raportu: element główny \"%1\" zamiast \"TfrxReport\"")
                            .arg(root.name()));
    auto objects = std::make_shared<TfrxTemplateObjects>();
    QHash<QString, QString> names;
    collectObjects(root, objects->Objects, names);
    return objects;
}

// The parsed templates, the most recently used kept; a text is looked up by
// its length and bytes.
std::shared_ptr<const TfrxTemplateObjects> templateObjects(const QByteArray& xml)
{
    struct TKept {
        QByteArray Text;
        std::shared_ptr<const TfrxTemplateObjects> Objects;
        quint64 Used = 0;
    };
    constexpr size_t kMostKept = 16;
    static std::mutex lock;
    static std::vector<TKept> kept;
    static quint64 uses = 0;
    {
        std::lock_guard guard(lock);
        for (TKept& k : kept)
            if (k.Text.size() == xml.size() && k.Text == xml) {
                k.Used = ++uses;
                return k.Objects;
            }
    }
    // Parsed outside the lock: another thread may read another template.
    std::shared_ptr<const TfrxTemplateObjects> objects = parseObjects(xml);
    std::lock_guard guard(lock);
    if (kept.size() >= kMostKept)
        kept.erase(std::min_element(kept.begin(), kept.end(),
                                    [](const TKept& a, const TKept& b) { return a.Used < b.Used; }));
    kept.push_back({ xml, objects, ++uses });
    return objects;
}

// Builds the children of objects[index] under parent; the index after them.
size_t buildChildren(TfrxComponent* parent, const std::vector<TfrxTemplateObjects::TObject>& objects, size_t index)
{
    size_t next = index + 1;
    for (int k = 0; k < objects[index].Children; ++k) {
        const size_t at = next;
        TfrxComponent* c = frxCreateComponent(objects[at].ClassName);
        c->SetParent(parent);
        next = buildChildren(c, objects, at);
        // Properties are read after the children exist, as a band's or page's
        // setters may look at them.
        c->ReadAttributes(objects[at].Attributes);
    }
    return next;
}

// Templates are written straight to text: a filled form is some thousand
// components, and building a libxml2 tree of them only to serialise it took
// most of the time of keeping a report beside an e-declaration.
void writeElement(TfrxComponent* component, zen::xml::XmlStreamWriter& out)
{
    out.startElement(component->ClassName());
    for (const auto& [name, value] : component->WriteAttributes())
        out.attribute(name, value);
    for (TfrxComponent* c : component->Objects())
        writeElement(c, out);
    out.endElement();
}

} // namespace

void TfrxReport::Clear()
{
    m_previewPages->Clear();
    ClearObjects();
    ReadAttributes({});
    ReportOptions = {};
    ScriptLanguage.clear();
    ScriptText.clear();
}

void TfrxReport::LoadFromBytes(const QByteArray& xml)
{
    loadObjects(*parseObjects(xml));
}

void TfrxReport::LoadTemplate(const QByteArray& xml)
{
    loadObjects(*templateObjects(xml));
}

void TfrxReport::loadObjects(const TfrxTemplateObjects& objects)
{
    Clear();
    {
        // Each object is told its place once all are read: asking the place
        // of each as it is added would walk the whole tree once per object.
        const QScopedValueRollback loading(m_loading, true);
        buildChildren(this, objects.Objects, 0);
        ReadAttributes(objects.Objects.front().Attributes);
    }
    InvalidateNameIndex();
    const QList<TfrxComponent*> all = AllObjects();
    for (int i = 0; i < all.size(); ++i)
        all[i]->ReportLoaded(i);
}

void TfrxReport::LoadFromStream(QIODevice& device)
{
    LoadFromBytes(device.readAll());
}

void TfrxReport::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EfrxError(QStringLiteral("Nie można otworzyć pliku raportu \"%1\"").arg(path));
    LoadFromStream(f);
}

QByteArray TfrxReport::SaveToBytes()
{
    zen::xml::XmlStreamWriter out(m_savedSize);
    writeElement(this, out);
    QByteArray text = out.finish();
    m_savedSize = text.size() + text.size() / 8;
    return text;
}

void TfrxReport::SaveToStream(QIODevice& device)
{
    device.write(SaveToBytes());
}

void TfrxReport::SaveToFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EfrxError(QStringLiteral("Nie można zapisać pliku raportu \"%1\"").arg(path));
    SaveToStream(f);
}

namespace {

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

} // namespace

size_t TfrxReport::AsciiCaseHash::operator()(QStringView name) const noexcept
{
    // FNV-1a over the folded characters.
    size_t h = 1469598103934665603ull;
    for (QChar c : name) {
        h ^= asciiLower(c.unicode());
        h *= 1099511628211ull;
    }
    return h;
}

bool TfrxReport::AsciiCaseEqual::operator()(QStringView a, QStringView b) const noexcept
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    return true;
}

TfrxComponent* TfrxReport::FindObject(const QString& name) const
{
    if (!m_indexValid) {
        m_index.clear();
        for (TfrxComponent* c : AllObjects()) {
            const QString& n = c->m_name;
            // The first object of a name wins.
            if (!n.isEmpty())
                m_index.try_emplace(frxAsciiLower(n), c);
        }
        m_indexValid = true;
    }
    const auto it = m_index.find(QStringView(name));
    return it == m_index.end() ? nullptr : it->second;
}

QList<TfrxReportPage*> TfrxReport::ReportPages() const
{
    QList<TfrxReportPage*> pages;
    for (TfrxComponent* c : Objects())
        if (auto* p = dynamic_cast<TfrxReportPage*>(c))
            pages.append(p);
    return pages;
}

void TfrxReport::SetPreview(TfrxCustomPreview* preview)
{
    if (m_preview == preview)
        return;
    if (m_preview)
        m_preview->ReportDestroyed();
    m_preview = preview;
    if (m_preview)
        m_preview->Init();
}

// ---------------------------------------------------------------- prepared pages

TfrxPreviewPages::~TfrxPreviewPages()
{
    Clear();
}

TfrxReportPage* TfrxPreviewPages::Page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

QSizeF TfrxPreviewPages::PageSize(int index) const
{
    TfrxReportPage* p = Page(index);
    return p ? p->PaperSizePixels() : QSizeF();
}

void TfrxPreviewPages::Clear()
{
    qDeleteAll(std::exchange(m_pages, {}));
    m_outline.clear();
}

void TfrxPreviewPages::AddPage(TfrxReportPage* page)
{
    page->OwnerReport = m_report;
    m_pages.append(page);
}

void TfrxPreviewPages::AppendCopies(const TfrxPreviewPages& other)
{
    const int first = Count();
    for (TfrxReportPage* p : other.m_pages)
        AddPage(static_cast<TfrxReportPage*>(p->Clone(true)));
    for (TfrxOutlineItem item : other.m_outline) {
        std::function<void(TfrxOutlineItem&)> shift = [&](TfrxOutlineItem& i) {
            i.PageIndex += first;
            for (TfrxOutlineItem& child : i.Children)
                shift(child);
        };
        shift(item);
        m_outline.append(item);
    }
}

void TfrxPreviewPages::SaveToFile(const QString& path) const
{
    zen::xml::XmlStreamWriter out;
    out.startElement(u"preparedreport");
    for (TfrxReportPage* p : m_pages)
        writeElement(p, out);
    out.endElement();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out.finish()) < 0)
        throw EfrxError(QStringLiteral("Nie można zapisać pliku \"%1\"").arg(path));
}

void TfrxPreviewPages::LoadFromFile(const QString& path)
{
    QString error;
    zen::xml::XmlDocument doc = zen::xml::XmlDocument::parseFile(path, &error);
    if (doc.isNull() || doc.root().name() != QLatin1String("preparedreport"))
        throw EfrxError(QStringLiteral("Błąd w pliku \"%1\" %2").arg(path, error.trimmed()));
    Clear();
    int index = 0;
    for (zen::xml::XmlElement e = doc.root().firstChild(); e; e = e.nextSibling()) {
        auto* page = new TfrxReportPage;
        readChildren(page, e);
        page->ReadAttributes(e.attributes());
        AddPage(page);
        m_outline.append(TfrxOutlineItem{ QStringLiteral("Strona %1").arg(++index), index - 1, 0, {} });
    }
}
