// One committed cell in the form editor on a filled PIT-37 with its annexes:
// from the Enter pressed in the amount editor to the repainted page, the
// recalculation of the form and its annexes and the copying of every cell onto
// the pages included.
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "QvrCellEditors.h"
#include "QvrPreview.h"
#include "QvrReport.h"
#include "TestServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

using namespace cells::PIT37;
using namespace cells::PITD;
using namespace cells::PITO;

namespace {

void type(TQvrReport& r, const QString& name, double value)
{
    TQvrCustomCell* c = r.FindCell(name);
    c->SetValueAsFloat(value);
    r.Calculate(c);
}

class PreviewLink : public IFormPreview {
public:
    explicit PreviewLink(TQvrPreview* view) : m_view(view) {}
    TQvrReport* QvrReport() const override { return m_view->QvrReport(); }

private:
    TQvrPreview* m_view;
};

struct FilledEditor {
    zen::test::TestServices services;
    TKreatorDane store{services.services};
    TQvrPreview view;
    TQvrCellEditors editors{ &view };
    PreviewLink link{ &view };
    TQvrReport* pit = nullptr;

    FilledEditor()
    {
        services.options.oppRodzajKRS = QStringLiteral("wiele");
        store.SetMethod(2);
        TDeklaracjeLista& forms = store.Forms();
        const int index = forms.AddForm(FormKind::PIT37, 1, &link);
        pit = forms.GetForm(index);
        forms.AddAnnex(index, FormKind::PITO, 1, &link, 0);
        forms.AddAnnex(index, FormKind::PITD, 1, &link, 0);
        forms.AddAnnex(index, FormKind::PIT2K, 1, &link, 0);
        view.SetReadOnly(false);
        view.SetShowMessages(true);
        view.SetOutlineVisible(true);
        view.resize(1200, 900);
        view.show();
        QApplication::setActiveWindow(&view);
        QApplication::processEvents();
        view.SetQvrReport(pit);
        // Filled after binding, since binding loads the form from the set.
        for (const auto& [name, value] : { std::pair { kom_pit37_doch_przych_praca, 84000.0 },
                                           { kom_pit37_doch_koszt_praca, 1335.0 }, { kom_pit37_doch_zaliczka_praca, 9000.0 },
                                           { kom_pit37_doch_przych_emerytury, 12000.0 }, { kom_pit37_doch_zaliczka_emerytury, 900.0 },
                                           { kom_pit37_doch_przych_dzielo, 10000.0 }, { kom_pit37_doch_koszt_dzielo, 2000.0 },
                                           { kom_pit37_doch_przych_prawa, 8000.0 }, { kom_pit37_doch_koszt_prawa, 4000.0 },
                                           { kom_pit37_doch_przych_inne, 1500.0 }, { kom_pit37_doch_przych_praca_malz, 30000.0 },
                                           { kom_pit37_doch_koszt_praca_malz, 1335.0 }, { kom_pit37_ub_spol, 11516.0 },
                                           { kom_pit37_ub_zdr, 5600.0 } })
            type(*pit, name, value);
        TQvrReport& o = *pit->Annexes()->GetItem(0);
        for (const cells::TCellName& name : { kom_pitO_internet_podatnik, kom_pitO_IKZE_podatnik, kom_pitO_darowizny_art26_podatnik })
            type(o, name, 700);
        type(*pit->Annexes()->GetItem(1), kom_pitD_oszczednosci_kwota, 2000);
        view.RecalcAndSyncPages(nullptr);
        QApplication::processEvents();
    }
    ~FilledEditor() { view.SetQvrReport(nullptr); }

    TQvrCustomCell* revenueCopy() const
    {
        for (int p = 1; p <= view.GetPageCount(); ++p)
            if (TQvrCustomCell* c = view.PageCell(p, kom_pit37_doch_przych_praca))
                return c;
        return nullptr;
    }
};

void CommitOneCell(benchmark::State& state, Qt::Key key)
{
    FilledEditor e;
    TQvrCustomCell* copy = e.revenueCopy();
    if (!copy) {
        state.SkipWithError("no revenue cell on the pages");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.view.StartEdit(copy, true);
        e.editors.edtMoney->setText((++i % 2) ? QStringLiteral("84100,00") : QStringLiteral("84000,00"));
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
        QApplication::sendEvent(e.editors.edtMoney, &press);
        e.view.Workspace()->viewport()->repaint();
    }
    state.SetLabel(key == Qt::Key_Tab ? "PIT-37 + PIT/O, PIT/D, PIT-2K; Tab commits and opens the next cell"
                                      : "PIT-37 + PIT/O, PIT/D, PIT-2K; Enter commits");
}

void BM_CommitCellAndMoveOn(benchmark::State& state) { CommitOneCell(state, Qt::Key_Tab); }
void BM_CommitCell(benchmark::State& state) { CommitOneCell(state, Qt::Key_Return); }
BENCHMARK(BM_CommitCellAndMoveOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitCell)->Unit(benchmark::kMillisecond);

} // namespace
