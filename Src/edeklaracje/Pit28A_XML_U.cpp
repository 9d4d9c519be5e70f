/*
 * Builds the PIT-28/A annex document from the PIT28A cells. SetFormInfo sets the root name, the
 * codes, the variant, the schema version and the z28a: prefix. Build writes the activity's kind as
 * P_6, its place as P_7 when one is given, and then the revenue positions P_8 to P_22 from the
 * ActivityRevenue table, each with two decimals. GetFileName builds the file name from the year
 * and the taxpayer's names.
 */
#include "Pit28A_XML_U.h"

#include "Cells_PIT28A.h"
#include "EDeklaracjeFabryka_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT28A, TEDeklaracjaRole::Annex, TPit_28A_XML);

namespace {

using namespace cells::PIT28A;

// PIT-28/A: the revenue in one's own name at 3 %, 5.5 %, 8.5 %, 10 %, 17 % and
// 20 %, from rental at 8.5 %, from processed products at 2 %, and the revenue
// fixed by the tax office (art. 17) at each rate.
constexpr TPozycja ActivityRevenue[] = {
    { "z28a:P_8", kom_pit28A_3_wl, 2 },        { "z28a:P_9", kom_pit28A_55_wl, 2 },
    { "z28a:P_10", kom_pit28A_85_wl, 2 },      { "z28a:P_11", kom_pit28A_10_wl, 2 },
    { "z28a:P_12", kom_pit28A_17_wl, 2 },      { "z28a:P_13", kom_pit28A_20_wl, 2 },
    { "z28a:P_14", kom_pit28A_85_najem, 2 },   { "z28a:P_15", kom_pit28A_2_przetworzone, 2 },
    { "z28a:P_16", kom_pit28A_2_organ, 2 },    { "z28a:P_17", kom_pit28A_3_organ, 2 },
    { "z28a:P_18", kom_pit28A_55_organ, 2 },   { "z28a:P_19", kom_pit28A_85_organ, 2 },
    { "z28a:P_20", kom_pit28A_10_organ, 2 },   { "z28a:P_21", kom_pit28A_17_organ, 2 },
    { "z28a:P_22", kom_pit28A_20_organ, 2 },
};

} // namespace

void TPit_28A_XML::SetFormInfo()
{
    RootName = QStringLiteral("z28a:Zalacznik_PIT-28_A");
    SystemCode = QStringLiteral("PIT28A");
    FormCode = QStringLiteral("PIT-28/A");
    FormVariant = QStringLiteral("17");
    SchemaVersion = QStringLiteral("1-0E");
    ElementPrefix = QStringLiteral("z28a:");
}

void TPit_28A_XML::GetFileName(QString& name)
{
    // The result is PIT_28A_ZA_, the year number, an underscore, the first name, an underscore and
    // the surname; an empty name cell still leaves its underscore in place.
    name = QStringLiteral("PIT_28A_ZA_") + QString::number(CellInt(kom_pit28A_rok)) + QLatin1Char('_')
        + CellText(kom_pit28A_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit28A_nazwisko_podatnik);
}

void TPit_28A_XML::Build()
{
    TEDeklaracja::Build();
    XmlElement positions = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("PozycjeSzczegolowe"));
    WriteText(positions, QStringLiteral("z28a:P_6"), kom_pit28A_dzial_rodzaj, 240);
    // P_6 is always written, but P_7 is left out entirely when the place cell is empty.
    if (!CellText(kom_pit28A_dzial_miejsce).isEmpty())
        WriteText(positions, QStringLiteral("z28a:P_7"), kom_pit28A_dzial_miejsce, 240);
    WritePositions(positions, ActivityRevenue);
}
