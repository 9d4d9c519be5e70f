/*
 * Builds the PIT-36 main-return document, with an optional spouse, from the form's cells and
 * registers the builder for that form kind. Build declares the namespaces and writes the header,
 * the taxpayer and, when identified, the spouse through WritePerson. It then writes the detailed
 * positions, statement, cautions and annexes, and saves identifying data to the store.
 * WritePositions first decides all 29 write groups from the cells, then walks fixed tables and
 * inline cases in document order, appending each element but P_6 once; a row's group decides
 * whether it appears at all. The cell names of the monthly advances are assembled at run time from
 * a stem, the month's number and a suffix.
 */
#include "Pit36_XML_U.h"

#include "Cells_PIT36.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"

#include <array>

using zen::xml::XmlElement;

// Registers this class with the factory as the builder of the PIT36 main return.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT36, TEDeklaracjaRole::MainReturn, TPit_36_XML);

namespace {

using namespace cells::PIT36;

// A position written from one cell: its element, the cell, the decimals of an
// amount (-1: the cell's text as typed) and the group that decides whether it
// is written (0: always).
struct TPosition {
    // Element name, turned into a QString by L when written.
    const char* element;
    cells::TCellName cell;
    // Digits after the decimal point passed to FormatDecimal; 0 gives whole amounts, as for the
    // advances, and -1 copies the cell's text instead.
    int decimals;
    // Index into the groups array built in WritePositions; the tables use 0 to 26, and group 0 is
    // set true, so its rows are always written.
    int group;
};

// The income tables, the deductions and the tax computation up to the
// advances paid, in document order (not always the numeric order).
constexpr TPosition IncomeAndTaxRows[] = {
    { "P_43", kom_pit36_doch_przych_praca, 2, 1 },
    { "P_44", kom_pit36_doch_koszt_praca, 2, 1 },
    { "P_45", kom_pit36_doch_1_praca_dochod, 2, 1 },
    { "P_46", kom_pit36_doch_1_praca_strata, 2, 1 },
    { "P_47", kom_pit36_doch_zaliczka_praca, 0, 1 },
    { "P_48", kom_pit36_doch_przych_praca_art22_ust9, 2, 1 },
    { "P_49", kom_pit36_doch_koszt_praca_art22_ust9, 2, 1 },
    { "P_50", kom_pit36_doch_przych_emerytury, 2, 2 },
    { "P_51", kom_pit36_doch_1_renty_dochod, 2, 2 },
    { "P_52", kom_pit36_doch_zaliczka_emerytury, 0, 2 },
    { "P_53", kom_pit36_doch_1_dzial_przychod, 2, 3 },
    { "P_54", kom_pit36_doch_1_dzial_koszt, 2, 3 },
    { "P_55", kom_pit36_doch_1_dzial_dochod, 2, 3 },
    { "P_56", kom_pit36_doch_1_dzial_strata, 2, 3 },
    { "P_57", kom_pit36_doch_dzialanosc_zaliczka, 0, 3 },
    { "P_58", kom_pit36_doch_1_dzial_dochod_kw41, 2, 3 },
    { "P_59", kom_pit36_doch_przych_rolna, 2, 4 },
    { "P_60", kom_pit36_doch_koszt_rolna, 2, 4 },
    { "P_61", kom_pit36_doch_1_rolna_dochod, 2, 4 },
    { "P_62", kom_pit36_doch_1_rolna_strata, 2, 4 },
    { "P_63", kom_pit36_doch_zaliczka_rolna, 0, 4 },
    { "P_64", kom_pit36_doch_przych_dzielo, 2, 5 },
    { "P_65", kom_pit36_doch_koszt_dzielo, 2, 5 },
    { "P_66", kom_pit36_doch_1_dzielo_dochod, 2, 5 },
    { "P_67", kom_pit36_doch_1_dzielo_strata, 2, 5 },
    { "P_68", kom_pit36_doch_zaliczka_dzielo, 0, 5 },
    { "P_69", kom_pit36_doch_przych_najem, 2, 6 },
    { "P_70", kom_pit36_doch_koszt_najem, 2, 6 },
    { "P_71", kom_pit36_doch_1_najem_dochod, 2, 6 },
    { "P_72", kom_pit36_doch_1_najem_strata, 2, 6 },
    { "P_73", kom_pit36_doch_zaliczka_najem, 0, 6 },
    { "P_74", kom_pit36_doch_przych_prawa, 2, 7 },
    { "P_75", kom_pit36_doch_koszt_prawa, 2, 7 },
    { "P_76", kom_pit36_doch_1_prawa_dochod, 2, 7 },
    { "P_77", kom_pit36_doch_1_prawa_strata, 2, 7 },
    { "P_78", kom_pit36_doch_zaliczka_prawa, 0, 7 },
    { "P_79", kom_pit36_doch_przych_prawa_art22_ust9, 2, 7 },
    { "P_80", kom_pit36_doch_koszt_prawa_art22_ust9, 2, 7 },
    { "P_81", kom_pit36_doch_przych_odplatne_zbycie, 2, 8 },
    { "P_82", kom_pit36_doch_koszt_odplatne_zbycie, 2, 8 },
    { "P_83", kom_pit36_doch_1_odplatne_zbycie_dochod, 2, 8 },
    { "P_84", kom_pit36_doch_1_odplatne_zbycie_strata, 2, 8 },
    { "P_85", kom_pit36_doch_przych_inne, 2, 9 },
    { "P_86", kom_pit36_doch_koszt_inne, 2, 9 },
    { "P_87", kom_pit36_doch_1_inne_dochod, 2, 9 },
    { "P_88", kom_pit36_doch_1_inne_strata, 2, 9 },
    { "P_89", kom_pit36_doch_zaliczka_inne, 0, 9 },
    { "P_90", kom_pit36_doch_1_suma_przychod, 2, 10 },
    { "P_91", kom_pit36_doch_1_suma_koszt, 2, 10 },
    { "P_92", kom_pit36_doch_1_suma_dochod, 2, 10 },
    { "P_93", kom_pit36_doch_1_suma_zaliczka, 0, 10 },
    { "P_94", kom_pit36_doch_przych_praca_malz, 2, 11 },
    { "P_95", kom_pit36_doch_koszt_praca_malz, 2, 11 },
    { "P_96", kom_pit36_doch_2_praca_dochod, 2, 11 },
    { "P_97", kom_pit36_doch_2_praca_strata, 2, 11 },
    { "P_98", kom_pit36_doch_zaliczka_praca_malz, 0, 11 },
    { "P_99", kom_pit36_doch_przych_praca_art22_ust9_malz, 2, 11 },
    { "P_100", kom_pit36_doch_koszt_praca_art22_ust9_malz, 2, 11 },
    { "P_101", kom_pit36_doch_przych_emerytury_malz, 2, 12 },
    { "P_102", kom_pit36_doch_2_renty_dochod, 2, 12 },
    { "P_103", kom_pit36_doch_zaliczka_emerytury_malz, 0, 12 },
    { "P_104", kom_pit36_doch_2_dzial_przychod, 2, 13 },
    { "P_105", kom_pit36_doch_2_dzial_koszt, 2, 13 },
    { "P_106", kom_pit36_doch_2_dzial_dochod, 2, 13 },
    { "P_107", kom_pit36_doch_2_dzial_strata, 2, 13 },
    { "P_108", kom_pit36_doch_dzialanosc_zaliczka_malz, 0, 13 },
    { "P_109", kom_pit36_doch_2_dzial_dochod_kw41, 2, 13 },
    { "P_110", kom_pit36_doch_przych_rolna_malz, 2, 14 },
    { "P_111", kom_pit36_doch_koszt_rolna_malz, 2, 14 },
    { "P_112", kom_pit36_doch_2_rolna_dochod, 2, 14 },
    { "P_113", kom_pit36_doch_2_rolna_strata, 2, 14 },
    { "P_114", kom_pit36_doch_zaliczka_rolna_malz, 0, 14 },
    { "P_115", kom_pit36_doch_przych_dzielo_malz, 2, 15 },
    { "P_116", kom_pit36_doch_koszt_dzielo_malz, 2, 15 },
    { "P_117", kom_pit36_doch_2_dzielo_dochod, 2, 15 },
    { "P_118", kom_pit36_doch_2_dzielo_strata, 2, 15 },
    { "P_119", kom_pit36_doch_zaliczka_dzielo_malz, 0, 15 },
    { "P_120", kom_pit36_doch_przych_najem_malz, 2, 16 },
    { "P_121", kom_pit36_doch_koszt_najem_malz, 2, 16 },
    { "P_122", kom_pit36_doch_2_najem_dochod, 2, 16 },
    { "P_123", kom_pit36_doch_2_najem_strata, 2, 16 },
    { "P_124", kom_pit36_doch_zaliczka_najem_malz, 0, 16 },
    { "P_125", kom_pit36_doch_przych_prawa_malz, 2, 17 },
    { "P_126", kom_pit36_doch_koszt_prawa_malz, 2, 17 },
    { "P_127", kom_pit36_doch_2_prawa_dochod, 2, 17 },
    { "P_128", kom_pit36_doch_2_prawa_strata, 2, 17 },
    { "P_129", kom_pit36_doch_zaliczka_prawa_malz, 0, 17 },
    { "P_130", kom_pit36_doch_przych_prawa_art22_ust9_malz, 2, 17 },
    { "P_131", kom_pit36_doch_koszt_prawa_art22_ust9_malz, 2, 17 },
    { "P_132", kom_pit36_doch_przych_odplatne_zbycie_malz, 2, 18 },
    { "P_133", kom_pit36_doch_koszt_odplatne_zbycie_malz, 2, 18 },
    { "P_134", kom_pit36_doch_1_odplatne_zbycie_dochod_malz, 2, 18 },
    { "P_135", kom_pit36_doch_1_odplatne_zbycie_strata_malz, 2, 18 },
    { "P_136", kom_pit36_doch_przych_inne_malz, 2, 19 },
    { "P_137", kom_pit36_doch_koszt_inne_malz, 2, 19 },
    { "P_138", kom_pit36_doch_2_inne_dochod, 2, 19 },
    { "P_139", kom_pit36_doch_2_inne_strata, 2, 19 },
    { "P_140", kom_pit36_doch_zaliczka_inne_malz, 0, 19 },
    { "P_141", kom_pit36_doch_2_suma_przychod, 2, 20 },
    { "P_142", kom_pit36_doch_2_suma_koszt, 2, 20 },
    { "P_143", kom_pit36_doch_2_suma_dochod, 2, 20 },
    { "P_144", kom_pit36_doch_2_suma_zaliczka, 0, 20 },
    { "P_145", kom_pit36_dochod_dzieci_podatnik, 2, 21 },
    { "P_147", kom_pit36_zaliczka_dzieci_podatnik, 2, 21 },
    { "P_146", kom_pit36_dochod_dzieci_malzonek, 2, 22 },
    { "P_148", kom_pit36_zaliczka_dzieci_malzonek, 2, 22 },
    { "P_149", kom_pit36_dochod_zw_art21_ust1_pkt63a_podatnik, 2, 0 },
    { "P_150", kom_pit36_dochod_zw_art21_ust1_pkt63a_malzonek, 2, 0 },
    { "P_151A", kom_pit36_straty_lata_ub_zrodla, -1, 23 },
    { "P_151", kom_pit36_straty_lata_ub, 2, 23 },
    { "P_152A", kom_pit36_straty_lata_ub_zrodla, -1, 24 },
    { "P_152", kom_pit36_straty_lata_ub_malz, 2, 24 },
    { "P_153", kom_pit36_ub_spol, 2, 0 },
    { "P_155", kom_pit36_ub_spol_wtym, 2, 0 },
    { "P_154", kom_pit36_ub_spol_malz, 2, 0 },
    { "P_156", kom_pit36_ub_spol_wtym_malz, 2, 0 },
    { "P_157", kom_pit36_dochod_po_odliczeniach_podatnik, 2, 0 },
    { "P_158", kom_pit36_dochod_po_odliczeniach_malzonek, 2, 0 },
    { "P_159", kom_pit36_odliczenia_czescb_pito_podatnik, 2, 0 },
    { "P_160", kom_pit36_odliczenia_czescb_pito_malzonek, 2, 0 },
    { "P_161", kom_pit36_odliczenia_pitbr_podatnik, 2, 0 },
    { "P_162", kom_pit36_odliczenia_pitbr_malzonek, 2, 0 },
    { "P_163", kom_pit36_odliczenie_kosztow_kwalifikowanych_podatnik, 2, 0 },
    { "P_164", kom_pit36_odliczenie_kosztow_kwalifikowanych_malzonek, 2, 0 },
    { "P_165", kom_pit36_kwota_kosztow_kwalifikowanych_art26eust8_podatnik, 2, 0 },
    { "P_166", kom_pit36_kwota_kosztow_kwalifikowanych_art26eust8_malzonek, 2, 0 },
    { "P_167", kom_pit36_ulga_odsetkowa_pitd, 2, 0 },
    { "P_168", kom_pit36_dodatkowa_obnizka_podatnik, 2, 0 },
    { "P_169", kom_pit36_dodatkowa_obnizka_malzonek, 2, 0 },
    { "P_170", kom_pit36_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd, 2, 25 },
    { "P_171", kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym, 2, 25 },
    { "P_172", kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_nastepnym, 2, 25 },
    { "P_173", kom_pit36_dochod_zw_podatnik, 2, 0 },
    { "P_174", kom_pit36_dochod_zw_malzonek, 2, 0 },
    { "P_175", kom_pit36_utrata_prawa, 2, 0 },
    { "P_177", kom_pit36_kwoty_zwiekszajace, 2, 0 },
    { "P_179", kom_pit36_kwoty_wplywajace_na_zmniejszenie_straty_dzialanosci, 2, 0 },
    { "P_181", kom_pit36_kwoty_wplywajace_na_zmniejszenie_straty_rolnicze, 2, 0 },
    { "P_176", kom_pit36_utrata_prawa_malzonek, 2, 0 },
    { "P_178", kom_pit36_kwoty_zwiekszajace_malz, 2, 0 },
    { "P_180", kom_pit36_kwoty_wplywajace_na_zmniejszenie_straty_dzialanosci_malzonek, 2, 0 },
    { "P_182", kom_pit36_kwoty_wplywajace_na_zmniejszenie_straty_rolnicze_malzonek, 2, 0 },
    { "P_183", kom_pit36_strata_dzialnosc_po_zmniejszeniach, 2, 0 },
    { "P_184", kom_pit36_strata_dzialnosc_po_zmniejszeniach_malzonek, 2, 0 },
    { "P_185", kom_pit36_strata_rolnicza_po_zmniejszeniach, 2, 0 },
    { "P_186", kom_pit36_strata_rolnicza_po_zmniejszeniach_malzonek, 2, 0 },
    { "P_187", kom_pit36_dochod_do_opodatkownia, 2, 0 },
    { "P_188", kom_pit36_dochody_zagranica_podatnik, 2, 0 },
    { "P_189", kom_pit36_dochody_zagranica_malzonek, 2, 0 },
    { "P_190", kom_pit36_podstawa_obliczenia_podatku, 0, 0 },
    { "P_191", kom_pit36_obliczony_podatek, 2, 0 },
    { "P_192", kom_pit36_doliczenie_do_podatku, 2, 0 },
    { "P_193", kom_pit36_podatek_zagranica_podatnik, 2, 0 },
    { "P_194", kom_pit36_podatek_zagranica_malzonek, 2, 0 },
    { "P_195", kom_pit36_podatek, 2, 0 },
    { "P_196", kom_pit36_ub_zdr, 2, 0 },
    { "P_198", kom_pit36_ub_zdr_wtym, 2, 0 },
    { "P_197", kom_pit36_ub_zdr_malz, 2, 0 },
    { "P_199", kom_pit36_ub_zdr_wtym_malz, 2, 0 },
    { "P_200", kom_pit36_odliczenia_czescc_pito_podatnik, 2, 0 },
    { "P_201", kom_pit36_odliczenia_czescc_pito_malzonek, 2, 0 },
    { "P_202", kom_pit36_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd, 2, 26 },
    { "P_203", kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_podatkowym, 2, 26 },
    { "P_204", kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_nastepnym, 2, 26 },
    { "P_205", kom_pit36_podatek_po_odliczeniach, 2, 0 },
    { "P_206", kom_pit36_podatek_nalezny, 0, 0 },
    { "P_207", kom_pit36_suma_zaliczek, 2, 0 },
};

// The amounts between the difference of tax and advances and the amount to
// pay, always written.
constexpr TPosition SettlementRows[] = {
    { "P_210", kom_pit36_skladki_na_ub_sp_i_zdr, 2, 0 },
    { "P_211", kom_pit36_skladki_na_ub_sp_i_zdr_malz, 2, 0 },
    { "P_212", kom_pit36_roznica_miedzy_kwota_przyslugujaca, 2, 0 },
    { "P_213", kom_pit36_roznica_miedzy_kwota_przyslugujaca_malz, 2, 0 },
    { "P_214", kom_pit36_przyslugujaca_kwota_roznicy, 2, 0 },
    { "P_215", kom_pit36_suma_wp_zaliczek, 0, 0 },
    { "P_216", kom_pit36_podatek_art29_30_30a, 2, 0 },
    { "P_217", kom_pit36_podatek_art29_30_30a_malzonek, 2, 0 },
    { "P_218", kom_pit36_podatek_art30a_ust1, 2, 0 },
    { "P_219", kom_pit36_podatek_art30a_ust1_malzonek, 2, 0 },
    { "P_220", kom_pit36_podatek_art30a_ust9, 2, 0 },
    { "P_221", kom_pit36_podatek_art30a_ust9_malzonek, 2, 0 },
    { "P_222", kom_pit36_roznica_podatek_podatekzagranica_podatnik, 2, 0 },
    { "P_223", kom_pit36_roznica_podatek_podatekzagranica_malzonek, 2, 0 },
};

// The monthly amounts: the stem of the month's cell, the suffix behind the
// month's number and the element number of January.
struct TMonthRow {
    // Start of the cell name up to the month's number.
    const char* stem;
    const char* suffix;
    // P number of January; month m goes to firstElement + m - 1.
    int firstElement;
};
// Eight rows of 12 months fill P_228 to P_323 without gaps, each row starting 12 after the one
// before; the spouse suffix is _malzonek on the first pair and _malz on the rest. Example: the
// fourth row, month 3, reads kom_pit36_podatek_art22e_3_malz into P_266 (264 + 3 - 1). The names
// are built at run time, so a mistyped stem or suffix is not caught when compiling.
constexpr TMonthRow MonthRows[] = {
    { "kom_pit36_podatek_art44_ust1b_", "", 228 },          { "kom_pit36_podatek_art44_ust1b_", "_malzonek", 240 },
    { "kom_pit36_podatek_art22e_", "", 252 },               { "kom_pit36_podatek_art22e_", "_malz", 264 },
    { "kom_pit36_podatek_art44_ust1_1a_7_", "", 276 },      { "kom_pit36_podatek_art44_ust1_1a_7_", "_malz", 288 },
    { "kom_pit36_podatek_art44_ust1a_7_", "", 300 },        { "kom_pit36_podatek_art44_ust1a_7_", "_malz", 312 },
};

// The annex counts, in document order, and whether the PIT/D details follow
// the row.
struct TAnnexCount {
    const char* element;
    cells::TCellName cell;
};
// Written before the PIT/D details; the last entry, P_332, is the PIT-2K count, after which
// WritePositions places P_343 to P_345.
constexpr TAnnexCount CountsBeforeHousing[] = {
    { "P_330", kom_pit36_zal_pitB }, { "P_336", kom_pit36_zal_pitBR }, { "P_338", kom_pit36_zal_pitZ },
    { "P_340", kom_pit36_zal_sprawozdanie_transakcyjne }, { "P_331", kom_pit36_zal_pitD },
    { "P_332", kom_pit36_zal_pit2K },
};
// Split when written: only P_333 goes before the PIT/O marker P_334, and the rest go after it, so
// reordering this list moves elements across that marker.
constexpr TAnnexCount CountsAfterHousing[] = {
    { "P_333", kom_pit36_zal_pitM }, { "P_335", kom_pit36_zal_pitZG }, { "P_337", kom_pit36_zal_pitDS },
    { "P_339", kom_pit36_zal_SSER }, { "P_341", kom_pit36_zal_pittp }, { "P_342", kom_pit36_zal_certyfikat },
};

// The cells of one person's identification and address blocks.
struct TPersonCells {
    cells::TCellName id, firstName, surname, birthDate;
    cells::TCellName country, province, county, commune, street, house, flat, town, postalCode, postOffice;
};
// Initialised by position, so the cells must follow the member order of TPersonCells; swapping two
// would write one field's cell into another element.
constexpr TPersonCells Taxpayer = {
    kom_pit36_NIP_PESEL_podatnik, kom_pit36_imie_podatnik, kom_pit36_nazwisko_podatnik, kom_pit36_data_ur_podatnik,
    kom_pit36_kraj_podatnik,      kom_pit36_wojew_podatnik, kom_pit36_powiat_podatnik, kom_pit36_gmina_podatnik,
    kom_pit36_ulica_podatnik,     kom_pit36_dom_podatnik,   kom_pit36_lokal_podatnik,  kom_pit36_miasto_podatnik,
    kom_pit36_kod_poczt_podatnik, kom_pit36_poczta_podatnik,
};
// Same member order as Taxpayer, with the spouse's cells.
constexpr TPersonCells Spouse = {
    kom_pit36_NIP_PESEL_malzonek, kom_pit36_imie_malzonek, kom_pit36_nazwisko_malzonek, kom_pit36_data_ur_malzonek,
    kom_pit36_kraj_malzonek,      kom_pit36_wojew_malzonek, kom_pit36_powiat_malzonek, kom_pit36_gmina_malzonek,
    kom_pit36_ulica_malzonek,     kom_pit36_dom_malzonek,   kom_pit36_lokal_malzonek,  kom_pit36_miasto_malzonek,
    kom_pit36_kod_poczt_malzonek, kom_pit36_poczta_malzonek,
};

// Wraps a Latin-1 C string as a QString; used for element names and cell-name stems.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

// The repository address and the PIT-36 path are joined with no separator added; Build uses the
// result as the default namespace and inside schemaLocation.
QString TPit_36_XML::FormNamespace(const QString& templateRepositoryAddress)
{
    return templateRepositoryAddress + FormKindInfo(FormKind::PIT36).NamespacePath;
}

void TPit_36_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-36");
    FormVariant = QStringLiteral("25");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

// A year cell holding Y gives PIT_36_ZA_Y_ followed by the first name, an underscore and the
// surname, all as typed.
void TPit_36_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_36_ZA_") + QString::number(CellInt(kom_pit36_rok)) + QLatin1Char('_')
        + CellText(kom_pit36_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit36_nazwisko_podatnik);
}

