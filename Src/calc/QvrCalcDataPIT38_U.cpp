/*
 * Computes the PIT-38 capital gains return: revenue and costs of the two revenue kinds are
 * totalled into income or loss, losses of earlier years are capped at that income, the typed rate
 * is applied and tax from PIT/ZG annexes and the lump-sum taxes are settled into the amount to
 * pay. LoadData loads the shared personal-return cells and, in the active-declarations wizard
 * mode, pre-fills revenues and costs from the taxpayer's global keys. Print adds the shared
 * personal-return printing to the base, and SaveData adds nothing to the base.
 */
#include "QvrCalcDataPIT38_U.h"

#include "CalcHelpers_U.h"
#include "CalcHost_U.h"
#include "Cells_PIT38.h"
#include "Cells_PITZG.h"
#include "KreatorDane_U.h"
#include "OrganisationCells_U.h"
#include "PersonalReturnLoad_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

// Registration binds FormKind::PIT38 to this class, so forms of that kind are calculated, loaded
// and printed here.
ZEN_REGISTER_CALC_CLASS(FormKind::PIT38, TQvrCalcDataPIT38);

namespace {

using namespace cells::PIT38;

const TPersonalReturnCells& returnCells()
{
    // Built once on first call and shared by LoadData and Print, so both use the same cell
    // mapping.
    static const TPersonalReturnCells c = {
        .Year = kom_pit38_rok,
        .Office = kom_pit38_urzad,
        .Identifier = kom_pit38_NIP_PESEL_podatnik,
        .Surname = kom_pit38_nazwisko_podatnik,
        .FirstName = kom_pit38_imie_podatnik,
        .BirthDate = kom_pit38_data_ur_podatnik,
        .Address = std::array { kom_pit38_kraj_podatnik, kom_pit38_wojew_podatnik, kom_pit38_powiat_podatnik,
                                kom_pit38_gmina_podatnik, kom_pit38_ulica_podatnik, kom_pit38_dom_podatnik,
                                kom_pit38_lokal_podatnik, kom_pit38_miasto_podatnik, kom_pit38_kod_poczt_podatnik,
                                kom_pit38_poczta_podatnik },
        .OtherInformation = kom_pit38_inne,
        .PurposeBox = kom_pit38_cel1,
        .CorrectionBox = kom_pit38_cel2,
        .Krs = kom_pit38_krs,
        .OnePercent = kom_pit38_jeden_procent,
        .Goal = kom_pit38_cel,
        .Consent = cb_pit38_zgoda,
    };
    return c;
}

// The pre-filled return of the capital gains: positions 20 to 23 from the
// taxpayer's keys, whoever's form it is.
void prefill(TQvrReport& report, TKreatorDane& store)
{
    TKreatorDaneNode& global = *store.GetGlobalNode();
    // Nothing is set unless all three hold: the wizard runs in ActiveDeclarations mode, the global
    // node marks the taxpayer, and the pre-filled kind is exactly "PIT-38".
    if (WizardHostMode(store) != TFillMethod::ActiveDeclarations || !global.GetBool(QStringLiteral("pfr_CzyPodatnik"))
        || global.GetString(QStringLiteral("rodzaj_pfr")) != QLatin1String("PIT-38"))
        return;
    const TCalcForm f(report);
    for (const cells::TCellName& cell : { kom_pit38_przy_pit8c, kom_pit38_koszt_pit8c, kom_pit38_przy_inne,
                                          kom_pit38_koszt_inne }) {
        // The key is built from the cell's position number in the PIT-38 template, so position 20
        // reads "pfr_pod_p_20".
        const int position = cells::FindCellFact(FormTemplateCodes[FormKind::PIT38], cell)->number;
        f.Set(cell, global.GetFloat(QStringLiteral("pfr_pod_p_%1").arg(position)));
    }
}

} // namespace

void TQvrCalcDataPIT38::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    // The base calculation runs first, before any of this return's cells are derived.
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    // Steps below read cells set by earlier steps, so their order matters: revenue 1000 + 500
    // against costs 1800 gives income 0 and loss 300, and then no earlier loss can be deducted.
    auto set = [&](const QString& name, double value) { f.Set(name, value); };

    // Income or loss of the two kinds of revenue together.
    set(kom_pit38_przy_razem, v(kom_pit38_przy_pit8c) + v(kom_pit38_przy_inne));
    set(kom_pit38_koszt_razem, v(kom_pit38_koszt_pit8c) + v(kom_pit38_koszt_inne));
    set(kom_pit38_dochod_razem, Max0(v(kom_pit38_przy_razem) - v(kom_pit38_koszt_razem)));
    set(kom_pit38_strata_razem, Max0(v(kom_pit38_koszt_razem) - v(kom_pit38_przy_razem)));

    // Losses of earlier years only up to the income; the base is whole zloty.
    CapAlone(f, kom_pit38_straty_lata_ub, cell, v(kom_pit38_dochod_razem));
    set(kom_pit38_podstawa_ob_podatku, v(kom_pit38_dochod_razem) - v(kom_pit38_straty_lata_ub));

    // The rate is a percentage typed on the form; tax paid abroad on this
    // income comes from the person's PIT/ZG annexes.
    set(kom_pit38_podatek_zagranica1,
        f.SumAnnexes(FormKind::PITZG, cells::PITZG::kom_pitZG_podatek_pit38, report.Person));
    set(kom_pit38_podatek, v(kom_pit38_stawka_podatku) * v(kom_pit38_podstawa_ob_podatku) * 0.01);
    set(kom_pit38_podatek_nalezny, Max0(v(kom_pit38_podatek) - v(kom_pit38_podatek_zagranica1)));

    // The lump-sum tax on foreign income less what was paid abroad on it.
    CapAlone(f, kom_pit38_podatek_art30a_ust9, cell, v(kom_pit38_podatek_art30a_ust1));
    set(kom_pit38_podatek_zagranica_roznica1, Max0(v(kom_pit38_podatek_art30a_ust1) - v(kom_pit38_podatek_art30a_ust9)));
    set(kom_pit38_do_zaplaty,
        Max0(v(kom_pit38_podatek_art29_30_30a) + v(kom_pit38_podatek_nalezny) + v(kom_pit38_podatek_zagranica_roznica1)));

    set(kom_pit38_jeden_procent,
        f.Text(kom_pit38_krs).isEmpty() ? 0 : OnePercentOfTaxDue(v(kom_pit38_podatek_nalezny)));
    // Gets the cell being edited so the KRS, goal and consent boxes can be updated against that
    // edit.
    RefreshOrganisationGoal(report, { kom_pit38_krs, kom_pit38_cel, cb_pit38_zgoda }, cell);

    // The number of PIT/ZG annexes is written as an integer.
    f.SetInt(kom_pit38_zal_pitzg, f.CountAnnexes(FormKind::PITZG, 0));
}

void TQvrCalcDataPIT38::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // The pre-fill hook runs only where its own checks pass; SaveData is handed over as the save
    // hook.
    LoadPersonalReturn(report, returnCells(), { .Prefill = prefill, .Save = &TQvrCalcDataPIT38::SaveData });
}

void TQvrCalcDataPIT38::Print(TQvrReport& report)
{
    TQvrCalcDataBaza::Print(report);
    PrintPersonalReturn(report, returnCells());
}

// Adds nothing to the base save and exists to be passed to LoadPersonalReturn.
void TQvrCalcDataPIT38::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }
