// Calculation order of a report with its annexes, the re-entrancy guard,
// loading and saving, and the annex list's counts and sums.
#include "QvrReport.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>

namespace {

// A form with one money cell "kom_kwota", one editable integer "kom_liczba"
// and a string cell "kom_ext" whose extension text is set.
const QByteArray kForm = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxDataPage Name="Data"/><TfrxReportPage Name="Page1"><TfrxPageHeader Name="PH" Height="100">
<TQvrCellMoney Name="kom_kwota" Width="100" Height="30" CellType="etCalculated"/>
<TQvrCellInteger Name="kom_liczba" Width="100" Height="30" CellType="etEditable"/>
<TQvrCellString Name="kom_ext" Width="100" Height="30" CellType="etEditable" CellValueExt.Text="wiersz&#13;&#10;"/>
<TQvrCellString Name="kom_blank" Width="100" Height="30" CellType="etEditable" CellValueExt.Text="  &#13;&#10;"/>
</TfrxPageHeader></TfrxReportPage></TfrxReport>)";

// Gathers the event lines of every form that shares it in the order they fire, so one list shows
// the order across a main form and its annexes.
struct Log {
    QStringList lines;
};

// Builds a form from kForm with ReportName, Person and Tag set from name, person and kind. When
// log is given, the calc, load and save events append "name.calc(cell)", "name.load" and
// "name.save", with "nil" for a calculation without a cell. The caller owns the result, and tests
// release it when the annex list takes it.
std::unique_ptr<TQvrReport> MakeForm(const QString& name, Log* log, int person = 1, int kind = 3)
{
    auto r = std::make_unique<TQvrReport>();
    r->SetScript(kForm);
    r->ReportName = name;
    r->Person = person;
    r->Tag = kind;
    if (log) {
        r->OnCalcData = [log](TQvrReport* rep, TQvrCustomCell* cell) {
            log->lines << rep->ReportName + ".calc(" + (cell ? cell->Name() : QStringLiteral("nil")) + ")";
        };
        r->OnLoadData = [log](TQvrReport* rep) { log->lines << rep->ReportName + ".load"; };
        r->OnSaveData = [log](TQvrReport* rep) { log->lines << rep->ReportName + ".save"; };
    }
    return r;
}

} // namespace

// From the main form with a cell, the order is: the main form's event for that cell; then, for
// each annex in list order, its event for the cell and again without one; last the main form
// without a cell. That makes six lines for two annexes.
TEST(ReportCalculate, MainFormComputesItselfEveryAnnexAndItselfAgain)
{
    Log log;
    auto main = MakeForm("PIT-36", &log);
    main->Annexes()->Add(MakeForm("PIT/B#1", &log).release());
    main->Annexes()->Add(MakeForm("PIT/B#2", &log).release());
    // Drops whatever was logged while the forms were built and added, so only the calculation
    // below is compared.
    log.lines.clear();

    TQvrCustomCell* cell = main->FindCell("kom_liczba");
    main->Calculate(cell);
    EXPECT_EQ(log.lines, QStringList({ "PIT-36.calc(kom_liczba)", "PIT/B#1.calc(kom_liczba)", "PIT/B#1.calc(nil)",
                                       "PIT/B#2.calc(kom_liczba)", "PIT/B#2.calc(nil)", "PIT-36.calc(nil)" }));
    EXPECT_FALSE(main->Calculating);
}

TEST(ReportCalculate, AnnexComputesItselfThenItsMainForm)
{
    Log log;
    auto main = MakeForm("PIT-36", &log);
    main->Annexes()->Add(MakeForm("PIT/B#1", &log).release());
    main->Annexes()->Add(MakeForm("PIT/B#2", &log).release());
    // Index 1 is the second annex added, PIT/B#2.
    TQvrReport* second = main->Annexes()->GetItem(1);
    log.lines.clear();

    TQvrCustomCell* cell = second->FindCell("kom_liczba");
    second->Calculate(cell);
    // The edited annex is still calculating when its main form walks the annexes.
    EXPECT_EQ(log.lines, QStringList({ "PIT/B#2.calc(kom_liczba)", "PIT/B#2.calc(nil)", "PIT-36.calc(kom_liczba)",
                                       "PIT/B#1.calc(kom_liczba)", "PIT/B#1.calc(nil)", "PIT-36.calc(nil)" }));
}

