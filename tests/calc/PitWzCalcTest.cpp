// The PIT-WZ request with its PIT-WZ/O child relief annexes, and the PIT-OP
// statement: the persons from the set, the child relief by months, the sums
// of the request, and the 1 % organisation's one-time defaults, locks and
// clean-up before printing.
#include "CalcSet.h"
#include "Cells_PITOP.h"
#include "Cells_PITWZ.h"
#include "Cells_PITWZO.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

namespace {

namespace WZ = cells::PITWZ;
namespace WZO = cells::PITWZO;
namespace OP = cells::PITOP;

// Expected caption when the taxpayer's identifier has 11 digits. The span between </sS> and </s>
// is the struck-out wording, the one marked in kNipCaption when the stored identifier is a
// 10-character NIP, and here it covers the NIP words.
const QString kPeselCaption = QStringLiteral("</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) podatnika");
// Same caption with the PESEL words marked instead; the PIT-OP test expects it for the spouse's
// statement, whose stored identifier has 10 characters.
const QString kNipCaption = QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) podatnika");
// The spouse's caption on PIT-WZ and PIT-WZ/O: it marks the PESEL words, matching the 10-character
// identifier stored under mal_PESEL_NIP.
const QString kSpouseNipCaption = QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) małżonka");

// Wraps a CalcSet whose global node already describes both persons, and remembers the last main
// form added so that annexes can hang under it. Call addForm before addAnnex, since formIndex
// starts at -1.
class RequestSet {
public:
    // The fill method goes straight into SetStart. The default ActiveDeclarations is the method
    // under which the organisation defaults are written; Wizard records the form without them.
    explicit RequestSet(TFillMethod method = TFillMethod::ActiveDeclarations) : set(SetStart{ method })
    {
        // Keys starting pod_ describe the taxpayer and mal_ the spouse, and the tests read them
        // back from header cells. malzonek_wybr is left unset, so the spouse's data must show up
        // without the spouse being chosen.
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("Urząd Skarbowy w Wieliczce"));
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
        g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("Wieliczka"));
        g.SetString(QStringLiteral("pod_kodpocztowy"), QStringLiteral("32-020"));
        g.SetString(QStringLiteral("mal_PESEL_NIP"), QStringLiteral("6762461659"));
        g.SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
        g.SetString(QStringLiteral("mal_Imie1"), QStringLiteral("Anna"));
        g.SetDate(QStringLiteral("mal_dataur"), QDate(1982, 2, 2));
        g.SetString(QStringLiteral("mal_miejscowosc"), QStringLiteral("Niepołomice"));
    }
    TKreatorDaneNode& global() { return *set.store.GetGlobalNode(); }

    // Adds a main form for the given person (1 taxpayer, 2 spouse) and loads it, so the header
    // cells are filled before any read. formIndex is overwritten, so later annexes attach to the
    // newest form.
    TQvrReport& addForm(TFormKind kind, std::uint8_t person = 1)
    {
        formIndex = set.store.Forms().AddForm(kind, person, nullptr);
        // The form's display name goes into the failure message so a parameterised run shows which
        // kind could not be added.
        EXPECT_GE(formIndex, 0) << FormDisplayNames[kind].toStdString();
        TQvrReport& form = *set.store.Forms().GetForm(formIndex);
        form.LoadData();
        return form;
    }
    // Adds a PIT-WZ/O annex with the given number under the last main form. Numbers start at 0,
    // and the relief test adds annexes 0 to n-1 first so that annex n really is a later one.
    TQvrReport& addAnnex(int number, std::uint8_t person = 1)
    {
        const int index = set.store.Forms().AddAnnex(formIndex, FormKind::PITWZO, person, nullptr, number);
        EXPECT_GE(index, 0);
        // The reference is the annex item at the index AddAnnex returned, not the main form.
        return *set.store.Forms().GetForm(formIndex)->Annexes()->GetItem(index);
    }

    // Public so that tests can set options and inspect openSet and store directly.
    CalcSet set;
    int formIndex = -1;
};

// Readers that look a cell up by name on each call and return its value in the type the assertion
// compares.
QString text(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsString(); }
double val(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsFloat(); }
int integer(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsInteger(); }
bool ticked(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsBoolean(); }

// ---------------------------------------------------------------- PIT-WZ/O

