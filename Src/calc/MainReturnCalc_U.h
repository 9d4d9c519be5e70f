#pragma once
// What an annex asks of the main return it hangs under: the limits of the
// PIT/O deductions and of the PIT/D interest deduction. The calculation unit
// of every main return that carries these annexes implements it and
// registers it under the return's form kind; an annex finds it by its main
// form's kind and never reads the main form's cells itself.
#include "FormKinds_U.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class TQvrReport;

// Whose deductions a group of the PIT/O holds.
enum class TDeductionOwner {
    Taxpayer,
    Spouse,
    // Both spouses' deductions from tax in one group (joint taxation); not
    // used for the deductions from income.
    Joint,
    // Both columns' deductions from tax in one group, the taxpayer's first
    // and then the spouse's (individual taxation); not used for the
    // deductions from income.
    TaxpayerThenSpouse,
};

// A group of PIT/O deductions and the limits the main return sets for it.
struct TDeductionLimit {
    TDeductionOwner Owner = TDeductionOwner::Taxpayer;
    // What the whole group may deduct.
    double GroupLimit = 0;
    // What the person's three kinds of donations may deduct together.
    double DonationLimit = 0;
};

class TMainReturnCalc {
public:
    virtual ~TMainReturnCalc() = default;

    // The deductions from income of a PIT/O (section B): one group per person
    // column of the return, in the order they are capped.
    virtual std::vector<TDeductionLimit> IncomeDeductionLimits(TQvrReport& mainForm) const = 0;
    // The deductions from tax of the PIT/O `annex` (section C), by the way
    // the return is taxed. A person's annexes share the tax: the limits are
    // what the person's annexes before `annex` leave of it.
    virtual std::vector<TDeductionLimit> TaxDeductionLimits(TQvrReport& mainForm, TQvrReport& annex) const = 0;
    // The income the return leaves for the PIT/D interest deduction; none
    // when the return takes no such deduction. The main form is recalculated
    // first (a whole pass), so the limit follows the annexes as they stand.
    virtual std::optional<double> InterestDeductionLimit(TQvrReport& mainForm) const = 0;
};

// A main return's part as registered for its form kind.
struct TMainReturnCalcInfo {
    TFormKind Kind = FormKind::None;
    QString ClassName;
    const TMainReturnCalc* Calc = nullptr;
};

void RegisterMainReturnCalc(TFormKind kind, const QString& className, const TMainReturnCalc& calc);
// Every registration, in the order they were made.
const std::vector<TMainReturnCalcInfo>& MainReturnCalcs();
// The part registered for a main return kind, or nullptr: annexes under such
// a main form are not limited by it.
const TMainReturnCalc* FindMainReturnCalc(int kind);

// The deductions from tax under a return taxed by the scale. All the PIT/O
// annexes of the return, of both persons and in both columns, share one
// room: the tax less both health contributions, as the return takes them
// off. What the annexes before `annex` deduct (the taxpayer's annexes before
// the spouse's, each person's by annex number: the order the return
// calculates them in) is taken off the room. Filing methods 1 and 4, and no
// method ticked at all, are individual: the taxpayer's column first, then
// the spouse's. Methods 2 and 3 are joint: the joint group. The two are
// tested apart, so boxes of both kinds give both. `methodBoxes` are the
// return's boxes of methods 1 to 4.
std::vector<TDeductionLimit> TaxDeductionLimitsByMethod(TQvrReport& mainForm, TQvrReport& annex,
                                                        const std::array<QString, 4>& methodBoxes, double tax,
                                                        double health, double healthSpouse);

// Registers a main return's part for its form kind when the program starts,
// in the return's own calculation unit, at namespace scope:
//   ZEN_REGISTER_MAIN_RETURN_CALC(FormKind::PIT37, TMainReturnCalcPIT37);
struct TMainReturnCalcRegistrar {
    TMainReturnCalcRegistrar(TFormKind kind, const char* className, const TMainReturnCalc& calc)
    {
        RegisterMainReturnCalc(kind, QString::fromLatin1(className), calc);
    }
};
#define ZEN_REGISTER_MAIN_RETURN_CALC(kind, Class)  \
    static const Class zenMainReturnCalc##Class {}; \
    static const TMainReturnCalcRegistrar zenMainReturnCalcRegistrar##Class((kind), #Class, zenMainReturnCalc##Class)
