#pragma once
// What the rules of the checker are written with: the check of one form or
// annex as a rule sees it, the rule shapes that recur across forms, and the
// registration of each form kind's rules.
//
// The rules of a kind live in their own unit, Sprawdzacz_<code>_U.cpp, as a
// class with one static operation Check, registered at namespace scope:
//   ZEN_REGISTER_CHECKER_RULES(FormKind::PIT37, TSprawdzacz_PIT37);
// Check takes a TFormCheck& for a main form and a TAnnexCheck& for an annex;
// the registration tells the two apart by that. Rules name cells by the
// generated constants of the form (Cells_<code>.h), so a cell the template
// lacks does not compile.
#include "CellFacts.h"
#include "FormKinds_U.h"
#include "U_sprawdzacz.h"

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <span>
#include <vector>

class TdmBazaDanych;
class TKreatorDane;
class TQvrCustomCell;
class TQvrReport;

// The check of one form or annex as its rules see it: the cells, the set's
// choices, and the rows it adds.
class TCheck {
public:
    virtual ~TCheck() = default;
    TCheck(const TCheck&) = delete;
    TCheck& operator=(const TCheck&) = delete;

    // The form or annex under check, and its main form (itself for a main
    // form).
    TQvrReport& Report() const { return m_report; }
    virtual TQvrReport& MainForm() const = 0;
    TCheckMode Mode() const { return m_mode; }
    // The check before an e-declaration, of a form that the document writes.
    virtual bool ForEDeclaration() const = 0;
    // Whether an annex of the main form under check gave an error row so far.
    virtual bool AnnexErrorFound() const = 0;

    // A boolean of the set's global data; false outside a set.
    bool GlobalBool(const QString& key) const;
    // The set is filed with the spouse ("malzonek_wybr").
    bool SpouseChosen() const;
    // The database of the set's services (dictionaries), or nullptr.
    TdmBazaDanych* Database() const;

    // Cells, each read in the type its template gives it.
    TQvrCustomCell& Cell(const QString& name) const;
    QString Text(const QString& name) const;
    QString Trimmed(const QString& name) const { return Text(name).trimmed(); }
    double Date(const QString& name) const;
    int Integer(const QString& name) const;
    // The amount the form counts: the restricted amount where the form's
    // calculation capped the entry.
    double Amount(const QString& name) const;
    // The amount as the user typed it, before any cap.
    double Entered(const QString& name) const;
    bool Ticked(const QString& name) const;
    // Empty by the cell's kind: no text, date 0, count 0, amount 0, box not
    // ticked.
    bool Empty(const QString& name) const;
    // Whether a row of this run already put the error mark on the cell.
    bool MarkedAsError(const QString& name) const;

    // Adds a row of the kind, anchored on the cell.
    virtual void Add(int kind, QStringView position, const QString& text, const QString& cell) = 0;
    void Error(QStringView position, const QString& text, const QString& cell) { Add(MKERROR, position, text, cell); }
    void Info(QStringView position, const QString& text, const QString& cell) { Add(MKINFO, position, text, cell); }

protected:
    TCheck(TQvrReport& report, TCheckMode mode);

private:
    TQvrReport& m_report;
    TCheckMode m_mode;
};

// The check of one main form; it lives while the form's rules and the checks
// of its annexes run.
class TFormCheck final : public TCheck {
public:
    TFormCheck(TQvrReport& report, ICheckerFormView& view, double totalIncome, TCheckMode mode);

    TQvrReport& MainForm() const override { return Report(); }
    bool ForEDeclaration() const override;
    bool AnnexErrorFound() const override { return m_annexErrorFound; }
    void SetAnnexErrorFound() { m_annexErrorFound = true; }
    ICheckerFormView& View() const { return m_view; }
    // The declared income of the whole set.
    double TotalIncome() const { return m_totalIncome; }
    // The forms and annexes of this check left unchecked for want of rules.
    int NotCheckedCount() const { return m_notChecked; }
    void CountNotChecked() { ++m_notChecked; }

    void Add(int kind, QStringView position, const QString& text, const QString& cell) override;

private:
    ICheckerFormView& m_view;
    double m_totalIncome;
    bool m_annexErrorFound = false;
    int m_notChecked = 0;
};

// The check of one annex of the main form under check.
class TAnnexCheck final : public TCheck {
public:
    TAnnexCheck(TFormCheck& form, TQvrReport& annex, bool single, double totalIncome);

    TQvrReport& MainForm() const override { return m_form.Report(); }
    bool ForEDeclaration() const override;
    bool AnnexErrorFound() const override { return m_form.AnnexErrorFound(); }
    TFormCheck& Form() const { return m_form; }
    // The taxpayer is taxed alone (the single person's limit of the child
    // relief), and the set's declared income, as the main form passed them.
    bool Single() const { return m_single; }
    double TotalIncome() const { return m_totalIncome; }

