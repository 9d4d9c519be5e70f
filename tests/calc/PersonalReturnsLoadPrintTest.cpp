// Loading PIT-36L, PIT-38 and PIT-39 from the set (the person's own
// identification, one-time initial values, 1 % cells) and preparing their
// print copies.
#include "Cells_PIT36L.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITDS.h"
#include "PersonalReturns.h"
#include "QvrCalcDataBaza_U.h"

#include <gtest/gtest.h>

using namespace zen::test;

namespace {

namespace L = cells::PIT36L;
namespace E = cells::PIT38;
namespace N = cells::PIT39;

// The cells the three returns share by meaning.
struct ReturnCells {
    // Selects the template that AddReturn builds and the name that nameOf prints when a check
    // fails.
    TFormKind kind;
    // Cell names with the same meaning on each return, so every test loops over all three forms.
    // The purpose cell is ticked on a new form, and ticking the correction cell blanks the 1 %
    // part on the print copy.
    QString identifier, surname, birthDate, other, purpose, correction, krs, onePercent, goal, consent, year;
};

// Rows follow the field order of ReturnCells. PIT-36L's identifier takes a NIP only, while PIT-38
// and PIT-39 name NIP or PESEL in their cells, which the identification test branches on.
const ReturnCells kReturns[] = {
    { FormKind::PIT36L, L::kom_pit36L_NIP_podatnik, L::kom_pit36L_nazwisko_podatnik, L::kom_pit36L_data_ur_podatnik,
      L::kom_pit36L_inne, L::kom_pit36L_cel_1, L::kom_pit36L_cel_2, L::kom_pit36L_krs, L::kom_pit36L_jeden_procent,
      L::kom_pit36L_cel, L::cb_pit36L_zgoda, L::kom_pit36L_rok },
    { FormKind::PIT38, E::kom_pit38_NIP_PESEL_podatnik, E::kom_pit38_nazwisko_podatnik, E::kom_pit38_data_ur_podatnik,
      E::kom_pit38_inne, E::kom_pit38_cel1, E::kom_pit38_cel2, E::kom_pit38_krs, E::kom_pit38_jeden_procent,
      E::kom_pit38_cel, E::cb_pit38_zgoda, E::kom_pit38_rok },
    { FormKind::PIT39, N::kom_pit39_NIP_PESEL_podatnik, N::kom_pit39_nazwisko_podatnik, N::kom_pit39_data_ur_podatnik,
      N::kom_pit39_inne, N::kom_pit39_cel_1, N::kom_pit39_cel_2, N::kom_pit39_krs, N::kom_pit39_jeden_procent,
      N::kom_pit39_cel_szczegolowy, N::cb_pit39_zgoda, N::kom_pit39_rok },
};

// Used only in failure messages, so a mismatch names the form it came from.
std::string nameOf(const ReturnCells& r) { return FormDisplayNames[r.kind].toStdString(); }

// Fills the set's global node, which the forms read when loaded. Keys starting "pod_" belong to
// person 1 and "mal_" to person 2, the same prefixes PhoneAndMail picks by person.
void setPeople(CalcSet& set)
{
    TKreatorDaneNode& g = *set.store.GetGlobalNode();
    // Eleven characters, so PIT-36L, which takes a ten-character NIP only, leaves person 1's
    // identifier empty.
    g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
    g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("Kraków"));
    // Ten characters, so PIT-36L of person 2 takes it as a NIP.
    g.SetString(QStringLiteral("mal_PESEL_NIP"), QStringLiteral("6792012345"));
    g.SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
    g.SetDate(QStringLiteral("mal_dataur"), QDate(1982, 3, 4));
    g.SetString(QStringLiteral("mal_miejscowosc"), QStringLiteral("Tarnów"));
    g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("Pierwszy Urząd Skarbowy Kraków"));
}

