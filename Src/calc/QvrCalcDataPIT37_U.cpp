/*
 * Computes the PIT-37 return from its own input cells and the PIT/O and PIT/D annexes, and fills
 * its header from the wizard's data. CalcData runs in a fixed order. It works out each person's
 * income by source, then social contributions, then deductions from income (PIT/O part B, PIT/D
 * interest, housing expenses). After that come the tax by the scale, health contributions and
 * PIT/O part C, the housing relief from tax, the balance against advances and the child relief
 * refund. LoadData fills the year, tax office and both people's headers, then applies one-time
 * initial values per form key. TMainReturnCalcPIT37 gives the annexes their limits, read from
 * cells CalcData has written.
 */
#include "QvrCalcDataPIT37_U.h"

#include "CalcHelpers_U.h"
#include "CalcHost_U.h"
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "KreatorDane_U.h"
#include "OrganisationCells_U.h"
#include "PersonalReturnLoad_U.h"
#include "PitOSeries_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

// Registers TQvrCalcDataPIT37 as the calculator for FormKind::PIT37. The next line registers
// TMainReturnCalcPIT37 as the source of the limits its annexes read.
ZEN_REGISTER_CALC_CLASS(FormKind::PIT37, TQvrCalcDataPIT37);
ZEN_REGISTER_MAIN_RETURN_CALC(FormKind::PIT37, TMainReturnCalcPIT37);

