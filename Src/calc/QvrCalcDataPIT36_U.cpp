/*
 * Computes the PIT-36 return of a taxpayer and, where there is one, a spouse, from the cells typed
 * into it and from its annexes. CalcData works in section order: computeIncome fills sections C
 * and D for each person from the static IncomeColumn tables, then the deductions from income are
 * capped, the tax is taken by the scale, and the deductions from tax, settlements and annex counts
 * follow. PIT/O and PIT/D are recalculated from inside CalcData just before their totals are read.
 * TMainReturnCalcPIT36 reads the same cells back to give those annexes their limits. LoadData
 * fills the header from the wizard store and applies the initial values once per form key.
 */
#include "QvrCalcDataPIT36_U.h"

#include "AnnexIdentity_U.h"
#include "CalcHelpers_U.h"
#include "CalcHost_U.h"
#include "Cells_PIT36.h"
#include "Cells_PITB.h"
#include "Cells_PITBR.h"
#include "Cells_PITD.h"
#include "Cells_PITDS.h"
#include "Cells_PITM.h"
#include "Cells_PITO.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "KreatorDane_U.h"
#include "OrganisationCells_U.h"
#include "PersonalReturnLoad_U.h"
#include "PitOSeries_U.h"
#include "ProgramServices_U.h"
#include "QvrCalcDataPIT37_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>
#include <cmath>

ZEN_REGISTER_CALC_CLASS(FormKind::PIT36, TQvrCalcDataPIT36);
ZEN_REGISTER_MAIN_RETURN_CALC(FormKind::PIT36, TMainReturnCalcPIT36);

