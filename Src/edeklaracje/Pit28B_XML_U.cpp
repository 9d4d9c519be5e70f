/*
 * Builds the PIT-28/B annex from the PIT28B cells: the annex count in P_6, the 29 positions of the
 * first partnership, those of a second one when its data pass a check, and the taxpayer's totals
 * by rate. The Partnership table pairs each first-partnership cell with its second-partnership
 * counterpart. One loop writes both blocks and only switches the column and the starting number.
 * The decimals field also serves as a kind marker: the negative Name and Nip values send a row to
 * text or code writing instead of a decimal node. GetFileName takes the year and the taxpayer's
 * names.
 */
#include "Pit28B_XML_U.h"

#include "Cells_PIT28B.h"
#include "EDeklaracjeFabryka_U.h"

#include <iterator>

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT28B, TEDeklaracjaRole::Annex, TPit_28B_XML);

namespace {

using namespace cells::PIT28B;

// PIT-28/B: one partnership's 29 positions, the first partnership's from
// P_7, the second's from P_36. Decimals: Name and Nip are texts.
constexpr int Name = -10;
// Both markers are negative, so they cannot clash with a real count of decimals, which in this
// table is 2 or 6.
constexpr int Nip = -11;
// One line of the form for both partnerships: the cell for the first, the cell for the second, and
// either the decimals or a Name or Nip marker.
struct TPartnershipRow {
    cells::TCellName first;
    cells::TCellName second;
    int decimals;
};
constexpr TPartnershipRow Partnership[] = {
    { kom_pit28B_spolka_1_nazwa, kom_pit28B_spolka_2_nazwa, Name },
    { kom_pit28B_spolka_1_nip, kom_pit28B_spolka_2_nip, Nip },
    { kom_pit28B_spolka_1_udzial, kom_pit28B_spolka_2_udzial, 6 },
    { kom_pit28B_spolka_1_przychod, kom_pit28B_spolka_2_przychod, 2 },
    { kom_pit28B_spolka_1_przychod_3, kom_pit28B_spolka_2_przychod_3, 2 },
    { kom_pit28B_spolka_1_przychod_55, kom_pit28B_spolka_2_przychod_55, 2 },
    { kom_pit28B_spolka_1_przychod_85, kom_pit28B_spolka_2_przychod_85, 2 },
    { kom_pit28B_spolka_1_przychod_10, kom_pit28B_spolka_2_przychod_10, 2 },
    { kom_pit28B_spolka_1_przychod_17, kom_pit28B_spolka_2_przychod_17, 2 },
    { kom_pit28B_spolka_1_przychod_20, kom_pit28B_spolka_2_przychod_20, 2 },
    { kom_pit28B_spolka_1_przychod_art17_3, kom_pit28B_spolka_2_przychod_art17_3, 2 },
    { kom_pit28B_spolka_1_przychod_art17_55, kom_pit28B_spolka_2_przychod_art17_55, 2 },
    { kom_pit28B_spolka_1_przychod_art17_85, kom_pit28B_spolka_2_przychod_art17_85, 2 },
    { kom_pit28B_spolka_1_przychod_art17_10, kom_pit28B_spolka_2_przychod_art17_10, 2 },
    { kom_pit28B_spolka_1_przychod_art17_17, kom_pit28B_spolka_2_przychod_art17_17, 2 },
    { kom_pit28B_spolka_1_przychod_art17_20, kom_pit28B_spolka_2_przychod_art17_20, 2 },
    { kom_pit28B_spolka_1_przychod_podatnika, kom_pit28B_spolka_2_przychod_podatnika, 2 },
    { kom_pit28B_przychod_udzial_3_sp1, kom_pit28B_przychod_udzial_3_sp2, 2 },
    { kom_pit28B_przychod_udzial_55_sp1, kom_pit28B_przychod_udzial_55_sp2, 2 },
    { kom_pit28B_przychod_udzial_85_sp1, kom_pit28B_przychod_udzial_85_sp2, 2 },
    { kom_pit28B_przychod_udzial_10_sp1, kom_pit28B_przychod_udzial_10_sp2, 2 },
    { kom_pit28B_przychod_udzial_17_sp1, kom_pit28B_przychod_udzial_17_sp2, 2 },
    { kom_pit28B_przychod_udzial_20_sp1, kom_pit28B_przychod_udzial_20_sp2, 2 },
    { kom_pit28B_przychod_udzial_3_art17_sp1, kom_pit28B_przychod_udzial_3_art17_sp2, 2 },
    { kom_pit28B_przychod_udzial_55_art17_sp1, kom_pit28B_przychod_udzial_55_art17_sp2, 2 },
    { kom_pit28B_przychod_udzial_85_art17_sp1, kom_pit28B_przychod_udzial_85_art17_sp2, 2 },
    { kom_pit28B_przychod_udzial_10_art17_sp1, kom_pit28B_przychod_udzial_10_art17_sp2, 2 },
    { kom_pit28B_przychod_udzial_17_art17_sp1, kom_pit28B_przychod_udzial_17_art17_sp2, 2 },
    { kom_pit28B_przychod_udzial_20_art17_sp1, kom_pit28B_przychod_udzial_20_art17_sp2, 2 },
};
// The numbering in Build depends on this count: 29 rows put the first partnership at P_7 to P_35
// and the second at P_36 to P_64, ending just before the totals at P_65.
static_assert(std::size(Partnership) == 29);

// PIT-28/B: the taxpayer's revenue from partnerships by rate, then fixed by
// the tax office.
constexpr TPozycja PartnershipTotals[] = {
    { "z28b:P_65", kom_pit28B_przychod_razem_3, 2 },        { "z28b:P_66", kom_pit28B_przychod_razem_55, 2 },
    { "z28b:P_67", kom_pit28B_przychod_razem_85, 2 },       { "z28b:P_68", kom_pit28B_przychod_razem_10, 2 },
    { "z28b:P_69", kom_pit28B_przychod_razem_17, 2 },       { "z28b:P_70", kom_pit28B_przychod_razem_20, 2 },
    { "z28b:P_71", kom_pit28B_przychod_razem_art17_3, 2 },  { "z28b:P_72", kom_pit28B_przychod_razem_art17_55, 2 },
    { "z28b:P_73", kom_pit28B_przychod_razem_art17_85, 2 }, { "z28b:P_74", kom_pit28B_przychod_razem_art17_10, 2 },
    { "z28b:P_75", kom_pit28B_przychod_razem_art17_17, 2 }, { "z28b:P_76", kom_pit28B_przychod_razem_art17_20, 2 },
};

} // namespace

