// The rules of the annexes of the PIT-36, PIT-36L, PIT-38, PIT-39, PIT-28,
// PIT-WZ and NIP-2: a set that breaks a rule gives exactly its row (kind,
// caption, text, cell and mark); the correct set gives none.
#include "Cells_NIP2A.h"
#include "Cells_NIPD.h"
#include "Cells_PITM.h"
#include "Cells_PITWZO.h"
#include "RuleSets.h"

using namespace zen::test;

namespace {

// Each RuleCase names its case, the main form and the annex, a flag that the spouse cases set, and
// the change that breaks the rule. It then gives the row expected from that change: caption, text
// and cell, with a mark and a further value where the defaults don't fit. RunRuleCase builds the
// set from these and checks for that row.
class AnnexRule : public ::testing::TestWithParam<RuleCase> {};

// Each instantiation below feeds one list of cases into this test.
TEST_P(AnnexRule, BreakingSetGivesTheRow) { RunRuleCase(GetParam()); }

// The PIT/TP rows use YesNoTp and the other yes-or-no statements use YesNo, so a case given the
// wrong one fails on the text.
const QString YesNo = QStringLiteral("Zaznacz \"tak\" lub \"nie\".");
const QString YesNoTp = QStringLiteral("Proszę zaznaczyć \"tak\" lub \"nie\"");
// RegonShort answers a REGON under nine characters, e.g. the 8 digits of BRegonShort. RegonWrong
// answers one of an accepted length that is still not accepted, e.g. the 9 digits of
// BSecondRegonWrong.
const QString RegonShort = QStringLiteral("Pole REGON musi mieć conajmniej 9 znaków lub być pozostawione puste");
const QString RegonWrong = QStringLiteral("Numer REGON jest niepoprawny");
// The list has gaps: 09 and 86, for example, are not in it, which DSPartnershipBranch09 and
// DSBranch86 rely on.
const QString Branches = QStringLiteral(
    "Podaj numer działu z zakresu: 01, 02, 03, 04, 05, 06, 07, 08, 21, 22, 23, 31, 32, 33, 34, 41, 42, 51, 52, 53, "
    "54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85");

// Short names for the two main forms most cases use.
constexpr TFormKind P36 = FormKind::PIT36;
constexpr TFormKind P28 = FormKind::PIT28;

// PIT/B cases under PIT-36: empty identity cells, half-filled business rows, REGONs, the three
// statements and a partnership revenue of zero. BZeroRevenue names a partnership and its place but
// gives no revenue, and expects the MKINFO mark rather than the default.
std::vector<RuleCase> businessCases()
{
    using namespace cells::PITB;
    const TFormKind B = FormKind::PITB;
    // The expected cell need not be the one changed: BPlaceOnly types only the place and the row
    // falls on the kind, and BStatement57 unticks the second box and the row falls on the first.
    // BRevenueWithoutKind and BRevenueWithoutPlace make the same change because that change gives
    // both rows.
    return {
        { "BNip", P36, B, false, blank(kom_pitB_NIP_podatnik), "PIT/B poz. 1", NipText, kom_pitB_NIP_podatnik },
        { "BSurname", P36, B, false, blank(kom_pitB_nazwisko_podatnik), "PIT/B poz. 4", EmptyText,
          kom_pitB_nazwisko_podatnik },
        { "BBirthDate", P36, B, false, noDate(kom_pitB_data_ur_podatnik), "PIT/B poz. 6", EmptyText,
          kom_pitB_data_ur_podatnik },
        { "BPlaceOnly", P36, B, false, text(kom_pitB_dzial_1_miejsce, QStringLiteral("BOLESŁAWIEC")),
          "PIT/B poz. 7, 9, 10 lub 11", AllOrNoneMusza, kom_pitB_dzial_1_rodzaj },
        { "BRevenueWithoutKind", P36, B, false, amount(kom_pitB_dzial_1_przychod, 1000), "PIT/B poz. 7",
          "Jeśli wypełniłeś poz. 10 lub 11, wypełnij również poz. 7", kom_pitB_dzial_1_rodzaj },
        { "BRevenueWithoutPlace", P36, B, false, amount(kom_pitB_dzial_1_przychod, 1000), "PIT/B poz. 9",
          "Jeśli wypełniłeś poz. 10 lub 11, wypełnij również poz. 9", kom_pitB_dzial_1_miejsce },
        { "BRegonShort", P36, B, false, text(kom_pitB_dzial_1_regon, QStringLiteral("12345678")), "PIT/B poz. 8",
          RegonShort, kom_pitB_dzial_1_regon },
        { "BSecondKindOnly", P36, B, false, text(kom_pitB_dzial2_rodzaj, QStringLiteral("HANDEL")), "PIT/B poz. 13, 15",
          AllOrNoneMusza, kom_pitB_dzial2_rodzaj },
        { "BSecondRegonWrong", P36, B, false, text(kom_pitB_dzial2_regon, QStringLiteral("123456789")), "PIT/B poz. 14",
          RegonWrong, kom_pitB_dzial2_regon },
        { "BPartnershipCostWithoutName", P36, B, false, amount(kom_pitB_spolka_2_koszt, 10), "PIT/B poz. 30",
          "Jeśli wypełniłeś poz. 35 lub 37, wypełnij również poz. 30", kom_pitB_spolka_2_nazwa },
        { "BPartnershipRegonWrong", P36, B, false, text(kom_pitB_spolka_3_regon, QStringLiteral("12345678512340")),
          "PIT/B poz. 44", RegonWrong, kom_pitB_spolka_3_regon },
        { "BStatement56", P36, B, false, box(kom_pitB_oswiadczenie_1, false), "PIT/B poz. 56", YesNo,
          kom_pitB_oswiadczenie_1 },
        { "BStatement57", P36, B, false, box(kom_pitB_oswiadczenie_2d_2, false), "PIT/B poz. 57", YesNo,
          kom_pitB_oswiadczenie_2d_1 },
        { "BStatement58", P36, B, false, box(kom_pitB_oswiadczenie_2b_2, false), "PIT/B poz. 58", YesNo,
          kom_pitB_oswiadczenie_2b_1 },
        { "BZeroRevenue", P36, B, false,
          all({ text(kom_pitB_spolka_1_nazwa, QStringLiteral("KOWALSCY S.C.")),
                text(kom_pitB_spolka_1_miejsce, QStringLiteral("BOLESŁAWIEC")) }),
          "PIT/B poz. 24", "Kwota w pozycji jest zerowa. Skontroluj ją lub pomiń tą informację.",
          kom_pitB_spolka_1_przychod, MKINFO },
    };
}

// Cases of the PIT/ZG, PIT/Z, PIT/M, PIT-28A, PIT-28B and ORD-ZU annexes, each block with its own
// cell namespace.
std::vector<RuleCase> smallAnnexCases()
{
    const TFormKind N = FormKind::None;
    (void)N;
    std::vector<RuleCase> cases;
    {
        using namespace cells::PITZG;
        cases.push_back({ "ZGIdentifier", P36, FormKind::PITZG, false, blank(kom_pitZG_NIP_PESEL_podatnik), "PIT/ZG poz. 1",
                          EmptyText, kom_pitZG_NIP_PESEL_podatnik });
        cases.push_back({ "ZGBirthDate", P36, FormKind::PITZG, false, noDate(kom_pitZG_data_ur_podatnik), "PIT/ZG poz. 5",
                          EmptyText, kom_pitZG_data_ur_podatnik });
        // Blanking the country name gives the row on the country code; this case sits under
        // PIT-38.
        cases.push_back({ "ZGCountry", FormKind::PIT38, FormKind::PITZG, false, blank(kom_pitZG_kraj), "PIT/ZG poz. 6",
                          EmptyText, kom_pitZG_kod_kraju });
        // The spouse's annex: the flag is set, the caption carries (M), the mark is given as
        // MKERROR and the last value is 2. A typed country name with the code left empty still
        // gives the row on the code.
        cases.push_back({ "ZGSpouseCountry", P36, FormKind::PITZG, true, text(kom_pitZG_kraj, QStringLiteral("ATLANTYDA")), "PIT/ZG (M) poz. 6",
                          EmptyText, kom_pitZG_kod_kraju, MKERROR, 2 });
    }
    {
        using namespace cells::PITZ;
        cases.push_back({ "ZNip", P36, FormKind::PITZ, false, blank(kom_pitZ_NIP_podatnik), "PIT/Z poz. 1", NipText,
                          kom_pitZ_NIP_podatnik });
        cases.push_back({ "ZFirstName", P36, FormKind::PITZ, false, blank(kom_pitZ_imie_podatnik), "PIT/Z poz. 4",
                          EmptyText, kom_pitZ_imie_podatnik });
        // 2011 is one year before the earliest year the text allows.
        cases.push_back({ "ZYear", P36, FormKind::PITZ, false, integer(kom_pitZ_rok_zwolnienia_art44_ust7a, 2011),
                          "PIT/Z poz. 27", "Rok w polu 27 nie może być wczesniejszy niż 2012.",
                          kom_pitZ_rok_zwolnienia_art44_ust7a });
    }
    {
        using namespace cells::PITM;
        cases.push_back({ "MIdentifier", P36, FormKind::PITM, false, blank(kom_pitM_NIP_PESEL_podatnik), "PIT/M poz. 1",
                          EmptyText, kom_pitM_NIP_PESEL_podatnik });
        cases.push_back({ "MSurname", P36, FormKind::PITM, false, blank(kom_pitM_nazwisko_podatnik), "PIT/M poz. 3",
                          EmptyText, kom_pitM_nazwisko_podatnik });
    }
    {
        using namespace cells::PIT28A;
        cases.push_back({ "AIdentifier", P28, FormKind::PIT28A, false, blank(kom_pit28A_NIP_PESEL_podatnik),
                          "PIT-28A poz. 1", EmptyText, kom_pit28A_NIP_PESEL_podatnik });
        cases.push_back({ "ABirthDate", P28, FormKind::PIT28A, false, noDate(kom_pit28A_data_ur_podatnik),
                          "PIT-28A poz. 5", EmptyText, kom_pit28A_data_ur_podatnik });
        cases.push_back({ "AKind", P28, FormKind::PIT28A, false, blank(kom_pit28A_dzial_rodzaj), "PIT-28A poz. 6",
                          EmptyText, kom_pit28A_dzial_rodzaj });
    }
    {
        using namespace cells::PIT28B;
        const TFormKind K = FormKind::PIT28B;
        // One text serves both a share of zero and a missing share.
        const QString share = QStringLiteral("Udział musi być większy od zera");
        cases.push_back({ "BBNip", P28, K, false, blank(kom_pit28B_nip_podatnik), "PIT-28B poz. 1", NipText,
                          kom_pit28B_nip_podatnik });
        cases.push_back({ "BBFirstName", P28, K, false, blank(kom_pit28B_spolka_1_nazwa), "PIT-28B poz. 7", EmptyText,
                          kom_pit28B_spolka_1_nazwa });
        cases.push_back({ "BBFirstNip", P28, K, false, blank(kom_pit28B_spolka_1_nip), "PIT-28B poz. 8", EmptyText,
                          kom_pit28B_spolka_1_nip });
        cases.push_back({ "BBFirstShare", P28, K, false, amount(kom_pit28B_spolka_1_udzial, 0), "PIT-28B poz. 9", share,
                          kom_pit28B_spolka_1_udzial });
        cases.push_back({ "BBSecondNameOnly", P28, K, false, text(kom_pit28B_spolka_2_nazwa, QStringLiteral("NOWAK S.J.")),
                          "PIT-28B poz. 36, 37", AllOrNone, kom_pit28B_spolka_2_nazwa });
        // Once a name and a valid NIP are given, a missing share is reported with the share text,
        // not with AllOrNone as in BBSecondNameOnly.
        cases.push_back({ "BBSecondShare", P28, K, false,
                          all({ text(kom_pit28B_spolka_2_nazwa, QStringLiteral("NOWAK S.J.")),
                                text(kom_pit28B_spolka_2_nip, ValidNip) }),
                          "PIT-28B poz. 38", share, kom_pit28B_spolka_2_udzial });
    }
    {
        using namespace cells::ORDZU;
        cases.push_back({ "OrdZuText", P36, FormKind::ORDZU, false, blank(kom_ordzu_tresc), "ORD-ZU poz. 13",
                          "Treść uzasadnienia korekty nie może być pusta", kom_ordzu_tresc });
        cases.push_back({ "OrdZuUnderPit37", FormKind::PIT37, FormKind::ORDZU, false, blank(kom_ordzu_tresc),
                          "ORD-ZU poz. 13", "Treść uzasadnienia korekty nie może być pusta", kom_ordzu_tresc });
    }
    return cases;
}

// Cases of PIT/DS, PIT/BR and SSE-R, all under PIT-36.
std::vector<RuleCase> agriculturalAndResearchCases()
{
    std::vector<RuleCase> cases;
    {
        using namespace cells::PITDS;
        const TFormKind K = FormKind::PITDS;
        cases.push_back({ "DSNip", P36, K, false, blank(kom_pitDS_NIP_podatnik), "PIT/DS poz. 1", EmptyText,
                          kom_pitDS_NIP_podatnik });
        // A single field of a sole-holding row reports AllOrNone on that row's address, not on the
        // field typed.
        cases.push_back({ "DSAloneRow", P36, K, false, text(kom_pitDS_rodzaj_dspr_sam_2, QStringLiteral("uprawy")),
                          "PIT/DS poz. 7, 8, 9, 10", AllOrNone, kom_pitDS_adres_dspr_sam_2 });
        // Every field of a partnership row is filled, but with a share of -10 the row still gives
        // AllOrNone, so a negative share counts as not filled.
        cases.push_back({ "DSPartnershipNegativeShare", P36, K, false,
                          all({ text(kom_pitDS_adres_dspr_spo_1, QStringLiteral("LUBIN")),
                                text(kom_pitDS_rodzaj_dspr_spo_1, QStringLiteral("uprawy")),
                                text(kom_pitDS_numer_dspr_spo_1, QStringLiteral("01")),
                                amount(kom_pitDS_rozmiar_dspr_spo_1, 100), amount(kom_pitDS_udzial_dspr_spo_1, -10) }),
                          "PIT/DS poz. 14, 15, 16, 17 i 18", AllOrNone, kom_pitDS_adres_dspr_spo_1 });
        // 86 is one past 85, the last branch listed.
        cases.push_back({ "DSBranch86", P36, K, false, text(kom_pitDS_numer_dspr_sam_1, QStringLiteral("86")),
                          "PIT/DS poz. 9", Branches, kom_pitDS_numer_dspr_sam_1 });
        cases.push_back({ "DSPartnershipBranch09", P36, K, false,
                          all({ text(kom_pitDS_adres_dspr_spo_2, QStringLiteral("LUBIN")),
                                text(kom_pitDS_numer_dspr_spo_2, QStringLiteral("09")) }),
                          "PIT/DS poz. 16", Branches, kom_pitDS_numer_dspr_spo_2 });
        cases.push_back({ "DSStatement29", P36, K, false, box(kom_pitds_oswiadczenie_aret25aust7_tak, false),
                          "PIT/DS poz. 29", YesNo, kom_pitds_oswiadczenie_aret25aust7_tak });
        // Unticking nie reports on the tak box.
        cases.push_back({ "DSStatement31", P36, K, false, box(kom_pitds_dok_art25aust2b_nie, false), "PIT/DS poz. 31",
                          YesNo, kom_pitds_dok_art25aust2b_tak });
    }
    {
        using namespace cells::PITBR;
        const TFormKind K = FormKind::PITBR;
        cases.push_back({ "BRNip", P36, K, false, blank(kom_pitBR_NIP_podatnik), "PIT/BR poz. 1", EmptyText,
                          kom_pitBR_NIP_podatnik });
        cases.push_back({ "BRBirthDate", P36, K, false, noDate(kom_pitBR_data_ur_podatnik), "PIT/BR poz. 6", EmptyText,
                          kom_pitBR_data_ur_podatnik });
        cases.push_back({ "BRMicro", P36, K, false, box(kom_pitbr_micro_1, false), "PIT/BR poz. 7",
                          "Proszę zaznaczyć rodzaj podatnika.", kom_pitbr_micro_1 });
        // BRResearch and BRDevelopment leave a box unticked and expect a row on the first box.
        // BRResearchKind ticks research and expects a row asking for the kind of research.
        cases.push_back({ "BRResearch", P36, K, false, box(kom_pitbr_badania_naukowe_2, false), "PIT/BR poz. 23",
                          "Proszę zaznaczyć rodzaj działalności badawczo-rozwojowej: badania naukowe.",
                          kom_pitbr_badania_naukowe_1 });
        cases.push_back({ "BRDevelopment", P36, K, false, box(kom_pitbr_prace_rozwojowe_1, false), "PIT/BR poz. 24",
                          "Proszę zaznaczyć rodzaj działalności badawczo-rozwojowej: prace rozwojowe.",
                          kom_pitbr_prace_rozwojowe_1 });
        cases.push_back({ "BRResearchKind", P36, K, false, box(kom_pitbr_badania_naukowe_1), "PIT/BR poz. 25",
                          "Proszę zaznaczyć rodzaj badań naukowych.", kom_pitbr_rodzaj_badan_1 });
    }
    {
        using namespace cells::SSER;
        const TFormKind K = FormKind::SSER;
        cases.push_back({ "SSENip", P36, K, false, blank(kom_pitSSER_NIP_podatnik), "SSE-R poz. 1", NipText,
                          kom_pitSSER_NIP_podatnik });
        cases.push_back({ "SSEFrom", P36, K, false, noDate(kom_pitSSER_data_od), "SSE-R poz. 4", EmptyText,
                          kom_pitSSER_data_od });
        cases.push_back({ "SSEName", P36, K, false, blank(kom_pitSSER_nazwa), "SSE-R poz. 6", EmptyText, kom_pitSSER_nazwa });
        cases.push_back({ "SSEKind", P36, K, false, box(cb_pitSSER_fizycznych, false), "SSE-R poz. 6a",
                          "Nie wybrano rodzaju podatnika", cb_pitSSER_fizycznych });
        cases.push_back({ "SSEZone", P36, K, false, blank(kom_pitSSER_kod_strefy), "SSE-R poz. 7", EmptyText,
                          kom_pitSSER_kod_strefy });
        cases.push_back({ "SSEStart", P36, K, false, noDate(kom_pitSSER_data_rozpoczecia_dzialanosci), "SSE-R poz. 10",
                          EmptyText, kom_pitSSER_data_rozpoczecia_dzialanosci });
        cases.push_back({ "SSEAutomotive", P36, K, false, box(cb_pitSSER_motoryzacja_nie, false), "SSE-R poz. 12",
                          EmptyText, cb_pitSSER_motoryzacja_tak });
        // Percent and amount together give a row on the percent; ValuesThatPass shows that the
        // percent alone passes.
        cases.push_back({ "SSEPercentAndAmount", P36, K, false,
                          all({ amount(kom_pitSSER_zwolnienie_procent, 50), amount(kom_pitSSER_zwolnienie_kwota, 1000) }),
                          "SSE-R poz. 53 i 54", "Nie wypełnia się jednocześnie poz.53 i poz.54",
                          kom_pitSSER_zwolnienie_procent });
    }
    return cases;
}

// PIT/TP cases under PIT-36; their yes-or-no rows use YesNoTp.
std::vector<RuleCase> transactionCases()
{
    using namespace cells::PITTP;
    const TFormKind K = FormKind::PITTP;
    // TPCompensationWithoutChange ticks nie on the compensation with no change ticked and gets
    // this text. TPCompensationAfterChange ticks tak on position 24, leaves the compensation
    // unanswered and gets YesNoTp instead. Both rows fall on the same cell.
    const QString onlyAfterChange =
        QStringLiteral("Pozycja może być zaznaczona tylko w przypadku zaznaczenia \"tak\" w pozycji 24");
    // Range rows: a sale row with its box, tak and 40 % but no code, a percent alone, and an asset
    // box alone each give AllOrNone on the row's do10 box.
    return {
        { "TPNip", P36, K, false, blank(kom_pitTP_NIP_podatnik), "PIT/TP poz. 1", EmptyText, kom_pitTP_NIP_podatnik },
        { "TPFirstName", P36, K, false, blank(kom_pitTP_imie_podatnik), "PIT/TP poz. 6", EmptyText,
          kom_pitTP_imie_podatnik },
        { "TPShare25", P36, K, false, box(kom_pitTP_udzial25_tak, false), "PIT/TP poz. 8", YesNoTp,
          kom_pitTP_udzial25_tak },
        { "TPForeignEntity", P36, K, false, box(kom_pitTP_zagranicznypodmiot_nie, false), "PIT/TP poz. 13", YesNoTp,
          kom_pitTP_zagranicznypodmiot_tak },
        { "TPCode2", P36, K, false, blank(kom_pitTP_kod2), "PIT/TP poz. 17", EmptyText, kom_pitTP_kod2 },
        { "TPFunctions", P36, K, false, box(kom_pitTP_zmiana_funkcji_nie, false), "PIT/TP poz. 24", YesNoTp,
          kom_pitTP_zmiana_funkcji_tak },
        { "TPCompensationWithoutChange", P36, K, false, box(kom_pitTP_wyplacona_rekompensata_pieniezna_nie),
          "PIT/TP poz. 27", onlyAfterChange, kom_pitTP_wyplacona_rekompensata_pieniezna_tak },
        { "TPCompensationAfterChange", P36, K, false, box(kom_pitTP_zmiana_funkcji_tak), "PIT/TP poz. 27", YesNoTp,
          kom_pitTP_wyplacona_rekompensata_pieniezna_tak },
        { "TPSaleWithoutCode", P36, K, false,
          all({ box(kom_pitTP_sprzedaz_do10), box(kom_pitTP_sprzedaz_tak), amount(kom_pitTP_sprzedaz_procent, 40) }),
          "PIT/TP poz. 29, 30, 31, 32", AllOrNone, kom_pitTP_sprzedaz_do10 },
        { "TPPercentAlone", P36, K, false, amount(kom_pitTP_wyplacone_inne_procent, 5), "PIT/TP poz. 131, 132, 133, 134",
          AllOrNone, kom_pitTP_wyplacone_inne_do10 },
        { "TPAssetBoxAlone", P36, K, false, box(kom_pitTP_doplaty_inne_cca_ponad50), "PIT/TP poz. 125, 126", AllOrNone,
          kom_pitTP_doplaty_inne_cca_do10 },
    };
}

// SPR/MT cases: dates one day before the allowed minimum, empty identity fields and half-filled
// changes.
std::vector<RuleCase> pricingCases()
{
    using namespace cells::SPRMT;
    const TFormKind K = FormKind::SPRMT;
    const QString change = AllOrNone;
    // Each date case sits one day before the minimum named in its text: 2009-10-31 against
    // 2009-11-01, 1989-12-31 against 1990-01-01, and 2011-09-29 against 2011-09-30. An empty end
    // date also gets a minimum-date text, not EmptyText. Typing a country asks for the foreign
    // number, and either half of a change, kind or cause, gives the row on the kind.
    return {
        { "MTFrom", P36, K, false, date(kom_sprMT_data_od, QDate(2009, 10, 31)), "SPR/MT poz. 4",
          "Data nie może być wcześniejsza niż: 2009-11-01", kom_sprMT_data_od },
        { "MTToEmpty", P36, K, false, noDate(kom_sprMT_data_do), "SPR/MT poz. 5",
          "Data nie może być wcześniejsza niż: 2011-09-30", kom_sprMT_data_do },
        { "MTDecisionNumber", P36, K, false, blank(kom_sprMT_decyzja_numer), "SPR/MT poz. 8", EmptyText,
          kom_sprMT_decyzja_numer },
        { "MTPeriodTo", P36, K, false, date(kom_sprMT_decyzja_okres_do, QDate(1989, 12, 31)), "SPR/MT poz. 10",
          "Data nie może być wcześniejsza niż: 1990-01-01", kom_sprMT_decyzja_okres_do },
        { "MTProceedings", P36, K, false, box(kom_sprMT_rodzaj_jednostronne, false), "SPR/MT poz. 11",
          "Należy wskazać rodzaj postępowania", kom_sprMT_rodzaj_jednostronne },
        { "MTEntity", P36, K, false, blank(kom_sprMT_podmiot_nazwisko), "SPR/MT poz. 12", EmptyText,
          kom_sprMT_podmiot_nazwisko },
        { "MTNip", P36, K, false, blank(kom_sprMT_podmiot_NIP), "SPR/MT poz. 14", EmptyText, kom_sprMT_podmiot_NIP },
        { "MTForeignNumber", P36, K, false, text(kom_sprMT_kraj, QStringLiteral("ATLANTYDA")), "SPR/MT poz. 15",
          EmptyText, kom_sprMT_podmiot_NIP_zagraniczny },
        { "MTCountry", P36, K, false, blank(kom_sprMT_kraj), "SPR/MT poz. 17", EmptyText, kom_sprMT_kraj },
        { "MTPeriod", P36, K, false, blank(kom_sprMT_okres), "SPR/MT poz. 30", EmptyText, kom_sprMT_okres },
        { "MTChangeKindOnly", P36, K, false, text(kom_sprMT_rodzaj_zmiany, QStringLiteral("zmiana ceny")),
          "SPR/MT poz. 31, 32 i 33", change, kom_sprMT_rodzaj_zmiany },
        { "MTChangeWithoutKind", P36, K, false, text(kom_sprMT_przyczyna_zmiany, QStringLiteral("kurs walut")),
          "SPR/MT poz. 31, 32 i 33", change, kom_sprMT_rodzaj_zmiany },
        { "MTFilledOn", P36, K, false, date(kom_sprMT_data_wypelnienia, QDate(2011, 9, 29)), "SPR/MT poz. 34",
          "Data nie może być wcześniejsza niż: 2011-09-30", kom_sprMT_data_wypelnienia },
    };
}

// PIT-WZ/O under PIT-WZ, and NIP-2/A and NIP-D under NIP-2.
std::vector<RuleCase> requestAndRegistrationAnnexCases()
{
    std::vector<RuleCase> cases;
    {
        using namespace cells::PITWZO;
        const TFormKind M = FormKind::PITWZ;
        const TFormKind K = FormKind::PITWZO;
        cases.push_back({ "WZOSurname", M, K, false, blank(kom_pitOWZ_nazwisko_podatnik), "PIT-WZ/O poz. 5", EmptyText,
                          kom_pitOWZ_nazwisko_podatnik });
        cases.push_back({ "WZOBirthDate", M, K, false, noDate(kom_pitOWZ_data_ur_podatnik), "PIT-WZ/O poz. 7", EmptyText,
                          kom_pitOWZ_data_ur_podatnik });
        cases.push_back({ "WZOSpouseIdentifier", M, K, true, blank(kom_pitOWZ_NIP_PESEL_malzonek), "PIT-WZ/O poz. 2",
                          EmptyText, kom_pitOWZ_NIP_PESEL_malzonek });
        cases.push_back({ "WZOSpouseBirthDate", M, K, true, noDate(kom_pitOWZ_data_ur_malzonek), "PIT-WZ/O poz. 10",
                          EmptyText, kom_pitOWZ_data_ur_malzonek });
        // A child with a first name and surname but no PESEL and no birth date is reported on the
        // PESEL cell.
        cases.push_back({ "WZOChildWithoutDate", M, K, false,
                          all({ text(kom_pitOWZ_imie_dziecko2, QStringLiteral("OLA")),
                                text(kom_pitOWZ_nazwisko_dziecko2, QStringLiteral("KOWALSKA")) }),
                          "PIT-WZ/O poz. 1, 2, 3, 4 w części B.2.",
                          "W przypadku braku numeru PESEL należy wypełnić imię, nazwisko oraz datę urodzenia dziecka.",
                          kom_pitOWZ_pesel_dziecko2 });
        cases.push_back({ "WZOChildPesel", M, K, false, text(kom_pitOWZ_pesel_dziecko1, QStringLiteral("12345678901")),
                          "PIT-WZ/O poz. 1 w części B.1.", "Nieprawidłowy numer PESEL dziecka", kom_pitOWZ_pesel_dziecko1 });
        // The same PESEL on children 1 and 3 is reported on the later one, child 3.
        cases.push_back({ "WZOSameChild", M, K, false,
                          all({ text(kom_pitOWZ_pesel_dziecko1, QStringLiteral("12271812341")),
                                text(kom_pitOWZ_pesel_dziecko3, QStringLiteral("12271812341")) }),
                          "PIT-WZ/O poz. 1 w części B.3.", "Zostało już zdefioniowane dziecko o takim numerze PESEL.",
                          kom_pitOWZ_pesel_dziecko3 });
    }
    {
        const TFormKind M = FormKind::NIP2;
        cases.push_back({ "NIP2AShort", M, FormKind::NIP2A, false,
                          text(cells::NIP2A::kom_NIP2A_b2_regon, QStringLiteral("1234")), "NIP-2/A poz. 22", RegonShort,
                          cells::NIP2A::kom_NIP2A_b2_regon });
        cases.push_back({ "NIP2AWrong", M, FormKind::NIP2A, false,
                          text(cells::NIP2A::kom_NIP2A_b4_regon, QStringLiteral("123456780")), "NIP-2/A poz. 52",
                          RegonWrong, cells::NIP2A::kom_NIP2A_b4_regon });
        cases.push_back({ "NIPDWrong", M, FormKind::NIPD, false,
                          text(cells::NIPD::kom_NIPD_b3_regon, QStringLiteral("1234567850")), "NIP-D poz. 43", RegonWrong,
                          cells::NIPD::kom_NIPD_b3_regon });
        // The padded value is seven characters with its blanks and five without, so it is short
        // either way.
        cases.push_back({ "NIPDShort", M, FormKind::NIPD, false, text(cells::NIPD::kom_NIPD_b1_regon, QStringLiteral(" 12345 ")),
                          "NIP-D poz. 9", RegonShort, cells::NIPD::kom_NIPD_b1_regon });
    }
    return cases;
}

// Each case's name becomes its gtest name, so names must be unique within a list and made of
// letters and digits only. Each instantiation's prefix keeps equal names in two different lists
// apart.
auto caseName = [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(PitB, AnnexRule, ::testing::ValuesIn(businessCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Small, AnnexRule, ::testing::ValuesIn(smallAnnexCases()), caseName);
INSTANTIATE_TEST_SUITE_P(AgricultureResearch, AnnexRule, ::testing::ValuesIn(agriculturalAndResearchCases()), caseName);
INSTANTIATE_TEST_SUITE_P(PitTP, AnnexRule, ::testing::ValuesIn(transactionCases()), caseName);
INSTANTIATE_TEST_SUITE_P(SprMT, AnnexRule, ::testing::ValuesIn(pricingCases()), caseName);
INSTANTIATE_TEST_SUITE_P(RequestRegistration, AnnexRule, ::testing::ValuesIn(requestAndRegistrationAnnexCases()),
                         caseName);

// Each annex, correct, under its main form gives no row of its own.
TEST(AnnexRules, CorrectAnnexGivesNoRow)
{
    // Each main form is paired with one annex it takes, and every pair is built correct for both
    // the taxpayer and the spouse.
    const std::pair<TFormKind, TFormKind> annexes[] = {
        { P36, FormKind::PITB },   { P36, FormKind::PITZ },    { P36, FormKind::PITZG }, { P36, FormKind::PITM },
        { P36, FormKind::PITDS },  { P36, FormKind::PITBR },   { P36, FormKind::PITTP }, { P36, FormKind::SPRMT },
        { P36, FormKind::SSER },   { P36, FormKind::ORDZU },   { P36, FormKind::CFR1 },  { P28, FormKind::PIT28A },
        { P28, FormKind::PIT28B }, { FormKind::PITWZ, FormKind::PITWZO }, { FormKind::NIP2, FormKind::NIP2A },
        { FormKind::NIP2, FormKind::NIPD },
    };
    for (const auto& [main, annex] : annexes)
        for (const bool spouse : { false, true }) {
            RuleSet s(spouse);
            TQvrReport& a = CorrectSetOf(s, main, annex);
            s.run();
            // Rows of other forms may appear; only a row pointing at the annex itself fails the
            // test.
            for (const CheckerRow& r : s.ruleRows())
                EXPECT_NE(r.report, &a) << FormDisplayNames[annex].toStdString() << ": " << ::testing::PrintToString(r);
        }
}

// PIT/B: revenue with no texts gives the two also-fill rows and no pair
// row; an error of an earlier annex of the same return suppresses the
// zero-revenue information, an error of the return's own rules does not.
TEST(AnnexRules, PitBRowsAndInformation)
{
    using namespace cells::PITB;
    RuleSet s;
    TQvrReport& b = CorrectSetOf(s, P36, FormKind::PITB);
    // Revenue on the first business row, with no kind and no place.
    CheckerSet::type(b, kom_pitB_dzial_1_przychod, 1000);
    s.run();
    QStringList captions;
    for (const CheckerRow& r : s.ruleRows())
        if (r.report == &b)
            captions << r.caption;
    // The PIT/B gives both also-fill rows, in this order, and no other row.
    EXPECT_EQ(captions, QStringList({ "PIT/B poz. 7", "PIT/B poz. 9" }));

    const QString zero = QStringLiteral("Kwota w pozycji jest zerowa. Skontroluj ją lub pomiń tą informację.");
    // A second set holds a partnership with a name and place but no revenue. Blanking the return's
    // own office cell adds an error of the main form's rules.
    RuleSet t;
    TQvrReport& pit36 = s.form(0);
    (void)pit36;
    TQvrReport& b2 = CorrectSetOf(t, P36, FormKind::PITB);
    all({ text(kom_pitB_spolka_1_nazwa, QStringLiteral("KOWALSCY S.C.")),
          text(kom_pitB_spolka_1_miejsce, QStringLiteral("BOLESŁAWIEC")) })(b2);
    CheckerSet::text(t.form(0), cells::PIT36::kom_pit36_urzad, QString());
    t.run();
    // The zero information still appears, once for position 24 and once for position 25.
    EXPECT_EQ(t.find(QStringLiteral("PIT/B poz. 24"), zero).size(), 1u);
    EXPECT_EQ(t.find(QStringLiteral("PIT/B poz. 25"), zero).size(), 1u);

    // An earlier PIT/Z with an error.
    RuleSet u;
    // A correct PIT-36 with no annex, then a PIT/Z left as added and a PIT/B made correct after
    // it, so the PIT/Z is the earlier annex.
    CorrectSetOf(u, P36, FormKind::None);
    TQvrReport& z = u.addAnnexTo(0, FormKind::PITZ);
    TQvrReport& b3 = u.addAnnexTo(0, FormKind::PITB);
    MakeCorrect(b3);
    all({ text(kom_pitB_spolka_1_nazwa, QStringLiteral("KOWALSCY S.C.")),
          text(kom_pitB_spolka_1_miejsce, QStringLiteral("BOLESŁAWIEC")) })(b3);
    u.run();
    // The PIT/Z's error is present, and the PIT/B's zero information is gone.
    EXPECT_FALSE(u.find(QStringLiteral("PIT/Z poz. 1"), NipText).empty());
    EXPECT_TRUE(u.find(QStringLiteral("PIT/B poz. 24"), zero).empty());
    (void)z;
}

// PIT/DS: a branch number of letters ends the branch tests without a row,
// the statements still run; 1, 01 and 85 pass.
TEST(AnnexRules, PitDSBranchNumbers)
{
    using namespace cells::PITDS;
    RuleSet s;
    TQvrReport& d = CorrectSetOf(s, P36, FormKind::PITDS);
    // Fills a whole sole-holding row with the given branch number, building the cell names from
    // the row number.
    auto fillRow = [&](int n, const QString& number) {
        const QString suffix = QString::number(n);
        CheckerSet::text(d, QStringLiteral("kom_pitDS_adres_dspr_sam_") + suffix, QStringLiteral("LUBIN"));
        CheckerSet::text(d, QStringLiteral("kom_pitDS_rodzaj_dspr_sam_") + suffix, QStringLiteral("uprawy"));
        CheckerSet::text(d, QStringLiteral("kom_pitDS_numer_dspr_sam_") + suffix, number);
        CheckerSet::type(d, QStringLiteral("kom_pitDS_rozmiar_dspr_sam_") + suffix, 10);
    };
    // The short form, the zero-padded form and the last listed branch.
    fillRow(1, QStringLiteral("1"));
    fillRow(2, QStringLiteral("01"));
    fillRow(3, QStringLiteral("85"));
    s.run();
    EXPECT_TRUE(ErrorRows(s).empty()) << ::testing::PrintToString(s.ruleRows());

    // Letters on row 1, 86 on row 2, and an unticked statement.
    fillRow(1, QStringLiteral("AB"));
    fillRow(2, QStringLiteral("86"));
    CheckerSet::tick(d, kom_pitds_dok_art25aust2d_nie, false);
    s.run();
    // There is no branch row for position 9, the row with the letters, yet the statement row at
    // position 30 still comes, once.
    EXPECT_TRUE(s.find(QStringLiteral("PIT/DS poz. 9"), Branches).empty());
    EXPECT_EQ(s.find(QStringLiteral("PIT/DS poz. 30"), YesNo).size(), 1u);
}

// PIT/BR: a second annex of the person is asked only for the identity.
TEST(AnnexRules, SecondPitBRAsksOnlyForTheIdentity)
{
    using namespace cells::PITBR;
    RuleSet s;
    CorrectSetOf(s, P36, FormKind::PITBR);
    // A second PIT/BR for person 1, with only its NIP typed, gives no error row.
    TQvrReport& second = s.addAnnexTo(0, FormKind::PITBR, 1, 1);
    CheckerSet::text(second, kom_pitBR_NIP_podatnik, ValidNip);
    s.run();
    EXPECT_TRUE(ErrorRows(s).empty()) << ::testing::PrintToString(s.ruleRows());
}

// PIT/TP: a row complete with its code passes, and a range-box row of the
// plain kind with its codes passes.
TEST(AnnexRules, PitTPCompleteRowsPass)
{
    using namespace cells::PITTP;
    RuleSet s;
    TQvrReport& t = CorrectSetOf(s, P36, FormKind::PITTP);
    // A complete sale row with its code and an asset box with its codes, the counterparts of
    // TPSaleWithoutCode and TPAssetBoxAlone.
    all({ box(kom_pitTP_sprzedaz_do10), box(kom_pitTP_sprzedaz_tak), amount(kom_pitTP_sprzedaz_procent, 40),
          text(kom_pitTP_sprzedaz_kod, QStringLiteral("DE")), box(kom_pitTP_doplaty_inne_cca_ponad50),
          text(kom_pitTP_doplaty_inne_cca_kody, QStringLiteral("DE, CZ")), box(kom_pitTP_zmiana_funkcji_tak),
          box(kom_pitTP_zmiana_funkcji_nie, false) })(t);
    // With tak on position 24, each compensation question is answered nie, so none is left open.
    for (const QString& q : { QStringLiteral("otrzymana_rekompensata_pieniezna"),
                              QStringLiteral("otrzymana_rekompensata_jakakolwiek"),
                              QStringLiteral("wyplacona_rekompensata_pieniezna"),
                              QStringLiteral("wyplacona_rekompensata_jakakolwiek") })
        CheckerSet::tick(t, QStringLiteral("kom_pitTP_") + q + QStringLiteral("_nie"));
    s.run();
    EXPECT_TRUE(ErrorRows(s).empty()) << ::testing::PrintToString(s.ruleRows());
}

// Edge cases of the shapes: a REGON of blanks passes; an ORD-ZU of blanks
// passes; a PIT/Z without a year passes; an SSE-R with only the percent
// passes; a change with its kind and effects passes.
TEST(AnnexRules, ValuesThatPass)
{
    RuleSet s;
    TQvrReport& b = CorrectSetOf(s, P36, FormKind::PITB);
    // Three blanks pass as an empty REGON.
    CheckerSet::text(b, cells::PITB::kom_pitB_dzial_1_regon, QStringLiteral("   "));
    TQvrReport& o = s.addAnnexTo(0, FormKind::ORDZU);
    // An ORD-ZU text of blanks, with cel_2 ticked on the PIT-36.
    CheckerSet::text(o, cells::ORDZU::kom_ordzu_tresc, QStringLiteral("  "));
    CheckerSet::tick(s.form(0), cells::PIT36::kom_pit36_cel_2);
    TQvrReport& z = s.addAnnexTo(0, FormKind::PITZ);
    MakeCorrect(z);
    TQvrReport& sse = s.addAnnexTo(0, FormKind::SSER);
    MakeCorrect(sse);
    // The percent alone, as opposed to SSEPercentAndAmount.
    CheckerSet::type(sse, cells::SSER::kom_pitSSER_zwolnienie_procent, 50);
    TQvrReport& mt = s.addAnnexTo(0, FormKind::SPRMT);
    MakeCorrect(mt);
    // Kind and effects together, as opposed to MTChangeKindOnly.
    CheckerSet::text(mt, cells::SPRMT::kom_sprMT_rodzaj_zmiany, QStringLiteral("zmiana"));
    CheckerSet::text(mt, cells::SPRMT::kom_sprMT__skutki_finansowe, QStringLiteral("brak"));
    s.run();
    EXPECT_TRUE(ErrorRows(s).empty()) << ::testing::PrintToString(s.ruleRows());
}

} // namespace
