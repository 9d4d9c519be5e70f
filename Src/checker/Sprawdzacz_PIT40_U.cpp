// The rules of PIT-40 (the payer's annual tax calculation for an employee):
// the payer's identifier, the employee's identifier, the cost box, the
// contributions and the deductions against the income; then the annexes.
#include "Cells_PIT40.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

#include <QtGlobal>

namespace {

using namespace cells::PIT40;
using cells::TCellName;

// Check requires the payer's and the employee's identifiers and one cost box, then tests the
// contribution and deduction cells for sign and for size against one another, then runs the
// e-declaration identity and the annexes. Every comparison between amounts goes through grosze, so
// the two sides are whole numbers of grosze rather than raw doubles. belowZero reports any
// negative cell with the shared BelowZero text. No rule stops the later ones; each error is added
// on its own.
struct TSprawdzacz_PIT40 {
    static void Check(TFormCheck& c);
};

const QString BelowZero = QStringLiteral("Pole nie może być mniejsze od zera");

// Rounds złoty to whole grosze; e.g. 0.1 + 0.2 as a double is 0.30000000000000004, yet both it and
// 0.3 give 30, so the two compare equal.
qint64 grosze(double amount) { return qRound64(amount * 100); }

void belowZero(TCheck& c, QStringView position, const TCellName& cell)
{
    if (c.Amount(cell) < 0)
        c.Error(position, BelowZero, cell);
}

constexpr TCellName CostBoxes[] = { kom_pit40_kup_1, kom_pit40_kup_2, kom_pit40_kup_3, kom_pit40_kup_4, kom_pit40_kup_5 };

// Before an e-declaration: the payer and the employee as the document
// names them.
void checkEDeclarationIdentity(TFormCheck& c)
{
    CheckIdentifierForEDeclaration(c, kom_pit40_nip);
    // The payer's birth date is checked only when rodzaj_2 is ticked.
    if (c.Ticked(kom_pit40_rodzaj_2))
        CheckBirthDateForEDeclaration(c, kom_pit40_data_ur);
    CheckTaxOfficeForEDeclaration(c, kom_pit40_urzad);
    // The employee's domestic identifier is checked only when the foreign identifier is blank; the
    // employee's birth date is checked in every case.
    if (c.Trimmed(kom_pit40_zagraniczny_numer_identyfikacyjny_podatnik).isEmpty())
        CheckIdentifierForEDeclaration(c, kom_pit40_nip_pesel_podatnik);
    CheckBirthDateForEDeclaration(c, kom_pit40_data_ur_podatnik);
}

void TSprawdzacz_PIT40::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit40_nip);
    // Either identifier satisfies the rule; both are trimmed first, so a cell of spaces counts as
    // empty, and the error is attached to the domestic identifier cell.
    if (c.Trimmed(kom_pit40_nip_pesel_podatnik).isEmpty() && c.Trimmed(kom_pit40_zagraniczny_numer_identyfikacyjny_podatnik).isEmpty())
        c.Error(u"%s poz. 10, 11", QStringLiteral("Jedno z pól musi być wypełnione"), kom_pit40_nip_pesel_podatnik);
    RequireOneTicked(c, u"%s poz. 28", CostBoxes, u"Należy zaznaczyć przynajmniej jeden koszt uzyskania przychodu.");

    belowZero(c, u"%s poz. 61", kom_pit40_skl_spol);
    belowZero(c, u"%s poz. 62", kom_pit40_skl_spol_wtym);
    if (grosze(c.Amount(kom_pit40_skl_spol_wtym)) > grosze(c.Amount(kom_pit40_skl_spol)))
        c.Error(u"%s poz. 62", QStringLiteral("Pole nie może być większe od pola 61"), kom_pit40_skl_spol_wtym);
    belowZero(c, u"%s poz. 63", kom_pit40_zwrot_nienaleznych);
    // Positions 61, 63 and 65, without 62. Example: 1000.00 + 0 + 500.50 gives 150050 grosze;
    // against 1500.00 (150000) in position 59 this is an error.
    const qint64 deductions = grosze(c.Amount(kom_pit40_skl_spol)) + grosze(c.Amount(kom_pit40_zwrot_nienaleznych))
                              + grosze(c.Amount(kom_pit40_odl_od_dochodu_inne_kwota));
    if (deductions > grosze(c.Amount(kom_pit40_dochod_razem)))
        c.Error(u"%s poz. 61, 63 i 65", QStringLiteral("Suma pól nie może być większa od pola 59"), kom_pit40_skl_spol);

    belowZero(c, u"%s poz. 68", kom_pit40_doliczenie_do_pod);
    belowZero(c, u"%s poz. 70", kom_pit40_skl_zdr);
    belowZero(c, u"%s poz. 71", kom_pit40_skl_zdr_wtym);
    if (grosze(c.Amount(kom_pit40_skl_zdr_wtym)) > grosze(c.Amount(kom_pit40_skl_zdr)))
        c.Error(u"%s poz. 71", QStringLiteral("Pole nie może być większe od pola 70"), kom_pit40_skl_zdr_wtym);
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT40, TSprawdzacz_PIT40);
