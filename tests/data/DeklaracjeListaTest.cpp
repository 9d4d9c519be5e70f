/*
 * Tests the form list of a creator store: main forms and annexes are built from templates given by
 * a test source, bound to calculation classes registered per kind, and reported to a listener on
 * change. The fixture installs the template source, registers a counting binder for every kind and
 * sets the listener; TearDown removes the listener and every registration again. A form is keyed
 * by kind and person, and an annex by its parent, kind, person and number. Further tests take
 * annexes off and attach them again, show that removed forms stay usable, and cover the correction
 * flag and the set's label.
 */
#include "Cells_PIT37.h"
#include "DeklaracjeLista_U.h"
#include "FormCalcRegistry_U.h"
#include "KreatorDane_U.h"
#include "PreviewLink.h"
#include "QvrReport.h"
#include "TestServices.h"

#include <gtest/gtest.h>

using namespace cells::PIT37;

namespace {

// A small template per form code: the correction box the list reads and one
// stored amount. "BROKEN" codes give text no engine can read, codes without
// an entry give nothing (as a missing resource).
QString testTemplate(const QString& resource)
{
    // Maps a template resource to the name of its correction checkbox. PIT-39 gets broken text,
    // while PIT-36 and PIT-2K have no entry, so they get an empty template.
    static const QHash<QString, QString> boxes = {
        { QStringLiteral("QVR_PIT37"), kom_pit37_cel_2 },
        { QStringLiteral("QVR_PIT38"), QStringLiteral("kom_pit38_cel2") },
        { QStringLiteral("QVR_PIT36L"), QStringLiteral("kom_pit36L_cel_2") },
        { QStringLiteral("QVR_PITO"), QStringLiteral("cb_pitO") },
        { QStringLiteral("QVR_PITD"), QStringLiteral("cb_pitD") },
        { QStringLiteral("QVR_PITUZ"), QStringLiteral("cb_pitUZ") },
    };
    if (resource == QLatin1String("QVR_PIT39"))
        return QStringLiteral("<TfrxReport><not closed");
    if (!boxes.contains(resource))
        return {};
    // One page holds the correction box and an editable money cell kom_kwota, which the tests
    // write to show that a form is still alive.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<TfrxReport Version=\"4.12.1\" ScriptLanguage=\"PascalScript\">"
               "<TfrxDataPage Name=\"Data\"/>"
               "<TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"MasterData1\" Height=\"100\">"
               "<TQvrCheckBox Name=\"%1\" CellType=\"etEditable\"/>"
               "<TQvrCellMoney Name=\"kom_kwota\" CellType=\"etEditable\"/>"
               "</TfrxMasterData></TfrxReportPage></TfrxReport>")
        .arg(boxes.value(resource));
}

// Counts change notifications, so the tests can tell which calls refresh and which do not.
struct Listener : IDeklaracjeListaListener {
    int changes = 0;
    void DeclarationsChanged() override { ++changes; }
};

// Counts the calls of the binder; it is shared across tests and reset in SetUp.
int bound = 0;
void countingBinder(TQvrReport& report)
{
    ++bound;
    // An empty handler is enough: the tests only check that OnCalcData was set.
    report.OnCalcData = [](TQvrReport*, TQvrCustomCell*) {};
}

class FormList : public ::testing::Test {
protected:
    void SetUp() override
    {
        list().SetTemplateSource(&testTemplate);
        for (TFormKind k = 0; k < FormKindCount; ++k)
            RegisterFormCalcClass(k, QStringLiteral("TCountingCalc"), &countingBinder);
        bound = 0;
        list().SetListener(&listener);
    }
    void TearDown() override
    {
        // The listener is detached before the fixture's members are destroyed, so the list never
        // calls a dead listener.
        list().SetListener(nullptr);
        for (TFormKind k = 0; k < FormKindCount; ++k)
            UnregisterFormCalcClass(k);
    }
    TDeklaracjeLista& list() { return store.Forms(); }

