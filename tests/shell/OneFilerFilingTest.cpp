// A PIT-28 set and a PIT-38 set filed from the program's own windows against
// the loopback stand-in gateway: the active declarations started from the
// main window, the taxpayer picked from the records, the return (and for the
// PIT-28 its annexes) ticked, amounts typed into the forms, the e-declaration
// made from the forms tab, the caution of the form accepted, the document
// signed with a test certificate, sent to the test gateway, and its receipt
// fetched and shown.
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT38.h"
#include "DeklaracjeLista_U.h"
#include "EDeklaracjeGrid_U.h"
#include "QvrPreview.h"
#include "TorvanMessagesList.h"
#include "EDeklaracje_okno_U.h"
#include "FilingFixture.h"
#include "KreatorDane_U.h"
#include "OknoEPodpis_U.h"
#include "PersonRecords_U.h"
#include "ProgramServices_U.h"
#include "StartTile_U.h"
#include "QvrReport.h"
#include "TestModalWindows.h"
#include "TestSupport.h"
#include "Typing.h"
#include "WizardWalk.h"
#include "frmAkceptujePouczenDeklaracji_U.h"
#include "frmCertyfikat_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmUPOShow_U.h"
#include "sprawdzaczInfo_U.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The checker's information window (these returns have no rules of the
// checker yet) is answered "Kontynuuj" wherever it comes.
class FilingModalWindows : public zen::test::AnsweringModalWindows {
public:
    int ShowModal(QDialog& window) override
    {
        auto* info = dynamic_cast<TfrmSprawdzaczInfo*>(&window);
        if (!info)
            return AnsweringModalWindows::ShowModal(window);
        shown << window.objectName();
        ++checkerInfoShown;
        window.show();
        info->bWyslijBezPodpisu->click();
        window.hide();
        return window.result();
    }
    int checkerInfoShown = 0;
};

