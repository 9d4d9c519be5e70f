/*
 * Writes the PIT/D annex as XML with the fixed zd: prefix. It writes the taxpayer and, when
 * complete, the spouse as subjects, then three groups of amounts. Element names and decimals come
 * from each cell's facts in the PITD table, so the tables here only choose which cells go out and
 * in what order. Groups A and B are each written whole or not at all, depending on a sign test of
 * some of their amounts; the savings group is always written. Under a PIT-28 parent, every spouse
 * column is dropped.
 */
#include "PitD_XML_U.h"

#include "Cells_PITD.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

// Registers this class as the annex document builder for the PIT/D form kind.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITD, TEDeklaracjaRole::Annex, TPit_D_XML);

namespace {

using namespace cells::PITD;

// Looks up a cell's position number and decimals in the PIT/D facts table.
const cells::TCellFact& fact(const cells::TCellName& cell) { return CellFact(cells::PITD::CellFacts(), cell); }

// A position and whether the spouse's column it is: a PIT-28 has no spouse.
struct TPosition {
    cells::TCellName cell;
    bool spouse;
};

// Interest on a housing loan (group A).
constexpr cells::TCellName InterestTested[] = { kom_pitD_kwota_odsetek, kom_pitD_kwota_odsetek_pit28,
                                                kom_pitD_kwota_odsetek_pit36_37 };
// Written in this order only when no InterestTested amount is negative: for example, a PIT-28
// interest of -1 drops all seven positions.
constexpr TPosition Interest[] = {
    { kom_pitD_kwota_odsetek, false },
    { kom_pitD_kwota_odsetek_pit28, false },
    { kom_pitD_kwota_odsetek_pit36_37, false },
    { kom_pitD_odliczenie_przychodu_podatnik_pit28, false },
    { kom_pitD_odliczenie_przychodu_malzonek_pit28, true },
    { kom_pitD_odliczenie_przychodu_podatnik_pit36_37, false },
    { kom_pitD_odliczenie_przychodu_malzonek_pit36_37, true },
};

// Acquired rights (group B); its first position is the kind of the right.
constexpr cells::TCellName RightsTested[] = { kom_pitD_prawa_nabyte_kwota1, kom_pitD_prawa_nabyte_kwota2,
                                              kom_pitD_ogolem_odliczenia, kom_pitD_ogolem_odliczenia_pit28,
                                              kom_pitD_ogolem_odliczenia_pit36_37 };
// Written after the right's kind, and only when that kind is filled and no RightsTested amount is
// negative.
constexpr TPosition Rights[] = {
    { kom_pitD_prawa_nabyte_kwota1, false },
    { kom_pitD_prawa_nabyte_kwota2, false },
    { kom_pitD_ogolem_odliczenia, false },
    { kom_pitD_ogolem_odliczenia_pit28, false },
    { kom_pitD_ogolem_odliczenia_pit36_37, false },
    { kom_pitD_odliczenie_przychodu_podatnik_pit28_1, false },
    { kom_pitD_odliczenie_przychodu_malzonek_pit28_1, true },
    { kom_pitD_odliczenie_przychodu_podatnik_pit36_37_1, false },
    { kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1, true },
};

// Savings and the deductions from tax, always written.
constexpr TPosition Savings[] = {
    { kom_pitD_oszczednosci_kwota, false },
    { kom_pitD_odliczenia_lata_ub, false },
    { kom_pitD_razem_odliczenia_od_podatku, false },
    { kom_pitD_razem_odliczenia_od_podatku_pit28, false },
    { kom_pitD_razem_odliczenia_od_podatku_pit36_37, false },
    { kom_pitD_odliczenie_podatku_podatnik_pit28, false },
    { kom_pitD_odliczenie_podatku_malzonek_pit28, true },
    { kom_pitD_odliczenie_podatku_podatnik_pit36_37, false },
    { kom_pitD_odliczenie_podatku_malzonek_pit36_37, true },
};

} // namespace

