/*
 * Fills the PIT-40 calculation. LoadData copies the payer and the employee into their blocks.
 * CalcData runs the base calculation and sets the purpose flags. It then works out, in one fixed
 * order, each row income, the totals, the tax base, the tax, the tax due and the amount to pay or
 * overpay. Moving a step above a cell it reads would give that cell's value from the previous
 * pass.
 */
#include "QvrCalcDataPIT40_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT40.h"
#include "EmployerForms_U.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>

// Binds this class to FormKind::PIT40, so calculations of that kind reach CalcData and LoadData.
ZEN_REGISTER_CALC_CLASS(FormKind::PIT40, TQvrCalcDataPIT40);

namespace {

using namespace cells::PIT40;

// The two purpose cells passed to SetPurposeFlags on every recalculation.
constexpr TPurposeCells Purpose = { kom_pit40_cel_1, kom_pit40_cel_2 };

// The payer block that LoadData fills; the ten names must follow the order of TPayerCells'
// members.
constexpr TPayerCells Payer = { kom_pit40_rok,    kom_pit40_nip,     kom_pit40_rodzaj_1, kom_pit40_rodzaj_2,
                                kom_pit40_nazwa,  kom_pit40_regon,   kom_pit40_nazwisko, kom_pit40_imie,
                                kom_pit40_data_ur, kom_pit40_urzad };

// The employee's identity and address cells that FillRecipientBlock fills on load; the inner
// braces hold the address group.
constexpr TRecipientCells Recipient = {
    kom_pit40_nieograniczony_obowiazek_podatnik,
    kom_pit40_ograniczony_obowiazek_podatnik,
    kom_pit40_zagraniczny_numer_identyfikacyjny_podatnik,
    kom_pit40_zagraniczny_rodzaj_dok,
    kom_pit40_zagraniczny_rodzaj_dok_kraj,
    kom_pit40_nip_pesel_podatnik,
    kom_pit40_nazwisko_podatnik,
    kom_pit40_imie_podatnik,
    kom_pit40_data_ur_podatnik,
    { kom_pit40_kraj_podatnik, kom_pit40_wojew_podatnik, kom_pit40_powiat_podatnik, kom_pit40_gmina_podatnik,
      kom_pit40_ulica_podatnik, kom_pit40_dom_podatnik, kom_pit40_lokal_podatnik, kom_pit40_miasto_podatnik,
      kom_pit40_kod_poczt_podatnik, kom_pit40_poczta_podatnik },
};

} // namespace

void TQvrCalcDataPIT40::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    SetPurposeFlags(report, Purpose);
    const TCalcForm f(report);
    // Each step reads the cells written before it, as they now stand.
    auto v = [&](const cells::TCellName& name) { return f.Val(name); };

    // Row incomes may be negative: a loss of one source lowers the total.
    // The second employment line enters only the totals.
    f.Set(kom_pit40_dochod_praca, v(kom_pit40_przy_praca1) - v(kom_pit40_koszt_praca1));
    f.Set(kom_pit40_dochod_czlonkostwo, v(kom_pit40_przy_czlonkostwo));
    f.Set(kom_pit40_dochod_emerytury, v(kom_pit40_przy_emerytury));
    f.Set(kom_pit40_dochod_skazani, v(kom_pit40_przy_skazani));
    f.Set(kom_pit40_dochod_dzialalnosc, v(kom_pit40_przy_dzialalnosc) - v(kom_pit40_koszt_dzialalnosc));
    f.Set(kom_pit40_dochod_prawa, v(kom_pit40_przy_prawa) + v(kom_pit40_przy_prawa2) - v(kom_pit40_koszt_prawa));
    f.Set(kom_pit40_dochod_inne, v(kom_pit40_przy_inne) - v(kom_pit40_koszt_inne));
    f.Set(kom_pit40_przy_razem, v(kom_pit40_przy_praca1) + v(kom_pit40_przy_praca2) + v(kom_pit40_przy_czlonkostwo)
                                    + v(kom_pit40_przy_emerytury) + v(kom_pit40_przy_skazani)
                                    + v(kom_pit40_przy_dzialalnosc) + v(kom_pit40_przy_prawa)
                                    + v(kom_pit40_przy_prawa2) + v(kom_pit40_przy_inne));
    f.Set(kom_pit40_koszt_razem, v(kom_pit40_koszt_praca1) + v(kom_pit40_koszt_praca2) + v(kom_pit40_koszt_dzialalnosc)
                                     + v(kom_pit40_koszt_prawa) + v(kom_pit40_koszt_inne));
    f.Set(kom_pit40_dochod_razem, v(kom_pit40_przy_razem) - v(kom_pit40_koszt_razem));
    f.Set(kom_pit40_zaliczka_razem, v(kom_pit40_zaliczka_dzialalnosc) + v(kom_pit40_zaliczka_praca)
                                        + v(kom_pit40_zaliczka_czlonkostwo) + v(kom_pit40_zaliczka_emerytury)
                                        + v(kom_pit40_zaliczka_skazani) + v(kom_pit40_zaliczka_prawa)
                                        + v(kom_pit40_zaliczka_inne));

    // The base is the total income minus social contributions, refunds and other income
    // deductions. Example: income 50000 and social 6000, with the others at 0, give 44000.
    // Deductions above the income give a negative base, which is written as 0.
    const double base = v(kom_pit40_dochod_razem) - v(kom_pit40_skl_spol) - v(kom_pit40_zwrot_nienaleznych)
        - v(kom_pit40_odl_od_dochodu_inne_kwota);
    f.Set(kom_pit40_podst_obl_podatku, base > 0 ? RoundTo(0, base) : 0);
    // The scale tax is taken from the base as it is read back from its cell.
    f.Set(kom_pit40_obl_podatek, TaxByScale(RoundTo(0, v(kom_pit40_podst_obl_podatku))));
    f.Set(kom_pit40_podatek, v(kom_pit40_obl_podatek) + v(kom_pit40_doliczenie_do_pod));
    // The health contribution is deducted only up to the tax: a tax of 3000 and a contribution of
    // 4000 deduct 3000.
    f.Set(kom_pit40_skl_zdr_mozl_do_odl, std::min(v(kom_pit40_podatek), v(kom_pit40_skl_zdr)));
    // When other tax deductions exceed what is left, the negative result is written as 0.
    const double due = v(kom_pit40_podatek) - v(kom_pit40_skl_zdr_mozl_do_odl) - v(kom_pit40_odl_od_podatku_inne_kwota);
    f.Set(kom_pit40_podatek_nalezny, due > 0 ? RoundTo(0, due) : 0);
    // At most one of these two is above 0. A due of 5000 against advances of 5600 gives 0 to pay
    // and 600 overpaid; equal amounts give 0 in both.
    f.Set(kom_pit40_do_zaplaty, Max0(v(kom_pit40_podatek_nalezny) - v(kom_pit40_zaliczka_razem)));
    f.Set(kom_pit40_nadplata, Max0(v(kom_pit40_zaliczka_razem) - v(kom_pit40_podatek_nalezny)));
}

void TQvrCalcDataPIT40::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillPayerBlock(report, Payer, TPayerVisibility::ByPayerKind);
    FillRecipientBlock(report, Recipient);
}
