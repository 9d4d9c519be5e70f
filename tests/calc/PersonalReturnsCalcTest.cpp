// PIT-36L, PIT-38 and PIT-39 computed from typed cells and annexes, each
// expected amount worked out by hand in the comment of its case.
#include "CalcHelpers_U.h"
#include "Cells_PIT36L.h"
#include "Cells_PIT38.h"
#include "Cells_PIT39.h"
#include "Cells_PITZ.h"
#include "Cells_PITZG.h"
#include "PersonalReturns.h"

#include <QMap>
#include <gtest/gtest.h>

#include <map>

using namespace zen::test;

namespace {

using Values = std::vector<std::pair<QString, double>>;

struct AnnexAmounts {
    TFormKind kind;
    std::uint8_t person;
    Values typed;
};

struct ReturnCase {
    const char* what;
    TFormKind kind;
    Values typed;
    std::vector<AnnexAmounts> annexes;
    // The amounts the form shows (for a capped cell, the allowed amount).
    Values expected;
    // Capped cells whose entered amount must stay as typed.
    Values entered = {};
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.what; }

const QString& krsCell(TFormKind kind)
{
    static const QString pit36l = cells::PIT36L::kom_pit36L_krs, pit38 = cells::PIT38::kom_pit38_krs,
                         pit39 = cells::PIT39::kom_pit39_krs;
    return kind == FormKind::PIT36L ? pit36l : kind == FormKind::PIT38 ? pit38 : pit39;
}

// The taxpayer's return with the organisation chosen, the annexes typed,
// then the return's own cells typed, and a recalculation of the whole form
// as the program makes after loading (no edited cell).
void checkCase(const ReturnCase& c)
{
    CalcSet set;
    set.options.oppRodzajKRS = QStringLiteral("wiele");
    TQvrReport& form = AddReturn(set, c.kind);
    TypeText(form, krsCell(c.kind), QStringLiteral("0000270809"));
    for (const AnnexAmounts& a : c.annexes)
        TypeAmounts(AddAnnexTo(set, form, a.kind, a.person), a.typed);
    TypeAmounts(form, c.typed);
    form.Calculate(nullptr);
    for (const auto& [cell, value] : c.expected)
        EXPECT_NEAR(Value(form, cell), value, 0.001) << cell.toStdString();
    for (const auto& [cell, value] : c.entered)
        EXPECT_NEAR(Entered(form, cell), value, 0.001) << cell.toStdString();
}

class PersonalReturnTable : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(PersonalReturnTable, ComputesTheReturn) { checkCase(GetParam()); }

namespace L = cells::PIT36L;
namespace E = cells::PIT38;
namespace N = cells::PIT39;
namespace ZG = cells::PITZG;

INSTANTIATE_TEST_SUITE_P(FlatRate19, PersonalReturnTable, ::testing::Values(
    // Special agricultural production 250,000 - 130,000 = 120,000 (no PIT/DS:
    // typed). Losses 3,000 + social 12,000 + IKZE 5,000 fit the income:
    // 120,000 - 20,000 = 100,000; with 0.50 added to the base the taxable
    // income is 100,000.50, the base 100,001 and the tax 19,000.19. Health
    // 3,600: 15,400.19, due 15,400. Advances due 14,000: 1,400 above them;
    // paid 13,500: 1,900 to pay. 1 % of 15,400 = 154.00.
    ReturnCase { "PIT-36L 19 % with contributions", FormKind::PIT36L,
        { { L::kom_pit36L_doch_przych_rolna, 250000 }, { L::kom_pit36L_doch_koszt_rolna, 130000 },
          { L::kom_pit36L_doch_zaliczka_rolna, 14000 }, { L::kom_pit36L_straty_lata_ub, 3000 },
          { L::kom_pit36L_ub_spol, 12000 }, { L::kom_pit36L_IKZE, 5000 },
          { L::kom_pit36L_kwoty_zwiekszajace, 0.5 }, { L::kom_pit36L_ub_zdr, 3600 },
          { L::kom_pit36L_suma_wp_zaliczek, 13500 } },
        {},
        { { L::kom_pit36L_spec_dochod, 120000 }, { L::kom_pit36L_spec_strata, 0 },
          { L::kom_pit36L_dochod_po_odliczeniach, 100000 }, { L::kom_pit36L_dochod_do_opodatowania, 100000.5 },
          { L::kom_pit36L_podstawa_podatku, 100001 }, { L::kom_pit36L_obliczony_podatek, 19000.19 },
          { L::kom_pit36L_podatek, 19000.19 }, { L::kom_pit36L_podatek_po_odliczeniach, 15400.19 },
          { L::kom_pit36L_podatek_nalezny, 15400 }, { L::kom_pit36L_suma_zaliczek, 14000 },
          { L::kom_pit36L_roznica_zaliczki_podatek, 1400 }, { L::kom_pit36L_roznica_podatek_zaliczki, 0 },
          { L::kom_pit36L_kwota_do_zaplaty, 1900 }, { L::kom_pit36L_nadplata, 0 },
          { L::kom_pit36L_jeden_procent, 154 } } },
    // Income 30,000 - 25,000 = 5,000 against 7,000 of deductions: the losses
    // (the target of a recalculation without an edited cell) keep their
    // 2,000, the others share the 3,000 left and keep their entries; nothing
    // is left to tax and the advances paid all come back.
    ReturnCase { "PIT-36L deductions above the income", FormKind::PIT36L,
        { { L::kom_pit36L_doch_przych_rolna, 30000 }, { L::kom_pit36L_doch_koszt_rolna, 25000 },
          { L::kom_pit36L_straty_lata_ub, 2000 }, { L::kom_pit36L_ub_spol, 4000 },
          { L::kom_pit36L_ub_spol_wtym, 3500 }, { L::kom_pit36L_IKZE, 1000 },
          { L::kom_pit36L_suma_wp_zaliczek, 900 } },
        {},
        { { L::kom_pit36L_straty_lata_ub, 2000 }, { L::kom_pit36L_dochod_po_odliczeniach, 0 },
          { L::kom_pit36L_podatek_nalezny, 0 }, { L::kom_pit36L_nadplata, 900 }, { L::kom_pit36L_jeden_procent, 0 } },
        { { L::kom_pit36L_ub_spol, 4000 }, { L::kom_pit36L_ub_spol_wtym, 3500 }, { L::kom_pit36L_IKZE, 1000 } } },
    // Costs above the revenue: a loss of 5,000 and no income.
    ReturnCase { "PIT-36L loss", FormKind::PIT36L,
        { { L::kom_pit36L_doch_przych_rolna, 10000 }, { L::kom_pit36L_doch_koszt_rolna, 15000 } },
        {},
        { { L::kom_pit36L_spec_dochod, 0 }, { L::kom_pit36L_spec_strata, 5000 },
          { L::kom_pit36L_podstawa_podatku, 0 }, { L::kom_pit36L_obliczony_podatek, 0 } } }));

INSTANTIATE_TEST_SUITE_P(CapitalGains, PersonalReturnTable, ::testing::Values(
    // Shares sold through a broker: 50,000 - 30,000; other shares sold at a
    // loss: 12,000 - 14,000. Together 62,000 - 44,000 = 18,000; less 3,000 of
    // earlier losses the base is 15,000; 19 % = 2,850.00; tax paid abroad on
    // the dividends of the same shares 500 (PIT/ZG): 2,350 due and to pay;
    // 1 % 23.50.
    ReturnCase { "PIT-38 gains and losses with foreign tax", FormKind::PIT38,
        { { E::kom_pit38_przy_pit8c, 50000 }, { E::kom_pit38_koszt_pit8c, 30000 },
          { E::kom_pit38_przy_inne, 12000 }, { E::kom_pit38_koszt_inne, 14000 },
          { E::kom_pit38_straty_lata_ub, 3000 }, { E::kom_pit38_stawka_podatku, 19 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_podatek_pit38, 500 } } } },
        { { E::kom_pit38_przy_razem, 62000 }, { E::kom_pit38_koszt_razem, 44000 },
          { E::kom_pit38_dochod_razem, 18000 }, { E::kom_pit38_strata_razem, 0 },
          { E::kom_pit38_podstawa_ob_podatku, 15000 }, { E::kom_pit38_podatek, 2850 },
          { E::kom_pit38_podatek_zagranica1, 500 }, { E::kom_pit38_podatek_nalezny, 2350 },
          { E::kom_pit38_do_zaplaty, 2350 }, { E::kom_pit38_jeden_procent, 23.5 },
          { E::kom_pit38_zal_pitzg, 1 } } },
    // A loss of 15,000: earlier losses are allowed nothing, the base and the
    // tax are 0 and the tax paid abroad cannot make the tax due negative.
    ReturnCase { "PIT-38 loss with foreign tax", FormKind::PIT38,
        { { E::kom_pit38_przy_pit8c, 10000 }, { E::kom_pit38_koszt_pit8c, 25000 },
          { E::kom_pit38_straty_lata_ub, 2000 }, { E::kom_pit38_stawka_podatku, 19 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_podatek_pit38, 300 } } } },
        { { E::kom_pit38_dochod_razem, 0 }, { E::kom_pit38_strata_razem, 15000 },
          { E::kom_pit38_straty_lata_ub, 0 }, { E::kom_pit38_podstawa_ob_podatku, 0 },
          { E::kom_pit38_podatek, 0 }, { E::kom_pit38_podatek_nalezny, 0 }, { E::kom_pit38_do_zaplaty, 0 } },
        { { E::kom_pit38_straty_lata_ub, 2000 } } },
    // 10,000.49 of revenue is a base of 10,000 and a tax of 1,900.00. The
    // lump-sum tax on foreign income 1,000 with 1,500 paid abroad: the credit
    // stays at 1,000 and nothing is added. A PIT/ZG of the spouse does not
    // count.
    ReturnCase { "PIT-38 base in whole zloty", FormKind::PIT38,
        { { E::kom_pit38_przy_inne, 10000.49 }, { E::kom_pit38_stawka_podatku, 19 },
          { E::kom_pit38_podatek_art30a_ust1, 1000 }, { E::kom_pit38_podatek_art30a_ust9, 1500 } },
        { { FormKind::PITZG, 2, { { ZG::kom_pitZG_podatek_pit38, 700 } } } },
        { { E::kom_pit38_podstawa_ob_podatku, 10000 }, { E::kom_pit38_podatek, 1900 },
          { E::kom_pit38_podatek_zagranica1, 0 }, { E::kom_pit38_podatek_art30a_ust9, 1000 },
          { E::kom_pit38_podatek_zagranica_roznica1, 0 }, { E::kom_pit38_do_zaplaty, 1900 } },
        { { E::kom_pit38_podatek_art30a_ust9, 1500 } } },
    // The template starts the rate at 0: no tax whatever the base.
    ReturnCase { "PIT-38 without a rate", FormKind::PIT38,
        { { E::kom_pit38_przy_pit8c, 40000 } },
        {},
        { { E::kom_pit38_podstawa_ob_podatku, 40000 }, { E::kom_pit38_podatek, 0 },
          { E::kom_pit38_podatek_nalezny, 0 } } }));

