/*
 * Fills a PIT-WZ request from the store's global node on each load, and on each calculation
 * gathers the child relief of its own PIT-WZ/O annexes. LoadData writes the year, the tax office,
 * and both persons' identifiers, names, birth dates and ten address cells each, then the one-time
 * defaults. CalcData sums the annexes' counts and relief cells and refreshes the organisation
 * goal, and Print prepares the organisation cells. All three share the Organisation cells.
 */
#include "QvrCalcDataPITWZ_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PITWZ.h"
#include "Cells_PITWZO.h"
#include "EmployerForms_U.h"
#include "KreatorDane_U.h"
#include "OrganisationCells_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::PITWZ, TQvrCalcDataPITWZ);

namespace {

using namespace cells::PITWZ;
namespace WZO = cells::PITWZO;

constexpr TOrganisationCells Organisation = { kom_pitWZ_krs, kom_pitWZ_cel, cb_pitWZ_zgoda };

// Cells of one person, plus the key prefix ("pod_" or "mal_") that fillPerson joins to each key
// name.
struct PersonCells {
    const char* prefix;
    cells::TCellName Surname, FirstName, BirthDate;
    cells::TCellName Address[10];
};

constexpr PersonCells Taxpayer = {
    "pod_",
    kom_pitWZ_nazwisko_podatnik,
    kom_pitWZ_imie_podatnik,
    kom_pitWZ_data_ur_podatnik,
    { kom_pitWZ_kraj_podatnik, kom_pitWZ_wojew_podatnik, kom_pitWZ_powiat_podatnik, kom_pitWZ_gmina_podatnik,
      kom_pitWZ_ulica_podatnik, kom_pitWZ_dom_podatnik, kom_pitWZ_lokal_podatnik, kom_pitWZ_miasto_podatnik,
      kom_pitWZ_kod_poczt_podatnik, kom_pitWZ_poczta_podatnik },
};

constexpr PersonCells Spouse = {
    "mal_",
    kom_pitWZ_nazwisko_malzonek,
    kom_pitWZ_imie_malzonek,
    kom_pitWZ_data_ur_malzonek,
    { kom_pitWZ_kraj_malzonek, kom_pitWZ_wojew_malzonek, kom_pitWZ_powiat_malzonek, kom_pitWZ_gmina_malzonek,
      kom_pitWZ_ulica_malzonek, kom_pitWZ_dom_malzonek, kom_pitWZ_lokal_malzonek, kom_pitWZ_miasto_malzonek,
      kom_pitWZ_kod_poczt_malzonek, kom_pitWZ_poczta_malzonek },
};

void fillPerson(const TCalcForm& f, TKreatorDaneNode& global, const PersonCells& p)
{
    const QString prefix = QString::fromLatin1(p.prefix);
    f.SetText(p.Surname, global.GetString(prefix + QStringLiteral("Nazwisko")));
    f.SetText(p.FirstName, global.GetString(prefix + QStringLiteral("Imie1")));
    f.SetDate(p.BirthDate, DateTimeToSerial(global.GetDate(prefix + QStringLiteral("dataur"))));
    // Address[i] is paired with AddressKeySuffixes()[i], so the ten cells must stay in the order
    // of those suffixes.
    for (int i = 0; i < 10; ++i)
        f.SetText(p.Address[i], global.GetString(prefix + QLatin1String(AddressKeySuffixes()[i])));
}

// Relief cells of the four PIT-WZ/O child rows, one array per parent, read from each annex by
// sumChildRelief.
constexpr cells::TCellName TaxpayerRelief[4] = {
    WZO::kom_pitOWZ_przyslugujace_odliczenie_podatnik1, WZO::kom_pitOWZ_przyslugujace_odliczenie_podatnik2,
    WZO::kom_pitOWZ_przyslugujace_odliczenie_podatnik3, WZO::kom_pitOWZ_przyslugujace_odliczenie_podatnik4 };
constexpr cells::TCellName SpouseRelief[4] = {
    WZO::kom_pitOWZ_przyslugujace_odliczenie_malzonek1, WZO::kom_pitOWZ_przyslugujace_odliczenie_malzonek2,
    WZO::kom_pitOWZ_przyslugujace_odliczenie_malzonek3, WZO::kom_pitOWZ_przyslugujace_odliczenie_malzonek4 };

// The child relief of the request's own PIT-WZ/O annexes.
void sumChildRelief(TQvrReport& report)
{
    const TCalcForm f(report);
    const TQvrAnnexList& annexes = *report.Annexes();
    // Annexes are matched by this display name, and the sums also pass report.Person.
    const QString annexName = FormDisplayNames[FormKind::PITWZO];
    f.SetInt(kom_pitWZ_ulga_dzieci_liczba,
             annexes.SumInteger(annexName, WZO::kom_pitWZ_dzieci_ile_pomoc, report.Person));
    double taxpayer = 0;
    double spouse = 0;
    // The taxpayer and spouse totals add all four rows of every matching annex. For example, rows
    // worth 1 and 2 on one annex and 3 on another give 6.
    for (int n = 0; n < 4; ++n) {
        taxpayer += annexes.SumFloat(annexName, TaxpayerRelief[n], report.Person);
        spouse += annexes.SumFloat(annexName, SpouseRelief[n], report.Person);
    }
    f.Set(kom_pitWZ_ulga_dzieci_podatnik, taxpayer);
    f.Set(kom_pitWZ_ulga_dzieci_mlzonek, spouse);
    f.SetInt(kom_pitWZ_zal_pitO, annexes.CountByName(annexName, 0));
}

} // namespace

