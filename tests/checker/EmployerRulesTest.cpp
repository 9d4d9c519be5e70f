// The rules of the payer's forms (PIT-11, PIT-40, PIT-4R, PIT-8AR, IFT-1 and
// IFT-1R): a correct form of each kind gives no error, and a form that
// breaks a rule gives exactly its row (kind, caption, text, cell and mark).
#include "Cells_IFT1.h"
#include "Cells_PIT11.h"
#include "Cells_PIT40.h"
#include "Cells_PIT4R.h"
#include "Cells_PIT8AR.h"
#include "CheckerFixture.h"

#include <functional>

using namespace zen::test;

namespace {

// The expected message texts, shared by several cases below so that a change in the checker's
// wording needs one edit here. A case passes only when its row carries exactly one of these texts.
const QString Empty = QStringLiteral("Pole nie może być puste");
const QString BelowZero = QStringLiteral("Pole nie może być mniejsze od zera");
const QString OneOf = QStringLiteral("Jedno z pól musi być wypełnione");
const QString CostBox = QStringLiteral("Należy zaznaczyć przynajmniej jeden koszt uzyskania przychodu.");
const QString Pair = QStringLiteral("Pole przychód lub zaliczka jest puste. Upewnij się, że wprowadziłeś wszystkie "
                                    "niezbędne kwoty.");
const QString AllOrNone = QStringLiteral("Wszystkie pola muszą być wypełnione lub pozostawione puste");
// EarlyDate names 2015-01-01 as the lower bound. The edge case "IFT-1 period from 1 January 2015"
// passes with that exact date, while Ift1RPeriodEnd (2014-12-31) and Ift1RTransferDate
// (2014-01-01) fail. An empty QDate fails as well, with this same text.
const QString EarlyDate = QStringLiteral("Data nie może być wcześniejsza niż: 2015-01-01");

// A set of the employer path with a firm as the payer and the checker
// fixture's taxpayer as the employee, holding one payer's form filled so
// that it passes every rule.
class EmployerSet : public CheckerSet {
public:
    // Order matters here. The method and every global payer value are set before AddForm, LoadData
    // and Calculate, so the form is created and loaded from a complete payer record. Only
    // afterwards are the cells set that a kind still needs in order to pass.
    explicit EmployerSet(TFormKind kind)
    {
        store.SetMethod(TFillMethod::Employer);
        TKreatorDaneNode& g = *store.GetGlobalNode();
        // pit_pracodawcy receives the display name of the kind, the same name that SCOPED_TRACE
        // prints in the tests below.
        g.SetString(QStringLiteral("pit_pracodawcy"), FormDisplayNames[kind]);
        g.SetString(QStringLiteral("prac_PESEL_NIP"), QStringLiteral("5260250274"));
        // prac_os_fiz is 0 beside a firm name and REGON. This matches the class comment's firm
        // payer.
        g.SetInt(QStringLiteral("prac_os_fiz"), 0);
        g.SetString(QStringLiteral("prac_nazwa"), QStringLiteral("ZAKŁAD STOLARSKI SP. Z O.O."));
        g.SetString(QStringLiteral("prac_regon"), QStringLiteral("123456785"));
        // Each address value is stored under "prac_" plus its key. The keys are plain ASCII, so
        // fromLatin1 is enough; the values go through fromUtf8 so that a non-ASCII value would
        // keep its letters.
        for (const auto& [key, value] : { std::pair{ "kraj", "POLSKA" }, { "wojewodztwo", "MAZOWIECKIE" },
                                          { "powiat", "WARSZAWA" }, { "gmina", "WARSZAWA" }, { "ulica", "PROSTA" },
                                          { "nrdomu", "1" }, { "miejscowosc", "WARSZAWA" }, { "kodpocztowy", "00-001" },
                                          { "poczta", "WARSZAWA" } })
            g.SetString(QStringLiteral("prac_") + QString::fromLatin1(key), QString::fromUtf8(value));
        g.SetString(QStringLiteral("pod_ImieOjca"), QStringLiteral("PIOTR"));
        g.SetString(QStringLiteral("pod_ImieMatki"), QStringLiteral("EWA"));
        g.SetString(QStringLiteral("pod_MiejsceUr"), QStringLiteral("BERLIN"));
        // index starts at -1 and takes the value that AddForm returns. form() looks the form up
        // again by this index on every call.
        index = store.Forms().AddForm(kind, 1, nullptr);
        EXPECT_GE(index, 0);
        // LoadData runs before Calculate, so the computed cells are derived from the loaded values
        // and not from empty ones.
        form().LoadData();
        form().Calculate();
        // A correct PIT-11 or PIT-40 needs one cost box. The first one is ticked, and
        // Pit11NoCostBox and Pit40NoCostBox undo exactly this tick to break the rule.
        if (kind == FormKind::PIT11)
            tick(form(), cells::PIT11::kom_pit11_kup_1);
        if (kind == FormKind::PIT40)
            tick(form(), cells::PIT40::kom_pit40_kup_1);
        // IFT-1 and IFT-1R share the cells of cells::IFT1. The period covers 2017 and the filing
        // and transfer dates are 2018-02-01, all later than the 2015-01-01 bound of EarlyDate.
        if (kind == FormKind::IFT1 || kind == FormKind::IFT1R) {
            using namespace cells::IFT1;
            date(form(), kom_ift_od, QDate(2017, 1, 1));
            date(form(), kom_ift_do, QDate(2017, 12, 31));
            text(form(), kom_ift_urzad, TaxOffice);
            date(form(), kom_ift_informacje_datazlozenia, QDate(2018, 2, 1));
            date(form(), kom_ift_informacje_dataprzekazania, QDate(2018, 2, 1));
        }
    }
    // Resolves the form afresh from the store each time. It is usable only after the constructor
    // has added the form.
    TQvrReport& form() const { return *store.Forms().GetForm(index); }
    int errors() const
    {
        // Counts only MKERROR rows, so MKINFO rows such as the Pair ones never count. For example,
        // rows of kinds {ERROR, INFO, ERROR} give 2.
        return int(std::count_if(view.rows.begin(), view.rows.end(), [](const CheckerRow& r) { return r.kind == MKERROR; }));
    }