INSTANTIATE_TEST_SUITE_P(PropertySale, PersonalReturnTable, ::testing::Values(
    // A flat bought in 2014 and sold in 2017, within five years: 300,000 -
    // 200,000 + 10,000 of depreciation = 110,000; 60,000 of it spent on a new
    // home is exempt, so the base is 50,000 and the tax 9,500.00. Foreign
    // income 10,000 taxed 2,500 abroad: the Polish tax on it is 9,500 *
    // 10,000 / 50,000 = 1,900, the credit 1,900, the tax due 7,600; 1 % 76.00.
    ReturnCase { "PIT-39 sale within five years, housing purposes", FormKind::PIT39,
        { { N::kom_pit39_przychod, 300000 }, { N::kom_pit39_koszt, 200000 },
          { N::kom_pit39_suma_amortyzacji, 10000 }, { N::kom_pit39_dochod_zwolniony_art21_ust1pkt131, 60000 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_dochod_pit39, 10000 }, { ZG::kom_pitZG_podatek_pit39, 2500 } } } },
        { { N::kom_pit39_strata1, 110000 }, { N::kom_pit39_strata2, 0 },
          { N::kom_pit39_podstawa_obl_podatku, 50000 }, { N::kom_pit39_podatek_art30e, 9500 },
          { N::kom_pit39_podatek_art30e_ust8i9, 1900 }, { N::kom_pit39_podatek_nalezny, 7600 },
          { N::kom_pit39_kwota_do_zaplaty, 7600 }, { N::kom_pit39_jeden_procent, 76 },
          { N::kom_pit39_zal_pitzg, 1 } } },
    // The same sale with 1,000 paid abroad: all of it is credited, 8,500 due.
    ReturnCase { "PIT-39 foreign tax below the limit", FormKind::PIT39,
        { { N::kom_pit39_przychod, 300000 }, { N::kom_pit39_koszt, 200000 },
          { N::kom_pit39_suma_amortyzacji, 10000 }, { N::kom_pit39_dochod_zwolniony_art21_ust1pkt131, 60000 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_dochod_pit39, 10000 }, { ZG::kom_pitZG_podatek_pit39, 1000 } } } },
        { { N::kom_pit39_podatek_art30e_ust8i9, 1000 }, { N::kom_pit39_podatek_nalezny, 8500 } } },
    // Costs 320,000: income max0(-20,000 + 10,000) = 0; the loss 20,000 does
    // not take the depreciation in.
    ReturnCase { "PIT-39 loss", FormKind::PIT39,
        { { N::kom_pit39_przychod, 300000 }, { N::kom_pit39_koszt, 320000 },
          { N::kom_pit39_suma_amortyzacji, 10000 } },
        {},
        { { N::kom_pit39_strata1, 0 }, { N::kom_pit39_strata2, 20000 }, { N::kom_pit39_podstawa_obl_podatku, 0 },
          { N::kom_pit39_podatek_art30e, 0 } } },
    // All the income spent on housing: nothing to tax, no credit, nothing
    // due; the tax of art. 29-30a not withheld is still to pay.
    ReturnCase { "PIT-39 exempt income above the income", FormKind::PIT39,
        { { N::kom_pit39_przychod, 200000 }, { N::kom_pit39_koszt, 150000 },
          { N::kom_pit39_dochod_zwolniony_art21_ust1pkt131, 80000 }, { N::kom_pit39_podatek_art29_30_30a, 120 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_dochod_pit39, 5000 }, { ZG::kom_pitZG_podatek_pit39, 700 } } } },
        { { N::kom_pit39_podstawa_obl_podatku, 0 }, { N::kom_pit39_podatek_art30e, 0 },
          { N::kom_pit39_podatek_art30e_ust8i9, 0 }, { N::kom_pit39_podatek_nalezny, 0 },
          { N::kom_pit39_kwota_do_zaplaty, 120 } } }));

