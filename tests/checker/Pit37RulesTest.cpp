// The PIT-37 rules: a set that breaks a rule gives exactly its row (kind,
// caption, text, cell and mark); the correct set gives none.
#include "Cells_ORDZU.h"
#include "CheckerFixture.h"
#include "QvrCommon.h"
#include "TestForms.h"

#include <functional>

using namespace zen::test;
using namespace cells::PIT37;

namespace {

// Expected text shared by every rule on a required cell left blank. Such rows differ only in
// caption and cell, so one constant serves the identification, address and spouse cases alike.
const QString Empty = QStringLiteral("Pole nie może być puste");
// Expected text for entries allowed only on a return with the spouse. Used by the SpouseArt29 case
// and by each generated SpouseAmount case appended at the end of errorCases.
const QString SpouseOnly = QStringLiteral("Aby wypełnić to pole należy wybrać sposób rozliczenia z małżonkiem.");
// Expected text of the information rows on an income line where some of revenue, costs and advance
// are filled but not all three. The cases expect these rows on the revenue cell, not on the cell
// that was left empty.
const QString Incomplete = QStringLiteral(
    "Pole przychód, koszty lub zaliczka jest puste. Upewnij się, że wprowadziłeś wszystkie niezbędne kwoty.");
// The cases put the sum of the two authors'-rights cost cells just over the limit in this text.
// For example, 30000 + 12764.01 = 42764.01 gives the row, while the silent case 40000 + 2764 =
// 42764 lands exactly on it and gives none.
const QString AuthorsLimit = QStringLiteral(
    "Kwota kosztów dotyczących praw autorskich jest limitowana i nie powinna przekroczyć kwoty 42764 zł");
// Shared by the PIT/D cases whose boxes and identifier are only partly filled. Every one of them
// expects the row on cb_pit37_pitd_podatnik, whichever box was ticked.
const QString PitDAllOrNone = QStringLiteral("Wszystkie pola musza być wypełnione lub pozostawione puste");

// Builds the exact expected text of the information row on employee costs. ExpectRow compares it
// whole, so the CRLF breaks and every space must match what the checker emits.
QString employeeCosts()
{
    return QStringLiteral(
        "Do obliczenia dochodu uzyskanego w 2017 r. z tytułu stosunku służbowego, stosunku pracy, spółdzielczego "
        "stosunku pracy oraz pracy nakładczej, roczne koszty uzyskania przychodów wynoszą nie więcej niż:\r\n\r\n"
        "- 1.335 zł (miesięcznie 111 zł 25 gr), w przypadku gdy podatnik uzyskiwał przychody z tytułu jednego "
        "stosunku pracy (stosunków pokrewnych),\r\n"
        "- 2.002 zł 05 gr, w przypadku gdy podatnik uzyskiwał przychody równocześnie z więcej niż jednego stosunku "
        "pracy (stosunków pokrewnych),\r\n"
        "- 1.668 zł 72 gr (miesięcznie 139 zł 06 gr), w przypadku gdy miejsce stałego lub czasowego zamieszkania "
        "podatnika w roku podatkowym było położone poza miejscowością, w której znajduje się zakład pracy, a "
        "podatnik nie uzyskiwał dodatku za rozłąkę lub nie otrzymywał zwrotu kosztów dojazdu (z wyjątkiem, gdy "
        "zwrócone koszty zostały zaliczone do przychodów podlegających opodatkowaniu),\r\n"
        "- 2.502 zł 56 gr, w przypadku gdy podatnik uzyskiwał przychody równocześnie z więcej niż jednego stosunku "
        "pracy (stosunków pokrewnych), a miejsce stałego lub czasowego zamieszkania podatnika było położone poza "
        "miejscowością, w której znajduje się zakład pracy, a podatnik nie uzyskiwał dodatku za rozłąkę lub nie "
        "otrzymywał zwrotu kosztów dojazdu (z wyjątkiem, gdy zwrócone koszty zostały zaliczone do przychodów "
        "podlegających opodatkowaniu).");
}

// Returns one QString joined from two literals and a QChar. The row therefore matches only if the
// checker formats the last amount with U+00A0, not with an ordinary space.
QString contractCosts()
{
    // The amount in the program's number form: a no-break space between
    // thousands and a decimal comma.
    return QStringLiteral(
               "Koszty uzyskania przychodów przysługują w wysokości 20% przychodu, pomniejszonego o potrącone przez "
               "płatnika, ze środków podatnika, w danym miesiącu składki na ubezpieczenia społeczne wymienione w "
               "art. 26 ust. 1 pkt 2 lit.b ustawy, których podstawę wymiaru stanowi ten przychód.\r\n\r\n"
               "Jeżeli podatnik udowodni, że koszty uzyskania przychodów były wyższe niż wynikające z zastosowania "
               "wyżej podanej normy procentowej (20%), koszty uzyskania przyjmuje się w wysokości kosztów faktycznie "
               "poniesionych.\r\n\r\n"
               "Jeżeli podatnik tego samego rodzaju przychody uzyskiwał od więcej niż jednego podmiotu albo od tego "
               "samego podmiotu ale z tytułu kilku stosunków prawnych, roczne koszty uzyskania przychodu nie mogą w "
               "2017 r. przekroczyć 2")
        + QChar(0x00A0) + QStringLiteral("002,05 zł.");
}

using Edit = std::function<void(CheckerSet&)>;

// Each helper returns an Edit that captures its arguments by value, so the case list can be built
// once and applied to a fresh CheckerSet in every test. blank writes an empty QString into a text
// cell.
Edit blank(const QString& cell) { return [cell](CheckerSet& s) { CheckerSet::text(s.pit37(), cell, QString()); }; }
// The value is kept as a double, so fractional amounts such as 12764.01 keep their cents when
// typed into the cell.
Edit amount(const QString& cell, double v) { return [cell, v](CheckerSet& s) { CheckerSet::type(s.pit37(), cell, v); }; }
// Ticks a checkbox by default; passing false clears it, as the NoPurpose case does for both
// purpose boxes.
Edit box(const QString& cell, bool on = true) { return [cell, on](CheckerSet& s) { CheckerSet::tick(s.pit37(), cell, on); }; }
// Runs a, then b, on the same set. Nesting, as in both(both(x, y), z), applies three edits from
// left to right.
Edit both(Edit a, Edit b) { return [a, b](CheckerSet& s) { a(s); b(s); }; }

// One parameterised case: how to build the set, the edit that breaks the otherwise correct PIT-37,
// and the single row that edit must produce.
struct RuleCase {
    const char* name;
    bool spouse;
    // Applied after addPit37 and before run, so it can reach s.pit37() and attach annexes.
    Edit breakIt;
    // MKERROR or MKINFO; it also fixes the default mark that ExpectRow checks when mark stays -1.
    int kind;
    // Exact caption of the expected row, in the form "PIT-37 poz. ..." with one or several
    // positions.
    QString caption;
    QString text;
    // Cell the row must point at, which need not be the edited one. NoPurpose clears both purpose
    // boxes but expects kom_pit37_cel_1. OrdZuWithoutCorrection edits only the annex but expects
    // kom_pit37_cel_2.
    QString cell;
    // The mark the cell ends with when a later row names it too (-1: the
    // mark of the row's kind).
    int mark = -1;
};

// Found by gtest through argument lookup in this namespace; it prints only the name, so failure
// messages do not try to print the closures.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Pit37Rule : public ::testing::TestWithParam<RuleCase> {};

// Every case follows one sequence: build the set with or without the spouse, add the PIT-37, break
// it, run the checker, then look for exactly the expected row.
TEST_P(Pit37Rule, BreakingSetGivesTheRow)
{
    const RuleCase& c = GetParam();
    // The spouse flag must match the case. The spouse-data rules only fire with true, and the
    // spouse-only rules only with false.
    CheckerSet s(c.spouse);
    s.addPit37();
    c.breakIt(s);
    // Runs once, after all edits, so the checker sees the final state of the form and its annexes.
    s.run();
    // Passes c.mark through; -1 leaves the mark to the row's kind.
    ExpectRow(s, c.kind, c.caption, c.text, s.pit37(), c.cell, c.mark);
}

// Expected for the methods 2 and 3 on a set built without the spouse.
const QString NoSpouseData = QStringLiteral(
    "Nie zdefiniowano danych małżonka. Wróć na krok \"Wybór podatnika\" lub wybierz inny sposób opodatkowania");
// Expected for the methods 1 and 4 on a set built with the spouse.
const QString SpouseAdded = QStringLiteral("Do rozliczenia dodałeś małżonka, nie możesz wybrać rozliczenia "
                                           "indywidualnego ani dla osób samotnie wychowujących dzieci");

// Hand-written cases come first and the generated spouse-amount cases are appended after them. The
// generated ones therefore take the highest indices in the test names.
std::vector<RuleCase> errorCases()
{
    // Each edit breaks one rule of a set that CorrectSetGivesNoRow shows to be free of rule rows,
    // so the expected row is the only rule row. GoalWithoutKrs writes two spaces as the KRS, so
    // the rule treats a whitespace-only number as not filled.
    std::vector<RuleCase> cases = {
        // A. Taxation method
        { "NoMethod", false, [](CheckerSet& s) { s.method(0); }, MKERROR, "PIT-37 poz. 6",
          "Nie wybrano sposobu opodatkowania", kom_pit37_sposob_1 },
        { "JointWithoutSpouse", false, [](CheckerSet& s) { s.method(2); }, MKERROR, "PIT-37 poz. 6", NoSpouseData,
          kom_pit37_sposob_1 },
        { "DeceasedSpouseWithoutSpouse", false, [](CheckerSet& s) { s.method(3); }, MKERROR, "PIT-37 poz. 6",
          NoSpouseData, kom_pit37_sposob_1 },
        { "IndividualWithSpouse", true, [](CheckerSet& s) { s.method(1); }, MKERROR, "PIT-37 poz. 6", SpouseAdded,
          kom_pit37_sposob_1 },
        { "SingleParentWithSpouse", true, [](CheckerSet& s) { s.method(4); }, MKERROR, "PIT-37 poz. 6", SpouseAdded,
          kom_pit37_sposob_1 },
        // B. Identification and address
        { "Identifier", false, blank(kom_pit37_NIP_PESEL_podatnik), MKERROR, "PIT-37 poz. 1", Empty,
          kom_pit37_NIP_PESEL_podatnik },
        { "TaxOffice", false, blank(kom_pit37_urzad), MKERROR, "PIT-37 poz. 9", Empty, kom_pit37_urzad },
        { "NoPurpose", false, both(box(kom_pit37_cel_1, false), box(kom_pit37_cel_2, false)), MKERROR,
          "PIT-37 poz. 10", "Nie wybrano celu złożenia formularza", kom_pit37_cel_1 },
        { "OrdZuWithoutCorrection", false,
          [](CheckerSet& s) {
              // Builds an ORD-ZU annex from its template, while the PIT-37 keeps the purpose
              // chosen in the correct set.
              auto ordZu = TemplateForm(FormKind::ORDZU);
              // Fills the annex's content cell before the annex is attached.
              SetText(ordZu.get(), cells::ORDZU::kom_ordzu_tresc, QStringLiteral("Korekta."));
              // Ownership moves into the PIT-37's annex list, so the annex lives as long as the
              // set.
              s.pit37().Annexes()->Add(std::move(ordZu));
          },
          MKERROR, "PIT-37 poz. 10",
          "Do deklaracji dołączony jest załącznik ORD-ZU. Jako cel złożenia należy wybrać korektę.",
          kom_pit37_cel_2 },
        { "Surname", false, blank(kom_pit37_nazwisko_podatnik), MKERROR, "PIT-37 poz. 11", Empty,
          kom_pit37_nazwisko_podatnik },
        { "FirstName", false, blank(kom_pit37_imie_podatnik), MKERROR, "PIT-37 poz. 12", Empty,
          kom_pit37_imie_podatnik },
        { "BirthDate", false, [](CheckerSet& s) { CheckerSet::date(s.pit37(), kom_pit37_data_ur_podatnik, QDate()); },
          MKERROR, "PIT-37 poz. 13", Empty, kom_pit37_data_ur_podatnik },
        { "Country", false, blank(kom_pit37_kraj_podatnik), MKERROR, "PIT-37 poz. 14", Empty,
          kom_pit37_kraj_podatnik },
        { "Province", false, blank(kom_pit37_wojew_podatnik), MKERROR, "PIT-37 poz. 15", Empty,
          kom_pit37_wojew_podatnik },
        { "County", false, blank(kom_pit37_powiat_podatnik), MKERROR, "PIT-37 poz. 16", Empty,
          kom_pit37_powiat_podatnik },
        { "Commune", false, blank(kom_pit37_gmina_podatnik), MKERROR, "PIT-37 poz. 17", Empty,
          kom_pit37_gmina_podatnik },
        { "Town", false, blank(kom_pit37_miasto_podatnik), MKERROR, "PIT-37 poz. 21", Empty,
          kom_pit37_miasto_podatnik },
        { "PostalCode", false, blank(kom_pit37_kod_poczt_podatnik), MKERROR, "PIT-37 poz. 22", Empty,
          kom_pit37_kod_poczt_podatnik },
        { "PostOffice", false, blank(kom_pit37_poczta_podatnik), MKERROR, "PIT-37 poz. 23", Empty,
          kom_pit37_poczta_podatnik },
        { "TownAbroad", false,
          both([](CheckerSet& s) { CheckerSet::text(s.pit37(), kom_pit37_kraj_podatnik, QStringLiteral("NIEMCY")); },
               blank(kom_pit37_miasto_podatnik)),
          MKERROR, "PIT-37 poz. 21", Empty, kom_pit37_miasto_podatnik },
        { "SpouseIdentifier", true, blank(kom_pit37_NIP_PESEL_malzonek), MKERROR, "PIT-37 poz. 2", Empty,
          kom_pit37_NIP_PESEL_malzonek },
        { "SpouseSurname", true, blank(kom_pit37_nazwisko_malzonek), MKERROR, "PIT-37 poz. 24", Empty,
          kom_pit37_nazwisko_malzonek },
        { "SpouseFirstName", true, blank(kom_pit37_imie_malzonek), MKERROR, "PIT-37 poz. 25", Empty,
          kom_pit37_imie_malzonek },
        { "SpouseBirthDate", true,
          [](CheckerSet& s) { CheckerSet::date(s.pit37(), kom_pit37_data_ur_malzonek, QDate()); }, MKERROR,
          "PIT-37 poz. 26", Empty, kom_pit37_data_ur_malzonek },
        { "SpouseCountry", true, blank(kom_pit37_kraj_malzonek), MKERROR, "PIT-37 poz. 27", Empty,
          kom_pit37_kraj_malzonek },
        { "SpouseProvince", true, blank(kom_pit37_wojew_malzonek), MKERROR, "PIT-37 poz. 28", Empty,
          kom_pit37_wojew_malzonek },
        { "SpouseCounty", true, blank(kom_pit37_powiat_malzonek), MKERROR, "PIT-37 poz. 29", Empty,
          kom_pit37_powiat_malzonek },
        { "SpouseCommune", true, blank(kom_pit37_gmina_malzonek), MKERROR, "PIT-37 poz. 30", Empty,
          kom_pit37_gmina_malzonek },
        { "SpouseTown", true, blank(kom_pit37_miasto_malzonek), MKERROR, "PIT-37 poz. 34", Empty,
          kom_pit37_miasto_malzonek },
        { "SpousePostalCode", true, blank(kom_pit37_kod_poczt_malzonek), MKERROR, "PIT-37 poz. 35", Empty,
          kom_pit37_kod_poczt_malzonek },
        { "SpousePostOffice", true, blank(kom_pit37_poczta_malzonek), MKERROR, "PIT-37 poz. 36", Empty,
          kom_pit37_poczta_malzonek },
        { "SpouseTownAbroad", true,
          both([](CheckerSet& s) { CheckerSet::text(s.pit37(), kom_pit37_kraj_malzonek, QStringLiteral("Węgry")); },
               blank(kom_pit37_miasto_malzonek)),
          MKERROR, "PIT-37 poz. 34", Empty, kom_pit37_miasto_malzonek },
        // C. Authors'-rights cost limit
        { "AuthorsRightsCosts", false,
          both(amount(kom_pit37_doch_koszt_praca_art22_ust9, 30000), amount(kom_pit37_doch_koszt_prawa_art22_ust9, 12764.01)),
          MKERROR, "PIT-37 poz. 43 i 58", AuthorsLimit, kom_pit37_doch_koszt_praca_art22_ust9 },
        { "SpouseAuthorsRightsCosts", true,
          both(amount(kom_pit37_doch_koszt_praca_art22_ust9_malz, 42764.01), amount(kom_pit37_doch_koszt_prawa_art22_ust9_malz, 0)),
          MKERROR, "PIT-37 poz. 74 i 89", AuthorsLimit, kom_pit37_doch_koszt_praca_art22_ust9_malz },
        // D. Spouse-only entries
        { "SpouseArt29", false, box(kom_pit37_sposob_art29_malz), MKERROR, "PIT-37 poz. 8", SpouseOnly,
          kom_pit37_sposob_art29_malz },
        // E. 1 % fields
        { "GoalWithoutKrs", false,
          both([](CheckerSet& s) { CheckerSet::text(s.pit37(), kom_pit37_krs, QStringLiteral("  ")); },
               [](CheckerSet& s) { CheckerSet::text(s.pit37(), kom_pit37_cel, QStringLiteral("na leczenie")); }),
          MKERROR, "PIT-37 poz. 139",
          "W przypadku nie wypełnienia pola 137 (Numer KRS) pole należy pozostawić puste.", kom_pit37_cel },
        { "ConsentWithoutKrs", false, both(blank(kom_pit37_krs), box(cb_pit37_zgoda)), MKERROR, "PIT-37 poz. 140",
          "W przypadku nie wypełnienia pola 137 (Numer KRS) pole należy pozostawić nie zaznaczone.", cb_pit37_zgoda },
        // F. PIT/D data
        { "PitDTaxpayerWithoutForm", false, box(cb_pit37_pitd_podatnik), MKERROR, "PIT-37 poz. 146, 147",
          PitDAllOrNone, cb_pit37_pitd_podatnik },
        { "PitDIdentifierOnly", false,
          [](CheckerSet& s) { CheckerSet::text(s.pit37(), kom_pit37_nip_naz_do_pitd, QStringLiteral("5260250995")); },
          MKERROR, "PIT-37 poz. 146, 147", PitDAllOrNone, cb_pit37_pitd_podatnik },
        { "PitDSpouseWithoutIdentifier", false, both(box(cb_pit37_pitd_malzonek), box(cb_pit37_pitd_pit36)), MKERROR,
          "PIT-37 poz. 146, 147, 148", PitDAllOrNone, cb_pit37_pitd_podatnik },
        { "PitDDataBesidePitD", false,
          both(both(box(cb_pit37_pitd_podatnik), box(cb_pit37_pitd_pit37)),
               [](CheckerSet& s) { s.addAnnex(FormKind::PITD); }),
          MKERROR, "PIT-37 poz. 143, 146", "Przy dodaniu załącznika PIT-D nie wypełniamy danych w poz. 146, 147, 148",
          cb_pit37_pitd_podatnik },
        // H. Information rules
        { "EmployeeCosts", false,
          both(both(amount(kom_pit37_doch_przych_praca, 40000), amount(kom_pit37_doch_koszt_praca, 1335)),
               amount(kom_pit37_doch_zaliczka_praca, 3000)),
          MKINFO, "PIT-37 poz. 38", employeeCosts(), kom_pit37_doch_koszt_praca },
        { "SpouseEmployeeCosts", true, amount(kom_pit37_doch_zaliczka_praca_malz, 100), MKINFO, "PIT-37 poz. 69",
          employeeCosts(), kom_pit37_doch_koszt_praca_malz },
        { "ContractCosts", false,
          both(both(amount(kom_pit37_doch_przych_dzielo, 1000), amount(kom_pit37_doch_koszt_dzielo, 200)),
               amount(kom_pit37_doch_zaliczka_dzielo, 144)),
          MKINFO, "PIT-37 poz. 48", contractCosts(), kom_pit37_doch_koszt_dzielo },
        { "SpouseContractCosts", true, amount(kom_pit37_doch_przych_dzielo_malz, 1000), MKINFO, "PIT-37 poz. 79",
          contractCosts(), kom_pit37_doch_koszt_dzielo_malz },
        { "EmploymentWithoutCosts", false,
          both(amount(kom_pit37_doch_przych_praca, 40000), amount(kom_pit37_doch_zaliczka_praca, 3000)), MKINFO,
          "PIT-37 poz. 37, 42, 38, 43 i 41", Incomplete, kom_pit37_doch_przych_praca },
        { "EmploymentWithoutRevenue", false, amount(kom_pit37_doch_koszt_praca_art22_ust9, 100), MKINFO,
          "PIT-37 poz. 37, 42, 38, 43 i 41", Incomplete, kom_pit37_doch_przych_praca },
        { "ContractWithoutAdvance", false,
          both(amount(kom_pit37_doch_przych_dzielo, 1000), amount(kom_pit37_doch_koszt_dzielo, 200)), MKINFO,
          "PIT-37 poz. 47, 48, 51", Incomplete, kom_pit37_doch_przych_dzielo },
        { "AuthorsRightsWithoutAdvance", false,
          both(amount(kom_pit37_doch_przych_prawa_art22_ust9, 1000), amount(kom_pit37_doch_koszt_prawa_art22_ust9, 500)),
          MKINFO, "PIT-37 poz. 52, 57, 53, 58 i 56", Incomplete, kom_pit37_doch_przych_prawa },
        { "Contributions", false, amount(kom_pit37_skladki_na_ub_sp_i_zdr_malz, 10), MKINFO, "PIT-37 poz. 130, 131",
          "Do sumy składek społecznych i zdrowotnych pobranych z deklaracji z PIT-37 dodaj sumę innych składek, "
          "dodatkowo zapłaconych i podlegających odliczeniu, pomniejszoną o składki odliczone w PIT 36L, PIT 28 lub "
          "wykazanych jako odliczone w PIT-16A lub PIT-19A",
          kom_pit37_skladki_na_ub_sp_i_zdr },
    };

    // D. Every amount of the spouse on a return filed without the spouse.
    const std::pair<int, cells::TCellName> spouseAmounts[] = {
        { 68, kom_pit37_doch_przych_praca_malz },          { 69, kom_pit37_doch_koszt_praca_malz },
        { 72, kom_pit37_doch_zaliczka_praca_malz },        { 73, kom_pit37_doch_przych_praca_art22_ust9_malz },
        { 74, kom_pit37_doch_koszt_praca_art22_ust9_malz }, { 75, kom_pit37_doch_przych_emerytury_malz },
        { 77, kom_pit37_doch_zaliczka_emerytury_malz },    { 78, kom_pit37_doch_przych_dzielo_malz },
        { 79, kom_pit37_doch_koszt_dzielo_malz },          { 82, kom_pit37_doch_zaliczka_dzielo_malz },
        { 83, kom_pit37_doch_przych_prawa_malz },          { 84, kom_pit37_doch_koszt_prawa_malz },
        { 87, kom_pit37_doch_zaliczka_prawa_malz },        { 88, kom_pit37_doch_przych_prawa_art22_ust9_malz },
        { 89, kom_pit37_doch_koszt_prawa_art22_ust9_malz }, { 90, kom_pit37_doch_przych_inne_malz },
        { 91, kom_pit37_doch_koszt_inne_malz },            { 94, kom_pit37_doch_zaliczka_inne_malz },
        { 100, kom_pit37_ub_spol_malz },                   { 102, kom_pit37_ub_spol_wtym_malz },
        { 117, kom_pit37_ub_zdr_malz },                    { 119, kom_pit37_ub_zdr_wtym_malz },
    };
    // Makes one case for each pair: the position goes into the caption and the cell is both edited
    // and expected. For example, {100, kom_pit37_ub_spol_malz} gives "PIT-37 poz. 100".
    for (const auto& [position, cell] : spouseAmounts) {
        // The spouse's cost cells are also the anchors of the information
        // rows on costs, which come later and leave their "checked" mark.
        const bool costAnchor = position == 69 || position == 79;
        // Each cell gets 250 on a set built without the spouse. All 22 cases share the name
        // "SpouseAmount", and the index added at instantiation keeps their test names apart.
        cases.push_back({ "SpouseAmount", false, amount(cell, 250), MKERROR,
                          QStringLiteral("PIT-37 poz. %1").arg(position), SpouseOnly, cell,
                          costAnchor ? MessageKindCellState(MKINFO) : -1 });
    }
    return cases;
}

// The name generator adds the index because generated cases repeat the name. gtest rejects
// duplicate test names within one instantiation.
INSTANTIATE_TEST_SUITE_P(Rules, Pit37Rule, ::testing::ValuesIn(errorCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

// The correct sets, with and without the spouse, give no rule row.
TEST(Pit37Rules, CorrectSetGivesNoRow)
{
    // Runs both variants in one test, so each expectation's message names the spouse flag for the
    // failing variant.
    for (const bool spouse : { false, true }) {
        CheckerSet s(spouse);
        s.addPit37();
        s.run();
        // On failure, prints the unexpected rule rows themselves rather than only a count.
        EXPECT_TRUE(s.ruleRows().empty()) << "spouse " << spouse << ": " << ::testing::PrintToString(s.ruleRows());
        // Even a correct set leaves exactly one row in view.rows, which ruleRows does not return.
        EXPECT_EQ(s.view.rows.size(), 1u);
    }
}

// Edges where a rule must stay silent.
struct SilentCase {
    const char* name;
    bool spouse;
    Edit edit;
    // Caption that no row may carry after the edit; rows with any other caption are allowed.
    QString caption;
};

class Pit37Silent : public ::testing::TestWithParam<SilentCase> {};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

// Uses the same build, edit and run sequence as BreakingSetGivesTheRow, but the assertion is
// negative.
TEST_P(Pit37Silent, NoRow)
{
    const SilentCase& c = GetParam();
    CheckerSet s(c.spouse);
    s.addPit37();
    c.edit(s);
    s.run();
    // Scans all of view.rows, not only ruleRows, so a row with the caption is caught whatever its
    // kind.
    for (const CheckerRow& r : s.view.rows)
        EXPECT_NE(r.caption, c.caption) << r;
}

// The name generator uses the name alone, so every SilentCase here needs a distinct name.
INSTANTIATE_TEST_SUITE_P(
    Edges, Pit37Silent,
    ::testing::Values(
        // Without a method the identification is skipped, the rest goes on.
        SilentCase{ "NoMethodSkipsIdentification", false,
                    both([](CheckerSet& s) { s.method(0); }, blank(kom_pit37_NIP_PESEL_podatnik)), "PIT-37 poz. 1" },
        // An empty country ends the address.
        SilentCase{ "EmptyCountryEndsAddress", false, both(blank(kom_pit37_kraj_podatnik), blank(kom_pit37_wojew_podatnik)),
                    "PIT-37 poz. 15" },
        // Abroad only the town is required.
        SilentCase{ "AbroadNoProvince", false,
                    both([](CheckerSet& s) { CheckerSet::text(s.pit37(), kom_pit37_kraj_podatnik, QStringLiteral("NIEMCY")); },
                         blank(kom_pit37_wojew_podatnik)),
                    "PIT-37 poz. 15" },
        // The country is compared upper-cased.
        SilentCase{ "PolandInLowerCase", false,
                    [](CheckerSet& s) { CheckerSet::text(s.pit37(), kom_pit37_kraj_podatnik, QStringLiteral("Polska")); },
                    "PIT-37 poz. 15" },
        // The spouse's data are not asked for without the spouse.
        SilentCase{ "NoSpouseNoSpouseData", false, blank(kom_pit37_NIP_PESEL_malzonek), "PIT-37 poz. 2" },
        // The limit itself is allowed.
        SilentCase{ "AuthorsLimitExactly", false,
                    both(amount(kom_pit37_doch_koszt_praca_art22_ust9, 40000), amount(kom_pit37_doch_koszt_prawa_art22_ust9, 2764)),
                    "PIT-37 poz. 43 i 58" },
        // Spouse amounts with the spouse chosen.
        SilentCase{ "SpouseAmountFiledJointly", true, amount(kom_pit37_doch_przych_inne_malz, 100), "PIT-37 poz. 90" },
        // The 1 % purpose with a KRS number.
        SilentCase{ "GoalWithKrs", false,
                    [](CheckerSet& s) {
                        // A KRS is filled first, which makes the purpose text that follows
                        // allowed.
                        CheckerSet::text(s.pit37(), kom_pit37_krs, QStringLiteral("0000270809"));
                        CheckerSet::text(s.pit37(), kom_pit37_cel, QStringLiteral("na leczenie"));
                    },
                    "PIT-37 poz. 139" },
        // PIT/D data complete: the taxpayer needs no identifier, the spouse does.
        SilentCase{ "PitDTaxpayerComplete", false, both(box(cb_pit37_pitd_podatnik), box(cb_pit37_pitd_pit28)),
                    "PIT-37 poz. 146, 147" },
        SilentCase{ "PitDSpouseComplete", false,
                    both(both(box(cb_pit37_pitd_malzonek), box(cb_pit37_pitd_pit36)),
                         [](CheckerSet& s) {
                             // On the spouse's side the identifier completes the PIT/D data.
                             // Without it, as in PitDSpouseWithoutIdentifier, the all-or-none row
                             // appears.
                             CheckerSet::text(s.pit37(), kom_pit37_nip_naz_do_pitd, QStringLiteral("5260250995"));
                         }),
                    "PIT-37 poz. 146, 147, 148" },
        // A PIT/D without the boxes.
        SilentCase{ "PitDAlone", false, [](CheckerSet& s) { s.addAnnex(FormKind::PITD); }, "PIT-37 poz. 143, 146" },
        // A complete employment row.
        SilentCase{ "EmploymentComplete", false,
                    both(both(amount(kom_pit37_doch_przych_praca, 40000), amount(kom_pit37_doch_koszt_praca, 1335)),
                         amount(kom_pit37_doch_zaliczka_praca, 3000)),
                    "PIT-37 poz. 37, 42, 38, 43 i 41" }),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// True when any row of the view, of any kind, carries the caption.
bool hasCaption(const CheckerSet& s, const QString& caption)
{
    return std::any_of(s.view.rows.begin(), s.view.rows.end(), [&](const CheckerRow& r) { return r.caption == caption; });
}

// Information rules wait for annexes without errors, not for annexes
// without information rows; an error of the form's own rules does not stop
// them.
TEST(Pit37Rules, InformationOnlyWithoutAnnexErrors)
{
    // Caption of the information row on contributions. Each case gets it from the 100 typed into
    // kom_pit37_skladki_na_ub_sp_i_zdr, then applies a different annex or form edit.
    const QString caption = QStringLiteral("PIT-37 poz. 130, 131");
    const struct {
        const char* name;
        Edit edit;
        bool expected;
    } cases[] = {
        { "annex information", [](CheckerSet& s) {
              // Gives a PITO annex that yields only an information row; the PIT-37 row is still
              // expected.
              CheckerSet::type(s.addAnnex(FormKind::PITO), cells::PITO::kom_pitO_rehabilitacja_podatnik, 100);
          }, true },
        { "annex error", [](CheckerSet& s) {
              // Blanks a required cell of the PITO annex, and that annex error alone suppresses
              // the PIT-37 information row.
              CheckerSet::text(s.addAnnex(FormKind::PITO), cells::PITO::kom_pitO_nazwisko_podatnik, QString());
          }, false },
        { "own error", blank(kom_pit37_urzad), true },
    };
    // Builds a fresh set for each case, so one case's annex cannot affect the next.
    for (const auto& c : cases) {
        CheckerSet s;
        s.addPit37();
        // Typed before c.edit, so each case edits a set that would already give the information
        // row by itself.
        CheckerSet::type(s.pit37(), kom_pit37_skladki_na_ub_sp_i_zdr, 100);
        c.edit(s);
        s.run();
        // The case name in the message tells which of the three cases failed.
        EXPECT_EQ(hasCaption(s, caption), c.expected) << c.name;
    }
}

// A spouse's contribution on a return filed without the spouse is capped to
// the spouse's income, 0, by the calculation; the row still comes, for the
// amount the user typed.
TEST(Pit37Rules, SpouseAmountCappedToNothingIsReported)
{
    CheckerSet s;
    s.addPit37();
    // The set is built without the spouse, so the spouse's social insurance amount has no spouse
    // income to stay within.
    CheckerSet::type(s.pit37(), kom_pit37_ub_spol_malz, 900);
    // Checked right after typing and before run: the cell already reads 0. The rule must therefore
    // report the typed amount rather than the cell's current value.
    ASSERT_EQ(s.pit37().FindCell(kom_pit37_ub_spol_malz)->GetValueAsFloat(), 0);
    s.run();
    // ExpectRow is called without a mark here, so the row's own kind decides it.
    ExpectRow(s, MKERROR, QStringLiteral("PIT-37 poz. 100"), SpouseOnly, s.pit37(), kom_pit37_ub_spol_malz);
}

// Several rows in the order of the sections.
TEST(Pit37Rules, RowsComeInRuleOrder)
{
    CheckerSet s;
    s.addPit37();
    // The cells are edited out of section order, post office before identifier, so the expected
    // list checks that rows follow the rules' order and not the order of the edits.
    CheckerSet::text(s.pit37(), kom_pit37_poczta_podatnik, QString());
    CheckerSet::text(s.pit37(), kom_pit37_NIP_PESEL_podatnik, QString());
    CheckerSet::tick(s.pit37(), cb_pit37_pitd_podatnik);
    // Breaks the spouse-only rule on a set without the spouse, giving the "poz. 75" row between
    // the address and the PIT/D rows.
    CheckerSet::type(s.pit37(), kom_pit37_doch_przych_emerytury_malz, 10);
    s.run();
    QStringList captions;
    for (const CheckerRow& r : s.ruleRows())
        captions << r.caption;
    // Compares the whole list, so an extra rule row or any reordering fails the test.
    EXPECT_EQ(captions, QStringList({ "PIT-37 poz. 1", "PIT-37 poz. 23", "PIT-37 poz. 75", "PIT-37 poz. 146, 147" }));
}

} // namespace
