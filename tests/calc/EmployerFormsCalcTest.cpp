// The payer's forms of the employer path: the purpose boxes, the payer and
// employee blocks filled from the set, the PIT-11 income table, the PIT-40 tax
// and the monthly tables of PIT-4R and PIT-8AR.
#include "CalcSet.h"
#include "Cells_IFT1.h"
#include "Cells_PIT11.h"
#include "Cells_PIT40.h"
#include "Cells_PIT4R.h"
#include "Cells_PIT8AR.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace zen::test;

namespace {

namespace P11 = cells::PIT11;
namespace P40 = cells::PIT40;
namespace P4R = cells::PIT4R;
namespace P8 = cells::PIT8AR;
namespace IFT = cells::IFT1;

// Expected caption of the employee's identifier cell when the identifier has 11 characters. It
// differs from kNipCaption only in which part of the text the markup surrounds, and it is compared
// with CellText, not with the cell's value.
const QString kPeselCaption = QStringLiteral("</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) podatnika");
// Expected caption of the same cell for a 10-character identifier. Only the PIT-40 check in
// NaturalPersonPayerAndForeignEmployee reads it.
const QString kNipCaption = QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) podatnika");

// A set of the employer path: a firm paying a resident employee.
class EmployerSet {
public:
    // Builds a CalcSet with the Employer fill method and writes into the global node every value
    // the header tests read, before any form is added. A test that changes a global value after
    // add() calls LoadData or Calculate on the form before reading its cells again.
    EmployerSet() : set(SetStart{ TFillMethod::Employer })
    {
        // Every value below goes to the set's single global node, which add() loads from.
        TKreatorDaneNode& g = global();
        // A 10-character payer identifier. The IFT forms copy an identifier of this length; an
        // 11-character one reaches only the PIT forms.
        g.SetString(QStringLiteral("prac_PESEL_NIP"), QStringLiteral("5261040828"));
        // With false the payer is a firm: PIT-11 ticks rodzaj_1, fills the name and REGON, and
        // leaves the surname, first name and birth date empty.
        g.SetBool(QStringLiteral("prac_os_fiz"), false);
        g.SetString(QStringLiteral("prac_nazwa"), QStringLiteral("ZAKŁAD USŁUG BUDOWLANYCH SP. Z O.O."));
        g.SetString(QStringLiteral("prac_regon"), QStringLiteral("012345675"));
        // A firm's contact person does not make it a natural person.
        g.SetString(QStringLiteral("prac_nazwisko"), QStringLiteral("Wiśniewski"));
        // The contact person's names reach a form only once prac_os_fiz is set to true, as in
        // NaturalPersonPayerAndForeignEmployee and the second half of the IFT test.
        g.SetString(QStringLiteral("prac_imie"), QStringLiteral("Adam"));
        // On a firm's PIT-11 this date is not copied, so the birth cell reads 0 there. It reads
        // serial(1970-05-06) once the payer is a natural person.
        g.SetDate(QStringLiteral("prac_dataur"), QDate(1970, 5, 6));
        // PIT-11 copies the office name; IFT-1R leaves its office cell empty.
        g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("Drugi Urząd Skarbowy Kraków"));
        // The seat values are in the order of kAddressKeys, so seat[i] is stored under key i. For
        // example, seat[6] "3" becomes prac_nrlokalu, which the IFT test reads as the seat's flat
        // number.
        const char* seat[10] = { "POLSKA", "MAŁOPOLSKIE", "Kraków", "Kraków", "Długa",
                                 "12",     "3",           "Kraków", "31-147", "Kraków" };
        // Each key is "prac_" plus the address key, for example "prac_kodpocztowy" holding
        // "31-147".
        for (int i = 0; i < 10; ++i)
            g.SetString(QStringLiteral("prac_") + QLatin1String(kAddressKeys[i]), QString::fromUtf8(seat[i]));

        // true marks the employee as a resident: unlimited obligation is ticked and limited is
        // not.
        g.SetBool(QStringLiteral("pod_rodz_obow"), true);
        // An 11-character employee identifier, which gives the caption kPeselCaption on PIT-11.
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
        // The father's name, mother's name and birthplace are read only by the IFT recipient
        // checks.
        g.SetString(QStringLiteral("pod_ImieOjca"), QStringLiteral("Piotr"));
        g.SetString(QStringLiteral("pod_ImieMatki"), QStringLiteral("Maria"));
        g.SetString(QStringLiteral("pod_MiejsceUr"), QStringLiteral("Tarnów"));
        // The PIT-11 and IFT birth cells compare against serial() of this date.
        g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        // The employee's home address, in kAddressKeys order. The empty flat number is checked to
        // arrive empty on PIT-11.
        const char* home[10] = { "POLSKA", "MAŁOPOLSKIE", "wielicki", "Wieliczka", "Polna",
                                 "7",      "",            "Wieliczka", "32-020",  "Wieliczka" };
        // Each key is "pod_" plus the address key, for example "pod_gmina" holding "Wieliczka".
        for (int i = 0; i < 10; ++i)
            g.SetString(QStringLiteral("pod_") + QLatin1String(kAddressKeys[i]), QString::fromUtf8(home[i]));
    }

    // Values written through this node reach a form on its next LoadData or Calculate, which is
    // how the tests apply their changes.
    TKreatorDaneNode& global() { return *set.store.GetGlobalNode(); }

    // Adds the form as the form list adds it and loads it as the form editor does.
    TQvrReport& add(TFormKind kind)
    {
        // The form is added under a 1 and a null third argument. The returned index is expected to
        // be non-negative and is then used to fetch the form.
        const int index = set.store.Forms().AddForm(kind, 1, nullptr);
        // Streams the display name of the kind into the failure message, so a failed add names the
        // form.
        EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
        TQvrReport& form = *set.store.Forms().GetForm(index);
        // Loading fills the cells from the global node. The header tests read cells straight after
        // add() without calling Calculate.
        form.LoadData();
        return form;
    }

    // The order of these keys is shared by both address loops in the constructor and by the
    // expected PIT-11 address cells in Pit11ShowsTheFirmPayerAndTheResidentEmployee.
    static constexpr const char* kAddressKeys[10] = { "kraj",   "wojewodztwo", "powiat",      "gmina",
                                                      "ulica",  "nrdomu",      "nrlokalu",    "miejscowosc",
                                                      "kodpocztowy", "poczta" };
    // Holds the store that owns the global node and every form added.
    CalcSet set;
};

