// Editing the forms in the wizard host: the editor chosen for a cell, an
// amount typed into a cell and the form computed, the itemised parts of a
// money cell kept in the cell, the input masks, Tab and Enter, and the
// editor's options kept in the settings table.
#include "Cells_PIT37.h"
#include "Cells_PITO.h"
#include "QvrCell.h"
#include "QvrCellEditors.h"
#include "QvrCustomCell.h"
#include "TestSupport.h"
#include "WizardFixture.h"
#include "XmlDom.h"
#include "dmBazaDanych_U.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

using namespace cells::PIT37;
using namespace wizardtest;

namespace {

class FormEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        pit37 = f.openPit37OnTheFormsTab();
        ASSERT_NE(pit37, nullptr);
    }
    WizardFixture f;
    TQvrReport* pit37 = nullptr;
};

void typeParts(QDialog& w, const std::vector<std::pair<double, QString>>& parts, bool confirm)
{
    auto& window = static_cast<TfrmDropDownFloat&>(w);
    TfrmDropDownFloatItems& items = window.Items();
    while (items.Count() < int(parts.size()))
        window.btnDodaj->click();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        TfrmDropDownFloatItem* row = items.GetItem(int(i));
        row->Amount->SpinEdit()->clear();
        QTest::keyClicks(row->Amount->SpinEdit(), QString::number(parts[i].first).replace(u'.', u','));
        row->Description->clear();
        QTest::keyClicks(row->Description, parts[i].second);
    }
    (confirm ? window.btnZatwierdz : window.btnAnuluj)->click();
}

} // namespace

// An amount typed into the form goes into its cell when committed, and the
// form computes the cells that depend on it.
TEST_F(FormEditing, TypingAnAmountRecomputesTheForm)
{
    f.click(kom_pit37_doch_przych_praca);
    ASSERT_EQ(f.editor()->EditorWidget(), f.host->edtMoney);
    EXPECT_FALSE(f.host->edtMoney->EditReadOnly());
    EXPECT_FALSE(f.host->edtMoney->AdditionalShow());
    WizardFixture::typeText(QStringLiteral("84000,50"));
    WizardFixture::key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(f.value(kom_pit37_doch_przych_praca), 84000.50);
    EXPECT_DOUBLE_EQ(f.value(kom_pit37_praca_dochod_podatnik), 84000.50 - f.value(kom_pit37_doch_koszt_praca));
    EXPECT_GT(f.value(kom_pit37_podatek_nalezny), 0);
}

