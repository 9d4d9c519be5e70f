#pragma once
// The wizard window's part in the calculations: the fill method of the data
// the window shows, which decides whether a return takes the pre-filled data.
#include <cstdint>

class TKreatorDane;
enum class TFillMethod : std::uint8_t; // KreatorDane_U.h

// The wizard window that shows a set; it gives itself to the set it makes
// (TKreatorDane::SetWizardHost).
class TWizardHostServices {
public:
    virtual ~TWizardHostServices() = default;
    // The fill method of the host's data tree; None when it has none.
    virtual TFillMethod GetMode() const = 0;
};

// The fill method of the wizard window that shows `set`. Without one (tests,
// the bulk import's machinery) the set's own fill method stands in, since the
// window's data tree is that set.
TFillMethod WizardHostMode(TKreatorDane& set);
