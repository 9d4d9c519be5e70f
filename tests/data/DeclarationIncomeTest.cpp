// The income of a main return read from its cells.
#include "Cells_PIT37.h"
#include "FormKinds_U.h"
#include "QvrReport.h"
#include "Validators_U.h"

#include <gtest/gtest.h>

using namespace cells::PIT37;

namespace {

// A one-page report holding money cells of the given names and amounts
// ("entered|allowed" for a capped cell).
std::unique_ptr<TQvrReport> reportWith(int kind, const QList<QPair<QString, QString>>& cells)
{
    // Each money cell gets both an entered and an allowed amount. A value without "|" is split
    // into a single part, so first and last are the same and both amounts are equal.
    QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><TfrxReport Version="4.12.1">)"
                                 R"(<TfrxReportPage Name="Page1"><TfrxChild Name="Child1" Height="100" Width="700">)");
    for (const auto& [name, value] : cells) {
        const QStringList amounts = value.split('|');
        xml += QStringLiteral(R"(<TQvrCellMoney Name="%1" Width="100" Height="20" CellType="etCalculated" )"
                              R"(CellValue="%2" RestrictedValue="%3" ValueFormat=",0.00"/>)")
                   .arg(name, amounts.first(), amounts.last());
    }
    xml += QStringLiteral("</TfrxChild></TfrxReportPage></TfrxReport>");
    auto r = std::make_unique<TQvrReport>();
    r->SetScript(xml);
    // Tag holds the form kind, and the income function chooses the cells to read by it.
    r->Tag = kind;
    return r;
}

} // namespace

TEST(DeclarationIncome, ByFormKind)
{
    // A null report counts as zero income.
    EXPECT_DOUBLE_EQ(GetDeclarationIncome(nullptr), 0);

    // The taxpayer's and the spouse's income after deductions, plus the difference amount:
    // 30000.50 + 20000 + 1000.25 = 51000.75. The cell kom_pit37_inna is left out.
    auto pit37 = reportWith(FormKind::PIT37, { { kom_pit37_dochod_po_odl_spolecz_podatnik, "30000,50" },
                                               { kom_pit37_dochod_po_odl_spolecz_malzonek, "20000" },
                                               { kom_pit37_przyslugujaca_kwota_roznicy, "1000,25" },
                                               { "kom_pit37_inna", "5" } });
    EXPECT_DOUBLE_EQ(GetDeclarationIncome(pit37.get()), 51000.75);

    auto pit36 = reportWith(FormKind::PIT36, { { "kom_pit36_dochod_po_odliczeniach_podatnik", "100" },
                                               { "kom_pit36_dochod_po_odliczeniach_malzonek", "200" },
                                               { "kom_pit36_przyslugujaca_kwota_roznicy", "3" } });
    // 100 + 200 + 3 = 303, from the PIT-36 cells of the same three kinds.
    EXPECT_DOUBLE_EQ(GetDeclarationIncome(pit36.get()), 303);

    auto pit36L = reportWith(FormKind::PIT36L, { { "kom_pit36L_dzialanosc_dochod", "70000" }, { "kom_pit36L_spec_dochod", "500" } });
    // Business income plus the special income: 70000 + 500.
    EXPECT_DOUBLE_EQ(GetDeclarationIncome(pit36L.get()), 70500);

    auto pit38 = reportWith(FormKind::PIT38, { { "kom_pit38_dochod_razem", "1234,56" } });
    EXPECT_DOUBLE_EQ(GetDeclarationIncome(pit38.get()), 1234.56);
    // The entered amount is 5000 and the allowed amount is 3000.
    auto capped = reportWith(FormKind::PIT38, { { "kom_pit38_dochod_razem", "5000|3000" } });
    EXPECT_DOUBLE_EQ(GetDeclarationIncome(capped.get()), 3000); // the allowed amount

    // Other forms and annexes count nothing, whatever cells they hold.
    for (int kind : { int(FormKind::PIT39), int(FormKind::PITO), int(FormKind::PIT28), 0 }) {
        // Each report holds the PIT-38 income cell yet gives 0, so the kind in Tag decides, not
        // the cell names; kind 0 is included.
        auto other = reportWith(kind, { { "kom_pit38_dochod_razem", "9" } });
        EXPECT_DOUBLE_EQ(GetDeclarationIncome(other.get()), 0) << kind;
    }
}