// Reads a cell by name as text. The next three helpers read it as a float, a boolean and its
// Visible flag.
QString text(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsString(); }
double val(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsFloat(); }
bool ticked(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsBoolean(); }
bool shown(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->Visible; }
// Converts a date at midnight to the serial number that GetValueAsDate returns, so dates compare
// as numbers. An unfilled date reads 0.
double serial(const QDate& d) { return DateTimeToSerial(QDateTime(d, QTime())); }

// ---------------------------------------------------------------- purpose

TEST(EmployerPurpose, FollowsTheEmployerStepOnEveryRecalculation)
{
    // A single set for all six forms, so every form sees the same prac_cel_zlozenia value in each
    // case.
    EmployerSet s;
    // The two purpose boxes of one kind. Exactly one of them is expected to be ticked.
    struct Form {
        TFormKind kind;
        cells::TCellName submission, correction;
    };
    // IFT-1 and IFT-1R share cell names, so the same pair serves both kinds.
    const Form forms[] = {
        { FormKind::PIT11, P11::kom_pit11_cel_1, P11::kom_pit11_cel_2 },
        { FormKind::PIT40, P40::kom_pit40_cel_1, P40::kom_pit40_cel_2 },
        { FormKind::PIT4R, P4R::kom_pit4r_cel_1, P4R::kom_pit4r_cel_2 },
        { FormKind::PIT8AR, P8::kom_pit8ar_cel_1, P8::kom_pit8ar_cel_2 },
        { FormKind::IFT1, IFT::kom_ift_cel_1, IFT::kom_ift_cel_2 },
        { FormKind::IFT1R, IFT::kom_ift_cel_1, IFT::kom_ift_cel_2 },
    };
    // Forms are added once and then recalculated for each case. This checks that Calculate follows
    // a changed global value, not only the first load.
    std::vector<TQvrReport*> reports;
    for (const Form& f : forms)
        reports.push_back(&s.add(f.kind));

    // Only the exact lowercase "korekta" counts as a correction. An empty value, "zlozenie", a
    // capital "Korekta" and a trailing space all tick the submission box.
    const struct {
        const char* stored;
        bool correction;
    } cases[] = { { "", false }, { "zlozenie", false }, { "korekta", true }, { "Korekta", false }, { "korekta ", false } };
    for (const auto& c : cases) {
        // The value changes after the forms were loaded; only the Calculate call below brings it
        // into them.
        s.global().SetString(QStringLiteral("prac_cel_zlozenia"), QString::fromLatin1(c.stored));
        for (size_t i = 0; i < std::size(forms); ++i) {
            TQvrReport& r = *reports[i];
            // Recalculates with a null argument before the boxes are read.
            r.Calculate(nullptr);
            // Names the form and the stored text, so a failure shows which pair broke.
            SCOPED_TRACE(FormDisplayNames[forms[i].kind].toStdString() + " \"" + c.stored + "\"");
            EXPECT_EQ(ticked(r, forms[i].submission), !c.correction);
            EXPECT_EQ(ticked(r, forms[i].correction), c.correction);
        }
    }
}

// ---------------------------------------------------------------- headers

TEST(EmployerHeaders, Pit11ShowsTheFirmPayerAndTheResidentEmployee)
{
    // A fresh set with the constructor's defaults: a firm payer and a resident employee.
    EmployerSet s;
    TQvrReport& pit = s.add(FormKind::PIT11);
    // Payer: year, NIP, kind and the firm's identity; the contact person's
    // names stay off a firm's form.
    EXPECT_EQ(text(pit, P11::kom_pit11_rok), "2017");
    // The 10-character payer identifier is copied unchanged.
    EXPECT_EQ(text(pit, P11::kom_pit11_nip), "5261040828");
    EXPECT_TRUE(ticked(pit, P11::kom_pit11_rodzaj_1));
    EXPECT_FALSE(ticked(pit, P11::kom_pit11_rodzaj_2));
    EXPECT_EQ(text(pit, P11::kom_pit11_nazwa), "ZAKŁAD USŁUG BUDOWLANYCH SP. Z O.O.");
    EXPECT_EQ(text(pit, P11::kom_pit11_regon), "012345675");
    EXPECT_EQ(text(pit, P11::kom_pit11_nazwisko), "");
    EXPECT_EQ(text(pit, P11::kom_pit11_imie), "");
    // The contact person's birth date is left unset on a firm's form, so it reads serial 0.
    EXPECT_EQ(pit.FindCell(P11::kom_pit11_data_ur)->GetValueAsDate(), 0);
    EXPECT_EQ(text(pit, P11::kom_pit11_urzad), "Drugi Urząd Skarbowy Kraków");
    // Employee: a resident with an 11-character PESEL (the NIP words struck out).
    EXPECT_TRUE(ticked(pit, P11::kom_pit11_nieograniczony_obowiazek_podatnik));
    EXPECT_FALSE(ticked(pit, P11::kom_pit11_ograniczony_obowiazek_podatnik));
    // The 11-character identifier lands in the same cell that would hold a NIP; only the caption
    // changes.
    EXPECT_EQ(text(pit, P11::kom_pit11_nip_pesel_podatnik), "80010112345");
    // CellText is the cell's printed caption, separate from the value read by text().
    EXPECT_EQ(pit.FindCell(P11::kom_pit11_nip_pesel_podatnik)->CellText, kPeselCaption);
    EXPECT_EQ(text(pit, P11::kom_pit11_nazwisko_podatnik), "Kowalski");
    EXPECT_EQ(text(pit, P11::kom_pit11_imie_podatnik), "Jan");
    // The employee's birth date arrives as the serial of 1980-01-01.
    EXPECT_EQ(pit.FindCell(P11::kom_pit11_data_ur_podatnik)->GetValueAsDate(), serial(QDate(1980, 1, 1)));
    // Listed in kAddressKeys order, so expected[i] mirrors home[i] from the constructor.
    const cells::TCellName address[10] = { P11::kom_pit11_kraj_podatnik,  P11::kom_pit11_wojew_podatnik,
                                           P11::kom_pit11_powiat_podatnik, P11::kom_pit11_gmina_podatnik,
                                           P11::kom_pit11_ulica_podatnik, P11::kom_pit11_dom_podatnik,
                                           P11::kom_pit11_lokal_podatnik, P11::kom_pit11_miasto_podatnik,
                                           P11::kom_pit11_kod_poczt_podatnik, P11::kom_pit11_poczta_podatnik };
    const char* expected[10] = { "POLSKA", "MAŁOPOLSKIE", "wielicki", "Wieliczka", "Polna",
                                 "7",      "",            "Wieliczka", "32-020",  "Wieliczka" };
    // Streams the failing cell's name into the message.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(text(pit, address[i]), QString::fromUtf8(expected[i])) << address[i].toString().toStdString();
}

