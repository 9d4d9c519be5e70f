/*
 * Turns one PIT/ZG annex report into its XML document and is registered as the annex builder for
 * FormKind::PITZG. SetFormInfo takes the prefix from the main return. Build writes the person
 * (under a PIT-36 only) and the country in P_7, then the amounts that fit the parent kind. A
 * PIT-36 gets the six sources and their totals; a PIT-36L, PIT-38 or PIT-39 gets one
 * income-and-tax pair. Under any other parent, only P_7 is written.
 */
#include "PitZG_XML_U.h"

#include "Cells_PITZG.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITZG, TEDeklaracjaRole::Annex, TPit_ZG_XML);

namespace {

using namespace cells::PITZG;

// The income sources of a PIT-36, each a group of three amounts written
// whole when none of them is negative.
struct TSource {
    cells::TCellName art27ust8, art27ust9, tax;
};
// The six sources fill P_8..P_25 in this order: the first at P_8..P_10, the last at P_23..P_25.
constexpr TSource Sources[] = {
    { kom_pitZG_praca_art27_ust8, kom_pitZG_praca_art27_ust9, kom_pitZG_praca_podatek },
    { kom_pitZG_pozarolnicza_art27_ust8, kom_pitZG_pozarolnicza_art27_ust9, kom_pitZG_pozarolnicza_podatek },
    { kom_pitZG_osobista_art27_ust8, kom_pitZG_osobista_art27_ust9, kom_pitZG_osobista_podatek },
    { kom_pitZG_najem_art27_ust8, kom_pitZG_najem_art27_ust9, kom_pitZG_najem_podatek },
    { kom_pitZG_prawa_autorskie_art27_ust8, kom_pitZG_prawa_autorskie_art27_ust9, kom_pitZG_prawa_autorskie_podatek },
    { kom_pitZG_inne_art27_ust8, kom_pitZG_inne_art27_ust9, kom_pitZG_inne_podatek },
};

// The two amounts of a main return taxed at a flat rate and their first
// element number.
struct TFlatRate {
    TFormKind kind;
    cells::TCellName income, tax;
    int first;
};
// Each entry gives income then tax: PIT-36L at P_29/P_30, PIT-38 at P_31/P_32, PIT-39 at
// P_33/P_34.
constexpr TFlatRate FlatRates[] = {
    { FormKind::PIT36L, kom_pitZG_dochod_pit36l, kom_pitZG_podatek_pit36l, 29 },
    { FormKind::PIT38, kom_pitZG_dochod_pit38, kom_pitZG_podatek_pit38, 31 },
    { FormKind::PIT39, kom_pitZG_dochod_pit39, kom_pitZG_podatek_pit39, 33 },
};

} // namespace

void TPit_ZG_XML::SetFormInfo()
{
    FormCode = QStringLiteral("PIT/ZG");
    SystemCode = QStringLiteral("PIT/ZG");
    FormVariant = QStringLiteral("5");
    SchemaVersion = QStringLiteral("2-0E");
    // Each main return has a schema of its own for the annex.
    const QString prefix = AnnexPrefix(FormReport, FormKind::PITZG);
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_ZG");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_ZG_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_ZG_ZA_") + QString::number(CellInt(kom_pitZG_rok)) + QLatin1Char('_')
        + CellText(kom_pitZG_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitZG_nazwisko_podatnik);
}

void TPit_ZG_XML::Build()
{
    TEDeklaracja::Build();
    const QString& p = ElementPrefix;
    const TFormKind parent = AnnexParentKind(FormReport);

    // Only a PIT-36's annex names its person, straight under the subject.
    if (parent == FormKind::PIT36) {
        XmlElement subject = GetOrAddChild(RootElement, p + QStringLiteral("Podmiot1"));
        // The identity goes through WritePersonIdentity from a NIP-or-PESEL cell, not through
        // WriteAnnexSubjectByNip as in the PIT/TP and PIT/Z builders.
        WritePersonIdentity(subject, { CellText(kom_pitZG_NIP_PESEL_podatnik), CellText(kom_pitZG_imie_podatnik),
                                       CellText(kom_pitZG_nazwisko_podatnik), CellDate(kom_pitZG_data_ur_podatnik) });
    }

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    // Every amount is written with two decimals.
    auto amount = [&](int number, const QString& cell) {
        WriteDecimalNode(positions, p + QStringLiteral("P_%1").arg(number), 2, CellFloat(cell));
    };
    // The country by its code only.
    SetNodeText(GetOrAddChild(positions, p + QStringLiteral("P_7")), CellText(kom_pitZG_kod_kraju));

    if (parent == FormKind::PIT36) {
        int number = 8;
        for (const TSource& s : Sources) {
            // A source with any negative amount writes nothing, yet the number still advances by
            // three so later sources keep their positions.
            const bool written = CellFloat(s.art27ust8) >= 0 && CellFloat(s.art27ust9) >= 0 && CellFloat(s.tax) >= 0;
            if (written) {
                amount(number, s.art27ust8);
                amount(number + 1, s.art27ust9);
                amount(number + 2, s.tax);
            }
            number += 3;
        }
        // The totals P_26..P_28 are written even when a source was skipped.
        amount(26, kom_pitZG_razem_art27_ust8);
        amount(27, kom_pitZG_razem_art27_ust9);
        amount(28, kom_pitZG_razem_podatek);
    }
    // The kinds in the table differ, so at most one pair is written.
    for (const TFlatRate& f : FlatRates)
        if (parent == f.kind) {
            amount(f.first, f.income);
            amount(f.first + 1, f.tax);
        }
}
