#include "Pit37_XML_U.h"

#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT37, TEDeklaracjaRole::MainReturn, TPit_37_XML);

namespace {

// An amount position: element, cell, decimals and the block that decides
// whether it is written (' ' for always).
struct TAmountRow {
    const char* element;
    const char* cell;
    int decimals;
    char block;
};

// The positions of the income tables and of the tax computation, in document
// order (not always the numeric order).
const TAmountRow IncomeRows[] = {
    { "P_37", "kom_pit37_doch_przych_praca", 2, 'A' },
    { "P_38", "kom_pit37_doch_koszt_praca", 2, 'A' },
    { "P_39", "kom_pit37_praca_dochod_podatnik", 2, 'A' },
    { "P_40", "kom_pit37_praca_strata_podatnik", 2, 'A' },
    { "P_41", "kom_pit37_doch_zaliczka_praca", 0, 'A' },
    { "P_42", "kom_pit37_doch_przych_praca_art22_ust9", 2, 'A' },
    { "P_43", "kom_pit37_doch_koszt_praca_art22_ust9", 2, 'A' },
    { "P_44", "kom_pit37_doch_przych_emerytury", 2, 'B' },
    { "P_45", "kom_pit37_emerytura_dochod_podatnik", 2, 'B' },
    { "P_46", "kom_pit37_doch_zaliczka_emerytury", 0, 'B' },
    { "P_47", "kom_pit37_doch_przych_dzielo", 2, 'C' },
    { "P_48", "kom_pit37_doch_koszt_dzielo", 2, 'C' },
    { "P_49", "kom_pit37_dzialalnosc_dochod_podatnik", 2, 'C' },
    { "P_50", "kom_pit37_dzialalnosc_strata_podatnik", 2, 'C' },
    { "P_51", "kom_pit37_doch_zaliczka_dzielo", 0, 'C' },
    { "P_52", "kom_pit37_doch_przych_prawa", 2, 'D' },
    { "P_53", "kom_pit37_doch_koszt_prawa", 2, 'D' },
    { "P_54", "kom_pit37_prawa_dochod_podatnik", 2, 'D' },
    { "P_55", "kom_pit37_prawa_strata_podatnik", 2, 'D' },
    { "P_56", "kom_pit37_doch_zaliczka_prawa", 0, 'D' },
    { "P_57", "kom_pit37_doch_przych_prawa_art22_ust9", 2, 'D' },
    { "P_58", "kom_pit37_doch_koszt_prawa_art22_ust9", 2, 'D' },
    { "P_59", "kom_pit37_doch_przych_inne", 2, 'E' },
    { "P_60", "kom_pit37_doch_koszt_inne", 2, 'E' },
    { "P_61", "kom_pit37_inne_dochod_podatnik", 2, 'E' },
    { "P_62", "kom_pit37_inne_strata_podatnik", 2, 'E' },
    { "P_63", "kom_pit37_doch_zaliczka_inne", 0, 'E' },
    { "P_64", "kom_pit37_razem_przy_podatnik", 2, 'F' },
    { "P_65", "kom_pit37_razem_koszt_podatnik", 2, 'F' },
    { "P_66", "kom_pit37_razem_dochod_podatnik", 2, 'F' },
    { "P_67", "kom_pit37_razem_zaliczka_podatnik", 0, 'F' },
    { "P_68", "kom_pit37_doch_przych_praca_malz", 2, 'G' },
    { "P_69", "kom_pit37_doch_koszt_praca_malz", 2, 'G' },
    { "P_70", "kom_pit37_praca_dochod_malzonek", 2, 'G' },
    { "P_71", "kom_pit37_praca_strata_malzonek", 2, 'G' },
    { "P_72", "kom_pit37_doch_zaliczka_praca_malz", 0, 'G' },
    { "P_73", "kom_pit37_doch_przych_praca_art22_ust9_malz", 2, 'G' },
    { "P_74", "kom_pit37_doch_koszt_praca_art22_ust9_malz", 2, 'G' },
    { "P_75", "kom_pit37_doch_przych_emerytury_malz", 2, 'H' },
    { "P_76", "kom_pit37_emerytura_dochod_malzonek", 2, 'H' },
    { "P_77", "kom_pit37_doch_zaliczka_emerytury_malz", 0, 'H' },
    { "P_78", "kom_pit37_doch_przych_dzielo_malz", 2, 'I' },
    { "P_79", "kom_pit37_doch_koszt_dzielo_malz", 2, 'I' },
    { "P_80", "kom_pit37_dzialalnosc_dochod_malzonek", 2, 'I' },
    { "P_81", "kom_pit37_dzialalnosc_strata_malzonek", 2, 'I' },
    { "P_82", "kom_pit37_doch_zaliczka_dzielo_malz", 0, 'I' },
    { "P_83", "kom_pit37_doch_przych_prawa_malz", 2, 'J' },
    { "P_84", "kom_pit37_doch_koszt_prawa_malz", 2, 'J' },
    { "P_85", "kom_pit37_prawa_dochod_malzonek", 2, 'J' },
    { "P_86", "kom_pit37_prawa_strata_malzonek", 2, 'J' },
    { "P_87", "kom_pit37_doch_zaliczka_prawa_malz", 0, 'J' },
    { "P_88", "kom_pit37_doch_przych_prawa_art22_ust9_malz", 2, 'J' },
    { "P_89", "kom_pit37_doch_koszt_prawa_art22_ust9_malz", 2, 'J' },
    { "P_90", "kom_pit37_doch_przych_inne_malz", 2, 'K' },
    { "P_91", "kom_pit37_doch_koszt_inne_malz", 2, 'K' },
    { "P_92", "kom_pit37_inne_dochod_malzonek", 2, 'K' },
    { "P_93", "kom_pit37_inne_strata_malzonek", 2, 'K' },
    { "P_94", "kom_pit37_doch_zaliczka_inne_malz", 0, 'K' },
    { "P_95", "kom_pit37_razem_przy_malzonek", 2, 'L' },
    { "P_96", "kom_pit37_razem_koszt_malzonek", 2, 'L' },
    { "P_97", "kom_pit37_razem_dochod_malzonek", 2, 'L' },
    { "P_98", "kom_pit37_razem_zaliczka_malzonek", 0, 'L' },
    { "P_99", "kom_pit37_ub_spol", 2, ' ' },
    { "P_101", "kom_pit37_ub_spol_wtym", 2, ' ' },
    { "P_100", "kom_pit37_ub_spol_malz", 2, ' ' },
    { "P_102", "kom_pit37_ub_spol_wtym_malz", 2, ' ' },
    { "P_103", "kom_pit37_dochod_po_odl_spolecz_podatnik", 2, ' ' },
    { "P_104", "kom_pit37_dochod_po_odl_spolecz_malzonek", 2, ' ' },
    { "P_105", "kom_pit37_odliczenia_czescb_pito_podatnik", 2, ' ' },
    { "P_106", "kom_pit37_odliczenia_czescb_pito_malzonek", 2, ' ' },
    { "P_107", "kom_pit37_ulga_odsetkowa_pitd", 2, ' ' },
    { "P_108", "kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid", 2, 'M' },
    { "P_109", "kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym", 2, 'M' },
    { "P_110", "kom_pit37_wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych", 2, 'M' },
    { "P_111", "kom_pit37_dochod_po_odliczeniach", 2, ' ' },
    { "P_112", "kom_pit37_podstawa_obl_podatku", 0, ' ' },
    { "P_113", "kom_pit37_obliczenie_podatku", 2, ' ' },
    { "P_114", "kom_pit37_doliczenie_do_podatku", 2, ' ' },
    { "P_115", "kom_pit37_podatek_po_doliczeniach", 2, ' ' },
    { "P_116", "kom_pit37_ub_zdr", 2, ' ' },
    { "P_118", "kom_pit37_ub_zdr_wtym", 2, ' ' },
    { "P_117", "kom_pit37_ub_zdr_malz", 2, ' ' },
    { "P_119", "kom_pit37_ub_zdr_wtym_malz", 2, ' ' },
    { "P_120", "kom_pit37_odliczenia_czescc_pito_podatnik", 2, ' ' },
    { "P_121", "kom_pit37_odliczenia_czescc_pito_malzonek", 2, ' ' },
    { "P_122", "kom_pit37_podatek_po_odliczeniach", 2, ' ' },
    { "P_123", "kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd", 2, 'N' },
    { "P_124", "kom_pit37_ulgi_ieszkaniowe", 2, 'N' },
    { "P_125", "kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych", 2, 'N' },
    { "P_126", "kom_pit37_podatek_nalezny", 0, ' ' },
    { "P_127", "kom_pit37_suma_zaliczek", 0, ' ' },
};

const TAmountRow RefundRows[] = {
    { "P_130", "kom_pit37_skladki_na_ub_sp_i_zdr", 2, ' ' },
    { "P_132", "kom_pit37_roznica_miedzy_kwota_przyslugujaca", 2, ' ' },
    { "P_131", "kom_pit37_skladki_na_ub_sp_i_zdr_malz", 2, ' ' },
    { "P_133", "kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz", 2, ' ' },
    { "P_134", "kom_pit37_przyslugujaca_kwota_roznicy", 2, ' ' },
    { "P_135", "kom_pit37_laczna_kwota_zwrotu", 2, ' ' },
    { "P_136", "kom_pit37_informacja_dochod_art45_ust3c", 2, ' ' },
};

// A block of three cells that is written only when none of them is negative.
struct TBlock {
    char block;
    const char* cells[3];
};
const TBlock NonNegativeBlocks[] = {
    { 'B', { "kom_pit37_doch_przych_emerytury", "kom_pit37_emerytura_dochod_podatnik", "kom_pit37_doch_zaliczka_emerytury" } },
    { 'C', { "kom_pit37_doch_przych_dzielo", "kom_pit37_dzialalnosc_dochod_podatnik", "kom_pit37_doch_zaliczka_dzielo" } },
    { 'E', { "kom_pit37_doch_przych_inne", "kom_pit37_inne_dochod_podatnik", "kom_pit37_doch_zaliczka_inne" } },
    { 'F', { "kom_pit37_razem_przy_podatnik", "kom_pit37_razem_dochod_podatnik", "kom_pit37_razem_zaliczka_podatnik" } },
    { 'H', { "kom_pit37_doch_przych_emerytury_malz", "kom_pit37_emerytura_dochod_malzonek", "kom_pit37_doch_zaliczka_emerytury_malz" } },
    { 'I', { "kom_pit37_doch_przych_dzielo_malz", "kom_pit37_dzialalnosc_dochod_malzonek", "kom_pit37_doch_zaliczka_dzielo_malz" } },
    { 'K', { "kom_pit37_doch_przych_inne_malz", "kom_pit37_inne_dochod_malzonek", "kom_pit37_doch_zaliczka_inne_malz" } },
    { 'L', { "kom_pit37_razem_przy_malzonek", "kom_pit37_razem_dochod_malzonek", "kom_pit37_razem_zaliczka_malzonek" } },
    { 'M', { "kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid",
             "kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym",
             "kom_pit37_wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych" } },
    { 'N', { "kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd", "kom_pit37_ulgi_ieszkaniowe",
             "kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych" } },
};

// The blocks with two revenue cells (either may be negative alone), an income
// cell and an advance cell.
struct TRevenueBlock {
    char block;
    const char* revenue;
    const char* revenueArt22;
    const char* income;
    const char* advance;
};
const TRevenueBlock RevenueBlocks[] = {
    { 'A', "kom_pit37_doch_przych_praca", "kom_pit37_doch_przych_praca_art22_ust9", "kom_pit37_praca_dochod_podatnik",
      "kom_pit37_doch_zaliczka_praca" },
    { 'D', "kom_pit37_doch_przych_prawa", "kom_pit37_doch_przych_prawa_art22_ust9", "kom_pit37_prawa_dochod_podatnik",
      "kom_pit37_doch_zaliczka_prawa" },
    { 'G', "kom_pit37_doch_przych_praca_malz", "kom_pit37_doch_przych_praca_art22_ust9_malz",
      "kom_pit37_praca_dochod_malzonek", "kom_pit37_doch_zaliczka_praca_malz" },
    { 'J', "kom_pit37_doch_przych_prawa_malz", "kom_pit37_doch_przych_prawa_art22_ust9_malz",
      "kom_pit37_prawa_dochod_malzonek", "kom_pit37_doch_zaliczka_prawa_malz" },
};

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString TPit_37_XML::FormNamespace(const QString& templateRepositoryAddress)
{
    return templateRepositoryAddress + FormKindInfo(FormKind::PIT37).NamespacePath;
}

void TPit_37_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-37");
    FormVariant = QStringLiteral("24");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

void TPit_37_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_37_ZA_") + QString::number(CellInt(QStringLiteral("kom_pit37_rok"))) + QLatin1Char('_')
        + CellText(QStringLiteral("kom_pit37_imie_podatnik")) + QLatin1Char('_')
        + CellText(QStringLiteral("kom_pit37_nazwisko_podatnik"));
}

