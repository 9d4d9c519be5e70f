/*
 * Registers CFR-1 with the base calculator's behaviour unchanged.
 */
#include "QvrCalcDataCFR1_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::CFR1, TQvrCalcDataCFR1);
