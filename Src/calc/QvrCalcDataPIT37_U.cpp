#include "QvrCalcDataPIT37_U.h"

#include "CalcHelpers_U.h"
#include "CalcHost_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <cmath>

ZEN_REGISTER_CALC_CLASS(FormKind::PIT37, TQvrCalcDataPIT37);
ZEN_REGISTER_MAIN_RETURN_CALC(FormKind::PIT37, TMainReturnCalcPIT37);

namespace {

// Section C of one person: the five sources with revenue, costs, income,
// loss and advance, and the totals of the person's column.
struct IncomeColumn {
    struct Row {
        QStringList revenue;
        QStringList costs;
        QString income;
        QString loss; // empty: pensions have no costs and no loss
        QString advance;
    };
    std::vector<Row> rows;
    QString totalRevenue, totalCosts, totalIncome, totalAdvance;
};

IncomeColumn incomeColumn(bool spouse)
{
    const QString s = spouse ? QStringLiteral("_malz") : QString();
    const QString who = spouse ? QStringLiteral("_malzonek") : QStringLiteral("_podatnik");
    auto entry = [&](const char* base) { return QStringLiteral("kom_pit37_") + QLatin1String(base) + s; };
    auto calc = [&](const char* base) { return QStringLiteral("kom_pit37_") + QLatin1String(base) + who; };
    IncomeColumn col;
    col.rows = {
        { { entry("doch_przych_praca"), entry("doch_przych_praca_art22_ust9") },
          { entry("doch_koszt_praca"), entry("doch_koszt_praca_art22_ust9") }, calc("praca_dochod"),
          calc("praca_strata"), entry("doch_zaliczka_praca") },
        { { entry("doch_przych_emerytury") }, {}, calc("emerytura_dochod"), QString(),
          entry("doch_zaliczka_emerytury") },
        { { entry("doch_przych_dzielo") }, { entry("doch_koszt_dzielo") }, calc("dzialalnosc_dochod"),
          calc("dzialalnosc_strata"), entry("doch_zaliczka_dzielo") },
        { { entry("doch_przych_prawa"), entry("doch_przych_prawa_art22_ust9") },
          { entry("doch_koszt_prawa"), entry("doch_koszt_prawa_art22_ust9") }, calc("prawa_dochod"),
          calc("prawa_strata"), entry("doch_zaliczka_prawa") },
        { { entry("doch_przych_inne") }, { entry("doch_koszt_inne") }, calc("inne_dochod"), calc("inne_strata"),
          entry("doch_zaliczka_inne") },
    };
    col.totalRevenue = calc("razem_przy");
    col.totalCosts = calc("razem_koszt");
    col.totalIncome = calc("razem_dochod");
    col.totalAdvance = calc("razem_zaliczka");
    return col;
}

const IncomeColumn& column(bool spouse)
{
    static const IncomeColumn taxpayer = incomeColumn(false);
    static const IncomeColumn partner = incomeColumn(true);
    return spouse ? partner : taxpayer;
}

double sumOf(const TCalcForm& f, const QStringList& names)
{
    double sum = 0;
    for (const QString& name : names)
        sum += f.Val(name);
    return sum;
}

void computeIncome(const TCalcForm& f, bool spouse)
{
    const IncomeColumn& col = column(spouse);
    double revenue = 0, costs = 0, income = 0, advance = 0;
    for (const IncomeColumn::Row& row : col.rows) {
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

void capAlone(const TCalcForm& f, const QString& name, TQvrCustomCell* edited, double limit)
{
    TQvrCustomCell& target = f.Target(name, edited);
    CapDeductionGroup(target, { &f.Cell(name) }, target.GetRealAsFloat(), limit, 0, false);
}

void capPair(const TCalcForm& f, const QString& name, const QStringList& group, TQvrCustomCell* edited,
             double limit)
{
    TQvrCustomCell& target = f.Target(name, edited);
    CapDeductionGroup(target, f.Cells(group), target.GetRealAsFloat(), limit, 0, false);
}

// Joint taxation (half the income, the tax doubled) only when a joint method
// or the single-parent method is ticked; no ticked box means individual.
bool halvesIncome(const TCalcForm& f)
{
    if (f.Checked(QStringLiteral("kom_pit37_sposob_1")))
        return false;
    return f.Checked(QStringLiteral("kom_pit37_sposob_2")) || f.Checked(QStringLiteral("kom_pit37_sposob_3"))
        || f.Checked(QStringLiteral("kom_pit37_sposob_4"));
}

// Pre-filled return positions: (position cell of the taxpayer, of the spouse).
const std::vector<std::pair<int, QString>>& prefilledCells()
{
    static const std::vector<std::pair<int, QString>> cells = [] {
        std::vector<std::pair<int, QString>> list;
        const char* taxpayer[][2] = {
            { "37", "doch_przych_praca" }, { "38", "doch_koszt_praca" }, { "41", "doch_zaliczka_praca" },
            { "42", "doch_przych_praca_art22_ust9" }, { "43", "doch_koszt_praca_art22_ust9" },
            { "44", "doch_przych_emerytury" }, { "46", "doch_zaliczka_emerytury" }, { "47", "doch_przych_dzielo" },
            { "48", "doch_koszt_dzielo" }, { "51", "doch_zaliczka_dzielo" }, { "52", "doch_przych_prawa" },
            { "53", "doch_koszt_prawa" }, { "56", "doch_zaliczka_prawa" },
            { "57", "doch_przych_prawa_art22_ust9" }, { "58", "doch_koszt_prawa_art22_ust9" },
            { "59", "doch_przych_inne" }, { "60", "doch_koszt_inne" }, { "63", "doch_zaliczka_inne" },
            { "99", "ub_spol" }, { "101", "ub_spol_wtym" }, { "116", "ub_zdr" }, { "118", "ub_zdr_wtym" },
        };
        // The spouse's column repeats the taxpayer's positions 31 further on,
        // except the contributions, which stand side by side.
        const int spouse[] = { 68, 69, 72, 73, 74, 75, 77, 78, 79, 82, 83, 84, 87, 88, 89, 90, 91, 94, 100, 102, 117, 119 };
        int i = 0;
        for (const auto& entry : taxpayer) {
            const QString base = QStringLiteral("kom_pit37_") + QLatin1String(entry[1]);
            list.emplace_back(QString::fromLatin1(entry[0]).toInt(), base);
            list.emplace_back(spouse[i++], base + QStringLiteral("_malz"));
        }
        return list;
    }();
    return cells;
}

bool isTaxpayerPosition(int position) { return position <= 63 || position == 99 || position == 101 || position == 116 || position == 118; }

struct HeaderCell {
    const char* key;
    const char* cell;
    char type; // s string, d date
};

const HeaderCell kTaxpayerHeader[] = {
    { "pod_Nazwisko", "kom_pit37_nazwisko_podatnik", 's' }, { "pod_Imie1", "kom_pit37_imie_podatnik", 's' },
    { "pod_dataur", "kom_pit37_data_ur_podatnik", 'd' }, { "pod_kraj", "kom_pit37_kraj_podatnik", 's' },
    { "pod_wojewodztwo", "kom_pit37_wojew_podatnik", 's' }, { "pod_powiat", "kom_pit37_powiat_podatnik", 's' },
    { "pod_gmina", "kom_pit37_gmina_podatnik", 's' }, { "pod_ulica", "kom_pit37_ulica_podatnik", 's' },
    { "pod_nrdomu", "kom_pit37_dom_podatnik", 's' }, { "pod_nrlokalu", "kom_pit37_lokal_podatnik", 's' },
    { "pod_miejscowosc", "kom_pit37_miasto_podatnik", 's' },
    { "pod_kodpocztowy", "kom_pit37_kod_poczt_podatnik", 's' }, { "pod_poczta", "kom_pit37_poczta_podatnik", 's' },
};

const HeaderCell kSpouseHeader[] = {
    { "mal_Nazwisko", "kom_pit37_nazwisko_malzonek", 's' }, { "mal_Imie1", "kom_pit37_imie_malzonek", 's' },
    { "mal_dataur", "kom_pit37_data_ur_malzonek", 'd' }, { "mal_kraj", "kom_pit37_kraj_malzonek", 's' },
    { "mal_wojewodztwo", "kom_pit37_wojew_malzonek", 's' }, { "mal_powiat", "kom_pit37_powiat_malzonek", 's' },
    { "mal_gmina", "kom_pit37_gmina_malzonek", 's' }, { "mal_ulica", "kom_pit37_ulica_malzonek", 's' },
    { "mal_nrdomu", "kom_pit37_dom_malzonek", 's' }, { "mal_nrlokalu", "kom_pit37_lokal_malzonek", 's' },
    { "mal_miejscowosc", "kom_pit37_miasto_malzonek", 's' },
    { "mal_kodpocztowy", "kom_pit37_kod_poczt_malzonek", 's' }, { "mal_poczta", "kom_pit37_poczta_malzonek", 's' },
};

template <size_t N>
void fillHeader(const TCalcForm& f, TKreatorDaneNode& global, const HeaderCell (&cells)[N])
{
    for (const HeaderCell& h : cells) {
        const QString key = QString::fromLatin1(h.key);
        const QString cell = QString::fromLatin1(h.cell);
        if (h.type == 'd')
            f.SetDate(cell, DateTimeToSerial(global.GetDate(key)));
        else
            f.SetText(cell, global.GetString(key));
    }
}

// The one-time values of a new form: pre-filled return data, the purpose and
// method boxes and the 1 % defaults.
void applyInitialValues(TQvrReport& report, const TCalcForm& f, TKreatorDane& store)
{
    const TOpcjeProgramu& options = store.Services().Options;
    TOpenSetState& openSet = store.Services().OpenSet;
    const QString key = InitialValuesKey(report);
    if (openSet.InitialisedForms.contains(key))
        return;
    TKreatorDaneNode& global = *store.GetGlobalNode();
    if (WizardHostMode(store) == 2 && global.GetBool(QStringLiteral("pfr_CzyPodatnik"))
        && global.GetString(QStringLiteral("rodzaj_pfr")) == QLatin1String("PIT-37")) {
        for (const auto& [position, cell] : prefilledCells()) {
            const QString source = isTaxpayerPosition(position) ? QStringLiteral("pfr_pod_p_%1").arg(position)
                                                                : QStringLiteral("pfr_mal_p_%1").arg(position);
            f.Set(cell, global.GetFloat(source));
        }
    }
    if (store.GetMethod() == 2) {
        if (!store.MassImport) {
            f.SetChecked(QStringLiteral("kom_pit37_cel_1"), true);
            if (global.GetBool(QStringLiteral("malzonek_wybr")))
                f.SetChecked(QStringLiteral("kom_pit37_sposob_2"), true);
            else
                f.SetChecked(QStringLiteral("kom_pit37_sposob_1"), true);
        }
        const QString krsCell = QStringLiteral("kom_pit37_krs");
        if (options.oppCzyMorowyWyborKRS && options.oppMorowyCzyDomyslnyNieNaLiscie)
            f.SetText(krsCell, options.oppNrKRS);
        else if (options.oppCzyMorowyWyborKRS)
            f.SetText(krsCell, openSet.RotatedKrs);
        else if (options.oppCzyLosowyKRSInicjujacy)
            f.SetText(krsCell, openSet.NewSetKrs);
        else if (!options.oppNrKRS.trimmed().isEmpty())
            f.SetText(krsCell, options.oppNrKRS);
        if (options.oppCzyZgoda)
            f.SetChecked(QStringLiteral("cb_pit37_zgoda"), true);
        const QString goalCell = QStringLiteral("kom_pit37_cel");
        if (!options.oppCel.trimmed().isEmpty())
            f.SetText(goalCell, options.oppCel);
        if (!options.oppCelFraza.trimmed().isEmpty())
            f.SetText(goalCell, options.oppCelFraza + QLatin1Char(' ') + f.Text(goalCell));
    }
    openSet.InitialisedForms.append(key);
    TQvrCalcDataPIT37::SaveData(report);
}

} // namespace

QString InitialValuesKey(const TQvrReport& report)
{
    return QString::number(report.Tag) + QString::number(report.Person) + QString::number(report.AnnexNumber);
}

void TQvrCalcDataPIT37::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const char* name) { return f.Val(QLatin1String(name)); };
    auto set = [&](const char* name, double value) { f.Set(QLatin1String(name), value); };
    auto sumO = [&](const QString& name) { return f.SumAnnexes(FormKind::PITO, name, 0); };
    const int person = report.Person;
    auto sumD = [&](const char* name) { return f.SumAnnexes(FormKind::PITD, QLatin1String(name), person); };

