#pragma once
// A declaration set with the program's own calculations, made as the program
// makes one: its forms come from the form list on their real templates with
// their calculation classes bound. Also the filled PIT-37 of the benchmarks
// and the saved set of the golden e-declaration test. Link
// zen_testsupport_calc, which brings the calculations.
#include "DeklaracjeLista_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "TestServices.h"
#include "Typing.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace zen::test {

// How a set starts.
struct SetStart {
    TFillMethod method = TFillMethod::ActiveDeclarations;
    // Written into the global node as "rok_deklaracyjny"; none leaves the key out.
    std::optional<int> taxYear = 2017;
};

class CalcSet {
public:
    // Over program services of its own, without a database.
    explicit CalcSet(SetStart start = {});
    // Over the given services (for instance over a test's database); they
    // must outlive the set.
    explicit CalcSet(TestServices& services, SetStart start = {});
    CalcSet(const CalcSet&) = delete;
    CalcSet& operator=(const CalcSet&) = delete;

    // Adds the taxpayer's PIT-37 with the set's form editor. Without an
    // editor it is loaded as the form editor loads a form it shows; with one,
    // showing it there loads it.
    TQvrReport& addPit37();
    TQvrReport& pit37() const;
    TQvrReport& addAnnex(TFormKind kind, std::uint8_t person = 1, int number = 0);

    // Ticks filing method 1 to 4 of the PIT-37 (alone, or none for 0), then
    // recalculates it.
    void tickFilingMethod(int chosen);

    // The value of a cell of the PIT-37.
    double val(const QString& cell) const;

private:
    CalcSet(std::unique_ptr<TestServices> own, TestServices* given, SetStart start);

    std::unique_ptr<TestServices> m_ownServices;

public:
    // The program's services of the set: what a test sets in `options` and
    // `openSet` is what the calculations read.
    TestServices& services;
    TOpcjeProgramu& options;
    TOpenSetState& openSet;
    TKreatorDane store;
    int pit37Index = -1;
    // The form editor the forms are added with; none unless set.
    IFormPreview* formEditor = nullptr;
};

// The spouse's part of the filled PIT-37: the pay alone, or also the spouse's
// advance and contributions and the sum of both spouses' contributions.
enum class FilledSpouse { PayOnly, PayAdvanceAndContributions };

// Types the filled PIT-37 of the benchmarks into the form, cell after cell:
// the taxpayer's pay, pension, contract work, copyright and other income, the
// spouse's pay and both spouses' contributions.
void TypeFilledPit37(TQvrReport& pit37, FilledSpouse spouse);

// The saved set of the golden e-declaration test, a joint PIT-37 with one
// PIT/O (tests/edeklaracje/golden/pit37_pito_set.xml).
QString GoldenSetPath();
// Opens the golden saved set into `set` as the program opens a saved set (no
// form gets its initial values again), under the options it was typed with,
// and adds its PIT-37, loaded, and its PIT/O. False, with the reason in
// `error`, when the file does not read as a set.
bool OpenGoldenSet(CalcSet& set, QString* error = nullptr);

} // namespace zen::test