// Each person's own form reads that person's keys into its "_podatnik"
// cells; the identifier caption speaks of the taxpayer on both. PIT-36L
// takes a NIP (ten characters) only.
TEST(PersonalReturnLoad, EachPersonsOwnIdentification)
{
    // A fresh set per form, so forms added for an earlier kind cannot affect the next.
    for (const ReturnCells& r : kReturns) {
        CalcSet set;
        setPeople(set);
        // The last argument is the person: 1 reads the "pod_" keys, 2 the "mal_" keys.
        TQvrReport& own = AddReturn(set, r.kind, 1);
        TQvrReport& spouses = AddReturn(set, r.kind, 2);
        // The tax year of a loaded form; the print test shows a copy printing a different year
        // while the form keeps this one.
        EXPECT_EQ(own.FindCell(r.year)->GetValueAsInteger(), 2017) << nameOf(r);
        EXPECT_EQ(Text(own, r.surname), QStringLiteral("Kowalski")) << nameOf(r);
        EXPECT_EQ(Text(spouses, r.surname), QStringLiteral("Kowalska")) << nameOf(r);
        // The date cell holds a serial number, so the expected date is converted the same way.
        EXPECT_EQ(spouses.FindCell(r.birthDate)->GetValueAsDate(), DateToSerial(QDate(1982, 3, 4))) << nameOf(r);
        if (r.kind == FormKind::PIT36L) {
            EXPECT_EQ(Text(own, r.identifier), QString()) << "a PESEL is no NIP";
            EXPECT_EQ(Text(spouses, r.identifier), QStringLiteral("6792012345"));
            EXPECT_EQ(spouses.FindCell(r.identifier)->CellText, QStringLiteral("Identyfikator podatkowy NIP podatnika"));
        } else {
            EXPECT_EQ(Text(own, r.identifier), QStringLiteral("80010112345")) << nameOf(r);
            EXPECT_TRUE(own.FindCell(r.identifier)->CellText.startsWith(QStringLiteral("</sS>Identyfikator podatkowy NIP</s>")))
                << nameOf(r);
            EXPECT_EQ(spouses.FindCell(r.identifier)->CellText,
                      QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) podatnika"))
                << nameOf(r);
        }
    }
    // One set holding two returns of different persons checks that the city follows the person:
    // PIT-38 of person 2 reads mal_miejscowosc, PIT-39 of person 1 reads pod_miejscowosc.
    CalcSet set;
    setPeople(set);
    EXPECT_EQ(Text(AddReturn(set, FormKind::PIT38, 2), E::kom_pit38_miasto_podatnik), QStringLiteral("Tarnów"));
    EXPECT_EQ(Text(AddReturn(set, FormKind::PIT39, 1), N::kom_pit39_miasto_podatnik), QStringLiteral("Kraków"));
}

// The contact line from the person's own flag, phone and mail; a spouse's
// form without the flag loses what it had.
TEST(PersonalReturnLoad, PhoneAndMail)
{
    // The person picks the key prefix; the flag goes into the "czy_telefon_email" key.
    struct Case {
        std::uint8_t person;
        int flag;
        const char* phone;
        const char* mail;
        const char* expected;
    };
    // Traced: flag 1 joins phone and mail with ", " and drops an empty one, so a phone alone gives
    // "600100200". Flag 0 keeps the stored text for person 1 but empties it for person 2. Flag 2
    // keeps it.
    const Case cases[] = {
        { 1, 1, "600100200", "jan@example.pl", "600100200, jan@example.pl" },
        { 2, 1, "600100200", "", "600100200" },
        { 2, 1, "", "ewa@example.pl", "ewa@example.pl" },
        { 1, 0, "600100200", "jan@example.pl", "stored text" },
        { 2, 0, "600100200", "ewa@example.pl", "" },
        { 2, 2, "600100200", "ewa@example.pl", "stored text" },
    };
    for (const ReturnCells& r : kReturns) {
        for (const Case& c : cases) {
            CalcSet set;
            const QString who = c.person == 1 ? QStringLiteral("pod_") : QStringLiteral("mal_");
            TKreatorDaneNode& g = *set.store.GetGlobalNode();
            g.SetInt(who + QStringLiteral("czy_telefon_email"), c.flag);
            g.SetString(who + QStringLiteral("telefon"), QLatin1String(c.phone));
            g.SetString(who + QStringLiteral("email"), QLatin1String(c.mail));
            // Only added here; LoadData runs after the stored text is in place.
            const int index = set.store.Forms().AddForm(r.kind, c.person, nullptr);
            ASSERT_GE(index, 0);
            TQvrReport& form = *set.store.Forms().GetForm(index);
            // Seeds the form's saved node as an earlier save would, so each case shows whether
            // loading keeps or replaces that text.
            set.store.GetStepNode(TQvrCalcDataBaza::GetFormKey(form, false))->SetString(r.other, QStringLiteral("stored text"));
            form.LoadData();
            EXPECT_EQ(Text(form, r.other), QLatin1String(c.expected))
                << nameOf(r) << " person " << int(c.person) << " flag " << c.flag;
        }
    }
}

