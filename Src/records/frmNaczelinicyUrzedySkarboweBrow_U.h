#pragma once
// The heads of the tax offices; picks the name.
#include "DictionaryBrowser_U.h"

class TfrmNaczelinicyUrzedySkarboweBrow : public TDictionaryBrowser {
    Q_OBJECT
public:
    TfrmNaczelinicyUrzedySkarboweBrow(TModalWindows* modal, TMessageBox& messages, TdmBazaDanych& database, QWidget* parent = nullptr);

protected:
    void SetupDataSource() override;
};
