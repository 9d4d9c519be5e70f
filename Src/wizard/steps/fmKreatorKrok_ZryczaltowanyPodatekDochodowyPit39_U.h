#pragma once
// The flat-rate income tax amounts of the PIT-39.
#include "ZryczaltowanyPodatekDochodowy_U.h"

class TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39 : public TZryczaltowanyPodatekDochodowy {
    Q_OBJECT
public:
    TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit39();
    // After the transfer and recalculation, the capped art. 30a ust. 9
    // amount of each person's return beside the amount entered.
    void ValueChanged(QObject* sender) override;
};
