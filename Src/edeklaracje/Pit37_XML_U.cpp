/*
 * Turns the cells of a filled PIT-37 form into its e-declaration XML document, then stores a few
 * of its values. Build runs the base build and declares the root namespaces. It then writes the
 * header, the taxpayer and, when identified, the spouse, followed by the detailed positions, the
 * statement and instruction flags and the annexes. Last, it saves identity and 1 % values to the
 * store. The tables in the anonymous namespace drive WritePositions. IncomeRows gives each amount
 * row a block letter, and RevenueBlocks and NonNegativeBlocks decide per letter whether that
 * block's rows appear. Element names and decimals come from each cell's facts through fact().
 */
#include "Pit37_XML_U.h"

#include "Cells_PIT37.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

// Ties this class to FormKind::PIT37 in the main-return role of the e-declaration builders.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT37, TEDeklaracjaRole::MainReturn, TPit_37_XML);

namespace {

using namespace cells::PIT37;

// The facts of a cell of the form: its position number and decimals.
const cells::TCellFact& fact(const cells::TCellName& cell) { return CellFact(cells::PIT37::CellFacts(), cell); }

// An amount position and the block that decides whether it is written (' '
// for always); its element and decimals come from the cell's facts.
struct TAmountRow {
    // The cell whose facts give the row's element name and decimals in WritePositions' amount
    // lambda.
    cells::TCellName cell;
    // A key into the blocks hash built in WritePositions. Every letter used in IncomeRows is set
    // there by RevenueBlocks or NonNegativeBlocks. A letter set by neither would read false from
    // QHash::value, and its rows would silently be dropped.
    char block;
};

// The positions of the income tables and of the tax computation, in document
// order (not always the numeric order).
constexpr TAmountRow IncomeRows[] = {
    { kom_pit37_doch_przych_praca, 'A' }, { kom_pit37_doch_koszt_praca, 'A' },
    { kom_pit37_praca_dochod_podatnik, 'A' }, { kom_pit37_praca_strata_podatnik, 'A' },
    { kom_pit37_doch_zaliczka_praca, 'A' }, { kom_pit37_doch_przych_praca_art22_ust9, 'A' },
    { kom_pit37_doch_koszt_praca_art22_ust9, 'A' }, { kom_pit37_doch_przych_emerytury, 'B' },
    { kom_pit37_emerytura_dochod_podatnik, 'B' }, { kom_pit37_doch_zaliczka_emerytury, 'B' },
    { kom_pit37_doch_przych_dzielo, 'C' }, { kom_pit37_doch_koszt_dzielo, 'C' },
    { kom_pit37_dzialalnosc_dochod_podatnik, 'C' }, { kom_pit37_dzialalnosc_strata_podatnik, 'C' },
    { kom_pit37_doch_zaliczka_dzielo, 'C' }, { kom_pit37_doch_przych_prawa, 'D' }, { kom_pit37_doch_koszt_prawa, 'D' },
    { kom_pit37_prawa_dochod_podatnik, 'D' }, { kom_pit37_prawa_strata_podatnik, 'D' },
    { kom_pit37_doch_zaliczka_prawa, 'D' }, { kom_pit37_doch_przych_prawa_art22_ust9, 'D' },
    { kom_pit37_doch_koszt_prawa_art22_ust9, 'D' }, { kom_pit37_doch_przych_inne, 'E' },
    { kom_pit37_doch_koszt_inne, 'E' }, { kom_pit37_inne_dochod_podatnik, 'E' },
    { kom_pit37_inne_strata_podatnik, 'E' }, { kom_pit37_doch_zaliczka_inne, 'E' },
    { kom_pit37_razem_przy_podatnik, 'F' }, { kom_pit37_razem_koszt_podatnik, 'F' },
    { kom_pit37_razem_dochod_podatnik, 'F' }, { kom_pit37_razem_zaliczka_podatnik, 'F' },
    { kom_pit37_doch_przych_praca_malz, 'G' }, { kom_pit37_doch_koszt_praca_malz, 'G' },
    { kom_pit37_praca_dochod_malzonek, 'G' }, { kom_pit37_praca_strata_malzonek, 'G' },
    { kom_pit37_doch_zaliczka_praca_malz, 'G' }, { kom_pit37_doch_przych_praca_art22_ust9_malz, 'G' },
    { kom_pit37_doch_koszt_praca_art22_ust9_malz, 'G' }, { kom_pit37_doch_przych_emerytury_malz, 'H' },
    { kom_pit37_emerytura_dochod_malzonek, 'H' }, { kom_pit37_doch_zaliczka_emerytury_malz, 'H' },
    { kom_pit37_doch_przych_dzielo_malz, 'I' }, { kom_pit37_doch_koszt_dzielo_malz, 'I' },
    { kom_pit37_dzialalnosc_dochod_malzonek, 'I' }, { kom_pit37_dzialalnosc_strata_malzonek, 'I' },
    { kom_pit37_doch_zaliczka_dzielo_malz, 'I' }, { kom_pit37_doch_przych_prawa_malz, 'J' },
    { kom_pit37_doch_koszt_prawa_malz, 'J' }, { kom_pit37_prawa_dochod_malzonek, 'J' },
    { kom_pit37_prawa_strata_malzonek, 'J' }, { kom_pit37_doch_zaliczka_prawa_malz, 'J' },
    { kom_pit37_doch_przych_prawa_art22_ust9_malz, 'J' }, { kom_pit37_doch_koszt_prawa_art22_ust9_malz, 'J' },
    { kom_pit37_doch_przych_inne_malz, 'K' }, { kom_pit37_doch_koszt_inne_malz, 'K' },
    { kom_pit37_inne_dochod_malzonek, 'K' }, { kom_pit37_inne_strata_malzonek, 'K' },
    { kom_pit37_doch_zaliczka_inne_malz, 'K' }, { kom_pit37_razem_przy_malzonek, 'L' },
    { kom_pit37_razem_koszt_malzonek, 'L' }, { kom_pit37_razem_dochod_malzonek, 'L' },
    { kom_pit37_razem_zaliczka_malzonek, 'L' }, { kom_pit37_ub_spol, ' ' }, { kom_pit37_ub_spol_wtym, ' ' },
    { kom_pit37_ub_spol_malz, ' ' }, { kom_pit37_ub_spol_wtym_malz, ' ' },
    { kom_pit37_dochod_po_odl_spolecz_podatnik, ' ' }, { kom_pit37_dochod_po_odl_spolecz_malzonek, ' ' },
    { kom_pit37_odliczenia_czescb_pito_podatnik, ' ' }, { kom_pit37_odliczenia_czescb_pito_malzonek, ' ' },
    { kom_pit37_ulga_odsetkowa_pitd, ' ' }, { kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid, 'M' },
    { kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym, 'M' },
    { kom_pit37_wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych, 'M' },
    { kom_pit37_dochod_po_odliczeniach, ' ' }, { kom_pit37_podstawa_obl_podatku, ' ' },
    { kom_pit37_obliczenie_podatku, ' ' }, { kom_pit37_doliczenie_do_podatku, ' ' },
    { kom_pit37_podatek_po_doliczeniach, ' ' }, { kom_pit37_ub_zdr, ' ' }, { kom_pit37_ub_zdr_wtym, ' ' },
    { kom_pit37_ub_zdr_malz, ' ' }, { kom_pit37_ub_zdr_wtym_malz, ' ' },
    { kom_pit37_odliczenia_czescc_pito_podatnik, ' ' }, { kom_pit37_odliczenia_czescc_pito_malzonek, ' ' },
    { kom_pit37_podatek_po_odliczeniach, ' ' }, { kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd, 'N' },
    { kom_pit37_ulgi_ieszkaniowe, 'N' }, { kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych, 'N' },
    { kom_pit37_podatek_nalezny, ' ' }, { kom_pit37_suma_zaliczek, ' ' },
};

// The refund positions, always written, in document order.
constexpr cells::TCellName RefundRows[] = {
    kom_pit37_skladki_na_ub_sp_i_zdr,      kom_pit37_roznica_miedzy_kwota_przyslugujaca,
    kom_pit37_skladki_na_ub_sp_i_zdr_malz, kom_pit37_roznica_miedzy_kwota_przyslugujaca_malz,
    kom_pit37_przyslugujaca_kwota_roznicy, kom_pit37_laczna_kwota_zwrotu,
    kom_pit37_informacja_dochod_art45_ust3c,
};

// A block of three cells that is written only when none of them is negative.
struct TBlock {
    // The letter whose flag in WritePositions' blocks hash this entry sets.
    char block;
    // Only these three cells are checked. The block's other rows, such as costs or loss, may be
    // negative without dropping it.
    cells::TCellName cells[3];
};
// A block is kept only when all three cells are at least zero. For example, 0, 0, 0 is kept, while
// 10, -1, 5 drops every IncomeRows entry with that letter.
constexpr TBlock NonNegativeBlocks[] = {
    { 'B', { kom_pit37_doch_przych_emerytury, kom_pit37_emerytura_dochod_podatnik, kom_pit37_doch_zaliczka_emerytury } },
    { 'C', { kom_pit37_doch_przych_dzielo, kom_pit37_dzialalnosc_dochod_podatnik, kom_pit37_doch_zaliczka_dzielo } },
    { 'E', { kom_pit37_doch_przych_inne, kom_pit37_inne_dochod_podatnik, kom_pit37_doch_zaliczka_inne } },
    { 'F', { kom_pit37_razem_przy_podatnik, kom_pit37_razem_dochod_podatnik, kom_pit37_razem_zaliczka_podatnik } },
    { 'H', { kom_pit37_doch_przych_emerytury_malz, kom_pit37_emerytura_dochod_malzonek, kom_pit37_doch_zaliczka_emerytury_malz } },
    { 'I', { kom_pit37_doch_przych_dzielo_malz, kom_pit37_dzialalnosc_dochod_malzonek, kom_pit37_doch_zaliczka_dzielo_malz } },
    { 'K', { kom_pit37_doch_przych_inne_malz, kom_pit37_inne_dochod_malzonek, kom_pit37_doch_zaliczka_inne_malz } },
    { 'L', { kom_pit37_razem_przy_malzonek, kom_pit37_razem_dochod_malzonek, kom_pit37_razem_zaliczka_malzonek } },
    { 'M', { kom_pit37_doliczneia_od_dochodu_wydatkow_mieszkaniowych_pid,
             kom_pit37_wydatki_mieszkoaniowe_do_odliczenia_w_roku_podatkowym,
             kom_pit37_wydatki_mieszkaniowe_do_odliczenia_w_latach_nastepnych } },
    { 'N', { kom_pit37_odliczenia_od_podatku_wydatkow_mieszkaniowych_pitd, kom_pit37_ulgi_ieszkaniowe,
             kom_pit37_ulgi_mieszkaniowe_do_odliczenia_w_latach_nastepnych } },
};

// The blocks with two revenue cells (either may be negative alone), an income
// cell and an advance cell.
struct TRevenueBlock {
    // The letter whose flag in WritePositions' blocks hash this entry sets.
    char block;
    // Makes the block fail only together with revenueArt22. Revenue -100 with revenueArt22 50
    // still keeps the block, but -100 with -50 drops it.
    cells::TCellName revenue;
    cells::TCellName revenueArt22;
    // Any negative value here drops the block, whatever the revenue cells hold.
    cells::TCellName income;
    // Any negative value here drops the block, whatever the revenue cells hold.
    cells::TCellName advance;
};
constexpr TRevenueBlock RevenueBlocks[] = {
    { 'A', kom_pit37_doch_przych_praca, kom_pit37_doch_przych_praca_art22_ust9, kom_pit37_praca_dochod_podatnik,
      kom_pit37_doch_zaliczka_praca },
    { 'D', kom_pit37_doch_przych_prawa, kom_pit37_doch_przych_prawa_art22_ust9, kom_pit37_prawa_dochod_podatnik,
      kom_pit37_doch_zaliczka_prawa },
    { 'G', kom_pit37_doch_przych_praca_malz, kom_pit37_doch_przych_praca_art22_ust9_malz,
      kom_pit37_praca_dochod_malzonek, kom_pit37_doch_zaliczka_praca_malz },
    { 'J', kom_pit37_doch_przych_prawa_malz, kom_pit37_doch_przych_prawa_art22_ust9_malz,
      kom_pit37_prawa_dochod_malzonek, kom_pit37_doch_zaliczka_prawa_malz },
};

// The cells of one person's identification and address blocks.
struct TPersonCells {
    // Identification cells, passed in this order to WritePersonIdentity together with the birth
    // date.
    cells::TCellName id, firstName, surname, birthDate;
    // Address cells, copied one by one into a TAdresDane in WritePerson.
    cells::TCellName country, province, county, commune, street, house, flat, town, postalCode, postOffice;
};
// Aggregate initialisation is positional, so these cells must follow the field order of
// TPersonCells exactly; a swap would put, say, a county into the commune.
constexpr TPersonCells Taxpayer = {
    kom_pit37_NIP_PESEL_podatnik, kom_pit37_imie_podatnik, kom_pit37_nazwisko_podatnik, kom_pit37_data_ur_podatnik,
    kom_pit37_kraj_podatnik,      kom_pit37_wojew_podatnik, kom_pit37_powiat_podatnik, kom_pit37_gmina_podatnik,
    kom_pit37_ulica_podatnik,     kom_pit37_dom_podatnik,   kom_pit37_lokal_podatnik,  kom_pit37_miasto_podatnik,
    kom_pit37_kod_poczt_podatnik, kom_pit37_poczta_podatnik,
};
// Must follow the same field order as TPersonCells and Taxpayer. Build reads the spouse's id and
// name cells directly to decide whether Podmiot2 is written.
constexpr TPersonCells Spouse = {
    kom_pit37_NIP_PESEL_malzonek, kom_pit37_imie_malzonek, kom_pit37_nazwisko_malzonek, kom_pit37_data_ur_malzonek,
    kom_pit37_kraj_malzonek,      kom_pit37_wojew_malzonek, kom_pit37_powiat_malzonek, kom_pit37_gmina_malzonek,
    kom_pit37_ulica_malzonek,     kom_pit37_dom_malzonek,   kom_pit37_lokal_malzonek,  kom_pit37_miasto_malzonek,
    kom_pit37_kod_poczt_malzonek, kom_pit37_poczta_malzonek,
};

} // namespace

