// Loading a PIT-37 from the set (header, one-time initial values, 1 % cells)
// and preparing its print copy.
#include "CalcHost_U.h"
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT37;

namespace {

// The pointer returned by FindCell is used without a null check, so every cell name passed to
// these helpers must exist in the form.
QString text(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsString(); }
bool ticked(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsBoolean(); }

// The year cell is expected to hold 2017 although the test sets no year anywhere, so that value
// comes from the set's defaults.
TEST(Pit37Load, HeaderFromTheSet)
{
    CalcSet set;
    TKreatorDaneNode& g = *set.store.GetGlobalNode();
    // With its padding the identifier is 13 characters long. Only after trimming does it have the
    // 11 that the struck-out NIP caption below depends on.
    g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral(" 85010112345 "));
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("Kraków"));
    g.SetDate(QStringLiteral("pod_dataur"), QDate(1985, 1, 1));
    g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("Urząd Skarbowy Kraków-Podgórze"));
    // All global values are written before addPit37, because the header cells are filled from the
    // set when the form is added.
    TQvrReport& pit = set.addPit37();
    EXPECT_EQ(pit.FindCell(kom_pit37_rok)->GetValueAsInteger(), 2017);
    EXPECT_EQ(text(pit, kom_pit37_nazwisko_podatnik), QStringLiteral("Kowalski"));
    EXPECT_EQ(text(pit, kom_pit37_miasto_podatnik), QStringLiteral("Kraków"));
    EXPECT_EQ(text(pit, kom_pit37_urzad), QStringLiteral("Urząd Skarbowy Kraków-Podgórze"));
    // GetValueAsDate returns a serial number, so the expected date is converted with DateToSerial
    // rather than compared as a QDate.
    EXPECT_EQ(pit.FindCell(kom_pit37_data_ur_podatnik)->GetValueAsDate(), DateToSerial(QDate(1985, 1, 1)));
    // A PESEL (11 characters after trimming): the NIP words are struck out.
    EXPECT_TRUE(pit.FindCell(kom_pit37_NIP_PESEL_podatnik)->CellText.startsWith(QStringLiteral("</sS>Identyfikator podatkowy NIP</s>")));
    // No spouse identifier: the template's caption stays.
    const QString spouseCaption = pit.FindCell(kom_pit37_NIP_PESEL_malzonek)->CellText;
    // The spouse's identifier was never set, so no strike-out tag may appear anywhere in that
    // caption.
    EXPECT_FALSE(spouseCaption.contains(QStringLiteral("</sS>")));
}

// Phone and mail are joined with ", " only when the flag is 1. A missing part drops the separator,
// so only the phone or only the mail is left. With flag 0 or 2 the text already stored for the
// cell is kept.
TEST(Pit37Load, PhoneAndMail)
{
    struct Case { int flag; const char* phone; const char* mail; const char* expected; };
    const Case cases[] = {
        { 1, "600100200", "jan@example.pl", "600100200, jan@example.pl" },
        { 1, "600100200", "", "600100200" },
        { 1, "", "jan@example.pl", "jan@example.pl" },
        { 0, "600100200", "jan@example.pl", "stored text" },
        { 2, "600100200", "jan@example.pl", "stored text" },
    };
    for (const Case& c : cases) {
        CalcSet set;
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        g.SetInt(QStringLiteral("pod_czy_telefon_email"), c.flag);
        g.SetString(QStringLiteral("pod_telefon"), QLatin1String(c.phone));
        g.SetString(QStringLiteral("pod_email"), QLatin1String(c.mail));
        // Writing kom_pit37_inne into the form's step node before the form is added gives the load
        // an earlier saved value to keep or overwrite.
        set.store.GetStepNode(QStringLiteral("PIT_37_1_0"))->SetString(kom_pit37_inne, QStringLiteral("stored text"));
        TQvrReport& pit = set.addPit37();
        // The streamed flag, phone and mail label which row failed.
        EXPECT_EQ(text(pit, kom_pit37_inne), QLatin1String(c.expected)) << c.flag << " " << c.phone << " " << c.mail;
    }
}

