#include "QvrCalcDataPITO_U.h"

#include "CalcHelpers_U.h"
#include "KreatorDane_U.h"
#include "MainReturnCalc_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"
#include "Validators_U.h"

#include <algorithm>

ZEN_REGISTER_CALC_CLASS(FormKind::PITO, TQvrCalcDataPITO);

namespace {

const char* const kMonths[12] = { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII" };

QString pitO(const char* base, const QString& who) { return QStringLiteral("kom_pitO_") + QLatin1String(base) + who; }

const QString kPod = QStringLiteral("_podatnik");
const QString kMal = QStringLiteral("_malzonek");

QStringList makeIncomeGroup(const QString& who)
{
    QStringList names;
    for (const char* base : { "darowizny_art26", "darowizny_kultu", "darowizny_krwiodawstwa", "darowizny",
                              "rehabilitacja", "zwrot_swiadczen", "internet", "nowe_technologie", "IKZE", "inne" })
        names << pitO(base, who);
    return names;
}

QStringList makeTaxGroup(const QString& who)
{
    QStringList names;
    for (const char* base : { "uczniowie", "ub_spoleczne", "dzieci", "ulga_art27", "inne_pod" })
        names << pitO(base, who);
    return names;
}

const QStringList& incomeGroup(const QString& who)
{
    static const QStringList taxpayer = makeIncomeGroup(kPod);
    static const QStringList spouse = makeIncomeGroup(kMal);
    return who == kPod ? taxpayer : spouse;
}

const QStringList& taxGroup(const QString& who)
{
    static const QStringList taxpayer = makeTaxGroup(kPod);
    static const QStringList spouse = makeTaxGroup(kMal);
    return who == kPod ? taxpayer : spouse;
}

// The joint group serves the taxpayer's reliefs with the spouse's child
// relief first, then the spouse's with the taxpayer's child relief.
const QStringList& jointTaxGroup()
{
    static const QStringList group = { pitO("uczniowie", kPod), pitO("ub_spoleczne", kPod), pitO("dzieci", kMal), pitO("ulga_art27", kPod),
             pitO("inne_pod", kPod), pitO("uczniowie", kMal), pitO("ub_spoleczne", kMal), pitO("dzieci", kPod),
             pitO("ulga_art27", kMal), pitO("inne_pod", kMal) };
    return group;
}

struct ChildRelief {
    int count = 0;
    double taxpayer = 0;
    double spouse = 0;
    double perRow[6][2] = {};
};

// Names of the cells of the six child rows, built once.
struct ChildRowNames {
    QString pesel, firstName, surname, birthDate;
    QString wholeYear[2];
    QString months[2][12];
    QString helper[2];
    QString due[2];
};

const ChildRowNames& childRow(int n)
{
    static const std::vector<ChildRowNames> rows = [] {
        std::vector<ChildRowNames> list(6);
        const char* who[2] = { "podatnik", "malzonek" };
        for (int n = 1; n <= 6; ++n) {
            ChildRowNames& r = list[size_t(n - 1)];
            r.pesel = QStringLiteral("kom_pitO_pesel_dziecko%1").arg(n);
            r.firstName = QStringLiteral("kom_pitO_imie_dziecko%1").arg(n);
            r.surname = QStringLiteral("kom_pitO_nazwisko_dziecko%1").arg(n);
            r.birthDate = QStringLiteral("kom_pitO_data_ur_dziecko%1").arg(n);
            for (int p = 0; p < 2; ++p) {
                const QString w = QLatin1String(who[p]);
                r.wholeYear[p] = QStringLiteral("cb_caly_rok_%1_dziecko%2").arg(w).arg(n);
                for (int m = 0; m < 12; ++m)
                    r.months[p][m] = QStringLiteral("cb_mc_%1_%2_dziecko%3").arg(QLatin1String(kMonths[m]), w).arg(n);
                r.helper[p] = QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1%2_pomoc").arg(w).arg(n);
                r.due[p] = QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1%2").arg(w).arg(n);
            }
        }
        return list;
    }();
    return rows[size_t(n - 1)];
}

bool rowCounts(const TCalcForm& f, int n)
{
    const ChildRowNames& r = childRow(n);
    if (!f.Text(r.pesel).trimmed().isEmpty())
        return true;
    return !f.Text(r.firstName).trimmed().isEmpty() && !f.Text(r.surname).trimmed().isEmpty()
        && f.Cell(r.birthDate).GetValueAsDate() > 0;
}

// person 0 the taxpayer's column, 1 the spouse's.
double columnRelief(const TCalcForm& f, int n, int person, int position, bool wizard)
{
    const ChildRowNames& r = childRow(n);
    const double helper = f.Val(r.helper[person]);
    if (wizard && helper > 0)
        return helper;
    const int index = std::min(position, 4) - 1;
    if (f.Checked(r.wholeYear[person]))
        return TaxConstants::ChildReliefPerYear[index];
    double amount = 0;
    for (const QString& month : r.months[person]) {
        if (f.Checked(month))
            amount += TaxConstants::ChildReliefPerMonth[index];
    }
    return amount;
}

// The relief of every child row of an annex whose first child has the given
// order; reads the annex and writes nothing.
ChildRelief childReliefOf(TQvrReport& annex, int firstPosition)
{
    const TCalcForm f(annex);
    TKreatorDane* store = CalcStore(annex);
    const bool wizard = store && store->GetMethod() == 1;
    ChildRelief relief;
    int position = std::min(firstPosition, 4);
    for (int n = 1; n <= 6; ++n) {
        if (!rowCounts(f, n))
            continue;
        // Held at the grosz as the relief cells hold it.
        relief.perRow[n - 1][0] = RoundTo(2, columnRelief(f, n, 0, position, wizard));
        relief.perRow[n - 1][1] = RoundTo(2, columnRelief(f, n, 1, position, wizard));
        relief.taxpayer += relief.perRow[n - 1][0];
        relief.spouse += relief.perRow[n - 1][1];
        ++relief.count;
        position = std::min(position + 1, 4);
    }
    return relief;
}

// The PIT/O annexes of the same main form and person, in annex-number order
// (just this annex when it has no main form).
std::vector<TQvrReport*> pitOFamily(TQvrReport& report)
{
    std::vector<TQvrReport*> family;
    if (!report.ParentReport) {
        family.push_back(&report);
        return family;
    }
    TQvrAnnexList& annexes = *report.ParentReport->Annexes();
    for (int i = 0; i < annexes.Count(); ++i) {
        TQvrReport* annex = annexes.GetItem(i);
        if (annex->Tag == FormKind::PITO && annex->Person == report.Person)
            family.push_back(annex);
    }
    std::stable_sort(family.begin(), family.end(),
                     [](const TQvrReport* a, const TQvrReport* b) { return a->AnnexNumber < b->AnnexNumber; });
    return family;
}

struct CapGroup {
    QStringList names;
    double groupLimit;
    double donationLimit;
};

// Caps the groups: with a cell edited on a PIT/O shown in the editor only
// the group of that cell, with it as the target; otherwise every group, from
// its first cell.
void capGroups(const TCalcForm& f, TQvrCustomCell* edited, const std::vector<CapGroup>& groups)
{
    TQvrReport& report = f.Report();
    const IFormPreview* preview = CalcPreview(report);
    const TQvrReport* shown = preview ? preview->QvrReport() : nullptr;
    const bool editedHere = edited && shown && shown->Tag == report.Tag;
    for (const CapGroup& group : groups) {
        TQvrCustomCell* target = nullptr;
        if (editedHere) {
            const bool member = std::any_of(group.names.begin(), group.names.end(), [&](const QString& name) {
                return name.compare(edited->Name(), Qt::CaseInsensitive) == 0;
            });
            if (!member)
                continue;
            target = edited;
        } else {
            target = &f.Cell(group.names.first());
        }
        CapDeductionGroup(*target, f.Cells(group.names), target->GetRealAsFloat(), group.groupLimit,
                          group.donationLimit, false);
    }
}

void sumSection(const TCalcForm& f, const QStringList& names, const QString& total)
{
    double sum = 0;
    for (const QString& name : names)
        sum += f.Val(name);
    f.Set(total, sum);
}

} // namespace

int CountPitOChildren(TQvrReport& annex)
{
    const TCalcForm f(annex);
    int count = 0;
    for (int n = 1; n <= 6; ++n)
        count += rowCounts(f, n) ? 1 : 0;
    return count;
}

double SumSiblingPitOCell(TQvrReport& report, const QString& cellName)
{
    double sum = 0;
    for (TQvrReport* annex : pitOFamily(report)) {
        if (annex != &report && annex->AnnexNumber < report.AnnexNumber)
            sum += annex->FindCell(cellName)->GetValueAsFloat();
    }
    return sum;
}

void CalcChildReliefO(TQvrReport& report)
{
    const TCalcForm f(report);
    const std::vector<TQvrReport*> family = pitOFamily(report);

    // The order of this annex's first child follows the children listed on
    // the annexes before it.
    int position = 1;
    for (TQvrReport* annex : family) {
        if (annex == &report)
            break;
        position += CountPitOChildren(*annex);
    }
    const ChildRelief own = childReliefOf(report, position);
    for (int n = 1; n <= 6; ++n) {
        f.Set(childRow(n).due[0], own.perRow[n - 1][0]);
        f.Set(childRow(n).due[1], own.perRow[n - 1][1]);
    }
    f.SetInt(QStringLiteral("kom_pitO_dzieci_ile_pomoc"), own.count);

    // The totals stand on the first annex only. They are worked out from the
    // other annexes' rows here, so they do not wait for those annexes to be
    // recalculated.
    if (report.AnnexNumber != 0) {
        f.SetInt(QStringLiteral("kom_pitO_dzieci_ile"), 0);
        f.Set(QStringLiteral("kom_pitO_dzieci_podatnik"), 0);
        f.Set(QStringLiteral("kom_pitO_dzieci_malzonek"), 0);
        return;
    }
    ChildRelief total;
    int next = 1;
    for (TQvrReport* annex : family) {
        const ChildRelief part = annex == &report ? own : childReliefOf(*annex, next);
        next += part.count;
        total.count += part.count;
        total.taxpayer += part.taxpayer;
        total.spouse += part.spouse;
    }
    f.SetInt(QStringLiteral("kom_pitO_dzieci_ile"), total.count);
    f.Set(QStringLiteral("kom_pitO_dzieci_podatnik"), total.taxpayer);
    f.Set(QStringLiteral("kom_pitO_dzieci_malzonek"), total.spouse);
}

void TQvrCalcDataPITO::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    f.SetInt(QStringLiteral("kom_pitO_ile_zalocznikow"), report.AnnexNumber + 1);

