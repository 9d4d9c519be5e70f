#include "FormCalcRegistry_U.h"

#include <array>

namespace {
std::array<TFormCalcBinder, FormKindCount>& binders()
{
    static std::array<TFormCalcBinder, FormKindCount> table {};
    return table;
}

TFormCalcBinder lookUp(TFormKind kind)
{
    if (kind == FormKind::None || kind == FormKind::PITUZ || kind >= FormKindCount)
        return nullptr;
    return binders()[kind];
}
} // namespace

void RegisterFormCalcBinder(TFormKind kind, TFormCalcBinder binder)
{
    if (kind < FormKindCount)
        binders()[kind] = binder;
}

TFormCalcBinder GetFormCalcClass(TFormKind kind) { return lookUp(kind); }

TFormCalcBinder GetAnnexCalcClass(TFormKind kind) { return lookUp(kind); }
