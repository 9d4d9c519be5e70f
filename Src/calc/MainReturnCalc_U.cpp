/*
 * Keeps the registry of main-return calculation parts and works out the shared room for deductions
 * from tax under a return taxed by the scale. Registrations go into a function-local static list,
 * so registrars that run during static initialisation in any unit find it already built. Lookups
 * scan the list in registration order. TaxDeductionLimitsByMethod reads the method boxes through a
 * TCalcForm view of the main form and the earlier deductions from the annex.
 */
#include "MainReturnCalc_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PITO.h"
#include "QvrCalcDataPITO_U.h"

namespace {

std::vector<TMainReturnCalcInfo>& registrations()
{
    static std::vector<TMainReturnCalcInfo> list;
    return list;
}

// Methods are counted from 1: method 1 reads boxes[0], method 4 reads boxes[3].
bool methodTicked(const TCalcForm& main, const std::array<QString, 4>& boxes, int method)
{
    return main.Checked(boxes[size_t(method - 1)]);
}

bool noMethod(const TCalcForm& main, const std::array<QString, 4>& boxes)
{
    for (int m = 1; m <= 4; ++m) {
        if (methodTicked(main, boxes, m))
            return false;
    }
    return true;
}

} // namespace

void RegisterMainReturnCalc(TFormKind kind, const QString& className, const TMainReturnCalc& calc)
{
    registrations().push_back({ kind, className, &calc });
}

const std::vector<TMainReturnCalcInfo>& MainReturnCalcs() { return registrations(); }

// If one kind is registered twice, the first registration is the one returned.
const TMainReturnCalc* FindMainReturnCalc(int kind)
{
    for (const TMainReturnCalcInfo& entry : registrations()) {
        if (entry.Kind == kind)
            return entry.Calc;
    }
    return nullptr;
}

std::vector<TDeductionLimit> TaxDeductionLimitsByMethod(TQvrReport& mainForm, TQvrReport& annex,
                                                        const std::array<QString, 4>& methodBoxes, double tax,
                                                        double health, double healthSpouse)
{
    const TCalcForm p(mainForm);
    const double before = SumEarlierPitOCell(annex, cells::PITO::kom_pitO_rzaem_od_podatku_podatnik)
        + SumEarlierPitOCell(annex, cells::PITO::kom_pitO_rzaem_od_podatku_malzonek);
    // Example: tax 5000, health 1200, spouse's health 800 and 1000 deducted by earlier annexes
    // leave a room of 2000 for each group pushed below.
    const double room = tax - health - healthSpouse - before;
    std::vector<TDeductionLimit> limits;
    // No method chosen is taxed individually, so it is capped so too.
    if (methodTicked(p, methodBoxes, 1) || methodTicked(p, methodBoxes, 4) || noMethod(p, methodBoxes))
        limits.push_back({ TDeductionOwner::TaxpayerThenSpouse, room, 0 });
    if (methodTicked(p, methodBoxes, 2) || methodTicked(p, methodBoxes, 3))
        limits.push_back({ TDeductionOwner::Joint, room, 0 });
    return limits;
}
