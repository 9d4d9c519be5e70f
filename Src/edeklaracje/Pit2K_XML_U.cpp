/*
 * Builds the PIT-2K annex from the PIT2K cells: the taxpayer under Podmiot1, the spouse under
 * Podmiot2 when identified, the investment kind, amounts and years under PozycjeSzczegolowe, and a
 * fixed notice. The element names and decimals of the amounts and years come from the PIT2K cell
 * facts through fact rather than from literals, so they follow that table. GetFileName uses only
 * the taxpayer's names and no year.
 */
#include "Pit2K_XML_U.h"

#include "Cells_PIT2K.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT2K, TEDeklaracjaRole::Annex, TPit_2K_XML);

namespace {

using namespace cells::PIT2K;

// Gives the cell's entry in the PIT2K cell facts; Build takes choice numbers, decimals and element
// names from it.
const cells::TCellFact& fact(const cells::TCellName& cell) { return CellFact(cells::PIT2K::CellFacts(), cell); }

// The kinds of investment in the order in which the first ticked one wins.
constexpr cells::TCellName InvestmentKinds[] = { kom_pit2K_rodz_inwest_budowa, kom_pit2K_rodz_inwest_wniesienie,
                                                 kom_pit2K_rodz_inwest_zakup, kom_pit2K_rodz_inwest_nadbudowa };

} // namespace

void TPit_2K_XML::SetFormInfo()
{
    RootName = QStringLiteral("z2k:Zalacznik_PIT-2K");
    FormCode = QStringLiteral("PIT-2K");
    FormVariant = QStringLiteral("8");
    TaxCode = QStringLiteral("PIT");
    SchemaVersion = QStringLiteral("2-0E");
    ElementPrefix = QStringLiteral("z2k:");
}

void TPit_2K_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT-2K_") + CellText(kom_pit2K_imie_podatnik) + QLatin1Char('_')
        + CellText(kom_pit2K_nazwisko_podatnik);
}

void TPit_2K_XML::Build()
{
    TEDeklaracja::Build();

    XmlElement taxpayer = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("Podmiot1"));
    taxpayer.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    // The taxpayer's block is always written, whatever the cells hold.
    WritePersonIdentity(taxpayer, { CellText(kom_pit2K_NIP_PESEL_podatnik), CellText(kom_pit2K_imie_podatnik),
                                    CellText(kom_pit2K_nazwisko_podatnik), CellDate(kom_pit2K_data_ur_podatnik) });
    // Without the spouse's identifier the block would not be valid: it is
    // written only when the identifier and both names are there.
    if (!CellText(kom_pit2K_NIP_PESEL_malzonek).trimmed().isEmpty() && !CellText(kom_pit2K_imie_malzonek).isEmpty()
        && !CellText(kom_pit2K_nazwisko_malzonek).isEmpty()) {
        // Only the identifier is trimmed in the check, so a name made only of spaces still counts
        // as given.
        XmlElement spouse = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("Podmiot2"));
        spouse.setAttribute(QStringLiteral("rola"), QStringLiteral("Małżonek"));
        WritePersonIdentity(spouse, { CellText(kom_pit2K_NIP_PESEL_malzonek), CellText(kom_pit2K_imie_malzonek),
                                      CellText(kom_pit2K_nazwisko_malzonek), CellDate(kom_pit2K_data_ur_malzonek) });
    }

    XmlElement positions = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("PozycjeSzczegolowe"));
    // The four boxes share position 9, the question's number on the form; the
    // value is the first ticked box's choice number, 0 for none.
    QString kind = QStringLiteral("0");
    for (const cells::TCellName& box : InvestmentKinds)
        if (CellBool(box)) {
            kind = QString::number(fact(box).number);
            break;
        }
    // P_9 is set through SetNodeText rather than WriteIntNode, so the value goes in as the text
    // built above.
    SetNodeText(GetOrAddChild(positions, ElementPrefix + QStringLiteral("P_9")), kind);

    // amount writes a float with the decimals and the element name from its cell's fact; year
    // writes an integer under its fact's element name.
    auto amount = [&](const cells::TCellName& cell) {
        const cells::TCellFact& f = fact(cell);
        WriteDecimalNode(positions, ElementPrefix + PositionElement(f), f.decimals, CellFloat(cell));
    };
    auto year = [&](const cells::TCellName& cell) {
        WriteIntNode(positions, ElementPrefix + PositionElement(fact(cell)), CellInt(cell));
    };
    // The six values are written in this order, with the third amount after the three years.
    amount(kom_pit2K_kwota1);
    amount(kom_pit2K_kwota2);
    year(kom_pit2K_rok1);
    year(kom_pit2K_rok2);
    year(kom_pit2K_rok3);
    amount(kom_pit2K_kwota3);

    // The notice is fixed Polish text, set on the Pouczenie element as the last step of Build.
    SetNodeText(GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("Pouczenie")),
                QStringLiteral("Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie "
                               "grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."));
}
