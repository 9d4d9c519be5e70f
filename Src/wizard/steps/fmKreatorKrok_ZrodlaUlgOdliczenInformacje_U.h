#pragma once
// Where the relief annexes go when two returns could carry them: the return
// of the PIT/O deductions and of the housing annexes PIT/D and PIT-2K, and,
// where both persons file a PIT-28, whose. The relief summary reads the
// answers; the step writes no cell.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class QRadioButton;

class TfmKreatorKrok_ZrodlaUlgOdliczenInformacje : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_ZrodlaUlgOdliczenInformacje();
    QString GetStepCaption() const override;
    void PrepareControls() override;
    void SetDefaults() override;
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;

    // The two questions of one annex group.
    struct Questions {
        QFrame* returnPanel = nullptr;
        QRadioButton* mainReturn = nullptr;
        QRadioButton* pit28 = nullptr;
        QFrame* personPanel = nullptr;
        QRadioButton* taxpayer = nullptr;
        QRadioButton* spouse = nullptr;
    };
    Questions pitO, pitD;
    QFrame* kre_ZrodlaUlgOdliczenInformacje_ster_pit36_37_28_info_pit2K;
};