namespace {

using namespace cells::PIT37;
namespace D = cells::PITD;
namespace O = cells::PITO;

// Section C of one person: the five sources with revenue, costs, income,
// loss and advance, and the totals of the person's column.
struct IncomeColumn {
    // One income source. Revenue and costs may each span several cells, which are added before the
    // income or loss is worked out; income, loss and advance are single cells.
    struct Row {
        QStringList revenue;
        QStringList costs;
        QString income;
        QString loss; // empty: pensions have no costs and no loss
        QString advance;
    };
    // Five rows per person, the pensions row second, with no cost cells and no loss cell.
    std::vector<Row> rows;
    // The column's total cells. computeIncome writes revenue and costs from the summed inputs, and
    // income and advance from the row cells.
    QString totalRevenue, totalCosts, totalIncome, totalAdvance;
};

// Returns one of two tables built on the first call and never changed; spouse picks the spouse's
// column, otherwise the taxpayer's. Both tables list the same sources in the same order.
const IncomeColumn& column(bool spouse)
{
    static const IncomeColumn taxpayer = {
        {
            { { kom_pit37_doch_przych_praca, kom_pit37_doch_przych_praca_art22_ust9 },
              { kom_pit37_doch_koszt_praca, kom_pit37_doch_koszt_praca_art22_ust9 }, kom_pit37_praca_dochod_podatnik,
              kom_pit37_praca_strata_podatnik, kom_pit37_doch_zaliczka_praca },
            { { kom_pit37_doch_przych_emerytury }, {}, kom_pit37_emerytura_dochod_podatnik, QString(),
              kom_pit37_doch_zaliczka_emerytury },
            { { kom_pit37_doch_przych_dzielo }, { kom_pit37_doch_koszt_dzielo }, kom_pit37_dzialalnosc_dochod_podatnik,
              kom_pit37_dzialalnosc_strata_podatnik, kom_pit37_doch_zaliczka_dzielo },
            { { kom_pit37_doch_przych_prawa, kom_pit37_doch_przych_prawa_art22_ust9 },
              { kom_pit37_doch_koszt_prawa, kom_pit37_doch_koszt_prawa_art22_ust9 }, kom_pit37_prawa_dochod_podatnik,
              kom_pit37_prawa_strata_podatnik, kom_pit37_doch_zaliczka_prawa },
            { { kom_pit37_doch_przych_inne }, { kom_pit37_doch_koszt_inne }, kom_pit37_inne_dochod_podatnik,
              kom_pit37_inne_strata_podatnik, kom_pit37_doch_zaliczka_inne },
        },
        kom_pit37_razem_przy_podatnik, kom_pit37_razem_koszt_podatnik, kom_pit37_razem_dochod_podatnik,
        kom_pit37_razem_zaliczka_podatnik,
    };
    static const IncomeColumn partner = {
        {
            { { kom_pit37_doch_przych_praca_malz, kom_pit37_doch_przych_praca_art22_ust9_malz },
              { kom_pit37_doch_koszt_praca_malz, kom_pit37_doch_koszt_praca_art22_ust9_malz },
              kom_pit37_praca_dochod_malzonek, kom_pit37_praca_strata_malzonek, kom_pit37_doch_zaliczka_praca_malz },
            { { kom_pit37_doch_przych_emerytury_malz }, {}, kom_pit37_emerytura_dochod_malzonek, QString(),
              kom_pit37_doch_zaliczka_emerytury_malz },
            { { kom_pit37_doch_przych_dzielo_malz }, { kom_pit37_doch_koszt_dzielo_malz },
              kom_pit37_dzialalnosc_dochod_malzonek, kom_pit37_dzialalnosc_strata_malzonek,
              kom_pit37_doch_zaliczka_dzielo_malz },
            { { kom_pit37_doch_przych_prawa_malz, kom_pit37_doch_przych_prawa_art22_ust9_malz },
              { kom_pit37_doch_koszt_prawa_malz, kom_pit37_doch_koszt_prawa_art22_ust9_malz },
              kom_pit37_prawa_dochod_malzonek, kom_pit37_prawa_strata_malzonek, kom_pit37_doch_zaliczka_prawa_malz },
            { { kom_pit37_doch_przych_inne_malz }, { kom_pit37_doch_koszt_inne_malz }, kom_pit37_inne_dochod_malzonek,
              kom_pit37_inne_strata_malzonek, kom_pit37_doch_zaliczka_inne_malz },
        },
        kom_pit37_razem_przy_malzonek, kom_pit37_razem_koszt_malzonek, kom_pit37_razem_dochod_malzonek,
        kom_pit37_razem_zaliczka_malzonek,
    };
    return spouse ? partner : taxpayer;
}

// Adds the values of the named cells; an empty list, as for the pensions' costs, gives 0.
double sumOf(const TCalcForm& f, const QStringList& names)
{
    double sum = 0;
    for (const QString& name : names)
        sum += f.Val(name);
    return sum;
}

// Fills one person's section C from the revenue and cost inputs, then writes the column totals. It
// reads no deduction cells, so CalcData runs it before everything else.
void computeIncome(const TCalcForm& f, bool spouse)
{
    const IncomeColumn& col = column(spouse);
    double revenue = 0, costs = 0, income = 0, advance = 0;
    for (const IncomeColumn::Row& row : col.rows) {
        const double b = sumOf(f, row.revenue);
        const double k = sumOf(f, row.costs);
        // With no loss cell the whole revenue is income; otherwise at most one of income and loss
        // is above 0. E.g. revenue 3 000 and costs 5 000 give income 0 and loss 2 000; revenue 12
        // 000 and costs 3 500 give income 8 500 and loss 0.
        if (row.loss.isEmpty()) {
            f.Set(row.income, b);
        } else {
            f.Set(row.income, Max0(b - k));
            f.Set(row.loss, Max0(k - b));
        }
        // The totals of revenue and costs take the summed inputs, while total income adds only the
        // income cells. A loss on one source therefore never lowers the total income, and losses
        // have no total.
        revenue += b;
        costs += k;
    }
    // The totals add what the cells hold, as the form shows them.
    for (const IncomeColumn::Row& row : col.rows) {
        income += f.Val(row.income);
        advance += f.Val(row.advance);
    }
    f.Set(col.totalRevenue, revenue);
    f.Set(col.totalCosts, costs);
    f.Set(col.totalIncome, income);
    f.Set(col.totalAdvance, advance);
}

// Passes CapDeductionGroup a group holding only the named cell, the limit, and the current value
// of the cell f.Target picks for the name and the edited cell.
void capAlone(const TCalcForm& f, const QString& name, TQvrCustomCell* edited, double limit)
{
    TQvrCustomCell& target = f.Target(name, edited);
    CapDeductionGroup(target, { &f.Cell(name) }, target.GetRealAsFloat(), limit, 0, false);
}

// As capAlone, but hands CapDeductionGroup the whole list. CalcData calls it with the two health
// contributions and one shared limit.
void capPair(const TCalcForm& f, const QString& name, const QStringList& group, TQvrCustomCell* edited,
             double limit)
{
    TQvrCustomCell& target = f.Target(name, edited);
    CapDeductionGroup(target, f.Cells(group), target.GetRealAsFloat(), limit, 0, false);
}

// The boxes of filing methods 1 to 4.
const std::array<QString, 4>& methodBoxes()
{
    // Index 0 holds method 1; TaxDeductionLimitsByMethod receives the array in this order.
    static const std::array<QString, 4> boxes = { kom_pit37_sposob_1, kom_pit37_sposob_2, kom_pit37_sposob_3,
                                                  kom_pit37_sposob_4 };
    return boxes;
}

// Joint taxation (half the income, the tax doubled) only when a joint method
// or the single-parent method is ticked; no ticked box means individual.
bool halvesIncome(const TCalcForm& f)
{
    // Method 1 wins: when it is ticked the income is not halved, even if another method box is
    // ticked too.
    if (f.Checked(kom_pit37_sposob_1))
        return false;
    return f.Checked(kom_pit37_sposob_2) || f.Checked(kom_pit37_sposob_3) || f.Checked(kom_pit37_sposob_4);
}

// The pre-filled return's positions: the cells it fills, each under its
// position number in the keys "pfr_pod_p_<n>" (the taxpayer's) and
// "pfr_mal_p_<n>" (the spouse's).
struct PrefilledCell {
    // The cell's number in the PIT-37 template, used as <n> in its key.
    int position;
    QString cell;
    // True for cells read from the "pfr_mal_p_" keys.
    bool spouse;
};

// Built on the first call; entries alternate taxpayer and spouse, source by source.
const std::vector<PrefilledCell>& prefilledCells()
{
    static const std::vector<PrefilledCell> cells = [] {
        // The two arrays are paired by index. spouse[i] must be the spouse's counterpart of
        // taxpayer[i], and both must have the same length, since the loop runs over the taxpayer's
        // length.
        constexpr cells::TCellName taxpayer[] = {
            kom_pit37_doch_przych_praca, kom_pit37_doch_koszt_praca, kom_pit37_doch_zaliczka_praca,
            kom_pit37_doch_przych_praca_art22_ust9, kom_pit37_doch_koszt_praca_art22_ust9,
            kom_pit37_doch_przych_emerytury, kom_pit37_doch_zaliczka_emerytury, kom_pit37_doch_przych_dzielo,
            kom_pit37_doch_koszt_dzielo, kom_pit37_doch_zaliczka_dzielo, kom_pit37_doch_przych_prawa,
            kom_pit37_doch_koszt_prawa, kom_pit37_doch_zaliczka_prawa, kom_pit37_doch_przych_prawa_art22_ust9,
            kom_pit37_doch_koszt_prawa_art22_ust9, kom_pit37_doch_przych_inne, kom_pit37_doch_koszt_inne,
            kom_pit37_doch_zaliczka_inne, kom_pit37_ub_spol, kom_pit37_ub_spol_wtym, kom_pit37_ub_zdr,
            kom_pit37_ub_zdr_wtym,
        };
        constexpr cells::TCellName spouse[] = {
            kom_pit37_doch_przych_praca_malz, kom_pit37_doch_koszt_praca_malz, kom_pit37_doch_zaliczka_praca_malz,
            kom_pit37_doch_przych_praca_art22_ust9_malz, kom_pit37_doch_koszt_praca_art22_ust9_malz,
            kom_pit37_doch_przych_emerytury_malz, kom_pit37_doch_zaliczka_emerytury_malz,
            kom_pit37_doch_przych_dzielo_malz, kom_pit37_doch_koszt_dzielo_malz, kom_pit37_doch_zaliczka_dzielo_malz,
            kom_pit37_doch_przych_prawa_malz, kom_pit37_doch_koszt_prawa_malz, kom_pit37_doch_zaliczka_prawa_malz,
            kom_pit37_doch_przych_prawa_art22_ust9_malz, kom_pit37_doch_koszt_prawa_art22_ust9_malz,
            kom_pit37_doch_przych_inne_malz, kom_pit37_doch_koszt_inne_malz, kom_pit37_doch_zaliczka_inne_malz,
            kom_pit37_ub_spol_malz, kom_pit37_ub_spol_wtym_malz, kom_pit37_ub_zdr_malz, kom_pit37_ub_zdr_wtym_malz,
        };
        std::vector<PrefilledCell> list;
        for (size_t i = 0; i < std::size(taxpayer); ++i) {
            // FindCellFact's result is dereferenced with no check, so every listed cell must exist
            // in the PIT-37 template.
            for (const auto& [cell, isSpouse] : { std::pair { taxpayer[i], false }, { spouse[i], true } })
                list.push_back({ cells::FindCellFact(FormTemplateCodes[FormKind::PIT37], cell)->number, cell, isSpouse });
        }
        return list;
    }();
    return cells;
}

// Cells LoadData fills through FillPersonHeader from global keys with the "pod_" prefix;
// kSpouseHeader is used with "mal_".
constexpr TPersonHeaderCells kTaxpayerHeader = {
    kom_pit37_nazwisko_podatnik, kom_pit37_imie_podatnik, kom_pit37_data_ur_podatnik,
    std::array { kom_pit37_kraj_podatnik, kom_pit37_wojew_podatnik, kom_pit37_powiat_podatnik, kom_pit37_gmina_podatnik,
                 kom_pit37_ulica_podatnik, kom_pit37_dom_podatnik, kom_pit37_lokal_podatnik, kom_pit37_miasto_podatnik,
                 kom_pit37_kod_poczt_podatnik, kom_pit37_poczta_podatnik },
};

constexpr TPersonHeaderCells kSpouseHeader = {
    kom_pit37_nazwisko_malzonek, kom_pit37_imie_malzonek, kom_pit37_data_ur_malzonek,
    std::array { kom_pit37_kraj_malzonek, kom_pit37_wojew_malzonek, kom_pit37_powiat_malzonek, kom_pit37_gmina_malzonek,
                 kom_pit37_ulica_malzonek, kom_pit37_dom_malzonek, kom_pit37_lokal_malzonek, kom_pit37_miasto_malzonek,
                 kom_pit37_kod_poczt_malzonek, kom_pit37_poczta_malzonek },
};

// The one-time values of a new form: pre-filled return data, the purpose and
// method boxes and the 1 % defaults.
void applyInitialValues(TQvrReport& report, const TCalcForm& f, TKreatorDane& store)
{
    TOpenSetState& openSet = store.Services().OpenSet;
    const QString key = InitialValuesKey(report);
    // Runs once per key in the open set's state. After the first pass the key is recorded, so
    // later loads of the same form leave these cells as the user set them.
    if (openSet.InitialisedForms.contains(key))
        return;
    TKreatorDaneNode& global = *store.GetGlobalNode();
    // Pre-filled amounts come in only in the ActiveDeclarations host mode, with the taxpayer flag
    // set and a PIT-37 pre-filled return. Each cell then takes the float stored under its key.
    if (WizardHostMode(store) == TFillMethod::ActiveDeclarations && global.GetBool(QStringLiteral("pfr_CzyPodatnik"))
        && global.GetString(QStringLiteral("rodzaj_pfr")) == QLatin1String("PIT-37")) {
        for (const PrefilledCell& p : prefilledCells()) {
            const QString source = p.spouse ? QStringLiteral("pfr_mal_p_%1").arg(p.position)
                                            : QStringLiteral("pfr_pod_p_%1").arg(p.position);
            f.Set(p.cell, global.GetFloat(source));
        }
    }
    if (store.GetMethod() == TFillMethod::ActiveDeclarations) {
        // A mass import leaves the purpose and method boxes unticked. Otherwise a spouse chosen in
        // the wizard ticks method 2, and no spouse ticks method 1.
        if (!store.MassImport) {
            f.SetChecked(kom_pit37_cel_1, true);
            if (global.GetBool(QStringLiteral("malzonek_wybr")))
                f.SetChecked(kom_pit37_sposob_2, true);
            else
                f.SetChecked(kom_pit37_sposob_1, true);
        }
        // Organisation defaults apply in ActiveDeclarations mode whether or not it is a mass
        // import.
        ApplyOrganisationDefaults(report, { kom_pit37_krs, kom_pit37_cel, cb_pit37_zgoda });
    }
    // The key is recorded before saving, and SaveData then stores the values just set.
    openSet.InitialisedForms.append(key);
    TQvrCalcDataPIT37::SaveData(report);
}

} // namespace

