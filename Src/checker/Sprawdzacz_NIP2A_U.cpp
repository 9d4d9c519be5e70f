// The rules of the NIP-2/A annex of the NIP-2: the REGON of each of its four
// blocks.
#include "Cells_NIP2A.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::NIP2A;

struct TSprawdzacz_NIP2A {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_NIP2A::Check(TAnnexCheck& c)
{
    RequireValidRegon(c, u"%s poz. 7", kom_NIP2A_b1_regon);
    RequireValidRegon(c, u"%s poz. 22", kom_NIP2A_b2_regon);
    RequireValidRegon(c, u"%s poz. 37", kom_NIP2A_b3_regon);
    RequireValidRegon(c, u"%s poz. 52", kom_NIP2A_b4_regon);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::NIP2A, TSprawdzacz_NIP2A);
