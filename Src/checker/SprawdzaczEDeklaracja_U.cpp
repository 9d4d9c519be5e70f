/*
 * The e-declaration checks. Every check sends its error through report, which passes over a cell
 * that already carries an error and labels the message with the position number found in the
 * form's cell facts. The identifier check chooses by trimmed length: 11 characters go in as a
 * PESEL, any other text as a NIP with its dashes removed. The annex check applies the identifier
 * and birth-date checks to each person. The address and office checks resolve names through the
 * dictionaries of the set's database.
 */
#include "SprawdzaczEDeklaracja_U.h"

#include "FormKinds_U.h"
#include "QvrCommon.h"
#include "QvrReport.h"
#include "SprawdzaczReguly_U.h"
#include "Validators_U.h"

#include <QRegularExpression>

namespace {

// "%s poz. <n>" with the position number the form prints beside the cell.
QString positionOf(const TCheck& c, const cells::TCellName& cell)
{
    // A cell missing from the form's facts gets position number 0 instead of failing the lookup.
    const cells::TCellFact* fact = cells::FindCellFact(FormTemplateCodes[c.Report().Tag], cell);
    return QStringLiteral("%s poz. %1").arg(fact ? fact->number : 0);
}

void report(TCheck& c, const cells::TCellName& cell, const QString& text)
{
    // Passing over a cell already marked as an error keeps one error per cell, so an earlier rule
    // of the same run is not repeated with a second message.
    if (!c.MarkedAsError(cell))
        c.Error(positionOf(c, cell), text, cell);
}

// The digits the schemas allow in a NIP: no leading 0 and not two 0s after
// the first digit.
bool nipFormAllowed(const QString& nip)
{
    // Ten digits in all. Example: 1234567890 matches because its second and third digits are 2 and
    // 3. 1004567890 fails because both digits after the first are 0, and any text starting with 0
    // fails on its first digit.
    static const QRegularExpression form(QStringLiteral("^[1-9]((\\d[1-9])|([1-9]\\d))\\d{7}$"));
    return form.match(nip).hasMatch();
}

} // namespace

void CheckIdentifierForEDeclaration(TCheck& c, const cells::TCellName& identifier)
{
    // Example: "123-456-78-90" has 13 characters, so it goes to the NIP branch and is checked as
    // 1234567890.
    const QString id = c.Text(identifier).trimmed();
    if (id.isEmpty()) {
        report(c, identifier,
               QStringLiteral("Pole nie może być puste. Bez identyfikatora podatkowego NIP lub numeru PESEL nie "
                              "można utworzyć e-Deklaracji."));
    } else if (id.size() == 11) {
        // Any result other than Valid is refused, so an eleven-character text containing letters
        // is reported as a bad PESEL, not as a bad NIP.
        if (CheckPesel(id) != IdCheck::Valid)
            report(c, identifier,
                   QStringLiteral("Nieprawidłowy numer PESEL. Z takim numerem nie można utworzyć e-Deklaracji."));
    } else {
        const QString nip = RemoveChar(id, QLatin1Char('-')).trimmed();
        // Both the check digit and the form the schemas allow must hold; failing either gives the
        // same message.
        if (CheckNip(nip) != IdCheck::Valid || !nipFormAllowed(nip))
            report(c, identifier,
                   QStringLiteral("Nieprawidłowy identyfikator podatkowy NIP. Z takim numerem nie można utworzyć "
                                  "e-Deklaracji."));
    }
}

void CheckBirthDateForEDeclaration(TCheck& c, const cells::TCellName& birthDate)
{
    // A date cell that reads 0 counts as not given.
    if (c.Date(birthDate) == 0)
        report(c, birthDate,
               QStringLiteral("Pole nie może być puste. Data urodzenia jest wymagana w e-Deklaracji."));
}

void CheckAnnexPersonsForEDeclaration(TCheck& c, const TAnnexPersonCells& cells)
{
    CheckIdentifierForEDeclaration(c, cells.TaxpayerIdentifier);
    CheckBirthDateForEDeclaration(c, cells.TaxpayerBirthDate);
    // The spouse is checked only when the identifier and both names are present. The identifier is
    // trimmed but the names are not, so a name made only of spaces counts as given.
    if (c.Trimmed(cells.SpouseIdentifier).isEmpty() || c.Text(cells.SpouseFirstName).isEmpty()
        || c.Text(cells.SpouseSurname).isEmpty())
        return;
    CheckIdentifierForEDeclaration(c, cells.SpouseIdentifier);
    CheckBirthDateForEDeclaration(c, cells.SpouseBirthDate);
}

void CheckAddressForEDeclaration(TCheck& c, const cells::TCellName& country, const cells::TCellName& house)
{
    // The country as the builder compares it: trimmed, Latin letters in capitals.
    const QString name = AsciiUpper(c.Text(country).trimmed());
    // Only this trimmed, upper-cased text is compared with POLSKA. Inside Poland the house number
    // is required. For any other country the untouched text is passed to the dictionary, and an
    // empty code means the country was not recognised.
    if (name == QLatin1String("POLSKA")) {
        if (c.Trimmed(house).isEmpty())
            report(c, house,
                   QStringLiteral("Pole nie może być puste. Numer domu jest wymagany w e-Deklaracji dla adresu w "
                                  "Polsce."));
    } else if (CountryNameToCode(c.Text(country), c.Database()).isEmpty()) {
        report(c, country,
               QStringLiteral("Nie rozpoznano kraju. Wybierz kraj ze słownika krajów, aby utworzyć e-Deklarację."));
    }
}

void CheckTaxOfficeForEDeclaration(TCheck& c, const cells::TCellName& office)
{
    // An empty code means the dictionary of the set's database has no office by that name; outside
    // a set the database passed in is null.
    if (TaxOfficeCodeByName(c.Text(office), c.Database()).isEmpty())
        report(c, office,
               QStringLiteral("Nie rozpoznano urzędu skarbowego. Wybierz urząd ze słownika urzędów skarbowych, "
                              "aby utworzyć e-Deklarację."));
}
