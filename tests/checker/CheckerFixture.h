#pragma once
// A declaration set for the checker's tests, made through the form list with
// the forms' real templates and calculations, filled with a taxpayer (and,
// when asked, a spouse) whose identification and address pass every rule, and
// a view that records the checker's rows.
#include "Cells_PIT2K.h"
#include "Cells_PIT37.h"
#include "Cells_PITD.h"
#include "Cells_PITO.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "U_sprawdzacz.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace zen::test {

inline const QString TaxpayerPesel = QStringLiteral("85071412341");
inline const QString SpousePesel = QStringLiteral("87030211118");
inline const QString TaxOffice = QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU");

// One row of the message list as the checker wrote it.
struct CheckerRow {
    int kind = 0;
    QString caption;
    QString text;
    QString cellName;
    TQvrReport* report = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const CheckerRow& r)
{
    return os << "[" << r.kind << "] " << r.caption.toStdString() << " | " << r.text.toStdString() << " @ "
              << r.cellName.toStdString();
}

// The form editor as the checker sees it, recording.
class RecordingView : public ICheckerFormView {
public:
    TQvrReport* QvrReport() const override { return shown; }
    void ClearMessages() override { rows.clear(); }
    void AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName,
                    TQvrReport* report) override
    {
        rows.push_back({ kind, caption, text, cellName, report });
    }
    int CountMessages(std::initializer_list<int> kinds) const override
    {
        return int(std::count_if(rows.begin(), rows.end(), [&](const CheckerRow& r) {
            return std::find(kinds.begin(), kinds.end(), r.kind) != kinds.end();
        }));
    }
    void RecalcAndSyncPages() override { ++refreshes; }

    TQvrReport* shown = nullptr;
    std::vector<CheckerRow> rows;
    int refreshes = 0;
};

class CheckerSet {
public:
    // The set's fill method (2: active declarations, 1: the wizard), whether
    // it is filed with the spouse, and the database of its services.
    explicit CheckerSet(bool withSpouse = false, TFillMethod method = TFillMethod::ActiveDeclarations, TdmBazaDanych* database = nullptr)
        : services(database)
    {
        store.SetMethod(method);
        TKreatorDaneNode& g = *store.GetGlobalNode();
        g.SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
        g.SetString(QStringLiteral("urzad_skarbowy"), TaxOffice);
        person(g, QStringLiteral("pod_"), TaxpayerPesel, QStringLiteral("KOWALSKI"), QStringLiteral("JAN"),
               QDate(1985, 7, 14));
        if (withSpouse) {
            g.SetBool(QStringLiteral("malzonek_wybr"), true);
            person(g, QStringLiteral("mal_"), SpousePesel, QStringLiteral("KOWALSKA"), QStringLiteral("ANNA"),
                   QDate(1987, 3, 2));
        }
    }

    // The taxpayer's PIT-37, loaded as the form editor loads it; a new form
    // of active declarations gets its purpose and method ticked.
    TQvrReport& addPit37()
    {
        pit37Index = store.Forms().AddForm(FormKind::PIT37, 1, nullptr);
        EXPECT_GE(pit37Index, 0);
        TQvrReport& r = pit37();
        r.LoadData();
        r.Calculate();
        return r;
    }
    TQvrReport& pit37() const { return *store.Forms().GetForm(pit37Index); }

    // A main form of any kind for the person, loaded as the form editor
    // loads it; its index in the form list.
    int addForm(TFormKind kind, std::uint8_t person = 1)
    {
        const int index = store.Forms().AddForm(kind, person, nullptr);
        EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
        TQvrReport& r = form(index);
        r.LoadData();
        r.Calculate();
        return index;
    }
    TQvrReport& form(int index) const { return *store.Forms().GetForm(index); }
    TQvrReport& addAnnexTo(int formIndex, TFormKind kind, std::uint8_t person = 1, int number = 0)
    {
        const int index = store.Forms().AddAnnex(formIndex, kind, person, nullptr, number);
        EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
        TQvrReport& annex = *form(formIndex).Annexes()->GetItem(index);
        annex.Calculate();
        return annex;
    }

    TQvrReport& addAnnex(TFormKind kind, std::uint8_t person = 1, int number = 0)
    {
        const int index = store.Forms().AddAnnex(pit37Index, kind, person, nullptr, number);
        EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
        TQvrReport& annex = *pit37().Annexes()->GetItem(index);
        annex.Calculate();
        return annex;
    }
    // A PIT-2K whose investment and years pass its rules.
    TQvrReport& addPit2K(std::uint8_t person = 1)
    {
        TQvrReport& r = addAnnex(FormKind::PIT2K, person);
        tick(r, cells::PIT2K::kom_pit2K_rodz_inwest_budowa);
        for (const auto& [cell, year] : { std::pair{ cells::PIT2K::kom_pit2K_rok1, 1990 },
                                          { cells::PIT2K::kom_pit2K_rok2, 2002 },
                                          { cells::PIT2K::kom_pit2K_rok3, 2006 } })
            r.FindCell(cell)->SetValueAsInteger(year);
        r.Calculate();
        return r;
    }

