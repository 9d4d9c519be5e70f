#pragma once
// A declaration set with a PIT-37 and its annexes, created through the form
// list as the program does, and helpers that type into cells the way the form
// editor does (write the value, then recalculate with the edited cell).
#include "Cells_PIT37.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrCalcDataBaza_U.h"
#include "QvrReport.h"
#include "TestServices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

class CalcSet {
public:
    explicit CalcSet(std::uint8_t method = 2)
    {
        store.SetMethod(method);
        store.GetGlobalNode()->SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
    }

    // Adds the taxpayer's PIT-37 and loads it as the form editor would.
    TQvrReport& addPit37()
    {
        pit37Index = store.Forms().AddForm(FormKind::PIT37, 1, nullptr);
        EXPECT_GE(pit37Index, 0) << "PIT-37 template";
        TQvrReport& r = pit37();
        r.LoadData();
        return r;
    }
    TQvrReport& pit37() const { return *store.Forms().GetForm(pit37Index); }

    TQvrReport& addAnnex(TFormKind kind, std::uint8_t person = 1, int number = 0)
    {
        const int index = store.Forms().AddAnnex(pit37Index, kind, person, nullptr, number);
        EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
        return *pit37().Annexes()->GetItem(index);
    }

    // Typing: one cell at a time, each followed by the recalculation.
    static void type(TQvrReport& report, const QString& cell, double value)
    {
        TQvrCustomCell* c = report.FindCell(cell);
        c->SetValueAsFloat(value);
        report.Calculate(c);
    }
    static void type(TQvrReport& report, std::initializer_list<std::pair<QString, double>> values)
    {
        for (const auto& [name, value] : values)
            type(report, name, value);
    }
    static void tick(TQvrReport& report, const QString& box, bool on = true)
    {
        TQvrCustomCell* c = report.FindCell(box);
        c->SetValueAsBoolean(on);
        report.Calculate(c);
    }
    static void typeText(TQvrReport& report, const QString& cell, const QString& text)
    {
        TQvrCustomCell* c = report.FindCell(cell);
        c->SetValueAsString(text);
        report.Calculate(c);
    }
    // Ticks filing method 1 to 4 of the PIT-37, or none for 0.
    void method(int chosen)
    {
        using namespace cells::PIT37;
        const cells::TCellName boxes[] = { kom_pit37_sposob_1, kom_pit37_sposob_2, kom_pit37_sposob_3, kom_pit37_sposob_4 };
        for (int m = 1; m <= 4; ++m)
            pit37().FindCell(boxes[m - 1])->SetValueAsBoolean(m == chosen);
        pit37().Calculate(nullptr);
    }

    double val(const QString& cell) const { return pit37().FindCell(cell)->GetValueAsFloat(); }

    // The program's services of the set: what the tests set in `options` and
    // `openSet` is what the calculations read.
    zen::test::TestServices services;
    TOpcjeProgramu& options = services.options;
    TOpenSetState& openSet = services.openSet;
    TKreatorDane store{services.services};
    int pit37Index = -1;
};
