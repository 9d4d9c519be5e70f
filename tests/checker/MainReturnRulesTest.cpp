// The rules of the PIT-36, PIT-36L, PIT-38, PIT-39 and PIT-28: a set that
// breaks a rule gives exactly its row (kind, caption, text, cell and mark);
// the correct set gives none; a realistic set of each return gives no error
// row, and with one typical mistake the row of that mistake.
#include "RuleSets.h"
#include "TestForms.h"

using namespace zen::test;

namespace {

// Holds no state. RunRuleCase builds the set for the parameter, applies the edit, runs the checker
// and checks the expected row.
class MainReturnRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MainReturnRule, BreakingSetGivesTheRow) { RunRuleCase(GetParam()); }

// Message texts shared by the cases of several forms. Each form keeps its own caption, but these
// texts are the same on every form.
const QString NoMethod = QStringLiteral("Nie wybrano sposobu opodatkowania");
const QString NoSpouseData = QStringLiteral(
    "Nie zdefiniowano danych małżonka. Wróć na krok \"Wybór podatnika\" lub wybierz inny sposób opodatkowania");
const QString SpouseAdded = QStringLiteral("Do rozliczenia dodałeś małżonka, nie możesz wybrać rozliczenia "
                                           "indywidualnego ani dla osób samotnie wychowujących dzieci");
const QString NoPurpose = QStringLiteral("Nie wybrano celu złożenia formularza");
const QString OrdZuText =
    QStringLiteral("Do deklaracji dołączony jest załącznik ORD-ZU. Jako cel złożenia należy wybrać korektę.");
const QString Advances = QStringLiteral("Proszę sprawdzić sumę wpłaconych zaliczek.");

// The argument is the position of the KRS field, not of the field the row marks. krsPurpose(325),
// for example, is expected under the caption "PIT-36 poz. 327", and the text then names field 325.
QString krsPurpose(int field)
{
    return QStringLiteral("W przypadku nie wypełnienia pola %1 (Numer KRS) pole należy pozostawić puste.").arg(field);
}
QString krsConsent(int field)
{
    return QStringLiteral("W przypadku nie wypełnienia pola %1 (Numer KRS) pole należy pozostawić nie zaznaczone.")
        .arg(field);
}

// Sets all four method boxes. Box m is ticked only when m equals chosen, and boxes[m - 1] maps m =
// 1..4 onto the array. chosen = 0 leaves every box unticked (P36NoMethod); chosen = 2 ticks only
// the second box (P36JointWithoutSpouse).
Edit methods(const cells::TCellName (&boxes)[4], int chosen)
{
    std::vector<Edit> edits;
    for (int m = 1; m <= 4; ++m)
        edits.push_back(box(boxes[m - 1], m == chosen));
    return all(edits);
}

// Unticks both purpose boxes, so the form has neither a filing nor a correction purpose.
Edit noPurpose(const QString& filing, const QString& correction)
{
    return all({ box(filing, false), box(correction, false) });
}

// An ORD-ZU under the form, the form not a correction.
Edit ordZuWithoutCorrection(const QString& filing, const QString& correction)
{
    // [=] copies both cell names into the lambda, because the lambda runs later, after the strings
    // passed here may be gone.
    return [=](TQvrReport& r) {
        // The ORD-ZU gets a non-empty text and is moved into the return's annexes. The filing box
        // is then ticked and the correction box unticked, so the OrdZuText row is expected on the
        // correction cell.
        auto ordZu = TemplateForm(FormKind::ORDZU);
        SetText(ordZu.get(), cells::ORDZU::kom_ordzu_tresc, QStringLiteral("Korekta przychodu."));
        r.Annexes()->Add(std::move(ordZu));
        CheckerSet::tick(r, filing);
        CheckerSet::tick(r, correction, false);
    };
}

namespace p36 = cells::PIT36;
// The array order follows sposob_1..sposob_4, so methods(Pit36Methods, m) ticks sposob_m.
constexpr cells::TCellName Pit36Methods[4] = { p36::kom_pit36_sposob_1, p36::kom_pit36_sposob_2, p36::kom_pit36_sposob_3,
                                               p36::kom_pit36_sposob_4 };

