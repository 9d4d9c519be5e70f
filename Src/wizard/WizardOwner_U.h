#pragma once
// What the wizard host needs of the window that holds it (the main window):
// the open set's run-time state, closing the set, the footer buttons, the
// opening of links, and the two itemised-amount windows it shares.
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
    // Opens the web address of a step's link button.
    virtual void OpenInfoLink(const QString& address) = 0;
    // The itemised-amount windows shared by every amount field.
    virtual TfrmDropDownFloat& SharedFloatDropDown() = 0;
    virtual TfrmDropDownInteger& SharedIntegerDropDown() = 0;
};
