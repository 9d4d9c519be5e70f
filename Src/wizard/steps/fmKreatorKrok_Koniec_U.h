#pragma once
// The end of the wizard's path: the list of the generated forms with their
// annexes and four totals of the main returns (income, amount to pay,
// refund, 1% of the tax), with advice on signing and filing.
#include "wzfmKreatorKrok_U.h"

class QDoubleSpinBox;
class QLabel;

class TfmKreatorKrok_Koniec : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Koniec();
    QString GetStepCaption() const override { return QStringLiteral("Koniec"); }
    void PrepareControls() override;

    QLabel* kre_Koniec_lab_wotaPrzychodu;
    QLabel* kre_Koniec_lab_info1;
    QFrame* kre_Koniec_pan_lista_deklaracji;
    QLabel* kre_Koniec_ster_lista_deklaracji;
    QDoubleSpinBox* kre_Koniec_ster_suma_dochodu;
    QDoubleSpinBox* kre_Koniec_ster_suma_do_zaplaty;
    QDoubleSpinBox* kre_Koniec_ster_suma_do_zwrotu;
    QDoubleSpinBox* kre_Koniec_ster_suma_1_procent;
};
