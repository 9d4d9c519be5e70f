#pragma once
// The employment costs one person claims: the sum of the costs of the
// person's PIT-11 cards, the person's situation (one or more employment
// relationships, commuting, tickets) or an amount of the user's own, and
// the same for the authors'-rights employment costs. The results go into
// the joint return through the step base's transfer.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TTorvanComboFloat;

class TfmKreatorKrok_KontrolaKosztowUP : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_KontrolaKosztowUP();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void TransferToForms() override;

    // The employment costs of the situation on the page.
    void ComputeEmploymentCosts();
    void ComputeAuthorsCosts();

    QDoubleSpinBox* kre_KontrolaKosztowUP_ster_suma_kosztow;
    QRadioButton* kre_KontrolaKosztowUP_ster_z_jednego_stosunku;
    QRadioButton* kre_KontrolaKosztowUP_ster_z_wielu_stosunkow;
    QCheckBox* kre_KontrolaKosztowUP_ster_dojazdy;
    QCheckBox* kre_KontrolaKosztowUP_ster_pobrano_za_rozlake;
    QLabel* kre_KontrolaKosztowUP_lab_koszty_bilety_kwota;
    TTorvanComboFloat* kre_KontrolaKosztowUP_ster_koszty_bilety_kwota;
    QCheckBox* kre_KontrolaKosztowUP_ster_stosuj_inna_kwote;
    TTorvanComboFloat* kre_KontrolaKosztowUP_ster_koszty_wlasne;
    QDoubleSpinBox* kre_KontrolaKosztowUP_ster_koszty_wynikowe;
    QFrame* kre_KontrolaKosztowUP_pan_suma_kosztow_prawa;
    QDoubleSpinBox* kre_KontrolaKosztowUP_ster_suma_kosztow_prawa;
    QLabel* kre_KontrolaKosztowUP_lbl_suma_kosztow_prawa;
    QCheckBox* kre_KontrolaKosztowUP_ster_stosuj_inna_kwote_prawa;
    TTorvanComboFloat* kre_KontrolaKosztowUP_ster_koszty_wlasne_prawa;
    QPushButton* kre_KontrolaKosztowUP_btn_koszty_wlasne_prawa;
    QFrame* kre_KontrolaKosztowUP_pan_suma_kosztow_prawa_wynik;
    QDoubleSpinBox* kre_KontrolaKosztowUP_ster_koszty_wynikowe_autorskie;

private:
    void SituationClick();
    void OwnAmountClick();
    void OwnAuthorsAmountClick();
};