void TQvrCalcDataPITWZ::Print(TQvrReport& report)
{
    TQvrCalcDataBaza::Print(report);
    PrepareOrganisationForPrint(report, Organisation);
}

void TQvrCalcDataPITWZ::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    sumChildRelief(report);
    RefreshOrganisationGoal(report, Organisation, cell);
}

void TQvrCalcDataPITWZ::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    f.SetInt(kom_pitWZ_rok, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(kom_pitWZ_urzad, global.GetString(QStringLiteral("urzad_skarbowy")));

    const QString taxpayerId = global.GetString(QStringLiteral("pod_PESEL_NIP"));
    f.SetText(kom_pitWZ_NIP_PESEL_podatnik, taxpayerId);
    f.Cell(kom_pitWZ_NIP_PESEL_podatnik).CellText = IdentifierCaption(taxpayerId, false);
    fillPerson(f, global, Taxpayer);
    const QString mail = global.GetString(QStringLiteral("pod_email"));
    // The e-mail is written only when the flag equals 1 and the address is not empty; otherwise
    // the cell keeps its value.
    if (global.GetInt(QStringLiteral("pod_czy_telefon_email")) == 1 && !mail.isEmpty())
        f.SetText(kom_pitWZ_email, mail);

    f.SetText(kom_pitWZ_NIP_PESEL_malzonek, global.GetString(QStringLiteral("mal_PESEL_NIP")));
    // The spouse caption is set only for a non-empty identifier, but the spouse's names, birth
    // date and address are filled either way.
    if (!f.Text(kom_pitWZ_NIP_PESEL_malzonek).isEmpty())
        f.Cell(kom_pitWZ_NIP_PESEL_malzonek).CellText = IdentifierCaption(f.Text(kom_pitWZ_NIP_PESEL_malzonek), true);
    fillPerson(f, global, Spouse);

    if (NeedsInitialValues(report)) {
        // Only under ActiveDeclarations: a true malzonek_wybr ticks sposob_2 and a false one ticks
        // sposob_1, with the other box left as it is, and the organisation defaults follow.
        if (store->GetMethod() == TFillMethod::ActiveDeclarations) {
            if (global.GetBool(QStringLiteral("malzonek_wybr")))
                f.SetChecked(kom_pitWZ_sposob_2, true);
            else
                f.SetChecked(kom_pitWZ_sposob_1, true);
            ApplyOrganisationDefaults(report, Organisation);
        }
        // Marking and saving happen under NeedsInitialValues whatever the fill method.
        MarkInitialValuesGiven(report);
        SaveData(report);
    }
    // Runs on every load, outside the one-time block.
    ApplyOrganisationCellSettings(report, Organisation);
}
