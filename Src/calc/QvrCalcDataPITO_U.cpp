#include "QvrCalcDataPITO_U.h"

#include "CalcHelpers_U.h"
#include "KreatorDane_U.h"
#include "MainReturnCalc_U.h"
#include "PitOSeries_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"
#include "Validators_U.h"

#include <algorithm>

ZEN_REGISTER_CALC_CLASS(FormKind::PITO, TQvrCalcDataPITO);

namespace {

using namespace cells::PITO;

constexpr TPersonsHeaderCells Header = {
    kom_pitO_NIP_PESEL_podatnik, kom_pitO_nazwisko_podatnik, kom_pitO_imie_podatnik, kom_pitO_data_ur_podatnik,
    kom_pitO_NIP_PESEL_malzonek, kom_pitO_nazwisko_malzonek, kom_pitO_imie_malzonek, kom_pitO_data_ur_malzonek,
};

// The deductions from income and from tax of each person, in group order.
const QStringList& incomeGroup(bool spouse)
{
    static const QStringList taxpayer = {
        kom_pitO_darowizny_art26_podatnik, kom_pitO_darowizny_kultu_podatnik, kom_pitO_darowizny_krwiodawstwa_podatnik,
        kom_pitO_darowizny_podatnik,       kom_pitO_rehabilitacja_podatnik,  kom_pitO_zwrot_swiadczen_podatnik,
        kom_pitO_internet_podatnik,        kom_pitO_nowe_technologie_podatnik, kom_pitO_IKZE_podatnik,
        kom_pitO_inne_podatnik,
    };
    static const QStringList partner = {
        kom_pitO_darowizny_art26_malzonek, kom_pitO_darowizny_kultu_malzonek, kom_pitO_darowizny_krwiodawstwa_malzonek,
        kom_pitO_darowizny_malzonek,       kom_pitO_rehabilitacja_malzonek,  kom_pitO_zwrot_swiadczen_malzonek,
        kom_pitO_internet_malzonek,        kom_pitO_nowe_technologie_malzonek, kom_pitO_IKZE_malzonek,
        kom_pitO_inne_malzonek,
    };
    return spouse ? partner : taxpayer;
}

// The donations of a person, which share the donation limit.
const QStringList& donationCells(bool spouse)
{
    static const QStringList taxpayer = { kom_pitO_darowizny_art26_podatnik, kom_pitO_darowizny_kultu_podatnik,
                                          kom_pitO_darowizny_krwiodawstwa_podatnik };
    static const QStringList partner = { kom_pitO_darowizny_art26_malzonek, kom_pitO_darowizny_kultu_malzonek,
                                         kom_pitO_darowizny_krwiodawstwa_malzonek };
    return spouse ? partner : taxpayer;
}

const QStringList& taxGroup(bool spouse)
{
    static const QStringList taxpayer = { kom_pitO_uczniowie_podatnik, kom_pitO_ub_spoleczne_podatnik,
                                          kom_pitO_dzieci_podatnik, kom_pitO_ulga_art27_podatnik,
                                          kom_pitO_inne_pod_podatnik };
    static const QStringList partner = { kom_pitO_uczniowie_malzonek, kom_pitO_ub_spoleczne_malzonek,
                                         kom_pitO_dzieci_malzonek, kom_pitO_ulga_art27_malzonek,
                                         kom_pitO_inne_pod_malzonek };
    return spouse ? partner : taxpayer;
}

// Individually the taxpayer's column is served first, then the spouse's.
const QStringList& individualTaxGroup()
{
    static const QStringList group = taxGroup(false) + taxGroup(true);
    return group;
}

// The joint group serves the taxpayer's reliefs with the spouse's child
// relief first, then the spouse's with the taxpayer's child relief.
const QStringList& jointTaxGroup()
{
    static const QStringList group = {
        kom_pitO_uczniowie_podatnik, kom_pitO_ub_spoleczne_podatnik, kom_pitO_dzieci_malzonek,
        kom_pitO_ulga_art27_podatnik, kom_pitO_inne_pod_podatnik,   kom_pitO_uczniowie_malzonek,
        kom_pitO_ub_spoleczne_malzonek, kom_pitO_dzieci_podatnik,   kom_pitO_ulga_art27_malzonek,
        kom_pitO_inne_pod_malzonek,
    };
    return group;
}

struct ChildRelief {
    int count = 0;
    double taxpayer = 0;
    double spouse = 0;
    double perRow[6][2] = {};
};

// The cells of child row n (1 to 6).
const TChildCells& childRow(int n) { return Children[size_t(n - 1)]; }

bool rowCounts(const TCalcForm& f, int n)
{
    const TChildCells& r = childRow(n);
    if (!f.Text(r.Pesel).trimmed().isEmpty())
        return true;
    return !f.Text(r.FirstName).trimmed().isEmpty() && !f.Text(r.Surname).trimmed().isEmpty()
        && f.Cell(r.BirthDate).GetValueAsDate() > 0;
}

// person 0 the taxpayer's column, 1 the spouse's.
double columnRelief(const TCalcForm& f, int n, int person, int position, bool wizard)
{
    const TChildParentCells& column = childRow(n).Parents[size_t(person)];
    const double helper = f.Val(column.ReliefHelper);
    if (wizard && helper > 0)
        return helper;
    const int index = std::min(position, 4) - 1;
    if (f.Checked(column.WholeYear))
        return TaxConstants::ChildReliefPerYear[index];
    double amount = 0;
    for (const cells::TCellName& month : column.Months) {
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
    const bool wizard = store && store->GetMethod() == TFillMethod::Wizard;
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

// The child relief of every annex of a family, each annex's first child
// numbered after the children of the annexes before it.
struct FamilyRelief {
    quint64 round = 0;
    std::vector<TQvrReport*> family;
    std::vector<ChildRelief> parts;
};

std::vector<ChildRelief> reliefOfFamily(const std::vector<TQvrReport*>& family)
{
    std::vector<ChildRelief> parts;
    parts.reserve(family.size());
    int next = 1;
    for (TQvrReport* annex : family) {
        parts.push_back(childReliefOf(*annex, next));
        next += parts.back().count;
    }
    return parts;
}

// The family's relief. Every annex needs the rows of the annexes before it
// and the first annex those of all, while the rows are entries only; so
// within one calculation the family is read once and kept.
const std::vector<ChildRelief>& familyRelief(const TQvrReport& report, const std::vector<TQvrReport*>& family)
{
    thread_local std::vector<FamilyRelief> kept;
    thread_local std::vector<ChildRelief> uncached;
    const quint64 round = report.CalculationRound();
    if (round == 0) {
        uncached = reliefOfFamily(family);
        return uncached;
    }
    if (!kept.empty() && kept.front().round != round)
        kept.clear();
    for (const FamilyRelief& entry : kept) {
        if (entry.family == family)
            return entry.parts;
    }
    kept.push_back({ round, family, reliefOfFamily(family) });
    return kept.back().parts;
}

// The sum of a cell over the annexes of the family before `report`.
double sumBefore(const std::vector<TQvrReport*>& family, const TQvrReport& report, const QString& cellName)
{
    double sum = 0;
    for (TQvrReport* annex : family) {
        if (annex != &report && annex->AnnexNumber < report.AnnexNumber)
            sum += annex->FindCell(cellName)->GetValueAsFloat();
    }
    return sum;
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

double SumSiblingPitOCell(TQvrReport& report, const QString& cellName)
{
    return sumBefore(pitOFamily(report), report, cellName);
}

double SumEarlierPitOCell(TQvrReport& report, const QString& cellName)
{
    double sum = 0;
    if (!report.ParentReport)
        return sum;
    TQvrAnnexList& annexes = *report.ParentReport->Annexes();
    for (int i = 0; i < annexes.Count(); ++i) {
        TQvrReport* annex = annexes.GetItem(i);
        if (annex != &report && annex->Tag == FormKind::PITO && AnnexComesBefore(*annex, report))
            sum += annex->FindCell(cellName)->GetValueAsFloat();
    }
    return sum;
}

void CalcChildReliefO(TQvrReport& report)
{
    const TCalcForm f(report);
    const std::vector<TQvrReport*> family = pitOFamily(report);
    const std::vector<ChildRelief>& parts = familyRelief(report, family);
    const auto self = std::find(family.begin(), family.end(), &report);
    const ChildRelief& own = parts[size_t(self - family.begin())];
    for (int n = 1; n <= 6; ++n) {
        f.Set(childRow(n).Parents[0].ReliefDue, own.perRow[n - 1][0]);
        f.Set(childRow(n).Parents[1].ReliefDue, own.perRow[n - 1][1]);
    }
    f.SetInt(kom_pitO_dzieci_ile_pomoc, own.count);

    // The totals stand on the first annex only. They are worked out from the
    // other annexes' rows here, so they do not wait for those annexes to be
    // recalculated.
    if (report.AnnexNumber != 0) {
        f.SetInt(kom_pitO_dzieci_ile, 0);
        f.Set(kom_pitO_dzieci_podatnik, 0);
        f.Set(kom_pitO_dzieci_malzonek, 0);
        return;
    }
    ChildRelief total;
    for (const ChildRelief& part : parts) {
        total.count += part.count;
        total.taxpayer += part.taxpayer;
        total.spouse += part.spouse;
    }
    f.SetInt(kom_pitO_dzieci_ile, total.count);
    f.Set(kom_pitO_dzieci_podatnik, total.taxpayer);
    f.Set(kom_pitO_dzieci_malzonek, total.spouse);
}

void TQvrCalcDataPITO::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    f.SetInt(kom_pitO_ile_zalocznikow, report.AnnexNumber + 1);

    CalcChildReliefO(report);

    // The main form limits the deductions; a main form of a kind that sets no
    // limits (or none at all) leaves them as entered.
    const TMainReturnCalc* main = report.ParentReport ? FindMainReturnCalc(report.ParentReport->Tag) : nullptr;
    const QStringList& incomePod = incomeGroup(false);
    const QStringList& incomeMal = incomeGroup(true);
    if (main) {
        // The limits are the column's, whatever number of annexes of either
        // person the deductions are spread over: what the annexes before
        // this one deduct in the column is not left for this one.
        std::vector<CapGroup> groups;
        for (const TDeductionLimit& limit : main->IncomeDeductionLimits(*report.ParentReport)) {
            const bool spouse = limit.Owner == TDeductionOwner::Spouse;
            double donations = 0;
            for (const QString& name : donationCells(spouse))
                donations += SumEarlierPitOCell(report, name);
            groups.push_back({ spouse ? incomeMal : incomePod,
                               limit.GroupLimit
                                   - SumEarlierPitOCell(report, spouse ? kom_pitO_razem_od_dochodu_malzonek
                                                                       : kom_pitO_razem_od_dochodu_podatnik),
                               limit.DonationLimit - donations });
        }
        capGroups(f, cell, groups);
    }
    sumSection(f, incomePod, kom_pitO_razem_od_dochodu_podatnik);
    sumSection(f, incomeMal, kom_pitO_razem_od_dochodu_malzonek);

    const QStringList& taxPod = taxGroup(false);
    const QStringList& taxMal = taxGroup(true);
    if (main) {
        std::vector<CapGroup> groups;
        for (const TDeductionLimit& limit : main->TaxDeductionLimits(*report.ParentReport, report)) {
            const QStringList& names = limit.Owner == TDeductionOwner::Joint ? jointTaxGroup()
                : limit.Owner == TDeductionOwner::TaxpayerThenSpouse         ? individualTaxGroup()
                : limit.Owner == TDeductionOwner::Spouse                     ? taxMal
                                                                             : taxPod;
            groups.push_back({ names, limit.GroupLimit, limit.DonationLimit });
        }
        capGroups(f, cell, groups);
    }
    sumSection(f, taxPod, kom_pitO_rzaem_od_podatku_podatnik);
    sumSection(f, taxMal, kom_pitO_rzaem_od_podatku_malzonek);

    // The codes come from the country dictionary of the set's database.
    const TKreatorDane* store = CalcStore(report);
    TdmBazaDanych* database = store ? store->Services().Database : nullptr;
    for (const TDoneeCells& donee : Donees)
        f.SetText(donee.CountryCode, CountryNameToCode(f.Text(donee.Country), database));
}

void TQvrCalcDataPITO::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    if (!CalcStore(report))
        return;
    FillAnnexHeader(report, kom_pitO_rok, Header);
}

void TQvrCalcDataPITO::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }

void TQvrCalcDataPITO::CalcDataExtended(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcDataExtended(report, cell);
}
