#pragma once
// One public-benefit organisation of the dictionary: its name and KRS
// number. The list window fills the fields, shows the editor and stores the
// fields when it reports Confirmed.
#include "wzEdytor_U.h"

class QLineEdit;

class TfrmOPPEdytor : public TwzEdytor {
    Q_OBJECT
public:
    TfrmOPPEdytor(TModalWindows* modal, TMessageBox& messages, QWidget* parent = nullptr);

    QLineEdit* edtNazwa;
    QLineEdit* edtKRS;

    // Both fields, trimmed, are filled.
    bool CanConfirm() const override;
    bool Validate() override;
};
