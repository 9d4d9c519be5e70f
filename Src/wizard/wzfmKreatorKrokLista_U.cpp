// The step list: planning, moving between the steps, re-planning, removing
// cards, the navigation tree and the progress bar.
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "TextEntryGuard_U.h"
#include "WizardOwner_U.h"
#include "frmKreator_U.h"
#include "wzfmKreatorKrok_U.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QSet>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The hourglass while a chain of step operations runs. On an exception the
// cursor and the current step are restored by whoever catches it.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted, so each override set by the constructor is restored exactly once.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A step shown once stays on the step panel, hidden while another step is
// shown; only the shown one lies in the panel's layout. The host's tabs carry a style
// sheet: a step taken off the panel and put back would have every one of its
// controls polished anew each time, the largest cost of moving between steps
// and of opening a saved set.
void placeOnPanel(QWidget* panel, TwzfmKreatorKrok* step)
{
    // Both checks make repeated calls harmless. HideCurrentStep only takes the step out of the
    // layout, so here it is usually just added back without being re-parented.
    if (step->parentWidget() != panel)
        step->setParent(panel);
    if (panel->layout()->indexOf(step) < 0)
        panel->layout()->addWidget(step);
}

} // namespace

// Owned by the host. Clicks on the navigation tree lead to NavigationTreeClick.
TKreatorLista::TKreatorLista(TfrmKreator& host) : QObject(&host), m_host(host)
{
    connect(m_host.tvNawigacja, &QTreeWidget::itemClicked, this, [this] { NavigationTreeClick(); });
}

TKreatorLista::~TKreatorLista() { Clear(); }

void TKreatorLista::Clear()
{
    // Each step is taken out of the vector before it is deleted, and it is deleted at once rather
    // than later as in DeleteAt.
    while (!m_steps.empty()) {
        TwzfmKreatorKrok* step = m_steps.front();
        m_steps.erase(m_steps.begin());
        delete step;
    }
    CurrentIndex = -1;
    RebuildNavigationTree();
}

// ---------------------------------------------------------------- adding and finding

TwzfmKreatorKrok* TKreatorLista::InsertStepAt(int index, const TStepClass& stepClass, int parentIndex, int cardNumber,
                                              std::uint8_t formKind, std::uint8_t person)
{
    TwzfmKreatorKrok* step = stepClass.Create();
    step->hide();
    step->CreateForWizard(m_host);
    step->Person = person;
    step->ParentIndex = parentIndex;
    step->CardNumber = cardNumber;
    step->FormKind = formKind;
    // Example: -3 becomes 0 and Count()+5 becomes Count(). With CurrentIndex 4, an insert at 4
    // moves it to 5, so it still points at the same step.
    index = std::clamp(index, 0, Count());
    m_steps.insert(m_steps.begin() + index, step);
    if (CurrentIndex >= index)
        ++CurrentIndex;
    return step;
}

int TKreatorLista::AddStep(const TStepClass& stepClass, std::uint8_t person, int parentIndex, int cardNumber,
                           std::uint8_t formKind)
{
    // Appends without the duplicate check and without loading or showing the new step, and returns
    // its index.
    InsertStepAt(Count(), stepClass, parentIndex, cardNumber, formKind, person);
    RebuildNavigationTree();
    return Count() - 1;
}

bool TKreatorLista::InsertStep(int index, const TStepClass& stepClass, int parentIndex, int cardNumber,
                               std::uint8_t formKind, std::uint8_t person)
{
    // A step of the same class or a subclass with the same person, card number and form kind
    // already present makes this return false, and nothing is created.
    if (FindStepByClass(stepClass, person, false, cardNumber, formKind) >= 0)
        return false;
    TwzfmKreatorKrok* step = InsertStepAt(index, stepClass, parentIndex, cardNumber, formKind, person);
    QStringList& visited = m_host.Owner().InitialisedStepKeys();
    const QString key = VisitedStepKey(*step);
    // Only a step whose key has never been visited is marked new. After the wiring, loading,
    // showing and committing, its key is recorded so that it is not marked new again.
    if (!visited.contains(key))
        step->SetFlags(TwzfmKreatorKrok::sfNew, 0);
    step->WireControls();
    step->LoadFromData();
    step->ShowStep();
    step->CommitChoices();
    visited << key;
    m_host.Owner().SetDeclarationSetModified();
    return true;
}

