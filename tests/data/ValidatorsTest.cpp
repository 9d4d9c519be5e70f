// Identifier checks, PESEL dates, old tax-office numbers and text helpers.
#include "Validators_U.h"
#include "DataTestSupport.h"
#include "dmBazaDanych_U.h"

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case pairs an input with the return code it must produce. The cases use 0 for a valid
// number, -1 for a malformed or wrong one, and -2 when nothing is left after blanks and dashes are
// dropped ("", "   " and "--" all give -2).
struct IdCase {
    const char* text;
    int expected;
};

// Each case is decoded from UTF-8, so the full-width digits reach the checker as real non-ASCII
// characters. Streaming c.text names the failing input in the test output.
void expectChecks(int (*check)(const QString&), std::initializer_list<IdCase> cases)
{
    for (const IdCase& c : cases)
        EXPECT_EQ(check(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace

// Dashes anywhere and blanks around the number are ignored, but a blank inside it is not ("12345
// 3218" gives -1). Exactly ten ASCII digits must remain.
TEST(Validators, Nip)
{
    expectChecks(CheckNip, {
        { "1234563218", 0 },
        { "123-456-32-18", 0 },     // dashes do not count
        { "  123-45-63-218 ", 0 },  // nor do blanks around
        { "1234563219", -1 },       // wrong check digit
        { "1000000160", -1 },       // weighted sum leaves 10: no check digit fits
        { "", -2 },
        { "   ", -2 },
        { "--", -2 },
        { "12345632", -1 },         // eight digits
        { "12345632181", -1 },      // eleven digits
        { "123456321A", -1 },       // a letter
        { "１２３４５６３２１８", -1 }, // full-width digits are not digits here
        { "12345 3218", -1 },
    });
}

// A dash inside the number is dropped as in NIP ("440514-01359" gives 0). Ten digits, or ten
// digits and a letter, give -1.
TEST(Validators, Pesel)
{
    expectChecks(CheckPesel, {
        { "44051401359", 0 },  // weighted sum 101: check digit 9
        { "44051401358", -1 },
        { "10000009190", 0 },  // weighted sum 110: check digit 0
        { "10000009191", -1 },
        { "85071412341", 0 },  // born 1985
        { "02251112341", 0 },  // born 2002 (month + 20)
        { "02251112342", -1 },
        { "", -2 },
        { "4405140135", -1 },
        { "4405140135X", -1 },
        { "440514-01359", 0 },
    });
}

// Both nine-digit and fourteen-digit forms are accepted. Any other length, such as ten digits,
// gives -1.
TEST(Validators, Regon)
{
    expectChecks(CheckRegon, {
        { "123456785", 0 },
        { "123456786", -1 },
        { "12345678901235", 0 },
        { "12340678901235", 0 }, // the fifth digit weighs 0 ...
        { "1234X678901235", -1 }, // ... but must still be a digit
        { "12345678901234", -1 },
        { "1234567890", -1 },    // ten digits
        { "", -2 },
    });
}

// The outputs are texts, not numbers. The month with 20 taken off loses its leading zero ("25"
// gives "5"), while an ordinary month keeps it ("07"). A month that is not numeric is passed
// through and leaves the year empty.
TEST(Validators, PeselToBirthDate)
{
    struct Case {
        const char* pesel;
        const char *day, *month, *year;
    };
    for (const Case& c : std::initializer_list<Case>{
             { "02251112341", "11", "5", "2002" },
             { "85071412341", "14", "07", "1985" },
             { "00322912345", "29", "12", "2000" },
             { "99123112345", "31", "12", "1999" },
             { "85AB14", "14", "AB", "" }, // month not a number: no year
         }) {
        // These are out-parameters that PeselToBirthDate fills in.
        QString d, m, y;
        PeselToBirthDate(QString::fromLatin1(c.pesel), d, m, y);
        EXPECT_EQ(d, QString::fromLatin1(c.day)) << c.pesel;
        EXPECT_EQ(m, QString::fromLatin1(c.month)) << c.pesel;
        EXPECT_EQ(y, QString::fromLatin1(c.year)) << c.pesel;
    }
}

// The month offset of 20 is accepted only for years after 1999. A short PESEL, an invalid QDate or
// a non-numeric PESEL all give false rather than an error.
TEST(Validators, PeselMatchesBirthDate)
{
    EXPECT_TRUE(PeselMatchesBirthDate("85071412341", QDate(1985, 7, 14)));
    EXPECT_TRUE(PeselMatchesBirthDate("02251112341", QDate(2002, 5, 11)));
    EXPECT_FALSE(PeselMatchesBirthDate("85271412341", QDate(1985, 7, 14))); // month + 20 only after 1999
    EXPECT_FALSE(PeselMatchesBirthDate("85071412341", QDate(1985, 7, 15)));
    EXPECT_FALSE(PeselMatchesBirthDate("85071", QDate(1985, 7, 14)));      // too short
    EXPECT_FALSE(PeselMatchesBirthDate("85071412341", QDate()));           // no date
    EXPECT_FALSE(PeselMatchesBirthDate("8507X412341", QDate(1985, 7, 14))); // not numeric: no error
}

// Neighbouring old numbers need not map to neighbouring codes (10127 gives 0229 and 10128 gives
// 0228). Only an exact five-character key maps: a leading blank, an extra zero, a letter or an
// unknown number gives "".
TEST(Validators, OldTaxOfficeNumbers)
{
    EXPECT_EQ(MapOldTaxOfficeCode("10101"), "0202");
    EXPECT_EQ(MapOldTaxOfficeCode("10127"), "0229"); // a crossed pair
    EXPECT_EQ(MapOldTaxOfficeCode("10128"), "0228");
    EXPECT_EQ(MapOldTaxOfficeCode("10607"), "1228");
    EXPECT_EQ(MapOldTaxOfficeCode("10608"), "1208");
    EXPECT_EQ(MapOldTaxOfficeCode("10972"), "2015");
    EXPECT_EQ(MapOldTaxOfficeCode("11691"), "3271");
    for (const char* other : { "99999", "10132", "", " 10101", "010101", "1010a", "11523" })
        EXPECT_EQ(MapOldTaxOfficeCode(other), "") << other;
}

// The 400 old numbers map to 400 different codes, each an office of the
// tax-office dictionary the program carries.
TEST(Validators, OldTaxOfficeNumbersLeadToShippedOffices)
{
    // No dictionary source is set, so opening the new file in this empty folder fills it with the
    // shipped dictionaries.
    QTemporaryDir dir;
    TdmBazaDanych m(dir.path());
    ASSERT_TRUE(m.Open().ok);
    QSet<QString> codes;
    // Every key from 10000 to 11999 is tried. A key that maps must give a code not seen before and
    // known to the dictionary.
    for (int key = 10000; key < 12000; ++key) {
        const QString code = MapOldTaxOfficeCode(QString::number(key));
        if (code.isEmpty())
            continue;
        EXPECT_FALSE(codes.contains(code)) << key;
        codes.insert(code);
        EXPECT_FALSE(TaxOfficeNameByCode(code, &m).isEmpty()) << key << " " << code.toStdString();
    }
    // Exactly 400 distinct codes must turn up in the scanned range.
    EXPECT_EQ(codes.size(), 400);

    // Country names are trimmed and matched regardless of letter case ("polska" gives PL). Codes
    // are matched regardless of case too, and an unknown code gives "".
    EXPECT_EQ(CountryNameToCode(" polska ", &m), "PL");
    EXPECT_EQ(CountryCodeToName("de", &m), "NIEMCY");
    EXPECT_EQ(CountryCodeToName("XX", &m), "");
    EXPECT_EQ(TaxOfficeNameByCode("0202", &m), "URZĄD SKARBOWY W BOLESŁAWCU");
    // By name as the e-declaration finds the office: trimmed, letter case kept.
    EXPECT_EQ(TaxOfficeCodeByName(" URZĄD SKARBOWY W BOLESŁAWCU ", &m), "0202");
    // The office-name look-up is case-sensitive. An empty name, or a null module, gives "".
    EXPECT_EQ(TaxOfficeCodeByName("Urząd Skarbowy w Bolesławcu", &m), "");
    EXPECT_EQ(TaxOfficeCodeByName("", &m), "");
    EXPECT_EQ(TaxOfficeCodeByName("URZĄD SKARBOWY W BOLESŁAWCU", nullptr), "");
}

// Input is trimmed before padding (" 123 " gives "00123"). The fourth argument true leaves an
// empty input empty; false pads it.
TEST(TextHelpers, Padding)
{
    EXPECT_EQ(PadLeft("123", '0', 10), "0000000123");
    EXPECT_EQ(PadLeft(" 123 ", '0', 5), "00123");
    EXPECT_EQ(PadLeft("", '0', 3, true), "");
    EXPECT_EQ(PadLeft("", '0', 3, false), "000");
    EXPECT_EQ(PadLeft("12345", '0', 3), "12345"); // never cut
    EXPECT_EQ(PadRight("ab", '.', 4), "ab..");
    EXPECT_EQ(RemoveChar("12-345-67", '-'), "1234567");
}

TEST(TextHelpers, Splitting)
{
    // The list starts with "stare", so the checks show that splitting replaces the list contents
    // instead of appending to them.
    QStringList list{ "stare" };
    // Empty fields are kept and each item is trimmed (" a;b; " gives "a", "b", ""). An empty input
    // gives one empty item.
    SplitByChar("a;;b", ';', list);
    EXPECT_EQ(list, QStringList({ "a", "", "b" }));
    SplitByChar("", ';', list);
    EXPECT_EQ(list, QStringList({ "" }));
    SplitByChar(" a;b; ", ';', list);
    EXPECT_EQ(list, QStringList({ "a", "b", "" }));

    SplitByString("a#=#b#=##=#c", "#=#", list);
    EXPECT_EQ(list, QStringList({ "a", "b", "", "c" }));
    SplitByString("", "#=#", list);
    EXPECT_EQ(list, QStringList({ "" }));

    TNameValueList pairs;
    // Tracing the input: the empty item is skipped. "0000023456#" and the bare "0000034567" both
    // get " " as their value. The repeated key 0000012345 overwrites its first slot, and " x "
    // keeps its blanks, so four pairs remain.
    SplitKeyValueList("0000012345#Fundacja A;;0000023456#;0000034567;0000012345#Fundacja B; x #y", pairs, ';', '#');
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[0], qMakePair(QString("0000012345"), QString("Fundacja B"))); // last value, first place
    EXPECT_EQ(pairs[1], qMakePair(QString("0000023456"), QString(" ")));
    EXPECT_EQ(pairs[2], qMakePair(QString("0000034567"), QString(" ")));
    EXPECT_EQ(pairs[3], qMakePair(QString(" x "), QString("y"))); // blanks do not separate
    // A known key returns its stored value; a missing key gives "".
    EXPECT_EQ(NameValue(pairs, "0000034567"), " ");
    EXPECT_EQ(NameValue(pairs, "brak"), "");
}

TEST(RandomHelpers, RangesAndShapes)
{
    // The upper bound is excluded, so (5, 8) gives 5 to 7, while equal bounds return that bound.
    for (int i = 0; i < 200; ++i) {
        const int r = RandomInRange(5, 8);
        EXPECT_GE(r, 5);
        EXPECT_LE(r, 7);
    }
    EXPECT_EQ(RandomInRange(3, 3), 3);

    QStringList list;
    // Ten draws give indices 0 to 9, each exactly once. Four draws give four entries even though
    // 12 is the larger argument.
    ShuffleIndexList(3, 10, list);
    ASSERT_EQ(list.size(), 10);
    QStringList sorted = list;
    // The entries are compared as numbers, so text ordering plays no part.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(sorted, QStringList({ "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" }));
    list.clear();
    ShuffleIndexList(12, 4, list); // more draws than items
    EXPECT_EQ(list.size(), 4);

    // Each id has ten characters, does not start with '0' and parses as a long long.
    for (int i = 0; i < 50; ++i) {
        const QString id = RandomTenDigitId();
        ASSERT_EQ(id.size(), 10) << id.toStdString();
        EXPECT_NE(id.at(0), QLatin1Char('0'));
        bool ok = false;
        id.toLongLong(&ok);
        EXPECT_TRUE(ok);
    }
}
