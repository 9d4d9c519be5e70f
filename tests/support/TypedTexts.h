#pragma once
// Texts a user may type or paste, for the tests that put them into sets,
// cells and e-declarations: those XML 1.0 cannot carry (each is refused at
// entry with a message) and those it carries that need care (each must open
// again equal).
#include "XmlText.h"

#include <QList>
#include <QString>

namespace zen::test {

struct TypedText {
    const char* what;
    QString text;
};

inline QList<TypedText> RefusedTexts()
{
    const auto with = [](char16_t c) { return QStringLiteral("Jan") + QChar(c) + QStringLiteral("Kowalski"); };
    return {
        { "NUL", with(0x0000) },
        { "U+0001", with(0x0001) },
        { "U+000B", with(0x000B) },
        { "U+001F", with(0x001F) },
        { "U+FFFE", with(0xFFFE) },
        { "lone surrogate", with(0xD800) },
        { "one character too long", QString(zen::xml::MaxTextLength + 1, QLatin1Char('a')) },
        { "20 MB", QString(20'000'000, QLatin1Char('x')) },
    };
}

inline QList<TypedText> KeptTexts()
{
    return {
        { "Polish letters", QStringLiteral("Zażółć gęślą jaźń ŻÓŁĆ") },
        { "tab and line breaks", QStringLiteral("a\tb\nc\r\nd") },
        { "markup characters", QStringLiteral("<a href=\"x\">&amp;</a> ]]>") },
        { "emoji", QStringLiteral("😀 ok") },
        { "DEL, NEL, private use, U+FFFD", QString(QChar(0x7F)) + QChar(0x85) + QChar(0xE000) + QChar(0xFFFD) },
        { "blanks around", QStringLiteral("  x  ") },
        { "the longest allowed", QString(zen::xml::MaxTextLength, QChar(0x17C)) },
    };
}

} // namespace zen::test