int TKreatorLista::FindStep(const QString& frameName, int person, int cardNumber, int formKind) const
{
    for (int i = 0; i < Count(); ++i) {
        const TwzfmKreatorKrok* s = m_steps[std::size_t(i)];
        // Matches the exact frame name and returns the first index, unlike FindStepByClass, which
        // also accepts subclasses.
        if (s->FrameName() == frameName && s->Person == person && s->CardNumber == cardNumber && s->FormKind == formKind)
            return i;
    }
    return -1;
}

int TKreatorLista::FindStepByClass(const TStepClass& stepClass, int person, bool fromEnd, int cardNumber,
                                   int formKind) const
{
    const auto matches = [&](const TwzfmKreatorKrok* s) {
        // inherits() lets a step of a subclass match a query for its base class.
        return s->metaObject()->inherits(stepClass.Meta) && s->Person == person && s->CardNumber == cardNumber
               && s->FormKind == formKind;
    };
    if (fromEnd) {
        for (int i = Count() - 1; i >= 0; --i)
            if (matches(m_steps[std::size_t(i)]))
                return i;
    } else {
        for (int i = 0; i < Count(); ++i)
            if (matches(m_steps[std::size_t(i)]))
                return i;
    }
    return -1;
}

int TKreatorLista::IndexOfStep(const TwzfmKreatorKrok* step) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_steps[std::size_t(i)] == step)
            return i;
    return -1;
}

// at() throws std::out_of_range on a bad index.
TwzfmKreatorKrok* TKreatorLista::GetStep(int index) const { return m_steps.at(std::size_t(index)); }

TwzfmKreatorKrok* TKreatorLista::GetCurrentStep() const
{
    return CurrentIndex >= 0 && CurrentIndex < Count() ? m_steps[std::size_t(CurrentIndex)] : nullptr;
}

QString TKreatorLista::GetCurrentStepName() const
{
    const TwzfmKreatorKrok* s = GetCurrentStep();
    return s ? s->FrameName() : QString();
}

void TKreatorLista::DeleteAt(int index)
{
    // An out-of-range index is ignored. When the current step itself is removed, CurrentIndex
    // stays and then names the step that followed, or lies past the end.
    if (index < 0 || index >= Count())
        return;
    TwzfmKreatorKrok* step = m_steps[std::size_t(index)];
    m_steps.erase(m_steps.begin() + index);
    if (CurrentIndex > index)
        --CurrentIndex;
    // Nothing refers to a frame taken out of the list any more.
    step->hide();
    step->setParent(nullptr);
    // The step is freed by the event loop later rather than at once.
    step->deleteLater();
}

void TKreatorLista::RemoveStepsByName(const QString& frameName)
{
    // Walking backwards means that erasing a step does not shift the indices still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (m_steps[std::size_t(i)]->FrameName() == frameName)
            DeleteAt(i);
}

bool TKreatorLista::IsLastListedStep(int index) const
{
    // True when no later step is listed, which includes the last index.
    for (int i = index + 1; i < Count(); ++i)
        if (m_steps[std::size_t(i)]->HasFlag(TwzfmKreatorKrok::sfListed))
            return false;
    return true;
}

void TKreatorLista::SetPassThrough(int index, bool on)
{
    TwzfmKreatorKrok* step = GetStep(index);
    if (on)
        step->SetFlags(TwzfmKreatorKrok::sfPassThrough, 0);
    else
        step->SetFlags(0, TwzfmKreatorKrok::sfPassThrough);
}

// ---------------------------------------------------------------- navigation

bool TKreatorLista::IsCurrentComplete() const
{
    TwzfmKreatorKrok* s = GetCurrentStep();
    return s && s->IsComplete();
}

void TKreatorLista::HideCurrentStep()
{
    TwzfmKreatorKrok* s = GetCurrentStep();
    if (!s)
        return;
    // The data are saved and the new and shown flags cleared. Whether the focus was inside the
    // step is remembered for ShowCurrentStep. The step leaves the layout but keeps its parent.
    s->SaveToData();
    s->SetFlags(0, TwzfmKreatorKrok::sfNew | TwzfmKreatorKrok::sfShown);
    m_focusWasInStep = s->isAncestorOf(QApplication::focusWidget());
    s->hide();
    m_host.pnlKroki->layout()->removeWidget(s);
}

void TKreatorLista::ShowCurrentStep()
{
    TwzfmKreatorKrok* s = GetCurrentStep();
    if (!s)
        return;
    s->ShowStep();
    placeOnPanel(m_host.pnlKroki, s);
    s->show();
    if (m_focusWasInStep) {
        m_focusWasInStep = false;
        // The step's first control in its Tab order, or the step itself,
        // where Enter still means Next; never a push button, which Enter
        // would press ("Usuń kartę").
        QWidget* first = s;
        // Walks the focus chain until it comes back round to the step. Check boxes and radio
        // buttons count as first controls; other buttons are skipped.
        for (QWidget* w = s->nextInFocusChain(); w && w != s; w = w->nextInFocusChain())
            if (s->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && !(qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w))) {
                first = w;
                break;
            }
        first->setFocus(Qt::TabFocusReason);
    }
    // A step once shown is listed, so it appears in the navigation tree.
    s->SetFlags(TwzfmKreatorKrok::sfListed | TwzfmKreatorKrok::sfShown, 0);
    // Next is labelled as finishing only on the step named "fmKreatorKrok_Koniec".
    m_host.Owner().ShowNextAsFinish(s->FrameName() == QLatin1String("fmKreatorKrok_Koniec"));
    UpdateProgress();
}

bool TKreatorLista::Next()
{
    TwzfmKreatorKrok* current = GetCurrentStep();
    if (!current)
        return true;
    // A text that cannot be kept stops the move and returns false; otherwise the result is true,
    // even when NextFrom does not move.
    if (!current->TextsCanBeKept())
        return false;
    WaitCursor wait;
    try {
        NextFrom(current);
    } catch (...) {
        // The step the user was on stays on the screen; the error goes on to
        // the caller.
        KeepShown(current);
        throw;
    }
    return true;
}

void TKreatorLista::NextFrom(TwzfmKreatorKrok* current)
{
    if (!current->CanGoNext())
        return;
    // When a changed step has listed steps after it, those steps are re-planned from it, and the
    // move then starts again from the step that is now current.
    if (RebuildIfChanged()) {
        NextFrom(GetCurrentStep());
        return;
    }
    // Only at the last listed step are the step's own follow-up steps inserted, without
    // pass-through, and its data transferred.
    if (IsLastListedStep(CurrentIndex)) {
        current->SaveToData();
        current->CommitChoices();
        current->CallInsertFollowUpSteps(false);
        current->TransferAndRecalculate();
        current->SetFlags(TwzfmKreatorKrok::sfListed, 0);
        m_host.Owner().SetDeclarationSetModified();
    }
    int target = CurrentIndex + 1;
    // Each pass-through step that is skipped still commits, inserts its follow-ups with
    // pass-through on, and transfers. Count() is read again on each round because those insertions
    // can lengthen the list.
    while (target < Count() && GetStep(target)->HasFlag(TwzfmKreatorKrok::sfPassThrough)) {
        TwzfmKreatorKrok* pass = GetStep(target);
        pass->CommitChoices();
        pass->CallInsertFollowUpSteps(true);
        pass->TransferAndRecalculate();
        ++target;
    }
    // Example: with 10 steps, current 7, and steps 8 and 9 pass-through, the target reaches 10 and
    // is pulled back to 9.
    if (target >= Count())
        target = Count() - 1;
    // When the target is the current step, as on the last step, nothing is hidden or shown.
    if (target != CurrentIndex) {
        HideCurrentStep();
        CurrentIndex = target;
        ShowCurrentStep();
        RebuildNavigationTree();
        GetCurrentStep()->TakeSnapshot();
    }
}

// Puts the step back on screen without SaveToData or ShowStep, and clears only the shown flag of
// any other current step.
void TKreatorLista::KeepShown(TwzfmKreatorKrok* step)
{
    const int index = IndexOfStep(step);
    if (index < 0)
        return;
    if (TwzfmKreatorKrok* shown = GetCurrentStep(); shown && shown != step) {
        shown->SetFlags(0, TwzfmKreatorKrok::sfShown);
        shown->hide();
        m_host.pnlKroki->layout()->removeWidget(shown);
    }
    CurrentIndex = index;
    placeOnPanel(m_host.pnlKroki, step);
    step->show();
    step->SetFlags(TwzfmKreatorKrok::sfListed | TwzfmKreatorKrok::sfShown, 0);
    RebuildNavigationTree();
}

bool TKreatorLista::Back()
{
    if (TwzfmKreatorKrok* current = GetCurrentStep(); current && !current->TextsCanBeKept())
        return false;
    if (CurrentIndex > 0) {
        // Going back commits the current step's choices but neither re-plans nor transfers.
        GetCurrentStep()->CommitChoices();
        HideCurrentStep();
        int target = CurrentIndex - 1;
        // Skips pass-through steps backwards but stops at index 0 even if that step is
        // pass-through.
        while (target > 0 && GetStep(target)->HasFlag(TwzfmKreatorKrok::sfPassThrough))
            --target;
        CurrentIndex = target;
        ShowCurrentStep();
        RebuildNavigationTree();
    } else if (CurrentIndex == 0) {
        // At the first step, going back offers to close the whole set.
        if (m_host.Services().Messages.AskTwoChoices(
                QStringLiteral("Cofnięcie się w tym miejscu usunie aktualne dane.\r\nCzy chcesz kontynuować?"),
                QStringLiteral("Tak"), QStringLiteral("Nie"), 1))
            m_host.Owner().CloseCurrentSet();
    }
    return true;
}

bool TKreatorLista::GoToStep(int index)
{
    try {
        HideCurrentStep();
        // Example: an index of 50 in a list of 12 goes to step 11.
        CurrentIndex = std::clamp(index, 0, Count() - 1);
        ShowCurrentStep();
        if (TwzfmKreatorKrok* s = GetCurrentStep())
            s->TakeSnapshot();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TKreatorLista::GoToFirstStep()
{
    if (Count() == 0)
        return;
    HideCurrentStep();
    CurrentIndex = 0;
    ShowCurrentStep();
    RebuildNavigationTree();
}

void TKreatorLista::NavigationTreeClick()
{
    // Tree changes made by RebuildNavigationTree are ignored.
    if (m_rebuildingTree)
        return;
    QTreeWidgetItem* item = m_host.tvNawigacja->currentItem();
    if (!item)
        return;
    // The item carries the step pointer set by RebuildNavigationTree. A step no longer in the list
    // gives -1, so the click is ignored and the pointer is never used.
    auto* clicked = static_cast<TwzfmKreatorKrok*>(item->data(0, Qt::UserRole).value<void*>());
    const int index = IndexOfStep(clicked);
    if (index < 0)
        return;
    if (TwzfmKreatorKrok* current = GetCurrentStep(); current && !current->TextsCanBeKept()) {
        // The tree is redrawn so that its selection returns to the step still on screen.
        RebuildNavigationTree();
        return;
    }
    if (TwzfmKreatorKrok* current = GetCurrentStep(); current && current->HasChanged()) {
        // A changed step is re-planned and moved on from before the jump.
        RebuildFromCurrent();
        Next();
    }
    GoToStep(index);
    RebuildNavigationTree();
}

// ---------------------------------------------------------------- re-planning

bool TKreatorLista::RebuildIfChanged()
{
    TwzfmKreatorKrok* current = GetCurrentStep();
    // Re-plans only a step that may go on, has changed and still has listed steps after it.
    if (!current || !current->CanGoNext() || !current->HasChanged() || IsLastListedStep(CurrentIndex))
        return false;
    RebuildFromCurrent();
    return true;
}

void TKreatorLista::RebuildFrom(int index)
{
    if (index < 0 || index >= Count())
        return;
    WaitCursor wait;
    QSet<QString> remembered;
    // The frame names of the steps from the index that were listed or pass-through are remembered,
    // and every step's data are saved before anything is removed.
    for (int i = index; i < Count(); ++i) {
        TwzfmKreatorKrok* s = GetStep(i);
        if (s->HasFlag(TwzfmKreatorKrok::sfListed) || s->HasFlag(TwzfmKreatorKrok::sfPassThrough))
            remembered.insert(s->FrameName());
        s->SaveToData();
    }
    // Follow-up steps are removed from the last step backwards.
    for (int i = Count() - 1; i >= index; --i)
        GetStep(i)->RemoveFollowUpSteps();
    // Each step from the index runs through show, commit, insert and transfer twice. `last` is
    // fixed when a pass starts, so steps appended beyond it wait for the next pass, and `i <
    // Count()` covers a list that has shrunk.
    for (int pass = 0; pass < 2; ++pass) {
        const int last = Count() - 1;
        for (int i = index; i <= last && i < Count(); ++i) {
            TwzfmKreatorKrok* s = GetStep(i);
            s->ShowStep();
            s->CommitChoices();
            s->CallInsertFollowUpSteps(true);
            s->TransferAndRecalculate();
        }
    }
    int lastRemembered = -1;
    // Example: if a remembered name now sits at index 12, every step from 0 to 12 that is not
    // pass-through is listed. With no remembered name found, the whole list is.
    for (int i = Count() - 1; i >= 0 && lastRemembered < 0; --i)
        if (remembered.contains(GetStep(i)->FrameName()))
            lastRemembered = i;
    if (lastRemembered < 0)
        lastRemembered = Count() - 1;
    for (int i = 0; i <= lastRemembered; ++i)
        if (!GetStep(i)->HasFlag(TwzfmKreatorKrok::sfPassThrough))
            GetStep(i)->SetFlags(TwzfmKreatorKrok::sfListed, 0);
    RebuildNavigationTree();
    // The snapshot is taken before the step at the index becomes current and is shown.
    GetStep(index)->TakeSnapshot();
    CurrentIndex = index;
    ShowCurrentStep();
}

void TKreatorLista::RebuildAndNext()
{
    RebuildFrom(0);
    Next();
}

// ---------------------------------------------------------------- services

void TKreatorLista::SaveAllListed()
{
    for (TwzfmKreatorKrok* s : m_steps)
        if (s->HasFlag(TwzfmKreatorKrok::sfListed))
            s->SaveToData();
}

bool TKreatorLista::TextsCanBeKept()
{
    TwzfmKreatorKrok* current = GetCurrentStep();
    if (current && !current->TextsCanBeKept())
        return false;
    for (int i = 0; i < Count(); ++i) {
        TwzfmKreatorKrok* s = GetStep(i);
        // Besides the current step, only listed steps with a text-entry fault are checked. The
        // first one found becomes current, and its answer is returned.
        if (s == current || !s->HasFlag(TwzfmKreatorKrok::sfListed) || !FindTextEntryFault(s))
            continue;
        HideCurrentStep();
        CurrentIndex = i;
        ShowCurrentStep();
        RebuildNavigationTree();
        return s->TextsCanBeKept();
    }
    return true;
}

void TKreatorLista::ApplyPrefilledDataToCurrent()
{
    if (TwzfmKreatorKrok* s = GetCurrentStep())
        s->ApplyPrefilledData();
}

void TKreatorLista::PassOrganisationKrs(const QString& krs)
{
    if (TwzfmKreatorKrok* s = GetCurrentStep())
        s->ApplyOrganisationKrs(krs);
}

void TKreatorLista::RemoveCard(int cardIndex, int ownerIndex, QWidget* counterControl, bool noNext)
{
    // Nothing happens unless the user confirms.
    if (!m_host.Services().Messages.AskYesNo(QStringLiteral("Czy na pewno chcesz usunąć tę kartę?"), 2))
        return;
    TwzfmKreatorKrok* card = GetStep(cardIndex);
    TwzfmKreatorKrok* owner = GetStep(ownerIndex);
    card->ClearCardsBeforeRemoval();
    const TStepClass cardClass{UnqualifiedClassName(card->metaObject()->className()), card->metaObject(), {}};
    // The last step of the card's class of any person, card number or form kind.
    const int last = FindStepByClassAny(cardClass);
    // The card moves behind the last step of its class.
    m_steps.erase(m_steps.begin() + cardIndex);
    // Example: with cards at 5, 6 and 7, removing 5 gives last = 7. After the erase the others sit
    // at 5 and 6, and the card goes in at 7, behind them.
    m_steps.insert(m_steps.begin() + (last > cardIndex ? last : cardIndex), card);
    // The step that slid into the card's old place, or the card itself when it was already last.
    // Its class, person and form kind choose which steps are renumbered.
    TwzfmKreatorKrok* first = GetStep(cardIndex);
    int number = 0;
    for (TwzfmKreatorKrok* s : m_steps)
        if (s->metaObject()->inherits(first->metaObject()) && s->Person == first->Person && s->FormKind == first->FormKind) {
            // Cards are renumbered from 0 in list order, so the card being removed ends with the
            // highest number.
            s->CardNumber = number++;
            if (s != card)
                s->SaveToData();
        }
    // The removed card now holds the highest number: its data go with it, so
    // that a card of that number inserted later starts empty, with its
    // defaults.
    card->Node()->Element().removeChildren();
    // Dropping the visited key makes a later card with this number count as new in InsertStep.
    m_host.Owner().InitialisedStepKeys().removeAll(VisitedStepKey(*card));
    DeleteAt(IndexOfStep(card));
    // The owner's index is found again, because taking the card out may have moved it.
    ownerIndex = IndexOfStep(owner);
    owner->TakeSnapshot();
    // A spin-box counter goes down by one and a check box is unticked; any other control is left
    // as it is.
    if (auto* spin = qobject_cast<QSpinBox*>(counterControl))
        spin->setValue(spin->value() - 1);
    else if (auto* box = qobject_cast<QCheckBox*>(counterControl))
        box->setChecked(false);
    // The owner is saved with the new counter before being re-planned, and the wizard then moves
    // on unless noNext is set.
    owner->SaveToData();
    RebuildFrom(ownerIndex);
    if (!noNext)
        Next();
}

int TKreatorLista::FindStepByClassAny(const TStepClass& stepClass) const
{
    // Searches from the end and ignores person, card number and form kind.
    for (int i = Count() - 1; i >= 0; --i)
        if (m_steps[std::size_t(i)]->metaObject()->inherits(stepClass.Meta))
            return i;
    return -1;
}

// ---------------------------------------------------------------- tree and progress

void TKreatorLista::RebuildNavigationTree()
{
    QTreeWidget* tree = m_host.tvNawigacja;
    // The flag makes NavigationTreeClick ignore the tree while it is rebuilt.
    m_rebuildingTree = true;
    tree->clear();
    for (int i = 0; i < Count(); ++i) {
        TwzfmKreatorKrok* s = GetStep(i);
        // Only listed steps appear in the tree.
        if (!s->HasFlag(TwzfmKreatorKrok::sfListed))
            continue;
        QTreeWidgetItem* parent = nullptr;
        // A parent is found only among items already added, so a step whose parent comes later in
        // the list, or is not listed, becomes a top-level item.
        for (QTreeWidgetItemIterator it(tree); *it && !parent; ++it)
            if (IndexOfStep(static_cast<TwzfmKreatorKrok*>((*it)->data(0, Qt::UserRole).value<void*>())) == s->ParentIndex)
                parent = *it;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, QStringLiteral("- ") + s->GetStepCaption());
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(s));
        // The shown step gets the lighter colour and becomes the tree's current item.
        item->setForeground(0, s->HasFlag(TwzfmKreatorKrok::sfShown) ? QColor(239, 254, 255) : QColor(184, 223, 254));
        if (s->HasFlag(TwzfmKreatorKrok::sfShown))
            tree->setCurrentItem(item);
    }
    tree->expandAll();
    m_rebuildingTree = false;
}