void TPit_36_XML::Build()
{
    // The base setup runs first; the namespaces and header below are set on what it prepares.
    TEDeklaracja::Build();

    // The root's namespaces: the form's own as default, the shared types, one
    // prefix per annex kind the return can carry, and the schema instance;
    // all of them whether or not the return carries annexes.
    const QString ns = FormNamespace(Services().TemplateRepositoryAddress());
    SetDefaultNamespace(ns);
    // One prefix is declared for each entry FormKindInfo lists for PIT36.
    for (const QString& prefix : FormKindInfo(FormKind::PIT36).RootPrefixes)
        DeclarePrefix(prefix);
    // Pairs the namespace with its schema file: a namespace N gives the value "N Nschemat.xsd".
    RootElement.setAttribute(QStringLiteral("xsi:schemaLocation"), ns + QLatin1Char(' ') + ns + QStringLiteral("schemat.xsd"));

    // Set before WritePositions, which reads IsCorrection to keep the 1 % block out of a
    // correction.
    IsCorrection = CellBool(kom_pit36_cel_2);

    // The purpose is 2 for a correction and 1 otherwise, tagged with its position P_10.
    XmlElement purpose = GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia"));
    purpose.setText(IsCorrection ? QStringLiteral("2") : QStringLiteral("1"));
    purpose.setAttribute(QStringLiteral("poz"), QStringLiteral("P_10"));
    WriteIntNode(HeaderElement, QStringLiteral("Rok"), CellInt(kom_pit36_rok));
    QString officeCode;
    // officeCode starts empty and is written as TaxOfficeCodeByName leaves it.
    TaxOfficeCodeByName(CellText(kom_pit36_urzad), officeCode);
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), officeCode);

    XmlElement taxpayer = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    taxpayer.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    // The taxpayer subject is written on every return, whatever its cells hold.
    WritePerson(taxpayer, false);

    // The spouse only with an identifier and both names; whatever else of
    // the spouse's part is filled does not make a subject.
    if (!CellText(kom_pit36_NIP_PESEL_malzonek).isEmpty() && !CellText(kom_pit36_imie_malzonek).isEmpty()
        && !CellText(kom_pit36_nazwisko_malzonek).isEmpty()) {
        XmlElement spouse = GetOrAddChild(RootElement, QStringLiteral("Podmiot2"));
        spouse.setAttribute(QStringLiteral("rola"), QStringLiteral("Małżonek"));
        WritePerson(spouse, true);
    }

    // All detailed positions go in this one element, in the order WritePositions appends them.
    WritePositions(GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe")));

    // The statement and the cautions are fixed at 1.
    GetOrAddChild(RootElement, QStringLiteral("Oswiadczenie")).setText(QStringLiteral("1"));
    GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));

    // The Zalaczniki element is requested even when the report has no annexes; BuildAnnexes runs
    // only when there is at least one.
    XmlElement annexes = GetOrAddChild(RootElement, QStringLiteral("Zalaczniki"));
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(annexes, FormReport);

    // The joint return always belongs to the taxpayer; the 1 % data are kept
    // also on a correction, whose document has no 1 % positions.
    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_pit36_imie_podatnik);
    stored.Surname = CellText(kom_pit36_nazwisko_podatnik);
    // Stored as typed, dashes included.
    stored.PeselNip = CellText(kom_pit36_NIP_PESEL_podatnik);
    stored.TaxOffice = CellText(kom_pit36_urzad);
    stored.FormName = QStringLiteral("PIT-36");
    stored.Krs = CellText(kom_pit36_krs).trimmed();
    stored.Amount1Percent = CellFloat(kom_pit36_jeden_procent);
    SaveToStore(stored);
}

