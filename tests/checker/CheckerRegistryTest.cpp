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

// The forms checked as main forms here (the employer forms have rules of
// their own), and the annexes checked under them.
constexpr TFormKind MainKinds[] = { FormKind::PIT37, FormKind::PIT36, FormKind::PIT36L, FormKind::PIT38,
                                    FormKind::PIT39, FormKind::PIT28, FormKind::PITWZ, FormKind::PITOP,
                                    FormKind::NIP2,  FormKind::NIP7,  FormKind::ZAP3 };
constexpr TFormKind AnnexKinds[] = { FormKind::PITO,  FormKind::PITD,   FormKind::PIT2K,  FormKind::ORDZU,
                                     FormKind::PITB,  FormKind::PITTP,  FormKind::PITBR,  FormKind::SPRMT,
                                     FormKind::PITDS, FormKind::PITM,   FormKind::PITZ,   FormKind::PITZG,
                                     FormKind::PIT28A, FormKind::PIT28B, FormKind::SSER,  FormKind::PITWZO,
                                     FormKind::NIPD,  FormKind::NIP2A,  FormKind::CFR1,   FormKind::PITUZ };

// An annex kind that some main form carries: in its e-declaration, or the
// PIT-WZ's children and the NIP-2's business annexes.
bool carried(TFormKind annex)
{
    for (int kind = 1; kind < FormKindCount; ++kind)
        if (FindAnnexKind(kind, annex))
            return true;
    return annex == FormKind::PITWZO || annex == FormKind::NIP2A || annex == FormKind::NIPD || annex == FormKind::SSER
        || annex == FormKind::CFR1 || annex == FormKind::PITUZ;
}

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
        // Annex rules serve kinds that a main form carries.
        if (r.AnnexRules)
            EXPECT_TRUE(carried(r.Kind));
    }
    for (const TFormKind kind : MainKinds) {
        EXPECT_NE(FindFormRules(kind), nullptr) << int(kind);
        EXPECT_EQ(FindAnnexRules(kind), nullptr) << int(kind);
    }
    for (const TFormKind annex : AnnexKinds) {
        EXPECT_NE(FindAnnexRules(annex), nullptr) << int(annex);
        EXPECT_EQ(FindFormRules(annex), nullptr) << int(annex);
    }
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
            // Every main form's rules, and under the PIT-37 and the PIT-36
            // every annex's rules.
            for (const TCheckerRulesInfo& m : CheckerRules()) {
                if (!m.FormRules)
                    continue;
                SCOPED_TRACE(m.ClassName.toStdString());
                auto main = TemplateForm(m.Kind);
                fill(*main, filled, 0);
                int salt = 1;
                for (const TCheckerRulesInfo& r : CheckerRules()) {
                    if (!r.AnnexRules || (m.Kind != FormKind::PIT37 && m.Kind != FormKind::PIT36))
                        continue;
                    for (const int person : { 1, 2 })
                        for (const int number : { 0, 1 }) {
                            auto annex = TemplateForm(r.Kind, person, number);
                            fill(*annex, filled, salt++);
                            main->Annexes()->Add(std::move(annex));
                        }
                }
                RecordingView view;
                EXPECT_NO_THROW(CheckDeclaration(*main, view, 200000, mode));
                if (m.Kind == FormKind::PIT37 || m.Kind == FormKind::PIT36)
                    EXPECT_GT(view.rows.size(), 0u);
            }
        }
    }
}

} // namespace