// A foreign-tax credit never exceeds the Polish tax on the foreign income.
INSTANTIATE_TEST_SUITE_P(ForeignTaxCredit, PersonalReturnTable, ::testing::Values(
    // Base 10,000, tax 1,900; foreign income 40,000 (more than the base)
    // taxed 8,000 abroad: the credit is the whole Polish tax, 1,900, not 19 %
    // of the foreign income (7,600).
    ReturnCase { "PIT-39 foreign tax above the tax", FormKind::PIT39,
        { { N::kom_pit39_przychod, 100000 }, { N::kom_pit39_koszt, 90000 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_dochod_pit39, 40000 }, { ZG::kom_pitZG_podatek_pit39, 8000 } } } },
        { { N::kom_pit39_podatek_art30e, 1900 }, { N::kom_pit39_podatek_art30e_ust8i9, 1900 },
          { N::kom_pit39_podatek_nalezny, 0 } } },
    // Foreign business income 10,000 alone (PIT/ZG), taxed 8,000 abroad: base
    // 10,000, tax 1,900, credit 1,900, not 8,000.
    ReturnCase { "PIT-36L foreign income alone", FormKind::PIT36L,
        {},
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_dochod_pit36l, 10000 }, { ZG::kom_pitZG_podatek_pit36l, 8000 } } } },
        { { L::kom_pit36L_dzialanosc_przy, 10000 }, { L::kom_pit36L_dzialanosc_dochod, 10000 },
          { L::kom_pit36L_obliczony_podatek, 1900 }, { L::kom_pit36L_podatek_zagranica, 1900 },
          { L::kom_pit36L_podatek, 0 }, { L::kom_pit36L_zal_pitzg, 1 } } },
    // Agricultural income 40,000 and foreign business income 10,000: base
    // 50,000, tax 9,500, of which 9,500 * 10,000 / 50,000 = 1,900 falls on the
    // foreign income: 8,000 paid abroad is credited 1,900 and the tax is
    // 7,600; health contributions are then capped at it.
    ReturnCase { "PIT-36L foreign income with home income", FormKind::PIT36L,
        { { L::kom_pit36L_doch_przych_rolna, 60000 }, { L::kom_pit36L_doch_koszt_rolna, 20000 },
          { L::kom_pit36L_ub_zdr, 8000 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_dochod_pit36l, 10000 }, { ZG::kom_pitZG_podatek_pit36l, 8000 } } } },
        { { L::kom_pit36L_podstawa_podatku, 50000 }, { L::kom_pit36L_obliczony_podatek, 9500 },
          { L::kom_pit36L_podatek_zagranica, 1900 }, { L::kom_pit36L_podatek, 7600 },
          { L::kom_pit36L_ub_zdr, 7600 }, { L::kom_pit36L_podatek_nalezny, 0 } },
        { { L::kom_pit36L_ub_zdr, 8000 } } },
    // The same with 1,000 paid abroad: all of it is credited.
    ReturnCase { "PIT-36L foreign tax below the limit", FormKind::PIT36L,
        { { L::kom_pit36L_doch_przych_rolna, 60000 }, { L::kom_pit36L_doch_koszt_rolna, 20000 } },
        { { FormKind::PITZG, 1, { { ZG::kom_pitZG_dochod_pit36l, 10000 }, { ZG::kom_pitZG_podatek_pit36l, 1000 } } } },
        { { L::kom_pit36L_podatek_zagranica, 1000 }, { L::kom_pit36L_podatek, 8500 },
          { L::kom_pit36L_podatek_nalezny, 8500 } } }));