std::vector<RuleCase> pit36Cases()
{
    using namespace cells::PIT36;
    // K is the form under test. N, FormKind::None, is passed as each case's second kind, in the
    // same position where the tests below call CorrectSetOf with FormKind::None.
    const TFormKind K = FormKind::PIT36;
    const TFormKind N = FormKind::None;
    // The limit is 42764. P36AuthorsRights enters costs of 40000 + 2764.01 = 42764.01, one grosz
    // over, and expects the row on the first cost cell.
    const QString authors = QStringLiteral(
        "Kwota kosztów dotyczących praw autorskich jest limitowana i nie powinna przekroczyć kwoty 42764 zł");
    // The boolean is true in the cases whose set holds a spouse: the spouse's own fields,
    // P36IndividualWithSpouse and the spouse exemption and losses. The D cases fill spouse cells
    // with it false and expect SpouseOnlyText. The H cases append MKINFO as their row kind.
    return {
        // A. Taxation method
        { "P36NoMethod", K, N, false, methods(Pit36Methods, 0), "PIT-36 poz. 6", NoMethod, kom_pit36_sposob_1 },
        { "P36JointWithoutSpouse", K, N, false, methods(Pit36Methods, 2), "PIT-36 poz. 6", NoSpouseData,
          kom_pit36_sposob_1 },
        { "P36IndividualWithSpouse", K, N, true, methods(Pit36Methods, 1), "PIT-36 poz. 6", SpouseAdded,
          kom_pit36_sposob_1 },
        // B. Identification and address
        { "P36Identifier", K, N, false, blank(kom_pit36_NIP_PESEL_podatnik), "PIT-36 poz. 1", EmptyText,
          kom_pit36_NIP_PESEL_podatnik },
        { "P36TaxOffice", K, N, false, blank(kom_pit36_urzad), "PIT-36 poz. 9", EmptyText, kom_pit36_urzad },
        { "P36NoPurpose", K, N, false, noPurpose(kom_pit36_cel_1, kom_pit36_cel_2), "PIT-36 poz. 10", NoPurpose,
          kom_pit36_cel_1 },
        { "P36OrdZu", K, N, false, ordZuWithoutCorrection(kom_pit36_cel_1, kom_pit36_cel_2), "PIT-36 poz. 10",
          OrdZuText, kom_pit36_cel_2 },
        { "P36Surname", K, N, false, blank(kom_pit36_nazwisko_podatnik), "PIT-36 poz. 11", EmptyText,
          kom_pit36_nazwisko_podatnik },
        { "P36BirthDate", K, N, false, noDate(kom_pit36_data_ur_podatnik), "PIT-36 poz. 13", EmptyText,
          kom_pit36_data_ur_podatnik },
        { "P36Country", K, N, false, blank(kom_pit36_kraj_podatnik), "PIT-36 poz. 14", EmptyText,
          kom_pit36_kraj_podatnik },
        { "P36PostalCode", K, N, false, blank(kom_pit36_kod_poczt_podatnik), "PIT-36 poz. 22", EmptyText,
          kom_pit36_kod_poczt_podatnik },
        { "P36TownAbroad", K, N, false,
          all({ text(kom_pit36_kraj_podatnik, QStringLiteral("NIEMCY")), blank(kom_pit36_miasto_podatnik) }),
          "PIT-36 poz. 21", EmptyText, kom_pit36_miasto_podatnik },
        { "P36SpouseIdentifier", K, N, true, blank(kom_pit36_NIP_PESEL_malzonek), "PIT-36 poz. 2", EmptyText,
          kom_pit36_NIP_PESEL_malzonek },
        { "P36SpouseFirstName", K, N, true, blank(kom_pit36_imie_malzonek), "PIT-36 poz. 25", EmptyText,
          kom_pit36_imie_malzonek },
        { "P36SpousePostOffice", K, N, true, blank(kom_pit36_poczta_malzonek), "PIT-36 poz. 36", EmptyText,
          kom_pit36_poczta_malzonek },
        // C. Whole form
        { "P36ExemptionYear", K, N, false, box(kom_pit36_5lat_zwolnienie_art44_ust7f), "PIT-36 poz. 41",
          "W przypadku wypełnienia poz. 40, pole nie może być puste. Rok podajemy wypełniając załącznik PIT/Z",
          kom_pit36_5lat_zwolnienie_art44_ust7f },
        { "P36SpouseExemptionYear", K, N, true, box(kom_pit36_5lat_zwolnienie_art44_ust7f_malz), "PIT-36 poz. 42",
          "W przypadku wypełnienia poz. 40a, pole nie może być puste. Rok podajemy wypełniając załącznik PIT/Z",
          kom_pit36_5lat_zwolnienie_art44_ust7f_malz },
        { "P36AuthorsRights", K, N, false,
          all({ amount(kom_pit36_doch_przych_praca_art22_ust9, 90000), amount(kom_pit36_doch_koszt_praca_art22_ust9, 40000),
                amount(kom_pit36_doch_przych_prawa_art22_ust9, 10000), amount(kom_pit36_doch_koszt_prawa_art22_ust9, 2764.01) }),
          "PIT-36 poz. 49 i 80", authors, kom_pit36_doch_koszt_praca_art22_ust9 },
        { "P36SpouseLossesWithoutList", K, N, true,
          all({ amount(kom_pit36_doch_przych_inne_malz, 10000), amount(kom_pit36_straty_lata_ub_malz, 500) }),
          "PIT-36 poz. Straty z lat ubiegłych, 151 i 152", "Należy wymienić straty", kom_pit36_straty_lata_ub_zrodla },
        // D. Spouse-only entries
        { "P36SpouseArt29", K, N, false, box(kom_pit36_sposob_art29_malz), "PIT-36 poz. 8", SpouseOnlyText,
          kom_pit36_sposob_art29_malz },
        { "P36SpousePension", K, N, false, amount(kom_pit36_doch_przych_emerytury_malz, 1000), "PIT-36 poz. 101",
          SpouseOnlyText, kom_pit36_doch_przych_emerytury_malz },
        { "P36SpouseFarmAdvance", K, N, false, amount(kom_pit36_doch_zaliczka_rolna_malz, 100), "PIT-36 poz. 114",
          SpouseOnlyText, kom_pit36_doch_zaliczka_rolna_malz },
        { "P36SpouseMonthlyAdvance", K, N, false, amount(kom_pit36_podatek_art44_ust1a_7_12_malz, 50), "PIT-36 poz. 323",
          SpouseOnlyText, kom_pit36_podatek_art44_ust1a_7_12_malz },
        // E. 1 %
        { "P36OnePercentPurpose", K, N, false, text(kom_pit36_cel, QStringLiteral("na leczenie")), "PIT-36 poz. 327",
          krsPurpose(325), kom_pit36_cel },
        { "P36OnePercentConsent", K, N, false, box(kom_pit36_zgoda), "PIT-36 poz. 328", krsConsent(325),
          kom_pit36_zgoda },
        // F. PIT/D data
        { "P36PitDSpouseWithoutIdentifier", K, N, false,
          all({ box(cb_pit36_pitd_malzonek), box(cb_pit36_pitd_pit37) }), "PIT-36 poz. 343, 344, 345", AllOrNoneMusza,
          cb_pit36_pitd_podatnik },
        { "P36PitDIdentifierAlone", K, N, false, text(kom_pit36_nip_nazwiski_pitd, QStringLiteral("8507 KOWALSKA")),
          "PIT-36 poz. 343, 344", AllOrNoneMusza, cb_pit36_pitd_podatnik },
        { "P36PitDBesideAnnex", K, FormKind::None, false,
          [](TQvrReport& r) {
              // Ticks the PIT/D boxes and sets the annex count cell to 1 directly, without
              // attaching a PIT-D form. P28PitDBesideAnnex, by contrast, attaches a real PITD
              // annex.
              CheckerSet::tick(r, cb_pit36_pitd_podatnik);
              CheckerSet::tick(r, cb_pit36_pitd_pit36);
              r.FindCell(kom_pit36_zal_pitD)->SetValueAsInteger(1);
          },
          "PIT-36 poz. 331, 343", "Przy dodaniu załącznika PIT-D nie wypełniamy danych w poz. 343, 344, 345",
          cb_pit36_pitd_podatnik },
        // H. Information
        { "P36NoAdvances", K, N, false, amount(kom_pit36_doch_dzialanosc_zaliczka, 0), "PIT-36 poz. 215", Advances,
          kom_pit36_suma_wp_zaliczek, MKINFO },
        { "P36Contributions", K, N, false, amount(kom_pit36_skladki_na_ub_sp_i_zdr, 300), "PIT-36 poz. 210, 211",
          "Do sumy składek społecznych i zdrowotnych pobranych z deklaracji z PIT-36 dodaj sumę innych składek, "
          "dodatkowo zapłaconych i podlegających odliczeniu, pomniejszoną o składki odliczone w PIT 36L, PIT 28 lub "
          "wykazanych jako odliczone w PIT-16A lub PIT-19A",
          kom_pit36_skladki_na_ub_sp_i_zdr, MKINFO },
        { "P36IncompleteContracts", K, N, false, amount(kom_pit36_doch_przych_dzielo, 3000), "PIT-36 poz. 64, 65, 68",
          IncompleteText(), kom_pit36_doch_przych_dzielo, MKINFO },
    };
}