// Fills one subject from the taxpayer's or the spouse's cell set; apart from the cells, only the
// wrapper names differ, with or without the etd: prefix.
void TPit_36_XML::WritePerson(XmlElement subject, bool spouse)
{
    const TPersonCells& c = spouse ? Spouse : Taxpayer;
    // The taxpayer's blocks are the shared types; the spouse's two wrappers
    // belong to the form itself.
    XmlElement person = GetOrAddChild(subject, spouse ? QStringLiteral("OsobaFizyczna") : QStringLiteral("etd:OsobaFizyczna"));
    // Identifier, names and birth date go through WritePersonIdentity in one call.
    WritePersonIdentity(person, { CellText(c.id), CellText(c.firstName), CellText(c.surname), CellDate(c.birthDate) });
    XmlElement address = GetOrAddChild(subject, spouse ? QStringLiteral("AdresZamieszkania") : QStringLiteral("etd:AdresZamieszkania"));
    // The address kind is always RAD, for the taxpayer and the spouse alike.
    address.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
    // Each address field is copied from its cell as typed; WriteResidenceAddress decides how they
    // are written.
    TAdresDane a;
    a.Country = CellText(c.country);
    a.Province = CellText(c.province);
    a.County = CellText(c.county);
    a.Commune = CellText(c.commune);
    a.Street = CellText(c.street);
    a.House = CellText(c.house);
    a.Flat = CellText(c.flat);
    a.Town = CellText(c.town);
    a.PostalCode = CellText(c.postalCode);
    a.PostOffice = CellText(c.postOffice);
    WriteResidenceAddress(address, a);
}