// The KRS cell stands fixed only for an installation that names its one
// organisation; without one the user types the organisation's number.
TEST(Pit37Load, TheOrganisationNumberIsFixedOnlyWhenTheInstallationNamesOne)
{
    struct Case {
        const char* kind;
        const char* krs;
        bool editableOption;
        TQvrCellType type;
    };
    // Only the first row gives etConst, where the kind is "jedna", the number is not blank and the
    // editable option is off. A number of two spaces counts as blank. Either the editable option
    // or the kind "wiele" is enough on its own to keep the cell editable.
    const Case cases[] = {
        {"jedna", "0000270809", false, etConst},
        {"jedna", "", false, etEditable},
        {"jedna", "  ", false, etEditable},
        {"jedna", "0000270809", true, etEditable},
        {"wiele", "0000270809", false, etEditable},
    };
    // A fresh CalcSet for each row keeps one row's options out of the next.
    for (const Case& c : cases) {
        CalcSet set;
        set.options.oppRodzajKRS = QString::fromLatin1(c.kind);
        set.options.oppNrKRS = QString::fromLatin1(c.krs);
        set.options.oppCzyKRSEdytowalnyWracajacyResztaUkryta = c.editableOption;
        TQvrReport& pit = set.addPit37();
        EXPECT_EQ(pit.FindCell(kom_pit37_krs)->GetCellType(), c.type) << c.kind << " '" << c.krs << "'";
    }
}

// With the default fill method the options tick cel_1, copy the KRS number and consent, and build
// the goal text. The form is then recorded under "310" in InitialisedForms.
TEST(Pit37Load, InitialValuesOncePerForm)
{
    CalcSet set;
    set.options.oppNrKRS = QStringLiteral("0000270809");
    set.options.oppCzyZgoda = true;
    set.options.oppCel = QStringLiteral("leczenie");
    set.options.oppCelFraza = QStringLiteral("Dla");
    // With malzonek_wybr set, the expected ticks are sposob_2 on and sposob_1 off.
    set.store.GetGlobalNode()->SetBool(QStringLiteral("malzonek_wybr"), true);
    TQvrReport& pit = set.addPit37();
    EXPECT_TRUE(ticked(pit, kom_pit37_cel_1));
    EXPECT_TRUE(ticked(pit, kom_pit37_sposob_2));
    EXPECT_FALSE(ticked(pit, kom_pit37_sposob_1));
    EXPECT_EQ(text(pit, kom_pit37_krs), QStringLiteral("0000270809"));
    EXPECT_TRUE(ticked(pit, cb_pit37_zgoda));
    // The goal cell is the phrase, one space, then the goal: "Dla" + " " + "leczenie".
    EXPECT_EQ(text(pit, kom_pit37_cel), QStringLiteral("Dla leczenie"));
    EXPECT_TRUE(set.openSet.InitialisedForms.contains(QStringLiteral("310")));
    // Stored at once, even the KRS cell that the options make constant.
    TKreatorDaneNode* node = set.store.GetStepNode(QStringLiteral("PIT_37_1_0"));
    EXPECT_EQ(node->GetString(kom_pit37_krs), QStringLiteral("0000270809"));
    EXPECT_EQ(pit.FindCell(kom_pit37_krs)->GetCellType(), etConst);
    EXPECT_EQ(pit.FindCell(kom_pit37_cel)->GetCellType(), etEditable);

    // What the user changes afterwards survives the next load.
    pit.FindCell(cb_pit37_zgoda)->SetValueAsBoolean(false);
    pit.FindCell(kom_pit37_cel)->SetValueAsString(QStringLiteral("szkoła"));
    pit.SaveData();
    pit.LoadData();
    EXPECT_FALSE(ticked(pit, cb_pit37_zgoda));
    EXPECT_EQ(text(pit, kom_pit37_cel), QStringLiteral("szkoła"));
    // The KRS cell is constant yet still shows the stored number after the reload.
    EXPECT_EQ(text(pit, kom_pit37_krs), QStringLiteral("0000270809")) << "constant, loaded before it became so";
}