    void Add(int kind, QStringView position, const QString& text, const QString& cell) override;

private:
    TFormCheck& m_form;
    bool m_single;
    double m_totalIncome;
};

// ---- Texts shared by the rules of many forms --------------------------------

inline constexpr QStringView EmptyFieldText = u"Pole nie może być puste";
// The empty text of the NIP cells of the business annexes.
inline constexpr QStringView NipFieldText =
    u"Pole nie może być puste. Należy wypełnić pole NIP na karcie Numer identyfikacyjny";
// The yes/no texts: of the PIT/B and PIT/DS statements, and of the PIT/TP.
inline constexpr QStringView YesOrNoText = u"Zaznacz \"tak\" lub \"nie\".";
inline constexpr QStringView YesOrNoTextProsze = u"Proszę zaznaczyć \"tak\" lub \"nie\"";
// The all-or-none text with the spelling of most forms, and the one of the
// PIT/B and PIT/D rows and the PIT/D data of the main returns ("musza").
inline constexpr QStringView AllOrNoneText = u"Wszystkie pola muszą być wypełnione lub pozostawione puste";
inline constexpr QStringView AllOrNoneTextMusza = u"Wszystkie pola musza być wypełnione lub pozostawione puste";
inline constexpr QStringView SameIdentifierText =
    u"Małżonek nie może mieć takiego samego numeru PESEL/NIP jak podatnik (lub innych danych osobowych)";
inline constexpr QStringView SpouseWithoutJointFilingText =
    u"Aby wypełnić to pole należy wybrać sposób rozliczenia z małżonkiem.";

// A position text and the cell a rule tests and marks.
struct TPositionedCell {
    QStringView position;
    cells::TCellName cell;
};

// ---- Rule shapes -----------------------------------------------------------

// A row when the cell is empty (by its kind).
void RequireFilled(TCheck& c, QStringView position, const cells::TCellName& cell,
                   QStringView text = EmptyFieldText);
// RequireFilled for each cell in order.
void RequireFilled(TCheck& c, std::span<const TPositionedCell> cells, QStringView text = EmptyFieldText);
// The spouse identifier is not empty and equal to the taxpayer's (exact,
// untrimmed); marks the spouse's.
void RequireDifferentIdentifiers(TCheck& c, QStringView position, const cells::TCellName& spouseId,
                                 const cells::TCellName& taxpayerId);
// While the set is not filed with the spouse: a row for each listed cell that
// holds an amount other than 0, or a ticked box. Amounts are read as typed:
// the calculation caps the spouse's deductions to the spouse's income and to
// what the taxpayer leaves, and a capped 0 is still an entry.
void RequireNoSpouseValues(TCheck& c, std::span<const TPositionedCell> cells);
// None of the boxes ticked; marks the first.
void RequireOneTicked(TCheck& c, QStringView position, std::span<const cells::TCellName> boxes, QStringView text);
// A row of cells is neither all empty nor all filled; marks the first text.
// Filled: every text not empty, every amount above 0 and, when a choice is
// named, at least one of its amounts above 0. A negative amount is neither,
// so a row that holds one is reported. Amounts are read as typed, for the
// caps of the calculation (see RequireNoSpouseValues).
void RequireAllOrNone(TCheck& c, QStringView position, std::span<const cells::TCellName> texts,
                      std::span<const cells::TCellName> amounts, std::span<const cells::TCellName> choice,
                      QStringView text = AllOrNoneText);
// The year (an integer, 0 when empty) lies before `year`: "Rok w polu <field>
// nie może być wczesniejszy niż <year>.".
void RequireYearNotBefore(TCheck& c, QStringView position, const cells::TCellName& cell, int field, int year);

// Neither box of a yes/no pair ticked; marks the yes box.
void RequireYesOrNo(TCheck& c, QStringView position, const cells::TCellName& yes, const cells::TCellName& no,
                    QStringView text);
// A REGON (trimmed) that is given: shorter than 9 characters, or failing its
// check digit (9 or 14 digits). An empty REGON passes.
void RequireValidRegon(TCheck& c, QStringView position, const cells::TCellName& cell);
// Whether an e-mail address (trimmed) holds an "@" and a ".".
bool EmailLooksValid(const QString& email);
inline constexpr QStringView InvalidEmailText = u"Adres email jest nieprawidłowy.";

// ---- Families of the main returns ----------------------------------------------