void TPit_D_XML::SetFormInfo()
{
    // The prefix is fixed here, not taken from the main return as in the PIT/B and PIT/DS annexes.
    RootName = QStringLiteral("zd:Zalacznik_PIT_D");
    FormCode = QStringLiteral("PIT/D");
    FormVariant = QStringLiteral("26");
    TaxCode = QStringLiteral("PIT");
    SchemaVersion = QStringLiteral("1-0E");
    ElementPrefix = QStringLiteral("zd:");
}

void TPit_D_XML::GetFileName(QString& name)
{
    // The name is "PIT_D_ZA_", then the year, the first name and the surname, joined by
    // underscores.
    name = QStringLiteral("PIT_D_ZA_") + QString::number(CellInt(kom_pitD_rok)) + QLatin1Char('_')
        + CellText(kom_pitD_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitD_nazwisko_podatnik);
}

void TPit_D_XML::Build()
{
    TEDeklaracja::Build();

    // The taxpayer always gets Podmiot1 with the role attribute, whatever the cells hold.
    XmlElement taxpayer = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("Podmiot1"));
    taxpayer.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    WritePersonIdentity(taxpayer, { CellText(kom_pitD_NIP_PESEL_podatnik), CellText(kom_pitD_imie_podatnik),
                                    CellText(kom_pitD_nazwisko_podatnik), CellDate(kom_pitD_data_ur_podatnik) });
    // Without the spouse's identifier the block would not be valid: it is
    // written only when the identifier and both names are there.
    if (!CellText(kom_pitD_NIP_PESEL_malzonek).trimmed().isEmpty() && !CellText(kom_pitD_imie_malzonek).isEmpty()
        && !CellText(kom_pitD_nazwisko_malzonek).isEmpty()) {
        // Only the identifier is trimmed before the test, so an identifier of blanks counts as
        // missing; the names are tested as they are.
        XmlElement spouse = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("Podmiot2"));
        spouse.setAttribute(QStringLiteral("rola"), QStringLiteral("Małżonek"));
        WritePersonIdentity(spouse, { CellText(kom_pitD_NIP_PESEL_malzonek), CellText(kom_pitD_imie_malzonek),
                                      CellText(kom_pitD_nazwisko_malzonek), CellDate(kom_pitD_data_ur_malzonek) });
    }

    XmlElement positions = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("PozycjeSzczegolowe"));
    // A PIT-28 has no spouse: the spouse's columns stay out under it.
    const TQvrReport* parent = FormReport->ParentReport;
    // The parent is recognised by comparing its report name with the PIT-28 display name; with no
    // parent, this is false.
    const bool underPit28 = parent && parent->ReportName == FormDisplayNames[FormKind::PIT28];
    auto write = [&](std::span<const TPosition> rows) {
        for (const TPosition& row : rows) {
            if (row.spouse && underPit28)
                continue;
            const cells::TCellFact& f = fact(row.cell);
            // Each cell goes to its own fact's element, with that fact's decimals.
            WriteDecimalNode(positions, ElementPrefix + PositionElement(f), f.decimals, CellFloat(row.cell));
        }
    };
    // A group is written whole when none of its tested amounts is negative.
    auto nonNegative = [this](std::span<const cells::TCellName> tested) {
        // Zero passes the test; a single negative tested amount blocks the whole group.
        return std::all_of(tested.begin(), tested.end(), [this](const cells::TCellName& c) { return CellFloat(c) >= 0; });
    };

    if (nonNegative(InterestTested))
        write(Interest);
    const QString rightKind = CellText(kom_pitD_prawa_nabyte_rodzaj);
    // The right's kind, cut by CleanText to 70, goes before the group's amounts.
    if (!rightKind.isEmpty() && nonNegative(RightsTested)) {
        SetNodeText(GetOrAddChild(positions, ElementPrefix + PositionElement(fact(kom_pitD_prawa_nabyte_rodzaj))),
                    CleanText(rightKind, 70));
        write(Rights);
    }
    // The savings group is written under every parent, with no sign test.
    write(Savings);
}
