// The cells the calculations, the checker, the e-declarations and the wizard
// name on the registration forms and explanations: each is on its template
// with the value kind, cell type, decimals and position number they rely on.
#include "CellFacts.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using K = cells::TValueKind;
using T = cells::TCellType;

// Expected facts for a named cell; decimals comes last, with a default, so that non-amount rows
// can leave it out.
struct Expected {
    const char* code;
    const char* cell;
    K kind;
    T type;
    // Position numbers may repeat within one template: kom_ordzu_nazwisko_podatnik and
    // kom_ordzu_nazwisko_malzonek both expect 5.
    int number;
    // The test compares this exactly, so a row that leaves it out requires the cell to report -1;
    // only the PITUZ and PITTP amounts and shares give 2 or 0.
    int decimals = -1;
};

// Prints a case as code and cell in gtest failure messages.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.code << ' ' << e.cell; }

// Fixture with no state of its own; each row of kHeaderCells becomes one case.
class NamedCell : public ::testing::TestWithParam<Expected> {};

TEST_P(NamedCell, IsOnItsTemplateAsNamed)
{
    const Expected& e = GetParam();
    const cells::TCellFact* fact = cells::FindCellFact(QLatin1String(e.code), QLatin1String(e.cell));
    // A missing cell ends only this case, before fact is dereferenced.
    ASSERT_NE(fact, nullptr);
    // The stored spelling must equal the requested one exactly, e.g. kom_nip1_NIP_PODATNIK with
    // its upper-case suffix.
    EXPECT_EQ(fact->name.toString(), QLatin1String(e.cell)) << "spelt as named";
    EXPECT_EQ(fact->kind, e.kind);
    EXPECT_EQ(fact->type, e.type);
    EXPECT_EQ(fact->number, e.number);
    // Exact even at the default of -1, so a non-amount cell that reports decimals fails.
    EXPECT_EQ(fact->decimals, e.decimals);
}

