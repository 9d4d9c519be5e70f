/*
 * Writes one PIT/DS annex as XML. SetFormInfo takes the schema prefix from the main return, and
 * Build, after the shared build, adds the person (only under a PIT-36) and the detailed positions.
 * Parts B and C are repeated row elements, with up to three rows each, built from column tables
 * whose cell names are a stem plus the row number. Totals and statements follow as plain P_<n>
 * elements. Build reads ElementPrefix, so it relies on SetFormInfo having run first.
 */
#include "PitDS_XML_U.h"

#include "Cells_PITDS.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

using zen::xml::XmlElement;

// Registers this class as the annex document builder for the PIT/DS form kind.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITDS, TEDeklaracjaRole::Annex, TPit_DS_XML);

namespace {

using namespace cells::PITDS;

// A column of a branch row: the stem of its cells (the row number follows),
// its element number and what it holds; the texts go out as typed.
enum class TColumnKind { Text, Size, Amount };
struct TColumn {
    const char* stem;
    int element;
    TColumnKind kind;
};
constexpr TColumnKind Text = TColumnKind::Text;
constexpr TColumnKind Size = TColumnKind::Size;
constexpr TColumnKind Amount = TColumnKind::Amount;
// The part B columns, P_B7 to P_B13. The first column, the address, decides whether a row is
// written.
constexpr TColumn AloneColumns[] = {
    { "kom_pitDS_adres_dspr_sam_", 7, Text },     { "kom_pitDS_rodzaj_dspr_sam_", 8, Text },
    { "kom_pitDS_numer_dspr_sam_", 9, Text },     { "kom_pitDS_rozmiar_dspr_sam_", 10, Size },
    { "kom_pitDS_przychod_dspr_sam_", 11, Amount },  { "kom_pitDS_koszt_dspr_sam_", 12, Amount },
    { "kom_pitDS_dochodstrata_dspr_sam_", 13, Amount },
};
// The part C columns, P_C14 to P_C24. The share is written with two decimals, like the other
// amounts.
constexpr TColumn JointColumns[] = {
    { "kom_pitDS_adres_dspr_spo_", 14, Text },         { "kom_pitDS_rodzaj_dspr_spo_", 15, Text },
    { "kom_pitDS_numer_dspr_spo_", 16, Text },         { "kom_pitDS_rozmiar_dspr_spo_", 17, Size },
    { "kom_pitDS_udzial_dspr_spo_", 18, Amount },         { "kom_pitDS_przychod_l_dspr_spo_", 19, Amount },
    { "kom_pitDS_przychod_p_dspr_spo_", 20, Amount },     { "kom_pitDS_koszt_l_dspr_spo_", 21, Amount },
    { "kom_pitDS_koszt_p_dspr_spo_", 22, Amount },        { "kom_pitDS_dochodstrata_l_dspr_spo_", 23, Amount },
    { "kom_pitDS_dochodstrata_p_dspr_spo_", 24, Amount },
};

struct TStatement {
    int element;
    cells::TCellName yes, no;
};
// Numbered after the totals P_25 to P_28.
constexpr TStatement Statements[] = {
    { 29, kom_pitds_oswiadczenie_aret25aust7_tak, kom_pitds_oswiadczenie_aret25aust7_nie },
    { 30, kom_pitds_dok_art25aust2d_tak, kom_pitds_dok_art25aust2d_nie },
    { 31, kom_pitds_dok_art25aust2b_tak, kom_pitds_dok_art25aust2b_nie },
};

} // namespace