TEST(ReportCalculate, GuardStopsReentryAndSurvivesAnError)
{
    auto r = MakeForm("PIT-37", nullptr);
    int calls = 0;
    r->OnCalcData = [&](TQvrReport* rep, TQvrCustomCell*) {
        ++calls;
        rep->Calculate(nullptr); // returns at once
    };
    // A form without annexes runs its event twice per calculation, so calls stays 2 only because
    // each nested Calculate returns without running the event.
    r->Calculate(nullptr);
    EXPECT_EQ(calls, 2);

    // A misspelt cell name stops the calculation, not every later one.
    r->OnCalcData = [&](TQvrReport* rep, TQvrCustomCell*) { rep->FindCell("kom_brak"); };
    // FindCell with an unknown name throws EAssertionFailed out of Calculate; the guard must still
    // come down, or the Calculate below would return at once and calls would stay 0.
    EXPECT_THROW(r->Calculate(nullptr), EAssertionFailed);
    EXPECT_FALSE(r->Calculating);
    calls = 0;
    r->OnCalcData = [&](TQvrReport*, TQvrCustomCell*) { ++calls; };
    r->Calculate(nullptr);
    EXPECT_EQ(calls, 2);
}

// One number is seen by the main form and every annex through one
// calculation, whichever form it starts on; the next calculation has another
// and between them there is none, also after a calculation that failed.
TEST(ReportCalculate, OneRoundPerCalculationAcrossTheSet)
{
    auto main = MakeForm("PIT-36", nullptr);
    main->Annexes()->Add(MakeForm("PIT/B#1", nullptr).release());
    main->Annexes()->Add(MakeForm("PIT/B#2", nullptr).release());
    std::vector<quint64> seen;
    auto record = [&](TQvrReport* rep, TQvrCustomCell*) { seen.push_back(rep->CalculationRound()); };
    main->OnCalcData = record;
    for (int i = 0; i < 2; ++i)
        main->Annexes()->GetItem(i)->OnCalcData = record;

    std::set<quint64> rounds;
    // Starts once from the main form and once from the second annex; both starts give six event
    // calls across the three forms, all reading the same nonzero round.
    for (TQvrReport* start : { main.get(), main->Annexes()->GetItem(1) }) {
        seen.clear();
        start->Calculate(nullptr);
        ASSERT_EQ(seen.size(), 6u);
        EXPECT_NE(seen.front(), 0u);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), seen.front()), 6);
        rounds.insert(seen.front());
        // Once Calculate has returned, the round reads 0 again on the main form and on the first
        // annex.
        EXPECT_EQ(main->CalculationRound(), 0u);
        EXPECT_EQ(main->Annexes()->GetItem(0)->CalculationRound(), 0u);
    }
    // The two calculations drew two different rounds.
    EXPECT_EQ(rounds.size(), 2u);

    main->Annexes()->GetItem(0)->OnCalcData = [](TQvrReport* rep, TQvrCustomCell*) { rep->FindCell("kom_brak"); };
    // The throw comes from the first annex, yet the main form's round is back to 0 afterwards, and
    // the next calculation draws a round not seen in the two before.
    EXPECT_THROW(main->Calculate(nullptr), EAssertionFailed);
    EXPECT_EQ(main->CalculationRound(), 0u);
    main->Annexes()->GetItem(0)->OnCalcData = record;
    seen.clear();
    main->Calculate(nullptr);
    EXPECT_EQ(rounds.count(seen.front()), 0u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), seen.front()), 6);
}

// The extended event runs between the two calls without a cell. It visits kom_ext but not
// kom_blank, whose extension text is only spaces and a line break, nor cells without extension
// text.
TEST(ReportCalculate, ExtendedCalculationVisitsCellsWithExtensionText)
{
    auto r = MakeForm("PIT-37", nullptr);
    QStringList order;
    r->OnCalcData = [&](TQvrReport*, TQvrCustomCell* c) { order << (c ? "calc" : "calc(nil)"); };
    r->OnCalcDataExtended = [&](TQvrReport*, TQvrCustomCell* c) { order << "ext:" + c->Name(); };
    r->Calculate(nullptr);
    EXPECT_EQ(order, QStringList({ "calc(nil)", "ext:kom_ext", "calc(nil)" }));
}