// The 1 % amount is 1 % of the tax due as the form shows it, in whole zloty,
// cut down to whole tens of groszy.
TEST(OnePercentOfTaxDue, TakesTheTaxDueAsFiled)
{
    const std::pair<double, double> cases[] = {
        { 769.9999999999995, 7.7 }, // a hair below 770: 770 on the form
        { 770, 7.7 },
        { 770.49, 7.7 },
        { 4523, 45.2 },
        { 9, 0 },
        { 0, 0 },
    };
    for (const auto& [taxDue, expected] : cases)
        EXPECT_NEAR(OnePercentOfTaxDue(taxDue), expected, 1e-9) << taxDue;
}

// Every return takes its 1 % from its own tax due: 19 % of 4,053 is 770.07,
// due 770, 1 % 7.70.
INSTANTIATE_TEST_SUITE_P(OnePercent, PersonalReturnTable, ::testing::Values(
    ReturnCase { "PIT-36L", FormKind::PIT36L,
        { { L::kom_pit36L_doch_przych_rolna, 4053 } }, {},
        { { L::kom_pit36L_obliczony_podatek, 770.07 }, { L::kom_pit36L_podatek_nalezny, 770 },
          { L::kom_pit36L_jeden_procent, 7.7 } } },
    ReturnCase { "PIT-38", FormKind::PIT38,
        { { E::kom_pit38_przy_inne, 4053 }, { E::kom_pit38_stawka_podatku, 19 } }, {},
        { { E::kom_pit38_podatek, 770.07 }, { E::kom_pit38_podatek_nalezny, 770 },
          { E::kom_pit38_jeden_procent, 7.7 } } },
    ReturnCase { "PIT-39", FormKind::PIT39,
        { { N::kom_pit39_przychod, 4053 } }, {},
        { { N::kom_pit39_podatek_art30e, 770.07 }, { N::kom_pit39_podatek_nalezny, 770 },
          { N::kom_pit39_jeden_procent, 7.7 } } }));

