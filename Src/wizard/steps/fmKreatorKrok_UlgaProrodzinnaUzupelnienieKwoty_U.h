#pragma once
// The contributions that limit the refund of the unused child relief: those
// the joint return already holds and those paid besides, per person; their
// sums go into the return's refund part.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QLabel;
class TAmountSpinBox;
class TTorvanComboFloat;

class TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_UlgaProrodzinnaUzupelnienieKwoty();
    QString GetStepCaption() const override;
    bool IsComplete() override { return true; }
    void PrepareControls() override;
    void TransferToForms() override;

    void LoadContributionSums();
    void UpdateTransferredSums();

    QLabel* lab_suma_skladek;
    QLabel* lab_skladki_spoleczne_zdrowotne;
    // The taxpayer's [0] and the spouse's [1].
    QFrame* sumPanel[2] = {};
    TAmountSpinBox* sum[2] = {};
    QFrame* additionalPanel[2] = {};
    TTorvanComboFloat* additional[2] = {};
    QFrame* passedPanel[2] = {};
    TAmountSpinBox* passed[2] = {};
};