    // Typing as the form editor does: the value, then the recalculation of
    // the form with the edited cell.
    static void type(TQvrReport& r, const QString& cell, double value)
    {
        TQvrCustomCell* c = r.FindCell(cell);
        c->SetValueAsFloat(value);
        r.Calculate(c);
    }
    static void tick(TQvrReport& r, const QString& cell, bool on = true)
    {
        TQvrCustomCell* c = r.FindCell(cell);
        c->SetValueAsBoolean(on);
        r.Calculate(c);
    }
    static void text(TQvrReport& r, const QString& cell, const QString& value)
    {
        TQvrCustomCell* c = r.FindCell(cell);
        c->SetValueAsString(value);
        r.Calculate(c);
    }
    static void date(TQvrReport& r, const QString& cell, const QDate& d)
    {
        TQvrCustomCell* c = r.FindCell(cell);
        c->SetValueAsDate(d.isValid() ? double(QDate(1899, 12, 30).daysTo(d)) : 0.0);
        r.Calculate(c);
    }
    // Ticks filing method 1 to 4 of the PIT-37, none for 0.
    void method(int chosen)
    {
        using namespace cells::PIT37;
        const cells::TCellName boxes[] = { kom_pit37_sposob_1, kom_pit37_sposob_2, kom_pit37_sposob_3,
                                           kom_pit37_sposob_4 };
        for (int m = 1; m <= 4; ++m)
            pit37().FindCell(boxes[m - 1])->SetValueAsBoolean(m == chosen);
        pit37().Calculate();
    }

    const std::vector<CheckerRow>& run(bool wholeSet = true, TCheckMode mode = TCheckMode::Output)
    {
        RunDeclarationChecker(store, view, wholeSet, mode);
        return view.rows;
    }

    // The rows with that caption and text.
    std::vector<CheckerRow> find(const QString& caption, const QString& text) const
    {
        std::vector<CheckerRow> found;
        for (const CheckerRow& r : view.rows)
            if (r.caption == caption && r.text == text)
                found.push_back(r);
        return found;
    }
    // The rule rows, without the summary.
    std::vector<CheckerRow> ruleRows() const
    {
        std::vector<CheckerRow> rows = view.rows;
        if (!rows.empty())
            rows.pop_back();
        return rows;
    }

    zen::test::TestServices services;
    TKreatorDane store{ services.services };
    RecordingView view;
    int pit37Index = -1;

private:
    static void person(TKreatorDaneNode& g, const QString& p, const QString& id, const QString& surname,
                       const QString& firstName, const QDate& born)
    {
        g.SetString(p + QStringLiteral("PESEL_NIP"), id);
        g.SetString(p + QStringLiteral("Nazwisko"), surname);
        g.SetString(p + QStringLiteral("Imie1"), firstName);
        g.SetDate(p + QStringLiteral("dataur"), born);
        for (const auto& [key, value] : { std::pair{ "kraj", "POLSKA" }, { "wojewodztwo", "DOLNOŚLĄSKIE" },
                                          { "powiat", "BOLESŁAWIECKI" }, { "gmina", "BOLESŁAWIEC" },
                                          { "ulica", "OGRODOWA" }, { "nrdomu", "7" }, { "miejscowosc", "BOLESŁAWIEC" },
                                          { "kodpocztowy", "59-700" }, { "poczta", "BOLESŁAWIEC" } })
            g.SetString(p + QString::fromLatin1(key), QString::fromUtf8(value));
    }
};

// What a breaking set must give: one row of that kind, caption and text,
// about that report and cell, whose mark the cell carries.
// `mark`: the mark the cell ends with when a later row of another kind names
// it too (-1: the mark of the row's kind).
inline void ExpectRow(const CheckerSet& set, int kind, const QString& caption, const QString& text,
                      const TQvrReport& report, const QString& cell, int mark = -1)
{
    const std::vector<CheckerRow> rows = set.find(caption, text);
    ASSERT_EQ(rows.size(), 1u) << caption.toStdString() << " | " << text.toStdString();
    EXPECT_EQ(rows[0].kind, kind);
    EXPECT_EQ(rows[0].report, &report);
    EXPECT_EQ(rows[0].cellName.compare(cell, Qt::CaseInsensitive), 0) << rows[0].cellName.toStdString();
    EXPECT_EQ(report.FindCell(cell)->StateIndex, mark < 0 ? MessageKindCellState(kind) : mark);
}

} // namespace zen::test
