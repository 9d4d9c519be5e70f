// The list of public-benefit organisations as the drop-down of a KRS field,
// with its editor: what is stored for an added and for a changed
// organisation, what the list finds, where it stands when shown, the pick
// of no organisation, and which installations let the user keep the list.
#include "RecordsFixture.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "frmOPPBrow_U.h"
#include "frmOPPEdytor_U.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace recordstest;

namespace {

class OrganisationList : public ::testing::Test, public RecordsDatabase {
protected:
    void SetUp() override
    {
        exec(*db, QStringLiteral("INSERT INTO SLOW_OPP (NAZWA, KRS, MIASTO) VALUES ('Schronisko Azyl', '0000011111', 'Gdańsk')"));
        exec(*db, QStringLiteral("INSERT INTO SLOW_OPP (NAZWA, KRS, MIASTO) VALUES ('Fundacja Domyślna', '0000099999', 'Łódź')"));
        host.show();
    }
    TfrmOPPBrow* makeList()
    {
        auto* list = TwzForma::CreateDropDown<TfrmOPPBrow>(&host, QString(), combo, programServices());
        combo->SetDropDownForm(list);
        return list;
    }
    // The list dropped down from the combo; `act` runs while it is open.
    void dropDown(const std::function<void(TfrmOPPBrow&)>& act)
    {
        modal.answers.push_back([act](QDialog& w) { act(dynamic_cast<TfrmOPPBrow&>(w)); });
        combo->ShowDropDown();
    }
    // The editor answered with a name and a KRS.
    void answerEditor(const QString& name, const QString& krs)
    {
        modal.answers.push_front([name, krs](QDialog& w) {
            auto& editor = dynamic_cast<TfrmOPPEdytor&>(w);
            editor.edtNazwa->selectAll();
            QTest::keyClicks(editor.edtNazwa, name);
            editor.edtKRS->selectAll();
            QTest::keyClicks(editor.edtKRS, krs);
            editor.btnZatwierdz->click();
        });
    }
    QString krsOf(const QString& name)
    {
        return scalar(*db, QStringLiteral("SELECT KRS FROM SLOW_OPP WHERE NAZWA = ?"), {name}).toString();
    }

