#pragma once
// Base of the calculation classes. A calculation class is never instantiated
// and keeps no state: its five operations are static and are bound to a form
// report's events by BindCalcClass when the form list creates the report. A
// derived class hides the operations it changes; binding through the derived
// class picks them up.
#include "FormCalcRegistry_U.h"

#include <QString>

class TQvrReport;
class TQvrCustomCell;
class TKreatorDane;
class TOpcjeProgramu;

struct TQvrCalcDataBaza {
    static void Print(TQvrReport& report);
    static void CalcData(TQvrReport& report, TQvrCustomCell* cell);
    static void CalcDataExtended(TQvrReport& report, TQvrCustomCell* cell);
    // Sets the editable cells from the form's node of the data tree.
    static void LoadData(TQvrReport& report);
    // Writes the editable cells into the form's node of the data tree.
    static void SaveData(TQvrReport& report);

    // Name of the data-tree node of a form: for an annex the key of its main
    // form and "_zal_", then report name, person and annex number, with every
    // character outside 0-9, A-Z, a-z replaced by "_" (PIT_37_1_0,
    // PIT_37_1_0_zal_PIT_O_2_0). The short key leaves out the main form.
    static QString GetFormKey(const TQvrReport& report, bool withoutMainForm);
};

// The set a form belongs to (for an annex, its main form's), or nullptr for
// a report outside any set. The calculation classes read the set's global
// values and form nodes through it.
TKreatorDane* CalcStore(const TQvrReport& report);
// The form editor of that set, or nullptr; asked for the report it shows.
IFormPreview* CalcPreview(const TQvrReport& report);
// The installation's options as the services of that set hold them; the
// default options for a report outside any set.
const TOpcjeProgramu& CalcOptions(const TQvrReport& report);

// Binds the operations of calculation class C to the report's events.
template <class C>
void BindCalcClass(TQvrReport& report);

// Registers a calculation class for its form kind when the program starts.
// Each class does so in its own unit, at namespace scope:
//   ZEN_REGISTER_CALC_CLASS(FormKind::PIT37, TQvrCalcDataPIT37);
// The kind's row names the class (TFormKindInfo::CalcClass).
struct TCalcClassRegistrar {
    TCalcClassRegistrar(TFormKind kind, const char* className, TFormCalcBinder binder)
    {
        RegisterFormCalcClass(kind, QString::fromLatin1(className), binder);
    }
};
#define ZEN_REGISTER_CALC_CLASS(kind, Class) \
    static const TCalcClassRegistrar zenCalcClassRegistrar##Class((kind), #Class, &BindCalcClass<Class>)

#include "QvrCalcDataBaza_U.inl"