// Parts confirmed in the itemised window are kept in the cell as ELEMENTY
// with their list positions; the cell shows their sum, read-only with the
// marker, and the parts come back when the cell is edited again.
TEST_F(FormEditing, ItemisedPartsOfAMoneyCell)
{
    f.click(kom_pit37_doch_przych_praca);
    f.modal.answers.push_back([](QDialog& w) {
        // No parts stored yet: one row with the cell's amount.
        auto& items = static_cast<TfrmDropDownFloat&>(w).Items();
        EXPECT_EQ(items.Count(), 1);
        typeParts(w, {{100, QStringLiteral("a")}, {0, QString()}, {50.25, QStringLiteral("b")}}, true);
    });
    f.host->edtMoney->ShowDropDown();
    EXPECT_DOUBLE_EQ(f.host->edtMoney->Value(), 150.25);
    EXPECT_TRUE(f.host->edtMoney->EditReadOnly());
    EXPECT_TRUE(f.host->edtMoney->AdditionalShow());
    WizardFixture::key(Qt::Key_Return);
    TQvrCustomCell* cell = pit37->FindCell(kom_pit37_doch_przych_praca);
    EXPECT_DOUBLE_EQ(cell->GetValueAsFloat(), 150.25);
    const zen::xml::XmlDocument parts =
        zen::xml::XmlDocument::parse(cell->CellValueExt.join(QStringLiteral("\n")).toUtf8());
    ASSERT_FALSE(parts.isNull());
    EXPECT_EQ(parts.root().name(), QStringLiteral("ELEMENTY"));
    QStringList names;
    for (zen::xml::XmlElement e = parts.root().firstChild(); !e.isNull(); e = e.nextSibling())
        names << e.name() + u':' + e.firstChild(QStringLiteral("WARTOSC")).text() + u':'
                     + e.firstChild(QStringLiteral("OPIS")).text();
    EXPECT_EQ(names, QStringList({QStringLiteral("ELEM_0:100:a"), QStringLiteral("ELEM_2:50.25:b")}));
    // Stored with the form in the set and read back.
    pit37->SaveData();
    pit37->LoadData();
    EXPECT_EQ(TQvrCellEditors::StoredPartCount(pit37->FindCell(kom_pit37_doch_przych_praca)), 2);

    f.click(kom_pit37_doch_przych_praca);
    EXPECT_TRUE(f.host->edtMoney->EditReadOnly());
    QStringList rows;
    f.modal.answers.push_back([&rows](QDialog& w) {
        auto& items = static_cast<TfrmDropDownFloat&>(w).Items();
        for (int i = 0; i < items.Count(); ++i)
            rows << items.GetItem(i)->GetDescription();
        typeParts(w, {{1, QStringLiteral("zmiana")}}, false);
    });
    f.services.messages.answers = {1}; // "Tak": drop the changes
    f.host->edtMoney->ShowDropDown();
    EXPECT_EQ(rows, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_DOUBLE_EQ(f.host->edtMoney->Value(), 150.25);
}

// A money cell without parts: one row with its amount; cancelling keeps it.
TEST_F(FormEditing, CancellingTheListOfAPlainAmountKeepsIt)
{
    f.click(kom_pit37_doch_przych_praca);
    WizardFixture::typeText(QStringLiteral("1234,50"));
    WizardFixture::key(Qt::Key_Return);
    f.click(kom_pit37_doch_przych_praca);
    double row = -1;
    f.modal.answers.push_back([&row](QDialog& w) {
        auto& window = static_cast<TfrmDropDownFloat&>(w);
        row = window.Items().GetItem(0)->GetAmount();
        window.btnAnuluj->click();
    });
    f.host->edtMoney->ShowDropDown();
    EXPECT_DOUBLE_EQ(row, 1234.50);
    EXPECT_DOUBLE_EQ(f.host->edtMoney->Value(), 1234.50);
    EXPECT_FALSE(f.host->edtMoney->EditReadOnly());
}

TEST_F(FormEditing, IdentifierAndAccountCellsHaveTheirMasks)
{
    struct Case {
        const char* cell;
        QString mask;
    };
    const Case cases[] = {
        {"kom_nip2_regon", QStringLiteral("99999999999999")},
        {"kom_NIP2A_b3_regon", QStringLiteral("99999999999999")},
        {"kom_pitB_spolka_2_nip", QStringLiteral("9999999999")},
        {"kom_pitO_pesel_dziecko4", QStringLiteral("99999999999")},
        {"kom_nipB_rach10_numer", QStringLiteral("99 9999 9999 9999 9999 9999 9999;0; ")},
        {"kom_pit37_nazwisko_podatnik", QString()},
    };
    for (const Case& c : cases) {
        TQvrCellString cell;
        cell.SetName(QString::fromLatin1(c.cell));
        cell.ValueKind = TQvrValueKind::String;
        f.host->ApplyCellMasks(&cell);
        const QString expected = c.mask.section(u';', 0, 0);
        EXPECT_EQ(f.host->edtString->inputMask().section(u';', 0, 0), expected) << c.cell;
    }
}

// Tab in an open text cell only commits; in a number cell it commits and
// opens the next cell.
TEST_F(FormEditing, TabInATextCellOnlyCommits)
{
    f.click(kom_pit37_inne);
    ASSERT_EQ(f.editor()->EditorWidget(), f.host->edtString);
    WizardFixture::typeText(QStringLiteral("tel. 600"));
    WizardFixture::key(Qt::Key_Tab);
    EXPECT_EQ(pit37->FindCell(kom_pit37_inne)->GetValueAsString(), QStringLiteral("tel. 600"));
    EXPECT_FALSE(f.editor()->Editing());
    EXPECT_EQ(f.editor()->GetSelectedCell()->Name(), kom_pit37_inne.toString());

    f.click(kom_pit37_doch_przych_praca);
    WizardFixture::typeText(QStringLiteral("10"));
    WizardFixture::key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f.value(kom_pit37_doch_przych_praca), 10);
    EXPECT_TRUE(f.editor()->Editing());
    EXPECT_NE(f.editor()->GetSelectedCell()->Name(), kom_pit37_doch_przych_praca.toString());
}

