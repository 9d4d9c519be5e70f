#pragma once
// The activity (PKD) codes; picks the code.
#include "DictionaryBrowser_U.h"

class TfrmKodyEkdBrow : public TDictionaryBrowser {
    Q_OBJECT
public:
    TfrmKodyEkdBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent = nullptr);

protected:
    void SetupDataSource() override;
};