class OneFilerFiling : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.error.isEmpty()) << qPrintable(f.error);
        SetProgramFolder(f.folder.path());
        f.services->services.Modal = &modal;
        f.services->services.Options.oppRodzajKRS = QStringLiteral("wiele");
        TPersonRecord p;
        p.Nazwisko = QStringLiteral("Wiśniewska");
        p.Imie1 = QStringLiteral("Ewa");
        p.Pesel = QStringLiteral("80010112340");
        p.PeselNip = p.Pesel;
        p.DataUr = QDate(1980, 1, 1);
        p.UrzadSk = QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW");
        p.Address = { QStringLiteral("POLSKA"), QStringLiteral("MAZOWIECKIE"), QStringLiteral("M. ST. WARSZAWA"),
                      QStringLiteral("M. ST. WARSZAWA"), QStringLiteral("Puławska"), QStringLiteral("12A"),
                      QStringLiteral("4"), QStringLiteral("Warszawa"), QStringLiteral("02-515"), QStringLiteral("Warszawa") };
        ASSERT_TRUE(InsertPerson(f.database.Database(), p, nullptr));

        window = std::make_unique<TfrmGlowna>(f.services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        SetProgramFolder(QString());
    }

    static void shoot(QWidget& w, const QString& name)
    {
        w.grab().save(zen::test::artefactDir(QStringLiteral("efiling")) + QLatin1Char('/') + name);
    }

    // The active declarations with the boxes ticked, up to the forms tab.
    void startSet(const QStringList& boxes)
    {
        QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
        shelltest::WizardWalk walk(*window, modal);
        walk.chooseDeclarations(QStringLiteral("Wiśniewska"), boxes);
        walk.next();
        QApplication::processEvents();
        ASSERT_TRUE(window->WizardHost()->FormsTabActive());
    }
    // The checker's rows in the form editor, for a failure's message.
    QString checkerRows() const
    {
        QStringList rows;
        TTorvanMessagesList* list = window->WizardHost()->qvrEdytor->Messages();
        for (int i = 0; i < list->RowCount(); ++i)
            rows << list->Row(i)->text(0).trimmed() + QStringLiteral(" | ") + TTorvanMessagesList::RowToolTip(list->Row(i));
        return rows.join(u'\n');
    }
    TQvrReport* form(TFormKind kind) const
    {
        const TDeklaracjeLista& forms = window->WizardHost()->Data().Forms();
        const int i = forms.IndexOfForm(kind, 1);
        return i < 0 ? nullptr : forms.GetForm(i);
    }

    // The e-declaration made from the forms tab, its caution accepted, signed
    // with the test certificate, sent to the test gateway and its receipt
    // fetched; `annexes` is what the signing window names.
    void fileFromTheFormsTab(TFormKind kind, const QString& formName, const QString& annexes)
    {
        QString reference;
        bool windowSeen = false;
        const QString shot = formName.toLower().remove(QLatin1Char('-'));
        modal.answers.push_back([&](QDialog& w) {
            windowSeen = true;
            auto& list = dynamic_cast<TfrmEDeklaracje_okno&>(w);
            ASSERT_EQ(list.gridEDeklaracje->rowCount(), 1);
            EXPECT_EQ(list.gridEDeklaracje->text(list.gridEDeklaracje->currentRow(), 1), formName);
            shoot(list, shot + QStringLiteral("_created.png"));
            list.cbSerwerTestowy->setChecked(true);

            modal.answers.push_back([&](QDialog& w) {
                auto& caution = dynamic_cast<TfrmAkceptujePouczenDeklaracji&>(w);
                EXPECT_EQ(caution.Kind(), kind);
                EXPECT_EQ(caution.cbZapamietaj->text(), QStringLiteral("zapamiętaj dla ") + formName);
                EXPECT_TRUE(caution.lblPouczenie->text().endsWith(QStringLiteral("w Kodeksie karnym skarbowym.")));
                shoot(caution, shot + QStringLiteral("_caution.png"));
                caution.bDalej->click();
            });
            modal.answers.push_back([&](QDialog& w) {
                auto& signing = dynamic_cast<TFOknoEPodpis&>(w);
                EXPECT_EQ(signing.lblNazwyZalacznikow->text(), annexes);
                modal.answers.push_front([this](QDialog& w) {
                    auto& file = dynamic_cast<TfrmCertyfikat&>(w);
                    file.edPlik->setText(f.certificate.file);
                    file.bDalej->click();
                });
                modal.answers.insert(modal.answers.begin() + 1, [this](QDialog& w) {
                    auto& password = dynamic_cast<TfrmCertyfikat&>(w);
                    password.edHaslo->setText(QString::fromUtf8(f.certificate.password));
                    password.bDalej->click();
                });
                signing.bDalej->click(); // "Podpisz urządzeniem"
                ASSERT_EQ(signing.noteMain->currentIndex(), 1);
                signing.bDalej->click(); // "Wyślij na serwer testowy"
                ASSERT_EQ(signing.noteMain->currentIndex(), 2);
                reference = signing.lblNumerReferencyjny->text();
                shoot(signing, shot + QStringLiteral("_sent.png"));
                // Closing asks whether to print the summary: "Nie".
                f.services->messages.answers.push_back(2);
                signing.bDalej->click(); // "Zakończ i pobierz UPO"
            });
            modal.answers.push_back([&](QDialog& w) {
                auto& receipt = dynamic_cast<TfrmUPOShow&>(w);
                EXPECT_TRUE(receipt.ReceiptMode);
                EXPECT_EQ(receipt.lblIdentzfikator->text(), reference);
                EXPECT_EQ(receipt.lblInfoDeklaracja->text(), formName);
                shoot(receipt, shot + QStringLiteral("_receipt.png"));
                receipt.btnZamknij2->click();
            });
            list.bWyslij->click();
            EXPECT_FALSE(reference.isEmpty());
            EXPECT_EQ(list.dbedRef->text(), reference);
            EXPECT_EQ(list.gridEDeklaracje->text(list.gridEDeklaracje->currentRow(), 4), QStringLiteral("JEST"));
            list.btnZamknij->click();
        });
        window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger();
        ASSERT_TRUE(windowSeen) << qPrintable(f.services->messages.texts().join('\n')) << checkerRows().toStdString();
        EXPECT_TRUE(modal.answers.empty());
        // The set breaks no rule: the check shows no window of its own.
        EXPECT_EQ(modal.checkerInfoShown, 0);
        ASSERT_EQ(f.test->requests().size(), 2);
        EXPECT_EQ(f.test->requests().at(0).operation, QStringLiteral("sendDocument"));
        EXPECT_EQ(f.test->requests().at(1).operation, QStringLiteral("requestUPO"));
        EXPECT_TRUE(f.production->requests().isEmpty());
        EXPECT_TRUE(f.test->problems().isEmpty()) << qPrintable(f.test->problems().join('\n'));

        // The row sent is the return made from the set, with its office code.
        QSqlQuery q(f.database.Database());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT DEKL_GL, NR_REF, CZY_TESTOWY, TRESC_PODPISANA FROM E_DEKLARACJA")) && q.next());
        EXPECT_EQ(q.value(0).toString(), formName);
        EXPECT_EQ(q.value(1).toString(), reference);
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_TRUE(q.value(3).toString().contains(QStringLiteral("<KodUrzedu>1433</KodUrzedu>")));
    }

    zen::test::FilingFixture f;
    FilingModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

} // namespace

