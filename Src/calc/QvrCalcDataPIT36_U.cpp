#include "QvrCalcDataPIT36_U.h"

#include "CalcHelpers_U.h"
#include "QvrReport.h"

ZEN_REGISTER_MAIN_RETURN_CALC(FormKind::PIT36, TMainReturnCalcPIT36);

std::vector<TDeductionLimit> TMainReturnCalcPIT36::IncomeDeductionLimits(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    const double housing = pv("kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym");
    const double interest = pv("kom_pit36_ulga_odsetkowa_pitd");
    return {
        { TDeductionOwner::Taxpayer,
          pv("kom_pit36_dochod_po_odliczeniach_podatnik") - interest - pv("kom_pit36_dodatkowa_obnizka_podatnik") - housing
              - pv("kom_pit36_dochod_zw_podatnik"),
          0.06 * (pv("kom_pit36_dochod_dzieci_podatnik") + pv("kom_pit36_doch_1_suma_dochod")) },
        { TDeductionOwner::Spouse,
          pv("kom_pit36_dochod_po_odliczeniach_malzonek") - interest - pv("kom_pit36_dodatkowa_obnizka_malzonek") - housing
              - pv("kom_pit36_dochod_zw_malzonek"),
          0.06 * (pv("kom_pit36_dochod_dzieci_malzonek") + pv("kom_pit36_doch_2_suma_dochod")) },
    };
}

std::vector<TDeductionLimit> TMainReturnCalcPIT36::TaxDeductionLimits(TQvrReport& mainForm, TQvrReport&) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    // The return has no template yet: its cells are named as its form names them.
    static const std::array<QString, 4> methodBoxes = { QStringLiteral("kom_pit36_sposob_1"), QStringLiteral("kom_pit36_sposob_2"),
                                                        QStringLiteral("kom_pit36_sposob_3"), QStringLiteral("kom_pit36_sposob_4") };
    return TaxDeductionLimitsByMethod(mainForm, methodBoxes, pv("kom_pit36_podatek"), pv("kom_pit36_ub_zdr"),
                                      pv("kom_pit36_ub_zdr_malz"));
}

std::optional<double> TMainReturnCalcPIT36::InterestDeductionLimit(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    mainForm.Calculate(nullptr);
    return pv("kom_pit36_dochod_po_odliczeniach_podatnik") + pv("kom_pit36_dochod_po_odliczeniach_malzonek")
        - pv("kom_pit36_odliczenia_czescb_pito_podatnik") - pv("kom_pit36_odliczenia_czescb_pito_malzonek")
        - pv("kom_pit36_dodatkowa_obnizka_podatnik") - pv("kom_pit36_dodatkowa_obnizka_malzonek")
        - pv("kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym")
        - pv("kom_pit36_dochod_zw_podatnik") - pv("kom_pit36_dochod_zw_malzonek");
}
