#pragma once
// The kind of value a form cell holds, which decides how its value is read,
// stored and edited. The generated cell facts of the carried forms
// (CellFacts.h) use this same type.
#include <QtGlobal>

enum class TQvrValueKind : quint8 {
    Footer = 0, // a page footer: no value
    CheckBox = 1,
    Date = 2,
    Float = 3,
    Integer = 4,
    Money = 5,
    String = 6,
};