// Plain concatenation with no separator added. Build also appends "schemat.xsd" to the result for
// the schema location.
QString TPit_37_XML::FormNamespace(const QString& templateRepositoryAddress)
{
    return templateRepositoryAddress + FormKindInfo(FormKind::PIT37).NamespacePath;
}

// Fixed identity strings of the form. Build stores the form code "PIT-37" again on its own, so a
// change to the code must be made in both places.
void TPit_37_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-37");
    FormVariant = QStringLiteral("24");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

// The year number, first name and surname are joined with underscores exactly as the cells hold
// them. No trimming or cleaning is done, so spaces in a name end up in the file name.
void TPit_37_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_37_ZA_") + QString::number(CellInt(kom_pit37_rok)) + QLatin1Char('_')
        + CellText(kom_pit37_imie_podatnik) + QLatin1Char('_') + CellText(kom_pit37_nazwisko_podatnik);
}

void TPit_37_XML::Build()
{
    // The base build runs first, so RootElement and HeaderElement exist before anything below adds
    // to them.
    TEDeklaracja::Build();

    // The root's namespaces: the form's own as default, the shared types, one
    // prefix per annex kind the return can carry, and the schema instance.
    const QString ns = FormNamespace(Services().TemplateRepositoryAddress());
    // The form's namespace becomes the default. The spouse's unprefixed OsobaFizyczna and
    // AdresZamieszkania therefore fall into it, while the taxpayer's use the declared "etd"
    // prefix.
    SetDefaultNamespace(ns);
    for (const QString& prefix : FormKindInfo(FormKind::PIT37).RootPrefixes)
        DeclarePrefix(prefix);
    // Uses the namespace-then-location pair form of xsi:schemaLocation. Both halves are derived
    // from the same namespace string.
    RootElement.setAttribute(QStringLiteral("xsi:schemaLocation"), ns + QLatin1Char(' ') + ns + QStringLiteral("schemat.xsd"));

    // Must be set before WritePositions, whose 1 % allocation test reads it. A correction never
    // carries the allocation.
    IsCorrection = CellBool(kom_pit37_cel_2);

    XmlElement purpose = GetOrAddChild(HeaderElement, QStringLiteral("CelZlozenia"));
    // Purpose code "2" for a correction and "1" otherwise, tied to position P_10 by its attribute.
    purpose.setText(IsCorrection ? QStringLiteral("2") : QStringLiteral("1"));
    purpose.setAttribute(QStringLiteral("poz"), QStringLiteral("P_10"));
    WriteIntNode(HeaderElement, QStringLiteral("Rok"), CellInt(kom_pit37_rok));
    QString officeCode;
    // The office's code is looked up from the office name held in the form. KodUrzedu is then
    // given whatever that lookup left in officeCode.
    TaxOfficeCodeByName(CellText(kom_pit37_urzad), officeCode);
    SetNodeText(GetOrAddChild(HeaderElement, QStringLiteral("KodUrzedu")), officeCode);

    XmlElement taxpayer = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    taxpayer.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    WritePerson(taxpayer, false);

    // The spouse is written only when the identifier, first name and surname are all non-empty.
    // There is no trimming, so a cell holding only spaces counts as filled.
    if (!CellText(kom_pit37_NIP_PESEL_malzonek).isEmpty() && !CellText(kom_pit37_imie_malzonek).isEmpty()
        && !CellText(kom_pit37_nazwisko_malzonek).isEmpty()) {
        XmlElement spouse = GetOrAddChild(RootElement, QStringLiteral("Podmiot2"));
        spouse.setAttribute(QStringLiteral("rola"), QStringLiteral("Małżonek"));
        WritePerson(spouse, true);
    }

    WritePositions(GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe")));

    // The statement and instruction flags are always set to 1, whatever the form holds.
    GetOrAddChild(RootElement, QStringLiteral("Oswiadczenie")).setText(QStringLiteral("1"));
    GetOrAddChild(RootElement, QStringLiteral("Pouczenia")).setText(QStringLiteral("1"));

    // The Zalaczniki element is added even when the report has no annexes; only its content
    // depends on the count.
    XmlElement annexes = GetOrAddChild(RootElement, QStringLiteral("Zalaczniki"));
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(annexes, FormReport);

    // Stored after the document is built. The KRS is trimmed here, and the 1 % amount is stored
    // even when WritePositions did not write the allocation.
    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_pit37_imie_podatnik);
    stored.Surname = CellText(kom_pit37_nazwisko_podatnik);
    stored.PeselNip = CellText(kom_pit37_NIP_PESEL_podatnik);
    stored.TaxOffice = CellText(kom_pit37_urzad);
    stored.FormName = QStringLiteral("PIT-37");
    stored.Krs = CellText(kom_pit37_krs).trimmed();
    stored.Amount1Percent = CellFloat(kom_pit37_kwta_1_procent);
    stored.AuthorisationAmount = CellFloat(kom_pit37_KWOTA_AUT);
    SaveToStore(stored);
}