TEST(EmployerHeaders, NaturalPersonPayerAndForeignEmployee)
{
    // Every change below is made before the forms are added, so their first load sees the
    // natural-person payer and the non-resident employee.
    EmployerSet s;
    TKreatorDaneNode& g = s.global();
    // The payer becomes a natural person: the name and REGON empty, and the contact person's names
    // and birth date copied.
    g.SetBool(QStringLiteral("prac_os_fiz"), true);
    // false makes the employee a non-resident: limited obligation is ticked.
    g.SetBool(QStringLiteral("pod_rodz_obow"), false);
    // A 10-character employee identifier, which gives kNipCaption.
    g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("6762461659"));
    // The foreign document's number, kind and country go to three PIT-40 cells checked below.
    g.SetString(QStringLiteral("pod_zagr_nr"), QStringLiteral("UA-778812"));
    g.SetString(QStringLiteral("pod_zagr_rodz_dok"), QStringLiteral("paszport"));
    g.SetString(QStringLiteral("pod_rodz_dok_kraj"), QStringLiteral("UKRAINA"));
    TQvrReport& pit11 = s.add(FormKind::PIT11);
    TQvrReport& pit40 = s.add(FormKind::PIT40);

    // One payer block per form. switchesVisibility is true for PIT-40, which hides the identity
    // cells that do not match the payer's kind.
    struct Payer {
        TQvrReport* form;
        cells::TCellName name, regon, surname, firstName, born;
        bool switchesVisibility;
    };
    // PIT-11 keeps every cell shown; PIT-40 switches visibility.
    const Payer payers[] = {
        { &pit11, P11::kom_pit11_nazwa, P11::kom_pit11_regon, P11::kom_pit11_nazwisko, P11::kom_pit11_imie,
          P11::kom_pit11_data_ur, false },
        { &pit40, P40::kom_pit40_nazwa, P40::kom_pit40_regon, P40::kom_pit40_nazwisko, P40::kom_pit40_imie,
          P40::kom_pit40_data_ur, true },
    };
    for (const Payer& p : payers) {
        TQvrReport& r = *p.form;
        SCOPED_TRACE(r.ReportName.toStdString());
        // Empty for a natural person on both forms, whatever the firm values in the set.
        EXPECT_EQ(text(r, p.name), "");
        EXPECT_EQ(text(r, p.regon), "");
        EXPECT_EQ(text(r, p.surname), "Wiśniewski");
        EXPECT_EQ(text(r, p.firstName), "Adam");
        // The contact person's birth date now reaches the form.
        EXPECT_EQ(r.FindCell(p.born)->GetValueAsDate(), serial(QDate(1970, 5, 6)));
        // PIT-40 shows only the identity of the payer's kind; PIT-11 keeps
        // the template's (every cell shown).
        EXPECT_EQ(shown(r, p.name), !p.switchesVisibility);
        // On PIT-40 the REGON cell is hidden for a natural person; PIT-11 still shows it.
        EXPECT_EQ(shown(r, p.regon), !p.switchesVisibility);
        EXPECT_TRUE(shown(r, p.surname));
        EXPECT_TRUE(shown(r, p.born));
    }
    // rodzaj_2 is the natural-person box, the opposite of the firm case, where rodzaj_1 is ticked.
    EXPECT_TRUE(ticked(pit40, P40::kom_pit40_rodzaj_2));
    EXPECT_FALSE(ticked(pit40, P40::kom_pit40_rodzaj_1));
    // A non-resident with a 10-character NIP: the PESEL words struck out.
    EXPECT_TRUE(ticked(pit40, P40::kom_pit40_ograniczony_obowiazek_podatnik));
    EXPECT_FALSE(ticked(pit40, P40::kom_pit40_nieograniczony_obowiazek_podatnik));
    // The caption switches with the identifier's length: 10 characters give kNipCaption.
    EXPECT_EQ(pit40.FindCell(P40::kom_pit40_nip_pesel_podatnik)->CellText, kNipCaption);
    // The foreign number, document kind and country are copied unchanged.
    EXPECT_EQ(text(pit40, P40::kom_pit40_zagraniczny_numer_identyfikacyjny_podatnik), "UA-778812");
    EXPECT_EQ(text(pit40, P40::kom_pit40_zagraniczny_rodzaj_dok), "paszport");
    EXPECT_EQ(text(pit40, P40::kom_pit40_zagraniczny_rodzaj_dok_kraj), "UKRAINA");

    // The firm again on the next load: PIT-40 swaps the shown cells back.
    g.SetBool(QStringLiteral("prac_os_fiz"), false);
    // LoadData, not Calculate, is what reapplies the visibility switch here.
    pit40.LoadData();
    // For a firm, PIT-40 shows the name again and hides the surname and birth date.
    EXPECT_TRUE(shown(pit40, P40::kom_pit40_nazwa));
    EXPECT_FALSE(shown(pit40, P40::kom_pit40_nazwisko));
    EXPECT_FALSE(shown(pit40, P40::kom_pit40_data_ur));
}

