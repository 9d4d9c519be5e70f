#pragma once
// What a text must be to be kept in a document the program reads back.
// XML 1.0 carries neither NUL nor most other control characters, nor U+FFFE,
// U+FFFF or half of a surrogate pair, not even as character references; and
// the parser refuses one text longer than its limit. A file holding either is
// written without complaint and can never be opened again. So the writers of
// this layer refuse such a text (XmlTextError) and leave the document as it
// was; the places where the user types text check it first (CheckText) and
// show TextFaultMessage, so that nothing typed is lost at the next opening.
#include <QString>
#include <QStringView>
#include <stdexcept>

namespace zen::xml {

// The most characters (UTF-16 units) one text or attribute value may hold.
// Even with every character escaped ("&quot;") and encoded as UTF-8 such a
// text stays well below libxml2's limit of ten million bytes for one text.
inline constexpr qsizetype MaxTextLength = 1'000'000;

// Whether XML 1.0 can carry the character (the production Char).
constexpr bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

struct TextFault {
    enum class Kind { None, Character, Length };
    Kind kind = Kind::None;
    // Character: the first one XML cannot carry (a lone surrogate is given
    // as its own code) and its place, counted in UTF-16 units from 0.
    // Length: the length of the text.
    char32_t character = 0;
    qsizetype position = -1;
    qsizetype length = 0;
    explicit operator bool() const { return kind != Kind::None; }
};

// The fault that keeps a text out of a document; an empty fault when there is none.
TextFault CheckText(QStringView text);
// The Polish text to show for a fault.
QString TextFaultMessage(const TextFault& fault);
// The text without the characters XML 1.0 cannot carry (the length is not checked).
QString WithoutNonXmlCharacters(QStringView text);

// Thrown by the writers for a text that CheckText refuses, or for an element
// name that is not an XML name; what() and message() hold the Polish text.
class XmlTextError : public std::invalid_argument {
public:
    explicit XmlTextError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Throws XmlTextError when CheckText refuses the text.
void RequireStorableText(QStringView text);

} // namespace zen::xml
