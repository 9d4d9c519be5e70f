#pragma once
// What the wizard host needs of the window that holds it (the main window):
// the open set's run-time state, closing the set, the footer buttons, the
// opening of links, the two itemised-amount windows it shares, the check of
// the set and the usage notice after its output.
#include "U_sprawdzacz.h"

#include <QString>
#include <QStringList>

class TfrmDropDownFloat;
class TfrmDropDownInteger;

class TWizardOwner {
public:
    virtual ~TWizardOwner() = default;

    // The keys of the steps inserted in this set's run: a present key means
    // the step was inserted before and takes its values from its node.
    virtual QStringList& InitialisedStepKeys() = 0;
    // The open set changed since it was started, opened or saved.
    virtual void SetDeclarationSetModified() = 0;
    // Closes the open set, offering to save it first; false when the user
    // kept it open.
    virtual bool CloseCurrentSet() = 0;
    // The footer buttons follow the host's tab and mode.
    virtual void UpdateBottomButtons() = 0;
    // The step shown is the end step: Next then files the return and shows
    // the finish picture instead of "Dalej". An owner without a Next button
    // of its own ignores it.
    virtual void ShowNextAsFinish(bool finish) { Q_UNUSED(finish); }
    // Opens the web address of a step's link button.
    virtual void OpenInfoLink(const QString& address) = 0;
    // The itemised-amount windows shared by every amount field.
    virtual TfrmDropDownFloat& SharedFloatDropDown() = 0;
    virtual TfrmDropDownInteger& SharedIntegerDropDown() = 0;
    // Runs the checker on the form shown (with its main form's annexes) or
    // on the whole set, after clearing the open set's two check flags, and
    // shows the form editor's messages.
    virtual void CheckDeclarations(bool wholeSet, TCheckMode mode = TCheckMode::Output) = 0;
    // The forms of the set (only the one shown unless `wholeSet`) were
    // printed (2) or saved as PDF (3).
    virtual void NotifyDeclarationsPrinted(int where, bool wholeSet) = 0;
};
