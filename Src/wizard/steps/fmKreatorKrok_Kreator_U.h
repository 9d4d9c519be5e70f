#pragma once
// The first step of the wizard: a greeting without inputs. Leaving it puts
// the beginning of every wizard path into the list: the taxation method, the
// taxpayer and the taxpayer's income sources.
#include "wzfmKreatorKrok_U.h"

class TTorvanButton;

class TfmKreatorKrok_Kreator : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_Kreator();
    QString GetStepCaption() const override { return QStringLiteral("Start"); }
    void RemoveFollowUpSteps() override;
    int InsertFollowUpSteps(bool passThrough) override;

    TTorvanButton* kre_Kreator_imginfo_1;
};
