#pragma once
// Writes the C++ header of a form's cells, "Cells_<code>.h": in namespace
// cells::<code> one TCellName constant per cell, named exactly like the cell so
// that code using it stays searchable by the name, and CellFacts(), the facts
// of every cell in the order of the form (the types are those of
// resources/templates/CellFacts.h).
#include "FormDescription.h"

#include <QByteArray>

namespace zen::formgen {

// sourceName: the description's file name, mentioned in the header's comment.
QByteArray writeCellHeader(const Form& form, const QString& sourceName);

} // namespace zen::formgen