// Appends the detailed positions; since append adds at the end, the order of the calls below is
// the order of the elements in the output, so a new position goes where it belongs in that order,
// not at the end.
void TPit_36_XML::WritePositions(XmlElement positions)
{
    auto F = [this](const QString& cell) { return CellFloat(cell); };
    auto B = [this](const QString& cell) { return CellBool(cell); };
    // Every position but P_6 is written once: it is appended without
    // looking for an earlier one among the hundreds already there.
    auto append = [&](const QString& element, const QString& text) {
        // The third argument true adds a new child each time rather than reusing one of the same
        // name.
        SetNodeText(GetOrAddChild(positions, element, true), text);
    };
    // An amount formatted by FormatDecimal with the given decimals.
    auto amount = [&](const char* element, const QString& cell, int decimals) {
        append(L(element), FormatDecimal(F(cell), decimals));
    };
    // Text passed through CleanText with its maximum length.
    auto text = [&](const char* element, const QString& cell, int maxLength) {
        append(L(element), CleanText(CellText(cell), maxLength));
    };
    // A ticked box writes 1; an unticked box writes no element, never 0.
    auto flag = [&](const char* element, const QString& box) {
        if (B(box))
            append(L(element), QStringLiteral("1"));
    };
    // True when no listed cell is below zero; it returns at the first negative, and an empty list
    // gives true.
    auto nonNegative = [&](std::initializer_list<cells::TCellName> list) {
        for (const cells::TCellName& cell : list)
            if (F(cell) < 0)
                return false;
        return true;
    };
    // An income group whose revenue may be negative in one of its two
    // revenue cells, as long as the other is not.
    auto revenueGroup = [&](const cells::TCellName& revenue, const cells::TCellName& revenueArt22,
                            const cells::TCellName& income, const cells::TCellName& advance) {
        // Example: revenue -100, art. 22 revenue 50, income 0 and advance 0 give true; both
        // revenues negative give false.
        return (F(revenue) >= 0 || F(revenueArt22) >= 0) && F(income) >= 0 && F(advance) >= 0;
    };

    // Which groups are written; each is decided once, before its first
    // position, and written whole or not at all.
    std::array<bool, 29> groups {};
    groups[0] = true;
    groups[1] = revenueGroup(kom_pit36_doch_przych_praca, kom_pit36_doch_przych_praca_art22_ust9,
                             kom_pit36_doch_1_praca_dochod, kom_pit36_doch_zaliczka_praca);
    groups[2] = nonNegative({ kom_pit36_doch_przych_emerytury, kom_pit36_doch_1_renty_dochod, kom_pit36_doch_zaliczka_emerytury });
    groups[3] = nonNegative({ kom_pit36_doch_1_dzial_przychod, kom_pit36_doch_1_dzial_dochod, kom_pit36_doch_dzialanosc_zaliczka });
    groups[4] = nonNegative({ kom_pit36_doch_przych_rolna, kom_pit36_doch_1_rolna_dochod, kom_pit36_doch_zaliczka_rolna });
    groups[5] = nonNegative({ kom_pit36_doch_przych_dzielo, kom_pit36_doch_1_dzielo_dochod, kom_pit36_doch_zaliczka_dzielo });
    groups[6] = nonNegative({ kom_pit36_doch_przych_najem, kom_pit36_doch_1_najem_dochod, kom_pit36_doch_zaliczka_najem });
    groups[7] = revenueGroup(kom_pit36_doch_przych_prawa, kom_pit36_doch_przych_prawa_art22_ust9,
                             kom_pit36_doch_1_prawa_dochod, kom_pit36_doch_zaliczka_prawa);
    // The sale groups 8 and 18 have no advance cell, so only revenue and income are tested.
    groups[8] = nonNegative({ kom_pit36_doch_przych_odplatne_zbycie, kom_pit36_doch_1_odplatne_zbycie_dochod });
    groups[9] = nonNegative({ kom_pit36_doch_przych_inne, kom_pit36_doch_1_inne_dochod, kom_pit36_doch_zaliczka_inne });
    // The totals of the taxpayer's incomes are tested as a group of their own, apart from the
    // sources above.
    groups[10] = nonNegative({ kom_pit36_doch_1_suma_przychod, kom_pit36_doch_1_suma_dochod, kom_pit36_doch_1_suma_zaliczka });
    groups[11] = revenueGroup(kom_pit36_doch_przych_praca_malz, kom_pit36_doch_przych_praca_art22_ust9_malz,
                              kom_pit36_doch_2_praca_dochod, kom_pit36_doch_zaliczka_praca_malz);
    groups[12] = nonNegative({ kom_pit36_doch_przych_emerytury_malz, kom_pit36_doch_2_renty_dochod,
                               kom_pit36_doch_zaliczka_emerytury_malz });
    groups[13] = nonNegative({ kom_pit36_doch_2_dzial_przychod, kom_pit36_doch_2_dzial_dochod,
                               kom_pit36_doch_dzialanosc_zaliczka_malz });
    groups[14] = nonNegative({ kom_pit36_doch_przych_rolna_malz, kom_pit36_doch_2_rolna_dochod, kom_pit36_doch_zaliczka_rolna_malz });
    groups[15] = nonNegative({ kom_pit36_doch_przych_dzielo_malz, kom_pit36_doch_2_dzielo_dochod, kom_pit36_doch_zaliczka_dzielo_malz });
    groups[16] = nonNegative({ kom_pit36_doch_przych_najem_malz, kom_pit36_doch_2_najem_dochod, kom_pit36_doch_zaliczka_najem_malz });
    groups[17] = revenueGroup(kom_pit36_doch_przych_prawa_malz, kom_pit36_doch_przych_prawa_art22_ust9_malz,
                              kom_pit36_doch_2_prawa_dochod, kom_pit36_doch_zaliczka_prawa_malz);
    groups[18] = nonNegative({ kom_pit36_doch_przych_odplatne_zbycie_malz, kom_pit36_doch_1_odplatne_zbycie_dochod_malz });
    groups[19] = nonNegative({ kom_pit36_doch_przych_inne_malz, kom_pit36_doch_2_inne_dochod, kom_pit36_doch_zaliczka_inne_malz });
    groups[20] = nonNegative({ kom_pit36_doch_2_suma_przychod, kom_pit36_doch_2_suma_dochod, kom_pit36_doch_2_suma_zaliczka });
    // Each person's children's income and advance form a pair written together.
    groups[21] = nonNegative({ kom_pit36_dochod_dzieci_podatnik, kom_pit36_zaliczka_dzieci_podatnik });
    groups[22] = nonNegative({ kom_pit36_dochod_dzieci_malzonek, kom_pit36_zaliczka_dzieci_malzonek });
    // The form has one source text of past years' losses for both people.
    const bool lossSource = !CellText(kom_pit36_straty_lata_ub_zrodla).isEmpty();
    // Each person's loss needs the shared source text; e.g. a spouse loss of 500 with an empty
    // source writes neither P_152A nor P_152.
    groups[23] = lossSource && F(kom_pit36_straty_lata_ub) >= 0;
    groups[24] = lossSource && F(kom_pit36_straty_lata_ub_malz) >= 0;
    groups[25] = nonNegative({ kom_pit36_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pitd,
                               kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_podatkowym,
                               kom_pit36_wydatki_meszkaniowe_do_odliczenia_w_roku_nastepnym });
    groups[26] = nonNegative({ kom_pit36_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd,
                               kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_podatkowym,
                               kom_pit36_ulgi_meszkaniowe_do_odliczenia_w_roku_nastepnym });
    // Written only on an original return, with an amount above zero and a KRS that IsValidKRS
    // accepts.
    groups[27] = !IsCorrection && F(kom_pit36_jeden_procent) > 0 && IsValidKRS(CellText(kom_pit36_krs));
    // Needs a person box and an earlier-return box; e.g. the spouse box with the PIT-37 box gives
    // true, while a person box alone gives false.
    groups[28] = (B(cb_pit36_pitd_podatnik) || B(cb_pit36_pitd_malzonek))
        && (B(cb_pit36_pitd_pit28) || B(cb_pit36_pitd_pit36) || B(cb_pit36_pitd_pit37));

    // Walks a table in its order, skipping rows whose group is off.
    auto rows = [&](std::span<const TPosition> table) {
        for (const TPosition& row : table) {
            if (!groups[size_t(row.group)])
                continue;
            // A row with decimals of -1 copies the text as typed, with no CleanText or length
            // limit; this is how P_151A and P_152A are written.
            if (row.decimals < 0)
                append(L(row.element), CellText(row.cell));
            else
                amount(row.element, row.cell, row.decimals);
        }
    };

    // Taxation method: each ticked box rewrites the one position with its
    // number, so the highest ticked number stays.
    const cells::TCellName methods[] = { kom_pit36_sposob_1, kom_pit36_sposob_2, kom_pit36_sposob_3, kom_pit36_sposob_4 };
    // Example: boxes 2 and 4 ticked give P_6 = 4, as the later tick overwrites the earlier one; no
    // ticked box leaves P_6 out.
    for (size_t i = 0; i < std::size(methods); ++i)
        if (B(methods[i]))
            GetOrAddChild(positions, QStringLiteral("P_6")).setText(QString::number(i + 1));
    // Taxpayer and spouse flags alternate, the spouse's carrying the A suffix where the element
    // number is shared.
    flag("P_7", kom_pit36_sposob_art29);
    flag("P_8", kom_pit36_sposob_art29_malz);
    flag("P_37", kom_pit36_emerytury_zagr);
    flag("P_37A", kom_pit36_emerytury_zagr_malz);
    flag("P_38", kom_pit36_dokumentacja_art25_ust1);
    flag("P_38A", kom_pit36_dokumentacja_art25_ust1_malz);
    flag("P_39", kom_pit36_zwolnienie_art44_ust7a);
    flag("P_39A", kom_pit36_zwolnienie_art44_ust7a_malz);
    // The year of a five-year exemption, only with the box and a year.
    if (B(kom_pit36_5lat_zwolnienie_art44_ust7f) && CellInt(kom_pit36_rok_zwolnienia_art44_ust7a) > 0) {
        // P_40 and P_42_1 are written together or not at all.
        append(QStringLiteral("P_40"), QStringLiteral("1"));
        append(QStringLiteral("P_42_1"), QString::number(CellInt(kom_pit36_rok_zwolnienia_art44_ust7a)));
    }
    // The spouse's exemption follows the same rule with its own box and year.
    if (B(kom_pit36_5lat_zwolnienie_art44_ust7f_malz) && CellInt(kom_pit36_rok_zwolnienia_art44_ust7a_malz) > 0) {
        append(QStringLiteral("P_40A"), QStringLiteral("1"));
        append(QStringLiteral("P_42_2"), QString::number(CellInt(kom_pit36_rok_zwolnienia_art44_ust7a_malz)));
    }
    flag("P_41", kom_pit36_5lat_zwrot);
    flag("P_41A", kom_pit36_5lat_zwrot_malz);

    // Rows of groups 0 to 26. Right after, P_208 is written for a positive tax-over-advances
    // difference, otherwise P_209 from the opposite cell, so when both are zero P_209 carries 0.
    rows(IncomeAndTaxRows);

    // Either the tax above the advances or the advances above the tax.
    if (F(kom_pit36_roznica_podatek_zaliczki) > 0)
        amount("P_208", kom_pit36_roznica_podatek_zaliczki, 2);
    else
        amount("P_209", kom_pit36_roznica_zaliczki_podatek, 2);

    // All settlement rows are group 0. Next, P_224 takes any non-zero amount to pay, -5 as well as
    // 5, and P_226 is written only when it is zero.
    rows(SettlementRows);

    // Either the amount to pay (any amount but zero) or the overpayment.
    if (F(kom_pit36_kwota_do_zaplaty) != 0)
        amount("P_224", kom_pit36_kwota_do_zaplaty, 2);
    else
        amount("P_226", kom_pit36_nadplata, 2);
    // P_225 and P_227 are written whichever of the two branches ran.
    amount("P_225", kom_pit36_kwota_do_zaplaty_roznica, 2);
    amount("P_227", kom_pit36_nadplata_zwrot, 2);

    // 96 whole-amount positions, all written, including zeros.
    for (const TMonthRow& row : MonthRows)
        for (int month = 1; month <= 12; ++month)
            append(QStringLiteral("P_%1").arg(row.firstElement + month - 1),
                   FormatDecimal(F(L(row.stem) + QString::number(month) + L(row.suffix)), 0));

    // Always written, with two decimals.
    amount("P_324", kom_pit36_informacja_dochod_art45_ust3c, 2);

    // The 1 % allocation: never on a correction; the amount with one decimal.
    if (groups[27]) {
        // The KRS is cut to 10 characters.
        text("P_325", kom_pit36_krs, 10);
        // The 1 % amount is written with one decimal, unlike the other amounts.
        amount("P_326", kom_pit36_jeden_procent, 1);
        // A purpose of spaces only counts as empty.
        if (!CellText(kom_pit36_cel).trimmed().isEmpty())
            text("P_327", kom_pit36_cel, 240);
        // The consent is 1 when ticked and absent otherwise.
        flag("P_328", kom_pit36_zgoda);
    }
    // Not trimmed, so other information of spaces only is still written.
    if (!CellText(kom_pit36_inne).isEmpty())
        text("P_329", kom_pit36_inne, 240);

    // Writes each count above zero as a whole number; a count of 0 or less leaves its element out.
    auto counts = [&](std::span<const TAnnexCount> list) {
        for (const TAnnexCount& c : list) {
            const int count = CellInt(c.cell);
            if (count > 0)
                append(L(c.element), QString::number(count));
        }
    };
    // P_330, P_336, P_338, P_340, P_331 and P_332, in that order.
    counts(CountsBeforeHousing);
    // Whose housing expenses, and on which earlier return, between the
    // counts of PIT-2K and PIT/M.
    if (groups[28]) {
        // 1 when the taxpayer's box is ticked, otherwise 2, even if both boxes are ticked.
        append(QStringLiteral("P_343"), B(cb_pit36_pitd_podatnik) ? QStringLiteral("1") : QStringLiteral("2"));
        // The first ticked of PIT-28, PIT-36 decides; e.g. PIT-36 and PIT-37 ticked give 2, PIT-37
        // alone gives 3.
        append(QStringLiteral("P_344"), B(cb_pit36_pitd_pit28)       ? QStringLiteral("1")
                                            : B(cb_pit36_pitd_pit36) ? QStringLiteral("2")
                                                                     : QStringLiteral("3"));
        // The NIP and names from the earlier return, cut to 240 characters, only when typed.
        if (!CellText(kom_pit36_nip_nazwiski_pitd).isEmpty())
            text("P_345", kom_pit36_nip_nazwiski_pitd, 240);
    }
    // Only P_333 comes before the PIT/O marker.
    counts(std::span(CountsAfterHousing).first(1));
    // One PIT/O document stands for all PIT/O annexes.
    if (CellInt(kom_pit36_zal_pitO) > 0)
        append(QStringLiteral("P_334"), QStringLiteral("1"));
    // P_335, P_337, P_339, P_341 and P_342 follow the marker.
    counts(std::span(CountsAfterHousing).subspan(1));
}
