/*
 * Turns the cells of a filled PIT-38 form into its e-declaration XML document, leaning on the base
 * class's helpers for the root, header, taxpayer, positions and annexes. Build fills the detailed
 * positions in document order. The revenue and cost pairs come first, then the income or loss,
 * then the Tax and Months tables through WritePositions, and then the optional 1 % allocation,
 * remarks and annex count. It ends by saving identity and allocation values to the store.
 */
#include "Pit38_XML_U.h"

#include "Cells_PIT38.h"
#include "EDeklaracjeFabryka_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT38, TEDeklaracjaRole::MainReturn, TPit_38_XML);

namespace {

using namespace cells::PIT38;

// Aggregate initialisation is positional, so the cells must follow TOsobaKomorki's field order.
// WriteTaxpayer reads the taxpayer's data from them.
constexpr TOsobaKomorki Taxpayer = {
    kom_pit38_NIP_PESEL_podatnik, kom_pit38_imie_podatnik,  kom_pit38_nazwisko_podatnik, kom_pit38_data_ur_podatnik,
    kom_pit38_kraj_podatnik,      kom_pit38_wojew_podatnik, kom_pit38_powiat_podatnik,   kom_pit38_gmina_podatnik,
    kom_pit38_ulica_podatnik,     kom_pit38_dom_podatnik,   kom_pit38_lokal_podatnik,    kom_pit38_miasto_podatnik,
    kom_pit38_kod_poczt_podatnik, kom_pit38_poczta_podatnik,
};

// The tax: losses of past years, the base, the rate, the tax and the tax paid
// abroad, the tax due, the flat-rate taxes and what is left to pay.
constexpr TPozycja Tax[] = {
    { "P_28", kom_pit38_straty_lata_ub, 2 },
    { "P_29", kom_pit38_podstawa_ob_podatku, 0 },
    { "P_30", kom_pit38_stawka_podatku, 2 },
    { "P_31", kom_pit38_podatek, 2 },
    { "P_32", kom_pit38_podatek_zagranica1, 2 },
    { "P_33", kom_pit38_podatek_nalezny, 0 },
    { "P_34", kom_pit38_podatek_art29_30_30a, 2 },
    { "P_35", kom_pit38_podatek_art30a_ust1, 2 },
    { "P_36", kom_pit38_podatek_art30a_ust9, 2 },
    { "P_37", kom_pit38_podatek_zagranica_roznica1, 0 },
    { "P_38", kom_pit38_do_zaplaty, 2 },
};

// The tax on dividends and other revenue of art. 30a ust. 1 pkt 1 to 5 month
// by month.
constexpr TPozycja Months[] = {
    { "P_39", kom_pit38_podatek_art44_ust1b_1, 0 },  { "P_40", kom_pit38_podatek_art44_ust1b_2, 0 },
    { "P_41", kom_pit38_podatek_art44_ust1b_3, 0 },  { "P_42", kom_pit38_podatek_art44_ust1b_4, 0 },
    { "P_43", kom_pit38_podatek_art44_ust1b_5, 0 },  { "P_44", kom_pit38_podatek_art44_ust1b_6, 0 },
    { "P_45", kom_pit38_podatek_art44_ust1b_7, 0 },  { "P_46", kom_pit38_podatek_art44_ust1b_8, 0 },
    { "P_47", kom_pit38_podatek_art44_ust1b_9, 0 },  { "P_48", kom_pit38_podatek_art44_ust1b_10, 0 },
    { "P_49", kom_pit38_podatek_art44_ust1b_11, 0 }, { "P_50", kom_pit38_podatek_art44_ust1b_12, 0 },
    { "P_51", kom_pit38_informacja_dochod_art45_ust3c, 2 },
};

} // namespace

// Fixed identity strings of the form; the tax code here is "PPW", not "PIT". Build stores the form
// code "PIT-38" again separately.
void TPit_38_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-38");
    FormVariant = QStringLiteral("12");
    TaxCode = QStringLiteral("PPW");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

// Same pattern as the PIT-37 name: year, first name and surname joined with underscores, taken
// from the cells untrimmed.
void TPit_38_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_38_ZA_") + QString::number(CellInt(kom_pit38_rok)) + QLatin1Char('_')
        + CellText(kom_pit38_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit38_nazwisko_podatnik);
}

