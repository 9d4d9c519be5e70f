// The rules of the PIT/BR annex (research and development relief): the
// taxpayer's identity and, on the person's first PIT/BR, the kind of
// taxpayer and of the research.
#include "Cells_PITBR.h"
#include "QvrReport.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITBR;
using cells::TCellName;

struct TSprawdzacz_PITBR {
    static void Check(TAnnexCheck& c);
};

void TSprawdzacz_PITBR::Check(TAnnexCheck& c)
{
    constexpr TPositionedCell cells[] = {
        { u"%s poz. 1", kom_pitBR_NIP_podatnik },
        { u"%s poz. 4", kom_pitBR_nazwisko_podatnik },
        { u"%s poz. 5", kom_pitBR_imie_podatnik },
        { u"%s poz. 6", kom_pitBR_data_ur_podatnik },
    };
    RequireFilled(c, cells);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_pitBR_NIP_podatnik);
        CheckBirthDateForEDeclaration(c, kom_pitBR_data_ur_podatnik);
    }
    // The later annexes of a person continue the first one's list.
    if (c.Report().AnnexNumber != 0)
        return;
    constexpr TCellName micro[] = { kom_pitbr_micro_1, kom_pitbr_micro_2 };
    RequireOneTicked(c, u"%s poz. 7", micro, u"Proszę zaznaczyć rodzaj podatnika.");
    constexpr TCellName research[] = { kom_pitbr_badania_naukowe_1, kom_pitbr_badania_naukowe_2 };
    RequireOneTicked(c, u"%s poz. 23", research,
                     u"Proszę zaznaczyć rodzaj działalności badawczo-rozwojowej: badania naukowe.");
    constexpr TCellName development[] = { kom_pitbr_prace_rozwojowe_1, kom_pitbr_prace_rozwojowe_2 };
    RequireOneTicked(c, u"%s poz. 24", development,
                     u"Proszę zaznaczyć rodzaj działalności badawczo-rozwojowej: prace rozwojowe.");
    if (c.Ticked(kom_pitbr_badania_naukowe_1)) {
        constexpr TCellName kinds[] = { kom_pitbr_rodzaj_badan_1, kom_pitbr_rodzaj_badan_2, kom_pitbr_rodzaj_badan_3 };
        RequireOneTicked(c, u"%s poz. 25", kinds, u"Proszę zaznaczyć rodzaj badań naukowych.");
    }
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITBR, TSprawdzacz_PITBR);
