#pragma once
// The social-insurance contributions that a person with business income
// deducts, per return and person.
#include "ContributionStep_U.h"

class TfmKreatorKrok_OdliczenieSkladekSpolecznych : public TContributionStep {
    Q_OBJECT
public:
    TfmKreatorKrok_OdliczenieSkladekSpolecznych();
    QString GetStepCaption() const override { return QStringLiteral("Składki na ubezpieczenie społeczne"); }

protected:
    void TransferJointReturn() override { TransferSocialContributions(); }
};
