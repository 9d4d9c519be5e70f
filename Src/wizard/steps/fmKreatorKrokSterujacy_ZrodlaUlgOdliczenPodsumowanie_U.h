#pragma once
// The steering step behind the relief choice, never shown: it decides which
// return carries the annex PIT/O and which the housing annexes PIT/D and
// PIT-2K, re-creates those annexes on them alone, and inserts one data step
// or one run of cards per chosen relief.
#include "wzfmKreatorKrok_U.h"

class TfmKreatorKrok_ZrodlaUlgOdliczen;

class TfmKreatorKrokSterujacy_ZrodlaUlgOdliczenPodsumowanie : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    QString GetStepCaption() const override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;
    void CommitChoices() override;
    void TransferToForms() override;

    // What the step works from, gathered afresh each time.
    struct Choices {
        int pitOTarget = -1;
        int pitDTarget = -1;
        TfmKreatorKrok_ZrodlaUlgOdliczen* choice = nullptr;
        int parent = -1;
        bool a36 = false, a37 = false, p28 = false, s28 = false;
        bool pitOWanted = false, housing = false, interest = false, refund = false;
    };
    Choices CollectChoices() const;
};
