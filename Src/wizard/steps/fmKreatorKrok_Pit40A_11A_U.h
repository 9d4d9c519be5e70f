#pragma once
// One pension information return of one person, copied from the pension
// authority's form: the yearly calculation PIT-40A or the information
// PIT-11A. A card writes no cell itself: the step base's summing operations
// add the amounts of every card of the person into the person's columns of
// the joint return; the advance of a PIT-40A is the stated advance corrected
// by the tax to pay or the overpayment the form shows (art. 34 ust. 7).
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QDoubleSpinBox;
class QFrame;
class QLabel;
class QRadioButton;
class TTorvanButton;
class TTorvanComboFloat;

class TfmKreatorKrok_Pit40A_11A : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Pit40A_11A();
    QString GetStepCaption() const override;
    bool IsComplete() override;
    void PrepareControls() override;
    void SetDefaults() override;
    void TransferToForms() override;

    // An amount field by the rest of its name after "kre_Pit40A_11A_".
    TTorvanComboFloat* Field(const QString& field) const { return m_fields.value(field); }
    // The advance under art. 34 ust. 7 from the stated advance, the tax to
    // pay and the overpayment.
    void ComputeAdvance();
    // The version chosen shows the table; the derived advance only for a
    // PIT-40A.
    void VersionChosen();

    QLabel* kre_Koniec_lab_info1;
    QRadioButton* kre_Pit40A_11A_ster_czy_pit40A;
    QRadioButton* kre_Pit40A_11A_ster_czy_pit11A;
    QFrame* fmKreatorKrok_Pit40A_11A_D;
    QWidget* m_advanceRow;
    QDoubleSpinBox* kre_Pit40A_11A_kom_pit36_37_emerytury_zaliczka_art_34_ust_7;
    QFrame* kre_Pit40A_11A_pan_info_2;
    TTorvanButton* kre_DaneDotyczaceDzialalnGosp_ster_usun_karte;

private:
    QMap<QString, TTorvanComboFloat*> m_fields;
};
