// The rules of the PIT/TP annex (simplified report on transactions with
// related entities): the taxpayer's identity, the questions of parts B and C,
// the compensation questions that depend on a change of functions, and the
// transaction rows, each entirely empty or entirely filled.
#include "Cells_PITTP.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

#include <optional>

namespace {

using namespace cells::PITTP;
using cells::TCellName;

// ZEN_REGISTER_CHECKER_RULES at the end of the file registers this type for FormKind::PITTP. Check
// is static and holds no state of its own. Every error goes through the TAnnexCheck it is given.
struct TSprawdzacz_PITTP {
    static void Check(TAnnexCheck& c);
};

// A transaction row: three range boxes (one group), the country codes and,
// for the rows with a share, its percent and a yes/no pair.
struct TTransactionRow {
    // The position text each error of the row carries. Rows with a share name four positions; the
    // others name two.
    QStringView position;
    // The three range boxes count as a range if any one of them is ticked. The codes count as
    // given if their text is not empty.
    TCellName upTo10, upTo50, over50, codes;
    // The rows that name only four cells leave all three of these empty (std::nullopt).
    // checkTransaction tests only percent and then dereferences yes and no, so any row that gives
    // a percent must also give both boxes.
    std::optional<TCellName> percent, yes, no;
};

// 35 rows, each checked on its own: 16 with a share, then 17 without, then 2 more with a share.
// The order only decides the order in which errors are reported.
constexpr TTransactionRow Transactions[] = {
    { u"%s poz. 29, 30, 31, 32", kom_pitTP_sprzedaz_do10, kom_pitTP_sprzedaz_do50, kom_pitTP_sprzedaz_ponad50, kom_pitTP_sprzedaz_kod, kom_pitTP_sprzedaz_procent, kom_pitTP_sprzedaz_tak, kom_pitTP_sprzedaz_nie },
    { u"%s poz. 33, 34, 35, 36", kom_pitTP_nabycie_do10, kom_pitTP_nabycie_do50, kom_pitTP_nabycie_ponad50, kom_pitTP_nabycie_kod, kom_pitTP_nabycie_procent, kom_pitTP_nabycie_tak, kom_pitTP_nabycie_nie },
    { u"%s poz. 37, 38, 39, 40", kom_pitTP_komisant_do10, kom_pitTP_komisant_do50, kom_pitTP_komisant_ponad50, kom_pitTP_komisant_kod, kom_pitTP_komisant_procent, kom_pitTP_komisant_tak, kom_pitTP_komisant_nie },
    { u"%s poz. 41, 42, 43, 44", kom_pitTP_kontrakt_do10, kom_pitTP_kontrakt_do50, kom_pitTP_kontrakt_ponad50, kom_pitTP_kontrakt_kod, kom_pitTP_kontrakt_procent, kom_pitTP_kontrakt_tak, kom_pitTP_kontrakt_nie },
    { u"%s poz. 45, 46, 47, 48", kom_pitTP_rozwoj_do10, kom_pitTP_rozwoj_do50, kom_pitTP_rozwoj_ponad50, kom_pitTP_rozwoj_kod, kom_pitTP_rozwoj_procent, kom_pitTP_rozwoj_tak, kom_pitTP_rozwoj_nie },
    { u"%s poz. 49, 50, 51, 52", kom_pitTP_komisant_wyplacone_do10, kom_pitTP_komisant_wyplacone_do50, kom_pitTP_komisant_wyplacone_ponad50, kom_pitTP_komisant_wyplacone_kod, kom_pitTP_komisant_wyplacone_procent, kom_pitTP_komisant_wyplacone_tak, kom_pitTP_komisant_wyplacone_nie },
    { u"%s poz. 53, 54, 55, 56", kom_pitTP_kontrakt_wyplacone_do10, kom_pitTP_kontrakt_wyplacone_do50, kom_pitTP_kontrakt_wyplacone_ponad50, kom_pitTP_kontrakt_wyplacone_kod, kom_pitTP_kontrakt_wyplacone_procent, kom_pitTP_kontrakt_wyplacone_tak, kom_pitTP_kontrakt_wyplacone_nie },
    { u"%s poz. 57, 58, 59, 60", kom_pitTP_rozwoj_wyplacone_do10, kom_pitTP_rozwoj_wyplacone_do50, kom_pitTP_rozwoj_wyplacone_ponad50, kom_pitTP_rozwoj_wyplacone_kod, kom_pitTP_rozwoj_wyplacone_procent, kom_pitTP_rozwoj_wyplacone_tak, kom_pitTP_rozwoj_wyplacone_nie },
    { u"%s poz. 61, 62, 63, 64", kom_pitTP_najem_do10, kom_pitTP_najem_do50, kom_pitTP_najem_ponad50, kom_pitTP_najem_kod, kom_pitTP_najem_procent, kom_pitTP_najem_tak, kom_pitTP_najem_nie },
    { u"%s poz. 65, 66, 67, 68", kom_pitTP_najem_wplacone_do10, kom_pitTP_najem_wplacone_do50, kom_pitTP_najem_wplacone_ponad50, kom_pitTP_najem_wplacone_kod, kom_pitTP_najem_wplacone_procent, kom_pitTP_najem_wplacone_tak, kom_pitTP_najem_wplacone_nie },
    { u"%s poz. 69, 70, 71, 72", kom_pitTP_uslugi_do10, kom_pitTP_uslugi_do50, kom_pitTP_uslugi_ponad50, kom_pitTP_uslugi_kod, kom_pitTP_uslugi_procent, kom_pitTP_uslugi_tak, kom_pitTP_uslugi_nie },
    { u"%s poz. 73, 74, 75, 76", kom_pitTP_uslugi_wplacone_do10, kom_pitTP_uslugi_wplacone_do50, kom_pitTP_uslugi_wplacone_ponad50, kom_pitTP_uslugi_wplacone_kod, kom_pitTP_uslugi_wplacone_procent, kom_pitTP_uslugi_wplacone_tak, kom_pitTP_uslugi_wplacone_nie },
    { u"%s poz. 77, 78, 79, 80", kom_pitTP_przychody_do10, kom_pitTP_przychody_do50, kom_pitTP_przychody_ponad50, kom_pitTP_przychody_kod, kom_pitTP_przychody_procent, kom_pitTP_przychody_tak, kom_pitTP_przychody_nie },
    { u"%s poz. 81, 82, 83, 84", kom_pitTP_koszty_do10, kom_pitTP_koszty_do50, kom_pitTP_koszty_ponad50, kom_pitTP_koszty_kod, kom_pitTP_koszty_procent, kom_pitTP_koszty_tak, kom_pitTP_koszty_nie },
    { u"%s poz. 85, 86, 87, 88", kom_pitTP_przychody_zoplat_do10, kom_pitTP_przychody_zoplat_do50, kom_pitTP_przychody_zoplat_ponad50, kom_pitTP_przychody_zoplat_kod, kom_pitTP_przychody_zoplat_procent, kom_pitTP_przychody_zoplat_tak, kom_pitTP_przychody_zoplat_nie },
    { u"%s poz. 89, 90, 91, 92", kom_pitTP_koszty_zoplat_do10, kom_pitTP_koszty_zoplat_do50, kom_pitTP_koszty_zoplat_ponad50, kom_pitTP_koszty_zoplat_kod, kom_pitTP_koszty_zoplat_procent, kom_pitTP_koszty_zoplat_tak, kom_pitTP_koszty_zoplat_nie },
    { u"%s poz. 93, 94", kom_pitTP_sprzedaz_aktywow_do10, kom_pitTP_sprzedaz_aktywow_do50, kom_pitTP_sprzedaz_aktywow_ponad50, kom_pitTP_sprzedaz_aktywow_kody },
    { u"%s poz. 95, 96", kom_pitTP_nabycie_aktywow_do10, kom_pitTP_nabycie_aktywow_do50, kom_pitTP_nabycie_aktywow_ponad50, kom_pitTP_nabycie_aktywow_kody },
    { u"%s poz. 97, 98", kom_pitTP_sprzedaz_aktywow_niemat_do10, kom_pitTP_sprzedaz_aktywow_niemat_do50, kom_pitTP_sprzedaz_aktywow_niemat_ponad50, kom_pitTP_sprzedaz_aktywow_niemat_kody },
    { u"%s poz. 99, 100", kom_pitTP_nabycie_aktywow_niemat_do10, kom_pitTP_nabycie_aktywow_niemat_do50, kom_pitTP_nabycie_aktywow_niemat_ponad50, kom_pitTP_nabycie_aktywow_niemat_kody },
    { u"%s poz. 101, 102", kom_pitTP_otrzymane_franczyza_do10, kom_pitTP_otrzymane_franczyza_do50, kom_pitTP_otrzymane_franczyza_ponad50, kom_pitTP_otrzymane_franczyza_kody },
    { u"%s poz. 103, 104", kom_pitTP_wplacane_franczyza_do10, kom_pitTP_wplacane_franczyza_do50, kom_pitTP_wplacane_franczyza_ponad50, kom_pitTP_wplacane_franczyza_kody },
    { u"%s poz. 105, 106", kom_pitTP_zbycie_akcji_do10, kom_pitTP_zbycie_akcji_do50, kom_pitTP_zbycie_akcji_ponad50, kom_pitTP_zbycie_akcji_kody },
    { u"%s poz. 107, 108", kom_pitTP_nabycie_czesci_przeds_do10, kom_pitTP_nabycie_czesci_przeds_do50, kom_pitTP_nabycie_czesci_przeds_ponad50, kom_pitTP_nabycie_czesci_przeds_kody },
    { u"%s poz. 109, 110", kom_pitTP_sprzedaz_czesci_przeds_do10, kom_pitTP_sprzedaz_czesci_przeds_do50, kom_pitTP_sprzedaz_czesci_przeds_ponad50, kom_pitTP_sprzedaz_czesci_przeds_kody },
    { u"%s poz. 111, 112", kom_pitTP_objecie_udzialow_do10, kom_pitTP_objecie_udzialow_do50, kom_pitTP_objecie_udzialow_ponad50, kom_pitTP_objecie_udzialow_kody },
    { u"%s poz. 113, 114", kom_pitTP_sprzedaz_aktywow_dlugo_do10, kom_pitTP_sprzedaz_aktywow_dlugo_do50, kom_pitTP_sprzedaz_aktywow_dlugo_ponad50, kom_pitTP_sprzedaz_aktywow_dlugo_kody },
    { u"%s poz. 115, 116", kom_pitTP_nabycie_aktywow_dlugo_do10, kom_pitTP_nabycie_aktywow_dlugo_do50, kom_pitTP_nabycie_aktywow_dlugo_ponad50, kom_pitTP_nabycie_aktywow_dlugo_kody },
    { u"%s poz. 117, 118", kom_pitTP_wartosc_cca_do10, kom_pitTP_wartosc_cca_do50, kom_pitTP_wartosc_cca_ponad50, kom_pitTP_wartosc_cca_kody },
    { u"%s poz. 119, 120", kom_pitTP_wysokosc_cca_do10, kom_pitTP_wysokosc_cca_do50, kom_pitTP_wysokosc_cca_ponad50, kom_pitTP_wysokosc_cca_kody },
    { u"%s poz. 121, 122", kom_pitTP_przychody_cca_do10, kom_pitTP_przychody_cca_do50, kom_pitTP_przychody_cca_ponad50, kom_pitTP_przychody_cca_kody },
    { u"%s poz. 123, 124", kom_pitTP_doplaty_cca_do10, kom_pitTP_doplaty_cca_do50, kom_pitTP_doplaty_cca_ponad50, kom_pitTP_doplaty_cca_kody },
    { u"%s poz. 125, 126", kom_pitTP_doplaty_inne_cca_do10, kom_pitTP_doplaty_inne_cca_do50, kom_pitTP_doplaty_inne_cca_ponad50, kom_pitTP_doplaty_inne_cca_kody },
    { u"%s poz. 127, 128, 129, 130", kom_pitTP_otrzymane_inne_do10, kom_pitTP_otrzymane_inne_do50, kom_pitTP_otrzymane_inne_ponad50, kom_pitTP_otrzymane_inne_kody, kom_pitTP_otrzymane_inne_procent, kom_pitTP_otrzymane_inne_tak, kom_pitTP_otrzymane_inne_nie },
    { u"%s poz. 131, 132, 133, 134", kom_pitTP_wyplacone_inne_do10, kom_pitTP_wyplacone_inne_do50, kom_pitTP_wyplacone_inne_ponad50, kom_pitTP_wyplacone_inne_kody, kom_pitTP_wyplacone_inne_procent, kom_pitTP_wyplacone_inne_tak, kom_pitTP_wyplacone_inne_nie },
};

// A yes/no question: the pair of boxes plus the position its error is reported under.
struct TQuestion {
    QStringView position;
    TCellName yes, no;
};

// The six questions of part B. Each is passed to RequireYesOrNo with the "Proszę" text, with no
// condition.
constexpr TQuestion PartB[] = {
    { u"%s poz. 8", kom_pitTP_udzial25_tak, kom_pitTP_udzial25_nie },
    { u"%s poz. 9", kom_pitTP_udzial50_tak, kom_pitTP_udzial50_nie },
    { u"%s poz. 10", kom_pitTP_kontrolazagranica_tak, kom_pitTP_kontrolazagranica_nie },
    { u"%s poz. 11", kom_pitTP_rodzinne_tak, kom_pitTP_rodzinne_nie },
    { u"%s poz. 12", kom_pitTP_zagranicznyzaklad_tak, kom_pitTP_zagranicznyzaklad_nie },
    { u"%s poz. 13", kom_pitTP_zagranicznypodmiot_tak, kom_pitTP_zagranicznypodmiot_nie },
};
// Asked right after the part C codes. The "tak" box of the second question (position 24, change of
// functions) also decides how Compensations are treated.
constexpr TQuestion Changes[] = {
    { u"%s poz. 23", kom_pitTP_zmiana_struktury_tak, kom_pitTP_zmiana_struktury_nie },
    { u"%s poz. 24", kom_pitTP_zmiana_funkcji_tak, kom_pitTP_zmiana_funkcji_nie },
};
// With "tak" ticked at position 24, these are checked like any other question. Without it, a tick
// in either box of a pair is an error.
constexpr TQuestion Compensations[] = {
    { u"%s poz. 25", kom_pitTP_otrzymana_rekompensata_pieniezna_tak, kom_pitTP_otrzymana_rekompensata_pieniezna_nie },
    { u"%s poz. 26", kom_pitTP_otrzymana_rekompensata_jakakolwiek_tak,
      kom_pitTP_otrzymana_rekompensata_jakakolwiek_nie },
    { u"%s poz. 27", kom_pitTP_wyplacona_rekompensata_pieniezna_tak, kom_pitTP_wyplacona_rekompensata_pieniezna_nie },
    { u"%s poz. 28", kom_pitTP_wyplacona_rekompensata_jakakolwiek_tak,
      kom_pitTP_wyplacona_rekompensata_jakakolwiek_nie },
};

// Accepted: a range and codes (with a share also an answer and a percent
// above 0), or none of them (with a share also no answer and a percent of
// exactly 0).
void checkTransaction(TAnnexCheck& c, const TTransactionRow& r)
{
    // Any one box is enough. This check does not require exactly one of the three to be ticked.
    const bool range = c.Ticked(r.upTo10) || c.Ticked(r.upTo50) || c.Ticked(r.over50);
    const bool codes = !c.Text(r.codes).isEmpty();
    // Both flags start from the range and the codes alone. A range without codes, or codes without
    // a range, is neither filled nor empty, so it is reported.
    bool filled = range && codes;
    bool empty = !range && !codes;
    // Only rows with a share narrow both flags further by the answer and the percent. Example:
    // range ticked, codes given, "tak" ticked, but percent 0. filled fails because the percent is
    // not above 0, and empty fails because the range is ticked, so the row is reported.
    if (r.percent) {
        const bool answered = c.Ticked(*r.yes) || c.Ticked(*r.no);
        // A negative percent satisfies neither "above 0" nor "exactly 0". Such a row is therefore
        // always reported, whatever else it holds.
        const double percent = c.Amount(*r.percent);
        filled = filled && answered && percent > 0;
        empty = empty && !answered && percent == 0;
    }
    // At most one error per row, with the shared all-or-none text. It always points at the first
    // range box, whichever cell is the one that is wrong.
    if (!filled && !empty)
        c.Error(r.position, AllOrNoneText.toString(), r.upTo10);
}

// Steps run in a fixed order: identity, e-declaration checks, part B, codes, changes,
// compensations, transactions. No step depends on an earlier one's errors, and none stops the
// rest, so all of them are collected in one pass.
void TSprawdzacz_PITTP::Check(TAnnexCheck& c)
{
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 1", kom_pitTP_NIP_podatnik },
        { u"%s poz. 5", kom_pitTP_nazwisko_podatnik },
        { u"%s poz. 6", kom_pitTP_imie_podatnik },
        { u"%s poz. 7", kom_pitTP_data_ur_podatnik },
    };
    // The taxpayer's identifier, surname, first name and birth date (positions 1, 5, 6, 7) are
    // required for every annex.
    RequireFilled(c, cells);
    // The identifier and the birth date get their e-declaration checks only when the check is for
    // an e-declaration. In that case they run even if the filled check above already reported them
    // empty.
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitTP_NIP_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitTP_data_ur_podatnik);
    }
    for (const TQuestion& q : PartB)
        RequireYesOrNo(c, q.position, q.yes, q.no, YesOrNoTextProsze);
    // Both codes, positions 16 and 17, are required with no condition, unlike the compensations
    // below.
    constexpr TPositionedCell codes[] = { { u"%s poz. 16", kom_pitTP_kod1 }, { u"%s poz. 17", kom_pitTP_kod2 } };
    RequireFilled(c, codes);
    for (const TQuestion& q : Changes)
        RequireYesOrNo(c, q.position, q.yes, q.no, YesOrNoTextProsze);
    // The compensations are asked only after a change of functions.
    const bool functionsChanged = c.Ticked(kom_pitTP_zmiana_funkcji_tak);
    for (const TQuestion& q : Compensations) {
        if (functionsChanged)
            RequireYesOrNo(c, q.position, q.yes, q.no, YesOrNoTextProsze);
        else if (c.Ticked(q.yes) || c.Ticked(q.no))
            c.Error(q.position,
                    QStringLiteral("Pozycja może być zaznaczona tylko w przypadku zaznaczenia \"tak\" w pozycji 24"),
                    q.yes);
    }
    // Each of the 35 rows is checked, and each may add one error.
    for (const TTransactionRow& r : Transactions)
        checkTransaction(c, r);
}

} // namespace

// Makes TSprawdzacz_PITTP::Check the rules run for annexes of kind FormKind::PITTP.
ZEN_REGISTER_CHECKER_RULES(FormKind::PITTP, TSprawdzacz_PITTP);
