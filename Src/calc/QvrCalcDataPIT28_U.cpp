#include "QvrCalcDataPIT28_U.h"

#include "CalcHelpers_U.h"
#include "CalcHost_U.h"
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT28B.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "KreatorDane_U.h"
#include "OrganisationCells_U.h"
#include "PersonalReturnLoad_U.h"
#include "ProgramServices_U.h"
#include "QvrCalcDataPIT37_U.h"
#include "QvrCalcDataPITO_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>
#include <cmath>

ZEN_REGISTER_CALC_CLASS(FormKind::PIT28, TQvrCalcDataPIT28);
ZEN_REGISTER_MAIN_RETURN_CALC(FormKind::PIT28, TMainReturnCalcPIT28);

namespace {

using namespace cells::PIT28;
namespace A = cells::PIT28A;
namespace B = cells::PIT28B;
namespace D = cells::PITD;
namespace O = cells::PITO;

// One lump-sum rate: the rate, the multiplier of revenue determined by the
// tax authority (five times the rate), the return's cells of the rate and the
// annex cells that feed them. The 2 % rate has no own-business and no
// partnership revenue: its revenue is the processed products alone.
struct Rate {
    double rate;
    double art17Multiplier;
    QString ownBusiness, partnership, total, art17, share, art17Share, allotted, base, lumpSum;
    QString annexOwnBusiness, annexPartnership, annexArt17, annexPartnershipArt17;
};

const std::vector<Rate>& rates()
{
    static const std::vector<Rate> table = {
        { 0.02, 0.10, {}, {}, kom_pit28_przychod_2_razem, kom_pit28_przychod_2_razem_art17,
          kom_pit28_przychod_2_razem_udzial, kom_pit28_przychod_2_razem_art17_udzial, kom_pit28_odl_przy_2,
          kom_pit28_podstawa_podatku_2, kom_pit28_ryczalt_2, {}, {}, A::kom_pit28A_2_organ, {} },
        { 0.03, 0.15, kom_pit28_przychod_3_wl_nazwisko, kom_pit28_przychod_3_sp, kom_pit28_przychod_3_razem,
          kom_pit28_przychod_3_razem_art17, kom_pit28_przychod_3_razem_udzial, kom_pit28_przychod_3_razem_art17_udzial,
          kom_pit28_odl_przy_3, kom_pit28_podstawa_podatku_3, kom_pit28_ryczalt_3, A::kom_pit28A_3_wl,
          B::kom_pit28B_przychod_razem_3, A::kom_pit28A_3_organ, B::kom_pit28B_przychod_razem_art17_3 },
        { 0.055, 0.275, kom_pit28_przychod_55_wl_nazwisko, kom_pit28_przychod_55_sp, kom_pit28_przychod_55_razem,
          kom_pit28_przychod_55_razem_art17, kom_pit28_przychod_55_razem_udzial,
          kom_pit28_przychod_55_razem_art17_udzial, kom_pit28_odl_przy_55, kom_pit28_podstawa_podatku_55,
          kom_pit28_ryczalt_55, A::kom_pit28A_55_wl, B::kom_pit28B_przychod_razem_55, A::kom_pit28A_55_organ,
          B::kom_pit28B_przychod_razem_art17_55 },
        { 0.085, 0.425, kom_pit28_przychod_85_wl_nazwisko, kom_pit28_przychod_85_sp, kom_pit28_przychod_85_razem,
          kom_pit28_przychod_85_razem_art17, kom_pit28_przychod_85_razem_udzial,
          kom_pit28_przychod_85_razem_art17_udzial, kom_pit28_odl_przy_85, kom_pit28_podstawa_podatku_85,
          kom_pit28_ryczalt_85, A::kom_pit28A_85_wl, B::kom_pit28B_przychod_razem_85, A::kom_pit28A_85_organ,
          B::kom_pit28B_przychod_razem_art17_85 },
        { 0.10, 0.5, kom_pit28_przychod_10_wl_nazwisko, kom_pit28_przychod_10_sp, kom_pit28_przychod_10_razem,
          kom_pit28_przychod_10_razem_art17, kom_pit28_przychod_10_razem_udzial,
          kom_pit28_przychod_10_razem_art17_udzial, kom_pit28_odl_przy_10, kom_pit28_podstawa_podatku_10,
          kom_pit28_ryczalt_10, A::kom_pit28A_10_wl, B::kom_pit28B_przychod_razem_10, A::kom_pit28A_10_organ,
          B::kom_pit28B_przychod_razem_art17_10 },
        { 0.17, 0.85, kom_pit28_przychod_17_wl_nazwisko, kom_pit28_przychod_17_sp, kom_pit28_przychod_17_razem,
          kom_pit28_przychod_17_razem_art17, kom_pit28_przychod_17_razem_udzial,
          kom_pit28_przychod_17_razem_art17_udzial, kom_pit28_odl_przy_17, kom_pit28_podstawa_podatku_17,
          kom_pit28_ryczalt_17, A::kom_pit28A_17_wl, B::kom_pit28B_przychod_razem_17, A::kom_pit28A_17_organ,
          B::kom_pit28B_przychod_razem_art17_17 },
        { 0.20, 1.0, kom_pit28_przychod_20_wl_nazwisko, kom_pit28_przychod_20_sp, kom_pit28_przychod_20_razem,
          kom_pit28_przychod_20_razem_art17, kom_pit28_przychod_20_razem_udzial,
          kom_pit28_przychod_20_razem_art17_udzial, kom_pit28_odl_przy_20, kom_pit28_podstawa_podatku_20,
          kom_pit28_ryczalt_20, A::kom_pit28A_20_wl, B::kom_pit28B_przychod_razem_20, A::kom_pit28A_20_organ,
          B::kom_pit28B_przychod_razem_art17_20 },
    };
    return table;
}

// The lump sum on revenue determined by the tax authority never exceeds
// this part of that revenue.
constexpr double kArt17Cap = 0.75;

bool isNamed(const TQvrCustomCell* cell, std::initializer_list<cells::TCellName> names)
{
    return cell && std::any_of(names.begin(), names.end(), [&](const cells::TCellName& name) {
               return cell->Name().compare(name.view(), Qt::CaseInsensitive) == 0;
           });
}

// A cell caps only in a whole pass (from itself) or when it is the edited
// cell; an edit elsewhere leaves it for the whole pass that follows.
void capWhenOwnOrWhole(const TCalcForm& f, const cells::TCellName& name, TQvrCustomCell* edited, double limit)
{
    if (edited && !isNamed(edited, { name }))
        return;
    TQvrCustomCell& target = edited ? *edited : f.Cell(name);
    CapDeductionGroup(target, { &f.Cell(name) }, target.GetRealAsFloat(), limit, 0, false);
}

// An amount the return takes over from an annex: the amount itself is what
// the cell allows, whatever a cap of the previous pass left in it.
void takeOver(const TCalcForm& f, const QString& name, double value)
{
    TQvrCustomCell& cell = f.Cell(name);
    cell.SetValueAsFloat(value);
    cell.SetRestrictedAsFloat(cell.GetRealAsFloat());
}

// The identification of the form's person: the taxpayer's keys on the
// taxpayer's form, the spouse's on the spouse's, always into the taxpayer's
// cells.
constexpr TPersonHeaderCells kHeader = {
    kom_pit28_nazwisko_podatnik, kom_pit28_imie_podatnik, kom_pit28_data_ur_podatnik,
    std::array { kom_pit28_kraj_podatnik, kom_pit28_wojew_podatnik, kom_pit28_powiat_podatnik, kom_pit28_gmina_podatnik,
                 kom_pit28_ulica_podatnik, kom_pit28_dom_podatnik, kom_pit28_lokal_podatnik, kom_pit28_miasto_podatnik,
                 kom_pit28_kod_poczt_podatnik, kom_pit28_poczta_podatnik },
};

QString personPrefix(const TQvrReport& report)
{
    return report.Person == 1 ? QStringLiteral("pod") : QStringLiteral("mal");
}

// The one-time values of a new form: the purpose box and the 1 % defaults.
void applyInitialValues(TQvrReport& report, const TCalcForm& f, TKreatorDane& store)
{
    TOpenSetState& openSet = store.Services().OpenSet;
    const QString key = InitialValuesKey(report);
    if (openSet.InitialisedForms.contains(key))
        return;
    if (store.GetMethod() == TFillMethod::ActiveDeclarations) {
        f.SetChecked(kom_pit28_cel_1, true);
        ApplyOrganisationDefaults(report, { kom_pit28_krs, kom_pit28_cel_szczegolowy, kom_pit28_zgoda });
    }
    openSet.InitialisedForms.append(key);
    TQvrCalcDataPIT28::SaveData(report);
}

} // namespace

