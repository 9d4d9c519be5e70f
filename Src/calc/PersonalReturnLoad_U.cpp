/*
 * Fills the returns a person files alone from the set's global node and prepares their print
 * copies. LoadPersonalReturn runs the identification, then the form's AfterIdentification step,
 * then the one-time initial values, and last the organisation cell settings. Because the settings
 * come last, the cell types and the list goal are applied after any defaults were written. Person
 * 2 reads the "mal_" keys and any other person the "pod_" keys. PrintReturn changes the year and
 * the correction's 1 % cells on the print copy only.
 */
#include "PersonalReturnLoad_U.h"

#include "CalcHelpers_U.h"
#include "CalcHost_U.h"
#include "KreatorDane_U.h"
#include "OrganisationCells_U.h"
#include "ProgramServices_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCalcDataPIT37_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

namespace {

// The global keys of a person's address, in the order of the address cells.
constexpr const char* kAddressKeys[] = { "kraj", "wojewodztwo", "powiat", "gmina", "ulica",
                                         "nrdomu", "nrlokalu", "miejscowosc", "kodpocztowy", "poczta" };

// Year and tax office come from keys shared by both persons. The identifier, names, address and
// contact come from the person's prefixed keys.
void fillIdentification(const TCalcForm& f, TKreatorDaneNode& global, const TPersonalReturnCells& c, bool spouse)
{
    const QString person = spouse ? QStringLiteral("mal_") : QStringLiteral("pod_");
    auto key = [&](const char* rest) { return person + QString::fromLatin1(rest); };

    f.SetInt(c.Year, global.GetInt(QStringLiteral("rok_deklaracyjny")));
    f.SetText(c.Office, global.GetString(QStringLiteral("urzad_skarbowy")));

    const QString identifier = global.GetString(key("PESEL_NIP"));
    if (c.NipOnly) {
        // Example: an eleven-character PESEL leaves the cell as it was. Only a trimmed length of
        // ten writes the identifier, and it is written untrimmed.
        if (identifier.trimmed().size() == 10)
            f.SetText(c.Identifier, identifier);
    } else {
        // The form is the person's own, so the caption speaks of the taxpayer
        // on a spouse's form too.
        f.SetText(c.Identifier, identifier);
        f.Cell(c.Identifier).CellText = IdentifierCaption(identifier, false);
    }
    FillPersonHeader(f, global, person, { c.Surname, c.FirstName, c.BirthDate, c.Address });

    // Value 1 writes the contact, and 0 empties the cell on a spouse's form only. Any other value,
    // or 0 on the taxpayer's form, leaves the cell untouched.
    const int contact = global.GetInt(key("czy_telefon_email"));
    if (contact == 1) {
        f.SetText(c.OtherInformation, ContactText(global.GetString(key("telefon")), global.GetString(key("email"))));
    } else if (contact == 0 && spouse) {
        f.SetText(c.OtherInformation, QString());
    }
}

void applyInitialValues(TQvrReport& report, const TCalcForm& f, TKreatorDane& store, const TPersonalReturnCells& c,
                        const TPersonalReturnSteps& steps)
{
    TOpenSetState& openSet = store.Services().OpenSet;
    const QString key = InitialValuesKey(report);
    // A form already in the open set's list gets no prefill, no defaults and no save on later
    // loads.
    if (openSet.InitialisedForms.contains(key))
        return;
    if (steps.Prefill)
        steps.Prefill(report, store);
    if (store.GetMethod() == TFillMethod::ActiveDeclarations) {
        // These returns have no filing-method boxes, and a mass import ticks
        // the purpose box too.
        f.SetChecked(c.PurposeBox, true);
        ApplyOrganisationDefaults(report, { c.Krs, c.Goal, c.Consent });
    }
    // The key is recorded before Save, so the stored form holds both the prefill and the defaults
    // written above.
    openSet.InitialisedForms.append(key);
    steps.Save(report);
}

} // namespace

// Address cell i reads the key kAddressKeys[i]; both hold ten entries in the same order.
void FillPersonHeader(const TCalcForm& f, TKreatorDaneNode& global, const QString& prefix, const TPersonHeaderCells& c)
{
    auto key = [&](const char* rest) { return prefix + QString::fromLatin1(rest); };
    f.SetText(c.Surname, global.GetString(key("Nazwisko")));
    f.SetText(c.FirstName, global.GetString(key("Imie1")));
    f.SetDate(c.BirthDate, DateTimeToSerial(global.GetDate(key("dataur"))));
    if (c.Address) {
        for (size_t i = 0; i < c.Address->size(); ++i)
            f.SetText((*c.Address)[i], global.GetString(key(kAddressKeys[i])));
    }
}

// Example: "123" and "" give "123"; "123" and "a@b" give "123, a@b"; two empty values give an
// empty text.
QString ContactText(const QString& phone, const QString& mail)
{
    if (phone.isEmpty())
        return mail;
    if (mail.isEmpty())
        return phone;
    return phone + QStringLiteral(", ") + mail;
}

void LoadPersonalReturn(TQvrReport& report, const TPersonalReturnCells& c, const TPersonalReturnSteps& steps)
{
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);

    fillIdentification(f, *store->GetGlobalNode(), c, report.Person == 2);
    if (steps.AfterIdentification)
        steps.AfterIdentification(report);
    applyInitialValues(report, f, *store, c, steps);

    // Runs on every load, also when the initial values were skipped.
    ApplyOrganisationCellSettings(report, { c.Krs, c.Goal, c.Consent });
}

void PrintReturn(TQvrReport& report, const TReturnPrintCells& c)
{
    // Runs on the print window's copy of the form only: nothing here is
    // stored, and the form in the set keeps what the user entered.
    const TCalcForm f(report);
    const TOpcjeProgramu& options = CalcOptions(report);
    TKreatorDane* store = CalcStore(report);
    if (options.stosujObecnyRokZapisany && store)
        f.SetInt(c.Year, store->GetGlobalNode()->GetInt(QStringLiteral("rok_deklaracyjny")) + 1);
    // A correction prints no 1 % allocation: KRS, amount, goal and consent are all cleared.
    if (f.Checked(c.CorrectionBox)) {
        f.SetText(c.Krs, QString());
        f.Set(c.OnePercent, 0);
        f.SetText(c.Goal, QString());
        f.SetChecked(c.Consent, false);
    }
    if (options.oppCzyMorowyWyborKRS)
        SetKrsCellHighlight(f.Cell(c.Krs), false);
}

void PrintPersonalReturn(TQvrReport& report, const TPersonalReturnCells& c)
{
    // Copies the six print cells out of the personal return's cells, in the order
    // TReturnPrintCells declares them.
    PrintReturn(report, { c.Year, c.CorrectionBox, c.Krs, c.OnePercent, c.Goal, c.Consent });
}