    int index = -1;
};

using Edit = std::function<void(TQvrReport&)>;
// Each factory returns a lambda that captures the cell name and the value by value. The case
// tables can therefore be built before any form exists, and the same Edit can be applied later to
// the form of a fresh set.
Edit blank(const QString& cell) { return [cell](TQvrReport& r) { CheckerSet::text(r, cell, QString()); }; }
Edit text(const QString& cell, const QString& v) { return [cell, v](TQvrReport& r) { CheckerSet::text(r, cell, v); }; }
Edit amount(const QString& cell, double v) { return [cell, v](TQvrReport& r) { CheckerSet::type(r, cell, v); }; }
Edit tick(const QString& cell, bool on) { return [cell, on](TQvrReport& r) { CheckerSet::tick(r, cell, on); }; }
Edit date(const QString& cell, const QDate& d) { return [cell, d](TQvrReport& r) { CheckerSet::date(r, cell, d); }; }
// count writes an integer straight into the cell and then recalculates from that one cell, so the
// cells that depend on it see the new count before the checker runs.
Edit count(const QString& cell, int v)
{
    return [cell, v](TQvrReport& r) {
        r.FindCell(cell)->SetValueAsInteger(v);
        r.Calculate(r.FindCell(cell));
    };
}
// Applies the edits in the order given. Order counts in cases like Pit11PersonWithoutBirthDate,
// where rodzaj_1 is unticked before rodzaj_2 is ticked and the names are typed in.
Edit all(std::vector<Edit> edits)
{
    return [edits](TQvrReport& r) {
        for (const Edit& e : edits)
            e(r);
    };
}

// One rule check: a name for test output, the kind of form the set holds, the edit that breaks the
// rule, and the row expected afterwards (its kind, caption, text and the cell it marks).
struct RuleCase {
    const char* name;
    TFormKind kind;
    Edit breakIt;
    int rowKind;
    QString caption;
    QString text;
    QString cell;
};

// GoogleTest calls this PrintTo to print a parameter, so a failing case shows its name instead of
// the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class EmployerRule : public ::testing::TestWithParam<RuleCase> {};

// Every case starts from a fresh set that passes. It applies only its own edit, runs the checker,
// and then ExpectRow looks for the row with that kind, caption and text, marked on the given cell
// of this set's form.
TEST_P(EmployerRule, BreakingFormGivesTheRow)
{
    const RuleCase& c = GetParam();
    EmployerSet s(c.kind);
    c.breakIt(s.form());
    s.run();
    ExpectRow(s, c.rowKind, c.caption, c.text, s.form(), c.cell);
}

namespace P11 = cells::PIT11;
namespace P40 = cells::PIT40;
namespace P4R = cells::PIT4R;
namespace P8 = cells::PIT8AR;
namespace I = cells::IFT1;

INSTANTIATE_TEST_SUITE_P(
    Rules, EmployerRule,
    ::testing::Values(
        // PIT-11
        RuleCase{ "Pit11Nip", FormKind::PIT11, blank(P11::kom_pit11_nip), MKERROR, "PIT-11 poz. 1", Empty, P11::kom_pit11_nip },
        RuleCase{ "Pit11FirmName", FormKind::PIT11, blank(P11::kom_pit11_nazwa), MKERROR, "PIT-11 poz. 8", Empty,
                  P11::kom_pit11_nazwa },
        RuleCase{ "Pit11PersonWithoutBirthDate", FormKind::PIT11,
                  all({ tick(P11::kom_pit11_rodzaj_1, false), tick(P11::kom_pit11_rodzaj_2, true),
                        text(P11::kom_pit11_imie, "JAN"), text(P11::kom_pit11_nazwisko, "NOWAK") }),
                  MKERROR, "PIT-11 poz. 9", "Należy wypełnić Nazwisko, Imię oraz Date urodzenia płatnika", P11::kom_pit11_imie },
        RuleCase{ "Pit11PersonOnlyBirthDate", FormKind::PIT11,
                  all({ tick(P11::kom_pit11_rodzaj_1, false), tick(P11::kom_pit11_rodzaj_2, true),
                        date(P11::kom_pit11_data_ur, QDate(1970, 1, 1)) }),
                  MKERROR, "PIT-11 poz. 9", "Należy wypełnić Nazwisko, Imię oraz Date urodzenia płatnika", P11::kom_pit11_imie },
        RuleCase{ "Pit11NoEmployeeId", FormKind::PIT11, blank(P11::kom_pit11_nip_pesel_podatnik), MKERROR,
                  "PIT-11 poz. 11, 12", OneOf, P11::kom_pit11_nip_pesel_podatnik },
        RuleCase{ "Pit11NoCostBox", FormKind::PIT11,
                  all({ tick(P11::kom_pit11_kup_1, false), amount(P11::kom_pit11_przy_praca2, 100) }), MKERROR,
                  "PIT-11 poz. 28", CostBox, P11::kom_pit11_kup_1 },
        RuleCase{ "Pit11SocialInWhichAboveTotal", FormKind::PIT11,
                  all({ amount(P11::kom_pit11_skl_spol, 100), amount(P11::kom_pit11_skl_spol_wtym, 100.01) }), MKERROR,
                  "PIT-11 poz. 71", "Pole nie może być większe od pola 70", P11::kom_pit11_skl_spol_wtym },
        RuleCase{ "Pit11HealthBelowZero", FormKind::PIT11, amount(P11::kom_pit11_skl_zdr, -1), MKERROR, "PIT-11 poz. 72",
                  BelowZero, P11::kom_pit11_skl_zdr },
        RuleCase{ "Pit11ForeignRevenueBelowZero", FormKind::PIT11, amount(P11::kom_pit11_przy_bezzwrot_zagr, -1), MKERROR,
                  "PIT-11 poz. 75", BelowZero, P11::kom_pit11_przy_bezzwrot_zagr },
        RuleCase{ "Pit11PensionWithoutAdvance", FormKind::PIT11, amount(P11::kom_pit11_przy_emerytury, 1000), MKINFO,
                  "PIT-11 poz. 39 i 42", Pair, P11::kom_pit11_przy_emerytury },
        RuleCase{ "Pit11AdvanceWithoutRights", FormKind::PIT11, amount(P11::kom_pit11_zaliczka_prawa, 10), MKINFO,
                  "PIT-11 poz. 57 i 59", Pair, P11::kom_pit11_przy_prawa },
        // PIT-40
        RuleCase{ "Pit40Nip", FormKind::PIT40, blank(P40::kom_pit40_nip), MKERROR, "PIT-40 poz. 1", Empty, P40::kom_pit40_nip },
        RuleCase{ "Pit40NoEmployeeId", FormKind::PIT40, blank(P40::kom_pit40_nip_pesel_podatnik), MKERROR,
                  "PIT-40 poz. 10, 11", OneOf, P40::kom_pit40_nip_pesel_podatnik },
        RuleCase{ "Pit40NoCostBox", FormKind::PIT40, tick(P40::kom_pit40_kup_1, false), MKERROR, "PIT-40 poz. 28", CostBox,
                  P40::kom_pit40_kup_1 },
        RuleCase{ "Pit40DeductionsAboveIncome", FormKind::PIT40, amount(P40::kom_pit40_zwrot_nienaleznych, 0.01), MKERROR,
                  "PIT-40 poz. 61, 63 i 65", "Suma pól nie może być większa od pola 59", P40::kom_pit40_skl_spol },
        RuleCase{ "Pit40HealthInWhichAboveTotal", FormKind::PIT40, amount(P40::kom_pit40_skl_zdr_wtym, 0.01), MKERROR,
                  "PIT-40 poz. 71", "Pole nie może być większe od pola 70", P40::kom_pit40_skl_zdr_wtym },
        // PIT-4R
        RuleCase{ "Pit4RNip", FormKind::PIT4R, blank(P4R::kom_pit4r_nip), MKERROR, "PIT-4R poz. 1", Empty, P4R::kom_pit4r_nip },
        RuleCase{ "Pit4RMarchAdvanceWithoutCount", FormKind::PIT4R, amount(P4R::kom_pit4r_nal_zal_art31_kwota_03, 500),
                  MKERROR, "PIT-4R poz. 11 i 17", AllOrNone, P4R::kom_pit4r_nal_zal_art31_liczba_03 },
        RuleCase{ "Pit4RJulyAdvanceBelowZero", FormKind::PIT4R, amount(P4R::kom_pit4r_nal_zal_art31_kwota_07, -1), MKERROR,
                  "PIT-4R poz. 27", BelowZero, P4R::kom_pit4r_nal_zal_art31_kwota_07 },
        RuleCase{ "Pit4RPreviousYear", FormKind::PIT4R, amount(P4R::kom_pit4r_zal_poprz_rok_04, -1), MKERROR,
                  "PIT-4R poz. 84", BelowZero, P4R::kom_pit4r_zal_poprz_rok_04 },
        RuleCase{ "Pit4RDecemberReward", FormKind::PIT4R, amount(P4R::kom_pit4r_nagroda_12, -1), MKERROR, "PIT-4R poz. 156",
                  BelowZero, P4R::kom_pit4r_nagroda_12 },
        // PIT-8AR
        RuleCase{ "Pit8ARNip", FormKind::PIT8AR, blank(P8::kom_pit8ar_nip), MKERROR, "PIT-8AR poz. 1", Empty,
                  P8::kom_pit8ar_nip },
        RuleCase{ "Pit8ARDecemberReward", FormKind::PIT8AR, amount(P8::kom_pit8ar_nagroda_12, -1), MKERROR,
                  "PIT-8AR poz. 200", BelowZero, P8::kom_pit8ar_nagroda_12 },
        RuleCase{ "Pit8ARForeignMay", FormKind::PIT8AR, amount(P8::kom_pit8ar_pod_zagran_05, -1), MKERROR,
                  "PIT-8AR poz. 73", BelowZero, P8::kom_pit8ar_pod_zagran_05 },
        // IFT-1 and IFT-1R
        RuleCase{ "Ift1NoPeriodStart", FormKind::IFT1, date(I::kom_ift_od, QDate()), MKERROR, "IFT-1 poz. 4", EarlyDate,
                  I::kom_ift_od },
        RuleCase{ "Ift1RPeriodEnd", FormKind::IFT1R, date(I::kom_ift_do, QDate(2014, 12, 31)), MKERROR, "IFT-1R poz. 5",
                  EarlyDate, I::kom_ift_do },
        RuleCase{ "Ift1Office", FormKind::IFT1, blank(I::kom_ift_urzad), MKERROR, "IFT-1 poz. 6", Empty, I::kom_ift_urzad },
        RuleCase{ "Ift1PolishSeatWithoutCommune", FormKind::IFT1, blank(I::kom_ift_gmina_siedziby), MKERROR, "IFT-1 poz. 13",
                  Empty, I::kom_ift_gmina_siedziby },
        RuleCase{ "Ift1ForeignSeatWithoutTown", FormKind::IFT1,
                  all({ text(I::kom_ift_kraj_siedziby, "NIEMCY"), blank(I::kom_ift_wojewodztwo_siedzibyk),
                        blank(I::kom_ift_miejscowosc_siedziby) }),
                  MKERROR, "IFT-1 poz. 17", Empty, I::kom_ift_miejscowosc_siedziby },
        RuleCase{ "Ift1RecipientMother", FormKind::IFT1, blank(I::kom_ift_imiematki_odbiorcy), MKERROR, "IFT-1 poz. 23", Empty,
                  I::kom_ift_imiematki_odbiorcy },
        RuleCase{ "Ift1NumberWithoutKind", FormKind::IFT1,
                  all({ text(I::kom_ift_nip_odbiorcyk, "DE123"), text(I::kom_ift_krajnip_odbiorcy, "NIEMCY") }), MKERROR,
                  "IFT-1 poz. 27", Empty, I::kom_ift_rodzajnip_odbiorcy },
        RuleCase{ "Ift1DividendRate", FormKind::IFT1, amount(I::kom_ift_przychod_dywidendy_podatek, 19.5), MKERROR,
                  "IFT-1 poz. 41", "Pole nie może większe niż 19", I::kom_ift_przychod_dywidendy_podatek },
        RuleCase{ "Ift1FilingDate", FormKind::IFT1, date(I::kom_ift_informacje_datazlozenia, QDate()), MKERROR,
                  "IFT-1 poz. 75", EarlyDate, I::kom_ift_informacje_datazlozenia },
        RuleCase{ "Ift1RTransferDate", FormKind::IFT1R, date(I::kom_ift_informacje_dataprzekazania, QDate(2014, 1, 1)),
                  MKERROR, "IFT-1R poz. 76", EarlyDate, I::kom_ift_informacje_dataprzekazania }));

// A correct form of each kind gives no error, and so do the values at the
// edge of a rule.
TEST(EmployerRules, ACorrectFormOfEachKindGivesNoError)
{
    // Covers the six kinds that EmployerSet supports. SCOPED_TRACE labels every failure in an
    // iteration with the kind's display name.
    for (TFormKind kind : { FormKind::PIT11, FormKind::PIT40, FormKind::PIT4R, FormKind::PIT8AR, FormKind::IFT1, FormKind::IFT1R }) {
        SCOPED_TRACE(FormDisplayNames[kind].toStdString());
        EmployerSet s(kind);
        s.run();
        // The error count must be zero. Then every row that ruleRows returns is reported as its
        // own failure, so a stray row of any kind shows its full content.
        EXPECT_EQ(s.errors(), 0);
        for (const CheckerRow& r : s.ruleRows())
            ADD_FAILURE() << r;
    }
}

TEST(EmployerRules, ValuesAtTheEdgeOfARuleGiveNothing)
{
    // Each edge case is a name for the trace, a kind, and one edit that stays just inside a rule.
    struct Case {
        const char* name;
        TFormKind kind;
        Edit edit;
    };
    // Each entry mirrors a failing case above, set on the passing side of the same bound. For
    // example, the contributions in which are 100 against 100 (100.01 fails), the dividend rate is
    // 19 (19.5 fails), and a count of 3 is given without an amount, the reverse of
    // Pit4RMarchAdvanceWithoutCount.
    const Case cases[] = {
        { "PIT-11 payer with surname only", FormKind::PIT11,
          all({ tick(P11::kom_pit11_rodzaj_1, false), tick(P11::kom_pit11_rodzaj_2, true), text(P11::kom_pit11_nazwisko, "NOWAK") }) },
        { "PIT-11 no cost box and no employment", FormKind::PIT11, tick(P11::kom_pit11_kup_1, false) },
        { "PIT-11 contributions in which equal", FormKind::PIT11,
          all({ amount(P11::kom_pit11_skl_spol, 100), amount(P11::kom_pit11_skl_spol_wtym, 100) }) },
        { "PIT-11 pension with its advance", FormKind::PIT11,
          all({ amount(P11::kom_pit11_przy_emerytury, 1000), amount(P11::kom_pit11_zaliczka_emerytury, 100) }) },
        { "PIT-40 deductions equal to income", FormKind::PIT40,
          [](TQvrReport& r) {
              // The revenue is typed first so that Calculate yields a positive income in
              // dochod_razem.
              CheckerSet::type(r, P40::kom_pit40_przy_praca1, 10000);
              const double income = r.FindCell(P40::kom_pit40_dochod_razem)->GetValueAsFloat();
              // ASSERT_GT leaves only this lambda. The loop still runs the checker and reports the
              // rows, but the deductions are then not set.
              ASSERT_GT(income, 100);
              // The two deductions add up to exactly the income. For example, an income of 8000
              // gives 7900 + 100 = 8000, the edge that Pit40DeductionsAboveIncome crosses by 0.01.
              CheckerSet::type(r, P40::kom_pit40_skl_spol, income - 100);
              CheckerSet::type(r, P40::kom_pit40_zwrot_nienaleznych, 100);
          } },
        { "PIT-4R March with its count", FormKind::PIT4R,
          all({ amount(P4R::kom_pit4r_nal_zal_art31_kwota_03, 500), count(P4R::kom_pit4r_nal_zal_art31_liczba_03, 3) }) },
        { "PIT-4R count without amount", FormKind::PIT4R, count(P4R::kom_pit4r_nal_zal_art31_liczba_03, 3) },
        { "PIT-8AR negative individual account", FormKind::PIT8AR, amount(P8::kom_pit8ar_indywidualne_konto_01, -5) },
        { "IFT-1 period from 1 January 2015", FormKind::IFT1, date(I::kom_ift_od, QDate(2015, 1, 1)) },
        { "IFT-1 foreign seat without province", FormKind::IFT1,
          all({ text(I::kom_ift_kraj_siedziby, "NIEMCY"), blank(I::kom_ift_wojewodztwo_siedzibyk) }) },
        { "IFT-1 dividend rate of 19", FormKind::IFT1, amount(I::kom_ift_przychod_dywidendy_podatek, 19) },
        { "IFT-1R without the filing date", FormKind::IFT1R, date(I::kom_ift_informacje_datazlozenia, QDate()) },
    };
    // Each case again gets its own fresh set, so the edits never accumulate across cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmployerSet s(c.kind);
        c.edit(s.form());
        s.run();
        // Any row at all fails here, info rows included, because an edge value should trigger
        // nothing.
        for (const CheckerRow& r : s.ruleRows())
            ADD_FAILURE() << r;
    }
}

} // namespace
