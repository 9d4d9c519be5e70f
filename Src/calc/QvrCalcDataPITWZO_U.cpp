/*
 * Works out the child relief of one PIT-WZ/O annex and fills its header. The Children table maps
 * each of four rows to its identifying cells and to one column per parent. Each column has a
 * whole-year box, twelve month boxes and a relief cell. CalcData numbers the annex and then, for
 * each named row, writes each parent's relief from TaxConstants at the child's position. LoadData
 * copies the year, the taxpayer and the spouse from the store's global node. The count of named
 * rows is left for the PIT-WZ request to sum.
 */
#include "QvrCalcDataPITWZO_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PITWZO.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TaxScale_U.h"

#include <algorithm>
#include <array>

ZEN_REGISTER_CALC_CLASS(FormKind::PITWZO, TQvrCalcDataPITWZO);

namespace {

using namespace cells::PITWZO;

struct ParentColumn {
    cells::TCellName WholeYear;
    std::array<cells::TCellName, 12> Months;
    cells::TCellName Relief;
};

struct ChildRow {
    cells::TCellName Pesel, FirstName, Surname, BirthDate;
    ParentColumn Parents[2]; // taxpayer, spouse
};

// Builds a parent column from cell names that differ only by the person word and the child number.
// For example, ZEN_PARENT(podatnik, 2) gives cb_caly_rok_podatnik_dziecko2, the twelve cb_mc_
// boxes and kom_pitOWZ_przyslugujace_odliczenie_podatnik2.
#define ZEN_PARENT(who, n)                                                                                             \
    ParentColumn                                                                                                       \
    {                                                                                                                  \
        cb_caly_rok_##who##_dziecko##n,                                                                                \
            { cb_mc_I_##who##_dziecko##n, cb_mc_II_##who##_dziecko##n, cb_mc_III_##who##_dziecko##n,                   \
              cb_mc_IV_##who##_dziecko##n, cb_mc_V_##who##_dziecko##n, cb_mc_VI_##who##_dziecko##n,                    \
              cb_mc_VII_##who##_dziecko##n, cb_mc_VIII_##who##_dziecko##n, cb_mc_IX_##who##_dziecko##n,                \
              cb_mc_X_##who##_dziecko##n, cb_mc_XI_##who##_dziecko##n, cb_mc_XII_##who##_dziecko##n },                 \
            kom_pitOWZ_przyslugujace_odliczenie_##who##n                                                               \
    }
#define ZEN_CHILD(n)                                                                                                   \
    ChildRow                                                                                                           \
    {                                                                                                                  \
        kom_pitOWZ_pesel_dziecko##n, kom_pitOWZ_imie_dziecko##n, kom_pitOWZ_nazwisko_dziecko##n,                       \
            kom_pitOWZ_data_ur_dziecko##n, { ZEN_PARENT(podatnik, n), ZEN_PARENT(malzonek, n) }                        \
    }

constexpr ChildRow Children[4] = { ZEN_CHILD(1), ZEN_CHILD(2), ZEN_CHILD(3), ZEN_CHILD(4) };

#undef ZEN_CHILD
#undef ZEN_PARENT

constexpr TPersonsHeaderCells Header = {
    kom_pitOWZ_NIP_PESEL_podatnik, kom_pitOWZ_nazwisko_podatnik, kom_pitOWZ_imie_podatnik, kom_pitOWZ_data_ur_podatnik,
    kom_pitOWZ_NIP_PESEL_malzonek, kom_pitOWZ_nazwisko_malzonek, kom_pitOWZ_imie_malzonek, kom_pitOWZ_data_ur_malzonek,
};

// A row names a child by its PESEL, or else by first name, surname and
// birth date together.
bool childNamed(const TCalcForm& f, const ChildRow& row)
{
    if (!f.Text(row.Pesel).trimmed().isEmpty())
        return true;
    return !f.Text(row.FirstName).trimmed().isEmpty() && !f.Text(row.Surname).trimmed().isEmpty()
        && f.Cell(row.BirthDate).GetValueAsDate() > 0;
}

// The relief of one parent for the child at `position` (1 to 4): the whole
// year's amount, or the month's amount for each ticked month.
double parentRelief(const TCalcForm& f, const ParentColumn& parent, int position)
{
    // Position 1 to 4 becomes index 0 to 3 into the relief tables. The whole-year box wins over
    // any ticked months; otherwise three ticked months give three times the month amount.
    const size_t at = size_t(position - 1);
    if (f.Checked(parent.WholeYear))
        return TaxConstants::ChildReliefPerYear[at];
    double relief = 0;
    for (const cells::TCellName& month : parent.Months) {
        if (f.Checked(month))
            relief += TaxConstants::ChildReliefPerMonth[at];
    }
    return relief;
}

// The relief of each named child of the annex. The first annex starts with
// the first child; every child of a later annex is a fourth or further one.
void calcChildRelief(TQvrReport& report)
{
    const TCalcForm f(report);
    // Annex 0 starts at 1, while annex 1 gives min(5, 4) = 4, as does every later annex. Only
    // named rows take a position, so with rows 1 and 3 named on annex 0 they get positions 1 and
    // 2. Positions stop rising at 4.
    int position = std::min(4 * report.AnnexNumber + 1, 4);
    int count = 0;
    for (const ChildRow& row : Children) {
        // Both relief cells are cleared first, so a row whose child was removed loses the amount
        // it held.
        for (const ParentColumn& parent : row.Parents)
            f.Set(parent.Relief, 0);
        if (!childNamed(f, row))
            continue;
        for (const ParentColumn& parent : row.Parents)
            f.Set(parent.Relief, parentRelief(f, parent, position));
        ++count;
        position = std::min(position + 1, 4);
    }
    // The PIT-WZ request sums this count over its annexes.
    f.SetInt(kom_pitWZ_dzieci_ile_pomoc, count);
}

} // namespace

void TQvrCalcDataPITWZO::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    // Annex 0 shows 1, annex 1 shows 2.
    TCalcForm(report).SetInt(kom_pitOWZ_ile_zalocznikow, report.AnnexNumber + 1);
    calcChildRelief(report);
}

void TQvrCalcDataPITWZO::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    f.SetInt(kom_pitOWZ_rok, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    // The taxpayer always comes from the pod_ keys, whatever report.Person holds.
    const QString taxpayerId = global.GetString(QStringLiteral("pod_PESEL_NIP"));
    f.SetText(Header.TaxpayerId, taxpayerId);
    f.Cell(Header.TaxpayerId).CellText = IdentifierCaption(taxpayerId, false);
    f.SetText(Header.TaxpayerSurname, global.GetString(QStringLiteral("pod_Nazwisko")));
    f.SetText(Header.TaxpayerFirstName, global.GetString(QStringLiteral("pod_Imie1")));
    f.SetDate(Header.TaxpayerBirthDate, DateTimeToSerial(global.GetDate(QStringLiteral("pod_dataur"))));
    // The spouse is written as the set holds it, whether or not the request
    // is a joint one.
    f.SetText(Header.SpouseId, global.GetString(QStringLiteral("mal_PESEL_NIP")));
    // The spouse's caption is set only when an identifier was read, while the taxpayer's is set
    // even when it is empty.
    if (!f.Text(Header.SpouseId).isEmpty())
        f.Cell(Header.SpouseId).CellText = IdentifierCaption(f.Text(Header.SpouseId), true);
    f.SetText(Header.SpouseSurname, global.GetString(QStringLiteral("mal_Nazwisko")));
    f.SetText(Header.SpouseFirstName, global.GetString(QStringLiteral("mal_Imie1")));
    f.SetDate(Header.SpouseBirthDate, DateTimeToSerial(global.GetDate(QStringLiteral("mal_dataur"))));
}
