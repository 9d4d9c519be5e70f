/*
 * Handles the 1 % organisation cells of a form from the installation's options and the open set's
 * state. NeedsInitialValues and MarkInitialValuesGiven track a form's one-time defaults by its key
 * in the open set's list of initialised forms. ApplyOrganisationDefaults writes the KRS, the
 * consent and the goal. ApplyOrganisationCellSettings sets the cell types and the goal on load,
 * RefreshOrganisationGoal follows edits of the KRS, and PrepareOrganisationForPrint clears a dummy
 * number. Functions that need the store do nothing without one; those that read only options use
 * the default options.
 */
#include "OrganisationCells_U.h"

#include "CalcHelpers_U.h"
#include "KreatorDane_U.h"
#include "OpcjeProgramu_U.h"
#include "ProgramServices_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCalcDataPIT37_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

namespace {

// False for a report outside any set, which keeps the list-driven goal filling off there.
bool activeDeclarations(const TQvrReport& report)
{
    TKreatorDane* store = CalcStore(report);
    return store && store->GetMethod() == TFillMethod::ActiveDeclarations;
}

} // namespace

bool NeedsInitialValues(const TQvrReport& report)
{
    TKreatorDane* store = CalcStore(report);
    return store && !store->Services().OpenSet.InitialisedForms.contains(InitialValuesKey(report));
}

void MarkInitialValuesGiven(const TQvrReport& report)
{
    // Appends without testing for the key, so a second call lists it twice; contains() still
    // answers the same.
    if (TKreatorDane* store = CalcStore(report))
        store->Services().OpenSet.InitialisedForms.append(InitialValuesKey(report));
}

void ApplyOrganisationDefaults(TQvrReport& report, const TOrganisationCells& cells)
{
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TOpcjeProgramu& options = store->Services().Options;
    const TOpenSetState& openSet = store->Services().OpenSet;
    const TCalcForm f(report);
    // The KRS source is chosen in order. Rotation comes first: the configured number when the
    // default is not on the list, otherwise the open set's rotated KRS. Then the new set's random
    // KRS, then a non-blank configured number. Otherwise the cell keeps its value.
    if (options.oppCzyMorowyWyborKRS)
        f.SetText(cells.Krs, options.oppMorowyCzyDomyslnyNieNaLiscie ? options.oppNrKRS : openSet.RotatedKrs);
    else if (options.oppCzyLosowyKRSInicjujacy)
        f.SetText(cells.Krs, openSet.NewSetKrs);
    else if (!options.oppNrKRS.trimmed().isEmpty())
        f.SetText(cells.Krs, options.oppNrKRS);
    if (options.oppCzyZgoda)
        f.SetChecked(cells.Consent, true);
    if (!options.oppCel.trimmed().isEmpty())
        f.SetText(cells.Goal, options.oppCel);
    // This runs after the goal was written, so the phrase goes in front of the new goal. Example:
    // phrase "A" and goal "B" give "A B". With a blank goal option, the phrase goes in front of
    // whatever the cell held.
    if (!options.oppCelFraza.trimmed().isEmpty())
        f.SetText(cells.Goal, options.oppCelFraza + QLatin1Char(' ') + f.Text(cells.Goal));
}

void ApplyOrganisationCellSettings(TQvrReport& report, const TOrganisationCells& cells)
{
    const TOpcjeProgramu& options = CalcOptions(report);
    const TCalcForm f(report);
    const bool oneOrganisation = options.oppRodzajKRS == QLatin1String("jedna");
    // The number stands fixed only when the installation names its one
    // organisation, as in the wizard's 1% step; without one the user types
    // the number of the organisation chosen.
    const bool krsEditableAnyway = options.oppCzyKRSEdytowalnyWracajacyResztaUkryta
                                   || options.oppCzyKRSEdytowalnyWracajacyUpartyResztaUkrytaZKreatorem
                                   || options.oppCzyKRSEdytowalnyWracajacyNieupartyResztaUkrytaZKreatorem;
    // Example: kind "jedna", a configured number and none of the three editable flags give a
    // constant cell. Any one of those flags leaves it editable.
    const bool fixedKrs = oneOrganisation && !options.oppNrKRS.trimmed().isEmpty() && !krsEditableAnyway;
    f.Cell(cells.Krs).SetCellType(fixedKrs ? etConst : etEditable);
    if ((!options.oppCzyMorowyWyborKRS || !options.oppListKRSCzyCeleJakoFrazy)
        && !options.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow && activeDeclarations(report)
        && options.oppCzyListaKRS && !options.oppCzyFrazaDlaWszystkich)
        FillKrsGoalCell(f.Cell(cells.Goal), f.Text(cells.Krs), options);
    // The goal is only fixed for a single organisation with the "staly" goal kind. Otherwise the
    // user can change the goal even after it was filled from the list.
    const bool fixedGoal = options.oppRodzajCel == QLatin1String("staly") && oneOrganisation;
    f.Cell(cells.Goal).SetCellType(fixedGoal ? etConst : etEditable);
    // The highlight stays on until PrepareOrganisationForPrint takes it off on the print copy.
    if (options.oppCzyMorowyWyborKRS)
        SetKrsCellHighlight(f.Cell(cells.Krs), true);
}

void RefreshOrganisationGoal(TQvrReport& report, const TOrganisationCells& cells, TQvrCustomCell* edited)
{
    const TOpcjeProgramu& options = CalcOptions(report);
    // Returns unless the edited cell is the KRS cell, compared case-insensitively by name. A null
    // edited cell also returns.
    if (options.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow || !activeDeclarations(report)
        || !options.oppCzyListaKRS || !edited || edited->Name().compare(cells.Krs.view(), Qt::CaseInsensitive) != 0
        || options.oppCzyFrazaDlaWszystkich)
        return;
    const TCalcForm f(report);
    FillKrsGoalCell(f.Cell(cells.Goal), f.Text(cells.Krs), options);
}

void PrepareOrganisationForPrint(TQvrReport& report, const TOrganisationCells& cells)
{
    const TCalcForm f(report);
    const QString krs = f.Text(cells.Krs);
    // An empty KRS or the ten-zero number clears the goal and unticks the consent too, so nothing
    // of the allocation prints.
    if (krs.isEmpty() || krs == QLatin1String("0000000000")) {
        f.SetText(cells.Krs, QString());
        f.SetText(cells.Goal, QString());
        f.SetChecked(cells.Consent, false);
    }
    if (CalcOptions(report).oppCzyMorowyWyborKRS)
        SetKrsCellHighlight(f.Cell(cells.Krs), false);
}