// A child row of the annex as the user fills it; the months are the numbers
// 1 to 12 of the ticked month boxes.
struct Child {
    // Row 1 to 4 of the annex, appended to every cell name. Rows need not be consecutive: one case
    // fills rows 1 and 3 only.
    int row = 1;
    // Empty strings leave the cells blank. Per the cases below, a PESEL alone, or names together
    // with a birth date, make the row count as a child.
    const char* pesel = "";
    const char* firstName = "";
    const char* surname = "";
    // When set, a fixed birth date is typed; its value plays no part in the relief checked.
    bool born = false;
    bool taxpayerYear = false;
    // Each month must be 1 to 12, because it is used as kMonths[m - 1].
    std::vector<int> taxpayerMonths;
    bool spouseYear = false;
    std::vector<int> spouseMonths;
};

// One case of the annex relief test: the annex number that receives the children, the rows typed,
// the relief expected per row for each parent, and the children counted.
struct ReliefCase {
    const char* what;
    int annexNumber;
    std::vector<Child> children;
    // Relief of rows 1 to 4: taxpayer, spouse.
    std::array<std::pair<double, double>, 4> relief;
    // Expected value of kom_pitWZ_dzieci_ile_pomoc, the number of rows the annex counts as naming
    // a child.
    int counted;
};

// Lets gtest print the case by its description instead of the raw struct bytes.
void PrintTo(const ReliefCase& c, std::ostream* os) { *os << c.what; }

// Roman numerals make the month part of the tick cell names. For example, month 7 on row 2 for the
// taxpayer gives cb_mc_VII_podatnik_dziecko2.
const char* const kMonths[12] = { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII" };

// Types a row as a user would, through TypeText, TypeDate and TypeTick. The PESEL is taken as
// Latin-1, while the names go through UTF-8 to keep the Polish letters.
void fillChild(TQvrReport& annex, const Child& c)
{
    const QString n = QString::number(c.row);
    TypeText(annex, QStringLiteral("kom_pitOWZ_pesel_dziecko") + n, QString::fromLatin1(c.pesel));
    TypeText(annex, QStringLiteral("kom_pitOWZ_imie_dziecko") + n, QString::fromUtf8(c.firstName));
    TypeText(annex, QStringLiteral("kom_pitOWZ_nazwisko_dziecko") + n, QString::fromUtf8(c.surname));
    if (c.born)
        TypeDate(annex, QStringLiteral("kom_pitOWZ_data_ur_dziecko") + n, QDate(2012, 6, 1));
    if (c.taxpayerYear)
        TypeTick(annex, QStringLiteral("cb_caly_rok_podatnik_dziecko") + n);
    for (int m : c.taxpayerMonths)
        TypeTick(annex, QStringLiteral("cb_mc_%1_podatnik_dziecko%2").arg(QLatin1String(kMonths[m - 1]), n));
    if (c.spouseYear)
        TypeTick(annex, QStringLiteral("cb_caly_rok_malzonek_dziecko") + n);
    for (int m : c.spouseMonths)
        TypeTick(annex, QStringLiteral("cb_mc_%1_malzonek_dziecko%2").arg(QLatin1String(kMonths[m - 1]), n));
}

class PitWzoRelief : public ::testing::TestWithParam<ReliefCase> {};

TEST_P(PitWzoRelief, ByMonths)
{
    const ReliefCase& c = GetParam();
    RequestSet s;
    s.addForm(FormKind::PITWZ);
    // The earlier annexes stay empty. They only shift the position, so that children on annex 1
    // count as fourth or further children.
    for (int n = 0; n < c.annexNumber; ++n)
        s.addAnnex(n);
    TQvrReport& annex = s.addAnnex(c.annexNumber);
    for (const Child& child : c.children)
        fillChild(annex, child);
    // Rows 1 to 4 are checked for both parents even when empty, so relief leaking into an empty
    // row fails. SCOPED_TRACE tags each failure with its row.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(val(annex, QStringLiteral("kom_pitOWZ_przyslugujace_odliczenie_podatnik%1").arg(n)),
                    c.relief[size_t(n - 1)].first, 1e-9);
        EXPECT_NEAR(val(annex, QStringLiteral("kom_pitOWZ_przyslugujace_odliczenie_malzonek%1").arg(n)),
                    c.relief[size_t(n - 1)].second, 1e-9);
    }
    // Only rows that name a child are counted; the names-without-date case expects 0 although
    // boxes are ticked.
    EXPECT_EQ(integer(annex, WZO::kom_pitWZ_dzieci_ile_pomoc), c.counted);
    // The annex reports the number of annexes the request holds: the empty ones plus the filled
    // one.
    EXPECT_EQ(integer(annex, WZO::kom_pitOWZ_ile_zalocznikow), c.annexNumber + 1);
}

