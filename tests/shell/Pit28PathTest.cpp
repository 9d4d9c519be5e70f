// The lump-sum return reached from the main window as a user reaches it:
// the active declarations' tile, the taxpayer picked from the records, the
// PIT-28 and its annexes ticked in the declaration choice, the forms tab
// computing them, an amount typed in the form editor, and the set saved in
// the database and opened again with the same amounts.
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrPreview.h"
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
#include "wzfmKreatorKrok_U.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

using namespace cells::PIT28;
using namespace cells::PIT28A;

namespace {

// Each test starts with a database holding one taxpayer with a full address and tax office, then
// shows the main window and makes it active.
class Pit28Path : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) VALUES "
                           "('Kowalski', 'Jan', '80010112345', '80010112345', '1980-01-01', "
                           "'Pierwszy Urząd Skarbowy Kraków', 1)"));
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        // Making the window active lets the later typing reach QApplication::focusWidget.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window goes before its services, and pending deletions run before the services and
        // database are released.
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    TfrmKreator* host() const { return window->WizardHost(); }
    template <class T>
    T* current() const
    {
        // Returns null when there is no wizard or the current step is of another type, so callers
        // assert on the result.
        return host() ? qobject_cast<T*>(host()->Steps().GetCurrentStep()) : nullptr;
    }
    TQvrReport* form(TFormKind kind) const
    {
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, 1);
        // Returns null when the set has no such form, so callers can check before use.
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    TQvrReport* annex(TFormKind kind) const
    {
        TQvrReport* main = form(FormKind::PIT28);
        // Annexes are looked up under the PIT-28. With no PIT-28 the index is -1 and the result is
        // null.
        const int i = main ? main->Annexes()->Find(kind, 1, 0) : -1;
        return i < 0 ? nullptr : main->Annexes()->GetItem(i);
    }
    // These helpers dereference without checks, so call them only after the PIT-28 is known to
    // exist.
    double cell(const QString& name) const { return form(FormKind::PIT28)->FindCell(name)->GetValueAsFloat(); }
    QString text(const QString& name) const { return form(FormKind::PIT28)->FindCell(name)->GetValueAsString(); }
    std::map<QString, QString> pit28Cells() const
    {
        std::map<QString, QString> out;
        // Footer cells are left out; the map compares every other cell's text before and after
        // reopening.
        for (TQvrCustomCell* c : form(FormKind::PIT28)->CellList())
            if (c->ValueKind != TQvrValueKind::Footer)
                out[c->Name()] = c->GetValueAsString();
        return out;
    }

    void next()
    {
        // Actions are updated first, so the Next button's enabled state matches the current step
        // before the click.
        host()->UpdateActions();
        QTest::mouseClick(window->btnDalej, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    static void clickBox(QAbstractButton* box)
    {
        // The click lands near the left edge at half height, inside the button's area.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QApplication::processEvents();
    }
    void pickTaxpayer(QAbstractButton* listButton)
    {
        // The answer is queued before the click, because the list opens as a modal window. The
        // answer selects the row and confirms.
        modal.answers.push_back([](QDialog& w) {
            auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWISKO"), QStringLiteral("Kowalski")));
            list.btnZatwierdz->click();
        });
        listButton->click();
        QApplication::processEvents();
    }
    void screenshot(const QString& name)
    {
        QApplication::processEvents();
        // Screenshots go to the artefact folder and are not asserted on.
        const QString dir = zen::test::artefactDir(QStringLiteral("pit28_path"));
        window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
    void saveAndReopen(const QString& name)
    {
        // A fresh walker is built for each call, over the same window and modal queue.
        shelltest::WizardWalk(*window, modal).saveAndReopen(name);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

// 3 % of 50,000 = 1,500.00 and 1,000 of additions typed in the form editor:
// 2,500 due, to pay in full.
TEST_F(Pit28Path, TheActiveDeclarationsMakeAPit28WithItsAnnexes)
{
    // Clicking the active-declarations tile opens the wizard at the taxpayer step.
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = current<TfmKreatorKrok_WyborPodatnika>();
    ASSERT_NE(taxpayer, nullptr);
    pickTaxpayer(taxpayer->btnListaPodatnik);
    next();

    auto* choice = current<TfmKreatorKrok_WyborDeklaracji>();
    ASSERT_NE(choice, nullptr);
    clickBox(choice->Box(QStringLiteral("cbPit28Podatnik")));
    // Ticking the PIT-28 box adds the form at once, before any Next.
    ASSERT_NE(form(FormKind::PIT28), nullptr);
    clickBox(choice->Box(QStringLiteral("cbZalPit28PodatnikPit28A")));
    clickBox(choice->Box(QStringLiteral("cbZalPit28PodatnikPitO")));
    clickBox(choice->Box(QStringLiteral("cbZalPit28PodatnikPit28B")));
    ASSERT_NE(annex(FormKind::PIT28A), nullptr);
    ASSERT_NE(annex(FormKind::PIT28B), nullptr);
    ASSERT_NE(annex(FormKind::PITO), nullptr);
    screenshot(QStringLiteral("01_choice"));

    next();
    ASSERT_TRUE(host()->FormsTabActive());
    EXPECT_EQ(host()->GetShownFormName(), QStringLiteral("PIT-28"));
    EXPECT_EQ(text(kom_pit28_nazwisko_podatnik), QStringLiteral("Kowalski"));
    EXPECT_EQ(text(kom_pit28_NIP_PESEL_podatnik), QStringLiteral("80010112345"));
    EXPECT_EQ(text(kom_pit28_urzad), QStringLiteral("Pierwszy Urząd Skarbowy Kraków"));
    EXPECT_TRUE(form(FormKind::PIT28)->FindCell(kom_pit28_cel_1)->GetValueAsBoolean());
    EXPECT_EQ(form(FormKind::PIT28)->FindCell(kom_pit28_zal_pit28A)->GetValueAsInteger(), 1);
    EXPECT_EQ(form(FormKind::PIT28)->FindCell(kom_pit28_zal_pitO)->GetValueAsInteger(), 1);
    EXPECT_EQ(annex(FormKind::PIT28A)->FindCell(kom_pit28A_nazwisko_podatnik)->GetValueAsString(),
              QStringLiteral("Kowalski"));

    // The amount is typed into the annex, and its total is carried into the PIT-28.
    zen::test::TypeAmount(*annex(FormKind::PIT28A), kom_pit28A_3_wl, 50000);
    EXPECT_DOUBLE_EQ(cell(kom_pit28_przychod_3_razem), 50000);

    TQvrPreview* editor = host()->qvrEdytor;
    TQvrCustomCell* additions = nullptr;
    // The editor's pages are searched in turn, because the cell's page is not fixed here.
    for (int page = 1; page <= editor->GetPageCount() && !additions; ++page)
        additions = editor->PageCell(page, kom_pit28_doliczenie_do_ryczaltu);
    ASSERT_NE(additions, nullptr);
    // StartEdit opens an inline editor with focus; the typed digits and Return commit the value.
    editor->StartEdit(additions, true);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(cell(kom_pit28_doliczenie_do_ryczaltu), 1000);
    // 3 % of 50,000 is 1,500, and adding the 1,000 gives 2,500 due.
    EXPECT_DOUBLE_EQ(cell(kom_pit28_ryczalt_3), 1500);
    EXPECT_DOUBLE_EQ(cell(kom_pit28_podatek_nalezny), 2500);
    EXPECT_DOUBLE_EQ(cell(kom_pit28_kwota_do_zaplaty), 2500);
    screenshot(QStringLiteral("02_forms"));

    const std::map<QString, QString> before = pit28Cells();
    saveAndReopen(QStringLiteral("Kowalski ryczałt 2017"));
    // After reopening, the wizard may stand at an earlier step. Next is pressed at most ten times
    // until the forms tab shows; the guard prevents an endless loop.
    for (int guard = 0; guard < 10 && !host()->FormsTabActive(); ++guard)
        next();
    ASSERT_TRUE(host()->FormsTabActive());
    ASSERT_NE(annex(FormKind::PIT28A), nullptr);
    EXPECT_DOUBLE_EQ(annex(FormKind::PIT28A)->FindCell(kom_pit28A_3_wl)->GetValueAsFloat(), 50000);
    // Every non-footer cell must have the same text as before the save.
    EXPECT_EQ(pit28Cells(), before);
}

} // namespace
