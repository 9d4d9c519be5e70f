/*
 * Builds the table of form kinds, one row per kind, once, and derives lookups from it: a kind's
 * row, an annex's entry under a main kind, income field numbers, kinds by display name, and schema
 * paths by e-declaration prefix. FormKindInfo indexes the array by the kind's value and never
 * checks the row's Kind, so each row's position must equal its kind's value. Each derived lookup
 * is a function-local static filled from FormKindRows on its first call and only read afterwards.
 * Rows state only the facts their kind has, and every other member keeps its default.
 */
#include "FormKinds_U.h"

#include "Cells_PIT28.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PIT40.h"

#include <QHash>

namespace {

using namespace FormKind;

// Builds one entry of a main form's annex list. prefix is the annex's element prefix, which also
// appears in the main row's RootPrefixes and as a key of EDeclarationPrefixes. systemCode stays
// empty unless it is given.
TAnnexKindInfo annex(TFormKind kind, const QString& prefix = {}, const QString& systemCode = {})
{
    return { kind, prefix, systemCode };
}

// A row names only the facts its kind has; the others keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::array<TFormKindInfo, FormKindCount> makeRows()
{
    // These annexes have one schema whatever main return carries them; PIT/O
    // has one under PIT-36 and PIT-37 and another under PIT-28.
    const TAnnexKindInfo pitD = annex(PITD, QStringLiteral("zd"));
    // Annex entries shared by several main rows are built once and copied into each Annexes list
    // that needs them.
    const TAnnexKindInfo pit2K = annex(PIT2K, QStringLiteral("z2k"));
    const TAnnexKindInfo ordZu = annex(ORDZU, QStringLiteral("zzu"));
    // PIT/O has two entries with different prefixes and system codes, so FindAnnexKind(PIT37,
    // PITO) finds the "zo3x" entry and FindAnnexKind(PIT28, PITO) finds the "zo28" one.
    const TAnnexKindInfo pitO3x = annex(PITO, QStringLiteral("zo3x"), QStringLiteral("PIT/OD"));
    const TAnnexKindInfo pitO28 = annex(PITO, QStringLiteral("zo28"), QStringLiteral("PPE/OD"));
    // Rows are positional: the first is None at index 0, and the rest follow the kind values up to
    // FormKindCount. Designated initialisers must follow member declaration order, and members
    // left out take their defaults, which is why the missing-initializer warning is switched off
    // around this function. A row without PickedByName cannot be found by FormNameToKind, and a
    // row with IncomePosition 0 is left out of IncomeFieldNumbers.
    std::array<TFormKindInfo, FormKindCount> rows = { {
        { .Kind = None },
        { .Kind = PIT36, .DisplayName = QStringLiteral("PIT-36"), .TemplateCode = QStringLiteral("PIT36"), .Variant = 25,
          .AmountDueCell = cells::PIT36::kom_pit36_kwota_do_zaplaty, .PickedByName = true, .IncomePosition = 90,
          .IncomeCells = { cells::PIT36::kom_pit36_dochod_po_odliczeniach_podatnik,
                           cells::PIT36::kom_pit36_dochod_po_odliczeniach_malzonek,
                           cells::PIT36::kom_pit36_przyslugujaca_kwota_roznicy },
          .CorrectionBox = cells::PIT36::kom_pit36_cel_2,
          .Annexes = { annex(PITB, QStringLiteral("zb36")), annex(PITBR, QStringLiteral("zbr36")),
                       annex(PITZ, QStringLiteral("z36")), annex(SPRMT, QStringLiteral("czmt")), pitD, pit2K,
                       annex(PITM, QStringLiteral("zm")), pitO3x, annex(PITZG, QStringLiteral("zg36")),
                       annex(PITDS, QStringLiteral("zds36")), annex(PITTP, QStringLiteral("ztp36")), ordZu },
          .RootPrefixes = { QStringLiteral("etd"), QStringLiteral("xsi"), QStringLiteral("zb36"), QStringLiteral("zm"),
                            QStringLiteral("zg36"), QStringLiteral("z36"), QStringLiteral("ssr"), QStringLiteral("czmt"),
                            QStringLiteral("zo3x"), QStringLiteral("zd"), QStringLiteral("zbr36"), QStringLiteral("zds36"),
                            QStringLiteral("z2k"), QStringLiteral("zzu"), QStringLiteral("ztp36") },
          .NamespacePath = QStringLiteral("wzor/2017/12/20/4844/"), .CalcClass = QStringLiteral("TQvrCalcDataPIT36"),
          .Builder = QStringLiteral("TPit_36_XML") },
        { .Kind = PIT36L, .DisplayName = QStringLiteral("PIT-36L"), .TemplateCode = QStringLiteral("PIT36L"), .Variant = 14,
          .AmountDueCell = cells::PIT36L::kom_pit36L_kwota_do_zaplaty, .PickedByName = true, .IncomePosition = 13,
          .IncomeCells = { cells::PIT36L::kom_pit36L_dzialanosc_dochod, cells::PIT36L::kom_pit36L_spec_dochod },
          .CorrectionBox = cells::PIT36L::kom_pit36L_cel_2,
          .Annexes = { annex(PITB, QStringLiteral("zb36l")), annex(PITZ, QStringLiteral("z36l")),
                       annex(PITZG, QStringLiteral("zg36l")), annex(PITBR, QStringLiteral("zbr36l")),
                       annex(PITDS, QStringLiteral("zds36l")), annex(SPRMT, QStringLiteral("czmt")),
                       annex(PITTP, QStringLiteral("ztp36l")), ordZu },
          .RootPrefixes = { QStringLiteral("etd"), QStringLiteral("zzu"), QStringLiteral("zb36l"), QStringLiteral("z36l"),
                            QStringLiteral("zg36l"), QStringLiteral("zbr36l"), QStringLiteral("zds36l"),
                            QStringLiteral("czmt"), QStringLiteral("ztp36l"), QStringLiteral("xsi") },
          .NamespacePath = QStringLiteral("wzor/2017/12/20/4845/"), .CalcClass = QStringLiteral("TQvrCalcDataPIT36L"),
          .Builder = QStringLiteral("TPit_36L_XML") },
        { .Kind = PIT37, .DisplayName = QStringLiteral("PIT-37"), .TemplateCode = QStringLiteral("PIT37"), .Variant = 24,
          .AmountDueCell = cells::PIT37::kom_pit37_do_zaplaty, .PickedByName = true, .IncomePosition = 64,
          .IncomeCells = { cells::PIT37::kom_pit37_dochod_po_odl_spolecz_podatnik,
                           cells::PIT37::kom_pit37_dochod_po_odl_spolecz_malzonek,
                           cells::PIT37::kom_pit37_przyslugujaca_kwota_roznicy },
          .CorrectionBox = cells::PIT37::kom_pit37_cel_2,
          .Annexes = { pitO3x, pitD, pit2K, ordZu },
          .RootPrefixes = { QStringLiteral("etd"), QStringLiteral("zzu"), QStringLiteral("z2k"), QStringLiteral("zd"),
                            QStringLiteral("zo3x"), QStringLiteral("xsi") },
          .NamespacePath = QStringLiteral("wzor/2017/12/20/4843/"), .CalcClass = QStringLiteral("TQvrCalcDataPIT37"),
          .Builder = QStringLiteral("TPit_37_XML") },
        { .Kind = PIT38, .DisplayName = QStringLiteral("PIT-38"), .TemplateCode = QStringLiteral("PIT38"), .Variant = 12,
          .AmountDueCell = cells::PIT38::kom_pit38_do_zaplaty, .PickedByName = true, .IncomePosition = 24,
          .IncomeCells = { cells::PIT38::kom_pit38_dochod_razem }, .CorrectionBox = cells::PIT38::kom_pit38_cel2,
          .Annexes = { annex(PITZG, QStringLiteral("zg38")), ordZu },
          .RootPrefixes = { QStringLiteral("etd"), QStringLiteral("zzu"), QStringLiteral("zg38"), QStringLiteral("xsi") },
          .NamespacePath = QStringLiteral("wzor/2017/12/18/4811/"), .CalcClass = QStringLiteral("TQvrCalcDataPIT38"),
          .Builder = QStringLiteral("TPit_38_XML") },
        { .Kind = PIT39, .DisplayName = QStringLiteral("PIT-39"), .TemplateCode = QStringLiteral("PIT39"), .Variant = 8,
          .AmountDueCell = cells::PIT39::kom_pit39_kwota_do_zaplaty, .PickedByName = true, .IncomePosition = 20,
          .CorrectionBox = cells::PIT39::kom_pit39_cel_2, .Annexes = { annex(PITZG, QStringLiteral("zg39")), ordZu },
          .RootPrefixes = { QStringLiteral("etd"), QStringLiteral("zzu"), QStringLiteral("zg39"), QStringLiteral("xsi") },
          .NamespacePath = QStringLiteral("wzor/2017/12/18/4810/"), .CalcClass = QStringLiteral("TQvrCalcDataPIT39"),
          .Builder = QStringLiteral("TPit_39_XML") },
        { .Kind = PIT28, .DisplayName = QStringLiteral("PIT-28"), .TemplateCode = QStringLiteral("PIT28"), .Variant = 20,
          .AmountDueCell = cells::PIT28::kom_pit28_kwota_do_zaplaty, .PickedByName = true, .IncomePosition = 45,
          .CorrectionBox = cells::PIT28::kom_pit28_cel_2,
          .Annexes = { pitO28, pitD, pit2K, annex(PIT28A, QStringLiteral("z28a")), annex(PIT28B, QStringLiteral("z28b")),
                       annex(SPRMT, QStringLiteral("czmt")), ordZu },
          .RootPrefixes = { QStringLiteral("etd"), QStringLiteral("xsi"), QStringLiteral("z28a"), QStringLiteral("z28b"),
                            QStringLiteral("z2k"), QStringLiteral("zd"), QStringLiteral("zo28"), QStringLiteral("czmt"),
                            QStringLiteral("zzu") },
          .NamespacePath = QStringLiteral("wzor/2017/12/18/4812/"), .CalcClass = QStringLiteral("TQvrCalcDataPIT28"),
          .Builder = QStringLiteral("TPit_28_XML") },
        { .Kind = PITB, .DisplayName = QStringLiteral("PIT/B"), .TemplateCode = QStringLiteral("PITB"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITB"), .Builder = QStringLiteral("TPit_B_XML") },
        { .Kind = PITD, .DisplayName = QStringLiteral("PIT/D"), .TemplateCode = QStringLiteral("PITD"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITD"), .Builder = QStringLiteral("TPit_D_XML") },
        { .Kind = PIT2K, .DisplayName = QStringLiteral("PIT-2K"), .TemplateCode = QStringLiteral("PIT2K"),
          .CalcClass = QStringLiteral("TQvrCalcDataPIT2K"), .Builder = QStringLiteral("TPit_2K_XML") },
        { .Kind = PITM, .DisplayName = QStringLiteral("PIT/M"), .TemplateCode = QStringLiteral("PITM"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITM"), .Builder = QStringLiteral("TPit_M_XML") },
        { .Kind = PITO, .DisplayName = QStringLiteral("PIT/O"), .TemplateCode = QStringLiteral("PITO"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITO"), .Builder = QStringLiteral("TPit_O_XML") },
        { .Kind = PITZG, .DisplayName = QStringLiteral("PIT/ZG"), .TemplateCode = QStringLiteral("PITZG"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITZG"), .Builder = QStringLiteral("TPit_ZG_XML") },
        { .Kind = PITZ, .DisplayName = QStringLiteral("PIT/Z"), .TemplateCode = QStringLiteral("PITZ"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITZ"), .Builder = QStringLiteral("TPit_Z_XML") },
        { .Kind = SSER, .DisplayName = QStringLiteral("SSE-R"), .TemplateCode = QStringLiteral("SSER"),
          .CalcClass = QStringLiteral("TQvrCalcDataSSER") },
        { .Kind = NIP1, .DisplayName = QStringLiteral("NIP-1"), .TemplateCode = QStringLiteral("NIP1"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIP1") },
        { .Kind = NIP3, .DisplayName = QStringLiteral("NIP-3"), .TemplateCode = QStringLiteral("NIP3"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIP3") },
        { .Kind = PIT28A, .DisplayName = QStringLiteral("PIT-28A"), .TemplateCode = QStringLiteral("PIT28A"),
          .CalcClass = QStringLiteral("TQvrCalcDataPIT28A"), .Builder = QStringLiteral("TPit_28A_XML") },
        { .Kind = PIT28B, .DisplayName = QStringLiteral("PIT-28B"), .TemplateCode = QStringLiteral("PIT28B"),
          .CalcClass = QStringLiteral("TQvrCalcDataPIT28B"), .Builder = QStringLiteral("TPit_28B_XML") },
        { .Kind = CFR1, .DisplayName = QStringLiteral("CFR-1"), .TemplateCode = QStringLiteral("CFR1"),
          .CalcClass = QStringLiteral("TQvrCalcDataCFR1") },
        { .Kind = NIPB, .DisplayName = QStringLiteral("NIP-B"), .TemplateCode = QStringLiteral("NIPB"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIPB") },
        { .Kind = NIPC, .DisplayName = QStringLiteral("NIP-C"), .TemplateCode = QStringLiteral("NIPC"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIPC") },
        { .Kind = NIP2, .DisplayName = QStringLiteral("NIP-2"), .TemplateCode = QStringLiteral("NIP2"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIP2") },
        { .Kind = NIP2A, .DisplayName = QStringLiteral("NIP-2/A"), .TemplateCode = QStringLiteral("NIP2A"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIP2A") },
        { .Kind = NIPD, .DisplayName = QStringLiteral("NIP-D"), .TemplateCode = QStringLiteral("NIPD"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIPD") },
        { .Kind = NIP7, .DisplayName = QStringLiteral("NIP-7"), .TemplateCode = QStringLiteral("NIP7"),
          .CalcClass = QStringLiteral("TQvrCalcDataNIP7") },
        { .Kind = ZAP3, .DisplayName = QStringLiteral("ZAP-3"), .TemplateCode = QStringLiteral("ZAP3"),
          .PickedByName = true, .RootPrefixes = { QStringLiteral("etd") },
          .NamespacePath = QStringLiteral("wzor/2018/02/15/5066/"), .CalcClass = QStringLiteral("TQvrCalcDataZAP3"),
          .Builder = QStringLiteral("TZap_3_XML") },
        { .Kind = ORDZU, .DisplayName = QStringLiteral("ORD-ZU"), .TemplateCode = QStringLiteral("ORDZU"),
          .CalcClass = QStringLiteral("TQvrCalcDataORDZU"), .Builder = QStringLiteral("TPit_ORDZU_XML") },
        // Carried as a template, but nothing to compute: no calculation class.
        { .Kind = PITUZ, .DisplayName = QStringLiteral("PIT/UZ"), .TemplateCode = QStringLiteral("PITUZ") },
        { .Kind = PIT11, .DisplayName = QStringLiteral("PIT-11"), .TemplateCode = QStringLiteral("PIT11"), .PickedByName = true,
          .Annexes = { ordZu }, .NamespacePath = QStringLiteral("wzor/2016/01/11/3066/"),
          .CalcClass = QStringLiteral("TQvrCalcDataPIT11"), .Builder = QStringLiteral("TPit_11_XML") },
        { .Kind = PIT40, .DisplayName = QStringLiteral("PIT-40"), .TemplateCode = QStringLiteral("PIT40"),
          .AmountDueCell = cells::PIT40::kom_pit40_do_zaplaty, .PickedByName = true, .Annexes = { ordZu },
          .NamespacePath = QStringLiteral("wzor/2016/01/07/3063/"),
          .CalcClass = QStringLiteral("TQvrCalcDataPIT40"), .Builder = QStringLiteral("TPit_40_XML") },
        { .Kind = PIT4R, .DisplayName = QStringLiteral("PIT-4R"), .TemplateCode = QStringLiteral("PIT4R"), .PickedByName = true,
          .Annexes = { ordZu }, .NamespacePath = QStringLiteral("wzor/2015/12/22/3031/"),
          .CalcClass = QStringLiteral("TQvrCalcDataPIT4R"), .Builder = QStringLiteral("TPit_4R_XML") },
        { .Kind = PIT8AR, .DisplayName = QStringLiteral("PIT-8AR"), .TemplateCode = QStringLiteral("PIT8AR"),
          .PickedByName = true, .Annexes = { ordZu }, .NamespacePath = QStringLiteral("wzor/2015/12/21/3014/"),
          .CalcClass = QStringLiteral("TQvrCalcDataPIT8AR"), .Builder = QStringLiteral("TPit_8AR_XML") },
        { .Kind = PITDS, .DisplayName = QStringLiteral("PIT/DS"), .TemplateCode = QStringLiteral("PITDS"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITDS"), .Builder = QStringLiteral("TPit_DS_XML") },
        { .Kind = PITBR, .DisplayName = QStringLiteral("PIT/BR"), .TemplateCode = QStringLiteral("PITBR"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITBR"), .Builder = QStringLiteral("TPit_BR_XML") },
        { .Kind = PITWZ, .DisplayName = QStringLiteral("PIT-WZ"), .TemplateCode = QStringLiteral("PITWZ"), .PickedByName = true,
          .CalcClass = QStringLiteral("TQvrCalcDataPITWZ") },
        { .Kind = PITWZO, .DisplayName = QStringLiteral("PIT-WZ/O"), .TemplateCode = QStringLiteral("PITWZO"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITWZO") },
        { .Kind = PITOP, .DisplayName = QStringLiteral("PIT-OP"), .TemplateCode = QStringLiteral("PITOP"), .PickedByName = true,
          .RootPrefixes = { QStringLiteral("etd") }, .NamespacePath = QStringLiteral("wzor/2017/03/07/4026/"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITOP"), .Builder = QStringLiteral("TPit_OP_XML") },
        { .Kind = IFT1, .DisplayName = QStringLiteral("IFT-1"), .TemplateCode = QStringLiteral("IFT1"), .PickedByName = true,
          .Annexes = { ordZu }, .NamespacePath = QStringLiteral("wzor/2016/01/20/3129/"),
          .CalcClass = QStringLiteral("TQvrCalcDataIFT1"), .Builder = QStringLiteral("TIFT_1_XML") },
        { .Kind = IFT1R, .DisplayName = QStringLiteral("IFT-1R"), .TemplateCode = QStringLiteral("IFT1R"), .PickedByName = true,
          .Annexes = { ordZu }, .NamespacePath = QStringLiteral("wzor/2016/01/20/3128/"),
          .CalcClass = QStringLiteral("TQvrCalcDataIFT1R"), .Builder = QStringLiteral("TIFT_1_XML") },
        { .Kind = PITTP, .DisplayName = QStringLiteral("PIT/TP"), .TemplateCode = QStringLiteral("PITTP"),
          .CalcClass = QStringLiteral("TQvrCalcDataPITTP"), .Builder = QStringLiteral("TPit_TP_XML") },
        { .Kind = SPRMT, .DisplayName = QStringLiteral("SPR/MT"), .TemplateCode = QStringLiteral("SPRMT"),
          .CalcClass = QStringLiteral("TQvrCalcDataSPRMT"), .Builder = QStringLiteral("TSpr_MT_XML") },
    } };
    // The transfer slip names the form as everything else does.
    for (TFormKindInfo& row : rows)
        row.SlipSymbol = row.DisplayName;
    // The filled array is returned by value into FormKindRows' static, where it stays for the rest
    // of the program.
    return rows;
}
#pragma GCC diagnostic pop

} // namespace

const std::array<TFormKindInfo, FormKindCount>& FormKindRows()
{
    // It is built on first use, and C++ initialises function-local statics once even when several
    // threads arrive together.
    static const std::array<TFormKindInfo, FormKindCount> rows = makeRows();
    return rows;
}

const TFormKindInfo& FormKindInfo(int kind)
{
    const auto& rows = FormKindRows();
    // Any value outside 0 to FormKindCount - 1, negative ones included, falls back to the None
    // row. That row has no calculation class and no annexes, so FormKindInfo(-1) leads
    // GetFormCalcClass to nullptr and FindAnnexKind to null.
    return kind >= 0 && kind < FormKindCount ? rows[size_t(kind)] : rows[FormKind::None];
}

// Only the main kind's own Annexes list is searched, and the first entry of the annex kind wins.
// The pointer points into the static table and stays valid for the whole run. It is null when the
// kind is not listed: FindAnnexKind(PIT37, PITB) is null because PIT-37 lists only PIT/O, PIT/D,
// PIT-2K and ORD-ZU.
const TAnnexKindInfo* FindAnnexKind(int mainKind, int annexKind)
{
    for (const TAnnexKindInfo& entry : FormKindInfo(mainKind).Annexes) {
        if (entry.Kind == annexKind)
            return &entry;
    }
    return nullptr;
}

// The table has three entries, and position 0 is an empty string.
const std::array<QString, 3> PersonRoleNames = {
    QString(), QStringLiteral("Podatnik"), QStringLiteral("Małżonek"),
};

const std::array<QString, 4> UsageNoticeSources = {
    QStringLiteral("pc_send"), QStringLiteral("pc_upo"), QStringLiteral("pc_print"), QStringLiteral("pc_pdf"),
};

const std::array<QString, 4> UsageEventNames = {
    QStringLiteral("wypelnienie_wysylka"), QStringLiteral("wypelnienie_upo"),
    QStringLiteral("wypelnienie_wydruk"), QStringLiteral("wypelnienie_pdf"),
};

const QStringList& IncomeFieldNumbers()
{
    // Entries are built once, in row order, as "DisplayName=Position" for each row with a positive
    // IncomePosition. From the table that gives six entries: "PIT-36=90", "PIT-36L=13",
    // "PIT-37=64", "PIT-38=24", "PIT-39=20" and "PIT-28=45".
    static const QStringList list = [] {
        QStringList lines;
        for (const TFormKindInfo& row : FormKindRows()) {
            if (row.IncomePosition > 0)
                lines << row.DisplayName + QLatin1Char('=') + QString::number(row.IncomePosition);
        }
        return lines;
    }();
    return list;
}

QString IncomeFieldNumber(const QString& formDisplayName)
{
    // The '=' is part of the prefix, so "PIT-36" matches "PIT-36=90" and not "PIT-36L=13".
    // IncomeFieldNumber("PIT-36") returns "90", and a name with no entry, such as "PIT-40",
    // returns an empty string.
    const QString prefix = formDisplayName + QLatin1Char('=');
    for (const QString& line : IncomeFieldNumbers())
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

TFormKind FormNameToKind(const QString& name)
{
    // Only rows marked PickedByName are indexed, and names must match exactly with letter case.
    // FormNameToKind("PIT-37") returns PIT37, while the annex name "PIT/D" returns None because
    // its row is not picked by name.
    static const QHash<QString, TFormKind> kinds = [] {
        QHash<QString, TFormKind> byName;
        for (const TFormKindInfo& row : FormKindRows()) {
            if (row.PickedByName)
                byName.insert(row.DisplayName, row.Kind);
        }
        return byName;
    }();
    return kinds.value(name, FormKind::None);
}

const std::vector<TEDeclarationPrefixInfo>& EDeclarationPrefixes()
{
    static const std::vector<TEDeclarationPrefixInfo> prefixes = [] {
        // Every path is this shared root with a dated schema directory appended. The list keeps
        // the order written here, and FormKindInfo rows name these prefixes in their RootPrefixes.
        const QString schemas = QStringLiteral("xml/schematy/dziedzinowe/mf/");
        return std::vector<TEDeclarationPrefixInfo> {
            { QStringLiteral("etd"), schemas + QStringLiteral("2016/01/25/eD/DefinicjeTypy/") },
            { QStringLiteral("zzu"), schemas + QStringLiteral("2016/02/05/eD/ORDZU/") },
            { QStringLiteral("z2k"), schemas + QStringLiteral("2016/06/13/eD/PIT2K/") },
            { QStringLiteral("zd"), schemas + QStringLiteral("2016/06/13/eD/PITD/") },
            { QStringLiteral("zo3x"), schemas + QStringLiteral("2016/06/13/eD/PITO3X/") },
            { QStringLiteral("zo28"), schemas + QStringLiteral("2016/06/13/eD/PITO28/") },
            { QStringLiteral("zb36"), schemas + QStringLiteral("2017/12/07/eD/PITB36/") },
            { QStringLiteral("zm"), schemas + QStringLiteral("2016/06/13/eD/PITM/") },
            { QStringLiteral("zg36"), schemas + QStringLiteral("2016/06/13/eD/PITZG36/") },
            { QStringLiteral("z36"), schemas + QStringLiteral("2016/06/13/eD/PITZ36/") },
            { QStringLiteral("ssr"), schemas + QStringLiteral("2016/04/21/eD/SSER/") },
            { QStringLiteral("czmt"), schemas + QStringLiteral("2016/04/21/eD/SPRMT/") },
            { QStringLiteral("zbr36"), schemas + QStringLiteral("2017/08/02/eD/PITBR36/") },
            { QStringLiteral("zds36"), schemas + QStringLiteral("2017/12/07/eD/PITDS36/") },
            { QStringLiteral("ztp36"), schemas + QStringLiteral("2017/12/07/eD/PITTP36/") },
            { QStringLiteral("z28a"), schemas + QStringLiteral("2017/12/06/eD/PIT28A/") },
            { QStringLiteral("z28b"), schemas + QStringLiteral("2016/06/13/eD/PIT28B/") },
            { QStringLiteral("zg38"), schemas + QStringLiteral("2017/12/07/eD/PITZGZ38/") },
            { QStringLiteral("zg39"), schemas + QStringLiteral("2017/12/07/eD/PITZGZ39/") },
            { QStringLiteral("zb36l"), schemas + QStringLiteral("2017/12/18/eD/PITB36L/") },
            { QStringLiteral("z36l"), schemas + QStringLiteral("2016/06/13/eD/PITZ36L/") },
            { QStringLiteral("zg36l"), schemas + QStringLiteral("2016/06/13/eD/PITZG36L/") },
            { QStringLiteral("zbr36l"), schemas + QStringLiteral("2017/08/02/eD/PITBR36L/") },
            { QStringLiteral("zds36l"), schemas + QStringLiteral("2017/12/18/eD/PITDS36L/") },
            { QStringLiteral("ztp36l"), schemas + QStringLiteral("2017/12/18/eD/PITTP36L/") },
        };
    }();
    return prefixes;
}

QString EDeclarationNamespacePath(const QString& prefix)
{
    // Built once from EDeclarationPrefixes; insert replaces an existing key, so a prefix listed
    // twice would map to its later path.
    static const QHash<QString, QString> paths = [] {
        QHash<QString, QString> byPrefix;
        for (const TEDeclarationPrefixInfo& entry : EDeclarationPrefixes())
            byPrefix.insert(entry.Prefix, entry.Path);
        return byPrefix;
    }();
    // An unknown prefix gives an empty QString. "zd" gives
    // "xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITD/", but "xsi", although it appears in several
    // rows' RootPrefixes, is not in the list and gives an empty string.
    return paths.value(prefix);
}
