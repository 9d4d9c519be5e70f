#include "PitM_XML_U.h"

#include "Cells_PITM.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITM, TEDeklaracjaRole::Annex, TPit_M_XML);

namespace {

using namespace cells::PITM;

// The cells of an income source are its stem with these endings (and "_2"
// behind them in the table of both parents); advances have no decimals.
struct TColumn {
    const char* ending;
    int decimals;
};
constexpr TColumn Pensions[] = { { "przychod", 2 }, { "dochod", 2 }, { "zaliczka", 0 } };
constexpr TColumn Source[] = { { "przychod", 2 }, { "koszt", 2 }, { "dochod", 2 }, { "strata", 2 }, { "zaliczka", 0 } };

} // namespace

void TPit_M_XML::SetFormInfo()
{
    FormCode = QStringLiteral("PIT/M");
    SystemCode = QStringLiteral("PIT/M");
    FormVariant = QStringLiteral("7");
    SchemaVersion = QStringLiteral("2-0E");
    const QString prefix = AnnexPrefix(FormReport, FormKind::PITM);
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_M");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_M_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_M_ZA_") + QString::number(CellInt(kom_pitM_rok)) + QLatin1Char('_')
        + CellText(kom_pitM_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitM_nazwisko_podatnik);
}

void TPit_M_XML::Build()
{
    TEDeklaracja::Build();
    const QString& p = ElementPrefix;

    XmlElement subject = GetOrAddChild(RootElement, p + QStringLiteral("Podmiot1"));
    WritePersonIdentity(subject, { CellText(kom_pitM_NIP_PESEL_podatnik), CellText(kom_pitM_imie_podatnik),
                                   CellText(kom_pitM_nazwisko_podatnik), CellDate(kom_pitM_data_ur_podatnik) });

    XmlElement positions = GetOrAddChild(RootElement, p + QStringLiteral("PozycjeSzczegolowe"));
    int number = 6;
    auto amount = [&](int n, const QString& cell, int decimals) {
        WriteDecimalNode(positions, p + QStringLiteral("P_%1").arg(n), decimals, CellFloat(cell));
    };
    // A source is written whole when its revenue, income and advance are
    // not negative; costs and losses are not tested.
    auto source = [&](const char* stem, std::span<const TColumn> columns, const QString& table) {
        auto cell = [&](const char* ending) {
            return QStringLiteral("kom_pitM_") + QLatin1String(stem) + QLatin1Char('_') + QLatin1String(ending) + table;
        };
        const bool written = CellFloat(cell("przychod")) >= 0 && CellFloat(cell("dochod")) >= 0
            && CellFloat(cell("zaliczka")) >= 0;
        for (const TColumn& c : columns) {
            if (written)
                amount(number, cell(c.ending), c.decimals);
            ++number;
        }
    };
    // Part B.1 (one parent) and part B.2 (both parents), each with its totals.
    for (const QString table : { QString(), QStringLiteral("_2") }) {
        source("renty", Pensions, table);
        source("najem", Source, table);
        source("prawa", Source, table);
        source("inne", Source, table);
        amount(number++, QStringLiteral("kom_pitM_suma_przychod") + table, 2);
        amount(number++, QStringLiteral("kom_pitM_suma_koszt") + table, 2);
        amount(number++, QStringLiteral("kom_pitM_suma_dochod") + table, 2);
        if (table.isEmpty())
            amount(number++, kom_pitM_suma_zaliczka, 0);
    }
    // The halves of both parents' totals stand beside the totals: P_50
    // before P_49.
    amount(50, kom_pitM_suma_dochod_2_pol, 2);
    amount(49, kom_pitM_suma_zaliczka_2, 0);
    amount(51, kom_pitM_suma_zaliczka_2_pol, 0);
    amount(52, kom_pitM_dochod, 2);
    amount(53, kom_pitM_zaliczka, 2);
}
