#pragma once
// The name and note of a declaration set being saved ("Zapisz deklarację").
// Its caller fills the two fields, shows it modally and reads them back when
// it reports Confirmed. An empty name cannot be confirmed.
#include "wzForma_U.h"

class QLineEdit;
class QPlainTextEdit;

class TfrmZestawyEdytor : public TwzForma {
    Q_OBJECT
public:
    explicit TfrmZestawyEdytor(TModalWindows* modal, QWidget* parent = nullptr);

    QLineEdit* edtNazwa;
    QPlainTextEdit* edtOpis;
    TTorvanButton* btnZatwierdz;
    TTorvanButton* btnAnuluj;
    // True only after the user confirmed.
    bool Confirmed = false;

    // Whether the name, trimmed, is not empty.
    bool CanConfirm() const;
    void actZatwierdzExecute();
    void actAnulujExecute();

protected:
    void CloseRequested() override { actAnulujExecute(); }
};