void TKreatorLista::UpdateProgress()
{
    static const char* const pathSteps[] = {"TfmKreatorKrok_Kreator", "TfmKreatorKrok_SposobOpodatkowania",
                                            "TfmKreatorKrok_WyborPodatnika", "TfmKreatorKrok_ZrodlaPrzychodow",
                                            "TfmKreatorKrok_ZrodlaPrzychodowMalzonka"};
    int e = 0;
    int o = 0;
    int n = 0;
    for (const TwzfmKreatorKrok* s : m_steps) {
        // n counts every step that is not pass-through, listed or not; e and o count listed steps
        // on the opening path and elsewhere.
        if (!s->HasFlag(TwzfmKreatorKrok::sfPassThrough))
            ++n;
        if (!s->HasFlag(TwzfmKreatorKrok::sfListed))
            continue;
        bool path = false;
        for (const char* c : pathSteps)
            path = path || StepIsOfClass(s, QString::fromLatin1(c));
        (path ? e : o) += 1;
    }
    double p = 0;
    if (n > 0)
        p = o == 0 ? 5.0 * e : double(e + o) / n * 100;
    m_host.imgKreatorPostepNad->setFixedWidth(int(std::floor(p * 250 / 100)));
    m_host.labKreatorPostep->setText(QString::number(int(std::floor(p))) + QStringLiteral(" %"));
}