namespace {

using namespace cells::PIT36;
namespace B = cells::PITB;
namespace BR = cells::PITBR;
namespace D = cells::PITD;
namespace DS = cells::PITDS;
namespace M = cells::PITM;
namespace O = cells::PITO;
namespace Z = cells::PITZ;
namespace ZG = cells::PITZG;

// One source of section D: revenue, costs, income, loss and advance. A row
// without costs has no loss (pensions); the disposal of things has no advance.
struct SourceRow {
    // Cells added up for the row's revenue; the employment and rights rows have two each.
    QStringList revenue;
    // Cells added up for the row's costs; the pension row has none, so its costs sum to 0.
    QStringList costs;
    // Receives revenue minus costs floored at 0, or the whole revenue when loss is empty.
    QString income;
    // An empty name marks a row without a loss cell; computeIncome then writes the income cell
    // only.
    QString loss;
    // Empty for the disposal row, which computeIncome leaves out of the advance total.
    QString advance;
};

// Section D of one person, with the cells the annexes fill and the totals.
struct IncomeColumn {
    // 1 for the taxpayer and 2 for the spouse, passed as the person to every annex sum and count
    // of the column.
    int person;
    std::vector<SourceRow> rows;
    // Revenue adds the PIT/B revenue and the PIT/ZG business income; the exempt income comes from
    // PIT/Z and is also added to the income total.
    QString businessRevenue, businessCosts, exemptBusinessIncome;
    // Written from PIT/DS only when the person has one; otherwise they keep what was typed.
    QString farmRevenue, farmCosts;
    // Receives the integer sum of the person's PIT/Z exemption-year cells.
    QString exemptionYear;
    // Written by computeIncome after every row has been filled.
    QString totalRevenue, totalCosts, totalIncome, totalAdvance;
    // Filled from the person's PIT/M annexes and kept outside the person's totals; CalcData adds
    // them in sections E and J.
    QString childrenIncome, childrenAdvance;
};

// Both tables are static locals built on first use, so the cell lists are not rebuilt on each
// calculation; spouse picks the second one.
const IncomeColumn& column(bool spouse)
{
    static const IncomeColumn taxpayer = {
        1,
        {
            { { kom_pit36_doch_przych_praca, kom_pit36_doch_przych_praca_art22_ust9 },
              { kom_pit36_doch_koszt_praca, kom_pit36_doch_koszt_praca_art22_ust9 }, kom_pit36_doch_1_praca_dochod,
              kom_pit36_doch_1_praca_strata, kom_pit36_doch_zaliczka_praca },
            { { kom_pit36_doch_przych_emerytury }, {}, kom_pit36_doch_1_renty_dochod, QString(),
              kom_pit36_doch_zaliczka_emerytury },
            { { kom_pit36_doch_1_dzial_przychod }, { kom_pit36_doch_1_dzial_koszt }, kom_pit36_doch_1_dzial_dochod,
              kom_pit36_doch_1_dzial_strata, kom_pit36_doch_dzialanosc_zaliczka },
            { { kom_pit36_doch_przych_rolna }, { kom_pit36_doch_koszt_rolna }, kom_pit36_doch_1_rolna_dochod,
              kom_pit36_doch_1_rolna_strata, kom_pit36_doch_zaliczka_rolna },
            { { kom_pit36_doch_przych_dzielo }, { kom_pit36_doch_koszt_dzielo }, kom_pit36_doch_1_dzielo_dochod,
              kom_pit36_doch_1_dzielo_strata, kom_pit36_doch_zaliczka_dzielo },
            { { kom_pit36_doch_przych_najem }, { kom_pit36_doch_koszt_najem }, kom_pit36_doch_1_najem_dochod,
              kom_pit36_doch_1_najem_strata, kom_pit36_doch_zaliczka_najem },
            { { kom_pit36_doch_przych_prawa, kom_pit36_doch_przych_prawa_art22_ust9 },
              { kom_pit36_doch_koszt_prawa, kom_pit36_doch_koszt_prawa_art22_ust9 }, kom_pit36_doch_1_prawa_dochod,
              kom_pit36_doch_1_prawa_strata, kom_pit36_doch_zaliczka_prawa },
            { { kom_pit36_doch_przych_odplatne_zbycie }, { kom_pit36_doch_koszt_odplatne_zbycie },
              kom_pit36_doch_1_odplatne_zbycie_dochod, kom_pit36_doch_1_odplatne_zbycie_strata, QString() },
            { { kom_pit36_doch_przych_inne }, { kom_pit36_doch_koszt_inne }, kom_pit36_doch_1_inne_dochod,
              kom_pit36_doch_1_inne_strata, kom_pit36_doch_zaliczka_inne },
        },
        kom_pit36_doch_1_dzial_przychod, kom_pit36_doch_1_dzial_koszt, kom_pit36_doch_1_dzial_dochod_kw41,
        kom_pit36_doch_przych_rolna, kom_pit36_doch_koszt_rolna, kom_pit36_rok_zwolnienia_art44_ust7a,
        kom_pit36_doch_1_suma_przychod, kom_pit36_doch_1_suma_koszt, kom_pit36_doch_1_suma_dochod,
        kom_pit36_doch_1_suma_zaliczka, kom_pit36_dochod_dzieci_podatnik, kom_pit36_zaliczka_dzieci_podatnik,
    };
    static const IncomeColumn partner = {
        2,
        {
            { { kom_pit36_doch_przych_praca_malz, kom_pit36_doch_przych_praca_art22_ust9_malz },
              { kom_pit36_doch_koszt_praca_malz, kom_pit36_doch_koszt_praca_art22_ust9_malz },
              kom_pit36_doch_2_praca_dochod, kom_pit36_doch_2_praca_strata, kom_pit36_doch_zaliczka_praca_malz },
            { { kom_pit36_doch_przych_emerytury_malz }, {}, kom_pit36_doch_2_renty_dochod, QString(),
              kom_pit36_doch_zaliczka_emerytury_malz },
            { { kom_pit36_doch_2_dzial_przychod }, { kom_pit36_doch_2_dzial_koszt }, kom_pit36_doch_2_dzial_dochod,
              kom_pit36_doch_2_dzial_strata, kom_pit36_doch_dzialanosc_zaliczka_malz },
            { { kom_pit36_doch_przych_rolna_malz }, { kom_pit36_doch_koszt_rolna_malz }, kom_pit36_doch_2_rolna_dochod,
              kom_pit36_doch_2_rolna_strata, kom_pit36_doch_zaliczka_rolna_malz },
            { { kom_pit36_doch_przych_dzielo_malz }, { kom_pit36_doch_koszt_dzielo_malz },
              kom_pit36_doch_2_dzielo_dochod, kom_pit36_doch_2_dzielo_strata, kom_pit36_doch_zaliczka_dzielo_malz },
            { { kom_pit36_doch_przych_najem_malz }, { kom_pit36_doch_koszt_najem_malz }, kom_pit36_doch_2_najem_dochod,
              kom_pit36_doch_2_najem_strata, kom_pit36_doch_zaliczka_najem_malz },
            { { kom_pit36_doch_przych_prawa_malz, kom_pit36_doch_przych_prawa_art22_ust9_malz },
              { kom_pit36_doch_koszt_prawa_malz, kom_pit36_doch_koszt_prawa_art22_ust9_malz },
              kom_pit36_doch_2_prawa_dochod, kom_pit36_doch_2_prawa_strata, kom_pit36_doch_zaliczka_prawa_malz },
            { { kom_pit36_doch_przych_odplatne_zbycie_malz }, { kom_pit36_doch_koszt_odplatne_zbycie_malz },
              kom_pit36_doch_1_odplatne_zbycie_dochod_malz, kom_pit36_doch_1_odplatne_zbycie_strata_malz, QString() },
            { { kom_pit36_doch_przych_inne_malz }, { kom_pit36_doch_koszt_inne_malz }, kom_pit36_doch_2_inne_dochod,
              kom_pit36_doch_2_inne_strata, kom_pit36_doch_zaliczka_inne_malz },
        },
        kom_pit36_doch_2_dzial_przychod, kom_pit36_doch_2_dzial_koszt, kom_pit36_doch_2_dzial_dochod_kw41,
        kom_pit36_doch_przych_rolna_malz, kom_pit36_doch_koszt_rolna_malz, kom_pit36_rok_zwolnienia_art44_ust7a_malz,
        kom_pit36_doch_2_suma_przychod, kom_pit36_doch_2_suma_koszt, kom_pit36_doch_2_suma_dochod,
        kom_pit36_doch_2_suma_zaliczka, kom_pit36_dochod_dzieci_malzonek, kom_pit36_zaliczka_dzieci_malzonek,
    };
    return spouse ? partner : taxpayer;
}

// Adds the values of the named cells; an empty list, as the pension row's costs, gives 0.
double sumOf(const TCalcForm& f, const QStringList& names)
{
    double sum = 0;
    for (const QString& name : names)
        sum += f.Val(name);
    return sum;
}

// Sections C and D of one person: the business rows from the annexes, every
// row's income or loss, the totals, and the children's income.
void computeIncome(const TCalcForm& f, bool spouse)
{
    const IncomeColumn& col = column(spouse);
    const int p = col.person;
    TQvrReport& report = f.Report();
    f.SetInt(col.exemptionYear,
             report.Annexes()->SumInteger(FormDisplayNames[FormKind::PITZ], Z::kom_pitZ_rok_zwolnienia_art44_ust7a, p));

    // PIT/ZG's business income enters the business revenue beside PIT/B's revenue, while the
    // business costs come from PIT/B alone.
    f.Set(col.businessRevenue,
          f.SumAnnexes(FormKind::PITB, B::kom_pitB_przychod, p) + f.SumAnnexes(FormKind::PITZG, ZG::kom_pitZG_pozarolnicza_art27_ust9, p));
    f.Set(col.businessCosts, f.SumAnnexes(FormKind::PITB, B::kom_pitB_koszt, p));
    f.Set(col.exemptBusinessIncome, f.SumAnnexes(FormKind::PITZ, Z::kom_pitZ_dochod_zwoln_b4, p));
    // Without a PIT/DS the farm row keeps what the user typed.
    if (f.CountAnnexes(FormKind::PITDS, p) > 0) {
        f.Set(col.farmRevenue, f.SumAnnexes(FormKind::PITDS, DS::kom_pitDS_przych_lacznie, p));
        f.Set(col.farmCosts, f.SumAnnexes(FormKind::PITDS, DS::kom_pitDS_koszt_lacznie, p));
    }

    // Example: revenue 1000 and costs 1500 write income 0 and loss 500, while the totals still
    // gain 1000 and 1500; a pension of 2000 writes income 2000 and adds no cost.
    double revenue = 0, costs = 0;
    for (const SourceRow& row : col.rows) {
        const double b = sumOf(f, row.revenue);
        const double k = sumOf(f, row.costs);
        if (row.loss.isEmpty()) {
            f.Set(row.income, b);
        } else {
            f.Set(row.income, Max0(b - k));
            f.Set(row.loss, Max0(k - b));
        }
        revenue += b;
        costs += k;
    }
    // The exempt business income is part of the total; section E takes it
    // off again. Losses are not totalled.
    double income = f.Val(col.exemptBusinessIncome), advance = 0;
    // A second pass reads back the income cells just written, so the total counts the floored
    // incomes and never the negative differences.
    for (const SourceRow& row : col.rows) {
        income += f.Val(row.income);
        if (!row.advance.isEmpty())
            advance += f.Val(row.advance);
    }
    f.Set(col.totalRevenue, revenue);
    f.Set(col.totalCosts, costs);
    f.Set(col.totalIncome, income);
    f.Set(col.totalAdvance, advance);

    // These stay outside the totals written above; CalcData adds the children's income in section
    // E and their advances in section J.
    f.Set(col.childrenIncome, f.SumAnnexes(FormKind::PITM, M::kom_pitM_dochod, p));
    f.Set(col.childrenAdvance, f.SumAnnexes(FormKind::PITM, M::kom_pitM_zaliczka, p));
}

// True only for a non-null cell whose name matches a member of the list, ignoring case.
bool named(const TQvrCustomCell* cell, const QStringList& names)
{
    return cell && std::any_of(names.begin(), names.end(), [&](const QString& name) {
               return cell->Name().compare(name, Qt::CaseInsensitive) == 0;
           });
}

// Caps a group against a limit, serving first the edited cell when it is a
// member, else the group's first cell.
void capGroup(const TCalcForm& f, const QStringList& group, TQvrCustomCell* edited, double limit)
{
    // Example: editing the social contributions of section E makes that cell the target; any other
    // edit, or none, targets the group's first cell, here the exempt income.
    TQvrCustomCell& target = named(edited, group) ? f.Cell(edited->Name()) : f.Cell(group.first());
    CapDeductionGroup(target, f.Cells(group), target.GetRealAsFloat(), limit, 0, false);
}

// Caps one cell as a group of one whose target is itself; CalcData uses it to hold each 'wtym'
// cell within its parent amount and each art30a_ust9 credit within its art30a_ust1 tax.
void capAlone(const TCalcForm& f, const QString& name, double limit)
{
    TQvrCustomCell& cell = f.Cell(name);
    CapDeductionGroup(cell, { &cell }, cell.GetRealAsFloat(), limit, 0, false);
}

// Joint taxation (half the income, the tax doubled) only when a joint method
// or the single-parent method is ticked; box 1, or no box at all, is
// individual taxation, as on the PIT-37.
bool halvesIncome(const TCalcForm& f)
{
    // Box 1 is checked first: with boxes 1 and 2 both ticked the income is still not halved.
    if (f.Checked(kom_pit36_sposob_1))
        return false;
    return f.Checked(kom_pit36_sposob_2) || f.Checked(kom_pit36_sposob_3) || f.Checked(kom_pit36_sposob_4);
}

const std::array<QString, 4>& methodBoxes()
{
    // The four method boxes in order, handed to TaxDeductionLimitsByMethod for the PIT/O tax
    // limits.
    static const std::array<QString, 4> boxes = { kom_pit36_sposob_1, kom_pit36_sposob_2, kom_pit36_sposob_3,
                                                  kom_pit36_sposob_4 };
    return boxes;
}

// The pre-filled return's positions taken over, the taxpayer's key and the
// spouse's key of each cell.
struct PrefilledCell {
    cells::TCellName taxpayer;
    int taxpayerPosition;
    cells::TCellName spouse;
    int spousePosition;
};

// Each entry reads pfr_pod_p_<taxpayerPosition> into the taxpayer cell and
// pfr_mal_p_<spousePosition> into the spouse cell; the first entry, for example, reads
// pfr_pod_p_37 and pfr_mal_p_68.
constexpr PrefilledCell kPrefilled[] = {
    { kom_pit36_doch_przych_praca, 37, kom_pit36_doch_przych_praca_malz, 68 },
    { kom_pit36_doch_koszt_praca, 38, kom_pit36_doch_koszt_praca_malz, 69 },
    { kom_pit36_doch_zaliczka_praca, 41, kom_pit36_doch_zaliczka_praca_malz, 72 },
    { kom_pit36_doch_przych_praca_art22_ust9, 42, kom_pit36_doch_przych_praca_art22_ust9_malz, 73 },
    { kom_pit36_doch_koszt_praca_art22_ust9, 43, kom_pit36_doch_koszt_praca_art22_ust9_malz, 74 },
    { kom_pit36_doch_przych_emerytury, 44, kom_pit36_doch_przych_emerytury_malz, 75 },
    { kom_pit36_doch_zaliczka_emerytury, 46, kom_pit36_doch_zaliczka_emerytury_malz, 77 },
    { kom_pit36_doch_przych_dzielo, 47, kom_pit36_doch_przych_dzielo_malz, 78 },
    { kom_pit36_doch_koszt_dzielo, 48, kom_pit36_doch_koszt_dzielo_malz, 79 },
    { kom_pit36_doch_zaliczka_dzielo, 51, kom_pit36_doch_zaliczka_dzielo_malz, 82 },
    { kom_pit36_doch_przych_prawa, 52, kom_pit36_doch_przych_prawa_malz, 83 },
    { kom_pit36_doch_koszt_prawa, 53, kom_pit36_doch_koszt_prawa_malz, 84 },
    { kom_pit36_doch_zaliczka_prawa, 56, kom_pit36_doch_zaliczka_prawa_malz, 87 },
    { kom_pit36_doch_przych_prawa_art22_ust9, 57, kom_pit36_doch_przych_prawa_art22_ust9_malz, 88 },
    { kom_pit36_doch_koszt_prawa_art22_ust9, 58, kom_pit36_doch_koszt_prawa_art22_ust9_malz, 89 },
    { kom_pit36_doch_przych_inne, 59, kom_pit36_doch_przych_inne_malz, 90 },
    { kom_pit36_doch_koszt_inne, 60, kom_pit36_doch_koszt_inne_malz, 91 },
    { kom_pit36_doch_zaliczka_inne, 63, kom_pit36_doch_zaliczka_inne_malz, 94 },
    { kom_pit36_ub_spol, 99, kom_pit36_ub_spol_malz, 100 },
    { kom_pit36_ub_spol_wtym, 101, kom_pit36_ub_spol_wtym_malz, 102 },
    { kom_pit36_ub_zdr, 116, kom_pit36_ub_zdr_malz, 117 },
    { kom_pit36_ub_zdr_wtym, 118, kom_pit36_ub_zdr_wtym_malz, 119 },
};

// Passed to FillPersonHeader with the pod_ prefix; kSpouseHeader goes with mal_.
constexpr TPersonHeaderCells kTaxpayerHeader = {
    kom_pit36_nazwisko_podatnik, kom_pit36_imie_podatnik, kom_pit36_data_ur_podatnik,
    std::array { kom_pit36_kraj_podatnik, kom_pit36_wojew_podatnik, kom_pit36_powiat_podatnik, kom_pit36_gmina_podatnik,
                 kom_pit36_ulica_podatnik, kom_pit36_dom_podatnik, kom_pit36_lokal_podatnik, kom_pit36_miasto_podatnik,
                 kom_pit36_kod_poczt_podatnik, kom_pit36_poczta_podatnik },
};

constexpr TPersonHeaderCells kSpouseHeader = {
    kom_pit36_nazwisko_malzonek, kom_pit36_imie_malzonek, kom_pit36_data_ur_malzonek,
    std::array { kom_pit36_kraj_malzonek, kom_pit36_wojew_malzonek, kom_pit36_powiat_malzonek, kom_pit36_gmina_malzonek,
                 kom_pit36_ulica_malzonek, kom_pit36_dom_malzonek, kom_pit36_lokal_malzonek, kom_pit36_miasto_malzonek,
                 kom_pit36_kod_poczt_malzonek, kom_pit36_poczta_malzonek },
};

// The one-time values of a new form: pre-filled return data, the purpose and
// method boxes and the 1 % defaults.
void applyInitialValues(TQvrReport& report, const TCalcForm& f, TKreatorDane& store)
{
    // InitialisedForms is kept in the open set's state, so the list of keys outlives a single load
    // of this form.
    TOpenSetState& openSet = store.Services().OpenSet;
    const QString key = InitialValuesKey(report);
    // A form already initialised keeps whatever the user has changed since.
    if (openSet.InitialisedForms.contains(key))
        return;
    TKreatorDaneNode& global = *store.GetGlobalNode();
    // The pre-filled amounts are copied only in the active-declarations host mode, and only when
    // the global node marks the taxpayer and names the PIT-37 kind.
    if (WizardHostMode(store) == TFillMethod::ActiveDeclarations && global.GetBool(QStringLiteral("pfr_CzyPodatnik"))
        && global.GetString(QStringLiteral("rodzaj_pfr")) == QLatin1String("PIT-37")) {
        for (const PrefilledCell& p : kPrefilled)
            f.Set(p.taxpayer, global.GetFloat(QStringLiteral("pfr_pod_p_%1").arg(p.taxpayerPosition)));
        for (const PrefilledCell& p : kPrefilled)
            f.Set(p.spouse, global.GetFloat(QStringLiteral("pfr_mal_p_%1").arg(p.spousePosition)));
    }
    // Method 2 is ticked when a spouse was chosen in the wizard, method 1 otherwise.
    if (store.GetMethod() == TFillMethod::ActiveDeclarations) {
        f.SetChecked(kom_pit36_cel_1, true);
        if (global.GetBool(QStringLiteral("malzonek_wybr")))
            f.SetChecked(kom_pit36_sposob_2, true);
        else
            f.SetChecked(kom_pit36_sposob_1, true);
        ApplyOrganisationDefaults(report, { kom_pit36_krs, kom_pit36_cel, kom_pit36_zgoda });
    }
    // The key is recorded and SaveData then stores the new values, so on any later load this
    // function returns at the contains check.
    openSet.InitialisedForms.append(key);
    TQvrCalcDataPIT36::SaveData(report);
}

} // namespace

