#include "QvrCalcDataPIT28_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PITO.h"
#include "QvrCalcDataPITO_U.h"
#include "QvrReport.h"

ZEN_REGISTER_MAIN_RETURN_CALC(FormKind::PIT28, TMainReturnCalcPIT28);

std::vector<TDeductionLimit> TMainReturnCalcPIT28::IncomeDeductionLimits(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    const double revenue = pv("kom_pit28_przychod_razem_razem") + pv("kom_pit28_przychod_razem_razem_art17");
    return { { TDeductionOwner::Taxpayer, revenue - pv("kom_pit28_straty_lata_ub") - pv("kom_pit28_ub_spol"), 0.06 * revenue } };
}

std::vector<TDeductionLimit> TMainReturnCalcPIT28::TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    // The lump-sum tax is shared by all the PIT/O annexes: what the annexes
    // before this one deduct from it is not left for this one.
    return { { TDeductionOwner::Taxpayer,
               pv("kom_pit28_ryczalt_od_przy_ewidenc_1")
                   - SumSiblingPitOCell(annex, cells::PITO::kom_pitO_rzaem_od_podatku_podatnik)
                   - pv("kom_pit28_ub_zdr"),
               0 } };
}

std::optional<double> TMainReturnCalcPIT28::InterestDeductionLimit(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    mainForm.Calculate(nullptr);
    return pv("kom_pit28_przy_po_odliczeniach") - pv("kom_pit28_odl_czescB_pitO")
        - pv("kom_pit28_wydatki_do_odliczenia_w_roku_podatkowym");
}