TEST(ReportCalculate, LoadAndSaveFireTheirEventsAndClearModified)
{
    Log log;
    auto main = MakeForm("PIT-36", &log);
    main->OnLoadData = [&](TQvrReport* rep) {
        log.lines << "PIT-36.load";
        rep->FindCell("kom_liczba")->SetValueAsInteger(5);
    };
    main->LoadData();
    // LoadData runs OnLoadData, then one calculation (two calls without a cell), and leaves the
    // loaded value 5 with Modified cleared.
    EXPECT_EQ(log.lines, QStringList({ "PIT-36.load", "PIT-36.calc(nil)", "PIT-36.calc(nil)" }));
    EXPECT_FALSE(main->FindCell("kom_liczba")->Modified);
    EXPECT_EQ(main->FindCell("kom_liczba")->GetValueAsInteger(), 5);

    // Adding an annex loads it (AutoLoadData) and recomputes the owner.
    log.lines.clear();
    auto annex = MakeForm("PIT/O", &log);
    annex->AutoLoadData = true;
    main->Annexes()->Add(annex.release());
    // The annex's load comes first and the owner's calculation last; the annex's ParentReport then
    // points at the main form.
    EXPECT_EQ(log.lines.first(), "PIT/O.load");
    EXPECT_EQ(log.lines.last(), "PIT-36.calc(nil)");
    EXPECT_EQ(main->Annexes()->GetItem(0)->ParentReport, main.get());

    auto quiet = MakeForm("PIT/D", &log);
    quiet->AutoLoadData = false;
    log.lines.clear();
    // This overload of Add takes ownership through the unique_ptr; with AutoLoadData off the annex
    // is not loaded.
    main->Annexes()->Add(std::move(quiet));
    EXPECT_FALSE(log.lines.contains("PIT/D.load"));

    log.lines.clear();
    main->FindCell("kom_liczba")->SetValueAsInteger(6);
    main->Annexes()->GetItem(0)->FindCell("kom_liczba")->SetValueAsInteger(6);
    // SaveData saves the main form, then each annex in list order, and clears Modified on the
    // cells set just above.
    main->SaveData();
    EXPECT_EQ(log.lines, QStringList({ "PIT-36.save", "PIT/O.save", "PIT/D.save" }));
    EXPECT_FALSE(main->FindCell("kom_liczba")->Modified);
    EXPECT_FALSE(main->Annexes()->GetItem(0)->FindCell("kom_liczba")->Modified);
}

TEST(ReportCalculate, ResetCellStatesClearsEveryMark)
{
    auto r = MakeForm("PIT-37", nullptr);
    r->FindCell("kom_kwota")->SetStateIndex(3);
    r->FindCell("kom_ext")->SetStateIndex(2);
    r->ResetCellStates();
    for (TQvrCustomCell* c : r->CellList())
        EXPECT_EQ(c->StateIndex, 0);
}

// Four annexes at list indices 0 to 3 in the order added, with Tag 8 for PIT/B and 9 for PIT/O.
class AnnexSums : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = MakeForm("PIT-36", nullptr);
        // PIT/B: person 1 amounts 100 and 20, person 2 amount 3; PIT/O person 2 amount 1000.
        Add("PIT/B", 1, 100, 10, 0, 8);
        Add("PIT/B", 1, 20, 1, 1, 8);
        Add("PIT/B", 2, 3, 2, 0, 8);
        Add("PIT/O", 2, 1000, 7, 0, 9);
    }
    // number goes into kom_liczba, annexNumber into AnnexNumber and kind into Tag; AutoLoadData is
    // off before Add, so adding does not load the annex.
    void Add(const char* name, int person, double amount, int number, int annexNumber, int kind)
    {
        auto a = MakeForm(name, nullptr, person, kind);
        a->AnnexNumber = annexNumber;
        a->FindCell("kom_kwota")->SetValueAsFloat(amount);
        a->FindCell("kom_liczba")->SetValueAsInteger(number);
        a->AutoLoadData = false;
        main->Annexes()->Add(a.release());
    }
    std::unique_ptr<TQvrReport> main;
};