void TQvrCalcDataPIT28::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    auto set = [&](const QString& name, double value) { f.Set(name, value); };
    // The annexes of this form's person feed it.
    const int person = report.Person;
    auto sumOf = [&](TFormKind kind, const QString& name) {
        return name.isEmpty() ? 0.0 : f.SumAnnexes(kind, name, person);
    };

    // Revenue per rate from PIT-28A (own business, rental, processed
    // products, revenue determined by the tax authority) and PIT-28B
    // (partnerships).
    double ownBusiness = 0, partnerships = 0;
    for (const Rate& r : rates()) {
        if (r.ownBusiness.isEmpty())
            continue;
        set(r.ownBusiness, sumOf(FormKind::PIT28A, r.annexOwnBusiness));
        set(r.partnership, sumOf(FormKind::PIT28B, r.annexPartnership));
        ownBusiness += v(r.ownBusiness);
        partnerships += v(r.partnership);
    }
    set(kom_pit28_przychod_razem_wl_nazwisko, ownBusiness);
    set(kom_pit28_przychod_razem_sp, partnerships);
    set(kom_pit28_przychod_85_najem, sumOf(FormKind::PIT28A, A::kom_pit28A_85_najem));
    set(kom_pit28_przychod_razem_najem, v(kom_pit28_przychod_85_najem));
    set(kom_pit28_przychod_2_przetworzone, sumOf(FormKind::PIT28A, A::kom_pit28A_2_przetworzone));
    set(kom_pit28_przychod_razem_przetworzone, v(kom_pit28_przychod_2_przetworzone));

    double revenue = 0, revenueArt17 = 0;
    for (const Rate& r : rates()) {
        if (r.ownBusiness.isEmpty())
            set(r.total, v(kom_pit28_przychod_2_przetworzone));
        else
            set(r.total, v(r.ownBusiness) + v(r.partnership)
                    + (r.total == QString(kom_pit28_przychod_85_razem) ? v(kom_pit28_przychod_85_najem) : 0));
        set(r.art17, sumOf(FormKind::PIT28A, r.annexArt17) + sumOf(FormKind::PIT28B, r.annexPartnershipArt17));
        revenue += v(r.total);
        revenueArt17 += v(r.art17);
    }
    set(kom_pit28_przychod_razem_razem, revenue);
    set(kom_pit28_przychod_razem_razem_art17, revenueArt17);

    // Each rate's share of all the revenue, in per cent to two decimals.
    const double all = v(kom_pit28_przychod_razem_razem_art17) + v(kom_pit28_przychod_razem_razem);
    for (const Rate& r : rates()) {
        set(r.share, all != 0 ? RoundTo(2, v(r.total) / all * 100) : 0);
        set(r.art17Share, all != 0 ? RoundTo(2, v(r.art17) / all * 100) : 0);
    }

    // Deductions from revenue. The PIT/O amount is taken over first, so the
    // cap below holds this pass's amount and not the last one's.
    takeOver(f, kom_pit28_odl_czescB_pitO, sumOf(FormKind::PITO, O::kom_pitO_razem_od_dochodu_podatnik));
    {
        TQvrCustomCell& target = isNamed(cell, { kom_pit28_straty_lata_ub, kom_pit28_ub_spol })
            ? *cell
            : f.Cell(kom_pit28_straty_lata_ub);
        CapDeductionGroup(target, f.Cells({ kom_pit28_straty_lata_ub, kom_pit28_ub_spol, kom_pit28_odl_czescB_pitO }),
                          target.GetRealAsFloat(), all, 0, false);
        TQvrCustomCell& foreign = f.Target(kom_pit28_ub_spol_wtym, cell);
        CapDeductionGroup(foreign, { &f.Cell(kom_pit28_ub_spol_wtym) }, foreign.GetRealAsFloat(),
                          v(kom_pit28_ub_spol), 0, false);
    }
    // Never below zero: what the deductions cannot take is not carried anywhere.
    set(kom_pit28_przy_po_odliczeniach,
        Max0(all - v(kom_pit28_straty_lata_ub) - v(kom_pit28_ub_spol) - v(kom_pit28_odl_czescB_pitO)));

    // Interest and housing expenses from PIT/D: the split between the persons
    // when the user made one, else the PIT-28 part.
    {
        const double split = sumOf(FormKind::PITD, D::kom_pitD_odliczenie_przychodu_podatnik_pit28)
            + sumOf(FormKind::PITD, D::kom_pitD_odliczenie_przychodu_malzonek_pit28);
        set(kom_pit28_ulga_odsetkowa, split > 0 ? split : sumOf(FormKind::PITD, D::kom_pitD_kwota_odsetek_pit28));
    }
    set(kom_pit28_przy_po_odl_odsetek, Max0(v(kom_pit28_przy_po_odliczeniach) - v(kom_pit28_ulga_odsetkowa)));
    {
        const double split = sumOf(FormKind::PITD, D::kom_pitD_odliczenie_przychodu_podatnik_pit28_1)
            + sumOf(FormKind::PITD, D::kom_pitD_odliczenie_przychodu_malzonek_pit28_1);
        set(kom_pit28_odl_czescB3_pitD, split > 0 ? split : sumOf(FormKind::PITD, D::kom_pitD_ogolem_odliczenia_pit28));
    }
    {
        const double room = v(kom_pit28_przy_po_odl_odsetek);
        const double housing = v(kom_pit28_odl_czescB3_pitD);
        set(kom_pit28_wydatki_do_odliczenia_w_roku_podatkowym, std::min(room, housing));
        set(kom_pit28_wydatki_do_odliczenia_w_latach_nastepnych,
            housing - v(kom_pit28_wydatki_do_odliczenia_w_roku_podatkowym));
    }
    set(kom_pit28_odl_ogolem, v(kom_pit28_straty_lata_ub) + v(kom_pit28_ub_spol) + v(kom_pit28_odl_czescB_pitO)
            + v(kom_pit28_ulga_odsetkowa) + v(kom_pit28_wydatki_do_odliczenia_w_roku_podatkowym));

    // The deductions shared out to the rates by their shares, each at most the
    // rate's revenue; then the bases in whole zloty and the lump sums.
    const double deductions = v(kom_pit28_odl_ogolem);
    double allottedArt17 = 0, baseArt17 = 0, lumpSumArt17 = 0;
    for (const Rate& r : rates()) {
        const double a = v(r.share) * deductions * 0.01;
        set(r.allotted, v(r.total) <= a ? v(r.total) : a);
        double d = v(r.art17Share) > 0 ? v(r.art17Share) * deductions * 0.01 : 0;
        if (v(r.art17) < d)
            d = v(r.art17);
        allottedArt17 += d;
        set(r.base, RoundTo(0, v(r.total) - v(r.allotted)));
        const double b = RoundTo(0, v(r.art17) - d);
        baseArt17 += b;
        lumpSumArt17 += r.art17Multiplier * b;
        set(r.lumpSum, RoundTo(2, v(r.base) * r.rate));
    }
    set(kom_pit28_odl_przy_organ, allottedArt17);
    set(kom_pit28_podstawa_podatku_organ, baseArt17);
    set(kom_pit28_ryczalt_organ, std::min(lumpSumArt17, kArt17Cap * v(kom_pit28_przychod_razem_razem_art17)));
    {
        double bases = v(kom_pit28_podstawa_podatku_organ), lumpSum = v(kom_pit28_ryczalt_organ);
        for (const Rate& r : rates()) {
            bases += v(r.base);
            lumpSum += v(r.lumpSum);
        }
        set(kom_pit28_kwota_przy_po_odliczeniach, bases);
        set(kom_pit28_ryczalt_od_przy_ewidenc, lumpSum);
    }
    set(kom_pit28_ryczalt_od_przy_ewidenc_1, Max0(v(kom_pit28_doliczenie_do_ryczaltu) + v(kom_pit28_ryczalt_od_przy_ewidenc)
                                                  - v(kom_pit28_podatek_za_granica)));

    // Deductions from the lump sum: the health contribution, PIT/O part C and
    // the housing reliefs of PIT/D.
    capWhenOwnOrWhole(f, kom_pit28_ub_zdr, cell, v(kom_pit28_ryczalt_od_przy_ewidenc_1));
    capWhenOwnOrWhole(f, kom_pit28_ub_zdr_wtym, cell, v(kom_pit28_ub_zdr));
    set(kom_pit28_odl_czescC_pitO, sumOf(FormKind::PITO, O::kom_pitO_rzaem_od_podatku_podatnik));
    {
        const double split = sumOf(FormKind::PITD, D::kom_pitD_odliczenie_podatku_podatnik_pit28)
            + sumOf(FormKind::PITD, D::kom_pitD_odliczenie_podatku_malzonek_pit28);
        set(kom_pit28_odl_czescC2_pitD,
            split > 0 ? split : sumOf(FormKind::PITD, D::kom_pitD_razem_odliczenia_od_podatku_pit28));
    }
    const double lumpSumLeft =
        v(kom_pit28_ryczalt_od_przy_ewidenc_1) - v(kom_pit28_ub_zdr) - v(kom_pit28_odl_czescC_pitO);
    {
        const double reliefs = v(kom_pit28_odl_czescC2_pitD);
        set(kom_pit28_ulgi_mieszkaniowe_w_tym_roku, std::min(lumpSumLeft, reliefs));
        set(kom_pit28_ulgi_mieszkaniowe_w_latach_nastepnych, reliefs - v(kom_pit28_ulgi_mieszkaniowe_w_tym_roku));
    }
    set(kom_pit28_podatek_nalezny, lumpSumLeft - v(kom_pit28_ulgi_mieszkaniowe_w_tym_roku));

    {
        const double due = v(kom_pit28_podatek_nalezny);
        const double exemption = v(kom_pit28_art21_kwota);
        const double paid = v(kom_pit28_kwota_wplaconego_ryczaltu);
        set(kom_pit28_kwota_do_zaplaty, Max0(exemption + due - paid));
        set(kom_pit28_kwota_nadplaty, Max0(paid - due - exemption));
    }
    {
        double months = 0;
        for (const cells::TCellName& month : { kom_pit28_ryczalt_I, kom_pit28_ryczalt_II, kom_pit28_ryczalt_III,
                                               kom_pit28_ryczalt_IV, kom_pit28_ryczalt_V, kom_pit28_ryczalt_VI,
                                               kom_pit28_ryczalt_VII, kom_pit28_ryczalt_VIII, kom_pit28_ryczalt_IX,
                                               kom_pit28_ryczalt_X, kom_pit28_ryczalt_XI })
            months += v(month);
        set(kom_pit28_laczna_kwota_ryczaltu_I_XI, months);
    }

    // 1 % of the tax due as the form shows and files it, in whole zloty, cut
    // to whole tens of groszy; tenths of whole zloty are exact.
    if (!f.Text(kom_pit28_krs).isEmpty())
        set(kom_pit28_kwota_1procent, std::trunc(RoundTo(0, v(kom_pit28_podatek_nalezny)) / 10) / 10);
    else
        set(kom_pit28_kwota_1procent, 0);

    // A newly typed KRS number brings its goal along.
    const TOpcjeProgramu& options = CalcOptions(report);
    TKreatorDane* store = CalcStore(report);
    if (!options.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow && store
        && store->GetMethod() == TFillMethod::ActiveDeclarations && options.oppCzyListaKRS
        && isNamed(cell, { kom_pit28_krs }) && !options.oppCzyFrazaDlaWszystkich)
        FillKrsGoalCell(f.Cell(kom_pit28_cel_szczegolowy), f.Text(kom_pit28_krs), options);

    f.SetInt(kom_pit28_zal_pitO, f.CountAnnexes(FormKind::PITO, 0));
    f.SetInt(kom_pit28_zal_pitD, f.CountAnnexes(FormKind::PITD, 0));
    f.SetInt(kom_pit28_zal_pit2K, f.CountAnnexes(FormKind::PIT2K, 0));
    f.SetInt(kom_pit28_zal_pit28A, f.CountAnnexes(FormKind::PIT28A, 0));
    f.SetInt(kom_pit28_zal_pit28B, f.CountAnnexes(FormKind::PIT28B, 0));
}