// Each identifier gets a fresh set, so forms added for the first identifier do not share state
// with the second.
TEST(EmployerHeaders, PayerIdentifierOfElevenCharactersReachesOnlyTheFormsWithRoomForIt)
{
    for (const char* id : { "70050512345", "5261040828" }) {
        EmployerSet s;
        s.global().SetString(QStringLiteral("prac_PESEL_NIP"), QString::fromLatin1(id));
        // Only the length decides the expectation: 10 characters copy to every form, and 11
        // characters skip both IFT kinds.
        const bool nip = std::strlen(id) == 10;
        SCOPED_TRACE(id);
        // The four PIT forms take either length unchanged.
        EXPECT_EQ(text(s.add(FormKind::PIT11), P11::kom_pit11_nip), id);
        EXPECT_EQ(text(s.add(FormKind::PIT40), P40::kom_pit40_nip), id);
        EXPECT_EQ(text(s.add(FormKind::PIT4R), P4R::kom_pit4r_nip), id);
        EXPECT_EQ(text(s.add(FormKind::PIT8AR), P8::kom_pit8ar_nip), id);
        // For "70050512345" both IFT cells read "" and for "5261040828" they read the identifier.
        EXPECT_EQ(text(s.add(FormKind::IFT1), IFT::kom_ift_nip), nip ? id : "");
        EXPECT_EQ(text(s.add(FormKind::IFT1R), IFT::kom_ift_nip), nip ? id : "");
    }
}

TEST(EmployerHeaders, IftFillsThePayerItsSeatAndTheRecipient)
{
    EmployerSet s;
    // IFT-1R is loaded with the constructor's firm payer.
    TQvrReport& firm = s.add(FormKind::IFT1R);
    // rodzaj_1 for a firm, as on PIT-11.
    EXPECT_TRUE(ticked(firm, IFT::kom_ift_rodzaj_1));
    EXPECT_EQ(text(firm, IFT::kom_ift__pelna_nazwa), "ZAKŁAD USŁUG BUDOWLANYCH SP. Z O.O.");
    EXPECT_EQ(text(firm, IFT::kom_ift__regon), "012345675");
    EXPECT_EQ(text(firm, IFT::kom_ift__nazwisko), "");
    // Like PIT-40, the IFT forms show only the cells of the payer's kind: the name and REGON for a
    // firm, and the surname, first name and birth date for a person.
    EXPECT_TRUE(shown(firm, IFT::kom_ift__pelna_nazwa));
    EXPECT_TRUE(shown(firm, IFT::kom_ift__regon));
    EXPECT_FALSE(shown(firm, IFT::kom_ift__nazwisko));
    EXPECT_FALSE(shown(firm, IFT::kom_ift__imie));
    EXPECT_FALSE(shown(firm, IFT::kom_ift__data_ur));
    // The seat cells come from the "prac_" address keys. For example, the flat number "3" is
    // seat[6] from the constructor.
    EXPECT_EQ(text(firm, IFT::kom_ift_kraj_siedziby), "POLSKA");
    EXPECT_EQ(text(firm, IFT::kom_ift_wojewodztwo_siedzibyk), "MAŁOPOLSKIE");
    EXPECT_EQ(text(firm, IFT::kom_ift_nrlokalu_siedziby), "3");
    EXPECT_EQ(text(firm, IFT::kom_ift_kod_siedziby), "31-147");
    // Recipient data comes from the employee's "pod_" values, including the three that no PIT form
    // reads.
    EXPECT_EQ(text(firm, IFT::kom_ift_imieojca_odbiorcy), "Piotr");
    EXPECT_EQ(text(firm, IFT::kom_ift_imiematki_odbiorcy), "Maria");
    EXPECT_EQ(text(firm, IFT::kom_ift_miejsceurodzenia_odbiorcy), "Tarnów");
    EXPECT_EQ(firm.FindCell(IFT::kom_ift_dataurodzenia_odbiorcy)->GetValueAsDate(), serial(QDate(1980, 1, 1)));
    EXPECT_EQ(text(firm, IFT::kom_ift_miejscowosc_odbiorcy), "Wieliczka");
    EXPECT_EQ(text(firm, IFT::kom_ift_kod_odbiorcy), "32-020");
    EXPECT_EQ(text(firm, IFT::kom_ift_nrdomu_odbiorcy), "7");
    // The office and the period are the payer's own.
    EXPECT_EQ(text(firm, IFT::kom_ift_urzad), "");

    // Switched before IFT-1 is added, so the new form loads as a natural person while the earlier
    // IFT-1R keeps its loaded cells.
    s.global().SetBool(QStringLiteral("prac_os_fiz"), true);
    TQvrReport& person = s.add(FormKind::IFT1);
    // rodzaj_2 with the contact person's surname filled, the firm name empty and the visibility
    // flipped.
    EXPECT_TRUE(ticked(person, IFT::kom_ift_rodzaj_2));
    EXPECT_EQ(text(person, IFT::kom_ift__nazwisko), "Wiśniewski");
    EXPECT_EQ(text(person, IFT::kom_ift__pelna_nazwa), "");
    EXPECT_TRUE(shown(person, IFT::kom_ift__nazwisko));
    EXPECT_TRUE(shown(person, IFT::kom_ift__data_ur));
    EXPECT_FALSE(shown(person, IFT::kom_ift__pelna_nazwa));
    EXPECT_FALSE(shown(person, IFT::kom_ift__regon));
}

