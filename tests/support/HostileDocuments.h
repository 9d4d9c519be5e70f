#pragma once
// Documents within the size of an ordinary answer whose shape would keep a
// parser busy for minutes or grow a tree many times their size: one element
// of hundreds of thousands of attributes (libxml2 compares each with all
// before it), elements nested a hundred thousand deep, millions of elements,
// a text of millions of characters. Every reader of outside documents refuses
// them before it builds anything. The root is named by the caller.
#include <QByteArray>
#include <QList>

namespace zen::test {

struct HostileDocument {
    const char* what;
    QByteArray xml;
    // A part of the Polish refusal every reader gives for it.
    const char* refusal;
};

// The attributes a0="" a1="" ... of one start tag: some 4 MB for the
// count that kept the program busy for half an hour.
inline QByteArray ManyAttributes(int count = 340'000)
{
    QByteArray out;
    out.reserve(qsizetype(count) * 12);
    for (int i = 0; i < count; ++i)
        out += " a" + QByteArray::number(i) + "=\"\"";
    return out;
}

inline QList<HostileDocument> HostileDocuments(const QByteArray& root = "r")
{
    const QByteArray open = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + ">";
    const QByteArray close = "</" + root + ">";
    constexpr int deep = 100'000;
    return {
        { "many attributes", open + "<e" + ManyAttributes() + "/>" + close, "atrybutach" },
        { "deep nesting", open + QByteArray("<e>").repeated(deep) + QByteArray("</e>").repeated(deep) + close,
          "zagnieżdżone" },
        { "many elements", open + QByteArray("<e/>").repeated(5'000'000) + close, "elementów" },
        { "long text", open + "<e>" + QByteArray(3'500'000, 'x') + "</e>" + close, "tekst dłuższy" },
        { "long attribute", open + "<e a=\"" + QByteArray(3'500'000, 'x') + "\"/>" + close, "tekst dłuższy" },
    };
}

} // namespace zen::test