void TPit_37_XML::Build()
{
    TEDeklaracja::Build();

    // The root's namespaces: the form's own as default, the shared types, one
    // prefix per annex kind the return can carry, and the schema instance.
    const QString ns = FormNamespace(Services().TemplateRepositoryAddress());
    SetDefaultNamespace(ns);
    for (const QString& prefix : FormKindInfo(FormKind::PIT37).RootPrefixes)
        DeclarePrefix(prefix);
    RootElement.setAttribute(QStringLiteral("xsi:schemaLocation"), ns + QLatin1Char(' ') + ns + QStringLiteral("schemat.xsd"));

    IsCorrection = CellBool(QStringLiteral("kom_pit37_cel_2"));

    XmlElement purpose = GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia"));
    purpose.setText(IsCorrection ? QStringLiteral("2") : QStringLiteral("1"));
    purpose.setAttribute(QStringLiteral("poz"), QStringLiteral("P_10"));
    WriteIntNode(HeaderElement, QStringLiteral("Rok"), CellInt(QStringLiteral("kom_pit37_rok")));
    QString officeCode;
    TaxOfficeCodeByName(CellText(QStringLiteral("kom_pit37_urzad")), officeCode);
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), officeCode);

    XmlElement taxpayer = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    taxpayer.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    WritePerson(taxpayer, QStringLiteral("_podatnik"), false);

    if (!CellText(QStringLiteral("kom_pit37_NIP_PESEL_malzonek")).isEmpty()
        && !CellText(QStringLiteral("kom_pit37_imie_malzonek")).isEmpty()
        && !CellText(QStringLiteral("kom_pit37_nazwisko_malzonek")).isEmpty()) {
        XmlElement spouse = GetOrAddChild(RootElement, QStringLiteral("Podmiot2"));
        spouse.setAttribute(QStringLiteral("rola"), QStringLiteral("Małżonek"));
        WritePerson(spouse, QStringLiteral("_malzonek"), true);
    }

    WritePositions(GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe")));

    GetOrAddChild(RootElement, QStringLiteral("Oswiadczenie")).setText(QStringLiteral("1"));
    GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));

    XmlElement annexes = GetOrAddChild(RootElement, QStringLiteral("Zalaczniki"));
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(annexes, FormReport);

    SaveToStore(CellText(QStringLiteral("kom_pit37_imie_podatnik")), CellText(QStringLiteral("kom_pit37_nazwisko_podatnik")),
                CellText(QStringLiteral("kom_pit37_NIP_PESEL_podatnik")), CellText(QStringLiteral("kom_pit37_urzad")),
                QStringLiteral("PIT-37"), false, CellText(QStringLiteral("kom_pit37_krs")).trimmed(),
                CellFloat(QStringLiteral("kom_pit37_kwta_1_procent")), CellFloat(QStringLiteral("kom_pit37_KWOTA_AUT")),
                QString(), QString());
}

