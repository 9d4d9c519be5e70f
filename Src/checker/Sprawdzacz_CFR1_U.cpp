// The CFR-1 annex holds nothing the checker tests: it is checked, and
// gives no row.
#include "SprawdzaczReguly_U.h"

namespace {

struct TSprawdzacz_CFR1 {
    static void Check(TAnnexCheck&) {}
};

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::CFR1, TSprawdzacz_CFR1);