void TPit_37_XML::WritePerson(XmlElement subject, bool spouse)
{
    // Chooses which cell set feeds both the identity and the address.
    const TPersonCells& c = spouse ? Spouse : Taxpayer;
    // The taxpayer's blocks are the shared types; the spouse's two wrappers
    // belong to the form itself.
    XmlElement person = GetOrAddChild(subject, spouse ? QStringLiteral("OsobaFizyczna") : QStringLiteral("etd:OsobaFizyczna"));
    WritePersonIdentity(person, { CellText(c.id), CellText(c.firstName), CellText(c.surname), CellDate(c.birthDate) });
    XmlElement address = GetOrAddChild(subject, spouse ? QStringLiteral("AdresZamieszkania") : QStringLiteral("etd:AdresZamieszkania"));
    // The residence address is marked with kind "RAD" for both persons.
    address.setAttribute(QStringLiteral("rodzajAdresu"), QStringLiteral("RAD"));
    TAdresDane a;
    a.Country = CellText(c.country);
    a.Province = CellText(c.province);
    a.County = CellText(c.county);
    a.Commune = CellText(c.commune);
    a.Street = CellText(c.street);
    a.House = CellText(c.house);
    a.Flat = CellText(c.flat);
    a.Town = CellText(c.town);
    a.PostalCode = CellText(c.postalCode);
    a.PostOffice = CellText(c.postOffice);
    WriteResidenceAddress(address, a);
}

