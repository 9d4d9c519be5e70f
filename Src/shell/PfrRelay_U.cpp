/*
 * Builds the form request for one person's pre-filled return, reads the relay's answer and copies
 * its data into the global node. RequestPath picks the relay path by kind, RequestFields turns a
 * TLogin into ordered fields, and RequestBody percent-encodes them. ParseAnswer splits the reply
 * at "#=#" into a status and text. RefusalText lays out a refusal's text. ApplyAnswer splits the
 * text into "name:value" items, read through FindAnswerValue.
 */
#include "PfrRelay_U.h"

#include "KreatorDane_U.h"

#include <QLocale>
#include <QUrl>

namespace PfrRelay {

namespace {

// ParseAnswer searches for its Latin-1 bytes and skips its three characters to reach the data.
const QString Separator = QStringLiteral("#=#");

// Only the letters a to z are upper-cased: the relay compares names so.
QString upperAscii(const QString& text)
{
    // Letters outside a to z are left as typed: "żaneta " becomes "żANETA", trimmed after
    // upper-casing.
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return out.trimmed();
}

// Zeros are prepended up to two characters: "7" gives "07", "" gives "00", and "12" or longer is
// unchanged.
QString padded(const QString& text)
{
    QString t = text;
    while (t.size() < 2)
        t.prepend(u'0');
    return t;
}

QString decodeEntities(QString data)
{
    // Only these two entities are decoded; any other entity stays as text.
    return data.replace(QStringLiteral("&#243;"), QStringLiteral("ó")).replace(QStringLiteral("&#211;"), QStringLiteral("Ó"));
}

// An answer item's name paired with the key suffix it fills after "pod_" or "mal_".
struct AddressPair {
    const char* answer;
    const char* key;
};
const AddressPair AddressPairs[] = {
    {"country", "kraj"},        {"region", "wojewodztwo"},    {"powiat", "powiat"},
    {"gmina", "gmina"},         {"street", "ulica"},          {"street_number", "nrdomu"},
    {"place_number", "nrlokalu"}, {"city", "miejscowosc"},    {"post_code", "kodpocztowy"},
    {"post_city", "poczta"},
};

} // namespace

QString RequestPath(const QString& kind)
{
    if (kind == QLatin1String("PIT-37"))
        return QStringLiteral("pfr/initialize_post37.php");
    if (kind == QLatin1String("PIT-38"))
        return QStringLiteral("pfr/initialize_post38.php");
    return {};
}

TFormFields RequestFields(const TLogin& login)
{
    const QString id = login.Identifier.trimmed();
    // The kind follows the trimmed length: 11 characters give "PESEL", 10 give "NIP", and any
    // other length sends an empty kind with the identifier still sent.
    const QString idKind = id.size() == 11 ? QStringLiteral("PESEL") : id.size() == 10 ? QStringLiteral("NIP") : QString();
    // The amount as the program shows numbers: Polish, whatever the
    // machine's settings, without thousands separators.
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::OmitGroupSeparator);
    // With 'g' trailing zeros are dropped: 40000 gives "40000", 1234.56 gives "1234,56".
    const QString income = polish.toString(login.Income, 'g', 15);
    return {
        {QStringLiteral("pfr_nip_or_pesel"), idKind},
        {QStringLiteral("pfr_nip_pesel"), id},
        {QStringLiteral("pfr_name"), upperAscii(login.FirstName)},
        {QStringLiteral("pfr_surname"), upperAscii(login.Surname)},
        {QStringLiteral("pfr_birthday"), padded(login.Day) + u'-' + padded(login.Month) + u'-' + login.Year},
        {QStringLiteral("pfr_income"), income},
    };
}

QByteArray RequestBody(const TFormFields& fields)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : fields)
        pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}

TAnswer ParseAnswer(const QByteArray& body)
{
    TAnswer a;
    // The first "#=#" counts; a later one stays inside the data.
    const qsizetype at = body.indexOf(Separator.toLatin1());
    if (at < 0)
        return a;
    // The status must equal "SUKCES" byte for byte; on any other status Data is still filled.
    a.Success = body.left(at) == "SUKCES";
    a.Data = decodeEntities(QString::fromUtf8(body.mid(at + Separator.size())));
    return a;
}

QString RefusalText(const QString& data)
{
    QString text = data;
    // "Błąd. Spróbuj" becomes "Błąd.\r\n\r\nSpróbuj"; a closing "." with no space after it is
    // unchanged.
    return text.replace(QStringLiteral(". "), QStringLiteral(".\r\n\r\n"));
}

QString FindAnswerValue(const QString& name, const QStringList& items)
{
    for (const QString& item : items) {
        // An item whose value holds ":" has more than two parts and is passed over; the first
        // matching item wins.
        const QStringList parts = item.split(u':');
        if (parts.size() == 2 && parts[0] == name)
            return parts[1];
    }
    return {};
}

void ApplyAnswer(TKreatorDaneNode& global, const QString& data, bool spouse, const QString& kind)
{
    const QStringList items = data.split(u'&');
    const QString p = spouse ? QStringLiteral("mal_") : QStringLiteral("pod_");
    for (const AddressPair& a : AddressPairs) {
        const QString key = p + QString::fromLatin1(a.key);
        // A key already holding non-blank text keeps it. A blank key with no matching item is set
        // to the empty string.
        if (global.GetString(key).trimmed().isEmpty())
            global.SetString(key, FindAnswerValue(QString::fromLatin1(a.answer), items));
    }
    // The employers are written whatever the key held before.
    global.SetString(p + QStringLiteral("firmy_pfr"), FindAnswerValue(QStringLiteral("firmy"), items));
    const auto position = [&](const QString& key, int field) {
        global.SetString(key, FindAnswerValue(QStringLiteral("field_") + QString::number(field), items));
    };
    // For the spouse the kind is not consulted.
    if (spouse) {
        // The spouse's positions stand 31 further on the joint form; the
        // contributions interleave with the taxpayer's.
        for (int n = 37; n <= 67; ++n)
            position(QStringLiteral("pfr_mal_p_") + QString::number(n + 31), n);
        for (int n : {99, 101, 116, 118})
            position(QStringLiteral("pfr_mal_p_") + QString::number(n + 1), n);
    } else if (kind == QLatin1String("PIT-37")) {
        for (int n = 37; n <= 67; ++n)
            position(QStringLiteral("pfr_pod_p_") + QString::number(n), n);
        for (int n : {99, 101, 116, 118})
            position(QStringLiteral("pfr_pod_p_") + QString::number(n), n);
    } else if (kind == QLatin1String("PIT-38")) {
        // A kind other than these two gets only the address and the employers.
        for (int n = 20; n <= 27; ++n)
            position(QStringLiteral("pfr_pod_p_") + QString::number(n), n);
    }
}

} // namespace PfrRelay
