#pragma once
// Which calculation class serves which form kind. The data layer only keeps
// the table; the calculation library fills it at start (RegisterCalcClasses),
// so this library never links the engines.
#include "FormKinds_U.h"

class TQvrReport;

// What the calculation classes need of the form editor: the report it shows.
// The editor window implements it; without a window nothing is shown.
class IFormPreview {
public:
    virtual ~IFormPreview() = default;
    virtual TQvrReport* QvrReport() const = 0;
};

// Binds the five operations of a calculation class to a report's events.
using TFormCalcBinder = void (*)(TQvrReport& report);

// Registers (or with nullptr removes) the calculation class of a kind.
void RegisterFormCalcBinder(TFormKind kind, TFormCalcBinder binder);

// The calculation class of a form or annex kind, or nullptr (PIT/UZ has
// none, nor has a kind outside the table).
TFormCalcBinder GetFormCalcClass(TFormKind kind);
TFormCalcBinder GetAnnexCalcClass(TFormKind kind);
