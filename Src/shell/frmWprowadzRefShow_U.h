#pragma once
// A reference number typed by the user, whose receipt is fetched from the
// production gateway; it may belong to any document, also one filed by other
// software, and nothing is stored for it.
#include "wzForma_U.h"

class QLineEdit;
class TMessageBox;

class TfrmWprowadzRefShow : public TwzForma {
    Q_OBJECT
public:
    TfrmWprowadzRefShow(TModalWindows* modal, TMessageBox& messages, QWidget* parent = nullptr);

    QLineEdit* edRef;
    TTorvanButton* bSprawdz;
    TTorvanButton* bAnuluj;

    // Refuses an empty number; closes with OK otherwise.
    void bSprawdzClick();

private:
    TMessageBox& m_messages;
};
