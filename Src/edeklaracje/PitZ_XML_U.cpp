/*
 * Turns one PIT/Z annex report into its XML document and is registered as the annex builder for
 * FormKind::PITZ. Build writes the subject only under a PIT-36, then the positions in rising
 * order. These are the rows of parts B and C, the exemption year and amount, three single amounts,
 * and the totals row. Each row is all-or-nothing: one negative cell drops the whole row.
 */
#include "PitZ_XML_U.h"

#include "Cells_PITZ.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

#include <vector>

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITZ, TEDeklaracjaRole::Annex, TPit_Z_XML);

namespace {

using namespace cells::PITZ;

// A row of the form: written whole when none of its amounts is negative.
// Part B stands only in the document of a PIT-36.
struct TRow {
    int first;
    std::vector<cells::TCellName> cells;
    bool partB;
};
// B1 takes P_6..P_9, B2 P_10..P_13, B3 P_14..P_17, B4 its five cells P_18..P_22, and C1
// P_23..P_26. The std::vector member keeps these tables const rather than constexpr.
const TRow RowsBeforeExemption[] = {
    { 6, { kom_pitZ_przych_b1, kom_pitZ_koszt_b1, kom_pitZ_dochod_b1, kom_pitZ_strata_b1 }, true },
    { 10, { kom_pitZ_przych_b2, kom_pitZ_koszt_b2, kom_pitZ_dochod_b2, kom_pitZ_strata_b2 }, true },
    { 14, { kom_pitZ_przych_b3, kom_pitZ_koszt_b3, kom_pitZ_dochod_b3, kom_pitZ_strata_b3 }, true },
    { 18, { kom_pitZ_przych_b4, kom_pitZ_koszt_b4, kom_pitZ_dochod_b4, kom_pitZ_strata_b4, kom_pitZ_dochod_zwoln_b4 }, true },
    { 23, { kom_pitZ_przych_c1, kom_pitZ_koszt_c1, kom_pitZ_dochod_c1, kom_pitZ_strata_c1 }, false },
};
// The totals take P_32..P_35 and are written after P_29..P_31.
const TRow TotalRow = {
    32, { kom_pitZ_przych_lacznie, kom_pitZ_koszt_lacznie, kom_pitZ_dochod_lacznie, kom_pitZ_strata_lacznie }, false
};

} // namespace

void TPit_Z_XML::SetFormInfo()
{
    FormCode = QStringLiteral("PIT/Z");
    SystemCode = QStringLiteral("PIT/Z");
    FormVariant = QStringLiteral("6");
    SchemaVersion = QStringLiteral("2-0E");
    const QString prefix = AnnexPrefix(FormReport, FormKind::PITZ);
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_Z");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_Z_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_Z_ZA_") + QString::number(CellInt(kom_pitZ_rok)) + QLatin1Char('_')
        + CellText(kom_pitZ_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitZ_nazwisko_podatnik);
}

void TPit_Z_XML::Build()
{
    TEDeklaracja::Build();
    const QString& p = ElementPrefix;
    const bool underPit36 = AnnexParentKind(FormReport) == FormKind::PIT36;
    if (underPit36)
        WriteAnnexSubjectByNip(*this, RootElement, p,
                               { CellText(kom_pitZ_NIP_podatnik), CellText(kom_pitZ_imie_podatnik),
                                 CellText(kom_pitZ_nazwisko_podatnik), CellDate(kom_pitZ_data_ur_podatnik) });

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    auto element = [&](int number) { return p + QStringLiteral("P_%1").arg(number); };
    auto row = [&](const TRow& r) {
        // Part B rows are dropped before any cell is read when the parent is not a PIT-36.
        if (r.partB && !underPit36)
            return;
        for (const cells::TCellName& cell : r.cells)
            if (CellFloat(cell) < 0)
                return;
        // Numbers run upward from r.first, one per cell; row B4, for example, writes P_18 through
        // P_22.
        int number = r.first;
        for (const cells::TCellName& cell : r.cells)
            WriteDecimalNode(positions, element(number++), 2, CellFloat(cell));
    };
    for (const TRow& r : RowsBeforeExemption)
        row(r);
    // The year of the exemption with its amount, only with a year.
    if (CellInt(kom_pitZ_rok_zwolnienia_art44_ust7a) > 0 && CellFloat(kom_pitZ_kwota_zwolnienia_art44_ust7a) >= 0) {
        WriteIntNode(positions, element(27), CellInt(kom_pitZ_rok_zwolnienia_art44_ust7a));
        WriteDecimalNode(positions, element(28), 2, CellFloat(kom_pitZ_kwota_zwolnienia_art44_ust7a));
    }
    // P_29..P_31 are written whatever their sign.
    WriteDecimalNode(positions, element(29), 2, CellFloat(kom_pitZ_strata));
    WriteDecimalNode(positions, element(30), 2, CellFloat(kom_pitZ_dochod_dolicz));
    WriteDecimalNode(positions, element(31), 2, CellFloat(kom_pitZ_dochod));
    row(TotalRow);
}