TEST(Pit37Load, PhraseBeforeEmptyGoal)
{
    CalcSet set;
    set.options.oppCelFraza = QStringLiteral("Dla");
    TQvrReport& pit = set.addPit37();
    // With oppCel unset the phrase and its space are still written, so the result is "Dla" + " " +
    // "" = "Dla ".
    EXPECT_EQ(text(pit, kom_pit37_cel), QStringLiteral("Dla "));
}

TEST(Pit37Load, WizardGetsNoInitialValuesButIsRecorded)
{
    // The Wizard fill method skips the initial values. The form is still recorded in
    // InitialisedForms and its step node is still created.
    CalcSet set({ .method = TFillMethod::Wizard });
    set.options.oppNrKRS = QStringLiteral("0000270809");
    TQvrReport& pit = set.addPit37();
    EXPECT_FALSE(ticked(pit, kom_pit37_cel_1));
    EXPECT_EQ(text(pit, kom_pit37_krs), QString());
    EXPECT_TRUE(set.openSet.InitialisedForms.contains(QStringLiteral("310")));
    EXPECT_TRUE(set.store.HasStepNode(QStringLiteral("PIT_37_1_0")));
}

TEST(Pit37Load, MassImportLeavesTheBoxes)
{
    CalcSet set;
    // Under MassImport the cel_1 and sposob_1 boxes stay unticked, while the KRS number and
    // consent still come from the options.
    set.store.MassImport = true;
    set.options.oppNrKRS = QStringLiteral("0000270809");
    set.options.oppCzyZgoda = true;
    TQvrReport& pit = set.addPit37();
    EXPECT_FALSE(ticked(pit, kom_pit37_cel_1));
    EXPECT_FALSE(ticked(pit, kom_pit37_sposob_1));
    EXPECT_EQ(text(pit, kom_pit37_krs), QStringLiteral("0000270809"));
    EXPECT_TRUE(ticked(pit, cb_pit37_zgoda));
}

TEST(Pit37Load, KrsChoiceOrder)
{
    // The rows trace the choice order. With rotation and defaultInstead the options number (…01)
    // wins. With rotation alone RotatedKrs (…02) wins. Without rotation, drawn gives NewSetKrs
    // (…03). With no flags the options number is used.
    struct Case { bool rotation, defaultInstead, drawn; const char* expected; };
    const Case cases[] = {
        { true, true, true, "0000000001" },
        { true, false, true, "0000000002" },
        { false, false, true, "0000000003" },
        { false, false, false, "0000000001" },
    };
    for (const Case& c : cases) {
        CalcSet set;
        set.options.oppNrKRS = QStringLiteral("0000000001");
        set.openSet.RotatedKrs = QStringLiteral("0000000002");
        set.openSet.NewSetKrs = QStringLiteral("0000000003");
        set.options.oppCzyMorowyWyborKRS = c.rotation;
        set.options.oppMorowyCzyDomyslnyNieNaLiscie = c.defaultInstead;
        set.options.oppCzyLosowyKRSInicjujacy = c.drawn;
        // Kind "wiele" keeps the cell editable in every row, whichever number is chosen.
        set.options.oppRodzajKRS = QStringLiteral("wiele");
        TQvrReport& pit = set.addPit37();
        EXPECT_EQ(text(pit, kom_pit37_krs), QLatin1String(c.expected));
        EXPECT_EQ(pit.FindCell(kom_pit37_krs)->GetCellType(), etEditable);
    }
}

