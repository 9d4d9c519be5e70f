// The rules of IFT-1R, the annual variant of IFT-1: the same rules, without
// the date of filing the taxpayer's information, which the form does not
// have.
#include "SprawdzaczIFT_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

struct TSprawdzacz_IFT1R {
    static void Check(TFormCheck& c) { CheckIftRules(c, false); }
};

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::IFT1R, TSprawdzacz_IFT1R);