void TQvrCalcDataPIT36::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    auto set = [&](const QString& name, double value) { f.Set(name, value); };
    // PIT/O sums use person 0, as the section T counts do, while PIT/D sums follow the form's own
    // person.
    auto sumO = [&](const QString& name) { return f.SumAnnexes(FormKind::PITO, name, 0); };
    auto sumD = [&](const QString& name) { return f.SumAnnexes(FormKind::PITD, name, report.Person); };

    // Sections C and D.
    computeIncome(f, false);
    // Both columns are filled first because every later section reads the totals of both persons.
    computeIncome(f, true);

    // Section E: exempt income, losses of earlier years and social
    // contributions, up to each person's income. The exempt business income
    // counted in the income total is taken off here.
    const double incomeTaxpayer = v(kom_pit36_doch_1_suma_dochod) + v(kom_pit36_dochod_dzieci_podatnik)
        - v(kom_pit36_doch_1_dzial_dochod_kw41);
    const double incomeSpouse = v(kom_pit36_doch_2_suma_dochod) + v(kom_pit36_dochod_dzieci_malzonek)
        - v(kom_pit36_doch_2_dzial_dochod_kw41);
    const QStringList sectionE = { kom_pit36_dochod_zw_art21_ust1_pkt63a_podatnik, kom_pit36_straty_lata_ub,
                                   kom_pit36_ub_spol };
    const QStringList sectionESpouse = { kom_pit36_dochod_zw_art21_ust1_pkt63a_malzonek, kom_pit36_straty_lata_ub_malz,
                                         kom_pit36_ub_spol_malz };
    // Each person's section E group is capped against that person's income alone; the 'wtym'
    // contributions are then held within the contributions left after the cap.
    capGroup(f, sectionE, cell, incomeTaxpayer);
    capAlone(f, kom_pit36_ub_spol_wtym, v(kom_pit36_ub_spol));
    capGroup(f, sectionESpouse, cell, incomeSpouse);
    capAlone(f, kom_pit36_ub_spol_wtym_malz, v(kom_pit36_ub_spol_malz));
    set(kom_pit36_dochod_po_odliczeniach_podatnik, Max0(incomeTaxpayer - sumOf(f, sectionE)));
    set(kom_pit36_dochod_po_odliczeniach_malzonek, Max0(incomeSpouse - sumOf(f, sectionESpouse)));
    // Read back after the cells are set, so the later steps use the floored amounts.
    const double afterE = v(kom_pit36_dochod_po_odliczeniach_podatnik);
    const double afterESpouse = v(kom_pit36_dochod_po_odliczeniach_malzonek);

    // Section F, in the order the deductions take the income: the reduction
    // and the zone income, then the PIT/O part B, the research costs, the
    // PIT/D interest and last the housing expenses.
    capGroup(f, { kom_pit36_dodatkowa_obnizka_podatnik, kom_pit36_dochod_zw_podatnik }, cell, afterE);
    // The reduction and the zone income are capped against what section E leaves of the same
    // person.
    capGroup(f, { kom_pit36_dodatkowa_obnizka_malzonek, kom_pit36_dochod_zw_malzonek }, cell, afterESpouse);

    // The return runs its PIT/O and PIT/D annexes itself at the points where
    // its amounts need theirs, in one order, so one recalculation settles
    // them whatever order the annexes were added or loaded in.
    RecalculateAnnexesInOrder(report, FormKind::PITO);
    set(kom_pit36_odliczenia_czescb_pito_podatnik, sumO(O::kom_pitO_razem_od_dochodu_podatnik));
    set(kom_pit36_odliczenia_czescb_pito_malzonek, sumO(O::kom_pitO_razem_od_dochodu_malzonek));
    set(kom_pit36_odliczenia_pitbr_podatnik,
        f.SumAnnexes(FormKind::PITBR, BR::kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona, 1));
    set(kom_pit36_odliczenia_pitbr_malzonek,
        f.SumAnnexes(FormKind::PITBR, BR::kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona, 2));
    // The research costs fit in the income left after the PIT/O part B; example: afterE 20000,
    // part B 5000 and research 18000 give 15000 deducted and 3000 carried to art26eust8.
    for (const bool spouse : { false, true }) {
        const double research = v(spouse ? kom_pit36_odliczenia_pitbr_malzonek : kom_pit36_odliczenia_pitbr_podatnik);
        const double room = Max0((spouse ? afterESpouse : afterE)
                                 - v(spouse ? kom_pit36_odliczenia_czescb_pito_malzonek
                                            : kom_pit36_odliczenia_czescb_pito_podatnik));
        const QString deducted = spouse ? kom_pit36_odliczenie_kosztow_kwalifikowanych_malzonek
                                        : kom_pit36_odliczenie_kosztow_kwalifikowanych_podatnik;
        set(deducted, research <= room ? research : room);
        set(spouse ? kom_pit36_kwota_kosztow_kwalifikowanych_art26eust8_malzonek
                   : kom_pit36_kwota_kosztow_kwalifikowanych_art26eust8_podatnik,
            research - v(deducted));
    }

    // PIT/D is recalculated only after the PIT/O part B and research amounts are set, in the order
    // the deductions take the income.
    RecalculateAnnexesInOrder(report, FormKind::PITD);
    {
        // The interest is the two persons' split amounts when they sum above 0, else the PIT/D
        // interest total.
        const double split = sumD(D::kom_pitD_odliczenie_przychodu_podatnik_pit36_37)
            + sumD(D::kom_pitD_odliczenie_przychodu_malzonek_pit36_37);
        set(kom_pit36_ulga_odsetkowa_pitd, split > 0 ? split : sumD(D::kom_pitD_kwota_odsetek_pit36_37));
    }
    // A housing amount: the wizard's own value when it has one, else the
    // PIT/D split between the spouses, else the PIT/D total.
    auto housingAmount = [&](const QString& helper, const QString& taxpayer, const QString& spouse,
                             const QString& total) {
        // Example: a wizard value of 500 wins over any PIT/D amounts; with 0 there and a split of
        // 0, the PIT/D total cell is used.
        if (v(helper) > 0)
            return v(helper);
        const double split = sumD(taxpayer) + sumD(spouse);
        return split > 0 ? split : sumD(total);
    };
    set(kom_pit36_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd,
        housingAmount(kom_pit36_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd_POMOC,
                      D::kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1,
                      D::kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1, D::kom_pitD_ogolem_odliczenia_pit36_37));
    // The joint income after section E less every section F deduction taken so far, except the
    // zone income, which section G subtracts.
    const double left = Max0(afterE + afterESpouse - v(kom_pit36_odliczenia_czescb_pito_podatnik)
                             - v(kom_pit36_odliczenia_czescb_pito_malzonek)
                             - v(kom_pit36_odliczenie_kosztow_kwalifikowanych_podatnik)
                             - v(kom_pit36_odliczenie_kosztow_kwalifikowanych_malzonek) - v(kom_pit36_ulga_odsetkowa_pitd)
                             - v(kom_pit36_dodatkowa_obnizka_podatnik) - v(kom_pit36_dodatkowa_obnizka_malzonek));
    {
        // Example: housing 8000 with left 5000 deducts 5000 this year and carries 3000 to the
        // next.
        const double housing = v(kom_pit36_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd);
        set(kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym, housing <= left ? housing : left);
        set(kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_nastepnym,
            housing - v(kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym));
    }

    // Sections G and H: the income to be taxed, the base and the tax by the
    // scale, with foreign income raising only the rate.
    set(kom_pit36_dochod_do_opodatkownia,
        Max0(left - v(kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym) - v(kom_pit36_dochod_zw_podatnik)
             - v(kom_pit36_dochod_zw_malzonek) + v(kom_pit36_kwoty_zwiekszajace) + v(kom_pit36_kwoty_zwiekszajace_malz)));
    // Example: a joint return with 120000 to tax gives a base of 60000, and the scale tax on that
    // base is doubled.
    const bool joint = halvesIncome(f);
    const double taxable = v(kom_pit36_dochod_do_opodatkownia);
    set(kom_pit36_podstawa_obliczenia_podatku, RoundTo(0, joint ? taxable / 2 : taxable));
    set(kom_pit36_dochody_zagranica_podatnik, f.SumAnnexes(FormKind::PITZG, ZG::kom_pitZG_razem_art27_ust8, 1));
    set(kom_pit36_dochody_zagranica_malzonek, f.SumAnnexes(FormKind::PITZG, ZG::kom_pitZG_razem_art27_ust8, 2));
    {
        const double base = v(kom_pit36_podstawa_obliczenia_podatku);
        // Foreign income of either person sends the tax to TaxByEffectiveRate; the scale branch
        // runs only when it is 0.
        const double foreign = v(kom_pit36_dochody_zagranica_podatnik) + v(kom_pit36_dochody_zagranica_malzonek);
        double tax;
        if (foreign > 0)
            tax = TaxByEffectiveRate(joint, taxable, foreign, base);
        else
            tax = joint ? 2 * TaxByScale(base + foreign) : TaxByScale(base + foreign);
        set(kom_pit36_obliczony_podatek, Max0(tax));
    }
    {
        const double tax = v(kom_pit36_obliczony_podatek);
        const double income = v(kom_pit36_doch_1_suma_dochod) + v(kom_pit36_doch_2_suma_dochod);
        // Each person's credit is the lesser of the tax paid abroad and the limit
        // ProportionalShare gives from the tax, that person's art27_ust9 foreign income and both
        // persons' section D income.
        for (const int p : { 1, 2 }) {
            const double limit = ProportionalShare(tax, f.SumAnnexes(FormKind::PITZG, ZG::kom_pitZG_razem_art27_ust9, p), income);
            const double paid = f.SumAnnexes(FormKind::PITZG, ZG::kom_pitZG_razem_podatek, p);
            set(p == 1 ? kom_pit36_podatek_zagranica_podatnik : kom_pit36_podatek_zagranica_malzonek,
                paid < limit ? paid : limit);
        }
    }
    set(kom_pit36_podatek, Max0(v(kom_pit36_obliczony_podatek) + v(kom_pit36_doliczenie_do_podatku)
                                - v(kom_pit36_podatek_zagranica_podatnik) - v(kom_pit36_podatek_zagranica_malzonek)));
    // Read back after the foreign credits, so the caps below and the PIT/O part C work against the
    // tax net of them.
    const double tax = v(kom_pit36_podatek);

    // Section I: health contributions against the tax, the spouse's served
    // first; then the PIT/O part C against what the tax leaves, and the
    // housing reliefs last.
    const QStringList health = { kom_pit36_ub_zdr, kom_pit36_ub_zdr_malz };
    // Each person's health cell is capped in turn against the tax, with the pair as the group.
    CapDeductionGroup(f.Cell(kom_pit36_ub_zdr), f.Cells(health), f.Cell(kom_pit36_ub_zdr).GetRealAsFloat(), tax, 0, false);
    CapDeductionGroup(f.Cell(kom_pit36_ub_zdr_malz), f.Cells(health), f.Cell(kom_pit36_ub_zdr_malz).GetRealAsFloat(), tax,
                      0, false);
    capAlone(f, kom_pit36_ub_zdr_wtym, v(kom_pit36_ub_zdr));
    capAlone(f, kom_pit36_ub_zdr_wtym_malz, v(kom_pit36_ub_zdr_malz));
    // Each person's art30a_ust9 credit is held within that person's art30a_ust1 tax, which section
    // L subtracts it from.
    capAlone(f, kom_pit36_podatek_art30a_ust9, v(kom_pit36_podatek_art30a_ust1));
    capAlone(f, kom_pit36_podatek_art30a_ust9_malzonek, v(kom_pit36_podatek_art30a_ust1_malzonek));

    // PIT/O runs a second time, after the tax and health cells are set, because TaxDeductionLimits
    // hands it those cells for its part C.
    RecalculateAnnexesInOrder(report, FormKind::PITO);
    set(kom_pit36_odliczenia_czescc_pito_podatnik, sumO(O::kom_pitO_rzaem_od_podatku_podatnik));
    set(kom_pit36_odliczenia_czescc_pito_malzonek, sumO(O::kom_pitO_rzaem_od_podatku_malzonek));
    set(kom_pit36_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd,
        housingAmount(kom_pit36_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd_POMOC,
                      D::kom_pitD_odliczenie_podatku_podatnik_pit36_37, D::kom_pitD_odliczenie_podatku_malzonek_pit36_37,
                      D::kom_pitD_razem_odliczenia_od_podatku_pit36_37));
    // Floored at 0, so the housing relief below never meets a negative room.
    const double afterDeductions = Max0(tax - v(kom_pit36_ub_zdr) - v(kom_pit36_ub_zdr_malz)
                                        - v(kom_pit36_odliczenia_czescc_pito_podatnik)
                                        - v(kom_pit36_odliczenia_czescc_pito_malzonek));
    {
        // Example: a relief of 2000 with 1500 of tax left deducts 1500 this year and carries 500
        // to the next.
        const double relief = v(kom_pit36_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd);
        set(kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_podatkowym, relief <= afterDeductions ? relief : afterDeductions);
        set(kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_nastepnym,
            relief - v(kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_podatkowym));
    }

    // Section J: the tax due against the advances of both persons and the
    // children.
    set(kom_pit36_podatek_po_odliczeniach,
        afterDeductions - v(kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_podatkowym));
    set(kom_pit36_podatek_nalezny, RoundTo(0, v(kom_pit36_podatek_po_odliczeniach)));
    set(kom_pit36_suma_zaliczek, v(kom_pit36_doch_1_suma_zaliczka) + v(kom_pit36_doch_2_suma_zaliczka)
            + v(kom_pit36_zaliczka_dzieci_podatnik) + v(kom_pit36_zaliczka_dzieci_malzonek));
    // The whole-zloty tax due, used for the section J differences, section L and the 1 %.
    const double due = v(kom_pit36_podatek_nalezny);
    set(kom_pit36_roznica_podatek_zaliczki, Max0(due - v(kom_pit36_suma_zaliczek)));
    set(kom_pit36_roznica_zaliczki_podatek, Max0(v(kom_pit36_suma_zaliczek) - due));

    // Section K: the child relief due beyond what the tax could take,
    // refunded up to the contributions paid.
    for (const bool spouse : { false, true }) {
        // Sums the relief due for each child under parent index 0 for the taxpayer or 1 for the
        // spouse; the difference is written without a floor.
        double reliefDue = 0;
        for (const O::TChildCells& child : O::Children)
            reliefDue += sumO(child.Parents[spouse ? 1 : 0].ReliefDue);
        const double deducted = sumO(spouse ? O::kom_pitO_dzieci_malzonek : O::kom_pitO_dzieci_podatnik);
        set(spouse ? kom_pit36_roznica_miedzy_kwota_przyslugujaca_malz : kom_pit36_roznica_miedzy_kwota_przyslugujaca,
            reliefDue - deducted);
    }
    {
        // The refund is the smaller of both persons' unused relief and their contributions;
        // example: unused 1500 and contributions 1000 give 1000.
        const double contributions = v(kom_pit36_skladki_na_ub_sp_i_zdr) + v(kom_pit36_skladki_na_ub_sp_i_zdr_malz);
        const double unused =
            v(kom_pit36_roznica_miedzy_kwota_przyslugujaca) + v(kom_pit36_roznica_miedzy_kwota_przyslugujaca_malz);
        set(kom_pit36_przyslugujaca_kwota_roznicy, unused <= contributions ? unused : contributions);
    }

    // Section L: what is left to pay or to refund after the flat taxes.
    set(kom_pit36_roznica_podatek_podatekzagranica_podatnik,
        Max0(v(kom_pit36_podatek_art30a_ust1) - v(kom_pit36_podatek_art30a_ust9)));
    set(kom_pit36_roznica_podatek_podatekzagranica_malzonek,
        Max0(v(kom_pit36_podatek_art30a_ust1_malzonek) - v(kom_pit36_podatek_art30a_ust9_malzonek)));
    // Adds both persons' flat taxes and art30a differences to the scale tax due.
    const double owed = due + v(kom_pit36_podatek_art29_30_30a) + v(kom_pit36_podatek_art29_30_30a_malzonek)
        + v(kom_pit36_roznica_podatek_podatekzagranica_podatnik) + v(kom_pit36_roznica_podatek_podatekzagranica_malzonek);
    // Example: owed 1500, paid 1200 and a relief of 300 give 300 to pay, 0 after the relief and no
    // refund; owed 1000 and paid 1200 give 200 overpaid and 500 to refund.
    const double paid = v(kom_pit36_suma_wp_zaliczek);
    set(kom_pit36_kwota_do_zaplaty, Max0(owed - paid));
    set(kom_pit36_kwota_do_zaplaty_roznica, Max0(v(kom_pit36_kwota_do_zaplaty) - v(kom_pit36_przyslugujaca_kwota_roznicy)));
    set(kom_pit36_nadplata, Max0(paid - owed));
    set(kom_pit36_nadplata_zwrot, Max0(v(kom_pit36_nadplata) + v(kom_pit36_przyslugujaca_kwota_roznicy)
                                       - v(kom_pit36_kwota_do_zaplaty)));

    // Section R: 1 % of the tax due, cut to whole tens of groszy. The tax due
    // is whole zloty, so tenths of it are exact.
    if (!f.Text(kom_pit36_krs).isEmpty())
        set(kom_pit36_jeden_procent, std::trunc(due / 10) / 10);
    else
        set(kom_pit36_jeden_procent, 0);

    // A newly typed KRS number brings its goal along.
    const TOpcjeProgramu& options = CalcOptions(report);
    TKreatorDane* store = CalcStore(report);
    // The goal cell is filled only when the KRS cell itself was edited in the active-declarations
    // method, with oppCzyListaKRS set and the other two options clear.
    if (!options.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow && store
        && store->GetMethod() == TFillMethod::ActiveDeclarations && options.oppCzyListaKRS && cell
        && cell->Name().compare(kom_pit36_krs.view(), Qt::CaseInsensitive) == 0 && !options.oppCzyFrazaDlaWszystkich)
        FillKrsGoalCell(f.Cell(kom_pit36_cel), f.Text(kom_pit36_krs), options);

    // Section T: the annexes of both persons.
    const std::pair<cells::TCellName, TFormKind> counts[] = {
        { kom_pit36_zal_pitB, FormKind::PITB },   { kom_pit36_zal_pitD, FormKind::PITD },
        { kom_pit36_zal_pit2K, FormKind::PIT2K }, { kom_pit36_zal_pitM, FormKind::PITM },
        { kom_pit36_zal_pitO, FormKind::PITO },   { kom_pit36_zal_pitZG, FormKind::PITZG },
        { kom_pit36_zal_pitBR, FormKind::PITBR }, { kom_pit36_zal_pitDS, FormKind::PITDS },
        { kom_pit36_zal_pitZ, FormKind::PITZ },   { kom_pit36_zal_pittp, FormKind::PITTP },
    };
    // Each count goes to its own integer cell, so another annex kind needs only another pair.
    for (const auto& [name, kind] : counts)
        f.SetInt(name, f.CountAnnexes(kind, 0));
}

