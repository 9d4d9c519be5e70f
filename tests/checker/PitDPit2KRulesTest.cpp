// The PIT/D and PIT-2K rules: a set that breaks a rule gives exactly its row
// (kind, caption, text, cell and mark); the correct set gives none.
#include "CheckerFixture.h"

#include <functional>

using namespace zen::test;
using namespace cells::PITD;
using namespace cells::PIT2K;

namespace {

// Text of every row for a required field left empty; each blank-field and no-date case below
// expects it.
const QString Empty = QStringLiteral("Pole nie może być puste");
// Text of the row for an amount on a spouse's field of a set not filed with the spouse; the PIT/D
// spouse-amount cases and PitDSpouseAmountCappedToNothingIsReported expect it.
const QString SpouseOnly = QStringLiteral("Aby wypełnić to pole należy wybrać sposób rozliczenia z małżonkiem.");
// Text of the row for a spouse identifier equal to the taxpayer's; DSameIdentifier and
// KSameIdentifier get it by writing TaxpayerPesel into the spouse's cell.
const QString SameId =
    QStringLiteral("Małżonek nie może mieć takiego samego numeru PESEL/NIP jak podatnik (lub innych danych osobowych)");

using Edit = std::function<void(CheckerSet&, TQvrReport&)>;

// Each helper returns an Edit that captures its arguments by value, so a RuleCase can keep it and
// run it later on the annex the test has just added; these helpers ignore the CheckerSet argument.
// blank writes an empty QString through CheckerSet::text.
Edit blank(const QString& cell) { return [cell](CheckerSet&, TQvrReport& r) { CheckerSet::text(r, cell, QString()); }; }
Edit text(const QString& cell, const QString& v) { return [cell, v](CheckerSet&, TQvrReport& r) { CheckerSet::text(r, cell, v); }; }
Edit amount(const QString& cell, double v) { return [cell, v](CheckerSet&, TQvrReport& r) { CheckerSet::type(r, cell, v); }; }
// Writes a default-constructed, null QDate; the birth-date cases expect that to be reported as an
// empty field.
Edit noDate(const QString& cell) { return [cell](CheckerSet&, TQvrReport& r) { CheckerSet::date(r, cell, QDate()); }; }
// Writes the integer straight into the cell, then calls Calculate on that same cell so the form
// sees the value before the checker runs; 0 is used as an empty year, as in KFirstYearEmpty and
// Pit2KYears.
Edit year(const QString& cell, int v)
{
    return [cell, v](CheckerSet&, TQvrReport& r) {
        r.FindCell(cell)->SetValueAsInteger(v);
        r.Calculate(r.FindCell(cell));
    };
}
Edit both(Edit a, Edit b) { return [a, b](CheckerSet& s, TQvrReport& r) { a(s, r); b(s, r); }; }

// One row of the parameterised table: the annex to add, whether the set is filed with the spouse,
// the edit that breaks one rule, and the caption, text and cell the expected error row must carry.
struct RuleCase {
    const char* name;
    // FormKind::PIT2K goes through addPit2K and every other kind through addAnnex, as addChecked
    // chooses.
    TFormKind annex;
    // Passed to the CheckerSet constructor; only the spouse-identity cases of both forms set it to
    // true.
    bool spouse;
    Edit breakIt;
    QString caption;
    QString text;
    // The cell the row must point at, which is not always the edited one: DRightsAmountWithoutKind
    // edits the amount but expects the kind cell.
    QString cell;
};

// Lets googletest print a failing case by its name; without it googletest would fall back to
// dumping the bytes of the struct, whose std::function member cannot be shown.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// person defaults to 1; SpouseAnnexCaption passes 2 to addAnnex directly to get the spouse's
// annex.
TQvrReport& addChecked(CheckerSet& s, TFormKind kind, std::uint8_t person = 1)
{
    return kind == FormKind::PIT2K ? s.addPit2K(person) : s.addAnnex(kind, person);
}

class HousingRule : public ::testing::TestWithParam<RuleCase> {};

// The order is needed: the PIT-37 comes first, then the annex, then the single breaking edit, and
// only then run, so the checker sees the set with exactly one rule broken.
TEST_P(HousingRule, BreakingSetGivesTheRow)
{
    const RuleCase& c = GetParam();
    CheckerSet s(c.spouse);
    s.addPit37();
    TQvrReport& annex = addChecked(s, c.annex);
    c.breakIt(s, annex);
    s.run();
    ExpectRow(s, MKERROR, c.caption, c.text, annex, c.cell);
}

// The year limits probed below: KFirstYear writes 1989, one below the field-12 bound of 1990;
// KSecondYear writes 2001, one below 2002; KThirdYearBefore and KThirdYearAfter write 2001 and
// 2007, one outside each end of 2002 to 2006.
const QString Year12 = QStringLiteral("Rok w polu 12 nie może być wczesniejszy niż 1990.");
const QString Year13 = QStringLiteral("Rok w polu 13 nie może być wczesniejszy niż 2002.");
const QString Year14 = QStringLiteral("Rok w polu 14 musi się mieścić w przedziale od 2002 do 2006 włącznie.");

// The last lambda makes each case's name its test name, so every name must be unique and a valid
// googletest identifier; the D and K prefixes keep the PIT/D and PIT-2K cases apart.
// KSameIdentifier runs without joint filing, unlike DSameIdentifier, so the same-identifier row is
// expected whether or not the spouse is declared.
INSTANTIATE_TEST_SUITE_P(
    Rules, HousingRule,
    ::testing::Values(
        // PIT/D
        RuleCase{ "DIdentifier", FormKind::PITD, false, blank(kom_pitD_NIP_PESEL_podatnik), "PIT/D poz. 1", Empty,
                  kom_pitD_NIP_PESEL_podatnik },
        RuleCase{ "DSurname", FormKind::PITD, false, blank(kom_pitD_nazwisko_podatnik), "PIT/D poz. 4", Empty,
                  kom_pitD_nazwisko_podatnik },
        RuleCase{ "DFirstName", FormKind::PITD, false, blank(kom_pitD_imie_podatnik), "PIT/D poz. 5", Empty,
                  kom_pitD_imie_podatnik },
        RuleCase{ "DBirthDate", FormKind::PITD, false, noDate(kom_pitD_data_ur_podatnik), "PIT/D poz. 6", Empty,
                  kom_pitD_data_ur_podatnik },
        RuleCase{ "DSpouseIdentifier", FormKind::PITD, true, blank(kom_pitD_NIP_PESEL_malzonek), "PIT/D poz. 2", Empty,
                  kom_pitD_NIP_PESEL_malzonek },
        RuleCase{ "DSpouseSurname", FormKind::PITD, true, blank(kom_pitD_nazwisko_malzonek), "PIT/D poz. 7", Empty,
                  kom_pitD_nazwisko_malzonek },
        RuleCase{ "DSpouseFirstName", FormKind::PITD, true, blank(kom_pitD_imie_malzonek), "PIT/D poz. 8", Empty,
                  kom_pitD_imie_malzonek },
        RuleCase{ "DSpouseBirthDate", FormKind::PITD, true, noDate(kom_pitD_data_ur_malzonek), "PIT/D poz. 9", Empty,
                  kom_pitD_data_ur_malzonek },
        RuleCase{ "DSameIdentifier", FormKind::PITD, true, text(kom_pitD_NIP_PESEL_malzonek, TaxpayerPesel),
                  "PIT/D poz. 2", SameId, kom_pitD_NIP_PESEL_malzonek },
        RuleCase{ "DRightsKindWithoutAmount", FormKind::PITD, false,
                  text(kom_pitD_prawa_nabyte_rodzaj, QStringLiteral("spółdzielcze prawo")), "PIT/D poz. 17 i 18",
                  "Wszystkie pola musza być wypełnione lub pozostawione puste", kom_pitD_prawa_nabyte_rodzaj },
        RuleCase{ "DRightsAmountWithoutKind", FormKind::PITD, false, amount(kom_pitD_prawa_nabyte_kwota1, 100),
                  "PIT/D poz. 17 i 18", "Wszystkie pola musza być wypełnione lub pozostawione puste",
                  kom_pitD_prawa_nabyte_rodzaj },
        RuleCase{ "DSpouseIncomePit28", FormKind::PITD, false, amount(kom_pitD_odliczenie_przychodu_malzonek_pit28, 10),
                  "PIT/D poz. 14", SpouseOnly, kom_pitD_odliczenie_przychodu_malzonek_pit28 },
        RuleCase{ "DSpouseNegative", FormKind::PITD, false,
                  amount(kom_pitD_odliczenie_przychodu_malzonek_pit36_37, -100), "PIT/D poz. 16", SpouseOnly,
                  kom_pitD_odliczenie_przychodu_malzonek_pit36_37 },
        RuleCase{ "DSpouseIncomePit28Second", FormKind::PITD, false,
                  amount(kom_pitD_odliczenie_przychodu_malzonek_pit28_1, 10), "PIT/D poz. 24", SpouseOnly,
                  kom_pitD_odliczenie_przychodu_malzonek_pit28_1 },
        RuleCase{ "DSpouseIncomeSecond", FormKind::PITD, false,
                  amount(kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1, 10), "PIT/D poz. 26", SpouseOnly,
                  kom_pitD_odliczenie_przychodu_malzonek_pit36_37_1 },
        RuleCase{ "DSpouseTaxPit28", FormKind::PITD, false, amount(kom_pitD_odliczenie_podatku_malzonek_pit28, 10),
                  "PIT/D poz. 33", SpouseOnly, kom_pitD_odliczenie_podatku_malzonek_pit28 },
        RuleCase{ "DSpouseTax", FormKind::PITD, false, amount(kom_pitD_odliczenie_podatku_malzonek_pit36_37, 10),
                  "PIT/D poz. 35", SpouseOnly, kom_pitD_odliczenie_podatku_malzonek_pit36_37 },
        // PIT-2K
        RuleCase{ "KIdentifier", FormKind::PIT2K, false, blank(kom_pit2K_NIP_PESEL_podatnik), "PIT-2K poz. 1", Empty,
                  kom_pit2K_NIP_PESEL_podatnik },
        RuleCase{ "KSurname", FormKind::PIT2K, false, blank(kom_pit2K_nazwisko_podatnik), "PIT-2K poz. 3", Empty,
                  kom_pit2K_nazwisko_podatnik },
        RuleCase{ "KFirstName", FormKind::PIT2K, false, blank(kom_pit2K_imie_podatnik), "PIT-2K poz. 4", Empty,
                  kom_pit2K_imie_podatnik },
        RuleCase{ "KBirthDate", FormKind::PIT2K, false, noDate(kom_pit2K_data_ur_podatnik), "PIT-2K poz. 5", Empty,
                  kom_pit2K_data_ur_podatnik },
        RuleCase{ "KSpouseIdentifier", FormKind::PIT2K, true, blank(kom_pit2K_NIP_PESEL_malzonek), "PIT-2K poz. 2",
                  Empty, kom_pit2K_NIP_PESEL_malzonek },
        RuleCase{ "KSpouseSurname", FormKind::PIT2K, true, blank(kom_pit2K_nazwisko_malzonek), "PIT-2K poz. 6", Empty,
                  kom_pit2K_nazwisko_malzonek },
        RuleCase{ "KSpouseFirstName", FormKind::PIT2K, true, blank(kom_pit2K_imie_malzonek), "PIT-2K poz. 7", Empty,
                  kom_pit2K_imie_malzonek },
        RuleCase{ "KSpouseBirthDate", FormKind::PIT2K, true, noDate(kom_pit2K_data_ur_malzonek), "PIT-2K poz. 8", Empty,
                  kom_pit2K_data_ur_malzonek },
        RuleCase{ "KSameIdentifier", FormKind::PIT2K, false, text(kom_pit2K_NIP_PESEL_malzonek, TaxpayerPesel),
                  "PIT-2K poz. 2", SameId, kom_pit2K_NIP_PESEL_malzonek },
        RuleCase{ "KInvestmentKind", FormKind::PIT2K, false,
                  [](CheckerSet&, TQvrReport& r) {
                      // Clearing all four investment-kind boxes leaves none ticked; the expected
                      // row points at the first of them.
                      for (const cells::TCellName& box : { kom_pit2K_rodz_inwest_budowa, kom_pit2K_rodz_inwest_wniesienie,
                                                           kom_pit2K_rodz_inwest_zakup, kom_pit2K_rodz_inwest_nadbudowa })
                          CheckerSet::tick(r, box, false);
                  },
                  "PIT-2K poz. 9", "Proszę zaznaczyć rodzaj inwestycji.", kom_pit2K_rodz_inwest_budowa },
        RuleCase{ "KFirstYearEmpty", FormKind::PIT2K, false, year(kom_pit2K_rok1, 0), "PIT-2K poz. 12", Year12,
                  kom_pit2K_rok1 },
        RuleCase{ "KFirstYear", FormKind::PIT2K, false, year(kom_pit2K_rok1, 1989), "PIT-2K poz. 12", Year12,
                  kom_pit2K_rok1 },
        RuleCase{ "KSecondYear", FormKind::PIT2K, false, year(kom_pit2K_rok2, 2001), "PIT-2K poz. 13", Year13,
                  kom_pit2K_rok2 },
        RuleCase{ "KThirdYearBefore", FormKind::PIT2K, false, year(kom_pit2K_rok3, 2001), "PIT-2K poz. 14", Year14,
                  kom_pit2K_rok3 },
        RuleCase{ "KThirdYearAfter", FormKind::PIT2K, false, year(kom_pit2K_rok3, 2007), "PIT-2K poz. 14", Year14,
                  kom_pit2K_rok3 }),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// With no edits the default PIT/D and PIT-2K must give no rule row, both alone and filed jointly,
// so the defaults fill every field each rule above requires.
TEST(HousingRules, CorrectSetGivesNoRow)
{
    for (const bool spouse : { false, true }) {
        CheckerSet s(spouse);
        s.addPit37();
        s.addAnnex(FormKind::PITD);
        s.addPit2K();
        s.run();
        // The rows are printed on failure so the unexpected ones show in the log.
        EXPECT_TRUE(s.ruleRows().empty()) << "spouse " << spouse << ": " << ::testing::PrintToString(s.ruleRows());
    }
}

// A PIT-2K whose three years are empty: three rows; the bounds pass.
TEST(HousingRules, Pit2KYears)
{
    // One set is reused for every run below; each run reads the cells as they stand, so the later
    // loop writes all three years again before each run.
    CheckerSet s;
    s.addPit37();
    TQvrReport& k = s.addPit2K();
    for (const cells::TCellName& cell : { kom_pit2K_rok1, kom_pit2K_rok2, kom_pit2K_rok3 })
        year(cell, 0)(s, k);
    s.run();
    QStringList captions;
    for (const CheckerRow& r : s.ruleRows())
        captions << r.caption;
    // A list comparison, so the rows must come in field order 12, 13, 14 and no other rule row may
    // appear.
    EXPECT_EQ(captions, QStringList({ "PIT-2K poz. 12", "PIT-2K poz. 13", "PIT-2K poz. 14" }));

    // Two passing triples: the lower bounds exactly (1990, 2002, 2002), then 2017 in fields 12 and
    // 13 with 2006, the top of the field-14 range.
    for (const auto& [first, second, third] : { std::tuple{ 1990, 2002, 2002 }, std::tuple{ 2017, 2017, 2006 } }) {
        year(kom_pit2K_rok1, first)(s, k);
        year(kom_pit2K_rok2, second)(s, k);
        year(kom_pit2K_rok3, third)(s, k);
        s.run();
        EXPECT_TRUE(s.ruleRows().empty()) << first << " " << second << " " << third;
    }
}

// The acquired-rights row: both empty or both filled pass.
TEST(HousingRules, PitDRightsRowComplete)
{
    CheckerSet s;
    s.addPit37();
    TQvrReport& d = s.addAnnex(FormKind::PITD);
    // Kind and amount filled together, the opposite of DRightsKindWithoutAmount and
    // DRightsAmountWithoutKind.
    CheckerSet::text(d, kom_pitD_prawa_nabyte_rodzaj, QStringLiteral("spółdzielcze prawo"));
    CheckerSet::type(d, kom_pitD_prawa_nabyte_kwota1, 100);
    s.run();
    EXPECT_TRUE(s.ruleRows().empty()) << ::testing::PrintToString(s.ruleRows());
}

// Filed with the spouse, the spouse's amounts are allowed, but the spouse's
// identity is asked for.
TEST(HousingRules, PitDSpouseAmountFiledJointly)
{
    // Filed jointly: the same -100 that gives the SpouseOnly row in DSpouseNegative must give none
    // here, while the blanked spouse's first name still gives the field-8 row.
    CheckerSet s(true);
    s.addPit37();
    TQvrReport& d = s.addAnnex(FormKind::PITD);
    CheckerSet::type(d, kom_pitD_odliczenie_przychodu_malzonek_pit36_37, -100);
    CheckerSet::text(d, kom_pitD_imie_malzonek, QString());
    s.run();
    EXPECT_TRUE(s.find(QStringLiteral("PIT/D poz. 16"), SpouseOnly).empty());
    ExpectRow(s, MKERROR, QStringLiteral("PIT/D poz. 8"), Empty, d, kom_pitD_imie_malzonek);
}

// The same rule on the taxpayer's and on the spouse's PIT/D: captions that
// differ by " (M)" only.
TEST(HousingRules, SpouseAnnexCaption)
{
    CheckerSet s;
    s.addPit37();
    // The third argument picks the person: 1 for the taxpayer's annex, 2 for the spouse's; the
    // same cell is blanked on both so only the caption differs.
    TQvrReport& mine = s.addAnnex(FormKind::PITD, 1);
    TQvrReport& theirs = s.addAnnex(FormKind::PITD, 2);
    CheckerSet::text(mine, kom_pitD_nazwisko_podatnik, QString());
    CheckerSet::text(theirs, kom_pitD_nazwisko_podatnik, QString());
    s.run();
    ExpectRow(s, MKERROR, QStringLiteral("PIT/D poz. 4"), Empty, mine, kom_pitD_nazwisko_podatnik);
    ExpectRow(s, MKERROR, QStringLiteral("PIT/D (M) poz. 4"), Empty, theirs, kom_pitD_nazwisko_podatnik);
}

// The taxpayer's share takes the whole limit of the pair, so the calculation
// caps the spouse's amount to 0; the spouse's entry is still reported.
TEST(HousingRules, PitDSpouseAmountCappedToNothingIsReported)
{
    CheckerSet s;
    s.addPit37();
    // Income of 50000 on the PIT-37 gives the taxpayer income against which the deductions below
    // are calculated.
    CheckerSet::type(s.pit37(), cells::PIT37::kom_pit37_doch_przych_inne, 50000);
    TQvrReport& d = s.addAnnex(FormKind::PITD);
    CheckerSet::type(d, kom_pitD_kwota_odsetek, 1000);
    CheckerSet::type(d, kom_pitD_odliczenie_przychodu_podatnik_pit36_37, 1000);
    CheckerSet::type(d, kom_pitD_odliczenie_przychodu_malzonek_pit36_37, 400);
    // Stops the test unless the calculation has really capped the typed 400 to 0, since otherwise
    // the case would not test a capped amount.
    ASSERT_EQ(d.FindCell(kom_pitD_odliczenie_przychodu_malzonek_pit36_37)->GetValueAsFloat(), 0);
    s.run();
    ExpectRow(s, MKERROR, QStringLiteral("PIT/D poz. 16"), SpouseOnly, d, kom_pitD_odliczenie_przychodu_malzonek_pit36_37);
}

} // namespace
