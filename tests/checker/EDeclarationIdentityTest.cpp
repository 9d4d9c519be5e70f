// The check before an e-declaration: the identity data the Ministry's schemas
// would refuse are errors of the check, on their cells; the ordinary check
// does not look at them.
#include "CheckerFixture.h"
#include "dmBazaDanych_U.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace zen::test;
using namespace cells::PIT37;

namespace {

// The full texts of the rows the check before an e-declaration gives; each case below pairs one of
// them with a caption and a cell.
const QString PeselText = QStringLiteral("Nieprawidłowy numer PESEL. Z takim numerem nie można utworzyć e-Deklaracji.");
const QString NipText =
    QStringLiteral("Nieprawidłowy identyfikator podatkowy NIP. Z takim numerem nie można utworzyć e-Deklaracji.");
const QString NoIdText = QStringLiteral(
    "Pole nie może być puste. Bez identyfikatora podatkowego NIP lub numeru PESEL nie można utworzyć e-Deklaracji.");
const QString BirthText = QStringLiteral("Pole nie może być puste. Data urodzenia jest wymagana w e-Deklaracji.");
const QString HouseText =
    QStringLiteral("Pole nie może być puste. Numer domu jest wymagany w e-Deklaracji dla adresu w Polsce.");
const QString CountryText =
    QStringLiteral("Nie rozpoznano kraju. Wybierz kraj ze słownika krajów, aby utworzyć e-Deklarację.");
const QString OfficeText = QStringLiteral(
    "Nie rozpoznano urzędu skarbowego. Wybierz urząd ze słownika urzędów skarbowych, aby utworzyć e-Deklarację.");

// A database whose dictionaries hold one office and two countries.
class DictionaryDb {
public:
    // The module is built over the temporary directory's path. The directory is declared before
    // the module, so it exists by then, because members are initialised in declaration order.
    DictionaryDb() : module(dir.path())
    {
        // Dictionaries are served by name. The office and country dictionaries get the XML below.
        // Any other name gets an empty root element, so no other dictionary holds entries.
        module.SetDictionarySource([](const QString& name) {
            if (name == QLatin1String("INITSYSTEMSKARBOWKI"))
                return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><SlowUrzedySkarbowe>
<Urzad><Nazwa Odsun="0">URZĄD SKARBOWY W BOLESŁAWCU</Nazwa><PelnaNazwa1/><PelnaNazwa2/><KodPoczt/><Miasto/><Adres/><Bank/><K1/><K2/><K3/><K4/><K5/><Naczelnik/><EDeklNazwa>URZĄD SKARBOWY W BOLESŁAWCU</EDeklNazwa><EdeklNumer>0202</EdeklNumer></Urzad>
</SlowUrzedySkarbowe>)");
            if (name == QLatin1String("INITSYSTEMKRAJE"))
                return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><SlowKraje>
<Kraj><Nazwa>NIEMCY</Nazwa><Skrot>DE</Skrot></Kraj><Kraj><Nazwa>POLSKA</Nazwa><Skrot>PL</Skrot></Kraj>
</SlowKraje>)");
            return QByteArray("<Root/>");
        });
        // A failed open is recorded as a failure, but construction goes on, and the cases then run
        // against that module.
        EXPECT_TRUE(module.Open().ok);
    }
    // The module is closed here. It is destroyed before the directory, in reverse declaration
    // order, so the directory is removed only after the module lets go of it.
    ~DictionaryDb() { module.Close(); }

    QTemporaryDir dir;
    TdmBazaDanych module;
};

using Edit = std::function<void(CheckerSet&)>;

// One parameterised case: an edit applied to a fresh set, and the one error row that the check
// before an e-declaration must then give.
struct IdentityCase {
    const char* name;
    // Whether the set is built with a spouse; makeSet passes it as the set's first argument.
    bool spouse;
    Edit edit;
    QString caption;
    QString text;
    QString cell;
    // The PIT-2K cases use 2: the third annex, which pit2KText adds.
    int annex = -1; // the row is about that annex of the PIT-37 (0 the PIT/O, 1 the PIT/D), -1 the PIT-37
};

