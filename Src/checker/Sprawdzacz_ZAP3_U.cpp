// The rules of the ZAP-3, the update of a person's identification data: the
// tax office, the lengths of the phone and fax numbers, the e-mail address,
// the length of the IBAN and the date of filling in.
#include "Cells_ZAP3.h"
#include "SprawdzaczReguly_U.h"

#include <QDate>

namespace {

using namespace cells::ZAP3;

struct TSprawdzacz_ZAP3 {
    static void Check(TFormCheck& c);
};

constexpr int MaxPhoneLength = 16;
constexpr int MinIbanLength = 14;
constexpr int MaxIbanLength = 34;

void TSprawdzacz_ZAP3::Check(TFormCheck& c)
{
    RequireFilled(c, u"%s poz. 4", kom_zap3_urzad);
    if (c.Text(kom_zap3_telefon).size() > MaxPhoneLength)
        c.Error(u"%s poz. 17", QStringLiteral("Numer telefonu nie może mieć więcej niż 16 znaków"), kom_zap3_telefon);
    if (c.Text(kom_zap3_fax).size() > MaxPhoneLength)
        c.Error(u"%s poz. 18", QStringLiteral("Numer faks nie może mieć więcej niż 16 znaków"), kom_zap3_fax);
    const QString email = c.Trimmed(kom_zap3_email);
    if (!email.isEmpty() && !EmailLooksValid(email))
        c.Error(u"%s poz. 19", InvalidEmailText.toString(), kom_zap3_email);
    // The IBAN is measured without its dashes; blanks count.
    const QString iban = c.Text(kom_zap3_iban).remove(QLatin1Char('-'));
    if (!c.Empty(kom_zap3_iban) && iban.size() < MinIbanLength)
        c.Error(u"%s poz. 35", QStringLiteral("Numer IBAN musi mieć conajmniej 14 znaków"), kom_zap3_iban);
    if (iban.size() > MaxIbanLength)
        c.Error(u"%s poz. 35", QStringLiteral("Numer IBAN nie może mieć więcej niż 34 znaków"), kom_zap3_iban);
    // The form of this edition is filled in from this day on. Dates are days
    // since 30 December 1899; an empty date is 0.
    const QDate FirstFillingDate(2018, 1, 1);
    if (c.Date(kom_zap3_datawypelnienia) < double(QDate(1899, 12, 30).daysTo(FirstFillingDate)))
        c.Error(u"%s poz. 41",
                QStringLiteral("Data nie może być wcześniejsza niż: %1-%2-%3")
                    .arg(FirstFillingDate.year())
                    .arg(FirstFillingDate.month(), 2, 10, QLatin1Char('0'))
                    .arg(FirstFillingDate.day(), 2, 10, QLatin1Char('0')),
                kom_zap3_datawypelnienia);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::ZAP3, TSprawdzacz_ZAP3);
