#pragma once
// Documents with a document type declaration are refused by every parser of
// this layer, before anything in the declaration is read. The program's
// documents never carry one, and it is what entity amplification ("billion
// laughs") and external entities need: an entity can only be declared there.
#include <QString>

namespace zen::xml::doctype {

inline QString RefusalMessage(int line)
{
    return QStringLiteral("Dokument zawiera deklarację typu dokumentu (DOCTYPE, wiersz %1); "
                          "program nie przyjmuje takich dokumentów.")
        .arg(line);
}

} // namespace zen::xml::doctype
