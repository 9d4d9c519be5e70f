// Opening a saved set from the main window's open command, with the
// program's database (every shipped dictionary) behind it: a PIT-37 or a
// PIT-36 of the active declarations with 0, 1 or 5 PIT/O (each with children,
// reliefs and a donation abroad), the PIT-36 also with 10 annexes (five PIT/O,
// two PIT/B, a PIT/ZG, a PIT/M and a PIT/D). Timed from the command
// to the set shown with its forms calculated. Targets: a PIT-37 with 5 PIT/O
// under 200 ms, a PIT-36 with 10 annexes under 300 ms, the cost linear in
// the annexes (the set without annexes is the reference). Each also gives
// the size of the saved set in the database (stored_bytes).
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PITB.h"
#include "Cells_PITO.h"
#include "Cells_PITZG.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "PitOSeries_U.h"
#include "ProgramEnvironment_U.h"
#include "StartTile_U.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TorvanButton.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "Typing.h"
#include "fmKreatorKrok_WyborDeklaracji_U.h"
#include "fmKreatorKrok_WyborPodatnika_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmPodatnicyBrow_U.h"
#include "frmZestawyBrow_U.h"
#include "frmZestawyEdytor_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace O = cells::PITO;

namespace {

// The main window over a database copy in a folder of its own, with one
// taxpayer in the records and one saved set.
class SavedSetWindow {
public:
    SavedSetWindow(TFormKind kind, int annexes)
    {
        SetProgramFolder(m_dir.path());
        db = zen::bench::OpenDatabaseCopy(m_dir.path());
        if (!db)
            return;
        QSqlQuery q(db->Database());
        q.exec(QStringLiteral("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        q.exec(QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, ID_ADRES) VALUES "
                              "('Kowalski', 'Jan', '80010112345', '80010112345', 1)"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        QTest::qWaitForWindowExposed(window.get());
        ready = makeSet(kind, annexes);
    }
    ~SavedSetWindow()
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        if (db)
            db->Close();
        SetProgramFolder(QString());
    }

    // The saved set opened with the main window's open command.
    bool open()
    {
        modal.answers.push_back([](QDialog& w) {
            auto& browser = dynamic_cast<TfrmZestawyBrow&>(w);
            browser.grdDane->SetCurrentRow(browser.DataSet()->FindRow(QStringLiteral("NAZWA"), Name));
            browser.btnZatwierdz->click();
        });
        window->btnOtworz->click();
        QApplication::processEvents();
        return window->WizardHost() && window->lblZestaw->text() == Name;
    }

    bool ready = false;

private:
    static inline const QString Name = QStringLiteral("Zestaw z załącznikami");

    TfrmKreator* host() const { return window->WizardHost(); }
    template <class T>
    T* current() const
    {
        return host() ? qobject_cast<T*>(host()->Steps().GetCurrentStep()) : nullptr;
    }
    void next()
    {
        host()->UpdateActions();
        QTest::mouseClick(window->btnDalej, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    static void clickBox(QAbstractButton* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QApplication::processEvents();
    }

    // The annexes of a set of `annexes`: up to five PIT/O, then two PIT/B,
    // a PIT/ZG, a PIT/M and a PIT/D (those only on the PIT-36).
    static QList<QPair<QString, int>> annexBoxes(int annexes)
    {
        const QPair<QString, int> all[] = { { QStringLiteral("PitO"), 5 }, { QStringLiteral("PitB"), 2 },
                                            { QStringLiteral("PitZG"), 1 }, { QStringLiteral("PitM"), 1 },
                                            { QStringLiteral("PitD"), 1 } };
        QList<QPair<QString, int>> out;
        for (const auto& [suffix, most] : all) {
            const int n = std::min(most, annexes);
            if (n > 0)
                out.append({ suffix, n });
            annexes -= n;
        }
        return out;
    }

    // Made as a user makes it: the active declarations' tile, the taxpayer
    // from the records, the return and its annexes ticked, the amounts typed
    // into the forms, saved under a name.
    bool makeSet(TFormKind kind, int annexes)
    {
        const bool pit36 = kind == FormKind::PIT36;
        QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
        auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
        if (!taxpayer)
            return false;
        modal.answers.push_back([](QDialog& w) {
            auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWISKO"), QStringLiteral("Kowalski")));
            list.btnZatwierdz->click();
        });
        taxpayer->btnListaPodatnik->click();
        QApplication::processEvents();
        next();
        auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
        if (!choice)
            return false;
        clickBox(choice->Box(pit36 ? QStringLiteral("cbPit36Podatnik") : QStringLiteral("cbPit37Podatnik")));
        for (const auto& [suffix, copies] : annexBoxes(annexes)) {
            const QString box = (pit36 ? QStringLiteral("cbZalPit36Podatnik") : QStringLiteral("cbZalPit37Podatnik")) + suffix;
            if (!choice->Box(box))
                return false;
            clickBox(choice->Box(box));
            for (int n = 1; n < copies; ++n)
                choice->CountEdit(box)->stepUp();
        }
        next();
        if (!host() || !host()->FormsTabActive())
            return false;
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int index = forms.IndexOfForm(kind, 1);
        if (index < 0)
            return false;
        TQvrReport& main = *forms.GetForm(index);
        if (pit36)
            zen::test::TypeAmounts(main, { { cells::PIT36::kom_pit36_doch_przych_emerytury, 64000 },
                                           { cells::PIT36::kom_pit36_doch_zaliczka_emerytury, 6100 },
                                           { cells::PIT36::kom_pit36_ub_zdr, 2200 },
                                           { cells::PIT36::kom_pit36_skladki_na_ub_sp_i_zdr, 9000 },
                                           { cells::PIT36::kom_pit36_suma_wp_zaliczek, 6100 } });
        else
            zen::test::TypeAmounts(main, { { cells::PIT37::kom_pit37_doch_przych_praca, 84000 },
                                           { cells::PIT37::kom_pit37_doch_zaliczka_praca, 7000 },
                                           { cells::PIT37::kom_pit37_skladki_na_ub_sp_i_zdr, 9000 },
                                           { cells::PIT37::kom_pit37_ub_zdr, 2500 } });
        if (main.Annexes()->Count() != annexes)
            return false;
        for (int a = 0; a < std::min(annexes, 5); ++a) {
            TQvrReport& o = *main.Annexes()->GetItem(main.Annexes()->Find(FormKind::PITO, 1, a));
            zen::test::TypeAmount(o, O::kom_pitO_internet_podatnik, 300);
            zen::test::TypeAmount(o, O::kom_pitO_IKZE_podatnik, 200);
            for (int n = 0; n < 3; ++n) {
                const O::TChildCells& child = O::Children[size_t(n)];
                zen::test::TypeText(o, child.Pesel, QStringLiteral("1721%1%2").arg(a, 2, 10, QLatin1Char('0')).arg(n + 1, 5, 10, QLatin1Char('0')));
                zen::test::TypeTick(o, child.Parents[0].WholeYear);
            }
            zen::test::TypeText(o, O::Donees[0].Name, QStringLiteral("Fundacja"));
            zen::test::TypeText(o, O::Donees[0].Country, QStringLiteral("NIEMCY"));
            zen::test::TypeAmount(o, O::Donees[0].TaxpayerAmount, 100);
        }
        for (int b = 0; b < main.Annexes()->Count(); ++b) {
            TQvrReport& annex = *main.Annexes()->GetItem(b);
            if (annex.Tag == FormKind::PITB) {
                zen::test::TypeAmount(annex, cells::PITB::kom_pitB_dzial_1_przychod, 50000 + 1000 * annex.AnnexNumber);
                zen::test::TypeAmount(annex, cells::PITB::kom_pitB_dzial_1_koszt, 20000);
            } else if (annex.Tag == FormKind::PITZG) {
                zen::test::TypeText(annex, cells::PITZG::kom_pitZG_kraj, QStringLiteral("NIEMCY"));
                zen::test::TypeAmount(annex, cells::PITZG::kom_pitZG_praca_art27_ust9, 40000);
                zen::test::TypeAmount(annex, cells::PITZG::kom_pitZG_praca_podatek, 6000);
            }
        }
        modal.answers.push_back([](QDialog& w) {
            auto& editor = dynamic_cast<TfrmZestawyEdytor&>(w);
            editor.edtNazwa->setText(Name);
            editor.btnZatwierdz->click();
        });
        window->btnZapisz->click();
        QApplication::processEvents();
        return !window->DeclarationSetModified;
    }

    QTemporaryDir m_dir;

public:
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

void openSet(benchmark::State& state, TFormKind kind)
{
    const int annexes = int(state.range(0));
    SavedSetWindow f(kind, annexes);
    if (!f.ready) {
        state.SkipWithError("the saved set could not be made");
        return;
    }
    for (auto _ : state) {
        if (!f.open()) {
            state.SkipWithError("the saved set did not open");
            return;
        }
    }
    // What the saved set takes in the database.
    QSqlQuery size(f.db->Database());
    if (size.exec(QStringLiteral("SELECT LENGTH(CAST(DANE AS BLOB)) FROM DEKLARACJA")) && size.next())
        state.counters["stored_bytes"] = size.value(0).toDouble();
    state.SetLabel(QStringLiteral("%1 with %2 annexes").arg(FormDisplayNames[kind]).arg(annexes).toStdString());
}

void BM_OpenSavedPit37(benchmark::State& state) { openSet(state, FormKind::PIT37); }
BENCHMARK(BM_OpenSavedPit37)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(zen::bench::Iterations(5));

void BM_OpenSavedPit36(benchmark::State& state) { openSet(state, FormKind::PIT36); }
BENCHMARK(BM_OpenSavedPit36)->Arg(0)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(zen::bench::Iterations(5));

} // namespace