    CalcChildReliefO(report);

    // The main form limits the deductions; a main form of a kind that sets no
    // limits (or none at all) leaves them as entered.
    const TMainReturnCalc* main = report.ParentReport ? FindMainReturnCalc(report.ParentReport->Tag) : nullptr;
    const QStringList& incomePod = incomeGroup(kPod);
    const QStringList& incomeMal = incomeGroup(kMal);
    if (main) {
        std::vector<CapGroup> groups;
        for (const TDeductionLimit& limit : main->IncomeDeductionLimits(*report.ParentReport))
            groups.push_back({ limit.Owner == TDeductionOwner::Spouse ? incomeMal : incomePod, limit.GroupLimit,
                               limit.DonationLimit });
        capGroups(f, cell, groups);
    }
    sumSection(f, incomePod, QStringLiteral("kom_pitO_razem_od_dochodu_podatnik"));
    sumSection(f, incomeMal, QStringLiteral("kom_pitO_razem_od_dochodu_malzonek"));

    const QStringList& taxPod = taxGroup(kPod);
    const QStringList& taxMal = taxGroup(kMal);
    if (main) {
        std::vector<CapGroup> groups;
        for (const TDeductionLimit& limit : main->TaxDeductionLimits(*report.ParentReport, report)) {
            const QStringList& names = limit.Owner == TDeductionOwner::Joint ? jointTaxGroup()
                : limit.Owner == TDeductionOwner::Spouse                     ? taxMal
                                                                             : taxPod;
            groups.push_back({ names, limit.GroupLimit, limit.DonationLimit });
        }
        capGroups(f, cell, groups);
    }
    sumSection(f, taxPod, QStringLiteral("kom_pitO_rzaem_od_podatku_podatnik"));
    sumSection(f, taxMal, QStringLiteral("kom_pitO_rzaem_od_podatku_malzonek"));

    static const std::vector<std::pair<QString, QString>> donees = [] {
        std::vector<std::pair<QString, QString>> list;
        for (int n = 1; n <= 5; ++n)
            list.emplace_back(QStringLiteral("kom_pitO_kraj_darowizna%1").arg(n), QStringLiteral("kom_pitO_kod_kraju_darowizna%1").arg(n));
        return list;
    }();
    // The codes come from the country dictionary of the set's database.
    const TKreatorDane* store = CalcStore(report);
    TdmBazaDanych* database = store ? store->Services().Database : nullptr;
    for (const auto& [country, code] : donees)
        f.SetText(code, CountryNameToCode(f.Text(country), database));
}

void TQvrCalcDataPITO::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    if (!CalcStore(report))
        return;
    FillAnnexHeader(report, QStringLiteral("kom_pitO_"));
}

void TQvrCalcDataPITO::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }

void TQvrCalcDataPITO::CalcDataExtended(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcDataExtended(report, cell);
}
