// The rules of PIT-11 (the payer's information on an employee's income and
// advances): the payer's identifier and name, the employee's identifier,
// the cost boxes of employment, the contributions; after the annexes, the
// information rows of a revenue given without its advance or the reverse.
#include "Cells_PIT11.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

#include <QtGlobal>

namespace {

using namespace cells::PIT11;
using cells::TCellName;

// Checks the PIT-11. Check runs these rules in order: the payer's identifier and name, then that
// the employee has a Polish or a foreign identifier, then that a cost box is ticked whenever any
// employment amount is nonzero, then the contribution boxes, then the identity data before an
// e-declaration, and then the annexes. Only when AnnexErrorFound reports no annex error do the
// information rules run; they flag each revenue row whose revenue and advance are not both zero or
// both positive. Amounts that are compared are first turned into whole hundredths by grosze, so
// float noise does not decide a comparison. The two TRevenuePair tables drive the row rules, and
// the rights row, with two revenues for one advance, is checked on its own between them.
struct TSprawdzacz_PIT11 {
    static void Check(TFormCheck& c);
};

// Shared by every belowZero call, so the sign rules of poz. 70 to 75 all report the same text.
const QString BelowZero = QStringLiteral("Pole nie może być mniejsze od zera");

// Rounds the amount to whole hundredths with qRound64, so comparisons are made on integers: 0.1 +
// 0.2 and 0.3 both become 30, and 0.004 becomes 0 and counts as zero.
qint64 grosze(double amount) { return qRound64(amount * 100); }

// Ticking any one of these boxes satisfies the cost rule in Check; the rule applies only when an
// amount in EmploymentAmounts is nonzero.
constexpr TCellName CostBoxes[] = { kom_pit11_kup_1, kom_pit11_kup_2, kom_pit11_kup_3, kom_pit11_kup_4 };
constexpr TCellName EmploymentAmounts[] = {
    kom_pit11_przy_praca1, kom_pit11_koszt_praca1, kom_pit11_dochod_praca, kom_pit11_dochod_zw_praca,
    kom_pit11_zaliczka_praca, kom_pit11_przy_praca2, kom_pit11_koszt_praca2,
};

// A revenue and the advance collected on it.
struct TRevenuePair {
    TCellName revenue;
    TCellName advance;
    // Message format naming both positions; the info for the pair is attached to the revenue cell.
    QStringView position;
};
constexpr TRevenuePair Pairs[] = {
    { kom_pit11_przy_czlonkostwo, kom_pit11_zaliczka_czlonkostwo, u"%s poz. 36 i 38" },
    { kom_pit11_przy_emerytury, kom_pit11_zaliczka_emerytury, u"%s poz. 39 i 42" },
    { kom_pit11_przy_skazani, kom_pit11_zaliczka_skazani, u"%s poz. 43 i 45" },
    { kom_pit11_przy_fgsp, kom_pit11_zaliczka_fgsp, u"%s poz. 46 i 48" },
    { kom_pit11_przy_obywatel, kom_pit11_zaliczka_obywatel, u"%s poz. 53 i 56" },
};
// Kept apart from Pairs so that checkInformation can run the rights rule (poz. 57 i 59) between
// the two tables, and the hints follow the form's position order.
constexpr TRevenuePair LaterPairs[] = {
    { kom_pit11_przy_aktywizacja, kom_pit11_zaliczka_aktywizacja, u"%s poz. 62 i 65" },
    { kom_pit11_przy_inne, kom_pit11_zaliczka_inne, u"%s poz. 66 i 69" },
};
// One text for every incomplete pair, the rights row included.
const QString PairText = QStringLiteral("Pole przychód lub zaliczka jest puste. Upewnij się, że wprowadziłeś wszystkie "
                                        "niezbędne kwoty.");

void belowZero(TCheck& c, QStringView position, const TCellName& cell)
{
    // Compares the raw double, not grosze, so any amount under zero, even -0.001, gets the error.
    if (c.Amount(cell) < 0)
        c.Error(position, BelowZero, cell);
}

void checkPayerName(TFormCheck& c)
{
    // With rodzaj_2 ticked, the payer is checked by first name, surname and birth date; otherwise
    // only the name of poz. 8 is required.
    if (c.Ticked(kom_pit11_rodzaj_2)) {
        // Text is not trimmed, so a name made of blanks counts as given.
        const bool first = !c.Text(kom_pit11_imie).isEmpty();
        const bool surname = !c.Text(kom_pit11_nazwisko).isEmpty();
        const bool born = c.Date(kom_pit11_data_ur) != 0;
        // Flags a birth date given with neither name, and both names given with a date of 0; the
        // error is attached to the first-name cell.
        if ((!first && !surname && born) || (first && surname && !born))
            c.Error(u"%s poz. 9", QStringLiteral("Należy wypełnić Nazwisko, Imię oraz Date urodzenia płatnika"),
                    kom_pit11_imie);
    } else {
        RequireFilled(c, u"%s poz. 8", kom_pit11_nazwa);
    }
}

void checkContributions(TFormCheck& c)
{
    belowZero(c, u"%s poz. 70", kom_pit11_skl_spol);
    belowZero(c, u"%s poz. 71", kom_pit11_skl_spol_wtym);
    // Compared in hundredths: poz. 70 of 100.00 and poz. 71 of 100.004 both give 10000, so no
    // error is raised.
    if (grosze(c.Amount(kom_pit11_skl_spol_wtym)) > grosze(c.Amount(kom_pit11_skl_spol)))
        c.Error(u"%s poz. 71", QStringLiteral("Pole nie może być większe od pola 70"), kom_pit11_skl_spol_wtym);
    belowZero(c, u"%s poz. 72", kom_pit11_skl_zdr);
    belowZero(c, u"%s poz. 73", kom_pit11_skl_zdr_wtym);
    if (grosze(c.Amount(kom_pit11_skl_zdr_wtym)) > grosze(c.Amount(kom_pit11_skl_zdr)))
        c.Error(u"%s poz. 73", QStringLiteral("Pole nie może być większe od pola 72"), kom_pit11_skl_zdr_wtym);
    belowZero(c, u"%s poz. 74", kom_pit11_przy_zagr);
    belowZero(c, u"%s poz. 75", kom_pit11_przy_bezzwrot_zagr);
}

// Before an e-declaration: the payer and the employee as the document
// names them.
void checkEDeclarationIdentity(TFormCheck& c)
{
    CheckIdentifierForEDeclaration(c, kom_pit11_nip);
    // The payer's birth date is checked only when rodzaj_2 is ticked, the same case in which
    // checkPayerName uses it.
    if (c.Ticked(kom_pit11_rodzaj_2))
        CheckBirthDateForEDeclaration(c, kom_pit11_data_ur);
    CheckTaxOfficeForEDeclaration(c, kom_pit11_urzad);
    // An employee known by a foreign number has no Polish identifier.
    if (c.Trimmed(kom_pit11_zagraniczny_numer_identyfikacyjny_podatnik).isEmpty())
        CheckIdentifierForEDeclaration(c, kom_pit11_nip_pesel_podatnik);
    // The employee's birth date is checked even when a foreign number replaces the identifier.
    CheckBirthDateForEDeclaration(c, kom_pit11_data_ur_podatnik);
}

void checkPair(TFormCheck& c, const TRevenuePair& p)
{
    const qint64 revenue = grosze(c.Amount(p.revenue));
    const qint64 advance = grosze(c.Amount(p.advance));
    // For example, revenue 100.00 with advance 0 gives the info, while 0 and 0, or 100.00 and
    // 18.00, pass; a negative amount on either side always gives the info.
    if ((revenue == 0 && advance == 0) || (revenue > 0 && advance > 0))
        return;
    c.Info(p.position, PairText, p.revenue);
}

void checkInformation(TFormCheck& c)
{
    for (const TRevenuePair& p : Pairs)
        checkPair(c, p);
    // Rights have two revenues for one advance.
    const qint64 rights = grosze(c.Amount(kom_pit11_przy_prawa));
    const qint64 rights2 = grosze(c.Amount(kom_pit11_przy_prawa2));
    const qint64 advance = grosze(c.Amount(kom_pit11_zaliczka_prawa));
    const bool none = rights == 0 && rights2 == 0 && advance == 0;
    const bool both = (rights > 0 || rights2 > 0) && advance > 0;
    // For example, rights 0, rights2 500.00 and advance 0 are neither none nor both, so the info
    // is given; 0, 500.00 and 90.00 pass, because one revenue and the advance are positive.
    if (!none && !both)
        c.Info(u"%s poz. 57 i 59", PairText, kom_pit11_przy_prawa);
    for (const TRevenuePair& p : LaterPairs)
        checkPair(c, p);
}

void TSprawdzacz_PIT11::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit11_nip);
    checkPayerName(c);
    // Uses Trimmed, so an identifier made of blanks counts as missing; filling either cell is
    // enough.
    if (c.Trimmed(kom_pit11_nip_pesel_podatnik).isEmpty() && c.Trimmed(kom_pit11_zagraniczny_numer_identyfikacyjny_podatnik).isEmpty())
        c.Error(u"%s poz. 11, 12", QStringLiteral("Jedno z pól musi być wypełnione"), kom_pit11_nip_pesel_podatnik);
    bool costTicked = false;
    // The || stops calling Ticked once a ticked box is found.
    for (const TCellName& box : CostBoxes)
        costTicked = costTicked || c.Ticked(box);
    bool employment = false;
    for (const TCellName& amount : EmploymentAmounts)
        employment = employment || grosze(c.Amount(amount)) != 0;
    if (!costTicked && employment)
        c.Error(u"%s poz. 28", QStringLiteral("Należy zaznaczyć przynajmniej jeden koszt uzyskania przychodu."), kom_pit11_kup_1);
    checkContributions(c);
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    CheckAnnexes(c, false, 0);
    // Read after CheckAnnexes, so the information hints of this form are skipped whenever an annex
    // error was found.
    if (!c.AnnexErrorFound())
        checkInformation(c);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT11, TSprawdzacz_PIT11);
