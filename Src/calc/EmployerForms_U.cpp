/*
 * Fills the blocks that employer forms share from the set's global node: the purpose check boxes,
 * the payer block and the recipient block. The payer block checks exactly one of the
 * natural-person and other-person boxes and clears the cells of the kind that does not apply. On
 * request it also shows only that kind's cells. The recipient block always reads the taxpayer's
 * "pod_" keys, and its ten address cells line up index for index with the key suffixes in
 * kAddressSuffixes.
 */
#include "EmployerForms_U.h"

#include "CalcHelpers_U.h"
#include "KreatorDane_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

namespace {

// Index i names the key "pod_" plus suffix i, written into Address[i]; AddressKeySuffixes hands
// out the same ten entries.
const char* const kAddressSuffixes[10] = { "kraj",  "wojewodztwo", "powiat",      "gmina",         "ulica",
                                           "nrdomu", "nrlokalu",   "miejscowosc", "kodpocztowy", "poczta" };

void setVisible(const TCalcForm& f, const cells::TCellName& name, bool visible) { f.Cell(name).Visible = visible; }

} // namespace

const char* const* AddressKeySuffixes() { return kAddressSuffixes; }

void SetPurposeFlags(TQvrReport& report, const TPurposeCells& cells)
{
    TKreatorDane* store = CalcStore(report);
    const bool correction
        = store && store->GetGlobalNode()->GetString(QStringLiteral("prac_cel_zlozenia")) == QLatin1String("korekta");
    const TCalcForm f(report);
    f.SetChecked(cells.Submission, !correction);
    f.SetChecked(cells.Correction, correction);
}

void FillPayerBlock(TQvrReport& report, const TPayerCells& cells, TPayerVisibility visibility)
{
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    // The year is written as text here, not as an integer as the annex headers do.
    f.SetText(cells.Year, global.GetString(QStringLiteral("rok_deklaracyjny")));
    f.SetText(cells.Nip, global.GetString(QStringLiteral("prac_PESEL_NIP")));
    const bool naturalPerson = global.GetBool(QStringLiteral("prac_os_fiz"));
    f.SetChecked(cells.NotNaturalPerson, !naturalPerson);
    f.SetChecked(cells.NaturalPerson, naturalPerson);
    if (f.Checked(cells.NaturalPerson)) {
        // The other payer kind's cells are cleared so values from an earlier fill do not remain.
        f.SetText(cells.FullName, QString());
        f.SetText(cells.Regon, QString());
        f.SetText(cells.Surname, global.GetString(QStringLiteral("prac_nazwisko")));
        f.SetText(cells.FirstName, global.GetString(QStringLiteral("prac_imie")));
        f.SetDate(cells.BirthDate, DateTimeToSerial(global.GetDate(QStringLiteral("prac_dataur"))));
    } else {
        f.SetText(cells.FullName, global.GetString(QStringLiteral("prac_nazwa")));
        f.SetText(cells.Regon, global.GetString(QStringLiteral("prac_regon")));
        f.SetText(cells.Surname, QString());
        f.SetText(cells.FirstName, QString());
        f.SetDate(cells.BirthDate, 0);
    }
    // With any other visibility mode, the cells keep whatever visibility they had.
    if (visibility == TPayerVisibility::ByPayerKind) {
        const bool natural = f.Checked(cells.NaturalPerson);
        setVisible(f, cells.FullName, !natural);
        setVisible(f, cells.Regon, !natural);
        setVisible(f, cells.Surname, natural);
        setVisible(f, cells.FirstName, natural);
        setVisible(f, cells.BirthDate, natural);
    }
    // Written for both payer kinds, after the kind-dependent cells.
    f.SetText(cells.Office, global.GetString(QStringLiteral("urzad_skarbowy")));
}

void FillRecipientBlock(TQvrReport& report, const TRecipientCells& cells)
{
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();
    const bool resident = global.GetBool(QStringLiteral("pod_rodz_obow"));
    f.SetChecked(cells.Unlimited, resident);
    f.SetChecked(cells.Limited, !resident);
    f.SetText(cells.ForeignNumber, global.GetString(QStringLiteral("pod_zagr_nr")));
    f.SetText(cells.ForeignKind, global.GetString(QStringLiteral("pod_zagr_rodz_dok")));
    f.SetText(cells.ForeignCountry, global.GetString(QStringLiteral("pod_rodz_dok_kraj")));
    const QString identifier = global.GetString(QStringLiteral("pod_PESEL_NIP"));
    f.SetText(cells.Identifier, identifier);
    f.Cell(cells.Identifier).CellText = IdentifierCaption(identifier, false);
    f.SetText(cells.Surname, global.GetString(QStringLiteral("pod_Nazwisko")));
    f.SetText(cells.FirstName, global.GetString(QStringLiteral("pod_Imie1")));
    f.SetDate(cells.BirthDate, DateTimeToSerial(global.GetDate(QStringLiteral("pod_dataur"))));
    // Relies on cells.Address holding ten entries, matching kAddressSuffixes.
    for (int i = 0; i < 10; ++i)
        f.SetText(cells.Address[i], global.GetString(QStringLiteral("pod_") + QLatin1String(kAddressSuffixes[i])));
}