void TQvrCalcDataPIT28::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    const QString prefix = personPrefix(report);
    auto key = [&](const char* suffix) { return prefix + QLatin1String(suffix); };

    f.SetInt(kom_pit28_rok, TaxYear);
    f.SetText(kom_pit28_urzad, global.GetString(QStringLiteral("urzad_skarbowy")));

    // The captions strike out NIP or PESEL; they say "podatnika" on a
    // spouse's own return too.
    const QString id = global.GetString(key("_PESEL_NIP"));
    TQvrCustomCell& idCell = f.Cell(kom_pit28_NIP_PESEL_podatnik);
    idCell.SetValueAsString(id);
    idCell.CellText = IdentifierCaption(id, false);
    FillPersonHeader(f, global, prefix + QLatin1Char('_'), kHeader);

    const int contact = global.GetInt(key("_czy_telefon_email"));
    if (contact == 1) {
        f.SetText(kom_pit28_inne, ContactText(global.GetString(key("_telefon")), global.GetString(key("_email"))));
    } else if (contact == 0 && report.Person != 1) {
        f.SetText(kom_pit28_inne, QString());
    }

    applyInitialValues(report, f, *store);

    ApplyOrganisationCellSettings(report, { kom_pit28_krs, kom_pit28_cel_szczegolowy, kom_pit28_zgoda });
}

