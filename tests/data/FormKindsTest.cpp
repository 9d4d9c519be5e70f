/*
 * Checks the form kind tables, where a kind number indexes parallel columns: display name,
 * template code, variant number, amount-due cell name and slip symbol. These are compared against
 * one reference table. Further tests cover the name-to-kind lookup, which accepts only fifteen
 * exact names; indexes outside the table, which read as kind 0; the income field numbers in kind
 * order; and the PIT/O annex schema chosen by the main return.
 */
#include "FormKinds_U.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// One expected row per kind; kind is the index used into every column.
struct KindRow {
    int kind;
    const char* name;
    const char* code;
    int variant;
    const char* amountDue;
};

// The whole table, as the official forms name them.
const KindRow kRows[] = {
    { 0, "", "", 0, "" },
    { 1, "PIT-36", "PIT36", 25, "kom_pit36_kwota_do_zaplaty" },
    { 2, "PIT-36L", "PIT36L", 14, "kom_pit36L_kwota_do_zaplaty" },
    { 3, "PIT-37", "PIT37", 24, "kom_pit37_do_zaplaty" },
    { 4, "PIT-38", "PIT38", 12, "kom_pit38_do_zaplaty" },
    { 5, "PIT-39", "PIT39", 8, "kom_pit39_kwota_do_zaplaty" },
    { 6, "PIT-28", "PIT28", 20, "kom_pit28_kwota_do_zaplaty" },
    { 7, "PIT/B", "PITB", 0, "" },
    { 8, "PIT/D", "PITD", 0, "" },
    { 9, "PIT-2K", "PIT2K", 0, "" },
    { 10, "PIT/M", "PITM", 0, "" },
    { 11, "PIT/O", "PITO", 0, "" },
    { 12, "PIT/ZG", "PITZG", 0, "" },
    { 13, "PIT/Z", "PITZ", 0, "" },
    { 14, "SSE-R", "SSER", 0, "" },
    { 15, "NIP-1", "NIP1", 0, "" },
    { 16, "NIP-3", "NIP3", 0, "" },
    { 17, "PIT-28A", "PIT28A", 0, "" },
    { 18, "PIT-28B", "PIT28B", 0, "" },
    { 19, "CFR-1", "CFR1", 0, "" },
    { 20, "NIP-B", "NIPB", 0, "" },
    { 21, "NIP-C", "NIPC", 0, "" },
    { 22, "NIP-2", "NIP2", 0, "" },
    { 23, "NIP-2/A", "NIP2A", 0, "" },
    { 24, "NIP-D", "NIPD", 0, "" },
    { 25, "NIP-7", "NIP7", 0, "" },
    { 26, "ZAP-3", "ZAP3", 0, "" },
    { 27, "ORD-ZU", "ORDZU", 0, "" },
    { 28, "PIT/UZ", "PITUZ", 0, "" },
    { 29, "PIT-11", "PIT11", 0, "" },
    { 30, "PIT-40", "PIT40", 0, "kom_pit40_do_zaplaty" },
    { 31, "PIT-4R", "PIT4R", 0, "" },
    { 32, "PIT-8AR", "PIT8AR", 0, "" },
    { 33, "PIT/DS", "PITDS", 0, "" },
    { 34, "PIT/BR", "PITBR", 0, "" },
    { 35, "PIT-WZ", "PITWZ", 0, "" },
    { 36, "PIT-WZ/O", "PITWZO", 0, "" },
    { 37, "PIT-OP", "PITOP", 0, "" },
    { 38, "IFT-1", "IFT1", 0, "" },
    { 39, "IFT-1R", "IFT1R", 0, "" },
    { 40, "PIT/TP", "PITTP", 0, "" },
    { 41, "SPR/MT", "SPRMT", 0, "" },
};

} // namespace

TEST(FormKinds, TableOfAllKinds)
{
    // Compared first, so a kind whose count differs from this table fails at once instead of going
    // unchecked.
    ASSERT_EQ(std::size(kRows), size_t(FormKindCount));
    for (const KindRow& r : kRows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(FormDisplayNames[r.kind], QString::fromUtf8(r.name));
        EXPECT_EQ(FormTemplateCodes[r.kind], QString::fromUtf8(r.code));
        EXPECT_EQ(FormVariantNumbers[r.kind], r.variant);
        EXPECT_EQ(AmountDueCellNames[r.kind], QString::fromUtf8(r.amountDue));
        // The slip symbol equals the display name for every kind.
        EXPECT_EQ(FormSlipSymbols[r.kind], FormDisplayNames[r.kind]);
        // The template code is the display name without "-" and "/".
        QString stripped = FormDisplayNames[r.kind];
        stripped.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        // For example "PIT-2K" gives "PIT2K" and "NIP-2/A" gives "NIP2A"; kind 0 is empty in both
        // columns.
        EXPECT_EQ(FormTemplateCodes[r.kind], stripped);
    }
}

