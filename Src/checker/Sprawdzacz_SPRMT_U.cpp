// The rules of the SPR/MT annex (report on an advance pricing agreement):
// the dates against their earliest days, the decision, the kind of
// proceedings, the related entity and its identifier, the descriptions, and
// the three texts of a change.
#include "Cells_SPRMT.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"
#include "Validators_U.h"

#include <QDate>

namespace {

using namespace cells::SPRMT;
using cells::TCellName;

struct TSprawdzacz_SPRMT {
    static void Check(TAnnexCheck& c);
};

// The date (an empty one is 0) before the earliest day; the day itself passes.
void requireNotBefore(TAnnexCheck& c, QStringView position, const TCellName& cell, const QDate& earliest)
{
    if (c.Date(cell) < double(QDate(1899, 12, 30).daysTo(earliest)))
        c.Error(position,
                QStringLiteral("Data nie może być wcześniejsza niż: %1-%2-%3")
                    .arg(earliest.year())
                    .arg(earliest.month(), 2, 10, QLatin1Char('0'))
                    .arg(earliest.day(), 2, 10, QLatin1Char('0')),
                cell);
}

void TSprawdzacz_SPRMT::Check(TAnnexCheck& c)
{
    const QDate agreementsStart(2009, 11, 1);
    const QDate reportsStart(2011, 9, 30);
    const QDate decisionsStart(1990, 1, 1);
    requireNotBefore(c, u"%s poz. 4", kom_sprMT_data_od, agreementsStart);
    requireNotBefore(c, u"%s poz. 5", kom_sprMT_data_do, reportsStart);
    requireNotBefore(c, u"%s poz. 7", kom_sprMT_decyzja_data, decisionsStart);
    RequireFilled(c, u"%s poz. 8", kom_sprMT_decyzja_numer);
    requireNotBefore(c, u"%s poz. 9", kom_sprMT_decyzja_okres_od, decisionsStart);
    requireNotBefore(c, u"%s poz. 10", kom_sprMT_decyzja_okres_do, decisionsStart);
    constexpr TCellName proceedings[] = { kom_sprMT_rodzaj_jednostronne, kom_sprMT_rodzaj_dwustronne,
                                          kom_sprMT_rodzaj_wielostronne };
    RequireOneTicked(c, u"%s poz. 11", proceedings, u"Należy wskazać rodzaj postępowania");
    RequireFilled(c, u"%s poz. 12", kom_sprMT_podmiot_nazwisko);
    // An entity abroad (any country but Poland, an unknown one too) is
    // identified by its foreign number, one in Poland by its NIP.
    const QString country = c.Text(kom_sprMT_kraj);
    if (!country.isEmpty() && CountryNameToCode(country.trimmed(), c.Database()) != QLatin1String("PL"))
        RequireFilled(c, u"%s poz. 15", kom_sprMT_podmiot_NIP_zagraniczny);
    else
        RequireFilled(c, u"%s poz. 14", kom_sprMT_podmiot_NIP);
    constexpr TPositionedCell descriptions[] = {
        { u"%s poz. 17", kom_sprMT_kraj },   { u"%s poz. 24", kom_sprMT_miejscowosc },
        { u"%s poz. 27", kom_sprMT_metoda }, { u"%s poz. 28", kom_sprMT_wielkosc_sprzedazy },
        { u"%s poz. 29", kom_sprMT_ceny },   { u"%s poz. 30", kom_sprMT_okres },
    };
    RequireFilled(c, descriptions);
    // A change names its kind and its reason or financial effects.
    const bool kind = !c.Text(kom_sprMT_rodzaj_zmiany).isEmpty();
    const bool reason = !c.Text(kom_sprMT_przyczyna_zmiany).isEmpty();
    const bool effects = !c.Text(kom_sprMT__skutki_finansowe).isEmpty();
    if ((kind || reason || effects) && (!kind || (!reason && !effects)))
        c.Error(u"%s poz. 31, 32 i 33", AllOrNoneText.toString(), kom_sprMT_rodzaj_zmiany);
    requireNotBefore(c, u"%s poz. 34", kom_sprMT_data_wypelnienia, reportsStart);
    if (c.ForEDeclaration()) {
        CheckIdentifierForEDeclaration(c, kom_sprMT_NIP);
        CheckBirthDateForEDeclaration(c, kom_sprMT_data_ur);
    }
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::SPRMT, TSprawdzacz_SPRMT);