// The test framework prints a parameter through this, so failure messages show the case's name.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class EDeclarationIdentity : public ::testing::TestWithParam<IdentityCase> {
protected:
    // One database serves every case of the suite. It is created before the first case and deleted
    // after the last. EDeclarationIdentityPasses inherits these hooks, so it gets its own.
    static void SetUpTestSuite() { db = new DictionaryDb; }
    static void TearDownTestSuite()
    {
        delete db;
        // The pointer is reset so that no suite reads a deleted database.
        db = nullptr;
    }
    static DictionaryDb* db;
};
DictionaryDb* EDeclarationIdentity::db = nullptr;

// Each builder captures the cell name and value by copy, so the edit stays valid after the builder
// returns.
Edit pit37Text(const QString& cell, const QString& v) { return [=](CheckerSet& s) { CheckerSet::text(s.pit37(), cell, v); }; }
Edit pitOText(const QString& cell, const QString& v)
{
    // Index 0 is the PIT/O and index 1 the PIT/D, because makeSet adds them in that order.
    return [=](CheckerSet& s) { CheckerSet::text(*s.pit37().Annexes()->GetItem(0), cell, v); };
}
Edit pitDText(const QString& cell, const QString& v)
{
    return [=](CheckerSet& s) { CheckerSet::text(*s.pit37().Annexes()->GetItem(1), cell, v); };
}
// A PIT-2K added as the third annex, with the text typed into it.
Edit pit2KText(const QString& cell, const QString& v)
{
    // makeSet's set has no PIT-2K. The edit adds one, making it the annex at index 2.
    return [=](CheckerSet& s) { CheckerSet::text(s.addPit2K(), cell, v); };
}

// The set with the PIT-37 shown and a PIT/O and a PIT/D under it.
std::unique_ptr<CheckerSet> makeSet(bool spouse, TdmBazaDanych& db)
{
    // The active-declarations fill method, with the shared database giving the office and country
    // dictionaries.
    auto s = std::make_unique<CheckerSet>(spouse, TFillMethod::ActiveDeclarations, &db);
    s->addPit37();
    s->addAnnex(FormKind::PITO);
    s->addAnnex(FormKind::PITD);
    // With the PIT-37 shown, the current-form runs below take the PIT-37 together with its
    // annexes.
    s->view.shown = &s->pit37();
    return s;
}

TEST_P(EDeclarationIdentity, ReportedOnlyBeforeAnEDeclaration)
{
    const IdentityCase& c = GetParam();
    auto s = makeSet(c.spouse, db->module);
    c.edit(*s);
    // The report the row must point at: the annex at the case's index, or the PIT-37 itself for
    // -1.
    TQvrReport& report = c.annex >= 0 ? *s->pit37().Annexes()->GetItem(c.annex) : s->pit37();

    // The ordinary check comes first and must give no row with the case's caption and text.
    s->run(false, TCheckMode::Output);
    EXPECT_TRUE(s->find(c.caption, c.text).empty());

    // The same edited set is then checked before an e-declaration. The row must be an error on the
    // case's cell and report, and it raises the open set's error flag.
    s->run(false, TCheckMode::EDeclaration);
    ExpectRow(*s, MKERROR, c.caption, c.text, report, c.cell);
    EXPECT_TRUE(s->services.openSet.CheckFoundErrors);
}