void TPit_38_XML::Build()
{
    TEDeklaracja::Build();
    // The root namespaces come from the shared helper for PIT-38, not from a hand-written loop as
    // in PIT-37.
    DeclareRoot(FormKind::PIT38, true);
    // Set right after the root, before the header, positions and allocation test are written.
    IsCorrection = CellBool(kom_pit38_cel2);
    WriteHeader(QStringLiteral("P_6"), kom_pit38_rok, kom_pit38_urzad);
    WriteTaxpayer(Taxpayer);

    XmlElement positions = GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
    // Revenue and costs shown by the payers (PIT-8C), then the other ones; a
    // row with a negative amount is left out.
    if (NonNegative({ kom_pit38_przy_pit8c, kom_pit38_koszt_pit8c })) {
        WriteDecimalNode(positions, QStringLiteral("P_20"), 2, CellFloat(kom_pit38_przy_pit8c));
        WriteDecimalNode(positions, QStringLiteral("P_21"), 2, CellFloat(kom_pit38_koszt_pit8c));
    }
    if (NonNegative({ kom_pit38_przy_inne, kom_pit38_koszt_inne })) {
        WriteDecimalNode(positions, QStringLiteral("P_22"), 2, CellFloat(kom_pit38_przy_inne));
        WriteDecimalNode(positions, QStringLiteral("P_23"), 2, CellFloat(kom_pit38_koszt_inne));
    }
    WriteDecimalNode(positions, QStringLiteral("P_24"), 2, CellFloat(kom_pit38_przy_razem));
    WriteDecimalNode(positions, QStringLiteral("P_25"), 2, CellFloat(kom_pit38_koszt_razem));
    // The income, or else the loss.
    if (CellFloat(kom_pit38_dochod_razem) > 0)
        WriteDecimalNode(positions, QStringLiteral("P_26"), 2, CellFloat(kom_pit38_dochod_razem));
    else
        WriteDecimalNode(positions, QStringLiteral("P_27"), 2, CellFloat(kom_pit38_strata_razem));
    // The Tax rows precede the monthly rows, matching the order of their P_ numbers.
    WritePositions(positions, Tax);
    WritePositions(positions, Months);

    // The allocation test takes the amount cell and the KRS cell; the position numbers inside are
    // fixed here.
    if (AllocatesOnePercent(kom_pit38_jeden_procent, kom_pit38_krs)) {
        WriteText(positions, QStringLiteral("P_52"), kom_pit38_krs, 10);
        WriteDecimalNode(positions, QStringLiteral("P_53"), 1, CellFloat(kom_pit38_jeden_procent));
        if (!CellText(kom_pit38_cel).trimmed().isEmpty())
            WriteText(positions, QStringLiteral("P_54"), kom_pit38_cel, 240);
        // Unlike PIT-37, the consent is written only when ticked, as code "1"; an unticked box
        // leaves P_55 out.
        if (CellBool(cb_pit38_zgoda))
            WriteCode(positions, QStringLiteral("P_55"), QStringLiteral("1"));
    }
    // Not trimmed, unlike the purpose test above, so a blank-only cell still writes P_56.
    if (!CellText(kom_pit38_inne).isEmpty())
        WriteText(positions, QStringLiteral("P_56"), kom_pit38_inne, 240);
    if (CellInt(kom_pit38_zal_pitzg) > 0)
        WriteIntNode(positions, QStringLiteral("P_57"), CellInt(kom_pit38_zal_pitzg));

    // Only the instruction flag is set here; no Oswiadczenie element is written, unlike PIT-37.
    GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));
    WriteAnnexes();

    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_pit38_imie_podatnik);
    stored.Surname = CellText(kom_pit38_nazwisko_podatnik);
    stored.PeselNip = CellText(kom_pit38_NIP_PESEL_podatnik);
    stored.TaxOffice = CellText(kom_pit38_urzad);
    stored.FormName = QStringLiteral("PIT-38");
    // The only stored value not read from a cell here; PIT-37's store carries no such flag.
    stored.FilerIsSpouse = FiledBySpouse();
    stored.Krs = CellText(kom_pit38_krs).trimmed();
    stored.Amount1Percent = CellFloat(kom_pit38_jeden_procent);
    SaveToStore(stored);
}
