#include "QvrCalcDataSSER_U.h"

#include "CalcHelpers_U.h"
#include "Cells_SSER.h"
#include "KreatorDane_U.h"
#include "TaxScale_U.h"

ZEN_REGISTER_CALC_CLASS(FormKind::SSER, TQvrCalcDataSSER);

// The comments name the form's position numbers; each step reads what the
// steps before it wrote (rounded to grosze by its cell).
void TQvrCalcDataSSER::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    using namespace cells::SSER;
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };

    // 23 to 25: the aid of earlier years, of the tax year and of the year of filing.
    f.Set(kom_pitSSER_razem_od_2001, v(kom_pitSSER_zezwolenie_i_preferencje_w_podatku_doch_od_2001)
                                         + v(kom_pitSSER_ulgi_w_podatku_od_nieruchomosci_od_2001)
                                         + v(kom_pitSSER_inne_od_2001));
    f.Set(kom_pitSSER_razem_w_roku_podatkowym,
          v(kom_pitSSER_zezwolenie_i_preferencje_w_podatku_doch_w_roku_podatkowym)
              + v(kom_pitSSER_ulgi_w_podatku_od_nieruchomosci_w_roku_podatkowym) + v(kom_pitSSER_inne_w_roku_podatkowym));
    f.Set(kom_pitSSER_razem_w_roku_skladania,
          v(kom_pitSSER_ulgi_w_podatku_od_nieruchomosci_w_roku_skladania) + v(kom_pitSSER_inne_w_roku_skladania));
    const double aid =
        v(kom_pitSSER_razem_od_2001) + v(kom_pitSSER_razem_w_roku_podatkowym) + v(kom_pitSSER_razem_w_roku_skladania);

    // 30 to 34: eligible costs, the intensity reached (none without costs),
    // the most aid the permit allows and what of it is left.
    f.Set(kom_pitSSER_razem_koszty_w_roku_skladania,
          v(kom_pitSSER_koszty1_w_roku_skladania) + v(kom_pitSSER_koszty2_w_roku_skladania)
              + v(kom_pitSSER_koszty3_w_roku_skladania) + v(kom_pitSSER_koszty4_w_roku_skladania));
    const double costs = v(kom_pitSSER_razem_koszty_w_roku_skladania);
    f.Set(kom_pitSSER_osiagnieta_intensywnosc_pomocy, costs != 0 ? RoundTo(2, aid * 100 / costs) : 0);
    f.Set(kom_pitSSER_maksymalna_wartosc_pomocy, RoundTo(2, v(kom_pitSSER_maksymalna_intensywnosc_pomocy) * costs / 100));
    f.Set(kom_pitSSER_wartosc_pomocy, Max0(v(kom_pitSSER_maksymalna_wartosc_pomocy) - aid));

    // 37 to 41: this year's tax against the aid still allowed.
    f.Set(kom_pitSSER_dochod_w_roku_informacji1,
          Max0(v(kom_pitSSER_dochod_w_roku_informacji) - v(kom_pitSSER_rownowartosc_strat)));
    const double tax = v(kom_pitSSER_podatek_od_45);
    const double allowed = v(kom_pitSSER_wartosc_pomocy);
    f.Set(kom_pitSSER_dopuszczalna_kwota_pomocy, tax >= allowed ? 0 : allowed - tax);
    f.Set(kom_pitSSER_kwota_podatku, tax > allowed ? tax - allowed : 0);
    f.Set(kom_pitSSER_kwota_podatku_zwolnionego, tax >= allowed ? allowed : tax);

    // 43, 47, 48: the income of the year outside the aid settlement and the
    // part the rules of 31 December 2000 would exempt: a percentage of it
    // (50 is half) or an amount, never more than the income.
    f.Set(kom_pitSSER_dochod_rok_podatkowy, v(kom_pitSSER_dochod_w_roku_informacji) - v(kom_pitSSER_kwota_dochodu_zwolnionego));
    const double income = v(kom_pitSSER_dochod_rok_podatkowy);
    const double percent = v(kom_pitSSER_zwolnienie_procent);
    const double amount = v(kom_pitSSER_zwolnienie_kwota);
    f.Set(kom_pitSSER_dochod, percent > 0 ? income * percent / 100 : income >= amount ? amount : income);
    f.Set(kom_pitSSER_dochod_bez_zwolnien, income - v(kom_pitSSER_dochod));

    // 52, 53: income or loss with the other activity and the unattributed loss.
    const double taxed = v(kom_pitSSER_dochod_bez_zwolnien) + v(kom_pitSSER_dochody_z_dzialanosci_innej);
    const double losses = v(kom_pitSSER_strata) + v(kom_pitSSER_straty_z_dzialanosci_innej);
    f.Set(kom_pitSSER_dochod1, Max0(taxed - losses));
    f.Set(kom_pitSSER_strata_przed_zm_i_zw, Max0(losses - taxed));

    // 56, 57: the tax base after reliefs and increases, or the loss left.
    const double income52 = v(kom_pitSSER_dochod1);
    const double loss53 = v(kom_pitSSER_strata_przed_zm_i_zw);
    const double reliefs = v(kom_pitSSER_ulgi_od_przychodu);
    const double increases = v(kom_pitSSER_kwota_zw_opodatkowanie);
    double base = 0;
    if (income52 > 0)
        base = Max0(income52 - reliefs + increases);
    else if (increases > loss53)
        base = Max0(increases - loss53 - reliefs);
    f.Set(kom_pitSSER_podstawa_opodatkowania, base);
    f.Set(kom_pitSSER_strata1, Max0(loss53 + reliefs - income52 - increases));

    // 70: the tax above what the old exemptions would have left, to the fund.
    f.Set(kom_pitSSER_kwota_podatku_FS, Max0(v(kom_pitSSER_kwota_naleznego_podatku) - v(kom_pitSSER_kwota_podatku_art12)));
}

void TQvrCalcDataSSER::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // The taxpayer's NIP, whichever person the annex belongs to.
    if (TKreatorDane* store = CalcStore(report))
        TCalcForm(report).SetText(cells::SSER::kom_pitSSER_NIP_podatnik,
                                  store->GetGlobalNode()->GetString(QStringLiteral("pod_NIP")));
}
