/*
 * Fills the PIT-4R declaration. LoadData copies the payer block. CalcData runs the base
 * calculation and sets the purpose flags, then goes through the twelve months. For each month it
 * writes the sum of the two advance rows, then the tax payable to the office, then the payment.
 */
#include "QvrCalcDataPIT4R_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT4R.h"
#include "EmployerForms_U.h"
#include "MonthCells_U.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PIT4R, TQvrCalcDataPIT4R);

namespace {

using namespace cells::PIT4R;

constexpr TPurposeCells Purpose = { kom_pit4r_cel_1, kom_pit4r_cel_2 };

constexpr TPayerCells Payer = { kom_pit4r_rok,    kom_pit4r_nip,     kom_pit4r_rodzaj_1, kom_pit4r_rodzaj_2,
                                kom_pit4r_nazwa,  kom_pit4r_regon,   kom_pit4r_nazwisko, kom_pit4r_imie,
                                kom_pit4r_data_ur, kom_pit4r_urzad };

// Each month table holds one cell per month, read by CalcData at index 0 for January through 11
// for December.
constexpr TMonthCells AdvancesFirst = MONTH_CELLS(kom_pit4r_nal_zal_art31_kwota_);
constexpr TMonthCells AdvancesSecond = MONTH_CELLS(kom_pit4r_nal_zal_art33_);
constexpr TMonthCells Sum = MONTH_CELLS(kom_pit4r_suma_zal_);
constexpr TMonthCells Limited = MONTH_CELLS(kom_pit4r_zal_ogran_);
constexpr TMonthCells PreviousMonth = MONTH_CELLS(kom_pit4r_zal_poprz_mies_);
// Only January to April carry the amount from the previous year.
constexpr cells::TCellName PreviousYear[4] = { kom_pit4r_zal_poprz_rok_01, kom_pit4r_zal_poprz_rok_02,
                                               kom_pit4r_zal_poprz_rok_03, kom_pit4r_zal_poprz_rok_04 };
constexpr TMonthCells Overpayment = MONTH_CELLS(kom_pit4r_nadplata_);
constexpr TMonthCells Pfron = MONTH_CELLS(kom_pit4r_pod_pfron_);
constexpr TMonthCells CollectedArt13 = MONTH_CELLS(kom_pit4r_zal_pobr_art13_);
constexpr TMonthCells CollectedOther = MONTH_CELLS(kom_pit4r_zal_pobr_inne_);
constexpr TMonthCells ToOffice = MONTH_CELLS(kom_pit4r_pod_do_urzedu_);
constexpr TMonthCells PayersShare = MONTH_CELLS(kom_pit4r_nagroda_);
constexpr TMonthCells Paid = MONTH_CELLS(kom_pit4r_wplata_);

} // namespace

void TQvrCalcDataPIT4R::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    SetPurposeFlags(report, Purpose);
    const TCalcForm f(report);
    auto v = [&](const cells::TCellName& name) { return f.Val(name); };
    for (size_t m = 0; m < 12; ++m) {
        // Written first because the payable amount below reads Sum back.
        f.Set(Sum[m], v(AdvancesFirst[m]) + v(AdvancesSecond[m]));
        double payable = v(PreviousMonth[m]) + v(Sum[m]) + v(CollectedArt13[m]) + v(CollectedOther[m])
            - v(Limited[m]) - v(Overpayment[m]) - v(Pfron[m]);
        // Only the first four months have a previous-year cell, and PreviousYear has just four
        // entries.
        if (m < 4)
            payable += v(PreviousYear[m]);
        // A negative payable is written as 0. Example for January: previous month 0, sum 1200,
        // article 13 collected 100, limited 50, PFRON 150 and previous year 200 give 1300.
        f.Set(ToOffice[m], Max0(payable));
        // Continuing the example, a payer's share of 26 leaves 1274 paid. A share above the office
        // amount gives 0.
        f.Set(Paid[m], Max0(v(ToOffice[m]) - v(PayersShare[m])));
    }
}

void TQvrCalcDataPIT4R::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillPayerBlock(report, Payer, TPayerVisibility::ByPayerKind);
}
