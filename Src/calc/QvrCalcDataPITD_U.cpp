/*
 * Computes the PIT/D annex. The interest amount is first held to a limit taken from the main
 * return. Three groups of amounts are then each split into a PIT-28 part and a PIT-36/PIT-37
 * remainder. Each part is split between taxpayer and spouse and capped by that part. Each cap
 * reads cells set before it, so the order of steps matters. LoadData fills the year and both
 * persons' headers.
 */
#include "QvrCalcDataPITD_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PITD.h"
#include "MainReturnCalc_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>

ZEN_REGISTER_CALC_CLASS(FormKind::PITD, TQvrCalcDataPITD);

namespace {

using namespace cells::PITD;

constexpr TPersonsHeaderCells Header = {
    kom_pitD_NIP_PESEL_podatnik, kom_pitD_nazwisko_podatnik, kom_pitD_imie_podatnik, kom_pitD_data_ur_podatnik,
    kom_pitD_NIP_PESEL_malzonek, kom_pitD_nazwisko_malzonek, kom_pitD_imie_malzonek, kom_pitD_data_ur_malzonek,
};

// Returns false for a null cell; names are compared without regard to case.
bool isNamed(const TQvrCustomCell* cell, const QStringList& names)
{
    return cell && std::any_of(names.begin(), names.end(), [&](const QString& name) {
               return cell->Name().compare(name, Qt::CaseInsensitive) == 0;
           });
}

// Caps a cell or a pair by a limit: in a whole pass from the form's first
// cell, after an edit only when the edited cell is one of them, from it.
void cap(const TCalcForm& f, TQvrCustomCell* edited, const QStringList& names, double limit,
         double donationLimit = 0, bool capByDonationLimit = false)
{
    // With no edited cell, the first name is the target. An edited cell outside the names leaves
    // the group untouched.
    TQvrCustomCell* target = nullptr;
    if (!edited)
        target = &f.Cell(names.first());
    else if (isNamed(edited, names))
        target = edited;
    else
        return;
    // The target's own value is the amount offered to the group.
    CapDeductionGroup(*target, f.Cells(names), target->GetRealAsFloat(), limit, donationLimit, capByDonationLimit);
}

// The income left in the main return for the interest deduction; none when
// the main form is not one that takes it.
std::optional<double> interestLimit(TQvrReport& mainForm)
{
    // Looks up the main return's calculation by the form's tag; a form without one gives nullopt.
    const TMainReturnCalc* main = FindMainReturnCalc(mainForm.Tag);
    return main ? main->InterestDeductionLimit(mainForm) : std::nullopt;
}

} // namespace

void TQvrCalcDataPITD::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    const TCalcForm f(report);
    auto v = [&](const QString& name) { return f.Val(name); };
    auto set = [&](const QString& name, double value) { f.Set(name, value); };

    // Interest against the income the main return leaves. An edit on another
    // form counts as a whole pass here.
    const std::optional<double> limit = report.ParentReport ? interestLimit(*report.ParentReport) : std::nullopt;
    // With no parent report or no limit, the interest amount is left as entered.
    if (limit) {
        const IFormPreview* preview = CalcPreview(report);
        const TQvrReport* shown = preview ? preview->QvrReport() : nullptr;
        // The edit is passed on only when PIT/D itself is on screen; otherwise nullptr makes the
        // interest cap a whole pass.
        const bool pitDShown = shown && shown->Tag == report.Tag;
        cap(f, pitDShown ? cell : nullptr, { kom_pitD_kwota_odsetek }, *limit);
    }
    // The PIT-28 part is capped at the whole interest, and the PIT-36/PIT-37 part takes the rest.
    // Example: interest of 10000 with 4000 for PIT-28 leaves 6000.
    cap(f, cell, { kom_pitD_kwota_odsetek_pit28 }, v(kom_pitD_kwota_odsetek));
    set(kom_pitD_kwota_odsetek_pit36_37, v(kom_pitD_kwota_odsetek) - v(kom_pitD_kwota_odsetek_pit28));
    // Taxpayer and spouse share the PIT-28 part; the next call does the same for the remainder.
    cap(f, cell, { kom_pitD_odliczenie_przychodu_podatnik_pit28, kom_pitD_odliczenie_przychodu_malzonek_pit28 },
        v(kom_pitD_kwota_odsetek_pit28));
    cap(f, cell, { kom_pitD_odliczenie_przychodu_podatnik_pit36_37, kom_pitD_odliczenie_przychodu_malzonek_pit36_37 },
        v(kom_pitD_kwota_odsetek_pit36_37));

    set(kom_pitD_ogolem_odliczenia, v(kom_pitD_prawa_nabyte_kwota2) + v(kom_pitD_prawa_nabyte_kwota1));
    // The same split applies to the sum of the two entered amounts set just above.
    cap(f, cell, { kom_pitD_ogolem_odliczenia_pit28 }, v(kom_pitD_ogolem_odliczenia));
    set(kom_pitD_ogolem_odliczenia_pit36_37, v(kom_pitD_ogolem_odliczenia) - v(kom_pitD_ogolem_odliczenia_pit28));
    cap(f, cell, { kom_pitD_odliczenie_przychodu_podatnik_pit28_1, kom_pitD_odliczenie_przychodu_malzonek_pit28_1 },
        v(kom_pitD_ogolem_odliczenia_pit28));
    cap(f, cell, { kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1, kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1 },
        v(kom_pitD_ogolem_odliczenia_pit36_37));

    // Housing savings: at most the yearly limit, whatever else.
    cap(f, cell, { kom_pitD_oszczednosci_kwota }, 1000000000, TaxConstants::HousingSavingsLimit, true);
    set(kom_pitD_razem_odliczenia_od_podatku, v(kom_pitD_odliczenia_lata_ub) + v(kom_pitD_oszczednosci_kwota));
    // The same split applies to the deductions from tax: past years plus housing savings, already
    // held to their yearly limit.
    cap(f, cell, { kom_pitD_razem_odliczenia_od_podatku_pit28 }, v(kom_pitD_razem_odliczenia_od_podatku));
    set(kom_pitD_razem_odliczenia_od_podatku_pit36_37,
        v(kom_pitD_razem_odliczenia_od_podatku) - v(kom_pitD_razem_odliczenia_od_podatku_pit28));
    cap(f, cell, { kom_pitD_odliczenie_podatku_podatnik_pit28, kom_pitD_odliczenie_podatku_malzonek_pit28 },
        v(kom_pitD_razem_odliczenia_od_podatku_pit28));
    cap(f, cell, { kom_pitD_odliczenie_podatku_podatnik_pit36_37, kom_pitD_odliczenie_podatku_malzonek_pit36_37 },
        v(kom_pitD_razem_odliczenia_od_podatku_pit36_37));
}

void TQvrCalcDataPITD::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // Fills the year cell and both persons' header cells.
    FillAnnexHeader(report, kom_pitD_rok, Header);
}

// Adds nothing to the base save.
void TQvrCalcDataPITD::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }
