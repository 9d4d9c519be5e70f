// A check of a whole set: a filled joint PIT-37 of a couple with two PIT/O
// annexes (donations, eight children) and a PIT/D, as the check command runs
// it before printing. Target: under 20 ms.
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "PitOSeries_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "U_sprawdzacz.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <vector>

using namespace cells::PIT37;
using namespace cells::PITD;
using namespace cells::PITO;

namespace {

// Stores a number and recalculates from that cell, as typing into the form does.
void type(TQvrReport& r, const QString& name, double value)
{
    TQvrCustomCell* c = r.FindCell(name);
    c->SetValueAsFloat(value);
    r.Calculate(c);
}

// Does the same for a text value.
void text(TQvrReport& r, const QString& name, const QString& value)
{
    TQvrCustomCell* c = r.FindCell(name);
    c->SetValueAsString(value);
    r.Calculate(c);
}

// The editor's message list, kept as rows in memory.
class MemoryView : public ICheckerFormView {
public:
    TQvrReport* QvrReport() const override { return nullptr; }
    void ClearMessages() override { rows.clear(); }
    // The message's parts are joined into one string and the report pointer is dropped.
    void AddMessage(int kind, const QString& caption, const QString& t, const QString& cell, TQvrReport*) override
    {
        rows.push_back({ kind, caption + t + cell });
    }
    // Each row is counted once for every listed kind it matches, so a kind listed twice counts its
    // rows twice.
    int CountMessages(std::initializer_list<int> kinds) const override
    {
        int n = 0;
        for (const auto& r : rows)
            for (int k : kinds)
                n += r.first == k;
        return n;
    }
    // There are no pages to keep in step, so recalculation requests from the checker do nothing.
    void RecalcAndSyncPages() override {}

    std::vector<std::pair<int, QString>> rows;
};

struct FullSet {
    // Declared before store, because members are built in declaration order and store is built
    // from services.services.
    zen::test::TestServices services;
    TKreatorDane store{ services.services };