void TPit_37_XML::WritePositions(XmlElement positions)
{
    // Short readers so that the conditions below stay on one line; F yields the cell's numeric
    // value and B its tick state.
    auto F = [this](const cells::TCellName& cell) { return CellFloat(cell); };
    auto B = [this](const cells::TCellName& cell) { return CellBool(cell); };
    // A cell's amount at its position, with its decimals.
    auto amount = [&](const cells::TCellName& cell) {
        const cells::TCellFact& f = fact(cell);
        // The element name comes from PositionElement of the cell's facts, so it need not follow
        // the table's order or the cell's name.
        WriteDecimalNode(positions, PositionElement(f), f.decimals, F(cell));
    };
    // A cell's text at its position, cleaned and cut.
    auto text = [&](const cells::TCellName& cell, int maxLength) {
        // The text is cleaned and cut to maxLength before it is set.
        SetNodeText(GetOrAddChild(positions, PositionElement(fact(cell))), CleanText(CellText(cell), maxLength));
    };

    // Which blocks are written; each is written whole or not at all.
    QHash<char, bool> blocks;
    // The blank letter is always true, so IncomeRows entries marked ' ' are never held back.
    blocks.insert(' ', true);
    for (const TRevenueBlock& b : RevenueBlocks)
        blocks.insert(b.block, !((F(b.revenue) < 0 && F(b.revenueArt22) < 0) || F(b.income) < 0 || F(b.advance) < 0));
    for (const TBlock& b : NonNegativeBlocks)
        blocks.insert(b.block, F(b.cells[0]) >= 0 && F(b.cells[1]) >= 0 && F(b.cells[2]) >= 0);
    // The allocation is written only when the return is not a correction, the amount is above zero
    // and the KRS cell passes IsValidKRS. Zero or a negative amount skips it.
    const bool allocation = !IsCorrection && F(kom_pit37_kwta_1_procent) > 0 && IsValidKRS(CellText(kom_pit37_krs));

    // Filing method, one position for the four boxes: each ticked box writes
    // its choice number, so the last one wins.
    for (const cells::TCellName& box : { kom_pit37_sposob_1, kom_pit37_sposob_2, kom_pit37_sposob_3, kom_pit37_sposob_4 })
        if (B(box))
            GetOrAddChild(positions, QStringLiteral("P_6")).setText(QString::number(fact(box).number));
    WriteBoolNode(positions, PositionElement(fact(kom_pit37_sposob_art29)), B(kom_pit37_sposob_art29), false);
    WriteBoolNode(positions, PositionElement(fact(kom_pit37_sposob_art29_malz)), B(kom_pit37_sposob_art29_malz), false);

    // Rows follow the table's order. Each is written only when its block's flag is true, so a
    // dropped block leaves no partial rows.
    for (const TAmountRow& row : IncomeRows)
        if (blocks.value(row.block))
            amount(row.cell);

    // Either the tax to pay or the overpayment.
    if (F(kom_pit37_do_zaplaty) > 0)
        amount(kom_pit37_do_zaplaty);
    else
        amount(kom_pit37_nadplata);

    // Written unconditionally, zero amounts included.
    for (const cells::TCellName& cell : RefundRows)
        amount(cell);

    // The 1 % allocation: the amount is written with one decimal, and the
    // consent has a position of its own beside the box.
    if (allocation) {
        text(kom_pit37_krs, 10);
        // The position and its one decimal are fixed here, not taken from the cell's facts as the
        // amount lambda does.
        WriteDecimalNode(positions, QStringLiteral("P_138"), 1, F(kom_pit37_kwta_1_procent));
        // The purpose is written only when it holds something besides spaces.
        if (!CellText(kom_pit37_cel).trimmed().isEmpty())
            text(kom_pit37_cel, 240);
        // The consent position is written whenever the allocation is, as a false value when the
        // box is unticked.
        WriteBoolNode(positions, QStringLiteral("P_140"), B(cb_pit37_zgoda), false);
    }
    // Trimmed before the test, so a cell holding only blanks writes nothing.
    if (!CellText(kom_pit37_inne).trimmed().isEmpty())
        text(kom_pit37_inne, 240);

    // Annex counts are written only when above zero; zero or a negative count leaves the position
    // out.
    for (const cells::TCellName& cell : { kom_pit37_zal_pitO, kom_pit37_zal_pitd, kom_pit37_zal_pit2k }) {
        const int count = CellInt(cell);
        if (count > 0)
            WriteIntNode(positions, PositionElement(fact(cell)), count);
    }

    // Whose housing expenses, and on which return: one position for each
    // group of boxes, the first ticked box's choice number.
    for (const cells::TCellName& box : { cb_pit37_pitd_podatnik, cb_pit37_pitd_malzonek })
        if (B(box)) {
            // The break makes the first ticked box win, the opposite of the filing-method loop
            // above. With no box ticked, P_146 is not added.
            GetOrAddChild(positions, QStringLiteral("P_146")).setText(QString::number(fact(box).number));
            break;
        }
    for (const cells::TCellName& box : { cb_pit37_pitd_pit28, cb_pit37_pitd_pit36, cb_pit37_pitd_pit37 })
        if (B(box)) {
            // Checked in the order PIT-28, PIT-36, PIT-37 box; the first ticked one sets P_147,
            // and none ticked leaves it out.
            GetOrAddChild(positions, QStringLiteral("P_147")).setText(QString::number(fact(box).number));
            break;
        }
    // Unlike kom_pit37_inne, this cell is not trimmed first, so a blank-only cell still writes the
    // position, cleaned by CleanText.
    if (!CellText(kom_pit37_nip_naz_do_pitd).isEmpty())
        text(kom_pit37_nip_naz_do_pitd, 240);

    const int certificates = CellInt(kom_pit37_zal_certyfikat);
    // Written only when at least one certificate is counted.
    if (certificates > 0)
        WriteIntNode(positions, PositionElement(fact(kom_pit37_zal_certyfikat)), certificates);
}
