#include "QvrCalcDataPIT36L_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "Cells_PIT36L.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITDS.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "OrganisationCells_U.h"
#include "PersonalReturnLoad_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>

ZEN_REGISTER_CALC_CLASS(FormKind::PIT36L, TQvrCalcDataPIT36L);

namespace {

using namespace cells::PIT36L;

const TPersonalReturnCells& returnCells()
{
    static const TPersonalReturnCells c = {
        .Year = kom_pit36L_rok,
        .Office = kom_pit36L_urzad,
        .Identifier = kom_pit36L_NIP_podatnik,
        .NipOnly = true,
        .Surname = kom_pit36L_nazwisko_podatnik,
        .FirstName = kom_pit36L_imie_podatnik,
        .BirthDate = kom_pit36L_data_ur_podatnik,
        .OtherInformation = kom_pit36L_inne,
        .PurposeBox = kom_pit36L_cel_1,
        .CorrectionBox = kom_pit36L_cel_2,
        .Krs = kom_pit36L_krs,
        .OnePercent = kom_pit36L_jeden_procent,
        .Goal = kom_pit36L_cel,
        .Consent = cb_pit36L_zgoda,
    };
    return c;
}

bool hasOwnAgriculturalAnnex(const TQvrReport& report)
{
    return report.Annexes()->CountByName(FormDisplayNames[FormKind::PITDS], report.Person) > 0;
}

// The agricultural revenue and costs follow the person's PIT/DS annexes when
// there are any; otherwise the user types them.
void setAgriculturalCellTypes(TQvrReport& report)
{
    const TCalcForm f(report);
    const TQvrCellType type = hasOwnAgriculturalAnnex(report) ? etCalculated : etEditable;
    f.Cell(kom_pit36L_doch_przych_rolna).SetCellType(type);
    f.Cell(kom_pit36L_doch_koszt_rolna).SetCellType(type);
}

// A cap of a group whose target is the edited cell when it is a member,
// otherwise the fallback member.
void capGroup(const TCalcForm& f, const QStringList& group, const QString& fallback, TQvrCustomCell* edited,
              double limit)
{
    QString target = fallback;
    for (const QString& name : group)
        if (edited && edited->Name().compare(name, Qt::CaseInsensitive) == 0)
            target = name;
    TQvrCustomCell& cell = f.Target(target, edited);
    CapDeductionGroup(cell, f.Cells(group), cell.GetRealAsFloat(), limit, 0, false);
}

// Tax paid abroad is credited up to the part of the Polish tax that falls on
// the foreign income, in proportion of that income to the base.
double foreignTaxCredit(double tax, double base, double foreignIncome, double foreignTax)
{
    const double limit = ProportionalShare(tax, std::min(foreignIncome, base), base);
    return std::min(foreignTax, limit);
}

} // namespace

