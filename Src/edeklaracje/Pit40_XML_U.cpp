/*
 * Writes the PIT-40 annual tax calculation a payer makes for a taxpayer as an XML document,
 * registered as the main return for its kind. Build sets the correction flag first, because
 * DeclareRoot takes it. It then writes the header, payer, employee, detailed positions, fixed
 * instruction and annexes, and finally stores the names, payer, office and identifier.
 * WritePositions turns cells into P_n elements through three local lambdas: numeric amounts,
 * choice codes and cleaned texts. The employment rows are always written. Each incomeGroups entry
 * is written whole or not at all, depending on its tested cells.
 */
#include "Pit40_XML_U.h"

#include "Cells_PIT40.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT40, TEDeklaracjaRole::MainReturn, TPit_40_XML);

namespace {

using namespace cells::PIT40;

// One P_n position: its number, the cell it reads and the decimals passed to WriteDecimalNode.
struct TPosition {
    int number;
    cells::TCellName cell;
    int decimals;
};

// A group of positions written whole when none of its tested cells is
// negative.
struct TGroup {
    // Only these cells are tested, and costs are never among them. For example, the total group
    // tests revenue, income and advance but also writes its cost cell at P_58.
    std::vector<cells::TCellName> nonNegative;
    std::vector<TPosition> positions;
};

// Built once, on the first call, as a function-local static. The groups cover P_35 to P_60 in
// order, with no gap.
const std::vector<TGroup>& incomeGroups()
{
    static const std::vector<TGroup> list = {
        { { kom_pit40_przy_czlonkostwo, kom_pit40_zaliczka_czlonkostwo },
          { { 35, kom_pit40_przy_czlonkostwo, 2 }, { 36, kom_pit40_dochod_czlonkostwo, 2 }, { 37, kom_pit40_zaliczka_czlonkostwo, 0 } } },
        { { kom_pit40_przy_emerytury, kom_pit40_zaliczka_emerytury },
          { { 38, kom_pit40_przy_emerytury, 2 }, { 39, kom_pit40_dochod_emerytury, 2 }, { 40, kom_pit40_zaliczka_emerytury, 0 } } },
        { { kom_pit40_przy_skazani, kom_pit40_zaliczka_skazani },
          { { 41, kom_pit40_przy_skazani, 2 }, { 42, kom_pit40_dochod_skazani, 2 }, { 43, kom_pit40_zaliczka_skazani, 0 } } },
        { { kom_pit40_przy_dzialalnosc, kom_pit40_zaliczka_dzialalnosc },
          { { 44, kom_pit40_przy_dzialalnosc, 2 }, { 45, kom_pit40_koszt_dzialalnosc, 2 }, { 46, kom_pit40_dochod_dzialalnosc, 2 },
            { 47, kom_pit40_zaliczka_dzialalnosc, 0 } } },
        { { kom_pit40_przy_prawa, kom_pit40_zaliczka_prawa },
          { { 48, kom_pit40_przy_prawa, 2 }, { 49, kom_pit40_dochod_prawa, 2 }, { 50, kom_pit40_zaliczka_prawa, 0 },
            { 51, kom_pit40_przy_prawa2, 2 }, { 52, kom_pit40_koszt_prawa, 2 } } },
        { { kom_pit40_przy_inne, kom_pit40_dochod_inne, kom_pit40_zaliczka_inne },
          { { 53, kom_pit40_przy_inne, 2 }, { 54, kom_pit40_koszt_inne, 2 }, { 55, kom_pit40_dochod_inne, 2 },
            { 56, kom_pit40_zaliczka_inne, 0 } } },
        { { kom_pit40_przy_razem, kom_pit40_dochod_razem, kom_pit40_zaliczka_razem },
          { { 57, kom_pit40_przy_razem, 2 }, { 58, kom_pit40_koszt_razem, 2 }, { 59, kom_pit40_dochod_razem, 2 },
            { 60, kom_pit40_zaliczka_razem, 0 } } },
    };
    return list;
}

// P_29 to P_34 are written whatever the sign of their cells.
constexpr TPosition Employment[] = {
    { 29, kom_pit40_przy_praca1, 2 }, { 30, kom_pit40_koszt_praca1, 2 }, { 31, kom_pit40_dochod_praca, 2 },
    { 32, kom_pit40_zaliczka_praca, 0 }, { 33, kom_pit40_przy_praca2, 2 }, { 34, kom_pit40_koszt_praca2, 2 },
};

// Cell names are turned into strings for TPayerCells. The same Payer feeds WritePayer and
// FillStoredEmployer.
const TEmployerEDeklaracja::TPayerCells Payer = { kom_pit40_rodzaj_2.toString(), kom_pit40_nip.toString(),
                                                  kom_pit40_imie.toString(),     kom_pit40_nazwisko.toString(),
                                                  kom_pit40_data_ur.toString(),  kom_pit40_nazwa.toString() };

const TEmployerEDeklaracja::TEmployeeCells Employee = {
    kom_pit40_nip_pesel_podatnik, kom_pit40_imie_podatnik, kom_pit40_nazwisko_podatnik, kom_pit40_data_ur_podatnik,
    kom_pit40_zagraniczny_numer_identyfikacyjny_podatnik, kom_pit40_zagraniczny_rodzaj_dok,
    kom_pit40_zagraniczny_rodzaj_dok_kraj, kom_pit40_kraj_podatnik, kom_pit40_wojew_podatnik, kom_pit40_powiat_podatnik,
    kom_pit40_gmina_podatnik, kom_pit40_ulica_podatnik, kom_pit40_dom_podatnik, kom_pit40_lokal_podatnik,
    kom_pit40_miasto_podatnik, kom_pit40_kod_poczt_podatnik, kom_pit40_poczta_podatnik,
};

// Example: 35 gives "P_35".
QString element(int number) { return QStringLiteral("P_%1").arg(number); }

} // namespace