// A new form of the active declarations gets its purpose and the 1 %
// defaults once, stored at once; a mass import ticks the purpose too.
TEST(PersonalReturnLoad, InitialValuesOncePerForm)
{
    // Both import modes per form, each in a new set, so the record of initialised forms starts
    // empty.
    for (const ReturnCells& r : kReturns) {
        for (const bool massImport : { false, true }) {
            CalcSet set;
            set.store.MassImport = massImport;
            // These options hold the defaults. The goal is the phrase and the goal joined by a
            // space: "Dla" and "leczenie" give "Dla leczenie".
            set.options.oppNrKRS = QStringLiteral("0000270809");
            set.options.oppCzyZgoda = true;
            set.options.oppCel = QStringLiteral("leczenie");
            set.options.oppCelFraza = QStringLiteral("Dla");
            TQvrReport& form = AddReturn(set, r.kind, 2);
            EXPECT_TRUE(Ticked(form, r.purpose)) << nameOf(r);
            EXPECT_EQ(Text(form, r.krs), QStringLiteral("0000270809")) << nameOf(r);
            EXPECT_TRUE(Ticked(form, r.consent)) << nameOf(r);
            EXPECT_EQ(Text(form, r.goal), QStringLiteral("Dla leczenie")) << nameOf(r);
            // With these options the KRS cell becomes a constant. The print test sets oppRodzajKRS
            // to "wiele" before typing a KRS.
            EXPECT_EQ(form.FindCell(r.krs)->CellType, etConst) << "one organisation for all";
            // The record key is the kind's number followed by "20" for this person-2 form; the
            // wizard test expects "10" for person 1.
            EXPECT_TRUE(set.openSet.InitialisedForms.contains(QString::number(r.kind) + QStringLiteral("20")));
            // The defaults reach the saved node on the first load, with no SaveData call.
            EXPECT_EQ(set.store.GetStepNode(TQvrCalcDataBaza::GetFormKey(form, false))->GetString(r.krs),
                      QStringLiteral("0000270809"))
                << "stored at once";

            // Loaded again in the same set: what the user changed stays.
            form.FindCell(r.purpose)->SetValueAsBoolean(false);
            form.FindCell(r.goal)->SetValueAsString(QStringLiteral("własny"));
            form.SaveData();
            form.LoadData();
            EXPECT_FALSE(Ticked(form, r.purpose)) << nameOf(r);
            EXPECT_EQ(Text(form, r.goal), QStringLiteral("własny")) << nameOf(r);
        }
    }
}

// The wizard gets no initial values, but the form is recorded all the same.
TEST(PersonalReturnLoad, WizardGetsNoInitialValues)
{
    for (const ReturnCells& r : kReturns) {
        // A set started in wizard mode. The KRS option is set so that its absence on the form
        // proves the defaults were skipped.
        CalcSet set(SetStart { .method = TFillMethod::Wizard });
        set.options.oppNrKRS = QStringLiteral("0000270809");
        TQvrReport& form = AddReturn(set, r.kind, 1);
        EXPECT_FALSE(Ticked(form, r.purpose)) << nameOf(r);
        EXPECT_EQ(Text(form, r.krs), QString()) << nameOf(r);
        // Recorded even though no values were given.
        EXPECT_TRUE(set.openSet.InitialisedForms.contains(QString::number(r.kind) + QStringLiteral("10")));
    }
}

