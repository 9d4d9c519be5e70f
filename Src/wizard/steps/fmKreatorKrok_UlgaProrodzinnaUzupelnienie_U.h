#pragma once
// After the child cards: the children entered, the child relief due, the
// part the tax took and the unused rest per person, and whether the unused
// rest is to be refunded up to the contributions paid. A steering step: the
// answer inserts the contributions step.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QFrame;
class QLabel;
class TAmountSpinBox;

class TfmKreatorKrok_UlgaProrodzinnaUzupelnienie : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_UlgaProrodzinnaUzupelnienie();
    QString GetStepCaption() const override;
    bool IsComplete() override { return true; }
    void PrepareControls() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;

    // The refund question is shown and ticked.
    bool WantsRefund() const;

    QFrame* pan_podsumowanie_dzieci;
    QLabel* lab_podsumowanie_dzieci;
    QLabel* lab_lista_dzieci;
    QFrame* pan_podsumowanie_dzieci_kwoty;
    QFrame* pan_dzieci_kwoty_malz;
    // Due, deducted and left over; the taxpayer's [0] and the spouse's [1].
    TAmountSpinBox* due[2] = {};
    TAmountSpinBox* deducted[2] = {};
    TAmountSpinBox* left[2] = {};
    QFrame* pan_nadwyzka_pod;
    QFrame* pan_razem;
    QCheckBox* ster_razem;
};
