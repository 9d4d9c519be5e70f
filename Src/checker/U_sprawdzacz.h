#pragma once
// The declaration checker. On the user's demand, and before a form is
// printed, exported to PDF or made into an e-declaration, it reads the forms
// of the open set through their cells and annex lists and lists what it finds
// in the form editor's message list: every row names its form and cell, and
// the cell gets the row's mark. It records in the open set's state whether it
// found errors, which stop the output, or information rows, which make the
// output ask first. It changes no cell value.
//
// This unit is the frame. The rules of each form kind live in a unit of
// their own (Sprawdzacz_<code>_U.cpp) and register themselves by kind
// (SprawdzaczReguly_U.h). A form or annex of a kind without rules is not
// checked, and the list says so in an information row of its own: the run
// never gives the all-clear for it, and the output asks first as for any
// information row.
#include "TorvanMessageKinds.h"

#include <QString>
#include <QStringView>
#include <initializer_list>

class TKreatorDane;
class TQvrCustomCell;
class TQvrReport;
class TFormCheck;
class TAnnexCheck;
class TDeklaracjeLista;

// The form editor as the checker uses it: its message list, the form it
// shows, and the refresh of that form's pages once the marks are set. The
// form editor's window gives it (TCheckerFormViewOf below); tests record it.
class ICheckerFormView {
public:
    virtual ~ICheckerFormView() = default;
    // The form shown (an annex when an annex is shown), or nullptr.
    virtual TQvrReport* QvrReport() const = 0;
    virtual void ClearMessages() = 0;
    // A row that leads to the cell of the report; a summary row has neither.
    virtual void AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName,
                            TQvrReport* report) = 0;
    virtual int CountMessages(std::initializer_list<int> kinds) const = 0;
    // Recalculates the form shown and copies its cells, marks included, to
    // its pages, so that the new marks show.
    virtual void RecalcAndSyncPages() = 0;
};

// The form editor (TQvrPreview) as the checker's view. The editor's library
// lies below the checker's and cannot know it, so the window that owns the
// editor wraps it: TCheckerFormViewOf<TQvrPreview> view(*editor).
template <class TPreview>
class TCheckerFormViewOf final : public ICheckerFormView {
public:
    explicit TCheckerFormViewOf(TPreview& preview) : m_preview(preview) {}
    TQvrReport* QvrReport() const override { return m_preview.QvrReport(); }
    void ClearMessages() override { m_preview.ClearMessages(); }
    void AddMessage(int kind, const QString& caption, const QString& text, const QString& cellName,
                    TQvrReport* report) override
    {
        m_preview.AddMessage(kind, caption, text, cellName, report);
    }
    int CountMessages(std::initializer_list<int> kinds) const override { return m_preview.CountMessages(kinds); }
    void RecalcAndSyncPages() override
    {
        if (m_preview.QvrReport())
            m_preview.RecalcAndSyncPages(nullptr);
    }

private:
    TPreview& m_preview;
};

// What the check is for. Before an e-declaration is made the check also
// reports, as errors, the identity data that the Ministry's schemas would
// refuse in the document (identifiers, birth dates, house numbers, countries
// and tax offices of the persons the document names).
enum class TCheckMode { Output, EDeclaration };

// The cell mark a row of a kind sets: an error row the error mark (3), a
// warning row the warning mark (2), information and hint rows the "checked"
// mark (1), none 0.
int MessageKindCellState(int kind);

// The declared income of the whole set: the income of every main form and
// every annex (annexes have none), the measure of the child relief's limit.
double TotalDeclaredIncome(const TDeklaracjeLista& forms);

// The entry: empties the view's message list, clears the marks of every form
// and annex of the set, checks the whole set or the form the view shows (its
// main form when it shows an annex, together with all its annexes), adds the
// summary row and sets the open set's CheckFoundErrors (an error row) and
// CheckFoundWarnings (an information row, also one about a form that was not
// checked). The summary: errors before forms not checked, those before
// information rows, the all-clear only when every form was checked and
// nothing was found. The caller clears both flags first.
void RunDeclarationChecker(TKreatorDane& set, ICheckerFormView& view, bool wholeSet,
                           TCheckMode mode = TCheckMode::Output);

// The rules of one main form and the checks of its annexes; the number of
// error and warning rows of the whole message list afterwards. Then the
// view's form is recalculated and its pages get the new marks. `notChecked`,
// when given, grows by the forms and annexes left unchecked for want of rules.
int CheckDeclaration(TQvrReport& report, ICheckerFormView& view, double totalIncome,
                     TCheckMode mode = TCheckMode::Output, int* notChecked = nullptr);

// The rules of every annex of the form in annex-list order; an annex of a
// kind without rules gets the row that it was not checked. `single` (the
// taxpayer is taxed alone) and the total income choose the income limit of
// the child relief; the forms without that relief pass false and 0.
void CheckAnnexes(TFormCheck& check, bool single, double totalIncome);

// A row about the main form under check. The caption is the form's display
// name followed by the position text, whose "%s" becomes "" on the
// taxpayer's form and " (M)" on the spouse's. With an anchor the row leads to
// that cell and marks it.
void AddFormMessage(TFormCheck& check, QStringView position, const QString& text, int kind, TQvrCustomCell* anchor);
// The same about the annex under check; an error or warning row also records
// that the annexes of this main form gave an error (AnnexErrorFound).
void AddAnnexMessage(TAnnexCheck& check, QStringView position, const QString& text, int kind,
                     TQvrCustomCell* anchor);
// A row with an empty caption, about no form and no cell.
void AddSummaryMessage(ICheckerFormView& view, const QString& text, int kind);
// The information row about a form or annex of the check (the main form or
// one of its annexes) that was not checked because its kind has no rules yet;
// the check counts it.
void AddNotCheckedMessage(TFormCheck& check, TQvrReport& report);
// The text of that row.
QString NotCheckedText(const TQvrReport& report);
