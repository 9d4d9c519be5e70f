#pragma once
// What the annex builders of the business returns share: the prefix an
// annex takes under its main return, and the subject of an annex that names
// its person by the tax identifier alone.
#include "FormKinds_U.h"
#include "U_EDeklaracje.h"

class TQvrReport;

// The kind of the annex report's main return (FormKind::None without one).
TFormKind AnnexParentKind(const TQvrReport* annex);

// The prefix of the annex's elements under its main return (from the main
// return's row, "zb36"); empty when the main return does not carry the kind.
QString AnnexPrefix(const TQvrReport* annex, TFormKind annexKind);

// Podmiot1 of an annex, holding the person's identification straight under
// it: etd:NIP (dashes removed), the first name and surname cut to the shared
// types' lengths, and the birth date.
void WriteAnnexSubjectByNip(TEDeklaracja& builder, zen::xml::XmlElement root, const QString& elementPrefix,
                            const TOsobaDane& person);