// Holds header cells along with address, REGON, SPR-MT, PIT/UZ and PIT/TP answer cells; each row
// is one case. kom_nip7_adres_elektroniczny is listed under ZAP3, so it must exist on that
// template under that name.
const Expected kHeaderCells[] = {
    { "NIP1", "kom_nip1_NIP_PODATNIK", K::String, T::Const, 1 },
    { "NIP1", "kom_nip1_nazwisko_podatnik", K::String, T::Const, 9 },
    { "NIP1", "kom_nip1_imie_podatnik", K::String, T::Const, 10 },
    { "NIP1", "kom_nip1_data_ur_podatnik", K::Date, T::Const, 14 },
    { "NIP1", "kom_nip1_zal_nipb", K::Integer, T::Calculated, 122 },
    { "NIP1", "kom_nip1_zal_nipc", K::Integer, T::Calculated, 123 },
    { "NIP3", "kom_nip3_NIP_podatnik", K::String, T::Const, 1 },
    { "NIP3", "kom_nip3_nazwisko_podatnik", K::String, T::Const, 9 },
    { "NIP3", "kom_nip3_imie_podatnik", K::String, T::Const, 10 },
    { "NIP3", "kom_nip3_data_ur_podatnik", K::Date, T::Const, 14 },
    { "NIP7", "kom_nip7_nip", K::String, T::Const, 1 },
    { "NIP7", "kom_nip7_nazwisko_podatnik", K::String, T::Const, 8 },
    { "NIP7", "kom_nip7_imie_podatnik", K::String, T::Const, 10 },
    { "NIP7", "kom_nip7_data_ur_podatnik", K::Date, T::Const, 18 },
    { "NIP7", "kom_nip7_regon", K::String, T::Editable, 60 },
    { "SPRMT", "kom_sprMT_NIP", K::String, T::Const, 1 },
    { "SPRMT", "kom_sprMT_nazwisko", K::String, T::Const, 6 },
    { "SPRMT", "kom_sprMT_imie", K::String, T::Const, 0 },
    { "SPRMT", "kom_sprMT_data_ur", K::Date, T::Const, 0 },
    { "PITTP", "kom_pitTP_rok", K::Integer, T::Const, 4 },
    { "PITTP", "kom_pitTP_NIP_podatnik", K::String, T::Const, 1 },
    { "PITTP", "kom_pitTP_nazwisko_podatnik", K::String, T::Const, 5 },
    { "PITTP", "kom_pitTP_imie_podatnik", K::String, T::Const, 6 },
    { "PITTP", "kom_pitTP_data_ur_podatnik", K::Date, T::Const, 7 },
    { "NIP2", "kom_nip2_urzad", K::String, T::Const, 5 },
    { "NIP2", "kom_nip2_NIP_PODATNIK", K::String, T::Editable, 1 },
    { "NIP2", "kom_nip2_regon", K::String, T::Editable, 9 },
    { "NIPB", "kom_nipB_NIP_podatnik", K::String, T::Const, 1 },
    { "NIPC", "kom_nipC_nip_podatnik", K::String, T::Const, 1 },
    { "ZAP3", "kom_zap3_pesel", K::String, T::Const, 1 },
    { "ZAP3", "kom_zap3_urzad", K::String, T::Editable, 4 },
    { "ZAP3", "kom_zap3_nazwisko", K::String, T::Const, 5 },
    { "ZAP3", "kom_zap3_imie", K::String, T::Const, 6 },
    { "ZAP3", "kom_zap3_kraj", K::String, T::Const, 7 },
    { "ZAP3", "kom_zap3_wojewodztwo", K::String, T::Const, 8 },
    { "ZAP3", "kom_zap3_powiat", K::String, T::Const, 9 },
    { "ZAP3", "kom_zap3_gmina", K::String, T::Const, 10 },
    { "ZAP3", "kom_zap3_ulica", K::String, T::Const, 11 },
    { "ZAP3", "kom_zap3_nrdomu", K::String, T::Const, 12 },
    { "ZAP3", "kom_zap3_nrlokalu", K::String, T::Const, 13 },
    { "ZAP3", "kom_zap3_miejscowosc", K::String, T::Const, 14 },
    { "ZAP3", "kom_zap3_kodpocztowy", K::String, T::Const, 15 },
    { "ZAP3", "kom_zap3_poczta", K::String, T::Const, 16 },
    { "ZAP3", "kom_zap3_telefon", K::String, T::Editable, 17 },
    { "ZAP3", "kom_zap3_fax", K::String, T::Editable, 18 },
    { "ZAP3", "kom_zap3_email", K::String, T::Editable, 19 },
    { "ZAP3", "kom_zap3_iban", K::String, T::Editable, 35 },
    { "ZAP3", "kom_zap3_datawypelnienia", K::Date, T::Editable, 41 },
    { "ZAP3", "kom_zap3_rezygnacja", K::CheckBox, T::Editable, 38 },
    { "ZAP3", "kom_nip7_adres_elektroniczny", K::String, T::Editable, 20 },
    { "ORDZU", "kom_ordzu_NIP_PESEL_podatnik", K::String, T::Const, 1 },
    { "ORDZU", "kom_ordzu_nazwisko_podatnik", K::String, T::Const, 5 },
    { "ORDZU", "kom_ordzu_imie_podatnik", K::String, T::Const, 6 },
    { "ORDZU", "kom_ordzu_data_ur_podatnik", K::Date, T::Const, 7 },
    { "ORDZU", "kom_ordzu_regon_podatnik", K::String, T::Const, 8 },
    { "ORDZU", "kom_ordzu_NIP_PESEL_malzonek", K::String, T::Const, 2 },
    { "ORDZU", "kom_ordzu_nazwisko_malzonek", K::String, T::Const, 5 },
    { "ORDZU", "kom_ordzu_imie_malzonek", K::String, T::Const, 6 },
    { "ORDZU", "kom_ordzu_data_ur_malzonek", K::Date, T::Const, 7 },
    { "ORDZU", "kom_ordzu_tresc", K::String, T::Editable, 13 },
    { "NIP2A", "kom_NIP2A_b1_regon", K::String, T::Editable, 7 },
    { "NIP2A", "kom_NIP2A_b2_regon", K::String, T::Editable, 22 },
    { "NIP2A", "kom_NIP2A_b3_regon", K::String, T::Editable, 37 },
    { "NIP2A", "kom_NIP2A_b4_regon", K::String, T::Editable, 52 },
    { "NIPD", "kom_NIPD_b1_regon", K::String, T::Editable, 9 },
    { "NIPD", "kom_NIPD_b2_regon", K::String, T::Editable, 26 },
    { "NIPD", "kom_NIPD_b3_regon", K::String, T::Editable, 43 },
    { "SPRMT", "kom_sprMT_data_od", K::Date, T::Editable, 4 },
    { "SPRMT", "kom_sprMT_data_do", K::Date, T::Editable, 5 },
    { "SPRMT", "kom_sprMT_decyzja_numer", K::String, T::Editable, 8 },
    { "SPRMT", "kom_sprMT_rodzaj_wielostronne", K::CheckBox, T::Editable, 3 },
    { "SPRMT", "kom_sprMT_podmiot_NIP_zagraniczny", K::String, T::Editable, 15 },
    { "SPRMT", "kom_sprMT_kraj", K::String, T::Editable, 17 },
    { "SPRMT", "kom_sprMT__skutki_finansowe", K::String, T::Editable, 33 },
    { "SPRMT", "kom_sprMT_data_wypelnienia", K::Date, T::Editable, 34 },
    { "CFR1", "kom_cfr1_nip", K::String, T::Editable, 1 },
    { "PITUZ", "kom_PITUZ_nipopesel_malzonek", K::String, T::Editable, 1 },
    { "PITUZ", "kom_pituz_skladki_spoleczne_zdrowotne_podatnik", K::Money, T::Editable, 4, 2 },
    { "PITUZ", "kom_pituz_skladki_spoleczne_zdrowotne_malzonek", K::Money, T::Editable, 5, 2 },
    // The PIT/TP answers by their row kinds: counts, activity codes, shares,
    // country codes and the choices of a position.
    { "PITTP", "kom_pitTP_liczba_terytorium", K::Money, T::Editable, 14, 0 },
    { "PITTP", "kom_pitTP_liczba_poza", K::Money, T::Editable, 15, 0 },
    { "PITTP", "kom_pitTP_kod1", K::String, T::Editable, 16 },
    { "PITTP", "kom_pitTP_kod2", K::String, T::Editable, 17 },
    { "PITTP", "kom_pitTP_sprzedaz_procent", K::Float, T::Editable, 31, 2 },
    { "PITTP", "kom_pitTP_sprzedaz_kod", K::String, T::Editable, 32 },
    { "PITTP", "kom_pitTP_sprzedaz_do50", K::CheckBox, T::Editable, 2 },
    { "PITTP", "kom_pitTP_wyplacone_inne_kody", K::String, T::Editable, 134 },
    { "PITTP", "kom_pitTP_doplaty_inne_cca_kody", K::String, T::Editable, 126 },
    { "PITTP", "kom_pitTP_finanse_posrednictwo", K::CheckBox, T::Editable, 4 },
    { "PITTP", "kom_pitTP_udzial25_nie", K::CheckBox, T::Editable, 2 },
};