void TQvrCalcDataPIT36L::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    auto set = [&](const QString& name, double value) { f.Set(name, value); };
    const int person = report.Person;
    auto sum = [&](TFormKind kind, const QString& name) { return f.SumAnnexes(kind, name, person); };

    f.SetInt(kom_pit36L_rok_zwolnienia_art44_ust7a,
             report.Annexes()->SumInteger(FormDisplayNames[FormKind::PITZ], cells::PITZ::kom_pitZ_rok_zwolnienia_art44_ust7a,
                                          person));

    // Business: the PIT/B annexes, with the foreign business income of PIT/ZG.
    const double foreignIncome = sum(FormKind::PITZG, cells::PITZG::kom_pitZG_dochod_pit36l);
    set(kom_pit36L_dzialanosc_przy, sum(FormKind::PITB, cells::PITB::kom_pitB_przychod) + foreignIncome);
    set(kom_pit36L_dzialanosc_koszt, sum(FormKind::PITB, cells::PITB::kom_pitB_koszt));
    set(kom_pit36L_dzialanosc_dochod, Max0(v(kom_pit36L_dzialanosc_przy) - v(kom_pit36L_dzialanosc_koszt)));
    set(kom_pit36L_dzialanosc_strata, Max0(v(kom_pit36L_dzialanosc_koszt) - v(kom_pit36L_dzialanosc_przy)));

    if (hasOwnAgriculturalAnnex(report)) {
        set(kom_pit36L_doch_przych_rolna, sum(FormKind::PITDS, cells::PITDS::kom_pitDS_przych_lacznie));
        set(kom_pit36L_doch_koszt_rolna, sum(FormKind::PITDS, cells::PITDS::kom_pitDS_koszt_lacznie));
    }
    set(kom_pit36L_spec_dochod, Max0(v(kom_pit36L_doch_przych_rolna) - v(kom_pit36L_doch_koszt_rolna)));
    set(kom_pit36L_spec_strata, Max0(v(kom_pit36L_doch_koszt_rolna) - v(kom_pit36L_doch_przych_rolna)));

    // Deductions from income share the income; the foreign part of the
    // contributions stays within the contributions.
    const double income = v(kom_pit36L_dzialanosc_dochod) + v(kom_pit36L_spec_dochod);
    capGroup(f, { kom_pit36L_straty_lata_ub, kom_pit36L_ub_spol, kom_pit36L_IKZE }, kom_pit36L_straty_lata_ub, cell,
             income);
    CapAlone(f, kom_pit36L_ub_spol_wtym, cell, v(kom_pit36L_ub_spol));
    // Deductions from tax share the tax of the previous pass here; they are
    // capped again below against this pass's tax.
    const QStringList fromTax = { kom_pit36L_ub_zdr, kom_pit36L_ulga_art27g };
    capGroup(f, fromTax, kom_pit36L_ub_zdr, cell, v(kom_pit36L_podatek));
    CapAlone(f, kom_pit36L_ub_zdr_wtym, cell, v(kom_pit36L_ub_zdr));
    CapAlone(f, kom_pit36L_podatek_art30a_ust9, cell, v(kom_pit36L_podatek_art30a_ust1));
    set(kom_pit36L_dochod_po_odliczeniach,
        Max0(income - v(kom_pit36L_straty_lata_ub) - v(kom_pit36L_ub_spol) - v(kom_pit36L_IKZE)));

    // Qualified research costs, as far as the income after deductions goes;
    // the rest waits for later years.
    set(kom_pit36l_odliczenia_pitbr, sum(FormKind::PITBR, cells::PITBR::kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona));
    set(kom_pit36l_odliczenie_kosztow_kwalifikowanych,
        std::min(v(kom_pit36l_odliczenia_pitbr), v(kom_pit36L_dochod_po_odliczeniach)));
    set(kom_pit36l_kwota_kosztow_kwalifikowanych_art26eust8,
        v(kom_pit36l_odliczenia_pitbr) - v(kom_pit36l_odliczenie_kosztow_kwalifikowanych));

    // The flat tax on the base in whole zloty.
    set(kom_pit36L_dochod_do_opodatowania, v(kom_pit36L_dochod_po_odliczeniach)
            - v(kom_pit36l_odliczenie_kosztow_kwalifikowanych) + v(kom_pit36L_kwoty_zwiekszajace));
    set(kom_pit36L_podstawa_podatku, v(kom_pit36L_dochod_do_opodatowania));
    set(kom_pit36L_obliczony_podatek, FlatTax19(v(kom_pit36L_podstawa_podatku)));

    // The credit for tax paid abroad of the previous pass; the second pass
    // of a recalculation settles it.
    set(kom_pit36L_podatek,
        Max0(v(kom_pit36L_obliczony_podatek) + v(kom_pit36L_doliczenia_do_podatku) - v(kom_pit36L_podatek_zagranica)));
    set(kom_pit36L_podatek_zagranica,
        foreignTaxCredit(v(kom_pit36L_obliczony_podatek), v(kom_pit36L_podstawa_podatku), foreignIncome,
                         sum(FormKind::PITZG, cells::PITZG::kom_pitZG_podatek_pit36l)));
    capGroup(f, fromTax, kom_pit36L_ub_zdr, cell, v(kom_pit36L_podatek));

    set(kom_pit36L_podatek_po_odliczeniach, v(kom_pit36L_podatek) - v(kom_pit36L_ub_zdr) - v(kom_pit36L_ulga_art27g));
    set(kom_pit36L_podatek_nalezny, v(kom_pit36L_podatek_po_odliczeniach));

    // The tax due against the advances due, then against what was paid.
    set(kom_pit36L_suma_zaliczek, v(kom_pit36L_doch_dzialanosc_zaliczka) + v(kom_pit36L_doch_zaliczka_rolna));
    set(kom_pit36L_roznica_zaliczki_podatek, Max0(v(kom_pit36L_podatek_nalezny) - v(kom_pit36L_suma_zaliczek)));
    set(kom_pit36L_roznica_podatek_zaliczki, Max0(v(kom_pit36L_suma_zaliczek) - v(kom_pit36L_podatek_nalezny)));
    set(kom_pit36L_roznica_podatek1, Max0(v(kom_pit36L_podatek_art30a_ust1) - v(kom_pit36L_podatek_art30a_ust9)));
    const double owed = v(kom_pit36L_podatek_nalezny) + v(kom_pit36L_podatek_art29_30_30a) + v(kom_pit36L_roznica_podatek1);
    set(kom_pit36L_kwota_do_zaplaty, Max0(owed - v(kom_pit36L_suma_wp_zaliczek)));
    set(kom_pit36L_nadplata, Max0(v(kom_pit36L_suma_wp_zaliczek) - owed));

    set(kom_pit36L_jeden_procent,
        f.Text(kom_pit36L_krs).isEmpty() ? 0 : OnePercentOfTaxDue(v(kom_pit36L_podatek_nalezny)));
    RefreshOrganisationGoal(report, { kom_pit36L_krs, kom_pit36L_cel, cb_pit36L_zgoda }, cell);

    f.SetInt(kom_pit36L_zal_pitb, f.CountAnnexes(FormKind::PITB, 0));
    f.SetInt(kom_pit36L_zal_pitzg, f.CountAnnexes(FormKind::PITZG, 0));
    f.SetInt(kom_pit36L_zal_pitz, f.CountAnnexes(FormKind::PITZ, 0));
    f.SetInt(kom_pit36L_zal_pittp, f.CountAnnexes(FormKind::PITTP, 0));
    f.SetInt(kom_pit36L_zal_pitbr, f.CountAnnexes(FormKind::PITBR, 0));
    f.SetInt(kom_pit36L_zal_pitds, f.CountAnnexes(FormKind::PITDS, 0));
}

void TQvrCalcDataPIT36L::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    LoadPersonalReturn(report, returnCells(),
                       { .AfterIdentification = setAgriculturalCellTypes, .Save = &TQvrCalcDataPIT36L::SaveData });
    RefreshAnnexIdentities(report);
}

void TQvrCalcDataPIT36L::Print(TQvrReport& report)
{
    TQvrCalcDataBaza::Print(report);
    PrintPersonalReturn(report, returnCells());
}

void TQvrCalcDataPIT36L::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }
