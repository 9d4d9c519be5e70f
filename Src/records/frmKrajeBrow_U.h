#pragma once
// The countries; picks the country's name.
#include "DictionaryBrowser_U.h"

class TfrmKrajeBrow : public TDictionaryBrowser {
    Q_OBJECT
public:
    TfrmKrajeBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent = nullptr);

protected:
    void SetupDataSource() override;
};

// The countries, also found by their two-letter code; picks the code.
class TfrmKrajeWymusSkrotBrow : public TfrmKrajeBrow {
    Q_OBJECT
public:
    TfrmKrajeWymusSkrotBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database,
                            QWidget* parent = nullptr);
};
