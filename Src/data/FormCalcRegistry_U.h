#pragma once
// Which calculation class serves which form kind, and the two references
// through which the calculation classes reach the open set. The data layer
// only keeps the table; the calculation library fills it at start
// (RegisterCalcClasses), so this library never links the engines.
#include "FormKinds_U.h"

class TQvrReport;
class TKreatorDane;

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

// The calculation class of a form or annex kind, or nullptr. Both also point
// the current references at the given store and editor, whatever the kind.
TFormCalcBinder GetFormCalcClass(TFormKind kind, TKreatorDane* store, IFormPreview* preview);
TFormCalcBinder GetAnnexCalcClass(TFormKind kind, TKreatorDane* store, IFormPreview* preview);

// The data tree and the form editor of the set whose forms were added last.
// Not owning; overwritten by every add and never cleared.
extern TKreatorDane* CurrentCalcStore;
extern IFormPreview* CurrentCalcPreview;
