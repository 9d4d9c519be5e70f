#include "FormCalcRegistry_U.h"

#include <array>

TKreatorDane* CurrentCalcStore = nullptr;
IFormPreview* CurrentCalcPreview = nullptr;

namespace {
std::array<TFormCalcBinder, FormKindCount>& binders()
{
    static std::array<TFormCalcBinder, FormKindCount> table {};
    return table;
}

TFormCalcBinder lookUp(TFormKind kind, TKreatorDane* store, IFormPreview* preview)
{
    CurrentCalcStore = store;
    CurrentCalcPreview = preview;
    // PIT/UZ has no calculation; neither has a kind outside the table.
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

TFormCalcBinder GetFormCalcClass(TFormKind kind, TKreatorDane* store, IFormPreview* preview)
{
    return lookUp(kind, store, preview);
}

TFormCalcBinder GetAnnexCalcClass(TFormKind kind, TKreatorDane* store, IFormPreview* preview)
{
    return lookUp(kind, store, preview);
}
