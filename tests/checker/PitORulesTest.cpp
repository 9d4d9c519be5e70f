// The PIT/O rules: a set that breaks a rule gives exactly its row (kind,
// caption, text, cell and mark); the correct set gives none.
#include "CheckerFixture.h"
#include "PitOSeries_U.h"
#include "SprawdzaczReguly_U.h"
#include "TestForms.h"

#include <functional>

using namespace zen::test;
using namespace cells::PITO;

namespace {

// Texts shared by several cases; each is compared whole, so any change to the checker's wording
// must be made here too.
const QString Empty = QStringLiteral("Pole nie może być puste");
const QString SpouseOnly = QStringLiteral("Aby wypełnić to pole należy wybrać sposób rozliczenia z małżonkiem.");
const QString AllOrNone = QStringLiteral("Wszystkie pola muszą być wypełnione lub pozostawione puste");
const QString Internet =
    QStringLiteral("Wybierz jedną z dwóch opcji: za rok ubiegły LUB za lata poprzedzające rok ubiegły.");
const QString InternetEarlier = QStringLiteral(
    "Jeśli korzystałeś z ulgi internetowej za lata poprzedzające rok ubiegły wyzeruj odliczenie za internet.");
// Built from two literals joined by a no-break space (U+00A0), so the expected text matches the
// checker's only with that exact character; the cases probe the limit with 5115.61 (reported) and
// 5115.60 (silent).
const QString Ikze = QStringLiteral("Wpłaty dokonywane na IKZE nie mogą przekroczyć kwoty odpowiadającej "
                                    "1,2-krotności przeciętnego prognozowanego wynagrodzenia miesięcznego na dany "
                                    "rok. W 2017 r. limit ten wynosi 5")
    + QChar(0x00A0) + QStringLiteral("115,60 zł.");
const QString ChildWithoutPesel =
    QStringLiteral("W przypadku braku numeru PESEL należy wypełnić imię, nazwisko oraz datę urodzenia dziecka.");
// Probed at both ends: income 56000.01 alone or 112000.01 jointly gives the row, 56000 and 112000
// give none.
const QString ChildRelief = QStringLiteral(
    "Jeżeli posiadasz jedno dziecko i osiągasz w danym roku dochód ze wszystkich źródeł w wysokości 56 000 zł (dla "
    "nie pozostających w związku małżeńskim) lub 112 000 zł (dla małżonków lub osób samotnie wychowujących dzieci) "
    "- ulga ta nie przysługuje ci.");
const QString ChildPerMonth = QStringLiteral("Dopuszczalna kwota odliczenia to 92,67 zł miesięcznie za pierwsze i "
                                             "drugie dziecko, 166,67 zł za trzecie dziecko i 225 zł za każde kolejne "
                                             "dziecko.");
const QString Rehabilitation = QStringLiteral(
    "Należy wpisać sumę różnych typów wydatków. Odliczenia niektórych z nich są ograniczone kwotowo (np. utrzymanie "
    "psa asystującego, opłacenie przewoźnika osób niepełnosprawnych, wydatki na samochód – każde z nich do kwoty "
    "2280,00 zł, a wydatki na leki – jako nadwyżka ponad 100 zł w każdym z miesięcy).");
const QString Technologies =
    QStringLiteral("Kwota odliczenia z tytułu nabycia nowych technologii nie może przekroczyć 50% poniesionych wydatków.");
const QString Abolition =
    QStringLiteral("Pamiętaj że ulga abolicyjna przysługuje tylko w przypadku osiągania dochodów z zagranicy.");

using Edit = std::function<void(CheckerSet&, TQvrReport&)>;

// Same Edit helpers as for PIT/D, written against the PIT/O annex o; box ticks the cell through
// CheckerSet::tick.
Edit blank(const QString& cell) { return [cell](CheckerSet&, TQvrReport& o) { CheckerSet::text(o, cell, QString()); }; }
Edit text(const QString& cell, const QString& v) { return [cell, v](CheckerSet&, TQvrReport& o) { CheckerSet::text(o, cell, v); }; }
Edit amount(const QString& cell, double v) { return [cell, v](CheckerSet&, TQvrReport& o) { CheckerSet::type(o, cell, v); }; }
Edit box(const QString& cell) { return [cell](CheckerSet&, TQvrReport& o) { CheckerSet::tick(o, cell); }; }
// The edits are copied into a vector because the array behind an initializer_list lives only until
// the call ends; the lambda keeps the copy and runs the edits in list order, so later edits see
// earlier ones.
Edit all(std::initializer_list<Edit> edits)
{
    std::vector<Edit> list(edits);
    return [list](CheckerSet& s, TQvrReport& o) {
        for (const Edit& e : list)
            e(s, o);
    };
}
// A value put into a calculated cell with no recalculation after it, as a
// form whose calculation did not run would hold it.
Edit uncalculated(const QString& cell, int v)
{
    // Unlike the other helpers, nothing recalculates after the write, so the value stays as
    // written until something calls Calculate; AnnexNumber and CountWithoutChildren rely on that.
    return [cell, v](CheckerSet&, TQvrReport& o) { o.FindCell(cell)->SetValueAsInteger(v); };
}
Edit child(int n, const QString& pesel, const QString& first = QString(), const QString& surname = QString(),
           const QDate& born = QDate())
{
    return [=](CheckerSet&, TQvrReport& o) {
        // n counts from 1 as in the E.n captions: child(3, ...) writes row index 2.
        const TChildCells& row = Children[size_t(n - 1)];
        // All four cells are written, empty ones too, so child(1, pesel) also clears the names and
        // sets a null birth date.
        CheckerSet::text(o, row.Pesel, pesel);
        CheckerSet::text(o, row.FirstName, first);
        CheckerSet::text(o, row.Surname, surname);
        CheckerSet::date(o, row.BirthDate, born);
    };
}
// Income of the taxpayer on the PIT-37 (other sources, no costs).
Edit income(double v)
{
    return [v](CheckerSet& s, TQvrReport& o) {
        // The income goes on the PIT-37, then the annex is recalculated so its capped amounts see
        // it; without income the capped tests below show amounts capped to 0.
        CheckerSet::type(s.pit37(), cells::PIT37::kom_pit37_doch_przych_inne, v);
        o.Calculate();
    };
}
// Income of the spouse on the PIT-37, the limit of the spouse's deductions.
Edit spouseIncome(double v)
{
    // Same as income but on the spouse's PIT-37 income cell, used by the spouse's MKINFO cases.
    return [v](CheckerSet& s, TQvrReport& o) {
        CheckerSet::type(s.pit37(), cells::PIT37::kom_pit37_doch_przych_inne_malz, v);
        o.Calculate();
    };
}
Edit donee(int n, double taxpayer, double spouse = 0)
{
    return [=](CheckerSet&, TQvrReport& o) {
        // Fills name, country and town with fixed text and both amounts; spouse defaults to 0, so
        // donee(1, 100) is a taxpayer-only row and donee(1, 0, 50) a spouse-only one.
        const TDoneeCells& d = Donees[size_t(n - 1)];
        CheckerSet::text(o, d.Name, QStringLiteral("FUNDACJA"));
        CheckerSet::text(o, d.Country, QStringLiteral("POLSKA"));
        CheckerSet::text(o, d.Town, QStringLiteral("BOLESŁAWIEC"));
        CheckerSet::type(o, d.TaxpayerAmount, taxpayer);
        CheckerSet::type(o, d.SpouseAmount, spouse);
    };
}

// Unlike the PIT/D table this one carries the row kind, since it expects both MKERROR and MKINFO
// rows.
struct RuleCase {
    const char* name;
    bool spouse;
    Edit breakIt;
    int kind;
    QString caption;
    QString text;
    QString cell;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class PitORule : public ::testing::TestWithParam<RuleCase> {};

// Same sequence as the PIT/D test, always on a PIT/O annex under the PIT-37.
TEST_P(PitORule, BreakingSetGivesTheRow)
{
    const RuleCase& c = GetParam();
    CheckerSet s(c.spouse);
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    c.breakIt(s, o);
    s.run();
    ExpectRow(s, c.kind, c.caption, c.text, o, c.cell);
}

// Built in a function so the loops at its end can add generated cases to the hand-written ones.
std::vector<RuleCase> ruleCases()
{
    // Forty-two hand-written cases, indexes 0 to 41. Some hold several edits through all because a
    // rule needs a setting: InternetEarlierYears and the income-based cases add income first.
    // ChildTwice writes the same number to rows 1 and 4, the second with a leading space, and
    // expects the duplicate row on E.4. DonationRowWithoutAmount fills row 5 then sets its amount
    // back to 0, and the row points at the donee's name cell.
    std::vector<RuleCase> cases = {
        // 1 to 5: identity
        { "Identifier", false, blank(kom_pitO_NIP_PESEL_podatnik), MKERROR, "PIT/O poz. 1", Empty,
          kom_pitO_NIP_PESEL_podatnik },
        { "AnnexNumber", false, uncalculated(kom_pitO_ile_zalocznikow, 0), MKERROR, "PIT/O poz. 4", Empty,
          kom_pitO_ile_zalocznikow },
        { "Surname", false, blank(kom_pitO_nazwisko_podatnik), MKERROR, "PIT/O poz. 5", Empty,
          kom_pitO_nazwisko_podatnik },
        { "FirstName", false, blank(kom_pitO_imie_podatnik), MKERROR, "PIT/O poz. 6", Empty, kom_pitO_imie_podatnik },
        { "BirthDate", false, [](CheckerSet&, TQvrReport& o) { CheckerSet::date(o, kom_pitO_data_ur_podatnik, QDate()); },
          MKERROR, "PIT/O poz. 7", Empty, kom_pitO_data_ur_podatnik },
        { "SpouseIdentifier", true, blank(kom_pitO_NIP_PESEL_malzonek), MKERROR, "PIT/O poz. 2", Empty,
          kom_pitO_NIP_PESEL_malzonek },
        { "SpouseSurname", true, blank(kom_pitO_nazwisko_malzonek), MKERROR, "PIT/O poz. 8", Empty,
          kom_pitO_nazwisko_malzonek },
        { "SpouseFirstName", true, blank(kom_pitO_imie_malzonek), MKERROR, "PIT/O poz. 9", Empty,
          kom_pitO_imie_malzonek },
        { "SpouseBirthDate", true,
          [](CheckerSet&, TQvrReport& o) { CheckerSet::date(o, kom_pitO_data_ur_malzonek, QDate()); }, MKERROR,
          "PIT/O poz. 10", Empty, kom_pitO_data_ur_malzonek },
        // Also without joint filing.
        { "SameIdentifier", false, text(kom_pitO_NIP_PESEL_malzonek, TaxpayerPesel), MKERROR, "PIT/O poz. 2",
          "Małżonek nie może mieć takiego samego numeru PESEL/NIP jak podatnik (lub innych danych osobowych)",
          kom_pitO_NIP_PESEL_malzonek },
        // 6 to 9: internet
        { "InternetBothYears", false,
          all({ box(kom_pitO_internet_podatnik_rok_ubiegly), box(kom_pitO_internet_podatnik_rok_poprzedzajacy) }),
          MKERROR, "PIT/O poz. 23", Internet, kom_pitO_internet_podatnik },
        { "SpouseInternetBothYears", true,
          all({ box(kom_pitO_internet_malzonek_rok_ubiegly), box(kom_pitO_internet_malzonek_rok_poprzedzajacy) }),
          MKERROR, "PIT/O poz. 24", Internet, kom_pitO_internet_malzonek },
        { "InternetEarlierYears", false,
          all({ income(30000), box(kom_pitO_internet_podatnik_rok_poprzedzajacy), amount(kom_pitO_internet_podatnik, 500) }),
          MKERROR, "PIT/O poz. 25", InternetEarlier, kom_pitO_internet_podatnik },
        { "SpouseInternetEarlierYears", true,
          all({ box(kom_pitO_internet_malzonek_rok_poprzedzajacy), amount(kom_pitO_internet_malzonek, 500) }), MKERROR,
          "PIT/O poz. 26", InternetEarlier, kom_pitO_internet_malzonek },
        // 11, 12: IKZE
        { "Ikze", false, all({ income(60000), amount(kom_pitO_IKZE_podatnik, 5115.61) }), MKERROR, "PIT/O poz. 29",
          Ikze, kom_pitO_IKZE_podatnik },
        { "SpouseIkze", true, amount(kom_pitO_IKZE_malzonek, 6000), MKERROR, "PIT/O poz. 30", Ikze,
          kom_pitO_IKZE_malzonek },
        // 13, 15, 16: all or none
        { "OtherDeductionKindOnly", false, text(kom_pitO_inne_rodzaj, QStringLiteral("ulga")), MKERROR,
          "PIT/O poz. 31, 32 i 33", AllOrNone, kom_pitO_inne_rodzaj },
        { "OtherDeductionAmountOnly", false, all({ income(30000), amount(kom_pitO_inne_malzonek, 100) }), MKERROR,
          "PIT/O poz. 31, 32 i 33", AllOrNone, kom_pitO_inne_rodzaj },
        { "OtherDeductionNegative", true,
          all({ text(kom_pitO_inne_rodzaj, QStringLiteral("ulga")), amount(kom_pitO_inne_podatnik, 100),
                amount(kom_pitO_inne_malzonek, -1) }),
          MKERROR, "PIT/O poz. 31, 32 i 33", AllOrNone, kom_pitO_inne_rodzaj },
        { "OtherTaxDeductionKindOnly", false, text(kom_pitO_inne_pod_rodzaj, QStringLiteral("ulga")), MKERROR,
          "PIT/O poz. 45, 46 i 47", AllOrNone, kom_pitO_inne_pod_rodzaj },
        { "DonationRowIncomplete", false, text(kom_pitO_nazwa_darowizna2, QStringLiteral("FUNDACJA")), MKERROR,
          "PIT/O poz. D.2. 1, 2, 4 i 10 (i/lub 11)", AllOrNone, kom_pitO_nazwa_darowizna2 },
        { "DonationRowWithoutAmount", false,
          all({ donee(5, 100), amount(kom_pitO_kwota_podatnik_darowizna5, 0) }), MKERROR,
          "PIT/O poz. D.5. 1, 2, 4 i 10 (i/lub 11)", AllOrNone, kom_pitO_nazwa_darowizna5 },
        // 17: donation totals on the first annex
        { "DonationWithoutRows", false, all({ income(30000), amount(kom_pitO_darowizny_podatnik, 100) }), MKERROR,
          "PIT/O",
          "Zdefiniowana jest kwota darowizny w poz. 11, 13, 15, lub 17 ale nie są podane żadne kwoty darowizn w "
          "części D dla podatnika.",
          kom_pitO_kwota_podatnik_darowizna1 },
        { "RowsWithoutDonation", false, donee(3, 100), MKERROR, "PIT/O",
          "Zdefiniowana jest kwota darowizn na w części D ale nie są podane żadne kwoty darowizn w poz. 11, 13, 15, "
          "lub 17 dla podatnika.",
          kom_pitO_darowizny_art26_podatnik },
        { "SpouseDonationWithoutRows", true, amount(kom_pitO_darowizny_kultu_malzonek, 100), MKERROR, "PIT/O",
          "Zdefiniowana jest kwota darowizny w poz. 12, 14, 16, lub 18 ale nie są podane żadne kwoty darowizn w "
          "części D dla małżonka.",
          kom_pitO_kwota_malzonek_darowizna1 },
        { "SpouseRowsWithoutDonation", true, donee(1, 0, 50), MKERROR, "PIT/O",
          "Zdefiniowana jest kwota darowizn na w części D ale nie są podane żadne kwoty darowizn w poz. 12, 14, 16, "
          "lub 18 dla małżonka.",
          kom_pitO_darowizny_art26_malzonek },
        // 19: child rows
        { "ChildOnlyBirthDate", false, child(3, QString(), QString(), QString(), QDate(2010, 1, 1)), MKERROR,
          "PIT/O poz. 1, 2, 3, 4 w części E.3.", ChildWithoutPesel, kom_pitO_pesel_dziecko3 },
        { "ChildNamesWithoutDate", false, child(1, QString(), QStringLiteral("OLA"), QStringLiteral("KOWALSKA")),
          MKERROR, "PIT/O poz. 1, 2, 3, 4 w części E.1.", ChildWithoutPesel, kom_pitO_pesel_dziecko1 },
        { "ChildWrongPesel", false, child(2, QStringLiteral("15210112349")), MKERROR, "PIT/O poz. 1 w części E.2.",
          "Nieprawidłowy numer PESEL dziecka", kom_pitO_pesel_dziecko2 },
        { "ChildTwice", false, all({ child(1, QStringLiteral("15210112348")), child(4, QStringLiteral(" 15210112348")) }),
          MKERROR, "PIT/O poz. 1 w części E.4.", "Zostało już zdefioniowane dziecko o takim numerze PESEL.",
          kom_pitO_pesel_dziecko4 },
        // 20: number of children and the child relief on the first annex
        { "CountWithoutChildren", false, uncalculated(kom_pitO_dzieci_ile, 2), MKERROR, "PIT/O",
          "Zdefiniowana jest liczba dzieci w poz. 40 ale nie są podane żadne informacje o dzieciach na następnej "
          "stronie.",
          kom_pitO_pesel_dziecko1 },
        { "ChildrenWithoutCount", false,
          all({ child(1, QStringLiteral("15210112348")), uncalculated(kom_pitO_dzieci_ile, 0) }), MKERROR,
          "PIT/O poz. 40", "Zdefiniowane jest przynajmniej jedno dziecko ale nie jest podana liczba dzieci w poz. 40.",
          kom_pitO_dzieci_ile },
        { "ChildReliefSingleAboveLimit", false,
          all({ income(56000.01), child(1, QStringLiteral("15210112348")), box(cb_caly_rok_podatnik_dziecko1) }),
          MKERROR, "PIT/O poz. 41, 42", ChildRelief, kom_pitO_dzieci_ile },
        { "ChildReliefJointAboveLimit", true,
          all({ income(112000.01), child(1, QStringLiteral("15210112348")), box(cb_caly_rok_podatnik_dziecko1) }),
          MKERROR, "PIT/O poz. 41, 42", ChildRelief, kom_pitO_dzieci_ile },
        // 21: information rows
        { "Rehabilitation", false, all({ income(30000), amount(kom_pitO_rehabilitacja_podatnik, 100) }), MKINFO,
          "PIT/O poz. 19", Rehabilitation, kom_pitO_rehabilitacja_podatnik },
        { "SpouseRehabilitation", true, all({ spouseIncome(30000), amount(kom_pitO_rehabilitacja_malzonek, 0.01) }), MKINFO, "PIT/O poz. 20",
          Rehabilitation, kom_pitO_rehabilitacja_malzonek },
        { "Technologies", false, all({ income(30000), amount(kom_pitO_nowe_technologie_podatnik, 100) }), MKINFO,
          "PIT/O poz. 27", Technologies, kom_pitO_nowe_technologie_podatnik },
        { "SpouseTechnologies", true, all({ spouseIncome(30000), amount(kom_pitO_nowe_technologie_malzonek, 100) }), MKINFO, "PIT/O poz. 28",
          Technologies, kom_pitO_nowe_technologie_malzonek },
        { "ChildReliefAmounts", false, child(1, QStringLiteral("15210112348")), MKINFO, "PIT/O poz. 41, 42",
          ChildPerMonth, kom_pitO_dzieci_ile },
        { "Abolition", false, all({ income(30000), amount(kom_pitO_ulga_art27_podatnik, 100) }), MKINFO,
          "PIT/O poz. 43", Abolition, kom_pitO_ulga_art27_podatnik },
        { "SpouseAbolition", true, all({ spouseIncome(30000), amount(kom_pitO_ulga_art27_malzonek, 100) }), MKINFO, "PIT/O poz. 44", Abolition,
          kom_pitO_ulga_art27_malzonek },
        { "ChildPeselAndNames", false,
          child(5, QStringLiteral("15210112348"), QStringLiteral("OLA"), QStringLiteral("KOWALSKA"), QDate(2015, 1, 1)),
          MKINFO, "PIT/O poz. 1, 2, 3, 4 w części E.5.",
          "W przypadku podania numeru PESEL nie jest konieczne podawanie imienia, nazwiska i daty urodzenia dziecka.",
          kom_pitO_imie_dziecko5 },
    };

    // 18: the spouse's entries on a set not filed with the spouse.
    const std::pair<QString, cells::TCellName> spouseAmounts[] = {
        { "12", kom_pitO_darowizny_art26_malzonek },   { "14", kom_pitO_darowizny_kultu_malzonek },
        { "16", kom_pitO_darowizny_krwiodawstwa_malzonek }, { "18", kom_pitO_darowizny_malzonek },
        { "20", kom_pitO_rehabilitacja_malzonek },     { "22", kom_pitO_zwrot_swiadczen_malzonek },
        { "26", kom_pitO_internet_malzonek },          { "28", kom_pitO_nowe_technologie_malzonek },
        { "30", kom_pitO_IKZE_malzonek },              { "33", kom_pitO_inne_malzonek },
        { "37", kom_pitO_uczniowie_malzonek },         { "39", kom_pitO_ub_spoleczne_malzonek },
        { "44", kom_pitO_ulga_art27_malzonek },        { "47", kom_pitO_inne_pod_malzonek },
        { "11 w części D.1.2.", kom_pitO_kwota_malzonek_darowizna1 },
        { "11 w części D.2.2.", kom_pitO_kwota_malzonek_darowizna2 },
        { "11 w części D.3.2.", kom_pitO_kwota_malzonek_darowizna3 },
        { "11 w części D.4.2.", kom_pitO_kwota_malzonek_darowizna4 },
        { "11 w części D.5.2.", kom_pitO_kwota_malzonek_darowizna5 },
    };
    // Nineteen spouse cells, each given 100 on a set not filed jointly, each expecting SpouseOnly
    // at its own position; all share the name SpouseAmount.
    for (const auto& [position, cell] : spouseAmounts)
        cases.push_back({ "SpouseAmount", false, amount(cell, 100), MKERROR, "PIT/O poz. " + position, SpouseOnly, cell });
    // A negative amount is an entry too.
    cases.push_back({ "NegativeSpouseAmount", false, amount(kom_pitO_rehabilitacja_malzonek, -100), MKERROR,
                      "PIT/O poz. 20", SpouseOnly, kom_pitO_rehabilitacja_malzonek });
    // Parents[1] is the second parent slot of each of the six child rows; ticking its whole-year
    // box without joint filing gives SpouseOnly at position 6 of E.n, for n from 1 to 6.
    for (int n = 1; n <= 6; ++n)
        cases.push_back({ "SpouseChildMonths", false, box(Children[size_t(n - 1)].Parents[1].WholeYear), MKERROR,
                          QStringLiteral("PIT/O poz. 6 w części E.%1.").arg(n), SpouseOnly,
                          Children[size_t(n - 1)].Parents[1].WholeYear });
    // Sixty-eight cases in all: 42 hand-written, 19 spouse amounts, one negative amount and 6
    // child rows.
    return cases;
}

// ValuesIn evaluates ruleCases() once, when the suite is instantiated.
INSTANTIATE_TEST_SUITE_P(Rules, PitORule, ::testing::ValuesIn(ruleCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             // The index is appended because the generated cases repeat a name:
                             // the first SpouseAmount case sits at index 42 and becomes
                             // SpouseAmount_42, the last child case SpouseChildMonths_67.
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

TEST(PitORules, CorrectSetGivesNoRow)
{
    for (const bool spouse : { false, true }) {
        CheckerSet s(spouse);
        s.addPit37();
        s.addAnnex(FormKind::PITO);
        // The same call the later tests use for a second PIT/O of the same person, so the default
        // set is checked with two annexes.
        s.addAnnex(FormKind::PITO, 1, 1);
        s.run();
        EXPECT_TRUE(s.ruleRows().empty()) << "spouse " << spouse << ": " << ::testing::PrintToString(s.ruleRows());
    }
}

// Edges where a rule stays silent: (caption, text) of the row that must not
// come.
struct SilentCase {
    const char* name;
    bool spouse;
    Edit edit;
    QString caption;
    QString text;
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class PitOSilent : public ::testing::TestWithParam<SilentCase> {};

TEST_P(PitOSilent, NoRow)
{
    const SilentCase& c = GetParam();
    CheckerSet s(c.spouse);
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    c.edit(s, o);
    s.run();
    // The whole view is printed, not only the rule rows, so every row appears in the log on
    // failure.
    EXPECT_TRUE(s.find(c.caption, c.text).empty()) << ::testing::PrintToString(s.view.rows);
}

// Each case sits at or just beside a limit the rule cases cross: IKZE at 5115.60 against 5115.61,
// income 56000 and 112000 against 56000.01 and 112000.01, and a child with only a PESEL or a
// complete row without one. ChildReliefTwoChildren passes at 90000, above the one-child limit of
// 56000. SpouseAmountFiledJointly is the joint-filing twin of the generated case for position 20.
INSTANTIATE_TEST_SUITE_P(
    Edges, PitOSilent,
    ::testing::Values(
        SilentCase{ "IkzeAtTheLimit", false, all({ income(60000), amount(kom_pitO_IKZE_podatnik, 5115.60) }),
                    "PIT/O poz. 29", Ikze },
        SilentCase{ "InternetLastYear", false,
                    all({ income(30000), box(kom_pitO_internet_podatnik_rok_ubiegly), amount(kom_pitO_internet_podatnik, 500) }),
                    "PIT/O poz. 25", InternetEarlier },
        SilentCase{ "ChildWithPeselOnly", false, child(2, QStringLiteral("15220212346")),
                    "PIT/O poz. 1, 2, 3, 4 w części E.2.", ChildWithoutPesel },
        SilentCase{ "ChildWithoutPeselComplete", false,
                    child(2, QString(), QStringLiteral("OLA"), QStringLiteral("KOWALSKA"), QDate(2012, 5, 1)),
                    "PIT/O poz. 1, 2, 3, 4 w części E.2.", ChildWithoutPesel },
        SilentCase{ "ChildReliefSingleAtLimit", false,
                    all({ income(56000), child(1, QStringLiteral("15210112348")), box(cb_caly_rok_podatnik_dziecko1) }),
                    "PIT/O poz. 41, 42", ChildRelief },
        SilentCase{ "ChildReliefJointAtLimit", true,
                    all({ income(112000), child(1, QStringLiteral("15210112348")), box(cb_caly_rok_podatnik_dziecko1) }),
                    "PIT/O poz. 41, 42", ChildRelief },
        // Married filing alone: the single person's limit does not apply.
        SilentCase{ "ChildReliefMarriedAlone", false,
                    [](CheckerSet& s, TQvrReport& o) {
                        // The global flag is set before the edits so the recalculation in income
                        // already sees it; 60000 is above the 56000 single limit yet must give no
                        // row.
                        s.store.GetGlobalNode()->SetBool(QStringLiteral("czy_pozostaje_w_zwiazku"), true);
                        all({ income(60000), child(1, QStringLiteral("15210112348")), box(cb_caly_rok_podatnik_dziecko1) })(s, o);
                    },
                    "PIT/O poz. 41, 42", ChildRelief },
        SilentCase{ "ChildReliefTwoChildren", false,
                    all({ income(90000), child(1, QStringLiteral("15210112348")), child(2, QStringLiteral("15220212346")) }),
                    "PIT/O poz. 41, 42", ChildRelief },
        SilentCase{ "SpouseAmountFiledJointly", true, amount(kom_pitO_rehabilitacja_malzonek, 100), "PIT/O poz. 20",
                    SpouseOnly },
        SilentCase{ "OtherDeductionComplete", false,
                    all({ income(30000), text(kom_pitO_inne_rodzaj, QStringLiteral("ulga")), amount(kom_pitO_inne_podatnik, 100) }),
                    "PIT/O poz. 31, 32 i 33", AllOrNone },
        SilentCase{ "DonationRowComplete", false, all({ income(30000), donee(1, 100), amount(kom_pitO_darowizny_podatnik, 100) }),
                    "PIT/O poz. D.1. 1, 2, 4 i 10 (i/lub 11)", AllOrNone }),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// ---- Amounts as typed, and children on every annex ------------------------------

// The calculation caps the IKZE payment to the income; what was paid in
// above the limit is still reported.
TEST(PitORules, IkzeAboveTheLimitCappedBelowItIsReported)
{
    CheckerSet s;
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    // Income of 3000 is below the 5115.60 limit, so the calculation caps the typed 6000 by income,
    // not by the limit.
    income(3000)(s, o);
    CheckerSet::type(o, kom_pitO_IKZE_podatnik, 6000);
    // Makes sure the capped value is itself below the limit, so the row must come from the typed
    // 6000.
    ASSERT_LE(o.FindCell(kom_pitO_IKZE_podatnik)->GetValueAsFloat(), 3000);
    s.run();
    ExpectRow(s, MKERROR, QStringLiteral("PIT/O poz. 29"), Ikze, o, kom_pitO_IKZE_podatnik);
}

// Without income (or tax) the other deductions are capped to 0; a row with
// its kind and a typed amount is complete all the same.
TEST(PitORules, OtherDeductionsCappedToNothingAreComplete)
{
    // No income is set, so both other-deduction amounts are capped to 0 by the calculation.
    CheckerSet s;
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    CheckerSet::text(o, kom_pitO_inne_rodzaj, QStringLiteral("ulga"));
    CheckerSet::type(o, kom_pitO_inne_podatnik, 100);
    CheckerSet::text(o, kom_pitO_inne_pod_rodzaj, QStringLiteral("ulga"));
    CheckerSet::type(o, kom_pitO_inne_pod_podatnik, 100);
    // Both must read 0 after the cap, otherwise the test would not prove that a capped amount
    // still completes its row.
    ASSERT_EQ(o.FindCell(kom_pitO_inne_podatnik)->GetValueAsFloat(), 0);
    ASSERT_EQ(o.FindCell(kom_pitO_inne_pod_podatnik)->GetValueAsFloat(), 0);
    s.run();
    EXPECT_TRUE(s.find(QStringLiteral("PIT/O poz. 31, 32 i 33"), AllOrNone).empty());
    EXPECT_TRUE(s.find(QStringLiteral("PIT/O poz. 45, 46 i 47"), AllOrNone).empty());
}

// The spouse has no income on a return filed without the spouse, so the
// spouse's deduction is capped to 0; the entry is reported.
TEST(PitORules, SpouseDeductionCappedToNothingIsReported)
{
    // Not filed jointly, so the spouse has no income and the typed 300 is capped to 0.
    CheckerSet s;
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    CheckerSet::type(o, kom_pitO_rehabilitacja_malzonek, 300);
    ASSERT_EQ(o.FindCell(kom_pitO_rehabilitacja_malzonek)->GetValueAsFloat(), 0);
    s.run();
    ExpectRow(s, MKERROR, QStringLiteral("PIT/O poz. 20"), SpouseOnly, o, kom_pitO_rehabilitacja_malzonek);
}

// Without income the donation deductions are capped to 0; typed beside
// donation rows they answer the rows all the same.
TEST(PitORules, DonationsCappedToNothingAnswerTheRows)
{
    // No income, so the typed 100 in the donation total is capped to 0 while the donee row stays.
    CheckerSet s;
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    donee(1, 100)(s, o);
    CheckerSet::type(o, kom_pitO_darowizny_podatnik, 100);
    ASSERT_EQ(o.FindCell(kom_pitO_darowizny_podatnik)->GetValueAsFloat(), 0);
    s.run();
    // No rule row at all: neither the totals-without-rows nor the rows-without-totals row.
    EXPECT_TRUE(s.ruleRows().empty()) << ::testing::PrintToString(s.ruleRows());
}

// The internet deduction for earlier years is reported as typed, also when
// the income caps it to 0.
TEST(PitORules, InternetForEarlierYearsCappedToNothingIsReported)
{
    // No income is set, so the typed 500 is capped to 0.
    CheckerSet s;
    s.addPit37();
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    CheckerSet::tick(o, kom_pitO_internet_podatnik_rok_poprzedzajacy);
    CheckerSet::type(o, kom_pitO_internet_podatnik, 500);
    ASSERT_EQ(o.FindCell(kom_pitO_internet_podatnik)->GetValueAsFloat(), 0);
    s.run();
    ExpectRow(s, MKERROR, QStringLiteral("PIT/O poz. 25"), InternetEarlier, o, kom_pitO_internet_podatnik);
}

// The number of children on the first PIT/O counts the children of all the
// person's PIT/O annexes; children listed only on the second answer it.
TEST(PitORules, ChildrenOnTheSecondAnnexAnswerTheCount)
{
    // The child is put only on the second annex; first.Calculate() then recounts so its number of
    // children reads 1.
    CheckerSet s;
    s.addPit37();
    TQvrReport& first = s.addAnnex(FormKind::PITO);
    TQvrReport& second = s.addAnnex(FormKind::PITO, 1, 1);
    child(1, QStringLiteral("15210112348"))(s, second);
    first.Calculate();
    ASSERT_EQ(first.FindCell(kom_pitO_dzieci_ile)->GetValueAsInteger(), 1);
    s.run();
    EXPECT_TRUE(s.find(QStringLiteral("PIT/O"),
                       QStringLiteral("Zdefiniowana jest liczba dzieci w poz. 40 ale nie są podane żadne informacje o "
                                      "dzieciach na następnej stronie."))
                    .empty());
}

// A second PIT/O skips the totals, but its donation rows count in the first
// annex's totals.
TEST(PitORules, SecondAnnexDonationsCountOnTheFirst)
{
    // The donation total is typed on the first annex and the only donee row on the second, with
    // income 30000 set on the first.
    CheckerSet s;
    s.addPit37();
    TQvrReport& first = s.addAnnex(FormKind::PITO);
    TQvrReport& second = s.addAnnex(FormKind::PITO, 1, 1);
    income(30000)(s, first);
    CheckerSet::type(first, kom_pitO_darowizny_podatnik, 100);
    donee(1, 100)(s, second);
    CheckerSet::type(second, kom_pitO_darowizny_kultu_podatnik, 0);
    s.run();
    EXPECT_TRUE(s.ruleRows().empty()) << ::testing::PrintToString(s.ruleRows());
}

// An error of an earlier annex of the same main form keeps the information
// rows of a later PIT/O away.
TEST(PitORules, EarlierAnnexErrorSuppressesInformation)
{
    // The PIT/D comes before the PIT/O under the same PIT-37, and its blank first name is its only
    // error.
    CheckerSet s;
    s.addPit37();
    TQvrReport& d = s.addAnnex(FormKind::PITD);
    CheckerSet::text(d, cells::PITD::kom_pitD_imie_podatnik, QString());
    TQvrReport& o = s.addAnnex(FormKind::PITO);
    child(1, QStringLiteral("15210112348"))(s, o);
    s.run();
    // The same child alone gives the ChildPerMonth information row in ChildReliefAmounts; here it
    // must not come.
    EXPECT_TRUE(s.find(QStringLiteral("PIT/O poz. 41, 42"), ChildPerMonth).empty());
    // Exactly one row for the PIT/D field, so the error is neither lost nor repeated.
    EXPECT_EQ(s.find(QStringLiteral("PIT/D poz. 5"), Empty).size(), 1u);
}

// Under a PIT-28 the new technologies and the children cannot be filled; the
// child relief is not asked for (its income is 0).
TEST(PitORules, UnderPit28)
{
    // No CheckerSet here: a PIT-28 form is built and a PIT/O from TemplateForm is added as its
    // annex; the result of Add is passed to GetItem to reach the added report.
    auto pit28 = StandInForm(FormKind::PIT28);
    TQvrReport& o = *pit28->Annexes()->GetItem(pit28->Annexes()->Add(TemplateForm(FormKind::PITO)));
    SetAmount(&o, kom_pitO_nowe_technologie_podatnik, 100);
    // The number of children is set straight into the cell, with no recalculation.
    o.FindCell(kom_pitO_dzieci_ile)->SetValueAsInteger(1);
    RecordingView view;
    // The check writes its rows into view, which the lambda below counts; CheckAnnexes runs the
    // annex rules on the PIT-28's annexes.
    TFormCheck check(*pit28, view, 0, TCheckMode::Output);
    CheckAnnexes(check, false, 0);
    // Counts rows matching both caption and text, so a row can be required exactly once, or not at
    // all.
    auto rowsOf = [&](const QString& caption, const QString& text) {
        return std::count_if(view.rows.begin(), view.rows.end(),
                             [&](const CheckerRow& r) { return r.caption == caption && r.text == text; });
    };
    EXPECT_EQ(rowsOf(QStringLiteral("PIT/O poz. 27"), QStringLiteral("Tej pozycji nie można wypełnić wraz z PIT-28")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("PIT/O poz. 40, 41"), QStringLiteral("Tych pozycji nie można wypełnić wraz z PIT-28")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("PIT/O poz. 41, 42"), ChildRelief), 0);
    // The two PIT-28 error rows above must also be recorded as an annex error on the check.
    EXPECT_TRUE(check.AnnexErrorFound());
}

} // namespace