void TQvrCalcDataPIT28::Print(TQvrReport& report)
{
    TQvrCalcDataBaza::Print(report);
    PrintReturn(report, { kom_pit28_rok, kom_pit28_cel_2, kom_pit28_krs, kom_pit28_kwota_1procent, kom_pit28_cel_szczegolowy, kom_pit28_zgoda });
}

std::vector<TDeductionLimit> TMainReturnCalcPIT28::IncomeDeductionLimits(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const QString& name) { return p.Val(name); };
    const double revenue = pv(kom_pit28_przychod_razem_razem) + pv(kom_pit28_przychod_razem_razem_art17);
    return { { TDeductionOwner::Taxpayer, revenue - pv(kom_pit28_straty_lata_ub) - pv(kom_pit28_ub_spol), 0.06 * revenue } };
}

std::vector<TDeductionLimit> TMainReturnCalcPIT28::TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const QString& name) { return p.Val(name); };
    // The lump sum is shared by all the PIT/O annexes: what the annexes
    // before this one deduct from it is not left for this one.
    return { { TDeductionOwner::Taxpayer,
               pv(kom_pit28_ryczalt_od_przy_ewidenc_1)
                   - SumSiblingPitOCell(annex, O::kom_pitO_rzaem_od_podatku_podatnik) - pv(kom_pit28_ub_zdr),
               0 } };
}

std::optional<double> TMainReturnCalcPIT28::InterestDeductionLimit(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    mainForm.Calculate(nullptr);
    // The revenue after deductions already has the PIT/O part B deductions
    // taken off. The housing expenses of the year come out of what the
    // interest leaves, so they do not narrow the interest: the limit would
    // then follow the interest it limits and move with every recalculation.
    return Max0(p.Val(kom_pit28_przy_po_odliczeniach));
}
