/*
 * Writes the PIT-39 return as an XML document and registers that builder as the main return for
 * its form kind. SetFormInfo fixes the codes of the root element, and GetFileName names the output
 * from the year and the taxpayer's names. Build reads the form's cells through the Cell* accessors
 * and writes, in order, the root, the header, the taxpayer, the detailed positions, the
 * instruction flag and the annexes. It ends by passing the taxpayer's identity, the office and the
 * one-percent choice to SaveToStore.
 */
#include "Pit39_XML_U.h"

#include "Cells_PIT39.h"
#include "EDeklaracjeFabryka_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT39, TEDeklaracjaRole::MainReturn, TPit_39_XML);

namespace {

using namespace cells::PIT39;

// The taxpayer's cells, in the order TOsobaKomorki declares its members: identifier, first name,
// surname and birth date, then the address from country down to post office.
constexpr TOsobaKomorki Taxpayer = {
    kom_pit39_NIP_PESEL_podatnik, kom_pit39_imie_podatnik,  kom_pit39_nazwisko_podatnik, kom_pit39_data_ur_podatnik,
    kom_pit39_kraj_podatnik,      kom_pit39_wojew_podatnik, kom_pit39_powiat_podatnik,   kom_pit39_gmina_podatnik,
    kom_pit39_ulica_podatnik,     kom_pit39_dom_podatnik,   kom_pit39_lokal_podatnik,    kom_pit39_miasto_podatnik,
    kom_pit39_kod_poczt_podatnik, kom_pit39_poczta_podatnik,
};

// Every amount of the return, always written: revenue, costs, losses, the
// exempt income, the base, the tax, the flat-rate taxes, what is left to pay,
// the tax month by month and the income of art. 45 ust. 3c.
constexpr TPozycja Amounts[] = {
    { "P_20", kom_pit39_przychod, 2 },
    { "P_21", kom_pit39_koszt, 2 },
    { "P_22", kom_pit39_suma_amortyzacji, 2 },
    { "P_23", kom_pit39_strata1, 2 },
    { "P_24", kom_pit39_strata2, 2 },
    { "P_25", kom_pit39_dochod_zwolniony_art21_ust1pkt131, 2 },
    { "P_26", kom_pit39_podstawa_obl_podatku, 0 },
    { "P_27", kom_pit39_podatek_art30e, 2 },
    { "P_28", kom_pit39_podatek_art30e_ust8i9, 2 },
    { "P_29", kom_pit39_podatek_nalezny, 0 },
    { "P_30", kom_pit39_podatek_art29_30_30a, 2 },
    { "P_31", kom_pit39_podatek_art30a_ust1, 2 },
    { "P_32", kom_pit39_podatek_art30a_ust9, 2 },
    { "P_33", kom_pit39_roznica_podatek_rycalt_podatek_zagranica, 0 },
    { "P_34", kom_pit39_kwota_do_zaplaty, 2 },
    { "P_35", kom_pit39_podatek_art44_ust1b_1, 0 },  { "P_36", kom_pit39_podatek_art44_ust1b_2, 0 },
    { "P_37", kom_pit39_podatek_art44_ust1b_3, 0 },  { "P_38", kom_pit39_podatek_art44_ust1b_4, 0 },
    { "P_39", kom_pit39_podatek_art44_ust1b_5, 0 },  { "P_40", kom_pit39_podatek_art44_ust1b_6, 0 },
    { "P_41", kom_pit39_podatek_art44_ust1b_7, 0 },  { "P_42", kom_pit39_podatek_art44_ust1b_8, 0 },
    { "P_43", kom_pit39_podatek_art44_ust1b_9, 0 },  { "P_44", kom_pit39_podatek_art44_ust1b_10, 0 },
    { "P_45", kom_pit39_podatek_art44_ust1b_11, 0 }, { "P_46", kom_pit39_podatek_art44_ust1b_12, 0 },
    { "P_47", kom_pit39_informacja_dochod_art45_ust3c, 2 },
};

} // namespace

// Reads no cell, so every PIT-39 gets the same identification whatever the form holds.
void TPit_39_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-39");
    FormVariant = QStringLiteral("8");
    TaxCode = QStringLiteral("PPR");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

// Example: year cell 2023, first name A and surname B give "PIT_39_ZA_2023_A_B". The year goes
// through CellInt, and the names are used as read, without CleanText.
void TPit_39_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_39_ZA_") + QString::number(CellInt(kom_pit39_rok)) + QLatin1Char('_')
        + CellText(kom_pit39_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit39_nazwisko_podatnik);
}

void TPit_39_XML::Build()
{
    // The base Build runs before anything is written.
    TEDeklaracja::Build();
    // Declared before any child is added to RootElement below.
    DeclareRoot(FormKind::PIT39, true);
    // The correction flag comes from the second purpose box. It is set after the root is declared
    // and before the header is written.
    IsCorrection = CellBool(kom_pit39_cel_2);
    WriteHeader(QStringLiteral("P_6"), kom_pit39_rok, kom_pit39_urzad);
    WriteTaxpayer(Taxpayer);

    // Fetched once and shared by the amounts, the one-percent section and the optional texts, so
    // all of them go under one PozycjeSzczegolowe element.
    XmlElement positions = GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
    WritePositions(positions, Amounts);
    // P_48 to P_51 appear only when AllocatesOnePercent accepts the amount and KRS cells;
    // otherwise none of them is written.
    if (AllocatesOnePercent(kom_pit39_jeden_procent, kom_pit39_krs)) {
        // The KRS is cut to 10 characters and the amount is written with one decimal.
        WriteText(positions, QStringLiteral("P_48"), kom_pit39_krs, 10);
        WriteDecimalNode(positions, QStringLiteral("P_49"), 1, CellFloat(kom_pit39_jeden_procent));
        // A purpose of spaces only counts as empty and is left out.
        if (!CellText(kom_pit39_cel_szczegolowy).trimmed().isEmpty())
            WriteText(positions, QStringLiteral("P_50"), kom_pit39_cel_szczegolowy, 240);
        // P_51 is written as "1" only when consent is ticked. When it is unticked, nothing is
        // written.
        if (CellBool(cb_pit39_zgoda))
            WriteCode(positions, QStringLiteral("P_51"), QStringLiteral("1"));
    }
    // Unlike the purpose above, this text is not trimmed before the test, so a value of spaces
    // only is still written.
    if (!CellText(kom_pit39_inne).isEmpty())
        WriteText(positions, QStringLiteral("P_52"), kom_pit39_inne, 240);
    // The count of PIT/ZG annexes; zero or a negative count writes no P_53.
    if (CellInt(kom_pit39_zal_pitzg) > 0)
        WriteIntNode(positions, QStringLiteral("P_53"), CellInt(kom_pit39_zal_pitzg));

    // Pouczenia is always "1".
    GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));
    WriteAnnexes();

    // The KRS is trimmed as in the one-percent test. The amount is stored as read, even when no
    // one-percent section was written.
    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_pit39_imie_podatnik);
    stored.Surname = CellText(kom_pit39_nazwisko_podatnik);
    stored.PeselNip = CellText(kom_pit39_NIP_PESEL_podatnik);
    stored.TaxOffice = CellText(kom_pit39_urzad);
    stored.FormName = QStringLiteral("PIT-39");
    stored.FilerIsSpouse = FiledBySpouse();
    stored.Krs = CellText(kom_pit39_krs).trimmed();
    stored.Amount1Percent = CellFloat(kom_pit39_jeden_procent);
    SaveToStore(stored);
}
