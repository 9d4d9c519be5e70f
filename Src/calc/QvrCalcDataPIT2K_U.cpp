/*
 * Registers the PIT-2K calculation: loading fills the header's taxpayer and spouse cells from the
 * set through FillPersonsHeader, and calculating and saving only call the base class.
 */
#include "QvrCalcDataPIT2K_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT2K.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PIT2K, TQvrCalcDataPIT2K);

namespace {

using namespace cells::PIT2K;

// Four taxpayer cells followed by the four matching spouse cells.
constexpr TPersonsHeaderCells Header = {
    kom_pit2K_NIP_PESEL_podatnik, kom_pit2K_nazwisko_podatnik, kom_pit2K_imie_podatnik, kom_pit2K_data_ur_podatnik,
    kom_pit2K_NIP_PESEL_malzonek, kom_pit2K_nazwisko_malzonek, kom_pit2K_imie_malzonek, kom_pit2K_data_ur_malzonek,
};

} // namespace

void TQvrCalcDataPIT2K::CalcData(TQvrReport& report, TQvrCustomCell* cell) { TQvrCalcDataBaza::CalcData(report, cell); }

void TQvrCalcDataPIT2K::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // The taxpayer is always the first person, whoever the form belongs to.
    FillPersonsHeader(report, Header);
}

void TQvrCalcDataPIT2K::SaveData(TQvrReport& report) { TQvrCalcDataBaza::SaveData(report); }
