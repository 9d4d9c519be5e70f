// The rules of the PIT/O annex (deductions from income and from tax,
// donations, children): identity data, the exclusive internet choices, the
// IKZE limit, the rows of other deductions and of donations, the spouse's
// entries without joint filing, the six child rows, the agreement between the
// number of children, the child rows and the declared income, and, while no
// annex of the main form gave an error, information rows.
#include "Cells_PITO.h"
#include "PitOSeries_U.h"
#include "QvrCommon.h"
#include "QvrReport.h"
#include "SprawdzaczEDeklaracja_U.h"
#include "SprawdzaczReguly_U.h"
#include "TaxScale_U.h"
#include "Validators_U.h"

#include <QSet>
#include <array>

namespace {

using namespace cells::PITO;
using cells::TCellName;

// The yearly limit of payments into an individual retirement security
// account (IKZE).
constexpr double IkzeLimit = 5115.60;

struct TSprawdzacz_PITO {
    static void Check(TAnnexCheck& c);
};

// ---- Identity ----------------------------------------------------------------

void checkIdentity(TAnnexCheck& c)
{
    RequireFilled(c, u"%s poz. 1", kom_pitO_NIP_PESEL_podatnik);
    // Calculated as the annex's number plus one, so never empty; kept as a
    // guard for a form whose calculation did not run.
    RequireFilled(c, u"%s poz. 4", kom_pitO_ile_zalocznikow);
    constexpr TPositionedCell taxpayer[] = {
        { u"%s poz. 5", kom_pitO_nazwisko_podatnik },
        { u"%s poz. 6", kom_pitO_imie_podatnik },
        { u"%s poz. 7", kom_pitO_data_ur_podatnik },
    };
    RequireFilled(c, taxpayer);
    if (c.SpouseChosen()) {
        constexpr TPositionedCell spouse[] = {
            { u"%s poz. 2", kom_pitO_NIP_PESEL_malzonek },
            { u"%s poz. 8", kom_pitO_nazwisko_malzonek },
            { u"%s poz. 9", kom_pitO_imie_malzonek },
            { u"%s poz. 10", kom_pitO_data_ur_malzonek },
        };
        RequireFilled(c, spouse);
    }
    RequireDifferentIdentifiers(c, u"%s poz. 2", kom_pitO_NIP_PESEL_malzonek, kom_pitO_NIP_PESEL_podatnik);
}

// Before an e-declaration: the persons the annex's document names. The
// spouse is written only with an identifier and both names.
void checkEDeclarationIdentity(TAnnexCheck& c)
{
    CheckIdentifierForEDeclaration(c, kom_pitO_NIP_PESEL_podatnik);
    CheckBirthDateForEDeclaration(c, kom_pitO_data_ur_podatnik);
    if (c.Text(kom_pitO_NIP_PESEL_malzonek).isEmpty() || c.Text(kom_pitO_imie_malzonek).isEmpty()
        || c.Text(kom_pitO_nazwisko_malzonek).isEmpty())
        return;
    CheckIdentifierForEDeclaration(c, kom_pitO_NIP_PESEL_malzonek);
    CheckBirthDateForEDeclaration(c, kom_pitO_data_ur_malzonek);
}

// ---- Deductions ----------------------------------------------------------------

// The internet deduction of one person: one of the two years' boxes, and no
// amount for the years before the last. The amount is read as typed: the
// calculation caps it to the income, which must not hide the entry.
struct TInternet {
    TCellName lastYear, earlierYears, amount;
    QStringView bothPosition, amountPosition;
};

constexpr TInternet Internet[] = {
    { kom_pitO_internet_podatnik_rok_ubiegly, kom_pitO_internet_podatnik_rok_poprzedzajacy, kom_pitO_internet_podatnik,
      u"%s poz. 23", u"%s poz. 25" },
    { kom_pitO_internet_malzonek_rok_ubiegly, kom_pitO_internet_malzonek_rok_poprzedzajacy, kom_pitO_internet_malzonek,
      u"%s poz. 24", u"%s poz. 26" },
};

void checkInternet(TAnnexCheck& c)
{
    for (const TInternet& i : Internet)
        if (c.Ticked(i.lastYear) && c.Ticked(i.earlierYears))
            c.Error(i.bothPosition,
                    QStringLiteral("Wybierz jedną z dwóch opcji: za rok ubiegły LUB za lata poprzedzające rok "
                                   "ubiegły."),
                    i.amount);
    for (const TInternet& i : Internet)
        if (c.Ticked(i.earlierYears) && c.Entered(i.amount) > 0)
            c.Error(i.amountPosition,
                    QStringLiteral("Jeśli korzystałeś z ulgi internetowej za lata poprzedzające rok ubiegły wyzeruj "
                                   "odliczenie za internet."),
                    i.amount);
}

bool underPit28(const TAnnexCheck& c) { return c.MainForm().ReportName == FormDisplayNames[FormKind::PIT28]; }

QString ikzeText()
{
    return QStringLiteral("Wpłaty dokonywane na IKZE nie mogą przekroczyć kwoty odpowiadającej 1,2-krotności "
                          "przeciętnego prognozowanego wynagrodzenia miesięcznego na dany rok. W %1 r. limit ten "
                          "wynosi %2 zł.")
        .arg(TaxYear)
        .arg(FormatFloatPattern(QStringLiteral(",0.00"), IkzeLimit));
}

void checkDeductions(TAnnexCheck& c)
{
    checkInternet(c);
    // Typed amounts: what the user entered decides, not what the return's
    // income leaves of it.
    if (underPit28(c) && c.Entered(kom_pitO_nowe_technologie_podatnik) > 0)
        c.Error(u"%s poz. 27", QStringLiteral("Tej pozycji nie można wypełnić wraz z PIT-28"),
                kom_pitO_nowe_technologie_podatnik);
    // The limit is on what was paid in, so the typed amount counts: the
    // calculation caps the deduction to the income.
    if (RoundTo(2, c.Entered(kom_pitO_IKZE_podatnik)) > RoundTo(2, IkzeLimit))
        c.Error(u"%s poz. 29", ikzeText(), kom_pitO_IKZE_podatnik);
    if (RoundTo(2, c.Entered(kom_pitO_IKZE_malzonek)) > RoundTo(2, IkzeLimit))
        c.Error(u"%s poz. 30", ikzeText(), kom_pitO_IKZE_malzonek);

    const TCellName otherKind[] = { kom_pitO_inne_rodzaj };
    const TCellName otherAmounts[] = { kom_pitO_inne_podatnik, kom_pitO_inne_malzonek };
    RequireAllOrNone(c, u"%s poz. 31, 32 i 33", otherKind, {}, otherAmounts);

    if (underPit28(c) && (c.Integer(kom_pitO_dzieci_ile) > 0 || c.Amount(kom_pitO_dzieci_podatnik) > 0))
        c.Error(u"%s poz. 40, 41", QStringLiteral("Tych pozycji nie można wypełnić wraz z PIT-28"),
                kom_pitO_dzieci_ile);

    const TCellName otherTaxKind[] = { kom_pitO_inne_pod_rodzaj };
    const TCellName otherTaxAmounts[] = { kom_pitO_inne_pod_podatnik, kom_pitO_inne_pod_malzonek };
    RequireAllOrNone(c, u"%s poz. 45, 46 i 47", otherTaxKind, {}, otherTaxAmounts);

    for (size_t n = 0; n < Donees.size(); ++n) {
        const TDoneeCells& d = Donees[n];
        const TCellName texts[] = { d.Name, d.Country, d.Town };
        const TCellName amounts[] = { d.TaxpayerAmount, d.SpouseAmount };
        RequireAllOrNone(c, QStringLiteral("%s poz. D.%1. 1, 2, 4 i 10 (i/lub 11)").arg(n + 1), texts, {}, amounts);
    }
}

// ---- Step A: donation totals, on the person's first PIT/O -------------------------

struct TDonationTotals {
    std::array<TCellName, 4> amounts; // positions 11, 13, 15, 17 (12, 14, 16, 18)
    bool spouse;
    QStringView noRowsText, noAmountsText;
};

constexpr TDonationTotals DonationTotals[] = {
    { { kom_pitO_darowizny_art26_podatnik, kom_pitO_darowizny_kultu_podatnik, kom_pitO_darowizny_krwiodawstwa_podatnik,
        kom_pitO_darowizny_podatnik },
      false,
      u"Zdefiniowana jest kwota darowizny w poz. 11, 13, 15, lub 17 ale nie są podane żadne kwoty darowizn w części D "
      u"dla podatnika.",
      u"Zdefiniowana jest kwota darowizn na w części D ale nie są podane żadne kwoty darowizn w poz. 11, 13, 15, lub "
      u"17 dla podatnika." },
    { { kom_pitO_darowizny_art26_malzonek, kom_pitO_darowizny_kultu_malzonek, kom_pitO_darowizny_krwiodawstwa_malzonek,
        kom_pitO_darowizny_malzonek },
      true,
      u"Zdefiniowana jest kwota darowizny w poz. 12, 14, 16, lub 18 ale nie są podane żadne kwoty darowizn w części D "
      u"dla małżonka.",
      u"Zdefiniowana jest kwota darowizn na w części D ale nie są podane żadne kwoty darowizn w poz. 12, 14, 16, lub "
      u"18 dla małżonka." },
};

void checkDonationTotals(TAnnexCheck& c)
{
    const TQvrAnnexList& annexes = *c.MainForm().Annexes();
    const QString& pitO = FormDisplayNames[FormKind::PITO];
    for (const TDonationTotals& t : DonationTotals) {
        // Donation rows given on any PIT/O of the main form's person.
        int rows = 0;
        for (const TDoneeCells& d : Donees)
            if (annexes.SumFloat(pitO, t.spouse ? d.SpouseAmount : d.TaxpayerAmount, c.MainForm().Person) > 0)
                ++rows;
        // The deductions as typed: the calculation caps them to the income.
        bool anyAmount = false, allZero = true;
        for (const TCellName& cell : t.amounts) {
            anyAmount = anyAmount || c.Entered(cell) > 0;
            allZero = allZero && c.Entered(cell) == 0;
        }
        if (rows == 0 && anyAmount)
            c.Error(u"%s", t.noRowsText.toString(), t.spouse ? Donees[0].SpouseAmount : Donees[0].TaxpayerAmount);
        if (rows > 0 && allZero)
            c.Error(u"%s", t.noAmountsText.toString(), t.amounts[0]);
    }
}

// ---- Spouse's entries without joint filing -----------------------------------------

constexpr TPositionedCell SpouseCells[] = {
    { u"%s poz. 12", kom_pitO_darowizny_art26_malzonek },
    { u"%s poz. 14", kom_pitO_darowizny_kultu_malzonek },
    { u"%s poz. 16", kom_pitO_darowizny_krwiodawstwa_malzonek },
    { u"%s poz. 18", kom_pitO_darowizny_malzonek },
    { u"%s poz. 20", kom_pitO_rehabilitacja_malzonek },
    { u"%s poz. 22", kom_pitO_zwrot_swiadczen_malzonek },
    { u"%s poz. 26", kom_pitO_internet_malzonek },
    { u"%s poz. 28", kom_pitO_nowe_technologie_malzonek },
    { u"%s poz. 30", kom_pitO_IKZE_malzonek },
    { u"%s poz. 33", kom_pitO_inne_malzonek },
    { u"%s poz. 37", kom_pitO_uczniowie_malzonek },
    { u"%s poz. 39", kom_pitO_ub_spoleczne_malzonek },
    { u"%s poz. 44", kom_pitO_ulga_art27_malzonek },
    { u"%s poz. 47", kom_pitO_inne_pod_malzonek },
    { u"%s poz. 11 w części D.1.2.", kom_pitO_kwota_malzonek_darowizna1 },
    { u"%s poz. 11 w części D.2.2.", kom_pitO_kwota_malzonek_darowizna2 },
    { u"%s poz. 11 w części D.3.2.", kom_pitO_kwota_malzonek_darowizna3 },
    { u"%s poz. 11 w części D.4.2.", kom_pitO_kwota_malzonek_darowizna4 },
    { u"%s poz. 11 w części D.5.2.", kom_pitO_kwota_malzonek_darowizna5 },
    { u"%s poz. 6 w części E.1.", cb_caly_rok_malzonek_dziecko1 },
    { u"%s poz. 6 w części E.2.", cb_caly_rok_malzonek_dziecko2 },
    { u"%s poz. 6 w części E.3.", cb_caly_rok_malzonek_dziecko3 },
    { u"%s poz. 6 w części E.4.", cb_caly_rok_malzonek_dziecko4 },
    { u"%s poz. 6 w części E.5.", cb_caly_rok_malzonek_dziecko5 },
    { u"%s poz. 6 w części E.6.", cb_caly_rok_malzonek_dziecko6 },
};

// ---- Step B: child rows -----------------------------------------------------------

struct TChild {
    QString pesel, firstName, surname;
    double birthDate;
};

// A child row of a PIT/O, texts trimmed.
TChild childOf(const TQvrReport& annex, const TChildCells& row)
{
    auto text = [&](const TCellName& cell) { return annex.FindCell(cell)->GetValueAsString().trimmed(); };
    return { text(row.Pesel), text(row.FirstName), text(row.Surname), annex.FindCell(row.BirthDate)->GetValueAsDate() };
}

// A row counts as a child with a PESEL, or with both names and a birth date.
bool isChild(const TChild& k)
{
    return !k.pesel.isEmpty() || (!k.firstName.isEmpty() && !k.surname.isEmpty() && k.birthDate != 0);
}

// The children the rows of the annex hold; reports the rows that are wrong.
int checkChildRows(TAnnexCheck& c)
{
    QSet<QString> identifiers;
    int children = 0;
    for (size_t n = 0; n < Children.size(); ++n) {
        const TChildCells& row = Children[n];
        const TChild k = childOf(c.Report(), row);
        const QString row1 = QStringLiteral("%s poz. 1 w części E.%1.").arg(n + 1);
        if (k.pesel.isEmpty()) {
            const bool blank = k.firstName.isEmpty() && k.surname.isEmpty() && k.birthDate == 0;
            const bool full = !k.firstName.isEmpty() && !k.surname.isEmpty() && k.birthDate != 0;
            if (!blank && !full)
                c.Error(QStringLiteral("%s poz. 1, 2, 3, 4 w części E.%1.").arg(n + 1),
                        QStringLiteral("W przypadku braku numeru PESEL należy wypełnić imię, nazwisko oraz datę "
                                       "urodzenia dziecka."),
                        row.Pesel);
        } else if (CheckPesel(k.pesel) < 0) {
            c.Error(row1, QStringLiteral("Nieprawidłowy numer PESEL dziecka"), row.Pesel);
        }
        if (isChild(k))
            ++children;
        if (!k.pesel.isEmpty()) {
            const QString key = k.pesel.toUpper();
            if (identifiers.contains(key))
                c.Error(row1, QStringLiteral("Zostało już zdefioniowane dziecko o takim numerze PESEL."), row.Pesel);
            identifiers.insert(key);
        }
    }
    return children;
}

// The children on every PIT/O of the annex's person under the same main form.
int childrenOfPerson(const TAnnexCheck& c)
{
    const TQvrAnnexList& annexes = *c.MainForm().Annexes();
    int children = 0;
    for (int i = 0; i < annexes.Count(); ++i) {
        const TQvrReport& annex = *annexes.GetItem(i);
        if (annex.Tag != FormKind::PITO || annex.Person != c.Report().Person)
            continue;
        for (const TChildCells& row : Children)
            if (isChild(childOf(annex, row)))
                ++children;
    }
    return children;
}

// ---- Step C: number of children and the child relief, on the first PIT/O -------------

void checkChildrenRelief(TAnnexCheck& c)
{
    const double limit = c.Single() ? TaxConstants::ChildReliefIncomeLimit : 2 * TaxConstants::ChildReliefIncomeLimit;
    if (c.Integer(kom_pitO_dzieci_ile) == 1 && c.TotalIncome() > limit)
        c.Error(u"%s poz. 41, 42",
                QStringLiteral("Jeżeli posiadasz jedno dziecko i osiągasz w danym roku dochód ze wszystkich źródeł w "
                               "wysokości 56 000 zł (dla nie pozostających w związku małżeńskim) lub 112 000 zł (dla "
                               "małżonków lub osób samotnie wychowujących dzieci) - ulga ta nie przysługuje ci."),
                kom_pitO_dzieci_ile);
}

void checkChildCount(TAnnexCheck& c, int childrenHere)
{
    const int count = c.Integer(kom_pitO_dzieci_ile);
    // The count stands on the first annex for all the person's annexes, so
    // the children listed on any of them answer it.
    if (count > 0 && childrenOfPerson(c) == 0)
        c.Error(u"%s",
                QStringLiteral("Zdefiniowana jest liczba dzieci w poz. 40 ale nie są podane żadne informacje o "
                               "dzieciach na następnej stronie."),
                Children[0].Pesel);
    if (childrenHere > 0 && count == 0)
        c.Error(u"%s poz. 40",
                QStringLiteral("Zdefiniowane jest przynajmniej jedno dziecko ale nie jest podana liczba dzieci w poz. "
                               "40."),
                kom_pitO_dzieci_ile);
    checkChildrenRelief(c);
}

// ---- Step D: information rows -----------------------------------------------------------

void checkInformation(TAnnexCheck& c)
{
    const QString rehabilitation = QStringLiteral(
        "Należy wpisać sumę różnych typów wydatków. Odliczenia niektórych z nich są ograniczone kwotowo (np. "
        "utrzymanie psa asystującego, opłacenie przewoźnika osób niepełnosprawnych, wydatki na samochód – każde z "
        "nich do kwoty 2280,00 zł, a wydatki na leki – jako nadwyżka ponad 100 zł w każdym z miesięcy).");
    const QString technologies =
        QStringLiteral("Kwota odliczenia z tytułu nabycia nowych technologii nie może przekroczyć 50% poniesionych "
                       "wydatków.");
    const QString abolition =
        QStringLiteral("Pamiętaj że ulga abolicyjna przysługuje tylko w przypadku osiągania dochodów z zagranicy.");
    const struct {
        QStringView position;
        TCellName cell;
        const QString& text;
    } amounts[] = {
        { u"%s poz. 19", kom_pitO_rehabilitacja_podatnik, rehabilitation },
        { u"%s poz. 20", kom_pitO_rehabilitacja_malzonek, rehabilitation },
        { u"%s poz. 27", kom_pitO_nowe_technologie_podatnik, technologies },
        { u"%s poz. 28", kom_pitO_nowe_technologie_malzonek, technologies },
    };
    for (const auto& a : amounts)
        if (c.Amount(a.cell) > 0)
            c.Info(a.position, a.text, a.cell);

    if (c.Integer(kom_pitO_dzieci_ile) > 0) {
        const auto& perMonth = TaxConstants::ChildReliefPerMonth;
        c.Info(u"%s poz. 41, 42",
               QStringLiteral("Dopuszczalna kwota odliczenia to %1 zł miesięcznie za pierwsze i drugie dziecko, %2 zł "
                              "za trzecie dziecko i %3 zł za każde kolejne dziecko.")
                   .arg(FloatToDisplayText(perMonth[0]), FloatToDisplayText(perMonth[2]),
                        FloatToDisplayText(perMonth[3])),
               kom_pitO_dzieci_ile);
    }

    if (c.Amount(kom_pitO_ulga_art27_podatnik) > 0)
        c.Info(u"%s poz. 43", abolition, kom_pitO_ulga_art27_podatnik);
    if (c.Amount(kom_pitO_ulga_art27_malzonek) > 0)
        c.Info(u"%s poz. 44", abolition, kom_pitO_ulga_art27_malzonek);

    for (size_t n = 0; n < Children.size(); ++n) {
        const TChild k = childOf(c.Report(), Children[n]);
        if (!k.pesel.isEmpty() && (!k.firstName.isEmpty() || !k.surname.isEmpty() || k.birthDate != 0))
            c.Info(QStringLiteral("%s poz. 1, 2, 3, 4 w części E.%1.").arg(n + 1),
                   QStringLiteral("W przypadku podania numeru PESEL nie jest konieczne podawanie imienia, nazwiska i "
                                  "daty urodzenia dziecka."),
                   Children[n].FirstName);
    }
}

void TSprawdzacz_PITO::Check(TAnnexCheck& c)
{
    const bool first = c.Report().AnnexNumber == 0;
    checkIdentity(c);
    if (c.ForEDeclaration())
        checkEDeclarationIdentity(c);
    checkDeductions(c);
    if (first)
        checkDonationTotals(c);
    RequireNoSpouseValues(c, SpouseCells);
    const int children = checkChildRows(c);
    if (first)
        checkChildCount(c, children);
    if (!c.AnnexErrorFound())
        checkInformation(c);
}

} // namespace

ZEN_REGISTER_CHECKER_RULES(FormKind::PITO, TSprawdzacz_PITO);
