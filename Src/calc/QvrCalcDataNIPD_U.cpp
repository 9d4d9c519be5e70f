/*
 * Registers the NIP-D form kind with TQvrCalcDataNIPD.
 */
#include "QvrCalcDataNIPD_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::NIPD, TQvrCalcDataNIPD);