void TQvrCalcDataPIT36::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // Without a store only the base load runs; the header, cell types and initial values stay as
    // stored.
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();

    f.SetInt(kom_pit36_rok, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(kom_pit36_urzad, global.GetString(QStringLiteral("urzad_skarbowy")));

    const QString taxpayerId = global.GetString(QStringLiteral("pod_PESEL_NIP"));
    TQvrCustomCell& taxpayerIdCell = f.Cell(kom_pit36_NIP_PESEL_podatnik);
    // The identifier goes in as the value and its caption as the cell text.
    taxpayerIdCell.SetValueAsString(taxpayerId);
    taxpayerIdCell.CellText = IdentifierCaption(taxpayerId, false);
    FillPersonHeader(f, global, QStringLiteral("pod_"), kTaxpayerHeader);

    // The contact line is written only when the flag is exactly 1; otherwise the cell keeps its
    // content.
    if (global.GetInt(QStringLiteral("pod_czy_telefon_email")) == 1)
        f.SetText(kom_pit36_inne, ContactText(global.GetString(QStringLiteral("pod_telefon")),
                                              global.GetString(QStringLiteral("pod_email"))));

    TQvrCustomCell& spouseIdCell = f.Cell(kom_pit36_NIP_PESEL_malzonek);
    spouseIdCell.SetValueAsString(global.GetString(QStringLiteral("mal_PESEL_NIP")));
    // An empty spouse identifier leaves the caption untouched.
    if (!spouseIdCell.GetValueAsString().isEmpty())
        spouseIdCell.CellText = IdentifierCaption(spouseIdCell.GetValueAsString(), true);
    FillPersonHeader(f, global, QStringLiteral("mal_"), kSpouseHeader);

    // A person's PIT/DS fills the farm row, which then takes no typing.
    for (const bool spouse : { false, true }) {
        // Person 1 or 2 decides the farm row's cell type, as in computeIncome, so cells that
        // CalcData writes from PIT/DS take no typing.
        const IncomeColumn& col = column(spouse);
        const TQvrCellType type = f.CountAnnexes(FormKind::PITDS, col.person) > 0 ? etCalculated : etEditable;
        f.Cell(col.farmRevenue).SetCellType(type);
        f.Cell(col.farmCosts).SetCellType(type);
    }

    // Runs after the header and cell types are set; on a first load its SaveData stores them with
    // the initial values.
    applyInitialValues(report, f, *store);

    // Comes after the initial values, which may have filled the organisation cells with their
    // defaults.
    ApplyOrganisationCellSettings(report, { kom_pit36_krs, kom_pit36_cel, kom_pit36_zgoda });
    RefreshAnnexIdentities(report);
}

