/*
 * Builds the PIT-28 return from the PIT28 cells. SetFormInfo sets the root name, the form code,
 * the variant, the tax and obligation codes and the schema version. Build writes the header and
 * the taxpayer, then the detailed positions in form order: it uses the Revenue, Tax and Months
 * tables, with computed or conditional positions between them. Next come the annex positions and
 * the annexes themselves. Finally the taxpayer's identity, the tax office and the 1 % data are
 * saved through SaveToStore. Each table row holds the element name, the cell and the decimals, so
 * a position is moved or given a new precision by editing its row.
 */
#include "Pit28_XML_U.h"

#include "Cells_PIT28.h"
#include "EDeklaracjeFabryka_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT28, TEDeklaracjaRole::MainReturn, TPit_28_XML);

namespace {

using namespace cells::PIT28;

// The cells are given positionally, so their order here must follow the field order of
// TOsobaKomorki.
constexpr TOsobaKomorki Taxpayer = {
    kom_pit28_NIP_PESEL_podatnik, kom_pit28_imie_podatnik,  kom_pit28_nazwisko_podatnik, kom_pit28_data_ur_podatnik,
    kom_pit28_kraj_podatnik,      kom_pit28_wojew_podatnik, kom_pit28_powiat_podatnik,   kom_pit28_gmina_podatnik,
    kom_pit28_ulica_podatnik,     kom_pit28_dom_podatnik,   kom_pit28_lokal_podatnik,    kom_pit28_miasto_podatnik,
    kom_pit28_kod_poczt_podatnik, kom_pit28_poczta_podatnik,
};

// Revenue by rate: in one's own name, in partnerships, from rental, from
// processed products, the totals, those fixed by the tax office (art. 17) and
// the taxpayer's shares of them.
constexpr TPozycja Revenue[] = {
    { "P_20", kom_pit28_przychod_3_wl_nazwisko, 2 },
    { "P_21", kom_pit28_przychod_55_wl_nazwisko, 2 },
    { "P_22", kom_pit28_przychod_85_wl_nazwisko, 2 },
    { "P_23", kom_pit28_przychod_10_wl_nazwisko, 2 },
    { "P_24", kom_pit28_przychod_17_wl_nazwisko, 2 },
    { "P_25", kom_pit28_przychod_20_wl_nazwisko, 2 },
    { "P_26", kom_pit28_przychod_razem_wl_nazwisko, 2 },
    { "P_27", kom_pit28_przychod_3_sp, 2 },
    { "P_28", kom_pit28_przychod_55_sp, 2 },
    { "P_29", kom_pit28_przychod_85_sp, 2 },
    { "P_30", kom_pit28_przychod_10_sp, 2 },
    { "P_31", kom_pit28_przychod_17_sp, 2 },
    { "P_32", kom_pit28_przychod_20_sp, 2 },
    { "P_33", kom_pit28_przychod_razem_sp, 2 },
    { "P_34", kom_pit28_przychod_85_najem, 2 },
    { "P_35", kom_pit28_przychod_razem_najem, 2 },
    { "P_36", kom_pit28_przychod_2_przetworzone, 2 },
    { "P_37", kom_pit28_przychod_razem_przetworzone, 2 },
    { "P_38", kom_pit28_przychod_2_razem, 2 },
    { "P_39", kom_pit28_przychod_3_razem, 2 },
    { "P_40", kom_pit28_przychod_55_razem, 2 },
    { "P_41", kom_pit28_przychod_85_razem, 2 },
    { "P_42", kom_pit28_przychod_10_razem, 2 },
    { "P_43", kom_pit28_przychod_17_razem, 2 },
    { "P_44", kom_pit28_przychod_20_razem, 2 },
    { "P_45", kom_pit28_przychod_razem_razem, 2 },
    { "P_46", kom_pit28_przychod_2_razem_art17, 2 },
    { "P_47", kom_pit28_przychod_3_razem_art17, 2 },
    { "P_48", kom_pit28_przychod_55_razem_art17, 2 },
    { "P_49", kom_pit28_przychod_85_razem_art17, 2 },
    { "P_50", kom_pit28_przychod_10_razem_art17, 2 },
    { "P_51", kom_pit28_przychod_17_razem_art17, 2 },
    { "P_52", kom_pit28_przychod_20_razem_art17, 2 },
    { "P_53", kom_pit28_przychod_razem_razem_art17, 2 },
    { "P_54", kom_pit28_przychod_2_razem_udzial, 2 },
    { "P_55", kom_pit28_przychod_3_razem_udzial, 2 },
    { "P_56", kom_pit28_przychod_55_razem_udzial, 2 },
    { "P_57", kom_pit28_przychod_85_razem_udzial, 2 },
    { "P_58", kom_pit28_przychod_10_razem_udzial, 2 },
    { "P_59", kom_pit28_przychod_17_razem_udzial, 2 },
    { "P_60", kom_pit28_przychod_20_razem_udzial, 2 },
    { "P_61", kom_pit28_przychod_2_razem_art17_udzial, 2 },
    { "P_62", kom_pit28_przychod_3_razem_art17_udzial, 2 },
    { "P_63", kom_pit28_przychod_55_razem_art17_udzial, 2 },
    { "P_64", kom_pit28_przychod_85_razem_art17_udzial, 2 },
    { "P_65", kom_pit28_przychod_10_razem_art17_udzial, 2 },
    { "P_66", kom_pit28_przychod_17_razem_art17_udzial, 2 },
    { "P_67", kom_pit28_przychod_20_razem_art17_udzial, 2 },
};

// The shares of the revenue (P_54 to P_67) add up to P_UDZ.
constexpr cells::TCellName Shares[] = {
    kom_pit28_przychod_2_razem_udzial,       kom_pit28_przychod_3_razem_udzial,       kom_pit28_przychod_55_razem_udzial,
    kom_pit28_przychod_85_razem_udzial,      kom_pit28_przychod_10_razem_udzial,      kom_pit28_przychod_17_razem_udzial,
    kom_pit28_przychod_20_razem_udzial,      kom_pit28_przychod_2_razem_art17_udzial, kom_pit28_przychod_3_razem_art17_udzial,
    kom_pit28_przychod_55_razem_art17_udzial, kom_pit28_przychod_85_razem_art17_udzial,
    kom_pit28_przychod_10_razem_art17_udzial, kom_pit28_przychod_17_razem_art17_udzial,
    kom_pit28_przychod_20_razem_art17_udzial,
};

// Deductions, the bases and the lump-sum tax by rate, the reductions and the
// tax due.
constexpr TPozycja Tax[] = {
    { "P_68", kom_pit28_straty_lata_ub, 2 },
    { "P_69", kom_pit28_ub_spol, 2 },
    { "P_70", kom_pit28_ub_spol_wtym, 2 },
    { "P_71", kom_pit28_odl_czescB_pitO, 2 },
    { "P_72", kom_pit28_przy_po_odliczeniach, 2 },
    { "P_73", kom_pit28_ulga_odsetkowa, 2 },
    { "P_74", kom_pit28_przy_po_odl_odsetek, 2 },
    { "P_75", kom_pit28_odl_czescB3_pitD, 2 },
    { "P_76", kom_pit28_wydatki_do_odliczenia_w_roku_podatkowym, 2 },
    { "P_77", kom_pit28_wydatki_do_odliczenia_w_latach_nastepnych, 2 },
    { "P_78", kom_pit28_odl_ogolem, 2 },
    { "P_79", kom_pit28_odl_przy_2, 2 },
    { "P_80", kom_pit28_odl_przy_3, 2 },
    { "P_81", kom_pit28_odl_przy_55, 2 },
    { "P_82", kom_pit28_odl_przy_85, 2 },
    { "P_83", kom_pit28_odl_przy_10, 2 },
    { "P_84", kom_pit28_odl_przy_17, 2 },
    { "P_85", kom_pit28_odl_przy_20, 2 },
    { "P_86", kom_pit28_odl_przy_organ, 2 },
    { "P_87", kom_pit28_podstawa_podatku_2, 0 },
    { "P_88", kom_pit28_podstawa_podatku_3, 0 },
    { "P_89", kom_pit28_podstawa_podatku_55, 0 },
    { "P_90", kom_pit28_podstawa_podatku_85, 0 },
    { "P_91", kom_pit28_podstawa_podatku_10, 0 },
    { "P_92", kom_pit28_podstawa_podatku_17, 0 },
    { "P_93", kom_pit28_podstawa_podatku_20, 0 },
    { "P_94", kom_pit28_podstawa_podatku_organ, 0 },
    { "P_95", kom_pit28_kwota_przy_po_odliczeniach, 0 },
    { "P_96", kom_pit28_ryczalt_2, 2 },
    { "P_97", kom_pit28_ryczalt_3, 2 },
    { "P_98", kom_pit28_ryczalt_55, 2 },
    { "P_99", kom_pit28_ryczalt_85, 2 },
    { "P_100", kom_pit28_ryczalt_10, 2 },
    { "P_101", kom_pit28_ryczalt_17, 2 },
    { "P_102", kom_pit28_ryczalt_20, 2 },
    { "P_103", kom_pit28_ryczalt_organ, 2 },
    { "P_104", kom_pit28_ryczalt_od_przy_ewidenc, 2 },
    { "P_105", kom_pit28_doliczenie_do_ryczaltu, 2 },
    { "P_106", kom_pit28_podatek_za_granica, 2 },
    { "P_107", kom_pit28_ryczalt_od_przy_ewidenc_1, 2 },
    { "P_108", kom_pit28_ub_zdr, 2 },
    { "P_109", kom_pit28_ub_zdr_wtym, 2 },
    { "P_110", kom_pit28_odl_czescC_pitO, 2 },
    { "P_111", kom_pit28_odl_czescC2_pitD, 2 },
    { "P_112", kom_pit28_ulgi_mieszkaniowe_w_tym_roku, 2 },
    { "P_113", kom_pit28_ulgi_mieszkaniowe_w_latach_nastepnych, 2 },
    { "P_114", kom_pit28_podatek_nalezny, 0 },
};

// The lump sums paid month by month.
constexpr TPozycja Months[] = {
    { "P_121", kom_pit28_ryczalt_I, 0 },
    { "P_122", kom_pit28_ryczalt_II, 0 },
    { "P_123", kom_pit28_ryczalt_III, 0 },
    { "P_124", kom_pit28_ryczalt_IV, 0 },
    { "P_125", kom_pit28_ryczalt_V, 0 },
    { "P_126", kom_pit28_ryczalt_VI, 0 },
    { "P_127", kom_pit28_ryczalt_VII, 0 },
    { "P_128", kom_pit28_ryczalt_VIII, 0 },
    { "P_129", kom_pit28_ryczalt_IX, 0 },
    { "P_130", kom_pit28_ryczalt_X, 0 },
    { "P_131", kom_pit28_ryczalt_XI, 0 },
    { "P_132", kom_pit28_laczna_kwota_ryczaltu_I_XI, 0 },
    { "P_133", kom_pit28_ryczalt_XII, 0 },
};

} // namespace