void TPit_40_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-40");
    FormVariant = QStringLiteral("22");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

void TPit_40_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_40_ZA_") + CellText(kom_pit40_rok) + QLatin1Char('_') + CellText(kom_pit40_imie_podatnik)
           + QLatin1Char('_') + CellText(kom_pit40_nazwisko_podatnik);
}

void TPit_40_XML::Build()
{
    TEDeklaracja::Build();
    IsCorrection = CellBool(kom_pit40_cel_2);
    // IsCorrection must be set before this call, since its value is passed here.
    DeclareRoot(FormKind::PIT40, true, true, IsCorrection);
    WriteHeader(QStringLiteral("P_6"), kom_pit40_rok, kom_pit40_urzad);
    // The firm's two elements belong to the form here, not to the shared
    // types.
    WritePayer(QStringLiteral("Płatnik"), Payer, QString());
    WriteEmployee(Employee, { "P_11", "P_12", "P_13A", "P_17A", "P_21", "P_22", "P_23", "P_24", "P_25" }, true);
    WritePositions(GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe")));
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Pouczenie")),
                QStringLiteral("Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym "
                               "skarbowym."));
    XmlElement annexes = GetOrAddChild(RootElement, QStringLiteral("Zalaczniki"));
    // Zalaczniki is added even when the report has no annexes; BuildAnnexes runs only when there
    // is at least one.
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(annexes, FormReport);

    TEDeklaracjaStoredValues stored;
    // Names are cut to 30 characters by CleanText before storing.
    stored.FirstName = CleanText(CellText(kom_pit40_imie_podatnik), 30);
    stored.Surname = CleanText(CellText(kom_pit40_nazwisko_podatnik), 30);
    FillStoredEmployer(stored, Payer);
    stored.FormName = QStringLiteral("PIT-40");
    stored.TaxOffice = CellText(kom_pit40_urzad);
    const QString foreign = CellText(kom_pit40_zagraniczny_numer_identyfikacyjny_podatnik).trimmed();
    // The foreign identifier wins when it has any non-space character. For example, "  " trims to
    // empty, so the NIP/PESEL cell is stored.
    stored.PeselNip = foreign.isEmpty() ? CellText(kom_pit40_nip_pesel_podatnik) : foreign;
    SaveToStore(stored);
}

