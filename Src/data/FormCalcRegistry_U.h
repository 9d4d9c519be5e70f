#pragma once
// Which calculation class serves which form kind. The data layer only keeps
// the table; every calculation class registers itself from its own unit when
// the program starts, so this library never links the engines.
#include "FormKinds_U.h"

#include <QString>
#include <vector>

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

// A calculation class as registered for a form kind.
struct TFormCalcClassInfo {
    TFormKind Kind = FormKind::None;
    QString ClassName;
    TFormCalcBinder Bind = nullptr;
};

// Registers the calculation class of a kind under its class name.
void RegisterFormCalcClass(TFormKind kind, const QString& className, TFormCalcBinder binder);
// Takes back every registration of a kind.
void UnregisterFormCalcClass(TFormKind kind);
// Every registration, in the order they were made.
const std::vector<TFormCalcClassInfo>& FormCalcClasses();

// The calculation class of a form or annex kind: the first one registered
// for it, or nullptr when there is none or the kind's row names none (PIT/UZ,
// and any value outside the table).
TFormCalcBinder GetFormCalcClass(TFormKind kind);
TFormCalcBinder GetAnnexCalcClass(TFormKind kind);