// Joins the report's tag, person and annex number as decimal text with no separator: tag 5, person
// 1 and annex 2 give "512".
QString InitialValuesKey(const TQvrReport& report)
{
    return QString::number(report.Tag) + QString::number(report.Person) + QString::number(report.AnnexNumber);
}

void TQvrCalcDataPIT37::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    // The base calculation runs first; everything after it reads and writes cells through f.
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    auto set = [&](const QString& name, double value) { f.Set(name, value); };
    // PIT/O totals are summed with person 0, PIT/D totals with the report's person.
    auto sumO = [&](const QString& name) { return f.SumAnnexes(FormKind::PITO, name, 0); };
    const int person = report.Person;
    auto sumD = [&](const QString& name) { return f.SumAnnexes(FormKind::PITD, name, person); };

    // Income per source and the totals of both columns.
    computeIncome(f, false);
    computeIncome(f, true);

    // Social contributions, each up to the income (and the foreign part up
    // to the whole contribution).
    capAlone(f, kom_pit37_ub_spol, cell, v(kom_pit37_razem_dochod_podatnik));
    // Each foreign part is capped after its contribution, so its limit is the contribution as
    // already capped by income.
    capAlone(f, kom_pit37_ub_spol_wtym, cell, v(kom_pit37_ub_spol));
    capAlone(f, kom_pit37_ub_spol_malz, cell, v(kom_pit37_razem_dochod_malzonek));
    capAlone(f, kom_pit37_ub_spol_wtym_malz, cell, v(kom_pit37_ub_spol_malz));
    set(kom_pit37_dochod_po_odl_spolecz_podatnik, v(kom_pit37_razem_dochod_podatnik) - v(kom_pit37_ub_spol));
    set(kom_pit37_dochod_po_odl_spolecz_malzonek, v(kom_pit37_razem_dochod_malzonek) - v(kom_pit37_ub_spol_malz));

    // Deductions from income: PIT/O part B, the interest and housing reliefs.
    set(kom_pit37_odliczenia_czescb_pito_podatnik, sumO(O::kom_pitO_razem_od_dochodu_podatnik));
    set(kom_pit37_odliczenia_czescb_pito_malzonek, sumO(O::kom_pitO_razem_od_dochodu_malzonek));
    // Both people's income after social contributions; every room below starts from this sum.
    const double incomes = v(kom_pit37_dochod_po_odl_spolecz_podatnik) + v(kom_pit37_dochod_po_odl_spolecz_malzonek);
    const double pitO = v(kom_pit37_odliczenia_czescb_pito_podatnik) + v(kom_pit37_odliczenia_czescb_pito_malzonek);
    {
        // A PIT/D split between the spouses, when above 0, takes the place of the PIT/D interest
        // total. Either way the amount is limited to what part B leaves. E.g. incomes 50 000, part
        // B 2 000, no split and 5 000 of interest give a room of 48 000 and interest of 5 000.
        const double claimed = sumD(D::kom_pitD_odliczenie_przychodu_podatnik_pit36_37)
            + sumD(D::kom_pitD_odliczenie_przychodu_malzonek_pit36_37);
        const double room = incomes - pitO;
        double interest;
        if (claimed > 0) {
            interest = room >= claimed ? claimed : room;
        } else {
            const double total = sumD(D::kom_pitD_kwota_odsetek_pit36_37);
            interest = total <= room ? total : room;
        }
        set(kom_pit37_ulga_odsetkowa_pitd, interest);
    }
    // A housing amount: the wizard's own value when it has one, else the
    // PIT/D split between the spouses, else the PIT/D total.
    auto housingAmount = [&](const QString& helper, const QString& taxpayer, const QString& spouse,
                             const QString& total) {
        // A helper value above 0 wins even when the PIT/D annexes hold amounts.
        if (v(helper) > 0)
            return v(helper);
        const double split = sumD(taxpayer) + sumD(spouse);
        return split > 0 ? split : sumD(total);
    };
    set(kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid,
        housingAmount(kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid_POMOC,
                      D::kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1,
                      D::kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1, D::kom_pitD_ogolem_odliczenia_pit36_37));
    {
        // The room for housing is what part B and the interest leave; any excess moves to later
        // years. E.g. a room of 3 000 and housing of 5 000 give 3 000 this year and 2 000 later.
        const double room = incomes - v(kom_pit37_odliczenia_czescb_pito_podatnik)
            - v(kom_pit37_odliczenia_czescb_pito_malzonek) - v(kom_pit37_ulga_odsetkowa_pitd);
        const double housing = v(kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid);
        set(kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym, housing <= room ? housing : room);
        set(kom_pit37_wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych,
            housing - v(kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym));
    }
    set(kom_pit37_dochod_po_odliczeniach, incomes - v(kom_pit37_odliczenia_czescb_pito_podatnik)
            - v(kom_pit37_odliczenia_czescb_pito_malzonek) - v(kom_pit37_ulga_odsetkowa_pitd)
            - v(kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym));

    // Tax base and tax by the scale.
    const bool joint = halvesIncome(f);
    // halvesIncome decides both the halving of the base and the doubling of the tax. The base
    // passes through RoundTo with 0 before the scale reads it.
    const double afterDeductions = v(kom_pit37_dochod_po_odliczeniach);
    set(kom_pit37_podstawa_obl_podatku, RoundTo(0, joint ? afterDeductions / 2 : afterDeductions));
    {
        const double base = v(kom_pit37_podstawa_obl_podatku);
        // E.g. 80 000 after deductions under a joint method gives a base of 40 000 and a tax of
        // twice TaxByScale(40 000); a tax below 0 is written as 0.
        const double tax = joint ? 2 * TaxByScale(base) : TaxByScale(base);
        set(kom_pit37_obliczenie_podatku, tax > 0 ? tax : 0);
    }

    // Health contributions against the tax (of the previous pass: the tax
    // after additions is written below; the second pass settles it).
    const QStringList health = { kom_pit37_ub_zdr, kom_pit37_ub_zdr_malz };
    // Both calls pass the same group and the same limit, so the two contributions are capped as a
    // pair; each foreign part follows its own contribution.
    capPair(f, kom_pit37_ub_zdr, health, cell, v(kom_pit37_podatek_po_doliczeniach));
    capAlone(f, kom_pit37_ub_zdr_wtym, cell, v(kom_pit37_ub_zdr));
    capPair(f, kom_pit37_ub_zdr_malz, health, cell, v(kom_pit37_podatek_po_doliczeniach));
    capAlone(f, kom_pit37_ub_zdr_wtym_malz, cell, v(kom_pit37_ub_zdr_malz));
    set(kom_pit37_podatek_po_doliczeniach, v(kom_pit37_obliczenie_podatku) + v(kom_pit37_doliczenie_do_podatku));

    // Deductions from tax: PIT/O part C and the housing relief. The PIT/O
    // annexes are run here, in one order whatever order they were added or
    // loaded in, so that they share the tax just written.
    RecalculateAnnexesInOrder(report, FormKind::PITO);
    set(kom_pit37_odliczenia_czescc_pito_podatnik, sumO(O::kom_pitO_rzaem_od_podatku_podatnik));
    set(kom_pit37_odliczenia_czescc_pito_malzonek, sumO(O::kom_pitO_rzaem_od_podatku_malzonek));
    set(kom_pit37_podatek_po_odliczeniach, Max0(v(kom_pit37_podatek_po_doliczeniach) - v(kom_pit37_ub_zdr)
                                                - v(kom_pit37_ub_zdr_malz) - v(kom_pit37_odliczenia_czescc_pito_podatnik)
                                                - v(kom_pit37_odliczenia_czescc_pito_malzonek)));
    set(kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd,
        housingAmount(kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd_POMOC,
                      D::kom_pitD_odliczenie_podatku_podatnik_pit36_37, D::kom_pitD_odliczenie_podatku_malzonek_pit36_37,
                      D::kom_pitD_razem_odliczenia_od_podatku_pit36_37));
    {
        const double relief = v(kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd);
        const double tax = v(kom_pit37_podatek_po_odliczeniach);
        // The relief takes at most the tax after deductions, and the rest goes to later years.
        // E.g. relief 4 000 and tax 2 500 give 2 500 now and 1 500 later; a relief of 0 or less
        // clears both cells.
        if (relief > 0) {
            set(kom_pit37_ulgi_ieszkaniowe, relief > tax ? tax : relief);
            set(kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych, relief - v(kom_pit37_ulgi_ieszkaniowe));
        } else {
            set(kom_pit37_ulgi_ieszkaniowe, 0);
            set(kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych, 0);
        }
    }

    // Tax due against the advances.
    set(kom_pit37_podatek_nalezny, v(kom_pit37_podatek_po_odliczeniach) - v(kom_pit37_ulgi_ieszkaniowe));
    set(kom_pit37_suma_zaliczek, v(kom_pit37_razem_zaliczka_podatnik) + v(kom_pit37_razem_zaliczka_malzonek));
    {
        // At most one of the two cells is above 0. E.g. due 3 000 and advances 3 500 give 0 to pay
        // and 500 overpaid.
        const double due = v(kom_pit37_podatek_nalezny);
        const double advances = v(kom_pit37_suma_zaliczek);
        set(kom_pit37_do_zaplaty, due - advances > 0 ? due - advances : 0);
        set(kom_pit37_nadplata, advances - due > 0 ? advances - due : 0);
    }

    // The child relief due beyond what the tax could take, refunded up to
    // the contributions paid.
    for (const bool spouse : { false, true }) {
        // Adds the relief due to this parent (index 0 the taxpayer, 1 the spouse) over every child
        // entry of every PIT/O annex, then subtracts what PIT/O deducted.
        double due = 0;
        for (const O::TChildCells& child : O::Children)
            due += sumO(child.Parents[spouse ? 1 : 0].ReliefDue);
        const double deducted = sumO(spouse ? O::kom_pitO_dzieci_malzonek : O::kom_pitO_dzieci_podatnik);
        set(spouse ? kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz : kom_pit37_roznica_miedzy_kwota_przyslugujaca,
            due - deducted);
    }
    {
        // The refund is the smaller of both people's contributions and both people's differences
        // together. E.g. contributions 1 200 and differences 2 000 give 1 200.
        const double contributions = v(kom_pit37_skladki_na_ub_sp_i_zdr) + v(kom_pit37_skladki_na_ub_sp_i_zdr_malz);
        const double unused = v(kom_pit37_roznica_miedzy_kwota_przyslugujaca)
            + v(kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz);
        set(kom_pit37_przyslugujaca_kwota_roznicy, contributions < unused ? contributions : unused);
    }
    set(kom_pit37_laczna_kwota_zwrotu, v(kom_pit37_nadplata) + v(kom_pit37_przyslugujaca_kwota_roznicy));

    // The 1 % amount is worked out from the tax due only when a KRS number is typed; otherwise it
    // is 0.
    if (!f.Text(kom_pit37_krs).isEmpty())
        set(kom_pit37_kwta_1_procent, OnePercentOfTaxDue(v(kom_pit37_podatek_nalezny)));
    else
        set(kom_pit37_kwta_1_procent, 0);

    // Annex counts, each taken with person 0.
    f.SetInt(kom_pit37_zal_pitO, f.CountAnnexes(FormKind::PITO, 0));
    f.SetInt(kom_pit37_zal_pitd, f.CountAnnexes(FormKind::PITD, 0));
    f.SetInt(kom_pit37_zal_pit2k, f.CountAnnexes(FormKind::PIT2K, 0));

    // A newly typed KRS number brings its goal along.
    RefreshOrganisationGoal(report, { kom_pit37_krs, kom_pit37_cel, cb_pit37_zgoda }, cell);
}