    // Income per source and the totals of both columns.
    computeIncome(f, false);
    computeIncome(f, true);

    // Social contributions, each up to the income (and the foreign part up
    // to the whole contribution).
    capAlone(f, QStringLiteral("kom_pit37_ub_spol"), cell, v("kom_pit37_razem_dochod_podatnik"));
    capAlone(f, QStringLiteral("kom_pit37_ub_spol_wtym"), cell, v("kom_pit37_ub_spol"));
    capAlone(f, QStringLiteral("kom_pit37_ub_spol_malz"), cell, v("kom_pit37_razem_dochod_malzonek"));
    capAlone(f, QStringLiteral("kom_pit37_ub_spol_wtym_malz"), cell, v("kom_pit37_ub_spol_malz"));
    set("kom_pit37_dochod_po_odl_spolecz_podatnik", v("kom_pit37_razem_dochod_podatnik") - v("kom_pit37_ub_spol"));
    set("kom_pit37_dochod_po_odl_spolecz_malzonek", v("kom_pit37_razem_dochod_malzonek") - v("kom_pit37_ub_spol_malz"));

    // Deductions from income: PIT/O part B, the interest and housing reliefs.
    set("kom_pit37_odliczenia_czescb_pito_podatnik", sumO(QStringLiteral("kom_pitO_razem_od_dochodu_podatnik")));
    set("kom_pit37_odliczenia_czescb_pito_malzonek", sumO(QStringLiteral("kom_pitO_razem_od_dochodu_malzonek")));
    const double incomes = v("kom_pit37_dochod_po_odl_spolecz_podatnik") + v("kom_pit37_dochod_po_odl_spolecz_malzonek");
    const double pitO = v("kom_pit37_odliczenia_czescb_pito_podatnik") + v("kom_pit37_odliczenia_czescb_pito_malzonek");
    {
        const double claimed = sumD("kom_pitD_odliczenie_przychodu_podatnik_pit36_37")
            + sumD("kom_pitD_odliczenie_przychodu_malzonek_pit36_37");
        const double room = incomes - pitO;
        double interest;
        if (claimed > 0) {
            interest = room >= claimed ? claimed : room;
        } else {
            const double total = sumD("kom_pitD_kwota_odsetek_pit36_37");
            interest = total <= room ? total : room;
        }
        set("kom_pit37_ulga_odsetkowa_pitd", interest);
    }
    // A housing amount: the wizard's own value when it has one, else the
    // PIT/D split between the spouses, else the PIT/D total.
    auto housingAmount = [&](const char* helper, const char* taxpayer, const char* spouse, const char* total) {
        if (v(helper) > 0)
            return v(helper);
        const double split = sumD(taxpayer) + sumD(spouse);
        return split > 0 ? split : sumD(total);
    };
    set("kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid",
        housingAmount("kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid_POMOC",
                      "kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1",
                      "kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1", "kom_pitD_ogolem_odliczenia_pit36_37"));
    {
        const double room = incomes - v("kom_pit37_odliczenia_czescb_pito_podatnik")
            - v("kom_pit37_odliczenia_czescb_pito_malzonek") - v("kom_pit37_ulga_odsetkowa_pitd");
        const double housing = v("kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid");
        set("kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym", housing <= room ? housing : room);
        set("kom_pit37_wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych",
            housing - v("kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym"));
    }
    set("kom_pit37_dochod_po_odliczeniach", incomes - v("kom_pit37_odliczenia_czescb_pito_podatnik")
            - v("kom_pit37_odliczenia_czescb_pito_malzonek") - v("kom_pit37_ulga_odsetkowa_pitd")
            - v("kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym"));

