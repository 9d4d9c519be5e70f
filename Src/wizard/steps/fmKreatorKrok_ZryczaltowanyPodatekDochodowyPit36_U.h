#pragma once
// The flat-rate income tax amounts of the PIT-36.
#include "ZryczaltowanyPodatekDochodowy_U.h"

class TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36 : public TZryczaltowanyPodatekDochodowy {
    Q_OBJECT
public:
    TfmKreatorKrok_ZryczaltowanyPodatekDochodowyPit36();
};
