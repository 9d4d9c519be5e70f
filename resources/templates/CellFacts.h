#pragma once
// The cells of the carried templates as the program knows them at compile time.
// For every form the build writes "Cells_<code>.h" (namespace cells::<code>) from
// the form's description: one constant per cell, named exactly like the cell, and
// the table of the cells' facts. The description is the only place these facts
// are written; the templates are generated from the same description.
//
//   #include "Cells_PIT37.h"
//   report->FindCell(cells::PIT37::kom_pit37_rok);
//   const cells::TCellFact* fact = cells::FindCellFact(code, cellName);
#include "QvrValueKind.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <span>

namespace cells {

// A cell name fixed at compile time. It is a constant (usable in constant
// tables and during static initialisation) and becomes a QString that refers
// to its characters instead of copying them.
class TCellName {
public:
    template <std::size_t N>
    constexpr TCellName(const char16_t (&name)[N]) : m_text(name), m_size(qsizetype(N - 1))
    {
    }

    constexpr QStringView view() const { return QStringView(m_text, m_size); }
    QString toString() const { return QString::fromRawData(reinterpret_cast<const QChar*>(m_text), m_size); }
    operator QString() const { return toString(); }

private:
    const char16_t* m_text;
    qsizetype m_size;
};

// Value kinds: the report's own, so that a fact and a loaded cell compare
// directly (a fact is never of the kind Footer).
using TValueKind = TQvrValueKind;

// Cell types, numbered as TQvrCellType (etConst, etEditable, etCalculated).
enum class TCellType : quint8 { Const = 0, Editable = 1, Calculated = 2 };

struct TCellFact {
    TCellName name;
    TValueKind kind;
    TCellType type;
    int decimals;      // of float and money cells; -1 for the others
    // The position number printed beside the box, which the e-declaration
    // writes as P_<number>. A check box carries the number of its choice within
    // its position instead.
    int number;
    bool minZero;      // values below 0 are raised to 0
    QStringView mask;  // the form editor's input mask of a text cell; empty for none
    int radioGroup;    // check boxes of one group exclude each other; 0 for none
};

// The facts of every cell of a carried template, in the order of the form (the
// cells' tab order); empty for a template code the program does not carry.
std::span<const TCellFact> CellFacts(const QString& templateCode);

// The facts of a cell of a carried template (cell names ignore the case of
// ASCII letters, as the report's look-up does); nullptr when there is none.
const TCellFact* FindCellFact(const QString& templateCode, const QString& cellName);

} // namespace cells
