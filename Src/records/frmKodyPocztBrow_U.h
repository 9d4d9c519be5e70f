#pragma once
// The postal codes (found by code or town); picks the row's key, as text.
#include "DictionaryBrowser_U.h"

class TfrmKodyPocztBrow : public TDictionaryBrowser {
    Q_OBJECT
public:
    TfrmKodyPocztBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent = nullptr);
    QString GetPickedText() override;

protected:
    void SetupDataSource() override;
    void FormShow() override;
};