// The pre-filled capital gains go into the PIT-38 of either person from the
// taxpayer's keys, and only for a pre-filled PIT-38.
TEST(PersonalReturnLoad, PrefilledCapitalGains)
{
    // "PIT-37" is a pre-filled kind other than PIT-38; with it the capital-gains cells stay 0.
    for (const char* kind : { "PIT-38", "PIT-37" }) {
        for (const std::uint8_t person : { 1, 2 }) {
            CalcSet set;
            TKreatorDaneNode& g = *set.store.GetGlobalNode();
            g.SetBool(QStringLiteral("pfr_CzyPodatnik"), true);
            g.SetString(QStringLiteral("rodzaj_pfr"), QLatin1String(kind));
            // Keys p_20 to p_23 get 1000 * (p - 19), which is 1,000, 2,000, 3,000 and 4,000. These
            // land in the four cells checked below, in that order.
            for (int p = 20; p <= 23; ++p)
                g.SetFloat(QStringLiteral("pfr_pod_p_%1").arg(p), 1000.0 * (p - 19));
            // Both persons read the "pfr_pod_" keys; no spouse keys are set.
            TQvrReport& form = AddReturn(set, FormKind::PIT38, person);
            const bool prefilled = QLatin1String(kind) == QLatin1String("PIT-38");
            EXPECT_EQ(Value(form, E::kom_pit38_przy_pit8c), prefilled ? 1000 : 0) << kind << " " << int(person);
            EXPECT_EQ(Value(form, E::kom_pit38_koszt_pit8c), prefilled ? 2000 : 0);
            EXPECT_EQ(Value(form, E::kom_pit38_przy_inne), prefilled ? 3000 : 0);
            EXPECT_EQ(Value(form, E::kom_pit38_koszt_inne), prefilled ? 4000 : 0);
        }
    }
}

// The agricultural revenue and costs follow the PIT/DS annexes of the
// form's own person only.
TEST(PersonalReturnLoad, AgriculturalCellsFollowTheOwnPitDs)
{
    CalcSet set;
    // Person 2's PIT-36L: with no PIT/DS its agricultural revenue cell is typed in.
    TQvrReport& form = AddReturn(set, FormKind::PIT36L, 2);
    EXPECT_EQ(form.FindCell(L::kom_pit36L_doch_przych_rolna)->CellType, etEditable);
    // A PIT/DS of person 1 attached to person 2's form. LoadData re-evaluates the cell type after
    // each annex.
    AddAnnexTo(set, form, FormKind::PITDS, 1);
    form.LoadData();
    EXPECT_EQ(form.FindCell(L::kom_pit36L_doch_przych_rolna)->CellType, etEditable) << "the other person's annex";
    AddAnnexTo(set, form, FormKind::PITDS, 2);
    form.LoadData();
    // Only a PIT/DS of the form's own person turns both the revenue and the costs into calculated
    // cells.
    EXPECT_EQ(form.FindCell(L::kom_pit36L_doch_przych_rolna)->CellType, etCalculated);
    EXPECT_EQ(form.FindCell(L::kom_pit36L_doch_koszt_rolna)->CellType, etCalculated);
}

// Printing a correction drops the 1 % request from the print copy, and the
// saved choice of the current year prints the year after the tax year; the
// form in the set keeps what the user entered.
TEST(PersonalReturnPrint, CorrectionAndYearOnTheCopyOnly)
{
    for (const ReturnCells& r : kReturns) {
        CalcSet set;
        // With "wiele" the KRS is typed rather than fixed. The saved-current-year option moves the
        // printed year from 2017 to 2018.
        set.options.oppRodzajKRS = QStringLiteral("wiele");
        set.options.stosujObecnyRokZapisany = true;
        TQvrReport& form = AddReturn(set, r.kind, 1);
        TypeText(form, r.krs, QStringLiteral("0000270809"));
        TypeText(form, r.goal, QStringLiteral("leczenie"));
        TypeTick(form, r.consent);
        // Marks the return as a correction, which drops the 1 % request from the copy.
        TypeTick(form, r.correction);
        // A separate report. DoPrint changes only this copy, which the checks against the form
        // below confirm.
        auto copy = PrintCopy(form);
        copy->DoPrint();
        EXPECT_EQ(copy->FindCell(r.year)->GetValueAsInteger(), 2018) << nameOf(r);
        EXPECT_EQ(Text(*copy, r.krs), QString()) << nameOf(r);
        EXPECT_EQ(Text(*copy, r.goal), QString()) << nameOf(r);
        EXPECT_FALSE(Ticked(*copy, r.consent)) << nameOf(r);
        EXPECT_EQ(Value(*copy, r.onePercent), 0) << nameOf(r);
        EXPECT_EQ(form.FindCell(r.year)->GetValueAsInteger(), 2017) << nameOf(r);
        EXPECT_EQ(Text(form, r.krs), QStringLiteral("0000270809")) << nameOf(r);
        EXPECT_TRUE(Ticked(form, r.consent)) << nameOf(r);
    }
}

} // namespace
