/*
 * Builds the PIT-36L main-return document from the form's cells and registers the builder for that
 * form kind. SetFormInfo fills the root's codes, and GetFileName names the output from the year
 * and the taxpayer's names. Build writes the header, the taxpayer identified by NIP, the detailed
 * positions in document order, the cautions and the annexes, then saves the identifying data to
 * the store. Positions come partly from fixed tables of element, cell and decimals handed to
 * WritePositions, and partly from inline code where a position depends on a condition or on
 * another position.
 */
#include "Pit36L_XML_U.h"

#include "Cells_PIT36L.h"
#include "EDeklaracjeFabryka_U.h"

using zen::xml::XmlElement;

// Registers this class with the factory as the builder of the PIT36L main return.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT36L, TEDeklaracjaRole::MainReturn, TPit_36L_XML);

namespace {

using namespace cells::PIT36L;

// Contributions, deductions, the income to tax, the tax and its reductions,
// the tax due and the advances paid.
constexpr TPozycja Tax[] = {
    { "P_24", kom_pit36L_ub_spol, 2 },
    { "P_25", kom_pit36L_ub_spol_wtym, 2 },
    { "P_26", kom_pit36L_IKZE, 2 },
    { "P_27", kom_pit36L_dochod_po_odliczeniach, 2 },
    { "P_28", kom_pit36l_odliczenia_pitbr, 2 },
    { "P_29", kom_pit36l_odliczenie_kosztow_kwalifikowanych, 2 },
    { "P_30", kom_pit36l_kwota_kosztow_kwalifikowanych_art26eust8, 2 },
    { "P_31", kom_pit36L_utrata_prawa, 2 },
    { "P_32", kom_pit36L_kwoty_zwiekszajace, 2 },
    { "P_33", kom_pit36L_kwoty_wplywajace_na_zmniejszenie_straty_dzialanosci, 2 },
    { "P_34", kom_pit36L_kwoty_wplywajace_na_zmniejszenie_straty_rolnicze, 2 },
    { "P_35", kom_pit36L_strata_dzialnosc_po_zmniejszeniach, 2 },
    { "P_36", kom_pit36L_strata_rolnicza_po_zmniejszeniach, 2 },
    { "P_37", kom_pit36L_dochod_do_opodatowania, 2 },
    { "P_38", kom_pit36L_podstawa_podatku, 0 },
    { "P_39", kom_pit36L_obliczony_podatek, 2 },
    { "P_40", kom_pit36L_doliczenia_do_podatku, 2 },
    { "P_41", kom_pit36L_podatek_zagranica, 2 },
    { "P_42", kom_pit36L_podatek, 2 },
    { "P_43", kom_pit36L_ub_zdr, 2 },
    { "P_44", kom_pit36L_ub_zdr_wtym, 2 },
    { "P_45", kom_pit36L_ulga_art27g, 2 },
    { "P_46", kom_pit36L_podatek_po_odliczeniach, 2 },
    { "P_47", kom_pit36L_podatek_nalezny, 0 },
    { "P_48", kom_pit36L_suma_zaliczek, 2 },
};

// The flat-rate taxes and what is left of the tax.
constexpr TPozycja FlatRate[] = {
    { "P_51", kom_pit36L_suma_wp_zaliczek, 0 },
    { "P_52", kom_pit36L_podatek_art29_30_30a, 2 },
    { "P_53", kom_pit36L_podatek_art30a_ust1, 2 },
    { "P_54", kom_pit36L_podatek_art30a_ust9, 2 },
    { "P_55", kom_pit36L_roznica_podatek1, 2 },
};

// The monthly advances: on the income of art. 44 ust. 1b, on the
// depreciation of art. 22e, and of art. 44 ust. 1, 1a and 7.
constexpr TPozycja Months[] = {
    { "P_58", kom_pit36L_podatek_art44_ust1b_1, 0 },
    { "P_59", kom_pit36L_podatek_art44_ust1b_2, 0 },
    { "P_60", kom_pit36L_podatek_art44_ust1b_3, 0 },
    { "P_61", kom_pit36L_podatek_art44_ust1b_4, 0 },
    { "P_62", kom_pit36L_podatek_art44_ust1b_5, 0 },
    { "P_63", kom_pit36L_podatek_art44_ust1b_6, 0 },
    { "P_64", kom_pit36L_podatek_art44_ust1b_7, 0 },
    { "P_65", kom_pit36L_podatek_art44_ust1b_8, 0 },
    { "P_66", kom_pit36L_podatek_art44_ust1b_9, 0 },
    { "P_67", kom_pit36L_podatek_art44_ust1b_10, 0 },
    { "P_68", kom_pit36L_podatek_art44_ust1b_11, 0 },
    { "P_69", kom_pit36L_podatek_art44_ust1b_12, 0 },
    { "P_70", kom_pit36L_podatek_art22e_1, 0 },
    { "P_71", kom_pit36L_podatek_art22e_2, 0 },
    { "P_72", kom_pit36L_podatek_art22e_3, 0 },
    { "P_73", kom_pit36L_podatek_art22e_4, 0 },
    { "P_74", kom_pit36L_podatek_art22e_5, 0 },
    { "P_75", kom_pit36L_podatek_art22e_6, 0 },
    { "P_76", kom_pit36L_podatek_art22e_7, 0 },
    { "P_77", kom_pit36L_podatek_art22e_8, 0 },
    { "P_78", kom_pit36L_podatek_art22e_9, 0 },
    { "P_79", kom_pit36L_podatek_art22e_10, 0 },
    { "P_80", kom_pit36L_podatek_art22e_11, 0 },
    { "P_81", kom_pit36L_podatek_art22e_12, 0 },
    { "P_82", kom_pit36L_podatek_art44_ust1_1a_7_1, 0 },
    { "P_83", kom_pit36L_podatek_art44_ust1_1a_7_2, 0 },
    { "P_84", kom_pit36L_podatek_art44_ust1_1a_7_3, 0 },
    { "P_85", kom_pit36L_podatek_art44_ust1_1a_7_4, 0 },
    { "P_86", kom_pit36L_podatek_art44_ust1_1a_7_5, 0 },
    { "P_87", kom_pit36L_podatek_art44_ust1_1a_7_6, 0 },
    { "P_88", kom_pit36L_podatek_art44_ust1_1a_7_7, 0 },
    { "P_89", kom_pit36L_podatek_art44_ust1_1a_7_8, 0 },
    { "P_90", kom_pit36L_podatek_art44_ust1_1a_7_9, 0 },
    { "P_91", kom_pit36L_podatek_art44_ust1_1a_7_10, 0 },
    { "P_92", kom_pit36L_podatek_art44_ust1_1a_7_11, 0 },
    { "P_93", kom_pit36L_podatek_art44_ust1_1a_7_12, 0 },
    { "P_94", kom_pit36L_informacja_dochod_art45_ust3c, 2 },
};

// Annex counts, not handed to WritePositions: the loop at the end of the positions writes a row
// only when its count is above zero, so an annex with a count of 0 or less leaves no element.
constexpr TPozycja AnnexCounts[] = {
    { "P_100", kom_pit36L_zal_pitb, TEDeklaracjaOsoby::Integer },
    { "P_101", kom_pit36L_zal_pitz, TEDeklaracjaOsoby::Integer },
    { "P_102", kom_pit36L_zal_pitzg, TEDeklaracjaOsoby::Integer },
    { "P_103", kom_pit36L_zal_pitbr, TEDeklaracjaOsoby::Integer },
    { "P_104", kom_pit36L_zal_pitds, TEDeklaracjaOsoby::Integer },
    { "P_105", kom_pit36L_zal_sprawozdanie_transakcyjne, TEDeklaracjaOsoby::Integer },
    { "P_106", kom_pit36L_zal_pittp, TEDeklaracjaOsoby::Integer },
};

} // namespace

