// The rules of the NIP-D annex of the NIP-2: the REGON of each of its three
// blocks.
#include "Cells_NIPD.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::NIPD;

struct TSprawdzacz_NIPD {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_NIPD::Check(TAnnexCheck& c)
{
    RequireValidRegon(c, u"%s poz. 9", kom_NIPD_b1_regon);
    RequireValidRegon(c, u"%s poz. 26", kom_NIPD_b2_regon);
    RequireValidRegon(c, u"%s poz. 43", kom_NIPD_b3_regon);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::NIPD, TSprawdzacz_NIPD);
