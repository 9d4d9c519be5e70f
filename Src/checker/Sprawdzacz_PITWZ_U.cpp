// The rules of the PIT-WZ, the request that the tax office prepare the
// return: the taxation method against the set's spouse choice, the
// identification of both persons and the taxpayer's address, the 1 % fields
// and the e-mail address the office answers to; then the annexes.
#include "Cells_PITWZ.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"

namespace {

using namespace cells::PITWZ;
using cells::TCellName;

struct TSprawdzacz_PITWZ {
    static void Check(TFormCheck& c);
};

constexpr TCellName MethodBoxes[4] = { kom_pitWZ_sposob_1, kom_pitWZ_sposob_2, kom_pitWZ_sposob_3,
                                       kom_pitWZ_sposob_4 };

constexpr TAddressCells Address = {
    { u"%s poz. 9", kom_pitWZ_kraj_podatnik },    { u"%s poz. 10", kom_pitWZ_wojew_podatnik },
    { u"%s poz. 11", kom_pitWZ_powiat_podatnik }, { u"%s poz. 12", kom_pitWZ_gmina_podatnik },
    { u"%s poz. 16", kom_pitWZ_miasto_podatnik }, { u"%s poz. 17", kom_pitWZ_kod_poczt_podatnik },
    { u"%s poz. 18", kom_pitWZ_poczta_podatnik },
};

// The request has no purpose of filing, and the spouse's address is not
// asked for.
void checkIdentification(TCheck& c)
{
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 1", kom_pitWZ_NIP_PESEL_podatnik }, { u"%s poz. 5", kom_pitWZ_urzad },
        { u"%s poz. 6", kom_pitWZ_nazwisko_podatnik },  { u"%s poz. 7", kom_pitWZ_imie_podatnik },
        { u"%s poz. 8", kom_pitWZ_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    RequireAddress(c, Address);
    if (!c.SpouseChosen())
        return;
    constexpr TPositionedCell spouse[] = {
        { u"%s poz. 2", kom_pitWZ_NIP_PESEL_malzonek },
        { u"%s Nazwisko małżonka", kom_pitWZ_nazwisko_malzonek },
        { u"%s Imię małżonka", kom_pitWZ_imie_malzonek },
        { u"%s Data urodzenia małżonka", kom_pitWZ_data_ur_malzonek },
    };
    RequireFilled(c, spouse);
}

void TSprawdzacz_PITWZ::Check(TFormCheck& c)
{
    if (CheckTaxationMethod(c, u"%s poz. 4", MethodBoxes))
        checkIdentification(c);
    RequireNoOnePercentWithoutKrs(c, kom_pitWZ_krs, { u"%s poz. 39", kom_pitWZ_cel },
                                  { u"%s poz. 40", cb_pitWZ_zgoda }, 38);
    // The office sends its notice to this address.
    const QString email = c.Trimmed(kom_pitWZ_email);
    if (email.isEmpty())
        c.Error(u"%s poz. 41", QStringLiteral("Należy podać adres email."), kom_pitWZ_email);
    else if (!EmailLooksValid(email))
        c.Error(u"%s poz. 41", InvalidEmailText.toString(), kom_pitWZ_email);
    CheckAnnexes(c, false, 0);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITWZ, TSprawdzacz_PITWZ);