    // Tax base and tax by the scale.
    const bool joint = halvesIncome(f);
    const double afterDeductions = v("kom_pit37_dochod_po_odliczeniach");
    set("kom_pit37_podstawa_obl_podatku", RoundTo(0, joint ? afterDeductions / 2 : afterDeductions));
    {
        const double base = v("kom_pit37_podstawa_obl_podatku");
        const double tax = joint ? 2 * TaxByScale(base) : TaxByScale(base);
        set("kom_pit37_obliczenie_podatku", tax > 0 ? tax : 0);
    }

    // Health contributions against the tax (of the previous pass: the tax
    // after additions is written below; the second pass settles it).
    const QStringList health = { QStringLiteral("kom_pit37_ub_zdr"), QStringLiteral("kom_pit37_ub_zdr_malz") };
    capPair(f, QStringLiteral("kom_pit37_ub_zdr"), health, cell, v("kom_pit37_podatek_po_doliczeniach"));
    capAlone(f, QStringLiteral("kom_pit37_ub_zdr_wtym"), cell, v("kom_pit37_ub_zdr"));
    capPair(f, QStringLiteral("kom_pit37_ub_zdr_malz"), health, cell, v("kom_pit37_podatek_po_doliczeniach"));
    capAlone(f, QStringLiteral("kom_pit37_ub_zdr_wtym_malz"), cell, v("kom_pit37_ub_zdr_malz"));
    set("kom_pit37_podatek_po_doliczeniach", v("kom_pit37_obliczenie_podatku") + v("kom_pit37_doliczenie_do_podatku"));