void TPit_37_XML::WritePerson(XmlElement subject, const QString& suffix, bool spouse)
{
    auto cell = [&](const char* field) { return QStringLiteral("kom_pit37_") + L(field) + suffix; };
    // The taxpayer's blocks are the shared types; the spouse's two wrappers
    // belong to the form itself.
    XmlElement person = GetOrAddChild(subject, spouse ? QStringLiteral("OsobaFizyczna") : QStringLiteral("etd:OsobaFizyczna"));
    WritePersonIdentity(person, { CellText(cell("NIP_PESEL")), CellText(cell("imie")), CellText(cell("nazwisko")),
                                  CellDate(cell("data_ur")) });
    XmlElement address = GetOrAddChild(subject, spouse ? QStringLiteral("AdresZamieszkania") : QStringLiteral("etd:AdresZamieszkania"));
    address.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
    TAdresDane a;
    a.Country = CellText(cell("kraj"));
    a.Province = CellText(cell("wojew"));
    a.County = CellText(cell("powiat"));
    a.Commune = CellText(cell("gmina"));
    a.Street = CellText(cell("ulica"));
    a.House = CellText(cell("dom"));
    a.Flat = CellText(cell("lokal"));
    a.Town = CellText(cell("miasto"));
    a.PostalCode = CellText(cell("kod_poczt"));
    a.PostOffice = CellText(cell("poczta"));
    WriteResidenceAddress(address, a);
}

