/*
 * Builds the PIT-11 document from the form report's cells, through the shared writers of
 * TEmployerEDeklaracja. The detailed positions come from three tables: the employment row (written
 * only when a cost box is ticked), groups that are written whole or not at all, and the
 * contributions (always written). Build follows document order, then fills the stored values and
 * saves them.
 */
#include "Pit11_XML_U.h"

#include "Cells_PIT11.h"
#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PIT11, TEDeklaracjaRole::MainReturn, TPit_11_XML);

namespace {

using namespace cells::PIT11;

// A position of the document: its number, its cell and its decimals.
struct TPosition {
    int number;
    cells::TCellName cell;
    int decimals;
};

// A group of positions written whole or not at all: the cells that must not
// be negative for the group to be written (an empty list: the group of the
// cost boxes), and its positions in document order.
struct TGroup {
    // Only these cells are tested. A group's positions may hold others that are not tested, such
    // as costs or exempt income.
    std::vector<cells::TCellName> nonNegative;
    std::vector<TPosition> positions;
};

const std::vector<TGroup>& groups()
{
    // Built once, on the first call. Groups are written in this order, which is document order
    // from P_36 to P_69.
    static const std::vector<TGroup> list = {
        { { kom_pit11_przy_czlonkostwo, kom_pit11_zaliczka_czlonkostwo },
          { { 36, kom_pit11_przy_czlonkostwo, 2 }, { 37, kom_pit11_dochod_czlonkostwo, 2 }, { 38, kom_pit11_zaliczka_czlonkostwo, 0 } } },
        { { kom_pit11_przy_emerytury, kom_pit11_zaliczka_emerytury },
          { { 39, kom_pit11_przy_emerytury, 2 }, { 40, kom_pit11_dochod_emerytury, 2 }, { 41, kom_pit11_dochod_zw_emerytury, 2 },
            { 42, kom_pit11_zaliczka_emerytury, 0 } } },
        { { kom_pit11_przy_skazani, kom_pit11_zaliczka_skazani },
          { { 43, kom_pit11_przy_skazani, 2 }, { 44, kom_pit11_dochod_skazani, 2 }, { 45, kom_pit11_zaliczka_skazani, 0 } } },
        { { kom_pit11_przy_fgsp, kom_pit11_zaliczka_fgsp },
          { { 46, kom_pit11_przy_fgsp, 2 }, { 47, kom_pit11_dochod_fgsp, 2 }, { 48, kom_pit11_zaliczka_fgsp, 0 } } },
        { { kom_pit11_przy_dzialalnosc, kom_pit11_dochod_dzialalnosc, kom_pit11_zaliczka_dzialalnosc },
          { { 49, kom_pit11_przy_dzialalnosc, 2 }, { 50, kom_pit11_koszt_dzialalnosc, 2 }, { 51, kom_pit11_dochod_dzialalnosc, 2 },
            { 52, kom_pit11_zaliczka_dzialalnosc, 0 } } },
        { { kom_pit11_przy_obywatel, kom_pit11_dochod_obywatel, kom_pit11_zaliczka_obywatel },
          { { 53, kom_pit11_przy_obywatel, 2 }, { 54, kom_pit11_koszt_obywatel, 2 }, { 55, kom_pit11_dochod_obywatel, 2 },
            { 56, kom_pit11_zaliczka_obywatel, 0 } } },
        // Rights: tested apart (either revenue may be negative alone).
        { {},
          { { 57, kom_pit11_przy_prawa, 2 }, { 58, kom_pit11_dochod_prawa, 2 }, { 59, kom_pit11_zaliczka_prawa, 0 },
            { 60, kom_pit11_przy_prawa2, 2 }, { 61, kom_pit11_koszt_prawa, 2 } } },
        { { kom_pit11_przy_aktywizacja, kom_pit11_dochod_aktywizacja, kom_pit11_zaliczka_aktywizacja },
          { { 62, kom_pit11_przy_aktywizacja, 2 }, { 63, kom_pit11_koszt_aktywizacja, 2 }, { 64, kom_pit11_dochod_aktywizacja, 2 },
            { 65, kom_pit11_zaliczka_aktywizacja, 0 } } },
        { { kom_pit11_przy_inne, kom_pit11_dochod_inne, kom_pit11_zaliczka_inne },
          { { 66, kom_pit11_przy_inne, 2 }, { 67, kom_pit11_dochod_inne, 2 }, { 68, kom_pit11_dochod_zw_inne, 2 },
            { 69, kom_pit11_zaliczka_inne, 0 } } },
    };
    return list;
}

constexpr TPosition Employment[] = {
    { 29, kom_pit11_przy_praca1, 2 }, { 30, kom_pit11_koszt_praca1, 2 }, { 31, kom_pit11_dochod_praca, 2 },
    { 32, kom_pit11_dochod_zw_praca, 2 }, { 33, kom_pit11_zaliczka_praca, 0 }, { 34, kom_pit11_przy_praca2, 2 },
    { 35, kom_pit11_koszt_praca2, 2 },
};

constexpr TPosition Contributions[] = {
    { 70, kom_pit11_skl_spol, 2 }, { 71, kom_pit11_skl_spol_wtym, 2 }, { 72, kom_pit11_skl_zdr, 2 },
    { 73, kom_pit11_skl_zdr_wtym, 2 }, { 74, kom_pit11_przy_zagr, 2 }, { 75, kom_pit11_przy_bezzwrot_zagr, 2 },
};

const TEmployerEDeklaracja::TPayerCells Payer = { kom_pit11_rodzaj_2.toString(), kom_pit11_nip.toString(),
                                                  kom_pit11_imie.toString(),     kom_pit11_nazwisko.toString(),
                                                  kom_pit11_data_ur.toString(),  kom_pit11_nazwa.toString() };

const TEmployerEDeklaracja::TEmployeeCells Employee = {
    kom_pit11_nip_pesel_podatnik, kom_pit11_imie_podatnik, kom_pit11_nazwisko_podatnik, kom_pit11_data_ur_podatnik,
    kom_pit11_zagraniczny_numer_identyfikacyjny_podatnik, kom_pit11_zagraniczny_rodzaj_dok,
    kom_pit11_zagraniczny_rodzaj_dok_kraj, kom_pit11_kraj_podatnik, kom_pit11_wojew_podatnik, kom_pit11_powiat_podatnik,
    kom_pit11_gmina_podatnik, kom_pit11_ulica_podatnik, kom_pit11_dom_podatnik, kom_pit11_lokal_podatnik,
    kom_pit11_miasto_podatnik, kom_pit11_kod_poczt_podatnik, kom_pit11_poczta_podatnik,
};

// For example, element(57) gives "P_57".
QString element(int number) { return QStringLiteral("P_%1").arg(number); }

} // namespace

