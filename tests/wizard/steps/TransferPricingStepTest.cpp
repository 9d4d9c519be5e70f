// The transfer-pricing report step on its own: its controls against the
// PIT/TP template, the boxes that exclude each other, the caption, and the
// return and person whose annex it fills.
#include "StepsFixture.h"

#include "Cells_PITTP.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestSupport.h"
#include "TorvanCombo.h"
#include "fmKreatorKrok_UproszczoneSprawozdanieTransferowe_U.h"

#include <QCheckBox>
#include <QDir>
#include <QSet>
#include <QTest>

using namespace stepstest;

namespace {

using Report = TfmKreatorKrok_UproszczoneSprawozdanieTransferowe;
// Each control's object name is this prefix followed by its cell name, so P + cell finds a control
// and mid(P.size()) gives the cell name back.
const QString P = QStringLiteral("kre_UproszczoneSprawozdanieTransferowe_");

class TransferPricing : public StepsFixture {
protected:
    void SetUp() override
    {
        StepsFixture::SetUp();
        // Every test in this fixture runs with the wizard fill method set before any step is
        // added.
        method(TFillMethod::Wizard);
    }
    Report* report(std::uint8_t person, std::uint8_t kind)
    {
        // The person and the kind become the step's own, with card 0; the step is then made the
        // current one and pending events are handled, so its controls are shown and sized before a
        // test clicks on them.
        auto* r = add<Report>(person, 0, kind);
        steps().GoToStep(r->IndexInList());
        QApplication::processEvents();
        return r;
    }
    QCheckBox* box(Report* r, const QString& cell) const { return r->findChild<QCheckBox*>(P + cell); }
    // A click of the mouse, as the user ticks a box.
    static void click(QCheckBox* b)
    {
        // An ASSERT in a helper returns only from the helper: a missing box skips this click and
        // records a failure, but the test goes on.
        ASSERT_NE(b, nullptr);
        // The click lands 4 pixels in from the left edge at half the box's height, where the box
        // itself is drawn rather than its text.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    TQvrReport* annexOf(TQvrReport* form, std::uint8_t person) const
    {
        // The PIT/TP annex is looked up by the person it belongs to; a negative index from Find
        // gives nullptr, which tests use to check that no annex exists.
        const int i = form->Annexes()->Find(FormKind::PITTP, person, 0);
        return i < 0 ? nullptr : form->Annexes()->GetItem(i);
    }
};

} // namespace

// One control per cell of parts B to F, each of the kind its cell needs.
TEST_F(TransferPricing, EveryCellOfPartsBToFHasItsControl)
{
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    Report* r = report(1, FormKind::PIT36L);
    QSet<QString> controls;
    int boxes = 0, amounts = 0, codes = 0;
    for (QWidget* w : r->ReportControls()) {
        ASSERT_TRUE(w->objectName().startsWith(P));
        controls.insert(w->objectName().mid(P.size()));
        boxes += qobject_cast<QCheckBox*>(w) != nullptr;
        amounts += qobject_cast<TTorvanComboFloat*>(w) != nullptr;
        codes += qobject_cast<TTorvanComboString*>(w) != nullptr;
    }
    // The three kind counts add up to 192 + 20 + 37 = 249, the number of distinct names. So no two
    // controls share a name, and every control is a box, an amount or a code.
    EXPECT_EQ(controls.size(), 249);
    EXPECT_EQ(boxes, 192);
    EXPECT_EQ(amounts, 20);
    EXPECT_EQ(codes, 37);
    // These identity cells of the template get no control on this step, so they are left out of
    // the two-way comparison.
    const QSet<QString> identity = {QStringLiteral("kom_pitTP_NIP_podatnik"), QStringLiteral("kom_pitTP_rok"),
                                    QStringLiteral("kom_pitTP_nazwisko_podatnik"), QStringLiteral("kom_pitTP_imie_podatnik"),
                                    QStringLiteral("kom_pitTP_data_ur_podatnik")};
    QSet<QString> cells;
    for (const cells::TCellFact& fact : cells::PITTP::CellFacts()) {
        const QString name = fact.name;
        if (identity.contains(name))
            continue;
        cells.insert(name);
        QWidget* w = r->findChild<QWidget*>(P + name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        // A box cell needs a QCheckBox and a string cell needs a read-only code combo; any other
        // kind of cell needs an amount combo.
        switch (fact.kind) {
        case cells::TValueKind::CheckBox:
            EXPECT_NE(qobject_cast<QCheckBox*>(w), nullptr) << name.toStdString();
            break;
        case cells::TValueKind::String:
            ASSERT_NE(qobject_cast<TTorvanComboString*>(w), nullptr) << name.toStdString();
            EXPECT_TRUE(qobject_cast<TTorvanComboString*>(w)->EditReadOnly()) << name.toStdString();
            break;
        default:
            ASSERT_NE(qobject_cast<TTorvanComboFloat*>(w), nullptr) << name.toStdString();
            // A count keeps no decimals, a share two.
            EXPECT_EQ(qobject_cast<TTorvanComboFloat*>(w)->DecimalPlaces(), name.contains(QLatin1String("liczba")) ? 0 : 2)
                << name.toStdString();
        }
    }
    // Comparing the sets both ways catches a control with no cell in the template as well as a
    // template cell with no control.
    EXPECT_EQ(cells, controls) << "a control without a cell or a cell without a control";
}

// A tick clears the other box of its question and the other two value
// ranges of its transaction; the function profiles stay as ticked.
TEST_F(TransferPricing, BoxesOfAQuestionOrARangeExcludeEachOther)
{
    spouse(true);
    forms().AddForm(FormKind::PIT36, 1, host.get());
    Report* r = report(1, FormKind::PIT36);
    // With the spouse chosen, a step for person 1 names the taxpayer in its caption; the last test
    // shows the caption without a person once the spouse is unset.
    EXPECT_EQ(r->GetStepCaption(), QStringLiteral("Ceny transferowe pod. (PIT-36)"));
    // Trace: ticking "nie" and then "tak" leaves only "tak" ticked; a second click on "tak"
    // unticks it and ticks nothing else.
    click(box(r, QStringLiteral("kom_pitTP_udzial25_nie")));
    click(box(r, QStringLiteral("kom_pitTP_udzial25_tak")));
    EXPECT_TRUE(box(r, QStringLiteral("kom_pitTP_udzial25_tak"))->isChecked());
    EXPECT_FALSE(box(r, QStringLiteral("kom_pitTP_udzial25_nie"))->isChecked());
    click(box(r, QStringLiteral("kom_pitTP_udzial25_tak")));
    EXPECT_FALSE(box(r, QStringLiteral("kom_pitTP_udzial25_tak"))->isChecked()) << "a second click leaves no answer";
    EXPECT_FALSE(box(r, QStringLiteral("kom_pitTP_udzial25_nie"))->isChecked());

    // Each of the three ranges of every transaction row.
    int rows = 0;
    for (QWidget* w : r->ReportControls()) {
        const QString name = w->objectName().mid(P.size());
        if (!name.endsWith(QLatin1String("_do10")))
            continue;
        ++rows;
        // "_do10" is five characters, so "kom_pitTP_sprzedaz_do10" gives the stem
        // "kom_pitTP_sprzedaz", from which the other two range names are built.
        const QString stem = name.chopped(5);
        const QString ranges[] = {stem + QStringLiteral("_do10"), stem + QStringLiteral("_do50"), stem + QStringLiteral("_ponad50")};
        // The ranges are ticked in the order do10, do50, ponad50, so each row ends with only its
        // ponad50 box ticked; the check further down relies on this.
        for (const QString& ticked : ranges) {
            click(box(r, ticked));
            for (const QString& other : ranges)
                EXPECT_EQ(box(r, other)->isChecked(), other == ticked) << ticked.toStdString() << " " << other.toStdString();
        }
    }
    // 35 rows with three ranges each make 105 range boxes.
    EXPECT_EQ(rows, 35);
    // The same-named yes/no of a transaction row (its "only with related
    // entities") pairs on its own.
    click(box(r, QStringLiteral("kom_pitTP_sprzedaz_tak")));
    click(box(r, QStringLiteral("kom_pitTP_sprzedaz_nie")));
    EXPECT_FALSE(box(r, QStringLiteral("kom_pitTP_sprzedaz_tak"))->isChecked());
    EXPECT_TRUE(box(r, QStringLiteral("kom_pitTP_sprzedaz_ponad50"))->isChecked());

    // The profiles are all clicked first and checked afterwards, so no profile box may untick
    // another.
    for (const char* profile : {"kom_pitTP_finanse_bank", "kom_pitTP_finanse_pozabankowa", "kom_pitTP_finanse_posrednictwo"})
        click(box(r, QString::fromLatin1(profile)));
    for (const char* profile : {"kom_pitTP_finanse_bank", "kom_pitTP_finanse_pozabankowa", "kom_pitTP_finanse_posrednictwo"})
        EXPECT_TRUE(box(r, QString::fromLatin1(profile))->isChecked()) << profile;
}

// Each step writes its own person's PIT/TP: the joint PIT-36 holds one per
// person, each PIT-36L its own; without an annex nothing is written.
TEST_F(TransferPricing, EachStepFillsItsOwnPersonsAnnex)
{
    spouse(true);
    forms().AddForm(FormKind::PIT36, 1, host.get());
    forms().AddForm(FormKind::PIT36L, 1, host.get());
    forms().AddForm(FormKind::PIT36L, 2, host.get());
    const int pit36 = forms().IndexOfForm(FormKind::PIT36, 1);
    // The joint PIT-36 gets an annex for each person and the spouse's PIT-36L gets one. The
    // taxpayer's PIT-36L gets none, which the end of the test depends on.
    forms().AddAnnex(pit36, FormKind::PITTP, 1, host.get(), 0);
    forms().AddAnnex(pit36, FormKind::PITTP, 2, host.get(), 0);
    forms().AddAnnex(forms().IndexOfForm(FormKind::PIT36L, 2), FormKind::PITTP, 2, host.get(), 0);
    struct Case {
        std::uint8_t person, kind;
        TFormKind form;
        std::uint8_t formPerson;
        double count;
        const char* caption;
    };
    // Each case writes a different count (3, 5, 7), so a write into another person's or return's
    // annex would show as a wrong number.
    for (const Case c : {Case{1, FormKind::PIT36, FormKind::PIT36, 1, 3, "Ceny transferowe pod. (PIT-36)"},
                         Case{2, FormKind::PIT36, FormKind::PIT36, 1, 5, "Ceny transferowe małż. (PIT-36)"},
                         Case{2, FormKind::PIT36L, FormKind::PIT36L, 2, 7, "Ceny transferowe małż. (PIT-36L)"}}) {
        SCOPED_TRACE(c.caption);
        // Each case adds a new step at the end of the list; the steps from earlier cases stay in
        // it.
        Report* r = report(c.person, c.kind);
        EXPECT_EQ(r->GetStepCaption(), QString::fromUtf8(c.caption));
        r->findChild<TTorvanComboFloat*>(P + QStringLiteral("kom_pitTP_liczba_poza"))->SetValue(c.count);
        r->findChild<TTorvanComboFloat*>(P + QStringLiteral("kom_pitTP_sprzedaz_procent"))->SetValue(12.34);
        r->findChild<TTorvanComboString*>(P + QStringLiteral("kom_pitTP_sprzedaz_kod"))->SetValue(QStringLiteral("DE"));
        click(box(r, QStringLiteral("kom_pitTP_zmiana_funkcji_tak")));
        r->TransferToForms();
        TQvrReport* annex = annexOf(form(c.form, c.formPerson), c.person);
        ASSERT_NE(annex, nullptr);
        EXPECT_DOUBLE_EQ(annex->FindCell(cells::PITTP::kom_pitTP_liczba_poza)->GetValueAsFloat(), c.count);
        EXPECT_DOUBLE_EQ(annex->FindCell(cells::PITTP::kom_pitTP_sprzedaz_procent)->GetValueAsFloat(), 12.34);
        EXPECT_EQ(annex->FindCell(cells::PITTP::kom_pitTP_sprzedaz_kod)->GetValueAsString(), QStringLiteral("DE"));
        EXPECT_TRUE(annex->FindCell(cells::PITTP::kom_pitTP_zmiana_funkcji_tak)->GetValueAsBoolean());
        // An emptied answer empties its cell.
        click(box(r, QStringLiteral("kom_pitTP_zmiana_funkcji_tak")));
        r->TransferToForms();
        EXPECT_FALSE(annex->FindCell(cells::PITTP::kom_pitTP_zmiana_funkcji_tak)->GetValueAsBoolean());
    }
    // Person 1's annex of the PIT-36 still holds 3 after the spouse's step has written 5 into the
    // same return.
    EXPECT_DOUBLE_EQ(annexOf(form(FormKind::PIT36), 1)->FindCell(cells::PITTP::kom_pitTP_liczba_poza)->GetValueAsFloat(), 3);
    // The taxpayer's PIT-36L has no PIT/TP: its step writes nowhere.
    Report* none = report(1, FormKind::PIT36L);
    none->findChild<TTorvanComboFloat*>(P + QStringLiteral("kom_pitTP_liczba_poza"))->SetValue(9);
    // With no annex to fill, the transfer writes nothing. It must not create an annex, and the
    // spouse's PIT-36L annex keeps its 7.
    none->TransferToForms();
    EXPECT_EQ(annexOf(form(FormKind::PIT36L, 1), 1), nullptr);
    EXPECT_DOUBLE_EQ(annexOf(form(FormKind::PIT36L, 2), 2)->FindCell(cells::PITTP::kom_pitTP_liczba_poza)->GetValueAsFloat(), 7);
    // Without a spouse on the return the caption names no person.
    spouse(false);
    EXPECT_EQ(none->GetStepCaption(), QStringLiteral("Ceny transferowe (PIT-36L)"));
}
