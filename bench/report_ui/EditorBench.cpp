// One committed cell in the form editor on a filled PIT-37 with its annexes:
// from the Enter pressed in the amount editor to the repainted page, the
// recalculation of the form and its annexes and the copying of every cell onto
// the pages included.
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "EditorFixture.h"
#include "QvrCellEditors.h"
#include "QvrPreview.h"
#include "QvrReport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace cells::PIT37;
using namespace cells::PITD;
using namespace cells::PITO;
using namespace zen::test;

namespace {

// The editor shows the filled set's PIT-37 (no tax year given) with its
// messages and outline.
struct FilledEditor : EditorFixture {
    FilledEditor() : EditorFixture(QSize(1200, 900), { .taxYear = std::nullopt })
    {
        options.oppRodzajKRS = QStringLiteral("wiele");
        TQvrReport& pit = addPit37();
        addAnnex(FormKind::PITO);
        addAnnex(FormKind::PITD);
        addAnnex(FormKind::PIT2K);
        view->SetShowMessages(true);
        view->SetOutlineVisible(true);
        view->SetQvrReport(&pit);
        // Filled after binding, since binding loads the form from the set.
        TypeFilledPit37(pit, FilledSpouse::PayOnly);
        TQvrReport& o = *pit.Annexes()->GetItem(0);
        for (const cells::TCellName& name : { kom_pitO_internet_podatnik, kom_pitO_IKZE_podatnik, kom_pitO_darowizny_art26_podatnik })
            TypeAmount(o, name, 700);
        TypeAmount(*pit.Annexes()->GetItem(1), kom_pitD_oszczednosci_kwota, 2000);
        view->RecalcAndSyncPages(nullptr);
        QApplication::processEvents();
    }
};

void CommitOneCell(benchmark::State& state, Qt::Key key)
{
    FilledEditor e;
    TQvrCustomCell* copy = e.copy(kom_pit37_doch_przych_praca);
    if (!copy) {
        state.SkipWithError("no revenue cell on the pages");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.view->StartEdit(copy, true);
        e.editors->edtMoney->setText((++i % 2) ? QStringLiteral("84100,00") : QStringLiteral("84000,00"));
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
        QApplication::sendEvent(e.editors->edtMoney, &press);
        e.view->Workspace()->viewport()->repaint();
    }
    state.SetLabel(key == Qt::Key_Tab ? "PIT-37 + PIT/O, PIT/D, PIT-2K; Tab commits and opens the next cell"
                                      : "PIT-37 + PIT/O, PIT/D, PIT-2K; Enter commits");
}

void BM_CommitCellAndMoveOn(benchmark::State& state) { CommitOneCell(state, Qt::Key_Tab); }
void BM_CommitCell(benchmark::State& state) { CommitOneCell(state, Qt::Key_Return); }
BENCHMARK(BM_CommitCellAndMoveOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitCell)->Unit(benchmark::kMillisecond);

} // namespace