// Without a KRS number there is no 1 % amount.
TEST(PersonalReturns, NoOrganisationNoOnePercent)
{
    CalcSet set;
    TQvrReport& form = AddReturn(set, FormKind::PIT39);
    TypeAmount(form, N::kom_pit39_przychod, 100000);
    EXPECT_NEAR(Value(form, N::kom_pit39_podatek_nalezny), 19000, 0.001);
    EXPECT_EQ(Value(form, N::kom_pit39_jeden_procent), 0);
}

// The annexes a PIT-36L reads are those of its own person: the exemption
// years of its PIT/Z annexes add up, and a PIT/DS of its person replaces the
// typed agricultural amounts with the annex's totals (none typed there).
TEST(PersonalReturns, Pit36LReadsTheAnnexesOfItsPerson)
{
    CalcSet set;
    TQvrReport& form = AddReturn(set, FormKind::PIT36L, 2);
    TypeAmounts(form, { { L::kom_pit36L_doch_przych_rolna, 5000 }, { L::kom_pit36L_doch_koszt_rolna, 1000 } });
    TQvrReport& first = AddAnnexTo(set, form, FormKind::PITZ, 2, 0);
    TQvrReport& second = AddAnnexTo(set, form, FormKind::PITZ, 2, 1);
    TQvrReport& others = AddAnnexTo(set, form, FormKind::PITZ, 1, 0);
    first.FindCell(cells::PITZ::kom_pitZ_rok_zwolnienia_art44_ust7a)->SetValueAsInteger(2015);
    second.FindCell(cells::PITZ::kom_pitZ_rok_zwolnienia_art44_ust7a)->SetValueAsInteger(2016);
    others.FindCell(cells::PITZ::kom_pitZ_rok_zwolnienia_art44_ust7a)->SetValueAsInteger(2014);
    form.Calculate(nullptr);
    EXPECT_EQ(form.FindCell(L::kom_pit36L_rok_zwolnienia_art44_ust7a)->GetValueAsInteger(), 4031);
    EXPECT_EQ(form.FindCell(L::kom_pit36L_zal_pitz)->GetValueAsInteger(), 3) << "annexes of both persons";

    AddAnnexTo(set, form, FormKind::PITDS, 1);
    form.Calculate(nullptr);
    EXPECT_EQ(Value(form, L::kom_pit36L_spec_dochod), 4000) << "the other person's PIT/DS";
    AddAnnexTo(set, form, FormKind::PITDS, 2);
    form.Calculate(nullptr);
    EXPECT_EQ(Value(form, L::kom_pit36L_doch_przych_rolna), 0);
    EXPECT_EQ(Value(form, L::kom_pit36L_spec_dochod), 0);
    EXPECT_EQ(form.FindCell(L::kom_pit36L_zal_pitds)->GetValueAsInteger(), 2);
}

