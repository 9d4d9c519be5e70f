#include "CalcHost_U.h"

#include "KreatorDane_U.h"

namespace {
TMainWindowServices* g_main = nullptr;
TWizardHostServices* g_host = nullptr;

} // namespace

TMainWindowServices& MainWindowServices()
{
    static TMainWindowServices defaults;
    return g_main ? *g_main : defaults;
}

void SetMainWindowServices(TMainWindowServices* services) { g_main = services; }

TWizardHostServices* WizardHostServices() { return g_host; }

void SetWizardHostServices(TWizardHostServices* host) { g_host = host; }

std::uint8_t WizardHostMode(TKreatorDane* set)
{
    if (g_host)
        return g_host->GetMode();
    return set ? set->GetMethod() : 0;
}