// The four blocks each open their own scope, so the using-directive for one form's cell names ends
// before the next form's names come in.
std::vector<RuleCase> singleReturnCases()
{
    const TFormKind N = FormKind::None;
    std::vector<RuleCase> cases;
    {
        using namespace cells::PIT36L;
        // For PIT-36L, L36NoAdvances applies a no-op edit. The correct PIT-36L set alone is
        // expected to give the Advances info row on suma_wp_zaliczek.
        const TFormKind K = FormKind::PIT36L;
        const std::vector<RuleCase> l = {
            { "L36Identifier", K, N, false, blank(kom_pit36L_NIP_podatnik), "PIT-36L poz. 1", EmptyText,
              kom_pit36L_NIP_podatnik },
            { "L36TaxOffice", K, N, false, blank(kom_pit36L_urzad), "PIT-36L poz. 5", EmptyText, kom_pit36L_urzad },
            { "L36NoPurpose", K, N, false, noPurpose(kom_pit36L_cel_1, kom_pit36L_cel_2), "PIT-36L poz. 6", NoPurpose,
              kom_pit36L_cel_1 },
            { "L36OrdZu", K, N, false, ordZuWithoutCorrection(kom_pit36L_cel_1, kom_pit36L_cel_2), "PIT-36L poz. 6",
              OrdZuText, kom_pit36L_cel_2 },
            { "L36Surname", K, N, false, blank(kom_pit36L_nazwisko_podatnik), "PIT-36L poz. 7", EmptyText,
              kom_pit36L_nazwisko_podatnik },
            { "L36FirstName", K, N, false, blank(kom_pit36L_imie_podatnik), "PIT-36L poz. 8", EmptyText,
              kom_pit36L_imie_podatnik },
            { "L36BirthDate", K, N, false, noDate(kom_pit36L_data_ur_podatnik), "PIT-36L poz. 9", EmptyText,
              kom_pit36L_data_ur_podatnik },
            { "L36ExemptionYear", K, N, false, box(kom_pit36l_5lat_zwolnienie_art44_ust7f), "PIT-36L poz. 12",
              "Pole nie może być puste. Rok podajemy wypełniając załącznik PIT/Z",
              kom_pit36l_5lat_zwolnienie_art44_ust7f },
            { "L36ListWithoutLoss", K, N, false, text(kom_pit36L_straty_lata_ub_zrodla, QStringLiteral("2015")),
              "PIT-36L poz. Straty z lat ubiegłych, 23", AllOrNone, kom_pit36L_straty_lata_ub_zrodla },
            { "L36OnePercentPurpose", K, N, false, text(kom_pit36L_cel, QStringLiteral("cel")), "PIT-36L poz. 97",
              krsPurpose(95), kom_pit36L_cel },
            { "L36OnePercentConsent", K, N, false, box(cb_pit36L_zgoda), "PIT-36L poz. 98", krsConsent(95),
              cb_pit36L_zgoda },
            { "L36NoAdvances", K, N, false, [](TQvrReport&) {}, "PIT-36L poz. 51", Advances,
              kom_pit36L_suma_wp_zaliczek, MKINFO },
        };
        // Appends this form's cases; the order of the blocks sets the order of the generated
        // tests.
        cases.insert(cases.end(), l.begin(), l.end());
    }
    {
        using namespace cells::PIT38;
        const TFormKind K = FormKind::PIT38;
        // P38SpouseTaxOffice runs with a spouse and expects the "(M)" caption. It gives the row
        // kind explicitly, followed by one further value that the other cases leave unset.
        const std::vector<RuleCase> l = {
            { "P38Identifier", K, N, false, blank(kom_pit38_NIP_PESEL_podatnik), "PIT-38 poz. 1", EmptyText,
              kom_pit38_NIP_PESEL_podatnik },
            { "P38SpouseTaxOffice", K, N, true, blank(kom_pit38_urzad), "PIT-38 (M) poz. 5", EmptyText, kom_pit38_urzad,
              MKERROR, 2 },
            { "P38NoPurpose", K, N, false, noPurpose(kom_pit38_cel1, kom_pit38_cel2), "PIT-38 poz. 6", NoPurpose,
              kom_pit38_cel1 },
            { "P38OrdZu", K, N, false, ordZuWithoutCorrection(kom_pit38_cel1, kom_pit38_cel2), "PIT-38 poz. 6",
              OrdZuText, kom_pit38_cel2 },
            { "P38BirthDate", K, N, false, noDate(kom_pit38_data_ur_podatnik), "PIT-38 poz. 9", EmptyText,
              kom_pit38_data_ur_podatnik },
            { "P38Country", K, N, false, blank(kom_pit38_kraj_podatnik), "PIT-38 poz. 10", EmptyText,
              kom_pit38_kraj_podatnik },
            { "P38Province", K, N, false, blank(kom_pit38_wojew_podatnik), "PIT-38 poz. 11", EmptyText,
              kom_pit38_wojew_podatnik },
            { "P38PostOffice", K, N, false, blank(kom_pit38_poczta_podatnik), "PIT-38 poz. 19", EmptyText,
              kom_pit38_poczta_podatnik },
            { "P38Rate", K, N, false, all({ amount(kom_pit38_przy_inne, 1000), amount(kom_pit38_stawka_podatku, 0) }),
              "PIT-38 poz. 30", "Wpisz stawkę podatku np. 19", kom_pit38_stawka_podatku },
            { "P38OnePercentPurpose", K, N, false, text(kom_pit38_cel, QStringLiteral("cel")), "PIT-38 poz. 54",
              krsPurpose(52), kom_pit38_cel },
            { "P38OnePercentConsent", K, N, false, box(cb_pit38_zgoda), "PIT-38 poz. 55", krsConsent(52),
              cb_pit38_zgoda },
        };
        cases.insert(cases.end(), l.begin(), l.end());
    }
    {
        using namespace cells::PIT39;
        const TFormKind K = FormKind::PIT39;
        // PIT-39 has no ORD-ZU case among these.
        const std::vector<RuleCase> l = {
            { "P39Identifier", K, N, false, blank(kom_pit39_NIP_PESEL_podatnik), "PIT-39 poz. 1", EmptyText,
              kom_pit39_NIP_PESEL_podatnik },
            { "P39TaxOffice", K, N, false, blank(kom_pit39_urzad), "PIT-39 poz. 5", EmptyText, kom_pit39_urzad },
            { "P39NoPurpose", K, N, false, noPurpose(kom_pit39_cel_1, kom_pit39_cel_2), "PIT-39 poz. 6", NoPurpose,
              kom_pit39_cel_1 },
            { "P39Surname", K, N, false, blank(kom_pit39_nazwisko_podatnik), "PIT-39 poz. 7", EmptyText,
              kom_pit39_nazwisko_podatnik },
            { "P39FirstName", K, N, false, blank(kom_pit39_imie_podatnik), "PIT-39 poz. 8", EmptyText,
              kom_pit39_imie_podatnik },
            { "P39Commune", K, N, false, blank(kom_pit39_gmina_podatnik), "PIT-39 poz. 13", EmptyText,
              kom_pit39_gmina_podatnik },
            { "P39TownAbroad", K, N, false,
              all({ text(kom_pit39_kraj_podatnik, QStringLiteral("CZECHY")), blank(kom_pit39_miasto_podatnik) }),
              "PIT-39 poz. 17", EmptyText, kom_pit39_miasto_podatnik },
            { "P39OnePercentPurpose", K, N, false, text(kom_pit39_cel_szczegolowy, QStringLiteral("cel")),
              "PIT-39 poz. 50", krsPurpose(48), kom_pit39_cel_szczegolowy },
            { "P39OnePercentConsent", K, N, false, box(cb_pit39_zgoda), "PIT-39 poz. 51", krsConsent(48),
              cb_pit39_zgoda },
        };
        cases.insert(cases.end(), l.begin(), l.end());
    }
    {
        using namespace cells::PIT28;
        const TFormKind K = FormKind::PIT28;
        // P28ExemptionOption unticks option 3 and expects the row on option 1. P28ExemptionYear
        // enters 2011 against the 2012 lower bound in the message.
        const std::vector<RuleCase> l = {
            { "P28Identifier", K, N, false, blank(kom_pit28_NIP_PESEL_podatnik), "PIT-28 poz. 1", EmptyText,
              kom_pit28_NIP_PESEL_podatnik },
            { "P28TaxOffice", K, N, false, blank(kom_pit28_urzad), "PIT-28 poz. 5", EmptyText, kom_pit28_urzad },
            { "P28NoPurpose", K, N, false, noPurpose(kom_pit28_cel_1, kom_pit28_cel_2), "PIT-28 poz. 6", NoPurpose,
              kom_pit28_cel_1 },
            { "P28OrdZu", K, N, false, ordZuWithoutCorrection(kom_pit28_cel_1, kom_pit28_cel_2), "PIT-28 poz. 6",
              OrdZuText, kom_pit28_cel_2 },
            { "P28Surname", K, N, false, blank(kom_pit28_nazwisko_podatnik), "PIT-28 poz. 7", EmptyText,
              kom_pit28_nazwisko_podatnik },
            { "P28County", K, N, false, blank(kom_pit28_powiat_podatnik), "PIT-28 poz. 12", EmptyText,
              kom_pit28_powiat_podatnik },
            { "P28Town", K, N, false, blank(kom_pit28_miasto_podatnik), "PIT-28 poz. 17", EmptyText,
              kom_pit28_miasto_podatnik },
            { "P28ExemptionOption", K, N, false, box(kom_pit28_zwolnieni_art21_ust613_3, false), "PIT-28 poz. 117",
              "Należy wybrać jedną z opcji", kom_pit28_zwolnieni_art21_ust613_1 },
            { "P28OnePercentPurpose", K, N, false, text(kom_pit28_cel_szczegolowy, QStringLiteral("cel")),
              "PIT-28 poz. 136", krsPurpose(134), kom_pit28_cel_szczegolowy },
            { "P28OnePercentConsent", K, N, false, box(kom_pit28_zgoda), "PIT-28 poz. 137", krsConsent(134),
              kom_pit28_zgoda },
            { "P28PitDFormOnly", K, N, false, box(kom_pit28_zal_pitD__2), "PIT-28 poz. 144, 145", AllOrNoneMusza,
              kom_pit28_zal_pitD_1 },
            { "P28PitDSpouse", K, N, false, all({ box(kom_pit28_zal_pitD_2), box(kom_pit28_zal_pitD__1) }),
              "PIT-28 poz. 144, 145, 146", AllOrNoneMusza, kom_pit28_zal_pitD_1 },
            { "P28PitDBesideAnnex", K, N, false,
              [](TQvrReport& r) {
                  // The PITD annex is added first and the boxes are ticked after it. all(...)(r)
                  // builds the Edit and applies it at once to the same form.
                  r.Annexes()->Add(TemplateForm(FormKind::PITD));
                  all({ box(kom_pit28_zal_pitD_1), box(kom_pit28_zal_pitD__1) })(r);
              },
              "PIT-28 poz. 140, 144", "Przy dodaniu załącznika PIT-D nie wypełniamy danych w poz. 144, 145, 146.",
              kom_pit28_zal_pitD_1 },
            { "P28ExemptionYear", K, N, false, integer(kom_pit28_art21_rok, 2011), "PIT-28 poz. 115",
              "Rok nie może być wczesniejszy niż 2012.", kom_pit28_art21_rok },
        };
        cases.insert(cases.end(), l.begin(), l.end());
    }
    // The vector is returned by value and consumed once by ValuesIn below.
    return cases;
}