void TPit_28B_XML::SetFormInfo()
{
    RootName = QStringLiteral("z28b:Zalacznik_PIT-28_B");
    SystemCode = QStringLiteral("PIT28B");
    FormCode = QStringLiteral("PIT-28/B");
    FormVariant = QStringLiteral("14");
    SchemaVersion = QStringLiteral("1-0E");
    ElementPrefix = QStringLiteral("z28b:");
}

void TPit_28B_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_28B_ZA_") + QString::number(CellInt(kom_pit28B_rok)) + QLatin1Char('_')
        + CellText(kom_pit28B_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit28B_nazwisko_podatnik);
}

void TPit_28B_XML::Build()
{
    TEDeklaracja::Build();
    XmlElement positions = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("PozycjeSzczegolowe"));
    WriteIntNode(positions, QStringLiteral("z28b:P_6"), CellInt(kom_pit28B_liczba_zal));

    auto partnership = [&](bool second) {
        // number goes up once per row, so row i becomes P_(7+i) or P_(36+i); for example, the
        // share row, the third, becomes P_9 or P_38.
        int number = second ? 36 : 7;
        for (const TPartnershipRow& row : Partnership) {
            const QString element = QStringLiteral("z28b:P_") + QString::number(number++);
            const cells::TCellName& cell = second ? row.second : row.first;
            // A name row goes through WriteText with 240. A NIP row has its dashes stripped and is
            // written as a code. Every other row is read as a float and written with that row's
            // decimals.
            if (row.decimals == Name)
                WriteText(positions, element, cell, 240);
            else if (row.decimals == Nip)
                WriteCode(positions, element, StripDashes(CellText(cell)));
            else
                WriteDecimalNode(positions, element, row.decimals, CellFloat(cell));
        }
    };
    // The first partnership is written unconditionally, even when all its cells are empty.
    partnership(false);
    // The second partnership only when it is named, has a NIP and a share,
    // and no negative revenue.
    if (!CellText(kom_pit28B_spolka_2_nazwa).isEmpty() && !CellText(kom_pit28B_spolka_2_nip).isEmpty()
        && CellFloat(kom_pit28B_spolka_2_udzial) > 0 && CellFloat(kom_pit28B_spolka_2_przychod) >= 0
        && CellFloat(kom_pit28B_spolka_2_przychod_podatnika) >= 0)
        partnership(true);
    // The totals P_65 to P_76 follow the partnership blocks whether or not the second block was
    // written.
    WritePositions(positions, PartnershipTotals);
}
