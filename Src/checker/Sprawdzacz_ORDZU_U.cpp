// The rules of the ORD-ZU annex, the justification of a correction: the
// justification itself.
#include "Cells_ORDZU.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::ORDZU;

struct TSprawdzacz_ORDZU {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_ORDZU::Check(TAnnexCheck& c)
{
    // Blanks are a justification too: the text is not trimmed.
    RequireFilled(c, u"%s poz. 13", kom_ordzu_tresc, u"Treść uzasadnienia korekty nie może być pusta");
    if (c.ForEDeclaration())
        CheckAnnexPersonsForEDeclaration(c, { kom_ordzu_NIP_PESEL_podatnik, kom_ordzu_data_ur_podatnik,
                                              kom_ordzu_NIP_PESEL_malzonek, kom_ordzu_imie_malzonek,
                                              kom_ordzu_nazwisko_malzonek, kom_ordzu_data_ur_malzonek });
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::ORDZU, TSprawdzacz_ORDZU);
