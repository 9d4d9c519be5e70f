/*
 * Registers the PIT-11 calculator. CalcData runs the base step, sets the purpose boxes, and
 * derives each source's income cell from its revenue and cost cells. LoadData runs the base step,
 * fills the payer block through FillPayerBlock with the template's own visibility, and then fills
 * the employee block through FillRecipientBlock, using the cell tables below.
 */
#include "QvrCalcDataPIT11_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT11.h"
#include "EmployerForms_U.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PIT11, TQvrCalcDataPIT11);

namespace {

using namespace cells::PIT11;

constexpr TPurposeCells Purpose = { kom_pit11_cel_1, kom_pit11_cel_2 };

// These initialisers are positional, so the order of the cells must follow the field order of
// TPayerCells.
constexpr TPayerCells Payer = { kom_pit11_rok,    kom_pit11_nip,     kom_pit11_rodzaj_1, kom_pit11_rodzaj_2,
                                kom_pit11_nazwa,  kom_pit11_regon,   kom_pit11_nazwisko, kom_pit11_imie,
                                kom_pit11_data_ur, kom_pit11_urzad };

// Also positional; the last element holds the ten address cells as one nested group.
constexpr TRecipientCells Recipient = {
    kom_pit11_nieograniczony_obowiazek_podatnik,
    kom_pit11_ograniczony_obowiazek_podatnik,
    kom_pit11_zagraniczny_numer_identyfikacyjny_podatnik,
    kom_pit11_zagraniczny_rodzaj_dok,
    kom_pit11_zagraniczny_rodzaj_dok_kraj,
    kom_pit11_nip_pesel_podatnik,
    kom_pit11_nazwisko_podatnik,
    kom_pit11_imie_podatnik,
    kom_pit11_data_ur_podatnik,
    { kom_pit11_kraj_podatnik, kom_pit11_wojew_podatnik, kom_pit11_powiat_podatnik, kom_pit11_gmina_podatnik,
      kom_pit11_ulica_podatnik, kom_pit11_dom_podatnik, kom_pit11_lokal_podatnik, kom_pit11_miasto_podatnik,
      kom_pit11_kod_poczt_podatnik, kom_pit11_poczta_podatnik },
};

// Revenue less costs, or 0 when the costs exceed the revenue.
double netOrZero(double revenue, double costs) { return costs > revenue ? 0 : revenue - costs; }

} // namespace

void TQvrCalcDataPIT11::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    SetPurposeFlags(report, Purpose);
    const TCalcForm f(report);
    // v reads a cell's numeric value, which keeps each formula below to a single call chain.
    auto v = [&](const cells::TCellName& name) { return f.Val(name); };

    // The two work rows are summed before the loss test: revenue 1000 + 500 with costs 1200 + 0
    // gives 300, while costs of 2000 give 0.
    f.Set(kom_pit11_dochod_praca, netOrZero(v(kom_pit11_przy_praca1) + v(kom_pit11_przy_praca2),
                                            v(kom_pit11_koszt_praca1) + v(kom_pit11_koszt_praca2)));
    // These four sources have no cost cells, so the income is copied straight from the revenue
    // cell.
    f.Set(kom_pit11_dochod_czlonkostwo, v(kom_pit11_przy_czlonkostwo));
    f.Set(kom_pit11_dochod_emerytury, v(kom_pit11_przy_emerytury));
    f.Set(kom_pit11_dochod_skazani, v(kom_pit11_przy_skazani));
    f.Set(kom_pit11_dochod_fgsp, v(kom_pit11_przy_fgsp));
    f.Set(kom_pit11_dochod_dzialalnosc, netOrZero(v(kom_pit11_przy_dzialalnosc), v(kom_pit11_koszt_dzialalnosc)));
    f.Set(kom_pit11_dochod_obywatel, netOrZero(v(kom_pit11_przy_obywatel), v(kom_pit11_koszt_obywatel)));
    f.Set(kom_pit11_dochod_aktywizacja, netOrZero(v(kom_pit11_przy_aktywizacja), v(kom_pit11_koszt_aktywizacja)));
    // Two revenue cells are set against a single cost cell, for example 800 + 200 against 300,
    // which gives 700.
    f.Set(kom_pit11_dochod_prawa,
          netOrZero(v(kom_pit11_przy_prawa) + v(kom_pit11_przy_prawa2), v(kom_pit11_koszt_prawa)));
    // Other income has no costs, so it is only kept from going below zero.
    f.Set(kom_pit11_dochod_inne, Max0(v(kom_pit11_przy_inne)));
}

void TQvrCalcDataPIT11::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    FillPayerBlock(report, Payer, TPayerVisibility::AsTemplate);
    FillRecipientBlock(report, Recipient);
}
