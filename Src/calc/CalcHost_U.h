#pragma once
// What the calculation classes need of the program around them: the
// installation's options and the open set's state, and the wizard host's fill
// method. The application registers its own; a calculation without any works
// on the defaults.
#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The options and the open set's state in one object, as the calculation
// classes read them. The application owns the one of a run, and its program
// services (TProgramServices) hand out the same two parts.
class TMainWindowServices : public TOpcjeProgramu, public TOpenSetState {};

// The registered options and state, or a default instance with the default
// options while none are registered.
TMainWindowServices& MainWindowServices();
void SetMainWindowServices(TMainWindowServices* services);

// The wizard host's part.
class TWizardHostServices {
public:
    virtual ~TWizardHostServices() = default;
    // The fill method of the host's data tree; 0 when it has none.
    virtual std::uint8_t GetMode() const = 0;
};

// The registered wizard host, or nullptr.
TWizardHostServices* WizardHostServices();
void SetWizardHostServices(TWizardHostServices* host);
// The host's fill method. Without a host window (tests, the bulk import's
// machinery) the fill method of `set`, the set being computed, stands in,
// since the host's data tree is that set; 0 without either.
class TKreatorDane;
std::uint8_t WizardHostMode(TKreatorDane* set);
