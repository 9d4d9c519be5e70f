/*
 * Gives the services' UI hooks, or a shared static empty set when there are no services.
 */
#include "DataUi_U.h"

#include "ProgramServices_U.h"

TDataUiHooks& DataUi()
{
    if (TProgramServices* services = ProgramServices())
        return services->DataUiHooks;
    static TDataUiHooks hooks;
    return hooks;
}
