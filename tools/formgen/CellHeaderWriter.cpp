#include "CellHeaderWriter.h"

namespace zen::formgen {

namespace {

// A C++ UTF-16 string literal of the text.
QString utf16Literal(const QString& text)
{
    QString out = QStringLiteral("u\"");
    for (const char32_t u : text.toUcs4()) {
        if (u == U'"' || u == U'\\')
            out += QChar(u'\\');
        if (u >= 0x20 && u < 0x7F)
            out += QChar(char16_t(u));
        else if (u <= 0xFFFF)
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\U%1").arg(uint(u), 8, 16, QLatin1Char('0'));
    }
    return out + u'"';
}

QString valueKind(CellKind kind)
{
    switch (kind) {
    case CellKind::CheckBox: return QStringLiteral("TValueKind::CheckBox");
    case CellKind::Date: return QStringLiteral("TValueKind::Date");
    case CellKind::Float: return QStringLiteral("TValueKind::Float");
    case CellKind::Integer: return QStringLiteral("TValueKind::Integer");
    case CellKind::Money: return QStringLiteral("TValueKind::Money");
    case CellKind::String: return QStringLiteral("TValueKind::String");
    }
    return {};
}

QString cellType(const QString& templateType)
{
    if (templateType == QLatin1String("etEditable")) return QStringLiteral("TCellType::Editable");
    if (templateType == QLatin1String("etCalculated")) return QStringLiteral("TCellType::Calculated");
    return QStringLiteral("TCellType::Const");
}

bool isAmount(CellKind kind)
{
    return kind == CellKind::Float || kind == CellKind::Money;
}

} // namespace

QByteArray writeCellHeader(const Form& form, const QString& sourceName)
{
    QList<const Item*> cells;
    for (const Page& page : form.pages)
        for (const Band& band : page.bands)
            for (const Row& row : band.rows)
                for (const Item& item : row.items)
                    if (item.kind == ItemKind::Cell)
                        cells << &item;

    QStringList s;
    s << QStringLiteral("// The cells of the ") + form.displayName + QStringLiteral(" template (") + form.code
             + QStringLiteral("), generated from ") + sourceName + QStringLiteral(" by zen_formgen.");
    s << QStringLiteral("// Do not edit: change the description.");
    s << QStringLiteral("#pragma once");
    s << QStringLiteral("#include \"CellFacts.h\"") << QString();
    s << QStringLiteral("namespace cells::") + form.code + QStringLiteral(" {") << QString();
    for (const Item* c : cells)
        s << QStringLiteral("inline constexpr TCellName ") + c->cellName + u'{' + utf16Literal(c->cellName)
                 + QStringLiteral("};");
    s << QString();
    if (cells.isEmpty()) {
        s << QStringLiteral("constexpr std::span<const TCellFact> CellFacts()");
        s << QStringLiteral("{") << QStringLiteral("    return {};") << QStringLiteral("}") << QString();
    } else {
        s << QStringLiteral("namespace detail {");
        s << QStringLiteral("// name, kind, type, decimals, number, min0, mask, radio group");
        s << QStringLiteral("inline constexpr TCellFact facts[] = {");
        for (const Item* c : cells) {
            const QStringList fields{c->cellName,
                                     valueKind(c->cellKind),
                                     cellType(c->cellType),
                                     QString::number(isAmount(c->cellKind) ? c->decimals : -1),
                                     QString::number(c->number),
                                     c->minZero ? QStringLiteral("true") : QStringLiteral("false"),
                                     utf16Literal(c->mask),
                                     QString::number(c->radioGroup)};
            s << QStringLiteral("    {") + fields.join(QStringLiteral(", ")) + QStringLiteral("},");
        }
        s << QStringLiteral("};") << QStringLiteral("} // namespace detail") << QString();
        s << QStringLiteral("// Every cell of the template in the order of the form (its tab order).");
        s << QStringLiteral("constexpr std::span<const TCellFact> CellFacts()");
        s << QStringLiteral("{") << QStringLiteral("    return detail::facts;") << QStringLiteral("}") << QString();
    }
    s << QStringLiteral("} // namespace cells::") + form.code;
    return (s.join(u'\n') + u'\n').toUtf8();
}

} // namespace zen::formgen
