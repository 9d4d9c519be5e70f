// The PIT/UZ annex holds nothing the checker tests: it is checked, and
// gives no row.
#include "SprawdzaczReguly_U.h"

namespace {

struct TSprawdzacz_PITUZ {
    static void Check(TAnnexCheck&) {}
};

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITUZ, TSprawdzacz_PITUZ);