// Twelve separate month ticks, to compare with the whole-year box: for the third child, 12 *
// 166.67 = 2000.04, the same as its year.
std::vector<int> allMonths() { return { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }; }

// Monthly rates in these cases: 92.67 for the first and second child (12 * 92.67 = 1112.04),
// 166.67 for the third, and 225 for the fourth and later (12 * 225 = 2700).
INSTANTIATE_TEST_SUITE_P(
    Children, PitWzoRelief,
    ::testing::Values(
        // A PESEL alone names the child; the first child's year is 1112.04.
        ReliefCase{ "pesel alone counts", 0,
                    { Child{ .row = 1, .pesel = "12260112345", .taxpayerYear = true } },
                    { { { 1112.04, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } }, 1 },
        // Names without a birth date do not name a child: its ticks give nothing.
        ReliefCase{ "names without a birth date do not count", 0,
                    { Child{ .row = 1, .firstName = "Ola", .surname = "Kowalska", .taxpayerYear = true,
                             .spouseMonths = { 1, 2 } } },
                    { { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } }, 0 },
        ReliefCase{ "names with a birth date count", 0,
                    { Child{ .row = 1, .firstName = "Ola", .surname = "Kowalska", .born = true, .spouseYear = true } },
                    { { { 0, 1112.04 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } }, 1 },
        // The whole year wins over ticked months.
        ReliefCase{ "whole year over months", 0,
                    { Child{ .row = 1, .pesel = "12260112345", .taxpayerYear = true, .taxpayerMonths = { 1, 2, 3 } } },
                    { { { 1112.04, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } }, 1 },
        // First child: 3 * 92.67 = 278.01 to the taxpayer, 9 * 92.67 = 834.03 to
        // the spouse. Third child, twelve months: 12 * 166.67 = 2000.04.
        ReliefCase{ "months split between the parents", 0,
                    { Child{ .row = 1, .pesel = "12260112345", .taxpayerMonths = { 1, 2, 3 },
                             .spouseMonths = { 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
                      Child{ .row = 2, .pesel = "14210112345", .taxpayerYear = true },
                      Child{ .row = 3, .pesel = "16210112345", .taxpayerMonths = allMonths() } },
                    { { { 278.01, 834.03 }, { 1112.04, 0 }, { 2000.04, 0 }, { 0, 0 } } }, 3 },
        // Rows 1 and 3 hold the first and the second child: both 1112.04.
        ReliefCase{ "an empty row does not advance the position", 0,
                    { Child{ .row = 1, .pesel = "12260112345", .taxpayerYear = true },
                      Child{ .row = 3, .pesel = "14210112345", .taxpayerYear = true } },
                    { { { 1112.04, 0 }, { 0, 0 }, { 1112.04, 0 }, { 0, 0 } } }, 2 },
        // Four children: 1112.04, 1112.04, 2000.04, 2700.
        ReliefCase{ "four children", 0,
                    { Child{ .row = 1, .pesel = "1", .taxpayerYear = true }, Child{ .row = 2, .pesel = "2", .taxpayerYear = true },
                      Child{ .row = 3, .pesel = "3", .taxpayerYear = true }, Child{ .row = 4, .pesel = "4", .spouseYear = true } },
                    { { { 1112.04, 0 }, { 1112.04, 0 }, { 2000.04, 0 }, { 0, 2700 } } }, 4 },
        // On a second annex every child is a fourth or further one: 2700 a
        // year, 225 a month (two months 450).
        ReliefCase{ "second annex", 1,
                    { Child{ .row = 1, .pesel = "5", .taxpayerYear = true },
                      Child{ .row = 2, .pesel = "6", .taxpayerMonths = { 6, 7 } } },
                    { { { 2700, 0 }, { 450, 0 }, { 0, 0 }, { 0, 0 } } }, 2 }));

TEST(PitWzoHeader, PersonsFromTheSetWhateverTheChoiceOfSpouse)
{
    RequestSet s;
    s.addForm(FormKind::PITWZ);
    TQvrReport& annex = s.addAnnex(0);
    // RequestSet sets no year, yet the forms report 2017.
    EXPECT_EQ(integer(annex, WZO::kom_pitOWZ_rok), 2017);
    EXPECT_EQ(text(annex, WZO::kom_pitOWZ_NIP_PESEL_podatnik), "80010112345");
    // The taxpayer's identifier has 11 digits, so the caption with the NIP words marked is
    // expected.
    EXPECT_EQ(annex.FindCell(WZO::kom_pitOWZ_NIP_PESEL_podatnik)->CellText, kPeselCaption);
    EXPECT_EQ(text(annex, WZO::kom_pitOWZ_nazwisko_podatnik), "Kowalski");
    // "malzonek_wybr" is not set: the spouse is written all the same.
    EXPECT_EQ(text(annex, WZO::kom_pitOWZ_NIP_PESEL_malzonek), "6762461659");
    // The spouse's caption is chosen from the spouse's own identifier, not the taxpayer's.
    EXPECT_EQ(annex.FindCell(WZO::kom_pitOWZ_NIP_PESEL_malzonek)->CellText, kSpouseNipCaption);
    EXPECT_EQ(text(annex, WZO::kom_pitOWZ_imie_malzonek), "Anna");
}

// ---------------------------------------------------------------- PIT-WZ

TEST(PitWz, SumsTheChildReliefOfItsAnnexes)
{
    RequestSet s;
    TQvrReport& wz = s.addForm(FormKind::PITWZ);
    // Two annexes under one PIT-WZ; the child on the second one is the fifth of the request.
    TQvrReport& first = s.addAnnex(0);
    TQvrReport& second = s.addAnnex(1);
    // Four children on the first annex, one on the second: 5 children.
    for (int n = 1; n <= 4; ++n)
        fillChild(first, Child{ .row = n, .pesel = "1", .taxpayerYear = n != 2, .spouseYear = n == 2 });
    // Fifth child: one month to the taxpayer (225) and two to the spouse (2 * 225 = 450).
    fillChild(second, Child{ .row = 1, .pesel = "9", .taxpayerMonths = { 1 }, .spouseMonths = { 2, 3 } });
    EXPECT_EQ(integer(wz, WZ::kom_pitWZ_ulga_dzieci_liczba), 5);
    // Taxpayer: 1112.04 + 2000.04 + 2700 + 225 = 6037.08; spouse 1112.04 + 450.
    EXPECT_NEAR(val(wz, WZ::kom_pitWZ_ulga_dzieci_podatnik), 6037.08, 1e-9);
    EXPECT_NEAR(val(wz, WZ::kom_pitWZ_ulga_dzieci_mlzonek), 1562.04, 1e-9);
    // Counts the PIT-WZ/O annexes attached to the request.
    EXPECT_EQ(integer(wz, WZ::kom_pitWZ_zal_pitO), 2);
}

TEST(PitWz, PersonsAddressesAndMail)
{
    RequestSet s;
    // Set before addForm, because the form reads the global node when it loads.
    s.global().SetInt(QStringLiteral("pod_czy_telefon_email"), 1);
    s.global().SetString(QStringLiteral("pod_email"), QStringLiteral("jan@example.invalid"));
    TQvrReport& wz = s.addForm(FormKind::PITWZ);
    EXPECT_EQ(integer(wz, WZ::kom_pitWZ_rok), 2017);
    EXPECT_EQ(text(wz, WZ::kom_pitWZ_urzad), "Urząd Skarbowy w Wieliczce");
    EXPECT_EQ(wz.FindCell(WZ::kom_pitWZ_NIP_PESEL_podatnik)->CellText, kPeselCaption);
    EXPECT_EQ(text(wz, WZ::kom_pitWZ_miasto_podatnik), "Wieliczka");
    EXPECT_EQ(text(wz, WZ::kom_pitWZ_kod_poczt_podatnik), "32-020");
    EXPECT_EQ(text(wz, WZ::kom_pitWZ_email), "jan@example.invalid");
    EXPECT_EQ(wz.FindCell(WZ::kom_pitWZ_NIP_PESEL_malzonek)->CellText, kSpouseNipCaption);
    EXPECT_EQ(text(wz, WZ::kom_pitWZ_nazwisko_malzonek), "Kowalska");
    EXPECT_EQ(text(wz, WZ::kom_pitWZ_miasto_malzonek), "Niepołomice");
}

// ---------------------------------------------------------------- 1 % organisation

struct Organisation {
    // The form kind and the three organisation cells that play the same role on PIT-WZ and PIT-OP,
    // so one parameterised test covers both forms.
    TFormKind kind;
    cells::TCellName krs, goal, consent;
};
void PrintTo(const Organisation& o, std::ostream* os) { *os << FormDisplayNames[o.kind].toStdString(); }

const Organisation kOrganisations[] = {
    { FormKind::PITWZ, WZ::kom_pitWZ_krs, WZ::kom_pitWZ_cel, WZ::cb_pitWZ_zgoda },
    { FormKind::PITOP, OP::kom_pitOP_krs, OP::kom_pitOP_cel, OP::cb_pitOP_zgoda },
};

class OrganisationDefaults : public ::testing::TestWithParam<Organisation> {};

TEST_P(OrganisationDefaults, GivenOnceToANewFormOfTheActiveDeclarations)
{
    const Organisation& o = GetParam();
    RequestSet s;
    // The options are set before addForm, because the defaults are written when the form first
    // loads.
    s.set.options.oppNrKRS = QStringLiteral("0000270809");
    s.set.options.oppCzyZgoda = true;
    s.set.options.oppCel = QStringLiteral("leczenie Zosi");
    s.set.options.oppCelFraza = QStringLiteral("Dla");
    // The user may pick another organisation: the KRS cell is editable.
    s.set.options.oppRodzajKRS = QStringLiteral("wiele");
    TQvrReport& form = s.addForm(o.kind);
    EXPECT_EQ(text(form, o.krs), "0000270809");
    EXPECT_TRUE(ticked(form, o.consent));
    EXPECT_EQ(text(form, o.goal), "Dla leczenie Zosi") << "the phrase, a space and the goal";
    // The set lists the form as initialised, keyed by its kind number followed by "10". Exactly
    // one entry is expected, and that entry is what stops the defaults being given again.
    EXPECT_EQ(s.set.openSet.InitialisedForms, QStringList{ QString::number(o.kind) + QStringLiteral("10") });
    if (o.kind == FormKind::PITWZ) {
        EXPECT_TRUE(ticked(form, WZ::kom_pitWZ_sposob_1)) << "no spouse chosen";
        EXPECT_FALSE(ticked(form, WZ::kom_pitWZ_sposob_2));
    }

    // The user changes the organisation; the next load keeps the change.
    TypeText(form, o.krs, QStringLiteral("0000012345"));
    form.SaveData();
    form.LoadData();
    EXPECT_EQ(text(form, o.krs), "0000012345");
}

TEST_P(OrganisationDefaults, WizardSetRecordsTheFormWithoutDefaults)
{
    const Organisation& o = GetParam();
    // Under Wizard the options are set, yet the cells must stay empty.
    RequestSet s(TFillMethod::Wizard);
    s.set.options.oppNrKRS = QStringLiteral("0000270809");
    s.set.options.oppCzyZgoda = true;
    TQvrReport& form = s.addForm(o.kind);
    EXPECT_EQ(text(form, o.krs), "");
    EXPECT_FALSE(ticked(form, o.consent));
    // The form is still listed as initialised, so a later load does not bring the defaults either.
    EXPECT_EQ(s.set.openSet.InitialisedForms.size(), 1);
    // The form was saved at once: its node holds the (empty) organisation.
    EXPECT_TRUE(s.set.store.HasStepNode(TQvrCalcDataBaza::GetFormKey(form, false)));
}

TEST_P(OrganisationDefaults, OptionsLockTheCells)
{
    const Organisation& o = GetParam();
    // Each row pairs a KRS kind and a goal kind with the cell types expected. With "wiele" the
    // goal is editable even when its kind is "staly".
    const struct {
        const char* krsKind;
        const char* goalKind;
        int krsType, goalType;
    } cases[] = { { "jedna", "staly", etConst, etConst },
                  { "jedna", "edytowalny", etConst, etEditable },
                  { "wiele", "staly", etEditable, etEditable } };
    for (const auto& c : cases) {
        // A fresh set per row, so one row's options cannot leak into the next.
        RequestSet s;
        // One organisation is fixed only where the installation names it.
        s.set.options.oppNrKRS = QStringLiteral("0000270809");
        s.set.options.oppRodzajKRS = QString::fromLatin1(c.krsKind);
        s.set.options.oppRodzajCel = QString::fromLatin1(c.goalKind);
        TQvrReport& form = s.addForm(o.kind);
        SCOPED_TRACE(std::string(c.krsKind) + " " + c.goalKind);
        EXPECT_EQ(form.FindCell(o.krs)->CellType, c.krsType);
        EXPECT_EQ(form.FindCell(o.goal)->CellType, c.goalType);
    }
}

TEST_P(OrganisationDefaults, DummyOrganisationIsNotPrinted)
{
    const Organisation& o = GetParam();
    // An all-zero KRS and an empty one both count as no organisation: printing clears the KRS, the
    // goal and the consent.
    for (const char* krs : { "0000000000", "" }) {
        RequestSet s;
        s.set.options.oppRodzajKRS = QStringLiteral("wiele");
        TQvrReport& form = s.addForm(o.kind);
        TypeText(form, o.krs, QString::fromLatin1(krs));
        TypeText(form, o.goal, QStringLiteral("cel"));
        TypeTick(form, o.consent);
        // DoPrint runs the clean-up, and the cells are read after it.
        form.DoPrint();
        SCOPED_TRACE(krs);
        EXPECT_EQ(text(form, o.krs), "");
        EXPECT_EQ(text(form, o.goal), "");
        EXPECT_FALSE(ticked(form, o.consent));
    }
    // A real KRS survives printing together with its goal, which shows that the clean-up depends
    // on the KRS value.
    RequestSet s;
    s.set.options.oppRodzajKRS = QStringLiteral("wiele");
    TQvrReport& form = s.addForm(o.kind);
    TypeText(form, o.krs, QStringLiteral("0000270809"));
    TypeText(form, o.goal, QStringLiteral("cel"));
    form.DoPrint();
    EXPECT_EQ(text(form, o.krs), "0000270809");
    EXPECT_EQ(text(form, o.goal), "cel");
}

// Names each instance by its form template code instead of an index.
INSTANTIATE_TEST_SUITE_P(Forms, OrganisationDefaults, ::testing::ValuesIn(kOrganisations),
                         [](const auto& info) { return FormTemplateCodes[info.param.kind].toStdString(); });

TEST(PitWz, JointWayOfTaxationWhenTheSpouseIsChosen)
{
    RequestSet s;
    // With the spouse chosen, the way of taxation moves from box 1 to box 2.
    s.global().SetBool(QStringLiteral("malzonek_wybr"), true);
    TQvrReport& wz = s.addForm(FormKind::PITWZ);
    EXPECT_TRUE(ticked(wz, WZ::kom_pitWZ_sposob_2));
    EXPECT_FALSE(ticked(wz, WZ::kom_pitWZ_sposob_1));
}

// ---------------------------------------------------------------- PIT-OP

TEST(PitOp, ThePersonOfTheStatement)
{
    RequestSet s;
    // Person 1: the statement takes the pod_ data.
    TQvrReport& taxpayer = s.addForm(FormKind::PITOP, 1);
    EXPECT_EQ(integer(taxpayer, OP::kom_pitOP_rok), 2017);
    EXPECT_EQ(text(taxpayer, OP::kom_pitOP_urzad), "Urząd Skarbowy w Wieliczce");
    EXPECT_EQ(text(taxpayer, OP::kom_pitOP_NIP_PESEL_podatnik), "80010112345");
    EXPECT_EQ(taxpayer.FindCell(OP::kom_pitOP_NIP_PESEL_podatnik)->CellText, kPeselCaption);
    EXPECT_EQ(text(taxpayer, OP::kom_pitOP_nazwisko_podatnik), "Kowalski");
    // The spouse's statement names the spouse as its taxpayer: a 10-character
    // NIP, with the PESEL words struck out.
    TQvrReport& spouse = s.addForm(FormKind::PITOP, 2);
    EXPECT_EQ(text(spouse, OP::kom_pitOP_NIP_PESEL_podatnik), "6762461659");
    EXPECT_EQ(spouse.FindCell(OP::kom_pitOP_NIP_PESEL_podatnik)->CellText, kNipCaption);
    EXPECT_EQ(text(spouse, OP::kom_pitOP_nazwisko_podatnik), "Kowalska");
    EXPECT_EQ(text(spouse, OP::kom_pitOP_imie_podatnik), "Anna");
    // The date cell is compared as a serial date-time: the spouse's birth date at midnight.
    EXPECT_EQ(spouse.FindCell(OP::kom_pitOP_data_ur_podatnik)->GetValueAsDate(),
              DateTimeToSerial(QDateTime(QDate(1982, 2, 2), QTime())));
}

} // namespace
