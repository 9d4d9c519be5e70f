#pragma once
// The exchange with the maker's relay of pre-filled returns: the request
// of one person (identity and revenue as form fields), the relay's answer
// (a status, "#=#" and the data) and the data taken into the set's global
// node. The login page of the pre-filled-return window runs it.
#include "ProgramServices_U.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TKreatorDaneNode;

namespace PfrRelay {

// How long one request to the relay may take: the relay asks the Ministry's
// service, which can be slow.
constexpr int TimeoutMs = 30000;

// What the user is told while the installation names no relay address.
inline const QString AddressMissingMessage =
    QStringLiteral("Adres usługi pobierania danych PFR nie jest ustawiony w ustawieniach programu.\r\n"
                   "Wstępnie wypełnionej deklaracji nie można więc pobrać.");

// The identity and revenue of one person as the login page holds them.
struct TLogin {
    QString Identifier;
    QString FirstName;
    QString Surname;
    QString Day;
    QString Month;
    QString Year;
    double Income = 0;
};

// The relay's path for the kind ("PIT-37", "PIT-38"); empty for any other.
QString RequestPath(const QString& kind);
// The request's fields in their order.
TFormFields RequestFields(const TLogin& login);
// The body sent: each name and value percent-encoded, pairs joined by "&".
// A value typed with "&" or "=" stays one value.
QByteArray RequestBody(const TFormFields& fields);

struct TAnswer {
    bool Success = false; // status "SUKCES"
    QString Data;         // after "#=#", "&#243;" and "&#211;" decoded
};
// A body without "#=#" is a failure with no data.
TAnswer ParseAnswer(const QByteArray& body);
// The refusal's text as shown: each ". " starts a new paragraph.
QString RefusalText(const QString& data);

// The value of the first item "name:value" (exactly two parts); empty when
// there is none.
QString FindAnswerValue(const QString& name, const QStringList& items);
// The answer's data into the global node: the address keys of the person
// ("pod_" or "mal_") only where they are blank, the employers and the
// positions of the pre-filled form always.
void ApplyAnswer(TKreatorDaneNode& global, const QString& data, bool spouse, const QString& kind);

} // namespace PfrRelay
