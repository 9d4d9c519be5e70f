// The rules of the PIT-WZ/O annex (the children of the request for a
// prepared return): the identity of the taxpayer and, filed with the spouse,
// of the spouse, and the four child rows.
#include "Cells_PITWZO.h"
#include "SprawdzaczReguly_U.h"
#include "Validators_U.h"

#include <QSet>

namespace {

using namespace cells::PITWZO;
using cells::TCellName;

struct TSprawdzacz_PITWZO {
    static void Check(TAnnexCheck& c);
};

struct TChildRow {
    TCellName pesel, firstName, surname, birthDate;
};

constexpr TChildRow Children[] = {
    { kom_pitOWZ_pesel_dziecko1, kom_pitOWZ_imie_dziecko1, kom_pitOWZ_nazwisko_dziecko1, kom_pitOWZ_data_ur_dziecko1 },
    { kom_pitOWZ_pesel_dziecko2, kom_pitOWZ_imie_dziecko2, kom_pitOWZ_nazwisko_dziecko2, kom_pitOWZ_data_ur_dziecko2 },
    { kom_pitOWZ_pesel_dziecko3, kom_pitOWZ_imie_dziecko3, kom_pitOWZ_nazwisko_dziecko3, kom_pitOWZ_data_ur_dziecko3 },
    { kom_pitOWZ_pesel_dziecko4, kom_pitOWZ_imie_dziecko4, kom_pitOWZ_nazwisko_dziecko4, kom_pitOWZ_data_ur_dziecko4 },
};

// A child is named by a PESEL, or else by both names and the birth date; a
// PESEL must be valid and name one child only.
void checkChildren(TAnnexCheck& c)
{
    QSet<QString> identifiers;
    for (int n = 1; n <= int(std::size(Children)); ++n) {
        const TChildRow& row = Children[n - 1];
        const QString pesel = c.Trimmed(row.pesel);
        const QString positionOfPesel = QStringLiteral("%s poz. 1 w części B.%1.").arg(n);
        if (pesel.isEmpty()) {
            const bool named = !c.Trimmed(row.firstName).isEmpty();
            const bool surnamed = !c.Trimmed(row.surname).isEmpty();
            const bool born = c.Date(row.birthDate) != 0;
            if (!(named && surnamed && born) && (named || surnamed || born))
                c.Error(QStringLiteral("%s poz. 1, 2, 3, 4 w części B.%1.").arg(n),
                        QStringLiteral("W przypadku braku numeru PESEL należy wypełnić imię, nazwisko oraz datę "
                                       "urodzenia dziecka."),
                        row.pesel);
            continue;
        }
        if (CheckPesel(pesel) < 0)
            c.Error(positionOfPesel, QStringLiteral("Nieprawidłowy numer PESEL dziecka"), row.pesel);
        if (identifiers.contains(pesel))
            c.Error(positionOfPesel, QStringLiteral("Zostało już zdefioniowane dziecko o takim numerze PESEL."),
                    row.pesel);
        identifiers.insert(pesel);
    }
}

void TSprawdzacz_PITWZO::Check(TAnnexCheck& c)
{
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 1", kom_pitOWZ_NIP_PESEL_podatnik },
        { u"%s poz. 5", kom_pitOWZ_nazwisko_podatnik },
        { u"%s poz. 6", kom_pitOWZ_imie_podatnik },
        { u"%s poz. 7", kom_pitOWZ_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    if (c.SpouseChosen()) {
        constexpr TPositionedCell spouse[] = {
            { u"%s poz. 2", kom_pitOWZ_NIP_PESEL_malzonek },
            { u"%s poz. 8", kom_pitOWZ_nazwisko_malzonek },
            { u"%s poz. 9", kom_pitOWZ_imie_malzonek },
            { u"%s poz. 10", kom_pitOWZ_data_ur_malzonek },
        };
        RequireFilled(c, spouse);
    }
    checkChildren(c);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITWZO, TSprawdzacz_PITWZO);