TEST_F(OneFilerFiling, APit28SetWithItsAnnexesIsFiled)
{
    // The PIT-28B of a partnership wants the partners' data the checker asks
    // for; the golden documents hold one, this set only the PIT-28A.
    startSet({ QStringLiteral("cbPit28Podatnik"), QStringLiteral("cbZalPit28PodatnikPit28A") });
    TQvrReport* pit = form(FormKind::PIT28);
    ASSERT_NE(pit, nullptr);
    TQvrReport* a = pit->Annexes()->GetItem(pit->Annexes()->Find(FormKind::PIT28A, 1, 0));
    zen::test::TypeText(*a, cells::PIT28A::kom_pit28A_dzial_rodzaj, QStringLiteral("Usługi remontowe"));
    zen::test::TypeAmount(*a, cells::PIT28A::kom_pit28A_85_wl, 80000);
    zen::test::TypeAmount(*a, cells::PIT28A::kom_pit28A_3_wl, 20000);
    EXPECT_DOUBLE_EQ(pit->FindCell(cells::PIT28::kom_pit28_ryczalt_85)->GetValueAsFloat(), 6800);
    // The exemption question of section K is answered, as the checker wants.
    zen::test::TypeTick(*pit, cells::PIT28::kom_pit28_zwolnieni_art21_ust613_1);
    fileFromTheFormsTab(FormKind::PIT28, QStringLiteral("PIT-28"), QStringLiteral("PIT-28_A"));
}

TEST_F(OneFilerFiling, APit38SetIsFiled)
{
    startSet({ QStringLiteral("cbPit38Podatnik") });
    TQvrReport* pit = form(FormKind::PIT38);
    ASSERT_NE(pit, nullptr);
    zen::test::TypeAmount(*pit, cells::PIT38::kom_pit38_przy_pit8c, 50000);
    zen::test::TypeAmount(*pit, cells::PIT38::kom_pit38_koszt_pit8c, 38000);
    zen::test::TypeAmount(*pit, cells::PIT38::kom_pit38_stawka_podatku, 19);
    EXPECT_DOUBLE_EQ(pit->FindCell(cells::PIT38::kom_pit38_do_zaplaty)->GetValueAsFloat(), 2280);
    fileFromTheFormsTab(FormKind::PIT38, QStringLiteral("PIT-38"), QString());
}
