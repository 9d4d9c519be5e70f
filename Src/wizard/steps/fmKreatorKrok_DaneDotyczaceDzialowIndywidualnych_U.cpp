/*
 * Builds the individual branch card on the shared agricultural card, passing its control-name
 * prefix and false; the partnership card passes true instead.
 */
#include "fmKreatorKrok_DaneDotyczaceDzialowIndywidualnych_U.h"

TfmKreatorKrok_DaneDotyczaceDzialowIndywidualnych::TfmKreatorKrok_DaneDotyczaceDzialowIndywidualnych()
    : TDzialRolnyKarta(QStringLiteral("kre_DaneDotyczaceDzialowIndywidualnych_"), false)
{
}

ZEN_REGISTER_STEP_CLASS(TfmKreatorKrok_DaneDotyczaceDzialowIndywidualnych);
