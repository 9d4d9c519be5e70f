// Random PIT-36 sets whose child relief and art. 27g relief are cut by the
// tax they may take, made in the main window as a user makes them (the
// active declarations' tile, the taxpayer from the records, the PIT-36 and
// its PIT/O annexes ticked in the declaration choice, the amounts typed into
// the forms) and saved: every amount of the return and its annexes is the
// same when the main window opens the set again, when the set is opened from
// the database annex by annex, and when the return is loaded cold with its
// annexes.
#include "Cells_PIT36.h"
#include "Cells_PITO.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "PitOSeries_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "StartTile_U.h"
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "WizardWalk.h"
#include "TorvanButton.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "Typing.h"
#include "dmBazaDanych_U.h"
#include "fmKreatorKrok_WyborDeklaracji_U.h"
#include "fmKreatorKrok_WyborPodatnika_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmPodatnicyBrow_U.h"
#include "frmZestawyBrow_U.h"
#include "frmZestawyEdytor_U.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

using namespace cells::PIT36;
namespace O = cells::PITO;

namespace {

// One PIT/O of a random set: per child row the column (0 the taxpayer's, 1
// the spouse's) whose whole year it takes, and the art. 27g relief of each
// column.
struct RandomPitO {
    std::vector<int> children;
    double art27g[2] = {};
};

struct RandomSet {
    int method = 1;
    double pension = 0, pensionSpouse = 0, health = 0, healthSpouse = 0, contributions = 0, advance = 0;
    std::vector<RandomPitO> annexes;
};

// Amounts drawn from the generator's own output, so that a seed gives the
// same sets on every platform: whole zloty from `from` to `to` and groszy.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : m_random(seed) {}
    int whole(int from, int to) { return from + int(m_random() % std::uint32_t(to - from + 1)); }
    double amount(int from, int to) { return whole(from, to) + whole(0, 99) / 100.0; }

    // The art. 27g relief of at least 4,000 is more than the tax of a
    // pension of at most 40,000 leaves (6,643.98 less the health insurance),
    // so the limit always cuts it, and with enough children the child
    // relief too.
    RandomSet set()
    {
        RandomSet s;
        s.method = whole(1, 2);
        s.pension = amount(20000, 40000);
        s.pensionSpouse = s.method == 2 ? amount(0, 20000) : 0;
        s.health = amount(1000, 3000);
        s.healthSpouse = s.method == 2 ? amount(0, 500) : 0;
        s.contributions = amount(500, 15000);
        s.advance = whole(1000, 6000);
        const int annexes = whole(1, 2);
        for (int a = 0; a < annexes; ++a) {
            RandomPitO o;
            const int children = whole(a == 0 ? 1 : 0, 4);
            for (int n = 0; n < children; ++n)
                o.children.push_back(s.method == 2 ? whole(0, 1) : 0);
            o.art27g[0] = a == 0 ? amount(4000, 8000) : amount(0, 3000);
            o.art27g[1] = s.method == 2 ? amount(0, 3000) : 0;
            s.annexes.push_back(o);
        }
        return s;
    }

private:
    std::mt19937 m_random;
};

// Every calculated amount of the return and of its annexes.
QMap<QString, double> calculated(TQvrReport& form)
{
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
    for (int i = 0; i < form.Annexes()->Count(); ++i) {
        TQvrReport& a = *form.Annexes()->GetItem(i);
        collect(a, a.ReportName + QString::number(a.Person) + QString::number(a.AnnexNumber) + QLatin1Char(':'));
    }
    return values;
}

void expectSame(const QMap<QString, double>& expected, const QMap<QString, double>& actual, const std::string& when)
{
    ASSERT_EQ(expected.keys(), actual.keys()) << when;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_NEAR(actual.value(it.key()), it.value(), 1e-9) << when << ": " << it.key().toStdString();
}