TEST(Pit37Load, PrefilledReturn)
{
    CalcSet set;
    TKreatorDaneNode& g = *set.store.GetGlobalNode();
    // Pre-filled data are used only once pfr_CzyPodatnik is true and rodzaj_pfr names this form.
    // The pfr_pod_ amounts go to the taxpayer's cells and the pfr_mal_ amounts to the spouse's.
    g.SetBool(QStringLiteral("pfr_CzyPodatnik"), true);
    g.SetString(QStringLiteral("rodzaj_pfr"), QStringLiteral("PIT-37"));
    g.SetFloat(QStringLiteral("pfr_pod_p_37"), 52000.5);
    g.SetFloat(QStringLiteral("pfr_pod_p_118"), 12);
    g.SetFloat(QStringLiteral("pfr_mal_p_68"), 30000);
    g.SetFloat(QStringLiteral("pfr_mal_p_119"), 7);
    set.addPit37();
    EXPECT_EQ(set.pit37().FindCell(kom_pit37_doch_przych_praca)->GetRealAsFloat(), 52000.5);
    EXPECT_EQ(set.pit37().FindCell(kom_pit37_ub_zdr_wtym)->GetRealAsFloat(), 12);
    EXPECT_EQ(set.pit37().FindCell(kom_pit37_doch_przych_praca_malz)->GetRealAsFloat(), 30000);
    EXPECT_EQ(set.pit37().FindCell(kom_pit37_ub_zdr_wtym_malz)->GetRealAsFloat(), 7);
}

// The pre-filled data follow the mode of the wizard window that shows the set
// (active declarations); without such a window the set's own fill method
// stands in.
TEST(Pit37Load, PrefilledReturnFollowsTheWizardWindowsMode)
{
    // Only GetMode is overridden, so the store sees exactly the mode each row sets.
    struct Host : TWizardHostServices {
        TFillMethod mode = TFillMethod::None;
        TFillMethod GetMode() const override { return mode; }
    };
    struct Case {
        TFillMethod setMethod;
        std::optional<TFillMethod> hostMode; // none: no wizard window
        bool prefilled;
    };
    constexpr TFillMethod wizard = TFillMethod::Wizard;
    constexpr TFillMethod active = TFillMethod::ActiveDeclarations;
    // When a window is installed its mode decides, whatever the set's method: a Wizard set under
    // an ActiveDeclarations window is pre-filled, and the reverse is not.
    const Case cases[] = { { active, std::nullopt, true }, { wizard, std::nullopt, false }, { wizard, active, true },
                           { active, wizard, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.setMethod) << ", window "
                                        << (c.hostMode ? int(*c.hostMode) : -1));
        CalcSet set({ .method = c.setMethod });
        Host host;
        // With no hostMode no host is installed, and the set's own fill method decides.
        if (c.hostMode) {
            host.mode = *c.hostMode;
            set.store.SetWizardHost(&host);
        }
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        g.SetBool(QStringLiteral("pfr_CzyPodatnik"), true);
        g.SetString(QStringLiteral("rodzaj_pfr"), QStringLiteral("PIT-37"));
        g.SetFloat(QStringLiteral("pfr_pod_p_37"), 52000.5);
        set.addPit37();
        EXPECT_EQ(set.pit37().FindCell(kom_pit37_doch_przych_praca)->GetRealAsFloat(),
                  c.prefilled ? 52000.5 : 0);
    }
}

// The copy the print window prints: the filled form written out and read
// back, with the form's print operation.
std::unique_ptr<TQvrReport> printCopy(TQvrReport& form)
{
    // A separate report is built from the form's host, tag, person, name and saved script, so
    // printing can alter it while the form stays as it is.
    auto copy = std::make_unique<TQvrReport>();
    copy->Host = form.ReportHost();
    copy->Tag = form.Tag;
    copy->Person = form.Person;
    copy->ReportName = form.ReportName;
    copy->SetScript(form.SaveScript());
    // Copying OnPrint makes DoPrint on the copy run the form's own print operation.
    copy->OnPrint = form.OnPrint;
    return copy;
}

