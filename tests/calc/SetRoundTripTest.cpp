// A set saved into the data tree and opened again into a fresh form list
// computes the same amounts.
#include "CalcSet.h"
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "PitOSeries_U.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT37;
using namespace cells::PITD;
using namespace cells::PITO;

namespace {

// Fills a joint PIT-37 by typing, as a user would: both spouses' income, contributions, a KRS
// number, two PIT/O annexes and a PIT/D. The test's opened set repeats only the option and the
// form structure, so every typed value it computes from must come back through the saved text.
void fill(CalcSet& set)
{
    // The user picks the organisation (the KRS cell is editable).
    set.options.oppRodzajKRS = QStringLiteral("wiele");
    // The spouse choice lives in the global node. The opened set never sets it, so the spouse
    // amounts computed there depend on reading it back from the text.
    set.store.GetGlobalNode()->SetBool(QStringLiteral("malzonek_wybr"), true);
    TQvrReport& pit = set.addPit37();
    // Filing method 2 is checked again after opening, through kom_pit37_sposob_2.
    set.tickFilingMethod(2);
    // The combined contribution amount is the sum of the taxpayer's two: 11516 + 5600 = 17116.
    TypeAmounts(pit, { { kom_pit37_doch_przych_praca, 84000 }, { kom_pit37_doch_koszt_praca, 1335 },
                       { kom_pit37_doch_zaliczka_praca, 9000 }, { kom_pit37_doch_przych_dzielo, 10000 },
                       { kom_pit37_doch_koszt_dzielo, 2000 }, { kom_pit37_doch_zaliczka_dzielo, 1440 },
                       { kom_pit37_doch_przych_praca_malz, 30000 }, { kom_pit37_doch_koszt_praca_malz, 1335 },
                       { kom_pit37_doch_zaliczka_praca_malz, 2500 }, { kom_pit37_ub_spol, 11516 },
                       { kom_pit37_ub_spol_malz, 4113 }, { kom_pit37_ub_zdr, 5600 },
                       { kom_pit37_ub_zdr_malz, 2000 }, { kom_pit37_skladki_na_ub_sp_i_zdr, 17116 } });
    TypeText(pit, kom_pit37_krs, QStringLiteral("0000270809"));
    // Annex order fixes each annex's index in calculated(). The test adds them again in this same
    // order so the indices, and with them the keys, line up.
    TQvrReport& o0 = set.addAnnex(FormKind::PITO, 1, 0);
    TQvrReport& o1 = set.addAnnex(FormKind::PITO, 1, 1);
    TypeAmounts(o0, { { kom_pitO_internet_podatnik, 900 }, { kom_pitO_IKZE_podatnik, 4000 },
                      { kom_pitO_darowizny_art26_podatnik, 300 }, { kom_pitO_rehabilitacja_malzonek, 2280 } });
    // Children 1 to 3 get PESELs that differ only in the appended digit n, and each gets the
    // whole-year tick of its first parent entry.
    for (int n = 1; n <= 3; ++n) {
        const TChildCells& child = Children[size_t(n - 1)];
        TypeText(o0, child.Pesel, QStringLiteral("1021011234%1").arg(n));
        TypeTick(o0, child.Parents[0].WholeYear);
    }
    // The second PIT/O holds one child of the spouse, ticked for five months only.
    TypeText(o1, kom_pitO_pesel_dziecko1, QStringLiteral("16210112349"));
    for (const cells::TCellName& month : { cb_mc_I_malzonek_dziecko1, cb_mc_II_malzonek_dziecko1, cb_mc_III_malzonek_dziecko1,
                                           cb_mc_IV_malzonek_dziecko1, cb_mc_V_malzonek_dziecko1 })
        TypeTick(o1, month);
    TQvrReport& d = set.addAnnex(FormKind::PITD, 1, 0);
    TypeAmounts(d, { { kom_pitD_oszczednosci_kwota, 2000 }, { kom_pitD_odliczenie_podatku_podatnik_pit36_37, 1500 },
                     { kom_pitD_odliczenie_podatku_malzonek_pit36_37, 500 } });
}

// Every cell the engines compute, with its value, on the form and its annexes.
QMap<QString, double> calculated(TQvrReport& form)
{
    // Only engine-computed numeric cells count; typed cells, texts, dates and ticks are left out,
    // and every value is read as a float. Annex cells are keyed by annex index, e.g.
    // "0:kom_pitO_dzieci_podatnik" for the first PIT/O.
    QMap<QString, double> values;
    auto collect = [&](TQvrReport& r, const QString& prefix) {
        for (TQvrCustomCell* cell : r.CellList()) {
            const TQvrValueKind kind = cell->ValueKind;
            if (cell->CellType == etCalculated
                && (kind == TQvrValueKind::Float || kind == TQvrValueKind::Money || kind == TQvrValueKind::Integer))
                values[prefix + cell->Name()] = cell->GetValueAsFloat();
        }
    };
    collect(form, QString());
    for (int i = 0; i < form.Annexes()->Count(); ++i)
        collect(*form.Annexes()->GetItem(i), QString::number(i) + QLatin1Char(':'));
    return values;
}

TEST(SetRoundTrip, OpenedSetComputesTheSame)
{
    QString text;
    QMap<QString, double> before;
    {
        // The first set is destroyed before the second opens, so only the text and the numbers in
        // before carry over.
        CalcSet set;
        fill(set);
        before = calculated(set.pit37());
        // SaveData comes first so the form's values are in the data tree that SaveToText writes.
        set.pit37().SaveData();
        text = set.store.SaveToText();
    }
    // The expected result stands on its own: 2 * tax on half the income
    // after the deductions, then the reliefs.
    ASSERT_GT(before.value(kom_pit37_podatek_nalezny), 0);
    ASSERT_GT(before.value(QStringLiteral("0:kom_pitO_dzieci_podatnik")), 0);

    CalcSet opened;
    opened.options.oppRodzajKRS = QStringLiteral("wiele");
    ASSERT_TRUE(opened.store.LoadFromText(text));
    // Opening a saved set: no form gets its initial values again.
    opened.openSet.MarkEveryFormInitialised();
    opened.addPit37();
    opened.addAnnex(FormKind::PITO, 1, 0);
    opened.addAnnex(FormKind::PITO, 1, 1);
    opened.addAnnex(FormKind::PITD, 1, 0);
    opened.pit37().LoadData();
    const QMap<QString, double> after = calculated(opened.pit37());
    // The key lists are compared first: otherwise a cell missing on one side would be compared
    // against value()'s default of 0.
    ASSERT_EQ(before.keys(), after.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_NEAR(after.value(it.key()), it.value(), 1e-9) << it.key().toStdString();
    EXPECT_TRUE(opened.pit37().FindCell(kom_pit37_sposob_2)->GetValueAsBoolean());
}

} // namespace
