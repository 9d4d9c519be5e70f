/*
 * Writes the PIT-4R annual return of a payer as an XML document, registered as the main return for
 * its kind. Build declares the root, writes the header and payer, then walks Runs to fill P_9 to
 * P_168 from monthly cells. It adds the optional explanation as P_169, three fixed texts and the
 * annexes, and stores the payer and office. Cells in the runs are found by names built at run time
 * from a stem and a two-digit month.
 */
#include "Pit4R_XML_U.h"

#include "Cells_PIT4R.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT4R, TEDeklaracjaRole::MainReturn, TPit_4R_XML);

namespace {

using namespace cells::PIT4R;

// A run of positions fed by cells numbered from `firstMonth`: the stem of
// the cells, the first position, how many, and whether the cells hold
// counts (integers) rather than whole-złoty amounts.
struct TRun {
    const char* stem;
    int firstPosition;
    int firstMonth;
    int count;
    bool integers;
};

// The runs follow each other without gap: each firstPosition is the previous one plus its count,
// so every position from P_9 to P_168 is written once. The first two runs cover months 1 to 6 and
// the next two cover months 7 to 12 of the same cells; for example, the month-7 count goes to
// P_21.
constexpr TRun Runs[] = {
    { "kom_pit4r_nal_zal_art31_liczba_", 9, 1, 6, true },
    { "kom_pit4r_nal_zal_art31_kwota_", 15, 1, 6, false },
    { "kom_pit4r_nal_zal_art31_liczba_", 21, 7, 6, true },
    { "kom_pit4r_nal_zal_art31_kwota_", 27, 7, 6, false },
    { "kom_pit4r_nal_zal_art33_", 33, 1, 12, false },
    { "kom_pit4r_suma_zal_", 45, 1, 12, false },
    { "kom_pit4r_zal_ogran_", 57, 1, 12, false },
    { "kom_pit4r_zal_poprz_mies_", 69, 1, 12, false },
    { "kom_pit4r_zal_poprz_rok_", 81, 1, 4, false },
    { "kom_pit4r_nadplata_", 85, 1, 12, false },
    { "kom_pit4r_pod_pfron_", 97, 1, 12, false },
    { "kom_pit4r_zal_pobr_art13_", 109, 1, 12, false },
    { "kom_pit4r_zal_pobr_inne_", 121, 1, 12, false },
    { "kom_pit4r_pod_do_urzedu_", 133, 1, 12, false },
    { "kom_pit4r_nagroda_", 145, 1, 12, false },
    { "kom_pit4r_wplata_", 157, 1, 12, false },
};

// The store names these cells with a capital R; the report finds a cell
// whatever the case of its letters.
const TEmployerEDeklaracja::TPayerCells Payer = {
    QStringLiteral("kom_pit4R_rodzaj_2"), QStringLiteral("kom_pit4R_nip"),     QStringLiteral("kom_pit4R_imie"),
    QStringLiteral("kom_pit4R_nazwisko"), QStringLiteral("kom_pit4R_data_ur"), QStringLiteral("kom_pit4R_nazwa"),
};

} // namespace

void TPit_4R_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-4R");
    FormVariant = QStringLiteral("6");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("P");
    SchemaVersion = QStringLiteral("1-0E");
}

void TPit_4R_XML::GetFileName(QString& name)
{
    // The name uses the payer's first name and surname cells, not a taxpayer's.
    name = QStringLiteral("PIT_4R_ZA_") + CellText(kom_pit4r_rok) + QLatin1Char('_') + CellText(kom_pit4r_imie)
           + QLatin1Char('_') + CellText(kom_pit4r_nazwisko);
}

void TPit_4R_XML::Build()
{
    TEDeklaracja::Build();
    IsCorrection = CellBool(kom_pit4r_cel_2);
    // The ORD-ZU namespace is declared on every PIT-4R, correction or not.
    DeclareRoot(FormKind::PIT4R, false, false, true);
    WriteHeader(QStringLiteral("P_6"), kom_pit4r_rok, kom_pit4r_urzad);
    // The payer cells are passed here with lowercase names and the "etd:" prefix, while the stored
    // values below use the capital-R Payer.
    WritePayer(QStringLiteral("Płatnik"),
               { kom_pit4r_rodzaj_2, kom_pit4r_nip, kom_pit4r_imie, kom_pit4r_nazwisko, kom_pit4r_data_ur, kom_pit4r_nazwa },
               QStringLiteral("etd:"));

    XmlElement positions = GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
    for (const TRun& run : Runs)
        for (int k = 0; k < run.count; ++k) {
            // Example: the run at 27 with firstMonth 7 and k 2 reads
            // "kom_pit4r_nal_zal_art31_kwota_09" and writes P_29.
            const QString cell = QString::fromLatin1(run.stem) + QStringLiteral("%1").arg(run.firstMonth + k, 2, 10, QLatin1Char('0'));
            const QString element = QStringLiteral("P_%1").arg(run.firstPosition + k);
            // Count runs go through CellInt and WriteIntNode; amount runs are written with zero
            // decimals.
            if (run.integers)
                WriteIntNode(positions, element, CellInt(cell));
            else
                WriteDecimalNode(positions, element, 0, CellFloat(cell));
        }
    const QString explanation = CellText(kom_pit4r_wyjasnienie_tresc);
    // The explanation is written only when it is non-blank, cut to 2000 characters by CleanText.
    if (!explanation.trimmed().isEmpty())
        SetNodeText(GetOrAddChild(positions, QStringLiteral("P_169")), CleanText(explanation, 2000));

    // The positions 157 to 168 named in this text are the ones the last run writes.
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Pouczenie1")),
                QStringLiteral("W przypadku niewpłacenia w obowiązującym terminie kwot z poz. od 157 do 168 lub wpłacenia ich "
                               "w niepełnej wysokości niniejsza deklaracja stanowi podstawę do wystawienia tytułu "
                               "wykonawczego, zgodnie z przepisami ustawy z dnia 17 czerwca 1966 r. o postępowaniu "
                               "egzekucyjnym w administracji (Dz. U. z 2014 r. poz. 1619, z późn. zm.)."));
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Pouczenie2")),
                QStringLiteral("Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym "
                               "skarbowym."));
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Objasnienie")),
                QStringLiteral("Kwoty podatku i wynagrodzenia przysługującego płatnikom z tytułu terminowego wpłacenia "
                               "podatku dochodowego, zgodnie z art. 63 Ordynacji podatkowej, zaokrągla się do pełnych "
                               "złotych."));
    // Here Zalaczniki is created only when the report has annexes.
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(GetOrAddChild(RootElement, QStringLiteral("Zalaczniki")), FormReport);

    TEDeklaracjaStoredValues stored;
    FillStoredEmployer(stored, Payer);
    stored.FormName = QStringLiteral("PIT-4R");
    // Read by its capital-R name, like Payer.
    stored.TaxOffice = CellText(QStringLiteral("kom_pit4R_urzad"));
    SaveToStore(stored);
}
