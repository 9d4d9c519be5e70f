/*
 * Writes the PIT/BR annex as an XML document, registered in the Annex role for its kind.
 * SetFormInfo takes this annex's namespace prefix from the report and, when one is given, derives
 * the root name and ElementPrefix from it. Build writes every element under that prefix. It writes
 * the subject only under a PIT-36 parent, then the yes/no choices, fifteen cost amounts, the
 * research kinds and up to three scientific-unit rows.
 */
#include "PitBR_XML_U.h"

#include "Cells_PITBR.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITBR, TEDeklaracjaRole::Annex, TPit_BR_XML);

namespace {

using namespace cells::PITBR;

// The qualified costs, P_8 to P_22 in this order.
constexpr cells::TCellName Costs[] = {
    kom_pitBR_koszty_kwa_26eust2pkt1,        kom_pitBR_koszty_kwa_26eus7pkt1,
    kom_pitBR_koszty_kwa_26eust2pkt2,        kom_pitBR_koszty_kwa_26eust2pkt3,
    kom_pitBR_koszty_kwa_26eust2pkt4,        kom_pitBR_koszty_kwa_26eust2pkt5,
    kom_pitBR_koszty_kwa_26eust7pkt1,        kom_pitBR_koszty_kwa_26eust3,
    kom_pitBR_koszty_kwa_razem,              kom_pitBR_koszty_kwa_do_odliczenia,
    kom_pitBR_koszty_kwa_lacznakwota,        kom_pitBR_koszty_kwa_26eust8,
    kom_pitBR_koszty_kwa_kwota_do_odliczenia, kom_pitBR_koszty_kwa_kwota_do_odliczenia_ograniczona,
    kom_pitBR_koszty_kwa_dozwrotu,
};

// The address of a scientific unit: the stem of its cells (the row number
// follows) and the element number within the row; each written when typed.
struct TUnitAddress {
    const char* stem;
    int element;
};
constexpr TUnitAddress UnitAddressBeforeTown[] = {
    { "kom_pitbr_wojew_jn_", 30 }, { "kom_pitbr_powiat_jn_", 31 }, { "kom_pitbr_gmina_jn_", 32 },
    { "kom_pitbr_ulica_jn_", 33 }, { "kom_pitbr_dom_jn_", 34 },    { "kom_pitbr_lokal_jn_", 35 },
};
constexpr TUnitAddress UnitAddressAfterTown[] = { { "kom_pitbr_kod_poczt_jn_", 37 }, { "kom_pitbr_poczta_jn_", 38 } };

} // namespace

void TPit_BR_XML::SetFormInfo()
{
    FormCode = QStringLiteral("PIT/BR");
    // The system code has no slash, unlike the form code.
    SystemCode = QStringLiteral("PITBR");
    FormVariant = QStringLiteral("2");
    SchemaVersion = QStringLiteral("1-0E");
    // With an empty prefix it returns here, leaving RootName and ElementPrefix as they were.
    const QString prefix = AnnexPrefix(FormReport, FormKind::PITBR);
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_BR");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_BR_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_BR_ZA_") + QString::number(CellInt(kom_pitBR_rok)) + QLatin1Char('_')
        + CellText(kom_pitBR_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitBR_nazwisko_podatnik);
}

void TPit_BR_XML::Build()
{
    TEDeklaracja::Build();
    // A reference, so every element below takes the prefix SetFormInfo left.
    const QString& p = ElementPrefix;
    // The subject, identified by NIP, is written only under a PIT-36 parent. Under any other
    // parent the annex starts with its positions.
    if (AnnexParentKind(FormReport) == FormKind::PIT36)
        WriteAnnexSubjectByNip(*this, RootElement, p,
                               { CellText(kom_pitBR_NIP_podatnik), CellText(kom_pitBR_imie_podatnik),
                                 CellText(kom_pitBR_nazwisko_podatnik), CellDate(kom_pitBR_data_ur_podatnik) });

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    auto element = [&](int n) { return p + QStringLiteral("P_%1").arg(n); };
    auto choice = [&](int n, const QString& text) { GetOrAddChild(positions, element(n)).setText(text); };
    // Every choice is written as "1" for yes or "2" for no.
    const QString yes = QStringLiteral("1");
    const QString no = QStringLiteral("2");

    // The "no" boxes are not read: anything but a ticked "yes" is "no".
    choice(7, CellBool(kom_pitbr_micro_1) ? yes : no);
    // The Costs cells fill P_8 onward in array order; fifteen cells end at P_22.
    int number = 8;
    for (const cells::TCellName& cell : Costs)
        WriteDecimalNode(positions, element(number++), 2, CellFloat(cell));
    const bool research = CellBool(kom_pitbr_badania_naukowe_1);
    choice(23, research ? yes : no);
    choice(24, CellBool(kom_pitbr_prace_rozwojowe_1) ? yes : no);
    // The kinds P_25 to P_27 are considered only when research is ticked. Only the ticked kinds
    // are written; for example, kinds 1 and 3 give P_25 and P_27.
    if (research) {
        const cells::TCellName kinds[] = { kom_pitbr_rodzaj_badan_1, kom_pitbr_rodzaj_badan_2, kom_pitbr_rodzaj_badan_3 };
        for (int i = 0; i < 3; ++i)
            if (CellBool(kinds[i]))
                choice(25 + i, yes);
    }

    // The scientific units whose name is typed, each a new row element.
    for (int r = 1; r <= 3; ++r) {
        // The row number is appended unpadded; row 2 reads "kom_pitbr_nazwa_jn_2".
        auto cell = [r](const char* stem) { return QLatin1String(stem) + QString::number(r); };
        const QString name = CellText(cell("kom_pitbr_nazwa_jn_"));
        // Rows with no name are skipped, so a name typed only in row 3 gives a single P_D element.
        if (name.isEmpty())
            continue;
        XmlElement row = GetOrAddChild(positions, p + QStringLiteral("P_D"), true);
        row.setAttribute(QStringLiteral("typ"), QStringLiteral("G"));
        auto put = [&](const QString& rowElement, const QString& text) {
            SetNodeText(GetOrAddChild(row, p + rowElement), text);
        };
        auto address = [&](const TUnitAddress& a) {
            const QString text = CellText(cell(a.stem));
            if (!text.isEmpty())
                put(QStringLiteral("P_D%1").arg(a.element), CleanText(text, 65));
        };
        // Elements go in number order: name, country code, P_D30 to P_D35, town, then P_D37 and
        // P_D38. Name, country and town are always written, and the other parts only when typed.
        // The name is cut to 240 characters and the address parts to 65; the town is not cleaned.
        put(QStringLiteral("P_D28"), CleanText(name, 240));
        put(QStringLiteral("P_D29A"), CountryCodeByName(CellText(cell("kom_pitbr_kraj_jn_"))));
        for (const TUnitAddress& a : UnitAddressBeforeTown)
            address(a);
        put(QStringLiteral("P_D36"), CellText(cell("kom_pitbr_miasto_jn_")));
        for (const TUnitAddress& a : UnitAddressAfterTown)
            address(a);
    }
}
