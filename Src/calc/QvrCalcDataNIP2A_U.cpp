/*
 * Registers the NIP-2A form kind with TQvrCalcDataNIP2A.
 */
#include "QvrCalcDataNIP2A_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIP2A, TQvrCalcDataNIP2A);
