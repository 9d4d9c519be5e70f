/*
 * Builds a declaration set over test services that it either owns or is handed, and binds its
 * option, open-set and store references to them. A test adds the PIT-37 first, because the annex,
 * cell and filing-method helpers all reach the return through pit37Index. TypeFilledPit37 types a
 * fixed table of amounts into a given PIT-37. OpenGoldenSet loads the saved golden file into a
 * set, then adds that set's PIT-37 and PIT/O.
 */
#include "CalcSet.h"

#include "Cells_PIT37.h"
#include "QvrCustomCell.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zen::test {

CalcSet::CalcSet(SetStart start) : CalcSet(std::make_unique<TestServices>(), nullptr, start) {}

CalcSet::CalcSet(TestServices& services, SetStart start) : CalcSet(nullptr, &services, start) {}

// Both public constructors delegate here. m_ownServices is declared before services, so the owned
// object already exists when services binds to it when no given services are passed.
CalcSet::CalcSet(std::unique_ptr<TestServices> own, TestServices* given, SetStart start)
    : m_ownServices(std::move(own)), services(given ? *given : *m_ownServices), options(services.options),
      openSet(services.openSet), store(services.services)
{
    store.SetMethod(start.method);
    if (start.taxYear)
        store.GetGlobalNode()->SetInt(QStringLiteral("rok_deklaracyjny"), *start.taxYear);
}

TQvrReport& CalcSet::addPit37()
{
    // pit37Index starts at -1 and takes the index AddForm returns, which the other helpers then
    // read.
    pit37Index = store.Forms().AddForm(FormKind::PIT37, 1, formEditor);
    EXPECT_GE(pit37Index, 0) << "PIT-37 template";
    TQvrReport& r = pit37();
    // With an editor set, showing the form loads it, so the form is loaded here only when there is
    // no editor.
    if (!formEditor)
        r.LoadData();
    return r;
}

TQvrReport& CalcSet::pit37() const { return *store.Forms().GetForm(pit37Index); }

TQvrReport& CalcSet::addAnnex(TFormKind kind, std::uint8_t person, int number)
{
    const int index = store.Forms().AddAnnex(pit37Index, kind, person, formEditor, number);
    EXPECT_GE(index, 0) << FormDisplayNames[kind].toStdString();
    // The index from AddAnnex counts within this PIT-37's annexes, not within the set's forms.
    return *pit37().Annexes()->GetItem(index);
}

void CalcSet::tickFilingMethod(int chosen)
{
    using namespace cells::PIT37;
    const cells::TCellName boxes[] = { kom_pit37_sposob_1, kom_pit37_sposob_2, kom_pit37_sposob_3, kom_pit37_sposob_4 };
    // Each of the four boxes is set, so at most one stays ticked: chosen 3 ticks only sposob_3,
    // and 0 clears all four.
    for (int m = 1; m <= 4; ++m)
        pit37().FindCell(boxes[m - 1])->SetValueAsBoolean(m == chosen);
    pit37().Calculate(nullptr);
}

double CalcSet::val(const QString& cell) const { return pit37().FindCell(cell)->GetValueAsFloat(); }

void TypeFilledPit37(TQvrReport& pit37, FilledSpouse spouse)
{
    using namespace cells::PIT37;
    const bool all = spouse == FilledSpouse::PayAdvanceAndContributions;
    struct Row {
        cells::TCellName cell;
        double value;
        bool spouseDeduction; // typed only with the spouse's advance and contributions
    };
    const Row rows[] = {
        { kom_pit37_doch_przych_praca, 84000, false },       { kom_pit37_doch_koszt_praca, 1335, false },
        { kom_pit37_doch_zaliczka_praca, 9000, false },      { kom_pit37_doch_przych_emerytury, 12000, false },
        { kom_pit37_doch_zaliczka_emerytury, 900, false },   { kom_pit37_doch_przych_dzielo, 10000, false },
        { kom_pit37_doch_koszt_dzielo, 2000, false },        { kom_pit37_doch_przych_prawa, 8000, false },
        { kom_pit37_doch_koszt_prawa, 4000, false },         { kom_pit37_doch_przych_inne, 1500, false },
        { kom_pit37_doch_przych_praca_malz, 30000, false },  { kom_pit37_doch_koszt_praca_malz, 1335, false },
        { kom_pit37_doch_zaliczka_praca_malz, 2500, true },  { kom_pit37_ub_spol, 11516, false },
        { kom_pit37_ub_spol_malz, 4113, true },              { kom_pit37_ub_zdr, 5600, false },
        { kom_pit37_ub_zdr_malz, 2000, true },               { kom_pit37_skladki_na_ub_sp_i_zdr, 17116, true },
    };
    // PayOnly skips the four rows flagged spouseDeduction and types 14 of the 18 rows.
    for (const Row& row : rows)
        if (all || !row.spouseDeduction)
            TypeAmount(pit37, row.cell, row.value);
}

QString GoldenSetPath() { return sourceDir() + QStringLiteral("/tests/edeklaracje/golden/pit37_pito_set.xml"); }

bool OpenGoldenSet(CalcSet& set, QString* error)
{
    QFile file(GoldenSetPath());
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The user picked the organisation: the KRS cell is editable and stored.
    set.options.oppRodzajKRS = QStringLiteral("wiele");
    if (!set.store.LoadFromText(QString::fromUtf8(file.readAll()), error))
        return false;
    // Runs before adding the forms, so the forms of the loaded set do not get their initial values
    // again.
    set.openSet.MarkEveryFormInitialised();
    set.addPit37();
    set.addAnnex(FormKind::PITO);
    return true;
}

} // namespace zen::test
