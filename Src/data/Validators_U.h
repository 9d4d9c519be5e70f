#pragma once
// Checks of the Polish identifiers (NIP, PESEL, REGON), the birth date in a
// PESEL, look-ups in the country and tax-office dictionaries, the tax-office
// numbers of older data files, and small text and random helpers.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TdmBazaDanych;
class TQvrReport;

extern const QString Position41OpenTag;  // "<P_41>"
extern const QString Position41CloseTag; // "</P_41>"

// The one organisation whose 1% consent box carries its own wording: a
// constant of the program's edition (ten digits, empty for none). The
// program's version is one of its services (TProgramServices).
extern const QString SpecialConsentKrs;

// Identifier checks: 0 valid, -1 invalid, -2 empty. Dashes are ignored and
// the text is trimmed; any character other than a digit makes it invalid.
namespace IdCheck {
enum : int { Valid = 0, Invalid = -1, Empty = -2 };
}
int CheckNip(const QString& text);
int CheckPesel(const QString& text);
int CheckRegon(const QString& text);

// Day, month and year of birth in a PESEL, as texts: "850714..." gives "14",
// "07", "1985"; months above 12 are of the 2000s ("022511..." gives "11", "5",
// "2002"). A month that is no number leaves the year empty.
void PeselToBirthDate(const QString& pesel, QString& day, QString& month, QString& year);
// Whether the first six digits of a PESEL give that date; false for a date
// that is not valid and for a PESEL that is too short or not numeric.
bool PeselMatchesBirthDate(const QString& pesel, const QDate& date);

// Dictionary look-ups in the given database module; "" when nothing is found
// and without an open module.
QString CountryNameToCode(const QString& name, TdmBazaDanych* db);
QString CountryCodeToName(const QString& code, TdmBazaDanych* db);
QString TaxOfficeNameByCode(const QString& code, TdmBazaDanych* db);
// The e-declaration code of the tax office of that name, as the trimmed name
// stands in the dictionary (names are not upper-cased for this look-up).
QString TaxOfficeCodeByName(const QString& name, TdmBazaDanych* db);

// The four-digit tax-office code of today for the five-digit office number
// of older data files; "" for any other text.
QString MapOldTaxOfficeCode(const QString& oldNumber);

// The income of a main return (PIT-37, PIT-36, PIT-36L, PIT-38) from its
// cells' allowed amounts, used for the income limit of the child relief; 0
// for any other form and for none.
double GetDeclarationIncome(const TQvrReport* report);

// Pads the trimmed text to width with the character; with keepEmpty an empty
// text stays empty.
QString PadLeft(const QString& text, QChar pad, int width, bool keepEmpty = false);
QString PadRight(const QString& text, QChar pad, int width, bool keepEmpty = false);
QString RemoveChar(const QString& text, QChar c);

// Splits the trimmed text at every separator, keeping empty pieces ("a;;b"
// gives "a", "", "b"; "" gives one empty piece).
void SplitByChar(const QString& text, QChar separator, QStringList& list);
// Splits the trimmed text at every occurrence of a separator text; there is
// always at least one piece.
void SplitByString(const QString& text, const QString& separator, QStringList& list);
// "k1#v1;k2#v2" into name/value pairs: empty items are skipped, a name
// without a value gets " " so that it stays listed, a repeated name (letter
// case ignored) keeps its first place and its last value.
using TNameValueList = QList<QPair<QString, QString>>;
void SplitKeyValueList(const QString& text, TNameValueList& list, QChar itemSeparator, QChar keyValueSeparator);
QString NameValue(const TNameValueList& list, const QString& name);

// a plus a random whole number from 0 to b - a - 1 (a when b <= a).
int RandomInRange(int a, int b);
// Appends "0" .. count-1 to the list and shuffles so that its first n items
// are a random selection in random order.
void ShuffleIndexList(int n, int count, QStringList& list);
// Ten random digits, the first not 0.
QString RandomTenDigitId();