    zen::test::TestServices services;
    // Declared after services, so it is built from them once they exist.
    TKreatorDane store{services.services};
    Listener listener;
    // An editor that shows no form.
    zen::test::PreviewLink preview;
};

TEST_F(FormList, OneFormPerKindAndPerson)
{
    // AddForm returns the new index. A second form of the same kind and person returns -1 and
    // sends no notification.
    EXPECT_EQ(list().AddForm(FormKind::PIT37, 1, &preview), 0);
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(list().AddForm(FormKind::PIT37, 1, &preview), -1);
    EXPECT_EQ(listener.changes, 1) << "a refused duplicate does not refresh";
    EXPECT_EQ(list().AddForm(FormKind::PIT37, 2, &preview), 1);
    EXPECT_EQ(list().IndexOfForm(FormKind::PIT37, 2), 1);
    TQvrReport* form = list().GetForm(0);
    EXPECT_EQ(form->Tag, FormKind::PIT37);
    EXPECT_EQ(form->Person, 1);
    EXPECT_EQ(form->ReportName, QStringLiteral("PIT-37"));
    EXPECT_EQ(form->TemplateCode, QStringLiteral("PIT37"));
    EXPECT_TRUE(bool(form->OnCalcData));
    // One binder call for each form added.
    EXPECT_EQ(bound, 2);
    // The form belongs to this set, which keeps the editor it was given.
    EXPECT_EQ(form->ReportHost(), &store);
    EXPECT_EQ(store.FormPreview(), &preview);
}

TEST_F(FormList, TemplateThatDoesNotLoadIsRefused)
{
    // Both a missing template and one that cannot be read give -1, add nothing and notify no one.
    EXPECT_EQ(list().AddForm(FormKind::PIT36, 1, &preview), -1) << "no template";
    EXPECT_EQ(list().AddForm(FormKind::PIT39, 1, &preview), -1) << "unreadable template";
    EXPECT_EQ(list().Count(), 0);
    EXPECT_EQ(listener.changes, 0);
}

TEST_F(FormList, KindWithoutCalculationGetsNoEvents)
{
    // Every kind has a binder registered, yet a PIT/UZ form is not bound.
    const int index = list().AddForm(FormKind::PITUZ, 1, &preview);
    ASSERT_GE(index, 0);
    EXPECT_FALSE(bool(list().GetForm(index)->OnCalcData));
    EXPECT_EQ(bound, 0);
}

TEST_F(FormList, AnnexesOncePerKindPersonAndNumber)
{
    const int pit = list().AddForm(FormKind::PIT37, 1, &preview);
    const int before = listener.changes;
    // Unlike a refused form, a refused duplicate annex still sends a notification.
    EXPECT_EQ(list().AddAnnex(pit, FormKind::PITO, 1, &preview, 0), 0);
    EXPECT_EQ(list().AddAnnex(pit, FormKind::PITO, 1, &preview, 0), -1);
    EXPECT_EQ(listener.changes, before + 2) << "refreshed even when refused";
    // A different number, or another person, makes a new annex. The indices count up in the
    // parent's annex list.
    EXPECT_EQ(list().AddAnnex(pit, FormKind::PITO, 1, &preview, 1), 1);
    EXPECT_EQ(list().AddAnnex(pit, FormKind::PITO, 2, &preview, 0), 2);
    EXPECT_EQ(list().AddAnnex(pit, FormKind::PITD, 1, &preview, 0), 3);
    EXPECT_EQ(list().AddAnnex(pit, FormKind::PIT2K, 1, &preview, 0), -1) << "no template";
    EXPECT_EQ(list().CountAnnexes(pit, FormKind::PITO, 1), 2);
    EXPECT_EQ(list().IndexOfAnnex(pit, FormKind::PITO, 1, 1), 1);
    TQvrReport* annex = list().GetForm(pit)->Annexes()->GetItem(1);
    EXPECT_EQ(annex->AnnexNumber, 1);
    EXPECT_EQ(annex->ParentReport, list().GetForm(pit));
    EXPECT_EQ(annex->ReportHost(), &store);
    EXPECT_EQ(annex->ReportName, QStringLiteral("PIT/O"));

    // Removes the PIT/O of person 1 with number 0, leaving number 1.
    list().DeleteAnnex(pit, FormKind::PITO, 1, 0);
    EXPECT_EQ(list().CountAnnexes(pit, FormKind::PITO, 1), 1);
    const int refreshes = listener.changes;
    // Drops the PIT/O of every person and number with a single notification.
    list().DeleteAnnexesOfKind(pit, FormKind::PITO);
    EXPECT_EQ(list().CountAnnexes(pit, FormKind::PITO, 1) + list().CountAnnexes(pit, FormKind::PITO, 2), 0);
    EXPECT_EQ(list().GetForm(pit)->Annexes()->Count(), 1) << "the PIT/D stays";
    EXPECT_EQ(listener.changes, refreshes + 1);
    // A parent index with no form throws.
    EXPECT_THROW(list().AddAnnex(5, FormKind::PITO, 1, &preview, 0), std::out_of_range);
}

