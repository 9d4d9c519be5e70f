#include "QvrCalcDataPIT39_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT39.h"
#include "Cells_PITZG.h"
#include "OrganisationCells_U.h"
#include "PersonalReturnLoad_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>

ZEN_REGISTER_CALC_CLASS(FormKind::PIT39, TQvrCalcDataPIT39);

namespace {

using namespace cells::PIT39;

// The rate of art. 30e, the return's own: it is no scale or business rate and
// stays this return's even should those change.
constexpr long double kSaleTaxRate = 0.19L;

const TPersonalReturnCells& returnCells()
{
    static const TPersonalReturnCells c = {
        .Year = kom_pit39_rok,
        .Office = kom_pit39_urzad,
        .Identifier = kom_pit39_NIP_PESEL_podatnik,
        .Surname = kom_pit39_nazwisko_podatnik,
        .FirstName = kom_pit39_imie_podatnik,
        .BirthDate = kom_pit39_data_ur_podatnik,
        .Address = std::array { kom_pit39_kraj_podatnik, kom_pit39_wojew_podatnik, kom_pit39_powiat_podatnik,
                                kom_pit39_gmina_podatnik, kom_pit39_ulica_podatnik, kom_pit39_dom_podatnik,
                                kom_pit39_lokal_podatnik, kom_pit39_miasto_podatnik, kom_pit39_kod_poczt_podatnik,
                                kom_pit39_poczta_podatnik },
        .OtherInformation = kom_pit39_inne,
        .PurposeBox = kom_pit39_cel_1,
        .CorrectionBox = kom_pit39_cel_2,
        .Krs = kom_pit39_krs,
        .OnePercent = kom_pit39_jeden_procent,
        .Goal = kom_pit39_cel_szczegolowy,
        .Consent = cb_pit39_zgoda,
    };
    return c;
}

double foreignTaxCredit(double base, double foreignIncome, double foreignTax)
{
    // Tax paid abroad is credited up to the part of the Polish tax that falls
    // on the foreign income; that part is never more than the whole tax, even
    // when the foreign income is above the base.
    const double tax = Max0(double(base * kSaleTaxRate));
    const double limit = ProportionalShare(tax, std::min(foreignIncome, base), base);
    return std::min(foreignTax, limit);
}

} // namespace

void TQvrCalcDataPIT39::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    auto set = [&](const QString& name, double value) { f.Set(name, value); };

    // Depreciation written off is added back to the income; it does not
    // enlarge a loss.
    set(kom_pit39_strata1, Max0(v(kom_pit39_przychod) - v(kom_pit39_koszt) + v(kom_pit39_suma_amortyzacji)));
    set(kom_pit39_strata2, Max0(v(kom_pit39_koszt) - v(kom_pit39_przychod)));

    // Income spent on own housing purposes is exempt; the base is whole zloty.
    set(kom_pit39_podstawa_obl_podatku, Max0(v(kom_pit39_strata1) - v(kom_pit39_dochod_zwolniony_art21_ust1pkt131)));
    const double base = v(kom_pit39_podstawa_obl_podatku);
    set(kom_pit39_podatek_art30e, Max0(double(base * kSaleTaxRate)));

    const int person = report.Person;
    set(kom_pit39_podatek_art30e_ust8i9,
        foreignTaxCredit(base, f.SumAnnexes(FormKind::PITZG, cells::PITZG::kom_pitZG_dochod_pit39, person),
                              f.SumAnnexes(FormKind::PITZG, cells::PITZG::kom_pitZG_podatek_pit39, person)));
    set(kom_pit39_podatek_nalezny, Max0(v(kom_pit39_podatek_art30e) - v(kom_pit39_podatek_art30e_ust8i9)));

    // The lump-sum tax on foreign income less what was paid abroad on it.
    CapAlone(f, kom_pit39_podatek_art30a_ust9, cell, v(kom_pit39_podatek_art30a_ust1));
    set(kom_pit39_roznica_podatek_rycalt_podatek_zagranica,
        Max0(v(kom_pit39_podatek_art30a_ust1) - v(kom_pit39_podatek_art30a_ust9)));
    set(kom_pit39_kwota_do_zaplaty, Max0(v(kom_pit39_podatek_nalezny) + v(kom_pit39_podatek_art29_30_30a)
                                         + v(kom_pit39_roznica_podatek_rycalt_podatek_zagranica)));

    set(kom_pit39_jeden_procent,
        f.Text(kom_pit39_krs).isEmpty() ? 0 : OnePercentOfTaxDue(v(kom_pit39_podatek_nalezny)));
    RefreshOrganisationGoal(report, { kom_pit39_krs, kom_pit39_cel_szczegolowy, cb_pit39_zgoda }, cell);

    f.SetInt(kom_pit39_zal_pitzg, f.CountAnnexes(FormKind::PITZG, 0));
}

void TQvrCalcDataPIT39::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    LoadPersonalReturn(report, returnCells(), { .Save = &TQvrCalcDataPIT39::SaveData });
}

void TQvrCalcDataPIT39::Print(TQvrReport& report)
{
    TQvrCalcDataBaza::Print(report);
    PrintPersonalReturn(report, returnCells());
}

void TQvrCalcDataPIT39::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }
