#pragma once
// The wizard's steps and their list.
//
// TwzfmKreatorKrok is the base of every wizard step: a frame that the step
// list creates, shows in the host's step panel and drives through a fixed set
// of virtual operations. It keeps every input control's value in the step's
// node of the set's data tree under the control's name, with no code of the
// step's own (LoadControls, SaveControls), tells whether the step's answers
// changed since it was entered (the snapshot), lays the step's question
// panels out, wires its amount combos to the shared itemised-amount windows,
// and offers the operations that gather amounts of many steps into the cells
// of the set's forms.
//
// A step is a subclass that builds its controls in its constructor, inside
// Content(), each named "kre_<ShortName>_<role>_<rest>", overrides
// GetStepCaption and whatever else its kind needs, and registers its class
// (StepClasses_U.h).
//
// TKreatorLista is the ordered list of the steps of one wizard run with the
// current step: it plans the path (steering steps insert their follow-ups
// after themselves), moves between the steps, passes over pass-through
// steps, re-plans behind a changed step, removes repeated "card" steps, and
// keeps the navigation tree and the progress bar.
#include "StepClasses_U.h"

#include <QFrame>
#include <QVBoxLayout>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QScrollArea;
class QTreeWidget;
class QWidget;
class TKreatorDane;
class TKreatorDaneNode;
class TKreatorLista;
class TQvrReport;
class TTorvanCombo;
class TTorvanComboFloat;
class TTorvanComboInteger;
class TfrmKreator;

class TwzfmKreatorKrok : public QFrame {
    Q_OBJECT
public:
    // Bits of StepFlags.
    enum TStepFlag : std::uint8_t { sfNew = 1u << 0, sfListed = 1u << 1, sfShown = 1u << 3, sfPassThrough = 1u << 4 };

    TwzfmKreatorKrok();
    ~TwzfmKreatorKrok() override;

    // Called by the step list right after creation: the host, its data tree
    // and its step list; the method's name in the method label.
    void CreateForWizard(TfrmKreator& host);

    // Identity and place in the plan.
    std::uint8_t StepFlags = 0;
    int ParentIndex = -1;
    int CardNumber = 0;
    std::uint8_t Person = 0;
    std::uint8_t FormKind = 0;
    // The value of an amount combo when its itemised window opened.
    double SavedFloatValue = 0;
    int SavedIntValue = 0;
    // The value texts of the controls when the step was entered.
    QString Snapshot;

    TKreatorDane* Data = nullptr;
    TKreatorLista* List = nullptr;
    TfrmKreator* Host = nullptr;

    // The frame name ("fmKreatorKrok_Pit11"): the class name without its T
    // unless the step names its frame otherwise.
    QString FrameName() const { return objectName(); }
    // Frame name, form kind, person and card number joined by "_".
    QString GetStepKey() const;
    // The frame name less its first 14 characters ("Pit11").
    QString GetShortName() const;
    int IndexInList() const;
    bool HasFlag(TStepFlag flag) const { return (StepFlags & flag) != 0; }
    std::uint8_t SetFlags(std::uint8_t set, std::uint8_t clear);
    // The step's node in the data tree.
    TKreatorDaneNode* Node() const;

    // Prepares the step for showing: header, controls, panels, the first
    // defaults of a new step, then ValueChanged(nullptr).
    void ShowStep();
    void TransferAndRecalculate();
    // Whether every text field of the step holds a text the set can keep;
    // else the first that does not is named in a message and focused.
    // Every way on from the step (Next, Back, the forms tab, the navigation
    // tree, saving the set) asks it first.
    bool TextsCanBeKept();
    bool HasChanged();
    void TakeSnapshot();
    QString BuildSnapshot() const;
    // The card about to be removed: every step of the card's class clears
    // its cells, when the class keeps rows in forms.
    void ClearCardsBeforeRemoval();
    int CallInsertFollowUpSteps(bool passThrough) { return InsertFollowUpSteps(passThrough); }