// The bulk creation keeps annexes outside the list and attaches them again:
// taken off without being freed, and attached as AddAnnex attaches a new one.
TEST_F(FormList, AnnexesTakenOffAndAttachedAgain)
{
    const int pit = list().AddForm(FormKind::PIT37, 1, &preview);
    TQvrReport* form = list().GetForm(pit);
    list().AddAnnex(pit, FormKind::PITO, 1, &preview, 0);
    list().AddAnnex(pit, FormKind::PITD, 1, &preview, 0);
    list().AddAnnex(pit, FormKind::PITO, 1, &preview, 1);
    // Each take or attach call below bumps the counter by one, a refused attach included.
    int changes = listener.changes;
    std::vector<std::unique_ptr<TQvrReport>> taken = list().TakeAnnexesOfKind(pit, FormKind::PITO);
    EXPECT_EQ(listener.changes, ++changes);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->AnnexNumber, 1) << "the last first";
    EXPECT_EQ(taken[1]->AnnexNumber, 0);
    EXPECT_EQ(taken[0]->ParentReport, nullptr);
    EXPECT_EQ(form->Annexes()->Count(), 1) << "the PIT/D stays";
    // Writing to a cell of a taken annex shows it was not freed.
    taken[0]->FindCell(QStringLiteral("kom_kwota"))->SetValueAsFloat(5);

    // The annex that was number 1 attached as number 0, with another editor.
    zen::test::PreviewLink other;
    const int boundBefore = bound;
    std::unique_ptr<TQvrReport> annex = std::move(taken[0]);
    TQvrReport* raw = annex.get();
    // Returns index 1, after the PIT/D. The list takes the pointer and renumbers the annex, binds
    // it again, and the store switches to the new editor.
    EXPECT_EQ(list().AttachAnnex(pit, annex, 0, &other), 1);
    EXPECT_EQ(listener.changes, ++changes);
    EXPECT_EQ(annex, nullptr) << "the list took it";
    EXPECT_EQ(form->Annexes()->GetItem(1), raw);
    EXPECT_EQ(raw->AnnexNumber, 0);
    EXPECT_EQ(raw->ParentReport, form);
    EXPECT_EQ(raw->ReportHost(), &store);
    EXPECT_EQ(store.FormPreview(), &other);
    EXPECT_EQ(bound, boundBefore + 1);
    // A duplicate is refused and stays with the caller.
    EXPECT_EQ(list().AttachAnnex(pit, taken[1], 0, &preview), -1);
    EXPECT_EQ(listener.changes, ++changes);
    ASSERT_NE(taken[1], nullptr);
    // The same annex is accepted once it has a free number, at index 2.
    EXPECT_EQ(list().AttachAnnex(pit, taken[1], 1, &preview), 2);

    // A new annex is in no list and has no calculation until attached.
    std::unique_ptr<TQvrReport> made = list().NewAnnex(FormKind::PITO, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Person, 2);
    EXPECT_EQ(made->ReportName, QStringLiteral("PIT/O"));
    EXPECT_EQ(made->ParentReport, nullptr);
    EXPECT_EQ(bound, boundBefore + 2);
    // Without a template, no annex is made.
    EXPECT_EQ(list().NewAnnex(FormKind::PIT2K, 1), nullptr) << "no template";
    EXPECT_THROW(list().AttachAnnex(5, made, 0, &preview), std::out_of_range);

    // An annex whose loading throws is the list's already: freed once, by it.
    UnregisterFormCalcClass(FormKind::PITO);
    // Replaces the PIT/O binder with one whose loading throws; TearDown unregisters it like the
    // others.
    RegisterFormCalcClass(FormKind::PITO, QStringLiteral("TThrowingCalc"), [](TQvrReport& report) {
        report.OnLoadData = [](TQvrReport*) { throw std::runtime_error("unreadable"); };
    });
    // The exception reaches the caller, but the pointer has already been given up.
    EXPECT_THROW(list().AttachAnnex(pit, made, 2, &preview), std::runtime_error);
    EXPECT_EQ(made, nullptr);
    // Four annexes: the PIT/D, the two attached again, and the one whose loading threw.
    EXPECT_EQ(form->Annexes()->Count(), 4);
}