    // Deductions from tax: PIT/O part C and the housing relief.
    set("kom_pit37_odliczenia_czescc_pito_podatnik", sumO(QStringLiteral("kom_pitO_rzaem_od_podatku_podatnik")));
    set("kom_pit37_odliczenia_czescc_pito_malzonek", sumO(QStringLiteral("kom_pitO_rzaem_od_podatku_malzonek")));
    set("kom_pit37_podatek_po_odliczeniach", v("kom_pit37_podatek_po_doliczeniach") - v("kom_pit37_ub_zdr")
            - v("kom_pit37_ub_zdr_malz") - v("kom_pit37_odliczenia_czescc_pito_podatnik")
            - v("kom_pit37_odliczenia_czescc_pito_malzonek"));
    set("kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd",
        housingAmount("kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd_POMOC",
                      "kom_pitD_odliczenie_podatku_podatnik_pit36_37", "kom_pitD_odliczenie_podatku_malzonek_pit36_37",
                      "kom_pitD_razem_odliczenia_od_podatku_pit36_37"));
    {
        const double relief = v("kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd");
        const double tax = v("kom_pit37_podatek_po_odliczeniach");
        if (relief > 0) {
            set("kom_pit37_ulgi_ieszkaniowe", relief > tax ? tax : relief);
            set("kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych", relief - v("kom_pit37_ulgi_ieszkaniowe"));
        } else {
            set("kom_pit37_ulgi_ieszkaniowe", 0);
            set("kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych", 0);
        }
    }