void TPit_37_XML::WritePositions(XmlElement positions)
{
    auto F = [this](const char* cell) { return CellFloat(L(cell)); };
    auto B = [this](const char* cell) { return CellBool(L(cell)); };

    // Which blocks are written; each is written whole or not at all.
    QHash<char, bool> blocks;
    blocks.insert(' ', true);
    for (const TRevenueBlock& b : RevenueBlocks)
        blocks.insert(b.block, !((F(b.revenue) < 0 && F(b.revenueArt22) < 0) || F(b.income) < 0 || F(b.advance) < 0));
    for (const TBlock& b : NonNegativeBlocks)
        blocks.insert(b.block, F(b.cells[0]) >= 0 && F(b.cells[1]) >= 0 && F(b.cells[2]) >= 0);
    const bool allocation = !IsCorrection && F("kom_pit37_kwta_1_procent") > 0
        && IsValidKRS(CellText(QStringLiteral("kom_pit37_krs")));

    // Filing method: each ticked box writes its number, so the last one wins.
    for (int i = 1; i <= 4; ++i)
        if (CellBool(QStringLiteral("kom_pit37_sposob_%1").arg(i)))
            GetOrAddChild(positions, QStringLiteral("P_6")).setText(QString::number(i));
    WriteBoolNode(positions, QStringLiteral("P_7"), B("kom_pit37_sposob_art29"), false);
    WriteBoolNode(positions, QStringLiteral("P_8"), B("kom_pit37_sposob_art29_malz"), false);

    for (const TAmountRow& row : IncomeRows)
        if (blocks.value(row.block))
            WriteDecimalNode(positions, L(row.element), row.decimals, F(row.cell));

    if (F("kom_pit37_do_zaplaty") > 0)
        WriteDecimalNode(positions, QStringLiteral("P_128"), 0, F("kom_pit37_do_zaplaty"));
    else
        WriteDecimalNode(positions, QStringLiteral("P_129"), 0, F("kom_pit37_nadplata"));

    for (const TAmountRow& row : RefundRows)
        WriteDecimalNode(positions, L(row.element), row.decimals, F(row.cell));

    if (allocation) {
        SetNodeText(GetOrAddChild(positions, QStringLiteral("P_137")), CleanText(CellText(QStringLiteral("kom_pit37_krs")), 10));
        WriteDecimalNode(positions, QStringLiteral("P_138"), 1, F("kom_pit37_kwta_1_procent"));
        const QString purpose = CellText(QStringLiteral("kom_pit37_cel"));
        if (!purpose.trimmed().isEmpty())
            SetNodeText(GetOrAddChild(positions, QStringLiteral("P_139")), CleanText(purpose, 240));
        WriteBoolNode(positions, QStringLiteral("P_140"), B("cb_pit37_zgoda"), false);
    }
    const QString other = CellText(QStringLiteral("kom_pit37_inne"));
    if (!other.trimmed().isEmpty())
        SetNodeText(GetOrAddChild(positions, QStringLiteral("P_141")), CleanText(other, 240));

    for (const auto& [element, cell] : { std::pair { "P_142", "kom_pit37_zal_pitO" }, { "P_143", "kom_pit37_zal_pitd" },
                                         { "P_144", "kom_pit37_zal_pit2k" } }) {
        const int count = CellInt(L(cell));
        if (count > 0)
            WriteIntNode(positions, L(element), count);
    }

    if (B("cb_pit37_pitd_podatnik"))
        GetOrAddChild(positions, QStringLiteral("P_146")).setText(QStringLiteral("1"));
    else if (B("cb_pit37_pitd_malzonek"))
        GetOrAddChild(positions, QStringLiteral("P_146")).setText(QStringLiteral("2"));

    const char* housingForms[] = { "cb_pit37_pitd_pit28", "cb_pit37_pitd_pit36", "cb_pit37_pitd_pit37" };
    for (int i = 0; i < 3; ++i)
        if (B(housingForms[i])) {
            GetOrAddChild(positions, QStringLiteral("P_147")).setText(QString::number(i + 1));
            break;
        }
    const QString housingNip = CellText(QStringLiteral("kom_pit37_nip_naz_do_pitd"));
    if (!housingNip.isEmpty())
        SetNodeText(GetOrAddChild(positions, QStringLiteral("P_148")), CleanText(housingNip, 240));

    const int certificates = CellInt(QStringLiteral("kom_pit37_zal_certyfikat"));
    if (certificates > 0)
        WriteIntNode(positions, QStringLiteral("P_145"), certificates);
}