// An empty date opens at today's date; unticking the box stores no date.
// A PESEL cell takes its mask.
TEST_F(FormEditing, AnEmptyDateOpensAtTodayAndAPeselHasItsMask)
{
    const int index = f.set().Forms().IndexOfForm(FormKind::PIT37, 1);
    f.set().Forms().AddAnnex(index, FormKind::PITO, 1, f.host.get(), 0);
    TQvrReport* pito = pit37->Annexes()->GetItem(0);
    f.host->BuildDeclarationsTree();
    f.host->ShowReport(pito);
    f.click(cells::PITO::kom_pitO_data_ur_dziecko1);
    ASSERT_EQ(f.editor()->EditorWidget(), f.host->edtDate);
    EXPECT_EQ(f.host->edtDate->Date(), QDate::currentDate());
    EXPECT_TRUE(f.host->edtDate->Checked());
    f.host->edtDate->SetChecked(false);
    WizardFixture::key(Qt::Key_Return);
    EXPECT_EQ(pito->FindCell(cells::PITO::kom_pitO_data_ur_dziecko1)->GetValueAsDate(), 0.0);

    f.click(cells::PITO::kom_pitO_pesel_dziecko1);
    ASSERT_EQ(f.editor()->EditorWidget(), f.host->edtString);
    EXPECT_EQ(f.host->edtString->inputMask().section(u';', 0, 0), QStringLiteral("99999999999"));
}

TEST_F(FormEditing, ZoomAndPagesFromTheToolbar)
{
    struct Step {
        const char* button;
        int percent;
    };
    f.host->ZoomPercent = 30;
    f.host->ApplyZoom();
    const Step steps[] = {{"btnZoomOut", 20}, {"btnZoomIn", 30}, {"btnZoom100", 100}};
    for (const Step& s : steps) {
        f.host->Panel1->findChild<QToolButton*>(QString::fromLatin1(s.button))->click();
        EXPECT_EQ(f.host->ZoomPercent, s.percent) << s.button;
    }
    f.host->ZoomPercent = 20;
    f.host->ApplyZoom();
    EXPECT_DOUBLE_EQ(f.editor()->Zoom(), 0.25);
    f.host->Panel1->findChild<QToolButton*>(QStringLiteral("btnLast"))->click();
    EXPECT_EQ(f.editor()->PageNo(), f.editor()->GetPageCount());
    f.host->Panel1->findChild<QToolButton*>(QStringLiteral("btnFirst"))->click();
    EXPECT_EQ(f.editor()->PageNo(), 1);
}

// The editor's options live in the settings table under the window's name;
// a fresh installation shows no outline.
TEST(FormEditorOptions, AreReadAtTheFirstShowingAndWrittenAtTheEnd)
{
    QTemporaryDir dir;
    TdmBazaDanych db(dir.path());
    db.SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
    ASSERT_TRUE(db.Open().ok);
    zen::test::TestServices services(&db);
    zen::test::AnsweringModalWindows modal;
    services.services.Modal = &modal;
    {
        TestOwner owner(services.services);
        TfrmKreator host(services.services, owner);
        host.show();
        EXPECT_FALSE(host.qvrEdytor->OutlineVisible());
        EXPECT_EQ(host.qvrEdytor->GetMessageHeight(), 48);
        EXPECT_EQ(host.ZoomPercent, 100);
        host.ZoomPercent = 30;
        host.Panel1->findChild<QToolButton*>(QStringLiteral("btnZoomOut"))->click();
    }
    EXPECT_EQ(db.ReadSetting(QStringLiteral("frmKreator_OpcEdytorZoom")), QStringLiteral("20"));
    EXPECT_EQ(db.ReadSetting(QStringLiteral("frmKreator_OpcEdytorOutlineVisible")), QStringLiteral("0"));
    db.WriteSetting(QStringLiteral("frmKreator_OpcEdytorOutlineVisible"), QStringLiteral("1"));
    {
        TestOwner owner(services.services);
        TfrmKreator host(services.services, owner);
        host.show();
        EXPECT_EQ(host.ZoomPercent, 20);
        EXPECT_TRUE(host.qvrEdytor->OutlineVisible());
        EXPECT_TRUE(host.Panel1->findChild<QToolButton*>(QStringLiteral("btnOutline"))->isChecked());
    }
    db.Close();
}
