#pragma once
// The kind of the housing investment of the interest relief, marked on the
// PIT-2K of the return that carries it.
#include "wzfmKreatorKrok_U.h"

class QRadioButton;

class TfmKreatorKrok_RodzajInwestycji : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_RodzajInwestycji();
    QString GetStepCaption() const override;
    bool IsComplete() override;
    void TransferToForms() override;

    // Building, contribution, purchase, extension.
    QRadioButton* kinds[4] = {};
};

namespace relief {
// The PIT-2K annexes number 0 of their own person, in the order taxpayer's
// PIT-28, spouse's PIT-28, taxpayer's PIT-36, taxpayer's PIT-37.
QList<TQvrReport*> InterestAnnexes(const TwzfmKreatorKrok& step);
} // namespace relief