    // The operations the list, the host and the main window call; a step
    // overrides what its kind needs and calls the base first where the base
    // does something.
    virtual void ApplyPrefilledData() {}
    virtual QString GetStepCaption() const = 0;
    virtual void FocusFirstField() {}
    virtual bool IsComplete() { return true; }
    virtual void PrepareControls();
    virtual void SetDefaults() {}
    virtual void LoadFromData();
    virtual void LoadCustomControl(QWidget* control) { Q_UNUSED(control); }
    virtual void ClearCardFromForms() {}
    virtual void SaveToData();
    virtual void SaveCustomControl(QWidget* control) { Q_UNUSED(control); }
    virtual void RemoveFollowUpSteps() {}
    virtual bool CanGoNext() { return true; }
    virtual int InsertFollowUpSteps(bool passThrough)
    {
        Q_UNUSED(passThrough);
        return 0;
    }
    virtual void CommitChoices() {}
    virtual void WireControls();
    virtual void ValueChanged(QObject* sender);
    virtual void TransferToForms() {}
    virtual void ApplyOrganisationKrs(const QString& krs) { Q_UNUSED(krs); }

    // Binding of the controls below a container to the step's node.
    void LoadControls(QWidget* container);
    void SaveControls(QWidget* container);

    // Layout: the content column centred in the step panel, the visible
    // question panels stacked by their tab order (the dynamic property
    // "TabOrder"; a panel without one takes its place among the children).
    void pnlGlownyResize();
    void ArrangePanels();

    // The amount combos and the shared itemised-amount windows.
    void FloatComboDropDown(TTorvanComboFloat* combo);
    void FloatComboClosed(TTorvanComboFloat* combo);
    void LoadFloatComboComponents(TTorvanComboFloat* combo);
    void SaveFloatComboComponents(TTorvanComboFloat* combo);
    void UpdateFloatComboReadOnly(TTorvanComboFloat* combo);
    void IntComboDropDown(TTorvanComboInteger* combo);
    void IntComboClosed(TTorvanComboInteger* combo);
    void LoadIntComboComponents(TTorvanComboInteger* combo);
    void SaveIntComboComponents(TTorvanComboInteger* combo);
    void UpdateIntComboReadOnly(TTorvanComboInteger* combo);

    // A link button: its hint, a web address, is opened.
    void TarnekButtonLinkImageClick(QWidget* sender);
    // A law-paragraph help button "kre_<step>_par_<topic>[_numer_<n>]": the
    // help at the topic.
    void TarnekButtonParagrafImageClick(QWidget* sender);

    // Operations that gather the amounts of every step that feeds a group of
    // cells and write the totals into the set's forms, each recomputing from
    // scratch. A step calls those whose sources it is from TransferToForms.
    void TransferEmploymentCosts();
    void TransferEmploymentCostsArt22Ust9();
    void TransferEmploymentRevenue();
    void TransferEmploymentRevenueArt22Ust9();
    void TransferEmploymentAdvances();
    void TransferWorkContractRevenue();
    void TransferWorkContractCostsAndAdvances();
    void TransferAuthorRightsRevenue();
    void TransferAuthorRightsArt22Ust9();
    void TransferPensionRevenueAndAdvances();
    void TransferOtherIncome();
    void TransferRentalRevenue();
    void TransferSocialContributions();
    void TransferHealthContributions();
    void TransferTaxSurcharges();
    void TransferBenefitRefunds();
    void TransferPit38Pit8cAmounts();
    void TransferPit38OtherAmounts();
    void TransferPit39Revenue();
    void TransferMonthlyAdvances();

    // The taxpayer's joint return: the PIT-36 of person 1, else the PIT-37
    // of person 1; nullptr when the set holds neither.
    TQvrReport* JointReturn() const;
    // The main form of that kind and person, or nullptr.
    TQvrReport* FormOf(std::uint8_t kind, std::uint8_t person) const;
    // The amount of a control of a step (0 without such a control).
    static double ControlAmount(const TwzfmKreatorKrok* step, const QString& name);
    static bool ControlChecked(const TwzfmKreatorKrok* step, const QString& name);
    // Writes an amount into a cell of a form.
    static void WriteCell(TQvrReport* form, const QString& cell, double value);