// ---------------------------------------------------------------- PIT-11 income

struct IncomeCase {
    // Names the case in failure output through PrintTo.
    const char* what;
    // Amounts typed into cells, in the order given, through TypeAmounts.
    TypedAmounts typed;
    // Each expected cell value, checked after all amounts are typed.
    std::vector<std::pair<QString, double>> expected;
};

// Lets GoogleTest print a case by its description instead of its bytes.
void PrintTo(const IncomeCase& c, std::ostream* os) { *os << c.what; }

// A parameterised fixture with no state of its own; each case builds its own set.
class Pit11Income : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(Pit11Income, FromRevenueAndCosts)
{
    EmployerSet s;
    // A fresh firm-and-resident set for each case, so amounts never carry over.
    TQvrReport& pit = s.add(FormKind::PIT11);
    TypeAmounts(pit, GetParam().typed);
    // A tolerance of 1e-9 asks for exact sums. PIT-11 income rows do no rounding.
    for (const auto& [cell, value] : GetParam().expected)
        EXPECT_NEAR(val(pit, cell), value, 1e-9) << cell.toStdString();
}

using namespace cells::PIT11;

// On PIT-11 each income row is revenue less costs, clipped at 0. The first, sixth and seventh
// cases show a loss becoming 0, and rows without costs pass the revenue through.
INSTANTIATE_TEST_SUITE_P(
    Rows, Pit11Income,
    ::testing::Values(
        // 1000 + 500 = 1500 of revenue is below 1200 + 400 = 1600 of costs.
        IncomeCase{ "employment below its costs",
                    { { kom_pit11_przy_praca1, 1000 }, { kom_pit11_przy_praca2, 500 },
                      { kom_pit11_koszt_praca1, 1200 }, { kom_pit11_koszt_praca2, 400 } },
                    { { kom_pit11_dochod_praca, 0 } } },
        // 52000.40 + 1800 - (1335 + 0) = 52465.40
        IncomeCase{ "employment on both lines",
                    { { kom_pit11_przy_praca1, 52000.40 }, { kom_pit11_przy_praca2, 1800 },
                      { kom_pit11_koszt_praca1, 1335 } },
                    { { kom_pit11_dochod_praca, 52465.40 } } },
        // Membership, pensions, "skazani" and FGSP: the revenue is the income.
        IncomeCase{ "sources without costs",
                    { { kom_pit11_przy_czlonkostwo, 410.10 }, { kom_pit11_przy_emerytury, 24000.55 },
                      { kom_pit11_przy_skazani, 900 }, { kom_pit11_przy_fgsp, 3000.01 } },
                    { { kom_pit11_dochod_czlonkostwo, 410.10 }, { kom_pit11_dochod_emerytury, 24000.55 },
                      { kom_pit11_dochod_skazani, 900 }, { kom_pit11_dochod_fgsp, 3000.01 } } },
        // 10000 - 2000; civic duties 700 - 700 = 0; activation 500 below 600.
        IncomeCase{ "activity, civic duties and activation",
                    { { kom_pit11_przy_dzialalnosc, 10000 }, { kom_pit11_koszt_dzialalnosc, 2000 },
                      { kom_pit11_przy_obywatel, 700 }, { kom_pit11_koszt_obywatel, 700 },
                      { kom_pit11_przy_aktywizacja, 500 }, { kom_pit11_koszt_aktywizacja, 600 } },
                    { { kom_pit11_dochod_dzialalnosc, 8000 }, { kom_pit11_dochod_obywatel, 0 },
                      { kom_pit11_dochod_aktywizacja, 0 } } },
        // 8000 + 2000 - 4000
        IncomeCase{ "rights on both lines",
                    { { kom_pit11_przy_prawa, 8000 }, { kom_pit11_przy_prawa2, 2000 }, { kom_pit11_koszt_prawa, 4000 } },
                    { { kom_pit11_dochod_prawa, 6000 } } },
        // 1000 + 500 = 1500 is below the costs of 1600.
        IncomeCase{ "rights below their costs",
                    { { kom_pit11_przy_prawa, 1000 }, { kom_pit11_przy_prawa2, 500 }, { kom_pit11_koszt_prawa, 1600 } },
                    { { kom_pit11_dochod_prawa, 0 } } },
        IncomeCase{ "other sources negative", { { kom_pit11_przy_inne, -10 } }, { { kom_pit11_dochod_inne, 0 } } },
        IncomeCase{ "other sources zero", { { kom_pit11_przy_inne, 0 } }, { { kom_pit11_dochod_inne, 0 } } },
        IncomeCase{ "other sources", { { kom_pit11_przy_inne, 1234.56 } }, { { kom_pit11_dochod_inne, 1234.56 } } }));

// ---------------------------------------------------------------- PIT-40 tax

struct TaxCase {
    // Description, typed amounts and expected cells, as in IncomeCase.
    const char* what;
    TypedAmounts typed;
    std::vector<std::pair<QString, double>> expected;
};

// Prints a tax case by its description.
void PrintTo(const TaxCase& c, std::ostream* os) { *os << c.what; }

class Pit40Tax : public ::testing::TestWithParam<TaxCase> {};

TEST_P(Pit40Tax, AYearOfWages)
{
    EmployerSet s;
    // A fresh PIT-40 per case, loaded with the default header data.
    TQvrReport& pit = s.add(FormKind::PIT40);
    TypeAmounts(pit, GetParam().typed);
    for (const auto& [cell, value] : GetParam().expected)
        EXPECT_NEAR(val(pit, cell), value, 0.005) << cell.toStdString();
}

using namespace cells::PIT40;

