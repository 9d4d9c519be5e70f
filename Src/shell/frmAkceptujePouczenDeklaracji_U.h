#pragma once
// The statutory caution of a form, asked before its return is sent; the user
// accepts it (and may have the acceptance remembered) or stops the sending.
#include "FormKinds_U.h"
#include "wzForma_U.h"

class QCheckBox;
class QLabel;

class TfrmAkceptujePouczenDeklaracji : public TwzForma {
    Q_OBJECT
public:
    explicit TfrmAkceptujePouczenDeklaracji(TModalWindows* modal, QWidget* parent = nullptr);

    // Prepares the window for the form kind's caution.
    void SetKind(TFormKind kind);
    TFormKind Kind() const { return m_kind; }

    QLabel* lblPouczenie;
    QLabel* lblAkceptacja;
    QCheckBox* cbZapamietaj;
    TTorvanButton* bDalej;
    TTorvanButton* SCButton1;

private:
    TFormKind m_kind = FormKind::None;
};