// Each test is named after its case name. GoogleTest requires these names to be unique within an
// instantiation and made of letters, digits and underscores, which all the names above are.
INSTANTIATE_TEST_SUITE_P(Pit36, MainReturnRule, ::testing::ValuesIn(pit36Cases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(SingleReturns, MainReturnRule, ::testing::ValuesIn(singleReturnCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The correct form of each return, alone and filed with the spouse, gives no
// error row.
TEST(MainReturnRules, CorrectFormGivesNoErrorRow)
{
    // Five kinds, each alone and with a spouse, give ten sets. A failure prints the kind, the
    // spouse flag and every row of the view.
    for (const TFormKind kind : { FormKind::PIT36, FormKind::PIT36L, FormKind::PIT38, FormKind::PIT39, FormKind::PIT28 })
        for (const bool spouse : { false, true }) {
            RuleSet s(spouse);
            CorrectSetOf(s, kind, FormKind::None);
            s.run();
            EXPECT_TRUE(ErrorRows(s).empty()) << FormDisplayNames[kind].toStdString() << " spouse " << spouse << ": "
                                              << ::testing::PrintToString(s.view.rows);
        }
}

// The exemption of poz. 40 with the year from the person's PIT/Z passes; a
// PIT-36 without a method still gets the rules after the identification.
TEST(MainReturnRules, Pit36ExemptionYearAndNoMethod)
{
    using namespace cells::PIT36;
    // The same text as in P36ExemptionYear. Here it must be absent once the year comes from the
    // PIT/Z.
    const QString exemption = QStringLiteral(
        "W przypadku wypełnienia poz. 40, pole nie może być puste. Rok podajemy wypełniając załącznik PIT/Z");
    RuleSet s;
    TQvrReport& pit36 = CorrectSetOf(s, FormKind::PIT36, FormKind::None);
    // The PIT/Z is attached to form 0, the PIT-36 returned by CorrectSetOf, and made correct
    // before its year is set.
    TQvrReport& z = s.addAnnexTo(0, FormKind::PITZ);
    MakeCorrect(z);
    CheckerSet::tick(pit36, kom_pit36_5lat_zwolnienie_art44_ust7f);
    // The year is written in the PIT/Z. Recalculating the PIT-36 must carry 2016 into its own year
    // cell, and ASSERT_EQ stops the test if it does not, before the checker result is judged.
    integer(cells::PITZ::kom_pitZ_rok_zwolnienia_art44_ust7a, 2016)(z);
    pit36.Calculate();
    ASSERT_EQ(pit36.FindCell(kom_pit36_rok_zwolnienia_art44_ust7a)->GetValueAsInteger(), 2016);
    s.run();
    EXPECT_TRUE(s.find(QStringLiteral("PIT-36 poz. 41"), exemption).empty());

    // Second step on the same set: no method, a blank office and a ticked 1 % consent without a
    // KRS number.
    methods(Pit36Methods, 0)(pit36);
    CheckerSet::text(pit36, kom_pit36_urzad, QString());
    CheckerSet::tick(pit36, kom_pit36_zgoda);
    s.run();
    // With no method, exactly one NoMethod row is expected. The blank office at poz. 9 gives no
    // row, but the 1 % consent rule at poz. 328 still gives its row.
    EXPECT_EQ(s.find(QStringLiteral("PIT-36 poz. 6"), NoMethod).size(), 1u);
    EXPECT_TRUE(s.find(QStringLiteral("PIT-36 poz. 9"), EmptyText).empty());
    EXPECT_EQ(s.find(QStringLiteral("PIT-36 poz. 328"), krsConsent(325)).size(), 1u);
}

// PIT-36L losses of earlier years: the amount and the list, both or neither;
// a negative amount beside no list passes.
TEST(MainReturnRules, Pit36LLosses)
{
    using namespace cells::PIT36L;
    // Adding a PIT-B with a revenue of 50000 and recalculating gives the PIT-36L data to enter
    // losses against. The losses amount is typed only after the recalculation.
    const QString caption = QStringLiteral("PIT-36L poz. Straty z lat ubiegłych, 23");
    RuleSet s;
    TQvrReport& l = CorrectSetOf(s, FormKind::PIT36L, FormKind::None);
    TQvrReport& b = s.addAnnexTo(0, FormKind::PITB);
    MakeCorrect(b);
    CheckerSet::type(b, cells::PITB::kom_pitB_dzial_1_przychod, 50000);
    l.Calculate();
    CheckerSet::type(l, kom_pit36L_straty_lata_ub, 700);
    s.run();
    // An amount of 700 without a list expects the AllOrNone row on the list cell.
    ExpectRow(s, MKERROR, caption, AllOrNone, l, kom_pit36L_straty_lata_ub_zrodla);
    // With both the amount and the list filled, the row disappears.
    CheckerSet::text(l, kom_pit36L_straty_lata_ub_zrodla, QStringLiteral("2015: 700 zł"));
    s.run();
    EXPECT_TRUE(s.find(caption, AllOrNone).empty());
    // With both cleared (list empty, amount 0), no row is expected either, so "neither" passes as
    // well as "both".
    CheckerSet::text(l, kom_pit36L_straty_lata_ub_zrodla, QString());
    CheckerSet::type(l, kom_pit36L_straty_lata_ub, 0);
    s.run();
    EXPECT_TRUE(s.find(caption, AllOrNone).empty());
}

} // namespace
