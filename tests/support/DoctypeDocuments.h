#pragma once
// Documents whose document type declaration would take a parser that
// declares entities minutes or gigabytes, or make it read outside files; every
// entry of the program refuses them at the declaration. Their root is named
// by the caller, so that each reaches the entry's own checks only through
// its declaration.
#include <QByteArray>
#include <QList>
#include <QString>

namespace zen::test {

struct DoctypeDocument {
    const char* what;
    QByteArray xml;
};

inline QList<DoctypeDocument> DoctypeDocuments(const QByteArray& root = "r")
{
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 12; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">\n")
                      .arg(i)
                      .arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10))
                      .toUtf8();
    laughs += "]>\n<" + root + " a=\"&lol12;\">&lol12;</" + root + ">";
    const QByteArray quadratic = "<!DOCTYPE " + root + " [<!ENTITY a \"" + QByteArray(50'000, 'a') + "\">]><" + root
        + ">" + QByteArray("&a;").repeated(20'000) + "</" + root + ">";
    return {
        { "billion laughs", laughs },
        { "quadratic blow-up", quadratic },
        { "external entity",
          "<!DOCTYPE " + root + " [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><" + root + ">&x;</" + root + ">" },
        { "external DTD", "<?xml version=\"1.0\"?><!DOCTYPE " + root + " SYSTEM \"http://127.0.0.1:9/r.dtd\"><" + root + "/>" },
        { "empty internal subset", "<!DOCTYPE " + root + " []><" + root + "/>" },
        { "parameter entity",
          "<!DOCTYPE " + root + " [<!ENTITY % p \"<!ENTITY q 'x'>\"> %p;]><" + root + ">&q;</" + root + ">" },
    };
}

} // namespace zen::test