TEST_F(FormList, RemovedFormsStayAlive)
{
    list().AddForm(FormKind::PIT37, 1, &preview);
    list().AddForm(FormKind::PIT38, 1, &preview);
    TQvrReport* first = list().GetForm(0);
    int changes = listener.changes;
    // An index of -1 removes nothing but still notifies.
    list().DeleteForm(-1);
    EXPECT_EQ(list().Count(), 2);
    EXPECT_EQ(listener.changes, ++changes) << "an invalid index still refreshes";
    list().DeleteFormByKind(FormKind::PIT38, 1);
    EXPECT_EQ(list().Count(), 1);
    // Clear empties the list of forms.
    store.Clear();
    EXPECT_EQ(list().Count(), 0);
    // The form editor may still show a dropped form: it must still be usable.
    EXPECT_EQ(first->ReportName, QStringLiteral("PIT-37"));
    first->FindCell(QStringLiteral("kom_kwota"))->SetValueAsFloat(5);
    // An index on the empty list throws.
    EXPECT_THROW(list().GetForm(0), std::out_of_range);
}

TEST_F(FormList, CorrectionAndLabel)
{
    list().AddForm(FormKind::PIT37, 1, &preview);
    list().AddAnnex(0, FormKind::PITO, 1, &preview, 0);
    list().AddAnnex(0, FormKind::PITD, 1, &preview, 0);
    list().AddForm(FormKind::PIT36L, 2, &preview);
    list().AddForm(FormKind::PIT38, 1, &preview);
    // Only the PIT-36L form, at index 1, has its correction box set.
    list().GetForm(1)->FindCell(QStringLiteral("kom_pit36L_cel_2"))->SetValueAsBoolean(true);
    // PIT-38 is not a correction until its own box is set.
    EXPECT_FALSE(IsCorrectionForm(*list().GetForm(2)));
    list().GetForm(2)->FindCell(QStringLiteral("kom_pit38_cel2"))->SetValueAsBoolean(true);
    EXPECT_TRUE(IsCorrectionForm(*list().GetForm(2)));
    // An annex whose box is not set is not a correction.
    EXPECT_FALSE(IsCorrectionForm(*list().GetForm(0)->Annexes()->GetItem(0)));
    // Names are joined by underscores in list order, each annex right after its form, with (k)
    // after each correction.
    EXPECT_EQ(BuildSetFormsLabel(list()), QStringLiteral("PIT-37_PIT/O_PIT/D_PIT-36LM(k)_PIT-38(k)"));
    // The default name of a saved set names the same forms.
    EXPECT_EQ(store.SetFormsLabel(), BuildSetFormsLabel(list()));
}

} // namespace
