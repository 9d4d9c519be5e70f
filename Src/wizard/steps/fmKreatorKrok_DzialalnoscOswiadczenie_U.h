#pragma once
// The statement on the tax documentation of transactions with related
// parties, for one return and person: three yes/no answers written into
// every PIT/B annex of the person (card 0, after business activity) or every
// PIT/DS annex (card 100, after special agricultural production).
#include "wzfmKreatorKrok_U.h"

class QRadioButton;

class TfmKreatorKrok_DzialalnoscOswiadczenie : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    // The card number of the instance that serves the PIT/DS annexes.
    static constexpr int AgriculturalCard = 100;

    TfmKreatorKrok_DzialalnoscOswiadczenie();
    QString GetStepCaption() const override;
    void SetDefaults() override;
    void TransferToForms() override;

    // The "tak" and "nie" answers of the three questions.
    QRadioButton* yes[3] = {};
    QRadioButton* no[3] = {};
};