// The taxation method against the set's spouse choice: none ticked, joint
// filing (the second or third box) without a spouse, or the individual or
// single-parent box (the first or fourth) with one; all anchored on the first
// box. Returns whether a method is ticked.
bool CheckTaxationMethod(TCheck& c, QStringView position, const cells::TCellName (&boxes)[4]);
// The purpose of filing: neither box ticked (marks the return's box), or an
// ORD-ZU annex under the form without the correction (marks the correction).
void RequirePurpose(TCheck& c, QStringView position, const cells::TCellName& filing,
                    const cells::TCellName& correction);
// One person's address: an empty country ends it; in Poland every part is
// required, elsewhere only the town. The country is compared in capitals.
struct TAddressCells {
    TPositionedCell country, province, county, commune, town, postalCode, postOffice;
};
void RequireAddress(TCheck& c, const TAddressCells& a);
// The 1 % fields without a KRS number (trimmed): a purpose (trimmed) or a
// ticked consent box is reported, with the KRS position `krsField` in the text.
void RequireNoOnePercentWithoutKrs(TCheck& c, const cells::TCellName& krs, const TPositionedCell& purpose,
                                   const TPositionedCell& consent, int krsField);
// Who attaches the PIT/D to his own return (P taxpayer, M spouse), which
// return (R) and the spouse's identifier (N): all or none, where N is needed
// only without P; and none of it beside a PIT/D of this return. Both rows
// anchor on the taxpayer's box.
struct TPitDDataCells {
    cells::TCellName taxpayer, spouse, forms[3], identifier, annexCount;
    // "poz. 146, 147, 148", "poz. 146, 147" and "poz. 143, 146" of the form.
    QStringView positionWithSpouse, position, countPosition;
    // The text of the second row.
    QStringView countText;
};
void CheckPitDData(TCheck& c, const TPitDDataCells& d);
// The yearly limit of the costs of creative work under authors' rights: the
// two costs of a person above it give a row on the first.
inline constexpr double AuthorsRightsCostLimit = 42764;
void RequireAuthorsRightsWithinLimit(TCheck& c, QStringView position, const cells::TCellName& employment,
                                     const cells::TCellName& rights);
// The texts of the cost information rows: the employee cost limits and the
// costs of contracts, and of an income row missing an amount.
QString EmployeeCostText();
QString ContractCostText();
inline constexpr QStringView IncompleteRowText =
    u"Pole przychód, koszty lub zaliczka jest puste. Upewnij się, że wprowadziłeś wszystkie niezbędne kwoty.";
// Any of the cells above 0 (the amount the form counts).
bool AnyAbove0(const TCheck& c, std::initializer_list<cells::TCellName> cells);
// A row of a source of income whose revenue and costs each fill two cells:
// something given, yet both revenues, both costs or the advance are 0: an
// information row on the first revenue cell.
struct TIncomeRowCells {
    QStringView position;
    cells::TCellName revenue, revenueArt22, costs, costsArt22, advance;
};
void InformIncompleteRow(TCheck& c, const TIncomeRowCells& r);
// The same for a row of one revenue, one cost and one advance.
void InformIncompleteRow(TCheck& c, QStringView position, const cells::TCellName& revenue,
                         const cells::TCellName& costs, const cells::TCellName& advance);

// ---- Registration ------------------------------------------------------------

using TFormRules = void (*)(TFormCheck& check);
using TAnnexRules = void (*)(TAnnexCheck& check);

// The rules of a form kind as registered: those of a main form or those of an
// annex.
struct TCheckerRulesInfo {
    TFormKind Kind = FormKind::None;
    QString ClassName;
    TFormRules FormRules = nullptr;
    TAnnexRules AnnexRules = nullptr;
};

void RegisterCheckerRules(const TCheckerRulesInfo& rules);
// Every registration, in the order they were made.
const std::vector<TCheckerRulesInfo>& CheckerRules();
// The rules of a main form or of an annex of the kind; nullptr when none.
TFormRules FindFormRules(TFormKind kind);
TAnnexRules FindAnnexRules(TFormKind kind);

struct TCheckerRulesRegistrar {
    TCheckerRulesRegistrar(TFormKind kind, const char* className, TFormRules rules)
    {
        RegisterCheckerRules({ kind, QString::fromLatin1(className), rules, nullptr });
    }
    TCheckerRulesRegistrar(TFormKind kind, const char* className, TAnnexRules rules)
    {
        RegisterCheckerRules({ kind, QString::fromLatin1(className), nullptr, rules });
    }
};
#define ZEN_REGISTER_CHECKER_RULES(kind, Class) \
    static const TCheckerRulesRegistrar zenCheckerRulesRegistrar##Class((kind), #Class, &Class::Check)