void TPit_28_XML::SetFormInfo()
{
    // Unlike the annex builders, this one sets no ElementPrefix, and its position names carry no
    // namespace prefix.
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-28");
    FormVariant = QStringLiteral("20");
    TaxCode = QStringLiteral("PPE");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

void TPit_28_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_28_ZA_") + QString::number(CellInt(kom_pit28_rok)) + QLatin1Char('_')
        + CellText(kom_pit28_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit28_nazwisko_podatnik);
}

void TPit_28_XML::Build()
{
    TEDeklaracja::Build();
    // The base Build and DeclareRoot both run before anything is added under RootElement.
    DeclareRoot(FormKind::PIT28, true);
    // IsCorrection is taken from the kom_pit28_cel_2 box alone, and it is set before the header is
    // written under P_6 with the year and tax office cells.
    IsCorrection = CellBool(kom_pit28_cel_2);
    WriteHeader(QStringLiteral("P_6"), kom_pit28_rok, kom_pit28_urzad);
    // A Polish address of the lump-sum return always has its house number.
    WriteTaxpayer(Taxpayer, true);

    // Every position of the return, including the annex counts, is written under this one element.
    XmlElement positions = GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
    WritePositions(positions, Revenue);
    // The sum of the shares, or a whole share (100) when none is given.
    double shares = 0;
    // The 14 share cells, P_54 to P_67, are summed as floats; for example, 30 and 70 give 100, and
    // 40 alone gives 40.
    for (const cells::TCellName& cell : Shares)
        shares += CellFloat(cell);
    // Only an exact zero switches the value to 100, so shares that cancel out to zero also give
    // 100; the value is written with two decimals.
    WriteDecimalNode(positions, QStringLiteral("P_UDZ"), 2, shares == 0 ? 100 : shares);
    // The Tax rows, P_68 to P_114, follow P_UDZ; the bases P_87 to P_95 and the tax due P_114 are
    // written with no decimals.
    WritePositions(positions, Tax);

    // The exemption of art. 21: the year and the amount go together.
    if (CellInt(kom_pit28_art21_rok) > 2005 && CellFloat(kom_pit28_art21_kwota) >= 0) {
        // A year of 2005 or earlier, or a negative amount, leaves out both P_115 and P_116; a zero
        // amount with a later year still writes both.
        WriteIntNode(positions, QStringLiteral("P_115"), CellInt(kom_pit28_art21_rok));
        WriteDecimalNode(positions, QStringLiteral("P_116"), 0, CellFloat(kom_pit28_art21_kwota));
    }
    WriteFirstTicked(positions, QStringLiteral("P_117"),
                     { kom_pit28_zwolnieni_art21_ust613_1, kom_pit28_zwolnieni_art21_ust613_2,
                       kom_pit28_zwolnieni_art21_ust613_3 });
    // P_118 is always written, with no decimals.
    WriteDecimalNode(positions, QStringLiteral("P_118"), 0, CellFloat(kom_pit28_kwota_wplaconego_ryczaltu));
    // The overpayment, or else what is left to pay (zero included).
    if (CellFloat(kom_pit28_kwota_nadplaty) > 0)
        WriteDecimalNode(positions, QStringLiteral("P_120"), 0, CellFloat(kom_pit28_kwota_nadplaty));
    else
        WriteDecimalNode(positions, QStringLiteral("P_119"), 0, CellFloat(kom_pit28_kwota_do_zaplaty));
    // The monthly lump sums P_121 to P_133 have no decimals; the I_XI total, P_132, sits between
    // the XI cell and the XII cell.
    WritePositions(positions, Months);

    // The whole block P_134 to P_137 depends on AllocatesOnePercent, which is given the amount
    // cell and the KRS cell; if it returns false, none of the block is written.
    if (AllocatesOnePercent(kom_pit28_kwota_1procent, kom_pit28_krs)) {
        // The KRS is written with the length argument 10, and the amount is written with one
        // decimal.
        WriteText(positions, QStringLiteral("P_134"), kom_pit28_krs, 10);
        WriteDecimalNode(positions, QStringLiteral("P_135"), 1, CellFloat(kom_pit28_kwota_1procent));
        // This text is written only if something is left after trimming, unlike P_138 below, which
        // is written for any non-empty text, spaces included.
        if (!CellText(kom_pit28_cel_szczegolowy).trimmed().isEmpty())
            WriteText(positions, QStringLiteral("P_136"), kom_pit28_cel_szczegolowy, 240);
        WriteBoolNode(positions, QStringLiteral("P_137"), CellBool(kom_pit28_zgoda), false);
    }
    if (!CellText(kom_pit28_inne).isEmpty())
        WriteText(positions, QStringLiteral("P_138"), kom_pit28_inne, 240);

    // The annexes: one PIT/O position whatever their number, then the counts.
    if (CellInt(kom_pit28_zal_pitO) > 0)
        WriteIntNode(positions, QStringLiteral("P_139"), 1);
    // count writes an annex count only when it is positive; a zero or negative count leaves its
    // element out.
    auto count = [&](const char* element, const cells::TCellName& cell) {
        if (CellInt(cell) > 0)
            WriteIntNode(positions, QString::fromLatin1(element), CellInt(cell));
    };
    count("P_140", kom_pit28_zal_pitD);
    count("P_141", kom_pit28_zal_pit2K);
    // Whose housing expenses the PIT/D shows, and with which return.
    WriteFirstTicked(positions, QStringLiteral("P_144"), { kom_pit28_zal_pitD_1, kom_pit28_zal_pitD_2 });
    WriteFirstTicked(positions, QStringLiteral("P_145"), { kom_pit28_zal_pitD__1, kom_pit28_zal_pitD__2, kom_pit28_zal_pitD__3 });
    if (!CellText(kom_pit28_zal_pitD___).isEmpty())
        WriteText(positions, QStringLiteral("P_146"), kom_pit28_zal_pitD___, 240);
    // The PIT-28A and PIT-28B counts, P_142 and P_143, are written after the calls for the PIT/D
    // details P_144 to P_146.
    count("P_142", kom_pit28_zal_pit28A);
    count("P_143", kom_pit28_zal_pit28B);
    // Any non-zero number, negative included, is written as text through WriteCode rather than as
    // an integer node.
    const int reports = CellInt(kom_pit28_zal_sprawozdanie_transakcyjne);
    if (reports != 0)
        WriteCode(positions, QStringLiteral("P_147"), QString::number(reports));

    // Pouczenia gets the fixed text 1 directly under the root, after all the positions.
    GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));
    // WriteAnnexes runs only after every element of the main return has been written.
    WriteAnnexes();

    // The stored record repeats values from the cells: the names, the identifier, the office, the
    // form name, whether the spouse files, the trimmed KRS and the 1 % amount. The amount is
    // stored even when the 1 % block was not written.
    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_pit28_imie_podatnik);
    stored.Surname = CellText(kom_pit28_nazwisko_podatnik);
    stored.PeselNip = CellText(kom_pit28_NIP_PESEL_podatnik);
    stored.TaxOffice = CellText(kom_pit28_urzad);
    stored.FormName = QStringLiteral("PIT-28");
    stored.FilerIsSpouse = FiledBySpouse();
    stored.Krs = CellText(kom_pit28_krs).trimmed();
    stored.Amount1Percent = CellFloat(kom_pit28_kwota_1procent);
    SaveToStore(stored);
}