// Unlike PIT-11, a PIT-40 row may go negative. The tax base is rounded to whole zloty half away
// from zero, and the tax due is rounded to whole zloty (11035.21 to 11035, 4844.16 to 4844). In
// the last case the activity row is 600 - 60 = 540, and the advances 1 + 2 + 3 + 4 + 5 + 6 + 7 =
// 28.
INSTANTIATE_TEST_SUITE_P(
    Wages, Pit40Tax,
    ::testing::Values(
        // Income 60000 - 1335 = 58665; base 58665 - 8226 = 50439, between 11000
        // and 85528, so the reducing amount is 556.02: tax 0.18 * 50439 - 556.02
        // = 9079.02 - 556.02 = 8523.00. The health contribution 4660 is below
        // the tax: due 8523 - 4660 = 3863; advances 4700 - 3863 = 837 overpaid.
        TaxCase{ "middle bracket, overpaid",
                 { { kom_pit40_przy_praca1, 60000 }, { kom_pit40_koszt_praca1, 1335 }, { kom_pit40_zaliczka_praca, 4700 },
                   { kom_pit40_skl_spol, 8226 }, { kom_pit40_skl_zdr, 4660 } },
                 { { kom_pit40_dochod_praca, 58665 }, { kom_pit40_przy_razem, 60000 }, { kom_pit40_koszt_razem, 1335 },
                   { kom_pit40_dochod_razem, 58665 }, { kom_pit40_zaliczka_razem, 4700 },
                   { kom_pit40_podst_obl_podatku, 50439 }, { kom_pit40_obl_podatek, 8523 }, { kom_pit40_podatek, 8523 },
                   { kom_pit40_skl_zdr_mozl_do_odl, 4660 }, { kom_pit40_podatek_nalezny, 3863 },
                   { kom_pit40_do_zaplaty, 0 }, { kom_pit40_nadplata, 837 } } },
        // Base 10000 - 1335 - 1371 = 7294, on the falling slope: reducing amount
        // 1188 - round2((7294 - 6600) * 631.98 / 4400) = 1188 - 99.68 = 1088.32;
        // tax 0.18 * 7294 - 1088.32 = 1312.92 - 1088.32 = 224.60. The health
        // contribution 776.50 is above it: only 224.60 is deducted, due 0.
        TaxCase{ "low income, health contribution above the tax",
                 { { kom_pit40_przy_praca1, 10000 }, { kom_pit40_koszt_praca1, 1335 }, { kom_pit40_skl_spol, 1371 },
                   { kom_pit40_skl_zdr, 776.50 } },
                 { { kom_pit40_podst_obl_podatku, 7294 }, { kom_pit40_obl_podatek, 224.60 },
                   { kom_pit40_skl_zdr_mozl_do_odl, 224.60 }, { kom_pit40_podatek_nalezny, 0 },
                   { kom_pit40_do_zaplaty, 0 }, { kom_pit40_nadplata, 0 } } },
        // Base 120000 - 1335 - 16452 - 500 = 101713, above 85528: reducing
        // amount 556.02 - round2(16185 * 556.02 / 41472) = 556.02 - 216.99 =
        // 339.03; tax 16185 * 0.32 + 85528 * 0.18 - 339.03 = 5179.20 + 15395.04
        // - 339.03 = 20235.21; plus 100 added = 20335.21; less health 9300 =
        // 11035.21, due 11035; advances 20000 - 11035 = 8965 overpaid.
        TaxCase{ "upper bracket with additions and other deductions",
                 { { kom_pit40_przy_praca1, 120000 }, { kom_pit40_koszt_praca1, 1335 },
                   { kom_pit40_zaliczka_praca, 20000 }, { kom_pit40_skl_spol, 16452 },
                   { kom_pit40_odl_od_dochodu_inne_kwota, 500 }, { kom_pit40_doliczenie_do_pod, 100 },
                   { kom_pit40_skl_zdr, 9300 } },
                 { { kom_pit40_podst_obl_podatku, 101713 }, { kom_pit40_obl_podatek, 20235.21 },
                   { kom_pit40_podatek, 20335.21 }, { kom_pit40_podatek_nalezny, 11035 },
                   { kom_pit40_do_zaplaty, 0 }, { kom_pit40_nadplata, 8965 } } },
        // 30000.50 rounds half away from zero to 30001: tax 0.18 * 30001 - 556.02
        // = 5400.18 - 556.02 = 4844.16; due 4844; nothing paid in advance.
        TaxCase{ "half a zloty rounds up",
                 { { kom_pit40_przy_praca1, 30000.50 } },
                 { { kom_pit40_dochod_razem, 30000.50 }, { kom_pit40_podst_obl_podatku, 30001 },
                   { kom_pit40_obl_podatek, 4844.16 }, { kom_pit40_podatek_nalezny, 4844 },
                   { kom_pit40_do_zaplaty, 4844 }, { kom_pit40_nadplata, 0 } } },
        // Due 3863 as in the first case, paid in advance to the zloty.
        TaxCase{ "advances equal to the tax due",
                 { { kom_pit40_przy_praca1, 60000 }, { kom_pit40_koszt_praca1, 1335 }, { kom_pit40_zaliczka_praca, 3863 },
                   { kom_pit40_skl_spol, 8226 }, { kom_pit40_skl_zdr, 4660 } },
                 { { kom_pit40_podatek_nalezny, 3863 }, { kom_pit40_do_zaplaty, 0 }, { kom_pit40_nadplata, 0 } } },
        // 1000 - 1335 = -335: a row may lose; the total is a loss, the tax 0.
        TaxCase{ "costs above the revenue",
                 { { kom_pit40_przy_praca1, 1000 }, { kom_pit40_koszt_praca1, 1335 } },
                 { { kom_pit40_dochod_praca, -335 }, { kom_pit40_dochod_razem, -335 },
                   { kom_pit40_podst_obl_podatku, 0 }, { kom_pit40_obl_podatek, 0 }, { kom_pit40_podatek_nalezny, 0 } } },
        // Every row into the totals: revenues 29 + 33 + 35 + 38 + 41 + 44 + 48
        // + 51 + 53 = 1000 + 200 + 30 + 4000 + 5 + 600 + 700 + 300 + 1000 = 7835;
        // costs 30 + 34 + 45 + 52 + 54 = 100 + 20 + 60 + 350 + 200 = 730; income
        // 7105. Rights 700 + 300 - 350 = 650; other sources 1000 - 200 = 800;
        // the second employment line stays out of the first row: 1000 - 100.
        TaxCase{ "every row into the totals",
                 { { kom_pit40_przy_praca1, 1000 }, { kom_pit40_koszt_praca1, 100 }, { kom_pit40_przy_praca2, 200 },
                   { kom_pit40_koszt_praca2, 20 }, { kom_pit40_przy_czlonkostwo, 30 }, { kom_pit40_przy_emerytury, 4000 },
                   { kom_pit40_przy_skazani, 5 }, { kom_pit40_przy_dzialalnosc, 600 }, { kom_pit40_koszt_dzialalnosc, 60 },
                   { kom_pit40_przy_prawa, 700 }, { kom_pit40_przy_prawa2, 300 }, { kom_pit40_koszt_prawa, 350 },
                   { kom_pit40_przy_inne, 1000 }, { kom_pit40_koszt_inne, 200 }, { kom_pit40_zaliczka_praca, 1 },
                   { kom_pit40_zaliczka_czlonkostwo, 2 }, { kom_pit40_zaliczka_emerytury, 3 },
                   { kom_pit40_zaliczka_skazani, 4 }, { kom_pit40_zaliczka_dzialalnosc, 5 },
                   { kom_pit40_zaliczka_prawa, 6 }, { kom_pit40_zaliczka_inne, 7 } },
                 { { kom_pit40_dochod_praca, 900 }, { kom_pit40_dochod_czlonkostwo, 30 },
                   { kom_pit40_dochod_emerytury, 4000 }, { kom_pit40_dochod_skazani, 5 },
                   { kom_pit40_dochod_dzialalnosc, 540 }, { kom_pit40_dochod_prawa, 650 },
                   { kom_pit40_dochod_inne, 800 }, { kom_pit40_przy_razem, 7835 }, { kom_pit40_koszt_razem, 730 },
                   { kom_pit40_dochod_razem, 7105 }, { kom_pit40_zaliczka_razem, 28 } } }));

