#pragma once
// The tax offices; picks the office's name. With a proposed filter in the
// installation's options and no office chosen yet, the list opens filtered
// by the proposed text with the filter field hidden and without the offices
// whose codes the options list; the link "Pokaż wszysztkie Urzędy
// Skarbowe" then shows every office and the filter field.
#include "DictionaryBrowser_U.h"

class QLabel;

class TfrmUrzedySkarboweBrow : public TDictionaryBrowser {
    Q_OBJECT
public:
    TfrmUrzedySkarboweBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                           const QString& proposedFilter, const QStringList& hiddenCodes, QWidget* parent = nullptr);

    QLabel* lblPokazWszystkieUS = nullptr;

    // The restriction of the list: the listed codes are left out while a
    // proposed filter exists and the filter field is hidden.
    void BuildOfficeQuery();
    void lblPokazWszystkieUSClick();

protected:
    void SetupDataSource() override;
    void FormShow() override;

private:
    void ShowFilterField(bool shown);
    QString m_proposedFilter;
    QStringList m_hiddenCodes;
};
