#pragma once
// Routines shared by the calculation classes: capping a group of deductions
// against a common limit, the goal text of the 1 % allocation, and small
// accessors that keep the engines readable.
#include "CellFacts.h"
#include "FormKinds_U.h"

#include <QString>
#include <functional>
#include <vector>

class TQvrReport;
class TQvrCustomCell;
class TOpcjeProgramu;
class TKreatorDaneNode;

// Keeps a group of money cells within a common limit. Each cell keeps the
// amount claimed as its own value and gets the amount it may deduct as its
// restricted value. The target gets `value` and is served first; the others
// share what is left of `groupLimit` in group order, whatever they were
// allowed before. The internet cells are held to the yearly cap per person
// and the three donation cells of a person to `donationLimit` together; with
// `capTargetByDonationLimit` the target is also held to `donationLimit`.
void CapDeductionGroup(TQvrCustomCell& target, const std::vector<TQvrCustomCell*>& group, double value,
                       double groupLimit, double donationLimit, bool capTargetByDonationLimit);

// Writes the goal of the chosen organisation into the 1 % goal cell when the
// installation's options work with a list of organisations.
void FillKrsGoalCell(TQvrCustomCell& cell, const QString& krs, const TOpcjeProgramu& options);


// Cell access by name on one report, as every engine does it.
class TCalcForm {
public:
    explicit TCalcForm(TQvrReport& report) : m_report(report) {}
    TQvrReport& Report() const { return m_report; }

    TQvrCustomCell& Cell(const QString& name) const;
    // The allowed amount (restricted when a cap lowered it).
    double Val(const QString& name) const;
    // The amount entered.
    double Real(const QString& name) const;
    void Set(const QString& name, double value) const;
    bool Checked(const QString& name) const;
    void SetChecked(const QString& name, bool value) const;
    QString Text(const QString& name) const;
    void SetText(const QString& name, const QString& value) const;
    int Int(const QString& name) const;
    void SetInt(const QString& name, int value) const;
    void SetDate(const QString& name, double serial) const;

    // The edited cell when it bears that name, otherwise the form's cell.
    TQvrCustomCell& Target(const QString& name, TQvrCustomCell* edited) const;
    std::vector<TQvrCustomCell*> Cells(const QStringList& names) const;

    // Sum of a cell's allowed amount over the annexes of a kind (person 0: all).
    double SumAnnexes(TFormKind kind, const QString& cellName, int person) const;
    int CountAnnexes(TFormKind kind, int person) const;

private:
    TQvrReport& m_report;
};

// The 1 % amount a return may ask for: 1 % of the tax due as the form shows
// and files it (in whole zloty), cut down to whole tens of groszy. A tax due
// computed a hair below its whole zloty (769.9999999999995) is 770 on the form
// and gives 7.70.
double OnePercentOfTaxDue(double taxDue);

// The order in which a main form calculates its annexes of one kind: the
// taxpayer's before the spouse's, each person's by annex number.
bool AnnexComesBefore(const TQvrReport& a, const TQvrReport& b);

// Recalculates the annexes of a kind under a main form in that order, so that
// what they share is settled in one recalculation whatever order they were
// added or loaded in.
void RecalculateAnnexesInOrder(TQvrReport& mainForm, TFormKind kind);

// Caps one deduction alone: its entered amount is allowed up to `limit`. The
// edited cell is the target when it bears the name.
void CapAlone(const TCalcForm& form, const QString& name, TQvrCustomCell* edited, double limit);

// x when it is 0 or more, else 0.
inline double Max0(double x) { return x >= 0 ? x : 0; }

// Identifier captions: an identifier of 11 characters is a PESEL (the NIP
// words are struck out), any other a NIP (the PESEL words are struck out).
QString IdentifierCaption(const QString& identifier, bool spouse);

// Draws the 1 % KRS cell in blue (the number proposed by the rotation) or
// back in the default colour.
void SetKrsCellHighlight(TQvrCustomCell& cell, bool highlighted);

// The cells of a form's persons header.
struct TPersonsHeaderCells {
    cells::TCellName TaxpayerId;
    cells::TCellName TaxpayerSurname;
    cells::TCellName TaxpayerFirstName;
    cells::TCellName TaxpayerBirthDate;
    cells::TCellName SpouseId;
    cells::TCellName SpouseSurname;
    cells::TCellName SpouseFirstName;
    cells::TCellName SpouseBirthDate;
};

// The identification header of an annex (PIT/O, PIT/D) from the set's
// global data: the year, then the persons as FillPersonsHeader writes them.
void FillAnnexHeader(TQvrReport& report, const cells::TCellName& yearCell, const TPersonsHeaderCells& persons);
// The persons of a header from the set's global data: the taxpayer's
// identifier (with the caption that strikes out NIP or PESEL), names and
// birth date, and the spouse's: the joint spouse (captioned the same way),
// the partner of a married taxpayer filing alone, or nobody (emptied). Nothing
// for a report outside any set.
void FillPersonsHeader(TQvrReport& report, const TPersonsHeaderCells& persons);

// The global values of the person a form belongs to: the taxpayer's keys
// ("pod_Nazwisko" ...) for person 1, the spouse's ("mal_Nazwisko" ...) for any
// other person. A report outside any set has no owner (InSet() is false).
class TFormOwner {
public:
    explicit TFormOwner(const TQvrReport& report);
    bool InSet() const { return m_global != nullptr; }
    // The value of the owner's key "<prefix><field>"; a missing key reads as empty.
    QString Text(QStringView field) const;
    // The owner's birth date as a date serial (0 when none).
    double BirthDate() const;
    // The identifier used on returns: a PESEL (11 characters) or a NIP (10).
    QString Identifier() const { return Text(u"PESEL_NIP"); }

private:
    TKreatorDaneNode* m_global = nullptr;
    QString m_prefix;
};

// Writes the owner's identifier, as stored, into the cell when its length
// without the spaces around it is `length` (10: a NIP, 11: a PESEL); any other
// identifier leaves the cell as it was.
void FillOwnerIdentifierOfLength(TQvrReport& report, const TFormOwner& owner, const cells::TCellName& cell,
                                 int length);

// The header most registration forms and explanations share: the owner's NIP
// (only when the identifier is one), surname, first name and birth date.
struct TOwnerHeaderCells {
    cells::TCellName Nip;
    cells::TCellName Surname;
    cells::TCellName FirstName;
    cells::TCellName BirthDate;
};
void FillOwnerHeader(TQvrReport& report, const TOwnerHeaderCells& header);