void TPit_40_XML::WritePositions(XmlElement positions)
{
    // write reads the cell as a number, choice sets raw text, and text cleans the cell to at most
    // 240 characters.
    auto write = [&](int number, const cells::TCellName& cell, int decimals) {
        WriteDecimalNode(positions, element(number), decimals, CellFloat(cell));
    };
    auto choice = [&](int number, const QString& value) { SetNodeText(GetOrAddChild(positions, element(number)), value); };
    auto text = [&](int number, const cells::TCellName& cell) { choice(number, CleanText(CellText(cell), 240)); };

    // P_9 is never left out: "1" when unlimited tax obligation is ticked, otherwise "2".
    choice(9, CellBool(kom_pit40_nieograniczony_obowiazek_podatnik) ? QStringLiteral("1") : QStringLiteral("2"));
    if (CellBool(kom_pit40_zal_pitr))
        choice(27, QStringLiteral("1"));
    // The five cost boxes map to codes 1 to 5, and the first ticked box wins. For example, boxes 3
    // and 5 ticked give P_28 "3". With none ticked, P_28 is left out.
    const cells::TCellName costs[] = { kom_pit40_kup_1, kom_pit40_kup_2, kom_pit40_kup_3, kom_pit40_kup_4, kom_pit40_kup_5 };
    for (int i = 0; i < 5; ++i)
        if (CellBool(costs[i])) {
            choice(28, QString::number(i + 1));
            break;
        }
    for (const TPosition& p : Employment)
        write(p.number, p.cell, p.decimals);
    for (const TGroup& g : incomeGroups()) {
        // The && short-circuits, so cells after the first negative one are not read. Example:
        // pension revenue 100 with advance -1 leaves P_38 to P_40 out entirely.
        bool written = true;
        for (const cells::TCellName& cell : g.nonNegative)
            written = written && CellFloat(cell) >= 0;
        if (written)
            for (const TPosition& p : g.positions)
                write(p.number, p.cell, p.decimals);
    }
    write(61, kom_pit40_skl_spol, 2);
    write(62, kom_pit40_skl_spol_wtym, 2);
    write(63, kom_pit40_zwrot_nienaleznych, 2);
    // P_64 and P_65 go together. Both need a non-blank kind and an amount of zero or more.
    if (!CellText(kom_pit40_odl_od_dochodu_inne_rodzaj).trimmed().isEmpty() && CellFloat(kom_pit40_odl_od_dochodu_inne_kwota) >= 0) {
        text(64, kom_pit40_odl_od_dochodu_inne_rodzaj);
        write(65, kom_pit40_odl_od_dochodu_inne_kwota, 2);
    }
    write(66, kom_pit40_podst_obl_podatku, 0);
    write(67, kom_pit40_obl_podatek, 2);
    write(68, kom_pit40_doliczenie_do_pod, 2);
    write(69, kom_pit40_podatek, 2);
    // P_70 to P_72 go together, written only when the contribution and its deductible part are
    // both zero or more. The "wtym" cell is not tested.
    if (CellFloat(kom_pit40_skl_zdr) >= 0 && CellFloat(kom_pit40_skl_zdr_mozl_do_odl) >= 0) {
        write(70, kom_pit40_skl_zdr, 2);
        write(71, kom_pit40_skl_zdr_wtym, 2);
        write(72, kom_pit40_skl_zdr_mozl_do_odl, 2);
    }
    if (!CellText(kom_pit40_odl_od_podatku_inne_rodzaj).trimmed().isEmpty() && CellFloat(kom_pit40_odl_od_podatku_inne_kwota) >= 0) {
        text(73, kom_pit40_odl_od_podatku_inne_rodzaj);
        write(74, kom_pit40_odl_od_podatku_inne_kwota, 2);
    }
    write(75, kom_pit40_podatek_nalezny, 0);
    // Exactly one of P_76 and P_77 is written. P_76 holds the amount to pay when it is above zero;
    // otherwise P_77 holds the overpayment, so a zero amount to pay writes P_77.
    if (CellFloat(kom_pit40_do_zaplaty) > 0)
        write(76, kom_pit40_do_zaplaty, 0);
    else
        write(77, kom_pit40_nadplata, 0);
}
