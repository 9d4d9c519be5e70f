// The rules of the NIP-2, the registration form of a business: its REGON;
// then its NIP-2/A and NIP-D annexes, which hold the REGONs of the further
// places of business.
#include "Cells_NIP2.h"
#include "SprawdzaczReguly_U.h"

namespace {

struct TSprawdzacz_NIP2 {
    static void Check(TFormCheck& c);
};

void TSprawdzacz_NIP2::Check(TFormCheck& c)
{
    RequireValidRegon(c, u"%s poz. 9", cells::NIP2::kom_nip2_regon);
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::NIP2, TSprawdzacz_NIP2);
