// The checks and refusals a user meets from the main window, on sets made
// through the active declarations' real steps: the check of a PIT-36 lists
// the rows of the return and its annexes with the cells marked; an
// e-declaration without a builder is refused with a message naming it,
// before any check and without a window; identity errors of the PIT/D and
// PIT-2K stop an e-declaration with their cells marked.
#include "Cells_PIT2K.h"
#include "Cells_PIT36.h"
#include "Cells_PIT37.h"
#include "Cells_PITB.h"
#include "Cells_PITD.h"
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
#include "TorvanButton.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "TorvanMessagesList.h"
#include "dmBazaDanych_U.h"
#include "fmKreatorKrok_WyborDeklaracji_U.h"
#include "fmKreatorKrok_WyborPodatnika_U.h"
#include "frmDrukDeklaracja_U.h"
#include "frmGlowna_U.h"
#include "frmKreator_U.h"
#include "frmPodatnicyBrow_U.h"
#include "sprawdzaczInfo_U.h"

#include <QAction>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString Office = QStringLiteral("PIERWSZY URZĄD SKARBOWY KRAKÓW");
const QString ErrorsRefusal = QStringLiteral(
    "E-Deklaracji nie utworzono!\r\nW bieżącej deklaracji wykryto błędy. \r\nPopraw je najpierw a następnie utwórz "
    "e-Deklaracje.");

class CheckAndRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(m_dir.path());
        db = std::make_unique<TdmBazaDanych>(m_dir.path());
        // The dictionaries the e-declaration checks look the office and the
        // country up in.
        db->SetDictionarySource([](const QString& name) {
            if (name == QLatin1String("INITSYSTEMSKARBOWKI"))
                return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><SlowUrzedySkarbowe>
<Urzad><Nazwa Odsun="0">PIERWSZY URZĄD SKARBOWY KRAKÓW</Nazwa><PelnaNazwa1/><PelnaNazwa2/><KodPoczt/><Miasto/><Adres/><Bank/><K1/><K2/><K3/><K4/><K5/><Naczelnik/><EDeklNazwa>PIERWSZY URZĄD SKARBOWY KRAKÓW</EDeklNazwa><EdeklNumer>1206</EdeklNumer></Urzad>
</SlowUrzedySkarbowe>)");
            if (name == QLatin1String("INITSYSTEMKRAJE"))
                return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><SlowKraje>
<Kraj><Nazwa>POLSKA</Nazwa><Skrot>PL</Skrot></Kraj></SlowKraje>)");
            return QByteArray("<Root/>");
        });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (KRAJ, WOJEWODZTWO, POWIAT, GMINA, ULICA, NRDOMU, MIEJSCOWOSC, "
                           "KODPOCZTOWY, POCZTA) VALUES ('POLSKA', 'MAŁOPOLSKIE', 'Kraków', 'Kraków', 'Długa', '7', "
                           "'Kraków', '31-147', 'Kraków')"));
        q.prepare(QStringLiteral("INSERT INTO PODATNIK (NAZWISKO, IMIE1, PESEL, PESEL_NIP, DATA_UR, URZAD_SK, ID_ADRES) "
                                 "VALUES ('Kowalski', 'Jan', '85071412341', '85071412341', '1985-07-14', ?, 1)"));
        q.addBindValue(Office);
        ASSERT_TRUE(q.exec());
        services = std::make_unique<zen::test::TestServices>(db.get());
        services->services.Modal = &modal;
        window = std::make_unique<TfrmGlowna>(services->services);
        window->resize(1180, 780);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        services.reset();
        db->Close();
        SetProgramFolder(QString());
    }

    TfrmKreator* host() const { return window->WizardHost(); }
    TQvrReport* form(TFormKind kind) const
    {
        const TDeklaracjeLista& forms = host()->Data().Forms();
        const int i = forms.IndexOfForm(kind, 1);
        return i < 0 ? nullptr : forms.GetForm(i);
    }
    TQvrReport* annex(TFormKind main, TFormKind kind) const
    {
        TQvrReport* m = form(main);
        const int i = m ? m->Annexes()->Find(kind, 1, 0) : -1;
        return i < 0 ? nullptr : m->Annexes()->GetItem(i);
    }
    void next()
    {
        host()->UpdateActions();
        QTest::mouseClick(window->btnDalej, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    static void clickBox(QAbstractButton* box)
    {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QApplication::processEvents();
    }
    // The active declarations' tile, the taxpayer from the records, the
    // boxes ticked in the declaration choice, and the forms tab.
    void makeSet(std::initializer_list<const char*> boxes)
    {
        QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
        auto* taxpayer = host() ? qobject_cast<TfmKreatorKrok_WyborPodatnika*>(host()->Steps().GetCurrentStep()) : nullptr;
        ASSERT_NE(taxpayer, nullptr);
        modal.answers.push_back([](QDialog& w) {
            auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
            list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWISKO"), QStringLiteral("Kowalski")));
            list.btnZatwierdz->click();
        });
        taxpayer->btnListaPodatnik->click();
        QApplication::processEvents();
        next();
        auto* choice = qobject_cast<TfmKreatorKrok_WyborDeklaracji*>(host()->Steps().GetCurrentStep());
        ASSERT_NE(choice, nullptr);
        for (const char* box : boxes)
            clickBox(choice->Box(QString::fromLatin1(box)));
        next();
        ASSERT_TRUE(host()->FormsTabActive());
        modal.shown.clear();
    }
    // The rows of the form editor's message list: caption | text.
    QStringList messageRows() const
    {
        QStringList rows;
        TTorvanMessagesList* list = host()->qvrEdytor->Messages();
        for (int i = 0; i < list->RowCount(); ++i)
            rows << list->Row(i)->text(0).trimmed() + QStringLiteral(" | ") + TTorvanMessagesList::RowToolTip(list->Row(i));
        return rows;
    }
    int storedDocuments() const
    {
        QSqlQuery q(db->Database());
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM E_DEKLARACJA")) && q.next() ? q.value(0).toInt() : -1;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<zen::test::TestServices> services;
    zen::test::AnsweringModalWindows modal;
    std::unique_ptr<TfrmGlowna> window;
};

// "Sprawdź" on a PIT-36 with a PIT/B: the rows of the return and of its
// annex, each leading to its cell, which carries the error mark; the summary
// says there are errors.
TEST_F(CheckAndRefusal, CheckingAPit36ListsItsRowsAndThoseOfItsAnnex)
{
    makeSet({ "cbPit36Podatnik", "cbZalPit36PodatnikPitB" });
    TQvrReport* pit36 = form(FormKind::PIT36);
    TQvrReport* pitB = annex(FormKind::PIT36, FormKind::PITB);
    ASSERT_NE(pit36, nullptr);
    ASSERT_NE(pitB, nullptr);
    EXPECT_EQ(host()->GetShownFormName(), QStringLiteral("PIT-36"));
    // The tax office left out; the PIT/B as it was added, without the NIP
    // and the statements.
    pit36->FindCell(cells::PIT36::kom_pit36_urzad)->SetValueAsString(QString());

    QTest::mouseClick(window->btnSprawdz, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    const QStringList rows = messageRows();
    const QStringList expected = {
        QStringLiteral("PIT-36 poz. 9 | Pole nie może być puste"),
        QStringLiteral("PIT/B poz. 1 | Pole nie może być puste. Należy wypełnić pole NIP na karcie Numer identyfikacyjny"),
        QStringLiteral("PIT/B poz. 56 | Zaznacz \"tak\" lub \"nie\"."),
        QStringLiteral("PIT/B poz. 57 | Zaznacz \"tak\" lub \"nie\"."),
        QStringLiteral("PIT/B poz. 58 | Zaznacz \"tak\" lub \"nie\"."),
        QStringLiteral(" | W BIEŻĄCEJ DEKLARACJI POJAWIŁY SIĘ BŁĘDY! KLIKNIJ NA JEDEN Z NICH ABY PRZEJŚĆ DO KOMÓRKI "
                       "WYMAGAJĄCEJ POPRAWY"),
    };
    EXPECT_EQ(rows, expected) << rows.join(u'\n').toStdString();
    EXPECT_EQ(pit36->FindCell(cells::PIT36::kom_pit36_urzad)->StateIndex, 3);
    EXPECT_EQ(pitB->FindCell(cells::PITB::kom_pitB_NIP_podatnik)->StateIndex, 3);
    EXPECT_EQ(pitB->FindCell(cells::PITB::kom_pitB_oswiadczenie_1)->StateIndex, 3);
    EXPECT_TRUE(services->openSet.CheckFoundErrors);
}

// "e-Deklaracje" on a form the program makes no e-declaration of (a NIP-2)
// refuses with a message naming the form, before the checks and without
// opening the e-declarations window; nothing is stored.
TEST_F(CheckAndRefusal, ANip2EDeclarationIsRefusedWithTheMessage)
{
    makeSet({ "cbNip2" });
    ASSERT_NE(form(FormKind::NIP2), nullptr);
    window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(services->messages.texts(),
              QStringList{ QStringLiteral("Deklaracja NIP-2 nie jest obsługiwana. Nie zostanie utworzona.") });
    EXPECT_TRUE(modal.shown.isEmpty()) << modal.shown.join(u',').toStdString();
    EXPECT_EQ(storedDocuments(), 0);
}

// A PIT-37 with a PIT/D and a PIT-2K whose data pass every check; then an
// identifier the document cannot carry typed into one annex stops the
// e-declaration, the row names the annex and the cell carries the error
// mark.
TEST_F(CheckAndRefusal, PitDAndPit2KIdentityErrorsBlockAnEDeclaration)
{
    struct Case {
        TFormKind kind;
        QString cell;
        QString caption;
    };
    const Case cases[] = {
        { FormKind::PITD, cells::PITD::kom_pitD_NIP_PESEL_podatnik, QStringLiteral("PIT/D poz. 1") },
        { FormKind::PIT2K, cells::PIT2K::kom_pit2K_NIP_PESEL_podatnik, QStringLiteral("PIT-2K poz. 1") },
    };
    makeSet({ "cbPit37Podatnik", "cbZalPit37PodatnikPitD", "cbZalPit37PodatnikPit2K" });
    TQvrReport* pit37 = form(FormKind::PIT37);
    TQvrReport* pit2K = annex(FormKind::PIT37, FormKind::PIT2K);
    ASSERT_NE(pit37, nullptr);
    ASSERT_NE(annex(FormKind::PIT37, FormKind::PITD), nullptr);
    ASSERT_NE(pit2K, nullptr);
    pit37->FindCell(cells::PIT37::kom_pit37_sposob_1)->SetValueAsBoolean(true);
    pit2K->FindCell(cells::PIT2K::kom_pit2K_rodz_inwest_budowa)->SetValueAsBoolean(true);
    for (const auto& [cell, year] : { std::pair{ cells::PIT2K::kom_pit2K_rok1, 1990 },
                                      { cells::PIT2K::kom_pit2K_rok2, 2002 }, { cells::PIT2K::kom_pit2K_rok3, 2006 } })
        pit2K->FindCell(cell)->SetValueAsInteger(year);
    host()->ShowReport(pit37);

    // The control: the set as made passes the checks before an e-declaration.
    window->CheckDeclarations(false, TCheckMode::EDeclaration);
    ASSERT_FALSE(services->openSet.CheckFoundErrors) << messageRows().join(u'\n').toStdString();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        TQvrReport* a = annex(FormKind::PIT37, c.kind);
        const QString before = a->FindCell(c.cell)->GetValueAsString();
        a->FindCell(c.cell)->SetValueAsString(QStringLiteral("12345"));
        services->messages.messages.clear();
        window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(services->messages.texts(), QStringList{ ErrorsRefusal });
        EXPECT_FALSE(modal.shown.contains(QStringLiteral("frmEDeklaracje_okno")));
        EXPECT_TRUE(messageRows().contains(c.caption + QStringLiteral(" | Nieprawidłowy identyfikator podatkowy NIP. Z "
                                                                      "takim numerem nie można utworzyć e-Deklaracji.")))
            << messageRows().join(u'\n').toStdString();
        EXPECT_EQ(a->FindCell(c.cell)->StateIndex, 3);
        EXPECT_EQ(storedDocuments(), 0);
        a->FindCell(c.cell)->SetValueAsString(before);
    }
}

// A person whose surname in the records holds a control character is not
// copied into the set: the message names the person and the field, and the
// set keeps no part of the person.
TEST_F(CheckAndRefusal, AForbiddenCharacterInANameIsNamedInPolish)
{
    QSqlQuery q(db->Database());
    q.prepare(QStringLiteral("UPDATE PODATNIK SET NAZWISKO = ?"));
    q.addBindValue(QStringLiteral("Kowal") + QChar(1) + QStringLiteral("ski"));
    ASSERT_TRUE(q.exec());
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = host() ? qobject_cast<TfmKreatorKrok_WyborPodatnika*>(host()->Steps().GetCurrentStep()) : nullptr;
    ASSERT_NE(taxpayer, nullptr);
    modal.answers.push_back([](QDialog& w) {
        auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
        list.grdDane->SetCurrentRow(0);
        list.btnZatwierdz->click();
    });
    taxpayer->btnListaPodatnik->click();
    QApplication::processEvents();
    EXPECT_EQ(services->messages.texts(),
              QStringList{ QStringLiteral("Podatnik: pole „Nazwisko” zawiera niedozwolony znak. Usuń go w kartotece "
                                          "podatników i wybierz osobę ponownie.") });
    TKreatorDaneNode& g = *host()->Data().GetGlobalNode();
    EXPECT_TRUE(g.GetString(QStringLiteral("pod_PESEL_NIP")).isEmpty());
    EXPECT_TRUE(g.GetString(QStringLiteral("pod_Nazwisko")).isEmpty());
}

// The same for the e-mail, the field of the first report: the person is
// not taken, the program goes on.
TEST_F(CheckAndRefusal, AForbiddenCharacterInAStoredEmailIsNamed)
{
    QSqlQuery q(db->Database());
    q.prepare(QStringLiteral("UPDATE PODATNIK SET CZY_TELEFON_EMAIL = 1, EMAIL = ?"));
    q.addBindValue(QStringLiteral("jan") + QChar(0xB) + QStringLiteral("@poczta.pl"));
    ASSERT_TRUE(q.exec());
    QTest::mouseClick(window->pnlAktywne, Qt::LeftButton, {}, QPoint(10, 10));
    auto* taxpayer = host() ? qobject_cast<TfmKreatorKrok_WyborPodatnika*>(host()->Steps().GetCurrentStep()) : nullptr;
    ASSERT_NE(taxpayer, nullptr);
    modal.answers.push_back([](QDialog& w) {
        auto& list = dynamic_cast<TfrmPodatnicyBrow&>(w);
        list.grdDane->SetCurrentRow(0);
        list.btnZatwierdz->click();
    });
    taxpayer->btnListaPodatnik->click();
    QApplication::processEvents();
    EXPECT_EQ(services->messages.texts(),
              QStringList{ QStringLiteral("Podatnik: pole „E-mail” zawiera niedozwolony znak. Usuń go w kartotece "
                                          "podatników i wybierz osobę ponownie.") });
    EXPECT_TRUE(host()->Data().GetGlobalNode()->GetString(QStringLiteral("pod_Nazwisko")).isEmpty());
    EXPECT_EQ(host()->Steps().GetCurrentStep(), taxpayer);
}

// A database that cannot keep the document: the e-declaration is not made,
// the user is told so, nothing escapes the command and no window opens.
TEST_F(CheckAndRefusal, AStoreFailureIsToldAndNothingEscapes)
{
    makeSet({ "cbPit37Podatnik" });
    TQvrReport* pit37 = form(FormKind::PIT37);
    ASSERT_NE(pit37, nullptr);
    pit37->FindCell(cells::PIT37::kom_pit37_sposob_1)->SetValueAsBoolean(true);
    QSqlQuery q(db->Database());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE E_DEKLARACJA")));
    EXPECT_NO_THROW(window->Commands().Action(QStringLiteral("btnEdeklaracjeBottom"))->trigger());
    QApplication::processEvents();
    EXPECT_TRUE(services->messages.texts().contains(
        QStringLiteral("E-Deklaracji nie utworzono!\r\nNie udało się zapisać e-Deklaracji PIT-37 w bazie danych "
                       "programu. Nic nie zostało zapisane.")))
        << services->messages.texts().join(u'\n').toStdString();
    EXPECT_FALSE(modal.shown.contains(QStringLiteral("frmEDeklaracje_okno"))) << modal.shown.join(u',').toStdString();
}

} // namespace