    QWidget host;
    TTorvanComboString* combo = new TTorvanComboString(&host);
};

// Adding "12345" stores ten digits and picks the new row; changing stores the
// KRS as typed; the list stays open under its editor.
TEST_F(OrganisationList, AnAddedKrsIsPaddedAndAChangedOneKeptAsTyped)
{
    makeList();
    dropDown([this](TfrmOPPBrow& list) {
        answerEditor(QStringLiteral("Fundacja Nadzieja"), QStringLiteral("12345"));
        list.btnDodaj->click();
        EXPECT_TRUE(list.isVisible()) << "the editor does not close the list";
        EXPECT_EQ(list.CurrentValue(QStringLiteral("KRS")).toString(), QStringLiteral("0000012345"));
        list.btnZatwierdz->click();
    });
    EXPECT_EQ(combo->Value(), QStringLiteral("0000012345"));
    EXPECT_EQ(krsOf(QStringLiteral("Fundacja Nadzieja")), QStringLiteral("0000012345"));

    dropDown([this](TfrmOPPBrow& list) {
        list.grdDane->SetCurrentRow(list.DataSet()->FindRow(QStringLiteral("NAZWA"), QStringLiteral("Fundacja Nadzieja")));
        answerEditor(QStringLiteral("Fundacja Nadzieja i Wiara"), QStringLiteral("777"));
        list.btnEdytuj->click();
        list.btnZatwierdz->click();
    });
    EXPECT_EQ(krsOf(QStringLiteral("Fundacja Nadzieja i Wiara")), QStringLiteral("777"));
    EXPECT_EQ(combo->Value(), QStringLiteral("777"));
    EXPECT_EQ(count("SLOW_OPP"), 3);
}

// The editor confirms only a name and a KRS; the KRS takes ten digits.
TEST_F(OrganisationList, TheEditorNeedsANameAndAKrsOfDigits)
{
    TfrmOPPEdytor editor(&modal, messages());
    EXPECT_FALSE(editor.CanConfirm());
    editor.edtNazwa->setText(QStringLiteral("  "));
    QTest::keyClicks(editor.edtKRS, QStringLiteral("12a34-5678901"));
    EXPECT_EQ(editor.edtKRS->text(), QStringLiteral("1234567890"));
    EXPECT_FALSE(editor.CanConfirm());
    EXPECT_EQ(validate(editor), std::make_pair(false, QStringLiteral("Pole \"Nazwa\" nie może być puste.")));
    editor.edtNazwa->setText(QStringLiteral("Fundacja"));
    editor.edtKRS->clear();
    EXPECT_EQ(validate(editor), std::make_pair(false, QStringLiteral("Pole \"KRS\" nie może być puste.")));
    editor.edtKRS->setText(QStringLiteral("1"));
    EXPECT_TRUE(editor.CanConfirm());
    EXPECT_EQ(validate(editor).first, true);
}

// A town finds its organisations also while the town column is hidden; the
// installation's organisation is current when it must be; "Pomiń wybór KRS"
// empties the field.
TEST_F(OrganisationList, FindsByTownStandsOnTheDefaultAndPicksNothing)
{
    TOpcjeProgramu& o = services->options;
    o.czyOkrycKolumneMiastoNaLiscieOPP = true;
    o.oppListaKRSCzyDomyslnaWymuszaZaznaczenieNaLiscie = true;
    o.oppNrKRS = QStringLiteral("0000099999");
    o.oppKRSPominWyborPozostawPusty = true;
    makeList();
    combo->SetValue(QStringLiteral("0000011111"));
    dropDown([](TfrmOPPBrow& list) {
        EXPECT_EQ(list.CurrentValue(QStringLiteral("KRS")).toString(), QStringLiteral("0000099999"));
        EXPECT_TRUE(list.grdDane->isColumnHidden(list.DataSet()->FieldIndex(QStringLiteral("MIASTO"))));
        QTest::keyClicks(list.edtFiltr, QStringLiteral("gda"));
        ASSERT_EQ(list.DataSet()->rowCount(), 1);
        EXPECT_EQ(list.CurrentValue(QStringLiteral("NAZWA")).toString(), QStringLiteral("Schronisko Azyl"));
        ASSERT_TRUE(list.labPozostawPusty->isVisible());
        list.labPozostawPustyClick();
    });
    EXPECT_EQ(combo->Value(), QString());
}

// Who may add to the list: every installation that names no organisation of
// its own (the dictionary holds only what the user added), and those that
// say so; an installation with its own organisation and no such word only
// finds and picks.
TEST_F(OrganisationList, AddingIsOfferedWhereTheUserKeepsTheList)
{
    struct Case {
        const char* ownKrs;
        bool editing;
        bool offered;
    };
    for (const Case& c : {Case{"", false, true}, Case{"0000099999", false, false}, Case{"0000099999", true, true}}) {
        services->options.oppNrKRS = QString::fromLatin1(c.ownKrs);
        services->options.czyEdycjaListyOPP = c.editing;
        TfrmOPPBrow list(programServices());
        EXPECT_EQ(list.btnDodaj->isVisibleTo(&list), c.offered) << c.ownKrs << c.editing;
        EXPECT_EQ(list.btnEdytuj->isVisibleTo(&list), c.offered);
        EXPECT_EQ(list.lblBrakOPP->isVisibleTo(&list), c.offered);
        EXPECT_TRUE(list.edtFiltr->isVisibleTo(&list));
    }
}

// A limited list shows the installation's numbers only.
TEST_F(OrganisationList, ALimitedListShowsTheListedNumbersOnly)
{
    TOpcjeProgramu& o = services->options;
    o.oppRodzajKRS = QStringLiteral("wiele");
    o.oppCzyListaKRS = true;
    o.oppKRSFilterValues = {QStringLiteral("0000011111"), QStringLiteral("' OR 1=1 --")};
    TfrmOPPBrow list(programServices());
    open(list, [&] {
        ASSERT_EQ(list.DataSet()->rowCount(), 1);
        EXPECT_EQ(list.DataSet()->Value(0, QStringLiteral("KRS")).toString(), QStringLiteral("0000011111"));
    });
}

} // namespace
