// The rules of the PIT-WZ and PIT-OP and of the registration forms NIP-2,
// NIP-7 and ZAP-3: a set that breaks a rule gives exactly its row; the
// correct form gives none.
#include "Cells_NIP7.h"
#include "Cells_PITOP.h"
#include "Cells_PITWZO.h"
#include "RuleSets.h"

using namespace zen::test;

namespace {

// A parameterised fixture with no state of its own; each generated test reads one RuleCase from
// the table that cases() builds.
class RequestRule : public ::testing::TestWithParam<RuleCase> {};

// Every case runs the same way: RunRuleCase builds the correct set, applies the case's edit to the
// form it returns, runs the checker and passes the case's kind, caption, text and cell to
// ExpectRow.
TEST_P(RequestRule, BreakingSetGivesTheRow) { RunRuleCase(GetParam()); }

// Messages shared by several cases below, so that each expected text is written once and stays the
// same across forms.
const QString InvalidEmail = QStringLiteral("Adres email jest nieprawidłowy.");
// Given for "12345678", which has eight characters, one fewer than the nine the message asks for.
const QString RegonShort = QStringLiteral("Pole REGON musi mieć conajmniej 9 znaków lub być pozostawione puste");
// Given for REGONs that are long enough but fail: "123456789" has nine digits and differs from
// ValidRegon only in its last digit, and NIP-7's "1234567850" has ten.
const QString RegonWrong = QStringLiteral("Numer REGON jest niepoprawny");

// Builds the whole table in blocks, one per form, and appends each block in turn; the order here
// is the order of the generated tests.
std::vector<RuleCase> cases()
{
    // Every case below uses None as its annex, so CorrectSetOf hands back the main form itself and
    // the edit breaks that form.
    const TFormKind N = FormKind::None;
    std::vector<RuleCase> list;
    {
        using namespace cells::PITWZ;
        const TFormKind K = FormKind::PITWZ;
        // Each PIT-WZ case breaks one thing. WZJointWithoutSpouse ticks the joint method in a set
        // without a spouse, and its row lands on the sposob_1 cell. The spouse cases run with
        // spouse true, and their captions name the field instead of a position. An e-mail of three
        // blanks gives the missing-address row, while "jan.kowalski" (no "@") and "jan@poczta" (no
        // ".") give the invalid-address row.
        const std::vector<RuleCase> l = {
            { "WZNoMethod", K, N, false, box(kom_pitWZ_sposob_1, false), "PIT-WZ poz. 4",
              "Nie wybrano sposobu opodatkowania", kom_pitWZ_sposob_1 },
            { "WZJointWithoutSpouse", K, N, false, all({ box(kom_pitWZ_sposob_1, false), box(kom_pitWZ_sposob_2) }),
              "PIT-WZ poz. 4",
              "Nie zdefiniowano danych małżonka. Wróć na krok \"Wybór podatnika\" lub wybierz inny sposób "
              "opodatkowania",
              kom_pitWZ_sposob_1 },
            { "WZIdentifier", K, N, false, blank(kom_pitWZ_NIP_PESEL_podatnik), "PIT-WZ poz. 1", EmptyText,
              kom_pitWZ_NIP_PESEL_podatnik },
            { "WZTaxOffice", K, N, false, blank(kom_pitWZ_urzad), "PIT-WZ poz. 5", EmptyText, kom_pitWZ_urzad },
            { "WZBirthDate", K, N, false, noDate(kom_pitWZ_data_ur_podatnik), "PIT-WZ poz. 8", EmptyText,
              kom_pitWZ_data_ur_podatnik },
            { "WZCountry", K, N, false, blank(kom_pitWZ_kraj_podatnik), "PIT-WZ poz. 9", EmptyText,
              kom_pitWZ_kraj_podatnik },
            { "WZTown", K, N, false, blank(kom_pitWZ_miasto_podatnik), "PIT-WZ poz. 16", EmptyText,
              kom_pitWZ_miasto_podatnik },
            { "WZPostOffice", K, N, false, blank(kom_pitWZ_poczta_podatnik), "PIT-WZ poz. 18", EmptyText,
              kom_pitWZ_poczta_podatnik },
            { "WZSpouseIdentifier", K, N, true, blank(kom_pitWZ_NIP_PESEL_malzonek), "PIT-WZ poz. 2", EmptyText,
              kom_pitWZ_NIP_PESEL_malzonek },
            { "WZSpouseSurname", K, N, true, blank(kom_pitWZ_nazwisko_malzonek), "PIT-WZ Nazwisko małżonka", EmptyText,
              kom_pitWZ_nazwisko_malzonek },
            { "WZSpouseBirthDate", K, N, true, noDate(kom_pitWZ_data_ur_malzonek), "PIT-WZ Data urodzenia małżonka",
              EmptyText, kom_pitWZ_data_ur_malzonek },
            { "WZOnePercentPurpose", K, N, false, text(kom_pitWZ_cel, QStringLiteral("cel")), "PIT-WZ poz. 39",
              "W przypadku nie wypełnienia pola 38 (Numer KRS) pole należy pozostawić puste.", kom_pitWZ_cel },
            { "WZOnePercentConsent", K, N, false, box(cb_pitWZ_zgoda), "PIT-WZ poz. 40",
              "W przypadku nie wypełnienia pola 38 (Numer KRS) pole należy pozostawić nie zaznaczone.", cb_pitWZ_zgoda },
            { "WZNoEmail", K, N, false, text(kom_pitWZ_email, QStringLiteral("   ")), "PIT-WZ poz. 41",
              "Należy podać adres email.", kom_pitWZ_email },
            { "WZEmailWithoutAt", K, N, false, text(kom_pitWZ_email, QStringLiteral("jan.kowalski")), "PIT-WZ poz. 41",
              InvalidEmail, kom_pitWZ_email },
            { "WZEmailWithoutDot", K, N, false, text(kom_pitWZ_email, QStringLiteral("jan@poczta")), "PIT-WZ poz. 41",
              InvalidEmail, kom_pitWZ_email },
        };
        // Copies the block into the list, including each case's std::function edit.
        list.insert(list.end(), l.begin(), l.end());
    }
    {
        using namespace cells::PITOP;
        const TFormKind K = FormKind::PITOP;
        // Unlike the PIT-WZ purpose and consent cases, which set only their own cell, the PIT-OP
        // ones first blank the KRS with all() so that the rule's condition holds.
        const std::vector<RuleCase> l = {
            { "OPIdentifier", K, N, false, blank(kom_pitOP_NIP_PESEL_podatnik), "PIT-OP poz. 1", EmptyText,
              kom_pitOP_NIP_PESEL_podatnik },
            { "OPTaxOffice", K, N, false, blank(kom_pitOP_urzad), "PIT-OP poz. 5", EmptyText, kom_pitOP_urzad },
            { "OPSurname", K, N, false, blank(kom_pitOP_nazwisko_podatnik), "PIT-OP poz. 6", EmptyText,
              kom_pitOP_nazwisko_podatnik },
            { "OPFirstName", K, N, false, blank(kom_pitOP_imie_podatnik), "PIT-OP poz. 7", EmptyText,
              kom_pitOP_imie_podatnik },
            { "OPBirthDate", K, N, false, noDate(kom_pitOP_data_ur_podatnik), "PIT-OP poz. 8", EmptyText,
              kom_pitOP_data_ur_podatnik },
            { "OPOnePercentPurpose", K, N, false, all({ blank(kom_pitOP_krs), text(kom_pitOP_cel, QStringLiteral("cel")) }),
              "PIT-OP poz. 10", "W przypadku nie wypełnienia pola 9 (Numer KRS) pole należy pozostawić puste.",
              kom_pitOP_cel },
            { "OPOnePercentConsent", K, N, false, all({ blank(kom_pitOP_krs), box(cb_pitOP_zgoda) }), "PIT-OP poz. 11",
              "W przypadku nie wypełnienia pola 9 (Numer KRS) pole należy pozostawić nie zaznaczone.", cb_pitOP_zgoda },
        };
        list.insert(list.end(), l.begin(), l.end());
    }
    {
        // NIP-2 and NIP-7 cells are mixed in one block, so names are qualified instead of using a
        // namespace. The NIP-7 case with ten digits gets RegonWrong, not RegonShort, so that
        // length passes the minimum.
        const std::vector<RuleCase> l = {
            { "Nip2RegonShort", FormKind::NIP2, N, false, text(cells::NIP2::kom_nip2_regon, QStringLiteral("12345678")),
              "NIP-2 poz. 9", RegonShort, cells::NIP2::kom_nip2_regon },
            { "Nip2RegonWrong", FormKind::NIP2, N, false, text(cells::NIP2::kom_nip2_regon, QStringLiteral("123456789")),
              "NIP-2 poz. 9", RegonWrong, cells::NIP2::kom_nip2_regon },
            { "Nip7RegonTen", FormKind::NIP7, N, false, text(cells::NIP7::kom_nip7_regon, QStringLiteral("1234567850")),
              "NIP-7 poz. 60", RegonWrong, cells::NIP7::kom_nip7_regon },
        };
        list.insert(list.end(), l.begin(), l.end());
    }
    {
        using namespace cells::ZAP3;
        const TFormKind K = FormKind::ZAP3;
        // The phone "+48 75 123 45 678" and the fax of seventeen digits both have 17 characters,
        // one over the limit of 16; EdgeValuesThatPass shows that 16 passes. An undated ZAP-3
        // gives the same row as one dated 2017-12-31.
        const std::vector<RuleCase> l = {
            { "Zap3TaxOffice", K, N, false, blank(kom_zap3_urzad), "ZAP-3 poz. 4", EmptyText, kom_zap3_urzad },
            { "Zap3Phone", K, N, false, text(kom_zap3_telefon, QStringLiteral("+48 75 123 45 678")), "ZAP-3 poz. 17",
              "Numer telefonu nie może mieć więcej niż 16 znaków", kom_zap3_telefon },
            { "Zap3Fax", K, N, false, text(kom_zap3_fax, QStringLiteral("12345678901234567")), "ZAP-3 poz. 18",
              "Numer faks nie może mieć więcej niż 16 znaków", kom_zap3_fax },
            { "Zap3Email", K, N, false, text(kom_zap3_email, QStringLiteral("jan@poczta")), "ZAP-3 poz. 19",
              InvalidEmail, kom_zap3_email },
            { "Zap3IbanShort", K, N, false, text(kom_zap3_iban, QStringLiteral("PL61-1090-1014")), "ZAP-3 poz. 35",
              "Numer IBAN musi mieć conajmniej 14 znaków", kom_zap3_iban },
            { "Zap3IbanLong", K, N, false, text(kom_zap3_iban, QStringLiteral("PL61 1090 1014 0000 0712 1981 2874 99")),
              "ZAP-3 poz. 35", "Numer IBAN nie może mieć więcej niż 34 znaków", kom_zap3_iban },
            { "Zap3FilledIn2017", K, N, false, date(kom_zap3_datawypelnienia, QDate(2017, 12, 31)), "ZAP-3 poz. 41",
              "Data nie może być wcześniejsza niż: 2018-01-01", kom_zap3_datawypelnienia },
            { "Zap3NotDated", K, N, false, noDate(kom_zap3_datawypelnienia), "ZAP-3 poz. 41",
              "Data nie może być wcześniejsza niż: 2018-01-01", kom_zap3_datawypelnienia },
        };
        list.insert(list.end(), l.begin(), l.end());
    }
    return list;
}

// Names each generated test after the case's name field, so names must be unique and may contain
// only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Rules, RequestRule, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Each of five kinds is checked alone and with a spouse, ten fresh sets in all. No row of any kind
// may appear, warnings included, since ruleRows is not filtered.
TEST(RequestRules, CorrectFormGivesNoRow)
{
    for (const TFormKind kind : { FormKind::PITWZ, FormKind::PITOP, FormKind::NIP2, FormKind::NIP7, FormKind::ZAP3 })
        for (const bool spouse : { false, true }) {
            RuleSet s(spouse);
            CorrectSetOf(s, kind, FormKind::None);
            s.run();
            // On failure, prints the form's display name and every row of the view.
            EXPECT_TRUE(s.ruleRows().empty()) << FormDisplayNames[kind].toStdString() << ": "
                                              << ::testing::PrintToString(s.view.rows);
        }
}

// Values at the edges that pass: an e-mail with "@" and "." in any order, a
// phone of 16 characters, an IBAN of 26 digits in groups with dashes, a
// REGON of nine and of fourteen valid digits, and a REGON of blanks.
TEST(RequestRules, EdgeValuesThatPass)
{
    // One set holds four forms at once, so a row from any of them fails the test.
    RuleSet s;
    TQvrReport& wz = CorrectSetOf(s, FormKind::PITWZ, FormKind::None);
    // The dot comes before the "@", which still passes.
    CheckerSet::text(wz, cells::PITWZ::kom_pitWZ_email, QStringLiteral("jan.kowalski@poczta"));
    TQvrReport& zap = s.form(s.addForm(FormKind::ZAP3));
    MakeCorrect(zap);
    CheckerSet::text(zap, cells::ZAP3::kom_zap3_telefon, QStringLiteral("+48 75 123 45 67"));
    CheckerSet::text(zap, cells::ZAP3::kom_zap3_iban, QStringLiteral("61-1090-1014-0000-0712-1981-2874"));
    // NIP-2 and NIP-7 get no MakeCorrect; their fresh state plus the REGON is expected to pass.
    TQvrReport& nip2 = s.form(s.addForm(FormKind::NIP2));
    // A REGON of fourteen digits.
    CheckerSet::text(nip2, cells::NIP2::kom_nip2_regon, QStringLiteral("12345678512347"));
    TQvrReport& nip7 = s.form(s.addForm(FormKind::NIP7));
    // A REGON of only blanks passes, like an empty one.
    CheckerSet::text(nip7, cells::NIP7::kom_nip7_regon, QStringLiteral("   "));
    s.run();
    EXPECT_TRUE(s.ruleRows().empty()) << ::testing::PrintToString(s.view.rows);
    // The same set is run again after the NIP-7 gets a valid nine-digit REGON.
    CheckerSet::text(nip7, cells::NIP7::kom_nip7_regon, ValidRegon);
    s.run();
    EXPECT_TRUE(s.ruleRows().empty()) << ::testing::PrintToString(s.view.rows);
}

// A PIT-WZ without a method still gets its 1 %, e-mail and annex rows; a
// PIT-OP has no purpose, no address and no annex checks.
TEST(RequestRules, WithoutMethodTheOtherRulesRun)
{
    using namespace cells::PITWZ;
    // The tax office is blanked too, but no row for it is expected. With the method missing, the
    // tax office check stays silent, while the e-mail and annex checks still give rows.
    RuleSet s;
    TQvrReport& wz = CorrectSetOf(s, FormKind::PITWZ, FormKind::None);
    CheckerSet::tick(wz, kom_pitWZ_sposob_1, false);
    CheckerSet::text(wz, kom_pitWZ_urzad, QString());
    CheckerSet::text(wz, kom_pitWZ_email, QString());
    // Index 0 is the PIT-WZ, the only form that CorrectSetOf added to this set.
    TQvrReport& children = s.addAnnexTo(0, FormKind::PITWZO);
    CheckerSet::text(children, cells::PITWZO::kom_pitOWZ_nazwisko_podatnik, QString());
    s.run();
    QStringList captions;
    for (const CheckerRow& r : s.ruleRows())
        captions << r.caption;
    // Captions come from every rule row, in the checker's order, and must match exactly these
    // three.
    EXPECT_EQ(captions, QStringList({ "PIT-WZ poz. 4", "PIT-WZ poz. 41", "PIT-WZ/O poz. 5" }));
}

} // namespace