// ---------------------------------------------------------------- monthly tables

double yearTotal(TQvrReport& r, const QString& stem)
{
    // Adds the twelve monthly cells stem01 to stem12. The month number is padded to two digits, so
    // month 3 reads stem plus "03".
    double total = 0;
    for (int m = 1; m <= 12; ++m)
        total += val(r, stem + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    return total;
}

// Builds a month's cell name the same way, for example month("kom_pit4r_wplata_", 12) gives
// "kom_pit4r_wplata_12".
QString month(const QString& stem, int m) { return stem + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); }

TEST(Pit4R, MonthlySumsAndTheYear)
{
    EmployerSet s;
    // A fresh PIT-4R; only the months typed below hold amounts.
    TQvrReport& pit = s.add(FormKind::PIT4R);
    TypeAmounts(pit, {
                         // January: 1200 + 300 = 1500 due; + 20 + 30 collected, + 100 from
                         // the previous year, - 50 limited, - 200 overpaid = 1400 to the
                         // office; less the payer's 4 = 1396 paid.
                         { P4R::kom_pit4r_nal_zal_art31_kwota_01, 1200 }, { P4R::kom_pit4r_nal_zal_art33_01, 300 },
                         { P4R::kom_pit4r_zal_pobr_art13_01, 20 }, { P4R::kom_pit4r_zal_pobr_inne_01, 30 },
                         { P4R::kom_pit4r_zal_poprz_rok_01, 100 }, { P4R::kom_pit4r_zal_ogran_01, 50 },
                         { P4R::kom_pit4r_nadplata_01, 200 }, { P4R::kom_pit4r_nagroda_01, 4 },
                         // April, the last month with a previous-year amount: 1000 + 250.
                         { P4R::kom_pit4r_nal_zal_art31_kwota_04, 1000 }, { P4R::kom_pit4r_zal_poprz_rok_04, 250 },
                         // May: 1000 - 1500 overpaid is below 0: nothing to the office,
                         // nothing paid though the payer keeps nothing.
                         { P4R::kom_pit4r_nal_zal_art31_kwota_05, 1000 }, { P4R::kom_pit4r_nadplata_05, 1500 },
                         // June: the payer's 900 is above the 800 due: nothing paid.
                         { P4R::kom_pit4r_nal_zal_art31_kwota_06, 800 }, { P4R::kom_pit4r_nagroda_06, 900 },
                         // December: 150 from the month before + 2000 - 100 to PFRON =
                         // 2050; less the payer's 6 = 2044.
                         { P4R::kom_pit4r_nal_zal_art31_kwota_12, 2000 }, { P4R::kom_pit4r_zal_poprz_mies_12, 150 },
                         { P4R::kom_pit4r_pod_pfron_12, 100 }, { P4R::kom_pit4r_nagroda_12, 6 },
                     });
    // The three columns for each month. Months with nothing typed are expected to be 0, and June
    // shows a sum reaching the office while nothing is paid.
    const struct {
        int month;
        double sum, toOffice, paid;
    } months[] = { { 1, 1500, 1400, 1396 }, { 2, 0, 0, 0 },    { 3, 0, 0, 0 },          { 4, 1000, 1250, 1250 },
                   { 5, 1000, 0, 0 },       { 6, 800, 800, 0 }, { 7, 0, 0, 0 },         { 8, 0, 0, 0 },
                   { 9, 0, 0, 0 },          { 10, 0, 0, 0 },    { 11, 0, 0, 0 },        { 12, 2000, 2050, 2044 } };
    for (const auto& m : months) {
        SCOPED_TRACE(m.month);
        // The month's due sum: the art. 31 and art. 33 amounts only, without the collected,
        // carried-over or overpaid amounts.
        EXPECT_NEAR(val(pit, month(QStringLiteral("kom_pit4r_suma_zal_"), m.month)), m.sum, 1e-9);
        // The sum adjusted for the collected, previous-year, limited, overpaid, previous-month and
        // PFRON amounts. In May it is held at 0.
        EXPECT_NEAR(val(pit, month(QStringLiteral("kom_pit4r_pod_do_urzedu_"), m.month)), m.toOffice, 1e-9);
        // The amount to the office less the payer's share. It is 0 when the share exceeds the
        // amount, as in June.
        EXPECT_NEAR(val(pit, month(QStringLiteral("kom_pit4r_wplata_"), m.month)), m.paid, 1e-9);
    }
    // The year: 1500 + 1000 + 1000 + 800 + 2000 = 6300 due, 1400 + 1250 + 800 +
    // 2050 = 5500 to the office, 1396 + 1250 + 2044 = 4690 paid.
    EXPECT_NEAR(yearTotal(pit, QStringLiteral("kom_pit4r_suma_zal_")), 6300, 1e-9);
    EXPECT_NEAR(yearTotal(pit, QStringLiteral("kom_pit4r_pod_do_urzedu_")), 5500, 1e-9);
    EXPECT_NEAR(yearTotal(pit, QStringLiteral("kom_pit4r_wplata_")), 4690, 1e-9);
}