    FullSet()
    {
        store.SetMethod(TFillMethod::ActiveDeclarations);
        TKreatorDaneNode& g = *store.GetGlobalNode();
        // The global node holds the set's shared data: the tax year, the spouse choice, the tax
        // office and each person's fields.
        g.SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
        g.SetBool(QStringLiteral("malzonek_wybr"), true);
        g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
        // The same fields are filled once for the taxpayer and once for the spouse, told apart
        // only by the key prefix.
        for (const auto& [p, id] : { std::pair{ "pod_", "85071412341" }, { "mal_", "87030211118" } }) {
            const QString prefix = QString::fromLatin1(p);
            g.SetString(prefix + "PESEL_NIP", QString::fromLatin1(id));
            g.SetString(prefix + "Nazwisko", QStringLiteral("KOWALSCY"));
            g.SetString(prefix + "Imie1", QStringLiteral("JAN"));
            g.SetDate(prefix + "dataur", QDate(1985, 7, 14));
            for (const auto& [key, value] : { std::pair{ "kraj", "POLSKA" }, { "wojewodztwo", "DOLNOŚLĄSKIE" },
                                              { "powiat", "BOLESŁAWIECKI" }, { "gmina", "BOLESŁAWIEC" },
                                              { "nrdomu", "7" }, { "miejscowosc", "BOLESŁAWIEC" },
                                              { "kodpocztowy", "59-700" }, { "poczta", "BOLESŁAWIEC" } })
                g.SetString(prefix + QString::fromLatin1(key), QString::fromUtf8(value));
        }

        TDeklaracjeLista& forms = store.Forms();
        const int index = forms.AddForm(FormKind::PIT37, 1, nullptr);
        TQvrReport& pit = *forms.GetForm(index);
        pit.LoadData();
        for (const auto& [name, value] : { std::pair{ kom_pit37_doch_przych_praca, 84000.0 },
                                           { kom_pit37_doch_koszt_praca, 1335.0 }, { kom_pit37_doch_zaliczka_praca, 9000.0 },
                                           { kom_pit37_doch_przych_dzielo, 10000.0 }, { kom_pit37_doch_koszt_dzielo, 2000.0 },
                                           { kom_pit37_doch_zaliczka_dzielo, 1440.0 },
                                           { kom_pit37_doch_przych_praca_malz, 30000.0 },
                                           { kom_pit37_doch_koszt_praca_malz, 1335.0 },
                                           { kom_pit37_doch_zaliczka_praca_malz, 2500.0 }, { kom_pit37_ub_spol, 11516.0 },
                                           { kom_pit37_ub_spol_malz, 4113.0 }, { kom_pit37_ub_zdr, 5600.0 },
                                           { kom_pit37_ub_zdr_malz, 2000.0 }, { kom_pit37_skladki_na_ub_sp_i_zdr, 17116.0 } })
            type(pit, name, value);
        text(pit, kom_pit37_krs, QStringLiteral("0000270809"));

        // Six children on the first PIT/O, two more on the second.
        const QStringList pesels = { "15210112348", "15220212346", "15230312344", "15240412342",
                                     "15250512340", "15260612348", "15270712346", "15280812344" };
        // Two PIT/O annexes, numbered 0 and 1.
        for (int number : { 0, 1 }) {
            forms.AddAnnex(index, FormKind::PITO, 1, nullptr, number);
            // The annex just added is the last item of the form's annexes.
            TQvrReport& o = *pit.Annexes()->GetItem(pit.Annexes()->Count() - 1);
            for (int n = 1; n <= (number == 0 ? 6 : 2); ++n) {
                const TChildCells& child = Children[size_t(n - 1)];
                // Children take slots 1..6 on the first annex and slots 1..2 on the second;
                // number*6+n-1 picks identifiers 0..5, then 6 and 7.
                text(o, child.Pesel, pesels[number * 6 + n - 1]);
                text(o, child.FirstName, QStringLiteral("DZIECKO"));
                TQvrCustomCell* whole = o.FindCell(child.Parents[0].WholeYear);
                // The tick is stored as a boolean, so the calculation is run from that cell by
                // hand.
                whole->SetValueAsBoolean(true);
                o.Calculate(whole);
            }
            for (int n = 1; n <= 5; ++n) {
                const TDoneeCells& d = Donees[size_t(n - 1)];
                text(o, d.Name, QStringLiteral("FUNDACJA %1").arg(n));
                text(o, d.Country, QStringLiteral("POLSKA"));
                text(o, d.Town, QStringLiteral("BOLESŁAWIEC"));
                // Five donees at 100 each, matching the total of 500 typed below.
                type(o, d.TaxpayerAmount, 100);
            }
            type(o, kom_pitO_darowizny_podatnik, 500);
            type(o, kom_pitO_rehabilitacja_malzonek, 700);
            type(o, kom_pitO_internet_podatnik, 760);
        }
        forms.AddAnnex(index, FormKind::PITD, 1, nullptr, 0);
        TQvrReport& d = *pit.Annexes()->GetItem(pit.Annexes()->Count() - 1);
        type(d, kom_pitD_oszczednosci_kwota, 2000);
        type(d, kom_pitD_odliczenie_podatku_podatnik_pit36_37, 2000);
    }
};

void BM_CheckWholeSet(benchmark::State& state)
{
    // The set is built once; each iteration checks the same filled set.
    FullSet set;
    MemoryView view;
    for (auto _ : state) {
        RunDeclarationChecker(set.store, view, true);
        benchmark::DoNotOptimize(view.rows.size());
    }
    // Reports the number of message rows left by the last check.
    state.counters["rows"] = double(view.rows.size());
}
BENCHMARK(BM_CheckWholeSet)->Unit(benchmark::kMillisecond);

} // namespace