TEST_F(AnnexSums, CountsAndSumsSelectByNameAndPerson)
{
    TQvrAnnexList* list = main->Annexes();
    // An empty name counts all four annexes even with person 2. Person 0 matches any person, and
    // names compare case-sensitively ("pit/b" finds none).
    EXPECT_EQ(list->CountByName("", 2), 4);
    EXPECT_EQ(list->CountByName("PIT/B", 0), 3);
    EXPECT_EQ(list->CountByName("PIT/B", 1), 2);
    EXPECT_EQ(list->CountByName("PIT/B", 2), 1);
    EXPECT_EQ(list->CountByName("pit/b", 0), 0);

    EXPECT_DOUBLE_EQ(list->SumFloat("PIT/B", "kom_kwota", 2), 3);
    EXPECT_DOUBLE_EQ(list->SumFloat("PIT/B", "kom_kwota", 1), 120);
    EXPECT_DOUBLE_EQ(list->SumFloat("PIT/B", "kom_kwota", 0), 123);
    // The annex passed last is left out of the sum: 123 less the first annex's 100 gives 23.
    EXPECT_DOUBLE_EQ(list->SumFloat("PIT/B", "kom_kwota", 0, list->GetItem(0)), 23);
    // A name with no annexes sums to 0, while a missing cell name throws.
    EXPECT_DOUBLE_EQ(list->SumFloat("PIT/ZG", "kom_kwota", 0), 0);
    EXPECT_EQ(list->SumInteger("PIT/B", "kom_liczba", 1), 11);
    EXPECT_THROW(list->SumFloat("PIT/B", "kom_brak", 0), EAssertionFailed);

    // The restricted amount is what counts.
    list->GetItem(0)->FindCell("kom_kwota")->SetRestrictedAsFloat(50);
    // With the first annex restricted to 50, person 1 sums 50 + 20 = 70 rather than 120.
    EXPECT_DOUBLE_EQ(list->SumFloat("PIT/B", "kom_kwota", 1), 70);

    // Find takes Tag, person and AnnexNumber and returns the list index, or -1 when no annex
    // matches.
    EXPECT_EQ(list->Find(8, 1, 1), 1);
    EXPECT_EQ(list->Find(9, 2, 0), 3);
    EXPECT_EQ(list->Find(9, 1, 0), -1);
}

TEST_F(AnnexSums, DeletingAnAnnexRecomputesTheMainFormWithoutIt)
{
    double seen = -1;
    // On the call without a cell, the main form writes the sum of every PIT/B amount into its own
    // kom_kwota.
    main->OnCalcData = [&](TQvrReport* rep, TQvrCustomCell* cell) {
        if (!cell) {
            seen = rep->Annexes()->SumFloat("PIT/B", "kom_kwota", 0);
            rep->FindCell("kom_kwota")->SetValueAsFloat(seen);
        }
    };
    main->Calculate(nullptr);
    EXPECT_DOUBLE_EQ(main->FindCell("kom_kwota")->GetValueAsFloat(), 123);
    // Delete recalculates the owner after removing the annex, so the sum seen drops from 123 to
    // 23.
    main->Annexes()->Delete(0);
    EXPECT_EQ(main->Annexes()->Count(), 3);
    EXPECT_DOUBLE_EQ(seen, 23);
    EXPECT_DOUBLE_EQ(main->FindCell("kom_kwota")->GetValueAsFloat(), 23);
    main->Annexes()->Delete(7); // out of range: nothing
    EXPECT_EQ(main->Annexes()->Count(), 3);
    // Neither the owner nor a listed annex is taken again.
    EXPECT_EQ(main->Annexes()->Add(main.get()), -1);
    EXPECT_EQ(main->Annexes()->Add(main->Annexes()->GetItem(0)), -1);
    // Both refused adds leave the count at 3.
    EXPECT_EQ(main->Annexes()->Count(), 3);
}
