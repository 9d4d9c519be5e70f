/*
 * Fills a PIT-OP from the store's global node on each load and keeps its organisation cells in
 * step. LoadData writes the year, the tax office and one person's identifier, names and birth
 * date, with that person chosen by report.Person. CalcData and Print call the base first and then
 * the organisation helpers. All three share the Organisation cells, and the organisation defaults
 * go in only while NeedsInitialValues holds.
 */
#include "QvrCalcDataPITOP_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PITOP.h"
#include "KreatorDane_U.h"
#include "OrganisationCells_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITOP, TQvrCalcDataPITOP);

namespace {

using namespace cells::PITOP;

constexpr TOrganisationCells Organisation = { kom_pitOP_krs, kom_pitOP_cel, cb_pitOP_zgoda };

} // namespace

void TQvrCalcDataPITOP::Print(TQvrReport& report)
{
    TQvrCalcDataBaza::Print(report);
    PrepareOrganisationForPrint(report, Organisation);
}

void TQvrCalcDataPITOP::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    RefreshOrganisationGoal(report, Organisation, cell);
}

void TQvrCalcDataPITOP::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // Without a store only the base load runs, and no cell is filled.
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    f.SetInt(kom_pitOP_rok, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(kom_pitOP_urzad, global.GetString(QStringLiteral("urzad_skarbowy")));

    // The statement is the taxpayer's or the spouse's own; either way the
    // form calls its person the taxpayer.
    const QString prefix = report.Person == 1 ? QStringLiteral("pod_") : QStringLiteral("mal_");
    // Person 1 reads the pod_ keys. Any other value, e.g. 2, reads mal_PESEL_NIP and the other
    // mal_ keys.
    const QString identifier = global.GetString(prefix + QStringLiteral("PESEL_NIP"));
    f.SetText(kom_pitOP_NIP_PESEL_podatnik, identifier);
    f.Cell(kom_pitOP_NIP_PESEL_podatnik).CellText = IdentifierCaption(identifier, false);
    f.SetText(kom_pitOP_nazwisko_podatnik, global.GetString(prefix + QStringLiteral("Nazwisko")));
    f.SetText(kom_pitOP_imie_podatnik, global.GetString(prefix + QStringLiteral("Imie1")));
    f.SetDate(kom_pitOP_data_ur_podatnik, DateTimeToSerial(global.GetDate(prefix + QStringLiteral("dataur"))));

    if (NeedsInitialValues(report)) {
        if (store->GetMethod() == TFillMethod::ActiveDeclarations)
            ApplyOrganisationDefaults(report, Organisation);
        MarkInitialValuesGiven(report);
        SaveData(report);
    }
    // Runs on every load, after any defaults.
    ApplyOrganisationCellSettings(report, Organisation);
}
