/*
 * Writes one PIT/B annex as XML. SetFormInfo takes the schema prefix from the main return, and
 * Build reads ElementPrefix, so Build relies on SetFormInfo having run first. After the shared
 * build, Build adds the annex person (only under a PIT-36) and then the detailed positions from
 * this annex's cells. Positions are named P_<n>: places of activity and statements take their
 * numbers from the tables below, while partnerships and totals get theirs from arithmetic in
 * Build. An empty place, an empty partnership or an unanswered statement leaves its own elements
 * out, but it never shifts the numbers of the others.
 */
#include "PitB_XML_U.h"

#include "Cells_PITB.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

// Registers this class as the annex document builder for the PIT/B form kind.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITB, TEDeklaracjaRole::Annex, TPit_B_XML);

namespace {

using namespace cells::PITB;

// A place of business activity: its kind and place decide whether it is
// written, its first element number is that of its kind.
struct TPlace {
    // The kind, REGON, place, revenue, costs and income cells of one place.
    cells::TCellName kind, regon, place, revenue, costs, income;
    // The element number of the kind. The other five follow at first+1 to first+5, so the first
    // place fills P_7 to P_12 and the second fills P_13 to P_18.
    int first;
};
constexpr TPlace Places[] = {
    { kom_pitB_dzial_1_rodzaj, kom_pitB_dzial_1_regon, kom_pitB_dzial_1_miejsce, kom_pitB_dzial_1_przychod,
      kom_pitB_dzial_1_koszt, kom_pitB_dzial_1_dochod, 7 },
    { kom_pitB_dzial2_rodzaj, kom_pitB_dzial2_regon, kom_pitB_dzial2_miejsce, kom_pitB_dzial_2_przychod,
      kom_pitB_dzial_2_koszt, kom_pitB_dzial_2_dochod, 13 },
};

// A statement answered by one of two boxes: "1" for the first, "2" for the
// second.
struct TStatement {
    int element;
    cells::TCellName yes, no;
};
// Numbered right after the totals P_52 to P_55.
constexpr TStatement Statements[] = {
    { 56, kom_pitB_oswiadczenie_1, kom_pitB_oswiadczenie_2 },
    { 57, kom_pitB_oswiadczenie_2d_1, kom_pitB_oswiadczenie_2d_2 },
    { 58, kom_pitB_oswiadczenie_2b_1, kom_pitB_oswiadczenie_2b_2 },
};

// Builds a partnership cell name from its number and ending: for example, k = 2 and "udzial" give
// "kom_pitB_spolka_2_udzial".
QString partnershipCell(int k, const char* rest) { return QStringLiteral("kom_pitB_spolka_%1_").arg(k) + QLatin1String(rest); }

} // namespace

void TPit_B_XML::SetFormInfo()
{
    FormCode = QStringLiteral("PIT/B");
    SystemCode = QStringLiteral("PIT/B");
    FormVariant = QStringLiteral("15");
    SchemaVersion = QStringLiteral("1-0E");
    // The main return decides the annex's schema, through its prefix.
    const QString prefix = AnnexPrefix(FormReport, FormKind::PITB);
    // Without a prefix, RootName and ElementPrefix keep whatever they held before.
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_B");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_B_XML::GetFileName(QString& name)
{
    // The name is "PIT_B_ZA_", then the year, the first name and the surname, joined by
    // underscores; the names are taken as they are.
    name = QStringLiteral("PIT_B_ZA_") + QString::number(CellInt(kom_pitB_rok)) + QLatin1Char('_')
        + CellText(kom_pitB_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitB_nazwisko_podatnik);
}

void TPit_B_XML::Build()
{
    // The shared build runs before any of the annex's own elements are added under RootElement.
    TEDeklaracja::Build();
    const QString& p = ElementPrefix;

    // The person of this annex, only under a PIT-36; the form asks for the
    // tax identifier.
    if (AnnexParentKind(FormReport) == FormKind::PIT36)
        WriteAnnexSubjectByNip(*this, RootElement, p,
                               { CellText(kom_pitB_NIP_podatnik), CellText(kom_pitB_imie_podatnik),
                                 CellText(kom_pitB_nazwisko_podatnik), CellDate(kom_pitB_data_ur_podatnik) });

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    auto element = [&](int number) { return p + QStringLiteral("P_%1").arg(number); };
    auto text = [&](int number, const QString& value) { SetNodeText(GetOrAddChild(positions, element(number)), value); };
    // Amounts default to two decimals; only the partnership share passes six.
    auto amount = [&](int number, const QString& cell, int decimals = 2) {
        WriteDecimalNode(positions, element(number), decimals, CellFloat(cell));
    };

    // P_3 takes the whole-number value of its cell on every annex.
    WriteIntNode(positions, element(3), CellInt(kom_pitB_ile_zalacznikow));

    for (const TPlace& place : Places) {
        // A place is written only when both its kind and its place are filled; the REGON alone is
        // optional.
        if (CellText(place.kind).isEmpty() || CellText(place.place).isEmpty())
            continue;
        text(place.first, CleanText(CellText(place.kind), 70));
        if (!CellText(place.regon).isEmpty())
            text(place.first + 1, CleanText(CellText(place.regon), 9));
        text(place.first + 2, CleanText(CellText(place.place), 70));
        // The three amounts are written for every place that passes the test above.
        amount(place.first + 3, place.revenue);
        amount(place.first + 4, place.costs);
        amount(place.first + 5, place.income);
    }

    // The partnerships keep their element numbers whichever of them are
    // written.
    for (int k = 1; k <= 3; ++k) {
        const QString name = CellText(partnershipCell(k, "nazwa"));
        const QString place = CellText(partnershipCell(k, "miejsce"));
        if (name.isEmpty() || place.isEmpty())
            continue;
        // Each partnership takes eleven elements: k = 1 starts at P_19, k = 2 at P_30 and k = 3 at
        // P_41, so the last one ends at P_51, just before the totals.
        const int first = 19 + 11 * (k - 1);
        text(first, CleanText(name, 70));
        amount(first + 1, partnershipCell(k, "udzial"), 6);
        const QString nip = CellText(partnershipCell(k, "nip"));
        // NIP and REGON are written without dashes, and only when they are filled.
        if (!nip.isEmpty())
            text(first + 2, StripDashes(nip));
        const QString regon = CellText(partnershipCell(k, "regon"));
        if (!regon.isEmpty())
            text(first + 3, StripDashes(regon));
        text(first + 4, CleanText(place, 70));
        // Revenue, cost and income, each as the partnership's figure and then the taxpayer's, fill
        // first+5 to first+10.
        const char* amounts[] = { "przychod", "przychod_podatnik", "koszt", "koszt_podatnik", "dochod", "dochod_podatnik" };
        for (int i = 0; i < 6; ++i)
            amount(first + 5 + i, partnershipCell(k, amounts[i]));
    }

    // The annex totals, P_52 to P_55, are written on every annex.
    amount(52, kom_pitB_przychod);
    amount(53, kom_pitB_koszt);
    amount(54, kom_pitB_dochod);
    amount(55, kom_pitB_strata);
    for (const TStatement& s : Statements) {
        // The first box wins when both are ticked; with neither ticked, the element is left out.
        if (CellBool(s.yes))
            text(s.element, QStringLiteral("1"));
        else if (CellBool(s.no))
            text(s.element, QStringLiteral("2"));
    }
}