void TQvrCalcDataPIT36::Print(TQvrReport& report)
{
    TQvrCalcDataBaza::Print(report);
    // The base prints first, then the return's own cells listed here.
    PrintReturn(report, { kom_pit36_rok, kom_pit36_cel_2, kom_pit36_krs, kom_pit36_jeden_procent, kom_pit36_cel, kom_pit36_zgoda });
}

void TQvrCalcDataPIT36::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }

std::vector<TDeductionLimit> TMainReturnCalcPIT36::IncomeDeductionLimits(TQvrReport& mainForm) const
{
    // The PIT/O part B comes before the interest and the housing expenses, so
    // its limit leaves them out.
    const TCalcForm p(mainForm);
    // Each owner's first figure is the section E result less the reduction and the zone income;
    // the second is 0.06 of the section D total with the children's income, not of what the
    // deductions leave.
    auto pv = [&](const QString& name) { return p.Val(name); };
    return {
        { TDeductionOwner::Taxpayer,
          pv(kom_pit36_dochod_po_odliczeniach_podatnik) - pv(kom_pit36_dodatkowa_obnizka_podatnik)
              - pv(kom_pit36_dochod_zw_podatnik),
          0.06 * (pv(kom_pit36_dochod_dzieci_podatnik) + pv(kom_pit36_doch_1_suma_dochod)) },
        { TDeductionOwner::Spouse,
          pv(kom_pit36_dochod_po_odliczeniach_malzonek) - pv(kom_pit36_dodatkowa_obnizka_malzonek)
              - pv(kom_pit36_dochod_zw_malzonek),
          0.06 * (pv(kom_pit36_dochod_dzieci_malzonek) + pv(kom_pit36_doch_2_suma_dochod)) },
    };
}

