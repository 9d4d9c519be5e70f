#pragma once
// The health-insurance contributions that a person with business income
// deducts from tax, per return and person.
#include "ContributionStep_U.h"

class TfmKreatorKrok_OdliczenieSkladekZdrowotnych : public TContributionStep {
    Q_OBJECT
public:
    TfmKreatorKrok_OdliczenieSkladekZdrowotnych();
    QString GetStepCaption() const override { return QStringLiteral("Składki na ubezpieczenie zdrowotne"); }

protected:
    void TransferJointReturn() override { TransferHealthContributions(); }
};
