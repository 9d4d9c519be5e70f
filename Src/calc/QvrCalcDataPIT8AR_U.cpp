/*
 * Fills the PIT-8AR declaration. LoadData copies the payer block. CalcData runs the base
 * calculation and sets the purpose flags. For each of the twelve months it adds the fourteen
 * flat-rate tax rows into that month's sum, then subtracts the payer's share to get the payment.
 */
#include "QvrCalcDataPIT8AR_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT8AR.h"
#include "EmployerForms_U.h"
#include "MonthCells_U.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PIT8AR, TQvrCalcDataPIT8AR);

namespace {

using namespace cells::PIT8AR;

constexpr TPurposeCells Purpose = { kom_pit8ar_cel_1, kom_pit8ar_cel_2 };

constexpr TPayerCells Payer = { kom_pit8ar_rok,    kom_pit8ar_nip,     kom_pit8ar_rodzaj_1, kom_pit8ar_rodzaj_2,
                                kom_pit8ar_nazwa,  kom_pit8ar_regon,   kom_pit8ar_nazwisko, kom_pit8ar_imie,
                                kom_pit8ar_data_ur, kom_pit8ar_urzad };

// The fourteen rows of flat-rate tax, in the order of the form.
constexpr TMonthCells TaxRows[14] = {
    MONTH_CELLS(kom_pit8ar_pod_wygrane_),     MONTH_CELLS(kom_pit8ar_pod_emeryt_),
    MONTH_CELLS(kom_pit8ar_pod_mundur_),      MONTH_CELLS(kom_pit8ar_pod_odszkod_),
    MONTH_CELLS(kom_pit8ar_indywidualne_konto_), MONTH_CELLS(kom_pit8ar_pod_zagran_),
    MONTH_CELLS(kom_pit8ar_pod_ods_pozyczka_), MONTH_CELLS(kom_pit8ar_pod_ods_rachunek_),
    MONTH_CELLS(kom_pit8ar_dywidendy_),       MONTH_CELLS(kom_pit8ar_pod_fundusze_),
    MONTH_CELLS(kom_pit8ar_pod_smierc_),      MONTH_CELLS(kom_pit8ar_pod_akcje_),
    MONTH_CELLS(kom_pit8ar_pod_zbycie_akcji_), MONTH_CELLS(kom_pit8ar_pod_inne_),
};
// Like the tax rows, indexed 0 for January through 11 for December.
constexpr TMonthCells Sum = MONTH_CELLS(kom_pit8ar_pod_suma_);
constexpr TMonthCells PayersShare = MONTH_CELLS(kom_pit8ar_nagroda_);
constexpr TMonthCells Paid = MONTH_CELLS(kom_pit8ar_wplata_);

} // namespace

void TQvrCalcDataPIT8AR::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    SetPurposeFlags(report, Purpose);
    const TCalcForm f(report);
    for (size_t m = 0; m < 12; ++m) {
        // Reset for each month, so one month's rows never enter another month's sum.
        double sum = 0;
        // Example: 300 in one row and 200 in another in the same month give 500; a payer's share
        // of 10 then leaves a payment of 490.
        for (const TMonthCells& row : TaxRows)
            sum += f.Val(row[m]);
        // The payment below reads this cell back, so it must be written first.
        f.Set(Sum[m], sum);
        // Unlike PIT-4R, the payment is not held at 0: a payer's share above
        // the month's tax shows as a negative payment.
        f.Set(Paid[m], f.Val(Sum[m]) - f.Val(PayersShare[m]));
    }
}

void TQvrCalcDataPIT8AR::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillPayerBlock(report, Payer, TPayerVisibility::ByPayerKind);
}
