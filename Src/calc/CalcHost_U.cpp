/*
 * Gives the wizard window's fill method, or else the set's own.
 */
#include "CalcHost_U.h"

#include "KreatorDane_U.h"

TFillMethod WizardHostMode(TKreatorDane& set)
{
    if (const TWizardHostServices* host = set.WizardHost())
        return host->GetMode();
    return set.GetMethod();
}
