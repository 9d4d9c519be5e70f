#include "QvrCalcDataPITBR_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITBR, TQvrCalcDataPITBR);

namespace {

using namespace cells::PITBR;

const TAnnexIdentityCells& Identity = PitBrIdentity;

// Holds a claimed amount to a limit: the cell keeps what the user entered and
// reads back at most the limit. Done in a whole pass and when the cell itself
// was edited; every recalculation ends with a whole pass.
void cap(const TCalcForm& f, TQvrCustomCell* edited, const cells::TCellName& name, double limit)
{
    if (edited && edited->Name().compare(name, Qt::CaseInsensitive) != 0)
        return;
    TQvrCustomCell& target = f.Cell(name);
    CapDeductionGroup(target, { &target }, target.GetRealAsFloat(), 1000000000, limit, true);
}

} // namespace

void TQvrCalcDataPITBR::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };

    f.SetInt(kom_pitBR_ile_zalocznikow, CountOwnKind(report));

    f.Set(kom_pitBR_koszty_kwa_razem, v(kom_pitBR_koszty_kwa_26eust2pkt2) + v(kom_pitBR_koszty_kwa_26eust2pkt3)
                                          + v(kom_pitBR_koszty_kwa_26eust2pkt4) + v(kom_pitBR_koszty_kwa_26eust3));
    // A micro, small or medium entrepreneur deducts half of the costs, any
    // other taxpayer none of the patent costs and 30 % of the others.
    const bool smallBusiness = f.Checked(kom_pitbr_micro_1);
    const double qualified = v(kom_pitBR_koszty_kwa_razem);
    cap(f, cell, kom_pitBR_koszty_kwa_26eus7pkt1, 0.5 * v(kom_pitBR_koszty_kwa_26eust2pkt1));
    cap(f, cell, kom_pitBR_koszty_kwa_26eust7pkt1, smallBusiness ? 0.5 * qualified : 0);
    cap(f, cell, kom_pitBR_koszty_kwa_do_odliczenia, qualified * (smallBusiness ? 0.5 : 0.3));

    f.Set(kom_pitBR_koszty_kwa_lacznakwota, v(kom_pitBR_koszty_kwa_26eus7pkt1) + v(kom_pitBR_koszty_kwa_26eust7pkt1)
                                                + v(kom_pitBR_koszty_kwa_do_odliczenia));
    f.Set(kom_pitBR_koszty_kwa_kwota_do_odliczenia, v(kom_pitBR_koszty_kwa_lacznakwota) + v(kom_pitBR_koszty_kwa_26eust8));

    // No more than the income of the person's own business books.
    const double businessIncome =
        report.ParentReport ? TCalcForm(*report.ParentReport)
                                  .SumAnnexes(FormKind::PITB, cells::PITB::kom_pitB_dochod, report.Person == 1 ? 1 : 2)
                            : 0;
    const double claimed = v(kom_pitBR_koszty_kwa_kwota_do_odliczenia);
    f.Set(kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona, claimed >= businessIncome ? businessIncome : claimed);
}

void TQvrCalcDataPITBR::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillIdentityFromMainReturn(report, Identity);
}
