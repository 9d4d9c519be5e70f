#pragma once
// The special branches of agricultural production; picks the branch's name in a
// set filled by the wizard and its number otherwise.
#include "DictionaryBrowser_U.h"

#include <functional>

class TfrmDzialyRolneBrow : public TDictionaryBrowser {
    Q_OBJECT
public:
    TfrmDzialyRolneBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent = nullptr);
    // Whether the open set is filled by the wizard (given by the owner).
    std::function<bool()> WizardMethod;
    QString GetPickedText() override;

protected:
    void SetupDataSource() override;
};
