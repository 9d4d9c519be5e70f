#pragma once
// The taxation method of the joint forms: individually, jointly with the
// spouse, with a deceased spouse or as a single parent, and the art. 29
// way for each person. The choice is published as global keys of the set
// ("malzonek_wybr" above all, which decides whether the taxpayer step asks
// for a spouse) and written into the method cells of PIT-36 and PIT-37.
#include "wzfmKreatorKrok_U.h"

class QCheckBox;
class QRadioButton;

class TfmKreatorKrok_SposobOpodatkowania : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_SposobOpodatkowania();
    void ApplyPrefilledData() override;
    QString GetStepCaption() const override { return QStringLiteral("Sposób opodatkowania"); }
    bool IsComplete() override;
    void PrepareControls() override;
    void SetDefaults() override;
    void LoadFromData() override;
    void SaveToData() override;
    void TransferToForms() override;

    // Writes the choice of the step into the method cells of the set's
    // PIT-36 and PIT-37 of the taxpayer (also run by the steering step).
    void WriteMethodCells();

    QFrame* kre_SposobOpodatkowania_pan_pfr_info;
    QFrame* kre_SposobOpodatkowania_pan_pit36_37_sposob_art29_malz;
    // Radio buttons 1 to 4 (index 0 unused).
    QRadioButton* sposob[5] = {};
    QCheckBox* kre_SposobOpodatkowania_kom_pit36_37_sposob_art29;
    QCheckBox* kre_SposobOpodatkowania_kom_pit36_37_sposob_art29_malz;

private:
    void RadioClick();
};