// Codes the base class puts on the root and header; Build does not read them, so changing the
// variant here changes only what the document declares.
void TPit_36L_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    SystemCode = QStringLiteral("PIT36L");
    FormCode = QStringLiteral("PIT-36L");
    FormVariant = QStringLiteral("14");
    TaxCode = QStringLiteral("PPL");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

// A year cell holding Y gives PIT_36L_ZA_Y_ followed by the first name, an underscore and the
// surname, all as typed, without the cleaning and shortening used inside the document.
void TPit_36L_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_36L_ZA_") + QString::number(CellInt(kom_pit36L_rok)) + QLatin1Char('_')
        + CellText(kom_pit36L_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit36L_nazwisko_podatnik);
}

void TPit_36L_XML::Build()
{
    TEDeklaracja::Build();
    DeclareRoot(FormKind::PIT36L, true);
    // Box 2 of the filing purpose marks a correction; it is read here, before the header is
    // written.
    IsCorrection = CellBool(kom_pit36L_cel_2);
    // P_6 is passed as the header's position name; the year and the office come from their cells.
    WriteHeader(QStringLiteral("P_6"), kom_pit36L_rok, kom_pit36L_urzad);

    // The business taxpayer is named by NIP alone, without an address.
    XmlElement subject = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    subject.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    XmlElement person = GetOrAddChild(subject, QStringLiteral("OsobaFizyczna"));
    // Dashes typed into the NIP are removed; the names are cut to the 30 and 40 characters handed
    // to CleanText.
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:NIP")), StripDashes(CellText(kom_pit36L_NIP_podatnik)));
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:ImiePierwsze")), CleanText(CellText(kom_pit36L_imie_podatnik), 30));
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:Nazwisko")), CleanText(CellText(kom_pit36L_nazwisko_podatnik), 40));
    // The birth date goes out as ISO text.
    SetNodeText(GetOrAddChild(person, QStringLiteral("etd:DataUrodzenia")), DateToIsoText(CellDate(kom_pit36L_data_ur_podatnik)));

    XmlElement positions = GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
    WriteBoolNode(positions, QStringLiteral("P_10"), CellBool(kom_pit36l_dokumentacja_art25_ust1), false);
    const bool exemption = CellBool(kom_pit36l_5lat_zwolnienie_art44_ust7f);
    WriteBoolNode(positions, QStringLiteral("P_11"), exemption, false);
    // P_12 needs both the ticked exemption box and a year above zero; a ticked box with an empty
    // or zero year writes P_11 but leaves P_12 out.
    if (exemption && CellInt(kom_pit36L_rok_zwolnienia_art44_ust7a) > 0)
        WriteIntNode(positions, QStringLiteral("P_12"), CellInt(kom_pit36L_rok_zwolnienia_art44_ust7a));

    // Business activity; its row is left out when an amount of it is negative.
    if (NonNegative({ kom_pit36L_dzialanosc_przy, kom_pit36L_dzialanosc_koszt, kom_pit36L_dzialanosc_dochod,
                      kom_pit36L_doch_dzialanosc_zaliczka })) {
        // The loss P_16 is not among the tested cells, so a negative loss alone does not drop the
        // row; all five positions are written together or none of them.
        WriteDecimalNode(positions, QStringLiteral("P_13"), 2, CellFloat(kom_pit36L_dzialanosc_przy));
        WriteDecimalNode(positions, QStringLiteral("P_14"), 2, CellFloat(kom_pit36L_dzialanosc_koszt));
        WriteDecimalNode(positions, QStringLiteral("P_15"), 2, CellFloat(kom_pit36L_dzialanosc_dochod));
        WriteDecimalNode(positions, QStringLiteral("P_16"), 2, CellFloat(kom_pit36L_dzialanosc_strata));
        WriteDecimalNode(positions, QStringLiteral("P_17"), 0, CellFloat(kom_pit36L_doch_dzialanosc_zaliczka));
    }
    // Special agricultural production; its advance is not tested.
    if (NonNegative({ kom_pit36L_doch_przych_rolna, kom_pit36L_doch_koszt_rolna, kom_pit36L_spec_dochod })) {
        // Here the tested cells are revenue, cost and income only, so a negative loss P_21 or a
        // negative advance P_22 is still written.
        WriteDecimalNode(positions, QStringLiteral("P_18"), 2, CellFloat(kom_pit36L_doch_przych_rolna));
        WriteDecimalNode(positions, QStringLiteral("P_19"), 2, CellFloat(kom_pit36L_doch_koszt_rolna));
        WriteDecimalNode(positions, QStringLiteral("P_20"), 2, CellFloat(kom_pit36L_spec_dochod));
        WriteDecimalNode(positions, QStringLiteral("P_21"), 2, CellFloat(kom_pit36L_spec_strata));
        WriteDecimalNode(positions, QStringLiteral("P_22"), 0, CellFloat(kom_pit36L_doch_zaliczka_rolna));
    }
    // Losses of past years, with the sources they came from.
    if (!CellText(kom_pit36L_straty_lata_ub_zrodla).isEmpty() && CellFloat(kom_pit36L_straty_lata_ub) >= 0) {
        // The source text, cut to 240 characters, comes before its amount; an amount with an empty
        // source writes neither position.
        WriteText(positions, QStringLiteral("P_23A"), kom_pit36L_straty_lata_ub_zrodla, 240);
        WriteDecimalNode(positions, QStringLiteral("P_23"), 2, CellFloat(kom_pit36L_straty_lata_ub));
    }
    // Writes P_24 to P_48 from the Tax table. Just below, only one of P_49 and P_50 is written:
    // P_49 for a positive advances-over-tax difference, otherwise P_50 from the opposite cell, so
    // when both differences are zero P_50 carries 0.
    WritePositions(positions, Tax);
    // The advances above the tax, or else the tax above the advances.
    if (CellFloat(kom_pit36L_roznica_zaliczki_podatek) > 0)
        WriteDecimalNode(positions, QStringLiteral("P_49"), 2, CellFloat(kom_pit36L_roznica_zaliczki_podatek));
    else
        WriteDecimalNode(positions, QStringLiteral("P_50"), 2, CellFloat(kom_pit36L_roznica_podatek_zaliczki));
    WritePositions(positions, FlatRate);
    // P_56 only for an amount to pay above zero; otherwise P_57 from the overpayment cell, written
    // even when it is zero.
    if (CellFloat(kom_pit36L_kwota_do_zaplaty) > 0)
        WriteDecimalNode(positions, QStringLiteral("P_56"), 2, CellFloat(kom_pit36L_kwota_do_zaplaty));
    else
        WriteDecimalNode(positions, QStringLiteral("P_57"), 2, CellFloat(kom_pit36L_nadplata));
    // The monthly advances P_58 to P_93 and then P_94 come from the Months table.
    WritePositions(positions, Months);

    // AllocatesOnePercent decides from the amount and the KRS cell whether the 1 % block is
    // written at all.
    if (AllocatesOnePercent(kom_pit36L_jeden_procent, kom_pit36L_krs)) {
        // The KRS is cut to 10 characters, and the amount below is written with one decimal.
        WriteText(positions, QStringLiteral("P_95"), kom_pit36L_krs, 10);
        WriteDecimalNode(positions, QStringLiteral("P_96"), 1, CellFloat(kom_pit36L_jeden_procent));
        // A purpose of spaces only counts as empty and is left out.
        if (!CellText(kom_pit36L_cel).trimmed().isEmpty())
            WriteText(positions, QStringLiteral("P_97"), kom_pit36L_cel, 240);
        // The consent position is the code 1 when its box is ticked and is absent otherwise.
        if (CellBool(cb_pit36L_zgoda))
            WriteCode(positions, QStringLiteral("P_98"), QStringLiteral("1"));
    }
    // This test does not trim, so other information made of spaces only is still written.
    if (!CellText(kom_pit36L_inne).isEmpty())
        WriteText(positions, QStringLiteral("P_99"), kom_pit36L_inne, 240);
    for (const TPozycja& row : AnnexCounts)
        if (CellInt(row.Cell) > 0)
            WritePosition(positions, row);

    // This return has no statement element, only the cautions.
    GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));
    WriteAnnexes();

    // Saved after the document is built: the NIP without dashes, as in the document, the KRS
    // trimmed, and FiledBySpouse as the filer flag.
    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_pit36L_imie_podatnik);
    stored.Surname = CellText(kom_pit36L_nazwisko_podatnik);
    stored.PeselNip = StripDashes(CellText(kom_pit36L_NIP_podatnik));
    stored.TaxOffice = CellText(kom_pit36L_urzad);
    stored.FormName = QStringLiteral("PIT-36L");
    stored.FilerIsSpouse = FiledBySpouse();
    stored.Krs = CellText(kom_pit36L_krs).trimmed();
    stored.Amount1Percent = CellFloat(kom_pit36L_jeden_procent);
    SaveToStore(stored);
}