void TQvrCalcDataPIT37::LoadData(TQvrReport& report)
{
    // The base load runs first. Without a calc store nothing else is filled and no initial values
    // are applied.
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();

    // The year and tax office are rewritten from the global node on every load.
    f.SetInt(kom_pit37_rok, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(kom_pit37_urzad, global.GetString(QStringLiteral("urzad_skarbowy")));

    const QString taxpayerId = global.GetString(QStringLiteral("pod_PESEL_NIP"));
    TQvrCustomCell& taxpayerIdCell = f.Cell(kom_pit37_NIP_PESEL_podatnik);
    taxpayerIdCell.SetValueAsString(taxpayerId);
    // The caption comes from IdentifierCaption with false here and true for the spouse.
    taxpayerIdCell.CellText = IdentifierCaption(taxpayerId, false);
    FillPersonHeader(f, global, QStringLiteral("pod_"), kTaxpayerHeader);

    // The contact text is written only when the flag equals 1; otherwise the cell keeps its value.
    if (global.GetInt(QStringLiteral("pod_czy_telefon_email")) == 1)
        f.SetText(kom_pit37_inne, ContactText(global.GetString(QStringLiteral("pod_telefon")),
                                              global.GetString(QStringLiteral("pod_email"))));

    TQvrCustomCell& spouseIdCell = f.Cell(kom_pit37_NIP_PESEL_malzonek);
    spouseIdCell.SetValueAsString(global.GetString(QStringLiteral("mal_PESEL_NIP")));
    // The spouse's caption is set only for a non-empty identifier; with none, the cell keeps its
    // caption.
    if (!spouseIdCell.GetValueAsString().isEmpty())
        spouseIdCell.CellText = IdentifierCaption(spouseIdCell.GetValueAsString(), true);
    FillPersonHeader(f, global, QStringLiteral("mal_"), kSpouseHeader);

    // Initial values are applied after both headers are filled, so the SaveData call inside them
    // runs on the filled header.
    applyInitialValues(report, f, *store);

    // Organisation cell settings come last, after any organisation defaults set by the initial
    // values.
    ApplyOrganisationCellSettings(report, { kom_pit37_krs, kom_pit37_cel, cb_pit37_zgoda });
}

void TQvrCalcDataPIT37::Print(TQvrReport& report)
{
    // Base printing first, then PrintReturn with the year, purpose 2, organisation and 1 % cells.
    TQvrCalcDataBaza::Print(report);
    PrintReturn(report, { kom_pit37_rok, kom_pit37_cel_2, kom_pit37_krs, kom_pit37_kwta_1_procent, kom_pit37_cel, cb_pit37_zgoda });
}

// Saving adds nothing to the base class.
void TQvrCalcDataPIT37::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }

// Gives one limit per person: income after social contributions, and 6 % of section C's total
// income. E.g. total income 50 000 and contributions 5 000 give 45 000 and 3 000.
std::vector<TDeductionLimit> TMainReturnCalcPIT37::IncomeDeductionLimits(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const QString& name) { return p.Val(name); };
    return {
        { TDeductionOwner::Taxpayer, pv(kom_pit37_dochod_po_odl_spolecz_podatnik), 0.06 * pv(kom_pit37_razem_dochod_podatnik) },
        { TDeductionOwner::Spouse, pv(kom_pit37_dochod_po_odl_spolecz_malzonek), 0.06 * pv(kom_pit37_razem_dochod_malzonek) },
    };
}

// Reads the main form as it stands, without recalculating it: the tax after additions and both
// health contributions, together with the four method boxes.
std::vector<TDeductionLimit> TMainReturnCalcPIT37::TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const QString& name) { return p.Val(name); };
    return TaxDeductionLimitsByMethod(mainForm, annex, methodBoxes(), pv(kom_pit37_podatek_po_doliczeniach),
                                      pv(kom_pit37_ub_zdr), pv(kom_pit37_ub_zdr_malz));
}

std::optional<double> TMainReturnCalcPIT37::InterestDeductionLimit(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const QString& name) { return p.Val(name); };
    // The interest comes after the PIT/O part B and before the housing
    // expenses, whose room is what the interest leaves: the limit must not
    // read them back.
    mainForm.Calculate(nullptr);
    // The result equals the room CalcData gives the interest. E.g. 40 000 and 8 000 after social
    // contributions, less part B of 2 000 and 1 000, give 45 000.
    return pv(kom_pit37_dochod_po_odl_spolecz_podatnik) + pv(kom_pit37_dochod_po_odl_spolecz_malzonek)
        - pv(kom_pit37_odliczenia_czescb_pito_podatnik) - pv(kom_pit37_odliczenia_czescb_pito_malzonek);
}