    // Tax due against the advances.
    set("kom_pit37_podatek_nalezny", v("kom_pit37_podatek_po_odliczeniach") - v("kom_pit37_ulgi_ieszkaniowe"));
    set("kom_pit37_suma_zaliczek", v("kom_pit37_razem_zaliczka_podatnik") + v("kom_pit37_razem_zaliczka_malzonek"));
    {
        const double due = v("kom_pit37_podatek_nalezny");
        const double advances = v("kom_pit37_suma_zaliczek");
        set("kom_pit37_do_zaplaty", due - advances > 0 ? due - advances : 0);
        set("kom_pit37_nadplata", advances - due > 0 ? advances - due : 0);
    }

    // The child relief due beyond what the tax could take, refunded up to
    // the contributions paid.
    for (const bool spouse : { false, true }) {
        const QString who = spouse ? QStringLiteral("malzonek") : QStringLiteral("podatnik");
        double due = 0;
        for (int n = 1; n <= 6; ++n)
            due += sumO(QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1%2").arg(who).arg(n));
        const double deducted = sumO(QStringLiteral("kom_pitO_dzieci_") + who);
        set(spouse ? "kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz" : "kom_pit37_roznica_miedzy_kwota_przyslugujaca",
            due - deducted);
    }
    {
        const double contributions = v("kom_pit37_skladki_na_ub_sp_i_zdr") + v("kom_pit37_skladki_na_ub_sp_i_zdr_malz");
        const double unused = v("kom_pit37_roznica_miedzy_kwota_przyslugujaca")
            + v("kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz");
        set("kom_pit37_przyslugujaca_kwota_roznicy", contributions < unused ? contributions : unused);
    }
    set("kom_pit37_laczna_kwota_zwrotu", v("kom_pit37_nadplata") + v("kom_pit37_przyslugujaca_kwota_roznicy"));

    // 1 % of the tax due, cut to whole tens of groszy. The tax due is whole
    // zloty, so tenths of it are exact.
    if (!f.Text(QStringLiteral("kom_pit37_krs")).isEmpty())
        set("kom_pit37_kwta_1_procent", std::trunc(RoundTo(0, v("kom_pit37_podatek_nalezny")) / 10) / 10);
    else
        set("kom_pit37_kwta_1_procent", 0);

    f.SetInt(QStringLiteral("kom_pit37_zal_pitO"), f.CountAnnexes(FormKind::PITO, 0));
    f.SetInt(QStringLiteral("kom_pit37_zal_pitd"), f.CountAnnexes(FormKind::PITD, 0));
    f.SetInt(QStringLiteral("kom_pit37_zal_pit2k"), f.CountAnnexes(FormKind::PIT2K, 0));

    // A newly typed KRS number brings its goal along.
    const TOpcjeProgramu& options = CalcOptions(report);
    TKreatorDane* store = CalcStore(report);
    if (!options.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow && store
        && store->GetMethod() == 2 && options.oppCzyListaKRS && cell
        && cell->Name().compare(QLatin1String("kom_pit37_krs"), Qt::CaseInsensitive) == 0
        && !options.oppCzyFrazaDlaWszystkich)
        FillKrsGoalCell(f.Cell(QStringLiteral("kom_pit37_cel")), f.Text(QStringLiteral("kom_pit37_krs")), options);
}

void TQvrCalcDataPIT37::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    const TOpcjeProgramu& options = store->Services().Options;

