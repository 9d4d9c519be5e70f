// The rules of the PIT-28B annex (lump-sum revenue of partnerships): the
// taxpayer's identity, the number of annexes, the first partnership and,
// when given, the second.
#include "Cells_PIT28B.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PIT28B;

// Checks the PIT-28B annex. It requires the taxpayer's NIP with its own message, then the
// identity, annex count and first-partnership cells, and adds the identifier and birth-date checks
// before an e-declaration. It then requires a nonzero share for the first partnership, and for the
// second partnership only when that one is both named and identified.
struct TSprawdzacz_PIT28B {
    static void Check(TAnnexCheck& c);
};

// Built once, on the first call, as a function-local static, and shared by the share rules of poz.
// 9 and 38.
const QString& shareText()
{
    static const QString text = QStringLiteral("Udział musi być większy od zera");
    return text;
}

void TSprawdzacz_PIT28B::Check(TAnnexCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pit28B_nip_podatnik, NipFieldText);
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 3", kom_pit28B_nazwisko_podatnik }, { u"%s poz. 4", kom_pit28B_imie_podatnik },
        { u"%s poz. 5", kom_pit28B_data_ur_podatnik },  { u"%s poz. 6", kom_pit28B_liczba_zal },
        { u"%s poz. 7", kom_pit28B_spolka_1_nazwa },    { u"%s poz. 8", kom_pit28B_spolka_1_nip },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pit28B_nip_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pit28B_data_ur_podatnik);
    }
    // Only a share exactly equal to 0 is flagged.
    if (c.Amount(kom_pit28B_spolka_1_udzial) == 0)
        c.Error(u"%s poz. 9", shareText(), kom_pit28B_spolka_1_udzial);
    const bool named = !c.Text(kom_pit28B_spolka_2_nazwa).isEmpty();
    const bool identified = !c.Text(kom_pit28B_spolka_2_nip).isEmpty();
    // The second partnership's name and NIP must be both given or both left out; Text is not
    // trimmed, so blanks count as given.
    if (named != identified)
        c.Error(u"%s poz. 36, 37", AllOrNoneText.toString(), kom_pit28B_spolka_2_nazwa);
    // The second share is required only when the name and the NIP are both present; otherwise the
    // error above has already been raised.
    if (named && identified && c.Amount(kom_pit28B_spolka_2_udzial) == 0)
        c.Error(u"%s poz. 38", shareText(), kom_pit28B_spolka_2_udzial);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PIT28B, TSprawdzacz_PIT28B);
