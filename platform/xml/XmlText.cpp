/*
 * Checks whether a text can be stored in an XML 1.0 document, turns a found fault into a Polish
 * message, strips the characters XML cannot carry, and throws for a text that fails the check.
 * CheckText reads the UTF-16 units once, joining each surrogate pair into one code point before
 * testing it with IsXmlCharacter. RequireStorableText joins CheckText to TextFaultMessage for the
 * writers.
 */
#include "XmlText.h"

#include <QLocale>

namespace zen::xml {

TextFault CheckText(QStringView text)
{
    TextFault fault;
    // The length test comes first, so an overlong text reports Length even when it also holds a
    // bad character, and its characters are never scanned.
    if (text.size() > MaxTextLength) {
        fault.kind = TextFault::Kind::Length;
        fault.length = text.size();
        return fault;
    }
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    for (const char16_t* p = begin; p < end; ++p) {
        const char16_t c = *p;
        // The common case first: printable characters of the Basic Multilingual Plane.
        if (c >= 0x20 && c < 0xD800)
            continue;
        char32_t code = c;
        // Only a high surrogate followed by a low one is joined, and p then skips the low unit;
        // e.g. D83D DE00 becomes U+1F600. A low surrogate first, or a high one as the last unit,
        // stays a lone surrogate code.
        if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
            code = QChar::surrogateToUcs4(c, p[1]);
            ++p;
        }
        // A surrogate left here is half of a pair.
        if (QChar::isSurrogate(code) || !IsXmlCharacter(code)) {
            fault.kind = TextFault::Kind::Character;
            fault.character = code;
            fault.position = p - begin;
            fault.length = text.size();
            return fault;
        }
    }
    return fault;
}

QString TextFaultMessage(const TextFault& fault)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    switch (fault.kind) {
    case TextFault::Kind::None:
        return {};
    case TextFault::Kind::Character:
        return QStringLiteral("Tekst zawiera niedozwolony znak (kod U+%1 na pozycji %2) i nie może zostać zapisany. "
                              "Usuń ten znak z tekstu.")
            .arg(QString::number(uint(fault.character), 16).toUpper().rightJustified(4, QLatin1Char('0')))
            .arg(fault.position + 1);
    case TextFault::Kind::Length:
        return QStringLiteral("Tekst jest za długi i nie może zostać zapisany (%1 znaków, dopuszczalne najwyżej %2).")
            .arg(polish.toString(fault.length), polish.toString(MaxTextLength));
    }
    return {};
}

QString WithoutNonXmlCharacters(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const char16_t* const end = text.utf16() + text.size();
    for (const char16_t* p = text.utf16(); p < end; ++p) {
        const char16_t c = *p;
        if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
            out.append(QChar(c)).append(QChar(p[1]));
            ++p;
        } else if (!QChar::isSurrogate(c) && IsXmlCharacter(c)) {
            out.append(QChar(c));
        }
    }
    return out;
}

XmlTextError::XmlTextError(const QString& message) : std::invalid_argument(message.toStdString()), m_message(message) {}

void RequireStorableText(QStringView text)
{
    const TextFault fault = CheckText(text);
    if (fault)
        throw XmlTextError(TextFaultMessage(fault));
}

} // namespace zen::xml
