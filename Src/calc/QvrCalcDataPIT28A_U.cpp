/*
 * Registers the PIT-28A calculator, which adds no calculation of its own. Each load that finds a
 * calc store writes the declaration year from the global node, then the owner's surname, first
 * name, birth date and identifier, with the identifier cell's caption chosen from that identifier.
 */
#include "QvrCalcDataPIT28A_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT28A.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PIT28A, TQvrCalcDataPIT28A);

using namespace cells::PIT28A;

void TQvrCalcDataPIT28A::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    const TFormOwner owner(report);
    // The year comes from the set's global node; everything else in the header comes from the
    // owner.
    f.SetInt(kom_pit28A_rok, store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(kom_pit28A_nazwisko_podatnik, owner.Text(u"Nazwisko"));
    f.SetText(kom_pit28A_imie_podatnik, owner.Text(u"Imie1"));
    f.SetDate(kom_pit28A_data_ur_podatnik, owner.BirthDate());
    // The caption strikes out NIP or PESEL, whichever the identifier is not.
    const QString id = owner.Identifier();
    TQvrCustomCell& idCell = f.Cell(kom_pit28A_NIP_PESEL_podatnik);
    idCell.SetValueAsString(id);
    idCell.CellText = IdentifierCaption(id, false);
}
