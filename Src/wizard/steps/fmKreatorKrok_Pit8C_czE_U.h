#pragma once
// Part E of one PIT-8C of one person: an amount paid with its tax and the
// advance withheld. The taxes of all part E cards of the person are summed
// and capped before the paid amounts less that tax reach the other sources
// of the joint return; the card shows that figure as the step base's
// transfer computes it.
#include "wzfmKreatorKrok_U.h"

class QDoubleSpinBox;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_Pit8C_czE : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Pit8C_czE();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void TransferToForms() override;

    // This card's paid amount less its tax, and the summary over the
    // person's part E cards.
    void UpdateDifference();
    void UpdateSummary();

    TTorvanComboFloat* kre_Pit8C_czE_kom_pit38_kwota_wyplacona;
    TTorvanComboFloat* kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku;
    TTorvanComboFloat* kre_Pit8C_czE_kom_pit38_zaliczka;
    QDoubleSpinBox* kre_Pit8C_czE_kom_pit38_kwota_pod_odliczeniu;
    QDoubleSpinBox* kre_Pit8C_czE_ster_pit38_kwota_przychodu_suma;
    QDoubleSpinBox* kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma;
    QDoubleSpinBox* kre_Pit8C_czE_kom_pit38_kwota_wolna_od_podatku_suma_ogr;
    QDoubleSpinBox* kre_Pit8C_czE_ster_pit38_kwota_przychodu_po_obliczeniach;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;
};
