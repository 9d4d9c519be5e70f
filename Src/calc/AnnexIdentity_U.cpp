#include "AnnexIdentity_U.h"

#include "CalcHelpers_U.h"
#include "KreatorDane_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

namespace {

QString personPrefix(const TQvrReport& annex)
{
    return annex.Person == 1 ? QStringLiteral("pod_") : QStringLiteral("mal_");
}

bool isNip(const QString& identifier) { return identifier.trimmed().size() == 10; }

// The year, names and birth date of the annex's person; the identifier is the
// caller's.
QString fillFromGlobal(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    TKreatorDane* store = CalcStore(annex);
    if (!store)
        return {};
    TKreatorDaneNode& global = *store->GetGlobalNode();
    const QString prefix = personPrefix(annex);
    const TCalcForm f(annex);
    f.SetInt(c.Year, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(c.Surname, global.GetString(prefix + QStringLiteral("Nazwisko")));
    f.SetText(c.FirstName, global.GetString(prefix + QStringLiteral("Imie1")));
    f.SetDate(c.BirthDate, DateTimeToSerial(global.GetDate(prefix + QStringLiteral("dataur"))));
    return global.GetString(prefix + QStringLiteral("PESEL_NIP"));
}

struct TMainHeader {
    const char* Identifier;
    const char* Surname;
    const char* FirstName;
    const char* BirthDate;
};

// The main returns carry their persons' identity in these cells.
constexpr TMainHeader Pit36Taxpayer = { "kom_pit36_NIP_PESEL_podatnik", "kom_pit36_nazwisko_podatnik",
                                        "kom_pit36_imie_podatnik", "kom_pit36_data_ur_podatnik" };
constexpr TMainHeader Pit36Spouse = { "kom_pit36_NIP_PESEL_malzonek", "kom_pit36_nazwisko_malzonek",
                                      "kom_pit36_imie_malzonek", "kom_pit36_data_ur_malzonek" };
constexpr TMainHeader Pit36L = { "kom_pit36L_NIP_podatnik", "kom_pit36L_nazwisko_podatnik", "kom_pit36L_imie_podatnik",
                                 "kom_pit36L_data_ur_podatnik" };

} // namespace

void FillNipIdentity(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    const QString identifier = fillFromGlobal(annex, c);
    if (isNip(identifier))
        TCalcForm(annex).SetText(c.Identifier, identifier);
}

void FillNipOrPeselIdentity(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    if (!CalcStore(annex))
        return;
    const QString identifier = fillFromGlobal(annex, c);
    const TCalcForm f(annex);
    f.SetText(c.Identifier, identifier);
    f.Cell(c.Identifier).CellText = IdentifierCaption(identifier, false);
}

void FillIdentityFromMainReturn(TQvrReport& annex, const TAnnexIdentityCells& c)
{
    if (!annex.ParentReport)
        return;
    const TCalcForm f(annex);
    if (TKreatorDane* store = CalcStore(annex))
        f.SetInt(c.Year, store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")));
    const TMainHeader& header = annex.ParentReport->ReportName != FormDisplayNames[FormKind::PIT36] ? Pit36L
                                : annex.Person == 1                                                 ? Pit36Taxpayer
                                                                                                    : Pit36Spouse;
    const TCalcForm main(*annex.ParentReport);
    const QString identifier = main.Text(QLatin1String(header.Identifier));
    if (isNip(identifier))
        f.SetText(c.Identifier, identifier);
    f.SetText(c.Surname, main.Text(QLatin1String(header.Surname)));
    f.SetText(c.FirstName, main.Text(QLatin1String(header.FirstName)));
    f.SetDate(c.BirthDate, main.Cell(QLatin1String(header.BirthDate)).GetValueAsDate());
}

int CountOwnKind(const TQvrReport& annex)
{
    return annex.ParentReport ? annex.ParentReport->Annexes()->CountByName(annex.ReportName, annex.Person) : 0;
}
