/*
 * Writes the PIT-8AR annual return of a payer as an XML document, registered as the main return
 * for its kind. Build declares the root with the correction flag and writes the header and payer.
 * It then writes twelve monthly positions for each Blocks entry, followed by two fixed texts and
 * the annexes. Finally it stores the payer and office. Cell names are built at run time from a
 * block's stem and a two-digit month.
 */
#include "Pit8AR_XML_U.h"

#include "Cells_PIT8AR.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT8AR, TEDeklaracjaRole::MainReturn, TPit_8AR_XML);

namespace {

using namespace cells::PIT8AR;

// A block of twelve monthly positions: the stem of its cells, its first
// position and its decimals.
struct TBlock {
    const char* stem;
    int firstPosition;
    int decimals;
};

// Seventeen blocks of twelve, each starting 12 above the previous one, so P_9 to P_212 are each
// written once. Three blocks carry two decimals; the rest carry none.
constexpr TBlock Blocks[] = {
    { "kom_pit8ar_pod_wygrane_", 9, 0 },          { "kom_pit8ar_pod_emeryt_", 21, 0 },
    { "kom_pit8ar_pod_mundur_", 33, 0 },          { "kom_pit8ar_pod_odszkod_", 45, 0 },
    { "kom_pit8ar_indywidualne_konto_", 57, 0 },  { "kom_pit8ar_pod_zagran_", 69, 0 },
    { "kom_pit8ar_pod_ods_pozyczka_", 81, 2 },    { "kom_pit8ar_pod_ods_rachunek_", 93, 2 },
    { "kom_pit8ar_dywidendy_", 105, 0 },          { "kom_pit8ar_pod_fundusze_", 117, 0 },
    { "kom_pit8ar_pod_smierc_", 129, 0 },         { "kom_pit8ar_pod_akcje_", 141, 0 },
    { "kom_pit8ar_pod_zbycie_akcji_", 153, 0 },   { "kom_pit8ar_pod_inne_", 165, 0 },
    { "kom_pit8ar_pod_suma_", 177, 0 },           { "kom_pit8ar_nagroda_", 189, 0 },
    { "kom_pit8ar_wplata_", 201, 2 },
};

// The store names these cells "kom_pit8AR_..."; the report finds a cell
// whatever the case of its letters.
const TEmployerEDeklaracja::TPayerCells Payer = {
    QStringLiteral("kom_pit8AR_rodzaj_2"), QStringLiteral("kom_pit8AR_nip"),     QStringLiteral("kom_pit8AR_imie"),
    QStringLiteral("kom_pit8AR_nazwisko"), QStringLiteral("kom_pit8AR_data_ur"), QStringLiteral("kom_pit8AR_nazwa"),
};

} // namespace

void TPit_8AR_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    // SystemCode is set here alongside FormCode.
    SystemCode = QStringLiteral("PT-8AR");
    FormCode = QStringLiteral("PIT-8AR");
    FormVariant = QStringLiteral("6");
    TaxCode = QStringLiteral("PPR");
    ObligationKind = QStringLiteral("P");
    SchemaVersion = QStringLiteral("1-0E");
}

void TPit_8AR_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_8AR_ZA_") + CellText(kom_pit8ar_rok) + QLatin1Char('_') + CellText(kom_pit8ar_imie)
           + QLatin1Char('_') + CellText(kom_pit8ar_nazwisko);
}

void TPit_8AR_XML::Build()
{
    TEDeklaracja::Build();
    IsCorrection = CellBool(kom_pit8ar_cel_2);
    // IsCorrection is set on the line above because it is passed here.
    DeclareRoot(FormKind::PIT8AR, false, true, IsCorrection);
    WriteHeader(QStringLiteral("P_6"), kom_pit8ar_rok, kom_pit8ar_urzad);
    WritePayer(QStringLiteral("Płatnik"),
               { kom_pit8ar_rodzaj_2, kom_pit8ar_nip, kom_pit8ar_imie, kom_pit8ar_nazwisko, kom_pit8ar_data_ur, kom_pit8ar_nazwa },
               QStringLiteral("etd:"));

    XmlElement positions = GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
    // Every position is written, whatever its cell holds. Example: the block at 81 for month 3
    // reads "kom_pit8ar_pod_ods_pozyczka_03" and writes P_83 with two decimals.
    for (const TBlock& b : Blocks)
        for (int m = 1; m <= 12; ++m)
            WriteDecimalNode(positions, QStringLiteral("P_%1").arg(b.firstPosition + m - 1), b.decimals,
                             CellFloat(QString::fromLatin1(b.stem) + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))));

    // The positions 201 to 212 named in this text are the wplata block.
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Pouczenie1")),
                QStringLiteral("W przypadku niewpłacenia w obowiązującym terminie kwot z poz. od 201 do 212 lub wpłacenia ich "
                               "w niepełnej wysokości niniejsza deklaracja stanowi podstawę do wystawienia tytułu "
                               "wykonawczego, zgodnie z przepisami ustawy z dnia 17 czerwca 1966 r. o postępowaniu "
                               "egzekucyjnym w administracji (Dz. U. z 2014 r. poz. 1619, z późn. zm.)."));
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Pouczenie2")),
                QStringLiteral("Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym "
                               "skarbowym."));
    // Zalaczniki is created only when the report has annexes.
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(GetOrAddChild(RootElement, QStringLiteral("Zalaczniki")), FormReport);

    TEDeklaracjaStoredValues stored;
    FillStoredEmployer(stored, Payer);
    stored.FormName = QStringLiteral("PIT-8AR");
    // Read by its capital-AR name, like Payer.
    stored.TaxOffice = CellText(QStringLiteral("kom_pit8AR_urzad"));
    SaveToStore(stored);
}
