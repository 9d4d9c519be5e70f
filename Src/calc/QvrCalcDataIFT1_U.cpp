/*
 * Registers one calculator for both IFT-1 and IFT-1R. On recalculation it runs the base step and
 * then sets the purpose boxes from the two purpose cells. On load it runs the base step, and if
 * the report has a calc store, it rewrites the payer's NIP, kind, identity, seat and the
 * recipient's cells from keys of the store's global node. The fixed tables below map those keys to
 * cells, so the stored values are overwritten on each such load.
 */
#include "QvrCalcDataIFT1_U.h"

#include "CalcHelpers_U.h"
#include "Cells_IFT1.h"
#include "EmployerForms_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

ZEN_REGISTER_CALC_CLASS(FormKind::IFT1, TQvrCalcDataIFT1);
// IFT-1R inherits every method from the IFT-1 calculator, which is why one cell namespace serves
// both.
ZEN_REGISTER_CALC_CLASS(FormKind::IFT1R, TQvrCalcDataIFT1R);

namespace {

// The IFT-1R template names its cells exactly as the IFT-1 template does.
using namespace cells::IFT1;

constexpr TPurposeCells Purpose = { kom_ift_cel_1, kom_ift_cel_2 };

// The payer's seat in the order of the address keys.
constexpr cells::TCellName Seat[10] = { kom_ift_kraj_siedziby,     kom_ift_wojewodztwo_siedzibyk,
                                        kom_ift_powiat_siedziby,   kom_ift_gmina_siedziby,
                                        kom_ift_ulica_siedziby,    kom_ift_nrdomu_siedziby,
                                        kom_ift_nrlokalu_siedziby, kom_ift_miejscowosc_siedziby,
                                        kom_ift_kod_siedziby,      kom_ift_poczta_siedziby };

// One recipient cell, the global-node key it is read from, and whether the value is written as a
// date serial instead of as text.
struct RecipientCell {
    cells::TCellName cell;
    const char* key;
    bool date;
};

// Each entry is read and written independently of the others, so the order of the entries has no
// effect on the result.
constexpr RecipientCell Recipient[] = {
    { kom_ift_nazwisko_odbiorcy, "pod_Nazwisko", false },
    { kom_ift_imie_odbiorcy, "pod_Imie1", false },
    { kom_ift_imieojca_odbiorcy, "pod_ImieOjca", false },
    { kom_ift_imiematki_odbiorcy, "pod_ImieMatki", false },
    { kom_ift_dataurodzenia_odbiorcy, "pod_dataur", true },
    { kom_ift_miejsceurodzenia_odbiorcy, "pod_MiejsceUr", false },
    { kom_ift_nip_odbiorcyk, "pod_zagr_nr", false },
    { kom_ift_rodzajnip_odbiorcy, "pod_zagr_rodz_dok", false },
    { kom_ift_krajnip_odbiorcy, "pod_rodz_dok_kraj", false },
    { kom_ift_kraj_odbiorcy, "pod_kraj", false },
    { kom_ift_miejscowosc_odbiorcy, "pod_miejscowosc", false },
    { kom_ift_kod_odbiorcy, "pod_kodpocztowy", false },
    { kom_ift_ulica_odbiorcy, "pod_ulica", false },
    { kom_ift_nrdomu_odbiorcy, "pod_nrdomu", false },
    { kom_ift_nrlokalu_odbiorcy, "pod_nrlokalu", false },
};

} // namespace

void TQvrCalcDataIFT1::CalcData(TQvrReport& report, TQvrCustomCell* cell)
{
    TQvrCalcDataBaza::CalcData(report, cell);
    SetPurposeFlags(report, Purpose);
}

void TQvrCalcDataIFT1::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    // Without a calc store there is nothing to read, so the cells keep whatever the base load left
    // in them.
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const TCalcForm f(report);
    TKreatorDaneNode& global = *store->GetGlobalNode();

    // The form has room for a NIP only: any other identifier leaves the
    // cell as it was.
    const QString payerId = global.GetString(QStringLiteral("prac_PESEL_NIP"));
    // The length test runs on the trimmed value, but the cell receives the untrimmed string,
    // surrounding spaces included.
    if (payerId.trimmed().size() == 10)
        f.SetText(kom_ift_nip, payerId);
    const bool naturalPerson = global.GetBool(QStringLiteral("prac_os_fiz"));
    // The two kind boxes exclude each other: box 1 is ticked for a legal person, box 2 for a
    // natural person.
    f.SetChecked(kom_ift_rodzaj_1, !naturalPerson);
    f.SetChecked(kom_ift_rodzaj_2, naturalPerson);
    // All five identity cells are hidden first, so each branch below only shows its own cells, and
    // no cell stays visible after the person kind changes.
    for (const cells::TCellName& identity :
         { kom_ift__nazwisko, kom_ift__imie, kom_ift__data_ur, kom_ift__pelna_nazwa, kom_ift__regon })
        f.Cell(identity).Visible = false;
    if (naturalPerson) {
        // The other kind's cells are blanked so that values from an earlier load do not linger
        // hidden in the form.
        f.SetText(kom_ift__pelna_nazwa, QString());
        f.SetText(kom_ift__regon, QString());
        f.SetText(kom_ift__nazwisko, global.GetString(QStringLiteral("prac_nazwisko")));
        f.SetText(kom_ift__imie, global.GetString(QStringLiteral("prac_imie")));
        f.SetDate(kom_ift__data_ur, DateTimeToSerial(global.GetDate(QStringLiteral("prac_dataur"))));
        for (const cells::TCellName& shown : { kom_ift__nazwisko, kom_ift__imie, kom_ift__data_ur })
            f.Cell(shown).Visible = true;
    } else {
        f.SetText(kom_ift__pelna_nazwa, global.GetString(QStringLiteral("prac_nazwa")));
        f.SetText(kom_ift__regon, global.GetString(QStringLiteral("prac_regon")));
        f.SetText(kom_ift__nazwisko, QString());
        f.SetText(kom_ift__imie, QString());
        // Serial 0 is what this branch writes into the birth-date cell, alongside the blanked
        // names.
        f.SetDate(kom_ift__data_ur, 0);
        for (const cells::TCellName& shown : { kom_ift__pelna_nazwa, kom_ift__regon })
            f.Cell(shown).Visible = true;
    }
    // Seat[i] pairs with the i-th entry of AddressKeySuffixes(), so the two must stay in the same
    // order; Seat[0], for example, reads "prac_" followed by the first suffix.
    for (int i = 0; i < 10; ++i)
        f.SetText(Seat[i], global.GetString(QStringLiteral("prac_") + QLatin1String(AddressKeySuffixes()[i])));
    for (const RecipientCell& r : Recipient) {
        // The table keys are narrow literals, converted to QString through Latin-1.
        const QString key = QString::fromLatin1(r.key);
        // Date entries go through DateTimeToSerial, so the birth date lands in the same serial
        // form as the payer's birth date above.
        if (r.date)
            f.SetDate(r.cell, DateTimeToSerial(global.GetDate(key)));
        else
            f.SetText(r.cell, global.GetString(key));
    }
}