// The last argument names each instance after its case. Names must therefore stay unique and be
// valid test identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, EDeclarationIdentity,
    ::testing::Values(
        IdentityCase{ "PeselCheckDigit", false, pit37Text(kom_pit37_NIP_PESEL_podatnik, QStringLiteral("85071412342")),
                      "PIT-37 poz. 1", PeselText, kom_pit37_NIP_PESEL_podatnik },
        IdentityCase{ "PeselWithLetter", false, pit37Text(kom_pit37_NIP_PESEL_podatnik, QStringLiteral("8507141234A")),
                      "PIT-37 poz. 1", PeselText, kom_pit37_NIP_PESEL_podatnik },
        IdentityCase{ "NipCheckDigit", false, pit37Text(kom_pit37_NIP_PESEL_podatnik, QStringLiteral("1234563219")),
                      "PIT-37 poz. 1", NipText, kom_pit37_NIP_PESEL_podatnik },
        // Passes the check digit, but the schemas allow no such number.
        IdentityCase{ "NipOfZeros", false, pit37Text(kom_pit37_NIP_PESEL_podatnik, QStringLiteral("0000000000")),
                      "PIT-37 poz. 1", NipText, kom_pit37_NIP_PESEL_podatnik },
        IdentityCase{ "HouseNumber", false, pit37Text(kom_pit37_dom_podatnik, QStringLiteral("  ")), "PIT-37 poz. 19",
                      HouseText, kom_pit37_dom_podatnik },
        IdentityCase{ "UnknownCountry", false, pit37Text(kom_pit37_kraj_podatnik, QStringLiteral("ATLANTYDA")),
                      "PIT-37 poz. 14", CountryText, kom_pit37_kraj_podatnik },
        IdentityCase{ "UnknownTaxOffice", false,
                      pit37Text(kom_pit37_urzad, QStringLiteral("URZĄD SKARBOWY W ATLANTYDZIE")), "PIT-37 poz. 9",
                      OfficeText, kom_pit37_urzad },
        // The document finds the office by its name as typed.
        IdentityCase{ "TaxOfficeInOtherCase", false,
                      pit37Text(kom_pit37_urzad, QStringLiteral("Urząd Skarbowy w Bolesławcu")), "PIT-37 poz. 9",
                      OfficeText, kom_pit37_urzad },
        // Without a method the identification rules do not run; the checks
        // before the document still do.
        IdentityCase{ "NoIdentifierWithoutMethod", false,
                      [](CheckerSet& s) {
                          // With method 0 the identification rules stay silent, so the empty
                          // identifier is reported only by the check before the document, with
                          // NoIdText.
                          s.method(0);
                          CheckerSet::text(s.pit37(), kom_pit37_NIP_PESEL_podatnik, QString());
                      },
                      "PIT-37 poz. 1", NoIdText, kom_pit37_NIP_PESEL_podatnik },
        IdentityCase{ "NoBirthDateWithoutMethod", false,
                      [](CheckerSet& s) {
                          // As above, the empty birth date is then reported only with BirthText,
                          // on poz. 13.
                          s.method(0);
                          CheckerSet::date(s.pit37(), kom_pit37_data_ur_podatnik, QDate());
                      },
                      "PIT-37 poz. 13", BirthText, kom_pit37_data_ur_podatnik },
        IdentityCase{ "SpousePesel", true, pit37Text(kom_pit37_NIP_PESEL_malzonek, QStringLiteral("87030211119")),
                      "PIT-37 poz. 2", PeselText, kom_pit37_NIP_PESEL_malzonek },
        IdentityCase{ "SpouseHouseNumber", true, pit37Text(kom_pit37_dom_malzonek, QString()), "PIT-37 poz. 32",
                      HouseText, kom_pit37_dom_malzonek },
        IdentityCase{ "PitOPesel", false,
                      pitOText(cells::PITO::kom_pitO_NIP_PESEL_podatnik, QStringLiteral("85071412349")),
                      "PIT/O poz. 1", PeselText, cells::PITO::kom_pitO_NIP_PESEL_podatnik, 0 },
        IdentityCase{ "PitOSpouseNip", true,
                      pitOText(cells::PITO::kom_pitO_NIP_PESEL_malzonek, QStringLiteral("123-456-32-19")),
                      "PIT/O poz. 2", NipText, cells::PITO::kom_pitO_NIP_PESEL_malzonek, 0 },
        // The PIT/D and PIT-2K documents write their persons too.
        IdentityCase{ "PitDShortIdentifier", false,
                      pitDText(cells::PITD::kom_pitD_NIP_PESEL_podatnik, QStringLiteral("12345")), "PIT/D poz. 1",
                      NipText, cells::PITD::kom_pitD_NIP_PESEL_podatnik, 1 },
        IdentityCase{ "PitDPesel", false,
                      pitDText(cells::PITD::kom_pitD_NIP_PESEL_podatnik, QStringLiteral("85071412349")),
                      "PIT/D poz. 1", PeselText, cells::PITD::kom_pitD_NIP_PESEL_podatnik, 1 },
        IdentityCase{ "PitDSpousePesel", true,
                      pitDText(cells::PITD::kom_pitD_NIP_PESEL_malzonek, QStringLiteral("87030211119")),
                      "PIT/D poz. 2", PeselText, cells::PITD::kom_pitD_NIP_PESEL_malzonek, 1 },
        IdentityCase{ "Pit2KShortIdentifier", false,
                      pit2KText(cells::PIT2K::kom_pit2K_NIP_PESEL_podatnik, QStringLiteral("12345")), "PIT-2K poz. 1",
                      NipText, cells::PIT2K::kom_pit2K_NIP_PESEL_podatnik, 2 },
        IdentityCase{ "Pit2KSpouseNip", true,
                      pit2KText(cells::PIT2K::kom_pit2K_NIP_PESEL_malzonek, QStringLiteral("123-456-32-19")),
                      "PIT-2K poz. 2", NipText, cells::PIT2K::kom_pit2K_NIP_PESEL_malzonek, 2 }),
    [](const ::testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

// An empty subclass lets a plain TEST_F share the suite's database without taking parameters.
class EDeclarationIdentityPasses : public EDeclarationIdentity {};

// Correct data, a NIP written with dashes, an address abroad in a country of
// the dictionary, and the identity of a PIT/O after the person's first (the
// document writes only the first one's) give nothing; an empty field the
// ordinary rules report gets no second row.
TEST_F(EDeclarationIdentityPasses, Nothing)
{
    // A correct set, both without and with a spouse, gives no rule rows before an e-declaration.
    for (const bool spouse : { false, true }) {
        auto s = makeSet(spouse, db->module);
        s->run(false, TCheckMode::EDeclaration);
        EXPECT_TRUE(s->ruleRows().empty()) << ::testing::PrintToString(s->ruleRows());
    }

    auto s = makeSet(false, db->module);
    // Spaces and dashes around the NIP are accepted. The country in lower case still matches the
    // dictionary, unlike the office name in TaxOfficeInOtherCase.
    CheckerSet::text(s->pit37(), kom_pit37_NIP_PESEL_podatnik, QStringLiteral(" 123-456-32-18 "));
    CheckerSet::text(s->pit37(), kom_pit37_kraj_podatnik, QStringLiteral("niemcy"));
    // An empty house number passes here, since the address is abroad and the house text is
    // required only for an address in Poland.
    CheckerSet::text(s->pit37(), kom_pit37_dom_podatnik, QString());
    // Person 1, annex number 1, is the second PIT/O. The assertion confirms that, because the
    // number typed into it is the same one the PitOPesel case reports on the first PIT/O.
    TQvrReport& secondPitO = s->addAnnex(FormKind::PITO, 1, 1);
    ASSERT_EQ(secondPitO.AnnexNumber, 1);
    CheckerSet::text(secondPitO, cells::PITO::kom_pitO_NIP_PESEL_podatnik, QStringLiteral("85071412349"));
    CheckerSet::date(secondPitO, cells::PITO::kom_pitO_data_ur_podatnik, QDate(1985, 7, 14));
    // A spouse the document does not name (no first name) is not looked at.
    CheckerSet::text(s->pit37(), kom_pit37_NIP_PESEL_malzonek, QStringLiteral("1"));
    s->run(false, TCheckMode::EDeclaration);
    EXPECT_TRUE(s->ruleRows().empty()) << ::testing::PrintToString(s->ruleRows());

    // Emptying the birth date and the office makes the ordinary rules report them. The expected
    // list shows they get only the ordinary rows, with no second row carrying BirthText or
    // OfficeText.
    CheckerSet::date(s->pit37(), kom_pit37_data_ur_podatnik, QDate());
    CheckerSet::text(s->pit37(), kom_pit37_urzad, QString());
    s->run(false, TCheckMode::EDeclaration);
    QStringList rows;
    for (const CheckerRow& r : s->ruleRows())
        rows << r.caption + QStringLiteral(" | ") + r.text;
    // The ordinary rows come in this order, poz. 9 before poz. 13, and their text is the short
    // ordinary wording.
    EXPECT_EQ(rows, QStringList({ "PIT-37 poz. 9 | Pole nie może być puste", "PIT-37 poz. 13 | Pole nie może być puste" }));
}

} // namespace
