// The rows of the form kinds against what the program registers and carries:
// every kind has its row, every calculation class and e-declaration builder a
// row names is registered under that name, nothing is registered that no row
// names, and every carried template belongs to a kind.
#include "EDeklaracjeFabryka_U.h"
#include "FormCalcRegistry_U.h"
#include "FormKinds_U.h"
#include "MainReturnCalc_U.h"
#include "TemplateResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

std::string text(const QString& s) { return s.toStdString(); }

TEST(FormRegistry, EveryKindHasItsRow)
{
    const auto& rows = FormKindRows();
    EXPECT_TRUE(rows[FormKind::None].DisplayName.isEmpty());
    EXPECT_TRUE(rows[FormKind::None].TemplateCode.isEmpty());
    for (int kind = 1; kind < FormKindCount; ++kind) {
        const TFormKindInfo& row = rows[size_t(kind)];
        SCOPED_TRACE(kind);
        EXPECT_EQ(row.Kind, kind);
        ASSERT_FALSE(row.DisplayName.isEmpty());
        // The template code is the display name without "-" and "/".
        QString stripped = row.DisplayName;
        stripped.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        EXPECT_EQ(row.TemplateCode, stripped);
    }
}

TEST(FormRegistry, CalculationClassesAreTheOnesTheRowsName)
{
    std::set<int> registered;
    for (const TFormCalcClassInfo& entry : FormCalcClasses()) {
        SCOPED_TRACE(text(entry.ClassName));
        EXPECT_TRUE(registered.insert(entry.Kind).second) << "registered twice for kind " << int(entry.Kind);
        EXPECT_EQ(entry.ClassName, FormKindInfo(entry.Kind).CalcClass);
        EXPECT_NE(entry.Bind, nullptr);
    }
    for (const TFormKindInfo& row : FormKindRows()) {
        if (row.CalcClass.isEmpty())
            continue;
        SCOPED_TRACE(text(row.DisplayName));
        EXPECT_EQ(row.CalcClass, QStringLiteral("TQvrCalcData") + row.TemplateCode);
        EXPECT_TRUE(registered.count(row.Kind)) << text(row.CalcClass) << " is not registered";
        EXPECT_NE(GetFormCalcClass(row.Kind), nullptr);
    }
    EXPECT_TRUE(FormKindInfo(FormKind::PITUZ).CalcClass.isEmpty()) << "PIT/UZ has nothing to compute";
    EXPECT_EQ(GetFormCalcClass(FormKind::PITUZ), nullptr);
}

TEST(FormRegistry, BuildersAreTheOnesTheRowsName)
{
    std::set<int> registered;
    for (const TEDeklaracjaBuilderInfo& entry : EDeklaracjaBuilders()) {
        SCOPED_TRACE(text(entry.ClassName));
        EXPECT_TRUE(registered.insert(entry.Kind).second) << "registered twice for kind " << int(entry.Kind);
        EXPECT_EQ(entry.ClassName, FormKindInfo(entry.Kind).Builder);
        EXPECT_NE(entry.Make, nullptr);
        EXPECT_TRUE(EDeklaracjaRefusal(entry.Kind).isEmpty()) << "a refused kind has no builder";
    }
    for (const TFormKindInfo& row : FormKindRows()) {
        if (row.Builder.isEmpty())
            continue;
        SCOPED_TRACE(text(row.DisplayName));
        const TEDeklaracjaBuilderInfo* builder = FindEDeklaracjaBuilder(row.Kind);
        ASSERT_NE(builder, nullptr) << text(row.Builder) << " is not registered";
        EXPECT_EQ(builder->ClassName, row.Builder);
    }
}

// A main return's e-declaration declares on its root prefixes the program
// knows the namespaces of; so must every annex document it carries.
TEST(FormRegistry, EveryPrefixHasItsNamespace)
{
    for (const TFormKindInfo& row : FormKindRows()) {
        SCOPED_TRACE(text(row.DisplayName));
        for (const QString& prefix : row.RootPrefixes) {
            if (prefix != QLatin1String("xsi"))
                EXPECT_FALSE(EDeclarationNamespacePath(prefix).isEmpty()) << text(prefix);
        }
        for (const TAnnexKindInfo& annex : row.Annexes) {
            if (!annex.Prefix.isEmpty())
                EXPECT_FALSE(EDeclarationNamespacePath(annex.Prefix).isEmpty()) << text(annex.Prefix);
        }
        if (!row.Builder.isEmpty() && FindEDeklaracjaBuilder(row.Kind)->Role == TEDeklaracjaRole::MainReturn)
            EXPECT_FALSE(row.NamespacePath.isEmpty()) << "a main return's document has its own namespace";
    }
}

// Only main returns limit annexes, and only those whose rows carry them.
TEST(FormRegistry, MainReturnPartsBelongToReturnsCarryingTheirAnnexes)
{
    std::set<int> registered;
    for (const TMainReturnCalcInfo& entry : MainReturnCalcs()) {
        SCOPED_TRACE(text(entry.ClassName));
        EXPECT_TRUE(registered.insert(entry.Kind).second) << "registered twice for kind " << int(entry.Kind);
        EXPECT_EQ(entry.ClassName, QStringLiteral("TMainReturnCalc") + FormKindInfo(entry.Kind).TemplateCode);
        EXPECT_TRUE(FindAnnexKind(entry.Kind, FormKind::PITO) || FindAnnexKind(entry.Kind, FormKind::PITD));
    }
}

TEST(FormRegistry, CarriedTemplatesAndCalculationClassesGoTogether)
{
    const QStringList carried = zen::templates::templateCodes();
    ASSERT_FALSE(carried.isEmpty());
    for (const QString& code : carried) {
        const auto& rows = FormKindRows();
        const bool hasRow = std::any_of(rows.begin(), rows.end(), [&](const TFormKindInfo& row) {
            return row.Kind != FormKind::None && row.TemplateCode == code;
        });
        EXPECT_TRUE(hasRow) << "no form kind for the template " << text(code);
    }
    for (const TFormCalcClassInfo& entry : FormCalcClasses()) {
        EXPECT_TRUE(carried.contains(FormKindInfo(entry.Kind).TemplateCode))
            << text(entry.ClassName) << " computes a form the program carries no template of";
    }
}

// The payment slips are carried apart from the forms: they belong to no form
// kind, and no kind's template is among them.
TEST(FormRegistry, SlipTemplatesBelongToNoFormKind)
{
    const QStringList slips = zen::templates::slipTemplateCodes();
    ASSERT_FALSE(slips.isEmpty());
    for (const QString& code : slips) {
        EXPECT_FALSE(zen::templates::templateCodes().contains(code)) << text(code);
        EXPECT_FALSE(zen::templates::templateXml(code).isEmpty()) << text(code);
        for (const TFormKindInfo& row : FormKindRows())
            EXPECT_NE(row.TemplateCode, code) << text(code);
    }
}

} // namespace