// Each person's returns saved into the data tree and opened again, as the
// program opens a saved set, compute the same amounts.
TEST(PersonalReturns, OpenedSetComputesTheSame)
{
    const std::vector<std::pair<TFormKind, Values>> returns = {
        { FormKind::PIT36L, { { L::kom_pit36L_doch_przych_rolna, 90000 }, { L::kom_pit36L_doch_koszt_rolna, 30000 },
                              { L::kom_pit36L_ub_spol, 9000 }, { L::kom_pit36L_ub_zdr, 3000 },
                              { L::kom_pit36L_doch_zaliczka_rolna, 6000 }, { L::kom_pit36L_suma_wp_zaliczek, 6000 } } },
        { FormKind::PIT38, { { E::kom_pit38_przy_pit8c, 50000 }, { E::kom_pit38_koszt_pit8c, 20000 },
                             { E::kom_pit38_straty_lata_ub, 4000 }, { E::kom_pit38_stawka_podatku, 19 } } },
        { FormKind::PIT39, { { N::kom_pit39_przychod, 250000 }, { N::kom_pit39_koszt, 150000 },
                             { N::kom_pit39_dochod_zwolniony_art21_ust1pkt131, 30000 } } },
    };
    auto calculated = [](TQvrReport& form) {
        QMap<QString, double> values;
        for (TQvrCustomCell* cell : form.CellList())
            if (cell->CellType == etCalculated
                && (cell->ValueKind == TQvrValueKind::Money || cell->ValueKind == TQvrValueKind::Integer))
                values[cell->Name()] = cell->GetValueAsFloat();
        return values;
    };
    QString text;
    std::map<std::pair<TFormKind, int>, QMap<QString, double>> before;
    {
        CalcSet set;
        set.options.oppRodzajKRS = QStringLiteral("wiele");
        for (const std::uint8_t person : { 1, 2 }) {
            for (const auto& [kind, typed] : returns) {
                TQvrReport& form = AddReturn(set, kind, person);
                TypeText(form, krsCell(kind), QStringLiteral("0000270809"));
                TypeAmounts(form, typed);
                form.SaveData();
                before[{ kind, person }] = calculated(form);
            }
        }
        text = set.store.SaveToText();
    }
    ASSERT_GT((before[{ FormKind::PIT38, 2 }].value(E::kom_pit38_podatek_nalezny)), 0);

    CalcSet opened;
    opened.options.oppRodzajKRS = QStringLiteral("wiele");
    ASSERT_TRUE(opened.store.LoadFromText(text));
    opened.openSet.MarkEveryFormInitialised();
    for (const std::uint8_t person : { 1, 2 }) {
        for (const auto& [kind, typed] : returns) {
            TQvrReport& form = AddReturn(opened, kind, person);
            EXPECT_EQ(calculated(form), (before[{ kind, person }])) << FormDisplayNames[kind].toStdString();
            EXPECT_EQ(Text(form, krsCell(kind)), QStringLiteral("0000270809"));
        }
    }
}

} // namespace
