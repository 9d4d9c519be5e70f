// The rules of IFT-1 (the payer's information on income paid to a person
// with limited tax liability) and those it shares with IFT-1R.
#include "Cells_IFT1.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczIFT_U.h"
#include "SprawdzaczReguly_U.h"

#include <QDate>

namespace {

using namespace cells::IFT1;
using cells::TCellName;

// Its Check runs the shared IFT rules with the date of filing the taxpayer's information included.
struct TSprawdzacz_IFT1 {
    static void Check(TFormCheck& c);
};

// The earliest date the forms accept, as a day count, and its text.
const double EarliestDate = QDate(1899, 12, 30).daysTo(QDate(2015, 1, 1));
const QString EarliestDateText = QStringLiteral("Data nie może być wcześniejsza niż: ") + QStringLiteral("2015")
                                 + QStringLiteral("-") + QStringLiteral("01") + QStringLiteral("-") + QStringLiteral("01");

// Compares day counts, so an empty date, which reads as 0, lies before EarliestDate and gets a row
// too.
void notBeforeEarliest(TCheck& c, QStringView position, const TCellName& cell)
{
    if (c.Date(cell) < EarliestDate)
        c.Error(position, EarliestDateText, cell);
}

// A rate cell and the most it may hold, in percent.
struct TRate {
    TCellName cell;
    int maximum;
    QStringView position;
};
// Each rate gives an error when its amount exceeds the maximum; the maximum itself passes, e.g. a
// dividend rate of 19 passes and 19.5 is reported.
constexpr TRate Rates[] = {
    { kom_ift_przychod_zeglugi_podatek, 10, u"%s poz. 37" },
    { kom_ift_przychod_dywidendy_podatek, 19, u"%s poz. 41" },
    { kom_ift_przychod_odsetki_podatek, 20, u"%s poz. 45" },
    { kom_ift_przychod_licencje_podatek, 20, u"%s poz. 49" },
    { kom_ift_przychod_wolnezawody_podatek, 20, u"%s poz. 53" },
    { kom_ift_przychod_dyrektorzy_podatek, 20, u"%s poz. 57" },
    { kom_ift_przychod_artysci_podatek, 20, u"%s poz. 61" },
    { kom_ift_przychod_emerytury_podatek, 20, u"%s poz. 65" },
    { kom_ift_przychod_innei_podatek, 20, u"%s poz. 69" },
    { kom_ift_przychod_art29_30a_podatek, 20, u"%s poz. 73" },
};

// Checked in this order by the span form of RequireFilled, one row per empty cell.
constexpr TPositionedCell Recipient[] = {
    { u"%s poz. 20", kom_ift_nazwisko_odbiorcy },        { u"%s poz. 21", kom_ift_imie_odbiorcy },
    { u"%s poz. 22", kom_ift_imieojca_odbiorcy },        { u"%s poz. 23", kom_ift_imiematki_odbiorcy },
    { u"%s poz. 24", kom_ift_dataurodzenia_odbiorcy },   { u"%s poz. 25", kom_ift_miejsceurodzenia_odbiorcy },
};

// The country is required first; the province, county, commune, house number, postal code and post
// office are required only for Poland, while the town is required for every country, including an
// empty one.
void checkSeat(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 10", kom_ift_kraj_siedziby);
    // An empty country counts as another country.
    const bool poland = c.Text(kom_ift_kraj_siedziby).toUpper() == QLatin1String("POLSKA");
    if (poland) {
        RequireFilled(c, u"%s poz. 11", kom_ift_wojewodztwo_siedzibyk);
        RequireFilled(c, u"%s poz. 12", kom_ift_powiat_siedziby);
        RequireFilled(c, u"%s poz. 13", kom_ift_gmina_siedziby);
        RequireFilled(c, u"%s poz. 15", kom_ift_nrdomu_siedziby);
    }
    RequireFilled(c, u"%s poz. 17", kom_ift_miejscowosc_siedziby);
    if (poland) {
        RequireFilled(c, u"%s poz. 18", kom_ift_kod_siedziby);
        RequireFilled(c, u"%s poz. 19", kom_ift_poczta_siedziby);
    }
}

void TSprawdzacz_IFT1::Check(TFormCheck& c) { CheckIftRules(c, true); }

} // namespace

// Shared by IFT-1 and IFT-1R, which differ only in withFilingDate. The recipient's NIP kind and
// country are required only when a NIP is given after trimming.
void CheckIftRules(TFormCheck& c, bool withFilingDate)
{
    notBeforeEarliest(c, u"%s poz. 4", kom_ift_od);
    notBeforeEarliest(c, u"%s poz. 5", kom_ift_do);
    RequireFilled(c, u"%s poz. 6", kom_ift_urzad);
    checkSeat(c);
    RequireFilled(c, Recipient);
    if (!c.Trimmed(kom_ift_nip_odbiorcyk).isEmpty()) {
        RequireFilled(c, u"%s poz. 27", kom_ift_rodzajnip_odbiorcy);
        RequireFilled(c, u"%s poz. 28", kom_ift_krajnip_odbiorcy);
    }
    // The amount the form counts is tested against the rate's maximum, and the maximum is put into
    // the message.
    for (const TRate& r : Rates)
        if (c.Amount(r.cell) > r.maximum)
            c.Error(r.position, QStringLiteral("Pole nie może większe niż %1").arg(r.maximum), r.cell);
    // IFT-1R passes false, since its form has no date of filing the taxpayer's information.
    if (withFilingDate)
        notBeforeEarliest(c, u"%s poz. 75", kom_ift_informacje_datazlozenia);
    notBeforeEarliest(c, u"%s poz. 76", kom_ift_informacje_dataprzekazania);
    // The e-declaration checks run only in that mode. The birth date is checked only when the
    // second kind box is ticked.
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_ift_nip);
        if (c.Ticked(kom_ift_rodzaj_2))
            CheckBirthDateForEDeclaration(c, kom_ift__data_ur);
        CheckTaxOfficeForEDeclaration(c, kom_ift_urzad);
    }
    // An ORD-ZU explanation goes with the form as with the payer's others.
    CheckAnnexes(c, false, 0);
}

ZEN_REGISTER_CHECKER_RULES(FormKind::IFT1, TSprawdzacz_IFT1);