// Names each case code_cell, e.g. NIP1_kom_nip1_NIP_PODATNIK. gtest needs the names to be made of
// letters, digits and underscores and to be unique in the suite; here every name is ASCII with
// underscores and every pair appears once.
INSTANTIATE_TEST_SUITE_P(Parts, NamedCell, ::testing::ValuesIn(kHeaderCells),
                         [](const auto& info) { return std::string(info.param.code) + "_" + info.param.cell; });

// The wizard's transfer-pricing step fills one PIT/TP cell per control: the
// answer boxes of every row, the shares, the codes, the counts and the
// function profiles; a yes/no pair and a value range are each one choice.
TEST(PitTpAnswers, EveryControlOfTheStepHasItsCell)
{
    // Positions answered only by a _tak/_nie pair: 18 stems, 36 cells.
    const QStringList yesNo = {
        "udzial25", "udzial50", "kontrolazagranica", "rodzinne", "zagranicznyzaklad", "zagranicznypodmiot",
        "zmiana_struktury", "zmiana_funkcji", "otrzymana_rekompensata_pieniezna", "otrzymana_rekompensata_jakakolwiek",
        "wyplacona_rekompensata_pieniezna", "wyplacona_rekompensata_jakakolwiek", "podatnik_wykonal", "podmiot_wykonal",
        "podatnik_dokonal_rzepkazania_towaru", "podmiot_powiazany_przekazal_towar",
        "otrzymane_nieodplatnie_rzeczowe_aktywa", "przekazane_nieodplatnie_rzeczowe_aktywa"};
    // Rows with every kind of answer: a value-range choice, a _tak/_nie choice, a _procent share
    // and a country code, i.e. 18 rows of 7 cells each, 126 in all.
    const QStringList fullRows = {
        "sprzedaz", "nabycie", "komisant", "kontrakt", "rozwoj", "komisant_wyplacone", "kontrakt_wyplacone",
        "rozwoj_wyplacone", "najem", "najem_wplacone", "uslugi", "uslugi_wplacone", "przychody", "koszty",
        "przychody_zoplat", "koszty_zoplat", "otrzymane_inne", "wyplacone_inne"};
    // Rows with only a value-range choice and a _kody cell: 17 rows of 4 cells, 68 in all.
    const QStringList shortRows = {
        "sprzedaz_aktywow", "nabycie_aktywow", "sprzedaz_aktywow_niemat", "nabycie_aktywow_niemat",
        "otrzymane_franczyza", "wplacane_franczyza", "zbycie_akcji", "nabycie_czesci_przeds", "sprzedaz_czesci_przeds",
        "objecie_udzialow", "sprzedaz_aktywow_dlugo", "nabycie_aktywow_dlugo", "wartosc_cca", "wysokosc_cca",
        "przychody_cca", "doplaty_cca", "doplaty_inne_cca"};
    // Function profiles, one check box each, 15 in all.
    const QStringList profiles = {
        "produkcja_rozbudowa", "produkcja_ograniczone", "produkcja_prosta", "dystrybucja_rozbudowa",
        "dystrybucja_ograniczone", "dystrybucja_komisant", "badania_rozbudowa", "badania_ograniczone", "finanse_bank",
        "finanse_pozabankowa", "finanse_ubezpieczenia", "finanse_posrednictwo", "uslugi_rozbudowa",
        "uslugi_ograniczone", "uslugi_niskawartosc"};

    // Counts lookups whether or not they find a cell, so the total at the end checks the lists
    // themselves, and the per-lookup EXPECTs check that the cells exist.
    int controls = 0;
    // Looks up kom_pitTP_ followed by the stem and requires the cell to be editable. It returns
    // null on a miss after recording the failure, so every caller tests the result before reading
    // it.
    const auto fact = [&](const QString& stem) {
        ++controls;
        const cells::TCellFact* f = cells::FindCellFact(QStringLiteral("PITTP"), QStringLiteral("kom_pitTP_") + stem);
        EXPECT_NE(f, nullptr) << stem.toStdString();
        if (f)
            EXPECT_EQ(f->type, T::Editable) << stem.toStdString();
        return f;
    };
    const auto choices = [&](const QString& stem, const QStringList& suffixes) {
        // Stays -1 until the first choice found sets the group that every later choice of the
        // position must share.
        int group = -1;
        for (int i = 0; i < suffixes.size(); ++i) {
            const cells::TCellFact* f = fact(stem + suffixes[i]);
            // A missing choice leaves group unchanged, so the next choice found is compared with
            // the last one found.
            if (!f)
                continue;
            EXPECT_EQ(f->kind, K::CheckBox);
            // Choices are numbered by their order in suffixes: _do10 is 1, _do50 is 2 and _ponad50
            // is 3; _tak is 1 and _nie is 2. This matches kom_pitTP_sprzedaz_do50 at 2 in the
            // table above.
            EXPECT_EQ(f->number, i + 1) << "choice " << (stem + suffixes[i]).toStdString();
            // Every choice must be in some radio group; group 0 is what the profiles below are
            // required to have.
            EXPECT_NE(f->radioGroup, 0);
            if (group >= 0)
                EXPECT_EQ(f->radioGroup, group) << "one choice per position";
            group = f->radioGroup;
        }
    };
    for (const QString& q : yesNo)
        choices(q, {"_tak", "_nie"});
    // The two lists are joined, so the 35 range positions make 105 lookups.
    for (const QString& row : fullRows + shortRows)
        choices(row, {"_do10", "_do50", "_ponad50"});
    for (const QString& row : fullRows) {
        // Each full row gets a second choice of its own; its group is compared only among _tak and
        // _nie, never with the range group.
        choices(row, {"_tak", "_nie"});
        // Shares go to two places, as kom_pitTP_sprzedaz_procent also shows in the table.
        if (const cells::TCellFact* f = fact(row + "_procent"))
            EXPECT_EQ(f->decimals, 2);
    }
    for (int i = 0; i < fullRows.size(); ++i) {
        // The country codes of F.5 stand under "_kody" like those of F.3 and F.4.
        const bool other = fullRows[i].endsWith(QLatin1String("_inne"));
        // Looks up _kody for otrzymane_inne and wyplacone_inne and _kod for the other 16 rows,
        // e.g. kom_pitTP_sprzedaz_kod.
        if (const cells::TCellFact* f = fact(fullRows[i] + (other ? "_kody" : "_kod")))
            EXPECT_EQ(f->kind, K::String);
    }
    // Short rows have only _kody cells, doplaty_inne_cca included, even though its name does not
    // end in _inne.
    for (const QString& row : shortRows)
        if (const cells::TCellFact* f = fact(row + "_kody"))
            EXPECT_EQ(f->kind, K::String);
    // Profiles must report group 0, so they are not tied into one choice, unlike the answer pairs
    // and ranges.
    for (const QString& p : profiles)
        if (const cells::TCellFact* f = fact(p))
            EXPECT_EQ(f->radioGroup, 0) << "profiles combine";
    // Lone cells are checked only for existence and editability here; kHeaderCells checks their
    // kinds and numbers.
    for (const char* single : {"liczba_terytorium", "liczba_poza", "kod1", "kod2"})
        fact(QLatin1String(single));
    // 36 + 105 + 54 + 18 + 17 + 15 + 4 = 249. The extra 5 below are the PIT/TP header cells in
    // kHeaderCells (year, NIP, surname, first name and birth date), so the template must hold
    // exactly 254 cells.
    EXPECT_EQ(controls, 249);
    // Beside them only the identification and the year.
    EXPECT_EQ(cells::CellFacts(QStringLiteral("PITTP")).size(), std::size_t(249 + 5));
}

} // namespace
