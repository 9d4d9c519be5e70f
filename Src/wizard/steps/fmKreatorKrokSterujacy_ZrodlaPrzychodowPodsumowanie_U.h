#pragma once
// The steering step of the income sources: never shown, passed over right
// after the last income-source step. Passing over it inserts the rest of the
// wizard's path in its fixed order (income cards of each person, the steps
// of business activity, reliefs, advances, additional information,
// registration forms, the 1% allocation and the end step), each with the
// person, card and form kind it works on, chosen from the income-source
// answers and the main forms their commits put into the set. A row whose
// step class the program does not carry is left out of the path.
#include "wzfmKreatorKrok_U.h"

class TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrokSterujacy_ZrodlaPrzychodowPodsumowanie() = default;
    QString GetStepCaption() const override { return QStringLiteral("Podsumowanie źródeł przychodów"); }
    bool IsComplete() override { return false; }
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;
    void TransferToForms() override;
};
