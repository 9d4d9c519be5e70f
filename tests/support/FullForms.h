#pragma once
// Forms with every cell filled, for tests and benchmarks that want every
// group and row of a form's document and kept text written: the largest
// PIT-36 the program makes, a joint return with every annex kind it carries.
// Link zen_data (and so the templates) to use it.
#include "CellFacts.h"
#include "Cells_PIT36.h"
#include "TestForms.h"

#include <memory>

namespace zen::test {

// Every cell of the form holds a value: amounts, texts, ticked boxes, a
// birth date.
inline void FillEveryCell(TQvrReport* r, TFormKind kind)
{
    for (const cells::TCellFact& fact : cells::CellFacts(FormTemplateCodes[kind])) {
        TQvrCustomCell* cell = r->FindCell(fact.name);
        switch (fact.kind) {
        case cells::TValueKind::CheckBox:
            cell->SetValueAsBoolean(true);
            break;
        case cells::TValueKind::Date:
            cell->SetValueAsDate(29221); // 1980-01-01
            break;
        case cells::TValueKind::Float:
        case cells::TValueKind::Money:
            cell->SetValueAsFloat(12345.67);
            break;
        case cells::TValueKind::Integer:
            cell->SetValueAsInteger(2);
            break;
        case cells::TValueKind::String:
            cell->SetValueAsString(QStringLiteral("Tekst pozycji"));
            break;
        case cells::TValueKind::Footer:
            break;
        }
    }
}

// The largest PIT-36: every cell filled, every annex kind, two PIT/B and two
// PIT/ZG among them (one per taxpayer), filed at an office the test's
// database lists ("URZĄD SKARBOWY WARSZAWA-MOKOTÓW").
inline std::unique_ptr<TQvrReport> LargestPit36()
{
    auto main = TemplateForm(FormKind::PIT36);
    FillEveryCell(main.get(), FormKind::PIT36);
    main->FindCell(cells::PIT36::kom_pit36_urzad)->SetValueAsString(QStringLiteral("URZĄD SKARBOWY WARSZAWA-MOKOTÓW"));
    main->FindCell(cells::PIT36::kom_pit36_cel_2)->SetValueAsBoolean(false);
    main->FindCell(cells::PIT36::kom_pit36_krs)->SetValueAsString(QStringLiteral("0000270809"));
    struct TAnnex {
        TFormKind kind;
        int person;
    };
    const TAnnex annexes[] = {
        { FormKind::PITB, 1 },  { FormKind::PITB, 2 }, { FormKind::PITBR, 1 }, { FormKind::PITZ, 1 },
        { FormKind::SPRMT, 1 }, { FormKind::PITD, 1 }, { FormKind::PIT2K, 1 }, { FormKind::PITM, 1 },
        { FormKind::PITO, 1 },  { FormKind::PITZG, 1 }, { FormKind::PITZG, 2 }, { FormKind::PITDS, 1 },
        { FormKind::PITTP, 1 }, { FormKind::ORDZU, 1 },
    };
    for (const TAnnex& a : annexes) {
        auto annex = TemplateForm(a.kind, a.person, 0);
        FillEveryCell(annex.get(), a.kind);
        main->Annexes()->Add(std::move(annex));
    }
    return main;
}

} // namespace zen::test
