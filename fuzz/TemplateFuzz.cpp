// Form templates (the text of a form report): whatever loads gives every
// cell's texts and values, and saves to a text that loads again equal.
#include "FuzzSupport.h"
#include "QvrCell.h"
#include "QvrReport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::fuzz::StartApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TQvrReport report;
    try {
        report.SetScript(zen::fuzz::Bytes(data, size));
    } catch (const EfrxError&) {
        return 0;
    }
    for (TQvrCustomCell* cell : report.CellList()) {
        cell->GetValueText();
        cell->GetDisplayText();
        cell->GetRestrictedValueText();
        // A value of another kind is refused by a cast error, as designed.
        try {
            cell->GetValueAsString();
            cell->GetValueAsFloat();
            cell->GetValueAsInteger();
            cell->GetValueAsDate();
        } catch (const std::exception&) {
        }
    }
    const QString saved = report.SaveScript();
    TQvrReport again;
    try {
        again.SetScript(saved);
    } catch (const EfrxError& e) {
        zen::fuzz::Broken("a saved template loads again", e.Message());
    }
    zen::fuzz::Require(again.SaveScript() == saved, "a saved template loads again equal");
    return 0;
}