void TPit_DS_XML::SetFormInfo()
{
    FormCode = QStringLiteral("PIT/DS");
    SystemCode = QStringLiteral("PIT/DS");
    FormVariant = QStringLiteral("2");
    SchemaVersion = QStringLiteral("1-0E");
    // With no prefix from the main return, RootName and ElementPrefix keep whatever they held
    // before.
    const QString prefix = AnnexPrefix(FormReport, FormKind::PITDS);
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_DS");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_DS_XML::GetFileName(QString& name)
{
    // The name is "PIT_DS_ZA_", then the year, the first name and the surname, joined by
    // underscores.
    name = QStringLiteral("PIT_DS_ZA_") + QString::number(CellInt(kom_pitDS_rok)) + QLatin1Char('_')
        + CellText(kom_pitDS_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitDS_nazwisko_podatnik);
}

void TPit_DS_XML::Build()
{
    TEDeklaracja::Build();
    const QString& p = ElementPrefix;
    if (AnnexParentKind(FormReport) == FormKind::PIT36)
        WriteAnnexSubjectByNip(*this, RootElement, p,
                               { CellText(kom_pitDS_NIP_podatnik), CellText(kom_pitDS_imie_podatnik),
                                 CellText(kom_pitDS_nazwisko_podatnik), CellDate(kom_pitDS_data_ur_podatnik) });

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    // The rows of this annex whose place is filled, each a new row element.
    auto rows = [&](const char* rowName, const char* letter, std::span<const TColumn> columns) {
        // Each part has three numbered rows, and the cell of a column in row r is its stem with r
        // behind it: for example, row 2's part B address is kom_pitDS_adres_dspr_sam_2.
        for (int r = 1; r <= 3; ++r) {
            auto cell = [r](const TColumn& c) { return QLatin1String(c.stem) + QString::number(r); };
            // A row whose first column is empty is skipped whole, but the later rows are still
            // checked.
            if (CellText(cell(columns.front())).isEmpty())
                continue;
            // Each written row gets its own P_B or P_C element, marked with typ="G".
            XmlElement row = GetOrAddChild(positions, p + QLatin1String(rowName), true);
            row.setAttribute(QStringLiteral("typ"), QStringLiteral("G"));
            for (const TColumn& c : columns) {
                // Element names join the part letter and the column number, for example P_B7 or
                // P_C18.
                const QString name = p + QStringLiteral("P_") + QLatin1String(letter) + QString::number(c.element);
                switch (c.kind) {
                case TColumnKind::Amount:
                    WriteDecimalNode(row, name, 2, CellFloat(cell(c)));
                    break;
                // qRound64 rounds to the nearest whole number: for example, 1200.6 is written as
                // "1201".
                case TColumnKind::Size:
                    // The whole number: the cell's display text groups the
                    // thousands ("1 200"), which the document's number type
                    // does not take.
                    SetNodeText(GetOrAddChild(row, name), QString::number(qRound64(CellFloat(cell(c)))));
                    break;
                case TColumnKind::Text:
                    // Text cells go out exactly as the cell shows them, with no length limit
                    // applied here.
                    SetNodeText(GetOrAddChild(row, name), CellText(cell(c)));
                    break;
                }
            }
        }
    };
    // All of part B's rows come before part C's in the document.
    rows("P_B", "B", AloneColumns);
    rows("P_C", "C", JointColumns);

    auto amount = [&](int n, const QString& cell) {
        WriteDecimalNode(positions, p + QStringLiteral("P_%1").arg(n), 2, CellFloat(cell));
    };
    // Total revenue and total costs are written on every annex.
    amount(25, kom_pitDS_przych_lacznie);
    amount(26, kom_pitDS_koszt_lacznie);
    // Either the loss or the income (equal amounts give the income).
    if (CellFloat(kom_pitDS_koszt_lacznie) > CellFloat(kom_pitDS_przych_lacznie))
        amount(28, kom_pitDS_strata_lacznie);
    else
        amount(27, kom_pitDS_dochod_lacznie);
    for (const TStatement& s : Statements) {
        const QString name = p + QStringLiteral("P_%1").arg(s.element);
        // The first box wins when both are ticked; with neither ticked, the element is left out.
        if (CellBool(s.yes))
            GetOrAddChild(positions, name).setText(QStringLiteral("1"));
        else if (CellBool(s.no))
            GetOrAddChild(positions, name).setText(QStringLiteral("2"));
    }
}
