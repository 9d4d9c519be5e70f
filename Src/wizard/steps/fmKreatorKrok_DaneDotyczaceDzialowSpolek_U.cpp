/*
 * Builds the partnership branch card on the shared agricultural card, passing its control-name
 * prefix and true; the individual card passes false.
 */
#include "fmKreatorKrok_DaneDotyczaceDzialowSpolek_U.h"

TfmKreatorKrok_DaneDotyczaceDzialowSpolek::TfmKreatorKrok_DaneDotyczaceDzialowSpolek()
    : TDzialRolnyKarta(QStringLiteral("kre_DaneDotyczaceDzialowSpolek_"), true)
{
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneDotyczaceDzialowSpolek);
