// The registered rules: one class per kind, named after the kind's template,
// for kinds whose template the program carries; and every rule reads its
// cells in the types the templates give them.
#include "CheckerFixture.h"
#include "CellFacts.h"
#include "SprawdzaczReguly_U.h"
#include "TestForms.h"

#include <QSet>

using namespace zen::test;

namespace {

TEST(CheckerRegistry, OneNamedClassPerCarriedKind)
{
    QSet<int> kinds;
    for (const TCheckerRulesInfo& r : CheckerRules()) {
        SCOPED_TRACE(r.ClassName.toStdString());
        EXPECT_FALSE(kinds.contains(r.Kind)) << "registered twice";
        kinds.insert(r.Kind);
        EXPECT_EQ(r.ClassName, QStringLiteral("TSprawdzacz_") + FormTemplateCodes[r.Kind]);
        EXPECT_FALSE(cells::CellFacts(FormTemplateCodes[r.Kind]).empty()) << "no template carried";
        EXPECT_NE(r.FormRules == nullptr, r.AnnexRules == nullptr);
        // Annex rules serve kinds that a main return carries.
        if (r.AnnexRules)
            EXPECT_NE(FindAnnexKind(FormKind::PIT37, r.Kind), nullptr);
    }
    EXPECT_NE(FindFormRules(FormKind::PIT37), nullptr);
    for (const TFormKind annex : { FormKind::PITO, FormKind::PITD, FormKind::PIT2K }) {
        EXPECT_NE(FindAnnexRules(annex), nullptr) << int(annex);
        EXPECT_EQ(FindFormRules(annex), nullptr) << int(annex);
    }
    EXPECT_EQ(FindAnnexRules(FormKind::PIT37), nullptr);
    EXPECT_EQ(FindFormRules(FormKind::PIT36), nullptr);
}

// Every cell of a form given a value of its kind; `filled` false leaves the
// template's empty values.
void fill(TQvrReport& form, bool filled, int salt)
{
    if (!filled)
        return;
    for (const cells::TCellFact& f : cells::CellFacts(form.TemplateCode)) {
        TQvrCustomCell* cell = form.FindCell(f.name);
        switch (f.kind) {
        case cells::TValueKind::CheckBox: cell->SetValueAsBoolean(true); break;
        case cells::TValueKind::Date: cell->SetValueAsDate(40000 + salt); break;
        case cells::TValueKind::Integer: cell->SetValueAsInteger(1 + salt); break;
        case cells::TValueKind::Float:
        case cells::TValueKind::Money: cell->SetValueAsFloat(100000 + salt); break;
        case cells::TValueKind::String: cell->SetValueAsString(QStringLiteral("X%1").arg(salt)); break;
        }
    }
}

// A cell read in a type it does not hold raises the cell layer's cast error,
// and a name missing from the template raises the report's; a rule set run
// over empty and over completely filled forms, in both modes, walks every
// reading of a cell and must raise neither.
TEST(CheckerRegistry, RulesReadTheirCellsInTheirTypes)
{
    for (const bool filled : { false, true }) {
        for (const TCheckMode mode : { TCheckMode::Output, TCheckMode::EDeclaration }) {
            SCOPED_TRACE(std::string(filled ? "filled" : "empty") + (mode == TCheckMode::Output ? "" : ", e-declaration"));
            auto main = TemplateForm(FormKind::PIT37);
            fill(*main, filled, 0);
            int salt = 1;
            for (const TCheckerRulesInfo& r : CheckerRules()) {
                if (!r.AnnexRules)
                    continue;
                for (const int person : { 1, 2 }) {
                    auto annex = TemplateForm(r.Kind, person);
                    fill(*annex, filled, salt++);
                    main->Annexes()->Add(std::move(annex));
                }
            }
            RecordingView view;
            EXPECT_NO_THROW(CheckDeclaration(*main, view, 200000, mode));
            EXPECT_GT(view.rows.size(), 0u);
        }
    }
}

} // namespace