    // The layout: the content column, with the method label at the left and
    // the step's header above the scroll box of the questions.
    QFrame* pnlGlowny;
    QFrame* pnlZawartosc;
    QFrame* pnlZawartoscLeft;
    QLabel* lblNazwaMetody;
    QFrame* pnlZawartoscRight;
    QFrame* pnlZawartoscNaglowek;
    QLabel* lblNazwaKroku;
    QScrollArea* scrollZawartosc;
    // Where the step's controls go: the scroll box's contents, with a
    // top-down layout for the question panels.
    QWidget* Content() const { return m_content; }
    QVBoxLayout* ContentLayout() const { return m_contentLayout; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Sums of a control over the steps of a class and person.
    double CardSum(const QString& className, int person, const QString& control) const;
    double CardSum(const QString& className, int person, const QStringList& controls) const;
    // The single step of that short name, person and form kind, or nullptr.
    TwzfmKreatorKrok* SingleStep(const QString& shortName, int person = 0, int formKind = 0) const;
    // The foreign-income cards of a person that count for the joint return.
    double ForeignCardSum(int person, const QString& control) const;
    double PfrAmount(int person, const QString& control) const;
    bool SpouseChosen() const;
    // A joint-return group: the taxpayer's total into <prefix>_<suffix>, the
    // spouse's into <prefix>_<suffix>_malz when the spouse is chosen.
    template <class TSum>
    void WriteJoint(const QString& suffix, TSum sum);

    QWidget* m_content;
    QVBoxLayout* m_contentLayout;
};

class TKreatorLista : public QObject {
    Q_OBJECT
public:
    explicit TKreatorLista(TfrmKreator& host);
    ~TKreatorLista() override;

    void Clear();

    int AddStep(const TStepClass& stepClass, std::uint8_t person, int parentIndex, int cardNumber,
                std::uint8_t formKind);
    TwzfmKreatorKrok* InsertStepAt(int index, const TStepClass& stepClass, int parentIndex, int cardNumber,
                                   std::uint8_t formKind, std::uint8_t person);
    bool InsertStep(int index, const TStepClass& stepClass, int parentIndex, int cardNumber, std::uint8_t formKind,
                    std::uint8_t person);
    int FindStep(const QString& frameName, int person, int cardNumber, int formKind) const;
    int FindStepByClass(const TStepClass& stepClass, int person, bool fromEnd, int cardNumber, int formKind) const;
    int IndexOfStep(const TwzfmKreatorKrok* step) const;
    TwzfmKreatorKrok* GetStep(int index) const;
    TwzfmKreatorKrok* GetCurrentStep() const;
    int GetCurrentIndex() const { return CurrentIndex; }
    QString GetCurrentStepName() const;
    int Count() const { return int(m_steps.size()); }
    const std::vector<TwzfmKreatorKrok*>& Steps() const { return m_steps; }
    void DeleteAt(int index);
    void RemoveStepsByName(const QString& frameName);
    bool IsLastListedStep(int index) const;
    void SetPassThrough(int index, bool on);

    bool IsCurrentComplete() const;
    bool CanGoBack() const { return CurrentIndex >= 0; }
    bool Next();
    bool Back();
    void HideCurrentStep();
    void ShowCurrentStep();
    bool GoToStep(int index);
    void GoToFirstStep();
    void NavigationTreeClick();

    void RebuildFrom(int index);
    void RebuildFromCurrent() { RebuildFrom(CurrentIndex); }
    bool RebuildIfChanged();
    void RebuildAndNext();

    void SaveAllListed();
    // TextsCanBeKept of the current step, then of every other listed step;
    // a step with a text that cannot be kept is shown first.
    bool TextsCanBeKept();
    void ApplyPrefilledDataToCurrent();
    void PassOrganisationKrs(const QString& krs);
    // Removes the card at cardIndex, which the step at ownerIndex created
    // through its counter control (a spin box loses one, a check box is
    // cleared); then re-plans from the owner and, unless noNext, goes Next.
    void RemoveCard(int cardIndex, int ownerIndex, QWidget* counterControl, bool noNext);

    void UpdateProgress();
    void RebuildNavigationTree();

    // The key under which InsertStep remembers that a step was inserted in
    // this run: the step key, whose parts are separated.
    static QString VisitedStepKey(const TwzfmKreatorKrok& step) { return step.GetStepKey(); }

    int CurrentIndex = -1;

private:
    void NextFrom(TwzfmKreatorKrok* current);
    // After a failed Next: the step is current and on the screen again.
    void KeepShown(TwzfmKreatorKrok* step);
    int FindStepByClassAny(const TStepClass& stepClass) const;

    TfrmKreator& m_host;
    std::vector<TwzfmKreatorKrok*> m_steps;
    bool m_rebuildingTree = false;
    // The keyboard was in the step last hidden: the next one shown takes it,
    // so that it does not fall to the footer's first button (where Enter
    // would go back).
    bool m_focusWasInStep = false;
};
