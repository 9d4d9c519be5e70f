#include "DataUi_U.h"

TDataUiHooks& DataUi()
{
    static TDataUiHooks hooks;
    return hooks;
}
