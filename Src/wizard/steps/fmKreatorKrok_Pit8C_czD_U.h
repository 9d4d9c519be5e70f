#pragma once
// Part D of one PIT-8C of one person: up to three other revenues with their
// kinds. A card writes no cell itself: the step base adds the revenues of
// every part D card of the person into the other sources of the joint return.
#include "wzfmKreatorKrok_U.h"

class QDoubleSpinBox;
class QLineEdit;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_Pit8C_czD : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Pit8C_czD();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void TransferToForms() override;

    // The total of the three revenues.
    void UpdateTotal();

    QLineEdit* Kind[3];
    TTorvanComboFloat* Revenue[3];
    QDoubleSpinBox* kre_Pit8C_czD_kom_pit36_37_inne_przychod_razem;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;
};
