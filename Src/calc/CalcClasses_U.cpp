// The calculation class of every form kind this library computes.
#include "QvrCalcDataBaza_U.h"
#include "QvrCalcDataPIT37_U.h"
#include "QvrCalcDataPITD_U.h"
#include "QvrCalcDataPITO_U.h"

void RegisterCalcClasses()
{
    RegisterFormCalcBinder(FormKind::PIT37, &BindCalcClass<TQvrCalcDataPIT37>);
    RegisterFormCalcBinder(FormKind::PITD, &BindCalcClass<TQvrCalcDataPITD>);
    RegisterFormCalcBinder(FormKind::PITO, &BindCalcClass<TQvrCalcDataPITO>);
}