class Pit36ReliefSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, ID_ADRES) VALUES "
                           "('Kowalski', 'Jan', '80010112345', '80010112345', 1)"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    void openWindow()
    {
        window.reset();
        QApplication::processEvents();
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    TfrmKreator* host() const { return window->WizardHost(); }
    template <class T>
    T* current() const
    {
        return host() ? qobject_cast<T*>(host()->Steps().GetCurrentStep()) : nullptr;
    }
    TQvrReport* pit36() const
    {
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int i = forms.IndexOfForm(FormKind::PIT36, 1);
        return i < 0 ? nullptr : forms.GetForm(i);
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

    // A new set of the active declarations with the taxpayer's PIT-36 and
    // its PIT/O annexes, on the forms tab.
    void startSet(int annexes)
    {
        QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
        auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
        ASSERT_NE(taxpayer, nullptr);
        modal.answers.push_back([](QDialog& w) {
            auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWISKO"), QStringLiteral("Kowalski")));
            list.btnZatwierdz->click();
        });
        taxpayer->btnListaPodatnik->click();
        QApplication::processEvents();
        next();
        auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
        ASSERT_NE(choice, nullptr);
        clickBox(choice->Box(QStringLiteral("cbPit36Podatnik")));
        clickBox(choice->Box(QStringLiteral("cbZalPit36PodatnikPitO")));
        QSpinBox* copies = choice->CountEdit(QStringLiteral("cbZalPit36PodatnikPitO"));
        ASSERT_NE(copies, nullptr);
        for (int n = 1; n < annexes; ++n)
            copies->stepUp();
        next();
        ASSERT_TRUE(host()->FormsTabActive());
        ASSERT_NE(pit36(), nullptr);
        ASSERT_EQ(host()->Data().Forms().CountAnnexes(host()->Data().Forms().IndexOfForm(FormKind::PIT36, 1),
                                                      FormKind::PITO, 1),
                  annexes);
    }

    void type(const RandomSet& s)
    {
        TQvrReport& main = *pit36();
        const cells::TCellName methods[] = { kom_pit36_sposob_1, kom_pit36_sposob_2, kom_pit36_sposob_3, kom_pit36_sposob_4 };
        for (int m = 1; m <= 4; ++m)
            zen::test::TypeTick(main, methods[m - 1], m == s.method);
        zen::test::TypeAmounts(main, { { kom_pit36_doch_przych_emerytury, s.pension },
                                       { kom_pit36_doch_przych_emerytury_malz, s.pensionSpouse },
                                       { kom_pit36_doch_zaliczka_emerytury, s.advance },
                                       { kom_pit36_ub_zdr, s.health },
                                       { kom_pit36_ub_zdr_malz, s.healthSpouse },
                                       { kom_pit36_skladki_na_ub_sp_i_zdr, s.contributions },
                                       { kom_pit36_suma_wp_zaliczek, s.advance } });
        for (size_t a = 0; a < s.annexes.size(); ++a) {
            const int i = main.Annexes()->Find(FormKind::PITO, 1, int(a));
            ASSERT_GE(i, 0);
            TQvrReport& o = *main.Annexes()->GetItem(i);
            const RandomPitO& entry = s.annexes[a];
            for (size_t n = 0; n < entry.children.size(); ++n) {
                const O::TChildCells& child = O::Children[n];
                zen::test::TypeText(o, child.Pesel, QStringLiteral("172101%1%2").arg(a).arg(n + 1, 4, 10, QLatin1Char('0')));
                zen::test::TypeTick(o, child.Parents[size_t(entry.children[n])].WholeYear);
            }
            zen::test::TypeAmount(o, O::kom_pitO_ulga_art27_podatnik, entry.art27g[0]);
            zen::test::TypeAmount(o, O::kom_pitO_ulga_art27_malzonek, entry.art27g[1]);
        }
    }

    void saveAndReopen(const QString& name)
    {
        shelltest::WizardWalk(*window, modal).saveAndReopen(name);
        if (::testing::Test::HasFatalFailure())
            return;
        for (int guard = 0; guard < 10 && !host()->FormsTabActive(); ++guard)
            next();
        ASSERT_TRUE(host()->FormsTabActive());
    }

    // The saved set opened from the database into a set of its own, as the
    // calculations see it without the window: the annexes added last first,
    // each loaded on its own, or in order with the return loaded cold.
    QMap<QString, double> openedFromDatabase(const QString& name, int annexes, bool annexByAnnex)
    {
        zen::test::TestServices own(db.get());
        TKreatorDane store(own.services);
        const qint64 id = db->FindDeclarationSet(name.toUpper());
        EXPECT_GT(id, 0) << name.toStdString();
        EXPECT_TRUE(store.LoadFromDatabase(id));
        own.openSet.MarkEveryFormInitialised();
        const int index = store.Forms().AddForm(FormKind::PIT36, 1, nullptr);
        EXPECT_GE(index, 0);
        TQvrReport& main = *store.Forms().GetForm(index);
        for (int n = 0; n < annexes; ++n) {
            const int number = annexByAnnex ? annexes - 1 - n : n;
            const int i = store.Forms().AddAnnex(index, FormKind::PITO, 1, nullptr, number);
            EXPECT_GE(i, 0);
            if (annexByAnnex)
                main.Annexes()->GetItem(i)->LoadData();
        }
        main.LoadData();
        return calculated(main);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

TEST_F(Pit36ReliefSets, EveryWayOfOpeningComputesTheSame)
{
    Draw draw(20170430);
    int childReliefCut = 0;
    for (int n = 1; n <= 5; ++n) {
        const RandomSet data = draw.set();
        const QString name = QStringLiteral("Losowy %1").arg(n);
        const std::string what = name.toStdString();
        openWindow();
        startSet(int(data.annexes.size()));
        type(data);
        TQvrReport& typed = *pit36();
        // The limit cuts what the annexes claim from the tax.
        double claimed = 0, allowed = 0;
        for (int i = 0; i < typed.Annexes()->Count(); ++i) {
            TQvrReport& o = *typed.Annexes()->GetItem(i);
            for (const cells::TCellName& c : { O::kom_pitO_dzieci_podatnik, O::kom_pitO_dzieci_malzonek,
                                               O::kom_pitO_ulga_art27_podatnik, O::kom_pitO_ulga_art27_malzonek }) {
                claimed += o.FindCell(c)->GetRealAsFloat();
                allowed += o.FindCell(c)->GetValueAsFloat();
            }
            for (const cells::TCellName& c : { O::kom_pitO_dzieci_podatnik, O::kom_pitO_dzieci_malzonek }) {
                if (o.FindCell(c)->GetRealAsFloat() > o.FindCell(c)->GetValueAsFloat())
                    ++childReliefCut;
            }
        }
        ASSERT_GT(claimed, allowed + 1) << what;
        const QMap<QString, double> before = calculated(typed);

        saveAndReopen(name);
        if (HasFatalFailure())
            return;
        expectSame(before, calculated(*pit36()), what + ", opened by the main window");
        expectSame(before, openedFromDatabase(name, int(data.annexes.size()), true), what + ", opened annex by annex");
        expectSame(before, openedFromDatabase(name, int(data.annexes.size()), false), what + ", loaded cold");
    }
    // The child relief itself is cut in some of the sets, and then its
    // unused part is refunded.
    EXPECT_GT(childReliefCut, 0);
}

} // namespace
