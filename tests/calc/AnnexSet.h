#pragma once
// A set holding one main return with the program's own annexes under it, for
// the annexes' calculations on their own: the main return is a small form
// carrying only the identity cells of its header and no calculation, so what
// a test sees is what the annexes compute.
#include "Cells_PIT36.h"
#include "Cells_PIT36L.h"
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "Typing.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zen::test {

// The identity cells of a main return's header, for one person.
struct MainHeader {
    // Names of the header cells, in the order mainStandIn uses them: three text cells, then the
    // birth date.
    cells::TCellName id, surname, name, born;
};

inline constexpr MainHeader Pit36Taxpayer = { cells::PIT36::kom_pit36_NIP_PESEL_podatnik, cells::PIT36::kom_pit36_nazwisko_podatnik,
                                              cells::PIT36::kom_pit36_imie_podatnik, cells::PIT36::kom_pit36_data_ur_podatnik };
// A PIT-36 carries both persons, so mainStandIn lays out the taxpayer's header first and then the
// spouse's.
inline constexpr MainHeader Pit36Spouse = { cells::PIT36::kom_pit36_NIP_PESEL_malzonek, cells::PIT36::kom_pit36_nazwisko_malzonek,
                                            cells::PIT36::kom_pit36_imie_malzonek, cells::PIT36::kom_pit36_data_ur_malzonek };
inline constexpr MainHeader Pit36L = { cells::PIT36L::kom_pit36L_NIP_podatnik, cells::PIT36L::kom_pit36L_nazwisko_podatnik,
                                       cells::PIT36L::kom_pit36L_imie_podatnik, cells::PIT36L::kom_pit36L_data_ur_podatnik };

class AnnexSet {
public:
    // `main` is PIT-36 (taxpayer's and spouse's headers) or PIT-36L (its
    // person's header).
    explicit AnnexSet(TFormKind main = FormKind::PIT36, TestServices* services = nullptr)
        : m_own(services ? nullptr : std::make_unique<TestServices>()), store((services ? *services : *m_own).services)
    {
        store.GetGlobalNode()->SetInt(QStringLiteral("rok_deklaracyjny"), 2017);
        // Every later add hangs its annex under this index.
        mainIndex = store.Forms().AddReport(mainStandIn(main));
    }

    TQvrReport& main() const { return *store.Forms().GetForm(mainIndex); }

    TQvrReport& add(TFormKind kind, std::uint8_t person = 1, int number = 0)
    {
        const int index = store.Forms().AddAnnex(mainIndex, kind, person, nullptr, number);
        // A failed add is reported with the form's display name, and the test goes on.
        EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
        // The index from AddAnnex is used as the position in the main return's annex list.
        return *main().Annexes()->GetItem(index);
    }

    // With the prefix "pod_", for example, the keys are "pod_PESEL_NIP", "pod_Nazwisko",
    // "pod_Imie1" and "pod_dataur".
    void setPerson(const char* prefix, const QString& id, const QString& surname, const QString& name, const QDate& born)
    {
        TKreatorDaneNode& g = *store.GetGlobalNode();
        const QString p = QLatin1String(prefix);
        g.SetString(p + QStringLiteral("PESEL_NIP"), id);
        g.SetString(p + QStringLiteral("Nazwisko"), surname);
        g.SetString(p + QStringLiteral("Imie1"), name);
        g.SetDate(p + QStringLiteral("dataur"), born);
    }

private:
    static std::unique_ptr<TQvrReport> mainStandIn(TFormKind kind)
    {
        QString body;
        for (const MainHeader& header : kind == FormKind::PIT36 ? std::vector{ Pit36Taxpayer, Pit36Spouse }
                                                                : std::vector{ Pit36L }) {
            for (const cells::TCellName& text : { header.id, header.surname, header.name })
                body += QStringLiteral("<TQvrCellString Name=\"%1\" CellType=\"etConst\"/>").arg(text.toString());
            body += QStringLiteral("<TQvrCellDate Name=\"%1\" CellType=\"etConst\"/>").arg(header.born.toString());
        }
        auto report = std::make_unique<TQvrReport>();
        // The script has one data page and one report page, whose single master band holds the
        // header cells and no code.
        report->SetScript(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                         "<TfrxReport Version=\"4.12.1\" ScriptLanguage=\"PascalScript\">"
                                         "<TfrxDataPage Name=\"Data\"/>"
                                         "<TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"MasterData1\" Height=\"100\">"
                                         "%1</TfrxMasterData></TfrxReportPage></TfrxReport>")
                              .arg(body));
        report->Tag = kind;
        report->ReportName = FormDisplayNames[kind];
        // Tag, name and template code come from the kind's entries in the form tables, as for a
        // real form.
        report->TemplateCode = FormTemplateCodes[kind];
        report->Person = 1;
        return report;
    }

    // Declared before store: members initialise in declaration order, so the owned services exist
    // when store binds to them and are destroyed after it. Borrowed services must outlive the set.
    std::unique_ptr<TestServices> m_own;

public:
    TKreatorDane store;
    int mainIndex = -1;
};

// The cell must exist in the report, because FindCell's result is dereferenced directly.
inline double Val(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsFloat(); }
inline QString Text(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsString(); }

} // namespace zen::test
