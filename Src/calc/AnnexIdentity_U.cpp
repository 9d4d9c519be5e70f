/*
 * Fills the identification header of an annex in one of two ways: from the set's global data,
 * keyed by the annex person's prefix, or by copying the main return's own header cells.
 * fillFromGlobal writes the year, names and birth date and hands the identifier back, so each
 * public filler decides whether the identifier cell takes it. RefreshAnnexIdentities walks a main
 * return's annexes and re-runs the main-return copy for the PIT/BR and PIT/DS kinds.
 */
#include "AnnexIdentity_U.h"

#include "CalcHelpers_U.h"
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "Cells_PITBR.h"
#include "Cells_PITDS.h"
#include "KreatorDane_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

namespace {

// Person 1 reads the "pod_" keys; every other person value reads the "mal_" keys.
QString personPrefix(const TQvrReport& annex)
{
    return annex.Person == 1 ? QStringLiteral("pod_") : QStringLiteral("mal_");
}

// Surrounding spaces do not count, so " 1234567890 " passes, while an 11-character identifier or
// an empty one does not.
bool isNip(const QString& identifier) { return identifier.trimmed().size() == 10; }

// The year, names and birth date of the annex's person; the identifier is the
// caller's.
QString fillFromGlobal(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    // Outside any set nothing is written and an empty identifier comes back, which isNip rejects.
    TKreatorDane* store = CalcStore(annex);
    if (!store)
        return {};
    TKreatorDaneNode& global = *store->GetGlobalNode();
    const QString prefix = personPrefix(annex);
    const TCalcForm f(annex);
    f.SetInt(c.Year, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(c.Surname, global.GetString(prefix + QStringLiteral("Nazwisko")));
    f.SetText(c.FirstName, global.GetString(prefix + QStringLiteral("Imie1")));
    // The stored date is converted to the serial form that the date cells take.
    f.SetDate(c.BirthDate, DateTimeToSerial(global.GetDate(prefix + QStringLiteral("dataur"))));
    return global.GetString(prefix + QStringLiteral("PESEL_NIP"));
}

// The cells of a main return's identity header that FillIdentityFromMainReturn reads from.
struct TMainHeader {
    cells::TCellName Identifier, Surname, FirstName, BirthDate;
};

// The main returns carry their persons' identity in these cells.
constexpr TMainHeader Pit36Taxpayer = { cells::PIT36::kom_pit36_NIP_PESEL_podatnik, cells::PIT36::kom_pit36_nazwisko_podatnik,
                                        cells::PIT36::kom_pit36_imie_podatnik, cells::PIT36::kom_pit36_data_ur_podatnik };
constexpr TMainHeader Pit36Spouse = { cells::PIT36::kom_pit36_NIP_PESEL_malzonek, cells::PIT36::kom_pit36_nazwisko_malzonek,
                                      cells::PIT36::kom_pit36_imie_malzonek, cells::PIT36::kom_pit36_data_ur_malzonek };
constexpr TMainHeader Pit36L = { cells::PIT36L::kom_pit36L_NIP_podatnik, cells::PIT36L::kom_pit36L_nazwisko_podatnik,
                                 cells::PIT36L::kom_pit36L_imie_podatnik, cells::PIT36L::kom_pit36L_data_ur_podatnik };

} // namespace

constexpr TAnnexIdentityCells PitBrIdentity = { cells::PITBR::kom_pitBR_rok, cells::PITBR::kom_pitBR_NIP_podatnik,
                                                cells::PITBR::kom_pitBR_nazwisko_podatnik, cells::PITBR::kom_pitBR_imie_podatnik,
                                                cells::PITBR::kom_pitBR_data_ur_podatnik };
constexpr TAnnexIdentityCells PitDsIdentity = { cells::PITDS::kom_pitDS_rok, cells::PITDS::kom_pitDS_NIP_podatnik,
                                                cells::PITDS::kom_pitDS_nazwisko_podatnik, cells::PITDS::kom_pitDS_imie_podatnik,
                                                cells::PITDS::kom_pitDS_data_ur_podatnik };

void FillNipIdentity(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    // Without a set the identifier comes back empty and fails the 10-character test, so the
    // identifier cell is left unchanged.
    const QString identifier = fillFromGlobal(annex, c);
    if (isNip(identifier))
        TCalcForm(annex).SetText(c.Identifier, identifier);
}

void FillNipOrPeselIdentity(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    // The store is checked here because fillFromGlobal would return an empty identifier, and
    // writing it would blank the cell; with this check the annex stays untouched outside a set.
    if (!CalcStore(annex))
        return;
    const QString identifier = fillFromGlobal(annex, c);
    const TCalcForm f(annex);
    f.SetText(c.Identifier, identifier);
    // The caption is set after the text so that it follows the identifier just written: 11
    // characters strike out the NIP words, any other length the PESEL words.
    f.Cell(c.Identifier).CellText = IdentifierCaption(identifier, false);
}

void FillIdentityFromMainReturn(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    if (!annex.ParentReport)
        return;
    const TCalcForm f(annex);
    if (TKreatorDane* store = CalcStore(annex))
        f.SetInt(c.Year, store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")));
    // Any parent whose display name is not the PIT-36's takes the PIT36L cells whatever the
    // annex's person; only under a PIT-36 does person 1 pick the taxpayer's cells and any other
    // value the spouse's.
    const TMainHeader& header = annex.ParentReport->ReportName != FormDisplayNames[FormKind::PIT36] ? Pit36L
                                : annex.Person == 1                                                 ? Pit36Taxpayer
                                                                                                    : Pit36Spouse;
    const TCalcForm main(*annex.ParentReport);
    const QString identifier = main.Text(header.Identifier);
    if (isNip(identifier))
        f.SetText(c.Identifier, identifier);
    f.SetText(c.Surname, main.Text(header.Surname));
    f.SetText(c.FirstName, main.Text(header.FirstName));
    // The birth date is read as a date from the main return's cell rather than as text, so the
    // annex gets the same serial.
    f.SetDate(c.BirthDate, main.Cell(header.BirthDate).GetValueAsDate());
}

void RefreshAnnexIdentities(TQvrReport& mainReturn)
{
    TQvrAnnexList& annexes = *mainReturn.Annexes();
    for (int i = 0; i < annexes.Count(); ++i) {
        TQvrReport& annex = *annexes.GetItem(i);
        // Only these two kinds are refreshed; every other annex in the list is passed over.
        if (annex.Tag == FormKind::PITBR)
            FillIdentityFromMainReturn(annex, PitBrIdentity);
        else if (annex.Tag == FormKind::PITDS)
            FillIdentityFromMainReturn(annex, PitDsIdentity);
    }
}

int CountOwnKind(const TQvrReport& annex)
{
    // Counted by the annex's display name and person in its parent's list.
    return annex.ParentReport ? annex.ParentReport->Annexes()->CountByName(annex.ReportName, annex.Person) : 0;
}