void TPit_11_XML::SetFormInfo()
{
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-11");
    FormVariant = QStringLiteral("23");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-0E");
}

void TPit_11_XML::GetFileName(QString& name)
{
    // The year and the employee's names are used as typed.
    name = QStringLiteral("PIT_11_ZA_") + CellText(kom_pit11_rok) + QLatin1Char('_') + CellText(kom_pit11_imie_podatnik)
           + QLatin1Char('_') + CellText(kom_pit11_nazwisko_podatnik);
}

void TPit_11_XML::Build()
{
    TEDeklaracja::Build();
    IsCorrection = CellBool(kom_pit11_cel_2);
    // Schema location and schema instance are always declared. zzu is declared only for a
    // correction, so IsCorrection must be set first.
    DeclareRoot(FormKind::PIT11, true, true, IsCorrection);
    WriteHeader(QStringLiteral("P_6"), kom_pit11_rok, kom_pit11_urzad);
    WritePayer(QStringLiteral("Płatnik"), Payer, QStringLiteral("etd:"));
    // The positions follow the field order of TEmployeePositions, from NrId as P_12 to KodPocztowy
    // as P_26. With false, the address sits directly under AdresZamieszkania.
    WriteEmployee(Employee, { "P_12", "P_13", "P_14A", "P_18A", "P_22", "P_23", "P_24", "P_25", "P_26" }, false);
    WritePositions(GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe")));
    SetNodeText(GetOrAddChild(RootElement, QStringLiteral("Pouczenie")),
                QStringLiteral("Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym "
                               "skarbowym."));
    // Zalaczniki is added even when the report has no annexes.
    XmlElement annexes = GetOrAddChild(RootElement, QStringLiteral("Zalaczniki"));
    if (FormReport->Annexes()->Count() > 0)
        BuildAnnexes(annexes, FormReport);

    TEDeklaracjaStoredValues stored;
    stored.FirstName = CleanText(CellText(kom_pit11_imie_podatnik), 30);
    stored.Surname = CleanText(CellText(kom_pit11_nazwisko_podatnik), 30);
    FillStoredEmployer(stored, Payer);
    stored.FormName = QStringLiteral("PIT-11");
    stored.TaxOffice = CellText(kom_pit11_urzad);
    const QString foreign = CellText(kom_pit11_zagraniczny_numer_identyfikacyjny_podatnik).trimmed();
    // The store keeps the foreign number when one is typed. Otherwise it keeps the PESEL or NIP
    // cell as typed, dashes included.
    stored.PeselNip = foreign.isEmpty() ? CellText(kom_pit11_nip_pesel_podatnik) : foreign;
    SaveToStore(stored);
}

void TPit_11_XML::WritePositions(XmlElement positions)
{
    auto write = [&](const TPosition& p) { WriteDecimalNode(positions, element(p.number), p.decimals, CellFloat(p.cell)); };

    // P_10 is "1" for unlimited liability and "2" for limited. Unlimited wins when both are
    // ticked, and with neither ticked P_10 is not written.
    if (CellBool(kom_pit11_nieograniczony_obowiazek_podatnik))
        SetNodeText(GetOrAddChild(positions, element(10)), QStringLiteral("1"));
    else if (CellBool(kom_pit11_ograniczony_obowiazek_podatnik))
        SetNodeText(GetOrAddChild(positions, element(10)), QStringLiteral("2"));

    // The first ticked cost box chooses the costs, and only with one ticked
    // is the employment row written.
    const cells::TCellName costs[] = { kom_pit11_kup_1, kom_pit11_kup_2, kom_pit11_kup_3, kom_pit11_kup_4 };
    // For example, with boxes 2 and 3 ticked, P_28 is "2" and the employment row is written once.
    // With none ticked, neither P_28 nor P_29 to P_35 is written.
    for (int i = 0; i < 4; ++i)
        if (CellBool(costs[i])) {
            SetNodeText(GetOrAddChild(positions, element(28)), QString::number(i + 1));
            for (const TPosition& p : Employment)
                write(p);
            break;
        }

    for (const TGroup& g : groups()) {
        bool written = true;
        // For rights, at least one of the two revenues must be zero or more, and so must income
        // and advance. For example, P_57 at -100 with P_60 at 50 passes. The cost P_61 is not
        // tested.
        if (g.nonNegative.empty())
            written = (CellFloat(kom_pit11_przy_prawa) >= 0 || CellFloat(kom_pit11_przy_prawa2) >= 0)
                      && CellFloat(kom_pit11_dochod_prawa) >= 0 && CellFloat(kom_pit11_zaliczka_prawa) >= 0;
        // Every listed cell must be zero or more. For example, pensions with a revenue of 1000 and
        // an advance of -1 skip all of P_39 to P_42. The list of rights is empty, so this loop
        // leaves its result unchanged.
        for (const cells::TCellName& cell : g.nonNegative)
            written = written && CellFloat(cell) >= 0;
        if (written)
            for (const TPosition& p : g.positions)
                write(p);
    }
    // The contributions P_70 to P_75 are written with no test.
    for (const TPosition& p : Contributions)
        write(p);
    // P_76 is always written: "1" when the PIT-R annex box is ticked, "2" otherwise.
    SetNodeText(GetOrAddChild(positions, element(76)), CellBool(kom_pit11_zal_pitr1) ? QStringLiteral("1") : QStringLiteral("2"));
}