// Printing changes the printout only: the form in the set and its stored
// cells keep what the user entered.
TEST(Pit37Print, ChangesReachThePrintCopyOnly)
{
    CalcSet set;
    // The saved year choice makes the printout show 2018 while the form keeps 2017. Rotated KRS
    // choice gives the number its screen colour.
    set.options.stosujObecnyRokZapisany = true;
    set.options.oppCzyMorowyWyborKRS = true;
    TQvrReport& pit = set.addPit37();
    set.tickFilingMethod(1);
    TypeAmount(pit, kom_pit37_doch_przych_praca, 60000);
    TypeText(pit, kom_pit37_krs, QStringLiteral("0000270809"));
    TypeText(pit, kom_pit37_cel, QStringLiteral("leczenie"));
    pit.FindCell(cb_pit37_zgoda)->SetValueAsBoolean(true);
    pit.FindCell(kom_pit37_cel_1)->SetValueAsBoolean(false);
    TypeTick(pit, kom_pit37_cel_2);
    // The saved store text and the 1 % amount are taken before printing, so the checks at the end
    // can prove that printing left them unchanged.
    pit.SaveData();
    const QString stored = set.store.SaveToText();
    const double onePercent = set.val(kom_pit37_kwta_1_procent);
    // A zero amount would make the later equality check prove nothing, so the test stops here.
    ASSERT_GT(onePercent, 0);

    auto copy = printCopy(pit);
    // On the copy, printing clears the KRS number, the goal, the consent and the 1 % amount, and
    // sets the year to 2018.
    copy->DoPrint();
    EXPECT_EQ(copy->FindCell(kom_pit37_rok)->GetValueAsInteger(), 2018);
    EXPECT_EQ(text(*copy, kom_pit37_krs), QString());
    EXPECT_EQ(text(*copy, kom_pit37_cel), QString());
    EXPECT_FALSE(ticked(*copy, cb_pit37_zgoda));
    EXPECT_EQ(copy->FindCell(kom_pit37_kwta_1_procent)->GetValueAsFloat(), 0);
    // The rotated KRS number is blue on screen and printed in the default colour.
    EXPECT_EQ(pit.FindCell(kom_pit37_krs)->Frame.Color, TColor(0xFF0000));
    EXPECT_EQ(copy->FindCell(kom_pit37_krs)->Frame.Color, clBlack);

    // The form in the set still holds its year, its entries and its consent.
    EXPECT_EQ(pit.FindCell(kom_pit37_rok)->GetValueAsInteger(), 2017);
    EXPECT_EQ(text(pit, kom_pit37_krs), QStringLiteral("0000270809"));
    EXPECT_EQ(text(pit, kom_pit37_cel), QStringLiteral("leczenie"));
    EXPECT_TRUE(ticked(pit, cb_pit37_zgoda));
    EXPECT_EQ(set.val(kom_pit37_kwta_1_procent), onePercent);
    // Comparing the whole store text catches any stored cell that printing changed.
    EXPECT_EQ(set.store.SaveToText(), stored);
}

// The printed year is the user's saved choice (the year switch), whatever the
// installation's flag that only shows the switch.
TEST(Pit37Print, YearFollowsTheSavedChoiceNotTheInstallationFlag)
{
    struct Case {
        bool installationFlag;
        bool savedChoice;
        int printedYear;
    };
    // In all four rows the printed year is 2018 exactly when savedChoice is true; installationFlag
    // makes no difference.
    const Case cases[] = {{true, false, 2017}, {false, true, 2018}, {true, true, 2018}, {false, false, 2017}};
    for (const Case& c : cases) {
        CalcSet set;
        set.options.stosujObecnyRok = c.installationFlag;
        set.options.stosujObecnyRokZapisany = c.savedChoice;
        // A print copy is made straight after adding, with no user input, so only the two options
        // can affect the year.
        TQvrReport& pit = set.addPit37();
        auto copy = printCopy(pit);
        copy->DoPrint();
        EXPECT_EQ(copy->FindCell(kom_pit37_rok)->GetValueAsInteger(), c.printedYear)
            << c.installationFlag << " " << c.savedChoice;
    }
}

} // namespace