TEST(FormKinds, NameToKindRoundTrip)
{
    // The names that map to a kind. The loop below counts each kind whose own name maps back to
    // it, and that count must equal this list's size, so no other kind is found by name.
    const QStringList pickable = { "PIT-11", "PIT-40", "PIT-4R", "PIT-8AR", "IFT-1", "PIT-36", "PIT-36L", "PIT-37",
                                   "PIT-38", "IFT-1R", "PIT-39", "PIT-28", "PIT-WZ", "PIT-OP", "ZAP-3" };
    for (const QString& name : pickable) {
        const TFormKind kind = FormNameToKind(name);
        ASSERT_NE(kind, 0) << name.toStdString();
        EXPECT_EQ(FormDisplayNames[kind], name);
    }
    int named = 0;
    for (int k = 1; k < FormKindCount; ++k)
        named += FormNameToKind(FormDisplayNames[k]) == k ? 1 : 0;
    EXPECT_EQ(named, pickable.size());

    EXPECT_EQ(FormNameToKind(QStringLiteral("PIT-37")), 3);
    // Matching is exact: a lower-case name, a trailing space, an empty name and names of kinds not
    // in the list, such as PIT/O or PIT-2K, all give 0.
    for (const char* other : { "pit-37", "PIT-37 ", "PIT/O", "", "PIT-2K" })
        EXPECT_EQ(FormNameToKind(QString::fromUtf8(other)), 0) << other;
}

TEST(FormKinds, SmallTables)
{
    EXPECT_EQ(PersonRoleNames[0], QString());
    EXPECT_EQ(PersonRoleNames[1], QStringLiteral("Podatnik"));
    EXPECT_EQ(PersonRoleNames[2], QStringLiteral("Małżonek"));
    EXPECT_EQ(UsageNoticeSources[3], QStringLiteral("pc_pdf"));
    EXPECT_EQ(UsageEventNames[1], QStringLiteral("wypelnienie_upo"));
    // Gives a form's income field number as text; a form without one, such as PIT-40, gives an
    // empty string.
    EXPECT_EQ(IncomeFieldNumber(QStringLiteral("PIT-36L")), QStringLiteral("13"));
    EXPECT_EQ(IncomeFieldNumber(QStringLiteral("PIT-37")), QStringLiteral("64"));
    EXPECT_EQ(IncomeFieldNumber(QStringLiteral("PIT-40")), QString());
    EXPECT_EQ(IncomeFieldNumbers().size(), 6);
}

TEST(FormKinds, IncomePositionsInKindOrder)
{
    // Each entry is "name=field", ordered by kind number 1 to 6.
    EXPECT_EQ(IncomeFieldNumbers(), QStringList({ QStringLiteral("PIT-36=90"), QStringLiteral("PIT-36L=13"),
                                                  QStringLiteral("PIT-37=64"), QStringLiteral("PIT-38=24"),
                                                  QStringLiteral("PIT-39=20"), QStringLiteral("PIT-28=45") }));
}

// Any value outside the table reads as kind 0; the columns iterate over all
// kinds as the tables did.
TEST(FormKinds, RowsReadByKind)
{
    // One below the first kind, one past the last and 255 all read as FormKind::None with an empty
    // display name.
    for (const int outside : { -1, FormKindCount, 255 }) {
        EXPECT_EQ(FormKindInfo(outside).Kind, FormKind::None);
        EXPECT_TRUE(FormDisplayNames[outside].isEmpty());
    }
    EXPECT_EQ(std::distance(FormTemplateCodes.begin(), FormTemplateCodes.end()), FormKindCount);
    // The column's iterators cover exactly FormKindCount entries, and "PITO" sits at the position
    // equal to FormKind::PITO.
    const auto found = std::find(FormTemplateCodes.begin(), FormTemplateCodes.end(), QStringLiteral("PITO"));
    EXPECT_EQ(found - FormTemplateCodes.begin(), FormKind::PITO);
}

// The PIT/O document has one schema under PIT-36 and PIT-37 and another under
// PIT-28; a return that does not carry the annex has no entry for it.
TEST(FormKinds, AnnexSchemaDependsOnTheMainReturn)
{
    struct Case {
        TFormKind main;
        const char* prefix;
        const char* systemCode;
    };
    const Case cases[] = {
        { FormKind::PIT36, "zo3x", "PIT/OD" },
        { FormKind::PIT37, "zo3x", "PIT/OD" },
        { FormKind::PIT28, "zo28", "PPE/OD" },
    };
    for (const Case& c : cases) {
        // Looks up by main return and then annex kind; it gives null when the main return does not
        // carry that annex, and also when the annex kind itself is the main return.
        const TAnnexKindInfo* entry = FindAnnexKind(c.main, FormKind::PITO);
        ASSERT_NE(entry, nullptr) << int(c.main);
        EXPECT_EQ(entry->Prefix, QLatin1String(c.prefix));
        EXPECT_EQ(entry->SystemCode, QLatin1String(c.systemCode));
    }
    EXPECT_EQ(FindAnnexKind(FormKind::PIT38, FormKind::PITO), nullptr);
    EXPECT_EQ(FindAnnexKind(FormKind::PITO, FormKind::PITO), nullptr);
    // A schema prefix maps to its namespace path; an unknown prefix gives an empty string.
    EXPECT_EQ(EDeclarationNamespacePath(QStringLiteral("zo28")),
              QStringLiteral("xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITO28/"));
    EXPECT_EQ(EDeclarationNamespacePath(QStringLiteral("zz")), QString());
}
