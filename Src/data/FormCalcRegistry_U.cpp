/*
 * Keeps the calculation-class registrations in one function-local list. Registering appends, and
 * unregistering removes every entry of a kind. The form and annex lookups share one search that
 * first checks the kind's table row.
 */
#include "FormCalcRegistry_U.h"

#include <algorithm>

namespace {
std::vector<TFormCalcClassInfo>& registrations()
{
    // A function-local static is built on first use, so registrations made from other units'
    // static initialisers find the list ready, whatever order those units start in.
    static std::vector<TFormCalcClassInfo> list;
    return list;
}

TFormCalcBinder lookUp(TFormKind kind)
{
    // A kind whose row names no calculation class gets nullptr even if a binder was registered for
    // it. Otherwise the earliest registration of the kind wins over any later duplicates.
    if (FormKindInfo(kind).CalcClass.isEmpty())
        return nullptr;
    for (const TFormCalcClassInfo& entry : registrations()) {
        if (entry.Kind == kind)
            return entry.Bind;
    }
    return nullptr;
}
} // namespace

void RegisterFormCalcClass(TFormKind kind, const QString& className, TFormCalcBinder binder)
{
    registrations().push_back({ kind, className, binder });
}

void UnregisterFormCalcClass(TFormKind kind)
{
    std::vector<TFormCalcClassInfo>& list = registrations();
    list.erase(std::remove_if(list.begin(), list.end(), [kind](const TFormCalcClassInfo& e) { return e.Kind == kind; }),
               list.end());
}

const std::vector<TFormCalcClassInfo>& FormCalcClasses() { return registrations(); }

TFormCalcBinder GetFormCalcClass(TFormKind kind) { return lookUp(kind); }

TFormCalcBinder GetAnnexCalcClass(TFormKind kind) { return lookUp(kind); }