    f.SetInt(QStringLiteral("kom_pit37_rok"), global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(QStringLiteral("kom_pit37_urzad"), global.GetString(QStringLiteral("urzad_skarbowy")));

    const QString taxpayerId = global.GetString(QStringLiteral("pod_PESEL_NIP"));
    TQvrCustomCell& taxpayerIdCell = f.Cell(QStringLiteral("kom_pit37_NIP_PESEL_podatnik"));
    taxpayerIdCell.SetValueAsString(taxpayerId);
    taxpayerIdCell.CellText = IdentifierCaption(taxpayerId, false);
    fillHeader(f, global, kTaxpayerHeader);

    if (global.GetInt(QStringLiteral("pod_czy_telefon_email")) == 1) {
        const QString phone = global.GetString(QStringLiteral("pod_telefon"));
        const QString mail = global.GetString(QStringLiteral("pod_email"));
        const QString other = QStringLiteral("kom_pit37_inne");
        f.SetText(other, phone);
        if (!phone.isEmpty()) {
            if (!mail.isEmpty())
                f.SetText(other, f.Text(other) + QStringLiteral(", ") + mail);
        } else {
            f.SetText(other, mail);
        }
    }

    TQvrCustomCell& spouseIdCell = f.Cell(QStringLiteral("kom_pit37_NIP_PESEL_malzonek"));
    spouseIdCell.SetValueAsString(global.GetString(QStringLiteral("mal_PESEL_NIP")));
    if (!spouseIdCell.GetValueAsString().isEmpty())
        spouseIdCell.CellText = IdentifierCaption(spouseIdCell.GetValueAsString(), true);
    fillHeader(f, global, kSpouseHeader);

    applyInitialValues(report, f, *store);

    f.Cell(QStringLiteral("kom_pit37_krs")).SetCellType(options.oppRodzajKRS == QLatin1String("jedna") ? etConst : etEditable);
    if ((!options.oppCzyMorowyWyborKRS || !options.oppListKRSCzyCeleJakoFrazy)
        && !options.oppCzyListaKRSLosowaWstawianaNaStaleWazonaFrazyZamiastCelow && store->GetMethod() == 2
        && options.oppCzyListaKRS && !options.oppCzyFrazaDlaWszystkich)
        FillKrsGoalCell(f.Cell(QStringLiteral("kom_pit37_cel")), f.Text(QStringLiteral("kom_pit37_krs")), options);
    const bool fixedGoal = options.oppRodzajCel == QLatin1String("staly") && options.oppRodzajKRS == QLatin1String("jedna");
    f.Cell(QStringLiteral("kom_pit37_cel")).SetCellType(fixedGoal ? etConst : etEditable);
    if (options.oppCzyMorowyWyborKRS)
        SetKrsCellHighlight(f.Cell(QStringLiteral("kom_pit37_krs")), true);
}

void TQvrCalcDataPIT37::Print(TQvrReport& report)
{
    // Runs on the print window's copy of the form only: nothing here is
    // stored, and the form in the set keeps what the user entered.
    TQvrCalcDataBaza::Print(report);
    const TCalcForm f(report);
    const TOpcjeProgramu& options = CalcOptions(report);
    TKreatorDane* store = CalcStore(report);
    if (options.stosujObecnyRok && store)
        f.SetInt(QStringLiteral("kom_pit37_rok"), store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")) + 1);
    if (f.Checked(QStringLiteral("kom_pit37_cel_2"))) {
        f.SetText(QStringLiteral("kom_pit37_krs"), QString());
        f.Set(QStringLiteral("kom_pit37_kwta_1_procent"), 0);
        f.SetText(QStringLiteral("kom_pit37_cel"), QString());
        f.SetChecked(QStringLiteral("cb_pit37_zgoda"), false);
    }
    if (options.oppCzyMorowyWyborKRS)
        SetKrsCellHighlight(f.Cell(QStringLiteral("kom_pit37_krs")), false);
}

void TQvrCalcDataPIT37::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }

std::vector<TDeductionLimit> TMainReturnCalcPIT37::IncomeDeductionLimits(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    return {
        { TDeductionOwner::Taxpayer, pv("kom_pit37_dochod_po_odl_spolecz_podatnik"), 0.06 * pv("kom_pit37_razem_dochod_podatnik") },
        { TDeductionOwner::Spouse, pv("kom_pit37_dochod_po_odl_spolecz_malzonek"), 0.06 * pv("kom_pit37_razem_dochod_malzonek") },
    };
}

std::vector<TDeductionLimit> TMainReturnCalcPIT37::TaxDeductionLimits(TQvrReport& mainForm, TQvrReport&) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    return TaxDeductionLimitsByMethod(mainForm, QStringLiteral("kom_pit37_sposob_"), pv("kom_pit37_podatek_po_doliczeniach"),
                                      pv("kom_pit37_ub_zdr"), pv("kom_pit37_ub_zdr_malz"));
}

std::optional<double> TMainReturnCalcPIT37::InterestDeductionLimit(TQvrReport& mainForm) const
{
    const TCalcForm p(mainForm);
    auto pv = [&](const char* name) { return p.Val(QLatin1String(name)); };
    mainForm.Calculate(nullptr);
    return pv("kom_pit37_dochod_po_odl_spolecz_podatnik") + pv("kom_pit37_dochod_po_odl_spolecz_malzonek")
        - pv("kom_pit37_odliczenia_czescb_pito_podatnik") - pv("kom_pit37_odliczenia_czescb_pito_malzonek")
        - pv("kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym");
}
