// The rules of the NIP-7, the registration form of a person: its REGON.
#include "Cells_NIP7.h"
#include "SprawdzaczReguly_U.h"

namespace {

struct TSprawdzacz_NIP7 {
    static void Check(TFormCheck& c);
};

void TSprawdzacz_NIP7::Check(TFormCheck& c) { RequireValidRegon(c, u"%s poz. 60", cells::NIP7::kom_nip7_regon); }

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::NIP7, TSprawdzacz_NIP7);