TEST(Pit8AR, MonthlySumsAndTheYear)
{
    EmployerSet s;
    // A fresh PIT-8AR; unlike PIT-4R, its payment may go below zero.
    TQvrReport& pit = s.add(FormKind::PIT8AR);
    // March: 500 + 1900 + 10 = 2410, less the payer's 3 = 2407. July: the
    // payer's 150 is above the 100 collected: a payment of -50.
    TypeAmounts(pit, { { P8::kom_pit8ar_pod_wygrane_03, 500 }, { P8::kom_pit8ar_dywidendy_03, 1900 },
                       { P8::kom_pit8ar_pod_inne_03, 10 }, { P8::kom_pit8ar_nagroda_03, 3 },
                       { P8::kom_pit8ar_pod_emeryt_07, 100 }, { P8::kom_pit8ar_nagroda_07, 150 } });
    // November: the fourteen rows hold 1 to 14: 105.
    const cells::TCellName november[14] = {
        P8::kom_pit8ar_pod_wygrane_11,     P8::kom_pit8ar_pod_emeryt_11,       P8::kom_pit8ar_pod_mundur_11,
        P8::kom_pit8ar_pod_odszkod_11,     P8::kom_pit8ar_indywidualne_konto_11, P8::kom_pit8ar_pod_zagran_11,
        P8::kom_pit8ar_pod_ods_pozyczka_11, P8::kom_pit8ar_pod_ods_rachunek_11, P8::kom_pit8ar_dywidendy_11,
        P8::kom_pit8ar_pod_fundusze_11,    P8::kom_pit8ar_pod_smierc_11,       P8::kom_pit8ar_pod_akcje_11,
        P8::kom_pit8ar_pod_zbycie_akcji_11, P8::kom_pit8ar_pod_inne_11,
    };
    // Row r gets r + 1, so November's sum is 1 + 2 + ... + 14 = 14 * 15 / 2 = 105.
    for (int row = 0; row < 14; ++row)
        TypeAmount(pit, november[row], row + 1);

    EXPECT_NEAR(val(pit, P8::kom_pit8ar_pod_suma_03), 2410, 1e-9);
    EXPECT_NEAR(val(pit, P8::kom_pit8ar_wplata_03), 2407, 1e-9);
    EXPECT_NEAR(val(pit, P8::kom_pit8ar_pod_suma_07), 100, 1e-9);
    EXPECT_NEAR(val(pit, P8::kom_pit8ar_wplata_07), -50, 1e-9);
    // With no payer's share typed in November, the payment equals the sum.
    EXPECT_NEAR(val(pit, P8::kom_pit8ar_pod_suma_11), 105, 1e-9);
    EXPECT_NEAR(val(pit, P8::kom_pit8ar_wplata_11), 105, 1e-9);
    // The year: 2410 + 100 + 105 = 2615 collected, 2407 - 50 + 105 = 2462 paid.
    EXPECT_NEAR(yearTotal(pit, QStringLiteral("kom_pit8ar_pod_suma_")), 2615, 1e-9);
    EXPECT_NEAR(yearTotal(pit, QStringLiteral("kom_pit8ar_wplata_")), 2462, 1e-9);

    // One more amount in September moves September alone.
    std::vector<double> sums, paid;
    // Snapshots both columns before the extra amount, to compare every month afterwards.
    for (int m = 1; m <= 12; ++m) {
        sums.push_back(val(pit, month(QStringLiteral("kom_pit8ar_pod_suma_"), m)));
        paid.push_back(val(pit, month(QStringLiteral("kom_pit8ar_wplata_"), m)));
    }
    // Typing into a single September row must change September's sum and payment by 77 and leave
    // the other eleven months as they were.
    TypeAmount(pit, P8::kom_pit8ar_pod_zbycie_akcji_09, 77);
    for (int m = 1; m <= 12; ++m) {
        const double moved = m == 9 ? 77 : 0;
        // Month m is stored at index m - 1 of the snapshot.
        EXPECT_NEAR(val(pit, month(QStringLiteral("kom_pit8ar_pod_suma_"), m)), sums[size_t(m - 1)] + moved, 1e-9) << m;
        EXPECT_NEAR(val(pit, month(QStringLiteral("kom_pit8ar_wplata_"), m)), paid[size_t(m - 1)] + moved, 1e-9) << m;
    }
}

} // namespace