std::vector<TDeductionLimit> TMainReturnCalcPIT36::TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const
{
    const TCalcForm p(mainForm);
    // Hands over the method boxes, the tax after the foreign credits and both health cells.
    return TaxDeductionLimitsByMethod(mainForm, annex, methodBoxes(), p.Val(kom_pit36_podatek), p.Val(kom_pit36_ub_zdr),
                                      p.Val(kom_pit36_ub_zdr_malz));
}

std::optional<double> TMainReturnCalcPIT36::InterestDeductionLimit(TQvrReport& mainForm) const
{
    // The interest comes after the PIT/O part B and before the housing
    // expenses.
    const TCalcForm p(mainForm);
    auto pv = [&](const QString& name) { return p.Val(name); };
    // Recalculates the return before the cells are read, since pv reads them at call time; the
    // result leaves out the interest itself and the housing expenses.
    mainForm.Calculate(nullptr);
    return pv(kom_pit36_dochod_po_odliczeniach_podatnik) + pv(kom_pit36_dochod_po_odliczeniach_malzonek)
        - pv(kom_pit36_odliczenia_czescb_pito_podatnik) - pv(kom_pit36_odliczenia_czescb_pito_malzonek)
        - pv(kom_pit36_dodatkowa_obnizka_podatnik) - pv(kom_pit36_dodatkowa_obnizka_malzonek)
        - pv(kom_pit36_dochod_zw_podatnik) - pv(kom_pit36_dochod_zw_malzonek);
}
