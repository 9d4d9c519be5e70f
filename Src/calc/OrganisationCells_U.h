#pragma once
// The 1 % organisation cells of the statements that name one without
// computing a tax (PIT-OP, PIT-WZ): the installation's defaults put into a
// new form once, the cells locked or unlocked by the installation's options,
// the goal kept in step with the chosen organisation, and a missing or dummy
// organisation cleared before printing.
#include "CellFacts.h"

class TQvrReport;
class TQvrCustomCell;

struct TOrganisationCells {
    cells::TCellName Krs;
    cells::TCellName Goal;
    cells::TCellName Consent;
};

// Whether the form has yet to get its one-time values in the open set
// (false for a report outside any set).
bool NeedsInitialValues(const TQvrReport& report);
// Records that the form got its one-time values.
void MarkInitialValuesGiven(const TQvrReport& report);
// The installation's default organisation, consent and goal (with its
// phrase) written into a new form of the active declarations.
void ApplyOrganisationDefaults(TQvrReport& report, const TOrganisationCells& cells);
// On every load: the KRS and goal cells made constant or editable by the
// options, the goal filled from the list of organisations and the KRS cell
// highlighted while the rotation proposes it.
void ApplyOrganisationCellSettings(TQvrReport& report, const TOrganisationCells& cells);
// After an edit of the KRS cell, the goal the installation pairs with it.
void RefreshOrganisationGoal(TQvrReport& report, const TOrganisationCells& cells, TQvrCustomCell* edited);
// Before printing: no organisation (or the dummy "0000000000") prints no
// KRS, no goal and no consent; the highlight is taken off.
void PrepareOrganisationForPrint(TQvrReport& report, const TOrganisationCells& cells);
